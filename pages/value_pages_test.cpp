/*
 * Drives the value pages as a user would: build objects, show the page for the selection, commit
 * typed text into one field, then compare records, tool defaults, undo count and beeps. Two tests
 * run tables of boundary values and start every row from ResetCase, so no row sees another's
 * objects or steps. The others check what a page displays when it is filled from a selection or
 * from a tool's default. Expected values are converted with the same design settings the pages
 * work from, so the unit system and plan scale have to be set before a page is shown.
 */
#include "pages/value_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "core/text/units.h"
#include "pages/testing/value_page_fixture.h"

namespace {

using namespace ValuePage;

// Adds wall fixtures and a fixed plan scale to the shared page fixture. The scale matters because
// a page that stored typed inches without converting them would otherwise go unnoticed.
class ValuePagesTest : public ValuePageTest {
 protected:
  void SetUp() override {
    ValuePageTest::SetUp();
    settings()->planScale = 48.0f;  // plan points differ from inches
  }
  // A wall fixture of the subtype in the wall, 30 by 20 plan points.
  ObjectRecord* Fixture(ObjectRecord* wall, int32_t subtype, bool selected) {
    ObjectRecord* f = Make(ObjectKind::WallFixture, {selected ? 1 : 0}, wall, subtype);
    // The zeroed allocation leaves every field not set below at zero. Width and height differ on
    // purpose, so a commit that writes the wrong one of the two is caught.
    auto* d = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    d->kind = ObjectKind::WallFixture;
    d->width = 30.0f;
    d->height = 20.0f;
    f->kindData = d;
    return f;
  }
  static OpeningData* Data(ObjectRecord* o) { return static_cast<OpeningData*>(o->kindData); }
  static void Select(ObjectRecord* o, bool on) {
    // Selection is held per outline point, so the whole object is switched by walking all its
    // points.
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->selected = on ? 1 : 0;
  }
  // Converts at the scale in force when called, so call it after any change to the settings.
  float Points(float inches) { return DesignToPlanPoints(inches, settings(), 0); }
};

// The bath tub, spa tub and shower pages at their bounds: the size goes in plan points into the
// selected fixtures of the page's subtype, each wall with a change is refitted once, the default
// keeps the typed value and one step is recorded, with fixtures selected or not.
TEST_F(ValuePagesTest, FixtureSizesAtTheirBounds) {
  // One fixture page. The subtype doubles as the number ShownPage reports, and defaults returns
  // the tool's size pair, length at index 0 and width at index 1.
  struct Page {
    int32_t subtype, other;
    const char *length, *width;
    float* (*defaults)(DesignSettings*);
  };
  const Page pages[] = {
      {ObjectKind::Bath, ObjectKind::Shower, "Bath Tub Length", "Bath Tub Width",
       [](DesignSettings* s) { return s->bathTubSize; }},
      {ObjectKind::Spa, ObjectKind::Bath, "Spa Tub Length", "Spa Tub Width", [](DesignSettings* s) { return s->spaTubSize; }},
      {ObjectKind::Shower, ObjectKind::Spa, "Shower Length", "Shower Width", [](DesignSettings* s) { return s->showerSize; }},
  };
  using Case = TypedLength;
  // 0.02 cm is below 0.01 inch, 0.04 cm above.
  const Case cases[] = {{false, "0", false, 0},         {false, "1/16", true, 0.0625f}, {false, "9999", true, 9999},
                        {false, "10000", false, 0},     {false, "-3", false, 0},        {true, "0.02", false, 0},
                        {true, "0.04", true, 0.04f / 2.54f}};
  // Each case gets three walls: A with two selected fixtures and an unselected one, B with one
  // selected, and C with only a fixture of another subtype. Together they show that refits are
  // counted per changed wall, not per fixture.
  for (const Page& pg : pages) {
    for (int field : {kFirst, kSecond}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(pg.subtype) + (field == kFirst ? " length " : " width ") + c.typed);
        ResetCase();
        c.metric ? UseMetric() : UseEnglish();
        ObjectRecord* wallA = Make(ObjectKind::Wall, {0, 0});
        ObjectRecord* wallB = Make(ObjectKind::Wall, {0, 0});
        ObjectRecord* wallC = Make(ObjectKind::Wall, {0, 0});
        ObjectRecord* a1 = Fixture(wallA, pg.subtype, true);
        ObjectRecord* a2 = Fixture(wallA, pg.subtype, true);
        ObjectRecord* resting = Fixture(wallA, pg.subtype, false);
        ObjectRecord* b1 = Fixture(wallB, pg.subtype, true);
        // Left unselected until the page is up, because ShowPane picks the page from the selection
        // and the wanted one is that of pg.subtype.
        ObjectRecord* other = Fixture(wallC, pg.other, false);
        HWND page = ShowPane();
        ASSERT_EQ(ShownPage(), pg.subtype);
        Select(other, true);  // selected later: another page's fixture is never changed
        // Taken after the page is shown, so the difference measured later comes from the commit
        // alone.
        const int32_t steps = UndoStepCount;
        Commit(page, field, c.typed);
        // The page's length lives in the record's width and the page's width in its height, hence
        // the crossed names.
        const auto value = [&](ObjectRecord* o) { return field == kFirst ? Data(o)->width : Data(o)->height; };
        const float before = field == kFirst ? 30.0f : 20.0f;
        EXPECT_EQ(value(resting), before);
        EXPECT_EQ(value(other), before);
        EXPECT_EQ(RefitsOf(wallC), 0);
        // A refused value must leave the fixtures, the undo count and the walls alone, and beep
        // exactly once.
        if (!c.accepted) {
          EXPECT_EQ(value(a1), before);
          EXPECT_EQ(UndoStepCount, steps);
          EXPECT_EQ(casarix::BeepLog().size(), 1u);
          EXPECT_TRUE(Refits().empty());
          continue;
        }
        const float v = c.inches;
        // Typing 1/16 gives 0.0625 inch, which the fixtures must hold converted to plan points,
        // while the default checked below stays 0.0625.
        for (ObjectRecord* o : {a1, a2, b1}) EXPECT_NEAR(value(o), Points(v), 1e-5);
        // Two fixtures changed in this wall, yet it is refitted once.
        EXPECT_EQ(RefitsOf(wallA), 1);
        EXPECT_EQ(RefitsOf(wallB), 1);
        EXPECT_NEAR(pg.defaults(settings())[field == kFirst ? 0 : 1], v, 1e-6);
        EXPECT_EQ(UndoStepCount, steps + 1);
        EXPECT_STREQ(LastUndoLabel, field == kFirst ? pg.length : pg.width);
      }
    }
  }
  // The tool page: only the default changes, and the step is recorded.
  ResetCase();
  UseEnglish();
  // ResetCase has left no fixtures, so the page is opened by its tool number and shows the stored
  // default instead of an object's size.
  HWND page = PageFor(7210);
  ASSERT_EQ(ShownPage(), ObjectKind::Shower);
  EXPECT_EQ(Text(page, kFirst), Length(settings()->showerSize[0]));
  const int32_t steps = UndoStepCount;
  Commit(page, kSecond, "40");
  EXPECT_EQ(settings()->showerSize[1], 40.0f);
  EXPECT_EQ(UndoStepCount, steps + 1);
}

