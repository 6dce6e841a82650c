#!/usr/bin/env python3
"""Checks that every #include of the suite's own headers points down the
layers, never up or across into a program's own folders:

  formats < platform < shared < the programs' folders < apps

and inside KORVEL (paint/) state < files < imaging < tools < colour < core.
Also keeps SDL inside platform/backend/sdl and libpng inside the PNG writer.
Prints each wrong include as FILE:LINE and exits 1 when there is one.
Usage: tests/check_layers.py [SOURCE_DIR]
"""
import pathlib
import re
import sys

BELOW_PROGRAMS = ["formats", "platform", "shared"]
PAINT = ["paint/state", "paint/files", "paint/imaging", "paint/tools", "paint/colour", "paint/core"]
# The other programs: each folder may use the layers below the programs, never
# another program's folder (what they share goes to shared/).
PROGRAMS = ["vscreen", "encode", "gifview", "bridge", "shapes", "zoom"]
# Folders above everything (tests, benchmarks, fuzz targets) are not checked.
UNCHECKED = {"tests", "bench", "fuzz", "build"}


def layer_of(path):
    """The layer a file (relative to the source dir) belongs to."""
    parts = path.parts
    if parts[0] == "paint" and len(parts) > 2:
        return "paint/" + parts[1]
    return parts[0]


def allowed(layer):
    """The layers a file of `layer` may include from."""
    if layer in BELOW_PROGRAMS:
        return set(BELOW_PROGRAMS[: BELOW_PROGRAMS.index(layer) + 1])
    if layer == "data":  # the generator of the data files writes them with the platform's services
        return {"data", "formats", "platform"}
    if layer in PAINT:
        return set(BELOW_PROGRAMS) | set(PAINT[: PAINT.index(layer) + 1])
    if layer in PROGRAMS:
        return set(BELOW_PROGRAMS) | {layer}
    if layer == "apps":
        return set(BELOW_PROGRAMS) | set(PROGRAMS) | {"apps"}
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    include = re.compile(r'^\s*#\s*include\s+([<"])([^">]+)[">]')
    faults = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        relative = file.relative_to(root)
        if relative.parts[0] in UNCHECKED or relative.parts[0].startswith("build"):
            continue
        layer = layer_of(relative)
        permitted = allowed(layer)
        if permitted is None:
            faults.append(f"{relative}: in no known layer")
            continue
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = include.match(line)
            if not match:
                continue
            quoted, name = match.group(1) == '"', match.group(2)
            if quoted:
                target = layer_of(pathlib.Path(name))
                if target not in permitted:
                    faults.append(f"{relative}:{number}: {layer} includes {name} ({target} is not below it)")
            elif name.startswith("SDL") and relative.parts[:3] != ("platform", "backend", "sdl"):
                faults.append(f"{relative}:{number}: SDL outside platform/backend/sdl")
            elif name.startswith("png") and str(relative) != "formats/png_writer.cpp":
                faults.append(f"{relative}:{number}: libpng outside the PNG writer")
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("includes point down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
