#!/usr/bin/env python3
"""Draws the item icons: writes assets/sprites/icons/<item>.json, one shape-art sprite per row of
assets/data/items.json (the row's "icon" names the file). Edit the drawings here and run it again;
the files it writes say so in their comment.

    tools/gen_icons.py            writes every icon
    tools/gen_icons.py --check    fails when a written icon differs from what this script draws

Every icon is a 1 x 1 box centred on its pivot, drawn bold with a dark outline so that it reads at
slot size. Shapes are drawn in a local frame and then turned and placed as a whole, so a weapon can
lie on the diagonal of its slot.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shape_art import write_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INK = "#1b1714"
LINE = 0.035

# --- shapes in a local frame ------------------------------------------------------------------


def poly(points, fill, outline=True):
    return {"t": "poly", "p": [list(p) for p in points], "fill": fill, "o": outline}


def box(cx, cy, w, h, fill, r=0.0, outline=True):
    """A rectangle, rounded when r > 0, as corner points."""
    if r <= 0:
        pts = [(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)]
    else:
        r = min(r, w / 2, h / 2)
        pts = []
        for (qx, qy, a0) in ((cx + w / 2 - r, cy - h / 2 + r, -90), (cx + w / 2 - r, cy + h / 2 - r, 0),
                             (cx - w / 2 + r, cy + h / 2 - r, 90), (cx - w / 2 + r, cy - h / 2 + r, 180)):
            for k in range(5):
                a = math.radians(a0 + k * 22.5)
                pts.append((qx + r * math.cos(a), qy + r * math.sin(a)))
    return poly(pts, fill, outline)


def ell(cx, cy, rx, ry, fill, outline=True, a0=0, a1=360, n=32):
    """An ellipse (or an arc of one closed through its centre when a1 - a0 < 360)."""
    pts = []
    full = a1 - a0 >= 360
    steps = n if full else max(4, int(n * (a1 - a0) / 360))
    for k in range(steps + (0 if full else 1)):
        a = math.radians(a0 + (a1 - a0) * k / steps)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    if not full:
        pts.append((cx, cy))
    return poly(pts, fill, outline)


def circ(cx, cy, r, fill, outline=True):
    return {"t": "circle", "c": [cx, cy], "r": r, "fill": fill, "o": outline}


def line(points, width, color, cap=True):
    return {"t": "line", "p": [list(p) for p in points], "w": width, "color": color, "cap": cap}


def arc_points(cx, cy, rx, ry, a0, a1, n=16):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


def star(cx, cy, r_out, r_in, points, fill, rot=90, outline=True):
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + k * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts, fill, outline)


def bolt(cx, cy, s, fill):
    pts = [(0.05, 0.5), (-0.3, -0.05), (-0.02, -0.05), (-0.12, -0.5), (0.3, 0.1), (0.02, 0.1), (0.15, 0.5)]
    return poly([(cx + x * s, cy + y * s) for x, y in pts], fill)


def flame(cx, cy, s, outer="#ff7a1a", inner="#ffd84a"):
    o = [(0, 0.5), (0.18, 0.18), (0.3, -0.1), (0.22, -0.35), (0, -0.45), (-0.22, -0.35), (-0.3, -0.1),
         (-0.12, 0.12), (-0.08, 0.3)]
    i = [(0, 0.18), (0.12, -0.05), (0.1, -0.25), (0, -0.32), (-0.1, -0.25), (-0.12, -0.05)]
    return [poly([(cx + x * s, cy + y * s) for x, y in o], outer),
            poly([(cx + x * s, cy + y * s) for x, y in i], inner, False)]


def snowflake(cx, cy, r, color="#e8f6ff"):
    out = []
    for k in range(3):
        a = math.radians(90 + k * 60)
        dx, dy = r * math.cos(a), r * math.sin(a)
        out.append(line([(cx - dx, cy - dy), (cx + dx, cy + dy)], r * 0.28, color))
    return out


# --- placing ----------------------------------------------------------------------------------


def place(shapes, angle=0.0, scale=1.0, dx=0.0, dy=0.0):
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def tp(p):
        x, y = p[0] * scale, p[1] * scale
        return [round(x * c - y * s + dx, 3), round(x * s + y * c + dy, 3)]

    out = []
    for sh in shapes:
        sh = dict(sh)
        if sh["t"] == "circle":
            sh["c"] = tp(sh["c"])
            sh["r"] = round(sh["r"] * scale, 3)
        else:
            sh["p"] = [tp(p) for p in sh["p"]]
            if sh["t"] == "line":
                sh["w"] = round(sh["w"] * scale, 3)
        out.append(sh)
    return out


def to_json(sh):
    if sh["t"] == "line":
        d = {"type": "line", "points": sh["p"], "width": sh["w"], "color": sh["color"]}
        if sh["cap"]:
            d["caps"] = "round"
        return d
    if sh["t"] == "circle":
        d = {"type": "circle", "center": sh["c"], "radius": sh["r"]}
    else:
        d = {"type": "polygon", "points": sh["p"]}
    if sh["fill"]:
        d["fill"] = sh["fill"]
    if sh["o"]:
        d["outline"] = {"color": INK, "width": LINE}
    return d


# --- pieces shared by several icons -----------------------------------------------------------

WOOD, WOOD_D, WOOD_L = "#a86a32", "#7a4a22", "#d29a5a"
STEEL, STEEL_D, STEEL_L = "#9aa4ae", "#5c6670", "#d8e0e6"
GUN, GUN_L = "#3a3d42", "#60656c"
RED, GREEN, OLIVE = "#d23a2a", "#3f9a48", "#5e7032"


def handle_blade(handle, blade, length=0.95, hl=0.32, hw=0.1, tip=None, guard=None):
    """A handled tool laid along x from -length/2: handle then head (head drawn by caller)."""
    x0 = -length / 2
    out = [box(x0 + hl / 2, 0, hl, hw, handle, r=hw * 0.4)]
    if guard:
        out.append(box(x0 + hl, 0, 0.05, hw * 2.0, guard, r=0.01))
    return out


def plate_base(color="#6a6f76"):
    return [ell(0, -0.3, 0.42, 0.1, color), box(0, -0.25, 0.84, 0.08, color, outline=False)]


def pistol(slide, grip, length=0.62, barrel=None, mag=None, extra=()):
    """A handgun facing right."""
    out = []
    out.append(poly([(-0.2, 0.02), (-0.04, 0.02), (-0.08, -0.3), (-0.28, -0.3)], grip))  # grip
    out.append(line([(-0.02, 0.0), (-0.02, -0.1), (0.1, -0.1), (0.1, 0.02)], 0.035, INK, False))  # trigger guard
    if mag:
        out.append(box(-0.17, -0.33, 0.14, 0.1, mag))
    out.append(box(-0.27 + length / 2, 0.1, length, 0.16, slide, r=0.03))  # slide
    if barrel:
        out.append(box(-0.27 + length + 0.06, 0.1, 0.14, 0.07, barrel))
    out.extend(extra)
    return out


def long_gun(stock, metal, length=1.0, extra=(), stock_shape=None):
    """A rifle facing right, centred."""
    out = [poly(stock_shape or [(-0.5, -0.12), (-0.2, 0.02), (-0.12, 0.02), (-0.14, -0.06), (-0.5, -0.2)], stock)]
    out.append(box(0.05, 0.04, 0.4, 0.1, metal, r=0.02))
    out.append(box(0.35, 0.06, 0.4, 0.05, metal))
    out.extend(extra)
    return out


def can(cx, cy, w, h, body, cap, extra=()):
    return [box(cx, cy, w, h, body, r=0.04), box(cx, cy + h / 2 + 0.03, w * 0.6, 0.07, cap, r=0.02)] + list(extra)


def grenade_cyl(body, band, extra=()):
    return [box(0, -0.06, 0.36, 0.6, body, r=0.08), box(0, 0.28, 0.2, 0.1, STEEL_D),
            box(0, -0.06, 0.36, 0.1, band, outline=False),
            line([(0.08, 0.3), (0.2, 0.36), (0.22, 0.0)], 0.05, STEEL),
            ell(-0.14, 0.36, 0.07, 0.07, None)] + list(extra)


# --- the icons --------------------------------------------------------------------------------


def bat():
    s = [poly([(-0.5, -0.03), (-0.1, -0.045), (0.42, -0.1), (0.5, -0.06), (0.5, 0.06), (0.42, 0.1),
               (-0.1, 0.045), (-0.5, 0.03)], WOOD_L), ell(-0.5, 0, 0.035, 0.06, WOOD),
         box(-0.36, 0, 0.22, 0.07, "#2b2b2b", outline=False)]
    return place(s, 45, 0.9)


def screwdriver():
    s = [box(-0.3, 0, 0.34, 0.16, "#e0452c", r=0.07), box(-0.3, 0.03, 0.26, 0.03, "#ff8a6a", outline=False),
         box(0.15, 0, 0.56, 0.05, STEEL), poly([(0.42, -0.035), (0.5, -0.015), (0.5, 0.015), (0.42, 0.035)], STEEL_D)]
    return place(s, 45, 0.95)


def rolling_pin():
    s = [box(0, 0, 0.56, 0.2, WOOD_L, r=0.06), box(-0.36, 0, 0.16, 0.08, WOOD, r=0.03),
         box(0.36, 0, 0.16, 0.08, WOOD, r=0.03), box(0, 0.05, 0.5, 0.03, "#f0c890", outline=False)]
    return place(s, 30, 1.0)


def paddle():
    s = [box(-0.18, 0, 0.62, 0.06, WOOD), ell(0.28, 0, 0.2, 0.12, WOOD_L), box(-0.45, 0, 0.1, 0.09, WOOD_D, r=0.03),
         line([(0.14, 0), (0.42, 0)], 0.025, WOOD)]
    return place(s, 45, 1.0)


def swatter():
    head = box(0.27, 0, 0.3, 0.28, "#4fb848", r=0.04)
    grid = [line([(0.15 + k * 0.08, -0.12), (0.15 + k * 0.08, 0.12)], 0.018, "#2e7a2a", False) for k in range(4)]
    grid += [line([(0.13, -0.07 + k * 0.07), (0.41, -0.07 + k * 0.07)], 0.018, "#2e7a2a", False) for k in range(3)]
    s = [box(-0.17, 0, 0.6, 0.04, "#f0d020"), box(-0.45, 0, 0.1, 0.06, "#c8a010", r=0.02), head] + grid
    return place(s, 45, 1.0)


def razor():
    s = [poly([(-0.45, -0.05), (0.0, -0.05), (0.05, -0.02), (0.05, 0.04), (-0.45, 0.04)], "#2a2a2e"),
         poly([(0.0, 0.0), (0.45, 0.02), (0.47, 0.09), (0.43, 0.14), (0.0, 0.1)], STEEL_L),
         line([(0.02, 0.02), (0.44, 0.04)], 0.02, STEEL_D, False), circ(0.0, 0.0, 0.03, STEEL_D)]
    return place(s, 35, 1.0)


def kettlebell():
    return [line(arc_points(0, 0.14, 0.22, 0.26, 10, 170), 0.09, "#2a2c30"),
            circ(0, -0.12, 0.32, "#34373d"), ell(-0.1, -0.02, 0.1, 0.07, "#60656c", False),
            box(0, -0.42, 0.34, 0.06, "#24262a", r=0.02)]


def knife(blade=STEEL_L, handle="#2f2a26", guard=STEEL_D, broad=False):
    if broad:
        bl = [(-0.08, -0.08), (0.4, -0.08), (0.5, 0.0), (0.3, 0.12), (-0.08, 0.12)]
    else:
        bl = [(-0.05, -0.04), (0.36, -0.04), (0.5, 0.02), (0.36, 0.07), (-0.05, 0.07)]
    s = [box(-0.28, 0.0, 0.42, 0.12, handle, r=0.04), poly(bl, blade)]
    if guard:
        s.append(box(-0.07, 0.01, 0.05, 0.24, guard, r=0.01))
    if broad:
        s += [circ(-0.38, 0.0, 0.02, STEEL_L, False), circ(-0.2, 0.0, 0.02, STEEL_L, False)]
    else:
        s.append(line([(0.0, 0.025), (0.34, 0.025)], 0.015, STEEL, False))
    return s


def nosh():
    return place(knife(), 45, 0.95)


def kitchen_knife():
    return place(knife(blade="#e6ecf0", handle=WOOD, guard=None, broad=True), 45, 0.95)


def fire_axe():
    s = [box(0, 0, 0.95, 0.07, WOOD), poly([(0.22, 0.0), (0.3, -0.06), (0.44, -0.1), (0.5, 0.2), (0.34, 0.16), (0.22, 0.06)], RED),
         poly([(0.44, -0.1), (0.5, -0.12), (0.56, 0.22), (0.5, 0.2)], STEEL_L), poly([(0.22, 0.0), (0.1, 0.1), (0.22, 0.06)], RED)]
    return place(s, 55, 0.95, -0.05)


def machete():
    s = [box(-0.33, 0, 0.26, 0.1, "#20201e", r=0.03),
         poly([(-0.2, -0.05), (0.3, -0.07), (0.5, -0.02), (0.48, 0.08), (0.3, 0.09), (-0.2, 0.05)], "#c8ced4"),
         line([(-0.18, 0.03), (0.4, 0.05)], 0.015, STEEL_D, False)]
    return place(s, 45, 1.0)


def bottle(glass="#3f9a48", light="#8ad894"):
    s = [box(-0.12, 0, 0.5, 0.26, glass, r=0.08), poly([(0.13, 0.1), (0.25, 0.05), (0.45, 0.05), (0.45, -0.05), (0.25, -0.05), (0.13, -0.1)], glass),
         box(0.46, 0, 0.05, 0.12, "#c8a040"), box(-0.14, 0.06, 0.34, 0.04, light, outline=False),
         box(-0.12, -0.02, 0.22, 0.14, "#f0e6c8")]
    return s


def bottle_icon():
    return place(bottle(), 50, 1.0)


def woodplank():
    s = [box(0, 0, 0.98, 0.2, WOOD_L), line([(-0.45, 0.03), (0.45, 0.02)], 0.015, WOOD, False),
         line([(-0.3, -0.05), (0.2, -0.05)], 0.015, WOOD, False), circ(0.32, 0.0, 0.025, STEEL_D),
         line([(0.32, 0.0), (0.32, 0.2)], 0.025, STEEL)]
    return place(s, 40, 0.95)


def crowbar():
    pts = [(-0.46, -0.02), (0.3, -0.02)] + arc_points(0.3, 0.12, 0.14, 0.14, -90, 120, 10)
    s = [line(pts, 0.075, INK), line(pts, 0.05, "#c8282a"), line([(-0.48, -0.02), (-0.4, 0.02)], 0.05, STEEL)]
    return place(s, 35, 0.95, 0.0, -0.05)


def net():
    s = [box(-0.28, 0, 0.45, 0.05, WOOD), circ(0.2, 0, 0.25, "#e0e8ee55"), ]
    for k in range(-2, 3):
        s.append(line([(0.2 + k * 0.09, -0.23 + abs(k) * 0.03), (0.2 + k * 0.09, 0.23 - abs(k) * 0.03)], 0.015, "#e8eef2", False))
        s.append(line([(0.0 + abs(k) * 0.03, k * 0.09), (0.4 - abs(k) * 0.03, k * 0.09)], 0.015, "#e8eef2", False))
    s.append(line(arc_points(0.2, 0, 0.25, 0.25, 0, 360, 32), 0.04, "#7a7f86"))
    return place(s, 40, 1.0)


def gods_sword():
    s = [poly([(-0.05, -0.05), (0.42, -0.05), (0.52, 0.0), (0.42, 0.05), (-0.05, 0.05)], "#fff2a8"),
         line([(0.0, 0.0), (0.42, 0.0)], 0.02, "#e0b020", False), box(-0.08, 0, 0.06, 0.3, "#e0a818", r=0.02),
         box(-0.25, 0, 0.28, 0.07, "#7a3aa0", r=0.02), circ(-0.42, 0, 0.05, "#e0a818"), circ(-0.08, 0, 0.035, "#3ad0ff", False)]
    return [circ(0, 0, 0.46, "#fff2a830", False)] + place(s, 45, 1.0)


def revolver():
    s = [poly([(-0.32, 0.0), (-0.14, 0.0), (-0.18, -0.32), (-0.38, -0.3)], WOOD), box(0.12, 0.1, 0.5, 0.08, STEEL),
         box(-0.12, 0.06, 0.2, 0.16, STEEL_D, r=0.03), circ(-0.12, 0.06, 0.09, STEEL), box(0.34, 0.16, 0.03, 0.04, STEEL_D),
         line([(-0.08, -0.04), (-0.08, -0.12), (0.02, -0.12), (0.02, -0.02)], 0.03, INK, False),
         poly([(-0.24, 0.14), (-0.3, 0.22), (-0.22, 0.2)], STEEL_D)]
    return place(s, 0, 1.05, 0.0, 0.05)


def shotgun():
    stock = [(-0.5, -0.1), (-0.2, 0.02), (-0.1, 0.02), (-0.12, -0.06), (-0.5, -0.22)]
    s = [poly(stock, WOOD), box(0.06, 0.02, 0.34, 0.1, GUN, r=0.02), box(0.3, 0.07, 0.42, 0.05, STEEL_D), box(0.3, 0.02, 0.42, 0.05, STEEL_D),
         box(0.2, -0.04, 0.22, 0.06, WOOD_L, r=0.02)]
    return place(s, 0, 1.0)


def mauser():
    s = [poly([(-0.36, 0.02), (-0.18, 0.02), (-0.2, -0.28), (-0.4, -0.26)], WOOD_D), box(0.0, 0.08, 0.5, 0.14, GUN, r=0.02),
         box(0.34, 0.1, 0.22, 0.05, GUN), box(-0.02, -0.07, 0.14, 0.18, GUN_L), line([(-0.12, -0.02), (-0.12, -0.1), (-0.06, -0.1)], 0.03, INK, False),
         box(0.36, 0.15, 0.03, 0.04, GUN)]
    return place(s, 0, 1.1)


def pistol_green():
    return place(pistol("#3fae4a", "#24602a", barrel=None, extra=[box(0.05, 0.14, 0.44, 0.03, "#7ad884", outline=False)]), 0, 1.15)


def pistol_dark():
    return place(pistol("#2a2c30", "#1a1b1e", mag="#2a2c30", extra=[box(0.05, 0.14, 0.44, 0.03, "#55585e", outline=False)]), 0, 1.1)


def laser_pistol():
    ex = [box(0.36, 0.1, 0.14, 0.1, "#40e0ff"), circ(0.44, 0.1, 0.06, "#b8f6ff", False), box(0.0, 0.1, 0.3, 0.04, "#40e0ff", outline=False)]
    return place(pistol("#d8dde6", "#5a5f6a", extra=ex), 0, 1.05, -0.03)


def shotgun_bliz():
    stock = [(-0.5, -0.08), (-0.22, 0.02), (-0.1, 0.02), (-0.12, -0.08), (-0.5, -0.2)]
    s = [poly(stock, "#3a5a8a"), box(0.06, 0.02, 0.34, 0.12, "#8ac8f0", r=0.02), box(0.3, 0.06, 0.44, 0.06, STEEL_D),
         box(0.24, -0.03, 0.2, 0.07, "#3a5a8a", r=0.02)] + place(snowflake(0, 0, 0.07, "#ffffff"), 0, 1, 0.06, 0.02)
    return place(s, 0, 1.0)


def winchester():
    stock = [(-0.5, -0.06), (-0.22, 0.02), (-0.12, 0.02), (-0.14, -0.06), (-0.5, -0.16)]
    s = [poly(stock, WOOD), box(-0.02, 0.03, 0.22, 0.1, "#c89a3a", r=0.02), box(0.28, 0.05, 0.46, 0.04, STEEL_D),
         box(0.24, 0.0, 0.34, 0.04, WOOD), line([(-0.08, -0.02), (-0.1, -0.12), (0.04, -0.12), (0.04, -0.02)], 0.035, "#c89a3a", False)]
    return place(s, 0, 1.0)


def sniper():
    stock = [(-0.5, -0.05), (-0.25, 0.0), (-0.1, 0.0), (-0.12, -0.06), (-0.5, -0.16)]
    s = [poly(stock, "#4a5a3a"), box(0.0, 0.0, 0.24, 0.08, GUN, r=0.02), box(0.3, 0.02, 0.44, 0.035, GUN),
         box(-0.02, 0.12, 0.3, 0.07, "#1e2024", r=0.03), box(-0.17, 0.12, 0.04, 0.1, "#1e2024"), box(0.13, 0.12, 0.04, 0.1, "#1e2024"),
         circ(-0.17, 0.12, 0.02, "#5ac8ff", False), line([(0.14, -0.04), (0.2, -0.16)], 0.02, GUN), line([(0.2, -0.04), (0.14, -0.16)], 0.02, GUN)]
    return place(s, 0, 1.0)


def ak47():
    stock = [(-0.5, -0.08), (-0.22, 0.02), (-0.14, 0.02), (-0.16, -0.05), (-0.5, -0.18)]
    mag = [(0.0, -0.02), (0.1, -0.02), (0.14, -0.14), (0.1, -0.3), (0.02, -0.28), (0.05, -0.14)]
    s = [poly(stock, WOOD), poly(mag, "#c86a2a"), box(-0.02, 0.03, 0.3, 0.1, GUN, r=0.02), box(0.25, 0.02, 0.22, 0.08, WOOD, r=0.02),
         box(0.34, 0.08, 0.34, 0.035, GUN), box(0.46, 0.12, 0.03, 0.05, GUN), poly([(-0.12, -0.02), (-0.04, -0.02), (-0.07, -0.16), (-0.14, -0.15)], GUN)]
    return place(s, 0, 1.0)


def uzi():
    s = [box(0.02, 0.12, 0.5, 0.16, "#2e3034", r=0.03), box(0.3, 0.12, 0.1, 0.05, GUN), box(-0.04, -0.14, 0.12, 0.4, "#1e2024", r=0.02),
         box(-0.04, -0.34, 0.1, 0.1, "#2e3034"), line([(0.04, 0.04), (0.04, -0.04), (0.14, -0.04), (0.14, 0.04)], 0.03, INK, False),
         box(-0.28, 0.12, 0.06, 0.1, GUN)]
    return place(s, 0, 1.1)


def arbalet():
    s = [box(-0.08, 0, 0.8, 0.1, WOOD, r=0.03), line(arc_points(0.3, 0.0, 0.14, 0.42, -90, 90, 12), 0.06, STEEL_D),
         line([(0.3, -0.42), (0.0, 0.0), (0.3, 0.42)], 0.015, "#f0f0e0", False), box(0.05, 0.05, 0.56, 0.03, STEEL_L),
         poly([(0.33, 0.03), (0.4, 0.05), (0.33, 0.07)], STEEL_D)]
    return place(s, 0, 1.0, -0.04)


def bow():
    s = [line(arc_points(-0.05, 0, 0.2, 0.45, -80, 80, 16), 0.06, WOOD_D), line([(-0.015, -0.443), (-0.015, 0.443)], 0.015, "#f0f0e0", False),
         box(0.1, 0, 0.7, 0.03, WOOD_L), poly([(0.42, -0.05), (0.5, 0.0), (0.42, 0.05)], STEEL),
         poly([(-0.24, 0.0), (-0.3, 0.06), (-0.18, 0.06)], RED), poly([(-0.24, 0.0), (-0.3, -0.06), (-0.18, -0.06)], RED),
         box(0.19, 0.0, 0.08, 0.1, WOOD_D)]
    return place(s, 30, 1.0)


def dart(color):
    return [box(-0.05, 0, 0.34, 0.06, "#e8e8e8", r=0.02), poly([(0.12, -0.02), (0.3, 0.0), (0.12, 0.02)], STEEL_D),
            poly([(-0.22, 0.0), (-0.32, 0.1), (-0.14, 0.03)], color), poly([(-0.22, 0.0), (-0.32, -0.1), (-0.14, -0.03)], color)]


def darts():
    return (place(dart("#d23a2a"), 45, 1.1, -0.08, 0.02) + place(dart("#3a7ad2"), 20, 1.1, 0.05, -0.12)
            + place([circ(0, 0, 0.09, "#f0e0b0"), circ(0, 0, 0.05, RED), circ(0, 0, 0.02, "#f0e0b0", False)], 0, 1, 0.3, 0.28))


def granatomet():
    s = [poly([(-0.5, -0.1), (-0.24, 0.0), (-0.16, -0.02), (-0.5, -0.2)], "#4a4f3a"), box(0.08, 0.02, 0.6, 0.16, OLIVE, r=0.04),
         circ(-0.08, -0.02, 0.12, "#3a3f2a"), box(0.4, 0.02, 0.06, 0.2, "#3a3f2a"), poly([(-0.02, -0.1), (0.06, -0.1), (0.03, -0.26), (-0.05, -0.25)], GUN),
         ell(0.47, 0.02, 0.06, 0.07, "#c8a040")]
    return place(s, 0, 1.0)


def pushka():
    s = [poly([(-0.36, -0.05), (0.44, 0.12), (0.46, 0.28), (-0.36, 0.16)], "#2e3034"), ell(0.45, 0.2, 0.04, 0.09, "#1a1b1e"),
         box(-0.1, -0.14, 0.36, 0.1, WOOD_D), circ(-0.08, -0.2, 0.2, WOOD), circ(-0.08, -0.2, 0.05, "#2e3034"),
         circ(-0.4, 0.06, 0.07, "#2e3034")]
    for k in range(6):
        a = math.radians(k * 60)
        s.append(line([(-0.08, -0.2), (-0.08 + 0.17 * math.cos(a), -0.2 + 0.17 * math.sin(a))], 0.03, WOOD_D, False))
    s.append(circ(-0.08, -0.2, 0.05, "#2e3034"))
    return s


def laser_pushka():
    s = [box(0.0, 0.06, 0.7, 0.22, "#5a3a9a", r=0.06), box(0.38, 0.06, 0.14, 0.14, "#9a6aff"), ell(0.46, 0.06, 0.05, 0.08, "#e8d8ff", False),
         box(-0.05, 0.06, 0.5, 0.05, "#c8a8ff", outline=False), poly([(-0.2, -0.05), (-0.06, -0.05), (-0.1, -0.3), (-0.26, -0.28)], "#2e2a3a"),
         box(-0.32, 0.1, 0.1, 0.3, "#2e2a3a", r=0.03)]
    return place(s, 0, 1.0)


def shuriken():
    return [star(0, 0, 0.44, 0.12, 4, STEEL, rot=45), star(0, 0, 0.3, 0.1, 4, STEEL_L, rot=45, outline=False), circ(0, 0, 0.07, "#2a2c30")]


def tank_gun(tank, nozzle_fx):
    s = [box(-0.24, 0.02, 0.26, 0.5, tank, r=0.1), box(-0.24, 0.28, 0.1, 0.06, STEEL_D), box(0.16, -0.04, 0.5, 0.1, STEEL_D, r=0.03),
         poly([(-0.04, -0.06), (0.06, -0.06), (0.03, -0.24), (-0.06, -0.22)], GUN), box(-0.3, 0.02, 0.05, 0.42, "#ffffff55", outline=False)]
    return s + nozzle_fx


def ognemet():
    return tank_gun(RED, flame(0.42, 0.12, 0.32)) if False else tank_gun(RED, place(flame(0, 0, 0.3), -90, 1, 0.4, -0.04))


def morozomet():
    return tank_gun("#3a8ad2", place(snowflake(0, 0, 0.12), 0, 1, 0.4, 0.14))


def shoker():
    s = [box(-0.1, -0.06, 0.36, 0.62, "#26282c", r=0.08), box(-0.1, 0.08, 0.2, 0.1, "#f0d020", r=0.02),
         box(-0.18, 0.3, 0.04, 0.1, STEEL), box(-0.02, 0.3, 0.04, 0.1, STEEL), circ(-0.1, -0.16, 0.05, RED)]
    return s + [bolt(0.24, 0.28, 0.4, "#ffe040")]


def pena():
    s = [box(-0.1, -0.08, 0.3, 0.66, RED, r=0.1), box(-0.1, 0.3, 0.14, 0.1, GUN), line([(-0.03, 0.33), (0.2, 0.36), (0.26, 0.3)], 0.04, GUN),
         box(-0.1, -0.05, 0.3, 0.14, "#f0f0f0", outline=False)]
    foam = [circ(0.3, 0.28, 0.07, "#ffffff"), circ(0.38, 0.18, 0.06, "#ffffff"), circ(0.4, 0.34, 0.05, "#ffffff")]
    return s + foam


def balonchik():
    s = can(-0.08, -0.1, 0.3, 0.6, "#e8a020", "#f0f0f0", [box(-0.08, -0.1, 0.3, 0.16, "#3a3d42", outline=False), box(-0.08, 0.3, 0.06, 0.06, GUN)])
    mist = [circ(0.14 + k * 0.1, 0.32 + (k % 2) * 0.05, 0.04 + k * 0.01, "#c8e8ff90", False) for k in range(3)]
    return s + mist


def chainsaw():
    bar = box(0.18, 0.0, 0.56, 0.16, STEEL_L, r=0.08)
    teeth = [poly([(-0.08 + k * 0.09, 0.08), (-0.04 + k * 0.09, 0.12), (0.0 + k * 0.09, 0.08)], STEEL_D, False) for k in range(6)]
    s = [bar] + teeth + [box(-0.24, 0.0, 0.36, 0.28, "#f08a1a", r=0.06), line(arc_points(-0.3, 0.14, 0.14, 0.12, 0, 180, 10), 0.05, "#2a2c30"),
                         box(-0.24, -0.04, 0.2, 0.06, "#2a2c30", outline=False)]
    return place(s, 20, 1.05)


def oil_can():
    s = [ell(-0.08, -0.14, 0.3, 0.24, "#4a6a3a"), box(-0.08, 0.1, 0.12, 0.1, "#3a5a2a"), poly([(0.1, 0.0), (0.44, 0.3), (0.46, 0.26), (0.18, -0.08)], "#6a8a4a"),
         line(arc_points(-0.26, -0.12, 0.14, 0.16, 90, 270, 10), 0.04, "#3a5a2a"), ell(-0.12, -0.08, 0.14, 0.08, "#8aaa6a", False)]
    drop = [poly([(0.45, 0.18), (0.49, 0.1), (0.46, 0.05), (0.42, 0.05), (0.4, 0.1)], "#2a2418")]
    return s + drop


def beer():
    s = [box(-0.06, -0.08, 0.5, 0.62, "#f0b020", r=0.06), box(-0.06, 0.23, 0.52, 0.12, "#fff8e8", r=0.05),
         circ(-0.22, 0.28, 0.07, "#fff8e8", False), circ(0.08, 0.29, 0.07, "#fff8e8", False),
         line(arc_points(0.2, -0.06, 0.14, 0.17, -80, 80, 10), 0.07, "#f0b020"), box(-0.18, -0.1, 0.05, 0.44, "#ffe080", outline=False),
         box(0.06, -0.1, 0.05, 0.44, "#ffe080", outline=False)]
    return s


def glass():
    s = [poly([(-0.24, 0.36), (0.24, 0.36), (0.18, -0.4), (-0.18, -0.4)], "#d8eef855"),
         poly([(-0.21, 0.1), (0.21, 0.1), (0.18, -0.38), (-0.18, -0.38)], "#5ab0e8", False),
         line([(-0.14, 0.3), (-0.11, -0.3)], 0.04, "#ffffff", False)]
    return s


def granade():
    body = [ell(0, -0.08, 0.28, 0.32, "#4e7a34")]
    for k in range(-1, 2):
        body.append(line([(-0.26, -0.08 + k * 0.14), (0.26, -0.08 + k * 0.14)], 0.02, "#2e4a1e", False))
    body.append(line([(0, -0.38), (0, 0.22)], 0.02, "#2e4a1e", False))
    top = [box(0, 0.28, 0.16, 0.1, STEEL_D), poly([(0.06, 0.3), (0.28, 0.28), (0.3, -0.1), (0.24, -0.1), (0.22, 0.24), (0.06, 0.26)], STEEL),
           line(arc_points(-0.14, 0.34, 0.08, 0.08, 0, 360, 16), 0.03, STEEL_D)]
    return body + top


def molotov():
    s = place(bottle("#8a5a2a", "#c8904a"), 70, 0.95, 0.0, -0.06)
    return s + place(flame(0, 0, 0.34), 0, 1, 0.16, 0.3)


def flashka():
    rays = [line([(0.3 * math.cos(math.radians(a)), 0.3 * math.sin(math.radians(a)) + 0.22), (0.44 * math.cos(math.radians(a)), 0.44 * math.sin(math.radians(a)) + 0.22)], 0.04, "#fff070") for a in (20, 60, 120, 160)]
    return rays + grenade_cyl("#8a9098", "#f0d020")


def gaz_granata():
    cloud = [circ(0.28, 0.3, 0.1, "#a8e070a0", False), circ(0.36, 0.18, 0.08, "#a8e070a0", False), circ(0.2, 0.42, 0.06, "#a8e070a0", False)]
    return grenade_cyl("#4e7a34", "#c8e040") + cloud


def von_granata():
    waves = [line([(0.24 + k * 0.09, 0.1), (0.28 + k * 0.09, 0.2), (0.24 + k * 0.09, 0.3), (0.28 + k * 0.09, 0.4)], 0.03, "#b070d0") for k in range(2)]
    return grenade_cyl("#7a4a9a", "#c8a0e0") + waves


def dynamite_stick(cx, cy, angle=0, fuse=True):
    s = [box(0, 0, 0.2, 0.6, "#d23a2a", r=0.04), box(0, 0.0, 0.2, 0.08, "#f0e0c0", outline=False)]
    if fuse:
        s += [line([(0, 0.3), (0.04, 0.38), (0.1, 0.4)], 0.025, "#3a3020", False), star(0.12, 0.42, 0.07, 0.03, 5, "#ffd040")]
    return place(s, angle, 1, cx, cy)


def dinamit_one():
    return dynamite_stick(0, -0.08, -20)


def bomba():
    return [circ(-0.04, -0.08, 0.34, "#2a2c30"), ell(-0.14, 0.02, 0.1, 0.08, "#5a5e66", False), box(0.16, 0.24, 0.12, 0.1, STEEL_D),
            line([(0.2, 0.28), (0.28, 0.36), (0.32, 0.34)], 0.03, "#8a7050", False), star(0.34, 0.38, 0.09, 0.04, 6, "#ffc030")]


def snowball():
    return [circ(0, -0.02, 0.36, "#eef6ff"), ell(-0.1, 0.08, 0.14, 0.1, "#ffffff", False), circ(0.14, -0.14, 0.06, "#c8daf0", False),
            circ(-0.08, -0.2, 0.04, "#c8daf0", False)]


def flare():
    s = [box(0, -0.12, 0.16, 0.6, "#e03030", r=0.03), box(0, -0.24, 0.16, 0.08, "#f0f0f0", outline=False)]
    return [circ(0, 0.26, 0.22, "#ff503060", False)] + place(s, -25, 1, -0.06, -0.04) + place(flame(0, 0, 0.28, "#ff4040", "#ffe0a0"), 0, 1, 0.08, 0.26)


def plates():
    s = []
    for k in range(3):
        s.append(ell(0, -0.18 + k * 0.1, 0.4, 0.1, "#f4f4f0"))
    s.append(ell(0, 0.04, 0.24, 0.05, "#d8e0ea", False))
    s.append(line(arc_points(0, 0.02, 0.34, 0.08, 200, 340, 10), 0.02, "#3a7ad2", False))
    return s


def plane():
    s = [poly([(0.46, 0.2), (-0.42, 0.04), (-0.1, -0.02)], "#f4f4f0"), poly([(0.46, 0.2), (-0.1, -0.02), (-0.2, -0.26)], "#d8dde6"),
         poly([(0.46, 0.2), (-0.1, -0.02), (0.0, -0.1)], "#b8c0cc")]
    return s


def bear_trap():
    """Open jaws seen from above: two toothed half-rings round the pan, springs out to the sides."""
    s = [box(-0.38, 0, 0.2, 0.1, STEEL_D, r=0.03), box(0.38, 0, 0.2, 0.1, STEEL_D, r=0.03)]
    for side in (-1, 1):
        outer = arc_points(0, 0, 0.3, 0.36, 90 + side * 90 - 80, 90 + side * 90 + 80, 12)
        s.append(line(outer, 0.07, STEEL))
        for k in range(1, 12, 2):
            x, y = outer[k]
            d = math.hypot(x, y)
            ix, iy = x - 0.12 * x / d, y - 0.12 * y / d
            px, py = -y / d * 0.04, x / d * 0.04
            s.append(poly([(x + px, y + py), (ix, iy), (x - px, y - py)], STEEL_L))
    s += [circ(0, 0, 0.1, STEEL_D), circ(0, 0, 0.05, "#c8ced4", False), line([(0, -0.36), (0.06, -0.44), (0.14, -0.46)], 0.03, STEEL_D)]
    return place(s, 0, 1.05)


def trap_plate(symbol, color="#6a6f76"):
    return [box(0, -0.28, 0.86, 0.16, color, r=0.05), box(0, -0.24, 0.7, 0.04, "#8a9098", outline=False)] + symbol


def fire_trap():
    return trap_plate(place(flame(0, 0, 0.6), 0, 1, 0, 0.12))


def frost_trap():
    return trap_plate([circ(0, 0.12, 0.24, "#3a8ad2")] + snowflake(0, 0.12, 0.2))


def poison_trap():
    drop = poly([(0, 0.42), (0.17, 0.12), (0.18, -0.02), (0.1, -0.12), (-0.1, -0.12), (-0.18, -0.02), (-0.17, 0.12)], "#6ac830")
    skull = [circ(0, 0.02, 0.09, "#f0f0e0", False), circ(-0.035, 0.03, 0.025, "#2a3a20", False), circ(0.035, 0.03, 0.025, "#2a3a20", False)]
    return trap_plate([drop] + skull)


def electric_trap():
    return trap_plate([line([(-0.3, -0.16), (-0.3, 0.1)], 0.04, STEEL), line([(0.3, -0.16), (0.3, 0.1)], 0.04, STEEL), bolt(0, 0.1, 0.6, "#ffe040")])


def banana():
    """A banana lying on its back, its skin peeled open at one end."""
    fruit = arc_points(0, 0.3, 0.44, 0.6, 205, 335, 14) + arc_points(0, 0.3, 0.36, 0.42, 335, 205, 14)
    s = [ell(0, -0.34, 0.44, 0.06, "#00000040", False), poly(fruit, "#f6d838"),
         line(arc_points(0, 0.3, 0.4, 0.52, 215, 325, 10), 0.015, "#c8a020", False),
         box(-0.39, 0.02, 0.07, 0.05, "#6a4a20", outline=False)]
    s += place([poly([(0, -0.04), (0.14, -0.07), (0.24, -0.02), (0.14, 0.03), (0, 0.04)], "#f0d030")], 30, 1, 0.36, 0.04)
    s += place([poly([(0, -0.04), (0.14, -0.07), (0.24, -0.02), (0.14, 0.03), (0, 0.04)], "#f0d030")], -40, 1, 0.36, 0.02)
    s += [ell(0.37, 0.05, 0.06, 0.05, "#f8ecc0")]
    return s


def mousetrap():
    s = [box(0, -0.2, 0.9, 0.2, WOOD_L, r=0.03), line([(-0.3, -0.08), (-0.3, 0.1), (0.34, 0.1), (0.34, -0.08)], 0.035, STEEL),
         circ(-0.3, -0.1, 0.05, STEEL_D), poly([(0.1, -0.1), (0.36, -0.1), (0.36, 0.08)], "#ffd040"),
         circ(0.24, -0.05, 0.02, "#e0b020", False), circ(0.31, 0.0, 0.015, "#e0b020", False)]
    return s


def flash_trap():
    rays = [line([(0.26 * math.cos(math.radians(a)), 0.26 * math.sin(math.radians(a)) + 0.08), (0.4 * math.cos(math.radians(a)), 0.4 * math.sin(math.radians(a)) + 0.08)], 0.04, "#fff070") for a in (10, 50, 90, 130, 170)]
    return trap_plate(rays + [circ(0, 0.08, 0.16, "#fffbd0"), box(0, -0.12, 0.12, 0.1, STEEL_D)])


def projector():
    beam = poly([(0.08, 0.14), (0.48, 0.4), (0.48, -0.16), (0.08, 0.0)], "#fff6b060", False)
    s = [beam, line([(-0.2, -0.42), (-0.08, -0.1), (0.04, -0.42)], 0.04, GUN), box(-0.1, 0.07, 0.36, 0.26, "#3a3d42", r=0.05),
         ell(0.1, 0.07, 0.05, 0.14, "#fffbd0")]
    return s


def microwave():
    s = [box(0, -0.02, 0.9, 0.6, "#e8eaee", r=0.05), box(-0.1, -0.02, 0.56, 0.44, "#2a3038", r=0.03),
         box(-0.12, 0.04, 0.36, 0.2, "#ffb040a0", outline=False), box(0.32, 0.14, 0.16, 0.1, "#30e060"),
         circ(0.32, -0.08, 0.05, STEEL_D), circ(0.32, -0.2, 0.03, STEEL_D)]
    return s


def beehive():
    s = []
    for k in range(4):
        w = 0.5 + 0.12 * min(k, 3 - k) + (0.06 if k < 2 else 0)
        s.append(box(0, -0.3 + k * 0.17, w, 0.17, "#e8b040", r=0.08))
    s.append(ell(0, -0.27, 0.08, 0.07, "#3a2a10", False))
    bee = [ell(0.3, 0.3, 0.1, 0.07, "#f0d020"), line([(0.27, 0.24), (0.27, 0.36)], 0.03, INK, False), line([(0.33, 0.24), (0.33, 0.36)], 0.03, INK, False),
           ell(0.3, 0.4, 0.06, 0.04, "#e8f6ffc0", False)]
    return s + bee


def mina():
    return [ell(0, -0.16, 0.44, 0.18, "#5e6a3a"), ell(0, -0.08, 0.38, 0.12, "#7a8a4a"), box(0, 0.02, 0.16, 0.12, STEEL_D, r=0.03),
            box(0, 0.1, 0.08, 0.06, RED, r=0.02)]


def claymore():
    """The curved box on its scissor legs."""
    top = arc_points(0, -0.3, 0.42, 0.5, 150, 30, 10)
    bottom = arc_points(0, -0.62, 0.42, 0.5, 30, 150, 10)
    s = [line([(-0.2, -0.12), (-0.3, -0.42)], 0.04, STEEL_D), line([(-0.3, -0.12), (-0.2, -0.42)], 0.04, STEEL_D),
         line([(0.2, -0.12), (0.3, -0.42)], 0.04, STEEL_D), line([(0.3, -0.12), (0.2, -0.42)], 0.04, STEEL_D),
         poly(top + bottom, OLIVE), box(-0.14, 0.25, 0.06, 0.1, STEEL_D), box(0.14, 0.25, 0.06, 0.1, STEEL_D),
         line(arc_points(0, -0.46, 0.3, 0.5, 140, 40, 8), 0.025, "#c8d0a0", False),
         line([(0.14, 0.3), (0.3, 0.4), (0.44, 0.36)], 0.02, "#2a2c30", False)]
    return s


def dinamit():
    s = dynamite_stick(-0.2, -0.06, 0, False) + dynamite_stick(0.2, -0.06, 0, False) + dynamite_stick(0, -0.02, 0, False)
    s += [box(0, 0.0, 0.62, 0.08, "#2a2c30", outline=False), circ(0, -0.02, 0.13, "#f0f0e8"), line([(0, -0.02), (0, 0.06)], 0.025, INK, False),
          line([(0, -0.02), (0.06, -0.04)], 0.025, INK, False), line([(0.1, 0.1), (0.2, 0.3), (0.3, 0.32)], 0.025, RED, False)]
    return s


def spikes():
    s = [box(0, -0.3, 0.9, 0.1, WOOD_D, r=0.02)]
    for k in range(4):
        x = -0.33 + k * 0.22
        s.append(poly([(x - 0.07, -0.3), (x + 0.07, -0.3), (x + 0.2, 0.34), (x + 0.1, 0.42)], WOOD_L))
    s.append(box(0, -0.06, 0.9, 0.08, WOOD, r=0.02))
    return s


def firecracker():
    s = []
    for k in range(3):
        s += place([box(0, 0, 0.16, 0.34, "#d23a2a", r=0.03), box(0, 0.1, 0.16, 0.04, "#f0c030", outline=False)], 0, 1, -0.22 + k * 0.2, -0.16 + (k % 2) * 0.08)
    s += [line([(-0.22, 0.01), (-0.1, 0.22), (0.02, 0.1), (0.18, 0.09), (0.24, 0.3)], 0.025, "#3a3020", False),
          star(0.26, 0.34, 0.1, 0.04, 6, "#ffd040")]
    return s


def snake():
    body = arc_points(0, -0.14, 0.3, 0.2, 200, 520, 24)
    s = [line(body, 0.16, INK), line(body, 0.11, "#4aa83a"), ell(0.26, 0.24, 0.14, 0.1, "#4aa83a"), circ(0.3, 0.28, 0.025, "#f0e040", False),
         line([(0.4, 0.22), (0.48, 0.2), (0.5, 0.16)], 0.02, RED, False), line([(0.48, 0.2), (0.5, 0.24)], 0.02, RED, False)]
    return s


def dwarf():
    return [poly([(-0.2, 0.1), (0.2, 0.1), (0.04, 0.5), (-0.02, 0.48)], "#d23a2a"), ell(0, 0.06, 0.14, 0.1, "#f0c8a0"),
            poly([(-0.16, 0.04), (0.16, 0.04), (0.1, -0.2), (0, -0.24), (-0.1, -0.2)], "#f4f4f0"),
            box(0, -0.28, 0.36, 0.26, "#3a7ad2", r=0.08), box(0, -0.44, 0.4, 0.08, "#5a3a20", r=0.03), circ(0, 0.07, 0.035, "#f09080", False)]


def duck():
    return [ell(-0.04, -0.14, 0.36, 0.24, "#f6d020"), circ(0.16, 0.18, 0.18, "#f6d020"), poly([(0.3, 0.16), (0.48, 0.14), (0.32, 0.08)], "#f08a1a"),
            circ(0.2, 0.24, 0.03, INK), ell(-0.1, -0.1, 0.16, 0.08, "#e0b010", False)]


def firework():
    s = [box(0, 0, 0.2, 0.5, "#3a7ad2", r=0.02), poly([(-0.1, 0.25), (0.1, 0.25), (0, 0.44)], RED), box(0, -0.06, 0.2, 0.06, "#f0f0f0", outline=False),
         line([(0.12, -0.2), (0.12, -0.5)], 0.03, WOOD_L), poly([(-0.1, -0.25), (-0.2, -0.36), (-0.1, -0.32)], RED)]
    return [star(0.3, 0.3, 0.12, 0.05, 5, "#ffd040")] + place(s, -20, 0.95, -0.06, 0.0)


def improv():
    """A pipe bomb and the remote that sets it off."""
    s = [box(-0.16, -0.2, 0.56, 0.22, STEEL_D, r=0.04), box(-0.42, -0.2, 0.06, 0.26, STEEL), box(0.1, -0.2, 0.06, 0.26, STEEL),
         box(-0.16, -0.2, 0.18, 0.26, "#2a2c30"), circ(-0.16, -0.14, 0.03, RED, False),
         line([(-0.16, -0.07), (-0.1, 0.06), (0.1, 0.04)], 0.02, RED, False)]
    remote = [line([(0.34, 0.22), (0.4, 0.46)], 0.025, STEEL_D), circ(0.4, 0.46, 0.025, RED),
              box(0.3, 0.06, 0.2, 0.36, "#26282c", r=0.04), circ(0.3, 0.14, 0.055, RED), box(0.3, -0.04, 0.1, 0.05, "#60656c", outline=False)]
    return s + remote


def mineshar():
    s = []
    for k in range(8):
        a = math.radians(k * 45 + 22)
        s.append(line([(0.26 * math.cos(a), 0.26 * math.sin(a)), (0.42 * math.cos(a), 0.42 * math.sin(a))], 0.05, STEEL_D))
        s.append(circ(0.42 * math.cos(a), 0.42 * math.sin(a), 0.04, STEEL_D))
    return s + [circ(0, 0, 0.3, "#3a3d42"), ell(-0.09, 0.09, 0.1, 0.07, "#6a6f76", False), circ(0, 0, 0.06, RED)]


def barrikade():
    return [box(-0.28, -0.08, 0.1, 0.8, WOOD_D), box(0.28, -0.08, 0.1, 0.8, WOOD_D),
            poly([(-0.44, -0.24), (0.44, 0.1), (0.44, 0.26), (-0.44, -0.08)], WOOD_L), poly([(-0.44, 0.18), (0.44, -0.2), (0.44, -0.04), (-0.44, 0.34)], WOOD),
            circ(-0.28, 0.22, 0.025, STEEL_L, False), circ(0.28, 0.14, 0.025, STEEL_L, False)]


def aptechka():
    return [line(arc_points(0, 0.22, 0.14, 0.1, 0, 180, 10), 0.06, "#2a2c30"), box(0, -0.06, 0.86, 0.58, "#f4f4f0", r=0.07),
            box(0, -0.06, 0.12, 0.36, RED, outline=False), box(0, -0.06, 0.36, 0.12, RED, outline=False)]


def pills():
    return [box(-0.08, -0.08, 0.44, 0.62, "#f08a1a", r=0.05), box(-0.08, 0.3, 0.5, 0.14, "#f4f4f0", r=0.03),
            box(-0.08, -0.1, 0.44, 0.2, "#f4f4f0", outline=False), ell(0.3, -0.34, 0.14, 0.07, "#f4f4f0"),
            ell(0.33, -0.34, 0.07, 0.07, "#3a7ad2", False, -90, 90)]


def syringe(body, plunger):
    s = [box(0, 0, 0.5, 0.16, "#e8f2f8c0"), box(0.06, 0, 0.34, 0.12, body, outline=False), box(-0.3, 0, 0.1, 0.06, STEEL_D),
         box(-0.36, 0, 0.04, 0.22, plunger), box(0.27, 0, 0.04, 0.2, STEEL_D), line([(0.29, 0), (0.48, 0)], 0.02, STEEL_D, False)]
    return s


def sedative():
    zz = [line([(0.18, 0.22), (0.3, 0.22), (0.18, 0.34), (0.3, 0.34)], 0.03, "#3a7ad2", False),
          line([(0.32, 0.36), (0.4, 0.36), (0.32, 0.44), (0.4, 0.44)], 0.025, "#3a7ad2", False)]
    return place(syringe("#5a9ae8", "#3a7ad2"), 45, 1.0, -0.06, -0.06) + zz


def adrenalin():
    return place(syringe("#e83a3a", RED), 45, 1.0, -0.06, -0.06) + [bolt(0.26, 0.3, 0.34, "#ffe040")]


def armor():
    return [poly([(-0.3, 0.4), (-0.14, 0.4), (0.0, 0.26), (0.14, 0.4), (0.3, 0.4), (0.38, 0.1), (0.36, -0.4), (-0.36, -0.4), (-0.38, 0.1)], "#4a5a70"),
            box(0, -0.06, 0.5, 0.18, "#3a4658", outline=False), box(-0.16, -0.22, 0.16, 0.14, "#5a6a80"), box(0.16, -0.22, 0.16, 0.14, "#5a6a80")]


def teleport():
    s = [ell(0, 0, 0.42, 0.44, "#6a3aa0"), ell(0, 0, 0.3, 0.32, "#9a5ae0", False), ell(0, 0, 0.18, 0.2, "#c8a0ff", False), ell(0, 0, 0.07, 0.08, "#ffffff", False)]
    s.append(line(arc_points(0, 0, 0.36, 0.38, 30, 160, 10), 0.03, "#e8d8ff", False))
    s.append(line(arc_points(0, 0, 0.24, 0.26, 210, 340, 10), 0.03, "#e8d8ff", False))
    return s


def timer():
    return [box(0, 0.38, 0.12, 0.08, STEEL_D), line([(0.22, 0.26), (0.3, 0.34)], 0.05, STEEL_D), circ(0, -0.04, 0.38, STEEL),
            circ(0, -0.04, 0.3, "#f8f8f4"), line([(0, -0.04), (0, 0.18)], 0.04, INK), line([(0, -0.04), (0.14, -0.1)], 0.03, RED),
            circ(0, -0.04, 0.03, INK, False)]


def empty_slot():
    return [line(arc_points(0, 0, 0.3, 0.3, 0, 360, 32), 0.04, "#ffffff40", False)]


ICONS = {
    "Byta": bat, "Screw": screwdriver, "Rolling": rolling_pin, "Paddle": paddle, "Swatter": swatter, "Razor": razor,
    "Kettlebell": kettlebell, "Nosh": nosh, "FireAxe": fire_axe, "Machete": machete, "Bottle": bottle_icon,
    "Woodplank": woodplank, "KitchenKnife": kitchen_knife, "Crowbar": crowbar, "Net": net, "GodsSword": gods_sword,
    "ShotGun": shotgun, "Revolver": revolver, "Mauser": mauser, "PistolGreen": pistol_green, "PistolDark": pistol_dark,
    "LaserPistolet": laser_pistol, "ShotgunBliz": shotgun_bliz, "Winchester": winchester, "Sniper": sniper, "Ak47": ak47,
    "Uzi": uzi, "Arbalet": arbalet, "Bow": bow, "Darts": darts, "Granatomet": granatomet, "Pushka": pushka,
    "LaserPushka": laser_pushka, "Shuriken": shuriken, "Ognemet": ognemet, "Morozomet": morozomet, "Shoker": shoker,
    "Pena": pena, "Balonchik": balonchik, "Saw": chainsaw, "Oil": oil_can, "Beer": beer, "Glass": glass,
    "Granade": granade, "Molotov": molotov, "Flashka": flashka, "GazGranata": gaz_granata, "VonGranata": von_granata,
    "DinamitOne": dinamit_one, "Bomba": bomba, "Snowball": snowball, "Flare": flare, "Plates": plates, "Plane": plane,
    "Trap": bear_trap, "FireTrap": fire_trap, "FrostTrap": frost_trap, "PoisonTrap": poison_trap,
    "ElectricTrap": electric_trap, "BananaTrap": banana, "Mousetrap": mousetrap, "FlashTrap": flash_trap,
    "Projector": projector, "Microwave": microwave, "Beehive": beehive, "Spikes": spikes, "Mina": mina,
    "Claymore": claymore, "Dinamit": dinamit, "Firecracker": firecracker, "Snake": snake, "Dwarf": dwarf, "Duck": duck,
    "Firework": firework, "Improv": improv, "Mineshar": mineshar, "Barrikade": barrikade, "Aptechka": aptechka,
    "Pills": pills, "Sedative": sedative, "Armor": armor, "Adrenalin": adrenalin, "Teleport": teleport, "Timer": timer,
    "PustoSlot": empty_slot,
}


def render(name, shapes):
    lines = ['{', '  "version": 1,', '  "_comment": "Icon of the item %s. Made by tools/gen_icons.py: edit the drawing there." ,' % name,
             '  "size": [1, 1], "pivot": [0.5, 0.5],', '  "parts": [', '    {"name": "icon", "shapes": [']
    body = [json.dumps(to_json(s), separators=(",", ":")) for s in shapes]
    lines.append(",\n".join("      " + b for b in body))
    lines += ['    ]}', '  ]', '}']
    return "\n".join(lines).replace('" ,', '",') + "\n"


def main():
    check = "--check" in sys.argv[1:]
    rows = json.load(open(os.path.join(ROOT, "assets/data/items.json")))["rows"]
    files = {}
    for row in rows:
        name, icon = row["name"], row["icon"]
        if name not in ICONS:
            sys.exit("gen_icons.py: no drawing for item '%s'" % name)
        files[os.path.join(ROOT, "assets/sprites", icon + ".json")] = render(name, ICONS[name]())
    sys.exit(write_files(files, check, "gen_icons.py"))


if __name__ == "__main__":
    main()
