// Fuzz target: the bytes of a DXF-extracted entity file, read into its records.
#include "files/dxf_binary_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DxfBinaryFile file;
  ReadDxfBinaryFile(std::string_view(reinterpret_cast<const char*>(data), size), &file);
  return 0;
}
