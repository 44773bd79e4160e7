#include "apps/scalekit/model/scalekit_profile.h"

#include "apps/scalekit/engine/view_forms.h"
#include "apps/scalekit/program/scalekit_program.h"
#include "apps/scalekit/program/template_commands.h"
#include "apps/scalekit/files/design_handover.h"
#include "core/program/command_ids.h"
#include "core/program/program_profile.h"
#include "shell/companion_profile.h"

namespace {

void PutScalekitStreamValues(ProgramProfile& p) {
  p.stream.beforeDesignRead = StartTemplateNumbering;
  p.stream.afterObjectHeaderRead = ForceTemplateAppearance;
  p.stream.afterOutlinePointsRead = NumberTemplatePoints;
  p.stream.keepsUndo = false;
  // Its templates and plain 3D view show no ground: a topography file missing is nothing to it.
  p.stream.tellsMissingTopography = false;
}

void PutScalekitModelValues(ProgramProfile& p) {
  p.model.afterSettingsRead = ForceTemplateSettings;
  p.model.textureImagePathStep = TemplateTextureImagePath;
  p.model.textureInfoPathStep = TemplateTextureInfoPath;
}

void PutScalekitBuildersValues(ProgramProfile& p) {
  p.builders.doorWindowModels = false;
  p.builders.tagsTemplates = true;
  p.builders.roofCutoutsOnly = true;
}

void PutScalekitView3DValues(ProgramProfile& p) {
  p.view3d.renderWindowLeft = 0;
  p.view3d.renderWindowBottom = 0;
  p.view3d.navigationToolCount = 4;
  p.view3d.viewSidePanes = false;
  p.view3d.trims = false;
  p.view3d.meshGroups = false;
  p.view3d.sky = false;
  // The plainer 3D look: a slate background, no terrain, the template pictures (ids 10 to 209)
  // and a few more built-in ids, light grey untextured faces and white textured items.
  p.view3d.fixedViewBackground = true;
  p.view3d.viewBackground[0] = 80.0f / 255.0f;
  p.view3d.viewBackground[1] = 103.0f / 255.0f;
  p.view3d.viewBackground[2] = 128.0f / 255.0f;
  p.view3d.framesDrawTerrain = false;
  p.view3d.textureIdLimit = 220;
  p.view3d.faceBaseColours = true;
  for (int i = 0; i < 3; ++i) p.view3d.untexturedBaseColour[i] = 0xE0E0, p.view3d.texturedItemBaseColour[i] = 0xFFFF;
  // The fly-around tilts down to look straight at the model.
  p.view3d.flyPitchMax = 90.0f;
}

void PutScalekitPlanValues(ProgramProfile& p) {
  p.plan.beforePlanRedraw = RepaintRenderWindowFirst;
  p.plan.paletteEditing = false;
  p.plan.cabinetDoubleClick = false;
  p.plan.curvedWallHelp = false;
  p.plan.kind133SharesKind62Menu = false;
}

void PutScalekitFrameValues(ProgramProfile& p) {
  p.frame.startupOpenCommand = kCmdFileOpenStartupDesign;
  p.frame.startupLastCommand = kCmdWindow3DFull;
  p.frame.windowMenuPosition = 2;
  p.frame.mdiClientShown = false;
  p.frame.statusBarShown = false;
  p.frame.viewFillsFrame = true;
  p.frame.viewFramesDesign = true;
  p.frame.mdiLeft = 23;
  p.frame.mdiTop = 28;
  p.frame.mdiWidthLess = 97;
  p.frame.mdiSnapToolsRoom = false;
  p.frame.menuStateStep = UpdateTemplateViewMenu;
  p.frame.installFrameCommands = InstallTemplatePrinterCommands;
  p.frame.afterDesignOpened = FinishTemplateDesign;
  p.frame.savePromptOnClose = false;
  p.frame.hideViewOnActivate = false;
  p.frame.segmentIndicator = false;
  // The menu is used as loaded: its About item keeps "&About Tarvo Scalekit...", Alt+H, A.
  p.frame.aboutItemFromTitle = false;
}

}  // namespace

ProgramProfile MakeScalekitProfile() {
  // Casarix's names where Scalekit shares them (its design files, its preferences file), then
  // what Scalekit does without.
  ProgramProfile p = CompanionBaseProfile();
  p.title = "Tarvo Scalekit";
  p.resourceBase = "scalekitres";
  p.helpFile = "\\Scalekit.chm";
  p.executableName = "Scalekit.EXE";
  p.printDocumentName = "Scalekit";
  PutScalekitStreamValues(p);
  PutScalekitModelValues(p);
  PutScalekitBuildersValues(p);
  PutScalekitView3DValues(p);
  PutScalekitPlanValues(p);
  PutScalekitFrameValues(p);
  return p;
}

const ProgramProfile& ScalekitProfile() {
  static const ProgramProfile profile = MakeScalekitProfile();
  return profile;
}
