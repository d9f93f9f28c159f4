#!/usr/bin/env python3
"""Draws the images of notes' two bars: 16 x 15 pictures side by side in 16-colour bitmaps on
light grey, which the bars turn into the button face. The tool bar's stand for New, Open, Save,
Cut, Copy, Paste and Find; the format bar's for Bold, Italic, Underline, Align Left, Center,
Align Right and Bullets, in the order of the bars' buttons. Run it in this folder to write
toolbar.bmp and formatbar.bmp again."""

import struct

SIZE_X, SIZE_Y = 16, 15
# The standard 16-colour table, as blue, green, red.
PALETTE = [(0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128),
           (128, 128, 0), (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0),
           (0, 255, 255), (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255)]
BLACK, GREY, DARK, YELLOW, BLUE, WHITE = 0, 7, 8, 11, 12, 15


def new_page(x, y):
    if 3 <= x <= 12 and 1 <= y <= 13:
        return BLACK if x in (3, 12) or y in (1, 13) else WHITE
    return None


def open_folder(x, y):
    if 1 <= x <= 6 and y == 3:
        return BLACK
    if 1 <= x <= 14 and 4 <= y <= 12:
        return BLACK if x in (1, 14) or y in (4, 12) else YELLOW
    return None


def save_disk(x, y):
    if 2 <= x <= 13 and 1 <= y <= 13:
        if x in (2, 13) or y in (1, 13):
            return BLACK
        if 4 <= x <= 11 and 2 <= y <= 6:
            return WHITE
        if 5 <= x <= 10 and 9 <= y <= 12:
            return DARK
        return BLUE
    return None


def scissors(x, y):
    if 2 <= y <= 8 and (abs(x - (4 + y // 2)) == 0 or abs(x - (11 - y // 2)) == 0):
        return BLACK
    for cx in (5, 10):
        if (x - cx) ** 2 + (y - 11) ** 2 in (4, 5):
            return BLACK
    return None


def two_pages(x, y):
    for left, top in ((2, 1), (6, 5)):
        if left <= x <= left + 7 and top <= y <= top + 8:
            return BLACK if x in (left, left + 7) or y in (top, top + 8) else WHITE
    return None


def clipboard(x, y):
    if 5 <= x <= 10 and 1 <= y <= 2:
        return BLACK
    if 2 <= x <= 13 and 2 <= y <= 13:
        return BLACK if x in (2, 13) or y in (2, 13) else YELLOW
    return None


def magnifier(x, y):
    if (x - 6) ** 2 + (y - 6) ** 2 in range(12, 22):
        return BLACK
    if 10 <= x <= 13 and x - y in (0, 1):
        return BLACK
    return None


# A small font for the three letters of the effects, five columns wide.
LETTERS = {
    'B': ["1110.", "1..1.", "1..1.", "1110.", "1..1.", "1..1.", "1110."],
    'I': ["..111", "...1.", "...1.", "..1..", "..1..", ".1...", ".1...", "111.."],
    'U': ["1...1", "1...1", "1...1", "1...1", "1...1", "1...1", ".111."],
}


def letter(name, underline=False):
    def draw(x, y):
        rows = LETTERS[name]
        row, column = y - 3, (x - 4) // 2
        if 0 <= row < len(rows) and 0 <= column < 5 and rows[row][column] == '1':
            return BLACK
        if underline and y == 12 and 4 <= x <= 13:
            return BLACK
        return None
    return draw


def lines(starts):
    def draw(x, y):
        index, rest = divmod(y - 2, 3)
        if rest == 0 and 0 <= index < len(starts):
            left, right = starts[index]
            if left <= x <= right:
                return BLACK
        return None
    return draw


def bullets(x, y):
    index, rest = divmod(y - 2, 4)
    if 0 <= index < 3 and rest in (0, 1):
        if 2 <= x <= 3:
            return BLACK
        if 6 <= x <= 13 and rest == 0:
            return BLACK
    return None


TOOLBAR = (new_page, open_folder, save_disk, scissors, two_pages, clipboard, magnifier)
FORMATBAR = (letter('B'), letter('I'), letter('U', underline=True),
             lines([(1, 14), (1, 9), (1, 12), (1, 7)]),
             lines([(1, 14), (4, 11), (2, 13), (5, 10)]),
             lines([(1, 14), (6, 14), (3, 14), (8, 14)]),
             bullets)


def bitmap(images):
    width, height = SIZE_X * len(images), SIZE_Y
    stride = ((width * 4 + 31) // 32) * 4
    rows = []
    for y in reversed(range(height)):
        values = []
        for x in range(width):
            image, column = divmod(x, SIZE_X)
            drawn = images[image](column, y)
            values.append(GREY if drawn is None else drawn)
        row = bytes((values[i] << 4) | values[i + 1] for i in range(0, width, 2))
        rows.append(row + b'\0' * (stride - len(row)))
    pixels = b''.join(rows)
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for b, g, r in PALETTE)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    return header + info + table + pixels


if __name__ == '__main__':
    for name, images in (('toolbar.bmp', TOOLBAR), ('formatbar.bmp', FORMATBAR)):
        with open(name, 'wb') as file:
            file.write(bitmap(images))
