"""The real bar's image buttons, its tray icon in a real tray host (trayer)
and the tray menu (openbox, 1024x768; trayer at the top edge, the bar docked
at the bottom)."""
import os
import subprocess
import time
import unittest

from harness import SYSTEM_PYTHON, E2ECase, SERVICE_URL, run, wait_for

ICON_NAME = "Divozar im Infobereich"
ENTRIES = ["Divozar schließen", "Zantrel aufrufen", "Informationen über diese Version", "Kontakt"]
# Places of the buttons in the bar: the left panel lies inside a 1-pixel bevel.
BUTTONS = {"Image4": 96, "Image5": 114, "Image6": 132, "Image7": 151, "Image2": 169, "Image8": 188}


class ControlsCase(E2ECase):

    def setUp(self):
        super().setUp()
        # The tray menu is read through the accessibility bus, which this
        # test's session bus starts on demand.
        self.env.pop("NO_AT_BRIDGE", None)
        self.trayers = 0

    def start_trayer(self):
        self.trayers += 1
        return self._spawn(f"trayer{self.trayers}",
                           ["trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "100",
                            "--height", "32", "--SetDockType", "true", "--SetPartialStrut", "true"],
                           env=self.env)

    def trayer_panel(self):
        ids = [int(w) for w in run(["xdotool", "search", "--onlyvisible", "--name", "^panel$"], self.env)[1].split()]
        return ids[0] if ids else None

    def embedded_icon(self):
        """The bar's icon window when it sits inside the tray host's panel."""
        panel = self.trayer_panel()
        icons = self.windows(ICON_NAME)
        if panel is None or not icons:
            return None
        _, tree = run(["xwininfo", "-tree", "-id", str(panel)], self.env)
        return icons[0] if hex(icons[0]) in tree else None

    def centre(self, window):
        x, y, width, height = self.geometry(window)
        return x + width // 2, y + height // 2

    def menus(self):
        """Windows of the bar's process other than the bar and its icon: the menus."""
        _, out = run(["xdotool", "search", "--onlyvisible", "--class", "divozar"], self.env)
        menus = []
        for window in (int(w) for w in out.split()):
            # The bar and the icon by their exact names (xdotool's search
            # ignores letter case, and the menu is named "divozar").
            name = run(["xdotool", "getwindowname", str(window)], self.env)[1].strip()
            if name not in ("Divozar", ICON_NAME):
                menus.append(window)
        return menus


    def menu_entries(self):
        return [(node["role"], node["name"]) for node in self.accessible_tree()
                if node["role"] in ("menu item", "separator")]

    def double_click_time(self):
        return 0.4  # GTK's default, which nothing in the test session changes

    def bar_with_tray(self):
        self.start_trayer()
        wait_for(self.trayer_panel, timeout=10, message="the tray host")
        bar = self.start_bar()
        window = self.wait_for_window("Divozar")
        wait_for(lambda: self.geometry(window)[1] == 700, timeout=15, message="the bar docked at the bottom")
        icon = wait_for(self.embedded_icon, timeout=15,
                        message="the icon in the tray host; bar said:\n" + self.output_of("bar"))
        return bar, window, icon


