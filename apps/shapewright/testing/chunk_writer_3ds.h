// The tests' own writer of 3DS files: chunks (a little-endian id and length, the length counting
// the six header bytes) nested by hand, and the fixtures the converter's tests read, good and
// damaged.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "apps/shapewright/files/chunks_3ds.h"

namespace writer3ds {

// The braces build the string from a list of characters, so zero bytes stay in it: 0x0012 gives
// the two bytes 12 00.
inline std::string U16(uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
inline std::string U32(uint32_t v) { return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)}; }
inline std::string F32(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return U32(bits);
}
// The terminator has to be added by hand, since a string's own is not part of its size; "Oak"
// takes four bytes.
inline std::string Name(const std::string& s) { return s + std::string(1, '\0'); }
// The length is taken from the finished body, so chunks are built from the inside out; a body of
// U32(3) gives a length of 10.
inline std::string Chunk(uint16_t id, const std::string& body) {
  return U16(id) + U32(uint32_t(chunk3ds::kHeaderBytes + body.size())) + body;
}

using Vertex = std::array<float, 3>;
struct Triangle {
  uint16_t a, b, c;
};
// A material's name and the faces that wear it, as indexes into the face list and not into the
// vertices.
struct Group {
  std::string material;
  std::vector<uint16_t> faces;
};

// A 16-bit count, then twelve bytes a vertex: three vertices make a body of 38 bytes and a length
// of 44. The count holds at most 65535.
inline std::string VertexChunk(const std::vector<Vertex>& vertices) {
  std::string body = U16(uint16_t(vertices.size()));
  for (const Vertex& v : vertices) body += F32(v[0]) + F32(v[1]) + F32(v[2]);
  return Chunk(chunk3ds::kVertices, body);
}
// The groups are chunks nested after the face records and are not in the face count, so a reader
// finds them only through the chunk's length. One face without groups gives a body of 10 bytes.
inline std::string FaceChunk(const std::vector<Triangle>& faces, const std::vector<Group>& groups) {
  std::string body = U16(uint16_t(faces.size()));
  // A face takes eight bytes: three vertex indexes and a fourth value, 7 throughout, that a reader
  // must step over.
  for (const Triangle& t : faces) body += U16(t.a) + U16(t.b) + U16(t.c) + U16(7);
  for (const Group& g : groups) {
    std::string group = Name(g.material) + U16(uint16_t(g.faces.size()));
    for (uint16_t f : g.faces) group += U16(f);
    body += Chunk(chunk3ds::kFaceMaterials, group);
  }
  return Chunk(chunk3ds::kFaces, body);
}
// The name is plain data ahead of the nested chunks, so the mesh chunk starts right after the
// terminator, wherever the name's length puts it.
inline std::string Object(const std::string& name, const std::string& meshBody) {
  return Chunk(chunk3ds::kNamedObject, Name(name) + Chunk(chunk3ds::kTriangleMesh, meshBody));
}
inline std::string MaterialBytes(const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
  return Chunk(chunk3ds::kMaterial, Chunk(chunk3ds::kMaterialName, Name(name)) +
                                        Chunk(chunk3ds::kDiffuse, Chunk(chunk3ds::kColourBytes, std::string{char(r), char(g), char(b)})));
}
// The same nesting as MaterialBytes, with the colour as three floats (12 bytes) in place of three
// bytes.
inline std::string MaterialFloats(const std::string& name, float r, float g, float b) {
  return Chunk(chunk3ds::kMaterial, Chunk(chunk3ds::kMaterialName, Name(name)) +
                                        Chunk(chunk3ds::kDiffuse, Chunk(chunk3ds::kColourFloats, F32(r) + F32(g) + F32(b))));
}
// A file: the main chunk with its version and the editor chunk around `editorBody`.
inline std::string File(const std::string& editorBody) {
  return Chunk(chunk3ds::kMain, Chunk(0x0002, U32(3)) + Chunk(chunk3ds::kEditor, Chunk(0x3D3E, U32(3)) + editorBody));
}

