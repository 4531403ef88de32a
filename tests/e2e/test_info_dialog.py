"""The information dialog on the real bar: opened with the bar's button, read
through AT-SPI, its links and its one way out, and closing down while it is open."""
import json
import subprocess
import time
import unittest

from harness import ATSPI_TREE, BAR_VERSION, SYSTEM_PYTHON, SERVICE_URL, E2ECase, run, wait_for
from x_cursor import cursor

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

# Everything a screen reader finds in a top-level window of the bar (its name
# or role the first argument): role, name, actions and place on the screen. With a
# second argument, runs the first action of the object of that name instead
# and prints whether it was taken.
ACCESSIBLES = r"""
import json, sys, gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
def walk(node, out):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is None:
            continue
        action = child.get_action_iface()
        component = child.get_component_iface()
        box = component.get_extents(Atspi.CoordType.SCREEN) if component else None
        out.append({"role": child.get_role_name(), "name": child.get_name() or "", "node": child,
                    "actions": [action.get_action_name(a) for a in range(action.get_n_actions())] if action else [],
                    "extents": [box.x, box.y, box.width, box.height] if box else None})
        walk(child, out)
found = []
desktop = Atspi.get_desktop(0)
for i in range(desktop.get_child_count()):
    app = desktop.get_child_at_index(i)
    if app is None or "divozar" not in (app.get_name() or "").lower():
        continue
    for j in range(app.get_child_count()):
        frame = app.get_child_at_index(j)
        if frame is not None and sys.argv[1] in (frame.get_name(), frame.get_role_name()):
            walk(frame, found)
if len(sys.argv) > 2:
    node = next(entry["node"] for entry in found if entry["name"] == sys.argv[2])
    print(json.dumps(node.get_action_iface().do_action(0)))
else:
    print(json.dumps([{key: value for key, value in entry.items() if key != "node"} for entry in found]))
"""

# Another program's window at a place of the screen, kept above other windows
# or not, with its title: "x y width height above|normal title".
OTHER_WINDOW = r"""
import sys, gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gtk
x, y, width, height = (int(value) for value in sys.argv[1:5])
window = Gtk.Window(title=sys.argv[6])
window.set_default_size(width, height)
window.move(x, y)
window.set_keep_above(sys.argv[5] == "above")
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
"""

IMAGE7 = (1 + 151 + 8, 1 + 40 + 9)  # the info button's middle in the bar window
IMAGE5 = (1 + 114 + 8, 1 + 40 + 9)  # the contact button's middle
# Cursor names of the hand-point shape (by theme, or the core font's).
HAND_CURSORS = ("pointer", "hand2", "hand1", "hand")
DIALOG = ((1024 - 300) // 2, (768 - 200) // 2)  # centred on the 1024 x 768 screen
LINK_BLUE = (0, 0, 0xA0)


class ModalWindowCase(E2ECase):
    """The bar with its windows read through AT-SPI."""

    def setUp(self):
        super().setUp()
        # The dialog is read through the accessibility bus, which this test's
        # session bus starts on demand (and its cleanup stops).
        self.env.pop("NO_AT_BRIDGE", None)

    def system_python(self, args):
        result = subprocess.run([SYSTEM_PYTHON, "-W", "ignore", *args], env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, timeout=60)
        if result.returncode != 0:
            raise AssertionError("asking AT-SPI failed: " + result.stderr[-2000:])
        return json.loads(result.stdout or "null")

    def accessibles(self, window_name):
        return self.system_python(["-c", ACCESSIBLES, window_name])

    def other_window(self, x, y, width, height, above, name="other", title="Anderes Programm"):
        """Another program's window; returns its id once it shows."""
        env = dict(self.env, NO_AT_BRIDGE="1")
        before = set(self.windows(title))
        self._spawn(name, [SYSTEM_PYTHON, "-W", "ignore", "-c", OTHER_WINDOW, str(x), str(y), str(width),
                           str(height), "above" if above else "normal", title], env=env)
        return wait_for(lambda: (set(self.windows(title)) - before or {None}).pop(), timeout=20,
                        message="the other program's window")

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

    def above(self, upper, lower):
        stack = self.stacking()
        return upper in stack and lower in stack and stack.index(upper) > stack.index(lower)

    def docked_bar(self):
        window = self.wait_for_window("Divozar")
        return wait_for(lambda: (lambda g: g if g[3] == 64 and g[2] == 1024 else None)(self.geometry(window)),
                        timeout=20, message="the bar docked 64 px high")

    def labels(self):
        return [node["name"] for node in self.accessible_tree() if node["role"] == "label"]

    def shape_at(self, x, y):
        self.move_pointer(x, y)
        time.sleep(0.3)
        return cursor(self.display)[0]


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


class MessageBoxTest(ModalWindowCase):
    """The standard boxes (here the pop-up box) belong to the bar as the dialog does."""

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
