/*
 * Drives the plan canvas through real window messages and checks the handlers' records, the
 * program's global state and the painted pixels. The fixture supplies the frame, canvas, settings
 * and floor, and each test sets the globals it needs before it sends a message or calls Paint.
 * Questions are answered by a scripted responder, so no test waits for a user. Pixel checks
 * measure from Centre() and treat one plan unit as one pixel.
 */
#include "shell/testing/stand_in_frame.h"
#include "services/testing/toolpod_guard_calls.h"
#include "services/peer_programs.h"
#include "tools/plan_buttons.h"
#include "plan/plan_paint.h"
#include "plan/plan_text_boxes.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"
#include "shell/plan_shell_services.h"
#include "shell/shell_state.h"
#include "shell/testing/frame_record.h"
#include "services/view3d_window.h"
#include "platform/ui/testing/menu_script.h"
#include "shell/tool_panes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using plan_testing::PlanTest;
using plan_testing::Rgb;

// Adds to PlanTest a known zoom, empty call records and a pressed tool button. Much of the state
// under test is global and outlives a test, so SetUp and TearDown reset it.
class CanvasInputTest : public PlanTest {
 protected:
  void SetUp() override {
    // Has to run first, since the settings and frame_ used below come from the base fixture.
    PlanTest::SetUp();
    // Set before ResetPlanView. The pixel positions in the tests below depend on this zoom.
    settings()->planZoom = 1.0f;
    ResetPlanView();
    LastPlanMouseDown = {};
    LastPlanKeyDown = {};
    ToolpodGuardCalls = ContentUpdaterGuardCalls = 0;
    // The tool panes keep one button pressed; presses on empty plan may open the view menu.
    pressedButton_ = CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 4, 4, frame_, nullptr, nullptr, nullptr);
    ActiveToolButton = pressedButton_;
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
  }
  void TearDown() override {
    SwallowNextPlanClick = 0;
    ContentUpdaterRunning = 0;
    ModellerOpen = 0;
    ToolpodOpenId = 0;
    View3DWindow = nullptr;
    StatusHelpShown = kDefaultStatusHelp;
    ActiveToolButton = nullptr;
    casarix::ClearMenuScript();
    PlanTest::TearDown();
  }
  HWND pressedButton_ = nullptr;
  // Paints with a missing trace image, the question answered by `answer`.
  void PaintMissingTrace(int answer) {
    std::strcpy(settings()->traceImageFile, "/nonexistent/trace.png");
    // Set on every call, because answering Yes turns the trace image off again.
    settings()->traceImageVisible = 1;
    auto previous = casarix::SetMessageBoxResponder([answer](const casarix::MessageBoxRecord&) { return answer; });
    Paint();
    casarix::SetMessageBoxResponder(previous);
  }
};

// One row of the press table: the message, tool and guards before the press, then what must have
// happened. The guard fields are copied into the globals the canvas reads.
struct PressCase {
  const char* name;
  UINT message;
  int32_t tool;
  uint8_t swallow, updater, modeller;
  int32_t addOn;
  // what follows
  int handled;          // calls of the button handler
  // Compared only when the handler ran; rows that expect no call carry -1.
  int32_t toolSeen;     // the ToolId the handler met
  int updaterGuard, toolpodGuard;
  bool focused;
};

