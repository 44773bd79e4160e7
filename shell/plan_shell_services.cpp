#include "shell/plan_shell_services.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <cstdio>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/flip.h"
#include "core/text/localisation.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/program/profile/frame.h"
#include "core/geometry/transforms.h"
#include "files/undo_push.h"
#include "library/plant_bar.h"
#include "pages/properties_pane.h"
#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"
#include "shell/about.h"
#include "shell/frame.h"
#include "services/preferences.h"
#include "shell/startup.h"
#include "services/status_bar.h"
#include "tools/tool_cleanup.h"
#include "window3d/navigation.h"


namespace {

bool KeyHeld(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

// One degree, the turn of Shift+Left (Shift+Right turns back).
constexpr float kKeyTurn = 0.017453292f;

struct ArrowKey {
  int key;
  int32_t nudge;
  const char* nudgeLabel;
  float turn;  // with Shift held; 0: Shift nudges as well
  const char* turnLabel;
};
constexpr ArrowKey kArrowKeys[] = {
    {VK_UP, kCmdEditNudgeUp, "Nudge Up", 0.0f, nullptr},
    {VK_DOWN, kCmdEditNudgeDown, "Nudge Down", 0.0f, nullptr},
    {VK_LEFT, kCmdEditNudgeLeft, "Nudge Left", kKeyTurn, "Rotate Left"},
    {VK_RIGHT, kCmdEditNudgeRight, "Nudge Right", -kKeyTurn, "Rotate Right"},
};

// Deletes the selection of every floor; the ring records the step only when something went.
void DeleteSelection(DesignRecord* design, DeleteKeyReach reach) {
  ApplyEditToLayers(design->firstFloor, kOperationDelete, nullptr);
  if (reach == DeleteKeyReach::kSelectedParts)
    ApplyOperationToLayers(design->firstFloor, false, kOperationDelete, design->settings);
  else
    ApplyOperationToLayers(design->firstFloor, true, kOperationDelete, nullptr);
  InvalidatePlanView();
  DiscardToolTempObject();
  PushUndoState(LookupUiText("Delete"));
  UpdatePropertiesPane(1);
  RefreshPlantBar();
}

// Nudges the selection by the design's nudge step, or turns it about the centre of its
// extents, over all floors.
void MoveSelectionByKey(DesignRecord* design, const ArrowKey& arrow, bool turn) {
  OperationChangedFlag = 0;
  if (turn) {
    float box[6];  // min y, x, z, max y, x, z
    ResetBox(box);
    AccumulateLevelExtents(design->firstFloor, true, box, false);
    TransformParams params{};
    params.scale[0] = params.scale[1] = params.scale[2] = 1.0f;
    params.angle = arrow.turn;
    params.centre[0] = box[1] + (box[4] - box[1]) / 2;
    params.centre[2] = box[2] + (box[5] - box[2]) / 2;
    ApplyOperationToLayers(design->firstFloor, true, kOperationRotate, &params);
  } else {
    ApplyOperationToLayers(design->firstFloor, true, arrow.nudge, design->settings);
    // Openings nudged without their wall slide along it.
    UpdateWallsAfterNudge(arrow.nudge);
  }
  InvalidatePlanView();
  if (OperationChangedFlag) PushUndoState(LookupUiText(turn ? arrow.turnLabel : arrow.nudgeLabel));
  UpdatePropertiesPane(1);
}

}  // namespace

bool HandleSelectionEditKey(WPARAM wParam, bool turnWithShift, LPARAM keyData, DeleteKeyReach reach) {
  DesignRecord* design = ActiveDesign;
  const bool active = design && design->settings;
  const int key = (int)wParam;
  if (key == VK_BACK || key == VK_DELETE) {
    if (active) DeleteSelection(design, reach);
    return true;
  }
  for (const ArrowKey& arrow : kArrowKeys) {
    if (arrow.key != key) continue;
    // Over the 3D view the arrows are its navigation keys; the plan never sees them there.
    if (ArrowKeysBelongTo3DView()) {
      StepCameraByArrowKey(key, (keyData & (LPARAM(1) << 30)) != 0);
      return true;
    }
    if (active) MoveSelectionByKey(design, arrow, turnWithShift && arrow.turnLabel && KeyHeld(VK_SHIFT));
    return true;
  }
  return false;
}

void HandleFramePlanKeyDown(WPARAM wParam, LPARAM lParam) {
  if (auto own = CurrentFrameProfile().editKeysStep) {
    own(wParam, lParam);
    return;
  }
  if (HandleSelectionEditKey(wParam, true, lParam)) return;
  DesignRecord* design = ActiveDesign;
  const bool active = design && design->settings;
  const int key = (int)wParam;
  if (key == VK_TAB) {
    if (!Prefs().snapToolsVisible) return;
    SnapTabAllowed = 1;
    CycleSnapMode();
    SnapTabAllowed = 0;
  } else if (key == VK_SPACE) {
    if (active && design->readoutStrip && KeyHeld(VK_SHIFT) && KeyHeld(VK_CONTROL) && KeyHeld(VK_HOME))
      ShowCreditsPicture(TheProgram().frame);
  }
}
