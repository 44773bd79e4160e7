#include "plan/object_context_menu.h"

#include "core/design.h"
#include "core/localisation.h"
#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "core/tool_state.h"

namespace {

// Where the menus of the first corner button open, in screen coordinates: beside the button's
// bottom right corner.
POINT CornerMenuPoint(HWND designWindow) {
  RECT client{};
  GetClientRect(designWindow, &client);
  const int w = GetSystemMetrics(SM_CXVSCROLL);
  const int left = client.right - (w - (w - 15) / 2) + 1, top = client.top + 1;
  POINT p{left + 16, top + 14};
  ClientToScreen(designWindow, &p);
  return p;
}

}  // namespace

// Only the "(Select an Object)" menu is built; the object and segment menus show nothing yet.
void ShowObjectContextMenu(ToolDragState* record, const POINT*, int16_t mode) {
  if (!ActivePlanCanvas || !ActiveDesign || !record) return;
  HWND designWindow = GetParent(ActivePlanCanvas);
  if (!designWindow) return;
  if (mode != 4) return;
  const POINT at = CornerMenuPoint(designWindow);
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenu(menu, MF_STRING | MF_GRAYED, 0, LookupUiText("(Select an Object)"));
  TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_RETURNCMD, at.x, at.y, 0, TheProgram().frame, nullptr);
  DestroyMenu(menu);
}
