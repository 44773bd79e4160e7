/*
 * Creates the modeller's tool buttons, paints them and turns clicks on them into frame commands or
 * a new current tool. SetupToolPaneButtonsForModeller lays out a group from the layout table and
 * hangs a ToolButtonRecord on each button window; ToolPaneWindowProcForModeller then reads that
 * record for clicks and painting. A button's look is not stored but worked out at paint time from
 * shared state such as CurrentModelTool, ModelHoverButton, MaterialApplyMode and the model's
 * settings. State must therefore change before the repaint that is to show it. Clicks do nothing
 * until setup has named a CurrentToolButton.
 */
#include "apps/shapewright/editor/model_tool_buttons.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/editor/model_menus.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/side_pane_tabs.h"
#include "apps/shapewright/editor/transform_dialogs.h"
#include "apps/shapewright/editor/translucency_dialog.h"
#include "apps/shapewright/editor/view_points.h"
#include "apps/shapewright/editor/view_presses.h"
#include "core/program/profile_scope.h"
#include "core/program/profile/frame.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "core/text/localisation.h"
#include "services/pane_edges.h"
#include "services/program_services.h"
#include "services/status_bar.h"
#include "shell/tool_ids.h"
#include "tools/tool_cleanup.h"

// The button under the mouse, drawn with a raised edge, or null. FlushDeferredRedraw and the
// button's own WM_DESTROY clear it, so it does not outlive its window.
HWND ModelHoverButton = nullptr;

