/*
 * Carries out the menu commands that belong to Scalekit itself: printing templates, choosing scale
 * and material, choosing the floors in view, refreshing and About. InstallTemplatePrinterCommands
 * enters the handlers in the frame's command table by id range, and
 * HandleFrameCommandForTemplatePrinter runs the editor's dispatcher with Scalekit's profile in
 * force. The handlers share state through globals: TemplateFloor names the floor to print, and
 * ViewFloorFlags records the last floor view for the View menu's check mark. Commands that change
 * the picture end in InvalidatePlanViewForTemplatePrinter, after the data is up to date.
 */
#include "apps/scalekit/program/template_commands.h"

#include "apps/scalekit/model/scalekit_profile.h"
#include "apps/scalekit/program/scalekit_program.h"
#include "apps/scalekit/model/model_scale.h"
#include "apps/scalekit/editor/material_sheets.h"
#include "apps/scalekit/editor/roof_templates.h"
#include "apps/scalekit/editor/template_printing.h"
#include "apps/scalekit/editor/wall_templates.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "platform/base/msgbox.h"
#include "services/frame_command_table.h"
#include "services/program_services.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "view3d/design_model.h"

namespace {

// Indexed by a command id's distance from its first-floor id, and in step with ViewFloorFlags, so
// the order must follow the ids. Floors are found in the design by these exact names.
const char* const kFloorNames[3] = {"First Floor", "Second Floor", "Third Floor"};

HINSTANCE Instance() { return TheProgram().instance; }

bool PrintWalls(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  PrintAllWallTemplates(Instance(), frame);
  return true;
}

bool PrintRoofs(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  PrintAllRoofTemplates(Instance(), frame);
  return true;
}

// A design without the named floor gets nothing, not even a message.
bool PrintFloor(HWND frame, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  // The third-floor id lies 2 above the first, giving "Third Floor". The floor travels in the
  // global, since PrintFloorTemplate is passed none.
  TemplateFloor = FindLayerByName(kFloorNames[LOWORD(wParam) - kTemplateCmdPrintFirstFloor]);
  if (TemplateFloor) PrintFloorTemplate(Instance(), frame);
  // Cleared so that no pointer to a layer outlasts the command.
  TemplateFloor = nullptr;
  return true;
}

bool PrintNumbered(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  // A cancelled dialog prints nothing, yet the command still returns true.
  if (ShowPrintTemplateDialog()) PrintNumberedTemplate(Instance(), frame);
  return true;
}

bool PrintMaterials(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  if (ShowTemplateMaterialsDialog()) PrintTemplateMaterialSheet(Instance(), frame);
  return true;
}

bool ChooseScale(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  // Scale and redraw follow only an accepted dialog, the scale first.
  if (ShowScaleDialog(context.settings)) {
    ApplyModelScale();
    InvalidatePlanViewForTemplatePrinter();
  }
  return true;
}

bool ChooseMaterial(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (ShowConstructionMaterialDialog()) {
    ApplyModelScale();
    InvalidatePlanViewForTemplatePrinter();
  }
  return true;
}

// One floor shown and working, or all three shown with the first working.
bool ViewFloors(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  const bool all = id == kTemplateCmdViewAllFloors;
  // For all floors the first is the working one. Second Floor gives viewed 1 and flags 0, 1, 0;
  // all floors gives viewed 0 and flags 1, 1, 1.
  const int viewed = all ? 0 : id - kTemplateCmdViewFirstFloor;
  for (int i = 0; i < 3; ++i) ViewFloorFlags[i] = all || i == viewed ? 1 : 0;
  // If the design lacks this floor, workingFloor keeps its old value, while the flags are already
  // set and the other floors are still updated below.
  if (LayerRecord* floor = FindLayerByName(kFloorNames[viewed])) {
    floor->shown = floor->active = 1;
    if (ActiveDesign) ActiveDesign->workingFloor = floor;
  }
  for (int i = 0; i < 3; ++i) {
    if (i == viewed) continue;
    if (LayerRecord* floor = FindLayerByName(kFloorNames[i])) {
      floor->shown = all ? 1 : 0;
      // Cleared even when all are shown, so at most one of the three floors is active.
      floor->active = 0;
    }
  }
  // The model must be rebuilt before the redraw request, which only invalidates the windows; the
  // later paint then finds the new floors.
  RebuildDesign3D();
  InvalidatePlanViewForTemplatePrinter();
  return true;
}

bool Refresh(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  InvalidatePlanViewForTemplatePrinter();
  return true;
}

bool About(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  // With no owner window, MB_TASKMODAL is what blocks the frame while the box is open.
  MessageBox(nullptr,
             LookupUiText("Tarvo Scalekit prints the walls, roofs and floors of a house designed in Casarix as "
                          "flat templates, from which a scale model is cut and assembled."),
             LookupUiText(ProgramTitle), MB_ICONINFORMATION | MB_TASKMODAL);
  return true;
}

// The editor's commands that start other programs or export the model have no part here.
bool Nothing(HWND, const FrameCommandContext&, WPARAM, LPARAM) { return true; }

}  // namespace

// Both ends of a range are included. ViewFloors is entered twice, for the three single floors and
// for all floors, and tells them apart by id.
void InstallTemplatePrinterCommands() {
  RegisterProgramFrameCommands(kTemplateCmdPrintWalls, kTemplateCmdPrintWalls, PrintWalls);
  RegisterProgramFrameCommands(kTemplateCmdPrintRoofs, kTemplateCmdPrintRoofs, PrintRoofs);
  RegisterProgramFrameCommands(kTemplateCmdPrintFirstFloor, kTemplateCmdPrintThirdFloor, PrintFloor);
  RegisterProgramFrameCommands(kTemplateCmdPrintNumbered, kTemplateCmdPrintNumbered, PrintNumbered);
  RegisterProgramFrameCommands(kTemplateCmdPrintMaterials, kTemplateCmdPrintMaterials, PrintMaterials);
  RegisterProgramFrameCommands(kTemplateCmdModelScale, kTemplateCmdModelScale, ChooseScale);
  RegisterProgramFrameCommands(kTemplateCmdConstructionMaterial, kTemplateCmdConstructionMaterial, ChooseMaterial);
  RegisterProgramFrameCommands(kTemplateCmdViewFirstFloor, kTemplateCmdViewThirdFloor, ViewFloors);
  RegisterProgramFrameCommands(kTemplateCmdViewAllFloors, kTemplateCmdViewAllFloors, ViewFloors);
  RegisterProgramFrameCommands(kTemplateCmdRefresh, kTemplateCmdRefresh, Refresh);
  RegisterProgramFrameCommands(kCmdHelpAbout, kCmdHelpAbout, About);
  for (int id : {kCmdFileExportVrml, kCmdLibraryCustomiseMaterial, kCmdLibraryCabinets, kCmdFileImportCabinet})
    RegisterProgramFrameCommands(id, id, Nothing);
}

bool HandleFrameCommandForTemplatePrinter(HWND frame, WPARAM wParam, LPARAM lParam) {
  // The profile holds until the return, so also during dialogs a handler opens; the previous one
  // then comes back.
  ScopedProgramProfile scalekit(ScalekitProfile());
  return HandleFrameCommand(frame, wParam, lParam);
}
