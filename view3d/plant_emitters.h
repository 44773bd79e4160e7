// The plant and image emitters of the interactive view. Plants are pictures that turn towards
// the camera (or, seen from the air, flat squares with a top-view picture); image panels show a
// picture file with its black pixels cut away. They run outside the compiled scene list on every
// frame and pick pass, so they upload their own textures on first use.
#pragma once

#include <string>

#include "core/appearance/shared_attributes.h"
#include "view3d/face_emitters.h"
#include "view3d/render_items.h"

struct DesignSettings;

// A plant item (role 8 or 9): the billboard, or the top-view square in the aerial camera mode.
void DrawPlantBillboardCompiled(RenderItem* item);
// The picture at the path as plant texture t of 256 x 256, scaled from its own size, opaque with
// its black texels transparent; false only when memory ran out (a picture that cannot be read
// leaves the texture undefined).
bool UploadPlantPicture256(int32_t t, const std::string& path, bool linear);
// The same picture as the silhouette a plant's shadow is drawn with: its coloured texels black at
// the opacity's alpha, its black texels transparent (linear filters, modulate).
bool UploadPlantShadowPicture256(int32_t t, const std::string& path, float opacity);
// A plant item as a flat square of side twice its half width at its height above its base.
void DrawPlantTopViewCompiled(RenderItem* item);
// An image-panel item (role 131): its faces with its picture, mirrored by the owner's flag.
void DrawImageItemCompiled(RenderItem* item);

// Widens `box` by the points a plant item can be drawn at from any camera: a ball round its base
// of its height and twice its half width. Nothing for a plant without a base.
void WidenByPlantReach(const RenderItem* item, const DesignSettings* settings, ReachBox* box);

// Where a plant item's billboard stands: the centre of its footprint and the height of its base
// (the item's own coordinates, y growing downwards), and the picture it shows (empty without
// one). False for an item the view does not draw as a plant.
bool PlantBillboardBase(const RenderItem* item, double* cx, double* cz, double* y0);
std::string PlantPicturePath(const RenderItem* item);

// The colour of a plant: the base colour with its HSV value set to the daylight brightness.
RGB16 PlantColour(const RGB16& base, const DesignSettings* settings);
