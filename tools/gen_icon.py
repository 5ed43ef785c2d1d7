#!/usr/bin/env python3
"""Writes assets/icons/fogshot.png: the program's icon, 256 x 256 RGBA, in the game's flat-shaded
low-poly look: the helicopter in a sniper's scope above the fog ring and the pedestal.

    python3 tools/gen_icon.py            # from the repository root

Python's standard library only. Every shape is a polygon of a few straight sides in one flat
colour; the lit and the shaded faces of a solid are two colours. The picture is drawn at four times
the size and averaged down, which smooths the edges. Run it again after changing the look; the
output is committed (the window shows it, and the installed desktop entry names it).
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "icons", "fogshot.png")
SIZE = 256
SCALE = 4
N = SIZE * SCALE

# The game's palette: the pale fog, the asphalt, the HUD's yellow, the helicopter's dark green.
SKY_TOP, SKY_MID, SKY_LOW = (0x3C, 0x55, 0x70), (0x4A, 0x68, 0x86), (0x5C, 0x7C, 0x99)
FOG_LIGHT, FOG_SHADE = (0xE4, 0xE7, 0xEC), (0xC3, 0xC9, 0xD2)
ASPHALT, ASPHALT_SHADE = (0x4E, 0x53, 0x5B), (0x3E, 0x42, 0x49)
YELLOW, YELLOW_SIDE, YELLOW_DARK = (0xFF, 0xC8, 0x3D), (0xD9, 0x9E, 0x24), (0xA8, 0x76, 0x18)
HELI, HELI_SHADE, ROTOR = (0x2F, 0x4D, 0x38), (0x22, 0x3A, 0x2A), (0x1A, 0x22, 0x1E)
GLASS = (0x9F, 0xC9, 0xD8)
RED, RED_SHADE = (0xE8, 0x46, 0x3A), (0xB8, 0x30, 0x28)


class Canvas:
    """RGB samples at N x N and a coverage mask (the rounded square); polygons fill by even-odd."""

    def __init__(self):
        self.rows = [bytearray(N * 3) for _ in range(N)]
        self.mask = [bytearray(N) for _ in range(N)]

    def fill(self, contours, color, mask=False):
        # Contours in icon units (0..SIZE); several make holes (even-odd).
        edges = []
        for contour in contours:
            pts = [(x * SCALE, y * SCALE) for x, y in contour]
            for i in range(len(pts)):
                a, b = pts[i], pts[(i + 1) % len(pts)]
                if a[1] != b[1]:
                    edges.append((a, b) if a[1] < b[1] else (b, a))
        if not edges:
            return
        top = max(0, int(min(e[0][1] for e in edges)))
        bottom = min(N - 1, int(max(e[1][1] for e in edges)) + 1)
        pixel = bytes(color)
        for y in range(top, bottom + 1):
            cy = y + 0.5
            xs = sorted(a[0] + (cy - a[1]) * (b[0] - a[0]) / (b[1] - a[1])
                        for a, b in edges if a[1] <= cy < b[1])
            row, mrow = self.rows[y], self.mask[y]
            for i in range(0, len(xs) - 1, 2):
                x0 = max(0, int(math.ceil(xs[i] - 0.5)))
                x1 = min(N, int(math.ceil(xs[i + 1] - 0.5)))
                if x1 <= x0:
                    continue
                if mask:
                    mrow[x0:x1] = b"\x01" * (x1 - x0)
                row[x0 * 3:x1 * 3] = pixel * (x1 - x0)

    def png(self):
        raw = bytearray()
        for y in range(SIZE):
            raw.append(0)  # no filter
            for x in range(SIZE):
                r = g = b = covered = 0
                for sy in range(y * SCALE, y * SCALE + SCALE):
                    row, mrow = self.rows[sy], self.mask[sy]
                    for sx in range(x * SCALE, x * SCALE + SCALE):
                        if mrow[sx]:
                            covered += 1
                            r += row[sx * 3]
                            g += row[sx * 3 + 1]
                            b += row[sx * 3 + 2]
                if covered:
                    raw += bytes((r // covered, g // covered, b // covered, covered * 255 // (SCALE * SCALE)))
                else:
                    raw += b"\x00\x00\x00\x00"

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def ellipse(cx, cy, rx, ry, sides, start=0.0):
    return [(cx + rx * math.cos(start + 2 * math.pi * i / sides), cy + ry * math.sin(start + 2 * math.pi * i / sides))
            for i in range(sides)]


def rounded_square(margin, radius, corner_sides=6):
    pts = []
    lo, hi = margin + radius, SIZE - margin - radius
    for cx, cy, a0 in ((hi, lo, -90), (hi, hi, 0), (lo, hi, 90), (lo, lo, 180)):
        for i in range(corner_sides + 1):
            a = math.radians(a0 + 90 * i / corner_sides)
            pts.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return pts


def quad(cx, cy, w, h, angle=0.0):
    c, s = math.cos(angle), math.sin(angle)
    return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2))]


def draw():
    c = Canvas()
    # The backdrop: a rounded square of sky in three faceted bands.
    c.fill([rounded_square(8, 44)], SKY_MID, mask=True)
    c.fill([[(0, 0), (SIZE, 0), (SIZE, 70), (150, 96), (0, 78)]], SKY_TOP)
    c.fill([[(0, 150), (110, 132), (SIZE, 146), (SIZE, SIZE), (0, SIZE)]], SKY_LOW)

    # The fog ring around the street, seen from the pedestal: a wide low-poly disc, lit above.
    c.fill([ellipse(128, 200, 150, 58, 14)], FOG_SHADE)
    c.fill([ellipse(128, 194, 144, 50, 14)], FOG_LIGHT)
    c.fill([ellipse(128, 200, 96, 30, 12)], ASPHALT_SHADE)
    c.fill([ellipse(128, 197, 92, 26, 12)], ASPHALT)

    # The pedestal: a hexagonal block, its top in the HUD's yellow and two shaded sides.
    top = ellipse(128, 206, 38, 12, 6, math.radians(30))
    c.fill([[top[0], top[1], (top[1][0], top[1][1] + 22), (top[0][0], top[0][1] + 22)]], YELLOW_SIDE)
    c.fill([[top[1], top[2], (top[2][0], top[2][1] + 22), (top[1][0], top[1][1] + 22)]], YELLOW_DARK)
    c.fill([[top[5], top[0], (top[0][0], top[0][1] + 22), (top[5][0], top[5][1] + 22)]], YELLOW_DARK)
    c.fill([top], YELLOW)

    # The helicopter, side on, flying left: a faceted body, a tail boom, skids and the rotor.
    c.fill([[(96, 98), (112, 84), (142, 82), (156, 94), (150, 112), (104, 114)]], HELI)
    c.fill([[(96, 98), (104, 114), (150, 112), (152, 106), (100, 104)]], HELI_SHADE)
    c.fill([[(100, 96), (112, 86), (120, 86), (116, 100)]], GLASS)
    c.fill([[(150, 92), (196, 90), (198, 96), (152, 104)]], HELI)
    c.fill([[(190, 78), (200, 78), (202, 98), (194, 98)]], HELI_SHADE)
    c.fill([quad(128, 78, 120, 4)], ROTOR)
    c.fill([quad(128, 81, 6, 6)], ROTOR)
    c.fill([quad(126, 122, 58, 3)], ROTOR)
    c.fill([quad(112, 117, 3, 8), quad(140, 117, 3, 8)], ROTOR)

    # The scope on it: a ring, four posts towards the middle and a dot.
    ring = [ellipse(128, 100, 62, 62, 20), ellipse(128, 100, 54, 54, 20)]
    c.fill(ring, RED)
    c.fill([ellipse(128, 100, 54, 54, 20), ellipse(128, 100, 52, 52, 20)], RED_SHADE)
    for cx, cy, w, h in ((128, 48, 5, 30), (128, 152, 5, 30), (76, 100, 30, 5), (180, 100, 30, 5)):
        c.fill([quad(cx, cy, w, h)], RED)
    c.fill([ellipse(128, 100, 4, 4, 8)], RED)
    return c


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(draw().png())
    print("wrote", os.path.relpath(OUT))


if __name__ == "__main__":
    main()
