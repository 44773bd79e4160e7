// Carcassa's side panel, its size and option dialogs, the Cabinet menu's state and the properties
// pane, in the running frame: arrows clicked and values typed as a user does it (injected input),
// the dialogs answered by the dialog driver, the menu read back from the frame.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/carcassa/model/cabinet_layout.h"
#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/editor/cabinet_dialogs.h"
#include "apps/carcassa/editor/cabinet_panel.h"
#include "apps/carcassa/engine/cabinet_undo.h"
#include "apps/carcassa/engine/pane_routines.h"
#include "apps/carcassa/editor/cabinet_properties_pane.h"
#include "apps/carcassa/editor/cabinet_wizard.h"
#include "apps/carcassa/program/carcassa_program.h"
#include "apps/carcassa/testing/cabinet_fixture.h"
#include "core/kinds/cabinet_record.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"
#include "files/undo_ring.h"
#include "pages/modal_dialogs.h"
#include "pages/properties_pane.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/view3d_window.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/startup.h"
#include "shell/testing/add_on_run.h"

namespace {

using casarix::testing::DialogDriver;
using namespace carcassa_testing;

constexpr int kFirstEdit = 2001, kFirstArrow = 20001, kStepRow = 14;

class CabinetDialogsTest : public casarix::testing::AddOnRunTest {
 protected:
  void SetUp() override {
    AddOnRunTest::SetUp();
    std::filesystem::create_directories(folder_.disk("PlugIns/Carcassa"));
    std::filesystem::current_path(folder_.disk());
    if (TheCabinetRecord) *TheCabinetRecord = CabinetRecord{};
    WizardChosenStyle = WizardChosenFacing = 0;
    CabinetUndoRing.enabled = true;
    // The wizard at start is cancelled; the close's question is answered No.
    LeaveDialogs();
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    casarix::ClearInjected();
  }
  void TearDown() override {
    casarix::ClearInjected();
    casarix::SetModalDialogHook({});
    casarix::SetMessageBoxResponder({});
    AddOnRunTest::TearDown();
    SetProgramProfile(CasarixProfile());
  }
  static void LeaveDialogs() {
    casarix::ModalDialogHook hook;
    hook.idle = [](HWND dialog) { EndDialog(dialog, 0); };
    casarix::SetModalDialogHook(hook);
  }
  // The next dialog answered by the script, then left as a Cancel would leave it.
  static void Answer(std::function<void(DialogDriver&)> script) {
    auto once = std::make_shared<std::function<void(DialogDriver&)>>(std::move(script));
    casarix::ModalDialogHook hook;
    hook.opened = [once](HWND dialog) {
      if (!*once) return;
      auto run = std::move(*once);
      *once = nullptr;
      DialogDriver d(dialog, true);
      run(d);
    };
    hook.idle = [](HWND dialog) { EndDialog(dialog, 0); };
    casarix::SetModalDialogHook(hook);
  }
  // Carcassa started on "E", the cabinet of the type made, the undo ring started on it.
  void Run(int32_t type, int32_t doors, std::function<void(HWND)> body) {
    SetStartupObserver([=](HWND frame) {
      Pump();
      MakeCabinet(type, doors);
      ResetUndoRing(CabinetUndoRing);
      UpdatePropertiesPaneForCabinet(true);
      Pump();
      body(frame);
      ActiveSettings()->modified = 0;
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    RunCabinetProgram(GetModuleHandle(nullptr), "E");
  }
  static CabinetRecord& Record() { return *TheCabinetRecord; }
  static int32_t Steps() { return CabinetUndoRing.current; }
  static DialogDriver Panel() { return DialogDriver(CabinetPanelWindow); }
  static void ClickArrow(int row, bool up) {
    casarix::InjectDelay(1000);  // never a double click
    Panel().Click(kFirstArrow + 2 * (row - 1) + (up ? 0 : 1));
  }
  // The field's text replaced with what is typed, committed with Tab (or with the key given).
  static void TypeInto(int row, const std::string& text, const char* commit = "\t") {
    DialogDriver panel = Panel();
    SetFocus(panel.Item(kFirstEdit + row - 1));
    panel.Settle();
    panel.Type(text + commit);
  }
  static float PieceSpanX(int32_t kind) {
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
      if (o->subtype == kind) {
        float lo = 1e9f, hi = -1e9f;
        for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
          lo = std::min(lo, p->position[0]);
          hi = std::max(hi, p->position[0]);
          if (p->next == o->firstPoint) break;
        }
        return hi - lo;
      }
    return -1;
  }
};

// ----- the side panel

struct StepCase {
  const char* what;
  int row;
  CabinetFloat field;
  float start;
  bool up;
  float expected;
};

// An arrow keeps its row within the row's one limit both ways: an up arrow above 480 no longer
// drops the value to 480, and no field is stepped below 0 (they used to be stepped negative).
TEST_F(CabinetDialogsTest, TheArrowsStepEachRowWithinItsLimit) {
  const StepCase cases[] = {
      {"width above 480 up", 1, CabinetFloat::baseLength, 600, true, 601},
      {"width at the limit up", 1, CabinetFloat::baseLength, 999, true, 999},
      {"width near the limit up", 1, CabinetFloat::baseLength, 998.5f, true, 999},
      {"width down", 1, CabinetFloat::baseLength, 30, false, 29},
      {"toe kick down", 10, CabinetFloat::toeKick, 4, false, 3},
      {"countertop at 0 down", 7, CabinetFloat::countertopThickness, 0, false, 0},
      {"backsplash thickness down past 0", 9, CabinetFloat::backsplashThickness, 0.5f, false, 0},
      {"height near the limit up", 2, CabinetFloat::baseHeight, 998.5f, true, 999},
      {"depth near the limit up", 3, CabinetFloat::baseDepth, 998.5f, true, 999},
      {"top elevation near the limit up", 4, CabinetFloat::topCabinetElevation, 998.5f, true, 999},
      {"top elevation down past 0", 4, CabinetFloat::topCabinetElevation, 0.5f, false, 0},
      {"top height near the limit up", 5, CabinetFloat::topCabinetHeight, 998.5f, true, 999},
      {"top depth near the limit up", 6, CabinetFloat::topCabinetDepth, 998.5f, true, 999},
      {"countertop near the limit up", 7, CabinetFloat::countertopThickness, 998.5f, true, 999},
      {"backsplash height near the limit up", 8, CabinetFloat::backsplashHeight, 998.5f, true, 999},
      {"backsplash height down past 0", 8, CabinetFloat::backsplashHeight, 0.5f, false, 0},
      {"backsplash thickness near the limit up", 9, CabinetFloat::backsplashThickness, 998.5f, true, 999},
      {"rail down past 0", 11, CabinetFloat::railHeight, 0.5f, false, 0},
      {"stile down past 0", 12, CabinetFloat::stileWidth, 0.5f, false, 0},
  };
  // A full cabinet with drawers and a backsplash has every row; the rows the layout derives again
  // from the others (the base's length and height, the toe kick, the fronts) are stepped where it
  // keeps what they were given.
  Run(kFullCabinet, 2, [&](HWND) {
    ASSERT_NE(CabinetPanelWindow, nullptr);
    EXPECT_TRUE(IsWindowVisible(CabinetPanelWindow));
    SetCabinetField(Record(), CabinetFlag::hasBacksplash, true);
    SetCabinetField(Record(), CabinetFlag::hasDrawers, true);
    const CabinetRecord made = Record();
    for (const StepCase& c : cases) {
      SCOPED_TRACE(c.what);
      Record() = made;
      SetCabinetField(Record(), c.field, c.start);
      RefreshCabinetPanel();
      const int32_t before = Steps();
      ClickArrow(c.row, c.up);
      EXPECT_FLOAT_EQ(GetCabinetField(Record(), c.field), c.expected);
      EXPECT_EQ(Steps(), before + 1) << "one undo step";
      if (c.field == CabinetFloat::toeKick) {
        EXPECT_FLOAT_EQ(GetCabinetField(Record(), CabinetFloat::toeKickRecess), c.expected / 2);
      }
    }
  });
}

// Each change rebuilds the cabinet at once and is one undo step that Ctrl+Z takes back with the
// record; the panel shows the value.
TEST_F(CabinetDialogsTest, APanelChangeRebuildsAndUndoesAsOneStep) {
  Run(kBaseCabinet, 2, [&](HWND frame) {
    const float span = PieceSpanX(kBaseBodyPiece);
    const float length = GetCabinetField(Record(), CabinetFloat::baseLength);
    ASSERT_GT(span, 0);
    ClickArrow(1, true);
    EXPECT_FLOAT_EQ(GetCabinetField(Record(), CabinetFloat::baseLength), length + 1);
    EXPECT_GT(PieceSpanX(kBaseBodyPiece), span) << "the body made longer";
    TypeInto(1, "40");
    EXPECT_FLOAT_EQ(GetCabinetField(Record(), CabinetFloat::baseLength), 40);
    EXPECT_EQ(Panel().Text(kFirstEdit).rfind("3'-4", 0), 0u) << Panel().Text(kFirstEdit);
    // Leaving a field with a new value takes it as Tab does; leaving it untouched takes nothing.
    DialogDriver panel = Panel();
    SetFocus(panel.Item(kFirstEdit));
    panel.Settle();
    panel.Type("42");
    int32_t before = Steps();
    SetFocus(ActivePlanCanvas);
    panel.Settle();
    EXPECT_FLOAT_EQ(GetCabinetField(Record(), CabinetFloat::baseLength), 42);
    EXPECT_EQ(Steps(), before + 1);
    SetFocus(panel.Item(kFirstEdit));
    panel.Settle();
    before = Steps();
    SetFocus(ActivePlanCanvas);
    panel.Settle();
    EXPECT_EQ(Steps(), before);
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_FLOAT_EQ(GetCabinetField(Record(), CabinetFloat::baseLength), 40);
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_FLOAT_EQ(GetCabinetField(Record(), CabinetFloat::baseLength), length + 1);
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_FLOAT_EQ(GetCabinetField(Record(), CabinetFloat::baseLength), length);
    EXPECT_FLOAT_EQ(PieceSpanX(kBaseBodyPiece), span) << "the pieces as they were";
  });
}

struct TypedCase {
  const char* text;
  bool taken;
  float expected;
};

// What is typed has the upper limit of the arrows and the dialogs (999; 480 used to be refused),
// and must be more than a hundredth of an inch; a refused value beeps and puts the field back.
TEST_F(CabinetDialogsTest, TypedValuesTakeTheRowsLimit) {
  // A typed value is read at the design's precision (a sixteenth of an inch): 0.01 is 0, refused.
  const TypedCase cases[] = {{"1/16", true, 0.0625f}, {"480", true, 480}, {"999", true, 999}, {"1000", false, 0},
                             {"0.01", false, 0}};
  Run(kBaseCabinet, 2, [&](HWND) {
    for (const TypedCase& c : cases) {
      SCOPED_TRACE(c.text);
      SetCabinetField(Record(), CabinetFlag::hasBacksplash, true);
      SetCabinetField(Record(), CabinetFloat::backsplashThickness, 20);
      RefreshCabinetPanel();
      const std::string shown = Panel().Text(kFirstEdit + 8);
      casarix::ClearBeepLog();
      const int32_t before = Steps();
      TypeInto(9, c.text);
      if (c.taken) {
        EXPECT_NEAR(GetCabinetField(Record(), CabinetFloat::backsplashThickness), c.expected, 1e-4f);
        EXPECT_EQ(Steps(), before + 1);
        EXPECT_TRUE(casarix::BeepLog().empty());
      } else {
        EXPECT_FLOAT_EQ(GetCabinetField(Record(), CabinetFloat::backsplashThickness), 20);
        EXPECT_EQ(Steps(), before) << "nothing recorded";
        EXPECT_EQ(casarix::BeepLog().size(), 1u);
        EXPECT_EQ(Panel().Text(kFirstEdit + 8), shown) << "the field put back";
      }
    }
  });
}

struct UnreadableCase {
  const char* text;
  const char* commit;  // Tab, or Enter (which fills the field's one line)
};

// Text a field cannot read used to be taken as 0, the cabinet then made as small as the layout
// goes (a width of "abc", "5abc", "1e1" or "1e308" and Enter gave 10"): the field wrote what it
// read back before it was judged. Every field of the panel refuses such a text, and a value of
// 0.01 inches or less, with a beep and the text it had; the record, the step, the pieces and the
// undo history stay as they were.
TEST_F(CabinetDialogsTest, EveryFieldRefusesTextItCannotRead) {
  const UnreadableCase cases[] = {{"abc", "\t"}, {"5abc", "\t"}, {"1e1", "\t"},  {"1e308", "\t"}, {"0", "\t"},
                                  {"-3", "\t"},  {"abc", "\r"},  {"5abc", "\r"}, {"1e1", "\r"},   {"1e308", "\r"},
                                  {"0.01", "\r"}, {"2'-6\"x", "\t"}};
  // A full cabinet with drawers and a backsplash has every row enabled.
  Run(kFullCabinet, 2, [&](HWND) {
    SetCabinetField(Record(), CabinetFlag::hasBacksplash, true);
    SetCabinetField(Record(), CabinetFlag::hasDrawers, true);
    RebuildCabinetPieces();
    const CabinetRecord made = Record();
    const float body = PieceSpanX(kBaseBodyPiece);
    for (int row = 1; row <= kCabinetPanelRows; ++row)
      for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << row << " \"" << c.text << "\" " << (c.commit[0] == '\t' ? "Tab" : "Enter"));
        Record() = made;
        PieceIncrement = 1.0f;
        RefreshCabinetPanel();
        ASSERT_TRUE(IsWindowEnabled(Panel().Item(kFirstEdit + row - 1)));
        const std::string shown = Panel().Text(kFirstEdit + row - 1);
        const int32_t before = Steps();
        casarix::ClearBeepLog();
        TypeInto(row, c.text, c.commit);
        EXPECT_EQ(std::memcmp(&Record(), &made, sizeof made), 0) << "the record as it was";
        EXPECT_FLOAT_EQ(PieceIncrement, 1.0f) << "the step as it was";
        EXPECT_FLOAT_EQ(PieceSpanX(kBaseBodyPiece), body) << "the pieces as they were";
        EXPECT_EQ(Steps(), before) << "nothing recorded";
        EXPECT_EQ(casarix::BeepLog().size(), 1u) << "one beep";
        EXPECT_EQ(Panel().Text(kFirstEdit + row - 1), shown) << "the field put back";
      }
    // A value it reads is still taken with either key.
    TypeInto(1, "40", "\r");
    EXPECT_FLOAT_EQ(GetCabinetField(Record(), CabinetFloat::baseLength), 40);
    TypeInto(2, "2'-6\"", "\t");
    EXPECT_FLOAT_EQ(GetCabinetField(Record(), CabinetFloat::baseHeight), 30);
  });
}

