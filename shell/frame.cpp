// The frame window: creation of the MDI client and the panes, their layout, and the way the
// frame closes and ends the program.
#include "shell/frame.h"
#include "core/program/profile/frame.h"
#include "library/library_services.h"
#include "library/toolpod_list_pane.h"
#include "core/program/command_ids.h"
#include "core/program/tool_ids.h"
#include "shell/plan_shell_services.h"
#include "shell/program_messages.h"

#include <cstring>
#include <initializer_list>

#include "core/text/localisation.h"
#include "files/undo_ring.h"
#include "library/library_dialogs.h"
#include "library/library_navigator.h"
#include "library/library_state.h"
#include "pages/properties_pane.h"
#include "plan/plan_canvas.h"
#include "platform/base/process.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "services/status_bar.h"
#include "shell/frame_gauge.h"
#include "shell/menu_states.h"
#include "library/plant_bar.h"
#include "services/preferences.h"
#include "shell/startup.h"
#include "shell/tool_panes.h"
#include "services/vivascope_status_bar.h"
#include "core/program/tool_state.h"

// The horizontal and vertical tab windows. CreatePanes stores 1 or 2 in each window's first extra
// slot to tell the pair apart; OnDestroy sets the handles back to null.
HWND ToolTabWindows[2], ToolVTabWindows[2];
// Non-zero makes PaintFrame draw the frame edge in its other state (2 instead of 0). Activating
// the application resets it.
uint8_t PanePopupMenuOpen;
// Refreshed by CreatePanes when it reaches the pane of kind 7; false until then.
bool ContentUpdaterPresent = false;

// With an unknown program folder the answer is false at once, since the path would otherwise start
// at the root of the drive. Otherwise the updater counts as installed when its path parses and
// yields a program name.
bool ContentUpdaterInstalled() {
  if (TheProgram().folder.empty()) return false;
  casarix::ParsedCommandLine updater;
  return casarix::ParseCommandLine(TheProgram().folder + "\\TarvoUpdater\\TarvoUpdater.exe", &updater) &&
         !updater.program.empty();
}

namespace {
// The Landscape pane: its run of site tools, then the slope and topography tools, whose ToolIds
// lie beyond the plant library's.
constexpr int16_t kLandscapeTools[] = {
    kToolLandPropertyLine, kToolLandGroundFill, kToolLandPath,          kToolLandFill,
    kToolLandEdging,       kToolLandFence,      kToolLandGate,          kToolLandRetainingWall,
    kToolLandSprinkler,    kToolLandExcavate,   kToolLandSlopeLot,      kToolLandSlopeSection,
    kToolLandTopographyCurved,                  kToolLandTopographyStraight,
};
// Counted from the array, 14 at present, so adding a tool also widens the pane: its row computes 3
// + 33 * 14 = 465.
constexpr int16_t kLandscapeToolCount = int16_t(sizeof kLandscapeTools / sizeof kLandscapeTools[0]);
}  // namespace

