/*
 * Drives eleven real button windows on a popup pane and checks what they draw, which menus they
 * open, which commands reach the frame and what the undo ring records. The fixture swaps the
 * program's globals (frame, active canvas, hover window, application state) for its own and puts
 * them back afterwards. A listening frame window collects the command numbers, while scripted
 * menus and message boxes answer in place of a user. The tests set the design's default properties
 * directly, act on a button, then read the globals, the menu log or the captured pixels.
 */
#include "materials/pattern_pane.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "pages/testing/dialog_fixture.h"
#include "plan/plan_canvas.h"
#include "plan/testing/plan_fixture.h"
#include "plan/testing/plan_objects.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/image/image.h"
#include "platform/ui/menu.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/ui_fixture.h"
#include "shell/frame.h"
#include "shell/tool_buttons.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using casarix::testing::DialogDriver;

// Built from the path of this source as the compiler saw it, so the golden images are found only
// where the source tree is present when the tests run.
std::filesystem::path GoldenFolder() { return std::filesystem::path(__FILE__).parent_path() / "testing" / "golden"; }

using plan_testing::Rgb;
// A COLORREF keeps red in its lowest byte, so the channels are taken apart and packed again with
// Rgb before they are compared with captured pixels.
uint32_t SysRgb(int index) {
  const COLORREF c = GetSysColor(index);
  return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The popup in pane_ plays two parts: it is the parent of the buttons, and its handle stands in
// ActivePlanCanvas so that a design window counts as open. Tests that need no design window set
// ActivePlanCanvas to null.
class PatternPaneTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    SetUndoSnapshotFolder(nullptr);
    ResetUndoRing();
    // Read after the reset, so a test can expect steps_ + 1 after one recorded change and steps_
    // when nothing was recorded.
    steps_ = UndoStepCount;
    savedFrame_ = TheProgram().frame;
    savedCanvas_ = ActivePlanCanvas;
    savedActive_ = ApplicationActive;
    HoverWindow = nullptr;
    ApplicationActive = 1;
    Heard().clear();
    // Listen is the window procedure of this class, so a WM_COMMAND that reaches
    // TheProgram().frame ends up in Heard().
    casarix::testing::RegisterTestClass("PatternTestFrame", 0, nullptr, Listen);
    TheProgram().frame = CreateWindowEx(0, "PatternTestFrame", "frame", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    casarix::testing::RegisterTestClass("PatternTestPane", 0, (HBRUSH)(INT_PTR)(COLOR_BTNFACE + 1));
    // The extra window bytes hold one pointer at offset 0, where the button's record is stored
    // below. Without them SetWindowLongPtr with index 0 would fail and the button would have no
    // record.
    casarix::testing::RegisterTestClass("PatternPaneClass", 0, (HBRUSH)(INT_PTR)(COLOR_BTNFACE + 1),
                                        PatternPaneWindowProc, sizeof(LONG_PTR));
    pane_ = CreateWindowEx(0, "PatternTestPane", "", WS_POPUP | WS_VISIBLE, 100, 100, 340, 27, nullptr, nullptr,
                           nullptr, nullptr);
    ActivePlanCanvas = pane_;  // a design window is open
    // The two wide buttons are 32 pixels but advance x by 31, so their edges overlap by one pixel:
    // 900 starts at 1, 901 at 32 and 902 at 63. The fill buttons follow every 30 pixels, so 910
    // starts at 303 and ends at 333, inside the 340 of the pane.
    int x = 1;
    for (int id = kPatternLineWeightButton; id <= kPatternLastFillButton; ++id) {
      const bool small = id >= kPatternFirstFillButton;
      HWND b = CreateWindowEx(0, "PatternPaneClass", "", WS_CHILD | WS_VISIBLE, x, 0, small ? 30 : 32, small ? 25 : 27,
                              pane_, (HMENU)(INT_PTR)id, nullptr, nullptr);
      // The button id is also the number of its bitmap resource, so the test program must carry
      // bitmaps under these numbers.
      HBITMAP picture = (HBITMAP)LoadImage(GetModuleHandle(nullptr), MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, 0);
      SetWindowLongPtr(b, 0, (LONG_PTR)CreateToolButtonRecord((int16_t)id, picture));
      x += small ? 30 : 31;
    }
    casarix::testing::Pump();
  }
  void TearDown() override {
    casarix::ClearMenuScript();
    // The records are reached through the button windows, so they are freed while the windows
    // still exist. Destroying the pane afterwards takes its children with it.
    for (HWND c = GetWindow(pane_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) FreeToolButtonRecord(c);
    DestroyWindow(pane_);
    DestroyWindow(TheProgram().frame);
    TheProgram().frame = savedFrame_;
    ActivePlanCanvas = savedCanvas_;
    ApplicationActive = savedActive_;
    HoverWindow = nullptr;
    EngineDialogTest::TearDown();
  }
  // Static because Listen is a plain window procedure with no fixture object to write to. The list
  // therefore outlives a test, and SetUp empties it.
  static std::vector<int>& Heard() {
    static std::vector<int> heard;
    return heard;
  }
  static LRESULT Listen(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_COMMAND) Heard().push_back(LOWORD(wp));
    return DefWindowProc(w, m, wp, lp);
  }
  HWND Button(int id) const { return GetDlgItem(pane_, id); }
  void Click(int id) {
    DialogDriver d(pane_);
    d.Click(id);
  }
  // Invalidating and then updating forces the paint to happen before the capture, so the picture
  // shows the settings and HoverWindow as they stand at this call.
  std::vector<uint32_t> Image(int id, int* w, int* h) {
    HWND b = Button(id);
    InvalidateRect(b, nullptr, TRUE);
    UpdateWindow(b);
    return casarix::CaptureWindowImage(b, w, h);
  }
  void ExpectGolden(int id, const std::string& name) {
    int w = 0, h = 0;
    const std::vector<uint32_t> image = Image(id, &w, &h);
    casarix::testing::ExpectWindowPicture(GoldenFolder(), name, image, w, h);
  }
  const casarix::MenuTrackRecord& LastMenu() const { return casarix::MenuTrackLog().back(); }
  // Gives 0 when no item is checked, the item's id when exactly one is, and 0xFFFFFFFF as soon as
  // a second is found. A menu with two check marks therefore fails a comparison with a real
  // command id.
  static UINT CheckedItem(const casarix::MenuTrackRecord& menu) {
    UINT found = 0;
    for (const auto& item : menu.items)
      if (item.state & MF_CHECKED) found = found ? 0xFFFFFFFF : item.id;
    return found;
  }

  HWND pane_ = nullptr;
  HWND savedFrame_ = nullptr, savedCanvas_ = nullptr;
  uint8_t savedActive_ = 0;
  int steps_ = 0;
};

