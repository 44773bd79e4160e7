// Test helper: an imported mesh group of one triangle part.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "core/geometry/mesh.h"
#include "core/records/object.h"

// Makes the group an imported mesh group whose mesh is one part of the triangle's three corners
// (x, y, z each); the group owns the mesh.
inline MeshPart* MakeTriangleMeshGroup(ObjectRecord* group, const float (&corners)[9]) {
  group->subtype = kSubtypeMeshGroup;
  auto* header = static_cast<MeshHeader*>(std::calloc(1, sizeof(MeshHeader)));
  MeshPart* part = CreateMeshPart(3);
  std::copy(corners, corners + 9, part->positions);
  AppendMeshPart(header, part);
  group->kindData = header;
  return part;
}
