#!/usr/bin/env python3
"""Draws the desktop icon, a crosshair over a dusk-green badge, at the sizes the desktop asks
for and writes them as NxN/holdout.png (standard library only; the same bytes on every run)."""

import math
import os
import struct
import sys
import zlib

SIZES = [64, 128, 256]
CANVAS = 256.0  # the drawing's own units: every shape below is placed on a 256 x 256 square

SAND = (240, 168, 56)
EMBER = (224, 64, 44)
BADGE_TOP = (70, 88, 56)
BADGE_BOTTOM = (28, 38, 24)


def rounded_box(cx, cy, half_w, half_h, radius):
    def distance(x, y):
        qx = abs(x - cx) - half_w + radius
        qy = abs(y - cy) - half_h + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    return distance


def disc(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def ring(cx, cy, radius, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) - width / 2


def badge_colour(_x, y):
    t = min(max((y - 8.0) / 240.0, 0.0), 1.0)
    return tuple(round(a + (b - a) * t) for a, b in zip(BADGE_TOP, BADGE_BOTTOM))


def plain(colour):
    return lambda _x, _y: colour


# The drawing, back to front: (distance to the shape's edge, colour at a point, opacity).
DRAWING = [
    (rounded_box(128, 128, 120, 120, 44), badge_colour, 1.0),
    (ring(128, 134, 74, 18), plain((0, 0, 0)), 0.35),  # the sight's shadow
    (ring(128, 128, 74, 16), plain(SAND), 1.0),
    (rounded_box(128, 50, 7, 30, 3), plain(SAND), 1.0),
    (rounded_box(128, 206, 7, 30, 3), plain(SAND), 1.0),
    (rounded_box(50, 128, 30, 7, 3), plain(SAND), 1.0),
    (rounded_box(206, 128, 30, 7, 3), plain(SAND), 1.0),
    (disc(128, 128, 12), plain(EMBER), 1.0),
]


def pixel(size, px, py):
    """Straight-alpha RGBA of one pixel, each shape's edge smoothed over one pixel."""
    scale = CANVAS / size
    x, y = (px + 0.5) * scale, (py + 0.5) * scale
    red = green = blue = alpha = 0.0
    for distance, colour, opacity in DRAWING:
        cover = min(max(0.5 - distance(x, y) / scale, 0.0), 1.0) * opacity
        if cover <= 0.0:
            continue
        r, g, b = colour(x, y)
        # "Over", on premultiplied values.
        red = r * cover + red * (1 - cover)
        green = g * cover + green * (1 - cover)
        blue = b * cover + blue * (1 - cover)
        alpha = cover + alpha * (1 - cover)
    if alpha == 0.0:
        return (0, 0, 0, 0)
    return (round(red / alpha), round(green / alpha), round(blue / alpha), round(alpha * 255))


def png(size):
    rows = bytearray()
    for py in range(size):
        rows.append(0)
        for px in range(size):
            rows.extend(pixel(size, px, py))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def main(out):
    for size in SIZES:
        folder = os.path.join(out, f"{size}x{size}")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "holdout.png"), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "packaging", "icons"))
