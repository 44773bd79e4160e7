/*
 * Turns a cursor position into an exact model point according to the active snap mode, and runs
 * the buttons that choose that mode. ApplyModelSnap hit-tests the cursor and hands the hit to
 * FindModelSnapPoint, which picks a point by the kind of the mode. Nearness to the cursor is
 * judged in the view, after projection, while the points given back are in model coordinates. An
 * intersection needs two steps: RememberSnapHit must have stored an earlier hit in SnapMemory
 * before a later one can be crossed with it. The button functions share ActiveSnapMode,
 * ActiveSnapButton and SnapModeSticky with the snap pane, and ask for a percentage or distance
 * when such a mode is newly chosen.
 */
#include "apps/shapewright/editor/model_snaps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_geometry.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/hit_tests.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/model_menus.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/transform_dialogs.h"
#include "apps/shapewright/editor/model_tool_buttons.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "core/geometry/geometry.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/status_bar.h"
#include "services/tool_button_panes.h"
#include "tools/snap_pane.h"
#include "tools/tool_cleanup.h"

// In design units; ModelDesignToPoints converts it at each use. One value serves whichever design
// is active, whereas the percentage is kept in the design settings.
float SnapDistance = 12.0f;
ModelSnapMemory SnapMemory;

namespace {

// In mode order, beginning at kModelNoSnap, and parallel to kModeNames: a kind added here needs
// its name at the same place there.
constexpr SnapKind kModelSnapKinds[] = {
    SnapKind::kNone,          SnapKind::kEndpoint,          SnapKind::kOnSegment,      SnapKind::kObjectCenter,
    SnapKind::kObjectCorner,  SnapKind::kIntersection,      SnapKind::kPerpendicular,  SnapKind::kSegmentCenter,
    SnapKind::kSegmentPercentage, SnapKind::kSegmentDistance,
};
constexpr SnapModeTable kModelSnapTable{kModelNoSnap, kModelSnapKinds,
                                        (int32_t)(sizeof kModelSnapKinds / sizeof kModelSnapKinds[0])};
// Ties the number of kinds to the mode constants, so adding a kind without moving kModelLastSnap
// stops the build. It does not notice two kinds swapped.
static_assert(kModelSnapTable.LastMode() == kModelLastSnap);

// Untranslated text, indexed by mode - kModelNoSnap; SnapModeName looks up the translation at each
// call.
constexpr const char* kModeNames[] = {
    "(No Snap)",           "Snap To Endpoint",       "Snap To On Segment",          "Snap To Object-Center",
    "Snap To Object-Corner", "Snap To Intersection", "Snap To Perpendicular",       "Snap To Segment-Center",
    "Snap To Segment-Percentage", "Snap To Segment-Distance",
};

constexpr int kSnapPercentageDialog = 1080, kSnapDistanceDialog = 1081, kValueField = 6;

void FillPercentage(HWND d, ModelSettings* s) {
  SetDialogIntegerForModeller(d, kValueField, s->I16(ModelField::kSnapPercentage), true);
}
// Returns false after the message without touching the settings, so the old percentage stays in
// force.
bool TakePercentage(HWND d, ModelSettings* s) {
  char text[32] = "";
  GetDlgItemText(d, kValueField, text, sizeof text);
  // Text that is no number gives 0 and so is refused with the values below 1. The range is checked
  // on the long, before the cast to 16 bits could wrap a large entry into the range.
  const long percent = std::atol(text);
  if (percent > 100 || percent <= 0) {
    MessageBox(nullptr, LookupUiText("Snap Percentage must be between 1% and 100%."), LookupUiText("Invalid Entry"),
               MB_OK | MB_TASKMODAL);
    return false;
  }
  s->Set<int16_t>(ModelField::kSnapPercentage, static_cast<int16_t>(percent));
  return true;
}
void FillDistance(HWND d, ModelSettings* s) { WriteDialogLength(d, kValueField, SnapDistance, s); }
bool TakeDistance(HWND d, ModelSettings*) {
  // A length that is no number keeps the distance there was.
  const float typed = ReadModelLengthField(d, kValueField);
  if (std::isfinite(typed)) SnapDistance = typed;
  return true;
}
// Both dialogs run through ModelValueDialog and differ only in their pair of functions, one
// filling the field and one taking the entry from it.
INT_PTR CALLBACK SnapPercentageProc(HWND d, UINT m, WPARAM w, LPARAM) {
  return ModelValueDialog(d, m, w, FillPercentage, TakePercentage);
}
INT_PTR CALLBACK SnapDistanceProc(HWND d, UINT m, WPARAM w, LPARAM) {
  return ModelValueDialog(d, m, w, FillDistance, TakeDistance);
}

// Measures in the view plane only: the projected depth v[2] is ignored, so a point far behind
// another can still be the nearer one to the cursor.
float ViewDistance(const float model[3], int32_t x, int32_t y) {
  float v[3];
  ProjectModelPointToView(model, v);
  return Distance2D(v[0], v[1], static_cast<float>(x), static_cast<float>(y));
}

// outZ may be null for a caller that wants only x and y; x and y must not be.
void Put(const float p[3], float* x, float* y, float* z) {
  *x = p[0], *y = p[1];
  if (z) *z = p[2];
}

// The segment end nearer to the cursor; on equal distances the second.
bool FirstEndNearer(const ModelPoint* a, const ModelPoint* b, int32_t x, int32_t y) {
  return ViewDistance(a->position, x, y) < ViewDistance(b->position, x, y);
}

// Looks only at the two handles that shape this edge, the first point's outgoing and the second's
// incoming one. A single nonzero component makes it a curve.
bool Curved(const ModelPoint* a, const ModelPoint* b) {
  return a->outHandle[0] != 0 || a->outHandle[1] != 0 || a->outHandle[2] != 0 || b->inHandle[0] != 0 ||
         b->inHandle[1] != 0 || b->inHandle[2] != 0;
}

// The parameter t is not a share of the length. With both handles zero the edge is straight but t
// still eases along it: t = 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.156 of the way, and only 0,
// 0.5 and 1 agree with Lerp.
void OnCurve(const ModelPoint* a, const ModelPoint* b, float t, float out[3]) {
  EvaluateHermiteEdge(a->position, a->outHandle, b->position, b->inHandle, t, out);
}

void Lerp(const float* a, const float* b, float t, float out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = a[k] + (b[k] - a[k]) * t;
}

// The corner of a handle of the object's box: 1 min x, min y, min z; 2 max x; 3 max x and y;
// 4 max y; 5 to 8 the same at max z.
bool BoxCorner(const ModelObject* o, int handle, float out[3]) {
  if (handle < 1 || handle > 8) return false;
  ModelBox3D box;
  AddObjectToBounds3D(o, false, &box, false);
  // A minimum above the maximum marks a box that nothing was added to, so there is no corner to
  // give.
  if (box.v[0] > box.v[3]) return false;
  // The box holds y before x: v[0], v[1], v[2] are the minimum y, x, z and v[3], v[4], v[5] the
  // maximum. Handle 7 gives k = 2, hence max x and max y, and being above 4 also max z.
  const int k = (handle - 1) % 4;
  out[0] = (k == 1 || k == 2) ? box.v[4] : box.v[1];
  out[1] = (k == 2 || k == 3) ? box.v[3] : box.v[0];
  out[2] = handle > 4 ? box.v[5] : box.v[2];
  return true;
}

// The corner of the object's box that the view shows nearest to the cursor.
bool NearestBoxCorner(const ModelObject* o, int32_t x, int32_t y, float out[3]) {
  float best = 1e30f;
  bool any = false;
  for (int h = 1; h <= 8; ++h) {
    float c[3];
    // With handles 1 to 8 this fails only for an empty box, so no later corner could succeed
    // either.
    if (!BoxCorner(o, h, c)) return false;
    const float d = ViewDistance(c, x, y);
    if (d < best) best = d, std::copy(c, c + 3, out), any = true;
  }
  return any;
}

// A hit on a point is not a segment hit, even when the edge flag is set too. Success also
// guarantees both end points, which the callers then use unchecked.
bool SegmentHit(const ModelToolHitRecord* hit) {
  return hit->edgeHit && !hit->pointHit && hit->hitPoint && hit->hitPoint2;
}

}  // namespace

