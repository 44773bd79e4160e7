#include "pages/dialog_commands.h"

#include "core/command_ids.h"
#include "pages/line_weight_dialogs.h"
#include "pages/transform_dialogs.h"
#include "shell/frame_commands.h"

namespace {

bool Smooth(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  ShowSmoothDialog(context.settings);
  return true;
}

bool OtherLineWeight(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  ApplyCustomLineWeight(context.settings);
  return true;
}

bool Transform(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  RunTransformDialogCommand(LOWORD(wParam));
  return true;
}

}  // namespace

void RegisterDialogCommands() {
  RegisterFrameCommands(kCmdEditSmoothDialog, kCmdEditSmoothDialog, Smooth);
  RegisterFrameCommands(kCmdDesignLineWeight, kCmdDesignLineWeight, OtherLineWeight);
  RegisterFrameCommands(kCmdEditMove, kCmdEditRotate, Transform);
  RegisterFrameCommands(kCmdEditMoveEntirePlan, kCmdEditRotateEntirePlan, Transform);
}