// The Increments row never reaches 0: its down arrow stops at the smallest step of the readout (a
// metric design used to step it to 0, after which the arrows did nothing), its up arrow at 120,
// and typed values keep to the same range.
TEST_F(CabinetDialogsTest, TheIncrementsRowIsNeverStuckAtZero) {
  Run(kBaseCabinet, 2, [&](HWND) {
    struct Case {
      int16_t readout;
      float start;
      bool up;
      float expected;
    } cases[] = {{kReadoutEnglish, 0.0625f, false, 0.0625f}, {kReadoutEnglish, 1, false, 0.9375f},
                 {kReadoutMetric, 0.03937f, false, 0.03937f}, {kReadoutMetric, 0.1f, false, 0.06063f},
                 {kReadoutEnglish, 119.99f, true, 120}, {kReadoutMetric, 120, true, 120}};
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.readout << " " << c.start);
      ActiveSettings()->readoutSystem = c.readout;
      PieceIncrement = c.start;
      const int32_t before = Steps();
      ClickArrow(kStepRow, c.up);
      EXPECT_NEAR(PieceIncrement, c.expected, 1e-5f);
      EXPECT_EQ(Steps(), before + 1);
    }
    // With the step at its smallest a dimension still moves.
    ActiveSettings()->readoutSystem = kReadoutMetric;
    PieceIncrement = 0.03937f;
    SetCabinetField(Record(), CabinetFloat::baseLength, 30);
    ClickArrow(1, true);
    EXPECT_NEAR(GetCabinetField(Record(), CabinetFloat::baseLength), 30.03937f, 1e-4f);
    ActiveSettings()->readoutSystem = kReadoutEnglish;
    PieceIncrement = 1;
    TypeInto(kStepRow, "200");
    EXPECT_FLOAT_EQ(PieceIncrement, 1) << "beyond 120 refused";
    TypeInto(kStepRow, "2");
    EXPECT_FLOAT_EQ(PieceIncrement, 2);
  });
}

