#include "files/palette_block.h"

#include "core/design.h"
#include "files/design_stream.h"

namespace {
constexpr int32_t kPaletteBlockEnd = 623;
bool CarriesPalettes(int32_t version) { return version >= 11000 && version <= 11200; }
}  // namespace

// Palettes are not kept in memory yet: an empty block is written, and a stored block is passed
// over whole (it ends the file).
void WritePaletteBlock(int32_t version) {
  if (!CarriesPalettes(version) || !ActiveSettings()) return;
  WriteInt32BE(0);
  WriteInt32BE(kPaletteBlockEnd);
}

bool ReadPaletteBlock(int32_t version) {
  if (!CarriesPalettes(version) || !ActiveSettings()) return true;
  int32_t count = NextInt32BE();
  if (Stream.overrun) return false;
  if (count > 0) return SkipStreamBytes(StreamBytesLeft());
  return NextInt32BE() == kPaletteBlockEnd && !Stream.overrun;
}
