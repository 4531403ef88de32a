"""What the e2e cases of the bar's modal windows (the information dialog and
the message boxes) share: the bar with its windows read through AT-SPI,
another program's window beside them, and the places they use."""
import json
import subprocess
import time

from harness import SYSTEM_PYTHON, E2ECase, wait_for
from x_cursor import cursor

# The AT-SPI bindings belong to Debian's own Python, whichever python runs the tests.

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
