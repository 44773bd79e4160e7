/*
 * Decides which page kind suits an object or a tool, places windows in the frame's right-hand
 * column, and runs the plan's reset and zoom under Carcassa's profile. The kind lookups rest on
 * fixed tables, and both placing routines share one helper, so the page and the panel keep the
 * same left edge and width.
 */
#include "apps/carcassa/engine/pane_routines.h"

#include "apps/carcassa/model/carcassa_profile.h"
#include "core/records/object.h"
#include "core/program/profile_scope.h"
#include "core/program/tool_state.h"
#include "pages/property_fields.h"
#include "pages/properties_pane.h"
#include "plan/plan_view.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

// The frame's allowance for the column's edge, the same the frame's layout uses.
constexpr int kPanelAllowance = 29;
constexpr int kPanelWidth = 73;

bool IsPagedKind(int32_t kind) {
  static constexpr int32_t kPaged[] = {12,  13,  14,  16,  17,  21,  22,  25,  26,   27,   28,   29,   30,  38,
                                       45,  48,  51,  53,  57,  62,  79,  80,  81,   82,   114,  115,  117, 130,
                                       133, 144, 145, 146, 147, 148, 149, 150, 151,  152,  7102, 7104, 7106, 7107,
                                       7506};
  for (int32_t k : kPaged)
    if (k == kind) return true;
  return false;
}

// A vertical scroll bar's width (15 when the system reports less than 1) and one pixel.
int ScrollBarUnit() {
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  return (bar < 1 ? 15 : bar) + 1;
}

// A window of the frame's right-hand column, `top` below the client's top and as high as the
// client less `heightLess`, raised to the top.
void PlaceInColumn(HWND window, int top, int heightLess) {
  // Without a window or a frame nothing is moved, so callers may pass a null handle.
  HWND frame = TheProgram().frame;
  if (!window || !frame) return;
  RECT rc;
  GetClientRect(frame, &rc);
  const int v = ScrollBarUnit();
  // With a 17 pixel scroll bar v is 18: the window is 18 + 29 + 73 = 120 wide and starts 121 left
  // of the client's right edge, which leaves one pixel free there.
  MoveWindow(window, rc.right - v - kPanelWidth - 1 - kPanelAllowance, rc.top + top, v + kPanelAllowance + kPanelWidth,
             rc.bottom - rc.top - heightLess, TRUE);
  // The zero position and size are ignored because of the two flags; only the stacking order
  // changes.
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool IsPagedFixture(int32_t subtype) {
  return subtype == 83 || subtype == 95 || subtype == 96 || subtype == 97 || subtype == 138;
}

struct ToolPage {
  int32_t first, last, kind;  // kind 0: the tool's own id
};

// Both ends of a range count, and the ranges do not overlap, so their order does not matter. Tool
// 7052 gives 12, 7104 gives 7102, 7106 gives itself, and 7055 lies in a gap and gives 0.
constexpr ToolPage kToolPages[] = {
    {208, 208, 138},   {7001, 7001, 114}, {7002, 7002, 115}, {7050, 7054, 12},  {7507, 7507, 12},
    {7056, 7056, 16},  {7057, 7057, 17},  {7058, 7059, 38},  {7608, 7609, 38},  {7060, 7061, 45},
    {7606, 7607, 45},  {7062, 7063, 13},  {7101, 7101, 0},   {7106, 7107, 0},   {7506, 7506, 0},
    {7102, 7102, 7102}, {7104, 7104, 7102}, {7109, 7109, 0}, {7601, 7603, 0},   {7605, 7605, 0},
    {7615, 7615, 0},   {7700, 7707, 0},   {7110, 7110, 83},  {7205, 7205, 95},  {7206, 7206, 96},
    {7207, 7207, 97},  {7300, 7305, 14},  {7306, 7308, 57},  {7400, 7400, 117}, {7502, 7502, 22},
    {7505, 7505, 25},  {7509, 7510, 62},  {7511, 7512, 30},  {7600, 7600, 51},  {7604, 7604, 51},
    {7650, 7650, 51},
};

}  // namespace

bool HasPropertyPageForCabinet(ObjectRecord* object) {
  if (!object) return false;
  // A wall fixture is judged by its subtype alone and never reaches the list of kinds.
  if (object->kind == ObjectKind::WallFixture) return IsPagedFixture(object->subtype);
  return IsPagedKind(object->kind);
}

int32_t PageKindForToolForCabinet(int32_t toolId) {
  // Set before the lookup, so it is 1 afterwards even when the tool has no page and the result is
  // 0.
  ToolDefaultsPage = 1;
  for (const ToolPage& t : kToolPages)
    if (toolId >= t.first && toolId <= t.last) return t.kind ? t.kind : toolId;
  return 0;
}

HWND CreatePropertyPageForCabinet(int32_t) { return nullptr; }

void FillPropertyPageForCabinet(HWND page, ObjectRecord* object, bool) {
  if (!object && page) ShowWindow(page, SW_HIDE);
}

// In a client 600 high the page runs from 25 to 582, the side panel from 4 to 580.
void PositionPropertiesPageForCabinet(HWND page) { PlaceInColumn(page, 25, 43); }

void SetPropertyEditValueForCabinet(int control, float inches, DesignSettings* settings, HWND dialog, bool force) {
  // The engine's writer; a missing panel leaves nothing to write into, as there.
  SetPropertyEditValue(static_cast<int16_t>(control), inches, settings, dialog, force ? 1 : 0);
}

void PositionCabinetPanel(HWND panel) { PlaceInColumn(panel, 4, 24); }

void ResetPlanViewForCabinet() {
  ScopedProgramProfile cabinet(CarcassaProfile());
  ResetPlanView();
}

void ZoomViewToFitForCabinet(HWND canvas) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  ZoomViewToFit(canvas);
}
