#include "view3d/design_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "builders/roof_builder.h"
#include "builders/structure_builders.h"
#include "builders/testing/roof_attachment_fixture.h"
#include "builders/testing/wall_fixture.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/kinds/polygon_factory.h"
#include "core/program/program_profile.h"
#include "core/kinds/terrain_grid.h"
#include "files/design_file.h"
#include "view3d/render_items.h"
#include "view3d/terrain_heights.h"
#include "view3d/testing/render_item_fixture.h"
#include "view3d/testing/view3d_host_fixture.h"

namespace {

class RebuildDriverTest : public WallTest {
 protected:
  void TearDown() override {
    fake_.reset();
    WallTest::TearDown();
  }
  FakeView3D& view() { return fake_->view(); }
  // A closed single-row outline with its cap flag set: one cap item when built.
  ObjectRecord* Slabish(LayerRecord* layer, float x = 0) {
    ObjectRecord* o = Make(ObjectKind::ClosedPolygon, {{x, 0, 0}, {x + 10, 0, 0}, {x + 10, 0, 10}}, 1, false);
    AppendObjectToLayer(o, layer);
    return o;
  }
  std::unique_ptr<ScopedFakeView3D> fake_ = std::make_unique<ScopedFakeView3D>();
};

TEST_F(RebuildDriverTest, HiddenViewBuildsNothingAndTheNextShowingRebuildsOnce) {
  ObjectRecord* o = Slabish(floor());
  view().visible = false;
  UpdateObject3D(o);
  RebuildObjectTree3D(o);
  EXPECT_EQ(RenderItemList, nullptr);
  EXPECT_TRUE(Design3DRebuildPending);
  EXPECT_EQ(RebuildDesign3D(), 0);
  EXPECT_EQ(view().repaints, 0);

  view().visible = true;
  EXPECT_EQ(RebuildDesign3D(), 1);
  EXPECT_FALSE(Design3DRebuildPending);
  EXPECT_EQ(view().repaints, 1);
  EXPECT_EQ(CountItemsOwnedBy(o), 1);
  EXPECT_EQ(view().statusTexts.back(), "Preparing Vivascope (Press ESC Key To Cancel)");
}

TEST_F(RebuildDriverTest, KeepingItemsWhileHiddenLetsOneObjectRebuild) {
  ObjectRecord* o = Slabish(floor());
  RebuildDesign3D();
  view().visible = false;
  KeepRenderItemsWhileHidden = 1;
  UpdateObject3D(o);
  EXPECT_EQ(CountItemsOwnedBy(o), 1);
  EXPECT_FALSE(Design3DRebuildPending);
}

TEST_F(RebuildDriverTest, EscapeDuringTheFullRebuildHidesTheFrameAndLeavesItPending) {
  for (int k = 0; k < 4; ++k) Slabish(floor(), 20.0f * k);
  view().escapeAtPoll = 2;
  RebuildDesign3D();
  EXPECT_EQ(view().frameHidden, 1);
  EXPECT_TRUE(Design3DRebuildPending);
  EXPECT_EQ(CountRenderItems(), 1);  // the first object only

  view().visible = true;
  view().escapeAtPoll = 0;
  RebuildDesign3D();
  EXPECT_EQ(CountRenderItems(), 4);
}

TEST_F(RebuildDriverTest, EveryShownFloorBuildsWhateverItIsCalled) {
  LayerRecord* first = design()->firstFloor;
  ASSERT_NE(first->next, nullptr);
  std::strcpy(first->name, "Basement");
  std::strcpy(first->next->name, "Ground");
  ObjectRecord* a = Slabish(first);
  ObjectRecord* b = Slabish(first->next);
  ObjectRecord* hidden = Slabish(first->next->next);
  first->next->next->shown = 0;
  RebuildDesign3D();
  EXPECT_EQ(CountItemsOwnedBy(a), 1);
  EXPECT_EQ(CountItemsOwnedBy(b), 1);
  EXPECT_EQ(CountItemsOwnedBy(hidden), 0);
}

TEST_F(RebuildDriverTest, FramingPhaseLeavesFurnitureWithoutItems) {
  ObjectRecord* o = Slabish(floor());
  settings()->FramingPhase = 1;
  RebuildDesign3D();
  settings()->FramingPhase = 0;
  EXPECT_EQ(CountItemsOwnedBy(o), 0);
}

// What went wrong: the roof framing was built by nothing, so in the framing phase a roof showed
// its slopes over walls shown as their frames. A rectangle roof shows its frame there in place of
// its slopes, and its slopes again outside the framing phase.
TEST_F(RebuildDriverTest, InTheFramingPhaseARectangleRoofShowsItsFrameAsTheWallsDo) {
  ObjectRecord* roof =
      roof_testing::RectangleRoof({{0, 0, 0}, {200, 0, 0}, {200, 0, 100}, {0, 0, 100}}, kRoofGable, 6);
  auto count = [](bool framing) {
    int n = 0;
    for (const RenderItem* i = RenderItemList; i; i = i->next) n += (i->role == RenderRole::kExtraWallQuads) == framing;
    return n;
  };
  for (uint8_t framing : {1, 0}) {
    SCOPED_TRACE(int(framing));
    settings()->FramingPhase = framing;
    RebuildDesign3D();
    EXPECT_GT(count(framing != 0), 0);
    EXPECT_EQ(count(framing == 0), 0) << (framing ? "no slope in the framing phase" : "no frame outside it");
    for (const RenderItem* i = RenderItemList; i; i = i->next)
      if (i->role == RenderRole::kExtraWallQuads) EXPECT_EQ(i->owner, roof);
  }
}

TEST_F(RebuildDriverTest, ADeckIsBuiltASecondTimeAtMostSixLower) {
  ObjectRecord* deck = Make(ObjectKind::Deck, {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}}, 1);
  deck->kindValues[0] = 10;
  deck->elevation = 30;
  RebuildDesign3D();
  ASSERT_EQ(CountItemsOwnedBy(deck), 2);
  const float y1 = RenderItemList->faces->vertices[0].y;
  const float y2 = RenderItemList->next->faces->vertices[0].y;
  EXPECT_FLOAT_EQ(y2 - y1, 6.0f);
  EXPECT_FLOAT_EQ(deck->elevation, 30.0f);
}

