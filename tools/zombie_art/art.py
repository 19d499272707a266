# Shared helpers for writing shape-art sprite files.
import json, math, copy

def clamp(v, a=0.0, b=1.0):
    return max(a, min(b, v))

def hex2rgb(h):
    h = h.lstrip('#')
    a = int(h[6:8], 16) if len(h) == 8 else None
    return [int(h[i:i + 2], 16) for i in (0, 2, 4)], a

def rgb2hex(rgb, a=None):
    s = '#' + ''.join('%02x' % int(clamp(round(c), 0, 255)) for c in rgb)
    if a is not None:
        s += '%02x' % int(clamp(round(a), 0, 255))
    return s

def shade(h, f):
    """f < 1 darkens, f > 1 lightens towards white."""
    rgb, a = hex2rgb(h)
    if f <= 1:
        out = [c * f for c in rgb]
    else:
        t = f - 1
        out = [c + (255 - c) * t for c in rgb]
    return rgb2hex(out, a)

def mix(h1, h2, t):
    a, aa = hex2rgb(h1)
    b, ba = hex2rgb(h2)
    return rgb2hex([x + (y - x) * t for x, y in zip(a, b)], aa)

def alpha(h, a):
    rgb, _ = hex2rgb(h)
    return rgb2hex(rgb, a * 255)

def R(v):
    if isinstance(v, (list, tuple)):
        return [R(x) for x in v]
    if isinstance(v, float):
        r = round(v, 3)
        return 0.0 if r == 0 else r
    return v

OUT = '#202619'   # default outline: dark green-black

def ol(color=OUT, width=0.018):
    return {"color": color, "width": width}

def poly(points, fill, outline=None):
    s = {"type": "polygon", "points": R(points), "fill": fill}
    if outline: s["outline"] = outline
    return s

def circle(c, r, fill, outline=None):
    s = {"type": "circle", "center": R(c), "radius": R(r), "fill": fill}
    if outline: s["outline"] = outline
    return s

def ellipse(c, radii, fill, outline=None):
    s = {"type": "ellipse", "center": R(c), "radii": R(radii), "fill": fill}
    if outline: s["outline"] = outline
    return s

def rect(c, size, fill, corner=0.0, outline=None):
    s = {"type": "rect", "center": R(c), "size": R(size), "fill": fill}
    if corner: s["corner"] = R(corner)
    if outline: s["outline"] = outline
    return s

def line(points, width, color, caps="round", outline=None, closed=False):
    s = {"type": "line", "points": R(points), "width": R(width), "caps": caps}
    if isinstance(color, dict): s["fill"] = color
    else: s["color"] = color
    if closed: s["closed"] = True
    if outline: s["outline"] = outline
    return s

def lin(stops, frm=None, to=None):
    g = {"type": "linear", "stops": [[R(t), c] for t, c in stops]}
    if frm is not None: g["from"] = R(frm)
    if to is not None: g["to"] = R(to)
    return g

def rad(stops, center=None, radius=None):
    g = {"type": "radial", "stops": [[R(t), c] for t, c in stops]}
    if center is not None: g["center"] = R(center)
    if radius is not None: g["radius"] = R(radius)
    return g

def part(name, pivot, shapes, order, parent=None):
    p = {"name": name, "pivot": R(pivot), "order": order, "shapes": shapes}
    if parent: p["parent"] = parent
    return p

def wave(partname, prop, amp=0.0, freq=1.0, phase=0.0, base=None):
    c = {"part": partname, "property": prop}
    if base is not None: c["base"] = R(base)
    if amp: c["amplitude"] = R(amp)
    c["frequency"] = R(freq)
    if phase: c["phase"] = R(phase)
    return c

def keys(partname, prop, ks):
    return {"part": partname, "property": prop, "keys": [[R(t), R(v)] for t, v in ks]}

def shift(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]

def scale_pts(points, sx, sy, ox=0, oy=0):
    return [(ox + (x - ox) * sx, oy + (y - oy) * sy) for x, y in points]

