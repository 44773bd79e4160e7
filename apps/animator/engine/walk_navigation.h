// The animator's walk and fly drag in its 3D view: the editor's mouse-held navigation under the
// animator's profile, with its own speeds (a divisor of 2, or 6 outside the speed levels 6 to 10,
// halved when walking, where the offset is divided by twice it; turns by a third and a quarter of
// the offset; whole walking steps; the fly-around distance by 30 or 10, the eye by 6 or 2), no
// aerial mode, and, with the select tool and a key point selected, the key point's view heading
// and eye height turned and raised in place of the camera.
#pragma once

#include <cstdint>

struct OutlinePoint;

// The animator's select tool (paths, segments and key points): its tool ids are its own numbers,
// and this one is the editor's segment-length tool's.
inline constexpr int32_t kAnimatorSelectTool = 201;

// The first selected key point of the design's paths, or null.
OutlinePoint* FindFirstSelectedKeyPoint();
// Nothing without a design with settings, the plan canvas, the render window, or the floors
// "First Floor" and "Third Floor".
void WalkThroughDragNavigation();

// The animator's profile steps of the editor's loop.
bool AnimatorMouseDragSpeeds(int16_t level, bool flyAround, void* speeds);
bool AnimatorWalkPassTaken(float heading, bool eyeChanged, float eye);

// The render window's press: a pending rebuild of the 3D model (heights changed behind the view's
// back) is made first, with the press's interrupt checks suspended.
void RebuildOnPressIfPending();
