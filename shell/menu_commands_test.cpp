// The simple commands of the Edit, Design and View menus in the running program: what each
// changes, which undo step it records and what the frame hears back from it.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "plan/measurix.h"
#include "plan/testing/plan_objects.h"
#include "plan/plan_canvas.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/ui.h"
#include "shell/frame_commands.h"
#include "shell/plan_tabs.h"
#include "shell/frame.h"
#include "services/preferences.h"
#include "services/status_bar.h"
#include "shell/testing/frame_record.h"
#include "shell/testing/program_run.h"
#include "shell/tool_buttons.h"

namespace {

using casarix::ScopedMessageBoxScript;

class MenuCommandsTest : public casarix::testing::ProgramRunTest {
 protected:
  // Runs the program with its start-up design window and calls `body` inside it.
  void InProgram(std::function<void(HWND)> body) {
    WorkingFloorOnly = 0;
    ProgramRunTest::InProgram(std::move(body), [] { WorkingFloorOnly = 0; });
  }
};

// A short drawn line on a floor, selected or not.
ObjectRecord* AddLine(LayerRecord* floor, float x, bool selected) {
  ObjectRecord* line = plan_testing::MakeOutline(ObjectKind::Detail, {{x, 0.0f}, {x + 72.0f, 144.0f}}, false, floor);
  if (line) {
    line->subtype = 1;
    RecomputeObjectExtents(line);
    SelectPlanObject(line, selected ? 1 : 2, false);
  }
  return line;
}

// Each switch flips its value and back; the undo step is recorded under the command's label,
// and commands without a label record none.
TEST_F(MenuCommandsTest, SwitchesFlipTheirValueAndRecordTheirStep) {
  InProgram([](HWND frame) {
    DesignSettings* s = ActiveDesign->settings;
    struct Case {
      int id;
      std::function<int()> value;
      const char* label;  // null: no undo step
      const char* section = nullptr;  // the preference that keeps the choice
      const char* key = nullptr;
    } cases[] = {
        {5044, [s] { return (int)s->gridVisible; }, "Grid Visible"},
        {5045, [s] { return (int)s->snapToGrid; }, "Snap to Grid"},
        {5290, [s] { return (int)s->autoDimensioning; }, "Automatic Dimensioning"},
        {5289, [s] { return (int)s->openingCallouts; }, "Window/Door Callouts"},
        {5418, [s] { return (int)s->showTopographyLines; }, "Show Topography Lines"},
        {5018, [s] { return (int)s->gridOptionFlag; }, nullptr},
        {5274, [] { return (int)ActiveDesign->measurixShown; }, nullptr},
        {5374, [s] { return (int)s->crossHairsShown; }, nullptr, "CrossHairs", "Visible"},
        {5385, [] { return (int)Prefs().toolGuides; }, nullptr, "Help", "ToolGuides"},
    };
    for (const Case& c : cases) {
      for (int round = 0; round < 2; ++round) {
        const int before = c.value();
        const int steps = UndoStepCount;
        const int centred = MeasurixCentreRequests;
        std::strcpy(LastUndoLabel, "");
        ScopedMessageBoxScript boxes;
        if (c.id == 5385 && before) boxes.push(IDOK);
        EXPECT_TRUE(HandleFrameCommand(frame, (WPARAM)c.id, 0)) << c.id;
        EXPECT_EQ(c.value(), !before) << c.id << " round " << round;
        EXPECT_EQ(UndoStepCount - steps, c.label ? 1 : 0) << c.id;
        if (c.label) { EXPECT_STREQ(LastUndoLabel, c.label) << c.id; }
        if (c.section) {
          EXPECT_EQ(ReadPreferenceInt(c.section, c.key, -1), c.value()) << c.id;
        }
        // Showing the ruler places it; switching ToolGuides off tells how to get them back.
        if (c.id == 5274) { EXPECT_EQ(MeasurixCentreRequests - centred, before ? 0 : 1); }
        if (c.id == 5385) {
          EXPECT_EQ(casarix::MessageBoxLog().size(), before ? 1u : 0u);
        }
        casarix::ClearMessageBoxLog();
      }
    }
  });
}

// Looking at another floor recorded the undo step "View Working Floor", which dropped the redo
// and marked the design changed, so that Close asked to save a design that had only been looked
// at. Choosing the floor to work on or to see is no edit; the next edit still records its step.
TEST_F(MenuCommandsTest, LookingAtAnotherFloorKeepsTheRedoAndTheDesignAsSaved) {
  InProgram([](HWND frame) {
    for (int i = 0; i < 3; ++i) ASSERT_NE(LayerAtPosition(i), nullptr);
    ASSERT_NE(AddLine(LayerAtPosition(0), 0.0f, false), nullptr);
    PushUndoState("Line");
    UndoLastAction();
    ASSERT_STREQ(RedoStepLabel(ActiveUndoRing), "Line");
    // The undo read the design anew: its settings are another record.
    DesignSettings* s = ActiveDesign->settings;
    s->modified = 0;  // as saved
    const int steps = UndoStepCount;
    for (int id : {5276, 5279, 5277, 5278, 5275}) {
      EXPECT_TRUE(HandleFrameCommand(frame, (WPARAM)id, 0)) << id;
      EXPECT_EQ(UndoStepCount, steps) << id;
      EXPECT_STREQ(RedoStepLabel(ActiveUndoRing), "Line") << id;
      EXPECT_EQ(s->modified, 0) << id;
    }
    ASSERT_NE(AddLine(LayerAtPosition(0), 200.0f, false), nullptr);
    PushUndoState("Line");
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_EQ(s->modified, 1);

    // An undo and a redo leave the floor worked on as it is, with its working elevation.
    ASSERT_TRUE(HandleFrameCommand(frame, 5276, 0));
    const float upstairs = ActiveDesign->settings->workingElevation;
    ASSERT_NE(AddLine(LayerAtPosition(1), 0.0f, false), nullptr);
    PushUndoState("Upstairs");
    for (bool undo : {true, false}) {
      if (undo)
        UndoLastAction();
      else
        RedoLastAction();
      EXPECT_EQ(ActiveDesign->workingFloor, LayerAtPosition(1)) << undo;
      EXPECT_EQ(LayerAtPosition(0)->active, 0) << undo;
      EXPECT_EQ(ActiveDesign->settings->workingElevation, upstairs) << undo;
    }
  });
}

// The floors are found by their place in the chain, so renamed floors work the same. The
// working floor's command does nothing; the others move the working floor, show and hide floors
// by the working-floor-only switch and deselect what the user can no longer edit, and record no
// undo step.
TEST_F(MenuCommandsTest, FloorCommandsChooseFloorsByTheirPlace) {
  InProgram([](HWND frame) {
    LayerRecord* floors[3] = {LayerAtPosition(0), LayerAtPosition(1), LayerAtPosition(2)};
    const char* names[3] = {"Ground", "Upper", "Attic"};
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(floors[i], nullptr);
      std::strcpy(floors[i]->name, names[i]);
      floors[i]->shown = 1;
    }
    ObjectRecord* line = AddLine(floors[0], 0.0f, true);
    ASSERT_NE(line, nullptr);
    struct Case {
      int id;
      bool handled;
      int working;      // 1 to 3
      uint8_t shown[3];
      uint8_t onlyWorking;
    } cases[] = {
        {5275, false, 1, {1, 1, 1}, 0},  // already the working floor
        {5276, true, 2, {1, 1, 1}, 0},
        {5279, true, 2, {0, 1, 0}, 1},
        {5277, true, 3, {0, 0, 1}, 1},
        {5277, false, 3, {0, 0, 1}, 1},
        {5278, true, 3, {1, 1, 1}, 0},
        {5275, true, 1, {1, 1, 1}, 0},
    };
    for (const Case& c : cases) {
      const int steps = UndoStepCount;
      EXPECT_EQ(HandleFrameCommand(frame, (WPARAM)c.id, 0), c.handled) << c.id;
      EXPECT_EQ(ActiveDesign->workingFloor, floors[c.working - 1]) << c.id;
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(floors[i]->shown, c.shown[i]) << c.id << " floor " << i;
        EXPECT_EQ(floors[i]->active, i == c.working - 1) << c.id << " floor " << i;
      }
      EXPECT_EQ(WorkingFloorOnly, c.onlyWorking) << c.id;
      // Looking at another floor is no edit.
      EXPECT_EQ(UndoStepCount, steps) << c.id;
      if (c.id == 5277 && c.handled) {
        EXPECT_FLOAT_EQ(ActiveDesign->settings->workingElevation, LayerElevation(floors[2]));
        EXPECT_EQ(ActiveDesign->settings->wallFoundation, 2);
      }
      // Leaving the first floor deselected what it holds.
      if (c.id == 5276) { EXPECT_FALSE(IsObjectSelected(line)); }
    }
    EXPECT_EQ(ActiveDesign->settings->wallFoundation, 1);

    // A floor the design does not have cannot become the working floor.
    FreeLayer(floors[2]);
    const int steps = UndoStepCount;
    EXPECT_FALSE(HandleFrameCommand(frame, 5277, 0));
    EXPECT_EQ(ActiveDesign->workingFloor, floors[0]);
    EXPECT_EQ(floors[0]->active, 1);
    EXPECT_EQ(UndoStepCount, steps);
  });
}

