// Shapewright's dispatcher, menus, design windows and keys, run through the real frame of the
// program started in this process: every id of the table, the layer ids, the no-design gate, the
// commands that send others, the menu bar's states and texts, the title modes and the close
// question of a design window.
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/editor/model_render.h"
#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/model_menus.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/editor/view_points.h"
#include "core/text/localisation.h"
#include "platform/base/help.h"
#include "platform/base/help_book.h"
#include "platform/ui/dialog.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/menu_script.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/startup.h"
#include "shell/testing/add_on_run.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/window_golden.h"

namespace {

namespace F = ModelCommandField;

class ModelCommandsTest : public casarix::testing::AddOnRunTest {
 protected:
  void SetUp() override {
    AddOnRunTest::SetUp();
    std::filesystem::current_path(folder_.disk());
    ModellerMessagesRegistered = false;
    casarix::SetCommonDialogsScripted(true);
    Passed().clear();
  }
  void TearDown() override {
    casarix::ClearCommonDialogScript();
    AddOnRunTest::TearDown();
    SetProgramProfile(CasarixProfile());
    HubVersion = 12000;
    ActiveFileVersion = kModelFileVersionCurrent;
    // The commands' choices (the eye distance, the rotation origin, the view) go back with it.
    ResetModelCommandState();
    ResetModellerState();
  }
  // Runs the modeller stand-alone with a new design; `body` gets the frame.
  void Run(std::function<void(HWND)> body) { RunModellerOnNewDesign(std::move(body), Pump); }
  static bool Command(HWND frame, int id, LPARAM lParam = 0) {
    return ModellerCommand(frame, static_cast<WPARAM>(id), lParam);
  }
  // A closed square of four points on the active layer.
  static ModelObject* Square(float x, bool selected) {
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, ActiveModel->activeLayer, nullptr);
    const float corners[4][2] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    for (const auto& c : corners) {
      const float at[3] = {x + c[0], 0, c[1]};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, selected, 0, nullptr, at, nullptr, nullptr, o), o);
    }
    o->rows = 1;
    AppendObjectToModelLayer(o, ActiveModel->activeLayer);
    return o;
  }
  static void AddLayer(const char* name) {
    AppendModelLayer(ActiveModel, CreateLayerForModeller(name, 1, 1, nullptr));
  }
  // The WM_COMMAND ids the active design window was handed.
  static std::vector<int>& Passed() {
    static std::vector<int> ids;
    return ids;
  }
  static WNDPROC& Original() {
    static WNDPROC proc = nullptr;
    return proc;
  }
  static LRESULT CALLBACK Listening(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_COMMAND) Passed().push_back(LOWORD(wp));
    return CallWindowProc(Original(), w, m, wp, lp);
  }
  static void ListenToDesignWindow() {
    HWND window = ActiveModelDesignWindow();
    Original() = reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_WNDPROC));
    SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Listening));
  }
  static const char* Undone() { return UndoStepLabel(ModellerUndoRing); }
};

// Regression: "Center On Object" (5386) put the working area back in the middle of the view
// instead of the selection. A square far off to the side of a scrolled view comes to its middle.
TEST_F(ModelCommandsTest, CenterOnObjectBringsTheSelectionToTheViewsMiddle) {
  Run([](HWND frame) {
    Square(-900, true);
    Square(0, false);
    if (HDC dc = GetDC(CurrentModelView)) {
      POINT org{};
      GetWindowOrgEx(dc, &org);
      SetWindowOrgEx(dc, org.x + 240, org.y - 120, nullptr);
      ReleaseDC(CurrentModelView, dc);
    }
    const float middle[3] = {-890, 0, 10};
    auto onScreen = [&] {
      ProjectViewPointToDrawPlane(ViewTiltDegrees, ViewTurnDegrees, nullptr, nullptr, nullptr, nullptr, PerspectiveOn);
      float view[3];
      ProjectModelPointToView(middle, view);
      POINT p{static_cast<LONG>(std::lround(view[0])), static_cast<LONG>(std::lround(view[1]))};
      HDC dc = GetDC(CurrentModelView);
      LPtoDP(dc, &p, 1);
      ReleaseDC(CurrentModelView, dc);
      return p;
    };
    RECT client;
    GetClientRect(CurrentModelView, &client);
    const POINT before = onScreen();
    EXPECT_GT(std::abs(before.x - client.right / 2) + std::abs(before.y - client.bottom / 2), 100)
        << "the square starts away from the middle";
    ASSERT_TRUE(Command(frame, kModelCmdCenterOnSelection));
    const POINT after = onScreen();
    EXPECT_NEAR(after.x, client.right / 2, 2);
    EXPECT_NEAR(after.y, client.bottom / 2, 2);
  });
}

