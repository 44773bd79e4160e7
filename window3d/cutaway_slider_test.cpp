// The cut-away slider in the running program: the thumb's geometry, presses and drags on the real
// pane and thumb with injected input, the right-click menu, a change of direction, and what the
// 3D view shows of a cut room.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "builders/wall_builder.h"
#include "builders/wall_segment.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "platform/gl/testing/gl_recorder.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "services/view3d_window.h"
#include "shell/testing/program_run.h"
#include "view3d/cutaway_plane.h"
#include "view3d/design_model.h"
#include "view3d/render_frame.h"
#include "window3d/cutaway_slider.h"
#include "window3d/render_window_services.h"
#include "services/view_services.h"

namespace {

using casarix::testing::ProgramRunTest;

TEST(CutawaySliderGeometry, ThumbPlacesAndPositions) {
  // A pane from 0 to 400 over a range of 800: k = 0.5.
  const struct {
    float position;
    int centre;
  } rows[] = {{0, 393}, {100, 350}, {401, 199}, {799, 6}, {5000, 6}, {13, 393}, {15, 392}};
  for (const auto& r : rows) EXPECT_EQ(CutawayThumbCentre(r.position, 800, 0, 400), r.centre) << r.position;
  EXPECT_EQ(CutawayPositionAt(350, 800, 0, 400), 100.0f);
  EXPECT_EQ(CutawayPositionAt(393, 800, 0, 400), 14.0f) << "the bottom of a click: 7 / k";
  EXPECT_EQ(CutawayPositionAt(6, 800, 0, 400), 788.0f);
  EXPECT_EQ(CutawayThumbCentre(0, 0, 0, 400), 393) << "a range of 0 counts as 1";
}

class CutawaySliderTest : public ProgramRunTest {
 protected:
  static void ShowFrame() {
    ShowWindow(ViewFrameWindow, SW_SHOW);
    MoveWindow(ViewFrameWindow, 0, 0, 520, 420, TRUE);
    casarix::testing::Pump();
  }
  // A closed room of walls on the working floor, seen flying around it.
  static void BuildRoom(HWND frame) {
    ObjectRecord* wall = CreateObject(ObjectKind::Wall, 1, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
    for (const auto& [x, z] : {std::pair{-300.0f, -200.0f}, {300.0f, -200.0f}, {300.0f, 200.0f}, {-300.0f, 200.0f}})
      AppendOutlinePoint(CreatePointAt(x, 0, z), wall);
    for (OutlinePoint* p = wall->firstPoint; p; p = p->next) SetWallSegmentFloat(p, kWallBaseHeight, 96);
    AppendObjectToLayer(wall, ActiveDesign->workingFloor);
    RebuildWall(wall);
    RecomputeObjectExtents(wall);
    ShowFrame();
    SendMessage(frame, WM_COMMAND, kCmd3DFlyAround, 0);
    SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
    RebuildDesign3D();
    casarix::testing::Pump();
  }
  static RECT Pane() {
    RECT rc{0, 0, 0, 0};
    GetClientRect(CutawaySliderWindow, &rc);
    return rc;
  }
  static int ThumbCentre() {
    RECT r;
    GetWindowRect(CutawayThumbWindow, &r);
    POINT p{r.left, r.top};
    ScreenToClient(CutawaySliderWindow, &p);
    return p.y + kCutawayTopMargin;
  }
  // Keys nothing answers: each poll of the drag loop takes one of them while the button stays down.
  static void Passes(int n) {
    for (int i = 0; i < n; ++i) {
      casarix::InjectKeyDown(0x88);
      casarix::InjectKeyUp(0x88);
    }
  }
  // The cursor is left far off every window, so that no tool tip of a pane or tab under it opens
  // in a later test.
  static void ParkCursor() {
    casarix::InjectMouseMove(View3DWindow, -4000, -4000);
    casarix::FlushInjected();
    casarix::testing::Pump();
  }
  static void DrainKeys() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
  }
  // A drag of the thumb through the pane's points, each held for a few polls; the clip planes the
  // frames were drawn with.
  static std::vector<GlCall> Drag(std::initializer_list<int> ys) {
    GlRecorder recorder;
    const int start = ThumbCentre();
    casarix::InjectMouseDown(CutawayThumbWindow, VK_LBUTTON, 4, kCutawayTopMargin);
    Passes(4);
    int last = start;
    for (int y : ys) {
      casarix::InjectMouseMove(CutawaySliderWindow, 4, y);
      Passes(4);
      last = y;
    }
    casarix::InjectMouseUp(CutawaySliderWindow, VK_LBUTTON, 4, last);
    casarix::testing::Pump();
    DrainKeys();
    return recorder.CallsNamed("glClipPlane");
  }
};

// Each new place of the thumb draws one interactive frame with its plane; holding still draws
// none; the release renders the whole view once more. Dragging past the bottom switches the cut off.
TEST_F(CutawaySliderTest, DraggingTheThumbDrawsAFramePerNewPlaceAndTheBottomSwitchesOff) {
  InProgram([](HWND frame) {
    BuildRoom(frame);
    DesignSettings* s = ActiveSettings();
    ASSERT_NE(CutawayThumbWindow, nullptr);
    s->cutawayMode = 0;
    const RECT pane = Pane();
    const float k = float(pane.bottom - pane.top) / CutawayRange;
    const size_t still = Drag({}).size();  // the press's own frame and the full render after
    ASSERT_GE(still, 2u);
    const int y1 = pane.bottom / 2, y2 = pane.bottom / 3;
    const std::vector<GlCall> planes = Drag({y1, y1, y2});
    EXPECT_EQ(planes.size(), still + 2) << "two new places, one held twice";
    EXPECT_FLOAT_EQ(s->cutawayPosition, std::floor((pane.bottom - y2) / k + 0.5f));
    EXPECT_EQ(ThumbCentre(), y2);
    EXPECT_EQ(PlanDragInProgress, 0);
    EXPECT_EQ(Render3DBusy, 0);
    // The frames cut further in as the thumb rises: the kept part ends at max z - p.
    ASSERT_GE(planes.size(), 3u);
    const auto border = [](const GlCall& c) { return -c.args[4] / c.args[3]; };
    EXPECT_GT(border(planes[1]), border(planes[2]));
    Drag({pane.bottom - 2});
    EXPECT_EQ(s->cutawayPosition, 0.0f) << "dragged to the bottom";
    EXPECT_EQ(ThumbCentre(), pane.bottom - kCutawayBottomMargin);
    Drag({-40});
    EXPECT_FLOAT_EQ(s->cutawayPosition, std::floor((pane.bottom - pane.top - 6) / k + 0.5f)) << "above the top";
    EXPECT_EQ(ThumbCentre(), pane.top + kCutawayTopMargin);
    ParkCursor();
  });
}

// A click on the pane jumps the thumb there; a click at the very bottom leaves the smallest cut,
// not none. The menu removes the cut, and a change of direction does too.
TEST_F(CutawaySliderTest, ClicksTheMenuAndADirectionChange) {
  InProgram([](HWND frame) {
    BuildRoom(frame);
    DesignSettings* s = ActiveSettings();
    const RECT pane = Pane();
    const float k = float(pane.bottom - pane.top) / CutawayRange;
    casarix::InjectClick(CutawaySliderWindow, VK_LBUTTON, 11, 120);
    casarix::testing::Pump();
    EXPECT_FLOAT_EQ(s->cutawayPosition, std::floor((pane.bottom - 120) / k + 0.5f));
    EXPECT_EQ(ThumbCentre(), 120);
    casarix::InjectClick(CutawaySliderWindow, VK_LBUTTON, 11, pane.bottom - 1);
    casarix::testing::Pump();
    EXPECT_FLOAT_EQ(s->cutawayPosition, std::floor(7 / k + 0.5f));

    for (HWND on : {CutawaySliderWindow, CutawayThumbWindow}) {
      s->cutawayPosition = 300;
      PositionCutawaySliderThumb();
      casarix::ClearMenuScript();
      casarix::ScriptMenuChoice(kCmd3DRemoveCutaway);
      casarix::InjectClick(on, VK_RBUTTON, 3, 3);
      casarix::testing::Pump();
      ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
      const casarix::MenuTrackRecord& menu = casarix::MenuTrackLog()[0];
      ASSERT_EQ(menu.items.size(), 1u);
      EXPECT_EQ(menu.items[0].id, UINT(kCmd3DRemoveCutaway));
      EXPECT_EQ(menu.items[0].text, "Remove Cut-Away");
      EXPECT_EQ(s->cutawayPosition, 0.0f);
      EXPECT_EQ(ThumbCentre(), pane.bottom - kCutawayBottomMargin);
    }
    casarix::ClearMenuScript();
    // A cancelled menu leaves the cut.
    s->cutawayPosition = 300;
    casarix::ScriptMenuChoice(0);
    casarix::InjectClick(CutawaySliderWindow, VK_RBUTTON, 3, 3);
    casarix::testing::Pump();
    EXPECT_EQ(s->cutawayPosition, 300.0f);
    casarix::ClearMenuScript();
    // The direction buttons above the pane.
    PositionCutawaySliderThumb();
    SendMessage(ViewFrameWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 30));
    EXPECT_EQ(s->cutawayPosition, 0.0f);
    EXPECT_EQ(ThumbCentre(), pane.bottom - kCutawayBottomMargin);
    ParkCursor();
  });
}

