"""Helpers for end-to-end tests of the real bar.

Each test gets a fresh world: a virtual X display (Xvfb, no TCP), openbox as
its window manager, the loopback test service with a request log, and temp
folders for HOME, the XDG folders and the runtime folder (0700). The bar runs
from $DIVOZAR_EXE against the service address it was built with
($DIVOZAR_SERVICE_URL). It also gets a session bus of its own. Everything
started here is stopped in the cleanup, also when a test fails.

Openings in the default browser: xdg-open, called by the bar, finds no desktop
environment (XDG_CURRENT_DESKTOP and DESKTOP_SESSION are removed), so it asks
xdg-mime for the x-scheme-handler of the address's scheme and, failing that,
runs $BROWSER. Both lead to the same recorder script: a desktop entry in the
temp XDG_DATA_HOME is the default handler for http, https, ftp and mailto
(mimeapps.list in the temp XDG_CONFIG_HOME), and BROWSER names the script too.
The script appends its one argument as a line to a file; openings() reads it.
Checked on Debian 12 (xdg-utils 1.1.3) with and without a display.
"""
import json
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
from urllib.parse import urlsplit

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.environ.get("DIVOZAR_SOURCE_DIR", os.path.abspath(os.path.join(HERE, "..", "..")))
EXE = os.environ.get("DIVOZAR_EXE", os.path.join(SOURCE_DIR, "build", "divozar"))
SERVICE_URL = os.environ.get("DIVOZAR_SERVICE_URL", "http://127.0.0.1:8765")


def _bar_version():
    """The version text the bar was built with: from $DIVOZAR_BAR_VERSION, else
    from the settings header generated in the build folder beside the bar."""
    if "DIVOZAR_BAR_VERSION" in os.environ:
        return os.environ["DIVOZAR_BAR_VERSION"]
    header = os.path.join(os.path.dirname(EXE), "generated", "build_config.h")
    try:
        with open(header, encoding="utf-8") as f:
            found = re.search(r'^#define DIVOZAR_BAR_VERSION_SETTING "(.*)"$', f.read(), re.MULTILINE)
    except OSError:
        found = None
    return found.group(1) if found else None


BAR_VERSION = _bar_version()
SERVICE_SCRIPT = os.path.join(SOURCE_DIR, "tests", "service", "service.py")
SCHEMES = ("http", "https", "ftp", "mailto")
# The accessibility tree is read with Debian's python3 (it has the AT-SPI
# bindings) through a small script that prints it as JSON.
SYSTEM_PYTHON = "/usr/bin/python3"
ATSPI_TREE = os.path.join(HERE, "atspi_tree.py")
# The bar under test is the sanitizer build: its own memory figures then
# include the sanitizer's quarantine and bookkeeping, and it runs slower.
SANITIZED = os.environ.get("DIVOZAR_SANITIZED") == "1"
# Leaks inside the system's libraries that the sanitizer build may report.
LEAK_SUPPRESSIONS = os.path.join(SOURCE_DIR, "tests", "e2e", "lsan.supp")


# The engine's helpers, as the kernel names them (15 characters at most).
WEB_PROCESS = "WebKitWebProces"
NETWORK_PROCESS = "WebKitNetworkPr"


def _process_table():
    """{parent pid: [(pid, name), ...]} of the live processes."""
    table = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read()
        except OSError:
            continue
        # "pid (name) state ppid ...": the name may hold blanks and parentheses.
        name = fields[fields.index("(") + 1:fields.rindex(")")]
        parent = int(fields[fields.rindex(")") + 2:].split()[1])
        table.setdefault(parent, []).append((int(entry), name))
    return table


def child_processes(pid):
    """(pid, name) of the processes whose parent is `pid`."""
    return _process_table().get(pid, [])


def descendant_processes(root):
    """(pid, name) of the processes below `root`, at any depth."""
    table, found, pending = _process_table(), [], [root]
    while pending:
        for child in table.get(pending.pop(), []):
            found.append(child)
            pending.append(child[0])
    return found


