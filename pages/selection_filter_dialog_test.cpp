/*
 * These tests open the selection filter dialog modally and act on it from a script, then compare
 * the global flags and the returned result with what the clicks should have produced. They also
 * check the template's texts, the window position with and without an anchor, and the refusal to
 * open without settings.
 */
#include "pages/selection_filter_dialog.h"

#include "core/records/selection_filter.h"
#include "pages/testing/dialog_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using casarix::testing::DialogDriver;

// OK overwrites the global flags and one test sets the anchor, so the flags are copied before each
// test and restored after it, and the anchor goes back to all zero.
class FilterDialogTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    std::copy(std::begin(SelectionFilterFlags), std::end(SelectionFilterFlags), saved_.begin());
  }
  void TearDown() override {
    std::copy(saved_.begin(), saved_.end(), std::begin(SelectionFilterFlags));
    SelectionFilterAnchor = RECT{0, 0, 0, 0};
    EngineDialogTest::TearDown();
  }
  // Shows the dialog as the readout strip does and runs `script` inside it.
  bool Show(const std::function<void(DialogDriver&)>& script) {
    // Captured from inside the modal call, so the test sees the bool that ShowSelectionFilter
    // itself returned.
    bool ok = false;
    casarix::testing::RunModal(
        [&] {
          ok = ShowSelectionFilter(settings(), nullptr, GetModuleHandle(nullptr));
          return ok ? 1 : 0;
        },
        script);
    return ok;
  }
  std::array<uint8_t, kFilterBoxCount> saved_{};
};

// Returns a copy in a std::array, so that two snapshots can be compared whole.
std::array<uint8_t, kFilterBoxCount> Flags() {
  std::array<uint8_t, kFilterBoxCount> f{};
  std::copy(std::begin(SelectionFilterFlags), std::end(SelectionFilterFlags), f.begin());
  return f;
}

TEST_F(FilterDialogTest, TemplateHoldsEveryBoxWithItsText) {
  Show([](DialogDriver& d) {
    for (const SelectionFilterBox& box : kSelectionFilterBoxes) {
      casarix::testing::ControlState s = d.State(box.id);
      EXPECT_EQ(s.cls, "BUTTON") << box.id;
      EXPECT_EQ(s.text, box.text) << box.id;
    }
    EXPECT_EQ(d.Text(10014), "Selection Filter - \"CTRL\" Key Options");
    EXPECT_EQ(d.Text(2100), "Check All");
    EXPECT_EQ(d.Text(2101), "Uncheck All");
    d.Click(IDCANCEL);
  });
}

TEST_F(FilterDialogTest, ShowsAndStoresTheFlags) {
  // The row "a click" starts with 100 ticked: clicking 118 sets it and clicking 100 clears it,
  // leaving 118 alone. The cancelled row must keep 101 and 131 although every box was cleared on
  // screen.
  struct Case {
    const char* name;
    std::vector<int> ticked;  // flags set before opening
    std::function<void(DialogDriver&)> actions;
    int closeWith;
    bool result;
    std::vector<int> after;   // boxes whose flag is 1 afterwards; {-1}: all
  };
  const Case cases[] = {
      {"first opening, OK", {}, [](DialogDriver&) {}, IDOK, true, {}},
      {"ticks kept through OK", {100, 124, 150}, [](DialogDriver&) {}, IDOK, true, {100, 124, 150}},
      {"a click", {100}, [](DialogDriver& d) { d.Click(118); d.Click(100); }, IDOK, true, {118}},
      {"check all", {}, [](DialogDriver& d) { d.Click(2100); }, IDOK, true, {-1}},
      {"uncheck all", {101, 131}, [](DialogDriver& d) { d.Click(2101); }, IDOK, true, {}},
      {"uncheck all, cancel", {101, 131}, [](DialogDriver& d) { d.Click(2101); }, IDCANCEL, false, {101, 131}},
  };
  for (const Case& c : cases) {
    // Clears what the previous case stored, so just the boxes listed in `ticked` start at 1.
    SetAllSelectionFilterFlags(0);
    for (int id : c.ticked) *SelectionFilterFlag(id) = 1;
    bool ok = Show([&](DialogDriver& d) {
      for (const SelectionFilterBox& box : kSelectionFilterBoxes) {
        bool want = std::find(c.ticked.begin(), c.ticked.end(), box.id) != c.ticked.end();
        EXPECT_EQ(d.Checked(box.id), want ? BST_CHECKED : BST_UNCHECKED) << c.name << " " << box.id;
      }
      c.actions(d);
      d.Click(c.closeWith);
    });
    EXPECT_EQ(ok, c.result) << c.name;
    for (const SelectionFilterBox& box : kSelectionFilterBoxes) {
      bool want = c.after == std::vector<int>{-1} ||
                  std::find(c.after.begin(), c.after.end(), box.id) != c.after.end();
      EXPECT_EQ(*SelectionFilterFlag(box.id), want ? 1 : 0) << c.name << " " << box.id;
    }
  }
}

TEST_F(FilterDialogTest, OpensAgainstTheReadoutStripOrCentred) {
  // The dialog must sit on top of this rectangle: its left edge at 120 and its bottom at the
  // rectangle's top, 500.
  SelectionFilterAnchor = RECT{120, 500, 700, 520};
  Show([](DialogDriver& d) {
    RECT r{};
    GetWindowRect(d.dialog(), &r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.bottom, 500);
    d.Click(IDCANCEL);
  });
  SelectionFilterAnchor = RECT{0, 0, 0, 0};
  Show([](DialogDriver& d) {
    RECT r{};
    GetWindowRect(d.dialog(), &r);
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    // Left plus right is twice the centre, so it equals the screen width when centred; one pixel
    // is allowed for an odd remainder.
    EXPECT_NEAR(r.left + r.right, screenW, 1);
    EXPECT_NEAR(r.top + r.bottom, screenH, 1);
    d.Click(IDCANCEL);
  });
}

TEST_F(FilterDialogTest, NothingWithoutSettings) {
  std::array<uint8_t, kFilterBoxCount> before = Flags();
  // Runs without a script, because the null settings are refused before a dialog is created.
  EXPECT_FALSE(ShowSelectionFilter(nullptr, nullptr, GetModuleHandle(nullptr)));
  EXPECT_EQ(Flags(), before);
}

}  // namespace
