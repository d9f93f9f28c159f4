#!/usr/bin/env python3
"""Draws the images of sketch's tool bar: five 16 x 15 pictures side by side in a 16-colour
bitmap on light grey, which the bar turns into the button face. They stand for New, Open, Save,
Pen Width and Clear All, in the order of the bar's buttons. Run it in this folder to write
toolbar.bmp again."""

import struct

SIZE_X, SIZE_Y, IMAGES = 16, 15, 5
WIDTH, HEIGHT = SIZE_X * IMAGES, SIZE_Y
# The standard 16-colour table, as blue, green, red.
PALETTE = [(0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128),
           (128, 128, 0), (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0),
           (0, 255, 255), (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255)]
BLACK, GREY, DARK, RED, YELLOW, BLUE, WHITE = 0, 7, 8, 9, 11, 12, 15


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


def pen_width(x, y):
    for top, thickness in ((2, 1), (5, 2), (9, 4)):
        if 2 <= x <= 13 and top <= y < top + thickness:
            return BLACK
    return None


def clear_all(x, y):
    if 2 <= x <= 13 and 2 <= y <= 13 and (abs(x - y) <= 1 or abs(x + y - 15) <= 1):
        return RED
    return None


def pixel(x, y):
    image, x = divmod(x, SIZE_X)
    drawn = (new_page, open_folder, save_disk, pen_width, clear_all)[image](x, y)
    return GREY if drawn is None else drawn


def bitmap():
    stride = ((WIDTH * 4 + 31) // 32) * 4
    rows = []
    for y in reversed(range(HEIGHT)):
        values = [pixel(x, y) for x in range(WIDTH)]
        row = bytes((values[i] << 4) | values[i + 1] for i in range(0, WIDTH, 2))
        rows.append(row + b'\0' * (stride - len(row)))
    pixels = b''.join(rows)
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for b, g, r in PALETTE)
    info = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    return header + info + table + pixels


if __name__ == '__main__':
    with open('toolbar.bmp', 'wb') as file:
        file.write(bitmap())