// A row's label, field and arrows are enabled together by the type's rule, and its picture is
// drawn in the greyed version where the row is off.
TEST_F(CabinetDialogsTest, TheRowsFollowTheCabinetsType) {
  struct Case {
    int32_t type;
    int32_t doors;
    std::vector<int> enabled;
  } cases[] = {
      {kNoCabinet, 0, {14}},
      {kTopCabinet, 2, {1, 4, 5, 6, 11, 12, 14}},
      {kBaseCabinet, 2, {1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14}},
      {kBaseCabinet, 0, {1, 2, 3, 7, 8, 9, 10, 14}},
  };
  Run(kBaseCabinet, 2, [&](HWND) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.type << " " << c.doors);
      MakeCabinet(c.type, c.doors);
      SetCabinetField(Record(), CabinetFlag::hasBacksplash, c.type == kBaseCabinet);
      RefreshCabinetPanel();
      DialogDriver panel = Panel();
      for (int row = 1; row <= kCabinetPanelRows; ++row) {
        SCOPED_TRACE(row);
        const bool want = std::find(c.enabled.begin(), c.enabled.end(), row) != c.enabled.end();
        EXPECT_EQ(CabinetPanelRowEnabled(row, Record()), want);
        EXPECT_EQ(IsWindowEnabled(panel.Item(kFirstEdit + row - 1)) != 0, want);
        EXPECT_EQ(IsWindowEnabled(panel.Item(100 + row)) != 0, want);
        EXPECT_EQ(IsWindowEnabled(panel.Item(kFirstArrow + 2 * (row - 1))) != 0, want);
        EXPECT_EQ(IsWindowEnabled(panel.Item(kFirstArrow + 2 * (row - 1) + 1)) != 0, want);
        if (row == kStepRow) continue;
        // A point of the lower cabinet's front: wood, or grey when greyed.
        HWND picture = panel.Item(1000 + row);
        const uint32_t got = casarix::WindowPixel(picture, 9, 16) & 0xFFFFFF;
        EXPECT_EQ(got, want ? 0xC49660u : 0xD0D0D0u) << std::hex << got;
      }
    }
  });
}

