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
  // Which panes the frame builds.
  bool hasPlantBar = true;
  bool hasViewFrame = true;
  bool hasAddOnList = true;
};

// The profile of the running program; the main program's until a program installs its own.
const ProgramProfile& CurrentProgramProfile();
void SetProgramProfile(const ProgramProfile& profile);
