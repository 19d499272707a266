#!/usr/bin/env python3
"""Draws the items as the player holds them and hangs them under his template.

For every row of assets/data/items.json it writes the sprite assets/sprites/held/<icon>.json and one
object named by the row's "held" field under the player's hand in assets/templates/player.json:
inactive, drawing that sprite, carrying AttackParam with the row's weapon number and a child where
its muzzle (or tip, or throwing point) is. One-handed items go under "HandAnchor", those the held-item
table (assets/data/weapons.json) marks rifle under "RifleAnchor"; an object named "PustoSlot" closes
the list. The equipment manager
of the level scenes (assets/scenes/level_base.json, "ObjGuns") lists them in that order, with
"PustoSlot" last. Edit the table below and run it again; the sprites it writes say so.

    tools/gen_held.py            writes the sprites, the template's held objects and the list
    tools/gen_held.py --check    fails when a written file differs from what this script makes

The drawings are the icons of tools/gen_icons.py, turned and sized for the hand: each row of HELD
says where the hand closes on the icon (grip, in icon units), how far to turn it, how many world
units one icon unit becomes, and where its point is. The sprite's origin is the grip, so the held
object sits at its anchor and mirrors with the player about him. A fist is drawn over the grip,
because the player's own hand lies under the item.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_icons as g  # noqa: E402
from shape_art import write_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTLINE = 0.016  # world units, the player's own outline
SKIN, SKIN_D, INK = "#e7b48c", "#c98f68", "#24160f"


def along(angle, scale, x, y=0.0, dx=0.0, dy=0.0):
    """Where an icon placed with gen_icons.place(shapes, angle, scale, dx, dy) puts local (x, y)."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    return (x * scale * c - y * scale * s + dx, x * scale * s + y * scale * c + dy)


# --- drawings made for the hand (where the icon shows something else) --------------------------


def darts_held():
    """Three darts fanned between the fingers, points forward."""
    return (g.place(g.dart("#3a7ad2"), 14, 1.0, 0.0, 0.05) + g.place(g.dart("#2e9a48"), 7, 1.0, 0.0, 0.02)
            + g.place(g.dart("#d23a2a"), 0, 1.0))


def pushka_held():
    """A hand cannon: a heavy barrel on a wooden stock with a grip, fuse hole on top."""
    s = [g.poly([(-0.5, -0.08), (-0.2, -0.02), (-0.16, -0.16), (-0.5, -0.22)], g.WOOD_D),
         g.poly([(-0.34, -0.06), (0.46, -0.04), (0.46, 0.16), (-0.34, 0.18)], "#2e3034"),
         g.box(0.47, 0.06, 0.08, 0.28, "#1a1b1e", r=0.02), g.box(-0.08, 0.06, 0.06, 0.26, "#45484e"),
         g.box(0.22, 0.06, 0.06, 0.23, "#45484e"), g.circ(-0.38, 0.06, 0.08, "#2e3034"),
         g.box(0.05, 0.1, 0.7, 0.04, "#5a5e66", outline=False),
         g.poly([(-0.04, -0.06), (0.06, -0.06), (0.03, -0.24), (-0.06, -0.22)], g.WOOD),
         g.circ(-0.2, 0.19, 0.03, "#ffc030")]
    return s


def tank_gun_held(tank, nozzle_fx):
    """A sprayer held like a rifle: the tank slung under the pipe, behind the grip, so it stays clear
    of the face; the nozzle shows what comes out."""
    s = [g.box(-0.2, -0.12, 0.44, 0.2, tank, r=0.09), g.box(-0.2, -0.06, 0.36, 0.04, "#ffffff55", outline=False),
         g.box(0.06, -0.12, 0.06, 0.1, g.STEEL_D), g.box(0.12, 0.0, 0.7, 0.08, g.STEEL_D, r=0.03),
         g.box(0.46, 0.0, 0.08, 0.12, g.GUN), g.poly([(-0.04, -0.02), (0.06, -0.02), (0.03, -0.16), (-0.06, -0.14)], g.GUN),
         g.box(-0.36, 0.0, 0.2, 0.06, g.GUN)]
    return s + nozzle_fx


