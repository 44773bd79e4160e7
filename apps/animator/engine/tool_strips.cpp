#include "apps/animator/engine/tool_strips.h"
#include "apps/animator/model/dadaraza_profile.h"

#include <iterator>

#include "core/program/command_ids.h"
#include "core/program/profile/frame.h"
#include "core/program/profile/plan.h"
#include "core/program/profile/tools.h"
#include "core/program/tool_ids.h"
#include "platform/ui/ui.h"
#include "services/shell_requests.h"
#include "shell/plan_tabs.h"
#include "shell/tool_buttons.h"
#include "shell/tool_ids.h"
#include "shell/tool_panes.h"


namespace {

// The numbers 7066 to 7074 are the animator's path tools and push buttons, not the editor's
// library and door tools; 201 is its select tool with the arrow, served by the editor's select
// and move handler (the marquee on empty plan). The push buttons it does not
// show keep their commands so the frame's other senders (menus, shortcuts) find them alike.
const ToolsProfile::ToolButtonRow kAnimatorTools[] = {
    {kAnimToolSelect, nullptr, 0, kToolSelect},
    {kAnimToolPath, "AnimPath", 0, 0},
    {kAnimToolRemoveKeyPoint, "AnimSubPoint", 0, 0},
    {kAnimToolAddKeyPoint, "AnimAddPoint", 0, 0},
    {kAnimToolNamePath, nullptr, kAnimCmdPathName, 0},
    {kAnimToolSnapViews, "ANIMSNAPVIEW", 0, 0},
    {kAnimToolOrderPaths, nullptr, kAnimCmdPathOrder, 0},
    {kAnimToolPreviewSelected, nullptr, kAnimCmdPreviewSelected, 0},
    {kAnimToolPreview, nullptr, kAnimCmdPreview, 0},
    {kAnimToolExportVideo, nullptr, kAnimCmdExportVideo, 0},
    {kToolView3dLighting, nullptr, kCmd3DLighting, 0},
    {kToolView3dShadows, nullptr, kCmd3DShadows, 0},
    {kToolView3dReflections, nullptr, kCmd3DLucidra, 0},
    {kToolLayoutPlanFull, nullptr, kCmdWindow3DQuarter, 0},
    {kToolLayout3dQuarter, nullptr, kCmdWindowSplit, 0},
    {kAnimToolPlanView, nullptr, kCmdWindowPlanFull, 0},
    {kAnimToolVivascope, nullptr, kCmdWindow3DFull, 0},
    {kToolWalkAnimated, nullptr, kCmd3DWalkThrough, 0},
    {kToolFlyAnimated, nullptr, kCmd3DFlyAround, 0},
};

// The tips of the buttons the animator's strips carry and of the engine's 3D buttons it knows.
const FrameProfile::ToolTipRow kAnimatorTips[] = {
    {kAnimToolSelect, "Select Objects"},
    {kToolRotate, "Rotate"},
    {kToolZoom, "Zoom"},
    {kToolPan, "Pan"},
    {kToolWalkAnimated, "Walk-Through"},
    {kToolFlyAnimated, "Fly-Around"},
    {kToolView3dLighting, "Lighting"},
    {kToolView3dShadows, "Shadows"},
    {kToolView3dReflections, "Lucidra"},
    {kToolLayoutPlanFull, "3D Quarter View"},
    {kToolLayout3dQuarter, "Split Plan/3D View"},
    {kAnimToolPlanView, "Plan View"},
    {kAnimToolVivascope, "Vivascope"},
    {kAnimToolPath, "Animation Path"},
    {kAnimToolRemoveKeyPoint, "Remove KeyPoint"},
    {kAnimToolAddKeyPoint, "Add KeyPoint"},
    {kAnimToolNamePath, "Name Path"},
    {kAnimToolSnapViews, "Snap Selected Views To Point"},
    {kAnimToolOrderPaths, "Order Paths"},
    {kAnimToolPreviewSelected, "Preview Selected Segments"},
    {kAnimToolPreview, "Preview Animation"},
    {kAnimToolExportVideo, "Export Animation Video"},
};

// Button size, first place and step by pane kind: the tool and floor columns stack downwards,
// every other pane lays its 34 x 27 buttons across, overlapping by a pixel.
const FrameProfile::ToolPaneLayout kAnimatorLayouts[] = {
    {1, 21, 23, 0, 0, 0, 22},   {30, 21, 23, 0, 0, 0, 22},  {19, 21, 23, 0, 2, 0, 22},
    {34, 20, 23, 1, 0, 0, 22},  {3, 34, 27, 1, 0, 33, 0},   {31, 34, 27, 1, 0, 33, 0},
    {32, 34, 27, 1, 0, 33, 0},  {33, 34, 27, 1, 0, 33, 0},  {36, 34, 27, 1, 0, 33, 0},
    {37, 34, 27, 1, 0, 33, 0},  {10, 34, 27, 1, 0, 33, 0},  {11, 34, 27, 1, 0, 33, 0},
    {12, 34, 27, 1, 0, 33, 0},  {13, 34, 27, 1, 0, 33, 0},  {14, 34, 27, 1, 0, 33, 0},
    {15, 34, 27, 1, 0, 33, 0},  {16, 34, 27, 1, 0, 33, 0},  {17, 34, 27, 1, 0, 33, 0},
    {18, 34, 27, 1, 0, 33, 0},  {35, 43, 27, 1, 0, 33, 0},
};

// The tools that stay chosen after a gesture (the others go back to "Select Objects").
const PlanProfile::ToolRange kAnimatorKeptTools[] = {
    {201, 203}, {209, 214}, {400, 401}, {406, 406}, {7050, 7053}, {7056, 7058}, {7066, 7068}, {7070, 7070},
    {7100, 7115}, {7200, 7204}, {7209, 7210}, {7307, 7308}, {7400, 7403}, {7407, 7407}, {7505, 7506},
    {7700, 7707},
};

}  // namespace

