/*
 * Draws the overlays of one animation path onto the plan through GDI. DrawAnimationPaths selects a
 * black pen and brush, refreshes the stored view headings and then calls the functions that walk
 * the path's linked key points. The view arrows read those headings, so the refresh has to come
 * first. Arrows and labels are placed in plan coordinates, while markers and view arrowheads are
 * projected to the window and dropped when they land too far out. PathDisplay is shared state that
 * picks the optional overlays.
 */
#include "apps/animator/engine/path_drawing.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "apps/animator/model/path_curves.h"
#include "apps/animator/model/path_records.h"
#include "core/records/design.h"
#include "core/text/format.h"
#include "core/geometry/geometry.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/plan_labels.h"
#include "plan/plan_lines.h"
#include "plan/plan_settings.h"
#include "platform/gdi/gdi.h"

PathDisplaySwitches PathDisplay;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kArrowLength = 20.0f;  // screen units
constexpr float kProjectedLimit = 30000.0f;

// With a second point present the last point has a predecessor, which the end arrow and the last
// label rely on. Null and empty paths give false.
bool TwoKeyPoints(const ObjectRecord* path) { return path && path->firstPoint && path->firstPoint->next; }

void Move(float* x, float* z, float angle, float length) {
  float dx = 0, dz = 0;
  OffsetByPolar(angle, length, &dx, &dz);
  *x += dx;
  *z += dz;
}

// Both limits are exclusive, and a NaN fails the comparisons, so such a coordinate is rejected
// before it is cast to an integer for GDI.
bool Inside(float v) { return v > -kProjectedLimit && v < kProjectedLimit; }

// A plan segment at height 0, or on the print device while printing.
void Line(HDC dc, float x1, float z1, float x2, float z2) {
  if (PlanPrintState.printing) DrawProjectedPrintLine(x1, 0, z1, x2, 0, z2);
  else DrawProjectedLine(dc, x1, 0, z1, x2, 0, z2, false);
}

// The direction of the segment a to b where it meets the end (the last step of a curve).
float ArrivalAngle(const OutlinePoint* a, const OutlinePoint* b) {
  if (IsStraightPathSegment(a, b)) return PathPlanAngle(a->position[0], a->position[2], b->position[0], b->position[2]);
  // A curve need not arrive along its chord, so the last two samples give the angle; with fewer
  // than two the chord stands in.
  const std::vector<PathSample> s = SamplePathSegment(a, b, PathSampleSteps());
  if (s.size() < 2) return PathPlanAngle(a->position[0], a->position[2], b->position[0], b->position[2]);
  return PathPlanAngle(s[s.size() - 2].x, s[s.size() - 2].z, s.back().x, s.back().z);
}

// Each call makes a new GDI brush, which the caller must deselect and delete.
HBRUSH FollowBrush(bool following) { return CreateSolidBrush(following ? RGB(255, 0, 0) : RGB(0, 255, 0)); }

}  // namespace

