#include "pages/landscape_pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/program/command_ids.h"
#include "core/program/tool_state.h"
#include "pages/testing/value_page_fixture.h"

namespace {

using namespace FencePage;
using namespace AreaPage;

class LandscapePagesTest : public ValuePageTest {
 protected:
  void SetUp() override {
    ValuePageTest::SetUp();
    EdgingStyleDefault = 0;
  }
  void TearDown() override {
    EdgingStyleDefault = 0;
    ValuePageTest::TearDown();
  }
  // A straight fence of two points 400 plan points apart, of the style, with custom sizes 50.
  ObjectRecord* Fence(int32_t style, bool selected, float z = 0) {
    const int s = selected ? 1 : 0;
    ObjectRecord* f = Place(ObjectKind::Fence, {{0, z, s}, {400, z, s}});
    f->rows = 1;
    f->material1 = style;
    for (float& v : f->kindValues) v = 50.0f;
    return f;
  }
  static int CheckedOf(HWND page, int first, int last) {
    int found = 0;
    for (int r = first; r <= last; ++r)
      if (Checked(page, r)) found = found ? -1 : r;
    return found;
  }
  static bool CustomSetShown(HWND page) {
    for (int id : {kSpanGroup, kPostGroup, kGateGroup, 10003, 10007, kSpanLength, kGateHeight})
      if (!Visible(page, id)) return false;
    return true;
  }
  static bool CustomSetHidden(HWND page) {
    for (int id : {kSpanGroup, kPostGroup, kGateGroup, 10003, 10007, kSpanLength, kGateHeight})
      if (Visible(page, id)) return false;
    return true;
  }
};

// The plant page: two plants of different ages blank the field; a typed age within 0 to 20 goes
// to every selected plant, regrows it and is one undo step; other ages are refused.
TEST_F(LandscapePagesTest, PlantAgeOfTheSelectedPlants) {
  struct Case {
    const char* typed;
    bool accepted;
    int16_t age;
  };
  for (const Case& c : {Case{"4", true, 4}, Case{"0", true, 0}, Case{"20", true, 20}, Case{"21", false, 0},
                        Case{"-1", false, 0}, Case{"old", true, 0}}) {
    SCOPED_TRACE(c.typed);
    ResetCase();
    ObjectRecord* a = Place(ObjectKind::Plant, {{0, 0, 1}, {40, 0, 1}, {40, 40, 1}, {0, 40, 1}}, true);
    ObjectRecord* b = Place(ObjectKind::Plant, {{100, 0, 1}, {140, 0, 1}, {140, 40, 1}, {100, 40, 1}}, true);
    a->fillStyle = 3;
    b->fillStyle = 5;
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), ObjectKind::Plant);
    EXPECT_EQ(Text(page, kAgePlantedField), "") << "two ages: the field is blank";
    const int32_t steps = UndoStepCount;
    Commit(page, kAgePlantedField, c.typed);
    EXPECT_EQ(a->fillStyle, c.accepted ? c.age : 3);
    EXPECT_EQ(b->fillStyle, c.accepted ? c.age : 5);
    EXPECT_EQ(UndoStepCount, steps + (c.accepted ? 1 : 0));
    EXPECT_EQ(casarix::BeepLog().size(), c.accepted ? 0u : 1u);
    if (c.accepted) EXPECT_STREQ(LastUndoLabel, "Age Planted");
  }
}

// Fills over mixed fence styles: the radio of the style ("Privacy" for any unknown code), cleared
// when the styles differ; the custom set follows the last fence whose style is known.
TEST_F(LandscapePagesTest, FenceFillsOverMixedStyles) {
  struct Case {
    std::vector<int32_t> styles;
    int radio;
    int shown;  // 1 custom set shown, 0 hidden
  };
  const Case cases[] = {{{703}, kPrivacy, 0},        {{700}, kPicket, 0},      {{701}, kRanch, 0},
                        {{702}, kRail, 0},           {{704}, kCustom, 1},      {{705}, kPrivacy, 0},
                        {{703, 704}, 0, 1},          {{704, 700}, 0, 0},       {{704, 705}, 0, 1},
                        {{704, 704}, kCustom, 1},    {{703, 705}, kPrivacy, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.styles.front()) + (c.styles.size() > 1 ? "+" + std::to_string(c.styles.back()) : ""));
    SCOPED_TRACE(c.radio);
    ResetCase();
    float z = 0;
    for (int32_t style : c.styles) Fence(style, true, z += 100);
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), ObjectKind::Fence);
    EXPECT_EQ(CheckedOf(page, kPrivacy, kCustom), c.radio);
    EXPECT_TRUE(c.shown ? CustomSetShown(page) : CustomSetHidden(page));
  }
  // An unknown code leaves the set as the page had it.
  ResetCase();
  ObjectRecord* custom = Fence(704, true);
  ShowPane();
  custom->material1 = 705;
  HWND page = ShowPane();
  EXPECT_EQ(CheckedOf(page, kPrivacy, kCustom), kPrivacy);
  EXPECT_TRUE(CustomSetShown(page));
}

