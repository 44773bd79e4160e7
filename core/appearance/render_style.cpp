/*
 * Holds the shared textured-wireframe flag, which starts off as 0.
 */
#include "core/appearance/render_style.h"

uint8_t TexturedWireframeFlag = 0;
