"""Shape-art drawing, shared by the art scripts: the shapes, paints, parts and sprite files of the
game's sprite format and a few drawing aids (stars, lumps, flames, flicker), used by
tools/gen_thrown_art.py and tools/gen_trap_art.py; and the writing of the drawn files with the
--check every art script gives (those two, tools/gen_icons.py and tools/gen_held.py).
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INK = "#1d1a17"


def r2(v):
    return round(v, 3)


def pts(points):
    return [[r2(x), r2(y)] for x, y in points]


def outline(w=0.025, color=INK):
    return {"color": color, "width": w}


def circle(c, r, fill, o=None):
    s = {"type": "circle", "center": pts([c])[0], "radius": r2(r), "fill": fill}
    if o:
        s["outline"] = o
    return s


def ellipse(c, rx, ry, fill, o=None):
    s = {"type": "ellipse", "center": pts([c])[0], "radii": [r2(rx), r2(ry)], "fill": fill}
    if o:
        s["outline"] = o
    return s


def rect(c, w, h, fill, corner=0.0, o=None):
    s = {"type": "rect", "center": pts([c])[0], "size": [r2(w), r2(h)], "fill": fill}
    if corner:
        s["corner"] = r2(corner)
    if o:
        s["outline"] = o
    return s


def poly(points, fill, o=None):
    s = {"type": "polygon", "points": pts(points), "fill": fill}
    if o:
        s["outline"] = o
    return s


def line(points, width, color, caps="round"):
    return {"type": "line", "points": pts(points), "width": r2(width), "color": color, "caps": caps}


def radial(c, r, stops):
    return {"type": "radial", "center": pts([c])[0], "radius": r2(r), "stops": stops}


def linear(a, b, stops):
    return {"type": "linear", "from": pts([a])[0], "to": pts([b])[0], "stops": stops}


def part(name, shapes, order=0, pivot=(0, 0), parent=None):
    p = {"name": name, "pivot": pts([pivot])[0], "order": order, "shapes": shapes}
    if parent:
        p["parent"] = parent
    return p


def sprite(comment, size, pivot, parts, animations=None, palette=None):
    s = {"version": 1, "_comment": comment, "size": list(size), "pivot": list(pivot)}
    if palette:
        s["palette"] = palette
    s["parts"] = parts
    if animations:
        s["animations"] = animations
    return s


def star(c, r_out, r_in, n, rot=0.0):
    out = []
    for k in range(2 * n):
        a = math.radians(rot + k * 180.0 / n)
        r = r_out if k % 2 == 0 else r_in
        out.append((c[0] + r * math.cos(a), c[1] + r * math.sin(a)))
    return out


def blob(c, rx, ry, n=14, wobble=0.18, seed=1):
    """A lumpy closed outline (clouds, flames' bases)."""
    out = []
    for k in range(n):
        a = 2 * math.pi * k / n
        w = 1 + wobble * math.sin(3.1 * k + seed) * math.cos(1.7 * k + 2 * seed)
        out.append((c[0] + rx * w * math.cos(a), c[1] + ry * w * math.sin(a)))
    return out


def flicker(partname, amp=0.12, freq=6, phase=0.0, prop="scaleY"):
    return {"part": partname, "property": prop, "amplitude": amp, "frequency": freq, "phase": phase}


def flame(cx, base_y, w, h, lean=0.0):
    """One tongue of flame standing on (cx, base_y)."""
    return [(cx - w / 2, base_y), (cx - w * 0.42, base_y + h * 0.35), (cx - w * 0.18 + lean * 0.5, base_y + h * 0.7),
            (cx + lean, base_y + h), (cx + w * 0.22 + lean * 0.4, base_y + h * 0.62), (cx + w * 0.45, base_y + h * 0.3),
            (cx + w / 2, base_y)]


FIRE_OUT = [[0, "#ffe27a"], [0.55, "#ff8a1e"], [1, "#d8380e"]]
FIRE_IN = [[0, "#fffbe0"], [1, "#ffd23a"]]


def write_files(files, check, script):
    """Writes each {path: text} file, or with `check` only compares them; returns the exit status
    (1 when a written file differs from what `script` makes)."""
    bad = []
    for path, text in sorted(files.items()):
        if check:
            if not os.path.exists(path) or open(path).read() != text:
                bad.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    if bad:
        print("differs from tools/%s:" % script, *(os.path.relpath(p, ROOT) for p in bad), sep="\n  ")
        return 1
    return 0


def sprite_files(sprites):
    """The sprite files of {name: sprite}, under assets/sprites."""
    return {os.path.join(ROOT, "assets", "sprites", n + ".json"): json.dumps(d, indent=1) + "\n"
            for n, d in sprites.items()}
