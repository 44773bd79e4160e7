/*
 * Places wall-mounted fixtures, wall-spacing dimensions and wall breaks by dragging along a wall
 * section. A table row for each tool gives the sub-kind, plan category, size and mounting height,
 * which the lookup resolves against the active settings. The handler passes the sub-kind down to
 * the drag routine, which checks the pressed section, slides the new piece along it and creates
 * the attachment, or splits the wall for the break tool. Category and light settings are added
 * once the fixture comes back. The active tool id and the current drag record are shared state
 * that must match the tool being handled.
 */
#include "tools/wall_fixture_tool.h"

#include "builders/door_window_model.h"
#include "builders/wall_attachments.h"
#include "builders/wall_links.h"
#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/kinds/light_fields.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "plan/plan_canvas.h"
#include "plan/plan_lines.h"
#include "services/preferences.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_cleanup.h"
#include "tools/tool_handlers.h"
#include "tools/wall_placement.h"
#include "tools/wall_slide.h"
#include "view3d/render_items.h"

namespace {

// Must stay equal to the sub-kind in the wall-spacing row below, since hints, height and wall
// linking are chosen by it.
constexpr int16_t kSubKindWallDimension = 138;
// A marker rather than a real category: the handler replaces it with the plan current at the
// moment of placement.
constexpr int32_t kCurrentPlan = -1;
// The plan-point sizes of the wall-spacing dimension and the wall break, and the height of the
// tubs above the floor.
constexpr float kLinkDepth = 200.0f;
constexpr float kTubElevation = 0.1f;
// The places of the fixture styles in the settings.
constexpr int kReceptacleStyle = 0, kSwitchStyle = 2, kDimmerStyle = 3;

// Table sizes come from the row and the three named ones from the settings; both are converted to
// plan points. PlanPoints sizes are used as they are.
enum class SizeFrom : uint8_t { Table, PlanPoints, Tub, Spa, Shower };
// Table picks the English or metric figure and converts it, PlanPoints takes the English field
// unconverted, and Working ignores both figures and follows the design's working elevation.
enum class ElevationFrom : uint8_t { Table, PlanPoints, Working };

// A row with a style slot takes its final sub-kind from styleKinds, so its subKind field then
// counts only when there are no settings and when a row is looked up by sub-kind.
struct FixtureRow {
  int32_t tool;
  int16_t subKind;
  int32_t category;
  float width, depth;
  SizeFrom size;
  ElevationFrom elevation;
  float english, metric;
  int styleSlot;           // -1: the sub-kind is fixed
  int16_t styleKinds[3];   // the sub-kinds of styles 8, 9, 10
};

// Both lookups return the first match, so row order matters if a tool or sub-kind appears twice.
constexpr FixtureRow kRows[] = {
    {kToolDimensionWallSpacing,
     138,
     kCurrentPlan,
     0,
     kLinkDepth,
     SizeFrom::PlanPoints,
     ElevationFrom::Working,
     0,
     0,
     -1,
     {}},
    {kToolWallBreak, 303, 0, 0, kLinkDepth, SizeFrom::PlanPoints, ElevationFrom::Working, 0, 0, -1, {}},
    {kToolElecReceptacle110,
     55,
     PlanElectrical,
     3,
     12,
     SizeFrom::Table,
     ElevationFrom::Table,
     12.0f,
     11.811024f,
     -1,
     {}},
    {kToolElecReceptacle110Special,
     65,
     PlanElectrical,
     3,
     12,
     SizeFrom::Table,
     ElevationFrom::Table,
     12.0f,
     11.811024f,
     kReceptacleStyle,
     {65, 66, 67}},
    {kToolElecReceptacle220,
     70,
     PlanElectrical,
     3,
     12,
     SizeFrom::Table,
     ElevationFrom::Table,
     12.0f,
     11.811024f,
     -1,
     {}},
    {kToolElecSwitch, 73, PlanElectrical, 3, 16, SizeFrom::Table, ElevationFrom::Table, 42.0f, 43.307087f, -1, {}},
    {kToolElecSwitchMultiWay,
     74,
     PlanElectrical,
     3,
     16,
     SizeFrom::Table,
     ElevationFrom::Table,
     42.0f,
     43.307087f,
     kSwitchStyle,
     {74, 75, 76}},
    {kToolElecSwitchDimmer,
     77,
     PlanElectrical,
     3,
     16,
     SizeFrom::Table,
     ElevationFrom::Table,
     42.0f,
     43.307087f,
     kDimmerStyle,
     {77, 78, 77}},
    {kToolElecFloodLight, 83, PlanElectrical, 4, 11, SizeFrom::Table, ElevationFrom::Table, 84.0f, 84.251968f, -1, {}},
    {kToolElecCableOutlet, 84, PlanElectrical, 3, 12, SizeFrom::Table, ElevationFrom::Table, 12.0f, 11.811024f, -1, {}},
    {kToolElecPhoneOutlet, 85, PlanElectrical, 3, 12, SizeFrom::Table, ElevationFrom::Table, 12.0f, 11.811024f, -1, {}},
    {kToolElecSmokeDetector,
     86,
     PlanElectrical,
     6,
     14,
     SizeFrom::Table,
     ElevationFrom::Table,
     84.0f,
     84.251968f,
     -1,
     {}},
    {kToolElecThermostat, 87, PlanElectrical, 4, 14, SizeFrom::Table, ElevationFrom::Table, 54.0f, 55.118111f, -1, {}},
    {kToolPlumbHoseBib, 99, PlanPlumbing, 3, 12, SizeFrom::Table, ElevationFrom::Table, 18.0f, 19.685039f, -1, {}},
    {kToolPlumbGasBib, 109, PlanPlumbing, 3, 12, SizeFrom::Table, ElevationFrom::Table, 18.0f, 19.685039f, -1, {}},
    {kToolPlumbToilet, 90, PlanPlumbing, 24, 30, SizeFrom::Table, ElevationFrom::Table, 0, 0, -1, {}},
    {kToolPlumbSink1, 91, PlanPlumbing, 36, 24, SizeFrom::Table, ElevationFrom::Table, 36.0f, 35.433071f, -1, {}},
    {kToolPlumbSink2, 92, PlanPlumbing, 36, 24, SizeFrom::Table, ElevationFrom::Table, 36.0f, 35.433071f, -1, {}},
    {kToolPlumbSink3, 93, PlanPlumbing, 36, 24, SizeFrom::Table, ElevationFrom::Table, 36.0f, 35.433071f, -1, {}},
    {kToolPlumbSinkOval, 94, PlanPlumbing, 21, 16, SizeFrom::Table, ElevationFrom::Table, 0, 0, -1, {}},
    {kToolPlumbBathTub,
     95,
     PlanPlumbing,
     0,
     0,
     SizeFrom::Tub,
     ElevationFrom::PlanPoints,
     kTubElevation,
     kTubElevation,
     -1,
     {}},
    {kToolPlumbSpaTub,
     96,
     PlanPlumbing,
     0,
     0,
     SizeFrom::Spa,
     ElevationFrom::PlanPoints,
     kTubElevation,
     kTubElevation,
     -1,
     {}},
    {kToolPlumbShower,
     97,
     PlanPlumbing,
     0,
     0,
     SizeFrom::Shower,
     ElevationFrom::PlanPoints,
     kTubElevation,
     kTubElevation,
     -1,
     {}},
    {kToolHvacBaseboardHeater, 124, PlanHVAC, 48, 6, SizeFrom::Table, ElevationFrom::Table, 6.0f, 6.0f, -1, {}},
};
// Every other tool.
constexpr FixtureRow kOtherRow = {0, 55, PlanElectrical, 3, 12, SizeFrom::Table, ElevationFrom::Table,
                                  12.0f, 11.811024f, -1, {}};

// Never fails: a tool without a row gets the fallback, sub-kind 55 in the electrical category.
const FixtureRow& RowOfTool(int32_t tool) {
  for (const FixtureRow& r : kRows)
    if (r.tool == tool) return r;
  return kOtherRow;
}

// The row whose sub-kind (or one of whose styled sub-kinds) is this one; the sub-kind's elevation
// comes from it.
const FixtureRow* RowOfSubKind(int16_t subKind) {
  for (const FixtureRow& r : kRows) {
    if (r.subKind == subKind) return &r;
    if (r.styleSlot >= 0)
      for (int16_t k : r.styleKinds)
        if (k == subKind) return &r;
  }
  return nullptr;
}

// The settings must not be null; both callers check them beforehand.
float RowElevation(const FixtureRow& r, const DesignSettings* s) {
  if (r.elevation == ElevationFrom::Working) return DesignToPlanPoints(s->workingElevation, s, 0);
  if (r.elevation == ElevationFrom::PlanPoints) return r.english;
  return DesignToPlanPoints(s->readoutSystem == kReadoutEnglish ? r.english : r.metric, s, 0);
}

// For the multi-way switch, styles 8, 9 and 10 give 74, 75 and 76. For the dimmer, whose third
// entry repeats the first, style 10 gives 77 again. Any other style value falls back to the first
// entry.
int16_t StyledSubKind(const FixtureRow& r, const DesignSettings* s) {
  if (r.styleSlot < 0) return r.subKind;
  const int32_t style = s->fixtureToolValues[r.styleSlot];
  if (style == 9) return r.styleKinds[1];
  if (style == 10 && r.styleKinds[2] != r.styleKinds[0]) return r.styleKinds[2];
  return r.styleKinds[0];
}

// The break tool is tested by the active tool before the sub-kind is looked at, so its message
// takes precedence.
void ShowFixtureHint(int16_t subKind) {
  if (ActiveToolId == kToolWallBreak)
    ShowPlacementHint(kAlertWallBreakPlacement, "Please click-and-drag on a wall section to break the wall.");
  else if (subKind == kSubKindWallDimension)
    ShowPlacementHint(kAlertDimPlacement, "Please click-and-drag on a wall section to place a dimension.");
  else
    ShowPlacementHint(kAlertComponentPlacement, "Please click-and-drag on a wall section to place this component.");
}

const char* TooNarrowText() {
  if (ActiveToolId == kToolDimensionWallSpacing)
    return "The wall section is not wide enough to attach the dimension line.  Please lengthen the wall section "
           "before attaching the dimension line.";
  if (ActiveToolId == kToolWallBreak)
    return "The wall section is not wide enough to break.  Please lengthen the wall section before using this tool.";
  return "The wall section is not wide enough for this component.  Please click-and-drag on a longer wall section "
         "to place this component.";
}

// The jamb holds x and z only; the new point takes its height from the section's first point. The
// 3D object and the plan are refreshed even when the snap mode refuses the insertion.
void BreakWall(ObjectRecord* wall, OutlinePoint* a, const float* jamb1) {
  if (!WallPointInsertionRefused()) InsertPointAtPosition(wall, a, true, jamb1[0], a->position[1], jamb1[1]);
  UpdateObject3D(wall);
  InvalidatePlanView();
}

}  // namespace