// Ctrl+A in a field of the side panel went to the frame's Select All, which selected the plan's
// objects and left the field's text as it was. In a field it selects the field's text; in the plan
// the frame's accelerator still takes it.
TEST_F(CabinetDialogsTest, CtrlASelectsTheFieldsTextInAFieldAndTheObjectsElsewhere) {
  Run(kBaseCabinet, 2, [&](HWND) {
    // Whether the frame's keys took the press.
    const auto pressCtrlA = [] {
      bool taken = false;
      casarix::InjectKeyDown(VK_CONTROL);
      casarix::InjectKey('A');
      casarix::InjectKeyUp(VK_CONTROL);
      // As the program's message loop takes them.
      MSG m;
      for (int n = 0; n < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
        if (m.message == WM_QUIT) {
          PostQuitMessage(int(m.wParam));
          break;
        }
        if (TakeProgramKeys(&m)) {
          taken = true;
          continue;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
      return taken;
    };
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    HWND field = Panel().Item(kFirstEdit);
    SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, 0);
    EXPECT_FALSE(pressCtrlA()) << "the field's key";
    DWORD start = 1, end = 0;
    SendMessage(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, Panel().Text(kFirstEdit).size()) << "the field's text selected";
    EXPECT_EQ(NthSelectedObject(1), nullptr) << "no object selected";
    SetFocus(ActivePlanCanvas);
    EXPECT_TRUE(pressCtrlA()) << "in the plan, the frame's Select All";
  });
}

// ----- the size and option commands

struct ValueCase {
  int command;
  const char* typed;
  CabinetFloat field;
  float expected;
};

// Every one-value prompt with a value inside and at its limits: each accepted prompt stores the
// value, rebuilds and records one step; the caption and label are the command's.
TEST_F(CabinetDialogsTest, EachOneValuePromptStoresItsValue) {
  const ValueCase cases[] = {
      {kCabCmdBaseLength, "30", CabinetFloat::baseLength, 30},
      {kCabCmdBaseLength, "999", CabinetFloat::baseLength, 999},
      {kCabCmdOverhang, "0", CabinetFloat::countertopOverhang, 0},
      {kCabCmdBaseDepth, "20", CabinetFloat::baseDepth, 20},
      {kCabCmdTopElevation, "54", CabinetFloat::topCabinetElevation, 54},
      {kCabCmdTopHeight, "30", CabinetFloat::topCabinetHeight, 30},
      {kCabCmdTopDepth, "12", CabinetFloat::topCabinetDepth, 12},
      {kCabCmdToeKick, "3", CabinetFloat::toeKick, 3},
      {kCabCmdCountertopThickness, "2", CabinetFloat::countertopThickness, 2},
      {kCabCmdRailHeight, "2", CabinetFloat::railHeight, 2},
      {kCabCmdBacksplashHeight, "6", CabinetFloat::backsplashHeight, 6},
      {kCabCmdBacksplashThickness, "1", CabinetFloat::backsplashThickness, 1},
      {kCabCmdOverhang, "2", CabinetFloat::countertopOverhang, 2},
      {kCabCmdApplianceElevation, "99", CabinetFloat::applianceElevation, 99},
      {kCabCmdApplianceElevation, "40", CabinetFloat::applianceElevation, 40},
  };
  Run(kFullCabinet, 2, [&](HWND frame) {
    for (const ValueCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.command << " " << c.typed);
      std::string caption, label;
      Answer([&](DialogDriver& d) {
        // Over the middle of the 3D view's surface.
        RECT box, surface;
        GetWindowRect(d.dialog(), &box);
        GetWindowRect(View3DWindow, &surface);
        EXPECT_NEAR((box.left + box.right) / 2, (surface.left + surface.right) / 2, 1);
        EXPECT_NEAR((box.top + box.bottom) / 2, (surface.top + surface.bottom) / 2, 1);
        char text[64] = "";
        GetWindowText(d.dialog(), text, sizeof text);
        caption = text;
        label = d.Text(3);
        d.SetText(4, c.typed);
        d.Click(IDOK);
      });
      const int32_t before = Steps();
      SendMessage(frame, WM_COMMAND, c.command, 0);
      EXPECT_FALSE(caption.empty());
      EXPECT_EQ(label.rfind("Enter ", 0), 0u) << label;
      EXPECT_FLOAT_EQ(GetCabinetField(Record(), c.field), c.expected);
      if (c.field == CabinetFloat::toeKick) {
        EXPECT_FLOAT_EQ(GetCabinetField(Record(), CabinetFloat::toeKickRecess), 1.5f);
      }
      EXPECT_EQ(Steps(), before + 1);
    }
    // The fields the layout derives again from the others (the base's length and height, the
    // stile, the door's height) as the prompt alone stores them.
    const ValueCase stored[] = {
        {kCabCmdBaseLength, "0", CabinetFloat::baseLength, 0},
        {kCabCmdBaseHeight, "999", CabinetFloat::baseHeight, 999},
        {kCabCmdStileWidth, "2", CabinetFloat::stileWidth, 2},
        {kCabCmdDoorHeight, "20", CabinetFloat::doorHeight, 20},
    };
    for (const ValueCase& c : stored) {
      SCOPED_TRACE(testing::Message() << c.command << " " << c.typed);
      Answer([&](DialogDriver& d) {
        d.SetText(4, c.typed);
        d.Click(IDOK);
      });
      EXPECT_EQ(RunCabinetSizeDialog(frame, c.command), 1);
      EXPECT_FLOAT_EQ(GetCabinetField(Record(), c.field), c.expected);
    }
    RebuildCabinetPieces();
    // Cancel changes nothing and records nothing.
    const float length = GetCabinetField(Record(), CabinetFloat::baseLength);
    Answer([](DialogDriver& d) {
      d.SetText(4, "12");
      d.Click(IDCANCEL);
    });
    const int32_t before = Steps();
    SendMessage(frame, WM_COMMAND, kCabCmdBaseLength, 0);
    EXPECT_FLOAT_EQ(GetCabinetField(Record(), CabinetFloat::baseLength), length);
    EXPECT_EQ(Steps(), before);
    // The step prompt takes the step's range, its ends included.
    for (auto [typed, expected] : {std::pair{"120", 120.0f}, {"1/16", 0.0625f}, {"3", 3.0f}}) {
      Answer([typed = typed](DialogDriver& d) {
        d.SetText(4, typed);
        d.Click(IDOK);
      });
      SendMessage(frame, WM_COMMAND, kCabCmdIncrement, 0);
      EXPECT_FLOAT_EQ(PieceIncrement, expected) << typed;
    }
  });
}

