// The dimensions of the plan: two extension lines, a dimension line between them, an end mark
// at each end and the length text, on the canvas, on the printer or as XOR rubber-band feedback
// while a tool drags. Plan points are (x, z) pairs; end-mark points are window units.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

// The dimension of the measured points (most callers pass the reference segment twice), placed
// by the reference segment on the given side at `offset`; drawn only with Automatic
// Dimensioning on, or as feedback (XOR, blue). A reference shorter than 71.5 plan points gets
// its text alone.
void DrawMeasuredSegment(HDC dc, const float* referenceStart, const float* referenceEnd, const float* measureStart,
                         const float* measureEnd, bool side, float offset, bool feedback, bool omitSecondEnd,
                         float extensionStart, bool labelOnly, const char* suffix);
// The same whatever Automatic Dimensioning says, with the dimension line at `offset` and the
// extension lines crossing the measured segment; the feedback pen is red while the live
// dimension flag is set, else dark blue.
void DrawDimensionLineFeedback(HDC dc, const float* referenceStart, const float* referenceEnd,
                               const float* measureStart, const float* measureEnd, bool side, float offset,
                               bool feedback, bool omitSecondEnd, float extensionStart, bool labelOnly,
                               const char* suffix);
// The end mark of style command 5086-5092 at `end`, turned towards `other`; other ids draw
// nothing.
void DrawDimensionEndMark(HDC dc, const float* end, const float* other, int16_t style);
// The end mark of the lowest style bit set (1 ... 64) at `end`, turned towards `other`; the
// colours of the symbol drawers (a hollow arrow is white on screen, unfilled on paper).
void DrawDimensionEnds(HDC dc, const float* end, const float* other, int32_t styleBits);
