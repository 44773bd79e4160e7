// Carcassa's Cut, Copy and Paste through the running program: the keys on the deck plan alone, and
// where the pastes land.
#include <gtest/gtest.h>

#include "apps/carcassa/testing/carcassa_run_fixture.h"

namespace {

using namespace carcassa_testing;

// Ctrl+X, Ctrl+C and Ctrl+V (accelerators without a menu item) act on what Carcassa's plan lets a
// user select, the deck plan's objects, and never on a cabinet piece: Ctrl+C copies without a
// step, Ctrl+V pastes a copy ("Paste"), Ctrl+X cuts it ("Cut"), and Ctrl+Z brings it back; on
// the cabinet alone the keys change nothing.
TEST_F(CarcassaTest, TheClipboardKeysActOnTheDeckPlanAlone) {
  RunOnTwoDoorCabinet([&](HWND frame) {
    const auto count = [](int16_t kind) {
      int n = 0;
      for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) n += o->kind == kind;
      return n;
    };
    const int pieces = count(ObjectKind::Floor);
    ASSERT_GT(pieces, 0);
    // The cabinet alone: nothing is selected, cut or pasted.
    PressWithControl(frame, 'A');
    PressWithControl(frame, 'C');
    PressWithControl(frame, 'X');
    PressWithControl(frame, 'V');
    EXPECT_EQ(count(ObjectKind::Floor), pieces);
    EXPECT_EQ(CountObjects(), pieces) << "nothing pasted";
    // With a deck beside it.
    AddDeckOfTheDeckPlan();
    ResetUndoRing(CabinetUndoRing);
    const struct {
      char key;
      int decks;
      const char* step;  // recorded, or null
    } presses[] = {{'A', 1, nullptr}, {'C', 1, nullptr}, {'V', 2, "Paste"}, {'X', 1, "Cut"}, {'Z', 2, nullptr}};
    for (const auto& p : presses) {
      SCOPED_TRACE(p.key);
      const int32_t before = CabinetUndoRing.current;
      PressWithControl(frame, p.key);
      EXPECT_EQ(count(ObjectKind::Deck), p.decks);
      EXPECT_EQ(count(ObjectKind::Floor), pieces) << "every cabinet piece stays";
      if (p.key == 'Z') continue;
      EXPECT_EQ(CabinetUndoRing.current - before, p.step ? 1 : 0);
      if (p.step) EXPECT_STREQ(UndoStepLabel(CabinetUndoRing), p.step);
    }
  });
}

// Carcassa's copy buffer: a copy and three pastes land centred in the plan, then 36 and 72 units
// further on in x and z (off the grid); a second copy starts the step again; no palette-link
// question; a paste goes to the floor the objects were copied from, with the message once, and the
// working floor is put back.
TEST_F(CarcassaTest, PastesLandCentredThenThirtySixOnAndOnTheFloorCopiedFrom) {
  RunCarcassa("E", [&](HWND frame) {
    MakeCabinet(kBaseCabinet, 2);
    LayerRecord* first = ActiveDesign->workingFloor;
    auto selectBody = [&] {
      SetListSelection(ActiveDesign->firstFloor, 2, false);
      for (ObjectRecord* o = first->firstObject; o; o = o->next)
        if (o->subtype == kBaseBodyPiece) {
          SelectPlanObject(o, 1, false);
          break;
        }
    };
    // The first point of the one selected object on the floor, the pasted one.
    auto pasted = [](LayerRecord* floor, int* selected) {
      const ObjectRecord* found = nullptr;
      *selected = 0;
      for (const ObjectRecord* o = floor->firstObject; o; o = o->next)
        if (IsObjectSelected(o)) ++*selected, found = o;
      return found && found->firstPoint ? std::array<float, 2>{found->firstPoint->position[0], found->firstPoint->position[2]}
                                        : std::array<float, 2>{};
    };
    casarix::ClearMessageBoxLog();
    selectBody();
    CopySelectionToClipboardForCabinet();
    std::vector<std::array<float, 2>> at;
    for (int i = 0; i < 3; ++i) {
      PasteFromStreamForCabinet();
      int selected = 0;
      at.push_back(pasted(first, &selected));
      EXPECT_EQ(selected, 1) << "the pasted copy alone is selected";
    }
    for (int i = 1; i < 3; ++i) {
      EXPECT_FLOAT_EQ(at[i][0] - at[0][0], 36.0f * i);
      EXPECT_FLOAT_EQ(at[i][1] - at[0][1], 36.0f * i);
    }
    // Centred: the copy's view rectangle in the middle of the plan canvas's visible part.
    selectBody();
    CopySelectionToClipboardForCabinet();
    PasteFromStreamForCabinet();
    int selected = 0;
    const auto again = pasted(first, &selected);
    EXPECT_FLOAT_EQ(again[0], at[0][0]) << "a second copy starts the step again";
    EXPECT_FLOAT_EQ(again[1], at[0][1]);
    EXPECT_TRUE(casarix::MessageBoxLog().empty()) << "no palette-link question, no floor message";
    // Pasted while the second floor is the working floor: onto the first, with the message.
    LayerRecord* second = FindLayerByName("Second Floor");
    ASSERT_NE(second, nullptr);
    ActiveDesign->workingFloor = second;
    PasteFromStreamForCabinet();
    ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].text,
              "The objects will be Pasted to the same floor they were Copied from.  To Copy and Paste from one floor "
              "to another, use the Copy To Floor option.");
    EXPECT_EQ(ActiveDesign->workingFloor, second) << "the working floor as it was";
    EXPECT_EQ(second->firstObject, nullptr);
    pasted(first, &selected);
    EXPECT_EQ(selected, 1);
    // An add-on tool's group (a group with a group id) in the copy buffer is not pasted: it once
    // came in whole, though Carcassa never copies such a group otherwise.
    ActiveDesign->workingFloor = first;
    ObjectRecord* toolGroup = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                           nullptr, nullptr, first, nullptr);
    ObjectRecord* member = CreateObject(ObjectKind::ClosedPolygon, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr,
                                        nullptr, nullptr, nullptr, first, nullptr);
    AppendOutlinePoint(CreatePointAt(0, 0, 0), member);
    AppendOutlinePoint(CreatePointAt(10, 0, 10), member);
    AppendChildObject(member, toolGroup);
    toolGroup->groupId = 123;
    AppendObjectToLayer(toolGroup, first);
    RecomputeObjectExtents(toolGroup);
    selectBody();
    SelectPlanObject(toolGroup, 1, false);
    CopySelectionToClipboardForCabinet();
    auto countGroups = [&] {
      int n = 0;
      for (const ObjectRecord* o = first->firstObject; o; o = o->next) n += o->groupId == 123;
      return n;
    };
    PasteFromStreamForCabinet();
    pasted(first, &selected);
    EXPECT_EQ(selected, 1) << "the body alone";
    EXPECT_EQ(countGroups(), 1) << "the tool's group as it was, no copy of it";
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

}  // namespace
