/*
 * Creates the buttons of the tool strips, paints them, and turns presses on them into a new active
 * tool, a menu or a frame command. SetupToolPaneButtons fills a strip from its ToolStripRecord and
 * gives a button its own ToolButtonRecord in window slot 0. ToolPaneWindowProc and ToolWindowProc
 * then find those records again from the window handle. A press runs through OnButtonDown to
 * HandleToolPaneClick, which moves the shared ActiveToolId and ActiveToolButton before it
 * repaints, because painting picks the pressed picture from ActiveToolId. Menu and momentary tools
 * act at once and usually hand back to the select tool. Button handles are also kept in globals,
 * so destroying a window has to go through ForgetButton.
 */
#include "shell/tool_panes.h"
#include "view3d/render_state.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/program/tool_ids.h"
#include "core/program/profile/plan.h"
#include "core/program/profile/tools.h"
#include "core/program/profile/frame.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/operation_dispatch.h"
#include "core/records/selection.h"
#include "core/appearance/shared_attributes.h"
#include "services/peer_programs.h"
#include "library/library_navigator.h"
#include "library/library_state.h"
#include "library/library_services.h"
#include "materials/palette_bar.h"
#include "pages/camera_dialogs.h"
#include "pages/ceiling_dimension_dialogs.h"
#include "pages/zoom_dialogs.h"
#include "shell/frame_commands.h"
#include "pages/properties_note.h"
#include "pages/properties_pane.h"
#include "pages/tool_option_dialogs.h"
#include "pages/transform_dialogs.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "platform/base/process.h"
#include "platform/base/shell_exec.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "services/input_polling.h"
#include "services/pane_edges.h"
#include "shell/plan_shell_services.h"
#include "shell/plan_tabs.h"
#include "services/preferences.h"
#include "core/program/program_identity.h"
#include "shell/saved_view.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/style_panes.h"
#include "shell/tool_groups.h"
#include "shell/tool_ids.h"
#include "services/vivascope_status_bar.h"
#include "tools/tool_cleanup.h"
#include "core/program/tool_state.h"
#include "services/view3d_window.h"
#include "services/view_services.h"