// Work on plan makes the plan's tab current and records no undo step.
TEST_F(MenuCommandsTest, WorkOnPlanMakesThePlanCurrent) {
  InProgram([](HWND frame) {
    const int steps = UndoStepCount;
    for (auto [id, plan] : {std::pair{5347, 4}, {5343, 0}, {5350, 7}, {5390, 8}, {5344, 1}}) {
      EXPECT_TRUE(HandleFrameCommand(frame, (WPARAM)id, 0)) << id;
      EXPECT_EQ(CurrentPlanTab, plan) << id;
    }
    EXPECT_EQ(UndoStepCount, steps);
  });
}

// The format choices land in their own bit group of the format flags and leave the others; a
// readout choice is a switch whose second press turns readouts off.
TEST_F(MenuCommandsTest, FormatChoicesPackTheirBits) {
  InProgram([](HWND frame) {
    DesignSettings* s = ActiveDesign->settings;
    constexpr uint32_t kEndMarks = 0x7F, kReadouts = 0xE00, kPrecisions = 0x7F000;
    s->formatFlags = 0;
    struct Case {
      int id;
      uint32_t endMarks, readouts, precisions;
      int16_t readoutChoice;
    } cases[] = {
        {5088, 1u << 2, 0, 0, 0},
        {5061, 1u << 2, 0, 1u << 15, 0},
        {5054, 1u << 2, 0x200, 1u << 15, 5054},
        {5054, 1u << 2, 0, 1u << 15, 5053},
        {5056, 1u << 2, 0x800, 1u << 15, 5056},
        {5092, 1u << 6, 0x800, 1u << 15, 5056},
        {5064, 1u << 6, 0x800, 1u << 18, 5056},
    };
    s->readoutChoice = 0;
    for (const Case& c : cases) {
      EXPECT_TRUE(HandleFrameCommand(frame, (WPARAM)c.id, 0)) << c.id;
      EXPECT_EQ(s->formatFlags & kEndMarks, c.endMarks) << c.id;
      EXPECT_EQ(s->formatFlags & kReadouts, c.readouts) << c.id;
      EXPECT_EQ(s->formatFlags & kPrecisions, c.precisions) << c.id;
      EXPECT_EQ(s->readoutChoice, c.readoutChoice) << c.id;
    }
    EXPECT_EQ(s->endMarkStyle, 5092);
    EXPECT_EQ(s->defaultProperties.endMarkStyle, 5092);
    EXPECT_EQ(s->precisionChoice, 5064);
    EXPECT_EQ(s->defaultProperties.readoutStyle, 5056);
  });
}

