# Kinds 3-32.
from kinds import *
import humanoid as H

BOSS = 1.45


def muscles(body, strong=1.0):
    b = body.b
    S, hip, hw = b["shoulder"], b["hip"], b["hw"]
    d = shade(body.skin, 0.62)
    body.sh("torso",
            line(arc((hw * 0.35, S - 0.1), hw * 0.55, 200, 330, 6), 0.014 * strong, d),          # pectoral
            line([(hw * 0.55, hip + 0.42), (hw * 0.55, hip + 0.1)], 0.01, d),                     # abs
            line([(hw * 0.2, hip + 0.3), (hw * 0.85, hip + 0.3)], 0.01, d),
            line([(hw * 0.2, hip + 0.18), (hw * 0.85, hip + 0.18)], 0.01, d),
            line([(-hw * 0.5, S - 0.25), (-hw * 0.2, S - 0.45)], 0.012, shade('#7a2a2a', 1.0)),    # scar
            line([(-hw * 0.42, S - 0.3), (-hw * 0.32, S - 0.28)], 0.008, '#3a1a1a'))


def shorts_band(body, color, stripe=None):
    b = body.b
    w = b["waist"] + b["belly"] * 0.4
    body.sh("torso", rect((b["belly"] * 0.2, b["hip"] + 0.05), (2 * w + 0.04, 0.09), color, 0.02, ol()))
    if stripe:
        body.sh("torso", rect((b["belly"] * 0.2, b["hip"] + 0.05), (2 * w + 0.04, 0.025), stripe, 0))


# 3 / 5 boxers --------------------------------------------------------------------------------------

def boxer_body(big):
    bb = dict(H.BIG, hw=0.29, arm=0.18, leg=0.2) if big else dict(H.NORMAL, hw=0.22, arm=0.13)
    shorts = '#1f4fa8' if big else '#c42a22'
    b = build(b=bb, shirt=None, pants=shorts, pants_style='shorts', shoes='#f0ece0' if big else '#b02018',
              hair='#2a221a', hair_style='short' if not big else 'bald', torn=False, blood=False,
              skin=shade(H.SKIN, 1.04))
    muscles(b, 1.4 if big else 1.0)
    glove_hands(b, '#d41e1e', 2.0 if big else 1.8, cuff='#f2f2f2')
    # high boxing boots
    for side in ("Front", "Back"):
        dk = 1.0 if side == "Front" else 0.8
        x = b.parts["shin" + side]["pivot"][0]
        col = '#f0ece0' if big else '#b02018'
        b.sh("shin" + side, line([(x, 0.3), (x, 0.06)], b.b["leg"] * 0.8 + 0.03, shade(col, dk), caps="butt", outline=ol()),
             line([(x - 0.05, 0.2), (x + 0.05, 0.24)], 0.01, shade(col, 0.5)),
             line([(x - 0.05, 0.13), (x + 0.05, 0.17)], 0.01, shade(col, 0.5)))
    return b


@kind(3, "zombie_boxer_boss", "zombieBoxerBoss",
      "boss: a hulking champion boxer, bare muscled torso, blue star shorts, gold title belt, huge red gloves, black eye",
      boss=True, scale=BOSS)
def boxer_boss():
    b = boxer_body(True)
    bb = b.b
    shorts_band(b, '#f2f2f2')
    for i, (x, y) in enumerate([(0.08, 0.78), (-0.12, 0.72), (0.2, 0.7)]):
        b.sh("torso", poly(star_pts((x, y), 0.04, 0.017), '#f2f2f2'))
    # championship belt
    w = bb["waist"] + 0.03
    b.sh("torso", rect((0, bb["hip"] + 0.14), (2 * w, 0.1), '#d8a82a', 0.02, ol('#5a4010', 0.015)),
         ellipse((0.12, bb["hip"] + 0.14), (0.11, 0.08), lin([(0, '#b8861a'), (1, '#ffe27a')]), ol('#5a4010', 0.015)),
         poly(star_pts((0.12, bb["hip"] + 0.14), 0.045, 0.02), '#c8201a'))
    hx, hy = b.head_c
    r = bb["headr"]
    # swollen black eye, a cut brow and a torn headband
    b.sh("head", ellipse((hx + r * 0.6, hy + r * 0.15), (0.07, 0.06), '#3b2a4a'),
         line([(hx + r * 0.35, hy + r * 0.55), (hx + r * 0.8, hy + r * 0.45)], 0.016, '#8a1a1a'),
         line(arc((hx, hy + 0.01), r + 0.005, 20, 170, 8), 0.05, '#c42a22', caps="butt"),
         poly([(hx - r * 0.95, hy + r * 0.35), (hx - r * 1.5, hy + r * 0.05), (hx - r * 1.35, hy - r * 0.1),
               (hx - r * 0.95, hy + r * 0.15)], '#c42a22', ol()))
    b.extra("walk", wave("torso", "rotate", 4, 1.0, 0.25, -9))
    return b, humanoid_anims(b, 'guard', lean=-9, attack='punch', walk_freq=1.0, heavy=True)


@kind(5, "zombie_boxer", "zombieBoxer", "bare-chested boxer in red shorts, red headguard and big red gloves")
def boxer():
    b = boxer_body(False)
    shorts_band(b, '#f2f2f2', '#c42a22')
    hx, hy = b.head_c
    r = b.b["headr"]
    # padded headguard leaving the face open
    g = '#c42a22'
    b.add(part("hat", (hx, hy + r), [
        poly(arc((hx, hy), r + 0.035, 40, 200, 12) + [(hx - r * 0.55, hy - r * 0.6), (hx - r * 0.2, hy - r * 0.2),
                                                        (hx + r * 0.35, hy + r * 0.5)], g, ol()),
        ellipse((hx - r * 0.1, hy - r * 0.1), (r * 0.35, r * 0.42), shade(g, 0.8), ol()),
        line(arc((hx, hy), r + 0.01, 60, 150, 6), 0.02, alpha('#ffffff', 0.35))], 54, "head"))
    return b, humanoid_anims(b, 'guard', attack='punch', walk_freq=1.15)


# 4 tracksuit ----------------------------------------------------------------------------------------

@kind(4, "zombie_sj", "zombieSJ", "blue tracksuit jogger: zipped sports jacket and trousers with white stripes, hood down, white sneakers")
def sj():
    suit = '#2f58b0'
    b = build(shirt=suit, sleeves='long', pants=shade(suit, 0.85), shoes='#eeeeee', hair='#5a4a30', hair_style='messy')
    S, T, hip = b.b["shoulder"], b.b["top"], b.b["hip"]
    for side in ("Front", "Back"):
        dk = 1.0 if side == "Front" else 0.8
        x = b.parts["arm" + side]["pivot"][0]
        w = '#f2f2f2' if side == "Front" else '#c8c8c8'
        b.sh("arm" + side, line([(x + 0.035, S), (x + 0.035, b.elbow)], 0.02, w, caps="butt"),
             line([(x + 0.055, S), (x + 0.055, b.elbow)], 0.012, w, caps="butt"))
        b.parts["forearm" + side]["shapes"].insert(3, line([(x + 0.035, b.elbow), (x + 0.035, b.wrist + 0.06)], 0.02, w, caps="butt"))
        xl = b.parts["leg" + side]["pivot"][0]
        b.sh("leg" + side, line([(xl - 0.04, hip), (xl - 0.04, b.b["knee"])], 0.02, w, caps="butt"))
        b.parts["shin" + side]["shapes"].insert(1, line([(xl - 0.04, b.b["knee"]), (xl - 0.04, 0.2)], 0.02, w, caps="butt"))
    b.sh("torso", line([(0.17, T - 0.02), (0.2, hip + 0.05)], 0.012, '#c8c8c8'),       # zip
         line([(-0.2, S - 0.02), (0.18, S - 0.02)], 0.02, '#f2f2f2', caps="butt"),      # yoke stripe
         rect((0.1, S - 0.08), (0.06, 0.04), '#f2f2f2', 0.01),                          # logo
         stain((0.12, hip + 0.25), (0.05, 0.07), 13))
    # the hood bunched behind the neck
    b.add(part("hoodDown", (-0.1, T), [poly([(-0.22, T - 0.1), (-0.05, T - 0.02), (0.0, T + 0.07), (-0.12, T + 0.12),
                                             (-0.24, T + 0.02)], shade(suit, 0.8), ol())], 45, "torso"))
    return b, humanoid_anims(b, 'reach', walk_freq=1.2)


# 6 / 8 firemen ----------------------------------------------------------------------------------------

