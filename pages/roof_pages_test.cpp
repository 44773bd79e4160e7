#include "pages/roof_pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "builders/slope_arrow.h"
#include "core/text/format.h"
#include "pages/testing/value_page_fixture.h"

namespace {

using namespace RoofPage;

class RoofPageTest : public ValuePageTest {
 protected:
  ObjectRecord* Roof(float pitch, bool selected = true, float x = 0) {
    ObjectRecord* r = Square(ObjectKind::Roof, x, 0, 100, selected);
    r->width = pitch;
    return r;
  }
  // A freehand roof with its slope arrow.
  ObjectRecord* FreehandRoof(float pitch, int16_t reference, bool selected = true, float x = 0) {
    ObjectRecord* r = Square(ObjectKind::FreehandRoof, x, 0, 100, selected);
    r->width = pitch;
    r->facingSign = reference;
    ObjectRecord* arrow = Make(ObjectKind::RoofPlane, {0, 0}, r);
    arrow->width = pitch;
    return r;
  }
  static int CheckedRadio(HWND page, int first = kFirstListPitch, int last = kCustom) {
    int found = 0;
    for (int r = first; r <= last; ++r)
      if (Checked(page, r)) found = found ? -1 : r;
    return found;
  }
  static float PitchShown(HWND page) { return GetDialogPitch(page, kCustomPitch); }
  static float AngleShown(HWND page) { return GetDialogAngle(page, kPitchAngle, false); }
};

// Every list radio in both systems: the texts follow the readout system, the pitch goes into the
// selected roofs (each rebuilt once, refreshed in 3D) and the default, and one "Roof Pitch" step
// is recorded.
TEST_F(RoofPageTest, ListRadiosInBothSystems) {
  struct Row {
    int radio;
    const char* english;
    float englishPitch;
    const char* metric;
    float metricPitch;
  };
  const Row rows[] = {{8, " 4 : 12", 4, " 2 : 10", 2.4f},   {9, " 6 : 12", 6, " 4 : 10", 4.8f},
                      {10, " 8 : 12", 8, " 6 : 10", 7.2f},  {11, "10 : 12", 10, " 8 : 10", 9.6f},
                      {12, "12 : 12", 12, "10 : 10", 12.0f}};
  for (bool english : {true, false}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(english ? "English " : "metric ") + std::to_string(r.radio));
      ResetCase();
      english ? UseEnglish() : UseMetric();
      ObjectRecord* roof = Roof(5.0f);
      ObjectRecord* other = Roof(5.0f, false, 300);
      HWND page = ShowPane();
      ASSERT_EQ(ShownPage(), ObjectKind::Roof);
      EXPECT_EQ(Text(page, r.radio), english ? r.english : r.metric);
      EXPECT_EQ(Text(page, kPitchUnit), english ? ": 12" : ": 10");
      EXPECT_EQ(CheckedRadio(page), kCustom);
      const int32_t steps = UndoStepCount;
      Click(page, r.radio);
      const float pitch = english ? r.englishPitch : r.metricPitch;
      EXPECT_EQ(roof->width, pitch);
      EXPECT_EQ(other->width, 5.0f);
      EXPECT_EQ(settings()->roofPitch, pitch);
      EXPECT_EQ(RebuildsOf(roof), 1);
      EXPECT_EQ(RebuildsOf(other), 0);
      EXPECT_TRUE(Design3DRebuildPending);
      EXPECT_EQ(CheckedRadio(page), r.radio);
      EXPECT_NEAR(AngleShown(page), PitchToDegrees(pitch), 0.01);
      EXPECT_EQ(UndoStepCount, steps + 1);
      EXPECT_STREQ(LastUndoLabel, "Roof Pitch");
    }
  }
}

