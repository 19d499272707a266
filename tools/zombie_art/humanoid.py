# The shared zombie body: a side view facing +x, feet at y = 0, about 1.8 units tall.
# Limbs are drawn hanging straight down in the rest geometry; the animations pose them.
import math
from art import *

SKIN = '#8b9d7c'

NORMAL = dict(hw=0.2, waist=0.18, belly=0.0, leg=0.15, arm=0.12, headr=0.165, hip=0.86, knee=0.47,
              ankle=0.1, shoulder=1.39, top=1.46, hand=0.068)
BIG = dict(NORMAL, hw=0.27, waist=0.25, leg=0.2, arm=0.165, headr=0.175, hand=0.085)
FAT = dict(NORMAL, hw=0.23, waist=0.24, belly=0.13, leg=0.17, arm=0.13)
HUGE_FAT = dict(BIG, hw=0.28, waist=0.3, belly=0.16, leg=0.21)


def tear(c, r, seed=1, n=6):
    """A ragged hole: a round hole with uneven torn spikes."""
    pts = []
    for i in range(2 * n):
        a = math.pi * i / n + 0.3 * seed
        k = (1.0 if i % 2 == 0 else 0.72) * (0.8 + 0.35 * abs(math.sin(seed * 3.7 + i * 1.9)))
        pts.append((c[0] + r[0] * k * math.cos(a), c[1] + r[1] * k * math.sin(a)))
    return pts


class Body:
    def __init__(self, b, skin=SKIN):
        self.b = dict(b)
        self.skin = skin
        self.parts = {}
        self.order = []
        self.channels = {}   # extra channels per animation name ("*" = every animation)
        self.hidden = {}     # anim name -> parts hidden

    def add(self, p):
        self.parts[p["name"]] = p
        if p["name"] not in self.order:
            self.order.append(p["name"])
        return p

    def sh(self, name, *shapes):
        self.parts[name]["shapes"].extend(shapes)

    def front(self, name, *shapes):
        self.parts[name]["shapes"][0:0] = list(shapes)

    def extra(self, anim, ch):
        self.channels.setdefault(anim, []).append(ch)

    def part_list(self):
        return [self.parts[n] for n in self.order]

    # geometry shortcuts
    @property
    def neck(self):
        return (0.03, self.b["top"])

    @property
    def head_c(self):
        b = self.b
        return (0.07, b["top"] + b["headr"] + 0.005)

    def hand_c(self, front=True):
        b = self.b
        return (0.02 if front else -0.02, b["shoulder"] - 0.55)


