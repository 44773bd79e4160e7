// The four- and three-point freehand roof tools: a press on a wall segment and a drag away from
// it lay a freehand roof section against the segment's top. The section runs along the line
// where a roof of the design's pitch meets the top (found from the segment's top profile) and
// reaches as far as the drag; on release it becomes a freehand roof that falls towards the wall.
#include "builders/slope_arrow.h"
#include "builders/structure_builders.h"
#include "builders/wall_segment.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/text/localisation.h"
#include "core/geometry/mapping_bounds.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/polygon_factory.h"
#include "core/program/program_identity.h"
#include "core/text/units.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_lines.h"
#include "platform/base/msgbox.h"
#include "tools/drag_tool.h"
#include "tools/freehand_roof_looks.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_handlers.h"
#include "view3d/render_items.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kRadiansToDegrees = 180.0f / kPi;
// The drag side is told by two probes this far from the segment's middle, in plan units.
constexpr float kSideProbe = 10.0f;
// The arrowhead at the drag point: two barbs of this length at this angle (radians).
constexpr float kBarbLength = 75.0f;
constexpr float kBarbAngle = 0.5236f;
constexpr float kFeedbackDimensionOffset = 5.0f;
constexpr int32_t kRoofingCategory = 16;
// The overhang switches of the settings; the last three count only with the master switch.
enum OverhangSwitch : int { kOverhangMaster = 0, kOverhangAtStart = 1, kOverhangAtEnd = 2, kOverhangEave = 3 };

const char kNotOnWallMessage[] = "Please click-and-drag outward on a wall segment, to create this roof section.";
const char kGableFourPointMessage[] =
    "This is a gable-style wall segment and does not support the Four-Point Roof tool.";
const char kGableThreePointMessage[] =
    "This is a gable-style wall segment and does not support the Three-Point Roof tool.";

// Whether the current drag was accepted at its press; a refused drag stays inert until the
// next press.
uint8_t FourPointArmed = 0;
uint8_t ThreePointArmed = 0;

struct Vec2 {
  float x, z;
};

Vec2 Polar(Vec2 from, float angle, float length) {
  float dx = 0, dz = 0;
  OffsetByPolar(angle, length, &dx, &dz);
  return {from.x + dx, from.z + dz};
}

float DistanceOf(Vec2 a, Vec2 b) { return Distance2D(a.x, a.z, b.x, b.z); }

// The section for the cursor at c: the drag line's ends, the corners in the order the roof
// lists them (four-point: Q2, Q1, R1, R2; three-point: apex, R1, R2), the ridge height on the
// wall (plan units) and whether the eave overhang applies.
struct Section {
  Vec2 midpoint;  // of the segment, unmoved
  Vec2 dragPoint;
  Vec2 corners[4];
  int count;
  float ridgeHeight;
  bool eave;
};

// A distance along the segment from a height difference and a side's slope; a side without
// slope keeps its end where it is.
float RunOf(float rise, float slope) { return slope == 0.0f ? 0.0f : rise / slope; }

