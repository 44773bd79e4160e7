/*
 * Builds the parts of a rectangular opening: a lining of two four-point rows, one beyond each wall
 * face, then whatever the style adds. The lining replaces the old part list first, because the
 * style builders append to the list they find. Grill bars are made here from four corners in the
 * centre plane, the horizontal ones level and the vertical ones spread along the line between the
 * jambs; the other styles go to their own builders.
 */
#include "builders/opening_lining.h"

#include "builders/door_leaves.h"
#include "builders/door_window_styles.h"
#include "builders/garage_door.h"
#include "builders/opening_parts.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"
#include "core/program/profile/builders.h"

#include <cmath>
#include <initializer_list>

namespace {

// A quarter turn in radians, which turns the direction along the wall into the one across it.
constexpr float kHalfPi = 1.5707964f;
// How far the lining stands out of each wall face.
constexpr float kLiningProud = 2.1f;
// The lining's light grey, 16 bits a channel.
constexpr uint16_t kLiningGrey = 0xD0D0;

// Bars of a count pair drawn alone are wider: half widths by style and counts.
float GrillHalfWidth(const OpeningData* data) {
  // The sliding glass door is tested first, so its bars are 6 wide whatever the counts. Otherwise
  // one bar in a single direction is 4 wide, and a grid such as two by one has bars 2 wide.
  if (data->style == kStyleSlidingGlassDoor) return 3;
  if ((data->optionA == 1 && data->optionB == 0) || (data->optionA == 0 && data->optionB == 1)) return 2;
  return 1;
}

// One bar: its four points, reversed into the order the faces expect, finished and appended.
// False when a point could not be made.
bool AddGrillBar(ObjectRecord* opening, OpeningData* data, const float (*points)[3], const OpeningPointLook& look) {
  ObjectRecord* bar = CreateOpeningPart(opening, kOpeningGrillBar, 1);
  // A bar that cannot be created is skipped and the caller goes on to the next one; a failed point
  // ends the run.
  if (!bar) return true;
  for (int i = 0; i < 4; ++i) {
    if (!AppendOpeningPartPoint(bar, opening, points[i], look)) {
      // The bar has not entered the opening's list yet, so it is freed here and the bars appended
      // before it stay.
      FreeObject(bar);
      return false;
    }
  }
  bar->rows = 1;
  // Points given as 0, 1, 2, 3 end up as 3, 2, 1, 0, so a horizontal bar starts at the second
  // jamb.
  ReverseOutlineRows(bar);
  FinishOpeningPart(bar, true);
  AppendOpeningPartToList(data, bar);
  return true;
}

}  // namespace

void BuildOpeningGrillBars(ObjectRecord* opening, OpeningData* data, const float* a, const float* b, const float* c,
                           const float* d) {
  if (!opening || !data || !a || !b || !c || !d || !opening->parent) return;
  const float r = GrillHalfWidth(data);
  const OpeningPointLook look = OpeningMaterialLook(opening);
  const int32_t horizontal = data->optionB;
  const int32_t vertical = data->optionA;
  if (horizontal > 0) {
    // The bars leave one more space than their number. With a at -2 and b at -62, one bar has a
    // step of 30; at half width 2 it runs from -30 to -34, since y falls towards the head. Both
    // ends are measured from a, which keeps the bar level.
    const float step = std::fabs(a[1] - b[1]) / static_cast<float>(horizontal + 1);
    for (int32_t i = 1; i <= horizontal; ++i) {
      const float m = step * static_cast<float>(i);
      const float points[4][3] = {{a[0], a[1] - (m - r), a[2]},
                                  {a[0], a[1] - (m + r), a[2]},
                                  {d[0], a[1] - (m + r), d[2]},
                                  {d[0], a[1] - (m - r), d[2]}};
      if (!AddGrillBar(opening, data, points, look)) return;
    }
  }
  if (vertical > 0) {
    float length;
    // The angle and length are taken in plan, from x and z, so a difference in sill height does
    // not lengthen the spacing.
    const float angle = PolarFromPoints(a[0], a[2], d[0], d[2], &length);
    const float step = length / static_cast<float>(vertical + 1);
    // The vertical bars stand half a unit out of the centre plane, across the wall.
    float ox, oz;
    OffsetByPolar(angle + kHalfPi, 0.5f, &ox, &oz);
    for (int32_t i = 1; i <= vertical; ++i) {
      const float m = step * static_cast<float>(i);
      float lx, lz, hx, hz;
      // Near and far edge of the bar, measured from the first jamb. A length of 72 with two bars
      // gives a step of 24, so at half width 1 the edges lie at 23 and 25, then at 47 and 49.
      OffsetByPolar(angle, m - r, &lx, &lz);
      OffsetByPolar(angle, m + r, &hx, &hz);
      const float points[4][3] = {{a[0] + lx + ox, a[1], a[2] + lz + oz},
                                  {a[0] + lx + ox, b[1], a[2] + lz + oz},
                                  {a[0] + hx + ox, c[1], a[2] + hz + oz},
                                  {a[0] + hx + ox, d[1], a[2] + hz + oz}};
      if (!AddGrillBar(opening, data, points, look)) return;
    }
  }
}