struct HeldCase {
  const char* name;
  int command;
  int field;
  const char* value;
  CabinetFloat length;  // the length it sets, when `doors` is -1
  int32_t doors;        // the count it sets, or -1
  float expected;
};

// A value beyond a field's range is held to the range's end, as the field reads it: 999 doors are
// 100, -5 none, 99999 is 999", an appliance 150 up is 99, an increment of 0 the smallest step. The
// dialogs once refused these with a message (the page then stayed open); each is taken, the
// dialog ends, and the stored value is the held one. Only a text that is no number (2.5 doors, a
// length the parser cannot read whole) is refused with its message, the dialog open and the
// cabinet as it was.
TEST_F(CabinetDialogsTest, ValuesBeyondTheirRangeAreHeldToIt) {
  const HeldCase held[] = {
      {"999 doors on the dimensions", kCabCmdSizeAll, 114, "999", CabinetFloat::facingAngle, 100, 0},
      {"-5 doors on the dimensions", kCabCmdSizeAll, 114, "-5", CabinetFloat::facingAngle, 0, 0},
      {"a base length of 99999", kCabCmdSizeAll, 100, "99999", CabinetFloat::baseLength, -1, 999},
      {"a negative backsplash height", kCabCmdSizeAll, 111, "-1", CabinetFloat::backsplashHeight, -1, 0},
      {"-2 doors in the prompt", kCabCmdDoorCount, 4, "-2", CabinetFloat::facingAngle, 0, 0},
      {"150 doors in the prompt", kCabCmdDoorCount, 4, "150", CabinetFloat::facingAngle, 100, 0},
      {"a base length of 1500", kCabCmdBaseLength, 4, "1500", CabinetFloat::baseLength, -1, 999},
      {"a negative overhang", kCabCmdOverhang, 4, "-5", CabinetFloat::countertopOverhang, -1, 0},
      {"an appliance 150 up", kCabCmdApplianceElevation, 4, "150", CabinetFloat::applianceElevation, -1, 99},
  };
  Run(kBaseCabinet, 2, [&](HWND frame) {
    const CabinetRecord made = Record();
    for (const HeldCase& c : held) {
      SCOPED_TRACE(c.name);
      Record() = made;
      int boxes = 0;
      casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord&) { return ++boxes, IDOK; });
      Answer([&](DialogDriver& d) {
        d.SetText(c.field, c.value);
        d.Click(IDOK);
      });
      // The dialog alone, before the layout corrects the record.
      EXPECT_EQ(RunCabinetSizeDialog(frame, c.command), 1) << "taken";
      EXPECT_EQ(boxes, 0) << "without a message";
      if (c.doors >= 0) EXPECT_EQ(GetCabinetField(Record(), CabinetInt::doorCount), c.doors);
      else EXPECT_FLOAT_EQ(GetCabinetField(Record(), c.length), c.expected);
    }
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    Record() = made;
    RebuildCabinetPieces();
    // The step prompt holds the step to its smallest and to 120 inches.
    for (auto [typed, expected] : {std::pair{"0", 0.0625f}, {"500", 120.0f}}) {
      Answer([typed = typed](DialogDriver& d) {
        d.SetText(4, typed);
        d.Click(IDOK);
      });
      const int32_t before = Steps();
      SendMessage(frame, WM_COMMAND, kCabCmdIncrement, 0);
      EXPECT_FLOAT_EQ(PieceIncrement, expected) << typed;
      EXPECT_EQ(Steps(), before + 1) << typed;
    }
    PieceIncrement = 1;
    // Through the command, a held value rebuilds and is one step like any other.
    Answer([](DialogDriver& d) {
      d.SetText(4, "250");
      d.Click(IDOK);
    });
    int32_t before = Steps();
    SendMessage(frame, WM_COMMAND, kCabCmdDoorCount, 0);
    EXPECT_EQ(GetCabinetField(Record(), CabinetInt::doorCount), 100);
    EXPECT_EQ(Steps(), before + 1);
    Record() = made;
    RebuildCabinetPieces();

    struct Refused {
      const char* name;
      int command;
      int field;
      const char* value;
      const char* message;
    };
    const Refused refused[] = {
        {"2.5 doors", kCabCmdDoorCount, 4, "2.5", "number of doors from 0 to 100"},
        {"3 doors and more", kCabCmdSizeAll, 114, "3x", "number of doors from 0 to 100"},
        {"a base length it cannot read", kCabCmdBaseLength, 4, "2'-6\"abc", "as a length"},
        {"a height it cannot read", kCabCmdSizeAll, 101, "5abc", "as a length"},
    };
    for (const Refused& r : refused) {
      SCOPED_TRACE(r.name);
      const CabinetRecord kept = Record();
      bool open = false, focused = false;
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect(r.message, IDOK);
      Answer([&](DialogDriver& d) {
        d.SetText(r.field, r.value);
        d.Click(IDOK);
        open = IsWindow(d.dialog()) && IsWindowVisible(d.dialog());
        focused = GetFocus() == d.Item(r.field);
        d.Click(IDCANCEL);
      });
      before = Steps();
      SendMessage(frame, WM_COMMAND, r.command, 0);
      EXPECT_TRUE(open) << "the dialog stays open";
      EXPECT_TRUE(focused) << "the refused field has the focus";
      EXPECT_EQ(std::memcmp(&Record(), &kept, sizeof kept), 0) << "the cabinet as it was";
      EXPECT_EQ(Steps(), before);
    }
  });
}

