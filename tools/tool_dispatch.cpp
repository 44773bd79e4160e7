/*
 * Routes one mouse phase of the plan canvas to the code of the active tool. DispatchToolEvent
 * offers the event to the program's own step first, treats the two point tools itself, and for the
 * rest settles tool number, table row and handler in that order, since what lies under the press
 * can change the outcome. That hit is read from the shared PlanToolDrag, which has to be filled
 * before the press is dispatched. Handlers differ in their parameters, so a row stores a tagged
 * reference and Call picks the pointer that fits the tag.
 */
#include "tools/tool_dispatch.h"

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/program/profile/tools.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"
#include "files/undo_push.h"
#include "library/library_navigator.h"
#include "library/library_state.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "tools/plan_drag_protocol.h"
#include "tools/selection_marks_layer.h"
#include "view3d/render_items.h"

// When set, it receives the event in place of the handler, with the tool number after any
// substitution and the handler's name and form. The roof style and the fillet flag are still
// written before it runs. Events taken by the program's own step or by the point tools do not
// reach it.
void (*ToolEventHandler)(const ToolEvent& event) = nullptr;
// Both fillet tools share one entry whose parameters carry no tool number, so this flag tells
// which of them is at work. The dispatcher writes it before the entry runs and clears it after the
// release.
uint8_t FilletInverted = 0;

// Phase 3 is the release of the button; the earlier phases of a gesture pass through here without
// effect, so the capture lasts until its end.
void ReleaseToolCapture(int16_t phase) {
  if (phase == 3) ReleaseHeldCapture();
}

