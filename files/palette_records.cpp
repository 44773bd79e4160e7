/*
 * Moves a palette's groups and entries between memory and the record stream, in either byte order.
 * The small number and text helpers form the bottom layer, and both directions are built from
 * them, so the field order of WriteEntry and ReadEntry must change together. Reading fills list
 * nodes the caller already has; none is created or removed here. Failure is carried by the
 * stream's own state, which the reader tests after the counts, tags and entries before it acts on
 * them.
 */
#include "files/palette_records.h"

#include <cstdlib>
#include <cstring>

#include "core/appearance/palettes.h"
#include "files/design_stream.h"

int32_t PaletteCodec::i32() const {
  int32_t v = 0;
  return little ? ReadInt32LE(&v) : ReadInt32BE(&v);
}
int16_t PaletteCodec::i16() const {
  int16_t v = 0;
  return little ? ReadInt16LE(&v) : ReadInt16BE(&v);
}
uint8_t PaletteCodec::u8() const { return NextUInt8(); }
void PaletteCodec::put32(int32_t v) const { little ? WriteInt32LE(v) : WriteInt32BE(v); }
void PaletteCodec::put16(int16_t v) const { little ? WriteInt16LE(v) : WriteInt16BE(v); }
void PaletteCodec::put8(uint8_t v) const { WriteUInt8(v); }

void PaletteCodec::putText(const char* text) const {
  // A null text is stored as length 0, so the stream does not tell it from an empty one.
  const size_t n = text ? std::strlen(text) : 0;
  put32(static_cast<int32_t>(n));
  if (n > 0) WriteStreamBytes(text, static_cast<int32_t>(n));
}

bool PaletteCodec::textInto(char* field, int32_t capacity) const {
  const int32_t n = i32();
  if (Stream.overrun || n < 0 || n > StreamBytesLeft()) {
    MarkStreamDamaged();
    return false;
  }
  // One byte of the field is kept for the terminator. With a capacity of 512 and a stored length
  // of 600, 511 bytes are kept and the last line skips the other 89, so the next field starts in
  // the right place.
  const int32_t kept = n < capacity - 1 ? n : capacity - 1;
  if (kept > 0 && !ReadStreamBytes(field, kept)) return false;
  field[kept] = '\0';
  return SkipStreamBytes(n - kept);
}

namespace {

void WriteEntry(const PaletteCodec& c, const PaletteEntry* e) {
  c.put32(kPaletteEntryTag);
  c.put32(e->id);
  c.put16(e->kind);
  for (int16_t channel : e->colour) c.put16(channel);
  c.put32(e->material);
  c.put16(e->values[0]);
  c.put16(e->values[1]);
  for (int16_t r : e->reserved) c.put16(r);
  c.putText(e->itemName);
  c.putText(e->paintFile);
}

// One entry record after its tag, into `e` (null: read and dropped).
bool ReadEntry(const PaletteCodec& c, PaletteEntry* e) {
  // Everything goes into locals first, so a record that breaks off leaves the entry as it was.
  PaletteEntry read{};
  c.i32();  // the id: records fill the entries in file order
  read.kind = c.i16();
  for (int16_t& channel : read.colour) channel = c.i16();
  read.material = c.i32();
  read.values[0] = c.i16();
  read.values[1] = c.i16();
  for (int16_t& r : read.reserved) r = c.i16();
  char item[kPaletteTextBytes], paint[kPaletteTextBytes];
  if (!c.textInto(item, sizeof item) || !c.textInto(paint, sizeof paint) || Stream.overrun) return false;
  if (!e) return true;
  e->kind = read.kind;
  std::memcpy(e->colour, read.colour, sizeof e->colour);
  e->material = read.material;
  std::memcpy(e->values, read.values, sizeof e->values);
  std::memcpy(e->reserved, read.reserved, sizeof e->reserved);
  // The old texts are released only after both new ones were read. The entry's id and its place in
  // the list stay unchanged.
  std::free(e->itemName);
  std::free(e->paintFile);
  e->itemName = DuplicatePaletteText(item);
  e->paintFile = DuplicatePaletteText(paint);
  return true;
}

}  // namespace

void PaletteCodec::writeGroupsAndEntries(const PaletteRecord* palette) const {
  put32(kPaletteGroups);
  for (int g = 0; g < kPaletteGroups; ++g) {
    put8(palette->groupCollapsed[g] ? 1 : 0);
    putText(palette->groupNames[g]);
  }
  int32_t count = 0;
  for (const PaletteEntry* e = palette->entries; e; e = e->next) ++count;
  put32(count);
  for (const PaletteEntry* e = palette->entries; e; e = e->next) WriteEntry(*this, e);
  put32(kPaletteEntriesEnd);
}

bool PaletteCodec::readGroupsAndEntries(PaletteRecord* palette, PaletteEntry* first, bool countEverySlot) const {
  const int32_t groups = i32();
  // A group record takes at least five bytes.
  if (Stream.overrun || groups < 0 || groups > StreamBytesLeft() / 5) {
    MarkStreamDamaged();
    return false;
  }
  for (int32_t g = 0; g < groups; ++g) {
    char name[kPaletteGroupNameBytes];
    const uint8_t collapsed = u8();
    if (!textInto(name, sizeof name)) return false;
    if (g >= kPaletteGroups) continue;
    palette->groupCollapsed[g] = collapsed;
    std::memcpy(palette->groupNames[g], name, sizeof name);
  }
  const int32_t wanted = i32();
  if (Stream.overrun) return false;
  // A count of 200 is held to 150. A negative count fills nothing, yet the records are still read
  // through the end tag.
  const int32_t limit = wanted < kPaletteEntries ? wanted : kPaletteEntries;
  int32_t taken = 0;
  PaletteEntry* e = first;
  for (int32_t tag = i32(); tag != kPaletteEntriesEnd; tag = i32()) {
    if (Stream.overrun) return false;
    // The node advances with each tag, filled or not. For tags 620, another, 620 and a count of 2,
    // `countEverySlot` fills node 1 only; otherwise nodes 1 and 3 are filled.
    const bool fills = e && taken < limit;
    if (tag == kPaletteEntryTag) {
      if (!ReadEntry(*this, fills ? e : nullptr)) return false;
      if (fills) ++taken;
    } else if (countEverySlot && fills) {
      ++taken;
    }
    if (e) e = e->next;
  }
  return !Stream.overrun;
}