// A program whose rebuild shows no progress runs it to its end without the cursor, the repaint or
// Escape, and builds decks once, wall overlays without faces and curved sides in its own pieces.
TEST_F(RebuildDriverTest, AProgramsRebuildSwitchesChangeWhatItShowsAndBuilds) {
  ObjectRecord* deck = Make(ObjectKind::Deck, {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}}, 1);
  deck->kindValues[0] = 10;
  ObjectRecord* overlay = Make(ObjectKind::ClosedPolygon, {{0, 0, 100}, {10, 0, 100}, {10, 0, 110}}, 1);
  overlay->kind = 190;
  ObjectRecord* slab = Make(ObjectKind::ClosedPolygon, {{0, 0, 200}, {10, 0, 200}, {10, 0, 210}}, 1);
  ProgramProfile quiet = CurrentProgramProfile();
  quiet.view3d.rebuildShowsProgress = false;
  quiet.view3d.deckLoweredCopy = false;
  quiet.view3d.wallOverlayFaces = false;
  quiet.view3d.renderItemsTickBusy = false;
  struct Case {
    const ProgramProfile* profile;
    int repaints, deckItems, overlayItems;
    const char* status;
  } cases[] = {
      {nullptr, 1, 2, 1, "Preparing Vivascope (Press ESC Key To Cancel)"},
      {&quiet, 0, 1, 0, "Preparing Vivascope"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    std::unique_ptr<ScopedProgramProfile> program;
    if (c.profile) program = std::make_unique<ScopedProgramProfile>(*c.profile);
    view().repaints = 0;
    view().polls = 0;
    view().escapeAtPoll = 1;  // Escape waits: only a rebuild that shows progress takes it
    RebuildDesign3D();
    EXPECT_EQ(view().repaints, c.repaints);
    if (!c.profile) {
      EXPECT_TRUE(Design3DRebuildPending) << "cancelled";
      view().escapeAtPoll = 0;
      view().visible = true;  // shown again
      RebuildDesign3D();
    }
    EXPECT_FALSE(Design3DRebuildPending);
    EXPECT_EQ(CountItemsOwnedBy(deck), c.deckItems);
    EXPECT_EQ(CountItemsOwnedBy(overlay), c.overlayItems);
    EXPECT_EQ(CountItemsOwnedBy(slab), 1);
    ASSERT_FALSE(view().statusTexts.empty());
    EXPECT_EQ(view().statusTexts.back(), c.status);
  }
}

