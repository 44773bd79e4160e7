/*
 * Generates the visible parts of wall fixtures and wall accessories from their stored opening
 * data. A fixture gets a fresh copy of its symbol template, which takes over the old parts' looks
 * and is then stretched, turned and moved to its host segment. An accessory gets a single two-row
 * face computed from its jambs. In both cases the old parts are given up only after the new ones
 * exist: the fixture still reads looks from them, and the accessory keeps them if building fails.
 */
#include "builders/wall_fixtures.h"

#include "builders/opening_parts.h"
#include "builders/structure_services.h"
#include "builders/wall_segment.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/geometry/mapping_bounds.h"
#include "core/geometry/curve_rows.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"
#include "core/program/profile/builders.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.14159265f;
constexpr int32_t kSubtypeWallDimension = 138;
// The depth a fixture stands off an object that is not a wall, design units.
constexpr float kNonWallDepth = 4.0f;
bool IsStretchedFixture(int32_t subKind) {
  return subKind == ObjectKind::Bath || subKind == ObjectKind::Spa || subKind == ObjectKind::Shower;
}

// What a rebuilt part keeps of the part it replaces: its looks, not its geometry.
void CarryLooks(const ObjectRecord* from, ObjectRecord* to) {
  to->material1 = from->material1;
  to->material2 = from->material2;
  to->material3 = from->material3;
  to->material4 = from->material4;
  to->material5 = from->material5;
  to->penColour = from->penColour;
  to->fillColour = from->fillColour;
  to->colour2 = from->colour2;
  to->colour3 = from->colour3;
  to->colour4 = from->colour4;
  to->colour5 = from->colour5;
  for (int i = 0; i < 5; ++i) to->valuePairs[i] = from->valuePairs[i];
  // Points are paired by their order and the walk ends with the shorter outline, so surplus points
  // of the new part keep what the template gave them.
  const OutlinePoint* p = from->firstPoint;
  for (OutlinePoint* q = to->firstPoint; p && q; p = p->next, q = q->next) {
    q->materials[0] = p->materials[0];
    q->materials[1] = p->materials[1];
    q->colourA = p->colourA;
    q->colourB = p->colourB;
    q->valuePairs[0] = p->valuePairs[0];
    q->valuePairs[1] = p->valuePairs[1];
  }
}

// Looks at x and z only, the two components that stretching and turning change.
bool IsZeroHandle(const float* h) { return h[0] == 0 && h[2] == 0; }

}  // namespace

void PlaceWallFixtureParts(ObjectRecord* fixture) {
  const DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s || !fixture || !fixture->kindData) return;
  // Has to return before the old chain is detached below, so that a wall dimension keeps its
  // parts.
  if (fixture->subtype == kSubtypeWallDimension) return;
  const auto* d = static_cast<const OpeningData*>(fixture->kindData);

  // The old chain is taken off the fixture first, so that secondChild afterwards holds new parts
  // alone and the two chains can be walked side by side.
  ObjectRecord* old = fixture->secondChild;
  fixture->secondChild = nullptr;
  const float origin[2] = {0.0f, 0.0f};
  // A zero origin leaves the copy at the template's own coordinates, which the box and pivot below
  // are measured in.
  TheStructureServices().addFixtureSymbolParts(fixture, static_cast<int16_t>(fixture->subtype), origin);
  {
    const ObjectRecord* from = old;
    for (ObjectRecord* to = fixture->secondChild; from && to; from = from->next, to = to->next) CarryLooks(from, to);
  }

  float box[6];
  ResetBox(box);
  for (ObjectRecord* part = fixture->secondChild; part; part = part->next)
    AccumulateObjectExtents(part, false, box, false);
  // The box: min y, min x, min z, max y, max x, max z. The template's back edge is its edge of
  // smallest z; it turns about the middle of that edge.
  const float cx = (box[1] + box[4]) / 2;
  const float cz = box[2];

  if (const ObjectRecord* parent = fixture->parent) {
    const float wallBase = DesignToPlanPoints(parent->kindValues[kWallAutoFlooringDepth], s, 0);
    const float depth = parent->kind == ObjectKind::Wall ? parent->width : kNonWallDepth;
    // Distance from the wall line to the fixture's back: half the wall's thickness in plan units
    // plus the profile's gap. A wall 12 thick with a gap of 0.1 gives 6.1.
    const float half = DesignToPlanPoints(depth, s, 0) / 2 + CurrentBuildersProfile().wallFixtureFaceGap;
    // These stay zero without both host points; the parts are then still stretched and lifted, but
    // neither turned nor moved in plan.
    float ox = 0, oz = 0, turn = 0;
    if (d->hostPointA && d->hostPointB) {
      const float* a = d->hostPointA->position;
      const float* b = d->hostPointB->position;
      float length;
      const float theta = PolarFromPoints(a[0], a[2], b[0], b[2], &length);
      float px, pz, sx, sz;
      OffsetByPolar(theta, d->centreFromA, &px, &pz);
      const bool flipped = d->flip != 0;
      // Steps off the wall line at a right angle, to opposite sides for flipped and unflipped
      // fixtures.
      OffsetByPolar(flipped ? theta + kHalfPi : theta - kHalfPi, half, &sx, &sz);
      ox = a[0] + px + sx;
      oz = a[2] + pz + sz;
      // The extra half turn keeps the back edge towards the wall when the fixture stands on the
      // other side.
      turn = flipped ? theta + kPi : theta;
    }
    float scaleX = 1, scaleZ = 1;
    if (IsStretchedFixture(fixture->subtype)) {
      // A template without extent along an axis keeps its size along it.
      if (box[4] != box[1]) scaleX = d->width / (box[4] - box[1]);
      if (box[5] != box[2]) scaleZ = d->height / (box[5] - box[2]);
    }
    const bool stretch = scaleX != 1 || scaleZ != 1;
    // Height grows towards negative y, so this sum is subtracted: a base of 2 and an elevation of
    // 10 take a point from y 0 to -12.
    const float drop = wallBase + d->elevation;
    for (ObjectRecord* part = fixture->secondChild; part; part = part->next) {
      for (OutlinePoint* p = part->firstPoint; p; p = p->next) {
        // Stretching comes before turning because the scales belong to the template's own axes.
        // Handles are offsets from their point, so they are scaled and turned about 0, 0 and never
        // moved.
        if (stretch) {
          if (!IsZeroHandle(p->inHandle)) ScalePointAbout(&p->inHandle[0], &p->inHandle[2], 0, 0, scaleX, scaleZ);
          ScalePointAbout(&p->position[0], &p->position[2], cx, cz, scaleX, scaleZ);
          ScalePointAbout(&p->outHandle[0], &p->outHandle[2], 0, 0, scaleX, scaleZ);
        }
        if (turn != 0) {
          if (!IsZeroHandle(p->inHandle)) RotatePointAboutCenter(&p->inHandle[0], &p->inHandle[2], 0, 0, turn);
          RotatePointAboutCenter(&p->position[0], &p->position[2], cx, cz, turn);
          RotatePointAboutCenter(&p->outHandle[0], &p->outHandle[2], 0, 0, turn);
        }
        // Added after the turn, so the pivot (cx, cz) ends at (cx + ox, cz + oz).
        OffsetPoint2D(&p->position[0], &p->position[2], ox, oz);
        p->position[1] -= drop;
      }
      FinishOpeningPart(part, true);
    }
  }
  // Freed last, since the looks were read from these parts.
  FreeObjectList(old);
}

