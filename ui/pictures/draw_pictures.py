#!/usr/bin/env python3
"""Draws the bar's pictures and writes them beside this script.

    python3 ui/pictures/draw_pictures.py

Standard library only; the JPEG goes through `cjpeg` (libjpeg-turbo-progs).
Every shape is sampled 4 x 4 times per pixel, so edges come out smooth and the
output is the same on every run.
"""
import math
import os
import struct
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4

LOGO_GROUND = (0xD6, 0xD3, 0xD6)   # also the buttons' outer margin
FIELD = LOGO_GROUND
FIELD_RIM = (0x9C, 0x9A, 0x9C)
BEYOND_ARC = (0xEF, 0xED, 0xEF)
BAND = (0xCF, 0xCF, 0xCF)
WHITE = (0xFF, 0xFF, 0xFF)
DEEP_BLUE = (0x1C, 0x3C, 0x8C)
WAVE_ORANGE = (0xF0, 0x78, 0x1E)


# --- a tiny rasteriser -------------------------------------------------------

def render(width, height, scene):
    """scene(x, y) -> (r, g, b) at a point; returns rows of averaged pixels."""
    rows = []
    step = 1.0 / SAMPLES
    for py in range(height):
        row = []
        for px in range(width):
            r = g = b = 0
            for sy in range(SAMPLES):
                y = py + (sy + 0.5) * step
                for sx in range(SAMPLES):
                    cr, cg, cb = scene(px + (sx + 0.5) * step, y)
                    r += cr
                    g += cg
                    b += cb
            n = SAMPLES * SAMPLES
            row.append((round(r / n), round(g / n), round(b / n)))
        rows.append(row)
    return rows


def in_box(x, y, left, top, right, bottom):
    return left <= x < right and top <= y < bottom