bool WallPointInsertionRefused() {
  return ActiveSnapMode == kToolSnapEndpoint || ActiveSnapMode == kToolSnapObjectCentre ||
         ActiveSnapMode == kToolSnapObjectCorner;
}

// Without settings the row's raw numbers come back, unconverted and with elevation 0. The last
// field tells whether the tool has a mounting height of its own rather than the working elevation.
WallFixturePlacement LookUpWallFixture(int32_t tool) {
  const DesignSettings* s = ActiveSettings();
  const FixtureRow& r = RowOfTool(tool);
  WallFixturePlacement p{r.subKind, r.category, r.width, r.depth, 0.0f, r.elevation != ElevationFrom::Working};
  if (!s) return p;
  p.subKind = StyledSubKind(r, s);
  const float* sized = r.size == SizeFrom::Tub ? s->bathTubSize
                       : r.size == SizeFrom::Spa ? s->spaTubSize
                       : r.size == SizeFrom::Shower ? s->showerSize
                                                    : nullptr;
  if (sized) p.width = sized[0], p.depth = sized[1];
  // Settings sizes are put in place before this conversion so that they go through it too. The
  // wall-spacing row's 0 by 200 is already in plan points and would be scaled wrongly here.
  if (r.size != SizeFrom::PlanPoints) {
    p.width = DesignToPlanPoints(p.width, s, 0);
    p.depth = DesignToPlanPoints(p.depth, s, 0);
  }
  p.elevation = RowElevation(r, s);
  return p;
}

