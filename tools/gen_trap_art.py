#!/usr/bin/env python3
"""Draws what the player puts down on the floor: writes assets/sprites/traps/<name>.json (the traps,
the devices and the barricade, each in the states a player sees: arming, live, spent or broken) and
points the placed_* templates at them. Edit the drawings here and run it again.

    tools/gen_trap_art.py            writes every sprite and template
    tools/gen_trap_art.py --check    fails when a written file differs from what this script makes

Everything is drawn side on, standing on its pivot at the bottom middle, facing right. A trap that
arms shows its live sprite dimmed while it arms (the template's placedLook), so a player sees which
traps are live; the spent looks are their own drawings.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shape_art import (INK, FIRE_IN, FIRE_OUT, ROOT, circle, ellipse, flame, flicker, line, linear,  # noqa: E402
                       outline, part, poly, radial, rect, sprite, sprite_files, star, write_files)

STEEL = linear((0, 0), (0, 0.3), [[0, "#50565e"], [1, "#a8b0b8"]])
WOOD = linear((0, 0), (0, 1), [[0, "#8a5a2c"], [1, "#c08a50"]])
DIM = "#8a8a8aa0"  # the look of a trap still arming

SPRITES = {}


def blink(partname, period=1.0, on=0.5):
    return {"part": partname, "property": "visible", "keys": [[0, 1], [on * period, 0], [period, 0]]}


def idle(*channels, duration=None):
    a = {"channels": list(channels)}
    if duration:
        a["duration"] = duration
    return {"idle": a}


# --- traps that hold ----------------------------------------------------------------------------

def teeth(x0, x1, y, n, h, up=True):
    out = []
    step = (x1 - x0) / n
    for k in range(n):
        a = x0 + k * step
        out.append(poly([(a, y), (a + step / 2, y + (h if up else -h)), (a + step, y)], "#d8dde2", outline(0.012)))
    return out


SPRITES["traps/bear_trap"] = sprite(
    "The bear trap, open on the floor: the two toothed jaws laid flat either side of the round pan, the "
    "springs under them, and the chain to its stake.", (1.1, 0.32), (0.5, 0.0), [
        part("chain", [line([(-0.52, 0.03), (-0.44, 0.06), (-0.36, 0.03), (-0.3, 0.05)], 0.02, "#5c6168"),
                       poly([(-0.56, 0.0), (-0.5, 0.0), (-0.52, 0.16)], "#4a4038", outline(0.012))]),
        part("base", [rect((0, 0.025), 0.86, 0.05, STEEL, 0.02, outline()),
                      ellipse((-0.31, 0.05), 0.06, 0.035, "#6b7178", outline(0.015)),
                      ellipse((0.31, 0.05), 0.06, 0.035, "#6b7178", outline(0.015))], 1),
        part("jaws", [poly([(-0.42, 0.05), (-0.08, 0.05), (-0.1, 0.1), (-0.4, 0.1)], "#7a8088", outline(0.015)),
                      poly([(0.08, 0.05), (0.42, 0.05), (0.4, 0.1), (0.1, 0.1)], "#7a8088", outline(0.015))]
             + teeth(-0.4, -0.1, 0.1, 5, 0.08) + teeth(0.1, 0.4, 0.1, 5, 0.08), 2),
        part("pan", [ellipse((0, 0.08), 0.09, 0.035, "#c8a040", outline(0.015)),
                     ellipse((-0.02, 0.09), 0.04, 0.012, "#f0d890")], 3),
    ])

SPRITES["traps/mousetrap"] = sprite(
    "The big mousetrap: a wooden board, its bar pulled back over the spring, and the cheese on the catch.",
    (0.72, 0.26), (0.5, 0.0), [
        part("board", [rect((0, 0.03), 0.66, 0.06, WOOD, 0.01, outline()),
                       line([(-0.3, 0.02), (0.3, 0.02)], 0.008, "#6a4220")]),
        part("spring", [circle((-0.05, 0.08), 0.03, "#9aa0a8", outline(0.012)),
                        line([(-0.05, 0.08), (-0.28, 0.22), (-0.3, 0.2)], 0.022, "#b8c0c8"),
                        line([(-0.05, 0.08), (0.1, 0.065)], 0.015, "#9aa0a8")], 1),
        part("cheese", [poly([(0.12, 0.06), (0.3, 0.06), (0.3, 0.15)], "#ffd040", outline(0.012)),
                        circle((0.24, 0.09), 0.014, "#e0a820"), circle((0.28, 0.12), 0.01, "#e0a820")], 2),
    ])

SPRITES["traps/banana_peel"] = sprite(
    "The banana peel lying flat, its flaps spread and the brown stalk up.", (0.6, 0.14), (0.5, 0.0), [
        part("peel", [poly([(-0.28, 0.0), (-0.12, 0.04), (-0.02, 0.02), (0.02, 0.07), (0.06, 0.02), (0.16, 0.05),
                            (0.28, 0.0)], "#f2d23a", outline()),
                      poly([(-0.1, 0.02), (0.0, 0.06), (0.1, 0.02)], "#fff0a0"),
                      poly([(-0.02, 0.06), (0.02, 0.12), (0.05, 0.11), (0.03, 0.06)], "#6a4a1a", outline(0.01)),
                      circle((-0.2, 0.02), 0.012, "#7a5a20"), circle((0.18, 0.025), 0.01, "#7a5a20")]),
    ])

# --- traps that go off --------------------------------------------------------------------------


def plate(w, fill="#5a6068"):
    return rect((0, 0.02), w, 0.04, fill, 0.01, outline())


SPRITES["traps/electric_trap"] = sprite(
    "The shock trap: a floor plate with two coil posts and the blue spark jumping between them.",
    (0.7, 0.42), (0.5, 0.0), [
        part("plate", [plate(0.64), line([(-0.26, 0.025), (0.26, 0.025)], 0.01, "#f0c020")]),
        part("coils", [rect((-0.2, 0.15), 0.08, 0.22, "#b87333", 0.02, outline()),
                       rect((0.2, 0.15), 0.08, 0.22, "#b87333", 0.02, outline()),
                       line([(-0.24, 0.1), (-0.16, 0.12)], 0.012, "#7a4a1a"),
                       line([(-0.24, 0.16), (-0.16, 0.18)], 0.012, "#7a4a1a"),
                       line([(0.16, 0.1), (0.24, 0.12)], 0.012, "#7a4a1a"),
                       line([(0.16, 0.16), (0.24, 0.18)], 0.012, "#7a4a1a"),
                       circle((-0.2, 0.28), 0.035, "#d8dde2", outline(0.012)),
                       circle((0.2, 0.28), 0.035, "#d8dde2", outline(0.012))], 1),
        part("spark", [line([(-0.17, 0.28), (-0.08, 0.33), (-0.02, 0.25), (0.06, 0.32), (0.17, 0.28)], 0.03,
                            "#a8e8ff"),
                       line([(-0.17, 0.28), (-0.08, 0.33), (-0.02, 0.25), (0.06, 0.32), (0.17, 0.28)], 0.012,
                            "#ffffff"),
                       circle((0, 0.29), 0.1, radial((0, 0.29), 0.1, [[0, "#80d0ff60"], [1, "#80d0ff00"]]))], 2),
    ], idle(blink("spark", 0.5, 0.6), duration=0.5))

SPRITES["traps/fire_trap"] = sprite(
    "The fire trap: a grate over a red gas canister, its small pilot flame burning.", (0.66, 0.5), (0.5, 0.0), [
        part("can", [rect((0, 0.12), 0.3, 0.2, linear((-0.15, 0), (0.15, 0), [[0, "#a01a10"], [0.5, "#e03a24"],
                                                                               [1, "#a01a10"]]), 0.04, outline()),
                     rect((0.0, 0.25), 0.08, 0.05, "#5a6068", 0.01, outline(0.012))]),
        part("grate", [plate(0.62)] + [line([(x, 0.0), (x, 0.05)], 0.012, "#30343a") for x in
                                       (-0.24, -0.16, 0.16, 0.24)], 1),
        part("pilot", [poly(flame(0.0, 0.28, 0.09, 0.16), radial((0, 0.3), 0.16, FIRE_OUT)),
                       poly(flame(0.0, 0.28, 0.045, 0.09), radial((0, 0.3), 0.09, FIRE_IN))], 2, (0, 0.28)),
    ], idle(flicker("pilot", 0.18, 7)))

SPRITES["traps/frost_trap"] = sprite(
    "The frost trap: a frosted blue bucket brimming with ice, a snowflake painted on it.", (0.5, 0.52),
    (0.5, 0.0), [
        part("ice", [poly([(-0.17, 0.38), (-0.1, 0.46), (-0.02, 0.4), (0.05, 0.48), (0.12, 0.4), (0.17, 0.38)],
                          "#d8f4ff", outline(0.015)),
                     rect((-0.06, 0.42), 0.07, 0.06, "#b0e4ff", 0.01, outline(0.01))]),
        part("bucket", [poly([(-0.2, 0.39), (0.2, 0.39), (0.15, 0.0), (-0.15, 0.0)],
                             linear((-0.2, 0), (0.2, 0), [[0, "#2a68a8"], [0.45, "#5aa8e8"], [1, "#2a68a8"]]),
                             outline()),
                        rect((0, 0.385), 0.43, 0.035, "#c8e8ff", 0.015, outline(0.015)),
                        line([(-0.19, 0.39), (-0.24, 0.5), (0.24, 0.5), (0.19, 0.39)], 0.012, "#8a98a8")]
             + [line([(0, 0.2), (0.09 * dx, 0.2 + 0.09 * dy)], 0.018, "#ffffff")
                for dx, dy in ((1, 0), (-1, 0), (0.5, 0.87), (-0.5, 0.87), (0.5, -0.87), (-0.5, -0.87))], 1),
    ])

SPRITES["traps/poison_trap"] = sprite(
    "The poison trap: a green drum with a toxic drop on it, its valve dribbling.", (0.5, 0.5), (0.5, 0.0), [
        part("drum", [rect((0, 0.2), 0.34, 0.4, linear((-0.17, 0), (0.17, 0), [[0, "#2e6a1a"], [0.5, "#5aaa34"],
                                                                                [1, "#2e6a1a"]]), 0.03, outline()),
                      line([(-0.17, 0.12), (0.17, 0.12)], 0.02, "#1e4a10"),
                      line([(-0.17, 0.3), (0.17, 0.3)], 0.02, "#1e4a10"),
                      poly([(0, 0.27), (-0.05, 0.19), (0, 0.15), (0.05, 0.19)], "#d8ff60", outline(0.01)),
                      rect((0.05, 0.43), 0.06, 0.05, "#5a6068", 0.01, outline(0.012))]),
        part("drip", [ellipse((0.05, 0.49), 0.03, 0.025, "#a8ff40c0"),
                      ellipse((-0.12, 0.02), 0.1, 0.02, "#8ae030a0")], 1),
    ], idle({"part": "drip", "property": "scale", "amplitude": 0.15, "frequency": 1.2}))


def camera_body(bulb):
    return [
        rect((0, 0.2), 0.36, 0.2, "#30343c", 0.03, outline()),
        circle((0.1, 0.2), 0.07, "#5a6270", outline(0.015)),
        circle((0.1, 0.2), 0.04, radial((0.09, 0.21), 0.05, [[0, "#90c8ff"], [1, "#203050"]])),
        rect((-0.08, 0.33), 0.14, 0.06, "#5a6068", 0.01, outline(0.012)),
        circle((-0.08, 0.4), 0.05, bulb, outline(0.012)),
        line([(-0.1, 0.1), (-0.16, 0.0)], 0.025, "#4a4e56"),
        line([(0.1, 0.1), (0.16, 0.0)], 0.025, "#4a4e56"),
    ]


SPRITES["traps/flash_trap"] = sprite(
    "The flash trap: a camera on short legs pointing forward, its flash bulb charged and glowing.",
    (0.5, 0.5), (0.5, 0.0), [
        part("camera", camera_body(radial((-0.09, 0.41), 0.05, [[0, "#ffffff"], [1, "#ffe870"]]))),
        part("ready", [circle((-0.08, 0.4), 0.1, radial((-0.08, 0.4), 0.1, [[0, "#fff8b080"], [1, "#fff8b000"]]))],
             1),
    ], idle(blink("ready", 1.2, 0.7), duration=1.2))

SPRITES["traps/flash_trap_spent"] = sprite(
    "The flash trap after its flash: the bulb burnt grey and a wisp of smoke.", (0.5, 0.56), (0.5, 0.0), [
        part("camera", camera_body("#6a6a6a")),
        part("smoke", [circle((-0.07, 0.48), 0.03, "#a0a0a080"), circle((-0.04, 0.52), 0.025, "#a0a0a060")], 1),
    ])

# --- the beehive --------------------------------------------------------------------------------

HIVE = linear((-0.25, 0), (0.25, 0), [[0, "#b07818"], [0.5, "#f0b838"], [1, "#b07818"]])


def hive_bands(y0, widths, dy):
    return [ellipse((0, y0 + k * dy), w / 2, dy * 0.62, HIVE, outline()) for k, w in enumerate(widths)]


SPRITES["traps/beehive"] = sprite(
    "The beehive, shut: a straw skep of stacked bands with its little dark door, a bee on guard.",
    (0.56, 0.6), (0.5, 0.0), [
        part("hive", hive_bands(0.06, [0.5, 0.48, 0.42, 0.32, 0.18], 0.1)
             + [ellipse((0, 0.08), 0.06, 0.045, "#2a1a08")]),
        part("bee", [ellipse((0.2, 0.46), 0.035, 0.025, "#ffd020", outline(0.01)),
                     line([(0.2, 0.44), (0.2, 0.48)], 0.01, INK),
                     ellipse((0.2, 0.49), 0.02, 0.012, "#ffffffc0")], 1, (0.2, 0.46)),
    ], idle({"part": "bee", "property": "offsetY", "amplitude": 0.03, "frequency": 3},
            {"part": "bee", "property": "offsetX", "amplitude": 0.02, "frequency": 1.5}))

SPRITES["traps/beehive_open"] = sprite(
    "The beehive burst open: the top knocked aside, the bands split and honey running out.", (0.7, 0.5),
    (0.5, 0.0), [
        part("hive", hive_bands(0.06, [0.5, 0.48, 0.42], 0.1)
             + [poly([(-0.16, 0.22), (-0.12, 0.3), (-0.04, 0.36), (0.02, 0.3), (0.1, 0.35), (0.16, 0.22)], "#3a2408"),
                ellipse((0, 0.08), 0.08, 0.05, "#2a1a08")]),
        part("lid", [ellipse((0.26, 0.09), 0.08, 0.09, HIVE, outline()),
                     ellipse((0.3, 0.16), 0.045, 0.05, HIVE, outline())], 1),
        part("honey", [poly([(-0.2, 0.2), (-0.22, 0.06), (-0.16, 0.0), (-0.3, 0.0), (-0.26, 0.16)], "#ffa818d0"),
                       ellipse((-0.24, 0.01), 0.09, 0.02, "#ffb828d0")], 2),
    ])

# --- mines and bombs ----------------------------------------------------------------------------

SPRITES["traps/mina"] = sprite(
    "The land mine, half dug in: an olive disc with its pressure cap and a red light that blinks while it is live.",
    (0.62, 0.18), (0.5, 0.0), [
        part("earth", [ellipse((0, 0.0), 0.3, 0.035, "#4a3a28")]),
        part("mine", [poly([(-0.26, 0.0), (-0.22, 0.07), (0.22, 0.07), (0.26, 0.0)], "#5a6a30", outline()),
                      rect((0, 0.085), 0.16, 0.03, "#6e7e40", 0.01, outline(0.012)),
                      rect((0, 0.11), 0.06, 0.03, "#3a4420", 0.005, outline(0.01)),
                      line([(-0.2, 0.035), (0.2, 0.035)], 0.01, "#3a4420")], 1),
        part("light", [circle((0.14, 0.1), 0.018, "#ff2a1a"),
                       circle((0.14, 0.1), 0.05, radial((0.14, 0.1), 0.05, [[0, "#ff402080"], [1, "#ff402000"]]))],
             2),
    ], idle(blink("light", 1.0, 0.3), duration=1.0))

SPRITES["traps/claymore"] = sprite(
    "The directional mine: a curved green case on its scissor legs, its face towards the zombies.",
    (0.42, 0.42), (0.5, 0.0), [
        part("legs", [line([(-0.1, 0.14), (-0.14, 0.0)], 0.02, "#4a4e56"), line([(0.1, 0.14), (0.14, 0.0)], 0.02,
                                                                                   "#4a4e56")]),
        part("case", [poly([(-0.16, 0.12), (-0.18, 0.34), (-0.08, 0.36), (0.0, 0.37), (0.08, 0.36), (0.18, 0.34),
                            (0.16, 0.12), (0.0, 0.14)], linear((0, 0.12), (0, 0.37), [[0, "#3e4a24"],
                                                                                       [1, "#6a7a3a"]]), outline()),
                      line([(-0.12, 0.25), (0.12, 0.25)], 0.03, "#2c3418"),
                      rect((-0.04, 0.39), 0.03, 0.05, "#5a6068", 0.005, outline(0.01)),
                      rect((0.05, 0.39), 0.03, 0.05, "#5a6068", 0.005, outline(0.01))], 1),
    ])

SPRITES["traps/claymore_rays"] = sprite(
    "The directional mine's trip beams: a fan of thin red laser lines across its circle.", (2.2, 0.6),
    (0.5, 0.0), [
        part("rays", [line([(0.16, 0.25), (1.0, 0.5)], 0.015, "#ff2a2ac0"),
                      line([(0.16, 0.25), (1.05, 0.25)], 0.015, "#ff2a2ac0"),
                      line([(0.16, 0.25), (1.0, 0.04)], 0.015, "#ff2a2ac0"),
                      line([(-0.16, 0.25), (-1.0, 0.5)], 0.015, "#ff2a2a80"),
                      line([(-0.16, 0.25), (-1.05, 0.25)], 0.015, "#ff2a2a80"),
                      line([(-0.16, 0.25), (-1.0, 0.04)], 0.015, "#ff2a2a80")]),
    ], idle({"part": "rays", "property": "visible", "keys": [[0, 1], [0.9, 0], [1.0, 1]]}, duration=1.0))

SPRITES["traps/microwave"] = sprite(
    "The microwave bomb: a white oven ticking down, its window glowing orange and the dial lit.",
    (0.72, 0.46), (0.5, 0.0), [
        part("oven", [rect((0, 0.21), 0.68, 0.4, linear((0, 0), (0, 0.42), [[0, "#c8ccd0"], [1, "#f4f6f8"]]),
                           0.03, outline()),
                      rect((-0.09, 0.21), 0.4, 0.28, "#303438", 0.02, outline(0.015)),
                      rect((0.22, 0.21), 0.16, 0.3, "#dfe2e6", 0.01),
                      rect((0.22, 0.33), 0.12, 0.05, "#102010", 0.005),
                      circle((0.22, 0.17), 0.035, "#8a9096", outline(0.012)),
                      rect((-0.25, 0.015), 0.08, 0.03, "#5a6068"), rect((0.25, 0.015), 0.08, 0.03, "#5a6068")]),
        part("glow", [rect((-0.09, 0.21), 0.34, 0.22, radial((-0.09, 0.21), 0.22, [[0, "#ffb040"],
                                                                                     [1, "#a04010"]]), 0.015)],
             1),
        part("digits", [line([(0.18, 0.33), (0.2, 0.33)], 0.02, "#40ff60"),
                        line([(0.23, 0.33), (0.26, 0.33)], 0.02, "#40ff60")], 2),
    ], idle({"part": "glow", "property": "scale", "amplitude": 0.04, "frequency": 2}, blink("digits", 1.0, 0.5),
            duration=1.0))

SPRITES["traps/projector"] = sprite(
    "The light projector: a stage lamp on a tripod, its lens looking ahead.", (0.6, 0.7), (0.5, 0.0), [
        part("tripod", [line([(0, 0.34), (-0.16, 0.0)], 0.025, "#3a3e46"), line([(0, 0.34), (0.16, 0.0)], 0.025,
                                                                                   "#3a3e46"),
                        line([(0, 0.34), (0.0, 0.0)], 0.025, "#3a3e46")]),
        part("lamp", [poly([(-0.18, 0.42), (0.16, 0.36), (0.24, 0.34), (0.24, 0.66), (0.16, 0.64), (-0.18, 0.58)],
                           linear((0, 0.36), (0, 0.66), [[0, "#1c1e22"], [1, "#4a4e58"]]), outline()),
                      ellipse((0.24, 0.5), 0.04, 0.16, radial((0.24, 0.5), 0.16, [[0, "#fffbe0"],
                                                                                   [1, "#d8c060"]]), outline(0.015)),
                      line([(-0.1, 0.6), (-0.1, 0.68), (0.06, 0.68), (0.06, 0.62)], 0.02, "#5a6068"),
                      circle((0.0, 0.38), 0.03, "#5a6068", outline(0.01))], 1),
    ])

SPRITES["traps/improv"] = sprite(
    "The remote bomb: dynamite sticks taped to a box with an aerial and a red light that waits for the button.",
    (0.56, 0.56), (0.5, 0.0), [
        part("sticks", [rect((x, 0.11), 0.09, 0.22, linear((x - 0.045, 0), (x + 0.045, 0), [[0, "#a01810"],
                                                                                             [1, "#e0402a"]]),
                             0.02, outline()) for x in (-0.2, -0.1, 0.0)]
             + [line([(-0.25, 0.14), (0.05, 0.14)], 0.03, "#8a8a8a")]),
        part("box", [rect((0.14, 0.1), 0.2, 0.2, "#30343c", 0.02, outline()),
                     rect((0.14, 0.12), 0.12, 0.06, "#102010", 0.005),
                     line([(0.2, 0.2), (0.22, 0.5)], 0.015, "#9aa0a8"),
                     circle((0.22, 0.5), 0.02, "#9aa0a8")], 1),
        part("light", [circle((0.08, 0.18), 0.02, "#ff2a1a"),
                       circle((0.08, 0.18), 0.05, radial((0.08, 0.18), 0.05, [[0, "#ff402080"], [1, "#ff402000"]]))],
             2),
    ], idle(blink("light", 0.8, 0.4), duration=0.8))

SPRITES["traps/mineshar"] = sprite(
    "The mine-ball: a spiked iron sea mine that rises out of the floor on its stalk and hops once it is live.",
    (0.7, 0.8), (0.5, 0.0), [
        part("stalk", [rect((0, 0.12), 0.06, 0.24, "#4a4e56", 0.01, outline(0.012)),
                       ellipse((0, 0.01), 0.16, 0.03, "#3a3028")], 0, (0, 0)),
        part("ball", [poly(star((0, 0.44), 0.3, 0.2, 10, 9), "#30343a", outline()),
                      circle((0, 0.44), 0.22, radial((-0.07, 0.52), 0.26, [[0, "#6a7078"], [1, "#1c1e22"]]),
                             outline()),
                      circle((0.06, 0.44), 0.03, "#ff3a20"),
                      line([(-0.2, 0.44), (0.2, 0.44)], 0.015, "#1c1e22")], 1, (0, 0.44)),
    ], {
        "hidden": {"channels": [{"part": "ball", "property": "offsetY", "base": -0.4},
                                {"part": "ball", "property": "scale", "base": 0.5}]},
        "rise": {"loop": False, "duration": 2.0,
                 "channels": [{"part": "ball", "property": "offsetY", "keys": [[0, -0.4], [2.0, 0]]},
                              {"part": "ball", "property": "scale", "keys": [[0, 0.5], [2.0, 1]]}]},
        "live": {"loop": False, "duration": 0.6,
                 "channels": [{"part": "ball", "property": "offsetY", "keys": [[0, 0], [0.3, 0.08], [0.6, 0]]}]}})

# --- devices that move --------------------------------------------------------------------------

SPRITES["traps/duck"] = sprite(
    "The decoy duck: a yellow rubber duck with an orange bill, bobbing as it calls.", (0.52, 0.46),
    (0.5, 0.0), [
        part("duck", [ellipse((-0.03, 0.13), 0.22, 0.13, radial((-0.05, 0.18), 0.26, [[0, "#ffe860"],
                                                                                     [1, "#e8b010"]]), outline()),
                      poly([(-0.24, 0.14), (-0.3, 0.24), (-0.18, 0.2)], "#e8b010", outline()),
                      circle((0.1, 0.3), 0.11, radial((0.08, 0.33), 0.13, [[0, "#fff070"], [1, "#e8b818"]]),
                             outline()),
                      poly([(0.19, 0.29), (0.29, 0.27), (0.29, 0.3), (0.19, 0.33)], "#ff8a1e", outline(0.015)),
                      circle((0.13, 0.33), 0.02, INK), circle((0.136, 0.336), 0.007, "#ffffff"),
                      ellipse((-0.06, 0.13), 0.1, 0.05, "#f0c020", outline(0.012))], 0, (0, 0)),
    ], idle({"part": "duck", "property": "rotate", "amplitude": 5, "frequency": 1.2}))

SPRITES["traps/dwarf"] = sprite(
    "The gnome bomb: a garden gnome in a red pointed hat and a white beard, a fuse smoking from the hat's tip, "
    "waddling.", (0.46, 0.86), (0.5, 0.0), [
        part("legs", [rect((-0.06, 0.06), 0.07, 0.12, "#3a2a1a", 0.02, outline(0.015)),
                      rect((0.06, 0.06), 0.07, 0.12, "#3a2a1a", 0.02, outline(0.015))]),
        part("body", [poly([(-0.15, 0.1), (0.15, 0.1), (0.11, 0.38), (-0.11, 0.38)], "#2a58b0", outline()),
                      rect((0, 0.16), 0.3, 0.04, "#5a3a1a", 0, outline(0.01)),
                      circle((0.0, 0.46), 0.1, "#f4c8a0", outline()),
                      poly([(-0.1, 0.44), (0.1, 0.44), (0.06, 0.28), (0, 0.24), (-0.06, 0.28)], "#f4f4f4",
                           outline()),
                      circle((0.05, 0.47), 0.03, "#e88878"),
                      poly([(-0.12, 0.52), (0.12, 0.52), (0.02, 0.8)], linear((0, 0.5), (0, 0.8), [[0, "#b01a14"],
                                                                                                   [1, "#e8402a"]]),
                           outline())], 1, (0, 0.1)),
        part("spark", [poly(star((0.02, 0.82), 0.05, 0.02, 5), "#ffd040")], 2),
    ], {"idle": {"channels": [blink("spark", 0.3, 0.5)], "duration": 0.3},
        "walk": {"channels": [{"part": "body", "property": "rotate", "amplitude": 6, "frequency": 2},
                              blink("spark", 0.3, 0.5)]}})

SPRITES["traps/firework"] = sprite(
    "The firework rocket on its stick: a striped body, a gold cone and the fuse at its tail.", (0.3, 1.0),
    (0.5, 0.0), [
        part("stick", [line([(0.06, 0.0), (0.06, 0.5)], 0.025, "#c89858"),
                       poly([(-0.12, 0.0), (-0.04, 0.0), (-0.02, 0.1)], "#5a6068", outline(0.01)),
                       poly([(0.12, 0.0), (0.04, 0.0), (0.02, 0.1)], "#5a6068", outline(0.01))]),
        part("rocket", [rect((0, 0.56), 0.13, 0.4, linear((-0.065, 0), (0.065, 0), [[0, "#b01a14"],
                                                                                     [0.5, "#f04a30"],
                                                                                     [1, "#b01a14"]]), 0.01,
                             outline()),
                        rect((0, 0.5), 0.13, 0.05, "#ffffff", 0, outline(0.01)),
                        rect((0, 0.64), 0.13, 0.05, "#ffffff", 0, outline(0.01)),
                        poly([(-0.075, 0.76), (0.075, 0.76), (0, 0.92)], "#f0c030", outline()),
                        line([(0, 0.36), (-0.03, 0.3)], 0.012, "#3a3028")], 1),
    ])

SPRITES["traps/firework_fire"] = sprite(
    "The lit rocket's flame, roaring out of its tail.", (0.3, 0.4), (0.5, 1.0), [
        part("flame", [poly([(-0.07, 0.0), (0.07, 0.0), (0.02, -0.34), (0, -0.38), (-0.02, -0.34)],
                            radial((0, 0), 0.38, FIRE_OUT)),
                       poly([(-0.035, 0.0), (0.035, 0.0), (0, -0.2)], radial((0, 0), 0.2, FIRE_IN))], 0, (0, 0)),
    ], idle(flicker("flame", 0.2, 9)))

SPRITES["traps/snake"] = sprite(
    "The snake lying coiled on the floor, its head down and resting.", (0.6, 0.2), (0.5, 0.0), [
        part("coils", [ellipse((-0.05, 0.05), 0.22, 0.05, "#3a8a2a", outline()),
                       ellipse((-0.05, 0.1), 0.16, 0.04, "#4aa034", outline()),
                       ellipse((-0.05, 0.14), 0.09, 0.03, "#3a8a2a", outline()),
                       ellipse((0.21, 0.04), 0.07, 0.035, "#4aa034", outline()),
                       circle((0.24, 0.05), 0.012, INK),
                       line([(-0.2, 0.05), (-0.1, 0.07), (0.0, 0.05), (0.1, 0.07)], 0.012, "#e8d040")]),
    ])

SPRITES["traps/snake_risen"] = sprite(
    "The snake risen: coils on the floor, its neck up and the head with its tongue flicking, ready to strike.",
    (0.7, 0.7), (0.5, 0.0), [
        part("coils", [ellipse((-0.08, 0.05), 0.22, 0.05, "#3a8a2a", outline()),
                       ellipse((-0.08, 0.1), 0.15, 0.04, "#4aa034", outline())]),
        part("neck", [line([(0.0, 0.1), (0.06, 0.3), (0.02, 0.45), (0.08, 0.55)], 0.09, "#3a8a2a"),
                      line([(0.0, 0.1), (0.06, 0.3), (0.02, 0.45), (0.08, 0.55)], 0.03, "#e8d040")], 1, (0, 0.1)),
        part("head", [ellipse((0.14, 0.57), 0.1, 0.06, "#4aa034", outline()),
                      circle((0.16, 0.6), 0.018, "#ffe040"), circle((0.165, 0.6), 0.008, INK)], 2, (0.08, 0.55),
             "neck"),
        part("tongue", [line([(0.23, 0.56), (0.3, 0.56), (0.33, 0.58)], 0.012, "#e02030"),
                        line([(0.3, 0.56), (0.33, 0.54)], 0.012, "#e02030")], 3, (0.23, 0.56), "head"),
    ], {
        "rise": {"loop": False, "duration": 1.0,
                 "channels": [{"part": "neck", "property": "scaleY", "keys": [[0, 0.2], [0.7, 1.1], [1.0, 1]]}]},
        "idle": {"channels": [{"part": "neck", "property": "rotate", "amplitude": 6, "frequency": 0.7},
                              blink("tongue", 0.8, 0.3)]},
        "attack": {"loop": False, "duration": 0.45,
                   "channels": [{"part": "neck", "property": "rotate", "keys": [[0, 0], [0.12, -40], [0.45, 0]]},
                                {"part": "neck", "property": "scaleY", "keys": [[0, 1], [0.12, 1.25], [0.45, 1]]}]}})

# --- wooden barriers ----------------------------------------------------------------------------

PLANK = linear((0, 0), (0.2, 0), [[0, "#7a4a20"], [0.5, "#b07840"], [1, "#7a4a20"]])


def plank(a, b, w, fill=PLANK):
    """A plank from point a to point b, w wide, with two nails at its ends."""
    (x0, y0), (x1, y1) = a, b
    dx, dy = x1 - x0, y1 - y0
    n = (dx * dx + dy * dy) ** 0.5
    ox, oy = -dy / n * w / 2, dx / n * w / 2
    shapes = [poly([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)], fill,
                   outline())]
    shapes.append(line([(x0 + dx * 0.1, y0 + dy * 0.1), (x1 - dx * 0.1, y1 - dy * 0.1)], 0.008, "#6a3a14"))
    for t in (0.12, 0.88):
        shapes.append(circle((x0 + dx * t, y0 + dy * t), 0.018, "#9aa0a8", outline(0.008)))
    return shapes


def barricade(comment, planks, extra=(), order_extra=2):
    parts = [part("posts", [rect((-0.28, 0.8), 0.1, 1.6, WOOD, 0.02, outline()),
                            rect((0.28, 0.8), 0.1, 1.6, WOOD, 0.02, outline())])]
    for k, (a, b, w) in enumerate(planks):
        parts.append(part("plank%d" % k, plank(a, b, w), 1 + k))
    if extra:
        parts.append(part("damage", list(extra), 10 + order_extra))
    return sprite(comment, (0.9, 1.7), (0.5, 0.0), parts)


WHOLE = [((-0.4, 1.4), (0.4, 1.4), 0.16), ((-0.4, 0.45), (0.4, 0.45), 0.16),
         ((-0.36, 0.2), (0.36, 1.55), 0.13), ((0.36, 0.2), (-0.36, 1.55), 0.13)]

SPRITES["traps/barricade"] = barricade(
    "The barricade, whole: two posts, planks across top and bottom and a cross of planks nailed over them.",
    WHOLE)

SPRITES["traps/barricade_cracked"] = barricade(
    "The barricade after the first blows: the top plank split, a nail out, claw marks on the wood.",
    [((-0.4, 1.4), (0.04, 1.38), 0.16), ((0.1, 1.35), (0.4, 1.42), 0.16)] + WHOLE[1:],
    [line([(-0.1, 1.1), (0.05, 0.95)], 0.02, "#4a2a10"), line([(-0.04, 1.12), (0.1, 0.97)], 0.02, "#4a2a10"),
     line([(0.02, 1.14), (0.16, 1.0)], 0.02, "#4a2a10"),
     poly([(0.0, 1.36), (0.06, 1.46), (0.1, 1.34)], "#d8a868")])

SPRITES["traps/barricade_broken"] = barricade(
    "The barricade nearly down: the top plank gone, one cross plank hanging from a nail, splinters everywhere.",
    [((-0.4, 0.45), (0.4, 0.45), 0.16), ((-0.36, 0.2), (0.36, 1.55), 0.13),
     ((0.36, 1.5), (0.0, 0.6), 0.13)],
    [poly([(-0.3, 1.3), (-0.22, 1.42), (-0.18, 1.28)], "#d8a868"),
     poly([(0.22, 1.32), (0.3, 1.46), (0.34, 1.3)], "#d8a868"),
     line([(-0.2, 0.9), (0.0, 0.7)], 0.025, "#4a2a10"), line([(0.05, 1.15), (0.2, 0.98)], 0.025, "#4a2a10"),
     poly([(-0.45, 0.0), (-0.2, 0.03), (-0.15, 0.0)], "#8a5a2c", outline(0.01))])

def spikes(comment, stakes):
    """Stakes (x, height, lean) lashed to a log on the floor."""
    shapes = []
    for x, h, lean in stakes:
        tip = (x + lean, h)
        shapes.append(poly([(x - 0.05, 0.0), (x + 0.05, 0.0), (tip[0] + 0.04, h - 0.18), tip,
                            (tip[0] - 0.04, h - 0.18)], PLANK, outline()))
        shapes.append(poly([(tip[0] - 0.03, h - 0.16), tip, (tip[0] + 0.03, h - 0.16)], "#e8c890"))
    return sprite(comment, (1.0, 1.3), (0.5, 0.0), [
        part("log", [rect((0, 0.1), 0.9, 0.2, WOOD, 0.08, outline()),
                     ellipse((-0.42, 0.1), 0.05, 0.1, "#d8a868", outline(0.015))], 2),
        part("stakes", shapes, 1),
        part("rope", [line([(-0.45, 0.16), (0.45, 0.22)], 0.025, "#d8c080"),
                      line([(-0.45, 0.06), (0.45, 0.1)], 0.025, "#d8c080")], 3),
    ])


SPRITES["traps/spikes"] = spikes(
    "The spikes barrier: a row of sharpened stakes leaning out, lashed to a log on the floor.",
    [(-0.36, 1.15, 0.12), (-0.18, 1.22, 0.14), (0.0, 1.15, 0.16), (0.18, 1.22, 0.18), (0.36, 1.15, 0.2)])

SPRITES["traps/spikes_broken"] = spikes(
    "The spikes barrier nearly down: stakes snapped short and knocked askew.",
    [(-0.36, 0.7, -0.1), (-0.18, 1.1, 0.2), (0.0, 0.45, 0.05), (0.18, 0.9, 0.35), (0.36, 0.5, -0.05)])

SPRITES["traps/spikes_building"] = sprite(
    "The spikes going up: a heap of stakes and a log with the hammer still on it.", (1.0, 0.5), (0.5, 0.0), [
        part("heap", [rect((0, 0.08), 0.9, 0.16, WOOD, 0.06, outline())]
             + [s for k in range(4) for s in plank((-0.4 + 0.05 * k, 0.18 + 0.06 * k), (0.4 - 0.03 * k,
                                                                                         0.24 + 0.05 * k),
                                                   0.07)]),
        part("hammer", [line([(0.1, 0.45), (0.3, 0.3)], 0.03, "#8a5a2c"),
                        rect((0.09, 0.46), 0.12, 0.06, "#5a6068", 0.01, outline(0.012))], 1),
    ])

# --- what a broken barrier leaves -----------------------------------------------------------------

SPRITES["traps/wood_dust"] = sprite(
    "Sawdust and wood dust bursting out of a broken barrier, drifting up and thinning away.", (1.6, 1.8),
    (0.5, 0.0), [
        part("puffs", [circle((x, y), r, radial((x, y), r, [[0, "#c8a070b0"], [1, "#a07a5000"]]))
                       for x, y, r in ((-0.35, 0.4, 0.35), (0.3, 0.5, 0.4), (0.0, 0.9, 0.45), (-0.2, 1.3, 0.3),
                                       (0.3, 1.2, 0.3))], 0, (0, 0.6)),
        part("chips", [rect((x, y), 0.06, 0.025, "#d8a868") for x, y in
                       ((-0.5, 0.7), (0.45, 0.9), (-0.1, 1.4), (0.2, 0.3), (-0.3, 1.1))], 1),
    ], {"idle": {"loop": False, "duration": 2.0, "channels": [
        {"part": "puffs", "property": "scale", "keys": [[0, 0.5], [0.6, 1.1], [2.0, 1.4]]},
        {"part": "puffs", "property": "offsetY", "keys": [[0, 0], [2.0, 0.5]]},
        {"part": "chips", "property": "offsetY", "keys": [[0, 0.3], [0.8, -0.3], [2.0, -0.3]]},
        {"part": "puffs", "property": "visible", "keys": [[0, 1], [1.9, 0]]},
        {"part": "chips", "property": "visible", "keys": [[0, 1], [1.9, 0]]}]}})

SPRITES["traps/wood_fall"] = sprite(
    "The planks of a broken barrier tumbling to the floor and lying there a moment.", (1.6, 1.6), (0.5, 0.0),
    [part("plank%d" % k, plank(a, b, 0.13), k, pivot) for k, (a, b, pivot) in enumerate((
        ((-0.4, 1.2), (0.3, 1.3), (0, 1.25)), ((-0.3, 0.8), (0.4, 0.6), (0, 0.7)),
        ((-0.35, 0.4), (0.35, 0.5), (0, 0.45))))],
    {"idle": {"loop": False, "duration": 2.0, "channels": [
        {"part": "plank0", "property": "offsetY", "keys": [[0, 0], [0.5, -1.15], [2.0, -1.15]]},
        {"part": "plank0", "property": "rotate", "keys": [[0, 0], [0.5, -20], [2.0, -20]]},
        {"part": "plank0", "property": "offsetX", "keys": [[0, 0], [0.5, -0.5], [2.0, -0.5]]},
        {"part": "plank1", "property": "offsetY", "keys": [[0, 0], [0.4, -0.62], [2.0, -0.62]]},
        {"part": "plank1", "property": "rotate", "keys": [[0, 0], [0.4, 30], [2.0, 16]]},
        {"part": "plank1", "property": "offsetX", "keys": [[0, 0], [0.4, 0.45], [2.0, 0.45]]},
        {"part": "plank2", "property": "offsetY", "keys": [[0, 0], [0.3, -0.38], [2.0, -0.38]]},
        {"part": "plank2", "property": "rotate", "keys": [[0, 0], [0.3, -8], [2.0, -8]]},
        {"part": "plank0", "property": "visible", "keys": [[0, 1], [1.95, 0]]},
        {"part": "plank1", "property": "visible", "keys": [[0, 1], [1.95, 0]]},
        {"part": "plank2", "property": "visible", "keys": [[0, 1], [1.95, 0]]}]}})

# --- the templates ------------------------------------------------------------------------------

def look(name, sprite_name, y=0.0, scale=1.0, active=True, color=None, order=0, extra=None):
    comp = {"type": "SpriteRenderer", "sprite": sprite_name, "sortingLayer": "Items"}
    if color:
        comp["color"] = color
    if order:
        comp["sortingOrder"] = order
    o = {"name": name, "position": [0, y], "scale": [scale, scale], "components": [comp] + (extra or [])}
    if not active:
        o["active"] = False
    return o


def arming(sprite_name, scale=1.25):
    """The two looks of a trap that arms: dimmed while it arms, full once live."""
    return [look("Placed", sprite_name, scale=scale, color=DIM),
            look("Armed", sprite_name, scale=scale, active=False)]


# Template -> the looks it gets: a look named "A/B" replaces child B of child A; one not there yet is
# added. FIELDS sets fields of the template's own device component to the looks it drives.
LOOKS = {
    "placed_bear_trap": arming("traps/bear_trap"),
    "placed_mousetrap": arming("traps/mousetrap"),
    "placed_banana_trap": arming("traps/banana_peel"),
    "placed_electric_trap": arming("traps/electric_trap"),
    "placed_fire_trap": arming("traps/fire_trap"),
    "placed_frost_trap": arming("traps/frost_trap"),
    "placed_poison_trap": arming("traps/poison_trap"),
    "placed_mina": arming("traps/mina"),
    "placed_claymore": arming("traps/claymore") + [look("Rays", "traps/claymore_rays", scale=1.25, active=False, order=-1)],
    "placed_microwave": arming("traps/microwave"),
    "placed_projector": arming("traps/projector"),
    "placed_flash_trap": arming("traps/flash_trap") + [look("Empty", "traps/flash_trap_spent", scale=1.25, active=False)],
    "placed_beehive": arming("traps/beehive") + [look("Open", "traps/beehive_open", scale=1.25, active=False)],
    "placed_improv": [look("Look", "traps/improv", scale=1.2)],
    "placed_duck": [look("Look", "traps/duck", scale=1.2)],
    "placed_dwarf": [look("Look", "traps/dwarf", extra=[{"type": "Animator", "states": [{"anim": "walk"}]}])],
    "placed_firework": [look("Look", "traps/firework"),
                        look("Fire", "traps/firework_fire", y=0.36, active=False, order=-1)],
    "placed_snake": [look("Lying", "traps/snake", scale=1.2),
                     look("Risen", "traps/snake_risen", scale=1.2, active=False, extra=[{
                         "type": "Animator", "states": [{"anim": "idle", "param": "Idle"}, {"anim": "idle"}],
                         "triggers": [{"trigger": "Rise", "anim": "rise"}, {"trigger": "Attack",
                                                                           "anim": "attack"}]}])],
    "placed_mineshar": [look("Look", "traps/mineshar", extra=[{
        "type": "Animator", "states": [{"anim": "hidden"}],
        "triggers": [{"trigger": "Rise", "anim": "rise", "hold": True},
                     {"trigger": "Idle", "anim": "live", "hold": True}]}])],
    "placed_spikes": [look("Parts", "traps/spikes_building"), look("Finished/Whole", "traps/spikes"),
                      look("Finished/Broken", "traps/spikes_broken", active=False)],
    "placed_barrikade": [look("Barricade/Whole", "traps/barricade"),
                         look("Barricade/Cracked", "traps/barricade_cracked", active=False),
                         look("Barricade/Broken", "traps/barricade_broken", active=False)],
}
# Effect templates made here whole.
EFFECTS = {
    "fx_wood_dust": ("The dust a barrier leaves when it breaks.", "traps/wood_dust"),
    "fx_wood_fall": ("The planks of a broken barrier falling.", "traps/wood_fall"),
}
FIELDS = {
    "placed_firework": {"fireworkFire": "@Fire"},
    "placed_mineshar": {"skelet": "@Look"},
    "placed_spikes": {"woodDust": "fx_wood_dust"},
}
BARRIERS = {"placed_barrikade": "Barricade", "placed_spikes": "Finished"}


def put_look(obj, path, new):
    head, _, rest = path.partition("/")
    children = obj.setdefault("children", [])
    for k, c in enumerate(children):
        if c["name"] != head:
            continue
        if rest:
            put_look(c, rest, new)
            return
        n = dict(new, name=head)
        if "children" in c:
            n["children"] = c["children"]
        children[k] = n
        return
    if rest:
        raise SystemExit("no child '%s' to put '%s' under" % (head, rest))
    children.append(dict(new, name=head))


def templates():
    out = {}
    for name, looks in LOOKS.items():
        path = os.path.join(ROOT, "assets", "templates", name + ".json")
        data = json.load(open(path))
        for lk in looks:
            put_look(data["object"], lk["name"], lk)
        for field, value in FIELDS.get(name, {}).items():
            data["object"]["components"][0][field] = value
        if name in BARRIERS:
            barrier = next(c for c in data["object"]["children"] if c["name"] == BARRIERS[name])
            for c in barrier["components"]:
                if "woodDust" in c:
                    c["woodDust"], c["woodFall"] = "fx_wood_dust", "fx_wood_fall"
        out[path] = data
    for name, (comment, sprite_name) in EFFECTS.items():
        out[os.path.join(ROOT, "assets", "templates", name + ".json")] = {
            "version": 1, "comment": comment, "object": {"name": name, "components": [
                {"type": "SpriteRenderer", "sprite": sprite_name, "sortingLayer": "Effects"},
                {"type": "Animator", "states": [{"anim": "idle"}]}, {"type": "DeleteEff"}]}}
    return out


def write_all(check):
    files = sprite_files(SPRITES)
    for path, data in templates().items():
        files[path] = json.dumps(data, indent=2) + "\n"
    return write_files(files, check, "gen_trap_art.py")


if __name__ == "__main__":
    sys.exit(write_all("--check" in sys.argv[1:]))
