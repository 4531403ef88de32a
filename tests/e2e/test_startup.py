"""Start-up, single instance, settings file and shut-down of the real bar."""
import os
import socket
import time
import unittest

from harness import E2ECase, wait_for

SECTION = "[HKEY_CURRENT_USER\\Software\\Zantrel\\Divozar\\V2]"


class StartupTest(E2ECase):

    def test_first_start_shows_the_bar_and_keeps_the_key(self):
        bar = self.start_bar()
        self.wait_for_window("Divozar")
        settings = wait_for(lambda: self._read(self.settings_file), timeout=10, message="the settings file")
        self.assertIn(SECTION, settings)
        banner = wait_for(lambda: self.requests("/newdivozar/getbanner.php"), timeout=20,
                          message="the first banner request; bar said:\n" + self.output_of("bar"))
        self.assertIn("barversion=", banner[-1])
        self.assertIsNone(bar.poll(), "the bar is still running")

    def test_second_start_ends_at_once_without_a_window(self):
        first = self.start_bar()
        window = self.wait_for_window("Divozar")
        second = self.start_bar(name="second")
        self.assertEqual(second.wait(timeout=10), 0, self.output_of("second"))
        # Give a window of the second process every chance to show up.
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            self.assertEqual(self.windows("Divozar"), [window])
            time.sleep(0.2)
        self.assertIsNone(first.poll(), "the first bar is still running")

    def test_without_a_runtime_folder_the_guard_lies_in_the_home(self):
        # Another local user made the folder the lock once took in the
        # temporary folder; the guard holds all the same.
        temp = os.path.join(self.root, "tmp")
        os.makedirs(temp, mode=0o1777)
        taken = os.path.join(temp, f"zantrel-divozar-{os.geteuid()}")
        os.makedirs(taken, mode=0o700)
        try:
            os.chown(taken, os.geteuid() + 1, -1)
        except PermissionError:  # not root: a folder open to others is refused just the same
            os.chmod(taken, 0o777)
        del self.env["XDG_RUNTIME_DIR"]
        self.env["TMPDIR"] = temp
        first = self.start_bar()
        window = self.wait_for_window("Divozar")
        second = self.start_bar(name="second")
        self.assertEqual(second.wait(timeout=10), 0, self.output_of("second"))
        self.assertEqual(self.windows("Divozar"), [window])
        lock = os.path.join(self.cache_home, f"zantrel-divozar-{socket.gethostname()}", "zantrel_divozar")
        self.assertTrue(os.path.isfile(lock), os.listdir(self.cache_home))
        self.assertEqual(os.listdir(taken), [])
        self.assertIsNone(first.poll(), "the first bar is still running")

    def test_sigterm_ends_with_zero_and_frees_the_guard(self):
        first = self.start_bar()
        self.wait_for_window("Divozar")
        self.assertEqual(self.terminate(first), 0, self.output_of("bar"))
        wait_for(lambda: not self.windows("Divozar", visible_only=False), timeout=5, message="the window to go")
        again = self.start_bar(name="again")
        self.wait_for_window("Divozar")
        self.assertIsNone(again.poll(), "the new bar is running")

    def test_command_line_is_not_read(self):
        # Options the toolkit would take: a display that does not exist.
        bar = self.start_bar(args=["--display=:189", "--sync"])
        self.wait_for_window("Divozar")
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    @staticmethod
    def _read(path):
        try:
            with open(path, encoding="utf-8", errors="replace") as file:
                return file.read()
        except OSError:
            return None


if __name__ == "__main__":
    unittest.main()