// The index of a row is also the index of its window in g_toolWindows. The strips at 26, 23 are 3
// + 33 per tool wide, so 5 tools give 168 and 16 give 531; kind 18 has its own 274. A position of
// 10000 keeps a pane out of sight, and a size of 1 by 1 is a placeholder, until LayoutFrame places
// it. The row of kind 30 also triggers the creation of the panes outside this table.
const ToolPaneSpec kToolPanes[kToolPaneCount] = {
    {1, kToolSelect, 6, 0, 21, 21, 137, 2},
    {48, kToolText, 8, 0, 160, 21, 181, 2},
    {10, kToolFoundationPerimeter, 5, 26, 23, 168, 29, 99},
    {11, kToolWallExterior, 16, 26, 23, 531, 29, 100},
    {12, kToolElecReceptacle110, 16, 26, 23, 531, 29, 101},
    {13, kToolPlumbHoseBib, 12, 26, 23, 399, 29, 102},
    {14, kToolRoofGable, 11, 26, 23, 366, 29, 103},
    {15, kToolHvacDuct, 8, 26, 23, 267, 29, 104},
    {16, kToolLandPropertyLine, kLandscapeToolCount, 26, 23, 3 + 33 * kLandscapeToolCount, 29, 105, kLandscapeTools},
    {17, kToolDeckWithRailing, 7, 26, 23, 234, 29, 106},
    {18, kToolCadRectangle, 8, 26, 23, 274, 29, 107},
    {4, kToolSnapNone, 9, 10000, 27, 23, 208, 109},
    {7, 900, 11, 299, 23, 337, 29, 112},
    {33, kToolLayoutPlanFull, 4, 23, 10000, 91, 23, 108},
    {49, kToolWebsites, 1, 23, 10000, 25, 23, 108},
    {30, kToolWorkingFloor, 1, 0, 175, 21, 32, 5},
    {37, kToolPointInsert, 2, 0, 0, 1, 1, 150},
    {38, kToolFillet, 3, 0, 0, 1, 1, 151},
    {39, kToolFlipHorizontal, 2, 0, 0, 1, 1, 152},
    {40, kToolMirrorHorizontal, 2, 0, 0, 1, 1, 153},
    {46, kToolPlantInventoryShow, 1, 0, 0, 1, 1, 154},
};

