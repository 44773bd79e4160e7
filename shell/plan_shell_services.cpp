#include "shell/plan_shell_services.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <cstdio>

#include "core/command_ids.h"
#include "core/design.h"
#include "core/flip.h"
#include "core/localisation.h"
#include "core/operation_dispatch.h"
#include "core/outline.h"
#include "core/transforms.h"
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

PlanKeyDownCall LastPlanKeyDown;
int32_t StatusHelpShown = kDefaultStatusHelp;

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
void DeleteSelection(DesignRecord* design) {
  ApplyEditToLayers(design->firstFloor, kOperationDelete, nullptr);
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

void HandlePlanKeyDown(WPARAM wParam, LPARAM lParam) {
  FlushPendingRedraws();
  ++LastPlanKeyDown.count;
  LastPlanKeyDown.wParam = wParam;
  LastPlanKeyDown.lParam = lParam;

  DesignRecord* design = ActiveDesign;
  const bool active = design && design->settings;
  const int key = (int)wParam;
  if (key == VK_BACK || key == VK_DELETE) {
    if (active) DeleteSelection(design);
  } else if (key == VK_TAB) {
    if (!Prefs().snapToolsVisible) return;
    SnapTabAllowed = 1;
    CycleSnapMode();
    SnapTabAllowed = 0;
  } else if (key == VK_SPACE) {
    if (active && design->readoutStrip && KeyHeld(VK_SHIFT) && KeyHeld(VK_CONTROL) && KeyHeld(VK_HOME))
      ShowCreditsPicture(TheProgram().frame);
  } else {
    for (const ArrowKey& arrow : kArrowKeys) {
      if (arrow.key != key) continue;
      if (active) MoveSelectionByKey(design, arrow, arrow.turnLabel && KeyHeld(VK_SHIFT));
      return;
    }
  }
}

void ShowStatusHelp(int32_t id) {
  if (id == StatusHelpShown) return;
  StatusHelpShown = id;
  if (!StatusBarWindow) return;
  char text[256] = "";
  if (id == kDefaultStatusHelp) {
    snprintf(text, sizeof text, "%s", LookupUiText("Press F1 for Help"));
  } else if (id == kBarHoverStatusHelp) {
    GetStatusTextMinus3(text, sizeof text);
  } else if (id == kPaletteEntryStatusHelp) {
    GetStatusTextMinus4(text, sizeof text);
  } else if (LoadString(TheProgram().resources, (UINT)id, text, sizeof text) <= 0) {
    return;
  }
  if (!text[0]) return;
  ClearStatusBar();
  SetStatusBarText(text);
}

namespace {
std::string g_barHoverText, g_paletteEntryText;

int CopyStatusText(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const int length = (int)std::min<size_t>(text.size(), (size_t)size - 1);
  std::memcpy(buffer, text.data(), (size_t)length);
  buffer[length] = 0;
  return length;
}
}  // namespace

void SetStatusTextMinus3(const char* text) { g_barHoverText = text ? text : ""; }
void SetStatusTextMinus4(const char* text) { g_paletteEntryText = text ? text : ""; }
int GetStatusTextMinus3(char* buffer, int size) { return CopyStatusText(g_barHoverText, buffer, size); }
int GetStatusTextMinus4(char* buffer, int size) { return CopyStatusText(g_paletteEntryText, buffer, size); }