// The fill shows the fixtures' sizes as design lengths; a second fixture of another size blanks
// that field only.
TEST_F(ValuePagesTest, FixtureFillMergesSizes) {
  ObjectRecord* wall = Make(ObjectKind::Wall, {0, 0});
  Fixture(wall, ObjectKind::Bath, true);
  ObjectRecord* b = Fixture(wall, ObjectKind::Bath, true);
  // Both tubs stay 30 wide but are now 20 and 25 high, so the first field has a common value to
  // show and the second has none.
  Data(b)->height = 25.0f;
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), ObjectKind::Bath);
  EXPECT_EQ(Text(page, kFirst), Length(PlanPointsToDesign(30.0f, settings(), 0)));
  EXPECT_EQ(Text(page, kSecond), "");
}

// One row per field of the pages that change whole objects in the plan only: the value at each
// bound, where the object keeps it, the default, the undo label, and neither a rebuild nor a 3D
// refresh.
struct WholeObjectCase {
  // Also the number ShownPage must report for an object of this kind.
  int16_t kind;
  int field;
  bool metric;
  const char* typed;
  bool accepted;
  // Null on refused rows, where no label is compared. Their expected value of 0 is not read
  // either.
  const char* label;
  std::function<float(ObjectRecord*)> stored;     // the object's value after the edit
  std::function<float(DesignSettings*)> byDefault;
  float expected;                                 // the object's value expected, in its own units
};