def gods_sword_held():
    """The sword without the icon's halo round the slot: the glow runs along the blade instead."""
    glow = g.place([g.line([(0.02, 0.0), (0.5, 0.0)], 0.16, "#fff6b048")], 45, 1.0)
    return glow + g.gods_sword()[1:]


DRAW = dict(g.ICONS)
DRAW["GodsSword"] = gods_sword_held
DRAW["Ognemet"] = lambda: tank_gun_held(g.RED, g.place(g.flame(0, 0, 0.22), -90, 1, 0.58, 0.0))
DRAW["Morozomet"] = lambda: tank_gun_held("#3a8ad2", g.snowflake(0.58, 0.0, 0.07))
DRAW["Darts"] = darts_held
DRAW["Pushka"] = pushka_held

# --- how each item is held ------------------------------------------------------------------------
# grip: where the hand closes, in the drawing's units; turn: degrees added about the grip (the
# drawing's own slant included); size: world units per drawing unit; tip: the point (muzzle, blade
# end, where a throw leaves), named `point` ("firePoint" unless the held-item controller takes that
# item's shots from another one); flip: mirrored left-right first; order: above (1) the player or
# behind him (-1); fist: a hand drawn over the grip.

P = "firePoint"
HELD = {
    # melee: raised forward, the hand round the handle
    "Byta": dict(grip=along(45, 0.9, -0.38), turn=22, size=0.95, tip=along(45, 0.9, 0.48)),
    "Screw": dict(grip=along(45, 0.95, -0.3), turn=-20, size=0.55, tip=along(45, 0.95, 0.5)),
    "Rolling": dict(grip=along(30, 1.0, -0.36), turn=40, size=0.6, tip=along(30, 1.0, 0.42)),
    "Paddle": dict(grip=along(45, 1.0, -0.42), turn=22, size=0.72, tip=along(45, 1.0, 0.46)),
    "Swatter": dict(grip=along(45, 1.0, -0.42), turn=22, size=0.7, tip=along(45, 1.0, 0.4)),
    "Razor": dict(grip=along(35, 1.0, -0.32, 0.0), turn=-5, size=0.52, tip=along(35, 1.0, 0.46, 0.06)),
    "Kettlebell": dict(grip=(0, 0.38), turn=0, size=0.45, tip=(0, -0.12)),
    "Nosh": dict(grip=along(45, 0.95, -0.3), turn=-15, size=0.55, tip=along(45, 0.95, 0.5, 0.02)),
    "FireAxe": dict(grip=along(55, 0.95, -0.36, 0, -0.05), turn=15, size=0.95, tip=along(55, 0.95, 0.5, 0.05, -0.05)),
    "Machete": dict(grip=along(45, 1.0, -0.33), turn=-5, size=0.7, tip=along(45, 1.0, 0.5)),
    "Bottle": dict(grip=along(50, 1.0, 0.33), turn=190, size=0.52, tip=along(50, 1.0, -0.36)),
    "Woodplank": dict(grip=along(40, 0.95, -0.38), turn=25, size=0.95, tip=along(40, 0.95, 0.48)),
    "KitchenKnife": dict(grip=along(45, 0.95, -0.3), turn=-15, size=0.56, tip=along(45, 0.95, 0.5)),
    "Crowbar": dict(grip=along(35, 0.95, -0.38, -0.02, 0.0, -0.05), turn=30, size=0.85, tip=along(35, 0.95, 0.4, 0.2, 0.0, -0.05)),
    "Net": dict(grip=along(40, 1.0, -0.42), turn=30, size=0.85, tip=along(40, 1.0, 0.2)),
    "GodsSword": dict(grip=along(45, 1.0, -0.25), turn=20, size=0.9, tip=along(45, 1.0, 0.52)),
    # guns in one hand: level, pointing ahead
    "ShotGun": dict(grip=(-0.15, -0.03), turn=0, size=0.75, tip=(0.51, 0.045)),
    "Revolver": dict(grip=along(0, 1.05, -0.24, -0.1, 0, 0.05), turn=0, size=0.58, tip=along(0, 1.05, 0.37, 0.1, 0, 0.05)),
    "Mauser": dict(grip=along(0, 1.1, -0.28, -0.09), turn=0, size=0.56, tip=along(0, 1.1, 0.45, 0.1), point="firePointMauser"),
    "PistolGreen": dict(grip=along(0, 1.15, -0.14, -0.09), turn=0, size=0.55, tip=along(0, 1.15, 0.35, 0.1)),
    "PistolDark": dict(grip=along(0, 1.1, -0.14, -0.09), turn=0, size=0.56, tip=along(0, 1.1, 0.35, 0.1)),
    "LaserPistolet": dict(grip=along(0, 1.05, -0.14, -0.09, -0.03), turn=0, size=0.56, tip=along(0, 1.05, 0.5, 0.1, -0.03)),
    "Uzi": dict(grip=along(0, 1.1, -0.04, -0.06), turn=0, size=0.58, tip=along(0, 1.1, 0.35, 0.12)),
    "Darts": dict(grip=(-0.05, 0.0), turn=0, size=0.7, tip=(0.3, 0.0), point="firePoint1"),
    "Shuriken": dict(grip=(0.0, -0.3), turn=0, size=0.45, tip=(0.0, 0.0), point="firePoint1"),
    # long guns: both hands at the shoulder, the fist on the wrist of the stock
    "ShotgunBliz": dict(grip=(-0.14, -0.03), turn=0, size=1.0, tip=(0.52, 0.06), point="firePoint1"),
    "Winchester": dict(grip=(-0.15, -0.02), turn=0, size=1.05, tip=(0.51, 0.05), point="firePoint1"),
    "Sniper": dict(grip=(-0.13, -0.03), turn=0, size=1.1, tip=(0.52, 0.02), point="firePoint1"),
    "Ak47": dict(grip=(-0.09, -0.07), turn=0, size=0.95, tip=(0.51, 0.08), point="firePoint1"),
    "Arbalet": dict(grip=along(0, 1.0, -0.26, -0.0, -0.04), turn=0, size=0.75, tip=along(0, 1.0, 0.4, 0.05, -0.04), point="firePoint1"),
    "Bow": dict(grip=along(30, 1.0, 0.15), turn=-30, size=0.82, tip=along(30, 1.0, 0.5), point="firePoint1"),
    "Granatomet": dict(grip=(0.02, -0.15), turn=0, size=0.95, tip=(0.53, 0.02), point="firePoint1"),
    "Pushka": dict(grip=(0.0, -0.14), turn=0, size=1.0, tip=(0.51, 0.06), point="firePoint1"),
    "LaserPushka": dict(grip=(-0.14, -0.06), turn=0, size=1.0, tip=(0.51, 0.06), point="firePoint1"),
    "Ognemet": dict(grip=(0.0, -0.08), turn=0, size=0.9, tip=(0.5, 0.0), point="firePoint1"),
    "Morozomet": dict(grip=(0.0, -0.08), turn=0, size=0.9, tip=(0.5, 0.0)),
    # sprayers and tools in one hand
    "Shoker": dict(grip=(-0.1, -0.16), turn=-90, size=0.5, flip=True, tip=(-0.1, 0.36), point="shokerPoint"),
    "Pena": dict(grip=(-0.1, 0.08), turn=0, size=0.6, tip=(0.26, 0.3)),
    "Balonchik": dict(grip=(-0.08, -0.14), turn=0, size=0.52, tip=(0.02, 0.33)),
    "Saw": dict(grip=along(20, 1.05, -0.3, 0.24), turn=-20, size=0.7, tip=along(20, 1.05, 0.46, 0.0)),
    "Oil": dict(grip=(-0.38, -0.12), turn=0, size=0.52, tip=(0.45, 0.28)),
    "Beer": dict(grip=(-0.3, -0.06), turn=0, size=0.46, tip=(0.0, 0.28), flip=True),
    "Glass": dict(grip=(0.0, -0.12), turn=0, size=0.45, tip=(0.0, 0.36)),
    # throwables in the fist
    "Granade": dict(grip=(0.0, -0.24), turn=0, size=0.48, tip=(0.0, 0.0)),
    "Molotov": dict(grip=along(70, 0.95, -0.16, 0, 0, -0.06), turn=0, size=0.55, tip=(0.16, 0.3)),
    "Flashka": dict(grip=(0.0, -0.24), turn=0, size=0.5, tip=(0.0, 0.0)),
    "GazGranata": dict(grip=(0.0, -0.24), turn=0, size=0.5, tip=(0.0, 0.0)),
    "VonGranata": dict(grip=(0.0, -0.24), turn=0, size=0.5, tip=(0.0, 0.0)),
    "DinamitOne": dict(grip=along(-20, 1.0, 0, -0.14, 0, -0.08), turn=0, size=0.52, tip=(0.0, 0.0)),
    "Bomba": dict(grip=(-0.04, -0.34), turn=0, size=0.46, tip=(-0.04, -0.08)),
    "Snowball": dict(grip=(0.0, -0.26), turn=0, size=0.42, tip=(0.0, 0.0)),
    "Flare": dict(grip=along(-25, 1.0, 0, -0.26, -0.06, -0.04), turn=0, size=0.55, tip=(0.08, 0.26)),
    "Plates": dict(grip=(-0.36, -0.12), turn=0, size=0.48, tip=(0.0, -0.05), point="firePoint1"),
    "Plane": dict(grip=(-0.25, 0.02), turn=0, size=0.55, tip=(0.46, 0.2)),
    # traps and devices carried at the side
    "Trap": dict(grip=(-0.42, 0.0), turn=0, size=0.48, tip=(0.0, 0.0)),
    "FireTrap": dict(grip=(-0.4, -0.28), turn=0, size=0.46, tip=(0.0, -0.28)),
    "FrostTrap": dict(grip=(-0.4, -0.28), turn=0, size=0.46, tip=(0.0, -0.28)),
    "PoisonTrap": dict(grip=(-0.4, -0.28), turn=0, size=0.46, tip=(0.0, -0.28)),
    "ElectricTrap": dict(grip=(-0.4, -0.28), turn=0, size=0.46, tip=(0.0, -0.28)),
    "BananaTrap": dict(grip=(-0.38, 0.02), turn=0, size=0.46, tip=(0.0, -0.2)),
    "Mousetrap": dict(grip=(-0.42, -0.2), turn=0, size=0.46, tip=(0.0, -0.2)),
    "FlashTrap": dict(grip=(-0.4, -0.28), turn=0, size=0.46, tip=(0.0, -0.28)),
    "Projector": dict(grip=(-0.14, 0.07), turn=0, size=0.5, tip=(0.1, 0.07)),
    "Microwave": dict(grip=(-0.43, 0.0), turn=0, size=0.45, tip=(0.0, -0.02)),
    "Beehive": dict(grip=(0.0, 0.28), turn=0, size=0.46, tip=(0.0, -0.1)),
    "Spikes": dict(grip=(-0.42, -0.3), turn=0, size=0.5, tip=(0.0, -0.3)),
    "Mina": dict(grip=(-0.42, -0.16), turn=0, size=0.45, tip=(0.0, -0.16)),
    "Claymore": dict(grip=(0.0, 0.22), turn=0, size=0.45, tip=(0.0, -0.1)),
    "Dinamit": dict(grip=(0.0, -0.22), turn=0, size=0.5, tip=(0.0, -0.02)),
    "Firecracker": dict(grip=(-0.02, -0.22), turn=0, size=0.48, tip=(0.25, 0.3)),
    "Snake": dict(grip=(-0.12, -0.22), turn=0, size=0.5, tip=(0.0, -0.14)),
    "Dwarf": dict(grip=(0.0, -0.16), turn=0, size=0.52, tip=(0.0, -0.3)),
    "Duck": dict(grip=(-0.12, -0.24), turn=0, size=0.48, tip=(0.0, -0.14)),
    "Firework": dict(grip=along(-20, 0.95, 0.12, -0.42, -0.06, 0.0), turn=0, size=0.55, tip=(0.0, 0.0)),
    "Improv": dict(grip=(0.3, -0.02), turn=0, size=0.5, flip=True, tip=(-0.16, -0.2)),
    "Mineshar": dict(grip=(0.0, -0.3), turn=0, size=0.44, tip=(0.0, 0.0)),
    "Barrikade": dict(grip=(0.0, -0.1), turn=0, size=0.55, tip=(0.0, -0.1)),
    # consumables
    "Aptechka": dict(grip=(0.0, 0.28), turn=0, size=0.48, tip=(0.0, -0.06)),
    "Pills": dict(grip=(-0.08, -0.14), turn=0, size=0.45, tip=(-0.08, 0.3)),
    "Sedative": dict(grip=along(45, 1.0, -0.12, 0, -0.06, -0.06), turn=-15, size=0.52, tip=along(45, 1.0, 0.48, 0, -0.06, -0.06), point="firePoint1"),
    "Armor": dict(grip=(-0.22, 0.38), turn=0, size=0.52, tip=(0.0, 0.0)),
    "Adrenalin": dict(grip=along(45, 1.0, -0.12, 0, -0.06, -0.06), turn=-15, size=0.52, tip=along(45, 1.0, 0.48, 0, -0.06, -0.06)),
    "Teleport": dict(grip=(0.0, -0.34), turn=0, size=0.44, tip=(0.0, 0.0)),
    "Timer": dict(grip=(0.0, -0.36), turn=0, size=0.44, tip=(0.0, -0.04)),
}

