#!/usr/bin/env python3
"""Checks the layer rules the tree is built on, from the sources' own #include lines:
  - the engine includes nothing of the game (src/) or the executables (app/);
  - SDL is included only under engine/sdl, Box2D only under engine/physics;
  - the folders of src/ include each other without a cycle, in the order
    framework -> helpers -> game rooms -> game/ (the scenes).
Prints each broken rule with the include that breaks it; exits 1 if any."""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'\s*#\s*include\s*[<"]([^">]+)[">]')
SOURCE = (".h", ".hpp", ".cpp")


def sources(top):
    for folder, _, files in os.walk(os.path.join(ROOT, top)):
        for name in sorted(files):
            if name.endswith(SOURCE):
                yield os.path.join(folder, name)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def rel(path):
    return os.path.relpath(path, ROOT)


def check_engine(problems):
    for path in sources("engine"):
        in_sdl = rel(path).startswith("engine/sdl/")
        in_physics = rel(path).startswith("engine/physics/")
        for number, inc in includes(path):
            if not inc.startswith("engine/") and os.path.exists(os.path.join(ROOT, "src", inc)):
                problems.append(f"{rel(path)}:{number}: the engine includes the game: {inc}")
            if inc.startswith(("app/", "src/", "tests/")):
                problems.append(f"{rel(path)}:{number}: the engine includes {inc}")
            if inc.startswith("SDL") and not in_sdl:
                problems.append(f"{rel(path)}:{number}: SDL outside engine/sdl: {inc}")
            if inc.startswith("box2d/") and not in_physics:
                problems.append(f"{rel(path)}:{number}: Box2D outside engine/physics: {inc}")


def check_outside_engine(problems):
    # The tests of engine/sdl and engine/physics may reach the libraries they wrap, and so may the
    # raw Box2D benchmark anchor, a program of its own outside the game's build.
    allowed = {"SDL": ("tests/engine/sdl/",), "box2d/": ("tests/engine/physics/", "bench/anchors/box2d/")}
    for top in ("src", "app", "tests", "bench"):
        for path in sources(top):
            for number, inc in includes(path):
                for lib, folders in allowed.items():
                    if inc.startswith(lib) and not rel(path).startswith(folders):
                        problems.append(f"{rel(path)}:{number}: {inc} outside the engine")


def folder_graph():
    """Folder of src/ -> {folder it includes: first include that does it}."""
    graph = {}
    for path in sources("src"):
        here = os.path.dirname(rel(path))
        edges = graph.setdefault(here, {})
        for number, inc in includes(path):
            target = os.path.join(ROOT, "src", inc)
            if not os.path.exists(target):
                continue
            there = os.path.dirname(rel(target))
            if there != here:
                edges.setdefault(there, f"{rel(path)}:{number}: {inc}")
    return graph


def cycles(graph):
    """Strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in graph.get(node, {}):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def check_src_cycles(problems):
    graph = folder_graph()
    for component in cycles(graph):
        problems.append("folders of src/ include each other in a circle: " + ", ".join(component))
        for a in component:
            for b in component:
                if b in graph.get(a, {}):
                    problems.append(f"  {a} -> {b}, e.g. {graph[a][b]}")


def main():
    problems = []
    check_engine(problems)
    check_outside_engine(problems)
    check_src_cycles(problems)
    for p in problems:
        print(p)
    if problems:
        return 1
    print("layers hold: the engine stands alone, SDL and Box2D stay in their folders, src/ has no folder cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
