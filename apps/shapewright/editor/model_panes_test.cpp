// The object pane of the right-hand column in the real frame: which selections share it and what
// it shows for them, its form by the starting program's version, the typed move through its
// fields (Enter and Tab taken by the fields themselves, the beep setting never touched), and the
// pairs that change the selected paths as one step each.
#include "apps/shapewright/editor/model_panes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/editor/layer_dialogs.h"
#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/editor/side_pane_tabs.h"
#include "apps/shapewright/editor/view_points.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "core/text/localisation.h"
#include "platform/base/msgbox.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/menu_script.h"

namespace {

using casarix::testing::DialogDriver;

constexpr int kOpen = 9500, kClosed = 9501, kCapped = 9600, kUnCapped = 9601, kMoveX = 9100, kMoveY = 9101,
              kMoveZ = 9102, kLayerText = 9700;

class ModelPanesTest : public ModellerRunTest {
 protected:
  void TearDown() override {
    HubVersion = 12000;
    ModellerRunTest::TearDown();
  }
  // A square of kind `kind` at x on the active layer, its points selected or not.
  static ModelObject* Path(int16_t kind, float x, bool selected, uint8_t capped = 1, ModelObject* group = nullptr) {
    ModelObject* o = NewModelObject(kind, kind == ModelObjectKind::ClosedPath, 1, nullptr, nullptr, 1.0f, 6, 0,
                                    nullptr, nullptr, nullptr, group, ActiveModel->activeLayer, nullptr);
    const float corners[4][2] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    for (const auto& c : corners) {
      const float at[3] = {x + c[0], c[1], 0};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, selected, 0, nullptr, at, nullptr, nullptr, o), o);
    }
    o->rows = 1;
    o->capped = capped;
    if (group) AppendModelMember(o, group);
    else AppendObjectToModelLayer(o, ActiveModel->activeLayer);
    RecomputeModelObjectExtents(o);
    return o;
  }
  static void Refresh() {
    SidePaneTab = 0;
    RefreshModelPropertyPane(0);
    Pump();
  }
  static bool PaneShown() { return PropertyPaneWindow && IsWindow(PropertyPaneWindow) && IsWindowVisible(PropertyPaneWindow); }
  static std::string Field(int id) {
    char text[64] = {};
    GetDlgItemText(PropertyPaneWindow, id, text, sizeof text);
    return text;
  }
  static std::string Zero() {
    HWND pane = PropertyPaneWindow;
    WriteModelLengthField(pane, kMoveZ, 0, ActiveModel->settings, false, true);
    return Field(kMoveZ);
  }
};

