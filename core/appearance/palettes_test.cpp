/*
 * Exercises the swatch records, the reference resolvers and the refresh walks on the design that
 * the ObjectTest fixture supplies. The first fixture adds one active palette to that design; the
 * second builds on it, fills three swatches and swaps the builder and event hooks for recorders,
 * so a test compares lists of objects instead of running the real builders. Swatches are edited in
 * place through the active palette, so the helpers need one to be selected.
 */
#include "core/appearance/palettes.h"

#include "core/program/builder_steps.h"
#include "core/program/model_events.h"
#include "core/kinds/roof_attachment.h"
#include "core/testing/object_fixture.h"
#include "core/appearance/texture_table.h"
#include "files/object_records.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

// Base for the tests that work on swatches alone; every test starts with a fresh default palette
// that is already active.
class PaletteTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    palette_ = CreateDefaultPalette();
    ASSERT_NE(palette_, nullptr);
    // A new palette is unselected, and FindPaletteEntry looks only in the active one, so without
    // this line the helpers below would get null entries.
    palette_->selected = 1;
  }
  // Looks in whichever palette is active, not necessarily palette_. The helpers below use the
  // result unchecked, so their ids must lie in 1 to 150.
  PaletteEntry* Entry(int32_t id) { return FindPaletteEntry(id); }
  // Walls and roofs keep their generated parts as kind data.
  void GiveParts(ObjectRecord* host) { host->kindData = Make(ObjectKind::ClosedPolygon, {}, 0, false); }
  // Leaves the material at 0 and the value pair at 100/100, which the resolver cases rely on.
  void Colour(int32_t id, int16_t r, int16_t g, int16_t b) {
    PaletteEntry* e = Entry(id);
    e->kind = kSwatchColour;
    e->colour[0] = r, e->colour[1] = g, e->colour[2] = b;
  }
  void Material(int32_t id, int32_t material) {
    Entry(id)->kind = kSwatchMaterial;
    Entry(id)->material = material;
  }
  void Texture(int32_t id, const char* name) {
    Entry(id)->kind = kSwatchCustomTexture;
    // The entry owns its text as a heap copy, so a literal must not be stored directly. Use this
    // on a swatch that has no text yet, since the old pointer is simply replaced.
    Entry(id)->itemName = strdup(name);
  }

  // Linked into the design's list and therefore not owned here; a test that frees it must not use
  // it afterwards.
  PaletteRecord* palette_ = nullptr;
};

TEST_F(PaletteTest, NewPaletteHas150DefaultEntriesIn15Groups) {
  EXPECT_STREQ(palette_->name, "Default Palette");
  EXPECT_EQ(GetActivePalette(), palette_);
  EXPECT_STREQ(palette_->groupNames[0], "Group 1");
  EXPECT_STREQ(palette_->groupNames[14], "Group 15");
  int32_t id = 0;
  for (const PaletteEntry* e = palette_->entries; e; e = e->next) {
    // The counter is both the expected id of this entry and, after the loop, the number of
    // entries, so a gap, a swap or a short list fails.
    ++id;
    ASSERT_EQ(e->id, id);
    EXPECT_EQ(e->kind, kSwatchEmpty);
    EXPECT_EQ(e->values[0], 100);
    EXPECT_EQ(e->reserved[2], 255);
    EXPECT_EQ(e->colour[0], 255);
    EXPECT_EQ(e->itemName, nullptr);
    if (e->next) {
      EXPECT_EQ(e->next->previous, e);
    }
  }
  EXPECT_EQ(id, kPaletteEntries);
  for (uint8_t collapsed : palette_->groupCollapsed) EXPECT_EQ(collapsed, 0);
}

