// A second program on the editor: it links the editor without Casarix's shell (no frame, panes,
// start-up or dispatch of Casarix's), fills its own profile and program services, installs its
// own answers to the model's change events, opens a design in a plan canvas, draws a wall with
// the wall tool by injected input, shows the wall's page and renders a 3D frame. This is the road
// every companion program takes on the editor; a call from the editor into the shell fails to
// link here.
#include "builders/builder_steps.h"
#include "builders/wall_segment.h"
#include "core/records/kind_conversion.h"
#include "files/undo_push.h"
#include "core/geometry/click_snap.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/preferences_store.h"
#include "core/program/program_profile.h"
#include "core/records/selection.h"
#include "core/records/selection_filter.h"
#include "core/program/tool_ids.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "files/design_file.h"
#include "pages/properties_pane.h"
#include "pages/wall_page.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/plan_view.h"
#include "plan/selection_marks.h"
#include "platform/base/clock.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/image/image.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "plan/snap.h"
#include "tools/tool_cleanup.h"
#include "view3d/design_model.h"
#include "view3d/design_textures.h"
#include "view3d/render_items.h"
#include "window3d/camera_drags.h"
#include "window3d/render_window.h"
#include "services/view3d_window.h"
#include "window3d/vivascope_frame.h"
#include "services/vivascope_status_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <string>
#include <vector>

namespace {

using casarix::TempFolder;

ProgramProfile RoadProfile() {
  ProgramProfile profile;
  profile.title = "Editor Road";
  profile.preferencesFile = "\\EDITROAD.INI";
  profile.undoSnapshotStem = "\\Data\\EditRoadData";
  profile.undoSnapshotExtension = ".dat";
  profile.undoBackupName = "\\Data\\EditRoadBackUp.dat";
  return profile;
}

// The program's answers to the model's change events: the plan, the page and the 3D model
// follow the design, as a companion's own frame would have them.
void InstallRoadServices() {
  InstallBuilderSteps();
  InstallTextureTableSteps();
  ModelEvents& events = TheModelEvents();
  events.objectsChanged = [](ObjectRecord* object, uint32_t what) {
    if (what & kChangeRebuild3D) {
      if (object) RebuildObject3D(object);
      else RebuildDesign3D();
    }
    if (what & kChangeUpdate3D) UpdateObject3D(object);
    if (what & kChangeRebuildTree3D) RebuildObjectTree3D(object);
    if (what & kChangeRepaintPlan) InvalidatePlanView();
    if (what & kChangeProperties) UpdatePropertiesPane(1);
  };
  events.objectFreeing = [](ObjectRecord* object) {
    if (FreeObjectRenderItems(object)) SceneChanged = 1;
  };
  events.selectionChanged = [] { UpdatePropertiesPane(1); };
  events.message = [](const char*, const char*, UINT) { return IDOK; };
  SelectionFilterKeyDown = [] { return false; };
  SnapPlanClick = [](LONG wx, LONG wy, float* x, float* y, float* z) { SnapPoint(wx, wy, x, y, z, 0, nullptr, 1); };
  PlanPressHandler = HandlePlanMouseDown;
  PlanCameraMarkerDrag = DragCameraMarkerInPlan;
  RecordConversionStep = PushUndoState;
  InstallPlanSelectionMarks();
}

LRESULT CALLBACK RoadFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

class EditorRoadTest : public casarix::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    kept_ = CurrentProgramProfile();
    SetProgramProfile(RoadProfile());
    folder_.write("Data/.keep", "");
    SetPreferencesLocation(folder_.program().c_str(), CurrentProgramProfile().preferencesFile);
    InstallRoadServices();
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });

    WNDCLASS frameClass{};
    frameClass.lpfnWndProc = RoadFrameProc;
    frameClass.lpszClassName = "EditorRoadFrame";
    RegisterClass(&frameClass);
    // The 3D view's windows: the frame of the view, its render window and its status bar.
    struct ViewClass {
      const char* name;
      WNDPROC procedure;
    };
    for (const ViewClass& view : {ViewClass{"VivascopeClass", VivascopeFrameWindowProc},
                                  ViewClass{"RenderClass", RenderWindowProc},
                                  ViewClass{"VivascopeStatusBarClass", VivascopeStatusBarWindowProc}}) {
      WNDCLASS c{};
      c.style = CS_OWNDC;
      c.lpfnWndProc = view.procedure;
      c.lpszClassName = view.name;
      RegisterClass(&c);
    }
    frame_ = CreateWindowEx(0, "EditorRoadFrame", "Editor Road", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 600,
                            nullptr, nullptr, nullptr, nullptr);
    TheProgram().frame = frame_;

    // The program's panes show the properties group.
    keptGroup_ = CurrentToolGroup;
    CurrentToolGroup = 0;
    design_ = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design_;
  }
  void TearDown() override {
    if (canvas_) SetWindowLongPtr(canvas_, 0, 0);
    if (frame_) DestroyWindow(frame_);
    TheProgram().frame = nullptr;
    PropertyPageWindow = nullptr;
    ActivePlanCanvas = nullptr;
    ActiveDesign = design_;
    FreeDesignRecord(design_);
    ActiveDesign = nullptr;
    ResetModelEvents();
    CurrentToolGroup = keptGroup_;
    casarix::SetMessageBoxResponder({});
    casarix::ClearInjected();
    SetPreferencesLocation(nullptr);
    SetProgramProfile(kept_);
    UiTest::TearDown();
  }

  void OpenInPlanCanvas() {
    const std::string fixture = casarix::ToProgramPath(CASARIX_ROAD_DESIGN);
    ASSERT_TRUE(ReadDesignFile(fixture.c_str()));
    design_->settings->planZoom = 1.0f;
    design_->settings->crossHairsShown = 0;
    design_->settings->snapToGrid = 0;
    canvas_ = CreatePlanCanvas(frame_, design_, 0, 0, 500, 400);
    ActivePlanCanvas = canvas_;
    ResetPlanView();
    casarix::testing::Pump();
  }
  // The client point of a logical plan point.
  POINT Client(POINT logical) const {
    HDC dc = GetDC(canvas_);
    LPtoDP(dc, &logical, 1);
    ReleaseDC(canvas_, dc);
    return logical;
  }
  // The wall tool pressed at `from`, slid through the middle and released at `to`, as the
  // pointer would do it; every position is given a few times, as the loops read it.
  void DrawWall(POINT from, POINT to) {
    ActiveToolId = kToolWallExterior;
    ActiveSnapMode = kNoSnapMode;
    casarix::InjectDelay(2000);
    const POINT press = Client(from);
    casarix::InjectMouseDown(canvas_, VK_LBUTTON, press.x, press.y);
    for (POINT p : {POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}, to}) {
      const POINT c = Client(p);
      for (int i = 0; i < 12; ++i) casarix::InjectMouseMove(canvas_, c.x, c.y);
    }
    const POINT up = Client(to);
    casarix::InjectMouseUp(canvas_, VK_LBUTTON, up.x, up.y);
    casarix::testing::Pump();
  }
  std::vector<ObjectRecord*> Walls() const {
    std::vector<ObjectRecord*> walls;
    for (ObjectRecord* o = design_->workingFloor->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::Wall) walls.push_back(o);
    return walls;
  }
  // One frame of the 3D view beside the plan, read back.
  std::vector<uint32_t> RenderFrame() {
    // Flying around the middle of the lot, a little above it.
    DesignSettings* s = design_->settings;
    s->viewingMethod = 2;
    s->orbitCentre[0] = s->orbitCentre[1] = 0;
    s->flyPitch = 30;
    s->flyHeading = 330;
    s->flyDistance = 900;
    HWND view = CreateWindowEx(0, "VivascopeClass", "", WS_CHILD | WS_VISIBLE, 500, 0, 360, 300, frame_, nullptr,
                               nullptr, nullptr);
    EXPECT_TRUE(view && View3DWindow && IsChild(view, View3DWindow));
    if (!View3DWindow) return {};
    RebuildDesign3D();
    RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<uint32_t> image = casarix::CaptureWindowImage(View3DWindow);
    DestroyWindow(view);
    return image;
  }

  casarix::ScopedVirtualClock clock_{100000, 1};
  TempFolder folder_;
  ProgramProfile kept_;
  int32_t keptGroup_ = 0;
  HWND frame_ = nullptr;
  HWND canvas_ = nullptr;
  DesignRecord* design_ = nullptr;
};

