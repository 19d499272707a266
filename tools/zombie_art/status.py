# Status visuals that the zombie code shows on a zombie or spawns at its particle point.
# Each is sized for a standard zombie (about 1.8 tall); bosses scale them with their root.
from art import *

STATUS = []


def status(name, desc):
    def deco(fn):
        STATUS.append(dict(name=name, build=fn, desc=desc))
        return fn
    return deco


@status("status_fire", "flames licking up a burning zombie; pivot at the flames' base")
def fire():
    parts = [part("root", (0, 0), [], 0)]
    tongues = [(-0.26, 0.75, 0.16, 0.0), (0.24, 0.8, 0.15, 0.35), (0.02, 1.25, 0.22, 0.6), (-0.12, 1.0, 0.15, 0.2),
               (0.14, 1.05, 0.14, 0.8), (-0.32, 0.45, 0.1, 0.5), (0.33, 0.5, 0.1, 0.1)]
    anims = {"idle": {"channels": []}}
    for i, (x, h, w, ph) in enumerate(tongues):
        pts = [(x - w, 0.05), (x - w * 0.9, h * 0.45), (x - w * 0.35, h * 0.8), (x + w * 0.05, h), (x + w * 0.25, h * 0.72),
               (x + w * 0.6, h * 0.55), (x + w, 0.05)]
        inner = scale_pts(pts, 0.55, 0.6, x, 0.02)
        core = scale_pts(pts, 0.28, 0.32, x, 0.02)
        n = "flame%d" % (i + 1)
        parts.append(part(n, (x, 0.02), [
            poly(pts, lin([(0, alpha('#d8341a', 0.85)), (0.6, alpha('#f06a1c', 0.8)), (1, alpha('#ffb02e', 0.5))], (0, 0), (0, h)),
                 ol(alpha('#8a1e0c', 0.6), 0.012)),
            poly(inner, lin([(0, '#ff9a26'), (1, alpha('#ffe27a', 0.85))], (0, 0), (0, h * 0.6))),
            poly(core, alpha('#fff6c8', 0.8))], 1 + (i % 3), "root"))
        f = 3.1 + i * 0.45
        anims["idle"]["channels"] += [wave(n, "scaleY", 0.22, f, ph, 1.0), wave(n, "scaleX", 0.1, f * 0.7, ph + 0.3, 1.0),
                                      wave(n, "rotate", 6, f * 0.5, ph)]
    # rising embers
    for i, (x, ph) in enumerate([(-0.15, 0), (0.1, 0.4), (0.25, 0.7)]):
        n = "ember%d" % (i + 1)
        parts.append(part(n, (x, 0.9), [circle((x, 0.9), 0.022, '#ffd060')], 5, "root"))
        anims["idle"]["channels"] += [wave(n, "offsetY", 0.25, 1.3, ph, 0.25), wave(n, "offsetX", 0.05, 2.1, ph),
                                      wave(n, "scale", 0.5, 1.3, ph + 0.25, 0.9)]
    return [0.9, 1.35], [0.5, 0.0], parts, anims


