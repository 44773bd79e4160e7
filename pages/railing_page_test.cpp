#include "pages/railing_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "pages/testing/structure_page_fixture.h"

namespace {

using namespace RailingPage;
using namespace StructurePage;

class RailingPageTest : public StructurePageTest {
 protected:
  // A railing with one point per entry: {selected, post}.
  ObjectRecord* Railing(const std::vector<std::pair<int, int>>& points, int32_t postWord = 1, float x = 0) {
    std::vector<PlacedPoint> placed;
    for (size_t i = 0; i < points.size(); ++i) placed.push_back({x + 50.0f * i, 0, points[i].first});
    ObjectRecord* o = Place(ObjectKind::Railing, placed);
    o->kindValues[0] = 36.0f;
    o->kindValues[1] = 6.0f;
    o->alignment = postWord;
    OutlinePoint* p = o->firstPoint;
    for (const auto& [selected, post] : points) {
      p->flags = post ? DeckEdgeFlags::kPost : 0;
      p = p->next;
    }
    return o;
  }
  static std::vector<int32_t> Posts(const ObjectRecord* o) {
    std::vector<int32_t> f;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) f.push_back(p->flags & DeckEdgeFlags::kPost ? 1 : 0);
    return f;
  }
};

// Without a railing the Post box and the curve buttons are hidden and the lengths show the
// defaults; typed lengths still set the defaults with their steps.
TEST_F(RailingPageTest, DefaultsPage) {
  ActiveToolId = 7061;
  settings()->railingHeight = 34.0f;
  settings()->railingBalusterSpacing = 4.0f;
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), 45);
  for (int id : {kPost, kAdjust, kStraighten, kCurveGroup}) EXPECT_FALSE(Visible(page, id)) << id;
  EXPECT_EQ(Text(page, kHeight), Length(34.0f));
  EXPECT_EQ(Text(page, kSpacing), Length(4.0f));
  const int32_t steps = UndoStepCount;
  Commit(page, kSpacing, "5");
  EXPECT_EQ(settings()->railingBalusterSpacing, 5.0f);
  EXPECT_STREQ(LastUndoLabel, "Baluster Spacing");
  Commit(page, kHeight, "10000");
  EXPECT_EQ(settings()->railingHeight, 34.0f);
  Commit(page, kHeight, "42");
  EXPECT_EQ(settings()->railingHeight, 42.0f);
  EXPECT_STREQ(LastUndoLabel, "Handrail Height");
  EXPECT_EQ(UndoStepCount, steps + 2);
}

// Typed lengths at their bounds on two selected railings: the value, the default, one rebuild
// per railing and the undo step; a refusal changes nothing.
TEST_F(RailingPageTest, LengthsFollowTheTable) {
  struct Case {
    int control;
    const char* typed;
    bool accepted;
    const char* label;
  };
  const std::vector<Case> cases = {
      {kHeight, "0.01", false, nullptr},          {kHeight, "0.0625", true, "Handrail Height"},
      {kHeight, "9999", true, "Handrail Height"}, {kHeight, "10000", false, nullptr},
      {kSpacing, "0.01", false, nullptr},         {kSpacing, "8", true, "Baluster Spacing"},
      {kSpacing, "10000", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.control) + " " + c.typed);
    Reset();
    settings()->railingHeight = 36.0f;
    settings()->railingBalusterSpacing = 6.0f;
    ObjectRecord* a = Railing({{1, 1}, {1, 1}});
    ObjectRecord* b = Railing({{1, 0}, {0, 0}}, 0, 400);
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), 45);
    const int32_t steps = UndoStepCount;
    Commit(page, c.control, c.typed);
    const int index = c.control == kHeight ? 0 : 1;
    const float before = index == 0 ? 36.0f : 6.0f;
    const float v = c.accepted ? std::stof(c.typed) : before;
    EXPECT_EQ(a->kindValues[index], v);
    EXPECT_EQ(b->kindValues[index], v);
    EXPECT_EQ(index == 0 ? settings()->railingHeight : settings()->railingBalusterSpacing, v);
    EXPECT_EQ(RebuildsOf(a), c.accepted ? 1 : 0);
    EXPECT_EQ(RebuildsOf(b), c.accepted ? 1 : 0);
    EXPECT_EQ(UndoStepCount, steps + (c.accepted ? 1 : 0));
    if (c.accepted) EXPECT_STREQ(LastUndoLabel, c.label);
    else EXPECT_EQ(casarix::BeepLog().size(), 1u);
  }
}

// The Post box: the railing's word, then each selected point; on the first railing the last
// selected point decides, on later ones a point without a post clears it.
TEST_F(RailingPageTest, PostBoxFollowsTheSelectedPoints) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::pair<int, int>>> railings;
    bool checked;
  };
  const std::vector<Case> cases = {
      {"last selected point has a post", {{{1, 0}, {1, 1}, {0, 0}}}, true},
      {"last selected point has none", {{{1, 1}, {1, 0}, {0, 1}}}, false},
      {"a later railing's point clears it", {{{1, 1}}, {{1, 1}, {1, 0}}}, false},
      {"posts everywhere", {{{1, 1}}, {{1, 1}, {0, 0}}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    float x = 0;
    for (const auto& points : c.railings) Railing(points, 1, x += 300);
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), 45);
    EXPECT_TRUE(Visible(page, kPost));
    EXPECT_EQ(Checked(page, kPost), c.checked);
  }
}

// Unchecking "Post" clears the post of every selected point of every selected railing, rebuilds
// the railings that had one and is one undo step; the curve buttons hand over to the frame.
TEST_F(RailingPageTest, HandrailPosts) {
  ObjectRecord* a = Railing({{1, 1}, {1, 1}, {0, 1}});
  ObjectRecord* b = Railing({{1, 1}, {0, 1}}, 1, 400);
  ObjectRecord* other = Railing({{0, 1}, {0, 1}}, 1, 800);
  HWND page = ShowPane();
  ASSERT_TRUE(Checked(page, kPost));
  const int32_t steps = UndoStepCount;
  Click(page, kPost);
  EXPECT_EQ(Posts(a), (std::vector<int32_t>{0, 0, 1}));
  EXPECT_EQ(Posts(b), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(Posts(other), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(RebuildsOf(a), 1);
  EXPECT_EQ(RebuildsOf(b), 1);
  EXPECT_EQ(RebuildsOf(other), 0);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Handrail Posts");
  Click(page, kAdjust);
  Click(page, kStraighten);
  EXPECT_EQ(Commands(), (std::vector<int>{kCmdEditSmoothDialog, kCmdEditUnsmooth}));
  EXPECT_EQ(UndoStepCount, steps + 1);
}

}  // namespace
