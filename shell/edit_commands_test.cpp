// The editing commands of the Edit menu in the running program: the copy buffer, removing,
// nudging, flipping and mirroring the selection, aligning it to the grid, the floor moves and
// grouping, with the undo steps each records.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "core/text/units.h"
#include "files/copy_paste.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "plan/testing/plan_objects.h"
#include "platform/base/testing/msgbox_script.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/testing/program_run.h"

namespace {

using casarix::ScopedMessageBoxScript;

class EditCommandsTest : public casarix::testing::ProgramRunTest {};

// A drawn line from (x, z) to (x + 72, z + 144) on a floor, selected or not.
ObjectRecord* AddLine(LayerRecord* floor, float x, float z, bool selected) {
  ObjectRecord* line =
      plan_testing::MakeOutline(ObjectKind::Detail, {{x, z}, {x + 72.0f, z + 144.0f}}, false, floor);
  if (line) {
    line->subtype = 1;
    RecomputeObjectExtents(line);
    SelectPlanObject(line, selected ? 1 : 2, false);
  }
  return line;
}

std::vector<ObjectRecord*> ObjectsOf(const LayerRecord* floor, bool selectedOnly = false) {
  std::vector<ObjectRecord*> list;
  for (ObjectRecord* o = floor->firstObject; o; o = o->next)
    if (!selectedOnly || IsObjectSelected(o)) list.push_back(o);
  return list;
}

// The x and z of an object's outline points, in order.
std::vector<std::pair<float, float>> PointsOf(const ObjectRecord* o) {
  std::vector<std::pair<float, float>> points;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) points.push_back({p->position[0], p->position[2]});
  return points;
}

// Runs a command and tells how many undo steps it recorded.
int StepsOf(HWND frame, int id) {
  const int before = UndoStepCount;
  std::strcpy(LastUndoLabel, "");
  EXPECT_TRUE(HandleFrameCommand(frame, (WPARAM)id, 0)) << id;
  return UndoStepCount - before;
}

void ClearFloor(LayerRecord* floor) {
  while (floor->firstObject) FreeObject(floor->firstObject);
}

// One copy is pasted again and again 12 plan units further on each axis; the next copy starts
// over, and Shift+V lays the copy exactly over what was copied.
TEST_F(EditCommandsTest, PastesStepAwayFromTheCopyUntilTheNextCopy) {
  InProgram([](HWND frame) {
    LayerRecord* floor = ActiveDesign->workingFloor;
    ASSERT_NE(floor, nullptr);
    ObjectRecord* original = AddLine(floor, 0.0f, 0.0f, true);
    ASSERT_NE(original, nullptr);
    const auto originalPoints = PointsOf(original);
    EXPECT_EQ(StepsOf(frame, 19), 0);

    std::vector<std::pair<float, float>> corners;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(StepsOf(frame, 20), 1);
      EXPECT_STREQ(LastUndoLabel, "Paste");
      auto pasted = ObjectsOf(floor, true);
      ASSERT_EQ(pasted.size(), 1u);
      corners.push_back(PointsOf(pasted[0])[0]);
    }
    EXPECT_EQ(ObjectsOf(floor).size(), 4u);
    for (int i = 1; i < 3; ++i) {
      EXPECT_FLOAT_EQ(corners[i].first - corners[0].first, 12.0f * i);
      EXPECT_FLOAT_EQ(corners[i].second - corners[0].second, 12.0f * i);
    }

    // Copying the third paste and pasting it lands where the first paste did.
    EXPECT_EQ(StepsOf(frame, 19), 0);
    EXPECT_EQ(StepsOf(frame, 20), 1);
    auto again = ObjectsOf(floor, true);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(PointsOf(again[0])[0], corners[0]);

    // Shift+V after pastes at an offset: the copy of the original lies over the original.
    for (ObjectRecord* o : ObjectsOf(floor)) SelectPlanObject(o, o == original ? 1 : 2, false);
    SendFrameCommand(frame, kCmdEditCopy);
    SendFrameCommand(frame, kCmdEditPaste);
    SendFrameCommand(frame, kCmdEditPaste);
    EXPECT_EQ(StepsOf(frame, 5435), 1);
    auto exact = ObjectsOf(floor, true);
    ASSERT_EQ(exact.size(), 1u);
    EXPECT_NE(exact[0], original);
    EXPECT_EQ(PointsOf(exact[0]), originalPoints);
  });
}

