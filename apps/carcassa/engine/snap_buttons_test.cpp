// The snap buttons and the cut-away slider of Carcassa's frame in the running program.
#include <gtest/gtest.h>

#include "apps/carcassa/testing/carcassa_run_fixture.h"

namespace {

using namespace carcassa_testing;

int OffsetQuestions = 0;
int CountOffsetQuestion() {
  ++OffsetQuestions;
  return 2;
}

// The snap buttons and the cut-away slider Carcassa's frame makes behave as Carcassa's: no snap at
// start, the current mode's button does nothing, a double click holds, the segment offset is never
// asked for, no status help, no design asks to create one, a destroyed button leaves the program
// running; the slider beside the 3D view sets the cut from a click at its top, its middle and its
// bottom, the 3D view's clip plane follows, right clicks change nothing and open no menu.
TEST_F(CarcassaTest, TheFramesSnapButtonsAndCutawaySlider) {
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  int (*savedDialog)() = SnapSegmentOffsetDialog;
  SnapSegmentOffsetDialog = CountOffsetQuestion;
  OffsetQuestions = 0;
  RunCarcassa("E", [&](HWND frame) {
    MakeBaseCabinetWithFreshUndo();
    EXPECT_EQ(ActiveSnapMode, kNoSnapMode) << "the pane starts at no snap";
    std::vector<HWND> buttons;
    for (int mode = 500; mode <= 510; ++mode) {
      HWND b = ToolButtonOf(mode);
      ASSERT_NE(b, nullptr) << mode;
      EXPECT_TRUE(IsWindowVisible(b)) << mode;
      EXPECT_EQ(GetParent(GetParent(b)), ViewFrameWindow) << "along the top of the 3D view";
      const auto* record = reinterpret_cast<const ToolButtonRecord*>(GetWindowLongPtr(b, 0));
      ASSERT_NE(record, nullptr);
      EXPECT_NE(record->picture, nullptr) << "the resting picture of " << mode;
      HBITMAP chosen = (HBITMAP)LoadImage(GetModuleHandle(nullptr), MAKEINTRESOURCE(mode + 2000), IMAGE_BITMAP, 0, 0,
                                          LR_LOADMAP3DCOLORS);
      EXPECT_NE(chosen, nullptr) << "the chosen picture of " << mode;
      if (chosen) DeleteObject(chosen);
      buttons.push_back(b);
    }
    const auto button = [&](int mode) { return buttons[mode - 500]; };
    EXPECT_EQ(ActiveSnapButton, button(500));
    enum Action { Click, DoubleClick };
    const struct {
      Action action;
      int mode;
      int expectMode;
      bool held;
    } steps[] = {
        {Click, 503, 503, false}, {Click, 503, 503, false},  // the current mode's button: nothing
        {DoubleClick, 505, 505, true}, {Click, 505, 505, true},
        {Click, 507, 507, false},  // the segment offset, not asked for
        {DoubleClick, 506, 506, true},
        {Click, 502, 502, false}, {DoubleClick, 508, 508, true},
        {DoubleClick, 509, 508, true},  // 509 is held by no double click: nothing changes
        {Click, 509, 509, false},
        {DoubleClick, 510, 509, false},  // 510 only beeps
        {Click, 510, 510, false}, {DoubleClick, 510, 510, false},
        {DoubleClick, 506, 506, true},
    };
    casarix::ClearBeepLog();
    int beeps = 0;
    for (const auto& step : steps) {
      SCOPED_TRACE(step.mode);
      const size_t before = casarix::BeepLog().size();
      SendMessage(button(step.mode), step.action == Click ? WM_LBUTTONDOWN : WM_LBUTTONDBLCLK, MK_LBUTTON,
                  MAKELPARAM(4, 4));
      Pump();
      EXPECT_EQ(ActiveSnapMode, step.expectMode);
      EXPECT_EQ(SnapModeSticky != 0, step.held);
      EXPECT_EQ(ActiveSnapButton, button(step.expectMode));
      const bool beeped = casarix::BeepLog().size() > before;
      EXPECT_EQ(beeped, step.action == DoubleClick && step.mode == 510);
      beeps += beeped ? 1 : 0;
    }
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(OffsetQuestions, 0);
    // Hovering makes the button the hot one and shows no help.
    ApplicationActive = 1;
    StatusHelpShown = -7;
    SendMessage(button(502), WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    Pump();
    EXPECT_EQ(HoverWindow, button(502));
    EXPECT_EQ(StatusHelpShown, -7);
    // No design: the question, and No changes nothing.
    std::vector<std::string> boxes;
    casarix::SetMessageBoxResponder([&boxes](const casarix::MessageBoxRecord& box) {
      boxes.push_back(box.text);
      return IDNO;
    });
    DesignRecord* design = ActiveDesign;
    ActiveDesign = nullptr;
    SendMessage(button(501), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    ActiveDesign = design;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("No design windows are open."), std::string::npos);
    EXPECT_EQ(ActiveSnapMode, 506);
    // A destroyed button leaves the program running.
    DestroyWindow(button(504));
    Pump();
    MSG quit;
    EXPECT_FALSE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    EXPECT_TRUE(IsWindow(frame));

    // The slider beside the 3D view, over a range of 400.
    HWND slider = CutawaySliderWindow;
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(CutawayThumbWindow, nullptr);
    EXPECT_EQ(GetParent(slider), ViewFrameWindow);
    EXPECT_TRUE(IsWindowVisible(slider));
    RECT render{}, track{};
    GetWindowRect(View3DWindow, &render);
    GetWindowRect(slider, &track);
    EXPECT_LE(track.right, render.left) << "beside the 3D view, not over it";
    EXPECT_EQ(track.top, render.top);
    const float savedRange = CutawayRange;
    CutawayRange = 400;
    DesignSettings* s = ActiveSettings();
    s->cutawayPosition = 0;
    RECT pane{};
    GetClientRect(slider, &pane);
    // The scale of the range the press finds (the frames it draws measure the design again).
    const auto k = [&pane] { return float(pane.bottom - pane.top) / CutawayRange; };
    float scale = k();
    casarix::InjectClick(slider, VK_LBUTTON, 5, 0);
    Pump();
    EXPECT_FLOAT_EQ(s->cutawayPosition, std::floor((pane.bottom - kCutawayTopMargin) / scale + 0.5f)) << "the top";
    // The 3D view's clip plane is that of the position the slider set.
    ComputeCutawayClipPlane();
    double plane[4] = {};
    CutawayPlaneFor(s->cutawayMode, s->cutawayPosition, CutawayBox, CutawayRange, nullptr, plane);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(CutawayClipPlane[i], plane[i]) << i;
    scale = k();
    RECT thumb{};
    GetWindowRect(CutawayThumbWindow, &thumb);
    EXPECT_EQ(thumb.top - track.top, kCutawayTopMargin - 6) << "the thumb at the top";
    const int middle = (pane.bottom - pane.top) / 2;
    scale = k();
    casarix::InjectClick(slider, VK_LBUTTON, 5, middle);
    Pump();
    EXPECT_FLOAT_EQ(s->cutawayPosition, std::floor((pane.bottom - middle) / scale + 0.5f)) << "the middle";
    ComputeCutawayClipPlane();
    CutawayPlaneFor(s->cutawayMode, s->cutawayPosition, CutawayBox, CutawayRange, nullptr, plane);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(CutawayClipPlane[i], plane[i]) << i;
    GetWindowRect(CutawayThumbWindow, &thumb);
    EXPECT_EQ(thumb.top - track.top, middle - 6) << "the thumb in the middle";
    scale = k();
    casarix::InjectClick(slider, VK_LBUTTON, 5, pane.bottom - 1);
    Pump();
    EXPECT_FLOAT_EQ(s->cutawayPosition, std::floor(kCutawayBottomMargin / scale + 0.5f)) << "the bottom";
    GetWindowRect(CutawayThumbWindow, &thumb);
    EXPECT_EQ(thumb.top - track.top, pane.bottom - kCutawayBottomMargin - 6) << "the thumb at the bottom";
    casarix::ClearMenuScript();
    for (HWND on : {slider, CutawayThumbWindow}) {
      s->cutawayPosition = 120;
      casarix::InjectClick(on, VK_RBUTTON, 3, 3);
      Pump();
      EXPECT_EQ(s->cutawayPosition, 120.0f) << "a right click changes nothing";
    }
    EXPECT_TRUE(casarix::MenuTrackLog().empty()) << "no Remove Cut-Away menu";
    s->cutawayPosition = 0;
    CutawayRange = savedRange;
    casarix::InjectMouseMove(frame, -4000, -4000);
    Pump();
    if (ActiveSettings()) ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  SnapSegmentOffsetDialog = savedDialog;
  SnapModeSticky = 0;
}

}  // namespace
