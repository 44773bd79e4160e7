/*
 * Rebuilds the generated parts of fences and edgings with known outlines and checks where the
 * parts lie, what look they take and when they are left alone. Fence makes an object whose style,
 * colours and custom sizes are set; a test may then change a point or a size before
 * RebuildFenceParts fills kindData. Parts turns that linked list into values that compare in
 * order, while the edging tests walk the list or watch the model events. Those events outlive a
 * single test, so they have to be put back.
 */
#include "core/kinds/derived_parts.h"

#include "core/program/model_events.h"
#include "core/records/group.h"
#include "core/program/model_events.h"
#include "core/records/outline.h"
#include "core/testing/inch_fixture.h"

#include <string>
#include <vector>

namespace {

// One generated part as it lies along an edge on +x: its point count and its extent on x
// (posts: their centre).
struct Placed {
  int32_t points;
  float from, to;
  // Positions are float results, so ends within 0.001 count as equal, but the point count must
  // match exactly.
  bool operator==(const Placed& o) const {
    return points == o.points && std::abs(from - o.from) < 1e-3f && std::abs(to - o.to) < 1e-3f;
  }
};

// GoogleTest finds this through the argument's type and prints the numbers when a comparison
// fails.
std::ostream& operator<<(std::ostream& os, const Placed& p) {
  return os << "{" << p.points << ", " << p.from << ", " << p.to << "}";
}

class DerivedPartsTest : public InchObjectTest {
 protected:
  // The style goes in material1; material2 and colour2 are the look the posts are expected to
  // take. A test that wants a gate sets the first point's kind afterwards, before the rebuild.
  ObjectRecord* Fence(int32_t style, std::initializer_list<XYZ> points, uint8_t closed = 0) {
    ObjectRecord* f = Make(ObjectKind::Fence, points, closed);
    f->material1 = style;
    f->material2 = 850;
    f->colour2 = {1, 2, 3};
    // Custom sizes in inches: span 6, span height 30, post height 36, post width 3, gate 40.
    const float custom[5] = {6, 30, 36, 3, 40};
    for (int i = 0; i < 5; ++i) f->kindValues[i] = custom[i];
    return f;
  }
  // The result keeps the list's order, so expected values must be written in that order too. An
  // owner without parts gives an empty result.
  static std::vector<Placed> Parts(const ObjectRecord* owner) {
    std::vector<Placed> v;
    for (const ObjectRecord* p = static_cast<const ObjectRecord*>(owner->kindData); p; p = p->next) {
      if (p->subtype == kFencePostSubtype) {
        const float c = (p->box[1] + p->box[4]) / 2;
        v.push_back({p->pointCount, c, c});
      } else {
        v.push_back({p->pointCount, p->box[1], p->box[4]});
      }
    }
    return v;
  }
};

// Point counts stand in for part types. Rails, gate sides and custom sections all have four
// points, so only their extents tell them apart.
constexpr int32_t kBoard = 5, kRail = 4, kSide = 4, kLeaf = 6, kSection = 4, kPost = 8;

TEST_F(DerivedPartsTest, FencePartsAlongAnEdge) {
  struct Case {
    const char* name;
    int32_t style;
    float length;
    bool gate;
    std::vector<Placed> parts;
  };
  // Pickets repeat every 30: a board of 12, two rails over a gap of 6, a board of 12. A length of
  // 36 leaves 6 for a cut board, while 30 ends exactly and adds none. The gate of 60 gives up 6 of
  // rails and 6 of side at each end, leaving 36 for the leaf. Custom posts stand 3 + 12 + 3 = 18
  // apart, and the last section is cut to 93-97 so that a post can close the edge at 100.
  const Case cases[] = {
      {"picket 36", 700, 36, false,
       {{kBoard, 0, 12}, {kRail, 12, 18}, {kRail, 12, 18}, {kBoard, 18, 30}, {kBoard, 30, 36}}},
      {"picket 30", 700, 30, false, {{kBoard, 0, 12}, {kRail, 12, 18}, {kRail, 12, 18}, {kBoard, 18, 30}}},
      {"privacy 25", 703, 25, false, {{kBoard, 0, 10}, {kBoard, 10, 20}, {kBoard, 20, 25}}},
      {"picket gate 40", 700, 40, true, {}},
      {"picket gate 60", 700, 60, true,
       {{kRail, 0, 6}, {kRail, 0, 6}, {kRail, 54, 60}, {kRail, 54, 60}, {kSide, 6, 12}, {kSide, 48, 54},
        {kLeaf, 12, 48}}},
      {"custom 100", 704, 100, false,
       {{kPost, 0, 0},        {kSection, 3, 15},  {kPost, 18, 18},    {kSection, 21, 33}, {kPost, 36, 36},
        {kSection, 39, 51}, {kPost, 54, 54},    {kSection, 57, 69}, {kPost, 72, 72},    {kSection, 75, 87},
        {kPost, 90, 90},    {kSection, 93, 97}, {kPost, 100, 100}}},
      {"unknown style", 777, 100, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* f = Fence(c.style, {{0, 0, 0}, {c.length, 0, 0}});
    if (c.gate) f->firstPoint->kind = kFenceGatePointKind;
    RebuildFenceParts(f);
    EXPECT_EQ(Parts(f), c.parts);
  }
}

TEST_F(DerivedPartsTest, GateLeafIsRaisedInItsMiddle) {
  ObjectRecord* f = Fence(700, {{0, 0, 0}, {60, 0, 0}});
  f->firstPoint->kind = kFenceGatePointKind;
  RebuildFenceParts(f);
  const ObjectRecord* leaf = static_cast<const ObjectRecord*>(f->kindData);
  while (leaf && leaf->pointCount != kLeaf) leaf = leaf->next;
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->box[0], -78.0f);  // 6 above the height of 72
  // The leaf runs from 12 to 48 and these points sit a quarter of its width in: 12 + 9 = 21 and 48
  // - 9 = 39.
  EXPECT_EQ(PointAtIndex(leaf, 2)->position[0], 21.0f);
  EXPECT_EQ(PointAtIndex(leaf, 3)->position[0], 39.0f);
}

TEST_F(DerivedPartsTest, PartsTurnWithTheEdgeAndTakeTheirLook) {
  ObjectRecord* f = Fence(704, {{0, 0, 0}, {0, 0, -30}});
  // Differs from the fence's material2, so the checks can tell the section's material from the
  // post's.
  f->firstPoint->materials[0] = 2212;
  RebuildFenceParts(f);
  const auto* post = static_cast<const ObjectRecord*>(f->kindData);
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->subtype, kFencePostSubtype);
  EXPECT_EQ(post->rows, 2);
  EXPECT_EQ(post->firstPoint->materials[0], 850);
  EXPECT_EQ(post->penColour.blue, 3);
  const ObjectRecord* section = post->next;
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->firstPoint->materials[0], 2212);
  // The edge runs up the plan (towards -z): the section lies along z, not x.
  EXPECT_NEAR(section->box[1], 0.0f, 1e-3);
  EXPECT_NEAR(section->box[4], 0.0f, 1e-3);
  // Along +x this section would span 3 to 15; turned towards -z it spans -15 to -3.
  EXPECT_NEAR(section->box[2], -15.0f, 1e-3);
  EXPECT_NEAR(section->box[5], -3.0f, 1e-3);
}

