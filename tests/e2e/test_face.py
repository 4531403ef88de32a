"""What the user and a screen reader find on the real bar: the labels through
AT-SPI, and the pictures on the screen."""
import os
import struct
import time
import unittest

from harness import SOURCE_DIR, E2ECase, run, wait_for
from x_cursor import cursor

# The AT-SPI bindings belong to Debian's own Python, whichever python runs the tests.
PICTURES = os.path.join(SOURCE_DIR, "ui", "pictures")

# The image buttons: left edge in the left panel, and the tile each shows.
BUTTONS = [(96, "button_close.bmp"), (114, "button_contact.bmp"), (132, "button_home.bmp"),
           (151, "button_info.bmp"), (169, "button_faq.bmp"), (188, "button_toggle.bmp")]
PANEL2 = (1, 1)  # the left panel's place in the window, inside the main panel's bevel
HINTS = ["Divozar schließen", "Kontaktformular", "Zur Zantrel Homepage", "Informationen zur Bar", "FAQ aufrufen",
         "Position wechseln"]  # the buttons' hints from left to right
# Cursor names of the hand-point shape (by theme, or the core font's).
HAND_CURSORS = ("pointer", "hand2", "hand1", "hand")


def read_bmp(path):
    """(width, height, rows of (r, g, b)) of an uncompressed 24-bit bitmap."""
    with open(path, "rb") as file:
        data = file.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height):
        start = offset + (height - 1 - y) * stride
        rows.append([(data[start + 3 * x + 2], data[start + 3 * x + 1], data[start + 3 * x])
                     for x in range(width)])
    return width, height, rows


