// The animator's tool strips and plan tools through the real windows: the buttons and their
// presses, the path, key point, snap views and viewpoint tools, the drags of paths and key points,
// the selection rectangle and the grid snap.
#include <gtest/gtest.h>

#include "apps/animator/testing/animator_run_fixture.h"

namespace {


// The animator's strips through the real windows: each button with its picture, pressed picture,
// tip and place; a tool press chooses the tool and its plan cursor, a push button sends its
// command and gives "Select Objects" back. Before, the strips carried the editor's meanings of
// these numbers: 7066 was "Object Library", 7067 placed a cased opening, the Plan View and
// Vivascope buttons were the editor's layout buttons and no button sent a preview.
TEST_F(DadarazaTest, TheStripsCarryTheAnimatorsToolsAndPushButtons) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ASSERT_NE(ActivePlanCanvas, nullptr);
    EXPECT_EQ(ActiveToolId, kAnimToolSelect) << "the first button of the tool column";
    for (const std::string& e : casarix::ResourceErrors()) ADD_FAILURE() << e;
    // The commands reach a recorder of their own: the dialogs and the preview have tests of theirs.
    for (int id : {kAnimCmdPathOrder, kAnimCmdPreviewSelected, kAnimCmdPreview, kAnimCmdExportVideo,
                   kCmdWindowPlanFull, kCmdWindow3DFull})
      RegisterProgramFrameCommands(id, id, [](HWND, const FrameCommandContext&, WPARAM, LPARAM) { return true; });
    struct Case {
      int toolId;
      const char* tip;
      const char* cursor;  // the plan cursor of a tool (null: the arrow)
      int command;         // the command of a push button (0: a tool)
      int width, height;
    } cases[] = {
        {kAnimToolSelect, "Select Objects", nullptr, 0, 21, 23},
        {kToolRotate, "Rotate", "Rotate", 0, 21, 23},
        {kToolZoom, "Zoom", "ZoomCursor", 0, 21, 23},
        {kToolPan, "Pan", "HandCursor", 0, 21, 23},
        {kAnimToolPath, "Animation Path", "AnimPath", 0, 34, 27},
        {kAnimToolRemoveKeyPoint, "Remove KeyPoint", "AnimSubPoint", 0, 34, 27},
        {kAnimToolAddKeyPoint, "Add KeyPoint", "AnimAddPoint", 0, 34, 27},
        {kAnimToolOrderPaths, "Order Paths", nullptr, kAnimCmdPathOrder, 34, 27},
        {kAnimToolPreviewSelected, "Preview Selected Segments", nullptr, kAnimCmdPreviewSelected, 34, 27},
        {kAnimToolPreview, "Preview Animation", nullptr, kAnimCmdPreview, 34, 27},
        {kAnimToolExportVideo, "Export Animation Video", nullptr, kAnimCmdExportVideo, 34, 27},
        {kAnimToolPlanView, "Plan View", nullptr, kCmdWindowPlanFull, 34, 27},
        {kAnimToolVivascope, "Vivascope", nullptr, kCmdWindow3DFull, 34, 27},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.tip);
      HWND button = ToolButtonOf(c.toolId);
      ASSERT_NE(button, nullptr);
      const ToolButtonRecord* record = ToolButtonRecordOf(button);
      ASSERT_NE(record, nullptr);
      EXPECT_NE(record->picture, nullptr);
      HANDLE pressed = LoadImage(TheProgram().resources, MAKEINTRESOURCE(c.toolId + 2000), IMAGE_BITMAP, 0, 0, 0);
      EXPECT_NE(pressed, nullptr);
      if (pressed) DeleteObject(pressed);
      RECT r;
      GetClientRect(button, &r);
      EXPECT_EQ(r.right, c.width);
      EXPECT_EQ(r.bottom, c.height);
      EXPECT_EQ(ToolButtonTipOf(button), c.tip);
      // Hovering makes it the hovered button.
      SendMessage(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
      EXPECT_EQ(HoverWindow, button);
      // A press: the mouse goes down and up inside, the button follows the rest itself.
      ClearRecordedFrameCommands();
      casarix::InjectMouseDown(button, VK_LBUTTON, 5, 5);
      casarix::InjectMouseUp(button, VK_LBUTTON, 6, 6);
      SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      casarix::FlushInjected();
      Pump();
      if (c.command) {
        // The frame hears it, and its dispatcher hands it on: the one command, never another.
        const std::vector<int> sent = RecordedFrameCommands();
        EXPECT_FALSE(sent.empty());
        for (int id : sent) EXPECT_EQ(id, c.command);
        EXPECT_EQ(ActiveToolId, kAnimToolSelect);
        EXPECT_EQ(ActiveToolButton, ToolButtonOf(kAnimToolSelect));
      } else {
        EXPECT_TRUE(RecordedFrameCommands().empty());
        EXPECT_EQ(ActiveToolId, c.toolId);
        EXPECT_EQ(ActiveToolButton, button);
        // The editor's zoom and hand cursors are not among the animator's: those tools fall back
        // to the cross, as the engine's tools without their cursor do.
        HCURSOR expected = c.cursor ? FindProgramCursor(c.cursor) : LoadCursor(nullptr, IDC_ARROW);
        if (!expected) expected = LoadCursor(nullptr, IDC_CROSS);
        EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtr(ActivePlanCanvas, GCLP_HCURSOR)), expected);
      }
    }
    // The tool shortcuts press the animator's buttons.
    const struct {
      int command, tool;
    } shortcuts[] = {{5181, kToolRotate}, {5191, kToolZoom}, {5197, kToolPan}, {5180, kAnimToolSelect}};
    for (const auto& k : shortcuts) {
      SendMessage(frame, WM_COMMAND, k.command, 0);
      Pump();
      EXPECT_EQ(ActiveToolId, k.tool) << k.command;
      EXPECT_EQ(ActiveToolButton, ToolButtonOf(k.tool)) << k.command;
    }
    // The path tools' strip lays its three buttons across at 1, 34 and 67.
    for (int i = 0; i < 3; ++i) {
      RECT r;
      HWND button = ToolButtonOf(kAnimToolPath + i);
      GetWindowRect(button, &r);
      POINT at{r.left, r.top};
      ScreenToClient(GetParent(button), &at);
      EXPECT_EQ(at.x, 1 + 33 * i);
      EXPECT_EQ(at.y, 0);
    }
  });
}

