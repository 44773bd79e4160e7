// Custom doors, windows and skylights from a fixture component library: what a load sorts where,
// what a missing component leaves, and the fitting of a component into its opening (the scale by
// the cut-out, the swing about the hinge jamb, the glazing depths and the two cut-out copies).
#include "builders/custom_components.h"

#include "builders/custom_opening_model.h"
#include "builders/door_window_styles.h"
#include "builders/testing/component_library.h"
#include "builders/testing/opening_fixture.h"
#include "core/geometry/geometry.h"
#include "core/kinds/roof_attachment.h"
#include "platform/base/msgbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class CustomComponentsTest : public OpeningPartsTest {
 protected:
  void SetUp() override {
    OpeningPartsTest::SetUp();
    library_ = std::make_unique<ScopedComponentLibrary>();
    saved_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(saved_);
    library_.reset();
    OpeningPartsTest::TearDown();
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const casarix::MessageBoxRecord& r : casarix::MessageBoxLog()) texts.push_back(r.text);
    return texts;
  }
  // A 30 by 80 cut-out (x -15..15, y 0 up to -80), a stile drawn 2 wide up its left edge, two panes
  // of depths 2 and 4 (the second clear glass), and a kind-130 object.
  std::string DoorComponent(int32_t entry, const std::string& info = "[Description]\nAttachmentName=Oak Door\n") {
    Make(61, {{-15, 0, 0}, {15, 0, 0}, {15, -80, 0}, {-15, -80, 0}}, 1);
    ObjectRecord* stile = Make(19, {{-15, 0, 0}, {-15, -80, 0}});
    stile->width = 2;
    ObjectRecord* pane = Make(128, {{-10, -50, 0}, {10, -50, 0}, {10, -70, 0}, {-10, -70, 0}}, 1);
    pane->kindValues[4] = 2;
    ObjectRecord* clear = Make(128, {{-10, -20, 0}, {10, -20, 0}, {10, -40, 0}, {-10, -40, 0}}, 1);
    clear->kindValues[4] = 4;
    clear->kindValues[3] = 4;
    Make(130, {{0, -5, 0}, {1, -5, 0}});
    return library_->Component(entry, "Doors\\Panel", "oak.qtf", info);
  }
  static std::vector<int16_t> KindsOf(const ObjectRecord* list) {
    std::vector<int16_t> kinds;
    for (; list; list = list->next) kinds.push_back(list->kind);
    return kinds;
  }
  ScopedComponentLibrary& library() { return *library_; }

 private:
  std::unique_ptr<ScopedComponentLibrary> library_;
  casarix::MessageBoxAnswerer saved_;
};

TEST_F(CustomComponentsTest, TheChosenEntryIsRaisedToOneAndFoundByPage) {
  const std::string path = DoorComponent(1);
  TheLibraryBarChoice().windowEntry = -4;
  TheLibraryBarChoice().doorEntry = 0;
  std::string found;
  EXPECT_TRUE(FindSelectedCustomOpeningPath(&found));
  EXPECT_EQ(found, path);
  EXPECT_EQ(TheLibraryBarChoice().windowEntry, 1);
  EXPECT_EQ(TheLibraryBarChoice().doorEntry, 1);
  TheLibraryBarChoice().doorEntry = 2;
  ScopedComponentLibrary::Page() = kComponentPageDoors;
  EXPECT_FALSE(FindSelectedCustomOpeningPath(&found)) << "no door entry 2";
  ScopedComponentLibrary::Page() = kComponentPageWindows;
  EXPECT_TRUE(FindSelectedCustomOpeningPath(&found)) << "the window entry is still 1";
}

TEST_F(CustomComponentsTest, ALoadSortsTheComponentByKindAndNamesTheOpening) {
  DoorComponent(1);
  ObjectRecord* door = MakeOpening(ObjectKind::Door, kStyleCustomDoors, {0, 0, 0}, {36, 0, 0}, 80);
  ScopedComponentLibrary::Page() = kComponentPageDoors;
  LoadCustomDoorWindowAttachment(door);
  const OpeningData* d = Opening(door);
  EXPECT_EQ(KindsOf(d->partLists[0]), std::vector<int16_t>{61});
  EXPECT_EQ(KindsOf(d->partLists[1]), (std::vector<int16_t>{19, 130})) << "other kinds are solid parts";
  EXPECT_EQ(KindsOf(d->partLists[2]), (std::vector<int16_t>{128, 128}));
  for (int i = 0; i < 3; ++i)
    for (const ObjectRecord* o = d->partLists[i]; o; o = o->next) {
      EXPECT_EQ(o->parent, door);
      EXPECT_EQ(o->layer, door->layer);
    }
  EXPECT_STREQ(door->name, "Oak Door");
  EXPECT_TRUE(Boxes().empty());
}

