#!/usr/bin/env python3
"""Writes the module definition file of CorvexWin.dll, and keeps the tables that freeze what the
DLLs export.

The exports are the symbols that the objects mark as exported. CorvexWin.dll's take their ordinals
from its table of ordinals; those of namespace Ryk leave the DLL by ordinal only, all others keep
their names. Corvex.dll exports by name, and its table lists the names (see ordinal_table.py).

  definition  writes the definition file, after the checks of "check".
  check       fails when a symbol of the table is no longer exported, or when an export is
              declared in no public header. Exports that the table lacks give a warning (and are
              numbered after its last ordinal); in a CI build (CI=true) they fail instead.
  append      appends the exports that the table lacks, and says which.
  history     fails when a version of a table drops a row of the one before it or changes its
              symbol, comparing the versions along the first-parent chain of HEAD from the
              commit that froze the table on, and the working tree's with HEAD's.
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
    words = [f'"{symbol}"']
    if ordinal is not None:
        words.append(f"@{ordinal}")
        if IN_RYK.match(symbol) and not NAMED_IN_RYK.match(symbol):
            words.append("NONAME")
    if is_data:
        words.append("DATA")
    return "    " + " ".join(words) + "\n"


def definition_text(library, exports, ordinals):
    lines = (
        definition_line(symbol, ordinals[symbol], exports[symbol])
        for symbol in sorted(exports, key=lambda symbol: (ordinals[symbol] or 0, symbol))
    )
    return f"LIBRARY {library}\nEXPORTS\n" + "".join(lines)


def write_if_changed(path, text):
    """Leaves an unchanged file alone, so that the library is not linked again for nothing."""
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


# Reports


def listing(rows, readable):
    lines = []
    for ordinal, symbol in rows:
        number = f"{ordinal:>6} " if ordinal else "    "
        readable_form = f"  ({readable[symbol]})" if symbol in readable else ""
        lines.append(f"    {number}{symbol}{readable_form}")
    return "\n".join(lines)


def row_listing(rows):
    return [(row.ordinal, row.symbol) for row in rows]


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
        f"{build.library} exports symbols that no public header declares; stop exporting them:",
        [(None, symbol) for symbol in unreachable(build.exports, build.readable, build.words)],
    )


def check_table(problems, build):
    problems.add(
        f"{build.library} no longer exports these symbols of {build.table_name}, and programs "
        "that import them would no longer start. Export them again, for instance by keeping the "
        "old function as one that calls the new:",
        row_listing(build.table.vanished(build.exports)),
    )


def check_new(problems, build, new):
    """A CI build fails on exports that the table lacks; a local one warns."""
    lacking = f"{build.table_name} lacks these exports of {build.library}"
    if is_ci_build():
        problems.add(f'{lacking}; "{ADD_COMMAND}" appends them:',
                     [(None, row.symbol) for row in new])
        return
    if not new:
        return
    meanwhile = " Until then this build numbers them after its last ordinal." \
        if build.table.numbered else ""
    print(f'warning: {lacking}; "{ADD_COMMAND}" appends them.{meanwhile}\n'
          + listing(row_listing(new), build.readable), file=sys.stderr)


def is_ci_build():
    return os.environ.get("CI", "").lower() in TRUE_WORDS


# Commands


class Build:
    """The exports of the objects, the table, and the readable form of both."""

    def __init__(self, arguments):
        self.library = arguments.library
        self.table_name = arguments.table
        self.exports = read_exports(read_object_list(arguments.objects))
        numbered = not arguments.by_name
        self.table = Table(read_table(arguments.table, numbered), numbered)
        symbols = list(self.exports) + list(self.table.ordinals)
        self.readable = demangle(arguments.demangler, symbols)
        self.words = header_words(arguments.headers)


def checked_build(arguments):
    """The build, its new rows, and the problems that the checks found."""
    build = Build(arguments)
    problems = Problems(build.readable)
    check_reach(problems, build)
    check_table(problems, build)
    new = build.table.new_rows(build.exports)
    check_new(problems, build, new)
    return build, new, problems


def run_check(arguments):
    _, _, problems = checked_build(arguments)
    return problems.report()


def run_definition(arguments):
    build, new, problems = checked_build(arguments)
    if problems.faults:
        return problems.report()
    ordinals = build.table.ordinals | {row.symbol: row.ordinal for row in new}
    text = definition_text(build.library, build.exports, ordinals)
    write_if_changed(arguments.definition, text)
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
        print(f"Appended to {arguments.table}:\n" + listing(row_listing(new), build.readable))
    else:
        print(f"{arguments.table} has every export of {build.library} already.")
    check_table(problems, build)
    return problems.report()


def compare_tables(problems, earlier, earlier_name, later, later_name, numbered):
    if numbered:
        change = "drops rows of {} or gives their ordinals another symbol; programs import by " \
            "these ordinals"
    else:
        change = "drops names of {}; programs import by these names"
    problems.add(f"{later_name} {change.format(earlier_name)}, so rows are only ever appended:",
                 row_listing(changed_rows(earlier, later)))


# The history of a table


def git(*arguments, text_input=None):
    return subprocess.run(["git", *arguments], input=text_input, check=True,
                          capture_output=True, text=True).stdout


def first_parent_chain(frozen_at):
    """The commits from the one that froze the table to HEAD along HEAD's first parents, oldest
    first; without a commit, the whole chain.

    A branch may have taken the frozen commit in by a merge: its commits from before that merge
    are not descendants of it, and are left out.
    """
    if not frozen_at:
        return git("rev-list", "--first-parent", "--reverse", "HEAD").split()
    descendants = set(git("rev-list", "--ancestry-path", f"{frozen_at}..HEAD").split())
    chain = git("rev-list", "--first-parent", "--reverse", "HEAD").split()
    return [frozen_at] + [commit for commit in chain if commit in descendants]


def table_blobs(commits, table):
    """The object of the table in each commit, or None where the commit lacks it."""
    queries = "".join(f"{commit}:{table}\n" for commit in commits)
    answers = git("cat-file", "--batch-check=%(objectname) %(objecttype)", text_input=queries)
    return [None if answer.endswith("missing") else answer.split()[0]
            for answer in answers.splitlines()]


def is_shallow():
    return git("rev-parse", "--is-shallow-repository").strip() == "true"


def has_commit(frozen_at):
    probe = subprocess.run(["git", "merge-base", "--is-ancestor", frozen_at, "HEAD"],
                           capture_output=True)
    return probe.returncode == 0


def table_versions(table, frozen_at):
    """The texts of the table along the chain, as (name, text), where they change; then the
    working tree's."""
    commits = first_parent_chain(frozen_at)
    versions = []
    last_blob = None
    for commit, blob in zip(commits, table_blobs(commits, table)):
        if blob == last_blob:
            continue
        # A table that has gone from a commit has dropped all its rows.
        text = git("cat-file", "blob", blob) if blob else ""
        versions.append((f"{table} at {commit[:12]}", text))
        last_blob = blob
    working = Path(table)
    if versions or working.exists():
        text = working.read_text() if working.exists() else ""
        versions.append((f"{table} in the working tree", text))
    return versions