namespace {

constexpr int32_t kSkylightTool = kToolRoofSkylight;
constexpr int32_t kInsertPointTool = kToolPointInsert;
constexpr int32_t kDeletePointTool = kToolPointDelete;
constexpr int32_t kFilletTool = kToolFillet;
constexpr int32_t kInvertedFilletTool = kToolFilletInverted;
constexpr int32_t kChamferTool = kToolChamfer;
constexpr int16_t kBoxHandleKind6 = 6;
constexpr int32_t kSubtypeKeptBySelect = 89;

// This builder and those after it fill one pointer of the reference, null the others and set the
// tag to match. Call goes by the tag and does not test the pointer, so a reference written out by
// hand, such as kMarquee, has to keep the two in step.
constexpr ToolHandlerRef W(void (*f)(int32_t, int32_t, float, float, float, int16_t), const char* name) {
  return {name, ToolArgs::W, f, nullptr, nullptr, nullptr, nullptr};
}
constexpr ToolHandlerRef D(void (*f)(float, float, float, int16_t), const char* name) {
  return {name, ToolArgs::D, nullptr, f, nullptr, nullptr, nullptr};
}
constexpr ToolHandlerRef DT(void (*f)(float, float, float, int16_t, int32_t), const char* name) {
  return {name, ToolArgs::DT, nullptr, nullptr, f, nullptr, nullptr};
}
constexpr ToolHandlerRef WT(void (*f)(int32_t, int32_t, float, float, float, int16_t, int32_t), const char* name) {
  return {name, ToolArgs::WT, nullptr, nullptr, nullptr, f, nullptr};
}
constexpr ToolHandlerRef XY(void (*f)(float, float, int16_t), const char* name) {
  return {name, ToolArgs::XY, nullptr, nullptr, nullptr, nullptr, f};
}
// The function goes into the same pointer that XY uses, because the signatures are equal; the tag
// alone says that the second number is the plan's z and not its y.
constexpr ToolHandlerRef XZ(void (*f)(float, float, int16_t), const char* name) {
  return {name, ToolArgs::XZ, nullptr, nullptr, nullptr, nullptr, f};
}
// A handler of the table under its own name.
#define W(f) W(f, #f)
// A macro's name is not expanded again inside its own expansion, so D(TextTool) turns into a call
// of the function D with TextTool and its name as a string. The macros end with the table, which
// gives the short names back to the functions.
#define D(f) D(f, #f)
#define DT(f) DT(f, #f)
#define WT(f) WT(f, #f)
#define XY(f) XY(f, #f)
#define XZ(f) XZ(f, #f)
// Stands for the absence of a handler: with the None tag, Call only releases the capture at phase
// 3. It fills the rows whose work is done elsewhere and also serves tool numbers that have no row.
constexpr ToolHandlerRef kNoHandler{nullptr, ToolArgs::None, nullptr, nullptr, nullptr, nullptr, nullptr};

// The dispatch table. The canvas acts itself for 201 (resize segment), 203 (zoom) and 204
// (pan); the dispatcher for 7900 and 7901.
constexpr ToolDispatchRow kDispatchTable[] = {
    {kToolSelect, kToolSelect, D(SelectMoveTool), true, ToolUndoRule::WhenHit, "Move/Resize"},
    {kToolResizeSegment, kToolResizeSegment, kNoHandler, false, ToolUndoRule::Never, nullptr},
    {kToolRotate, kToolRotate, D(RotateTool), true, ToolUndoRule::WhenHit, "Rotate"},
    {kToolZoom, kToolZoom, kNoHandler, false, ToolUndoRule::Always, " "},
    {kToolPan, kToolPan, kNoHandler, false, ToolUndoRule::Never, nullptr},
    {kToolViewpoint, kToolViewpoint, W(ViewPointTool), false, ToolUndoRule::Never, nullptr},
    {kToolText, kToolText, D(TextTool), false, ToolUndoRule::Always, "Multi-Line Text Tool"},
    {kToolTextRotated, kToolTextRotated, D(TextTool), false, ToolUndoRule::Always, "Rotated Text Tool"},
    {kToolDimensionWallSpacing, kToolDimensionWallSpacing, DT(WallFixtureTool), false, ToolUndoRule::Always,
     "Dimension Wall Tool"},
    {kToolDimensionZeroOffset, kToolDimensionZeroOffset, W(ZeroOffsetDimensionTool), false, ToolUndoRule::Always,
     "Dimension Tool"},
    {kToolDimensionOffset, kToolDimensionOffset, D(OffsetDimensionTool), false, ToolUndoRule::Always,
     "Offset Dimension Tool"},
    {kToolDimensionLength, kToolDimensionLength, D(OffsetDimensionTool), false, ToolUndoRule::Always,
     "Length Dimension Tool"},
    {kToolDimensionDiameter, kToolDimensionDiameter, D(DiameterDimensionTool), false, ToolUndoRule::Always,
     "Diameter Dimension Tool"},
    {kToolDimensionLeader, kToolDimensionLeader, D(LeaderDimensionTool), false, ToolUndoRule::Always,
     "Leader Dimension Tool"},
    {kToolStretchSelection, kToolStretchSelection, XY(StretchSelectionTool), true, ToolUndoRule::WhenHit, "Resize"},
    {kToolMarquee, kToolMarquee, D(SelectMoveTool), true, ToolUndoRule::Always, " "},
    {kToolView3dSelect, kToolView3dSelect, D(SelectMoveTool), true, ToolUndoRule::Always, " "},
    {kToolFoundationPerimeter, kToolFoundationPerimeter, W(FoundationPerimeterTool), false, ToolUndoRule::Always,
     "Foundation Perimeter Tool"},
    {kToolFoundationBeam, kToolFoundationBeam, W(StiffenerBeamTool), false, ToolUndoRule::Always,
     "Stiffener Beam Tool"},
    {kToolFoundationPier, kToolFoundationPier, W(FoundationPierTool), false, ToolUndoRule::Always,
     "Foundation Pier Tool"},
    {kToolFoundationTension, kToolFoundationTension, W(PostTensionStrandTool), false, ToolUndoRule::Always,
     "Post-Tension Strand Tool"},
    {kToolFoundationSlope, kToolFoundationSlope, W(FoundationSlopeTool), false, ToolUndoRule::Always,
     "Foundation Slope Tool"},
    {kToolWallExterior, kToolWallExteriorLength, W(WallTool), false, ToolUndoRule::Always, "Exterior Wall Tool"},
    {kToolWallInterior, kToolWallInteriorLength, W(WallTool), false, ToolUndoRule::Always, "Interior Wall Tool"},
    {kToolWallCurved, kToolWallCurved, W(CurvedWallTool), false, ToolUndoRule::Always, "Curved Wall Tool"},
    {kToolWallBay, kToolWallBay, D(BayTool), false, ToolUndoRule::Always, "Bay Wall Tool"},
    {kToolWallBreak, kToolWallBreak, DT(WallFixtureTool), false, ToolUndoRule::Always, "Wall Break Tool"},
    {kToolDoor, kToolDoor, D(DoorTool), false, ToolUndoRule::WhenPlaced, "Door Tool"},
    {kToolWindow, kToolWindow, D(WindowTool), false, ToolUndoRule::WhenPlaced, "Window Tool"},
    {kToolStairStraight, kToolStairStraight, W(StraightStairwayTool), false, ToolUndoRule::Always,
     "Straight Stairway Tool"},
    {kToolStairCurved, kToolStairCurved, W(CurvedStairwayTool), false, ToolUndoRule::Always, "Curved Stairway Tool"},
    {kToolRailingStraight, kToolRailingStraight, W(StraightRailingTool), false, ToolUndoRule::Always,
     "Straight Railing Tool"},
    {kToolRailingCurved, kToolRailingCurved, W(CurvedRailingTool), false, ToolUndoRule::Always, "Curved Railing Tool"},
    {kToolFloor, kToolFloor, W(FloorTool), false, ToolUndoRule::Always, "Floor Tool"},
    {kToolFloorCutout, kToolFloorCutout, W(FloorTool), false, ToolUndoRule::Always, "Floor Cutout Tool"},
    {kToolAccessories, kToolAccessories, D(AccessoryTool), false, ToolUndoRule::Always, "Accessory Tool"},
    {kToolCasedOpening, kToolCasedOpening, D(DoorTool), false, ToolUndoRule::WhenPlaced, "Cased Opening Tool"},
    {kToolElecReceptacle110, kToolElecReceptacle110Special, DT(WallFixtureTool), false, ToolUndoRule::Always,
     "110v Receptacle Tool"},
    {kToolElecReceptacle110Floor, kToolElecReceptacle110Floor, DT(CeilingFixtureTool), false, ToolUndoRule::Always,
     "110v Floor/Ceiling Receptacle Tool"},
    {kToolElecReceptacle220, kToolElecReceptacle220, DT(WallFixtureTool), false, ToolUndoRule::Always,
     "220v Receptacle Tool"},
    {kToolElecReceptacle220Floor, kToolElecReceptacle220Floor, DT(CeilingFixtureTool), false, ToolUndoRule::Always,
     "220v Floor/Ceiling Receptacle Tool"},
    {kToolElecSwitch, kToolElecSwitch, DT(WallFixtureTool), false, ToolUndoRule::Always, "Switch Tool"},
    {kToolElecSwitchMultiWay, kToolElecSwitchMultiWay, DT(WallFixtureTool), false, ToolUndoRule::Always,
     "3/4/5-Way Switch Tool"},
    {kToolElecSwitchDimmer, kToolElecSwitchDimmer, DT(WallFixtureTool), false, ToolUndoRule::Always,
     "Dimmer/Weather Proof Switch Tool"},
    {kToolElecSwitchConnector, kToolElecSwitchConnector, W(SwitchConnectorTool), false, ToolUndoRule::Always,
     "Switch Connector Tool"},
    {kToolElecLightFixture, kToolElecLightFixture, DT(CeilingFixtureTool), false, ToolUndoRule::Always,
     "Fixture Light Tool"},
    {kToolElecFloodLight, kToolElecFloodLight, DT(WallFixtureTool), false, ToolUndoRule::Always, "Flood Light Tool"},
    {kToolElecCeilingFan, kToolElecCeilingFan, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "Ceiling Fan Tool"},
    {kToolElecCableOutlet, kToolElecCableOutlet, DT(WallFixtureTool), false, ToolUndoRule::Always, "Cable Outlet Tool"},
    {kToolElecPhoneOutlet, kToolElecPhoneOutlet, DT(WallFixtureTool), false, ToolUndoRule::Always, "Phone Outlet Tool"},
    {kToolElecSmokeDetector, kToolElecSmokeDetector, DT(WallFixtureTool), false, ToolUndoRule::Always,
     "Smoke Detector Tool"},
    {kToolElecThermostat, kToolElecThermostat, DT(WallFixtureTool), false, ToolUndoRule::Always, "Thermostat Tool"},
    {kToolPlumbHoseBib, kToolPlumbHoseBib, DT(WallFixtureTool), false, ToolUndoRule::Always, "Hose Bib Tool"},
    {kToolPlumbGasBib, kToolPlumbGasBib, DT(WallFixtureTool), false, ToolUndoRule::Always, "Gas Bib Tool"},
    {kToolPlumbFloorDrain, kToolPlumbFloorDrain, DT(CeilingFixtureTool), false, ToolUndoRule::Always,
     "Floor Drain Tool"},
    {kToolPlumbToilet, kToolPlumbToilet, DT(WallFixtureTool), false, ToolUndoRule::Always, "Toilet Tool"},
    {kToolPlumbSink1, kToolPlumbSink1, DT(WallFixtureTool), false, ToolUndoRule::Always, "Single Sink Tool"},
    {kToolPlumbSink2, kToolPlumbSink2, DT(WallFixtureTool), false, ToolUndoRule::Always, "Double Sink Tool"},
    {kToolPlumbSink3, kToolPlumbSink3, DT(WallFixtureTool), false, ToolUndoRule::Always, "Triple Sink Tool"},
    {kToolPlumbSinkOval, kToolPlumbSinkOval, DT(WallFixtureTool), false, ToolUndoRule::Always, "Oval Sink Tool"},
    {kToolPlumbBathTub, kToolPlumbBathTub, DT(WallFixtureTool), false, ToolUndoRule::Always, "Bath Tub Tool"},
    {kToolPlumbSpaTub, kToolPlumbSpaTub, DT(WallFixtureTool), false, ToolUndoRule::Always, "Spa Tub Tool"},
    {kToolPlumbShower, kToolPlumbShower, DT(WallFixtureTool), false, ToolUndoRule::Always, "Shower Tool"},
    {kToolPlumbWaterHeater, kToolPlumbWaterHeater, DT(CeilingFixtureTool), false, ToolUndoRule::Always,
     "Water Heater Tool"},
    {kToolRoofGable, kToolRoofGable, W(RoofTool), false, ToolUndoRule::Always, "Gable Roof Tool", 2},
    {kToolRoofHip, kToolRoofHip, W(RoofTool), false, ToolUndoRule::Always, "Hip Roof Tool", 1},
    {kToolRoofHipGable, kToolRoofHipGable, W(RoofTool), false, ToolUndoRule::Always, "Hip/Gable Roof Tool", 3},
    {kToolRoofGableConnector, kToolRoofGableConnector, W(RoofTool), false, ToolUndoRule::Always,
     "Gable Roof Connector Tool", 4},
    {kToolRoofHipConnector, kToolRoofHipConnector, W(RoofTool), false, ToolUndoRule::Always, "Hip Roof Connector Tool",
     5},
    {kToolRoofCrossConnector, kToolRoofCrossConnector, W(RoofTool), false, ToolUndoRule::Always,
     "Cross Roof Connector Tool", 6},
    {kToolRoofFreehand, kToolRoofFreehand, W(FreehandRoofTool), false, ToolUndoRule::Always, "Freehand Roof Tool"},
    {kToolRoofFourPoint, kToolRoofFourPoint, W(FourPointRoofTool), false, ToolUndoRule::Always,
     "Four-Point Freehand Roof Tool"},
    {kToolRoofThreePoint, kToolRoofThreePoint, W(ThreePointRoofTool), false, ToolUndoRule::Always,
     "Three-Point Freehand Roof Tool"},
    {kToolRoofDormerCutout, kToolRoofDormerCutout, W(DormerCutoutTool), false, ToolUndoRule::Always, "Dormer Cutout"},
    {kToolRoofSkylight, kToolRoofSkylight, D(SkylightTool), false, ToolUndoRule::WhenPlaced, "Skylight"},
    {7311, 7311, W(RoofTool), false, ToolUndoRule::Always, "Shed Roof Tool", 7},
    {kToolHvacDuct, kToolHvacDuct, W(AirDuctTool), false, ToolUndoRule::Always, "Air Duct Tool"},
    {kToolHvacFloorRegister, kToolHvacFloorRegister, DT(CeilingFixtureTool), false, ToolUndoRule::Always,
     "Floor Register Tool"},
    {kToolHvacCeilingRegister, kToolHvacCeilingRegister, DT(CeilingFixtureTool), false, ToolUndoRule::Always,
     "Ceiling Register Tool"},
    {kToolHvacReturn, kToolHvacReturn, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "Air Return Tool"},
    {kToolHvacFurnace, kToolHvacFurnace, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "Furnace Tool"},
    {kToolHvacAirConditioner, kToolHvacAirConditioner, DT(CeilingFixtureTool), false, ToolUndoRule::Always,
     "Air Conditioner Tool"},
    {kToolHvacHeatPump, kToolHvacHeatPump, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "Heat Pump Tool"},
    {kToolHvacBaseboardHeater, kToolHvacBaseboardHeater, DT(WallFixtureTool), false, ToolUndoRule::Always,
     "Baseboard Heater Tool"},
    {kToolLandPropertyLine, kToolLandPropertyLine, W(PropertyLineTool), false, ToolUndoRule::Always,
     "Property Line Tool"},
    {kToolLandGroundFill, kToolLandGroundFill, W(GroundFillRegionTool), false, ToolUndoRule::Always,
     "Ground Fill Region Tool"},
    {kToolLandPath, kToolLandPath, W(PathwayTool), false, ToolUndoRule::Always, "Pathway/Driveway Tool"},
    {kToolLandFill, kToolLandFill, W(FillTool), false, ToolUndoRule::Always, "Fill Tool"},
    {kToolLandEdging, kToolLandEdging, W(EdgingTool), false, ToolUndoRule::Always, "Edging Tool"},
    {kToolLandFence, kToolLandFence, W(FenceTool), false, ToolUndoRule::Always, "Fence Tool"},
    {kToolLandGate, kToolLandGate, D(GateTool), false, ToolUndoRule::Always, "Gate Tool"},
    {kToolLandRetainingWall, kToolLandRetainingWall, W(WallTool), false, ToolUndoRule::Always, "Retaining Wall Tool"},
    {kToolLandSprinkler, kToolLandSprinkler, W(ArcAndSprinklerTool), false, ToolUndoRule::Always,
     "Sprinkler Head Tool"},
    {kToolLandExcavate, kToolLandExcavate, W(ExcavateTopographyTool), false, ToolUndoRule::Always,
     "Excavate Topography Tool"},
    {kToolLandSlopeSection, kToolLandSlopeSection, W(SlopeLotSectionTool), false, ToolUndoRule::Always,
     "Slope Lot Section Tool"},
    {kToolLandTopographyCurved, kToolLandTopographyCurved, W(TopographyTool), false, ToolUndoRule::Always,
     "Curved Topography Tool"},
    {kToolLandTopographyStraight, kToolLandTopographyStraight, W(TopographyTool), false, ToolUndoRule::Always,
     "Straight-Edge Topography Tool"},
    {kToolLandSlopeLot, kToolLandSlopeLot, W(SlopeLotTool), false, ToolUndoRule::Always, "Slope Lot Tool"},
    {kToolDeckWithRailing, kToolDeckWithRailing, W(DeckTool), false, ToolUndoRule::Always, "Deck with Railing Tool"},
    {kToolDeckWithoutRailing, kToolDeckWithoutRailing, W(DeckTool), false, ToolUndoRule::Always,
     "Deck without Railing Tool"},
    {kToolDeckRailingStraight, kToolDeckRailingStraight, W(StraightRailingTool), false, ToolUndoRule::Always,
     "Straight Railing Tool"},
    {kToolDeckRailingCurved, kToolDeckRailingCurved, W(CurvedRailingTool), false, ToolUndoRule::Always,
     "Curved Railing Tool"},
    {kToolDeckStairStraight, kToolDeckStairStraight, W(StraightStairwayTool), false, ToolUndoRule::Always,
     "Straight Stairway Tool"},
    {kToolDeckStairCurved, kToolDeckStairCurved, W(CurvedStairwayTool), false, ToolUndoRule::Always,
     "Curved Stairway Tool"},
    {kToolDeckCutout, kToolDeckCutout, W(DeckCutoutTool), false, ToolUndoRule::Always, "Deck Cutout Tool"},
    {kToolCadRectangle, kToolCadRectangle, W(RectangleTool), false, ToolUndoRule::Always, "Rectangle Tool"},
    {kToolCadOval, kToolCadOval, W(CircleOvalTool), false, ToolUndoRule::Always, "Circle/Oval Tool"},
    {kToolCadLine, kToolCadLine, W(LineTool), false, ToolUndoRule::Always, "Line Tool"},
    {kToolCadPolygon, kToolCadPolygon, W(PolygonCurveTool), false, ToolUndoRule::Always, "Polygon Tool"},
    {kToolCadArc, kToolCadArc, WT(ArcTool), false, ToolUndoRule::Always, "Arc Tool"},
    {kToolCadCircularArc, kToolCadCircularArc, W(ArcAndSprinklerTool), false, ToolUndoRule::Always,
     "Circular Arc Tool"},
    {kToolCadMultigon, kToolCadMultigon, W(MultigonTool), false, ToolUndoRule::Always, "Multigon Tool"},
    {kToolCadCurve, kToolCadCurve, W(PolygonCurveTool), false, ToolUndoRule::Always, "Curve Tool"},
    {kToolPointInsert, kToolPointDelete, kNoHandler, false, ToolUndoRule::Never, nullptr},
    {kToolFillet, kToolFillet, XZ(FilletToolEntry), true, ToolUndoRule::WhenApplied, "Fillet Tool"},
    {kToolFilletInverted, kToolFilletInverted, XZ(FilletToolEntry), true, ToolUndoRule::WhenApplied,
     "Inverted Fillet Tool"},
    {kToolChamfer, kToolChamfer, XZ(ChamferToolEntry), true, ToolUndoRule::WhenApplied, "Chamfer Tool"},
};
#undef W
#undef D
#undef DT
#undef WT
#undef XY
#undef XZ

// After a point edit changed the object: the plan, the 3D model, the modified flag and one
// undo step.
void PointEdited(ObjectRecord* object, const char* label) {
  // Callers come here only once the change has succeeded, so a press that missed or was refused
  // adds no undo step and leaves the modified flag alone. The label passed in is the key of the
  // localised text shown for the step.
  InvalidatePlanView();
  UpdateObject3D(object);
  if (DesignSettings* s = ActiveSettings()) s->modified = 1;
  PushUndoState(LookupUiText(label));
}

// A press on an edge inserts a point there and selects it alone.
void InsertPoint() {
  const ToolDragState& d = PlanToolDrag;
  // The edge's two ends and the object all come from the hit under the press. A press away from an
  // edge stops here, before the selection is touched.
  if (!d.edgeHit || !d.firstPoint || !d.secondPoint || !d.object) return;
  // This call covers the whole floor, so it has to come before the new point receives its own
  // selection.
  SetListSelection(ActiveDesign->workingFloor, 2, true);
  OutlinePoint* point = InsertPointOnEdge(d.object, d.firstPoint, true, POINT{d.clickX, d.clickY});
  if (!point) return;
  SetPointSelection(point, 1, true);
  PointEdited(d.object, "Insert Point");
}

// A press on a point removes it unless the object would keep too few (the model says why).
void RemovePoint() {
  // Held by a non-const reference, unlike in InsertPoint, because the shared hit state itself must
  // drop its pointer to the removed point: ToolToDispatch tests that pointer on later events.
  ToolDragState& d = PlanToolDrag;
  if (!d.pointHit || !d.firstPoint || !d.object) return;
  if (!DeleteOutlinePoint(d.object, d.firstPoint, true)) return;
  d.firstPoint = nullptr;  // freed with the point
  DrawLayerSelectionMarks(ActiveDesign->workingFloor);
  PointEdited(d.object, "Remove Point");
}

// The select tool on a box handle of an object whose points it may not edit stretches the
// object, unless the object is one the select tool keeps: a member of a numbered group, of a
// cabinet or mesh group, a plant, pier or sprinkler, kind 6 or subtype 89.
bool BoxHandleStretches(ObjectRecord* hit) {
  // A group is judged by its first child, one level down and no deeper: a group whose first child
  // is a plant counts as a plant, whatever the other children are.
  const ObjectRecord* examined = hit;
  bool cabinetOrMesh = false;
  if (hit->kind == ObjectKind::Group) {
    // A group without children is examined itself.
    if (hit->firstChild) examined = hit->firstChild;
    // Read from the object hit, since examined may already be the child, whose subtype does not
    // tell what kind of group holds it.
    cabinetOrMesh = hit->subtype == kSubtypeCabinetGroup || hit->subtype == kSubtypeMeshGroup;
  }
  switch (examined->kind) {
    case kBoxHandleKind6: case ObjectKind::Plant: case ObjectKind::FoundationPier: case ObjectKind::Sprinkler:
      return false;
    default: break;
  }
  if (examined->subtype == kSubtypeKeptBySelect || cabinetOrMesh) return false;
  // The search starts at the object hit, not at the child examined. With no group around it, or
  // with an outermost group whose groupId is 0, the object may be stretched; any other groupId
  // leaves it to the select tool.
  const ObjectRecord* outer = FindOutermostGroup(hit);
  return !(outer && outer->kind == ObjectKind::Group && outer->groupId != 0);
}

// The tool the phase goes to: the active one, or the stretch tool in its place (also for a
// program's own select tool, which the editor's select tool serves).
int32_t ToolToDispatch(int32_t tool, const ToolDragState& d) {
  ObjectRecord* hit = d.object;
  // Acceptance decides which rule can apply. An accepted object changes the tool only through a
  // roof point, and one that is not accepted only through a box handle, so a box handle of an
  // accepted object keeps the active tool.
  if (ToolAcceptsObject(tool, hit)) {
    // The range runs from tool 200 to 205. A roof point pressed with the select tool goes to the
    // stretch tool, while the rotate tool is left out so that a press on a roof point still
    // reaches RotateTool.
    if (d.pointHit && tool >= kToolSelect && tool <= kToolViewpoint && hit && hit->kind == ObjectKind::Roof &&
        d.firstPoint && ActiveToolId != kToolRotate)
      return kToolStretchSelection;
  } else if (hit && d.boxHandleHit && EditorToolOf(tool) == 200 && BoxHandleStretches(hit)) {
    // The condition above maps the number through EditorToolOf, so a program's select tool with a
    // number of its own gets here too; the roof rule compares the number unmapped.
    return kToolStretchSelection;
  }
  // Nothing under the press also ends here: without an object neither rule holds and the tool
  // stays as it was.
  return tool;
}

// The skylight tool places custom skylights while the library shows their category.
ToolHandlerRef SkylightHandler() {
  // The choice is made again at each event from the library's current kind and replaces the
  // handler named in the table's row. Both candidates take the same parameters.
  if (LibraryKind == kCmdLibraryWindows) {
    return {"CustomSkylightTool", ToolArgs::D, nullptr, CustomSkylightTool, nullptr, nullptr, nullptr};
  }
  return {"SkylightTool", ToolArgs::D, nullptr, SkylightTool, nullptr, nullptr, nullptr};
}

// Takes the place of a row's handler when that needs an object and the press hit none. It carries
// its own tag, so it gets window coordinates whatever form the replaced handler has.
const ToolHandlerRef kMarquee{"SelectionMarqueeTool", ToolArgs::W, SelectionMarqueeTool, nullptr, nullptr, nullptr,
                              nullptr};

// Hands each form its share of the event: W and WT get window coordinates, DT and WT the tool
// number. A handler of another form that serves several tools has to find the number elsewhere, as
// TextTool does in ActiveToolId.
void Call(const ToolHandlerRef& h, int32_t wx, int32_t wy, float x, float y, float z, int16_t phase, int32_t tool) {
  switch (h.args) {
    case ToolArgs::W: h.w(wx, wy, x, y, z, phase); break;
    case ToolArgs::D: h.d(x, y, z, phase); break;
    case ToolArgs::DT: h.dt(x, y, z, phase, tool); break;
    case ToolArgs::WT: h.wt(wx, wy, x, y, z, phase, tool); break;
    case ToolArgs::XY: h.xy(x, y, phase); break;
    // For a pointer at x 10, y 0, z 25 the function receives 10 and 25 here, but 10 and 0 in the
    // form above.
    case ToolArgs::XZ: h.xy(x, z, phase); break;
    // With no handler to end the gesture, the release still has to give up the mouse, or the
    // canvas would go on holding it.
    case ToolArgs::None: ReleaseToolCapture(phase); break;
  }
}

}  // namespace

