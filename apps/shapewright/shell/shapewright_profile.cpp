// Shapewright's profile: what the engine's services it runs on (localisation, file dialogs,
// status bar, the MDI placement, message captions) ask of the program.
#include "apps/shapewright/shell/shapewright_profile.h"

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/shell/design_view_paint.h"
#include "apps/shapewright/shell/model_settings.h"
#include "shell/casarix_profile.h"

namespace {

// The design views are zoomed by the active design's zoom factor (1 without a design).
float ActiveModelZoom() {
  const float zoom = ActiveModel && ActiveModel->settings ? ActiveModel->settings->F(ModelField::kZoom) : 1.0f;
  return zoom > 0.0f ? zoom : 1.0f;
}

ProgramProfile MakeShapewrightProfile() {
  ProgramProfile p = CasarixProfile();
  p.title = "Tarvo! Shapewright";
  p.resourceBase = "shapewrightres";
  p.stringBase = "shapewrightstr";
  p.localisationFolder = "\\PlugIns\\Shapewright";
  p.helpFile = "\\Shapewright.chm";
  p.executableName = "Shapewright.EXE";
  p.printDocumentName = "Shapewright";
  p.undoSnapshotStem = "\\Data\\ShapewrightData";
  p.undoSnapshotExtension = ".dat";
  p.undoBackupName = "";
  p.hasPlantBar = false;
  p.hasAddOnList = false;
  p.homeIsWorkingFolder = true;
  p.checksDataFolders = false;
  p.singleInstance = false;
  p.crashRescue = false;
  p.splashDialog = false;
  p.writesPreferences = false;
  p.readsEditorPreferences = false;
  p.recentDesigns = false;
  p.frameLeft = 80;
  p.frameTop = 75;
  p.frameWidthLess = 160;
  p.frameHeightLess = 150;
  p.frameAlwaysMaximised = false;
  p.maximiseBelowWidth = 1024;
  p.maximiseBelowHeight = 768;
  // The MDI client between the tool column with the elevation pane and the object groups and side
  // panes (from 163 pixels short of the right edge), below the tool bar and above the readout bar.
  p.mdiLeft = 62;
  p.mdiTop = 29;
  p.mdiWidthLess = 225 - 16;  // with the scroll bar's unit of 16 the client ends 163 pixels short
  p.mdiHeightLess = 29 + 40;
  p.mdiSnapToolsRoom = false;
  p.planPanesShown = false;
  // The modeller's own ring of model snapshots (the Undo Preferences dialog sets its levels).
  p.keepsUndo = true;
  p.undoRing = &ModellerUndoRing;
  p.importsFromPeers = false;
  p.addOnTools = false;
  p.contentLibraries = false;
  p.viewZoomStep = ActiveModelZoom;
  p.viewSegmentClipStep = ClipSegmentToEyePlane;
  return p;
}

}  // namespace

const ProgramProfile& ShapewrightProfile() {
  static const ProgramProfile profile = MakeShapewrightProfile();
  return profile;
}