// A style radio gives every selected fence the code and rebuilds its parts; "Custom" shows the
// tool's sizes, not the fences'.
TEST_F(LandscapePagesTest, FenceStyleRadios) {
  const struct {
    int radio;
    int32_t code;
  } rows[] = {{kPrivacy, 703}, {kPicket, 700}, {kRanch, 701}, {kRail, 702}, {kCustom, 704}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.code);
    ResetCase();
    settings()->fenceSpanLength = 66.0f;
    ObjectRecord* a = Fence(703, true);
    ObjectRecord* b = Fence(704, true, 100);
    ObjectRecord* resting = Fence(703, false, 200);
    HWND page = ShowPane();
    const int32_t steps = UndoStepCount;
    Click(page, r.radio);
    for (ObjectRecord* f : {a, b}) {
      EXPECT_EQ(f->material1, r.code);
      EXPECT_NE(f->kindData, nullptr) << "parts rebuilt";
      EXPECT_EQ(f->kindValues[0], 50.0f);
    }
    EXPECT_EQ(resting->material1, 703);
    EXPECT_EQ(resting->kindData, nullptr);
    EXPECT_EQ(settings()->fenceStyle, r.code);
    EXPECT_EQ(CheckedOf(page, kPrivacy, kCustom), r.radio);
    EXPECT_TRUE(r.code == 704 ? CustomSetShown(page) : CustomSetHidden(page));
    if (r.code == 704) EXPECT_EQ(Text(page, kSpanLength), Length(66.0f));
    EXPECT_TRUE(Design3DRebuildPending);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Fence Style");
  }
}

// The custom sizes at their bounds reach only custom fences, but always store the default and
// record the step.
TEST_F(LandscapePagesTest, CustomSizesReachOnlyCustomFences) {
  struct Field {
    int control, slot;
    float DesignSettings::*byDefault;
    const char* label;
  };
  const Field fields[] = {{kSpanLength, 0, &DesignSettings::fenceSpanLength, "Custom Fence Span Length"},
                          {kSpanHeight, 1, &DesignSettings::fenceSpanHeight, "Custom Fence Span Height"},
                          {kPostWidth, 3, &DesignSettings::fencePostWidth, "Custom Fence Post Width"},
                          {kPostHeight, 2, &DesignSettings::fencePostHeight, "Custom Fence Post Height"},
                          {kGateHeight, 4, &DesignSettings::fenceGateHeight, "Custom Fence Gate Height"}};
  using Case = TypedLength;
  const Case cases[] = {{false, "0", false, 0},      {false, "1/16", true, 0.0625f}, {false, "9999", true, 9999},
                        {false, "10000", false, 0},  {true, "0.01", true, 0.01f / 2.54f}};
  for (const Field& f : fields) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f.label) + " " + c.typed);
      ResetCase();
      c.metric ? UseMetric() : UseEnglish();
      ObjectRecord* privacy = Fence(703, true);
      ObjectRecord* custom = Fence(704, true, 100);
      HWND page = ShowPane();
      const float before = settings()->*f.byDefault;
      const int32_t steps = UndoStepCount;
      Commit(page, f.control, c.typed);
      EXPECT_EQ(privacy->kindValues[f.slot], 50.0f);
      EXPECT_EQ(privacy->kindData, nullptr);
      if (!c.accepted) {
        EXPECT_EQ(custom->kindValues[f.slot], 50.0f);
        EXPECT_EQ(settings()->*f.byDefault, before);
        EXPECT_EQ(UndoStepCount, steps);
        EXPECT_EQ(casarix::BeepLog().size(), 1u);
        continue;
      }
      EXPECT_NEAR(custom->kindValues[f.slot], c.inches, 1e-4);
      EXPECT_NE(custom->kindData, nullptr);
      EXPECT_EQ(settings()->*f.byDefault, custom->kindValues[f.slot]);
      EXPECT_EQ(UndoStepCount, steps + 1);
      EXPECT_STREQ(LastUndoLabel, f.label);
    }
  }
}

