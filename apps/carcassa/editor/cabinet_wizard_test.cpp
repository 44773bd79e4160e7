// Carcassa's wizard for a new cabinet through its pages: the rebuild on Finish, every style and
// direction, the lengths it refuses, and the wizard at start.
#include <gtest/gtest.h>

#include "apps/carcassa/testing/carcassa_run_fixture.h"

namespace {

using namespace carcassa_testing;

bool MenuChecked(HWND frame, int id) { return GetMenuState(GetMenu(frame), id, MF_BYCOMMAND) & MF_CHECKED; }

// The wizard's Finish rebuilds the 3D view once: the view is put before the new cabinet, shown
// again when it was closed.
TEST_F(CarcassaTest, TheWizardsFinishRebuildsTheViewOnce) {
  RunOnTwoDoorCabinet([&](HWND frame) {
    FullRebuildCount count;
    for (const bool shown : {true, false}) {
      SCOPED_TRACE(shown);
      if (!shown) SendMessage(ViewFrameWindow, WM_CLOSE, 0, 0);
      AnswerPages({Click(IDOK), Click(IDOK), Click(IDOK)});
      FullRebuilds = 0;
      SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
      EXPECT_EQ(FullRebuilds, 1);
      EXPECT_TRUE(IsWindowVisible(ViewFrameWindow));
      EXPECT_FALSE(Design3DRebuildPending);
      EXPECT_NE(RenderItemList, nullptr);
    }
    casarix::SetModalDialogHook({});
  });
}

// The wizard through the frame's command: every style and direction, the limits of the fields,
// the style's forced features and the check marks, Back reloading a style's defaults, Cancel on
// the last page, and the one undo step of a finished wizard.
TEST_F(CarcassaTest, TheWizardMakesTheCabinetOfEachStyleAndDirection) {
  int asked = 0;
  std::string question;
  Answer({IDNO, IDNO, IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    EnsureCabinetRecord();
    // The first opening: "Full Cabinet", no exit button (not the start), the typed angle chosen
    // with the record's angle.
    SetCabinetField(*TheCabinetRecord, CabinetFloat::facingAngle, 30.0f);
    bool exitShown = true;
    UINT full = 0, typed = 0;
    std::string angle;
    AnswerPages({[&](DialogDriver& d) {
                   full = d.Checked(13);
                   exitShown = IsWindowVisible(d.Item(99));
                   d.Click(IDOK);
                 },
                 [&](DialogDriver& d) {
                   typed = d.Checked(28);
                   angle = d.Text(720);
                   d.Click(IDCANCEL);
                 }});
    SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
    EXPECT_EQ(full, static_cast<UINT>(BST_CHECKED));
    EXPECT_FALSE(exitShown);
    EXPECT_EQ(typed, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(angle.rfind("30", 0), 0u) << angle;
    EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::cabinetType), kNoCabinet) << "Cancel: nothing made";

    // Every style, each with one direction, and Finish with both boxes ticked.
    for (int radio = 10; radio <= 24; ++radio) {
      const WizardStyle* style = FindWizardStyle(radio);
      ASSERT_NE(style, nullptr);
      SCOPED_TRACE(style->caption);
      const int facing = 20 + (radio - 10) % 9;
      const int32_t before = CabinetUndoRing.current;
      AnswerPages({[&](DialogDriver& d) {
                     d.Click(radio);
                     d.Click(IDOK);
                   },
                   [&](DialogDriver& d) {
                     if (facing == 28) d.SetText(720, "30");
                     d.Click(facing);
                     d.Click(IDOK);
                   },
                   [&](DialogDriver& d) {
                     d.Check(112, BST_CHECKED);
                     d.Check(113, BST_CHECKED);
                     d.Click(IDOK);
                   }});
      SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
      const CabinetRecord& r = *TheCabinetRecord;
      EXPECT_EQ(GetCabinetField(r, CabinetInt::cabinetType), style->type);
      EXPECT_EQ(GetApplianceSubtype(r), style->subtype);
      EXPECT_FLOAT_EQ(GetCabinetField(r, CabinetFloat::facingAngle), facing == 28 ? 30.0f : WizardFacingAngle(facing));
      EXPECT_EQ(GetCabinetField(r, CabinetFlag::hasBacksplash), !style->noBacksplash);
      EXPECT_EQ(GetCabinetField(r, CabinetFlag::hasDrawers), !style->noDrawers);
      // The check marks show the cabinet as made, after the style's forced features.
      EXPECT_EQ(MenuChecked(frame, kCabCmdBacksplash), !style->noBacksplash);
      EXPECT_EQ(MenuChecked(frame, kCabCmdDrawers), !style->noDrawers);
      EXPECT_GT(CountObjects(), 0) << "the pieces are made";
      EXPECT_NE(CabinetUndoRing.current, before) << "one step";
      EXPECT_STREQ(UndoStepLabel(CabinetUndoRing), " ");
      EXPECT_EQ(WizardChosenStyle, 0);
      EXPECT_EQ(WizardCurrentPage, 0);
    }

    // The dimension page holds what lies beyond a field's range to it, as the wizard reads its
    // page (it once refused these with a message and kept the page open): 1500 for A is 999",
    // 250 doors are 100, -5 doors none, a backsplash of -1 none. A length it cannot read keeps the
    // page open with its message, and Cancel then leaves the cabinet as it was.
    const struct {
      int field;
      const char* value;
      CabinetFloat length;  // the length it gives, when `doors` is -1
      int32_t doors;
      float expected;
    } held[] = {{100, "1500", CabinetFloat::baseLength, -1, 999},
                {114, "250", CabinetFloat::facingAngle, 100, 0},
                {114, "-5", CabinetFloat::facingAngle, 0, 0},
                {111, "-1", CabinetFloat::backsplashHeight, -1, 0}};
    for (const auto& h : held) {
      SCOPED_TRACE(h.value);
      int boxes = 0;
      casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord&) { return ++boxes, IDOK; });
      AnswerPages({Click(IDOK), Click(IDOK),
                   [&](DialogDriver& d) {
                     d.SetText(h.field, h.value);
                     d.Click(IDOK);
                   }});
      SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
      EXPECT_EQ(boxes, 0) << "without a message";
      EXPECT_EQ(WizardCurrentPage, 0) << "finished";
      if (h.doors >= 0) EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::doorCount), h.doors);
      else EXPECT_FLOAT_EQ(GetCabinetField(*TheCabinetRecord, h.length), h.expected);
      EXPECT_GT(CountObjects(), 0) << "the pieces are made";
    }
    Answer({IDNO}, &asked, &question);
    const CabinetRecord kept = *TheCabinetRecord;
    {
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect("as a length", IDOK);
      bool stayed = false;
      AnswerPages({Click(IDOK), Click(IDOK),
                   [&](DialogDriver& d) {
                     d.SetText(100, "2'-6\"abc");
                     d.Click(IDOK);
                     stayed = IsWindowVisible(d.dialog());
                     d.Click(IDCANCEL);
                   }});
      SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
      EXPECT_TRUE(stayed) << "the page stays open";
      EXPECT_EQ(std::memcmp(TheCabinetRecord, &kept, sizeof kept), 0) << "the cabinet as it was";
    }

    AnswerPages({[](DialogDriver& d) {
                   d.Click(10);
                   d.Click(IDOK);
                 },
                 Click(IDOK),
                 [](DialogDriver& d) {
                   d.SetText(100, "12");
                   d.Click(3);  // < Back, page 3 read
                 },
                 Click(3),  // < Back to the styles
                 [](DialogDriver& d) {
                   d.Click(12);  // Island Cabinet
                   d.Click(IDOK);
                 },
                 Click(IDOK), Click(IDOK)});
    SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
    CabinetRecord defaults{};
    FillCabinetDefaults(defaults, kIslandCabinet, 0, false);
    EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::cabinetType), kIslandCabinet);
    EXPECT_FLOAT_EQ(GetCabinetField(*TheCabinetRecord, CabinetFloat::baseLength),
                    GetCabinetField(defaults, CabinetFloat::baseLength));

    // Cancel on page 3 after changing every field: record, pieces and history as they were.
    const CabinetRecord live = *TheCabinetRecord;
    const int objects = CountObjects();
    const int32_t step = CabinetUndoRing.current;
    bool focusChecks = false;
    AnswerPages({Click(IDOK),
                 [&](DialogDriver& d) {
                   d.Click(24);
                   SetFocus(d.Item(720));
                   d.Settle();
                   focusChecks = d.Checked(28) == BST_CHECKED && d.Checked(24) != BST_CHECKED;
                   d.Click(IDOK);
                 },
                 [](DialogDriver& d) {
                   for (int id = 100; id <= 111; ++id) d.SetText(id, "5");
                   d.SetText(114, "7");
                   d.Click(117);
                   d.Click(IDCANCEL);
                 }});
    SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
    EXPECT_TRUE(focusChecks) << "focusing the angle chooses it";
    EXPECT_EQ(std::memcmp(&live, TheCabinetRecord, sizeof live), 0);
    EXPECT_EQ(CountObjects(), objects);
    EXPECT_EQ(CabinetUndoRing.current, step);
    EXPECT_EQ(WizardScratchRecord, nullptr) << "the scratch record freed";
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// A length the engine's parser cannot read whole is refused: "2'-6\"abc" once built a cabinet of
// 6 inches without a word. The message comes, the page stays with the text as typed, selected;
// Ctrl+A then Typing mends it. A page left untouched is read as it was shown, in either system.
TEST_F(CarcassaTest, TheWizardRefusesALengthItCannotReadWhole) {
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    EnsureCabinetRecord();
    struct Case {
      const char* what;
      int field;
      const char* typed;
      bool metric;
      float length;  // the base length made; 0: the page refused
    };
    const Case cases[] = {
        {"trailing letters", 100, "2'-6\"abc", false, 0},
        {"a word", 107, "thick", false, 0},
        {"an empty field", 111, "", false, 0},
        {"an unknown unit", 102, "60 furlongs", true, 0},
        {"feet and inches", 100, "2'-6\"", false, 30.0f},
        {"the page as shown, English", 0, nullptr, false, 30.0f},
        {"the page as shown, metric", 0, nullptr, true, 75.0f / 2.54f},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ActiveSettings()->readoutSystem = c.metric ? 4 : kReadoutEnglish;
      *TheCabinetRecord = CabinetRecord{};
      casarix::ClearMessageBoxLog();
      bool stayed = false;
      std::string kept;
      DWORD start = 1, end = 0;
      AnswerPages({[](DialogDriver& d) {
                     d.Click(10);  // Base Cabinet
                     d.Click(IDOK);
                   },
                   Click(IDOK),
                   [&](DialogDriver& d) {
                     if (c.typed) d.SetText(c.field, c.typed);
                     d.Click(IDOK);
                     stayed = IsWindow(d.dialog()) && IsWindowVisible(d.dialog());
                     if (!stayed) return;
                     kept = d.Text(c.field);
                     SendMessage(d.Item(c.field), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                 reinterpret_cast<LPARAM>(&end));
                     // The user selects the field's text and types a length over it.
                     SendMessage(d.Item(c.field), EM_SETSEL, 0, 0);
                     casarix::InjectKeyDown(VK_CONTROL);
                     d.Key('A');
                     casarix::InjectKeyUp(VK_CONTROL);
                     d.Type(c.field == 100 ? "31" : "2");
                     d.Click(IDOK);
                   }});
      SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
      const bool refused = c.length == 0;
      EXPECT_EQ(stayed, refused) << "the page stays";
      EXPECT_EQ(Said(kUnreadableLengthText), refused);
      if (refused) {
        EXPECT_EQ(kept, c.typed) << "the text as typed";
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, std::string(c.typed).size()) << "selected";
        // Mended, the cabinet is made with the length typed over the selection.
        EXPECT_EQ(GetCabinetField(*TheCabinetRecord, CabinetInt::cabinetType), kBaseCabinet);
        if (c.field == 100) EXPECT_FLOAT_EQ(GetCabinetField(*TheCabinetRecord, CabinetFloat::baseLength), 31.0f);
      } else {
        EXPECT_NEAR(GetCabinetField(*TheCabinetRecord, CabinetFloat::baseLength), c.length, 0.01f);
      }
    }
    ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The wizard at start: it opens when nothing was received (with its exit button), a cabinet made
