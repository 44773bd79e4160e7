// The line, multigon, polygon, curve and arc tools of the detail plan, the switch connector of
// the electrical plan and the sprinkler head of the landscape plan (handlers in
// tools/tool_handlers.h), with the edge searches the line tool uses to start perpendicular to a
// reference edge.
#pragma once

#include "plan/shape_options.h"
#include "plan/snap.h"

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;

// The multigon's side count when the settings hold none it accepts (3 to 100).
inline constexpr int32_t kDefaultMultigonSides = 6;

// The outline edge of the object nearest the plan point (x, z): the nearest point with the
// farther-reaching of its two neighbours, in outline order. Both null without points.
void FindNearestOutlineEdge(ObjectRecord* object, float x, float z, OutlinePoint** first, OutlinePoint** second);

// A short chord of the edge from `first` to `second` near (x, z): on a straight edge both ends
// are the foot of the perpendicular; on a curved one the nearest curve sample and its nearer
// neighbour, in edge order. Each output is an (x, z) pair; (0, 0) without the edge.
void NearestChordOnEdge(const OutlinePoint* first, const OutlinePoint* second, float x, float z, float* chordStart,
                        float* chordEnd);
