#!/usr/bin/env python3
"""Paints the compound's surface textures into data/textures/ as tileable PNGs.

Every texture is made from seeded noise and simple shapes, so the set is the same on every run
and needs nothing beyond Python's standard library. Each one wraps at its edges: a lattice noise
whose grid repeats over the image, and shapes drawn with wrapped coordinates.
"""
import math
import pathlib
import random
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "data" / "textures"
SIZE = 128


def write_png(path, width, height, rows):
    """rows: a list of `height` lists of (r, g, b) tuples, top row first."""
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for r, g, b in row:
            raw.extend((r, g, b))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    path.write_bytes(png + chunk(b"IEND", b""))


class TileNoise:
    """Value noise on a grid of `cells` x `cells` that repeats every image width."""

    def __init__(self, seed, cells):
        rng = random.Random(seed)
        self.cells = cells
        self.grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        """u, v in 0 ... 1 over the image; returns 0 ... 1."""
        x, y = u * self.cells, v * self.cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        c = self.cells
        g = self.grid
        a = g[y0 % c][x0 % c]
        b = g[y0 % c][(x0 + 1) % c]
        d = g[(y0 + 1) % c][x0 % c]
        e = g[(y0 + 1) % c][(x0 + 1) % c]
        top = a + (b - a) * sx
        bottom = d + (e - d) * sx
        return top + (bottom - top) * sy


def fractal(layers, u, v):
    """Octaves of TileNoise, halving in weight, normalised to 0 ... 1."""
    total, weight, norm = 0.0, 1.0, 0.0
    for layer in layers:
        total += layer.at(u, v) * weight
        norm += weight
        weight *= 0.5
    return total / norm


def octaves(seed, first_cells, count):
    return [TileNoise(seed + i, first_cells * 2**i) for i in range(count)]


def clamp_byte(x):
    return max(0, min(255, int(round(x))))


def tint(base, f):
    return tuple(clamp_byte(c * f) for c in base)


def paint(size, pixel):
    return [[pixel(x / size, y / size, x, y) for x in range(size)] for y in range(size)]


def sand():
    layers = octaves(11, 8, 4)
    ripples = TileNoise(31, 4)
    grain = random.Random(5)
    base = (196, 176, 128)

    def pixel(u, v, x, y):
        n = fractal(layers, u, v)
        # Wind ripples: bands across the tile, bent by noise so they do not read as stripes.
        ripple = math.sin((v * 6 + ripples.at(u, v) * 1.5) * 2 * math.pi)
        f = 0.84 + 0.26 * n + 0.025 * ripple + grain.uniform(-0.06, 0.06)
        return tint(base, f)

    return paint(SIZE, pixel)


def concrete():
    layers = octaves(21, 4, 5)
    stains = TileNoise(41, 3)
    speck = random.Random(9)
    base = (168, 164, 154)

    def pixel(u, v, x, y):
        n = fractal(layers, u, v)
        stain = max(0.0, stains.at(u, v) - 0.55) * 0.6
        f = 0.84 + 0.24 * n - stain + speck.uniform(-0.04, 0.04)
        if speck.random() < 0.012:
            f -= 0.22  # a pore in the cast
        # A formwork seam along the bottom of each tile, one a tile-height apart up the wall.
        if y >= SIZE - 2:
            f -= 0.16
        return tint(base, f)

    return paint(SIZE, pixel)


def brick():
    layers = octaves(51, 8, 4)
    rng = random.Random(61)
    rows, per_row = 8, 4
    brick_h = SIZE // rows
    brick_w = SIZE // per_row
    shades = [[rng.uniform(0.86, 1.1) for _ in range(per_row)] for _ in range(rows)]
    base = (190, 150, 112)  # sun-dried clay
    mortar = (206, 196, 176)

    def pixel(u, v, x, y):
        row = y // brick_h
        shifted = (x + (brick_w // 2 if row % 2 else 0)) % SIZE
        column = shifted // brick_w
        in_x, in_y = shifted % brick_w, y % brick_h
        n = fractal(layers, u, v)
        if in_y < 2 or in_x < 2:
            return tint(mortar, 0.9 + 0.15 * n)
        f = shades[row][column] * (0.86 + 0.24 * n)
        # The top edge of each brick catches the light, the bottom one sits in shadow.
        if in_y == 2:
            f *= 1.08
        elif in_y == brick_h - 1:
            f *= 0.86
        return tint(base, f)

    return paint(SIZE, pixel)


def planks():
    """A crate face: a frame of boards around horizontal planks, crossed by one diagonal brace."""
    grain = TileNoise(71, 4)
    fine = TileNoise(73, 32)
    rng = random.Random(79)
    base = (150, 110, 64)
    boards = 5
    board_h = SIZE // boards
    board_shade = [rng.uniform(0.88, 1.08) for _ in range(boards)]
    frame = 12

    def wood(u, v, f):
        # Grain runs along the board: stretch the noise across it.
        g = grain.at(u * 0.25, v * 3) * 0.6 + fine.at(u * 0.5, v * 2) * 0.4
        return f * (0.8 + 0.35 * g)

    def pixel(u, v, x, y):
        in_frame = x < frame or x >= SIZE - frame or y < frame or y >= SIZE - frame
        on_brace = abs((x - y)) < frame * 0.75
        if in_frame:
            f = wood(v, u, 1.04)
            edge = min(x, y, SIZE - 1 - x, SIZE - 1 - y)
            if edge == frame - 1:
                f *= 0.6  # the frame's inner edge casts a thin shadow
            return tint(base, f)
        if on_brace:
            f = wood(u + v, u - v, 1.0)
            if abs(x - y) >= frame * 0.75 - 1:
                f *= 0.65
            return tint(base, f)
        board = y // board_h
        f = wood(u, v, board_shade[board] * 0.92)
        if y % board_h == 0:
            f *= 0.45  # the gap between boards
        return tint(base, f)

    return paint(SIZE, pixel)


def sandbags():
    """Three staggered courses of stuffed bags per tile, each bag rounded by its shading."""
    cloth = octaves(81, 16, 3)
    rng = random.Random(89)
    base = (166, 150, 108)
    courses, per_course = 3, 2
    course_h = SIZE / courses
    bag_w = SIZE / per_course
    shades = [[rng.uniform(0.88, 1.06) for _ in range(per_course)] for _ in range(courses)]

    def pixel(u, v, x, y):
        course = int(y // course_h)
        offset = bag_w / 2 if course % 2 else 0.0
        shifted = (x + offset) % SIZE
        bag = int(shifted // bag_w)
        # Position inside the bag, -1 ... 1 on both axes.
        bx = (shifted % bag_w) / bag_w * 2 - 1
        by = (y % course_h) / course_h * 2 - 1
        # A squashed superellipse: flat top and sides, rounded corners.
        r = (abs(bx) ** 4 + abs(by) ** 3) ** 0.25
        n = fractal(cloth, u, v)
        if r > 0.98:
            return tint(base, 0.42 + 0.1 * n)  # the dark seam between bags
        light = 1.0 - 0.35 * r * r - 0.12 * by  # lit from above, rounded away at the edges
        f = shades[course][bag] * light * (0.86 + 0.22 * n)
        return tint(base, f)

    return paint(SIZE, pixel)


TEXTURES = {
    "sand": sand,
    "concrete": concrete,
    "brick": brick,
    "planks": planks,
    "sandbags": sandbags,
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, make in TEXTURES.items():
        write_png(OUT / f"{name}.png", SIZE, SIZE, make())
        print(f"wrote {OUT / name}.png")


if __name__ == "__main__":
    main()