TEST_F(RebuildDriverTest, MarkedGroupChildrenRebuildUpToTheFirstUnmarkedOne) {
  ObjectRecord* group = Make(ObjectKind::Group, {});
  ObjectRecord* kids[3];
  for (int k = 0; k < 3; ++k) {
    kids[k] = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1, false);
    AppendChildObject(kids[k], group);
  }
  RebuildDesign3D();  // leaves the children unmarked
  FreeAllRenderItems();
  kids[0]->rebuild3D = 1;
  kids[2]->rebuild3D = 1;
  RebuildMarkedGroupChildren3D();
  EXPECT_EQ(CountItemsOwnedBy(kids[0]), 1);
  EXPECT_EQ(CountItemsOwnedBy(kids[1]), 0);
  EXPECT_EQ(CountItemsOwnedBy(kids[2]), 0);
}

// A terrain-following group of modeller parts sits on the ground through its faces; its parts
// keep their points however often it is rebuilt.
TEST_F(RebuildDriverTest, ATerrainGroupShiftsItsFacesNotItsChildren) {
  ObjectRecord* group = Make(ObjectKind::Group, {});
  ObjectRecord* part = Make(ObjectKind::ModellerPart, {{0, -20, 0}, {10, -20, 0}, {10, -20, 10}}, 1, false);
  AppendChildObject(part, group);
  group->floatFlag = 1;
  group->box[1] = 0, group->box[4] = 10, group->box[2] = 0, group->box[5] = 10;
  group->box[3] = -5;
  RebuildDesign3D();
  ASSERT_EQ(CountItemsOwnedBy(part), 1);
  const float y = RenderItemList->faces->vertices[0].y;
  RebuildDesign3D();
  RebuildDesign3D();
  EXPECT_FLOAT_EQ(RenderItemList->faces->vertices[0].y, y);
  EXPECT_FLOAT_EQ(part->firstPoint->position[1], -20);
  EXPECT_FLOAT_EQ(y, -20 + 5);  // lifted by the box top's distance to the flat ground
}