TEST_F(PaletteTest, ListOperationsKeepTheListLinked) {
  PaletteRecord* second = CreateDefaultPalette();
  PaletteRecord* third = CreateDefaultPalette();
  // Each new palette carries the same default name, so these are renamed before any lookup by
  // name.
  std::strcpy(second->name, "Second");
  std::strcpy(third->name, "Third");
  EXPECT_EQ(FindPaletteByName("Second"), second);
  EXPECT_FALSE(PaletteNameExists("second")) << "names compare case-sensitively";
  MarkPaletteSelected("Third");
  EXPECT_EQ(GetActivePalette(), third);
  EXPECT_EQ(palette_->selected, 0);
  // The list is now Default Palette, Second, Third. Freeing the head must move the design's
  // pointer to Second and clear its back link; freeing the tail further down must clear Second's
  // next link.
  ASSERT_TRUE(FreePalette(palette_));
  EXPECT_EQ(design()->palettes, second);
  EXPECT_EQ(second->previous, nullptr);
  ASSERT_TRUE(FreePalette(third));
  EXPECT_EQ(second->next, nullptr);
  // A name that matches nothing still deselects the rest, which leaves no active palette and so no
  // entry to find.
  MarkPaletteSelected("Nobody");
  EXPECT_EQ(GetActivePalette(), nullptr);
  EXPECT_EQ(FindPaletteEntry(1), nullptr);
  FreeDesignPalettes();
  EXPECT_EQ(design()->palettes, nullptr);
  EXPECT_FALSE(FreePalette(nullptr));
}

TEST_F(PaletteTest, ReferencesResolveAgainstTheActivePalette) {
  Colour(1, 255, 0, 0);
  Material(2, 850);
  Entry(2)->values[0] = 50;
  Texture(3, "Bricks\\Red.QTX");
  Colour(150, 0, 0, 255);
  Entry(150)->values[1] = 70;
  // Registered beforehand so that the expected id is known; resolving -1003 must find this
  // registration through the swatch's file name.
  const int32_t textureId = RegisterTextureName("Bricks\\Red.QTX");
  // Code -1150 means id -(-1150 + 1000) = 150, the last swatch. Code -1151 means 151: still in the
  // reference range but without an entry, so its material is 0. Codes -1000, -2000 and 850 are no
  // references, so the material resolver hands them back while colour and pair take the defaults.
  struct Case {
    int32_t code;
    PaletteColour colour;
    int16_t first, second;
    int32_t material;
  } cases[] = {
      {-1001, {255, 0, 0}, 100, 100, 0},          // colour entry: material 0
      {-1002, {255, 255, 255}, 50, 100, 850},     // material entry: white
      {-1003, {255, 255, 255}, 100, 100, textureId},
      {-1150, {0, 0, 255}, 100, 70, 0},
      {-1151, {255, 255, 255}, 100, 100, 0},      // no such entry
      {-1999, {255, 255, 255}, 100, 100, 0},
      {-1004, {255, 255, 255}, 100, 100, 0},      // empty entry
      {-1000, {255, 255, 255}, 100, 100, -1000},  // no reference: returned unchanged
      {-2000, {255, 255, 255}, 100, 100, -2000},
      {850, {255, 255, 255}, 100, 100, 850},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    PaletteColour colour = ResolvePaletteColor(c.code);
    EXPECT_EQ(colour.red, c.colour.red);
    EXPECT_EQ(colour.green, c.colour.green);
    EXPECT_EQ(colour.blue, c.colour.blue);
    PalettePercentPair pair = ResolvePalettePercentPair(c.code);
    EXPECT_EQ(pair.first, c.first);
    EXPECT_EQ(pair.second, c.second);
    EXPECT_EQ(ResolvePaletteMaterial(c.code), c.material);
  }
  EXPECT_TRUE(IsPaletteReference(-1001));
  EXPECT_FALSE(IsPaletteReference(-1000));
  EXPECT_FALSE(IsPaletteReference(-2000));
  palette_->selected = 0;
  // The same code gave 850 above, so the fallback depends on the selected flag alone and not on
  // the swatch, which is unchanged.
  EXPECT_EQ(ResolvePaletteMaterial(-1002), 0) << "without an active palette every reference falls back";
}