// A fixture is returned only for the press, phase 1, so the category and light settings are
// written once for each placement; drag and release leave after the cross hairs.
void WallFixtureTool(float x, float y, float z, int16_t phase, int32_t tool) {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return;
  const WallFixturePlacement p = LookUpWallFixture(tool);
  if (s->crossHairsShown) DrawCrossHairs(x, y, z);
  ObjectRecord* fixture = PlaceWallFixture(x, y, z, phase, p.subKind);
  if (!fixture) return;
  fixture->planCategories = p.category == kCurrentPlan ? int32_t(s->currentPlan) : p.category;
  if (tool == kToolElecFloodLight) CopyLightSettings(fixture, LightToolSettingsOf(s));
}

ObjectRecord* PlaceWallFixture(float, float, float, int16_t phase, int16_t subKind) {
  // The size comes from the active tool while the sub-kind comes from the caller, so both must
  // stand for the same tool.
  const WallFixturePlacement p = LookUpWallFixture(ActiveToolId);
  float size[2] = {p.width, p.depth};
  const ToolDragState drag = PlanToolDrag;
  ObjectRecord* fixture = DragFixtureOnWallSection(phase, &drag, PlanConstraintKeys, size, subKind);
  // The tool drag is ended after every phase, whether or not anything was placed.
  EndToolDrag();
  return fixture;
}