// there is what the close offers to hand back, and "Exit Toolpod" closes Carcassa at once.
TEST_F(CarcassaTest, TheWizardOpensAtStartWhenNothingWasReceived) {
  struct Case {
    const char* what;
    bool received;
    bool exit;
    int pages;  // shown
  };
  const Case cases[] = {
      {"a received cabinet: no wizard", true, false, 0},
      {"nothing received: made with the wizard", false, false, 3},
      {"nothing received: Exit Toolpod", false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heard().clear();
    casarix::ClearMessageBoxLog();
    WriteCasarixFile(12000, c.received);
    std::vector<int> shown;
    bool exitShown = false;
    if (c.exit)
      AnswerPages({[&](DialogDriver& d) {
                     exitShown = IsWindowVisible(d.Item(99));
                     d.Click(99);
                   }},
                  &shown);
    else
      AnswerPages({[&](DialogDriver& d) {
                     exitShown = IsWindowVisible(d.Item(99));
                     d.Click(IDOK);
                   },
                   Click(IDOK), Click(IDOK)},
                  &shown);
    int asked = 0;
    std::string question;
    Answer({IDNO}, &asked, &question);
    if (c.exit) {
      // The close is already on its way: the loop alone must see it through.
      SetStartupObserver([](HWND) {});
      RunCabinetProgram(GetModuleHandle(nullptr), ExchangeFile().c_str());
    } else RunCarcassa(ExchangeFile(), [&](HWND frame) {
      {
        const int32_t type = GetCabinetField(*TheCabinetRecord, CabinetInt::cabinetType);
        if (c.received) EXPECT_NE(type, kNoCabinet);
        else EXPECT_EQ(type, kFullCabinet) << "the first style offered";
        EXPECT_EQ(CabinetUndoRing.current, 1) << "the ring starts with the cabinet as made";
      }
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(static_cast<int>(shown.size()), c.pages);
    if (c.pages) EXPECT_TRUE(exitShown) << "the exit button at start";
    EXPECT_FALSE(CabinetExitRequested && !c.exit);
    // A cabinet made at start is offered back; Exit Toolpod closes without a question.
    EXPECT_EQ(asked, c.exit || c.received ? 0 : 1);
    if (c.exit) EXPECT_TRUE(HeardAfterPumping(Named("PLUGIN NOTIFY CLOSING NO UPDATE #", connection_)));
    casarix::SetModalDialogHook({});
    CancelWizards();
  }
}

}  // namespace