// Resolving has a side effect: the file name is unknown to the table (id 0) until the first
// resolve registers it, and the second resolve must return that same id instead of adding another.
TEST_F(PaletteTest, CustomTextureReferenceRegistersItsNameOnce) {
  Texture(5, "Tiles\\Blue.QTX");
  EXPECT_EQ(FindTableTextureId("Tiles\\Blue.QTX"), 0);
  const int32_t id = ResolvePaletteMaterial(PaletteReference(5));
  EXPECT_GE(id, kFirstCustomTextureId);
  EXPECT_EQ(FindTableTextureId("Tiles\\Blue.QTX"), id);
  EXPECT_EQ(ResolvePaletteMaterial(PaletteReference(5)), id);
}

TEST_F(PaletteTest, StoredEntryIsNormalisedByKind) {
  // Every source has material 900 and red 12; the columns give what must remain. A colour loses
  // the material (0), a material keeps 900 but turns white (255), a custom texture loses both, and
  // an empty swatch keeps both.
  struct Case {
    int16_t kind;
    int32_t material;
    int16_t red;
  } cases[] = {{kSwatchColour, 0, 12}, {kSwatchMaterial, 900, 255}, {kSwatchCustomTexture, 0, 255}, {kSwatchEmpty, 900, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    PaletteEntry source{};
    source.kind = c.kind;
    source.material = 900;
    source.colour[0] = 12, source.colour[1] = 13, source.colour[2] = 14;
    source.values[0] = 40, source.values[1] = 60;
    // A local array that dies with each round, so the entry must hold its own duplicate or it
    // would point at dead storage.
    char name[] = "Wood\\Oak.QTX";
    source.itemName = name;
    StorePaletteEntry(9, &source);
    const PaletteEntry* e = Entry(9);
    EXPECT_EQ(e->id, 9);
    EXPECT_EQ(e->kind, c.kind);
    EXPECT_EQ(e->material, c.material);
    EXPECT_EQ(e->colour[0], c.red);
    EXPECT_EQ(e->values[1], 60);
    ASSERT_NE(e->itemName, nullptr);
    EXPECT_NE(e->itemName, name) << "the text is copied";
    EXPECT_STREQ(e->itemName, name);
    // The source's reserved values are 0, so 255 here shows that they were not copied over the
    // target's.
    EXPECT_EQ(e->reserved[0], 255);
  }
  PaletteEntry source{};
  StorePaletteEntry(151, &source);  // no such entry: nothing happens
}

TEST_F(PaletteTest, SavingTheActivePaletteUnderANameCopiesIntoThatPalette) {
  Colour(4, 1, 2, 3);
  std::strcpy(palette_->groupNames[2], "Bricks");
  palette_->groupCollapsed[2] = 1;
  // Starts true so that the check below proves the call writes false. Saving under the active
  // palette's own name succeeds but activates nothing and adds no palette, although activation was
  // asked for.
  bool activated = true;
  EXPECT_TRUE(CopyActivePaletteTo("Default Palette", true, &activated)) << "its own name";
  EXPECT_FALSE(activated);
  EXPECT_EQ(design()->palettes->next, nullptr);

  PaletteRecord* other = CreateDefaultPalette();
  std::strcpy(other->name, "Other");
  // An existing target is overwritten where it stands: groups and entries arrive, while the active
  // palette stays the same.
  ASSERT_TRUE(CopyActivePaletteTo("Other", false, &activated));
  EXPECT_FALSE(activated);
  EXPECT_EQ(GetActivePalette(), palette_);
  EXPECT_STREQ(other->groupNames[2], "Bricks");
  EXPECT_EQ(other->groupCollapsed[2], 1);
  EXPECT_EQ(FindEntryInPalette(other, 4)->kind, kSwatchColour);

  // No palette has this name, so one is made, filled and selected, and the former active palette
  // loses its flag.
  ASSERT_TRUE(CopyActivePaletteTo("Fresh", true, &activated));
  EXPECT_TRUE(activated);
  EXPECT_STREQ(GetActivePalette()->name, "Fresh");
  EXPECT_EQ(FindPaletteEntry(4)->colour[2], 3);
  EXPECT_EQ(palette_->selected, 0);
  // A null name matches no palette, so every one is deselected and there is nothing left to copy
  // from.
  MarkPaletteSelected(nullptr);
  EXPECT_FALSE(CopyActivePaletteTo("Any", true, &activated)) << "no active palette";
}

// ----- the material fields and the refresh walks -----

class PaletteUsersTest : public PaletteTest {
 protected:
  void SetUp() override {
    PaletteTest::SetUp();
    // The hooks are shared by the whole process, so they are saved before being replaced and put
    // back in TearDown; otherwise later tests would run with the recorders.
    kept_ = TheBuilderSteps();
    keptEvents_ = TheModelEvents();
    Built().clear();
    Changed().clear();
    TheBuilderSteps().rebuildWall = [](ObjectRecord* o) {
      Built().push_back(o);
      return o;
    };
    TheBuilderSteps().rebuildRoof = [](ObjectRecord* o) { Built().push_back(o); };
    TheBuilderSteps().rebuildFloor = [](ObjectRecord* o) { Built().push_back(o); };
    TheModelEvents().objectsChanged = [](ObjectRecord* o, uint32_t what) {
      // Only notices that ask for a 3D rebuild are recorded; other change notices are dropped.
      if (what & kChangeRebuild3D) Changed().push_back(o);
    };
    // Swatches 2 and 3 are materials and 4 is a colour. The others stay empty, which the tests
    // with swatches 7 and 10 depend on.
    Material(2, 850);
    Material(3, 900);
    Colour(4, 9, 9, 9);
  }
  void TearDown() override {
    TheBuilderSteps() = kept_;
    TheModelEvents() = keptEvents_;
    PaletteTest::TearDown();
  }
  // A static function with a static vector, so the hook lambdas can reach it without capturing the
  // fixture. Its contents outlive a test, hence the clearing in SetUp.
  static std::vector<ObjectRecord*>& Built() {
    static std::vector<ObjectRecord*> built;
    return built;
  }
  static std::vector<ObjectRecord*>& Changed() {
    static std::vector<ObjectRecord*> changed;
    return changed;
  }
  ObjectRecord* Floor() { return Make(ObjectKind::Floor, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1); }

  BuilderSteps kept_;
  ModelEvents keptEvents_;
};

TEST_F(PaletteUsersTest, FieldsAreVisitedInTheirOrder) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  auto* side = static_cast<WallSideRecord*>(std::calloc(1, sizeof(WallSideRecord)));
  for (int i = 0; i < 5; ++i) side->materials[i] = 300 + i;
  // Only the second side record of the first point exists. The walk must skip the null ones, so
  // 300 to 304 follow directly after 10 and 11, and 20 and 21 are followed by the door's 40 and
  // 41.
  wall->firstPoint->sides[1] = side;
  wall->material1 = 1, wall->material2 = 2, wall->material3 = 3, wall->material4 = 4, wall->material5 = 5;
  wall->firstPoint->materials[0] = 10, wall->firstPoint->materials[1] = 11;
  wall->firstPoint->next->materials[0] = 20, wall->firstPoint->next->materials[1] = 21;
  ObjectRecord* door = Attach(wall, ObjectKind::Door, 0, 30);
  Opening(door)->sides[0].material = 40;
  Opening(door)->sides[1].material = 41;
  GiveParts(wall);
  std::vector<int32_t> seen;
  ForEachMaterialField(wall, [&](MaterialField& f) { seen.push_back(f.material()); });
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 5, 10, 11, 300, 301, 302, 303, 304, 20, 21, 40, 41}));

  // A wall side keeps its colour and value pair packed: the field writes them where the files read them.
  MaterialField field(side, 2);
  field.setColour({1000, 2000, 3000});
  field.setPair(40, 60);
  // Slots count from 0, so slot 2 is the third material, 302. Reading back through GetWallFinish
  // checks that the packed colour and pair landed in that slot and that neither write disturbed
  // the material.
  WallFinish finish = GetWallFinish(side, 2);
  EXPECT_EQ(finish.colour[1], 2000);
  EXPECT_EQ(finish.values[1], 60);
  EXPECT_EQ(finish.material, 302);
}

