// The animator's 3D model: built once when the view is shown, its paths without faces, its decks
// once.
#include "apps/animator/engine/model_rebuild.h"

#include <gtest/gtest.h>

#include "apps/animator/testing/path_fixture.h"
#include "apps/casarix/program/casarix_profile.h"
#include "core/kinds/terrain_grid.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

namespace {

bool g_visible = false;

class ModelRebuildTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    kept_ = CurrentView3DHost();
    View3DHost host{};
    host.windowsExist = [] { return true; };
    host.renderWindowVisible = [] { return g_visible; };
    SetView3DHost(host);
    g_visible = false;
  }
  void TearDown() override {
    FreeAllRenderItems();
    FreeTerrainGrid();  // the whole-model rebuild makes the ground's grid
    SetView3DHost(kept_);
    Design3DRebuildPending = false;
    PathTest::TearDown();
  }
  static int ItemsOf(const ObjectRecord* o) {
    int n = 0;
    for (const RenderItem* item = RenderItemList; item; item = item->next) n += item->owner == o;
    return n;
  }
  View3DHost kept_{};
};

TEST_F(ModelRebuildTest, AHiddenViewIsRebuiltOnceWhenShown) {
  ObjectRecord* path = AddPath("First Floor", 3);
  ObjectRecord* deck = Make(ObjectKind::Deck, {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}}, 1);
  deck->kindValues[0] = 10;
  ObjectRecord* slab = Make(ObjectKind::ClosedPolygon, {{0, 0, 200}, {10, 0, 200}, {10, 0, 210}}, 1);
  RebuildView3DIfVisible();
  RebuildObject3DForDadaraza(slab);
  EXPECT_EQ(RenderItemList, nullptr) << "nothing is built while the view is hidden";
  EXPECT_TRUE(View3DStale());
  g_visible = true;
  RebuildView3DIfVisible();
  EXPECT_FALSE(View3DStale());
  EXPECT_EQ(ItemsOf(path), 0) << "a path has no faces";
  EXPECT_EQ(ItemsOf(deck), 1) << "one deck body, no lowered copy";
  EXPECT_EQ(ItemsOf(slab), 1);
  RebuildObjectTree3DForDadaraza(slab);
  EXPECT_EQ(ItemsOf(slab), 1) << "a rebuilt object replaces its items";
}

}  // namespace

namespace {

// Freeing the ground rebuilds the whole view once the command has ended, and only then: not
// while the objects are freed, and not for a freed path.
TEST_F(ModelRebuildTest, AFreedGroundRebuildsTheViewAfterTheCommand) {
  struct Freed {
    int16_t kind;
    bool rebuilds;
  };
  constexpr Freed kCases[] = {{ObjectKind::Topography, true},
                              {ObjectKind::SlopeLot, true},
                              {ObjectKind::SlopeSection, true},
                              {ObjectKind::AnimationPath, false},
                              {ObjectKind::Wall, false}};
  for (const Freed& c : kCases) {
    Design3DRebuildPending = false;
    FreeObject(Make(c.kind, {{0, 0, 0}, {50, 0, 0}}));
    EXPECT_FALSE(View3DStale()) << c.kind << ": nothing is rebuilt while objects are freed";
    RebuildIfGroundFreed();
    EXPECT_EQ(View3DStale(), c.rebuilds) << c.kind;  // the hidden view is left to rebuild when shown
    Design3DRebuildPending = false;
    RebuildIfGroundFreed();
    EXPECT_FALSE(View3DStale()) << c.kind << ": once";
  }
  // The editor's free asks for nothing.
  ScopedProgramProfile casarix(CasarixProfile());
  FreeObject(Make(ObjectKind::Topography, {{0, 0, 0}, {50, 0, 0}}));
  RebuildIfGroundFreed();
  EXPECT_FALSE(View3DStale());
}

}  // namespace
