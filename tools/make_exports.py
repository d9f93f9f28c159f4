#!/usr/bin/env python3
"""Writes the module definition file of CorvexWin.dll, and keeps its table of ordinals.

The exports are the symbols that the objects mark as exported. Those of namespace Ryk leave the
DLL by ordinal only; all others keep their names. Every export takes its ordinal from the table
(see ordinal_table.py).

  definition  writes the definition file. It fails when a live symbol of the table is no longer
              exported, or when an export is declared in no public header. Exports that the
              table lacks are numbered after its last ordinal, with a warning; in a CI build
              (CI=true) they fail the build instead.
  append      appends the exports that the table lacks, and says which.
  compare     fails when a later table drops a row of an earlier one or changes its symbol.
"""
import argparse
import os
import re
import struct
import subprocess
import sys
from pathlib import Path

from ordinal_table import Table, TableError, append_rows, changed_rows, parse_table, read_table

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
OBJECT_SUFFIX = ".obj"

TRUE_WORDS = ("1", "on", "true", "yes")
ADD_COMMAND = "./dev ordinals"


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
    """Maps each exported symbol to whether it is data.

    The list of objects also names the precompiled header, which is no object.
    """
    return {
        symbol: bool(data)
        for path in objects
        if path.suffix == OBJECT_SUFFIX
        for symbol, data in EXPORT_DIRECTIVE.findall(linker_directives(path))
    }


def read_object_list(path):
    return [Path(line) for line in path.read_text().splitlines() if line]


# What the public headers declare

# The prefixes of names that the compiler gives to the tables and thunks of an entity.
SPECIAL_NAME = re.compile(
    r"^(?:(?:vtable|VTT|typeinfo|typeinfo name|guard variable) for "
    r"|(?:non-virtual |virtual |covariant return )?thunk to )+"
)
STDCALL_SUFFIX = re.compile(r"@\d+$")
ABI_TAG = re.compile(r"\[abi:\w+\]")
OPERATOR = re.compile(r"(?:^|(?<=::))operator\b.*")
TEMPLATE_ARGUMENTS = re.compile(r"<[^<>]*>")
ANONYMOUS_NAMESPACE = "(anonymous namespace)"
ANONYMOUS_SCOPE = "anonymous-namespace"
INTERNAL_SCOPES = {"Detail", "detail", "Impl", "impl", ANONYMOUS_SCOPE}
# The module's message table and marker: other modules find them by name at run time.
FOUND_BY_NAME = {
    "GetMessageName",
    "GetMessageSystemVersion",
    "GetResourceID",
    "NumberOfMessages",
    "__CorvexUsed",
}
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)
WORD = re.compile(r"\b[A-Za-z_]\w*\b")
# The system headers rename the functions that take text, and members named like them, with
# this suffix.
WIDE_SUFFIX = "W"


def demangle(demangler, symbols):
    """Maps each symbol to its readable form."""
    listing = subprocess.run(
        [demangler, "--no-strip-underscore"],
        input="\n".join(symbols),
        check=True,
        capture_output=True,
        text=True,
    ).stdout
    return dict(zip(symbols, listing.splitlines()))


def header_words(folders):
    """Every name that the headers below the folders spell out, comments left aside."""
    words = set()
    for folder in folders:
        for header in sorted(Path(folder).rglob("*.h")):
            words.update(WORD.findall(COMMENT.sub("", header.read_text())))
    return words


def entity_names(readable):
    """The names of an entity's scopes and its own name, without template arguments.

    An operator, constructor or destructor is represented by its class alone.
    """
    text = ABI_TAG.sub("", STDCALL_SUFFIX.sub("", SPECIAL_NAME.sub("", readable)))
    text = OPERATOR.sub("", text.replace(ANONYMOUS_NAMESPACE, ANONYMOUS_SCOPE))
    while TEMPLATE_ARGUMENTS.search(text):
        text = TEMPLATE_ARGUMENTS.sub("", text)
    # Before the name a function template has its return type, after it every function its
    # parameters.
    qualified = text.split("(", 1)[0].rsplit(" ", 1)[-1]
    return [name.removeprefix("~") for name in qualified.split("::") if name]


def is_public(names, words):
    for name in names:
        if name in INTERNAL_SCOPES:
            return False
        if name not in words and name.removesuffix(WIDE_SUFFIX) not in words:
            return False
    return True


def unreachable(exports, readable, words):
    """The exports that no public header can reach."""
    return sorted(
        symbol
        for symbol in exports
        if symbol not in FOUND_BY_NAME and not is_public(entity_names(readable[symbol]), words)
    )


# The definition file


def definition_line(symbol, ordinal, is_data):
    words = [f'"{symbol}"', f"@{ordinal}"]
    if IN_RYK.match(symbol) and not NAMED_IN_RYK.match(symbol):
        words.append("NONAME")
    if is_data:
        words.append("DATA")
    return "    " + " ".join(words) + "\n"


def definition_text(exports, ordinals):
    lines = (
        definition_line(symbol, ordinals[symbol], exports[symbol])
        for symbol in sorted(exports, key=ordinals.get)
    )
    return "LIBRARY CorvexWin.dll\nEXPORTS\n" + "".join(lines)


