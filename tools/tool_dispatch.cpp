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

void (*ToolEventHandler)(const ToolEvent& event) = nullptr;
uint8_t FilletInverted = 0;

void ReleaseToolCapture(int16_t phase) {
  if (phase == 3) ReleaseHeldCapture();
}

namespace {

constexpr int32_t kStretchTool = 215;
constexpr int32_t kRotateTool = 202;
constexpr int32_t kSkylightTool = kToolRoofSkylight;
constexpr int32_t kInsertPointTool = kToolPointInsert;
constexpr int32_t kDeletePointTool = kToolPointDelete;
constexpr int32_t kFilletTool = kToolFillet;
constexpr int32_t kInvertedFilletTool = kToolFilletInverted;
constexpr int32_t kChamferTool = kToolChamfer;
constexpr int16_t kBoxHandleKind6 = 6;
constexpr int32_t kSubtypeKeptBySelect = 89;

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
constexpr ToolHandlerRef XZ(void (*f)(float, float, int16_t), const char* name) {
  return {name, ToolArgs::XZ, nullptr, nullptr, nullptr, nullptr, f};
}
// A handler of the table under its own name.
#define W(f) W(f, #f)
#define D(f) D(f, #f)
#define DT(f) DT(f, #f)
#define WT(f) WT(f, #f)
#define XY(f) XY(f, #f)
#define XZ(f) XZ(f, #f)
constexpr ToolHandlerRef kNoHandler{nullptr, ToolArgs::None, nullptr, nullptr, nullptr, nullptr, nullptr};

// The dispatch table. The canvas acts itself for 201 (resize segment), 203 (zoom) and 204
// (pan); the dispatcher for 7900 and 7901.
constexpr ToolDispatchRow kDispatchTable[] = {
    {200, 200, D(SelectMoveTool), true, ToolUndoRule::WhenHit, "Move/Resize"},
    {201, 201, kNoHandler, false, ToolUndoRule::Never, nullptr},
    {202, 202, D(RotateTool), true, ToolUndoRule::WhenHit, "Rotate"},
    {203, 203, kNoHandler, false, ToolUndoRule::Always, " "},
    {204, 204, kNoHandler, false, ToolUndoRule::Never, nullptr},
    {205, 205, W(ViewPointTool), false, ToolUndoRule::Never, nullptr},
    {206, 206, D(TextTool), false, ToolUndoRule::Always, "Multi-Line Text Tool"},
    {207, 207, D(TextTool), false, ToolUndoRule::Always, "Rotated Text Tool"},
    {208, 208, DT(WallFixtureTool), false, ToolUndoRule::Always, "Dimension Wall Tool"},
    {209, 209, W(ZeroOffsetDimensionTool), false, ToolUndoRule::Always, "Dimension Tool"},
    {210, 210, D(OffsetDimensionTool), false, ToolUndoRule::Always, "Offset Dimension Tool"},
    {211, 211, D(OffsetDimensionTool), false, ToolUndoRule::Always, "Length Dimension Tool"},
    {212, 212, D(DiameterDimensionTool), false, ToolUndoRule::Always, "Diameter Dimension Tool"},
    {213, 213, D(LeaderDimensionTool), false, ToolUndoRule::Always, "Leader Dimension Tool"},
    {215, 215, XY(StretchSelectionTool), true, ToolUndoRule::WhenHit, "Resize"},
    {216, 216, D(SelectMoveTool), true, ToolUndoRule::Always, " "},
    {3550, 3550, D(SelectMoveTool), true, ToolUndoRule::Always, " "},
    {7000, 7000, W(FoundationPerimeterTool), false, ToolUndoRule::Always, "Foundation Perimeter Tool"},
    {7001, 7001, W(StiffenerBeamTool), false, ToolUndoRule::Always, "Stiffener Beam Tool"},
    {7002, 7002, W(FoundationPierTool), false, ToolUndoRule::Always, "Foundation Pier Tool"},
    {7003, 7003, W(PostTensionStrandTool), false, ToolUndoRule::Always, "Post-Tension Strand Tool"},
    {7004, 7004, W(FoundationSlopeTool), false, ToolUndoRule::Always, "Foundation Slope Tool"},
    {7050, 7051, W(WallTool), false, ToolUndoRule::Always, "Exterior Wall Tool"},
    {7052, 7053, W(WallTool), false, ToolUndoRule::Always, "Interior Wall Tool"},
    {7054, 7054, W(CurvedWallTool), false, ToolUndoRule::Always, "Curved Wall Tool"},
    {7055, 7055, D(BayTool), false, ToolUndoRule::Always, "Bay Wall Tool"},
    {7056, 7056, DT(WallFixtureTool), false, ToolUndoRule::Always, "Wall Break Tool"},
    {7057, 7057, D(DoorTool), false, ToolUndoRule::WhenPlaced, "Door Tool"},
    {7058, 7058, D(WindowTool), false, ToolUndoRule::WhenPlaced, "Window Tool"},
    {7059, 7059, W(StraightStairwayTool), false, ToolUndoRule::Always, "Straight Stairway Tool"},
    {7060, 7060, W(CurvedStairwayTool), false, ToolUndoRule::Always, "Curved Stairway Tool"},
    {7061, 7061, W(StraightRailingTool), false, ToolUndoRule::Always, "Straight Railing Tool"},
    {7062, 7062, W(CurvedRailingTool), false, ToolUndoRule::Always, "Curved Railing Tool"},
    {7063, 7063, W(FloorTool), false, ToolUndoRule::Always, "Floor Tool"},
    {7064, 7064, W(FloorTool), false, ToolUndoRule::Always, "Floor Cutout Tool"},
    {7065, 7065, D(AccessoryTool), false, ToolUndoRule::Always, "Accessory Tool"},
    {7067, 7067, D(DoorTool), false, ToolUndoRule::WhenPlaced, "Cased Opening Tool"},
    {7100, 7101, DT(WallFixtureTool), false, ToolUndoRule::Always, "110v Receptacle Tool"},
    {7102, 7102, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "110v Floor/Ceiling Receptacle Tool"},
    {7103, 7103, DT(WallFixtureTool), false, ToolUndoRule::Always, "220v Receptacle Tool"},
    {7104, 7104, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "220v Floor/Ceiling Receptacle Tool"},
    {7105, 7105, DT(WallFixtureTool), false, ToolUndoRule::Always, "Switch Tool"},
    {7106, 7106, DT(WallFixtureTool), false, ToolUndoRule::Always, "3/4/5-Way Switch Tool"},
    {7107, 7107, DT(WallFixtureTool), false, ToolUndoRule::Always, "Dimmer/Weather Proof Switch Tool"},
    {7108, 7108, W(SwitchConnectorTool), false, ToolUndoRule::Always, "Switch Connector Tool"},
    {7109, 7109, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "Fixture Light Tool"},
    {7110, 7110, DT(WallFixtureTool), false, ToolUndoRule::Always, "Flood Light Tool"},
    {7111, 7111, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "Ceiling Fan Tool"},
    {7112, 7112, DT(WallFixtureTool), false, ToolUndoRule::Always, "Cable Outlet Tool"},
    {7113, 7113, DT(WallFixtureTool), false, ToolUndoRule::Always, "Phone Outlet Tool"},
    {7114, 7114, DT(WallFixtureTool), false, ToolUndoRule::Always, "Smoke Detector Tool"},
    {7115, 7115, DT(WallFixtureTool), false, ToolUndoRule::Always, "Thermostat Tool"},
    {7200, 7200, DT(WallFixtureTool), false, ToolUndoRule::Always, "Hose Bib Tool"},
    {7201, 7201, DT(WallFixtureTool), false, ToolUndoRule::Always, "Gas Bib Tool"},
    {7202, 7202, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "Floor Drain Tool"},
    {7203, 7203, DT(WallFixtureTool), false, ToolUndoRule::Always, "Toilet Tool"},
    {7204, 7204, DT(WallFixtureTool), false, ToolUndoRule::Always, "Single Sink Tool"},
    {7205, 7205, DT(WallFixtureTool), false, ToolUndoRule::Always, "Double Sink Tool"},
    {7206, 7206, DT(WallFixtureTool), false, ToolUndoRule::Always, "Triple Sink Tool"},
    {7207, 7207, DT(WallFixtureTool), false, ToolUndoRule::Always, "Oval Sink Tool"},
    {7208, 7208, DT(WallFixtureTool), false, ToolUndoRule::Always, "Bath Tub Tool"},
    {7209, 7209, DT(WallFixtureTool), false, ToolUndoRule::Always, "Spa Tub Tool"},
    {7210, 7210, DT(WallFixtureTool), false, ToolUndoRule::Always, "Shower Tool"},
    {7211, 7211, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "Water Heater Tool"},
    {7300, 7300, W(RoofTool), false, ToolUndoRule::Always, "Gable Roof Tool", 2},
    {7301, 7301, W(RoofTool), false, ToolUndoRule::Always, "Hip Roof Tool", 1},
    {7302, 7302, W(RoofTool), false, ToolUndoRule::Always, "Hip/Gable Roof Tool", 3},
    {7303, 7303, W(RoofTool), false, ToolUndoRule::Always, "Gable Roof Connector Tool", 4},
    {7304, 7304, W(RoofTool), false, ToolUndoRule::Always, "Hip Roof Connector Tool", 5},
    {7305, 7305, W(RoofTool), false, ToolUndoRule::Always, "Cross Roof Connector Tool", 6},
    {7306, 7306, W(FreehandRoofTool), false, ToolUndoRule::Always, "Freehand Roof Tool"},
    {7307, 7307, W(FourPointRoofTool), false, ToolUndoRule::Always, "Four-Point Freehand Roof Tool"},
    {7308, 7308, W(ThreePointRoofTool), false, ToolUndoRule::Always, "Three-Point Freehand Roof Tool"},
    {7309, 7309, W(DormerCutoutTool), false, ToolUndoRule::Always, "Dormer Cutout"},
    {7310, 7310, D(SkylightTool), false, ToolUndoRule::WhenPlaced, "Skylight"},
    {7311, 7311, W(RoofTool), false, ToolUndoRule::Always, "Shed Roof Tool", 7},
    {7400, 7400, W(AirDuctTool), false, ToolUndoRule::Always, "Air Duct Tool"},
    {7401, 7401, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "Floor Register Tool"},
    {7402, 7402, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "Ceiling Register Tool"},
    {7403, 7403, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "Air Return Tool"},
    {7404, 7404, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "Furnace Tool"},
    {7405, 7405, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "Air Conditioner Tool"},
    {7406, 7406, DT(CeilingFixtureTool), false, ToolUndoRule::Always, "Heat Pump Tool"},
    {7407, 7407, DT(WallFixtureTool), false, ToolUndoRule::Always, "Baseboard Heater Tool"},
    {7500, 7500, W(PropertyLineTool), false, ToolUndoRule::Always, "Property Line Tool"},
    {7501, 7501, W(GroundFillRegionTool), false, ToolUndoRule::Always, "Ground Fill Region Tool"},
    {7502, 7502, W(PathwayTool), false, ToolUndoRule::Always, "Pathway/Driveway Tool"},
    {7503, 7503, W(FillTool), false, ToolUndoRule::Always, "Fill Tool"},
    {7504, 7504, W(EdgingTool), false, ToolUndoRule::Always, "Edging Tool"},
    {7505, 7505, W(FenceTool), false, ToolUndoRule::Always, "Fence Tool"},
    {7506, 7506, D(GateTool), false, ToolUndoRule::Always, "Gate Tool"},
    {7507, 7507, W(WallTool), false, ToolUndoRule::Always, "Retaining Wall Tool"},
    {7508, 7508, W(ArcAndSprinklerTool), false, ToolUndoRule::Always, "Sprinkler Head Tool"},
    {7509, 7509, W(ExcavateTopographyTool), false, ToolUndoRule::Always, "Excavate Topography Tool"},
    {7510, 7510, W(SlopeLotSectionTool), false, ToolUndoRule::Always, "Slope Lot Section Tool"},
    {7511, 7511, W(TopographyTool), false, ToolUndoRule::Always, "Curved Topography Tool"},
    {7512, 7512, W(TopographyTool), false, ToolUndoRule::Always, "Straight-Edge Topography Tool"},
    {7515, 7515, W(SlopeLotTool), false, ToolUndoRule::Always, "Slope Lot Tool"},
    {7600, 7600, W(DeckTool), false, ToolUndoRule::Always, "Deck with Railing Tool"},
    {7601, 7601, W(DeckTool), false, ToolUndoRule::Always, "Deck without Railing Tool"},
    {7602, 7602, W(StraightRailingTool), false, ToolUndoRule::Always, "Straight Railing Tool"},
    {7603, 7603, W(CurvedRailingTool), false, ToolUndoRule::Always, "Curved Railing Tool"},
    {7604, 7604, W(StraightStairwayTool), false, ToolUndoRule::Always, "Straight Stairway Tool"},
    {7605, 7605, W(CurvedStairwayTool), false, ToolUndoRule::Always, "Curved Stairway Tool"},
    {7606, 7606, W(DeckCutoutTool), false, ToolUndoRule::Always, "Deck Cutout Tool"},
    {7700, 7700, W(RectangleTool), false, ToolUndoRule::Always, "Rectangle Tool"},
    {7701, 7701, W(CircleOvalTool), false, ToolUndoRule::Always, "Circle/Oval Tool"},
    {7702, 7702, W(LineTool), false, ToolUndoRule::Always, "Line Tool"},
    {7703, 7703, W(PolygonCurveTool), false, ToolUndoRule::Always, "Polygon Tool"},
    {7704, 7704, WT(ArcTool), false, ToolUndoRule::Always, "Arc Tool"},
    {7705, 7705, W(ArcAndSprinklerTool), false, ToolUndoRule::Always, "Circular Arc Tool"},
    {7706, 7706, W(MultigonTool), false, ToolUndoRule::Always, "Multigon Tool"},
    {7707, 7707, W(PolygonCurveTool), false, ToolUndoRule::Always, "Curve Tool"},
    {7900, 7901, kNoHandler, false, ToolUndoRule::Never, nullptr},
    {7910, 7910, XZ(FilletToolEntry), true, ToolUndoRule::WhenApplied, "Fillet Tool"},
    {7911, 7911, XZ(FilletToolEntry), true, ToolUndoRule::WhenApplied, "Inverted Fillet Tool"},
    {7912, 7912, XZ(ChamferToolEntry), true, ToolUndoRule::WhenApplied, "Chamfer Tool"},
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
  InvalidatePlanView();
  UpdateObject3D(object);
  if (DesignSettings* s = ActiveSettings()) s->modified = 1;
  PushUndoState(LookupUiText(label));
}

// A press on an edge inserts a point there and selects it alone.
void InsertPoint() {
  const ToolDragState& d = PlanToolDrag;
  if (!d.edgeHit || !d.firstPoint || !d.secondPoint || !d.object) return;
  SetListSelection(ActiveDesign->workingFloor, 2, true);
  OutlinePoint* point = InsertPointOnEdge(d.object, d.firstPoint, true, POINT{d.clickX, d.clickY});
  if (!point) return;
  SetPointSelection(point, 1, true);
  PointEdited(d.object, "Insert Point");
}

// A press on a point removes it unless the object would keep too few (the model says why).
void RemovePoint() {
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
  const ObjectRecord* examined = hit;
  bool cabinetOrMesh = false;
  if (hit->kind == ObjectKind::Group) {
    // A group without children is examined itself.
    if (hit->firstChild) examined = hit->firstChild;
    cabinetOrMesh = hit->subtype == kSubtypeCabinetGroup || hit->subtype == kSubtypeMeshGroup;
  }
  switch (examined->kind) {
    case kBoxHandleKind6: case ObjectKind::Plant: case ObjectKind::FoundationPier: case ObjectKind::Sprinkler:
      return false;
    default: break;
  }
  if (examined->subtype == kSubtypeKeptBySelect || cabinetOrMesh) return false;
  const ObjectRecord* outer = FindOutermostGroup(hit);
  return !(outer && outer->kind == ObjectKind::Group && outer->groupId != 0);
}

// The tool the phase goes to: the active one, or the stretch tool in its place (also for a
// program's own select tool, which the editor's select tool serves).
int32_t ToolToDispatch(int32_t tool, const ToolDragState& d) {
  ObjectRecord* hit = d.object;
  if (ToolAcceptsObject(tool, hit)) {
    if (d.pointHit && tool >= 200 && tool <= 205 && hit && hit->kind == ObjectKind::Roof && d.firstPoint &&
        ActiveToolId != kRotateTool)
      return kStretchTool;
  } else if (hit && d.boxHandleHit && EditorToolOf(tool) == 200 && BoxHandleStretches(hit)) {
    return kStretchTool;
  }
  return tool;
}

// The skylight tool places custom skylights while the library shows their category.
ToolHandlerRef SkylightHandler() {
  if (LibraryKind == kCmdLibraryWindows) {
    return {"CustomSkylightTool", ToolArgs::D, nullptr, CustomSkylightTool, nullptr, nullptr, nullptr};
  }
  return {"SkylightTool", ToolArgs::D, nullptr, SkylightTool, nullptr, nullptr, nullptr};
}

const ToolHandlerRef kMarquee{"SelectionMarqueeTool", ToolArgs::W, SelectionMarqueeTool, nullptr, nullptr, nullptr,
                              nullptr};

void Call(const ToolHandlerRef& h, int32_t wx, int32_t wy, float x, float y, float z, int16_t phase, int32_t tool) {
  switch (h.args) {
    case ToolArgs::W: h.w(wx, wy, x, y, z, phase); break;
    case ToolArgs::D: h.d(x, y, z, phase); break;
    case ToolArgs::DT: h.dt(x, y, z, phase, tool); break;
    case ToolArgs::WT: h.wt(wx, wy, x, y, z, phase, tool); break;
    case ToolArgs::XY: h.xy(x, y, phase); break;
    case ToolArgs::XZ: h.xy(x, z, phase); break;
    case ToolArgs::None: ReleaseToolCapture(phase); break;
  }
}

}  // namespace