TEST_F(PatternPaneTest, ButtonsMatchTheirGoldenImages) {
  settings()->defaultProperties.fillStyleSame = 1;
  settings()->defaultProperties.fillStyle = 5;  // diagonal cross hatch is current
  struct Case {
    int id;
    bool hovered;
    const char* file;
  } const cases[] = {
      {900, false, "pattern_900.png"},         {900, true, "pattern_900_hovered.png"},
      {901, false, "pattern_901.png"},         {902, false, "pattern_902.png"},
      {903, false, "pattern_903.png"},         {904, false, "pattern_904.png"},
      {905, false, "pattern_905.png"},         {906, true, "pattern_906_hovered.png"},
      {907, false, "pattern_907_current.png"}, {907, true, "pattern_907_current_hovered.png"},
      {908, false, "pattern_908.png"},         {909, false, "pattern_909.png"},
      {910, false, "pattern_910.png"},
  };
  for (const Case& c : cases) {
    // The hover state is set by hand rather than by moving the mouse, so the pictures don't depend
    // on where the cursor happens to be.
    HoverWindow = c.hovered ? Button(c.id) : nullptr;
    ExpectGolden(c.id, c.file);
  }
}

// Checks the same rule three ways: the style reported, the result of drawing and a pixel of the
// picture. With mixed styles the stored 4 is ignored and 1 is reported, so button 902 + 1 = 903 is
// framed.
TEST_F(PatternPaneTest, TheCurrentFillStyleIsFramed) {
  struct Case {
    const char* name;
    bool design;
    uint8_t same;
    int16_t style;
    int framed;  // the button framed, 0 none
  } const cases[] = {
      {"common cross hatch", true, 1, 8, 910},
      {"mixed styles: solid background", true, 0, 4, 903},
      {"no fill", true, 1, 0, 902},
      {"no design", false, 1, 8, 0},
  };
  for (const Case& c : cases) {
    settings()->defaultProperties.fillStyleSame = c.same;
    settings()->defaultProperties.fillStyle = c.style;
    DesignRecord* design = ActiveDesign;
    if (!c.design) ActiveDesign = nullptr;
    EXPECT_EQ(CurrentPatternFillStyle(), c.design ? (c.same ? c.style : 1) : -1) << c.name;
    // The menu buttons are in the loop too. Without a design the current style is -1, and 902 - 1
    // is 901, so this also proves that the dash button isn't taken for a current fill.
    for (int id = kPatternLineWeightButton; id <= kPatternLastFillButton; ++id) {
      HWND b = Button(id);
      HDC dc = GetDC(b);
      EXPECT_EQ(DrawPatternButton(dc, ToolButtonRecordOf(b), b), id == c.framed) << c.name << " " << id;
      ReleaseDC(b, dc);
      int w = 0, h = 0;
      const std::vector<uint32_t> image = Image(id, &w, &h);
      // Samples column 4 of row 4, which lies on the frame of a current button. The mask drops the
      // top byte, which holds no colour. The menu buttons are left out of this pixel check.
      if (id >= kPatternFirstFillButton)
        EXPECT_EQ((image[4 * w + 4] & 0xFFFFFF) == SysRgb(COLOR_HIGHLIGHT), id == c.framed) << c.name << " " << id;
    }
    // The checks in the loop are EXPECTs, which carry on after a failure, so this line is reached
    // and the next case gets its design back. An ASSERT above would return with ActiveDesign still
    // null.
    ActiveDesign = design;
  }
}

