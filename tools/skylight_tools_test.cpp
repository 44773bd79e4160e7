// The skylight, custom skylight and dormer cut-out tools through the real canvas: where a click
// places a skylight and what it refuses, the custom skylight from its library definition, the
// three outcomes of a dormer outline, and a design saved and reopened with its roof openings.
#include "library/library_state.h"
#include "builders/custom_components.h"
#include "builders/testing/roof_attachment_fixture.h"
#include "core/program/command_ids.h"
#include "core/records/group.h"
#include "core/text/units.h"
#include "files/design_file.h"
#include "library/library_navigator.h"
#include "platform/base/msgbox.h"
#include "tools/testing/outline_gestures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace roof_testing;

constexpr const char* kRefused =
    "The skylight was either not placed on a roof, overlaps another skylight, or there is not enough space for it "
    "on the roof.";

void SquareFootprint(ObjectRecord* skylight, RoofAttachmentData* d) {
  ObjectRecord* o = CreateObject(61, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, skylight,
                                 skylight->layer, nullptr);
  for (Point p : {Point{0, 0, 0}, Point{4, 0, 0}, Point{4, 0, 4}, Point{0, 0, 4}})
    AppendOutlinePoint(CreatePointAt(p[0], p[1], p[2]), o);
  RecomputeObjectExtents(o);
  d->definitionParts[0] = o;
}

class SkylightToolTest : public tool_testing::OutlineGestureTest {
 protected:
  void SetUp() override {
    OutlineGestureTest::SetUp();
    PlanToolDrag = ToolDragState{};
    clock_.setAutoStep(10);
    // New skylights 20 by 10 plan points.
    settings()->skylightStyle = kSkylightRectangle;
    settings()->skylightWidth = PlanPointsToDesign(20, settings(), 0);
    settings()->skylightHeight = PlanPointsToDesign(10, settings(), 0);
    settings()->skylightTrimWidth = PlanPointsToDesign(3, settings(), 0);
    LibraryKind = kSkylightToolCommand;
    savedResponder_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(savedResponder_);
    LibraryKind = 0;
    SetCustomSkylightLoader(nullptr);
    OutlineGestureTest::TearDown();
  }
  // The gable over x 0..200, z 0..100 (logical y), its ridge along x at z = 50.
  ObjectRecord* Gable() { return RectangleRoof({{0, 0, 0}, {200, 0, 0}, {200, 0, 100}, {0, 0, 100}}, kRoofGable, 10); }
  void Click(int32_t tool, POINT at) { Drag(tool, at, {at}); }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> v;
    for (const casarix::MessageBoxRecord& r : casarix::MessageBoxLog()) v.push_back(r.text);
    return v;
  }
  void DrawDormer(POINT start, const std::vector<POINT>& rest) {
    ActiveToolId = 7309;
    Run(start, [&] {
      for (const POINT& p : rest) ClickAt(p);
      Key(VK_RETURN);
    });
  }
  // The object's points against the expected plan points (x, z), each within 0.01.
  static void ExpectPlanPoints(const ObjectRecord* o, const std::vector<std::array<float, 2>>& want) {
    const auto got = Points(o);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i][0], want[i][0], 0.01f) << i;
      EXPECT_NEAR(got[i][2], want[i][1], 0.01f) << i;
    }
  }
  static constexpr int kSkylightToolCommand = 7310;
  casarix::MessageBoxAnswerer savedResponder_;
};

