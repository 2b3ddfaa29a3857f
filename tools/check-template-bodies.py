#!/usr/bin/env python3
"""Finds a member template called where its body was never included.

A header may declare a template whose body lives in another header (Component::GetComponent is
declared in Component.h and defined in GameObject.h). A file that calls it without including the
body still compiles, and links as long as another file happens to emit the same instance out of
line: a debug build does, an optimised one inlines it and may not, so the release link fails. Clang
says so for each such call (-Wundefined-func-template); this runs clang over every game, engine
and program source of a build's compile_commands.json, syntax only, and fails on any such call.

Usage: check-template-bodies.py BUILD_DIR
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys

FOLDERS = ("engine", "game", "app")
DROPPED = {"-c", "-Werror", "-Wno-restrict"}  # gcc's own, or what clang would make of the other warnings


def clang_command(entry):
    args = shlex.split(entry["command"])
    out, skip = ["clang++"], False
    for arg in args[1:]:
        if skip:
            skip = False
        elif arg == "-o":
            skip = True
        elif arg not in DROPPED:
            out.append(arg)
    return out + ["-fsyntax-only", "-Wno-everything", "-Werror=undefined-func-template"]


def check(entry):
    run = subprocess.run(clang_command(entry), cwd=entry["directory"], capture_output=True, text=True)
    return run.returncode, run.stderr.strip()


def main():
    build = sys.argv[1]
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = [e for e in json.load(f)
                   if os.path.relpath(e["file"], source).split(os.sep)[0] in FOLDERS]
    if not entries:
        print(f"check-template-bodies: no game, engine or program source in {build}/compile_commands.json")
        return 1
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        results = list(pool.map(check, entries))
    faults = [text for code, text in results if code != 0]
    for text in faults:
        print(text)
    print(f"check-template-bodies: {len(entries)} files, {len(faults)} with a template body missing")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
