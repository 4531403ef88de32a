"""Docking of the real bar as a toolbar strip at the screen edge (openbox, 1024x768 or a scaled
2048x1536, no panel)."""
import os
import unittest

from harness import E2ECase, run, wait_for

SECTION = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Zantrel\\Divozar\\V2]\n"
FULL_WORK_AREA = [0, 0, 1024, 768]


class DockingCase(E2ECase):

    def store_setting(self, value_line):
        os.makedirs(os.path.dirname(self.settings_file), exist_ok=True)
        with open(self.settings_file, "w") as file:
            file.write(SECTION + value_line + "\n")

    def stored_setting(self):
        try:
            with open(self.settings_file) as file:
                return file.read()
        except OSError:
            return ""

    def work_area(self):
        values = self.cardinals("_NET_WORKAREA")
        return values[:4] if values else None

    def wait_for_geometry(self, window, expected, timeout=15):
        wait_for(lambda: self.geometry(window) == expected, timeout=timeout,
                 message=f"the bar at {expected}, it is at {self.geometry(window)}; bar said:\n"
                         + self.output_of("bar"))

    def wait_for_work_area(self, expected, timeout=10):
        wait_for(lambda: self.work_area() == expected, timeout=timeout,
                 message=f"the work area {expected}, it is {self.work_area()}")


class DockingTest(DockingCase):

    def test_fresh_settings_dock_at_the_bottom_and_store_2(self):
        self.start_bar()
        window = self.wait_for_window("Divozar")
        # The first strip is as high as the described window (68), the bar 64.
        self.wait_for_geometry(window, (0, 700, 1024, 64))
        self.wait_for_work_area([0, 0, 1024, 700])
        wait_for(lambda: '"WoIstDieBar"=dword:00000002' in self.stored_setting(), timeout=5,
                 message="the stored edge; the file holds:\n" + self.stored_setting())

    def test_stored_edges(self):
        cases = [
            ('"WoIstDieBar"=dword:00000001', (0, 0, 1024, 64), [0, 68, 1024, 700]),
            ('"WoIstDieBar"=dword:00000002', (0, 700, 1024, 64), [0, 0, 1024, 700]),
            ('"WoIstDieBar"="1"', (0, 700, 1024, 64), [0, 0, 1024, 700]),
        ]
        for number, (value_line, geometry, work_area) in enumerate(cases):
            with self.subTest(value_line):
                self.store_setting(value_line)
                bar = self.start_bar(name=f"bar{number}")
                window = self.wait_for_window("Divozar")
                self.wait_for_geometry(window, geometry)
                self.wait_for_work_area(work_area)
                self.assertEqual(self.terminate(bar), 0)
                self.wait_for_work_area(FULL_WORK_AREA)

    def test_sigterm_gives_the_strip_back(self):
        bar = self.start_bar()
        window = self.wait_for_window("Divozar")
        self.wait_for_geometry(window, (0, 700, 1024, 64))
        self.wait_for_work_area([0, 0, 1024, 700])
        self.assertEqual(self.terminate(bar), 0, self.output_of("bar"))
        self.wait_for_work_area(FULL_WORK_AREA)


class ScaledDockingTest(DockingCase):
    """A 2048 x 1536 screen scaled for high density: the bar keeps its layout
    in logical pixels and reserves exactly its own strip in device pixels."""

    SCREEN = "2048x1536x24"

    def struts(self, window):
        return self.cardinals("_NET_WM_STRUT_PARTIAL", window)

    def wait_for_struts(self, window, expected, timeout=10):
        wait_for(lambda: self.struts(window) == expected, timeout=timeout,
                 message=f"the strut {expected}, it is {self.struts(window)}")

    def test_first_docking_and_a_toggle_at_scale_2(self):
        self.start_bar(extra_env={"GDK_SCALE": "2"})
        window = self.wait_for_window("Divozar")
        # 68 logical pixels reserved at the first docking, the bar 64 high.
        self.wait_for_geometry(window, (0, 1400, 2048, 128))
        self.wait_for_work_area([0, 0, 2048, 1400])
        self.wait_for_struts(window, [0, 0, 0, 136, 0, 0, 0, 0, 0, 0, 0, 2047])

        # The position button, 17 x 18 logical pixels at 188, 40 of the left
        # panel, which lies inside a bevel of one.
        x, y, _, _ = self.geometry(window)
        self.click(x + 2 * (1 + 188 + 8), y + 2 * (1 + 40 + 9))
        self.wait_for_geometry(window, (0, 0, 2048, 128))
        self.wait_for_work_area([0, 128, 2048, 1408])
        self.wait_for_struts(window, [0, 0, 128, 0, 0, 0, 0, 0, 0, 2047, 0, 0])
        wait_for(lambda: '"WoIstDieBar"=dword:00000001' in self.stored_setting(), timeout=5,
                 message="the stored edge; the file holds:\n" + self.stored_setting())

    def test_a_strip_at_scale_3_spans_a_screen_that_is_no_multiple_of_it(self):
        # 2048 / 3 leaves 2 device pixels over: the bar's window cannot take
        # them, but the strut still spans the whole edge.
        self.start_bar(extra_env={"GDK_SCALE": "3"})
        window = self.wait_for_window("Divozar")
        self.wait_for_geometry(window, (0, 1332, 2046, 192))
        self.wait_for_work_area([0, 0, 2048, 1332])
        self.wait_for_struts(window, [0, 0, 0, 204, 0, 0, 0, 0, 0, 0, 0, 2047])


