#include "files/copy_paste_palette.h"

#include "core/records/selection.h"
#include "core/testing/object_fixture.h"
#include "core/appearance/texture_table.h"
#include "files/copy_paste.h"
#include "files/design_stream.h"
#include "platform/base/testing/msgbox_script.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using casarix::ScopedMessageBoxScript;

class ClipboardPaletteTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    source_ = design();
    ActivePaletteOf(source_);
    target_ = CreateDesignRecord(nullptr, nullptr);
    ASSERT_NE(target_, nullptr);
    ActiveDesign = target_;
    ActivePaletteOf(target_);
    ActiveDesign = source_;
    PaletteBarWindow = nullptr;
  }
  void TearDown() override {
    PaletteBarWindow = nullptr;
    FreeClipboardPalette();
    if (target_) {
      ForgetCopiedDesign(target_);
      ActiveDesign = target_;
      FreeDesignRecord(target_);
    }
    ForgetCopiedDesign(source_);
    ActiveDesign = source_;
    ResetMemoryStream();
    ResetStreamState();
    CopyBuffer = CopyBufferState{};
    ObjectTest::TearDown();
  }
  static void ActivePaletteOf(DesignRecord* d) {
    ActiveDesign = d;
    CreateDefaultPalette()->selected = 1;
  }
  static void Colour(DesignRecord* d, int32_t id, int16_t r, int16_t g, int16_t b) {
    PaletteEntry* e = FindEntryInPalette(d->palettes, id);
    e->kind = kSwatchColour;
    e->colour[0] = r, e->colour[1] = g, e->colour[2] = b;
  }
  // A selected wall of the source design whose first material refers to `code`, copied.
  ObjectRecord* CopyWallUsing(int32_t code) {
    ActiveDesign = source_;
    ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
    wall->material1 = code;
    wall->valuePairs[4] = {100, 100};
    SelectPlanObject(wall, 0, false);
    CopySelectionToStream();
    return wall;
  }
  // Pastes into `into` and gives the pasted wall.
  ObjectRecord* PasteInto(DesignRecord* into) {
    ActiveDesign = into;
    PasteFromStream();
    ObjectRecord* pasted = into->workingFloor->firstObject;
    while (pasted && pasted->next) pasted = pasted->next;
    EXPECT_NE(pasted, nullptr);
    return pasted;
  }

  DesignRecord* source_ = nullptr;
  DesignRecord* target_ = nullptr;
};

TEST_F(ClipboardPaletteTest, ColourReferenceIsRelinkedOrMadePlainInAnotherDesign) {
  Colour(source_, 3, 255, 0, 0);
  Colour(target_, 7, 255, 0, 0);
  Colour(target_, 3, 0, 0, 255);
  CopyWallUsing(PaletteReference(3));
  ASSERT_TRUE(ClipboardPaletteExists());

  // Without a palette bar the question is not asked and taken as yes.
  ObjectRecord* relinked = PasteInto(target_);
  EXPECT_EQ(relinked->material1, PaletteReference(7));
  EXPECT_EQ(relinked->fillColour.red, 65535);
  EXPECT_EQ(relinked->fillColour.blue, 0);

  PaletteBarWindow = reinterpret_cast<HWND>(1);
  {
    ScopedMessageBoxScript boxes;
    boxes.expect("Attempt to establish palette links?", IDNO);
    ObjectRecord* plain = PasteInto(target_);
    EXPECT_EQ(plain->material1, 0);
    EXPECT_EQ(plain->fillColour.red, 65535);
    EXPECT_EQ(plain->fillColour.green, 0);
  }

  // Into the design it came from the reference stays.
  ObjectRecord* same = PasteInto(source_);
  EXPECT_EQ(same->material1, PaletteReference(3));
}

TEST_F(ClipboardPaletteTest, CustomTextureReferenceBecomesTheTargetsTextureId) {
  PaletteEntry* e = FindEntryInPalette(source_->palettes, 4);
  e->kind = kSwatchCustomTexture;
  e->itemName = strdup("Bricks\\Red.QTX");
  e->values[0] = 40;
  ActiveDesign = target_;
  RegisterTextureName("Other.QTX");
  CopyWallUsing(PaletteReference(4));
  ObjectRecord* pasted = PasteInto(target_);
  const int32_t id = FindTableTextureId("Bricks\\Red.QTX");
  EXPECT_GE(id, kFirstCustomTextureId);
  EXPECT_EQ(pasted->material1, id) << "no swatch of the target holds it: the id stays";
  EXPECT_EQ(pasted->valuePairs[4].first, 40);
  EXPECT_EQ(pasted->fillColour.red, 65535) << "white";
}

