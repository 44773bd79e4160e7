// The marks of one floor: every selected object's marks on a shown, editable floor; nothing on a
// hidden or locked one.
#include "tools/selection_marks_layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/records/object.h"
#include "core/records/selection.h"
#include "core/records/selection_marks.h"
#include "core/testing/object_fixture.h"
#include "core/program/tool_state.h"

namespace {

std::vector<const void*> g_marks;

class LayerMarksTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    g_marks.clear();
    SelectionMarkObserver = [](SelectionMark mark, const void* item) {
      if (mark == SelectionMark::Frame || mark == SelectionMark::Handle) g_marks.push_back(item);
    };
  }
  void TearDown() override {
    SelectionMarkObserver = nullptr;
    ObjectTest::TearDown();
  }
};

TEST_F(LayerMarksTest, SelectedObjectsOfAShownEditableFloorGetTheirMarks) {
  ObjectRecord* a = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1);
  ObjectRecord* b = Make(ObjectKind::ClosedPolygon, {{20, 0, 0}, {30, 0, 0}, {30, 0, 10}}, 1);
  Make(ObjectKind::ClosedPolygon, {{40, 0, 0}, {50, 0, 0}, {50, 0, 10}}, 1);  // not selected
  SelectPlanObject(a, 1, false);
  SelectPlanObject(b, 1, false);
  g_marks.clear();
  struct Case {
    const char* what;
    uint8_t shown, active;
    size_t marks;  // a handle on each selected point (the active tool edits points)
  };
  for (const Case& c : {Case{"shown and editable", 1, 1, 6}, Case{"hidden", 0, 1, 0}, Case{"locked", 1, 0, 0}}) {
    SCOPED_TRACE(c.what);
    floor()->shown = c.shown;
    floor()->active = c.active;
    g_marks.clear();
    DrawLayerSelectionMarks(floor());
    ASSERT_EQ(g_marks.size(), c.marks);
    if (c.marks) {
      EXPECT_EQ(g_marks[0], a->firstPoint);
      EXPECT_EQ(g_marks[3], b->firstPoint);
    }
  }
  DrawLayerSelectionMarks(nullptr);
}

}  // namespace