class TrayTest(ControlsCase):

    def test_left_click_opens_the_menu_after_the_double_click_time(self):
        _, _, icon = self.bar_with_tray()
        x, y = self.centre(icon)
        # Timed from before the click: xdotool returns some time after it.
        clicked = time.monotonic()
        run(["xdotool", "mousemove", str(x), str(y), "click", "1"], self.env)
        menu = wait_for(self.menus, timeout=5, interval=0.02, message="the tray menu")
        self.assertGreaterEqual(time.monotonic() - clicked, self.double_click_time() - 0.05)
        entries = wait_for(self.menu_entries, timeout=20, message="the menu's entries through AT-SPI")
        self.assertEqual([name for role, name in entries if role == "menu item"], ENTRIES)
        roles = [role for role, _ in entries]
        self.assertEqual(roles, ["menu item", "separator", "menu item", "menu item", "menu item"])
        self.assertTrue(menu)

    def test_double_click_opens_nothing(self):
        _, _, icon = self.bar_with_tray()
        x, y = self.centre(icon)
        run(["xdotool", "mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "60", "1"], self.env)
        deadline = time.monotonic() + 3 * self.double_click_time() + 1
        while time.monotonic() < deadline:
            self.assertEqual(self.menus(), [])
            time.sleep(0.05)

    def test_right_click_opens_at_once_and_the_contact_entry_opens_the_page(self):
        _, _, icon = self.bar_with_tray()
        x, y = self.centre(icon)
        run(["xdotool", "mousemove", str(x), str(y), "click", "3"], self.env)
        menu = wait_for(self.menus, timeout=5, interval=0.02, message="the tray menu")[0]
        # The last entry is "Kontakt", at the menu's bottom.
        x, y, width, height = self.geometry(menu)
        self.click(x + width // 2, y + height - 12)
        wait_for(lambda: self.openings(), timeout=10, message="an opening")
        self.assertEqual(self.openings(), [SERVICE_URL + "/kontakt.php"])

    def close_menu(self):
        run(["xdotool", "key", "Escape"], self.env)
        wait_for(lambda: not self.menus(), timeout=5, message="the menu to close")

    def test_the_menu_opens_at_the_click_over_the_tray_hosts_strip(self):
        _, _, icon = self.bar_with_tray()
        x, y = self.centre(icon)
        self.assertLess(y, 32, "the click lies in the tray host's strip")
        for button in (3, 1):
            with self.subTest(button=button):
                self.click(x, y, button)
                menu = wait_for(self.menus, timeout=5, interval=0.02, message="the tray menu")[0]
                left, top, width, height = self.geometry(menu)
                # Down and right of the click it would leave the screen on the
                # right: it opens left of the click, its top at the click.
                self.assertEqual((left + width, top), (x, y), (left, top, width, height))
                self.close_menu()

    def test_every_key_that_chooses_the_focused_icon_opens_the_menu_at_the_pointer(self):
        _, _, icon = self.bar_with_tray()
        self.move_pointer(300, 400)
        for key in ("Return", "space", "Menu", "shift+F10"):
            with self.subTest(key):
                run(["xdotool", "windowfocus", "--sync", str(icon)], self.env)
                run(["xdotool", "key", key], self.env)
                menu = wait_for(self.menus, timeout=5, interval=0.02, message=f"the tray menu on {key}")[0]
                self.assertEqual(self.geometry(menu)[:2], (300, 400))
                self.close_menu()

    def test_the_icon_comes_back_to_a_restarted_tray_host(self):
        bar, _, first = self.bar_with_tray()
        name, host = next((n, p) for n, p in self._processes if n == "trayer1")
        self._stop(host)
        self._processes.remove((name, host))
        wait_for(lambda: self.trayer_panel() is None, timeout=10, message="the tray host to go")
        self.start_trayer()
        wait_for(self.embedded_icon, timeout=20, message="the icon in the new tray host; bar said:\n"
                 + self.output_of("bar"))
        self.assertIsNone(bar.poll(), "the bar is still running")


class ButtonTest(ControlsCase):

    def button(self, window, name):
        x, y, _, _ = self.geometry(window)
        return x + 1 + BUTTONS[name] + 8, y + 1 + 40 + 9

    def test_the_page_buttons_hand_their_exact_addresses_to_the_browser(self):
        _, window, _ = self.bar_with_tray()
        expected = []
        for name, path in (("Image6", ""), ("Image5", "/kontakt.php"), ("Image2", "/faq.php")):
            with self.subTest(name):
                self.click(*self.button(window, name))
                expected.append(SERVICE_URL + path)
                wait_for(lambda: len(self.openings()) == len(expected), timeout=10,
                         message=f"the opening of {name}; seen: {self.openings()}")
                self.assertEqual(self.openings(), expected)

    def test_the_close_button_ends_with_0_and_gives_the_strip_back(self):
        bar, window, _ = self.bar_with_tray()
        wait_for(lambda: (self.cardinals("_NET_WORKAREA") or [0, 0, 0, 0])[3] <= 700, timeout=10,
                 message="the bar's strip")
        self.click(*self.button(window, "Image4"))
        self.assertEqual(bar.wait(timeout=20), 0, self.output_of("bar"))
        wait_for(lambda: (self.cardinals("_NET_WORKAREA") or [0, 0, 0, 0])[1:4:2] == [32, 768] or
                 (self.cardinals("_NET_WORKAREA") or [0, 0, 0, 0])[3] + (self.cardinals("_NET_WORKAREA") or
                                                                          [0, 0, 0, 0])[1] == 768,
                 timeout=10, message="the strip given back; work area "
                 + str(self.cardinals("_NET_WORKAREA")))
        self.assertIsNone(self.embedded_icon(), "the icon left the tray host")

    def test_hovering_shows_the_hint_and_another_programs_window_clears_it(self):
        _, window, icon = self.bar_with_tray()
        tree = wait_for(lambda: (lambda t: t if any(n["role"] == "push button" for n in t) else None)(
            self.accessible_tree()), timeout=30, message="the image buttons through AT-SPI")
        buttons = [n["name"] for n in tree if n["role"] == "push button"]
        self.assertEqual(sorted(buttons), sorted(["Divozar schließen", "Kontaktformular", "Zur Zantrel Homepage",
                                                  "Informationen zur Bar", "FAQ aufrufen", "Position wechseln"]))

        def labels():
            return [n["name"] for n in self.accessible_tree() if n["role"] == "label"]

        self.move_pointer(*self.button(window, "Image6"))
        wait_for(lambda: "Zur Zantrel Homepage" in labels(), timeout=15, message="the hint in the information line")
        self.move_pointer(*self.button(window, "Image5"))
        wait_for(lambda: "Kontaktformular" in labels() and "Zur Zantrel Homepage" not in labels(), timeout=15,
                 message="the next button's hint")
        # The tray host is another program: no control of the bar lies there.
        self.move_pointer(*self.centre(self.trayer_panel()))
        wait_for(lambda: "Kontaktformular" not in labels(), timeout=15, message="the hint to go")

    def bar_alone(self):
        self.start_bar()
        window = self.wait_for_window("Divozar")
        wait_for(lambda: self.geometry(window)[1] == 700 and self.geometry(window)[3] == 64, timeout=15,
                 message="the bar docked at the bottom")
        return window

    def labels(self):
        return [n["name"] for n in self.accessible_tree() if n["role"] == "label"]

    def test_a_double_click_runs_the_command_once_and_a_slower_second_click_again(self):
        window = self.bar_alone()
        contact = SERVICE_URL + "/kontakt.php"
        x, y = self.button(window, "Image5")
        run(["xdotool", "mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "100", "1"], self.env)
        wait_for(self.openings, timeout=10, message="the contact page to open")
        time.sleep(2)  # a second opening would have come by now
        self.assertEqual(self.openings(), [contact])
        # Two clicks further apart than the double-click time are two clicks.
        self.click(x, y)
        time.sleep(self.double_click_time() + 0.3)
        self.click(x, y)
        wait_for(lambda: len(self.openings()) == 3, timeout=10,
                 message=f"two more openings; seen: {self.openings()}")
        time.sleep(1)
        self.assertEqual(self.openings(), [contact] * 3)

    def test_a_press_dragged_onto_another_button_shows_no_hint_at_the_release(self):
        self.set_banner_replies(["sessionid=S1;tan=T1;infoline=Hallo;next=600"])
        window = self.bar_alone()
        close, contact = self.button(window, "Image4"), self.button(window, "Image5")
        self.move_pointer(*close)
        wait_for(lambda: "Divozar schließen" in self.labels(), timeout=30, message="the close button's hint")
        run(["xdotool", "mousedown", "1"], self.env)
        for x in range(close[0], contact[0] + 1, 3):
            self.move_pointer(x, close[1])
            time.sleep(0.05)
        self.move_pointer(*contact)
        wait_for(lambda: "Hallo" in self.labels(), timeout=10, message="the first button's leave")
        run(["xdotool", "mouseup", "1"], self.env)
        # The pointer rests on the contact button: no enter came with the release.
        time.sleep(1.5)
        labels = self.labels()
        self.assertIn("Hallo", labels)
        self.assertNotIn("Kontaktformular", labels)
        self.assertEqual(self.openings(), [])
        # Off the button and back on: its leave and then its enter as usual.
        self.move_pointer(contact[0], contact[1] - 25)
        time.sleep(0.5)
        self.move_pointer(*contact)
        wait_for(lambda: "Kontaktformular" in self.labels(), timeout=10, message="the hint after moving back")

    def test_a_screen_readers_click_action_runs_the_button(self):
        self.bar_with_tray()
        script = (
            "import gi, sys\n"
            "gi.require_version('Atspi', '2.0')\n"
            "from gi.repository import Atspi\n"
            "def find(node):\n"
            "    if node.get_role_name() == 'push button' and node.get_name() == 'FAQ aufrufen':\n"
            "        return node\n"
            "    for i in range(node.get_child_count()):\n"
            "        found = find(node.get_child_at_index(i))\n"
            "        if found: return found\n"
            "desktop = Atspi.get_desktop(0)\n"
            "for i in range(desktop.get_child_count()):\n"
            "    app = desktop.get_child_at_index(i)\n"
            "    button = find(app) if 'divozar' in (app.get_name() or '').lower() else None\n"
            "    if button:\n"
            "        action = button.get_action_iface()\n"
            "        print(action.get_action_name(0)); action.do_action(0); sys.exit(0)\n"
            "sys.exit(1)\n")

        def press():
            result = subprocess.run([SYSTEM_PYTHON, "-W", "ignore", "-c", script], env=self.env,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60)
            return result.stdout.strip() if result.returncode == 0 else None

        self.assertEqual(wait_for(press, timeout=30, message="the FAQ button through AT-SPI"), "click")
        wait_for(self.openings, timeout=10, message="the FAQ page to open")
        self.assertEqual(self.openings(), [SERVICE_URL + "/faq.php"])


if __name__ == "__main__":
    unittest.main()