TEST_F(ValuePagesTest, WholeObjectFieldsAtTheirBounds) {
  // Builds a reader for one slot of kindValues. The slots are not in field order for every kind: a
  // duct keeps width in 2 and depth in 3, a beam width in 3 and depth in 2.
  const auto kv = [](int n) { return [n](ObjectRecord* o) { return o->kindValues[n]; }; };
  // Reads the last point rather than the first, so an edit that stopped after the first point
  // would fail. The object must have at least one point.
  const auto lastPoint = [](ObjectRecord* o) {
    OutlinePoint* p = o->firstPoint;
    while (p->next) p = p->next;
    return p->elevation;
  };
  // About 47.24 inches, inside the beam's limit. The 130 cm row is about 51.18 inches and is
  // refused, just as 51 inches is, while 50 15/16 passes.
  const float cm120 = 120.0f / 2.54f;
  // Converted once, before the loop, so it holds only while the cases run at the plan scale set in
  // SetUp.
  const float elevationPoints = DesignToPlanPoints(-9999.0f, settings(), 0);
  const auto ductW = [](DesignSettings* s) { return s->ductSize[0]; };
  const auto ductD = [](DesignSettings* s) { return s->ductSize[1]; };
  const auto beamW = [](DesignSettings* s) { return s->beamWidth; };
  const auto beamD = [](DesignSettings* s) { return s->beamDepth; };
  const auto pier = [](DesignSettings* s) { return s->pierDiameter; };
  const auto slope = [](DesignSettings* s) { return s->topographySlope; };
  const auto topo = [](DesignSettings* s) { return s->topographyElevation; };
  const auto width = [](ObjectRecord* o) { return o->width; };
  const WholeObjectCase cases[] = {
      {ObjectKind::HvacDuct, kFirst, false, "9999", true, "HVAC Duct Width", kv(2), ductW, 9999},
      {ObjectKind::HvacDuct, kSecond, true, "0.04", true, "HVAC Duct Depth", kv(3), ductD, 0.04f / 2.54f},
      {ObjectKind::HvacDuct, kSecond, true, "0.02", false, nullptr, kv(3), ductD, 0},
      {ObjectKind::HvacDuct, kSecond, false, "0", false, nullptr, kv(3), ductD, 0},
      {ObjectKind::HvacDuct, kFirst, false, "10000", false, nullptr, kv(2), ductW, 0},
      {ObjectKind::FoundationBeam, kFirst, false, "50 15/16", true, "Foundation Beam Width", kv(3), beamW, 50.9375f},
      {ObjectKind::FoundationBeam, kSecond, false, "51", false, nullptr, kv(2), beamD, 0},
      {ObjectKind::FoundationBeam, kSecond, false, "0.01", false, nullptr, kv(2), beamD, 0},
      {ObjectKind::FoundationBeam, kSecond, true, "120", true, "Foundation Beam Depth", kv(2), beamD, cm120},
      {ObjectKind::FoundationBeam, kFirst, true, "130", false, nullptr, kv(3), beamW, 0},
      {ObjectKind::FoundationPier, kFirst, false, "12", true, "Foundation Pier Diameter", kv(0), pier, 12},
      {ObjectKind::FoundationPier, kFirst, false, "51", false, nullptr, kv(0), pier, 0},
      {ObjectKind::SlopeLot, kFirst, false, "60", true, "Topo Slope Angle", lastPoint, slope, 60},
      {ObjectKind::SlopeLot, kFirst, false, "0.02", true, "Topo Slope Angle", lastPoint, slope, 0.02f},
      {ObjectKind::SlopeSection, kFirst, false, "12.5", true, "Topo Slope Angle", lastPoint, slope, 12.5f},
      {ObjectKind::SlopeLot, kFirst, false, "60.1", false, nullptr, lastPoint, slope, 0},
      {ObjectKind::SlopeLot, kFirst, false, "0", false, nullptr, lastPoint, slope, 0},
      {ObjectKind::Topography, kFirst, false, "-9999", true, "Topo Elevation", width, topo, elevationPoints},
      {ObjectKind::Topography, kFirst, false, "-10000", false, nullptr, width, topo, 0},
      {ObjectKind::Topography, kFirst, false, "10000", false, nullptr, width, topo, 0},
  };
  for (const WholeObjectCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.field) + (c.metric ? " metric " : " ") + c.typed);
    ResetCase();
    c.metric ? UseMetric() : UseEnglish();
    ObjectRecord* chosen = Square(c.kind, 0, 0, 100, true, false);
    ObjectRecord* resting = Square(c.kind, 300, 0, 100, false, false);
    for (ObjectRecord* o : {chosen, resting}) {
      // Every slot gets the same marker, so the value before the edit is known whichever slot a
      // row reads.
      for (float& v : o->kindValues) v = 7.0f;
      o->width = 7.0f;
      float angle = 5.0f;
      for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->elevation = angle++;  // differing angles
    }
    // Serves for the resting object too, since both squares were filled with identical values.
    const float before = c.stored(chosen);
    const float defaultBefore = c.byDefault(settings());
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), c.kind);
    const int32_t steps = UndoStepCount;
    Commit(page, c.field, c.typed);
    EXPECT_EQ(c.stored(resting), before);
    // Checked for accepted and refused values alike, because these pages never rebuild anything
    // themselves.
    EXPECT_TRUE(Rebuilds().empty());
    EXPECT_FALSE(Design3DRebuildPending);
    if (!c.accepted) {
      EXPECT_EQ(c.stored(chosen), before);
      EXPECT_EQ(c.byDefault(settings()), defaultBefore);
      EXPECT_EQ(UndoStepCount, steps);
      EXPECT_EQ(casarix::BeepLog().size(), 1u);
      continue;
    }
    EXPECT_NEAR(c.stored(chosen), c.expected, 1e-3);
    // The points started at 5, 6, 7 and so on, so equal angles here prove that the edit reached
    // each of them.
    if (c.kind == ObjectKind::SlopeLot || c.kind == ObjectKind::SlopeSection)
      for (OutlinePoint* p = chosen->firstPoint; p; p = p->next) EXPECT_EQ(p->elevation, c.stored(chosen));
    EXPECT_NEAR(c.byDefault(settings()), c.expected, 1e-3);  // the default is kept as the object keeps it
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, c.label);
  }
}

