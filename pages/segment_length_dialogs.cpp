/*
 * Two modal dialogs give one straight segment a typed length. Each Show function measures the
 * segment, leaves the length in SegmentLengthValue for its dialog procedure to display, and reads
 * the accepted length back from there once the dialog ends with 1. ShowSegmentLengthDialog then
 * has ResizeSegment shift the ends along the old direction and rebuild the object, and pushes an
 * undo step; ShowCustomWallLengthDialog just repositions B. The shared value is in plan points,
 * and conversion to and from design units happens at the edit field.
 */
#include "pages/segment_length_dialogs.h"

#include "core/program/builder_steps.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "core/text/units.h"
#include "files/undo_push.h"
#include "services/dialog_fields.h"
#include "pages/modal_dialogs.h"
#include "plan/plan_canvas.h"
#include "plan/plan_fills.h"
#include "platform/base/msgbox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "platform/ui/window.h"
#include "view3d/render_items.h"

#include <cmath>

float SegmentLengthValue = 0.0f;
int16_t SegmentResizeDirection = 1;
uint8_t SegmentResizeLinked = 1;

namespace {

DesignSettings* OpenSettings() { return ActiveDesign ? ActiveDesign->settings : nullptr; }


OutlinePoint* LastPoint(ObjectRecord* o) {
  OutlinePoint* p = o->firstPoint;
  while (p && p->next) p = p->next;
  return p;
}

// The point beyond A (before it) and beyond B (after it); on a closed outline the ends wrap.
OutlinePoint* BeforeA(ObjectRecord* o, OutlinePoint* a) { return a->prev ? a->prev : o->closed ? LastPoint(o) : nullptr; }
// With four points P0 to P3 on a closed outline, the point after P3 is P0 and the one before P0 is
// P3. On an open outline both are null.
OutlinePoint* AfterB(ObjectRecord* o, OutlinePoint* b) { return b->next ? b->next : o->closed ? o->firstPoint : nullptr; }

void Shift(OutlinePoint* p, float dx, float dz) {
  p->position[0] += dx;
  p->position[2] += dz;
}

// Moves a neighbour with its end when it is neither end itself (a two-point closed outline).
void ShiftNeighbour(OutlinePoint* n, const OutlinePoint* a, const OutlinePoint* b, float dx, float dz) {
  // Null is the free end of an open outline. Without the two comparisons, Center on a closed
  // two-point outline would give both ends both offsets, which cancel, so the length would not
  // change.
  if (n && n != a && n != b) Shift(n, dx, dz);
}

bool IsFixtureSymbolKind(int16_t k) {
  return k == 68 || k == 69 || k == 71 || k == 72 || (k >= 79 && k <= 82) || k == 88 || k == 98 || k == 110 ||
         (k >= 117 && k <= 123) || (k >= 146 && k <= 152);
}

// The rebuild by kind; a roof also redraws the plan, a fixture symbol rebuilds its drawing.
void RebuildResized(ObjectRecord* o) {
  RebuildGeneratedParts(o);
  if (o->kind == ObjectKind::Roof) InvalidatePlanView();
  if (IsFixtureSymbolKind(o->kind) && o->secondChild) TheBuilderSteps().rebuildFixtureSymbol(o);
}

// Reads the length edit into SegmentLengthValue (plan points); a length not above 0 is refused
// with a message.
bool AcceptLength(HWND dialog) {
  const float length = DesignToPlanPoints(GetDialogLength(dialog, kSegmentLengthEdit), OpenSettings(), 0);
  // Written as a negation so that a NaN is refused too; `length <= 0` would let it through.
  if (!(length > 0.0f)) {
    MessageBox(dialog, LookupUiText(kSegmentLengthRefused), ProgramTitle, MB_OK | MB_ICONINFORMATION);
    SetFocus(GetDlgItem(dialog, kSegmentLengthEdit));
    SendDlgItemMessage(dialog, kSegmentLengthEdit, EM_SETSEL, 0, -1);
    return false;
  }
  // Stored on acceptance alone, so after a refusal the value is still the measured length.
  SegmentLengthValue = length;
  return true;
}

void ShowDirection(HWND dialog) {
  // An out-of-range direction is corrected in the global itself, not just on screen. The button
  // ids are consecutive: direction 3 checks 6 + 3 - 1 = 8, the second arrow.
  if (SegmentResizeDirection < 1 || SegmentResizeDirection > 3) SegmentResizeDirection = 1;
  CheckRadioButton(dialog, kResizeCenter, kResizeSecondArrow, kResizeCenter + SegmentResizeDirection - 1);
}

void PlaceAtCursor(HWND dialog) {
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT r{};
  GetWindowRect(dialog, &r);
  SetWindowPos(dialog, nullptr, cursor.x - (r.right - r.left) / 2, cursor.y + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void PlaceBesideThePlan(HWND dialog) {
  RECT r{};
  GetWindowRect(dialog, &r);
  // The right edge ends two scroll bar widths and 60 pixels short of the screen's: on a 1920
  // screen with 17-pixel bars, a 300-wide dialog starts at 1526 and ends at 1826.
  const int x = GetSystemMetrics(SM_CXSCREEN) - ((r.right - r.left) + 2 * GetSystemMetrics(SM_CXVSCROLL) + 60);
  const int y = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) + 33;
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace

void ResizeSegment(ObjectRecord* o, OutlinePoint* a, OutlinePoint* b, float ux, float uz, float oldLength,
                   float newLength) {
  if (!o || !a || !b) return;
  // Negative when the segment grows. From 240 to 288 it is -48: Center moves A by -24 and B by +24
  // along A to B, while an arrow moves A by -48 or B by +48.
  const float d = oldLength - newLength;
  if (d != 0.0f) {
    // Offsets along the segment of the ends that move.
    float moveA = 0.0f, moveB = 0.0f;
    bool movesA = false, movesB = false;
    if (SegmentResizeDirection == 1) {
      moveA = d / 2;
      moveB = -d / 2;
      movesA = movesB = true;
    } else if ((SegmentResizeDirection == 2 && a->value20 > 0) || (SegmentResizeDirection == 3 && a->value20 < 0)) {
      moveA = d;
      movesA = true;
    } else {
      moveB = -d;
      movesB = true;
    }
    OutlinePoint* before = BeforeA(o, a);
    OutlinePoint* after = AfterB(o, b);
    if (movesA) {
      Shift(a, ux * moveA, uz * moveA);
      // The same offset on the neighbour keeps the adjoining segment's length and angle; unlinked,
      // that segment is stretched or turned instead.
      if (SegmentResizeLinked) ShiftNeighbour(before, a, b, ux * moveA, uz * moveA);
    }
    if (movesB) {
      Shift(b, ux * moveB, uz * moveB);
      // On a closed triangle the points beyond A and B are one and the same, so with Center it
      // receives both offsets and ends where it was.
      if (SegmentResizeLinked) ShiftNeighbour(after, a, b, ux * moveB, uz * moveB);
    }
  }
  // Reached for an unchanged length as well. Both extents start afresh from the moved points, so a
  // shortened segment does not leave its old reach behind.
  ResetViewRect(o->viewRect);
  AccumulateViewExtents(o, false, o->viewRect, false, false);
  ResetBox(o->box);
  AccumulateObjectExtents(o, false, o->box, false);
  RebuildResized(o);
  UpdateObject3D(o);
}

// Direction and Linked go into their globals at the click, so Cancel does not take them back; the
// length alone waits for OK.
INT_PTR CALLBACK SegmentLengthDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignSettings* s = OpenSettings();
  if (!s) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      PlaceAtCursor(dialog);
      SetDialogLength(dialog, kSegmentLengthEdit, PlanPointsToDesign(SegmentLengthValue, s, 0), 1);
      ShowDirection(dialog);
      CheckDlgButton(dialog, kResizeLinked, SegmentResizeLinked ? BST_CHECKED : BST_UNCHECKED);
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= kResizeCenter && id <= kResizeSecondArrow) {
        SegmentResizeDirection = static_cast<int16_t>(id - kResizeCenter + 1);
        ShowDirection(dialog);
        return TRUE;
      }
      if (id == kResizeLinked) {
        // The box is set from the flipped flag, which keeps the two in step whether or not the
        // button toggles itself.
        SegmentResizeLinked = SegmentResizeLinked ? 0 : 1;
        CheckDlgButton(dialog, kResizeLinked, SegmentResizeLinked ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
      }
      return EndOkOrCancel(dialog, id, AcceptLength) ? TRUE : FALSE;
    }
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK CustomWallLengthDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignSettings* s = OpenSettings();
  if (!s) return FALSE;
  if (message == WM_INITDIALOG) {
    PlaceBesideThePlan(dialog);
    SetDialogLength(dialog, kSegmentLengthEdit, PlanPointsToDesign(SegmentLengthValue, s, 0), 1);
    return FALSE;
  }
  return message == WM_COMMAND && EndOkOrCancel(dialog, LOWORD(wParam), AcceptLength) ? TRUE : FALSE;
}

int ShowSegmentLengthDialog(ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, int flag) {
  if (!flag || !object || !a || !b || !OpenSettings()) return 0;
  // A wall's segment is measured where its dimension is: at a face when it is set so.
  float ax = a->position[0], az = a->position[2], bx = b->position[0], bz = b->position[2];
  // Just the local copies move to the face; the change in length is applied to the real points. A
  // face 250 long typed as 274 takes a 240 segment to 264.
  if (object->kind == ObjectKind::Wall) OffsetWallSegmentToFace(object, a, b, &ax, &az, &bx, &bz);
  float length = 0.0f;
  const float angle = PolarFromPoints(ax, az, bx, bz, &length);
  SegmentLengthValue = length;
  if (RunProgramDialog(kSegmentLengthDialogId, SegmentLengthDialogProc) != 1) return 0;
  float ux = 0.0f, uz = 0.0f;
  OffsetByPolar(angle, 1.0f, &ux, &uz);
  ResizeSegment(object, a, b, ux, uz, length, SegmentLengthValue);
  // Pushed after the rebuild, and also when the accepted length equals the old one.
  PushUndoState(LookupUiText("Resize Segment"));
  return 1;
}

int ShowCustomWallLengthDialog(OutlinePoint* a, OutlinePoint* b, int flag) {
  if (!flag || !a || !b || !OpenSettings()) return 0;
  float length = 0.0f;
  const float angle = PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], &length);
  SegmentLengthValue = length;
  const int result = static_cast<int>(RunProgramDialog(kCustomWallLengthDialogId, CustomWallLengthDialogProc));
  // Skipping an equal length keeps B's exact coordinates instead of ones recomputed from the
  // angle. A stays put, and neither a rebuild nor an undo step happens here.
  if (result == 1 && SegmentLengthValue != length) {
    float dx = 0.0f, dz = 0.0f;
    OffsetByPolar(angle, SegmentLengthValue, &dx, &dz);
    b->position[0] = a->position[0] + dx;
    b->position[2] = a->position[2] + dz;
  }
  return result;
}
