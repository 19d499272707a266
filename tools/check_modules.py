#!/usr/bin/env python3
"""Checks the #include lines of src/ and tests/ against the modules declared in CMakeLists.txt.

Every `ls_module(<name> <dir> <deps>...)` line there makes <dir> one module. A file may include
files of its own module and of the modules its module builds on (its declared dependencies and
theirs). The check fails on:
  - an include of a module that is not among them (the dependency is not declared),
  - an include cycle between two or more folders,
  - a cycle among the declared dependencies,
  - a file of src/platform including a game folder (the engine knows no game code).
The tests of tests/<dir> may include what the modules named in `set(LS_TESTS_<dir> ...)` build
on (tests/platform/<module> what that module builds on).

  tools/check_modules.py              checks this repository
  tools/check_modules.py --self-test  shows that each fault above is caught, on a made-up tree
  tools/check_modules.py --graph      prints, for each module, what it includes and what it declares
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
CALL = re.compile(r'^\s*(ls_module|set)\(([^)]*)\)', re.M)


def read_cmake(path):
    """Returns ({module: (dir, [deps])}, {variable: [items]}) from the CMake file."""
    text = re.sub(r'#[^\n]*', '', open(path).read())
    variables, modules = {}, {}

    def expand(items):
        out = []
        for it in items:
            m = re.fullmatch(r'\$\{(\w+)\}', it)
            out.extend(variables.get(m.group(1), []) if m else [it])
        return out

    for kind, args in CALL.findall(text):
        items = expand(args.split())
        if kind == 'set' and items:
            variables[items[0]] = items[1:]
        elif kind == 'ls_module' and len(items) >= 2:
            modules[items[0]] = (items[1].rstrip('/'), [d for d in items[2:] if d.startswith('ls_')])
    return modules, variables


def find_cycle(graph):
    """One cycle of a {node: set(nodes)} graph as a list [a, b, ..., a], or None."""
    state, stack = {}, []

    def visit(n):
        state[n] = 1
        stack.append(n)
        for m in sorted(graph.get(n, ())):
            if state.get(m) == 1:
                return stack[stack.index(m):] + [m]
            if m not in state:
                found = visit(m)
                if found:
                    return found
        stack.pop()
        state[n] = 2
        return None

    for n in sorted(graph):
        if n not in state:
            found = visit(n)
            if found:
                return found
    return None


def closure(modules, name):
    seen, todo = set(), [name]
    while todo:
        m = todo.pop()
        if m in seen or m not in modules:
            continue
        seen.add(m)
        todo.extend(modules[m][1])
    return seen


def sources(root, top):
    for base, dirs, files in os.walk(os.path.join(root, top)):
        dirs.sort()
        for f in sorted(files):
            if f.endswith(('.h', '.cpp')):
                yield os.path.relpath(os.path.join(base, f), root)


def includes(root, path, seen=None):
    """(place, included path) of every quoted include of a file; for a file of tests/, those of the
    test fixtures it includes too (a fixture is checked as part of each test folder using it)."""
    seen = seen if seen is not None else {path}
    text = open(os.path.join(root, path), encoding='utf-8', errors='replace').read()
    for m in INCLUDE.finditer(text):
        inc, line = m.group(1), text.count('\n', 0, m.start()) + 1
        fixture = os.path.join('tests', inc)
        if path.startswith('tests/') and os.path.exists(os.path.join(root, fixture)):
            if fixture not in seen:
                seen.add(fixture)
                yield from includes(root, fixture, seen)
            continue
        yield f'{path}:{line}', inc


def check(root, graph=None):
    """Returns the list of faults of the tree at root (empty when it is sound); fills `graph` (if
    given) with {module: (declared dependencies, included modules)}."""
    modules, variables = read_cmake(os.path.join(root, 'CMakeLists.txt'))
    faults = []
    by_dir = sorted(((d, n) for n, (d, _) in modules.items()), key=lambda p: -len(p[0]))

    def owner(path):
        for d, n in by_dir:
            if path == d or path.startswith(d + '/'):
                return n
        return None

    for name, (d, deps) in sorted(modules.items()):
        for dep in deps:
            if dep not in modules:
                faults.append(f'CMakeLists.txt: {name} builds on {dep}, which is no module')
    declared = {n: set(deps) for n, (_, deps) in modules.items()}
    cyc = find_cycle(declared)
    if cyc:
        faults.append('CMakeLists.txt: the declared dependencies form a cycle: ' + ' -> '.join(cyc))

    edges = {}  # folder module -> {included module: first place}
    for top in ('src', 'tests'):
        for path in sources(root, top):
            parts = path.split('/')
            if top == 'src':
                me = owner(os.path.dirname(path))
                if not me:
                    faults.append(f'{path}: in no module; declare its folder with ls_module in CMakeLists.txt')
                    continue
                allowed = closure(modules, me)
            else:
                key = parts[2] if parts[1] == 'platform' and len(parts) > 3 else parts[1]
                me = None
                if parts[1] == 'platform' and len(parts) > 3:
                    links = ['ls_' + key]
                else:
                    links = variables.get('LS_TESTS_' + key, [])
                allowed = set()
                for m in links:
                    allowed |= closure(modules, m)
            for where, inc in includes(root, path):
                target = owner(os.path.dirname(os.path.join('src', inc)))
                if not target or not os.path.exists(os.path.join(root, 'src', inc)):
                    continue  # not ours: the compiler reports a missing file
                if me and path.startswith('src/platform/') and not inc.startswith('platform/'):
                    faults.append(f'{where}: the engine includes game code ({inc})')
                    continue
                if target == me:
                    continue
                if me:
                    edges.setdefault(me, {}).setdefault(target, f'{where} includes {inc}')
                if target not in allowed:
                    who = me or ('ls_' + key if parts[1] == 'platform' else f'LS_TESTS_{key}')
                    faults.append(f'{where}: includes {inc}, but {who} does not build on {target}'
                                  ' (declare it in CMakeLists.txt)')
    if graph is not None:
        for n, (_, deps) in modules.items():
            graph[n] = (deps, sorted(edges.get(n, {})))
    cyc = find_cycle({a: set(b) for a, b in edges.items()})
    if cyc:
        steps = [edges[a][b] for a, b in zip(cyc, cyc[1:])]
        faults.append('include cycle between folders: ' + ' -> '.join(modules[c][0] for c in cyc) +
                      ' (' + '; '.join(steps) + ')')
    return faults


def write(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as f:
            f.write(text)


def self_test():
    """Runs the check on a small sound tree and on copies with one fault each."""
    sound = {
        'CMakeLists.txt': 'ls_module(ls_core src/platform/core)\nset(LS_PLATFORM ls_core)\n'
                          'ls_module(ls_game_low src/low ${LS_PLATFORM})\n'
                          'ls_module(ls_game_high src/high ls_game_low)\n'
                          'set(LS_TESTS_high ls_game_high)\n',
        'src/platform/core/engine.h': '#pragma once\n',
        'src/low/low.h': '#pragma once\n#include "platform/core/engine.h"\n',
        'src/high/high.cpp': '#include "low/low.h"\n',
        'tests/high/high_test.cpp': '#include "high/high.cpp"\n#include "low/low.h"\n',
    }
    cases = [
        ('sound tree', {}, None),
        ('cycle', {'src/low/low.cpp': '#include "high/high.cpp"\n'}, 'include cycle between folders'),
        ('undeclared', {'CMakeLists.txt': sound['CMakeLists.txt'].replace(' ls_game_low)', ' ls_core)')},
         'does not build on ls_game_low'),
        ('engine includes game', {'src/platform/core/engine.cpp': '#include "low/low.h"\n'},
         'the engine includes game code'),
        ('declared cycle', {'CMakeLists.txt': sound['CMakeLists.txt'].replace(
            'src/low ${LS_PLATFORM}', 'src/low ${LS_PLATFORM} ls_game_high')}, 'declared dependencies form a cycle'),
        ('folder in no module', {'src/stray/x.cpp': '\n'}, 'in no module'),
        ('test links too little', {'tests/low/low_test.cpp': '#include "low/low.h"\n'},
         'LS_TESTS_low does not build on ls_game_low'),
        ('fixture of a folder the test does not link', {
            'tests/high/fixture.h': '#include "high/high.cpp"\n',
            'tests/low/low_test.cpp': '#include "high/fixture.h"\n',
            'CMakeLists.txt': sound['CMakeLists.txt'] + 'set(LS_TESTS_low ls_game_low)\n'},
         'LS_TESTS_low does not build on ls_game_high'),
    ]
    ok = True
    for what, change, expect in cases:
        with tempfile.TemporaryDirectory() as root:
            write(root, {**sound, **change})
            faults = check(root)
        caught = any(expect in f for f in faults) if expect else not faults
        print(f'{"ok  " if caught else "FAIL"} {what}: ' + ('; '.join(faults) or 'no fault'))
        ok = ok and caught
    return ok


def main():
    if sys.argv[1:] == ['--self-test']:
        return 0 if self_test() else 1
    if sys.argv[1:] not in ([], ['--graph']):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    graph = {}
    faults = check(root, graph)
    if sys.argv[1:] == ['--graph']:
        for n, (deps, used) in graph.items():
            print(f'{n}: includes {" ".join(used) or "-"}; declares {" ".join(deps) or "-"}')
    for f in faults:
        print('error: ' + f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