// Every id of the table through the frame, on a design with one selected and one free square:
// a recorded step always carries the table's label, a command without a label records none, and
// only the refused ids answer false.
TEST_F(ModelCommandsTest, EveryIdOfTheTableRunsAndRecordsOnlyItsLabel) {
  Run([](HWND frame) {
    ASSERT_NE(ActiveModel, nullptr);
    const std::vector<int> skipped = {kModelCmdExit,   kModelCmdNew,        kModelCmdClose,
                                      kModelCmdCloseAll, kModelCmdOpenHandOver, kModelCmdAbout};
    const std::vector<int> refused = {kModelCmdCascade, kModelCmdTileHorizontally, kModelCmdArrangeIcons,
                                      kModelCmdTileVertically};
    int ran = 0;
    for (const ModellerCommandEntry& e : ModellerCommandTable()) {
      for (int id = e.first; id <= e.last; ++id) {
        if (std::find(skipped.begin(), skipped.end(), id) != skipped.end()) continue;
        SCOPED_TRACE(id);
        if (ActiveModel->activeLayer->firstObject == nullptr) Square(0, true), Square(40, false);
        SetObjectSelectionMode(ActiveModel->activeLayer->firstObject, kDetectAll);
        SetObjectSelectionMode(ActiveModel->activeLayer->firstObject, kSelect);
        const int32_t before = ModellerUndoRing.current;
        const bool done = Command(frame, id);
        ++ran;
        const bool expectRefused = std::find(refused.begin(), refused.end(), id) != refused.end();
        EXPECT_EQ(done, !expectRefused);
        // Undo and Redo move through the ring; every other change of it is a recorded step.
        if (ModellerUndoRing.current != before && id != kModelCmdUndo && id != kModelCmdRedo) {
          ASSERT_NE(e.undoLabel, nullptr) << "a step without a label";
          EXPECT_STREQ(Undone(), LookupUiText(e.undoLabel));
        }
      }
    }
    EXPECT_GT(ran, 150);
    EXPECT_TRUE(ModellerUndoRing.enabled);
  });
}

