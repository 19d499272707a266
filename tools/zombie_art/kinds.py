# Every zombie kind: art (parts + animations) and the template data that goes with it.
from art import *
from humanoid import *

KINDS = []  # (kind number, template name, field name, builder, description)


def kind(num, tname, field, desc, boss=False, scale=1.0):
    def deco(fn):
        KINDS.append(dict(num=num, name=tname, field=field, build=fn, desc=desc, boss=boss, scale=scale))
        return fn
    return deco


BLOOD = '#6a1616'


def stain(c, r, seed=1, a=0.85):
    return poly(blob(c, r, 11, 0.3, seed), alpha(BLOOD, a))


def belt(body, color='#2a2420', buckle='#b8a46a', y=None):
    b = body.b
    y = y if y is not None else b["hip"] + 0.04
    w = b["waist"] + b["belly"] * 0.5
    body.sh("torso", rect((b["belly"] * 0.3, y), (2 * w + 0.03, 0.055), color, 0.01, ol()),
            rect((w * 0.55 + b["belly"] * 0.3, y), (0.06, 0.05), buckle, 0.008, ol(OUT, 0.01)))


def hand_prop(body, name, shapes, order=58, side="Front"):
    """A prop held in the hand: a child part of the forearm, drawn under the fist."""
    x = 0.03 if side == "Front" else -0.03
    body.add(part(name, (x, body.wrist), shapes, order if side == "Front" else 8, "forearm" + side))


# ---------------------------------------------------------------------------------------------
# 1 standard

@kind(1, "zombie_standart", "zombieStandart", "torn faded-purple T-shirt with blood, ripped blue jeans, messy dark hair")
def standart():
    b = build(shirt='#8c6a9a', pants='#3d5a85', hair='#3a3026')
    b.sh("torso", stain((0.05, 1.05), (0.06, 0.09), 11))
    return b, humanoid_anims(b, 'reach')


# 2 mailman

@kind(2, "zombie_mailman", "zombieMailman", "light-blue shirt, navy trousers, postal cap, brown satchel with letters")
def mailman():
    b = build(shirt='#8fb6d9', pants='#24365c', hair='#4a3a28', hair_style='short', shoes='#1a1a1a')
    hx, hy = b.head_c
    r = b.b["headr"]
    S, T, hip = b.b["shoulder"], b.b["top"], b.b["hip"]
    # cap: navy crown with a stiff visor and a badge
    b.add(part("hat", (hx, hy + r * 0.6), [
        poly([(hx - r * 0.95, hy + r * 0.45), (hx - r * 0.85, hy + r * 1.05), (hx + r * 0.6, hy + r * 1.12),
              (hx + r * 0.95, hy + r * 0.55)], '#223a6b', ol()),
        rect((hx, hy + r * 0.5), (r * 2.0, 0.05), '#e9e4d2', 0.01, ol(OUT, 0.01)),
        poly([(hx + r * 0.7, hy + r * 0.5), (hx + r * 1.55, hy + r * 0.38), (hx + r * 1.5, hy + r * 0.3),
              (hx + r * 0.7, hy + r * 0.38)], '#10203e', ol(OUT, 0.01)),
        circle((hx + r * 0.45, hy + r * 0.82), 0.025, '#d8b84a', ol(OUT, 0.008))], 54, "head"))
    # satchel strap across the chest, bag at the front hip
    b.sh("torso", line([(-0.15, T - 0.02), (0.17, hip + 0.2)], 0.045, '#6b4424', outline=ol(OUT, 0.01)))
    b.add(part("bag", (0.2, hip + 0.2), [
        poly([(0.04, hip - 0.02), (0.34, hip - 0.02), (0.36, hip + 0.26), (0.05, hip + 0.26)], '#8a5a30', ol()),
        rect((0.145, hip + 0.3), (0.08, 0.12), '#f4f1e6', 0, ol(OUT, 0.008)),
        rect((0.235, hip + 0.29), (0.09, 0.1), '#efe2b8', 0, ol(OUT, 0.008)),
        poly([(0.03, hip + 0.27), (0.37, hip + 0.27), (0.36, hip + 0.13), (0.05, hip + 0.14)], '#6b4424', ol()),
        rect((0.2, hip + 0.15), (0.04, 0.05), '#c0a050', 0.005, ol(OUT, 0.008))], 45, "torso"))
    b.sh("torso", rect((0.12, S - 0.12), (0.09, 0.06), '#24365c', 0.01))  # pocket flap
    b.extra("walk", wave("bag", "rotate", 6, 1.05, 0.3))
    return b, humanoid_anims(b, 'reach')


