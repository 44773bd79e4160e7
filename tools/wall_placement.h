// What the tools that place objects on a wall segment share: the test of the press, the
// placement notes and the too-narrow message, and the new attached object.
#pragma once

#include "core/appearance/shared_attributes.h"

#include <cstdint>

struct ObjectRecord;
struct ToolDragState;

// The press hit an edge of an object between two of its points.
bool PressHitEdge(const ToolDragState& drag);
// The same on a wall.
bool PressHitWallEdge(const ToolDragState& drag);
// The placement note: the canvas draws normally again; while the switch (a place of the alert
// switches) is on the note is shown, and the switches are saved.
void ShowPlacementHint(int alert, const char* text);
// The information box of a tool: a section too short for what is placed, a press off the host, a
// tool's own help (no owner window, the program's caption, task-modal; the text is looked up).
void ShowToolInformation(const char* text);
// The length the hit segment offers (its length plus 5.0) and its plain length; when the first
// is below the width, the too-narrow box with the text, and false.
bool WallSectionFits(const ToolDragState& drag, float width, const char* narrowText, float* available,
                     float* length);
// Where the slide of a new wall attachment ended: its jambs, the wall side and the depth point.
struct AttachmentPlace {
  float jamb1[2] = {0, 0};
  float jamb2[2] = {0, 0};
  float depthPoint[2] = {0, 0};
  uint8_t side = 0;
};
// Slides a new wall fixture, accessory (by sub-kind) or bay (`bay`) along the pressed segment
// from the press, bounded by the segment's plain length; `size` as AttachToWallSection takes it.
AttachmentPlace SlideNewAttachment(const ToolDragState& drag, float* size, float available, float length,
                                   int16_t subKind, bool bay);
// A new object of the kind on the working floor, the wall's last child: pen colour as given,
// no fill colour, line width 1, pen style 6, its points (x, z pairs) of point kind 1 at height 0,
// selected, with the measure-at-face flag; its view rectangle and 3D box computed. Everything
// else is deselected (marks not redrawn), the object selected and the plan invalidated. Null
// when it cannot be made.
ObjectRecord* CreateWallAttachment(int16_t kind, uint8_t closed, const RGB16& penColour, ObjectRecord* wall,
                                   const float (*points)[2], int count, int16_t measureAtFace);
// The object's view rectangle and 3D box from its points, afresh.
void RecomputeAttachmentExtents(ObjectRecord* object);
