// The readout strip of a design window, the measurement readouts of the status bar, the
// readout pane's arrow buttons and the True North Angle dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/text/format_input.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/records/selection_filter.h"
#include "pages/selection_filter_dialog.h"
#include "pages/testing/dialog_fixture.h"
#include "plan/measurix.h"
#include "plan/testing/plan_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/menu_script.h"
#include "shell/frame.h"
#include "services/localised_format.h"
#include "shell/readout_pane.h"
#include "shell/readout_strip.h"
#include "services/status_bar.h"
#include "services/status_readouts.h"
#include "shell/tool_buttons.h"
#include "shell/true_north.h"

namespace {

using casarix::testing::DialogDriver;
using casarix::testing::RegisterTestClass;
using casarix::WindowPixel;

// Gives the tests a frame that receives menu commands, a status bar and a strip run by the real
// window procedures. The strip is attached to the active design because the readout functions look
// for it there.
class ReadoutTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    // CS_OWNDC matters here: the font and colours that WM_CREATE selects must still be in the
    // context when the strip is painted or written on.
    RegisterTestClass("ReadoutStripTest", CS_OWNDC, (HBRUSH)(INT_PTR)(COLOR_BTNFACE + 1), MiscWindowProc,
                      sizeof(LONG_PTR));
    RegisterTestClass("ReadoutPaneTest", CS_OWNDC, (HBRUSH)(INT_PTR)(COLOR_BTNFACE + 1), ReadoutPaneWindowProc,
                      sizeof(LONG_PTR));
    RegisterTestClass("ReadoutFrameTest", 0, nullptr);
    RegisterTestClass("ReadoutStatusBarTest", CS_OWNDC, nullptr, StatusBarWindowProc);
    // The options menu does not open without a frame, so this window has to exist before any strip
    // press.
    TheProgram().frame = CreateWindowEx(0, "ReadoutFrameTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                                 nullptr, nullptr, nullptr);
    StatusBarWindow = CreateWindowEx(0, "ReadoutStatusBarTest", "", WS_POPUP | WS_VISIBLE, 0, 420, 400, 17,
                                     nullptr, nullptr, nullptr, nullptr);
    strip_ = CreateWindowEx(0, "ReadoutStripTest", "", WS_POPUP | WS_VISIBLE, 100, 300, 400, 17, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_TRUE(TheProgram().frame && StatusBarWindow && strip_);
    ActiveDesign->readoutStrip = strip_;
    // Cleared here and again in TearDown, so that a choice scripted by one test cannot answer a
    // menu of the next.
    casarix::ClearMenuScript();
  }
  void TearDown() override {
    casarix::ClearMenuScript();
    // These variables outlive the fixture, so values left by one test would otherwise carry over
    // into the next.
    SelectionFilterAnchor = RECT{};
    SuppressNextToolClick = WorkingFloorOnly = 0;
    TheProgram().frame = StatusBarWindow = ReadoutPaneWindow = nullptr;
    EngineDialogTest::TearDown();
  }
  // The command ids the frame received, in the order they arrived; messages to other windows are
  // passed over.
  std::vector<WPARAM> FrameCommands() const {
    std::vector<WPARAM> out;
    for (const casarix::testing::Seen& s : casarix::testing::SeenMessages())
      if (s.hwnd == TheProgram().frame && s.message == WM_COMMAND) out.push_back(s.wParam);
    return out;
  }
  HWND strip_ = nullptr;
};

// A COLORREF keeps red in its low byte, while a captured pixel has it above green and blue with a
// full alpha byte: RGB(255, 0, 0) is 0x0000FF and becomes 0xFFFF0000.
uint32_t Screen(COLORREF c) { return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Presses the first or last column of the buttons, and one column past them, in a single design.
// State carries over from case to case: the first press at 24 shows the ruler and the second hides
// it again.
TEST_F(ReadoutTest, StripButtonsByPressPosition) {
  struct Case {
    int x;
    UINT answer;            // the scripted menu choice
    UINT firstItem;         // first item of the menu that opened, 0 for none
    uint8_t ruler;          // the ruler flag afterwards
    bool filterAnchored;
  } cases[] = {
      {24, 0, 0, 1, false},   {24, 0, 0, 0, false},     {25, 5289, 5290, 0, false}, {51, 5300, 5290, 0, false},
      {52, 0, 1, 0, false},   {78, 0, 1, 0, false},     {79, 0, 0, 0, true},        {104, 0, 0, 0, false},
  };
  // The hook ends a dialog as soon as it is up; otherwise the press at 79 would wait in the
  // Selection Filter dialog for input that never comes.
  casarix::SetModalDialogHook({nullptr, [](HWND dialog) { EndDialog(dialog, 0); }});
  // On, off, on: the check marks expected below follow these three values, so a mark tied to the
  // wrong setting is noticed.
  settings()->autoDimensioning = 1;
  settings()->openingCallouts = 0;
  settings()->crossHairsShown = 1;
  for (const Case& c : cases) {
    casarix::ClearMenuScript();
    casarix::ScriptMenuChoice(c.answer);
    casarix::testing::SeenMessages().clear();
    SelectionFilterAnchor = RECT{};
    // The request counter keeps running through the cases, so only its increase is compared.
    const int centred = MeasurixCentreRequests;
    const uint8_t rulerBefore = ActiveDesign->measurixShown;
    casarix::InjectClick(strip_, VK_LBUTTON, c.x, 5);
    casarix::testing::Pump();
    EXPECT_EQ(ActiveDesign->measurixShown, c.ruler) << c.x;
    // Centring is asked for only when the ruler goes from hidden to shown, so the first case adds
    // one and the second none.
    EXPECT_EQ(MeasurixCentreRequests - centred, c.ruler && !rulerBefore ? 1 : 0) << c.x;
    // The ruler's picture is drawn from x 1, so this is its top left pixel, which differs between
    // the shown and hidden bitmaps.
    EXPECT_EQ(WindowPixel(strip_, 1, 0), Screen(c.ruler ? RGB(128, 128, 128) : GetSysColor(COLOR_BTNFACE)))
        << "the ruler button's picture, x " << c.x;
    const auto& log = casarix::MenuTrackLog();
    if (!c.firstItem) {
      EXPECT_TRUE(log.empty()) << c.x;
    } else {
      ASSERT_EQ(log.size(), 1u) << c.x;
      EXPECT_EQ(log[0].items[0].id, c.firstItem) << c.x;
      EXPECT_TRUE(log[0].flags & TPM_BOTTOMALIGN) << c.x;
    }
    if (c.firstItem == 5290) {
      EXPECT_EQ(log[0].owner, TheProgram().frame);
      // The options cell begins at x 24, and the menu must stand on the strip's top edge there
      // without covering the strip.
      POINT corner{24, 0};
      ClientToScreen(strip_, &corner);
      EXPECT_EQ(log[0].rect.bottom, corner.y) << "opened bottom-aligned at the strip's top";
      EXPECT_EQ(log[0].rect.left, corner.x);
      std::vector<std::pair<UINT, bool>> items;
      for (const casarix::MenuItemSeen& item : log[0].items) items.push_back({item.id, (item.state & MF_CHECKED) != 0});
      // The entry with id 0 is the separator. The three floor area commands are actions, so they
      // carry no check mark.
      const std::vector<std::pair<UINT, bool>> expected = {{5290, true},  {5289, false}, {5374, true}, {0, false},
                                                           {5300, false}, {5301, false}, {5302, false}};
      EXPECT_EQ(items, expected);
      EXPECT_EQ(log[0].items[2].text, "Show Crosshair Cursor");
      EXPECT_EQ(FrameCommands(), std::vector<WPARAM>{c.answer}) << "the choice goes to the frame";
    } else {
      EXPECT_TRUE(FrameCommands().empty()) << c.x;
    }
    if (c.firstItem == 1) {
      EXPECT_EQ(SuppressNextToolClick, 1) << "the floor menu closed without a choice";
    }
    RECT r;
    // The anchor is in screen coordinates, so the strip's own position is added to the cell's 77.
    // The other cases leave the rectangle empty as reset above.
    GetWindowRect(strip_, &r);
    EXPECT_EQ(SelectionFilterAnchor.left, c.filterAnchored ? r.left + 77 : 0) << c.x;
    // The floor menu cases set this flag, so it is reset before the next press.
    SuppressNextToolClick = 0;
  }
}

// Choices 1 to 3 pick the working floor, 4 shows all floors and 5 only the working one. The cases
// build on each other: choice 3 follows choice 5, so floor 3 appears alone, and choice 4 then
// shows all floors while floor 3 stays the working one.
TEST_F(ReadoutTest, FloorMenuPicksTheWorkingFloorAndWhatIsShown) {
  struct Case {
    UINT choice;
    int working;              // 1 to 3
    uint8_t shown[3];
    uint8_t workingOnly;
  } cases[] = {
      {2, 2, {1, 1, 1}, 0},
      {5, 2, {0, 1, 0}, 1},
      {3, 3, {0, 0, 1}, 1},
      {4, 3, {1, 1, 1}, 0},
      {1, 1, {1, 1, 1}, 0},
  };
  LayerRecord* floors[3] = {LayerAtPosition(0), LayerAtPosition(1), LayerAtPosition(2)};
  for (const Case& c : cases) {
    casarix::ClearMenuScript();
    casarix::ScriptMenuChoice(c.choice);
    // x 60 lies in the floor cell, which takes 52 to 78.
    casarix::InjectClick(strip_, VK_LBUTTON, 60, 5);
    casarix::testing::Pump();
    EXPECT_EQ(ActiveDesign->workingFloor, floors[c.working - 1]) << c.choice;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(floors[i]->shown, c.shown[i]) << c.choice << " floor " << i + 1;
      // Exactly one floor is active after each choice, and it is the working floor.
      EXPECT_EQ(floors[i]->active, i == c.working - 1) << c.choice << " floor " << i + 1;
    }
    EXPECT_EQ(WorkingFloorOnly, c.workingOnly) << c.choice;
    EXPECT_EQ(settings()->wallFoundation, c.working == 1 ? 1 : 2) << c.choice;
    // The floor button's picture shows the working floor's number.
    const uint32_t black = Screen(RGB(0, 0, 0));
    // Two pixels are enough to tell the pictures apart: neither is black for floor 1, only x 67
    // for floor 2, and both for floor 3.
    EXPECT_EQ(WindowPixel(strip_, 67, 5) == black, c.working >= 2) << c.choice;
    EXPECT_EQ(WindowPixel(strip_, 66, 5) == black, c.working == 3) << c.choice;
  }
  // The menu marks the working floor and "View All Floors" while all three are shown.
  const auto& items = casarix::MenuTrackLog().back().items;
  // The log keeps the menu as it opened, before choice 1 took effect. At that moment floor 3 was
  // still the working floor and choice 4 had made all floors visible, hence the marks on items 2
  // and 4.
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[2].text, "Work on Third Floor\tCtrl+3");
  EXPECT_TRUE(items[2].state & MF_CHECKED);
  EXPECT_TRUE(items[4].state & MF_CHECKED);
  EXPECT_FALSE(items[5].state & MF_CHECKED);
}