TEST_F(EditorRoadTest, OpensDrawsAWallShowsItsPageAndRendersItWithoutTheShell) {
  OpenInPlanCanvas();
  const std::vector<uint32_t> before = RenderFrame();
  ASSERT_FALSE(before.empty());
  const size_t walls = Walls().size();
  ASSERT_EQ(walls, 2u);

  // The wall tool: a new wall 200 points long from the drag's start to its end.
  DrawWall({-100, 120}, {100, 120});
  const std::vector<ObjectRecord*> after = Walls();
  ASSERT_EQ(after.size(), walls + 1);
  ObjectRecord* wall = after.back();
  ASSERT_TRUE(wall->firstPoint && wall->firstPoint->next);
  const OutlinePoint* a = wall->firstPoint;
  const OutlinePoint* b = a->next;
  EXPECT_NEAR(std::hypot(b->position[0] - a->position[0], b->position[2] - a->position[2]), 200.0f, 1.0f);

  // Its page, as the properties pane shows it for the selected wall; a typed base height goes
  // into the wall.
  SelectLayerObjects(design_->workingFloor, 2, false);
  SelectObjectPoints(wall, 1, false);
  ActiveToolId = kToolSelect;
  UpdatePropertiesPane(1);
  HWND page = PropertyPageWindow;
  ASSERT_TRUE(page && IsWindowVisible(page));
  EXPECT_EQ(StoredPageKind(page), 12);
  const float baseBefore = WallSegmentFloat(wall->firstPoint, kWallBaseHeight);
  ASSERT_NE(baseBefore, 100.0f);
  casarix::testing::DialogDriver driver(page);
  SetFocus(GetDlgItem(page, WallPage::kBaseHeight));
  driver.Settle();
  driver.Type("100\t");
  EXPECT_EQ(WallSegmentFloat(wall->firstPoint, kWallBaseHeight), 100.0f);

  // The 3D frame shows the new wall, standing 100 inches over the ground where the frame
  // before showed only ground.
  const std::vector<uint32_t> withWall = RenderFrame();
  ASSERT_EQ(withWall.size(), before.size());
  int changed = 0;
  for (size_t i = 0; i < before.size(); ++i) changed += before[i] != withWall[i];
  EXPECT_GT(changed, 1000);
}

}  // namespace
