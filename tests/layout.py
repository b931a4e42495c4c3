#!/usr/bin/env python3
"""layout.py SOURCE_DIR: the program's parts include one another in one direction only, and no
two files include each other's headers in a loop.

A file's part is its folder's: the form runtime (runtime/, its surface/ included), the adapters
to outside programs (runtime/platform/), the game's preferences (app/preferences/), the wall
rules (board/), the pictures (pictures/), the windows (forms/) and the start-up (app/). A file
and its header (x.cpp, x.h) count as one; an include from one to another is an arrow, and an
arrow back, however long the way round, is a loop."""
import os
import re
import sys

root = sys.argv[1]
# What each part may include besides itself.
allowed = {
    "runtime": set(),
    "platform": {"runtime"},
    "preferences": {"runtime"},
    "board": {"runtime"},
    "pictures": {"runtime"},
    "forms": {"runtime", "platform", "preferences", "board", "pictures"},
    "app": {"runtime", "platform", "preferences", "board", "pictures", "forms"},
}
# The game's windows open each other: the chooser the game and "Nuova immagine" the chooser;
# "Chi gioca?" the chooser and the chooser's way back "Chi gioca?"; the game the colouring
# window, which prints through the game's own messages. The game's own flow, the loops let stand.
flow = {("forms/form1", "forms/form2"), ("forms/form2", "forms/form1"),
        ("forms/chigioca", "forms/form2"), ("forms/form2", "forms/chigioca"),
        ("forms/colora", "forms/form1"), ("forms/form1", "forms/colora")}
# The wall rules use no windows: only the runtime's numbers and failures.
board_may_use = {"runtime/numbers", "runtime/failure"}


def part(path):
    for prefix, name in (("runtime/platform/", "platform"), ("runtime/", "runtime"),
                         ("app/preferences/", "preferences"), ("app/", "app"), ("board/", "board"),
                         ("pictures/", "pictures"), ("forms/", "forms")):
        if path.startswith(prefix):
            return name
    return None


files = []
for top in ("runtime", "app", "board", "pictures", "forms"):
    for folder, _, names in os.walk(os.path.join(root, top)):
        for name in names:
            if name.endswith((".h", ".cpp")):
                files.append(os.path.relpath(os.path.join(folder, name), root))
known = set(files)
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

faults = []
arrows = {}
for path in sorted(files):
    unit = os.path.splitext(path)[0]
    with open(os.path.join(root, path), encoding="utf-8") as f:
        text = f.read()
    for name in include.findall(text):
        # From the source folder, or beside the file.
        beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
        target = name if name in known else beside if beside in known else None
        if target is None:
            continue  # made by the build (ui_*.h, *.moc, digests) or a test's
        to = os.path.splitext(target)[0]
        if to == unit:
            continue
        arrows.setdefault(unit, set()).add(to)
        here, there = part(path), part(target)
        if here != there and there not in allowed[here]:
            faults.append(f"{path} includes {target}: {here} may not use {there}")
        elif here == "board" and there == "runtime" and to not in board_may_use:
            faults.append(f"{path} includes {target}: the wall rules use no windows")

# Loops: a depth-first walk that meets a unit still on its way.
state = {}


def walk(unit, way):
    state[unit] = "open"
    way.append(unit)
    for to in sorted(arrows.get(unit, ())):
        if (unit, to) in flow:
            continue
        if state.get(to) == "open":
            loop = way[way.index(to):] + [to]
            faults.append("include loop: " + " -> ".join(loop))
        elif to not in state:
            walk(to, way)
    way.pop()
    state[unit] = "done"


for unit in sorted(arrows):
    if unit not in state:
        walk(unit, [])

for fault in faults:
    print("FAIL:", fault)
print(f"{len(files)} files, {sum(len(a) for a in arrows.values())} includes between them, "
      f"{len(faults)} faults")
sys.exit(1 if faults else 0)