TEST_F(PatternPaneTest, TheFillsUseTheDesignsColours) {
  // The channels are 16 bits wide: 0xFFFF here is expected as 255 in the picture.
  settings()->BackgroundColor = {0xFFFF, 0xFFFF, 0x0000};  // yellow
  settings()->planColours[8] = {0x0000, 0x0000, 0xFFFF};   // blue detail colour
  settings()->defaultProperties.fillStyleSame = 1;
  // Style 0 makes 902 the current button, so 903 and 904 are pictured without the frame.
  settings()->defaultProperties.fillStyle = 0;
  int w = 0, h = 0;
  std::vector<uint32_t> solidBackground = Image(903, &w, &h);
  std::vector<uint32_t> solidPattern = Image(904, &w, &h);
  // Inside the second, filled square of each.
  EXPECT_EQ(solidBackground[18 * w + 18] & 0xFFFFFF, Rgb(255, 255, 0));
  EXPECT_EQ(solidPattern[18 * w + 18] & 0xFFFFFF, Rgb(0, 0, 255));
  // The cell's ground is the background colour; the first square's outline the detail colour.
  EXPECT_EQ(solidPattern[4 * w + 20] & 0xFFFFFF, Rgb(255, 255, 0));
  EXPECT_EQ(solidPattern[5 * w + 10] & 0xFFFFFF, Rgb(0, 0, 255));
}