# --- shared pieces of clothing and kit ------------------------------------------------------------

def arc(c, r, a0, a1, n=10):
    return [(c[0] + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             c[1] + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def torso_span(body, y):
    """x extent of the torso's outline at height y."""
    pts = body.shirt_pts
    xs = []
    for i in range(len(pts)):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
        if (y0 - y) * (y1 - y) <= 0 and y0 != y1:
            xs.append(x0 + (x1 - x0) * (y - y0) / (y1 - y0))
    return (min(xs), max(xs)) if xs else (-0.2, 0.2)


def torso_band(body, y, h, color, inset=0.012, out=True):
    x0, x1 = torso_span(body, y)
    return rect(((x0 + x1) / 2, y), (x1 - x0 - 2 * inset, h), color, 0, ol(OUT, 0.01) if out else None)


def limb_band(body, partname, y, color, width=0.035, extra=0.03):
    """A stripe across a hanging limb (reflective bands, cuffs, armbands)."""
    p = body.parts[partname]
    x = p["pivot"][0]
    w = (body.b["arm"] if "arm" in partname.lower() else body.b["leg"]) + extra
    body.sh(partname, line([(x - w / 2, y), (x + w / 2, y)], width, color, caps="butt"))


def helmet(body, color, brim=0.05, back=0.0, top_extra=0.05, shine=True, name="hat", order=54, outline=True, low=0.38):
    """A dome over the top of the head; its front edge stays above the eyes."""
    hx, hy = body.head_c
    r = body.b["headr"]
    R0 = r + 0.035
    a0 = 22
    front_tip = (hx + R0 * math.cos(math.radians(a0)) + brim, hy + R0 * math.sin(math.radians(a0)) - 0.012)
    dome = arc((hx, hy + 0.01), R0, a0, 180, 14)
    pts = [front_tip] + dome + [(hx - R0 - back, hy - 0.01 - back * 0.6), (hx - r * 0.8, hy + 0.03),
                                (hx + r * 0.8, hy + r * low)]
    pts = [(x, y + (top_extra * max(0, (y - hy) / r))) for x, y in pts]
    shapes = [poly(pts, lin([(0, shade(color, 0.75)), (1, shade(color, 1.15))], (hx, hy), (hx, hy + r + 0.1)),
                   ol() if outline else None)]
    if shine:
        shapes.append(poly(arc((hx - 0.01, hy + 0.02), r - 0.01, 95, 150, 6) + arc((hx - 0.01, hy + 0.02), r - 0.05, 150, 95, 6),
                           alpha('#ffffff', 0.35)))
    body.add(part(name, (hx, hy + r), shapes, order, "head"))
    return pts


def peaked_cap(body, crown, band, visor, badge=None, tall=0.1):
    hx, hy = body.head_c
    r = body.b["headr"]
    shapes = [poly([(hx - r * 0.98, hy + r * 0.42), (hx - r * 1.05, hy + r * 0.75 + tall), (hx + r * 0.9, hy + r * 0.95 + tall),
                    (hx + r * 1.0, hy + r * 0.5)], crown, ol()),
              rect((hx, hy + r * 0.5), (r * 2.0, 0.055), band, 0.01, ol(OUT, 0.01)),
              poly([(hx + r * 0.7, hy + r * 0.48), (hx + r * 1.6, hy + r * 0.34), (hx + r * 1.55, hy + r * 0.26),
                    (hx + r * 0.7, hy + r * 0.34)], visor, ol(OUT, 0.01))]
    if badge:
        shapes.append(poly(star_pts((hx + r * 0.55, hy + r * 0.82), 0.035, 0.016, 5), badge, ol(OUT, 0.006)))
    body.add(part("hat", (hx, hy + r * 0.6), shapes, 54, "head"))


def hood(body, color, visor='#1d2b3a', filt='#5b6066', eyes_show=True):
    """A hazmat hood over the whole head with a window and a filter."""
    hx, hy = body.head_c
    r = body.b["headr"]
    T = body.b["top"]
    pts = [(hx - r - 0.06, T - 0.04)] + arc((hx, hy + 0.02), r + 0.06, 190, -10, 14)[::-1][::-1]
    pts = [(hx - r - 0.05, T - 0.05), (hx + r + 0.07, T - 0.03)] + arc((hx + 0.0, hy + 0.02), r + 0.07, -5, 195, 16)
    shapes = [poly(pts, lin([(0, shade(color, 0.8)), (1, shade(color, 1.12))], (hx, T), (hx, hy + r)), ol()),
              poly([(hx + 0.01, hy + 0.13), (hx + r + 0.05, hy + 0.09), (hx + r + 0.06, hy - 0.05), (hx + 0.03, hy - 0.06)],
                   alpha(visor, 0.82), ol('#101418', 0.014)),
              line([(hx + 0.05, hy + 0.1), (hx + 0.12, hy + 0.1)], 0.012, alpha('#ffffff', 0.5)),
              # folds
              line([(hx - r * 0.6, hy + r * 0.9), (hx - r * 0.75, hy + r * 0.2)], 0.012, shade(color, 0.7)),
              line([(hx - r * 0.2, T - 0.02), (hx - r * 0.35, hy - r * 0.45)], 0.012, shade(color, 0.7))]
    # respirator with filter canister below the window
    shapes += [rect((hx + r * 0.85, hy - 0.11), (0.1, 0.08), '#3a3e44', 0.02, ol()),
               circle((hx + r * 1.15, hy - 0.13), 0.055, filt, ol()),
               circle((hx + r * 1.15, hy - 0.13), 0.03, shade(filt, 0.7))]
    body.add(part("hood", (hx, hy), shapes, 53 if not eyes_show else 50, "head"))
    if eyes_show:
        # the hood sits under the eyes (order 50 after head shapes) so the eyes glare through the window
        pass


def letters_mp(c, h, color, width=0.014):
    x, y = c
    w = h * 0.55
    return [line([(x - w - 0.01, y - h / 2), (x - w - 0.01, y + h / 2), (x - w / 2 - 0.01, y), (x - 0.01, y + h / 2),
                  (x - 0.01, y - h / 2)], width, color, caps="butt"),
            line([(x + 0.02, y - h / 2), (x + 0.02, y + h / 2), (x + 0.02 + w * 0.7, y + h / 2), (x + 0.02 + w * 0.8, y + h * 0.15),
                  (x + 0.02, y + h * 0.05)], width, color, caps="butt")]


def camo(body, c1, c2, seed=1):
    b = body.b
    hip, S = b["hip"], b["shoulder"]
    spots = [(0.06, hip + 0.15), (-0.1, hip + 0.35), (0.1, S - 0.15), (-0.05, S - 0.05), (0.13, hip + 0.4)]
    for i, (x, y) in enumerate(spots):
        body.sh("torso", poly(blob((x * b["hw"] / 0.2, y), (0.06, 0.04), 7, 0.35, seed + i), c1 if i % 2 else c2))
    for side in ("Front", "Back"):
        dk = 1.0 if side == "Front" else 0.8
        x = body.parts["leg" + side]["pivot"][0]
        body.sh("leg" + side, poly(blob((x, hip - 0.15), (0.045, 0.06), 6, 0.3, seed + 9), shade(c1, dk)),
                poly(blob((x + 0.01, hip - 0.32), (0.04, 0.04), 6, 0.3, seed + 3), shade(c2, dk)))
        body.sh("shin" + side, poly(blob((x, b["knee"] - 0.12), (0.04, 0.05), 6, 0.3, seed + 5), shade(c1, dk)))
        body.sh("arm" + side, poly(blob((x * 0.9, S - 0.12), (0.04, 0.05), 6, 0.3, seed + 7), shade(c2, dk)))


def boots(body, color, top=0.26):
    """Tall boots drawn over the shins."""
    for side in ("Front", "Back"):
        dk = 1.0 if side == "Front" else 0.8
        x = body.parts["shin" + side]["pivot"][0]
        body.sh("shin" + side, line([(x, top), (x, 0.08)], body.b["leg"] + 0.03, shade(color, dk), caps="butt", outline=ol()),
                poly([(x - 0.095, 0.0), (x + 0.18, 0.0), (x + 0.185, 0.05), (x + 0.1, 0.11), (x - 0.09, 0.13)],
                     shade(color, dk), ol()),
                rect((x + 0.04, 0.012), (0.28, 0.025), shade(color, 0.5 * dk)))


def glove_hands(body, color, scale=1.0, cuff=None):
    """Replaces the bare hands with gloves (boxing gloves when scale is large)."""
    for side in ("Front", "Back"):
        dk = 1.0 if side == "Front" else 0.8
        p = body.parts["forearm" + side]
        x = p["pivot"][0]
        wr = body.wrist
        p["shapes"] = [s for s in p["shapes"] if not (s["type"] == "ellipse" or (s["type"] == "line" and s["width"] <= 0.02))]
        hr = body.b["hand"] * scale
        c = (x + 0.015 * scale, wr - hr * 0.8)
        if cuff:
            p["shapes"].append(rect((x, wr + 0.01), (body.b["arm"] + 0.05, 0.06), shade(cuff, dk), 0.015, ol()))
        p["shapes"].append(ellipse(c, (hr * 0.95, hr * 1.05), lin([(0, shade(color, 0.75 * dk)), (1, shade(color, 1.1 * dk))],
                                                                      (c[0] - hr, c[1] - hr), (c[0] + hr, c[1] + hr)), ol()))
        if scale > 1.3:  # the thumb of a boxing glove and a shine
            p["shapes"].append(ellipse((c[0] + hr * 0.7, c[1] + hr * 0.25), (hr * 0.35, hr * 0.45), shade(color, 0.9 * dk), ol()))
            p["shapes"].append(ellipse((c[0] - hr * 0.3, c[1] + hr * 0.4), (hr * 0.3, hr * 0.18), alpha('#ffffff', 0.35)))


def held(body, name, shapes_world, theta, order=58, side="Front"):
    """A held prop drawn as it looks in the pose where the forearm has turned by theta degrees
    (arm + forearm + torso lean): shapes given relative to the hand centre in world directions."""
    hx, hy = body.hand[side]
    t = math.radians(-theta)
    ct, st = math.cos(t), math.sin(t)

    def tr(p):
        return (hx + p[0] * ct - p[1] * st, hy + p[0] * st + p[1] * ct)
    out = []
    for s in shapes_world:
        s = copy.deepcopy(s)
        if "points" in s:
            s["points"] = R([tr(p) for p in s["points"]])
        if "center" in s:
            s["center"] = R(tr(s["center"]))
        if s["type"] == "rect" and abs(theta % 180) > 1e-3:
            # rectangles cannot turn: make it a polygon
            cx, cy = s.pop("center")
            w, h = s.pop("size")
            s.pop("corner", None)
            s["type"] = "polygon"
            s["points"] = R([tr_inv for tr_inv in [rot_about((cx, cy), (cx - w / 2, cy - h / 2), -theta),
                                                    rot_about((cx, cy), (cx + w / 2, cy - h / 2), -theta),
                                                    rot_about((cx, cy), (cx + w / 2, cy + h / 2), -theta),
                                                    rot_about((cx, cy), (cx - w / 2, cy + h / 2), -theta)]])
        if isinstance(s.get("fill"), dict):
            g = s["fill"]
            for k in ("from", "to", "center"):
                if k in g:
                    g[k] = R(tr(g[k]))
        out.append(s)
    x = 0.03 if side == "Front" else -0.03
    body.add(part(name, (hx, hy), out, order if side == "Front" else 8, "forearm" + side))


def rot_about(c, p, deg):
    a = math.radians(deg)
    dx, dy = p[0] - c[0], p[1] - c[1]
    return (c[0] + dx * math.cos(a) - dy * math.sin(a), c[1] + dx * math.sin(a) + dy * math.cos(a))


def pose_theta(pose, lean=-7):
    p = POSES[pose]
    return p['af'] + p['ff'] + lean