def near_segment(x, y, ax, ay, bx, by, half_width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= half_width


def in_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


# --- the operator's logo -------------------------------------------------------

def logo_shape(u, v):
    """The logo in a unit square (u, v from 0 to 1): a deep blue disc holding a
    white Z, with an orange wave breaking under it. None where the ground shows."""
    cx, cy, radius = 0.5, 0.44, 0.40
    distance = math.hypot(u - cx, v - cy)
    # The wave: a thick sine stroke across the lower part, over the disc.
    wave_y = 0.86 + 0.06 * math.sin((u - 0.05) * 2.4 * math.pi)
    if 0.04 <= u <= 0.96 and abs(v - wave_y) <= 0.045:
        return WAVE_ORANGE
    if distance <= radius:
        z_top, z_bottom, z_left, z_right, stroke = 0.25, 0.63, 0.34, 0.66, 0.055
        if in_box(u, v, z_left, z_top, z_right, z_top + stroke * 1.4):
            return WHITE
        if in_box(u, v, z_left, z_bottom - stroke * 1.4, z_right, z_bottom):
            return WHITE
        if near_segment(u, v, z_right - 0.02, z_top + stroke, z_left + 0.02, z_bottom - stroke, stroke * 0.8):
            return WHITE
        return DEEP_BLUE
    return None


# Where the mark sits in the bar's 78 x 62 logo (left, top, width, height):
# the labels beside it start at x 63 of the picture, so the mark ends well
# before that and the rest of the picture is plain ground.
BAR_LOGO_MARK = (3, 3, 56, 56)


def logo_scene(left, top, width, height, ground):
    def scene(x, y):
        u, v = (x - left) / width, (y - top) / height
        if 0 <= u < 1 and 0 <= v < 1:
            colour = logo_shape(u, v)
            if colour is not None:
                return colour
        return ground(x, y)
    return scene


# --- the background of the left panel ------------------------------------------

def background_scene(x, y):
    # A large arc closes the field on the right; its rim is darker.
    distance = math.hypot(x - 150, y - 32.5) if x > 150 else 0
    if distance <= 117:
        return FIELD
    if distance <= 121:
        return FIELD_RIM
    return BEYOND_ARC


# --- the button tiles -----------------------------------------------------------

TILE_W, TILE_H = 17, 18
MARGIN = LOGO_GROUND
FRAME = (0x84, 0x82, 0x84)
SHADOW = (0x42, 0x41, 0x42)


def tile_scene(symbol):
    """A raised tile: light grey margin at the top and left, a grey frame, a
    white face with the symbol (drawn in face coordinates), a dark shadow at
    the right and bottom."""
    def scene(x, y):
        px, py = int(x), int(y)
        if px == 0 or py == 0:
            return MARGIN
        if px == TILE_W - 1 or py == TILE_H - 1:
            return SHADOW
        if px == 1 or py == 1 or px == TILE_W - 2 or py == TILE_H - 2:
            return FRAME
        colour = symbol(x - 2, y - 2)  # the face is 13 x 14, from (2, 2)
        return colour if colour is not None else WHITE
    return scene


def close_symbol(x, y):
    red, ring = (0xE8, 0x46, 0x1E), (0xFF, 0xD8, 0xC8)
    if in_box(x, y, 1.5, 2, 11.5, 12):
        if abs(math.hypot(x - 6.5, y - 7) - 2.8) <= 0.8:
            return ring
        return red
    return None


def envelope_symbol(x, y):
    yellow, edge = (0xF8, 0xD0, 0x10), (0xA0, 0x78, 0x00)
    if not in_box(x, y, 0.5, 2.5, 12.5, 11.5):
        return None
    if not in_box(x, y, 1.3, 3.3, 11.7, 10.7):
        return edge
    if near_segment(x, y, 1.3, 3.5, 6.5, 7.5, 0.5) or near_segment(x, y, 11.7, 3.5, 6.5, 7.5, 0.5):
        return edge
    return yellow


def house_symbol(x, y):
    roof, wall, door = (0xC0, 0x30, 0x20), (0xE0, 0xB0, 0x70), (0x18, 0xA0, 0x28)
    if in_triangle(x, y, (6.5, 0.8), (0.3, 6.5), (12.7, 6.5)):
        return roof
    if in_box(x, y, 2, 6.5, 11, 13.2):
        if in_box(x, y, 5, 8.5, 8, 13.2):
            return door
        return wall
    return None


def info_symbol(x, y):
    blue = (0x1E, 0x50, 0xC8)
    if math.hypot(x - 6.5, y - 2.6) <= 1.4:
        return blue
    if in_box(x, y, 5.3, 5, 7.7, 12.5) or in_box(x, y, 4.2, 5, 7.7, 6.2) or in_box(x, y, 4.2, 11.4, 8.8, 12.6):
        return blue
    return None


def faq_symbol(x, y):
    green = (0x1E, 0x96, 0x28)
    if in_box(x, y, 3.5, 1.5, 6, 12.5) or in_box(x, y, 3.5, 1.5, 10.5, 3.8) or in_box(x, y, 3.5, 6, 9, 8.2):
        return green
    return None


def toggle_symbol(x, y):
    blue = (0x1E, 0x50, 0xC8)
    # Left arrow points up, right arrow points down.
    if in_triangle(x, y, (3.5, 0.8), (0.3, 5.2), (6.7, 5.2)) or in_box(x, y, 2.5, 5, 4.5, 13):
        return blue
    if in_triangle(x, y, (9.5, 13.2), (6.3, 8.8), (12.7, 8.8)) or in_box(x, y, 8.5, 1, 10.5, 9):
        return blue
    return None


# --- the information dialog's background ------------------------------------------

def info_background_scene(x, y):
    px, py = int(x), int(y)
    if px == 0 or py == 0 or px == 299 or py == 199:
        return (0x40, 0x40, 0x40)
    if py <= 62:
        return BAND
    if py == 63:
        return (0xA8, 0xA8, 0xA8)
    if py == 64:
        return (0xBC, 0xBC, 0xBC)
    return WHITE


# --- writers ------------------------------------------------------------------------

def bmp_24(rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        for r, g, b in row:
            pixels += bytes((b, g, r))
        pixels += bytes(stride - width * 3)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    return header + info + bytes(pixels)


def ico_256(rows):
    """One 8-bit image with its palette; the AND mask is all clear (opaque)."""
    height, width = len(rows), len(rows[0])
    palette = sorted({colour for row in rows for colour in row})
    if len(palette) > 256:
        raise SystemExit(f"icon has {len(palette)} colours, more than 256")
    index = {colour: i for i, colour in enumerate(palette)}
    palette_bytes = b"".join(bytes((b, g, r, 0)) for r, g, b in palette) + bytes(4 * (256 - len(palette)))
    xor = b"".join(bytes(index[c] for c in row) for row in reversed(rows))
    mask_stride = ((width + 31) // 32) * 4
    mask = bytes(mask_stride * height)
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 8, 0, len(xor) + len(mask), 0, 0, 256, 0)
    image = info + palette_bytes + xor + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 0, 0, 1, 8, len(image), 6 + 16)
    return header + entry + image


def quantised(rows, step):
    return [[tuple(min(255, (c + step // 2) // step * step) for c in px) for px in row] for row in rows]


def jpeg(rows, path):
    height, width = len(rows), len(rows[0])
    ppm = b"P6\n%d %d\n255\n" % (width, height) + bytes(c for row in rows for px in row for c in px)
    with open(path, "wb") as out:
        subprocess.run(["cjpeg", "-quality", "92", "-baseline", "-optimize"], input=ppm, stdout=out, check=True)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)


def main():
    jpeg(render(298, 65, background_scene), os.path.join(HERE, "background.jpg"))
    write("logo.bmp", bmp_24(render(78, 62, logo_scene(*BAR_LOGO_MARK, lambda x, y: LOGO_GROUND))))
    tiles = {"close": close_symbol, "contact": envelope_symbol, "home": house_symbol,
             "info": info_symbol, "faq": faq_symbol, "toggle": toggle_symbol}
    for name, symbol in tiles.items():
        write(f"button_{name}.bmp", bmp_24(render(TILE_W, TILE_H, tile_scene(symbol))))
    icon = render(32, 32, logo_scene(1, 2, 30, 28, lambda x, y: LOGO_GROUND))
    step = 1
    while len({c for row in icon for c in row}) > 256:
        step *= 2
        icon = quantised(render(32, 32, logo_scene(1, 2, 30, 28, lambda x, y: LOGO_GROUND)), step)
    write("icon.ico", ico_256(icon))
    write("info_background.bmp", bmp_24(render(300, 200, logo_scene(10, 20, 78, 62, info_background_scene))))


if __name__ == "__main__":
    main()
