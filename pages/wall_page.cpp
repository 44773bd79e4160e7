/*
 * Fills the wall properties page from the selected walls or from the wall tool's defaults, and
 * writes what the user types, clicks or drags back to them. A fill marked first loads the
 * controls; later fills merge into them and blank what differs. Edits enter through
 * WallPropertyPageProc and HandleCommand, typed values are checked in ApplyField, and changes
 * reach the design through ChangeWalls or ChangeSegments, which collect the touched walls and
 * rebuild them after the walk. WallPageStyle is shared state: fills and the style menu set it, and
 * the height check reads it.
 */
#include "pages/wall_page.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "builders/wall_segment.h"
#include "core/program/tool_ids.h"
#include "core/program/builder_steps.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/format.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/geometry/plan_view_state.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"
#include "files/undo_ring.h"
#include "services/dialog_fields.h"
#include "pages/properties_pane.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "pages/wall_family_values.h"
#include "platform/base/localeinfo.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

// Merged over the selected segments by FillSegment and overwritten by FillTool and ChooseStyle.
// HeightsFitStyle picks its rule from this value, so it has to match the segments shown.
int32_t WallPageStyle = kMixedPageValue;
int32_t ShownReflectivity = kMixedPageValue;

namespace {

using namespace WallPage;

// Indexed by radio minus kFirstPreset, so the order must follow radios 8 to 13. Thicknesses are
// matched to these constants by exact equality; altering a digit would turn walls stored with the
// old value into Custom ones.
constexpr float kEnglishPresets[] = {2.0f, 4.0f, 6.0f, 8.0f, 10.0f, 12.0f};
constexpr float kMetricPresets[] = {1.9685f, 3.937f, 5.9055f, 7.874f, 9.8425f, 11.811f};
constexpr int16_t kWalls[] = {ObjectKind::Wall, 0};


// Any readout system other than English counts as metric.
bool IsMetric(const DesignSettings* s) { return s->readoutSystem != kReadoutEnglish; }
bool IsExterior(const ObjectRecord* wall) { return wall->subtype == kSubtypeExteriorWall; }

void Show(HWND page, int id, bool on) { ShowWindow(GetDlgItem(page, id), on ? SW_SHOW : SW_HIDE); }
void Enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }

// ----- units and labels

void SetUnitLabels(HWND page, const DesignSettings* s) {
  static const char* const kInches[] = {"2\"", "4\"", "6\"", "8\"", "10\"", "12\""};
  static const char* const kMetres[] = {"0.05", "0.10", "0.15", "0.20", "0.25", "0.30"};
  static const char* const kCentimetres[] = {"5", "10", "15", "20", "25", "30"};
  static const char* const kMillimetres[] = {"50", "100", "150", "200", "250", "300"};
  const char* const* labels = kInches;
  const char* suffix = ":12";
  if (IsMetric(s)) {
    suffix = ":10";
    // The flags are tested in order: metres win over centimetres, and millimetres are what remains
    // when neither bit is set.
    if (s->metricFormat & kMetricMetres) {
      labels = kMetres;
    } else if (s->metricFormat & kMetricCentimetres) {
      labels = kCentimetres;
      SetDlgItemText(page, kTitle, LookupUiText("Walls (cm)"));
    } else {
      labels = kMillimetres;
      SetDlgItemText(page, kTitle, LookupUiText("Walls (mm)"));
    }
  } else {
    SetDlgItemText(page, kTitle, LookupUiText("Walls"));
  }
  char separator[8] = ".";
  // GetLocaleInfo returns 0 on failure, in which case the point is put back as the separator.
  if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) <= 0) separator[0] = '.';
  for (int i = 0; i < 6; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%s", labels[i]);
    // Just the metre labels contain a decimal point, and it sits at index 1 after the leading
    // zero: with a comma locale "0.05" becomes "0,05".
    if (labels == kMetres && separator[0] != '.' && separator[0] != '\0') text[1] = separator[0];
    SetDlgItemText(page, kFirstPreset + i, text);
  }
  SetDlgItemText(page, kSuffixA, suffix);
  SetDlgItemText(page, kSuffixB, suffix);
}

// ----- styles