// A press and a drag on empty plan with a path tool, whose handlers are not the editor's (7067 was
// the editor's cased-opening door tool), the path entry given up with Escape: the design stays as
// it was, no undo step is recorded and the close asks nothing, as after a click of the select
// tool on empty plan.
TEST_F(DadarazaTest, APressThatChangesNothingRecordsNoStepAndAsksNothing) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ASSERT_NE(ActivePlanCanvas, nullptr);
    RECT r;
    GetClientRect(ActivePlanCanvas, &r);
    const int objects = [] {
      int n = 0;
      for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
        for (ObjectRecord* o = l->firstObject; o; o = o->next) ++n;
      return n;
    }();
    int row = 0;
    for (int tool : {kAnimToolPath, kAnimToolRemoveKeyPoint, kAnimToolAddKeyPoint, kAnimToolSelect}) {
      SCOPED_TRACE(tool);
      HandleToolPaneClickForDadaraza(ToolButtonRecordOf(ToolButtonOf(tool)), ToolButtonOf(tool), WM_LBUTTONDOWN);
      ASSERT_EQ(ActiveToolId, tool);
      // Far from the path and the wall, at the canvas's bottom right; each press on a row of its
      // own, so that two are never a double click.
      const int x = r.right - 10, y = r.bottom - 10 - 20 * row++;
      casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, x, y);
      for (int i = 0; i < 3; ++i) casarix::InjectMouseMove(ActivePlanCanvas, x - 4 * i, y);
      casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, x - 8, y);
      // The path tool's release starts the entry of a new path's corners: Escape gives it up.
      if (tool == kAnimToolPath) {
        casarix::InjectDelay(1000);
        casarix::InjectKey(VK_ESCAPE);
      }
      Pump();
      EXPECT_EQ(ActiveToolId, tool) << "the tool stays chosen";
      int now = 0;
      for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
        for (ObjectRecord* o = l->firstObject; o; o = o->next) ++now;
      EXPECT_EQ(now, objects);
      EXPECT_TRUE(OpenEditMenu(frame).undoGreyed);
      EXPECT_EQ(ActiveSettings()->modified, 0);
    }
    bool asked = false;
    casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord&) {
      asked = true;
      return IDNO;
    });
    SendMessage(frame, WM_CLOSE, 0, 0);
    EXPECT_FALSE(asked);
  });
}

// The canvas pixel of a plan point and the plan point of a canvas pixel, as the plan shows them.
POINT PixelOfPlan(float x, float z) {
  float a = x, b = 0.0f, c = z;
  const ViewTransformState& v = ViewTransform;
  ProjectPointToView(&a, &b, &c, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                     v.origin[2], 1);
  // The canvas's logical units to the pixels the mouse gives.
  POINT at{static_cast<LONG>(std::lround(a)), static_cast<LONG>(std::lround(b))};
  HDC dc = GetDC(ActivePlanCanvas);
  LPtoDP(dc, &at, 1);
  ReleaseDC(ActivePlanCanvas, dc);
  return at;
}
std::array<float, 3> PlanOfPixel(POINT pixel) {
  HDC dc = GetDC(ActivePlanCanvas);
  DPtoLP(dc, &pixel, 1);
  ReleaseDC(ActivePlanCanvas, dc);
  std::array<float, 3> p{};
  SnapPointForDadaraza(pixel.x, pixel.y, &p[0], &p[1], &p[2], 1, nullptr, 1);
  return p;
}

