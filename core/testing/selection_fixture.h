// Test helpers for selection and hit tests: the object fixture with a tool, the Ctrl key and
// the selection marks under the test's control, all put back afterwards.
#pragma once

#include "core/records/group.h"
#include "core/geometry/plan_hits.h"
#include "core/records/selection.h"
#include "core/records/selection_filter.h"
#include "core/testing/object_fixture.h"
#include "core/records/selection_marks.h"
#include "core/program/tool_state.h"

#include <vector>

class SelectionTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    savedTool_ = ActiveToolId;
    ActiveToolId = 200;
    PlanDragMoved = 0;
    CtrlDown() = false;
    SelectionFilterKeyDown = [] { return CtrlDown(); };
    SetAllSelectionFilterFlags(0);
    Marks().clear();
    SelectionMarkObserver = [](SelectionMark mark, const void* item) {
      if (mark != SelectionMark::WallDimensions) Marks().push_back(item);
    };
  }
  void TearDown() override {
    SelectionMarkObserver = nullptr;
    SelectionFilterKeyDown = savedKey_;
    SetAllSelectionFilterFlags(0);
    ActiveToolId = savedTool_;
    PlanDragMoved = 0;
    ObjectTest::TearDown();
  }
  static bool& CtrlDown() {
    static bool down = false;
    return down;
  }
  // Everything drawn in XOR so far (objects and points), in order.
  static std::vector<const void*>& Marks() {
    static std::vector<const void*> marks;
    return marks;
  }

  // An object shown in the floor plan, its extents computed.
  ObjectRecord* Shown(int16_t kind, std::initializer_list<XYZ> points, uint8_t closed = 0, bool onFloor = true) {
    ObjectRecord* o = Make(kind, points, closed, onFloor);
    o->planCategories = PlanFloor;
    RecomputeObjectExtents(o);
    return o;
  }
  ObjectRecord* Child(ObjectRecord* parent, int16_t kind, std::initializer_list<XYZ> points) {
    ObjectRecord* c = Shown(kind, points, 0, false);
    c->layer = parent->layer;
    AppendChildObject(c, parent);
    return c;
  }
  // A click at the canvas pixel through the floor walk of the plan's tools.
  ToolDragState ClickFloors(LONG x, LONG y, bool* hit = nullptr) {
    ToolDragState d{};
    d.clickX = x;
    d.clickY = y;
    const bool h = HitTestObjectsOnLayers(design()->firstFloor, &d, false, nullptr, 0);
    if (hit) *hit = h;
    return d;
  }
  static int32_t CountSelected(const ObjectRecord* o) {
    int32_t n = 0;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) n += p->selected;
    for (const ObjectRecord* c = o->firstChild; c; c = c->next) n += CountSelected(c);
    return n;
  }

 private:
  int32_t savedTool_ = -1;
  bool (*savedKey_)() = SelectionFilterKeyDown;
};