// The whole placement is carried out on the press. Null means that nothing was created: another
// phase, missing input, no wall edge under the press, a section too short, a wall break or a
// failed creation.
ObjectRecord* DragFixtureOnWallSection(int16_t phase, const ToolDragState* drag, uint8_t, float* size,
                                       int16_t subKind) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = ActiveSettings();
  if (phase != 1 || !design || !s || !drag || !size) return nullptr;
  if (!PressHitWallEdge(*drag)) {
    ShowFixtureHint(subKind);
    return nullptr;
  }
  float available = 0, length = 0;
  if (!WallSectionFits(*drag, size[0], TooNarrowText(), &available, &length)) return nullptr;
  ObjectRecord* wall = drag->object;
  OutlinePoint* a = drag->firstPoint;
  // The size is passed by pointer and read again below, so whatever the slide leaves in it is what
  // the fixture stores.
  const AttachmentPlace at = SlideNewAttachment(*drag, size, available, length, subKind, false);
  const float* jamb1 = at.jamb1;
  // A break needs only the position found by the slide. It splits the section and leaves before
  // any attachment is made.
  if (ActiveToolId == kToolWallBreak) {
    BreakWall(wall, a, jamb1);
    return nullptr;
  }
  // The attachment's outline is the two jambs on the wall followed by the point that gives its
  // depth.
  const float points[3][2] = {
      {jamb1[0], jamb1[1]}, {at.jamb2[0], at.jamb2[1]}, {at.depthPoint[0], at.depthPoint[1]}};
  ObjectRecord* fixture =
      CreateWallAttachment(ObjectKind::WallFixture, 1, s->doorColour, wall, points, 3, s->wallDimensionSurfaces);
  if (!fixture) return nullptr;
  fixture->subtype = subKind;
  fixture->material1 = 0;
  OpeningData* d = NewOpeningData(ObjectKind::WallFixture, subKind, 0.0f, 100, 100);
  if (d) {
    const float* pa = a->position;
    const float* pb = drag->secondPoint->position;
    d->style = 0;
    // These refer to the wall's own points, so code that removes a wall point must first move the
    // references to another one.
    d->hostPointA = a;
    d->hostPointB = drag->secondPoint;
    d->width = size[0];
    // A wall-spacing dimension's length is what it measures to the next wall: none until then,
    // whatever the drag's depth was.
    d->height = subKind == kSubKindWallDimension ? 0.0f : size[1];
    // The centre is the first jamb's distance plus half the width. On a section 200 long, with the
    // jamb 40 from the first point and a width of 10, it is 45 from that point and 155 from the
    // other; the two always add up to the section's length.
    d->centreFromA = Distance2D(pa[0], pa[2], jamb1[0], jamb1[1]) + d->width / 2.0f;
    d->centreToB = Distance2D(pa[0], pa[2], pb[0], pb[2]) - d->centreFromA;
    d->elevation = DesignToPlanPoints(s->workingElevation, s, 0);
    // The row is found by sub-kind rather than by tool, so styled variants get the height of their
    // row. A sub-kind without a row keeps the working elevation set above.
    if (const FixtureRow* r = RowOfSubKind(subKind); r && r->elevation != ElevationFrom::Working)
      d->elevation = RowElevation(*r, s);
    d->flip = at.side;
    fixture->kindData = d;
  }
  // A wall-spacing dimension is positioned by its link to a wall and the attachments are then
  // refitted; it gets no door or window model. Both paths run after the opening data is attached
  // to the fixture.
  if (subKind == kSubKindWallDimension) {
    RepositionWallLinkedObject(fixture, wall);
    FitWallAttachments(wall);
  } else {
    BuildDoorWindowModel(fixture);
  }
  UpdateObject3D(wall);
  // Selection comes last, when the fixture is complete and its wall has been refreshed.
  SelectPlanObject(fixture, 2, true);
  return fixture;
}
