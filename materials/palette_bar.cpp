/*
 * Builds and runs the palette bar beside the 3D view: section headers with swatches below them,
 * which the user scrolls, folds and renames, along with the palette menu and an edit mode that
 * shows the bar alone in its frame. LayoutPaletteEntries is the centre: it destroys the bar's
 * children and makes them anew from the active palette, so header and swatch handles do not
 * survive it. The fold flags live in the palette record, so code that changes them must run the
 * layout afterwards. g_bar carries the scroll position from one layout to the next and the header
 * heights within one.
 */
#include "materials/palette_bar.h"
#include "core/program/profile/plan.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/program/tool_ids.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/appearance/palettes.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/tool_state.h"
#include "files/undo_push.h"
#include "library/library_services.h"
#include "materials/design_palettes.h"
#include "materials/palette_dialogs.h"
#include "materials/palette_swatches.h"
#include "plan/plan_bitmap.h"
#include "plan/plan_canvas.h"
#include "plan/tool_revert.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "services/frame_panes.h"
#include "services/pane_edges.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"
#include "services/view3d_window.h"
#include "services/vivascope_status_bar.h"
#include "view3d/design_model.h"

uint8_t PaletteEditModeOn = 0;
uint8_t PaletteNameButtonPressed = 0;

namespace {

constexpr int kDropArrowBitmap = 100;
constexpr int kArrowCollapsed = 112, kArrowCollapsedHot = 113, kArrowExpanded = 114, kArrowExpandedHot = 115;
constexpr int kSectionNameDialog = 9007;
constexpr int kNameField = 10;
constexpr int kSectionNameChars = 63;
constexpr int kPaletteToggleStrip = 8;  // the "Show/Hide Palette" button's strip in the frame
constexpr int kSlicePaneWidth = 15;

// The bar's own state: its scroll position and range, the header heights laid so far, the
// swatches made by the last layout and the header whose arrow is under the cursor.
struct BarState {
  // Kept across layouts, which only lower it to the new maximum; a new bar resets it.
  int scrollPosition = 0;
  int scrollMaximum = 0;
  // Added to the y of the swatch rows, which counts rows only. It grows by one header height at
  // each section, so a layout must start it at 0.
  int headerTotal = 0;
  int swatchCount = 0;
  HWND hotHeader = nullptr;
};
BarState g_bar;

// The children the palette edit mode hid, to be shown again when it ends.
std::vector<HWND> g_hiddenForEditMode;

int ScrollWidth() {
  const int s = GetSystemMetrics(SM_CXVSCROLL);
  return s < 1 ? 15 : s;
}

int ButtonTop() { return PaletteEditModeOn ? 1 : 29; }

void Redraw(HWND window) {
  if (window) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void RedrawWithChildren(HWND window) {
  if (window) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

PaletteEntry* HeaderRecord(HWND header) {
  return header ? reinterpret_cast<PaletteEntry*>(GetWindowLongPtr(header, 0)) : nullptr;
}

// The group of a header (0..14 for the bar's headers).
int HeaderGroup(HWND header) {
  // A header's id is 1000 plus the ordinal of its section's first swatch: 1001 gives group 0, and
  // 1001 + kPaletteGroupSize gives group 1.
  const PaletteEntry* record = HeaderRecord(header);
  return record ? (record->id - 1001) / kPaletteGroupSize : -1;
}

bool ValidGroup(int group) { return group >= 0 && group < kPaletteGroups; }

// Counts the open sections before the given one: with before = 3 it looks at groups 0 to 2.
// Without a palette each group counts as open.
int ExpandedGroups(const PaletteRecord* palette, int before = kPaletteGroups) {
  int n = 0;
  for (int g = 0; g < before; ++g) n += palette && palette->groupCollapsed[g] ? 0 : 1;
  return n;
}

// The render window's place in the frame with or without the bar beside it.
RECT RenderPlace(HWND frame, bool withBar) {
  RECT rc{0, 0, 0, 0};
  GetClientRect(frame, &rc);
  // In a client area 800 wide and 600 high with a 17 pixel scroll bar, the view runs from x 15 to
  // 800 without the bar and to 677 with it (800 - 15 - 123 = 662 wide), and from y 28 to 565.
  const int width = rc.right - rc.left - kSlicePaneWidth - (withBar ? ScrollWidth() + 106 : 0);
  return RECT{kSlicePaneWidth, 28, kSlicePaneWidth + width, 28 + rc.bottom - rc.top - 63};
}

void MoveRender(HWND frame, bool withBar) {
  const RECT r = RenderPlace(frame, withBar);
  MoveWindow(View3DWindow, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void RedrawToggleButton(HWND frame) {
  if (HWND toggle = GetDlgItem(frame, kPaletteToggleStrip)) RedrawWithChildren(toggle);
}

void SetHotHeader(HWND header) {
  if (g_bar.hotHeader == header) return;
  HWND old = g_bar.hotHeader;
  // Stored before the redraws, because these paint at once and PaintHeader compares against it.
  g_bar.hotHeader = header;
  if (old && IsWindow(old)) Redraw(old);
  if (header) Redraw(header);
}

// The part of the header that lights the arrow: in a header of 100 by 16 it runs from (87, 2) up
// to, but not including, (98, 14). Clicks are judged by kSectionArrowX instead.
RECT ArrowArea(HWND header) {
  RECT rc;
  GetClientRect(header, &rc);
  return RECT{rc.right - 13, rc.top + 2, rc.right - 2, rc.bottom - 2};
}

void SetAllGroups(PaletteRecord* palette, uint8_t collapsed) {
  std::memset(palette->groupCollapsed, collapsed, sizeof palette->groupCollapsed);
}

// ----- the section header -----

// Each header's own font, made when it is created and deleted with it.
std::map<HWND, HFONT>& HeaderFonts() {
  static std::map<HWND, HFONT> fonts;
  return fonts;
}

void PaintHeader(HWND header) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(header, &ps);
  RECT rc;
  GetClientRect(header, &rc);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &rc, face);
  DeleteObject(face);
  const PaletteRecord* palette = GetActivePalette();
  const int group = HeaderGroup(header);
  if (palette && ValidGroup(group)) {
    const char* name = palette->groupNames[group];
    // The length is capped at the field's size, so a name that fills it without a terminator is
    // not read past its end.
    const size_t length = strnlen(name, kPaletteGroupNameBytes);
    const UINT oldAlign = SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    TextOut(dc, 2, 10, name, static_cast<int>(length));
    SetTextAlign(dc, oldAlign);
    const bool collapsed = palette->groupCollapsed[group] != 0;
    const bool hot = g_bar.hotHeader == header;
    const int bitmap = collapsed ? (hot ? kArrowCollapsedHot : kArrowCollapsed) : (hot ? kArrowExpandedHot : kArrowExpanded);
    DrawBitmapResourceAt(dc, bitmap, rc.right - 12, 0);
  }
  // Reached without a palette too: the pair of BeginPaint and EndPaint validates the window, and
  // WM_PAINT would keep coming without it.
  EndPaint(header, &ps);
}

// ----- the bar -----

void ScrollBarTo(HWND bar, int position) {
  // std::clamp needs a maximum of at least 0, which the layout ensures.
  position = std::clamp(position, 0, g_bar.scrollMaximum);
  const int delta = g_bar.scrollPosition - position;
  g_bar.scrollPosition = position;
  // Moving from 40 to 100 gives a delta of -60, which shifts the contents up. With no rectangle
  // given ScrollWindow moves the child windows too, so headers and swatches follow.
  if (delta) ScrollWindow(bar, 0, delta, nullptr, nullptr);
  SetScrollPos(bar, SB_VERT, position, TRUE);
  UpdateWindow(bar);
}

void OnBarScroll(HWND bar, WPARAM wParam) {
  // Contents that fit the bar exactly give a maximum of 1, so 1 still means there is nothing to
  // scroll.
  if (g_bar.scrollMaximum <= 1) return;
  RECT rc;
  GetClientRect(bar, &rc);
  const int page = rc.bottom - rc.top - kSwatchRowStep;
  int position = g_bar.scrollPosition;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: position -= kSwatchRowStep; break;
    case SB_LINEDOWN: position += kSwatchRowStep; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = static_cast<SHORT>(HIWORD(wParam)); break;
    default: return;
  }
  ScrollBarTo(bar, position);
}

void PaintBar(HWND bar) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(bar, &ps);
  RECT rc;
  GetClientRect(bar, &rc);
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, kSectionHeaderWidth, rc.top, nullptr);
  LineTo(dc, kSectionHeaderWidth, rc.bottom);
  SelectObject(dc, old);
  DeleteObject(pen);
  EndPaint(bar, &ps);
}