// The custom item takes its text from gridOptionValue: 3 reads "3 pt" and -1 reads "Hairline".
// When the custom weight equals a fixed one, as in the hairline case, only the fixed item may be
// checked. A custom weight of 3 has no fixed item, so there the custom item gets the mark.
TEST_F(PatternPaneTest, LineWeightMenuChecksTheCommonWeight) {
  struct Case {
    const char* name;
    int16_t custom;
    uint8_t same;
    int16_t width;
    const char* customText;
    UINT checked;
  } const cases[] = {
      {"custom 3 and a selection of 3", 3, 1, 3, "3 pt", kCmdDesignLineCustom},
      {"hairline custom", -1, 1, -1, "Hairline", kCmdDesignLineHairline},
      {"4 pt", 10, 1, 4, "10 pt", kCmdDesignLine4pt},
      {"none", 10, 1, 0, "10 pt", kCmdDesignLineNone},
      {"a width of no item", 10, 1, 5, "10 pt", 0},
      {"mixed widths", 10, 0, 4, "10 pt", 0},
  };
  casarix::SetMenuScripted(true);
  for (const Case& c : cases) {
    settings()->gridOptionValue = c.custom;
    settings()->defaultProperties.lineWidthSame = c.same;
    settings()->defaultProperties.lineWidth = c.width;
    // The answer is queued before the click, because the menu opens and closes within it.
    casarix::ScriptMenuChoice(0);
    Click(kPatternLineWeightButton);
    const casarix::MenuTrackRecord& menu = LastMenu();
    // An ASSERT, since the loop below indexes two arrays of ten entries by the menu's size.
    ASSERT_EQ(menu.items.size(), 10u) << c.name;
    const char* texts[] = {"None", "Hairline", "1 pt", "2 pt", "4 pt", "6 pt", "8 pt", "", c.customText, "Other..."};
    const UINT ids[] = {kCmdDesignLineNone, kCmdDesignLineHairline, kCmdDesignLine1pt, kCmdDesignLine2pt,
                        kCmdDesignLine4pt,  kCmdDesignLine6pt,      kCmdDesignLine8pt, 0,
                        kCmdDesignLineCustom, kCmdDesignLineWeight};
    for (size_t i = 0; i < menu.items.size(); ++i) {
      EXPECT_EQ(menu.items[i].text, texts[i]) << c.name << " item " << i;
      // A 0 in ids marks the separator, whose id is not compared.
      if (ids[i]) EXPECT_EQ(menu.items[i].id, ids[i]) << c.name << " item " << i;
    }
    EXPECT_EQ(menu.owner, TheProgram().frame) << c.name;
    EXPECT_EQ(CheckedItem(menu), c.checked) << c.name;
    EXPECT_EQ(PatternMenuOpen, 0) << c.name;
  }
}

// Pen style 11 has no item, and mixed styles leave the menu unmarked even though the stored 6
// would match the solid line.
TEST_F(PatternPaneTest, DashMenuChecksTheCommonPenStyle) {
  struct Case {
    uint8_t same;
    int16_t style;
    UINT checked;
  } const cases[] = {{1, 6, kCmdDesignDashSolid}, {1, 10, kCmdDesignDash10}, {1, 12, kCmdDesignDash12},
                     {1, 13, kCmdDesignDash13},   {1, 14, kCmdDesignDash14},  {1, 11, 0},
                     {0, 6, 0}};
  casarix::SetMenuScripted(true);
  for (const Case& c : cases) {
    settings()->defaultProperties.penStyleSame = c.same;
    settings()->defaultProperties.penStyle = c.style;
    casarix::ScriptMenuChoice(0);
    Click(kPatternDashButton);
    const casarix::MenuTrackRecord& menu = LastMenu();
    ASSERT_EQ(menu.items.size(), 8u) << c.style;
    EXPECT_EQ(menu.items[0].text, "______________");
    // The items don't follow the numbers of their commands: 13 stands at index 5 while 12 comes
    // last, at index 7.
    EXPECT_EQ(menu.items[5].id, (UINT)kCmdDesignDash13);
    EXPECT_EQ(menu.items[5].text, "_   _   _    _   _   _");
    EXPECT_EQ(menu.items[7].id, (UINT)kCmdDesignDash12);
    EXPECT_EQ(CheckedItem(menu), c.checked) << c.style;
  }
}