// Regression: the eye distance 800 and the rotation origin shown, chosen from the menus by one
// test, stayed for the tests after it in the same process, whose wire-frame pictures moved by a
// pixel. The modeller's resets put every such choice back as the program starts with it: a
// design drawn after them looks as the first design of a fresh run, and each choice did change
// the picture.
TEST_F(ModelCommandsTest, TheMenusChoicesOfOneRunAreGoneAfterTheResets) {
  const auto picture = [](HWND frame, const std::vector<int>& choices) {
    Square(-30, false);
    for (int id : choices) EXPECT_TRUE(Command(frame, id)) << id;
    casarix::testing::SizeWindowForClient(frame, CurrentModelView, 240, 180);
    Command(frame, kModelCmdPerspective);
    Pump();
    RedrawWindow(CurrentModelView, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return casarix::CaptureWindowImage(CurrentModelView);
  };
  std::vector<uint32_t> first;
  Run([&](HWND frame) { first = picture(frame, {}); });
  ASSERT_FALSE(first.empty());
  for (int choice : {kModelCmdEyeDistance800, kModelCmdEyeDistance400, kModelCmdRotationOrigin}) {
    SCOPED_TRACE(choice);
    std::vector<uint32_t> chosen, after;
    Run([&](HWND frame) { chosen = picture(frame, {choice, kModelCmdApplyMatching, kModelCmdDisplayCm + 2}); });
    EXPECT_TRUE(chosen != first) << "the choice shows";
    ResetModelCommandState();
    ResetModellerState();
    EXPECT_EQ(PerspectiveDistance, 600.0f);
    EXPECT_EQ(RotationOriginVisible, 0);
    EXPECT_EQ(MaterialApplyMode, 0);
    EXPECT_EQ(MetricDisplayUnit, kDisplayCentimetres);
    EXPECT_TRUE(PerspectiveOn);
    EXPECT_EQ(CurrentModelView, nullptr);
    Run([&](HWND frame) { after = picture(frame, {}); });
    EXPECT_TRUE(after == first) << "drawn as in a fresh run";
  }
}

// What particular commands do to a known design.
TEST_F(ModelCommandsTest, CommandsChangeTheDesignAndRecordTheirSteps) {
  Run([](HWND frame) {
    ModelSettings* s = ActiveModelSettings();
    ModelObject* kept = Square(40, false);
    ModelObject* square = Square(0, true);
    struct Case {
      int id;
      const char* step;  // null: none
      std::function<bool()> check;
    };
    const Case cases[] = {
        {kModelCmdFloorGrid, "Activate Floor Grid", [&] { return s->I16(F::kDrawPlane) == 2; }},
        {kModelCmdSideGrid, "Activate Side Grid", [&] { return s->I16(F::kDrawPlane) == 3 && s->U8(F::kPlaneLimits + 2); }},
        {kModelCmdGridVisible, nullptr, [&] { return s->U8(F::kGridVisible) == 0; }},
        {kModelCmdDrawFromCenter, nullptr, [&] { return s->U8(F::kDrawFromCentre) == 1; }},
        {kModelCmdEyeDistance800, nullptr, [] { return PerspectiveDistance == 800.0f; }},
        {kModelCmdAlignTopLeft, "Align To Grid", [] { return true; }},
        {kModelCmdGridSize, nullptr, [] { return true; }},  // a cancelled dialog records nothing
        // Turned over about its own middle on the side plane's horizontal axis, z: the corner at
        // z 0 goes to z 20, x stays.
        {kModelCmdFlipHorizontal, "Flip Horz",
         [&] { return square->firstPoint->position[2] == 20.0f && square->firstPoint->position[0] == 0.0f; }},
        {kModelCmdClear, "Delete", [&] { return CountModelObjects() == 1 && ActiveModel->activeLayer->firstObject == kept; }},
        {kModelCmdClear, nullptr, [] { return CountModelObjects() == 1; }},  // nothing left selected
        {kModelCmdResetColorEntries, "Reset Color Entries", [] { return true; }},
        {kModelCmdCamera3dTop, nullptr,
         [&] { return ViewTiltDegrees == 90.0f && ViewTurnDegrees == 0.0f && PerspectiveOn && s->I16(F::kDrawPlane) == 2; }},
        {kModelCmdView2dLeft, nullptr, [&] { return !PerspectiveOn && AxisViewSelected && s->I16(F::kDrawPlane) == 3; }},
        {kModelCmdShadedView, nullptr, [&] { return s->I16(F::kRenderStyle) == 6 && s->I16(F::kViewMode) == 2; }},
        {kModelCmdPointSelection, nullptr,
         [&] { return s->U8(ModelField::kPointSelection) && s->I16(F::kRenderStyle) == 1 && s->I16(F::kViewMode) == 1; }},
        {kModelCmdResetView, nullptr, [&] { return PerspectiveOn && ViewTiltDegrees == 20.0f && ViewTurnDegrees == 330.0f; }},
        {kModelCmdFinalLow, nullptr, [&] { return s->I32(F::kPassCount) == 4; }},
        {kModelCmdPrecisionThree, nullptr,
         [&] { return s->I16(F::kPrecision) == 5061 && (s->Get<uint32_t>(ModelField::kFormatFlags) & 0x8000); }},
        {kModelCmdTitleAxes, nullptr, [] {
           char title[64] = {};
           GetWindowText(ActiveModelDesignWindow(), title, sizeof title);
           return std::string(title) == "X-Y";
         }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      const int32_t before = ModellerUndoRing.current;
      EXPECT_TRUE(Command(frame, c.id));
      EXPECT_TRUE(c.check());
      if (c.step) {
        EXPECT_NE(ModellerUndoRing.current, before);
        EXPECT_STREQ(Undone(), c.step);
      } else {
        EXPECT_EQ(ModellerUndoRing.current, before);
      }
    }
    // Undo takes the deletion back.
    while (CountModelObjects() < 2 && UndoStepLabel(ModellerUndoRing)) Command(frame, kModelCmdUndo);
    EXPECT_EQ(CountModelObjects(), 2);
    // Object Size with nothing selected is refused with its message.
    SetListSelectionForModeller(ActiveModel->firstLayer, kDeselect, false);
    std::string told;
    casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
      told = b.text;
      return IDOK;
    });
    EXPECT_FALSE(Command(frame, kModelCmdObjectSize));
    EXPECT_EQ(told, "Nothing is selected.  Please select an object before choosing this option.");
  });
}

