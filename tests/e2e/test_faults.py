"""The real bar when things around it fail: its web helpers die, the service
goes away for a while, the X server goes, the bar itself is killed, many bars
start at once, the settings file cannot be written. Each case ends with the
bar running on correctly, or ending in order with the settings intact."""
import fcntl
import os
import shutil
import signal
import subprocess
import time
import unittest

from harness import EXE, NETWORK_PROCESS, WEB_PROCESS, E2ECase, child_processes, wait_for

BANNER = "/newdivozar/getbanner.php"
SECTION = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Zantrel\\Divozar\\V2]\n"
FULL_WORK_AREA = [0, 0, 1024, 768]
def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().split(") ")[-1][0] != "Z"
    except OSError:
        return False


class FaultCase(E2ECase):

    def setUp(self):
        super().setUp()
        self._pointer_step = 0

    def keep_active(self):
        """Moves the pointer, so the bar counts the user as active."""
        self._pointer_step += 1
        self.move_pointer(400 + self._pointer_step % 50, 300)

    def wait_active(self, condition, timeout, message):
        """wait_for while the user keeps moving the pointer."""
        def step():
            self.keep_active()
            return condition()
        return wait_for(step, timeout=timeout, interval=0.5, message=message)

    def banner_times(self, since=0.0):
        return [t for t, _ in self.timed_requests(BANNER) if t >= since]

    def start_and_wait_for_banner(self, name="bar"):
        bar = self.start_bar(name=name)
        self.wait_for_window("Divozar")
        self.wait_active(self.banner_times, timeout=30,
                         message="the first banner request; bar said:\n" + self.output_of(name))
        return bar

    def assert_banners_go_on(self, bar, since, count=3, timeout=40):
        """Banners keep coming on their countdown of 2 s after `since`."""
        times = self.wait_active(lambda: len(self.banner_times(since)) >= count and self.banner_times(since),
                                 timeout=timeout,
                                 message=f"{count} banner requests; bar said:\n" + self.output_of("bar"))
        gaps = [later - earlier for earlier, later in zip(times, times[1:])]
        for gap in gaps[:count - 1]:
            self.assertGreater(gap, 1.0, f"banner requests at {times}")
            self.assertLess(gap, 6.0, f"banner requests at {times}")
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    def engine_processes(self, bar, name):
        return [pid for pid, child in child_processes(bar.pid) if child == name]

    def store_setting(self, value_line):
        os.makedirs(os.path.dirname(self.settings_file), exist_ok=True)
        with open(self.settings_file, "w") as file:
            file.write(SECTION + value_line + "\n")

    def settings_bytes(self):
        with open(self.settings_file, "rb") as file:
            return file.read()

    def lock_is_free(self):
        path = os.path.join(self.runtime_dir, "zantrel_divozar")
        with open(path, "a") as lock:
            try:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except BlockingIOError:
                return False
            fcntl.flock(lock, fcntl.LOCK_UN)
            return True

    def work_area(self):
        values = self.cardinals("_NET_WORKAREA")
        return values[:4] if values else None