@status("status_ice", "a block of ice around a frozen zombie; pivot at its bottom centre")
def ice():
    w, h = 1.18, 1.95
    block = [(-w / 2, 0), (w / 2, 0), (w / 2 + 0.03, h * 0.55), (w / 2 - 0.02, h), (-w / 2 + 0.05, h + 0.03),
             (-w / 2 - 0.02, h * 0.5)]
    shapes = [
        poly(block, lin([(0, alpha('#7fc8f0', 0.62)), (0.5, alpha('#b8e6ff', 0.5)), (1, alpha('#e6f7ff', 0.58))],
                        (-w / 2, 0), (w / 2, h)), ol(alpha('#e8fbff', 0.95), 0.03)),
        poly([(-w / 2 + 0.08, 0.15), (-w / 2 + 0.16, 0.15), (-w / 2 + 0.2, h - 0.2), (-w / 2 + 0.12, h - 0.15)],
             alpha('#ffffff', 0.45)),
        poly([(w / 2 - 0.18, h - 0.1), (w / 2 - 0.1, h - 0.12), (w / 2 - 0.12, h * 0.7), (w / 2 - 0.18, h * 0.72)],
             alpha('#ffffff', 0.4)),
        line([(-0.1, h * 0.75), (0.05, h * 0.62), (0.02, h * 0.5), (0.18, h * 0.4)], 0.012, alpha('#ffffff', 0.7)),
        line([(0.05, h * 0.62), (0.22, h * 0.66)], 0.01, alpha('#ffffff', 0.6)),
        line([(-0.3, h * 0.25), (-0.15, h * 0.2)], 0.01, alpha('#ffffff', 0.6)),
        poly([(-w / 2 - 0.06, 0), (w / 2 + 0.06, 0), (w / 2 + 0.02, 0.08), (-w / 2 - 0.02, 0.07)], alpha('#d8f2ff', 0.85))]
    parts = [part("block", (0, 0), shapes, 0), part("glint", (-0.2, h - 0.25), [
        poly(star_pts((-0.2, h - 0.25), 0.07, 0.015, 4), '#ffffff')], 1, "block")]
    anims = {"idle": {"channels": [wave("glint", "scale", 0.6, 0.6, 0, 0.6), wave("glint", "rotate", 20, 0.3)]}}
    return [1.3, 2.05], [0.5, 0.0], parts, anims


@status("status_ice_broken", "shards of a broken ice block flying apart and melting away (2 s loop)")
def ice_broken():
    parts = [part("root", (0, 0), [], 0)]
    anims = {"idle": {"loop": True, "duration": 2.0, "channels": []}}
    shards = [(-0.35, 1.4, -0.5, 1.2, 50), (0.3, 1.5, 0.55, 1.3, -60), (-0.3, 0.7, -0.6, 0.4, 90), (0.35, 0.8, 0.7, 0.45, -80),
              (0.0, 1.8, 0.1, 1.6, 120), (-0.1, 0.3, -0.35, 0.0, 40), (0.15, 0.25, 0.45, 0.0, -45)]
    for i, (x, y, tx, ty, rot) in enumerate(shards):
        n = "shard%d" % (i + 1)
        s = 0.12 + (i % 3) * 0.04
        pts = [(x - s, y - s * 0.6), (x + s * 0.8, y - s * 0.3), (x + s * 0.3, y + s), (x - s * 0.6, y + s * 0.5)]
        parts.append(part(n, (x, y), [poly(pts, alpha('#bfe9ff', 0.8), ol(alpha('#f0fbff', 0.95), 0.015))], 1, "root"))
        anims["idle"]["channels"] += [
            keys(n, "offsetX", [(0, 0), (0.6, (tx - x)), (1.2, (tx - x) * 1.3)]),
            keys(n, "offsetY", [(0, 0), (0.35, 0.12), (0.9, ty - y), (1.2, ty - y)]),
            keys(n, "rotate", [(0, 0), (1.0, rot)]),
            keys(n, "scale", [(0, 1), (0.9, 0.9), (1.25, 0.2)]),
            keys(n, "visible", [(0, 1), (1.25, 0)])]
    return [1.6, 2.0], [0.5, 0.0], parts, anims