TEST_F(ClipboardPaletteTest, ReferencesAreReplacedAfterTheSourceWasClosed) {
  Colour(source_, 3, 0, 128, 0);
  CopyWallUsing(PaletteReference(3));
  // The source design's window goes: the copy source is forgotten, the snapshot stays.
  ForgetCopiedDesign(source_);
  ObjectRecord* pasted = PasteInto(target_);
  EXPECT_EQ(pasted->material1, 0);
  EXPECT_EQ(pasted->fillColour.green, 128 * 257);
}

// The paste replaced the references of every object of a pasted tree, and the replacement of
// a parent had already walked its children: a child's re-linked reference was then resolved a
// second time, against the clipboard palette, and lost.
TEST_F(ClipboardPaletteTest, PastedChildrenWereReplacedTwice) {
  Colour(source_, 3, 255, 0, 0);
  Colour(target_, 7, 255, 0, 0);
  ActiveDesign = source_;
  ObjectRecord* group = Make(ObjectKind::Group, {});
  ObjectRecord* box = Make(ObjectKind::ClosedPolygon, {{0, 0, 40}, {10, 0, 40}, {10, 0, 50}}, 1, false);
  box->layer = floor();
  box->material2 = PaletteReference(3);
  AppendChildObject(box, group);
  ObjectRecord* wall = Make(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}}, 0, false);
  wall->layer = floor();
  AppendChildObject(wall, group);
  ObjectRecord* door = Attach(wall, ObjectKind::Door, 0, 30);
  Opening(door)->sides[0].material = PaletteReference(3);
  SelectPlanObject(group, 0, false);
  CopySelectionToStream();
  ObjectRecord* pasted = PasteInto(target_);
  ASSERT_EQ(pasted->kind, ObjectKind::Group);
  ObjectRecord* pastedBox = pasted->firstChild;
  ASSERT_NE(pastedBox, nullptr);
  EXPECT_EQ(pastedBox->material2, PaletteReference(7));
  ObjectRecord* pastedWall = pastedBox->next;
  ASSERT_NE(pastedWall, nullptr);
  ASSERT_NE(pastedWall->firstChild, nullptr);
  EXPECT_EQ(Opening(pastedWall->firstChild)->sides[0].material, PaletteReference(7));
}

// A Copy in a design without an active palette left no clipboard palette, and the pasted
// references were kept: in another design they named whatever that design's swatches held.
TEST_F(ClipboardPaletteTest, CopyWithoutActivePaletteLeftReferencesToTheWrongPalette) {
  source_->palettes->selected = 0;
  Colour(target_, 3, 0, 0, 255);
  CopyWallUsing(PaletteReference(3));
  EXPECT_FALSE(ClipboardPaletteExists());
  ObjectRecord* pasted = PasteInto(target_);
  EXPECT_EQ(pasted->material1, 0) << "the fall-backs: plain colour";
  EXPECT_EQ(pasted->fillColour.blue, 65535);
  EXPECT_EQ(pasted->fillColour.red, 65535) << "white, not the target's blue";
}

// The swatch search ended at the first empty swatch: a matching swatch behind it was never found.
TEST_F(ClipboardPaletteTest, SwatchSearchEndedAtTheFirstEmptySwatch) {
  ActiveDesign = target_;
  PaletteEntry* brick = FindEntryInPalette(target_->palettes, 20);
  brick->kind = kSwatchMaterial;
  brick->material = 850;
  Colour(target_, 30, 10, 20, 30);
  PaletteEntry* texture = FindEntryInPalette(target_->palettes, 40);
  texture->kind = kSwatchCustomTexture;
  texture->itemName = strdup("Tiles\\Blue.QTX");
  struct Case {
    int32_t material;
    RGB16 colour;
    int32_t id;
  } cases[] = {
      {850, {0, 0, 0}, 20},
      {0, {10 * 257, 20 * 257, 30 * 257}, 30},
      {0, {10 * 257, 20 * 257, 31 * 257}, 0},
      {851, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FindPaletteEntryForMaterial(c.material, c.colour), c.id) << c.material;
  const int32_t textureId = FindTableTextureId("Tiles\\Blue.QTX");
  EXPECT_NE(textureId, 0) << "testing a texture swatch registers its texture";
  EXPECT_EQ(FindPaletteEntryForMaterial(textureId, {0, 0, 0}), 40);
}

}  // namespace