// "Done", or no AttachmentName at all, means no name.
TEST_F(CustomComponentsTest, DoneOrNoAttachmentNameLeavesNoName) {
  for (const char* info : {"[Description]\nAttachmentName=Done\n", "[Description]\nAttachmentWidth=30\n"}) {
    SCOPED_TRACE(info);
    DoorComponent(1, info);
    ObjectRecord* door = MakeOpening(ObjectKind::Door, kStyleCustomDoors, {0, 0, 0}, {36, 0, 0}, 80);
    door->name = strdup("Old");
    LoadCustomDoorWindowAttachment(door);
    EXPECT_EQ(door->name, nullptr);
  }
}

// A missing component is told once, by the page's kind, and the opening keeps what it had.
TEST_F(CustomComponentsTest, AMissingComponentKeepsTheOpening) {
  DoorComponent(1);
  ObjectRecord* door = MakeOpening(ObjectKind::Door, kStyleCustomDoors, {0, 0, 0}, {36, 0, 0}, 80);
  ScopedComponentLibrary::Page() = kComponentPageDoors;
  LoadCustomDoorWindowAttachment(door);
  ObjectRecord* cut = Opening(door)->partLists[0];
  struct Case {
    int16_t page;
    bool fileGone;
    const char* told;
  };
  for (const Case& c : {Case{kComponentPageDoors, false, kCustomDoorMissingMessage},
                        Case{kComponentPageWindows, false, kCustomWindowMissingMessage},
                        Case{kComponentPageWindows, true, nullptr}}) {
    casarix::ClearMessageBoxLog();
    ScopedComponentLibrary::Page() = c.page;
    TheLibraryBarChoice().doorEntry = TheLibraryBarChoice().windowEntry = 5;
    if (c.fileGone) library().MissingEntry(5);
    LoadCustomDoorWindowAttachment(door);
    EXPECT_EQ(Opening(door)->partLists[0], cut);
    EXPECT_STREQ(door->name, "Oak Door");
    ASSERT_EQ(Boxes().size(), 1u);
    if (c.told) EXPECT_EQ(Boxes()[0], c.told);
  }
}

// The Part's example: a door 36 wide and 80 high from a 30 by 80 cut-out is scaled 1.2 across and
// 1.0 up; its parts turn about the hinge jamb, its two cut-out copies do not.
TEST_F(CustomComponentsTest, TheModelIsFittedToTheOpeningAndSwungAboutTheHinge) {
  DoorComponent(1);
  ObjectRecord* door = MakeOpening(ObjectKind::Door, kStyleCustomDoors, {0, 0, 0}, {36, 0, 0}, 80);
  LoadCustomDoorWindowAttachment(door);
  BuildCustomOpeningModel(door);
  // Parts: the stile, the kind-130 part, the two panes (the clear one as 158), two cut-out copies.
  EXPECT_EQ(Kinds(door), (std::vector<int16_t>{19, 130, 128, 158, 900, 900}));
  const std::vector<ObjectRecord*> parts = Parts(door);
  // The stile: the band x -16..-14 scaled by 1.2 and moved to the centre (18), up by the floor depth.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const OutlinePoint* p = parts[0]->firstPoint; p; p = p->next) {
    minX = std::min(minX, p->position[0]);
    maxX = std::max(maxX, p->position[0]);
    minY = std::min(minY, p->position[1]);
    maxY = std::max(maxY, p->position[1]);
    EXPECT_FLOAT_EQ(p->position[2], 0.1f);
    EXPECT_EQ(p->materials[0], kMaterial);
    EXPECT_EQ(p->valuePairs[0].first, 55);
  }
  EXPECT_NEAR(minX, 18 - 16 * 1.2f, 1e-3);
  EXPECT_NEAR(maxX, 18 - 14 * 1.2f, 1e-3);
  EXPECT_NEAR(maxY, -2, 1e-3);
  EXPECT_NEAR(minY, -82, 1e-3);
  EXPECT_EQ(parts[0]->parent, door);
  // Glazing depths 2 and 4 end as 0.9 and 1.0; clear glass takes no material and white.
  EXPECT_FLOAT_EQ(parts[2]->kindValues[4], 0.9f);
  EXPECT_FLOAT_EQ(parts[3]->kindValues[4], 1.0f);
  EXPECT_EQ(parts[3]->firstPoint->materials[0], 0);
  EXPECT_EQ(parts[3]->firstPoint->colourA.red, 65535);
  EXPECT_EQ(parts[2]->firstPoint->materials[0], kMaterial);
  // The cut-out on both faces, half the 12-point wall and 2.1, and one more, out from the centre.
  EXPECT_NEAR(parts[4]->firstPoint->position[2], -9.1f, 1e-4);
  EXPECT_NEAR(parts[5]->firstPoint->position[2], 9.1f, 1e-4);
  EXPECT_NEAR(parts[4]->box[1], 0, 1e-3) << "30 wide scaled to the 36 of the opening";
  EXPECT_NEAR(parts[4]->box[4], 36, 1e-3);

  // Swung a quarter turn: every part but the cut-outs stands across the wall at the hinge (J2).
  Opening(door)->swingOrOffset = 1.5707964f;
  BuildCustomOpeningModel(door);
  const std::vector<ObjectRecord*> swung = Parts(door);
  for (int i = 0; i < 4; ++i)
    for (const OutlinePoint* p = swung[i]->firstPoint; p; p = p->next) {
      EXPECT_NEAR(p->position[0], 36, 0.11f) << "part " << i;
      EXPECT_GE(std::fabs(p->position[2]), 0.5f) << "part " << i;
    }
  EXPECT_NEAR(swung[4]->firstPoint->position[2], -9.1f, 1e-4);
  EXPECT_NEAR(swung[4]->box[4], 36, 1e-3);
  // Hinged at J1 when flipped.
  Opening(door)->flip = 1;
  BuildCustomOpeningModel(door);
  for (const OutlinePoint* p = Parts(door)[0]->firstPoint; p; p = p->next) EXPECT_NEAR(p->position[0], 0, 0.11f);
}

