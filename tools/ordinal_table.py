"""The table of the ordinals by which CorvexWin.dll exports its symbols.

Each row is "ORDINAL SYMBOL", or "ORDINAL SYMBOL retired" for a symbol that is exported no more.
Programs import by these numbers, so rows are only ever appended, in the order of their
ordinals, and an ordinal is never given twice, not even that of a retired symbol.
"""
from dataclasses import dataclass
from pathlib import Path

RETIRED = "retired"
LARGEST_ORDINAL = 0xFFFF  # an export ordinal has 16 bits


class TableError(Exception):
    """The table breaks its rules; the message says where."""


@dataclass(frozen=True)
class Row:
    ordinal: int
    symbol: str
    retired: bool = False

    def line(self):
        words = [str(self.ordinal), self.symbol] + ([RETIRED] if self.retired else [])
        return " ".join(words) + "\n"


def parse_row(line, place):
    words = line.split()
    if len(words) not in (2, 3) or (len(words) == 3 and words[2] != RETIRED):
        raise TableError(f'{place}: expected "ORDINAL SYMBOL" or "ORDINAL SYMBOL {RETIRED}"')
    if not words[0].isdigit() or not 1 <= int(words[0]) <= LARGEST_ORDINAL:
        raise TableError(f"{place}: {words[0]} is no ordinal from 1 to {LARGEST_ORDINAL}")
    return Row(int(words[0]), words[1], len(words) == 3)


def parse_table(text, name):
    """The rows of a table's text, in order; raises TableError where the rules are broken."""
    rows = []
    symbols = set()
    for number, line in enumerate(text.splitlines(), start=1):
        if not line.strip() or line.startswith("#"):
            continue
        place = f"{name}:{number}"
        row = parse_row(line, place)
        if rows and row.ordinal <= rows[-1].ordinal:
            raise TableError(f"{place}: ordinal {row.ordinal} does not follow {rows[-1].ordinal}")
        if row.symbol in symbols:
            raise TableError(f"{place}: {row.symbol} has a row already")
        symbols.add(row.symbol)
        rows.append(row)
    return rows


def read_table(path):
    return parse_table(Path(path).read_text(), path)


class Table:
    """The rows of the table, and what the exports of a build make of them."""

    def __init__(self, rows):
        self.rows = rows
        self.ordinals = {row.symbol: row.ordinal for row in rows}

    def live(self):
        return {row.symbol: row.ordinal for row in self.rows if not row.retired}

    def vanished(self, exports):
        """The rows of live symbols that the build no longer exports."""
        return [row for row in self.rows if not row.retired and row.symbol not in exports]

    def revived(self, exports):
        """The rows marked retired whose symbols the build exports again."""
        return [row for row in self.rows if row.retired and row.symbol in exports]

    def new_rows(self, exports):
        """Rows for the exports that the table lacks, numbered after its last ordinal."""
        last = self.rows[-1].ordinal if self.rows else 0
        new = sorted(set(exports) - set(self.ordinals))
        if last + len(new) > LARGEST_ORDINAL:
            raise TableError(f"{len(new)} new symbols do not fit below ordinal {LARGEST_ORDINAL}")
        return [Row(last + index, symbol) for index, symbol in enumerate(new, start=1)]


def changed_rows(old_rows, new_rows):
    """The rows of an earlier table whose ordinals a later one drops or gives another symbol.

    A later table may only append rows, and mark rows retired or live again.
    """
    later = {row.ordinal: row.symbol for row in new_rows}
    return [row for row in old_rows if later.get(row.ordinal) != row.symbol]


def append_rows(path, rows):
    text = Path(path).read_text()
    if text and not text.endswith("\n"):
        text += "\n"
    Path(path).write_text(text + "".join(row.line() for row in rows))
