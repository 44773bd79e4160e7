// The tools that act on the whole selection at once: stretching it by a handle of its box,
// turning it about the box's centre, and the marquee that selects what a rubber-band rectangle
// takes in.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

// What the stretch tool keeps from the press to the release: the smallest magnitude a factor
// may take on x, y and z (0: no limit), and the view orientation while Ctrl forces the front
// view (set: it is given back on the release).
struct StretchState {
  float minimumScale[3] = {0, 0, 0};
  int16_t savedViewOrientation = 0;
  uint8_t orientationForced = 0;
};
extern StretchState TheStretchState;

// The window rectangle of two 16-bit corners, smaller values first.
void NormalizeRect16(RECT* rect, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
