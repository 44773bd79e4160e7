/*
 * Checks choosing and saving palettes by name on one design, following which record is active
 * after the calls.
 */
#include "materials/design_palettes.h"

#include "core/testing/design_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The palette menu's two operations on a design of two palettes.
TEST(DesignPalettesTest, SelectingAndSavingChooseTheActivePalette) {
  ScopedActiveDesign active;
  PaletteRecord* first = CreateDefaultPalette();
  PaletteRecord* second = CreateDefaultPalette();
  std::strcpy(second->name, "Garden");
  first->selected = 1;
  // The mark goes into the first palette, active at this point, so that it can be recognised in
  // the copy later.
  FindPaletteEntry(4)->kind = kSwatchColour;

  SelectPaletteByName("Garden");
  EXPECT_EQ(GetActivePalette(), second);
  EXPECT_EQ(first->selected, 0);

  SelectPaletteByName("Default Palette");
  EXPECT_TRUE(SaveActivePaletteAs("Copy", false));
  EXPECT_EQ(GetActivePalette(), first) << "saved without being made active";
  ASSERT_TRUE(SaveActivePaletteAs("Garden", true));
  EXPECT_EQ(GetActivePalette(), second);
  EXPECT_EQ(FindPaletteEntry(4)->kind, kSwatchColour) << "the other palette was overwritten";
  EXPECT_TRUE(PaletteNameExists("Copy"));

  // No palette has this name, so none stays active: saving then fails and a palette reference
  // resolves to material 0.
  SelectPaletteByName("Nobody");
  EXPECT_EQ(GetActivePalette(), nullptr);
  EXPECT_FALSE(SaveActivePaletteAs("Any", true));
  EXPECT_EQ(ResolvePaletteMaterial(PaletteReference(4)), 0);
}

}  // namespace
