#!/usr/bin/env python3
"""Refuses an include that runs back up the floors of engine/ and game/.

Each folder of engine/ and game/ is built as a library by catcafe_module(NAME DIRS DEPS...) in
engine/CMakeLists.txt and game/CMakeLists.txt, linking only the libraries of the floors below it.
A source file may include headers of its own library and of the libraries it links, directly or
through them; an include of any other engine/ or game/ header is an arrow running up a floor, and
is refused with one line naming the file, the line and the header. The links themselves must form
no cycle, and no library may ask the linker to walk a cycle (LINK_INTERFACE_MULTIPLICITY).

Usage: check-includes.py [ROOT]      the checkout to check (default: the one this script is in)
       check-includes.py --self-test shows that an arrow up and a cycle are refused
"""
import os
import re
import sys
import tempfile

MODULE = re.compile(r"catcafe_module\(([^)]*)\)")
ALL_OF = re.compile(r"target_link_libraries\((\w+)\s+INTERFACE\s+([^)]*)\)")
INCLUDE = re.compile(r'^\s*#\s*include\s*"((engine|game)/([^/"]+)/[^"]+)"')
TREES = ("engine", "game")


def read_libraries(root):
    """Library name -> (folders it is built from, libraries it links)."""
    libraries, umbrellas = {}, {}
    for tree in TREES:
        with open(os.path.join(root, tree, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#.*", "", f.read())
        for match in MODULE.finditer(text):
            name, dirs, *deps = match.group(1).replace('"', "").split()
            libraries[name] = ({f"{tree}/{d}" for d in dirs.split(";")}, deps)
        for match in ALL_OF.finditer(text):
            umbrellas[match.group(1)] = match.group(2).split()
    return libraries, umbrellas, "LINK_INTERFACE_MULTIPLICITY" in "".join(
        open(os.path.join(root, t, "CMakeLists.txt"), encoding="utf-8").read() for t in TREES)


def links(name, libraries, umbrellas):
    """The libraries `name` links directly, with the umbrella targets (`engine`) opened up."""
    out = []
    for dep in libraries[name][1]:
        out += umbrellas.get(dep, [dep])
    return [d for d in out if d in libraries]


def find_cycle(libraries, umbrellas):
    state, path = {}, []

    def visit(name):
        state[name] = "open"
        path.append(name)
        for dep in links(name, libraries, umbrellas):
            if state.get(dep) == "open":
                return path[path.index(dep):] + [dep]
            if dep not in state and (cycle := visit(dep)):
                return cycle
        state[name] = "done"
        path.pop()
        return None

    for name in libraries:
        if name not in state and (cycle := visit(name)):
            return cycle
    return None


def below(name, libraries, umbrellas):
    """Every library `name` links, directly or through the others, and itself."""
    seen, todo = {name}, [name]
    while todo:
        for dep in links(todo.pop(), libraries, umbrellas):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def check(root):
    libraries, umbrellas, multiplicity = read_libraries(root)
    faults = []
    if multiplicity:
        faults.append("a CMakeLists.txt sets LINK_INTERFACE_MULTIPLICITY: the libraries link in a cycle")
    cycle = find_cycle(libraries, umbrellas)
    if cycle:
        faults.append("the libraries link in a cycle: " + " -> ".join(cycle))
    owner = {folder: name for name, (folders, _) in libraries.items() for folder in folders}
    for folder, name in sorted(owner.items()):
        allowed = {f for lib in below(name, libraries, umbrellas) for f in libraries[lib][0]}
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for file in sorted(files):
                if not file.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, file)
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if match and f"{match.group(2)}/{match.group(3)}" not in allowed:
                            faults.append(f"{os.path.relpath(path, root)}:{number}: includes {match.group(1)}, "
                                          f"which {name} does not link: an arrow up the floors")
    return faults


def self_test():
    with tempfile.TemporaryDirectory() as root:
        files = {
            "engine/CMakeLists.txt": "catcafe_module(engine_core core)\n"
                                     "add_library(engine INTERFACE)\n"
                                     "target_link_libraries(engine INTERFACE engine_core)\n",
            "game/CMakeLists.txt": "catcafe_module(game_low low engine)\n"
                                   "catcafe_module(game_high \"high;side\" engine game_low)\n",
            "engine/core/Core.h": "",
            "game/low/Low.cpp": '#include "engine/core/Core.h"\n#include "game/high/High.h"\n',
            "game/high/High.h": '#include "game/low/Low.h"\n#include "game/side/Side.h"\n',
        }
        for name, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
            with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                f.write(text)
        faults = check(root)
        expected = ["game/low/Low.cpp:2: includes game/high/High.h, which game_low does not link: an arrow up the floors"]
        if faults != expected:
            return f"an arrow up: expected {expected}, found {faults}"
        with open(os.path.join(root, "game/CMakeLists.txt"), "a", encoding="utf-8") as f:
            f.write("catcafe_module(game_ping ping engine game_pong)\ncatcafe_module(game_pong pong game_ping)\n")
        if not any(fault.endswith("cycle: game_ping -> game_pong -> game_ping") for fault in check(root)):
            return "a link cycle went unnoticed"
    return None


def main():
    if sys.argv[1:] == ["--self-test"]:
        failure = self_test()
        print(failure or "check-includes: an arrow up and a link cycle are both refused")
        return 1 if failure else 0
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = check(root)
    for fault in faults:
        print(fault)
    if not faults:
        print("check-includes: every include of engine/ and game/ runs down the floors")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
