/*
 * Turns one deck edge into a child steps object. The edge is measured and the design's width cut
 * to fit before anything is created, then the object gets a two-point outline on the edge and an
 * OpeningData record that ties it to its two host points.
 */
#include "core/kinds/deck_steps.h"

#include "core/kinds/opening_data.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/text/units.h"

#include <cstdlib>

void AddDeckStepOnEdge(ObjectRecord* deck, OutlinePoint* a, OutlinePoint* b) {
  DesignSettings* s = ActiveSettings();
  if (!deck || !a || !b || !s || !ActiveDesign) return;
  float length = 0;
  float angle = PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], &length);
  float height = DesignToPlanPoints(s->deckStepHeight, s, 0);
  float width = DesignToPlanPoints(s->deckStepWidth, s, 0);
  // With a wider default, an edge of 40 gives steps of 35, which leaves 2.5 plan points free at
  // each end.
  if (width > length - 5.0f) width = length - 5.0f;
  // An edge of 5 plan points or less leaves no room for steps.
  if (width <= 0.0f) return;
  float sx = 0, sz = 0, ex = 0, ez = 0;
  // The near and far ends, measured from a: an edge of 100 with steps of 36 puts them at 32 and
  // 68.
  OffsetByPolar(angle, length / 2 - width / 2, &sx, &sz);
  OffsetByPolar(angle, length / 2 + width / 2, &ex, &ez);
  // The steps draw in the skylight pen colour, which the window colour setting holds.
  const RGB16 pen = s->windowColour;
  ObjectRecord* steps = CreateObject(ObjectKind::Steps, 0, 1, &pen, &kNoColour, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                     nullptr, ActiveDesign->workingFloor, nullptr);
  if (!steps) return;
  steps->material1 = 0;
  steps->rows = 1;
  // Until the deck takes the steps as a child nothing else owns them, so a failure here has to
  // free them.
  if (!AppendChildObject(steps, deck)) {
    FreeObject(steps);
    return;
  }
  steps->layer = ActiveDesign->workingFloor;
  AppendOutlinePoint(CreatePointAt(a->position[0] + sx, 0, a->position[2] + sz), steps);
  AppendOutlinePoint(CreatePointAt(a->position[0] + ex, 0, a->position[2] + ez), steps);
  RecomputeObjectExtents(steps);
  // calloc leaves every field that is not set below at zero.
  auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
  if (!data) return;
  data->kind = ObjectKind::Steps;
  data->hostPointA = a;
  data->hostPointB = b;
  // The near end plus half a width, which comes to half the edge; centreToB takes the rest, so the
  // two add up to the length.
  data->centreFromA = length / 2 - width / 2 + width / 2;
  data->centreToB = length - data->centreFromA;
  data->width = width;
  data->height = height;
  data->optionA = s->deckStepHandrails[0] ? 1 : 0;
  data->optionB = s->deckStepHandrails[1] ? 1 : 0;
  for (OpeningData::Side& side : data->sides) {
    side.textureWidth = side.textureHeight = 100;
    side.colour = kNoColour;
  }
  steps->pointCount = 2;
  steps->kindData = data;
}
