// The facts that differ between the programs of the suite, filled once at start-up and read by
// every module that needs them instead of fixed names. The model knows no program: until a
// program installs its profile, every name is empty.
#pragma once

struct ProgramProfile {
  const char* title = "";                // frame and message-box caption
  const char* preferencesFile = "";      // under the program folder; none when empty
  const char* resourceBase = "";         // translated resource module
  const char* stringBase = "";           // translated string file
  const char* helpFile = "";
  const char* executableName = "";
  // The product name the design file's messages give ("... a more recent version of <name>.").
  const char* productName = "";
  // The descriptions the design file dialogs show: opening (every kind of design) and saving.
  const char* designFileFilter = "";
  const char* designSaveFilter = "";
  // The undo snapshots below the snapshot folder: slot n is stem + n + extension; and the single
  // backup state. Without a stem no snapshot is kept.
  const char* undoSnapshotStem = "";
  const char* undoSnapshotExtension = "";
  const char* undoBackupName = "";
  // The name of a print job of the plan.
  const char* printDocumentName = "";
  // Fixed record sizes of the design file: the name field of a floor (layer) record, in bytes
  // (the name keeps at most 255 characters; a longer field is passed over).
  int layerNameBytes = 256;
  // Which panes the frame builds.
  bool hasPlantBar = false;
  bool hasViewFrame = false;
  bool hasAddOnList = false;
};

// The profile of the running program (the empty profile until one is installed).
const ProgramProfile& CurrentProgramProfile();
void SetProgramProfile(const ProgramProfile& profile);
