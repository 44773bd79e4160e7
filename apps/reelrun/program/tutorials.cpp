// Draws the suite's tutorials into the program folder (see files/tutorial_content.h).
//   reelrun_tutorials <program folder>
#include <cstdio>
#include <string>

#include "apps/reelrun/files/tutorial_content.h"
#include "platform/ui/app.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: reelrun_tutorials <program folder>\n");
    return 2;
  }
  casarix::PlatformInit(argc, argv);
  std::string error;
  if (!WriteTutorialContent(argv[1], &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