namespace {

// Parallel to kToolPanes. A slot is null before creation, after a failed creation and once the
// frame is destroyed.
HWND g_toolWindows[kToolPaneCount];
HFONT g_smallFont;
// Stays selected into labelDC for the life of the frame, which fixes the order of clean-up in
// OnDestroy.
HBITMAP g_offscreenBitmap;

bool ShownAtCreation(int kind) {
  // Without the plan's panes only the snap columns and the corner button come up.
  if (!CurrentFrameProfile().planPanesShown && (kind == 1 || kind == 48 || kind == 11 || kind == 4 || kind == 33 ||
                                                  kind == 49))
    return false;
  // Of the strips that share the position 26, 23 only kind 11 starts visible; the others would
  // cover it. Kinds 33 and 49 need a screen wider than 750, so 800 shows them and 640 does not;
  // LayoutFrame later decides again by the width of the frame.
  switch (kind) {
    case 1: case 48: case 11: case 37: case 38: case 39: case 40: case 46: return true;
    case 4: return Prefs().snapToolsVisible;
    case 33: case 49: return ScreenWidth > 750;
    default: return false;
  }
}

// Moves a pane without touching its visibility. Null is skipped, because a pane may have failed to
// be created or not belong to the profile.
void Place(HWND window, int x, int y, int width, int height) {
  if (window) MoveWindow(window, x, y, width, height, TRUE);
}

// Sets the visibility on every layout too, so a changed preference takes effect with the next
// layout.
void PlaceShown(HWND window, int x, int y, int width, int height, bool shown) {
  if (!window) return;
  MoveWindow(window, x, y, width, height, TRUE);
  ShowWindow(window, shown ? SW_SHOW : SW_HIDE);
}

// Has no WS_VISIBLE: a pane stays hidden unless its creator adds that style or shows it later.
constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// Creates the panes at provisional places and sizes; LayoutFrame and PlaceFrameRightPanes give
// many of them their real ones.
void CreatePanes(HWND frame) {
  RECT rc;
  GetClientRect(frame, &rc);
  int v = FrameScrollBarWidth();
  LibraryKindBar = CreateFramePane(0, "ToolbarClass", "", kChild, -1, -1, 1, 1, frame, 9);
  for (int i = 0; i < kToolPaneCount; ++i) {
    const ToolPaneSpec& s = kToolPanes[i];
    g_toolWindows[i] = CreateToolWindow(RecordOfPane(s), s.x, s.y, s.width, s.height,
                                        s.controlId, frame);
    if (g_toolWindows[i] && ShownAtCreation(s.kind)) ShowWindow(g_toolWindows[i], SW_SHOW);
    if (s.kind == 7) ContentUpdaterPresent = ContentUpdaterInstalled();
    // Everything below in the loop runs once, for the row of kind 30, so these windows are created
    // before the panes of kinds 37 to 40 and 46.
    if (s.kind != 30) continue;
    const FrameProfile& profile = CurrentFrameProfile();
    // A 3D view that fills the frame is a plain child: no caption, menu or sizing border.
    const bool plain = profile.viewFillsFrame;
    ViewFrameWindow = CreateFramePane(plain ? 0 : WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, "VivascopeClass",
                           plain ? "" : LookupUiText("Tarvo! Vivascope"),
                           kChild | (plain ? 0 : WS_CAPTION | WS_SYSMENU | WS_THICKFRAME), (rc.left + rc.right) / 2 + 4,
                           rc.top + 33, 100, 100, frame, 11);
    SearchProgressWindow = CreateDialog(TheProgram().resources, "SEARCH_PROGRESS", frame, SearchProgressDialogProc);
    ColourRampWindow = CreateDialog(TheProgram().resources, "COLORRAMP_DLG", frame, ColourRampDialogProc);
    LibraryNavWindow = CreateFramePane(WS_EX_TOOLWINDOW, "libraryNavClass", "library navigation", kChild | WS_VISIBLE,
                            rc.right - v - 90, rc.top + 24, v + 87, 25, frame, 300);
    // Created even when the profile hides it, only without WS_VISIBLE. Starting at -1 and being 2
    // wider than the client area pushes its side borders out of sight.
    StatusBarWindow = CreateFramePane(WS_EX_CLIENTEDGE, "StatusBarClass", "", kChild | (profile.statusBarShown ? WS_VISIBLE : 0),
                           -1, rc.bottom - 17,
                           rc.right - rc.left + 2, 17, frame, 12);
    LibraryItemBar = CreateFramePane(WS_EX_CLIENTEDGE, "SymbarClass", "", kChild | WS_BORDER | WS_VSCROLL, 0, 0, 1, 1, frame, 13);
    const DWORD planPane = profile.planPanesShown ? WS_VISIBLE : 0;
    for (int t = 0; t < 2; ++t) {
      ToolTabWindows[t] = CreateFramePane(0, "ToolTabClass", "", kChild | planPane, 0, 0, 1, 1, frame, 15 + t);
      // Extra window bytes start as zero, so storing t + 1 keeps the first tab window distinct
      // from one not yet set.
      if (ToolTabWindows[t]) SetWindowLongPtr(ToolTabWindows[t], 0, t + 1);
    }
    for (int t = 0; t < 2; ++t) {
      ToolVTabWindows[t] = CreateFramePane(0, "ToolVTabClass", "", kChild | planPane, 0, 0, 1, 1, frame, 200 + t);
      if (ToolVTabWindows[t]) SetWindowLongPtr(ToolVTabWindows[t], 0, t + 1);
    }
    ElevationPaneWindow = CreateFramePane(0, "ElevationPaneClass", "", kChild | planPane, 0, 0, 1, 1, frame, 17);
    PlantBarWindow = CreateFramePane(WS_EX_CLIENTEDGE, "PlantBarClass", "", kChild | WS_BORDER | WS_HSCROLL, 0, 0, 1, 1,
                          frame, 301);
  }
  if (!CurrentFrameProfile().hasAddOnList) return;
  AddOnListWindow = CreateFramePane(WS_EX_CLIENTEDGE, "PlugInListClass", "", kChild | WS_BORDER | WS_VSCROLL | WS_VISIBLE, 0,
                         0, 1, 1, frame, 19);
  BuildToolpodList(AddOnListWindow);
}

void OnCreate(HWND frame) {
  // Stored before any pane exists, because PlaceFrameRightPanes does nothing while this handle is
  // null.
  TheProgram().frame = frame;
  RegisterFrameMessages();
  LOGFONT small{};
  small.lfHeight = -11;
  small.lfPitchAndFamily = 52;
  std::strcpy(small.lfFaceName, "Arial");
  if (!g_smallFont) g_smallFont = CreateFontIndirect(&small);
  HDC dc = GetDC(frame);
  TheProgram().labelDC = CreateCompatibleDC(dc);
  // Made from the window's DC, not from labelDC: a new memory DC holds a 1 by 1 monochrome bitmap,
  // and a bitmap compatible with it would be monochrome as well.
  g_offscreenBitmap = CreateCompatibleBitmap(dc, 500, 500);
  if (TheProgram().labelDC && g_offscreenBitmap) SelectObject(TheProgram().labelDC, g_offscreenBitmap);
  ReleaseDC(frame, dc);

  CLIENTCREATESTRUCT ccs{};
  const FrameProfile& profile = CurrentFrameProfile();
  ccs.hWindowMenu = MainMenu ? GetSubMenu(MainMenu, profile.windowMenuPosition) : nullptr;
  // The MDI client numbers design windows upwards from here: 25000, 25001 and so on. DefFrameProc
  // recognises Window menu choices by these ids, so the program's own commands must stay out of
  // that range.
  ccs.idFirstChild = 25000;
  // A hidden MDI client still keeps its active design window: every command finds its design.
  MdiClientWindow = CreateWindowEx(0, "MDICLIENT", nullptr, kChild | (profile.mdiClientShown ? WS_VISIBLE : 0) | WS_BORDER,
                                   0, 0, 1, 1, frame, (HMENU)1, TheProgram().instance, &ccs);
  // Static because the window class keeps referring to the brush; it must outlive the frame and is
  // made only once.
  static HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
  if (MdiClientWindow) SetClassLongPtr(MdiClientWindow, GCLP_HBRBACKGROUND, (LONG_PTR)shadow);
  if (MdiClientWindow && profile.frameNamesActiveDesign) SetMdiCaptionNamesActiveChild(MdiClientWindow, true);
  TheProgram().toolTip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, frame, nullptr,
                                 TheProgram().instance, nullptr);
  // A profile with its own panes skips both CreatePanes and the tips area below.
  if (profile.createFramePanes) {
    profile.createFramePanes(frame);
    return;
  }
  CreatePanes(frame);
  if (TheProgram().toolTip) {
    RECT rc;
    GetClientRect(frame, &rc);
    TOOLINFO tool{};
    tool.cbSize = sizeof tool;
    // The tool tip watches the frame's mouse messages itself, so nothing has to be relayed to it.
    // The 17 by 17 area hangs on the top left corner and needs no update when the frame is
    // resized.
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = frame;
    tool.uId = 1;
    tool.rect = {rc.left + 2, rc.top + 6, rc.left + 19, rc.top + 23};
    tool.hinst = TheProgram().instance;
    tool.lpszText = const_cast<LPSTR>(LookupUiText("Tips && Tricks (Click to view tips for any selected tool)"));
    SendMessage(TheProgram().toolTip, TTM_ADDTOOL, 0, (LPARAM)&tool);
  }
}

