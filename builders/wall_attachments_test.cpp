/*
 * Checks fitting, deletion and re-linking of wall attachments on small walls built for the
 * purpose. Nearly every wall runs along x from 0, so a jamb's expected x is simply its distance
 * from point A. The fixture swaps the message event for one that stores the text, which lets a
 * test count messages without a dialog. Openings are attached first, then given their width, and
 * take their final outline from the fit under test.
 */
#include "builders/wall_attachments.h"

#include "builders/testing/wall_fixture.h"
#include "builders/wall_builder.h"
#include "core/program/builder_steps.h"
#include "core/program/model_events.h"
#include "platform/base/msgbox.h"

#include <string>
#include <vector>

namespace {

class FitTest : public WallTest {
 protected:
  void SetUp() override {
    WallTest::SetUp();
    // Saved after the base set-up and before the handler is replaced, so TearDown puts back what
    // the base class left.
    saved_ = TheModelEvents();
    // The handler captures nothing and reaches the list through the static Messages(). That list
    // outlives a test, hence the clear below.
    TheModelEvents().message = [](const char*, const char* text, UINT) {
      Messages().push_back(text);
      return IDOK;
    };
    Messages().clear();
  }
  void TearDown() override {
    TheModelEvents() = saved_;
    WallTest::TearDown();
  }
  static std::vector<std::string>& Messages() {
    static std::vector<std::string> m;
    return m;
  }
  ObjectRecord* Opening(ObjectRecord* wall, int16_t kind, float centre, float width) {
    ObjectRecord* o = Attach(wall, kind, 0, centre);
    // Changes the record alone; the jambs follow at the next fit.
    OpeningOf(o)->width = width;
    return o;
  }
  static OpeningData* OpeningOf(const ObjectRecord* o) { return static_cast<OpeningData*>(o->kindData); }
  static void MoveEnd(ObjectRecord* wall, float x) { wall->firstPoint->next->position[0] = x; }

 private:
  ModelEvents saved_;
};

// One opening on a straight wall of length `segment`; `kept` false means that the fit must delete
// it and return 1.
struct FitCase {
  const char* what;
  float segment, centre, width;
  bool kept;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.what; }

class FitCaseTest : public FitTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitCaseTest, KeepsTheDistanceFromAOrDeletes) {
  const FitCase& c = GetParam();
  ObjectRecord* wall = Wall({{0, 0, 0}, {c.segment, 0, 0}});
  ObjectRecord* window = Opening(wall, ObjectKind::Window, c.centre, c.width);
  EXPECT_EQ(FitWallAttachments(wall), c.kept ? 0 : 1) << c.what;
  if (!c.kept) {
    EXPECT_EQ(wall->firstChild, nullptr);
    // The window has been freed here, so nothing of it may be read.
    return;
  }
  ASSERT_EQ(wall->firstChild, window);
  const OpeningData* d = OpeningOf(window);
  EXPECT_FLOAT_EQ(d->centreFromA, c.centre);
  EXPECT_FLOAT_EQ(d->centreFromA + d->centreToB, c.segment);
  EXPECT_FLOAT_EQ(window->firstPoint->position[0], c.centre - c.width / 2);
  EXPECT_FLOAT_EQ(window->firstPoint->next->position[0], c.centre + c.width / 2);
  EXPECT_EQ(window->pointCount, 2);
}

// The limit is the segment plus 5. Third case: the far jamb 35 equals the limit 35 and stays.
// Fourth: centre 10 is less than half the width, 15. Fifth: width 45 equals the limit 45 and goes,
// though both jambs would pass their own tests.
INSTANTIATE_TEST_SUITE_P(Cases, FitCaseTest,
                         ::testing::Values(FitCase{"36 wide at 20 on 40", 40, 20, 36, true},
                                           FitCase{"the same on 32", 32, 20, 36, false},
                                           FitCase{"far jamb 5.0 past B", 30, 25, 20, true},
                                           FitCase{"first jamb before A", 200, 10, 30, false},
                                           FitCase{"as wide as the segment and margin", 40, 22.5f, 45, false},
                                           FitCase{"lengthened: moved with its distance to B", 300, 50, 30, true}));