def wait_for(condition, timeout=10.0, interval=0.1, message="condition"):
    """Polls `condition` until it gives a true value, which is returned.
    Raises AssertionError after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"timed out after {timeout:.1f} s waiting for {message}")
        time.sleep(interval)


def run(args, env, timeout=10):
    """Runs a small X tool; returns (exit code, stdout)."""
    result = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True, timeout=timeout)
    return result.returncode, result.stdout


class E2ECase(unittest.TestCase):
    """Base class: a display, a window manager and the service per test."""

    WINDOW_MANAGER = True
    SCREEN = "1024x768x24"

    # --- world -------------------------------------------------------------

    def setUp(self):
        if not os.path.isfile(EXE) or not os.access(EXE, os.X_OK):
            self.fail(f"no bar executable at {EXE} (set DIVOZAR_EXE)")
        url = urlsplit(SERVICE_URL)
        if url.hostname not in ("127.0.0.1", "localhost"):
            self.skipTest(f"the bar was built for {SERVICE_URL}, not the loopback test service")
        self.service_port = url.port or 80

        self.root = tempfile.mkdtemp(prefix="divozar-e2e-")
        self.addCleanup(self._remove_root)
        self.sanitizer_logs = os.path.join(self.root, "sanitizer")
        os.makedirs(self.sanitizer_logs)
        self.addCleanup(self._check_sanitizer_logs)
        self._processes = []  # (name, Popen), stopped in reverse order
        self.addCleanup(self._stop_all)

        self.home = self._folder("home")
        self.config_home = self._folder("config")
        self.data_home = self._folder("data")
        self.cache_home = self._folder("cache")
        self.runtime_dir = self._folder("runtime")
        os.chmod(self.runtime_dir, 0o700)
        self.service_log = os.path.join(self.root, "service.log")
        self.service_script = os.path.join(self.root, "service-script.json")
        self.openings_file = os.path.join(self.root, "openings.txt")
        self._install_browser_recorder()

        self.display = self._start_display()
        self.env = self._environment()
        self._start_session_bus()
        if self.WINDOW_MANAGER:
            self._start_window_manager()
        self._service = None
        self._service_starts = 0
        self.start_service()

    def _folder(self, name):
        path = os.path.join(self.root, name)
        os.makedirs(path)
        return path

    def _remove_root(self):
        if os.environ.get("DIVOZAR_E2E_KEEP"):
            print(f"\nkept {self.root}")
            return
        shutil.rmtree(self.root, ignore_errors=True)

    def _check_sanitizer_logs(self):
        # Runs once every process of the case has ended, so a report written
        # at exit (a leak) is there too.
        reports = []
        for name in sorted(os.listdir(self.sanitizer_logs)):
            with open(os.path.join(self.sanitizer_logs, name), errors="replace") as report:
                reports.append(f"--- {name}\n" + report.read()[-20000:])
        if reports:
            self.fail("the sanitizers reported:\n" + "\n".join(reports))

    def _install_browser_recorder(self):
        self.browser_script = os.path.join(self.root, "browser.sh")
        with open(self.browser_script, "w") as script:
            script.write(f"#!/bin/sh\nprintf '%s\\n' \"$1\" >> '{self.openings_file}'\n")
        os.chmod(self.browser_script, 0o755)
        applications = os.path.join(self.data_home, "applications")
        os.makedirs(applications)
        with open(os.path.join(applications, "divozar-test-browser.desktop"), "w") as entry:
            entry.write("[Desktop Entry]\nType=Application\nName=Test browser\n"
                        f"Exec={self.browser_script} %u\nNoDisplay=true\n")
        with open(os.path.join(self.config_home, "mimeapps.list"), "w") as defaults:
            defaults.write("[Default Applications]\n")
            for scheme in SCHEMES:
                defaults.write(f"x-scheme-handler/{scheme}=divozar-test-browser.desktop\n")

    def _spawn(self, name, args, env=None, **kwargs):
        out = open(os.path.join(self.root, f"{name}.out"), "ab")
        process = subprocess.Popen(args, env=env, stdout=out, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, start_new_session=True, **kwargs)
        out.close()
        self._processes.append((name, process))
        return process

    def accessible_tree(self):
        """The bar's accessible objects as a screen reader finds them; the case
        must have dropped NO_AT_BRIDGE from self.env before starting the bar."""
        result = subprocess.run([SYSTEM_PYTHON, "-W", "ignore", ATSPI_TREE, "divozar"], env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60)
        if result.returncode != 0:
            raise AssertionError("reading the accessibility tree failed: " + result.stderr[-2000:])
        return json.loads(result.stdout or "[]")

    def _start_display(self):
        # Xvfb tells on a pipe when it listens (-displayfd); probing the
        # display instead could reach another run's server of that number.
        for number in range(90, 100):
            if self._display_taken(number):
                continue
            ready_read, ready_write = os.pipe()
            try:
                server = self._spawn(f"xvfb{number}", ["Xvfb", f":{number}", "-screen", "0", self.SCREEN,
                                                       "-nolisten", "tcp", "-noreset",
                                                       "-displayfd", str(ready_write)],
                                     pass_fds=(ready_write,))
                os.close(ready_write)
                answer = self._read_display_number(ready_read, timeout=10)
            finally:
                os.close(ready_read)
            if answer == str(number) and server.poll() is None:
                return f":{number}"
            self._stop(server)
            self._processes.remove((f"xvfb{number}", server))
        self.fail("no free display among :90 to :99")

    @staticmethod
    def _display_taken(number):
        # A server that runs holds the lock file with its pid. One that was
        # killed leaves the lock and the socket behind; Xvfb clears both.
        try:
            with open(f"/tmp/.X{number}-lock") as lock:
                pid = int(lock.read().strip() or "0")
        except FileNotFoundError:
            return False
        except (OSError, ValueError):
            return True
        if pid <= 0:
            return True
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            return False
        except PermissionError:
            pass
        return True

    @staticmethod
    def _read_display_number(fd, timeout):
        # Xvfb writes the number and the line end separately and dies when the
        # second write finds the pipe closed: read up to the line end.
        deadline = time.monotonic() + timeout
        answer = b""
        while not answer.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([fd], [], [], remaining)[0]:
                break
            chunk = os.read(fd, 16)
            if not chunk:
                break
            answer += chunk
        return answer.decode(errors="replace").strip()

    def _environment(self):
        env = dict(os.environ)
        for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "XDG_SESSION_DESKTOP", "GNOME_DESKTOP_SESSION_ID",
                     "KDE_FULL_SESSION", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY"):
            env.pop(name, None)
        env.update({
            "DISPLAY": self.display,
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config_home,
            "XDG_DATA_HOME": self.data_home,
            "XDG_CACHE_HOME": self.cache_home,
            "XDG_RUNTIME_DIR": self.runtime_dir,
            "BROWSER": self.browser_script,
            "NO_AT_BRIDGE": "1",
            # Read by a sanitizer build of the bar only: each report goes to a
            # file of its own, which fails the case.
            "ASAN_OPTIONS": f"log_path={self.sanitizer_logs}/asan:detect_leaks=1",
            "UBSAN_OPTIONS": f"log_path={self.sanitizer_logs}/ubsan:print_stacktrace=1:halt_on_error=1",
            "LSAN_OPTIONS": f"suppressions={LEAK_SUPPRESSIONS}:print_suppressions=0",
        })
        return env

    def _start_session_bus(self):
        # A bus of our own: without one, GLib would autolaunch a session bus
        # (and the accessibility bus) that outlive the test.
        socket_path = os.path.join(self.runtime_dir, "bus")
        self._spawn("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                             f"--address=unix:path={socket_path}"], env=self.env)
        wait_for(lambda: os.path.exists(socket_path), timeout=10, message="the session bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={socket_path}"

    def _start_window_manager(self):
        self._spawn("openbox", ["openbox", "--sm-disable"], env=self.env)
        wait_for(lambda: "window id" in run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], self.env)[1],
                 timeout=10, message="openbox")

    def start_service(self, port_wait=120):
        # The port is fixed by the build, so runs from other build folders may
        # hold it for a while: wait for it rather than fail at once.
        deadline = time.monotonic() + port_wait
        while True:
            # Each start writes its own output, so an earlier start's word
            # cannot pass for this one's.
            self._service_starts += 1
            name = f"service{self._service_starts}"
            service = self._spawn(name, ["python3", SERVICE_SCRIPT, "--port", str(self.service_port),
                                         "--log", self.service_log, "--script", self.service_script],
                                  env=self.env)
            # Its own word, not a connection: another service may hold the port.
            wait_for(lambda: service.poll() is not None or "service: listening on" in self.output_of(name),
                     timeout=10, message="the test service")
            if service.poll() is None:
                self._service = (name, service)
                return
            self._processes.remove((name, service))
            if "Address already in use" not in self.output_of(name) or time.monotonic() >= deadline:
                raise AssertionError(f"the test service did not start on port {self.service_port}: "
                                     + self.output_of(name))
            time.sleep(1)

    def stop_service(self):
        """Stops the test service: its port then refuses connections."""
        if self._service is not None:
            self._stop(self._service[1])
            self._processes.remove(self._service)
            self._service = None

    def _stop_all(self):
        for name, process in reversed(self._processes):
            self._stop(process)
        self._processes.clear()

    @staticmethod
    def _stop(process, timeout=5):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                pass
        # Whatever the process group still holds (web helpers, openers) goes too.
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass
        try:
            process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            pass

    # --- the bar -----------------------------------------------------------

    def start_bar(self, name="bar", extra_env=None, args=(), exe=EXE):
        env = dict(self.env, **(extra_env or {}))
        if "NO_AT_BRIDGE" not in env:
            # The accessibility bridge's allocations reach the sanitizer's leak
            # check through libraries without frame pointers: only the slow
            # unwinder shows the library that made them, which the
            # suppressions name.
            env["ASAN_OPTIONS"] = "fast_unwind_on_malloc=0:" + env["ASAN_OPTIONS"]
        return self._spawn(name, [exe, *args], env=env, cwd=self.home)

    def terminate(self, process, timeout=10):
        """Sends SIGTERM to the process alone and returns its exit code."""
        process.send_signal(signal.SIGTERM)
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"no exit within {timeout} s of SIGTERM: " + self.output_of("bar"))

    def output_of(self, name, lines=30):
        """The last lines a started process wrote (stdout and stderr)."""
        try:
            with open(os.path.join(self.root, f"{name}.out"), errors="replace") as out:
                return "".join(out.readlines()[-lines:])
        except OSError:
            return ""

    @property
    def settings_file(self):
        return os.path.join(self.config_home, "zantrel-divozar", "user.reg")

    # --- X -----------------------------------------------------------------

    def windows(self, name, visible_only=True):
        """Ids of the windows whose whole name is `name`."""
        args = ["xdotool", "search"] + (["--onlyvisible"] if visible_only else []) + ["--name", f"^{name}$"]
        code, out = run(args, self.env)
        return [int(line) for line in out.split()] if code == 0 else []

    def wait_for_window(self, name, timeout=20):
        ids = wait_for(lambda: self.windows(name), timeout=timeout,
                       message=f"a window named {name!r}; bar said:\n" + self.output_of("bar"))
        return ids[0]

    def geometry(self, window):
        """(x, y, width, height) of a window in root coordinates."""
        _, out = run(["xwininfo", "-id", str(window)], self.env)
        fields = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))

    def property(self, name, window=None):
        """A window's (or the root's) property as xprop prints its value, or None."""
        args = ["xprop"] + (["-id", str(window)] if window else ["-root"]) + [name]
        code, out = run(args, self.env)
        # "NAME(TYPE) = value", or "NAME(WINDOW): window id # 0x..."
        head, separator, value = out.partition(")")
        if code != 0 or not separator or "not found" in out or "no such atom" in out:
            return None
        return value.lstrip(" =:").strip()

    def cardinals(self, name, window=None):
        value = self.property(name, window)
        return [int(part) for part in value.split(",")] if value else None

    def stacking(self):
        """The window manager's windows from the bottom of the stack to the top."""
        value = self.property("_NET_CLIENT_LIST_STACKING") or ""
        return [int(part, 16) for part in value.replace("window id #", "").split(",") if part.strip()]

    def screenshot(self, x, y, width, height):
        """Rows of (r, g, b) of a part of the screen."""
        result = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                                 "-depth", "8", "rgb:-"], env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, timeout=30)
        data = result.stdout
        if len(data) != width * height * 3:
            raise AssertionError(f"a screenshot of {width} x {height} came as {len(data)} bytes")
        return [[tuple(data[(row * width + column) * 3:(row * width + column) * 3 + 3]) for column in range(width)]
                for row in range(height)]

    def move_pointer(self, x, y):
        run(["xdotool", "mousemove", str(x), str(y)], self.env)

    def click(self, x, y, button=1):
        run(["xdotool", "mousemove", str(x), str(y), "click", str(button)], self.env)

    # --- service and openings -----------------------------------------------

    def set_banner_replies(self, replies, pages=None):
        """Banner replies for the service, in order; the last one repeats.
        `pages` maps paths to what the service serves there (see service.py)."""
        temp = self.service_script + ".new"
        with open(temp, "w") as script:
            json.dump({"getbanner": replies, "pages": pages or {}}, script)
        os.replace(temp, self.service_script)

    def requests(self, path_prefix=""):
        """Paths (with queries) the service was asked for, oldest first."""
        try:
            with open(self.service_log) as log:
                entries = [json.loads(line) for line in log if line.strip()]
        except OSError:
            return []
        return [entry["path"] for entry in entries if entry["path"].startswith(path_prefix)]

    def timed_requests(self, path_prefix=""):
        """(time, path) of the requests whose path starts with `path_prefix`,
        oldest first; times are the service's, from time.time()."""
        try:
            with open(self.service_log) as log:
                entries = [json.loads(line) for line in log if line.strip()]
        except OSError:
            return []
        return [(entry["time"], entry["path"]) for entry in entries if entry["path"].startswith(path_prefix)]

    def openings(self):
        """Addresses handed to the default browser, oldest first."""
        try:
            with open(self.openings_file) as file:
                return [line.rstrip("\n") for line in file]
        except OSError:
            return []
