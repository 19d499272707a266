#!/usr/bin/env python3
"""Fails when game code or its tests name a saved-settings key as a string literal.

Every key comes from src/shared/saved_keys.h (keys::kLevel, keys::LevelFood(12), ...), so a call
of the store whose key argument is a literal, like Settings::Get().GetInt("Level"), is refused
outside that registry. The store's own tests (tests/platform) use made-up keys and are skipped.

  tools/check_saved_keys.py              checks this repository
  tools/check_saved_keys.py --self-test  shows that a literal key is caught and a named one is not
"""
import os
import re
import sys

CALL = re.compile(r'\b(?:SetInt|GetInt|SetFloat|GetFloat|SetString|GetString|HasKey|DeleteKey)\(\s*"([^"]*)"')
SKIP = ("src/platform/", "tests/platform/", "src/shared/saved_keys.")


def faults(name, text):
    out = []
    for n, line in enumerate(text.splitlines(), 1):
        code = line.split("//", 1)[0]
        for m in CALL.finditer(code):
            out.append(f'{name}:{n}: saved key "{m.group(1)}" written as a literal; name it from shared/saved_keys.h')
    return out


def main():
    if sys.argv[1:] == ["--self-test"]:
        bad = faults("a.cpp", 'int l = Settings::Get().GetInt("Level");\n')
        good = faults("b.cpp", 'int l = Settings::Get().GetInt(keys::kLevel);  // not GetInt("Level")\n')
        ok = len(bad) == 1 and not good
        print("self-test " + ("passed" if ok else "FAILED"))
        return 0 if ok else 1
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = []
    for top in ("src", "tests"):
        for d, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if not f.endswith((".cpp", ".h")):
                    continue
                path = os.path.relpath(os.path.join(d, f), root)
                if path.startswith(SKIP):
                    continue
                found += faults(path, open(os.path.join(root, path), encoding="utf-8").read())
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