// Hides the bar without redrawing what lies beneath it.
void HideQuietly(HWND bar) {
  SetWindowPos(bar, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

INT_PTR CALLBACK SectionNameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      const PaletteRecord* palette = GetActivePalette();
      const int group = static_cast<int>(lParam);
      SendDlgItemMessage(dialog, kNameField, EM_LIMITTEXT, kSectionNameChars, 0);
      if (palette && ValidGroup(group)) {
        // The copy adds the terminator that SetDlgItemText needs and the field may lack.
        const std::string name(palette->groupNames[group], strnlen(palette->groupNames[group], kPaletteGroupNameBytes));
        SetDlgItemText(dialog, kNameField, name.c_str());
      }
      SendDlgItemMessage(dialog, kNameField, EM_SETSEL, 0, -1);
      SetFocus(GetDlgItem(dialog, kNameField));
      // FALSE tells the dialog manager that the focus was set here; TRUE would let it choose the
      // control itself.
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        char text[kSectionNameChars + 1] = {};
        GetDlgItemText(dialog, kNameField, text, sizeof text);
        PaletteRecord* palette = GetActivePalette();
        const int group = static_cast<int>(GetWindowLongPtr(dialog, DWLP_USER));
        if (!text[0] || !palette || !ValidGroup(group)) return TRUE;  // an empty name keeps the dialog open
        // Writes the palette's own field, cut to its size if needed. The undo step is left to the
        // caller, which sees the result 1.
        std::snprintf(palette->groupNames[group], kPaletteGroupNameBytes, "%s", text);
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

// ----- layout -----

bool IsPaletteEntryShown(int ordinal) {
  const PaletteRecord* palette = GetActivePalette();
  // Ordinals start at 1, so ordinal kPaletteGroupSize is still in group 0 and the next one opens
  // group 1. Ordinal 0 would also divide down to group 0, so the check below tests for it
  // separately.
  const int group = (ordinal - 1) / kPaletteGroupSize;
  if (!palette || ordinal < 1 || !ValidGroup(group)) return true;
  return palette->groupCollapsed[group] == 0;
}

// Makes the swatch of one ordinal and, for the first ordinal of a section, the header above it.
// Calls must come in rising order after headerTotal was zeroed, since each header pushes down what
// follows. Returns the swatch, or null if it could not be made.
HWND CreatePaletteChildWindows(HWND bar, int32_t material, const char* itemName, const char* paintFile,
                               const int16_t colour[3], int y, int column, int ordinal, int16_t kind,
                               const int16_t valuePair[2]) {
  if (!bar) return nullptr;
  HINSTANCE instance = TheProgram().instance;
  if ((ordinal - 1) % kPaletteGroupSize == 0) {
    HWND header = CreateWindowEx(0, "PaletteDividerClass", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, y + g_bar.headerTotal,
                                 kSectionHeaderWidth, kSectionHeaderHeight, bar,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(1000 + 4 * ordinal)), instance, nullptr);
    if (header) {
      auto* record = new PaletteEntry{};
      // HeaderGroup decodes this id, not the control id: they are 1001 and 1004 for the first
      // header.
      record->id = 1000 + ordinal;
      SetWindowLongPtr(header, 0, reinterpret_cast<LONG_PTR>(record));
    }
    // Grows even when the header could not be made, so the rows below keep their places.
    g_bar.headerTotal += kSectionHeaderHeight;
  }
  HWND swatch = CreateWindowEx(0, "PaletteEntryClass", "", WS_CHILD | WS_VISIBLE | WS_BORDER, column == 2 ? kSwatchSize : 0,
                               y + g_bar.headerTotal, kSwatchSize, kSwatchSize, bar,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(ordinal)), instance, nullptr);
  if (!swatch) return nullptr;
  // The swatch carries a record of its own rather than the palette's list entry. Where valuePair
  // or colour is null, those fields stay 0.
  auto* copy = new PaletteEntry{};
  copy->id = ordinal;
  copy->kind = kind;
  copy->material = material;
  if (valuePair) std::copy(valuePair, valuePair + 2, copy->values);
  if (colour) std::copy(colour, colour + 3, copy->colour);
  std::fill(std::begin(copy->reserved), std::end(copy->reserved), int16_t{255});
  copy->itemName = DuplicatePaletteText(itemName);
  copy->paintFile = DuplicatePaletteText(paintFile);
  SetWindowLongPtr(swatch, 0, reinterpret_cast<LONG_PTR>(copy));
  ++g_bar.swatchCount;
  // Comes after the record is attached, since the window is all it is given.
  SetPaletteEntryInfoText(swatch);
  return swatch;
}

