#include "view3d/outline_solids.h"

RenderItem* CurrentRenderItem = nullptr;