// Cut, Delete and Clear take the selected objects away and leave the others, with one step;
// with nothing selected they record none.
TEST_F(EditCommandsTest, RemovingTheSelectionRecordsOneStepOnlyWhenSomethingGoes) {
  InProgram([](HWND frame) {
    LayerRecord* floor = ActiveDesign->workingFloor;
    ASSERT_NE(floor, nullptr);
    struct Case {
      int id;
      const char* label;
      bool fillsBuffer;
    } cases[] = {{18, "Cut", true}, {21, "Delete", false}, {5199, "Delete", false}};
    for (const Case& c : cases) {
      ClearFloor(floor);
      SendFrameCommand(frame, kCmdEditCopy);  // an empty copy buffer
      AddLine(floor, 0.0f, 0.0f, true);
      ObjectRecord* kept = AddLine(floor, 200.0f, 0.0f, false);
      EXPECT_EQ(StepsOf(frame, c.id), 1) << c.id;
      EXPECT_STREQ(LastUndoLabel, c.label) << c.id;
      EXPECT_EQ(ObjectsOf(floor), std::vector<ObjectRecord*>{kept}) << c.id;
      EXPECT_EQ(!CopyBufferIsEmpty(), c.fillsBuffer) << c.id;

      EXPECT_EQ(StepsOf(frame, c.id), 0) << c.id << " with nothing selected";
      EXPECT_EQ(ObjectsOf(floor).size(), 1u) << c.id;
    }
  });
}

// A mirror adds one flipped copy and leaves the originals; the inner copy, paste and flip are
// not steps of their own.
TEST_F(EditCommandsTest, MirrorAddsOneFlippedCopyAsOneStep) {
  InProgram([](HWND frame) {
    LayerRecord* floor = ActiveDesign->workingFloor;
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(ActiveDesign->settings->viewOrientation, 2);
    struct Case {
      int id;
      std::vector<std::pair<float, float>> copy;  // the line (0, 0)-(72, 144) flipped
    } cases[] = {
        {5008, {{72.0f, 0.0f}, {0.0f, 144.0f}}},
        {5138, {{0.0f, 144.0f}, {72.0f, 0.0f}}},
    };
    for (const Case& c : cases) {
      ClearFloor(floor);
      ObjectRecord* original = AddLine(floor, 0.0f, 0.0f, true);
      const auto before = PointsOf(original);
      EXPECT_EQ(StepsOf(frame, c.id), 1) << c.id;
      EXPECT_STREQ(LastUndoLabel, "Mirror") << c.id;
      EXPECT_TRUE(ActiveUndoRing.enabled) << c.id;
      auto objects = ObjectsOf(floor);
      ASSERT_EQ(objects.size(), 2u) << c.id;
      EXPECT_EQ(PointsOf(original), before) << c.id;
      ObjectRecord* copy = objects[0] == original ? objects[1] : objects[0];
      EXPECT_EQ(PointsOf(copy), c.copy) << c.id;
    }
    // Nothing selected: nothing to flip, no step.
    for (ObjectRecord* o : ObjectsOf(floor)) SelectPlanObject(o, 2, false);
    CopyBuffer.pasteOffset = 36.0f;
    EXPECT_EQ(StepsOf(frame, 5008), 0);
    EXPECT_EQ(CopyBuffer.pasteOffset, 36.0f) << "the copy buffer is the user's: no copy was made";
    EXPECT_EQ(StepsOf(frame, 5034), 0);
    EXPECT_EQ(ObjectsOf(floor).size(), 2u);
  });
}