// A press reverts drawing tools only for double clicks and right presses, and is refused in the
// order swallowed click, content updater, add-on tool or modeller.
TEST_F(CanvasInputTest, PressPathRevertsGuardsAndHandsOver) {
  // Refused rows also set later guards to prove the order. The updater row has the modeller open
  // and add-on 5, yet expects one updater check and no toolpod check; the swallowed row sets the
  // updater and modeller too and expects neither check.
  const PressCase cases[] = {
      {"left press keeps the wall tool", WM_LBUTTONDOWN, 7050, 0, 0, 0, 0, 1, 7050, 0, 0, true},
      {"left press keeps a one-shot tool", WM_LBUTTONDOWN, 7900, 0, 0, 0, 0, 1, 7900, 0, 0, true},
      {"double click acts with select", WM_LBUTTONDBLCLK, 7050, 0, 0, 0, 0, 1, 200, 0, 0, true},
      {"right press acts with select", WM_RBUTTONDOWN, 7400, 0, 0, 0, 0, 1, 200, 0, 0, true},
      {"swallowed click does nothing", WM_LBUTTONDOWN, 7050, 1, 1, 1, 0, 0, -1, 0, 0, false},
      {"updater before add-on guard", WM_LBUTTONDOWN, 200, 0, 1, 1, 5, 0, -1, 1, 0, false},
      {"add-on tool holds the design", WM_LBUTTONDOWN, 200, 0, 0, 0, 5, 0, -1, 0, 1, false},
      {"modeller holds the design", WM_RBUTTONDOWN, 7050, 0, 0, 1, 0, 0, -1, 0, 1, false},
  };
  // Lets every row draw a crosshair with a mouse move and then see it erased, which happens even
  // for refused presses because the erase precedes the guards.
  settings()->crossHairsShown = 1;
  // The guards ask whether to force the other program closed: No.
  casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected counts are per row, so the records start again from zero each time.
    LastPlanMouseDown = {};
    ToolpodGuardCalls = ContentUpdaterGuardCalls = 0;
    ActiveToolId = c.tool;
    SwallowNextPlanClick = c.swallow;
    ContentUpdaterRunning = c.updater;
    ModellerOpen = c.modeller;
    ToolpodOpenId = c.addOn;
    // Takes the focus away from the canvas, so finding it there afterwards proves that this press
    // set it.
    SetFocus(frame_);
    SendMessage(canvas_, WM_MOUSEMOVE, 0, MAKELPARAM(40, 30));
    // Guards the later check: without a crosshair on the plan, its erasure would prove nothing.
    ASSERT_NE(CrossHairPoint[0], kNoCrossHair);
    SendMessage(canvas_, c.message, MK_LBUTTON, MAKELPARAM(40, 30));
    EXPECT_EQ(CrossHairPoint[0], kNoCrossHair);
    EXPECT_EQ(LastPlanMouseDown.count, c.handled);
    if (c.handled) {
      EXPECT_EQ(LastPlanMouseDown.toolId, c.toolSeen);
      EXPECT_EQ(LastPlanMouseDown.message, c.message);
      EXPECT_EQ(LastPlanMouseDown.window, canvas_);
      EXPECT_EQ(LastPlanMouseDown.lParam, MAKELPARAM(40, 30));
      EXPECT_TRUE(LastPlanMouseDown.hadDC);
    }
    EXPECT_EQ(ContentUpdaterGuardCalls, c.updaterGuard);
    EXPECT_EQ(ToolpodGuardCalls, c.toolpodGuard);
    // Holds for all rows: the swallowed press uses the flag up and the others start with it at 0.
    EXPECT_EQ(SwallowNextPlanClick, 0);
    EXPECT_EQ(GetFocus() == canvas_, c.focused);
  }
  // Removes the responder so the No answer does not carry over into later tests.
  casarix::SetMessageBoxResponder(nullptr);
}

TEST_F(CanvasInputTest, RevertToSelectToolKeepsStayingToolsWithoutForce) {
  // The values probe the range ends: 213 and 7707 are the last of their ranges, 204 falls in the
  // gap between 203 and 205, and 7900 lies outside them all. Force overrides the list, so 7050
  // becomes 200.
  const struct {
    int32_t tool, force, after;
  } cases[] = {{7050, 0, 7050}, {7050, 1, 200}, {7900, 0, 200}, {204, 0, 200}, {213, 0, 213}, {7707, 0, 7707}};
  for (const auto& c : cases) {
    ActiveToolId = c.tool;
    RevertToSelectTool(c.force);
    EXPECT_EQ(ActiveToolId, c.after) << c.tool << " force " << c.force;
  }
}

