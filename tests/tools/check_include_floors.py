#!/usr/bin/env python3
"""Fails when a source folder includes a header of a folder above it (or of a sibling it does not
link). Each folder may include itself and the folders listed for it, nothing else of the
program's own; the list follows the libraries' link order in the folders' CMakeLists.txt."""
import pathlib
import re
import sys

BELOW = {
    "strings": [],
    "platform": [],
    "core": ["platform", "strings"],
    "editor": ["core"],
    "documents": ["editor"],
    "markup": ["documents"],
    "info": ["documents"],
    "scripts": ["markup"],
    "wizards": ["markup"],
    "preview": ["documents"],
    "checks": ["editor"],
    "app": ["wizards", "info", "scripts", "markup", "documents", "preview", "checks"],
}


def reachable(folder):
    seen = set()
    todo = [folder]
    while todo:
        f = todo.pop()
        if f in seen:
            continue
        seen.add(f)
        todo.extend(BELOW[f])
    return seen


def main(root):
    root = pathlib.Path(root)
    include = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')
    arrows = []
    for folder in BELOW:
        allowed = reachable(folder)
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                m = include.match(line)
                if m and m.group(1) in BELOW and m.group(1) not in allowed:
                    arrows.append(f"{path.relative_to(root)}:{n}: {folder}/ includes {m.group(1)}/")
    for a in arrows:
        print(a)
    return 1 if arrows else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2]))