void LayoutPaletteEntries() {
  HWND bar = ViewPaletteBarWindow;
  if (TheProgram().folder.empty() || !bar) return;
  // Hidden while its children are destroyed and made again, and shown at the end only if it was
  // visible before.
  const bool visible = IsWindowVisible(bar);
  if (visible) HideQuietly(bar);
  if (HDC dc = GetDC(bar)) {
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    ReleaseDC(bar, dc);
  }
  g_bar.headerTotal = 0;
  g_bar.swatchCount = 0;
  g_bar.hotHeader = nullptr;
  // From here on the header and swatch handles taken earlier are stale.
  DestroyChildWindowsAndTips(bar);
  const PaletteRecord* palette = GetActivePalette();
  if (!ActiveDesign || !ActivePlanCanvas) return;

  // y counts the swatch rows of open sections only. The column alternates straight through the
  // sections, so each section starts at the left only when a section's number of swatches is even.
  int ordinal = 1, column = 1, y = 0;
  for (const PaletteEntry* e = palette ? palette->entries : nullptr; e && ordinal <= kPaletteEntries; e = e->next) {
    HWND swatch = CreatePaletteChildWindows(bar, e->material, e->itemName, e->paintFile, e->colour, y, column, ordinal,
                                            e->kind, e->values);
    if (IsPaletteEntryShown(ordinal)) {
      if (swatch) ShowWindow(swatch, SW_SHOWNA);
      if (column == 2) y += kSwatchRowStep;
    } else if (swatch) {
      // A swatch of a folded section exists but is hidden and leaves y alone, so the next header
      // follows directly below the folded section's header.
      ShowWindow(swatch, SW_HIDE);
    }
    ++ordinal;
    column = column == 1 ? 2 : 1;
  }

  RECT rc;
  GetClientRect(bar, &rc);
  const int content = palette ? kExpandedGroupHeight * ExpandedGroups(palette) + kPaletteGroups * kSectionHeaderHeight : 0;
  // 500 pixels of content in a bar 300 high give 201; content shorter than the bar gives 0.
  g_bar.scrollMaximum = std::max(0, content + rc.top - rc.bottom + 1);
  SetScrollRange(bar, SB_VERT, 0, g_bar.scrollMaximum, FALSE);
  // The children were placed as if unscrolled. The old position is cut to the new range and then
  // applied to them in one shift.
  g_bar.scrollPosition = std::min(g_bar.scrollPosition, g_bar.scrollMaximum);
  if (g_bar.scrollPosition) ScrollWindow(bar, 0, -g_bar.scrollPosition, nullptr, nullptr);
  SetScrollPos(bar, SB_VERT, g_bar.scrollPosition, TRUE);

  InvalidateRect(bar, nullptr, TRUE);
  if (HWND frame = TheProgram().frame) {
    if (HDC dc = GetDC(frame)) {
      DrawFrameEdge(dc, 0);
      ReleaseDC(frame, dc);
    }
  }
  if (visible) ShowWindow(bar, SW_SHOWNA);
}

