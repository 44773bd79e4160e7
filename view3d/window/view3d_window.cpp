/*
 * Defines the shared 3D window handle, which starts out null.
 */
#include "view3d/window/view3d_window.h"

HWND View3DWindow = nullptr;
