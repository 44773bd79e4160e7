/*
 * Keeps an owner's generated parts as a list whose head is the owner's kindData, with partsEnd
 * reset whenever that list is freed. A rebuild frees the old list, makes new parts and appends
 * them one at a time; an owner that was merely moved has its parts shifted in place instead.
 * MakeFacePart and RefitFacePart form a pair: the first makes a four-point face, the second checks
 * for that same shape before writing new rows into it.
 */
#include "builders/generated_parts.h"

#include "core/geometry/curve_rows.h"
#include "core/records/group.h"
#include "core/records/linked_list.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/polygon_factory.h"
#include "core/program/profile/builders.h"

// The event goes out while the old parts still exist. Head and partsEnd are then cleared together,
// so that neither refers to freed parts when the next list begins.
void FreeGeneratedParts(ObjectRecord* owner) {
  RaiseObjectFreeing(owner);
  FreeObjectList(static_cast<ObjectRecord*>(owner->kindData));
  owner->kindData = nullptr;
  owner->partsEnd = {};
}

// The head is passed by reference, so the first part appended can become the owner's kindData. The
// caller gets no result and must not use the part afterwards, as it may have been freed here.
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
    // A part of straight edges takes its box moved with its points, its view rectangle projected
    // in one pass; a layout moving many pieces whole spends most of its time on the extents.
    if (part->kindData || !ShiftObjectExtents(part, dx, dy, dz)) RecomputeObjectExtents(part);
  }
}

void CarryRoofTemplateId(ObjectRecord* roof) {
  if (!CurrentBuildersProfile().tagsTemplates || !roof || !roof->firstPoint) return;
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
  // The caller is to link the face into an owner's part list, so it first leaves the links it was
  // created with.
  UnlinkObject(face);
  face->kind = kind;
  face->closed = 0;
  return face;
}

bool RefitFacePart(ObjectRecord* face, const float* row1, const float* row2, const float* in, const float* out,
                   int16_t kind) {
  if (!face || face->kind != kind || face->rows != 2 || face->pointCount != 4 || face->closed || face->firstChild)
    return false;
  // The stored pointCount is not relied on alone: the chain must hold exactly four points. Nothing
  // in the face is written before this is settled, which is what lets a false result leave it
  // unchanged.
  OutlinePoint* points[4];
  OutlinePoint* p = face->firstPoint;
  for (OutlinePoint*& q : points) {
    if (!p) return false;
    q = p, p = p->next;
  }
  if (p) return false;
  const ObjectLook look = ChooseObjectLook(true);
  face->penColour = look.pen;
  face->fillColour = look.fill;
  face->width = look.width;
  face->penStyle = look.penStyle;
  face->fillStyle = look.fillStyle;
  face->rebuild3D = 1;
  const float* rows[2] = {row1, row2};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k) {
      // Points 0 and 1 come from row1, 2 and 3 from row2. For i = 3 the position is row2[3..5],
      // while the handles are in[3..5] and out[3..5], the same as for point 1.
      points[i]->position[k] = rows[i / 2][3 * (i % 2) + k];
      points[i]->inHandle[k] = in[3 * (i % 2) + k];
      points[i]->outHandle[k] = out[3 * (i % 2) + k];
    }
  // Both calls work from the points, so they follow the loop that writes them.
  RecomputeObjectExtents(face);
  AssignRowValuesToPoints(face);
  return true;
}