const SnapModeTable& ModelSnapModes() { return kModelSnapTable; }

bool ShowSnapPercentageDialog() { return RunModelDialog(kSnapPercentageDialog, SnapPercentageProc); }
bool ShowSnapDistanceDialog() { return RunModelDialog(kSnapDistanceDialog, SnapDistanceProc); }

// Called through pointers so that the dialogs can be replaced; SelectSnapModeButton asks nothing
// when one is null.
bool (*SnapPercentageDialog)() = ShowSnapPercentageDialog;
bool (*SnapDistanceDialog)() = ShowSnapDistanceDialog;

const char* SnapModeName(int16_t mode) {
  if (mode < kModelNoSnap || mode > kModelLastSnap) return "";
  return LookupUiText(kModeNames[mode - kModelNoSnap]);
}

// Starts by clearing the memory, so a null hit or one without an object forgets the earlier one.
// Coordinates are copied, not point pointers: the memory outlives the points and does not follow
// them when they move.
void RememberSnapHit(const ModelToolHitRecord* hit) {
  SnapMemory = ModelSnapMemory{};
  if (!hit || !hit->hitObject) return;
  if (hit->pointHit && hit->hitPoint) {
    SnapMemory.set = SnapMemory.isPoint = 1;
    std::copy(hit->hitPoint->position, hit->hitPoint->position + 3, SnapMemory.point);
  } else if (hit->edgeHit && hit->hitPoint && hit->hitPoint2) {
    SnapMemory.set = 1;
    std::copy(hit->hitPoint->position, hit->hitPoint->position + 3, SnapMemory.ends[0]);
    std::copy(hit->hitPoint2->position, hit->hitPoint2->position + 3, SnapMemory.ends[1]);
  }
}