class FaceTest(E2ECase):

    def setUp(self):
        super().setUp()
        # The bar's labels are read through the accessibility bus, which this
        # test's session bus starts on demand (and its cleanup stops).
        self.env.pop("NO_AT_BRIDGE", None)

    # --- helpers --------------------------------------------------------------


    def labels(self):
        return [node["name"] for node in self.accessible_tree() if node["role"] == "label"]

    def docked_bar(self):
        window = self.wait_for_window("Divozar")
        return wait_for(lambda: (lambda g: g if g[3] == 64 and g[2] == 1024 else None)(self.geometry(window)),
                        timeout=20, message="the bar docked 64 px high")

    # --- the labels -----------------------------------------------------------------

    def test_a_screen_reader_reads_the_balance_and_the_information_line(self):
        # No balance at first: the label keeps its text while the banner page
        # comes again every few seconds, however long the reader takes.
        self.set_banner_replies(["sessionid=S1;tan=T1;next=3"])
        self.start_bar()
        self.wait_for_window("Divozar")
        before = wait_for(lambda: (lambda names: names if "bitte einloggen" in names else None)(self.labels()),
                          timeout=60, message="the label 'bitte einloggen'; bar said:\n" + self.output_of("bar"))
        self.assertIn("Guthaben:", before)

        # Then the service sends a balance; the user is active, so it comes soon.
        self.move_pointer(200, 200)
        self.set_banner_replies(["sessionid=S1;tan=T1;guthaben=7,25 EUR;infoline=Hallo Welt;next=600"])
        after = wait_for(lambda: (lambda names: names if "7,25 EUR" in names else None)(self.labels()),
                         timeout=40, message="the balance the service sent")
        self.assertNotIn("bitte einloggen", after)
        self.assertIn("Hallo Welt", after)
        self.assertIn("Guthaben:", after)

        # The banner pane's document is there for the screen reader too.
        tree = self.accessible_tree()
        documents = [index for index, node in enumerate(tree) if node["role"] == "document web"]
        self.assertTrue(documents, tree)
        texts = [node.get("text", "") for node in tree]
        self.assertIn("Banner", texts)

    def test_a_screen_reader_reads_the_buttons_as_shown_and_meets_no_pictures(self):
        self.set_banner_replies(["sessionid=S1;tan=T1;next=600"])
        self.start_bar()
        self.docked_bar()
        tree = wait_for(lambda: (lambda t: t if any(n["role"] == "push button" for n in t) else None)(
            self.accessible_tree()), timeout=30, message="the image buttons through AT-SPI")
        buttons = [node for node in tree if node["role"] == "push button"]
        # Left to right, as they stand: FAQ before position.
        self.assertEqual([node["name"] for node in buttons], HINTS)
        self.assertTrue(all(node.get("actions") == ["click"] for node in buttons), buttons)
        # The background and the logo are decoration, left out; the program
        # goes by its name.
        self.assertEqual([node for node in tree if node["role"] in ("image", "icon")], [])
        self.assertEqual((tree[0]["role"], tree[0]["name"]), ("application", "Divozar"))

    # --- the pictures ----------------------------------------------------------------

    def test_panels_bevels_labels_and_cursors_look_as_described(self):
        self.set_banner_replies(["sessionid=S1;tan=T1;guthaben=12,50 EUR;infoline=Willkommen bei uns;next=600"])
        self.start_bar()
        left, top, width, height = self.docked_bar()
        white, bevel_shadow, bar_grey = (255, 255, 255), (161, 161, 161), (0xF7, 0xF3, 0xF7)
        # (x, y) in the window, the colour there and what stands there.
        probes = [((0, 0), white, "the main panel's raised bevel, top left"),
                  ((500, 0), white, "the bevel's top edge"),
                  ((0, 40), white, "the bevel's left edge"),
                  ((width - 1, 30), bevel_shadow, "the bevel's right edge"),
                  ((500, height - 1), bevel_shadow, "the bevel's bottom edge"),
                  ((width - 1, height - 1), bevel_shadow, "the bevel, bottom right"),
                  ((768, 2), bar_grey, "the spacer left of the right-hand pane"),
                  ((770, height - 3), bar_grey, "the spacer's right column")]
        # The labels' rows beside the logo: the logo's columns there (from x
        # 63 of the picture on) show its plain ground and the texts' own ink,
        # neither the blue of its mark nor the orange of its wave.
        under_labels = [(PANEL2[0] + x, PANEL2[1] + y) for x in range(71, 86) for y in range(8, 38)]

        def mismatches():
            shot = self.screenshot(left, top, width, height)
            wrong = [f"{what} at {x},{y} is {shot[y][x]}, not {colour}" for (x, y), colour, what in probes
                     if any(abs(a - b) > 2 for a, b in zip(shot[y][x], colour))]
            wrong += [f"a pixel of the logo's mark under the labels at {x},{y}: {shot[y][x]}"
                      for x, y in under_labels if abs(shot[y][x][0] - shot[y][x][2]) > 24]
            # The balance in black (clWindowText), the information line in dark green.
            balance = [shot[y][x] for x in range(PANEL2[0] + 139, PANEL2[0] + 200) for y in range(9, 21)]
            darkest = min(balance, key=sum)
            if max(darkest) > 40:
                wrong.append(f"the balance's darkest ink is {darkest}, not black")
            line = [shot[y][x] for x in range(PANEL2[0] + 72, PANEL2[0] + 160) for y in range(25, 38)]
            darkest = min(line, key=sum)
            if not (darkest[1] > darkest[0] + 20 and darkest[1] > darkest[2] + 20 and darkest[1] < 0x60):
                wrong.append(f"the information line's darkest ink is {darkest}, not dark green")
            return wrong

        try:
            wait_for(lambda: not mismatches(), timeout=20, message="the bar's colours on the screen")
        except AssertionError:
            self.fail("\n".join(mismatches()[:20]))

        # The hand over each button, the plain arrow over the pictures.
        def cursor_at(x, y):
            self.move_pointer(left + x, top + y)
            time.sleep(0.3)
            return cursor(self.display)[0]

        for button_left, _ in BUTTONS:
            with self.subTest(button=button_left):
                self.assertIn(wait_for(lambda: (lambda name: name if name in HAND_CURSORS else None)(
                    cursor_at(PANEL2[0] + button_left + 8, PANEL2[1] + 49)), timeout=5,
                    message=f"the hand over the button at {button_left}"), HAND_CURSORS)
        for (x, y), what in (((PANEL2[0] + 250, 10), "the background"), ((PANEL2[0] + 30, 30), "the logo")):
            with self.subTest(what):
                self.assertNotIn(cursor_at(x, y), HAND_CURSORS)


    def test_the_bar_shows_its_background_logo_and_button_tiles(self):
        self.set_banner_replies(["sessionid=S1;tan=T1;next=600"])
        self.start_bar()
        left, top, width, height = self.docked_bar()

        tiles = [(button_left, read_bmp(os.path.join(PICTURES, name))) for button_left, name in BUTTONS]
        _, _, logo = read_bmp(os.path.join(PICTURES, "logo.bmp"))

        def mismatches():
            shot = self.screenshot(left, top, 300, height)
            wrong = []
            for button_left, (tile_width, tile_height, rows) in tiles:
                x0, y0 = PANEL2[0] + button_left, PANEL2[1] + 40
                for y in range(tile_height):
                    for x in range(tile_width):
                        if shot[y0 + y][x0 + x] != rows[y][x]:
                            wrong.append(f"button at {button_left}: pixel {x},{y} is {shot[y0 + y][x0 + x]}, "
                                         f"not {rows[y][x]}")
            # The logo's left part, where no label covers it; its top row is cut off.
            for y in range(1, 62):
                for x in range(0, 62):
                    seen = shot[PANEL2[1] - 1 + y][PANEL2[0] + 8 + x]
                    if seen != logo[y][x]:
                        wrong.append(f"logo: pixel {x},{y} is {seen}, not {logo[y][x]}")
            # The background: the light grey field, the arc's darker rim and the
            # lighter grey beyond it (a JPEG, so within a few steps).
            for (x, y), colour in (((250, 5), (0xD6, 0xD3, 0xD6)), ((280, 50), (0xEF, 0xED, 0xEF)),
                                   ((269, 32), (0x9C, 0x9A, 0x9C))):
                seen = shot[PANEL2[1] + y][PANEL2[0] + x]
                if any(abs(a - b) > 6 for a, b in zip(seen, colour)):
                    wrong.append(f"background at {x},{y} is {seen}, not about {colour}")
            return wrong

        try:
            wait_for(lambda: not mismatches(), timeout=20, message="the pictures on the screen")
        except AssertionError:
            self.fail("\n".join(mismatches()[:20]))

        # The window carries the 32 x 32 icon (xprop draws it as text art).
        icon = self.property("_NET_WM_ICON", self.wait_for_window("Divozar"))
        self.assertIsNotNone(icon)
        self.assertIn("Icon (32 x 32)", icon)

    def test_long_texts_are_cut_at_their_labels_edges(self):
        balance = "1.234.567,89 EUR " + "W" * 40
        info = "Informationszeile " + "M" * 60
        record = f"sessionid=S1;tan=T1;guthaben={balance};infoline={info};next=600"
        # A plain blue page in the banner pane, so text spilling over shows.
        self.set_banner_replies([{"body": "<html><head><style>divozar{display:none}"
                                          "html,body{margin:0;background:#0000ff}</style></head>"
                                          f"<body><divozar>{record}</divozar></body></html>"}])
        self.start_bar()
        left, top, _, height = self.docked_bar()

        def inked(pixel):  # text, not the light grey background
            return min(pixel) < 150

        def columns_with_ink(shot, rows, first, last):
            return [x for x in range(first, last) if any(inked(shot[y][x]) for y in rows)]

        balance_rows = range(PANEL2[1] + 8, PANEL2[1] + 21)
        info_rows = range(PANEL2[1] + 24, PANEL2[1] + 38)
        info_right = PANEL2[0] + 72 + 161

        def shot_when_ready():
            shot = self.screenshot(left, top, 340, height)
            pane_blue = all(shot[y][x] == (0, 0, 255) for y in balance_rows for x in range(298, 340))
            balance_reaches_edge = columns_with_ink(shot, balance_rows, 280, 298)
            return shot if pane_blue and balance_reaches_edge else None

        # The balance runs up to the left panel's right edge (x 297) and no
        # further: the pane beside it, from x 298, stays blue.
        shot = wait_for(shot_when_ready, timeout=30, message="the long balance and the blue banner pane")
        # The information line is one line, drawn up to its label's right edge
        # (a wrapped line would end at a word before it) and cut there.
        self.assertTrue(columns_with_ink(shot, info_rows, info_right - 12, info_right))
        self.assertEqual(columns_with_ink(shot, info_rows, info_right, info_right + 25), [])


