/*
 * Builds, copies, frees and transforms the vertex arrays of imported meshes, which hang off a
 * group's kind data as a header with a chain of parts. The functions that take a group reach the
 * header through GetMesh, so a call on an object that is not a mesh group does nothing. Moves,
 * nudges, turns and flips go through ForEachVertex and rewrite positions in place on the two axes
 * given by ViewAxes. Turns and flips also update the header's angle, and flips its flags.
 */
#include "core/geometry/mesh.h"
#include "core/program/command_ids.h"
#include "core/geometry/orientation_axes.h"

#include "core/records/design.h"
#include "core/geometry/flip.h"
#include "core/records/linked_list.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/text/units.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

static constexpr double kPi = 3.14159265358979323846;

// Allocates count x width floats, zeroed; the count is already bounded by the caller.
static float* AllocateFloats(int32_t count, int width) {
  // Null here means an empty array, not a failure; CreateMeshPart tells the two apart by the
  // count.
  if (count == 0) return nullptr;
  return static_cast<float*>(std::calloc(static_cast<size_t>(count) * static_cast<size_t>(width), sizeof(float)));
}

MeshPart* CreateMeshPart(int32_t vertexCount) {
  if (vertexCount < 0 || vertexCount > kMaxMeshVertices) return nullptr;
  // The zeroed part has null array pointers, so FreeMeshPart can clean up when only some of the
  // arrays were allocated.
  auto* part = static_cast<MeshPart*>(std::calloc(1, sizeof(MeshPart)));
  if (!part) return nullptr;
  part->vertexCount = vertexCount;
  part->positions = AllocateFloats(vertexCount, 3);
  part->texCoords = AllocateFloats(vertexCount, 2);
  part->normals = AllocateFloats(vertexCount, 3);
  if (vertexCount > 0 && (!part->positions || !part->texCoords || !part->normals)) {
    FreeMeshPart(part);
    return nullptr;
  }
  return part;
}

// Does not unlink the part from a chain, so read its next pointer before calling this.
void FreeMeshPart(MeshPart* part) {
  if (!part) return;
  std::free(part->positions);
  std::free(part->texCoords);
  std::free(part->normals);
  std::free(part);
}

// On false the caller still owns the part, and CopyExtensionData frees it in that case.
bool AppendMeshPart(MeshHeader* header, MeshPart* part) {
  if (!header || !part) return false;
  // Parts are only ever appended, and freed all together.
  return AppendLinked(header->firstPart, header->partsEnd, part, kMaxMeshParts, [](const MeshPart*) { return true; });
}

MeshHeader* GetMesh(const ObjectRecord* group) {
  return IsMeshGroup(group) ? static_cast<MeshHeader*>(group->kindData) : nullptr;
}

void FreeExtensionData(ObjectRecord* group) {
  MeshHeader* mesh = GetMesh(group);
  if (!mesh) return;
  MeshPart* part = mesh->firstPart;
  while (part) {
    MeshPart* next = part->next;
    FreeMeshPart(part);
    part = next;
  }
  mesh->firstPart = nullptr;
  mesh->partsEnd = {};
  std::free(mesh->name);
  std::free(mesh);
  // With the pointer cleared, GetMesh gives null and a second call does nothing.
  group->kindData = nullptr;
}

// Going through CreateMeshPart checks the count again, so a part with a count out of range gives
// null. The links are not copied; they stay null until the copy is appended.
static MeshPart* CopyMeshPart(const MeshPart* source) {
  MeshPart* copy = CreateMeshPart(source->vertexCount);
  if (!copy) return nullptr;
  size_t n = static_cast<size_t>(source->vertexCount);
  // An array missing in the source leaves zeros in the copy.
  if (source->positions) std::memcpy(copy->positions, source->positions, n * 3 * sizeof(float));
  if (source->texCoords) std::memcpy(copy->texCoords, source->texCoords, n * 2 * sizeof(float));
  if (source->normals) std::memcpy(copy->normals, source->normals, n * 3 * sizeof(float));
  copy->value = source->value;
  std::memcpy(copy->shortValues, source->shortValues, sizeof(copy->shortValues));
  copy->value2 = source->value2;
  std::memcpy(copy->moreValues, source->moreValues, sizeof(copy->moreValues));
  return copy;
}

