/*
 * Makes two kinds of object: an image panel in one call, and an excavation from an outline drawn
 * over many calls. Both set the object's fields and points first and then have its geometry
 * rebuilt, since the rebuild works from those values. Heights grow towards negative y, so raising
 * a point means subtracting. Each new panel uses up one id of the shared texture counter.
 */
#include "tools/image_panel_excavation.h"

#include "builders/roof_cutouts.h"
#include "builders/structure_builders.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/geometry/mapping_bounds.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/polygon_factory.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "plan/plan_canvas.h"
#include "tools/outline_tool.h"
#include "tools/plan_drag_protocol.h"
#include "plan/snap.h"
#include "tools/tool_handlers.h"
#include "view3d/render_items.h"

namespace {

constexpr float kPanelHalfLength = 720.0f;  // plan units
constexpr float kPanelHeightInches = 360.0f;
constexpr int32_t kLandscapeCategory = 128;
constexpr int32_t kExcavationMaterial = 1115;
constexpr float kExcavationRaise = 1.0f;  // plan units above where the outline was drawn

// The object and its points must carry the same id, so they are set together.
void SetTextureId(ObjectRecord* panel, int32_t id) {
  panel->material2 = panel->material3 = panel->material4 = id;
  for (OutlinePoint* p = panel->firstPoint; p; p = p->next) p->materials[0] = p->materials[1] = id;
}

// The drawn outline becomes an excavation of the design's default depth, its points raised a
// little so that its band shows above the ground it cuts.
void MakeExcavation(ObjectRecord* o, const DesignSettings* s) {
  o->kind = ObjectKind::Excavation;
  o->subtype = ObjectKind::Excavation;
  o->planCategories = kLandscapeCategory;
  o->kindValues[2] = s->excavationToolValue;
  // The depth is both stored and taken off the elevation: from 0, a depth of 36 gives -36.
  o->elevation -= s->excavationToolValue;
  o->penColour = o->fillColour = o->colour2 = o->colour3 = kNoColour;
  o->material1 = o->material2 = o->material3 = 0;
  // Runs before the point loop, so the materials and colours given there are the ones that stand.
  ComputeOutlineBounds(o);
  AssignRowValuesToPoints(o);
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
    p->materials[0] = p->materials[1] = kExcavationMaterial;
    p->colourA = p->colourB = kNoColour;
    p->valuePairs[0] = p->valuePairs[1] = ValuePair{100, 100};
    p->position[1] -= kExcavationRaise;
  }
}

}  // namespace

ObjectRecord* CreateImagePanel() {
  DesignRecord* design = ActiveDesign;
  const DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s || !design->workingFloor) return nullptr;
  float x = 0, y = 0, z = 0;
  SnapPoint(0, 0, &x, &y, &z, 1, nullptr, 1);
  const float positions[6] = {x - kPanelHalfLength, y, z, x + kPanelHalfLength, y, z};
  const float zero[6] = {};
  ObjectRecord* panel = CreatePolylineObject(positions, nullptr, zero, zero, nullptr, nullptr, 2, design->workingFloor,
                                             true);
  if (!panel) return nullptr;
  panel->kind = ObjectKind::ImagePanel;
  panel->planCategories = static_cast<int32_t>(s->currentPlan);
  // Converting inches to the design's units first keeps the panel equally high in a metric design.
  panel->kindValues[0] = DesignToPlanPoints(ConvertInchesToDesignUnits(kPanelHeightInches, s), s, 0);
  // The counter moves on after the panel exists, so a refused or failed call uses no id.
  SetTextureId(panel, NextTextureId++);
  RebuildImagePanel(panel);
  return panel;
}

void ExcavateTopographyTool(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  const DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return;
  ObjectRecord* o = OutlineDrawingTool(windowX, windowY, x, y, z, phase, 0, 1, ObjectKind::Excavation);
  if (!o) return;
  // Fewer than three corners enclose nothing to dig. The outline is owned here, so it must be
  // freed.
  if (o->pointCount < 3) {
    FreeObject(o);
    InvalidatePlanView();
    return;
  }
  MakeExcavation(o, s);
  RebuildExcavation(o);
  RebuildObject3D(o);
  // Recorded once the excavation is complete, so a discarded outline leaves these two untouched.
  ToolCreatedObject = o;
  ToolCreatedFlag = 1;
  InvalidatePlanView();
}
