"""Right clicks in the panes and the optional hook libraries, in the real bar."""
import os
import shutil
import signal
import time
import unittest

from harness import EXE, E2ECase, run, wait_for

HOOK_LIBRARY_DIR = os.environ.get("DIVOZAR_HOOK_LIBRARY_DIR",
                                  os.path.join(os.path.dirname(EXE), "tests", "hook_libraries"))
BANNER = "/newdivozar/getbanner.php"
PANE_LEFT, PANE_WIDTH = 298, 470  # the banner pane inside the bar window
MARKER = "/marker/"

# A banner page that reports every mouse button event its document sees by
# asking the service for a marker address, and says when it is ready.
REPORTING_PAGE = """<html><head><style>
html,body{margin:0;padding:0;overflow:hidden}div{width:470px;height:62px;background:#9cf}
</style></head><body><div></div><divozar>sessionid=S1;tan=T1;next=600</divozar><script>
function report(what) { new Image().src = "/marker/" + what + "&t=" + Date.now() + Math.random(); }
["mousedown", "mouseup", "contextmenu", "auxclick", "click", "dblclick"].forEach(function (type) {
  document.addEventListener(type, function (e) { report(type + "?button=" + e.button); }, true);
});
report("ready?");
</script></body></html>"""


class HookLibrariesTest(E2ECase):

    def install(self, libraries):
        """A copy of the bar in a private folder, with copies of the named test
        libraries beside it (a name, or the built library and the name of its
        copy); returns the folder."""
        folder = os.path.join(self.root, "app")
        os.makedirs(folder)
        os.chmod(folder, 0o700)
        shutil.copy(EXE, os.path.join(folder, "divozar"))
        os.chmod(os.path.join(folder, "divozar"), 0o755)
        for library in libraries:
            built, name = (os.path.join(HOOK_LIBRARY_DIR, library), library) if isinstance(library, str) else (
                os.path.join(HOOK_LIBRARY_DIR, library[0]), library[1])
            self.assertTrue(os.path.isfile(built), f"no test library {built}")
            shutil.copy(built, os.path.join(folder, name))
            os.chmod(os.path.join(folder, name), 0o755)
        self.hook_log = os.path.join(self.root, "hooks.log")
        return folder

    def start_installed(self, folder):
        env = dict(self.env, DIVOZAR_HOOK_LOG=self.hook_log)
        return self._spawn("bar", [os.path.join(folder, "divozar")], env=env, cwd=self.home)

    def hook_calls(self):
        try:
            with open(self.hook_log) as log:
                return [line.rstrip("\n") for line in log]
        except OSError:
            return []

    def end(self, bar, signal_number):
        bar.send_signal(signal_number)
        self.assertEqual(bar.wait(timeout=20), 0, self.output_of("bar"))

    def test_both_libraries_get_the_window_and_are_uninstalled_after_sigterm(self):
        bar = self.start_installed(self.install(["KeyboardHook.dll", "MouseHook.dll"]))
        window = self.wait_for_window("Divozar")
        calls = wait_for(lambda: len(self.hook_calls()) >= 2 and self.hook_calls(), timeout=20,
                         message="both installs; bar said:\n" + self.output_of("bar"))
        self.assertEqual(calls, [f"KeyboardHook InstallHook {window}", f"MouseHook InstallHook {window}"])
        self.end(bar, signal.SIGTERM)
        self.assertEqual(self.hook_calls(), [f"KeyboardHook InstallHook {window}", f"MouseHook InstallHook {window}",
                                             "KeyboardHook UninstallHook", "MouseHook UninstallHook"])

    def test_only_the_mouse_library_after_sigint(self):
        bar = self.start_installed(self.install(["MouseHook.dll"]))
        window = self.wait_for_window("Divozar")
        wait_for(lambda: self.hook_calls(), timeout=20, message="the install; bar said:\n" + self.output_of("bar"))
        self.end(bar, signal.SIGINT)
        self.assertEqual(self.hook_calls(), [f"MouseHook InstallHook {window}", "MouseHook UninstallHook"])

    def test_a_library_that_needs_one_beside_it_is_used(self):
        bar = self.start_installed(self.install([("OriginHook.dll", "KeyboardHook.dll"),
                                                 ("dependency/libhookdependency.so", "libhookdependency.so")]))
        window = self.wait_for_window("Divozar")
        wait_for(lambda: self.hook_calls(), timeout=20, message="the install; bar said:\n" + self.output_of("bar"))
        self.end(bar, signal.SIGTERM)
        self.assertEqual(self.hook_calls(), [f"OriginHook InstallHook {window} beside", "OriginHook UninstallHook"])

    def test_a_folder_the_group_may_write_to_is_not_loaded_from(self):
        folder = self.install(["KeyboardHook.dll", "MouseHook.dll"])
        os.chmod(folder, 0o770)
        bar = self.start_installed(folder)
        self.wait_for_window("Divozar")
        # The first banner request comes after the installs would have.
        wait_for(lambda: self.requests(BANNER), timeout=30,
                 message="the first banner request; bar said:\n" + self.output_of("bar"))
        self.end(bar, signal.SIGTERM)
        self.assertEqual(self.hook_calls(), [])

    def test_a_library_below_a_folder_open_to_all_is_refused_and_the_safe_one_beside_it_is_used(self):
        folder = self.install(["MouseHook.dll"])
        # KeyboardHook.dll links to a library in a folder of its own (755)
        # inside a folder anybody may write to (777): anybody could swap that
        # folder for one of theirs.
        below_open = os.path.join(self.root, "ww", "sub")
        os.makedirs(below_open)
        shutil.copy(os.path.join(HOOK_LIBRARY_DIR, "KeyboardHook.dll"), os.path.join(below_open, "KeyboardHook.so"))
        os.chmod(os.path.join(below_open, "KeyboardHook.so"), 0o755)
        os.chmod(below_open, 0o755)
        os.chmod(os.path.dirname(below_open), 0o777)
        os.symlink(os.path.join(below_open, "KeyboardHook.so"), os.path.join(folder, "KeyboardHook.dll"))
        bar = self.start_installed(folder)
        window = self.wait_for_window("Divozar")
        wait_for(lambda: self.hook_calls(), timeout=20, message="the install; bar said:\n" + self.output_of("bar"))
        wait_for(lambda: self.requests(BANNER), timeout=30,
                 message="the first banner request; bar said:\n" + self.output_of("bar"))
        self.end(bar, signal.SIGTERM)
        self.assertEqual(self.hook_calls(), [f"MouseHook InstallHook {window}", "MouseHook UninstallHook"])


