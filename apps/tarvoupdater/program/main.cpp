// TarvoUpdater, the suite's content updater (program/updater.h): says that the content is installed with
// the program, and keeps Casarix told while its window is open.
#include "apps/tarvoupdater/program/updater.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"

int main(int argc, char** argv) {
  if (casarix::PlatformInit(argc, argv) != 0) return 1;
  if (!StartUpdater(GetModuleHandle(nullptr), ParseUpdaterCommandLine(casarix::CommandLineTail()))) return 1;
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return int(msg.wParam);
}
