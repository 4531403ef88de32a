"""The information dialog on the real bar: opened with the bar's button, read
through AT-SPI, its links and its one way out, and closing down while it is open."""
import time
import unittest

from harness import ATSPI_TREE, BAR_VERSION, SERVICE_URL, run, wait_for
from modal_windows import ACCESSIBLES, DIALOG, IMAGE7, ModalWindowCase

# The AT-SPI bindings belong to Debian's own Python, whichever python runs the tests.

# Whether each top-level window of the bar takes input, as AT-SPI sees it.
SENSITIVITY = r"""
import json, gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
desktop = Atspi.get_desktop(0)
found = {}
for i in range(desktop.get_child_count()):
    app = desktop.get_child_at_index(i)
    if app is None or "divozar" not in (app.get_name() or "").lower():
        continue
    for j in range(app.get_child_count()):
        frame = app.get_child_at_index(j)
        found[frame.get_name()] = frame.get_state_set().contains(Atspi.StateType.SENSITIVE)
print(json.dumps(found))
"""

LINK_BLUE = (0, 0, 0xA0)


class InfoDialogTest(ModalWindowCase):

    def open_dialog(self):
        left, top, _, _ = self.docked_bar()
        self.click(left + IMAGE7[0], top + IMAGE7[1])
        return self.wait_for_window("Informationen")

    def dialog_nodes(self):
        """(role, name) of everything a screen reader finds in the dialog."""
        tree = self.system_python([ATSPI_TREE, "divozar"])
        nodes, inside = [], None
        for node in tree:
            if inside is not None and node["depth"] <= inside:
                inside = None
            if node["depth"] == 1 and node["name"] == "Informationen":
                inside = node["depth"]
            elif inside is not None:
                nodes.append((node["role"], node["name"]))
        return nodes

    def test_the_bars_button_opens_it_its_links_open_and_schliessen_closes_it(self):
        self.set_banner_replies(["sessionid=S1;tan=T1;next=600"])
        bar = self.start_bar()
        dialog = self.open_dialog()
        self.assertEqual(self.geometry(dialog), (*DIALOG, 300, 200))

        nodes = wait_for(lambda: (lambda n: n if ("label", f"Version: {BAR_VERSION}") in n else None)(self.dialog_nodes()),
                         timeout=30, message="the version line through AT-SPI")
        self.assertIn(("push button", "Schließen"), nodes)
        # A modal dialog, whose background picture is decoration left out.
        window = next(node for node in self.system_python([ATSPI_TREE, "divozar"])
                      if node["depth"] == 1 and node["name"] == "Informationen")
        self.assertEqual(window["role"], "dialog")
        self.assertIn("modal", window["states"])
        self.assertEqual([(role, name) for role, name in nodes if role in ("image", "icon")], [])
        self.assertIn(("label", "Zantrel\nDivozar V2"), nodes)
        self.assertIn(("link", SERVICE_URL), nodes)
        mail = [name for role, name in nodes if role == "link" and "@" in name]
        self.assertEqual(len(mail), 1, nodes)
        self.assertTrue(any(role == "label" and name.startswith("Zantrel ist ein Projekt von \n\n")
                            for role, name in nodes), nodes)

        # The bar takes no input while the dialog is open; it is not hidden.
        self.assertEqual(self.system_python(["-c", SENSITIVITY]), {"Divozar": False, "Informationen": True})

        # The links open the home page and a mail; the dialog stays open.
        # Each opener runs on its own, so the next click waits for the last
        # opening to be recorded.
        self.click(DIALOG[0] + 176 + 10, DIALOG[1] + 144 + 6)
        wait_for(lambda: self.openings(), timeout=20, message="the home page's opening")
        self.click(DIALOG[0] + 172 + 10, DIALOG[1] + 124 + 6)
        wait_for(lambda: len(self.openings()) >= 2, timeout=20, message="two openings")
        self.assertEqual(self.openings(), [SERVICE_URL, "mailto:" + mail[0]])
        self.assertEqual(self.windows("Informationen"), [dialog])

        self.click(DIALOG[0] + 224 + 35, DIALOG[1] + 172 + 11)
        wait_for(lambda: not self.windows("Informationen"), timeout=20, message="the dialog to close")
        self.assertEqual(self.system_python(["-c", SENSITIVITY]).get("Divozar"), True)
        self.assertEqual(self.terminate(bar), 0)

    def test_it_belongs_to_the_bar_and_a_click_on_the_locked_bar_brings_it_back_above(self):
        self.set_banner_replies(["sessionid=S1;tan=T1;next=600"])
        bar = self.start_bar()
        dialog = self.open_dialog()
        window = self.wait_for_window("Divozar")
        self.assertEqual(self.property("WM_TRANSIENT_FOR", dialog), f"window id # {hex(window)}")
        self.assertEqual(self.property("_NET_WM_WINDOW_TYPE", dialog), "_NET_WM_WINDOW_TYPE_DIALOG")

        # A window of another program that the user brings up stays below the
        # dialog, as it stays below the bar.
        normal = self.other_window(*DIALOG, 300, 200, above=False, name="normal")
        run(["xdotool", "windowactivate", "--sync", str(normal)], self.env)
        wait_for(lambda: self.property("_NET_ACTIVE_WINDOW") == f"window id # {hex(normal)}", timeout=10,
                 message="the other window active")
        self.assertTrue(self.above(dialog, normal), self.stacking())

        # One that is kept above others covers it; a click on the bar, which
        # takes no input, brings the dialog back above it and gives it the focus.
        cover = self.other_window(DIALOG[0] - 20, DIALOG[1] - 20, 340, 240, above=True, name="cover")
        wait_for(lambda: self.above(cover, dialog), timeout=10, message="the dialog covered")
        left, top, _, _ = self.geometry(window)
        self.click(left + 600, top + 30)
        wait_for(lambda: self.above(dialog, cover), timeout=10,
                 message=f"the dialog above the other window: {self.stacking()}")
        wait_for(lambda: self.property("_NET_ACTIVE_WINDOW") == f"window id # {hex(dialog)}", timeout=10,
                 message="the dialog focused")
        # The click ran nothing on the bar, and "Schließen" still closes the dialog.
        self.assertEqual(self.openings(), [])
        self.click(DIALOG[0] + 224 + 35, DIALOG[1] + 172 + 11)
        wait_for(lambda: not self.windows("Informationen"), timeout=20, message="the dialog to close")
        self.assertEqual(self.terminate(bar), 0)

    def test_its_links_read_as_links_that_open_where_their_text_is(self):
        self.set_banner_replies(["sessionid=S1;tan=T1;next=600"])
        bar = self.start_bar()
        self.open_dialog()
        nodes = wait_for(lambda: (lambda n: n if any(e["role"] == "link" for e in n) else None)(
            self.accessibles("Informationen")), timeout=30, message="the dialog through AT-SPI")
        links = [node for node in nodes if node["role"] == "link"]
        self.assertEqual([node["name"] for node in links][1:], [SERVICE_URL])
        self.assertIn("@", links[0]["name"])
        for node in links:
            self.assertEqual(node["actions"], ["click"], node)
        # The other texts are plain labels that offer nothing to do.
        for node in nodes:
            if node["role"] == "label":
                self.assertEqual(node["actions"], [], node)

        # A screen reader's action opens the address, as a click does.
        self.assertTrue(self.system_python(["-c", ACCESSIBLES, "Informationen", SERVICE_URL]))
        wait_for(lambda: self.openings(), timeout=20, message="the opening by the link's action")
        self.assertEqual(self.openings(), [SERVICE_URL])

        # A link takes the pointer over its text, as far as the text goes: the
        # short home address not beyond its end (its described width is 116 px),
        # the longer mail address up to its last letter. The hand shows there
        # and nowhere else.
        mail, home = ([int(v) for v in node["extents"]] for node in links)
        self.assertEqual(home[:2], [DIALOG[0] + 176, DIALOG[1] + 144])
        self.assertLess(home[2], 116)
        shape_at = self.shape_at
        arrow = shape_at(DIALOG[0] + 100, DIALOG[1] + 90)
        hand = shape_at(home[0] + 5, home[1] + home[3] // 2)
        self.assertNotEqual(hand, arrow)
        self.assertEqual(shape_at(home[0] + home[2] + 4, home[1] + home[3] // 2), arrow)
        self.assertEqual(shape_at(mail[0] + mail[2] - 1, mail[1] + mail[3] // 2), hand)
        self.click(home[0] + home[2] + 4, home[1] + home[3] // 2)
        self.click(home[0] + 116 - 2, home[1] + home[3] // 2)
        self.click(mail[0] + mail[2] - 1, mail[1] + mail[3] // 2)
        wait_for(lambda: len(self.openings()) >= 2, timeout=20, message="the mail opening")
        time.sleep(1)  # room for a wrong opening to show
        self.assertEqual(self.openings(), [SERVICE_URL, "mailto:" + links[0]["name"]])
        self.assertEqual(self.terminate(bar), 0)

    def test_its_face_matches_its_description(self):
        self.set_banner_replies(["sessionid=S1;tan=T1;next=600"])
        bar = self.start_bar()
        self.open_dialog()
        nodes = wait_for(lambda: (lambda n: n if any(e["name"].startswith("Version: ") for e in n) else None)(
            self.accessibles("Informationen")), timeout=30, message="the dialog through AT-SPI")

        def place(role, name=None):
            x, y, width, height = next(node["extents"] for node in nodes
                                       if node["role"] == role and (name is None or node["name"] == name))
            return x - DIALOG[0], y - DIALOG[1], width, height

        # Where the texts stand. The title's right edge stays at 292 as its
        # width follows the text; its two lines of Arial 19 px bold take 44 px.
        title = place("label", "Zantrel\nDivozar V2")
        self.assertEqual((title[0] + title[2], title[1], title[3]), (292, 8, 44))
        self.assertEqual(place("label", f"Version: {BAR_VERSION}"), (144, 72, 149, 13))
        self.assertEqual(place("push button", "Schließen"), (224, 172, 71, 22))
        self.assertEqual(place("link", SERVICE_URL)[:2] + place("link", SERVICE_URL)[3:], (176, 144, 13))
        mail = next(node["name"] for node in nodes if node["role"] == "link" and "@" in node["name"])
        self.assertEqual(place("link", mail)[:2] + place("link", mail)[3:], (172, 124, 13))
        operator = place("label", next(node["name"] for node in nodes if node["name"].startswith("Zantrel ist")))
        self.assertEqual((operator[0], operator[1], operator[3]), (8, 100, 78))

        # A flat button shows its border only under the pointer.
        self.move_pointer(5, 5)

        def ink(pixel):
            return min(pixel) < 110

        def mismatches():
            shot = self.screenshot(*DIALOG, 300, 200)
            wrong = []

            def expect(condition, what):
                if not condition:
                    wrong.append(what)

            def inked(x0, y0, x1, y1):
                return [(x, y) for y in range(y0, y1) for x in range(x0, x1) if ink(shot[y][x])]

            # The background: a dark grey frame, the light grey band, white below.
            for x, y in ((0, 100), (299, 100), (150, 0), (150, 199)):
                r, g, b = shot[y][x]
                expect(r == g == b and r < 110, f"frame at {x},{y} is {shot[y][x]}")
            expect(shot[30][150] == (0xCF, 0xCF, 0xCF), f"band at 150,30 is {shot[30][150]}")
            expect(shot[95][165] == (0xFF, 0xFF, 0xFF), f"white at 165,95 is {shot[95][165]}")

            # The title in black, right-aligned, its two lines 22 px apart.
            title_ink = inked(150, 2, 299, 60)
            expect(title_ink and 287 <= max(x for x, _ in title_ink) <= 291, "the title's right end")
            expect(any(shot[y][x] == (0, 0, 0) for x, y in title_ink), "the title's black")
            rows = sorted({y for _, y in title_ink})
            starts = [y for y in rows if y - 1 not in rows]
            expect(len(starts) == 2 and starts[1] - starts[0] == 22, f"title lines start in rows {starts}")

            # The version line right-aligned at 293, in black.
            version_ink = inked(144, 72, 299, 85)
            expect(version_ink and 289 <= max(x for x, _ in version_ink) <= 292, "the version line's right end")
            expect(version_ink and min(max(shot[y][x]) for x, y in version_ink) <= 40, "the version line's black")

            # The links in dark blue, underlined with one crisp row of it.
            for name, (left, top) in (("mail", (172, 124)), ("home", (176, 144))):
                link_ink = inked(left, top, 299, top + 13)
                right = max(x for x, _ in link_ink) if link_ink else left
                expect(all(shot[y][x][2] > shot[y][x][0] == shot[y][x][1] for x, y in link_ink),
                       f"{name}: ink that is not blue")
                full = [y for y in range(top, top + 13)
                        if sum(shot[y][x] == LINK_BLUE for x in range(left, right + 1)) >= right - left - 1]
                expect(len(full) == 1, f"{name}: rows of solid #0000A0 {full}")
                if len(full) == 1 and full[0] + 1 < 200:
                    below = sum(shot[full[0] + 1][x][2] > shot[full[0] + 1][x][0] for x in range(left, right + 1))
                    expect(below * 4 < right - left, f"{name}: the underline runs into the row below")

            # "Schließen" in black, in the middle of a button without a border.
            caption = inked(224, 172, 295, 194)
            expect(caption and min(max(shot[y][x]) for x, y in caption) <= 40, "the button's caption is not black")
            if caption:
                middle = (min(x for x, _ in caption) + max(x for x, _ in caption)) / 2
                expect(abs(middle - (224 + 35)) <= 3, f"the caption's middle at {middle}")
            border = [shot[172][x] for x in range(224, 295)] + [shot[193][x] for x in range(224, 295)] + \
                     [shot[y][224] for y in range(172, 194)] + [shot[y][294] for y in range(172, 194)]
            expect(set(border) == {(0xFF, 0xFF, 0xFF)}, f"the flat button's edge shows {set(border)}")
            return wrong

        try:
            wait_for(lambda: not mismatches(), timeout=20, message="the dialog on the screen")
        except AssertionError:
            self.fail("\n".join(mismatches()))
        self.assertEqual(self.terminate(bar), 0)

    def test_closing_down_while_it_is_open_ends_the_program_in_order(self):
        self.set_banner_replies(["sessionid=S1;tan=T1;next=600"])
        bar = self.start_bar()
        self.open_dialog()
        # SIGTERM runs the close command, as the tray menu's entry does.
        self.assertEqual(self.terminate(bar), 0)
        self.assertFalse(self.windows("Informationen", visible_only=False))
        self.assertFalse(self.windows("Divozar", visible_only=False))
        # The docking edge written when the bar docked is still there.
        with open(self.settings_file) as settings:
            self.assertIn('"WoIstDieBar"=dword:', settings.read())


if __name__ == "__main__":
    unittest.main()
