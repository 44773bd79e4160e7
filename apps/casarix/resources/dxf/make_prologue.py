#!/usr/bin/env python3
"""Writes the DXF export's prologue (dxf_prologue.dxf) and epilogue (dxf_epilogue.dxf).

The prologue is an R12 DXF text up to the opening of the ENTITIES section: the HEADER
variables, the LTYPE and STYLE tables and an empty BLOCKS section. Group codes stand
right-aligned in four columns; every line ends with CR LF. Run it again after a change:
python3 make_prologue.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

lines = []


def g(code, value):
    lines.append("%4d" % code)
    if isinstance(value, int) and not isinstance(value, bool):
        lines.append("%d" % value)
    else:
        lines.append(str(value))


def point(code, *values):
    for i, v in enumerate(values):
        g(code + 10 * i, v)


def var(name, *values, code=None):
    g(9, name)
    if code is not None:
        g(code, values[0])
    else:
        point(10, *values)


g(0, "SECTION")
g(2, "HEADER")
var("$LUNITS", 2, code=70)
var("$LUPREC", 2, code=70)
var("$AUNITS", 0, code=70)
var("$AUPREC", 2, code=70)
var("$ANGBASE", "0", code=50)
var("$ANGDIR", 0, code=70)
var("$EXTMIN", "3.5705279050042", "2.5791448685327", "0")
var("$EXTMAX", "3.5705279050042", "9.7931326547922", "0")
var("$LIMMIN", "0", "0")
var("$LIMMAX", "8.5066666666667", "11.006666666667")
var("$ATTMODE", 0, code=70)
var("$CHAMFERA", "0.25", code=40)
var("$CHAMFERB", "0.25", code=40)
var("$FILLETRAD", "0.5", code=40)
var("$GRIDUNIT", "0.25", "0.25")
var("$ORTHOMODE", 0, code=70)
var("$OSMODE", 0, code=70)
var("$SNAPUNIT", "0.25", "0.25")
var("$SNAPBASE", "0", "0")
var("$TEXTSIZE", "0.25", code=40)
var("$UCSORG", "0", "0", "0")
g(0, "ENDSEC")

LTYPES = [
    ("CONTINUOUS", "Solid line", "0", []),
    ("HIDDEN", "__ __ __ __ __ __ __ __", "0.375", ["0.25", "-0.125"]),
    ("DASHED", "____ ____ ____ ____ __", "0.75", ["0.5", "-0.25"]),
    ("CENTER", "_____ _ _____ _ _____ _", "2", ["1.25", "-0.25", "0.25", "-0.25"]),
    ("PHANTOM", "_____ _ _ _____ _ _ __", "2.5", ["1.25", "-0.25", "0.25", "-0.25", "0.25", "-0.25"]),
    ("DOT", ". . . . . . . . . . . .", "0.25", ["0", "-0.25"]),
    ("DASHDOT", "__ . __ . __ . __ . __", "1", ["0.5", "-0.25", "0", "-0.25"]),
    ("DIVIDE", "__ . . __ . . __ . . _", "1.25", ["0.5", "-0.25", "0", "-0.25", "0", "-0.25"]),
    ("BORDER", "__ __ . __ __ . __ __ .", "1.75", ["0.5", "-0.25", "0.5", "-0.25", "0", "-0.25"]),
    ("BORDER2", " ", "0.875", ["0.25", "-0.125", "0.25", "-0.125", "0", "-0.125"]),
    ("BORDERX2", " ", "3.5", ["1", "-0.5", "1", "-0.5", "0", "-0.5"]),
    ("CENTER2", " ", "1.125", ["0.75", "-0.125", "0.125", "-0.125"]),
    ("CENTERX2", " ", "4", ["2.5", "-0.5", "0.5", "-0.5"]),
    ("DASHDOT2", " ", "0.5", ["0.25", "-0.125", "0", "-0.125"]),
    ("DASHDOTX2", " ", "2", ["1", "-0.5", "0", "-0.5"]),
    ("DASHED2", " ", "0.375", ["0.25", "-0.125"]),
    ("DASHEDX2", " ", "1.5", ["1", "-0.5"]),
    ("DIVIDE2", " ", "0.625", ["0.25", "-0.125", "0", "-0.125", "0", "-0.125"]),
    ("DIVIDEX2", " ", "2.5", ["1", "-0.5", "0", "-0.5", "0", "-0.5"]),
    ("DOT2", " ", "0.125", ["0", "-0.125"]),
    ("DOTX2", " ", "0.5", ["0", "-0.5"]),
    ("HIDDEN2", " ", "0.1875", ["0.125", "-0.0625"]),
    ("HIDDENX2", " ", "0.75", ["0.5", "-0.25"]),
    ("PHANTOM2", " ", "1.25", ["0.625", "-0.125", "0.125", "-0.125", "0.125", "-0.125"]),
    ("PHANTOMX2", " ", "5", ["2.5", "-0.5", "0.5", "-0.5", "0.5", "-0.5"]),
    ("DOTS", " ", "0.1", ["0.05", "-0.05"]),
    ("ACAD_ISO02W100", " ", "15", ["12", "-3"]),
    ("ACAD_ISO03W100", " ", "30", ["12", "-18"]),
    ("ACAD_ISO04W100", " ", "30.5", ["24", "-3", "0.5", "-3"]),
    ("ACAD_ISO05W100", " ", "34", ["24", "-3", "0.5", "-3", "0.5", "-3"]),
    ("ACAD_ISO06W100", " ", "34", ["24", "-3", "0.5", "-3", "0.5", "-3"]),
    ("ACAD_ISO07W100", " ", "3.5", ["0.5", "-3"]),
    ("ACAD_ISO08W100", " ", "36", ["24", "-3", "6", "-3"]),
    ("ACAD_ISO09W100", " ", "45", ["24", "-3", "6", "-3", "6", "-3"]),
    ("ACAD_ISO10W100", " ", "18.5", ["12", "-3", "0.5", "-3"]),
    ("ACAD_ISO11W100", " ", "33.5", ["12", "-3", "12", "-3", "0.5", "-3"]),
    ("ACAD_ISO12W100", " ", "22", ["12", "-3", "0.5", "-3", "0.5", "-3"]),
    ("ACAD_ISO13W100", " ", "33.5", ["12", "-3", "12", "-3", "0.5", "-3"]),
    ("ACAD_ISO14W100", " ", "22", ["12", "-3", "0.5", "-3", "0.5", "-3"]),
    ("ACAD_ISO15W100", " ", "33.5", ["12", "-3", "12", "-3", "0.5", "-3"]),
]
STYLES = [("STANDARD", "TXT"), ("ITALIC", "ITALIC"), ("SIMPLEX", "SIMPLEX"), ("COMPLEX", "COMPLEX")]

g(0, "SECTION")
g(2, "TABLES")
g(0, "TABLE")
g(2, "LTYPE")
g(70, len(LTYPES))
for name, description, total, elements in LTYPES:
    g(0, "LTYPE")
    g(2, name)
    g(70, 64)
    g(3, description)
    g(72, 65)
    g(73, len(elements))
    g(40, total)
    for e in elements:
        g(49, e)
g(0, "ENDTAB")
g(0, "TABLE")
g(2, "STYLE")
g(70, len(STYLES))
for name, font in STYLES:
    g(0, "STYLE")
    g(2, name)
    g(70, 0)
    g(40, "0")
    g(41, "1")
    g(50, "0")
    g(71, 0)
    g(42, "0")
    g(3, font)
g(0, "ENDTAB")
g(0, "ENDSEC")
g(0, "SECTION")
g(2, "BLOCKS")
g(0, "ENDSEC")
g(0, "SECTION")
g(2, "ENTITIES")

prologue = "".join(line + "\r\n" for line in lines).encode("ascii")
# The program copies at most this many bytes of the prologue.
assert len(prologue) <= 6615, len(prologue)
with open(os.path.join(HERE, "dxf_prologue.dxf"), "wb") as f:
    f.write(prologue)
with open(os.path.join(HERE, "dxf_epilogue.dxf"), "wb") as f:
    f.write(b"0\r\nENDSEC\r\n0\r\nEOF\r\n")
print(len(prologue))