struct StyleFields {
  // Which optional fields a style uses: a and b are the two pitches, c and d the heights C and D.
  // The base height is not listed because no style hides it.
  bool a, b, c, d;
};

StyleFields FieldsOfStyle(int32_t style) {
  if (style == 0) return {false, false, false, false};
  if (style == 1) return {true, true, true, false};
  if (style == 2 || style == 3) return {true, false, false, false};
  if (style >= 4 && style <= 7) return {true, true, true, true};
  if (style >= 8 && style <= 11) return {true, false, true, false};
  // A mixed or unknown style keeps all the fields, since there is no single style to hide them by.
  return {true, true, true, true};
}

// Sets visibility both ways, unlike HideUnusedFields. Callers pass all true to undo earlier hiding
// before the style is applied.
void ShowHeightFields(HWND page, StyleFields f) {
  for (int id : {kPitchA, kLabelA, kSuffixA}) Show(page, id, f.a);
  for (int id : {kPitchB, kLabelB, kSuffixB}) Show(page, id, f.b);
  for (int id : {kHeightC, kLabelC}) Show(page, id, f.c);
  for (int id : {kHeightD, kLabelD}) Show(page, id, f.d);
}

// Hides what the style does not use; fields hidden already stay hidden.
void HideUnusedFields(HWND page, int32_t style) {
  // Because this can only hide, running it for several segments of one wall leaves the fields they
  // have in common: style 1 (A, B, C) followed by style 8 (A, C) leaves pitch A and height C.
  const StyleFields f = FieldsOfStyle(style);
  if (!f.a) for (int id : {kPitchA, kLabelA, kSuffixA}) Show(page, id, false);
  if (!f.b) for (int id : {kPitchB, kLabelB, kSuffixB}) Show(page, id, false);
  if (!f.c) for (int id : {kHeightC, kLabelC}) Show(page, id, false);
  if (!f.d) for (int id : {kHeightD, kLabelD}) Show(page, id, false);
}

int g_stylePicture = 0;

