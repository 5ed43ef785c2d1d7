#!/usr/bin/env python3
"""Remakes the README's pictures in docs/screenshots/: the game itself, drawn by the software GL
driver with no display (SDL's offscreen driver), at given frames of seeded runs, halved in size.

    python3 tools/screenshots.py                      # configures and builds the program first
    python3 tools/screenshots.py --program build/default/fogshot

It takes a couple of minutes: the runs go side by side, the longest about 6,000 frames.

A window run given --seed runs on virtual time, a frame 1/60 s, so frame N of a run shows the same
moment on every machine. Each shot is its own run with a fresh data folder (no saved progress, no
remembered window), at the default window size; the picture is the run's last frame, box-filtered
to half size. Python's standard library only. Run it again after the look or the pace of the game
changes, look at the pictures, and commit them.
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "docs", "screenshots")
SIZE = (540, 960)
HALVE = 2

# name: (frames, seed, flags). The moments are frames of one run, the bot's seed-7 block on a fresh
# player: stage 1's first shot leaves the rifle at frame 168 (the first lesson freezes the game at
# 189); the mini-game after it starts at 760 and its first duel slows time from 1001 to 1338; the
# last stage's bazooka rocket flies from 5788 to 5969. Change them when the game's pace moves what
# they show.
SHOTS = {
    "menu": (30, 7, []),
    "shot": (172, 7, ["--autoplay"]),
    "duel": (1079, 7, ["--autoplay"]),
    "killcam": (5815, 7, ["--autoplay"]),
}


def read_png(path):
    """8-bit RGB or RGBA, not interlaced (what the game writes): (width, height, rows of RGBA)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, header = 8, bytearray(), None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in (2, 6) or interlace:
        raise ValueError(path + ": not an 8-bit RGB(A) PNG")
    bpp = 4 if color == 6 else 3
    raw = zlib.decompress(bytes(idat))
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = previous[i]
                c = previous[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    if bpp == 3:
        rows = [bytearray(b for i in range(0, stride, 3) for b in (r[i], r[i + 1], r[i + 2], 255)) for r in rows]
    return width, height, rows


def halve(width, height, rows, factor):
    """Box filter: each output pixel is the mean of a factor x factor block; the alpha is dropped."""
    w, h = width // factor, height // factor
    out = []
    n = factor * factor
    for y in range(h):
        block = rows[y * factor:(y + 1) * factor]
        line = bytearray(w * 3)
        for x in range(w):
            for c in range(3):
                total = 0
                for row in block:
                    base = x * factor * 4 + c
                    for k in range(factor):
                        total += row[base + k * 4]
                line[x * 3 + c] = (total + n // 2) // n
        out.append(line)
    return w, h, out


def write_png(path, width, height, rows):
    """RGB, each row filtered by its left neighbour (the pictures are flat colours: small files)."""
    raw = bytearray()
    for line in rows:
        raw.append(1)
        raw += line[:3]
        raw += bytes((line[i] - line[i - 3]) & 255 for i in range(3, len(line)))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def start(program, name, frames, seed, flags, work):
    shot = os.path.join(work, name + ".png")
    data = os.path.join(work, name + "-data")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
    command = [program, "--frames", str(frames), "--seed", str(seed), "--size", "%dx%d" % SIZE,
               "--data-dir", data, "--screenshot", shot, "--quiet"] + flags
    run = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return command, run, shot


def finish(command, run, shot):
    _, errors = run.communicate()
    if run.returncode != 0 or not os.path.exists(shot):
        sys.exit("screenshots: %s failed (exit %d): %s" % (" ".join(command), run.returncode, errors))
    return shot


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "default", "fogshot"))
    parser.add_argument("--no-build", action="store_true", help="use the program as it is")
    parser.add_argument("--only", nargs="*", help="names of the shots to remake: " + ", ".join(SHOTS))
    args = parser.parse_args()
    if not args.no_build:
        for step in (["cmake", "--preset", "default"], ["cmake", "--build", "--preset", "default", "--target", "fogshot"]):
            subprocess.run(step, cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        # The runs go side by side; each draws on one core.
        runs = {name: start(args.program, name, *shot, work) for name, shot in SHOTS.items()
                if not args.only or name in args.only}
        for name, run in runs.items():
            width, height, rows = read_png(finish(*run))
            out = os.path.join(OUT, name + ".png")
            write_png(out, *halve(width, height, rows, HALVE))
            print("%s  %d KB" % (os.path.relpath(out, ROOT), os.path.getsize(out) // 1024))


if __name__ == "__main__":
    main()