// "Cabinet Angle" opens on the typed angle showing the cabinet's angle, so that OK untouched keeps
// it (it used to turn the cabinet to 0); a direction radio gives its angle.
TEST_F(CabinetDialogsTest, TheAnglePromptKeepsTheAngleWhenUntouched) {
  Run(kBaseCabinet, 2, [&](HWND frame) {
    SetCabinetField(Record(), CabinetFloat::facingAngle, 30);
    UINT typed = 0;
    Answer([&](DialogDriver& d) {
      typed = d.Checked(28);
      d.Click(IDOK);
    });
    int32_t before = Steps();
    SendMessage(frame, WM_COMMAND, kCabCmdRotate, 0);
    EXPECT_EQ(typed, static_cast<UINT>(BST_CHECKED));
    EXPECT_FLOAT_EQ(GetCabinetField(Record(), CabinetFloat::facingAngle), 30);
    EXPECT_EQ(Steps(), before + 1);
    Answer([](DialogDriver& d) {
      d.Click(22);
      d.Click(IDOK);
    });
    SendMessage(frame, WM_COMMAND, kCabCmdRotate, 0);
    EXPECT_FLOAT_EQ(GetCabinetField(Record(), CabinetFloat::facingAngle), 90);
  });
}

// "Trim Style" opens on the record's trim, and its choice makes the fronts' trims again.
TEST_F(CabinetDialogsTest, TheTrimStyleRemakesTheTrims) {
  Run(kBaseCabinet, 2, [&](HWND frame) {
    const auto trims = [] {
      int n = 0;
      for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
        n += o->subtype == kLowerDoorTrimPiece || o->subtype == kDrawerTrimPiece;
      return n;
    };
    SetCabinetField(Record(), CabinetInt::trimStyle, kNoTrim);
    RemakeCabinetFronts();
    RebuildCabinetPieces();
    EXPECT_EQ(trims(), 0);
    UINT none = 0;
    Answer([&](DialogDriver& d) {
      none = d.Checked(117);
      d.Click(115);
      d.Click(IDOK);
    });
    const int32_t before = Steps();
    SendMessage(frame, WM_COMMAND, kCabCmdTrimStyle, 0);
    EXPECT_EQ(none, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(GetCabinetField(Record(), CabinetInt::trimStyle), kShakerTrim);
    EXPECT_GT(trims(), 0);
    EXPECT_EQ(Steps(), before + 1);
  });
}

// "Cabinet Dimensions": the fields of all dimensions; a top cabinet takes no backsplash whatever
// the box says, the drawers box switches the drawers, and exactly one set of fronts stands after.
TEST_F(CabinetDialogsTest, TheDimensionsDialogSetsEveryDimension) {
  Run(kTopCabinet, 2, [&](HWND frame) {
    Answer([](DialogDriver& d) {
      d.Check(112, BST_CHECKED);
      d.SetText(100, "40");
      d.Click(IDOK);
    });
    int32_t before = Steps();
    SendMessage(frame, WM_COMMAND, kCabCmdSizeAll, 0);
    EXPECT_FALSE(GetCabinetField(Record(), CabinetFlag::hasBacksplash));
    EXPECT_FLOAT_EQ(GetCabinetField(Record(), CabinetFloat::baseLength), 40);
    EXPECT_EQ(Steps(), before + 1);

    MakeCabinet(kBaseCabinet, 2);
    const auto fronts = [] {
      int n = 0;
      for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
        n += o->subtype == kLowerDoorPiece || o->subtype == kDrawerPiece;
      return n;
    };
    Answer([](DialogDriver& d) {
      d.Check(112, BST_CHECKED);
      d.Check(113, BST_CHECKED);
      d.SetText(114, "3");
      d.Click(IDOK);
    });
    SendMessage(frame, WM_COMMAND, kCabCmdSizeAll, 0);
    EXPECT_TRUE(GetCabinetField(Record(), CabinetFlag::hasBacksplash));
    EXPECT_TRUE(GetCabinetField(Record(), CabinetFlag::hasDrawers));
    EXPECT_EQ(GetCabinetField(Record(), CabinetInt::doorCount), 3);
    EXPECT_EQ(fronts(), 6) << "three doors and three drawers, once";
    EXPECT_TRUE(GetMenuState(GetMenu(frame), kCabCmdDrawers, MF_BYCOMMAND) & MF_CHECKED);
    // A negative count is held to none there too, the fronts taken away, as one step.
    Answer([](DialogDriver& d) {
      d.SetText(114, "-2");
      d.Click(IDOK);
    });
    before = Steps();
    SendMessage(frame, WM_COMMAND, kCabCmdSizeAll, 0);
    EXPECT_EQ(GetCabinetField(Record(), CabinetInt::doorCount), 0);
    EXPECT_EQ(fronts(), 0) << "no doors and no drawers";
    EXPECT_EQ(Steps(), before + 1);
  });
}

// The reflectivity follows the slider at once; Cancel puts back exactly the value before (a
// fractional one too) and records nothing; OK keeps the new one as one step.
TEST_F(CabinetDialogsTest, TheReflectivitySliderPreviewsAndCancelRestores) {
  Run(kBaseCabinet, 2, [&](HWND frame) {
    const auto slide = [](DialogDriver& d, int to) {
      SendMessage(d.Item(100), TBM_SETPOS, TRUE, to);
      SendMessage(d.dialog(), WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, to), reinterpret_cast<LPARAM>(d.Item(100)));
    };
    CountertopReflectivity = 37.5f;
    PushUndoStateForCabinet("");
    float during = -1;
    std::string shown;
    Answer([&](DialogDriver& d) {
      shown = d.Text(101);
      slide(d, 80);
      during = CountertopReflectivity;
      d.Click(IDCANCEL);
    });
    int32_t before = Steps();
    SendMessage(frame, WM_COMMAND, kCabCmdReflection, 0);
    EXPECT_EQ(shown, "37");
    EXPECT_FLOAT_EQ(during, 80);
    EXPECT_EQ(CountertopReflectivity, 37.5f);
    EXPECT_EQ(Steps(), before);
    Answer([&](DialogDriver& d) {
      slide(d, 40);
      d.Click(IDOK);
    });
    SendMessage(frame, WM_COMMAND, kCabCmdReflection, 0);
    EXPECT_EQ(CountertopReflectivity, 40.0f);
    EXPECT_EQ(Steps(), before + 1);
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(CountertopReflectivity, 37.5f) << "the step taken back";
  });
}