Section MakeSection(const DesignSettings* s, const OutlinePoint* a, const OutlinePoint* b, Vec2 c, bool threePoint) {
  const Vec2 A{a->position[0], a->position[2]}, B{b->position[0], b->position[2]};
  float length = 0;
  const float alpha = PolarFromPoints(A.x, A.z, B.x, B.z, &length);
  const Vec2 mid{(A.x + B.x) / 2, (A.z + B.z) / 2};
  const float o = DesignToPlanPoints(s->roofToolValue1624, s, 0);
  const bool master = s->roofToolFlags[kOverhangMaster] != 0;
  const bool eave = master && s->roofToolFlags[kOverhangEave];
  const bool atStart = !threePoint && master && s->roofToolFlags[kOverhangAtStart];
  const bool atEnd = !threePoint && master && s->roofToolFlags[kOverhangAtEnd];

  const float toFirst = DistanceOf(c, Polar(mid, alpha + kHalfPi, kSideProbe));
  const float toSecond = DistanceOf(c, Polar(mid, alpha + kHalfPi, -kSideProbe));
  const float H = toFirst < toSecond ? kHalfPi : -kHalfPi;
  const float out = alpha + H, back = alpha - H;

  Vec2 M = eave ? Polar(mid, back, o) : mid;
  float L = DistanceOf(M, c);
  if (L == 0.0f) L = 1.0f;
  const Vec2 T = Polar(M, out, L);

  const WallTopProfile top = WallTopProfileOf(a);
  const float hA = DesignToPlanPoints(top.heightA, s, 0), hB = DesignToPlanPoints(top.heightB, s, 0);
  const float hP = DesignToPlanPoints(top.peakHeight, s, 0);
  const float sA = top.pitchA / 12.0f, sB = top.pitchB / 12.0f;
  float u = 0, v = length, ridge = hA;
  switch (top.style) {
    case 4: u = RunOf(hP - hA, sA), v = length - RunOf(hP - hB, sB), ridge = hP; break;
    case 5: u = RunOf(hP - hA, sA), v = length + RunOf(hP - hB, sB), ridge = hP; break;
    case 6: u = -RunOf(hP - hA, sA), v = length - RunOf(hP - hB, sB), ridge = hP; break;
    case 7: u = -RunOf(hP - hA, sA), v = length + RunOf(hP - hB, sB), ridge = hP; break;
    case 8: v = length - RunOf(hB - hA, sA), ridge = hB; break;
    case 9: v = length + RunOf(hB - hA, sA), ridge = hB; break;
    case 10: u = RunOf(hB - hA, sA), ridge = hB; break;
    case 11: u = -RunOf(hB - hA, sA), ridge = hB; break;
    default: break;
  }
  Vec2 P1 = Polar(A, alpha, u), P2 = Polar(A, alpha, v);
  if (atStart) P1 = Polar(P1, alpha, -o);
  if (atEnd) P2 = Polar(P2, alpha, o);

  Vec2 R1 = P1, R2 = P2;
  float depth = L;
  if (eave) {
    R1 = Polar(P1, back, o), R2 = Polar(P2, back, o);
    depth = L - o;
    if (threePoint) R1 = Polar(R1, alpha, -o), R2 = Polar(R2, alpha, o);
  }
  const Vec2 Q1 = Polar(P1, out, depth), Q2 = Polar(P2, out, depth);

  Section section{mid, T, {}, 0, ridge, eave};
  if (threePoint) {
    section.corners[0] = {(Q1.x + Q2.x) / 2, (Q1.z + Q2.z) / 2};
    section.corners[1] = R1, section.corners[2] = R2;
    section.count = 3;
  } else {
    section.corners[0] = Q2, section.corners[1] = Q1, section.corners[2] = R1, section.corners[3] = R2;
    section.count = 4;
  }
  return section;
}

void Line(HDC dc, Vec2 p, Vec2 q) { DrawProjectedLine(dc, p.x, 0, p.z, q.x, 0, q.z, false); }

// The drag line, its arrowhead, the section's outline and the drag's length, in the canvas's
// exclusive-or mode, so that drawing the same section twice takes it away.
void DrawSectionFeedback(HDC dc, const Section& s) {
  Line(dc, s.dragPoint, s.midpoint);
  float length = 0;
  const float back = PolarFromPoints(s.dragPoint.x, s.dragPoint.z, s.midpoint.x, s.midpoint.z, &length);
  Line(dc, s.dragPoint, Polar(s.dragPoint, back + kBarbAngle, kBarbLength));
  Line(dc, s.dragPoint, Polar(s.dragPoint, back - kBarbAngle, kBarbLength));
  const Vec2* k = s.corners;
  if (s.count == 4) {
    Line(dc, k[0], k[1]), Line(dc, k[0], k[3]), Line(dc, k[1], k[2]), Line(dc, k[2], k[3]);
  } else {
    Line(dc, k[0], k[2]), Line(dc, k[0], k[1]), Line(dc, k[1], k[2]);
  }
  const float from[2] = {s.midpoint.x, s.midpoint.z}, to[2] = {s.dragPoint.x, s.dragPoint.z};
  DrawMeasuredSegment(dc, from, to, from, to, false, kFeedbackDimensionOffset, true, false, 0.0f, false, nullptr);
}