def fireman_body(big):
    coat = '#c8a040'
    b = build(b=dict(H.BIG, hw=0.28) if big else H.NORMAL, shirt=coat, sleeves='long', pants='#34302a', shoes='#1a1a1a',
              hair=None, torn=True)
    bb = b.b
    S, hip = bb["shoulder"], bb["hip"]
    for y in (hip + 0.12, S - 0.3):
        b.sh("torso", torso_band(b, y, 0.055, '#e8e030'), torso_band(b, y, 0.022, '#d0d4d8', out=False))
    b.sh("torso", line([(0.04, bb["top"] - 0.02), (0.07, hip + 0.02)], 0.014, shade(coat, 0.6)))
    for i in range(3):
        b.sh("torso", rect((0.1, hip + 0.2 + i * 0.15), (0.05, 0.025), '#2a2a2a', 0.008))
    for side in ("Front", "Back"):
        limb_band(b, "forearm" + side, b.wrist + 0.12, '#e8e030', 0.045, 0.06)
        limb_band(b, "shin" + side, 0.28, '#e8e030', 0.045, 0.04)
    boots(b, '#1e1e1e', 0.24)
    # red fire helmet with a front shield and a long back brim
    hx, hy = b.head_c
    r = bb["headr"]
    helmet(b, '#c81e1a', brim=0.05, back=0.1, top_extra=0.05)
    b.sh("hat", poly([(hx + r * 0.25, hy + r * 0.55), (hx + r * 0.75, hy + r * 0.6), (hx + r * 0.72, hy + r * 1.05),
                      (hx + r * 0.28, hy + r * 1.12)], '#f0d040', ol()),
         line([(hx - r * 0.5, hy + r * 1.15), (hx + r * 0.2, hy + r * 1.3)], 0.03, shade('#c81e1a', 0.7)))
    return b


@kind(6, "zombie_fireman_boss", "zombieFiremanBoss",
      "boss: a giant fire-fighter in khaki turnout coat with reflective bands, red helmet, gas mask, air tank and fire axe",
      boss=True, scale=BOSS)
def fireman_boss():
    b = fireman_body(True)
    bb = b.b
    S, hip, T = bb["shoulder"], bb["hip"], bb["top"]
    hx, hy = b.head_c
    r = bb["headr"]
    # air tank on the back
    b.add(part("tank", (-0.3, S), [rect((-0.33, S - 0.25), (0.17, 0.62), lin([(0, '#8a8f96'), (0.5, '#e0e4e8'), (1, '#8a8f96')],
                                                                       (-0.42, 0), (-0.24, 0)), 0.07, ol()),
                                   rect((-0.33, S + 0.07), (0.07, 0.06), '#2a2a2a', 0.01, ol()),
                                   line([(-0.3, S + 0.1), (-0.15, T + 0.05), (hx + r * 0.6, hy - r * 0.75)], 0.03, '#2a2a2a')],
                       15, "torso"))
    # gas mask over the face
    b.sh("head", ellipse((hx + r * 0.55, hy - r * 0.05), (r * 0.6, r * 0.72), '#2e3236', ol()),
         ellipse((hx + r * 0.7, hy + r * 0.2), (r * 0.28, r * 0.22), alpha('#9fb8c8', 0.75), ol(OUT, 0.012)),
         circle((hx + r * 1.05, hy - r * 0.45), r * 0.28, '#4a4e54', ol()))
    b.parts["eyes"]["shapes"] = [circle(b.eye, 0.025, '#ff5a2a'), circle((b.eye[0] - 0.07, b.eye[1]), 0.018, '#ff5a2a')]
    del b.parts["jaw"]
    b.order.remove("jaw")
    th = pose_theta('hold')
    held(b, "axe", [line([(0, -0.25), (0, 0.62)], 0.05, '#8a5a2a', outline=ol()),
                    poly([(0.0, 0.48), (0.22, 0.55), (0.28, 0.42), (0.24, 0.3), (0.0, 0.4)], lin([(0, '#c81e1a'), (1, '#e84a3a')]), ol()),
                    poly([(0.24, 0.3), (0.28, 0.42), (0.22, 0.55), (0.27, 0.56), (0.33, 0.42), (0.28, 0.28)], '#d8dce0', ol()),
                    poly([(0.0, 0.44), (-0.16, 0.5), (-0.14, 0.44), (0.0, 0.4)], '#4a4e54', ol())], th)
    return b, humanoid_anims(b, 'hold', attack='chop', heavy=True, walk_freq=0.95)


@kind(8, "zombie_fireman", "zombieFireman", "fire-fighter in khaki turnout coat with yellow reflective bands, red helmet, tall boots")
def fireman():
    b = fireman_body(False)
    return b, humanoid_anims(b, 'reach')


# 7 board ---------------------------------------------------------------------------------------------

@kind(7, "zombie_board", "zombieBoard", "red plaid shirt and jeans, carries a nailed plank board before him as a shield")
def board():
    b = build(shirt='#b03a2a', sleeves='long', pants='#44536e', hair='#6a4a20', shoes='#4a3624')
    S, hip = b.b["shoulder"], b.b["hip"]
    # plaid
    for y in (hip + 0.15, hip + 0.35, S - 0.12):
        b.sh("torso", torso_band(b, y, 0.02, alpha('#2a1010', 0.6), out=False))
    for x in (-0.1, 0.05, 0.16):
        b.sh("torso", line([(x, hip + 0.05), (x, S + 0.03)], 0.018, alpha('#2a1010', 0.5), caps="butt"))
    th = pose_theta('carry')
    wood = '#b88a52'
    planks = []
    for i, dx in enumerate((-0.17, 0.0, 0.17)):
        c = (0.13 + dx * 0.0, 0.0)
    # three vertical planks, a cross batten and nails; held in front of the body
    bw, bh = 0.56, 1.0
    cx, cy = 0.17, -0.12
    for i in range(3):
        x0 = cx - bw / 2 + i * bw / 3
        col = shade(wood, [1.0, 0.9, 1.06][i])
        planks.append(poly([(x0 + 0.005, cy - bh / 2 + [0, 0.03, -0.02][i]), (x0 + bw / 3 - 0.005, cy - bh / 2 + [0.02, 0, 0.04][i]),
                            (x0 + bw / 3 - 0.005, cy + bh / 2 - [0.05, 0, 0.02][i]), (x0 + 0.005, cy + bh / 2 - [0, 0.06, 0][i])],
                           lin([(0, shade(col, 0.8)), (1, col)]), ol('#4a3018', 0.015)))
        planks.append(line([(x0 + 0.06, cy - 0.3), (x0 + 0.07, cy + 0.1)], 0.008, shade(col, 0.65)))
    planks.append(poly([(cx - bw / 2 - 0.02, cy + 0.25), (cx + bw / 2 + 0.02, cy + 0.3), (cx + bw / 2 + 0.02, cy + 0.2),
                        (cx - bw / 2 - 0.02, cy + 0.15)], shade(wood, 0.75), ol('#4a3018', 0.015)))
    planks.append(poly([(cx - bw / 2 - 0.02, cy - 0.28), (cx + bw / 2 + 0.02, cy - 0.2), (cx + bw / 2 + 0.02, cy - 0.3),
                        (cx - bw / 2 - 0.02, cy - 0.38)], shade(wood, 0.75), ol('#4a3018', 0.015)))
    for (x, y) in [(-0.2, 0.22), (0.0, 0.25), (0.2, 0.27), (-0.2, -0.32), (0.0, -0.28), (0.2, -0.25)]:
        planks.append(circle((cx + x, cy + y), 0.014, '#505458'))
    planks.append(line([(cx + 0.22, cy + 0.35), (cx + 0.34, cy + 0.4)], 0.012, '#6a6e72'))  # a bent nail
    planks.append(stain((cx - 0.05, cy + 0.05), (0.06, 0.09), 21, 0.7))
    held(b, "board", planks, th, order=65)
    return b, humanoid_anims(b, 'carry', walk_freq=1.0)


# 9 / 10 police ---------------------------------------------------------------------------------------

