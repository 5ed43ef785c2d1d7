#!/usr/bin/env python3
"""Draws the hint's hand sign (assets/textures/hint_hand.png): a white pointing hand with a dark
outline, the index finger up, its tip at the top centre of the image so that a sprite lowered by half
its height points at its object's position. Run it again after changing the shape."""
import math
import os
import struct
import zlib

SIZE = 128
SAMPLES = 4  # per axis, for smooth edges
OUTLINE = 0.035
FILL = (255, 255, 255)
EDGE = (40, 44, 52)


def capsule(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy or 1.0)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy) - r


def rounded_box(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def hand(px, py):
    parts = [
        rounded_box(px, py, 0.30, 0.10, 0.74, 0.50, 0.12),   # palm
        capsule(px, py, 0.42, 0.45, 0.42, 0.91, 0.075),      # index finger, tip at the top
        capsule(px, py, 0.52, 0.47, 0.54, 0.56, 0.07),       # folded fingers
        capsule(px, py, 0.62, 0.46, 0.64, 0.53, 0.065),
        capsule(px, py, 0.70, 0.43, 0.71, 0.48, 0.055),
        capsule(px, py, 0.33, 0.30, 0.19, 0.47, 0.07),       # thumb
        rounded_box(px, py, 0.33, 0.00, 0.71, 0.14, 0.03),   # cuff
    ]
    return min(parts)


def pixel(x, y):
    inside = edge = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            px = (x + (sx + 0.5) / SAMPLES) / SIZE
            py = 1.0 - (y + (sy + 0.5) / SAMPLES) / SIZE
            d = hand(px, py)
            if d < -OUTLINE:
                inside += 1
            elif d < 0.0:
                edge += 1
    n = SAMPLES * SAMPLES
    covered = inside + edge
    if covered == 0:
        return (0, 0, 0, 0)
    w = inside / covered
    rgb = tuple(round(FILL[i] * w + EDGE[i] * (1 - w)) for i in range(3))
    return rgb + (round(255 * covered / n),)


def write_png(path, rows):
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures")
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    write_png(os.path.join(root, "hint_hand.png"), rows)


if __name__ == "__main__":
    main()
