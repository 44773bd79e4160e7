// Presses of the real design view of the program started in this process, over two squares on the
// front plane: the selection afterwards, the hit record, the menu opened and answered, and whether
// the tool drag started, for each tool, modifier and target.
#include "apps/shapewright/editor/view_presses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/hit_tests.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/editor/view_drags.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/editor/scene_faces.h"
#include "core/text/localisation.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/menu_script.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/startup.h"
#include "shell/testing/add_on_run.h"
#include "apps/shapewright/testing/design_view_input.h"
#include "apps/shapewright/testing/modeller_run.h"

namespace {

class ViewPressesTest : public ModellerRunTest {
 protected:
  static ModelObject* Square(float x, float y, float size, ModelLayer* layer) { return FrontSquare(x, y, size, layer); }
  static POINT ClientPointOf(float x, float y, float z) { return ViewClientPointOf(x, y, z); }
  static void Press(int button, POINT at, bool shift) {
    // Well apart from the press before: not a double click.
    casarix::InjectDelay(2000);
    if (shift) casarix::InjectKeyDown(VK_SHIFT);
    casarix::InjectMouseDown(CurrentModelView, button, at.x, at.y);
    casarix::InjectMouseUp(CurrentModelView, button, at.x, at.y);
    if (shift) casarix::InjectKeyUp(VK_SHIFT);
    Pump();
  }
};

enum class Target { kEmpty, kEdgeMiddle, kEdgeNearEnd, kCorner, kOverlap, kHiddenLayer, kUnderPlaneHandle };

TEST_F(ViewPressesTest, PressesAsATable) {
  struct Case {
    const char* name;
    int16_t tool;
    int button;
    bool shift;
    bool pointMode;
    bool aSelected;
    Target target;
    // afterwards
    bool aAfter, bAfter;  // selected
    bool dragStarted;
    const char* menuFirstItem;  // null: no menu
    int16_t toolAfter;
  };
  const Case cases[] = {
      {"empty space clears", 200, VK_LBUTTON, false, false, true, Target::kEmpty, false, false, true, nullptr, 200},
      {"first press selects, no drag", 200, VK_LBUTTON, false, false, false, Target::kEdgeMiddle, true, false, false,
       nullptr, 200},
      {"second press drags", 200, VK_LBUTTON, false, false, true, Target::kEdgeMiddle, true, false, true, nullptr, 200},
      {"shift toggles off, no drag", 200, VK_LBUTTON, true, false, true, Target::kEdgeMiddle, false, false, false,
       nullptr, 200},
      {"shift on empty keeps", 200, VK_LBUTTON, true, false, true, Target::kEmpty, true, false, true, nullptr, 200},
      {"handle square drags", 200, VK_LBUTTON, false, false, true, Target::kCorner, true, false, true, nullptr, 200},
      {"point near an end", 200, VK_LBUTTON, false, true, false, Target::kEdgeNearEnd, true, false, false, nullptr, 200},
      {"edge middle in point mode", 200, VK_LBUTTON, false, true, false, Target::kEdgeMiddle, true, false, false,
       nullptr, 200},
      {"the one on top wins", 200, VK_LBUTTON, false, false, false, Target::kOverlap, false, true, false, nullptr, 200},
      {"hidden layer is not hit", 200, VK_LBUTTON, false, false, false, Target::kHiddenLayer, false, false, true,
       nullptr, 200},
      {"draw-plane handle skips the pick", 200, VK_LBUTTON, false, false, false, Target::kUnderPlaneHandle, false,
       false, true, nullptr, 200},
      {"right on empty: view menu", 200, VK_RBUTTON, false, false, false, Target::kEmpty, false, false, false,
       "Reset View", 200},
      {"right on an object: object menu", 200, VK_RBUTTON, false, false, false, Target::kEdgeMiddle, true, false,
       false, "Center On Object", 200},
      {"right with another tool: select tool", 300, VK_RBUTTON, false, false, false, Target::kEdgeMiddle, false, false,
       false, nullptr, 200},
      {"another tool deselects", 300, VK_LBUTTON, false, false, true, Target::kEdgeMiddle, false, false, true, nullptr,
       300},
  };
  Run([&](HWND frame) {
    ASSERT_NE(ActiveModel, nullptr);
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // A fresh model: square A at (0, 0) 60 wide; B over A's right half on the same layer; C on a
      // hidden second layer to the left.
      while (ActiveModel->firstLayer->firstObject) FreeModelObject(ActiveModel->firstLayer->firstObject);
      while (ActiveModel->firstLayer->next) FreeModelLayer(ActiveModel, ActiveModel->firstLayer->next);
      ModelLayer* layer = ActiveModel->firstLayer;
      ModelObject* a = Square(20, -20, 60, layer);
      ModelObject* b = Square(50, -20, 30, layer);
      ModelLayer* hidden = CreateLayerForModeller("Hidden", 0, 1, nullptr);
      AppendModelLayer(ActiveModel, hidden);
      Square(-100, -20, 40, hidden);
      ModelSettings* s = ActiveModel->settings;
      s->Set<uint8_t>(ModelField::kPointSelection, c.pointMode ? 1 : 0);
      s->Set<int16_t>(ModelField::kSelectionSensitivity, 5);
      if (c.aSelected) ForEachPointInTree(a, [](ModelPoint* p) { p->selected = 1; });
      CurrentModelTool = c.tool;
      ActiveModel->dragHandle = -1;
      casarix::ClearMenuScript();
      casarix::SetMenuScripted(true);
      casarix::ScriptMenuChoice(0);
      ClearModelHit(&ModelHit);
      POINT at{};
      switch (c.target) {
        case Target::kEmpty: at = ClientPointOf(200, -150, 0); break;
        case Target::kEdgeMiddle: at = ClientPointOf(35, -20, 0); break;      // A's bottom edge, left part
        case Target::kEdgeNearEnd: at = ClientPointOf(21, -20, 0); break;     // within A's first point's square
        case Target::kCorner: at = ClientPointOf(80, -80, 0); break;          // A's box corner (max x, min y)
        case Target::kOverlap: at = ClientPointOf(65, -20, 0); break;         // A's and B's bottom edges
        case Target::kHiddenLayer: at = ClientPointOf(-100, -20, 0); break;   // C's first point
        case Target::kUnderPlaneHandle: {
          // A's bottom edge moved through the draw plane's handle at the origin.
          for (ModelPoint* p = a->firstPoint; p; p = p->next) p->position[1] += 20;
          RecomputeModelObjectExtents(a);
          at = ClientPointOf(0.0f, s->F(kDrawPlaneOriginY), 0.0f);
          ForEachPointInTree(a, [](ModelPoint* p) { p->position[0] -= 40; });
          RecomputeModelObjectExtents(a);
          break;
        }
      }
      Press(c.button, at, c.shift);
      EXPECT_EQ(IsModelObjectSelected(a), c.aAfter);
      EXPECT_EQ(IsModelObjectSelected(b), c.bAfter);
      EXPECT_EQ(ActiveModel->dragHandle != -1, c.dragStarted);
      EXPECT_EQ(CurrentModelTool, c.toolAfter);
      const auto& log = casarix::MenuTrackLog();
      if (c.menuFirstItem) {
        ASSERT_EQ(log.size(), 1u);
        ASSERT_FALSE(log[0].items.empty());
        EXPECT_EQ(log[0].items[0].text, LookupUiText(c.menuFirstItem));
      } else {
        EXPECT_TRUE(log.empty());
      }
      if (c.target == Target::kCorner) {
        EXPECT_EQ(ModelHit.handleHit, 1);
        EXPECT_EQ(ModelHit.handleIndex, 2) << "max x, min y, min z";
        EXPECT_EQ(ModelHit.edgeHit, 0);
      }
      if (c.target == Target::kEdgeNearEnd) {
        EXPECT_EQ(ModelHit.pointHit, 1);
        EXPECT_EQ(ModelHit.hitPoint, a->firstPoint);
        EXPECT_EQ(a->firstPoint->selected, 1);
        EXPECT_EQ(a->firstPoint->next->selected, 0) << "only the point";
      }
      if (c.target == Target::kEdgeMiddle && c.pointMode) {
        EXPECT_EQ(ModelHit.edgeHit, 1);
        EXPECT_EQ(ModelHit.hitPoint, a->firstPoint);
        EXPECT_EQ(ModelHit.hitPoint2, a->firstPoint->next);
        EXPECT_EQ(a->firstPoint->next->next->selected, 0) << "only the edge's ends";
      }
    }
  });
}