TEST_F(ModelCommandsTest, LayerIdsWithOneAndThreeLayers) {
  Run([](HWND frame) {
    ListenToDesignWindow();
    EXPECT_TRUE(Command(frame, kModelCmdFirstActiveLayer));
    EXPECT_STREQ(Undone(), "Active Layer");
    EXPECT_FALSE(Command(frame, kModelCmdFirstActiveLayer + 1)) << "no second layer";
    EXPECT_EQ(Passed(), std::vector<int>{kModelCmdFirstActiveLayer + 1}) << "passed on to the design window";
    EXPECT_FALSE(Command(frame, 7777));
    EXPECT_EQ(Passed().back(), 7777);
    EXPECT_FALSE(Command(frame, 0));

    AddLayer("Second");
    AddLayer("Third");
    ModelLayer* first = ActiveModel->firstLayer;
    ModelLayer* second = first->next;
    ModelLayer* third = second->next;
    EXPECT_TRUE(Command(frame, kModelCmdFirstActiveLayer + 2));
    EXPECT_EQ(ActiveModel->activeLayer, third);
    EXPECT_TRUE(Command(frame, kModelCmdFirstVisibleLayer + 1));
    EXPECT_FALSE(second->visible);
    EXPECT_STREQ(Undone(), "Layer Visible");
    EXPECT_TRUE(Command(frame, kModelCmdFirstVisibleLayer + 2));
    EXPECT_TRUE(third->visible) << "the active layer stays visible";
    EXPECT_TRUE(Command(frame, kModelCmdHideAllLayers));
    EXPECT_TRUE(!first->visible && !second->visible && third->visible);
    EXPECT_TRUE(Command(frame, kModelCmdShowAllLayers));
    EXPECT_TRUE(first->visible && second->visible && third->visible);
    EXPECT_TRUE(Command(frame, kModelCmdShowActiveLayerOnly));
    EXPECT_TRUE(ShowActiveLayerOnly && !first->visible && !second->visible);
    EXPECT_TRUE(Command(frame, kModelCmdShowActiveLayerOnly));
    EXPECT_FALSE(ShowActiveLayerOnly);
    EXPECT_FALSE(first->visible) << "the second time only clears the mode";
    EXPECT_STREQ(Undone(), "Show Active Layer Only");
    // Making a layer active keeps the title of the title mode.
    ActiveModelSettings()->Set<int16_t>(F::kTitleMode, kModelCmdTitleLayer);
    EXPECT_TRUE(Command(frame, kModelCmdFirstActiveLayer + 1));
    char title[64] = {};
    GetWindowText(ActiveModelDesignWindow(), title, sizeof title);
    EXPECT_STREQ(title, "Second");
  });
}

// With no design open a command asks whether to make one; Yes makes it.
TEST_F(ModelCommandsTest, WithoutADesignTheGateOffersANewOne) {
  Run([](HWND frame) {
    SendMessage(frame, WM_COMMAND, kModelCmdCloseAll, 0);
    ASSERT_EQ(ModelDesignWindowCount(), 0);
    std::string asked;
    casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
      asked = b.text;
      return IDYES;
    });
    EXPECT_FALSE(Command(frame, kModelCmdUndo));
    EXPECT_NE(asked.find("No design windows are open."), std::string::npos);
    EXPECT_EQ(ModelDesignWindowCount(), 0) << "the new design is posted, not made at once";
    for (int i = 0; i < 20; ++i) Pump();
    EXPECT_EQ(ModelDesignWindowCount(), 1);
  });
}

