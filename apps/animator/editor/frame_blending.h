// The export's pictures in GL: the frames held in the ring are read from the 3D view as RGB
// rows, and the fades, cross transitions and blank frames are summed from them with their
// weights in the accumulation, returned to the colour buffer and presented, one written frame
// each.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "apps/animator/model/frame_plan.h"

// The held frames and the fade picture, each w x h RGB bytes with rows of w x 3 (bottom row
// first, as GL reads them).
struct FrameRing {
  int32_t width = 0, height = 0;
  std::vector<std::vector<uint8_t>> slots;  // kFrameRingSize of them
  std::vector<uint8_t> fade;                // the fade colour over the whole picture
};
// Sizes the ring to the viewport and fills the fade picture with the colour (0..255 a channel).
bool AllocateFrameRing(FrameRing* ring, const uint8_t colour[3]);
// Reads the presented frame into a slot.
void ReadFrameIntoRing(FrameRing* ring, int32_t slot);
// Draws a picture of the ring over the viewport and adds it to the accumulation with the weight.
void DrawStoredFrameWeighted(const FrameRing& ring, const uint8_t* pixels, float weight);
// Presents each blended frame in turn and hands it to `write`; false when `stop` says so
// before a frame (the series ends there).
bool PresentBlendedFrames(const FrameRing& ring, const std::vector<BlendFrame>& frames,
                          const std::function<void()>& write, const std::function<bool()>& stop);
