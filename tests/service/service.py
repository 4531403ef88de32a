#!/usr/bin/env python3
"""Loopback stand-in for the operator's web service.

Serves the banner page with a reply record, the right-hand pane's page, the
home, contact and questions pages, and a page of links for click tests.
Every request is logged as one JSON line (method, path, the headers below, and
the body with its content type when there is one). Listens on 127.0.0.1 only.

Script file (optional, JSON, re-read whenever it changes): either a list of
banner replies or {"getbanner": [...], "pages": {...}, "cache_control": "..."}.
"pages" maps a path (without its query) to the HTML page served there, in
place of what the path gives otherwise, or to a raw answer as a banner reply
gives one (status, body, type and extra headers). "cache_control" is the
Cache-Control header of every answer ("no-store" when not given; "" sends
none), so the service can answer like a cacheable one. Banner replies are used
in order and the last one repeats. Each reply is
  "name=value;..."                      a reply record inside the banner page,
  {"status": 500, "body": "...", "content_type": "...", "headers": {...}}
                                        a raw answer (status, body, type and
                                        extra headers all optional),
  {"delay": seconds, ...}               wait, then answer the rest of the
                                        object (or the default record),
  {"hostile": KIND, "record": "...", ...}
                                        a banner page with the record and a
                                        script that misbehaves (see below).

Hostile banner pages (KIND, with their optional settings):
  "hang"          loops forever in script while the page is being parsed;
  "hang-later"    loads, then loops forever "after_ms" (300) later;
  "allocate"      fills "megabytes" (2048) MB in steps of "step_mb" (32) MB,
                  one step every "interval_ms" (50), and keeps them;
  "flood"         calls window.open "opens" (500) times, then reloads itself
                  "reload_ms" (100) later; the windows get addresses of another
                  host, or none when "blank" is true, or every other one none when
                  "blank" is "alternate".

Link page: /newdivozar/links.php?link=TARGET[,HREF]&link=... gives one block
link per "link" (ids l0, l1, ...), side by side over the whole 470x62 pane.
TARGET "none" leaves the target out; HREF defaults to a service page.
"""
import argparse
import html
import json
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

DEFAULT_RECORD = "sessionid=S1;tan=T1;guthaben=12,50 EUR;next=30;infoline=Willkommen"
LOGGED_HEADERS = ("Host", "User-Agent", "Referer", "Cookie", "Cache-Control", "Pragma", "Accept")
MAX_LOGGED_BODY = 1 << 20
PANE_WIDTH, PANE_HEIGHT = 470, 62


def page(title, body):
    return (f"<html><head><meta charset=\"utf-8\"><title>{html.escape(title)}</title></head>"
            f"<body>{body}</body></html>")


def banner_page(record):
    # The record is for the bar, not for the eye.
    return (f"<html><head><style>divozar{{display:none}}</style></head>"
            f"<body><p>Banner</p><divozar>{record}</divozar></body></html>")


def hostile_page(reply):
    """A banner page with the reply's record and a misbehaving script."""
    kind = reply["hostile"]
    record = str(reply.get("record", DEFAULT_RECORD))
    if kind == "hang":
        script = "while (true) {}"
    elif kind == "hang-later":
        after = int(reply.get("after_ms", 300))
        script = f"addEventListener('load', () => setTimeout(() => {{ while (true) {{}} }}, {after}));"
    elif kind == "allocate":
        megabytes, step = int(reply.get("megabytes", 2048)), int(reply.get("step_mb", 32))
        interval = int(reply.get("interval_ms", 50))
        # Every page is written to, so the memory is really taken.
        script = (f"window.kept = []; let left = {megabytes};"
                  f"(function more() {{ if (left <= 0) return; const chunk = new Uint8Array({step} << 20);"
                  f"chunk.fill(1); window.kept.push(chunk); left -= {step}; setTimeout(more, {interval}); }})();")
    elif kind == "flood":
        opens, reload_ms = int(reply.get("opens", 500)), int(reply.get("reload_ms", 100))
        blank = reply.get("blank", False)
        address = ("i % 2 ? undefined : 'http://other.example/popup?n=' + i" if blank == "alternate"
                   else "" if blank else "'http://other.example/popup?n=' + i")
        script = (f"addEventListener('load', () => {{"
                  f"for (let i = 0; i < {opens}; i++) window.open({address});"
                  f"setTimeout(() => location.reload(), {reload_ms}); }});")
    else:
        raise ValueError(f"no hostile page {kind!r}")
    return (f"<html><head><style>divozar{{display:none}}</style></head>"
            f"<body><p>Banner</p><divozar>{record}</divozar><script>{script}</script></body></html>")


def links_page(links):
    width = PANE_WIDTH // max(1, len(links))
    style = (f"a{{display:block;float:left;width:{width}px;height:{PANE_HEIGHT}px;"
             "margin:0;padding:0;background:#9cf;border-right:1px solid #036;box-sizing:border-box}")
    anchors = []
    for index, link in enumerate(links):
        target, _, href = link.partition(",")
        href = href or f"/newdivozar/ziel.php?n={index}"
        target_attr = "" if target in ("", "none") else f' target="{html.escape(target)}"'
        anchors.append(f'<a id="l{index}" href="{html.escape(href)}"{target_attr}>{html.escape(target)}</a>')
    return (f"<html><head><style>html,body{{margin:0;padding:0;overflow:hidden}}{style}</style></head>"
            f"<body>{''.join(anchors)}</body></html>")


