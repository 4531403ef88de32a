"""The bar under its message boxes and its information dialog on the real
program: the locked bar, and the boxes as the window manager and a screen
reader show them."""
import time
import unittest

from harness import run, wait_for
from modal_windows import DIALOG, HAND_CURSORS, IMAGE5, IMAGE7, ModalWindowCase
from x_cursor import cursor


class LockedBarTest(ModalWindowCase):
    """Under the pop-up box and under the dialog the bar takes no pointer:
    its buttons show no hint and no hand until the showing ends."""

    def test_the_buttons_under_a_box_and_under_the_dialog_show_no_hint_and_no_hand(self):
        self.set_banner_replies(["sessionid=S1;tan=T1;popup=Zwei Worte;next=600"])
        bar = self.start_bar()
        box = self.wait_for_window("Informationen", timeout=30)
        left, top, _, _ = self.docked_bar()
        contact = (left + IMAGE5[0], top + IMAGE5[1])

        def locked(what):
            shape = self.shape_at(*contact)
            time.sleep(1.5)  # the bar's one-second tick makes sure its loop went idle
            self.assertNotIn(shape, HAND_CURSORS, what)
            self.assertNotIn("Kontaktformular", self.labels(), what)

        def tracking_again(what):
            self.move_pointer(*contact)
            wait_for(lambda: "Kontaktformular" in self.labels(), timeout=15, message=f"the hint after {what}")
            wait_for(lambda: cursor(self.display)[0] in HAND_CURSORS, timeout=5, message=f"the hand after {what}")

        locked("under the box")
        # Closed from the keyboard, so the pointer stays on the button.
        run(["xdotool", "windowactivate", "--sync", str(box), "key", "Return"], self.env)
        wait_for(lambda: not self.windows("Informationen"), timeout=10, message="the box to close")
        tracking_again("the box")

        self.click(left + IMAGE7[0], top + IMAGE7[1])
        self.wait_for_window("Informationen")
        locked("under the dialog")
        self.click(DIALOG[0] + 224 + 35, DIALOG[1] + 172 + 11)
        wait_for(lambda: not self.windows("Informationen"), timeout=20, message="the dialog to close")
        tracking_again("the dialog")
        self.assertEqual(self.terminate(bar), 0)


class MessageBoxTest(ModalWindowCase):
    """The standard boxes (here the pop-up box) belong to the bar as the dialog does."""

    def caption_ink(self, window):
        """Columns from the first to the last of the caption's white ink in
        the title bar of the active window `window`."""
        run(["xdotool", "windowactivate", "--sync", str(window)], self.env)
        _, tree = run(["xwininfo", "-tree", "-id", str(window)], self.env)
        frame = int(next(line for line in tree.splitlines() if "Parent window id" in line).split()[3], 16)
        x, y, width, _ = self.geometry(frame)
        # Between the icon and the buttons, over the title bar's rows.
        first, last = 24, width - 54
        shot = self.screenshot(x + first, y, last - first, 18)
        columns = [column for row in shot for column, pixel in enumerate(row) if pixel == (255, 255, 255)]
        return max(columns) - min(columns) + 1 if columns else 0

    def test_a_box_of_two_words_shows_its_caption_whole_and_reads_as_a_modal_alert(self):
        # The caption as the window manager draws it where it has room.
        wide = self.other_window(100, 100, 400, 100, above=False, name="wide", title="Informationen")
        needed = self.caption_ink(wide)
        run(["xdotool", "windowkill", str(wide)], self.env)
        wait_for(lambda: not self.windows("Informationen"), timeout=10, message="the wide window to go")

        self.set_banner_replies(["sessionid=S1;tan=T1;popup=Zwei Worte;next=600"])
        bar = self.start_bar()
        box = self.wait_for_window("Informationen", timeout=30)
        self.assertGreater(needed, 60)
        self.assertEqual(self.caption_ink(box), needed)
        # No wider than the caption needs with its icon and buttons.
        self.assertLessEqual(self.geometry(box)[2], needed + 130)

        tree = wait_for(lambda: (lambda t: t if any(n["depth"] == 1 and n["role"] != "frame" for n in t) else None)(
            self.accessible_tree()), timeout=30, message="the box through AT-SPI")
        window = next(node for node in tree if node["depth"] == 1 and node["role"] != "frame")
        self.assertIn(window["role"], ("alert", "dialog"))
        self.assertIn("modal", window["states"])
        self.assertEqual(tree[0]["name"], "Divozar")
        self.assertEqual(self.terminate(bar), 0)

    # The longest text a box of the bar shows by itself: the error of a second info command.
    TEXT = "Aus einem sichtbaren Fenster kann kein modales gemacht werden."

    def test_a_box_is_a_dialog_of_the_bar_sized_to_its_text_and_comes_back_above_on_a_click(self):
        self.set_banner_replies([f"sessionid=S1;tan=T1;popup={self.TEXT};next=600"])
        bar = self.start_bar()
        window = self.wait_for_window("Divozar")
        box = self.wait_for_window("Informationen", timeout=30)
        self.assertEqual(self.property("WM_TRANSIENT_FOR", box), f"window id # {hex(window)}")
        self.assertEqual(self.property("_NET_WM_WINDOW_TYPE", box), "_NET_WM_WINDOW_TYPE_DIALOG")

        # As wide as its text needs, with one button of the usual size rather
        # than a bar across the box.
        nodes = wait_for(lambda: (lambda n: n if any(e["name"] == "OK" for e in n) else None)(
            self.accessibles("alert")), timeout=30, message="the box through AT-SPI")
        text = next(node["extents"] for node in nodes if node["name"] == self.TEXT)
        button = next(node["extents"] for node in nodes if node["role"] == "push button")
        _, _, box_width, _ = self.geometry(box)
        self.assertLessEqual(box_width - text[2], 110, (box_width, text))
        self.assertLessEqual(button[2], 100, button)

        cover = self.other_window(200, 250, 624, 250, above=True, name="cover")
        wait_for(lambda: self.above(cover, box), timeout=10, message="the box covered")
        left, top, _, _ = self.geometry(window)
        self.click(left + 600, top + 30)
        wait_for(lambda: self.above(box, cover), timeout=10, message=f"the box above the other window: {self.stacking()}")
        wait_for(lambda: self.property("_NET_ACTIVE_WINDOW") == f"window id # {hex(box)}", timeout=10,
                 message="the box focused")
        run(["xdotool", "key", "Return"], self.env)
        wait_for(lambda: not self.windows("Informationen"), timeout=10, message="the box to close on Return")
        self.assertEqual(self.terminate(bar), 0)


if __name__ == "__main__":
    unittest.main()
