// The kind data of every object that sits on one segment of a host outline: doors and windows,
// wall fixtures and accessories on walls, steps on decks.
#pragma once

#include "core/appearance/shared_attributes.h"

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;

inline constexpr int kOpeningPartLists = 7;

struct OpeningData {
  int16_t kind;
  int16_t style;               // door and window style
  OutlinePoint* hostPointA;    // the host point at which the segment begins
  OutlinePoint* hostPointB;    // the host point at which it ends
  float centreFromA;           // along the segment from A to the centre, plan points
  float centreToB;             // the rest of the segment
  float width;
  float height;
  float elevation;
  ObjectRecord* bodyParts;     // generated body
  OpeningData* chainPrev;      // scratch links of the openings of one segment
  OpeningData* chainNext;
  uint8_t flip;
  float swingOrOffset;
  int16_t swingSideOrVFlip;
  int16_t optionA;
  int16_t optionB;
  float trimWidth;
  ObjectRecord* partLists[kOpeningPartLists];
  struct Side {
    uint8_t hasAttachment;
    int32_t material;
    int16_t textureWidth;
    int16_t textureHeight;
    RGB16 colour;
    ObjectRecord* attachment;  // owned trim or moulding model
  } sides[2];
};

inline constexpr int32_t kOpeningSideMaterial = 2218;  // the side material of new doors and windows

// A new record as the placement tools start it, by the object's kind: doors and windows from the
// design's door and window settings (widths, heights and elevations in plan points, the elevation
// at least 0; the side material 2218 at the given real-world texture size); deck steps from the
// deck step settings, no wider than the segment less 5.0; wall fixtures (kind = `subKind`) and
// accessories (157) with their sizes left to the tool. Both sides have no attachment and the
// object's own colour; no host points, body, chain links or part lists. Null for another kind,
// without settings or when memory runs out. Free it with free().
OpeningData* NewOpeningData(int16_t objectKind, int16_t subKind, float segmentLength, int16_t sideTextureWidth,
                            int16_t sideTextureHeight);
