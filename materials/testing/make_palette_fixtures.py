#!/usr/bin/env python3
"""Writes the palette file fixtures of this folder (little-endian ".TarvoPAL" files).

good.TarvoPAL       15 groups (3 and 15 collapsed, 2 renamed), 150 entries: 3 red, 7 brick 850,
                    9 custom texture Bricks\\Red.QTX, 12 a paint colour, 150 blue; the rest empty
out_of_order.TarvoPAL   the same records with their ids reversed (150 down to 1)
fewer.TarvoPAL      the first 3 records of good, count 3
more.TarvoPAL       152 records: good's 150 and two more green ones, count 152
wrong_version.TarvoPAL  good with version 10001
overlong.TarvoPAL   a group name of 80 bytes and an item name of 600 bytes in entry 1
truncated.TarvoPAL  good cut inside the item name of entry 9
"""
import struct

def i32(v): return struct.pack('<i', v)
def i16(v): return struct.pack('<h', v)
def text(s): b = s.encode('latin-1'); return i32(len(b)) + b

def entry(id_, kind=0, rgb=(255, 255, 255), material=0, values=(100, 100), item='', paint=''):
    return (i32(620) + i32(id_) + i16(kind) + b''.join(i16(c) for c in rgb) + i32(material) +
            i16(values[0]) + i16(values[1]) + i16(255) * 3 + text(item) + text(paint))

def groups(names=None):
    out = i32(15)
    for g in range(15):
        name = (names or {}).get(g, 'Group %d' % (g + 1))
        out += bytes([1 if g in (2, 14) else 0]) + text(name)
    return out

SPECIAL = {
    3: dict(kind=4, rgb=(255, 0, 0)),
    7: dict(kind=5, material=850),
    9: dict(kind=9, item='Bricks\\Red.QTX'),
    12: dict(kind=4, rgb=(10, 20, 30), values=(-1, 42), item='117', paint='Behr.pnt'),
    150: dict(kind=4, rgb=(0, 0, 255)),
}
NAMES = {0: 'Walls', 1: 'Roofs'}

def records(ids):
    return [entry(i, **SPECIAL.get(n, {})) for i, n in zip(ids, range(1, 151))]

def palette(recs, count=None, version=10000, names=NAMES):
    return i32(version) + groups(names) + i32(len(recs) if count is None else count) + b''.join(recs) + i32(621)

good = palette(records(range(1, 151)))
files = {
    'good.TarvoPAL': good,
    'out_of_order.TarvoPAL': palette(records(range(150, 0, -1))),
    'fewer.TarvoPAL': palette(records(range(1, 151))[:3]),
    'more.TarvoPAL': palette(records(range(1, 151)) + [entry(151, 4, (0, 255, 0)), entry(152, 4, (0, 255, 0))]),
    'wrong_version.TarvoPAL': palette(records(range(1, 151)), version=10001),
}
long_recs = records(range(1, 151))
long_recs[0] = entry(1, kind=9, item='L' * 596 + '.QTX')
files['overlong.TarvoPAL'] = palette(long_recs, names={0: 'G' * 80})
cut = good.find(b'Bricks')
files['truncated.TarvoPAL'] = good[:cut + 3]
for name, data in files.items():
    with open(name, 'wb') as f:
        f.write(data)
