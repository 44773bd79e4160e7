// The click-per-corner outline entry that the outline-drawing tools share (floors, decks,
// railings, fences, pathways, property lines, roofs, polygon shapes ...): on the release of the
// press it runs its own loop, one corner per click, with a rubber band and live length labels,
// and hands back the point-list object for the calling tool to turn into its own kind.
#pragma once

#include "plan/snap.h"

#include <cstdint>

struct ObjectRecord;

// Set while the outline entry collects corners: the snap engine's polyline direction steps
// apply only then.
inline uint8_t& OutlineLoopActive = TheSnapContext.outlineDrawing;

// The phase as the dispatcher passed it to the calling tool. Phases 1 and 2 only hold the snap
// mode; phase 3 runs the corner loop from the press point and returns the finished outline:
// kind 8 and closed with `closed`, else kind 9; every edge curved with `curved`; `kindTag` (the
// kind the caller will make) only chooses the feedback pen, 2 pixels for 54, else 1. The loop
// ends on a click back at the start, a double click, a right click or a key (each with two or
// more points placed); Escape cancels it, leaving nothing on the floor. Null for phases 1
// and 2, when cancelled, and without an active design, its settings, a working floor or the
// object. The result may hold a single point; every caller checks the count it needs.
ObjectRecord* OutlineDrawingTool(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase,
                                 uint8_t curved, uint8_t closed, int16_t kindTag);

// How close a corner may come to the previous one before the click is ignored, and how close a
// click to the start finishes the outline, are the running program's (its profile's outline
// entry rules, as are where the first corner lies and what Tab and Ctrl do).