TEST_F(CanvasInputTest, KeysGoToThePlanKeyHandlerAndMovesResetTheStatusHelp) {
  SendMessage(canvas_, WM_KEYDOWN, VK_DELETE, 0x00530001);
  EXPECT_EQ(LastPlanKeyDown.count, 1);
  EXPECT_EQ(LastPlanKeyDown.wParam, WPARAM(VK_DELETE));
  EXPECT_EQ(LastPlanKeyDown.lParam, LPARAM(0x00530001));
  StatusHelpShown = 2345;
  // The counter is never reset here, so the test compares the difference: one move, one flush.
  const int flushes = PendingRedrawFlushes();
  SendMessage(canvas_, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(StatusHelpShown, kDefaultStatusHelp);
  EXPECT_EQ(PendingRedrawFlushes(), flushes + 1);
}

TEST_F(CanvasInputTest, EditUpdateRefitsOnlyTheTextBoxOfThatEditWindow) {
  HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 5, 5, 60, 20, canvas_, nullptr, nullptr, nullptr);
  HWND stray = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 5, 40, 60, 20, canvas_, nullptr, nullptr, nullptr);
  ObjectRecord* box = plan_testing::MakeOutline(ObjectKind::TextEditor, {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, true,
                                                floor(0));
  // Ties the box to `edit`; `stray` belongs to no object, so its EN_UPDATE finds no box to refit.
  box->kindData = edit;
  // Starts at 200, far from what an empty edit window needs, so that a refit shows clearly.
  box->viewRect[0] = 0, box->viewRect[1] = 0, box->viewRect[2] = 200, box->viewRect[3] = 20;
  // A stray window and other notifications leave the box as it was.
  SendMessage(canvas_, WM_COMMAND, MAKEWPARAM(0, EN_UPDATE), reinterpret_cast<LPARAM>(stray));
  // Right window but wrong code: only EN_UPDATE refits.
  SendMessage(canvas_, WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), reinterpret_cast<LPARAM>(edit));
  EXPECT_EQ(box->viewRect[2], 200.0f);
  // Its own window's update refits it to its one line, far less than 200 high.
  EXPECT_EQ(SendMessage(canvas_, WM_COMMAND, MAKEWPARAM(0, EN_UPDATE), reinterpret_cast<LPARAM>(edit)), 0);
  EXPECT_LT(box->viewRect[2], 100.0f);
  EXPECT_EQ(FindTextObjectByEditWindow(edit, true), nullptr);  // not selected
  // Detaches the edit window from the record before the fixture is torn down.
  box->kindData = nullptr;
}

TEST_F(CanvasInputTest, YesToTheMissingTraceQuestionOpensTheTraceProperties) {
  StandInFrame frame;
  PaintMissingTrace(IDNO);
  // Posted messages are delivered here, so a command that was merely queued would still be
  // noticed.
  casarix::testing::Pump();
  EXPECT_TRUE(StandInFrame::Commands().empty());
  PaintMissingTrace(IDYES);
  casarix::testing::Pump();
  // The list must hold exactly one command, which also shows that the earlier No sent none.
  EXPECT_EQ(StandInFrame::Commands(), std::vector<int>{5282});
  EXPECT_EQ(settings()->traceImageVisible, 0);
}

TEST_F(CanvasInputTest, PngTraceImageIsConvertedOnceAndDrawn) {
  RgbImage red;
  ASSERT_TRUE(ImgAllocate(&red, 2, 2, nullptr));
  // Pixels are three bytes each with red first, so a 2 by 2 image has red at 0, 3, 6 and 9.
  for (size_t i = 0; i < red.pixels.size(); i += 3) red.pixels[i] = 255;
  const std::string png = (std::filesystem::temp_directory_path() / "plan_trace_input.png").string();
  ASSERT_TRUE(ImgWriteFile(png.c_str(), ImgFormat::Png, red));
  std::strcpy(settings()->traceImageFile, png.c_str());
  settings()->traceImageVisible = 1;
  // With both values at 10 the picture should reach from 10 pixels before the centre to 9 after
  // it, 20 pixels each way; the two corner pixels checked below are the extremes.
  settings()->traceImageValues[0] = settings()->traceImageValues[1] = 10.0f;
  // Earlier messages would otherwise count in the size checks below.
  casarix::ClearMessageBoxLog();
  Paint();
  EXPECT_EQ(casarix::MessageBoxLogSize(), 0u);
  EXPECT_TRUE(std::filesystem::exists(TraceConversionFile)) << TraceConversionFile;
  const POINT c = Centre();
  EXPECT_EQ(Pixel(c.x - 10, c.y - 10), Rgb(255, 0, 0));
  EXPECT_EQ(Pixel(c.x + 9, c.y + 9), Rgb(255, 0, 0));
  RgbImage converted;
  ASSERT_TRUE(ImgReadFile(TraceConversionFile.c_str(), &converted));
  EXPECT_EQ(converted.width, 2);
  // The remembered source path is what the second half of the test relies on: the same path again
  // means no new conversion.
  EXPECT_EQ(LastConvertedTracePath, png);
  // The same path is not converted again: a changed trace BMP is what the next paint shows.
  for (size_t i = 0; i < converted.pixels.size(); i += 3) converted.pixels[i] = 0, converted.pixels[i + 2] = 255;
  // The converted file is now blue while the PNG is still red. A blue centre after the next paint
  // shows that the BMP was read again and not rebuilt.
  ASSERT_TRUE(ImgWriteFile(TraceConversionFile.c_str(), ImgFormat::Bmp, converted));
  Paint();
  EXPECT_EQ(Pixel(c.x, c.y), Rgb(0, 0, 255));
  // A damaged image with another path does not leave the old picture on the plan.
  const std::string bad = (std::filesystem::temp_directory_path() / "plan_trace_bad.png").string();
  // Starts like a PNG but holds no image, so the file exists and opening it succeeds while reading
  // the picture fails.
  std::ofstream(bad, std::ios::binary) << "\x89PNG broken";
  std::strcpy(settings()->traceImageFile, bad.c_str());
  auto previous = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
  Paint();
  casarix::SetMessageBoxResponder(previous);
  EXPECT_EQ(casarix::MessageBoxLogSize(), 1u);
  // After its one message the path is emptied, and the blue picture from the earlier conversion
  // must not stand in for the damaged one.
  EXPECT_EQ(settings()->traceImageFile[0], 0);
  EXPECT_NE(Pixel(c.x, c.y), Rgb(0, 0, 255));
  std::filesystem::remove(png);
  std::filesystem::remove(bad);
}