void BuildAccessoryFace(ObjectRecord* accessory) {
  OpeningData* data = accessory ? static_cast<OpeningData*>(accessory->kindData) : nullptr;
  OpeningInputs in;
  // A null accessory arrives here with null data, and a false result ends the call with the
  // existing parts untouched.
  if (!ReadOpeningInputs(accessory, data, OpeningNeeds::kDesignAndFloor, &in)) return;
  const bool flipped = data->flip != 0;
  // The thickness is already in plan units and only the offset is converted: a wall 12 thick and
  // an offset of 6 plan units give 6 + 6 = 12 from the wall line.
  const float out = in.thickness / 2 + DesignToPlanPoints(data->swingOrOffset, in.settings, 0);
  const float w = flipped ? out : -out;
  // Each jamb has its own sill height, so the face follows a host whose ends differ in y.
  const float sill1 = OpeningSillY(in, in.j1[1]);
  const float sill2 = OpeningSillY(in, in.j2[1]);
  const float h = data->height;

  ObjectRecord* face = CreateOpeningPart(accessory, kOpeningAccessoryFace, 2, 0, 0);
  if (!face) return;
  face->material2 = face->material3 = accessory->material2;
  face->colour2 = face->colour3 = accessory->colour2;
  face->valuePairs[0] = face->valuePairs[1] = accessory->valuePairs[0];
  OpeningPointLook look;
  look.material = accessory->material2;
  look.colour = accessory->colour2;
  look.setPairs = true;
  look.pairFirst = accessory->valuePairs[0].first;
  look.pairSecond = accessory->valuePairs[0].second;
  float points[4][3];
  // Both rows run from the far jamb back to the first, sill row before head row; the two rows must
  // share one direction to pair up across the face.
  OpeningLocalPoint(in, in.length, 0, w, sill2, points[0]);
  OpeningLocalPoint(in, 0, 0, w, sill1, points[1]);
  OpeningLocalPoint(in, in.length, h, w, sill2, points[2]);
  OpeningLocalPoint(in, 0, h, w, sill1, points[3]);
  for (const float* p : points) {
    if (!AppendOpeningPartPoint(face, accessory, p, look)) {
      // The face is not yet among the accessory's parts, so it is freed here and the earlier parts
      // remain.
      FreeObject(face);
      return;
    }
  }
  // Reverses each row in itself, so a flipped face runs from the first jamb to the far one while
  // the sill row stays first.
  if (flipped && CurrentBuildersProfile().flippedAccessoryReversesRows) ReverseOutlineRows(face);
  ReplaceOpeningParts(data, face);
  FinishOpeningPart(face, true);
}
