// Selection marks of the plan: the handles, frames and outlines that show what is selected.
// The plan draws them in self-inverting modes straight into its active canvas, so that a second
// identical call erases what the first drew; nothing remembers which marks are shown. The
// selection asks for them through these calls whenever it changes with redraw. The model walks
// the floors and objects; the pixels are drawn by the drawers the editor installs (none by
// default, so the model runs on its own).
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;
struct LayerRecord;

// The dotted extents box and the handle squares at the corners of the object's stored 3D box as
// seen in the view.
void DrawSelectionFrame(ObjectRecord* object);
// The XOR outline of a selected door, window, steps, staircase or roof plane.
void DrawSelectedOutlineXor(ObjectRecord* object);
// Toggles one selected outline point's mark (the look argument has no effect).
void ToggleOutlinePointHandle(OutlinePoint* point, int16_t look);
// Erases the live wall-position dimension lines and forgets them.
void EraseWallPositionDimensions();
// Draws the live wall-position dimension lines from the point (x, y) (canvas units) across the
// wall's segment from point1 to point2 to the nearest walls on both sides.
void DrawWallPositionDimensions(ObjectRecord* wall, OutlinePoint* point1, OutlinePoint* point2, int32_t x, int32_t y);
// The selection marks of every shown floor from `first` on; returns the last floor of the chain.
// The rectangle must be given; it is not otherwise used.
LayerRecord* DrawSelectionOnLayers(LayerRecord* first, const RECT* rect);
// The marks of every object of a shown floor.
void DrawShownLayerMarks(LayerRecord* floor, const RECT* rect);
// The marks of one object and, recursively, of its children: handles on the selected points
// (and outlines of the selected openings) where the active tool acts on the object, else the
// selection frame when the object is selected.
void DrawObjectSelectionMarks(ObjectRecord* object, const RECT* rect);

// The drawers the editor installs; a null entry draws nothing.
struct SelectionMarkDrawers {
  void (*frame)(ObjectRecord* object);
  void (*outline)(ObjectRecord* object);
  void (*handle)(OutlinePoint* point);
  void (*eraseWallDimensions)();
  void (*wallDimensions)(ObjectRecord* wall, OutlinePoint* a, OutlinePoint* b, int32_t x, int32_t y);
};
SelectionMarkDrawers& TheSelectionMarkDrawers();

// Told of every mark drawing (before the canvas is looked at): which routine and its
// argument. Null by default; tests watch the drawing through it.
enum class SelectionMark { Frame, Outline, Handle, WallDimensions, Layers };
extern void (*SelectionMarkObserver)(SelectionMark mark, const void* item);
