#!/usr/bin/env python3
"""Fails when the game's modules include each other in a circle, and prints the circle.

    python3 tools/check-includes.py [--graph]

A module is a folder of game/ (Actors, Bullets, Player...), or a file directly in game/ with its header
(GameScene, MenuScene, GameGlobals...): those sit above and below the folders. A source file without a
header of its own (GameSceneWaves.cpp, MenuPad.cpp, PlayerCombat.cpp) belongs to the class it defines.
Headers and sources count alike: a module whose source includes another needs it just as much.
With --graph it prints every module and what it includes, each edge with one include that makes it.

Why: modules that include each other can only be understood, tested and changed together. A module
may include the ones below it; one that needs something above it reaches it through something of its
own that the upper one implements or fills in (GameFlow for the menus, the player's entry in GameGlobals
for the bullets), or the code moves to the module it belongs with (a bullet that knows its shooter's
kind lives with the shooter).
"""
import os
import re
import sys
from collections import defaultdict

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(REPOSITORY, "game")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.MULTILINE)
# A definition at the start of a line: "Type Class::function(" or "Class::Class(".
DEFINITION = re.compile(r"^[A-Za-z].*?\b([A-Z]\w*)::~?\w+\(", re.MULTILINE)

# Includes against the order that are known and wait for a change of their own; in each pair the first
# module reads the second, which reads it back (or reads something that does). A listed include that is gone fails the check too, so that the
# list only shrinks.
KNOWN = {
    # The player's bolts, lash, charge and fade hit enemies by their kind (and the bolt angers the
    # shielded boss), while every enemy steers at the player's ship.
    ("Player", "Enemies"),
    # The energy and flux bars and the message line read the player, the boss bar reads the boss; the
    # ship and the boss spawn their bars and post messages.
    ("Hud", "Player"),
    ("Hud", "Enemies"),
    # spawnSharedEffects() spawns the message line, and the boss bar spawns its texts with spawnPrefab().
    ("Level", "Hud"),
}


def defined_class(path):
    """The class a source file defines the most functions of, or None."""
    with open(path, encoding="utf-8") as source:
        classes = DEFINITION.findall(source.read())
    return max(sorted(set(classes)), key=classes.count) if classes else None


def module_of(path):
    """The module of `path`, a file in game/."""
    folder, name = os.path.split(os.path.relpath(path, GAME))
    if folder:
        return folder.split(os.sep)[0]
    stem, extension = os.path.splitext(name)
    if extension == ".cpp" and not os.path.exists(os.path.join(GAME, stem + ".hpp")):
        owner = defined_class(path)
        if owner and os.path.exists(os.path.join(GAME, owner + ".hpp")):
            return owner
    return stem


def resolve(included, path):
    """The game file `included` names from `path`, or None for an engine or library header."""
    for base in (os.path.dirname(path), GAME):
        candidate = os.path.normpath(os.path.join(base, included))
        if os.path.isfile(candidate):
            return candidate
    return None


def build_graph():
    """The modules, and edges[a][b]: one include ("file:line includes header") by which a uses b."""
    files = [os.path.join(folder, name) for folder, _, names in os.walk(GAME) for name in sorted(names)
             if name.endswith((".hpp", ".cpp"))]
    modules = {path: module_of(path) for path in files}
    edges = defaultdict(dict)
    for path in sorted(files):
        with open(path, encoding="utf-8") as source:
            text = source.read()
        for match in INCLUDE.finditer(text):
            target = resolve(match.group(1), path)
            a, b = modules[path], modules.get(target)
            if b is None or a == b or b in edges[a]:
                continue
            line = text.count("\n", 0, match.start()) + 1
            edges[a][b] = "%s:%d includes %s" % (os.path.relpath(path, REPOSITORY), line, match.group(1))
    return sorted(set(modules.values())), edges


def circles(nodes, edges):
    """The strongly connected components of more than one module (Tarjan), each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in sorted(edges[node]):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = []
            while component[-1:] != [node]:
                component.append(stack.pop())
                on_stack.discard(component[-1])
            if len(component) > 1:
                found.append(sorted(component))

    for node in nodes:
        if node not in index:
            visit(node)
    return found


def main():
    nodes, edges = build_graph()
    if "--graph" in sys.argv[1:]:
        for node in nodes:
            print(node)
            for other in sorted(edges[node]):
                known = " (known)" if (node, other) in KNOWN else ""
                print("    -> %-14s %s%s" % (other, edges[node][other], known))
    problems = 0
    for a, b in sorted(KNOWN):
        if b not in edges[a]:
            print("%s no longer includes %s: take the pair off KNOWN in tools/check-includes.py" % (a, b))
            problems += 1
    ordered = defaultdict(dict)
    for a, targets in edges.items():
        ordered[a] = {b: why for b, why in targets.items() if (a, b) not in KNOWN}
    for component in circles(nodes, ordered):
        print("include circle among %s:" % ", ".join(component))
        for a in component:
            for b in sorted(set(ordered[a]) & set(component)):
                print("    %s -> %s: %s" % (a, b, ordered[a][b]))
        problems += 1
    if problems:
        print("%d problem(s) in the include order of game/" % problems)
        return 1
    print("the %d modules of game/ include each other in order, but for %d known pairs"
          % (len(nodes), len(KNOWN)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