// Each nudge moves the selection by the nudge distance (here the zoom's one screen point, 2
// plan units) in its direction; "up" is towards smaller z in the plan.
TEST_F(EditCommandsTest, NudgeMovesTheSelectionByTheNudgeDistance) {
  InProgram([](HWND frame) {
    LayerRecord* floor = ActiveDesign->workingFloor;
    DesignSettings* s = ActiveDesign->settings;
    s->snapToGrid = 0;
    s->planZoom = 0.5f;
    ObjectRecord* line = AddLine(floor, 0.0f, 0.0f, true);
    struct Case {
      int id;
      float dx, dz;
    } cases[] = {{5036, 0.0f, -2.0f}, {5037, 0.0f, 2.0f}, {5038, -2.0f, 0.0f}, {5039, 2.0f, 0.0f}};
    for (const Case& c : cases) {
      const auto before = PointsOf(line);
      EXPECT_EQ(StepsOf(frame, c.id), 1) << c.id;
      EXPECT_STREQ(LastUndoLabel, "Nudge") << c.id;
      const auto after = PointsOf(line);
      for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(after[i].first - before[i].first, c.dx) << c.id;
        EXPECT_FLOAT_EQ(after[i].second - before[i].second, c.dz) << c.id;
      }
    }
  });
}

// Each corner (or the centre) of the selection's box lands on the nearest grid point.
TEST_F(EditCommandsTest, AlignToGridPutsTheChosenCornerOnTheGrid) {
  InProgram([](HWND frame) {
    LayerRecord* floor = ActiveDesign->workingFloor;
    DesignSettings* s = ActiveDesign->settings;
    const float stepX = DesignToPlanPoints(s->snapIncrement[0], s, 0);
    const float stepZ = DesignToPlanPoints(s->snapIncrement[1], s, 0);
    ASSERT_GT(stepX, 1.0f);
    struct Case {
      int id;
      int xSide, zSide;  // -1 minimum, 0 middle, 1 maximum
    } cases[] = {{5140, -1, -1}, {5141, 1, -1}, {5142, 1, 1}, {5143, -1, 1}, {5447, 0, 0}};
    auto onGrid = [](float v, float step) { return std::fabs(v / step - std::round(v / step)) < 1e-3f; };
    for (const Case& c : cases) {
      ClearFloor(floor);
      ObjectRecord* line = AddLine(floor, 5.0f, 7.0f, true);
      EXPECT_EQ(StepsOf(frame, c.id), 1) << c.id;
      EXPECT_STREQ(LastUndoLabel, "Align To Grid") << c.id;
      RecomputeObjectExtents(line);
      const float x = c.xSide < 0 ? line->box[1] : c.xSide > 0 ? line->box[4] : (line->box[1] + line->box[4]) / 2;
      const float z = c.zSide < 0 ? line->box[2] : c.zSide > 0 ? line->box[5] : (line->box[2] + line->box[5]) / 2;
      EXPECT_TRUE(onGrid(x, stepX)) << c.id << " x " << x;
      EXPECT_TRUE(onGrid(z, stepZ)) << c.id << " z " << z;
      EXPECT_FLOAT_EQ(line->box[4] - line->box[1], 72.0f) << c.id;
    }
  });
}

// The neighbouring floor is found by the chain: from the top floor there is none above, from the
// bottom none below, and the user is told so while nothing moves.
TEST_F(EditCommandsTest, FloorMovesUseTheNeighbourOrExplainWhyNot) {
  InProgram([](HWND frame) {
    LayerRecord* bottom = ActiveDesign->firstFloor;
    ASSERT_NE(bottom, nullptr);
    LayerRecord* top = bottom;
    while (top->next) top = top->next;
    ASSERT_NE(top, bottom);
    struct Case {
      int id;
      bool fromTop;
      const char* refusal;  // null: the selection moves or is copied
      size_t leftOnWorking, onNeighbour;
      const char* label;
    } cases[] = {
        {5168, true, "no floors above the top floor to move", 1, 0, nullptr},
        {5170, true, "no floors above the top floor to copy", 1, 0, nullptr},
        {5169, false, "no floors below the bottom floor to move", 1, 0, nullptr},
        {5171, false, "no floors below the bottom floor to copy", 1, 0, nullptr},
        {5168, false, nullptr, 0, 1, "Move To Upper Floor"},
        {5170, false, nullptr, 1, 1, "Copy To Upper Floor"},
        {5169, true, nullptr, 0, 1, "Move To Lower Floor"},
        {5171, true, nullptr, 1, 1, "Copy To Lower Floor"},
    };
    for (const Case& c : cases) {
      LayerRecord* working = c.fromTop ? top : bottom;
      LayerRecord* neighbour = c.fromTop ? top->prev : bottom->next;
      for (LayerRecord* l = bottom; l; l = l->next) ClearFloor(l);
      ActiveDesign->workingFloor = working;
      AddLine(working, 0.0f, 0.0f, true);
      int steps;
      {
        ScopedMessageBoxScript boxes;
        if (c.refusal) boxes.expect(c.refusal, IDOK);
        steps = StepsOf(frame, c.id);
      }
      EXPECT_EQ(steps, c.label ? 1 : 0) << c.id;
      if (c.label) { EXPECT_STREQ(LastUndoLabel, c.label) << c.id; }
      EXPECT_EQ(ObjectsOf(working).size(), c.leftOnWorking) << c.id;
      EXPECT_EQ(ObjectsOf(neighbour).size(), c.onNeighbour) << c.id;
    }
    ActiveDesign->workingFloor = bottom;
  });
}

