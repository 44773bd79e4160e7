/*
 * Holds the shared 3D window handle and drag flag, and offers an immediate repaint and an aspect
 * ratio.
 */
#include "services/view3d_window.h"

#include "platform/ui/paint.h"
#include "platform/ui/ui.h"
#include "view3d/design_model.h"

HWND View3DWindow = nullptr;
int32_t PlanDragInProgress = 0;

int RequestViewRedraw() {
  SceneChanged = 1;
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return 1;
}

double RenderWindowAspect() {
  RECT rc{};
  // An empty client area, as when minimised, would otherwise divide by zero.
  if (!View3DWindow || !GetClientRect(View3DWindow, &rc) || rc.right <= 0 || rc.bottom <= 0) return 1.0;
  return static_cast<double>(rc.right) / rc.bottom;
}
