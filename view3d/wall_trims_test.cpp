/*
 * Builds wall faces through the shared fixture and checks the trims that end up on the face's
 * attached list. A test makes a 120 inch wall, hangs a side record with trim codes on it, and only
 * then builds the face, because the trims are made along with it. Geometry is measured from the
 * vertices of the resulting items, while looks are checked against the fields of that record.
 */
#include "view3d/wall_trims.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/text/units.h"
#include "view3d/testing/wall_face_fixture.h"

namespace {

class WallTrimTest : public WallFaceTest {
 protected:
  // Hangs a zeroed record on side 0 of the wall's first point; a code of 0 asks for no trim. Call
  // it before Face.
  WallSideRecord* Record(ObjectRecord* wall, int32_t lower, int32_t crown = 0) {
    auto* record = static_cast<WallSideRecord*>(std::calloc(1, sizeof(WallSideRecord)));
    record->lowerCode = lower;
    record->crownCode = crown;
    for (int k = 0; k < 5; ++k) {
      record->materials[k] = 0;
      // Red carries the part index, so a strip's colour tells which part it was taken from.
      record->colours[k] = {static_cast<uint16_t>(k), 0, 0};
      record->valuePairs[k] = {100, 100};
    }
    wall->firstPoint->sides[0] = record;
    return record;
  }
  // Vertex y runs downwards, so heights are read as -y. An item without faces leaves low above
  // high.
  static void HeightRange(const RenderItem* item, float* low, float* high) {
    *low = 1e9f, *high = -1e9f;
    for (const RenderFace* f = item->faces; f; f = f->next)
      for (int k = 0; k < f->count; ++k) {
        *low = std::min(*low, -f->vertices[k].y);
        *high = std::max(*high, -f->vertices[k].y);
      }
  }
  // The along-wall extents (x for a wall along +x) of the faces that face the room, merged.
  static std::vector<std::pair<float, float>> Bands(const RenderItem* item, bool vertical) {
    std::vector<std::pair<float, float>> bands;
    for (const RenderFace* f = item->faces; f; f = f->next) {
      if (f->normal[2] == 0) continue;  // the sides joining the wall carry no normal
      float lo = 1e9f, hi = -1e9f;
      for (int k = 0; k < f->count; ++k) {
        const float c = vertical ? -f->vertices[k].y : f->vertices[k].x;
        lo = std::min(lo, c);
        hi = std::max(hi, c);
      }
      bool merged = false;
      // Faces that touch or overlap within 0.001 count as one band, so the several faces of one
      // rail give one entry, while rails at 0 to 4 and 19 to 23 stay apart.
      for (auto& b : bands)
        if (lo <= b.second + 1e-3f && hi >= b.first - 1e-3f) {
          b = {std::min(b.first, lo), std::max(b.second, hi)};
          merged = true;
        }
      if (!merged) bands.push_back({lo, hi});
    }
    return bands;
  }
};

TEST_F(WallTrimTest, PanelledWainscotOfATenFootFaceHasThreeRailsAndSixStiles) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {});
  WallSideRecord* record = Record(wall, 260);  // panelled, 42 in
  RenderItem* face = Face(OutlineOf(wall, 96), wall, 0);
  ASSERT_EQ(Count(face->attached), 3);
  const RenderItem* panel = face->attached;
  const RenderItem* rails = panel->next;
  const RenderItem* stiles = rails->next;
  for (const RenderItem* t : {panel, rails, stiles}) EXPECT_EQ(t->kind, kPanelledWainscotOwnerKind);
  float low = 0, high = 0;
  HeightRange(panel, &low, &high);
  // The panel runs from 4 to 38, leaving the 4 inch bottom and top rails uncovered.
  EXPECT_FLOAT_EQ(low, 4);
  EXPECT_FLOAT_EQ(high, 42 - 4);
  // round(38 / 12) = 3 rails 19 apart, the lowest on the floor and the highest ending at 42.
  const auto railBands = Bands(rails, true);
  ASSERT_EQ(railBands.size(), 3u);
  // The rails span 0 to 4, 19 to 23 and 38 to 42.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(railBands[i].first, 19.0f * i, 1e-3);
    EXPECT_NEAR(railBands[i].second, 19.0f * i + 4, 1e-3);
  }
  // round(116 / 18) = 6 stiles 23.2 apart.
  EXPECT_EQ(Bands(stiles, false).size(), 6u);
  // Addresses are compared, not values: the items must refer to the record's own colours.
  EXPECT_EQ(rails->look2.colourRef, &record->colours[kTrimRail]);
  EXPECT_EQ(panel->look2.colourRef, &record->colours[kTrimPanelAndStile]);
  EXPECT_EQ(stiles->trimListRef, face->trimListRef);
}

TEST_F(WallTrimTest, MetricWainscotHeightIsTakenInCentimetres) {
  // Set before the face is built, since the wainscot height is chosen during that build.
  settings()->readoutSystem = 4;
  ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {});
  Record(wall, 132);
  RenderItem* face = Face(OutlineOf(wall, 96), wall, 0);
  ASSERT_NE(face->attached, nullptr);
  float low = 0, high = 0;
  HeightRange(face->attached, &low, &high);
  // 90 cm is about 35.43 inches, so the panel ends near 31.43, one 4 inch rail lower.
  EXPECT_NEAR(high, CentimetresToInches(90) - 4, 1e-3);
  EXPECT_NEAR(WainscotTrimHeight, CentimetresToInches(90), 1e-4);
}

TEST_F(WallTrimTest, StripsTakeTheLooksOfTheirPartAndStandOffTheFace) {
  struct Case {
    int32_t lower, crown;
    int16_t kind;
    WallTrimPart part;
  };
  const Case cases[] = {{11, 0, 63, kTrimBaseboard}, {0, 67, 159, kTrimCrown}, {6144, 0, 132, kTrimPlainWainscot}};
  for (const Case& c : cases) {
    ObjectRecord* wall = Wall({{0, 0, 0}, {120, 0, 0}}, 0, {});
    WallSideRecord* record = Record(wall, c.lower, c.crown);
    // The other parts keep material 0, so a strip that took its look from the wrong part fails the
    // checks below.
    record->materials[c.part] = 7;
    RenderItem* face = Face(OutlineOf(wall, 96), wall, 0);
    ASSERT_EQ(Count(face->attached), 1) << c.kind;
    const RenderItem* strip = face->attached;
    EXPECT_EQ(strip->kind, c.kind);
    EXPECT_EQ(strip->look2.materialId, 7);
    EXPECT_EQ(strip->look2.materialRef, &record->materials[c.part]);
    EXPECT_EQ(strip->colour2.red, c.part);
    // The first side's face stands at z 5; the strip 0.75 beyond it.
    EXPECT_NEAR(std::fabs(strip->faces->vertices[0].z - 5), 0.75f, 1e-4) << c.kind;
  }
}

}  // namespace