// The freehand roof over the section on the working floor, falling towards the wall, with its
// slope arrow as its first child; null when it cannot be made.
ObjectRecord* CreateSectionRoof(const DesignSettings* s, const Section& section, const ObjectRecord* wall,
                                LayerRecord* floor) {
  float positions[4][3] = {};
  for (int i = 0; i < section.count; ++i) positions[i][0] = section.corners[i].x, positions[i][2] = section.corners[i].z;
  const float zero[12] = {};
  ObjectRecord* roof = CreatePolygonObject(&positions[0][0], nullptr, zero, zero, nullptr, nullptr, section.count,
                                           floor, true);
  if (!roof) return nullptr;
  float elevation = PlanPointsToDesign(section.ridgeHeight, s, 0) + wall->elevation;
  if (section.eave) elevation -= s->roofToolValue1624 * s->roofPitch / 12.0f;
  roof->elevation = elevation;
  roof->kind = ObjectKind::FreehandRoof;
  roof->planCategories = kRoofingCategory;
  GiveFreehandRoofLooks(roof, s->roofPitch);
  ComputeOutlineBounds(roof);
  AssignRowValuesToPoints(roof);
  float length = 0;
  roof->kindValues[0] = PolarFromPoints(section.dragPoint.x, section.dragPoint.z, section.midpoint.x,
                                        section.midpoint.z, &length) *
                        kRadiansToDegrees;
  if (ObjectRecord* arrow = AddSlopeArrow(roof, true, 1)) CentreSlopeArrow(arrow, roof);
  return roof;
}

// One call of either tool; `armed` is the tool's own flag.
void WallRoofTool(float x, float z, int16_t phase, bool threePoint, uint8_t& armed) {
  if (phase == 1) armed = 1;
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!armed || !s) return EndToolDrag();
  const ToolDragState& hit = PlanToolDrag;
  ObjectRecord* wall = hit.object;
  const OutlinePoint* a = hit.firstPoint;
  const OutlinePoint* b = hit.secondPoint;
  const char* refusal = nullptr;
  if (!hit.hit || !wall || !hit.edgeHit || !a || !b || wall->kind != ObjectKind::Wall) {
    refusal = kNotOnWallMessage;
  } else {
    const int32_t style = WallStyleOf(a);
    if (style >= 1 && style <= 3) refusal = threePoint ? kGableThreePointMessage : kGableFourPointMessage;
  }
  if (refusal) {
    MessageBox(nullptr, LookupUiText(refusal), LookupUiText(ProgramTitle), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    armed = 0;
    return EndToolDrag();
  }
  const Section section = MakeSection(s, a, b, {x, z}, threePoint);
  {
    PlanCanvasDC canvas;
    if (canvas.dc) DrawSectionFeedback(canvas.dc, section);
  }
  if (phase == 3) {
    if (!DragPassedThreshold()) {
      RevertToSelectTool(1);
    } else if (design->workingFloor) {
      if (ObjectRecord* roof = CreateSectionRoof(s, section, wall, design->workingFloor)) {
        RebuildFreehandRoof(roof);
        RebuildObject3D(roof);
        InvalidatePlanView();
      }
    }
  }
  EndToolDrag();
}

}  // namespace

void GiveFreehandRoofLooks(ObjectRecord* roof, float pitch) {
  roof->closed = 1;
  roof->width = pitch;
  roof->facingSign = 0;
  roof->penColour = roof->fillColour = RGB16{65535, 0, 0};
  roof->material1 = 0;
  roof->material2 = 1255;
  roof->colour2 = {58000, 58000, 58000};
  roof->material3 = 0;
  roof->colour3 = {57311, 52685, 46517};
  roof->material4 = 0;
  roof->colour4 = kNoColour;
  for (int i = 0; i < 3; ++i) roof->valuePairs[i] = ValuePair{100, 100};
}

void FourPointRoofTool(int32_t, int32_t, float x, float, float z, int16_t phase) {
  WallRoofTool(x, z, phase, false, FourPointArmed);
}

void ThreePointRoofTool(int32_t, int32_t, float x, float, float z, int16_t phase) {
  WallRoofTool(x, z, phase, true, ThreePointArmed);
}