def write_if_changed(path, text):
    """Leaves an unchanged file alone, so that the library is not linked again for nothing."""
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


# Reports


def listing(rows, readable):
    lines = []
    for ordinal, symbol in rows:
        number = f"{ordinal:>6} " if ordinal else "    "
        lines.append(f"    {number}{symbol}  ({readable.get(symbol, symbol)})")
    return "\n".join(lines)


class Problems:
    """Collects the faults of one run, so that a build reports all of them at once."""

    def __init__(self, readable):
        self.readable = readable
        self.faults = []

    def add(self, message, rows):
        if rows:
            self.faults.append(message + "\n" + listing(rows, self.readable))

    def report(self):
        for fault in self.faults:
            print("error: " + fault, file=sys.stderr)
        return 1 if self.faults else 0


def check_reach(problems, build):
    problems.add(
        "CorvexWin.dll exports symbols that no public header declares; stop exporting them:",
        [(None, symbol) for symbol in unreachable(build.exports, build.readable, build.words)],
    )


def check_table(problems, table, table_name, exports):
    problems.add(
        f"CorvexWin.dll no longer exports these symbols of {table_name}, and programs that "
        "import them would no longer start. Export them again, or end their rows with "
        '"retired":',
        [(row.ordinal, row.symbol) for row in table.vanished(exports)],
    )
    problems.add(
        f'CorvexWin.dll exports again symbols that {table_name} marks "retired"; drop the mark '
        "to give them back their ordinals:",
        [(row.ordinal, row.symbol) for row in table.revived(exports)],
    )


def is_ci_build():
    return os.environ.get("CI", "").lower() in TRUE_WORDS


# Commands


class Build:
    """The exports of the objects, the table, and the readable form of both."""

    def __init__(self, arguments):
        self.exports = read_exports(read_object_list(arguments.objects))
        self.table = Table(read_table(arguments.table))
        symbols = list(self.exports) + list(self.table.ordinals)
        self.readable = demangle(arguments.demangler, symbols)
        self.words = header_words(arguments.headers)


def run_definition(arguments):
    build = Build(arguments)
    problems = Problems(build.readable)
    check_reach(problems, build)
    check_table(problems, build.table, arguments.table, build.exports)
    new = build.table.new_rows(build.exports)
    rows = [(row.ordinal, row.symbol) for row in new]
    if is_ci_build():
        problems.add(f'{arguments.table} has no ordinal for these exports; "{ADD_COMMAND}" '
                     "appends them:", [(None, symbol) for _, symbol in rows])
    elif new:
        print(f"warning: {arguments.table} has no ordinal for these exports, so this build "
              f'numbers them after its last one; "{ADD_COMMAND}" appends them to the table:\n'
              + listing(rows, build.readable), file=sys.stderr)
    if problems.faults:
        return problems.report()
    ordinals = build.table.live() | {row.symbol: row.ordinal for row in new}
    write_if_changed(arguments.definition, definition_text(build.exports, ordinals))
    # While the table lacks exports, the build runs this again each time, and so warns again.
    if new:
        arguments.complete.unlink(missing_ok=True)
    else:
        arguments.complete.touch()
    return 0


def run_append(arguments):
    """Appends nothing while an export is internal, since its row could never be taken back."""
    build = Build(arguments)
    problems = Problems(build.readable)
    check_reach(problems, build)
    if problems.faults:
        return problems.report()
    new = build.table.new_rows(build.exports)
    append_rows(arguments.table, new)
    if new:
        print(f"Appended to {arguments.table}:\n"
              + listing([(row.ordinal, row.symbol) for row in new], build.readable))
    else:
        print(f"{arguments.table} has every export already.")
    check_table(problems, build.table, arguments.table, build.exports)
    return problems.report()


def run_compare(arguments):
    earlier_name = arguments.earlier_name or arguments.earlier
    earlier = parse_table(arguments.earlier.read_text(), earlier_name)
    changed = changed_rows(earlier, read_table(arguments.later))
    problems = Problems({})
    problems.add(
        f"{arguments.later} drops rows of {earlier_name} or gives their ordinals another "
        "symbol; programs import by these ordinals, so rows are only appended or retired:",
        [(row.ordinal, row.symbol) for row in changed],
    )
    return problems.report()


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)

    def add_build_command(name, function):
        command = commands.add_parser(name)
        command.add_argument("objects", type=Path, help="a file that lists the objects")
        command.add_argument("table", type=Path, help="the table of ordinals")
        command.add_argument("--demangler", required=True, help="the tool that demangles names")
        command.add_argument("--headers", type=Path, nargs="+", required=True,
                             help="the folders of the public headers")
        command.set_defaults(run=function)
        return command

    definition = add_build_command("definition", run_definition)
    definition.add_argument("--output", dest="definition", type=Path, required=True)
    definition.add_argument("--complete", type=Path, required=True,
                            help="a file that exists while the table has every export")
    add_build_command("append", run_append)
    compare = commands.add_parser("compare")
    compare.add_argument("earlier", type=Path)
    compare.add_argument("later", type=Path)
    compare.add_argument("--earlier-name", help="how to call the earlier table")
    compare.set_defaults(run=run_compare)
    return parser.parse_args()


def main():
    arguments = parse_arguments()
    try:
        return arguments.run(arguments)
    except TableError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