TEST_F(ReadoutTest, TextAreaShowsTheTextAndClears) {
  // The strip is painted first, so that the count below starts from its finished picture.
  UpdateWindow(strip_);
  // Dark pixels right of the buttons, and the leftmost of them.
  auto text = [this](int* leftmost) {
    int width = 0, height = 0, n = 0;
    std::vector<uint32_t> image = casarix::CaptureWindowImage(strip_, &width, &height);
    *leftmost = width;
    // Columns start at 104, just right of the last divider at 103, so the black in the button
    // pictures is not counted.
    for (int y = 0; y < height; ++y)
      for (int x = 104; x < width; ++x)
        if ((image[(size_t)(y * width + x)] & 0xFFFFFF) == 0) {
          ++n;
          *leftmost = std::min(*leftmost, x);
        }
    return n;
  };
  int left = 0;
  // With no dark pixel at the start, whatever is counted later belongs to the text.
  ASSERT_EQ(text(&left), 0);
  ShowReadoutStripText("Width: 10'");
  EXPECT_GT(text(&left), 10);
  // 114 - 10 + 5 is 109, where the pen is placed; glyphs may start a little further right but not
  // before it.
  EXPECT_GE(left, kReadoutTextLeft - 10 + 5) << "written from the pen position of the text area";
  ClearReadoutStrip();
  EXPECT_EQ(text(&left), 0);
  RECT area;
  GetReadoutTextRect(strip_, &area);
  EXPECT_EQ(area.left, kReadoutTextLeft);
  EXPECT_EQ(area.right, 400);
}

