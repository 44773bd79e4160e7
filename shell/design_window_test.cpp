// The design window inside the running program: the close question, the layout of its children,
// scrolling, activation, the selected segment, the compass and the snap button.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/appearance/palettes.h"
#include "core/records/selection.h"
#include "files/toolpod_categories.h"
#include "files/undo_ring.h"
#include "pages/properties_pane.h"
#include "shell/tool_groups.h"
#include "core/program/tool_state.h"
#include "plan/plan_canvas.h"
#include "plan/testing/plan_objects.h"
#include "platform/base/clock.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/ui/app.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/ui.h"
#include "shell/design_window.h"
#include "shell/frame.h"
#include "services/preferences.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/testing/frame_record.h"
#include "shell/testing/program_run.h"
#include "tools/tool_cleanup.h"

namespace {

class DesignWindowTest : public casarix::testing::ProgramRunTest {
 protected:
  // Runs the program; `body` gets the frame and the active design window once the frame is up,
  // and the program then ends with every design left unmodified.
  void RunWith(std::function<void(HWND frame, HWND window)> body) {
    bool ran = false;
    const int code = Run("", [&](HWND frame) {
      ran = true;
      body(frame, ActiveDesignWindow());
      for (HWND w = GetWindow(MdiClientWindow, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (DesignRecord* d = DesignOf(w); d && d->settings) d->settings->modified = 0;
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ran);
  }
  static HWND ActiveDesignWindow() { return (HWND)SendMessage(MdiClientWindow, WM_MDIGETACTIVE, 0, 0); }
  static HWND CanvasOf(HWND window) { return reinterpret_cast<HWND>(GetWindowLongPtr(window, 0)); }
  static DesignRecord* DesignOf(HWND window) {
    HWND canvas = CanvasOf(window);
    return canvas ? reinterpret_cast<DesignRecord*>(GetWindowLongPtr(canvas, 0)) : nullptr;
  }
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
};

// ----- the close question -----

struct CloseCase {
  const char* name;
  int32_t modified;
  int answer;          // the answer to the question; 0: no question is asked
  bool saveCancelled;  // the save that "Yes" starts is cancelled
  bool stays;
  bool saves;          // the frame is sent the save command
  bool saveFails = false;  // the file cannot be written
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class DesignWindowCloseTest : public DesignWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DesignWindowCloseTest, AsksToSaveAModifiedDesign) {
  const CloseCase& c = GetParam();
  RunWith([&](HWND frame, HWND window) {
    DesignRecord* design = DesignOf(window);
    ASSERT_NE(design, nullptr);
    design->settings->modified = c.modified;
    char title[256] = {};
    GetWindowText(window, title, sizeof title);
    // The design was never saved: Save asks for a name, which the user gives or cancels.
    const std::string saved = folder_.disk("saved.qro");
    if (c.saveFails) std::filesystem::create_directories(folder_.disk("taken.qro"));  // a folder: no file fits

    casarix::SetCommonDialogsScripted(true);
    if (c.saveCancelled)
      casarix::CancelCommonDialog();
    else if (c.saves)
      casarix::AnswerFileDialog(c.saveFails ? folder_.disk("taken.qro") : saved);
    ClearRecordedFrameCommands();
    std::vector<casarix::MessageBoxRecord> shown;
    {
      casarix::ScopedMessageBoxScript boxes;
      if (c.answer) boxes.expect("Save changes before closing?", c.answer);
      if (c.saveFails) boxes.expect("attempting to save this file", IDOK);
      SendMessage(window, WM_CLOSE, 0, 0);
      shown = boxes.shown();
    }
    casarix::ClearCommonDialogScript();
    SaveCancelled = 0;
    EXPECT_EQ(std::filesystem::exists(saved), c.saves && !c.saveCancelled && !c.saveFails);

    ASSERT_EQ(shown.size(), (c.answer ? 1u : 0u) + (c.saveFails ? 1u : 0u));
    if (c.answer) {
      EXPECT_EQ(shown[0].caption, title);
      EXPECT_EQ(shown[0].owner, frame);
      EXPECT_EQ(shown[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
    }
    const auto& commands = RecordedFrameCommands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 5) == 1, c.saves);
    EXPECT_EQ(IsWindow(window) != 0, c.stays);
    EXPECT_EQ(DesignWindowCount(), c.stays ? 1 : 0);
    if (c.stays) {
      // The design is whole: its floors and children are there.
      EXPECT_EQ(ActiveDesign, design);
      EXPECT_NE(design->firstFloor, nullptr);
      EXPECT_TRUE(IsWindow(design->readoutStrip));
    } else {
      EXPECT_EQ(ActiveDesign, nullptr);
      EXPECT_EQ(ActivePlanCanvas, nullptr);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DesignWindowCloseTest,
    ::testing::Values(CloseCase{"NotModified", 0, 0, false, false, false},
                      CloseCase{"Yes", 1, IDYES, false, false, true},
                      CloseCase{"YesButTheSaveIsCancelled", 1, IDYES, true, true, true},
                      CloseCase{"YesButTheSaveFails", 1, IDYES, false, true, true, true},
                      CloseCase{"No", 1, IDNO, false, false, false},
                      CloseCase{"Cancel", 1, IDCANCEL, false, true, false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// ----- children -----

bool ForwardToDesignWindow = false;
LRESULT HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ForwardToDesignWindow ? DocumentWindowProc(window, message, wParam, lParam)
                               : DefWindowProc(window, message, wParam, lParam);
}

RECT ChildRect(HWND parent, int id) {
  RECT r{};
  HWND child = GetDlgItem(parent, id);
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};  // x, y, width, height
}

TEST_F(DesignWindowTest, ChildrenAreLaidOutAtCreationAndAgainWhenSized) {
  RunWith([&](HWND, HWND window) {
    DesignRecord* savedDesign = ActiveDesign;
    HWND savedCanvas = ActivePlanCanvas;
    // A window of its own that sees the creation message before any WM_SIZE.
    WNDCLASS wc{};
    wc.lpfnWndProc = HostProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpszClassName = "DesignWindowTestHost";
    RegisterClass(&wc);
    ForwardToDesignWindow = false;
    HWND host = CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    ForwardToDesignWindow = true;
    ASSERT_EQ(SendMessage(host, WM_CREATE, 0, 0), 0);
    const int W = 640, H = 480, cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    struct Layout {
      RECT canvas, hbar, vbar, strip;
    };
    const Layout atCreation = {{-1, -1, W - cx + 2, H - cy + 1},
                               {308, H - cy, W - cx - 307, cy},
                               {W - cx, -1, cx, H - cy + 1},
                               {-1, H - cy + 1, 310, cy}};
    const Layout afterSize = {{-1, -1, W - cx + 2, H - cy + 2},
                              {308, H - cy, W - cx - 307, cy},
                              {W - cx, 31, cx, H - cy - 30},
                              {-1, H - cy, 310, cy}};
    auto expectLayout = [&](const Layout& e, const char* when) {
      const RECT got[4] = {ChildRect(host, 1), ChildRect(host, 3), ChildRect(host, 4), ChildRect(host, 6)};
      const RECT want[4] = {e.canvas, e.hbar, e.vbar, e.strip};
      for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(EqualRect(&got[i], &want[i])) << when << " child " << i << ": " << got[i].left << "," << got[i].top
                                                  << " " << got[i].right << "x" << got[i].bottom;
    };
    expectLayout(atCreation, "at creation");

    // The design it made is active and knows its windows.
    HWND canvas = CanvasOf(host);
    DesignRecord* design = DesignOf(host);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(canvas, GetDlgItem(host, 1));
    EXPECT_EQ(ActiveDesign, design);
    EXPECT_EQ(ActivePlanCanvas, canvas);
    EXPECT_EQ(design->horizontalScrollBar, GetDlgItem(host, 3));
    EXPECT_EQ(design->verticalScrollBar, GetDlgItem(host, 4));
    EXPECT_EQ(design->readoutStrip, GetDlgItem(host, 6));
    EXPECT_EQ(GetWindowLongPtr(design->readoutStrip, 0), 1);
    EXPECT_EQ(design->toolBarWindow, LibraryKindBar);
    std::vector<std::string> floors;
    for (LayerRecord* f = design->firstFloor; f; f = f->next) floors.push_back(f->name);
    EXPECT_EQ(floors, (std::vector<std::string>{"First Floor", "Second Floor", "Third Floor"}));
    EXPECT_EQ(design->workingFloor, design->firstFloor);
    EXPECT_EQ(design->pendingTool, -1);
    ASSERT_NE(design->addOnCategories, nullptr);
    EXPECT_STREQ(design->addOnCategories->name, "General");
    EXPECT_EQ(ToolpodCategoryFilter, "View All");

    SendMessage(host, WM_SIZE, SIZE_RESTORED, MAKELPARAM(W, H));
    expectLayout(afterSize, "after WM_SIZE");

    DestroyWindow(host);
    ForwardToDesignWindow = false;
    EXPECT_EQ(ActiveDesign, nullptr);  // the canvas took its design with it
    ActiveDesign = savedDesign;
    ActivePlanCanvas = savedCanvas;
    EXPECT_TRUE(IsWindow(window));
  });
}

// ----- scrolling -----

TEST_F(DesignWindowTest, ScrollCodesMoveThePlanByTheLineStepOrThePage) {
  RunWith([&](HWND, HWND window) {
    DesignRecord* design = DesignOf(window);
    ASSERT_NE(design, nullptr);
    ASSERT_EQ(design->settings->scrollStep, 50);
    RECT area{};
    GetClientRect(CanvasOf(window), &area);
    struct Case {
      UINT message;
      WORD code;
      int thumb;  // added to the position for the thumb codes
      int delta;
    };
    const int width = area.right, height = area.bottom;
    const Case cases[] = {
        {WM_HSCROLL, SB_LINERIGHT, 0, 50},       {WM_HSCROLL, SB_LINELEFT, 0, -50},
        {WM_VSCROLL, SB_LINEDOWN, 0, 50},        {WM_HSCROLL, SB_PAGEUP, 0, -width},
        {WM_VSCROLL, SB_PAGEDOWN, 0, height},    {WM_VSCROLL, SB_THUMBTRACK, 77, 0},
        {WM_VSCROLL, SB_THUMBPOSITION, 77, 77},  {WM_HSCROLL, SB_ENDSCROLL, 0, 0},
    };
    for (const Case& c : cases) {
      HWND bar = c.message == WM_HSCROLL ? design->horizontalScrollBar : design->verticalScrollBar;
      int low = 0, high = 0;
      GetScrollRange(bar, SB_CTL, &low, &high);
      ASSERT_GT(high - low, 4 * std::max(width, height));
      const int start = (low + high) / 2;
      SetScrollPos(bar, SB_CTL, start, FALSE);
      SendMessage(window, c.message, MAKEWPARAM(c.code, start + c.thumb), (LPARAM)bar);
      EXPECT_EQ(GetScrollPos(bar, SB_CTL) - start, c.delta) << c.message << " code " << c.code;
    }
  });
}

// ----- activation -----

TEST_F(DesignWindowTest, ActivatingAnotherWindowSwitchesTheDesignAndRestartsUndo) {
  RunWith([&](HWND frame, HWND first) {
    DesignRecord* firstDesign = DesignOf(first);
    ASSERT_NE(firstDesign, nullptr);
    firstDesign->settings->gridVisible ^= 1;
    PushUndoState("Move");
    ASSERT_STREQ(UndoStepLabel(ActiveUndoRing), "Move");

    const int32_t number = UntitledCounter;
    HandleFrameCommand(frame, 2, 0);
    HWND second = ActiveDesignWindow();
    ASSERT_NE(second, first);
    DesignRecord* secondDesign = DesignOf(second);
    ASSERT_NE(secondDesign, nullptr);
    char title[64] = {};
    GetWindowText(second, title, sizeof title);
    EXPECT_EQ(std::string(title), "Untitled" + std::to_string(number));
    EXPECT_EQ(secondDesign->settings->modified, 0);
    EXPECT_EQ(ActiveDesign, secondDesign);
    EXPECT_EQ(ActivePlanCanvas, CanvasOf(second));
    EXPECT_EQ(UndoStepLabel(ActiveUndoRing), nullptr);

    PushUndoState("Draw");
    firstDesign->settings->modified = 0;
    SendMessage(MdiClientWindow, WM_MDIACTIVATE, (WPARAM)first, 0);
    EXPECT_EQ(ActiveDesign, firstDesign);
    EXPECT_EQ(ActivePlanCanvas, CanvasOf(first));
    EXPECT_EQ(UndoStepLabel(ActiveUndoRing), nullptr);  // nothing of the other design to undo
    EXPECT_EQ(firstDesign->settings->modified, 0);       // activation is no change
  });
}

// Every design window makes its own "Default Palette", active; the palettes of one design are
// not those of another.
TEST_F(DesignWindowTest, EachDesignWindowHasItsOwnActiveDefaultPalette) {
  RunWith([&](HWND frame, HWND first) {
    DesignRecord* firstDesign = DesignOf(first);
    ASSERT_NE(firstDesign, nullptr);
    HandleFrameCommand(frame, kCmdFileNew, 0);
    DesignRecord* secondDesign = DesignOf(ActiveDesignWindow());
    ASSERT_NE(secondDesign, nullptr);
    for (DesignRecord* d : {firstDesign, secondDesign}) {
      ASSERT_NE(d->palettes, nullptr);
      EXPECT_STREQ(d->palettes->name, "Default Palette");
      EXPECT_EQ(d->palettes->selected, 1);
      EXPECT_EQ(d->palettes->next, nullptr);
    }
    EXPECT_NE(firstDesign->palettes, secondDesign->palettes);
    EXPECT_EQ(GetActivePalette(), secondDesign->palettes);
  });
}

TEST_F(DesignWindowTest, ClosingAWindowThatIsNotActiveTearsDownItsOwnDesign) {
  RunWith([&](HWND frame, HWND first) {
    DesignRecord* firstDesign = DesignOf(first);
    ASSERT_NE(firstDesign, nullptr);
    char title[64] = {};
    GetWindowText(first, title, sizeof title);
    HandleFrameCommand(frame, 2, 0);
    HWND second = ActiveDesignWindow();
    DesignRecord* secondDesign = DesignOf(second);
    ASSERT_NE(secondDesign, nullptr);
    firstDesign->settings->modified = 1;
    secondDesign->settings->modified = 0;
    {
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect("Save changes before closing?", IDNO);
      SendMessage(first, WM_CLOSE, 0, 0);
      ASSERT_EQ(boxes.shown().size(), 1u);
      EXPECT_EQ(boxes.shown()[0].caption, title);
    }
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(ActiveDesign, secondDesign);
    EXPECT_EQ(ActivePlanCanvas, CanvasOf(second));
    // The active design kept its floors and its windows (its view layer aside, which the plan
    // view made when the window became active).
    int floors = 0;
    for (LayerRecord* f = secondDesign->firstFloor; f; f = f->next) floors += !IsViewLayer(f);
    EXPECT_EQ(floors, 3);
    EXPECT_TRUE(IsWindow(secondDesign->readoutStrip));
    EXPECT_TRUE(IsWindow(secondDesign->verticalScrollBar));
  });
}

// The properties pane shows nothing of a design that is gone: closing the last design hides the
// page it showed (the wall tool's page stayed up over the empty frame).
TEST_F(DesignWindowTest, ClosingTheLastDesignTakesDownItsPage) {
  RunWith([&](HWND frame, HWND first) {
    DesignOf(first)->settings->modified = 0;
    ActiveToolId = 7050;
    CurrentToolGroup = 0;
    UpdatePropertiesPane(0);
    ASSERT_NE(PropertyPageWindow, nullptr);
    ASSERT_TRUE(IsWindowVisible(PropertyPageWindow));
    HandleFrameCommand(frame, kCmdFileClose, 0);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(DesignWindowCount(), 0);
    EXPECT_FALSE(PropertyPageWindow && IsWindowVisible(PropertyPageWindow));
  });
}

// ----- the selected segment -----

struct SegmentCase {
  const char* name;
  bool closed;
  std::vector<int> selected;  // indexes of the selected points of a four-point outline
  int first, second;          // the segment found; -1: none
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }

class SelectedSegmentTest : public ::testing::TestWithParam<SegmentCase> {
 protected:
  void SetUp() override {
    saved_ = ActiveDesign;
    ActiveDesign = design_ = CreateDesignRecord(nullptr, nullptr);
  }
  void TearDown() override {
    FreeDesignRecord(design_);
    ActiveDesign = saved_;
    SelectedSegment = ToolDragState{};
  }
  DesignRecord* design_ = nullptr;
  DesignRecord* saved_ = nullptr;
};

TEST_P(SelectedSegmentTest, FindsTheFirstSelectedEdge) {
  const SegmentCase& c = GetParam();
  // An object with one selected point comes first: it holds no segment and is passed over.
  ObjectRecord* lone = plan_testing::MakeOutline(ObjectKind::OpenPolyline, {{0, 0}, {10, 0}}, false, design_->workingFloor);
  ObjectRecord* outline = plan_testing::MakeOutline(c.closed ? ObjectKind::ClosedPolygon : ObjectKind::OpenPolyline,
                                                    {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, c.closed, design_->workingFloor);
  ASSERT_NE(lone, nullptr);
  ASSERT_NE(outline, nullptr);
  SetPointSelection(lone->firstPoint, 1, false);
  std::vector<OutlinePoint*> points;
  for (OutlinePoint* p = outline->firstPoint; p; p = p->next) points.push_back(p);
  ASSERT_EQ(points.size(), 4u);
  for (int i : c.selected) SetPointSelection(points[i], 1, false);

  UpdateSegmentIndicator();
  const bool found = c.first >= 0;
  EXPECT_EQ(SelectedSegment.hit, found ? 1 : 0);
  EXPECT_EQ(SelectedSegment.edgeHit, found ? 1 : 0);
  EXPECT_EQ(SegmentIndicatorOn, found ? 1 : 0);
  EXPECT_EQ(SelectedSegment.firstPoint, found ? points[c.first] : nullptr);
  EXPECT_EQ(SelectedSegment.secondPoint, found ? points[c.second] : nullptr);
  EXPECT_EQ(SelectedSegment.object, found ? outline : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, SelectedSegmentTest,
    ::testing::Values(SegmentCase{"OpenPair", false, {1, 2}, 1, 2},
                      SegmentCase{"FirstPairOfThree", true, {1, 2, 3}, 1, 2},
                      SegmentCase{"ClosingEdge", true, {0, 3}, 3, 0},
                      SegmentCase{"OpenOutlineHasNoClosingEdge", false, {0, 3}, -1, -1},
                      SegmentCase{"NoNeighbours", true, {0, 2}, -1, -1},
                      SegmentCase{"NothingSelected", false, {}, -1, -1}),
    [](const ::testing::TestParamInfo<SegmentCase>& info) { return std::string(info.param.name); });

// ----- the bottom right corner and the corner buttons -----

bool IsRed(uint32_t pixel) { return (pixel & 0xFFFFFF) == 0xFF0000; }

TEST_F(DesignWindowTest, CompassNeedlePointsToTrueNorth) {
  RunWith([&](HWND, HWND window) {
    DesignRecord* design = DesignOf(window);
    ASSERT_NE(design, nullptr);
    RECT c{};
    GetClientRect(window, &c);
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    const int x = c.right - cx + (cx - 15) / 2 + 2, y = c.bottom - cy + (cy - 11) / 2;
    const POINT up = {x + 6, y + 2}, right = {x + 10, y + 6};
    struct Case {
      float angle;
      bool upRed, rightRed;
    };
    for (Case k : {Case{0.0f, true, false}, Case{90.0f, false, true}}) {
      design->settings->trueNorthAngle = k.angle;
      InvalidateRect(window, nullptr, TRUE);
      UpdateWindow(window);
      EXPECT_EQ(IsRed(casarix::WindowPixel(window, up.x, up.y)), k.upRed) << k.angle;
      EXPECT_EQ(IsRed(casarix::WindowPixel(window, right.x, right.y)), k.rightRed) << k.angle;
      EXPECT_TRUE(IsRed(casarix::WindowPixel(window, x + 6, y + 6))) << k.angle;
      // The compass picture is under the needle: its dark ring passes left of the centre.
      EXPECT_EQ(casarix::WindowPixel(window, x + 2, y + 6) & 0xFFFFFF, 0x404040u) << k.angle;
    }
  });
}

// A click on the compass square opens the True North Angle dialog; OK turns the needle.
TEST_F(DesignWindowTest, CompassClickSetsTheAngleThroughTheDialog) {
  RunWith([&](HWND, HWND window) {
    DesignRecord* design = DesignOf(window);
    ASSERT_NE(design, nullptr);
    RECT c{};
    GetClientRect(window, &c);
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    struct Case {
      int button;  // the button the dialog ends with
      float angle;
    } cases[] = {{IDCANCEL, 0.0f}, {IDOK, 90.0f}};
    for (const Case& k : cases) {
      int opened = 0;
      casarix::SetModalDialogHook({[&](HWND dialog) {
                                     ++opened;
                                     HWND bar = GetDlgItem(dialog, 10);
                                     SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 90), (LPARAM)bar);
                                     SendMessage(dialog, WM_COMMAND, MAKEWPARAM(k.button, BN_CLICKED),
                                                 (LPARAM)GetDlgItem(dialog, k.button));
                                   },
                                   nullptr});
      SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.right - cx / 2, c.bottom - cy / 2));
      casarix::SetModalDialogHook({nullptr, [](HWND dialog) { EndDialog(dialog, -1); }});
      EXPECT_EQ(opened, 1) << k.button;
      EXPECT_EQ(design->settings->trueNorthAngle, k.angle) << k.button;
    }
  });
}

TEST_F(DesignWindowTest, SegmentButtonWithoutASegmentShowsTheHint) {
  RunWith([&](HWND, HWND window) {
    RECT c{};
    GetClientRect(window, &c);
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int x0 = c.right - cx + (cx - 15) / 2 + 1;
    casarix::ClearMenuScript();
    casarix::ScriptMenuChoice(0);
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0 + 6, 7));
    const auto& log = casarix::MenuTrackLog();
    ASSERT_EQ(log.size(), 1u);
    ASSERT_EQ(log[0].items.size(), 1u);
    EXPECT_EQ(log[0].items[0].text, "(Select an Object)");
    EXPECT_TRUE(log[0].items[0].state & MF_GRAYED);
    EXPECT_TRUE(log[0].flags & TPM_RIGHTALIGN);
    casarix::ClearMenuScript();
  });
}

struct SnapCase {
  const char* name;
  bool releasedInside;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }

class SnapButtonTest : public DesignWindowTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SnapButtonTest, ReleaseOverTheButtonTogglesTheSnapPane) {
  const bool inside = GetParam().releasedInside;
  RunWith([&](HWND, HWND window) {
    RECT c{};
    GetClientRect(window, &c);
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int x0 = c.right - cx + (cx - 15) / 2 + 1;
    const bool before = Prefs().snapToolsVisible;
    const int storedBefore = ReadPreferenceInt("ToolsVisible", "SnapTools", -1);
    ActiveSnapMode = 503;
    SnapModeSticky = 1;

    casarix::InjectMouseDown(window, VK_LBUTTON, x0 + 6, 22);
    casarix::InjectMouseMove(window, x0 - 120, 200);  // wandering off the button
    casarix::InjectMouseMove(window, x0 + 6, 20);     // and back
    const POINT release = inside ? POINT{x0 + 8, 24} : POINT{x0 - 40, 24};
    casarix::InjectMouseUp(window, VK_LBUTTON, release.x, release.y);
    Pump();
    EXPECT_EQ(casarix::InjectedPending(), 0u);

    EXPECT_EQ(Prefs().snapToolsVisible, inside ? !before : before);
    EXPECT_EQ(ReadPreferenceInt("ToolsVisible", "SnapTools", -1), inside ? (before ? 0 : 1) : storedBefore);
    EXPECT_EQ(ActiveSnapMode, inside ? kNoSnapMode : 503);
    EXPECT_EQ(SnapModeSticky, inside ? 0 : 1);
    ActiveSnapMode = kNoSnapMode;
    SnapModeSticky = 0;
  });
}

INSTANTIATE_TEST_SUITE_P(Release, SnapButtonTest,
                         ::testing::Values(SnapCase{"Inside", true}, SnapCase{"Outside", false}),
                         [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

}  // namespace
