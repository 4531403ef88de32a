"""Docking of the real bar as a toolbar strip at the screen edge (openbox, 1024x768, no panel)."""
import os
import unittest

from harness import E2ECase, wait_for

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
