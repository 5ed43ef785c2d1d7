#!/usr/bin/env python3
"""Generates the "Level" object of assets/scenes/Main.json: a low-poly city street plan laid out
around the four fog spots, with the pedestal, the helicopter's roof pad, the mini-game road, three
traffic loops and the LevelView. Run from this folder: ./gen.py --write ../../assets/scenes/Main.json."""
import json
import math
import random
import sys

from geo import *
import emit

# ---------------------------------------------------------------- world constants
GROUND_POS = (17.8, -0.11, 8.96)  # the Ground transform's local position (LevelView.SetGroundHeight)
WORLD_X = (-52.0, 48.0)
WORLD_Z = (-34.0, 46.0)
HALF = 2.5       # road half width: two lanes of 2.5 m
LANE = 0.95      # lane centre offset of the traffic loops: cars keep close to the centre line
SETBACK = 4.5    # road half width + 2 m pavement: building line
KERB = 0.25
STOREY = 3.2

SPOTS = {"Spot0": (8.3, 14.6), "Spot1": (0.0, 0.0), "Spot2": (-7.55, 14.55), "Spot3": (-10.5, 0.0)}
STAGE_DEGREES = [0.0, 40.0, 80.0]   # LevelDegree 40, three stages a block
PEDESTAL_RING = 8.0                 # fog radius 3 + 5
CAMERA_RING = 11.0                  # the orbit camera stands 3 behind the player
SECTOR = (-14.0, 94.0, 13.0)        # degrees and radius kept free of tall things on the player's side

rng = random.Random(20241223)

def ring_places(radius):
    out = []
    for c in SPOTS.values():
        for deg in STAGE_DEGREES:
            a = math.radians(deg)
            out.append(add(c, (radius * math.cos(a), radius * math.sin(a))))
    return out

PEDESTALS = ring_places(PEDESTAL_RING)
CAMERAS = ring_places(CAMERA_RING)

# ---------------------------------------------------------------- palette
C = {
    "pavement": "#B9B3A8", "asphalt": "#43474D", "marking": "#EDEDE6", "kerb": "#8F8A82",
    "plaza": "#CDBB9C", "grass": "#7DAE5A",
    "glass": "#5D7D99", "trim": "#6F6A63", "roof": "#55524E",
    "metal": "#3A3D42", "lamp": "#FFE7A3", "wood": "#9A6434", "trunk": "#6B4A2B",
    "leaf": "#4E8A3A", "leaf2": "#6A9E3E", "pine": "#3F7A4A",
    "stone": "#CFC8BA", "stoneDark": "#A69F91", "water": "#6FB3D9",
    "red": "#E0483E", "amber": "#F2B33D", "green": "#4CC76A", "signal": "#2B2D31",
    "yellow": "#E2BE3A", "iron": "#2E3135",
    "pad": "#3B3F45", "padMark": "#F2C230", "fog": "#C7CFD9EB", "marker": "#FF3FA4",
}
WALLS = ["#B5523B", "#D9B779", "#4E8C8A", "#E8DCC0", "#6C7A89", "#C96F4A", "#9CC5A1", "#9C8CB9",
         "#D98C5F", "#A9B8C4", "#E3C565", "#8D6E63"]
ACCENTS = ["#2F6F8F", "#B23A48", "#3C7A3B", "#D17A22", "#5B4B8A", "#2E2E2E"]

# ---------------------------------------------------------------- streets
class Street:
    def __init__(self, name, a, b, half=HALF):
        self.name, self.a, self.b, self.half = name, a, b, half
        self.u = norm(sub(b, a))
        self.length = length(sub(b, a))

    def local(self, p):
        """(along, across) of p; across is positive on the left."""
        d = sub(p, self.a)
        return dot(d, self.u), cross(self.u, d)

    def covers(self, p, extra=0.0, end=0.0):
        t, s = self.local(p)
        return -end <= t <= self.length + end and abs(s) < self.half + extra

A1_DIR = norm((2.95, 14.55))   # through Spot3 and Spot2
A2_DIR = norm((8.3, 14.6))     # through Spot1 and Spot0
Z_MARKET, Z_SOUTH, Z_NORTH, Z_UPPER = -16.0, 0.0, 14.6, 34.0
X_WEST, X_EAST = -34.0, 36.0

def along_to_z(origin, u, z):
    return add(origin, mul(u, (z - origin[1]) / u[1]))

STREETS = [
    Street("Market", (WORLD_X[0], Z_MARKET), (WORLD_X[1], Z_MARKET)),
    Street("South", (WORLD_X[0], Z_SOUTH), (WORLD_X[1], Z_SOUTH)),
    Street("North", (WORLD_X[0], Z_NORTH), (WORLD_X[1], Z_NORTH)),
    Street("Upper", (X_WEST, Z_UPPER), (X_EAST, Z_UPPER)),
    Street("West", (X_WEST, WORLD_Z[0]), (X_WEST, WORLD_Z[1])),
    Street("East", (X_EAST, WORLD_Z[0]), (X_EAST, WORLD_Z[1])),
    Street("Stem", (0.0, WORLD_Z[0]), (0.0, Z_SOUTH)),
    Street("AvenueWest", SPOTS["Spot3"], along_to_z(SPOTS["Spot3"], A1_DIR, Z_UPPER)),
    Street("AvenueEast", SPOTS["Spot1"], along_to_z(SPOTS["Spot1"], A2_DIR, Z_UPPER)),
]
S = {s.name: s for s in STREETS}