// Line weights and dash patterns go to the defaults of new objects and to the selected drawn
// shapes only.
TEST_F(MenuCommandsTest, LineStylesReachTheSelectionOnly) {
  InProgram([](HWND frame) {
    DesignSettings* s = ActiveDesign->settings;
    s->gridOptionValue = 3;  // the custom width
    ObjectRecord* chosen = AddLine(ActiveDesign->firstFloor, 0.0f, true);
    ObjectRecord* other = AddLine(ActiveDesign->firstFloor, 300.0f, false);
    ASSERT_TRUE(chosen && other);
    const float otherWidth = other->width;
    const int16_t otherStyle = other->penStyle;
    struct Case {
      int id;
      int16_t width, style;  // expected; -2: unchanged by this command
    } cases[] = {{5124, 4, -2}, {5136, -1, -2}, {5135, 0, -2}, {5127, 3, -2},
                 {5131, -2, 8}, {5133, -2, 10}, {5388, -2, 13}, {5386, -2, 12}};
    for (const Case& c : cases) {
      EXPECT_TRUE(HandleFrameCommand(frame, (WPARAM)c.id, 0)) << c.id;
      if (c.width != -2) {
        EXPECT_EQ(s->lineWidth, c.width) << c.id;
        EXPECT_EQ(chosen->width, c.width) << c.id;
        EXPECT_EQ(s->defaultProperties.lineWidth, c.width) << c.id;
      } else {
        EXPECT_EQ(s->penStyle, c.style) << c.id;
        EXPECT_EQ(chosen->penStyle, c.style) << c.id;
        EXPECT_EQ(s->defaultProperties.penStyle, c.style) << c.id;
      }
    }
    EXPECT_EQ(other->width, otherWidth);
    EXPECT_EQ(other->penStyle, otherStyle);
  });
}