// Gestures on the running animator's plan, each a while after the last (never a double click).
struct PlanGestures {
  int row = 0;
  void Click(POINT at, int button = VK_LBUTTON) {
    casarix::InjectDelay(1000);
    casarix::InjectMouseMove(ActivePlanCanvas, at.x, at.y);
    casarix::InjectClick(ActivePlanCanvas, button, at.x, at.y);
    Still(at);
  }
  void DoubleClick(POINT at) {
    Click(at);
    casarix::InjectDelay(50);
    casarix::InjectClick(ActivePlanCanvas, VK_LBUTTON, at.x, at.y);
    Still(at);
  }
  void Drag(POINT from, POINT to, int button = VK_LBUTTON) {
    casarix::InjectDelay(1000);
    casarix::InjectMouseMove(ActivePlanCanvas, from.x, from.y);
    casarix::InjectMouseDown(ActivePlanCanvas, button, from.x, from.y);
    for (int i = 1; i <= 4; ++i)
      casarix::InjectMouseMove(ActivePlanCanvas, from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
    casarix::InjectMouseUp(ActivePlanCanvas, button, to.x, to.y);
    Still(to);
  }
  void Key(int vk) {
    casarix::InjectDelay(1000);
    casarix::InjectKey(vk);
  }
  void Still(POINT at) {
    for (int i = 0; i < 8; ++i) casarix::InjectMouseMove(ActivePlanCanvas, at.x, at.y);
  }
};

// The fixture's path at twice the zoom, the grid snap off, the plan to be drawn.
ObjectRecord* ShowPathCloser() {
  ActiveSettings()->planZoom = 2.0f;
  ActiveSettings()->snapToGrid = 0;
  InvalidatePlanView();
  return FirstPath();
}
}  // namespace

void DadarazaTest::WithThePathCloser(const std::function<void(HWND, ObjectRecord*)>& check) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ObjectRecord* path = ShowPathCloser();
    ASSERT_NE(path, nullptr);
    Pump();
    check(frame, path);
  });
}

namespace {

// A click on a tool's button of the strips.
void ChooseTool(int tool) {
  HandleToolPaneClickForDadaraza(ToolButtonRecordOf(ToolButtonOf(tool)), ToolButtonOf(tool), WM_LBUTTONDOWN);
}

// Regression: a press of the select tool on a key point that was not selected selected it but left
// the 3D camera wherever it was (out over the lot, where the view showed sky alone, and while the
// point stayed selected a drag in the view only turned it), and a press of the path tool showed
// the key point's view from a frame that the held button stopped after the sky. A press on a key
// point, or on a segment for its first key point, shows the key point's view whole at once.
TEST_F(AnimatorWalkTest, APressOnAKeyPointShowsItsWholeViewAtOnce) {
  WithThePathCloser([&](HWND, ObjectRecord* path) {
    Show3DView();
    DesignSettings* s = ActiveSettings();
    s->viewingMethod = 1;
    OutlinePoint* key = path->firstPoint->next;  // at (40, 60)
    ASSERT_NE(key, nullptr);
    OutlinePoint* next = key->next;
    ASSERT_NE(next, nullptr);
    const struct {
      const char* name;
      int tool;
      POINT at;
    } cases[] = {
        {"the select tool on a key point", kAnimToolSelect, PixelOfPlan(key->position[0], key->position[2])},
        {"the select tool on a segment", kAnimToolSelect,
         PixelOfPlan((key->position[0] + next->position[0]) / 2, (key->position[2] + next->position[2]) / 2)},
        {"the path tool on a key point", kAnimToolPath, PixelOfPlan(key->position[0], key->position[2])},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      SetListSelectionForAddOns(ActiveDesign->firstFloor, 2, true);
      ChooseTool(c.tool);
      s->walkViewerX = 0, s->walkViewerZ = 3000, s->walkHeading = 180;
      RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      // The press held while the pointer rests, then the release.
      PlanGestures g;
      casarix::InjectDelay(1000);
      casarix::InjectMouseMove(ActivePlanCanvas, c.at.x, c.at.y);
      casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, c.at.x, c.at.y);
      g.Still(c.at);
      casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, c.at.x, c.at.y);
      g.Still(c.at);
      // The path tool's release starts a new path's entry there: Escape gives it up.
      if (c.tool == kAnimToolPath) g.Key(VK_ESCAPE);
      Pump();
      EXPECT_FLOAT_EQ(s->walkViewerX, key->position[0]) << "the camera at the key point";
      EXPECT_FLOAT_EQ(s->walkViewerZ, key->position[2]);
      EXPECT_FLOAT_EQ(s->walkHeading, KeyPointHeading(key) * 180.0f / 3.14159265358979f - 90.0f);
      const std::vector<uint32_t> shown = casarix::CaptureWindowImage(View3DWindow);
      RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      const std::vector<uint32_t> whole = casarix::CaptureWindowImage(View3DWindow);
      ASSERT_EQ(shown.size(), whole.size());
      size_t differ = 0;
      for (size_t i = 0; i < shown.size(); ++i) differ += shown[i] != whole[i];
      EXPECT_EQ(differ, 0u) << "the view shown at the press is the whole frame";
    }
    ChooseTool(kAnimToolSelect);
  });
}

