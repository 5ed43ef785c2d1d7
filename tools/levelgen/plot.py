# Top view of the generated level, 8 px a metre.
import sys, math, json
sys.argv = ["gen.py"]
import io, contextlib
buf = io.StringIO()
with contextlib.redirect_stdout(buf):
    exec(open("gen.py").read())
from png import save
from geo import *
SCALE = 8
W = int((WORLD_X[1] - WORLD_X[0]) * SCALE); H = int((WORLD_Z[1] - WORLD_Z[0]) * SCALE)
pix = bytearray([200, 195, 185] * W * H)
def px(p): return ((p[0] - WORLD_X[0]) * SCALE, (WORLD_Z[1] - p[1]) * SCALE)
def fill_poly(poly, col):
    pts = [px(p) for p in poly]
    ys = [p[1] for p in pts]
    for y in range(max(0, int(min(ys))), min(H, int(max(ys)) + 1)):
        xs = []
        for i in range(len(pts)):
            a, b = pts[i], pts[(i + 1) % len(pts)]
            if (a[1] <= y < b[1]) or (b[1] <= y < a[1]):
                xs.append(a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
        xs.sort()
        for i in range(0, len(xs) - 1, 2):
            for x in range(max(0, int(xs[i])), min(W, int(xs[i + 1]) + 1)):
                pix[(y * W + x) * 3:(y * W + x) * 3 + 3] = bytes(col)
def dot_at(p, r, col):
    fill_poly([add(p, (r * math.cos(a), r * math.sin(a))) for a in [k * math.pi / 6 for k in range(12)]], col)
def hexcol(h): return [int(h[1:3], 16), int(h[3:5], 16), int(h[5:7], 16)]
for s in STREETS:
    fill_poly(rect_corners(mul(add(s.a, s.b), .5), s.u, s.length, 2 * s.half), [70, 72, 78])
for part in ground_parts[1:]:
    if "box" not in part: continue
    size = part["box"]; pos = part["position"]; yaw = part.get("rotation", [0, 0, 0])[1]
    c = (pos[0] + GROUND_POS[0], pos[2] + GROUND_POS[2])
    u = (math.cos(math.radians(-yaw)), math.sin(math.radians(-yaw)))
    mats = {0: None, 1: [70, 72, 78], 2: [240, 240, 235], 3: [140, 135, 128], 4: [205, 187, 156], 5: [125, 174, 90], 6: [226, 190, 58], 7: [40, 40, 40]}
    col = mats[part.get("submesh", 0)]
    if col: fill_poly(rect_corners(c, u, size[0], size[2]), col)
for b, poly in zip(buildings, placed):
    col = hexcol(b["components"][0]["Materials"][0])
    fill_poly(poly, col)
for p, r, tall in placed_furniture:
    dot_at(p, max(r * 0.6, 0.3), [20, 120, 20] if tall else [120, 60, 20])
for t in traffic:
    for c in t["children"]:
        dot_at((c["position"][0], c["position"][2]), 0.4, [255, 60, 160])
for name, c in SPOTS.items():
    fill_poly([add(c, (3 * math.cos(a), 3 * math.sin(a))) for a in [k * math.pi / 16 for k in range(32)]], [150, 190, 230])
    for deg in STAGE_DEGREES:
        a = math.radians(deg)
        dot_at(add(c, (8 * math.cos(a), 8 * math.sin(a))), 0.6, [255, 255, 0])
        dot_at(add(c, (11 * math.cos(a), 11 * math.sin(a))), 0.4, [255, 0, 0])
for x, y in ROAD: dot_at((x, Z_MARKET), 0.5, [0, 255, 255])
dot_at((TOWER[0][0], TOWER[0][1]), 1.5, [242, 194, 48])
dot_at((0, -14), 0.6, [0, 0, 255])
save("/tmp/levelgen/map.png", W, H, pix)
print("saved")
