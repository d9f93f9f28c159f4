#!/usr/bin/env python3
"""Draws the test tool bar's images: three 16 x 15 pictures side by side in a 16-colour bitmap
on light grey (which the bar turns into the button face), and the same strip in 256 colours.
Run it in this folder to write the .bmp files again."""

import struct

WIDTH, HEIGHT = 48, 15
# The standard 16-colour table, as blue, green, red, 0.
PALETTE16 = [(0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128),
             (128, 128, 0), (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0),
             (0, 255, 255), (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255)]
GREY, BLACK, RED, BLUE, DARK = 7, 0, 9, 12, 8


def pixel(x, y):
    image, x = divmod(x, 16)
    if image == 0 and 3 <= x <= 12 and 2 <= y <= 12:           # a page
        return BLACK if x in (3, 12) or y in (2, 12) else 15
    if image == 1 and (x - 8) ** 2 + (y - 7) ** 2 <= 25:        # a red disc
        return RED
    if image == 2 and 2 <= x <= 13 and 3 <= y <= 11:            # a blue box with a shadow
        return BLUE if y < 11 and x < 13 else DARK
    return GREY


def bitmap(bits):
    colours = 16 if bits == 4 else 256
    palette = PALETTE16 + [(0, 0, 0)] * (colours - 16)
    stride = ((WIDTH * bits + 31) // 32) * 4
    rows = []
    for y in reversed(range(HEIGHT)):
        values = [pixel(x, y) for x in range(WIDTH)]
        if bits == 4:
            row = bytes((values[i] << 4) | values[i + 1] for i in range(0, WIDTH, 2))
        else:
            row = bytes(values)
        rows.append(row + b'\0' * (stride - len(row)))
    pixels = b''.join(rows)
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for b, g, r in palette)
    info = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, bits, 0, len(pixels), 0, 0,
                       colours, 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    return header + info + table + pixels


if __name__ == '__main__':
    with open('buttons16.bmp', 'wb') as file:
        file.write(bitmap(4))
    with open('buttons256.bmp', 'wb') as file:
        file.write(bitmap(8))
