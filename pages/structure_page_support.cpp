/*
 * Walks the selected edges of an outline, rebuilds a changed structure, and drives the
 * reflectivity, area and curve controls that several property pages have in common. A page fills
 * its controls once per selected object, and ShownReflectivity carries the merged value from one
 * fill to the next and on to later scroll steps. After an edit has changed the objects,
 * RebuildStructure renews their parts and 3D model, and FinishStructureEdit closes the edit with a
 * repaint, focus and an undo step.
 */
#include "pages/structure_page_support.h"

#include <cmath>
#include <cstdio>

#include "core/program/builder_steps.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/program_identity.h"
#include "pages/property_fields.h"
#include "pages/wall_page.h"
#include "files/undo_ring.h"
#include "plan/plan_canvas.h"
#include "platform/ui/cursor.h"
#include "platform/base/msgbox.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

using namespace StructurePage;

OutlinePoint* EdgeEnd(const ObjectRecord* o, OutlinePoint* p) {
  if (!o || !p) return nullptr;
  if (p->next) return p->next;
  // The first-point test keeps a closed outline of a single point from yielding an edge from that
  // point to itself.
  return o->closed && p != o->firstPoint ? o->firstPoint : nullptr;
}

// The next point is read after the visitor returns, so a visitor must not free the point it was
// given. In a closed outline A, B, C, D with only D and A selected, the one visit is (D, A).
void ForEachSelectedEdge(ObjectRecord* o, const std::function<void(OutlinePoint*, OutlinePoint*)>& visit) {
  if (!o) return;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
    OutlinePoint* q = EdgeEnd(o, p);
    if (q && p->selected && q->selected) visit(p, q);
  }
}

bool HasEdgeHandles(const OutlinePoint* a, const OutlinePoint* b) {
  for (const OutlinePoint* p : {a, b})
    for (int i = 0; i < 3; ++i)
      if (p->inHandle[i] != 0.0f || p->outHandle[i] != 0.0f) return true;
  return false;
}

void RebuildStructure(ObjectRecord* o) {
  if (!o) return;
  const BuilderSteps& build = TheBuilderSteps();
  switch (o->kind) {
    case ObjectKind::Floor:
    case ObjectKind::FloorCutout:
      if (build.rebuildFloor) build.rebuildFloor(o);
      break;
    case ObjectKind::Deck:
      if (build.rebuildDeck) build.rebuildDeck(o);
      break;
    case ObjectKind::Staircase:
      if (build.rebuildStaircase) build.rebuildStaircase(o);
      break;
    case ObjectKind::Railing:
      if (build.rebuildRailing) build.rebuildRailing(o);
      break;
    case ObjectKind::Roof:
      if (build.rebuildRoof) build.rebuildRoof(o);
      break;
    case ObjectKind::FreehandRoof:
      if (build.rebuildFreehandRoof) build.rebuildFreehandRoof(o);
      break;
    case ObjectKind::Pathway:
      if (build.rebuildPathway) build.rebuildPathway(o);
      break;
    default: break;
  }
  // Runs even when the kind has no case above or its builder is not set, so such an object still
  // gets its 3D refresh.
  UpdateObject3D(o);
}

void ShowControls(HWND page, std::initializer_list<int> ids, bool on) {
  // An id the page lacks is skipped, so pages with different controls can share one list.
  for (int id : ids)
    if (HWND c = GetDlgItem(page, id)) ShowWindow(c, on ? SW_SHOW : SW_HIDE);
}

void ShowReflectivityGroup(HWND page, bool on) {
  ShowControls(page, {kReflectivityGroup, kReflectivityNone, kReflectivityShiny, kReflectivity, kReflectivityText}, on);
}

namespace {

void SetReflectivityText(HWND page, int32_t value) {
  if (value < 0) {
    SetDlgItemText(page, kReflectivityText, "");
    return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
  SetDlgItemText(page, kReflectivityText, text);
}

}  // namespace

void FillReflectivityBar(HWND page, float reflectivity, bool first) {
  HWND bar = GetDlgItem(page, kReflectivity);
  // The fraction is dropped before comparing, so 49.2 and 49.8 both show as 49 and do not count as
  // mixed.
  const int32_t value = static_cast<int32_t>(reflectivity);
  if (first) {
    SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
    SetScrollPos(bar, SB_CTL, value, TRUE);
    ShownReflectivity = value;
    SetReflectivityText(page, value);
  } else if (value != ShownReflectivity) {
    // Later objects are compared with this marker instead of a real value, so the bar stays mixed
    // until a fill with first set.
    ShownReflectivity = kMixedPageValue;
    SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
    SetScrollPos(bar, SB_CTL, 0, TRUE);
    SetReflectivityText(page, kMixedPageValue);
  }
}

int32_t StepReflectivityBar(HWND page, int code, int thumb) {
  // A mixed bar steps from 0: one page right gives 10 for the whole selection.
  int32_t v = ShownReflectivity == kMixedPageValue ? 0 : ShownReflectivity;
  switch (code) {
    case SB_LINELEFT: v -= 1; break;
    case SB_LINERIGHT: v += 1; break;
    case SB_PAGELEFT: v -= 10; break;
    case SB_PAGERIGHT: v += 10; break;
    case SB_THUMBPOSITION: v = thumb; break;
    // Leaves before any state changes. Thumb tracking lands here too, so a drag counts only once
    // the thumb is released.
    default: return -1;
  }
  SetScrollPos(GetDlgItem(page, kReflectivity), SB_CTL, v, TRUE);
  // From 95, a page right gives 105, which is kept as 100.
  v = v < 0 ? 0 : v > 100 ? 100 : v;
  ShownReflectivity = v;
  SetReflectivityText(page, v);
  SceneRenderPending = 1;
  return v;
}

void ShowAreaText(HWND page, int labelId, int textId, double area) {
  const DesignSettings* s = ActiveSettings();
  // Picks only the unit text: the area must already be in that unit, and without active settings
  // it reads as square feet.
  const bool metric = s && s->readoutSystem == kReadoutMetric;
  const long whole = static_cast<long>(std::round(area));  // halves away from zero
  char text[64];
  // The looked-up text serves as the format, so a translation must keep exactly one %ld.
  std::snprintf(text, sizeof text, LookupUiText(metric ? "%ld sq.m.(\xB1)" : "%ld sq.ft.(\xB1)"), whole);
  SetDlgItemText(page, textId, text);
  ShowControls(page, {labelId, textId}, true);
}

void SendCurveCommand(int command) {
  // SendMessage returns only after the frame has handled the command, so the focus moves
  // afterwards.
  if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  FocusPlanCanvas();
}

void ShowPageNotice(const char* text) {
  MessageBox(nullptr, LookupUiText(text), LookupUiText(ProgramTitle), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

void FocusPlanCanvas() {
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
}

void FinishStructureEdit(const char* label, bool invalidate, bool arrowCursor) {
  if (invalidate) InvalidatePlanView();
  if (arrowCursor) SetCursor(LoadCursor(nullptr, IDC_ARROW));
  FocusPlanCanvas();
  // A null label ends the edit without an undo step.
  if (label) PushUndoState(LookupUiText(label));
}
