#!/usr/bin/env python3
"""Draws the shots: writes the projectile and muzzle-effect sprites (assets/sprites/shots/), the
magazine icons of the HUD (assets/sprites/hud/) and the templates that carry them
(assets/templates/proj_*.json). Edit the drawings and numbers here and run it again; the files it
writes say so in their comment.

    tools/gen_shots.py            writes every file
    tools/gen_shots.py --check    fails when a written file differs from what this script makes

Shots are drawn flying to the right (+x) with their pivot at the tip's centre, so a shot spawned at
a muzzle starts there. HUD icons stand upright in a 0.22 x 0.44 box.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NOTE = "Written by tools/gen_shots.py; edit it there."


def rect(cx, cy, w, h, fill, corner=0.0, outline=None):
    s = {"type": "rect", "center": [cx, cy], "size": [w, h], "fill": fill}
    if corner:
        s["corner"] = corner
    if outline:
        s["outline"] = outline
    return s


def circle(cx, cy, r, fill, outline=None):
    s = {"type": "circle", "center": [cx, cy], "radius": r, "fill": fill}
    if outline:
        s["outline"] = outline
    return s


def ellipse(cx, cy, rx, ry, fill, outline=None):
    s = {"type": "ellipse", "center": [cx, cy], "radii": [rx, ry], "fill": fill}
    if outline:
        s["outline"] = outline
    return s


def poly(points, fill, outline=None):
    s = {"type": "polygon", "points": [[round(x, 4), round(y, 4)] for x, y in points], "fill": fill}
    if outline:
        s["outline"] = outline
    return s


def line(points, width, color, caps="round"):
    return {"type": "line", "points": [[round(x, 4), round(y, 4)] for x, y in points], "width": width,
            "color": color, "caps": caps}


def lin(x0, x1, stops, y=0.0):
    return {"type": "linear", "from": [x0, y], "to": [x1, y], "stops": stops}


def vlin(y0, y1, stops, x=0.0):
    return {"type": "linear", "from": [x, y0], "to": [x, y1], "stops": stops}


def rad(cx, cy, r, stops):
    return {"type": "radial", "center": [cx, cy], "radius": r, "stops": stops}


def ink(w=0.012, c="#1b1714"):
    return {"color": c, "width": w}


def star(cx, cy, r_out, r_in, n, rot=0.0):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * k / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arc_band(r0, r1, a0, a1, n=18):
    """A crescent between radii r0 and r1 from angle a0 to a1 (degrees), the ends tapered."""
    outer, inner = [], []
    for k in range(n + 1):
        t = k / n
        a = math.radians(a0 + (a1 - a0) * t)
        taper = math.sin(math.pi * t) ** 0.6
        rr = r0 + (r1 - r0) * taper
        outer.append((r1 * math.cos(a), r1 * math.sin(a)))
        inner.append((rr * math.cos(a), rr * math.sin(a)))
    return outer + inner[::-1]


def sprite(comment, size, parts, animations=None, pivot=(0.5, 0.5)):
    s = {"version": 1, "_comment": comment + " " + NOTE, "size": list(size), "pivot": list(pivot), "parts": parts}
    if animations:
        s["animations"] = animations
    return s


def part(name, shapes, order=0, pivot=(0, 0), parent=None):
    p = {"name": name, "pivot": list(pivot), "order": order, "shapes": shapes}
    if parent:
        p["parent"] = parent
    return p


SPRITES = {}
TEMPLATES = {}

# --- bullets --------------------------------------------------------------------------------------


def bullet_sprite(name, comment, length, width, tracer, slug, tip):
    SPRITES["shots/" + name] = sprite(comment, (length + 0.2, max(width * 3, 0.12)), [
        part("tracer", [rect(-length / 2, 0, length, width, lin(-length, 0, [[0, tracer + "00"], [1, tracer + "d0"]]),
                             corner=width / 2)]),
        part("slug", [ellipse(-0.05, 0, 0.07, width * 0.75, slug, ink(0.008)),
                      ellipse(-0.01, 0, 0.035, width * 0.55, tip)], order=1),
    ], pivot=((length + 0.1) / (length + 0.2), 0.5))


bullet_sprite("bullet_pistol", "A pistol bullet in flight: a copper slug with a short warm tracer.", 0.45, 0.045,
              "#ffe9a8", "#c7782e", "#f3b25c")
bullet_sprite("bullet_rifle", "A rifle bullet in flight: a longer, brighter tracer.", 0.8, 0.05, "#fff3c0", "#b86a28",
              "#ffd080")
bullet_sprite("bullet_sniper", "A sniper round: a long white-hot streak.", 1.4, 0.045, "#e8f6ff", "#9aa6b0", "#ffffff")
bullet_sprite("bullet_green", "The green pistol's bolt: a green glowing slug.", 0.5, 0.055, "#8dff8a", "#2f9a3a", "#c8ffc0")
bullet_sprite("bullet_mauser", "The Mauser's bullet: a long brass slug with a pale tracer.", 0.6, 0.045, "#fff4c8",
              "#d8a040", "#ffe090")
bullet_sprite("bullet_uzi", "An Uzi bullet: a small quick slug with a short hot tracer.", 0.3, 0.04, "#ffd060", "#b87030",
              "#ffc060")
bullet_sprite("bullet_winchester", "The Winchester's round: a heavy lead slug with a long orange tracer.", 0.95, 0.065,
              "#ffc080", "#8a8e96", "#d8dce0")
bullet_sprite("bullet_dark", "The dark pistol's bullet: a smoky violet trail.", 0.5, 0.05, "#b9a0ff", "#3a3048", "#8c78c8")

SPRITES["shots/pellet"] = sprite("A shotgun pellet: a lead ball with a faint streak.", (0.4, 0.1), [
    part("streak", [rect(-0.14, 0, 0.26, 0.03, lin(-0.28, 0, [[0, "#f0e8d000"], [1, "#f0e8d0a0"]]), corner=0.015)]),
    part("ball", [circle(-0.03, 0, 0.035, "#5a5e66", ink(0.006)), circle(-0.04, 0.012, 0.012, "#a8acb4")], order=1),
], pivot=(0.85, 0.5))
SPRITES["shots/pellet_snow"] = sprite("A snow-shotgun pellet: an icy ball with a frosty streak.", (0.45, 0.12), [
    part("streak", [rect(-0.16, 0, 0.3, 0.04, lin(-0.32, 0, [[0, "#d8f4ff00"], [1, "#d8f4ffc0"]]), corner=0.02)]),
    part("ball", [circle(-0.03, 0, 0.045, "#bfeaff", ink(0.006, "#2a6a90")), circle(-0.045, 0.015, 0.015, "#ffffff")],
         order=1),
], pivot=(0.85, 0.5))

# --- arrows, darts, star ------------------------------------------------------------------------------

SPRITES["shots/arrow"] = sprite("The bow's arrow: a wooden shaft, a steel head and red fletching.", (1.0, 0.16), [
    part("shaft", [line([(-0.86, 0), (-0.08, 0)], 0.03, "#9a6a3a", caps="butt")]),
    part("head", [poly([(0, 0), (-0.12, 0.05), (-0.09, 0), (-0.12, -0.05)], "#b8c0c8", ink(0.008))], order=1),
    part("fletch", [poly([(-0.72, 0), (-0.86, 0.06), (-0.92, 0.06), (-0.82, 0)], "#d83a2a", ink(0.006)),
                    poly([(-0.72, 0), (-0.86, -0.06), (-0.92, -0.06), (-0.82, 0)], "#e8e0d0", ink(0.006))], order=1),
], pivot=(0.95, 0.5))
SPRITES["shots/bolt"] = sprite("The crossbow's bolt: short and stout, a black head and white vanes.", (0.7, 0.14), [
    part("shaft", [line([(-0.58, 0), (-0.08, 0)], 0.04, "#5a4030", caps="butt")]),
    part("head", [poly([(0, 0), (-0.11, 0.045), (-0.11, -0.045)], "#2a2c30", ink(0.008, "#0c0c0e"))], order=1),
    part("vanes", [poly([(-0.46, 0.02), (-0.6, 0.06), (-0.62, 0.02)], "#f0f0f0", ink(0.006)),
                   poly([(-0.46, -0.02), (-0.6, -0.06), (-0.62, -0.02)], "#f0f0f0", ink(0.006))], order=1),
], pivot=(0.93, 0.5))


def dart(name, comment, barrel, glow):
    SPRITES["shots/" + name] = sprite(comment, (0.5, 0.14), [
        part("glow", [ellipse(-0.2, 0, 0.22, 0.05, rad(-0.2, 0, 0.22, [[0, glow + "80"], [1, glow + "00"]]))]),
        part("needle", [line([(-0.1, 0), (0, 0)], 0.012, "#d8dde2", caps="butt")], order=1),
        part("barrel", [rect(-0.16, 0, 0.13, 0.04, barrel, corner=0.015, outline=ink(0.007))], order=1),
        part("flight", [poly([(-0.22, 0), (-0.34, 0.06), (-0.38, 0.06), (-0.3, 0)], barrel, ink(0.006)),
                        poly([(-0.22, 0), (-0.34, -0.06), (-0.38, -0.06), (-0.3, 0)], barrel, ink(0.006))], order=1),
    ], pivot=(0.8, 0.5))


dart("dart_fire", "The fire dart: a red barrel and a flame-orange glow.", "#d8321e", "#ff8a20")
dart("dart_poison", "The poison dart: a green barrel and a sickly glow.", "#3c9a2a", "#9cff40")
dart("dart_frost", "The frost dart: an ice-blue barrel and a cold glow.", "#3aa0d8", "#bff0ff")

SPRITES["shots/star"] = sprite("The throwing star: four steel blades round a hole; it spins in flight.", (0.36, 0.36), [
    part("blades", [poly(star(0, 0, 0.17, 0.055, 4, 45), lin(-0.17, 0.17, [[0, "#8c96a0"], [0.5, "#e6ecf2"], [1, "#6a747e"]]),
                         ink(0.01)),
                    circle(0, 0, 0.03, "#20242a")]),
])

# --- shells and balls ---------------------------------------------------------------------------------

SPRITES["shots/grenade_shell"] = sprite("The grenade-launcher shell: an olive round with a copper band and a nose fuse.",
                                        (0.5, 0.2), [
    part("body", [rect(-0.18, 0, 0.28, 0.14, vlin(-0.07, 0.07, [[0, "#3e4a24"], [0.5, "#6c7a3c"], [1, "#3e4a24"]]),
                       corner=0.05, outline=ink(0.01))]),
    part("band", [rect(-0.26, 0, 0.04, 0.15, "#c07a36", outline=ink(0.008))], order=1),
    part("nose", [poly([(0.0, 0), (-0.06, 0.06), (-0.06, -0.06)], "#8a9458", ink(0.008))], order=1),
], pivot=(0.9, 0.5))
SPRITES["shots/cannon_ball"] = sprite("The cannon ball: a heavy black iron sphere with a dull shine.", (0.4, 0.4), [
    part("ball", [circle(0, 0, 0.16, rad(-0.05, 0.05, 0.2, [[0, "#6a6e76"], [0.45, "#2a2c30"], [1, "#101114"]]), ink(0.012))]),
    part("shine", [ellipse(-0.06, 0.07, 0.04, 0.025, "#c8ccd480")], order=1),
])
SPRITES["shots/smoke_puff"] = sprite("A puff of grey smoke left behind the shell.", (0.4, 0.4), [
    part("puff", [circle(0, 0, 0.12, rad(0, 0, 0.14, [[0, "#b4aca4b0"], [1, "#7a726a00"]])),
                  circle(0.05, 0.04, 0.07, "#d8d0c860")]),
], animations={"idle": {"loop": False, "duration": 0.8,
                        "channels": [{"part": "puff", "property": "scale", "keys": [[0, 0.5], [0.8, 2.2]]}]}})

# --- muzzle effects -----------------------------------------------------------------------------------


def flash(name, comment, length, spread, core, glow, spikes=7):
    pts = []
    for k in range(spikes * 2 + 1):
        t = k / (spikes * 2)
        a = math.radians(-spread + 2 * spread * t)
        r = length if k % 2 == 0 else length * 0.35
        pts.append((r * math.cos(a), r * math.sin(a)))
    pts.append((0, 0))
    SPRITES["shots/" + name] = sprite(comment, (length * 2.2, length * 1.6), [
        part("glow", [circle(length * 0.25, 0, length * 0.55, rad(length * 0.25, 0, length * 0.55, [[0, glow + "c0"],
                                                                                                     [1, glow + "00"]]))]),
        part("burst", [poly(pts, core)], order=1),
        part("core", [circle(0.02, 0, length * 0.14, "#fffbe8")], order=2),
    ], animations={"idle": {"loop": False, "duration": 0.09,
                            "channels": [{"part": "glow", "property": "scale", "keys": [[0, 0.6], [0.05, 1.2], [0.09, 0.2]]},
                                         {"part": "burst", "property": "scale", "keys": [[0, 1.0], [0.06, 1.25], [0.09, 0]]},
                                         {"part": "core", "property": "scale", "keys": [[0, 1.2], [0.09, 0]]}]}},
        pivot=(0.3, 0.5))


flash("flash_pistol", "A pistol's muzzle flash: a short yellow burst.", 0.32, 30, "#ffd45a", "#ffb030")
flash("flash_rifle", "A rifle's muzzle flash: a long forked burst.", 0.55, 18, "#ffe070", "#ff9a20", spikes=5)
flash("flash_shotgun", "A shotgun's muzzle flash: a wide orange fan.", 0.5, 38, "#ffc048", "#ff7a18", spikes=9)
flash("flash_snow", "The snow shotgun's blast: a fan of frost.", 0.5, 34, "#d8f6ff", "#7ad0ff", spikes=9)
flash("flash_cannon", "The cannon's blast: a big fiery burst.", 0.9, 30, "#ffb040", "#ff5a10", spikes=9)
SPRITES["shots/laser_glow_red"] = sprite("The laser pistol's muzzle: a hot red glow.", (0.6, 0.6), [
    part("glow", [circle(0, 0, 0.24, rad(0, 0, 0.24, [[0, "#ffffffff"], [0.25, "#ff6070e0"], [1, "#ff203000"]]))]),
], animations={"idle": {"loop": False, "duration": 0.2,
                        "channels": [{"part": "glow", "property": "scale", "keys": [[0, 1.3], [0.2, 0.2]]}]}})
SPRITES["shots/laser_glow_cyan"] = sprite("The laser cannon's muzzle: a wide cyan glow.", (1.0, 1.0), [
    part("glow", [circle(0, 0, 0.42, rad(0, 0, 0.42, [[0, "#ffffffff"], [0.25, "#80f4ffe0"], [1, "#20a0ff00"]]))]),
], animations={"idle": {"loop": False, "duration": 0.25,
                        "channels": [{"part": "glow", "property": "scale", "keys": [[0, 1.4], [0.25, 0.2]]}]}})

# --- swing trails ---------------------------------------------------------------------------------------
# One sweep per melee weapon, each with its own colour, reach, thickness and arc, and a mark of the
# weapon on it: the bat's broad pale sweep, the rolling pin's flour, the plank's splinters, the
# blades' bright edges, the axe's and the kettlebell's downward chops, the crystal sword's sparkles.


def polar(r, a):
    return (r * math.cos(math.radians(a)), r * math.sin(math.radians(a)))


def trail(name, comment, r0, r1, color, a0=-70, a1=75, edge=0.03, streaks=0, marks=None, swing=(50, -10, -25),
          duration=0.3):
    parts = [part("arc", [poly(arc_band(r0, r1, a0, a1), lin(-0.2, 1.0, [[0, color + "00"], [1, color + "c8"]], 0.0))])]
    edge_pts = [polar(r1, a0 + (a1 - a0) * k / 12) for k in range(1, 13)]
    parts.append(part("edge", [line(edge_pts, edge, color + "f0")], order=1))
    for k in range(streaks):
        r = r0 + (r1 - r0) * (k + 1) / (streaks + 1)
        pts = [polar(r, a0 + (a1 - a0) * (0.25 + 0.6 * j / 8)) for j in range(9)]
        parts.append(part("streak%d" % (k + 1), [line(pts, edge * 0.5, color + "90")], order=1))
    if marks:
        parts.append(part("marks", marks, order=2))
    names = [p["name"] for p in parts]
    keys = [[0, swing[0]], [duration * 0.5, swing[1]], [duration, swing[2]]]
    SPRITES["shots/" + name] = sprite(comment, (2.6, 2.6), parts, animations={"idle": {
        "loop": False, "duration": duration,
        "channels": [{"part": n, "property": "rotate", "keys": keys} for n in names]}}, pivot=(0.5, 0.5))


def along(r, angles, shape):
    """One mark at radius r for every angle: shape(x, y, angle) gives its shapes."""
    out = []
    for a in angles:
        x, y = polar(r, a)
        out += shape(x, y, a)
    return out


def sparkle(color, size):
    return lambda x, y, a: [poly(star(x, y, size, size * 0.22, 4, 0), color)]


def puff(color, size):
    return lambda x, y, a: [circle(x, y, size, color), circle(x + size * 0.6, y + size * 0.4, size * 0.6, color)]


def splinter(color):
    def draw(x, y, a):
        d = math.radians(a - 90)
        ux, uy = math.cos(d), math.sin(d)
        return [poly([(x, y), (x + 0.1 * ux - 0.02 * uy, y + 0.1 * uy + 0.02 * ux),
                      (x + 0.02 * uy, y - 0.02 * ux)], color, ink(0.006, "#5a3a1a"))]
    return draw


def glint(r, a, size=0.09):
    x, y = polar(r, a)
    return [poly(star(x, y, size, size * 0.2, 4, 0), "#ffffff"), circle(x, y, size * 0.3, "#ffffffc0")]


trail("trail_byta", "The bat's swing: a broad pale sweep in front of the player.", 0.5, 0.98, "#fff2dc")
trail("trail_screw", "The wrench's swing: a short hard grey streak.", 0.72, 0.92, "#d8dee6", a0=-35, a1=40, edge=0.02,
      swing=(30, -5, -15), duration=0.22)
trail("trail_rolling", "The rolling pin's swing: a white sweep that sheds flour.", 0.52, 0.9, "#fff8ec",
      marks=along(0.98, [-40, -10, 20, 50], puff("#f8f2e8b0", 0.05)))
trail("trail_paddle", "The paddle's swing: a wide flat tan sweep with speed lines.", 0.38, 1.0, "#ffdcaa", streaks=2)
trail("trail_swatter", "The fly swatter's swish: quick green lines.", 0.62, 1.0, "#b8f890", a0=-55, a1=70, edge=0.022,
      streaks=3, swing=(60, -20, -30), duration=0.22)
trail("trail_razor", "The razor's slash: one keen bright line with a glint.", 0.86, 0.96, "#eef8ff", a0=-50, a1=60,
      edge=0.018, marks=glint(0.96, -40), swing=(35, -10, -20), duration=0.22)
trail("trail_kettlebell", "The kettlebell's swing: a heavy low sweep that thuds down in dust.", 0.35, 0.95, "#ffb878",
      a0=-110, a1=40, edge=0.05, marks=along(0.95, [-75, -55], puff("#c8b8a0a0", 0.08)), swing=(70, -15, -30))
trail("trail_machete", "The machete's slash: a long keen steel sweep with a bright edge.", 0.66, 1.08, "#d8f4e6",
      a0=-80, a1=85, edge=0.035, marks=glint(1.08, -70, 0.1))
trail("trail_fire_axe", "The fire axe's chop: a heavy red-orange blow from above.", 0.45, 1.02, "#ff9a68", a0=-95, a1=95,
      edge=0.05, swing=(80, -20, -35))
trail("trail_woodplank", "The plank's swing: a broad brown sweep throwing splinters.", 0.42, 1.0, "#ecc890",
      marks=along(1.03, [-45, -5, 35], splinter("#c89a58")))
trail("trail_kitchen_knife", "The kitchen knife's slash: a short, quick steel streak.", 0.74, 0.9, "#f4faff", a0=-45,
      a1=55, edge=0.022, marks=glint(0.9, -35, 0.07), swing=(35, -10, -20), duration=0.22)
trail("trail_crowbar", "The crowbar's swing: a hard red-steel sweep.", 0.55, 1.0, "#ffb0a8", edge=0.04, streaks=1)
trail("trail_crystal", "The crystal sword's swing: a violet-cyan sweep shedding sparkles.", 0.5, 1.1, "#a8f0ff",
      a0=-80, a1=85, edge=0.04,
      marks=along(1.12, [-60, -25, 10, 45, 75], sparkle("#f0d8ff", 0.07)) + along(0.8, [-40, 30], sparkle("#c8fcff", 0.05)))

# --- the stun gun's arc --------------------------------------------------------------------------------


def zigzag(length, kinks, amp, seed):
    pts = [(0.0, 0.0)]
    for i in range(1, kinks):
        pts.append((length * i / kinks, amp * (((seed * 7 + i * 5) % 11) / 5.0 - 1.0)))
    pts.append((length, 0.0))
    return pts


def bolt(length, seed):
    pts = zigzag(length, 9, 0.12, seed)
    return [line(pts, 0.09, "#6ab8ff60"), line(pts, 0.035, "#e8f6ff"), circle(length, 0, 0.06, "#c8e8ffc0")]


SPRITES["shots/shoker_arc"] = sprite("The stun gun's jolt: a crackling arc from the prongs to the zombie in front.",
                                     (1.8, 0.5), [
    part("bolt1", bolt(1.6, 1)),
    part("bolt2", bolt(1.6, 4), order=1),
], animations={"idle": {"loop": True, "duration": 0.12,
                        "channels": [{"part": "bolt1", "property": "visible", "keys": [[0, 1], [0.06, 0]]},
                                     {"part": "bolt2", "property": "visible", "keys": [[0, 0], [0.06, 1]]}]}},
    pivot=(0.0, 0.5))

# --- the glass's light ----------------------------------------------------------------------------------

SPRITES["shots/glass_glint"] = sprite("The glass lit up in the hand: a cold glow with a twinkling star on its rim.",
                                      (0.9, 0.9), [
    part("glow", [circle(0, 0, 0.32, rad(0, 0, 0.32, [[0, "#ffffffd0"], [0.3, "#c8f0ffa0"], [1, "#80d8ff00"]]))]),
    part("star", [poly(star(0, 0, 0.2, 0.035, 4, 0), "#ffffffe8"),
                  poly(star(0, 0, 0.11, 0.025, 4, 45), "#d8f6ffd0")], order=1),
], animations={"idle": {"loop": True, "duration": 0.6,
                        "channels": [{"part": "glow", "property": "scale", "keys": [[0, 0.85], [0.3, 1.1], [0.6, 0.85]]},
                                     {"part": "star", "property": "scale", "keys": [[0, 0.6], [0.3, 1.15], [0.6, 0.6]]},
                                     {"part": "star", "property": "rotate", "keys": [[0, 0], [0.6, 45]]}]}})

# --- flies ---------------------------------------------------------------------------------------------

fly_parts, fly_channels = [], []
for i, (x, y) in enumerate([(-0.3, 0.2), (0.25, 0.4), (0.05, -0.1), (0.4, -0.25)]):
    n = "fly%d" % (i + 1)
    fly_parts.append(part(n, [ellipse(x, y, 0.05, 0.032, "#14161a"),
                              ellipse(x - 0.01, y + 0.04, 0.04, 0.022, "#d8e8ffa0"),
                              ellipse(x + 0.03, y + 0.035, 0.035, 0.02, "#d8e8ff90")]))
    fly_channels += [{"part": n, "property": "offsetX", "amplitude": 0.25, "frequency": 0.9 + 0.3 * i, "phase": 0.2 * i},
                     {"part": n, "property": "offsetY", "amplitude": 0.18, "frequency": 1.4 + 0.2 * i, "phase": 0.3 * i}]
SPRITES["shots/flies"] = sprite("Flies buzzing round the swatter.", (1.4, 1.2), fly_parts,
                                {"idle": {"channels": fly_channels}})

# --- HUD magazine icons ------------------------------------------------------------------------------


def icon(name, comment, shapes):
    SPRITES["hud/" + name] = sprite(comment, (0.22, 0.44), [part("icon", shapes)])


def cartridge(case, tip, tall):
    h = 0.34 if tall else 0.26
    y0 = -0.2
    return [rect(0, y0 + h * 0.35, 0.12, h * 0.7, lin(-0.06, 0.06, [[0, "#9a7420"], [0.5, case], [1, "#9a7420"]], 0),
                 outline=ink(0.012)),
            poly([(-0.06, y0 + h * 0.7), (0.06, y0 + h * 0.7), (0.03, y0 + h), (-0.03, y0 + h)], tip, ink(0.012)),
            rect(0, y0 + 0.01, 0.13, 0.025, "#7a5a18")]


icon("cartridge_pistol", "A pistol cartridge of the magazine row.", cartridge("#f0c850", "#c8702e", False))
icon("cartridge_rifle", "A rifle cartridge of the magazine row.", cartridge("#e8c048", "#b86428", True))
icon("shell_red", "A red shotgun shell of the magazine row.",
     [rect(0, 0.04, 0.14, 0.3, lin(-0.07, 0.07, [[0, "#8a1a14"], [0.5, "#e0402c"], [1, "#8a1a14"]], 0), outline=ink(0.012)),
      rect(0, -0.15, 0.15, 0.09, lin(-0.07, 0.07, [[0, "#a07a28"], [0.5, "#f0d070"], [1, "#a07a28"]], 0), outline=ink(0.012))])
icon("shell_blue", "A blue snow-shotgun shell of the magazine row.",
     [rect(0, 0.04, 0.14, 0.3, lin(-0.07, 0.07, [[0, "#1a4a8a"], [0.5, "#4aa0f0"], [1, "#1a4a8a"]], 0), outline=ink(0.012)),
      rect(0, -0.15, 0.15, 0.09, lin(-0.07, 0.07, [[0, "#9aa4b0"], [0.5, "#f0f4f8"], [1, "#9aa4b0"]], 0), outline=ink(0.012))])
icon("bolt", "A crossbow bolt standing in the magazine row.",
     [line([(0, -0.18), (0, 0.12)], 0.035, "#5a4030", caps="butt"),
      poly([(0, 0.2), (-0.045, 0.11), (0.045, 0.11)], "#2a2c30", ink(0.01)),
      poly([(0, -0.1), (-0.06, -0.2), (-0.02, -0.2)], "#f0f0f0", ink(0.008)),
      poly([(0, -0.1), (0.06, -0.2), (0.02, -0.2)], "#f0f0f0", ink(0.008))])
icon("arrow", "An arrow standing in the magazine row.",
     [line([(0, -0.2), (0, 0.13)], 0.025, "#9a6a3a", caps="butt"),
      poly([(0, 0.21), (-0.04, 0.12), (0.04, 0.12)], "#b8c0c8", ink(0.01)),
      poly([(0, -0.12), (-0.06, -0.21), (-0.02, -0.21)], "#d83a2a", ink(0.008)),
      poly([(0, -0.12), (0.06, -0.21), (0.02, -0.21)], "#d83a2a", ink(0.008))])
icon("shell_grenade", "A grenade-launcher shell of the magazine row.",
     [rect(0, -0.03, 0.15, 0.26, lin(-0.07, 0.07, [[0, "#3e4a24"], [0.5, "#6c7a3c"], [1, "#3e4a24"]], 0), corner=0.04,
           outline=ink(0.012)),
      rect(0, -0.12, 0.16, 0.04, "#c07a36", outline=ink(0.008)),
      poly([(-0.06, 0.1), (0.06, 0.1), (0, 0.2)], "#8a9458", ink(0.01))])
icon("cannon_ball", "A cannon ball of the magazine row.",
     [circle(0, 0, 0.1, rad(-0.03, 0.03, 0.12, [[0, "#6a6e76"], [0.45, "#2a2c30"], [1, "#101114"]]), ink(0.012))])
icon("dart", "A dart standing in the magazine row.",
     [line([(0, 0.1), (0, 0.2)], 0.014, "#d8dde2", caps="butt"),
      rect(0, 0.03, 0.05, 0.14, "#d8321e", corner=0.02, outline=ink(0.008)),
      poly([(0, -0.04), (-0.07, -0.2), (0, -0.14)], "#e8e0d0", ink(0.008)),
      poly([(0, -0.04), (0.07, -0.2), (0, -0.14)], "#e8e0d0", ink(0.008))])
icon("cell_laser", "A laser cell of the magazine row: a glowing red battery.",
     [rect(0, -0.02, 0.14, 0.3, "#2a2e36", corner=0.03, outline=ink(0.012)),
      rect(0, -0.02, 0.08, 0.22, vlin(-0.13, 0.09, [[0, "#ff2030"], [1, "#ffb0b8"]]), corner=0.02),
      rect(0, 0.15, 0.06, 0.04, "#9aa4b0", outline=ink(0.008))])

# --- templates -----------------------------------------------------------------------------------------


def template(name, comment, obj):
    TEMPLATES[name] = {"version": 1, "comment": comment + " " + NOTE, "object": obj}


def shot(name, comment, comp, sprite_name, collider, extra=None, life=3.0, body=None, children=None):
    comps = [{"type": "SpriteRenderer", "sprite": sprite_name, "sortingLayer": "Effects"}]
    if extra:
        comps.append(extra)
    comps += [comp,
              dict({"type": "Rigidbody2D", "bodyType": 0, "mass": 0.05, "gravityScale": 0, "constraints": 4,
                    "continuous": True}, **(body or {})),
              collider]
    if life:
        comps.append({"type": "TimedRemove", "after": life})
    obj = {"name": name, "tag": "Untagged", "layer": "Projectile", "components": comps}
    if children:
        obj["children"] = children
    template(name, comment, obj)


def trig(r):
    return {"type": "CircleCollider2D", "radius": r, "isTrigger": True}


shot("proj_revolver", "The revolver's bullet.", {"type": "Bullet", "speed": 22, "damage": 40}, "shots/bullet_pistol", trig(0.05))
shot("proj_mauser", "The Mauser's bullet.", {"type": "Bullet", "speed": 24, "damage": 35}, "shots/bullet_mauser", trig(0.05))
shot("proj_pistol_dark", "The dark pistol's bullet.", {"type": "Bullet", "speed": 22, "damage": 30}, "shots/bullet_dark",
     trig(0.05))
shot("proj_pistol_green", "The green pistol's bullet.", {"type": "Bullet", "speed": 22, "damage": 25}, "shots/bullet_green",
     trig(0.05))
shot("proj_uzi", "The Uzi's bullet.", {"type": "Bullet", "speed": 24, "damage": 20}, "shots/bullet_uzi", trig(0.05))
shot("proj_ak47", "The AK-47's bullet.", {"type": "Bullet", "speed": 26, "damage": 30}, "shots/bullet_rifle", trig(0.05))
shot("proj_winchester", "The Winchester's bullet.", {"type": "Bullet", "speed": 26, "damage": 80}, "shots/bullet_winchester",
     trig(0.05))
shot("proj_sniper", "The sniper rifle's round.", {"type": "Bullet", "speed": 34, "damage": 150}, "shots/bullet_sniper",
     trig(0.05))
shot("proj_shotgun", "One pellet of the pump shotgun (the gun fires four in a fan); pellets fall away after a second.",
     {"type": "Bullet", "speed": 20, "damage": 20}, "shots/pellet", trig(0.05), extra={"type": "DestroyShotgunBullet"},
     life=0)
shot("proj_shotgun_bliz", "One pellet of the snow shotgun (four in a fan); pellets fall away after a second.",
     {"type": "Bullet", "speed": 20, "damage": 18}, "shots/pellet_snow", trig(0.06), extra={"type": "DestroyShotgunBullet"},
     life=0)
shot("proj_arbalet", "The crossbow's bolt: it sticks in the zombie it hits.", {"type": "Arrow", "speed": 20, "damage": 35},
     "shots/bolt", trig(0.06))
shot("proj_bow", "The bow's arrow: it sticks in the zombie it hits.", {"type": "BowArrow", "speed": 20, "damage": 30},
     "shots/arrow", trig(0.06))
shot("proj_dart_fire", "The fire dart.", {"type": "darts1", "speed": 20, "damage": 30}, "shots/dart_fire", trig(0.06))
shot("proj_dart_poison", "The poison dart.", {"type": "darts2", "speed": 20, "damage": 30}, "shots/dart_poison", trig(0.06))
shot("proj_dart_frost", "The frost dart.", {"type": "darts3", "speed": 20, "damage": 30}, "shots/dart_frost", trig(0.06))
shot("proj_shuriken", "The throwing star: it spins as it flies.", {"type": "Shuriken", "speed": 20, "damage": 35},
     "shots/star", trig(0.12), body={"constraints": 0})
shot("proj_granatomet", "The grenade-launcher shell: it bursts at the first thing it strikes, hurting all round (3 units).",
     {"type": "GranatometBullet", "speed": 16, "damage": 120, "radius": 3, "effectVzriva": "proj_fx_blast",
      "trainEffect": "proj_fx_smoke_trail"},
     "shots/grenade_shell", {"type": "CircleCollider2D", "radius": 0.07}, life=6)
shot("proj_pushka", "The cannon ball: it bursts at the first thing it strikes, hurting all round (3 units).",
     {"type": "Pushka", "speed": 18, "damage": 200, "radius": 3, "effectVzriva": "proj_fx_blast_big"},
     "shots/cannon_ball", {"type": "CircleCollider2D", "radius": 0.15}, life=6)


def effect(name, comment, sprite_name, remover, scale=None, extra=None):
    comps = [{"type": "SpriteRenderer", "sprite": sprite_name, "sortingLayer": "Effects", "sortingOrder": 2},
             {"type": "Animator", "states": [{"anim": "idle"}]}, remover]
    if extra:
        comps.append(extra)
    obj = {"name": name, "components": comps}
    if scale:
        obj["scale"] = [scale, scale]
    template(name, comment, obj)


PD = {"type": "PistolsDestroy"}
effect("proj_fx_muzzle_pistol", "A pistol's muzzle flash.", "shots/flash_pistol", PD)
effect("proj_fx_muzzle_rifle", "A rifle's muzzle flash.", "shots/flash_rifle", PD)
effect("proj_fx_muzzle_shotgun", "A shotgun's muzzle flash.", "shots/flash_shotgun", PD)
effect("proj_fx_muzzle_snow", "The snow shotgun's frosty blast.", "shots/flash_snow", PD)
effect("proj_fx_muzzle_cannon", "The cannon's blast and smoke.", "shots/flash_cannon", {"type": "destroyCannonShoot"})
effect("proj_fx_laser_pistolet", "The laser pistol's muzzle glow.", "shots/laser_glow_red", PD)
effect("proj_fx_laser_pushka", "The laser cannon's muzzle glow.", "shots/laser_glow_cyan", PD)
effect("proj_fx_smoke_trail", "The smoke behind a flying shell.", "shots/smoke_puff", {"type": "TimedRemove", "after": 6})
effect("proj_fx_blast", "The shell's burst.", "fx_blast", {"type": "TimedRemove", "after": 1}, scale=0.8)
effect("proj_fx_blast_big", "The cannon ball's burst.", "fx_blast", {"type": "TimedRemove", "after": 1.2}, scale=1.1)
effect("player_fx_swatter_flies", "Flies that come buzzing when the swatter is first held; they leave after 5 s.", "shots/flies",
       {"type": "muha"})


def write(path, data):
    text = json.dumps(data, indent=1) + "\n"
    full = os.path.join(ROOT, path)
    if CHECK:
        try:
            with open(full) as f:
                if f.read() != text:
                    print("differs: " + path)
                    return False
        except OSError:
            print("missing: " + path)
            return False
        return True
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)
    return True


CHECK = "--check" in sys.argv[1:]
ok = True
for name, data in sorted(SPRITES.items()):
    ok = write("assets/sprites/%s.json" % name, data) and ok
for name, data in sorted(TEMPLATES.items()):
    ok = write("assets/templates/%s.json" % name, data) and ok
sys.exit(0 if ok else 1)