def on_any_road(p, extra=0.0, skip=None):
    return any(s.covers(p, extra, extra) for s in STREETS if s is not skip)

# ---------------------------------------------------------------- clearance rules
def sector_points():
    pts = []
    lo, hi, radius = SECTOR
    for name, c in SPOTS.items():
        a = lo
        while a <= hi:
            r = 1.0
            while r <= radius:
                pts.append(add(c, (r * math.cos(math.radians(a)), r * math.sin(math.radians(a)))))
                r += 0.5
            a += 3.0
    return pts

SECTOR_POINTS = sector_points()

def in_sector(p):
    lo, hi, radius = SECTOR
    for c in SPOTS.values():
        d = sub(p, c)
        r = length(d)
        if r < 0.5 or r > radius: continue
        a = math.degrees(math.atan2(d[1], d[0]))
        if lo <= a <= hi: return True
    return False

ESCAPE = (165.0, 275.0, 7.0)

def in_escape(p):
    lo, hi, radius = ESCAPE
    for c in SPOTS.values():
        d = sub(p, c)
        r = length(d)
        if r > radius: continue
        a = math.degrees(math.atan2(d[1], d[0])) % 360.0
        if lo <= a <= hi: return True
    return False

def tall_point_ok(p, radius=0.5):
    """Something taller than a bench: off the roads and out of every player's view sector."""
    if on_any_road(p, radius + 0.2): return False
    # Right by the camera the air is clear of fog: a pole there would cut through the view.
    if any(length(sub(p, q)) < 4.5 for q in CAMERAS + PEDESTALS): return False
    for q in [p] + [add(p, (radius * math.cos(k), radius * math.sin(k))) for k in (0, 1.57, 3.14, 4.71)]:
        if in_sector(q) or in_escape(q): return False
    return True

def far_points():
    # Where enemies escape and climb the helicopter's rope: across the circle from the players.
    pts = []
    for c in SPOTS.values():
        for a in range(150, 291, 5):
            for r in (3.0, 4.0, 5.0, 6.0, 7.0, 7.5):
                pts.append(add(c, (r * math.cos(math.radians(a)), r * math.sin(math.radians(a)))))
    return pts

FAR_POINTS = far_points()

def building_ok(poly, height):
    for c in SPOTS.values():
        d = polygon_point_distance(poly, c)
        if d < 5.0: return False
        if d < 11.5 and height > 3 * STOREY + 0.1: return False
    return not any(point_in_convex(p, poly) for p in SECTOR_POINTS + FAR_POINTS)

# ---------------------------------------------------------------- scene helpers
def obj(name, position=None, rotation=None, components=None, children=None, layer=None, active=None,
        scale=None):
    o = {"name": name}
    if layer is not None: o["layer"] = layer
    if active is not None: o["active"] = active
    if position is not None: o["position"] = list(position)
    if rotation is not None and any(abs(r) > 1e-6 for r in rotation): o["rotation"] = list(rotation)
    if scale is not None: o["scale"] = scale
    if components: o["components"] = components
    if children: o["children"] = children
    return o

def renderer(mesh, materials):
    return {"type": "MeshRenderer", "Mesh": mesh, "Materials": materials}

def box(size, position, rotation=None, submesh=0):
    p = {"box": list(size), "position": list(position)}
    if rotation is not None and any(abs(r) > 1e-6 for r in rotation): p["rotation"] = list(rotation)
    if submesh: p["submesh"] = submesh
    return p

def cyl(r, h, position, segments=10, submesh=0, rotation=None):
    p = {"cylinder": [r, h], "segments": segments, "position": list(position)}
    if rotation is not None: p["rotation"] = list(rotation)
    if submesh: p["submesh"] = submesh
    return p

def sphere(r, position, segments=8, rings=4, submesh=0):
    p = {"sphere": r, "segments": segments, "rings": rings, "position": list(position)}
    if submesh: p["submesh"] = submesh
    return p

def cone(r, h, position, segments=8, submesh=0):
    p = {"cone": [r, h], "segments": segments, "position": list(position)}
    if submesh: p["submesh"] = submesh
    return p

def to_ground(p, y):
    """World (x, z) and height to the Ground's local frame."""
    return [p[0] - GROUND_POS[0], y - GROUND_POS[1], p[1] - GROUND_POS[2]]

# ---------------------------------------------------------------- ground: slab, roads, markings, kerbs
ground_parts = []
SUB_BASE, SUB_ASPHALT, SUB_MARK, SUB_KERB, SUB_PLAZA, SUB_GRASS, SUB_YELLOW, SUB_IRON = range(8)
ground_materials = [C["pavement"], C["asphalt"], C["marking"], C["kerb"], C["plaza"], C["grass"], C["yellow"],
                    C["iron"]]

def ground_box(center, size_x, size_z, height, top, yaw=0.0, submesh=0):
    ground_parts.append(box([size_x, height, size_z], to_ground(center, top - height / 2), [0, yaw, 0], submesh))

world_center = ((WORLD_X[0] + WORLD_X[1]) / 2, (WORLD_Z[0] + WORLD_Z[1]) / 2)
world_size = (WORLD_X[1] - WORLD_X[0], WORLD_Z[1] - WORLD_Z[0])
ground_box(world_center, world_size[0], world_size[1], 0.2, 0.0, 0.0, SUB_BASE)

