"""New windows in the real bar's panes: a window the user's click asks for in
the right-hand pane opens in the default browser, and one a script opens
alone opens nothing."""
import json
import os
import time
import unittest

from harness import SERVICE_URL, E2ECase, wait_for

BANNER_LEFT, BANNER_WIDTH = 298, 470  # the banner pane inside the bar window
INFOS_LEFT = 771                      # the right-hand pane, up to the bar's right end
FILL = "position:absolute;left:0;top:0;width:100%;height:100%;margin:0"


class PaneFormsAndWindowsTest(E2ECase):

    def serve(self, replies, pages):
        """Banner replies, and pages served at their paths."""
        temp = self.service_script + ".new"
        with open(temp, "w") as script:
            json.dump({"getbanner": replies, "pages": pages}, script)
        os.replace(temp, self.service_script)

    def click_at(self, x, y):
        self.move_pointer(x, y)
        time.sleep(0.3)
        self.click(x, y)

    def pane_centres(self, window):
        x, y, width, height = self.geometry(window)
        return {"banners": (x + BANNER_LEFT + BANNER_WIDTH // 2, y + height // 2),
                "infos": (x + INFOS_LEFT + (width - INFOS_LEFT) // 2, y + height // 2)}

    def test_the_right_pane_opens_a_clicked_window_outside_and_no_unasked_one(self):
        right_page = "/newdivozar/anzeige.php"
        clicked = "http://other.example/anzeige?von=infos"
        unasked = "http://other.example/popup"
        # The page opens a window by script at once and then tells it did;
        # its one link, the whole pane, asks for a new window.
        page = ("<html><body style='margin:0'>"
                f"<a target='_blank' href='{clicked}' style='display:block;{FILL}'>Anzeige</a>"
                f"<script>window.open('{unasked}'); new Image().src = '/newdivozar/geoeffnet';</script>"
                "</body></html>")
        self.serve([f"sessionid=S1;tan=T1;right={SERVICE_URL}{right_page};next=600"], {right_page: page})
        self.start_bar()
        window = self.wait_for_window("Divozar")
        wait_for(lambda: self.requests("/newdivozar/geoeffnet"), timeout=30,
                 message="the right-hand pane's script to run; bar said:\n" + self.output_of("bar"))
        time.sleep(1.5)
        self.assertEqual(self.openings(), [])

        self.click_at(*self.pane_centres(window)["infos"])
        wait_for(self.openings, timeout=10, message="the clicked window to open outside")
        time.sleep(1)
        self.assertEqual(self.openings(), [clicked])


if __name__ == "__main__":
    unittest.main()
