// The drawing services of the final render that the render driver calls by name: the
// immediate-mode scene (view3d/final_passes.h), the sky, the ground and its soil skirt
// (view3d/terrain_surface.h), and the light glows (view3d/light_glows.h).
#pragma once

#include <cstdint>

// The final drawing passes, and the sky, the ground and its soil skirt.
#include "view3d/final_passes.h"
#include "view3d/light_glows.h"
#include "view3d/terrain_surface.h"

// Whether Escape was pressed since the last poll. The editor installs the keyboard poll; without
// one Escape is never seen. A program whose profile says so is not polled while busy (below).
using RenderEscapePoll = bool (*)();
void SetRenderEscapePoll(RenderEscapePoll poll);
bool PollRenderEscape();
// Set while a final frame is drawn, so that the Escape poll runs.
extern uint8_t FinalFrameDrawing;
// Set while the render items are made again and while the 3D view's render window is made: a
// program whose profile says so does not poll for a cancel then (the press belongs to them).
extern uint8_t AddingRenderItems;
extern uint8_t SettingUpView3DWindow;
// Sets a busy byte for the length of a scope, to the value it had before afterwards.
class BusyByteScope {
 public:
  explicit BusyByteScope(uint8_t& byte) : byte_(byte), was_(byte) { byte_ = 1; }
  ~BusyByteScope() { byte_ = was_; }
  BusyByteScope(const BusyByteScope&) = delete;
  BusyByteScope& operator=(const BusyByteScope&) = delete;

 private:
  uint8_t& byte_;
  uint8_t was_;
};
