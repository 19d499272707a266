#!/usr/bin/env python3
"""Breaks long lines of the game's JSON files (scenes, templates, sprites) so a diff reads.

Only whitespace between tokens changes: a line longer than the width is broken after a comma, at
the shallowest nesting the first piece allows, and the rest is aligned one column past the bracket
it sits in (or kept at the line's own indent when that bracket opened on an earlier line). Short
lines are left exactly as they are, so running the tool again changes nothing. Every file is parsed
before and after; a file whose content would change is left alone and reported.

    tools/format_json.py [--width N] [--check] FILE_OR_DIR...

--check lists the files that would change and exits 1 if there are any.
"""
import argparse
import json
import os
import sys


def tokens(text):
    """Splits JSON text into tokens; strings, literals and whitespace runs are kept verbatim."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == '\\' else 1
            if j >= n:
                raise ValueError(f"unterminated string at offset {i}")
            out.append(text[i:j + 1])
            i = j + 1
        elif c in '{}[],:':
            out.append(c)
            i += 1
        elif c in ' \t\r\n':
            j = i
            while j < n and text[j] in ' \t\r\n':
                j += 1
            # Newlines become their own tokens so lines can be told apart.
            run = text[i:j]
            parts = run.split('\n')
            for k, p in enumerate(parts):
                if k:
                    out.append('\n')
                if p:
                    out.append(p)
            i = j
        else:
            j = i
            while j < n and text[j] not in '{}[],:" \t\r\n':
                j += 1
            out.append(text[i:j])
            i = j
    return out


def is_space(t):
    return t != '\n' and t.strip() == ''


def break_line(line, stack, width):
    """Returns the physical lines for one line's tokens; `stack` holds the brackets still open
    (column or None for one opened on an earlier line) and is updated in place."""
    result = []
    indent = ''
    while line and is_space(line[0]):
        indent += line[0]
        line = line[1:]
    while True:
        col = len(indent)
        best = None  # (depth, index of the comma, column to align the rest)
        local = list(stack)
        base = len(local)
        for idx, t in enumerate(line):
            if t in '{[':
                local.append(col)
            elif t in '}]':
                if local:
                    local.pop()
            col += len(t)
            if t == ',' and col <= width and idx + 1 < len(line):
                depth = len(local) - base
                if best is None or depth <= best[0]:
                    open_col = local[-1] if local else None
                    best = (depth, idx, open_col)
        if col <= width or best is None:
            for t in line:
                if t in '{[':
                    stack.append(None)
                elif t in '}]' and stack:
                    stack.pop()
            result.append(indent + ''.join(line))
            return result
        _, idx, open_col = best
        head, rest = line[:idx + 1], line[idx + 1:]
        for t in head:
            if t in '{[':
                stack.append(None)
            elif t in '}]' and stack:
                stack.pop()
        result.append(indent + ''.join(head).rstrip())
        while rest and is_space(rest[0]):
            rest = rest[1:]
        if open_col is not None:
            indent = ' ' * (open_col + 1)
        line = rest


def format_text(text, width):
    toks = tokens(text)
    lines, cur = [], []
    for t in toks:
        if t == '\n':
            lines.append(cur)
            cur = []
        else:
            cur.append(t)
    lines.append(cur)
    stack = []
    out = []
    for line in lines:
        out.extend(break_line(line, stack, width))
    return '\n'.join(out)


def files_of(paths):
    for p in paths:
        if os.path.isdir(p):
            for name in sorted(os.listdir(p)):
                if name.endswith('.json'):
                    yield os.path.join(p, name)
        else:
            yield p


def main():
    ap = argparse.ArgumentParser(description="Break long lines of JSON files without changing content.")
    ap.add_argument('--width', type=int, default=200)
    ap.add_argument('--check', action='store_true')
    ap.add_argument('paths', nargs='+')
    args = ap.parse_args()
    changed, failed = [], False
    for path in files_of(args.paths):
        try:
            with open(path, encoding='utf-8') as f:
                text = f.read()
            before = json.loads(text)
            new = format_text(text, args.width)
            if json.loads(new) != before:
                raise ValueError("content would change")
        except (OSError, ValueError) as e:
            print(f"error: {path}: {e}", file=sys.stderr)
            failed = True
            continue
        if new != text:
            changed.append(path)
            if not args.check:
                with open(path, 'w', encoding='utf-8') as f:
                    f.write(new)
    for path in changed:
        print(path)
    if failed:
        return 2
    return 1 if args.check and changed else 0


if __name__ == '__main__':
    sys.exit(main())