// In the rendered view mode a press picks through the scene's faces: the object whose face is under
// the press is selected, empty space selects nothing, and after Undo or a layer hidden the pick
// follows the model, not the faces of before.
TEST_F(ViewPressesTest, InTheRenderedViewModeAPressPicksTheFaceUnderIt) {
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    ModelLayer* layer = ActiveModel->firstLayer;
    ModelObject* a = Square(20, -20, 60, layer);
    ActiveModel->settings->Set<int16_t>(ModelField::kViewMode, kRenderedViewMode);
    CurrentModelTool = kSelectModelTool;
    // Inside the square, far from its edges: the wire frame's hit tests would miss it.
    Press(VK_LBUTTON, ClientPointOf(50, -50, 0), false);
    EXPECT_TRUE(IsModelObjectSelected(a));
    EXPECT_EQ(ModelHit.faceHit, 1);
    Press(VK_LBUTTON, ClientPointOf(200, -150, 0), false);
    EXPECT_FALSE(IsModelObjectSelected(a));

    layer->visible = 0;
    HideViewLayers(nullptr);  // as the layer commands do: the faces are made again
    Press(VK_LBUTTON, ClientPointOf(50, -50, 0), false);
    EXPECT_FALSE(IsModelObjectSelected(a)) << "a hidden layer shows no face";
    layer->visible = 1;
    SceneRebuildFlag = 1;

    // The square moved away by a recorded step and put back by Undo.
    PushUndoStateForModeller("before");
    for (ModelPoint* p = a->firstPoint; p; p = p->next) p->position[0] += 300;
    RecomputeModelObjectExtents(a);
    PushUndoStateForModeller("moved");
    Press(VK_LBUTTON, ClientPointOf(50, -50, 0), false);
    EXPECT_FALSE(IsModelObjectSelected(a)) << "the faces follow the moved square";
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdUndo, 0));
    ModelObject* restored = ActiveModel->firstLayer->firstObject;
    ASSERT_NE(restored, nullptr);
    Press(VK_LBUTTON, ClientPointOf(50, -50, 0), false);
    EXPECT_TRUE(IsModelObjectSelected(restored)) << "after Undo the square is back under the press";
    ActiveModel->settings->Set<int16_t>(ModelField::kViewMode, 1);
  });
}