// Grouping: 5025 needs two selected objects, 5205 makes a group of a single one. Grouping is
// no undo step of its own.
TEST_F(EditCommandsTest, GroupingNeedsTwoObjectsExceptFromOneOn) {
  InProgram([](HWND frame) {
    LayerRecord* floor = ActiveDesign->workingFloor;
    struct Case {
      int id;
      int selected;
      bool grouped;
    } cases[] = {{5025, 1, false}, {5025, 2, true}, {5205, 1, true}, {5205, 0, false}};
    for (const Case& c : cases) {
      ClearFloor(floor);
      for (int i = 0; i < c.selected; ++i) AddLine(floor, 100.0f * i, 0.0f, true);
      AddLine(floor, 500.0f, 0.0f, false);
      EXPECT_EQ(StepsOf(frame, c.id), 0) << c.id;
      auto objects = ObjectsOf(floor);
      int groups = 0;
      for (ObjectRecord* o : objects) {
        if (o->kind != ObjectKind::Group) continue;
        ++groups;
        int children = 0;
        for (ObjectRecord* child = o->firstChild; child; child = child->next) ++children;
        EXPECT_EQ(children, c.selected) << c.id;
      }
      EXPECT_EQ(groups, c.grouped ? 1 : 0) << c.id << " with " << c.selected;
      EXPECT_EQ(objects.size(), c.grouped ? 2u : static_cast<size_t>(c.selected + 1)) << c.id;
    }
  });
}

// Bring to Front puts the selected object last in its floor's list (drawn over the others), Send
// to Back first; moving to a plan gives it that plan's category and ends the selection.
TEST_F(EditCommandsTest, OrderAndPlanCommandsChangeTheSelectedObject) {
  InProgram([](HWND frame) {
    LayerRecord* floor = ActiveDesign->workingFloor;
    struct Case {
      int id;
      int selected;  // which of three lines
      const char* label;
      std::function<void(const std::vector<ObjectRecord*>& before, const std::vector<ObjectRecord*>& after)> check;
    } cases[] = {
        {5105, 0, "Bring to Front",
         [](auto& b, auto& a) { EXPECT_EQ(a, (std::vector<ObjectRecord*>{b[1], b[2], b[0]})); }},
        {5106, 2, "Send to Back",
         [](auto& b, auto& a) { EXPECT_EQ(a, (std::vector<ObjectRecord*>{b[2], b[0], b[1]})); }},
        {5337, 1, "Move To Plan",
         [](auto& b, auto& a) {
           EXPECT_EQ(a, b);
           EXPECT_EQ(b[1]->planCategories, PlanElectrical);
           EXPECT_FALSE(IsObjectSelected(b[1]));
         }},
        {5389, 1, "Move To Plan", [](auto& b, auto&) { EXPECT_EQ(b[1]->planCategories, PlanDetail); }},
    };
    for (const Case& c : cases) {
      ClearFloor(floor);
      for (int i = 0; i < 3; ++i) AddLine(floor, 100.0f * i, 0.0f, i == c.selected);
      const auto before = ObjectsOf(floor);
      EXPECT_EQ(StepsOf(frame, c.id), 1) << c.id;
      EXPECT_STREQ(LastUndoLabel, c.label) << c.id;
      SCOPED_TRACE(c.id);
      c.check(before, ObjectsOf(floor));
    }
  });
}

}  // namespace
