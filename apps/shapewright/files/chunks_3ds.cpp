/*
 * Reads a 3DS file held in memory into a Scene3ds by walking its nested chunks. Read3dsScene
 * empties the scene, checks the size and hands the bytes to a Reader, whose methods pass ever
 * smaller spans down the tree. They share two flags, damaged_ and tooLarge_, and once either is
 * set the loops at all levels end. Material names are matched to indexes only after the walk has
 * succeeded, and a failure leaves the scene empty.
 */
#include "apps/shapewright/files/chunks_3ds.h"

#include <cmath>
#include <cstring>

#include "platform/base/ini.h"

namespace {

// A span of the file the walk may read: [at, end).
struct Span {
  const uint8_t* at;
  const uint8_t* end;
  size_t left() const { return static_cast<size_t>(end - at); }
};

// Building the value from single bytes makes it independent of the host's byte order and of
// alignment, which chunk data does not promise: bytes 10 41 give 0x4110.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  // The casts come before the shifts because a byte promotes to int, where a top byte of 0x80 or
  // more would be shifted into the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
float F32(const uint8_t* p) {
  const uint32_t bits = U32(p);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

struct Chunk {
  uint16_t id = 0;
  Span body{nullptr, nullptr};
};

// The next chunk of `span`, which it then leaves behind; false at the span's end. A header that
// does not fit, or a length shorter than the header or past the span, damages the file.
bool NextChunk(Span& span, Chunk* chunk, bool* damaged) {
  if (span.left() == 0) return false;
  if (span.left() < chunk3ds::kHeaderBytes) {
    *damaged = true;
    return false;
  }
  const uint32_t length = U32(span.at + 2);
  // The length counts its own header, so 6 means an empty body and less would put the body's start
  // past its end. Comparing before any pointer is moved keeps a huge length from forming an
  // address outside the buffer.
  if (length < chunk3ds::kHeaderBytes || length > span.left()) {
    *damaged = true;
    return false;
  }
  chunk->id = U16(span.at);
  chunk->body = Span{span.at + chunk3ds::kHeaderBytes, span.at + length};
  span.at += length;
  return true;
}

// A zero-ended name at the start of the span, which then starts after it.
bool TakeName(Span& span, std::string* name) {
  const void* zero = std::memchr(span.at, 0, span.left());
  if (!zero) return false;
  const auto* stop = static_cast<const uint8_t*>(zero);
  name->assign(reinterpret_cast<const char*>(span.at), static_cast<size_t>(stop - span.at));
  span.at = stop + 1;
  return true;
}

struct MaterialGroup {
  std::string material;
  std::vector<uint16_t> faces;
};

class Reader {
 public:
  Reader(const Limits3ds& limits, Scene3ds* scene) : limits_(limits), scene_(scene) {}

  Read3dsResult Run(Span file) {
    // Two to five bytes that start with the right id pass this test and then count as Damaged,
    // since the header does not fit. Bytes after the main chunk are not looked at.
    if (file.left() < 2 || U16(file.at) != chunk3ds::kMain) return Read3dsResult::NotA3dsFile;
    Chunk main;
    if (!NextChunk(file, &main, &damaged_)) return Read3dsResult::Damaged;
    Chunk c;
    while (!stop() && NextChunk(main.body, &c, &damaged_))
      if (c.id == chunk3ds::kEditor) Editor(c.body);
    if (damaged_) return Read3dsResult::Damaged;
    if (tooLarge_) return Read3dsResult::TooLarge;
    ResolveMaterials();
    return Read3dsResult::Read;
  }

 private:
  bool stop() const { return damaged_ || tooLarge_; }

  // The count a list chunk starts with, its records of `recordBytes` inside the chunk, and the
  // running total over the file held to its limit.
  bool TakeCount(Span body, size_t recordBytes, int64_t* total, int64_t limit, uint16_t* count) {
    // The two-byte test comes first because left() - 2 is unsigned and would wrap. Three vertices
    // of 12 bytes need 2 + 36 = 38 bytes, and a longer body is accepted. Callers resize their
    // vectors only after this returns true, so a count the chunk cannot hold allocates nothing.
    if (body.left() < 2 || body.left() - 2 < size_t{U16(body.at)} * recordBytes) {
      damaged_ = true;
      return false;
    }
    *count = U16(body.at);
    *total += *count;
    if (*total > limit) {
      tooLarge_ = true;
      return false;
    }
    return true;
  }

  void Editor(Span body) {
    Chunk c;
    while (!stop() && NextChunk(body, &c, &damaged_)) {
      if (c.id == chunk3ds::kNamedObject) NamedObject(c.body);
      if (c.id == chunk3ds::kMaterial) Material(c.body);
    }
  }

  void NamedObject(Span body) {
    std::string name;
    if (!TakeName(body, &name)) {
      damaged_ = true;
      return;
    }
    Chunk c;
    while (!stop() && NextChunk(body, &c, &damaged_))
      if (c.id == chunk3ds::kTriangleMesh) TriangleMesh(name, c.body);
  }

  void TriangleMesh(const std::string& name, Span body) {
    Mesh3ds mesh;
    mesh.name = name;
    std::vector<MaterialGroup> groups;
    Chunk c;
    while (!stop() && NextChunk(body, &c, &damaged_)) {
      if (c.id == chunk3ds::kVertices) Vertices(c.body, &mesh);
      if (c.id == chunk3ds::kFaces) Faces(c.body, &mesh, &groups);
    }
    if (stop()) return;
    // The face chunk may come before the vertex chunk, so corners can be checked only after both
    // are read. Build3dsObjects later indexes the vertices with these numbers and relies on this
    // check.
    for (const Face3ds& f : mesh.faces)
      for (uint16_t v : f.v)
        if (v >= mesh.vertices.size()) {
          damaged_ = true;
          return;
        }
    for (MaterialGroup& g : groups) {
      for (uint16_t face : g.faces)
        if (face >= mesh.faces.size()) {
          damaged_ = true;
          return;
        }
      // The size is the index this mesh gets from the push_back below. An index stays valid when
      // the vector grows, where a pointer to the mesh might not.
      pending_.push_back(Pending{scene_->meshes.size(), std::move(g)});
    }
    scene_->meshes.push_back(std::move(mesh));
  }

  void Vertices(Span body, Mesh3ds* mesh) {
    uint16_t count = 0;
    if (!TakeCount(body, 12, &vertices_, limits_.maxVertices, &count)) return;
    mesh->vertices.resize(count);
    const uint8_t* p = body.at + 2;
    for (auto& v : mesh->vertices) {
      for (float& x : v) {
        x = F32(p);
        p += 4;
        // A single infinity would make SceneScale return 0 and so ruin the coordinates of the
        // whole scene.
        if (!std::isfinite(x)) {
          damaged_ = true;
          return;
        }
      }
    }
  }

  void Faces(Span body, Mesh3ds* mesh, std::vector<MaterialGroup>* groups) {
    uint16_t count = 0;
    if (!TakeCount(body, 8, &faces_, limits_.maxFaces, &count)) return;
    mesh->faces.resize(count);
    const uint8_t* p = body.at + 2;
    for (Face3ds& f : mesh->faces) {
      for (uint16_t& v : f.v) {
        v = U16(p);
        p += 2;
      }
      p += 2;  // the edge flags
    }
    // The face list's own chunks follow its faces: the material groups among them.
    Span rest{p, body.end};
    Chunk c;
    while (!stop() && NextChunk(rest, &c, &damaged_)) {
      if (c.id != chunk3ds::kFaceMaterials) continue;
      MaterialGroup g;
      if (!TakeName(c.body, &g.material) || c.body.left() < 2) {
        damaged_ = true;
        return;
      }
      // TakeName has moved c.body past the name, so the count now stands at its start and the face
      // numbers two bytes on. TriangleMesh checks those numbers against the mesh.
      const uint16_t n = U16(c.body.at);
      if (c.body.left() - 2 < size_t{n} * 2) {
        damaged_ = true;
        return;
      }
      g.faces.resize(n);
      for (uint16_t i = 0; i < n; ++i) g.faces[i] = U16(c.body.at + 2 + 2 * i);
      groups->push_back(std::move(g));
    }
  }

  static uint8_t Channel(float f) {
    // Positive infinity also gives 0, because this test precedes the one for 1 and above. Between
    // the ends the value is rounded: 0.5 gives 127.5, stored as 128.
    if (!std::isfinite(f) || f <= 0) return 0;
    if (f >= 1) return 255;
    return static_cast<uint8_t>(std::lround(f * 255.0f));
  }

  void Material(Span body) {
    Material3ds m;
    // These flags make the result independent of which kind comes first: a gamma colour overwrites
    // an earlier linear one, and a linear one after it is skipped. Among colours of the same kind
    // the first stays.
    bool gammaColour = false, anyColour = false;
    Chunk c;
    while (!stop() && NextChunk(body, &c, &damaged_)) {
      if (c.id == chunk3ds::kMaterialName) {
        if (!TakeName(c.body, &m.name)) damaged_ = true;
      } else if (c.id == chunk3ds::kDiffuse) {
        Chunk colour;
        while (!stop() && NextChunk(c.body, &colour, &damaged_)) {
          const bool linear = colour.id == chunk3ds::kLinearColourBytes || colour.id == chunk3ds::kLinearColourFloats;
          const bool bytes = colour.id == chunk3ds::kColourBytes || colour.id == chunk3ds::kLinearColourBytes;
          const bool floats = colour.id == chunk3ds::kColourFloats || colour.id == chunk3ds::kLinearColourFloats;
          if (!bytes && !floats) continue;
          if (colour.body.left() < (bytes ? 3u : 12u)) {
            damaged_ = true;
            break;
          }
          // The gamma-corrected colour is the one a user chose; the linear one only stands in.
          if (gammaColour || (linear && anyColour)) continue;
          for (int i = 0; i < 3; ++i)
            m.rgb[i] = bytes ? colour.body.at[i] : Channel(F32(colour.body.at + 4 * i));
          anyColour = true;
          gammaColour = !linear;
        }
      }
    }
    if (!stop()) scene_->materials.push_back(std::move(m));
  }

  // Faces take the index of the material their group names (the first of that name); a name no
  // material has keeps them on the first.
  void ResolveMaterials() {
    // This waits for the end of the walk because a material may follow the meshes that name it.
    // Groups are applied in file order, so a face listed in two of them keeps the later one's
    // material.
    for (const Pending& p : pending_) {
      int32_t index = 0;
      for (size_t i = 0; i < scene_->materials.size(); ++i)
        if (scene_->materials[i].name == p.group.material) {
          index = static_cast<int32_t>(i);
          break;
        }
      Mesh3ds& mesh = scene_->meshes[p.mesh];
      for (uint16_t face : p.group.faces) mesh.faces[face].material = index;
    }
  }

  struct Pending {
    size_t mesh;
    MaterialGroup group;
  };
  const Limits3ds& limits_;
  Scene3ds* scene_;
  std::vector<Pending> pending_;
  int64_t vertices_ = 0, faces_ = 0;
  bool damaged_ = false, tooLarge_ = false;
};

}  // namespace

Read3dsResult Read3dsScene(const uint8_t* bytes, size_t size, const Limits3ds& limits, Scene3ds* scene) {
  *scene = Scene3ds{};
  if (!bytes || size == 0) return Read3dsResult::NotA3dsFile;
  if (static_cast<int64_t>(size) > limits.maxFileBytes) return Read3dsResult::TooLarge;
  Reader reader(limits, scene);
  const Read3dsResult result = reader.Run(Span{bytes, bytes + size});
  if (result != Read3dsResult::Read) *scene = Scene3ds{};
  return result;
}

Limits3ds ReadConverterLimits(const char* iniPath) {
  Limits3ds limits;
  const auto take = [&](const char* key, int64_t* value) {
    // A missing key reads as 0 and so leaves the default from Limits3ds in place, as does a
    // negative number once cast to int.
    const int got = static_cast<int>(GetPrivateProfileInt("Limits", key, 0, iniPath));
    if (got > 0) *value = got;
  };
  take("MaxFileBytes", &limits.maxFileBytes);
  take("MaxVertices", &limits.maxVertices);
  take("MaxFaces", &limits.maxFaces);
  return limits;
}
