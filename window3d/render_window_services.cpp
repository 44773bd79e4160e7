/*
 * Holds the flag that OnButtonDown toggles between 0 and 1.
 */
#include "window3d/render_window_services.h"

uint8_t VerticalMoveReversed = 0;

