# Kinds 26 (bear), 30 (rat), 31 (sewer zombie), 32 (stump).
from kinds2 import *

FUR = '#6a4a30'
ROT = '#8b9d7c'


@kind(26, "zombie_bear", "zombieBear", "zombie bear on all fours: mangy brown fur with rotten bare patches and ribs, bared fangs, long claws")
def bear():
    body = H.Body(H.NORMAL, FUR)
    fur_d = shade(FUR, 0.7)
    body.add(part("root", (0, 0), [], 0))

    def leg(name, x, top, order, dk):
        col = shade(FUR, dk)
        shapes = [line([(x, top), (x + 0.02, 0.1)], 0.2, col, outline=ol()),
                  ellipse((x + 0.06, 0.06), (0.13, 0.065), shade(col, 0.85), ol())]
        for k in range(3):
            cx = x + 0.12 + k * 0.03
            shapes.append(line([(cx, 0.05), (cx + 0.05, 0.0)], 0.018, '#e8e0c8', outline=ol(OUT, 0.006)))
        body.add(part(name, (x, top), shapes, order, "torso"))
    body.add(part("torso", (0, 0.75), [], 40, "root"))
    leg("legHindFar", -0.5, 0.72, 10, 0.72)
    leg("legFrontFar", 0.42, 0.78, 10, 0.72)
    trunk = [ellipse((-0.45, 0.8), (0.36, 0.34), lin([(0, fur_d), (1, FUR)], (0, 0.45), (0, 1.15)), ol()),
             ellipse((0.05, 0.8), (0.55, 0.36), lin([(0, fur_d), (1, FUR)], (0, 0.44), (0, 1.16)), ol()),
             ellipse((0.35, 0.92), (0.34, 0.3), lin([(0, fur_d), (1, shade(FUR, 1.1))], (0, 0.6), (0, 1.22)), ol()),
             ellipse((-0.02, 0.8), (0.75, 0.3), lin([(0, fur_d), (1, FUR)], (0, 0.5), (0, 1.1))),
             # tufts along the back
             poly([(-0.6, 1.08), (-0.52, 1.18), (-0.45, 1.1), (-0.35, 1.2), (-0.25, 1.12), (-0.1, 1.22), (0.02, 1.14), (0.18, 1.24),
                   (0.3, 1.2), (0.1, 1.1), (-0.4, 1.05)], FUR),
             # rotten bare patch with ribs
             ellipse((-0.05, 0.78), (0.22, 0.16), shade(ROT, 0.9), ol('#3a2a1a', 0.015)),
             line([(-0.18, 0.86), (-0.15, 0.7)], 0.02, '#e0d8c0'), line([(-0.07, 0.9), (-0.05, 0.68)], 0.02, '#e0d8c0'),
             line([(0.04, 0.9), (0.05, 0.68)], 0.02, '#e0d8c0'),
             ellipse((-0.5, 0.95), (0.08, 0.05), shade(ROT, 0.85)),
             poly(blob((0.25, 0.7), (0.06, 0.05), 7, 0.3, 3), alpha(BLOOD, 0.8)),
             poly([(-0.78, 0.9), (-0.9, 0.95), (-0.8, 1.0)], FUR, ol())]  # stub tail
    body.parts["torso"]["shapes"] = trunk
    leg("legHindNear", -0.42, 0.7, 44, 1.0)
    leg("legFrontNear", 0.5, 0.78, 44, 1.0)
    # head
    hx, hy = 0.9, 1.02
    head = [ellipse((hx - 0.12, hy - 0.05), (0.16, 0.16), FUR),
            circle((hx - 0.12, hy + 0.18), 0.07, FUR, ol()), circle((hx - 0.12, hy + 0.18), 0.035, shade(ROT, 0.8)),
            ellipse((hx, hy), (0.24, 0.2), rad([(0, shade(FUR, 1.2)), (1, fur_d)], (hx + 0.05, hy + 0.05), 0.3), ol()),
            circle((hx + 0.06, hy + 0.19), 0.065, FUR, ol()), circle((hx + 0.06, hy + 0.19), 0.03, '#4a3020'),
            ellipse((hx + 0.23, hy - 0.05), (0.15, 0.1), shade(FUR, 1.15), ol()),
            ellipse((hx + 0.37, hy - 0.02), (0.045, 0.035), '#1a1210'),
            poly([(hx + 0.12, hy - 0.1), (hx + 0.34, hy - 0.12), (hx + 0.33, hy - 0.16), (hx + 0.12, hy - 0.15)], '#2a0f0f'),
            poly([(hx + 0.2, hy - 0.1), (hx + 0.23, hy - 0.1), (hx + 0.215, hy - 0.16)], '#f0e8d0'),
            poly([(hx + 0.3, hy - 0.11), (hx + 0.33, hy - 0.11), (hx + 0.315, hy - 0.17)], '#f0e8d0'),
            line([(hx - 0.08, hy + 0.12), (hx + 0.0, hy + 0.02)], 0.014, '#5a2020')]
    body.add(part("head", (0.62, 0.98), head, 50, "torso"))
    body.add(part("eyes", (hx + 0.1, hy + 0.06), [ellipse((hx + 0.1, hy + 0.06), (0.045, 0.035), '#2a1a10'),
                                                   circle((hx + 0.105, hy + 0.06), 0.024, '#e0e040'),
                                                   circle((hx + 0.11, hy + 0.06), 0.011, '#101010')], 51, "head"))
    body.add(part("jaw", (hx + 0.05, hy - 0.12), [
        poly([(hx - 0.02, hy - 0.1), (hx + 0.32, hy - 0.14), (hx + 0.28, hy - 0.22), (hx + 0.0, hy - 0.2)], shade(FUR, 1.05), ol()),
        poly([(hx + 0.18, hy - 0.145), (hx + 0.21, hy - 0.145), (hx + 0.195, hy - 0.09)], '#f0e8d0'),
        poly([(hx + 0.25, hy - 0.15), (hx + 0.28, hy - 0.15), (hx + 0.265, hy - 0.1)], '#f0e8d0')], 52, "head"))
    f = 0.8
    A = {
        "idle": {"channels": [wave("torso", "scaleY", 0.02, 0.5, 0, 1.0), wave("head", "rotate", 5, 0.35),
                              wave("jaw", "rotate", 5, 0.5, 0, -4)]},
        "walk": {"channels": [wave("legFrontNear", "rotate", 22, f), wave("legHindFar", "rotate", 22, f),
                              wave("legFrontFar", "rotate", 22, f, 0.5), wave("legHindNear", "rotate", 22, f, 0.5),
                              wave("torso", "offsetY", 0.03, 2 * f), wave("torso", "rotate", 2, f, 0.25),
                              wave("head", "rotate", 6, f, 0.1, -3), wave("jaw", "rotate", 6, 2 * f, 0, -6)]},
        "climb": {"channels": [wave("root", "rotate", 3, 1.0, 0, 38), wave("root", "offsetY", 0.05, 2.0, 0, 0.3),
                               wave("legFrontNear", "rotate", 30, 1.0, 0, 105), wave("legFrontFar", "rotate", 30, 1.0, 0.5, 105),
                               wave("legHindNear", "rotate", 15, 1.0, 0.5, -20), wave("legHindFar", "rotate", 15, 1.0, 0, -20),
                               wave("head", "rotate", 4, 1.0, 0, -25)]},
        "attack": {"loop": False, "duration": 0.6, "channels": [
            keys("root", "rotate", [(0, 0), (0.2, 16), (0.35, -4), (0.6, 0)]),
            keys("root", "offsetX", [(0, 0), (0.2, -0.05), (0.35, 0.25), (0.6, 0)]),
            keys("legFrontNear", "rotate", [(0, 0), (0.2, 110), (0.35, -10), (0.6, 0)]),
            keys("legFrontFar", "rotate", [(0, 0), (0.25, 60), (0.4, 10), (0.6, 0)]),
            keys("head", "rotate", [(0, 0), (0.2, 12), (0.35, -12), (0.6, 0)]),
            keys("jaw", "rotate", [(0, -4), (0.2, -35), (0.45, -30), (0.6, -4)])]},
        "hurt": {"loop": False, "duration": 0.3, "channels": [
            keys("root", "rotate", [(0, 0), (0.08, 6), (0.3, 0)]), keys("head", "rotate", [(0, 0), (0.08, 18), (0.3, 0)])]},
        "death": {"loop": False, "duration": 1.0, "channels": [
            keys("torso", "offsetY", [(0, 0), (0.2, 0.05), (0.7, -0.42), (0.8, -0.38), (1.0, -0.4)]),
            keys("legFrontNear", "rotate", [(0, 0), (0.7, 75)]), keys("legFrontFar", "rotate", [(0, 0), (0.7, 60)]),
            keys("legHindNear", "rotate", [(0, 0), (0.7, -75)]), keys("legHindFar", "rotate", [(0, 0), (0.7, -60)]),
            keys("head", "rotate", [(0, 0), (0.3, 15), (0.8, -28)]), keys("jaw", "rotate", [(0, -4), (0.5, -30)]),
            keys("eyes", "scaleY", [(0, 1), (0.6, 1), (0.75, 0.2)])]},
    }
    meta = dict(size=[2.4, 1.45], pivot=[0.42, 0.0], body=dict(size=[1.0, 1.05], offset=[0.15, 0.56]),
                particle=[0.95, 1.35], attack=dict(pos=[1.5, 0.8], size=[1.4, 0.9]), barricade=dict(pos=[1.1, 0.7], size=[0.4, 1.0]),
                hp=[0.1, 1.55], flame=[0.0, 0.3, [1.9, 0.72]], ice=[0.1, 0.0, [2.0, 0.72]], broken=[0.1, 0.0, [2.0, 0.72]],
                beartrap=[0.5, 0.0, [1.0, 1.0]], mousetrap=[0.6, 0.0, [1.0, 1.0]], net=[0.1, 0.0, [1.9, 0.7]],
                arrows=[([-0.1, 0.9], 8), ([0.4, 1.0], -10), ([-0.5, 0.8], 4)])
    return body, A, meta