// Style 5 gives picture 305; anything outside 0 to 11, the mixed value included, gives 299.
void SetStylePicture(HWND page, int32_t style) {
  g_stylePicture = style >= 0 && style <= 11 ? kStylePictures + style : kMixedStylePicture;
  HBITMAP picture = LoadBitmap(ProgramResources(), MAKEINTRESOURCE(g_stylePicture));
  HGDIOBJ old = reinterpret_cast<HGDIOBJ>(
      SendDlgItemMessage(page, kStyle, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
  // BM_SETIMAGE returns the bitmap shown before, which the button does not free. Deleting it here
  // keeps GDI objects from piling up at each refill; the comparison guards the bitmap that has
  // just been set.
  if (old && old != picture) DeleteObject(old);
}

// The cross-check of the three heights against the page's style.
bool HeightsFitStyle(HWND page, int control) {
  // The heights come from the page rather than the segments, so the value just typed takes part in
  // the check before it is stored.
  const float base = GetDialogLength(page, kBaseHeight);
  const float c = GetDialogLength(page, kHeightC);
  const float d = GetDialogLength(page, kHeightD);
  // Styles 4 to 7 need D at or above the greater of the other two, whichever height is edited.
  // With base 96 and C 120, a D of 110 is refused and 120 is accepted.
  if (WallPageStyle >= 4 && WallPageStyle <= 7) return d >= std::fmax(base, c);
  // Styles 8 to 11 need C at or above the base. With C at 96, a base of 97 is refused. An edit of
  // D skips the rule, as D plays no part in it.
  if (control != kHeightD && WallPageStyle >= 8 && WallPageStyle <= 11) return c >= base;
  return true;
}

// ----- fills

void SetThicknessRadio(HWND page, int radio) { CheckRadioButton(page, kFirstPreset, kCustom, radio); }

void EnableReflectivity(HWND page, bool on) {
  for (int id : {kReflectivityGroup, kReflectivityNone, kReflectivityShiny, kReflectivityFrame, kReflectivityText,
                 kReflectivity})
    Enable(page, id, on);
}

// The flag is raised but not cleared here, so the caller must pass it in as false.
int32_t CountSelectedWalls(bool* fewPoints) {
  int32_t n = 0;
  ForEachSelectedObjectOfKinds(kWalls, [&](ObjectRecord* w) {
    ++n;
    if (w->pointCount < 3) *fewPoints = true;
  });
  return n;
}

void FillSegment(HWND page, const OutlinePoint* p, DesignSettings* s, bool first) {
  // The count grows per selected segment, not per wall: a closed wall with four selected points
  // adds four.
  ++PageObjectCount;
  const WallTopProfile top = WallTopProfileOf(p);
  SetPropertyEditValue(kBaseHeight, top.heightA, s, page, first);
  SetPropertyEditValue(kHeightC, top.heightB, s, page, first);
  SetPropertyEditValue(kHeightD, top.peakHeight, s, page, first);
  for (auto [id, pitch] : {std::pair{kPitchA, top.pitchA}, std::pair{kPitchB, top.pitchB}}) {
    // The sign of the pitch read back is dropped before the comparison. A segment whose pitch
    // differs from the one shown blanks the field.
    if (first) SetDialogAngleFormatted(page, id, pitch, 0);
    else if (std::fabs(GetDialogPitch(page, id)) != pitch) SetDlgItemText(page, id, "");
  }
  // These bits mean "no", so a box is checked when its bit is clear.
  SetPropertyCheck(page, kAutoDim, !(p->flags & kWallNoAutoDimensions), first);
  SetPropertyCheck(page, kCallouts, !(p->flags & kWallNoCallouts), first);
  SetPropertyRadio(page, WallDimensionReference(p) ? kSurfaces : kCentres, kCentres, kSurfaces, first);
  const int32_t style = top.style;
  MergePageValue(&WallPageStyle, style, first);
  // The segment's own style is used, not the merged one. A mixed merged value would hide nothing,
  // leaving fields on show that some of the segments do not use.
  HideUnusedFields(page, style);
  SetStylePicture(page, WallPageStyle);
}

void FillWall(HWND page, ObjectRecord* wall, DesignSettings* s, bool first) {
  bool fewPoints = false;
  Enable(page, kCeilingFloor, true);
  // Ceiling/Floor needs exactly one selected wall, with at least three points. The whole selection
  // is counted again for each wall filled, so the answer does not depend on fill order.
  if (CountSelectedWalls(&fewPoints) > 1 || fewPoints) Enable(page, kCeilingFloor, false);

  // The first wall alone switches these off, and any exterior wall switches them on. An interior
  // and an exterior wall selected together therefore leave them enabled in either order.
  if (first) for (int id : {kAutoFloor, kFoundation, kFootingWidth, kWidthLabel}) Enable(page, id, false);
  if (IsExterior(wall))
    for (int id : {kAutoFloor, kDepth, kDepthLabel, kFoundation, kFootingWidth, kWidthLabel}) Enable(page, id, true);
  Enable(page, kDepth, true);
  Enable(page, kDepthLabel, true);

  FillReflectivityBar(page, WallReflectivity(wall), first);

  const bool metric = IsMetric(s);
  const int radio = WallThicknessRadio(wall->width, metric);
  // The custom field shows the wall's width when no preset matches, and the remembered custom
  // thickness otherwise. In English units a 4.5 wall shows 4.5 under Custom; a 4 wall checks radio
  // 9 and leaves the remembered value in the field.
  const float shown = radio == kCustom ? wall->width : s->customWallThickness;
  if (first) {
    SetDialogLength(page, kCustomThickness, shown, 1);
    SetThicknessRadio(page, radio);
    SetFocus(GetDlgItem(page, radio));
  } else {
    // Walls of 4 and 6 inches both contribute the remembered custom value, so the field keeps its
    // text while the radios disagree and none stays checked.
    SetPropertyEditValue(kCustomThickness, shown, s, page, 0);
    SetPropertyRadio(page, radio, kFirstPreset, kCustom, false);
  }

  SetPropertyEditValue(kStudSpacing, wall->kindValues[1], s, page, first);

  SetPropertyEditValue(kDepth, wall->kindValues[kWallAutoFlooringDepth], s, page, first);
  // An interiorFlag of 0 means the automatic floor is on.
  SetPropertyCheck(page, kAutoFloor, wall->interiorFlag == 0, first);
  // The merged box is read back instead of this wall's flag, so the group stays disabled when the
  // walls disagree and the box is left unchecked.
  EnableReflectivity(page, IsDlgButtonChecked(page, kAutoFloor) == BST_CHECKED);

  SetPropertyEditValue(kFootingWidth, wall->kindValues[kWallFootingWidth], s, page, first);
  // The stored flag is 1 for on and 2 for off, so bit 0 alone tells them apart. Interior walls
  // count as having no foundation.
  SetPropertyCheck(page, kFoundation, IsExterior(wall) && (WallFoundationFlag(wall) & 1), first);

  // Stays set until a selected segment has really been loaded, so unselected segments at the start
  // of the outline do not use it up.
  bool segmentFirst = first;
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) {
    // The last point of a closed wall pairs with the first one to form the closing segment. The
    // test against firstPoint keeps a single-point outline from pairing with itself. Both ends
    // must be selected for a segment to count.
    const OutlinePoint* q = p->next ? p->next : (wall->closed && p != wall->firstPoint ? wall->firstPoint : nullptr);
    if (!q || !p->selected || !q->selected) continue;
    FillSegment(page, p, s, segmentFirst);
    segmentFirst = false;
  }
}

void FillTool(HWND page, DesignSettings* s) {
  const int32_t tool = ActiveToolId;
  const bool interiorTool = tool == kToolWallInterior || tool == kToolWallInteriorLength;
  const bool exteriorTool = tool == kToolWallExterior || tool == kToolWallExteriorLength;
  // Tools that are neither interior nor exterior keep these controls enabled, but the boxes below
  // start unchecked and the depth shows 0.
  for (int id : {kAutoFloor, kDepth, kDepthLabel, kFoundation, kFootingWidth, kWidthLabel})
    Enable(page, id, !interiorTool);
  Enable(page, kCeilingFloor, false);

  const bool metric = IsMetric(s);
  const int radio = WallThicknessRadio(s->wallThickness, metric);
  const float shown = metric && radio == kCustom ? s->wallThickness : s->customWallThickness;
  SetDialogLength(page, kCustomThickness, shown, 1);
  SetThicknessRadio(page, radio);
  SetFocus(GetDlgItem(page, radio));

  SetDialogLength(page, kStudSpacing, s->DefaultStudSpacing, 0);
  SetDialogLength(page, kDepth, exteriorTool ? s->autoFlooringDepth : 0.0f, 0);
  // As with interiorFlag on a wall, an autoFlooring of 0 means on.
  CheckDlgButton(page, kAutoFloor, exteriorTool && s->autoFlooring == 0 ? BST_CHECKED : BST_UNCHECKED);
  SetDialogLength(page, kFootingWidth, s->footingWidth, 0);
  CheckDlgButton(page, kFoundation, exteriorTool && s->wallFoundation == 1 ? BST_CHECKED : BST_UNCHECKED);

  SetDialogLength(page, kBaseHeight, s->wallHeight, 0);
  SetDialogLength(page, kHeightC, s->wallHeightC, 0);
  SetDialogLength(page, kHeightD, s->wallHeightD, 0);
  SetDialogAngleFormatted(page, kPitchA, s->wallPitchA, 0);
  SetDialogAngleFormatted(page, kPitchB, s->wallPitchB, 0);
  CheckDlgButton(page, kAutoDim, s->wallDimensionFlags & kWallNoAutoDimensions ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(page, kCallouts, s->wallDimensionFlags & kWallNoCallouts ? BST_UNCHECKED : BST_CHECKED);

  // Filling the page for a tool also writes to the settings: the dimension reference goes back to
  // centres, and Surfaces is disabled to match.
  s->wallDimensionSurfaces = 0;
  CheckDlgButton(page, kCentres, BST_CHECKED);
  CheckDlgButton(page, kSurfaces, BST_UNCHECKED);
  Enable(page, kSurfaces, false);

  WallPageStyle = s->wallStyle;
  HideUnusedFields(page, WallPageStyle);
  SetStylePicture(page, WallPageStyle);
}

// ----- edits

// A wall is built again after a change of its outline values, its attachments fitted and its
// 3D model refreshed (through the model's builder table).
void RebuildWallForPage(ObjectRecord* wall) {
  BuilderSteps& steps = TheBuilderSteps();
  // The step may hand back a different record, so everything after it must use the returned
  // pointer. A null result ends the work.
  if (steps.rebuildWall) wall = steps.rebuildWall(wall);
  if (!wall) return;
  if (steps.fitWallAttachments) steps.fitWallAttachments(wall);
  UpdateObject3D(wall);
}

// Every selected wall (exterior ones only when asked); true when one was visited.
template <typename Change>
bool ChangeWalls(bool exteriorOnly, bool rebuild, Change change) {
  // Walls are gathered during the walk and rebuilt after it, because a rebuild may replace a
  // record while the selection is still being visited.
  std::vector<ObjectRecord*> changed;
  ForEachSelectedObjectOfKinds(kWalls, [&](ObjectRecord* w) {
    if (exteriorOnly && !IsExterior(w)) return;
    change(w);
    changed.push_back(w);
  });
  if (rebuild)
    for (ObjectRecord* w : changed) RebuildWallForPage(w);
  // Reports that a wall was visited, even if its value was the same as before. Callers use it to
  // decide on defaults and undo.
  return !changed.empty();
}

// Every selected segment; each wall with one is rebuilt once when asked.
template <typename Change>
void ChangeSegments(bool rebuild, Change change) {
  std::vector<ObjectRecord*> walls;
  ForEachSelectedWallSegment([&](ObjectRecord* wall, OutlinePoint* p) {
    change(p);
    // Comparing with the last entry is enough to list a wall once while its segments arrive one
    // after another.
    if (walls.empty() || walls.back() != wall) walls.push_back(wall);
  });
  if (rebuild)
    for (ObjectRecord* w : walls) RebuildWallForPage(w);
}

void FinishWithoutRefresh(const char* label) {
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
  PushUndoState(LookupUiText(label));
}

// Applies to interior and exterior walls alike. The defaults in the settings are left to the
// callers.
void ApplyThickness(float v) {
  ChangeWalls(false, true, [&](ObjectRecord* w) { w->width = v; });
}

// A committed edit field; false refuses what was typed.
bool ApplyField(HWND page, int control, DesignSettings* s) {
  // Each case checks its value before writing anything, so a refusal leaves walls and settings as
  // they were. The ranges are written as a negated "inside" test, which also refuses a NaN.
  switch (control) {
    case kCustomThickness: {
      const float v = GetDialogLength(page, control);
      // Both limits are excluded: 0.1 and 73 are refused.
      if (!(v > 0.1f && v < 73.0f)) return false;
      s->wallThickness = s->customWallThickness = v;
      ApplyThickness(v);
      SetFocus(GetDlgItem(page, kCustom));
      FinishPropertyEdit("Custom Wall Thickness");
      return true;
    }
    case kStudSpacing: {
      const float v = GetDialogLength(page, control);
      if (!(v > 1.9f && v < 73.0f)) return false;
      s->DefaultStudSpacing = v;
      // Stud spacing changes no outline, so the walls are stored without a rebuild.
      ChangeWalls(false, false, [&](ObjectRecord* w) { w->kindValues[1] = v; });
      FinishWithoutRefresh("Wall Stud Spacing");
      return true;
    }
    case kBaseHeight:
    case kHeightC:
    case kHeightD: {
      if (!HeightsFitStyle(page, control)) return false;
      const float v = GetDialogLength(page, control);
      if (!(v > 0.01f && v < 10000.0f)) return false;
      // The edited control selects both the segment value and the matching default, and the two
      // selections have to stay in step.
      const WallSegmentValue which = control == kBaseHeight ? kWallBaseHeight
                                     : control == kHeightC  ? kWallHeightC
                                                            : kWallHeightD;
      (control == kBaseHeight ? s->wallHeight : control == kHeightC ? s->wallHeightC : s->wallHeightD) = v;
      ChangeSegments(true, [&](OutlinePoint* p) { SetWallSegmentFloat(p, which, v); });
      FinishPropertyEdit(control == kBaseHeight ? "Wall Base Height"
                         : control == kHeightC  ? "Wall Height C"
                                                : "Wall Height D");
      return true;
    }
    case kPitchA:
    case kPitchB: {
      // The sign is dropped, so -8 is stored as 8. The limit applies to the size, and 60 is
      // refused.
      const float v = std::fabs(GetDialogPitch(page, control));
      if (!(v > 0.01f && v < 51.0f)) return false;
      (control == kPitchA ? s->wallPitchA : s->wallPitchB) = v;
      const WallSegmentValue which = control == kPitchA ? kWallPitchA : kWallPitchB;
      ChangeSegments(true, [&](OutlinePoint* p) { SetWallSegmentFloat(p, which, v); });
      FinishPropertyEdit(control == kPitchA ? "Wall Pitch A" : "Wall Pitch B");
      return true;
    }
    case kDepth: {
      const float v = GetDialogLength(page, control);
      // Unlike the other lengths, 0 is accepted, because it is the way to switch the floor off by
      // typing.
      if (!(v >= 0.0f && v < 121.0f)) return false;
      const bool changed = ChangeWalls(false, true, [&](ObjectRecord* w) {
        w->kindValues[kWallAutoFlooringDepth] = v;
        // A depth of 0 turns Auto-Floor off. Any other depth leaves the flag alone, so typing one
        // does not turn it on.
        if (v == 0.0f) w->interiorFlag = 1;
      });
      // The default follows only when a wall took the value, and the same result is passed on to
      // FinishPropertyEdit.
      if (changed) s->autoFlooringDepth = v;
      SetFocus(GetDlgItem(page, kAutoFloor));
      FinishPropertyEdit("Auto-Flooring Depth", changed);
      if (changed) UpdatePropertiesPane(1);
      return true;
    }
    case kFootingWidth: {
      const float v = GetDialogLength(page, control);
      if (!(v > 0.1f && v < 121.0f)) return false;
      // Entering a footing width implies a foundation, so the default and the selected exterior
      // walls are switched on along with it.
      s->wallFoundation = 1;
      s->footingWidth = v;
      ChangeWalls(true, true, [&](ObjectRecord* w) {
        SetWallFoundationFlag(w, 1);
        w->kindValues[kWallFootingWidth] = v;
      });
      FinishPropertyEdit("Foundation Footing Width");
      return true;
    }
    default: return true;
  }
}

void ApplyDimensionFlag(HWND page, int control, int32_t bit, DesignSettings* s, const char* label) {
  const bool on = IsDlgButtonChecked(page, control) == BST_CHECKED;
  // Checked means the "no" bit is cleared, in the defaults as well as in the selected segments.
  if (on) s->wallDimensionFlags &= ~bit;
  else s->wallDimensionFlags |= bit;
  ChangeSegments(false, [&](OutlinePoint* p) { p->flags = on ? (p->flags & ~bit) : (p->flags | bit); });
  FinishPropertyEdit(label);
}

void ChooseStyle(HWND page, DesignSettings* s) {
  HWND button = GetDlgItem(page, kStyle);
  HMENU menu = CreatePopupMenu();
  // A menu does not own the bitmaps of its items. The handles are kept so they can be deleted once
  // the menu is destroyed.
  std::vector<HBITMAP> pictures;
  for (int n = 0; n < 12; ++n) {
    if (n > 0) AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    HBITMAP picture = LoadBitmap(ProgramResources(), MAKEINTRESOURCE(kStylePictures + n));
    pictures.push_back(picture);
    // The command id equals the picture id, so picking 305 means style 5. A mixed page style
    // matches no item and leaves all of them unchecked.
    AppendMenu(menu, MF_BITMAP | (n == WallPageStyle ? MF_CHECKED : MF_UNCHECKED), kStylePictures + n,
               reinterpret_cast<LPCSTR>(picture));
  }
  RECT r{};
  GetWindowRect(button, &r);
  // TPM_RETURNCMD returns the picked id here, so the frame that owns the menu receives no command
  // for it.
  UINT choice = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTALIGN | TPM_VCENTERALIGN,
                                                 r.left, (r.top + r.bottom) / 2, 0, TheProgram().frame, nullptr));
  DestroyMenu(menu);
  for (HBITMAP picture : pictures)
    if (picture) DeleteObject(picture);
  if (choice < static_cast<UINT>(kStylePictures) || choice > static_cast<UINT>(kStylePictures + 11))
    choice = kStylePictures;
  const int32_t style = static_cast<int32_t>(choice) - kStylePictures;
  // All fields come back first, as HideUnusedFields cannot show the ones the previous style had
  // hidden.
  ShowHeightFields(page, {true, true, true, true});
  HideUnusedFields(page, style);
  WallPageStyle = style;
  s->wallStyle = style;
  SetStylePicture(page, style);
  ChangeSegments(true, [&](OutlinePoint* p) { SetWallStyle(p, style); });
  FinishPropertyEdit("Wall Style");
}