# Loaded and spent looks the held-item controller switches (its table's loadedObj, emptyObj and
# handObjs): the drawing's shapes, by index, that each child object shows, and whether it is shown at
# first. The held object's own sprite keeps the shapes no child names ("base").
SPLIT = {
    "Arbalet": dict(base=[0, 1, 2], parts=[("fullArbaletInHand", [3, 4], True), ("emptyArbaletInHand", [], False)]),
    "Bow": dict(base=[0, 1, 6], parts=[("fullBowInHand", [2, 3, 4, 5], True), ("emptyBowInHand", [], False)]),
    "Granatomet": dict(base=[0, 1, 2, 3, 4], parts=[("granatometGranataInHand", [5], True)]),
    "Darts": dict(base=[], parts=[("dartsInHandBul1", list(range(12)), True), ("dartsInHandBul2", list(range(4, 12)), False),
                                   ("dartsInHandBul3", list(range(8, 12)), False)]),
}

# --- making the sprite ----------------------------------------------------------------------------


def held_shapes(spec, shapes):
    """The drawing moved so the grip is the origin, turned and sized for the hand."""
    gx, gy = spec["grip"]
    out = []
    for sh in shapes:
        sh = dict(sh)
        if spec.get("flip"):
            if sh["t"] == "circle":
                sh["c"] = [-sh["c"][0], sh["c"][1]]
            else:
                sh["p"] = [[-p[0], p[1]] for p in sh["p"]]
        out.append(sh)
    if spec.get("flip"):
        gx = -gx
    out = g.place(g.place(out, 0, 1, -gx, -gy), spec["turn"], spec["size"])
    return out


