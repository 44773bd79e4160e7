/*
 * Types into a small test page with real key input and checks how the shared field code commits,
 * refuses, merges and places things. The fixture builds the page on top of PaneTest;
 * FillTestPropertyPage plays the part of a page's fill, and TestPageState counts the values the
 * page applied. The tests then read back the objects, the field texts, the undo counter and the
 * beep log. Expected lengths are made with FormatLength under the current settings, so the unit
 * settings must be in place before a text is compared.
 */
#include "pages/property_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/text/format.h"
#include "core/text/format_input.h"
#include "services/dialog_fields.h"
#include "pages/testing/pane_fixture.h"
#include "pages/testing/property_test_page.h"
#include "platform/base/msgbox.h"

namespace {

using casarix::testing::DialogDriver;

class PropertyPageTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    // The page state and the beep log are shared between tests, so both start empty here.
    TestPageState() = {};
    casarix::ClearBeepLog();
    settings()->readoutSystem = kReadoutEnglish;
    settings()->imperialFormat = kImperialSixteenths | kImperialFeetInches | kImperialFractions;
    page_ = CreateTestPropertyPage(TheProgram().frame);
    ASSERT_NE(page_, nullptr);
    ShowWindow(page_, SW_SHOWNOACTIVATE);
  }
  void TearDown() override {
    // The page goes before the base fixture is torn down, and only if it still exists.
    if (IsWindow(page_)) DestroyWindow(page_);
    casarix::ClearBeepLog();
    PaneTest::TearDown();
  }
  ObjectRecord* Pathway(float width) {
    // A single selected point makes the whole pathway selected, so committed values reach it.
    ObjectRecord* o = Make(ObjectKind::Pathway, {1});
    o->width = width;
    return o;
  }
  std::string Text(int id) const { return DialogDriver(page_).Text(id); }
  static std::string Length(float inches) {
    char text[kFormatBufferSize] = "";
    FormatLength(inches, text);
    return text;
  }
  // The field has the focus with its whole text selected.
  void ExpectSelectedAll(int id) const {
    EXPECT_EQ(GetFocus(), GetDlgItem(page_, id));
    // The start values are the reverse of a good answer: if the message were not handled, start
    // would stay 1 and the check would fail.
    DWORD start = 1, end = 0;
    SendDlgItemMessage(page_, id, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, Text(id).size());
  }
  // Gives the field the focus as a click would.
  void Focus(int id) {
    SetFocus(GetDlgItem(page_, id));
    DialogDriver(page_).Settle();
  }
  HWND page_ = nullptr;
};

TEST_F(PropertyPageTest, TabAndEnterCommitTypedValues) {
  ObjectRecord* a = Pathway(10);
  ObjectRecord* b = Pathway(10);
  FillTestPropertyPage(page_, a, true);
  FillTestPropertyPage(page_, b, false);
  // Page fields are multi-line without vertical scrolling: Tab is typed in, Enter is refused.
  EXPECT_EQ(GetWindowLong(GetDlgItem(page_, kTestLength), GWL_STYLE) & 0xFF, ES_MULTILINE | ES_AUTOHSCROLL);
  DialogDriver d(page_);
  Focus(kTestLength);
  EXPECT_STREQ(PropertyFocusText, Length(10).c_str());
  ExpectSelectedAll(kTestLength);

  // Counted from here because filling the page may not be the first thing recorded; two changed
  // objects must add just one step.
  const int32_t steps = UndoStepCount;
  d.Type("24\t");
  EXPECT_EQ(a->width, 24.0f);
  EXPECT_EQ(b->width, 24.0f);
  EXPECT_EQ(TestPageState().width, 24.0f);
  EXPECT_EQ(Text(kTestLength), Length(24));
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Change Pathway Width");
  // The commit moved the focus text on from 10 to 24.
  EXPECT_STREQ(PropertyFocusText, Length(24).c_str());

  Focus(kTestLength);
  d.Type("30");
  d.Key(VK_RETURN);
  EXPECT_EQ(a->width, 30.0f);
  EXPECT_EQ(Text(kTestLength), Length(30));
  ExpectSelectedAll(kTestLength);
  EXPECT_EQ(UndoStepCount, steps + 2);

  // A pitch typed negative is applied and shown as its size.
  Focus(kTestPitch);
  d.Type("-5\t");
  // The page gets 5 because the field is rewritten without its sign before the value is read.
  EXPECT_EQ(a->kindValues[0], 5.0f);
  EXPECT_EQ(Text(kTestPitch), "5");
  EXPECT_EQ(UndoStepCount, steps + 3);
  EXPECT_STREQ(LastUndoLabel, "Change Pathway Slope");
  EXPECT_TRUE(casarix::BeepLog().empty());
}