HWND FindPaletteEntryWindow(int32_t id) {
  HWND bar = ViewPaletteBarWindow;
  if (id == -1 || !bar) return nullptr;
  // Headers are children too, but their records' ids start at 1001, so the range test passes them
  // over.
  for (HWND c = GetWindow(bar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const PaletteEntry* e = reinterpret_cast<PaletteEntry*>(GetWindowLongPtr(c, 0));
    if (e && e->id == id && e->id >= 1 && e->id <= kPaletteEntries) return c;
  }
  return nullptr;
}

void ScrollToPaletteEntry(int32_t id) {
  HWND bar = ViewPaletteBarWindow;
  if (!bar) return;
  HWND swatch = FindPaletteEntryWindow(id);
  PaletteRecord* palette = GetActivePalette();
  if (swatch && palette) {
    RECT outer, inner;
    GetWindowRect(bar, &outer);
    GetWindowRect(swatch, &inner);
    // Both rectangles are in screen coordinates, and a swatch counts as in view only if its four
    // corners lie within the bar's outer rectangle.
    const auto inside = [&](LONG x, LONG y) { return x >= outer.left && x <= outer.right && y >= outer.top && y <= outer.bottom; };
    const bool whole = inside(inner.left, inner.top) && inside(inner.right, inner.top) && inside(inner.left, inner.bottom) &&
                       inside(inner.right, inner.bottom);
    const int group = (id - 1) / kPaletteGroupSize;
    // A swatch of a collapsed section is not in view wherever its window lies.
    if ((!whole || !IsWindowVisible(swatch)) && ValidGroup(group)) {
      // Opened first, since the content height and the clamp below depend on the flags.
      palette->groupCollapsed[group] = 0;
      // The maximum of the range after the section opens.
      RECT rc;
      GetClientRect(bar, &rc);
      const int content = kExpandedGroupHeight * ExpandedGroups(palette) + kPaletteGroups * kSectionHeaderHeight;
      const int maximum = std::max(0, content + rc.top - rc.bottom + 1);
      // For group 3 with group 1 folded, three header heights and two open section heights lie
      // above, so this position brings group 3's header to the top.
      const int target = group * kSectionHeaderHeight + kExpandedGroupHeight * ExpandedGroups(palette, group);
      // Set before the layout, which reads it and shifts the new children by it; the swatch handle
      // is stale afterwards.
      g_bar.scrollPosition = std::clamp(target, 0, maximum);
      LayoutPaletteEntries();
    }
  }
  RedrawWithChildren(bar);
}

// ----- the bar's and headers' window procedures -----

LRESULT PaletteBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      g_bar = BarState{};  // a new bar starts at the top, whatever an earlier one showed
      SetStatusTextMinus3("");
      SetStatusTextMinus4("");
      DeleteBitmapPalette();
      return 0;
    case WM_SIZE:
      LayoutPaletteEntries();
      return 0;
    case WM_PAINT:
      PaintBar(window);
      return 0;
    case WM_VSCROLL:
      OnBarScroll(window, wParam);
      return 0;
    case WM_MOUSEMOVE:
      SetHotHeader(nullptr);
      if (ActiveToolId == kToolView3dFindApplied && (GetKeyState(VK_SHIFT) & 0x8000)) ClearVivascopeStatusBar();
      StatusTextPaletteEntryId = -1;
      FlushPendingRedraws();
      ShowStatusHelp(-1);
      return 0;
    case WM_KEYDOWN:
      HandlePlanKeyDown(wParam, lParam);
      return 0;
    case WM_CLOSE:
      ShowWindow(window, SW_HIDE);
      RevertToSelectTool(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

LRESULT PaletteDividerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      LOGFONT lf{};
      // A negative height asks for characters 11 pixels tall rather than a line cell of that
      // height.
      lf.lfHeight = -11;
      lf.lfWeight = FW_NORMAL;
      std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
      HFONT font = CreateFontIndirect(&lf);
      HeaderFonts()[window] = font;
      if (HDC dc = GetDC(window)) {
        if (font) SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        ReleaseDC(window, dc);
      }
      return 0;
    }
    case WM_PAINT:
      PaintHeader(window);
      return 0;
    case WM_MOUSEMOVE: {
      const POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
      const RECT arrow = ArrowArea(window);
      const bool over = p.x >= arrow.left && p.x < arrow.right && p.y >= arrow.top && p.y < arrow.bottom;
      SetHotHeader(over ? window : (g_bar.hotHeader == window ? nullptr : g_bar.hotHeader));
      return 0;
    }
    case WM_LBUTTONDOWN:
      ShowPaletteSectionMenu(window, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
      return 0;
    case WM_KEYDOWN:
      HandlePlanKeyDown(wParam, lParam);
      return 0;
    case WM_KEYUP:
      HandleShiftKeyUp(static_cast<int>(wParam));
      return 0;
    case WM_CLOSE:
      ShowWindow(window, SW_HIDE);
      RevertToSelectTool(0);
      return 0;
    case WM_DESTROY: {
      if (g_bar.hotHeader == window) g_bar.hotHeader = nullptr;
      if (auto found = HeaderFonts().find(window); found != HeaderFonts().end()) {
        if (HDC dc = GetDC(window)) {
          SelectObject(dc, GetStockObject(SYSTEM_FONT));
          ReleaseDC(window, dc);
        }
        if (found->second) DeleteObject(found->second);
        HeaderFonts().erase(found);
      }
      // Deleted before the slot is cleared, since the pointer is read from it; later messages then
      // find null.
      delete HeaderRecord(window);
      SetWindowLongPtr(window, 0, 0);
      return 0;
    }
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

// A click at or beyond kSectionArrowX folds or opens the section at once; elsewhere it brings up
// the section menu. Of the choices, only a rename pushes an undo step.
void ShowPaletteSectionMenu(HWND header, int x, int) {
  DesignSettings* settings = ActiveSettings();
  PaletteRecord* palette = GetActivePalette();
  const int group = HeaderGroup(header);
  if (!settings || !palette || !ValidGroup(group)) return;
  if (x >= kSectionArrowX) {
    palette->groupCollapsed[group] = palette->groupCollapsed[group] ? 0 : 1;
    // Destroys the header whose message is being handled, so the function returns without using
    // the handle again.
    LayoutPaletteEntries();
    return;
  }
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const bool collapsed = palette->groupCollapsed[group] != 0;
  AppendMenu(menu, MF_STRING, kSectionMenuRename, LookupUiText("Rename Section..."));
  AppendMenu(menu, MF_STRING, kSectionMenuToggle, LookupUiText(collapsed ? "Expand Section" : "Collapse Section"));
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, kSectionMenuExpandAll, LookupUiText("Expand All"));
  AppendMenu(menu, MF_STRING, kSectionMenuCollapseAll, LookupUiText("Collapse All"));
  RECT rc;
  GetClientRect(header, &rc);
  POINT at{(rc.left + rc.right) / 2, rc.bottom + 1};
  ClientToScreen(header, &at);
  // The choice comes back as the result instead of a WM_COMMAND, and is 0 when the menu is
  // dismissed, which falls to the default case.
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_CENTERALIGN | TPM_RETURNCMD, at.x, at.y, 0, header, nullptr));
  DestroyMenu(menu);
  switch (chosen) {
    case kSectionMenuRename:
      if (ShowPaletteSectionNameDialog(TheProgram().frame, settings, group) == 1) PushUndoState("Palette Section Name");
      break;
    case kSectionMenuToggle:
      palette->groupCollapsed[group] = collapsed ? 0 : 1;
      LayoutPaletteEntries();
      break;
    case kSectionMenuExpandAll:
      SetAllGroups(palette, 0);
      LayoutPaletteEntries();
      break;
    case kSectionMenuCollapseAll:
      SetAllGroups(palette, 1);
      LayoutPaletteEntries();
      break;
    default:
      break;
  }
  // The layout may have made the headers anew.
  if (IsWindow(header)) Redraw(header);
  InvalidatePlanView();
}