def held_point(spec, p):
    x, y = p
    gx, gy = spec["grip"]
    if spec.get("flip"):
        x, gx = -x, -gx
    px, py = along(spec["turn"], spec["size"], x - gx, y - gy)
    return [round(px, 3), round(py, 3)]


def fist():
    """The hand closed round the grip: a knuckle row over the handle and the thumb on top."""
    return [{"t": "circle", "c": [0.0, 0.0], "r": 0.056, "fill": SKIN, "o": True},
            {"t": "line", "p": [[-0.02, -0.034], [-0.02, 0.03]], "w": 0.01, "color": SKIN_D, "cap": False},
            {"t": "line", "p": [[0.012, -0.04], [0.012, 0.036]], "w": 0.01, "color": SKIN_D, "cap": False},
            {"t": "poly", "p": [[-0.03, 0.03], [0.04, 0.05], [0.05, 0.028], [-0.02, 0.012]], "fill": SKIN, "o": True}]


def to_json(sh):
    """As the icons write a shape, with the player's outline instead of the icons' bolder one."""
    d = g.to_json(sh)
    if "outline" in d and sh["t"] != "line":
        d["outline"] = {"color": INK, "width": OUTLINE}
    return d


def bounds(shapes):
    xs, ys = [], []
    for s in shapes:
        if s["t"] == "circle":
            xs += [s["c"][0] - s["r"], s["c"][0] + s["r"]]
            ys += [s["c"][1] - s["r"], s["c"][1] + s["r"]]
        else:
            pad = s["w"] / 2 if s["t"] == "line" else 0
            for p in s["p"]:
                xs += [p[0] - pad, p[0] + pad]
                ys += [p[1] - pad, p[1] + pad]
    return min(xs), min(ys), max(xs), max(ys)