namespace {

// Where a pane kind puts its buttons: the class, the size of a button, the first position and
// the step to the next.
struct ButtonLayout {
  // The window class decides which window procedure serves the button, so snap, pattern and
  // readout panes name classes of their own.
  const char* cls;
  // In the built-in layouts one of dx and dy is 0, which makes the pane a single row or a single
  // column.
  int width, height, x, y, dx, dy;
};

// Returns false and leaves *out untouched for a kind without buttons, so the caller must test the
// result before reading the layout. Built-in steps are often one pixel short of the button size,
// which makes neighbours share a border: kind 3 has width 34 and dx 33, so its buttons start at x
// = 1, 34 and 67.
bool LayoutOfKind(int kind, ButtonLayout* out) {
  const char* tool = "ToolPaneClass";
  // A program with its own layouts has buttons only on the kinds it lists.
  const FrameProfile& profile = CurrentFrameProfile();
  if (profile.toolPaneLayouts) {
    for (size_t i = 0; i < profile.toolPaneLayoutCount; ++i) {
      const FrameProfile::ToolPaneLayout& l = profile.toolPaneLayouts[i];
      if (l.kind == kind) {
        *out = {tool, l.width, l.height, l.x, l.y, l.dx, l.dy};
        return true;
      }
    }
    // A program with its own list does not fall back to the built-in layouts, even for a kind they
    // know.
    return false;
  }
  // The order counts for kind 4: the branch that also tests snapPaneAcross has to stand before the
  // plain one, which would otherwise take the kind first and keep the snap pane a column.
  if (kind == 1 || kind == 30 || kind == 48) *out = {tool, 21, 23, 0, 0, 0, 22};
  else if (kind == 4 && profile.snapPaneAcross) *out = {"SnapPaneClass", 21, 23, 1, 2, 22, 0};
  else if (kind == 4) *out = {"SnapPaneClass", 21, 23, 0, 2, 0, 22};
  else if (kind >= 37 && kind <= 40) *out = {tool, 21, 23, 0, 2, 0, 22};
  else if (kind == 46) *out = {tool, 17, 23, 0, 2, 0, 22};
  else if (kind == 3 || kind == 31 || kind == 32 || kind == 34) *out = {tool, 34, 27, 1, 0, 33, 0};
  else if (kind == 7) *out = {"PatternPaneClass", 32, 27, 1, 0, 31, 0};
  else if (kind >= 10 && kind <= 18) *out = {tool, 34, 27, -1, 0, 33, 0};
  else if (kind == 33) *out = {tool, 22, 22, 0, 0, 21, 0};
  else if (kind == 36 || kind == 47) *out = {tool, 30, 23, 1, -1, 29, 0};
  else if (kind == 41) *out = {tool, 26, 24, 1, 0, 25, 0};
  else if (kind == 45) *out = {tool, 16, 27, 1, 0, 15, 0};
  else if (kind == 49) *out = {tool, 23, 22, 0, 0, 22, 0};
  else if (kind == 5) *out = {"ReadoutPaneClass", 483, 0, 1, 0, 33, 0};
  else if (kind == 35) *out = {tool, 43, 27, 1, 0, 33, 0};
  else return false;
  return true;
}

// The buttons made, for finding the button of a ToolId.
std::vector<HWND>& Buttons() {
  // Created on first use. SetupToolPaneButtons adds a handle once its record exists, and
  // ForgetButton takes it out.
  static std::vector<HWND> buttons;
  return buttons;
}

// UpdateWindow paints before it returns instead of leaving the paint to the message loop. A
// pressed button therefore shows as pressed before a popup menu or the mouse tracking loop holds
// up the thread. The IsWindow test covers stored handles whose window has gone since.
void RepaintNow(HWND window) {
  if (!window || !IsWindow(window)) return;
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

HCURSOR StandardCursor(LPCSTR id) { return LoadCursor(nullptr, id); }

// Changes the cursor of the window class, so other windows of the same class get it too, and it
// stays until the next call replaces it.
void SetClassCursor(HWND window, HCURSOR cursor) {
  if (window) SetClassLongPtr(window, GCLP_HCURSOR, (LONG_PTR)cursor);
}

// Both ends of a range are included, and a single id is written as a pair of equal ends. The
// ranges compare numeric ids, so renumbering the tools can move one into or out of a range.
bool InRanges(int id, std::initializer_list<std::pair<int, int>> ranges) {
  for (const auto& r : ranges)
    if (id >= r.first && id <= r.second) return true;
  return false;
}

bool IsObjectPane(int kind) { return kind >= 10 && kind <= 18; }

// Gives null when the resource is missing. The caller owns the bitmap and has to delete it or hand
// it to a record. LR_LOADMAP3DCOLORS maps the standard greys of the picture to the user's current
// system colours.
HBITMAP LoadPicture(int id) {
  HINSTANCE module = ProgramResources();
  return (HBITMAP)LoadImage(module, MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
}

// The plan canvas's cursor for a newly chosen tool; a named cursor that is not loaded falls
// through to the rules after it.
void SetPressCursor(DesignRecord* design, int toolId) {
  HWND canvas = ActivePlanCanvas;
  auto named = [canvas](const char* name) {
    HCURSOR cursor = FindProgramCursor(name);
    if (cursor) SetClassCursor(canvas, cursor);
    return cursor != nullptr;
  };
  // A tool of the program's own gets its own cursor (the arrow without one).
  if (const ToolsProfile::ToolButtonRow* own = ProgramToolButtonRow(toolId); own && !own->command) {
    if (!own->cursor || !named(own->cursor)) SetClassCursor(canvas, StandardCursor(IDC_ARROW));
    return;
  }
  // A test here fails when either the tool differs or its cursor is not loaded. A missing cursor
  // thus leads on to the arrow or cross rules below.
  if (toolId == kToolZoom && named("ZoomCursor")) return;
  if (toolId == kToolRotate && named("Rotate")) return;
  if (toolId == kToolPan && named("HandCursor")) return;
  if (toolId == kToolPointInsert && named("ADDPOINT")) return;
  if (toolId == kToolPointDelete && named("REMOVEPOINT")) {
    if (design->workingFloor) SelectShownLayerObjects(design->workingFloor, 1, true);
    return;
  }
  if (toolId == kToolView3dSelect) return SetClassCursor(canvas, StandardCursor(IDC_ARROW));
  if (toolId == kToolResizeSegment) return SetToolCursor(kToolResizeSegment);
  // The 3D window gets the dropper too. HandleToolPaneClick puts its arrow back on the next change
  // of tool, before it calls this function, so the dropper does not outlast the tool.
  if (toolId == kToolView3dFindApplied) {
    if (HCURSOR dropper = FindProgramCursor("EYEDROPPER")) {
      SetClassCursor(canvas, dropper);
      SetClassCursor(View3DWindow, dropper);
      return;
    }
  }
  // Tools numbered below kToolZoom that got no cursor above work with the arrow. The rest start
  // with the cross, and SetToolCursor comes after it so that a cursor it sets for the tool is the
  // one that stays.
  if (toolId < kToolZoom) return SetClassCursor(canvas, StandardCursor(IDC_ARROW));
  SetClassCursor(canvas, StandardCursor(IDC_CROSS));
  SetToolCursor(toolId);
}

// SendMessage returns after the frame has handled the command, so flags set just before the call
// are seen by the handler, and code after the call sees its results.
void Command(int id) { SendMessage(TheProgram().frame, WM_COMMAND, (WPARAM)id, 0); }

// A library of the right-hand bar becomes the one shown, with its command.
void ShowLibrary(int kind, int command) {
  LibraryPage = (int16_t)kind;
  LibraryKind = (int16_t)command;
}

// The popup anchor at the button's right edge, vertically centred on it.
POINT RightEdgeMiddle(HWND button) {
  // Works in screen coordinates, as TrackPopupMenu expects. A button with right 300, top 100 and
  // bottom 123 gives the point (300, 111).
  RECT r;
  GetWindowRect(button, &r);
  return {r.right, (r.top + r.bottom) / 2};
}

using StyleItem = FrameProfile::RenderingStyleItem;

// The editor's four rendering styles, each with its picture and its command.
constexpr StyleItem kEditorStyleItems[] = {{10001, 11153, kCmd3DColorWireframe, -1},
                                           {10002, 11052, kCmd3DTexturedWireframe, -1},
                                           {10003, 11053, kCmd3DLucidra, -1},
                                           {10004, 11054, kCmd3DTextured, -1}};
// Size of the picture array in RenderingStyleMenu. A longer list from the profile is cut to this
// many items, so raise it before a program lists more than eight.
constexpr size_t kMostStyleItems = 8;

// The styles of the popup, with their pictures; a choice sends its command, after the see-through
// flag its item sets (and the plain wire-frame) where it sets one.
void RenderingStyleMenu(HWND button, DesignSettings* s) {
  const FrameProfile& profile = CurrentFrameProfile();
  const StyleItem* items = profile.renderingStyleItems ? profile.renderingStyleItems : kEditorStyleItems;
  const size_t count = std::min(kMostStyleItems, profile.renderingStyleItems ? profile.renderingStyleItemCount
                                                                             : std::size(kEditorStyleItems));
  // Tells whether the popup offers an item id, which decides how the current style is checked
  // below.
  auto has = [&](int id) {
    for (size_t i = 0; i < count; ++i)
      if (items[i].item == id) return true;
    return false;
  };
  HMENU menu = CreatePopupMenu();
  // Starts as nulls, so the clean-up at the end can tell loaded pictures from slots that were not
  // filled or failed to load.
  HBITMAP pictures[kMostStyleItems] = {};
  if (menu) {
    for (size_t i = 0; i < count; ++i) {
      // The separator goes before an item and is skipped for the first, so the popup neither
      // starts nor ends with one.
      if (i) AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      pictures[i] = LoadPicture(items[i].picture);
      AppendMenu(menu, MF_BITMAP, items[i].item, (LPCSTR)pictures[i]);
    }
    // The wire-frame styles are checked where the popup offers them; else the see-through one
    // or the textured one.
    int current = s->RenderStyle == 1 ? (View3DRenderFlag ? 10002 : 10001) : 0;
    // With RenderStyle 1 the wanted item is 10002 or 10001, depending on View3DRenderFlag.
    // Otherwise current is 0, which the editor's own list lacks, and seeThrough picks 10003 or
    // 10004. A program whose popup leaves out the wire-frames takes the same second route.
    if (!has(current)) current = s->seeThrough ? 10003 : 10004;
    SetMenuCheck(menu, (int16_t)current, 1);
    const POINT at = RightEdgeMiddle(button);
    const int choice =
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_VCENTERALIGN, at.x, at.y, 0, TheProgram().frame, nullptr);
    DestroyMenu(menu);
    // TrackPopupMenu returns 0 when the user dismisses the popup. The loop condition then fails at
    // once, and no flag or command is touched.
    for (size_t i = 0; i < count && choice; ++i) {
      if (items[i].item != choice) continue;
      // A value of -1 leaves both flags alone, as the editor's four styles do. Otherwise they have
      // to be set before the command is sent, because the command runs inside Command.
      if (items[i].seeThroughBefore >= 0) {
        View3DRenderFlag = 0;
        s->seeThrough = static_cast<uint8_t>(items[i].seeThroughBefore);
      }
      Command(items[i].command);
      break;
    }
  }
  // A menu does not own the bitmaps of its MF_BITMAP items, so they are deleted here, after
  // DestroyMenu has ended their use.
  for (HBITMAP picture : pictures)
    if (picture) DeleteObject(picture);
  // Runs after a dismissed popup as well, so the style button does not remain the active tool.
  RevertToSelectTool(1);
}

// One item per 3D component: its picture shows whether it is on, a choice turns it over.
void ComponentsMenu(HWND button, DesignSettings* s) {
  constexpr int kCount = 11;
  HMENU menu = CreatePopupMenu();
  HBITMAP pictures[kCount] = {};
  if (menu) {
    for (int bit = 0; bit < kCount; ++bit) {
      const bool on = (s->DisplayToggles3D >> bit) & 1;
      // The picture numbers do not run straight through. Switched on, bits 0 to 9 use 3470 to 3479
      // and bit 10 uses 3469. Switched off, bit 0 uses 3460, bits 1 to 9 use 3451 to 3459 and bit
      // 10 uses 3449.
      const int picture = on ? (bit < 10 ? 3470 + bit : 3469) : (bit == 0 ? 3460 : bit < 10 ? 3450 + bit : 3449);
      if (bit) AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      pictures[bit] = LoadPicture(picture);
      AppendMenu(menu, MF_BITMAP | (on ? MF_CHECKED : MF_UNCHECKED), 10001 + bit, (LPCSTR)pictures[bit]);
    }
    const POINT at = RightEdgeMiddle(button);
    const int choice =
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_VCENTERALIGN, at.x, at.y, 0, TheProgram().frame, nullptr);
    DestroyMenu(menu);
    // A dismissed popup returns 0, which falls outside the range, so nothing is flipped or
    // redrawn. A real choice redraws the 3D view and the plan.
    if (choice >= 10001 && choice < 10001 + kCount) {
      s->DisplayToggles3D ^= 1 << (choice - 10001);
      RequestViewRedraw();
      InvalidatePlanView();
    }
  }
  for (HBITMAP picture : pictures)
    if (picture) DeleteObject(picture);
  RevertToSelectTool(1);
  UpdateRenderWindowCursor();
}

}  // namespace

