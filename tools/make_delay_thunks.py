#!/usr/bin/env python3
"""Writes a source file that keeps the jump thunks of the delay-loaded functions that the objects
call.

The objects call an imported function through its address slot. In a delay-import library that
slot first holds the address of the function's thunk, which loads the DLL; but the linker drops
every thunk that no object names, and leaves the slot empty. So this file names them.
"""
import argparse
import subprocess
from pathlib import Path

IMPORT_PREFIX = "__imp__"


def delayed_functions(definitions):
    """The decorated names of the functions in the delay-import libraries' definition files."""
    names = set()
    for definition in definitions:
        lines = definition.read_text().splitlines()
        start = lines.index("EXPORTS") + 1
        names.update(line.strip() for line in lines[start:] if line.strip())
    return names


def imported_functions(nm, objects):
    listing = subprocess.run(
        [nm, "--undefined-only", "--no-sort", *map(str, objects)],
        check=True, capture_output=True, text=True,
    ).stdout
    return {
        symbol.removeprefix(IMPORT_PREFIX)
        for symbol in (line.split()[-1] for line in listing.splitlines() if " U " in line)
        if symbol.startswith(IMPORT_PREFIX)
    }


def source(functions):
    lines = ["// Made by the build: the delay-loaded functions that the library calls.", ""]
    for index, function in enumerate(functions):
        lines.append(f'extern "C" char yexDelayed{index} __asm__("_{function}");')
    if functions:
        kept = ", ".join(f"&yexDelayed{index}" for index in range(len(functions)))
        lines += ["", f"[[gnu::used]] static const void* const yexDelayedThunks[] = {{{kept}}};"]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("nm", help="the toolchain's nm")
    parser.add_argument("objects", type=Path, help="a file that lists the objects, one to a line")
    parser.add_argument("output", type=Path, help="the source file to write")
    parser.add_argument("definitions", type=Path, nargs="+",
                        help="the definition files of the delay-import libraries")
    arguments = parser.parse_args()

    # The list names the precompiled header too, which is no object.
    objects = [path for path in arguments.objects.read_text().split() if path.endswith(".obj")]
    used = imported_functions(arguments.nm, objects) & delayed_functions(arguments.definitions)
    arguments.output.write_text(source(sorted(used)))


if __name__ == "__main__":
    main()