TEST_F(FitTest, SeveralDeletionsGiveOneMessageAndSpacingDimensionsNone) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {40, 0, 0}});
  Opening(wall, ObjectKind::Window, 10, 50);
  Opening(wall, ObjectKind::Door, 10, 60);
  EXPECT_EQ(FitWallAttachments(wall), 2);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "The wall is not long enough to fit all of the attachments, requiring one or more windows, doors, or "
            "electrical/plumbing fixtures to be removed.");
  Messages().clear();
  // Subtype 138 is deleted like the others but not counted, so the result is 0 and no message is
  // raised.
  for (int i = 0; i < 2; ++i) Opening(wall, ObjectKind::WallFixture, 10, 60)->subtype = 138;
  EXPECT_EQ(FitWallAttachments(wall), 0);
  EXPECT_EQ(wall->firstChild, nullptr);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FitTest, ThirdPointStandsOffTheWallLine) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {100, 0, 0}});
  ObjectRecord* accessory = Opening(wall, ObjectKind::WallAccessory, 50, 20);
  // The fit sets a third point where there is one and does not add it, so the test appends it, at
  // the origin.
  AppendOutlinePoint(CreatePointAt(0, 0, 0), accessory);
  OpeningOf(accessory)->swingOrOffset = 2;  // below the least offset of 6.0
  OpeningOf(accessory)->flip = 1;
  ObjectRecord* fixture = Opening(wall, ObjectKind::WallFixture, 20, 10);
  AppendOutlinePoint(CreatePointAt(0, 0, 0), fixture);
  OpeningOf(fixture)->height = 8;
  FitWallAttachments(wall);
  const OutlinePoint* third = PointAtIndex(accessory, 2);
  EXPECT_NEAR(third->position[0], 50.0f, 1e-4f);
  EXPECT_NEAR(third->position[2], -11.0f, 1e-4f);  // 6.0 plus half the thickness, to the left
  EXPECT_EQ(accessory->pointCount, 3);
  third = PointAtIndex(fixture, 2);
  EXPECT_NEAR(third->position[0], 20.0f, 1e-4f);
  EXPECT_NEAR(third->position[2], 8.0f, 1e-4f);  // flip 0: to the right, at its height
}

// Fitting ran after every read of a design and every undo, and deleted the openings that no
// longer fitted there: what was stored must come back as it was.
TEST_F(FitTest, ReadOrUndoKeepsAMisfit) {
  // The limit is 35 and the window is 36 wide, a misfit by the first test.
  ObjectRecord* wall = Wall({{0, 0, 0}, {30, 0, 0}});
  ObjectRecord* window = Opening(wall, ObjectKind::Window, 20, 36);
  window->firstPoint->position[0] = 2;
  {
    // The scope ends with the braces; the same call after it deletes the same window.
    StoredDesignRestoreScope restoring;
    EXPECT_EQ(TheBuilderSteps().fitWallAttachments(wall), 0);
  }
  ASSERT_EQ(wall->firstChild, window);
  EXPECT_FLOAT_EQ(window->firstPoint->position[0], 2.0f);
  EXPECT_FLOAT_EQ(OpeningOf(window)->centreFromA, 20.0f);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(FitWallAttachments(wall), 1);
  EXPECT_EQ(wall->firstChild, nullptr);
}

TEST_F(FitTest, SegmentLengthWithMarginAtBOnly) {
  // Sides of 30 and 40 give a distance of 50, and the margin is added once.
  ObjectRecord* wall = Wall({{0, 0, 0}, {30, 0, 40}});
  float zero = -1, length = -1;
  EXPECT_FLOAT_EQ(SegmentLengthWithMargin(wall->firstPoint, wall->firstPoint->next, &zero, &length), 55.0f);
  EXPECT_EQ(zero, 0.0f);
  EXPECT_FLOAT_EQ(length, 50.0f);
  float untouched = 7;
  EXPECT_EQ(SegmentLengthWithMargin(nullptr, wall->firstPoint, &untouched, &untouched), 0.0f);
  EXPECT_EQ(untouched, 7.0f);
}

TEST_F(FitTest, ReferencesFollowReplacedPointsAndMovedChildren) {
  ObjectRecord* a = Wall({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
  ObjectRecord* b = Wall({{0, 0, 50}, {100, 0, 50}});
  ObjectRecord* first = Opening(a, ObjectKind::Door, 20, 10);
  ObjectRecord* second = Attach(a, ObjectKind::Window, 1, 20);
  ObjectRecord* onB = Opening(b, ObjectKind::Window, 30, 10);
  OutlinePoint* middle = a->firstPoint->next;
  // As when the middle point is removed: it is B for the door and A for the window, and afterwards
  // both openings span first to last point.
  ReplaceAttachmentSegmentRef(a, middle, a->firstPoint, LastPoint(a));
  EXPECT_EQ(OpeningOf(first)->hostPointB, LastPoint(a));
  EXPECT_EQ(OpeningOf(second)->hostPointA, a->firstPoint);
  MoveAllAttachmentsToWall(a, b);
  EXPECT_EQ(a->firstChild, nullptr);
  // The wall's own child stays at the head and the moved ones follow in their old order.
  ASSERT_EQ(b->firstChild, onB);
  EXPECT_EQ(onB->next, first);
  EXPECT_EQ(first->next, second);
  EXPECT_EQ(first->parent, b);
  EXPECT_EQ(second->parent, b);
}

}  // namespace