// The slope and topography fills: a slope shows its first point's angle, a second slope of
// another angle blanks it; the topography elevation and default come back through the plan scale.
TEST_F(ValuePagesTest, TerrainFills) {
  ObjectRecord* a = Square(ObjectKind::SlopeLot, 0, 0, 100, true, false);
  for (OutlinePoint* p = a->firstPoint; p; p = p->next) p->elevation = 12.0f;
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), ObjectKind::SlopeLot);
  EXPECT_EQ(GetDialogAngle(page, kFirst, false), 12.0f);
  ObjectRecord* b = Square(ObjectKind::SlopeLot, 300, 0, 100, true, false);
  for (OutlinePoint* p = b->firstPoint; p; p = p->next) p->elevation = 15.0f;
  // The page is shown again after each change to the records, since the test writes them directly
  // and the text has to come from a new fill.
  page = ShowPane();
  EXPECT_EQ(Text(page, kFirst), "");
  for (OutlinePoint* p = b->firstPoint; p; p = p->next) p->elevation = 12.0f;
  page = ShowPane();
  EXPECT_EQ(GetDialogAngle(page, kFirst, false), 12.0f);
  // The tools' defaults.
  ResetCase();
  settings()->topographySlope = 5.0f;
  page = PageFor(7515);
  ASSERT_EQ(ShownPage(), ObjectKind::SlopeLot);
  EXPECT_EQ(GetDialogAngle(page, kFirst, false), 5.0f);
  // Set in plan points, the unit this default is kept in, unlike the duct and tub sizes, which
  // stay in inches.
  settings()->topographyElevation = 24.0f;
  page = PageFor(7511);
  ASSERT_EQ(ShownPage(), ObjectKind::Topography);
  EXPECT_EQ(Text(page, kFirst), Length(PlanPointsToDesign(24.0f, settings(), 0)));
  // Elevations may be negative. The typed -36 inches is stored converted to plan points, and the
  // field must still read as -36 inches afterwards.
  Commit(page, kFirst, "-36");
  EXPECT_EQ(settings()->topographyElevation, Points(-36.0f));
  EXPECT_EQ(Text(page, kFirst), Length(-36.0f));
}

}  // namespace