int ShowPaletteSectionNameDialog(HWND owner, DesignSettings* settings, int group) {
  if (!settings || !GetActivePalette() || !ValidGroup(group)) return 0;
  const INT_PTR result = DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kSectionNameDialog), owner,
                                        SectionNameDialogProc, static_cast<LPARAM>(group));
  // Cancel gives 0 and a dialog that could not be opened -1 or 0; only OK counts as 1.
  return result == 1 ? 1 : 0;
}

// ----- the bar in the 3D view's frame -----

void LayoutPaletteBar(int show) {
  HWND frame = VivascopeWindow;
  HWND bar = ViewPaletteBarWindow;
  if (!frame || !View3DWindow || !bar) {
    SceneChanged = 1;
    if (frame) RedrawWithChildren(frame);
    return;
  }
  // Asking for the bar is not enough: in a hidden frame it is hidden and the view gets the full
  // width.
  if (IsWindowVisible(frame) && show) {
    MoveRender(frame, true);
    SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(View3DWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(bar, SW_SHOW);
    SetWindowPos(bar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UpdateWindow(bar);
    RedrawToggleButton(frame);
    // Runs once the bar is visible, because the layout shows it again only in that case.
    LayoutPaletteEntries();
  } else {
    MoveRender(frame, false);
    ShowWindow(bar, SW_HIDE);
    SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(View3DWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RedrawToggleButton(frame);
  }
  SceneChanged = 1;
  RedrawWithChildren(frame);
}

void SetPaletteEditMode(int on) {
  if (!CurrentPlanProfile().paletteEditing) return;
  HWND frame = VivascopeWindow;
  if (!frame) return;
  const bool leaving = !on && PaletteEditModeOn;
  if (leaving) {
    // Cleared before the message, because SendMessage returns only after the handler has run, and
    // what that calls should find the mode off.
    PaletteEditModeOn = 0;
    if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, kCmdWindowNormalLayout, 0);
  }
  // Asking for the state already in force makes both flags false, and neither branch runs.
  const bool entering = on && !PaletteEditModeOn;
  PaletteEditModeOn = on ? 1 : 0;
  if (entering) {
    if (!MdiClientWindow || !View3DWindow) return;
    SetWindowText(frame, LookupUiText("Palette Edit"));
    ShowWindow(frame, SW_HIDE);
    // The children that would show with the frame (their own visibility, whatever the frame's).
    g_hiddenForEditMode.clear();
    for (HWND c = GetWindow(frame, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      if (c == ViewPaletteBarWindow || !(GetWindowLong(c, GWL_STYLE) & WS_VISIBLE)) continue;
      g_hiddenForEditMode.push_back(c);
    }
    for (HWND c : g_hiddenForEditMode) ShowWindow(c, SW_HIDE);
    RECT mdi, client;
    GetClientRect(MdiClientWindow, &mdi);
    GetClientRect(TheProgram().frame ? TheProgram().frame : frame, &client);
    const int width = ScrollWidth() + 113;
    // With a 17 pixel scroll bar the frame is 130 wide; an MDI area ending at x 1000 puts its left
    // edge at 897.
    MoveWindow(frame, mdi.right - width + 27, client.top + 26, width, mdi.bottom - mdi.top, FALSE);
    SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(frame, SW_SHOW);
    // The frame has to be visible by now, or LayoutPaletteBar would hide the bar.
    LayoutPaletteBar(1);
  } else if (leaving) {
    SetWindowText(frame, LookupUiText("Tarvo Vivascope"));
    ShowWindow(frame, SW_HIDE);
    LayoutPaletteBar(0);
    for (HWND c : g_hiddenForEditMode)
      if (IsWindow(c)) ShowWindow(c, SW_SHOW);
    g_hiddenForEditMode.clear();
  }
}

// ----- the name button and the palette menu -----

RECT PaletteNameButtonRect(HWND frame) {
  RECT rc{0, 0, 0, 0};
  if (frame) GetClientRect(frame, &rc);
  const int top = ButtonTop();
  // With a client width of 800 and a 17 pixel scroll bar the button spans x 679 to 798, and y 29
  // to 45, or 1 to 17 in edit mode.
  return RECT{rc.right - ScrollWidth() - 104, top, rc.right - 2, top + 16};
}

RECT PaletteNameButtonHitRect(HWND frame) {
  RECT r = PaletteNameButtonRect(frame);
  // The leftmost pixel column belongs to the button's rectangle but not to its hit area.
  ++r.left;
  return r;
}

void DrawPaletteNameButton(HDC dc, HWND frame, int state) {
  const PaletteRecord* palette = GetActivePalette();
  if (!dc || !frame || !ViewPaletteBarWindow || !IsWindowVisible(ViewPaletteBarWindow) || !palette) return;
  RECT client;
  GetClientRect(frame, &client);
  const int S = ScrollWidth();
  const int faceTop = PaletteEditModeOn ? 1 : 30;
  const RECT face{client.right - S - 102, faceTop, client.right - 3, faceTop + 16};
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &face, brush);
  DeleteObject(brush);

  const RECT button = PaletteNameButtonRect(frame);
  const int buttonWidth = button.right - button.left;
  std::string name(palette->name, strnlen(palette->name, sizeof palette->name));
  // Each pass drops two characters and writes dots over the last three: "Living Room" becomes
  // "Living...", then "Livi...". Stopping below six characters keeps at least one character before
  // the dots. The 14 pixels are left for the arrow.
  while (MeasureTextWidth(dc, name.c_str()) > buttonWidth - 14 && name.size() >= 6) {
    name.resize(name.size() - 2);
    name.replace(name.size() - 3, 3, "...");
  }
  const int width = MeasureTextWidth(dc, name.c_str());
  const int centre = (button.left + button.right) / 2;
  // State 1 draws a raised edge and state 2 a sunken one. Anything but 1 shifts the text and arrow
  // by a pixel, so they move when a raised button turns sunken.
  const int shift = state == 1 ? 0 : 1;
  const UINT oldAlign = SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  TextOut(dc, centre - width / 2 - 2 + shift, button.top + 12 + shift, name.c_str(), static_cast<int>(name.size()));
  SetBkMode(dc, oldMode);
  SetTextAlign(dc, oldAlign);
  DrawBitmapResourceAt(dc, kDropArrowBitmap, button.right - 10 + shift, button.top + 6 + shift);
  if (state == 1) DrawRaisedEdge(frame, dc, &button);
  else if (state == 2) DrawSunkenEdge(frame, dc, &button);
}

void ShowPaletteMenu() {
  HWND bar = ViewPaletteBarWindow;
  if (!bar || !ActiveDesign || !ActiveDesign->settings || TheProgram().folder.empty()) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  int position = 0;
  for (PaletteRecord* p = ActiveDesign->palettes; p; p = p->next, ++position) {
    const std::string name(p->name, strnlen(p->name, sizeof p->name));
    AppendMenu(menu, MF_STRING, kPaletteMenuFirst + position, name.c_str());
    // The palettes are the menu's first items, so the counter serves as their position. After the
    // loop it is the number of palettes and bounds the id test below: three palettes use
    // kPaletteMenuFirst to kPaletteMenuFirst + 2.
    if (p->selected) CheckMenuItem(menu, position, MF_BYPOSITION | MF_CHECKED);
  }
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, kPaletteMenuSaveAs, LookupUiText("Save Palette As..."));
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, kPaletteMenuImport, LookupUiText("Import Palette..."));
  AppendMenu(menu, MF_STRING, kPaletteMenuExport, LookupUiText("Export Palette..."));
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, kPaletteMenuOrganize, LookupUiText("Organize Palettes..."));

  RECT barClient;
  GetClientRect(bar, &barClient);
  POINT at{barClient.right + ScrollWidth() + 2, barClient.top - 3};
  ClientToScreen(bar, &at);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, VivascopeWindow, nullptr));

  auto refreshUsers = [] {
    RefreshAllPaletteUsers();
    RequestViewRedraw();
  };
  if (chosen >= kPaletteMenuFirst && chosen < kPaletteMenuFirst + static_cast<UINT>(position)) {
    char text[256] = "";
    // The name is read back from the item, so the menu is destroyed only at the end.
    GetMenuString(menu, chosen, text, sizeof text, MF_BYCOMMAND);
    const PaletteRecord* active = GetActivePalette();
    if (!active || std::strncmp(active->name, text, sizeof active->name) != 0) {
      SelectPaletteByName(text);
      Redraw(VivascopeWindow);
      refreshUsers();
    }
  } else if (chosen == kPaletteMenuSaveAs) {
    if (SavePaletteAs()) Redraw(VivascopeWindow);
  } else if (chosen == kPaletteMenuImport) {
    if (ImportPalette()) {
      Redraw(VivascopeWindow);
      refreshUsers();
    }
  } else if (chosen == kPaletteMenuExport) {
    ExportPalette();
  } else if (chosen == kPaletteMenuOrganize) {
    // Cleared first, so that true afterwards comes from this run of the dialog; the palette's
    // users are refreshed only in that case.
    PaletteOrganizerDeletedActive = false;
    ShowPalettesDialog(ActiveDesign->settings);
    Redraw(VivascopeWindow);
    LayoutPaletteEntries();
    if (PaletteOrganizerDeletedActive) refreshUsers();
    PushUndoState("Organize Palettes");
  }
  DestroyMenu(menu);
}