void DrawAnimationPaths(HDC dc, ObjectRecord* path) {
  DesignSettings* s = ActiveSettings();
  if (!dc || !path || !s) return;
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // PlanPenColour gives access to the design's own setting, so the colour is copied here and
  // written back after drawing. A return added in between would leave the design's pen black.
  const RGB16 colour = PlanPenColour(s);
  PlanPenColour(s) = RGB16{0, 0, 0};
  ComputePathViewHeadings(path, false);
  DrawPathEndArrow(dc, path);
  DrawKeyPointLabels(dc, path);
  if (PathDisplay.markers) {
    DrawKeyPointViewArrows(dc, path);
    DrawKeyPointMarkers(dc, path);
  }
  PlanPenColour(s) = colour;
  // The old objects go back into the DC first, because a pen or brush must not be deleted while it
  // is selected.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

void DrawPathEndArrow(HDC dc, ObjectRecord* path) {
  if (!TwoKeyPoints(path)) return;
  OutlinePoint* p = path->firstPoint;
  while (p->next) p = p->next;
  OutlinePoint* q = PreviousKeyPoint(path, p);
  const float length = ScaleFromScreen(kArrowLength);
  // The angle forward along the path at its end; the tip lies beyond the last point.
  const float forward = ArrivalAngle(q, p);
  float ex = p->position[0], ez = p->position[2];
  Move(&ex, &ez, forward, length);
  Line(dc, p->position[0], p->position[2], ex, ez);
  for (float wing : {forward + kPi / 4.0f, forward - kPi / 4.0f}) {
    float wx = ex, wz = ez;
    // The negative length runs each wing backwards from the tip, 45 degrees to either side of the
    // line of travel.
    Move(&wx, &wz, wing, -length);
    Line(dc, wx, wz, ex, ez);
  }
}

void DrawKeyPointLabels(HDC dc, ObjectRecord* path) {
  if (!TwoKeyPoints(path) || !ActiveSettings()) return;
  const AnimationPathFields* pathFields = PathFieldsOf(path);
  for (OutlinePoint* p = path->firstPoint; p; p = p->next) {
    const KeyPointFields* f = KeyPointFieldsOf(p);
    std::string first;
    if (PathDisplay.elevations) {
      char length[96], text[128];
      FormatLength(p->elevation, length);
      std::snprintf(text, sizeof text, "%s Elev", length);
      first = text;
    }
    if (PathDisplay.seconds && p->next) {
      char text[32];
      std::snprintf(text, sizeof text, "(%d s)", f ? f->segmentSeconds : 0);
      first += text;
    }
    const bool name = PathDisplay.names && p == path->firstPoint && pathFields && pathFields->pathName[0];
    const float direction = p->next ? ArrivalAngle(p, p->next) : ArrivalAngle(PreviousKeyPoint(path, p), p);
    float x = p->position[0], z = p->position[2];
    // The label sits 10 plan units off the point, at a right angle to the path. Unlike the arrow's
    // length, this distance is not passed through ScaleFromScreen.
    Move(&x, &z, direction + kPi / 2.0f, 10.0f);
    if (!first.empty()) DrawRotatedPlanLabel(dc, first.c_str(), x, z, 0.0f);
    if (name) DrawRotatedPlanLabel(dc, pathFields->pathName, x, z - 15.0f, 0.0f);
  }
}

void DrawKeyPointMarkers(HDC dc, ObjectRecord* path) {
  if (!TwoKeyPoints(path)) return;
  const float r4 = ScaleFromScreen(4.0f), r5 = ScaleFromScreen(5.0f);
  for (OutlinePoint* p = path->firstPoint; p; p = p->next) {
    const KeyPointFields* f = KeyPointFieldsOf(p);
    float x1 = p->position[0] - r4, y1 = p->position[1], z1 = p->position[2] - r4;
    float x2 = p->position[0] + r5, y2 = p->position[1], z2 = p->position[2] + r5;
    ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
    if (!Inside(x1) || !Inside(y1) || !Inside(x2) || !Inside(y2)) continue;
    HBRUSH brush = FollowBrush(f && f->followPath);
    HGDIOBJ old = SelectObject(dc, brush);
    Ellipse(dc, static_cast<int>(x1 + 0.5f), static_cast<int>(y1 + 0.5f), static_cast<int>(x2 + 0.5f),
            static_cast<int>(y2 + 0.5f));
    SelectObject(dc, old);
    DeleteObject(brush);
  }
}

void DrawKeyPointViewArrows(HDC dc, ObjectRecord* path) {
  if (!TwoKeyPoints(path)) return;
  for (OutlinePoint* p = path->firstPoint; p; p = p->next) {
    const KeyPointFields* f = KeyPointFieldsOf(p);
    const float h = KeyPointHeading(p);
    float bx = p->position[0], bz = p->position[2];
    Move(&bx, &bz, h, ScaleFromScreen(7.0f));
    float tx = bx, tz = bz;
    // The base lies 7 screen units from the point and the tip 12 further, at 19, so the arrow
    // starts outside the round marker, whose box reaches at most 5.
    Move(&tx, &tz, h, ScaleFromScreen(12.0f));
    float by = p->position[1], ty = p->position[1];
    ProjectSegmentToView(&bx, &by, &bz, &tx, &ty, &tz, ViewTransform.perspective);
    if (!Inside(bx) || !Inside(by) || !Inside(tx) || !Inside(ty)) continue;
    DrawViewArrowhead(dc, f && f->followPath, tx, ty, bx, by);
  }
}

void DrawViewArrowhead(HDC dc, bool following, float tipX, float tipY, float baseX, float baseY) {
  if (!dc) return;
  const float g = std::atan2(baseY - tipY, baseX - tipX);
  const float length = std::hypot(baseX - tipX, baseY - tipY);
  POINT corners[3];
  corners[0] = {static_cast<LONG>(tipX + 0.5f), static_cast<LONG>(tipY + 0.5f)};
  for (int k = 0; k < 2; ++k) {
    // The back corners lie 30 degrees either side of the line from tip to base, at its full
    // length, which makes the triangle equilateral. With the tip at (100, 100) and the base at
    // (100, 112), they come out at (94, 110) and (106, 110).
    const float a = g + (k == 0 ? kPi / 6.0f : -kPi / 6.0f);
    corners[k + 1] = {static_cast<LONG>(tipX + length * std::cos(a) + 0.5f),
                      static_cast<LONG>(tipY + length * std::sin(a) + 0.5f)};
  }
  HBRUSH brush = FollowBrush(following);
  HGDIOBJ old = SelectObject(dc, brush);
  Polygon(dc, corners, 3);
  SelectObject(dc, old);
  DeleteObject(brush);
}
