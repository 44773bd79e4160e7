// Selection marks of the plan: the handles, frames and outlines that show what is selected.
// The plan draws them in XOR straight into its active canvas, so that a second identical call
// erases what the first drew; the selection asks for them through these calls whenever it
// changes with redraw. Nothing is drawn while there is no active plan canvas.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;
struct LayerRecord;

// The handle squares at the corners of the object's stored 3D box as seen in the view.
void DrawSelectionFrame(ObjectRecord* object);
// The object's outline.
void DrawSelectedOutlineXor(ObjectRecord* object);
// One outline point's handle; look 0 for the points of texts, 1 otherwise.
void ToggleOutlinePointHandle(OutlinePoint* point, int16_t look);
// Erases the live wall-position dimension lines and forgets them.
void EraseWallPositionDimensions();
// Draws the live wall-position dimension lines from the press point (x, y) along the wall's
// segment from point1 to point2. Least form: only the request is told to the observer.
void DrawWallPositionDimensions(ObjectRecord* wall, OutlinePoint* point1, OutlinePoint* point2, int32_t x, int32_t y);
// The selection marks of every shown floor inside the rectangle (logical units).
void DrawSelectionOnLayers(LayerRecord* first, const RECT* rect);

// Told of every mark drawing (before the canvas is looked at): which routine and its
// argument. Null by default; tests watch the drawing through it.
enum class SelectionMark { Frame, Outline, Handle, WallDimensions, Layers };
extern void (*SelectionMarkObserver)(SelectionMark mark, const void* item);
