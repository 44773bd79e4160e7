// Fuzz target: the plan's reader of trace and plan pictures (Windows BMP files), and the drawers
// that take what it read onto a small memory bitmap.
#include "plan/plan_bitmap.h"
#include "platform/gdi/gdi.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/casarix-fuzz-plan-bitmap-" + std::to_string(getpid()) + ".bmp";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  static HDC dc = [] {
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, CreateCompatibleBitmap(GdiGetScreenDC(), 24, 24));
    return memory;
  }();
  if (LoadBitmapFile(path.c_str())) {
    // A loaded picture is whole: its header, colour table and bits are all in the buffer.
    if (SharedBitmapBuffer().size() < 40) std::abort();
    SharedBitmapBuffer().clear();
    DrawBitmapFileAt(dc, path.c_str(), 3, -2);
    DrawBitmapFileStretched(dc, path.c_str(), 17, 9, -4, 5);
    DrawBitmapFileFlipped(dc, path.c_str(), 11, 13, 2, 2);
    DrawBitmapFileKeyed(dc, path.c_str(), 7, 19, 0, 1);
  } else if (!SharedBitmapBuffer().empty()) {
    std::abort();  // a refused file leaves nothing behind
  }
  return 0;
}
