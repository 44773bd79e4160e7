// Outlines as plain polygons: the packed vertex record that area measurement, the plant fill of
// an area and the 3D face builders share, the vertex array grown a vertex at a time, and the
// sampler that turns an outline with curved spans into such an array.
#pragma once

#include <cstddef>
#include <cstdint>

struct OutlinePoint;

#pragma pack(push, 1)
// One vertex, 22 bytes without padding; arrays of them have a stride of 22 bytes. Heights are
// plan points (the 3D face builders store them negated: y grows downwards there).
struct OutlineVertex {
  float x, y, z;
  // 0 for vertices sampled from an outline; the face builders keep small numbers of their own
  // here (the tessellator turns 10000 into a hidden edge).
  int16_t hiddenEdge;
  float u, v;
};
#pragma pack(pop)
static_assert(sizeof(OutlineVertex) == 22);

// Samples the outline that starts at `first` into a new vertex array (malloc, free it with
// FreeIfSet). On entry *count is the outline's point count, on return the number of vertices.
// Null with fewer than 3 points (count left as it was) or when memory ran out.
OutlineVertex* BuildCurveOutlineVertices(OutlinePoint* first, int32_t* count);
// Appends the samples of the span from `from` to `to` (the sample at `to` itself is not made: it
// begins the next span); *added says how many. Straight spans, and every span while the plan
// navigates, give one vertex. Needs an active design with settings.
void AppendOutlineSpan(OutlineVertex** array, const OutlinePoint* from, const OutlinePoint* to, int32_t* usedBytes,
                       int32_t* added);
// Adds one vertex at the end of the array and writes it; false (the array freed and null) when
// the memory cannot be had. The array is null or one these routines made: its block grows to the
// next power of two of vertices when the count passes one, not at every append.
bool AppendOutlineVertex(OutlineVertex** array, float x, float y, float z, int32_t* usedBytes, int16_t tag, float u,
                         float v);
// Frees a malloc'ed block unless it is null.
void FreeIfSet(void* block);