class EngineFaultTest(FaultCase):
    """The engine's helper processes die; the panes come back."""

    def test_web_process_killed_while_a_page_loads_and_while_idle(self):
        # Every other banner answer takes 4 s, so a kill can land inside a load.
        slow = {"delay": 4, "record": "sessionid=S1;tan=T1;next=2"}
        quick = "sessionid=S1;tan=T1;next=2"
        self.set_banner_replies([quick, slow] * 200)
        bar = self.start_and_wait_for_banner()
        loading = self.wait_active(lambda: len(self.banner_times()) >= 2, timeout=30,
                                   message="the slow banner request")
        self.assertTrue(loading)
        web = self.engine_processes(bar, WEB_PROCESS)
        self.assertTrue(web, f"no web process among {child_processes(bar.pid)}")
        for pid in web:
            os.kill(pid, signal.SIGKILL)
        self.set_banner_replies([quick])
        self.assert_banners_go_on(bar, since=time.time() + 1)

        # Between two loads: the answer asks for the next banner in 6 s; the
        # kill comes 2 s after the last request.
        self.set_banner_replies(["sessionid=S2;tan=T2;next=6"])
        self.wait_active(lambda: "sbsid=S2" in "".join(self.requests(BANNER)[-1:]), timeout=30,
                         message="the answer with the slower countdown")
        last = self.banner_times()[-1]
        self.wait_active(lambda: time.time() - last > 2, timeout=10, message="a quiet moment")
        web = wait_for(lambda: self.engine_processes(bar, WEB_PROCESS), timeout=10, message="a new web process")
        for pid in web:
            os.kill(pid, signal.SIGKILL)
        killed = time.time()
        # The pane may load its page again at once; then the countdown goes on.
        times = self.wait_active(lambda: len(self.banner_times(killed)) >= 3 and self.banner_times(killed),
                                 timeout=40, message="banners after the kill; bar said:\n" + self.output_of("bar"))
        gaps = [later - earlier for earlier, later in zip(times, times[1:])]
        self.assertTrue(4.5 < gaps[-1] < 10, f"banner requests at {times}, killed at {killed}")
        self.assertIsNone(bar.poll(), self.output_of("bar"))

    def test_network_process_killed(self):
        self.set_banner_replies(["sessionid=S1;tan=T1;next=2"])
        bar = self.start_and_wait_for_banner()
        network = wait_for(lambda: self.engine_processes(bar, NETWORK_PROCESS), timeout=10,
                           message=f"a network process among {child_processes(bar.pid)}")
        for pid in network:
            os.kill(pid, signal.SIGKILL)
        self.assert_banners_go_on(bar, since=time.time() + 1)


class ServiceOutageTest(FaultCase):

    OUTAGE = 60  # seconds

    def test_service_away_for_a_minute(self):
        self.set_banner_replies(["sessionid=S1;tan=T1;next=2"])
        bar = self.start_and_wait_for_banner()
        self.stop_service()
        stopped = time.monotonic()
        while time.monotonic() - stopped < self.OUTAGE:
            self.keep_active()
            time.sleep(1)
        self.assertIsNone(bar.poll(), self.output_of("bar"))
        back = time.time()
        self.start_service()
        # Retries go out every 6 active seconds while nothing answers, and
        # the first answer brings the 2-second countdown back.
        self.assert_banners_go_on(bar, since=back, count=4, timeout=30)
        self.assertLess(self.banner_times(back)[0] - back, 10)


class ServerGoneTest(FaultCase):

    def test_x_server_going_away_ends_the_bar_in_order(self):
        self.store_setting('"WoIstDieBar"=dword:00000001')
        before = self.settings_bytes()
        bar = self.start_and_wait_for_banner()
        self.assertEqual(self.settings_bytes(), before)
        helpers = [pid for pid, _ in child_processes(bar.pid)]
        name, server = next((n, p) for n, p in self._processes if n.startswith("xvfb"))
        server.kill()
        server.wait(timeout=10)
        try:
            code = bar.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.fail("the bar runs on without its display: " + self.output_of("bar"))
        self.assertNotEqual(code, 0)
        self.assertGreater(code, 0, "the bar ended by itself, not by a signal")
        self.assertIn("divozar: lost the connection to the X display", self.output_of("bar"))
        self.assertEqual(self.settings_bytes(), before)
        self.assertTrue(self.lock_is_free(), "the lock was released")
        wait_for(lambda: not any(alive(pid) for pid in helpers), timeout=15,
                 message="the engine's helpers to end")


class KilledBarTest(FaultCase):

    def test_next_start_after_sigkill_runs_normally(self):
        first = self.start_and_wait_for_banner(name="first")
        window = self.wait_for_window("Divozar")
        wait_for(lambda: self.work_area() == [0, 0, 1024, 700], timeout=15, message="the first strip")
        helpers = [pid for pid, _ in child_processes(first.pid)]
        first.kill()
        first.wait(timeout=10)
        wait_for(lambda: not any(alive(pid) for pid in helpers), timeout=15,
                 message="the killed bar's helpers to end")
        wait_for(lambda: not self.windows("Divozar", visible_only=False), timeout=10,
                 message="the killed bar's window to go")
        wait_for(lambda: self.work_area() == FULL_WORK_AREA, timeout=10, message="its strip to go")
        self.assertTrue(self.lock_is_free())

        started = time.time()
        again = self.start_bar(name="bar")
        window = self.wait_for_window("Divozar")
        self.assertNotEqual(window, None)
        wait_for(lambda: self.geometry(window) == (0, 700, 1024, 64), timeout=15,
                 message=f"the bar docked at the bottom, it is at {self.geometry(window)}")
        wait_for(lambda: self.work_area() == [0, 0, 1024, 700], timeout=10, message="one strip only")
        self.wait_active(lambda: self.banner_times(started), timeout=30, message="a banner request")
        self.assertIsNone(again.poll(), self.output_of("bar"))


