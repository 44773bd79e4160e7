// The animator's select and rotate tools: the editor's under the animator's profile. The select
// tool picks and drags the key points of animation paths one by one, drags a path's segment by
// itself, redraws a dragged path live, and moves the 3D camera with a dragged key point.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;

void SelectMoveToolForDadaraza(float x, float y, float z, int16_t phase);
// The rotate tool turns the selection in the plan to the nearest of the eight directions from
// its centre (freely with Shift), showing the angle as it goes.
void RotateToolForDadaraza(float x, float y, float z, int16_t phase);
// The stretch of the selection from a box handle (the select tool on a handle for one drag): the
// side opposite the grabbed one stays, never nearer than 10 plan units; Shift keeps the larger of
// the two stretches alone.
void StretchSelectionToolForDadaraza(float x, float y, int16_t phase);

// The step of a select drag (phases 2 and 3): for a key point dragged alone, with the 3D view
// shown and "Update 3D On Drag" on, the path's followed headings are recomputed and the 3D view
// shows the dragged key point's view from where the drag has it, at once; anything else leaves
// the camera alone.
void FollowDraggedKeyPoint(ObjectRecord* object, OutlinePoint* point, const float* offset, int16_t phase);
// Its work: the headings, the view written into the settings and the frame drawn and presented
// (the frame set up at the first step of a drag).
void ShowDraggedKeyPointView(ObjectRecord* path, OutlinePoint* point, const float* offset);
