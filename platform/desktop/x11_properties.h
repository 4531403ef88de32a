#pragma once
// Reading and writing the 32-bit window properties the window manager
// protocol uses (CARDINAL, WINDOW and ATOM lists).
#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace divozar::desktop {

// The display GDK opened.
Display* DefaultXDisplay();
Atom InternAtom(Display* display, const char* name);

// The values of a 32-bit property of the given type; nothing when the window
// lacks it (or is gone).
std::optional<std::vector<long>> ReadLongProperty(Display* display, Window window, Atom property, Atom type);

void WriteCardinalProperty(Display* display, Window window, Atom property, const long* values, int count);
void DeleteProperty(Display* display, Window window, Atom property);

}  // namespace divozar::desktop
