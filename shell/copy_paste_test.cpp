#include "files/copy_paste.h"

#include "core/records/layer.h"
#include "core/records/selection.h"
#include "core/testing/object_fixture.h"
#include "core/geometry/view_transform.h"
#include "files/copy_paste_palette.h"
#include "files/design_stream.h"
#include "files/testing/fuzz_findings.h"
#include "shell/testing/stand_in_frame.h"
#include "platform/base/testing/msgbox_script.h"
#include "core/geometry/grid_snap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

using casarix::ScopedMessageBoxScript;

constexpr const char* kSameFloor = "Pasted to the same floor they were Copied from";
constexpr const char* kPaletteLinks = "Attempt to establish palette links?";

class CopyPasteTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    first_ = design();
    second_ = CreateDesignRecord(nullptr, nullptr);
    ASSERT_NE(second_, nullptr);
    CopyBuffer = CopyBufferState{};
  }
  void TearDown() override {
    ActiveDesign = second_;
    FreeDesignRecord(second_);
    ActiveDesign = first_;
    ResetMemoryStream();
    ResetStreamState();
    CopyBuffer = CopyBufferState{};
    PaletteBarWindow = nullptr;
    ObjectTest::TearDown();
  }

  // A group holding a wall with a door and a window, and a group with a group id holding a
  // polygon, on the working floor; both selected.
  ObjectRecord* MakeGroupWithOpenings() {
    ObjectRecord* group = Make(ObjectKind::Group, {});
    ObjectRecord* wall = Make(ObjectKind::Wall, {{0, 0, 0}, {200, 0, 0}}, 0, false);
    wall->layer = floor();
    AppendChildObject(wall, group);
    Attach(wall, ObjectKind::Door, 0, 50);
    Attach(wall, ObjectKind::Window, 0, 150);
    ObjectRecord* numbered = Make(ObjectKind::Group, {});
    numbered->groupId = 5;
    ObjectRecord* box = Make(ObjectKind::ClosedPolygon, {{0, 0, 40}, {10, 0, 40}, {10, 0, 50}}, 1, false);
    box->layer = floor();
    AppendChildObject(box, numbered);
    SelectPlanObject(group, 0, false);
    SelectPlanObject(numbered, 0, false);
    return group;
  }

  static void CollectIds(const ObjectRecord* o, std::multiset<int32_t>& ids) {
    for (; o; o = o->next) {
      ids.insert(o->objectId);
      CollectIds(o->firstChild, ids);
    }
  }

  StandInFrame frame_;  // pasting needs the frame
  DesignRecord* first_ = nullptr;
  DesignRecord* second_ = nullptr;
};

// A group with openings copied on the second floor of one design and pasted into another whose
// working floor is the first: it lands on the second floor, which afterwards is as it was.
TEST_F(CopyPasteTest, GroupWithOpeningsGoesToTheSameFloorOfAnotherDesign) {
  design()->workingFloor = LayerAtPosition(1);
  MakeGroupWithOpenings();
  PaletteBarWindow = reinterpret_cast<HWND>(1);
  CopySelectionToStream();
  ASSERT_FALSE(CopyBufferIsEmpty());

  ActiveDesign = second_;
  LayerRecord* firstFloor = LayerAtPosition(0);
  LayerRecord* secondFloor = LayerAtPosition(1);
  ASSERT_EQ(second_->workingFloor, firstFloor);
  const uint8_t shown = secondFloor->shown, active = secondFloor->active;
  {
    ScopedMessageBoxScript boxes;
    boxes.expect(kSameFloor, IDOK);
    boxes.expect(kPaletteLinks, IDNO);
    PasteFromStream();
  }
  EXPECT_EQ(second_->workingFloor, firstFloor);
  EXPECT_EQ(secondFloor->shown, shown);
  EXPECT_EQ(secondFloor->active, active);
  EXPECT_EQ(firstFloor->firstObject, nullptr);
  ASSERT_EQ(CountObjectList(secondFloor->firstObject), 2);

  const ObjectRecord* group = secondFloor->firstObject;
  ASSERT_EQ(group->kind, ObjectKind::Group);
  const ObjectRecord* wall = group->firstChild;
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->kind, ObjectKind::Wall);
  ASSERT_EQ(CountObjectList(wall->firstChild), 2);
  EXPECT_EQ(wall->firstChild->kind, ObjectKind::Door);
  EXPECT_EQ(wall->firstChild->next->kind, ObjectKind::Window);
  EXPECT_TRUE(IsObjectSelected(group));
  // The group with a group id is kept with its child.
  const ObjectRecord* numbered = group->next;
  EXPECT_EQ(numbered->groupId, 5);
  ASSERT_NE(numbered->firstChild, nullptr);
  EXPECT_EQ(numbered->firstChild->kind, ObjectKind::ClosedPolygon);

  // A second paste gives new ids again: no id is shared.
  {
    ScopedMessageBoxScript boxes;
    boxes.expect(kSameFloor, IDOK);
    boxes.expect(kPaletteLinks, IDYES);
    PasteFromStream();
  }
  std::multiset<int32_t> ids;
  CollectIds(secondFloor->firstObject, ids);
  EXPECT_EQ(ids.size(), 12u);
  EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size());
}