// Writes the outputs only when it returns true. A mode without a point of its own, or a hit that
// does not suit the mode, gives false. outZ may be null.
bool FindModelSnapPoint(const ModelToolHitRecord* hit, int32_t x, int32_t y, int16_t mode, ModelLayer* firstLayer,
                        float* outX, float* outY, float* outZ) {
  if (!outX || !outY || !hit || !firstLayer || !hit->hitObject) return false;
  const ModelSettings* s = ActiveModelSettings();
  const ModelPoint* a = hit->hitPoint;
  const ModelPoint* b = hit->hitPoint2;
  float p[3];
  switch (ModelSnapModes().KindOf(mode)) {
    case SnapKind::kEndpoint:
      // A point hit wins over an edge hit, and an edge over a box handle.
      if (hit->pointHit && a) return Put(a->position, outX, outY, outZ), true;
      if (hit->edgeHit && a && b) return Put(FirstEndNearer(a, b, x, y) ? a->position : b->position, outX, outY, outZ), true;
      if (hit->handleHit && BoxCorner(hit->hitObject, hit->handleIndex, p)) return Put(p, outX, outY, outZ), true;
      return false;
    case SnapKind::kOnSegment: {
      if (hit->pointHit && a) return Put(a->position, outX, outY, outZ), true;
      if (!hit->edgeHit || !a || !b) return false;
      const ModelPoint* from = FirstEndNearer(a, b, x, y) ? a : b;
      const ModelPoint* to = from == a ? b : a;
      // The cursor's distance from the nearer end, laid along the segment as the view shows it.
      float fv[3], tv[3];
      ProjectModelPointToView(from->position, fv);
      ProjectModelPointToView(to->position, tv);
      const float length = Distance2D(fv[0], fv[1], tv[0], tv[1]);
      // Both ends can fall on one spot in the view, as when the segment runs straight along the
      // line of sight. The end itself is then the answer and the division is avoided; the negated
      // test also catches a length that is not a number.
      if (!(length > 0)) return Put(from->position, outX, outY, outZ), true;
      // With the ends 200 apart in the view and the cursor 50 from the nearer one, t is 0.25. The
      // limit keeps the point from passing the far end.
      const float t = std::min(1.0f, ViewDistance(from->position, x, y) / length);
      Lerp(from->position, to->position, t, p);
      return Put(p, outX, outY, outZ), true;
    }
    case SnapKind::kObjectCenter:
      GetObjectCenter3D(hit->hitObject, &p[0], &p[1], &p[2]);
      return Put(p, outX, outY, outZ), true;
    case SnapKind::kObjectCorner:
      if (!NearestBoxCorner(hit->hitObject, x, y, p)) return false;
      return Put(p, outX, outY, outZ), true;
    case SnapKind::kIntersection: {
      if (!SnapMemory.set) return false;
      if (hit->pointHit && a) return Put(a->position, outX, outY, outZ), true;
      // A remembered point has no line to cross, so it is itself the result, whatever part of an
      // object was hit now.
      if (SnapMemory.isPoint) return Put(SnapMemory.point, outX, outY, outZ), true;
      if (!hit->edgeHit || !a || !b || !s) return false;
      // The two lines crossed in the draw plane; the third coordinate stays the hit segment's.
      int u = 0, v = 1;
      GetDrawPlaneAxes(s, &u, &v);
      const float p1[2] = {a->position[u], a->position[v]}, p2[2] = {b->position[u], b->position[v]};
      const float p3[2] = {SnapMemory.ends[0][u], SnapMemory.ends[0][v]};
      const float p4[2] = {SnapMemory.ends[1][u], SnapMemory.ends[1][v]};
      // The cross product of the two directions, zero when they are parallel. For (0,0)-(10,0) and
      // (5,-5)-(5,5) it is 10 * 10 - 0 * 0 = 100, and the lines cross at (5,0).
      const float d = (p2[0] - p1[0]) * (p4[1] - p3[1]) - (p2[1] - p1[1]) * (p4[0] - p3[0]);
      if (std::fabs(d) < 1e-6f) return false;  // parallel: no crossing
      // Fills all three coordinates from the hit segment's first end; the crossing then replaces
      // only the two in the draw plane.
      std::copy(a->position, a->position + 3, p);
      IntersectLines2D(p1, p2, p3, p4, &p[u], &p[v]);
      if (!std::isfinite(p[u]) || !std::isfinite(p[v])) return false;
      return Put(p, outX, outY, outZ), true;
    }
    case SnapKind::kPerpendicular:
      // Remembers the segment as the base of a perpendicular; gives no point itself.
      if (!SnapMemory.set && hit->edgeHit && a && b) RememberSnapHit(hit);
      return false;
    case SnapKind::kSegmentCenter:
      if (!SegmentHit(hit)) return false;
      // Needs no test for a straight segment, because at 0.5 the curve formula gives the middle
      // there as well.
      OnCurve(a, b, 0.5f, p);
      return Put(p, outX, outY, outZ), true;
    case SnapKind::kSegmentPercentage: {
      if (!SegmentHit(hit) || !s) return false;
      // Counted from the hit's first point, not from the end nearer to the cursor. The clamp
      // covers a stored value that never went through the dialog: 0 is read as 1%.
      const float t = std::clamp<float>(s->I16(ModelField::kSnapPercentage), 1, 100) / 100.0f;
      // A straight segment must go through Lerp, since the curve formula with zero handles would
      // put 25% at about 16% of the length.
      if (Curved(a, b)) OnCurve(a, b, t, p);
      else Lerp(a->position, b->position, t, p);
      return Put(p, outX, outY, outZ), true;
    }
    case SnapKind::kSegmentDistance: {
      // Curves are refused: the distance is laid off along a straight line between the ends.
      if (!SegmentHit(hit) || Curved(a, b) || !s) return false;
      const float d = ModelDesignToPoints(SnapDistance, s);
      const ModelPoint* from = FirstEndNearer(a, b, x, y) ? a : b;
      const ModelPoint* to = from == a ? b : a;
      const float length = Distance3D(from->position[0], from->position[1], from->position[2], to->position[0],
                                      to->position[1], to->position[2]);
      if (!(length > 0) || !std::isfinite(d)) return false;
      // Measured in model space from the end nearer to the cursor: a distance of 12 points on a
      // segment 48 long gives t = 0.25.
      Lerp(from->position, to->position, d / length, p);
      return Put(p, outX, outY, outZ), true;
    }
    default: return false;
  }
}