// Each row: the selection made, whether the pane shows, how many objects it merged, and the
// state of the Open/Closed and Capped/UnCapped pairs.
TEST_F(ModelPanesTest, TheSelectionDecidesThePaneAndItsMergedValues) {
  struct Case {
    const char* name;
    void (*make)();
    bool shown;
    int merged;
    UINT open, closed, capped, uncapped;
  };
  const Case cases[] = {
      {"closed and open, capped and not",
       [] { Path(ModelObjectKind::ClosedPath, 0, true, 1), Path(ModelObjectKind::OpenPath, 50, true, 0); }, true, 2,
       0, 0, 0, 0},
      {"two closed capped", [] { Path(ModelObjectKind::ClosedPath, 0, true), Path(ModelObjectKind::ClosedPath, 50, true); },
       true, 2, 0, 1, 1, 0},
      {"a path and a line", [] { Path(ModelObjectKind::ClosedPath, 0, true), Path(ModelObjectKind::Line, 50, true); },
       false, 0, 0, 0, 0, 0},
      {"a selected and a free path",
       [] { Path(ModelObjectKind::OpenPath, 0, true, 0), Path(ModelObjectKind::ClosedPath, 50, false); }, true, 1, 1, 0,
       0, 1},
      {"only a group: its members",
       [] {
         ModelObject* g = NewModelObject(ModelObjectKind::Group, 0, 0, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                         nullptr, nullptr, ActiveModel->activeLayer, nullptr);
         AppendObjectToModelLayer(g, ActiveModel->activeLayer);
         Path(ModelObjectKind::ClosedPath, 0, true, 1, g), Path(ModelObjectKind::ClosedPath, 50, true, 1, g);
       },
       true, 2, 0, 1, 1, 0},
      {"nothing selected", [] { Path(ModelObjectKind::ClosedPath, 0, false); }, false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run([&](HWND) {
      c.make();
      Refresh();
      EXPECT_EQ(PaneShown(), c.shown);
      EXPECT_EQ(PropertyPaneCount, c.merged);
      if (!c.shown) return;
      DialogDriver d(PropertyPaneWindow);
      EXPECT_EQ(d.Checked(kOpen), c.open);
      EXPECT_EQ(d.Checked(kClosed), c.closed);
      EXPECT_EQ(d.Checked(kCapped), c.capped);
      EXPECT_EQ(d.Checked(kUnCapped), c.uncapped);
      EXPECT_EQ(d.Text(kLayerText), ActiveModel->activeLayer->name);
      EXPECT_EQ(d.Text(kMoveX), Zero());
    });
  }
}

TEST_F(ModelPanesTest, TheFormFollowsTheStartingProgramsVersion) {
  struct Case {
    int32_t hub;
    bool mapping, shading, translucency, reflectivity;
  };
  for (const Case& c : {Case{12000, true, true, true, true}, Case{9000, true, false, true, false},
                        Case{8000, false, false, false, false}, Case{7000, false, false, false, false}}) {
    SCOPED_TRACE(c.hub);
    Run([&](HWND) {
      HubVersion = c.hub;
      Path(ModelObjectKind::ClosedPath, 0, true);
      Refresh();
      ASSERT_TRUE(PaneShown());
      EXPECT_EQ(GetDlgItem(PropertyPaneWindow, 113) != nullptr, c.mapping);
      EXPECT_EQ(GetDlgItem(PropertyPaneWindow, 112) != nullptr, c.shading);
      EXPECT_EQ(GetDlgItem(PropertyPaneWindow, 601) != nullptr, c.translucency);
      EXPECT_EQ(GetDlgItem(PropertyPaneWindow, 621) != nullptr, c.reflectivity);
      EXPECT_NE(GetDlgItem(PropertyPaneWindow, kMoveX), nullptr);
    });
  }
}

// Typed into a Move field (read as the design's lengths are typed): 2 and Enter moves by 2 as one
// step and the field reads 0 again; past 250 feet beeps and puts the text back, moving nothing; Tab
// takes the text like Enter.
TEST_F(ModelPanesTest, TypedMovesTakeTheFieldOnEnterAndTab) {
  struct Case {
    int field;
    const char* typed;
    int key;
    bool moves;
    bool beep;
  };
  const Case cases[] = {
      {kMoveX, "2", VK_RETURN, true, false},
      {kMoveY, "3", VK_TAB, true, false},
      {kMoveZ, "-4", VK_RETURN, true, false},
      {kMoveX, "3001", VK_RETURN, false, true},  // inches: past 250 feet
      {kMoveX, "0", VK_RETURN, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Run([&](HWND) {
      ModelObject* o = Path(ModelObjectKind::ClosedPath, 0, true);
      PushUndoStateForModeller("Square");
      Refresh();
      ASSERT_TRUE(PaneShown());
      const float x0 = o->firstPoint->position[0], y0 = o->firstPoint->position[1], z0 = o->firstPoint->position[2];
      const int32_t steps = ModellerUndoRing.current;
      const std::string shown = Field(c.field);
      casarix::ClearBeepLog();
      DialogDriver d(PropertyPaneWindow);
      SetFocus(GetDlgItem(PropertyPaneWindow, c.field));
      d.Settle();
      d.Type(c.typed);
      d.Key(c.key);
      const float typed = c.beep ? 0 : ModelDesignToPoints(ParseModelLength(c.typed, ActiveModel->settings),
                                                             ActiveModel->settings);
      // The model's y runs opposite to the typed one.
      EXPECT_FLOAT_EQ(o->firstPoint->position[0], x0 + (c.field == kMoveX ? typed : 0));
      EXPECT_FLOAT_EQ(o->firstPoint->position[1], y0 - (c.field == kMoveY ? typed : 0));
      EXPECT_FLOAT_EQ(o->firstPoint->position[2], z0 - (c.field == kMoveZ ? typed : 0));
      const bool moved = c.moves;
      EXPECT_EQ(ModellerUndoRing.current, steps + (moved ? 1 : 0));
      if (moved) EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), LookupUiText("Move Objects"));
      EXPECT_EQ(Field(c.field), shown);
      EXPECT_EQ(casarix::BeepLog().size(), c.beep ? 1u : 0u);
    });
  }
}