TEST_F(ReadoutTest, PaneIsDraggedByItsOutline) {
  MdiClientWindow = CreateWindowEx(0, "ReadoutFrameTest", "", WS_CHILD | WS_VISIBLE, 26, 25, 500, 300, TheProgram().frame,
                                   nullptr, nullptr, nullptr);
  // Two windows are nested here: the outer one is what moves, and the inner one, with the pane's
  // window procedure, receives the mouse.
  HWND pane = CreateWindowEx(0, "ReadoutFrameTest", "", WS_CHILD | WS_VISIBLE, 100, 100, 200, 40, TheProgram().frame,
                             nullptr, nullptr, nullptr);
  HWND button = CreateWindowEx(0, "ReadoutPaneTest", "", WS_CHILD | WS_VISIBLE, 1, 0, 150, 36, pane, nullptr,
                               nullptr, nullptr);
  ASSERT_TRUE(MdiClientWindow && pane && button);
  // Tool id 101 makes ReadoutPaneMouse drag the pane instead of looking for a button.
  SetWindowLongPtr(button, 0, (LONG_PTR)CreateToolButtonRecord(101, nullptr));
  ScopedActiveDesign design;
  design.settings()->planZoom = 1;
  plan_testing::ResetPlanTransform();
  // A selected shape 50 units wide shows whether the press was taken for a button: (120, 8) lies
  // in the rectangle that widens the selection.
  ASSERT_NE(plan_testing::MakeOutline(ObjectKind::ClosedPolygon, {{0, 0}, {50, 0}, {50, 50}}, true,
                                      design.design()->firstFloor),
            nullptr);
  SetListSelection(design.design()->firstFloor, 1, false);
  casarix::InjectMouseDown(button, VK_LBUTTON, 120, 8);  // where a size button would be
  casarix::InjectMouseMove(button, 130, 15);
  casarix::InjectMouseMove(button, 150, 28);
  casarix::InjectMouseUp(button, VK_LBUTTON, 150, 28);
  casarix::testing::Pump();
  RECT r;
  // The pointer travels from (120, 8) to (150, 28), so the outer window must move by 30 and 20,
  // from (100, 100) to (130, 120) in the frame, and keep its size.
  GetWindowRect(pane, &r);
  MapWindowPoints(nullptr, TheProgram().frame, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 130);
  EXPECT_EQ(r.top, 120);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 40);
  // The drag must give up the mouse capture, or later mouse input would still go to the pane.
  EXPECT_EQ(GetCapture(), nullptr);
  float box[4] = {32000, 32000, -32000, -32000};
  AccumulateLevelViewExtents(design.design()->firstFloor, true, box, true, false);
  EXPECT_EQ(box[3] - box[1], 50) << "a dragged pane resizes nothing";
  // The fixture's TearDown does not reset this handle, so the test does it.
  MdiClientWindow = nullptr;
}