TEST_F(SkylightToolTest, AClickPlacesASkylightWhollyOnOneSurfaceOnly) {
  ObjectRecord* roof = Gable();
  struct Case {
    const char* what;
    POINT at;
    bool placed;
  } cases[] = {
      {"off every roof", {-60, -60}, false},
      {"on the near slope", {100, 25}, true},
      {"half off the roof", {195, 25}, false},
      {"across the ridge", {60, 50}, false},
      {"onto the first one", {110, 28}, false},
      {"edge to edge with the first one", {120, 25}, true},
      {"off every roof again", {-40, 120}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    casarix::ClearMessageBoxLog();
    const size_t before = Children(roof, ObjectKind::Skylight).size();
    Click(7310, c.at);
    EXPECT_EQ(Children(roof, ObjectKind::Skylight).size(), before + (c.placed ? 1 : 0));
    EXPECT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Boxes(), c.placed ? std::vector<std::string>{} : std::vector<std::string>{kRefused});
    if (!c.placed) {
      ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
      EXPECT_EQ(casarix::MessageBoxLog()[0].type, UINT(MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL));
    }
    // A refused press records no step (it recorded an empty one).
    EXPECT_EQ(UndoStepsOfLastDrag(), c.placed ? 1 : 0);
    if (c.placed) {
      EXPECT_STREQ(LastUndoLabel, "Skylight");
    }
  }
  ObjectRecord* sky = Children(roof, ObjectKind::Skylight)[0];
  const RoofAttachmentData* d = DataOf(sky);
  EXPECT_EQ(sky->parent, roof);
  EXPECT_EQ(d->kind, ObjectKind::Skylight);
  EXPECT_EQ(d->shape, kSkylightRectangle);
  EXPECT_EQ(d->attachment, sky);
  EXPECT_FLOAT_EQ(d->width, 20);
  EXPECT_FLOAT_EQ(d->depth, 10);
  EXPECT_FLOAT_EQ(d->trimWidth, 3);
  EXPECT_FLOAT_EQ(d->angle, 90);
  EXPECT_EQ(d->planeSubtype, kRoofSideP1P2);
  EXPECT_EQ(d->material, 2218);
  EXPECT_EQ(d->firstColour.green, 28784);
  EXPECT_TRUE(IsNoColour(d->secondColour));
  EXPECT_EQ(sky->planCategories, 16);
  EXPECT_TRUE(IsNoColour(sky->fillColour));
  EXPECT_EQ(sky->penColour.red, 0xB0B0);
  EXPECT_EQ(sky->material1, 2218);
  EXPECT_EQ(sky->valuePairs[4].first, 100);
  ExpectPlanPoints(sky, {{90, 20}, {110, 20}, {110, 30}, {90, 30}});
  ExpectSkylightOn(sky, Surface(roof, kRoofSideP1P2));
}

TEST_F(SkylightToolTest, TheCustomSkylightToolPlacesTheLibrarysDefinition) {
  ObjectRecord* roof = Gable();
  LibraryKind = kCmdLibraryWindows;
  // No component in the library: told, and nothing is left behind.
  Click(7310, {100, 75});
  EXPECT_TRUE(Children(roof, ObjectKind::Skylight).empty());
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Cannot find the custom skylight file."});
  casarix::ClearMessageBoxLog();
  SetCustomSkylightLoader(SquareFootprint);
  Click(7310, {100, 75});
  ASSERT_EQ(Children(roof, ObjectKind::Skylight).size(), 1u);
  ObjectRecord* sky = Children(roof, ObjectKind::Skylight)[0];
  EXPECT_EQ(DataOf(sky)->shape, kSkylightCustom);
  EXPECT_EQ(DataOf(sky)->planeSubtype, kRoofSideP4P3);
  // The 20 by 10 footprint about the click, its cut-outs, at the surface's heights; the outline
  // is the footprint's plan rectangle at height 0.
  ObjectRecord* part = DataOf(sky)->generatedParts;
  ASSERT_TRUE(part);
  EXPECT_EQ(part->kind, 61);
  ExpectOnSurface(part, Surface(roof, kRoofSideP4P3), 12.0f);
  EXPECT_EQ(Cutouts(sky).size(), 2u);
  ExpectPoints(sky, {{90, 0, 70}, {110, 0, 70}, {110, 0, 80}, {90, 0, 80}});
  EXPECT_NEAR(sky->box[1], 90, 1e-3f);
  // Half off the roof: refused and freed.
  Click(7310, {195, 75});
  EXPECT_EQ(Children(roof, ObjectKind::Skylight).size(), 1u);
  EXPECT_EQ(Boxes(), std::vector<std::string>{kRefused});
}

TEST_F(SkylightToolTest, TheDormerOutlineHasThreeOutcomes) {
  ObjectRecord* roof = Gable();
  // Started off every roof: told at the press, no outline.
  DrawDormer({-60, -60}, {{-40, -60}, {-40, -40}});
  EXPECT_EQ(Boxes(), std::vector<std::string>{"A dormer cutout must be drawn within a roof object."});
  EXPECT_EQ(Objects().size(), 1u);
  // Started on the near slope but leaving it: told and discarded.
  casarix::ClearMessageBoxLog();
  DrawDormer({20, 10}, {{60, 10}, {60, 70}, {20, 40}});
  EXPECT_EQ(Boxes(), std::vector<std::string>{"The dormer cutout must reside completely within a single roof object."});
  EXPECT_EQ(Objects().size(), 1u);
  EXPECT_TRUE(Children(roof, ObjectKind::Dormer).empty());
  // Two corners: discarded without a word.
  casarix::ClearMessageBoxLog();
  DrawDormer({20, 10}, {{60, 10}});
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Objects().size(), 1u);
  // Wholly on the slope: a dormer cut-out of the roof at the underside of that surface.
  DrawDormer({20, 10}, {{60, 10}, {60, 40}, {20, 40}});
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Objects().size(), 1u);
  ASSERT_EQ(Children(roof, ObjectKind::Dormer).size(), 1u);
  ObjectRecord* dormer = Children(roof, ObjectKind::Dormer)[0];
  EXPECT_EQ(dormer->parent, roof);
  EXPECT_EQ(DataOf(dormer)->kind, ObjectKind::Dormer);
  EXPECT_EQ(DataOf(dormer)->attachment, dormer);
  EXPECT_EQ(DataOf(dormer)->planeSubtype, kRoofSideP1P2);
  EXPECT_EQ(dormer->pointCount, 4);
  ExpectOnSurface(dormer, Surface(roof, kRoofSideP1P2), 12.0f);
  EXPECT_STREQ(LastUndoLabel, "Dormer Cutout");
  // The roof's next rebuild keeps it where it is.
  RebuildRoof(roof);
  EXPECT_EQ(Children(roof, ObjectKind::Dormer).size(), 1u);
}

