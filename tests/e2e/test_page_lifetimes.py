"""How long the real bar keeps what a banner page leaves behind: the window
it opens unseen goes with the next banner."""
import time
import unittest

from harness import SERVICE_URL, E2ECase, wait_for

BANNER = "/newdivozar/getbanner.php"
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


if __name__ == "__main__":
    unittest.main()