@status("status_beartrap", "steel bear-trap jaws clamped on the feet; pivot on the ground under the feet")
def beartrap():
    steel = '#8d949a'
    dark = '#3b4046'
    base = [ellipse((0, 0.03), (0.36, 0.05), dark, ol('#1b1e22', 0.015)),
            rect((0, 0.04), (0.2, 0.05), steel, 0.01, ol('#1b1e22', 0.012)),
            line([(-0.32, 0.04), (-0.4, 0.02), (-0.5, 0.05)], 0.025, '#5d5348'),  # chain
            circle((-0.52, 0.05), 0.025, None or '#5d5348')]
    teeth_back = [(-0.3, 0.05)]
    for i in range(7):
        x = -0.3 + i * 0.1
        teeth_back += [(x + 0.05, 0.2), (x + 0.1, 0.07)]
    teeth_back += [(0.3, 0.05)]
    jaw_b = [poly(teeth_back + [(0.3, 0.03), (-0.3, 0.03)], shade(steel, 0.8), ol('#1b1e22', 0.012))]
    teeth_f = [(-0.28, 0.03)]
    for i in range(7):
        x = -0.28 + i * 0.08
        teeth_f += [(x + 0.04, 0.17), (x + 0.08, 0.05)]
    teeth_f += [(0.28, 0.03)]
    jaw_f = [poly(teeth_f + [(0.28, 0.0), (-0.28, 0.0)], lin([(0, shade(steel, 0.7)), (1, '#c9d0d6')], (0, 0), (0, 0.17)),
                  ol('#1b1e22', 0.012)),
             line([(-0.22, 0.02), (0.22, 0.02)], 0.02, alpha('#6e1414', 0.9))]
    parts = [part("base", (0, 0), base, 0), part("jawBack", (0, 0.04), jaw_b, 1, "base"),
             part("jawFront", (0, 0.02), jaw_f, 5, "base")]
    anims = {"idle": {"channels": [wave("jawFront", "offsetY", 0.006, 5.0), wave("jawBack", "offsetY", 0.006, 5.0, 0.5)]}}
    return [1.1, 0.3], [0.5, 0.0], parts, anims


@status("status_mousetrap", "a wooden mouse trap snapped on the front foot; pivot on the ground")
def mousetrap():
    wood = '#c89a5c'
    parts = [part("board", (0, 0), [
        rect((0, 0.025), (0.36, 0.05), lin([(0, shade(wood, 0.75)), (1, wood)]), 0.01, ol('#5a3b1a', 0.012)),
        line([(-0.16, 0.05), (0.16, 0.05)], 0.008, shade(wood, 0.6)),
        rect((0.1, 0.06), (0.06, 0.025), '#e8c64a', 0.005, ol('#6a5a20', 0.008)),  # cheese plate
        circle((-0.1, 0.065), 0.025, '#9aa0a6', ol('#33383d', 0.008))], 0),
        part("bar", (-0.1, 0.065), [line([(-0.1, 0.065), (0.05, 0.11), (0.16, 0.07)], 0.018, '#aeb4ba',
                                         outline=ol('#33383d', 0.008))], 2, "board")]
    anims = {"idle": {"channels": [wave("bar", "rotate", 3, 6.0), wave("board", "rotate", 2, 3.0)]}}
    return [0.45, 0.2], [0.5, 0.0], parts, anims


def clip_segment(a, b, poly_pts):
    """Cyrus-Beck: the part of segment ab inside a convex counter-clockwise polygon, or None."""
    t0, t1 = 0.0, 1.0
    d = (b[0] - a[0], b[1] - a[1])
    n = len(poly_pts)
    for i in range(n):
        p, q = poly_pts[i], poly_pts[(i + 1) % n]
        nx, ny = -(q[1] - p[1]), q[0] - p[0]  # inward normal for CCW
        num = nx * (a[0] - p[0]) + ny * (a[1] - p[1])
        den = nx * d[0] + ny * d[1]
        if abs(den) < 1e-12:
            if num < 0:
                return None
            continue
        t = -num / den
        if den > 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return None
    return (a[0] + d[0] * t0, a[1] + d[1] * t0), (a[0] + d[0] * t1, a[1] + d[1] * t1)


