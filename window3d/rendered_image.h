// The copy of the last finished 3D picture, which the 3D window paints on repaint instead of
// rendering again.
#pragma once

#include "platform/wintypes.h"

struct RenderedImageCopy {
  HDC dc;             // memory DC holding the bitmap, null when there is none
  HBITMAP bitmap;     // the picture, of the viewport's size
  HBITMAP oldBitmap;  // the DC's bitmap before the picture was selected
};
extern RenderedImageCopy RenderedImage;

// Replaces RenderedImage by a copy of the current context's colour buffer (its viewport). The
// bitmap of the previous frame is reused when the size has not changed. Nothing without an
// active design with settings or without a current context.
void BlitRenderedImage();
// Frees RenderedImage when there is one.
void FreeRenderedImage();
