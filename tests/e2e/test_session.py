"""The session with the service and the panes' link rules, in the real bar."""
import html
import json
import os
import time
import unittest

from harness import BAR_VERSION, SERVICE_URL, E2ECase, wait_for

VERSION = BAR_VERSION
BANNER = "/newdivozar/getbanner.php"
PANE_LEFT, PANE_WIDTH = 298, 470  # the banner pane inside the bar window
READY = "/geladen"                # asked for by the links page once its links are laid out


def links_reply(links, record):
    """A banner page of block links side by side over the whole pane, with a
    reply record; `links` are (target or None, href) pairs."""
    width = PANE_WIDTH // len(links)
    style = ("html,body{margin:0;padding:0;overflow:hidden}"
             f"a{{display:block;float:left;width:{width}px;height:62px;background:#9cf url({READY})}}")
    anchors = "".join(
        f'<a href="{html.escape(href)}"' + (f' target="{target}"' if target else "") + f">{index}</a>"
        for index, (target, href) in enumerate(links))
    body = f"<html><head><style>{style}</style></head><body>{anchors}<divozar>{record}</divozar></body></html>"
    return {"status": 200, "body": body}


class SessionTest(E2ECase):

    def start_and_wait_for_banner(self):
        self.start_bar()
        window = self.wait_for_window("Divozar")
        wait_for(lambda: self.requests(BANNER), timeout=30,
                 message="the first banner request; bar said:\n" + self.output_of("bar"))
        return window

    def wait_for_links(self, window):
        wait_for(lambda: self.requests(READY), timeout=15, message="the links page to be laid out")
        time.sleep(0.5)
        self.pane = self.geometry(window)

    def click_link(self, index, count):
        x, y, _, height = self.pane
        link_x = x + PANE_LEFT + (index * 2 + 1) * (PANE_WIDTH // count) // 2
        self.move_pointer(link_x, y + height // 2)
        time.sleep(0.2)
        self.click(link_x, y + height // 2)

    def test_session_values_travel_with_every_service_request(self):
        self.set_banner_replies(["sessionid=S1;tan=T1;right=random;next=2", "sessionid=S2;tan=T2;next=600"])
        self.start_and_wait_for_banner()
        banners = wait_for(lambda: len(self.requests(BANNER)) >= 2 and self.requests(BANNER), timeout=15,
                           message="the second banner request")
        self.assertEqual(banners[0], f"{BANNER}?sbsid=&tan=&barversion={VERSION}")
        self.assertEqual(banners[1], f"{BANNER}?sbsid=S1&tan=T1&barversion={VERSION}")
        self.assertIn(f"/newdivozar/bar_rechts.php?mode=random&sbsid=S1&tan=T1&barversion={VERSION}",
                      self.requests("/newdivozar/bar_rechts.php"))
        self.assertEqual(self.openings(), [])

    def test_the_session_holds_however_the_build_wrote_the_service_address(self):
        # The same bar built with the address in capitals, by the host's
        # name and with a closing slash.
        written = os.environ.get("DIVOZAR_WRITTEN_SERVICE_URL")
        exe = os.environ.get("DIVOZAR_WRITTEN_ADDRESS_EXE")
        if not exe:
            self.skipTest("no bar built with the address written otherwise")
        self.assertTrue(written.startswith("HTTP://") and written.endswith("/"), written)
        self.set_banner_replies(["sessionid=S1;tan=T1;right=random;next=2", "sessionid=S2;tan=T2;next=600"])
        self.start_bar(exe=exe)
        banners = wait_for(lambda: len(self.requests(BANNER)) >= 2 and self.requests(BANNER), timeout=30,
                           message="the second banner request; bar said:\n" + self.output_of("bar"))
        self.assertEqual(banners[:2], [f"{BANNER}?sbsid=&tan=&barversion={VERSION}",
                                       f"{BANNER}?sbsid=S1&tan=T1&barversion={VERSION}"])
        wait_for(lambda: self.requests("/newdivozar/bar_rechts.php"), timeout=15, message="the right-hand pane")
        self.assertEqual(self.requests("/newdivozar/bar_rechts.php")[0],
                         f"/newdivozar/bar_rechts.php?mode=random&sbsid=S1&tan=T1&barversion={VERSION}")

    def test_pages_the_bar_loads_leave_no_history_to_go_back_to(self):
        # Both panes' second pages go back after 1.5 s, once the marker says
        # the script runs: the right-hand pane's page itself, the banner
        # page's from a frame. Each pane's first page is the bar's own load.
        # The frame's address carries the session already, so it loads in
        # its frame instead of being sent again as the whole pane.
        going_back = ("<script>setTimeout(function () {{ new Image().src = '/marker/{0}'; "
                      "setTimeout(function () {{ history.back(); }}, 300); }}, 1500);</script>")
        right_page, frame = "/newdivozar/zweite.php", "/newdivozar/rahmen.php"
        banner = (f"<html><body><divozar>sessionid=S2;tan=T2;right={SERVICE_URL}{right_page};next=600</divozar>"
                  f"<iframe src='{frame}?sbsid=S2&tan=T2&barversion={VERSION}'></iframe></body></html>")
        temp = self.service_script + ".new"
        with open(temp, "w") as script:
            json.dump({"getbanner": ["sessionid=S1;tan=T1;right=random;next=2", {"status": 200, "body": banner}],
                       "pages": {right_page: f"<html><body><p>Zweite</p>{going_back.format('infos')}</body></html>",
                                 frame: f"<html><body>{going_back.format('banners')}</body></html>"}},
                      script)
        os.replace(temp, self.service_script)
        self.start_and_wait_for_banner()
        wait_for(lambda: len(self.requests("/marker/")) >= 2, timeout=30,
                 message="both pages' scripts; bar said:\n" + self.output_of("bar"))
        time.sleep(3)
        self.assertEqual(self.requests(BANNER), [f"{BANNER}?sbsid=&tan=&barversion={VERSION}",
                                                 f"{BANNER}?sbsid=S1&tan=T1&barversion={VERSION}"])
        self.assertEqual(self.requests("/newdivozar/bar_rechts.php"),
                         [f"/newdivozar/bar_rechts.php?mode=random&sbsid=S1&tan=T1&barversion={VERSION}"])
        self.assertEqual(len(self.requests(right_page)), 1)

    def test_pages_the_user_goes_on_to_keep_their_history(self):
        # The banner's link leads to B, B's script to C; C goes back to B,
        # which is asked for again, and B goes back to the banner, which is not.
        b_page = ("<html><body><script>if (!sessionStorage.seen) { sessionStorage.seen = 1; "
                  "setTimeout(function () { location.href = '/newdivozar/c.php'; }, 500); } else { "
                  "new Image().src = '/marker/b-again'; setTimeout(function () { history.back(); }, 300); }"
                  "</script></body></html>")
        c_page = "<html><body><script>setTimeout(function () { history.back(); }, 500);</script></body></html>"
        temp = self.service_script + ".new"
        with open(temp, "w") as script:
            json.dump({"getbanner": [links_reply([(None, "/newdivozar/b.php")], "sessionid=S1;tan=T1;next=600")],
                       "pages": {"/newdivozar/b.php": b_page, "/newdivozar/c.php": c_page}}, script)
        os.replace(temp, self.service_script)
        window = self.start_and_wait_for_banner()
        self.wait_for_links(window)
        self.click_link(0, 1)
        wait_for(lambda: self.requests("/marker/b-again"), timeout=15,
                 message="B reached again; asked for: " + repr(self.requests()))
        time.sleep(2)
        session = f"sbsid=S1&tan=T1&barversion={VERSION}"
        self.assertEqual(self.requests("/newdivozar/b.php"), [f"/newdivozar/b.php?{session}"] * 2)
        self.assertEqual(self.requests("/newdivozar/c.php"), [f"/newdivozar/c.php?sbsid=&tan=&barversion={VERSION}"])
        self.assertEqual(len(self.requests(BANNER)), 1)

    def test_session_values_beyond_ascii_are_escaped_once(self):
        # The record's UTF-8 text goes out as its bytes, each escaped once.
        self.set_banner_replies(["sessionid=Müller;tan=T€;right=random;next=2", "sessionid=S2;tan=T2;next=600"])
        self.start_and_wait_for_banner()
        banners = wait_for(lambda: len(self.requests(BANNER)) >= 2 and self.requests(BANNER), timeout=15,
                           message="the second banner request")
        session = f"sbsid=M%C3%BCller&tan=T%E2%82%AC&barversion={VERSION}"
        self.assertEqual(banners[1], f"{BANNER}?{session}")
        self.assertIn(f"/newdivozar/bar_rechts.php?mode=random&{session}", self.requests("/newdivozar/bar_rechts.php"))

    def test_the_record_runs_from_the_first_tag_to_the_first_closing_one(self):
        # As the engine serializes the body: the first "<divozar>" stands in a
        # comment, the "&" comes as "&amp;", whose ";" ends the piece, and
        # the second record is not read.
        body = ("<html><body><p>Banner</p><!--<divozar>--><divozar>sessionid=A&amp;B;tan=T2;next=2</divozar>"
                "<divozar>sessionid=NO;tan=NO</divozar></body></html>")
        self.set_banner_replies([{"status": 200, "body": body}, "sessionid=S2;tan=T2;next=600"])
        self.start_and_wait_for_banner()
        banners = wait_for(lambda: len(self.requests(BANNER)) >= 2 and self.requests(BANNER), timeout=15,
                           message="the second banner request")
        # The first piece is named "--><divozar>sessionid", so no session id.
        self.assertEqual(banners[1], f"{BANNER}?sbsid=&tan=T2&barversion={VERSION}")

    def test_guarded_openings_count_clicks_and_sbextern_opens_at_once(self):
        links = [("_sbextern", "file:///etc/hostname"),
                 ("_sbextern", "smb://dateiserver/freigabe"),
                 ("_blank", "http://werbung.invalid/angebot"),
                 ("_sbextern", "/newdivozar/extern.php")]
        self.set_banner_replies([links_reply(links, "sessionid=S1;tan=T1;next=600")])
        window = self.start_and_wait_for_banner()
        self.wait_for_links(window)
        external = f"{SERVICE_URL}/newdivozar/extern.php?sbsid=S1&tan=T1&barversion={VERSION}"
        plain = "http://werbung.invalid/angebot"
        file_link, smb_link, new_window, sbextern = range(4)

        def click_then_control(*indexes):
            # A "_sbextern" service link opens at once whatever the guard: once
            # its address is there, the clicks before it have been handled.
            expected = self.openings().count(external) + 1
            for index in indexes + (sbextern,):
                self.click_link(index, len(links))
                time.sleep(0.5)
            wait_for(lambda: self.openings().count(external) == expected, timeout=10,
                     message=f"the _sbextern service link; openings so far: {self.openings()}")
            time.sleep(1.0)

        click_then_control(file_link)
        self.assertEqual(self.openings(), [external])

        # An address the shell refuses opens nothing, yet counts as a click:
        # the new window right after it is swallowed.
        refused_click = time.monotonic()
        click_then_control(smb_link, new_window)
        self.assertEqual(self.openings(), [external, external])

        # Ten ticks on, a new window opens once; a second click within 10 s
        # opens nothing.
        time.sleep(max(0.0, refused_click + 11.5 - time.monotonic()))
        click_then_control(new_window, new_window)
        self.assertEqual(self.openings(), [external, external, plain, external])
        # Nothing that opened outside was loaded inside.
        self.assertEqual(self.requests("/newdivozar/extern.php"), [])

    def test_sid_link_loads_into_the_banner_pane(self):
        links = [("_sid", "/newdivozar/getbanner.php?from=sid"), (None, "/newdivozar/ziel.php")]
        self.set_banner_replies([links_reply(links, "sessionid=S1;tan=T1;next=600"),
                                 "sessionid=S9;tan=T9;next=1",
                                 "sessionid=S10;tan=T10;next=600"])
        window = self.start_and_wait_for_banner()
        self.wait_for_links(window)
        self.click_link(0, 2)
        # Only the banner pane reads records: the record of the page the link
        # loaded sends the next banner request with its session values.
        banners = wait_for(lambda: len(self.requests(BANNER)) >= 3 and self.requests(BANNER), timeout=15,
                           message="the banner request after the _sid link")
        self.assertEqual(banners[1], f"{BANNER}?from=sid&sbsid=S1&tan=T1&barversion={VERSION}")
        self.assertEqual(banners[2], f"{BANNER}?sbsid=S9&tan=T9&barversion={VERSION}")
        self.assertEqual(self.openings(), [])


if __name__ == "__main__":
    unittest.main()