// Corners 0 to 3 go round the bottom and 4 to 7 round the top in the same order, so corner i + 4
// lies above corner i.
inline std::vector<Vertex> CubeVertices() {
  return {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10}};
}
// Two triangles a side, all wound counter-clockwise seen from outside: 0, 2, 1 on the bottom has
// its normal towards negative z.
inline std::vector<Triangle> CubeFaces() {
  return {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
          {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
}
inline std::string CubeMesh() {
  std::vector<uint16_t> all;
  for (uint16_t i = 0; i < 12; ++i) all.push_back(i);
  return VertexChunk(CubeVertices()) + FaceChunk(CubeFaces(), {{"Oak", all}});
}
// A cube of one material.
inline std::string CubeFile() { return File(MaterialBytes("Oak", 150, 100, 50) + Object("Cube", CubeMesh())); }
// A panel of two triangles, the first of material 0, the second of material 2 (of three).
inline std::string TwoMaterialFile() {
  const std::string mesh = VertexChunk({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {10, 10, 5.5f}}) +
                           FaceChunk({{0, 1, 2}, {0, 1, 3}}, {{"Glass", {0}}, {"Brass", {1}}});
  // No group uses "Steel", so Brass is material 2 by its place in the file but would be 1 if
  // materials were counted by use.
  return File(MaterialBytes("Glass", 10, 20, 30) + MaterialFloats("Steel", 0.5f, 0.5f, 1.0f) +
              MaterialBytes("Brass", 200, 160, 60) + Object("Panel", mesh));
}
// The material is there, but no group gives it to the face.
inline std::string UngroupedFacesFile() {
  return File(MaterialBytes("Oak", 1, 2, 3) + Object("T", VertexChunk({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}) + FaceChunk({{0, 1, 2}}, {})));
}
inline std::string SingleTriangleFile(Vertex a, Vertex b, Vertex c) {
  return File(Object("T", VertexChunk({a, b, c}) + FaceChunk({{0, 1, 2}}, {})));
}
// A grid of w x h squares of two triangles each, on one material.
inline std::string GridFile(int w, int h) {
  // Vertex and face numbers are 16 bits wide, so w and h must stay small enough: 181 x 181 makes
  // 65522 faces and fits, 182 x 182 does not.
  std::vector<Vertex> vertices;
  for (int y = 0; y <= h; ++y)
    for (int x = 0; x <= w; ++x) vertices.push_back({float(x), float(y), float((x * y) % 7)});
  std::vector<Triangle> faces;
  std::vector<uint16_t> all;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The vertices were added row by row, w + 1 to a row: with w = 3, the point (1, 2) is vertex
      // 2 * 4 + 1 = 9.
      const auto at = [&](int i, int j) { return uint16_t(j * (w + 1) + i); };
      faces.push_back({at(x, y), at(x + 1, y), at(x + 1, y + 1)});
      faces.push_back({at(x, y), at(x + 1, y + 1), at(x, y + 1)});
    }
  for (size_t i = 0; i < faces.size(); ++i) all.push_back(uint16_t(i));
  return File(MaterialBytes("Clay", 180, 120, 90) + Object("Grid", VertexChunk(vertices) + FaceChunk(faces, {{"Clay", all}})));
}
// Unknown chunks in every list the reader walks.
inline std::string WithUnknownChunks() {
  const std::string odd = Chunk(0x7777, "some bytes the reader has no use for");
  std::vector<uint16_t> all;
  for (uint16_t i = 0; i < 12; ++i) all.push_back(i);
  const std::string mesh = odd + VertexChunk(CubeVertices()) + odd + FaceChunk(CubeFaces(), {{"Oak", all}}) + odd;
  // Nested by hand and not through File, which has no place for a chunk ahead of the editor chunk
  // or after it.
  return Chunk(chunk3ds::kMain, odd + Chunk(chunk3ds::kEditor, odd + MaterialBytes("Oak", 1, 2, 3) + odd +
                                                                   Chunk(chunk3ds::kNamedObject, Name("Cube") + odd + Chunk(chunk3ds::kTriangleMesh, mesh))) +
                                    Chunk(0xB000, odd));
}
// The editor chunk's length runs past the main chunk's end (both still inside the file).
inline std::string ChildLongerThanParentFile() {
  std::string editor = Chunk(chunk3ds::kEditor, Object("Cube", CubeMesh()));
  std::string file = Chunk(chunk3ds::kMain, editor) + std::string(64, '\0');
  // The editor chunk now claims to end 32 bytes past the main chunk, halfway into the 64 zero
  // bytes added behind it.
  const std::string longer = U32(uint32_t(editor.size() + 32));
  // Skips the main chunk's header and the editor chunk's two id bytes; four bytes replace four, so
  // nothing else shifts.
  file.replace(chunk3ds::kHeaderBytes + 2, 4, longer);
  return file;
}
// Index 3 is the first one past the three vertices, the edge of the range.
inline std::string FacePastVerticesFile() {
  return File(Object("T", VertexChunk({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}) + FaceChunk({{0, 1, 3}}, {})));
}
// The group names faces 0 and 1 where the list has only face 0.
inline std::string GroupPastFacesFile() {
  return File(MaterialBytes("Oak", 1, 2, 3) +
              Object("T", VertexChunk({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}) + FaceChunk({{0, 1, 2}}, {{"Oak", {0, 1}}})));
}
// The chunk ends with the name's last letter, so a search for the terminator must stop at the
// chunk's end.
inline std::string UnendedNameFile() { return File(Chunk(chunk3ds::kNamedObject, "Cube")); }
// The inner chunk gives its length as 3, less than its own six header bytes; a reader stepping by
// it would land inside the header.
inline std::string ShortLengthFile() { return Chunk(chunk3ds::kMain, U16(chunk3ds::kEditor) + U32(3) + "xx"); }
inline std::string NotANumberFile() {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  return SingleTriangleFile({0, 0, 0}, {nan, 0, 0}, {0, 1, 0});
}

}  // namespace writer3ds
