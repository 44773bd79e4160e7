// The line, multigon, polygon, curve and arc tools of the detail plan, the switch connector of
// the electrical plan and the sprinkler head of the landscape plan (handlers in
// tools/tool_handlers.h), with the edge searches the line tool uses to start perpendicular to a
// reference edge.
#pragma once

#include "plan/snap.h"

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;

// The tool options, set by their buttons on the tool's page.
// The press is the middle of the line.
extern uint8_t LineFromCentreOption;
// The polygon and the curve are closed (else open).
extern uint8_t PolygonClosedOption;
extern uint8_t CurveClosedOption;
// The arc is circular unless Shift is held; with the option off Shift makes it circular (the
// snap engine applies it).
inline uint8_t& ArcCircularOption = TheSnapContext.arcEqualSides;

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
