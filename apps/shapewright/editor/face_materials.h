// Colours and materials given to the faces of the rendered design view: the face under a point
// of the view is picked among the faces the last frame showed, and the apply mode of the tool
// pane says how far the change reaches (the picked side, the picked object's outermost group,
// or every face of the visible layers that shows the same thing). A cap face (side 6) shows its
// object's fill colour and its points' first material; every other face the object's colour and
// the points' second material. Material 0 on a side means the side shows its colour.
#pragma once

#include <cstdint>

#include "apps/shapewright/model/model_records.h"
#include "platform/wintypes.h"

inline constexpr int16_t kCapFaceSide = 6;
// Built-in material ids run below this.
inline constexpr int32_t kBuiltInMaterialLimit = 14000;

// A library colour (8 bits a channel) as a model colour (each channel times 257), and back.
ModelRGB16 ModelColourOf(COLORREF colour);
COLORREF LibraryColourOf(const ModelRGB16& colour);

// The picked face at the view point: its object and side; false when the frame showed nothing
// there (or no frame was drawn yet).
bool PickModelFaceAt(int x, int y, ModelObject** object, int16_t* side);

// Each applies at the point of the design view by MaterialApplyMode (Ctrl held: the outermost
// group); false when nothing was hit, the id is out of range or no design is open. A change
// marks the scene for the next frame.
bool ApplyMaterialAtPoint(HWND view, int x, int y, int32_t id);
bool ApplyColourAtPoint(HWND view, int x, int y, COLORREF colour);
// A custom material by its texture file (relative to "\TEXTURES\CustomTextures\"), registered
// for an id from 50000 first.
bool ApplyCustomMaterialAtPoint(int x, int y, const char* texturePath);

// The changes themselves. The replacing and assigning ones visit every visible layer's objects
// and their members; the tree ones one object and its members.
void SetObjectTreeMaterial(int32_t id, ModelObject* object);
void ReplaceMaterialEverywhere(int32_t oldId, int32_t newId);
void AssignMaterialByColour(const ModelRGB16& colour, int32_t id);
void ReplaceMaterialByColour(int32_t oldId, const ModelRGB16& colour);
void ReplaceColourEverywhere(const ModelRGB16& oldColour, const ModelRGB16& newColour);
void SetObjectTreeColour(const ModelRGB16& colour, ModelObject* object);