// The custom field at its bounds, in both systems: an accepted pitch goes into the roofs, both
// defaults and the angle field; a negative one counts as positive; a refused one beeps and
// changes nothing.
TEST_F(RoofPageTest, CustomPitchBounds) {
  struct Case {
    bool english;
    const char* typed;
    bool accepted;
    float stored;
  };
  const Case cases[] = {
      {true, "7", true, 7.0f},          {true, "-5", true, 5.0f},        {true, "0", true, 0.0f},
      {true, "1000", true, 1000.0f},    {true, "1001", false, 0},        {true, "-1001", false, 0},
      {false, "5", true, 6.0f},         {false, "833", true, 999.6f},    {false, "834", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.english ? "English " : "metric ") + c.typed);
    ResetCase();
    c.english ? UseEnglish() : UseMetric();
    settings()->roofPitch = 10.0f;
    settings()->customRoofPitch = 3.0f;
    ObjectRecord* roof = Roof(4.0f);
    HWND page = ShowPane();
    const int32_t steps = UndoStepCount;
    Commit(page, kCustomPitch, c.typed);
    if (!c.accepted) {
      EXPECT_EQ(roof->width, 4.0f);
      EXPECT_EQ(settings()->roofPitch, 10.0f);
      EXPECT_EQ(settings()->customRoofPitch, 3.0f);
      EXPECT_EQ(UndoStepCount, steps);
      EXPECT_EQ(casarix::BeepLog().size(), 1u);
      EXPECT_EQ(RebuildsOf(roof), 0);
      continue;
    }
    EXPECT_NEAR(roof->width, c.stored, 1e-3);
    EXPECT_EQ(settings()->roofPitch, roof->width);
    EXPECT_EQ(settings()->customRoofPitch, roof->width);
    EXPECT_EQ(RebuildsOf(roof), 1);
    EXPECT_EQ(CheckedRadio(page), kCustom);
    EXPECT_NEAR(AngleShown(page), PitchToDegrees(roof->width), 0.01);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Custom Roof Pitch");
  }
}

// The metric example: " 6 : 10" stores 7.2; typing 5 stores 6 and shows about 26.57 degrees.
TEST_F(RoofPageTest, MetricExample) {
  UseMetric();
  ObjectRecord* roof = Roof(4.0f);
  HWND page = ShowPane();
  Click(page, 10);
  EXPECT_EQ(roof->width, 7.2f);
  Commit(page, kCustomPitch, "5");
  EXPECT_NEAR(roof->width, 6.0f, 1e-4);
  EXPECT_NEAR(AngleShown(page), 26.57f, 0.01);
  EXPECT_EQ(Text(page, kCustomPitch), "5");
}

// Typing in the custom field checks Custom at once, before anything is committed.
TEST_F(RoofPageTest, TypingChecksCustomFirst) {
  UseEnglish();
  ObjectRecord* roof = Roof(8.0f);
  HWND page = ShowPane();
  EXPECT_EQ(CheckedRadio(page), 10);
  const int32_t steps = UndoStepCount;
  TypeOnly(page, kCustomPitch, "9");
  EXPECT_EQ(CheckedRadio(page), kCustom);
  EXPECT_EQ(roof->width, 8.0f);
  EXPECT_EQ(UndoStepCount, steps);
  casarix::testing::DialogDriver(page).Type("\t");
  EXPECT_EQ(roof->width, 9.0f);
  EXPECT_EQ(UndoStepCount, steps + 1);
}