// The gate page exists for the gate tool only; its width is stored without an undo step.
TEST_F(LandscapePagesTest, GateWidth) {
  ToolDefaultsPage = 0;
  EXPECT_EQ(CreatePropertyPage(7506), nullptr);
  using Case = TypedLength;
  // 91.4 cm is just below 35.99 inches, 91.45 just above; 916.9 cm just below 361, 917 above.
  const Case cases[] = {{false, "36", true, 36},           {false, "35 15/16", false, 0},  {false, "361", false, 0},
                        {false, "360 15/16", true, 360.9375f}, {true, "100", true, 100.0f / 2.54f},
                        {true, "91.4", false, 0},           {true, "91.45", true, 91.45f / 2.54f},
                        {true, "917", false, 0},            {true, "916.9", true, 916.9f / 2.54f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ResetCase();
    c.metric ? UseMetric() : UseEnglish();
    settings()->gateToolValue = 48.0f;
    HWND page = PageFor(7506);
    ASSERT_EQ(ShownPage(), 7506);
    EXPECT_EQ(Text(page, kGateWidth), Length(48.0f));
    const int32_t steps = UndoStepCount;
    Commit(page, kGateWidth, c.typed);
    EXPECT_NEAR(settings()->gateToolValue, c.accepted ? c.inches : 48.0f, 1e-3);
    EXPECT_EQ(casarix::BeepLog().size(), c.accepted ? 0u : 1u);
    EXPECT_EQ(UndoStepCount, steps);
  }
}

// "Calc. Area" totals the positive areas of the selected lines and areas, open or closed, in the
// readout system's unit; the curve buttons send the frame's commands; nothing is recorded.
TEST_F(LandscapePagesTest, AreaPage) {
  for (bool metric : {false, true}) {
    SCOPED_TRACE(metric ? "metric" : "English");
    ResetCase();
    metric ? UseMetric() : UseEnglish();
    const float side = SideFor(100.0f);
    Square(ObjectKind::GroundFill, 0, 0, side);
    Square(ObjectKind::GroundFill, 1000, 0, side, true, false);  // open: still counted
    Place(ObjectKind::GroundFill, {{0, 2000, 1}, {50, 2000, 1}}); // no area
    Square(ObjectKind::GroundFill, 3000, 0, side, false);          // not selected
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), ObjectKind::GroundFill);
    EXPECT_FALSE(Visible(page, kAreaText));
    const int32_t steps = UndoStepCount;
    Click(page, kCalcArea);
    EXPECT_TRUE(Visible(page, kAreaText));
    EXPECT_TRUE(Visible(page, kAreaLabel));
    const double expected = metric ? 200.0 * 0.09290304 : 200.0;
    char text[64];
    std::snprintf(text, sizeof text, metric ? "%ld sq.m.(\xB1)" : "%ld sq.ft.(\xB1)", std::lround(expected));
    EXPECT_EQ(Text(page, kAreaText), text);
    Click(page, kAdjust);
    Click(page, kStraighten);
    EXPECT_EQ(Commands(), (std::vector<int>{kCmdEditSmoothDialog, kCmdEditUnsmooth}));
    EXPECT_EQ(UndoStepCount, steps);
    page = ShowPane();
    EXPECT_FALSE(Visible(page, kAreaText));
  }
}