// A length, distance or diameter of 0 brings back the help text instead of a zero. An angle of 0
// is a real reading, and 32000 is the value that means none. Dimensions drop their sign, so -24
// reads 2'-0", and leave out a part as small as 0.4; with no part left the help text returns.
TEST_F(ReadoutTest, StatusReadoutTexts) {
  enum Kind { Length, Diameter, Angle, ViewDistance, Dimensions, LengthAndAngle };
  struct Case {
    Kind kind;
    int32_t imperial;
    float a, b, c;
    float zoom;
    const char* shown;
  } cases[] = {
      {Length, 1, 0, 0, 0, 1, "Press F1 for Help"},
      {Length, 1, 18, 0, 0, 1, "Length:  1'-6\""},
      {ViewDistance, 1, 0, 0, 0, 1, "Press F1 for Help"},
      {ViewDistance, 1, 120, 0, 0, 1, "View Distance:  10'-0\""},
      {Angle, 1, 0, 0, 0, 1, "Angle:  0\xBA"},
      {Angle, 1, 32000, 0, 0, 1, "Press F1 for Help"},
      {Angle, 1, 45, 0, 0, 1, "Angle:  45\xBA"},
      {LengthAndAngle, 1, 0, 45, 0, 1, "Press F1 for Help"},
      {LengthAndAngle, 1, 18, 135, 0, 1, "Length:  1'-6\"    Angle:  135\xBA"},
      {Diameter, 1, 0, 0, 0, 1, "Press F1 for Help"},
      {Diameter, 0, 59.055f, 0, 0, 1, "Diameter:  1.50 m."},
      {Dimensions, 1, 12, 0, 96, 1, "Width: 1'-0\", Height: 8'-0\""},
      {Dimensions, 1, -24, 36, 0.4f, 1, "Width: 2'-0\", Depth: 3'-0\""},
      {Dimensions, 1, 0.4f, -0.4f, 0, 1, "Press F1 for Help"},
      // The sizes are lengths of the design: the plan's zoom does not change them (at zoom 0.6 a
      // 27'-9" roof read 46'-3").
      {Dimensions, 1, 48, 0, 0, 2, "Width: 4'-0\""},
      {Dimensions, 1, 333, 250, 0, 0.6f, "Width: 27'-9\", Depth: 20'-10\""},
  };
  for (const Case& c : cases) {
    ScopedActiveDesign design(c.imperial);
    // Each case has a new active design, which has to be given the strip before the readouts will
    // write anything.
    design.design()->readoutStrip = strip_;
    design.settings()->planZoom = c.zoom;
    ClearStatusBar();
    // A different text is put there first, so that an expected help text must really have been
    // written and cannot be left over.
    SetStatusBarText("before");
    switch (c.kind) {
      case Length: ShowLengthInStatusBar(c.a); break;
      case Diameter: ShowDiameterInStatusBar(c.a); break;
      case Angle: ShowAngleInStatusBar(c.a); break;
      case ViewDistance: ShowViewDistanceInStatusBar(c.a); break;
      case Dimensions: ShowDimensionsInStatusBar(c.a, c.b, c.c); break;
      case LengthAndAngle: ShowLengthAndAngleInStatusBar(c.a, c.b); break;
    }
    EXPECT_EQ(StatusBarShown.text, c.shown) << c.kind << " " << c.a;
    // Without its readout strip the design shows nothing.
    design.design()->readoutStrip = nullptr;
    // With the strip taken away, both calls must leave this text as it stands.
    SetStatusBarText("kept");
    ShowLengthInStatusBar(c.a);
    ShowDimensionsInStatusBar(c.a, c.b, c.c);
    EXPECT_EQ(StatusBarShown.text, "kept");
  }
  // The English diameter follows the readout precision.
  char expected[64];
  // The expected text comes from the same formatter and settings as the readout, so the check does
  // not depend on which precision is set.
  FormatNumberByPrecision(18, expected, settings(), true);
  ShowDiameterInStatusBar(18);
  EXPECT_EQ(StatusBarShown.text, std::string("Diameter:  ") + expected);
}

