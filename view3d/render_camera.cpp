#include "view3d/render_camera.h"

// There is no render window yet, so there is no camera to place.
void SetupRenderFrameCamera(double, double, double, double, double) {}