for s in STREETS:
    ground_box(mul(add(s.a, s.b), 0.5), s.half * 2, s.length, 0.02, 0.02, yaw_of(s.u), SUB_ASPHALT)

def runs(street, offset, clear, step=0.25):
    """Stretches of the line at `offset` across `street` that stay `clear` off every other road."""
    out, start, t = [], None, 0.0
    n = left_of(street.u)
    while t <= street.length + 1e-6:
        p = add(add(street.a, mul(street.u, t)), mul(n, offset))
        inside = on_any_road(p, clear, skip=street) or not (WORLD_X[0] <= p[0] <= WORLD_X[1] and
                                                            WORLD_Z[0] <= p[1] <= WORLD_Z[1])
        if not inside and start is None: start = t
        if inside and start is not None:
            out.append((start, t - step)); start = None
        t += step
    if start is not None: out.append((start, street.length))
    return [(a, b) for a, b in out if b - a > 0.3]

def line_part(street, offset, t0, t1, width, height, top, submesh):
    n = left_of(street.u)
    mid = add(add(street.a, mul(street.u, (t0 + t1) / 2)), mul(n, offset))
    ground_box(mid, width, t1 - t0, height, top, yaw_of(street.u), submesh)

for s in STREETS:
    for side in (-1, 1):
        for t0, t1 in runs(s, side * (s.half + KERB / 2), 0.35):
            line_part(s, side * (s.half + KERB / 2), t0, t1, KERB, 0.12, 0.12, SUB_KERB)
    for t0, t1 in runs(s, 0.0, 1.2):
        t = t0 + 0.6
        while t + 1.6 <= t1 - 0.6:
            line_part(s, 0.0, t, t + 1.6, 0.14, 0.01, 0.03, SUB_MARK)
            t += 4.0

# Zebra crossings on every arm of the arena crossings and at the Stem's two ends.
def arms_of(center):
    arms = []
    for s in STREETS:
        t, across = s.local(center)
        if abs(across) > 0.2: continue
        if t > 1.0: arms.append(mul(s.u, -1))
        if t < s.length - 1.0: arms.append(s.u)
    return sorted(arms, key=lambda u: math.atan2(u[1], u[0]))

def zebra(center):
    arms = arms_of(center)
    for i, u in enumerate(arms):
        angles = []
        for j, v in enumerate(arms):
            if j != i: angles.append(math.acos(max(-1.0, min(1.0, dot(u, v)))))
        gap = min(angles)
        start = max(2.7, HALF / math.tan(gap / 2) + 0.2)
        mid = add(center, mul(u, start + 1.0))
        across = left_of(u)
        for k in range(5):
            p = add(mid, mul(across, -2.0 + k * 1.0))
            ground_box(p, 0.5, 2.0, 0.01, 0.03, yaw_of(u), SUB_MARK)

JUNCTIONS = {
    "Spot0": (8.3, 14.6), "Spot1": (0.0, 0.0), "Spot2": along_to_z(SPOTS["Spot3"], A1_DIR, Z_NORTH),
    "Spot3": (-10.5, 0.0), "Stem": (0.0, Z_MARKET),
}
# Inside the fog circle the crossing itself must read: a yellow box junction and manhole covers.
def box_junction(center, yaw):
    u = (math.cos(math.radians(-yaw)), math.sin(math.radians(-yaw)))
    v = left_of(u)
    h = HALF - 0.35
    for sx, sz, lx, lz in ((0, -h, 2 * h, 0.14), (0, h, 2 * h, 0.14), (-h, 0, 0.14, 2 * h), (h, 0, 0.14, 2 * h)):
        p = add(center, add(mul(u, sx), mul(v, sz)))
        ground_box(p, lx, lz, 0.01, 0.03, yaw, SUB_YELLOW)
    for diagonal in (45.0, -45.0):
        d = (math.cos(math.radians(diagonal)), math.sin(math.radians(diagonal)))
        n = left_of(d)
        for k in (-2, -1, 0, 1, 2):
            off = k * 1.0
            # The stripe along d at offset off, clipped to the box |x|, |z| <= h (box frame).
            ts = []
            for axis in (0, 1):
                if abs(d[axis]) < 1e-6: continue
                for bound in (-h, h):
                    t = (bound - n[axis] * off) / d[axis]
                    q = (n[0] * off + d[0] * t, n[1] * off + d[1] * t)
                    if abs(q[0]) <= h + 1e-6 and abs(q[1]) <= h + 1e-6: ts.append(t)
            if len(ts) < 2 or max(ts) - min(ts) < 0.4: continue
            mid_t = (max(ts) + min(ts)) / 2
            local = (n[0] * off + d[0] * mid_t, n[1] * off + d[1] * mid_t)
            p = add(center, add(mul(u, local[0]), mul(v, local[1])))
            dir_world = add(mul(u, d[0]), mul(v, d[1]))
            ground_box(p, 0.14, max(ts) - min(ts), 0.01, 0.03, yaw_of(dir_world), SUB_YELLOW)

for name, c in JUNCTIONS.items():
    zebra(c)
    if name.startswith("Spot"):
        box_junction(c, 0.0)
        for offset in ((1.6, -1.9), (-2.0, 1.4)):
            ground_parts.append(cyl(0.34, 0.012, to_ground(add(c, offset), 0.026), 10, SUB_IRON))

