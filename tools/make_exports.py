#!/usr/bin/env python3
"""Writes the module definition file of CorvexWin.dll.

The exports are the symbols that the objects mark as exported. Those of namespace Ryk leave the
DLL by ordinal only; all others keep their names.
"""
import argparse
import re
import struct
from pathlib import Path

# A member of namespace Ryk, or the table, type record, thunk or static variable of one.
IN_RYK = re.compile(r"_Z(T[VISTC]|T[hvc][hvn\d_]+|GV|Z)*N[VKRO]*3Ryk")

# The members of Ryk that keep their names all the same.
NAMED_IN_RYK = re.compile(
    r"_ZN3Ryk10CExceptionnwEj$"  # CException::operator new
    r"|_ZN3Ryk7CStringC[12]ERKN3Cvx14CUnicodeStringE$"  # CString(const Cvx::CUnicodeString&)
)

EXPORT_DIRECTIVE = re.compile(r'-export:"([^"]+)"(,data)?')
FILE_HEADER = struct.Struct("<2xH12xH2x")  # section count, size of the optional header
SECTION_HEADER = struct.Struct("<8s8xII16x")  # name, size, offset


def linker_directives(path):
    image = path.read_bytes()
    count, optional_size = FILE_HEADER.unpack_from(image)
    start = FILE_HEADER.size + optional_size
    table = image[start : start + count * SECTION_HEADER.size]
    for name, size, offset in SECTION_HEADER.iter_unpack(table):
        if name == b".drectve":
            return image[offset : offset + size].decode()
    return ""


def read_exports(objects):
    """Maps each exported symbol to whether it is data."""
    return {
        symbol: bool(data)
        for path in objects
        for symbol, data in EXPORT_DIRECTIVE.findall(linker_directives(path))
    }


def read_ordinals(path):
    rows = (line.split() for line in path.read_text().splitlines() if not line.startswith("#"))
    return {symbol: int(ordinal) for ordinal, symbol in rows}


def number_new_symbols(symbols, ordinals):
    new = sorted(set(symbols) - set(ordinals))
    first = max(ordinals.values(), default=0) + 1
    return {symbol: first + index for index, symbol in enumerate(new)}


def definition_line(symbol, ordinal, is_data):
    words = [f'"{symbol}"', f"@{ordinal}"]
    if IN_RYK.match(symbol) and not NAMED_IN_RYK.match(symbol):
        words.append("NONAME")
    if is_data:
        words.append("DATA")
    return "    " + " ".join(words) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("objects", type=Path, help="a file that lists the objects, one to a line")
    parser.add_argument("ordinals", type=Path, help="the table of fixed ordinals")
    parser.add_argument("definition", type=Path, help="the file to write")
    arguments = parser.parse_args()

    exports = read_exports(map(Path, arguments.objects.read_text().splitlines()))
    ordinals = read_ordinals(arguments.ordinals)
    ordinals |= number_new_symbols(exports, ordinals)
    lines = (
        definition_line(symbol, ordinals[symbol], exports[symbol])
        for symbol in sorted(exports, key=ordinals.get)
    )
    arguments.definition.write_text("LIBRARY CorvexWin.dll\nEXPORTS\n" + "".join(lines))


if __name__ == "__main__":
    main()
