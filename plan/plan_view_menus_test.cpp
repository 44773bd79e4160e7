// The plan's view menu in its two forms, the ruler's menu and the double-click actions by kind.
#include "plan/plan_view_menus.h"
#include "tools/plan_double_click.h"

#include "core/program/command_ids.h"
#include "core/records/selection.h"
#include "files/copy_paste.h"
#include "files/undo_push.h"
#include "plan/testing/plan_fixture.h"
#include "platform/ui/dialog.h"
#include "platform/ui/testing/menu_script.h"
#include "services/program_services.h"
#include "shell/tool_groups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using plan_testing::MakeOutline;
using plan_testing::PlanTest;

constexpr UINT kSep = 0;

struct Item {
  const char* text;  // as GetMenuString gives it (with the "\t" column); null: a separator
  UINT id;
};

const std::vector<Item> kFull = {
    {"Set Working Elevation...", kCmdDesignWorkingElevation},
    {nullptr, kSep},
    {"Reset Plan View\tCtrl+E", kCmdViewResetPlan},
    {"Fit to Window\tCtrl+F", kCmdViewFitToWindow},
    {"Reset 3D View", kCmd3DReset},
    {"Center Measurix", kCmdViewCentreMeasurix},
    {nullptr, kSep},
    {"Plan Full View", kCmdWindowPlanFull},
    {"3D Quarter View", kCmdWindow3DQuarter},
    {"Split Plan/3D View", kCmdWindowSplit},
    {"3D Full View", kCmdWindow3DFull},
    {nullptr, kSep},
    {"Grid Properties...\tCtrl+G", kCmdViewGridProperties},
    {"Grid Visible", kCmdViewGridVisible},
    {"Snap to Grid\tCtrl+R", kCmdViewSnapToGrid},
    {"Show Crosshair Cursor", kCmdViewCrosshair},
    {nullptr, kSep},
    {"Paste", kCmdEditPasteCentred},
    {nullptr, kSep},
    {"Save\tCtrl+S", kCmdFileSave},
};

// The short form: the full one without "Set Working Elevation..." and its separator, "Center
// Measurix", "Paste" and the separator before it.
std::vector<Item> ShortForm() {
  std::vector<Item> items;
  for (size_t i = 0; i < kFull.size(); ++i) {
    const UINT id = kFull[i].id;
    if (i == 1 || i == 16 || id == UINT(kCmdDesignWorkingElevation) || id == UINT(kCmdViewCentreMeasurix) ||
        id == UINT(kCmdEditPasteCentred))
      continue;
    items.push_back(kFull[i]);
  }
  return items;
}

class PlanViewMenusTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    casarix::ClearMenuScript();
    TheProgram().frame = frame_;
    casarix::testing::SeenMessages().clear();
  }
  void TearDown() override {
    TheProgram().frame = nullptr;
    casarix::ClearMenuScript();
    PlanTest::TearDown();
  }
  // Fills the copy buffer with a copy of a selected line.
  void CopySomething() {
    ObjectRecord* line = MakeOutline(ObjectKind::Detail, {{0, 0}, {30, 30}}, false, floor(0));
    line->subtype = 1;
    SelectPlanObject(line, 1, false);
    CopySelectionToStream();
    SetListSelection(design_->firstFloor, 2, false);
  }
  std::vector<UINT> CommandsTo(HWND w) const {
    std::vector<UINT> ids;
    for (const auto& s : casarix::testing::SeenMessages())
      if (s.hwnd == w && s.message == WM_COMMAND) ids.push_back(LOWORD(s.wParam));
    return ids;
  }
};