void BuildStandardOpeningFrame(ObjectRecord* opening) {
  OpeningData* data = opening ? static_cast<OpeningData*>(opening->kindData) : nullptr;
  OpeningInputs in;
  // Leaving here, before anything is replaced, keeps the parts the opening already has.
  if (!ReadOpeningInputs(opening, data, OpeningNeeds::kDesignAndFloor, &in)) return;
  const float l = in.length;
  const float h = data->height;
  // Each jamb has its own sill height, so the lining's lower and upper edges follow jambs that
  // differ in y.
  const float sill1 = OpeningSillY(in, in.j1[1]);
  const float sill2 = OpeningSillY(in, in.j2[1]);
  const float side = in.thickness / 2 + kLiningProud;

  ObjectRecord* lining = CreateOpeningPart(opening, kOpeningFramePiece, 2);
  if (lining) {
    OpeningPointLook look;
    look.colour = {kLiningGrey, kLiningGrey, kLiningGrey};
    // Each pass adds one row, in the order second jamb sill and head, first jamb head and sill.
    // Both rows must run the same way round for their corners to pair up. A wall 12 thick puts
    // them at 8.1 and -8.1.
    for (float w : {side, -side}) {
      float points[4][3];
      OpeningLocalPoint(in, l, 0, w, sill2, points[0]);
      OpeningLocalPoint(in, l, h, w, sill2, points[1]);
      OpeningLocalPoint(in, 0, h, w, sill1, points[2]);
      OpeningLocalPoint(in, 0, 0, w, sill1, points[3]);
      for (const float* p : points) {
        if (!AppendOpeningPartPoint(lining, opening, p, look)) {
          // The unfinished lining belongs to no list yet, and the old list has not been touched.
          FreeObject(lining);
          return;
        }
      }
    }
    FinishOpeningPart(lining, false);
  }
  // Has to come before the switch, or the leaf and grill parts would be replaced along with the
  // old ones.
  ReplaceOpeningParts(data, lining);

  switch (data->style) {
    case kStyleHingedDoor:
    case kStylePocketDoor:
      BuildPanelDoorLeafParts(opening, data);
      break;
    case kStyleSlidingGlassDoor:
    case kStyleStandardWindow: {
      float a[3], b[3], c[3], d[3];
      OpeningLocalPoint(in, 0, 0, 0, sill1, a);
      OpeningLocalPoint(in, 0, h, 0, sill1, b);
      OpeningLocalPoint(in, l, h, 0, sill2, c);
      OpeningLocalPoint(in, l, 0, 0, sill2, d);
      BuildOpeningGrillBars(opening, data, a, b, c, d);
      break;
    }
    case kStyleGarageDoor:
      BuildGarageDoorParts(opening, data);
      break;
    case kStyleFrenchDoor:
      // A step set in the profile takes the place of the built-in French door leaf; the two are
      // not combined.
      if (auto leaf = CurrentBuildersProfile().frenchDoorLeafStep) leaf(opening, data);
      else BuildFrenchDoorLeafParts(opening, data);
      break;
    case kStyleNineLightDoor:
      BuildNineLightDoorLeafParts(opening, data);
      break;
    case kStyleBifoldDoor:
      BuildBifoldDoorLeafParts(opening, data);
      break;
    default:
      break;
  }
}