int PathsIn(DesignRecord* design) {
  int n = 0;
  for (LayerRecord* l = design->firstFloor; l; l = l->next)
    for (ObjectRecord* o = l->firstObject; o; o = o->next) n += o->kind == ObjectKind::AnimationPath;
  return n;
}

ObjectRecord* PathNamed(const char* name) {
  for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
    for (ObjectRecord* o = l->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::AnimationPath && std::strcmp(PathFieldsOf(o)->pathName, name) == 0) return o;
  return nullptr;
}

// The Animation Path tool: the press and release start the entry at the release, each click adds
// a corner and a double click ends it; the new path has the defaults of new paths and key points,
// comes after the paths before it, and is one undo step, which Undo takes away and Redo brings
// back with its name and order. Escape leaves no path and no step; a click near the last corner
// adds none, Tab does nothing, Ctrl ends the entry. Before, the
// path tool's presses did nothing; the drag's own step would have come on top of the path's.
TEST_F(DadarazaTest, TheAnimationPathToolDrawsANewPathAsOneUndoStep) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ASSERT_NE(ActivePlanCanvas, nullptr);
    ActiveSettings()->snapToGrid = 0;
    RECT rc;
    GetClientRect(ActivePlanCanvas, &rc);
    const int paths = PathsIn(ActiveDesign);
    const int steps = UndoStepCount;
    auto choosePathTool = [] {
      ChooseTool(kAnimToolPath);
      ASSERT_EQ(ActiveToolId, kAnimToolPath);
    };
    const LONG x0 = rc.right / 2, y0 = rc.bottom - 60;
    const POINT A{x0 - 150, y0}, B{x0 - 120, y0}, C{x0 - 40, y0 - 40}, D{x0 + 60, y0 - 10};
    PlanGestures g;
    // Given up with Escape, after a corner and with the release's corner only (clicks on it
    // again add nothing).
    for (int way = 0; way < 2; ++way) {
      SCOPED_TRACE(way);
      choosePathTool();
      g.Drag(A, B);
      if (way == 0) g.Click(C);
      else g.DoubleClick(B);
      g.Key(VK_ESCAPE);
      Pump();
      EXPECT_EQ(PathsIn(ActiveDesign), paths);
      EXPECT_EQ(UndoStepCount, steps);
    }
    choosePathTool();
    g.Drag(A, B);
    g.Click(C);
    g.DoubleClick(D);
    Pump();
    ASSERT_EQ(PathsIn(ActiveDesign), paths + 1);
    ObjectRecord* path = PathNamed("Animation Path #2");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_EQ(OpenEditMenu(frame).undo, "&Undo New Animation Path\tCtrl+Z");
    EXPECT_EQ(ActiveToolId, kAnimToolSelect) << "back to the select tool";
    // The strip shows it: each button as a repaint now draws it. (The buttons were redrawn
    // before the tool changed, so Animation Path stayed pressed.)
    for (int tool : {kAnimToolPath, kAnimToolSelect}) {
      SCOPED_TRACE(tool);
      HWND button = ToolButtonOf(tool);
      const auto shown = casarix::CaptureWindowImage(button);
      InvalidateRect(button, nullptr, TRUE);
      UpdateWindow(button);
      EXPECT_TRUE(casarix::CaptureWindowImage(button) == shown);
    }
    std::vector<std::array<float, 3>> corners;
    for (const OutlinePoint* p = path->firstPoint; p; p = p->next) corners.push_back({p->position[0], 0, p->position[2]});
    std::vector<std::array<float, 3>> expected;
    for (POINT at : {B, C, D}) {
      std::array<float, 3> p = PlanOfPixel(at);
      p[1] = 0;
      expected.push_back(p);
    }
    ASSERT_EQ(corners.size(), expected.size());
    for (size_t i = 0; i < corners.size(); ++i) {
      EXPECT_NEAR(corners[i][0], expected[i][0], 0.01f) << i;
      EXPECT_NEAR(corners[i][2], expected[i][2], 0.01f) << i;
    }
    const AnimationPathFields* f = PathFieldsOf(path);
    EXPECT_EQ(f->exportOrder, 1);
    EXPECT_EQ(f->exportActive, 1);
    EXPECT_EQ(path->pointCount, 3);
    for (const OutlinePoint* p = path->firstPoint; p; p = p->next) {
      EXPECT_FLOAT_EQ(p->elevation, DefaultPathElevation + ActiveSettings()->workingElevation);
      EXPECT_EQ(KeyPointFieldsOf(p)->segmentSeconds, PathDefaults.segmentSeconds);
      EXPECT_EQ(KeyPointFieldsOf(p)->renderStyle, PathDefaults.renderStyle);
    }
    EXPECT_EQ(ActiveSettings()->modified, 1);
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(PathsIn(ActiveDesign), paths);
    SendMessage(frame, WM_COMMAND, kCmdEditRedo, 0);
    ASSERT_EQ(PathsIn(ActiveDesign), paths + 1);
    ObjectRecord* back = PathNamed("Animation Path #2");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(PathFieldsOf(back)->exportOrder, 1);
    EXPECT_EQ(back->pointCount, 3);
    // A click within 20 plan units of the last corner adds none, Tab does nothing and Ctrl ends
    // the entry like any other key.
    const int before = UndoStepCount;
    choosePathTool();
    const POINT E{x0 - 150, y0 - 100}, F{x0, y0 - 100}, G{x0 + 100, y0 - 60};
    const std::array<float, 3> atF = PlanOfPixel(F);
    g.Drag({E.x - 20, E.y}, E);
    g.Click(F);
    g.Click(PixelOfPlan(atF[0] + 8.0f, atF[2]));
    g.Key(VK_TAB);
    g.Click(G);
    g.Key(VK_CONTROL);
    Pump();
    ObjectRecord* third = PathNamed("Animation Path #3");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->pointCount, 3);
    EXPECT_NEAR(third->firstPoint->next->position[0], atF[0], 0.01f);
    EXPECT_EQ(PathFieldsOf(third)->exportOrder, 2);
    EXPECT_EQ(UndoStepCount, before + 1);
  });
}