const ToolDispatchRow* FindToolDispatchRow(int32_t tool) {
  // A program's own tool of a number the editor uses for another takes the row of the editor's
  // tool that serves it, or none.
  tool = EditorToolOf(tool);
  if (!tool) return nullptr;
  for (const ToolDispatchRow& row : kDispatchTable)
    if (tool >= row.first && tool <= row.last) return &row;
  return nullptr;
}

void DispatchToolEvent(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  if (!ActiveDesign || !ActiveSettings()) return;
  const int32_t active = ActiveToolId;
  if (active == -1) return;
  // A program's own tools (and its own rules for some of the editor's) come first.
  if (const auto own = CurrentToolsProfile().toolEventStep)
    if (own(windowX, windowY, x, y, z, phase, active)) return;
  if (active == kInsertPointTool || active == kDeletePointTool) {
    if (phase != 1) return;
    if (active == kInsertPointTool) InsertPoint();
    else RemovePoint();
    return;
  }
  const ToolDragState& drag = PlanToolDrag;
  const int32_t tool = ToolToDispatch(active, drag);
  const ToolDispatchRow* row = FindToolDispatchRow(tool);
  ToolHandlerRef handler = row ? row->handler : kNoHandler;
  if (row && row->hitNeeded && !drag.hit) handler = kMarquee;
  else if (tool == kSkylightTool) handler = SkylightHandler();
  if (row && row->roofStyle) ActiveSettings()->roofToolValue = row->roofStyle;
  const bool corner = tool == kFilletTool || tool == kInvertedFilletTool || tool == kChamferTool;
  if (tool == kInvertedFilletTool) FilletInverted = 1;
  else if (tool == kFilletTool) FilletInverted = 0;
  if (ToolEventHandler) ToolEventHandler({windowX, windowY, x, y, z, phase, tool, handler.name, handler.args});
  else Call(handler, windowX, windowY, x, y, z, phase, tool);
  if (corner && phase == 3) {
    if (drag.hit) InvalidatePlanView();
    FilletInverted = 0;
  }
}
