#!/usr/bin/env python3
"""Writes the built-in promotion catalogue: the list of the maker's games, their 4 x 4 icon
atlas and five full-screen pictures, as small PNG files (standard library only)."""

import os
import struct
import sys
import zlib

GAMES = [
    ("com.holdout.game", "Holdout"),
    ("com.holdout.ridgeline", "Ridgeline Patrol"),
    ("com.holdout.ironharbor", "Iron Harbor"),
    ("com.holdout.dustconvoy", "Dust Convoy"),
    ("com.holdout.nightwatch", "Night Watch Tower"),
    ("com.holdout.skyraid", "Sky Raid 1944"),
    ("com.holdout.frostline", "Frostline Siege"),
    ("com.holdout.deltarescue", "Delta Rescue"),
    ("com.holdout.canyonrun", "Canyon Run"),
    ("com.holdout.steelwolf", "Steel Wolf Tanks"),
    ("com.holdout.marshsniper", "Marsh Sniper"),
    ("com.holdout.outpost", "Outpost Zero"),
    ("com.holdout.bayonet", "Bayonet Rush"),
    ("com.holdout.stormdrop", "Storm Drop"),
    ("com.holdout.redharvest", "Red Harvest Farm"),
    ("com.holdout.lastbridge", "The Last Bridge"),
]
PICTURED = [1, 2, 5, 9, 11]  # the games of the five full-screen pictures

PALETTE = [
    (196, 72, 48), (64, 132, 88), (52, 96, 164), (206, 164, 52), (120, 72, 156), (48, 148, 156),
    (168, 96, 60), (92, 112, 64), (180, 60, 110), (70, 70, 84), (140, 150, 60), (200, 120, 40),
    (60, 110, 130), (150, 60, 60), (90, 140, 180), (110, 90, 70),
]


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def icon_pixel(x, y):
    k = (y // 128) * 4 + x // 128
    base = PALETTE[k]
    cx, cy = x % 128 - 64, y % 128 - 64
    # A light emblem per game: a ring of a radius that grows with its number.
    radius = 18 + (k % 4) * 8
    if abs(cx * cx + cy * cy - radius * radius) < radius * 6 or (k % 3 == 0 and abs(cx) < 6):
        return (240, 236, 226)
    if x % 128 < 4 or y % 128 < 4:
        return tuple(c // 2 for c in base)
    return base


def picture_pixel(k):
    base = PALETTE[k]

    def pixel(x, y):
        # A horizon, a sun and a band: enough to tell the pictures apart.
        if (x - 470) ** 2 + (y - 110) ** 2 < 50 ** 2:
            return (250, 220, 140)
        if y > 250 + (x // 40 % 3) * 6:
            return tuple(c // 2 for c in base)
        if 300 < y < 340:
            return (24, 24, 20)
        return base

    return pixel


def main(out):
    os.makedirs(os.path.join(out, "pictures"), exist_ok=True)
    with open(os.path.join(out, "games.txt"), "w") as f:
        f.write(",\n".join(f"{pkg},{name}" for pkg, name in GAMES) + "\n")
    with open(os.path.join(out, "icons.png"), "wb") as f:
        f.write(png(512, 512, icon_pixel))
    with open(os.path.join(out, "pictures.txt"), "w") as f:
        f.write("\n".join(GAMES[k][0] for k in PICTURED) + "\n")
    for n, k in enumerate(PICTURED, start=1):
        with open(os.path.join(out, "pictures", f"{n}.png"), "wb") as f:
            f.write(png(640, 360, picture_pixel(k)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "promotion"))
