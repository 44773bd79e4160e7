// The rooms and excavations that cut the terrain: the ground drawers leave out or trim the cells
// they cover. Until the cutters are written nothing cuts the terrain.
#pragma once

#include "core/outline_vertices.h"
#include "platform/gl/gl.h"

// Marks the rooms and excavations that take no part in cutting, so that the two below skip them.
void MarkTerrainCutoutObjects();
void ClearTerrainCutoutMarks();
// Whether an unmarked cutter overlaps the ground cell of the four corners (z negated); *inside
// is set when the cell lies wholly inside one.
bool AnyObjectOverlapsBox(const OutlineVertex& p1, const OutlineVertex& p3, const OutlineVertex& v1,
                          const OutlineVertex& v3, uint8_t* inside);
// Adds the outlines of the cutters touching the cell as inner trimming loops of the renderer's
// current surface, the corners in the order (s 0, t 0), (s 0, t 1), (s 1, t 0), (s 1, t 1).
void AddTerrainTrimCurves(GLUnurbs* renderer, const OutlineVertex& p1, const OutlineVertex& p3,
                          const OutlineVertex& v1, const OutlineVertex& v3);