def drawing(row, indices=None):
    shapes = DRAW[row["name"]]()
    if indices is None:
        split = SPLIT.get(row["name"])
        indices = split["base"] if split else range(len(shapes))
    return [shapes[i] for i in indices]


def render_sprite(row, spec, indices=None, what=None):
    item = held_shapes(spec, drawing(row, indices))
    hand = fist() if spec.get("fist", True) and indices is None else []
    x0, y0, x1, y1 = bounds(item + hand)
    w, h = x1 - x0, y1 - y0
    size = [round(w, 3), round(h, 3)]
    pivot = [round(-x0 / w, 3), round(-y0 / h, 3)]
    lines = ['{', '  "version": 1,',
             '  "_comment": "%s in the hand: the grip at the origin%s. Made by tools/gen_held.py: edit the drawing there.",'
             % (what or row["name"], ", the fist over it" if hand else ""),
             '  "size": %s, "pivot": %s,' % (json.dumps(size), json.dumps(pivot)), '  "parts": [',
             '    {"name": "item", "shapes": [']
    lines.append(",\n".join("      " + json.dumps(to_json(s), separators=(",", ":")) for s in item))
    if hand and item:
        lines += ['    ]},', '    {"name": "fist", "order": 1, "shapes": [']
    if hand:
        lines.append(",\n".join("      " + json.dumps(to_json(s), separators=(",", ":")) for s in hand))
    lines += ['    ]}', '  ]', '}']
    return "\n".join(lines) + "\n"