// A terrain-following group of slabs on terrain 20 high: the group lifts the slab onto the
// ground, and the slab's generated parts go with it, lifted once, not by the terrain again.
TEST_F(RebuildDriverTest, TheGeneratedPartsOfATerrainSlabStandOnTheSlab) {
  DesignSettings* s = settings();
  s->planTop = s->planLeft = 0.0f;
  s->planBottom = s->planRight = 20.0f;
  s->terrainGridValue = 10.0f;
  ASSERT_TRUE(AllocateTerrainGrid());
  SetTerrainGrid({{20, 20, 20}, {20, 20, 20}, {20, 20, 20}});
  ObjectRecord* group = Make(ObjectKind::Group, {});
  ObjectRecord* slab = Make(ObjectKind::Slab, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, 1, false);
  slab->kindValues[2] = 4;
  AppendChildObject(slab, group);
  ObjectRecord* face = Make(ObjectKind::DeckEdgeFace, {{0, 0, 0}, {10, 0, 0}, {0, -4, 0}, {10, -4, 0}}, 0, false);
  face->rows = 2;
  AppendOwnedPart(slab, reinterpret_cast<ObjectRecord*&>(slab->kindData), face);
  group->floatFlag = 1;
  group->box[1] = 0, group->box[4] = 10, group->box[2] = 0, group->box[5] = 10;
  group->box[3] = 0;
  RebuildDesign3D();
  // The slab's own items and its face's item, first vertices all from points at height 0.
  std::vector<float> slabY, faceY;
  for (RenderItem* item = RenderItemList; item; item = item->next)
    if (item->owner == slab && item->faces && item->faces->count > 0)
      (item->kind == ObjectKind::DeckEdgeFace ? faceY : slabY).push_back(item->faces->vertices[0].y);
  ASSERT_FALSE(slabY.empty());
  ASSERT_EQ(faceY.size(), 1u);
  EXPECT_FLOAT_EQ(slabY[0], -20.0f);  // the slab stands on the ground
  EXPECT_FLOAT_EQ(faceY[0], slabY[0]) << "the slab's face floats above the slab";
  FreeTerrainGrid();
}

// The design file written after a full rebuild is the file written before it.
TEST_F(RebuildDriverTest, AFullRebuildLeavesTheSavedDesignAsItWas) {
  ObjectRecord* wall = Wall({{0, 0, 0}, {100, 0, 0}, {100, 0, 80}, {0, 0, 80}}, 1);
  ObjectRecord* body = Make(ObjectKind::WallBodyClosed,
                            {{0, 0, 5}, {100, 0, 5}, {100, 0, -5}, {0, 0, -5}, {0, -96, 5}, {100, -96, 5}, {100, -96, -5}, {0, -96, -5}},
                            1, false);
  body->rows = 2;
  body->parent = wall;
  wall->kindData = body;
  ObjectRecord* deck = Make(ObjectKind::Deck, {{200, 0, 0}, {250, 0, 0}, {250, 0, 50}}, 1);
  deck->kindValues[0] = 10;
  ObjectRecord* group = Make(ObjectKind::Group, {});
  ObjectRecord* part = Make(ObjectKind::ModellerPart, {{0, -20, 0}, {10, -20, 0}, {10, -20, 10}}, 1, false);
  AppendChildObject(part, group);
  group->floatFlag = 1;
  ObjectRecord* excavation = Make(ObjectKind::Excavation, {{300, 0, 0}, {350, 0, 0}, {350, 0, 50}}, 1);
  (void)deck, (void)excavation;

  std::string before, after;
  DesignFileSink previous = SetDesignFileSink([&](const std::string&, std::string_view bytes) {
    (before.empty() ? before : after) = std::string(bytes);
    return true;
  });
  ASSERT_TRUE(StoreDesignFile("design.cas"));
  RebuildDesign3D();
  EXPECT_GT(CountRenderItems(), 0);
  ASSERT_TRUE(StoreDesignFile("design.cas"));
  SetDesignFileSink(previous);
  EXPECT_EQ(before.size(), after.size());
  EXPECT_TRUE(before == after);
  wall->kindData = nullptr;
  FreeObject(body);
}

TEST_F(RebuildDriverTest, FreedItemsLeaveTheListConsistentForLaterAppends) {
  ObjectRecord* a = Slabish(floor());
  ObjectRecord* b = Slabish(floor(), 30);
  RebuildDesign3D();
  UpdateObject3D(b);  // the last item goes and comes back
  UpdateObject3D(a);
  ASSERT_EQ(CountRenderItems(), 2);
  EXPECT_EQ(RenderItemList->owner, b);
  EXPECT_EQ(RenderItemList->next->owner, a);
  EXPECT_EQ(RenderItemList->next->prev, RenderItemList);
  EXPECT_EQ(LastRenderItem(), RenderItemList->next);
}