class RightClickTest(E2ECase):

    def markers(self):
        return [path[len(MARKER):].split("&t=")[0] for path in self.requests(MARKER)]

    def test_right_clicks_reach_no_page_while_other_clicks_do(self):
        self.set_banner_replies([{"status": 200, "body": REPORTING_PAGE}])
        bar = self.start_bar()
        window = self.wait_for_window("Divozar")
        wait_for(lambda: "ready?" in self.markers(), timeout=30,
                 message="the reporting page; bar said:\n" + self.output_of("bar"))
        x, y, _, height = self.geometry(window)
        pane = (x + PANE_LEFT + PANE_WIDTH // 2, y + height // 2)
        left_panel = (x + 60, y + height // 2)

        self.click(*pane, button=3)
        self.click(*left_panel, button=3)
        self.click(*pane, button=1)
        wait_for(lambda: "click?button=0" in self.markers(), timeout=10,
                 message=f"the left click to reach the page; it saw {self.markers()}")
        self.assertIn("mousedown?button=0", self.markers())
        self.assertIn("mouseup?button=0", self.markers())
        # The right click came first; give its reports, had there been any,
        # the time the left click's took.
        time.sleep(1)
        self.assertEqual([m for m in self.markers() if m.endswith("button=2")], [])
        self.assertEqual([m for m in self.markers() if m.startswith("contextmenu")], [])
        self.assertIsNone(bar.poll(), "the bar is still running")

        # A right double click: its second press comes as the double-click
        # event and is passed on, so the page sees that one press only.
        run(["xdotool", "mousemove", str(pane[0]), str(pane[1]), "click", "--repeat", "2", "--delay", "80", "3"],
            self.env)
        wait_for(lambda: "mousedown?button=2" in self.markers(), timeout=10,
                 message=f"the double click's second press; the page saw {self.markers()}")
        time.sleep(1)
        self.assertEqual(self.markers().count("mousedown?button=2"), 1, self.markers())
        self.assertNotIn("mouseup?button=2", self.markers())
        self.assertIsNone(bar.poll(), "the bar is still running")
        self.assertEqual(self.terminate(bar), 0)


if __name__ == "__main__":
    unittest.main()