@status("status_net", "a rope net thrown over the whole body; pivot at the bottom centre")
def net():
    rope = '#c9b07a'
    w, h = 1.15, 1.95
    shapes = []
    out_pts = [(-w / 2, 0.02), (w / 2, 0.02), (w / 2 + 0.04, h * 0.6), (w * 0.28, h), (-w * 0.28, h), (-w / 2 - 0.04, h * 0.6)]
    shapes.append(poly(out_pts, alpha('#d9c48c', 0.14), ol(rope, 0.032)))
    for i in range(-9, 10):
        x0 = i * 0.15
        for a, b in (((x0 - 1.0, 0.0), (x0 + 1.0, h + 0.1)), ((x0 + 1.0, 0.0), (x0 - 1.0, h + 0.1))):
            seg = clip_segment(a, b, out_pts)
            if seg and (seg[1][0] - seg[0][0]) ** 2 + (seg[1][1] - seg[0][1]) ** 2 > 0.003:
                shapes.append(line(list(seg), 0.018, alpha(rope, 0.95), caps="butt"))
    parts = [part("mesh", (0, 0), shapes, 0)]
    knots = [circle(p, 0.028, '#8c7440') for p in out_pts]
    knots.append(line([(w * 0.28, h), (0.12, h + 0.12), (0.0, h + 0.15)], 0.03, rope))  # gathered top
    parts.append(part("knots", (0, h), knots, 1, "mesh"))
    anims = {"idle": {"channels": [wave("mesh", "scaleX", 0.02, 0.8, 0, 1.0), wave("knots", "rotate", 3, 0.8)]}}
    return [1.3, 2.15], [0.5, 0.0], parts, anims


def clip_lines(shapes, w, h):
    return shapes


@status("status_dizzy", "stars orbiting over the head; pivot at the orbit's centre")
def dizzy(long=False):
    parts = [part("root", (0, 0), [], 0)]
    chans = []
    n = 5 if long else 3
    f = 0.9
    for i in range(n):
        nm = "star%d" % (i + 1)
        col = ['#ffe24a', '#fff38f', '#ffc83a', '#ffe24a', '#fff38f'][i]
        parts.append(part(nm, (0, 0), [poly(star_pts((0, 0), 0.075, 0.032), col, ol('#8a6a10', 0.012))], 1, "root"))
        ph = i / n
        chans += [wave(nm, "offsetX", 0.26, f, ph + 0.25), wave(nm, "offsetY", 0.07, f, ph, 0.0),
                  wave(nm, "scale", 0.25, f, ph, 0.95), wave(nm, "rotate", 180, f * 0.5, ph)]
    # a faint ring of the orbit
    parts.insert(1, part("ring", (0, 0), [line(circle_pts((0, 0), 1.0, 24), 0.012, alpha('#fff8c0', 0.35), closed=True)],
                         0, "root"))
    parts[1]["shapes"][0]["points"] = R([(x * 0.26, y * 0.07) for x, y in circle_pts((0, 0), 1.0, 24)])
    return [0.7, 0.3], [0.5, 0.5], parts, {"idle": {"channels": chans}}


@status("status_dizzy_long", "five stars orbiting over the head (the long dizziness)")
def dizzy_long():
    return dizzy(True)


def z_letter(c, s, col):
    x, y = c
    return line([(x - s, y + s), (x + s, y + s), (x - s, y - s), (x + s, y - s)], s * 0.35, col,
                outline=ol('#203050', s * 0.12))


@status("status_sleep", "\"Zz\" letters drifting up from a sleeping head; pivot at the head")
def sleep():
    parts = [part("root", (0, 0), [], 0)]
    chans = []
    for i, (s, ph) in enumerate([(0.06, 0.0), (0.085, 0.33), (0.11, 0.66)]):
        nm = "z%d" % (i + 1)
        parts.append(part(nm, (0.05, 0.05), [z_letter((0.05, 0.05), s, '#eef4ff')], 1, "root"))
        chans += [wave(nm, "offsetY", 0.2, 0.5, ph + 0.75, 0.25), wave(nm, "offsetX", 0.1, 0.5, ph + 0.75, 0.12),
                  wave(nm, "scale", 0.4, 0.5, ph + 0.75, 0.8), wave(nm, "rotate", 10, 1.0, ph)]
    return [0.5, 0.6], [0.2, 0.1], parts, {"idle": {"channels": chans}}