@kind(10, "zombie_policeman", "zombiePoliceman", "police officer: navy uniform, peaked cap with star badge, belt with holster, baton")
def policeman():
    navy = '#24345a'
    b = build(shirt=navy, sleeves='long', pants='#1a2238', shoes='#111111', hair='#2a2018', hair_style='short')
    S, hip, T = b.b["shoulder"], b.b["hip"], b.b["top"]
    peaked_cap(b, navy, '#101010', '#0a0a0a', badge='#e8c040')
    b.sh("torso", poly(star_pts((0.08, S - 0.12), 0.045, 0.02, 6), '#e8c040', ol('#6a5010', 0.008)),
         rect((0.13, S - 0.25), (0.09, 0.05), shade(navy, 0.8), 0.01),
         line([(0.12, T - 0.03), (0.14, hip + 0.05)], 0.01, shade(navy, 0.6)),
         rect((-0.2, S - 0.02), (0.08, 0.035), shade(navy, 1.3), 0.005))  # shoulder tab
    belt(b, '#141414', '#c0c0c0')
    b.sh("torso", rect((-0.12, hip - 0.02), (0.1, 0.16), '#141414', 0.02, ol()))  # holster
    th = pose_theta('hold')
    held(b, "baton", [line([(0, -0.1), (0, 0.55)], 0.05, '#1a1a1a', outline=ol('#000000', 0.01)),
                      line([(0, 0.0), (-0.1, 0.0)], 0.035, '#1a1a1a')], th)
    return b, humanoid_anims(b, 'hold', attack='chop')


@kind(9, "zombie_policeman_boss", "zombiePolicemanBoss",
      "boss: a huge riot policeman, black helmet with visor, armoured vest, see-through riot shield and baton",
      boss=True, scale=BOSS)
def policeman_boss():
    navy = '#1c2844'
    b = build(b=dict(H.BIG, hw=0.29), shirt=navy, sleeves='long', pants='#141a2c', shoes='#0a0a0a', hair=None)
    bb = b.b
    S, hip, T = bb["shoulder"], bb["hip"], bb["top"]
    hx, hy = b.head_c
    r = bb["headr"]
    helmet(b, '#1a1a1e', brim=0.02, back=0.04, top_extra=0.06)
    b.sh("hat", poly([(hx + r * 0.2, hy + r * 0.75), (hx + r * 1.35, hy + r * 0.55), (hx + r * 1.4, hy - r * 0.55),
                      (hx + r * 0.6, hy - r * 0.7)], alpha('#8ab4d8', 0.45), ol('#101418', 0.015)),
         line([(hx + r * 0.5, hy + r * 0.45), (hx + r * 1.1, hy + r * 0.35)], 0.015, alpha('#ffffff', 0.6)))
    # vest with a POLICE band
    x0, x1 = torso_span(b, S - 0.2)
    b.sh("torso", poly([(x0 + 0.02, hip + 0.12), (x1 - 0.02, hip + 0.12), (x1 - 0.02, S - 0.02), (x0 + 0.02, S - 0.02)],
                       '#2a2e34', ol()),
         torso_band(b, S - 0.2, 0.08, '#f2f2f2'))
    for i in range(5):
        b.sh("torso", rect((x0 + 0.09 + i * 0.075, S - 0.2), (0.04, 0.05), '#1a1a1a'))
    for i in range(3):
        b.sh("torso", rect((x0 + 0.12 + i * 0.13, hip + 0.2), (0.1, 0.09), '#34383e', 0.015, ol()))
    belt(b, '#111111', '#888888')
    # shoulder pads and knee pads
    for side in ("Front", "Back"):
        dk = 1.0 if side == "Front" else 0.8
        x = b.parts["arm" + side]["pivot"][0]
        b.sh("arm" + side, ellipse((x, S - 0.03), (0.12, 0.1), shade('#2a2e34', dk), ol()))
        xl = b.parts["shin" + side]["pivot"][0]
        b.sh("shin" + side, ellipse((xl + 0.03, bb["knee"] - 0.02), (0.09, 0.08), shade('#2a2e34', dk), ol()))
    # riot shield strapped before the chest
    b.add(part("shield", (0.3, 1.0), [
        rect((0.34, 1.02), (0.5, 1.05), lin([(0, alpha('#a8c8e0', 0.35)), (1, alpha('#d8ecf8', 0.5))]), 0.05,
             ol(alpha('#203040', 0.9), 0.025)),
        rect((0.34, 1.2), (0.46, 0.1), alpha('#1a1a1a', 0.8)),
        line([(0.17, 0.7), (0.28, 1.45)], 0.02, alpha('#ffffff', 0.4)),
        line([(0.42, 0.8), (0.5, 0.62)], 0.012, alpha('#ffffff', 0.6))] +
        [rect((0.17 + i * 0.085, 1.2), (0.045, 0.05), alpha('#f2f2f2', 0.9)) for i in range(5)], 56, "torso"))
    th = pose_theta('hold')
    held(b, "baton", [line([(0, -0.1), (0, 0.65)], 0.065, '#1a1a1a', outline=ol('#000000', 0.01)),
                      line([(0, 0.0), (-0.12, 0.0)], 0.04, '#1a1a1a')], th)
    b.parts["eyes"]["shapes"][2]["fill"] = '#d02020'
    return b, humanoid_anims(b, 'hold', attack='chop', heavy=True, walk_freq=0.95)


# 11 / 12 office ----------------------------------------------------------------------------------------

def glasses(body, frame='#1a1a1a', tint=None):
    ex, ey = body.eye
    body.add(part("glasses", (ex, ey), [
        rect((ex + 0.005, ey), (0.075, 0.055), alpha(tint, 0.5) if tint else alpha('#c8e0f0', 0.25), 0.012, ol(frame, 0.012)),
        rect((ex - 0.075, ey + 0.003), (0.05, 0.05), alpha(tint, 0.5) if tint else alpha('#c8e0f0', 0.25), 0.01, ol(frame, 0.012)),
        line([(ex - 0.05, ey + 0.01), (ex - 0.035, ey + 0.01)], 0.01, frame),
        line([(ex - 0.1, ey + 0.01), (ex - 0.16, ey + 0.0)], 0.01, frame)], 53, "head"))


@kind(12, "zombie_office", "zombieOffice", "office clerk: white shirt, loosened blue tie, grey trousers, glasses and a lanyard badge")
def office():
    b = build(shirt='#e8ecef', sleeves='long', pants='#55585e', shoes='#1e1a18', hair='#3a2a1a', hair_style='short')
    S, hip, T = b.b["shoulder"], b.b["hip"], b.b["top"]
    b.sh("torso", poly([(0.1, T - 0.02), (0.15, T - 0.08), (0.2, T - 0.02)], '#d0d4d8', ol(OUT, 0.01)),  # collar
         poly([(0.13, T - 0.06), (0.17, T - 0.06), (0.19, hip + 0.35), (0.15, hip + 0.28), (0.12, hip + 0.34)], '#2a5aa8', ol(OUT, 0.01)),
         line([(0.02, T - 0.01), (0.05, S - 0.3)], 0.01, '#c82020'), line([(0.17, T - 0.01), (0.1, S - 0.3)], 0.01, '#c82020'),
         rect((0.07, S - 0.34), (0.07, 0.09), '#f8f8f8', 0.01, ol(OUT, 0.01)),
         rect((0.07, S - 0.33), (0.04, 0.03), '#6a8ab8'),
         stain((0.0, hip + 0.2), (0.07, 0.05), 3, 0.6), poly(blob((0.15, S - 0.12), (0.035, 0.03), 6, 0.3, 2), alpha('#7a5a30', 0.7)))
    belt(b, '#2a2018', '#b8b8b8')
    glasses(b)
    th = pose_theta('reach')
    return b, humanoid_anims(b, 'reach')


@kind(11, "zombie_office_boss", "zombieOfficeBoss",
      "boss: the fat former boss in a charcoal suit, red tie, bald comb-over, glasses, leather briefcase",
      boss=True, scale=BOSS)
