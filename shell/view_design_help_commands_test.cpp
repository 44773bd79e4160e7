// The View, Design, Vivascope and Help commands that need no dialog of their own, each sent by
// its menu id through the frame's dispatcher in the running program: what it changes in the
// plan's view, the settings, the readout strip or the 3D view.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/program/tool_ids.h"
#include "core/program/tool_state.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/preferences_store.h"
#include "core/geometry/view_transform.h"
#include "files/undo_push.h"
#include "library/library_navigator.h"
#include "plan/plan_canvas.h"
#include "plan/plan_view.h"
#include "plan/testing/plan_objects.h"
#include "platform/base/help.h"
#include "platform/base/help_book.h"
#include "platform/base/msgbox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/nested_loop.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/readout_strip.h"
#include "shell/testing/program_run.h"
#include "services/view3d_window.h"

namespace {

class ViewDesignHelpCommandsTest : public casarix::testing::ProgramRunTest {
 protected:
  void TearDown() override {
    casarix::ClearCommonDialogScript();
    ProgramRunTest::TearDown();
  }
  static void Send(HWND frame, int id, LPARAM lParam = 0) { SendMessage(frame, WM_COMMAND, (WPARAM)id, lParam); }
};

// Reset Plan View and Fit to Window start from the zoom of a new design; zoom 1.0 is the print
// set-up's.
TEST_F(ViewDesignHelpCommandsTest, ZoomCommandsResetTheZoomAndTheScrolling) {
  InProgram([](HWND frame) {
    DesignSettings* s = ActiveDesign->settings;
    plan_testing::MakeWall(ActiveDesign->workingFloor, {{-1800, -1800}, {1800, -1800}}, false, 8);
    for (int id : {kCmdViewResetPlan, kCmdViewZoomOne}) {
      s->planZoom = 2.5f;
      s->zoomValueA = 7.0f;
      PlanScrollOffsets[0] = 30.0f;
      PlanScrollOffsets[1] = -40.0f;
      Send(frame, id);
      const float zoom = id == kCmdViewResetPlan ? 0.6f : 1.0f;
      EXPECT_FLOAT_EQ(s->planZoom, zoom) << id;
      EXPECT_FLOAT_EQ(s->zoomValueA, zoom) << id;
      EXPECT_EQ(PlanScrollOffsets[0], 0.0f) << id;
      EXPECT_EQ(PlanScrollOffsets[1], 0.0f) << id;
    }
    // Fit to Window fits from the reset view, so wherever the plan stood it ends the same.
    std::vector<std::pair<float, float>> fits;
    for (float start : {2.5f, 0.05f}) {
      s->planZoom = start;
      PlanScrollOffsets[0] = start * 100.0f;
      Send(frame, kCmdViewFitToWindow);
      fits.push_back({s->planZoom, PlanScrollOffsets[0]});
    }
    EXPECT_NE(fits[0].first, 0.6f);
    EXPECT_EQ(fits[0], fits[1]);
  });
}

// The plan canvas's projections set the view transform of the table; the plan view brings back
// its own zoom and the top view layer of the working floor.
TEST_F(ViewDesignHelpCommandsTest, ProjectionsSetTheViewTransform) {
  InProgram([](HWND frame) {
    DesignSettings* s = ActiveDesign->settings;
    s->walkHeading = 45.0f;
    s->walkViewerX = 120.0f;
    s->walkViewerZ = -60.0f;
    s->zoomValueA = 0.8f;
    s->zoomValueB = 1.7f;
    struct Case {
      int id;
      float tilt, rotation, scale;
      uint8_t perspective;
      float zoom;  // 0: unchanged
      bool viewLayer;
    } cases[] = {
        {kCmdViewPerspective, 20, 330, 0, 0, 1.7f, false},
        {kCmdViewWalkHeading, 0, 45, 6.0f, 1, 0, false},
        {kCmdViewPerspectiveHeading, 20, 45, 1.0f, 1, 1.7f, false},
        {kCmdViewFirstFloorTop, 270, 0, 6.0f, 0, 0, true},
        {kCmdViewPlan, 90, 0, 1.0f, 0, 0.8f, true},
    };
    for (const Case& c : cases) {
      const float scaleBefore = ViewTransform.viewScale;
      s->planZoom = 3.0f;
      Send(frame, c.id);
      EXPECT_EQ(ViewTransform.tiltAngle, c.tilt) << c.id;
      EXPECT_EQ(ViewTransform.rotationAngle, c.rotation) << c.id;
      EXPECT_EQ(ViewTransform.viewScale, c.scale ? c.scale : scaleBefore) << c.id;
      EXPECT_EQ(ViewTransform.perspective, c.perspective) << c.id;
      EXPECT_FLOAT_EQ(s->planZoom, c.zoom ? c.zoom : 3.0f) << c.id;
      EXPECT_EQ(ActiveDesign->viewLayer != nullptr, c.viewLayer) << c.id;
      if (c.id == kCmdViewWalkHeading) {
        EXPECT_EQ(PlanScrollOffsets[0], 120.0f);
        EXPECT_EQ(PlanScrollOffsets[1], -60.0f);
      }
    }
    EXPECT_EQ(GetCurrentViewCommand(), kCmdViewPlan);
  });
}

// The design's tool bar goes and comes back; the 3D view comes up from the plan and stays while
// the plan is the current view; Snapdrop turns over.
TEST_F(ViewDesignHelpCommandsTest, ToolBarThreeDViewAndSnapdropSwitch) {
  InProgram([](HWND frame) {
    DesignSettings* s = ActiveDesign->settings;
    const uint8_t shown = s->toolBarShown;
    Send(frame, kCmdViewToolBar);
    EXPECT_EQ(s->toolBarShown, !shown);
    Send(frame, kCmdViewToolBar);
    EXPECT_EQ(s->toolBarShown, shown);

    ShowWindow(ViewFrameWindow, SW_HIDE);
    casarix::testing::Pump();
    Send(frame, kCmdView3DFromPlan);
    EXPECT_TRUE(IsWindowVisible(ViewFrameWindow));
    EXPECT_EQ(s->viewingMethod, 1) << "from the plan view the 3D view walks through";
    Send(frame, kCmdView3DFromPlan);
    EXPECT_TRUE(IsWindowVisible(ViewFrameWindow)) << "the plan view keeps the 3D view up";

    const uint8_t snapdrop = SnapdropMode;
    Send(frame, kCmdViewSnapdrop);
    EXPECT_EQ(SnapdropMode, !snapdrop);
    Send(frame, kCmdViewSnapdrop);
    EXPECT_EQ(SnapdropMode, snapdrop);
  });
}

// Each screen colour slot takes the colour dialog's answer, 8-bit channels times 257; the
// defaults come back with 5266; the slots the preferences keep are written there.
TEST_F(ViewDesignHelpCommandsTest, ScreenColourSlotsTakeTheChosenColour) {
  InProgram([](HWND frame) {
    DesignSettings* s = ActiveDesign->settings;
    struct Case {
      int id;
      RGB16* slot;
      const char* section;  // null: not in the preferences
    } cases[] = {
        {kCmdViewForegroundColor, &s->ForegroundColor, "ForegroundColor"},
        {kCmdViewBackgroundColor, &s->BackgroundColor, "BackgroundColor"},
        {kCmdViewInactiveColor, &s->InactiveColor, "InactiveColor"},
        {kCmdViewFoundationColor, &s->planColours[0], "FoundationColor"},
        {kCmdViewDetailColor, &s->planColours[8], "DetailColor"},
        {kCmdViewPerimeterColor, &s->PerimeterColor, "PerimeterColor"},
        {kCmdViewWireBackgroundColor, &s->WireBackgroundColor, "WireBackgroundColor"},
        {kCmdViewTopographyColor, &s->topographyColour, nullptr},
    };
    const RGB16 foreground = s->ForegroundColor;
    casarix::SetCommonDialogsScripted(true);
    int n = 0;
    for (const Case& c : cases) {
      const BYTE red = BYTE(10 + n), green = BYTE(100 + n), blue = BYTE(200 + n);
      ++n;
      casarix::AnswerColorDialog(RGB(red, green, blue));
      Send(frame, c.id);
      EXPECT_EQ(c.slot->red, red * 257) << c.id;
      EXPECT_EQ(c.slot->green, green * 257) << c.id;
      EXPECT_EQ(c.slot->blue, blue * 257) << c.id;
      ASSERT_FALSE(casarix::CommonDialogLog().empty());
      EXPECT_EQ(casarix::CommonDialogLog().back().kind, casarix::CommonDialogKind::Color);
      // A cancelled dialog changes nothing.
      const RGB16 kept = *c.slot;
      casarix::CancelCommonDialog();
      Send(frame, c.id);
      EXPECT_EQ(std::memcmp(&kept, c.slot, sizeof kept), 0) << c.id;
    }
    Send(frame, kCmdViewDefaultColors);
    EXPECT_EQ(std::memcmp(&s->ForegroundColor, &foreground, sizeof foreground), 0);
  });
}

// The pen colour goes to the selected objects and becomes the colour of new ones.
TEST_F(ViewDesignHelpCommandsTest, PenColourPaintsTheSelection) {
  InProgram([](HWND frame) {
    DesignSettings* s = ActiveDesign->settings;
    ObjectRecord* chosen = plan_testing::MakeOutline(ObjectKind::Detail, {{0, 0}, {72, 144}}, false, ActiveDesign->workingFloor);
    ObjectRecord* other = plan_testing::MakeOutline(ObjectKind::Detail, {{100, 0}, {172, 144}}, false, ActiveDesign->workingFloor);
    chosen->subtype = other->subtype = 1;
    SelectPlanObject(chosen, 1, false);
    SelectPlanObject(other, 2, false);
    const RGB16 untouched = other->penColour;
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerColorDialog(RGB(200, 20, 40));
    Send(frame, kCmdDesignPenColour);
    EXPECT_EQ(chosen->penColour.red, 200 * 257);
    EXPECT_EQ(chosen->penColour.green, 20 * 257);
    EXPECT_EQ(chosen->penColour.blue, 40 * 257);
    EXPECT_EQ(std::memcmp(&other->penColour, &untouched, sizeof untouched), 0);
    EXPECT_EQ(s->ForegroundColor.red, 200 * 257);
    EXPECT_EQ(s->defaultProperties.penColourSame, 1);
    casarix::CancelCommonDialog();
    Send(frame, kCmdDesignPenColour);
    EXPECT_EQ(chosen->penColour.red, 200 * 257);
  });
}

// A floor's rooms are added up into the readout strip, in whole square feet or metres.
TEST_F(ViewDesignHelpCommandsTest, FloorAreaIsShownInTheReadoutStrip) {
  InProgram([](HWND frame) {
    DesignSettings* s = ActiveDesign->settings;
    HWND strip = ActiveDesign->readoutStrip;
    ASSERT_NE(strip, nullptr);
    // 288 plan points are 12 feet at the default scale.
    plan_testing::MakeWall(ActiveDesign->firstFloor, {{0, 0}, {288, 0}, {288, 288}, {0, 288}}, true, 8);
    plan_testing::MakeWall(ActiveDesign->firstFloor, {{400, 0}, {500, 0}}, false, 8, 0);  // no room
    struct Case {
      int id;
      int16_t readout;
      const char* shown;
    } cases[] = {
        {kCmdDesignFirstFloorArea, kReadoutEnglish, "First Floor: 144 sq.ft. (\xB1)"},
        {kCmdDesignFirstFloorArea, kReadoutMetric, "First Floor: 13 sq.m. (\xB1)"},
        {kCmdDesignSecondFloorArea, kReadoutEnglish, "Second Floor: 0 sq.ft. (\xB1)"},
    };
    for (const Case& c : cases) {
      s->readoutSystem = c.readout;
      Send(frame, c.id);
      int w = 0, h = 0;
      const std::vector<uint32_t> shown = casarix::CaptureWindowImage(strip, &w, &h);
      ShowReadoutStripText(c.shown);
      EXPECT_EQ(casarix::CaptureWindowImage(strip), shown) << c.shown;
    }
    s->readoutSystem = kReadoutEnglish;
  });
}

// Unit of Measure opens the Measurement Units dialog; OK records a step from the menu, none
// from the quiet command.
TEST_F(ViewDesignHelpCommandsTest, UnitOfMeasureOpensTheMeasurementUnitsDialog) {
  InProgram([](HWND frame) {
    std::vector<std::string> captions;
    casarix::SetModalDialogHook({[&](HWND dialog) {
                                   char text[64] = "";
                                   GetWindowText(dialog, text, sizeof text);
                                   captions.push_back(text);
                                   // The plan's units become the other system.
                                   HWND system = GetDlgItem(dialog, 10);
                                   const int now = (int)SendMessage(system, CB_GETCURSEL, 0, 0);
                                   SendMessage(system, CB_SETCURSEL, now ? 0 : 1, 0);
                                   SendMessage(dialog, WM_COMMAND, MAKEWPARAM(10, CBN_SELCHANGE), (LPARAM)system);
                                   SendMessage(dialog, WM_COMMAND, IDOK, 0);
                                 },
                                 nullptr});
    for (int id : {kCmdDesignUnits, kCmdDesignUnitsQuiet}) {
      const int steps = UndoStepCount;
      std::strcpy(LastUndoLabel, "");
      captions.clear();
      Send(frame, id);
      ASSERT_EQ(captions.size(), 1u) << id;
      EXPECT_EQ(captions[0], "Measurement Units");
      EXPECT_EQ(UndoStepCount - steps, id == kCmdDesignUnits ? 1 : 0) << id;
      if (id == kCmdDesignUnits) { EXPECT_STREQ(LastUndoLabel, "Measurement Options"); }
    }
  });
}

// The completion phase retitles the 3D view and rebuilds it; the elevation views turn the camera
// square on to one side.
TEST_F(ViewDesignHelpCommandsTest, CompletionPhaseAndElevationViews) {
  InProgram([](HWND frame) {
    DesignSettings* s = ActiveDesign->settings;
    ShowWindow(ViewFrameWindow, SW_HIDE);
    s->FramingPhase = 1;
    s->modified = 0;
    Send(frame, kCmd3DCompletion);
    char title[80] = "";
    GetWindowText(ViewFrameWindow, title, sizeof title);
    EXPECT_STREQ(title, "Tarvo! Vivascope (Completion Phase)");
    EXPECT_TRUE(IsWindowVisible(ViewFrameWindow));
    EXPECT_EQ(s->FramingPhase, 0);
    EXPECT_EQ(s->modified, 1);
    const struct {
      int id;
      int16_t view;
    } views[] = {{kCmd3DElevationView1, 1}, {kCmd3DElevationView2, 3}, {kCmd3DElevationView3, 2},
                 {kCmd3DElevationView4, 4}};
    for (const auto& v : views) {
      ShowWindow(ViewFrameWindow, SW_HIDE);
      Send(frame, v.id);
      EXPECT_EQ(s->orthographicView, v.view) << v.id;
      EXPECT_TRUE(IsWindowVisible(ViewFrameWindow)) << v.id;
    }
    s->orthographicView = 0;
  });
}

// Help opens the program's help file ("Casarix.chm" in the program folder) in the help window: the
// contents, the index, and a context number's page; while it is not installed the user is told
// which file.
TEST_F(ViewDesignHelpCommandsTest, HelpOpensTheProgramsHelpFile) {
  InProgram([this](HWND frame) {
    for (int id : {kCmdHelpContents, kCmdHelpIndex, kCmdHelpContext}) {
      casarix::ClearMessageBoxLog();
      Send(frame, id, id == kCmdHelpContext ? 7050 : 0);
      ASSERT_EQ(casarix::MessageBoxLogSize(), 1u) << id;
      const std::string text = casarix::MessageBoxLog()[0].text;
      EXPECT_NE(text.find(folder_.disk("Casarix.chm") + "\" is not installed"), std::string::npos) << text;
    }
    casarix::HelpBook book;
    book.title = "Casarix Help";
    book.home = "start.html";
    book.pages["start.html"] = "<title>Getting started</title>";
    book.pages["tools/tool_7050.html"] = "<title>Exterior Wall</title>";
    book.toc = {{0, "start.html", "Getting started"}, {0, "tools/tool_7050.html", "Exterior Wall"}};
    book.contexts[7050] = "tools/tool_7050.html";
    std::string bytes, error;
    ASSERT_TRUE(casarix::SerializeHelpBook(book, &bytes, &error)) << error;
    folder_.write("Casarix.chm", bytes);
    casarix::ClearMessageBoxLog();
    struct Case {
      int id;
      LPARAM context;
      std::string page;
      casarix::HelpPane pane;
    } cases[] = {{kCmdHelpContents, 0, "start.html", casarix::HelpPane::Contents},
                 {kCmdHelpIndex, 0, "start.html", casarix::HelpPane::Index},
                 {kCmdHelpContext, 7050, "tools/tool_7050.html", casarix::HelpPane::Contents}};
    for (const Case& c : cases) {
      Send(frame, c.id, c.context);
      casarix::HelpWindowState state;
      ASSERT_TRUE(casarix::GetHelpWindowState(casarix::HelpWindowOf(folder_.disk("Casarix.chm")), &state)) << c.id;
      EXPECT_EQ(casarix::MessageBoxLogSize(), 0u);
      EXPECT_TRUE(state.shown);
      EXPECT_EQ(state.owner, frame);
      EXPECT_EQ(state.page, c.page) << c.id;
      EXPECT_EQ(state.pane, c.pane) << c.id;
      EXPECT_EQ(state.contents, (std::vector<std::string>{"Getting started", "Exterior Wall"}));
    }
    // F1 asks about what the user is doing: the chosen tool's page, the contents while the select
    // tool (where the program rests) is chosen, and in a dialog the dialog's page.
    book.pages["dialogs/2017.html"] = "<title>Accessory Organizer</title>";
    ASSERT_TRUE(casarix::SerializeHelpBook(book, &bytes, &error)) << error;
    folder_.write("Casarix.chm", bytes);
    const int savedTool = ActiveToolId;
    for (auto [tool, page] : {std::pair<int, std::string>{7050, "tools/tool_7050.html"}, {kToolSelect, "start.html"}}) {
      ActiveToolId = tool;
      SendMessage(frame, WM_COMMAND, MAKEWPARAM(kCmdHelpContents, 1), 0);
      casarix::HelpWindowState state;
      ASSERT_TRUE(casarix::GetHelpWindowState(casarix::HelpWindowOf(folder_.disk("Casarix.chm")), &state));
      EXPECT_EQ(state.page, page) << tool;
    }
    ActiveToolId = 7050;
    Send(frame, kCmdHelpContents);  // the menu item
    EXPECT_EQ(casarix::HelpWindowPage(folder_.disk("Casarix.chm")), "start.html");
    ActiveToolId = savedTool;
    EXPECT_TRUE(casarix::AskDialogHelp(frame, "#2017"));  // F1 in that dialog
    EXPECT_EQ(casarix::HelpWindowPage(folder_.disk("Casarix.chm")), "dialogs/2017.html");
  });
}

// F1 in a dialog built in memory (here the colour dialog of the Floor tab's "Floor Plan Color..."
// and of Design's pen colour) opened the help's home page: it opens the page of the command that
// opened the dialog, which it stands over, usable. A dialog that no command opened opens the
// contents.
TEST_F(ViewDesignHelpCommandsTest, F1InADialogBuiltInMemoryOpensThePageOfItsCommand) {
  InProgram([this](HWND frame) {
    casarix::HelpBook book;
    book.title = "Casarix Help";
    book.home = "start.html";
    book.pages["start.html"] = "<title>Getting started</title>";
    book.pages["planning.html"] = "<title>The plan and its tabs</title><a name=\"tabmenu\"></a>";
    book.pages["menus/design.html"] = "<title>The Design menu</title><a name=\"c5019\"></a>";
    book.toc = {{0, "start.html", "Getting started"}};
    book.contexts[kCmdViewFloorColor] = "planning.html#tabmenu";
    book.contexts[kCmdDesignPenColour] = "menus/design.html#c5019";
    std::string bytes, error;
    ASSERT_TRUE(casarix::SerializeHelpBook(book, &bytes, &error)) << error;
    folder_.write("Casarix.chm", bytes);
    casarix::ClearCommonDialogScript();
    casarix::SetCommonDialogsScripted(false);
    int pressed = 0;
    bool usable = false;
    // In the colour dialog: F1 as its key reaches it, the help comes up over the dialog, which
    // leaves it usable, then Cancel.
    casarix::testing::ScopedNestedLoopHook pressF1([&](QWidget* shown) {
      pressed += casarix::testing::ActivateShortcutsOf(shown, "F1");
      casarix::HelpWindowState state;
      usable = casarix::GetHelpWindowState(casarix::HelpWindowOf(folder_.disk("Casarix.chm")), &state) && state.shown &&
               state.usable;
      casarix::testing::RejectIfDialog(shown);
    });
    for (auto [command, page] : {std::pair<int, std::string>{kCmdViewFloorColor, "planning.html#tabmenu"},
                                 {kCmdDesignPenColour, "menus/design.html#c5019"}}) {
      SCOPED_TRACE(command);
      pressed = 0;
      Send(frame, command);
      EXPECT_EQ(pressed, 1);
      EXPECT_TRUE(usable) << "the help is not blocked by the dialog";
      EXPECT_EQ(casarix::HelpWindowPage(folder_.disk("Casarix.chm")), page);
    }
    EXPECT_TRUE(casarix::AskHelpForDialogInMemory(frame));  // F1 in one no command opened
    EXPECT_EQ(casarix::HelpWindowPage(folder_.disk("Casarix.chm")), "start.html");
  });
}

}  // namespace