// The copy is attached only once it is built. The target's old kindData pointer is replaced, not
// freed.
void CopyExtensionData(const ObjectRecord* source, ObjectRecord* target) {
  const MeshHeader* mesh = GetMesh(source);
  if (!mesh || !target) return;
  auto* copy = static_cast<MeshHeader*>(std::calloc(1, sizeof(MeshHeader)));
  if (!copy) return;
  copy->angle = mesh->angle;
  copy->flippedHorizontally = mesh->flippedHorizontally;
  copy->flippedVertically = mesh->flippedVertically;
  if (mesh->name && mesh->name[0]) copy->name = strdup(mesh->name);
  int32_t parts = 0;
  // A part that cannot be copied is skipped and the rest still follow. The cap on parts also ends
  // the walk on a chain that loops.
  for (const MeshPart* part = mesh->firstPart; part && parts < kMaxMeshParts; part = part->next, ++parts) {
    MeshPart* partCopy = CopyMeshPart(part);
    if (partCopy && !AppendMeshPart(copy, partCopy)) FreeMeshPart(partCopy);
  }
  target->kindData = copy;
}

// Hands f a pointer to the x of each vertex, so f can change the vertex in place.
template <typename F>
static void ForEachVertex(ObjectRecord* group, F f) {
  MeshHeader* mesh = GetMesh(group);
  if (!mesh) return;
  for (MeshPart* part = mesh->firstPart; part; part = part->next)
    if (part->positions)
      for (int32_t i = 0; i < part->vertexCount; ++i) f(part->positions + 3 * i);
}

// Adds or takes at most one turn, so it covers inputs from -360 to 720: 370 gives 10 and -30 gives
// 330, while 360 stays 360.
static float IntoRange(float angle) {
  if (angle > 360.0f) angle -= 360.0f;
  if (angle < 0.0f) angle += 360.0f;
  return angle;
}

// The box only grows, so reset it before the first call; an early return leaves it untouched.
void GrowBoxByMesh(ObjectRecord* group, bool selectedOnly, float* box) {
  if (!box || !GetMesh(group)) return;
  DesignSettings* settings = ActiveSettings();
  if (!settings || (selectedOnly && !IsObjectSelected(group))) return;
  float e = DesignToPlanPoints(group->elevation, settings, 0);
  ForEachVertex(group, [&](float* v) { GrowBoxByPoint(v[0], v[1] - e, v[2], box); });
}

// The offset along the axis that the view does not show is dropped: in orientation 2, (1, 2, 3)
// moves x by 1 and z by 3.
void MoveMesh(ObjectRecord* group, float dx, float dy, float dz) {
  int a, b;
  if (!GetMesh(group) || !ViewAxes(&a, &b)) return;
  const float offset[3] = {dx, dy, dz};
  ForEachVertex(group, [&](float* v) {
    v[a] += offset[a];
    v[b] += offset[b];
  });
}

void NudgeMesh(ObjectRecord* group, float distance, int direction) {
  int a, b;
  if (!GetMesh(group) || !ViewAxes(&a, &b) || direction < 0 || direction > 3) return;
  // Up and down run along the view's second axis, left and right along its first; up and left
  // subtract.
  int axis = (direction == 0 || direction == 2) ? b : a;
  float d = (direction == 0 || direction == 1) ? -distance : distance;
  ForEachVertex(group, [&](float* v) { v[axis] += d; });
}

