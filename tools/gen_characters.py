#!/usr/bin/env python3
"""Writes the character data: the player and enemy templates, the weapon templates, the colour
swatch textures, and the character's animation clips and controller.

    python3 tools/gen_characters.py            # from the repository root

Everything is low-poly: boxes, capsules, cylinders, cones and spheres placed on the bones of one
rig. Run it again after changing the look; the output is committed.
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# ---------------------------------------------------------------------------------------------
# The rig. Y up, the character faces +Z, its right hand is on +X. Feet at 0, about 1.8 tall.
# Every bone starts unrotated: arms hang down, legs straight.

BONES = [  # name, parent, local position
    ("Hips", None, (0, 0.95, 0)),
    ("Spine", "Hips", (0, 0.1, 0)),
    ("Chest", "Spine", (0, 0.2, 0)),
    ("Neck", "Chest", (0, 0.2, 0)),
    ("Head", "Neck", (0, 0.08, 0)),
    ("UpperArmL", "Chest", (-0.2, 0.17, 0)),
    ("LowerArmL", "UpperArmL", (0, -0.28, 0)),
    ("HandL", "LowerArmL", (0, -0.25, 0)),
    ("UpperArmR", "Chest", (0.2, 0.17, 0)),
    ("LowerArmR", "UpperArmR", (0, -0.28, 0)),
    ("HandR", "LowerArmR", (0, -0.25, 0)),
    ("UpperLegL", "Hips", (-0.1, -0.05, 0)),
    ("LowerLegL", "UpperLegL", (0, -0.42, 0)),
    ("FootL", "LowerLegL", (0, -0.4, 0)),
    ("UpperLegR", "Hips", (0.1, -0.05, 0)),
    ("LowerLegR", "UpperLegR", (0, -0.42, 0)),
    ("FootR", "LowerLegR", (0, -0.4, 0)),
]
B = {name: i for i, (name, _, _) in enumerate(BONES)}
PARENT = {name: parent for name, parent, _ in BONES}


def bone_path(name):
    parts = []
    while name:
        parts.append(name)
        name = PARENT[name]
    return "Model/" + "/".join(reversed(parts))


BONE_PATHS = [bone_path(name) for name, _, _ in BONES]

# Rag-doll: the bones with a body, their hit collider and mass, and their joint: the axis the
# limb bends about and the range it bends through (degrees, as the bone's own x rotation: negative
# lifts a thigh or a forearm forward, positive folds a knee back), plus the swing cone around it.
X_AXIS, Z_AXIS, DOWN = [1, 0, 0], [0, 0, 1], [0, -1, 0]
RAGDOLL = {
    "Hips": dict(box=[0.32, 0.24, 0.22], center=[0, 0.04, 0], mass=10),
    "Chest": dict(box=[0.36, 0.36, 0.22], center=[0, 0.1, 0], mass=10, axis=X_AXIS, bend=[-15, 40], swing=[15, 15]),
    "Head": dict(sphere=0.14, center=[0, 0.12, 0], mass=4, axis=X_AXIS, bend=[-35, 40], swing=[25, 30]),
    "UpperArmL": dict(capsule=[0.06, 0.32], center=[0, -0.14, 0], mass=2, axis=DOWN, bend=[-40, 40], swing=[70, 70]),
    "LowerArmL": dict(capsule=[0.05, 0.36], center=[0, -0.16, 0], mass=1.5, axis=X_AXIS, bend=[-130, 0], swing=[5, 10]),
    "UpperArmR": dict(capsule=[0.06, 0.32], center=[0, -0.14, 0], mass=2, axis=DOWN, bend=[-40, 40], swing=[70, 70]),
    "LowerArmR": dict(capsule=[0.05, 0.36], center=[0, -0.16, 0], mass=1.5, axis=X_AXIS, bend=[-130, 0], swing=[5, 10]),
    "UpperLegL": dict(capsule=[0.075, 0.46], center=[0, -0.21, 0], mass=6, axis=X_AXIS, bend=[-100, 20], swing=[25, 10]),
    "LowerLegL": dict(capsule=[0.065, 0.46], center=[0, -0.22, 0], mass=4, axis=X_AXIS, bend=[0, 135], swing=[4, 4]),
    "UpperLegR": dict(capsule=[0.075, 0.46], center=[0, -0.21, 0], mass=6, axis=X_AXIS, bend=[-100, 20], swing=[25, 10]),
    "LowerLegR": dict(capsule=[0.065, 0.46], center=[0, -0.22, 0], mass=4, axis=X_AXIS, bend=[0, 135], swing=[4, 4]),
}
BEND_SIGN = 1  # how the joint's twist angle relates to the bone's own x rotation


# Nearest ancestor with a body: what a joint ties to.
def body_parent(name):
    p = PARENT[name]
    while p and p not in RAGDOLL:
        p = PARENT[p]
    return p


# ---------------------------------------------------------------------------------------------
# Materials and swatch textures. Legs and face features take the skin colour or full white over
# their material (the changers' rules), so their colour lives in a swatch texture.

SWATCHES = set()


def tex(hex_colour):
    """A white material over a solid swatch texture: the colour survives a tint."""
    name = "swatch_" + hex_colour.lstrip("#").upper()
    SWATCHES.add(name)
    return {"color": "#FFFFFF", "texture": name}


def write_swatches():
    folder = os.path.join(ROOT, "textures")
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.startswith("swatch_") and old[:-4] not in SWATCHES:
            os.remove(os.path.join(folder, old))
    for name in sorted(SWATCHES):
        rgb = bytes.fromhex(name.split("_")[1])
        size = 4
        raw = b"".join(b"\x00" + (rgb + b"\xff") * size for _ in range(size))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(png)


# ---------------------------------------------------------------------------------------------
# Mesh helpers: parts placed in a bone's space.

SEG = 8


def r(v):
    return [round(x, 4) for x in v]


def box(size, pos, bone, sub=0, rot=None):
    p = {"box": r(size), "position": r(pos), "submesh": sub, "bone": B[bone]}
    if rot:
        p["rotation"] = r(rot)
    return p


def cap(radius, height, pos, bone, sub=0, rot=None, seg=SEG):
    p = {"capsule": r([radius, height]), "segments": seg, "position": r(pos), "submesh": sub, "bone": B[bone]}
    if rot:
        p["rotation"] = r(rot)
    return p


def cyl(radius, height, pos, bone, sub=0, rot=None, seg=SEG):
    p = {"cylinder": r([radius, height]), "segments": seg, "position": r(pos), "submesh": sub, "bone": B[bone]}
    if rot:
        p["rotation"] = r(rot)
    return p


def cone(radius, height, pos, bone, sub=0, rot=None, seg=6):
    p = {"cone": r([radius, height]), "segments": seg, "position": r(pos), "submesh": sub, "bone": B[bone]}
    if rot:
        p["rotation"] = r(rot)
    return p


def sph(radius, pos, bone, sub=0, scale=None, seg=10, rings=6):
    p = {"sphere": round(radius, 4), "segments": seg, "rings": rings, "position": r(pos), "submesh": sub, "bone": B[bone]}
    if scale:
        p["scale"] = r(scale)
    return p


def mesh(name, parts):
    return {"name": name, "parts": parts}


HEAD_C = (0, 0.12, 0)  # head sphere centre in Head space
HEAD_R = 0.14

# ---- Body: torso and arms. Slot "cloth" and slot "skin" (the changer decides their order).


def body_mesh(name, cloth, skin, sleeves, extra=()):
    """sleeves: 'long', 'short' or 'none'."""
    p = [
        box([0.36, 0.34, 0.22], [0, 0.08, 0], "Chest", cloth),
        box([0.32, 0.22, 0.2], [0, 0.05, 0], "Spine", cloth),
        cyl(0.055, 0.12, [0, 0.04, 0], "Neck", skin),
        box([0.07, 0.1, 0.09], [0, -0.05, 0.01], "HandL", skin),
        box([0.07, 0.1, 0.09], [0, -0.05, 0.01], "HandR", skin),
    ]
    for side in "LR":
        if sleeves == "none":
            p.append(cap(0.055, 0.32, [0, -0.13, 0], "UpperArm" + side, skin))
        elif sleeves == "short":
            p.append(cap(0.065, 0.2, [0, -0.06, 0], "UpperArm" + side, cloth))
            p.append(cap(0.052, 0.22, [0, -0.18, 0], "UpperArm" + side, skin))
        else:
            p.append(cap(0.062, 0.32, [0, -0.13, 0], "UpperArm" + side, cloth))
        p.append(cap(0.05, 0.28, [0, -0.12, 0], "LowerArm" + side, cloth if sleeves == "long" else skin))
    p.extend(extra)
    return mesh(name, p)


def body_elements():
    """(mesh, is_reverted) for each element; element 4 is the reverted layout [skin, cloth]."""
    C, S = 0, 1
    out = []
    # 0 t-shirt
    out.append(body_mesh("BodyTShirt", C, S, "short"))
    # 1 long-sleeved shirt with a collar
    out.append(body_mesh("BodyShirt", C, S, "long", [box([0.22, 0.05, 0.2], [0, 0.24, 0], "Chest", C)]))
    # 2 hoodie: hood on the back, front pocket
    out.append(body_mesh("BodyHoodie", C, S, "long", [
        sph(0.13, [0, 0.28, -0.1], "Chest", C, scale=[1.2, 0.8, 0.9], seg=8),
        box([0.24, 0.1, 0.04], [0, -0.02, 0.11], "Spine", C)]))
    # 3 jacket: thicker shoulders and a raised collar
    out.append(body_mesh("BodyJacket", C, S, "long", [
        box([0.4, 0.1, 0.24], [0, 0.2, 0], "Chest", C),
        box([0.26, 0.08, 0.22], [0, 0.27, -0.01], "Chest", C)]))
    # 4 tank top, reverted: skin in slot 0, cloth in slot 1; the shoulders are bare
    S4, C4 = 0, 1
    out.append(body_mesh("BodyTankTop", C4, S4, "none", [box([0.3, 0.06, 0.2], [0, 0.22, 0], "Chest", S4)]))
    # 5 vest over bare arms
    out.append(body_mesh("BodyVest", C, S, "none", [box([0.38, 0.3, 0.24], [0, 0.06, 0], "Chest", C)]))
    # 6 suit jacket with lapels
    out.append(body_mesh("BodySuit", C, S, "long", [
        box([0.08, 0.2, 0.03], [0.07, 0.12, 0.11], "Chest", C, rot=[0, 0, 12]),
        box([0.08, 0.2, 0.03], [-0.07, 0.12, 0.11], "Chest", C, rot=[0, 0, -12])]))
    # 7 puffer jacket: chunky rings
    out.append(body_mesh("BodyPuffer", C, S, "long", [
        box([0.4, 0.08, 0.26], [0, -0.02, 0], "Chest", C),
        box([0.4, 0.08, 0.26], [0, 0.14, 0], "Chest", C),
        box([0.36, 0.08, 0.24], [0, 0.04, 0], "Spine", C)]))
    return out


EMPTY_BODY = body_mesh("BodyBare", 0, 0, "none")

# ---- Legs: hips, legs and feet. Two slots; which is cloth, skin or the dark shoes follows the
# changer's lists: double {1, 4, 5, 7, 9, 10, 14}, reverted {1, 10, 14}.
LEGS_DOUBLE = {1, 4, 5, 7, 9, 10, 14}
LEGS_REVERT = {1, 10, 14}


def legs_trousers(name, cloth, shoes, wide=False, cuffs=False):
    w = 0.085 if wide else 0.075
    p = [box([0.32, 0.16, 0.2], [0, 0.0, 0], "Hips", cloth)]
    for side in "LR":
        p.append(cap(w, 0.48, [0, -0.21, 0], "UpperLeg" + side, cloth))
        p.append(cap(w - 0.01, 0.44, [0, -0.2, 0], "LowerLeg" + side, cloth))
        if cuffs:
            p.append(cyl(w, 0.05, [0, -0.36, 0], "LowerLeg" + side, cloth))
        p.append(box([0.1, 0.08, 0.22], [0, -0.04, 0.04], "Foot" + side, shoes))
    return mesh(name, p)


def legs_shorts(name, cloth, skin, shoes, skirt=False, long_shorts=False):
    p = [box([0.32, 0.16, 0.2], [0, 0.0, 0], "Hips", cloth)]
    if skirt:
        p.append(cone(0.26, 0.32, [0, -0.16, 0], "Hips", cloth, seg=8))
    for side in "LR":
        if not skirt:
            length = 0.34 if long_shorts else 0.24
            p.append(cap(0.085, length, [0, -length / 2 + 0.04, 0], "UpperLeg" + side, cloth))
        p.append(cap(0.065, 0.3 if not long_shorts else 0.2, [0, -0.3 if not long_shorts else -0.34, 0],
                     "UpperLeg" + side, skin))
        p.append(cap(0.06, 0.44, [0, -0.2, 0], "LowerLeg" + side, skin))
        p.append(box([0.1, 0.08, 0.22], [0, -0.04, 0.04], "Foot" + side, shoes))
    return mesh(name, p)


def legs_elements():
    out = []
    for i in range(15):
        if i not in LEGS_DOUBLE:  # [cloth, dark shoes]
            styles = {0: dict(), 2: dict(cuffs=True), 3: dict(wide=True), 6: dict(), 8: dict(cuffs=True),
                      11: dict(wide=True), 12: dict(), 13: dict(wide=True, cuffs=True)}
            out.append(legs_trousers("LegsTrousers%d" % i, 0, 1, **styles[i]))
        elif i in LEGS_REVERT:  # [skin, cloth]: shorts and shoes in cloth
            out.append(legs_shorts("LegsShorts%d" % i, 1, 0, 1, long_shorts=(i == 10)))
        else:  # [cloth, skin]
            out.append(legs_shorts("LegsShorts%d" % i, 0, 1, 0, skirt=(i in (5, 9)), long_shorts=(i == 7)))
    return out


EMPTY_LEGS = mesh("LegsBare", [box([0.32, 0.16, 0.2], [0, 0.0, 0], "Hips", 0)] + sum(
    ([cap(0.07, 0.46, [0, -0.21, 0], "UpperLeg" + s, 0), cap(0.06, 0.44, [0, -0.2, 0], "LowerLeg" + s, 0),
      box([0.09, 0.06, 0.2], [0, -0.04, 0.04], "Foot" + s, 0)] for s in "LR"), []))

# ---- Face: head skin (slot 0) and features (slot 1). Faces differ by the features' material.
FACE_MESH = mesh("Face", [
    sph(HEAD_R, HEAD_C, "Head", 0),
    box([0.03, 0.05, 0.04], [0, 0.11, 0.14], "Head", 0),  # nose
    box([0.03, 0.05, 0.03], [-0.14, 0.12, 0], "Head", 0),  # ears
    box([0.03, 0.05, 0.03], [0.14, 0.12, 0], "Head", 0),
    box([0.035, 0.035, 0.02], [-0.05, 0.15, 0.128], "Head", 1),  # eyes
    box([0.035, 0.035, 0.02], [0.05, 0.15, 0.128], "Head", 1),
    box([0.05, 0.012, 0.02], [-0.05, 0.185, 0.125], "Head", 1, rot=[0, 0, 6]),  # brows
    box([0.05, 0.012, 0.02], [0.05, 0.185, 0.125], "Head", 1, rot=[0, 0, -6]),
    box([0.07, 0.014, 0.02], [0, 0.065, 0.128], "Head", 1),  # mouth
])

# ---- Hair: 33 elements; 32 is the enemies' beanie.


def cap_part(colour_slot=0, scale=(1.06, 0.8, 1.06), y=0.165):
    return sph(HEAD_R * 1.02, [0, y, -0.008], "Head", colour_slot, scale=list(scale))


def hair_style(style):
    parts = []
    if style == "buzz":
        parts = [cap_part(scale=(1.03, 0.72, 1.03))]
    elif style == "short":
        parts = [cap_part(), box([0.2, 0.05, 0.06], [0, 0.24, 0.1], "Head", rot=[-20, 0, 0])]
    elif style == "spiky":
        parts = [cap_part()] + [cone(0.04, 0.1, [x, 0.28, z], "Head", rot=[rx, 0, rz])
                                for x, z, rx, rz in [(0, 0, 0, 0), (0.06, 0.02, 10, -20), (-0.06, 0.02, 10, 20),
                                                     (0, 0.07, 25, 0), (0, -0.06, -25, 0)]]
    elif style == "mohawk":
        parts = [cap_part(scale=(1.0, 0.68, 1.0)), box([0.04, 0.1, 0.28], [0, 0.28, -0.01], "Head")]
    elif style == "long":
        parts = [cap_part(), box([0.28, 0.3, 0.08], [0, 0.04, -0.11], "Head"),
                 box([0.05, 0.22, 0.16], [-0.13, 0.08, -0.03], "Head"), box([0.05, 0.22, 0.16], [0.13, 0.08, -0.03], "Head")]
    elif style == "ponytail":
        parts = [cap_part(), sph(0.04, [0, 0.18, -0.15], "Head"),
                 cap(0.035, 0.22, [0, 0.06, -0.17], "Head", rot=[-15, 0, 0])]
    elif style == "bun":
        parts = [cap_part(), sph(0.065, [0, 0.28, -0.08], "Head", seg=8)]
    elif style == "bob":
        parts = [cap_part(), box([0.3, 0.16, 0.24], [0, 0.12, -0.03], "Head")]
    elif style == "afro":
        parts = [sph(0.2, [0, 0.18, -0.02], "Head", seg=10, rings=6)]
    elif style == "sidepart":
        parts = [cap_part(), box([0.14, 0.05, 0.2], [0.05, 0.25, 0.02], "Head", rot=[0, 0, -14])]
    elif style == "curly":
        parts = [cap_part()] + [sph(0.05, [x, 0.25, z], "Head", seg=6, rings=4)
                                for x, z in [(-0.07, 0.04), (0.07, 0.04), (0, 0.07), (-0.06, -0.06), (0.06, -0.06), (0, -0.02)]]
    elif style == "beanie":
        parts = [sph(HEAD_R * 1.08, [0, 0.17, -0.005], "Head", scale=[1.05, 0.85, 1.05]),
                 cyl(0.152, 0.05, [0, 0.17, -0.005], "Head", seg=10)]
    return parts


HAIR_STYLES = ["buzz", "short", "spiky", "mohawk", "long", "ponytail", "bun", "bob", "afro", "sidepart", "curly"]
HAIR_COLOURS = ["#1E1A18", "#5A3A22", "#D6B05A", "#9C4A24", "#8C8C8C", "#2A2A3A", "#E07AA8", "#3A6FD8"]


def hair_elements():
    """32 styles-by-colour, then the beanie at 32. Element 1 is short brown, 6 a blonde ponytail."""
    out = []
    for i in range(32):
        style = HAIR_STYLES[i % len(HAIR_STYLES)]
        colour = HAIR_COLOURS[(i // len(HAIR_STYLES) + (i % 3)) % len(HAIR_COLOURS)]
        out.append((mesh("Hair%02d_%s" % (i, style), hair_style(style)), colour))
    out[1] = (mesh("Hair01_short", hair_style("short")), "#5A3A22")
    out[6] = (mesh("Hair06_bun", hair_style("ponytail")), "#D6B05A")
    out.append((mesh("Hair32_beanie", hair_style("beanie")), "#1C1C20"))
    return out


# ---- Accessories (slot 0).


def accessories_elements():
    glasses = mesh("Sunglasses", [
        box([0.075, 0.045, 0.02], [-0.05, 0.15, 0.145], "Head"), box([0.075, 0.045, 0.02], [0.05, 0.15, 0.145], "Head"),
        box([0.03, 0.01, 0.01], [0, 0.16, 0.145], "Head"),
        box([0.01, 0.01, 0.14], [-0.145, 0.16, 0.07], "Head"), box([0.01, 0.01, 0.14], [0.145, 0.16, 0.07], "Head")])
    headband = mesh("Headband", [cyl(0.148, 0.04, [0, 0.2, -0.005], "Head", seg=10)])
    headphones = mesh("Headphones", [
        cyl(0.04, 0.04, [-0.15, 0.12, 0], "Head", rot=[0, 0, 90]), cyl(0.04, 0.04, [0.15, 0.12, 0], "Head", rot=[0, 0, 90]),
        box([0.3, 0.025, 0.03], [0, 0.285, 0], "Head")])
    scarf = mesh("Scarf", [cyl(0.085, 0.07, [0, 0.03, 0], "Neck", seg=8), box([0.06, 0.18, 0.03], [0.05, -0.06, 0.12], "Chest")])
    capm = mesh("BaseballCap", [sph(HEAD_R * 1.06, [0, 0.17, -0.005], "Head", scale=[1.04, 0.72, 1.04]),
                                box([0.18, 0.015, 0.12], [0, 0.2, 0.17], "Head", rot=[-8, 0, 0])])
    backpack = mesh("Backpack", [box([0.28, 0.34, 0.12], [0, 0.06, -0.17], "Chest"),
                                 box([0.2, 0.12, 0.04], [0, -0.02, -0.24], "Chest")])
    return [(glasses, "#111114"), (headband, "#D8403A"), (headphones, "#30303A"), (scarf, "#C8503A"),
            (capm, "#2A5CAA"), (None, None), (backpack, "#4A6A3A")]


# ---- Weapons, modelled in centimetres (the item changer scales them by 0.01). The grip is at the
# origin, the barrel along +Z, up along +Y.

STEEL, DARK, WOOD, OLIVE, BLACK, BLADE = "#9AA2AA", "#3A3C42", "#8B5A2B", "#55663A", "#1E1E22", "#D8DEE4"


WEAPON_SCALE = 1.25  # the templates below were drawn a little small for a 1.8 m figure


def ws(v):
    return [x * WEAPON_SCALE for x in v]


def w_box(size, pos, sub=0, rot=None):
    p = {"box": r(ws(size)), "position": r(ws(pos)), "submesh": sub}
    if rot:
        p["rotation"] = r(rot)
    return p


def w_cyl(radius, length, pos, sub=0, seg=8):  # along +Z
    return {"cylinder": r(ws([radius, length])), "segments": seg, "position": r(ws(pos)), "rotation": [90, 0, 0],
            "submesh": sub}


def w_cone(radius, length, pos, sub=0, seg=8):  # tip towards +Z
    return {"cone": r(ws([radius, length])), "segments": seg, "position": r(ws(pos)), "rotation": [90, 0, 0],
            "submesh": sub}


WEAPONS = [  # (template name, component, parts, materials, muzzle)
    ("PistolWeapon", "PistolWeaponView",
     [w_box([3, 4, 18], [0, 7, 5]), w_box([3, 11, 4.5], [0, 1, 0], 1, rot=[-12, 0, 0])], [DARK, BLACK], [0, 7, 15]),
    ("KnifeWeapon", "KnifeWeaponView",
     [w_box([2.5, 3, 11], [0, 0, 0], 1), w_box([0.6, 3, 18], [0, 0.5, 14.5])], [BLADE, BLACK], [0, 0.5, 24]),
    ("BitWeapon", "BitWeaponView",
     [w_cyl(2, 25, [0, 0, 2], 1), w_cone(4, 60, [0, 0, 44]), w_cyl(4, 6, [0, 0, 72])], [WOOD, BLACK], [0, 0, 76]),
    ("SniperRifleWeapon", "KalashScopeWeaponView",
     [w_box([4, 10, 26], [0, -1, -18], 1), w_box([4.5, 8, 42], [0, 3, 8]), w_cyl(1.2, 46, [0, 4, 50]),
      w_cyl(2.6, 24, [0, 10.5, 6], 2), w_box([3, 10, 5], [0, -4, 8]), w_box([1, 6, 1], [0, 7.5, 4], 2)],
     [DARK, WOOD, BLACK], [0, 4, 74]),
    ("BazookaWeapon", "BazookaWeaponView",
     [w_cyl(6, 110, [0, 9, 5]), w_cyl(7, 8, [0, 9, 58], 1), w_cyl(7, 8, [0, 9, -48], 1),
      w_box([3, 10, 4], [0, 1, 0], 1), w_box([3, 8, 4], [0, 2, 20], 1), w_box([4, 6, 8], [0, 17, 10], 1)],
     [OLIVE, BLACK], [0, 9, 62]),
    ("RifleWeapon", "KalashWeaponView",
     [w_box([4, 9, 22], [0, -1, -16], 1), w_box([4.5, 8, 34], [0, 3, 8]), w_cyl(1.2, 30, [0, 4, 38]),
      w_box([3.5, 14, 5], [0, -6, 14], 0, rot=[18, 0, 0]), w_box([4, 5, 14], [0, 3, 30], 1)],
     [DARK, WOOD], [0, 4, 53]),
    ("ShotgunWeapon", "ShotgunWeaponView",
     [w_box([4, 9, 24], [0, -1, -17], 1), w_box([4.5, 7, 20], [0, 3, 4]), w_cyl(1.6, 56, [0, 4.5, 40]),
      w_cyl(1.6, 40, [0, 1.5, 32]), w_box([4, 4, 14], [0, 1, 24], 1)], [DARK, WOOD], [0, 4.5, 68]),
    ("AxeWeapon", "AxeWeaponView",
     [w_cyl(1.8, 70, [0, 0, 22], 1), w_box([1.5, 16, 12], [0, 6, 52]), w_box([1.5, 6, 4], [0, -2, 52])],
     [STEEL, WOOD], [0, 12, 56]),
    ("CrowbarWeapon", "CrowbarWeaponView",
     [w_cyl(1.2, 70, [0, 0, 25]), w_box([2, 8, 2], [0, 3, 60], 0, rot=[-30, 0, 0]), w_box([2, 2, 5], [0, 0, -11])],
     ["#B03030"], [0, 6, 62]),
    ("KatanaWeapon", "KatanaWeaponView",
     [w_cyl(1.6, 24, [0, 0, 0], 1), w_cyl(4, 1.5, [0, 0, 12], 1, seg=8), w_box([0.6, 3, 68], [0, 0, 46])],
     [BLADE, BLACK], [0, 0, 80]),
    ("ShurikenWeapon", "ShurikenWeaponView",
     [w_box([1, 16, 3], [0, 0, 8], 0, rot=[0, 0, 0]), w_box([1, 3, 16], [0, 0, 8]),
      w_box([1, 11, 11], [0, 0, 8], 0, rot=[45, 0, 0]), w_cyl(2.5, 1.2, [0, 0, 8], 1)], [STEEL, BLACK], [0, 0, 16]),
]
SNIPER_ELEMENT, BAZOOKA_ELEMENT = 3, 4
assert WEAPONS[SNIPER_ELEMENT][1] == "KalashScopeWeaponView" and WEAPONS[BAZOOKA_ELEMENT][1] == "BazookaWeaponView"


def weapon_templates():
    out = []
    for name, component, parts, materials, muzzle in WEAPONS:
        children = [
            {"name": "Model", "components": [{"type": "MeshRenderer", "Mesh": {"name": name, "parts": parts},
                                              "Materials": materials}]},
            {"name": "Muzzle", "position": r(ws(muzzle))},
        ]
        view = {"type": component, "MuzzleTransform": "Muzzle", "ModelWeapon": "Model"}
        if component == "BazookaWeaponView":
            children.append({"name": "BackMuzzle", "position": r(ws([0, 9, -52]))})
            children.append({"name": "Rocket", "components": [{"type": "MeshRenderer", "Mesh": {
                "name": "BazookaRocket", "parts": [w_cone(5, 16, [0, 9, 70]), w_cyl(3, 10, [0, 9, 58], 1)]},
                "Materials": ["#C83A2A", "#5A5A5A"]}]})
            view.update({"BackMuzzle": "BackMuzzle", "Rocket": "Rocket"})
        out.append({"name": name, "components": [view], "children": children})
    return out


# ---------------------------------------------------------------------------------------------
# The character template.

PALETTES = {
    # Player: bright, readable from the pedestal's camera.
    "Player": dict(
        body=["#E8E2D0", "#3E7CB1", "#5B7F3A", "#A23B2E", "#2A9D8F", "#6A4C93", "#2F3440", "#E0A030"],
        # Trousers (not in the double list) take the skin colour over their swatch: light swatches
        # read as khaki and stone; shorts and skirts keep their own colour.
        legs=["#F0E8D8", "#5A7EC0", "#F2EEE4", "#D8E0E8", "#2A9D8F", "#E0C890", "#E8E8F0", "#C04040",
              "#F0E0C8", "#D8A0C0", "#4A6AA0", "#E0E8F0", "#F0F0E0", "#E8D8C8", "#F2D16B"],
        dark="#26262C", faces=["#2A1E1A", "#3A2414", "#111111", "#1E2A3A", "#402020"],
        skin={"color": "#FFFFFF", "name": "Skin"}, bag=False, layer="Player"),
    # Enemies: robbers in black and dark grey, skin tinted grey over a warm swatch.
    "Enemy": dict(
        body=["#30343C", "#3A3030", "#1F2126", "#2E3A30", "#442626", "#2A2A2A", "#1A1A1E", "#3A3A44"],
        legs=["#707480", "#3A3A3A", "#606470", "#5A5E56", "#383038", "#2E2E2E", "#686A70", "#3A3438",
              "#606058", "#2E2A30", "#3A3A40", "#5A5E64", "#646468", "#5E5A56", "#38383C"],
        dark="#141416", faces=["#111111", "#111111", "#111111", "#0C0C0C", "#111111"],
        skin=None, bag=True, layer="Unit"),
}


def character_template(name):
    pal = PALETTES[name]
    layer = pal["layer"]
    skin = pal["skin"] if pal["skin"] else dict(tex("#F2C9A0"), name="Skin")

    def obj(n, **kw):
        o = {"name": n, "layer": layer}
        o.update(kw)
        return o

    # Bones with their rag-doll parts.
    nodes = {}
    for bname, parent, pos in BONES:
        node = obj(bname, position=list(pos), children=[])
        rd = RAGDOLL.get(bname)
        if rd:
            comps = [{"type": "Rigidbody", "Mass": rd["mass"], "IsKinematic": True, "AngularDrag": 0.5, "Drag": 0.1}]
            if "box" in rd:
                comps.append({"type": "BoxCollider", "Size": rd["box"], "Center": rd["center"]})
            elif "sphere" in rd:
                comps.append({"type": "SphereCollider", "Radius": rd["sphere"], "Center": rd["center"]})
            else:
                comps.append({"type": "CapsuleCollider", "Radius": rd["capsule"][0], "Height": rd["capsule"][1],
                              "Center": rd["center"], "Direction": "Y"})
            comps.append({"type": "UnitPartView", "UnitView": "."})
            if parent:
                bend = sorted(BEND_SIGN * b for b in rd["bend"]) if rd["axis"] == X_AXIS else rd["bend"]
                comps.append({"type": "CharacterJoint", "ConnectedBody": bone_path(body_parent(bname)),
                              "Anchor": [0, 0, 0], "Axis": rd["axis"],
                              "SwingAxis": Z_AXIS if rd["axis"] == X_AXIS else X_AXIS,
                              "TwistLimits": bend, "SwingLimits": rd["swing"]})
            node["components"] = comps
        nodes[bname] = node
        if parent:
            nodes[parent]["children"].append(node)

    head, chest, hand = nodes["Head"], nodes["Chest"], nodes["HandR"]
    # The armour pieces are thrown along their forward axes when they come off: the places are
    # turned so that both fly up and back, off the runner and clear of its body (the body armour
    # lies a quarter turn further, at (90, 0, 0), in its place).
    head["children"].append(obj("HelmetPlace", position=[0, 0.2, 0], rotation=[-130, 0, 0]))
    chest["children"].append(obj("BodyArmorPlace", position=[0, 0.1, 0], rotation=[140, 0, 0]))
    chest["children"].append(obj("Bag", active=pal["bag"], position=[0, 0.02, -0.2], components=[{
        "type": "MeshRenderer",
        "Mesh": {"name": "MoneyBag", "parts": [
            {"sphere": 0.15, "segments": 8, "rings": 5, "scale": [1, 1.1, 0.75]},
            {"cone": [0.06, 0.1], "segments": 6, "position": [0, 0.19, 0]},
            {"box": [0.06, 0.1, 0.02], "position": [0, 0.0, -0.115], "submesh": 1}]},
        "Materials": ["#C8A165", "#2E7D32"]}]))
    weapon_hand = "/".join([bone_path("HandR"), "WeaponHand"])
    templates = [w[0] for w in WEAPONS]
    hand["children"].append(obj("WeaponHand", position=[0, -0.06, 0.02], rotation=[90, 0, 0], components=[
        {"type": "MultiplyComponentPoolFactory", "Prefabs": ["#" + t for t in templates], "Count": 0,
         "Content": weapon_hand},
        {"type": "ItemElementChanger", "Weapons": ["#" + t for t in templates], "ComponentPoolFactory": weapon_hand},
    ]))

    # Renderers with their changers.
    bodies = body_elements()
    body_mats = [{"color": c} for c in pal["body"]]
    legs = legs_elements()
    leg_mats = [tex(c) for c in pal["legs"]]
    hairs = hair_elements()
    accessories = accessories_elements()
    faces = [tex(c) for c in pal["faces"]]

    def skinned(n, changer, mesh0, mats0, root_bone, extra):
        comps = [{"type": "SkinnedMeshRenderer", "Bones": BONE_PATHS, "RootBone": bone_path(root_bone),
                  "Mesh": mesh0, "Materials": mats0}]
        c = {"type": changer, "SkinnedMeshRenderer": "Model/" + n}
        c.update(extra)
        comps.append(c)
        return obj(n, components=comps)

    renderers = [
        skinned("BodyMesh", "BodyElementChanger", bodies[0], [body_mats[0], skin], "Chest", {
            "StandartFirstMaterial": body_mats[0], "StandartSecondMaterial": skin,
            "MeshElements": bodies, "Materials": body_mats, "EmptyModel": EMPTY_BODY}),
        skinned("LegsMesh", "LegsElementChanger", legs[0], [leg_mats[0], tex(pal["dark"])], "Hips", {
            "StandartFirstMaterial": leg_mats[0], "StandartSecondMaterial": skin,
            "MeshElements": legs, "Materials": leg_mats, "EmptyMesh": EMPTY_LEGS, "Dark": tex(pal["dark"])}),
        skinned("HairMesh", "HairElementChanger", hairs[0][0], [hairs[0][1]], "Head", {
            "MeshElements": [m for m, _ in hairs], "Materials": [c for _, c in hairs]}),
        skinned("FaceMesh", "FaceElementChanger", FACE_MESH, [skin, faces[0]], "Head", {
            "StandartFirstMaterial": skin, "StandartSecondMaterial": faces[0], "IsMeshChange": False,
            "MeshElements": [], "Materials": faces}),
        skinned("AccessoriesMesh", "AccessoriesElementChanger", accessories[0][0], [accessories[0][1]], "Head", {
            "MeshElements": [m for m, _ in accessories], "Materials": [c for _, c in accessories]}),
    ]

    model = obj("Model", components=[{"type": "Animator", "Controller": "Unit"}, {"type": "StateBehaviour"}],
                children=[nodes["Hips"]] + renderers)

    parachute = obj("Parachute", active=False, position=[0, 0, 0], components=[{
        "type": "MeshRenderer",
        "Mesh": {"name": "Parachute", "parts": [
            {"sphere": 1.3, "segments": 10, "rings": 6, "scale": [1.25, 0.45, 1.0], "position": [0, 3.1, 0]},
            {"cylinder": [0.01, 1.7], "segments": 4, "position": [-0.7, 2.35, 0], "rotation": [0, 0, -24], "submesh": 1},
            {"cylinder": [0.01, 1.7], "segments": 4, "position": [0.7, 2.35, 0], "rotation": [0, 0, 24], "submesh": 1},
            {"cylinder": [0.01, 1.6], "segments": 4, "position": [0, 2.35, 0.5], "rotation": [-18, 0, 0], "submesh": 1},
            {"cylinder": [0.01, 1.6], "segments": 4, "position": [0, 2.35, -0.5], "rotation": [18, 0, 0], "submesh": 1}]},
        "Materials": ["#E8563A", "#DDDDDD"]}])

    ragdoll_order = ["Hips", "Chest", "Head", "UpperArmL", "LowerArmL", "UpperArmR", "LowerArmR",
                     "UpperLegL", "LowerLegL", "UpperLegR", "LowerLegR"]
    body_collider_order = [b for b in ragdoll_order if b != "Head"]
    view = {
        "type": "UnitView",
        "HeadCollider": bone_path("Head"),
        "BodyColliders": [bone_path(b) for b in body_collider_order],
        "Rigidbodies": [bone_path(b) for b in ragdoll_order],
        "Animator": "Model",
        "MeshRenderers": ["Model/" + n for n in ("BodyMesh", "LegsMesh", "HairMesh", "FaceMesh", "AccessoriesMesh")],
        "Bag": bone_path("Chest") + "/Bag",
        "Parachute": "Parachute",
        "FaceElementChanger": "Model/FaceMesh",
        "BodyElementChanger": "Model/BodyMesh",
        "AccessoriesElementChanger": "Model/AccessoriesMesh",
        "HairElementChanger": "Model/HairMesh",
        "LegsElementChanger": "Model/LegsMesh",
        "ItemElementChanger": weapon_hand,
        "AllPartsUnit": BONE_PATHS,
        "PlaceForHelmet": bone_path("Head") + "/HelmetPlace",
        "PlaceForBodyArmor": bone_path("Chest") + "/BodyArmorPlace",
    }
    return obj(name, components=[view], children=[model, parachute])


# ---------------------------------------------------------------------------------------------
# Animation: one clip per state of the controller. A pose is a map of bone to Euler degrees; every
# key sets every bone, so a clip never leaves a limb where the previous one put it.

HIPS_Y = 0.95
ZERO = {name: (0, 0, 0) for name, _, _ in BONES}


def pose(**bones):
    p = dict(ZERO)
    for k, v in bones.items():
        p[k] = v
    return p


def blend(a, b, t):
    return {k: tuple(a[k][i] + (b[k][i] - a[k][i]) * t for i in range(3)) for k in a}


# Arms holding a rifle low, across the body.
IDLE = pose(UpperArmR=(-18, 0, 8), LowerArmR=(-55, 0, 0), UpperArmL=(-28, 0, -12), LowerArmL=(-62, 20, 0),
            Head=(2, 0, 0))
# The sniper's aim: both arms forward, head down to the scope.
AIM = pose(Spine=(4, 8, 0), Chest=(0, 6, 0), Head=(16, -10, 0), UpperArmR=(-58, 0, 14), LowerArmR=(-34, 0, 0),
           UpperArmL=(-76, 0, -32), LowerArmL=(-16, 25, 0), UpperLegL=(-8, 0, -4), UpperLegR=(6, 0, 4),
           LowerLegL=(8, 0, 0))
BAZOOKA = pose(Spine=(2, 10, 0), Head=(6, -10, 0), UpperArmR=(-30, 0, 30), LowerArmR=(-70, 0, 0),
               UpperArmL=(-70, 0, -20), LowerArmL=(-30, 20, 0), UpperLegL=(-10, 0, -4), UpperLegR=(8, 0, 4))


def run_cycle(period, swing, knee, lean, arms=None, bob=0.04):
    keys = []
    for i in range(5):
        t = period * i / 4
        s = math.sin(2 * math.pi * i / 4)
        c = math.cos(2 * math.pi * i / 4)
        p = pose(Spine=(lean, 0, 0), Head=(-lean * 0.5, 0, 0),
                 UpperLegL=(-swing * s, 0, 0), UpperLegR=(swing * s, 0, 0),
                 LowerLegL=(knee * (0.5 + 0.5 * max(0.0, -c)), 0, 0), LowerLegR=(knee * (0.5 + 0.5 * max(0.0, c)), 0, 0))
        if arms:
            p.update(arms)
        else:
            p.update(UpperArmL=(swing * 0.8 * s, 0, -6), UpperArmR=(-swing * 0.8 * s, 0, 6),
                     LowerArmL=(-60, 0, 0), LowerArmR=(-60, 0, 0))
        keys.append((t, p, HIPS_Y - bob + bob * abs(c)))
    return keys


def clip(keys, loop, length=None):
    bones = []
    for name, _, _ in BONES:
        entry = {"name": name, "rotation": [{"time": round(t, 4), "euler": r(p[name])} for t, p, _ in keys]}
        if name == "Hips":
            entry["position"] = [{"time": round(t, 4), "value": r([0, y, 0])} for t, _, y in keys]
        bones.append(entry)
    out = {"loop": loop, "bones": bones}
    if length is not None:
        out["length"] = length
    return out


def hold(p, length=1.0, y=HIPS_Y, loop=True):
    return clip([(0, p, y), (length, p, y)], loop)


def sway(p, amount, length, joints=("Spine", "Head"), axis=1):
    keys = []
    for i in range(5):
        t = length * i / 4
        s = math.sin(2 * math.pi * i / 4)
        q = dict(p)
        for j in joints:
            v = list(q[j])
            v[axis] += amount * s
            q[j] = tuple(v)
        keys.append((t, q, HIPS_Y))
    return clip(keys, True)


def gesture(base, arm, frames, length):
    keys = []
    for i, (upper, lower) in enumerate(frames):
        q = dict(base)
        q["UpperArm" + arm] = upper
        q["LowerArm" + arm] = lower
        keys.append((length * i / (len(frames) - 1), q, HIPS_Y))
    return clip(keys, True)


def clips():
    c = {}
    breathe = dict(IDLE)
    breathe["Chest"] = (3, 0, 0)
    c["Idle"] = clip([(0, IDLE, HIPS_Y), (1.0, breathe, HIPS_Y - 0.005), (2.0, IDLE, HIPS_Y)], True)
    c["Walk"] = clip(run_cycle(0.7, 35, 70, 8), True)
    c["FastRun"] = clip(run_cycle(0.5, 50, 95, 16, bob=0.06), True)
    gun_arms = dict(UpperArmR=(-55, 0, 10), LowerArmR=(-45, 0, 0), UpperArmL=(-60, 0, -25), LowerArmL=(-50, 20, 0))
    c["RunWithGun"] = clip(run_cycle(0.6, 40, 80, 10, arms=gun_arms), True)

    recoil = dict(AIM)
    recoil.update(Chest=(-6, 6, 0), Head=(2, -12, 0), UpperArmR=(-92, 0, 12), UpperArmL=(-88, 0, -30))
    c["Shoot"] = clip([(0, AIM, HIPS_Y), (0.06, recoil, HIPS_Y), (0.4, AIM, HIPS_Y)], False)
    c["FastShoot"] = clip([(0, AIM, HIPS_Y), (0.04, recoil, HIPS_Y), (0.2, AIM, HIPS_Y)], False)
    c["Aim"] = hold(AIM)
    c["Aiming"] = sway(AIM, 1.5, 2.0)
    c["DownToAim"] = clip([(0, IDLE, HIPS_Y), (0.4, AIM, HIPS_Y)], False)
    c["AimToDown"] = clip([(0, AIM, HIPS_Y), (0.4, IDLE, HIPS_Y)], False)

    kick = dict(BAZOOKA)
    kick.update(Chest=(-12, 10, 0), UpperArmR=(-40, 0, 34), UpperArmL=(-80, 0, -20))
    c["BazookaAiming"] = sway(BAZOOKA, 1.0, 2.0)
    c["BazookaShoot"] = clip([(0, BAZOOKA, HIPS_Y), (0.08, kick, HIPS_Y - 0.02), (0.5, BAZOOKA, HIPS_Y)], False)

    fallen = pose(Hips=(-85, 0, 0), Spine=(-5, 0, 0), Head=(-10, 20, 0), UpperArmL=(-150, 0, -40),
                  UpperArmR=(-150, 0, 40), LowerArmL=(-20, 0, 0), LowerArmR=(-30, 0, 0),
                  UpperLegL=(-20, 0, -8), UpperLegR=(-35, 0, 8), LowerLegL=(30, 0, 0), LowerLegR=(50, 0, 0))
    c["Die"] = clip([(0, IDLE, HIPS_Y), (0.3, blend(IDLE, fallen, 0.4), 0.8), (0.8, fallen, 0.2),
                     (1.2, fallen, 0.16)], False)

    relaxed = pose(UpperArmL=(0, 0, -6), UpperArmR=(0, 0, 6), LowerArmL=(-10, 0, 0), LowerArmR=(-10, 0, 0))
    c["Talking0"] = gesture(relaxed, "R", [((0, 0, 6), (-10, 0, 0)), ((-40, 0, 10), (-70, 0, 0)), ((-25, 0, 8), (-90, 0, 0)), ((0, 0, 6), (-10, 0, 0))], 2.4)
    c["Talking1"] = gesture(relaxed, "L", [((0, 0, -6), (-10, 0, 0)), ((-50, 0, -15), (-60, 0, 0)), ((0, 0, -6), (-10, 0, 0))], 1.8)
    crossed = dict(relaxed)
    crossed.update(UpperArmL=(-30, 0, -10), LowerArmL=(-95, 40, 0), UpperArmR=(-30, 0, 10), LowerArmR=(-95, -40, 0))
    c["Talking2"] = sway(crossed, 6, 3.0, joints=("Head",), axis=1)
    c["Talking3"] = gesture(relaxed, "R", [((0, 0, 6), (-10, 0, 0)), ((-20, 0, 40), (-40, 0, 0)), ((-10, 0, 20), (-80, 0, 0)), ((0, 0, 6), (-10, 0, 0))], 2.0)
    hips_hands = dict(relaxed)
    hips_hands.update(UpperArmL=(-10, 0, -35), LowerArmL=(-80, 0, 0), UpperArmR=(-10, 0, 35), LowerArmR=(-80, 0, 0))
    c["Talking4"] = sway(hips_hands, 8, 2.0, joints=("Head", "Spine"), axis=2)

    chair = pose(UpperLegL=(-90, 0, -4), UpperLegR=(-90, 0, 4), LowerLegL=(90, 0, 0), LowerLegR=(90, 0, 0),
                 UpperArmL=(-20, 0, -5), UpperArmR=(-20, 0, 5), LowerArmL=(-60, 0, 0), LowerArmR=(-60, 0, 0))
    c["Sit0"] = hold(chair, 2.0, y=0.52)
    ground = pose(Spine=(-10, 0, 0), UpperLegL=(-80, 0, -10), UpperLegR=(-80, 0, 10), LowerLegL=(25, 0, 0),
                  LowerLegR=(25, 0, 0), UpperArmL=(30, 0, -15), UpperArmR=(30, 0, 15))
    c["Sit1"] = hold(ground, 2.0, y=0.16)

    up_l = pose(UpperArmL=(-170, 0, -10), UpperArmR=(-20, 0, 40), LowerArmR=(-90, 0, 0), Hips=(0, 15, 6),
                UpperLegL=(-20, 0, 0), LowerLegL=(40, 0, 0), Head=(0, 10, 0))
    up_r = pose(UpperArmR=(-170, 0, 10), UpperArmL=(-20, 0, -40), LowerArmL=(-90, 0, 0), Hips=(0, -15, -6),
                UpperLegR=(-20, 0, 0), LowerLegR=(40, 0, 0), Head=(0, -10, 0))
    c["Dance"] = clip([(0, up_l, HIPS_Y - 0.03), (0.5, up_r, HIPS_Y - 0.03), (1.0, up_l, HIPS_Y - 0.03)], True)

    c["Patting"] = gesture(pose(Spine=(10, 0, 0), Head=(15, 0, 0)), "R",
                           [((-50, 0, 5), (-50, 0, 0)), ((-45, 0, 5), (-30, 0, 0)), ((-50, 0, 5), (-50, 0, 0))], 0.6)
    c["EnteringCode"] = gesture(pose(Head=(15, 0, 0), UpperArmL=(-10, 0, -6), LowerArmL=(-20, 0, 0)), "R",
                                [((-70, 0, 5), (-20, 0, 0)), ((-72, 0, 3), (-10, 0, 0)), ((-68, 0, 8), (-22, 0, 0)), ((-70, 0, 5), (-20, 0, 0))], 0.9)

    tuck = pose(UpperLegL=(-110, 0, 0), UpperLegR=(-110, 0, 0), LowerLegL=(120, 0, 0), LowerLegR=(120, 0, 0),
                UpperArmL=(-60, 0, -10), UpperArmR=(-60, 0, 10), LowerArmL=(-60, 0, 0), LowerArmR=(-60, 0, 0),
                Spine=(20, 0, 0))

    def with_hips(p, x):
        q = dict(p)
        q["Hips"] = (x, 0, 0)
        return q

    crouch = pose(UpperLegL=(-50, 0, 0), UpperLegR=(-50, 0, 0), LowerLegL=(90, 0, 0), LowerLegR=(90, 0, 0),
                  Spine=(25, 0, 0), UpperArmL=(20, 0, -10), UpperArmR=(20, 0, 10))
    c["BackFlip"] = clip([(0, crouch, 0.75), (0.2, with_hips(tuck, -90), 1.5), (0.4, with_hips(tuck, -180), 1.8),
                          (0.6, with_hips(tuck, -270), 1.4), (0.8, with_hips(crouch, -360), 0.8),
                          (1.0, pose(), HIPS_Y)], False)
    c["TPose"] = hold(pose(UpperArmL=(0, 0, -90), UpperArmR=(0, 0, 90)))
    climb_a = pose(UpperArmL=(-175, 0, -5), UpperArmR=(-140, 0, 5), LowerArmR=(-40, 0, 0),
                   UpperLegL=(-50, 0, 0), LowerLegL=(70, 0, 0), UpperLegR=(-10, 0, 0))
    climb_b = pose(UpperArmR=(-175, 0, 5), UpperArmL=(-140, 0, -5), LowerArmL=(-40, 0, 0),
                   UpperLegR=(-50, 0, 0), LowerLegR=(70, 0, 0), UpperLegL=(-10, 0, 0))
    c["RopeClimbing"] = clip([(0, climb_a, HIPS_Y), (0.4, climb_b, HIPS_Y), (0.8, climb_a, HIPS_Y)], True)
    hang = pose(UpperArmL=(-165, 0, -18), UpperArmR=(-165, 0, 18), LowerArmL=(-15, 0, 0), LowerArmR=(-15, 0, 0),
                UpperLegL=(-15, 0, -4), UpperLegR=(-5, 0, 4), LowerLegL=(20, 0, 0), LowerLegR=(10, 0, 0))
    c["HangingIdle"] = sway(hang, 6, 2.0, joints=("UpperLegL", "UpperLegR"), axis=0)
    spread = pose(Hips=(-60, 0, 0), Head=(-40, 0, 0), UpperArmL=(-30, 0, -80), UpperArmR=(-30, 0, 80),
                  LowerArmL=(-30, 0, 0), LowerArmR=(-30, 0, 0), UpperLegL=(10, 0, -20), UpperLegR=(10, 0, 20),
                  LowerLegL=(40, 0, 0), LowerLegR=(40, 0, 0))
    c["JumpFromHelicopter"] = clip([(0, crouch, HIPS_Y - 0.15), (0.3, blend(crouch, spread, 0.6), HIPS_Y),
                                    (0.8, spread, HIPS_Y)], False)
    air = pose(UpperLegL=(-60, 0, 0), UpperLegR=(-20, 0, 0), LowerLegL=(80, 0, 0), LowerLegR=(60, 0, 0),
               UpperArmL=(-40, 0, -40), UpperArmR=(-40, 0, 40))
    c["Jump"] = clip([(0, crouch, 0.72), (0.15, air, HIPS_Y + 0.1), (0.45, air, HIPS_Y + 0.1), (0.6, pose(), HIPS_Y)], False)
    reach = pose(UpperArmL=(-160, 0, -15), UpperArmR=(-160, 0, 15), UpperLegL=(-70, 0, 0), UpperLegR=(-40, 0, 0),
                 LowerLegL=(90, 0, 0), LowerLegR=(70, 0, 0))
    c["JumpingUp"] = clip([(0, crouch, 0.75), (0.2, reach, HIPS_Y + 0.15), (0.5, air, HIPS_Y)], False)
    c["Roll"] = clip([(0, crouch, 0.7), (0.15, with_hips(tuck, 90), 0.45), (0.3, with_hips(tuck, 180), 0.4),
                      (0.45, with_hips(tuck, 270), 0.45), (0.6, with_hips(crouch, 360), 0.7)], False)
    c["RollToUp"] = clip([(0, crouch, 0.7), (0.5, pose(UpperArmR=gun_arms["UpperArmR"], LowerArmR=gun_arms["LowerArmR"]), HIPS_Y)], False)
    reload_a = dict(IDLE)
    reload_a.update(Head=(20, 0, 0), UpperArmL=(-40, 0, -10), LowerArmL=(-80, 30, 0))
    reload_b = dict(reload_a)
    reload_b.update(UpperArmL=(-20, 0, -20), LowerArmL=(-50, 30, 0))
    c["Reloading"] = clip([(0, IDLE, HIPS_Y), (0.3, reload_a, HIPS_Y), (0.6, reload_b, HIPS_Y), (0.9, reload_a, HIPS_Y),
                           (1.2, reload_b, HIPS_Y), (1.5, IDLE, HIPS_Y)], False)
    return c


STATE_ORDER = ["Idle", "Walk", "Shoot", "FastShoot", "DownToAim", "Aiming", "AimToDown", "Die", "Talking0",
               "Talking1", "Talking2", "Talking3", "Talking4", "Sit0", "Sit1", "Dance", "Patting", "EnteringCode",
               "BackFlip", "FastRun", "BazookaShoot", "TPose", "BazookaAiming", "RopeClimbing", "Jump",
               "JumpFromHelicopter", "Roll", "RollToUp", "HangingIdle", "Reloading", "JumpingUp", "RunWithGun", "Aim"]
# Built-in transitions: a shot hands back to aiming, a move that ends hands to what follows it.
TRANSITIONS = {
    "Shoot": ("Aiming", 0.2), "FastShoot": ("Aiming", 0.1), "DownToAim": ("Aiming", 0.1),
    "AimToDown": ("Idle", 0.2), "BazookaShoot": ("BazookaAiming", 0.2), "Roll": ("RollToUp", 0.1),
    "RollToUp": ("Idle", 0.2), "Jump": ("Idle", 0.2), "BackFlip": ("Idle", 0.2),
    "JumpFromHelicopter": ("HangingIdle", 0.3), "Reloading": ("Idle", 0.2),
}


def write_json(path, data, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if compact:
            json.dump(data, f, separators=(",", ":"))
        else:
            json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write_json(os.path.join(ROOT, "templates", "Weapons.json"), {"templates": weapon_templates()})
    for name in ("Player", "Enemy"):
        write_json(os.path.join(ROOT, "templates", name + ".json"), character_template(name), compact=True)
    write_swatches()
    all_clips = clips()
    assert sorted(all_clips) == sorted(STATE_ORDER), set(STATE_ORDER) ^ set(all_clips)
    for name, data in all_clips.items():
        write_json(os.path.join(ROOT, "animations", "unit", name + ".json"), data, compact=True)
    states = []
    for name in STATE_ORDER:
        s = {"name": name, "clip": "unit/" + name}
        if name in TRANSITIONS:
            to, duration = TRANSITIONS[name]
            s["next"] = {"state": to, "exitTime": 1.0, "duration": duration}
        states.append(s)
    write_json(os.path.join(ROOT, "animations", "controllers", "Unit.json"), {"default": "Idle", "states": states})


if __name__ == "__main__":
    main()