def build(b=NORMAL, skin=SKIN, shirt='#c9c4b4', sleeves='short', pants='#3e4f6b', pants_style='long',
          shoes='#2b2622', torn=True, hair='#2f2a22', hair_style='messy', blood=True, shirt_fill=None,
          glove=None, eyes='dark', mouth=True):
    """Returns a Body with the standard parts: root, legs (thigh + shin), torso, head, jaw, eyes,
    arms (upper + forearm with hand)."""
    body = Body(b, skin)
    sk_d = shade(skin, 0.72)
    sk_back = shade(skin, 0.8)
    hip, knee, ankle = b["hip"], b["knee"], b["ankle"]
    S, T = b["shoulder"], b["top"]
    body.add(part("root", (0, 0), [], 0))

    # --- legs -------------------------------------------------------------------------------
    for side, x, order, dark in (("Back", -0.035, 20, 0.78), ("Front", 0.035, 30, 1.0)):
        pc = shade(pants, dark)
        skc = shade(skin, dark)
        thigh = []
        shin = []
        if pants_style == 'long':
            thigh.append(line([(x, hip), (x, knee)], b["leg"], pc, outline=ol()))
            hem = ankle + (0.12 if torn and side == "Front" else 0.06)
            shin.append(line([(x, knee), (x, hem)], b["leg"] * 0.94, pc, outline=ol()))
            if torn and side == "Front":
                shin.append(line([(x, hem), (x, ankle)], b["leg"] * 0.55, skc, outline=ol()))
                w = b["leg"] * 0.47
                shin.append(poly([(x - w, hem + 0.04), (x + w, hem + 0.04), (x + w, hem - 0.02), (x + w * 0.3, hem + 0.01),
                                  (x - w * 0.2, hem - 0.035), (x - w, hem)], pc))
        elif pants_style == 'shorts':
            thigh.append(line([(x, hip), (x, knee)], b["leg"] * 0.8, skc, outline=ol()))
            thigh.append(line([(x, hip + 0.02), (x, knee + 0.14)], b["leg"] + 0.05, pc, caps="butt", outline=ol()))
            shin.append(line([(x, knee), (x, ankle)], b["leg"] * 0.72, skc, outline=ol()))
        else:  # bare legs or covered by the caller
            thigh.append(line([(x, hip), (x, knee)], b["leg"] * 0.85, skc, outline=ol()))
            shin.append(line([(x, knee), (x, ankle)], b["leg"] * 0.72, skc, outline=ol()))
        if shoes:
            sc = shade(shoes, dark)
            shin.append(poly([(x - 0.085, 0.0), (x + 0.17, 0.0), (x + 0.175, 0.045), (x + 0.1, 0.1),
                              (x - 0.08, 0.12)], sc, ol(shade(shoes, 0.5), 0.015)))
        else:  # bare foot with toes
            shin.append(poly([(x - 0.07, 0.0), (x + 0.16, 0.0), (x + 0.17, 0.04), (x + 0.08, 0.085),
                              (x - 0.06, 0.11)], skc, ol()))
            for k in range(3):
                shin.append(line([(x + 0.1 + k * 0.025, 0.012), (x + 0.1 + k * 0.025, 0.035)], 0.008, sk_d))
        body.add(part("leg" + side, (x, hip), thigh, order, "root"))
        body.add(part("shin" + side, (x, knee), shin, order, "leg" + side))

    # --- torso ------------------------------------------------------------------------------
    hw, wa, be = b["hw"], b["waist"], b["belly"]
    torso = [rect((0, hip - 0.01), (2 * wa + 0.02, 0.2), pants, 0.05, ol())]
    hem_y = hip + 0.03
    hem = zigzag(-wa, wa + be * 0.6, hem_y, 0.05 if torn else 0.0, 7 if torn else 1)
    shirt_pts = hem + [(wa + be, hip + 0.25), (hw + be * 0.5, S - 0.1), (hw - 0.05, T), (-hw + 0.06, T),
                       (-hw, S - 0.08), (-wa - 0.01, hip + 0.2)]
    body.shirt_pts = shirt_pts
    if shirt:
        fill = shirt_fill or lin([(0, shade(shirt, 0.78)), (1, shirt)], (0, hip), (0, T))
        torso.append(poly(shirt_pts, fill, ol()))
    else:  # bare chest
        torso.append(poly(shirt_pts, lin([(0, shade(skin, 0.8)), (1, skin)], (0, hip), (0, T)), ol()))
    body.add(part("torso", (0, hip), torso, 40, "root"))

    if torn and shirt:
        # holes showing the skin, and a blood stain
        body.sh("torso", poly(tear((hw * 0.3, hip + 0.3), (0.05, 0.065), 3), sk_back, ol(shade(shirt, 0.55), 0.01)),
                poly(tear((-hw * 0.5, S - 0.22), (0.04, 0.05), 5), sk_back, ol(shade(shirt, 0.55), 0.01)))
    if blood:
        body.sh("torso", poly(blob((hw * 0.25, S - 0.12), (0.08, 0.055), 9, 0.35, 7), alpha('#6a1616', 0.85)),
                poly(blob((hw * 0.5, hip + 0.16), (0.03, 0.06), 6, 0.3, 2), alpha('#6a1616', 0.7)))

    # --- head -------------------------------------------------------------------------------
    hx, hy = body.head_c
    r = b["headr"]
    head = [line([(0.02, T - 0.08), (0.05, T + 0.06)], 0.1, sk_d, outline=ol()),
            circle((hx, hy), r, rad([(0, shade(skin, 1.12)), (0.7, skin), (1, shade(skin, 0.78))],
                                   (hx + 0.05, hy + 0.05), r * 1.3), ol(OUT, 0.02)),
            ellipse((hx - 0.07, hy - 0.01), (0.032, 0.048), sk_d, ol(OUT, 0.012)),
            # nose
            poly([(hx + r - 0.02, hy + 0.02), (hx + r + 0.04, hy - 0.03), (hx + r - 0.01, hy - 0.045)], shade(skin, 0.85),
                 ol(OUT, 0.012)),
            # sunken cheek and a wound
            poly(blob((hx + 0.02, hy - 0.05), (0.05, 0.03), 7, 0.2, 4), alpha(sk_d, 0.6)),
            line([(hx - 0.04, hy + 0.09), (hx + 0.02, hy + 0.12)], 0.012, '#5a2020')]
    if mouth:
        mx, my = hx + r * 0.55, hy - r * 0.55
        head.append(poly([(mx - 0.05, my + 0.01), (mx + 0.075, my + 0.02), (mx + 0.085, my - 0.03), (mx - 0.04, my - 0.035)],
                         '#2a0f0f'))
        for k in range(3):
            tx = mx - 0.025 + k * 0.035
            head.append(poly([(tx - 0.012, my + 0.012), (tx + 0.012, my + 0.014), (tx, my - 0.016)], '#ddd6b8'))
    body.add(part("head", body.neck, head, 50, "torso"))
    if hair and hair_style:
        hair_shapes(body, hair, hair_style)
    # eyes: dark sunken sockets
    ex, ey = hx + r * 0.62, hy + r * 0.18
    ec = {'dark': '#141414', 'glow': '#7ff7ff', 'red': '#ff3a2a', 'yellow': '#ffd84a'}[eyes]
    eyes_shapes = [ellipse((ex, ey), (0.042, 0.035), shade(skin, 0.45)),
                   ellipse((ex - 0.075, ey + 0.004), (0.03, 0.032), shade(skin, 0.45)),
                   circle((ex + 0.006, ey), 0.022, ec), circle((ex - 0.07, ey + 0.002), 0.016, ec)]
    if eyes == 'dark':
        eyes_shapes.append(circle((ex + 0.014, ey + 0.01), 0.006, '#c8c8b0'))
    body.add(part("eyes", (ex, ey), eyes_shapes, 51, "head"))
    body.eye = (ex, ey)
    if mouth:
        mx, my = hx + r * 0.55, hy - r * 0.55
        jaw = [ellipse((mx + 0.0, my - 0.035), (0.075, 0.04), shade(skin, 0.92), ol(OUT, 0.012))]
        for k in range(2):
            tx = mx - 0.01 + k * 0.04
            jaw.append(poly([(tx - 0.012, my - 0.012), (tx + 0.012, my - 0.012), (tx, my + 0.012)], '#ddd6b8'))
        body.add(part("jaw", (hx - 0.03, my - 0.01), jaw, 52, "head"))

    # --- arms -------------------------------------------------------------------------------
    for side, x, order, dark in (("Back", -0.03, 10, 0.78), ("Front", 0.03, 60, 1.0)):
        skc = shade(skin, dark)
        el = S - 0.27
        wr = S - 0.5
        up = [line([(x, S), (x, el)], b["arm"], skc, outline=ol())]
        fo = [line([(x, el), (x, wr)], b["arm"] * 0.9, skc, outline=ol())]
        if shirt and sleeves in ('short', 'long'):
            scol = shade(shirt, dark * 0.95)
            if sleeves == 'short':
                up.append(line([(x, S + 0.02), (x, S - 0.15)], b["arm"] + 0.06, scol, caps="butt", outline=ol()))
                w = (b["arm"] + 0.06) / 2
                up.append(poly([(x - w, S - 0.15), (x + w, S - 0.15), (x + w * 0.4, S - 0.19), (x - w * 0.3, S - 0.17)], scol))
            else:
                up.append(line([(x, S + 0.02), (x, el)], b["arm"] + 0.05, scol, outline=ol()))
                fo.append(line([(x, el), (x, wr + 0.05)], b["arm"] + 0.04, scol, outline=ol()))
                w = (b["arm"] + 0.04) / 2
                fo.append(poly([(x - w, wr + 0.05), (x + w, wr + 0.05), (x + w, wr + 0.03), (x + w * 0.3, wr + 0.0),
                                (x - w * 0.4, wr + 0.025)], scol))
        hc = (x + 0.01, wr - 0.045)
        if glove:
            fo.append(ellipse(hc, (b["hand"] * 1.05, b["hand"] * 1.2), shade(glove, dark), ol()))
        else:
            fo.append(ellipse(hc, (b["hand"] * 0.85, b["hand"]), skc, ol()))
            for k in range(3):  # clawed fingers
                fx = hc[0] - 0.025 + k * 0.025
                fo.append(line([(fx, hc[1] - b["hand"] * 0.6), (fx + 0.012, hc[1] - b["hand"] * 1.35)], 0.02, skc,
                               outline=ol(OUT, 0.008)))
        body.add(part("arm" + side, (x, S), up, order, "torso"))
        body.add(part("forearm" + side, (x, el), fo, order, "arm" + side))
    body.hand = {"Front": (0.04, S - 0.545), "Back": (-0.02, S - 0.545)}
    body.elbow = S - 0.27
    body.wrist = S - 0.5
    return body


