// The editing keys in the running program: what each does to the selection, which undo step it
// records, and the keys that depend on the snap pane and on held modifiers.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "files/undo_push.h"
#include "plan/testing/plan_objects.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/ui.h"
#include "shell/plan_shell_services.h"
#include "services/preferences.h"
#include "shell/testing/program_run.h"
#include "tools/tool_cleanup.h"

namespace {

class PlanKeysTest : public casarix::testing::ProgramRunTest {};

// Keys held down as the user would hold them, for the life of the object. Their key messages
// are taken out of the queue again: only the key state matters here.
class HeldKeys {
 public:
  explicit HeldKeys(std::vector<int> keys) : keys_(std::move(keys)) {
    for (int key : keys_) casarix::InjectKeyDown(key);
    casarix::FlushInjected();
  }
  ~HeldKeys() {
    for (int key : keys_) casarix::InjectKeyUp(key);
    casarix::FlushInjected();
    MSG m;
    while (PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
  }

 private:
  std::vector<int> keys_;
};

// A drawn line from (x0, z0) to (x1, z1) on the floor, selected or not.
ObjectRecord* AddLine(LayerRecord* floor, float x0, float z0, float x1, float z1, bool selected) {
  ObjectRecord* line = plan_testing::MakeOutline(ObjectKind::Detail, {{x0, z0}, {x1, z1}}, false, floor);
  if (line) {
    line->subtype = 1;
    RecomputeObjectExtents(line);
    SelectPlanObject(line, selected ? 1 : 2, false);
  }
  return line;
}

struct PlanPoint {
  float x, z;
};
std::vector<PlanPoint> PointsOf(const ObjectRecord* object) {
  std::vector<PlanPoint> points;
  for (const OutlinePoint* p = object->firstPoint; p; p = p->next) points.push_back({p->position[0], p->position[2]});
  return points;
}

bool Holds(const LayerRecord* floor, const ObjectRecord* object) {
  for (const ObjectRecord* o = floor->firstObject; o; o = o->next)
    if (o == object) return true;
  return false;
}

int CountObjects(const LayerRecord* floor) {
  int n = 0;
  for (const ObjectRecord* o = floor->firstObject; o; o = o->next) ++n;
  return n;
}

// Up and Down nudge with or without Shift; Left and Right nudge without it and turn the whole
// selection by one degree about the centre of its extents with it. Only a change records a step;
// unselected objects never move.
TEST_F(PlanKeysTest, ArrowsNudgeOrTurnTheSelection) {
  InProgram([](HWND) {
    DesignSettings* s = ActiveDesign->settings;
    s->viewOrientation = 2;
    s->snapToGrid = 0;
    s->planZoom = 0.25f;  // a nudge step of 4 plan units
    LayerRecord* floor = ActiveDesign->workingFloor;
    ObjectRecord* chosen[2] = {AddLine(floor, 0, 0, 72, 0, true), AddLine(floor, 200, 100, 200, 244, true)};
    ObjectRecord* other = AddLine(floor, 500, 0, 572, 0, false);
    ASSERT_TRUE(chosen[0] && chosen[1] && other);
    const std::vector<PlanPoint> otherAt = PointsOf(other);
    struct Case {
      int key;
      bool shift, selected;
      float dx, dz;   // a nudge
      float degrees;  // a turn, counter-clockwise as the plan shows it
      const char* label;  // null: no step
    } cases[] = {
        {VK_UP, false, true, 0, -4, 0, "Nudge Up"},
        {VK_UP, true, true, 0, -4, 0, "Nudge Up"},
        {VK_DOWN, false, true, 0, 4, 0, "Nudge Down"},
        {VK_DOWN, true, true, 0, 4, 0, "Nudge Down"},
        {VK_LEFT, false, true, -4, 0, 0, "Nudge Left"},
        {VK_RIGHT, false, true, 4, 0, 0, "Nudge Right"},
        {VK_LEFT, true, true, 0, 0, 1, "Rotate Left"},
        {VK_RIGHT, true, true, 0, 0, -1, "Rotate Right"},
        {VK_UP, false, false, 0, 0, 0, nullptr},
        {VK_LEFT, true, false, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
      for (ObjectRecord* o : chosen) SelectPlanObject(o, c.selected ? 1 : 2, false);
      const std::vector<PlanPoint> before[2] = {PointsOf(chosen[0]), PointsOf(chosen[1])};
      float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
      for (const auto& points : before)
        for (const PlanPoint& p : points) {
          lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
          lo[1] = std::min(lo[1], p.z), hi[1] = std::max(hi[1], p.z);
        }
      const PlanPoint centre{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2};
      const int steps = UndoStepCount;
      LastUndoLabel[0] = 0;
      {
        HeldKeys shift(c.shift ? std::vector<int>{VK_SHIFT} : std::vector<int>{});
        HandlePlanKeyDown((WPARAM)c.key, 0);
      }
      SCOPED_TRACE(testing::Message() << "key " << c.key << (c.shift ? " with Shift" : "")
                                      << (c.selected ? "" : ", nothing selected"));
      for (int i = 0; i < 2; ++i) {
        const std::vector<PlanPoint> after = PointsOf(chosen[i]);
        ASSERT_EQ(after.size(), before[i].size());
        for (size_t j = 0; j < after.size(); ++j) {
          const PlanPoint& a = after[j];
          const PlanPoint& b = before[i][j];
          if (c.degrees == 0) {
            EXPECT_NEAR(a.x, b.x + c.dx, 1e-3f);
            EXPECT_NEAR(a.z, b.z + c.dz, 1e-3f);
            continue;
          }
          // Each point keeps its distance from the common centre and turns about it (z grows
          // down the plan, so a turn to the left decreases the angle from the x axis towards z).
          const float turned = std::atan2(centre.z - a.z, a.x - centre.x) - std::atan2(centre.z - b.z, b.x - centre.x);
          EXPECT_NEAR(std::remainder(turned, 2 * 3.14159265f), c.degrees * 3.14159265f / 180, 1e-4f);
          EXPECT_NEAR(std::hypot(a.x - centre.x, a.z - centre.z), std::hypot(b.x - centre.x, b.z - centre.z), 1e-2f);
        }
      }
      const std::vector<PlanPoint> otherNow = PointsOf(other);
      for (size_t j = 0; j < otherNow.size(); ++j) {
        EXPECT_EQ(otherNow[j].x, otherAt[j].x);
        EXPECT_EQ(otherNow[j].z, otherAt[j].z);
      }
      EXPECT_EQ(UndoStepCount - steps, c.label ? 1 : 0);
      if (c.label) { EXPECT_STREQ(LastUndoLabel, c.label); }
    }
  });
}

// Backspace deletes exactly as Delete does, also when the key reaches another pane first: the
// selection of every floor goes with one "Delete" step. Pressed again with nothing selected it
// records no step, so it cannot push a real one out of the ring.
TEST_F(PlanKeysTest, BackspaceDeletesLikeDelete) {
  InProgram([](HWND) {
    struct Case {
      int key;
      bool throughReadoutStrip;
    } cases[] = {{VK_DELETE, false}, {VK_BACK, false}, {VK_DELETE, true}, {VK_BACK, true}};
    LayerRecord* floors[2] = {LayerAtPosition(0), LayerAtPosition(1)};
    ASSERT_TRUE(floors[0] && floors[1]);
    floors[1]->shown = 1;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "key " << c.key << (c.throughReadoutStrip ? " in the readout strip" : ""));
      const int counts[2] = {CountObjects(floors[0]), CountObjects(floors[1])};
      ObjectRecord* kept = AddLine(floors[0], 300, 0, 372, 0, false);
      ASSERT_TRUE(AddLine(floors[0], 0, 0, 72, 0, true));
      ASSERT_TRUE(AddLine(floors[1], 0, 0, 72, 72, true));
      for (int round = 0; round < 2; ++round) {
        const int steps = UndoStepCount;
        LastUndoLabel[0] = 0;
        if (c.throughReadoutStrip)
          SendMessage(ActiveDesign->readoutStrip, WM_KEYDOWN, (WPARAM)c.key, 0);
        else
          HandlePlanKeyDown((WPARAM)c.key, 0);
        EXPECT_EQ(CountObjects(floors[0]), counts[0] + 1) << "round " << round;
        EXPECT_EQ(CountObjects(floors[1]), counts[1]) << "round " << round;
        EXPECT_TRUE(Holds(floors[0], kept));
        EXPECT_EQ(UndoStepCount - steps, round == 0 ? 1 : 0) << "round " << round;
        if (round == 0) { EXPECT_STREQ(LastUndoLabel, "Delete"); }
      }
    }
  });
}

// Tab steps the snap mode, back with Shift, wrapping between 500 and 508, only while the snap pane
// is shown; Space opens the credits picture only with Shift, Ctrl and Home held. Neither records
// a step.
TEST_F(PlanKeysTest, TabAndSpaceFollowTheSnapPaneAndTheHeldKeys) {
  InProgram([](HWND) {
    int opened = 0;
    casarix::SetModalDialogHook({[&opened](HWND dialog) {
                                   ++opened;
                                   EndDialog(dialog, 1);
                                 },
                                 nullptr});
    struct Case {
      int key;
      std::vector<int> held;
      bool snapPane;
      int32_t modeBefore, modeAfter;
      int dialogs;
    } cases[] = {
        {VK_TAB, {}, false, 503, 503, 0},
        {VK_TAB, {}, true, 503, 504, 0},
        {VK_TAB, {}, true, 508, 500, 0},
        {VK_TAB, {VK_SHIFT}, true, 503, 502, 0},
        {VK_TAB, {VK_SHIFT}, true, 500, 508, 0},
        {VK_TAB, {VK_SHIFT}, false, 500, 500, 0},
        {VK_SPACE, {VK_SHIFT, VK_CONTROL, VK_HOME}, true, 500, 500, 1},
        {VK_SPACE, {VK_SHIFT, VK_CONTROL}, true, 500, 500, 0},
        {VK_SPACE, {}, true, 500, 500, 0},
    };
    const bool shown = Prefs().snapToolsVisible;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "key " << c.key << " with " << c.held.size() << " held, mode "
                                      << c.modeBefore);
      Prefs().snapToolsVisible = c.snapPane;
      ActiveSnapMode = c.modeBefore;
      opened = 0;
      const int steps = UndoStepCount;
      {
        HeldKeys held(c.held);
        HandlePlanKeyDown((WPARAM)c.key, 0);
      }
      EXPECT_EQ(ActiveSnapMode, c.modeAfter);
      EXPECT_EQ(opened, c.dialogs);
      EXPECT_EQ(UndoStepCount, steps);
      EXPECT_FALSE(SnapTabAllowed);
    }
    Prefs().snapToolsVisible = shown;
    ActiveSnapMode = kNoSnapMode;
    casarix::SetModalDialogHook({nullptr, [](HWND dialog) { EndDialog(dialog, -1); }});
  });
}

}  // namespace