// The lines between the panes.
void PaintFrame(HWND frame) {
  // BeginPaint validates the update region; without it and the matching EndPaint, WM_PAINT would
  // keep arriving.
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(frame, &ps);
  RECT rc;
  GetClientRect(frame, &rc);
  const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
  const int v = FrameScrollBarWidth();
  const bool snap = Prefs().snapToolsVisible;
  // Draws a connected run through the points, which must number at least one. LineTo leaves out
  // the end point, so the last pixel of a run is not drawn.
  auto line = [dc](std::initializer_list<POINT> points) {
    const POINT* p = points.begin();
    MoveToEx(dc, p->x, p->y, nullptr);
    for (++p; p != points.end(); ++p) LineTo(dc, p->x, p->y);
  };
  DrawFrameEdge(dc, PanePopupMenuOpen ? 2 : 0);
  HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  HGDIOBJ old = SelectObject(dc, light);
  line({{L + 23, T + 23}, {L + 23, B}});
  // The lines shift 22 to the right when the snap tools are hidden. With R = 1000 and v = 18 this
  // one ends at 844 with them and at 866 without, the same x as x0 below.
  line({{L + 23, T + 22}, {R - v - 138 + (snap ? 0 : 22), T + 22}});
  line({{R - v - 94, T + 26}, {R - v - 94, T + 22}, {R, T + 22}});
  line({{R - v - 94, T + 515}, {R - v - 94, B - 19}});
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  SelectObject(dc, shadow);
  const int x0 = snap ? R - v - 138 : R - v - 116;
  line({{x0, T + 23}, {x0, B - 18}});
  line({{R - 1, T + 22}, {R - 1, B - 19}, {R - v - 95, B - 19}});
  SelectObject(dc, GetStockObject(BLACK_PEN));
  const int x1 = snap ? R - v - 137 : R - v - 115;
  line({{x1, T + 22}, {x1, B - 18}, {L + 23, B - 18}});
  // The original pen goes back first, since a pen still selected into a DC can't be deleted. The
  // black pen is a stock object and is not deleted.
  SelectObject(dc, old);
  DeleteObject(light);
  DeleteObject(shadow);
  PaintGrowthGauge(frame, dc);
  EndPaint(frame, &ps);
}

