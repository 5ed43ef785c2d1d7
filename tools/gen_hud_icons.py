#!/usr/bin/env python3
"""Draws the HUD's icons as white silhouettes on transparent ground (the HUD tints them):
assets/textures/icon_helicopter.png, the escape counter's helicopter. Run again after a change:

    python3 tools/gen_hud_icons.py
"""
import math
import pathlib
import struct
import zlib

SIZE = 128
SUPER = 4  # samples per pixel along each axis, for smooth edges


def inside_helicopter(x, y):
    """x, y in 0..1, y up. A side view facing left: cabin, tail boom, fin, rotor, mast, skids."""
    # Cabin: an ellipse.
    if ((x - 0.40) / 0.25) ** 2 + ((y - 0.45) / 0.17) ** 2 <= 1.0:
        return True
    # Tail boom, narrowing towards the fin.
    if 0.55 <= x <= 0.90:
        half = 0.05 - 0.025 * (x - 0.55) / 0.35
        if abs(y - 0.50) <= half:
            return True
    # Tail fin.
    if 0.84 <= x <= 0.93 and 0.48 <= y <= 0.66 and y - 0.48 <= (x - 0.82) * 2.4:
        return True
    # Mast and rotor blade.
    if abs(x - 0.40) <= 0.025 and 0.60 <= y <= 0.70:
        return True
    if 0.08 <= x <= 0.80 and abs(y - 0.71) <= 0.022:
        return True
    # Skids on two struts.
    if 0.18 <= x <= 0.62 and abs(y - 0.20) <= 0.022:
        return True
    for strut in (0.30, 0.50):
        if abs(x - strut) <= 0.02 and 0.20 <= y <= 0.32:
            return True
    # The skids' turned-up nose.
    if 0.14 <= x <= 0.19 and 0.20 <= y <= 0.26 and (0.19 - x) <= (y - 0.18) * 1.2:
        return True
    return False


def draw():
    rows = []
    for row in range(SIZE):
        line = bytearray([0])  # filter type: none
        for col in range(SIZE):
            hits = 0
            for sy in range(SUPER):
                for sx in range(SUPER):
                    x = (col + (sx + 0.5) / SUPER) / SIZE
                    y = 1.0 - (row + (sy + 0.5) / SUPER) / SIZE
                    hits += inside_helicopter(x, y)
            alpha = round(255 * hits / (SUPER * SUPER))
            line += bytes((255, 255, 255, alpha))
        rows.append(bytes(line))
    return b"".join(rows)


def png(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "textures" / "icon_helicopter.png"
    out.write_bytes(png(SIZE, SIZE, draw()))
    print(out)


if __name__ == "__main__":
    main()