// The key-point tools on the fixture's path of three: Add KeyPoint on a segment puts a key point
// there, Remove KeyPoint on a key point takes it out, and on a path of two says it must keep them.
TEST_F(DadarazaTest, TheKeyPointToolsAddAndRemoveKeyPoints) {
  WithThePathCloser([&](HWND frame, ObjectRecord* path) {
    auto count = [&] { return path->pointCount; };
    ASSERT_EQ(count(), 3);
    PlanGestures g;
    const int steps = UndoStepCount;
    // Each change marks the design as changed, so that the close offers to hand it back; a
    // refused removal does not.
    ActiveSettings()->modified = 0;
    ChooseTool(kAnimToolAddKeyPoint);
    // Halfway along the first segment, (0, 60) to (40, 60).
    g.Click(PixelOfPlan(20, 60));
    Pump();
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(ActiveSettings()->modified, 1);
    EXPECT_NEAR(path->firstPoint->next->position[0], 20.0f, 1.0f);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_EQ(OpenEditMenu(frame).undo, "&Undo Add Key Point\tCtrl+Z");
    ChooseTool(kAnimToolRemoveKeyPoint);
    casarix::ScopedMessageBoxScript boxes;
    for (int expected : {3, 2}) {
      g.Click(PixelOfPlan(path->firstPoint->next->position[0], path->firstPoint->next->position[2]));
      Pump();
      EXPECT_EQ(count(), expected);
    }
    EXPECT_EQ(UndoStepCount, steps + 3);
    EXPECT_EQ(ActiveSettings()->modified, 1);
    ActiveSettings()->modified = 0;
    boxes.expect("Cannot Delete Point. Animation paths must contain at least two points.", IDOK);
    g.Click(PixelOfPlan(path->firstPoint->position[0], path->firstPoint->position[2]));
    Pump();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(UndoStepCount, steps + 3);
    EXPECT_EQ(ActiveSettings()->modified, 0);
  });
}

// A key point's view turned by a drag with Ctrl held, or with the right button: the key point
// stays where it is and looks toward where the drag ended (it no longer follows the path), and
// the 3D camera takes its view; one undo step. A drag shorter than 5 plan units changes nothing.
TEST_F(DadarazaTest, ACtrlOrRightDragOnAKeyPointTurnsItsView) {
  WithThePathCloser([&](HWND frame, ObjectRecord* path) {
    OutlinePoint* key = path->firstPoint->next;  // at (40, 60)
    const POINT at = PixelOfPlan(key->position[0], key->position[2]);
    PlanGestures g;
    g.Click({at.x - 3, at.y});  // selects it
    Pump();
    ASSERT_TRUE(key->selected);
    // Each press a few pixels from the one before, so that two are never a double click.
    const struct {
      const char* name;
      int button;
      bool ctrl;
      POINT from, to;
      bool turns;
    } cases[] = {
        {"Ctrl and a drag down", VK_LBUTTON, true, at, {at.x, at.y + 80}, true},
        {"the right button and a drag right", VK_RBUTTON, false, {at.x + 3, at.y}, {at.x + 80, at.y}, true},
        {"Ctrl and a drag of 2 pixels", VK_LBUTTON, true, {at.x, at.y + 3}, {at.x + 2, at.y + 3}, false},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const int steps = UndoStepCount;
      // A view that follows the path takes the path's heading at every repaint: the one that
      // is not to turn keeps a heading of its own.
      SetKeyPointHeading(key, 2.0f);
      KeyPointFieldsOf(key)->followPath = c.turns ? 1 : 0;
      const float x = key->position[0], z = key->position[2];
      if (c.ctrl) casarix::InjectKeyDown(VK_CONTROL);
      g.Drag(c.from, c.to, c.button);
      if (c.ctrl) casarix::InjectKeyUp(VK_CONTROL);
      Pump();
      EXPECT_FLOAT_EQ(key->position[0], x);
      EXPECT_FLOAT_EQ(key->position[2], z);
      if (!c.turns) {
        EXPECT_FLOAT_EQ(KeyPointHeading(key), 2.0f);
        EXPECT_EQ(UndoStepCount, steps);
        continue;
      }
      const std::array<float, 3> end = PlanOfPixel(c.to);
      const float dx = end[0] - x, dz = end[2] - z, length = std::hypot(dx, dz);
      // A heading h looks along (cos h, -sin h) in plan x and z.
      EXPECT_NEAR(std::cos(KeyPointHeading(key)), dx / length, 1e-3f);
      EXPECT_NEAR(-std::sin(KeyPointHeading(key)), dz / length, 1e-3f);
      EXPECT_EQ(KeyPointFieldsOf(key)->followPath, 0);
      EXPECT_FLOAT_EQ(ActiveSettings()->walkViewerX, x);
      EXPECT_FLOAT_EQ(ActiveSettings()->walkViewerZ, z);
      EXPECT_EQ(UndoStepCount, steps + 1);
      EXPECT_EQ(OpenEditMenu(frame).undo, "&Undo Viewing Angle\tCtrl+Z");
    }
  });
}