// The popup blocks until the user chooses or dismisses it, and the choice comes back as a return
// value because of TPM_RETURNCMD. A dismissed popup gives 0 and matches none of the tests at the
// end.
void ShowWebsitesMenu(HWND button) {
  const char* home = LookupUiText("https://www.tarvo.example/");
  const char* store = LookupUiText("https://store.tarvo.example/");
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenu(menu, MF_STRING, kCmdWebsiteHome, LookupUiText("Tarvo Home Page..."));
  // The address passes through the text lookup, so a localisation can turn it into "n/a" and
  // thereby drop the store item from the menu.
  if (std::string(store) != "n/a") AppendMenu(menu, MF_STRING, kCmdWebsiteStore, LookupUiText("Tarvo Toolpod Store..."));
  if (ContentUpdaterPresent) {
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, kCmdContentUpdater, LookupUiText("Tarvo Updater..."));
  }
  RECT r;
  GetWindowRect(button, &r);
  // TPM_RIGHTALIGN makes the popup end at the button's right edge and open to the left, 21 pixels
  // below the button's top.
  const int choice = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTALIGN, r.right, r.top + 21, 0, button, nullptr);
  DestroyMenu(menu);
  if (choice == kCmdWebsiteHome) ShellExecute(TheProgram().frame, nullptr, home, nullptr, nullptr, SW_SHOWNORMAL);
  if (choice == kCmdWebsiteStore) ShellExecute(TheProgram().frame, nullptr, store, nullptr, nullptr, SW_SHOWNORMAL);
  if (choice == kCmdContentUpdater) StartContentUpdater();
}

