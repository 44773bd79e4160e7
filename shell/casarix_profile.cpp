/*
 * Builds the program's profile of names, file filters and frame features once, and hands out that
 * single constant instance. A separate helper switches off persistence and start-up features in a
 * profile the caller owns.
 */
#include "shell/casarix_profile.h"

namespace {

ProgramProfile MakeCasarixProfile() {
  ProgramProfile p;
  p.title = "Casarix";
  p.preferencesFile = "\\TarvoPREFS.INI";
  p.resourceBase = "CasarixRes";
  p.stringBase = "CasarixStr";
  p.helpFile = "\\Casarix.chm";
  p.executableName = "Casarix.exe";
  p.productName = "Casarix";
  p.designFileFilter = "Casarix (*.QRO, *.QSH, *.QDV)";
  p.designSaveFilter = "Casarix (*.QRO)";
  p.undoSnapshotStem = "\\Data\\CasarixData";
  p.undoSnapshotExtension = ".dat";
  p.undoBackupName = "\\Data\\BackUpState.dat";
  p.printDocumentName = "Tarvo Design";
  p.layerNameBytes = 256;
  p.hasPlantBar = true;
  p.hasViewFrame = true;
  p.hasAddOnList = true;
  p.frameNamesActiveDesign = true;
  return p;
}

}  // namespace

// Changes only the fields listed here, in place; titles, filters and pane flags keep their values.
void KeepNothingOfTheDesign(ProgramProfile& p) {
  p.undoSnapshotStem = "";
  p.undoBackupName = "";
  p.singleInstance = false;
  p.crashRescue = false;
  p.splashDialog = false;
  p.writesPreferences = false;
  p.readsEditorPreferences = false;
  p.recentDesigns = false;
  p.frameAlwaysMaximised = false;
}

const ProgramProfile& CasarixProfile() {
  // Built on the first call; the reference stays valid until the program exits.
  static const ProgramProfile profile = MakeCasarixProfile();
  return profile;
}
