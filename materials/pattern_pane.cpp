/*
 * Draws and runs the buttons of a pane that sets line weight, dash style and fill pattern for the
 * active design. PatternPaneWindowProc paints a button through DrawPatternButton and adds the
 * hover or pressed edge; a click goes to PatternButtonClicked. The two menu buttons only open a
 * menu, whose choice the frame receives as a command, while a fill button applies its style at
 * once, makes it the default and pushes an undo step. Check marks and the highlighted button are
 * derived from the design's default properties at each opening or painting.
 */
#include "materials/pattern_pane.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/operation_dispatch.h"
#include "core/program/program_identity.h"
#include "files/undo_push.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/menu.h"
#include "platform/ui/ui.h"
#include "services/pane_edges.h"
#include "services/program_services.h"
#include "services/drawing.h"
#include "services/frame_panes.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"
#include "services/tool_button_panes.h"
#include "services/peer_programs.h"

#include <cstdio>

// Nonzero while OpenMenu waits for a menu; WM_PAINT reads it to draw the menu button sunken.
uint8_t PatternMenuOpen = 0;
int16_t LastPatternFillStyle = 1;
// Set on WM_CREATE, so it names the button created last, not the one clicked last.
HWND LastPatternButton = nullptr;

namespace {

constexpr int32_t kOperationFillStyle = 8000;
constexpr int kDetailColour = 8;  // the last of the plan colours

// Scales 16-bit channels to 8 bits: 65535 / 257 is 255 and 32896 / 257 is 128.
COLORREF Colour(const RGB16& c) { return RGB(c.red / 257, c.green / 257, c.blue / 257); }

void PatternColours(COLORREF* pattern, COLORREF* background) {
  // Without a design the symbols are drawn black on white.
  const DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  *pattern = s ? Colour(s->planColours[kDetailColour]) : RGB(0, 0, 0);
  *background = s ? Colour(s->BackgroundColor) : RGB(255, 255, 255);
}

// A hatch style with the brush origin that shifts its lines inside the button.
struct Hatch {
  int style;
  int originX, originY;
};
// Buttons 905-910.
constexpr Hatch kHatches[] = {{HS_FDIAGONAL, -1, 0}, {HS_BDIAGONAL, 2, 0},  {HS_DIAGCROSS, 2, 2},
                              {HS_HORIZONTAL, 0, 5}, {HS_VERTICAL, 4, 0}, {HS_CROSS, 4, 5}};

// Outlines with the pen already selected; a null fill leaves the inside as it was.
void Frame(HDC dc, int left, int top, int right, int bottom, HBRUSH fill) {
  HGDIOBJ oldBrush = SelectObject(dc, fill ? (HGDIOBJ)fill : GetStockObject(NULL_BRUSH));
  Rectangle(dc, left, top, right, bottom);
  SelectObject(dc, oldBrush);
}

// Ids up to 904 show two overlapping rectangles, the front one left open for 902, filled with the
// background for 903 and with the pattern colour otherwise. Higher ids index the hatch table, so
// 907 takes entry 2, the diagonal cross. The id must not exceed 910, the last entry of the table.
void DrawFillSymbol(HDC dc, int id, RECT cell, COLORREF pattern, COLORREF background) {
  InflateRect(&cell, -2, -2);
  HPEN pen = CreatePen(PS_SOLID, 1, pattern);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  if (id <= 904) {
    Frame(dc, cell.left, cell.top, cell.right - 5, cell.bottom - 4, nullptr);
    HBRUSH solid = id == 902 ? nullptr : CreateSolidBrush(id == 903 ? background : pattern);
    Frame(dc, cell.left + 5, cell.top + 4, cell.right, cell.bottom, solid);
    if (solid) DeleteObject(solid);
  } else {
    const Hatch& h = kHatches[id - 905];
    HBRUSH hatch = CreateHatchBrush(h.style, pattern);
    // The origin applies to the next brush selected, so it has to be set before Frame selects the
    // hatch. It is put back to 0, 0 afterwards for later drawing.
    SetBrushOrgEx(dc, h.originX, h.originY, nullptr);
    // Transparent mode leaves the gaps between the hatch lines in the background already painted,
    // rather than in the device context's own background colour.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    Frame(dc, cell.left, cell.top, cell.right, cell.bottom, hatch);
    SetBkMode(dc, oldMode);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    DeleteObject(hatch);
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// Redraws the parent with all its children, because a new fill style also takes the highlight away
// from another button.
void RedrawPane(HWND button) {
  HWND pane = button ? GetParent(button) : nullptr;
  if (pane) RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void RepaintNow(HWND window) {
  if (!window) return;
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

// Shows a menu of the pane below the button, owned by the frame so that its choice goes to the
// frame's dispatcher.
void TrackPaneMenu(HMENU menu, HWND button) {
  RECT r{};
  GetWindowRect(button, &r);
  // The button's rectangle is passed as the area the menu should not cover, in case Windows has to
  // move the menu to fit the screen.
  TPMPARAMS params{sizeof(TPMPARAMS), r};
  TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, r.left - 1, r.bottom - 1, TheProgram().frame,
                   &params);
  // The menu can be destroyed here because the call above returns only once it has closed, and the
  // command sent to the frame carries just the item's id.
  DestroyMenu(menu);
}

HMENU LineWeightMenu(const DesignSettings* s) {
  HMENU menu = CreatePopupMenu();
  struct Item {
    UINT id;
    const char* text;
    int16_t width;
  } const items[] = {{kCmdDesignLineNone, "None", 0}, {kCmdDesignLineHairline, "Hairline", -1},
                     {kCmdDesignLine1pt, "1 pt", 1},  {kCmdDesignLine2pt, "2 pt", 2},
                     {kCmdDesignLine4pt, "4 pt", 4},  {kCmdDesignLine6pt, "6 pt", 6},
                     {kCmdDesignLine8pt, "8 pt", 8}};
  // An item is checked only if `lineWidthSame` is set; otherwise the menu opens without a check
  // mark.
  const CommonObjectProperties& common = s->defaultProperties;
  UINT checked = 0;
  for (const Item& item : items) {
    AppendMenu(menu, MF_STRING, item.id, LookupUiText(item.text));
    if (common.lineWidthSame && common.lineWidth == item.width) checked = item.id;
  }
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  char custom[32];
  // The custom item shows the width held in `gridOptionValue`: -1 reads "Hairline" and 3 reads "3
  // pt".
  if (s->gridOptionValue == -1) std::snprintf(custom, sizeof custom, "%s", LookupUiText("Hairline"));
  else std::snprintf(custom, sizeof custom, "%ld pt", static_cast<long>(s->gridOptionValue));
  AppendMenu(menu, MF_STRING, kCmdDesignLineCustom, custom);
  AppendMenu(menu, MF_STRING, kCmdDesignLineWeight, LookupUiText("Other..."));
  // The fixed widths win, so at most one item is checked. With a custom width of 2 and a line
  // width of 2, "2 pt" is checked; with both at 3, the custom item is.
  if (common.lineWidthSame && !checked && common.lineWidth == s->gridOptionValue) checked = kCmdDesignLineCustom;
  if (checked) CheckMenuItem(menu, checked, MF_BYCOMMAND | MF_CHECKED);
  return menu;
}

// The item texts are pictures of the dashes, so they are not passed through LookupUiText.
HMENU DashMenu(const DesignSettings* s) {
  HMENU menu = CreatePopupMenu();
  struct Item {
    UINT id;
    const char* text;
    int16_t penStyle;
  } const items[] = {{kCmdDesignDashSolid, "______________", 6},     {kCmdDesignDash7, "______ _ ______", 7},
                     {kCmdDesignDash8, "_____ _  _ _____", 8},       {kCmdDesignDash9, "____  ____  ____", 9},
                     {kCmdDesignDash10, "__  __  __  __  __", 10},   {kCmdDesignDash13, "_   _   _    _   _   _", 13},
                     {kCmdDesignDash14, "___ _ ____ _ ___", 14},     {kCmdDesignDash12, "__  _  _  ___  _  _", 12}};
  const CommonObjectProperties& common = s->defaultProperties;
  for (const Item& item : items) {
    AppendMenu(menu, MF_STRING, item.id, item.text);
    if (common.penStyleSame && common.penStyle == item.penStyle)
      CheckMenuItem(menu, item.id, MF_BYCOMMAND | MF_CHECKED);
  }
  return menu;
}

// The flag changes before each repaint, so the button is painted sunken while the menu is open and
// normal again after it closes.
void OpenMenu(HWND button, HMENU menu) {
  PatternMenuOpen = 1;
  RepaintNow(button);
  TrackPaneMenu(menu, button);
  PatternMenuOpen = 0;
  RepaintNow(button);
}

}  // namespace

int16_t CurrentPatternFillStyle() {
  const DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  // -1 equals no button's offset, so without a design nothing is highlighted. If the default fill
  // style is not marked as the same, style 1 is reported.
  if (!s) return -1;
  return s->defaultProperties.fillStyleSame ? s->defaultProperties.fillStyle : 1;
}

// Answers true only for the fill button whose style is current; the window procedure then leaves
// out the hover edge. Other buttons get just the ordinary tool button drawing.
bool DrawPatternButton(HDC dc, const ToolButtonRecord* record, HWND button) {
  if (!dc || !record || !button) return false;
  DrawToolButton(dc, record, button);
  const int id = record->toolId;
  if (id < kPatternFirstFillButton || id > kPatternLastFillButton) return false;
  COLORREF pattern, background;
  PatternColours(&pattern, &background);
  RECT client{};
  GetClientRect(button, &client);
  RECT cell{client.left + 3, client.top + 3, client.right - 1, client.bottom - 1};
  HBRUSH fill = CreateSolidBrush(background);
  FillRect(dc, &cell, fill);
  DeleteObject(fill);
  HPEN edge = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  HGDIOBJ oldPen = SelectObject(dc, edge);
  MoveToEx(dc, cell.left, cell.bottom, nullptr);
  LineTo(dc, cell.right, cell.bottom);
  // LineTo leaves out its end point, so the line runs to one pixel above the top in order to
  // include the corner.
  LineTo(dc, cell.right, cell.top - 1);
  SelectObject(dc, oldPen);
  DeleteObject(edge);
  DrawFillSymbol(dc, id, cell, pattern, background);
  // A button's style is its distance from the first fill button, the same rule
  // PatternButtonClicked uses to set it.
  if (id - kPatternFirstFillButton != CurrentPatternFillStyle()) return false;
  // PS_INSIDEFRAME keeps the two-pixel line within the rectangle, where an ordinary pen would be
  // centred on its edge.
  HPEN highlight = CreatePen(PS_INSIDEFRAME, 2, GetSysColor(COLOR_HIGHLIGHT));
  oldPen = SelectObject(dc, highlight);
  Frame(dc, client.left + 3, client.top + 3, client.right, client.bottom, nullptr);
  SelectObject(dc, oldPen);
  DeleteObject(highlight);
  return true;
}

void PatternButtonClicked(HDC, ToolButtonRecord* record, HWND button) {
  if (!record || !button) return;
  DesignRecord* design = ActiveDesign;
  // The checks run before any setting is read: without a design the user is offered a new one, and
  // a design held by another program or a running content updater stops the click.
  if (!design || !design->settings || !ActivePlanCanvas) {
    if (MessageBox(TheProgram().frame, LookupUiText(kPatternNoDesignQuestion), ProgramTitle,
                   MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES && TheProgram().frame)
      SendMessage(TheProgram().frame, WM_COMMAND, kCmdFileNew, 0);
    return;
  }
  if (DesignHeldByOtherProgram()) {
    CheckToolpodOpen();
    return;
  }
  if (ContentUpdaterRunning) {
    CheckContentUpdaterRunning();
    return;
  }
  DesignSettings* s = design->settings;
  const int id = record->toolId;
  if (id == kPatternLineWeightButton) {
    // The click itself changes nothing here; the chosen command is handled by the frame.
    OpenMenu(button, LineWeightMenu(s));
  } else if (id == kPatternDashButton) {
    OpenMenu(button, DashMenu(s));
  } else if (id >= kPatternFirstFillButton && id <= kPatternLastFillButton) {
    int16_t style = static_cast<int16_t>(id - kPatternFirstFillButton);
    LastPatternFillStyle = style;
    // The style goes to the design's layers and then into the defaults, and the undo step is
    // pushed after both. CurrentPatternFillStyle reads those defaults, so they must be set before
    // the redraw below.
    ApplyOperationToLayers(design->firstFloor, true, kOperationFillStyle, &style);
    s->defaultProperties.fillStyle = style;
    s->defaultProperties.fillStyleSame = 1;
    PushUndoState(LookupUiText("Fill Pattern"));
  } else {
    return;
  }
  InvalidatePlanView();
  RedrawPane(button);
}

LRESULT PatternPaneWindowProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      LastPatternButton = button;
      break;
    case WM_PAINT: {
      // With nothing to update, the message goes on to DefWindowProc.
      if (!GetUpdateRect(button, nullptr, FALSE)) break;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(button, &ps);
      const ToolButtonRecord* record = ToolButtonRecordOf(button);
      RECT frame{};
      GetClientRect(button, &frame);
      InflateRect(&frame, -1, -1);
      const int id = record ? record->toolId : 0;
      // Fill buttons have their edge one pixel further in at the left and top than the two menu
      // buttons.
      if (id > kPatternDashButton) {
        frame.left += 1;
        frame.top += 1;
      }
      const bool current = DrawPatternButton(dc, record, button);
      // The hover edge is left out on the current fill button, which already has its highlight.
      if (button == HoverWindow && !current) DrawRaisedEdge(button, dc, &frame);
      if (PatternMenuOpen && (id == kPatternLineWeightButton || id == kPatternDashButton))
        DrawSunkenEdge(button, dc, &frame);
      EndPaint(button, &ps);
      return 0;
    }
    case WM_KEYDOWN:
      HandlePlanKeyDown(wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      if (!ApplicationActive || !ActivePlanCanvas) return 0;
      // Acts only when the mouse enters another button. FlushPendingRedraws runs while HoverWindow
      // still names the old window; the new one is stored before the repaint, because WM_PAINT
      // compares against it.
      if (HoverWindow != button) {
        if (HoverWindow) FlushPendingRedraws();
        HoverWindow = button;
        GetClientRect(button, &HoverRect);
        RepaintNow(button);
      }
      return 0;
    case WM_LBUTTONDOWN: {
      // Brings the pane to the front of its siblings without moving or resizing it.
      if (HWND pane = GetParent(button)) SetWindowPos(pane, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      HDC dc = GetDC(button);
      PatternButtonClicked(dc, ToolButtonRecordOf(button), button);
      ReleaseDC(button, dc);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProc(button, message, wParam, lParam);
}
