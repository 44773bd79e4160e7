// Surfacesmith, the suite's material maker (program/material_maker.h).
#include "apps/surfacesmith/program/material_maker.h"
#include "core/text/format.h"
#include "core/program/preferences_store.h"
#include "platform/base/paths.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"

int main(int argc, char** argv) {
  if (casarix::PlatformInit(argc, argv) != 0) return 1;
  // The units of the user's new designs, from Casarix's preferences (read, never written).
  SetPreferencesLocation(casarix::GetProgramFolder().c_str(), "\\TarvoPREFS.INI");
  ReadUnitSettings();
  InstallMakerHelp();
  HWND maker = StartMaterialMaker(GetModuleHandle(nullptr), ParseMakerCommandLine(casarix::CommandLineTail()));
  if (!maker) return 1;
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    if (IsWindow(maker) && IsDialogMessage(maker, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return int(msg.wParam);
}