@kind(30, "zombie_rat", "zombieRat", "sewer rat: low and long, mangy grey-green fur with bare ribs, red eyes, yellow fangs, long pink tail")
def rat():
    fur = '#6e7466'
    body = H.Body(H.NORMAL, fur)
    body.add(part("root", (0, 0), [], 0))
    body.add(part("torso", (0, 0.16), [], 40, "root"))

    def leg(name, x, order, dk):
        col = shade(fur, dk)
        body.add(part(name, (x, 0.12), [line([(x, 0.12), (x + 0.01, 0.02)], 0.045, col, outline=ol(OUT, 0.01)),
                                        ellipse((x + 0.03, 0.015), (0.04, 0.015), '#d8a0a0')], order, "torso"))
    leg("legHindFar", -0.17, 10, 0.72)
    leg("legFrontFar", 0.18, 10, 0.72)
    body.add(part("tail", (-0.27, 0.15), [line([(-0.27, 0.15), (-0.45, 0.1), (-0.62, 0.05), (-0.75, 0.06), (-0.83, 0.1)], 0.035,
                                               '#d08a8a', outline=ol(OUT, 0.008)),
                                          line([(-0.4, 0.11), (-0.41, 0.14)], 0.008, '#9a5a5a'),
                                          line([(-0.55, 0.07), (-0.56, 0.1)], 0.008, '#9a5a5a')], 20, "torso"))
    body.parts["torso"]["shapes"] = [
        ellipse((0.0, 0.17), (0.3, 0.13), lin([(0, shade(fur, 0.75)), (1, shade(fur, 1.08))], (0, 0.04), (0, 0.3)), ol()),
        poly([(-0.18, 0.28), (-0.1, 0.32), (-0.05, 0.28), (0.05, 0.31), (0.12, 0.27), (0.0, 0.25)], fur),
        ellipse((-0.05, 0.17), (0.1, 0.06), shade(ROT, 0.85), ol('#3a2a1a', 0.01)),
        line([(-0.1, 0.21), (-0.1, 0.13)], 0.012, '#e0d8c0'), line([(-0.05, 0.22), (-0.05, 0.12)], 0.012, '#e0d8c0'),
        line([(0.0, 0.21), (0.0, 0.13)], 0.012, '#e0d8c0'),
        poly(blob((0.12, 0.12), (0.03, 0.025), 6, 0.3, 4), alpha(BLOOD, 0.8))]
    leg("legHindNear", -0.13, 44, 1.0)
    leg("legFrontNear", 0.22, 44, 1.0)
    hx, hy = 0.28, 0.2
    body.add(part("head", (0.22, 0.2), [
        poly([(0.18, 0.29), (0.3, 0.27), (0.48, 0.17), (0.53, 0.13), (0.5, 0.1), (0.3, 0.07), (0.18, 0.08)],
             lin([(0, shade(fur, 0.8)), (1, shade(fur, 1.1))], (0.2, 0.07), (0.2, 0.29)), ol()),
        circle((0.53, 0.135), 0.022, '#e07a8a'),
        line([(0.47, 0.14), (0.6, 0.17)], 0.005, '#d8d8d0'), line([(0.47, 0.13), (0.6, 0.11)], 0.005, '#d8d8d0'),
        poly([(0.45, 0.1), (0.47, 0.1), (0.465, 0.06)], '#e8d070'), poly([(0.42, 0.1), (0.44, 0.1), (0.435, 0.065)], '#e8d070'),
        circle((0.26, 0.3), 0.055, shade(fur, 0.9), ol()), circle((0.26, 0.3), 0.03, '#c88a8a')], 50, "torso"))
    body.add(part("eyes", (0.38, 0.2), [circle((0.38, 0.2), 0.022, '#ff2a1a'), circle((0.385, 0.205), 0.007, '#ffd0c0')], 51, "head"))
    f = 2.8
    A = {
        "idle": {"channels": [wave("torso", "scaleY", 0.03, 1.2, 0, 1.0), wave("head", "rotate", 6, 1.5),
                              wave("tail", "rotate", 8, 0.7)]},
        "walk": {"channels": [wave("legFrontNear", "rotate", 32, f), wave("legHindFar", "rotate", 32, f),
                              wave("legFrontFar", "rotate", 32, f, 0.5), wave("legHindNear", "rotate", 32, f, 0.5),
                              wave("torso", "offsetY", 0.015, 2 * f), wave("head", "rotate", 5, f),
                              wave("tail", "rotate", 14, f * 0.5)]},
        "climb": {"channels": [wave("root", "rotate", 0, 1, 0, 75), wave("root", "offsetX", 0, 1, 0, 0.15),
                               wave("root", "offsetY", 0, 1, 0, 0.42),
                               wave("legFrontNear", "rotate", 35, 3.0), wave("legHindFar", "rotate", 35, 3.0),
                               wave("legFrontFar", "rotate", 35, 3.0, 0.5), wave("legHindNear", "rotate", 35, 3.0, 0.5),
                               wave("tail", "rotate", 20, 1.5, 0, -60)]},
        "attack": {"loop": False, "duration": 0.45, "channels": [
            keys("root", "offsetX", [(0, 0), (0.12, -0.06), (0.22, 0.2), (0.45, 0)]),
            keys("root", "rotate", [(0, 0), (0.12, 12), (0.22, -6), (0.45, 0)]),
            keys("head", "rotate", [(0, 0), (0.12, 15), (0.22, -15), (0.45, 0)]),
            keys("tail", "rotate", [(0, 0), (0.22, 25), (0.45, 0)])]},
        "hurt": {"loop": False, "duration": 0.3, "channels": [keys("root", "offsetX", [(0, 0), (0.08, -0.08), (0.3, 0)]),
                                                              keys("head", "rotate", [(0, 0), (0.08, 20), (0.3, 0)])]},
        "death": {"loop": False, "duration": 0.9, "channels": [
            keys("root", "rotate", [(0, 0), (0.2, 30), (0.6, 180)]),
            keys("root", "offsetY", [(0, 0), (0.2, 0.25), (0.6, 0.32), (0.9, 0.3)]),
            keys("legFrontNear", "rotate", [(0, 0), (0.6, 30), (0.75, -10), (0.9, 15)]),
            keys("legHindNear", "rotate", [(0, 0), (0.6, -30), (0.75, 10), (0.9, -15)]),
            keys("tail", "rotate", [(0, 0), (0.9, -30)]),
            keys("eyes", "scaleY", [(0, 1), (0.5, 1), (0.6, 0.2)])]},
    }
    meta = dict(size=[1.5, 0.45], pivot=[0.57, 0.0], body=dict(size=[0.8, 0.3], offset=[0.05, 0.16]),
                particle=[0.3, 0.36], ground=[0.0, 0.02], attack=dict(pos=[0.55, 0.18], size=[0.45, 0.3]),
                barricade=dict(pos=[0.45, 0.15], size=[0.2, 0.3]), hp=[0.0, 0.55],
                flame=[0.0, 0.05, [0.85, 0.3]], ice=[0.0, 0.0, [1.05, 0.2]], broken=[0.05, 0.0, [0.8, 0.22]],
                beartrap=[0.1, 0.0, [0.7, 0.7]], mousetrap=[0.35, 0.0, [1.0, 1.0]], net=[0.0, 0.0, [0.95, 0.2]],
                arrows=[([0.0, 0.2], 8), ([-0.12, 0.22], -10), ([0.12, 0.17], 4)])
    return body, A, meta