// Enter and Tab never reach the warning beep's setting: the fields keep the keys themselves.
TEST_F(ModelPanesTest, EnterAndTabLeaveTheBeepSettingAlone) {
  Run([&](HWND) {
    Path(ModelObjectKind::ClosedPath, 0, true);
    Refresh();
    ASSERT_TRUE(PaneShown());
    BOOL before = FALSE;
    SystemParametersInfo(SPI_GETBEEP, 0, &before, 0);
    casarix::ClearBeepLog();
    DialogDriver d(PropertyPaneWindow);
    for (int field = kMoveX; field <= kMoveZ; ++field) {
      for (int i = 0; i < 100; ++i) {
        SetFocus(GetDlgItem(PropertyPaneWindow, field));
        d.Key(i % 2 ? VK_TAB : VK_RETURN);
        BOOL now = FALSE;
        SystemParametersInfo(SPI_GETBEEP, 0, &now, 0);
        ASSERT_EQ(now, before);
      }
    }
    EXPECT_TRUE(casarix::BeepLog().empty());
  });
}

// The pairs change every selected path as one labelled step; a click that changes nothing
// records none.
TEST_F(ModelPanesTest, PairsChangeTheSelectionAsOneStep) {
  Run([&](HWND) {
    ModelObject* a = Path(ModelObjectKind::ClosedPath, 0, true, 1);
    ModelObject* b = Path(ModelObjectKind::ClosedPath, 50, true, 0);
    ModelObject* free = Path(ModelObjectKind::ClosedPath, 100, false, 1);
    PushUndoStateForModeller("Squares");
    Refresh();
    DialogDriver d(PropertyPaneWindow);
    const int32_t steps = ModellerUndoRing.current;
    d.Click(kUnCapped);
    EXPECT_EQ(a->capped, 0);
    EXPECT_EQ(b->capped, 0);
    EXPECT_EQ(free->capped, 1);
    EXPECT_EQ(ModellerUndoRing.current, steps + 1);
    EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), LookupUiText("Object UnCapped"));
    EXPECT_EQ(d.Checked(kUnCapped), static_cast<UINT>(BST_CHECKED));
    d.Click(kUnCapped);
    EXPECT_EQ(ModellerUndoRing.current, steps + 1);
    d.Click(kOpen);
    EXPECT_EQ(a->closed, 0);
    EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), LookupUiText("Open Object"));
  });
}

// "Resize Object(s)..." opens the Object Size dialog in its small form beside the button, and
// its OK resizes the selection as one step.
TEST_F(ModelPanesTest, ResizeOpensTheSizeDialogBesideTheButton) {
  Run([&](HWND) {
    ModelObject* o = Path(ModelObjectKind::ClosedPath, 0, true);
    PushUndoStateForModeller("Square");
    Refresh();
    ASSERT_TRUE(PaneShown());
    DialogDriver pane(PropertyPaneWindow);
    RECT button{};
    GetWindowRect(pane.Item(9010), &button);
    RECT placed{};
    const auto width = [o] {
      float lo = 1e9f, hi = -1e9f;
      for (const ModelPoint* p = o->firstPoint; p; p = p->next) lo = std::min(lo, p->position[0]), hi = std::max(hi, p->position[0]);
      return hi - lo;
    };
    const float before = width();
    casarix::testing::RunModal([&] { pane.Click(9010); return 1; },
                               [&](DialogDriver& d) {
                                 GetWindowRect(d.dialog(), &placed);
                                 d.Click(8001);
                                 d.SetText(8010, "50");
                                 d.Click(IDOK);
                               });
    Pump();
    EXPECT_EQ(placed.right, button.left);
    EXPECT_NEAR((placed.top + placed.bottom) / 2, (button.top + button.bottom) / 2, 1);
    EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), LookupUiText("Scale Objects"));
    EXPECT_NEAR(width(), before / 2, 0.01);
  });
}

// Regression: "Adjust Curve..." was greyed. Pressed in the pane it opens the Curve Tension dialog
// of the frame's command, whose OK smooths the selection as one step.
TEST_F(ModelPanesTest, AdjustCurveOpensTheCurveTension) {
  Run([&](HWND) {
    Path(ModelObjectKind::ClosedPath, 0, true);
    PushUndoStateForModeller("Square");
    Refresh();
    ASSERT_TRUE(PaneShown());
    DialogDriver pane(PropertyPaneWindow);
    EXPECT_TRUE(IsWindowEnabled(pane.Item(9200)));
    std::string caption;
    casarix::testing::RunModal([&] { pane.Click(9200); return 1; },
                               [&](DialogDriver& d) {
                                 char text[64] = {};
                                 GetWindowText(d.dialog(), text, sizeof text);
                                 caption = text;
                                 d.SetText(6, "12");
                                 d.Click(IDOK);
                               });
    Pump();
    EXPECT_EQ(caption, LookupUiText("Curve Tension"));
    EXPECT_EQ(ActiveModel->settings->I16(ModelField::kCurveTension), 12);
    EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), LookupUiText("Smooth"));
  });
}

