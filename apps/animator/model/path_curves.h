// The curve of an animation path between two key points: a cubic Hermite curve on the first
// point's out-handle and the second's in-handle (straight when all six handle values are 0),
// sampled by one step-count rule wherever a heading, an arrow or a label is taken; the view
// headings that follow the path; and the frame loop's segment lengths. Pure functions
// of the records and the design's step count and zoom, so the plan and the frame loop see one
// curve.
#pragma once

#include <cstdint>
#include <vector>

struct ObjectRecord;
struct OutlinePoint;

// Set while the frame loop plays or exports a walk-through: the samplers take half the steps.
extern uint8_t FrameLoopRunning;

struct PathSample {
  float x, y, z;
};

bool IsStraightPathSegment(const OutlinePoint* a, const OutlinePoint* b);
// The key point before `point` on the path (found by walking from the first), null for the first.
OutlinePoint* PreviousKeyPoint(const ObjectRecord* path, const OutlinePoint* point);
// The point at t of the curve from a to b.
PathSample EvaluatePathSegment(const OutlinePoint* a, const OutlinePoint* b, float t);
// The design's curve step count, halved (at least 1) while the frame loop runs, scaled by the
// plan zoom and held within 8..20.
int32_t PathSampleSteps();
// t = 0, 1/n, 2/n ... while t is at most 1.01 (so that t = 1 is taken despite rounding).
std::vector<PathSample> SamplePathSegment(const OutlinePoint* a, const OutlinePoint* b, int32_t steps);

// The plan angle (radians, 0..2 pi) of the direction from (x1, z1) to (x2, z2); 0 for one point.
float PathPlanAngle(float x1, float z1, float x2, float z2);

// The headings of the key points that follow the path (every key point with `all`): leaving each
// point, and arriving at the last. Nothing for a path of fewer than two key points.
void ComputePathViewHeadings(ObjectRecord* path, bool all);
// Every key point stops following the path and takes the path's heading.
void ResetPathViewHeadings(ObjectRecord* path);
// One key point's heading (it stops following the path first with `clear`); the arrival at the
// last point of a curve is measured in the current plan view.
void ComputeKeyPointViewHeadings(ObjectRecord* path, OutlinePoint* point, bool clear);

// The length of a segment is CurveSegmentLengthForDadaraza (engine/record_edits.h): straight, or the
// sum of the steps of the design's unclamped step count.
