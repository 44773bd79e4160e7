/*
 * Shows and edits the style, size and trim of skylights in a modeless dialog. The fill function
 * takes one skylight per call and merges it with those already shown, or takes null and shows the
 * design's defaults. Edits come back through the dialog procedure: typed sizes go by the field
 * table to StoreField, the style button to ChooseStyle, and both hand their change to
 * ChangeSkylights. SkylightStyleIcon carries the shown picture from filling to the style menu,
 * where it decides which item is checked.
 */
#include "pages/skylight_page.h"

#include <vector>

#include "builders/skylight_outline.h"
#include "core/program/builder_steps.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/geometry/plan_view_state.h"
#include "core/kinds/roof_attachment.h"
#include "core/records/selection.h"
#include "core/text/units.h"
#include "library/component_library.h"
#include "library/library_state.h"
#include "pages/field_tables.h"
#include "services/dialog_fields.h"
#include "pages/opening_pages.h"
#include "pages/properties_pane.h"
#include "pages/property_fields.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "services/program_services.h"
#include "view3d/render_items.h"

int32_t SkylightStyleIcon = kMixedPageValue;

namespace {

using namespace SkylightPage;

// Styles 800-806: picture, menu item, own height.
struct StyleRow {
  int32_t picture;
  bool height;
};
// Row i belongs to style 800 + i and menu item 10 + i, so the order is fixed: style 804 is row 4,
// with picture 365, a height and item 14. A row added at the end also needs kLastStyleItem raised,
// as ChooseStyle drops choices above it.
constexpr StyleRow kStyles[] = {{371, true},  {367, false}, {368, false}, {352, false},
                                {365, true},  {363, false}, {372, true}};
constexpr int kStyleCount = sizeof kStyles / sizeof kStyles[0];
// The items the menu offers; 13 to 15 are only ever checked.
constexpr int kOfferedItems[] = {10, 11, 12, 16};


SkylightData* DataOf(ObjectRecord* skylight) { return static_cast<SkylightData*>(skylight->kindData); }

bool IsRoof(const ObjectRecord* o) { return o->kind == ObjectKind::Roof || o->kind == ObjectKind::FreehandRoof; }

// The selected skylights of the working floor's roofs that have their data, then every roof of
// the floor refitted and rebuilt, whether it held a changed skylight or not.
template <typename Change>
void ChangeSkylights(Change change) {
  LayerRecord* floor = ActiveDesign ? ActiveDesign->workingFloor : nullptr;
  if (!floor) return;
  for (ObjectRecord* roof = floor->firstObject; roof; roof = roof->next) {
    if (!IsRoof(roof)) continue;
    for (ObjectRecord* c = roof->firstChild; c; c = c->next)
      if (c->kind == ObjectKind::Skylight && IsObjectSelected(c) && DataOf(c)) change(c, roof, DataOf(c));
  }
  // The refit waits for a second pass, so that it sees all the changes together and runs once per
  // roof however many of its skylights changed.
  BuilderSteps& steps = TheBuilderSteps();
  for (ObjectRecord* roof = floor->firstObject; roof; roof = roof->next) {
    if (!IsRoof(roof)) continue;
    if (steps.fitRoofAttachments) steps.fitRoofAttachments(roof);
    if (steps.rebuildFreehandRoof && roof->kind == ObjectKind::FreehandRoof) steps.rebuildFreehandRoof(roof);
    UpdateObject3D(roof);
  }
}

void ShowHeight(HWND page, bool shown) {
  ShowControl(page, kHeight, shown);
  ShowControl(page, kHeightLabel, shown);
}

// The slots dereference the skylight's data, so it must have been checked beforehand, as
// ChangeSkylights and the fill function do.
float* SkylightWidthSlot(ObjectRecord* o) { return &DataOf(o)->width; }
float* SkylightDepthSlot(ObjectRecord* o) { return &DataOf(o)->depth; }
float* SkylightTrimSlot(ObjectRecord* o) { return &DataOf(o)->trimWidth; }

// A skylight keeps plan points while the defaults stay in design lengths: typing 30 stores 30
// converted to points in the skylight and plain 30 in the settings. The height field edits the
// member named depth.
const PageField kFields[] = {
    {.control = kWidth, .label = "Skylight Width", .object = SkylightWidthSlot,
     .byDefault = [](DesignSettings* s) { return &s->skylightWidth; }, .objectInPoints = true, .type = kPropertyLength},
    {.control = kHeight, .label = "Skylight Height", .object = SkylightDepthSlot,
     .byDefault = [](DesignSettings* s) { return &s->skylightHeight; }, .objectInPoints = true,
     .type = kPropertyLength},
    {.control = kTrim, .label = "Skylight Trim Width", .object = SkylightTrimSlot,
     .byDefault = [](DesignSettings* s) { return &s->skylightTrimWidth; }, .objectInPoints = true,
     .type = kPropertyLength},
};

// A skylight is reshaped only when the value is new to it.
void StoreField(const PageField& field, float stored) {
  // The value arrives in plan points. It is written before the reshape, which takes the new size
  // from the skylight's data.
  ChangeSkylights([&](ObjectRecord* skylight, ObjectRecord* roof, SkylightData*) {
    float* slot = field.object(skylight);
    if (*slot == stored) return;
    *slot = stored;
    ReshapeSkylight(skylight, roof, true);
  });
}

void ChooseStyle(HWND page, DesignSettings* s) {
  std::vector<HBITMAP> pictures;
  bool all = true;
  // All seven pictures are loaded, though only four are offered, so that the vector can be indexed
  // by row. One failed load leaves the menu without items.
  for (const StyleRow& row : kStyles) {
    pictures.push_back(LoadBitmap(ProgramResources(), MAKEINTRESOURCE(row.picture)));
    all = all && pictures.back();
  }
  HMENU menu = CreatePopupMenu();
  if (all) {
    for (int item : kOfferedItems) {
      if (item == kLastStyleItem) AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      // Item 16 takes pictures[6]. A bitmap item only refers to its picture, so the bitmaps must
      // stay alive while the menu is in use.
      AppendMenu(menu, MF_BITMAP, item, reinterpret_cast<LPCSTR>(pictures[item - kFirstStyleItem]));
    }
  }
  for (int i = 0; i < kStyleCount; ++i)
    if (kStyles[i].picture == SkylightStyleIcon) SetMenuCheck(menu, static_cast<int16_t>(kFirstStyleItem + i), 1);
  const UINT choice = TrackStyleMenu(menu, GetDlgItem(page, kStyle));
  // Destroying the menu does not free its bitmaps, so they are deleted separately afterwards; a
  // failed load left a null, which is skipped.
  DestroyMenu(menu);
  for (HBITMAP picture : pictures)
    if (picture) DeleteObject(picture);
  // A result of 0 lies below the first item and returns before the default, the pane or a skylight
  // is touched.
  if (choice < static_cast<UINT>(kFirstStyleItem) || choice > static_cast<UINT>(kLastStyleItem)) return;
  const int index = static_cast<int>(choice) - kFirstStyleItem;
  const int16_t style = static_cast<int16_t>(kFirstStyle + index);
  s->skylightStyle = style;
  PaneContentId = style == kCustomStyle ? kPaneWindowsLibrary : kSkylightTool;
  SkylightStyleIcon = kStyles[index].picture;
  SetButtonPicture(page, kStyle, SkylightStyleIcon);
  if (style == kCustomStyle) EnterComponentLibrary(false);
  else LeaveComponentLibrary();
  ShowHeight(page, kStyles[index].height);
  ShowControl(page, kCategories, style == kCustomStyle);
  ChangeSkylights([&](ObjectRecord* skylight, ObjectRecord* roof, SkylightData* d) {
    if (d->shape == style) return;
    d->shape = style;
    ReshapeSkylight(skylight, roof, true);
  });
  // Called after all skylights have been changed, so one choice makes one undo step.
  FinishPropertyEdit("Skylight Style", true);
}

// The page's own place at the right of the frame.
void PlaceSkylightPage(HWND page) {
  if (!TheProgram().frame) return;
  // With a 17-pixel scroll bar v is 18: the page is 91 wide and starts 92 left of the client's
  // right edge, which leaves one pixel. In a client area 700 high it runs from 25 to 682, with 18
  // free below.
  int scroll = GetSystemMetrics(SM_CXVSCROLL);
  if (scroll < 1) scroll = 15;
  const int v = scroll + 1;
  RECT rc{};
  GetClientRect(TheProgram().frame, &rc);
  MoveWindow(page, rc.right - (v + 74), rc.top + 25, v + 73, rc.bottom - rc.top - 43, TRUE);
  SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace

// Style 803 gives row 3 and picture 352; style 799 gives -1, which the lower bound catches, and
// takes row 0.
int32_t SkylightStylePicture(int32_t style) {
  const int i = style - kFirstStyle;
  return i >= 0 && i < kStyleCount ? kStyles[i].picture : kStyles[0].picture;
}

int32_t SkylightStyleItem(int32_t style) {
  const int i = style - kFirstStyle;
  return i >= 0 && i < kStyleCount ? kFirstStyleItem + i : 0;
}

bool SkylightStyleHasHeight(int32_t style) {
  const int i = style - kFirstStyle;
  return i >= 0 && i < kStyleCount ? kStyles[i].height : true;
}

// Call it once per selected skylight, with first true only for the first. Sizes and picture merge
// over the calls, but the visibility of the height and category controls is set anew each time, so
// the last skylight filled decides it.
void FillSkylightPropertyPage(HWND page, ObjectRecord* skylight, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  int32_t style = s->skylightStyle;
  if (skylight) {
    if (skylight->kind != ObjectKind::Skylight || !DataOf(skylight)) return;
    style = DataOf(skylight)->shape;
    for (const PageField& f : kFields) ShowObjectPageField(page, f, skylight, first);
  } else {
    if (SavedSelection(kLibraryBarWindowComponents) < 1) SavedSelection(kLibraryBarWindowComponents) = 1;
    // The defaults are a single set of values, so their picture must replace whatever an earlier
    // fill left in SkylightStyleIcon.
    first = true;
    for (const PageField& f : kFields) ShowDefaultPageField(page, f);
  }
  if (style != kCustomStyle) ShowControl(page, kCategories, false);
  ShowHeight(page, SkylightStyleHasHeight(style));
  if (style == kCustomStyle) {
    EnterComponentLibrary(false);
    ShowControl(page, kCategories, true);
  }
  // Styles 800 and 801 merge pictures 371 and 367 into the mixed value, which reaches the button
  // as 0, no picture.
  MergePageValue(&SkylightStyleIcon, SkylightStylePicture(style), first);
  SetButtonPicture(page, kStyle, SkylightStyleIcon == kMixedPageValue ? 0 : SkylightStyleIcon);
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
}

HWND CreateSkylightPropertyPage() {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(3037), TheProgram().frame, SkylightPropertyPageProc);
}

INT_PTR SkylightPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  DesignRecord* design = ActiveDesign;
  // Needed for commands, since ChooseStyle uses the settings without a check of its own.
  // WM_INITDIALOG can arrive without a design and does its own test.
  const bool ready = design && design->settings && design->workingFloor;
  switch (message) {
    case WM_INITDIALOG:
      PlaceSkylightPage(page);
      SetButtonPicture(page, kCategories, 6002);
      if (design && design->settings && design->settings->skylightStyle == kCustomStyle) EnterComponentLibrary(false);
      else ResetComponentLibrary();
      return TRUE;
    case WM_COMMAND: {
      if (!ready) return 0;
      const int control = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (HandlePageFieldCommand(page, kFields, control, code, design, StoreField)) return 0;
      switch (control) {
        case kStyle:
          if (code == BN_CLICKED) ChooseStyle(page, design->settings);
          break;
        case kCategories:
          if (code == BN_CLICKED) ChooseComponentCategory(GetDlgItem(page, kCategories), false);
          break;
        default: break;
      }
      return 0;
    }
    default: return 0;
  }
}
