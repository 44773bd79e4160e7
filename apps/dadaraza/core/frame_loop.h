// The walk-through along the active paths: the camera follows each path in play order, key
// point to key point, and every frame is rendered at final quality in the 3D view. The video
// settings of the export panel choose the rate, passes and preview speed.
#pragma once

#include <cstdint>

struct VideoSettings {
  int32_t framesPerSecond = 15;  // 5..30
  float previewSpeed = 15.0f;    // plan units of travel per three preview frames
  int32_t passes = 2;
  bool blankAtStart = true, blankAtEnd = true;
  int32_t blankFrames = 10;
  bool previewShadows = false;
};
extern VideoSettings Video;

// Set from the start of a walk-through to its end.
extern uint8_t AnimationRunning;

// Plays the active paths (with `selectedOnly` only the segments between two selected key points);
// Escape or a mouse button stops it. The camera, look and passes it changed come back at the end.
// Returns the frames rendered. The export of a video comes with the video writer.
int32_t PlayOrExportAnimation(bool exporting, bool selectedOnly);
