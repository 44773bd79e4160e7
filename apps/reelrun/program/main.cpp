// Reelrun, the suite's video player: plays an AVI video the suite wrote (uncompressed or
// Motion-JPEG frames). The command line is the one the suite's programs start it with
// (program/command_line.h).
#include "apps/reelrun/program/command_line.h"
#include "apps/reelrun/editor/player_window.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"

int main(int argc, char** argv) {
  if (casarix::PlatformInit(argc, argv) != 0) return 1;
  const ReelrunOptions options = ParseReelrunCommandLine(casarix::CommandLineTail());
  if (!StartPlayer(GetModuleHandle(nullptr), options)) return 1;
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return int(msg.wParam);
}
