/*
 * Carries a typed value from an edit field to the selected objects, and shows several objects in
 * one set of fields. A page passes its notifications to HandlePropertyEdit; when that returns
 * true, the page reads the value, applies it through one of the ForEach walks, rebuilds what
 * changed and ends with FinishPropertyEdit. A value the page rejects goes to RefusePropertyInput
 * instead. The two text buffers are shared by all fields and describe the one that last got the
 * focus. The Set writers work in the other direction and depend on the first object being written
 * with `first` set.
 */
#include "pages/property_fields.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "builders/wall_attachments.h"
#include "builders/wall_builder.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_view_state.h"
#include "core/records/selection.h"
#include "files/undo_ring.h"
#include "services/dialog_fields.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "view3d/render_items.h"

// Both texts are taken when a field gets the focus. A commit then moves PropertyFocusText on to
// the new value, while PropertyRestoreText stays as it was until the next EN_SETFOCUS.
char PropertyFocusText[kPropertyTextSize];
char PropertyRestoreText[kPropertyTextSize];

namespace {

// The text is emptied first, so a control that does not exist reads as an empty field.
void ReadField(HWND page, int control, char (&text)[kPropertyTextSize]) {
  text[0] = '\0';
  GetDlgItemText(page, control, text, kPropertyTextSize);
  text[kPropertyTextSize - 1] = '\0';
}

// strncpy adds no terminator when the source fills the space, hence the explicit one.
void Keep(char (&into)[kPropertyTextSize], const char* text) {
  std::strncpy(into, text, kPropertyTextSize - 1);
  into[kPropertyTextSize - 1] = '\0';
}

// Writes the field back in its canonical form, focused with all its text selected.
void Reformat(HWND page, int control, int32_t type) {
  // The value is parsed from the field and written back, so the field must already hold clean
  // text. The 1 passed to the writers takes the focus; the fill writers pass 0.
  switch (type) {
    case kPropertyLength: SetDialogLength(page, control, GetDialogLength(page, control), 1); break;
    // The sign is dropped here, before the page reads the field: -5 is shown and applied as 5.
    case kPropertyPitch: SetDialogAngleFormatted(page, control, std::fabs(GetDialogPitch(page, control)), 1); break;
    case kPropertyAngle: SetDialogAngle(page, control, GetDialogAngle(page, control, false), 1, false); break;
    case kPropertyInteger: SetDialogInteger(page, control, GetDialogInteger(page, control), 1); break;
    default: break;
  }
}

bool IsBlank(HWND page, int control) {
  char text[kPropertyTextSize];
  ReadField(page, control, text);
  return text[0] == '\0';
}

// The point that ends the segment starting at p: its successor, or the first point for the
// last point of a closed wall; none otherwise.
const OutlinePoint* SegmentEnd(const ObjectRecord* wall, const OutlinePoint* p) {
  if (p->next) return p->next;
  // A closed wall with a single point has no segment, because the point would be its own end.
  return wall->closed && p != wall->firstPoint ? wall->firstPoint : nullptr;
}

bool IsSelectedSegment(const ObjectRecord* wall, const OutlinePoint* p) {
  const OutlinePoint* q = SegmentEnd(wall, p);
  return q && p->selected && q->selected;
}

PageMetricReader g_metrics;

int Metric(int index) { return g_metrics ? g_metrics(index) : GetSystemMetrics(index); }

LayerRecord* WorkingFloor() { return ActiveDesign ? ActiveDesign->workingFloor : nullptr; }

// A null list matches nothing, just like a list that starts with 0.
bool KindIn(const int16_t* kinds, int16_t kind) {
  for (; kinds && *kinds; ++kinds)
    if (*kinds == kind) return true;
  return false;
}

}  // namespace

DesignSettings* EditablePageSettings() {
  DesignRecord* design = ActiveDesign;
  return design && design->settings && design->workingFloor ? design->settings : nullptr;
}