// The snap-views tool (its switch is the path panel's): a click on empty plan turns the selected
// key points to look at it, one undo step, and the tool stays chosen.
TEST_F(DadarazaTest, TheSnapViewsToolTurnsTheSelectedViewsToTheClick) {
  WithThePathCloser([&](HWND frame, ObjectRecord* path) {
    OutlinePoint* key = path->firstPoint;  // at (0, 60)
    PlanGestures g;
    g.Click(PixelOfPlan(key->position[0], key->position[2]));
    Pump();
    ASSERT_TRUE(key->selected);
    // The panel's switch chooses the tool, with its cursor over the plan.
    casarix::testing::DialogDriver panel(PathPanelWindow);
    panel.Click(740);
    ASSERT_EQ(ActiveToolId, kAnimToolSnapViews);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtr(ActivePlanCanvas, GCLP_HCURSOR)),
              FindProgramCursor("ANIMSNAPVIEW"));
    EXPECT_EQ(panel.Checked(740), BST_CHECKED);
    const int steps = UndoStepCount;
    const POINT target = PixelOfPlan(key->position[0], key->position[2] + 100.0f);
    g.Click(target);
    Pump();
    const std::array<float, 3> at = PlanOfPixel(target);
    const float dx = at[0] - key->position[0], dz = at[2] - key->position[2], length = std::hypot(dx, dz);
    EXPECT_NEAR(std::cos(KeyPointHeading(key)), dx / length, 1e-3f);
    EXPECT_NEAR(-std::sin(KeyPointHeading(key)), dz / length, 1e-3f);
    EXPECT_TRUE(key->selected);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_EQ(OpenEditMenu(frame).undo, "&Undo Snap Views\tCtrl+Z");
    EXPECT_EQ(ActiveToolId, kAnimToolSnapViews);
    panel.Click(740);
    EXPECT_EQ(ActiveToolId, kAnimToolSelect) << "switched off: the select tool again";
    EXPECT_EQ(panel.Checked(740), BST_UNCHECKED);
  });
}

// The viewpoint tool (no control of the animator offers it): the eye goes to the press, the view
// looks along the drag, Shift holding it to the nearer axis; the tool chosen before comes back.
TEST_F(DadarazaTest, TheViewpointToolPlacesTheCameraByADrag) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ActiveSettings()->snapToGrid = 0;
    RECT rc;
    GetClientRect(ActivePlanCanvas, &rc);
    const POINT centre{rc.right / 2, rc.bottom / 2};
    int row = 0;
    const struct {
      POINT by;
      bool shift;
      POINT along;  // the direction the view takes
    } cases[] = {
        {{60, 0}, false, {60, 0}}, {{-60, 0}, false, {-60, 0}}, {{0, 60}, false, {0, 60}},
        {{50, 20}, false, {50, 20}}, {{50, 20}, true, {50, 0}}, {{20, 50}, true, {0, 50}},
    };
    PlanGestures g;
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.by.x << "," << c.by.y << (c.shift ? " with Shift" : ""));
      // Each press on a row of its own: never a double click with the one before.
      const POINT press{centre.x, centre.y - 40 + 10 * row++};
      ChooseViewpointToolForDadaraza();
      if (c.shift) casarix::InjectKeyDown(VK_SHIFT);
      g.Drag(press, {press.x + c.by.x, press.y + c.by.y});
      if (c.shift) casarix::InjectKeyUp(VK_SHIFT);
      Pump();
      EXPECT_EQ(ActiveToolId, kAnimToolSelect);
      const std::array<float, 3> eye = PlanOfPixel(press);
      const std::array<float, 3> end = PlanOfPixel({press.x + c.along.x, press.y + c.along.y});
      EXPECT_NEAR(ActiveSettings()->walkViewerX, eye[0], 0.01f);
      EXPECT_NEAR(ActiveSettings()->walkViewerZ, eye[2], 0.01f);
      // The camera heading is the plan heading in degrees minus 90: the view from the eye
      // toward the drag's end.
      const float plan = (ActiveSettings()->walkHeading + 90.0f) * 3.14159265f / 180.0f;
      const float dx = end[0] - eye[0], dz = end[2] - eye[2], length = std::hypot(dx, dz);
      EXPECT_NEAR(std::cos(plan), dx / length, 1e-3f);
      EXPECT_NEAR(-std::sin(plan), dz / length, 1e-3f);
    }
  });
}

