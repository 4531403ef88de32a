"""The information dialog on the real bar: opened with the bar's button, read
through AT-SPI, its links and its one way out, and closing down while it is open."""
import json
import os
import subprocess
import unittest

from harness import ATSPI_TREE, BAR_VERSION, SYSTEM_PYTHON, SERVICE_URL, E2ECase, wait_for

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

IMAGE7 = (1 + 151 + 8, 1 + 40 + 9)  # the info button's middle in the bar window
DIALOG = ((1024 - 300) // 2, (768 - 200) // 2)  # centred on the 1024 x 768 screen


class InfoDialogTest(E2ECase):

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

    def docked_bar(self):
        window = self.wait_for_window("Divozar")
        return wait_for(lambda: (lambda g: g if g[3] == 64 and g[2] == 1024 else None)(self.geometry(window)),
                        timeout=20, message="the bar docked 64 px high")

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
            if node["role"] == "frame" and node["name"] == "Informationen":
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
        self.assertIn(("label", "Zantrel\nDivozar V2"), nodes)
        self.assertIn(("label", SERVICE_URL), nodes)
        mail = [name for role, name in nodes if role == "label" and "@" in name]
        self.assertEqual(len(mail), 1, nodes)
        self.assertTrue(any(role == "label" and name.startswith("Zantrel ist ein Projekt von \n\n")
                            for role, name in nodes), nodes)

        # The bar takes no input while the dialog is open; it is not hidden.
        self.assertEqual(self.system_python(["-c", SENSITIVITY]), {"Divozar": False, "Informationen": True})

        # The links open the home page and a mail; the dialog stays open.
        self.click(DIALOG[0] + 176 + 10, DIALOG[1] + 144 + 6)
        self.click(DIALOG[0] + 172 + 10, DIALOG[1] + 124 + 6)
        wait_for(lambda: len(self.openings()) >= 2, timeout=20, message="two openings")
        self.assertEqual(self.openings(), [SERVICE_URL, "mailto:" + mail[0]])
        self.assertEqual(self.windows("Informationen"), [dialog])

        self.click(DIALOG[0] + 224 + 35, DIALOG[1] + 172 + 11)
        wait_for(lambda: not self.windows("Informationen"), timeout=20, message="the dialog to close")
        self.assertEqual(self.system_python(["-c", SENSITIVITY]).get("Divozar"), True)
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