// The object menu's answers: a choice of "Move To Layer" moves the selection there and records
// the step; a choice the menu does not handle goes to the frame.
TEST_F(ViewPressesTest, TheObjectMenuIsAnswered) {
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    ModelObject* a = Square(20, -20, 60, ActiveModel->firstLayer);
    ModelLayer* second = CreateLayerForModeller("Second", 1, 1, nullptr);
    AppendModelLayer(ActiveModel, second);
    CurrentModelTool = kSelectModelTool;
    casarix::ScriptMenuChoice(kFirstActiveLayerCommand + 1);
    Press(VK_RBUTTON, ClientPointOf(35, -20, 0), false);
    EXPECT_EQ(a->layer, second);
    ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
    EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), LookupUiText("Move To Layer"));

    // In point selection, on a mesh of two rows: "Select Segment Points" selects the row of the
    // point pressed, "Select Extrude Points" its column.
    ActiveModel->settings->Set<uint8_t>(ModelField::kPointSelection, 1);
    ModelObject* mesh = NewModelObject(ModelObjectKind::OpenPath, 0, 0, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                       nullptr, nullptr, ActiveModel->firstLayer, nullptr);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) {
        const float at[3] = {150.0f + 30 * c, -20.0f - 40 * r, 0};
        AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, mesh), mesh);
      }
    mesh->rows = 2;
    AppendObjectToModelLayer(mesh, ActiveModel->firstLayer);
    RecomputeModelObjectExtents(mesh);
    for (const int choice : {kModelCmdSelectSegment, kModelCmdSelectExtrudePath}) {
      casarix::ClearMenuScript();
      casarix::SetMenuScripted(true);
      casarix::ScriptMenuChoice(choice);
      Press(VK_RBUTTON, ClientPointOf(180, -60, 0), false);  // the second row's middle point
      int selected = 0;
      for (ModelPoint* q = mesh->firstPoint; q; q = q->next) selected += q->selected;
      EXPECT_EQ(selected, choice == kModelCmdSelectSegment ? 3 : 2) << choice;
    }
  });
}

// A drag of the select tool from empty space selects what its band holds whole.
TEST_F(ViewPressesTest, ABandFromEmptySpaceSelectsWhatItHolds) {
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdView2dFront, 0));
    ModelObject* a = Square(20, -20, 30, ActiveModel->firstLayer);
    ModelObject* b = Square(100, -20, 30, ActiveModel->firstLayer);
    CurrentModelTool = kSelectModelTool;
    const POINT from = ClientPointOf(10, -10, 0), to = ClientPointOf(70, -60, 0);
    casarix::InjectMouseDown(CurrentModelView, VK_LBUTTON, from.x, from.y);
    for (int i = 1; i <= 4; ++i)
      casarix::InjectMouseMove(CurrentModelView, from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
    casarix::InjectMouseUp(CurrentModelView, VK_LBUTTON, to.x, to.y);
    Pump();
    EXPECT_TRUE(IsModelObjectSelected(a));
    EXPECT_FALSE(IsModelObjectSelected(b));
    EXPECT_GT(SelectionSize3d[0], 0.0f) << "the readouts follow";
  });
}