// Angles at their bounds and on and off the list: 45 degrees is "12 : 12", 30 becomes the custom
// pitch with Custom checked and shown; 89.3125 is the steepest accepted.
TEST_F(RoofPageTest, AngleEntries) {
  struct Case {
    bool english;
    const char* typed;
    bool accepted;
    int radio;
  };
  const Case cases[] = {{true, "45", true, 12},      {true, "30", true, kCustom}, {true, "0", true, kCustom},
                        {true, "89.3125", true, kCustom}, {true, "89.4", false, 0}, {true, "-1", false, 0},
                        {false, "45", true, kCustom}, {false, "30", true, kCustom}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.english ? "English " : "metric ") + c.typed);
    ResetCase();
    c.english ? UseEnglish() : UseMetric();
    settings()->customRoofPitch = 3.0f;
    settings()->roofPitch = 10.0f;
    ObjectRecord* roof = Roof(4.0f);
    HWND page = ShowPane();
    const int32_t steps = UndoStepCount;
    Commit(page, kPitchAngle, c.typed);
    if (!c.accepted) {
      EXPECT_EQ(roof->width, 4.0f);
      EXPECT_EQ(settings()->roofPitch, 10.0f);
      EXPECT_EQ(UndoStepCount, steps);
      EXPECT_EQ(casarix::BeepLog().size(), 1u);
      continue;
    }
    const float pitch = AngleToPitch(AngleShown(page));  // the angle as the field reads it
    EXPECT_EQ(roof->width, pitch);
    EXPECT_EQ(settings()->roofPitch, pitch);
    EXPECT_EQ(CheckedRadio(page), c.radio);
    if (c.radio == kCustom) {
      EXPECT_EQ(settings()->customRoofPitch, pitch);
      EXPECT_NEAR(PitchShown(page), pitch, 0.01);
    } else {
      EXPECT_EQ(settings()->customRoofPitch, 3.0f);
    }
    EXPECT_EQ(RebuildsOf(roof), 1);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Roof Pitch");
  }
}

// Fills over mixed pitches: differing list pitches clear the radios; a shared custom pitch keeps
// Custom and shows it; two custom pitches keep Custom with empty fields; a shared list pitch keeps
// its radio.
TEST_F(RoofPageTest, FillsOverMixedPitches) {
  struct Case {
    float a, b;
    int radio;
    bool fieldsShown;
  };
  const Case cases[] = {{4, 6, 0, true}, {7, 7, kCustom, true}, {6, 6, 9, true}, {7, 5, kCustom, false}, {4, 7, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " and " + std::to_string(c.b));
    ResetCase();
    UseEnglish();
    settings()->customRoofPitch = 3.0f;
    Roof(c.a);
    Roof(c.b, true, 300);
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), ObjectKind::Roof);
    EXPECT_EQ(CheckedRadio(page), c.radio);
    EXPECT_EQ(Text(page, kCustomPitch).empty(), !c.fieldsShown);
    if (c.a == c.b && c.a == 7) EXPECT_EQ(PitchShown(page), 7.0f);
  }
}

// The tool defaults: the radio of the default pitch; in metric an English default off the list
// shows Custom with the pitch per 10.
TEST_F(RoofPageTest, ToolDefaults) {
  struct Case {
    bool english;
    float pitch, custom;
    int radio;
    float shownCustom, angleOf;
  };
  const Case cases[] = {{true, 8, 5, 10, 5, 8},    {true, 7, 5, kCustom, 5, 5}, {false, 7.2f, 5, 10, 5, 7.2f},
                        {false, 6, 3, kCustom, 6, 3}, {false, 5, 3, kCustom, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.english ? "English " : "metric ") + std::to_string(c.pitch));
    ResetCase();
    c.english ? UseEnglish() : UseMetric();
    settings()->roofPitch = c.pitch;
    settings()->customRoofPitch = c.custom;
    HWND page = PageFor(7300);
    ASSERT_EQ(ShownPage(), ObjectKind::Roof);
    EXPECT_EQ(CheckedRadio(page), c.radio);
    EXPECT_NEAR(PitchShown(page), c.shownCustom, 0.01);  // metric texts keep two decimals
    EXPECT_NEAR(AngleShown(page), PitchToDegrees(c.angleOf), 0.01);
  }
  // 6 from an English design, in metric: Custom with 5 in the field.
  ResetCase();
  UseMetric();
  settings()->roofPitch = 6.0f;
  HWND page = PageFor(7301);
  EXPECT_EQ(Text(page, kCustomPitch), "5");
}

