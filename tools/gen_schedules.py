#!/usr/bin/env python3
"""Writes assets/data/schedules/level_N.json for the sixty levels.

The JSON files are the source of truth; this script is how they were first written. Days 13 to 48
(day 23 aside) are laid out here from each day's composition: entry count, kinds and counts, spawn
points, first and last delay, repeat entries and the boss. Run it again only to regenerate them
all; the seed of each day is the day number, so the output is stable.

    python3 tools/gen_schedules.py          # writes the files
    python3 tools/gen_schedules.py --check  # exits 1 if the committed files differ
"""
import json
import os
import random
import sys
from collections import Counter

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "data", "schedules")

# Days whose lists are fixed by design (kind:point:delay, in start order).
FIXED = {
    2: "1:1:2 1:1:12 1:1:22",
    3: "1:1:2 1:1:12 2:1:22 1:1:32 2:1:42",
    4: "1:1:2 1:1:12 2:1:22 1:1:32 2:1:42 2:1:52",
    5: "1:1:2 1:1:12 2:1:22 1:1:32 2:1:42 3:1:62",
    6: "2:1:2 1:1:12 2:1:22 1:1:32 2:1:42 5:2:52",
    7: "4:1:2 1:1:12 2:1:22 1:1:32 2:1:42 5:2:52 2:1:62 4:2:72",
    8: "2:1:2 1:2:12 2:1:22 4:2:32 2:1:42 5:2:52 39:1:62 4:2:72",
    9: "1:2:2 4:2:12 2:1:22 4:2:32 2:1:42 5:2:52 2:2:62 4:2:72 5:1:82 4:2:92 1:2:102",
    10: "5:1:2 1:2:12 2:2:22 4:2:32 2:1:42 5:1:52 2:1:62 1:2:72 39:2:82 4:1:92 1:1:102 6:2:122",
    11: "2:2:2 41:1:12 8:3:22 4:1:32 2:2:42 5:1:52 2:2:62 1:2:72",
    12: "7:3:2 2:3:12 8:3:22 4:1:32 2:1:42 5:1:52 7:2:62 1:2:72 2:2:82 41:1:92",
    # Day 13 is the first with pairs: a mailman pair at 82 s and a pair at 92 s made by repeats.
    13: "2:1:2 7:3:12 2:2:22 8:3:32 5:1:42 7:4:52 8:2:62 7:3:72 2:2:82 39:1:82 1:1:92 35:3:92",
    23: "1:1:2 1:1:4 1:1:6 1:1:9 1:1:11 1:1:15 1:1:21 1:1:25 1:1:28 1:1:32 1:1:37 1:1:42 1:1:48 "
        "1:1:53 1:1:58 1:1:63 1:1:67 1:1:77 1:1:82 1:1:89",
    49: "29:1:2 29:2:4 29:3:10 29:1:9 29:2:25 29:3:52 29:1:21 29:2:72 29:3:82 29:4:91 29:5:82 29:6:92 "
        "29:4:82 29:5:55 29:6:62 29:7:90 29:8:88 29:9:100 29:7:62 29:8:92 29:9:99 29:8:94 29:9:103 "
        "29:10:128 29:8:105 29:9:121 29:10:101 29:1:101 29:2:99 29:3:85 29:1:121 29:2:132 29:3:134 "
        "29:4:136 29:5:111 29:6:132 29:4:141 29:5:172 29:6:151 29:1:182 29:2:154 29:3:173",
    50: "24:1:2 27:1:4 21:2:10 24:2:9 26:3:25 17:3:52 24:4:21 21:4:72 21:5:82 26:5:91 15:1:82 24:1:92 "
        "5:6:82 21:6:55 28:7:62 29:7:90 27:8:88 24:8:100 26:4:62 5:4:92 4:3:99 5:3:94 21:2:103 "
        "21:2:128 17:10:105 5:10:121 33:9:101 5:9:101 21:5:99 5:5:85 4:2:121 5:2:132 4:1:134 28:1:136 "
        "21:3:111 26:7:132 4:6:141 21:1:172 21:8:151 21:4:182 21:3:154 21:7:173 25:1:200",
}
# Day 1: the two entries start together 25 s after the spawner (arrivals at 27 s and 33 s).
DAY1_START_DELAY = 25
DAY1 = "1:1:2 1:1:8"