def office_boss():
    suit = '#3a3e46'
    b = build(b=H.HUGE_FAT, shirt=suit, sleeves='long', pants=shade(suit, 0.9), shoes='#0e0e0e', hair='#5a5048',
              hair_style='combover', skin=shade(H.SKIN, 1.05))
    bb = b.b
    S, hip, T = bb["shoulder"], bb["hip"], bb["top"]
    x0, x1 = torso_span(b, hip + 0.3)
    # the shirt front bulging between the lapels, the tie on the belly
    b.sh("torso", poly([(0.06, T - 0.02), (x1 - 0.02, T - 0.05), (x1 - 0.005, S - 0.2), (x1 + 0.0, hip + 0.28), (x1 - 0.06, hip + 0.07),
                        (0.16, hip + 0.18)], '#e4e8ea', ol(OUT, 0.012)),
         poly([(x1 - 0.16, T - 0.05), (x1 - 0.1, T - 0.05), (x1 - 0.04, hip + 0.3), (x1 - 0.1, hip + 0.2), (x1 - 0.15, hip + 0.32)],
              '#b81a1a', ol(OUT, 0.01)),
         line([(0.05, T - 0.02), (0.2, S - 0.25), (0.17, hip + 0.15)], 0.03, shade(suit, 0.7)),
         rect((-0.15, S - 0.22), (0.1, 0.02), '#c8c8c8', 0.0),
         stain((x1 - 0.05, hip + 0.38), (0.05, 0.06), 17))
    for i in range(2):
        b.sh("torso", circle((x1 - 0.03, hip + 0.12 + i * 0.14), 0.014, '#f2f2f2'))
    glasses(b, '#2a1a10')
    hx, hy = b.head_c
    r = bb["headr"]
    b.sh("head", ellipse((hx - 0.02, hy - r * 0.85), (r * 0.85, r * 0.3), shade(b.skin, 0.88), ol()))  # double chin
    th = pose_theta('heavy')
    held(b, "briefcase", [rect((0.03, -0.22), (0.42, 0.3), lin([(0, '#4a2e18'), (1, '#7a4e28')]), 0.04, ol('#1a0e06', 0.02)),
                          line([(-0.05, -0.04), (-0.05, 0.04), (0.1, 0.04), (0.1, -0.04)], 0.025, '#3a2410'),
                          rect((0.03, -0.14), (0.06, 0.04), '#d8b848', 0.008),
                          line([(-0.17, -0.3), (0.23, -0.3)], 0.01, '#2a1a0a')], th)
    return b, humanoid_anims(b, 'heavy', heavy=True, walk_freq=0.9)


# 13 / 22 / 23 hazmat --------------------------------------------------------------------------------------

def hazmat_body(color, big=False, glove='#e8c020', boot='#1a1a1a'):
    b = build(b=dict(H.BIG, hw=0.3, waist=0.27) if big else dict(H.NORMAL, hw=0.22, waist=0.2, leg=0.17, arm=0.14),
              shirt=color, sleeves='long', pants=color, shoes=boot, hair=None, torn=False, blood=False, mouth=False)
    bb = b.b
    S, hip, T = bb["shoulder"], bb["hip"], bb["top"]
    # the suit hides the pelvis seam: no belt, a zip and folds
    b.sh("torso", line([(0.12, T - 0.05), (0.15, hip - 0.02)], 0.014, shade(color, 0.6)),
         line([(-0.08, S - 0.05), (-0.12, hip + 0.15)], 0.012, shade(color, 0.75)),
         line([(0.0, hip + 0.1), (0.15, hip + 0.05)], 0.012, shade(color, 0.75)))
    glove_hands(b, glove, 1.15)
    for side in ("Front", "Back"):
        limb_band(b, "forearm" + side, b.wrist + 0.04, '#1a1a1a', 0.04, 0.05)
        limb_band(b, "shin" + side, 0.2, '#1a1a1a', 0.04, 0.04)
    boots(b, boot, 0.2)
    hood(b, color)
    # the eyes glare through the window
    b.parts["eyes"]["shapes"] = [circle(b.eye, 0.022, '#141414'), circle((b.eye[0] - 0.07, b.eye[1]), 0.016, '#141414'),
                                 circle((b.eye[0] + 0.008, b.eye[1] + 0.008), 0.006, '#d8e8f0')]
    b.parts["eyes"]["order"] = 55
    return b


@kind(13, "zombie_hazmat_red", "zombieHazmatRed", "red hazmat suit with hood, dark visor, respirator filter, yellow gloves, black boots")
def hazmat_red():
    b = hazmat_body('#c8302a')
    b.sh("torso", rect((-0.02, b.b["shoulder"] - 0.15), (0.12, 0.07), '#f2f2f2', 0.01, ol(OUT, 0.01)),
         rect((-0.02, b.b["shoulder"] - 0.15), (0.08, 0.02), '#c8302a'))
    return b, humanoid_anims(b, 'reach', walk_freq=0.95)


def radiation(c, r):
    shapes = [circle(c, r, '#f0d020', ol('#1a1a1a', r * 0.12)), circle(c, r * 0.18, '#1a1a1a')]
    for a in (90, 210, 330):
        pts = [c] + arc(c, r * 0.85, a - 30, a + 30, 5)
        pts = arc(c, r * 0.3, a + 30, a - 30, 3) + arc(c, r * 0.85, a - 30, a + 30, 5)
        shapes.append(poly(pts, '#1a1a1a'))
    return shapes


@kind(23, "zombie_hazmat_yellow", "zombieHazmatYellow", "yellow hazmat suit with hood, visor and respirator, radiation badge, black gloves")
def hazmat_yellow():
    b = hazmat_body('#e8c228', glove='#1e1e1e')
    b.sh("torso", *radiation((0.02, b.b["shoulder"] - 0.18), 0.07))
    return b, humanoid_anims(b, 'reach', walk_freq=0.95)


@kind(22, "zombie_hazmat_yellow_boss", "zombieHazmatYellowBoss",
      "boss: a giant yellow hazmat worker with a cracked visor, a torn suit, big air tank and hose, radiation sign",
      boss=True, scale=BOSS)
def hazmat_yellow_boss():
    b = hazmat_body('#e0b820', big=True, glove='#1e1e1e')
    bb = b.b
    S, hip, T = bb["shoulder"], bb["hip"], bb["top"]
    hx, hy = b.head_c
    r = bb["headr"]
    b.sh("torso", *radiation((0.04, S - 0.2), 0.1))
    # a tear in the suit showing the rotten skin
    b.sh("torso", poly([(-0.2, hip + 0.25), (-0.08, hip + 0.33), (-0.02, hip + 0.2), (-0.1, hip + 0.12), (-0.17, hip + 0.17)],
                       shade(b.skin, 0.85), ol('#3a2a08', 0.012)),
         stain((-0.1, hip + 0.22), (0.04, 0.03), 8, 0.8))
    # the cracked visor
    b.sh("hood", line([(hx + 0.05, hy + 0.11), (hx + 0.1, hy + 0.04), (hx + 0.08, hy - 0.0), (hx + 0.14, hy - 0.05)], 0.012, '#f2f2f2'),
         line([(hx + 0.1, hy + 0.04), (hx + 0.17, hy + 0.06)], 0.01, '#f2f2f2'),
         line([(hx + 0.08, hy - 0.0), (hx + 0.03, hy - 0.03)], 0.009, '#f2f2f2'))
    b.add(part("tank", (-0.32, S), [
        rect((-0.35, S - 0.22), (0.2, 0.66), lin([(0, '#4a5a4a'), (0.5, '#8aa08a'), (1, '#4a5a4a')], (-0.45, 0), (-0.25, 0)), 0.08, ol()),
        rect((-0.35, S + 0.13), (0.08, 0.06), '#2a2a2a', 0.01, ol()),
        *[s for s in radiation((-0.35, S - 0.1), 0.06)],
        line([(-0.32, S + 0.15), (-0.1, T + 0.12), (hx + r * 0.9, hy - r * 0.8)], 0.035, '#2a2a2a')], 15, "torso"))
    return b, humanoid_anims(b, 'reach', heavy=True, walk_freq=0.9)


# 14 / 15 butchers ------------------------------------------------------------------------------------------

def cleaver(size=1.0):
    s = size
    return [line([(0, -0.08 * s), (0, 0.16 * s)], 0.05 * s, '#3a2414', outline=ol()),
            poly([(-0.07 * s, 0.16 * s), (0.12 * s, 0.16 * s), (0.14 * s, 0.55 * s), (-0.08 * s, 0.52 * s)],
                 lin([(0, '#8a9096'), (0.6, '#d8dce0'), (1, '#f2f4f6')], (-0.08 * s, 0.3 * s), (0.14 * s, 0.3 * s)), ol()),
            circle((0.06 * s, 0.47 * s), 0.022 * s, '#3a3e44'),
            stain((0.0, 0.38 * s), (0.06 * s, 0.08 * s), 5, 0.85)]