TEST_F(ReadoutTest, TranslatedFormatsKeepTheirConversions) {
  TempProgramFolder folder;
  folder.Write("local/lang.id", Int32Bytes(2));
  folder.Write("local/CasarixRes_de.dll", "x");
  // One usable translation for the width, one for the height with a conversion too many and one
  // for the depth with %d in place of %s. Only a translation that reads the same arguments may be
  // used, as any other would make the formatting read arguments that were not passed or have
  // another type.
  folder.Write("local/CasarixStr_de.lsf", StringFileBytes({{"Width: %s", "Breite: %s"},
                                                           {"Height: %s", "H\xF6he: %s %s"},
                                                           {"Depth: %s", "Tiefe: %d"},
                                                           {"North Angle: %s", "Nordwinkel: %s"}}));
  InitLocalisation(reinterpret_cast<HINSTANCE>(0x400000), folder.path().c_str(), "CasarixRes", "CasarixStr");
  ASSERT_EQ(CurrentLanguageCode(), 2);
  settings()->planZoom = 1;
  // The result mixes languages on purpose: the width is translated, while depth and height fall
  // back to English.
  ShowDimensionsInStatusBar(12, 24, 36);
  EXPECT_EQ(StatusBarShown.text, "Breite: 1'-0\", Depth: 2'-0\", Height: 3'-0\"")
      << "a translation reading other arguments than its format is not used";
  EXPECT_STREQ(LookupFormatText("North Angle: %s"), "Nordwinkel: %s");
  // A text without a translation comes back unchanged, with its doubled percent sign intact.
  EXPECT_STREQ(LookupFormatText("100%% of %s"), "100%% of %s");
  // Ends the translated state, so that later tests read the English texts again.
  ShutdownLocalisation();
}