# ---------------------------------------------------------------- blocks and their buildings
class Line:
    def __init__(self, street=None, point=None, direction=None):
        if street:
            self.p, self.u, self.street = street.a, street.u, street
        else:
            self.p, self.u, self.street = point, direction, None

EDGE_S = Line(point=(0, WORLD_Z[0]), direction=(1, 0))
EDGE_N = Line(point=(0, WORLD_Z[1]), direction=(1, 0))
EDGE_W = Line(point=(WORLD_X[0], 0), direction=(0, 1))
EDGE_E = Line(point=(WORLD_X[1], 0), direction=(0, 1))

def L(name): return Line(street=S[name])

def block_polygon(lines, interior, setback):
    shifted = []
    for line in lines:
        n = left_of(line.u)
        if cross(line.u, sub(interior, line.p)) < 0: n = mul(n, -1)
        off = setback if line.street else 0.0
        shifted.append((add(line.p, mul(n, off)), line.u, line.street))
    poly = []
    for i in range(len(shifted)):
        p, u, _ = shifted[i - 1]
        q, v, _ = shifted[i]
        poly.append(line_intersection(p, u, q, v))
    return poly, [st for _, _, st in shifted]

BLOCKS = {
    "SW": ([L("Market"), L("Stem"), L("South"), L("West")], (-17, -8)),
    "SE": ([L("Market"), L("East"), L("South"), L("Stem")], (18, -8)),
    "SSW": ([EDGE_S, L("Stem"), L("Market"), L("West")], (-17, -25)),
    "SSE": ([EDGE_S, L("East"), L("Market"), L("Stem")], (18, -25)),
    "MW": ([L("South"), L("AvenueWest"), L("North"), L("West")], (-22, 7)),
    "ME": ([L("South"), L("East"), L("North"), L("AvenueEast")], (22, 7)),
    "NW": ([L("North"), L("AvenueWest"), L("Upper"), L("West")], (-20, 24)),
    "NE": ([L("North"), L("East"), L("Upper"), L("AvenueEast")], (28, 24)),
    "UN": ([L("Upper"), EDGE_E, EDGE_N, EDGE_W], (0, 40)),
    "WC1": ([EDGE_S, L("West"), L("Market"), EDGE_W], (-45, -25)),
    "WC2": ([L("Market"), L("West"), L("South"), EDGE_W], (-45, -8)),
    "WC3": ([L("South"), L("West"), L("North"), EDGE_W], (-45, 7)),
    "WC4": ([L("North"), L("West"), EDGE_N, EDGE_W], (-45, 30)),
    "EC1": ([EDGE_S, EDGE_E, L("Market"), L("East")], (44, -25)),
    "EC2": ([L("Market"), EDGE_E, L("South"), L("East")], (44, -8)),
    "EC3": ([L("South"), EDGE_E, L("North"), L("East")], (44, 7)),
    "EC4": ([L("North"), EDGE_E, EDGE_N, L("East")], (44, 30)),
}
# Open squares: the wedge between the avenues and the square north of the north street.
OPEN_BLOCKS = {
    "MM": ([L("South"), L("AvenueEast"), L("North"), L("AvenueWest")], (-2, 7)),
    "NM": ([L("North"), L("AvenueEast"), L("Upper"), L("AvenueWest")], (4, 24)),
}

def building_mesh(w, d, storeys, shop, roof, helipad=False):
    h = storeys * STOREY
    parts = [box([w, h, d], [0, h / 2, 0])]
    for i in range(storeys):
        y0 = i * STOREY
        if i == 0:
            band = 1.9 if shop else 1.2
            parts.append(box([w + 0.06, band, d + 0.06], [0, 0.5 + band / 2 + (0 if shop else 0.5), 0], submesh=1))
        else:
            parts.append(box([w + 0.06, 1.25, d + 0.06], [0, y0 + 1.65, 0], submesh=1))
            parts.append(box([w + 0.14, 0.16, d + 0.14], [0, y0 + 0.05, 0], submesh=2))
    # Piers split the bands into windows.
    for sign in (-1, 1):
        count = max(2, int(round(w / 2.6)))
        for k in range(count + 1):
            x = -w / 2 + 0.15 + k * (w - 0.3) / count
            parts.append(box([0.3, h - 0.2, 0.12], [x, h / 2, sign * (d / 2 + 0.05)]))
        count = max(2, int(round(d / 2.6)))
        for k in range(count + 1):
            z = -d / 2 + 0.15 + k * (d - 0.3) / count
            parts.append(box([0.12, h - 0.2, 0.3], [sign * (w / 2 + 0.05), h / 2, z]))
    parts.append(box([w + 0.35, 0.4, d + 0.35], [0, h + 0.1, 0], submesh=2))
    parts.append(box([1.3, 2.3, 0.12], [0, 1.15, -d / 2 - 0.07], submesh=3))
    if shop:
        parts.append(box([w * 0.7, 0.1, 1.1], [0, 2.75, -d / 2 - 0.55], [-12, 0, 0], submesh=3))
    if helipad:
        parts.append(cyl(min(w, d) * 0.45, 0.12, [0, h + 0.36, 0], 16, submesh=4))
        parts.append(cyl(min(w, d) * 0.4, 0.02, [0, h + 0.43, 0], 16, submesh=5))
        parts.append(cyl(min(w, d) * 0.34, 0.03, [0, h + 0.44, 0], 16, submesh=4))
        for x in (-0.7, 0.7):
            parts.append(box([0.3, 0.02, 2.2], [x, h + 0.47, 0], submesh=6))
        parts.append(box([1.1, 0.02, 0.3], [0, h + 0.47, 0], submesh=6))
    elif roof == "tank":
        parts.append(cyl(0.7, 1.4, [w * 0.22, h + 1.0, d * 0.15], 8, submesh=2))
        parts.append(box([1.2, 0.8, 1.0], [-w * 0.25, h + 0.7, -d * 0.1], submesh=2))
    elif roof == "hut":
        parts.append(box([2.2, 2.2, 2.0], [w * 0.2, h + 1.2, 0], submesh=0))
        parts.append(box([2.4, 0.2, 2.2], [w * 0.2, h + 2.35, 0], submesh=2))
    elif roof == "units":
        for k in range(2):
            parts.append(box([1.0, 0.7, 1.0], [-w * 0.3 + k * 1.4, h + 0.65, d * 0.2], submesh=2))
    name = "Building%gx%gx%d%s%s" % (w, d, storeys, "s" if shop else "", "h" if helipad else roof[0])
    return {"name": name, "parts": parts}