def apron(body, color, stripes=None, bloody=1.0):
    bb = body.b
    S, hip = bb["shoulder"], bb["hip"]
    x0, x1 = torso_span(body, hip + 0.3)
    pts = [(x1 - 0.3, hip - 0.32), (x1 + 0.03, hip - 0.3), (x1 + 0.01, hip + 0.2), (x1 - 0.02, S - 0.12), (x1 - 0.12, S + 0.02),
           (x1 - 0.24, S - 0.1), (x1 - 0.3, hip + 0.2)]
    shapes = [poly(pts, lin([(0, shade(color, 0.85)), (1, color)]), ol())]
    if stripes:
        for i in range(4):
            x = x1 - 0.26 + i * 0.075
            shapes.append(line([(x, hip - 0.28), (x, S - 0.12)], 0.02, stripes, caps="butt"))
    shapes += [line([(x1 - 0.2, S - 0.06), (x1 - 0.3, S + 0.06)], 0.02, shade(color, 0.7)),
               stain((x1 - 0.12, hip + 0.1), (0.09 * bloody, 0.12 * bloody), 5, 0.85),
               stain((x1 - 0.18, hip - 0.15), (0.06, 0.07), 9, 0.8),
               stain((x1 - 0.06, S - 0.2), (0.05, 0.06), 12, 0.75),
               line([(x1 - 0.14, hip + 0.0), (x1 - 0.15, hip - 0.12)], 0.014, alpha(BLOOD, 0.8))]
    body.add(part("apron", (x1 - 0.12, S), shapes, 45, "torso"))


@kind(15, "zombie_butcher", "zombieButcher", "butcher: white paper cap, striped blood-soaked apron over a white coat, meat cleaver")
def butcher():
    b = build(b=H.FAT, shirt='#e8e4dc', sleeves='short', pants='#3a3a40', shoes='#e8e8e8', hair='#6a5040', hair_style='short')
    apron(b, '#f0ece4', stripes='#5a7ab0')
    hx, hy = b.head_c
    r = b.b["headr"]
    b.add(part("hat", (hx, hy + r), [poly([(hx - r * 0.95, hy + r * 0.45), (hx - r * 0.8, hy + r * 1.25), (hx + r * 0.85, hy + r * 1.3),
                                           (hx + r * 0.95, hy + r * 0.5)], '#f4f4f0', ol()),
                                     line([(hx - r * 0.9, hy + r * 0.6), (hx + r * 0.92, hy + r * 0.65)], 0.02, '#d8d8d0')], 54, "head"))
    boots(b, '#e8e8e8', 0.3)
    held(b, "cleaver", cleaver(1.0), pose_theta('hold'))
    return b, humanoid_anims(b, 'hold', attack='chop')


@kind(14, "zombie_butcher_boss", "zombieButcherBoss",
      "boss: a monstrous bald butcher with a stitched scalp, huge bloody apron, giant cleaver and a meat hook on a chain",
      boss=True, scale=1.5)
def butcher_boss():
    b = build(b=dict(H.HUGE_FAT, hw=0.3, waist=0.32, belly=0.18), shirt='#4a3a30', sleeves=None, pants='#2a2a2e', shoes='#1a1a1a',
              hair=None, skin=shade(H.SKIN, 0.98))
    bb = b.b
    S, hip = bb["shoulder"], bb["hip"]
    apron(b, '#dcd6c8', bloody=1.5)
    hx, hy = b.head_c
    r = bb["headr"]
    b.sh("head", line([(hx - r * 0.7, hy + r * 0.55), (hx + r * 0.3, hy + r * 0.95)], 0.016, '#4a1a1a'))
    for i in range(5):
        t = i / 4
        x = hx - r * 0.7 + t * r * 1.0
        y = hy + r * 0.55 + t * r * 0.4
        b.sh("head", line([(x - 0.01, y - 0.03), (x + 0.01, y + 0.03)], 0.01, '#1a1a1a'))
    boots(b, '#1a1a1a', 0.3)
    # meat hook hanging from the belt on a chain
    b.add(part("hook", (-0.25, hip + 0.05), [line([(-0.25, hip + 0.05), (-0.27, hip - 0.15), (-0.26, hip - 0.3)], 0.025, '#6a6e72'),
                                           line(arc((-0.2, hip - 0.38), 0.07, 180, 360 + 60, 8), 0.03, '#9aa0a6', outline=ol())],
                       41, "torso"))
    b.extra("walk", wave("hook", "rotate", 12, 0.9, 0.25))
    held(b, "cleaver", cleaver(1.5), pose_theta('hold'))
    return b, humanoid_anims(b, 'hold', attack='chop', heavy=True, walk_freq=0.85)


# 16 / 17 green soldiers -------------------------------------------------------------------------------------

OLIVE = '#5a6a38'


def soldier_body(big=False, uniform=OLIVE, c1='#3e4a26', c2='#7a7a4a'):
    b = build(b=dict(H.BIG, hw=0.29) if big else H.NORMAL, shirt=uniform, sleeves='long', pants=shade(uniform, 0.95),
              shoes='#2a2018', hair=None)
    camo(b, c1, c2)
    boots(b, '#2a2018', 0.26)
    belt(b, '#3a3020', '#6a6040')
    return b


@kind(17, "zombie_green_soldier", "zombieGreenSoldier", "soldier in green camouflage: helmet with chin strap, webbing, backpack, rifle slung on the back")
def green_soldier():
    b = soldier_body()
    bb = b.b
    S, hip, T = bb["shoulder"], bb["hip"], bb["top"]
    hx, hy = b.head_c
    r = bb["headr"]
    helmet(b, '#4a5a2e', brim=0.04, back=0.03, top_extra=0.04, shine=False)
    b.sh("hat", line([(hx - r * 0.6, hy + r * 0.9), (hx + r * 0.4, hy + r * 1.2)], 0.025, '#3a4622'),
         line([(hx - r * 0.2, hy + r * 0.7), (hx + r * 0.1, hy + r * 1.2)], 0.02, '#2e3818'))
    b.sh("head", line([(hx - r * 0.55, hy + r * 0.2), (hx + r * 0.2, hy - r * 0.85)], 0.014, '#2a2418'))
    b.add(part("pack", (-0.2, S), [rect((-0.27, S - 0.25), (0.2, 0.5), '#4a5630', 0.05, ol()),
                                   rect((-0.3, S - 0.35), (0.14, 0.14), '#3e4a26', 0.03, ol()),
                                   line([(-0.1, S + 0.32), (-0.45, S - 0.55)], 0.035, '#2a2a2a'),        # rifle
                                   rect((-0.38, S - 0.38), (0.06, 0.18), '#2a2a2a', 0.01),
                                   line([(-0.08, S + 0.35), (-0.02, S + 0.42)], 0.02, '#2a2a2a')], 15, "torso"))
    b.sh("torso", line([(-0.17, T - 0.02), (0.14, hip + 0.1)], 0.035, '#3a3020'),
         rect((0.1, hip + 0.18), (0.09, 0.1), '#4a5630', 0.015, ol()), rect((-0.05, hip + 0.18), (0.09, 0.1), '#4a5630', 0.015, ol()))
    return b, humanoid_anims(b, 'reach')


@kind(16, "zombie_green_soldier_boss", "zombieGreenSoldierBoss",
      "boss: a giant commando in green camouflage with a leafy helmet, ammo bandolier, armoured vest and combat knife",
      boss=True, scale=BOSS)
def green_soldier_boss():
    b = soldier_body(True)
    bb = b.b
    S, hip, T = bb["shoulder"], bb["hip"], bb["top"]
    hx, hy = b.head_c
    r = bb["headr"]
    helmet(b, '#44542a', brim=0.05, back=0.04, top_extra=0.05, shine=False)
    for i in range(6):  # foliage tucked into the helmet net
        a = 30 + i * 25
        x, y = hx + (r + 0.06) * math.cos(math.radians(a)), hy + (r + 0.08) * math.sin(math.radians(a))
        b.sh("hat", poly([(x, y), (x + 0.08 * math.cos(math.radians(a + 20)), y + 0.1), (x - 0.03, y + 0.04)],
                         ['#3a5a20', '#5a7a2a', '#2e4618'][i % 3]))
    x0, x1 = torso_span(b, S - 0.2)
    b.sh("torso", poly([(x0 + 0.02, hip + 0.12), (x1 - 0.01, hip + 0.12), (x1 - 0.01, S - 0.02), (x0 + 0.02, S - 0.02)], '#3a4424', ol()))
    for i in range(3):
        b.sh("torso", rect((x0 + 0.12 + i * 0.14, hip + 0.24), (0.11, 0.12), '#4a5630', 0.015, ol()))
    # bandolier of brass rounds across the chest
    b.sh("torso", line([(-0.22, T - 0.02), (0.26, hip + 0.12)], 0.06, '#4a3a20', caps="butt"))
    for i in range(7):
        t = (i + 0.5) / 7
        x, y = -0.22 + t * 0.48, T - 0.02 + t * (hip + 0.12 - T + 0.02)
        b.sh("torso", rect((x, y), (0.03, 0.07), '#d8b040', 0.008, ol('#5a4010', 0.006)))
    b.sh("head", line([(hx + r * 0.8, hy - r * 0.6), (hx + r * 1.3, hy - r * 0.75)], 0.03, '#6a4020'),
         circle((hx + r * 1.33, hy - r * 0.76), 0.018, '#ff7a2a'))
    held(b, "knife", [line([(0, -0.07), (0, 0.1)], 0.045, '#2a2018'), line([(-0.06, 0.1), (0.06, 0.1)], 0.025, '#4a4e54'),
                      poly([(-0.025, 0.11), (0.03, 0.11), (0.035, 0.38), (-0.0, 0.45), (-0.03, 0.4)], '#c8ccd0', ol())],
         pose_theta('hold'))
    return b, humanoid_anims(b, 'hold', attack='chop', heavy=True, walk_freq=0.95)