class WorkspacesTest(DockingCase):
    """Openbox's four workspaces: the docked bar is on each, its strip kept
    free on each, and what it opens comes up where the user is."""

    ALL_WORKSPACES = 0xFFFFFFFF
    INFO_BUTTON = (1 + 151 + 8, 1 + 40 + 9)  # middles in the bar window
    POSITION_BUTTON = (1 + 188 + 8, 1 + 40 + 9)

    def work_areas(self):
        values = self.cardinals("_NET_WORKAREA") or []
        return [values[i:i + 4] for i in range(0, len(values), 4)]

    def go_to_workspace(self, number):
        self.run_xdotool("set_desktop", str(number))
        wait_for(lambda: self.cardinals("_NET_CURRENT_DESKTOP") == [number], timeout=10,
                 message=f"workspace {number + 1}")

    def run_xdotool(self, *args):
        code, out = run(["xdotool", *args], self.env)
        self.assertEqual(code, 0, out)

    def test_the_bar_and_its_strip_are_on_every_workspace_also_after_a_toggle(self):
        self.start_bar()
        window = self.wait_for_window("Divozar")
        self.wait_for_geometry(window, (0, 700, 1024, 64))
        self.assertEqual(len(self.work_areas()), 4, "openbox's default four workspaces")
        for edge, geometry, work_area in [("bottom", (0, 700, 1024, 64), [0, 0, 1024, 700]),
                                          ("top", (0, 0, 1024, 64), [0, 64, 1024, 704])]:
            with self.subTest(edge):
                if edge == "top":
                    x, y, _, _ = self.geometry(window)
                    self.click(x + self.POSITION_BUTTON[0], y + self.POSITION_BUTTON[1])
                self.wait_for_geometry(window, geometry)
                wait_for(lambda: self.work_areas() == [work_area] * 4, timeout=10,
                         message=f"the work area {work_area} on each workspace, they are {self.work_areas()}")
                self.assertEqual(self.cardinals("_NET_WM_DESKTOP", window), [self.ALL_WORKSPACES])
                self.go_to_workspace(1)
                self.assertEqual(self.windows("Divozar"), [window], "the bar shows on workspace 2")
                self.go_to_workspace(0)

    def test_the_dialog_and_a_box_come_up_on_the_workspace_the_user_is_on(self):
        # A short countdown until the user is on workspace 2, then a pop-up text.
        self.set_banner_replies(["sessionid=S1;tan=T1;next=1"])
        self.start_bar()
        window = self.wait_for_window("Divozar")
        self.wait_for_geometry(window, (0, 700, 1024, 64))
        self.go_to_workspace(1)
        self.set_banner_replies(["sessionid=S1;tan=T1;popup=Hallo Welt;next=600"])
        box = self.wait_for_window("Informationen", timeout=30)
        self.assertEqual(self.cardinals("_NET_WM_DESKTOP", box), [1])
        wait_for(lambda: self.property("_NET_ACTIVE_WINDOW") == f"window id # {hex(box)}", timeout=10,
                 message="the box focused")
        self.run_xdotool("key", "Return")
        wait_for(lambda: not self.windows("Informationen"), timeout=10, message="the box to close")

        self.click(self.INFO_BUTTON[0], 700 + self.INFO_BUTTON[1])
        dialog = self.wait_for_window("Informationen")
        self.assertEqual(self.cardinals("_NET_WM_DESKTOP", dialog), [1])


class StackedMonitorsTest(DockingCase):
    """Two 1024 x 768 monitors, one above the other. Xvfb has only one output,
    so the lower monitor has none: the window manager counts it, the toolkit
    does not, and the bar docks on the upper one."""

    SCREEN = "1024x1536x24"

    def _start_window_manager(self):
        for name, geometry, output in (("upper", "1024/271x768/203+0+0", "screen"),
                                       ("lower", "1024/271x768/203+0+768", "none")):
            code, out = run(["xrandr", "--setmonitor", name, geometry, output], self.env)
            self.assertEqual(code, 0, out)
        super()._start_window_manager()

    def struts(self, window):
        return self.cardinals("_NET_WM_STRUT_PARTIAL", window)

    def test_a_strip_between_the_monitors_reserves_nothing_and_one_at_the_root_edge_does(self):
        self.start_bar()
        window = self.wait_for_window("Divozar")
        # At the bottom of the upper monitor a strut would reserve the lower
        # monitor too: the bar docks above other windows without one.
        self.wait_for_geometry(window, (0, 700, 1024, 64))
        wait_for(lambda: self.struts(window) is not None, timeout=10, message="the bar's strut")
        self.assertEqual(self.struts(window), [0] * 12)
        self.assertIn("_NET_WM_STATE_ABOVE", self.property("_NET_WM_STATE", window) or "")
        self.wait_for_work_area([0, 0, 1024, 1536])

        # At the top of the screen the strip is reserved as always.
        x, y, _, _ = self.geometry(window)
        self.click(x + 1 + 188 + 8, y + 1 + 40 + 9)
        self.wait_for_geometry(window, (0, 0, 1024, 64))
        wait_for(lambda: self.struts(window) == [0, 0, 64, 0, 0, 0, 0, 0, 0, 1023, 0, 0], timeout=10,
                 message=f"the top strut, it is {self.struts(window)}")


class DockingWithoutWindowManagerTest(DockingCase):

    WINDOW_MANAGER = False

    def test_refused_docking_keeps_the_described_place(self):
        self.start_bar()
        window = self.wait_for_window("Divozar")
        wait_for(lambda: '"WoIstDieBar"=dword:00000002' in self.stored_setting(), timeout=10,
                 message="the stored edge; the file holds:\n" + self.stored_setting())
        self.assertEqual(self.geometry(window), (61, 68, 955, 68))
        self.assertIsNone(self.property("_NET_WM_STRUT_PARTIAL", window))


if __name__ == "__main__":
    unittest.main()
