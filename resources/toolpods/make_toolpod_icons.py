#!/usr/bin/env python3
"""Draws the icons of our add-on tools in Casarix's add-on list, 32 x 32, 32 bits: Scalekit's house
front on a cutting sheet, the animator's film strip with a path through it and Carcassa's base
cabinet with its countertop, door and drawer.

Run from this folder: python3 make_toolpod_icons.py
"""
import struct

SIZE = 32


def scalekit_pixel(x, y):
    sheet = (236, 232, 214, 255)
    line = (90, 90, 90, 255)
    if x in (2, 29) or y in (2, 29):
        return line
    if x < 2 or x > 29 or y < 2 or y > 29:
        return (0, 0, 0, 0)
    # The gable: a triangle over a square wall with a door.
    if 14 <= y <= 25 and 7 <= x <= 24:
        if x in (7, 24) or y in (14, 25):
            return (40, 70, 140, 255)
        if 14 <= x <= 17 and y >= 19:
            return (40, 70, 140, 255)
        return (255, 255, 255, 255)
    if 5 <= y < 14 and abs(x - 15.5) <= (y - 5) * 1.0 + 0.5:
        edge = abs(x - 15.5) >= (y - 5) * 1.0 - 0.5
        return (40, 70, 140, 255) if edge else (255, 255, 255, 255)
    # The dashed cutting line along the bottom.
    if y == 27 and x % 4 < 2:
        return line
    return sheet


def davurezi_pixel(x, y):
    film = (40, 40, 48, 255)
    frame = (200, 225, 250, 255)
    path = (220, 60, 40, 255)
    if x < 3 or x > 28 or y < 5 or y > 26:
        return (0, 0, 0, 0)
    # The sprocket holes along both edges of the strip.
    if (y <= 7 or y >= 24) and x % 4 == 1:
        return (255, 255, 255, 255)
    if y <= 7 or y >= 24:
        return film
    # Three frames with a curved path and its key points running through them.
    if x % 9 in (3, 4):
        return film
    curve = 16 + round(5 * __import__("math").sin((x - 3) / 26 * 6.283))
    if abs(y - curve) <= 0 or (x in (7, 16, 25) and abs(y - curve) <= 1):
        return path
    return frame


def carcassa_pixel(x, y):
    wood = (196, 150, 96, 255)
    edge = (96, 64, 32, 255)
    top = (150, 150, 160, 255)
    if x < 3 or x > 28 or y < 4 or y > 28:
        return (0, 0, 0, 0)
    # The countertop overhanging the body, the toe kick under it.
    if y <= 7:
        return edge if y in (4, 7) or x in (3, 28) else top
    if x < 5 or x > 26:
        return (0, 0, 0, 0)
    if y >= 26:
        return edge if y == 28 or x in (7, 24) else (60, 40, 20, 255) if 7 < x < 24 else (0, 0, 0, 0)
    if x in (5, 26) or y in (8, 25):
        return edge
    # A drawer over a pair of doors, each with its knob.
    if y == 13 or x == 15 and y > 13:
        return edge
    if (y == 10 and 14 <= x <= 16) or (y == 19 and x in (13, 17)):
        return (40, 40, 40, 255)
    return wood


def write_icon(pixel, path):
    rows = []
    for y in reversed(range(SIZE)):
        rows.append(b"".join(struct.pack("BBBB", b, g, r, a) for (r, g, b, a) in (pixel(x, y) for x in range(SIZE))))
    xor = b"".join(rows)
    mask_row = (SIZE + 31) // 32 * 4
    mask = bytearray()
    for y in reversed(range(SIZE)):
        bits = 0
        for x in range(SIZE):
            if pixel(x, y)[3] == 0:
                bits |= 1 << (31 - x)
        mask += struct.pack(">I", bits)[:mask_row]
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + bytes(mask)
    icon = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22) + image
    with open(path, "wb") as f:
        f.write(icon)


def main():
    write_icon(scalekit_pixel, "Scalekit/scalekit.ico")
    write_icon(davurezi_pixel, "Davurezi/davurezi.ico")
    write_icon(carcassa_pixel, "Carcassa/carcassa.ico")


if __name__ == "__main__":
    main()
