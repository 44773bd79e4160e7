/*
 * Checks the pen width, the halved pen offset and the plan mask rules by running tables of inputs
 * and expected results against freshly zeroed object records. The pen rows depend on the global
 * print state and the active design's zoom, so each row sets both before the call.
 */
#include "core/records/object_visibility.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/testing/design_fixture.h"
#include "files/plan_output.h"

#include <gtest/gtest.h>

namespace {

TEST(PlanPens, WidthRules) {
  ScopedActiveDesign design;
  struct Case {
    float width, zoom;
    bool zoomed;
    float printFactor;
    int16_t pixels;
  };
  const Case cases[] = {{-0.05f, 1, false, 0, 0}, {-0.5f, 1, false, 0, 1}, {0.4f, 1, false, 0, 1},
                        {2.6f, 1, false, 0, 3},   {2.6f, 2, true, 0, 5},   {2.6f, 2, false, 0, 3},
                        {1.0f, 1, false, 2, 2},   {0.0f, 1, false, 0, 0},
                        {78643.7f, 1, false, 0, INT16_MAX}, {1e30f, 4, true, 0, INT16_MAX},
                        {32766.4f, 1, false, 0, 32766}};
  for (const Case& c : cases) {
    design.settings()->planZoom = c.zoom;
    // A factor of 0 in the table stands for not printing, so the width of that row is left without
    // a printer factor.
    PlanPrintState.printing = c.printFactor > 0;
    PlanPrintState.factorX = c.printFactor;
    ObjectRecord o{};
    o.width = c.width;
    EXPECT_EQ(GetObjectPenWidth(&o, c.zoomed), c.pixels) << c.width << " zoom " << c.zoom;
  }
  // Puts the global print state back, so that later tests do not run as if printing.
  PlanPrintState = PrintState{};
  EXPECT_EQ(GetObjectPenWidth(nullptr, false), 1);
  // The 7 is a marker that a pen width below 2 must leave untouched.
  int dx = 7, dy = 7;
  HalvePenWidthOffset(1, &dx, &dy);
  EXPECT_EQ(dx, 7);
  HalvePenWidthOffset(5, &dx, &dy);
  EXPECT_EQ(dx, -2);
  EXPECT_EQ(dy, -2);
}

TEST(PlanPens, VisibilityByPlanMask) {
  struct Case {
    int16_t kind;
    int32_t mask;
    uint32_t visible;
    bool shown;
  };
  // Mask 0 shares no bit with a plan, so the door and window rows test the rule for their kind
  // alone.
  const Case cases[] = {{ObjectKind::Wall, 2, 1, false},     {ObjectKind::Wall, 3, 1, true},
                        {ObjectKind::Wall, 2, 128, false},   {ObjectKind::Wall, 128, 128, true},
                        {ObjectKind::Door, 0, 4, true},      {ObjectKind::Window, 0, 16, false},
                        {ObjectKind::Area, 3, 1, true},      {ObjectKind::Area, 3, 4, false}};
  for (const Case& c : cases) {
    ObjectRecord o{};
    o.kind = c.kind;
    o.planCategories = c.mask;
    EXPECT_EQ(IsObjectShown(&o, c.visible), c.shown) << c.kind << " " << c.mask << " in " << c.visible;
  }
  EXPECT_FALSE(IsObjectShown(nullptr, 0xFFFF));
}

}  // namespace
