#!/usr/bin/env python3
"""Writes the local promotion site that the tests serve on 127.0.0.1: one account's folder with
the game list (37 pieces), the 512 x 512 icon atlas and two full-screen pictures, as the game
downloads them. The pictures are JPEG files made with ImageMagick's convert from PNGs drawn
here; the same script always writes the same files.

    tests/tools/make_promo_site.py [OUT]     (default: tests/fixtures/promo_site)

Layout under OUT, for the account folder "amber/" and the game com.holdout.game:
    remote_config.json                     the remote ad setting: "Priority" 2
    amber/com.holdout.game/compaign.html   the list
    amber/com.holdout.game/ads.jpg         the atlas
    amber/inst/1.jpg, amber/inst/2.jpg     the pictures; 3-5 link to them, since any of the five
                                           numbers may be asked for
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

ACCOUNT_FOLDER = "amber"
OWN_PACKAGE = "com.holdout.game"
GAMES = [(f"com.holdout.site.game{k}", f"Site Game {k}") for k in range(1, 17)]
# The five promotion games, pictures 1 to 5 in order.
PROMOTED = [f"com.holdout.site.promo{k}" for k in range(1, 6)]
PICTURE_LINKS = {3: 1, 4: 2, 5: 1}


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def atlas_pixel(x, y):
    # Cell k (1-16, reading like text) is red k * 15: a test can tell which cell an icon came from.
    k = (y // 128) * 4 + x // 128 + 1
    if x % 128 < 6 or y % 128 < 6:
        return (0, 0, 0)
    return (k * 15, 90, 200 - k * 10)


def picture_pixel(number):
    def pixel(x, y):
        if y < 120:
            return (40, 60 + number * 60, 160)
        return (200, 140 - number * 40, 60) if (x // 80 + y // 80) % 2 else (90, 90, 90)

    return pixel


def write_jpeg(path, width, height, pixel):
    with tempfile.NamedTemporaryFile(suffix=".png") as drawn:
        drawn.write(png(width, height, pixel))
        drawn.flush()
        subprocess.run(["convert", drawn.name, "-strip", "-quality", "90", path], check=True)


def main(out):
    game_folder = os.path.join(out, ACCOUNT_FOLDER, OWN_PACKAGE)
    pictures = os.path.join(out, ACCOUNT_FOLDER, "inst")
    os.makedirs(game_folder, exist_ok=True)
    os.makedirs(pictures, exist_ok=True)
    with open(os.path.join(out, "remote_config.json"), "w") as f:
        f.write('{"Priority": 2}\n')
    pieces = [piece for game in GAMES for piece in game] + PROMOTED
    assert len(pieces) == 37
    with open(os.path.join(game_folder, "compaign.html"), "w") as f:
        f.write(",\n".join(pieces) + "\n")
    write_jpeg(os.path.join(game_folder, "ads.jpg"), 512, 512, atlas_pixel)
    for number in (1, 2):
        write_jpeg(os.path.join(pictures, f"{number}.jpg"), 640, 360, picture_pixel(number))
    for number, target in PICTURE_LINKS.items():
        link = os.path.join(pictures, f"{number}.jpg")
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(f"{target}.jpg", link)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "fixtures", "promo_site"))
