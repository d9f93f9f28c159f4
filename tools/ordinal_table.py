"""The tables that freeze what a DLL exports.

A table of ordinals has the rows "ORDINAL SYMBOL", in the order of their ordinals; programs import
its DLL's symbols by these numbers. A table of names has the rows "SYMBOL"; programs import by
name. Either way a row, once there, is never changed or removed and its symbol stays exported:
new rows are only appended, and an ordinal is never given twice.
"""
from dataclasses import dataclass
from pathlib import Path

LARGEST_ORDINAL = 0xFFFF  # an export ordinal has 16 bits


class TableError(Exception):
    """The table breaks its rules; the message says where."""


@dataclass(frozen=True)
class Row:
    ordinal: int | None  # None in a table of names
    symbol: str

    def line(self):
        words = ([] if self.ordinal is None else [str(self.ordinal)]) + [self.symbol]
        return " ".join(words) + "\n"


def parse_row(line, place, numbered):
    words = line.split()
    if not numbered:
        if len(words) != 1:
            raise TableError(f'{place}: expected "SYMBOL"')
        return Row(None, words[0])
    if len(words) != 2:
        raise TableError(f'{place}: expected "ORDINAL SYMBOL"')
    if not words[0].isdigit() or not 1 <= int(words[0]) <= LARGEST_ORDINAL:
        raise TableError(f"{place}: {words[0]} is no ordinal from 1 to {LARGEST_ORDINAL}")
    return Row(int(words[0]), words[1])


def parse_table(text, name, numbered=True):
    """The rows of a table's text, in order; raises TableError where the rules are broken."""
    rows = []
    symbols = set()
    for number, line in enumerate(text.splitlines(), start=1):
        if not line.strip() or line.startswith("#"):
            continue
        place = f"{name}:{number}"
        row = parse_row(line, place, numbered)
        if numbered and rows and row.ordinal <= rows[-1].ordinal:
            raise TableError(f"{place}: ordinal {row.ordinal} does not follow {rows[-1].ordinal}")
        if row.symbol in symbols:
            raise TableError(f"{place}: {row.symbol} has a row already")
        symbols.add(row.symbol)
        rows.append(row)
    return rows


def read_table(path, numbered=True):
    return parse_table(Path(path).read_text(), path, numbered)


class Table:
    """The rows of the table, and what the exports of a build make of them."""

    def __init__(self, rows, numbered):
        self.rows = rows
        self.numbered = numbered
        self.ordinals = {row.symbol: row.ordinal for row in rows}

    def vanished(self, exports):
        """The rows whose symbols the build no longer exports."""
        return [row for row in self.rows if row.symbol not in exports]

    def new_rows(self, exports):
        """Rows for the exports that the table lacks; ordinals follow the table's last one."""
        new = sorted(set(exports) - set(self.ordinals))
        if not self.numbered:
            return [Row(None, symbol) for symbol in new]
        last = self.rows[-1].ordinal if self.rows else 0
        if last + len(new) > LARGEST_ORDINAL:
            raise TableError(f"{len(new)} new symbols do not fit below ordinal {LARGEST_ORDINAL}")
        return [Row(last + index, symbol) for index, symbol in enumerate(new, start=1)]


def changed_rows(old_rows, new_rows):
    """The rows of an earlier table that a later one drops, or whose ordinal it gives another
    symbol; a later table may only append rows."""
    later = set(new_rows)
    return [row for row in old_rows if row not in later]


def append_rows(path, rows):
    text = Path(path).read_text()
    if text and not text.endswith("\n"):
        text += "\n"
    Path(path).write_text(text + "".join(row.line() for row in rows))
