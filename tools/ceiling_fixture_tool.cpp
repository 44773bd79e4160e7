// The fixtures placed by a click: floor and ceiling receptacles, lights, the ceiling fan, the
// floor drain, the water heater, registers, the air return and the HVAC units. On the release a
// copy of the kind's built-in plan symbol is grouped at the released point; the group's first
// part takes a copy of the kind's 3D symbol.
#include "tools/ceiling_fixture_tool.h"

#include "builders/fixture_symbols.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/records/layer.h"
#include "core/kinds/light_fields.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/program/tool_ids.h"
#include "core/program/tool_state.h"
#include "plan/symbol_sets.h"
#include "plan/plan_canvas.h"
#include "services/frame_link.h"
#include "tools/drag_tool.h"
#include "tools/tool_handlers.h"
#include "view3d/render_items.h"

#include <vector>

namespace {

// Written to the subtype of every copied symbol part.
constexpr int16_t kPlacedSymbolPart = 89;
constexpr int32_t kElectricalPlan = 4, kPlumbingPlan = 8, kHvacPlan = 32;
constexpr int kFloorCeilingReceptacleStyle = 1;  // the place of that style in the fixture settings

// The elevation rules: W + H - 0.5 (under the ceiling), W plus an English or a metric offset,
// W + (H - 0.5) / 2 (half way up), W + H - 0.5 less an English or a metric drop.
enum class Rule { Ceiling, Offset, HalfWay, BelowCeiling };

// The two numbers are read for Offset and BelowCeiling alone; the other rules ignore them, hence
// the zeros in kCeiling.
struct FixtureElevation {
  Rule rule;
  float english, metric;
};

// Readout system 3 picks the English number, any other the metric one. With W = 0 and H = 96 the
// ceiling is 95.5, half way up is 47.75, and an English drop of 3 gives 92.5.
float ElevationOf(FixtureElevation e, const DesignSettings* s, float floorHeight) {
  const float w = s->workingElevation, ceiling = floorHeight - 0.5f;
  const bool english = s->readoutSystem == 3;
  switch (e.rule) {
    case Rule::Ceiling: return w + ceiling;
    case Rule::Offset: return w + (english ? e.english : e.metric);
    case Rule::HalfWay: return w + ceiling / 2.0f;
    case Rule::BelowCeiling: return w + ceiling - (english ? e.english : e.metric);
  }
  return w;
}

constexpr FixtureElevation kCeiling{Rule::Ceiling, 0, 0};

// Expects a kind that LookUpCeilingFixture has already settled. The generic light fixture, used
// when the setting holds no light kind, has no case of its own and goes to the ceiling.
FixtureElevation LightElevation(int32_t kind) {
  switch (kind) {
    case ObjectKind::LightRecessedUp: return {Rule::Offset, 0.5f, 0.0f};
    case ObjectKind::LightLandscapeUp:
    case ObjectKind::LightLandscapePath:
    case ObjectKind::LightPointUp: return {Rule::Offset, 0.0f, 0.0f};
    case ObjectKind::LightLandscapeDown: return {Rule::BelowCeiling, 3.0f, 3.149606f};
    case ObjectKind::LightPoint: return {Rule::HalfWay, 0, 0};
    default: return kCeiling;  // the ceiling lamps and the point light that shines down
  }
}

}  // namespace

// Starts from a floor receptacle on the electrical plan and lets each case replace what differs,
// so a tool without a case keeps those values. The elevation is worked out once, after the switch:
// a furnace at W = 10 comes to 10.5 with English readouts and to 10 with others.
CeilingFixture LookUpCeilingFixture(int32_t tool, const DesignSettings* s, float floorHeight) {
  CeilingFixture f{ObjectKind::ReceptacleFloor, kElectricalPlan, 0.0f};
  FixtureElevation e{Rule::Offset, 1.0f, 0.787402f};
  // Style 9 turns both receptacle tools from floor to ceiling; kind and elevation rule must change
  // together, or a ceiling receptacle would sit near the floor.
  const bool styleNine = s->fixtureToolValues[kFloorCeilingReceptacleStyle] == 9;
  switch (tool) {
    case kToolElecReceptacle110Floor:
    case kToolElecReceptacle220Floor:
      if (tool == kToolElecReceptacle110Floor)
        f.kind = styleNine ? ObjectKind::ReceptacleCeiling : ObjectKind::ReceptacleFloor;
      else
        f.kind = styleNine ? ObjectKind::Receptacle220Ceiling : ObjectKind::Receptacle220Floor;
      e = styleNine ? kCeiling : FixtureElevation{Rule::Offset, 1.0f, 0.984252f};
      break;
    case kToolElecLightFixture: {
      const int32_t light = s->lightToolValues[0];
      // The stored value is checked before it is narrowed to 16 bits, and the elevation follows
      // the resulting kind, not the raw setting.
      f.kind = IsLightKind(light) ? int16_t(light) : ObjectKind::LightFixture;
      e = LightElevation(f.kind);
      break;
    }
    case kToolElecCeilingFan: f.kind = ObjectKind::CeilingFan, e = kCeiling; break;
    case kToolPlumbFloorDrain:
      f.kind = ObjectKind::FloorDrain, f.category = kPlumbingPlan, e = {Rule::Offset, 1.0f, 1.0f};
      break;
    case kToolPlumbWaterHeater:
      f.kind = ObjectKind::WaterHeater, f.category = kPlumbingPlan, e = {Rule::Offset, 0.5f, 0.5f};
      break;
    case kToolHvacFloorRegister:
      f.kind = ObjectKind::HvacFloorRegister, f.category = kHvacPlan, e = {Rule::Offset, 1.0f, 0.787402f};
      break;
    case kToolHvacCeilingRegister:
      f.kind = ObjectKind::HvacCeilingRegister, f.category = kHvacPlan, e = kCeiling;
      break;
    case kToolHvacReturn: f.kind = ObjectKind::HvacReturn, f.category = kHvacPlan, e = kCeiling; break;
    case kToolHvacFurnace:
      f.kind = ObjectKind::HvacFurnace, f.category = kHvacPlan, e = {Rule::Offset, 0.5f, 0.0f};
      break;
    case kToolHvacAirConditioner:
      f.kind = ObjectKind::HvacAirConditioner, f.category = kHvacPlan, e = {Rule::Offset, 0.5f, 0.0f};
      break;
    case kToolHvacHeatPump:
      f.kind = ObjectKind::HvacHeatPump, f.category = kHvacPlan, e = {Rule::Offset, 0.5f, 0.0f};
      break;
    default: break;
  }
  f.elevation = ElevationOf(e, s, floorHeight);
  return f;
}

