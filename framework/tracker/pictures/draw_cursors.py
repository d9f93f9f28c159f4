#!/usr/bin/env python3
"""Draws the tracker's cursors: double-headed arrows for the handles, and a cross of four arrows
for moving. Each is a 32 x 32 monochrome cursor, black with a white outline, its hot spot in the
middle. Run it in this folder to write the .cur files again."""

import struct

SIDE = 32
CENTRE = 15
ARM = 9   # from the centre to an arrow's tip
HEAD = 4  # length of an arrow head


def arrow_pixels(dx, dy):
    """A double-headed arrow through the centre along the direction (dx, dy)."""
    pixels = set()
    # A shaft two pixels wide, so that the diagonals read as well as the straight ones.
    thicken = (1, 0) if dy else (0, 1)
    for t in range(-ARM, ARM + 1):
        x, y = CENTRE + t * dx, CENTRE + t * dy
        pixels.add((x, y))
        pixels.add((x + thicken[0], y + thicken[1]))
    for sign in (1, -1):
        tip_x, tip_y = CENTRE + sign * ARM * dx, CENTRE + sign * ARM * dy
        if dx and dy:
            # A right triangle in the corner that the arrow points to.
            for i in range(HEAD + 2):
                for j in range(HEAD + 2 - i):
                    pixels.add((tip_x - sign * i * dx, tip_y - sign * j * dy))
        else:
            for back in range(HEAD + 1):
                base_x, base_y = tip_x - sign * back * dx, tip_y - sign * back * dy
                for side in range(-back, back + 2):
                    pixels.add((base_x + side * dy * dy, base_y + side * dx * dx))
    return pixels


def outlined(black):
    white = set()
    for x, y in black:
        for ox in (-1, 0, 1):
            for oy in (-1, 0, 1):
                neighbour = (x + ox, y + oy)
                if neighbour not in black:
                    white.add(neighbour)
    return black, white


def cursor_file(black, white):
    """A .cur file of one image; rows are stored bottom-up, 32 bits each."""
    xor_rows, and_rows = [], []
    for y in reversed(range(SIDE)):
        xor_bits = and_bits = 0
        for x in range(SIDE):
            bit = 1 << (31 - x)
            if (x, y) in white:
                xor_bits |= bit
            elif (x, y) not in black:
                and_bits |= bit
        xor_rows.append(struct.pack('>I', xor_bits))
        and_rows.append(struct.pack('>I', and_bits))
    header = struct.pack('<IiiHHIIiiII', 40, SIDE, SIDE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    image = header + palette + b''.join(xor_rows) + b''.join(and_rows)
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIDE, SIDE, 0, 0, CENTRE, CENTRE, len(image), 6 + 16)
    return directory + entry + image


def move_pixels():
    return arrow_pixels(1, 0) | arrow_pixels(0, 1)


def border_pixels():
    # A move cross with a small frame around its centre: the mouse is on the hatched border.
    pixels = move_pixels()
    for t in range(-3, 4):
        for edge in (-3, 3):
            pixels.add((CENTRE + t, CENTRE + edge))
            pixels.add((CENTRE + edge, CENTRE + t))
    return pixels


CURSORS = {
    'size_diagonal_down.cur': arrow_pixels(1, 1),
    'size_diagonal_up.cur': arrow_pixels(1, -1),
    'size_vertical.cur': arrow_pixels(0, 1),
    'size_horizontal.cur': arrow_pixels(1, 0),
    'move.cur': move_pixels(),
    'move_border.cur': border_pixels(),
}

if __name__ == '__main__':
    for name, pixels in CURSORS.items():
        inside = {(x, y) for x, y in pixels if 0 <= x < SIDE and 0 <= y < SIDE}
        with open(name, 'wb') as file:
            file.write(cursor_file(*outlined(inside)))
