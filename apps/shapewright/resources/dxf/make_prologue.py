#!/usr/bin/env python3
"""Writes the modeller's DXF export prologue (the header section, the tables of line types,
layers, text styles and views, and the opening of the ENTITIES section); the epilogue is the
engine's.
Group codes are right-aligned in three characters; the prologue is filled out to its fixed size
of 2946 bytes by the line-type pictures' trailing blanks, which readers ignore."""
import os

PROLOGUE_BYTES = 2946

LINE_TYPES = [
    ("CONTINUOUS", 64, "Solid line", []),
    ("DASHED", 0, "__ __ __ __ __ __ __ __ __", [0.5, -0.25]),
    ("HIDDEN", 0, "_ _ _ _ _ _ _ _ _ _ _ _ _", [0.25, -0.125]),
    ("CENTER", 0, "____ _ ____ _ ____ _ ____", [1.25, -0.25, 0.25, -0.25]),
    ("PHANTOM", 0, "_____ _ _ _____ _ _ _____", [1.25, -0.25, 0.25, -0.25, 0.25, -0.25]),
    ("DOT", 0, ". . . . . . . . . . . . .", [0.0, -0.25]),
    ("DASHDOT", 0, "__ . __ . __ . __ . __ .", [0.5, -0.25, 0.0, -0.25]),
    ("BORDER", 0, "__ __ . __ __ . __ __ .", [0.5, -0.25, 0.5, -0.25, 0.0, -0.25]),
    ("DIVIDE", 0, "__ . . __ . . __ . . __", [0.5, -0.25, 0.0, -0.25, 0.0, -0.25]),
    ("9", 0, "close", [0.05, -0.05]),
]
STYLES = ["TXT", "COMPLEX", "ITALIC", "SIMPLEX", "MONOTXT", "SCRIPTC", "GOTHICE"]


def number(v):
    return repr(float(v)) if v != int(v) or isinstance(v, float) else str(v)


def prologue(pad):
    g = []
    def pair(code, value):
        g.append((code, value))
    pair(0, "SECTION"); pair(2, "HEADER")
    pair(9, "$LTSCALE"); pair(40, "10")
    pair(9, "$LIMMIN"); pair(10, "0.0"); pair(20, "0.0")
    pair(9, "$LIMMAX"); pair(10, "500.00"); pair(20, "500.00")
    pair(9, "$EXTMIN"); pair(10, "0.0"); pair(20, "0.0")
    pair(9, "$EXTMAX"); pair(10, "500.00"); pair(20, "500.00")
    pair(9, "$CLAYER"); pair(8, "1")
    pair(9, "$CECOLOR"); pair(62, "7")
    pair(9, "$CELTYPE"); pair(6, "CONTINUOUS")
    pair(0, "ENDSEC")
    pair(0, "SECTION"); pair(2, "TABLES")
    pair(0, "TABLE"); pair(2, "LTYPE"); pair(70, "10")
    for i, (name, flags, picture, dashes) in enumerate(LINE_TYPES):
        pair(0, "LTYPE"); pair(2, name); pair(70, str(flags))
        pair(3, picture + (" " * pad if i == 1 else ""))
        pair(72, "65"); pair(73, str(len(dashes))); pair(40, str(sum(abs(d) for d in dashes)) if dashes else "0.0")
        for d in dashes:
            pair(49, str(d))
    pair(0, "ENDTAB")
    pair(0, "TABLE"); pair(2, "LAYER"); pair(70, "256")
    pair(0, "LAYER"); pair(2, "1"); pair(70, "0"); pair(6, "CONTINUOUS"); pair(62, "1")
    pair(0, "ENDTAB")
    pair(0, "TABLE"); pair(2, "STYLE"); pair(70, "8")
    for name in STYLES:
        pair(0, "STYLE"); pair(2, name); pair(70, "0"); pair(40, "0.0"); pair(41, "1.0"); pair(50, "0.0")
        pair(71, "0"); pair(42, "1.0"); pair(3, name); pair(4, "")
    pair(0, "ENDTAB")
    pair(0, "TABLE"); pair(2, "VIEW"); pair(70, "0"); pair(0, "ENDTAB")
    pair(0, "ENDSEC")
    pair(0, "SECTION"); pair(2, "ENTITIES")
    return "".join("%3d\r\n%s\r\n" % (c, v) for c, v in g).encode("ascii")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    bare = len(prologue(0))
    if bare > PROLOGUE_BYTES:
        raise SystemExit("the prologue is %d bytes, more than %d" % (bare, PROLOGUE_BYTES))
    text = prologue(PROLOGUE_BYTES - bare)
    assert len(text) == PROLOGUE_BYTES
    with open(os.path.join(here, "model_prologue.dxf"), "wb") as f:
        f.write(text)


if __name__ == "__main__":
    main()
