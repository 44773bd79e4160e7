/*
 * Connects frame commands to the dialogs that carry them out. RegisterDialogCommands enters the
 * handlers in the frame command table; when a command arrives, its handler opens the dialog,
 * passing on the settings from the context where the dialog needs them. The handlers return true
 * even when the user cancels or no dialog opens. Only the two plant age handlers push an undo step
 * here.
 */
#include "pages/dialog_commands.h"

#include "core/program/command_ids.h"
#include "core/text/localisation.h"
#include "files/undo_push.h"
#include "pages/about_dialogs.h"
#include "pages/ceiling_floor_dialog.h"
#include "pages/line_weight_dialogs.h"
#include "pages/plant_age_dialogs.h"
#include "pages/plant_details_dialog.h"
#include "pages/modal_dialogs.h"
#include "pages/transform_dialogs.h"
#include "pages/undo_preferences_dialog.h"
#include "plan/plan_canvas.h"
#include "services/frame_command_table.h"

namespace {

bool Smooth(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  ShowSmoothDialog(context.settings);
  return true;
}

bool OtherLineWeight(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  ApplyCustomLineWeight(context.settings);
  return true;
}

// Serves the commands for the selection and for the entire plan alike; the command id in the low
// word of wParam tells them apart.
bool Transform(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  RunTransformDialogCommand(LOWORD(wParam));
  return true;
}

// The wall page's "Ceiling/Floor": the builder for the selected wall, then the plan anew.
bool CeilingFloor(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  // The builder learns only whether the context has settings, as 1 or 0, not the settings
  // themselves.
  ShowCeilingFloorBuilder(context.settings ? 1 : 0);
  InvalidatePlanView();
  return true;
}

// The plant ages: one undo step each after OK.
bool GrowthProjection(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  // The step is pushed after the dialog has returned true, so Cancel leaves the undo list alone.
  if (ShowGrowthProjectionDialog(context.settings)) PushUndoState(LookupUiText("Plant Growth Projection"));
  return true;
}

bool PlantingAge(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  if (ShowPlantingAgeDialog(context.settings)) PushUndoState(LookupUiText("Planting Age"));
  return true;
}

// A hardiness-zone map of its region, shown until a click.
bool ZoneMap(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  // The path goes through the shared ZoneMapPath because the dialog call takes only an id and a
  // procedure, so it must be set first. An empty path opens nothing.
  ZoneMapPath = ZoneMapFile(LOWORD(wParam));
  if (!ZoneMapPath.empty()) RunProgramDialog(kZoneMapDialogId, ZoneMapDialogProc);
  return true;
}

bool AboutToolpods(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  ShowToolpodsAboutDialog();
  return true;
}

bool AboutProviders(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  ShowProductProvidersDialog();
  return true;
}

bool UndoPreferences(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  ShowUndoPreferencesDialog();
  return true;
}

}  // namespace

// Each call takes the first and last id of a range, so a single command gives its id twice.
void RegisterDialogCommands() {
  RegisterFrameCommands(kCmdEditUndoPreferences, kCmdEditUndoPreferences, UndoPreferences);
  RegisterFrameCommands(kCmdHelpAboutToolpods, kCmdHelpAboutToolpods, AboutToolpods);
  RegisterFrameCommands(kCmdHelpAboutProviders, kCmdHelpAboutProviders, AboutProviders);
  RegisterFrameCommands(kCmdDesignGrowthProjection, kCmdDesignGrowthProjection, GrowthProjection);
  RegisterFrameCommands(kCmdDesignPlantingAge, kCmdDesignPlantingAge, PlantingAge);
  // Command ids numbered between these two also reach ZoneMap, so keep unrelated ones out of the
  // range.
  RegisterFrameCommands(kCmdLibraryZonesUsa, kCmdLibraryZonesAustralia, ZoneMap);
  RegisterFrameCommands(kCmdDesignCeilingFloor, kCmdDesignCeilingFloor, CeilingFloor);
  RegisterFrameCommands(kCmdEditSmoothDialog, kCmdEditSmoothDialog, Smooth);
  RegisterFrameCommands(kCmdDesignLineWeight, kCmdDesignLineWeight, OtherLineWeight);
  RegisterFrameCommands(kCmdEditMove, kCmdEditRotate, Transform);
  RegisterFrameCommands(kCmdEditMoveEntirePlan, kCmdEditRotateEntirePlan, Transform);
}