void OnDestroy() {
  FreeProgramCursors();
  // Done while TheProgram().frame is still set, as GetMenu needs it to tell whether the menu is
  // attached.
  if (MainMenu) {
    // The frame's menu goes with the frame; a menu not attached to it is ours to destroy.
    if (GetMenu(TheProgram().frame) != MainMenu) DestroyMenu(MainMenu);
    MainMenu = nullptr;
  }
  // The DC goes before the bitmap, because a bitmap can't be deleted while a DC has it selected.
  if (TheProgram().labelDC) DeleteDC(TheProgram().labelDC);
  if (g_offscreenBitmap) DeleteObject(g_offscreenBitmap);
  TheProgram().labelDC = nullptr;
  g_offscreenBitmap = nullptr;
  // A parent gets WM_DESTROY before its children, so these windows still exist here. Clearing the
  // handles now makes code that tests them, such as Place, leave them alone while they go down.
  SearchProgressWindow = ColourRampWindow = nullptr;
  MdiClientWindow = TheProgram().toolTip = LibraryKindBar = ViewFrameWindow = LibraryNavWindow = nullptr;
  StatusBarWindow = LibraryItemBar = ElevationPaneWindow = PlantBarWindow = AddOnListWindow = nullptr;
  for (HWND& w : ToolTabWindows) w = nullptr;
  for (HWND& w : ToolVTabWindows) w = nullptr;
  for (HWND& w : g_toolWindows) w = nullptr;
  TheProgram().frame = nullptr;
  // Only the frame ends the program.
  PostQuitMessage(0);
}

}  // namespace

// One more than the system's scroll bar width, so 17 gives 18; 16 when the system reports none.
// Layout and painting both measure from this value and must agree on it.
int FrameScrollBarWidth() {
  int v = GetSystemMetrics(SM_CXVSCROLL);
  return v > 0 ? v + 1 : 16;
}

// For a child window the menu argument carries the control id, so style must include WS_CHILD. The
// cast through INT_PTR widens the id to pointer size. Null is returned when creation fails.
HWND CreateFramePane(DWORD exStyle, const char* cls, const char* caption, DWORD style, int x, int y, int w, int h,
                     HWND parent, int id) {
  return CreateWindowEx(exStyle, cls, caption, style, x, y, w, h, parent, (HMENU)(INT_PTR)id, TheProgram().instance,
                        nullptr);
}