def hair_shapes(body, hair, style):
    hx, hy = body.head_c
    r = body.b["headr"]
    if style == 'messy':
        pts = [(hx - r - 0.01, hy + 0.02), (hx - r * 0.8, hy + r * 0.75), (hx - r * 0.35, hy + r * 1.05),
               (hx - r * 0.2, hy + r * 0.85), (hx + r * 0.1, hy + r * 1.1), (hx + r * 0.25, hy + r * 0.88),
               (hx + r * 0.6, hy + r * 0.95), (hx + r * 0.8, hy + r * 0.55), (hx + r * 0.35, hy + r * 0.62),
               (hx - r * 0.3, hy + r * 0.55), (hx - r * 0.75, hy + r * 0.2)]
        body.sh("head", poly(pts, hair, ol(OUT, 0.012)))
    elif style == 'bald':
        body.sh("head", line([(hx - r * 0.5, hy + r * 0.7), (hx - r * 0.1, hy + r * 0.55)], 0.012, shade(body.skin, 0.6)),
                line([(hx - r * 0.3, hy + r * 0.82), (hx - r * 0.3, hy + r * 0.45)], 0.01, shade(body.skin, 0.6)))
    elif style == 'short':
        pts = [(hx - r - 0.01, hy + 0.0), (hx - r * 0.85, hy + r * 0.7), (hx - r * 0.2, hy + r * 1.04),
               (hx + r * 0.5, hy + r * 0.95), (hx + r * 0.85, hy + r * 0.55), (hx + r * 0.4, hy + r * 0.68),
               (hx - r * 0.5, hy + r * 0.45), (hx - r * 0.7, hy + 0.0)]
        body.sh("head", poly(pts, hair, ol(OUT, 0.012)))
    elif style == 'combover':
        pts = [(hx - r * 0.95, hy + r * 0.3), (hx - r * 0.6, hy + r * 0.85), (hx + r * 0.2, hy + r * 1.02),
               (hx + r * 0.55, hy + r * 0.85), (hx - r * 0.2, hy + r * 0.78), (hx - r * 0.75, hy + r * 0.2)]
        body.sh("head", poly(pts, hair, ol(OUT, 0.01)))