// The cut shows the room's inside: a cut through the middle changes much of the picture, and
// removing it gives the whole room back.
TEST_F(CutawaySliderTest, ACutOpensTheRoomAndRemovingItGivesItBack) {
  InProgram([](HWND frame) {
    BuildRoom(frame);
    DesignSettings* s = ActiveSettings();
    const auto picture = [] {
      SceneChanged = 1;
      RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      casarix::testing::Pump();
      return casarix::CaptureWindowImage(View3DWindow);
    };
    const auto changed = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
      size_t n = 0;
      for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
      return n;
    };
    for (int16_t direction : {int16_t(0), int16_t(1), int16_t(4)}) {
      SCOPED_TRACE(direction);
      s->cutawayMode = direction;
      s->cutawayPosition = 0;
      const std::vector<uint32_t> whole = picture();
      ASSERT_FALSE(whole.empty());
      ComputeCutawayRange();
      // From above the cut keeps what lies below 5 x (R - 100 - p): here the lowest 5 units.
      s->cutawayPosition = direction == 4 ? std::floor(CutawayRange - 101) : CutawayRange / 2;
      const std::vector<uint32_t> cut = picture();
      EXPECT_GT(changed(whole, cut), whole.size() / 100) << "the cut shows the inside";
      s->cutawayPosition = 0;
      EXPECT_EQ(changed(whole, picture()), 0u) << "no cut, the whole room";
    }
  });
}

}  // namespace