@status("status_bubble", "a soap bubble around the whole zombie; pivot at the bubble's top (the particle point)")
def bubble():
    r = 1.05
    c = (0, -0.95)
    parts = [part("bubble", c, [
        circle(c, r, rad([(0, alpha('#bfe8ff', 0.08)), (0.8, alpha('#9fd6ff', 0.18)), (1, alpha('#e0a8ff', 0.45))], c, r),
               ol(alpha('#f4fbff', 0.7), 0.025)),
        ellipse((c[0] - 0.45, c[1] + 0.55), (0.18, 0.09), alpha('#ffffff', 0.65)),
        circle((c[0] - 0.22, c[1] + 0.7), 0.045, alpha('#ffffff', 0.7)),
        ellipse((c[0] + 0.55, c[1] - 0.55), (0.12, 0.05), alpha('#ffffff', 0.3))], 0)]
    chans = [wave("bubble", "scaleX", 0.04, 1.3, 0, 1.0), wave("bubble", "scaleY", 0.04, 1.3, 0.5, 1.0),
             wave("bubble", "offsetY", 0.04, 0.7)]
    return [2.2, 2.2], [0.5, 0.93], parts, {"idle": {"channels": chans}}


@status("status_poison", "a green poison cloud hanging around head and shoulders; pivot at the particle point")
def poison():
    parts = [part("root", (0, 0), [], 0)]
    chans = []
    puffs = [(-0.2, -0.25, 0.17), (0.18, -0.2, 0.19), (0.0, -0.05, 0.16), (-0.05, -0.45, 0.2), (0.25, -0.5, 0.15),
             (-0.3, -0.55, 0.13)]
    for i, (x, y, r) in enumerate(puffs):
        nm = "puff%d" % (i + 1)
        parts.append(part(nm, (x, y), [
            circle((x, y), r, rad([(0, alpha('#9be05a', 0.55)), (0.7, alpha('#5fae2e', 0.4)), (1, alpha('#3f7a1e', 0.0))], (x, y), r))],
            1, "root"))
        chans += [wave(nm, "scale", 0.15, 0.6 + i * 0.13, i * 0.17, 1.0), wave(nm, "offsetY", 0.05, 0.4 + i * 0.1, i * 0.3),
                  wave(nm, "offsetX", 0.04, 0.3 + i * 0.07, i * 0.21)]
    # bubbling skull-ish dots
    for i, (x, ph) in enumerate([(-0.1, 0.0), (0.15, 0.5)]):
        nm = "drop%d" % (i + 1)
        parts.append(part(nm, (x, -0.3), [circle((x, -0.3), 0.03, alpha('#d8ff9a', 0.9))], 2, "root"))
        chans += [wave(nm, "offsetY", 0.18, 0.8, ph, 0.18), wave(nm, "scale", 0.5, 0.8, ph + 0.25, 0.7)]
    return [0.9, 0.8], [0.5, 0.85], parts, {"idle": {"channels": chans}}


@status("status_arrow", "a bow arrow stuck in the body; the tip at the pivot points along +x into the body")
def arrow():
    shaft = '#a0774a'
    shapes = [line([(-0.55, 0), (0.02, 0)], 0.025, shaft, caps="butt", outline=ol('#4a3320', 0.008)),
              poly([(-0.56, 0.0), (-0.44, 0.0), (-0.4, 0.06), (-0.52, 0.07)], '#d84a3a', ol('#5a1a14', 0.008)),
              poly([(-0.56, 0.0), (-0.44, 0.0), (-0.4, -0.06), (-0.52, -0.07)], '#e8e0d0', ol('#5a5040', 0.008)),
              poly([(0.0, -0.02), (0.06, 0), (0.0, 0.02)], '#7a8088'),
              poly(blob((0.02, 0), (0.035, 0.04), 6, 0.3, 9), alpha('#6a1616', 0.9))]
    parts = [part("arrow", (0, 0), shapes, 0)]
    return [0.7, 0.16], [0.9, 0.5], parts, {"idle": {"channels": [wave("arrow", "rotate", 1.5, 3.0)]}}