TEST_F(DerivedPartsTest, ClosedFencesBuildTheClosingEdgeAndOthersKeepTheirParts) {
  // Boards are 10 wide, so 20 takes exactly two with no empty third, and 28.28 takes 10 + 10 +
  // 8.28.
  ObjectRecord* closed = Fence(703, {{0, 0, 0}, {20, 0, 0}, {20, 0, 20}}, 1);
  RebuildFenceParts(closed);
  // Edges of 20, 20 and the closing 28.28: two, two and three boards.
  EXPECT_EQ(CountObjectList(static_cast<ObjectRecord*>(closed->kindData)), 7);

  ObjectRecord* kept = Fence(703, {{0, 0, 0}, {20, 0, 0}});
  RebuildFenceParts(kept);
  void* parts = kept->kindData;
  ASSERT_NE(parts, nullptr);
  kept->rows = 2;
  RebuildFenceParts(kept);
  EXPECT_EQ(kept->kindData, parts);
  // Back to one row, so that only the missing second point can stop the next rebuild.
  kept->rows = 1;
  UnlinkOutlinePoint(kept, LastPoint(kept));
  RebuildFenceParts(kept);
  EXPECT_EQ(kept->kindData, parts);
}

// Values read from a file that would keep the placement loops from ending.
TEST_F(DerivedPartsTest, UnusableEdgesAndSpansBuildLittleOrNothing) {
  // Near 1e30 neighbouring floats lie far more than a board's width apart, so adding a step would
  // not move the position.
  ObjectRecord* far = Fence(700, {{0, 0, 0}, {1e30f, 0, 0}});
  RebuildFenceParts(far);
  EXPECT_EQ(far->kindData, nullptr);
  ObjectRecord* edging = Make(ObjectKind::Edging, {{0, 0, 0}, {1e30f, 0, 0}});
  RebuildEdgingParts(edging);
  EXPECT_EQ(edging->kindData, nullptr);
  ObjectRecord* flat = Fence(704, {{0, 0, 0}, {40, 0, 0}});
  flat->kindValues[0] = flat->kindValues[3] = 0;  // no span length, no post width
  RebuildFenceParts(flat);
  // With both sizes 0 a span would advance by nothing; one section over the whole 40 is expected
  // instead.
  EXPECT_EQ(Parts(flat), (std::vector<Placed>{{kPost, 0, 0}, {kSection, 0, 40}, {kPost, 40, 40}}));
}