# Survival levels: 86 slots; slot n + 43 repeats slot n (slot:delay:point).
SLOTS = ("1:2:1 2:4:1 3:10:2 4:9:2 5:25:3 6:52:3 7:21:4 8:72:4 9:82:5 10:91:5 11:82:1 12:92:1 13:82:6 "
         "14:55:6 15:62:2 16:90:2 17:88:1 18:100:1 19:62:4 20:92:4 21:99:3 22:94:3 23:103:2 24:128:2 "
         "25:105:3 26:121:3 27:101:4 28:101:4 29:99:5 30:85:5 31:121:2 32:132:2 33:134:1 34:136:1 "
         "35:111:3 36:132:2 37:141:6 38:172:1 39:151:2 40:182:4 41:154:3 42:173:2 43:200:1")
# level: (main kind, slots not used, slots with kind 31)
SURVIVAL = {
    51: (30, "2,5,8,11,13,17,20,25,28,31,36,39,42,44,47,51,54,59,64,68,77,79,81,84,86", ""),
    52: (30, "7,14,20,24,33,40,46,52,59,62,66,68,70-71,75,80,83",
         "1-2,5-6,8,16,19,28,31,37,48-49,61,73,82,85"),
    53: (30, "7,11,17,26,30,37,44,51,59,66,74,79",
         "2-3,5-6,8,13,16,19-20,28,31,40-41,48-49,61-62,73,82,85"),
    54: (30, "10,16,28,38,46,54,61,71,77", "2-3,5-8,12-13,19-20,30-31,37,41,48-49,62,66,73,82,85"),
    55: (30, "", "2-3,13,16-17,19-20,28,30-31,37,40-41,48-49,61-62,66,73,82,85"),
    56: (32, "2,4,7,10,12,15,19,22-23,26,32-33,35,38,42,47,49,52-53,56,61-62,69-70,79-80,83-84", ""),
    57: (32, "5,15,26,31,38,43,51,58,61,65,70,74,78,82,85", "1-2,6-8,16,19,28,37,40,48-49,66,73"),
    58: (32, "3,12,16,21,26,33,37,45,56,63,74,80,83",
         "2,5-8,13,19-20,28,30-31,40-41,48-49,61-62,66,73,82,85"),
    59: (32, "8,15,20,35,44,56,65,74", "2-3,5-7,10,12-13,16,19,28,30-31,37,41,48-49,61-62,66,73,82,85"),
    60: (32, "", "2-3,13,16-17,19-20,28,30-31,37,40-41,48-49,61-62,66,73,82,85"),
}
# The first forest level opens with its first slot at 7 s instead of 2 s.
SLOT_DELAY_OVERRIDE = {56: {1: 7}}

