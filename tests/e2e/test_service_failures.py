"""The real bar against a service that fails or answers oddly: it neither
crashes nor stalls, reads what can be read, and the countdown goes on asking."""
import os
import subprocess
import time
import unittest

from harness import BAR_VERSION, E2ECase, wait_for

VERSION = BAR_VERSION
BANNER = "/newdivozar/getbanner.php"
SCREEN_HEIGHT = 768


def banner_page(record, before="", after=""):
    return {"status": 200, "body": f"<html><body>{before}<divozar>{record}</divozar>{after}</body></html>"}


class ServiceFailureTest(E2ECase):

    def banner_times(self):
        return [t for t, _ in self.timed_requests(BANNER)]

    def test_refused_silent_and_failing_answers_are_asked_again(self):
        # Nobody listens when the bar starts; then the service takes the next
        # request and never answers it, and answers the one after with 500.
        self.stop_service()
        failed = dict(banner_page("sessionid=E1;next=1"), status=500)
        self.set_banner_replies([{"delay": 600}, failed, banner_page("sessionid=OK;next=600")])
        started = time.time()
        bar = self.start_bar()
        self.wait_for_window("Divozar")
        # Long enough for the request at start to have been refused, well
        # before the countdown asks again.
        time.sleep(5)
        self.start_service()
        times = wait_for(lambda: len(self.banner_times()) >= 3 and self.banner_times(), timeout=60,
                         message="three banner requests")
        # Asked again on the 25th active second, and 6 active seconds later.
        self.assertGreater(times[0] - started, 20)
        self.assertLess(times[0] - started, 32)
        self.assertGreater(times[1] - times[0], 4.5)
        self.assertLess(times[1] - times[0], 8)
        # The page that came with the 500 was read.
        self.assertEqual(self.requests(BANNER)[2], f"{BANNER}?sbsid=E1&tan=&barversion={VERSION}")
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    def test_huge_markup_a_nul_and_an_attachment(self):
        # Several MiB of markup; a NUL put in front of the record; values of a
        # MiB; a pop-up text far longer than a screen.
        filler = "<p>" + "Fülltext " * 700000 + "</p>"
        nul_in_front = ("<script>document.body.insertBefore(document.createTextNode("
                        "'vor' + String.fromCharCode(0) + 'nach'), document.body.firstChild)</script>")
        wide = "w" * (1 << 20)
        record = f"sessionid=BIG;guthaben={wide};infoline={wide};popup={'Hinweis|' * 40000};next=1"
        attachment = {"status": 200, "body": "<html><body><divozar>sessionid=DL;next=1</divozar></body></html>",
                      "headers": {"Content-Disposition": 'attachment; filename="divozar-download.html"'}}
        self.set_banner_replies([banner_page(record, before=filler, after=nul_in_front), attachment])
        bar = self.start_bar()
        self.wait_for_window("Divozar")

        box = self.wait_for_window("Informationen", timeout=30)
        _, top, _, height = self.geometry(box)
        self.assertLessEqual(top + height, SCREEN_HEIGHT, "the pop-up box fits the screen")
        subprocess.run(["xdotool", "windowactivate", "--sync", str(box), "key", "Return"], env=self.env,
                       timeout=10, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: not self.windows("Informationen"), timeout=5, message="the box to close on Return")

        # The values after the pop-up were applied: "next=1" asks again with
        # the session id read past the NUL.
        second = wait_for(lambda: self.requests(BANNER)[1:], timeout=8, message="the second banner request")
        self.assertEqual(second[0], f"{BANNER}?sbsid=BIG&tan=&barversion={VERSION}")

        # The answer sent as an attachment is saved nowhere.
        time.sleep(3)
        saved = [name for _, _, files in os.walk(self.root) for name in files if "divozar-download" in name]
        self.assertEqual(saved, [])
        self.assertIsNone(bar.poll(), self.output_of("bar"))


if __name__ == "__main__":
    unittest.main()