# --- poses and animations --------------------------------------------------------------------

POSES = {
    # armFront, forearmFront, armBack, forearmBack rest angles while walking/idling
    'reach': dict(af=76, ff=-6, ab=96, fb=-8, swing=7),
    'hang': dict(af=8, ff=10, ab=-4, fb=12, swing=22),
    'guard': dict(af=30, ff=100, ab=18, fb=118, swing=6),
    'carry': dict(af=40, ff=60, ab=62, fb=25, swing=5),
    'hold': dict(af=25, ff=55, ab=80, fb=-5, swing=8),
    'heavy': dict(af=6, ff=4, ab=80, fb=-6, swing=6),
    'raise': dict(af=112, ff=-12, ab=122, fb=-10, swing=6),
    'charge': dict(af=35, ff=70, ab=30, fb=75, swing=18),
}


def humanoid_anims(body, pose='reach', lean=-7, walk_freq=1.05, attack='swipe', heavy=False):
    p = POSES[pose]
    af, ff, ab, fb, sw = p['af'], p['ff'], p['ab'], p['fb'], p['swing']
    wf = walk_freq
    leg_amp = 19 if not heavy else 15
    has_jaw = "jaw" in body.parts
    A = {}
    idle = [wave("torso", "rotate", 2.5, 0.45, 0, lean), wave("torso", "offsetY", 0.012, 0.9),
            wave("head", "rotate", 6, 0.32, 0.2, -4),
            wave("armFront", "rotate", 4, 0.45, 0.1, af), wave("forearmFront", "rotate", 5, 0.45, 0.3, ff),
            wave("armBack", "rotate", 4, 0.45, 0.6, ab), wave("forearmBack", "rotate", 5, 0.45, 0.8, fb),
            wave("legFront", "rotate", 0, 1, 0, 4), wave("legBack", "rotate", 0, 1, 0, -5),
            wave("shinBack", "rotate", 0, 1, 0, -6)]
    if has_jaw:
        idle.append(wave("jaw", "rotate", 6, 0.7, 0, -6))
    A["idle"] = {"channels": idle}
    walk = [wave("legFront", "rotate", leg_amp, wf), wave("legBack", "rotate", leg_amp, wf, 0.5),
            wave("shinFront", "rotate", 13, wf, 0.75, -15), wave("shinBack", "rotate", 13, wf, 0.25, -15),
            wave("torso", "rotate", 3, wf, 0.25, lean), wave("torso", "offsetY", 0.025, 2 * wf, 0.1),
            wave("root", "rotate", 2, wf, 0),
            wave("head", "rotate", 7, wf, 0.1, -5),
            wave("armFront", "rotate", sw, wf, 0.5, af), wave("forearmFront", "rotate", 6, wf, 0.7, ff),
            wave("armBack", "rotate", sw, wf, 0.0, ab), wave("forearmBack", "rotate", 6, wf, 0.2, fb)]
    if has_jaw:
        walk.append(wave("jaw", "rotate", 8, wf * 2, 0, -8))
    A["walk"] = {"channels": walk}
    cf = 1.15
    climb = [wave("armFront", "rotate", 22, cf, 0, 162), wave("forearmFront", "rotate", 14, cf, 0.25, 12),
             wave("armBack", "rotate", 22, cf, 0.5, 162), wave("forearmBack", "rotate", 14, cf, 0.75, 12),
             wave("legFront", "rotate", 22, cf, 0.5, 28), wave("shinFront", "rotate", 18, cf, 0.75, -38),
             wave("legBack", "rotate", 22, cf, 0.0, 28), wave("shinBack", "rotate", 18, cf, 0.25, -38),
             wave("torso", "rotate", 2, cf, 0, 2), wave("torso", "offsetY", 0.03, 2 * cf),
             wave("head", "rotate", 4, cf, 0, 12)]
    A["climb"] = {"channels": climb}
    if attack == 'punch':
        att = [keys("armFront", "rotate", [(0, af), (0.12, af - 25), (0.24, 92), (0.38, 88), (0.5, af)]),
               keys("forearmFront", "rotate", [(0, ff), (0.12, ff + 20), (0.24, 0), (0.38, 5), (0.5, ff)]),
               keys("armBack", "rotate", [(0, ab), (0.24, ab - 20), (0.5, ab)]),
               keys("torso", "rotate", [(0, lean), (0.12, lean + 6), (0.24, lean - 14), (0.5, lean)]),
               keys("legFront", "rotate", [(0, 4), (0.24, 18), (0.5, 4)]),
               keys("legBack", "rotate", [(0, -5), (0.24, -16), (0.5, -5)])]
    elif attack == 'chop':
        att = [keys("armFront", "rotate", [(0, af), (0.18, 170), (0.3, 40), (0.42, 20), (0.55, af)]),
               keys("forearmFront", "rotate", [(0, ff), (0.18, 40), (0.3, 0), (0.55, ff)]),
               keys("armBack", "rotate", [(0, ab), (0.18, ab + 15), (0.3, ab - 15), (0.55, ab)]),
               keys("torso", "rotate", [(0, lean), (0.18, lean + 10), (0.3, lean - 18), (0.55, lean)]),
               keys("head", "rotate", [(0, -4), (0.18, 8), (0.3, -12), (0.55, -4)])]
    elif attack == 'bash':  # a charge with the shoulder (rugby, shields)
        att = [keys("torso", "rotate", [(0, lean), (0.12, lean + 8), (0.26, lean - 26), (0.5, lean)]),
               keys("root", "offsetX", [(0, 0), (0.12, -0.05), (0.26, 0.18), (0.5, 0)]),
               keys("armFront", "rotate", [(0, af), (0.26, af + 25), (0.5, af)]),
               keys("legFront", "rotate", [(0, 4), (0.26, 30), (0.5, 4)]),
               keys("legBack", "rotate", [(0, -5), (0.26, -25), (0.5, -5)])]
    else:  # swipe with both clawed hands and a bite
        att = [keys("armFront", "rotate", [(0, af), (0.16, 150), (0.3, 25), (0.5, af)]),
               keys("forearmFront", "rotate", [(0, ff), (0.16, 30), (0.3, -15), (0.5, ff)]),
               keys("armBack", "rotate", [(0, ab), (0.2, 135), (0.34, 35), (0.5, ab)]),
               keys("torso", "rotate", [(0, lean), (0.16, lean + 8), (0.3, lean - 16), (0.5, lean)]),
               keys("head", "rotate", [(0, -4), (0.16, 6), (0.3, -14), (0.5, -4)])]
    if has_jaw:
        att.append(keys("jaw", "rotate", [(0, -4), (0.2, -4), (0.3, -28), (0.42, -2), (0.5, -4)]))
    A["attack"] = {"loop": False, "duration": 0.55 if attack == 'chop' else 0.5, "channels": att}
    A["hurt"] = {"loop": False, "duration": 0.3, "channels": [
        keys("torso", "rotate", [(0, lean), (0.07, lean + 14), (0.3, lean)]),
        keys("head", "rotate", [(0, -4), (0.07, 18), (0.3, -4)]),
        keys("root", "offsetX", [(0, 0), (0.07, -0.06), (0.3, 0)])]}
    death = [keys("root", "rotate", [(0, 0), (0.15, -7), (0.7, 86), (0.8, 80), (0.9, 84)]),
             keys("root", "offsetY", [(0, 0), (0.7, 0.12), (0.9, 0.1)]),
             keys("root", "offsetX", [(0, 0), (0.7, 0.2), (0.9, 0.2)]),
             keys("torso", "rotate", [(0, lean), (0.3, lean - 10), (0.8, 4)]),
             keys("head", "rotate", [(0, -4), (0.3, -25), (0.75, 22), (0.9, 15)]),
             keys("armFront", "rotate", [(0, af), (0.35, 60), (0.8, 155), (0.9, 165)]),
             keys("forearmFront", "rotate", [(0, ff), (0.8, -20)]),
             keys("armBack", "rotate", [(0, ab), (0.8, 175)]),
             keys("legFront", "rotate", [(0, 0), (0.3, 15), (0.8, 30), (0.9, 25)]),
             keys("shinFront", "rotate", [(0, 0), (0.8, -30)]),
             keys("legBack", "rotate", [(0, 0), (0.8, -8)]),
             keys("eyes", "scaleY", [(0, 1), (0.6, 1), (0.75, 0.25)])]
    if has_jaw:
        death.append(keys("jaw", "rotate", [(0, -4), (0.4, -30), (0.9, -20)]))
    A["death"] = {"loop": False, "duration": 1.0, "channels": death}
    apply_extras(body, A)
    return A


def apply_extras(body, A):
    for name, chans in body.channels.items():
        targets = A.keys() if name == '*' else [name]
        for t in targets:
            # an extra channel replaces a base channel of the same part and property
            for c in chans:
                A[t]["channels"] = [x for x in A[t]["channels"]
                                    if not (x["part"] == c["part"] and x["property"] == c["property"] and name != '*')]
                A[t]["channels"].append(c)
    for name, hid in body.hidden.items():
        A[name]["hide"] = hid
