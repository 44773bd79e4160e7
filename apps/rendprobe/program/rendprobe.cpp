// Rendprobe: finishes a library picture for the program that starts it, then tells it so.
//   Rendprobe <source>*<target>*<mode>*<flag>
// Mode 3 rescales the source into the target as a 256 x 256 24-bit BMP (a plant's top view);
// mode 2 as a 128 x 128 one (an object's preview in the library bar). When the target is written it posts
// "SCALER DONE" to the suite's top-level windows; on failure it exits non-zero and says nothing.
#include <cstdlib>
#include <string>
#include <vector>

#include "files/image_files.h"
#include "platform/base/bus.h"
#include "platform/base/process.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"

namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t at; (at = line.find('*', start)) != std::string::npos; start = at + 1)
    fields.push_back(line.substr(start, at - start));
  fields.push_back(line.substr(start));
  return fields;
}

}  // namespace

int main(int argc, char** argv) {
  casarix::PlatformInit(argc, argv);
  const std::vector<std::string> fields = Fields(casarix::CommandLineTail());
  if (fields.size() != 4 || fields[0].empty() || fields[1].empty()) return 2;
  const int mode = std::atoi(fields[2].c_str());
  bool done = false;
  if (mode == 3) done = ScaleImageFile(fields[0].c_str(), fields[1].c_str(), 256, 256);
  else if (mode == 2) done = ScaleImageFile(fields[0].c_str(), fields[1].c_str(), 128, 128);
  if (!done) return 1;
  const UINT message = RegisterWindowMessage("SCALER DONE");
  return message != 0 && PostMessage(HWND_BROADCAST, message, 0, 0) ? 0 : 1;
}