// Expects the unsnapped point in `point` and replaces it only on success; on false the caller can
// go on with the point as it was.
bool ApplyModelSnap(int32_t viewX, int32_t viewY, float point[3]) {
  const int16_t mode = CurrentModelSnapMode();
  if (mode == kModelNoSnap || !ActiveModel || !ActiveModel->firstLayer || !point) return false;
  ModelToolHitRecord hit;
  hit.viewX = viewX, hit.viewY = viewY;
  hit.hit = HitTestObjectsOnLayers(ActiveModel->firstLayer, &hit, false, nullptr, 0);
  if (!hit.hit) return false;
  float x = point[0], y = point[1], z = point[2];
  if (!FindModelSnapPoint(&hit, viewX, viewY, mode, ActiveModel->firstLayer, &x, &y, &z)) return false;
  point[0] = x, point[1] = y, point[2] = z;
  return true;
}

int16_t CurrentModelSnapMode() { return static_cast<int16_t>(ActiveSnapMode); }

void NameSnapModeInStatusBar() {
  ClearStatusBar();
  SetStatusBarText(SnapModeName(CurrentModelSnapMode()));
}


bool CycleSnapModeForModeller(bool backward) {
  if (!StepSnapMode(backward)) return false;
  NameSnapModeInStatusBar();
  return true;
}