# Day composition: entries, last delay, points, kinds (kind x count), repeat entries.
COMPOSITION = {
    14: (14, 92, "1-4", "1x2 2x4 4x3 7x1 8x1", 3),
    15: (15, 130, "1-4", "1x3 2x3 4x3 7x1 8x2 9x1", 2),
    16: (12, 92, "1-4", "1x2 2x2 4x2 5x1 8x2 10x1", 2),
    17: (14, 92, "1-4", "1x2 2x2 4x3 5x2 8x3 29x2", 0),
    18: (16, 92, "1-4", "1x1 2x1 4x3 5x2 8x2 10x3 29x1", 3),
    19: (18, 92, "1-4", "1x2 2x2 4x2 5x1 7x1 8x1 10x3 29x2", 4),
    20: (19, 120, "1-4", "1x2 2x1 4x2 5x2 8x2 10x3 11x1 29x3", 3),
    21: (16, 92, "1-4", "1x2 2x3 4x3 5x2 10x2 12x1 13x1 29x1", 1),
    22: (18, 100, "1-6", "1x3 2x1 4x2 5x2 10x2 12x3 13x3 29x1", 1),
    24: (22, 100, "1-6", "1x5 2x1 4x2 5x2 7x1 8x1 10x2 12x2 13x3 29x2", 1),
    25: (23, 130, "1-6", "1x2 2x5 4x3 5x2 7x1 8x5 10x1 13x1 14x1 29x2", 0),
    26: (20, 100, "1-6", "1x1 4x2 5x4 7x2 8x2 10x2 12x1 13x1 27x3 29x1", 1),
    27: (22, 100, "1-6", "1x2 2x2 4x2 5x4 7x1 8x1 10x2 12x1 15x3 27x2 29x1", 1),
    28: (24, 123, "1-6", "1x6 2x1 4x2 5x3 7x1 8x1 10x2 12x1 15x4 27x1 29x1", 1),
    29: (26, 129, "1,2,3,5", "1x4 2x3 4x1 5x4 7x1 8x2 10x1 15x3 27x1 29x3", 3),
    30: (27, 140, "1-6", "1x5 2x3 4x1 5x2 7x1 8x2 10x1 12x2 15x4 16x1 27x1 29x1", 3),
    31: (24, 128, "1,2,3,4,6,7,8", "1x2 2x3 5x4 8x3 10x1 12x1 15x3 17x1 27x2 28x1 29x1", 2),
    32: (26, 128, "1,2,3,4,5,7,8", "1x3 2x1 4x3 5x4 7x1 8x1 10x2 12x1 15x3 17x1 27x2 28x2 29x1", 1),
    33: (28, 128, "1-8", "1x3 2x1 4x2 5x5 7x1 8x1 10x2 12x1 15x2 17x2 27x2 28x4 29x1", 1),
    34: (30, 128, "1-8", "1x2 2x1 4x5 5x7 7x1 8x1 10x2 15x2 17x2 27x2 28x3 29x1", 1),
    35: (31, 136, "1-8", "1x2 2x2 4x4 5x7 7x1 10x1 12x1 15x2 17x3 18x1 27x2 28x2 29x1", 2),
    36: (28, 128, "1-8", "1x2 2x2 4x3 5x5 10x2 15x3 17x2 19x2 27x2 28x3 29x1", 1),
    37: (30, 128, "1-8", "1x2 2x1 4x3 5x7 8x1 10x1 15x3 17x3 19x3 27x2 28x2 29x1", 1),
    38: (32, 128, "1-8", "1x3 2x2 4x4 5x8 7x1 8x1 12x1 15x1 17x4 19x3 27x1 28x1 29x1", 1),
    39: (34, 132, "1-8", "1x2 2x2 4x6 5x6 7x1 10x2 15x3 17x2 19x3 27x2 28x2 29x1", 2),
    40: (35, 140, "1,2,3,5,6,7,8", "1x2 4x6 5x7 8x2 10x1 12x1 15x3 17x3 19x3 20x1 27x1 28x2 29x1", 2),
    41: (32, 132, "1-10", "4x5 5x6 7x1 10x1 15x2 17x3 19x4 21x3 26x1 27x2 28x2 29x1", 1),
    42: (34, 132, "1,2,3,5,6", "1x1 2x1 4x6 5x7 7x1 10x1 15x2 17x2 19x3 21x4 26x1 27x2 28x2 29x1", 0),
    43: (36, 136, "1,2,3,4,5,6,7,8,10", "2x1 4x3 5x9 7x1 10x1 12x1 15x2 17x1 19x5 21x4 26x2 27x2 28x3 29x1", 0),
    44: (38, 152, "1,2,3,4,5,7,8,9,10", "1x2 2x1 4x6 5x6 8x1 10x1 15x3 17x3 19x4 21x3 26x2 27x2 28x2 29x1", 1),
    45: (39, 152, "1,2,3,4,5,6,9,10", "1x1 4x5 5x7 7x1 10x1 15x3 17x3 19x4 21x4 22x1 26x3 27x2 28x2 29x1", 1),
    46: (36, 136, "1,2,3,4,5,6,8,10", "4x4 5x5 7x1 15x3 17x3 21x4 23x6 26x2 27x2 28x3 29x1", 2),
    47: (38, 152, "1,2,3,4,5,6,9,10", "1x1 2x1 4x3 5x6 8x1 10x2 15x2 17x2 21x6 23x6 26x3 27x1 28x2 29x1", 1),
    48: (40, 182, "1-10", "4x4 5x8 8x1 10x1 12x1 15x1 17x2 21x7 23x8 26x2 27x2 28x2", 1),
}
BOSS_ENTRY = {15: (9, 1), 20: (11, 2), 25: (14, 3), 30: (16, 1), 35: (18, 1), 40: (20, 1), 45: (22, 1)}
BOSS_KINDS = {3, 6, 9, 11, 14, 16, 18, 20, 22, 25}
REPEAT_KINDS = [33, 35, 37, 39, 41, 43]
# Weakest first: the order in which the kinds join the days.
STRENGTH = [1, 2, 5, 4, 8, 7, 10, 29, 12, 13, 27, 15, 17, 28, 19, 21, 26, 23, 24]
# Days with one larger crowd arriving together (group size).
CROWD = {19: 6, 24: 4, 29: 4, 33: 5, 38: 4, 42: 5, 44: 4, 46: 5, 48: 4}
# Arrival moments of the main wave and of the late stragglers (seconds).
MAIN_WAVE = [52, 55, 62, 72, 82, 85, 88, 90, 91, 92, 94, 99, 100, 101, 103, 105]
LATE = [111, 121, 128, 132, 134, 136, 141, 151, 154, 172, 173, 182]


