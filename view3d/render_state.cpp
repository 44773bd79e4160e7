#include "view3d/render_state.h"

uint8_t PickPassActive = 0;