// A drag of a selected path's key point with the grid snap on moves it by whole grid steps, to
// the grid line at or below the pointer (the fixture's key points lie on the lines of a 20-unit
// grid), as one undo step that Undo takes back; with Shift it keeps to the axis it moved farther
// along. Before,
// the animator's select tool snapped as the editor's segment-length tool of its number: the grid
// alone, and Shift held nothing.
TEST_F(DadarazaTest, ASnappedDragOfAPathIsOneUndoStep) {
  WithThePathCloser([&](HWND frame, ObjectRecord* path) {
    DesignSettings* s = ActiveSettings();
    // In metres, so that plan points and design units differ.
    s->unitKind = UnitMetres;
    s->snapToGrid = 1;
    s->snapIncrement[0] = s->snapIncrement[1] = PlanPointsToDesign(20.0f, s, 0);
    SendMessage(frame, WM_COMMAND, 5003, 0);  // Select All
    ASSERT_TRUE(path->firstPoint->selected);
    auto xs = [&] {
      std::vector<float> out;
      for (const OutlinePoint* p = path->firstPoint; p; p = p->next) out.push_back(p->position[0]);
      return out;
    };
    const std::vector<float> before = xs();
    ASSERT_EQ(before, (std::vector<float>{0, 40, 80}));
    const int steps = UndoStepCount;
    const OutlinePoint* middle = path->firstPoint->next;
    const POINT from = PixelOfPlan(middle->position[0], middle->position[2]);
    // 33 plan units right: the pointer's line at or below is 20 units on.
    const POINT to = PixelOfPlan(middle->position[0] + 33.0f, middle->position[2]);
    PlanGestures g;
    g.Drag(from, to);
    Pump();
    EXPECT_EQ(xs(), (std::vector<float>{0, 60, 80})) << "the key point pressed, alone";
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_EQ(OpenEditMenu(frame).undo, "&Undo Move/Resize\tCtrl+Z");
    // The released key point hands its view to the 3D view: the camera at it, its eye elevation
    // (design units in the key point) in plan points, converted as every other reader of a key
    // point converts it (the release converted it the other way, leaving the eye at the floor in
    // metres).
    EXPECT_FLOAT_EQ(s->walkViewerX, middle->position[0]);
    EXPECT_FLOAT_EQ(s->walkViewerZ, middle->position[2]);
    EXPECT_FLOAT_EQ(s->eyeElevation, DesignToPlanPoints(middle->elevation, s, 0));
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    path = FirstPath();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(xs(), before);
    // 33 right and 25 down, Shift pressed once the drag is under way (a press with Shift would
    // take the point out of the selection): the key point moves right and stays on its line.
    path->firstPoint->selected = path->firstPoint->next->selected = path->firstPoint->next->next->selected = 1;
    middle = path->firstPoint->next;
    const POINT shifted = PixelOfPlan(middle->position[0] + 33.0f, middle->position[2] + 25.0f);
    const POINT start{from.x + 3, from.y};
    casarix::InjectDelay(1000);
    casarix::InjectMouseMove(ActivePlanCanvas, start.x, start.y);
    casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, start.x, start.y);
    casarix::InjectMouseMove(ActivePlanCanvas, start.x + 4, start.y);
    casarix::InjectKeyDown(VK_SHIFT);
    for (int i = 1; i <= 4; ++i)
      casarix::InjectMouseMove(ActivePlanCanvas, start.x + (shifted.x - start.x) * i / 4,
                               start.y + (shifted.y - start.y) * i / 4);
    casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, shifted.x, shifted.y);
    casarix::InjectKeyUp(VK_SHIFT);
    g.Still(shifted);
    Pump();
    EXPECT_GT(xs()[1], 40.0f);
    for (const OutlinePoint* p = path->firstPoint; p; p = p->next) EXPECT_FLOAT_EQ(p->position[2], 60.0f);
  });
}