// Gives null for a kind that is not in the table as well as for a pane that does not exist at the
// moment.
HWND FrameToolWindowOfKind(int kind) {
  for (int i = 0; i < kToolPaneCount; ++i)
    if (kToolPanes[i].kind == kind) return g_toolWindows[i];
  return nullptr;
}

// The window gets its own heap copy of the record, so the caller's may be temporary. The pointer
// is stored only after creation: messages sent during CreateWindowEx still find zero in the slot.
// If creation fails the copy is freed here.
HWND CreateFrameToolWindow(const ToolWindowRecord& record, int x, int y, int width, int height, int controlId,
                           HWND parent) {
  auto* copy = new ToolWindowRecord(record);
  HWND window = CreateFramePane(0, "ToolClass", "", kChild, x, y, width, height, parent, controlId);
  if (!window) {
    delete copy;
    return nullptr;
  }
  SetWindowLongPtr(window, 0, (LONG_PTR)copy);
  SetupToolPaneButtons(window, TheProgram().instance, copy);
  return window;
}

void PlaceMdiClient(HWND frame) {
  if (!MdiClientWindow || !frame) return;
  const FrameProfile& profile = CurrentFrameProfile();
  RECT rc;
  GetClientRect(frame, &rc);
  int v = FrameScrollBarWidth();
  // Room is kept for the snap tools while they are shown, and for the plant bar while it is.
  const bool snap = profile.mdiSnapToolsRoom && Prefs().snapToolsVisible;
  // The plant bar takes room only if it both exists and is switched on.
  int margin = PlantBarWindow && Prefs().plantBarVisible ? 73 : 0;
  UpdatePlantEntrySize();
  // The 22 for the snap tools matches the shift of the lines in PaintFrame, so the design area
  // ends next to them.
  int width = rc.right - rc.left - v - profile.mdiWidthLess - (snap ? 22 : 0);
  MoveWindow(MdiClientWindow, rc.left + profile.mdiLeft, rc.top + profile.mdiTop, width,
             rc.bottom - rc.top - margin - profile.mdiHeightLess, TRUE);
}

void PlaceFrameRightPanes(bool fullHeight) {
  if (!TheProgram().frame) return;
  FlushPendingRedraws();
  RECT rc;
  GetClientRect(TheProgram().frame, &rc);
  const int T = rc.top, R = rc.right, B = rc.bottom;
  // With a scroll bar value of 18 and borders of 1 this is 18 + 2 + 1 = 21.
  const int v2 = FrameScrollBarWidth() + 2 * GetSystemMetrics(SM_CXBORDER) + 1;
  const int kind = LibraryPage;
  // The page runs from T + 25 down to B - 22. For kinds 13 and 14 it is cut short to make room for
  // the item bar: 25 + 180 ends at 205 and 25 + 260 at 285, exactly where the bar starts below.
  // Changing a height means changing that start too.
  int paneHeight = B - T - 47;
  if (!fullHeight && kind == 13) paneHeight = 180;
  if (!fullHeight && kind == 14) paneHeight = 260;
  Place(PropertyPageWindow, R - v2 - 87, T + 25, v2 + 84, paneHeight);
  const int x = R - (v2 + 90) / 2 - (v2 + 73) / 2 - 1, width = v2 + 73;
  if (kind == 13) {
    Place(LibraryItemBar, x, T + 205, width, B - T - 227);
  } else if (kind == 14) {
    Place(LibraryItemBar, x, T + 285, width, B - T - 307);
  } else {
    // Each navigation line shown above the bar pushes it down.
    int top = NavLibraryText[0] ? 32 : 16;
    if (NavCategoryText[0]) top += 16;
    // With all three lines shown top is 32 + 16 + 17 = 65, with none it is 16.
    if (NavSubcategoryText[0]) top += 17;
    // The colour ramp's slider hangs below the strip: the bar starts under it, also when the ramp
    // was chosen from the strip's menu rather than with its tool.
    if (ActiveToolId == kLibraryNavigationTool || LibraryKind == kCmdLibraryColorRamp) top = 63;
    // The ramp's 63 replaces the sum instead of adding to it. Whatever top is, the bar ends at B -
    // 22, like the two cases above.
    Place(LibraryItemBar, x, T + top + 27, width, B - T - top - 49);
  }
}

