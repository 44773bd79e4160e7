/*
 * Runs the property page for windows in a plan: it fills the controls from selected windows or
 * from the design's defaults, and writes edits back. Control enters through the dialog procedure,
 * which hands numeric fields to the shared field table, style picks to a bitmap menu and scroll
 * bar steps to the grill code. Style and grill edits change the default settings as well as the
 * selected windows, then finish with one property edit. Two globals hold what the page shows, the
 * style picture and the grill counts, with special values for a selection that disagrees.
 */
#include "pages/window_page.h"

#include <vector>

#include "builders/custom_components.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/geometry/plan_view_state.h"
#include "core/text/units.h"
#include "files/undo_ring.h"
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
#include "services/shell_requests.h"
#include "services/program_services.h"

// Holds a picture resource number, not a style number. The same numbers serve as menu command ids,
// which is how the style menu finds the item to check; kMixedPageValue means the filled windows
// have different pictures.
int32_t WindowStyleIcon = kMixedPageValue;
// Columns first, then rows. Both become -1 when the filled windows disagree, and the preview then
// draws just its frame.
int16_t WindowPageGrill[2] = {0, 1};

namespace {

using namespace WindowPage;


// The cast is unchecked, so the record must already be known to be a window. The result can be
// null, and callers test for that before using it.
OpeningData* DataOf(ObjectRecord* window) { return static_cast<OpeningData*>(window->kindData); }

// Style, picture, the menu item giving the style.
struct StyleRow {
  int16_t first, last;
  int32_t picture;
};
// Ranges are inclusive at both ends. Styles in one range share a picture, so going from style to
// picture and back can change the number: 606 gives 355, and 355 gives 605. The grill style is
// absent because its picture also depends on its counts.
constexpr StyleRow kStyles[] = {
    {601, 601, 352}, {602, 602, 356}, {603, 603, 358}, {604, 604, 354}, {605, 606, 355},
    {607, 608, 359}, {609, 610, 353}, {611, 612, 361}, {613, 613, 360}, {614, 615, 362},
    {616, 617, 364}, {618, 618, 363}, {619, 619, 365}, {620, 621, 366}, {622, 622, 367},
    {623, 623, 368}, {624, 625, 357}, {626, 626, 369},
};
// Styles whose height follows their width. The page disables the height box for them, and both
// style and width edits copy the width into the height.
constexpr int16_t kFixedHeight[] = {601, 602, 609, 610, 616, 617, 618, 620, 621, 622, 623, 624, 625};

// The range is set before the position because Windows clamps a position to the current range. The
// range call skips the redraw, leaving it to the position call.
void SetGrillBars(HWND page, int columns, int rows) {
  for (auto [id, at] : {std::pair{kGrillRows, rows}, std::pair{kGrillColumns, columns}}) {
    HWND bar = GetDlgItem(page, id);
    SetScrollRange(bar, SB_CTL, 0, kMaxGrillCount, FALSE);
    SetScrollPos(bar, SB_CTL, at, TRUE);
  }
}

// Invalidating makes Windows send the page a new WM_DRAWITEM, so the counts in WindowPageGrill
// must be right by the time that message is handled.
void RedrawPreview(HWND page) {
  if (HWND preview = GetDlgItem(page, kGrillPreview)) InvalidateRect(preview, nullptr, TRUE);
}

void ShowGrillControls(HWND page, bool shown) {
  for (int id : {kGrillLabel, kGrillPreview, kGrillRows, kGrillColumns}) ShowControl(page, id, shown);
}

// The controls a style brings, and the library bar of the custom style.
void ShowStyleControls(HWND page, int32_t style) {
  const bool grill = style == kGrillStyle, custom = style == kCustomStyle;
  ShowGrillControls(page, grill);
  ShowControl(page, kFlipHorizontally, !grill && !custom);
  ShowControl(page, kFlipVertically, !grill && !custom);
  ShowControl(page, kCategories, custom);
  if (custom) EnterComponentLibrary(false);
  else LeaveComponentLibrary();
}

void EnableHeight(HWND page, int32_t style) { EnableControl(page, kHeight, !IsFixedHeightWindowStyle(style)); }

// Every selected window with its opening data; each wall holding one is refitted once.
template <typename Change>
void ChangeWindows(Change change) {
  // The change runs first on the windows, and the refit is passed as a separate callback, so
  // changes here need not touch walls themselves. Windows without opening data are skipped.
  ForEachSelectedAttachment(
      ObjectKind::Window,
      [&](ObjectRecord* w) {
        if (DataOf(w)) change(w, DataOf(w));
      },
      RefitWallAfterAttachments);
}

const PageField kFields[] = {
    {.control = kWidth, .label = "Window Width", .object = OpeningWidthSlot,
     .byDefault = [](DesignSettings* s) { return &s->windowWidth; }, .objectInPoints = true, .type = kPropertyLength},
    {.control = kHeight, .label = "Window Height", .object = OpeningHeightSlot,
     .byDefault = [](DesignSettings* s) { return &s->windowHeight; }, .objectInPoints = true, .type = kPropertyLength},
    {.control = kElevation, .label = "Window Elevation", .object = OpeningElevationSlot,
     .byDefault = [](DesignSettings* s) { return &s->windowElevation; }, .objectInPoints = true,
     .type = kPropertyLength, .low = -1201.0f, .refreshesElevation = true},
    {.control = kTrim, .label = "Window Trim Width", .object = OpeningTrimSlot,
     .byDefault = [](DesignSettings* s) { return &s->windowTrimWidth; }, .type = kPropertyLength},
};

// Called back by the shared field code with the value already in stored form. The field's slot
// function picks the member to write in each selected window.
void StoreField(const PageField& field, float stored) {
  ChangeWindows([&](ObjectRecord* w, OpeningData* d) {
    *field.object(w) = stored;
    // A window whose height is its width keeps it so.
    if (field.control == kWidth && IsFixedHeightWindowStyle(d->style)) d->height = stored;
  });
}

// Shows the picture menu, then applies the pick to the page, the defaults and the selected
// windows, in that order.
void ChooseStyle(HWND page, DesignSettings* s) {
  HMENU menu = CreatePopupMenu();
  std::vector<HBITMAP> pictures;
  for (int item = kFirstStyleItem; item <= kLastStyleItem; ++item) {
    if (item == kLastStyleItem) AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    HBITMAP picture = LoadBitmap(ProgramResources(), MAKEINTRESOURCE(item));
    // A menu does not own the bitmaps of its items, so they are kept here to be deleted after the
    // menu is gone. Deleting them earlier would leave the open menu without its pictures.
    pictures.push_back(picture);
    AppendMenu(menu, MF_BITMAP | (item == WindowStyleIcon ? MF_CHECKED : MF_UNCHECKED), item,
               reinterpret_cast<LPCSTR>(picture));
  }
  UINT choice = TrackStyleMenu(menu, GetDlgItem(page, kStyle));
  DestroyMenu(menu);
  for (HBITMAP picture : pictures)
    if (picture) DeleteObject(picture);
  // Zero means the menu was dismissed, so nothing changes and no edit is finished.
  if (choice == 0) return;
  if (choice < static_cast<UINT>(kFirstStyleItem) || choice > static_cast<UINT>(kLastStyleItem))
    choice = kFirstStyleItem;
  const int32_t item = static_cast<int32_t>(choice);
  SetButtonPicture(page, kStyle, item);
  WindowStyleIcon = item;

  const int16_t style = WindowStyleOfItem(item);
  s->windowStyle = style;
  EnableHeight(page, style);
  // The default pair is adjusted before it is copied to the page globals, so the bars and preview
  // show the counts that a new pick brings.
  GrillPairAfterItem(item, &s->windowFlipFlags, &s->windowStyleOption);
  WindowPageGrill[0] = s->windowFlipFlags;
  WindowPageGrill[1] = s->windowStyleOption;
  SetGrillBars(page, WindowPageGrill[0], WindowPageGrill[1]);
  RedrawPreview(page);
  ShowStyleControls(page, style);
  if (style == kGrillStyle) SetButtonPicture(page, kGrillPreview, kMixedStylePictureId);

  ChangeWindows([&](ObjectRecord* w, OpeningData* d) {
    d->style = style;
    if (IsFixedHeightWindowStyle(style)) d->height = d->width;
    // Works on the window's own counts, not the defaults. With item 351, a window at 0 by 1
    // becomes 2 by 2, while one at 3 by 4 keeps its counts.
    GrillPairAfterItem(item, &d->optionA, &d->optionB);
    if (item == kLastStyleItem) LoadCustomDoorWindowAttachment(w);
  });
  FinishPropertyEdit("Window Style");
  UpdatePropertiesPane(1);
}

// Applies one scroll bar message to the page's counts, then stores the pair in the defaults and in
// the selected grill windows.
void StepGrill(HWND page, int bar, int code, int thumb) {
  const int which = bar == kGrillColumns ? 0 : 1;
  // Clears the -1 of a mixed selection before stepping. Stepping columns down once from -1 and -1
  // therefore gives 1 and 0, and both counts go to the selected grill windows.
  for (int16_t& count : WindowPageGrill)
    if (count < 0) count = 0;
  int count = WindowPageGrill[which];
  switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP: --count; break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN: ++count; break;
    case SB_THUMBPOSITION: count = thumb; break;
    // Other codes, such as thumb tracking during a drag, are ignored, so a drag stores its result
    // once, at the final thumb position.
    default: return;
  }
  HWND control = GetDlgItem(page, bar);
  SetScrollPos(control, SB_CTL, count, TRUE);
  // Reading the position back gives the count after clamping to the bar's range: a step up from 0
  // asks for -1 and gets 0.
  WindowPageGrill[which] = static_cast<int16_t>(GetScrollPos(control, SB_CTL));
  DesignSettings* s = ActiveSettings();
  s->windowFlipFlags = WindowPageGrill[0];
  s->windowStyleOption = WindowPageGrill[1];
  RedrawPreview(page);
  ChangeWindows([](ObjectRecord*, OpeningData* d) {
    // Other styles keep their option values, since this pair means grill counts just for the grill
    // style.
    if (d->style != kGrillStyle) return;
    d->optionA = WindowPageGrill[0];
    d->optionB = WindowPageGrill[1];
  });
  FinishPropertyEdit(nullptr, false);
}