namespace {

// How a group kind lays out its buttons: their size, the first one's place and the step to the
// next one, down or across.
struct ButtonLayout {
  int16_t kind;
  int16_t width, height;
  int16_t x, y;
  bool down;
  // The distance between the starts of two buttons, separate from their size. Kind 4 is 22 high
  // with a step of 21, so neighbours overlap by one pixel row; kind 17 is 29 wide with a step of
  // 30 and leaves a gap of one pixel.
  int16_t step;
  // Added to ToolGroupVisibility once the group is set up; 0 leaves that mask as it was.
  uint32_t visibilityBit;
};

// Kind 4 holds the snap buttons and kind 5 the readout pane, each of its own window class.
constexpr ButtonLayout kLayouts[] = {
    {4, 26, 22, 1, 0, true, 21, 0},     {5, 5000, 22, 2, 0, true, 0, 0},
    {1, 26, 26, 0, 0, true, 25, 1},     {2, 25, 26, 1, 0, false, 26, 2},  {3, 26, 26, 0, 0, true, 25, 0},
    {6, 26, 22, 1, 0, true, 21, 0},     {7, 26, 22, 1, 0, true, 21, 0},   {8, 26, 22, 1, 0, true, 21, 0},
    {9, 26, 22, 1, 0, true, 21, 0},     {10, 26, 22, 1, 0, true, 21, 0},  {14, 26, 22, 1, 0, true, 21, 0},
    {11, 28, 26, 1, 0, false, 28, 0},   {12, 26, 26, 0, 0, true, 25, 1},  {13, 28, 26, 1, 0, false, 28, 0},
    {15, 26, 26, 0, 0, true, 25, 1},    {17, 29, 26, 1, 0, false, 30, 2}, {18, 33, 26, 1, 0, false, 33, 2},
    {19, 29, 26, 1, 0, false, 30, 2},   {20, 33, 26, 1, 0, false, 33, 2}, {21, 26, 22, 1, 0, true, 21, 0},
    {22, 33, 26, 1, 0, false, 33, 2},
};

// Null for a kind without a row, in which case setup creates no buttons.
const ButtonLayout* LayoutOfKind(int kind) {
  for (const ButtonLayout& l : kLayouts)
    if (l.kind == kind) return &l;
  return nullptr;
}

// The command buttons: the frame command each sends.
struct ToolCommand {
  int16_t tool;
  int command;
};
// Being listed here is what makes a tool a command button. Apart from translucency, a tool without
// a row becomes the current tool when clicked. The shortcut shown in a tool tip is found through
// the same rows.
constexpr ToolCommand kToolCommands[] = {
    {kModelToolFrontGrid, kModelCmdFrontGrid},
    {kModelToolFloorGrid, kModelCmdFloorGrid},
    {kModelToolSideGrid, kModelCmdSideGrid},
    {kModelToolGroup, kModelCmdGroup},
    {kModelToolUngroup, kModelCmdUngroup},
    {kModelToolLock, kModelCmdLock},
    {kModelToolUnlock, kModelCmdUnlock},
    {kModelToolFlipVertical, kModelCmdFlipVertical},
    {kModelToolFlipHorizontal, kModelCmdFlipHorizontal},
    {kModelToolMirrorVertical, kModelCmdMirrorVertical},
    {kModelToolMirrorHorizontal, kModelCmdMirrorHorizontal},
    {kModelToolHideDetection, kModelCmdHideDetection},
    {kModelToolDetectAll, kModelCmdDetectAll},
    {kModelToolDuplicateSelected, kModelCmdDuplicateObject},
    {kModelToolDuplicateProperties, kModelCmdDuplicateProperties},
    {kModelToolSnapToGrid, kModelCmdSnapToGrid},
    {kModelToolGridOnOff, kModelCmdGridVisible},
    {kModelToolGridProperties, kModelCmdGridSpacing},
    {kModelToolGridConstrain, kModelCmdGridConstraint},
    {kModelToolElevationSlider, kModelCmdToggleElevationSlider},
    {kModelToolRenderFinal, kModelCmdRenderFinal},
    {kModelToolLucidra, kModelCmdLucidra},
    {kModelToolNormalApply, kModelCmdApplyNormal},
    {kModelToolGroupedApply, kModelCmdApplyGrouped},
    {kModelToolMatchingApply, kModelCmdApplyMatching},
    {kModelToolCustomOptions, kModelCmdCustomOptions},
};

// The interactive tools' cursors: in 3D design mode and in 2D (null: the standard cursor).
struct ToolCursor {
  int16_t tool;
  const char* cursor3d;
  const char* cursor2d;
};
// A tool missing here, or one whose cursor cannot be had, gets the arrow or the cross from
// SetModelToolCursor.
constexpr ToolCursor kToolCursors[] = {
    {kModelToolSelectInPolygon, "POLYSELECT", "POLYSELECT"},
    {kModelToolRotate, "Rotate", "Rotate"},
    {kModelToolSkew, "SKEW", "SKEW"},
    {kModelToolExtrude, "EXTRUDE", "EXTRUDE"},
    {kModelToolPan, "HandCursor", "HandCursor"},
    {kModelToolZoom, "ZoomCursor", "ZoomCursor"},
    {kModelToolRectangle, "CADRECT", "CADRECT2d"},
    {kModelToolOval, "CADOVAL", "CADOVAL2d"},
    {kModelToolMultigon, "CADMULTI", "CADMULTI2d"},
    {kModelToolClosedPolygon, "CADPOLY", "CADPOLY2d"},
    {kModelToolClosedArc, "CADCLOSEDARC", "CADCLOSEDARC2d"},
    {kModelToolClosedCircularArc, "CADCIRCARC", "CADCIRCARC2d"},
    {kModelToolClosedCurve, "CADSPLINECLOSED", "CADSPLINECLOSED2d"},
    {kModelToolOpenPolygon, "CADPOLYOPEN", "CADPOLYOPEN2d"},
    {kModelToolOpenArc, "CADOPENARC", "CADOPENARC2d"},
    {kModelToolOpenCircularArc, "CADOPENCIRCARC", "CADOPENCIRCARC2D"},
    {kModelToolLine, "CADLINE", "CADLINE2d"},
    {kModelToolOpenCurve, "CADSPLINE", "CADSPLINE2d"},
    {kModelToolFlyAround, "Chopper1", "Chopper1"},
    {kModelToolSetRotationOrigin, "SETORIGIN", "SETORIGIN"},
    {kModelToolCenterOriginOnObject, "SETOBJORIGIN", "SETOBJORIGIN"},
    {kModelToolSelectMaterial, "EYEDROPPER", "EYEDROPPER"},
};

// The group window keeps a pointer to its record in its extra bytes at offset 0. The result is 0
// when there is no button, parent or record, and no layout uses 0.
int GroupKindOf(HWND button) {
  HWND group = button ? GetParent(button) : nullptr;
  auto* g = group ? reinterpret_cast<ModellerToolGroup*>(GetWindowLongPtr(group, 0)) : nullptr;
  return g ? g->kind : 0;
}

// Depends on the apply tools having neighbouring ids. Elsewhere the distance from
// kModelToolNormalApply is compared with MaterialApplyMode, so their order matters too.
bool IsApplyMode(int tool) { return tool >= kModelToolNormalApply && tool <= kModelToolMatchingApply; }

// The tools whose status text the status bar shows while they are hovered.
bool ShowsStatusText(int tool) {
  // The numeric ranges pass over 500 to 509, the snap modes, whose status text comes from
  // NameSnapModeInStatusBar.
  return (tool >= 200 && tool <= 206) || (tool >= 300 && tool <= 311) || (tool >= 550 && tool <= 552) ||
         (tool >= 700 && tool <= 702) || (tool >= 1000 && tool <= 7000) || tool == kModelToolRenderFinal ||
         tool == kModelToolLucidra || IsApplyMode(tool) || tool == kModelToolSelectMaterial;
}

void SendFrameCommand(int command) {
  // SendMessage returns only when the frame has handled the command. The Group button relies on
  // this, since it changes a flag just for the length of the call.
  if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

void PaintModelToolButton(HWND button) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even for a button without a record; otherwise the area would stay
  // invalid and WM_PAINT would keep coming.
  HDC dc = BeginPaint(button, &ps);
  const ToolButtonRecord* record = ToolButtonRecordOf(button);
  if (dc && record) {
    RECT r;
    GetClientRect(button, &r);
    // The client rectangle's right and bottom lie just outside the window. Taking one off each, 26
    // to 25 for instance, keeps the edge lines visible.
    r.right -= 1;
    r.bottom -= 1;
    DrawToolButtonForModeller(dc, record, button);
    // The edge goes over the picture, and the current tool's sunken edge wins over the hover edge.
    // The apply button in force gets no raised edge either, because DrawToolButtonForModeller has
    // already drawn it sunken.
    if (record->toolId == CurrentModelTool)
      DrawPaneSunkenEdge(button, dc, &r);
    else if (ModelHoverButton == button && !(IsApplyMode(record->toolId) &&
                                              MaterialApplyMode == record->toolId - kModelToolNormalApply))
      DrawPaneRaisedEdge(button, dc, &r);
  }
  EndPaint(button, &ps);
}

}  // namespace