// The side pane's tabs choose the column: the object pane for tab 0, the layers pane for tab 1,
// neither for the library tabs.
TEST_F(ModelPanesTest, TheTabsChooseThePane) {
  Run([&](HWND) {
    Path(ModelObjectKind::ClosedPath, 0, true);
    const struct {
      int tab;
      bool shown;
      bool layers;
    } rows[] = {{0, true, false}, {1, true, true}, {2, false, false}, {0, true, false}, {4, false, false}, {1, true, true}};
    for (const auto& r : rows) {
      SCOPED_TRACE(r.tab);
      SelectSidePaneTab(r.tab);
      Pump();
      EXPECT_EQ(PaneShown(), r.shown);
      if (r.shown) EXPECT_EQ(GetDlgItem(PropertyPaneWindow, 350) != nullptr, r.layers);
    }
  });
}

// With nothing to show, the column belongs to a drawing tool (the object pane goes) or is empty
// (the pane waits hidden); the layers tab is always the current tool's. Each row starts from a
// shown object pane.
TEST_F(ModelPanesTest, WithNothingSelectedTheDrawingToolsTakeTheColumn) {
  enum Selection { None, PathAndLine, OnePath };
  struct Case {
    const char* name;
    int tab, tool;
    Selection selection;
    int16_t subject;
    bool paneLeft, shown;
  };
  const Case cases[] = {
      {"rectangle tool, nothing", 0, kModelToolRectangle, None, kModelToolRectangle, false, false},
      {"closed polygon tool, nothing", 0, kModelToolClosedPolygon, None, kModelToolClosedPolygon, false, false},
      {"open arc tool, nothing", 0, kModelToolOpenArc, None, kModelToolOpenArc, false, false},
      {"open curve tool, nothing", 0, kModelToolOpenCurve, None, kModelToolOpenCurve, false, false},
      {"closed curve tool, nothing", 0, kModelToolClosedCurve, None, -1, true, false},
      {"move tool, nothing", 0, kModelToolMoveResize, None, -1, true, false},
      {"rectangle tool, a path and a line", 0, kModelToolRectangle, PathAndLine, -1, true, false},
      {"rectangle tool, one path", 0, kModelToolRectangle, OnePath, -1, true, true},
      {"layers tab under the oval tool", 1, kModelToolOval, None, kModelToolOval, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run([&](HWND) {
      ModelObject* path = Path(ModelObjectKind::ClosedPath, 0, true);
      CurrentModelTool = kModelToolMoveResize;
      Refresh();
      ASSERT_TRUE(PaneShown());
      PropertyPaneSubject = -1;
      if (c.selection == None)
        for (ModelPoint* p = path->firstPoint; p; p = p->next) p->selected = 0;
      if (c.selection == PathAndLine) Path(ModelObjectKind::Line, 50, true);
      CurrentModelTool = static_cast<int16_t>(c.tool);
      SidePaneTab = c.tab;
      RefreshModelPropertyPane(0);
      Pump();
      EXPECT_EQ(PropertyPaneSubject, c.subject);
      EXPECT_EQ(PropertyPaneWindow != nullptr && IsWindow(PropertyPaneWindow), c.paneLeft);
      EXPECT_EQ(PaneShown(), c.shown);
      // A later selection brings the object pane back whatever went before.
      for (ModelPoint* p = path->firstPoint; p; p = p->next) p->selected = 1;
      CurrentModelTool = kModelToolMoveResize;
      Refresh();
      EXPECT_EQ(PaneShown(), c.selection != PathAndLine);
    });
  }
}

// Reflectivity fits the selection when any selected object has a level top: a closed capped box
// of two rows (its first row at the top) qualifies, the one-row square does not.
TEST_F(ModelPanesTest, ReflectivityFitsWhenAnySelectedObjectHasALevelTop) {
  struct Case {
    const char* name;
    bool boxCapped, boxSelected, squareSelected;
    bool fits;
  };
  const Case cases[] = {
      {"the box alone", true, true, false, true},
      {"the box, then a square", true, true, true, true},
      {"an uncapped box and a square", false, true, true, false},
      {"the square alone", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run([&](HWND) {
      ModelObject* box = Path(ModelObjectKind::ClosedPath, 0, c.boxSelected, c.boxCapped ? 1 : 0);
      box->rows = 2;  // (0, 0) (40, 0) above (40, 20) (0, 20)
      Path(ModelObjectKind::ClosedPath, 50, c.squareSelected);
      PaneCanReflect = !c.fits;
      Refresh();
      ASSERT_TRUE(PaneShown());
      EXPECT_EQ(PaneCanReflect, c.fits);
    });
  }
}

// The Move fields are written in the precision the Options menu chooses, at once.
TEST_F(ModelPanesTest, TheFieldsFollowThePrecision) {
  Run([&](HWND frame) {
    Path(ModelObjectKind::ClosedPath, 0, true);
    Refresh();
    ASSERT_TRUE(PaneShown());
    std::vector<std::string> shown;
    for (int id = kModelCmdPrecisionWhole; id <= kModelCmdPrecisionFeetInches; ++id) {
      ModellerCommand(frame, id, 0);
      Pump();
      EXPECT_EQ(Field(kMoveX), Zero()) << id;
      shown.push_back(Field(kMoveX));
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_GT(std::unique(shown.begin(), shown.end()) - shown.begin(), 1);
  });
}

// "Move To layer" lists the layers, the selection's own checked, and moves the selection to the
// one chosen as one step; cancelling the menu changes nothing.
TEST_F(ModelPanesTest, MoveToLayerMovesTheSelectionToTheLayerChosen) {
  for (const UINT chosen : {0u, 10002u}) {
    SCOPED_TRACE(chosen);
    Run([&](HWND) {
      std::snprintf(ActiveModel->firstLayer->name, sizeof ActiveModel->firstLayer->name, "A");
      AppendModelLayer(ActiveModel, CreateLayerForModeller("B", 1, 1, nullptr));
      Path(ModelObjectKind::ClosedPath, 0, true);
      PushUndoStateForModeller("Square");
      Refresh();
      ASSERT_TRUE(PaneShown());
      const int32_t steps = ModellerUndoRing.current;
      casarix::ScriptMenuChoice(chosen);
      DialogDriver(PropertyPaneWindow).Click(9701);
      Pump();
      ASSERT_FALSE(casarix::MenuTrackLog().empty());
      const casarix::MenuTrackRecord& shown = casarix::MenuTrackLog().back();
      ASSERT_EQ(shown.items.size(), 2u);
      EXPECT_EQ(shown.items[0].text, "A");
      EXPECT_TRUE(shown.items[0].state & MF_CHECKED);
      EXPECT_FALSE(shown.items[1].state & MF_CHECKED);
      const std::vector<std::string> moved = {"A:1:0:active", "B:1:1"}, kept = {"A:1:1:active", "B:1:0"};
      EXPECT_EQ(ModelLayerSummary(), chosen ? moved : kept);
      EXPECT_EQ(ModellerUndoRing.current, steps + (chosen ? 1 : 0));
      if (chosen) EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), LookupUiText("Move To Layer"));
    });
  }
}

// Undo and Redo read another design back: the pane follows its selection at once.
TEST_F(ModelPanesTest, ThePaneFollowsUndoAndRedo) {
  Run([&](HWND frame) {
    PushUndoStateForModeller("Empty");
    Path(ModelObjectKind::ClosedPath, 0, true);
    PushUndoStateForModeller("Square");
    Refresh();
    ASSERT_TRUE(PaneShown());
    ModellerCommand(frame, kModelCmdUndo, 0);
    Pump();
    EXPECT_FALSE(PaneShown());
    ModellerCommand(frame, kModelCmdRedo, 0);
    Pump();
    EXPECT_TRUE(PaneShown());
    EXPECT_EQ(PropertyPaneCount, 1);
  });
}

// The layers pane on the layers "A" (drawing layer, one object), "a" (two objects) and "B"
// (hidden, none): each button acts on the entry picked, told apart by its place and not by its
// name; each row gives the layers left ("name:visible:objects"), the step recorded (none for show
// and hide) and the messages shown.
TEST_F(ModelPanesTest, TheLayersPaneActsOnTheEntryPicked) {
  using Script = std::function<void(DialogDriver&)>;
  struct Case {
    const char* name;
    Script act;
    std::vector<std::string> layers;
    const char* step;
    std::vector<std::string> messages;
  };
  const std::vector<std::string> unchanged = {"A:1:1:active", "a:1:2", "B:0:0"};
  // Answers the pane's name dialog opened by clicking `button`: `typed`, then OK; a refused name
  // keeps it open, and it is then cancelled.
  const auto name = [](DialogDriver& d, int button, const char* typed, bool refused) {
    casarix::testing::RunModal([&] { d.Click(button); return 1; },
                               [&](DialogDriver& n) {
                                 n.SetText(10, typed);
                                 n.Click(IDOK);
                                 EXPECT_EQ(IsWindow(n.dialog()) && IsWindowVisible(n.dialog()), refused) << typed;
                                 if (IsWindow(n.dialog()) && IsWindowVisible(n.dialog())) n.Click(IDCANCEL);
                               });
  };
  const std::string removeQuestion = "Objects on this layer will be lost, continue?";
  const std::vector<Case> cases = {
      {"hide a", [](DialogDriver& d) { d.Choose(350, 1); d.Click(401); }, {"A:1:1:active", "a:0:2", "B:0:0"}, nullptr, {}},
      {"show B", [](DialogDriver& d) { d.Choose(350, 2); d.Click(400); }, {"A:1:1:active", "a:1:2", "B:1:0"}, nullptr, {}},
      {"hide the drawing layer: nothing", [](DialogDriver& d) { d.Choose(350, 0); d.Click(401); }, unchanged, nullptr, {}},
      {"rename a to C", [&](DialogDriver& d) { d.Choose(350, 1); name(d, 450, "C", false); },
       {"A:1:1:active", "C:1:2", "B:0:0"}, "Rename Layer", {}},
      {"rename a to its own name or another's in any case",
       [&](DialogDriver& d) {
         d.Choose(350, 1);
         name(d, 450, "a", true);
         name(d, 450, "b", true);
       },
       unchanged, nullptr, {}},
      {"remove a with its objects", [](DialogDriver& d) { d.Choose(350, 1); d.Click(451); }, {"A:1:1:active", "B:0:0"},
       "Delete Layer", {removeQuestion}},
      {"remove the drawing layer: refused", [](DialogDriver& d) { d.Choose(350, 0); d.Click(451); }, unchanged, nullptr,
       {"This layer is the current drawing layer and cannot be removed."}},
      {"new D", [&](DialogDriver& d) { name(d, 300, "D", false); }, {"A:1:1:active", "a:1:2", "B:0:0", "D:1:0"},
       "New Layer", {}},
      {"a drawing layer chosen", [](DialogDriver& d) { d.Choose(100, 1); }, {"A:1:1", "a:1:2:active", "B:0:0"},
       "Active Layer", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run([&](HWND) {
      ModelLayer* first = ActiveModel->firstLayer;
      std::snprintf(first->name, sizeof first->name, "A");
      Path(ModelObjectKind::ClosedPath, 0, false);
      ModelLayer* second = CreateLayerForModeller("a", 1, 1, nullptr);
      AppendModelLayer(ActiveModel, second);
      for (float x : {0.0f, 50.0f}) {
        ModelLayer* keep = ActiveModel->activeLayer;
        ActiveModel->activeLayer = second;
        Path(ModelObjectKind::ClosedPath, x, false);
        ActiveModel->activeLayer = keep;
      }
      AppendModelLayer(ActiveModel, CreateLayerForModeller("B", 0, 1, nullptr));
      PushUndoStateForModeller("Layers");
      SidePaneTab = 1;
      RefreshModelPropertyPane(1);
      Pump();
      ASSERT_TRUE(PaneShown());
      DialogDriver d(PropertyPaneWindow);
      EXPECT_EQ(d.State(350).selection, 0);
      char entry[300] = {};
      SendMessage(d.Item(350), LB_GETTEXT, 2, (LPARAM)entry);
      EXPECT_STREQ(entry, "  B");
      std::vector<std::string> messages;
      casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& m) {
        messages.push_back(m.text);
        return (m.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
      });
      const int32_t steps = ModellerUndoRing.current;
      c.act(d);
      Pump();
      EXPECT_EQ(ModelLayerSummary(), c.layers);
      EXPECT_EQ(messages, c.messages);
      EXPECT_EQ(ModellerUndoRing.current, steps + (c.step ? 1 : 0));
      if (c.step) EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), LookupUiText(c.step));
      // The list follows the design.
      EXPECT_EQ((int)SendMessage(d.Item(350), LB_GETCOUNT, 0, 0), (int)c.layers.size());
      casarix::SetMessageBoxResponder(nullptr);
    });
  }
}

}  // namespace