class ManyStartsTest(FaultCase):

    def test_fifty_starts_at_once_leave_one_bar(self):
        count = 50
        release_read, release_write = os.pipe()
        bars = []
        try:
            # Each start waits on the pipe; closing it lets all of them go.
            for index in range(count):
                bars.append(self._spawn(f"bar{index}", ["sh", "-c", 'read _ <&3; exec "$0"', EXE],
                                       env=self.env, cwd=self.home,
                    pass_fds=(release_read,), preexec_fn=lambda: os.dup2(release_read, 3)))
        finally:
            os.close(release_read)
            os.close(release_write)
        released = time.monotonic()
        wait_for(lambda: sum(bar.poll() is not None for bar in bars) >= count - 1, timeout=30,
                 message="all starts but one to end")
        took = time.monotonic() - released
        ended = [(index, bar.returncode) for index, bar in enumerate(bars) if bar.poll() is not None]
        running = [index for index, bar in enumerate(bars) if bar.poll() is None]
        self.assertEqual(len(running), 1, f"running: {running}")
        self.assertEqual([code for _, code in ended], [0] * (count - 1),
                         "\n".join(self.output_of(f"bar{index}") for index, code in ended if code != 0))
        self.assertLess(took, 15, "the other starts ended within a few seconds")
        window = self.wait_for_window("Divozar")
        time.sleep(2)
        self.assertEqual(self.windows("Divozar"), [window])
        self.wait_active(self.banner_times, timeout=30, message="the bar's first banner request")
        self.assertIsNone(bars[running[0]].poll())


class UnwritableSettingsTest(FaultCase):

    def start_bar_with_settings_read_only(self):
        """Starts the bar in a mount namespace of its own, where the folder of
        the settings file is mounted read-only (root may write any file mode)."""
        folder = os.path.dirname(self.settings_file)
        if shutil.which("unshare") is None:
            self.skipTest("no unshare")
        probe = subprocess.run(["unshare", "--mount", "--propagation", "private", "mount", "--bind", "-o", "ro",
                                folder, folder], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if probe.returncode != 0:
            self.skipTest("cannot mount in a namespace of its own here: " + probe.stdout)
        script = 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" "$1" && exec "$2"'
        return self._spawn("bar", ["unshare", "--mount", "--propagation", "private", "sh", "-c", script, "sh",
                                   folder, EXE], env=self.env, cwd=self.home)

    def test_failed_write_while_docking_shows_the_error_box_and_keeps_the_file(self):
        self.store_setting('"WoIstDieBar"=dword:00000001')
        before = self.settings_bytes()
        self.set_banner_replies(["sessionid=S1;tan=T1;next=2"])
        started = time.time()
        bar = self.start_bar_with_settings_read_only()
        box = self.wait_for_window("Zantrel Divozar V2", timeout=30)
        subprocess.run(["xdotool", "windowactivate", "--sync", str(box), "key", "Return"], env=self.env,
                       timeout=10, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: not self.windows("Zantrel Divozar V2"), timeout=5, message="the box to close")
        # The bar docked all the same, at the stored edge.
        window = self.wait_for_window("Divozar")
        wait_for(lambda: self.geometry(window) == (0, 0, 1024, 64), timeout=15,
                 message=f"the bar at the top, it is at {self.geometry(window)}")
        self.assertEqual(self.settings_bytes(), before)
        self.assertEqual(sorted(os.listdir(os.path.dirname(self.settings_file))), ["user.reg"])
        # The first banner is not asked for by the failed showing: the
        # countdown asks on the 25th active second, then every 2 s.
        first = self.wait_active(self.banner_times, timeout=45, message="the first banner request")[0]
        self.assertGreater(first - started, 20)
        self.assert_banners_go_on(bar, since=first)
        self.assertEqual(self.settings_bytes(), before)


if __name__ == "__main__":
    unittest.main()
