/*
 * Parses binary DXF data held in memory into four header numbers and a list of entities, and tells
 * whether an entity's numbers are fit for use. One Reader carries the position through header,
 * tags and entities, so fields must be read in exactly the stored order. Parsing does not test the
 * coordinates; IsUsableDxfEntity is a separate call.
 */
#include "files/dxf_binary_file.h"

#include "files/object_records.h"

#include <cstring>

namespace {

// Little-endian fields with the bytes left checked before every read.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // Cannot wrap below zero: at_ advances only after a check that the bytes are there.
  size_t left() const { return bytes_.size() - at_; }
  bool Int(int32_t* v) {
    if (left() < 4) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + at_);
    *v = static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    at_ += 4;
    return true;
  }
  bool Float(float* v) {
    int32_t bits = 0;
    if (!Int(&bits)) return false;
    std::memcpy(v, &bits, sizeof *v);
    return true;
  }
  bool Text(size_t n, std::string* out) {
    if (left() < n) return false;
    out->assign(bytes_.data() + at_, n);
    at_ += n;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

constexpr size_t kPointBytes = 12;

// On false the entity may be half filled and the reader stands mid-record, so the caller has to
// give up the whole parse.
bool ReadEntity(Reader& r, DxfBinaryEntity* e) {
  int32_t unused = 0, count = 0;
  if (!r.Int(&e->type) || !r.Int(&unused) || !r.Int(&e->fillColour) || !r.Int(&e->penColour) || !r.Int(&e->closed) ||
      !r.Float(&e->width) || !r.Int(&e->lineStyle) || !r.Int(&e->fillStyle) || !r.Int(&count))
    return false;
  // A count the bytes left cannot hold is damage, not a reason to allocate.
  if (count < 0 || static_cast<size_t>(count) > r.left() / kPointBytes) return false;
  // Dividing avoids overflow in count * 12: with 30 bytes left, 30 / 12 allows 2 points and a
  // count of 3 is refused.
  e->points.resize(static_cast<size_t>(count));
  for (auto& p : e->points)
    if (!r.Float(&p[0]) || !r.Float(&p[1]) || !r.Float(&p[2])) return false;
  if (IsDxfTextEntity(e->type)) {
    int32_t length = 0;
    if (!r.Float(&e->textHeight) || !r.Float(&e->textAngle) || !r.Int(&length)) return false;
    if (length < 0 || static_cast<size_t>(length) > r.left()) return false;
    if (!r.Text(static_cast<size_t>(length), &e->text) || !r.Int(&e->textAlignment) || !r.Int(&unused)) return false;
  }
  int32_t endMarker = 0;
  return r.Int(&endMarker);
}

}  // namespace

bool IsDxfTextEntity(int32_t type) { return type == 500 || type == 800; }

bool IsUsableDxfEntity(const DxfBinaryEntity& e) {
  if (e.points.empty() || !IsUsableCoordinate(e.width)) return false;
  for (const auto& p : e.points)
    for (float v : p)
      if (!IsUsableCoordinate(v)) return false;
  return !IsDxfTextEntity(e.type) || (IsUsableCoordinate(e.textHeight) && IsUsableCoordinate(e.textAngle));
}

// A failed parse leaves *out empty, as entities gather in a local that is moved over at the end.
bool ReadDxfBinaryFile(std::string_view bytes, DxfBinaryFile* out) {
  if (!out) return false;
  *out = DxfBinaryFile{};
  Reader r(bytes);
  DxfBinaryFile file;
  if (!r.Int(&file.entityCount) || !r.Int(&file.version[0]) || !r.Int(&file.version[1]) || !r.Int(&file.version[2]))
    return false;
  int32_t tag = 0;
  // Running out of bytes between tags ends the list like the end tag does; an unknown tag is
  // passed over four bytes at a time.
  while (r.Int(&tag) && tag != kDxfEndTag) {
    if (tag != kDxfEntityTag) continue;
    DxfBinaryEntity e;
    if (!ReadEntity(r, &e)) return false;
    file.entities.push_back(std::move(e));
  }
  *out = std::move(file);
  return true;
}