def skipped_history(table, frozen_at):
    """Why the history of the table cannot be checked in this clone, or None where it can."""
    if frozen_at and has_commit(frozen_at):
        return None
    if is_shallow():
        return f"This clone is shallow, so the history of {table} is not checked."
    if frozen_at:
        raise TableError(f"commit {frozen_at}, from which on {table} is frozen, is not in the "
                         "history of HEAD")
    return None


def run_history(arguments):
    reason = skipped_history(arguments.table, arguments.frozen_at)
    if reason:
        print(reason)
        return 0
    problems = Problems({})
    earlier_name = earlier = None
    numbered = not arguments.by_name
    for name, text in table_versions(arguments.table, arguments.frozen_at):
        rows = parse_table(text, name, numbered)
        if earlier is not None:
            compare_tables(problems, earlier, earlier_name, rows, name, numbered)
        earlier_name, earlier = name, rows
    return problems.report()


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)

    def add_table_kind(command):
        command.add_argument("--by-name", action="store_true",
                             help="the table lists names, not ordinals")

    def add_build_command(name, function):
        command = commands.add_parser(name)
        command.add_argument("objects", type=Path, help="a file that lists the objects")
        command.add_argument("table", type=Path, help="the table of the exports")
        command.add_argument("--library", required=True, help="the name of the DLL")
        command.add_argument("--demangler", required=True, help="the tool that demangles names")
        command.add_argument("--headers", type=Path, nargs="+", required=True,
                             help="the folders of the public headers")
        add_table_kind(command)
        command.set_defaults(run=function)
        return command

    definition = add_build_command("definition", run_definition)
    definition.add_argument("--output", dest="definition", type=Path, required=True)
    definition.add_argument("--complete", type=Path, required=True,
                            help="a file that exists while the table has every export")
    add_build_command("check", run_check)
    add_build_command("append", run_append)
    history = commands.add_parser("history")
    history.add_argument("table", help="the table's path from the top of the work tree")
    history.add_argument("--frozen-at", help="the commit from which on the table is frozen; "
                         "without it, the table is frozen from its first version on")
    add_table_kind(history)
    history.set_defaults(run=run_history)
    return parser.parse_args()


def main():
    arguments = parse_arguments()
    try:
        return arguments.run(arguments)
    except TableError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    except subprocess.CalledProcessError as error:
        print(f"error: {' '.join(error.cmd)} failed: {error.stderr.strip()}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