buildings = []
placed = []

def place_building(center, u, w, d, storeys, shop, roof, helipad=False, name=None):
    poly = rect_corners(center, u, w, d)
    n = left_of(u)
    wall = rng.choice(WALLS)
    accent = rng.choice(ACCENTS)
    mats = [wall, C["glass"], C["trim"], accent]
    if helipad: mats += [C["pad"], C["padMark"], C["marking"]]
    h = storeys * STOREY
    comp = [renderer(building_mesh(w, d, storeys, shop, roof, helipad), mats),
            {"type": "BoxCollider", "Size": [w, h + 0.3, d], "Center": [0, (h + 0.3) / 2, 0]}]
    index = len(buildings)
    buildings.append(obj(name or "Building%02d" % index, [center[0], 0, center[1]], [0, yaw_of(n), 0], comp))
    placed.append(poly)
    return h

def fill_block(name, lines, interior):
    poly, streets = block_polygon(lines, interior, SETBACK)
    for i in range(len(poly)):
        street = streets[i]
        if street is None: continue
        a, b = poly[i], poly[(i + 1) % len(poly)]
        edge = sub(b, a)
        u = norm(edge)
        total = length(edge)
        depth = max(abs(cross(u, sub(p, a))) for p in poly)
        if depth < 4.0: continue
        t = 0.0
        while t < total - 4.0:
            first_w = rng.choice([7.0, 8.0, 9.0, 10.0, 12.0])
            first_d = rng.choice([6.0, 7.0, 8.0])
            storeys = rng.choice([2, 3, 3, 4, 4, 5])
            done = False
            for w in [x for x in (first_w, 10.0, 8.0, 6.0, 5.0) if x <= first_w]:
                w = min(w, total - t)
                if w < 5.0: break
                for d in [x for x in (first_d, 6.0, 5.0, 4.0) if x <= first_d]:
                    d = min(d, depth - 0.1)
                    center = add(add(a, mul(u, t + w / 2)), mul(left_of(u), d / 2))
                    rect = rect_corners(center, u, w, d)
                    inside = all(point_in_convex(p, poly) or polygon_point_distance(poly, p) < 0.05 for p in rect)
                    if not inside or any(polygons_overlap(rect, other, 0.4) for other in placed): continue
                    n = storeys
                    while n > 2 and not building_ok(rect, n * STOREY): n -= 1
                    if not building_ok(rect, n * STOREY): continue
                    place_building(center, u, w, d, n, rng.random() < 0.45,
                                   rng.choice(["tank", "hut", "units", "flat"]))
                    t += w + rng.choice([0.0, 0.6, 1.2])
                    done = True
                    break
                if done: break
            if not done: t += 1.0

# The tower with the roof pad closes the square to the north; the helicopter waits on it.
TOWER = ((8.0, 42.4), 10.0, 7.2, 6)
tower_height = place_building(TOWER[0], (1, 0), TOWER[1], TOWER[2], TOWER[3], True, "flat", True, "Tower")
for name, (lines, interior) in BLOCKS.items(): fill_block(name, lines, interior)

# ---------------------------------------------------------------- squares
def patch(center, sx, sz, yaw, submesh, height):
    poly = rect_corners(center, (math.cos(math.radians(-yaw)), math.sin(math.radians(-yaw))), sx, sz)
    if any(on_any_road(p, 0.4) for p in poly):
        raise SystemExit("patch on a road at %s" % (center,))
    ground_box(center, sx, sz, height, height, yaw, submesh)

def tiles(lines, interior, setback, size, gap, submesh, height, skip=()):
    poly, _ = block_polygon(lines, interior, setback)
    xs = [p[0] for p in poly]
    zs = [p[1] for p in poly]
    step = size + gap
    z = min(zs) + gap
    while z + size <= max(zs):
        x = min(xs) + gap
        while x + size <= max(xs):
            center = (x + size / 2, z + size / 2)
            rect = rect_corners(center, (1, 0), size, size)
            if all(point_in_convex(p, poly) for p in rect) and not any(length(sub(center, q)) < r for q, r in skip):
                ground_box(center, size, size, height, height, 0.0, submesh)
            x += step
        z += step

