#include "services/view3d_window.h"

HWND View3DWindow = nullptr;