def circle_pts(c, r, n=12, a0=0.0):
    return [(c[0] + r * math.cos(a0 + 2 * math.pi * i / n), c[1] + r * math.sin(a0 + 2 * math.pi * i / n))
            for i in range(n)]

def star_pts(c, r1, r2, n=5, a0=math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = a0 + math.pi * i / n
        pts.append((c[0] + r * math.cos(a), c[1] + r * math.sin(a)))
    return pts

def blob(c, r, n=9, jitter=0.25, seed=1):
    """An irregular round polygon (stains, wounds, clouds)."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        j = 1 + jitter * (0.6 * math.sin(i * 2.4 + seed * 1.3) + 0.4 * math.sin(i * 4.1 + seed * 2.9))
        pts.append((c[0] + r[0] * j * math.cos(a), c[1] + r[1] * j * math.sin(a)))
    return pts

def zigzag(x0, x1, y, amp, n):
    """Points from x0 to x1 along y, alternating down by amp (torn hems)."""
    pts = []
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        pts.append((x, y - (amp if i % 2 else 0) * (0.6 + 0.4 * ((i * 7) % 3) / 2)))
    return pts

def write_sprite(path, comment, size, pivot, parts, anims):
    doc = {"version": 1, "_comment": comment, "size": R(size), "pivot": R(pivot), "parts": parts,
           "animations": anims}
    with open(path, 'w') as f:
        f.write(dump(doc))

def dump(doc):
    # One shape / channel per line: diffable and readable.
    out = ['{']
    out.append('  "version": 1,')
    out.append('  "_comment": %s,' % json.dumps(doc["_comment"]))
    out.append('  "size": %s,' % json.dumps(doc["size"]))
    out.append('  "pivot": %s,' % json.dumps(doc["pivot"]))
    out.append('  "parts": [')
    for i, p in enumerate(doc["parts"]):
        head = {k: v for k, v in p.items() if k != "shapes"}
        h = json.dumps(head)[:-1]
        if not p["shapes"]:
            out.append('    %s, "shapes": []}%s' % (h, ',' if i + 1 < len(doc["parts"]) else ''))
            continue
        out.append('    %s, "shapes": [' % h)
        for k, s in enumerate(p["shapes"]):
            out.append('      %s%s' % (json.dumps(s), ',' if k + 1 < len(p["shapes"]) else ''))
        out.append('    ]}%s' % (',' if i + 1 < len(doc["parts"]) else ''))
    out.append('  ],')
    out.append('  "animations": {')
    names = list(doc["animations"].keys())
    for i, n in enumerate(names):
        a = doc["animations"][n]
        head = {k: v for k, v in a.items() if k != "channels"}
        h = json.dumps(head)[:-1]
        sep = ', ' if head else ''
        if not a["channels"]:
            out.append('    %s: %s%s"channels": []}%s' % (json.dumps(n), h, sep, ',' if i + 1 < len(names) else ''))
            continue
        out.append('    %s: %s%s"channels": [' % (json.dumps(n), h, sep))
        for k, c in enumerate(a["channels"]):
            out.append('      %s%s' % (json.dumps(c), ',' if k + 1 < len(a["channels"]) else ''))
        out.append('    ]}%s' % (',' if i + 1 < len(names) else ''))
    out.append('  }')
    out.append('}')
    return '\n'.join(out) + '\n'


def cdump(v, ind=0, width=104):
    """JSON with short values on one line."""
    flat = json.dumps(v)
    if len(flat) + ind <= width or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = ' ' * (ind + 2)
    if isinstance(v, dict):
        items = ['%s%s: %s' % (pad, json.dumps(k), cdump(x, ind + 2, width)) for k, x in v.items()]
        return '{\n' + ',\n'.join(items) + '\n' + ' ' * ind + '}'
    items = [pad + cdump(x, ind + 2, width) for x in v]
    return '[\n' + ',\n'.join(items) + '\n' + ' ' * ind + ']'