// Both kinds of commit end in Reformat, so the caller can read the field right after a true
// result. A lone Tab is reformatted too but returns false, so nothing is applied.
bool HandlePropertyEdit(HWND page, int control, int notification, DesignSettings* settings, int32_t type) {
  if (!page || !settings) return false;
  char text[kPropertyTextSize];
  bool apply = false;
  switch (notification) {
    case EN_SETFOCUS:
      ReadField(page, control, PropertyFocusText);
      Keep(PropertyRestoreText, PropertyFocusText);
      SendDlgItemMessage(page, control, EM_SETSEL, 0, -1);
      return false;
    case EN_UPDATE: {
      ReadField(page, control, text);
      const size_t n = std::strlen(text);
      // Only a Tab at the very end counts. "24\t" has n = 3 and becomes "24", which is applied;
      // "\t" has n = 1 and brings the kept text back.
      if (n == 0 || text[n - 1] != '\t') return false;
      text[n - 1] = '\0';
      if (n > 1) {
        SetDlgItemText(page, control, text);
        apply = true;
      } else {
        SetDlgItemText(page, control, PropertyFocusText);
      }
      break;
    }
    // A multi-line field without vertical scrolling refuses the new line and sends this, which is
    // how Enter arrives.
    case EN_MAXTEXT:
      ReadField(page, control, text);
      if (text[0] == '\0') SetDlgItemText(page, control, PropertyFocusText);
      apply = true;
      break;
    default: return false;
  }
  Reformat(page, control, type);
  // Read after Reformat, so a later Enter in an emptied field restores the committed value in its
  // canonical form.
  if (apply) ReadField(page, control, PropertyFocusText);
  return apply;
}

namespace {

// A later object keeps the field only where it shows the object's value; a blank field stays
// blank (it reads as 0, which is no value any object showed).
template <typename Same, typename Write>
void KeepOrBlank(HWND page, int control, uint8_t first, Same same, Write write) {
  // The blank test must come first: with widths 3, 0, 0 the second object blanks the field, and
  // the third would otherwise match the 0 that a blank reads as.
  if (!first && (IsBlank(page, control) || !same())) {
    SetDlgItemText(page, control, "");
    return;
  }
  write();
}

}  // namespace

// The comparison is exact and goes through the displayed text, so the formatter and the parser
// must round-trip a stored value.
void SetPropertyEditValue(int16_t control, float inches, DesignSettings* settings, HWND page, uint8_t first) {
  if (!settings || !page) return;
  KeepOrBlank(
      page, control, first, [&] { return GetDialogLength(page, control) == inches; },
      [&] { SetDialogLength(page, control, inches, 0); });
}

void SetPropertyPitchValue(int16_t control, float risePer12, HWND page, uint8_t first) {
  if (!page) return;
  KeepOrBlank(
      page, control, first, [&] { return GetDialogPitch(page, control) == risePer12; },
      [&] { SetDialogAngleFormatted(page, control, risePer12, 0); });
}

void SetPropertyIntegerValue(int16_t control, int32_t value, HWND page, uint8_t first) {
  if (!page) return;
  KeepOrBlank(
      page, control, first, [&] { return GetDialogInteger(page, control) == value; },
      [&] { SetDialogInteger(page, control, value, 0); });
}

void SetPropertyCheck(HWND page, int control, bool on, bool first) {
  if (!page) return;
  if (first) CheckDlgButton(page, control, on ? BST_CHECKED : BST_UNCHECKED);
  else if (!on) CheckDlgButton(page, control, BST_UNCHECKED);
}

void SetPropertyRadio(HWND page, int button, int firstButton, int lastButton, bool first) {
  if (!page) return;
  if (first) {
    CheckRadioButton(page, firstButton, lastButton, button);
    return;
  }
  // Once the group is cleared no button is checked, so each later object clears it again and the
  // group stays empty.
  if (IsDlgButtonChecked(page, button) == BST_CHECKED) return;
  for (int id = firstButton; id <= lastButton; ++id) CheckDlgButton(page, id, BST_UNCHECKED);
}

void MergePageValue(int32_t* current, int32_t value, bool first) {
  if (!current) return;
  if (first) *current = value;
  else if (*current != value) *current = kMixedPageValue;
}