TEST_F(PropertyPageTest, LoneTabAndEmptyEnterPutTheFocusTextBack) {
  ObjectRecord* a = Pathway(12);
  FillTestPropertyPage(page_, a, true);
  DialogDriver d(page_);
  Focus(kTestLength);
  const int32_t steps = UndoStepCount;
  // A lone Tab: nothing applied, the field shows its text again, reformatted and selected.
  d.Type("\t");
  EXPECT_EQ(Text(kTestLength), Length(12));
  // The lone Tab rewrites the field but is not a commit, so neither the page nor the undo list
  // hears of it.
  EXPECT_EQ(TestPageState().applied, 0);
  EXPECT_EQ(UndoStepCount, steps);
  ExpectSelectedAll(kTestLength);
  // Enter in an emptied field: the focus text comes back and is applied again.
  d.Key(VK_BACK);
  EXPECT_EQ(Text(kTestLength), "");
  d.Key(VK_RETURN);
  EXPECT_EQ(Text(kTestLength), Length(12));
  // Unlike the lone Tab, this counts as a commit even though the width stays 12.
  EXPECT_EQ(TestPageState().applied, 1);
  EXPECT_EQ(a->width, 12.0f);
  ExpectSelectedAll(kTestLength);
}

TEST_F(PropertyPageTest, RefusedValueRestoresTheTextItHadOnFocus) {
  ObjectRecord* a = Pathway(12);
  FillTestPropertyPage(page_, a, true);
  DialogDriver d(page_);
  Focus(kTestLength);
  // A good commit in between separates the two kept texts: the focus text becomes 20, while the
  // restore text remains 12.
  d.Type("20\t");
  ASSERT_EQ(a->width, 20.0f);
  const int32_t steps = UndoStepCount;
  // The field still has the focus from before the first commit, so no new EN_SETFOCUS has replaced
  // the restore text.
  d.Type("500\t");
  EXPECT_EQ(a->width, 20.0f);
  // Still 1, from the value 20: the refused 500 was never applied.
  EXPECT_EQ(TestPageState().applied, 1);
  EXPECT_EQ(UndoStepCount, steps);
  EXPECT_EQ(Text(kTestLength), Length(12)) << "the text on focus, not the last committed one";
  ExpectSelectedAll(kTestLength);
  ASSERT_EQ(casarix::BeepLog().size(), 1u);
  EXPECT_EQ(casarix::BeepLog()[0].type, 0u);
  EXPECT_TRUE(casarix::BeepLog()[0].sounded);
}

// A field typed in and left without a commit switched the warning beep off, and only a commit
// switched it on again: every later refusal, on a page or anywhere else, was silent.
TEST_F(PropertyPageTest, RefusalAfterAFieldLeftUncommittedStillBeeps) {
  ObjectRecord* a = Pathway(12);
  FillTestPropertyPage(page_, a, true);
  DialogDriver d(page_);
  Focus(kTestInteger);
  // Typed without Tab or Enter, so the field is left with its edit uncommitted.
  d.Type("3");
  Focus(kTestLength);
  BOOL on = FALSE;
  SystemParametersInfo(SPI_GETBEEP, 0, &on, 0);
  EXPECT_TRUE(on);
  MessageBeep(0);
  ASSERT_EQ(casarix::BeepLog().size(), 1u);
  EXPECT_TRUE(casarix::BeepLog()[0].sounded);
  // Refusals on the page sound as well, in either field type.
  d.Type("0");
  Focus(kTestInteger);
  d.Type("11");
  d.Key(VK_RETURN);
  EXPECT_EQ(a->alignment, 0);
  Focus(kTestLength);
  d.Type("0\t");
  EXPECT_EQ(a->width, 12.0f);
  // One beep comes from the direct call, one from the refused 11 and one from the refused width 0.
  ASSERT_EQ(casarix::BeepLog().size(), 3u);
  for (const casarix::BeepRecord& beep : casarix::BeepLog()) EXPECT_TRUE(beep.sounded);
}

