/*
 * Runs the dialog field setters and getters against real Win32 controls in a bare popup window and
 * reads the result back as window text, focus, selection and check state. The fixture makes the
 * controls once per test, and the tests share one edit field. What a setter writes depends on the
 * active design's settings and on the decimal separator, so the table test sets both before it
 * calls a setter.
 */
#include "services/dialog_fields.h"

#include "pages/testing/dialog_fixture.h"

#include <gtest/gtest.h>

namespace {

using casarix::testing::DialogDriver;

// The radio ids must stay consecutive, since the fixture and the radio test walk them as a range.
constexpr int kField = 101, kBox = 102, kFirstRadio = 103, kLastRadio = 105;

class FieldSetterTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    dialog_ = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    Child("EDIT", ES_AUTOHSCROLL | WS_TABSTOP, kField);
    Child("BUTTON", BS_AUTOCHECKBOX, kBox);
    for (int id = kFirstRadio; id <= kLastRadio; ++id) Child("BUTTON", BS_AUTORADIOBUTTON, id);
  }
  // The id travels in the menu argument, which for a child window is its control id; GetDlgItem
  // finds the control by it. It also sets the row: id 103 lands at y = 10 + 20 * 2 = 50.
  void Child(const char* cls, DWORD style, int id) {
    CreateWindow(cls, "", WS_CHILD | WS_VISIBLE | style, 10, 10 + 20 * (id - kField), 200, 18, dialog_,
                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  std::string FieldText() const { return DialogDriver(dialog_).Text(kField); }
  HWND dialog_ = nullptr;
};

TEST_F(FieldSetterTest, SettersWriteTheFieldTexts) {
  struct Case {
    const char* name;
    int16_t readout;
    int16_t imperialWord;
    int16_t metricWord;
    const char* separator;
    std::function<void(HWND)> set;
    const char* text;
  };
  const int16_t feetSixteenths = 16 | 0x20 | 0x40;
  // Some rows worked out: 11.97 inches are 191.52 sixteenths, which round to 192, a full 12
  // inches, so the text must carry to 1'-0" and not stop at 12 inches. 39.37 inches are 0.99998 m
  // and read as 1 m. A pitch of 12 in 12 is 10 in 10 in metric and 45 degrees as an angle; 3 in 12
  // is 2.5 in 10.
  const Case cases[] = {
      {"integer", 3, feetSixteenths, 1, ".", [](HWND d) { SetDialogInteger(d, kField, -42, 0); }, "-42"},
      {"float", 3, feetSixteenths, 1, ".", [](HWND d) { SetDialogFloat(d, kField, 2.5f, 0); }, "2.50"},
      {"float, comma", 3, feetSixteenths, 1, ",", [](HWND d) { SetDialogFloat(d, kField, 2.5f, 0); }, "2,50"},
      {"feet and inches", 3, feetSixteenths, 1, ".", [](HWND d) { SetDialogLength(d, kField, 13.5f, 0); },
       "1'-1 1/2\""},
      {"carry into the feet", 3, feetSixteenths, 1, ".", [](HWND d) { SetDialogLength(d, kField, 11.97f, 0); },
       "1'-0\""},
      {"feet and whole inches", 3, 1 | 0x20, 1, ".", [](HWND d) { SetDialogLengthWhole(d, kField, 30, 0); }, "2'-6\""},
      {"metres", 4, feetSixteenths, 1, ".", [](HWND d) { SetDialogLength(d, kField, 39.37f, 0); }, "1 m"},
      {"millimetres, comma", 4, feetSixteenths, 4, ",", [](HWND d) { SetDialogLength(d, kField, 1.0f, 0); },
       "25,4 mm"},
      {"angle", 3, feetSixteenths, 1, ".", [](HWND d) { SetDialogAngle(d, kField, 30.26f, 0, false); },
       "30.26\xB0"},
      {"angle without mark", 3, feetSixteenths, 1, ",", [](HWND d) { SetDialogAngle(d, kField, 45.5f, 0, true); },
       "45,5"},
      {"pitch", 3, feetSixteenths, 1, ".", [](HWND d) { SetDialogPitch(d, kField, 5.5f, 0); }, "5 1/2"},
      {"metric pitch", 4, feetSixteenths, 1, ".", [](HWND d) { SetDialogPitch(d, kField, 12.0f, 0); }, "10"},
      {"page pitch", 3, feetSixteenths, 1, ".", [](HWND d) { SetDialogAngleFormatted(d, kField, 5.5f, 0); }, "5 1/2"},
      {"page pitch, fraction only", 3, feetSixteenths, 1, ".",
       [](HWND d) { SetDialogAngleFormatted(d, kField, 0.75f, 0); }, "3/4"},
      {"page pitch, whole", 3, feetSixteenths, 1, ".", [](HWND d) { SetDialogAngleFormatted(d, kField, 7.0f, 0); },
       "7"},
      {"page pitch, metric", 4, feetSixteenths, 1, ",", [](HWND d) { SetDialogAngleFormatted(d, kField, 3.0f, 0); },
       "2,5"},
      {"pitch as angle", 3, feetSixteenths, 1, ".", [](HWND d) { SetDialogPitchAsAngle(d, kField, 12.0f, 0); },
       "45\xB0"},
  };
  // The format settings are written anew for each row, so no row depends on the one before it.
  for (const Case& c : cases) {
    settings()->readoutSystem = c.readout;
    settings()->imperialFormat = c.imperialWord;
    settings()->metricFormat = c.metricWord;
    settings()->angleFormat = 2;
    casarix::SetLocaleOverride(LOCALE_SDECIMAL, c.separator);
    // The old text makes a setter that writes nothing fail the comparison.
    SetDlgItemText(dialog_, kField, "old");
    c.set(dialog_);
    EXPECT_EQ(FieldText(), c.text) << c.name;
  }
}

TEST_F(FieldSetterTest, WithoutADesignTheMeasuredFieldsAreEmpty) {
  DesignRecord* design = ActiveDesign;
  ActiveDesign = nullptr;
  // The plus sign turns each lambda into a plain function pointer; without it the three would have
  // different types and the list would not compile.
  for (auto set : {+[](HWND d) { SetDialogLength(d, kField, 12.0f, 0); },
                   +[](HWND d) { SetDialogAngle(d, kField, 12.0f, 0, false); },
                   +[](HWND d) { SetDialogPitch(d, kField, 12.0f, 0); }}) {
    SetDlgItemText(dialog_, kField, "old");
    set(dialog_);
    EXPECT_EQ(FieldText(), "");
  }
  // ActiveDesign is global and is put back by hand. The checks above are EXPECT, not ASSERT, so a
  // failure still reaches this line.
  ActiveDesign = design;
}

TEST_F(FieldSetterTest, FocusFlagSelectsTheTextAndGettersReadTheField) {
  SetDialogLength(dialog_, kField, 126.5f, 0x100);  // only the low byte counts
  EXPECT_NE(GetFocus(), GetDlgItem(dialog_, kField));
  SetDialogLength(dialog_, kField, 126.5f, 1);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kField));
  DWORD start = 0, end = 0;
  SendDlgItemMessage(dialog_, kField, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
  EXPECT_EQ(start, 0u);
  // A selection from 0 to the text length covers the whole text, so typing replaces it.
  EXPECT_EQ(end, FieldText().size());
  // The getters read the real field without any reader installed.
  EXPECT_EQ(GetDialogLength(dialog_, kField), 126.5f);
  SetDialogInteger(dialog_, kField, 77, 0);
  EXPECT_EQ(GetDialogInteger(dialog_, kField), 77);
}

TEST_F(FieldSetterTest, ChecksAndRadioChoices) {
  // Unlike the focus flag of the length setter, this flag counts beyond its low byte: 0x100 would
  // read as unchecked if it were cut to 8 bits.
  SetDialogCheck(dialog_, kBox, 0x100);  // any nonzero 16-bit flag
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kBox), BST_CHECKED);
  SetDialogCheck(dialog_, kBox, 0);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kBox), BST_UNCHECKED);
  for (int chosen = kFirstRadio; chosen <= kLastRadio; ++chosen) {
    SetRadioChoice(dialog_, chosen, kFirstRadio, kLastRadio);
    // All three buttons are looked at after each choice, so a previous choice that stays checked
    // is caught too.
    for (int id = kFirstRadio; id <= kLastRadio; ++id)
      EXPECT_EQ(IsDlgButtonChecked(dialog_, id), id == chosen ? BST_CHECKED : BST_UNCHECKED);
  }
}

}  // namespace