void HandleCommand(HWND page, int control, int code, DesignSettings* s) {
  switch (control) {
    case kCustomThickness:
      // EN_UPDATE arrives while the user types, so this moves the radio alone; the wall changes
      // when the edit is committed. The message then continues into the second switch.
      if (code == EN_UPDATE) SetThicknessRadio(page, kCustom);
      break;
    case kFootingWidth:
      if (code == EN_UPDATE) CheckDlgButton(page, kFoundation, BST_CHECKED);
      break;
    default: break;
  }
  switch (control) {
    case kCustomThickness:
    case kStudSpacing:
    case kBaseHeight:
    case kHeightC:
    case kHeightD:
    case kDepth:
    case kFootingWidth:
    case kPitchA:
    case kPitchB: {
      const int32_t type = control == kPitchA || control == kPitchB ? kPropertyPitch : kPropertyLength;
      // ApplyField runs only when HandlePropertyEdit returns true, and a false from ApplyField
      // sends the field to RefusePropertyInput.
      if (HandlePropertyEdit(page, control, code, s, type) && !ApplyField(page, control, s))
        RefusePropertyInput(page, control);
      return;
    }
    default: break;
  }
  if (code != BN_CLICKED) return;
  if (control >= kFirstPreset && control <= kCustom) {
    const float v = control == kCustom ? GetDialogLength(page, kCustomThickness)
                                       : WallThicknessPreset(control, IsMetric(s));
    SetThicknessRadio(page, control);
    // A custom field that reads 0.1 or less moves the radio but changes no wall. A preset leaves
    // customWallThickness alone, so the custom value can be chosen again later.
    if (v > 0.1f) {
      s->wallThickness = v;
      ApplyThickness(v);
      FinishPropertyEdit("Wall Thickness");
    }
    return;
  }
  switch (control) {
    case kAutoDim: ApplyDimensionFlag(page, control, kWallNoAutoDimensions, s, "Wall Auto-Dimensions"); break;
    case kCallouts: ApplyDimensionFlag(page, control, kWallNoCallouts, s, "Wall Callouts"); break;
    case kAutoFloor: {
      const bool on = IsDlgButtonChecked(page, control) == BST_CHECKED;
      const bool changed = ChangeWalls(true, true, [&](ObjectRecord* w) {
        w->interiorFlag = on ? 0 : 1;
        // Switching the floor on with a depth under 0.1 gives the wall 0.5, so that the box does
        // not turn on a floor with no depth.
        if (on && w->kindValues[kWallAutoFlooringDepth] < 0.1f) w->kindValues[kWallAutoFlooringDepth] = 0.5f;
      });
      if (changed) s->autoFlooring = on ? 0 : 1;
      FinishPropertyEdit("Wall Auto-Flooring", changed);
      if (changed) UpdatePropertiesPane(1);
      break;
    }
    case kFoundation: {
      const int32_t flag = IsDlgButtonChecked(page, control) == BST_CHECKED ? 1 : 2;
      s->wallFoundation = flag;
      ChangeWalls(true, true, [&](ObjectRecord* w) { SetWallFoundationFlag(w, flag); });
      FinishPropertyEdit("Wall Foundation");
      break;
    }
    case kFlipDims:
      // Each segment is flipped from its own state, so segments that differed before still differ
      // afterwards.
      ChangeSegments(false, [](OutlinePoint* p) { SetWallDimensionFlip(p, WallDimensionFlip(p) ? 0 : 1); });
      FinishPropertyEdit("Flip Wall Dimensions");
      break;
    case kCentres:
    case kSurfaces: {
      const int16_t reference = control == kSurfaces ? 1 : 0;
      s->wallDimensionSurfaces = reference;
      ChangeSegments(false, [&](OutlinePoint* p) { SetWallDimensionReference(p, reference); });
      FinishPropertyEdit(reference ? "Dimension Wall Surfaces" : "Dimension Wall Centers");
      break;
    }
    case kStyle: ChooseStyle(page, s); break;
    case kCeilingFloor:
      // SendMessage returns after the frame has handled the command, so focus moves to the canvas
      // last.
      if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, MAKEWPARAM(kCmdDesignCeilingFloor, 0), 0);
      if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
      break;
    default: break;
  }
}

