// The drawing passes shared by the final render and the interactive view.
#pragma once

#include <cstdint>

#include "view3d/render_items.h"

// The custom ceilings of every floor with their openings cut out; with the compiled flag set
// through the interactive view's emitters, each with its pick name during a pick.
void DrawCustomCeilings(RenderItem* list, uint8_t compiled);