@kind(31, "zombie_standart_sewerage", "zombieStandartSewerage",
      "sewer zombie: slimy green skin, olive rubber waders with braces, dripping green slime, weed hanging from head and shoulders")
def sewerage():
    skin = '#7c9a6a'
    wader = '#3e4a2c'
    b = build(skin=skin, shirt=None, pants=wader, pants_style='long', shoes=None, hair=None, torn=False, blood=False)
    bb = b.b
    S, hip, T = bb["shoulder"], bb["hip"], bb["top"]
    x0, x1 = torso_span(b, hip + 0.3)
    b.sh("torso", poly([(x0 + 0.02, hip - 0.05), (x1 + 0.01, hip - 0.05), (x1 - 0.01, S - 0.2), (x0 + 0.05, S - 0.2)],
                       lin([(0, shade(wader, 0.8)), (1, wader)]), ol()),
         line([(x1 - 0.06, S - 0.2), (x1 - 0.1, T - 0.02)], 0.035, shade(wader, 0.8)),
         line([(x0 + 0.08, S - 0.2), (x0 + 0.04, T - 0.02)], 0.035, shade(wader, 0.7)),
         circle((x1 - 0.06, S - 0.2), 0.02, '#9a9a8a'),
         rect(((x0 + x1) / 2 + 0.02, hip + 0.2), (0.12, 0.09), shade(wader, 0.75), 0.015, ol()),
         poly(blob((x1 - 0.08, hip + 0.05), (0.06, 0.05), 7, 0.3, 3), alpha('#6a8a2a', 0.8)))
    boots(b, shade(wader, 0.9), 0.32)
    hx, hy = b.head_c
    r = bb["headr"]
    # stringy wet hair and sewer weed
    for i, (dx, ln) in enumerate([(-0.7, 0.18), (-0.4, 0.22), (-0.1, 0.16), (0.2, 0.12)]):
        x = hx + r * dx
        b.sh("head", line([(x, hy + r * 0.9), (x - 0.03, hy + r * 0.9 - ln), (x - 0.01, hy + r * 0.9 - ln * 1.4)], 0.02, '#2e3a1e'))
    b.sh("head", line([(hx - r * 0.9, hy + r * 0.6), (hx - r * 1.1, hy + r * 0.1), (hx - r * 1.0, hy - r * 0.6)], 0.03, '#4a7a2a'))
    b.sh("torso", line([(-0.15, T), (-0.2, S - 0.25), (-0.15, S - 0.4)], 0.03, '#4a7a2a'),
         line([(-0.08, T), (-0.1, S - 0.15)], 0.02, '#5a8a2a'))
    # slime drips that fall and re-form
    for n, (c, par, ph) in {"drip1": ((hx + r * 0.2, hy - r * 0.9), "head", 0.0), "drip2": ((0.12, S - 0.25), "torso", 0.4),
                            "drip3": ((0.03, b.wrist - 0.1), "forearmFront", 0.7)}.items():
        b.add(part(n, c, [ellipse(c, (0.022, 0.035), alpha('#8ad04a', 0.85)), circle((c[0] - 0.005, c[1] + 0.01), 0.008, '#e0ffb0')],
                   57 if par != "forearmFront" else 61, par))
        b.extra("*", wave(n, "offsetY", 0.06, 0.9, ph, -0.06))
        b.extra("*", wave(n, "scale", 0.3, 0.9, ph + 0.25, 0.9))
    b.sh("head", poly(blob((hx + r * 0.1, hy + r * 0.7), (0.06, 0.03), 7, 0.3, 5), alpha('#8ad04a', 0.7)))
    b.sh("armFront", poly(blob((0.03, S - 0.08), (0.05, 0.03), 6, 0.3, 9), alpha('#8ad04a', 0.75)))
    return b, humanoid_anims(b, 'reach', walk_freq=1.0)