FOUNTAIN_AT = (5.2, 27.6)
tiles(*OPEN_BLOCKS["NM"], SETBACK, 1.8, 0.25, SUB_PLAZA, 0.012, skip=[(FOUNTAIN_AT, 2.6)])
tiles(*OPEN_BLOCKS["MM"], SETBACK - 0.6, 1.1, 0.15, SUB_GRASS, 0.08)

# ---------------------------------------------------------------- street furniture
furniture = []
LAMP = {"name": "StreetLamp", "parts": [
    cyl(0.16, 0.4, [0, 0.2, 0], 8), cyl(0.07, 4.4, [0, 2.2, 0], 8),
    box([0.08, 0.08, 1.1], [0, 4.35, 0.5]), box([0.34, 0.14, 0.5], [0, 4.3, 1.0], submesh=1)]}
SIGNAL = {"name": "TrafficLight", "parts": [
    cyl(0.14, 0.3, [0, 0.15, 0], 8), cyl(0.07, 3.0, [0, 1.5, 0], 8),
    box([0.36, 1.05, 0.3], [0, 3.35, 0]),
    sphere(0.11, [0, 3.7, 0.16], 8, 4, 1), sphere(0.11, [0, 3.35, 0.16], 8, 4, 2),
    sphere(0.11, [0, 3.0, 0.16], 8, 4, 3)]}
BENCH = {"name": "Bench", "parts": [
    box([1.7, 0.08, 0.46], [0, 0.46, 0]), box([1.7, 0.34, 0.06], [0, 0.78, 0.22], [-10, 0, 0]),
    box([0.08, 0.46, 0.44], [-0.72, 0.23, 0], submesh=1), box([0.08, 0.46, 0.44], [0.72, 0.23, 0], submesh=1)]}
TREE = {"name": "Tree", "parts": [
    cyl(0.16, 2.0, [0, 1.0, 0], 6), sphere(1.35, [0, 3.1, 0], 7, 4, 1),
    sphere(0.85, [0.55, 3.9, 0.25], 6, 3, 1)]}
PINE = {"name": "Pine", "parts": [
    cyl(0.14, 1.2, [0, 0.6, 0], 6), cone(1.25, 2.6, [0, 2.2, 0], 7, 1), cone(0.9, 2.0, [0, 3.4, 0], 7, 1)]}
PLANTER = {"name": "Planter", "parts": [box([2.0, 0.5, 0.8], [0, 0.25, 0]), box([1.85, 0.22, 0.66], [0, 0.58, 0], submesh=1)]}
SHELTER = {"name": "BusShelter", "parts": [
    box([3.4, 0.1, 1.5], [0, 2.5, 0], submesh=0), box([3.2, 1.8, 0.05], [0, 1.4, 0.65], submesh=1),
    box([0.08, 2.5, 0.08], [-1.6, 1.25, 0.6]), box([0.08, 2.5, 0.08], [1.6, 1.25, 0.6]),
    box([0.08, 2.5, 0.08], [-1.6, 1.25, -0.6]), box([0.08, 2.5, 0.08], [1.6, 1.25, -0.6]),
    box([2.6, 0.08, 0.4], [0, 0.45, 0.4], submesh=2)]}
FOUNTAIN = {"name": "Fountain", "parts": [
    cyl(2.2, 0.6, [0, 0.3, 0], 12), cyl(1.95, 0.08, [0, 0.52, 0], 12, 1),
    cyl(0.3, 1.4, [0, 1.0, 0], 8), cyl(0.9, 0.2, [0, 1.7, 0], 10), cyl(0.7, 0.06, [0, 1.82, 0], 10, 1)]}

KINDS = {
    "Lamp": (LAMP, [C["metal"], C["lamp"]], True),
    "TrafficLight": (SIGNAL, [C["signal"], C["red"], C["amber"], C["green"]], True),
    "Bench": (BENCH, [C["wood"], C["metal"]], False),
    "Tree": (TREE, [C["trunk"], C["leaf"]], True),
    "Pine": (PINE, [C["trunk"], C["pine"]], True),
    "Planter": (PLANTER, [C["stoneDark"], C["leaf2"]], False),
    "BusShelter": (SHELTER, [C["metal"], "#A8D4EE99", C["wood"]], True),
    "Fountain": (FOUNTAIN, [C["stone"], C["water"]], True),
}
placed_furniture = []

def add_furniture(kind, p, yaw, radius=0.6):
    mesh, mats, tall = KINDS[kind]
    if tall and not tall_point_ok(p, min(radius, 0.3)): return False
    if not tall and on_any_road(p, min(radius, 0.3)): return False
    if any(length(sub(p, q)) < radius + r for q, r, _ in placed_furniture): return False
    if any(point_in_convex(p, poly) or polygon_point_distance(poly, p) < radius for poly in placed): return False
    placed_furniture.append((p, radius, tall))
    furniture.append(obj("%s%02d" % (kind, len(furniture)), [p[0], 0, p[1]], [0, yaw, 0], [renderer(mesh, mats)]))
    return True

def along(street, spacing, offset, kind, phase=0.0, sides=(-1, 1), face_road=True, radius=0.6):
    for side in sides:
        for t0, t1 in runs(street, side * offset, 2.0, 0.5):
            t = t0 + phase
            while t <= t1:
                n = mul(left_of(street.u), side)
                p = add(add(street.a, mul(street.u, t)), mul(n, offset))
                yaw = yaw_of(mul(n, -1)) if face_road else yaw_of(street.u)
                add_furniture(kind, p, yaw, radius)
                t += spacing