namespace {

// Maps momentary tools to frame commands. Several tools may share one: the view point and both
// walk tools send the walk-through, and RunMomentaryAction tells the walk tools apart beforehand
// through the arrow-key setting. The four layout commands are taken as consecutive numbers from
// kCmdWindowPlanFull. A tool added here must also pass IsMomentaryTool, or a press will not reach
// this table.
constexpr PaneButtonCommand kPaneButtonCommands[] = {
    {kToolViewpoint, kCmd3DWalkThrough},           {kToolWalkAnimated, kCmd3DWalkThrough},
    {kToolFlyAnimated, kCmd3DFlyAround},           {kToolWalkKeys, kCmd3DWalkThrough},
    {kToolFlyKeys, kCmd3DFlyAround},               {kToolAerialView, kCmd3DAerialView},
    {kToolView3dRenderFinal, kCmd3DRenderFinal},   {kToolView3dLighting, kCmd3DLighting},
    {kToolView3dShadows, kCmd3DShadows},           {kToolView3dReflections, kCmd3DPreviewReflections},
    {kToolLayoutPlanFull, kCmdWindowPlanFull},     {kToolLayout3dQuarter, kCmdWindowPlanFull + 1},
    {kToolLayoutSplit, kCmdWindowPlanFull + 2},    {kToolLayout3dFull, kCmdWindowPlanFull + 3},
    {kToolFlipHorizontal, kCmdEditFlipHorizontal}, {kToolFlipVertical, kCmdEditFlipVertical},
    {kToolMirrorHorizontal, kCmdEditMirrorHorizontal}, {kToolMirrorVertical, kCmdEditMirrorVertical},
};

// Looks in three places and stops at the first that answers: the program's own button row, the
// command table, then the tools that need more than a command. A tool found in none of them does
// nothing.
void RunMomentaryAction(HWND button, int toolId, DesignSettings* s) {
  if (const ToolsProfile::ToolButtonRow* own = ProgramToolButtonRow(toolId); own && own->command)
    return Command(own->command);
  // Has to come before the command is sent, since the walk and fly commands are shared by the
  // animated and the arrow-key tools. The view point has no case here and keeps the current
  // setting.
  switch (toolId) {
    case kToolWalkAnimated: case kToolFlyAnimated: SetArrowKeyNavigation(s, false); break;
    case kToolWalkKeys: case kToolFlyKeys: case kToolAerialView: SetArrowKeyNavigation(s, true); break;
    default: break;
  }
  for (const PaneButtonCommand& c : kPaneButtonCommands)
    if (c.toolId == toolId) return Command(c.command);
  switch (toolId) {
    case kToolWorkingFloor: return ShowFloorMenu(button);
    case kToolLibraryColorRamp: return ShowLibrary(8, kCmdLibraryColorRamp);
    case kToolLibraryCustomColors: return ShowLibrary(1, kCmdLibraryCustomColors);
    case kToolLibraryMouldings: return ShowLibrary(7, kCmdLibraryMouldings);
    case kToolWebsites: return ShowWebsitesMenu(button);
    case kToolVivascopeViews: return ShowSavedViewsMenu();
    // Passes the opposite of the bar's present state, so the button works as a toggle. A bar that
    // has not been created counts as hidden and gets shown.
    case kToolPaletteShow: return LayoutPaletteBar(!(ViewPaletteBarWindow && IsWindowVisible(ViewPaletteBarWindow)));
    case kToolLibraryObjects: return ShowLibrary(3, kCmdLibraryObjects);
    case kToolLibraryPlants: return ShowLibrary(4, kCmdLibraryPlants);
    case kToolPlantInventoryShow: return ShowPlantBar(!(PlantBarWindow && IsWindowVisible(PlantBarWindow)));
    default: return;
  }
}

// Follows the held mouse until every button is up (the floor button opens its menu on the
// press instead); the action runs only when the pointer ended inside the button. Then the
// select tool is active again, except after the view point.
void TrackMomentaryButton(HWND button, int toolId, DesignSettings* s) {
  HDC dc = GetWindowDC(button);
  RECT inside;
  GetClientRect(button, &inside);
  OffsetRect(&inside, 1, 1);
  // Starts as true so that the floor button, which skips the loop, still runs its action, and so
  // does a press already released before the first poll.
  bool in = true;
  if (toolId != kToolWorkingFloor) {
    // Polls the mouse here instead of returning to the message loop, so the caller waits until the
    // release. The result is judged afresh on each pass: dragging out and back in still counts as
    // a click.
    while (PressButtonHeld()) {
      POINT p;
      GetCursorPos(&p);
      ScreenToClient(button, &p);
      if (dc) DPtoLP(dc, &p, 1);
      in = PtInRect(&inside, p) != 0;
    }
  }
  if (in) RunMomentaryAction(button, toolId, s);
  if (dc) ReleaseDC(button, dc);
  // The button is repainted after the revert, when ActiveToolId no longer names it, so it comes up
  // released. The select tool's button is repainted to show the new state as well.
  if (toolId != kToolViewpoint) {
    RevertToSelectTool(1);
    RepaintNow(button);
    RepaintToolButton(CurrentPlanProfile().selectTool);
  }
}

// Draws the strip's edge or divider by its kind, while the buttons, being child windows, paint
// themselves. BeginPaint and EndPaint run even without a record, because the update region has to
// be validated or Windows would keep sending WM_PAINT.
void PaintStrip(HWND strip) {
  auto* record = reinterpret_cast<ToolStripRecord*>(GetWindowLongPtr(strip, 0));
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(strip, &ps);
  if (record && dc) {
    RECT r;
    GetClientRect(strip, &r);
    InflateRect(&r, -1, -1);
    const int kind = record->kind;
    if (kind == 1 || kind == 30 || kind == 48) {
      DrawHorizontalDivider(strip, dc, &r);
    } else if (kind == 4 || (kind >= 37 && kind <= 39)) {
      r.right -= 3;
      DrawHorizontalDivider(strip, dc, &r);
    } else if (InRanges(kind, {{5, 5}, {33, 33}, {35, 36}, {40, 41}, {45, 47}, {49, 49}})) {
    } else if (kind == 34 && !CurrentFrameProfile().componentsGroupDivider) {
    } else if (kind == 7 || (kind >= 10 && kind <= 17)) {
      // Undoes the inset on the left and top so that the lines lie on the last row and column. A
      // strip of 100 by 30 goes from {1, 1, 99, 29} to {0, 0, 99, 29}, giving a bottom line at y =
      // 29 and a right line at x = 99.
      r.left -= 1;
      r.top -= 1;
      DrawBlackBottomRightEdge(strip, dc, &r);
    } else if (kind == 18) {
      r.left -= 1;
      r.top -= 1;
      // LineTo leaves out its end point. Widening 99 to 100 therefore lets the bottom line reach
      // column 99, the last one of a strip 100 wide, as there is no right line here to fill the
      // corner.
      r.right += 1;
      DrawBottomBlackLine(strip, dc, &r);
    } else {
      DrawVerticalDivider(strip, dc, &r);
    }
  }
  EndPaint(strip, &ps);
}

// Does nothing while the program is inactive or has no plan canvas. The repaint happens once on
// entering a button, not on each move over it, because HoverWindow remembers the last one. The
// status help is offered on each move.
void OnButtonMouseMove(HWND button) {
  if (!ApplicationActive || !ActivePlanCanvas) return;
  if (HoverWindow != button) {
    if (HoverWindow) FlushPendingRedraws();
    HoverWindow = button;
    GetClientRect(button, &HoverRect);
    RepaintNow(button);
  }
  const ToolButtonRecord* record = ToolButtonRecordOf(button);
  if (!record || !ShowsStatusHelp(record->toolId)) return;
  // A program may keep its snap buttons' help out of the status bar.
  const bool snapButton =
      record->toolId >= kNoSnapMode && record->toolId <= kOneUseSnapMode;  // the last snap button of all
  if (snapButton && !CurrentFrameProfile().snapButtonStatusHelp) return;
  ShowStatusHelp(record->toolId);
}

void BringStripToTop(HWND button) {
  if (HWND strip = GetParent(button)) SetWindowPos(strip, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Selects the tool through HandleToolPaneClick first, then lets the rest of the window follow the
// new choice. The later tests read ActiveToolId afresh because that call may have changed it, for
// instance back to the select tool.
void OnButtonDown(HWND button, LPARAM lParam) {
  // The flag swallows a single press and clears itself, so the press after it works again.
  if (SuppressNextToolClick) {
    SuppressNextToolClick = 0;
    return;
  }
  ToolButtonRecord* record = ToolButtonRecordOf(button);
  const ToolStripRecord* strip = ToolStripRecordOf(button);
  BringStripToTop(button);
  HandleToolPaneClick(record, button, WM_LBUTTONDOWN, lParam);
  if (void (*step)() = CurrentFrameProfile().afterToolPress) step();
  if (!ActiveDesign || !strip || !record) return;
  const int kind = strip->kind;
  if (IsObjectPane(kind) || (kind == 48 && record->toolId >= kToolText && record->toolId <= kToolDimensionLeader))
    SetListSelection(ActiveDesign->firstFloor, 2, true);
  // The accessories tool is left out because HandleToolPaneClick switches its group with 2, and a
  // call with 0 here would come on top of that.
  if (IsObjectPane(kind) && ActiveToolId != kToolAccessories) {
    if (Prefs().propertiesManualUpdate) {
      UpdatePropertiesPane(0);
    } else {
      SwitchToolGroup(CurrentToolGroup, 0);
      // The pane shows the settings of the tool the user picked: its first use.
      OfferPropertiesNote();
    }
  }
}

// Windows sends WM_LBUTTONDBLCLK in place of the second press, so on an object pane the message is
// passed on as WM_LBUTTONDOWN, the one that HandleToolPaneClick accepts for changing the tool. The
// properties pane is then updated with 1. Other panes have their own double-click actions.
void OnButtonDoubleClick(HWND button, LPARAM lParam) {
  ToolButtonRecord* record = ToolButtonRecordOf(button);
  const ToolStripRecord* strip = ToolStripRecordOf(button);
  if (strip && IsObjectPane(strip->kind)) {
    if (SuppressNextToolClick) {
      SuppressNextToolClick = 0;
      return;
    }
    BringStripToTop(button);
    HandleToolPaneClick(record, button, WM_LBUTTONDOWN, lParam);
    UpdatePropertiesPane(1);
    return;
  }
  HandleToolButtonDoubleClick(record, button, WM_LBUTTONDBLCLK, lParam);
}

// Call this whenever a button is destroyed. Windows can reuse a handle, so one left in the list or
// in these globals could later stand for an unrelated window. Calling it twice for the same button
// is harmless, as the second call finds nothing to remove.
void ForgetButton(HWND button) {
  auto& buttons = Buttons();
  buttons.erase(std::remove(buttons.begin(), buttons.end(), button), buttons.end());
  if (ActiveToolButton == button) ActiveToolButton = nullptr;
  if (ActiveSnapButton == button) ActiveSnapButton = nullptr;
  if (HoverWindow == button) HoverWindow = nullptr;
}

}  // namespace

void StartContentUpdater() {
  // The updater's path is built from the program folder, so without one there is nothing to start.
  if (TheProgram().folder.empty()) return;
  constexpr int kProgramVersion = 11200;  // Casarix's version, as the updater is told it
  SwitchToolGroup(CurrentToolGroup, 0);
  char line[1024];
  std::snprintf(line, sizeof line, "%s\\TarvoUpdater\\TarvoUpdater.exe -version %d -id %u", TheProgram().folder.c_str(),
                kProgramVersion, static_cast<unsigned>(ConnectionNumber));
  WinExec(line, SW_SHOWNORMAL);
}

// Gives other code the command table, with PaneButtonCommandCount as its length, because the table
// has no end marker.
const PaneButtonCommand* PaneButtonCommands() { return kPaneButtonCommands; }
int PaneButtonCommandCount() { return int(sizeof kPaneButtonCommands / sizeof kPaneButtonCommands[0]); }

bool ShowsStatusHelp(int id) {
  // Every tool of every plan tab has its line (the foundation, electrical, plumbing, roofing, HVAC
  // and deck tools too, which once left "Press F1 for Help" standing).
  return InRanges(id, {{kToolSelect, kToolViewpoint},
                       {kToolText, kToolDimensionPlan},
                       {kToolWalkAnimated, kToolAerialView},
                       {kToolSnapNone, kToolSnapOnSegment},
                       {kToolWorkingFloor, kToolWorkingFloor},
                       {kToolView3dRenderingStyle, kToolView3dRenderFinal},
                       {kToolView3dLighting, kToolView3dReflections},
                       {kToolView3dComponents, kToolView3dComponents},
                       {kToolView3dSelect, kToolView3dSelect},
                       {kToolView3dFindApplied, kToolView3dFindApplied},
                       {kToolFoundationPerimeter, kToolFoundationSlope},
                       {kToolWallExterior, kToolAccessories},
                       {kToolElecReceptacle110, kToolElecThermostat},
                       {kToolPlumbHoseBib, kToolPlumbWaterHeater},
                       {kToolRoofGable, kToolRoofSkylight},
                       {kToolHvacDuct, kToolHvacBaseboardHeater},
                       {kToolLandPropertyLine, kToolLandTopographyStraight},
                       {kToolLandSlopeLot, kToolLandSlopeLot},
                       {kToolDeckWithRailing, kToolDeckCutout},
                       {kToolCadRectangle, kToolCadCurve},
                       {kToolPointInsert, kToolPointDelete},
                       {kToolFillet, kToolChamfer},
                       {kToolFlipHorizontal, kToolFlipVertical},
                       {kToolMirrorHorizontal, kToolMirrorVertical},
                       {kToolPlantInventoryShow, kToolPlantInventoryShow}});
}

// Decides whether HandleToolPaneClick passes a press to TrackMomentaryButton or leaves the tool
// active. A program's own row settles the matter alone: with a command it is momentary, without
// one it is not, even when its id lies in a range below.
bool IsMomentaryTool(int id) {
  if (const ToolsProfile::ToolButtonRow* own = ProgramToolButtonRow(id)) return own->command != 0;
  return InRanges(id, {{kToolViewpoint, kToolViewpoint},
                       {kToolWalkAnimated, kToolAerialView},
                       {kToolWorkingFloor, kToolWorkingFloor},
                       {kToolView3dRenderFinal, kToolView3dRenderFinal},
                       {kToolLibraryColorRamp, kToolLibraryMouldings},
                       {kToolView3dLighting, kToolView3dReflections},
                       {kToolLayoutPlanFull, kToolLayout3dFull},
                       {kToolWebsites, kToolWebsites},
                       {kToolVivascopeViews, kToolVivascopeViews},
                       {kToolPaletteShow, kToolPaletteShow},
                       {kToolLibraryObjects, kToolLibraryObjects},
                       {kToolLibraryPlants, kToolLibraryPlants},
                       {kToolFlipHorizontal, kToolFlipVertical},
                       {kToolMirrorHorizontal, kToolMirrorVertical},
                       {kToolPlantInventoryShow, kToolPlantInventoryShow}});
}

// Searches by the ToolId in the record and returns the first match, or null. A button whose record
// could not be created is not in the list and is not found.
HWND FrameToolButtonOf(int toolId) {
  for (HWND button : Buttons()) {
    const ToolButtonRecord* record = ToolButtonRecordOf(button);
    if (record && record->toolId == toolId) return button;
  }
  return nullptr;
}

void RepaintToolButton(int toolId) { RepaintNow(ToolButtonOf(toolId)); }

void ForgetFrameToolButton(HWND button) { ForgetButton(button); }

void HoverFrameToolButton(HWND button) { OnButtonMouseMove(button); }


// Gives null for a null button, a button without a parent or a strip without a record. The record
// belongs to the strip, so do not keep the pointer beyond the strip's life.
const ToolStripRecord* ToolStripRecordOf(HWND button) {
  HWND strip = button ? GetParent(button) : nullptr;
  return strip ? reinterpret_cast<const ToolStripRecord*>(GetWindowLongPtr(strip, 0)) : nullptr;
}

void SetupToolPaneButtons(HWND strip, HINSTANCE instance, const ToolStripRecord* record) {
  ButtonLayout layout;
  if (!strip || !instance || !record || !LayoutOfKind(record->kind, &layout)) return;
  const int kind = record->kind;
  const FrameProfile& profile = CurrentFrameProfile();
  // Where the profile lists kinds, a kind missing from that list gets no buttons here even though
  // it has a layout. A null list lets them all through.
  if (profile.toolGroupKinds &&
      std::find(profile.toolGroupKinds, profile.toolGroupKinds + profile.toolGroupKindCount, kind) ==
          profile.toolGroupKinds + profile.toolGroupKindCount)
    return;
  int x = layout.x, y = layout.y;
  int made = 0;
  for (int i = 0; i < record->buttonCount; ++i) {
    // The tool comes from the position in the record and is stored in the button's own record.
    // Clicks and painting read it there, so they do not depend on the control id below.
    const int toolId = ToolIdOfPaneButton(*record, i);
    // The pattern pane's first two buttons are larger than the rest.
    const bool small = kind == 7 && made >= 2;
    const int width = small ? 30 : layout.width, height = small ? 25 : layout.height;
    // The control id: the ToolId itself, or the first one plus the program's step per button.
    const int controlId = record->firstToolId + profile.toolButtonIdStep * i;
    HWND button = CreateWindowEx(0, layout.cls, "", WS_CHILD | WS_VISIBLE, x, y, width, height, strip,
                                 (HMENU)(INT_PTR)controlId, instance, nullptr);
    // A button that fails to be created advances neither x, y nor made, so the next one takes its
    // place without a gap.
    if (!button) continue;
    // The first button made on kind 1 becomes the active one, paired with the profile's select
    // tool. HandleToolPaneClick changes no tool while ActiveToolButton is null, so this is what
    // makes the panes usable.
    if (made == 0 && kind == 1) {
      ActiveToolButton = button;
      ActiveToolId = CurrentPlanProfile().selectTool;
    }
    if (made == 0 && kind == 4) {
      ActiveSnapButton = button;
      ActiveSnapMode = kNoSnapMode;
    }
    ++made;
    // A picture that is not among the resources leaves the button blank; it still works.
    HBITMAP picture = LoadPicture(toolId);
    // With a record, the picture goes along with it and is not deleted here. If the record could
    // not be made, nothing else holds the bitmap and it has to be deleted at once.
    if (ToolButtonRecord* buttonRecord = CreateToolButtonRecord((int16_t)toolId, picture)) {
      SetWindowLongPtr(button, 0, (LONG_PTR)buttonRecord);
      Buttons().push_back(button);
    } else if (picture) {
      DeleteObject(picture);
    }
    AddToolTip(strip, button, toolId);
    // The pattern pane steps by its own widths less the shared border. Its first two buttons, 32
    // wide, start at x = 1 and 32, and the small ones, 30 wide, follow at 63, 93 and so on.
    x += kind == 7 ? (small ? 30 : 31) : layout.dx;
    y += layout.dy;
  }
}

LRESULT ToolWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      // Without a record or anything to repaint, DefWindowProc takes the message and validates the
      // window.
      if (!GetWindowLongPtr(window, 0) || !GetUpdateRect(window, nullptr, FALSE)) break;
      PaintStrip(window);
      return 0;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      if (ActiveToolId == kToolView3dFindApplied && (GetKeyState(VK_SHIFT) & 0x8000)) ClearVivascopeStatusBar();
      FlushPendingRedraws();
      return 0;
    case WM_CLOSE:
      // Closing hides the strip and keeps its window, buttons and records, so it can be shown
      // again as it was.
      ShowWindow(window, SW_HIDE);
      return 0;
    case WM_DESTROY:
      // Buttons of the classes drawn elsewhere (snap, pattern) leave their records to the strip.
      for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        FreeToolButtonRecord(child);
        ForgetButton(child);
      }
      break;
    case WM_NCDESTROY:
      // The strip owns its record and frees it in the last message it receives. The buttons are
      // destroyed before that, so they can still look up the strip's kind until then. Clearing the
      // slot keeps later lookups from finding a dead pointer.
      delete reinterpret_cast<ToolStripRecord*>(GetWindowLongPtr(window, 0));
      SetWindowLongPtr(window, 0, 0);
      break;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT ToolPaneWindowProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      OnButtonMouseMove(button);
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(button, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnButtonDoubleClick(button, lParam);
      return 0;
    case WM_PAINT:
      if (!GetUpdateRect(button, nullptr, FALSE)) break;
      PaintPictureButton(button, DrawToolButton, ActiveToolId);
      return 0;
    case WM_KEYDOWN:
      // A button that has the keyboard focus passes its keys to the plan, so the plan's keys still
      // work there.
      HandlePlanKeyDown(wParam, lParam);
      return 0;
    case WM_DESTROY:
      FreeToolButtonRecord(button);
      ForgetButton(button);
      return 0;
    default:
      break;
  }
  return DefWindowProc(button, message, wParam, lParam);
}