// Default pastes into the design copied from step by 12 and ask nothing; a new Copy starts at 0.
TEST_F(CopyPasteTest, DefaultPastesStepAndAskNothingInTheSameDesign) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
  // Without thickness the wall's body lies on its centre line, so the grid alignment of the
  // pasted selection leaves the points where the paste step put them.
  wall->width = 0;
  SelectPoints(wall, {1});  // partly selected: copied whole
  PaletteBarWindow = reinterpret_cast<HWND>(1);
  ScopedMessageBoxScript boxes;
  CopySelectionToStream();
  const float expected[] = {0, 12, 24};
  for (float dx : expected) {
    PasteFromStream();
    const ObjectRecord* pasted = FloorObject(CountOnFloor() - 1);
    ASSERT_EQ(pasted->pointCount, 3);
    EXPECT_EQ(Xs(pasted), (std::vector<float>{dx, 100 + dx, 100 + dx}));
    EXPECT_TRUE(IsObjectSelected(pasted));
    EXPECT_FALSE(IsObjectSelected(FloorObject(0)));
  }
  CopySelectionToStream();
  PasteFromStream();
  EXPECT_EQ(Xs(FloorObject(CountOnFloor() - 1)), (std::vector<float>{24, 124, 124}));
  CopyBuffer.placement = PastePlacement::InPlace;
  PasteFromStream();
  EXPECT_EQ(Xs(FloorObject(CountOnFloor() - 1)), (std::vector<float>{24, 124, 124}));
  EXPECT_EQ(CountOnFloor(), 6);
  EXPECT_TRUE(boxes.shown().empty());
}