void MoveReflectivity(HWND page, int code, int thumb) {
  const int32_t v = StepReflectivityBar(page, code, thumb);
  // A negative result means the scroll code asked for no step, as at the end of a drag.
  if (v < 0) return;
  ChangeWalls(false, false, [&](ObjectRecord* w) {
    SetWallReflectivity(w, static_cast<float>(v));
    // The wall is flagged for its 3D model instead of going through RebuildWallForPage, and no
    // undo step is recorded here while the slider moves.
    w->rebuild3D = 1;
  });
}

// The blue line at the left of the base height field.
void PaintMark(HWND page) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(page, &ps);
  RECT r{};
  GetWindowRect(GetDlgItem(page, kBaseHeight), &r);
  // Converts the rectangle from screen to page coordinates by treating its corners as two points.
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 255));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, r.left - 7, r.top + 4, nullptr);
  LineTo(dc, r.left - 7, r.bottom - 4);
  // The pen must leave the device context before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
  EndPaint(page, &ps);
}

}  // namespace

// Radio 9 gives 4 in English units and 3.937 in metric. Custom and ids outside the range give 0.
float WallThicknessPreset(int radio, bool metric) {
  if (radio < kFirstPreset || radio > kLastPreset) return 0.0f;
  return (metric ? kMetricPresets : kEnglishPresets)[radio - kFirstPreset];
}

