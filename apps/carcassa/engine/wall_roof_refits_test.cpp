// Carcassa's wall and roof refits: a door that no longer fits its wall goes with the wall-level
// message, a lone wall-linked fixture without one; a rebuilt wall's box is that of its new body;
// a roof's skylights are refitted without a word where Casarix tells the user.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/carcassa/engine/stair_generators.h"
#include "apps/carcassa/program/carcassa_program.h"
#include "builders/testing/roof_attachment_fixture.h"
#include "core/program/program_profile.h"
#include "core/testing/inch_fixture.h"
#include "apps/casarix/program/casarix_profile.h"

namespace {

using namespace roof_testing;

class CabinetRefitTest : public InchObjectTest {
 protected:
  CaughtMessages messages_;
};

TEST_F(CabinetRefitTest, AnAttachmentThatNoLongerFitsGoesWithTheWallsMessageUnlessLinked) {
  struct Case {
    int16_t kind;
    int32_t subtype;
    size_t messages;
  };
  for (const Case c : {Case{ObjectKind::Door, 0, 1}, Case{ObjectKind::WallFixture, 138, 0}}) {
    Messages().clear();
    ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
    ObjectRecord* door = Attach(wall, c.kind, 0, 50);
    door->subtype = c.subtype;
    Opening(door)->width = 36;
    ASSERT_EQ(FitWallAttachmentsForCabinet(wall), 0) << "36 wide fits 100";
    ASSERT_EQ(wall->firstChild, door);
    // The wall shortened to 30: the 36 of the attachment no longer fit.
    wall->firstPoint->next->position[0] = 30;
    EXPECT_EQ(FitWallAttachmentsForCabinet(wall), c.subtype == 138 ? 0 : 1) << c.kind;
    EXPECT_EQ(wall->firstChild, nullptr) << c.kind;
    ASSERT_EQ(Messages().size(), c.messages) << c.kind;
    if (c.messages)
      EXPECT_EQ(Messages()[0],
                "The wall is not long enough to fit all of the attachments, requiring one or more windows, doors, or "
                "electrical/plumbing fixtures to be removed.");
  }
}

TEST_F(CabinetRefitTest, ARebuiltWallsBoxIsItsNewBodys) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  wall->kindValues[0] = 96;
  wall->kindValues[1] = 6;
  std::fill(wall->box, wall->box + 6, 0.0f);
  ASSERT_EQ(RebuildWallAttachmentsForCabinet(wall), wall);
  const auto* body = static_cast<const ObjectRecord*>(wall->kindData);
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->firstPoint, nullptr);
  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  for (const ObjectRecord* part = body; part; part = part->next)
    for (const OutlinePoint* p = part->firstPoint; p; p = p->next)
      for (int k = 0; k < 3; k += 2) {
        lo[k] = std::min(lo[k], p->position[k]);
        hi[k] = std::max(hi[k], p->position[k]);
      }
  // The box holds min y, x, z, then max y, x, z.
  for (int k = 0; k < 3; k += 2) {
    EXPECT_FLOAT_EQ(wall->box[1 + k / 2], lo[k]) << k;
    EXPECT_FLOAT_EQ(wall->box[4 + k / 2], hi[k]) << k;
  }
  // Anything but a wall is left as it is.
  ObjectRecord* other = Make(ObjectKind::Railing, {{0, 0, 0}, {10, 0, 0}});
  EXPECT_EQ(RebuildWallAttachmentsForCabinet(other), other);
  EXPECT_EQ(other->kindData, nullptr);
}

TEST_F(CabinetRefitTest, ASkylightLeftOutsideAShrunkenRoofGoesSilentlyInCarcassa) {
  struct Case {
    const ProgramProfile* profile;
    size_t messages;
  };
  for (const Case c : {Case{&CasarixProfile(), 1}, Case{&CarcassaProfile(), 0}}) {
    Messages().clear();
    ScopedProgramProfile as(*c.profile);
    ObjectRecord* roof = RectangleRoof({{0, 0, 0}, {200, 0, 0}, {200, 0, 100}, {0, 0, 100}}, kRoofGable, 10);
    PlaceSkylight(roof, Surface(roof, kRoofSideP1P2), kSkylightRectangle, 160, 20, 20, 10);
    ObjectRecord* kept = PlaceSkylight(roof, Surface(roof, kRoofSideP1P2), kSkylightCircle, 40, 20, 20, 20);
    for (const int corner : {1, 2}) PointAtIndex(roof, corner)->position[0] = 100;
    RebuildRoof(roof);
    FitRoofAttachmentsForCabinet(roof);
    EXPECT_EQ(Children(roof, ObjectKind::Skylight), (std::vector<ObjectRecord*>{kept}));
    EXPECT_EQ(Messages().size(), c.messages);
    EXPECT_FLOAT_EQ(roof->box[4], 100.0f) << "the roof's extents (its largest x) are its outline's again";
  }
}

}  // namespace
