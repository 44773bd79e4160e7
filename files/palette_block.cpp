#include "files/palette_block.h"

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/appearance/palettes.h"
#include "files/design_stream.h"
#include "files/palette_records.h"

namespace {
constexpr PaletteCodec kBlock{false};  // the design file's byte order
// The least bytes a palette record takes: tag, selected byte, name length, group count, entry
// count and end tag.
constexpr int32_t kLeastPaletteRecord = 21;
// Each palette read holds its 150 entries, however few the file gives it: a count above this is
// damage rather than a design (a saved palette takes about 6 KB of the file).
constexpr int32_t kMostPalettes = 4096;
}  // namespace

bool CarriesPaletteBlock(int32_t version) {
  return version == 11000 || version == StreamVersionNamed(11100) || version == StreamVersionNamed(11200);
}

void WritePaletteBlock(int32_t version) {
  if (CarriesPaletteBlock(version)) WritePaletteSection(kBlock);
}

bool ReadPaletteBlock(int32_t version) { return !CarriesPaletteBlock(version) || ReadPaletteSection(kBlock); }

void WritePaletteSection(const PaletteCodec& codec) {
  if (!ActiveSettings()) return;
  int32_t count = 0;
  for (const PaletteRecord* p = ActiveDesign->palettes; p; p = p->next) ++count;
  codec.put32(count);
  for (const PaletteRecord* p = ActiveDesign->palettes; p; p = p->next) {
    codec.put32(kPaletteRecordTag);
    codec.put8(p->selected ? 1 : 0);
    codec.putText(p->name);
    codec.writeGroupsAndEntries(p);
  }
  codec.put32(kPaletteBlockEnd);
}

bool ReadPaletteSection(const PaletteCodec& codec) {
  if (!ActiveSettings()) return true;
  const int32_t count = codec.i32();
  if (Stream.overrun) return false;
  if (count < 0 || count > kMostPalettes || (count > 0 && count > StreamBytesLeft() / kLeastPaletteRecord)) {
    MarkStreamDamaged();
    return false;
  }
  // The palettes are read into a list of their own and take the design's place only when the
  // whole block was good.
  PaletteRecord* read = nullptr;
  PaletteRecord* last = nullptr;
  bool good = true;
  int32_t tag = codec.i32();
  for (int32_t n = 0; good && n < count; ++n) {
    if (tag != kPaletteRecordTag) {
      good = false;
      break;
    }
    PaletteRecord* p = NewUnlinkedPalette(LookupUiText("Default Palette"), false);
    if (!p) {
      good = false;
      break;
    }
    p->previous = last;
    (last ? last->next : read) = p;
    last = p;
    p->selected = codec.u8() ? 1 : 0;
    good = codec.textInto(p->name, sizeof p->name) && codec.readGroupsAndEntries(p, p->entries, true);
    if (good) tag = codec.i32();
  }
  if (good && tag != kPaletteBlockEnd) good = false;
  if (!good || Stream.overrun) {
    FreePaletteList(&read);
    MarkStreamDamaged();
    return false;
  }
  FreePaletteList(&ActiveDesign->palettes);
  ActiveDesign->palettes = read;
  return true;
}