void HoverModelToolButton(HWND button) {
  // GetActiveWindow is null when no window of this thread is active, so buttons do not light up
  // while the user works in another program.
  if (!SuppressNextHover && CurrentModelView && !ViewPainting && GetActiveWindow()) {
    if (ModelHoverButton != button) {
      // The old button is kept in a local because FlushDeferredRedraw sets ModelHoverButton to
      // null.
      HWND old = ModelHoverButton;
      FlushDeferredRedraw();
      ModelHoverButton = button;
      if (old) RepaintButtonNow(old);
      RepaintButtonNow(button);
    }
    // Runs on every mouse move and not just on a change of button, so the help text returns if
    // something else has written to the status bar meanwhile.
    const ToolButtonRecord* record = ToolButtonRecordOf(button);
    if (record && ShowsStatusText(record->toolId)) ShowStatusHelp(record->toolId);
  }
  // Suppression lasts for a single mouse move: the flag is dropped whether or not that move was
  // skipped.
  SuppressNextHover = false;
}

// 0 means that the tool is not a command button; callers test for it.
int ModelToolCommand(int toolId) {
  const auto* end = std::end(kToolCommands);
  const auto* row = std::find_if(std::begin(kToolCommands), end, [toolId](const ToolCommand& c) { return c.tool == toolId; });
  return row == end ? 0 : row->command;
}

// Looks through the tool groups for a child whose control id is the tool id, the id setup gave it.
// Groups that do not exist are passed over, and null means that no group has the button.
HWND ModelToolButton(int toolId) {
  for (HWND group : {ModellerToolGroupWindow(200), ModellerToolGroupWindow(300), ModellerToolGroupWindow(550),
                     ModellerToolGroupWindow(700), ModellerToolGroupWindow(1000), ModellerToolGroupWindow(1002),
                     ModellerToolGroupWindow(1004), ModellerToolGroupWindow(1006), ModellerToolGroupWindow(1008),
                     ModellerToolGroupWindow(1010), ModellerToolGroupWindow(1800), ModellerToolGroupWindow(7000),
                     ModellerToolGroupWindow(11051), ModellerToolGroupWindow(11060), ModellerToolGroupWindow(11080),
                     ModellerToolGroupWindow(11085), ModellerToolGroupWindow(kModelToolTranslucency),
                     ModellerToolGroupWindow(kModelToolNoSnap)})
    if (HWND b = group ? GetDlgItem(group, toolId) : nullptr) return b;
  return nullptr;
}