class ScaledPicturesTest(E2ECase):
    """On a screen scaled by a whole factor each picture pixel becomes a block
    of its colour (openbox, 2048x1536)."""

    SCREEN = "2048x1536x24"
    # Parts of the left panel (in the window, logical pixels) where only a
    # picture shows: the six buttons, the logo left of the labels and the
    # background right of them.
    REGIONS = [(PANEL2[0] + button_left, PANEL2[1] + 40, 17, 18) for button_left, _ in BUTTONS] + \
              [(PANEL2[0] + 8, PANEL2[1], 62, 61), (PANEL2[0] + 240, PANEL2[1], 57, 62)]

    def left_panel(self, name, scale):
        """The left panel's rows of device pixels under GDK_SCALE `scale`."""
        self.set_banner_replies(["sessionid=S1;tan=T1;next=600"])
        bar = self.start_bar(name=name, extra_env={"GDK_SCALE": str(scale)})
        window = self.wait_for_window("Divozar")
        left, top, _, _ = wait_for(lambda: (lambda g: g if g[3] == 64 * scale else None)(self.geometry(window)),
                                   timeout=20, message=f"the bar docked at scale {scale}")
        self.move_pointer(0, 0)
        time.sleep(1)  # the pictures drawn
        shot = self.screenshot(left, top, 300 * scale, 64 * scale)
        self.assertEqual(self.terminate(bar), 0)
        return shot

    def test_each_picture_pixel_becomes_a_block_of_its_colour_at_scale_2_and_3(self):
        plain = self.left_panel("plain", 1)
        for scale in (2, 3):
            with self.subTest(scale=scale):
                scaled = self.left_panel(f"scale{scale}", scale)
                pixels = blocks = 0
                for x0, y0, width, height in self.REGIONS:
                    for y in range(y0 * scale, (y0 + height) * scale):
                        for x in range(x0 * scale, (x0 + width) * scale):
                            pixels += 1
                            blocks += scaled[y][x] == plain[y // scale][x // scale]
                self.assertEqual(blocks, pixels, f"{blocks / pixels:.1%} of the device pixels repeat their pixel")


if __name__ == "__main__":
    unittest.main()