// Runs on every WM_SIZE and works out all places afresh from the client area. A profile with its
// own layout routine replaces the whole of it.
void LayoutFrame(HWND frame) {
  if (auto layout = CurrentFrameProfile().layoutFramePanes) {
    layout(frame);
    return;
  }
  RECT rc;
  GetClientRect(frame, &rc);
  const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
  const int v = FrameScrollBarWidth();
  const int b2 = 2 * GetSystemMetrics(SM_CXBORDER) + 1;
  const bool snap = Prefs().snapToolsVisible;
  const FrameProfile& profile = CurrentFrameProfile();
  Place(LibraryKindBar, -1, -1, 1, 1);
  Place(StatusBarWindow, 0, B - 17, R - L, 17);
  if (profile.viewFillsFrame && ViewFrameWindow) {
    MoveWindow(ViewFrameWindow, L, T, R - L, B - T, TRUE);
    InvalidateRect(ViewFrameWindow, nullptr, FALSE);
  }
  Place(ToolTabWindows[0], L + 26, T + 5, 59 * 9, 18);
  if (AddOnListWindow) {
    // The same column as the library item bar in PlaceFrameRightPanes, where v + b2 is called v2,
    // and the same lower end at B - 22.
    int width = v + b2 + 73;
    Place(AddOnListWindow, R - (v + b2 + 90) / 2 - width / 2 - 1, T + 42, width, B - T - 64);
  }
  const int snapX = R - v - 135;
  PlaceShown(ToolWindowOfKind(4), snapX, T + 19, 23, 206, snap);
  // Top and height of kinds 37 to 40, stacked without gaps below kind 4, which ends at 19 + 206 =
  // 225: 225 + 52 = 277, 277 + 74 = 351, 351 + 52 = 403.
  const int column[4][2] = {{T + 225, 52}, {T + 277, 74}, {T + 351, 52}, {T + 403, 51}};
  for (int k = 0; k < 4; ++k) PlaceShown(ToolWindowOfKind(37 + k), snapX, column[k][0], 23, column[k][1], snap);
  PlaceShown(ToolWindowOfKind(46), snapX + (snap ? 0 : 22), B - 44, 17, 25, true);
  Place(ToolVTabWindows[0], R - v - 110, T + 27, 17, 488);
  Place(ToolVTabWindows[1], R - v - 112, T + 61 + 24, 19, 66);
  // Must come before the plant bar, whose width is read from the MDI client's new size.
  PlaceMdiClient(frame);
  if (PlantBarWindow && MdiClientWindow) {
    RECT mdi;
    GetClientRect(MdiClientWindow, &mdi);
    Place(PlantBarWindow, L + 26, B - 91, mdi.right - mdi.left + 3, 72);
  }
  Place(ToolWindowOfKind(30), 0, B - 146, 21, 32);
  // Without the plan's panes these are only moved, never shown.
  auto planPane = [&](HWND window, int x, int y, int width, int height, bool shown) {
    if (profile.planPanesShown) PlaceShown(window, x, y, width, height, shown);
    else Place(window, x, y, width, height);
  };
  // z is 308, so the elevation pane starts at 342 and, with a height of B - 359, ends at B - 17
  // where the status bar begins.
  const int z = 22 * (6 + 8);
  // The limits are frame widths, not screen widths: at 650 only kind 49 is shown, from 701 on both
  // are.
  planPane(ToolWindowOfKind(33), R - 135, -1, 87, 23, R - L >= 701);
  planPane(ToolWindowOfKind(49), R - 25, -1, 25, 23, R - L >= 601);
  planPane(ElevationPaneWindow, 0, z + 34, 23, B - z - 51, true);
  // The navigation strip stands over the right panes at the frame's right edge.
  UpdateLibraryNavigation();
}


