#!/usr/bin/env python3
"""Compares two folders of screenshots (bench/draw_shots.sh) pixel by pixel.

    bench/compare_shots.py /tmp/shots_before /tmp/shots_after [diff_folder]

For each picture it prints how many pixels differ and how many of those a shift of one pixel does
not explain (the same colour, within a small tolerance, at a neighbouring pixel of the other
picture): edges moved by rounding are the first kind, a shape drawn wrong the second. With a diff
folder it writes pictures of the second kind in red over a dimmed copy of the first picture.
Plain Python (zlib), no imaging library needed.
"""
import os
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, w = 8, [], 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6), (path, depth, ctype)
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + n
    raw = zlib.decompress(b"".join(idat))
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif f == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif f == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif f == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        rows.append(line)
        prev = line
    px = [[tuple(r[x * bpp:x * bpp + 3]) for x in range(w)] for r in rows]
    return w, h, px


def write_png(path, w, h, px):
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in px)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def close(p, q, tol):
    return abs(p[0] - q[0]) <= tol and abs(p[1] - q[1]) <= tol and abs(p[2] - q[2]) <= tol


def compare(a, b, tol=6):
    w, h, pa = a
    _, _, pb = b
    differ, unexplained, bad = 0, 0, []
    for y in range(h):
        ra, rb = pa[y], pb[y]
        for x in range(w):
            p, q = ra[x], rb[x]
            if close(p, q, tol):
                continue
            differ += 1
            ok_a = ok_b = False
            for dy in (-1, 0, 1):
                yy = y + dy
                if yy < 0 or yy >= h:
                    continue
                for dx in (-1, 0, 1):
                    xx = x + dx
                    if 0 <= xx < w:
                        ok_a = ok_a or close(p, pb[yy][xx], tol)
                        ok_b = ok_b or close(q, pa[yy][xx], tol)
            if not (ok_a and ok_b):
                unexplained += 1
                bad.append((x, y))
    return differ, unexplained, bad


def main():
    before, after = sys.argv[1], sys.argv[2]
    diffs = sys.argv[3] if len(sys.argv) > 3 else None
    if diffs:
        os.makedirs(diffs, exist_ok=True)
    worst = 0
    for name in sorted(os.listdir(before)):
        if not name.endswith(".png") or not os.path.exists(os.path.join(after, name)):
            continue
        a, b = read_png(os.path.join(before, name)), read_png(os.path.join(after, name))
        if a[:2] != b[:2]:
            print(f"{name}: sizes differ {a[:2]} {b[:2]}")
            worst = max(worst, 1)
            continue
        differ, unexplained, bad = compare(a, b)
        total = a[0] * a[1]
        print(f"{name}: {differ} pixels differ ({100.0 * differ / total:.2f}%), "
              f"{unexplained} not explained by a one-pixel shift ({100.0 * unexplained / total:.3f}%)")
        worst = max(worst, unexplained)
        if diffs and bad:
            img = [[tuple(c // 3 for c in p) for p in row] for row in a[2]]
            for x, y in bad:
                img[y][x] = (255, 0, 0)
            write_png(os.path.join(diffs, name), a[0], a[1], img)
    return 0


if __name__ == "__main__":
    sys.exit(main())
