#!/usr/bin/env python3
"""Fails when modules include each other in a circle, and prints the circle.

    python3 tools/check-includes.py [--graph]

Three graphs are checked:
- the game: a module is a folder of game/ (Actors, Scene, Menus...), its sub-folders included; game/ holds
  folders only, so a file at its root fails the check;
- the engine's folders: a module is a folder of the engine (System, Game, Particles), the same name in src/
  and inc/kobal/ (a sub-folder such as System/Assets counts with its folder), or a file at the engine's
  root with its header (GameStartup, Services);
- the engine's classes: a module is a header with its sources (Window.hpp, Window.cpp); a platform's source
  (PlatformLinux.cpp, DisplayConnectionLinux.cpp) and a private header beside it (PlatformShared.hpp)
  count with the class they serve.
Headers and sources count alike: a module whose source includes another needs it just as much. With
--graph it prints every module and what it includes, each edge with one include that makes it.

Why: modules that include each other can only be understood, tested and changed together. A module may
include the ones below it; one that needs something above it reaches it through something of its own that
the upper one implements or hands in (GameFlow for the menus, BarSource for the bars, the player's entry
in GameGlobals for the bullets), or the code moves to the module it belongs with.
"""
import os
import re
import sys
from collections import defaultdict

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(REPOSITORY, "game")
ENGINE_SOURCES = os.path.join(REPOSITORY, "src")
ENGINE_HEADERS = os.path.join(REPOSITORY, "inc", "kobal")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^">]+)[">]', re.MULTILINE)
PLATFORM_PART = re.compile(r"(Linux|Windows|Shared)$")

# Includes against the order that the engine's design imposes, each with its reason. In each pair the
# first module reads the second, which reads it back. A listed include that is gone fails the check too,
# so that the list only shrinks.
KNOWN = {
    # The World reads the scene manager's `paused` (it does not step while the game is paused) and
    # `timeStep` (the length of its physics step), and the scene manager steps the World once a step.
    ("engine classes", "World", "SceneManager"): "the World steps by the scene manager's flags",
    # For the same reason the scene manager, in System, steps the World and flushes the draw batch of Game.
    ("engine folders", "System", "Game"): "the scene manager steps the World and draws its batch",
    # Settings applies the window's settings (resolution, screen mode, vertical sync) as they change, and
    # the window reads its mode and size from the settings when it opens.
    ("engine classes", "Settings", "Window"): "a changed setting recreates the window",
    # An entity reaches the World that owns it: destroy() marks its children, which the World keeps.
    ("engine classes", "Entity", "World"): "an entity's children are the World's",
    # The World creates the bodies of the entities it takes in, in their depth order, and steps them.
    ("engine classes", "World", "Physics"): "the World builds and steps the bodies",
    # A recreated window hands its new size to the camera's view; the camera maps window pixels to the
    # field through the window's size.
    ("engine classes", "Window", "Camera"): "a new window resizes the camera's view",
    # An emitter writes the particles it makes into the system that owns it.
    ("engine classes", "UniversalEmitter", "ParticleSystem"): "an emitter fills its system",
}


def source_files(*folders):
    return [os.path.join(folder, name) for top in folders for folder, _, names in os.walk(top)
            for name in sorted(names) if name.endswith((".hpp", ".cpp"))]


def game_module(path):
    folder = os.path.dirname(os.path.relpath(path, GAME))
    return folder.split(os.sep)[0] if folder else None


def engine_relative(path):
    for top in (ENGINE_HEADERS, ENGINE_SOURCES):
        if path.startswith(top + os.sep):
            return os.path.relpath(path, top)
    raise ValueError(path)


def engine_folder(path):
    relative = engine_relative(path)
    folder = os.path.dirname(relative)
    return folder.split(os.sep)[0] if folder else os.path.splitext(relative)[0]


def engine_class(path):
    stem = os.path.splitext(os.path.basename(path))[0]
    return PLATFORM_PART.sub("", stem) or stem


def resolve_game(bracket, included, path):
    """The game file `included` names from `path`, or None for an engine or library header."""
    if bracket == "<":
        return None
    for base in (os.path.dirname(path), GAME):
        candidate = os.path.normpath(os.path.join(base, included))
        if os.path.isfile(candidate):
            return candidate
    return None


def resolve_engine(bracket, included, path):
    """The engine file `included` names from `path`, or None for a library header."""
    if bracket == "<":
        candidate = os.path.join(ENGINE_HEADERS, included[len("kobal/"):])
        return candidate if included.startswith("kobal/") and os.path.isfile(candidate) else None
    candidate = os.path.normpath(os.path.join(os.path.dirname(path), included))
    return candidate if os.path.isfile(candidate) else None


def build_graph(files, module_of, resolve):
    """The modules, and edges[a][b]: one include ("file:line includes header") by which a uses b."""
    modules = {path: module_of(path) for path in files}
    edges = defaultdict(dict)
    for path in sorted(files):
        with open(path, encoding="utf-8") as source:
            text = source.read()
        for match in INCLUDE.finditer(text):
            target = resolve(match.group(1), match.group(2), path)
            a, b = modules[path], modules.get(target)
            if b is None or a == b or b in edges[a]:
                continue
            line = text.count("\n", 0, match.start()) + 1
            edges[a][b] = "%s:%d includes %s" % (os.path.relpath(path, REPOSITORY), line, match.group(2))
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


def check(name, nodes, edges, show_graph):
    """Prints the problems of one graph and returns how many there are."""
    known = {(a, b) for graph, a, b in KNOWN if graph == name}
    if show_graph:
        print("== %s" % name)
        for node in nodes:
            print(node)
            for other in sorted(edges[node]):
                mark = " (known)" if (node, other) in known else ""
                print("    -> %-16s %s%s" % (other, edges[node][other], mark))
    problems = 0
    for a, b in sorted(known):
        if b not in edges[a]:
            print("%s: %s no longer includes %s: take the pair off KNOWN in tools/check-includes.py" % (name, a, b))
            problems += 1
    ordered = defaultdict(dict)
    for a, targets in edges.items():
        ordered[a] = {b: why for b, why in targets.items() if (a, b) not in known}
    for component in circles(nodes, ordered):
        print("%s: include circle among %s:" % (name, ", ".join(component)))
        for a in component:
            for b in sorted(set(ordered[a]) & set(component)):
                print("    %s -> %s: %s" % (a, b, ordered[a][b]))
        problems += 1
    if not problems:
        print("the %d %s include each other in order, but for %d known pairs" % (len(nodes), name, len(known)))
    return problems


def main():
    show_graph = "--graph" in sys.argv[1:]
    problems = 0
    game_files = source_files(GAME)
    for path in game_files:
        if game_module(path) is None:
            print("game/%s sits at the root of game/: it belongs in the folder of its concern"
                  % os.path.basename(path))
            problems += 1
    game_files = [path for path in game_files if game_module(path)]
    engine_files = source_files(ENGINE_HEADERS, ENGINE_SOURCES)
    graphs = [
        ("game modules", game_files, game_module, resolve_game),
        ("engine folders", engine_files, engine_folder, resolve_engine),
        ("engine classes", engine_files, engine_class, resolve_engine),
    ]
    for name, files, module_of, resolve in graphs:
        nodes, edges = build_graph(files, module_of, resolve)
        problems += check(name, nodes, edges, show_graph)
    if problems:
        print("%d problem(s) in the include order" % problems)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
