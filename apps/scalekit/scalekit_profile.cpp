#include "apps/scalekit/scalekit_profile.h"

#include "apps/scalekit/engine_forms/view_forms.h"
#include "apps/scalekit/scalekit_program.h"
#include "apps/scalekit/template_commands.h"
#include "apps/scalekit/templates/design_handover.h"
#include "core/command_ids.h"
#include "shell/casarix_profile.h"

namespace {

ProgramProfile MakeScalekitProfile() {
  // Casarix's names where Scalekit shares them (its design files, its preferences file), then
  // what Scalekit does without.
  ProgramProfile p = CasarixProfile();
  p.title = "Tarvo Scalekit";
  p.resourceBase = "scalekitres";
  p.stringBase = "CasarixStr";
  p.helpFile = "\\Scalekit.chm";
  p.executableName = "Scalekit.EXE";
  p.printDocumentName = "Scalekit";
  KeepNothingOfTheDesign(p);
  p.hasPlantBar = false;
  p.hasAddOnList = false;

  p.frameLeft = 105;
  p.frameTop = 75;
  p.frameWidthLess = 210;
  p.frameHeightLess = 150;
  p.maximiseBelowWidth = 1024;
  p.maximiseBelowHeight = 768;
  p.startupOpenCommand = kCmdFileOpenStartupDesign;
  p.startupLastCommand = kCmdWindow3DFull;

  p.windowMenuPosition = 2;
  p.mdiClientShown = false;
  p.statusBarShown = false;
  p.planPanesShown = false;
  p.viewFillsFrame = true;
  p.viewFramesDesign = true;
  p.mdiLeft = 23;
  p.mdiTop = 28;
  p.mdiWidthLess = 97;
  p.mdiSnapToolsRoom = false;
  p.beforePlanRedraw = RepaintRenderWindowFirst;
  p.menuStateStep = UpdateTemplateViewMenu;
  p.installFrameCommands = InstallTemplatePrinterCommands;
  p.beforeDesignRead = StartTemplateNumbering;
  p.afterObjectHeaderRead = ForceTemplateAppearance;
  p.afterOutlinePointsRead = NumberTemplatePoints;
  p.afterSettingsRead = ForceTemplateSettings;
  p.afterDesignOpened = FinishTemplateDesign;

  p.savePromptOnClose = false;
  p.hideViewOnActivate = false;
  p.segmentIndicator = false;

  p.renderWindowLeft = 0;
  p.renderWindowBottom = 0;
  p.navigationToolCount = 4;
  p.viewSidePanes = false;

  p.keepsUndo = false;
  p.importsFromPeers = false;
  p.addOnTools = false;
  p.paletteEditing = false;
  p.contentLibraries = false;
  p.doorWindowModels = false;
  p.trims = false;
  p.meshGroups = false;
  p.sky = false;
  p.tagsTemplates = true;
  p.roofCutoutsOnly = true;

  // The plainer 3D look: a slate background, no terrain, the template pictures (ids 10 to 209)
  // and a few more built-in ids, light grey untextured faces and white textured items.
  p.fixedViewBackground = true;
  p.viewBackground[0] = 80.0f / 255.0f;
  p.viewBackground[1] = 103.0f / 255.0f;
  p.viewBackground[2] = 128.0f / 255.0f;
  p.framesDrawTerrain = false;
  p.textureIdLimit = 220;
  p.faceBaseColours = true;
  for (int i = 0; i < 3; ++i) p.untexturedBaseColour[i] = 0xE0E0, p.texturedItemBaseColour[i] = 0xFFFF;
  // The fly-around tilts down to look straight at the model.
  p.flyPitchMax = 90.0f;
  p.textureImagePathStep = TemplateTextureImagePath;
  p.textureInfoPathStep = TemplateTextureInfoPath;
  p.cabinetDoubleClick = false;
  p.curvedWallHelp = false;
  // The menu is used as loaded: its About item keeps "&About Tarvo Scalekit...", Alt+H, A.
  p.aboutItemFromTitle = false;
  p.kind133SharesKind62Menu = false;
  return p;
}

}  // namespace

const ProgramProfile& ScalekitProfile() {
  static const ProgramProfile profile = MakeScalekitProfile();
  return profile;
}
