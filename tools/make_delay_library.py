#!/usr/bin/env python3
"""Makes a delay-import library from a system DLL's import library.

A module linked to it loads the DLL on its first call of any of the DLL's functions, not when the
module itself is loaded. Data cannot be imported that way, so the DLL's data exports are left out.
"""
import argparse
import subprocess
from pathlib import Path

IMPORT_PREFIX = "__imp__"


def run(*command, folder=None):
    return subprocess.run(command, check=True, capture_output=True, text=True, cwd=folder).stdout


def exported_functions(nm, library):
    """The DLL's functions, by the decorated names that the compiler refers to."""
    imports = set()
    functions = set()
    for line in run(nm, "--extern-only", "--defined-only", library).splitlines():
        words = line.split()
        if len(words) != 3:
            continue
        _, kind, symbol = words
        if kind == "I" and symbol.startswith(IMPORT_PREFIX):
            imports.add(symbol.removeprefix(IMPORT_PREFIX))
        elif kind == "T" and symbol.startswith("_"):
            functions.add(symbol.removeprefix("_"))
    return sorted(imports & functions)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("nm", help="the toolchain's nm")
    parser.add_argument("dlltool", help="the toolchain's dlltool")
    parser.add_argument("library", help="the DLL's ordinary import library")
    parser.add_argument(
        "output", type=lambda text: Path(text).resolve(), help="the delay-import library to write"
    )
    arguments = parser.parse_args()

    dll = run(arguments.dlltool, "--identify", arguments.library).strip()
    functions = exported_functions(arguments.nm, arguments.library)
    if not functions:
        parser.error(f"{arguments.library} imports no functions")
    definition = arguments.output.with_suffix(".def")
    lines = [f'LIBRARY "{dll}"', "EXPORTS", *(f"    {function}" for function in functions)]
    definition.write_text("\n".join(lines) + "\n")
    # From the output's folder and by bare names, because the library's symbols are named after
    # its path, and its temporary files after the prefix. The DLLs export their functions without
    # the stdcall decoration that the compiler adds.
    stem = arguments.output.stem
    run(arguments.dlltool, "--kill-at", "--input-def", definition.name,
        "--output-delaylib", arguments.output.name, "--temp-prefix", stem,
        folder=arguments.output.parent)


if __name__ == "__main__":
    main()
