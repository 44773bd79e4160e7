/*
 * Fills a ProgramProfile with Casarix's title, file names and frame panes, and hands out one
 * shared copy of it. CasarixProfile builds that copy through MakeCasarixProfile, and
 * MainProgramProfile returns the same object under a name that is not tied to Casarix.
 */
#include "apps/casarix/program/casarix_profile.h"

#include "core/program/program_profile.h"
#include "shell/startup.h"

namespace {

void PutCasarixFrameValues(ProgramProfile& p) {
  p.frame.hasPlantBar = true;
  p.frame.hasViewFrame = true;
  p.frame.hasAddOnList = true;
  p.frame.frameNamesActiveDesign = true;
}

}  // namespace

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
  // Every other switch keeps the editor's behaviour, which is Casarix's.
  PutCasarixFrameValues(p);
  return p;
}

const ProgramProfile& CasarixProfile() {
  // Built on the first call only; later calls return the same object, so callers may keep the
  // reference.
  static const ProgramProfile profile = MakeCasarixProfile();
  return profile;
}

const ProgramProfile& MainProgramProfile() { return CasarixProfile(); }