const ToolsProfile::ToolButtonRow* AnimatorToolButtons(size_t* count) {
  *count = std::size(kAnimatorTools);
  return kAnimatorTools;
}

const FrameProfile::ToolTipRow* AnimatorToolTips(size_t* count) {
  *count = std::size(kAnimatorTips);
  return kAnimatorTips;
}

const FrameProfile::ToolPaneLayout* AnimatorToolPaneLayouts(size_t* count) {
  *count = std::size(kAnimatorLayouts);
  return kAnimatorLayouts;
}

const PlanProfile::ToolRange* AnimatorKeptTools(size_t* count) {
  *count = std::size(kAnimatorKeptTools);
  return kAnimatorKeptTools;
}

void SetupToolPaneButtonsForDadaraza(HWND strip, HINSTANCE instance, const ToolWindowRecord* record) {
  ScopedProgramProfile animator(DadarazaProfile());
  SetupToolPaneButtons(strip, instance, record);
}

void AddToolButtonTipForDadaraza(HWND strip, HWND button, int toolId) {
  ScopedProgramProfile animator(DadarazaProfile());
  AddToolTip(strip, button, toolId);
}

LRESULT ToolWindowProcForDadaraza(HWND strip, UINT message, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile animator(DadarazaProfile());
  return ToolWindowProc(strip, message, wParam, lParam);
}

LRESULT ToolPaneWindowProcForDadaraza(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile animator(DadarazaProfile());
  return ToolPaneWindowProc(button, message, wParam, lParam);
}

void DrawToolButtonForDadaraza(HDC dc, const ToolButtonRecord* record, HWND button) {
  ScopedProgramProfile animator(DadarazaProfile());
  DrawFrameToolButton(dc, record, button);
}

void HandleToolPaneClickForDadaraza(ToolButtonRecord* record, HWND button, UINT message) {
  ScopedProgramProfile animator(DadarazaProfile());
  HandleToolPaneClick(record, button, message, 0);
}

void HandleToolButtonDoubleClickForDadaraza(ToolButtonRecord* record) {
  ScopedProgramProfile animator(DadarazaProfile());
  HandleFrameToolButtonDoubleClick(record, ToolButtonOf(record ? record->toolId : kNoToolId), WM_LBUTTONDBLCLK, 0);
}

bool SetToolCursorForDadaraza(int toolId) {
  ScopedProgramProfile animator(DadarazaProfile());
  const ToolsProfile::ToolButtonRow* own = ProgramToolButtonRow(toolId);
  if (!own || !own->cursor) return false;
  SetToolCursor(toolId);
  return true;
}

void SelectFloorPlanDisplayMask() {
  CurrentPlanTab = 1;
  SelectPlanDisplayMask();
}