# Corners of the arena crossings: a lamp or a signal on each corner away from the player.
for name, c in JUNCTIONS.items():
    arms = arms_of(c)
    for i, u in enumerate(arms):
        v = arms[(i + 1) % len(arms)]
        corner = line_intersection(add(c, mul(left_of(u), HALF)), u, add(c, mul(right_of(v), HALF)), v)
        if corner is None or length(sub(corner, c)) > 9: continue
        out = norm(sub(corner, c))
        p = add(corner, mul(out, 0.9))
        kind = "TrafficLight" if i % 2 == 0 else "Lamp"
        add_furniture(kind, p, yaw_of(mul(out, -1)), 0.4)

# The mini-game street is the one the player sees up close: lamps, trees, benches, a bus stop.
along(S["Market"], 13.0, 3.05, "Lamp", 2.0)
along(S["Market"], 13.0, 3.7, "Tree", 8.5, face_road=False, radius=1.0)
along(S["Market"], 26.0, 4.0, "Bench", 14.5, face_road=True, radius=1.0)
add_furniture("BusShelter", (10.0, Z_MARKET - 3.75), 0.0, 1.8)
for st in ("South", "North", "West", "East", "Upper", "Stem"):
    along(S[st], 16.0, 3.05, "Lamp", 3.0, radius=0.5)
    along(S[st], 16.0, 3.7, "Pine" if st in ("West", "East") else "Tree", 11.0, face_road=False, radius=1.0)
for st in ("AvenueWest", "AvenueEast"):
    along(S[st], 12.0, 3.05, "Lamp", 9.0, radius=0.5)
    along(S[st], 12.0, 3.7, "Tree", 3.0, face_road=False, radius=1.0)

# The squares.
add_furniture("Fountain", FOUNTAIN_AT, 0.0, 2.4)
for p, yaw in [((2.4, 26.2), 90.0), ((8.0, 26.2), -90.0), ((5.2, 24.0), 180.0), ((-2.2, 7.6), 70.0),
               ((0.6, 20.4), 0.0), ((-2.8, 12.0), 200.0)]:
    add_furniture("Bench", p, yaw, 0.6)
for p in [(1.6, 30.2), (9.6, 30.2), (12.6, 27.0), (-0.6, 28.6)]:
    add_furniture("Tree", p, 0.0, 1.0)
for p, yaw in [((2.0, 19.6), 0.0), ((-4.2, 9.6), 20.0)]:
    add_furniture("Planter", p, yaw, 0.8)

# ---------------------------------------------------------------- traffic loops
def loop_points(corners):
    """Street-centre corners of a loop: lanes on the right of the way driven, bevelled turns."""
    n = len(corners)
    lanes = []
    for i in range(n):
        a, b = corners[i], corners[(i + 1) % n]
        u = norm(sub(b, a))
        lanes.append((add(a, mul(right_of(u), LANE)), u))
    pts = []
    for i in range(n):
        p, u = lanes[i - 1]
        q, v = lanes[i]
        corner = line_intersection(p, u, q, v)
        if corner is None:
            pts.append(q)
            continue
        pts.append(sub(corner, mul(u, 3.0)))
        pts.append(add(corner, mul(v, 3.0)))
    return pts

# Both loops go through two arena crossings along the avenue, where no pedestal stands on the lanes,
# and keep off the runner's lane of the market street.
A2_TOP = S["AvenueEast"].b
LOOPS = {
    "Loop1": [(0.0, Z_MARKET), SPOTS["Spot1"], SPOTS["Spot0"], A2_TOP, (X_EAST, Z_UPPER), (X_EAST, Z_MARKET)],
    "Loop2": [(0.0, Z_MARKET), (X_WEST, Z_MARKET), (X_WEST, Z_UPPER), A2_TOP, SPOTS["Spot0"], SPOTS["Spot1"]],
}
MARKER = {"cone": [0.3, 0.6], "segments": 6}
traffic = []
for name, corners in LOOPS.items():
    pts = loop_points(corners)
    children = []
    for k, p in enumerate(pts):
        children.append(obj("P%d" % k, [p[0], 0.02, p[1]], None,
                            [{"type": "PathPointView"}, renderer(MARKER, [C["marker"]])]))
    paths = ["Level/Traffic/%s/P%d" % (name, k) for k in range(len(pts))]
    traffic.append(obj(name, None, None, [{"type": "PathView", "Points": paths, "Width": HALF}], children))

# ---------------------------------------------------------------- mini-game road
# The run goes west along the market street: 0 above the start (the fall from the roll), 1 the start,
# 2 the end with enemies and 3 the jump's landing above it, 4 and 5 the same for a run without.
ROAD = [(25.0, 2.0), (22.0, 0.0), (-14.0, 0.0), (-18.0, 1.5), (-22.0, 0.0), (-26.0, 1.5)]
RUN_Z = Z_MARKET - 1.25  # the eastbound lane, which no traffic loop uses
road = [obj("RoadPoint%d" % k, [x, y, RUN_Z], None,
            [renderer({"sphere": 0.25, "segments": 8, "rings": 4}, [C["marker"]])])
        for k, (x, y) in enumerate(ROAD)]

