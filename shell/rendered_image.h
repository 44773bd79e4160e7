// The copy of the last finished 3D picture, which the 3D window paints on repaint instead of
// rendering again.
#pragma once

#include "platform/wintypes.h"

struct RenderedImageCopy {
  HDC dc;             // off-screen DC of the 3D window's client size, null when there is none
  HBITMAP oldBitmap;  // the DC's bitmap before its own was selected
};
extern RenderedImageCopy RenderedImage;

// Replaces RenderedImage by a copy of the current GL picture of the 3D window (View3DWindow).
// Nothing without an active design with settings or without the window.
void BlitRenderedImage();
// Frees RenderedImage when there is one.
void FreeRenderedImage();
