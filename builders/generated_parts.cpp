#include "builders/generated_parts.h"

#include "core/group.h"
#include "core/linked_list.h"
#include "core/model_events.h"
#include "core/object.h"
#include "core/outline.h"
#include "core/polygon_factory.h"
#include "core/program_profile.h"

void FreeGeneratedParts(ObjectRecord* owner) {
  RaiseObjectFreeing(owner);
  FreeObjectList(static_cast<ObjectRecord*>(owner->kindData));
  owner->kindData = nullptr;
  owner->partsEnd = {};
}

void AppendGeneratedPart(ObjectRecord* owner, ObjectRecord* part) {
  part->parent = owner;
  auto*& head = reinterpret_cast<ObjectRecord*&>(owner->kindData);
  if (!AppendOwnedPart(owner, head, part)) FreeObject(part);
}

void ShiftGeneratedParts(ObjectRecord* owner, float dx, float dy, float dz) {
  if (!owner) return;
  for (ObjectRecord* part = static_cast<ObjectRecord*>(owner->kindData); part; part = part->next) {
    for (OutlinePoint* p = part->firstPoint; p; p = p->next) {
      p->position[0] += dx;
      p->position[1] += dy;
      p->position[2] += dz;
    }
    RecomputeObjectExtents(part);
  }
}

void CarryRoofTemplateId(ObjectRecord* roof) {
  if (!CurrentProgramProfile().tagsTemplates || !roof || !roof->firstPoint) return;
  const int32_t id = roof->firstPoint->templateId;
  for (ObjectRecord* part = static_cast<ObjectRecord*>(roof->kindData); part; part = part->next)
    for (OutlinePoint* p = part->firstPoint; p; p = p->next) p->templateId = id;
}

void PaintPointsLike(ObjectRecord* part, const OutlinePoint* like) {
  for (OutlinePoint* q = part->firstPoint; q; q = q->next) {
    q->materials[0] = like->materials[0];
    q->materials[1] = like->materials[1];
    q->colourA = like->colourA;
    q->colourB = like->colourB;
    q->valuePairs[0] = like->valuePairs[0];
    q->valuePairs[1] = like->valuePairs[1];
  }
}

ObjectRecord* MakeFacePart(const float* row1, const float* row2, const float* in, const float* out,
                           LayerRecord* layer, int16_t kind) {
  ObjectRecord* face = CreatePolylineObject(row1, row2, in, out, in, out, 2, layer, true);
  if (!face) return nullptr;
  UnlinkObject(face);
  face->kind = kind;
  face->closed = 0;
  return face;
}