# 18 / 19 military police -----------------------------------------------------------------------------------

def mp_body(big=False):
    b = build(b=dict(H.BIG, hw=0.29) if big else H.NORMAL, shirt='#8a7a50', sleeves='long', pants='#6a5e3e', shoes='#1a1612', hair=None)
    bb = b.b
    S, hip = bb["shoulder"], bb["hip"]
    hx, hy = b.head_c
    r = bb["headr"]
    helmet(b, '#f2f2ee', brim=0.05, back=0.03, top_extra=0.05)
    b.sh("hat", rect((hx - r * 0.1, hy + r * 0.62), (r * 1.75, 0.05), '#1a1a1a'),
         *letters_mp((hx + r * 0.15, hy + r * 0.95), 0.085, '#1a1a1a', 0.018))
    # armband on the upper arms
    for side in ("Front", "Back"):
        x = b.parts["arm" + side]["pivot"][0]
        b.sh("arm" + side, rect((x, S - 0.12), (bb["arm"] + 0.06, 0.1), '#1a1a1a', 0.005),
             *letters_mp((x + 0.005, S - 0.12), 0.055, '#f2f2f2', 0.011))
    belt(b, '#f2f2ee', '#b8b8b8')
    b.sh("torso", line([(-0.16, bb["top"] - 0.02), (0.16, hip + 0.06)], 0.035, '#f2f2ee'))
    boots(b, '#1a1612', 0.26)
    glove_hands(b, '#f2f2ee', 1.05)
    return b


@kind(19, "zombie_soldier_mp", "zombieSoldierMP", "military policeman: khaki uniform, white MP helmet, black MP armband, white belt and gloves, baton")
def soldier_mp():
    b = mp_body()
    held(b, "baton", [line([(0, -0.1), (0, 0.55)], 0.05, '#2a2a2a', outline=ol('#000000', 0.01)),
                      line([(0, 0.0), (-0.1, 0.0)], 0.035, '#2a2a2a')], pose_theta('hold'))
    return b, humanoid_anims(b, 'hold', attack='chop')


@kind(18, "zombie_soldier_mp_boss", "zombieSoldierMPBoss",
      "boss: a giant military policeman with a white MP helmet, gas mask, armour plates and a long riot baton",
      boss=True, scale=BOSS)
def soldier_mp_boss():
    b = mp_body(True)
    bb = b.b
    S, hip = bb["shoulder"], bb["hip"]
    hx, hy = b.head_c
    r = bb["headr"]
    x0, x1 = torso_span(b, S - 0.2)
    b.sh("torso", poly([(x0 + 0.02, hip + 0.12), (x1 - 0.01, hip + 0.12), (x1 - 0.01, S - 0.02), (x0 + 0.02, S - 0.02)], '#5a5034', ol()),
         rect(((x0 + x1) / 2, S - 0.15), (0.22, 0.1), '#1a1a1a', 0.01), *letters_mp(((x0 + x1) / 2, S - 0.15), 0.06, '#f2f2f2', 0.012))
    b.sh("head", ellipse((hx + r * 0.55, hy - r * 0.1), (r * 0.62, r * 0.7), '#2e3236', ol()),
         circle((hx + r * 0.75, hy + r * 0.2), r * 0.22, alpha('#c83020', 0.85), ol(OUT, 0.012)),
         circle((hx + r * 1.1, hy - r * 0.5), r * 0.3, '#4a4e54', ol()))
    b.parts["eyes"]["shapes"] = [circle((b.eye[0] + 0.0, b.eye[1]), 0.02, '#ff4a2a')]
    del b.parts["jaw"]
    b.order.remove("jaw")
    held(b, "baton", [line([(0, -0.12), (0, 0.8)], 0.06, '#1a1a1a', outline=ol('#000000', 0.01)),
                      line([(0, 0.0), (-0.13, 0.0)], 0.04, '#1a1a1a')], pose_theta('hold'))
    return b, humanoid_anims(b, 'hold', attack='chop', heavy=True, walk_freq=0.95)


# 20 / 21 special forces -----------------------------------------------------------------------------------------

def sof_body(big=False):
    black = '#24272b'
    b = build(b=dict(H.BIG, hw=0.3) if big else H.NORMAL, shirt=black, sleeves='long', pants='#2c3034', shoes='#101010', hair=None,
              mouth=False)
    bb = b.b
    S, hip = bb["shoulder"], bb["hip"]
    hx, hy = b.head_c
    r = bb["headr"]
    # balaclava over the whole head, an eye slit
    b.sh("head", circle((hx, hy), r + 0.01, '#1a1c1e', ol()),
         rect((hx + r * 0.5, hy + r * 0.18), (r * 1.0, r * 0.42), shade(b.skin, 0.7), r * 0.15))
    x0, x1 = torso_span(b, S - 0.2)
    b.sh("torso", poly([(x0 + 0.02, hip + 0.1), (x1 - 0.01, hip + 0.1), (x1 - 0.01, S - 0.02), (x0 + 0.02, S - 0.02)], '#3a3e34', ol()))
    for i in range(3):
        b.sh("torso", rect((x0 + 0.1 + i * (x1 - x0 - 0.1) / 3, hip + 0.22), (0.1, 0.12), '#4a4e40', 0.015, ol()))
    b.sh("torso", rect(((x0 + x1) / 2, S - 0.1), (0.16, 0.05), '#6a6e60', 0.01))
    belt(b, '#1a1a1a', '#4a4a4a')
    for side in ("Front", "Back"):
        dk = 1.0 if side == "Front" else 0.8
        xl = b.parts["shin" + side]["pivot"][0]
        b.sh("shin" + side, ellipse((xl + 0.03, bb["knee"] - 0.02), (0.085, 0.075), shade('#3a3e34', dk), ol()))
    boots(b, '#101010', 0.25)
    glove_hands(b, '#1a1a1a', 1.05)
    b.parts["eyes"]["order"] = 55
    return b


@kind(21, "zombie_sof", "zombieSOF", "special-forces operator in black: balaclava, helmet with green night-vision goggles, plate carrier, knee pads")
def sof():
    b = sof_body()
    bb = b.b
    hx, hy = b.head_c
    r = bb["headr"]
    helmet(b, '#3a3e34', brim=0.0, back=0.02, top_extra=0.03, shine=False)
    b.add(part("goggles", (hx + r * 0.6, hy + r * 0.55), [
        rect((hx + r * 0.55, hy + r * 0.62), (0.1, 0.07), '#2a2a2a', 0.015, ol()),
        rect((hx + r * 0.95, hy + r * 0.62), (0.12, 0.1), '#1a1a1a', 0.02, ol()),
        circle((hx + r * 1.3, hy + r * 0.62), 0.05, '#1a1a1a', ol()),
        circle((hx + r * 1.32, hy + r * 0.62), 0.032, '#3af06a')], 56, "head"))
    b.extra("*", wave("goggles", "scale", 0.0, 1.0, 0, 1.0))
    return b, humanoid_anims(b, 'reach', walk_freq=1.1)


@kind(20, "zombie_sof_boss", "zombieSOFBoss",
      "boss: a giant armoured special-forces heavy with a full-face helmet, red four-eyed goggles, shoulder plates and a machete",
      boss=True, scale=BOSS)
