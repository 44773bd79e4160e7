#include "builders/custom_opening_model.h"

#include <algorithm>
#include <cfloat>

#include "builders/custom_components.h"
#include "builders/opening_parts.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/geometry/flip.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"

namespace {

struct Fit {
  float angle = 0;      // the wall direction, J1 towards J2
  float centre[3] = {};  // the opening's centre between the jambs
  float lift = 0;       // E: the wall's base height and the opening's elevation
  float halfWall = 0;   // h: half the wall and 2.1
  float sx = 1, sy = 1;
  float hinge[2] = {};  // x, z
  float swing = 0;
};

// The copy of a definition object that becomes a part of the opening: its parent, layer and the
// opening's texture-scale pair.
ObjectRecord* PartCopy(ObjectRecord* source, ObjectRecord* opening) {
  ObjectRecord* r = DuplicateObject(source, nullptr, nullptr, 0, 0, false, kCopyPlain);
  if (!r) return nullptr;
  r->prev = r->next = nullptr;
  r->parent = nullptr;
  SetLayerOfObjectTree(r, opening->layer);
  r->valuePairs[0] = opening->valuePairs[4];
  r->valuePairs[4] = opening->valuePairs[4];
  return r;
}

// Curves flattened at the design's resolution for opening shapes.
void FlattenForOpenings(ObjectRecord* r, const DesignSettings* s) {
  FlattenObjectCurvesWithSteps(r, static_cast<int16_t>(std::clamp<int32_t>(int32_t{s->WindowDoorQuality}, 1, 1000)));
}

// Scaled about the origin in the front view: x by sx, y by sy (positions and handles).
void ScaleFront(ObjectRecord* r, float sx, float sy) {
  for (OutlinePoint* p = r->firstPoint; p; p = p->next)
    for (float* v : {p->position, p->inHandle, p->outHandle, p->fourth}) {
      v[0] *= sx;
      v[1] *= sy;
    }
}

// (x, z) turned about (cx, cz) by the angle, in the plan's sense of PolarFromPoints.
void TurnPlan(float* v, float cx, float cz, float angle) { RotatePointAboutCenter(&v[0], &v[2], cx, cz, angle); }
void TurnHandle(float* v, float angle) { RotatePointAboutCenter(&v[0], &v[2], 0, 0, angle); }

void TurnObject(ObjectRecord* r, float cx, float cz, float angle) {
  if (angle == 0) return;
  for (OutlinePoint* p = r->firstPoint; p; p = p->next) {
    TurnPlan(p->position, cx, cz, angle);
    TurnHandle(p->inHandle, angle);
    TurnHandle(p->outHandle, angle);
  }
}

// Into the wall: along the wall direction, to the opening's centre and up to its sill.
void PlaceInWall(ObjectRecord* r, const Fit& f) {
  for (OutlinePoint* p = r->firstPoint; p; p = p->next) {
    p->position[0] += f.centre[0];
    p->position[1] -= f.lift;
    p->position[2] += f.centre[2];
  }
}

void Finish(ObjectRecord* r, ObjectRecord* opening, OpeningData* d, bool mapping) {
  r->parent = opening;
  FinishOpeningPart(r, mapping);
  AppendOpeningPartToList(d, r);
}

// A solid part: its line in the elevation made a band as wide as its own line width, a flat
// piece just in front of the opening's centre line.
void AddSolidPart(ObjectRecord* q, ObjectRecord* opening, OpeningData* d, DesignSettings* s, const Fit& f) {
  ObjectRecord* r = PartCopy(q, opening);
  if (!r) return;
  MovePointYToZ(r, false);
  FlattenForOpenings(r, s);
  const int32_t alignment = r->alignment;
  r->alignment = 0;
  // The band is made in the plan, whatever the view.
  const int16_t orientation = s->viewOrientation;
  s->viewOrientation = 2;
  r = ThickenOutline(r, PlanPointsToDesign(r->width, s, 0), false);
  s->viewOrientation = orientation;
  if (!r) return;
  r->alignment = alignment;
  r->layer = opening->layer;
  const OpeningPointLook look = OpeningMaterialLook(opening);
  for (OutlinePoint* p = r->firstPoint; p; p = p->next) {
    for (float* v : {p->position, p->inHandle, p->outHandle, p->fourth}) {
      v[1] = v[2];
      v[2] = 0;
    }
    p->position[2] = 0.1f;
    ApplyOpeningPointLook(p, look);
    p->valuePairs[0] = p->valuePairs[1] = opening->valuePairs[4];
  }
  ScaleFront(r, f.sx, f.sy);
  TurnObject(r, 0, 0, f.angle);
  PlaceInWall(r, f);
  TurnObject(r, f.hinge[0], f.hinge[1], f.swing);
  Finish(r, opening, d, true);
}

void AddGlazingPart(ObjectRecord* g, ObjectRecord* opening, OpeningData* d, float vmax, float range, const Fit& f) {
  ObjectRecord* r = PartCopy(g, opening);
  if (!r) return;
  // The panes' depths run from 0.9 to 1.0; panes all of one value lie at 1.0.
  r->kindValues[4] = range != 0 ? (r->kindValues[4] - vmax) / range * 0.1f + 1.0f : 1.0f;
  ScaleFront(r, f.sx, f.sy);
  TurnObject(r, 0, 0, f.angle);
  PlaceInWall(r, f);
  const bool clear = r->kindValues[3] == 4.0f;
  const OpeningPointLook look = OpeningMaterialLook(opening);
  for (OutlinePoint* p = r->firstPoint; p; p = p->next) {
    if (clear) {
      p->materials[0] = p->materials[1] = 0;
      p->colourA = p->colourB = RGB16{65535, 65535, 65535};
    } else {
      ApplyOpeningPointLook(p, look);
    }
    p->valuePairs[0] = p->valuePairs[1] = opening->valuePairs[4];
  }
  if (clear) r->kind = 158;
  TurnObject(r, f.hinge[0], f.hinge[1], f.swing);
  Finish(r, opening, d, true);
}

// The cut-out laid just outside one face of the wall (front: side -1, back: +1); not swung.
void AddCutoutCopy(ObjectRecord* c, ObjectRecord* opening, OpeningData* d, DesignSettings* s, const Fit& f,
                   int side) {
  ObjectRecord* r = PartCopy(c, opening);
  if (!r) return;
  FlattenForOpenings(r, s);
  r->rows = 1;
  r->kind = kOpeningFramePiece;
  r->closed = 1;
  r->facingFlag = 1;
  ScaleFront(r, f.sx, f.sy);
  for (OutlinePoint* p = r->firstPoint; p; p = p->next) {
    p->position[2] += side * (f.halfWall + 1);
    TurnPlan(p->position, 0, 0, f.angle);
  }
  PlaceInWall(r, f);
  Finish(r, opening, d, false);
}

}  // namespace