void SetupToolPaneButtonsForModeller(HWND group, HINSTANCE module, const ModellerToolGroup* record) {
  const ButtonLayout* layout = record ? LayoutOfKind(record->kind) : nullptr;
  if (!group || !layout) return;
  int x = layout->x, y = layout->y;
  for (int i = 0; i < record->count; ++i) {
    // Ids run on from the group's first, and the same number serves as control id, tool id and
    // bitmap resource id. Buttons are created in id order, which is also the sibling order the
    // snap cycling walks.
    const int16_t tool = static_cast<int16_t>(record->firstId + i);
    const char* buttonClass = record->kind == 4 ? "SnapPaneClass" : record->kind == 5 ? "ReadoutPaneClass" : "ToolPaneClass";
    HWND button = CreateWindowEx(0, buttonClass, "", WS_CHILD | WS_VISIBLE, x, y, layout->width, layout->height,
                                 group, reinterpret_cast<HMENU>(static_cast<intptr_t>(tool)), TheProgram().instance,
                                 nullptr);
    // A button that could not be created leaves no hole: x and y have not moved, so the next one
    // takes its place.
    if (!button) continue;
    HBITMAP picture = LoadBitmap(module, MAKEINTRESOURCE(tool));
    ToolButtonRecord* r = CreateToolButtonRecord(tool, picture);
    // The record normally takes over the bitmap. Without a record nobody else would delete it, so
    // it is released here.
    if (!r && picture) DeleteObject(picture);
    // The record is attached only after CreateWindowEx returns, so messages sent during creation
    // find none. The handlers accept a null record for that reason.
    SetWindowLongPtr(button, 0, reinterpret_cast<LONG_PTR>(r));
    // The first button of kind 1 becomes the starting tool, and with it clicks begin to work,
    // since the click handler returns while CurrentToolButton is null.
    if (record->kind == 1 && i == 0) {
      CurrentModelTool = tool;
      CurrentToolButton = button;
    }
    // The snap column starts on its first button in the same way, so the mode and the active
    // button agree from the outset.
    if (record->kind == 4 && i == 0) {
      ActiveSnapMode = tool;
      ActiveSnapButton = button;
    }
    AddModelToolTip(group, button, tool);
    if (layout->down) y += layout->step;
    else x += layout->step;
  }
  ToolGroupVisibility |= layout->visibilityBit;
}

// Finds the first accelerator that sends the tool's command and spells it out, for example
// "Ctrl+G" for the key G with FCONTROL. The text is empty when the tool has no command, no table
// is loaded or no key matches.
std::string ModelToolShortcut(int toolId) {
  const int command = ModelToolCommand(toolId);
  // With a null buffer CopyAcceleratorTable only reports the number of entries, which sizes the
  // vector for the second call.
  const int count = command && ModellerAccelerators ? CopyAcceleratorTable(ModellerAccelerators, nullptr, 0) : 0;
  if (count <= 0) return "";
  std::vector<ACCEL> keys(static_cast<size_t>(count));
  CopyAcceleratorTable(ModellerAccelerators, keys.data(), count);
  for (const ACCEL& a : keys) {
    if (a.cmd != command) continue;
    std::string text;
    if (a.fVirt & FCONTROL) text += "Ctrl+";
    if (a.fVirt & FALT) text += "Alt+";
    if (a.fVirt & FSHIFT) text += "Shift+";
    // The function key codes are consecutive, so VK_F5 - VK_F1 + 1 gives 5. Other keys are written
    // as the character with the same code, which fits letters and digits.
    if (a.key >= VK_F1 && a.key <= VK_F12) text += "F" + std::to_string(a.key - VK_F1 + 1);
    else text += static_cast<char>(a.key);
    return text;
  }
  return "";
}