@status("status_bolt", "a short crossbow bolt stuck in the body; the tip at the pivot points along +x")
def bolt():
    shapes = [line([(-0.36, 0), (0.02, 0)], 0.032, '#5a5f66', caps="butt", outline=ol('#24272b', 0.008)),
              poly([(-0.37, 0.0), (-0.28, 0.0), (-0.26, 0.05), (-0.34, 0.055)], '#2e3238'),
              poly([(-0.37, 0.0), (-0.28, 0.0), (-0.26, -0.05), (-0.34, -0.055)], '#3e4248'),
              rect((-0.12, 0), (0.04, 0.05), '#b08a3a', 0.005),
              poly(blob((0.02, 0), (0.04, 0.045), 6, 0.3, 4), alpha('#6a1616', 0.9))]
    parts = [part("bolt", (0, 0), shapes, 0)]
    return [0.5, 0.14], [0.86, 0.5], parts, {"idle": {"channels": [wave("bolt", "rotate", 1.0, 3.0)]}}


@status("zombie_hpbar", "the frame of a zombie's health bar; pivot at its centre")
def hpbar():
    return [0.74, 0.11], [0.5, 0.5], [part("frame", (0, 0), [
        rect((0, 0), (0.74, 0.11), '#1a1c1e', 0.03, ol('#000000', 0.015)),
        rect((0, 0), (0.68, 0.055), '#4a1414', 0.015)], 0)], {"idle": {"channels": []}}


@status("zombie_hpbar_fill", "the fill of a zombie's health bar, 0.68 long from its pivot at the left end; scale x = health share. Near-white, so the renderer's colour tints it")
def hpbar_fill():
    return [0.68, 0.055], [0.0, 0.5], [part("fill", (0, 0), [
        rect((0.34, 0), (0.68, 0.055), lin([(0, '#c8c8c8'), (1, '#ffffff')], (0, -0.03), (0, 0.03)), 0.015),
        rect((0.34, 0.012), (0.64, 0.012), alpha('#ffffff', 0.3), 0.005)], 0)], {"idle": {"channels": []}}


@status("zombie_blood", "a splash of blood from a hit: drops fly out and fall (0.6 s, then nothing until the loop restarts)")
def blood():
    parts = [part("root", (0, 0), [], 0)]
    chans = []
    drops = [(0.35, 0.25, 0.05), (0.25, 0.4, 0.04), (0.4, 0.05, 0.045), (-0.3, 0.3, 0.035), (0.1, 0.45, 0.03),
             (-0.2, 0.1, 0.04), (0.3, -0.15, 0.035)]
    for i, (dx, dy, r) in enumerate(drops):
        n = "drop%d" % (i + 1)
        parts.append(part(n, (0, 0), [ellipse((0, 0), (r * 1.3, r), '#8a1010'), circle((-r * 0.3, r * 0.3), r * 0.35, '#c83030')],
                          1, "root"))
        chans += [keys(n, "offsetX", [(0, 0), (0.45, dx)]),
                  keys(n, "offsetY", [(0, 0), (0.2, dy), (0.45, dy - 0.25)]),
                  keys(n, "scale", [(0, 0.4), (0.1, 1.0), (0.45, 0.6)]),
                  keys(n, "visible", [(0, 1), (0.5, 0)])]
    parts.append(part("splat", (0, 0), [poly(blob((0, 0), (0.14, 0.12), 11, 0.3, 3), alpha('#8a1010', 0.9))], 0, "root"))
    chans += [keys("splat", "scale", [(0, 0.3), (0.08, 1.0), (0.3, 0.7)]), keys("splat", "visible", [(0, 1), (0.3, 0)])]
    return [1.0, 1.0], [0.5, 0.5], parts, {"idle": {"loop": True, "duration": 3.0, "channels": chans}}
