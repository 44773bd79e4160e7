// The animator's tool dispatcher: its select tool on a box handle stretches the object for that
// event, as the editor's does, unless the object is one the select tool keeps whole.
#include "apps/animator/engine/plan_tools.h"

#include <gtest/gtest.h>

#include "apps/animator/program/dadaraza_program.h"
#include "core/program/program_profile.h"
#include "core/testing/object_fixture.h"
#include "core/program/tool_ids.h"
#include "core/program/tool_state.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_dispatch.h"

namespace {

class AnimatorDispatchTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    Seen() = -1;
    ToolEventHandler = [](const ToolEvent& e) { Seen() = e.tool; };
    savedTool_ = ActiveToolId;
    ActiveToolId = kAnimToolSelect;
  }
  void TearDown() override {
    ToolEventHandler = nullptr;
    PlanToolDrag = ToolDragState{};
    ActiveToolId = savedTool_;
    ObjectTest::TearDown();
  }
  static int32_t& Seen() {
    static int32_t tool = -1;
    return tool;
  }
  int32_t savedTool_ = -1;
  ScopedProgramProfile profile_{DadarazaProfile()};
};

// Before, the promotion asked for the editor's select tool by number (200), which the animator's
// select tool (201) is not: a press on a box handle moved the object instead of stretching it.
TEST_F(AnimatorDispatchTest, TheSelectToolOnABoxHandleStretchesForTheEvent) {
  const struct {
    const char* name;
    int16_t kind;
    int32_t tool;
  } cases[] = {
      {"a text block", ObjectKind::TextBlock, 215},
      {"a plant is moved whole", ObjectKind::Plant, kAnimToolSelect},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* o = Make(c.kind, {{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}}, 1);
    PlanToolDrag = ToolDragState{};
    PlanToolDrag.hit = 1;
    PlanToolDrag.boxHandleHit = 1;
    PlanToolDrag.boxHandle = 3;
    PlanToolDrag.object = o;
    DispatchToolEventForDadaraza(0, 0, 10, 0, 10, 1);
    EXPECT_EQ(Seen(), c.tool);
    EXPECT_EQ(ActiveToolId, kAnimToolSelect) << "the active tool stays";
  }
}

}  // namespace