def sprite_name(row):
    return "held/" + row["icon"].split("/")[-1]


def part_sprite(row, part):
    """held/<icon>_<part in snake case>: "fullBowInHand" of the bow is held/bow_full_bow_in_hand."""
    snake = "".join("_" + c.lower() if c.isupper() else c for c in part)
    return sprite_name(row) + "_" + snake.lstrip("_").replace("bul", "bul_")


def held_object(row, spec):
    children = [{"name": spec.get("point", P), "position": held_point(spec, spec["tip"])}]
    for part, indices, shown in SPLIT.get(row["name"], {}).get("parts", []):
        child = {"name": part, "active": shown}
        if indices:
            child["components"] = [{"type": "SpriteRenderer", "sprite": part_sprite(row, part), "sortingLayer": "Player",
                                    "sortingOrder": spec.get("order", 1)}]
        children.append(child)
    return {"name": row["held"], "active": False,
            "components": [{"type": "SpriteRenderer", "sprite": sprite_name(row), "sortingLayer": "Player",
                            "sortingOrder": spec.get("order", 1)},
                           {"type": "AttackParam", "kakoyPoriadokOrushiya": row["weapon"]}],
            "children": children}


# --- the template ---------------------------------------------------------------------------------

ANCHORS = {
    "HandAnchor": {"name": "HandAnchor", "position": [0.02, 0.885],
                   "comment": "the front hand, following it through every pose: one-handed held items",
                   "components": [{"type": "PartAnchor", "part": "forearmFront"}]},
    "RifleAnchor": {"name": "RifleAnchor", "position": [0.533, 1.364],
                    "comment": "the front hand in the rifle pose, following it: two-handed guns",
                    "components": [{"type": "PartAnchor", "part": "forearmFront", "bindPose": "rifle_idle"}]},
}
EMPTY = {"name": "PustoSlot", "active": False,
         "comment": "ends the held objects the equipment manager shows and hides"}


