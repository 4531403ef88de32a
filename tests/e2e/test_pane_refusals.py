"""What the panes never open, whoever asks: no context menu after a right
double click (whose second press the right-click filter lets through), no
print dialog after a page's window.print(), and the banners go on."""
import time
import unittest

from harness import E2ECase, run, wait_for

BANNER = "/newdivozar/getbanner.php"
RIGHT_PANE = "/newdivozar/bar_rechts.php"
BANNER_LEFT, BANNER_WIDTH = 298, 470  # the banner pane inside the bar window
INFOS_LEFT = 771                      # the right-hand pane, up to the bar's right end


def printing_banner(record):
    return {"status": 200, "body": "<html><body><p>Banner</p>"
            f"<divozar>{record}</divozar><script>window.print()</script></body></html>"}


class PaneRefusalsTest(E2ECase):

    def viewable_windows(self):
        """Ids of the top-level windows that are mapped and viewable (menus,
        dialogs and the bar alike)."""
        _, tree = run(["xwininfo", "-root", "-children"], self.env)
        found = set()
        for line in tree.splitlines():
            word = line.strip().split(" ", 1)[0]
            if not word.startswith("0x"):
                continue
            _, info = run(["xwininfo", "-id", word], self.env)
            if "Map State: IsViewable" in info:
                found.add(int(word, 16))
        return found

    def new_windows(self, before):
        return sorted(self.viewable_windows() - before)

    def right_double_click(self, x, y):
        self.move_pointer(x, y)
        time.sleep(0.3)
        run(["xdotool", "click", "--repeat", "2", "--delay", "80", "3"], self.env)

    def test_a_right_double_click_opens_no_menu_in_either_pane(self):
        self.set_banner_replies(["sessionid=S1;tan=T1;right=random;next=600"])
        self.start_bar()
        window = self.wait_for_window("Divozar")
        wait_for(lambda: self.requests(RIGHT_PANE), timeout=30,
                 message="the right-hand pane's page; bar said:\n" + self.output_of("bar"))
        time.sleep(1.5)  # both pages laid out
        x, y, width, height = self.geometry(window)
        for pane, pane_x in (("banners", x + BANNER_LEFT + BANNER_WIDTH // 2),
                             ("infos", x + INFOS_LEFT + (width - INFOS_LEFT) // 2)):
            with self.subTest(pane=pane):
                before = self.viewable_windows()
                self.right_double_click(pane_x, y + height // 2)
                time.sleep(1.5)
                opened = self.new_windows(before)
                # Whatever a failure left open goes before the next pane.
                run(["xdotool", "key", "Escape"], self.env)
                time.sleep(0.5)
                self.assertEqual(opened, [], f"a window opened over {pane}")
        self.assertEqual(self.openings(), [])

    def test_a_page_that_prints_opens_no_window_and_the_banners_go_on(self):
        # The first page is a quiet one, so what shows before any print request
        # is known; every later one asks to print.
        self.set_banner_replies(["sessionid=P1;next=2", printing_banner("sessionid=P1;next=2")])
        self.start_bar()
        self.wait_for_window("Divozar")
        wait_for(lambda: self.requests(BANNER), timeout=30,
                 message="the first banner request; bar said:\n" + self.output_of("bar"))
        before = self.viewable_windows()
        started = time.time()
        # Every page asks to print; with a banner every 2 s, four more come
        # within 12 s only when nothing stalls them.
        wait_for(lambda: len([t for t, _ in self.timed_requests(BANNER) if t > started]) >= 4, timeout=12,
                 interval=0.5, message="banners going on; bar said:\n" + self.output_of("bar"))
        self.assertEqual(self.new_windows(before), [])
        self.assertEqual(self.windows("Print", visible_only=False), [])
        self.assertTrue(all(f"sbsid=P1" in path for path in self.requests(BANNER)[1:]))


if __name__ == "__main__":
    unittest.main()