TEST_F(PatternPaneTest, WithoutADesignWindowItAsksToCreateOne) {
  for (int answer : {IDYES, IDNO}) {
    ActivePlanCanvas = nullptr;
    Heard().clear();
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("No design windows are open.", answer);
    casarix::SetMenuScripted(true);
    // The log keeps the menus of earlier clicks, so the absence of a menu is shown by its length
    // staying the same.
    const size_t menus = casarix::MenuTrackLog().size();
    Click(kPatternLineWeightButton);
    // Lets a posted command reach the frame before Heard() is read.
    casarix::testing::Pump();
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(casarix::MenuTrackLog().size(), menus) << "no menu";
    EXPECT_EQ(Heard(), answer == IDYES ? std::vector<int>{kCmdFileNew} : std::vector<int>{}) << answer;
    ActivePlanCanvas = pane_;
  }
  EXPECT_EQ(UndoStepCount, steps_);
}

// The fill buttons gave the selection its fill style with no undo step.
TEST_F(PatternPaneTest, FillButtonsApplyTheirStyleAndRecordTheStep) {
  // Both shapes start with style 1 and only the first is selected, so a click that reached too far
  // would show on the second. Button 907 stands for style 907 - 902 = 5.
  ObjectRecord* shape = plan_testing::MakeOutline(ObjectKind::Detail, {{0, 0}, {50, 0}, {50, 50}}, true,
                                                  ActiveDesign->firstFloor);
  ObjectRecord* other = plan_testing::MakeOutline(ObjectKind::Detail, {{100, 0}, {150, 0}, {150, 50}}, true,
                                                  ActiveDesign->firstFloor);
  shape->subtype = other->subtype = 1;
  shape->fillStyle = other->fillStyle = 1;
  SelectPlanObject(shape, 1, false);
  Click(907);
  EXPECT_EQ(shape->fillStyle, 5);
  EXPECT_EQ(other->fillStyle, 1);
  EXPECT_EQ(settings()->defaultProperties.fillStyle, 5);
  EXPECT_EQ(settings()->defaultProperties.fillStyleSame, 1);
  EXPECT_EQ(UndoStepCount, steps_ + 1);
  EXPECT_STREQ(LastUndoLabel, "Fill Pattern");

  // Nothing selected: no object changes, but the style becomes current and is framed.
  SelectPlanObject(shape, 2, false);
  // Style 910 - 902 = 8 goes to the defaults and to LastPatternFillStyle, while the shape keeps
  // the 5 of the first click.
  Click(910);
  EXPECT_EQ(shape->fillStyle, 5);
  EXPECT_EQ(settings()->defaultProperties.fillStyle, 8);
  EXPECT_EQ(LastPatternFillStyle, 8);
  HWND b = Button(910);
  HDC dc = GetDC(b);
  EXPECT_TRUE(DrawPatternButton(dc, ToolButtonRecordOf(b), b));
  ReleaseDC(b, dc);
}

TEST_F(PatternPaneTest, HoverFollowsTheMouseWhileADesignWindowIsOpen) {
  casarix::InjectMouseMove(Button(905), 5, 5);
  casarix::testing::Pump();
  EXPECT_EQ(HoverWindow, Button(905));
  casarix::InjectMouseMove(Button(906), 5, 5);
  casarix::testing::Pump();
  EXPECT_EQ(HoverWindow, Button(906));
  // With no design window the hover stays where it was: moving over 907 neither selects it nor
  // clears 906.
  ActivePlanCanvas = nullptr;
  casarix::InjectMouseMove(Button(907), 5, 5);
  casarix::testing::Pump();
  EXPECT_EQ(HoverWindow, Button(906));
  ActivePlanCanvas = pane_;
}

}  // namespace