// An object's items made again in their own place: reshaped (a corner moved), the object's items
// are made in the memory of its old ones and stand where they stood; each item is the one a
// rebuild of the whole model makes, to the bit, in the same order. A hidden view leaves them to
// the next showing's rebuild; items that do not stand together are freed and made anew at the
// end.
TEST_F(RebuildDriverTest, AnObjectsItemsMadeAgainInPlaceAreTheRebuildsOwn) {
  // Everything an item shows and links to, with every face's vertices, as bytes.
  const auto listed = ListedRenderItemBytes;
  enum Change { kFirst, kMiddle, kLast, kHidden, kApart };
  struct Case {
    const char* what;
    Change change;
  };
  const Case cases[] = {{"the first object", kFirst},
                        {"one in the middle", kMiddle},
                        {"the last object", kLast},
                        {"with the view hidden", kHidden},
                        {"items that do not stand together", kApart}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord* objects[3] = {Slabish(floor()), Slabish(floor(), 30), Slabish(floor(), 60)};
    ObjectRecord* const o = objects[c.change == kFirst ? 0 : c.change == kLast ? 2 : 1];
    RebuildDesign3D();
    RenderItem* apart = nullptr;
    if (c.change == kApart) {
      // A second item of the object at the head of the list, away from its first.
      apart = NewRenderItem();
      apart->owner = o;
      AppendRenderItemToList(apart);
      RenderItem* last = LastRenderItem();
      last->prev->next = nullptr;
      last->prev = nullptr;
      last->next = RenderItemList;
      RenderItemList->prev = last;
      RenderItemList = last;
    }
    const RenderItem* old = nullptr;
    for (const RenderItem* i = RenderItemList; i; i = i->next)
      if (i->owner == o && i != apart) old = i;
    o->firstPoint->next->position[2] += 4;  // a corner moved: the same faces, reshaped
    if (c.change == kHidden) view().visible = false;
    {
      RenderItemsInPlace inPlace(o);
      UpdateObject3D(o);
    }
    const auto reshaped = listed();
    if (c.change == kHidden) {
      EXPECT_EQ(CountItemsOwnedBy(o), 1);
      EXPECT_EQ(CountRenderItems(), 3);
      EXPECT_TRUE(Design3DRebuildPending);
      view().visible = true;
    } else if (c.change == kApart) {
      ASSERT_EQ(CountRenderItems(), 3);
      EXPECT_EQ(LastRenderItem()->owner, o) << "made anew at the end";
    } else {
      ASSERT_EQ(CountRenderItems(), 3);
      const RenderItem* now = nullptr;
      for (const RenderItem* i = RenderItemList; i; i = i->next)
        if (i->owner == o) now = i;
      EXPECT_EQ(now, old) << "made in the old item's memory";
      RebuildDesign3D();
      EXPECT_EQ(reshaped, listed()) << "the whole model's rebuild makes the same items in the same order";
    }
    // The list holds together: its links both ways, its last item, and later appends.
    const RenderItem* prev = nullptr;
    for (const RenderItem* i = RenderItemList; i; prev = i, i = i->next) EXPECT_EQ(i->prev, prev);
    EXPECT_EQ(LastRenderItem(), prev);
    UpdateObject3D(objects[0]);
    EXPECT_EQ(LastRenderItem()->owner, objects[0]);
    FreeAllRenderItems();
    for (ObjectRecord* each : objects) FreeObject(each);
  }
}

