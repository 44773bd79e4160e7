#include "services/view3d_window.h"

#include "platform/ui/paint.h"
#include "view3d/design_model.h"

HWND View3DWindow = nullptr;

int RequestViewRedraw() {
  SceneChanged = 1;
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return 1;
}