// A paste lands with its top-left corner on the grid and does nothing at all without a frame.
// Reading the buffer turns the view to the top plan, so the frame is never asked for the plan
// view afterwards, whatever view was showing.
TEST_F(CopyPasteTest, PasteAlignsToTheGridReturnsToThePlanAndNeedsTheFrame) {
  struct Case {
    const char* name;
    bool frame;
    float tilt;  // the view's tilt before the paste (90: the plan view)
    std::vector<int> commands;
  };
  const Case cases[] = {
      {"plan view", true, 90.0f, {}},
      {"front view", true, 0.0f, {}},
      {"no frame", false, 90.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetListSelection(design()->firstFloor, 2, false);
    ObjectRecord* box = Make(ObjectKind::ClosedPolygon, {{3.3f, 0, 7.7f}, {13.3f, 0, 7.7f}, {13.3f, 0, 17.7f}}, 1);
    SelectPlanObject(box, 0, false);
    ScopedMessageBoxScript boxes;
    CopySelectionToStream();
    const int32_t before = CountOnFloor();
    CopyBuffer.placement = PastePlacement::InPlace;
    if (!c.frame) frame_.Close();
    ViewTransform.tiltAngle = c.tilt;
    StandInFrame::Commands().clear();
    PasteFromStream();
    EXPECT_EQ(StandInFrame::Commands(), c.commands);
    if (!c.frame) {
      EXPECT_EQ(CountOnFloor(), before);
      continue;
    }
    ASSERT_EQ(CountOnFloor(), before + 1);
    const ObjectRecord* pasted = FloorObject(before);
    float x = 3.3f, y = 0, z = 7.7f;
    settings()->snapToGrid = 1;
    ASSERT_TRUE(SnapToGrid(settings(), &x, &y, &z));
    ASSERT_NE(x, 3.3f);  // the copied corner is off the grid
    EXPECT_FLOAT_EQ(pasted->firstPoint->position[0], x);
    EXPECT_FLOAT_EQ(pasted->firstPoint->position[2], z);
    EXPECT_FLOAT_EQ(pasted->firstPoint->next->position[0], x + 10);
  }
}

// A buffer cut anywhere is read only as far as it holds whole records, never beyond its end.
TEST_F(CopyPasteTest, CutBufferIsReadWithinItsLength) {
  MakeGroupWithOpenings();
  CopySelectionToStream();
  const int32_t whole = Stream.memorySize;
  ActiveDesign = second_;
  ScopedMessageBoxScript boxes;
  boxes.allowLeftovers();
  for (int32_t cut : {whole - 1, whole / 2, 7, 3}) {
    SCOPED_TRACE(cut);
    Stream.memorySize = cut;
    PasteFromStream();
    EXPECT_FALSE(Stream.memoryMode);
    EXPECT_FALSE(Stream.overrun);
  }
  Stream.memorySize = whole;

  // A read past the end of the memory stream delivers nothing and marks the pass.
  Stream.memoryMode = true;
  Stream.memoryLength = whole - 1;
  int32_t value = 77;
  ReadInt32BE(&value);
  EXPECT_EQ(value, 77);
  EXPECT_TRUE(Stream.overrun);
  ResetStreamState();
}

// Damaged copy buffers: a cabinet-group record after a wall made 158 bytes of the buffer the
// wall's kind data (freeing it read past them; aligning the pasted wall to the grid followed
// pointers taken from the buffer); an attachment of a kind without an opening body, a roof
// sub-item that is neither skylight nor dormer and an edit text whose skip runs past the end
// leaked what had been read for them; a text given the referring subtype had its font taken for
// the object it refers to when aligned to the grid. A paste now takes such records for damage.
TEST_F(CopyPasteTest, DamagedBuffersPasteNoRecordOfTheWrongKindAndLeakNothing) {
  CopyBuffer.copiedFrom = design();
  ScopedMessageBoxScript boxes;
  boxes.allowLeftovers();
  for (const char* name : {"paste_cabinet_on_wall_hbo", "paste_cabinet_on_wall_walkoutline_segv",
                           "paste_attachment_leak", "paste_roofitem_leak", "paste_text_leak",
                           "paste_text_as_reference_hbo"}) {
    SCOPED_TRACE(name);
    const std::string bytes = FuzzFinding(name);
    ASSERT_FALSE(bytes.empty());
    ResetMemoryStream();
    Stream.memory = static_cast<uint8_t*>(std::malloc(bytes.size()));
    std::memcpy(Stream.memory, bytes.data(), bytes.size());
    Stream.memorySize = Stream.memoryCapacity = static_cast<int32_t>(bytes.size());
    PasteFromStream();
    EXPECT_FALSE(Stream.memoryMode);
    for (LayerRecord* layer = design()->firstFloor; layer; layer = layer->next)
      ExpectKindDataOfItsKind(layer->firstObject, layer->name);
    while (floor()->firstObject) FreeObject(floor()->firstObject);
  }
}

TEST_F(CopyPasteTest, CutMovesTheSelectionIntoTheBufferAndNothingSelectedLeavesItEmpty) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {10, 0, 0}});
  MakeWall({{0, 0, 50}, {10, 0, 50}});
  wall->width = 0;  // as above: the pasted points stay where they were cut
  SelectPlanObject(wall, 0, false);
  CutSelectionToStream();
  ASSERT_EQ(CountOnFloor(), 1);
  EXPECT_EQ(FloorObject(0)->firstPoint->position[2], 50);
  PasteFromStream();
  ASSERT_EQ(CountOnFloor(), 2);
  EXPECT_EQ(FloorObject(1)->firstPoint->position[2], 0);

  SelectPlanObject(FloorObject(1), 2, false);
  CopySelectionToStream();
  EXPECT_TRUE(CopyBufferIsEmpty());
  PasteFromStream();
  EXPECT_EQ(CountOnFloor(), 2);
}

}  // namespace