// A floor reshaped (its corners and thickness changed, its edge faces fitted to them) has its
// items worked out again where they stand, without the builders: each is what building the
// floor's items again makes, to the bit (corners, texture places, normals, looks, colours,
// links), in the order a rebuild of the whole model gives. What the direct way does not cover
// (curved edges, another number of corners, the framing phase, a hidden view) is built again by
// the builders, with the free the fitting of the faces asked for done first.
TEST_F(RebuildDriverTest, AReshapedFloorsItemsWorkedOutInPlaceAreTheBuildersOwn) {
  const auto listed = ListedRenderItemBytes;
  using Corners = std::vector<std::array<float, 2>>;
  struct Case {
    const char* what;
    Corners before, after;
    float thickness;  // after; before it is 2
    float elevation;
    bool textured, curved, framing, hidden;
    bool direct;  // worked out in place, without the builders
  };
  const Corners door = {{0, 0}, {40, 0}, {40, 2}, {0, 2}};
  const Corners tallDoor = {{0, 0}, {40, 0}, {40, 2.5f}, {0, 2.5f}};
  const Case cases[] = {
      {"a front made taller", door, tallDoor, 2, 10, false, false, false, false, true},
      {"a textured front made taller and thicker", door, tallDoor, 3.25f, 31.5f, true, false, false, false, true},
      {"a body side made deeper", {{0, 0}, {2, 0}, {2, 60}, {0, 60}}, {{0, 0}, {2, 0}, {2, 61}, {0, 61}}, 2, 0, true,
       false, false, false, true},
      {"a countertop moved out and thinner", {{-1, -1}, {121, -1}, {121, 63}, {-1, 63}},
       {{-2, -2.5f}, {122, -2.5f}, {122, 63}, {-2, 63}}, 1.5f, 90, true, false, false, false, true},
      {"a slanted outline", {{0, 0}, {30, 5}, {28, 40}, {-3, 33}}, {{1, 0}, {31, 6}, {28, 41}, {-4, 33}}, 4, 7, true,
       false, false, false, true},
      {"a front with curved edges", door, tallDoor, 2, 10, true, true, false, false, false},
      {"an outline of five corners", {{0, 0}, {40, 0}, {40, 2}, {20, 3}, {0, 2}},
       {{0, 0}, {40, 0}, {40, 2.5f}, {20, 3.5f}, {0, 2.5f}}, 2, 10, true, false, false, false, false},
      {"in the framing phase", door, tallDoor, 2, 10, true, false, true, false, false},
      {"with the view hidden", door, tallDoor, 2, 10, true, false, false, true, false},
  };
  // An object being freed lets its items go, as the program's handler does.
  const ModelEvents keptEvents = TheModelEvents();
  TheModelEvents().objectFreeing = [](ObjectRecord* object) { FreeObjectRenderItems(object); };
  const auto makeFloor = [&](const Corners& corners, float x) {
    std::vector<float> positions, handles(3 * corners.size(), 0.0f);
    for (const auto& c : corners) positions.insert(positions.end(), {c[0] + x, 0.0f, c[1]});
    ObjectRecord* o = CreatePolygonObject(positions.data(), nullptr, handles.data(), handles.data(), nullptr, nullptr,
                                          int32_t(corners.size()), floor(), true);
    o->kind = ObjectKind::Floor;
    o->kindValues[2] = 2;
    return o;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The floor between two others, so that its items stand in the middle of the list.
    ObjectRecord* objects[3] = {makeFloor(c.before, -200), makeFloor(c.before, 0), makeFloor(c.before, 200)};
    ObjectRecord* const o = objects[1];
    o->elevation = c.elevation;
    if (c.textured) {
      o->material2 = 2050, o->material3 = 2200;
      o->colour2 = {100, 200, 300}, o->colour3 = {400, 500, 600};
      o->valuePairs[0] = {150, 50}, o->valuePairs[1] = {80, 120};
      int32_t k = 0;
      for (OutlinePoint* p = o->firstPoint; p; p = p->next, ++k) {
        p->materials[0] = k % 2 ? 2050 : 2201, p->materials[1] = 2200;
        p->colourA = {1000, 2000, 3000}, p->colourB = {4000, 5000, uint16_t(k)};
        p->valuePairs[0] = {90, 110};
      }
    }
    for (ObjectRecord* each : objects) {
      ComputeOutlineBounds(each);
      RecomputeObjectExtents(each);
      RebuildFloor(each);
    }
    settings()->FramingPhase = c.framing;
    RebuildDesign3D();
    // Its underside (not in the framing phase), its top and an edge face for each corner.
    ASSERT_EQ(CountItemsOwnedBy(o), (c.framing ? 1 : 2) + int(c.before.size()));
    // Reshaped as a layout reshapes a piece.
    o->kindValues[2] = c.thickness;
    OutlinePoint* p = o->firstPoint;
    for (const auto& corner : c.after) {
      p->position[0] = corner[0], p->position[2] = corner[1];
      if (c.curved) p->outHandle[2] = p->inHandle[2] = 3;
      p = p->next;
    }
    ComputeOutlineBounds(o);
    RecomputeObjectExtents(o);
    if (c.hidden) view().visible = false;
    const RenderItem* old = nullptr;
    for (const RenderItem* i = RenderItemList; i; i = i->next)
      if (i->owner == o && !old) old = i;
    const RenderFace* const oldFace = old->faces;
    bool direct = false;
    {
      RenderItemsInPlace inPlace(o);
      inPlace.HoldFrees(true);
      const bool fitted = RefitFloorParts(o);
      if (!fitted) RebuildFloor(o);
      inPlace.HoldFrees(false);
      direct = fitted && RefitFloor3D(o);
      if (!direct) {
        inPlace.FreeHeld();
        UpdateObject3D(o);
      }
    }
    EXPECT_EQ(direct, c.direct);
    const auto reshaped = listed();
    if (c.hidden) {
      EXPECT_EQ(CountItemsOwnedBy(o), 0) << "the old items are not left standing";
      EXPECT_TRUE(Design3DRebuildPending);
      view().visible = true;
    } else {
      const RenderItem* now = nullptr;
      for (const RenderItem* i = RenderItemList; i; i = i->next)
        if (i->owner == o && !now) now = i;
      EXPECT_EQ(now, old) << "where the old items stood";
      if (c.direct) EXPECT_EQ(now->faces, oldFace) << "its face worked out in place, not made again";
      // The same parts built again from scratch: the whole model's rebuild.
      Design3DRebuildPending = true;
      RebuildDesign3D();
      EXPECT_EQ(reshaped, listed()) << "the rebuild's items in the rebuild's order";
    }
    settings()->FramingPhase = 0;
    FreeAllRenderItems();
    for (ObjectRecord* each : objects) FreeObject(each);
  }
  TheModelEvents() = keptEvents;
}