void EmptyCommandHook() {}

// Offers each message first to the profile's step, then to HandleProgramMessage; either may end it
// with its own result, and r is used only then. In the switch, return 0 keeps a message from
// DefFrameProc while break still passes it on, which the MDI handling relies on.
LRESULT FrameWindowProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto step = CurrentFrameProfile().frameMessageStep) {
    if (LRESULT r; step(frame, message, wParam, lParam, &r)) return r;
  }
  if (LRESULT r; HandleProgramMessage(frame, message, wParam, lParam, &r)) return r;
  switch (message) {
    case WM_CREATE:
      OnCreate(frame);
      return 0;
    case WM_SIZE:
      // Returning without DefFrameProc matters here: its default for WM_SIZE would stretch the MDI
      // client over the whole frame and undo the layout.
      LayoutFrame(frame);
      return 0;
    case WM_PAINT:
      // Without the plan's panes the frame draws nothing of its own.
      if (!CurrentFrameProfile().planPanesShown || !GetUpdateRect(frame, nullptr, FALSE)) break;
      PaintFrame(frame);
      return 0;
    case WM_KEYUP:
      HandleShiftKeyUp((int)wParam);
      break;
    case WM_MOUSEWHEEL:
      if (HandleFrameMouseWheel(wParam, lParam)) return 0;
      break;
    case WM_ACTIVATEAPP:
      // The cross hairs are erased before the active flag changes. Pending redraws are flushed
      // only when the application loses activation.
      EraseCrossHairs();
      ApplicationActive = wParam ? 1 : 0;
      if (wParam)
        PanePopupMenuOpen = 0;
      else
        FlushPendingRedraws();
      break;
    case WM_LBUTTONDOWN:
      if (!CurrentFrameProfile().planPanesShown) break;
      // The macros keep the sign of the coordinates, which can be negative; LOWORD and HIWORD
      // would turn those into large positive numbers.
      if (HandleFrameButtonDown(frame, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) return 0;
      break;
    case WM_MOUSEMOVE:
      if (!CurrentFrameProfile().planPanesShown) FlushPendingRedraws();
      else HandleFrameMouseMove(frame, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      break;
    case WM_NCMOUSEMOVE:
      FlushPendingRedraws();
      break;
    case WM_INITMENU:
      // The message also comes for other menus, such as a popup; only the frame's own menu bar
      // needs its state refreshed.
      if ((HMENU)wParam != GetMenu(frame)) break;
      if (void (*step)() = CurrentFrameProfile().menuStateStep) {
        FlushPendingRedraws();
        step();
      } else {
        BuildUndoRedoMenuTexts();
      }
      break;
    case WM_MENUSELECT:
      HandleMenuSelect(wParam, lParam);
      break;
    case WM_COMMAND:
      // Commands not handled here must reach DefFrameProc, which activates the design windows
      // chosen from the Window menu.
      if (HandleFrameCommand(frame, wParam, lParam)) return 0;
      break;
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
      // SendMessage returns only after the command has been carried out, so the count on the next
      // line already shows which windows stayed open. For the end of a session the 0 returned
      // there refuses it.
      SendMessage(frame, WM_COMMAND, kCmdFileCloseAll, 0);
      if (DesignWindowCount() > 0) return 0;  // a design window refused: the frame stays
      SaveRescueStateFor(ActiveUndoRing, -1);
      // The session query only gives consent with 1 and leaves the frame standing. WM_CLOSE goes
      // on to DefFrameProc, which destroys the window and so leads to OnDestroy and the quit
      // message.
      if (message == WM_QUERYENDSESSION) return 1;
      break;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      break;
  }
  return DefFrameProc(frame, MdiClientWindow, message, wParam, lParam);
}
