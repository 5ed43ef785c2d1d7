# Small 2D geometry helpers on the ground plane (x, z).
import math

def add(a, b): return (a[0] + b[0], a[1] + b[1])
def sub(a, b): return (a[0] - b[0], a[1] - b[1])
def mul(a, s): return (a[0] * s, a[1] * s)
def dot(a, b): return a[0] * b[0] + a[1] * b[1]
def cross(a, b): return a[0] * b[1] - a[1] * b[0]
def length(a): return math.hypot(a[0], a[1])
def norm(a):
    l = length(a)
    return (a[0] / l, a[1] / l)
def right_of(u):  # right-hand side when facing u (yaw +90): (x, z) -> (z, -x)
    return (u[1], -u[0])
def left_of(u): return (-u[1], u[0])
def yaw_of(u):  # yaw whose forward (+z) maps onto u
    return math.degrees(math.atan2(u[0], u[1]))

def line_intersection(p, u, q, v):
    d = cross(u, v)
    if abs(d) < 1e-9: return None
    t = cross(sub(q, p), v) / d
    return add(p, mul(u, t))

def point_segment_distance(p, a, b):
    ab = sub(b, a)
    t = max(0.0, min(1.0, dot(sub(p, a), ab) / dot(ab, ab)))
    return length(sub(p, add(a, mul(ab, t))))

def rect_corners(c, u, w, d):
    """Rectangle centred at c, width w along u, depth d along left_of(u)."""
    n = left_of(u)
    hw, hd = w / 2, d / 2
    return [add(add(c, mul(u, sx * hw)), mul(n, sz * hd)) for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1))]

def polygon_axes(poly):
    axes = []
    for i in range(len(poly)):
        e = sub(poly[(i + 1) % len(poly)], poly[i])
        axes.append(norm(left_of(e)))
    return axes

def polygons_overlap(a, b, margin=0.0):
    for axis in polygon_axes(a) + polygon_axes(b):
        pa = [dot(p, axis) for p in a]
        pb = [dot(p, axis) for p in b]
        if max(pa) + margin <= min(pb) or max(pb) + margin <= min(pa):
            return False
    return True

def point_in_convex(p, poly):
    sign = 0
    for i in range(len(poly)):
        c = cross(sub(poly[(i + 1) % len(poly)], poly[i]), sub(p, poly[i]))
        if abs(c) < 1e-9: continue
        s = 1 if c > 0 else -1
        if sign == 0: sign = s
        elif s != sign: return False
    return True

def polygon_point_distance(poly, p):
    if point_in_convex(p, poly): return 0.0
    return min(point_segment_distance(p, poly[i], poly[(i + 1) % len(poly)]) for i in range(len(poly)))

def segment_hits_polygon(a, b, poly, steps=40):
    for i in range(steps + 1):
        p = add(a, mul(sub(b, a), i / steps))
        if point_in_convex(p, poly): return True
    return False
