"""The real bar against banner pages that attack it: links that would carry
the session to another host, scripts that hang, take memory or flood the bar
with new windows. The session stays with the service, the banners go on, and
neither the web process nor the bar's own process grows without bound."""
import json
import os
import time
import unittest
from urllib.parse import urlsplit

import test_session as session
from harness import BAR_VERSION, SANITIZED, SERVICE_URL, WEB_PROCESS, E2ECase, descendant_processes, wait_for

VERSION = BAR_VERSION
BANNER = "/newdivozar/getbanner.php"
PREFIX = SERVICE_URL + "/newdivozar/"
# The test service under another host name: its requests are seen in the log.
OTHER = "http://localhost:%d" % (urlsplit(SERVICE_URL).port or 80)
# The web processes' memory limit the bar sets, in MiB.
MEMORY_LIMIT_MB = 1024
# The caption of the standard error box.
ERROR_BOX = "Zantrel Divozar V2"
RIGHT_PANE = "/newdivozar/bar_rechts.php?mode="


def redirecting_banner(record, address, after_ms=1500):
    """A banner page with `record` that sends the pane to `address` once loaded."""
    return {"status": 200, "body": f"<html><body><divozar>{record}</divozar>"
                                   f"<script>addEventListener('load', () => setTimeout(() => "
                                   f"location.href = '{address}', {after_ms}));</script></body></html>"}


def reloading_page(after_ms, body=""):
    return f"<html><body>{body}<script>setTimeout(() => location.reload(), {after_ms});</script></body></html>"


def status_field(pid, field):
    """A field of /proc/PID/status as text, or None when the process is gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        return None
    return None


def rss_mib(pid):
    value = status_field(pid, "VmRSS")
    return int(value.split()[0]) / 1024 if value else 0.0


def cpu_seconds(pid):
    """User and system time the process has taken so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def web_processes(bar):
    return [pid for pid, name in descendant_processes(bar.pid) if name == WEB_PROCESS]