const ToolDispatchRow* FindToolDispatchRow(int32_t tool) {
  // A program's own tool of a number the editor uses for another takes the row of the editor's
  // tool that serves it, or none.
  tool = EditorToolOf(tool);
  // A mapped number of 0 means that no tool of the editor serves this one, so the table is not
  // searched.
  if (!tool) return nullptr;
  // Both ends of a row count, so the row from kToolWallExterior to kToolWallExteriorLength also
  // serves the numbers between them. The first match wins; a new row whose range overlaps an
  // earlier one would be hidden by it for the shared numbers.
  for (const ToolDispatchRow& row : kDispatchTable)
    if (tool >= row.first && tool <= row.last) return &row;
  // A number outside all rows is allowed: the dispatcher then falls back to kNoHandler.
  return nullptr;
}

void DispatchToolEvent(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  // The settings are tested here because the roof style is written to them further down without
  // another check.
  if (!ActiveDesign || !ActiveSettings()) return;
  // Copied once, since a handler can change ActiveToolId while it runs, as ViewPointTool does
  // after a short drag. The steps after the handler must still refer to the tool this event was
  // meant for.
  const int32_t active = ActiveToolId;
  if (active == -1) return;
  // A program's own tools (and its own rules for some of the editor's) come first.
  if (const auto own = CurrentToolsProfile().toolEventStep)
    if (own(windowX, windowY, x, y, z, phase, active)) return;
  // The two point tools share a table row without a handler, so they have to be taken out before
  // the row is looked up.
  if (active == kInsertPointTool || active == kDeletePointTool) {
    // Only the press edits; acting on later phases as well would insert or remove more than one
    // point in a single click.
    if (phase != 1) return;
    if (active == kInsertPointTool) InsertPoint();
    else RemovePoint();
    return;
  }
  // A reference and not a copy: the choice of handler reads the hit before the handler runs, while
  // the redraw test at the end reads it as the handler left it.
  const ToolDragState& drag = PlanToolDrag;
  // Worked out again for each phase, so a gesture that began as a stretch goes on as one only
  // while PlanToolDrag keeps the same hit.
  const int32_t tool = ToolToDispatch(active, drag);
  const ToolDispatchRow* row = FindToolDispatchRow(tool);
  ToolHandlerRef handler = row ? row->handler : kNoHandler;
  // With the rotate tool, for instance, a press on an empty part of the plan starts a selection
  // marquee. The skylight row needs no hit, so the two replacements cannot compete.
  if (row && row->hitNeeded && !drag.hit) handler = kMarquee;
  else if (tool == kSkylightTool) handler = SkylightHandler();
  // RoofTool serves seven rows and gets no tool number, so the kind of roof travels through the
  // settings and has to be there before the handler runs: the hip roof row writes 1, the gable row
  // 2. Rows that give no style leave the value as it is.
  if (row && row->roofStyle) ActiveSettings()->roofToolValue = row->roofStyle;
  const bool corner = tool == kFilletTool || tool == kInvertedFilletTool || tool == kChamferTool;
  // Written on each phase ahead of the handler. The chamfer tool does not set the flag, but its
  // release clears it below.
  if (tool == kInvertedFilletTool) FilletInverted = 1;
  else if (tool == kFilletTool) FilletInverted = 0;
  if (ToolEventHandler) ToolEventHandler({windowX, windowY, x, y, z, phase, tool, handler.name, handler.args});
  else Call(handler, windowX, windowY, x, y, z, phase, tool);
  // This has to follow the handler, because the release is still part of the gesture and the flag
  // must hold through it. The flag is cleared even when the press hit nothing and the marquee ran
  // instead; the redraw needs a hit.
  if (corner && phase == 3) {
    if (drag.hit) InvalidatePlanView();
    FilletInverted = 0;
  }
}