// A drag that leaves the view scrolls it one unit per call toward the point; inside it nothing.
TEST_F(ViewPressesTest, AutoScrollStepsOneUnitTowardThePoint) {
  Run([&](HWND frame) {
    HWND view = CurrentModelView;
    ASSERT_NE(view, nullptr);
    HWND across = ActiveModel->horizontalScrollBar, down = ActiveModel->verticalScrollBar;
    const int x0 = GetScrollPos(across, SB_CTL), y0 = GetScrollPos(down, SB_CTL);
    RECT client;
    GetClientRect(view, &client);
    HDC dc = GetDC(view);
    POINT inside{client.right / 2, client.bottom / 2}, right{client.right + 30, client.bottom / 2},
        above{client.right / 2, -30};
    DPtoLP(dc, &inside, 1);
    DPtoLP(dc, &right, 1);
    DPtoLP(dc, &above, 1);
    ReleaseDC(view, dc);
    EXPECT_FALSE(AutoScrollViewAtEdge(view, inside.x, inside.y));
    EXPECT_EQ(GetScrollPos(across, SB_CTL), x0);
    EXPECT_TRUE(AutoScrollViewAtEdge(view, right.x, right.y));
    EXPECT_EQ(GetScrollPos(across, SB_CTL), x0 + 1);
    EXPECT_TRUE(AutoScrollViewAtEdge(view, above.x, above.y));
    EXPECT_EQ(GetScrollPos(down, SB_CTL), y0 - 1);
    (void)frame;
  });
}

// The fly-around and zoom drags through the real view: the angles and the zoom follow the mouse;
// Escape in the middle puts the view back as it was before the press.
TEST_F(ViewPressesTest, ViewDragsFollowTheMouseAndEscapeRestores) {
  struct Case {
    int16_t tool;
    bool escape;
  };
  const Case cases[] = {{kFlyAroundTool, false}, {kFlyAroundTool, true}, {kZoomTool, false}, {kZoomTool, true}};
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdResetView, 0));
    Square(20, -20, 60, ActiveModel->firstLayer);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "tool " << c.tool << (c.escape ? " with Escape" : ""));
      ViewTiltDegrees = 20, ViewTurnDegrees = 330;
      PerspectiveOn = 0;
      ActiveModel->settings->Set<float>(ModelField::kZoom, 1.0f);
      CurrentModelTool = c.tool;
      const POINT from{300, 300};
      casarix::InjectDelay(2000);
      casarix::InjectMouseDown(CurrentModelView, VK_LBUTTON, from.x, from.y);
      casarix::InjectMouseMove(CurrentModelView, from.x, from.y);  // the drag's first reading
      casarix::InjectMouseMove(CurrentModelView, from.x + 10, from.y - 20);
      if (c.escape) casarix::InjectKeyDown(VK_ESCAPE);  // held while the mouse goes on
      casarix::InjectMouseMove(CurrentModelView, from.x + 20, from.y - 40);
      casarix::InjectMouseMove(CurrentModelView, from.x + 20, from.y - 40);
      casarix::InjectMouseUp(CurrentModelView, VK_LBUTTON, from.x + 20, from.y - 40);
      if (c.escape) casarix::InjectKeyUp(VK_ESCAPE);
      Pump();
      const float zoom = ActiveModel->settings->F(ModelField::kZoom);
      if (c.escape) {
        EXPECT_FLOAT_EQ(ViewTiltDegrees, 20.0f);
        EXPECT_FLOAT_EQ(ViewTurnDegrees, 330.0f);
        EXPECT_FLOAT_EQ(zoom, 1.0f);
      } else if (c.tool == kFlyAroundTool) {
        EXPECT_FLOAT_EQ(ViewTiltDegrees, 0.0f) << "40 up: 20 degrees";
        EXPECT_FLOAT_EQ(ViewTurnDegrees, 320.0f) << "20 right: 10 degrees";
      } else {
        EXPECT_GT(zoom, 1.0f) << "moving up zooms in";
      }
    }
    CurrentModelTool = kSelectModelTool;
  });
}