class HostilePagesTest(E2ECase):

    def setUp(self):
        super().setUp()
        # Moving the pointer between two spots keeps the user active.
        self.flip = False
        self.move_pointer(600, 30)

    def banner_times(self, since=0.0):
        return [t for t, _ in self.timed_requests(BANNER) if t >= since]

    def keep_active(self):
        """A small pointer move: the countdown keeps running."""
        self.flip = not self.flip
        self.move_pointer(600 + (5 if self.flip else 0), 30)

    def wait_active(self, condition, timeout, message):
        def poll():
            self.keep_active()
            return condition()
        return wait_for(poll, timeout=timeout, interval=0.5, message=message)

    # --- the session stays with the service -------------------------------

    def host_requests(self, path_prefix):
        """(Host header, path) of the requests whose path starts with `path_prefix`."""
        with open(self.service_log) as log:
            entries = [json.loads(line) for line in log if line.strip()]
        return [(entry["headers"].get("Host", ""), entry["path"]) for entry in entries
                if entry["path"].startswith(path_prefix)]

    def entries(self, path_prefix):
        """The service's log entries of the requests whose path starts so."""
        with open(self.service_log) as log:
            entries = [json.loads(line) for line in log if line.strip()]
        return [entry for entry in entries if entry["path"].startswith(path_prefix)]

    def click_link(self, window, index, count):
        x, y, _, height = self.geometry(window)
        link_x = x + session.PANE_LEFT + (index * 2 + 1) * (session.PANE_WIDTH // count) // 2
        self.move_pointer(link_x, y + height // 2)
        time.sleep(0.2)
        self.click(link_x, y + height // 2)

    def wait_for_links(self, ready_count):
        wait_for(lambda: len(self.requests(session.READY)) >= ready_count, timeout=20,
                 message="the links page to be laid out; bar said:\n" + self.output_of("bar"))
        time.sleep(0.5)

    def test_session_parameters_reach_no_other_host(self):
        # Another host whose query names the service prefix, opened outside,
        # loaded in the pane, and loaded in the banner pane by "_sid"; the
        # last is a banner page of the other host, so the links come back.
        evil = f"{OTHER}/evil?u={PREFIX}"
        sid_page = f"{OTHER}{BANNER}?u={PREFIX}"
        links = [("_sbextern", evil), ("_sid", sid_page), (None, evil)]
        self.set_banner_replies([session.links_reply(links, "sessionid=S7;tan=T7;next=600")])
        bar = self.start_bar()
        window = self.wait_for_window("Divozar")
        self.wait_for_links(1)

        self.click_link(window, 0, len(links))
        wait_for(self.openings, timeout=10, message="the _sbextern link to open")

        self.click_link(window, 1, len(links))
        other_host = urlsplit(OTHER).netloc
        wait_for(lambda: [r for r in self.host_requests(BANNER) if r[0] == other_host], timeout=15,
                 message="the _sid link to load in the banner pane")
        self.wait_for_links(2)

        self.click_link(window, 2, len(links))
        wait_for(lambda: self.requests("/evil"), timeout=10, message="the pane to load the link")
        time.sleep(1)

        self.assertEqual(self.openings(), [evil])
        self.assertEqual(self.host_requests("/evil"), [(other_host, evil[len(OTHER):])])
        service_host = urlsplit(SERVICE_URL).netloc
        self.assertEqual(self.host_requests(BANNER), [
            (service_host, f"{BANNER}?sbsid=&tan=&barversion={VERSION}"),
            (other_host, sid_page[len(OTHER):]),
        ])
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    def test_another_hosts_page_sets_no_session(self):
        # The service's banner page sends the pane to a page of another host
        # with a record of its own; that page then sends it back to the
        # banner page, which goes out as that host's page sent it.
        foreign = f"{OTHER}{BANNER}?fremd=1"
        self.set_banner_replies([
            redirecting_banner("sessionid=S1;tan=T1;next=600", foreign),
            redirecting_banner(f"sessionid=EVIL;tan=EVIL;popup={OTHER}/popup;right=random;next=600",
                               SERVICE_URL + BANNER),
            "sessionid=S3;tan=T3;next=600",
        ])
        bar = self.start_bar()
        self.wait_for_window("Divozar")
        wait_for(lambda: len(self.requests(BANNER)) >= 3, timeout=30,
                 message="the banner page after the other host's page; bar said:\n" + self.output_of("bar"))
        time.sleep(0.5)

        # Read as a page without a record: nothing opened and no right-hand
        # pane asked for with its session; and what it sent gets nothing.
        service_host, other_host = urlsplit(SERVICE_URL).netloc, urlsplit(OTHER).netloc
        self.assertEqual(self.host_requests(BANNER), [
            (service_host, f"{BANNER}?sbsid=&tan=&barversion={VERSION}"),
            (other_host, foreign[len(OTHER):]),
            (service_host, BANNER),
        ])
        self.assertEqual(self.openings(), [])
        self.assertEqual(self.requests("/newdivozar/bar_rechts.php"), [])
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    def test_another_hosts_documents_post_to_the_service_without_the_session(self):
        # An ad frame in the banner page and another host's page in the
        # right-hand pane each post a form to the service 800 ms after they
        # loaded, without a click; the latter hides its address from the
        # engine's headers. The banner page tells it is still there.
        transfer, ping = "/newdivozar/transfer.php", "/newdivozar/ping.php"
        ad, right = "/werbung/rahmen.html", "/werbung/rechts.html"

        def posting(sender, head=""):
            return (f"<html><head>{head}</head><body>Anzeige"
                    f"<form id='f' method='post' action='{SERVICE_URL}{transfer}'>"
                    f"<input type='hidden' name='von' value='{sender}'></form><script>addEventListener('load', "
                    "() => setTimeout(() => document.getElementById('f').submit(), 800));</script></body></html>")
        banner = (f"<html><body><p>Banner</p><divozar>sessionid=S1;tan=T1;right={OTHER}{right};next=600</divozar>"
                  f"<iframe src='{OTHER}{ad}'></iframe><script>setInterval(() => "
                  f"new Image().src = '{ping}?t=' + Date.now(), 250);</script></body></html>")
        self.set_banner_replies([{"status": 200, "body": banner}], {
            ad: posting("rahmen"), right: posting("rechts", "<meta name='referrer' content='no-referrer'>")})
        bar = self.start_bar()
        self.wait_for_window("Divozar")

        senders = {"von=rahmen", "von=rechts"}
        wait_for(lambda: {entry.get("body") for entry in self.entries(transfer)} >= senders, timeout=30,
                 message="both forms to be posted; bar said:\n" + self.output_of("bar"))
        posted_at = max(entry["time"] for entry in self.entries(transfer))
        time.sleep(2)

        # Each arrives as the engine sent it: no session values, nothing
        # re-issued, and the banner pane still shows its banner.
        other_host = urlsplit(OTHER).netloc
        referrers = {"von=rahmen": other_host, "von=rechts": ""}
        for entry in self.entries(transfer):
            self.assertEqual((entry["method"], entry["path"]), ("POST", transfer), entry)
            self.assertEqual(urlsplit(entry["headers"].get("Referer", "")).netloc, referrers[entry["body"]], entry)
        self.assertTrue([t for t, _ in self.timed_requests(ping) if t > posted_at + 1],
                        "the banner page left the pane")
        self.assertEqual(self.requests(BANNER), [f"{BANNER}?sbsid=&tan=&barversion={VERSION}"])
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    def test_an_ad_frames_sid_link_does_not_take_over_the_banner_pane(self):
        # The ad's script follows its own link aimed at "_sid": the pane asks
        # for a window, whose address opens outside as the ad gave it.
        target = f"{PREFIX}ziel.php?von=werbung"
        ad = "/werbung/sid.html"
        page = (f"<html><body><a id='a' target='_sid' href='{target}'>Anzeige</a><script>addEventListener("
                "'load', () => setTimeout(() => document.getElementById('a').click(), 800));</script></body></html>")
        banner = (f"<html><body><p>Banner</p><divozar>sessionid=S1;tan=T1;next=600</divozar>"
                  f"<iframe src='{OTHER}{ad}'></iframe></body></html>")
        self.set_banner_replies([{"status": 200, "body": banner}], {ad: page})
        bar = self.start_bar()
        self.wait_for_window("Divozar")
        wait_for(self.openings, timeout=30, message="the link to open outside; bar said:\n" + self.output_of("bar"))
        time.sleep(1)

        self.assertEqual(self.openings(), [target])
        self.assertEqual(self.requests("/newdivozar/ziel.php"), [])
        self.assertEqual(self.requests(BANNER), [f"{BANNER}?sbsid=&tan=&barversion={VERSION}"])
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    def test_a_page_is_judged_by_the_address_it_was_loaded_from(self):
        # A page of the service's host outside its banner pages, with a record,
        # gives itself a banner page's address before the bar reads it.
        fake = "/werbung.html"
        page = (f"<html><body><divozar>sessionid=EVIL;tan=EVIL;popup={OTHER}/popup;next=600</divozar><script>"
                f"history.replaceState(null, '', '/newdivozar/fake');"
                f"addEventListener('load', () => setTimeout(() => location.href = '{SERVICE_URL + BANNER}', 1500));"
                f"</script></body></html>")
        self.set_banner_replies([redirecting_banner("sessionid=S1;tan=T1;next=600", SERVICE_URL + fake),
                                 "sessionid=S3;tan=T3;next=600"], pages={fake: page})
        bar = self.start_bar()
        self.wait_for_window("Divozar")
        wait_for(lambda: len(self.requests(BANNER)) >= 2, timeout=30,
                 message="the banner page after the renamed page; bar said:\n" + self.output_of("bar"))
        time.sleep(0.5)
        self.assertEqual(self.requests(fake), [fake])
        self.assertEqual(self.requests(BANNER)[1], f"{BANNER}?sbsid=&tan=&barversion={VERSION}")
        self.assertEqual(self.openings(), [])
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    # --- frames and documents of other hosts ---------------------------------

    def test_a_reloading_ad_frame_applies_the_reply_once(self):
        # The service's banner page holds an ad of another host that reloads
        # itself every 300 ms; the reply's pop-up opens once, the right-hand
        # pane loads once, and the banner still rotates after its 8 s.
        ad = "/ad.html"
        banner = {"status": 200, "body": f"<html><body><iframe src='{OTHER}{ad}'></iframe><divozar>"
                                         f"popup=http://pop.example/;right=standard;next=8</divozar></body></html>"}
        self.set_banner_replies([banner, "sessionid=S2;next=600"], pages={ad: reloading_page(300, "Werbung")})
        bar = self.start_bar()
        self.wait_for_window("Divozar")
        wait_for(lambda: self.requests(BANNER), timeout=20, message="the first banner request")
        watched = time.monotonic()
        self.wait_active(lambda: time.monotonic() - watched > 14, timeout=20, message="14 s of the ad")
        ad_loads, openings = len(self.requests(ad)), self.openings()
        right_loads, banners = len(self.requests(RIGHT_PANE + "standard")), len(self.requests(BANNER))
        print(f"\nin 14 s: {ad_loads} ad loads, {len(openings)} pop-up openings, {right_loads} right-pane loads, "
              f"{banners} banner requests")
        self.assertGreater(ad_loads, 10)  # the ad went on reloading all along
        self.assertEqual(openings, ["http://pop.example/"])
        self.assertEqual(right_loads, 1)
        self.assertEqual(banners, 2)
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    def test_another_hosts_text_page_shows_no_box(self):
        # The banner page sends the pane to another host's text page that
        # refreshes itself every second.
        text = "/text.txt"
        self.set_banner_replies([redirecting_banner("sessionid=S1;next=600", OTHER + text, after_ms=100)],
                                pages={text: {"body": "popup=Hallo", "content_type": "text/plain",
                                              "headers": {"Refresh": "1"}}})
        bar = self.start_bar()
        self.wait_for_window("Divozar")
        wait_for(lambda: len(self.requests(text)) >= 6, timeout=30,
                 message="the text page's refreshes; bar said:\n" + self.output_of("bar"))
        time.sleep(0.5)
        self.assertEqual(self.windows(ERROR_BOX), [])
        self.assertEqual(self.windows("Informationen"), [])
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    def test_the_services_own_text_page_shows_the_error_box(self):
        self.set_banner_replies([{"status": 200, "body": "sessionid=S1;next=600", "content_type": "text/plain"}])
        bar = self.start_bar()
        self.wait_for_window("Divozar")
        self.wait_for_window(ERROR_BOX, timeout=30)
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    def test_a_large_foreign_page_leaves_the_bars_memory_flat(self):
        # Another host's page of 100 MiB text holds a frame of the service that
        # reloads itself every 150 ms; each frame reads the top-level page.
        big, frame = "/big.html", "/newdivozar/frame.html"
        page = (f"<html><body><iframe src='{SERVICE_URL}{frame}'></iframe><div id='t' hidden></div><script>"
                f"document.getElementById('t').textContent = 'x'.repeat(100 << 20);</script></body></html>")
        self.set_banner_replies([redirecting_banner("sessionid=S1;next=600", OTHER + big, after_ms=100)],
                                pages={big: page, frame: reloading_page(150)})
        bar = self.start_bar()
        self.wait_for_window("Divozar")

        wait_for(lambda: self.requests(big), timeout=30, message="the large page")
        time.sleep(0.5)
        before, cpu_before, started = rss_mib(bar.pid), cpu_seconds(bar.pid), time.monotonic()
        peak = {"bar": before}

        def frame_loads(count):
            peak["bar"] = max(peak["bar"], rss_mib(bar.pid))
            return len(self.requests(frame)) >= count

        wait_for(lambda: frame_loads(90), timeout=120, interval=0.1,
                 message="90 frame loads; bar said:\n" + self.output_of("bar"))
        load = (cpu_seconds(bar.pid) - cpu_before) / (time.monotonic() - started)
        print(f"\nbar resident as the large page loaded: {before:.1f} MiB, peak over 90 frame loads: "
              f"{peak['bar']:.1f} MiB, {load:.0%} of a core")
        # Not even one copy of the page comes near the bar.
        self.assertLess(peak["bar"] - before, 32 if not SANITIZED else 64, "the page reached the bar's memory")
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    # --- hanging pages ------------------------------------------------------

    def test_hanging_pages_do_not_stop_the_banners(self):
        # A page that hangs while loading, twice in a row, then one that hangs
        # after it loaded; every time the banners go on.
        self.set_banner_replies([
            {"hostile": "hang", "record": "sessionid=H1;next=3"},
            {"hostile": "hang", "record": "sessionid=H2;next=3"},
            {"hostile": "hang-later", "record": "sessionid=H3;next=3", "after_ms": 300},
            "sessionid=OK;right=random;next=3",
        ])
        bar = self.start_bar()
        self.wait_for_window("Divozar")
        # Each hang costs the banner countdown's retry (25 active seconds at
        # most), the engine's notice and 10 s of patience.
        for count in (2, 3, 4):
            self.wait_active(lambda: len(self.requests(BANNER)) >= count, timeout=60,
                             message=f"banner request {count} after a hanging page; bar said:\n"
                             + self.output_of("bar"))
        # The fourth page is an honest one: the banners come every 3 s again,
        # and the right-hand pane, which shares the web process, works too.
        healthy = self.banner_times()[-1]
        self.wait_active(lambda: len(self.banner_times(since=healthy + 0.5)) >= 3, timeout=20,
                         message="banners every 3 s after the hangs")
        self.assertTrue(self.requests("/newdivozar/bar_rechts.php?mode=random"))
        self.assertEqual(self.requests(BANNER)[-1], f"{BANNER}?sbsid=OK&tan=&barversion={VERSION}")
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    # --- pages that take memory ----------------------------------------------

    def test_a_page_taking_memory_is_ended_and_the_banners_go_on(self):
        # The page asks for 2 GiB, 32 MiB every 100 ms, keeps it, and stays:
        # only the limit can end it. The watch looks once a second, so the
        # page's pace bounds the overshoot.
        self.set_banner_replies([{"hostile": "allocate", "record": "sessionid=A1;next=600", "megabytes": 2048,
                                  "interval_ms": 100},
                                 "sessionid=OK;next=3"])
        bar = self.start_bar()
        self.wait_for_window("Divozar")
        peak = {"web": 0.0}

        def honest_page_asked_twice():
            for pid in web_processes(bar):
                peak["web"] = max(peak["web"], rss_mib(pid))
            return len(self.requests(BANNER)) >= 3

        wait_for(honest_page_asked_twice, timeout=90, interval=0.1,
                 message="banner requests after the allocating page; bar said:\n" + self.output_of("bar"))
        print(f"\nweb process peak resident: {peak['web']:.0f} MiB (limit {MEMORY_LIMIT_MB} MiB)")
        # It got up to the limit, and was ended there, far from what it asked
        # for; the engine looks once a second, so it overshoots by what the page
        # takes in that time.
        self.assertGreater(peak["web"], MEMORY_LIMIT_MB * 0.9)
        if not SANITIZED:  # the overshoot grows with a slower machine
            self.assertLess(peak["web"], MEMORY_LIMIT_MB * 1.5)
        self.assertEqual(self.requests(BANNER)[-1], f"{BANNER}?sbsid=OK&tan=&barversion={VERSION}")
        for pid in web_processes(bar):
            self.assertLess(rss_mib(pid), MEMORY_LIMIT_MB * 0.5)
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    # --- window floods -------------------------------------------------------

    def test_window_floods_leave_the_bar_flat(self):
        # Each load opens 500 windows, every other one with an address of
        # another host and the rest empty, then reloads itself at once.
        self.set_banner_replies([{"hostile": "flood", "record": "sessionid=F1;tan=F1;next=600",
                                  "opens": 500, "blank": "alternate", "reload_ms": 50}])
        bar = self.start_bar()
        self.wait_for_window("Divozar")

        def rss_after(loads):
            wait_for(lambda: len(self.requests(BANNER)) >= loads, timeout=420, interval=0.5,
                     message=f"{loads} flooded loads; bar said:\n" + self.output_of("bar"))
            return rss_mib(bar.pid), time.monotonic()

        early, early_at = rss_after(20)
        late, late_at = rss_after(300)
        openings = self.openings()
        print(f"\nbar resident after 20 flooded loads: {early:.1f} MiB, after 300: {late:.1f} MiB "
              f"({late_at - early_at:.0f} s apart), {len(openings)} openings")
        if not SANITIZED:  # freed memory waits in the sanitizer's quarantine; its leak check covers this build
            self.assertLess(late - early, 4, "the bar's own memory grows with window floods")
        # The windows were judged: the click guard let one through per 10 s.
        self.assertTrue(openings)
        self.assertLessEqual(len(openings), (late_at - early_at) / 10 + 4)
        self.assertTrue(all(url.startswith("http://other.example/popup?n=") for url in openings), openings)
        self.assertIsNone(bar.poll(), self.output_of("bar"))


if __name__ == "__main__":
    unittest.main()
