// The design-wide settings dialogs in the running program, each opened by its menu command: what
// OK changes, the one undo step it records under the dialog's subject, and that Cancel changes
// and records nothing.
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "core/text/units.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "core/records/operation_dispatch.h"
#include "pages/zoom_dialogs.h"
#include "services/view3d_window.h"
#include "plan/testing/plan_objects.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/testing/ui_fixture.h"
#include "core/program/tool_ids.h"
#include "services/tool_button_panes.h"
#include "shell/frame_commands.h"
#include "shell/testing/program_run.h"
#include "view3d/design_model.h"

namespace {

using casarix::testing::DialogDriver;

class SettingsDialogsProgramTest : public casarix::testing::ProgramRunTest {
 protected:
  // Runs the command with `script` driving the dialog it opens; the program's own answer for
  // other dialogs (end at once) is put back afterwards.
  static void WithDialog(HWND frame, int command, const std::function<void(DialogDriver&)>& script) {
    casarix::testing::RunModal([&] {
      HandleFrameCommand(frame, command, 0);
      return (INT_PTR)0;
    }, script);
    casarix::SetModalDialogHook({nullptr, [](HWND dialog) { EndDialog(dialog, -1); }});
    casarix::testing::Pump();
  }
  static DesignSettings* S() { return ActiveDesign->settings; }
};

TEST_F(SettingsDialogsProgramTest, EachDialogsOkIsOneUndoStepAndCancelNone) {
  InProgram([](HWND frame) {
    LayerRecord* floor = FloorAtPosition(0);
    ObjectRecord* box =
        plan_testing::MakeOutline(ObjectKind::Detail, {{0, 0}, {240, 0}, {240, 240}, {0, 240}}, true, floor);
    box->subtype = 1;
    RecomputeObjectExtents(box);
    PushUndoState("Setup");
    struct Case {
      const char* what;
      int command;
      std::function<void(DialogDriver&)> ok;
      const char* label;
      std::function<bool()> changed;
      bool undone = true;  // the view's zoom stays through undo
    };
    const Case cases[] = {
        {"grid", kCmdViewGridProperties,
         [](DialogDriver& d) {
           d.Type("2'");
           d.Click(IDOK);
         },
         "Grid Properties", [] { return S()->gridSpacing[0] == 24.0f; }},
        {"plan zoom", kCmdViewZoom,
         [](DialogDriver& d) {
           d.Type("200");
           d.Click(IDOK);
         },
         "Plan View Zoom", [] { return S()->zoomValueA == 1.5f && S()->planZoom == 1.5f; }, false},
        {"plan scale", kCmdDesignPlanScale,
         [](DialogDriver& d) {
           d.Click(8);
           d.Click(IDOK);
         },
         "Plan Scale", [] { return S()->zoomOptionValue == 8; }},
        {"ceilings", kCmdDesignCeilingHeights,
         [](DialogDriver& d) {
           d.SetText(8, "9'");
           d.Click(IDOK);
         },
         "Default Ceiling Heights", [] { return FindLayerByName("Second Floor")->floorHeight == 108.0f; }},
        {"dimensions", kCmdViewDimensionProperties,
         [](DialogDriver& d) {
           d.Click(8);
           d.Click(IDOK);
         },
         "Dimension Properties", [] { return S()->endMarkStyle == kCmdDesignEndFilledArrow; }},
        {"working elevation", kCmdDesignWorkingElevation,
         [](DialogDriver& d) {
           d.Type("3'");
           d.Click(IDOK);
         },
         "Working Elevation", [] { return S()->workingElevation == 36.0f; }},
        {"object elevation", kCmdEditSetElevation,
         [](DialogDriver& d) {
           d.Type("4'");
           d.Click(IDOK);
         },
         "Object Elevation",
         [] {
           for (ObjectRecord* o = FloorAtPosition(0)->firstObject; o; o = o->next)
             if (o->kind == ObjectKind::Detail) return o->elevation == 48.0f;
           return false;
         }},
        {"lot", kCmdDesignLotSize,
         [](DialogDriver& d) {
           d.Type("100");
           d.SetText(6, "150");
           d.Click(IDOK);
         },
         "Lot Size",
         [] {
           return S()->planRight - S()->planLeft == DesignToPlanPoints(1200.0f, S(), 0) &&
                  S()->planBottom - S()->planTop == DesignToPlanPoints(1800.0f, S(), 0);
         }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      for (ObjectRecord* o = FloorAtPosition(0)->firstObject; o; o = o->next)
        if (o->kind == ObjectKind::Detail) SelectPlanObject(o, 1, false);
      const int before = UndoStepCount;
      WithDialog(frame, c.command, [](DialogDriver& d) { d.Click(IDCANCEL); });
      EXPECT_EQ(UndoStepCount, before) << "Cancel records nothing";
      EXPECT_FALSE(c.changed());
      WithDialog(frame, c.command, c.ok);
      EXPECT_EQ(UndoStepCount, before + 1);
      EXPECT_STREQ(LastUndoLabel, c.label);
      EXPECT_TRUE(c.changed());
      UndoLastAction();
      EXPECT_EQ(c.changed(), !c.undone) << "undone as one step";
    }
  });
}

// The drawing scale of the scale-model printing mode, from its command: "Scale Objects" rescaled
// the walls' outlines but left the bodies built from them where they were, so that the plan drew
// the walls at their old places and sizes; and a new scale alone left the 3D model built at the
// old one. Now the rescaled objects are built again as after a resize, the 3D model is built
// again, and OK is one undo step that Undo takes back whole.
TEST_F(SettingsDialogsProgramTest, DrawingScaleRebuildsWhatItRescales) {
  InProgram([](HWND frame) {
    ScaleModelPrintingMode = true;
    ShowWindow(ViewFrameWindow, SW_HIDE);
    ObjectRecord* wall = plan_testing::MakeWall(ActiveDesign->workingFloor, {{400, 0}, {640, 0}}, false, 12);
    RebuildGeneratedParts(wall);
    S()->viewReference[0] = S()->viewReference[1] = S()->viewReference[2] = 0.0f;
    PushUndoState("Setup");
    auto bodyX = [] {
      for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
        if (o->kind == ObjectKind::Wall && o->kindData)
          return static_cast<ObjectRecord*>(o->kindData)->firstPoint->position[0];
      return 0.0f;
    };
    const float before = bodyX();
    ASSERT_NEAR(before, 400.0f, 12.0f);
    struct Case {
      bool scaleObjects;
      float bodyFactor;
    } const cases[] = {{false, 1.0f}, {true, 0.5f}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.scaleObjects);
      const int steps = UndoStepCount;
      Design3DRebuildPending = false;
      WithDialog(frame, kCmdDesignPlanScale, [&](DialogDriver& d) {
        d.SetText(8, "72");
        if (c.scaleObjects) d.Click(10);
        d.Click(IDOK);
      });
      EXPECT_FLOAT_EQ(S()->planScale, 72.0f);
      EXPECT_NEAR(bodyX(), before * c.bodyFactor, 0.01f) << "the wall's body follows its outline";
      EXPECT_TRUE(Design3DRebuildPending) << "the 3D model is built again at the new scale";
      EXPECT_EQ(UndoStepCount, steps + 1);
      EXPECT_STREQ(LastUndoLabel, "Plan Scale");
      UndoLastAction();
      EXPECT_FLOAT_EQ(S()->planScale, 36.0f);
      EXPECT_NEAR(bodyX(), before, 0.01f);
    }
    ScaleModelPrintingMode = false;
  });
}

// The ceiling heights rebuild the walls at the new height; the camera dialogs render the 3D
// view again and record nothing; a design with a topography file keeps its lot.
TEST_F(SettingsDialogsProgramTest, FollowUpsOfTheCameraCeilingAndLotCommands) {
  InProgram([](HWND frame) {
    LayerRecord* second = FindLayerByName("Second Floor");
    ASSERT_NE(second, nullptr);
    Design3DRebuildPending = false;
    WithDialog(frame, kCmdDesignCeilingHeights, [](DialogDriver& d) {
      d.SetText(8, "9'");
      d.Click(IDOK);
    });
    EXPECT_FLOAT_EQ(second->floorHeight, 108.0f);

    const int steps = UndoStepCount;
    SceneRenderPending = 0;
    WithDialog(frame, kCmd3DWalkThroughElevation, [](DialogDriver& d) {
      d.Type("5'6\"");
      d.Click(IDOK);
    });
    EXPECT_FLOAT_EQ(S()->eyeElevation, DesignToPlanPoints(66.0f, S(), 0));
    EXPECT_EQ(SceneRenderPending, 1);
    EXPECT_EQ(UndoStepCount, steps);

    std::snprintf(S()->topographyFile, sizeof S()->topographyFile, "%s", "hill.TOP");
    const float left = S()->planLeft;
    casarix::ScopedMessageBoxScript boxes({IDOK});
    WithDialog(frame, kCmdDesignLotSize, [](DialogDriver& d) {
      ADD_FAILURE() << "no lot dialog for a design with a topography file";
      d.Click(IDCANCEL);
    });
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "This design has a topography file associated with. Please use the Terrashaper toolpod to modify the "
              "lot size.");
    EXPECT_EQ(S()->planLeft, left);
    S()->topographyFile[0] = 0;
  });
}