namespace {

// Null without an open design. The picture functions below turn that into 0, which makes
// DrawFrameToolButton use the button's own picture.
const DesignSettings* PaneSettings() { return ActiveDesign ? ActiveSettings() : nullptr; }
int RenderStylePicture(int, HWND) {
  const DesignSettings* s = PaneSettings();
  if (!s) return 0;
  // Reads the same three values in the same order as the check mark in RenderingStyleMenu, so a
  // change to one has to be made in the other.
  return s->RenderStyle == 1 ? (View3DRenderFlag ? 11055 : 11152) : (s->seeThrough ? 11056 : 11057);
}
int ComponentsPicture(int, HWND) {
  const DesignSettings* s = PaneSettings();
  if (!s) return 0;
  // One set bit within the profile's mask is enough for 3480, and bits outside the mask do not
  // affect the picture.
  return (s->DisplayToggles3D & CurrentFrameProfile().componentsHiddenBits) ? 3480 : 3450;
}
// The pressed picture of a tool is stored under its ToolId plus 2000, so tool 150 would use 2150.
int PressedPicture(int id, HWND) { return id == ActiveToolId ? id + 2000 : 0; }
int PalettePicture(int, HWND) {
  if (!PaneSettings() || !ViewPaletteBarWindow) return 0;
  return IsWindowVisible(ViewPaletteBarWindow) ? 3572 : 3571;
}
int PlantBarPicture(int, HWND) {
  if (!PaneSettings() || !PlantBarWindow) return 0;
  return IsWindowVisible(PlantBarWindow) ? 7941 : 7940;
}

// The frame's panes: the rendering style and 3D components buttons show their state, the
// active tool its pressed picture, the palette and plant bar buttons whether their bar shows.
constexpr ToolPictureRow kFramePictureRule[] = {
    {kToolView3dRenderingStyle, kToolView3dRenderingStyle, RenderStylePicture},
    {kToolView3dComponents, kToolView3dComponents, ComponentsPicture},
    {0, 0, PressedPicture},
    {kToolPaletteShow, kToolPaletteShow, PalettePicture},
    {kToolPlantInventoryShow, kToolPlantInventoryShow, PlantBarPicture},
};

}  // namespace