@kind(32, "zombie_stump", "zombieStump", "walking tree stump: bark trunk with a cut-ring top and a sprout, glowing eyes in hollows, root legs, branch arms, moss and toadstools")
def stump():
    bark = '#6a4a2a'
    body = H.Body(H.NORMAL, bark)
    body.add(part("root", (0, 0), [], 0))

    def root_leg(name, x, order, dk):
        col = shade(bark, dk)
        body.add(part(name, (x, 0.48), [
            line([(x, 0.5), (x - 0.02, 0.25), (x + 0.02, 0.06)], 0.15, col, outline=ol()),
            line([(x + 0.02, 0.08), (x + 0.16, 0.01)], 0.06, col, outline=ol()),
            line([(x + 0.0, 0.08), (x - 0.12, 0.01)], 0.05, col, outline=ol()),
            line([(x + 0.02, 0.06), (x + 0.04, 0.0)], 0.05, col)], order, "root"))
    root_leg("legBack", -0.1, 20, 0.75)
    root_leg("legFront", 0.1, 30, 1.0)
    w0, w1, top = 0.34, 0.29, 1.38
    trunk = [poly([(-w0, 0.42), (-w0 - 0.08, 0.3), (-w0 + 0.06, 0.36), (0, 0.33), (w0 - 0.06, 0.36), (w0 + 0.08, 0.3), (w0, 0.42),
                   (w1 + 0.02, 0.9), (w1, top), (-w1, top), (-w1 - 0.02, 0.9)],
                  lin([(0, shade(bark, 0.7)), (0.5, bark), (1, shade(bark, 0.8))], (-w0, 0), (w0, 0)), ol()),
             ellipse((0, top), (w1, 0.075), '#c8a26a', ol('#5a3a1a', 0.02)),
             ellipse((0, top), (w1 * 0.7, 0.052), None or '#d8b27a', ol('#a8824a', 0.01)),
             ellipse((0, top), (w1 * 0.42, 0.032), '#c8a26a', ol('#a8824a', 0.01)),
             ellipse((0, top), (w1 * 0.15, 0.012), '#a8824a')]
    for x in (-0.22, -0.1, 0.05, 0.2):  # bark grooves
        trunk.append(line([(x, 0.45), (x + 0.02, 0.8), (x - 0.01, top - 0.08)], 0.018, shade(bark, 0.55)))
    trunk += [poly(blob((-0.2, 0.55), (0.1, 0.06), 8, 0.3, 3), '#5a7a2a'), poly(blob((0.22, top - 0.12), (0.08, 0.05), 8, 0.3, 7), '#4a6a22'),
              # toadstools
              line([(-0.3, 0.72), (-0.38, 0.74)], 0.025, '#e8e0c8'), poly(arc((-0.4, 0.74), 0.06, 90, 270, 6), '#c82a1a', ol()),
              circle((-0.43, 0.77), 0.01, '#f2f2f2'), circle((-0.42, 0.71), 0.01, '#f2f2f2'),
              # the face: hollows for eyes, a jagged mouth with wooden teeth
              ellipse((0.14, 1.02), (0.07, 0.06), '#1a0e06'), ellipse((0.26, 1.0), (0.04, 0.055), '#1a0e06'),
              poly([(0.06, 0.8), (0.12, 0.76), (0.18, 0.8), (0.24, 0.75), (0.3, 0.8), (0.3, 0.66), (0.2, 0.62), (0.08, 0.66)], '#1a0e06'),
              poly([(0.1, 0.77), (0.13, 0.71), (0.15, 0.78)], '#c8a26a'), poly([(0.22, 0.76), (0.25, 0.69), (0.27, 0.77)], '#c8a26a'),
              line([(0.06, 1.12), (0.2, 1.09)], 0.03, shade(bark, 0.5)), line([(0.22, 1.08), (0.3, 1.1)], 0.025, shade(bark, 0.5))]
    body.add(part("torso", (0, 0.45), trunk, 40, "root"))
    body.add(part("eyes", (0.2, 1.01), [circle((0.15, 1.02), 0.028, '#d8ff4a'), circle((0.262, 1.0), 0.02, '#d8ff4a'),
                                        circle((0.155, 1.02), 0.01, '#ffffff')], 51, "torso"))
    body.add(part("jaw", (0.18, 0.7), [poly([(0.08, 0.66), (0.2, 0.62), (0.3, 0.66), (0.29, 0.63), (0.2, 0.59), (0.09, 0.63)], shade(bark, 0.9))],
                  52, "torso"))
    body.add(part("sprout", (-0.05, top), [line([(-0.05, top), (-0.08, top + 0.12), (-0.02, top + 0.22)], 0.025, '#5a4a2a'),
                                           poly([(-0.02, top + 0.22), (0.1, top + 0.3), (0.03, top + 0.19)], '#6aa83a', ol()),
                                           poly([(-0.08, top + 0.13), (-0.2, top + 0.2), (-0.1, top + 0.1)], '#5a9a2a', ol())],
                  45, "torso"))

    def branch(name, sx, sy, order, dk):
        col = shade(bark, dk)
        leaves = '#5a9a2a' if dk == 1.0 else '#4a7a22'
        body.add(part(name, (sx, sy), [
            line([(sx, sy), (sx + 0.02, sy - 0.25), (sx + 0.06, sy - 0.5)], 0.08, col, outline=ol()),
            line([(sx + 0.02, sy - 0.25), (sx + 0.12, sy - 0.33)], 0.035, col, outline=ol(OUT, 0.01)),
            line([(sx + 0.06, sy - 0.5), (sx + 0.02, sy - 0.62)], 0.03, col), line([(sx + 0.06, sy - 0.5), (sx + 0.12, sy - 0.6)], 0.03, col),
            line([(sx + 0.06, sy - 0.5), (sx + 0.07, sy - 0.64)], 0.025, col),
            poly([(sx + 0.12, sy - 0.33), (sx + 0.22, sy - 0.3), (sx + 0.15, sy - 0.38)], leaves, ol(OUT, 0.01))], order, "torso"))
    branch("armBack", -0.22, 1.18, 10, 0.75)
    branch("armFront", 0.24, 1.15, 60, 1.0)
    f = 0.9
    A = {
        "idle": {"channels": [wave("torso", "rotate", 2.5, 0.4), wave("armFront", "rotate", 6, 0.4, 0, 35),
                              wave("armBack", "rotate", 6, 0.4, 0.5, -40), wave("sprout", "rotate", 8, 0.6),
                              wave("eyes", "scale", 0.15, 0.7, 0, 1.0)]},
        "walk": {"channels": [wave("legFront", "rotate", 18, f), wave("legBack", "rotate", 18, f, 0.5),
                              wave("torso", "rotate", 4, f, 0.25), wave("torso", "offsetY", 0.03, 2 * f),
                              wave("armFront", "rotate", 15, f, 0.5, 40), wave("armBack", "rotate", 15, f, 0, -35),
                              wave("sprout", "rotate", 12, f, 0.3), wave("jaw", "rotate", 5, 2 * f)]},
        "climb": {"channels": [wave("armFront", "rotate", 22, 1.1, 0, 160), wave("armBack", "rotate", 22, 1.1, 0.5, 160),
                               wave("legFront", "rotate", 18, 1.1, 0.5, 20), wave("legBack", "rotate", 18, 1.1, 0, 20),
                               wave("torso", "offsetY", 0.03, 2.2)]},
        "attack": {"loop": False, "duration": 0.55, "channels": [
            keys("armFront", "rotate", [(0, 35), (0.2, 175), (0.34, 30), (0.55, 35)]),
            keys("armBack", "rotate", [(0, -40), (0.2, -60), (0.36, -20), (0.55, -40)]),
            keys("torso", "rotate", [(0, 0), (0.2, 8), (0.34, -12), (0.55, 0)]),
            keys("jaw", "offsetY", [(0, 0), (0.3, -0.04), (0.55, 0)])]},
        "hurt": {"loop": False, "duration": 0.3, "channels": [keys("torso", "rotate", [(0, 0), (0.08, 10), (0.3, 0)])]},
        "death": {"loop": False, "duration": 1.0, "channels": [
            keys("root", "rotate", [(0, 0), (0.15, 6), (0.75, -88), (0.85, -82), (1.0, -85)]),
            keys("root", "offsetY", [(0, 0), (0.75, 0.3)]),
            keys("armFront", "rotate", [(0, 35), (0.75, 90)]), keys("armBack", "rotate", [(0, -40), (0.75, -10)]),
            keys("eyes", "scale", [(0, 1), (0.5, 1), (0.8, 0.0)]), keys("sprout", "rotate", [(0, 0), (0.8, 40)])]},
    }
    meta = dict(size=[1.2, 1.75], pivot=[0.5, 0.0], body=dict(size=[0.62, 1.45], offset=[0.0, 0.72]),
                particle=[0.05, 1.68], attack=dict(pos=[0.6, 0.95], size=[0.7, 0.9]), hp=[0.0, 1.85],
                flame=[0.0, 0.35, [1.0, 0.95]], ice=[0.0, 0.0, [0.9, 0.88]], broken=[0.0, 0.0, [1.0, 0.88]],
                net=[0.0, 0.0, [0.9, 0.9]], beartrap=[0.1, 0.0, [1.0, 1.0]], mousetrap=[0.22, 0.0, [1.0, 1.0]],
                arrows=[([0.1, 1.05], 8), ([0.05, 1.3], -12), ([0.05, 0.7], 4)])
    return body, A, meta
