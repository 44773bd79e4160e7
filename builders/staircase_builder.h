// Staircases (kind 38): the rebuild of their parts from the walking line and their parameters.
// A straight staircase (subtype 800) is a chain of flights with a landing at every corner; every
// other staircase lays its steps one tread depth apart along its outline, curved or not.
//
// Heights rise by decreasing y. The rebuild holds the adjusted riser r' = H / n + 0.01 in the
// step-height field while it builds and puts the user's step height back before it returns.
#pragma once

#include "builders/stair_parts.h"
#include "builders/stair_state.h"
#include "core/records/object.h"

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;

// RebuildStaircase is declared with the other builders (builders/structure_builders.h).
void RebuildStaircasesOfLevel(LayerRecord* layer);
void RebuildStaircasesOfAllLevels(LayerRecord* firstLayer);
// Reverses the outline so that the stair runs the other way; returns the former first point
// (now the last), or null for a null object or an outline of fewer than two points.
OutlinePoint* ReverseObjectOutline(ObjectRecord* object);

// ----- path staircases -----
void InitStepWalk(StepWalk* walk, ObjectRecord* staircase);
// The build state at the foot of a path staircase: the walk one tread from its first step line,
// nothing risen and no step built.
void BeginPathStairWalk(ObjectRecord* staircase);
void SampleStairEdge(ObjectRecord* staircase, const OutlinePoint* p, const OutlinePoint* q, StepWalk* walk,
                     float total);
void WalkStairSubsegment(float x0, float y0, float z0, float x1, float y1, float z1, StepWalk* walk,
                         ObjectRecord* staircase, float total);
// The step whose new step line passes through (x, y, z) across the direction (radians).
void BuildPathStep(ObjectRecord* staircase, float x, float y, float z, float angle, float total);
// The balusters, rail piece and newels of one tread on one side (1 left, 0 right): a and b this
// side's points on the previous and current step line, c and d the other side's.
void BuildPathStepRail(const float* a, const float* b, const float* c, const float* d, ObjectRecord* staircase,
                       int side);

// The two balusters of one side of a tread (1 left, 0 right) and its newel, for path stairs and
// flights alike: a and b this side's points on the tread's two lines, `rise` the tread's walking
// surface above them (plan points), the handrail height in design units. The foot newel stands
// when *footNewel is set (and clears it), else the head newel when `headNewel`.
struct PartLook;
void BuildTreadBalusters(ObjectRecord* owner, const float* a, const float* b, int side, float rise, float riser,
                         float handrailHeight, const PartLook& baluster, RGB16 balusterPen, uint8_t* footNewel,
                         bool headNewel, const PartLook& newel);

// ----- straight staircases -----
void RebuildStraightStaircase(ObjectRecord* staircase);
// What every tread of one flight is built with: its owner, base y, riser (plan points), handrail
// height (design units), handrails left and right (1: one), looks, and whether its steps are open.
struct FlightParts {
  ObjectRecord* owner;
  float y0;
  float riser;
  float handrailHeight;
  int32_t handrails[2];
  PartLook tread, baluster, newel;
  bool open;
};
// One tread between the previous step line (p left, q right) and the current one (l left, r
// right), with the balusters of the sides that have a handrail; the rise goes up by a riser.
void BuildFlightTread(const FlightParts& f, const float* p, const float* q, const float* l, const float* r);
// The flight's handrail along one side: a and b this side's start and last tread line, c and d
// the other side's; h1 and h2 the walking surfaces of the first and the last tread.
void BuildFlightHandrail(const FlightParts& f, const float* a, const float* b, const float* c, const float* d,
                         float h1, float h2);
// The stringer of one side (1 left, 0 right) of a flight; `count` receives the number of points
// of its lower edge (0 with skirt walls). Null when it cannot be made.
ObjectRecord* BuildFlightStringer(ObjectRecord* owner, const float* start, float angle, float run, float riser,
                                  float total, float y0, int32_t treads, int32_t flightIndex, uint8_t skirt, int side,
                                  int32_t* count);
void BuildFlightSoffit(ObjectRecord* owner, const ObjectRecord* left, const ObjectRecord* right, int32_t leftCount,
                       int32_t rightCount, int32_t flightIndex);
// The landing at the corner after a flight; L0 and R0 are moved to the next flight's start.
void BuildStairLanding(ObjectRecord* owner, float* L0, const float* L1, float* R0, const float* R1,
                       const OutlinePoint* u, const OutlinePoint* uNext, const OutlinePoint* v,
                       const OutlinePoint* vNext, float total, float y0);
// Balusters and a rail from a to b (three floats, at the rail's base y), with posts at the ends
// asked for.
void BuildLandingRailRun(const float* a, const float* b, float angle, ObjectRecord* owner, bool startPost,
                         bool endPost);

// The staircase's fields as the rebuild changes them, put back when it ends: the adjusted riser
// in the step-height field and, in the framing phase, no handrails and framing treads.
class StaircaseFieldScope {
 public:
  explicit StaircaseFieldScope(ObjectRecord* staircase);
  ~StaircaseFieldScope();
  StaircaseFieldScope(const StaircaseFieldScope&) = delete;
  StaircaseFieldScope& operator=(const StaircaseFieldScope&) = delete;
  // plan(H): the rise at which building stops.
  float total() const { return total_; }

 private:
  ObjectRecord* stair_;
  float stepHeight_;
  bool framing_;
  int32_t handrails_[2];
  int32_t material3_;
  RGB16 colour3_;
  ValuePair pair2_;
  float total_;
};
// The number of risers of a staircase height and step height: round(H / r), at least 1; 1 when
// the step height is not above 0.
int32_t StaircaseRiserCount(float height, float stepHeight);
bool FramingPhaseOn();