// Pathways: the width at its bounds, the style radios with their rebuilds, and the area of the
// paving outlines, where a pathway not built yet adds nothing.
TEST_F(LandscapePagesTest, PathwayPage) {
  using Case = TypedLength;
  for (const Case& c : {Case{false, "0", false, 0}, Case{false, "1/16", true, 0.0625f}, Case{false, "9999", true, 9999},
                        Case{false, "10000", false, 0}, Case{true, "0.02", false, 0},
                        Case{true, "0.04", true, 0.04f / 2.54f}}) {
    SCOPED_TRACE(c.typed);
    ResetCase();
    c.metric ? UseMetric() : UseEnglish();
    ObjectRecord* p = Place(ObjectKind::Pathway, {{0, 0, 1}, {300, 0, 1}});
    p->width = 36.0f;
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), ObjectKind::Pathway);
    EXPECT_TRUE(Visible(page, kCalcArea));
    const int32_t steps = UndoStepCount;
    Commit(page, kWidth, c.typed);
    EXPECT_NEAR(p->width, c.accepted ? c.inches : 36.0f, 1e-6);
    EXPECT_EQ(RebuildsOf(p), c.accepted ? 1 : 0);
    EXPECT_EQ(Design3DRebuildPending, c.accepted);
    EXPECT_EQ(UndoStepCount, steps + (c.accepted ? 1 : 0));
    if (c.accepted) {
      EXPECT_EQ(settings()->pathwayWidth, p->width);
      EXPECT_STREQ(LastUndoLabel, "Pathway Width");
    }
  }
  // Styles: only the pathway's own style and default change; its handles stay.
  ResetCase();
  UseEnglish();
  ObjectRecord* p = Place(ObjectKind::Pathway, {{0, 0, 1}, {300, 0, 1}, {300, 300, 1}});
  p->firstPoint->next->outHandle[0] = 20.0f;
  const int16_t pathwayTool = settings()->pathwayToolValue;
  HWND page = ShowPane();
  EXPECT_EQ(CheckedOf(page, kCurved, kStraight), kCurved);
  Click(page, kStraight);
  EXPECT_EQ(p->kindValue, 1);
  EXPECT_EQ(settings()->pathwayCurved, 1);
  EXPECT_STREQ(LastUndoLabel, "Straight Pathway");
  Click(page, kCurved);
  EXPECT_EQ(p->kindValue, 0);
  EXPECT_EQ(settings()->pathwayCurved, 0);
  EXPECT_STREQ(LastUndoLabel, "Curved Pathway");
  EXPECT_EQ(p->firstPoint->next->outHandle[0], 20.0f);
  EXPECT_EQ(RebuildsOf(p), 2);
  EXPECT_EQ(settings()->pathwayToolValue, pathwayTool);
  // The area counts the paving outline of a built pathway and skips one without it.
  const float side = SideFor(50.0f);
  ObjectRecord* paving = CreateObject(23, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
  for (const PlacedPoint& q : std::vector<PlacedPoint>{{0, 0, 0}, {side, 0, 0}, {side, side, 0}, {0, side, 0}})
    AppendOutlinePoint(CreatePointAt(q.x, 0, q.z, 0), paving);
  p->kindData = paving;
  Place(ObjectKind::Pathway, {{0, 900, 1}, {300, 900, 1}});  // not built yet
  page = ShowPane();
  Click(page, kCalcArea);
  EXPECT_EQ(Text(page, kAreaText), "50 sq.ft.(\xB1)");
  TypeOnly(page, kWidth, "4");
  EXPECT_FALSE(Visible(page, kAreaText));
  // The tool's page: no "Calc. Area", the defaults shown.
  ResetCase();
  settings()->pathwayCurved = 1;
  settings()->pathwayWidth = 48.0f;
  page = PageFor(7502);
  ASSERT_EQ(ShownPage(), ObjectKind::Pathway);
  EXPECT_FALSE(Visible(page, kCalcArea));
  EXPECT_EQ(CheckedOf(page, kCurved, kStraight), kStraight);
  EXPECT_EQ(Text(page, kWidth), Length(48.0f));
}

// Edging: "Curved" computes the handles from the neighbours, "Straight" clears them; the parts are
// rebuilt; the tool's default follows the last choice.
TEST_F(LandscapePagesTest, EdgingConversions) {
  ObjectRecord* e = Place(ObjectKind::Edging, {{0, 0, 1}, {300, 0, 1}, {300, 300, 1}});
  e->rows = 1;
  e->kindValue = 1;
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), ObjectKind::Edging);
  EXPECT_EQ(CheckedOf(page, kCurved, kStraight), kStraight);
  Click(page, kCurved);
  OutlinePoint* middle = e->firstPoint->next;
  EXPECT_EQ(e->kindValue, 0);
  EXPECT_EQ(EdgingStyleDefault, 0);
  EXPECT_NE(std::fabs(middle->outHandle[0]) + std::fabs(middle->outHandle[2]), 0.0f);
  EXPECT_NE(e->kindData, nullptr);
  EXPECT_STREQ(LastUndoLabel, "Convert To Curved Edging");
  Click(page, kStraight);
  EXPECT_EQ(e->kindValue, 1);
  EXPECT_EQ(EdgingStyleDefault, 1);
  for (OutlinePoint* p = e->firstPoint; p; p = p->next)
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(p->inHandle[i], 0.0f);
      EXPECT_EQ(p->outHandle[i], 0.0f);
    }
  EXPECT_STREQ(LastUndoLabel, "Convert To Straight Edging");
  for (OutlinePoint* p = e->firstPoint; p; p = p->next) p->selected = 0;
  page = PageFor(7504);
  EXPECT_EQ(CheckedOf(page, kCurved, kStraight), kStraight);
}

}  // namespace