void RefusePropertyInput(HWND page, int control) {
  MessageBeep(0);
  // The text goes in before the selection is set, since replacing the text would lose the
  // selection.
  SetDlgItemText(page, control, PropertyRestoreText);
  SetFocus(GetDlgItem(page, control));
  SendDlgItemMessage(page, control, EM_SETSEL, 0, -1);
}

void ForEachSelectedObjectOfKinds(const int16_t* kinds, const std::function<void(ObjectRecord*)>& visit) {
  LayerRecord* floor = WorkingFloor();
  if (!floor) return;
  for (ObjectRecord* o = floor->firstObject; o;) {
    ObjectRecord* next = o->next;  // a rebuild may replace what follows, never what precedes
    if (KindIn(kinds, o->kind) && IsObjectSelected(o)) visit(o);
    o = next;
  }
}

void ForEachSelectedWallSegment(const std::function<void(ObjectRecord* wall, OutlinePoint* first)>& visit) {
  LayerRecord* floor = WorkingFloor();
  if (!floor) return;
  for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
    if (o->kind != ObjectKind::Wall || !IsObjectSelected(o)) continue;
    // The segments are gathered before the first visit, so a visit that alters the selection does
    // not change which ones follow. The wall and its points must survive until its last visit.
    std::vector<OutlinePoint*> segments;
    for (OutlinePoint* p = o->firstPoint; p; p = p->next)
      if (IsSelectedSegment(o, p)) segments.push_back(p);
    for (OutlinePoint* p : segments) visit(o, p);
  }
}

int32_t CountSelectedWallSegments(const ObjectRecord* wall) {
  if (!wall || wall->kind != ObjectKind::Wall) return 0;
  int32_t n = 0;
  for (const OutlinePoint* p = wall->firstPoint; p; p = p->next)
    if (IsSelectedSegment(wall, p)) ++n;
  return n;
}

// The wall itself need not be selected, and one selected point is enough for a child. A visit must
// not free its child, because the next one is read from it afterwards.
void ForEachSelectedAttachment(int16_t kind, const std::function<void(ObjectRecord* child)>& visit,
                               const std::function<void(ObjectRecord* wall)>& host) {
  LayerRecord* floor = WorkingFloor();
  if (!floor) return;
  for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
    if (o->kind != ObjectKind::Wall) continue;
    bool changed = false;
    for (ObjectRecord* c = o->firstChild; c; c = c->next) {
      if (c->kind != kind || !HasSelectedPoint(c)) continue;
      visit(c);
      changed = true;
    }
    if (changed && host) host(o);
  }
}

void RebuildChangedWall(ObjectRecord* wall) {
  if (!wall) return;
  // The rebuild may hand back another record, so the steps below use its result, and a null result
  // ends the work. Attachments are fitted before the 3D update so that the model shows their final
  // places.
  wall = RebuildWall(wall);
  if (!wall) return;
  FitWallAttachments(wall);
  UpdateObject3D(wall);
}

namespace {
WallRefitObserver g_refitObserver;
}  // namespace

void SetWallRefitObserver(WallRefitObserver observer) { g_refitObserver = observer; }

void RefitWallAfterAttachments(ObjectRecord* wall) {
  if (!wall) return;
  if (g_refitObserver) g_refitObserver(wall);
  FitWallAttachments(wall);
  UpdateObject3D(wall);
}

void FinishPropertyEdit(const char* label, bool record) {
  InvalidatePlanView();
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
  if (record && label) PushUndoState(LookupUiText(label));
}

void PlacePropertyPage(HWND page) {
  if (!page || !TheProgram().frame) return;
  int scroll = Metric(SM_CXVSCROLL);
  if (scroll < 1) scroll = 15;
  // With a scroll bar of 16 and a border of 1, w is 20. In a client area of 800 by 600 the page
  // then runs from 693 to 797 across and from 25 to 578 down.
  const int w = scroll + 1 + 2 * Metric(SM_CXBORDER) + 1;
  RECT rc{};
  GetClientRect(TheProgram().frame, &rc);
  MoveWindow(page, rc.right - w - 87, rc.top + 25, w + 84, rc.bottom - rc.top - 47, TRUE);
  SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void SetPageMetricReader(PageMetricReader reader) { g_metrics = reader; }