// The menu bar as the model stands: greyed, checked and labelled items read back.
TEST_F(ModelCommandsTest, TheMenusTellTheTruth) {
  Run([](HWND frame) {
    const auto state = [](int id) { return GetMenuState(ModellerMenu, id, MF_BYCOMMAND); };
    const auto greyed = [&](int id) { return (state(id) & MF_GRAYED) != 0; };
    const auto checked = [&](int id) { return (state(id) & MF_CHECKED) != 0; };
    const auto text = [](int id) {
      char t[128] = {};
      GetMenuString(ModellerMenu, id, t, sizeof t, MF_BYCOMMAND);
      return std::string(t);
    };
    struct Case {
      const char* what;
      bool selection;
      int32_t hub, version;
    };
    for (const Case& c : {Case{"nothing selected", false, 12000, 10002}, Case{"a selection", true, 12000, 10002},
                          Case{"Casarix 8000", true, 8000, 10001}, Case{"Casarix 7000", false, 7000, 10000}}) {
      SCOPED_TRACE(c.what);
      HubVersion = c.hub;
      ActiveFileVersion = c.version;
      while (ActiveModel->activeLayer->firstObject) FreeModelObject(ActiveModel->activeLayer->firstObject);
      Square(0, c.selection);
      SendMessage(frame, WM_INITMENU, reinterpret_cast<WPARAM>(ModellerMenu), 0);
      for (int id : {kModelCmdCut, kModelCmdCopy, kModelCmdClear, kModelCmdGroup, kModelCmdLock, kModelCmdDuplicateObject,
                     kModelCmdExtrude, kModelCmdRotate, kModelCmdRevolve, kModelCmdObjectSize})
        EXPECT_EQ(greyed(id), !c.selection) << id;
      for (int id : {kModelCmdTranslucency, kModelCmdPlanarMapping, kModelCmdSurfaceMapping})
        EXPECT_EQ(greyed(id), !c.selection || c.hub < 9000) << id;
      EXPECT_TRUE(greyed(kModelCmdPaste)) << "the paste buffer is empty";
      EXPECT_EQ(greyed(kModelCmdExport80), c.version < 10002);
      EXPECT_EQ(greyed(kModelCmdExport70), c.version < 10001);
    }
    // Undo's text after New and after a step; the checks of the view and the options.
    ResetUndoRing(ModellerUndoRing);
    SendMessage(frame, WM_INITMENU, reinterpret_cast<WPARAM>(ModellerMenu), 0);
    EXPECT_EQ(text(kModelCmdUndo), "&Undo\tCtrl+Z");
    EXPECT_TRUE(greyed(kModelCmdUndo));
    Command(frame, kModelCmdFrontGrid);
    Command(frame, kModelCmdWireFrame);
    SendMessage(frame, WM_INITMENU, reinterpret_cast<WPARAM>(ModellerMenu), 0);
    EXPECT_EQ(text(kModelCmdUndo), "&Undo Activate Front Grid\tCtrl+Z");
    EXPECT_FALSE(greyed(kModelCmdUndo));
    EXPECT_TRUE(greyed(kModelCmdRedo));
    EXPECT_TRUE(checked(kModelCmdFrontGrid) && !checked(kModelCmdFloorGrid));
    EXPECT_TRUE(checked(kModelCmdWireFrame) && !checked(kModelCmdShadedView));
    EXPECT_FALSE(greyed(kModelCmdPrintWireFrame));
    EXPECT_TRUE(greyed(kModelCmdPrintLow));
    Command(frame, kModelCmdUndo);
    SendMessage(frame, WM_INITMENU, reinterpret_cast<WPARAM>(ModellerMenu), 0);
    EXPECT_EQ(text(kModelCmdRedo), "&Redo Activate Front Grid\tCtrl+Y");
    // The precision submenu: built for the units, never twice however often the menu opens.
    HMENU options = GetSubMenu(ModellerMenu, GetMenuItemCount(ModellerMenu) - 3);
    const int items = GetMenuItemCount(options);
    for (int i = 0; i < 10; ++i) SendMessage(frame, WM_INITMENU, reinterpret_cast<WPARAM>(ModellerMenu), 0);
    EXPECT_EQ(GetMenuItemCount(options), items);
    EXPECT_EQ(GetMenuState(ModellerMenu, kModelCmdPrecisionPlaceholder, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_EQ(text(kModelCmdPrecisionFeetInches), "0'-0\"");
    EXPECT_TRUE(checked(kModelCmdPrecisionFeetInches)) << "the settings' choice";
    EXPECT_EQ(GetMenuState(ModellerMenu, kModelCmdDisplayCm, MF_BYCOMMAND), 0xFFFFFFFFu) << "not in English";
  });
}

// Closing a changed design window asks to save; Cancel keeps it, and Yes with a cancelled save
// too. A design that matches its file closes without the question.
// Every rendering style is chosen from View > 3D Rendering Style: each of styles 2 to 5 switches to
// the 3D view in its style, and only its own item is checked; without the render window's context
// the shaded styles' items are greyed and cannot be chosen.
TEST_F(ModelCommandsTest, EveryRenderingStyleIsChosenFromTheViewMenu) {
  Run([](HWND frame) {
    ModelSettings* s = ActiveModelSettings();
    const int viewMenu = GetMenuItemCount(ModellerMenu) - 2;
    const int items[] = {kModelCmdWireFrame, kModelCmdShadedView, kModelCmdStyle2, kModelCmdStyle3, kModelCmdStyle4,
                         kModelCmdStyle5};
    const auto choose = [&](int id) {
      casarix::ScriptMenuChoice(static_cast<UINT>(id));
      casarix::OpenMenuBar(frame, viewMenu);
      Pump();
    };
    struct Case {
      int id;
      int16_t style, viewMode;
    };
    for (const Case c : {Case{kModelCmdStyle2, 2, 2}, Case{kModelCmdWireFrame, 1, 1}, Case{kModelCmdStyle3, 3, 2},
                         Case{kModelCmdStyle4, 4, 2}, Case{kModelCmdStyle5, 5, 2}, Case{kModelCmdShadedView, 6, 2}}) {
      SCOPED_TRACE(c.id);
      choose(c.id);
      EXPECT_EQ(s->I16(F::kRenderStyle), c.style);
      EXPECT_EQ(s->I16(F::kViewMode), c.viewMode);
      SendMessage(frame, WM_INITMENU, reinterpret_cast<WPARAM>(ModellerMenu), 0);
      for (int id : items) {
        const UINT state = GetMenuState(ModellerMenu, id, MF_BYCOMMAND);
        ASSERT_NE(state, 0xFFFFFFFFu) << id << " is in the menu";
        EXPECT_EQ((state & MF_CHECKED) != 0, id == c.id) << id;
        EXPECT_FALSE(state & MF_GRAYED) << id;
      }
    }
    choose(kModelCmdWireFrame);
    // Without a context the shaded styles cannot be drawn.
    const HGLRC context = ModelRender.glContext;
    ModelRender.glContext = nullptr;
    SendMessage(frame, WM_INITMENU, reinterpret_cast<WPARAM>(ModellerMenu), 0);
    for (int id : items)
      EXPECT_EQ((GetMenuState(ModellerMenu, id, MF_BYCOMMAND) & MF_GRAYED) != 0, id != kModelCmdWireFrame) << id;
    choose(kModelCmdStyle3);
    EXPECT_EQ(s->I16(F::kRenderStyle), 1);
    EXPECT_EQ(s->I16(F::kViewMode), 1);
    ModelRender.glContext = context;
    casarix::ClearMenuScript();
  });
}

TEST_F(ModelCommandsTest, ClosingADesignWindowAsksFirst) {
  Run([](HWND frame) {
    std::vector<std::string> unchanged;
    casarix::SetMessageBoxResponder([&unchanged](const casarix::MessageBoxRecord& b) {
      unchanged.push_back(b.text);
      return IDCANCEL;
    });
    SendMessage(frame, WM_COMMAND, kModelCmdClose, 0);
    EXPECT_TRUE(unchanged.empty());
    EXPECT_EQ(ModelDesignWindowCount(), 0);
    SendMessage(frame, WM_COMMAND, kModelCmdNew, 0);
    ASSERT_EQ(ModelDesignWindowCount(), 1);
    Command(frame, kModelCmdFrontGrid);
    struct Case {
      std::vector<int> answers;
      bool closed;
    };
    for (const Case& c : {Case{{IDCANCEL}, false}, Case{{IDYES}, false}, Case{{IDNO}, true}}) {
      std::vector<std::string> asked;
      auto left = std::make_shared<std::vector<int>>(c.answers);
      casarix::SetMessageBoxResponder([&asked, left](const casarix::MessageBoxRecord& b) {
        asked.push_back(b.text);
        const int a = left->empty() ? IDNO : left->front();
        if (!left->empty()) left->erase(left->begin());
        return a;
      });
      casarix::CancelCommonDialog();  // the Save As of an untitled design, cancelled
      SendMessage(frame, WM_COMMAND, kModelCmdClose, 0);
      ASSERT_FALSE(asked.empty());
      EXPECT_EQ(asked[0], "Save changes to existing design?");
      EXPECT_EQ(ModelDesignWindowCount(), c.closed ? 0 : 1);
    }
    EXPECT_TRUE(std::filesystem::exists("ShapewrightPREFS.INI")) << "written as the window closed";
  });
}

// Each operation of the Edit and Object menus once, through the frame, on a design of a selected
// square, a free one, a selected locked one and a selected group of two: the step carries its
// label, and Undo gives back the design the object file writer wrote before, byte for byte.
// Commands that change nothing record nothing.
TEST_F(ModelCommandsTest, OperationCommandsRecordOneStepAndUndoRestoresTheDesign) {
  Run([](HWND frame) {
    const auto written = [] {
      EXPECT_TRUE(WriteModelObjectFile("undo-check.qob"));
      std::ifstream in("undo-check.qob", std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto top = [](int index) {
      ModelObject* o = ActiveModel->activeLayer->firstObject;
      while (o && index-- > 0) o = o->next;
      return o;
    };
    Square(0, true);
    Square(40, false);
    ForEachPointInTree(Square(80, true), [](ModelPoint* p) { p->locked = 1; });
    ModelObject* group = NewModelObject(ModelObjectKind::Group, 0, 0, nullptr, nullptr, 0, 6, 0, nullptr, nullptr,
                                        nullptr, nullptr, ActiveModel->activeLayer, nullptr);
    AppendObjectToModelLayer(group, ActiveModel->activeLayer);
    for (ModelObject* m : {Square(0, true), Square(30, true)}) {
      m->firstPoint->position[2] = m->firstPoint->next->position[2] = 100;
      UnlinkModelObject(m);
      AppendModelMember(m, group);
    }
    for (ModelObject* o = ActiveModel->activeLayer->firstObject; o; o = o->next) RecomputeModelObjectExtents(o);
    RecomputeModelObjectExtents(group);
    // The mapping every object read from a file has.
    RecomputeAllObjects();
    // The first step holds the design as built.
    ASSERT_TRUE(Command(frame, kModelCmdFloorGrid));
    struct Case {
      int id;
      const char* step;
      std::function<bool()> changed;  // what the command did, read before Undo
    };
    const Case cases[] = {
        {kModelCmdFlipHorizontal, "Flip Horz", [&] { return top(0)->firstPoint->position[0] != 0.0f; }},
        {kModelCmdFlipVertical, "Flip Vert", [&] { return top(0)->firstPoint->position[2] != 0.0f; }},
        {kModelCmdNudgeUp, "Nudge",
         [&] { return top(0)->firstPoint->position[2] < 0.0f && top(2)->firstPoint->position[2] == 0.0f; }},
        {kModelCmdNudgeRight, "Nudge", [&] { return top(0)->firstPoint->position[0] > 0.0f; }},
        {kModelCmdSmooth, "Smooth", [&] { return top(0)->firstPoint->outHandle[0] != 0.0f; }},
        {kModelCmdUnsmooth, "Unsmooth", [&] { return top(0)->kind == ModelObjectKind::ClosedPath; }},
        {kModelCmdPlanarMapping, "Planar Mapping", [&] { return top(0)->mappingMode == 0; }},
        {kModelCmdSurfaceMapping, "Surface Mapping", [&] { return top(0)->mappingMode == 1; }},
        // Copies of the three selected trees, selected in place of their sources.
        {kModelCmdDuplicateObject, "Duplicate",
         [&] { return CountModelObjects() == 7 && !IsModelObjectSelected(top(0)) && IsModelObjectSelected(top(4)); }},
        {kModelCmdMirrorHorizontal, "Mirror Horz", [&] { return CountModelObjects() == 7; }},
        {kModelCmdMirrorVertical, "Mirror Vert", [&] { return CountModelObjects() == 7; }},
        {kModelCmdGroup, "Group", [&] { return CountModelObjects() == 2; }},
        {kModelCmdUngroup, "UnGroup", [&] { return CountModelObjects() == 5; }},
        {kModelCmdClear, "Delete", [&] { return CountModelObjects() == 2 && top(1)->firstPoint->locked; }},
        {kModelCmdCut, "Cut", [&] { return CountModelObjects() == 2; }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      const std::string before = written();
      const int32_t ring = ModellerUndoRing.current;
      EXPECT_TRUE(Command(frame, c.id));
      EXPECT_TRUE(c.changed());
      EXPECT_NE(ModellerUndoRing.current, ring);
      EXPECT_STREQ(Undone(), c.step);
      EXPECT_TRUE(Command(frame, kModelCmdUndo));
      const std::string after = written();
      const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
      EXPECT_TRUE(after == before) << "Undo puts the design back; the first byte that differs: "
                                   << (differ.first - before.begin()) << " of " << before.size();
    }
    // Nothing selected: a flip changes nothing and records nothing; nor does a nudge of the
    // locked square alone.
    SetListSelectionForModeller(ActiveModel->firstLayer, kDeselect, false);
    int32_t ring = ModellerUndoRing.current;
    EXPECT_TRUE(Command(frame, kModelCmdFlipHorizontal));
    EXPECT_EQ(ModellerUndoRing.current, ring);
    ForEachPointInTree(top(2), [](ModelPoint* p) { p->selected = 1; });
    EXPECT_TRUE(Command(frame, kModelCmdNudgeLeft));
    EXPECT_EQ(ModellerUndoRing.current, ring);
    EXPECT_FLOAT_EQ(top(2)->firstPoint->position[0], 80.0f);
  });
}

// Regression: Duplicate selected the objects beyond the count of objects taken before, over all
// layers in order; each copy goes to the end of its own source's layer, so with a selected object
// on each of two layers the source on the second layer was selected and the first layer's copy not.
TEST_F(ModelCommandsTest, DuplicateSelectsTheCopiesOnEveryLayer) {
  Run([](HWND frame) {
    ModelObject* first = Square(0, true);
    AddLayer("Second");
    ModelLayer* second = ActiveModel->firstLayer->next;
    ModelObject* other = Square(40, true);
    UnlinkModelObject(other);
    AppendObjectToModelLayer(other, second);
    EXPECT_TRUE(Command(frame, kModelCmdDuplicateObject));
    EXPECT_STREQ(Undone(), "Duplicate");
    ASSERT_NE(first->next, nullptr);
    ASSERT_NE(other->next, nullptr);
    EXPECT_FALSE(IsModelObjectSelected(first));
    EXPECT_FALSE(IsModelObjectSelected(other));
    EXPECT_TRUE(IsModelObjectSelected(first->next)) << "the first layer's copy";
    EXPECT_TRUE(IsModelObjectSelected(other->next)) << "the second layer's copy";
  });
}

// The table in id order, no id in two entries, every entry with a handler.
// Undo never crosses designs: the design New puts in the open one's place starts its own history.
TEST_F(ModelCommandsTest, UndoStaysWithItsDesign) {
  Run([](HWND frame) {
    Square(0, false);
    Command(frame, kModelCmdFloorGrid);
    ASSERT_STREQ(Undone(), "Activate Floor Grid");
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    Command(frame, kModelCmdNew);
    EXPECT_EQ(ModelDesignWindowCount(), 1) << "one design at a time";
    // The new design may well stand where the freed one stood in memory: it is told by its content.
    ASSERT_NE(ActiveModel, nullptr);
    EXPECT_EQ(CountModelObjects(), 0) << "a new, empty design";
    EXPECT_EQ(UndoStepLabel(ModellerUndoRing), nullptr) << "its history starts again";
    Command(frame, kModelCmdUndo);
    EXPECT_EQ(CountModelObjects(), 0) << "nothing of the first design comes back";
    Command(frame, kModelCmdFrontGrid);
    EXPECT_STREQ(Undone(), "Activate Front Grid");
  });
}

TEST(ModelCommandTableTest, EachIdHasOneEntry) {
  int last = 0;
  for (const ModellerCommandEntry& e : ModellerCommandTable()) {
    EXPECT_GT(e.first, last) << e.first;
    EXPECT_LE(e.first, e.last);
    EXPECT_NE(e.handler, nullptr);
    last = e.last;
  }
  EXPECT_EQ(FindModellerCommand(5029), nullptr) << "the dialog without a template is left out";
}

TEST(ModelRoundingTest, RoundModelValue) {
  const std::pair<float, float> cases[] = {{2.34567f, 2.345f}, {2.9996f, 3.0f}, {-1.99951f, -2.0f}, {0.0f, 0.0f},
                                           {-12.5f, -12.5f},   {7.0009f, 7.0f}};
  for (const auto& [in, out] : cases) EXPECT_FLOAT_EQ(RoundModelValue(in), out) << in;
  const float negativeZero = RoundModelValue(-0.0004f);
  EXPECT_EQ(negativeZero, 0.0f);
  EXPECT_TRUE(std::signbit(negativeZero)) << "the sign follows v";
}

}  // namespace

namespace {

// Help > Contents and Index open "Shapewright.chm" of the program folder in the help window; F1
// opens the chosen tool's page, and in a dialog the dialog's page of that file.
TEST_F(ModelCommandsTest, HelpOpensShapewrightsHelpFile) {
  casarix::HelpBook book;
  book.title = "Shapewright Help";
  book.home = "start.html";
  book.pages["start.html"] = "<title>Getting started</title>";
  book.pages["dialogs/rotate.html"] = "<title>Rotate</title>";
  book.pages["tools/tool_202.html"] = "<title>Rotate Tool</title>";
  book.contexts[202] = "tools/tool_202.html";
  book.toc = {{0, "start.html", "Getting started"}};
  std::string bytes, error;
  ASSERT_TRUE(casarix::SerializeHelpBook(book, &bytes, &error)) << error;
  folder_.write("Shapewright.chm", bytes);
  Run([&](HWND frame) {
    casarix::HelpWindowState state;
    for (auto [id, pane] : {std::pair<int, casarix::HelpPane>{kModelCmdHelpContents, casarix::HelpPane::Contents},
                            {kModelCmdHelpIndex, casarix::HelpPane::Index}}) {
      Command(frame, id);
      ASSERT_TRUE(casarix::GetHelpWindowState(casarix::HelpWindowOf(folder_.disk("Shapewright.chm")), &state)) << id;
      EXPECT_EQ(state.page, "start.html");
      EXPECT_EQ(state.pane, pane);
    }
    // F1 with a tool chosen: its page; with the pointer tool, the contents.
    const int16_t savedTool = CurrentModelTool;
    for (auto [tool, page] : {std::pair<int16_t, std::string>{kModelToolRotate, "tools/tool_202.html"},
                              {kModelToolMoveResize, "start.html"}}) {
      CurrentModelTool = tool;
      ModellerCommand(frame, MAKEWPARAM(kModelCmdHelpContents, 1), 0);
      EXPECT_EQ(casarix::HelpWindowPage(folder_.disk("Shapewright.chm")), page) << tool;
    }
    CurrentModelTool = savedTool;
    EXPECT_TRUE(casarix::AskDialogHelp(frame, "ROTATE"));  // F1 in that dialog
    EXPECT_EQ(casarix::HelpWindowPage(folder_.disk("Shapewright.chm")), "dialogs/rotate.html");
  });
}

}  // namespace