// A rule's picture is loaded for this one paint and deleted again, while the record's own picture
// is merely borrowed. Drawing at 1, 1 leaves the first row and column free for the border.
void DrawFrameToolButton(HDC dc, const ToolButtonRecord* record, HWND button) {
  if (!dc || !record || !button) return;
  const int picture = PictureByRule(kFramePictureRule, record->toolId, button);
  if (!picture) {
    if (record->picture) DrawBitmapAt(dc, record->picture, 1, 1);
    return;
  }
  if (HBITMAP bitmap = LoadPicture(picture)) {
    DrawBitmapAt(dc, bitmap, 1, 1);
    DeleteObject(bitmap);
  }
}

// Handles a press in two stages. The first makes the tool active if it differs from the present
// one. The second runs what the active tool does on a press, and it runs for a repeated press too.
// The checks before them stop the press while there is no design, another program holds it or the
// updater runs.
void HandleToolPaneClick(ToolButtonRecord* record, HWND button, UINT message, LPARAM) {
  if (!record) return;
  DesignRecord* design = ActiveDesign;
  if (!design) {
    const char* text = LookupUiText(
        "No design windows are open.  To use these tools, you must either open an existing design, or create a "
        "new design.  Would you like to create a new design?");
    if (MessageBox(TheProgram().frame, text, ProgramTitle, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES)
      Command(kCmdFileNew);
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
  DesignSettings* settings = ActiveSettings();
  if (!settings) return;
  const int previous = ActiveToolId;
  const int toolId = record->toolId;
  bool changed = false;
  if (message == WM_LBUTTONDOWN && toolId != ActiveToolId && ActiveToolButton) {
    // Clears a dropper left by the previous tool. It must come before SetPressCursor, which may
    // put the dropper there again.
    if (View3DWindow) SetClassCursor(View3DWindow, StandardCursor(IDC_ARROW));
    // The button drawn pressed is the one of the ToolId left, which a return to the select tool
    // may have changed since the last press.
    HWND before = ToolButtonOf(previous);
    // The globals change before the two repaints, since painting compares ActiveToolId with the
    // button. In the reverse order the old button would be drawn pressed again and the new one
    // released.
    ActiveToolId = toolId;
    ActiveToolButton = button;
    HoverWindow = button;
    changed = true;
    RepaintNow(before);
    RepaintNow(button);
    if (ActivePlanCanvas) SetPressCursor(design, toolId);
    // The tools with options ask for them as they are picked.
    if (toolId == kToolRoofFourPoint)
      ShowFourPointRoofOptions();
    else if (toolId == kToolRoofThreePoint)
      ShowThreePointRoofOptions();
    else if (toolId == kToolWallCurved)
      ShowCurvedWallOptions();
  }
  if (design->firstFloor && ActiveToolId != kToolText) {
    // A copy is needed because the menus and momentary actions below return to the select tool and
    // so change ActiveToolId while this press is still being handled.
    const int active = ActiveToolId;
    if (active == kToolAccessories) {
      SwitchToolGroup(CurrentToolGroup, 2);
    } else if (active == kToolResizeSegment) {
      InvalidatePlanView();
      SetListSelection(design->firstFloor, 2, true);
    } else if (active == kToolView3dRenderingStyle) {
      RenderingStyleMenu(button, settings);
    } else if (active == kToolView3dComponents) {
      // A program can replace the components popup with a command of its own. The return to the
      // select tool, which ComponentsMenu does itself, then has to be done here.
      if (const int command = CurrentFrameProfile().componentsButtonCommand) {
        Command(command);
        RevertToSelectTool(1);
      } else {
        ComponentsMenu(button, settings);
      }
    } else if (IsMomentaryTool(active)) {
      TrackMomentaryButton(button, active, settings);
    }
  }
  if (CurrentPlanTab == 8 && ActiveToolId >= kToolCadRectangle && ActiveToolId <= kToolCadCurve) {
    CaptureDefaultObjectProperties(settings, &settings->defaultProperties);
    ApplyOperationToLayers(design->firstFloor, true, 8006, settings);
    RedrawStyleToolPane(1);
  }
  if (changed) {
    // Leaving one of these tools redraws the plan. The test uses the tool active before the press,
    // and a press that did not change the tool skips it.
    if (previous == kToolWallExterior || previous == kToolWallExteriorLength || previous == kToolResizeSegment)
      InvalidatePlanView();
  }
}

// On a snap button the second click keeps the mode on through SnapModeSticky, and on other tools
// it opens the dialog of that tool. Without planToolDoubleClicks, the plan tools do nothing, while
// the snap buttons and cameras still respond.
void HandleFrameToolButtonDoubleClick(ToolButtonRecord* record, HWND button, UINT, LPARAM) {
  if (!record || !ActiveDesign) return;
  const int id = record->toolId;
  const bool planDialogs = CurrentFrameProfile().planToolDoubleClicks;
  if (id >= kToolSnapNone && id <= CurrentFrameProfile().snapHoldLastMode) {
    if (!ActiveSnapButton) return;
    // The old button is saved before the globals move on, so that both it and the new one are
    // repainted in their new state.
    HWND before = ActiveSnapButton;
    ActiveSnapMode = id;
    ActiveSnapButton = button;
    HoverWindow = button;
    SnapModeSticky = 1;
    RepaintNow(before);
    RepaintNow(button);
  } else if (id == kOneUseSnapMode) {
    MessageBeep((UINT)-1);
  } else if (id == kToolSelect && planDialogs) {
    RunTransformDialogCommand(kCmdEditMove);
  } else if (id == kToolRotate && planDialogs) {
    RunTransformDialogCommand(kCmdEditRotate);
  } else if (DesignSettings* s = ActiveDesign->settings) {
    if (!planDialogs && id < kToolWalkAnimated) {
      // No dialog of a plan tool here.
    } else if (id == kToolZoom) {
      // The dialog changes planZoom in the settings, so the old value has to be saved first for
      // FollowPlanZoomChange to compare with.
      const float before = s->planZoom;
      if (ShowPlanZoomDialog(s)) {
        FollowPlanZoomChange(s, before);
        InvalidatePlanView();
      }
    } else if (id >= kToolDimensionWallSpacing && id <= kToolDimensionDiameter) {
      ShowDimensionPropertiesDialog(s);
    } else if (id >= kToolWalkAnimated && id <= kToolAerialView) {
      // The arrow-key cameras (402 to 404) keep the arrow keys for moving.
      SetArrowKeyNavigation(s, id >= kToolWalkKeys);
      // The aerial view is not a walk tool, so it shares the altitude dialog with the two fly
      // tools. The 3D view is redrawn when the dialog reports success.
      const bool walk = id == kToolWalkAnimated || id == kToolWalkKeys;
      if (walk ? ShowWalkThroughElevationDialog(s) : ShowFlyAroundAltitudeDialog(s)) Request3DRedraw();
    }
  }
}

// LineTo leaves out its end point, so the second line draws the corner that the first one misses.
// With {0, 0, 99, 29} the bottom runs from x = 0 to 98 and the right side from y = 29 up to 2.
void DrawBlackBottomRightEdge(HWND window, HDC dc, const RECT* r) {
  if (!window || !dc || !r) return;
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, r->left, r->bottom, nullptr);
  LineTo(dc, r->right, r->bottom);
  LineTo(dc, r->right, r->top + 1);
  SelectObject(dc, old);
}

void DrawBottomBlackLine(HWND window, HDC dc, const RECT* r) {
  if (!window || !dc || !r) return;
  // The old pen goes back into the device context at the end, as the caller may draw with it
  // again. The black pen is a stock object and is not deleted.
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, r->left, r->bottom, nullptr);
  LineTo(dc, r->right, r->bottom);
  SelectObject(dc, old);
}
