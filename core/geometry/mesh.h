// Imported meshes: a group (kind 1000, subtype 194) whose kind data is a mesh header with a
// chain of parts, each an array of vertices with texture coordinates and normals. The mesh has
// no outline points, so moves, flips, rotations and extents work on the vertex arrays here.
#pragma once

#include "core/records/object.h"

struct MeshPart {
  MeshPart* prev;
  int32_t vertexCount;
  float* positions;      // vertexCount x (x, y, z), plan units
  float* texCoords;      // vertexCount x (u, v)
  float* normals;        // vertexCount x 3
  int32_t value;          // the material id
  int16_t shortValues[5];  // the value pair, then the colour's three channels
  int32_t value2;         // the alpha (0 counts as opaque)
  uint32_t moreValues[3];  // the material group number (parts of one group change together), ...
  MeshPart* next;
};

// The material group number of a part: the parts of one group take a material together.
inline int32_t MeshMaterialGroup(const MeshPart* part) { return static_cast<int32_t>(part->moreValues[0]); }
// The part's reflectivity, 0-100, in the float after the group number.
inline float MeshPartReflectivity(const MeshPart* part) { return std::bit_cast<float>(part->moreValues[1]); }
inline void SetMeshPartReflectivity(MeshPart* part, float v) { part->moreValues[1] = std::bit_cast<uint32_t>(v); }

struct MeshHeader {
  char* name;            // owned; may be null
  float angle;           // degrees, 0 to 360
  uint8_t flippedHorizontally;
  uint8_t flippedVertically;
  MeshPart* firstPart;
  ListEnd<MeshPart> partsEnd;  // the end of the part list (core/records/linked_list.h)
};

// A part with zeroed arrays of `vertexCount` vertices; null when the count is below 0 or above
// kMaxMeshVertices, or when memory runs out.
MeshPart* CreateMeshPart(int32_t vertexCount);
void FreeMeshPart(MeshPart* part);
// Appends the part at the end of the header's chain; false beyond kMaxMeshParts parts.
bool AppendMeshPart(MeshHeader* header, MeshPart* part);

// The mesh of an imported mesh group, or null.
MeshHeader* GetMesh(const ObjectRecord* group);

void FreeExtensionData(ObjectRecord* group);
void CopyExtensionData(const ObjectRecord* source, ObjectRecord* target);

// Grows the box by every vertex (y lowered by the group's elevation in plan units).
void GrowBoxByMesh(ObjectRecord* group, bool selectedOnly, float* box);
void MoveMesh(ObjectRecord* group, float dx, float dy, float dz);
// Direction 0 up, 1 left, 2 down, 3 right.
void NudgeMesh(ObjectRecord* group, float distance, int direction);
// Turns every vertex about the centre (on the view's two axes) by the angle in radians.
void RotateMesh(ObjectRecord* group, float angle, float centreA, float centreB);
// Mirrors about the selection's flip centre.
void FlipMeshAboutSelection(ObjectRecord* group, bool horizontal);
// Mirrors about the origin: 5363 horizontal, any other command vertical.
void FlipMeshAboutOrigin(ObjectRecord* group, int32_t command);
// 2 when the triangle faces the plan, 1 a front elevation, 3 a side elevation.
int DominantNormalAxis(const float* v0, const float* v1, const float* v2);