// Several objects on one page: a field keeps a value only while every object has it.
TEST_F(PropertyPageTest, LaterObjectsBlankTheFieldsTheyDisagreeWith) {
  // One object's values as the test page shows them: two float fields, an integer field, a check
  // box and a radio choice counted from 0.
  struct Shown {
    float width, pitch;
    int32_t alignment;
    int16_t option, choice;
  };
  struct Case {
    const char* name;
    std::vector<Shown> objects;
    bool width, pitch, alignment;  // the field still shows the value
    UINT option;
    int choice;  // the checked radio button, 0 for none
  };
  // The last two rows guard the blank state. Widths 10, 9, 10 stay blank although the third equals
  // the first, and widths 3, 0, 0 stay blank although an empty field reads as 0. The pitches 0, 2,
  // 0 test the same for a value that was 0 to begin with.
  const std::vector<Case> cases = {
      {"one", {{10, 4, 2, 1, 1}}, true, true, true, BST_CHECKED, kTestRadioFirst + 1},
      {"two equal", {{10, 4, 2, 1, 1}, {10, 4, 2, 1, 1}}, true, true, true, BST_CHECKED, kTestRadioFirst + 1},
      {"two differing", {{10, 4, 2, 1, 1}, {11, 5, 3, 0, 2}}, false, false, false, BST_UNCHECKED, 0},
      {"option off first", {{10, 4, 2, 0, 0}, {10, 4, 2, 1, 0}}, true, true, true, BST_UNCHECKED, kTestRadioFirst},
      {"third differs", {{10, 4, 2, 1, 2}, {10, 4, 2, 1, 2}, {12, 6, 2, 1, 0}}, false, false, true, BST_CHECKED, 0},
      {"third equals the first after a blank", {{10, 4, 2, 1, 2}, {9, 4, 5, 1, 2}, {10, 4, 2, 1, 2}}, false, true,
       false, BST_CHECKED, kTestRadioFirst + 2},
      {"a zero after a blank stays blank", {{3, 0, 1, 1, 0}, {0, 2, 0, 1, 0}, {0, 0, 0, 1, 0}}, false, false, false,
       BST_CHECKED, kTestRadioFirst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first object of a row overwrites every field, so nothing carries over from the row
    // before on the same page.
    bool first = true;
    for (const Shown& s : c.objects) {
      ObjectRecord* o = Pathway(s.width);
      o->kindValues[0] = s.pitch;
      o->alignment = s.alignment;
      o->shadowFlag = s.option;
      o->fillStyle = s.choice;
      FillTestPropertyPage(page_, o, first);
      first = false;
    }
    // A field that still shows something must show the first object's value, since later objects
    // can only confirm or clear it.
    const Shown& v = c.objects[0];
    EXPECT_EQ(Text(kTestLength), c.width ? Length(v.width) : "");
    EXPECT_EQ(Text(kTestPitch).empty(), !c.pitch);
    EXPECT_EQ(Text(kTestInteger), c.alignment ? std::to_string(v.alignment) : "");
    EXPECT_EQ(IsDlgButtonChecked(page_, kTestCheck), c.option);
    for (int id = kTestRadioFirst; id <= kTestRadioLast; ++id)
      EXPECT_EQ(IsDlgButtonChecked(page_, id), id == c.choice ? BST_CHECKED : BST_UNCHECKED) << id;
    // A fill runs while the user may be working elsewhere, so it must not pull the focus into the
    // page.
    EXPECT_NE(GetFocus(), GetDlgItem(page_, kTestLength));
  }
}

// The focus text is read into 60 characters, the terminator included.
TEST_F(PropertyPageTest, FocusTextKeepsFiftyNineCharacters) {
  // 80 digits are more than the buffer holds, so the text is cut to 59 and the terminator takes
  // the last place.
  const std::string longText(80, '7');
  SetDlgItemText(page_, kTestInteger, longText.c_str());
  Focus(kTestInteger);
  EXPECT_EQ(std::string(PropertyFocusText), longText.substr(0, 59));
  EXPECT_STREQ(PropertyRestoreText, PropertyFocusText);
}

// The three walks an edit applies to: selected whole objects, selected wall segments (with the
// closing pair of a closed wall) and selected attachments with their host walls once each.
TEST_F(PropertyPageTest, ApplyWalksFindWhatIsSelected) {
  // Points 0 and 1 form a segment, point 2 breaks the run, and point 3 closes back to point 0.
  // That gives the segments 0 and 3.
  ObjectRecord* closed = Make(ObjectKind::Wall, {1, 1, 0, 1});
  closed->closed = 1;
  // Three selected points in an open wall give the segments 0 and 1; the last point starts none.
  ObjectRecord* open = Make(ObjectKind::Wall, {1, 1, 1});
  // Not selected itself, yet its doors must be found and it must be reported as their host.
  ObjectRecord* idle = Make(ObjectKind::Wall, {0, 0});
  ObjectRecord* doorA = Make(ObjectKind::Door, {1, 0}, closed);
  Make(ObjectKind::Door, {0, 0}, closed);
  ObjectRecord* doorB = Make(ObjectKind::Door, {0, 1}, idle);
  ObjectRecord* doorC = Make(ObjectKind::Door, {1, 1}, idle);
  // A selected attachment of another kind, which the door walk has to pass over.
  Make(ObjectKind::Window, {1, 1}, open);
  ObjectRecord* path = Make(ObjectKind::Pathway, {0, 1});
  Make(ObjectKind::Pathway, {0, 0});
  // Selected, but on another floor, so no walk may return it.
  Make(ObjectKind::Pathway, {1}, floor()->next);
  ObjectRecord* fence = Make(ObjectKind::Fence, {1});

  std::vector<std::pair<ObjectRecord*, int>> segments;
  ForEachSelectedWallSegment([&](ObjectRecord* wall, OutlinePoint* first) {
    int index = 0;
    // Turns the point back into its index, which makes the expected list readable.
    for (OutlinePoint* p = wall->firstPoint; p != first; p = p->next) ++index;
    segments.push_back({wall, index});
  });
  const std::vector<std::pair<ObjectRecord*, int>> expectedSegments = {{closed, 0}, {closed, 3}, {open, 0}, {open, 1}};
  EXPECT_EQ(segments, expectedSegments);
  EXPECT_EQ(CountSelectedWallSegments(closed), 2);
  EXPECT_EQ(CountSelectedWallSegments(idle), 0);

  std::vector<ObjectRecord*> children, hosts;
  ForEachSelectedAttachment(
      ObjectKind::Door, [&](ObjectRecord* c) { children.push_back(c); }, [&](ObjectRecord* w) { hosts.push_back(w); });
  EXPECT_EQ(children, (std::vector<ObjectRecord*>{doorA, doorB, doorC}));
  // The idle wall has two selected doors but appears once, after both of them.
  EXPECT_EQ(hosts, (std::vector<ObjectRecord*>{closed, idle}));

  const int16_t kinds[] = {ObjectKind::Pathway, ObjectKind::Fence, 0};
  std::vector<ObjectRecord*> whole;
  ForEachSelectedObjectOfKinds(kinds, [&](ObjectRecord* o) { whole.push_back(o); });
  // One selected point out of two is enough for the pathway, and the results come in floor order,
  // not in the order of the kinds.
  EXPECT_EQ(whole, (std::vector<ObjectRecord*>{path, fence}));
}

TEST(PageValueTest, MixedOnceTwoObjectsDiffer) {
  struct Case {
    std::vector<int32_t> values;
    int32_t shown;
  } cases[] = {{{4}, 4}, {{4, 4}, 4}, {{4, 5}, -1}, {{4, 5, 4}, -1}, {{0, 0, 0}, 0}};
  for (const Case& c : cases) {
    // A value that occurs in no row, so a first object that failed to overwrite it would show up.
    int32_t current = 99;
    bool first = true;
    for (int32_t v : c.values) {
      MergePageValue(&current, v, first);
      first = false;
    }
    EXPECT_EQ(current, c.shown);
  }
}

// What a fill writes must read back as the very value stored, or a later object with the same
// value would blank the field.
TEST_F(PropertyPageTest, FieldWritersAndReadersRoundTrip) {
  // One display format together with the texts typed under it; the decimal separator is set
  // separately because it comes from the locale.
  struct Units {
    const char* name;
    int16_t readout, imperial, metric;
    const char* separator;
    std::vector<const char*> typed;
  };
  const int16_t ft = kImperialFeetInches, fr = kImperialFractions;
  const std::vector<Units> units = {
      {"feet and sixteenths", kReadoutEnglish, int16_t(16 | ft | fr), 1, ".", {"0", "3 1/16", "12'-6 1/2\"", "7'"}},
      {"feet and whole inches", kReadoutEnglish, int16_t(1 | ft), 1, ".", {"0", "4", "12'-6\"", "100'"}},
      {"inches and eighths", kReadoutEnglish, int16_t(8 | fr), 1, ".", {"0", "3 1/8", "150 7/8"}},
      {"decimal inches", kReadoutEnglish, int16_t(4), 1, ".", {"1.25", "37.5", "2'"}},
      {"feet and decimal inches", kReadoutEnglish, int16_t(8 | ft), 1, ".", {"1.5", "12'-6.5\""}},
      {"metres", kReadoutMetric, 0, kMetricMetres, ".", {"0", "1", "2.45", "0.3", "12.5 m"}},
      {"centimetres", kReadoutMetric, 0, kMetricCentimetres, ".", {"1", "24.5", "300", "7.3"}},
      {"millimetres", kReadoutMetric, 0, kMetricMillimetres, ".", {"1", "245", "3000", "12.5"}},
      {"metres, comma", kReadoutMetric, 0, kMetricMetres, ",", {"2,45", "0,3"}},
  };
  for (const Units& u : units) {
    settings()->readoutSystem = u.readout;
    settings()->imperialFormat = u.imperial;
    settings()->metricFormat = u.metric;
    // Reading and writing both depend on the separator, so it is set before the first text is
    // parsed.
    casarix::SetLocaleOverride(LOCALE_SDECIMAL, u.separator);
    for (const char* typed : u.typed) {
      SCOPED_TRACE(std::string(u.name) + ": " + typed);
      SetDlgItemText(page_, kTestLength, typed);
      // The reference is the parsed float, not the typed text, because the writer is free to spell
      // the same length differently.
      const float stored = GetDialogLength(page_, kTestLength);
      SetPropertyEditValue(kTestLength, stored, settings(), page_, 1);
      EXPECT_EQ(GetDialogLength(page_, kTestLength), stored) << Text(kTestLength);
      // Plays a second object with the same value: if the round trip lost even the last bit, the
      // field would be blanked here.
      SetPropertyEditValue(kTestLength, stored, settings(), page_, 0);
      EXPECT_FALSE(Text(kTestLength).empty());
      SetDlgItemText(page_, kTestPitch, typed);
      const float pitch = GetDialogPitch(page_, kTestPitch);
      SetPropertyPitchValue(kTestPitch, pitch, page_, 1);
      // The pitch field gets the same two calls, so here too only an exact round trip keeps the
      // text.
      SetPropertyPitchValue(kTestPitch, pitch, page_, 0);
      EXPECT_FALSE(Text(kTestPitch).empty()) << pitch;
    }
  }
}

TEST_F(PropertyPageTest, PageSitsAtTheFramesRightEdge) {
  // The placed numbers spell out the arithmetic. 20 is 16 + 1 + 2 * 1 + 1, and 26 is 20 + 1 + 2 *
  // 2 + 1. A scroll bar of 0 is replaced by 15, which gives 19.
  struct Case {
    int width, height, scroll, border;
    RECT placed;  // in the frame's client area
  } cases[] = {
      {800, 600, 16, 1, {800 - 20 - 87, 25, 800 - 20 - 87 + 104, 578}},
      {1024, 768, 16, 1, {1024 - 20 - 87, 25, 1024 - 20 - 87 + 104, 746}},
      {800, 600, 0, 1, {800 - 19 - 87, 25, 800 - 19 - 87 + 103, 578}},
      {640, 480, 20, 2, {640 - 26 - 87, 25, 640 - 26 - 87 + 110, 458}},
  };
  // Static because the reader is a plain function pointer: its lambda cannot capture locals, but
  // it can use these.
  static int scroll, border;
  SetPageMetricReader([](int index) { return index == SM_CXVSCROLL ? scroll : index == SM_CXBORDER ? border : 0; });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The expected numbers take this size as the client area, so they hold only for a frame
    // without a caption or border.
    MoveWindow(TheProgram().frame, 0, 0, c.width, c.height, TRUE);
    scroll = c.scroll;
    border = c.border;
    PlacePropertyPage(page_);
    RECT r{};
    GetWindowRect(page_, &r);
    // GetWindowRect answers in screen coordinates; the RECT is converted as two points into the
    // frame's client area.
    MapWindowPoints(nullptr, TheProgram().frame, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, c.placed.left);
    EXPECT_EQ(r.top, c.placed.top);
    EXPECT_EQ(r.right, c.placed.right);
    EXPECT_EQ(r.bottom, c.placed.bottom);
    EXPECT_EQ(r.bottom - r.top, c.height - 47);
  }
  // The reader is global, so without this later tests would keep getting the made-up metrics.
  SetPageMetricReader(nullptr);
  // GW_CHILD returns the child at the top of the z-order.
  EXPECT_EQ(GetWindow(TheProgram().frame, GW_CHILD), page_) << "at the top of the z-order";
}

}  // namespace
