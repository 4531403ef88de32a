"""The pointer's current cursor as the X server shows it (XFixes), read
through ctypes from the libraries GTK already needs."""
import ctypes
import ctypes.util


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def _library(name, fallback):
    return ctypes.CDLL(ctypes.util.find_library(name) or fallback)


_x11 = _library("X11", "libX11.so.6")
_xfixes = _library("Xfixes", "libXfixes.so.3")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XFree.argtypes = [ctypes.c_void_p]
_xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
_xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]


def cursor(display_name):
    """(name, serial) of the cursor shown now on the display (":91"); the
    name is empty for a cursor that was not loaded by name."""
    display = _x11.XOpenDisplay(display_name.encode())
    if not display:
        raise AssertionError(f"cannot open display {display_name}")
    try:
        image = _xfixes.XFixesGetCursorImage(display)
        if not image:
            raise AssertionError("the server gave no cursor image")
        try:
            name = image.contents.name.decode() if image.contents.name else ""
            return name, image.contents.cursor_serial
        finally:
            _x11.XFree(image)
    finally:
        _x11.XCloseDisplay(display)
