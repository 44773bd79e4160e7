// Filled outlines of the plan (rooms, decks, wall bodies), the wall tool's highlight band and
// the small labels of decks, pathways and sprinklers.
#pragma once

#include "core/appearance/shared_attributes.h"
#include "platform/wintypes.h"

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;

// Fill modes: -1 outline only, 1 hatch HS_BDIAGONAL, 2 hatch HS_FDIAGONAL, any other solid.
void FillObjectPolygon(HDC dc, ObjectRecord* object, int penStyle, int penWidth, const RGB16* penColour,
                       const RGB16* fillColour, int fillMode);
// The same along the object's curved edges, sampled into straight pieces.
void FillCurvedObjectPolygon(HDC dc, ObjectRecord* object, int penStyle, int penWidth, const RGB16* penColour,
                             const RGB16* fillColour, int fillMode);
// The shown rooms of the working floor in the room fill colour (not while printing).
void FillObjectPlanArea(HDC dc, LayerRecord* floor);
// Dotted outlines of the working floor's rooms while a wall tool is active.
void OutlineRoomsForWallTool(HDC dc, LayerRecord* firstFloor);
// The wall's footprint as a solid band in the plan pen colour, then its segment dimensions.
void DrawWallBodyAndDimensions(HDC dc, ObjectRecord* body, ObjectRecord* wall);
void DrawDeckLabel(HDC dc, ObjectRecord* deck);
void DrawPathwayLengthDimension(HDC dc, ObjectRecord* pathway);
void DrawSprinklerLabel(HDC dc, ObjectRecord* sprinkler);
// A red band of the given width along the segment, and an XOR dimension beside it.
void DrawSegmentHighlightBand(HDC dc, const float* start, const float* end, float width, bool side);

// The segment A-B of a wall as its dimension measures it: at a wall face when the segment is
// measured at its surfaces, otherwise at the centre line. Results in plan points (x, z).
// With the segment's face switch set, each end moves half the wall's thickness along the segment:
// inwards where the neighbouring segment turns toward the side its dimensions are drawn on,
// outwards where it turns away.
void OffsetWallSegmentToFace(const ObjectRecord* wall, const OutlinePoint* a, const OutlinePoint* b, float* ax,
                             float* az, float* bx, float* bz);