def sof_boss():
    b = sof_body(True)
    bb = b.b
    S, hip = bb["shoulder"], bb["hip"]
    hx, hy = b.head_c
    r = bb["headr"]
    helmet(b, '#2a2e26', brim=0.02, back=0.05, top_extra=0.06, shine=False)
    b.sh("hat", poly([(hx + r * 0.3, hy - r * 0.1), (hx + r * 1.15, hy - r * 0.2), (hx + r * 1.1, hy - r * 0.95), (hx + r * 0.2, hy - r * 0.9)],
                     '#2a2e26', ol()),
         line([(hx + r * 0.5, hy - r * 0.45), (hx + r * 1.0, hy - r * 0.5)], 0.014, '#101010'),
         line([(hx + r * 0.5, hy - r * 0.65), (hx + r * 1.0, hy - r * 0.7)], 0.014, '#101010'))
    b.add(part("goggles", (hx + r * 0.9, hy + r * 0.3), [
        rect((hx + r * 0.85, hy + r * 0.3), (0.22, 0.12), '#101010', 0.03, ol()),
        circle((hx + r * 0.72, hy + r * 0.35), 0.028, '#ff2a1a'), circle((hx + r * 1.0, hy + r * 0.36), 0.03, '#ff2a1a'),
        circle((hx + r * 0.78, hy + r * 0.2), 0.02, '#ff2a1a'), circle((hx + r * 1.05, hy + r * 0.2), 0.022, '#ff2a1a')], 56, "head"))
    for side in ("Front", "Back"):
        dk = 1.0 if side == "Front" else 0.8
        x = b.parts["arm" + side]["pivot"][0]
        b.sh("arm" + side, poly([(x - 0.14, S + 0.06), (x + 0.14, S + 0.06), (x + 0.16, S - 0.12), (x - 0.15, S - 0.1)],
                                shade('#3a3e34', dk), ol()))
    b.extra("*", wave("goggles", "scale", 0.08, 1.5, 0, 1.0))
    held(b, "machete", [line([(0, -0.08), (0, 0.12)], 0.05, '#1a1a1a', outline=ol()),
                        poly([(-0.035, 0.12), (0.035, 0.12), (0.06, 0.5), (0.02, 0.72), (-0.03, 0.62)], '#b8bcc0', ol()),
                        line([(0.0, 0.2), (0.01, 0.55)], 0.008, '#e8eaec')], pose_theta('hold'))
    return b, humanoid_anims(b, 'hold', attack='chop', heavy=True)


# 24 / 25 blue mutants ---------------------------------------------------------------------------------------------

BLUE_SKIN = '#5a7cb8'


def veins(body, color='#7ff7ff'):
    bb = body.b
    S, hip = bb["shoulder"], bb["hip"]
    body.sh("torso", line([(0.05, hip + 0.1), (0.1, hip + 0.3), (0.06, hip + 0.45), (0.12, S - 0.1)], 0.014, alpha(color, 0.8)),
            line([(0.1, hip + 0.3), (0.16, hip + 0.36)], 0.01, alpha(color, 0.8)),
            line([(-0.1, hip + 0.2), (-0.05, S - 0.2), (-0.1, S - 0.05)], 0.012, alpha(color, 0.7)))
    for side in ("Front", "Back"):
        x = body.parts["forearm" + side]["pivot"][0]
        body.sh("forearm" + side, line([(x + 0.01, body.elbow - 0.02), (x - 0.01, body.elbow - 0.12), (x + 0.015, body.wrist + 0.02)],
                                       0.01, alpha(color, 0.75)))


def spikes(body, n, size, color='#d8e0f0'):
    bb = body.b
    S, hip = bb["shoulder"], bb["hip"]
    x0, _ = torso_span(body, S - 0.1)
    sh = []
    for i in range(n):
        t = i / max(1, n - 1)
        y = S + 0.02 - t * (S - hip - 0.25)
        x = x0 + 0.03 + t * 0.02
        s = size * (1.1 - 0.4 * t)
        sh.append(poly([(x + 0.02, y + s * 0.35), (x - s * 0.9, y + s * 0.15), (x + 0.02, y - s * 0.35)],
                       lin([(0, shade(color, 0.7)), (1, color)], (x, y), (x - s, y)), ol()))
    body.add(part("spikes", (x0, S), sh, 35, "torso"))


@kind(24, "zombie_blue", "zombieBlue", "blue-skinned mutant: glowing cyan eyes and veins, bone spikes on the back, ragged dark trousers")
def blue():
    b = build(b=dict(H.NORMAL, hw=0.23, arm=0.135), skin=BLUE_SKIN, shirt=None, pants='#2a2a34', shoes=None, hair=None, eyes='glow',
              blood=False, torn=True)
    muscles(b)
    veins(b)
    spikes(b, 3, 0.14)
    hx, hy = b.head_c
    r = b.b["headr"]
    b.sh("head", poly([(hx - r * 0.3, hy + r * 0.9), (hx - r * 0.45, hy + r * 1.45), (hx - r * 0.05, hy + r * 0.98)], '#d8e0f0', ol()))
    b.extra("*", wave("eyes", "scale", 0.12, 1.6, 0, 1.0))
    return b, humanoid_anims(b, 'reach', walk_freq=1.15)


@kind(25, "zombie_blue_boss", "zombieBlueBoss",
      "final boss: a towering blue mutant with horns, a pulsing glowing core in the chest, rows of bone spikes and long claws",
      boss=True, scale=1.5)
def blue_boss():
    b = build(b=dict(H.BIG, hw=0.31, arm=0.18, leg=0.21, hand=0.1), skin=shade(BLUE_SKIN, 0.9), shirt=None, pants='#1e1e28', shoes=None,
              hair=None, eyes='glow', blood=False)
    bb = b.b
    S, hip = bb["shoulder"], bb["hip"]
    muscles(b, 1.5)
    veins(b)
    spikes(b, 5, 0.2)
    hx, hy = b.head_c
    r = bb["headr"]
    for dx, s in ((-0.3, 1.0), (0.25, 0.8)):
        b.sh("head", poly([(hx + r * dx - 0.05, hy + r * 0.8), (hx + r * (dx - 0.6), hy + r * (1.9 * s)), (hx + r * dx + 0.05, hy + r * 0.9)],
                          lin([(0, '#8a94a8'), (1, '#f0f4f8')]), ol()))
    b.add(part("core", (0.1, S - 0.25), [
        circle((0.1, S - 0.25), 0.14, rad([(0, alpha('#ffffff', 0.95)), (0.35, alpha('#7ff7ff', 0.9)), (1, alpha('#2a8aff', 0.0))])),
        circle((0.1, S - 0.25), 0.05, '#e8ffff')], 45, "torso"))
    b.extra("*", wave("core", "scale", 0.18, 1.2, 0, 1.0))
    b.extra("*", wave("eyes", "scale", 0.12, 1.6, 0, 1.0))
    # long claws
    for side in ("Front", "Back"):
        dk = 1.0 if side == "Front" else 0.8
        x = b.parts["forearm" + side]["pivot"][0]
        hc = (x + 0.01, b.wrist - 0.045)
        for k in range(3):
            fx = hc[0] - 0.03 + k * 0.03
            b.sh("forearm" + side, line([(fx, hc[1] - 0.06), (fx + 0.03, hc[1] - 0.2)], 0.018, shade('#e8ecf0', dk), outline=ol(OUT, 0.008)))
    return b, humanoid_anims(b, 'reach', heavy=True, walk_freq=0.85)


# 27 burned -------------------------------------------------------------------------------------------------------