// The copies are selected one by one and then grouped by a frame command, which hands its result
// back through the global GroupBeingBuilt. The caller sets the group's category, kind and
// elevation.
ObjectRecord* PlaceFixtureSymbolGroup(float x, float z, int16_t kind) {
  DesignRecord* design = ActiveDesign;
  if (!design || !ActiveSettings() || !design->workingFloor) return nullptr;
  // Has to come before the copying, since each copy is selected as it is made and the grouping
  // relies on that selection.
  SetListSelection(design->firstFloor, 2, true);
  std::vector<ObjectRecord*> copies;
  auto copy = [&](ObjectRecord* source) {
    // Children are left out because the loop below copies them itself. Parts and their children
    // thus land side by side on the working floor; anything nested deeper is not visited.
    ObjectRecord* c = DuplicateObject(source, nullptr, nullptr, x, z, false, kCopyWithoutChildren);
    if (!c) return;
    c->subtype = kPlacedSymbolPart;
    c->material1 = kind;
    AppendObjectToLayer(c, design->workingFloor);
    SelectPlanObject(c, 1, false);
    copies.push_back(c);
  };
  if (const ObjectRecord* holder = FindSymbolHolder(SymbolSet2D, kind)) {
    for (ObjectRecord* part = holder->firstChild; part; part = part->next) {
      copy(part);
      for (ObjectRecord* child = part->firstChild; child; child = child->next) copy(child);
    }
  }
  // Cleared first, so that a group left from an earlier command is not taken for this one. When
  // there is nothing to group, the command is not sent and null is returned.
  GroupBeingBuilt = nullptr;
  if (!copies.empty()) SendFrameCommand(kCmdEditGroupObjects);
  ObjectRecord* group = GroupBeingBuilt;
  // A refused grouping leaves no loose copies behind.
  if (!group)
    for (ObjectRecord* c : copies) FreeObject(c);
  SetListSelection(design->firstFloor, 2, false);
  InvalidatePlanView();
  return group;
}

// Acts on phase 3 alone, and both ways out of that phase end the drag, also when no group was
// made.
void CeilingFixtureTool(float x, float, float z, int16_t phase, int32_t tool) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (phase != 3) return;
  // A null design also leaves s null, so the test stops before design is dereferenced.
  if (!s || !design->workingFloor) {
    EndToolDrag();
    return;
  }
  const CeilingFixture f = LookUpCeilingFixture(tool, s, design->workingFloor->floorHeight);
  ObjectRecord* group = PlaceFixtureSymbolGroup(x, z, f.kind);
  if (group) {
    group->planCategories = f.category;
    group->material1 = f.kind;
    group->elevation = f.elevation;
    if (tool == kToolElecLightFixture) {
      const LightToolSettings light = LightToolSettingsOf(s);
      CopyLightSettings(group, light);
      // The range includes both ends; for other kinds the flag is left as it was.
      if (f.kind >= 150 && f.kind <= 152) group->shadowFlag = 1;
      for (ObjectRecord* part = group->firstChild; part; part = part->next) {
        CopyLightSettings(part, light);
        // Replaces the kind that PlaceFixtureSymbolGroup stored in the same field of the part. For
        // lights, the kind is therefore to be read from the group, not from its parts.
        part->material1 = light.ambient ? 1 : 0;
      }
      // Comes after PlaceFixtureSymbolGroup has finished its own selection calls, which would
      // otherwise act on the list after this one.
      SelectPlanObject(group, 1, false);
    }
    if (ObjectRecord* first = group->firstChild) {
      const float offset[2] = {x, z};
      // The symbol parts go in before the rebuild, so that the rebuilt 3D tree takes them in.
      AddFixtureSymbolParts(first, f.kind, offset);
      RebuildObjectTree3D(first);
    }
  }
  EndToolDrag();
}