TEST_F(CanvasInputTest, MovedTraceImageIsFoundInTheContentFolder) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "plan_trace_program";
  std::filesystem::create_directories(folder / "Content");
  RgbImage green;
  ASSERT_TRUE(ImgAllocate(&green, 2, 2, nullptr));
  // Starting at 1 fills the green byte of each pixel.
  for (size_t i = 1; i < green.pixels.size(); i += 3) green.pixels[i] = 255;
  ASSERT_TRUE(ImgWriteFile((folder / "Content" / "moved.png").string().c_str(), ImgFormat::Png, green));
  const std::string saved = casarix::GetProgramFolder();
  casarix::SetProgramFolder(casarix::ToProgramPath(folder.string()).c_str());
  // Only the file name matches the image written above; the old folder does not exist, so the
  // picture can be found only through the program folder's Content.
  std::strcpy(settings()->traceImageFile, "/nonexistent/old/moved.png");
  settings()->traceImageVisible = 1;
  settings()->traceImageValues[0] = settings()->traceImageValues[1] = 10.0f;
  casarix::ClearMessageBoxLog();
  Paint();
  // Restored straight after the paint, before the checks, because the program folder is shared by
  // the whole test program.
  casarix::SetProgramFolder(saved.c_str());
  EXPECT_EQ(casarix::MessageBoxLogSize(), 0u);
  EXPECT_EQ(Pixel(Centre().x, Centre().y), Rgb(0, 255, 0));
  // The setting itself now names the place where the file was found.
  EXPECT_NE(std::string(settings()->traceImageFile).find("Content"), std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST_F(CanvasInputTest, EveryPaintInvalidatesThe3DWindow) {
  casarix::testing::RegisterTestClass("PlanTest3D");
  View3DWindow = CreateWindowEx(0, "PlanTest3D", "3D", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 720, 0, 200, 150, nullptr,
                                nullptr, nullptr, nullptr);
  // Uses up the new window's own first paint. Otherwise its update region would already be there
  // and the final check would pass without the plan painting anything.
  UpdateWindow(View3DWindow);
  RECT r{};
  ASSERT_FALSE(GetUpdateRect(View3DWindow, &r, FALSE));
  Paint();
  EXPECT_TRUE(GetUpdateRect(View3DWindow, &r, FALSE));
  DestroyWindow(View3DWindow);
}

TEST_F(CanvasInputTest, FilletPreviewIsDrawnInPlaceOfItsObject) {
  // The square lies on the floor 60 to 80 above the centre, the copy 60 to 80 below it. The copy
  // belongs to no floor, so it appears only as the preview, and the test frees it itself.
  ObjectRecord* square = plan_testing::MakeOutline(ObjectKind::ClosedPolygon, {{-20, -80}, {20, -80}, {20, -60}, {-20, -60}},
                                                   true, floor(0));
  ObjectRecord* copy = plan_testing::MakeOutline(ObjectKind::ClosedPolygon, {{-20, 60}, {20, 60}, {20, 80}, {-20, 80}},
                                                 true, nullptr);
  const POINT c = Centre();
  // Pixels of the plan colour in the band of rows around z.
  auto inked = [&](int z) {
    int n = 0;
    for (int y = c.y + z - 25; y <= c.y + z + 5; ++y)
      for (int x = c.x - 25; x <= c.x + 25; ++x) n += Pixel(x, y) == 0x004088;
    return n;
  };
  Paint();
  ASSERT_GT(inked(-60), 0);
  ASSERT_EQ(inked(80), 0);
  FilletPreviewObjectId = square->objectId;
  FilletPreviewCopy = copy;
  Paint();
  // Cleared before the checks and before the copy is freed, so no later paint can reach the freed
  // object.
  FilletPreviewObjectId = -1;
  FilletPreviewCopy = nullptr;
  EXPECT_EQ(inked(-60), 0);
  EXPECT_GT(inked(80), 0);
  FreeObject(copy);
}

// The "0.00" of a label sits on a baseline 3 pixels above the bottom of its rectangle.
TEST_F(CanvasInputTest, LabelValueSitsOnItsBaselineInsideTheRectangle) {
  ObjectRecord* label = plan_testing::MakeOutline(ObjectKind::Label, {{-40, -40}, {40, -40}, {40, 40}, {-40, 40}}, true,
                                                  floor(0));
  label->viewRect[0] = -40, label->viewRect[1] = -40, label->viewRect[2] = 40, label->viewRect[3] = 40;
  Paint();
  const POINT c = Centre();
  // The rectangle ends 40 below the centre, so the baseline is at 37. Black pixels in rows 0 to 37
  // count as above and those in rows 38 to 60 as below, where none may appear.
  int above = 0, below = 0;
  for (int y = c.y; y <= c.y + 60; ++y)
    for (int x = c.x - 36; x < c.x; ++x) (y <= c.y + 37 ? above : below) += Pixel(x, y) == 0;
  EXPECT_GT(above, 0);
  EXPECT_EQ(below, 0);
}


// RunWhenPlanDrawn takes a plain function pointer, which cannot carry captured state, so the count
// lives outside the test.
int PlanDrawnSteps = 0;
void CountPlanDrawnStep() { ++PlanDrawnSteps; }

// Work that waits for the plan (a design's first snapshot, its 3D model) runs once, after a paint
// of a canvas that shows a design, from the message that paint posts. With no plan on the screen
// it ran never: a design opened while its frame was hidden kept its snapshot and its 3D model
// waiting for a paint that did not come. Now it runs at once there.
TEST_F(CanvasInputTest, WorkWaitingForThePlanRunsAfterItsPaintOrAtOnceWithNoPlanShown) {
  struct Case {
    const char* name;
    bool canvas, shown;
    int atOnce, afterPaint;  // runs of the step asked for twice
  };
  // On a visible plan the two requests merge into one waiting step: 0 runs at first, 1 after the
  // paint. In the other rows each request runs at once, giving 2, and the later paint must add
  // nothing. Hiding the frame is enough, since a child of a hidden window is not visible.
  const Case cases[] = {
      {"a plan on the screen", true, true, 0, 1},
      {"its frame hidden", true, false, 2, 2},
      {"no plan canvas", false, true, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanDrawnSteps = 0;
    ActivePlanCanvas = c.canvas ? canvas_ : nullptr;
    ShowWindow(frame_, c.shown ? SW_SHOW : SW_HIDE);
    RunWhenPlanDrawn(CountPlanDrawnStep);
    RunWhenPlanDrawn(CountPlanDrawnStep);
    EXPECT_EQ(PlanDrawnSteps, c.atOnce);
    // Every row then paints a normal visible canvas, so a step left waiting by mistake would run
    // and raise the count.
    ActivePlanCanvas = canvas_;
    ShowWindow(frame_, SW_SHOW);
    Paint();
    // The paint only posts its message. The loop delivers that one kind and leaves everything else
    // in the queue.
    MSG msg;
    while (PeekMessage(&msg, canvas_, kPlanDrawnMessage, kPlanDrawnMessage, PM_REMOVE)) DispatchMessage(&msg);
    EXPECT_EQ(PlanDrawnSteps, c.afterPaint);
  }
}

}  // namespace