// Freeing an object that owns no item leaves the list as it is; an item linked into the list by
// hand is still found and freed with its owner.
TEST_F(RebuildDriverTest, FreeingAnObjectFindsItsItemsAlsoInAListChangedByHand) {
  ObjectRecord* a = Slabish(floor());
  ObjectRecord* b = Slabish(floor(), 30);
  ObjectRecord* c = Slabish(floor(), 60);
  RebuildDesign3D();
  ASSERT_EQ(CountRenderItems(), 3);
  UnlinkObject(c);
  FreeObjectRenderItems(c);
  ASSERT_EQ(CountRenderItems(), 2);
  FreeObjectRenderItems(c);  // owns nothing now
  EXPECT_EQ(CountRenderItems(), 2);

  auto* byHand = static_cast<RenderItem*>(std::calloc(1, sizeof(RenderItem)));
  byHand->owner = c;
  byHand->next = RenderItemList;
  RenderItemList->prev = byHand;
  RenderItemList = byHand;
  FreeObjectRenderItems(c);
  ASSERT_EQ(CountRenderItems(), 2);
  EXPECT_EQ(RenderItemList->owner, a);
  EXPECT_EQ(RenderItemList->prev, nullptr);
  EXPECT_EQ(RenderItemList->next->owner, b);
  FreeObject(c);
}

}  // namespace
