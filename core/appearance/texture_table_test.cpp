/*
 * Exercises the name table, the resolving of ids and the texture sizes that build on them. The id
 * counter is a global that keeps growing from test to test, so expectations are written relative
 * to an id just obtained or to the counter's value at the start. Tests that need a table open a
 * scoped design, and those about a missing design rely on none being active. Whatever a test
 * changes globally has to be put back before the next one.
 */
#include "core/appearance/texture_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/appearance/custom_texture_size.h"
#include "core/program/program_profile.h"
#include "core/testing/design_fixture.h"
#include "core/text/units.h"

namespace {

TEST(TextureTableTest, RegistrationOverTwoDesigns) {
  int32_t brick = 0;
  {
    ScopedActiveDesign first;
    brick = RegisterTextureName("Walls\\Brick.bmp");
    // At least, not equal: earlier tests may already have used up ids.
    EXPECT_GE(brick, kFirstCustomTextureId);
    EXPECT_EQ(NextTextureId, brick + 1);
    // The same name in other letter case finds the existing entry, so the id is reused and the
    // counter stands still.
    EXPECT_EQ(RegisterTextureName("walls\\BRICK.BMP"), brick);
    EXPECT_EQ(FindTableTextureId("WALLS\\brick.bmp"), brick);
    EXPECT_EQ(NextTextureId, brick + 1);
    const int32_t slate = RegisterTextureName("slate.jpg");
    EXPECT_EQ(slate, brick + 1);
    EXPECT_STREQ(GetTextureName(brick), "Walls\\Brick.bmp");
    EXPECT_STREQ(GetTextureName(slate), "slate.jpg");
    ASSERT_NE(first.design()->textureTable, nullptr);
    // Follows the list forward and back again, which shows that the second entry was linked in
    // both directions.
    EXPECT_EQ(first.design()->textureTable->next->prev, first.design()->textureTable);
    EXPECT_EQ(first.design()->textureTable->next->next, nullptr);
  }
  ScopedActiveDesign second;
  EXPECT_EQ(FindTableTextureId("Walls\\Brick.bmp"), 0);
  const int32_t again = RegisterTextureName("Walls\\Brick.bmp");
  // The new design does not know the name, so it gets a new id. slate.jpg took brick + 1, which
  // leaves brick + 2.
  EXPECT_EQ(again, brick + 2);
  // The old id is still a custom id but has no entry in this design.
  EXPECT_EQ(GetTextureName(brick), nullptr);
}

// A program whose custom ids start higher gets ids from there, and the names of its table; the ids
// between the built-in and the custom ones are no texture.
TEST(TextureTableTest, CustomIdsStartAtTheProgramsFirstId) {
  // Starts from the current profile and changes just the two limits. The counter is raised to the
  // higher start at the next registration and stays there for the tests that follow.
  ProgramProfile high = CurrentProgramProfile();
  high.model.lastBuiltInTextureId = 13999;
  high.model.firstCustomTextureId = 50000;
  ScopedProgramProfile profile(high);
  ScopedActiveDesign active;
  const int32_t id = RegisterTextureName("high.bmp");
  EXPECT_GE(id, 50000);
  EXPECT_STREQ(GetTextureName(id), "high.bmp");
  // Id 20000 is a custom id under the usual limits but falls into the gap here, which shows that
  // the limits come from the profile and not from the constants.
  for (int32_t none : {14000, 14999, 20000, 49999}) EXPECT_EQ(ResolveTextureId(none), 0) << none;
  EXPECT_EQ(ResolveTextureId(13999), 13999);
}

TEST(TextureTableTest, WithoutADesignAnIdIsUsedUpAndNothingStored) {
  // Stops the test at once if a design is still active, since the results below would then mean
  // nothing.
  ASSERT_EQ(ActiveDesign, nullptr);
  const int32_t next = NextTextureId;
  EXPECT_EQ(RegisterTextureName("lost.bmp"), next);
  EXPECT_EQ(NextTextureId, next + 1);
  EXPECT_EQ(GetTextureName(next), nullptr);
  EXPECT_EQ(FindTableTextureId("lost.bmp"), 0);
  EXPECT_EQ(NewTextureTableEntry(next, "lost.bmp"), nullptr);
  // Has nothing to check beyond returning: without a design it must leave before it touches a
  // table.
  FreeTextureTable();
}

TEST(TextureTableTest, NullNameUsesUpNothing) {
  ScopedActiveDesign active;
  const int32_t next = NextTextureId;
  EXPECT_EQ(RegisterTextureName(nullptr), 0);
  EXPECT_EQ(FindTableTextureId(nullptr), 0);
  EXPECT_EQ(NewTextureTableEntry(next, nullptr), nullptr);
  EXPECT_EQ(NextTextureId, next);
  EXPECT_EQ(active.design()->textureTable, nullptr);
}

// The step is a plain function pointer, so the lambda below cannot capture anything and needs this
// place to collect what it sees.
std::vector<const char*> TableNamesSeen;

TEST(TextureTableTest, FreeingDeletesTheGlTexturesFirst) {
  ScopedActiveDesign active;
  RegisterTextureName("a.bmp");
  RegisterTextureName("b.bmp");
  TableNamesSeen.clear();
  TheTextureTableSteps().deleteDesignTextures = [] {
    for (const TextureTableEntry* e = ActiveDesign->textureTable; e; e = e->next) TableNamesSeen.push_back(e->name);
  };
  FreeTextureTable();
  // Puts the default steps back, so that later tests do not run this lambda.
  ResetTextureTableSteps();
  // Two names seen means the step ran while both entries were still in the list.
  EXPECT_EQ(TableNamesSeen.size(), 2u);
  EXPECT_EQ(active.design()->textureTable, nullptr);
  EXPECT_EQ(FindTableTextureId("a.bmp"), 0);
}

TEST(TextureTableTest, PaletteReferenceWithoutAnEntryAnswersLikeZero) {
  // A palette reference to a missing or negative entry was used as it stood and could index past
  // the palette: it must answer like 0 everywhere, as the unused ids 15000..19999 and negatives do.
  ScopedActiveDesign active;
  const int32_t custom = RegisterTextureName("x.bmp");
  for (int32_t id : {0, 15000, 17500, 19999, -1001, -1500, -1999, -5}) {
    EXPECT_EQ(ResolveTextureId(id), 0) << id;
    EXPECT_EQ(GetTextureName(id), nullptr) << id;
    // The repeat must be overwritten with 1, so the start values are something else.
    float u = 7, v = 7;
    GetTextureRepeat(id, 300, 200, &u, &v);
    EXPECT_EQ(u, 1.0f) << id;
    EXPECT_EQ(v, 1.0f) << id;
    // Here the opposite is expected: for an id without a texture the sizes keep the values they
    // came with.
    int32_t w = 5, h = 6;
    ReadMaterialTextureSize(id, &w, &h);
    ReadCustomTextureSize(id, &w, &h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 6);
    EXPECT_TRUE(TextureHasAlphaKey(id)) << id;
  }
  // Guards against resolving too much: a real custom id and the last built-in id must come through
  // unchanged.
  EXPECT_EQ(ResolveTextureId(custom), custom);
  EXPECT_EQ(ResolveTextureId(14999), 14999);
}

TEST(TextureSizeTest, DefaultsWithoutInfoFiles) {
  // Runs once with imperial and once with metric settings; the default sizes are the same numbers
  // in both.
  for (int32_t imperial : {1, 0}) {
    ScopedActiveDesign active(imperial);
    const DesignSettings* s = active.settings();
    const int32_t custom = RegisterTextureName("nothing-here.bmp");
    int32_t w = 0, h = 0;
    ReadCustomTextureSize(custom, &w, &h);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(h, 12);
    // Without an info file a built-in material falls back to 100 by 100, a custom one to 12 by 12.
    ReadMaterialTextureSize(42, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 100);
    float fw = 0, fh = 0;
    ReadCustomTextureSize(custom, &fw, &fh);
    EXPECT_EQ(fw, 12.0f);
    EXPECT_FALSE(TextureHasAlphaKey(custom));

    float u = 0, v = 0;
    GetTextureRepeat(custom, 600, 300, &u, &v);
    // The repeat is the surface length divided by the texture size in plan points, so the
    // expectation uses the same conversion and holds in both unit systems.
    EXPECT_FLOAT_EQ(u, 600 / DesignToPlanPoints(12, s, 0));
    EXPECT_FLOAT_EQ(v, -300 / DesignToPlanPoints(12, s, 0));
    GetTextureRepeat(42, 600, 300, &u, &v);
    EXPECT_FLOAT_EQ(u, 600 / DesignToPlanPoints(100, s, 0));
    EXPECT_FLOAT_EQ(v, -300 / DesignToPlanPoints(100, s, 0));
    // The vertical repeat is negative; the sign is checked by itself because the comparisons above
    // would also accept a zero of either sign.
    EXPECT_LT(v, 0.0f);
  }
}

TEST(TextureSizeTest, MissingOutputsAndMissingDesign) {
  float u = 3, v = 4;
  // Without a design the custom id has no name, and the repeat falls back to 1.
  GetTextureRepeat(20000, 10, 10, &u, &v);
  EXPECT_EQ(u, 1.0f);
  EXPECT_EQ(v, 1.0f);
  GetTextureRepeat(20000, 10, 10, &u, nullptr);
  int32_t w = 9;
  ReadMaterialTextureSize(1, &w, nullptr);
  // With one output missing, the other must keep its value too.
  EXPECT_EQ(w, 9);
}

}  // namespace
