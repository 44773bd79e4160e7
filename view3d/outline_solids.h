// The outline-solid builder's process-wide state: the item whose faces are being built. The wall
// face, opening cut and trim builders work on it.
#pragma once

struct RenderItem;

// The item that the outline-solid builder is filling; null between builds.
extern RenderItem* CurrentRenderItem;
