#!/usr/bin/env python3
"""Draws the three add-on tool icons the add-on list tests use: 32 x 32, 32 bits, BMP entries.

Run from this folder: python3 make_toolpod_icons.py
"""
import struct

SIZE = 32


def write_icon(path, pixel):
    """pixel(x, y) -> (r, g, b, a) with y from the top."""
    rows = []
    for y in reversed(range(SIZE)):  # BMP rows run bottom-up
        rows.append(b"".join(struct.pack("BBBB", b, g, r, a) for (r, g, b, a) in (pixel(x, y) for x in range(SIZE))))
    xor = b"".join(rows)
    mask_row = (SIZE + 31) // 32 * 4
    mask = bytearray()
    for y in reversed(range(SIZE)):
        bits = 0
        for x in range(SIZE):
            if pixel(x, y)[3] == 0:
                bits |= 1 << (SIZE - 1 - x)
        mask += bits.to_bytes(4, "big") + bytes(mask_row - 4)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22)
    with open(path, "wb") as f:
        f.write(directory + image)


CLEAR = (0, 0, 0, 0)


def stairs(x, y):
    # Four blue steps rising to the right.
    step = min(3, x // 8)
    return (30, 70, 200, 255) if y >= 24 - step * 7 and y < 30 else CLEAR


def deck(x, y):
    # Brown planks with dark gaps.
    if not (4 <= y < 28 and 2 <= x < 30):
        return CLEAR
    return (60, 30, 10, 255) if (y - 4) % 6 == 5 else (160, 100, 40, 255)


def fence(x, y):
    # Green posts joined by two rails.
    post = x % 8 in (2, 3, 4) and 4 <= y < 30
    rail = y in (10, 11, 20, 21) and 2 <= x < 30
    return (20, 140, 40, 255) if post or rail else CLEAR


for name, pixel in (("stairs.ico", stairs), ("deck.ico", deck), ("fence.ico", fence)):
    write_icon(name, pixel)