TEST_F(PaletteUsersTest, WallUsingAReferenceOnlyInADoorIsRebuilt) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  GiveParts(wall);
  ObjectRecord* door = Attach(wall, ObjectKind::Door, 0, 30);
  Opening(door)->sides[1].material = PaletteReference(2);
  // Refers to a different swatch, so refreshing swatch 2 must pass it by.
  ObjectRecord* unrelated = MakeWall({{0, 0, 50}, {100, 0, 50}});
  unrelated->material1 = PaletteReference(3);
  RefreshPaletteUsers(2);
  // The host is rebuilt and reported, once, and the door is not listed itself.
  EXPECT_EQ(Built(), (std::vector<ObjectRecord*>{wall}));
  EXPECT_EQ(Changed(), (std::vector<ObjectRecord*>{wall}));
}

TEST_F(PaletteUsersTest, RoofUsingAReferenceOnlyInADormerIsRebuilt) {
  ObjectRecord* roof = Make(ObjectKind::Roof, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1);
  GiveParts(roof);
  ObjectRecord* dormer = Make(ObjectKind::Dormer, {{1, 0, 1}}, 0, false);
  auto* data = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
  data->kind = ObjectKind::Dormer;
  // The reference sits only in the second material of the child's kind data, so the walk must look
  // there to find that the roof is a user.
  data->secondMaterial = PaletteReference(3);
  dormer->kindData = data;
  dormer->layer = roof->layer;
  AppendChildObject(dormer, roof);
  RefreshPaletteUsers(3);
  EXPECT_EQ(Built(), (std::vector<ObjectRecord*>{roof}));
}