// Select all takes every object the user can see and edit: not those of a floor that is only
// shown, nor of a hidden one; locked objects stay out until they are made selectable again. The
// status bar shows the size of what was taken.
TEST_F(MenuCommandsTest, SelectAllTakesWhatIsShownAndSelectable) {
  InProgram([](HWND frame) {
    ObjectRecord* working[2] = {AddLine(LayerAtPosition(0), 0.0f, false), AddLine(LayerAtPosition(0), 100.0f, false)};
    ObjectRecord* shownOnly = AddLine(LayerAtPosition(1), 100.0f, false);
    ObjectRecord* hidden = AddLine(LayerAtPosition(2), 200.0f, false);
    ASSERT_TRUE(working[0] && working[1] && shownOnly && hidden);
    LayerAtPosition(1)->shown = 1;
    LayerAtPosition(2)->shown = 0;
    struct Case {
      int id;
      bool selected;  // the working floor's objects afterwards
    } cases[] = {{5003, true}, {5005, false}, {5003, false}, {5004, false}, {5003, true}};
    for (const Case& c : cases) {
      StatusBarShown.text.clear();
      EXPECT_TRUE(HandleFrameCommand(frame, (WPARAM)c.id, 0)) << c.id;
      for (ObjectRecord* o : working) EXPECT_EQ(IsObjectSelected(o), c.selected) << c.id;
      EXPECT_FALSE(IsObjectSelected(shownOnly)) << c.id;
      EXPECT_FALSE(IsObjectSelected(hidden)) << c.id;
      if (c.id == 5003) {
        EXPECT_EQ(StatusBarShown.text.find("Width:") != std::string::npos, c.selected) << StatusBarShown.text;
      }
    }
  });
}

// The trace image is hidden when shown, shown when it names a file, and asked for otherwise.
TEST_F(MenuCommandsTest, TraceImageVisibilityAsksForAnImageItDoesNotHave) {
  InProgram([](HWND frame) {
    DesignSettings* s = ActiveDesign->settings;
    struct Case {
      const char* file;
      uint8_t visible, visibleAfter;
      bool asks;  // the trace properties are opened
    } cases[] = {{"", 0, 0, true}, {"site.png", 0, 1, false}, {"site.png", 1, 0, false}, {"", 1, 0, false}};
    for (const Case& c : cases) {
      std::strcpy(s->traceImageFile, c.file);
      s->traceImageVisible = c.visible;
      ClearRecordedFrameCommands();
      EXPECT_TRUE(HandleFrameCommand(frame, 5281, 0));
      EXPECT_EQ(s->traceImageVisible, c.visibleAfter) << c.file << " " << (int)c.visible;
      const auto& sent = RecordedFrameCommands();
      EXPECT_EQ(std::count(sent.begin(), sent.end(), 5282), c.asks ? 1 : 0) << c.file;
      if (c.visible != c.visibleAfter) { EXPECT_STREQ(LastUndoLabel, "Sketchlift Image Visibility"); }
    }
  });
}

// The plan view mode decides the design window's caption (a design never saved is "Untitled").
TEST_F(MenuCommandsTest, PlanViewModeSetsTheCaption) {
  InProgram([](HWND frame) {
    std::strcpy(ActiveDesign->workingFloor->name, "Ground");
    HWND window = GetParent(ActivePlanCanvas);
    for (auto [id, caption] : {std::pair<int, std::string>{5102, "X-Y"},
                               {5103, "Ground"},
                               {5101, "Untitled (X-Y)"},
                               {5100, "Untitled"}}) {
      EXPECT_TRUE(HandleFrameCommand(frame, (WPARAM)id, 0));
      EXPECT_EQ(ActiveDesign->settings->planViewMode, id);
      char shown[256] = "";
      GetWindowText(window, shown, sizeof shown);
      EXPECT_EQ(shown, caption) << id;
    }
  });
}

// The window arrangement commands place the design windows side by side, one over the other
// or in a cascade, and let the default frame processing see the command as well.
TEST_F(MenuCommandsTest, WindowArrangementPlacesTheDesignWindows) {
  InProgram([](HWND frame) {
    SendFrameCommand(frame, kCmdFileNew);  // a second design window
    HWND windows[2] = {GetWindow(MdiClientWindow, GW_CHILD), nullptr};
    ASSERT_NE(windows[0], nullptr);
    windows[1] = GetWindow(windows[0], GW_HWNDNEXT);
    ASSERT_NE(windows[1], nullptr);
    struct Case {
      int id;
      bool sameLeft, sameTop;
    } cases[] = {{5196, false, true}, {5194, true, false}, {5193, false, false}};
    for (const Case& c : cases) {
      EXPECT_FALSE(HandleFrameCommand(frame, (WPARAM)c.id, 0)) << c.id;
      RECT a, b;
      GetWindowRect(windows[0], &a);
      GetWindowRect(windows[1], &b);
      EXPECT_EQ(a.left == b.left, c.sameLeft) << c.id;
      EXPECT_EQ(a.top == b.top, c.sameTop) << c.id;
    }
  });
}

}  // namespace