def ranges(text):
    out = set()
    for part in filter(None, text.split(",")):
        if "-" in part:
            a, b = map(int, part.split("-"))
            out |= set(range(a, b + 1))
        else:
            out.add(int(part))
    return out


def parse(text):
    return [tuple(int(v) for v in tok.split(":")) for tok in text.split()]


def survival(level):
    main, unused, second = SURVIVAL[level]
    unused, second = ranges(unused), ranges(second)
    slots = {}
    for tok in SLOTS.split():
        s, d, p = map(int, tok.split(":"))
        slots[s] = slots[s + 43] = (d, p)
    entries = []
    for s in range(1, 87):
        if s in unused:
            continue
        d, p = slots[s]
        d = SLOT_DELAY_OVERRIDE.get(level, {}).get(s, d)
        entries.append((31 if s in second else main, p, d))
    return entries


def split(total, groups, rng, cap, crowd):
    """Sizes of `groups` groups summing to `total`, each 1..cap, one of them `crowd` if given."""
    sizes = [1] * groups
    if crowd:
        sizes[rng.randrange(1, groups) if groups > 1 else 0] = crowd
    left = total - sum(sizes)
    assert left >= 0
    while left:
        i = rng.randrange(groups)
        if sizes[i] < cap:
            sizes[i] += 1
            left -= 1
    return sizes


def spread(times, count, keep_last):
    """`count` moments picked evenly from `times`, the first always, the last when keep_last."""
    if count >= len(times):
        return list(times)
    if count == 1:
        return [times[-1] if keep_last else times[0]]
    step = (len(times) - 1) / (count - 1)
    return sorted({times[round(i * step)] for i in range(count)})


