#!/usr/bin/env python3
"""Draws the thrown things and their effects: writes assets/sprites/thrown/<name>.json (grenades,
dynamite, the bomb, the fire bottle, the flare, plates, snowball, toy plane) and
assets/sprites/fx/<name>.json (fuse sparks, blast flash, smoke, burning ground, gas clouds, shards,
snow, the sprayers' flame, frost, foam, oil and sparks). Edit the drawings here and run it again.

    tools/gen_thrown_art.py            writes every sprite
    tools/gen_thrown_art.py --check    fails when a written sprite differs from what this script draws

Thrown things are drawn flying to the right with the pivot at their middle (they tumble about it);
the placed dynamite and the ground effects stand on their pivot.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shape_art import (FIRE_IN, FIRE_OUT, blob, circle, ellipse, flame, flicker, line, linear, outline,  # noqa: E402
                       part, poly, radial, rect, sprite, sprite_files, star, write_files)

SPRITES = {}

# --- thrown things ------------------------------------------------------------------------------

SPRITES["thrown/granade"] = sprite(
    "The grenade: a ribbed olive body, the fuse head with its lever along the side and the ring of the pin.",
    (0.5, 0.5), (0.5, 0.5), [
        part("body", [
            ellipse((0, -0.03), 0.15, 0.17, radial((-0.05, 0.03), 0.22, [[0, "#7c8a48"], [1, "#3c4622"]]), outline()),
            line([(-0.14, -0.03), (0.14, -0.03)], 0.018, "#2c3418"),
            line([(-0.12, 0.06), (0.12, 0.06)], 0.016, "#2c3418"),
            line([(-0.12, -0.12), (0.12, -0.12)], 0.016, "#2c3418"),
            line([(0, -0.19), (0, 0.13)], 0.016, "#2c3418"),
            ellipse((-0.06, 0.04), 0.03, 0.05, "#a4b46a80"),
        ]),
        part("head", [
            rect((0, 0.15), 0.11, 0.07, "#8a8d90", 0.01, outline(0.02)),
            rect((0, 0.2), 0.07, 0.04, "#6c7074", 0.01, outline(0.02)),
        ], order=1),
        part("lever", [
            poly([(0.04, 0.22), (0.12, 0.21), (0.16, 0.1), (0.15, -0.06), (0.12, -0.06), (0.12, 0.1), (0.09, 0.19)],
                 "#a6a9ac", outline(0.018)),
        ], order=2),
        part("pin", [
            {"type": "circle", "center": [-0.12, 0.22], "radius": 0.055, "outline": {"color": "#c9ccd0", "width": 0.022}},
            line([(-0.07, 0.2), (0.0, 0.19)], 0.02, "#c9ccd0"),
        ], order=3),
    ])

SPRITES["thrown/dinamit_one"] = sprite(
    "One stick of dynamite: red paper with a dark band and a black fuse curling from the right end.",
    (0.8, 0.4), (0.5, 0.5), [
        part("stick", [
            rect((0, 0), 0.52, 0.15, linear((0, -0.075), (0, 0.075), [[0, "#8c1410"], [0.45, "#e0362a"], [1, "#a81c14"]]),
                 0.03, outline()),
            rect((0, 0), 0.1, 0.15, "#f0d8a0", 0, outline(0.015)),
            line([(-0.03, 0), (0.03, 0)], 0.02, "#8c1410"),
            ellipse((-0.26, 0), 0.025, 0.07, "#f2c6a0", outline(0.015)),
        ]),
        part("fuse", [line([(0.26, 0.01), (0.31, 0.04), (0.33, 0.09), (0.31, 0.13)], 0.022, "#2a2420")], order=1),
    ])

SPRITES["thrown/bomba"] = sprite(
    "The round black bomb with a brass collar and a short fuse.",
    (0.7, 0.7), (0.5, 0.5), [
        part("ball", [
            circle((0, 0), 0.22, radial((-0.08, 0.08), 0.3, [[0, "#5a5e66"], [0.5, "#24262a"], [1, "#0c0c0e"]]), outline()),
            ellipse((-0.08, 0.09), 0.05, 0.03, "#ffffff50"),
        ]),
        part("collar", [rect((0.12, 0.19), 0.1, 0.07, "#b08a3a", 0.01, outline(0.018))], order=1, pivot=(0.12, 0.19)),
        part("fuse", [line([(0.14, 0.22), (0.18, 0.28), (0.25, 0.3)], 0.024, "#c8b890")], order=2),
    ])

SPRITES["thrown/dinamit"] = sprite(
    "The timed dynamite: three red sticks taped together with a clock and wires, standing on the floor.",
    (0.8, 0.7), (0.5, 0.0), [
        part("sticks", [
            rect((-0.14, 0.28), 0.13, 0.54, "#c42a20", 0.03, outline()),
            rect((0.14, 0.28), 0.13, 0.54, "#c42a20", 0.03, outline()),
            rect((0, 0.28), 0.13, 0.54, "#e0382a", 0.03, outline()),
            rect((0, 0.12), 0.44, 0.06, "#3a3a3e", 0, outline(0.015)),
            rect((0, 0.46), 0.44, 0.06, "#3a3a3e", 0, outline(0.015)),
        ]),
        part("clock", [
            rect((0, 0.3), 0.24, 0.14, "#202024", 0.02, outline()),
            rect((0, 0.3), 0.19, 0.08, "#1a3a12"),
        ], order=1),
        part("digits", [
            line([(-0.07, 0.3), (-0.03, 0.3)], 0.025, "#ff4030", "butt"),
            line([(0.0, 0.3), (0.02, 0.3)], 0.025, "#ff4030", "butt"),
            line([(0.04, 0.3), (0.08, 0.3)], 0.025, "#ff4030", "butt"),
        ], order=2),
        part("wires", [
            line([(-0.12, 0.37), (-0.18, 0.52), (-0.13, 0.6)], 0.018, "#2a6ad0"),
            line([(0.12, 0.37), (0.2, 0.5), (0.1, 0.62)], 0.018, "#e0c020"),
        ], order=3),
    ],
    {"idle": {"channels": [{"part": "digits", "property": "visible", "keys": [[0, 1], [0.5, 0], [1, 1]]}],
              "duration": 1}})

SPRITES["thrown/flashka"] = sprite(
    "The flash-bang: a silver can with a blue band, vent holes, the fuse head, lever and pin ring.",
    (0.5, 0.55), (0.5, 0.5), [
        part("can", [
            rect((0, -0.04), 0.2, 0.3, linear((-0.1, 0), (0.1, 0), [[0, "#7e848c"], [0.4, "#d8dde2"], [1, "#6c727a"]]),
                 0.03, outline()),
            rect((0, 0.04), 0.2, 0.05, "#2a5ac8"),
            circle((-0.05, -0.1), 0.018, "#3a3e44"), circle((0.0, -0.1), 0.018, "#3a3e44"),
            circle((0.05, -0.1), 0.018, "#3a3e44"),
        ]),
        part("head", [rect((0, 0.14), 0.1, 0.06, "#5c6066", 0.01, outline(0.018))], order=1),
        part("lever", [poly([(0.03, 0.18), (0.11, 0.16), (0.12, -0.12), (0.1, -0.12), (0.09, 0.14)], "#a6a9ac",
                            outline(0.015))], order=2),
        part("pin", [{"type": "circle", "center": [-0.1, 0.19], "radius": 0.05,
                      "outline": {"color": "#c9ccd0", "width": 0.02}}], order=3),
    ])


def gas_can(comment, body, band, mark):
    return sprite(comment, (0.5, 0.55), (0.5, 0.5), [
        part("can", [
            rect((0, -0.03), 0.22, 0.32, linear((-0.11, 0), (0.11, 0), [[0, body[0]], [0.45, body[1]], [1, body[0]]]),
                 0.04, outline()),
            rect((0, 0.07), 0.22, 0.045, band),
            rect((0, -0.12), 0.22, 0.045, band),
            circle((0, -0.025), 0.045, mark, outline(0.012)),
        ]),
        part("head", [rect((0, 0.15), 0.12, 0.06, "#4e5256", 0.01, outline(0.018))], order=1),
        part("lever", [poly([(0.04, 0.19), (0.12, 0.17), (0.13, -0.1), (0.11, -0.1), (0.1, 0.15)], "#9ea2a6",
                            outline(0.015))], order=2),
        part("pin", [{"type": "circle", "center": [-0.1, 0.2], "radius": 0.05,
                      "outline": {"color": "#c9ccd0", "width": 0.02}}], order=3),
        part("wisp", [circle((0.0, 0.27), 0.035, body[1] + "90"), circle((0.04, 0.33), 0.028, body[1] + "70")], order=4),
    ], {"idle": {"channels": [flicker("wisp", 0.03, 1.5, 0, "offsetY")]}})


SPRITES["thrown/gaz_granata"] = gas_can("The poison-gas grenade: a green canister with a dark band and a hazard dot.",
                                        ("#2e6a28", "#62b04a"), "#1c2a18", "#d8e040")
SPRITES["thrown/von_granata"] = gas_can("The stink grenade: a yellow canister with black bands and a green dot.",
                                        ("#a08a18", "#e8d040"), "#222018", "#58b030")

SPRITES["thrown/molotov"] = sprite(
    "The fire bottle: a green glass bottle lying neck to the right, a rag stuffed in the neck and burning.",
    (0.9, 0.5), (0.5, 0.5), [
        part("bottle", [
            poly([(-0.3, -0.1), (0.05, -0.1), (0.13, -0.05), (0.25, -0.04), (0.25, 0.04), (0.13, 0.05), (0.05, 0.1),
                  (-0.3, 0.1)], linear((0, -0.1), (0, 0.1), [[0, "#1f5a2a"], [0.5, "#4ea85a"], [1, "#1f5a2a"]]),
                 outline()),
            rect((-0.12, 0), 0.16, 0.16, "#e8dcb8", 0, outline(0.012)),
            rect((-0.12, 0), 0.08, 0.06, "#c0301e"),
            line([(-0.26, 0.06), (0.0, 0.06)], 0.02, "#ffffff60"),
        ]),
        part("rag", [poly([(0.24, -0.04), (0.34, -0.07), (0.4, -0.02), (0.36, 0.04), (0.4, 0.08), (0.3, 0.06),
                           (0.24, 0.04)], "#d8c8a0", outline(0.015))], order=1),
        part("flame", [
            poly(flame(0.37, 0.02, 0.14, 0.22, 0.02), radial((0.37, 0.06), 0.2, FIRE_OUT)),
            poly(flame(0.37, 0.03, 0.07, 0.12), radial((0.37, 0.06), 0.1, FIRE_IN)),
        ], order=2, pivot=(0.37, 0.02)),
    ], {"idle": {"channels": [flicker("flame", 0.18, 7), flicker("flame", 0.1, 5, 0.3, "scaleX")]}})

SPRITES["thrown/flare"] = sprite(
    "The road flare: a red stick with a cap, burning pink-white at its right end with sparks.",
    (0.9, 0.5), (0.5, 0.5), [
        part("stick", [
            rect((-0.06, 0), 0.4, 0.08, linear((0, -0.04), (0, 0.04), [[0, "#8a1010"], [0.5, "#e8282a"], [1, "#8a1010"]]),
                 0.02, outline()),
            rect((-0.22, 0), 0.06, 0.09, "#2a2a2e", 0.01, outline(0.015)),
            rect((0.0, 0), 0.08, 0.082, "#f0e8d0"),
        ]),
        part("glow", [circle((0.17, 0), 0.2, radial((0.17, 0), 0.2, [[0, "#ffe0f0c0"], [1, "#ff306000"]]))], order=1,
             pivot=(0.17, 0)),
        part("flame", [
            poly([(0.14, -0.04), (0.3, -0.06), (0.38, 0.0), (0.3, 0.07), (0.14, 0.04)],
                 radial((0.16, 0), 0.22, [[0, "#ffffff"], [0.4, "#ffb0d0"], [1, "#ff3050"]])),
        ], order=2, pivot=(0.14, 0)),
        part("sparks", [
            line([(0.25, 0.05), (0.33, 0.14)], 0.015, "#fff0a0"), line([(0.28, -0.04), (0.37, -0.1)], 0.015, "#ffd0e0"),
            line([(0.2, 0.06), (0.22, 0.16)], 0.012, "#fff0a0"),
        ], order=3, pivot=(0.2, 0)),
    ], {"idle": {"channels": [flicker("flame", 0.2, 9, 0, "scaleX"), flicker("glow", 0.12, 4, 0, "scale"),
                              flicker("sparks", 35, 3, 0, "rotate")]}})

SPRITES["thrown/plates"] = sprite(
    "Plates: a stack of three white plates with blue rims, seen from the side, spinning as they fly.",
    (0.6, 0.5), (0.5, 0.5), [
        part("stack", [
            ellipse((0, -0.07), 0.24, 0.05, "#e8ecf0", outline(0.018, "#2a4a8a")),
            ellipse((0, 0.0), 0.24, 0.05, "#f4f6f8", outline(0.018, "#2a4a8a")),
            ellipse((0, 0.07), 0.24, 0.05, "#ffffff", outline(0.018, "#2a4a8a")),
            ellipse((0, 0.07), 0.14, 0.025, "#dfe6f0"),
        ]),
    ], {"idle": {"channels": [{"part": "stack", "property": "rotate", "keys": [[0, 0], [0.5, -360]]}], "duration": 0.5}})

SPRITES["thrown/snowball"] = sprite(
    "The snowball: a lumpy white ball with blue shade and a little frost sparkle.",
    (0.4, 0.4), (0.5, 0.5), [
        part("ball", [
            poly(blob((0, 0), 0.13, 0.13, 12, 0.08, 2), radial((-0.04, 0.04), 0.17, [[0, "#ffffff"], [0.7, "#e2eef8"],
                                                                                   [1, "#9ab8d8"]]), outline(0.018, "#5a7aa0")),
            circle((0.05, -0.05), 0.02, "#c0d4ea"), circle((-0.04, -0.06), 0.015, "#c0d4ea"),
        ]),
    ])

SPRITES["thrown/plane"] = sprite(
    "The toy plane: a folded white paper plane with a red stripe, flying to the right.",
    (0.8, 0.4), (0.5, 0.5), [
        part("wing", [poly([(-0.3, 0.02), (0.32, 0.0), (-0.22, 0.14)], "#dfe4ea", outline(0.018))]),
        part("body", [
            poly([(-0.3, 0.02), (0.32, 0.0), (-0.26, -0.1)], "#ffffff", outline(0.018)),
            line([(-0.24, -0.04), (0.2, -0.005)], 0.02, "#d8302a"),
            line([(-0.3, 0.02), (0.32, 0.0)], 0.012, "#9aa4b0"),
        ], order=1),
    ], {"idle": {"channels": [flicker("wing", 0.2, 2, 0, "scaleY")]}})

# --- effects ------------------------------------------------------------------------------------

SPRITES["fx/fuse_spark"] = sprite(
    "The spark of a burning fuse: a crackling yellow star with flying bits.",
    (0.4, 0.4), (0.5, 0.5), [
        part("star", [poly(star((0, 0), 0.09, 0.035, 6), radial((0, 0), 0.09, [[0, "#ffffff"], [0.5, "#ffe060"],
                                                                            [1, "#ff8020"]]))]),
        part("bits", [line([(0.05, 0.05), (0.12, 0.13)], 0.012, "#ffd040"), line([(-0.06, 0.04), (-0.13, 0.1)], 0.012,
                                                                                 "#ffb030"),
                      line([(0.02, -0.06), (0.05, -0.14)], 0.01, "#ffd040")], order=1),
    ], {"idle": {"channels": [flicker("star", 0.35, 11, 0, "scale"), flicker("bits", 60, 4, 0, "rotate")]}})

SPRITES["fx/fuse_flash"] = sprite(
    "The glow round a burning fuse.", (0.6, 0.6), (0.5, 0.5), [
        part("glow", [circle((0, 0), 0.22, radial((0, 0), 0.22, [[0, "#fff0a0a0"], [1, "#ff902000"]]))]),
    ], {"idle": {"channels": [flicker("glow", 0.2, 7, 0, "scale")]}})

SPRITES["fx/flash_bang"] = sprite(
    "The flash-bang's flash: a blinding white-blue burst with rays that fades within a second.",
    (8, 8), (0.5, 0.5), [
        part("glow", [circle((0, 0), 3.2, radial((0, 0), 3.2, [[0, "#ffffffff"], [0.35, "#e8f0ffc0"], [1, "#a0c0ff00"]]))]),
        part("rays", [poly(star((0, 0), 2.6, 0.45, 8, 11), radial((0, 0), 2.6, [[0, "#ffffffff"], [1, "#d0e0ff00"]]))],
             order=1),
        part("core", [circle((0, 0), 0.6, "#ffffff")], order=2),
    ], {"idle": {"loop": False, "duration": 1.0, "channels": [
        {"part": "glow", "property": "scale", "keys": [[0, 0.3], [0.1, 1.2], [0.9, 0.8]]},
        {"part": "rays", "property": "scale", "keys": [[0, 0.2], [0.12, 1.1], [0.5, 0.6]]},
        {"part": "rays", "property": "visible", "keys": [[0, 1], [0.5, 0]]},
        {"part": "core", "property": "visible", "keys": [[0, 1], [0.3, 0]]},
        {"part": "glow", "property": "visible", "keys": [[0, 1], [0.9, 0]]}]}})

SPRITES["fx/smoke"] = sprite(
    "Grey smoke puffs that swell and rise for two seconds.", (4, 4), (0.5, 0.5), [
        part("puffs", [circle((-0.6, 0.1), 0.7, "#8a8a8ab0"), circle((0.5, 0.2), 0.65, "#9a9a98b0"),
                       circle((0.0, 0.6), 0.8, "#7a7a7cb0"), circle((0.1, -0.2), 0.6, "#a4a4a2a0")]),
    ], {"idle": {"loop": False, "duration": 2.0, "channels": [
        {"part": "puffs", "property": "scale", "keys": [[0, 0.4], [1.0, 1.2], [2.0, 1.5]]},
        {"part": "puffs", "property": "offsetY", "keys": [[0, 0], [2.0, 1.0]]},
        {"part": "puffs", "property": "visible", "keys": [[0, 1], [1.9, 0]]}]}})

SPRITES["fx/debris"] = sprite(
    "Bits of a blast flying apart: chunks of casing and dirt.", (4, 4), (0.5, 0.5), [
        part("bits", [poly([(0.5, 0.4), (0.62, 0.46), (0.58, 0.56)], "#3a342c"),
                      poly([(-0.6, 0.5), (-0.48, 0.6), (-0.64, 0.66)], "#4a4036"),
                      poly([(0.2, 0.8), (0.3, 0.86), (0.18, 0.92)], "#2c2a26"),
                      poly([(-0.3, -0.3), (-0.18, -0.26), (-0.28, -0.18)], "#5a5044"),
                      poly([(0.7, -0.1), (0.8, 0.0), (0.66, 0.02)], "#3a342c"),
                      rect((-0.8, 0.1), 0.08, 0.05, "#6a5a48")]),
    ], {"idle": {"loop": False, "duration": 1.0, "channels": [
        {"part": "bits", "property": "scale", "keys": [[0, 0.3], [0.6, 1.8], [1.0, 2.1]]},
        {"part": "bits", "property": "rotate", "keys": [[0, 0], [1.0, 40]]},
        {"part": "bits", "property": "visible", "keys": [[0, 1], [0.95, 0]]}]}})

fire_tongues_back, fire_tongues_front = [], []
for k in range(11):
    x = -2.5 + k * 0.5
    h = 0.9 + 0.5 * math.sin(k * 1.7) ** 2
    fire_tongues_back.append(poly(flame(x, 0, 0.7, h + 0.3, 0.08 * math.sin(k)), radial((x, 0.2), h + 0.3, FIRE_OUT)))
    fire_tongues_front.append(poly(flame(x + 0.25, 0, 0.4, h * 0.6), radial((x + 0.25, 0.1), h * 0.6, FIRE_IN)))
SPRITES["fx/fire_ground"] = sprite(
    "Burning ground where a fire bottle broke: a wide bed of embers under tongues of flame that flicker.",
    (6, 2.4), (0.5, 0.0), [
        part("embers", [ellipse((0, 0.03), 2.9, 0.12, radial((0, 0), 2.9, [[0, "#ffb040"], [0.7, "#c83a10"],
                                                                         [1, "#50180800"]]))]),
        part("back", fire_tongues_back[0::2], order=1),
        part("back2", fire_tongues_back[1::2], order=1),
        part("front", fire_tongues_front, order=2),
        part("glow", [ellipse((0, 0.6), 3.2, 1.0, radial((0, 0.4), 3.2, [[0, "#ffa03050"], [1, "#ff602000"]]))], order=3),
    ], {"idle": {"channels": [flicker("back", 0.14, 3.1), flicker("back2", 0.16, 2.6, 0.5), flicker("front", 0.2, 4.3, 0.25),
                              flicker("glow", 0.08, 2, 0, "scale")]}})


def gas_cloud(comment, palette, rx, ry):
    puffs_back, puffs_front = [], []
    for k in range(9):
        a = 2 * math.pi * k / 9
        puffs_back.append(circle((0.62 * rx * math.cos(a), 0.45 * ry * math.sin(a) + ry * 0.1),
                                 0.45 * ry + 0.1 * ry * math.sin(3 * k), "$dark"))
    for k in range(7):
        a = 2 * math.pi * k / 7 + 0.4
        puffs_front.append(circle((0.42 * rx * math.cos(a), 0.35 * ry * math.sin(a) + ry * 0.15),
                                  0.38 * ry + 0.08 * ry * math.cos(2 * k), "$light"))
    return sprite(comment, (2 * rx + 1, 2 * ry + 1), (0.5, 0.5), [
        part("back", puffs_back, pivot=(0, 0)),
        part("front", puffs_front, order=1, pivot=(0, 0)),
        part("haze", [ellipse((0, 0), rx, ry, radial((0, 0), rx, [[0, "$haze"], [1, "$hazeEdge"]]))], order=2),
    ], {"idle": {"channels": [
        {"part": "back", "property": "offsetX", "amplitude": 0.35, "frequency": 0.13},
        {"part": "front", "property": "offsetX", "amplitude": 0.45, "frequency": 0.11, "phase": 0.5},
        {"part": "front", "property": "offsetY", "amplitude": 0.15, "frequency": 0.2},
        {"part": "back", "property": "scale", "amplitude": 0.05, "frequency": 0.25},
        {"part": "haze", "property": "scale", "amplitude": 0.04, "frequency": 0.3, "phase": 0.3}]}}, palette)


SPRITES["fx/gas_green"] = gas_cloud(
    "The poison cloud: a wide green cloud of puffs that drift and roll for its ten seconds.",
    {"dark": "#3e8a2a90", "light": "#7ed04a80", "haze": "#a0f06050", "hazeEdge": "#60c03000"}, 4.5, 2.2)
SPRITES["fx/gas_yellow"] = gas_cloud(
    "The stink cloud: a yellow cloud of puffs that drift and roll for its ten seconds.",
    {"dark": "#a89a2090", "light": "#f0dc5080", "haze": "#fff08050", "hazeEdge": "#e0c03000"}, 3.6, 1.8)
SPRITES["fx/gas_small"] = gas_cloud(
    "The poison trap's small green cloud.",
    {"dark": "#3e8a2a90", "light": "#7ed04a80", "haze": "#a0f06050", "hazeEdge": "#60c03000"}, 2.2, 1.2)

SPRITES["fx/shards"] = sprite(
    "Shards of a broken plate flying apart.", (1.5, 1.5), (0.5, 0.5), [
        part("bits", [poly([(0.1, 0.1), (0.22, 0.14), (0.16, 0.22)], "#ffffff", outline(0.01, "#2a4a8a")),
                      poly([(-0.12, 0.08), (-0.24, 0.16), (-0.18, 0.02)], "#f0f4f8", outline(0.01, "#2a4a8a")),
                      poly([(0.04, -0.1), (0.14, -0.2), (0.0, -0.2)], "#ffffff", outline(0.01, "#2a4a8a")),
                      poly([(-0.06, 0.2), (0.02, 0.28), (-0.1, 0.3)], "#e8ecf0", outline(0.01, "#2a4a8a"))]),
    ], {"idle": {"loop": False, "duration": 2.0, "channels": [
        {"part": "bits", "property": "scale", "keys": [[0, 0.5], [0.4, 1.8], [0.8, 2.2]]},
        {"part": "bits", "property": "offsetY", "keys": [[0, 0], [0.3, 0.1], [0.9, -0.5]]},
        {"part": "bits", "property": "visible", "keys": [[0, 1], [0.9, 0]]}]}})

flakes = [poly(star((0.5 * math.cos(k * 1.3) * (1 + k % 3), 0.25 + 0.3 * (k % 4)), 0.06, 0.02, 6, k * 7), "#ffffff")
          for k in range(10)]
SPRITES["fx/snow_puff"] = sprite(
    "Freezing snow: a white drift on the floor under falling flakes and a cold blue shimmer.", (3.2, 2), (0.5, 0.1), [
        part("shimmer", [ellipse((0, 0.4), 1.7, 0.7, radial((0, 0.4), 1.7, [[0, "#c0e4ff70"], [1, "#80c0ff00"]]))]),
        part("drift", [poly([(-1.5, -0.05), (-1.0, 0.12), (-0.4, 0.08), (0.1, 0.18), (0.7, 0.1), (1.5, -0.05)], "#f4faff",
                            outline(0.015, "#9ab8d8"))], order=1),
        part("flakes", flakes, order=2),
    ], {"idle": {"channels": [{"part": "flakes", "property": "offsetY", "keys": [[0, 0.6], [2.0, -0.3]]},
                              flicker("shimmer", 0.08, 0.8, 0, "scale")], "duration": 2}})

# The sprayers' shots and what they leave.
SPRITES["fx/flame_ball"] = sprite(
    "A flamethrower's ball of fire flying to the right, its tail streaming behind.", (1.2, 0.7), (0.6, 0.5), [
        part("tail", [poly([(0.05, -0.14), (-0.5, -0.06), (-0.42, 0.0), (-0.55, 0.07), (0.05, 0.15)],
                           linear((-0.55, 0), (0.05, 0), [[0, "#d8380e00"], [0.6, "#ff8a1ec0"], [1, "#ffb030"]]))]),
        part("ball", [circle((0.08, 0), 0.17, radial((0.1, 0), 0.17, FIRE_OUT)),
                      circle((0.1, 0), 0.09, radial((0.1, 0), 0.09, FIRE_IN))], order=1, pivot=(0.08, 0)),
    ], {"idle": {"channels": [flicker("ball", 0.12, 10, 0, "scale"), flicker("tail", 0.2, 8, 0.3, "scaleY")]}})

SPRITES["fx/muzzle_fire"] = sprite(
    "The flamethrower's muzzle: a short roaring cone of flame.", (1.0, 0.6), (0.0, 0.5), [
        part("cone", [poly([(0, -0.05), (0.55, -0.18), (0.75, 0.0), (0.55, 0.18), (0, 0.05)],
                           radial((0, 0), 0.75, [[0, "#fff6c0"], [0.4, "#ffb030"], [1, "#e0401000"]]))]),
    ], {"idle": {"channels": [flicker("cone", 0.25, 12, 0, "scaleX"), flicker("cone", 0.2, 9, 0.4, "scaleY")]}})

SPRITES["fx/frost_ball"] = sprite(
    "The freezer gun's shot: a pale blue ball of frost with ice crystals and a misty tail.", (1.0, 0.6), (0.6, 0.5), [
        part("tail", [poly([(0.0, -0.12), (-0.45, -0.04), (-0.45, 0.04), (0.0, 0.12)],
                           linear((-0.45, 0), (0, 0), [[0, "#a0d8ff00"], [1, "#c8ecffc0"]]))]),
        part("ball", [circle((0.06, 0), 0.14, radial((0.06, 0), 0.14, [[0, "#ffffff"], [0.6, "#b8e4ff"], [1, "#5aa8e8"]])),
                      poly(star((0.06, 0), 0.2, 0.05, 6), "#e8f8ffc0")], order=1, pivot=(0.06, 0)),
    ], {"idle": {"channels": [{"part": "ball", "property": "rotate", "keys": [[0, 0], [1, -360]]}], "duration": 1}})

SPRITES["fx/muzzle_frost"] = sprite(
    "The freezer gun's muzzle: a puff of icy mist.", (0.8, 0.6), (0.0, 0.5), [
        part("mist", [circle((0.2, 0), 0.16, "#d8f0ffb0"), circle((0.38, 0.05), 0.12, "#c0e4ff90"),
                      poly(star((0.25, 0), 0.2, 0.06, 5, 10), "#ffffffc0")]),
    ], {"idle": {"loop": False, "duration": 0.5, "channels": [
        {"part": "mist", "property": "scale", "keys": [[0, 0.5], [0.3, 1.3]]},
        {"part": "mist", "property": "visible", "keys": [[0, 1], [0.45, 0]]}]}})

SPRITES["fx/foam"] = sprite(
    "A puddle of white foam with bubbles, lying on the floor.", (1.6, 0.6), (0.5, 0.0), [
        part("puddle", [poly(blob((0, 0.08), 0.7, 0.1, 14, 0.15, 3), "#f4f8fa", outline(0.015, "#b0c4d0")),
                        circle((-0.3, 0.16), 0.1, "#ffffff", outline(0.012, "#b0c4d0")),
                        circle((0.05, 0.2), 0.13, "#ffffff", outline(0.012, "#b0c4d0")),
                        circle((0.35, 0.15), 0.09, "#ffffff", outline(0.012, "#b0c4d0")),
                        circle((0.2, 0.28), 0.06, "#ffffff", outline(0.01, "#b0c4d0"))]),
    ], {"idle": {"channels": [flicker("puddle", 0.06, 0.7, 0, "scaleY")]}})

SPRITES["fx/oil"] = sprite(
    "A slick of black oil on the floor with a rainbow sheen.", (1.8, 0.4), (0.5, 0.0), [
        part("slick", [poly(blob((0, 0.03), 0.8, 0.05, 16, 0.2, 5), "#141418"),
                       ellipse((-0.2, 0.04), 0.25, 0.02, linear((-0.45, 0), (0.05, 0), [[0, "#5030a060"], [0.5, "#30a08060"],
                                                                                       [1, "#c0a03060"]]))]),
    ])

SPRITES["fx/blob"] = sprite(
    "A flying gob of foam or oil (tinted by its template).", (0.4, 0.3), (0.5, 0.5), [
        part("gob", [poly(blob((0, 0), 0.12, 0.08, 10, 0.15, 4), "#ffffff", outline(0.012, "#00000060"))]),
    ])

SPRITES["fx/sparks"] = sprite(
    "Electric sparks: blue-white zigzags crackling round a bright point.", (0.8, 0.8), (0.5, 0.5), [
        part("core", [circle((0, 0), 0.08, radial((0, 0), 0.08, [[0, "#ffffff"], [1, "#80c0ff"]]))]),
        part("zig", [line([(0, 0), (0.12, 0.06), (0.1, 0.14), (0.24, 0.2)], 0.025, "#c8e4ff"),
                     line([(0, 0), (-0.1, 0.1), (-0.16, 0.04), (-0.26, 0.12)], 0.022, "#a0d0ff"),
                     line([(0, 0), (0.08, -0.12), (0.18, -0.1), (0.22, -0.22)], 0.022, "#e0f0ff"),
                     line([(0, 0), (-0.12, -0.08), (-0.2, -0.2)], 0.02, "#a0d0ff")], order=1),
    ], {"idle": {"channels": [{"part": "zig", "property": "rotate", "keys": [[0, 0], [0.05, 40], [0.1, -30], [0.15, 80],
                                                                            [0.2, 0]]},
                              flicker("core", 0.4, 15, 0, "scale")], "duration": 0.2}})

SPRITES["fx/spray"] = sprite(
    "The spray can's cloud: a fan of fine orange mist.", (1.4, 1.0), (0.0, 0.5), [
        part("mist", [poly([(0, -0.03), (0.9, -0.35), (1.1, 0.0), (0.9, 0.35), (0, 0.03)],
                           radial((0, 0), 1.1, [[0, "#ffb060d0"], [1, "#ff803000"]])),
                      circle((0.6, 0.1), 0.12, "#ffc08060"), circle((0.8, -0.12), 0.1, "#ffc08050")]),
    ], {"idle": {"loop": False, "duration": 1.0, "channels": [
        {"part": "mist", "property": "scale", "keys": [[0, 0.4], [0.3, 1.0], [1.0, 1.15]]},
        {"part": "mist", "property": "visible", "keys": [[0, 1], [0.95, 0]]}]}})

SPRITES["fx/heal"] = sprite(
    "Healing: green crosses and sparkles rising round the player.", (1.4, 2.2), (0.5, 0.1), [
        part("crosses", [rect((-0.35, 0.3), 0.2, 0.06, "#40e060"), rect((-0.35, 0.3), 0.06, 0.2, "#40e060"),
                         rect((0.3, 0.7), 0.16, 0.05, "#60f080"), rect((0.3, 0.7), 0.05, 0.16, "#60f080"),
                         rect((-0.05, 1.1), 0.2, 0.06, "#40e060"), rect((-0.05, 1.1), 0.06, 0.2, "#40e060"),
                         circle((0.2, 0.2), 0.04, "#d0ffd0"), circle((-0.2, 0.9), 0.035, "#d0ffd0")]),
    ], {"idle": {"loop": False, "duration": 3.0, "channels": [
        {"part": "crosses", "property": "offsetY", "keys": [[0, 0], [3.0, 0.9]]},
        {"part": "crosses", "property": "visible", "keys": [[0, 1], [2.8, 0]]}]}})


def write_all(check):
    return write_files(sprite_files(SPRITES), check, "gen_thrown_art.py")


if __name__ == "__main__":
    sys.exit(write_all("--check" in sys.argv[1:]))
