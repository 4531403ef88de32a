"""How long the real bar keeps what a banner page leaves behind, and what a
page that crashes costs: the window a banner opens unseen goes with the next
banner, and a pane whose web process ends while the user is away asks the
service for nothing until the user is back."""
import os
import signal
import time
import unittest

from harness import SERVICE_URL, WEB_PROCESS, E2ECase, descendant_processes, wait_for

BANNER = "/newdivozar/getbanner.php"
RIGHT_PANE = "/newdivozar/bar_rechts.php"
PING = "/newdivozar/ping"


class PageLifetimesTest(E2ECase):

    def test_an_unseen_window_goes_with_the_next_banner(self):
        # The banner opens an empty window and writes a script into it that
        # pings the service twice a second; the next banner comes 6 s later.
        opener = ("<html><body><divozar>sessionid=S1;tan=T1;next=6</divozar><script>"
                  "const w = window.open('');"
                  "w.document.write(\"<script>setInterval(() => { new Image().src = '"
                  f"{SERVICE_URL}{PING}?' + Date.now(); }}, 500);<\\/script>\");"
                  "w.document.close();</script></body></html>")
        self.set_banner_replies([{"status": 200, "body": opener}, "sessionid=S2;tan=T2;next=600"])
        bar = self.start_bar()
        self.wait_for_window("Divozar")
        wait_for(lambda: len(self.requests(PING)) >= 3, timeout=30,
                 message="the unseen window's pings; bar said:\n" + self.output_of("bar"))
        second = wait_for(lambda: self.timed_requests(BANNER)[1:], timeout=30, message="the next banner")[0][0]
        time.sleep(6)
        late = [path for at, path in self.timed_requests(PING) if at > second + 2]
        print(f"\npings before the next banner: {len(self.requests(PING)) - len(late)}, "
              f"from 2 s to 6 s after it: {len(late)}")
        self.assertEqual(late, [])
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    def test_panes_crashing_while_the_user_is_away_ask_for_nothing_until_the_pointer_moves(self):
        self.move_pointer(600, 300)
        self.set_banner_replies(["sessionid=S1;tan=T1;right=random;next=600"])
        bar = self.start_bar()
        self.wait_for_window("Divozar")
        # The pointer stands still: after 60 s the bar is idle.
        wait_for(lambda: self.requests(f"{RIGHT_PANE}?mode=inaktive"), timeout=90,
                 message="the bar to go idle; bar said:\n" + self.output_of("bar"))
        time.sleep(1)

        # A page that crashes again and again: every web process there is ends.
        away = time.time()
        for _ in range(8):
            for pid, name in descendant_processes(bar.pid):
                if name == WEB_PROCESS:
                    os.kill(pid, signal.SIGKILL)
            time.sleep(2.5)
        asked = [path for at, path in self.timed_requests() if at > away]
        print(f"\nrequests in the {time.time() - away:.0f} s away: {len(asked)}")
        self.assertEqual(asked, [])

        back = time.time()
        self.move_pointer(620, 300)
        for path in (f"{BANNER}?sbsid=S1&tan=T1", f"{RIGHT_PANE}?mode=random&sbsid=S1&tan=T1"):
            wait_for(lambda: [p for at, p in self.timed_requests(path) if at > back], timeout=10,
                     message=f"{path} on the user's return; bar said:\n" + self.output_of("bar"))
        self.assertIsNone(bar.poll(), self.output_of("bar"))


if __name__ == "__main__":
    unittest.main()