int WallThicknessRadio(float thickness, bool metric) {
  for (int radio = kFirstPreset; radio <= kLastPreset; ++radio)
    if (WallThicknessPreset(radio, metric) == thickness) return radio;
  return kCustom;
}

int WallPageStylePicture() { return g_stylePicture; }

void FillWallPropertyPage(HWND page, ObjectRecord* wall, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  SetUnitLabels(page, s);
  // Must come before the fill, or fields hidden by an earlier style would stay hidden.
  ShowHeightFields(page, {true, true, true, true});
  Show(page, kBaseHeight, true);
  Enable(page, kSurfaces, true);
  Show(page, kCeilingFloor, true);
  EnableReflectivity(page, false);
  if (wall) FillWall(page, wall, s, first);
  else FillTool(page, s);
  // Takes the focus back from the thickness radio that the fills give it to.
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
}

HWND CreateWallPropertyPage() {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(3000), TheProgram().frame, WallPropertyPageProc);
}

INT_PTR WallPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: PlacePropertyPage(page); return TRUE;
    case WM_PAINT:
      // With nothing to repaint the message is left to the default dialog handling.
      if (!GetUpdateRect(page, nullptr, FALSE)) return 0;
      PaintMark(page);
      return TRUE;
    case WM_COMMAND: {
      // Controls are ignored unless there is a design with settings and a working floor, which the
      // edits below rely on.
      if (!ActiveDesign || !ActiveDesign->settings || !ActiveDesign->workingFloor) return 0;
      HandleCommand(page, LOWORD(wParam), HIWORD(wParam), ActiveDesign->settings);
      return 0;
    }
    case WM_HSCROLL:
      if (!ActiveDesign || !ActiveDesign->settings || !ActiveDesign->workingFloor) return 0;
      // lParam carries the handle of the bar that sent the message, so other scroll bars are
      // ignored.
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(page, kReflectivity))
        MoveReflectivity(page, LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
      return 0;
    default: return 0;
  }
}