// A double click on the zoom, dimension and camera buttons opens their dialog; the camera buttons
// first say whether the arrow keys steer.
TEST_F(SettingsDialogsProgramTest, ToolButtonDoubleClicksOpenTheirDialogs) {
  InProgram([](HWND) {
    struct Case {
      int tool;
      int16_t cameraMode;
      const char* caption;
      int arrowKeys;  // -1: not touched
    } const cases[] = {
        {kToolZoom, 1, "Set Plan View Zoom", -1},
        {kToolDimensionLength, 1, "Dimension Properties", -1},
        {kToolWalkAnimated, 1, "Walk-Through Elevation", 0},
        {kToolWalkKeys, 1, "Walk-Through Elevation", 1},
        {kToolFlyAnimated, 2, "Fly-Around Altitude", 0},
        {kToolAerialView, 3, "Aerial Altitude", 1},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.caption);
      ToolButtonRecord record{};
      record.toolId = int16_t(c.tool);
      S()->viewingMethod = c.cameraMode;
      S()->ArrowKeyMode = 7;
      std::string caption;
      casarix::testing::RunModal(
          [&] {
            HandleToolButtonDoubleClick(&record, nullptr, WM_LBUTTONDBLCLK, 0);
            return (INT_PTR)0;
          },
          [&](DialogDriver& d) {
            char text[64];
            GetWindowText(d.dialog(), text, sizeof text);
            caption = text;
            d.Click(IDCANCEL);
          });
      casarix::SetModalDialogHook({nullptr, [](HWND dialog) { EndDialog(dialog, -1); }});
      EXPECT_EQ(caption, c.caption);
      EXPECT_EQ(int(S()->ArrowKeyMode), c.arrowKeys < 0 ? 7 : c.arrowKeys);
    }
  });
}

}  // namespace