// On a freehand roof the whole outline holds the skylight and its first generated part's plane
// gives the heights; the plane subtype stays 0.
TEST_F(SkylightToolTest, AFreehandRoofHoldsSkylightsByItsOutline) {
  ObjectRecord* roof = FreehandRoof({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, {0, -10, 0}, {100, -10, 0},
                                    {0, -60, 100});
  Click(7310, {50, 50});
  Click(7310, {95, 50});
  ASSERT_EQ(Children(roof, ObjectKind::Skylight).size(), 1u);
  ObjectRecord* sky = Children(roof, ObjectKind::Skylight)[0];
  EXPECT_EQ(DataOf(sky)->planeSubtype, 0);
  ExpectSkylightOn(sky, PartsOf(roof));
  EXPECT_EQ(Boxes(), std::vector<std::string>{kRefused});
}

// A press on a roof whose release falls off every roof starts no corner loop and says nothing.
TEST_F(SkylightToolTest, APressOnARoofReleasedOffAllRoofsDoesNothing) {
  ObjectRecord* roof = Gable();
  Drag(7309, {100, 25}, {{20, -20}, {-60, -60}});
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Objects().size(), 1u);
  EXPECT_EQ(roof->firstChild, nullptr);
}

TEST_F(SkylightToolTest, SaveAndReopenKeepsTheCutoutsAndTheirHeights) {
  ObjectRecord* roof = Gable();
  Click(7310, {100, 25});
  settings()->skylightStyle = kSkylightOctagon;
  Click(7310, {100, 75});
  DrawDormer({20, 10}, {{60, 10}, {60, 40}, {20, 40}});
  ASSERT_EQ(Children(roof, ObjectKind::Skylight).size(), 2u);
  using Row = std::vector<std::array<float, 3>>;
  struct Kept {
    Row outline, top, bottom;
  };
  const auto keep = [](const ObjectRecord* sky) {
    const std::vector<ObjectRecord*> cuts = Cutouts(sky);
    return Kept{Points(sky), Points(cuts.at(0)), Points(cuts.at(1))};
  };
  std::vector<Kept> before;
  for (ObjectRecord* sky : Children(roof, ObjectKind::Skylight)) before.push_back(keep(sky));
  const Row dormer = Points(Children(roof, ObjectKind::Dormer)[0]);
  const std::string path = ::testing::TempDir() + "skylights_" + std::to_string(getpid()) + ".qro";
  ASSERT_TRUE(WriteDesignFile(path.c_str()));
  ReadDesignFile(path.c_str());
  std::remove(path.c_str());
  ObjectRecord* read = nullptr;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
    if (o->kind == ObjectKind::Roof) read = o;
  ASSERT_TRUE(read);
  const std::vector<ObjectRecord*> skies = Children(read, ObjectKind::Skylight);
  ASSERT_EQ(skies.size(), 2u);
  for (size_t i = 0; i < skies.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(DataOf(skies[i])->planeSubtype, i == 0 ? kRoofSideP1P2 : kRoofSideP4P3);
    const Kept after = keep(skies[i]);
    for (const auto& [a, b] : {std::pair{&before[i].outline, &after.outline}, std::pair{&before[i].top, &after.top},
                               std::pair{&before[i].bottom, &after.bottom}}) {
      ASSERT_EQ(a->size(), b->size());
      for (size_t k = 0; k < a->size(); ++k) {
        EXPECT_NEAR((*a)[k][0], (*b)[k][0], 1e-3f);
        EXPECT_NEAR((*a)[k][1], (*b)[k][1], 1e-3f);
      }
    }
    ExpectSkylightOn(skies[i], Surface(read, DataOf(skies[i])->planeSubtype));
  }
  ASSERT_EQ(Children(read, ObjectKind::Dormer).size(), 1u);
  EXPECT_NEAR(Points(Children(read, ObjectKind::Dormer)[0])[2][1], dormer[2][1], 1e-3f);
}

}  // namespace
