#!/usr/bin/env python3
"""Writes assets/templates/Props.json: the street props and their pieces (billboard, dumpster,
explosive barrel, bottles, cardboard box, mail box, road cone, rubbish bin, fire hydrant with its
water, letter box).

    python3 tools/gen_props.py            # from the repository root

Each prop stands on its origin, its front towards +Z (the cover props turn that way to the player).
Colliders are on the "ItemCollide" layer; the pieces that fly when a prop breaks are on
"ItemNoCollide", kinematic and inactive until then. Run it again after changing the look; the
output is committed.
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "templates", "Props.json")

ITEM = "ItemCollide"
PIECE = "ItemNoCollide"

def mr(mesh, mats):
    return {"type": "MeshRenderer", "Mesh": mesh, "Materials": mats}

def body(mass, kinematic=False, drag=0.05, angular=0.3):
    c = {"type": "Rigidbody", "Mass": mass, "Drag": drag, "AngularDrag": angular}
    if kinematic: c["IsKinematic"] = True
    return c

def box(size, center):
    return {"type": "BoxCollider", "Size": size, "Center": center}

ADVERTS = ["#D9453B", "#2F7FC1", "#F2B33D", "#3FA66B", "#E8E4DA"]
WHITE, DARK, METAL, FRAME = "#F4F1E8", "#2B2D31", "#3A3D42", "#6F6A63"

templates = []

# ---- billboard: a poster board on two legs, the advert facing +Z
board_w, board_h, board_d, board_y = 1.2, 1.0, 0.08, 1.05
parts = []
qw, qh = board_w / 2, board_h / 2
k = 0
for ix, x in enumerate((-qw / 2, qw / 2)):
    for iy, y in enumerate((board_y - qh / 2, board_y + qh / 2)):
        parts.append({
            "name": f"Piece{k}", "layer": PIECE, "active": False, "position": [x, y, 0],
            "rotation": [0, 0, (7 if (ix + iy) % 2 else -5)],
            "components": [
                body(2.0, kinematic=True),
                box([qw - 0.04, qh - 0.04, board_d], [0, 0, 0]),
                mr({"name": "BillBoardPiece", "parts": [
                    {"box": [qw - 0.04, qh - 0.04, 0.02], "position": [0, 0, board_d / 2], "submesh": 0},
                    {"box": [qw - 0.04, qh - 0.04, board_d - 0.02], "position": [0, 0, -0.01], "submesh": 1}]},
                   [ADVERTS[0], FRAME]),
            ]})
        k += 1
for x in (-0.48, 0.48):
    parts.append({
        "name": f"Piece{k}", "layer": PIECE, "active": False, "position": [x, 0.3, 0],
        "components": [
            body(2.5, kinematic=True),
            box([0.06, 0.6, 0.06], [0, 0, 0]),
            mr({"name": "BillBoardLegPiece", "parts": [
                {"box": [0.07, 0.12, 0.07], "position": [0, 0.18, 0], "submesh": 0},
                {"box": [0.05, 0.6, 0.05], "submesh": 1}]}, [ADVERTS[0], METAL]),
        ]})
    k += 1

billboard = {
    "name": "BillBoard", "layer": ITEM,
    "components": [
        {"type": "BillBoardView", "Rigidbody": ".", "Colliders": ["Board", "Column"],
         "PartOfBillBoard": [f"Parts/Piece{i}" for i in range(len(parts))],
         "Icon": "Board/Icon", "Icons": ADVERTS,
         "BillBoardMeshRenderer": "Board", "ColumnMeshRenderer": "Column"},
        # Planted in the street: only its pieces fly.
        body(20, kinematic=True),
    ],
    "children": [
        {"name": "Column", "layer": ITEM, "components": [
            mr({"name": "BillBoardLegs", "parts": [
                {"box": [0.06, 0.62, 0.06], "position": [-0.48, 0.31, 0]},
                {"box": [0.06, 0.62, 0.06], "position": [0.48, 0.31, 0]},
                {"box": [0.3, 0.04, 0.36], "position": [-0.48, 0.02, 0], "submesh": 1},
                {"box": [0.3, 0.04, 0.36], "position": [0.48, 0.02, 0], "submesh": 1}]}, [METAL, DARK]),
            box([1.02, 0.55, 0.36], [0, 0.28, 0])]},
        {"name": "Board", "layer": ITEM, "position": [0, board_y, 0], "components": [
            mr({"name": "BillBoardFrame", "parts": [
                {"box": [board_w + 0.08, board_h + 0.08, board_d]},
                {"box": [board_w + 0.12, 0.05, board_d + 0.04], "position": [0, board_h / 2 + 0.06, 0], "submesh": 1}]},
               [FRAME, DARK]),
            box([board_w + 0.08, board_h + 0.08, board_d + 0.02], [0, 0, 0])],
         "children": [
            {"name": "Icon", "position": [0, 0, board_d / 2 + 0.006], "components": [
                mr({"name": "BillBoardAdvert", "parts": [
                    {"box": [board_w - 0.04, board_h - 0.04, 0.01], "submesh": 0},
                    {"cylinder": [0.2, 0.012], "segments": 10, "rotation": [90, 0, 0], "position": [-0.26, 0.12, 0.008], "submesh": 1},
                    {"box": [0.46, 0.1, 0.012], "position": [0.22, 0.2, 0.008], "submesh": 1},
                    {"box": [0.46, 0.06, 0.012], "position": [0.22, 0.04, 0.008], "submesh": 2},
                    {"box": [1.0, 0.12, 0.012], "position": [0, -0.3, 0.008], "submesh": 2}]},
                   [ADVERTS[0], WHITE, DARK])]}]},
        {"name": "Parts", "children": parts},
    ]}
templates.append(billboard)

# ---- dumpster: wide, shallow, on wheels, its front (+Z) towards the player
dump = {
    "name": "Dumpster", "layer": ITEM,
    "components": [
        {"type": "DumpsterView", "Rigidbody": ".", "Colliders": ["."]},
        body(6, drag=0.2, angular=0.8),
        box([1.4, 1.0, 0.56], [0, 0.5, 0]),
        mr({"name": "Dumpster", "parts": [
            {"box": [1.36, 0.84, 0.54], "position": [0, 0.52, 0]},
            {"box": [1.42, 0.08, 0.6], "position": [0, 0.98, -0.01], "rotation": [-4, 0, 0], "submesh": 1},
            {"box": [1.4, 0.06, 0.04], "position": [0, 0.82, 0.29], "submesh": 2},
            {"box": [0.5, 0.3, 0.01], "position": [0.3, 0.55, 0.275], "submesh": 3},
            {"cylinder": [0.07, 0.05], "segments": 8, "rotation": [0, 0, 90], "position": [-0.55, 0.07, 0.18], "submesh": 1},
            {"cylinder": [0.07, 0.05], "segments": 8, "rotation": [0, 0, 90], "position": [0.55, 0.07, 0.18], "submesh": 1},
            {"cylinder": [0.07, 0.05], "segments": 8, "rotation": [0, 0, 90], "position": [-0.55, 0.07, -0.18], "submesh": 1},
            {"cylinder": [0.07, 0.05], "segments": 8, "rotation": [0, 0, 90], "position": [0.55, 0.07, -0.18], "submesh": 1}]},
           ["#3F7048", DARK, "#8F8A82", "#E2BE3A"]),
    ]}
templates.append(dump)

# ---- explosive barrel: red drum with dark rims and a hazard plate; scorched once it has gone off
barrel = {
    "name": "ExplosionBarrel", "layer": ITEM,
    "components": [
        {"type": "ExplosionBarrelView", "Rigidbody": ".", "Colliders": ["."], "MeshRenderer": ".",
         "DefaultMaterial": "#C8372D", "ExplosionMaterial": "#2A2522"},
        body(3, drag=0.1, angular=0.5),
        box([0.56, 0.9, 0.56], [0, 0.45, 0]),
        mr({"name": "ExplosionBarrel", "parts": [
            {"cylinder": [0.28, 0.86], "segments": 10, "position": [0, 0.45, 0]},
            {"cylinder": [0.29, 0.05], "segments": 10, "position": [0, 0.04, 0], "submesh": 1},
            {"cylinder": [0.29, 0.05], "segments": 10, "position": [0, 0.32, 0], "submesh": 1},
            {"cylinder": [0.29, 0.05], "segments": 10, "position": [0, 0.6, 0], "submesh": 1},
            {"cylinder": [0.29, 0.05], "segments": 10, "position": [0, 0.87, 0], "submesh": 1},
            {"box": [0.22, 0.2, 0.02], "rotation": [0, 0, 45], "position": [0, 0.46, 0.28], "submesh": 2},
            {"cylinder": [0.05, 0.03], "segments": 6, "position": [0.12, 0.9, 0.08], "submesh": 1}]},
           ["#C8372D", "#2E3135", "#F2C230"]),
    ]}
templates.append(barrel)

# ---- bottles: modelled large, placed at Size 0.28
def bottle(name, view, glass, label):
    shards = []
    for i, (x, y, z, r) in enumerate([(-0.09, 0.25, 0.05, 12), (0.09, 0.3, -0.04, -20), (0.0, 0.6, 0.08, 30), (0.02, 0.85, -0.02, -8)]):
        shards.append({"name": f"Shard{i}", "layer": PIECE, "active": False, "position": [x, y, z], "rotation": [r, r * 2, 0],
                       "components": [body(0.05, kinematic=True), box([0.16, 0.26, 0.06], [0, 0, 0]),
                                      mr({"name": "BottleShard", "box": [0.16, 0.26, 0.06]}, [glass])]})
    return {"name": name, "layer": ITEM, "components": [
        {"type": view, "Rigidbody": ".", "Colliders": ["."], "MeshRenderer": ".", "PartOfBottle": [f"Shards/Shard{i}" for i in range(4)], "Size": 0.28},
        body(0.3, drag=0.1, angular=0.3),
        box([0.36, 1.06, 0.36], [0, 0.53, 0]),
        mr({"name": name, "parts": [
            {"cylinder": [0.18, 0.66], "segments": 8, "position": [0, 0.33, 0]},
            {"cylinder": [0.185, 0.24], "segments": 8, "position": [0, 0.34, 0], "submesh": 1},
            {"cylinder": [0.11, 0.12], "segments": 8, "position": [0, 0.72, 0]},
            {"cylinder": [0.065, 0.24], "segments": 8, "position": [0, 0.9, 0]},
            {"cylinder": [0.075, 0.05], "segments": 8, "position": [0, 1.04, 0], "submesh": 2}]},
           [glass, label, "#C9A227"])],
        "children": [{"name": "Shards", "children": shards}]}
templates.append(bottle("Bottle", "BottleView", "#3E8E5A", "#E8DCC0"))
templates.append(bottle("ColaBottle", "ColaBottleView", "#5A2A1C", "#D9453B"))

# ---- plain movable props
templates.append({"name": "CardBoard", "layer": ITEM, "components": [
    {"type": "CardBoardView", "Rigidbody": ".", "Colliders": ["."]}, body(1.0, drag=0.2, angular=0.5),
    box([0.5, 0.4, 0.4], [0, 0.2, 0]),
    mr({"name": "CardBoard", "parts": [{"box": [0.5, 0.4, 0.4], "position": [0, 0.2, 0]},
                                        {"box": [0.12, 0.404, 0.404], "position": [0, 0.2, 0], "submesh": 1}]},
       ["#B8875A", "#D9C29A"])]})
templates.append({"name": "MailBox", "layer": ITEM, "components": [
    {"type": "MailBoxView", "Rigidbody": ".", "Colliders": ["."]}, body(5, drag=0.2, angular=0.6),
    box([0.46, 1.0, 0.5], [0, 0.5, 0]),
    mr({"name": "MailBox", "parts": [
        {"box": [0.44, 0.7, 0.48], "position": [0, 0.45, 0]},
        {"cylinder": [0.22, 0.48], "segments": 10, "rotation": [90, 0, 0], "position": [0, 0.8, 0]},
        {"box": [0.3, 0.04, 0.01], "position": [0, 0.72, 0.245], "submesh": 1},
        {"box": [0.48, 0.1, 0.52], "position": [0, 0.05, 0], "submesh": 1}]},
       ["#2F5C9E", DARK])]})
templates.append({"name": "RoadCone", "layer": ITEM, "components": [
    {"type": "RoadConeView", "Rigidbody": ".", "Colliders": ["."]}, body(0.8, drag=0.1, angular=0.3),
    box([0.34, 0.6, 0.34], [0, 0.3, 0]),
    mr({"name": "RoadCone", "parts": [
        {"box": [0.4, 0.04, 0.4], "position": [0, 0.02, 0]},
        {"cone": [0.16, 0.56], "segments": 8, "position": [0, 0.32, 0]},
        {"cylinder": [0.105, 0.08], "segments": 8, "position": [0, 0.34, 0], "submesh": 1}]},
       ["#F27A24", WHITE])]})
templates.append({"name": "RubbishBin", "layer": ITEM, "components": [
    {"type": "RubbishBinView", "Rigidbody": ".", "Colliders": ["."]}, body(2, drag=0.15, angular=0.5),
    box([0.44, 0.76, 0.44], [0, 0.38, 0]),
    mr({"name": "RubbishBin", "parts": [
        {"cylinder": [0.21, 0.7], "segments": 8, "position": [0, 0.35, 0]},
        {"cylinder": [0.23, 0.06], "segments": 8, "position": [0, 0.73, 0], "submesh": 1},
        {"box": [0.12, 0.04, 0.04], "position": [0, 0.78, 0], "submesh": 1}]},
       ["#5E6B63", "#3A3D42"])]})

# ---- fixed props
templates.append({"name": "FireHydrant", "layer": ITEM, "components": [
    {"type": "FireHydrantView", "Colliders": ["."], "Particle": "Water"},
    box([0.3, 0.66, 0.3], [0, 0.33, 0]),
    mr({"name": "FireHydrant", "parts": [
        {"cylinder": [0.16, 0.06], "segments": 8, "position": [0, 0.03, 0], "submesh": 1},
        {"cylinder": [0.11, 0.46], "segments": 8, "position": [0, 0.28, 0]},
        {"sphere": 0.12, "segments": 8, "position": [0, 0.52, 0]},
        {"cylinder": [0.045, 0.1], "segments": 6, "position": [0, 0.62, 0], "submesh": 1},
        {"cylinder": [0.05, 0.32], "segments": 6, "rotation": [0, 0, 90], "position": [0, 0.36, 0], "submesh": 1},
        {"cylinder": [0.06, 0.08], "segments": 6, "rotation": [90, 0, 0], "position": [0, 0.34, 0.12], "submesh": 1}]},
       ["#D33A2C", "#E2BE3A"])],
    "children": [{"name": "Water", "active": False, "position": [0, 0.34, 0.16], "rotation": [-35, 0, 0], "components": [
        {"type": "ParticleSystem", "Duration": 1, "Looping": True, "PlayOnAwake": True, "StartLifetime": 0.9,
         "StartSpeed": 3.5, "StartSize": [0.07, 0.13], "StartColor": "#8CC8EBE6", "GravityModifier": 1.0,
         "EmissionRate": 90, "MaxParticles": 140, "ConeAngle": 10, "ShapeRadius": 0.03, "SimulationSpace": "World",
         "FadeOut": True}]}]})
templates.append({"name": "LetterBox", "layer": ITEM, "components": [
    {"type": "LetterBoxView", "Colliders": ["."]},
    box([0.36, 1.2, 0.3], [0, 0.6, 0]),
    mr({"name": "LetterBox", "parts": [
        {"cylinder": [0.04, 0.8], "segments": 6, "position": [0, 0.4, 0], "submesh": 1},
        {"box": [0.36, 0.4, 0.3], "position": [0, 1.0, 0]},
        {"box": [0.24, 0.03, 0.01], "position": [0, 1.08, 0.151], "submesh": 1}]},
       ["#C23B2E", DARK])]})

with open(OUT, "w") as out:
    json.dump({"templates": templates}, out, indent=1)
    out.write("\n")