// ----- the Cabinet menu

struct MenuCase {
  const char* what;
  int32_t type;
  int16_t subtype;
  int32_t doors;
  std::vector<int> greyed;
};

// The items the cabinet's type lacks are greyed, read back from the frame's menu as it opens.
TEST_F(CabinetDialogsTest, TheCabinetMenuGreysWhatTheTypeLacks) {
  const std::vector<int> items = {kCabCmdRotate, kCabCmdSizeAll, kCabCmdOverhang, kCabCmdApplianceElevation,
                                  kCabCmdBacksplash, kCabCmdDrawers, kCabCmdDoorCount, kCabCmdTrimStyle,
                                  kCabCmdSave, kCabCmdExport};
  const MenuCase cases[] = {
      {"none", kNoCabinet, kNoAppliance, 0, items},
      {"base", kBaseCabinet, kNoAppliance, 2, {kCabCmdApplianceElevation}},
      {"base without doors", kBaseCabinet, kNoAppliance, 0, {kCabCmdApplianceElevation, kCabCmdDrawers, kCabCmdTrimStyle}},
      {"dishwasher", kBaseCabinet, kBaseDishwasher, 1,
       {kCabCmdApplianceElevation, kCabCmdDrawers, kCabCmdDoorCount, kCabCmdTrimStyle}},
      {"top", kTopCabinet, kNoAppliance, 2, {kCabCmdOverhang, kCabCmdApplianceElevation, kCabCmdBacksplash, kCabCmdDrawers}},
      {"corner", kCornerCabinet, kNoAppliance, 1, {kCabCmdApplianceElevation, kCabCmdDrawers, kCabCmdDoorCount, kCabCmdTrimStyle}},
      {"oven without doors", kOvenCabinet, kSingleOven, 0,
       {kCabCmdOverhang, kCabCmdBacksplash, kCabCmdDrawers, kCabCmdTrimStyle}},
      {"oven with doors", kOvenCabinet, kSingleOven, 2,
       {kCabCmdOverhang, kCabCmdApplianceElevation, kCabCmdBacksplash, kCabCmdDrawers}},
      {"refrigerator", kRefrigeratorCabinet, kSideBySideRefrigerator, 2,
       {kCabCmdOverhang, kCabCmdApplianceElevation, kCabCmdBacksplash, kCabCmdDrawers}},
  };
  Run(kBaseCabinet, 2, [&](HWND frame) {
    HMENU menu = GetMenu(frame);
    for (const MenuCase& c : cases) {
      SCOPED_TRACE(c.what);
      Record() = CabinetRecord{};
      SetCabinetField(Record(), CabinetInt::cabinetType, c.type);
      SetApplianceSubtype(Record(), c.subtype);
      SetCabinetField(Record(), CabinetInt::doorCount, c.doors);
      SendMessage(frame, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
      for (int id : items) {
        const bool greyed = std::find(c.greyed.begin(), c.greyed.end(), id) != c.greyed.end();
        EXPECT_EQ((GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0, greyed) << id;
      }
    }
    ActiveSettings()->RenderStyle = 6;
    ActiveSettings()->viewingMethod = 1;
    SendMessage(frame, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_TRUE(GetMenuState(menu, kCmd3DLucidra, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(menu, kCmd3DWalkThrough, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(menu, kCmd3DFlyAround, MF_BYCOMMAND) & MF_CHECKED);
    ActiveSettings()->RenderStyle = 5;
    ActiveSettings()->viewingMethod = 2;
    SendMessage(frame, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_FALSE(GetMenuState(menu, kCmd3DLucidra, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(menu, kCmd3DFlyAround, MF_BYCOMMAND) & MF_CHECKED);
  });
}

// ----- the properties pane

// The pane never shows a page in Carcassa (it once gave a selected wall, and the wall tool, the
// engine's wall page over the side panel): two objects without a shared page, a wall alone (its
// segment is not counted, so the tool's page kind follows) and nothing selected with the wall
// tool each end with no page and the side panel shown and refreshed.
TEST_F(CabinetDialogsTest, ThePropertiesPaneEndsWithTheSidePanel) {
  Run(kBaseCabinet, 2, [&](HWND) {
    LayerRecord* floor = ActiveDesign->workingFloor;
    ObjectRecord* wall = AddWall(floor, 0, 0, 100, 0);
    ObjectRecord* slab = floor->firstObject;  // a piece of the cabinet, whose page is not the wall's
    ASSERT_TRUE(IsCabinetPieceKind(slab->subtype));
    auto noPage = [] { return !(PropertyPageWindow && IsWindow(PropertyPageWindow)); };
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    SelectPlanObject(slab, 1, false);
    SelectPlanObject(wall, 1, false);
    ShowWindow(CabinetPanelWindow, SW_HIDE);
    SetCabinetField(Record(), CabinetFloat::baseLength, 33);
    UpdatePropertiesPaneForCabinet(true);
    EXPECT_EQ(PaneContentId, -1) << "no shared page";
    EXPECT_EQ(PageObjectCount, 0);
    EXPECT_TRUE(noPage());
    EXPECT_TRUE(IsWindowVisible(CabinetPanelWindow));
    EXPECT_EQ(Panel().Text(kFirstEdit).rfind("2'-9", 0), 0u) << Panel().Text(kFirstEdit);

    SetListSelection(ActiveDesign->firstFloor, 2, false);
    SelectPlanObject(wall, 1, false);
    ActiveToolId = 7050;
    ShowWindow(CabinetPanelWindow, SW_HIDE);
    SetCabinetField(Record(), CabinetFloat::baseLength, 34);
    UpdatePropertiesPaneForCabinet(true);
    EXPECT_EQ(PageObjectCount, 0) << "a wall alone is not counted";
    EXPECT_EQ(PaneContentId, 7050) << "so the tool's page kind follows";
    EXPECT_TRUE(noPage());
    EXPECT_TRUE(IsWindowVisible(CabinetPanelWindow));
    EXPECT_EQ(Panel().Text(kFirstEdit).rfind("2'-10", 0), 0u) << Panel().Text(kFirstEdit);

    SetListSelection(ActiveDesign->firstFloor, 2, false);
    ShowWindow(CabinetPanelWindow, SW_HIDE);
    UpdatePropertiesPaneForCabinet(false);
    EXPECT_EQ(PaneContentId, 7050);
    EXPECT_TRUE(noPage());
    EXPECT_TRUE(IsWindowVisible(CabinetPanelWindow));
  });
}

// Which objects and tools have a page, where Carcassa differs from the editor: edging, wall
// accessories and skylights have none, a modeller part never one, a detail object always.
TEST_F(CabinetDialogsTest, PagesAreKnownByCarcassasOwnLists) {
  ObjectRecord o{};
  for (auto [kind, subtype, paged] : {std::tuple{12, 0, true}, {24, 0, false}, {157, 0, false}, {160, 0, false},
                                      {15, 0, false}, {29, 112, true}, {56, 95, true}, {56, 12, false}}) {
    o.kind = static_cast<int16_t>(kind);
    o.subtype = static_cast<int16_t>(subtype);
    EXPECT_EQ(HasPropertyPageForCabinet(&o), paged) << kind << " " << subtype;
  }
  EXPECT_FALSE(HasPropertyPageForCabinet(nullptr));
  for (auto [tool, kind] : {std::pair{208, 138}, {7053, 12}, {7104, 7102}, {7703, 7703}, {7206, 96}, {7604, 51}, {1, 0}})
    EXPECT_EQ(PageKindForToolForCabinet(tool), kind) << tool;
}

}  // namespace
