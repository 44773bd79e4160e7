// Image panels in the final render: the panel's picture becomes the texture of its id on first
// use (512 x 512 RGBA, black texels transparent), and its faces are drawn sun-shaded with a
// height gradient, mirrored across when the panel is flipped.
#pragma once

#include "view3d/render_items.h"

// Draws an image-panel item (role 131). Nothing without an active design, in the see-through
// or wireframe styles, or for an item without host, owner or picture name.
void DrawImagePanelFinal(RenderItem* item);

// A picture that could not be read is not tried again until the design's textures are deleted,
// which calls this.
void ForgetFailedPanelPictures();
// Whether the picture of the texture id failed to load (and is not tried again).
bool PanelPictureFailed(int32_t textureId);