TEST_F(PaletteUsersTest, GroupIsNotRebuiltItsUsingChildrenAre) {
  ObjectRecord* group = Make(ObjectKind::Group, {});
  // The group refers to the swatch too, yet only the child that uses it may appear in the list.
  group->material1 = PaletteReference(2);
  ObjectRecord* user = Make(ObjectKind::Floor, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1, false);
  user->firstPoint->materials[1] = PaletteReference(2);
  ObjectRecord* other = Make(ObjectKind::Floor, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1, false);
  AppendChildObject(user, group);
  AppendChildObject(other, group);
  RefreshPaletteUsers(2);
  EXPECT_EQ(Built(), (std::vector<ObjectRecord*>{user}));
  // Emptied so that the next check sees only what the second refresh adds.
  Built().clear();
  RefreshPaletteUsers(7);
  EXPECT_TRUE(Built().empty()) << "nobody uses swatch 7";
}

TEST_F(PaletteUsersTest, RefreshingAllRebuildsMaterialUsersButNotColourUsers) {
  ObjectRecord* a = Floor();
  a->material2 = PaletteReference(2);
  ObjectRecord* b = Floor();
  b->material3 = PaletteReference(4);  // a colour swatch follows without a rebuild
  ObjectRecord* c = Floor();
  c->material4 = PaletteReference(3);
  c->material5 = PaletteReference(2);  // two swatches: one rebuild in the single walk
  ObjectRecord* d = Floor();
  d->material1 = PaletteReference(10);  // an empty swatch counts: a new palette may fill it
  RefreshAllPaletteUsers();
  // The order follows the walk over the floor's objects. b is absent because its swatch is a
  // colour, and c appears once despite its two references.
  EXPECT_EQ(Built(), (std::vector<ObjectRecord*>{a, c, d}));
}

}  // namespace