// Adds a pane as a window of its own and helpers that make a selected box and measure it.
class ReadoutPaneTest : public ReadoutTest {
 protected:
  void SetUp() override {
    ReadoutTest::SetUp();
    plan_testing::ResetPlanTransform();
    pane_ = CreateWindowEx(0, "ReadoutPaneTest", "", WS_POPUP | WS_VISIBLE, 0, 100, 483, 40, nullptr, nullptr,
                           nullptr, nullptr);
    // Creating the window runs WM_CREATE, which stores the pane's handle; HandleReadoutPaneClick
    // does nothing without it.
    ASSERT_EQ(ReadoutPaneWindow, pane_);
    // Any id but 101 makes the pane take button presses, so 5 serves here.
    SetWindowLongPtr(pane_, 0, (LONG_PTR)CreateToolButtonRecord(5, nullptr));
  }
  void TearDown() override {
    // One test destroys the pane itself, so the handle is checked first.
    if (IsWindow(pane_)) DestroyWindow(pane_);
    ReadoutTest::TearDown();
  }
  // A selected rectangle of the working floor, `width` by `depth` plan units.
  void MakeSelectedBox(float width, float depth) {
    ObjectRecord* o = plan_testing::MakeOutline(
        ObjectKind::ClosedPolygon, {{100, 100}, {100 + width, 100}, {100 + width, 100 + depth}, {100, 100 + depth}},
        true, ActiveDesign->firstFloor);
    ASSERT_NE(o, nullptr);
    // The new outline is selected by its place in the floor's list; on a new design it is the
    // first entry.
    SetListSelection(ActiveDesign->firstFloor, 1, false);
  }
  // Left, top, width and depth of the selection.
  std::vector<float> Extent() {
    // The rectangle is held as top, left, bottom, right and starts inside out; the result is put
    // in the order left, top, width, depth.
    float r[4] = {32000, 32000, -32000, -32000};
    AccumulateLevelViewExtents(ActiveDesign->firstFloor, true, r, true, false);
    return {r[1], r[0], r[3] - r[1], r[2] - r[0]};
  }
  HWND pane_ = nullptr;
};

// Each case starts a new design with a box at (100, 100). Widening 8 by the step of 2 scales by 10
// / 8 about the middle at 104, so the box then runs from 99 to 109. At zoom 0.5 the step is 4: a
// width of 20 becomes 16 and the left edge moves to 102.
TEST_F(ReadoutPaneTest, ArrowButtonsNudgeAndResizeWithinTheirLimits) {
  struct Case {
    float width, depth;
    POINT press, release;
    uint8_t snap;
    std::vector<float> after;  // left, top, width, depth, in plan units
    float zoom = 1;
  } cases[] = {
      {8, 8, {114, 8}, {114, 8}, 0, {100, 100, 8, 8}},       // narrower: 8 - 2 is not above 8
      {11, 8, {114, 8}, {114, 8}, 0, {101, 100, 9, 8}},      // about the middle
      {8, 8, {120, 8}, {120, 8}, 0, {99, 100, 10, 8}},       // wider
      {1, 8, {120, 8}, {120, 8}, 0, {100, 100, 1, 8}},       // 1 unit cannot widen
      {8, 12, {115, 20}, {115, 20}, 0, {100, 101, 8, 10}},   // shallower
      {8, 1, {115, 30}, {115, 30}, 0, {100, 100, 8, 1}},     // 1 unit cannot deepen
      {100, 8, {120, 8}, {120, 8}, 1, {76, 100, 148, 8}},    // snapped: twice the 12" step
      {8, 8, {11, 8}, {11, 8}, 0, {99, 100, 8, 8}},          // both nudge rectangles: left wins
      {8, 8, {15, 8}, {15, 8}, 0, {101, 100, 8, 8}},         // right
      {8, 8, {10, 20}, {10, 20}, 0, {100, 99, 8, 8}},        // up
      {8, 8, {120, 8}, {60, 30}, 0, {100, 100, 8, 8}},       // released outside
      {8, 8, {60, 30}, {60, 30}, 0, {100, 100, 8, 8}},       // no button there
      {20, 8, {114, 8}, {114, 8}, 0, {102, 100, 16, 8}, 0.5f},  // a screen pixel is 2 units at half size
      {20, 8, {15, 8}, {15, 8}, 0, {102, 100, 20, 8}, 0.5f},
  };
  for (const Case& c : cases) {
    ScopedActiveDesign design;
    DesignSettings* s = design.settings();
    MakeSelectedBox(c.width, c.depth);
    s->snapToGrid = c.snap;
    s->readoutPaneStep = 12;
    s->planZoom = c.zoom;
    // The press is queued first; the release waits for the button's own tracking loop.
    casarix::InjectMouseDown(pane_, VK_LBUTTON, c.press.x, c.press.y);
    casarix::FlushInjected();
    casarix::InjectMouseMove(pane_, c.release.x, c.release.y);
    casarix::InjectMouseUp(pane_, VK_LBUTTON, c.release.x, c.release.y);
    casarix::testing::Pump();
    std::vector<float> e = Extent();
    // The extent is measured in zoomed view units, so it is divided by the zoom to get plan units.
    // Rounding to thousandths removes the float error of the scaling, which would fail the exact
    // comparison.
    for (float& v : e) v = std::round(v / c.zoom * 1000) / 1000;
    EXPECT_EQ(e, c.after) << c.width << " x " << c.depth << " at " << c.press.x << "," << c.press.y;
    EXPECT_EQ(WindowPixel(pane_, c.press.x, c.press.y), Screen(GetSysColor(COLOR_BTNFACE)))
        << "the button is drawn back as it was";
  }
}

