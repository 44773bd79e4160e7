/*
 * Exercises RebuildFixtureSymbol with the symbol service replaced by a stub that builds a known
 * shape and records the kind it is given. Each test makes a fixture, rebuilds its symbol and then
 * reads the generated points or the recorded kinds. The cases cover the turn with a repeated
 * rebuild, the choice of centre, and kinds that get no symbol.
 */
#include "builders/roof_cutouts.h"

#include "builders/structure_services.h"
#include "core/records/group.h"
#include "core/testing/inch_fixture.h"

#include <cmath>
#include <vector>

namespace {

// Fixtures whose symbol template is one part of kind 111 from the offset to 10 plan units east of
// it, with a child part 5 units north of the offset; the calls are counted.
class FixtureSymbolTest : public InchObjectTest {
 protected:
  void SetUp() override {
    InchObjectTest::SetUp();
    // The record is static and outlives a test, so it is emptied before the next one counts its
    // calls.
    Kinds().clear();
    TheStructureServices().addFixtureSymbolParts = [](ObjectRecord* fixture, int16_t kind, const float* at) {
      Kinds().push_back(kind);
      ObjectRecord* part = CreateObject(111, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, fixture,
                                        nullptr, nullptr);
      AppendOutlinePoint(CreatePointAt(at[0], 0, at[1]), part);
      AppendOutlinePoint(CreatePointAt(at[0] + 10, 0, at[1]), part);
      ObjectRecord* child = CreateObject(111, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr);
      AppendOutlinePoint(CreatePointAt(at[0], 0, at[1] - 5), child);
      AppendChildObject(child, part);
      part->parent = fixture;
      // The stub adds in front of whatever is there and frees nothing, so a rebuild that kept the
      // old symbol would show up as two parts.
      part->next = fixture->secondChild;
      fixture->secondChild = part;
    };
  }
  void TearDown() override {
    // The services are shared, so the stub is taken out before other tests can meet it.
    ResetStructureServices();
    InchObjectTest::TearDown();
  }
  static std::vector<int16_t>& Kinds() {
    static std::vector<int16_t> k;
    return k;
  }
  // A fixture of the kind whose box is centred on (40, 60).
  ObjectRecord* Fixture(int16_t kind, float angle) {
    ObjectRecord* f = Make(kind, {{30, 0, 50}, {50, 0, 70}});
    RecomputeObjectExtents(f);
    f->kindValues[0] = angle;
    return f;
  }
  static std::vector<XYZ> SymbolPoints(const ObjectRecord* fixture) {
    std::vector<XYZ> v;
    // A part's points come before its children's: index 0 is the offset, 1 the end of the arm and
    // 2 the child.
    for (const ObjectRecord* part = fixture->secondChild; part; part = part->next) {
      for (const XYZ& p : Positions(part)) v.push_back(p);
      for (const ObjectRecord* c = part->firstChild; c; c = c->next)
        for (const XYZ& p : Positions(c)) v.push_back(p);
    }
    return v;
  }
};

TEST_F(FixtureSymbolTest, QuarterTurnAboutTheGroupsMiddleRebuildsTheSame) {
  ObjectRecord* light = Fixture(68, 90);
  RebuildFixtureSymbol(light);
  const std::vector<XYZ> first = SymbolPoints(light);
  RebuildFixtureSymbol(light);
  const std::vector<XYZ> second = SymbolPoints(light);
  EXPECT_EQ(Kinds(), (std::vector<int16_t>{68, 68}));
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(CountObjectList(light->secondChild), 1);
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].x, second[i].x) << i;
    EXPECT_EQ(first[i].z, second[i].z) << i;
  }
  // The centre stays; the arm 10 east and the child 5 north are each turned a quarter.
  EXPECT_NEAR(first[0].x, 40, 1e-3f);
  EXPECT_NEAR(first[0].z, 60, 1e-3f);
  EXPECT_NEAR(first[1].x, 40, 1e-3f);
  EXPECT_NEAR(std::fabs(first[1].z - 60), 10, 1e-3f);
  // The absolute value accepts either direction of turn. The child goes from 5 north to 5
  // sideways, so it has been turned once, along with its parent.
  EXPECT_NEAR(std::fabs(first[2].x - 40), 5, 1e-3f);
  EXPECT_NEAR(first[2].z, 60, 1e-3f);
}

TEST_F(FixtureSymbolTest, CentreIsTheOutermostGroupsMiddle) {
  ObjectRecord* group = Make(ObjectKind::Group, {});
  group->box[1] = 100;  // min x
  group->box[4] = 200;  // max x
  group->box[2] = 0;    // min z
  group->box[5] = 40;   // max z
  ObjectRecord* light = Fixture(150, 0);
  UnlinkObject(light);
  AppendChildObject(light, group);
  RebuildFixtureSymbol(light);
  const std::vector<XYZ> p = SymbolPoints(light);
  ASSERT_FALSE(p.empty());
  // The group gives (100 + 200) / 2 = 150 and (0 + 40) / 2 = 20. The fixture's own middle is (40,
  // 60), so a centre taken from there would fail.
  EXPECT_NEAR(p[0].x, 150, 1e-3f);
  EXPECT_NEAR(p[0].z, 20, 1e-3f);
}

TEST_F(FixtureSymbolTest, OtherKindsAreLeftAlone) {
  ObjectRecord* wall = Fixture(ObjectKind::Wall, 0);
  RebuildFixtureSymbol(wall);
  ObjectRecord* notListed = Fixture(70, 0);
  RebuildFixtureSymbol(notListed);
  // An empty record shows that both fixtures were turned away before the service was reached.
  EXPECT_TRUE(Kinds().empty());
  EXPECT_EQ(notListed->secondChild, nullptr);
}

}  // namespace