class Script:
    """The banner replies, consumed in order; reloaded when the file changes."""

    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()
        self.stamp = None
        self.replies = [DEFAULT_RECORD]
        self.pages = {}
        self.cache_control = "no-store"
        self.next_index = 0

    def _reload(self):
        if not self.path:
            return
        try:
            info = os.stat(self.path)
        except OSError:
            return
        stamp = (info.st_mtime_ns, info.st_size)
        if stamp == self.stamp:
            return
        self.stamp = stamp
        try:
            with open(self.path, encoding="utf-8") as source:
                data = json.load(source)
        except (OSError, ValueError) as error:
            print(f"service: script unreadable: {error}", file=sys.stderr)
            return
        replies = data.get("getbanner", []) if isinstance(data, dict) else data
        self.replies = list(replies) or [DEFAULT_RECORD]
        self.pages = dict(data.get("pages", {})) if isinstance(data, dict) else {}
        self.cache_control = str(data.get("cache_control", "no-store")) if isinstance(data, dict) else "no-store"
        self.next_index = 0

    def settings(self):
        """(pages, Cache-Control value) as the script gives them now."""
        with self.lock:
            self._reload()
            return self.pages, self.cache_control

    def next_reply(self):
        with self.lock:
            self._reload()
            reply = self.replies[min(self.next_index, len(self.replies) - 1)]
            self.next_index += 1
            return reply


class Log:
    def __init__(self, path):
        self.lock = threading.Lock()
        self.file = open(path, "a", encoding="utf-8") if path else None

    def write(self, entry):
        if self.file is None:
            return
        with self.lock:
            self.file.write(json.dumps(entry) + "\n")
            self.file.flush()


class Handler(BaseHTTPRequestHandler):
    server_version = "DivozarTestService/1"
    cache_control = "no-store"

    def log_message(self, format, *args):  # the JSON log says it all
        pass

    def do_GET(self):
        entry = {
            "time": time.time(),
            "method": self.command,
            "path": self.path,
            "headers": {name: self.headers[name] for name in LOGGED_HEADERS if name in self.headers},
        }
        length = min(int(self.headers.get("Content-Length") or 0), MAX_LOGGED_BODY)
        if length > 0:
            entry["body"] = self.rfile.read(length).decode("utf-8", errors="replace")
            entry["content_type"] = self.headers.get("Content-Type", "")
        self.server.log.write(entry)
        parts = urlsplit(self.path)
        query = parse_qs(parts.query, keep_blank_values=True)
        route = parts.path
        pages, self.cache_control = self.server.script.settings()
        if route in pages and isinstance(pages[route], dict):
            self.answer_raw(pages[route])
        elif route in pages:
            self.send(200, str(pages[route]))
        elif route == "/newdivozar/getbanner.php":
            self.answer_banner(self.server.script.next_reply())
        elif route == "/newdivozar/bar_rechts.php":
            mode = query.get("mode", [""])[0]
            self.send(200, page("Rechts", f"<p>Modus: {html.escape(mode)}</p>"))
        elif route == "/newdivozar/links.php":
            self.send(200, links_page(query.get("link", [])))
        elif route.startswith("/newdivozar/"):
            self.send(200, page("Seite", f"<p>Seite {html.escape(route)}</p>"))
        elif route == "/":
            self.send(200, page("Startseite", "<h1>Zantrel</h1><p>Startseite</p>"))
        elif route == "/kontakt.php":
            self.send(200, page("Kontakt", "<p>Kontakt</p>"))
        elif route == "/faq.php":
            self.send(200, page("FAQ", "<p>Fragen und Antworten</p>"))
        else:
            self.send(404, page("Nicht gefunden", "<p>Nicht gefunden</p>"))

    do_POST = do_GET

    def answer_banner(self, reply):
        if isinstance(reply, dict):
            delay = float(reply.get("delay", 0))
            if delay > 0:
                time.sleep(min(delay, 600))
            if "hostile" in reply:
                self.send(200, hostile_page(reply))
                return
            if "status" in reply or "body" in reply:
                self.answer_raw(reply)
                return
            reply = reply.get("record", DEFAULT_RECORD)
        self.send(200, banner_page(str(reply)))

    def answer_raw(self, answer):
        self.send(int(answer.get("status", 200)), answer.get("body", ""),
                  answer.get("content_type", "text/html; charset=utf-8"), answer.get("headers", {}))

    def send(self, status, body, content_type="text/html; charset=utf-8", headers=None):
        data = body.encode("utf-8")
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            for name, value in (headers or {}).items():
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(data)))
            if self.cache_control and "Cache-Control" not in (headers or {}):
                self.send_header("Cache-Control", self.cache_control)
            self.end_headers()
            self.wfile.write(data)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the browser gave up on this one


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=8765, help="port on 127.0.0.1 (0: any free one)")
    parser.add_argument("--log", help="file for one JSON line per request")
    parser.add_argument("--script", help="JSON file with the banner replies")
    args = parser.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.log = Log(args.log)
    server.script = Script(args.script)
    print(f"service: listening on http://127.0.0.1:{server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