TEST_F(ReadoutPaneTest, DestroyingThePaneLeavesTheProgramRunning) {
  DestroyWindow(pane_);
  MSG m;
  // No WM_QUIT may be waiting: losing the pane must not end the message loop.
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(ReadoutPaneWindow, nullptr);
  ShowReadoutCellNumber(5);  // no pane: nothing to draw into
  // The point lies on the button that narrows the selection, so only the missing pane stops the
  // press.
  HandleReadoutPaneClick(114, 8);
}

class TrueNorthTest : public EngineDialogTest {
 protected:
  // The stored angle is set before the dialog opens, since the dialog takes its working angle from
  // it; the dialog's result is returned.
  INT_PTR Run(float start, const std::function<void(DialogDriver&)>& script) {
    settings()->trueNorthAngle = start;
    return RunDialog(kTrueNorthDialogId, TrueNorthAngleDialogProc, script);
  }
};

// An arrow turns the angle by 1 and a page by 5, held between 0 and 360, so a page left from 2
// gives 0. The wheel counts whole notches of 120 and drops the rest: 119 does nothing, -240 takes
// 2 off and 359 adds 2. Wheel turns outside the dialog are ignored, and a dragged thumb sets the
// angle directly, 400 being cut to 360.
TEST_F(TrueNorthTest, ScrollBarAndWheelTurnTheWorkingAngleWithinItsRange) {
  enum Action { RightArrow, LeftArrow, Scroll, Wheel, WheelOutside };
  struct Step {
    Action action;
    int arg;
    float angle;
  };
  struct Case {
    float start;
    std::vector<Step> steps;
    bool ok;
  } cases[] = {
      {358, {{RightArrow, 0, 359}, {RightArrow, 0, 360}, {RightArrow, 0, 360}, {RightArrow, 0, 360}}, true},
      {2, {{Scroll, SB_PAGELEFT, 0}, {LeftArrow, 0, 0}}, false},
      {10, {{Wheel, 119, 10}, {Wheel, -240, 8}, {Wheel, 359, 10}, {WheelOutside, 240, 10}}, true},
      {100, {{Scroll, SB_PAGERIGHT, 105}, {Scroll, MAKEWPARAM(SB_THUMBTRACK, 400), 360},
             {Scroll, MAKEWPARAM(SB_THUMBTRACK, 20), 20}, {Scroll, MAKEWPARAM(SB_THUMBPOSITION, 90), 20},
             {Scroll, SB_ENDSCROLL, 20}}, false},
      {-15, {{Scroll, SB_LINERIGHT, 1}}, true},  // a stored angle below 0 opens as 0
  };
  for (const Case& c : cases) {
    const INT_PTR result = Run(c.start, [&](DialogDriver& d) {
      HWND bar = d.Item(kTrueNorthScrollBar);
      RECT r;
      GetClientRect(bar, &r);
      int low = -1, high = -1;
      GetScrollRange(bar, SB_CTL, &low, &high);
      EXPECT_EQ(low, 0);
      EXPECT_EQ(high, 360);
      for (const Step& s : c.steps) {
        switch (s.action) {
          // Three pixels in from the right edge is inside the bar's right arrow; the left arrow is
          // pressed two pixels in.
          case RightArrow: d.ClickAt(kTrueNorthScrollBar, r.right - 3, r.bottom / 2); break;
          case LeftArrow: d.ClickAt(kTrueNorthScrollBar, 2, r.bottom / 2); break;
          case Scroll: SendMessage(d.dialog(), WM_HSCROLL, (WPARAM)s.arg, (LPARAM)bar); break;
          case Wheel: casarix::InjectWheel(d.dialog(), s.arg, 50, 50); d.Settle(); break;
          case WheelOutside: casarix::InjectWheel(d.dialog(), s.arg, -40, -40); d.Settle(); break;
        }
        EXPECT_EQ(TrueNorthWorkingAngle, s.angle) << c.start << " step " << s.action;
        // The thumb must follow the working angle after every step, including the steps that leave
        // the angle unchanged.
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), (int)s.angle) << c.start;
      }
      d.Click(c.ok ? IDOK : IDCANCEL);
    });
    EXPECT_EQ(result, c.ok ? 1 : 0) << c.start;
    // On Cancel the stored angle must be exactly the one set before the dialog opened.
    EXPECT_EQ(settings()->trueNorthAngle, c.ok ? c.steps.back().angle : c.start) << "OK stores, Cancel does not";
  }
}

