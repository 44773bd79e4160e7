#include "builders/roof_cutouts.h"

#include "builders/generated_parts.h"
#include "builders/structure_services.h"
#include "core/design.h"
#include "core/group.h"
#include "core/model_events.h"
#include "core/object.h"
#include "core/outline.h"
#include "core/transforms.h"

#include <initializer_list>

namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

bool IsClickPlacedFixture(int16_t kind) {
  for (int16_t k : {68, 69, 71, 72, 79, 80, 81, 82, 88, 98, 110})
    if (kind == k) return true;
  return (kind >= 117 && kind <= 123) || (kind >= 146 && kind <= 152);
}

// The part and everything under it, turned about the centre.
void RotatePartTree(ObjectRecord* part, const TransformParams& turn) {
  RotateObjectTreeAbout(part, &turn);
  for (ObjectRecord* c = part->firstChild; c; c = c->next) RotatePartTree(c, turn);
}

}  // namespace

// The skylight cut-outs are not built yet; the objects keep what they were read with.
void BuildRoofCutout(ObjectRecord*, float, float, float) {}
void CreateCutoutOutlineObject(ObjectRecord*, int) {}

void RebuildFixtureSymbol(ObjectRecord* fixture) {
  if (!ActiveDesign || !ActiveSettings() || !fixture || !IsClickPlacedFixture(fixture->kind)) return;
  RaiseObjectFreeing(fixture);
  FreeObjectList(fixture->secondChild);
  fixture->secondChild = nullptr;
  float centre[2] = {0.0f, 0.0f};
  if (const ObjectRecord* group = FindOutermostGroup(fixture)) {
    // The box: min y, min x, min z, max y, max x, max z.
    centre[0] = (group->box[1] + group->box[4]) / 2;
    centre[1] = (group->box[2] + group->box[5]) / 2;
  }
  TheStructureServices().addFixtureSymbolParts(fixture, fixture->kind, centre);
  TransformParams turn{};
  turn.scale[0] = turn.scale[1] = turn.scale[2] = 1.0f;
  turn.angle = fixture->kindValues[0] * kDegreesToRadians;
  turn.centre[0] = centre[0];
  turn.centre[2] = centre[1];
  for (ObjectRecord* part = fixture->secondChild; part; part = part->next) RotatePartTree(part, turn);
  RaiseObjectsChanged(fixture, kChangeUpdate3D);
}

void RebuildImagePanel(ObjectRecord* panel) {
  if (!ActiveDesign || !ActiveSettings() || !panel) return;
  FreeGeneratedParts(panel);
  const OutlinePoint* a = panel->firstPoint;
  const OutlinePoint* b = a ? a->next : nullptr;
  if (!a || !b) return;
  const float h = panel->kindValues[0];
  const float row1[6] = {a->position[0], a->position[1], a->position[2], b->position[0], b->position[1], b->position[2]};
  const float row2[6] = {a->position[0], a->position[1] - h, a->position[2],
                         b->position[0], b->position[1] - h, b->position[2]};
  const float none[6] = {};
  ObjectRecord* face = MakeFacePart(row1, row2, none, none, panel->layer, ObjectKind::ImagePanelFace);
  if (!face) return;
  PaintPointsLike(face, a);
  AppendGeneratedPart(panel, face);
}
