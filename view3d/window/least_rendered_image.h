// The kept copy of the last finished 3D frame, in its simplest form: a memory DC holding a bitmap
// of the viewport's size, filled from the colour buffer.
#pragma once

#include "platform/wintypes.h"

struct RenderedImageRecord {
  HDC dc;
  HBITMAP bitmap;
  HBITMAP oldBitmap;
};
extern RenderedImageRecord RenderedImage;
// Replaces RenderedImage by a copy of the current context's colour buffer (its viewport).
void BlitRenderedImage();
void FreeRenderedImage();
