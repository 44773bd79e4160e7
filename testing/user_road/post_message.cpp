// Posts a message to every frame of the program family, as a companion program does:
//   post_message "CABINET CLOSING"      a registered message, as a companion sends it on closing
//   post_message WM_COMMAND 5376        a frame command that no menu item carries
// Used to drive Casarix's answers to its peers under a real window system.
#include "platform/ui/app.h"
#include "platform/ui/ui.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const bool command = argc == 3 && std::strcmp(argv[1], "WM_COMMAND") == 0;
  if (argc != 2 && !command) {
    std::fprintf(stderr, "usage: %s <message name> | WM_COMMAND <id>\n", argv[0]);
    return 2;
  }
  casarix::PlatformInit(argc, argv);
  if (command) return PostMessage(HWND_BROADCAST, WM_COMMAND, WPARAM(std::atoi(argv[2])), 0) ? 0 : 1;
  const UINT message = RegisterWindowMessage(argv[1]);
  return message != 0 && PostMessage(HWND_BROADCAST, message, 0, 0) ? 0 : 1;
}
