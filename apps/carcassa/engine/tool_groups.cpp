#include "apps/carcassa/engine/tool_groups.h"

#include <iterator>

#include "apps/carcassa/files/editor_requests.h"
#include "apps/carcassa/model/carcassa_profile.h"
#include "core/program/command_ids.h"
#include "core/program/profile/frame.h"
#include "core/program/tool_ids.h"
#include "platform/ui/ui.h"
#include "services/tool_button_panes.h"
#include "shell/frame_gauge.h"
#include "shell/tool_ids.h"
#include "shell/tool_panes.h"

namespace {

// The tips of the visible buttons; the hidden edit tools and the floor button have none.
const FrameProfile::ToolTipRow kCabinetToolTips[] = {
    {kToolWalkAnimated, "Animated Walk-Through"},
    {kToolFlyAnimated, "Animated Fly-Around"},
    {kToolWalkKeys, "Controlled Walk-Through"},
    {kToolFlyKeys, "Controlled Fly-Around"},
    {kToolView3dRenderingStyle, "Rendering Style"},
    {kToolView3dRenderFinal, "Render Final Quality"},
    {kToolView3dLighting, "Lighting"},
    {kToolView3dComponents, "Start Carcassa"},
};

// The groups Carcassa makes: the edit tools and the floor button of the frame, and the four
// along the top of its 3D view with the snap buttons.
const int16_t kCabinetGroupKinds[] = {1, 30, 3, 31, 32, 34, 4};

// The rendering-style popup: see-through or textured. Command 5325 turns see-through over, so
// the flag is set to the opposite of the choice first; the choice taken again sends it all the
// same.
const FrameProfile::RenderingStyleItem kCabinetStyleItems[] = {
    {10003, 11053, kCmd3DLucidra, 0},
    {10004, 11054, kCmd3DLucidra, 1},
};

}  // namespace

const FrameProfile::ToolTipRow* CabinetToolTips(size_t* count) {
  *count = std::size(kCabinetToolTips);
  return kCabinetToolTips;
}

const int16_t* CabinetToolGroupKinds(size_t* count) {
  *count = std::size(kCabinetGroupKinds);
  return kCabinetGroupKinds;
}

const FrameProfile::RenderingStyleItem* CabinetRenderingStyleItems(size_t* count) {
  *count = std::size(kCabinetStyleItems);
  return kCabinetStyleItems;
}

void SetupToolPaneButtonsForCabinet(HWND group, HINSTANCE module, const ToolWindowRecord* record) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  SetupToolPaneButtons(group, module, record);
}

void AddToolTipForCabinet(HWND group, HWND button, int toolId) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  AddToolTip(group, button, toolId);
}

LRESULT ToolPaneWindowProcForCabinet(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  return ToolPaneWindowProc(button, message, wParam, lParam);
}

LRESULT ToolWindowProcForCabinet(HWND group, UINT message, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  return ToolWindowProc(group, message, wParam, lParam);
}

void DrawToolButtonForCabinet(HDC dc, const ToolButtonRecord* record, HWND button) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  DrawFrameToolButton(dc, record, button);
}

void DrawCornerButtonForCabinet(HDC dc, int16_t pressed) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  DrawCornerButton(dc, pressed);
}

void HandleToolPaneClickForCabinet(ToolButtonRecord* record, HWND button, UINT message) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  HandleToolPaneClick(record, button, message, 0);
}

void HandleToolButtonDoubleClickForCabinet(ToolButtonRecord* record, HWND button) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  HandleFrameToolButtonDoubleClick(record, button, WM_LBUTTONDBLCLK, 0);
}