// One pane, or panes all of one depth, and a component without a cut-out: nothing divides by zero.
TEST_F(CustomComponentsTest, OnePaneAndNoCutoutFitWithoutDividingByZero) {
  ObjectRecord* pane = Make(128, {{-10, 0, 0}, {10, 0, 0}, {10, -20, 0}, {-10, -20, 0}}, 1);
  pane->kindValues[4] = 3;
  library().Component(1, "Windows\\Plain", "pane.qtf");
  ObjectRecord* window = MakeOpening(ObjectKind::Window, kStyleCustomWindows, {0, 0, 0}, {40, 0, 0}, 30);
  LoadCustomDoorWindowAttachment(window);
  BuildCustomOpeningModel(window);
  ASSERT_EQ(Kinds(window), std::vector<int16_t>{128});
  const ObjectRecord* fitted = Parts(window)[0];
  EXPECT_FLOAT_EQ(fitted->kindValues[4], 1.0f);
  EXPECT_NEAR(fitted->box[4] - fitted->box[1], 20, 1e-3) << "scale 1 without a cut-out";
  float w = -1, h = -1;
  MeasureProfileExtent(Opening(window), &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

// A skylight takes its component into the plan: kinds 61, 19, 128, 158 and 165 into their lists
// with y moved into z; a kind-130 object is dropped.
TEST_F(CustomComponentsTest, ASkylightSortsItsComponentIntoFiveLists) {
  DoorComponent(1);
  ObjectRecord* sky = Make(ObjectKind::Skylight, {{0, 0, 0}});
  auto* d = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
  sky->kindData = d;
  LoadCustomSkylight(sky);
  EXPECT_EQ(KindsOf(d->definitionParts[0]), std::vector<int16_t>{61});
  EXPECT_EQ(KindsOf(d->definitionParts[1]), std::vector<int16_t>{19});
  EXPECT_EQ(KindsOf(d->definitionParts[2]), (std::vector<int16_t>{128, 128}));
  EXPECT_EQ(d->definitionParts[3], nullptr);
  const OutlinePoint* corner = d->definitionParts[0]->firstPoint->next->next;
  EXPECT_FLOAT_EQ(corner->position[1], 0);
  EXPECT_FLOAT_EQ(corner->position[2], -80);
  float x = 0, z = 0, box[6];
  MeasureChildObjectsExtent(d, &x, &z, box);
  EXPECT_FLOAT_EQ(x, 30);
  EXPECT_FLOAT_EQ(z, 80);
  EXPECT_STREQ(sky->name, "Oak Door");
  // Missing: told, the lists kept.
  ObjectRecord* cut = d->definitionParts[0];
  TheLibraryBarChoice().windowEntry = 9;
  LoadCustomSkylight(sky);
  EXPECT_EQ(d->definitionParts[0], cut);
  EXPECT_EQ(Boxes(), std::vector<std::string>{kCustomSkylightMissingMessage});
}

}  // namespace