// Radio choices without a roof store the default and record the step; Custom with a pitch out
// of range stores nothing, changes no roof and records nothing.
TEST_F(RoofPageTest, CustomRadioOutOfRangeKeepsTheDefault) {
  UseEnglish();
  settings()->roofPitch = 10.0f;
  ObjectRecord* roof = Roof(4.0f);
  HWND page = ShowPane();
  SetDlgItemText(page, kCustomPitch, "2000");
  const int32_t steps = UndoStepCount;
  Click(page, kCustom);
  EXPECT_EQ(settings()->roofPitch, 10.0f);
  EXPECT_EQ(roof->width, 4.0f);
  EXPECT_EQ(UndoStepCount, steps);
  EXPECT_EQ(CheckedRadio(page), kCustom);
  SetDlgItemText(page, kCustomPitch, "9");
  Click(page, kCustom);
  EXPECT_EQ(settings()->roofPitch, 9.0f);
  EXPECT_EQ(roof->width, 9.0f);
  EXPECT_EQ(UndoStepCount, steps + 1);
  // Nothing selected: the tool's default alone.
  ResetCase();
  page = PageFor(7300);
  const int32_t before = UndoStepCount;
  Click(page, 8);
  EXPECT_EQ(settings()->roofPitch, 4.0f);
  EXPECT_EQ(UndoStepCount, before + 1);
}

// The freehand roof page: the pitch goes into the roof and its slope arrow; base and peak go into
// the facing word with their own undo steps; the fills merge the reference.
TEST_F(RoofPageTest, FreehandRoofPitchAndElevation) {
  UseEnglish();
  ObjectRecord* a = FreehandRoof(4.0f, 0);
  ObjectRecord* b = FreehandRoof(6.0f, 1, true, 300);
  ObjectRecord* unselected = FreehandRoof(6.0f, 0, false, 600);
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), ObjectKind::FreehandRoof);
  EXPECT_EQ(CheckedRadio(page), 0);
  EXPECT_EQ(CheckedRadio(page, kBase, kPeak), 0);
  const int32_t steps = UndoStepCount;
  Click(page, 11);
  for (ObjectRecord* r : {a, b}) {
    EXPECT_EQ(r->width, 10.0f);
    EXPECT_EQ(FindSlopeArrow(r)->width, 10.0f);
    EXPECT_EQ(RebuildsOf(r), 1);
  }
  EXPECT_EQ(FindSlopeArrow(unselected)->width, 6.0f);
  Commit(page, kPitchAngle, "30");
  EXPECT_EQ(FindSlopeArrow(a)->width, a->width);
  EXPECT_EQ(a->width, AngleToPitch(30.0f));
  Click(page, kPeak);
  EXPECT_EQ(a->facingSign, 1);
  EXPECT_EQ(b->facingSign, 1);
  EXPECT_EQ(unselected->facingSign, 0);
  EXPECT_EQ(settings()->roofPathwayOption, 1);
  EXPECT_STREQ(LastUndoLabel, "Roof Elevation (Peak)");
  Click(page, kBase);
  EXPECT_EQ(a->facingSign, 0);
  EXPECT_EQ(settings()->roofPathwayOption, 0);
  EXPECT_STREQ(LastUndoLabel, "Roof Elevation (Base)");
  EXPECT_EQ(UndoStepCount, steps + 4);
  EXPECT_EQ(RebuildsOf(a), 4);
  // Both at the peak now fill with the peak checked; the tool shows the default.
  a->facingSign = b->facingSign = 1;
  page = ShowPane();
  EXPECT_EQ(CheckedRadio(page, kBase, kPeak), kPeak);
  for (OutlinePoint* p = a->firstPoint; p; p = p->next) p->selected = 0;
  for (OutlinePoint* p = b->firstPoint; p; p = p->next) p->selected = 0;
  page = PageFor(7306);
  EXPECT_EQ(CheckedRadio(page, kBase, kPeak), kBase);
}

}  // namespace