# ---------------------------------------------------------------- pedestal, helicopter, fog block
PEDESTAL = {"name": "Pedestal", "parts": [
    cyl(0.8, 0.24, [0, -0.88, 0], 12), cyl(0.62, 0.84, [0, -0.36, 0], 12, 1),
    cyl(0.72, 0.1, [0, 0.07, 0], 12), cyl(0.66, 0.02, [0, 0.13, 0], 12, 1)]}
first = SPOTS["Spot1"]
pedestal_pos = (first[0] + PEDESTAL_RING, 1.0 - 0.12, first[1])
pedestal = obj("Pedestal", pedestal_pos, [0, 180, 0],
               [{"type": "PedestalView"}, renderer(PEDESTAL, [C["stone"], C["stoneDark"]])])

helicopter = obj("Helicopter", [TOWER[0][0], tower_height + 0.5, TOWER[0][1]], [0, 90, 0])
fog_block = obj("FogBlock", [ROAD[3][0] + 0.5, 1.5, RUN_Z], [0, -90, 0],
                [renderer({"box": [16, 12, 2]}, [C["fog"]])], active=False)

# ---------------------------------------------------------------- checks
def check():
    problems = []
    for name, c in SPOTS.items():
        for k, deg in enumerate(STAGE_DEGREES):
            a = math.radians(deg)
            ped = add(c, (PEDESTAL_RING * math.cos(a), PEDESTAL_RING * math.sin(a)))
            cam = add(c, (CAMERA_RING * math.cos(a), CAMERA_RING * math.sin(a)))
            for poly in placed:
                if segment_hits_polygon(cam, c, poly) or polygon_point_distance(poly, ped) < 1.0:
                    problems.append("%s stage %d: a building is in the view" % (name, k))
            for p, r, tall in placed_furniture:
                if tall and point_segment_distance(p, cam, c) < r + 0.3:
                    problems.append("%s stage %d: furniture at %s is in the view" % (name, k, p))
    for x, _ in ROAD[1:]:
        if not S["Market"].covers((x, RUN_Z)): problems.append("road point off the street")
    for name, corners in LOOPS.items():
        pts = loop_points(corners)
        for i in range(len(pts)):
            a, b = pts[i], pts[(i + 1) % len(pts)]
            for ped in PEDESTALS:
                if point_segment_distance(ped, a, b) < 1.7:
                    problems.append("%s runs over the pedestal place %s" % (name, ped))
            x = ROAD[4][0]
            while x <= ROAD[1][0]:
                if point_segment_distance((x, RUN_Z), a, b) < 1.2:
                    problems.append("%s comes near the run at x %.1f" % (name, x))
                    break
                x += 0.5
    return problems

problems = check()
for p in problems: print("CHECK:", p, file=sys.stderr)

# ---------------------------------------------------------------- the level object
ground = obj("Ground", list(GROUND_POS), None,
             [renderer({"name": "CityGround", "parts": ground_parts}, ground_materials),
              {"type": "BoxCollider", "Size": [world_size[0], 0.2, world_size[1]],
               "Center": to_ground(world_center, -0.1)}], layer="Floor")

level_view = {"type": "LevelView", "PedestalView": "Level/Pedestal",
              "RoadPoints": ["Level/Road/RoadPoint%d" % k for k in range(len(ROAD))],
              "FogBlock": "Level/FogBlock", "Ground": "Level/Ground"}
POOLS = "--pools" in sys.argv
pools = None
if POOLS:
    level_view["PlayerPoolFactory"] = "Level/Pools/Players"
    level_view["EnemyPoolFactory"] = "Level/Pools/Enemies"
    pools = obj("Pools", None, None, None, [
        obj("Players", None, None, [{"type": "ComponentPoolFactory", "Prefab": "#Player", "Count": 1,
                                     "Content": "Level/Pools/Players"}]),
        obj("Enemies", None, None, [{"type": "ComponentPoolFactory", "Prefab": "#Enemy", "Count": 20,
                                     "Content": "Level/Pools/Enemies"}])])

children = [ground, obj("Buildings", None, None, None, buildings), obj("Furniture", None, None, None, furniture),
            obj("Traffic", None, None, None, traffic), obj("Road", None, None, None, road),
            pedestal, helicopter, fog_block]
if pools: children.append(pools)
level = obj("Level", None, None, [level_view], children)

stats = "buildings %d, furniture %d, ground parts %d, loop markers %d" % (
    len(buildings), len(furniture), len(ground_parts), sum(len(t["children"]) for t in traffic))
print(stats, file=sys.stderr)

text = "    " + emit.dump(level, 4).replace("\n", "\n")
if "--write" in sys.argv:
    path = sys.argv[sys.argv.index("--write") + 1]
    source = open(path).read()
    data = json.loads(source)
    decoder = json.JSONDecoder()
    start = source.find('{"name": "Level"')
    if start < 0:
        start = source.find('"name": "Level"')
        start = source.rfind("{", 0, start) if start >= 0 else -1
    if start >= 0:
        _, end = decoder.raw_decode(source, start)
        line_start = source.rfind("\n", 0, start) + 1
        new = source[:line_start] + text + source[end:]
    else:
        close = source.rstrip().rfind("]")
        body = source[:close].rstrip()
        new = body + ",\n" + text + "\n  " + source[close:]
    json.loads(new)
    open(path, "w").write(new)
    print("wrote", path, file=sys.stderr)
else:
    print(text)