void AddModelToolTip(HWND group, HWND button, int toolId) {
  if (!group || !button) return;
  // Makes the modeller's profile the current one until the function returns, so the tip table read
  // below is the modeller's.
  ScopedProgramProfile modeller(ShapewrightProfile());
  const std::string shortcut = ModelToolShortcut(toolId);
  const FrameProfile& profile = CurrentFrameProfile();
  const char* tip = nullptr;
  for (size_t i = 0; i < profile.toolTipCount && !tip; ++i)
    if (profile.toolTips[i].toolId == toolId) tip = LookupUiText(profile.toolTips[i].text);
  // Without both a shortcut and a tip text there is nothing to join, and the tip is added by tool
  // id alone.
  if (shortcut.empty() || !tip) {
    AddToolTip(ModellerToolbarWindow(), button, toolId);
    return;
  }
  // The tip names the key that does the same as the button; the tip window keeps the text's
  // address, so the texts live as long as the program.
  static std::map<int, std::string> withShortcut;
  // A map node stays where it is when others are added. In a vector the strings could move, and
  // the addresses already handed to the tip window would go stale.
  std::string& text = withShortcut[toolId];
  text = std::string(tip) + " (" + shortcut + ")";
  AddToolTipText(group, button, text.c_str());
}

void AddToolTipText(HWND window, HWND tool, const char* text) {
  HWND owner = ModellerToolbarWindow();
  if (!window || !tool || !text || !owner || !TheProgram().toolTip) return;
  TOOLINFO info{};
  info.cbSize = 44;
  // TTF_IDISHWND says that uId is a window handle, so the whole button is the tip's area.
  // TTF_SUBCLASS lets the tip window watch the mouse itself, with no messages relayed to it.
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = owner;
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = const_cast<LPSTR>(text);
  SendMessage(TheProgram().toolTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

void RemoveToolTipText(HWND tool) {
  HWND owner = ModellerToolbarWindow();
  if (!tool || !owner || !TheProgram().toolTip) return;
  TOOLINFO info{};
  info.cbSize = 44;
  // A tip is identified by its owner and uId together, so both must be the same as when
  // AddToolTipText added it.
  info.hwnd = owner;
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  SendMessage(TheProgram().toolTip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

namespace {

const ModelSettings* ButtonSettings() { return ActiveModel ? ActiveModelSettings() : nullptr; }
bool ThreeDDrawingTool(HWND button) { return GroupKindOf(button) == 2 && DesignTools3d; }
// The current tool pressed, its 3D picture for a drawing tool in 3D mode.
int CurrentPicture(int id, HWND button) {
  // A result of 0 means that this rule does not apply. For the current tool the pressed picture is
  // 900 above the flat one, and a drawing tool in 3D mode adds another 1000, hence 1900.
  if (id != CurrentModelTool) return 0;
  return ThreeDDrawingTool(button) ? id + 1900 : id + 900;
}
int ThreeDPicture(int id, HWND button) { return ThreeDDrawingTool(button) ? id + 1000 : 0; }
// The button of the apply mode in force drawn pressed (its own sunken picture).
int ApplyModePicture(int id, HWND) {
  if (!ActiveModel) return 0;
  // The pressed picture lies 10 above the flat one. DrawToolButtonForModeller tests for the same
  // offset to decide on the sunken edge, so the two must change together.
  return MaterialApplyMode == id - kModelToolNormalApply ? id + 10 : id;
}
int ElevationSliderPicture(int id, HWND) {
  if (!ButtonSettings()) return 0;
  HWND pane = ModellerElevationPaneWindow();
  // The plain picture stands for a visible pane, the one after it for a hidden or missing pane.
  return pane && IsWindowVisible(pane) ? id : id + 1;
}
int SeeThroughPicture(int id, HWND) {
  const ModelSettings* s = ButtonSettings();
  if (!s) return 0;
  return s->U8(ModelCommandField::kSeeThrough) ? id : id + 1;
}
// The grid switches shown off (+10) while their setting is off.
int GridSwitchPicture(int id, HWND) {
  const ModelSettings* s = ButtonSettings();
  if (!s) return 0;
  // Any id other than the first two reads the grid constraint, so a further switch routed here
  // needs a branch of its own.
  const int field = id == kModelToolSnapToGrid  ? ModelCommandField::kSnapToGrid
                    : id == kModelToolGridOnOff ? ModelCommandField::kGridVisible
                                                : ModelCommandField::kGridConstraint;
  return s->U8(field) ? id : id + 10;
}
int GridPlanePicture(int id, HWND) {
  const ModelSettings* s = ButtonSettings();
  if (!s) return 0;
  // Draw planes count from 1 in the order of the grid tools, so the front grid's id stands for
  // plane 1. Here +10 marks the plane in use, whereas for the grid switches it marks a setting
  // that is off.
  return s->I16(ModelCommandField::kDrawPlane) == id - kModelToolFrontGrid + 1 ? id + 10 : id;
}

// The modeller's rows of the tool buttons' picture rule.
constexpr ToolPictureRow kModellerPictureRule[] = {
    {0, 0, CurrentPicture},
    {0, 0, ThreeDPicture},
    {kModelToolNormalApply, kModelToolMatchingApply, ApplyModePicture},
    {kModelToolElevationSlider, kModelToolElevationSlider, ElevationSliderPicture},
    {kModelToolLucidra, kModelToolLucidra, SeeThroughPicture},
    {kModelToolSnapToGrid, kModelToolGridOnOff, GridSwitchPicture},
    {kModelToolGridConstrain, kModelToolGridConstrain, GridSwitchPicture},
    {kModelToolFrontGrid, kModelToolSideGrid, GridPlanePicture},
};

}  // namespace

// When no rule gives a picture the tool's own id is used, so the result can be drawn as it stands.
int ModelToolButtonPicture(int id, HWND button) {
  const int picture = PictureByRule(kModellerPictureRule, id, button);
  return picture ? picture : id;
}

void DrawToolButtonForModeller(HDC dc, const ToolButtonRecord* record, HWND button) {
  if (!dc || !record || !button) return;
  const int picture = ModelToolButtonPicture(record->toolId, button);
  // The record's bitmap is the flat picture only. Any other state, or a record without a bitmap,
  // is drawn from the resource with the chosen number.
  if (picture == record->toolId && record->picture) DrawBitmapAt(dc, record->picture, 0, 0);
  else DrawBitmapResourceAt(dc, picture, 0, 0);
  // Clicking an apply button sends a command and does not make it the current tool, so the
  // painting code's current-tool test would not sink it. Its edge is drawn here instead.
  if (IsApplyMode(record->toolId) && picture == record->toolId + 10) {
    RECT r;
    GetClientRect(button, &r);
    r.right -= 1;
    r.bottom -= 1;
    DrawPaneSunkenEdge(button, dc, &r);
  }
}

void DrawPaneRaisedEdge(HWND window, HDC dc, const RECT* rect) { DrawRaisedEdge(window, dc, rect); }
void DrawPaneSunkenEdge(HWND window, HDC dc, const RECT* rect) { DrawSunkenEdge(window, dc, rect); }

void FlushDeferredRedraw() {
  HWND old = ModelHoverButton;
  if (!old) return;
  // Cleared before the repaint, because painting compares the button with this variable and would
  // draw the raised edge again.
  ModelHoverButton = nullptr;
  RepaintButtonNow(old);
}

void SetModelToolCursor(int toolId) {
  if (!CurrentModelView) return;
  const char* name = nullptr;
  for (const ToolCursor& c : kToolCursors)
    if (c.tool == toolId) name = DesignTools3d ? c.cursor3d : c.cursor2d;
  HCURSOR cursor = name ? ModellerCursor(name) : nullptr;
  if (!cursor) {
    // Polygon selection, skew and extrude keep the view's cursor when theirs is missing.
    if (toolId == kModelToolSelectInPolygon || toolId == kModelToolSkew || toolId == kModelToolExtrude) return;
    cursor = LoadCursor(nullptr, toolId < kModelToolPan ? IDC_ARROW : IDC_CROSS);
  }
  // The cursor belongs to the window class, so it applies to every window of the view's class
  // until the next change.
  SetClassLongPtr(CurrentModelView, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
}

bool OpenTranslucencyFromToolPane() {
  ModelSettings* s = ActiveModel ? ActiveModelSettings() : nullptr;
  if (!s || HubVersion < 9000) return false;
  // The menu item is greyed without a selection; a button cannot be, so it says why it does nothing.
  if (!ModelHasSelection()) {
    MessageBox(nullptr, LookupUiText("Nothing is selected.  Please select an object before choosing this option."),
               MessageCaption.c_str(), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return false;
  }
  // Opened as the pane's button opens it: up and to the left of the cursor, by the button.
  CentreNextModelDialog = 0;
  // The flag is set back to 1 before the result is looked at, so a cancelled dialog restores it
  // too. Only a confirmed one goes on to push an undo state and refresh the property pane.
  const bool taken = ShowObjectTranslucencyDialog(s) != 0;
  CentreNextModelDialog = 1;
  if (!taken) return false;
  PushUndoStateForModeller(LookupUiText("Object Translucency"));
  RefreshModelPropertyPane(0);
  return true;
}

// A click is sorted in this order: translucency opens its dialog, a tool with a command sends it,
// and only what remains becomes the current tool. The first two leave CurrentModelTool alone, so
// the user's drawing or selection tool survives them.
void HandleToolPaneClickForModeller(ToolButtonRecord* record, HWND button, UINT) {
  if (!record || !button || record->toolId == CurrentModelTool || !CurrentToolButton) return;
  const int tool = record->toolId;
  if (tool == kModelToolTranslucency) {
    OpenTranslucencyFromToolPane();
    return;
  }
  if (const int command = ModelToolCommand(tool)) {
    // The Group button asks before it gathers objects of several layers; the menu command does not.
    if (tool == kModelToolGroup) GroupWithoutAsking = 0;
    SendFrameCommand(command);
    if (tool == kModelToolGroup) GroupWithoutAsking = 1;
    return;
  }
  // The globals change before either repaint, since painting reads them: the old button then comes
  // out flat and the new one sunken.
  HWND old = CurrentToolButton;
  CurrentModelTool = static_cast<int16_t>(tool);
  CurrentToolButton = ModelHoverButton = button;
  RepaintButtonNow(old);
  RepaintButtonNow(button);
  if (!CurrentModelView) return;
  if (tool == kModelToolExtrude) {
    const int view = GetCurrentViewCommandForModeller();
    // Extruding resets the view unless it is already perspective or orthographic, or no view
    // command is reported.
    if (view != 0 && view != kModelCmdPerspective && view != kModelCmdPerspectiveAfterRead && view != kModelCmdOrthographic)
      SendFrameCommand(kModelCmdResetView);
  }
  // The switch is made only if the fly-around cursor can be had.
  if (tool == kModelToolFlyAround && AxisViewSelected && ModellerCursor("Chopper1")) {
    // Flying around a fixed axis view starts from the perspective view.
    HideViewLayers(nullptr);
    SendFrameCommand(kModelCmdPerspective);
  }
  SetModelToolCursor(tool);
}

// Windows delivers an ordinary button press before the double click, so the single click has
// already been handled when this runs. Here the tool's dialog or command is added to that.
void HandleToolButtonDoubleClickForModeller(ToolButtonRecord* record, HWND button) {
  if (!record || !ActiveModel) return;
  switch (record->toolId) {
    case kModelToolRotate: ShowRotateDialogForModeller(); break;
    case kModelToolSkew: ShowSkewDialogForModeller(); break;
    case kModelToolExtrude: SendFrameCommand(kModelCmdExtrude); break;
    case kModelToolZoom: SendFrameCommand(kModelCmdSetZoom); break;
    case kModelToolSetRotationOrigin:
      SendFrameCommand(kModelCmdRotationElevation);
      ResetToSelectTool(1, 1);
      break;
    case kModelToolCenterOriginOnObject:
      SendFrameCommand(kModelCmdCenterOnSelection);
      ResetToSelectTool(1, 1);
      break;
    default:
      // Ids from 500 to 509 are snap modes, and a double click on one holds the mode instead of
      // opening a dialog.
      if (record->toolId >= kModelNoSnap && record->toolId <= kModelLastSnap) HoldSnapModeButton(record, button);
      break;
  }
}

LRESULT CALLBACK ToolPaneWindowProcForModeller(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      HoverModelToolButton(button);
      return 0;
    case WM_LBUTTONDOWN: {
      // Brings the button's group above its siblings without moving or resizing it.
      if (HWND group = GetParent(button)) SetWindowPos(group, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      if (!ActiveModel) return 0;
      const int kind = GroupKindOf(button);
      if (kind == 2) SetListSelectionForModeller(ActiveModel->firstLayer, 2, true);
      HandleToolPaneClickForModeller(ToolButtonRecordOf(button), button, message);
      if (kind == 2) {
        // For the kind 2 group, the first side tab comes forward when ManualPaneActivation is 0.
        // Otherwise the tab stays as it is and only the property pane is refreshed.
        if (ManualPaneActivation == 0) SelectSidePaneTab(0);
        else RefreshModelPropertyPane(0);
      }
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      HandleToolButtonDoubleClickForModeller(ToolButtonRecordOf(button), button);
      return 0;
    case WM_PAINT:
      // With no invalid area there is nothing to paint, and the message goes on to DefWindowProc.
      if (!GetUpdateRect(button, nullptr, FALSE)) break;
      PaintModelToolButton(button);
      return 0;
    case WM_KEYDOWN:
      HandleModelKeyDown(static_cast<int>(wParam));
      return 0;
    case WM_DESTROY:
      // Only the frame ends the program: a button going away takes its picture and record alone.
      if (ModelHoverButton == button) ModelHoverButton = nullptr;
      // While this is null the click handler returns at once, so tool clicks have no effect until
      // setup names a current button again.
      if (CurrentToolButton == button) CurrentToolButton = nullptr;
      FreeToolButtonRecord(button);
      return 0;
    default: break;
  }
  return DefWindowProc(button, message, wParam, lParam);
}

LRESULT CALLBACK ToolWindowProcForModeller(HWND group, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(group, &ps);
    auto* g = reinterpret_cast<ModellerToolGroup*>(GetWindowLongPtr(group, 0));
    if (dc && g) {
      RECT r;
      GetClientRect(group, &r);
      InflateRect(&r, -1, -1);
      const int k = g->kind;
      // Groups that run down get a horizontal divider and groups that run across a vertical one.
      // Kinds in neither list, such as the readout pane's 5, get none.
      if (k == 1 || k == 3 || k == 4 || (k >= 6 && k <= 10)) DrawHorizontalDivider(group, dc, &r);
      else if (k == 2 || k == 16 || k == 17 || k == 18) DrawVerticalDivider(group, dc, &r);
    }
    EndPaint(group, &ps);
    return 0;
  }
  // Keys that land on a group go to the same handler as those landing on a button, so the
  // modeller's keys work wherever the focus is among them.
  if (message == WM_KEYDOWN) {
    HandleModelKeyDown(static_cast<int>(wParam));
    return 0;
  }
  return DefWindowProc(group, message, wParam, lParam);
}

void AddToolbarToolTips(HWND tipWindow) {
  HWND bar = ModellerToolbarWindow();
  if (!tipWindow || !bar) return;
  // The toolbar is never shown, so these tips never appear; the grid, Lucidra and render tools
  // carry their own in their tool groups. The rectangles are the toolbar's button places.
  static constexpr const char* kTexts[] = {"Front Grid (X-Y Axis)", "Floor Grid (X-Z Axis)", "Side Grid (Z-Y Axis)",
                                           "Toggle Lucidra",        "Render Final Quality",  "Toggle 3D/2D Design Tools"};
  constexpr int kWidth = 29;
  for (int i = 0; i < 6; ++i) {
    TOOLINFO info{};
    info.cbSize = 44;
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = bar;
    // Without TTF_IDISHWND the id is just a number, and the tip's area is the rectangle below. The
    // third entry, i = 2, has id 3 and spans x from 58 to 87.
    info.uId = static_cast<UINT_PTR>(i + 1);
    info.rect = RECT{kWidth * i, 0, kWidth * (i + 1), 27};
    info.lpszText = const_cast<LPSTR>(LookupUiText(kTexts[i]));
    SendMessage(tipWindow, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
  }
}

LRESULT CALLBACK ToolbarWindowProcForModeller(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The hidden owner of every tool tip: it is never shown, so only keys reach it. Made once at
  // start, it loads the library's category tables.
  if (message == WM_CREATE) {
    LoadModellerCategoryTables();
    return 0;
  }
  if (message == WM_KEYDOWN) {
    HandleModelKeyDown(static_cast<int>(wParam));
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}