void BuildCustomOpeningModel(ObjectRecord* opening) {
  if (!opening || !ActiveDesign || !ActiveDesign->settings || !ActiveDesign->workingFloor) return;
  auto* d = static_cast<OpeningData*>(opening->kindData);
  if (!opening->parent || !d) return;
  ReplaceOpeningParts(d, nullptr);
  OpeningInputs in;
  if (!ReadOpeningInputs(opening, d, OpeningNeeds::kDesignAndFloor, &in)) return;
  DesignSettings* s = ActiveDesign->settings;
  Fit f;
  f.angle = in.angle;
  float dx, dz;
  OffsetByPolar(in.angle, in.length / 2, &dx, &dz);
  f.centre[0] = in.j1[0] + dx;
  f.centre[1] = in.j1[1];
  f.centre[2] = in.j1[2] + dz;
  f.lift = in.baseHeight + d->elevation;
  f.halfWall = in.thickness / 2 + 2.1f;
  float wd = 0, hd = 0;
  MeasureProfileExtent(d, &wd, &hd);
  // A component without extent on an axis (no cut-out) keeps its size on that axis.
  f.sx = wd != 0 ? d->width / wd : 1.0f;
  f.sy = hd != 0 ? d->height / hd : 1.0f;
  const float* hinge = d->flip == 0 ? in.j2 : in.j1;
  f.hinge[0] = hinge[0];
  f.hinge[1] = hinge[2];
  f.swing = d->swingOrOffset;


  for (ObjectRecord* q = d->partLists[1]; q; q = q->next) AddSolidPart(q, opening, d, s, f);
  float vmax = -FLT_MAX, vmin = FLT_MAX;
  for (ObjectRecord* g = d->partLists[2]; g; g = g->next) {
    vmax = std::max(vmax, g->kindValues[4]);
    vmin = std::min(vmin, g->kindValues[4]);
  }
  for (ObjectRecord* g = d->partLists[2]; g; g = g->next) AddGlazingPart(g, opening, d, vmax, vmax - vmin, f);
  for (ObjectRecord* c = d->partLists[0]; c; c = c->next) {
    AddCutoutCopy(c, opening, d, s, f, -1);
    AddCutoutCopy(c, opening, d, s, f, 1);
  }
}