def design(level):
    n, last, points, kinds, repeats = COMPOSITION[level]
    rng = random.Random(level)
    points = sorted(ranges(points))
    pool = Counter()
    for tok in kinds.split():
        k, c = map(int, tok.split("x"))
        pool[k] += c
    boss = BOSS_ENTRY.get(level)
    if boss:
        pool[boss[0]] -= 1
    free = n - (1 if boss else 0)  # entries before the boss

    # Moments and the number of zombies at each.
    if level < 18:
        end = 102 if boss else last
        moments = list(range(2, end + 1, 10))
        sizes = [1] * len(moments)
        extra = free - len(moments)
        # The pairs come late in the day, like day 13's.
        for i in range(extra):
            sizes[len(sizes) - 1 - (i * 2) % len(sizes)] += 1
        groups = list(zip(moments, sizes))
    else:
        early = [2, 4, 9, 10, 25] + ([21] if level >= 22 else [])
        early.sort()
        rest = free - len(early)
        late_times = [t for t in LATE if 105 < t < last]
        main_times = [t for t in MAIN_WAVE if t < last or (t == last and not boss)]
        if not boss and last > 105:
            late_times.append(last)
        late_n = round(rest * (last - 105) / (last - 52) * 0.6) if late_times else 0
        late_n = max(late_n, min(len(late_times), 1 if late_times else 0))
        main_n = rest - late_n
        crowd = CROWD.get(level)
        main_g = min(len(main_times), max(1, round((main_n - (crowd or 0)) / 2.4) + (1 if crowd else 0)))
        late_g = min(len(late_times), max(1, round(late_n / 1.7))) if late_n else 0
        mains = spread(main_times, main_g, keep_last=(not boss and last <= 105))
        lates = spread(late_times, late_g, keep_last=True) if late_g else []
        groups = [(t, 1) for t in early]
        groups += list(zip(mains, split(main_n, len(mains), rng, 3, crowd)))
        if lates:
            groups += list(zip(lates, split(late_n, len(lates), rng, 3, None)))

    # Repeats go into pairs or crowds of the main wave (never the first moment).
    candidates = [i for i, (t, s) in enumerate(groups) if s >= 2]
    rng.shuffle(candidates)
    repeat_at = Counter(candidates[:repeats])
    assert len(repeat_at) == repeats, (level, "not enough groups for repeats")

    # Kinds, weakest first with some shuffle.
    named = []
    for k, c in pool.items():
        named += [k] * c
    named.sort(key=lambda k: STRENGTH.index(k) + rng.uniform(0, 7))

    # Points: every point at least once, no two at one moment where that can be helped.
    order = []

    def next_point(taken):
        nonlocal order
        if not order:
            order = points[:]
            rng.shuffle(order)
        for i, p in enumerate(order):
            if p not in taken:
                return order.pop(i)
        return order.pop(0)

    entries = []
    ki = 0
    for gi, (t, size) in enumerate(groups):
        taken = set()
        reps = repeat_at[gi]
        for j in range(size):
            p = next_point(taken)
            taken.add(p)
            if j >= size - reps:
                entries.append((rng.choice(REPEAT_KINDS), p, t))
            else:
                entries.append((named[ki], p, t))
                ki += 1
    assert ki == len(named), (level, ki, len(named))
    if boss:
        entries.append((boss[0], boss[1], last))
    # Make sure every point is used: swap a missing point into the most used one's place.
    used = Counter(p for _, p, _ in entries)
    for p in points:
        if not used[p]:
            i = max(range(len(entries) - (1 if boss else 0)), key=lambda i: used[entries[i][1]])
            used[entries[i][1]] -= 1
            entries[i] = (entries[i][0], p, entries[i][2])
            used[p] += 1
    return entries


def schedule(level):
    doc = {"version": 1, "level": level}
    if level == 1:
        doc["startDelay"] = DAY1_START_DELAY
        entries = parse(DAY1)
    elif level in FIXED:
        entries = parse(FIXED[level])
    elif level in SURVIVAL:
        entries = survival(level)
    else:
        entries = design(level)
    doc["entries"] = entries
    return doc


def render(doc):
    head = ",\n".join(f'  "{k}": {json.dumps(v)}' for k, v in doc.items() if k != "entries")
    rows = ",\n".join(f'    {{"kind": {k}, "point": {p}, "delay": {d}}}' for k, p, d in doc["entries"])
    return "{\n" + head + ',\n  "entries": [\n' + rows + "\n  ]\n}\n"


def main():
    check = "--check" in sys.argv
    os.makedirs(OUT, exist_ok=True)
    stale = []
    for level in range(1, 61):
        path = os.path.join(OUT, f"level_{level}.json")
        text = render(schedule(level))
        if check:
            if not os.path.exists(path) or open(path).read() != text:
                stale.append(path)
        else:
            with open(path, "w") as f:
                f.write(text)
    if stale:
        print("differs from the generator:", *stale, sep="\n  ")
        sys.exit(1)


if __name__ == "__main__":
    main()
