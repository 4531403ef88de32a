"""No reply of the service lands on disk, even when the service answers like
a cacheable one, and after the web process dies the panes ask the service
afresh with the session values of the last reply instead of showing a kept
page again."""
import json
import os
import signal
import time
import unittest

from harness import BAR_VERSION, WEB_PROCESS, E2ECase, descendant_processes, wait_for

BANNER = "/newdivozar/getbanner.php"
RIGHT_PANE = "/newdivozar/bar_rechts.php"
MARK = "KeinePlatteXQ7"  # in every reply's body, and so in the session values sent back


class NoReplyOnDiskTest(E2ECase):

    def files_holding(self, needle):
        """Files under the bar's home and XDG folders whose bytes hold `needle`."""
        found = []
        for top in (self.home, self.cache_home, self.data_home, self.config_home):
            for folder, _, names in os.walk(top):
                for name in names:
                    path = os.path.join(folder, name)
                    try:
                        with open(path, "rb") as file:
                            if needle in file.read():
                                found.append(path)
                    except OSError:
                        pass
        return found

    def test_cacheable_replies_stay_off_disk_and_a_dead_process_asks_afresh(self):
        # Answers a plain cache would keep for ten minutes.
        with open(self.service_script, "w") as script:
            json.dump({"cache_control": "public, max-age=600",
                       "getbanner": [f"sessionid=S{MARK};tan=T{MARK};right=random;next=600;infoline={MARK}"]},
                      script)
        bar = self.start_bar()
        self.wait_for_window("Divozar")
        wait_for(lambda: self.requests(BANNER) and self.requests(RIGHT_PANE), timeout=30,
                 message="the banner and the right-hand pane; bar said:\n" + self.output_of("bar"))
        time.sleep(3)  # an engine writes its cache entries within a second or so
        self.assertEqual(self.files_holding(MARK.encode()), [])
        self.assertEqual(self.files_holding(BANNER.encode()), [])

        killed = time.time()
        web = [pid for pid, name in descendant_processes(bar.pid) if name == WEB_PROCESS]
        self.assertTrue(web, "no web process to end")
        for pid in web:
            os.kill(pid, signal.SIGKILL)
        session = f"sbsid=S{MARK}&tan=T{MARK}&barversion={BAR_VERSION}"
        fresh = {
            "banner": f"{BANNER}?{session}",
            "right-hand pane": f"{RIGHT_PANE}?mode=random&{session}",
        }
        for what, path in fresh.items():
            wait_for(lambda: [p for t, p in self.timed_requests(path) if t > killed], timeout=20,
                     message=f"a fresh {what} request after the web process died; bar said:\n"
                     + self.output_of("bar"))
        self.assertIsNone(bar.poll(), self.output_of("bar"))
        self.assertEqual(self.files_holding(MARK.encode()), [])


if __name__ == "__main__":
    unittest.main()