def template_text(tmpl, rows):
    children = tmpl["object"]["children"]
    names = [c["name"] for c in children]
    for a in ("HandAnchor", "RifleAnchor"):
        if a not in names:
            sys.exit("gen_held.py: the player template has no '%s'" % a)
    hand, rifle = dict(ANCHORS["HandAnchor"]), dict(ANCHORS["RifleAnchor"])
    hand["children"], rifle["children"] = [], []
    table = json.load(open(os.path.join(ROOT, "assets/data/weapons.json")))["rows"]
    two_handed = {r["name"] for r in table if r.get("rifle")}
    for row in rows:
        (rifle if row["held"] in two_handed else hand)["children"].append(held_object(row, HELD[row["name"]]))
    out = []
    for c in children:
        if c["name"] == "PustoSlot":
            continue
        if c["name"] == "HandAnchor":
            out.append(hand)
        elif c["name"] == "RifleAnchor":
            out.append(rifle)
            out.append(EMPTY)
        else:
            out.append(c)
    tmpl = dict(tmpl)
    tmpl["object"] = dict(tmpl["object"], children=out)
    return json.dumps(tmpl, indent=1, ensure_ascii=False) + "\n"


def level_base_text(text, rows):
    """The level scenes' equipment list: every held object in catalogue order, then "PustoSlot"."""
    at = text.find('"ObjGuns":[')
    if at < 0:
        sys.exit("gen_held.py: assets/scenes/level_base.json has no EquipmentManager \"ObjGuns\" list")
    start = at + len('"ObjGuns":[')
    end = text.index("]", start)
    refs = ['"@%s"' % r["held"] for r in rows] + ['"@%s"' % EMPTY["name"]]
    lines, line = [], ""
    for ref in refs:
        if line and len(line) + len(ref) + 1 > 170:
            lines.append(line + ",")
            line = ""
        line += ("," if line else "") + ref
    lines.append(line)
    indent = "\n" + " " * 19
    return text[:start] + indent + indent.join(lines) + text[end:]


def main():
    check = "--check" in sys.argv[1:]
    rows = [r for r in json.load(open(os.path.join(ROOT, "assets/data/items.json")))["rows"] if r.get("held")]
    files = {}
    for row in rows:
        if row["name"] not in HELD or row["name"] not in DRAW:
            sys.exit("gen_held.py: no held drawing for item '%s'" % row["name"])
        files[os.path.join(ROOT, "assets/sprites", sprite_name(row) + ".json")] = render_sprite(row, HELD[row["name"]])
        for part, indices, _ in SPLIT.get(row["name"], {}).get("parts", []):
            if indices:
                files[os.path.join(ROOT, "assets/sprites", part_sprite(row, part) + ".json")] = render_sprite(
                    row, HELD[row["name"]], indices, "%s: %s" % (row["name"], part))
    tpath = os.path.join(ROOT, "assets/templates/player.json")
    files[tpath] = template_text(json.load(open(tpath)), rows)
    lpath = os.path.join(ROOT, "assets/scenes/level_base.json")
    files[lpath] = level_base_text(open(lpath).read(), rows)
    sys.exit(write_files(files, check, "gen_held.py"))


if __name__ == "__main__":
    main()
