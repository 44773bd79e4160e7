// The kind data of a skylight or a dormer cut-out on a roof.
#pragma once

#include "core/appearance/shared_attributes.h"

#include <cstdint>

struct ObjectRecord;

inline constexpr int kSkylightDefinitionLists = 5;

struct RoofAttachmentData {
  int16_t kind;                // 160 skylight, 166 dormer cut-out
  int16_t shape;
  float width;
  float depth;
  float trimWidth;
  float angle;
  int32_t planeSubtype;
  uint8_t flipX;
  uint8_t flipZ;
  ObjectRecord* attachment;    // back link to the attachment object
  ObjectRecord* generatedParts;                          // owned
  ObjectRecord* definitionParts[kSkylightDefinitionLists];  // owned
  RGB16 firstColour;
  int32_t material;
  int16_t textureWidth;
  int16_t textureHeight;
  RGB16 secondColour;
  int32_t secondMaterial;       // the second finish: material and texture size
  int16_t secondTextureWidth;
  int16_t secondTextureHeight;
};

// A skylight's kind data: its style (800-806) is the shape, its height the depth; sizes and the
// trim width in plan points.
using SkylightData = RoofAttachmentData;