@kind(27, "zombie_burned", "zombieBurned", "charred zombie: black-red skin with glowing cracks, burnt rags, smouldering flames on head and shoulder")
def burned():
    skin = '#4a3a34'
    b = build(skin=skin, shirt='#2a2420', sleeves=None, pants='#2e2a26', shoes=None, hair=None, torn=True, blood=False)
    bb = b.b
    S, hip = bb["shoulder"], bb["hip"]
    glow = '#ff8a2a'
    b.sh("torso", line([(0.05, hip + 0.05), (0.1, hip + 0.25), (0.03, hip + 0.4)], 0.016, glow),
         line([(-0.1, S - 0.1), (-0.02, S - 0.25), (-0.08, S - 0.35)], 0.014, glow),
         poly(blob((0.1, S - 0.1), (0.07, 0.05), 7, 0.3, 2), skin), line([(0.08, S - 0.08), (0.14, S - 0.14)], 0.012, glow))
    hx, hy = b.head_c
    r = bb["headr"]
    b.sh("head", line([(hx - r * 0.5, hy + r * 0.6), (hx - r * 0.1, hy + r * 0.2), (hx - r * 0.3, hy - r * 0.3)], 0.014, glow),
         line([(hx + r * 0.2, hy + r * 0.85), (hx + r * 0.35, hy + r * 0.5)], 0.012, glow))
    for side in ("Front", "Back"):
        x = b.parts["leg" + side]["pivot"][0]
        b.sh("leg" + side, line([(x, hip - 0.1), (x + 0.02, hip - 0.25)], 0.012, glow))
        xa = b.parts["forearm" + side]["pivot"][0]
        b.sh("forearm" + side, line([(xa, b.elbow - 0.05), (xa + 0.01, b.elbow - 0.15)], 0.01, glow))
    b.parts["eyes"]["shapes"] = [ellipse(b.eye, (0.04, 0.033), '#1a0e0a'), circle(b.eye, 0.018, '#ffb030'),
                                 circle((b.eye[0] - 0.07, b.eye[1]), 0.013, '#ffb030')]

    def flame(c, s):
        x, y = c
        return [poly([(x - 0.06 * s, y), (x - 0.05 * s, y + 0.1 * s), (x - 0.01 * s, y + 0.2 * s), (x + 0.02 * s, y + 0.1 * s),
                      (x + 0.04 * s, y + 0.16 * s), (x + 0.06 * s, y)], alpha('#f06a1c', 0.9)),
                poly([(x - 0.03 * s, y), (x, y + 0.12 * s), (x + 0.03 * s, y)], alpha('#ffd060', 0.95))]
    b.add(part("flameHead", (hx - 0.02, hy + r), flame((hx - 0.02, hy + r - 0.02), 1.1), 57, "head"))
    b.add(part("flameShoulder", (-0.12, S), flame((-0.12, S - 0.02), 0.9), 57, "torso"))
    b.add(part("smoke", (hx - 0.05, hy + r + 0.15), [circle((hx - 0.05, hy + r + 0.18), 0.06, alpha('#3a3a3a', 0.45)),
                                                      circle((hx - 0.1, hy + r + 0.28), 0.05, alpha('#3a3a3a', 0.3))], 58, "head"))
    for n, f in (("flameHead", 4.0), ("flameShoulder", 3.3)):
        b.extra("*", wave(n, "scaleY", 0.25, f, 0, 1.0))
        b.extra("*", wave(n, "rotate", 8, f * 0.5, 0.3))
    b.extra("*", wave("smoke", "offsetY", 0.06, 0.8, 0, 0.04))
    b.extra("*", wave("smoke", "scale", 0.2, 0.8, 0.25, 1.0))
    return b, humanoid_anims(b, 'reach', walk_freq=1.1), dict(attack_tag="zombiePointBurned")


# 28 rugby --------------------------------------------------------------------------------------------------------

@kind(28, "zombie_rugby", "zombieRugby", "football player: red helmet with face cage, huge shoulder pads, jersey number 13, white pants, cleats")
def rugby():
    red = '#c0282a'
    b = build(b=dict(H.NORMAL, hw=0.24), shirt=red, sleeves='short', pants='#e8e4dc', pants_style='long', shoes='#1a1a1a', hair=None,
              torn=True)
    bb = b.b
    S, hip, T = bb["shoulder"], bb["hip"], bb["top"]
    hx, hy = b.head_c
    r = bb["headr"]
    # shoulder pads: a broad hump under the jersey
    b.sh("torso", poly([(-0.3, S - 0.12), (-0.28, T + 0.04), (-0.05, T + 0.1), (0.22, T + 0.06), (0.32, S - 0.1), (0.26, S - 0.18),
                        (-0.26, S - 0.2)], red, ol()),
         line([(-0.25, S - 0.14), (0.28, S - 0.12)], 0.03, '#f2f2f2', caps="butt"))
    # number 13
    nx, ny = 0.0, hip + 0.3
    b.sh("torso", line([(nx - 0.09, ny + 0.07), (nx - 0.06, ny + 0.1), (nx - 0.06, ny - 0.1)], 0.028, '#f2f2f2'),
         line(arc((nx + 0.03, ny + 0.048), 0.048, 160, -90, 8), 0.026, '#f2f2f2'),
         line(arc((nx + 0.03, ny - 0.048), 0.052, 90, -165, 8), 0.026, '#f2f2f2'))
    for side in ("Front", "Back"):
        xl = b.parts["leg" + side]["pivot"][0]
        b.sh("leg" + side, line([(xl + 0.06, hip), (xl + 0.06, bb["knee"])], 0.02, red, caps="butt"))
        b.sh("shin" + side, line([(xl, 0.35), (xl, 0.1)], bb["leg"] * 0.9, shade(red, 1.0 if side == "Front" else 0.8), caps="butt",
                                 outline=ol()))
    helmet(b, red, brim=0.0, back=0.04, top_extra=0.07)
    b.sh("hat", line([(hx - r * 0.1, hy + r * 1.25), (hx + r * 0.9, hy + r * 0.75)], 0.035, '#f2f2f2'),
         ellipse((hx - r * 0.25, hy - r * 0.05), (0.035, 0.045), '#3a3a3a'),
         # face cage
         line([(hx + r * 0.7, hy + r * 0.35), (hx + r * 1.35, hy + r * 0.2), (hx + r * 1.3, hy - r * 0.75), (hx + r * 0.5, hy - r * 0.8)],
              0.022, '#b8bcc0'),
         line([(hx + r * 0.8, hy - r * 0.2), (hx + r * 1.33, hy - r * 0.25)], 0.02, '#b8bcc0'),
         line([(hx + r * 1.0, hy + r * 0.28), (hx + r * 1.0, hy - r * 0.78)], 0.02, '#b8bcc0'))
    return b, humanoid_anims(b, 'charge', lean=-16, attack='bash', walk_freq=1.35)


# 29 kamikaze -------------------------------------------------------------------------------------------------------

@kind(29, "zombie_kamikadze", "zombieKamikadze", "exploding zombie: vest of red dynamite sticks with wires and a blinking timer, lit fuse, red bandana")
def kamikadze():
    b = build(shirt='#6a6258', sleeves=None, pants='#4a4a3a', hair='#2a2a2a', hair_style='short', shoes='#2a2420')
    bb = b.b
    S, hip, T = bb["shoulder"], bb["hip"], bb["top"]
    x0, x1 = torso_span(b, hip + 0.35)
    sticks = []
    for i in range(4):
        x = x0 + 0.08 + i * (x1 - x0 - 0.12) / 3.3
        sticks.append(rect((x, hip + 0.33), (0.085, 0.34), lin([(0, '#9a1a14'), (0.5, '#e8402a'), (1, '#9a1a14')], (x - 0.04, 0), (x + 0.04, 0)),
                           0.02, ol()))
        sticks.append(rect((x, hip + 0.5), (0.05, 0.02), '#d8c8a0'))
    sticks += [torso_band(b, hip + 0.27, 0.04, '#1a1a1a'), torso_band(b, hip + 0.42, 0.04, '#1a1a1a'),
               rect((x1 - 0.08, hip + 0.2), (0.11, 0.08), '#2a2a2a', 0.01, ol()),
               line([(x1 - 0.12, hip + 0.24), (x0 + 0.14, hip + 0.3), (x0 + 0.1, hip + 0.5)], 0.012, '#d02020'),
               line([(x1 - 0.05, hip + 0.24), (x1 - 0.1, hip + 0.5)], 0.012, '#2050d0')]
    b.add(part("dynamite", (0, hip + 0.33), sticks, 45, "torso"))
    b.add(part("led", (x1 - 0.08, hip + 0.2), [circle((x1 - 0.1, hip + 0.2), 0.022, '#ff2020'),
                                               circle((x1 - 0.1, hip + 0.2), 0.04, alpha('#ff4040', 0.35))], 46, "torso"))
    fx, fy = x0 + 0.1, hip + 0.55
    b.add(part("fuse", (fx, fy), [line([(fx, fy - 0.05), (fx - 0.02, fy + 0.05), (fx + 0.03, fy + 0.1)], 0.012, '#3a3020'),
                                  poly(star_pts((fx + 0.03, fy + 0.11), 0.05, 0.018, 6), '#ffd040'),
                                  circle((fx + 0.03, fy + 0.11), 0.015, '#ffffff')], 46, "torso"))
    b.extra("*", keys("led", "visible", [(0, 1), (0.25, 0), (0.5, 1)]))
    b.extra("*", wave("fuse", "scale", 0.25, 6, 0, 1.0))
    hx, hy = b.head_c
    r = bb["headr"]
    b.sh("head", line(arc((hx, hy + 0.01), r + 0.005, 15, 175, 8), 0.05, '#c0201a', caps="butt"),
         poly([(hx - r * 0.95, hy + r * 0.3), (hx - r * 1.45, hy + r * 0.05), (hx - r * 1.5, hy - r * 0.2), (hx - r * 0.95, hy + r * 0.1)],
              '#c0201a', ol()))
    # looping animations are looped keyed channels: the LED blinks twice a second
    A = humanoid_anims(b, 'raise', walk_freq=1.2)
    for a in ("attack", "death", "hurt"):
        A[a]["channels"] = [c for c in A[a]["channels"] if c["part"] != "led"]
    return b, A
