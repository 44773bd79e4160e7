// The facts that differ between the programs of the suite, filled once at start-up and read by
// every module that needs them instead of fixed names.
#pragma once

struct ProgramProfile {
  const char* title = "Casarix";                     // frame and message-box caption
  const char* preferencesFile = "\\TarvoPREFS.INI";  // under the program folder
  const char* resourceBase = "CasarixRes";           // translated resource module
  const char* stringBase = "CasarixStr";             // translated string file
  const char* helpFile = "\\Casarix.chm";
  const char* executableName = "Casarix.exe";
  // The product name the design file's messages give ("... a more recent version of <name>.").
  const char* productName = "Tarvo Domovia";
  // The descriptions the design file dialogs show: opening (every kind of design) and saving.
  const char* designFileFilter = "Tarvo Domovia (*.QRO, *.QSH, *.QDV)";
  const char* designSaveFilter = "Tarvo Domovia (*.QRO)";
  // The undo snapshots below the snapshot folder: slot n is stem + n + extension; and the single
  // backup state.
  const char* undoSnapshotStem = "\\Data\\CasarixData";
  const char* undoSnapshotExtension = ".dat";
  const char* undoBackupName = "\\Data\\BackUpState.dat";
  // The name of a print job of the plan.
  const char* printDocumentName = "Tarvo Design";
  // Fixed record sizes of the design file: the name field of a floor (layer) record, in bytes
  // (the name keeps at most 255 characters; a longer field is passed over).
  int layerNameBytes = 256;
  // Which panes the frame builds.
  bool hasPlantBar = true;
  bool hasViewFrame = true;
  bool hasAddOnList = true;
};

// The profile of the running program; the main program's until a program installs its own.
const ProgramProfile& CurrentProgramProfile();
void SetProgramProfile(const ProgramProfile& profile);