TEST_F(DerivedPartsTest, EdgingBlocksStandEveryTwentyAlongThePath) {
  ObjectRecord* e = Make(ObjectKind::Edging, {{0, 0, 0}, {90, 0, 0}, {90, 0, 50}});
  RebuildEdgingParts(e);
  std::vector<std::pair<float, float>> centres;
  for (const ObjectRecord* b = static_cast<const ObjectRecord*>(e->kindData); b; b = b->next) {
    centres.push_back({(b->box[1] + b->box[4]) / 2, (b->box[2] + b->box[5]) / 2});
    EXPECT_EQ(b->rows, 2);
    // Up is negative y, so the height is the negated top. Heights are random, hence a range.
    const float h = -b->box[0];
    EXPECT_GE(h, 12.0f);
    EXPECT_LE(h, 24.0f);
  }
  // The first edge's last block stands at 80, so 10 of the spacing of 20 is used up before the
  // corner and the next block stands 10 beyond it.
  const std::vector<std::pair<float, float>> want = {{0, 0}, {20, 0}, {40, 0}, {60, 0}, {80, 0},
                                                     {90, 10}, {90, 30}, {90, 50}};
  ASSERT_EQ(centres.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(centres[i].first, want[i].first, 0.01f) << i;
    EXPECT_NEAR(centres[i].second, want[i].second, 0.01f) << i;
  }
}

// The edging's blocks are many: the program is told it is busy for the whole rebuild, and gets
// back what it showed before.
TEST_F(DerivedPartsTest, RebuildingAnEdgingShowsTheProgramBusyAroundIt) {
  // Static because the hooks below capture nothing, and cleared because static contents would
  // survive a repeated run.
  static std::vector<std::string> steps;
  static ObjectRecord* edging;
  steps.clear();
  edging = Make(ObjectKind::Edging, {{0, 0, 0}, {90, 0, 0}});
  // Runs before the hooks are set, to give the second rebuild old parts to replace.
  RebuildEdgingParts(edging);
  ASSERT_NE(edging->kindData, nullptr);
  const ModelEvents keptEvents = TheModelEvents();
  TheModelEvents().busy = [](bool begins) {
    if (begins)
      steps.push_back(edging->kindData ? "busy, old parts" : "busy, no parts");
    else
      steps.push_back(edging->kindData ? "done, new parts" : "done, no parts");
  };
  TheModelEvents().objectFreeing = [](ObjectRecord* o) {
    if (o == edging) steps.push_back("old parts go");
  };
  RebuildEdgingParts(edging);
  // Put back before the check, so that the hooks do not outlast this test.
  TheModelEvents() = keptEvents;
  EXPECT_EQ(steps, (std::vector<std::string>{"busy, old parts", "old parts go", "done, new parts"}));
}

}  // namespace