// The dialog is gone once Run returns, so the script only collects patches and label texts, which
// are compared afterwards. The needle's pixels are checked while the dialog is open.
TEST_F(TrueNorthTest, CompassTurnsWithTheAngleAndTheLabelShowsIt) {
  // A patch of the dialog's client image around a point.
  auto patch = [](HWND dialog, int cx, int cy) {
    std::vector<uint32_t> out;
    // Nine pixels to each side of the centre make a square of 19 by 19, large enough to hold a
    // letter of the compass.
    for (int y = cy - 9; y <= cy + 9; ++y)
      for (int x = cx - 9; x <= cx + 9; ++x) out.push_back(WindowPixel(dialog, x, y));
    return out;
  };
  auto dark = [](const std::vector<uint32_t>& p) {
    int n = 0;
    for (uint32_t v : p) n += (v & 0xFFFFFF) == 0;
    return n;
  };
  std::vector<uint32_t> northAbove, rightAt0, rightAt90, needleTip;
  std::string label0, label45;
  // The format is fixed because the expected labels are whole degrees with a degree sign.
  settings()->angleFormat = 0;
  Run(0, [&](DialogDriver& d) {
    d.Settle();
    northAbove = patch(d.dialog(), 140, 11);
    rightAt0 = patch(d.dialog(), 267, 137);
    label0 = d.Text(kTrueNorthLabel);
    EXPECT_EQ(WindowPixel(d.dialog(), 140, 40), Screen(RGB(255, 0, 0))) << "the red half points north";
    EXPECT_EQ(WindowPixel(d.dialog(), 140, 230), Screen(RGB(0, 0, 0)));
    // Tracking the thumb changes the label at once, so it can be read without letting the dialog
    // settle.
    SendMessage(d.dialog(), WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 45), (LPARAM)d.Item(kTrueNorthScrollBar));
    label45 = d.Text(kTrueNorthLabel);
    SendMessage(d.dialog(), WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 90), (LPARAM)d.Item(kTrueNorthScrollBar));
    rightAt90 = patch(d.dialog(), 266, 137);
    // At 90 degrees the needle's red half, seen above the centre at (140, 40) before, must lie to
    // the right of it.
    EXPECT_EQ(WindowPixel(d.dialog(), 230, 137), Screen(RGB(255, 0, 0))) << "turned: the red half points right";
    d.Click(IDCANCEL);
  });
  EXPECT_GT(dark(northAbove), 10) << "a letter above the centre";
  // The whole patch has to match, so the letter moves round the compass but stays upright.
  EXPECT_EQ(northAbove, rightAt90) << "the N moved from above the centre to its right";
  EXPECT_NE(rightAt0, rightAt90) << "at 0 the E stands on the right";
  EXPECT_EQ(label0, "North Angle: 0\xB0");
  EXPECT_EQ(label45, "North Angle: 45\xB0");
}

TEST_F(TrueNorthTest, WithoutADesignNothingIsHandled) {
  DesignRecord* design = ActiveDesign;
  ActiveDesign = nullptr;
  // The dialog handle is null too, so the procedure has to return before it uses the window.
  EXPECT_EQ(TrueNorthAngleDialogProc(nullptr, WM_INITDIALOG, 0, 0), FALSE);
  EXPECT_EQ(TrueNorthAngleDialogProc(nullptr, WM_COMMAND, IDOK, 0), FALSE);
  // Put back before the fixture's TearDown, which runs after the test body.
  ActiveDesign = design;
}

}  // namespace