void DrawGrillPreview(const DRAWITEMSTRUCT* item) {
  if (item->itemState & ODS_DISABLED) return;
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  const int columns = WindowPageGrill[0], rows = WindowPageGrill[1];
  const bool known = columns >= 0 && rows >= 0;
  if (known) {
    HBRUSH cyan = CreateSolidBrush(RGB(0, 255, 255));
    FillRect(dc, &r, cyan);
    DeleteObject(cyan);
  }
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (!known) return;
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  const float width = static_cast<float>(r.right - r.left), height = static_cast<float>(r.bottom - r.top);
  // The count is the number of bars, not panes: n bars split the width into n + 1 parts. With 2
  // bars in a width of 100, the offsets are 33 and 67 after rounding.
  for (int i = 1; i <= columns; ++i) {
    const int x = r.left + static_cast<int>(i * width / (columns + 1) + 0.5f);
    MoveToEx(dc, x, r.top, nullptr);
    LineTo(dc, x, r.bottom - 1);
  }
  for (int i = 1; i <= rows; ++i) {
    const int y = r.top + static_cast<int>(i * height / (rows + 1) + 0.5f);
    MoveToEx(dc, r.left, y, nullptr);
    LineTo(dc, r.right - 1, y);
  }
  // The old pen goes back first, because a pen still selected into a device context must not be
  // deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Returns the page to a neutral state before each fill, so nothing shown or disabled for a
// previous style stays behind. It also leaves the component library; ShowStyleControls enters it
// again for the custom style. The page is raised without being moved or resized.
void CommonFillStart(HWND page) {
  for (int id : {kWidth, kHeight, kElevation, kTrim}) ShowControl(page, id, true);
  EnableControl(page, kHeight, true);
  ShowGrillControls(page, false);
  for (int id : {kFlipHorizontally, kFlipVertically, kCategories}) ShowControl(page, id, false);
  LeaveComponentLibrary();
  SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace

// Grill windows get 350 at 0 columns and 1 row, and 351 at other counts. A style outside the table
// falls back to the mixed picture.
int32_t WindowStylePicture(int32_t style, int32_t columns, int32_t rows) {
  if (style == kGrillStyle) return columns == 0 && rows == 1 ? 350 : 351;
  for (const StyleRow& row : kStyles)
    if (style >= row.first && style <= row.last) return row.picture;
  return kMixedStylePictureId;
}

// Gives the first style of the matching range, or 0 when no row has the item.
int16_t WindowStyleOfItem(int32_t item) {
  if (item == 350 || item == 351) return kGrillStyle;
  for (const StyleRow& row : kStyles)
    if (row.picture == item) return row.first;
  return 0;
}

bool IsFixedHeightWindowStyle(int32_t style) {
  for (int16_t s : kFixedHeight)
    if (s == style) return true;
  return false;
}

// Keeps the pair in step with the picture picked. Item 350 forces 0 by 1; item 351 replaces just
// that pair, since it would map back to 350. Other items leave the counts alone.
void GrillPairAfterItem(int32_t item, int16_t* columns, int16_t* rows) {
  if (item == 350) {
    *columns = 0;
    *rows = 1;
  } else if (item == 351 && *columns == 0 && *rows == 1) {
    *columns = 2;
    *rows = 2;
  }
}

// With a window, fills the page from it; pass first as true for the first window of a selection
// and false for the others, whose values are merged in. With null, shows the design's defaults. A
// record of another kind, or one without data, leaves the page in its reset state.
void FillWindowPropertyPage(HWND page, ObjectRecord* window, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  CommonFillStart(page);
  if (window) {
    if (window->kind != ObjectKind::Window || !DataOf(window)) return;
    const OpeningData* d = DataOf(window);
    const bool fixedHeight = IsFixedHeightWindowStyle(d->style);
    for (const PageField& f : kFields)
      if (f.control != kHeight || !fixedHeight) ShowObjectPageField(page, f, window, first);
    if (fixedHeight) EnableControl(page, kHeight, false);
    if (first) {
      WindowPageGrill[0] = d->optionA;
      WindowPageGrill[1] = d->optionB;
      SetGrillBars(page, d->optionA, d->optionB);
    } else if (WindowPageGrill[0] != d->optionA || WindowPageGrill[1] != d->optionB) {
      // Once set to -1 the pair differs from ordinary counts, so later windows in the same fill
      // keep it mixed. The bars rest at 0 meanwhile.
      WindowPageGrill[0] = WindowPageGrill[1] = -1;
      SetGrillBars(page, 0, 0);
    }
    RedrawPreview(page);
    const int32_t picture = WindowStylePicture(d->style, d->optionA, d->optionB);
    // Pictures are merged, not styles: windows of styles 605 and 606 together still show 355, as
    // they share it.
    MergePageValue(&WindowStyleIcon, picture, first);
    SetButtonPicture(page, kStyle, WindowStyleIcon == kMixedPageValue ? kMixedStylePictureId : WindowStyleIcon);
    ShowStyleControls(page, d->style);
  } else {
    if (SavedSelection(kLibraryBarWindowComponents) < 1) SavedSelection(kLibraryBarWindowComponents) = 1;
    const bool fixedHeight = IsFixedHeightWindowStyle(s->windowStyle);
    for (const PageField& f : kFields)
      if (f.control != kHeight || !fixedHeight) ShowDefaultPageField(page, f);
    if (fixedHeight) EnableControl(page, kHeight, false);
    WindowPageGrill[0] = s->windowFlipFlags;
    WindowPageGrill[1] = s->windowStyleOption;
    SetGrillBars(page, WindowPageGrill[0], WindowPageGrill[1]);
    RedrawPreview(page);
    WindowStyleIcon = WindowStylePicture(s->windowStyle, s->windowFlipFlags, s->windowStyleOption);
    SetButtonPicture(page, kStyle, WindowStyleIcon);
    ShowStyleControls(page, s->windowStyle);
  }
  // Returns the keyboard focus to the plan after a fill, so typing does not land in a page
  // control.
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
}

// Returns null while there is no frame to own the page. The dialog is modeless, and WM_INITDIALOG
// is handled before this call returns.
HWND CreateWindowPropertyPage() {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(3001), TheProgram().frame, WindowPropertyPageProc);
}

INT_PTR WindowPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  DesignRecord* design = ActiveDesign;
  // Commands and scrolling need a design with settings and a working floor, while setup and
  // preview drawing run without this check.
  const bool ready = design && design->settings && design->workingFloor;
  switch (message) {
    case WM_INITDIALOG:
      SetButtonPicture(page, kFlipHorizontally, 17004);
      SetButtonPicture(page, kFlipVertically, 17005);
      SetButtonPicture(page, kCategories, 6002);
      PlacePropertyPage(page);
      if (design && design->settings && design->settings->windowStyle == kCustomStyle) EnterComponentLibrary(false);
      else ResetComponentLibrary();
      return TRUE;
    case WM_COMMAND: {
      if (!ready) return 0;
      const int control = LOWORD(wParam);
      const int code = HIWORD(wParam);
      // Table fields are offered the command first; the switch below sees just what they did not
      // take.
      if (HandlePageFieldCommand(page, kFields, control, code, design, StoreField)) return 0;
      switch (control) {
        case kFlipHorizontally:
        case kFlipVertically: {
          if (code != BN_CLICKED) break;
          const bool horizontal = control == kFlipHorizontally;
          ChangeWindows([&](ObjectRecord*, OpeningData* d) {
            // Toggles each window on its own value, so a selection with flips 1 and 0 ends with 0
            // and 1. The defaults are not touched.
            if (horizontal) d->flip = d->flip ? 0 : 1;
            else d->swingSideOrVFlip = d->swingSideOrVFlip ? 0 : 1;
          });
          FinishPropertyEdit(horizontal ? "Flip Window Horizontally" : "Flip Window Vertically");
          break;
        }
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
    case WM_HSCROLL:
    case WM_VSCROLL: {
      if (!ready) return 0;
      const int bar = message == WM_HSCROLL ? kGrillColumns : kGrillRows;
      // The control handle in lParam confirms that the message came from the grill bar matching
      // its direction. The thumb position in the high word matters just for SB_THUMBPOSITION.
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(page, bar))
        StepGrill(page, bar, LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
      return 0;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID == static_cast<UINT>(kGrillPreview)) {
        DrawGrillPreview(item);
        return TRUE;
      }
      return 0;
    }
    default: return 0;
  }
}