// Names the mode only when it really changed, so a call without effect leaves other status bar
// text standing.
int16_t ClearModelSnapMode() {
  const int32_t before = ActiveSnapMode;
  ClearSnapMode();
  if (ActiveSnapMode != before) NameSnapModeInStatusBar();
  return CurrentModelSnapMode();
}

// Walks the sibling windows, one step for each mode between the two: from mode 5 to mode 3 steps
// is -2, so it goes back twice. This relies on the buttons standing in mode order with their mode
// as control id.
HWND SnapButtonFromForModeller(HWND current, int32_t currentMode, int32_t mode) {
  if (!current) return nullptr;
  const int32_t steps = mode - currentMode;
  HWND b = current;
  for (int32_t i = 0; b && i < std::abs(steps); ++i) b = GetWindow(b, steps > 0 ? GW_HWNDNEXT : GW_HWNDPREV);
  // A button missing from the column would make the walk land on another mode's button.
  return b && GetDlgCtrlID(b) == mode ? b : nullptr;
}

void SelectSnapModeButton(HDC dc, ToolButtonRecord* record, HWND button) {
  if (!dc || !record || !button) return;
  if (!ActiveModel) {
    const char* text = LookupUiText(
        "No design windows are open.  To use these tools, you must either open an existing design, or create a "
        "new design window.  Would you like to create a new design window?");
    if (MessageBox(TheProgram().frame, text, ProgramTitle, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES)
      SendMessage(TheProgram().frame, WM_COMMAND, 2, 0);
    return;
  }
  // Kept to tell a new choice from a click on the button already active, which must not open the
  // value dialog again.
  const int32_t before = ActiveSnapMode;
  if (record->toolId != ActiveSnapMode && ActiveSnapButton) {
    // A plain click makes the choice not sticky, where HoldSnapModeButton sets the flag; both set
    // it before ChooseSnapButton runs.
    SnapModeSticky = 0;
    ChooseSnapButton(record->toolId, button);
  }
  const SnapKind kind = ModelSnapModes().KindOf(ActiveSnapMode);
  if (ActiveSnapMode != before && kind == SnapKind::kSegmentPercentage && SnapPercentageDialog) SnapPercentageDialog();
  if (ActiveSnapMode != before && kind == SnapKind::kSegmentDistance && SnapDistanceDialog) SnapDistanceDialog();
  NameSnapModeInStatusBar();
}

void HoldSnapModeButton(ToolButtonRecord* record, HWND button) {
  if (!record || !button || !ActiveSnapButton) return;
  SnapModeSticky = 1;
  ChooseSnapButton(record->toolId, button);
  NameSnapModeInStatusBar();
}

void DrawSnapPaneButton(HDC dc, const ToolButtonRecord* record, HWND button) { DrawSnapButtonBitmap(dc, record, button); }

LRESULT CALLBACK SnapPaneButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      // Raises the button's group above its siblings without moving or resizing it.
      if (HWND group = GetParent(button)) SetWindowPos(group, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      HDC dc = GetWindowDC(button);
      SelectSnapModeButton(dc, ToolButtonRecordOf(button), button);
      if (dc) ReleaseDC(button, dc);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      HandleToolButtonDoubleClickForModeller(ToolButtonRecordOf(button), button);
      return 0;
    case WM_MOUSEMOVE:
      HoverModelToolButton(button);
      return 0;
    case WM_PAINT:
      // With nothing to repaint the message goes on to DefWindowProc instead of being painted
      // here.
      if (!GetUpdateRect(button, nullptr, FALSE)) break;
      PaintPictureButton(button, DrawSnapPaneButton, ActiveSnapMode);
      return 0;
    case WM_KEYDOWN:
      HandleModelKeyDown(static_cast<int>(wParam));
      return 0;
    case WM_KEYUP:
      FlushDeferredRedraw();
      return 0;
    case WM_DESTROY:
      // Only the frame ends the program: a button going away takes its picture and record alone.
      if (ModelHoverButton == button) ModelHoverButton = nullptr;
      if (ActiveSnapButton == button) ActiveSnapButton = nullptr;
      FreeToolButtonRecord(button);
      return 0;
    default: break;
  }
  return DefWindowProc(button, message, wParam, lParam);
}
