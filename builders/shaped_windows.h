// The windows with a curved, cut, polygonal or round outline. Each lays its outline out as a flat
// profile in the wall plane, 2 out of one wall face, and sweeps it through the wall to 2 out of
// the other: the swept frame is the window's only part, in the window's material 1, fill colour
// and fifth texture-scale pair. The two codes of a style pair build the same frame; a style that
// is not the builder's own builds nothing and keeps the old parts.
//
// W is the window's width, H its height and L the distance between its jamb points. The curved
// outlines are centred half way between the jambs; the others run from the first jamb to W.
#pragma once

#include <cstdint>

struct ObjectRecord;

// 601 half round, 602 chord, 603 elliptical and 604 arch windows: 19 arc points from the first
// jamb side over to the second, closed by the sill for 603 and 604.
void BuildWindowModelFor601(ObjectRecord* window, int16_t style);
// 605 to 610 and 624, 625: the quarter arch, quarter elliptical, quarter round and quarter chord
// windows, whose quarter curve rises towards the second jamb.
void BuildWindowModelFor605(ObjectRecord* window, int16_t style);
// 611 to 613: the chip corner windows, one corner (two for 613) cut at 45 degrees.
void BuildWindowModelFor611(ObjectRecord* window, int16_t style);
// 614 to 617: the trapezoid and triangle corner windows.
void BuildWindowModelFor614(ObjectRecord* window, int16_t style);
// 618 triangle and 619 pentagon windows; they keep their layout when flipped.
void BuildWindowModelFor618(ObjectRecord* window, int16_t style);
// 620 and 621: the parallelogram windows.
void BuildWindowModelFor620(ObjectRecord* window, int16_t style);
// 622: the octagon window, W wide and W high; it keeps its layout when flipped.
void BuildWindowModelFor622(ObjectRecord* window, int16_t style);
// 623: the circle window of diameter W; it keeps its layout when flipped.
void BuildWindowModelFor623(ObjectRecord* window, int16_t style);