// Items, ids, check marks and graying of both forms, for the settings' three switches and the
// copy buffer's state.
TEST_F(PlanViewMenusTest, ViewMenuItemsChecksAndGraying) {
  const struct {
    PlanViewMenuForm form;
    uint8_t grid, snap, cross;
    bool copied;
  } rows[] = {
      {PlanViewMenuForm::Full, 0, 0, 0, false},
      {PlanViewMenuForm::Full, 1, 0, 1, true},
      {PlanViewMenuForm::Short, 0, 1, 0, false},
      {PlanViewMenuForm::Short, 1, 1, 1, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(int(r.form) * 100 + r.grid * 10 + r.cross);
    settings()->gridVisible = r.grid;
    settings()->snapToGrid = r.snap;
    settings()->crossHairsShown = r.cross;
    if (r.copied) CopySomething();
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    ShowPlanViewMenu(r.form, {300, 200});
    ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
    const casarix::MenuTrackRecord& m = casarix::MenuTrackLog()[0];
    const std::vector<Item> want = r.form == PlanViewMenuForm::Full ? kFull : ShortForm();
    EXPECT_EQ(m.owner, frame_);
    EXPECT_EQ(m.flags, r.form == PlanViewMenuForm::Full ? UINT(TPM_RETURNCMD | TPM_RIGHTBUTTON) : UINT(TPM_RIGHTBUTTON));
    ASSERT_EQ(m.items.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      const casarix::MenuItemSeen& seen = m.items[i];
      if (!want[i].text) {
        EXPECT_TRUE(seen.state & MF_SEPARATOR) << i;
        continue;
      }
      EXPECT_EQ(seen.text, want[i].text) << i;
      EXPECT_EQ(seen.id, want[i].id) << i;
      bool checked = (want[i].id == UINT(kCmdViewGridVisible) && r.grid) ||
                     (want[i].id == UINT(kCmdViewSnapToGrid) && r.snap) ||
                     (want[i].id == UINT(kCmdViewCrosshair) && r.cross);
      EXPECT_EQ((seen.state & MF_CHECKED) != 0, checked) << seen.text;
      const bool grayed = want[i].id == UINT(kCmdEditPasteCentred) && !r.copied;
      EXPECT_EQ((seen.state & MF_GRAYED) != 0, grayed) << seen.text;
    }
  }
}

// The full menu sends its choice at once; a paste puts the cursor back where the menu opened
// first. The short menu posts its choice for later.
TEST_F(PlanViewMenusTest, FullMenuSendsShortMenuPostsAndPasteLandsAtTheMenu) {
  CopySomething();
  SetCursorPos(10, 10);
  casarix::ScriptMenuChoice(kCmdEditPasteCentred);
  ShowPlanViewMenu(PlanViewMenuForm::Full, {320, 240});
  EXPECT_EQ(CommandsTo(frame_), std::vector<UINT>{UINT(kCmdEditPasteCentred)});
  POINT at{};
  GetCursorPos(&at);
  EXPECT_EQ(at.x, 320);
  EXPECT_EQ(at.y, 240);

  casarix::testing::SeenMessages().clear();
  casarix::ScriptMenuChoice(kCmdViewGridVisible);
  ShowPlanViewMenu(PlanViewMenuForm::Short, {320, 240});
  EXPECT_TRUE(CommandsTo(frame_).empty()) << "nothing sent";
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, frame_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(LOWORD(m.wParam), UINT(kCmdViewGridVisible));

  casarix::testing::SeenMessages().clear();
  casarix::ScriptMenuChoice(0);
  ShowPlanViewMenu(PlanViewMenuForm::Full, {320, 240});
  EXPECT_TRUE(CommandsTo(frame_).empty()) << "a dismissed menu does nothing";
}

// The ruler's menu offers only "Hide Measurix"; choosing it hides the ruler.
TEST_F(PlanViewMenusTest, MeasurixMenuHidesTheRuler) {
  for (UINT answer : {0u, UINT(kCmdViewHideMeasurix)}) {
    design_->measurixShown = 1;
    casarix::ClearMenuScript();
    casarix::ScriptMenuChoice(answer);
    ShowMeasurixMenu();
    ASSERT_EQ(casarix::MenuTrackLog().size(), 1u);
    ASSERT_EQ(casarix::MenuTrackLog()[0].items.size(), 1u);
    EXPECT_EQ(casarix::MenuTrackLog()[0].items[0].text, "Hide Measurix");
    EXPECT_EQ(design_->measurixShown, answer ? 0 : 1);
    EXPECT_TRUE(CommandsTo(frame_).empty());
  }
}

// The double-click action by kind: walls select every point, plants finish the press and switch
// the tool tabs to the plants, texts record "Edit Text", the select-only kinds are selected.
TEST_F(PlanViewMenusTest, DoubleClickActionsByKind) {
  const struct {
    int16_t kind;
    int32_t subtype;
    bool finished;
    bool allPoints;
    bool selected;
    const char* label;
  } rows[] = {
      {ObjectKind::Wall, 54, false, true, false, ""},
      {51, 0, false, true, false, ""},
      {13, 0, false, false, true, ""},
      {29, 0, false, false, true, ""},
      {28, 153, true, false, false, ""},
      {28, 1, true, false, false, ""},
      {144, 0, false, false, false, "Edit Text"},
      {145, 0, false, false, false, "Edit Text"},
      {15, 0, false, false, false, ""},
      {99, 0, false, false, false, ""},
  };
  // The texts' editors are cancelled as soon as they open.
  casarix::ModalDialogHook cancel;
  cancel.opened = [](HWND dialog) { EndDialog(dialog, 0); };
  casarix::SetModalDialogHook(cancel);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.kind);
    SetListSelection(design_->firstFloor, 2, false);
    ObjectRecord* o = MakeOutline(r.kind, {{0, 0}, {20, 0}, {20, 20}}, false, floor(0));
    o->subtype = r.subtype;
    CurrentToolGroup = 0;
    std::strcpy(LastUndoLabel, "");
    EXPECT_EQ(HandlePlanDoubleClick(o), r.finished);
    int selectedPoints = 0;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) selectedPoints += p->selected != 0;
    if (r.allPoints) {
      EXPECT_EQ(selectedPoints, 3);
    }
    EXPECT_EQ(IsObjectSelected(o), r.selected || r.allPoints);
    EXPECT_STREQ(LastUndoLabel, r.label);
    if (r.finished) {
      EXPECT_EQ(CurrentToolGroup, 4);
    }
  }
  casarix::SetModalDialogHook({});
  EXPECT_FALSE(HandlePlanDoubleClick(nullptr));
}

}  // namespace