// The selection rectangle of a drag on empty plan: dotted black (the editor's is solid magenta),
// drawn in exclusive-or, so that the drag's second call with the same point gives back every
// pixel of the canvas.
TEST_F(DadarazaTest, TheSelectionRectangleIsDottedBlackAndTakesItselfAway) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    RECT rc;
    GetClientRect(ActivePlanCanvas, &rc);
    Pump();
    const std::array<float, 3> from = PlanOfPixel({rc.right / 2 - 60, rc.bottom / 2 - 40});
    const std::array<float, 3> to = PlanOfPixel({rc.right / 2 + 60, rc.bottom / 2 + 40});
    int width = 0, height = 0;
    const std::vector<uint32_t> before = casarix::CaptureWindowImage(ActivePlanCanvas, &width, &height);
    std::copy(from.begin(), from.end(), TheDragContext.anchorPoint);
    HDC dc = GetDC(ActivePlanCanvas);
    const int mode = SetROP2(dc, R2_NOTXORPEN);
    SelectionMarqueeToolForDadaraza(0, 0, to[0], to[1], to[2], 2);
    const std::vector<uint32_t> drawn = casarix::CaptureWindowImage(ActivePlanCanvas);
    SelectionMarqueeToolForDadaraza(0, 0, to[0], to[1], to[2], 2);
    const std::vector<uint32_t> after = casarix::CaptureWindowImage(ActivePlanCanvas);
    SetROP2(dc, mode);
    ReleaseDC(ActivePlanCanvas, dc);
    // Black inverted over the light plan is nearly black; magenta would stay light in red and blue.
    // The band's outline is 2 x (120 + 80) pixels: dotted, it changes about half of them.
    int changed = 0, dark = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i] == before[i]) continue;
      ++changed;
      const uint32_t p = drawn[i];
      dark += (p & 0xFFu) < 0x40u && ((p >> 8) & 0xFFu) < 0x40u && ((p >> 16) & 0xFFu) < 0x40u;
    }
    EXPECT_GT(changed, 100);
    EXPECT_LT(changed, 2 * (120 + 80) * 3 / 4) << "dotted, not solid";
    EXPECT_GT(dark, changed * 4 / 5) << "where it crosses the grid and the plan's lines it is lighter";
    EXPECT_TRUE(after == before);
  });
}

// The animator's grid snap goes to the line at or below (the editor's to the nearer one).
TEST(AnimatorGridSnapTest, ToTheLineAtOrBelow) {
  ScopedActiveDesign active;
  DesignSettings* s = ActiveSettings();
  s->snapToGrid = 1;
  s->snapIncrement[0] = s->snapIncrement[1] = PlanPointsToDesign(12.0f, s, 0);
  const struct {
    float in, out;
  } cases[] = {{23.9f, 12.0f}, {-0.5f, 0.0f}, {-1.5f, -12.0f}, {24.0f, 24.0f}, {40000.5f, 39996.0f}};
  for (const auto& c : cases) {
    float x = c.in, y = 0.0f, z = c.in;
    ASSERT_TRUE(SnapToGridForAddOns(s, &x, &y, &z));
    EXPECT_FLOAT_EQ(x, c.out) << c.in;
    EXPECT_FLOAT_EQ(z, c.out) << c.in;
  }
}

// The select tool's drag on empty plan draws the marquee and selects the paths it encloses whole;
// a click on empty plan clears them again; neither changes the design or records a step.
// Before, the animator's select tool (201) ran the editor's segment-length tool of that number:
// a drag did nothing at all.
TEST_F(DadarazaTest, TheSelectToolsMarqueeSelectsThePathsItEncloses) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ASSERT_NE(ActivePlanCanvas, nullptr);
    ObjectRecord* path = FirstPath();
    ASSERT_NE(path, nullptr);
    ActiveSettings()->planZoom = 2.0f;
    InvalidatePlanView();
    Pump();
    ASSERT_EQ(ActiveToolId, kAnimToolSelect);
    auto windowOf = [](const OutlinePoint* p) { return PixelOfPlan(p->position[0], p->position[2]); };
    ASSERT_TRUE(path->firstPoint && path->firstPoint->next && path->firstPoint->next->next);
    const POINT first = windowOf(path->firstPoint), middle = windowOf(path->firstPoint->next),
                last = windowOf(path->firstPoint->next->next);
    RECT rc;
    GetClientRect(ActivePlanCanvas, &rc);
    ASSERT_GT(first.x, 20);
    ASSERT_LT(last.x + 20, rc.right);
    int row = 0;
    auto drag = [&](POINT start, POINT end) {
      // Each gesture a little apart in place: never a double click of the last.
      casarix::InjectMouseMove(ActivePlanCanvas, start.x, start.y + 40 + 7 * row++);
      casarix::InjectMouseDown(ActivePlanCanvas, VK_LBUTTON, start.x, start.y);
      for (int i = 1; i <= 4; ++i)
        casarix::InjectMouseMove(ActivePlanCanvas, start.x + (end.x - start.x) * i / 4,
                                 start.y + (end.y - start.y) * i / 4);
      casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, end.x, end.y);
      Pump();
    };
    const int steps = UndoStepCount;
    // A marquee round part of the path leaves it; one round all of it takes it.
    drag({middle.x - 15, middle.y - 15}, {last.x + 15, last.y + 15});
    EXPECT_FALSE(IsObjectSelected(path));
    drag({first.x - 15, first.y - 15}, {last.x + 15, last.y + 15});
    EXPECT_TRUE(IsObjectSelected(path));
    drag({last.x + 15, last.y + 60}, {last.x + 15, last.y + 60});
    EXPECT_FALSE(IsObjectSelected(path));
    EXPECT_EQ(UndoStepCount, steps);
    EXPECT_EQ(ActiveSettings()->modified, 0);
  });
}

}  // namespace
