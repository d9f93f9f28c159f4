#!/usr/bin/env python3
"""Draws the splitter's cursors: a double-headed arrow across a pair of lines for the row and
column bars, and both crossed for an intersection. It draws with the tracker's cursor helpers.
Run it in this folder to write the .cur files again."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '../../../framework/tracker/pictures'))
import draw_cursors as tracker  # noqa: E402

GAP = 1     # from the centre to each of the two lines
REACH = 7   # half the length of the lines


def lines(horizontal):
    """Two parallel lines through the centre, the split bar being dragged."""
    pixels = set()
    for t in range(-REACH, REACH + 1):
        for offset in (-GAP - 1, GAP + 1):
            if horizontal:
                pixels.add((tracker.CENTRE + t, tracker.CENTRE + offset))
            else:
                pixels.add((tracker.CENTRE + offset, tracker.CENTRE + t))
    return pixels


CURSORS = {
    'split_rows.cur': tracker.arrow_pixels(0, 1) | lines(True),
    'split_columns.cur': tracker.arrow_pixels(1, 0) | lines(False),
    'split_both.cur': tracker.move_pixels() | lines(True) | lines(False),
}

if __name__ == '__main__':
    for name, pixels in CURSORS.items():
        inside = {(x, y) for x, y in pixels if 0 <= x < tracker.SIDE and 0 <= y < tracker.SIDE}
        with open(name, 'wb') as file:
            file.write(tracker.cursor_file(*tracker.outlined(inside)))