void RotateMesh(ObjectRecord* group, float angle, float centreA, float centreB) {
  int a, b;
  MeshHeader* mesh = GetMesh(group);
  if (!mesh || !ViewAxes(&a, &b)) return;
  double c = std::cos(angle), s = std::sin(angle);
  // The second axis grows downwards on screen, so a positive angle turns counter-clockwise
  // as seen there.
  ForEachVertex(group, [&](float* v) {
    // Both offsets are taken before either coordinate is written, since each result needs both old
    // values. About (5, 5) a quarter turn has da = 10 and db = 0 for the point (15, 5), which
    // lands on (5, -5).
    double da = v[a] - centreA, db = v[b] - centreB;
    v[a] = static_cast<float>(centreA + da * c + db * s);
    v[b] = static_cast<float>(centreB - da * s + db * c);
  });
  mesh->angle = IntoRange(mesh->angle + static_cast<float>(angle * 180.0 / kPi));
}

void FlipMeshAboutSelection(ObjectRecord* group, bool horizontal) {
  int a, b;
  MeshHeader* mesh = GetMesh(group);
  if (!mesh || !ViewAxes(&a, &b)) return;
  int axis = horizontal ? a : b;
  float centre = horizontal ? FlipCentre[0] : FlipCentre[1];
  // The centre must be set before the call. With a centre of 5, 10 goes to 0 and -4 to 14.
  ForEachVertex(group, [&](float* v) { v[axis] = 2 * centre - v[axis]; });
  if (horizontal)
    mesh->flippedHorizontally = !mesh->flippedHorizontally;
  else
    mesh->flippedVertically = !mesh->flippedVertically;
  mesh->angle = IntoRange(-mesh->angle);
}

// The direction of (x, z) in degrees, 0 along +x and 90 up on screen (towards -z).
static float DirectionDegrees(double x, double z) {
  double length = std::sqrt(x * x + z * z);
  if (length == 0) return 0.0f;
  // Rounding can push the ratio just past 1, where acos would give NaN, hence the clamp.
  double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, x / length)));
  // acos covers only 0 to 180, so a direction pointing down on screen takes the rest of the
  // circle.
  if (z > 0) angle = 2 * kPi - angle;
  return static_cast<float>(angle * 180.0 / kPi);
}

void FlipMeshAboutOrigin(ObjectRecord* group, int32_t command) {
  int a, b;
  MeshHeader* mesh = GetMesh(group);
  if (!mesh || !ViewAxes(&a, &b)) return;
  bool horizontal = command == kCmdEditFlipPlanHorizontal;
  int axis = horizontal ? a : b;
  ForEachVertex(group, [&](float* v) { v[axis] = -v[axis]; });
  if (horizontal)
    mesh->flippedHorizontally = !mesh->flippedHorizontally;
  else
    mesh->flippedVertically = !mesh->flippedVertically;
  // The direction vector at the angle, mirrored on the flipped axis.
  double radians = mesh->angle * kPi / 180.0;
  // The length of 1000 cancels out in DirectionDegrees. An angle of 30 gives about (866, -500);
  // mirrored in x it reads 150, mirrored in z 330.
  double x = 1000.0 * std::cos(radians), z = -1000.0 * std::sin(radians);
  if (horizontal)
    x = -x;
  else
    z = -z;
  mesh->angle = DirectionDegrees(x, z);
}

// Takes the largest component of the cross product of two edges. The product is not normalised, so
// the 0.005 cut-off works on values that grow with the triangle's area.
int DominantNormalAxis(const float* v0, const float* v1, const float* v2) {
  float e1[3], e2[3];
  for (int i = 0; i < 3; ++i) {
    e1[i] = v1[i] - v0[i];
    e2[i] = v2[i] - v0[i];
  }
  float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  for (float& c : n) {
    c = std::fabs(c);
    if (c > 0 && c <= 0.005f) c = 0;
  }
  // The comparisons are strict, so ties fall through: y equal to z and above x gives 1, and three
  // equal components, as in a triangle with no area, give 3.
  if (n[1] > n[2] && n[1] > n[0]) return 2;
  if (n[2] > n[0]) return 1;
  return 3;
}