// The pointer drags the draw plane's origin from a handle: the floor plane's handle pulled up
// takes the floor's origin up to where the cursor let go (or back to where it was on Escape), and
// the marker shown meanwhile on a hidden grid leaves nothing behind.
TEST_F(ViewPressesTest, ThePointerDragsTheDrawPlanesOriginFromItsHandle) {
  struct Case {
    bool gridShown, escape;
  };
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << (c.gridShown ? "grid shown" : "grid hidden") << (c.escape ? ", Escape" : ""));
    Run([&](HWND frame) {
      ASSERT_TRUE(ModellerCommand(frame, kModelCmdResetView, 0));
      ModelSettings* s = ActiveModel->settings;
      s->Set<uint8_t>(ModelField::kGridVisible, c.gridShown ? 1 : 0);
      InvalidateRect(CurrentModelView, nullptr, TRUE);
      UpdateWindow(CurrentModelView);
      CurrentModelTool = kSelectModelTool;
      const float before = s->F(kDrawPlaneOriginY);
      const POINT from = ClientPointOf(0, before, 0), to{from.x, from.y - 40};
      casarix::InjectDelay(2000);
      casarix::InjectMouseDown(CurrentModelView, VK_LBUTTON, from.x, from.y);
      casarix::InjectMouseMove(CurrentModelView, from.x, from.y);
      casarix::InjectMouseMove(CurrentModelView, from.x, from.y - 20);
      if (c.escape) casarix::InjectKeyDown(VK_ESCAPE);
      casarix::InjectMouseMove(CurrentModelView, to.x, to.y);
      casarix::InjectMouseMove(CurrentModelView, to.x, to.y);
      casarix::InjectMouseUp(CurrentModelView, VK_LBUTTON, to.x, to.y);
      if (c.escape) casarix::InjectKeyUp(VK_ESCAPE);
      Pump();
      const float after = s->F(kDrawPlaneOriginY);
      if (c.escape) {
        EXPECT_EQ(after, before);
      } else {
        EXPECT_LT(after, before) << "up is smaller y";
        const POINT handle = ClientPointOf(0, after, 0);
        EXPECT_NEAR(handle.y, to.y, 2) << "the handle where the cursor let go";
      }
      int w = 0, h = 0;
      const std::vector<uint32_t> shown = casarix::CaptureWindowImage(CurrentModelView, &w, &h);
      InvalidateRect(CurrentModelView, nullptr, TRUE);
      UpdateWindow(CurrentModelView);
      EXPECT_EQ(casarix::CaptureWindowImage(CurrentModelView), shown) << "nothing of the marker stays";
    });
  }
}

// While the origin is dragged on a hidden grid its plane's marker is drawn in the view (the
// floor's cross at the origin's height, with its arrow); on a shown grid nothing is drawn over it.
TEST_F(ViewPressesTest, TheDrawPlaneMarkerShowsWhileTheOriginIsDraggedOnAHiddenGrid) {
  for (bool gridShown : {false, true}) {
    SCOPED_TRACE(gridShown ? "grid shown" : "grid hidden");
    Run([&](HWND frame) {
      ASSERT_TRUE(ModellerCommand(frame, kModelCmdResetView, 0));
      ModelSettings* s = ActiveModel->settings;
      s->Set<uint8_t>(ModelField::kGridVisible, gridShown ? 1 : 0);
      InvalidateRect(CurrentModelView, nullptr, TRUE);
      UpdateWindow(CurrentModelView);
      ProjectViewPointToDrawPlane(ViewTiltDegrees, ViewTurnDegrees, nullptr, nullptr, nullptr, nullptr, PerspectiveOn);
      const float origin[3] = {0, s->F(kDrawPlaneOriginY), 0};
      float v[3];
      ProjectModelPointToView(origin, v);
      const std::vector<uint32_t> plain = casarix::CaptureWindowImage(CurrentModelView);
      HDC dc = GetDC(CurrentModelView);
      ASSERT_TRUE(BeginDrawPlaneOriginDrag(dc, 2, static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1])));
      MoveDrawPlaneOrigin(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]) - 20);
      const std::vector<uint32_t> dragging = casarix::CaptureWindowImage(CurrentModelView);
      EndDrawPlaneOriginDrag();
      ReleaseDC(CurrentModelView, dc);
      ASSERT_EQ(dragging.size(), plain.size());
      size_t changed = 0;
      for (size_t i = 0; i < plain.size(); ++i) changed += plain[i] != dragging[i];
      if (gridShown)
        EXPECT_EQ(changed, 0u);
      else
        EXPECT_GT(changed, 200u) << "the cross along x and z and the arrow";
      Pump();
    });
  }
}

}  // namespace
