"""The real bar's watch on the user: idle after a minute without pointer
movement, back at once on the activity message."""
import os
import subprocess
import time
import unittest

from harness import E2ECase, wait_for

SEND_COPYDATA = os.environ.get("DIVOZAR_SEND_COPYDATA", "")
BANNER = "/newdivozar/getbanner.php"
RIGHT_PANE = "/newdivozar/bar_rechts.php?mode="
# The service asks for a banner every 5 active seconds and shows "news" on the right.
REPLY = "sessionid=S1;tan=T1;right=news;next=5"


class ActivityTest(E2ECase):

    def setUp(self):
        if not SEND_COPYDATA or not os.access(SEND_COPYDATA, os.X_OK):
            self.fail("no send_copydata helper (set DIVOZAR_SEND_COPYDATA)")
        super().setUp()
        self.set_banner_replies([REPLY])

    def send_copydata(self, window, identifier, count=1, format=32, type="WM_COPYDATA"):
        subprocess.run([SEND_COPYDATA, str(window), str(identifier), str(count), str(format), type],
                       env=self.env, check=True, timeout=30)

    def pane_requests(self, mode, since=0.0):
        return [t for t, path in self.timed_requests(RIGHT_PANE + mode) if t >= since
                and (path == RIGHT_PANE + mode or path.startswith(RIGHT_PANE + mode + "&"))]

    def banner_requests(self, since=0.0, until=float("inf")):
        return [t for t, _ in self.timed_requests(BANNER) if since <= t <= until]

    def test_still_pointer_goes_idle_and_only_identifier_95_brings_the_mode_back(self):
        self.move_pointer(500, 300)
        started = time.time()
        bar = self.start_bar()
        window = self.wait_for_window("Divozar")
        wait_for(lambda: self.pane_requests("news"), timeout=30,
                 message="the first reply's mode; bar said:\n" + self.output_of("bar"))

        idle_at = wait_for(lambda: self.pane_requests("inaktive"), timeout=100,
                           message="the idle mode")[0]
        self.assertGreater(idle_at - started, 55)
        self.assertLess(idle_at - started, 90)

        # No banner is asked for while the user is idle.
        time.sleep(12)
        self.assertEqual(self.banner_requests(since=idle_at + 2), [])

        # Another identifier, and malformed messages in floods, count for nothing.
        sent_94 = time.time()
        self.send_copydata(window, 94)
        for format, type in [(8, "WM_COPYDATA"), (16, "WM_COPYDATA"), (32, "WM_COPYDATA_X"), (32, "STRING")]:
            self.send_copydata(window, 95, count=20000, format=format, type=type)
        time.sleep(3)
        self.assertEqual(self.pane_requests("news", since=sent_94), [])

        sent_95 = time.time()
        self.send_copydata(window, 95)
        back_at = wait_for(lambda: self.pane_requests("news", since=sent_95), timeout=5,
                           message="the saved mode after the activity message")[0]
        self.assertLess(back_at - sent_95, 2)
        wait_for(lambda: self.banner_requests(since=sent_95), timeout=12, message="banners again")

        # A flood of activity messages leaves the bar ticking on time.
        flooded = time.time()
        self.send_copydata(window, 95, count=200000)
        wait_for(lambda: self.banner_requests(since=flooded + 1), timeout=9, message="banners after the flood")
        self.assertIsNone(bar.poll(), self.output_of("bar"))
        self.assertTrue(self.windows("Divozar"))

    def test_moving_pointer_keeps_banners_coming(self):
        started = time.time()
        self.start_bar()
        self.wait_for_window("Divozar")
        deadline = started + 80
        step = 0
        while time.time() < deadline:
            self.move_pointer(400 + step % 2, 300)
            step += 1
            time.sleep(2)
        self.assertEqual(self.pane_requests("inaktive"), [])
        late = self.banner_requests(since=started + 60, until=started + 80)
        self.assertGreaterEqual(len(late), 3, f"banner requests after the first minute: {late}")
        times = self.banner_requests()
        gaps = [b - a for a, b in zip(times, times[1:])]
        self.assertLess(max(gaps), 9, f"gaps between banner requests: {gaps}")


if __name__ == "__main__":
    unittest.main()
