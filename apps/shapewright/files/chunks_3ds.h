// The 3DS files the converter reads: a walk of the file's chunk tree in which every chunk is held
// to the bounds of its parent and of the file, taking the meshes of the named objects (their
// vertices, triangles and material groups) and the materials (names and diffuse colours).
// Everything else is skipped by its length. The walk never reads past the bytes it was given; a
// file it cannot trust is refused whole, so the converter writes nothing from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace chunk3ds {
inline constexpr uint16_t kMain = 0x4D4D;
inline constexpr uint16_t kEditor = 0x3D3D;
inline constexpr uint16_t kNamedObject = 0x4000;
inline constexpr uint16_t kTriangleMesh = 0x4100;
inline constexpr uint16_t kVertices = 0x4110;
inline constexpr uint16_t kFaces = 0x4120;
inline constexpr uint16_t kFaceMaterials = 0x4130;
inline constexpr uint16_t kMaterial = 0xAFFF;
inline constexpr uint16_t kMaterialName = 0xA000;
inline constexpr uint16_t kDiffuse = 0xA020;
inline constexpr uint16_t kColourFloats = 0x0010;
inline constexpr uint16_t kColourBytes = 0x0011;
inline constexpr uint16_t kLinearColourBytes = 0x0012;
inline constexpr uint16_t kLinearColourFloats = 0x0013;
inline constexpr size_t kHeaderBytes = 6;  // id (16 bits) and length (32 bits, header included), little-endian
}  // namespace chunk3ds

// What the converter accepts; "3DSQXF.ini" may lower or raise each (see ReadConverterLimits).
struct Limits3ds {
  int64_t maxFileBytes = 256LL << 20;
  int64_t maxVertices = 4000000;  // over all meshes
  int64_t maxFaces = 4000000;
};

struct Material3ds {
  std::string name;
  uint8_t rgb[3] = {192, 192, 192};  // a material without a diffuse colour is a light grey
};

struct Face3ds {
  uint16_t v[3] = {};
  int32_t material = 0;  // index into Scene3ds::materials; 0 for a face no material group names
};

struct Mesh3ds {
  std::string name;
  std::vector<std::array<float, 3>> vertices;
  std::vector<Face3ds> faces;
};

struct Scene3ds {
  std::vector<Material3ds> materials;  // in the order of the file
  std::vector<Mesh3ds> meshes;         // named objects holding a triangle mesh, in file order
};

enum class Read3dsResult {
  Read,
  NotA3dsFile,  // no main (or editor) chunk at the start
  Damaged,      // a chunk overruns its parent or the file; a face or group index out of range
  TooLarge,     // beyond the limits
};

Read3dsResult Read3dsScene(const uint8_t* bytes, size_t size, const Limits3ds& limits, Scene3ds* scene);

// The limits of the converter's "3DSQXF.ini" ([Limits] "MaxFileBytes", "MaxVertices", "MaxFaces"),
// the defaults for a missing file or key; a value of 0 or less keeps the default.
Limits3ds ReadConverterLimits(const char* iniPath);
