// Text objects of the plan: rotated single-line texts (kind 144) and multi-line text blocks
// (kind 145), each with its own font.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/wintypes.h"

#include <cstdint>

struct ObjectRecord;

// The text's width in the font on that DC (its height in *height); 0 when an argument is
// missing or the font cannot be made.
int32_t MeasureTextExtent(HDC dc, const char* text, const LOGFONT* font, int32_t* height);
// The font of a text object: its own 60-byte record, else the program's default text font.
const LOGFONT* TextObjectFont(const ObjectRecord* text);
