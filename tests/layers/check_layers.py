#!/usr/bin/env python3
"""Checks that src/ stands in layers: a file includes the program's headers only from its own
layer and the layers below it (core <- system <- widgets <- window <- app), and nothing from the
tests or the benchmarks. Prints every include that breaks the rule, and fails if there is one.

    check_layers.py SRC
"""
import pathlib
import re
import sys

LAYERS = ["core", "system", "widgets", "window", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def faults(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in {".h", ".cpp", ".in"} or not path.is_file():
            continue
        layer = path.relative_to(src).parts[0]
        if layer not in LAYERS:
            yield f"{path}: in no layer (the folders of src/ are {', '.join(LAYERS)})"
            continue
        for name in INCLUDE.findall(path.read_text(encoding="utf-8")):
            top = name.split("/")[0]
            if top in LAYERS:
                if LAYERS.index(top) > LAYERS.index(layer):
                    yield f"{path}: {layer} includes \"{name}\" from the higher layer {top}"
            elif "/" in name or not (path.parent / name).exists():
                # moc's own files ("Window1.moc") and the file's neighbours are fine; anything
                # else comes from outside src/.
                if not name.endswith(".moc"):
                    yield f"{path}: includes \"{name}\", which is no header of src/"


def main():
    found = list(faults(pathlib.Path(sys.argv[1])))
    for fault in found:
        print(fault)
    print(f"{len(found)} include(s) against the layers" if found else "every include points down")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
