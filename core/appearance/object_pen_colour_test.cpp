#include "core/appearance/object_pen_colour.h"

#include <gtest/gtest.h>

#include "core/records/object.h"
#include "core/testing/design_fixture.h"

namespace {

bool SameColour(const RGB16& a, const RGB16& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

TEST(ObjectPenColour, ColourByKindAndPlanMask) {
  RGB16 out;
  ObjectRecord loose{};
  GetObjectPenColor(&loose, &out);
  EXPECT_TRUE(SameColour(out, RGB16{0, 0x4040, 0x8888}));  // no settings
  ScopedActiveDesign design;
  DesignSettings* s = design.settings();
  s->ForegroundColor = {1, 2, 3};  // the plan pen colour
  struct Case {
    int16_t kind;
    int32_t mask;
    int colour;  // plan colour index, -1 the plan pen colour
  };
  const Case cases[] = {{ObjectKind::Wall, 128, 7}, {ObjectKind::Wall, 4, 1}, {ObjectKind::Wall, 0, 1},
                        {ObjectKind::Door, 4, 2},   {ObjectKind::Roof, 16, 4}, {ObjectKind::Area, 3, -1},
                        {ObjectKind::Area, 0, -1},  {ObjectKind::Area, 512, -1}, {ObjectKind::Plant, 256, 8}};
  for (const Case& c : cases) {
    ObjectRecord o{};
    o.kind = c.kind;
    o.planCategories = c.mask;
    GetObjectPenColor(&o, &out);
    const RGB16 want = c.colour < 0 ? s->ForegroundColor : s->planColours[c.colour];
    EXPECT_TRUE(SameColour(out, want)) << c.kind << " mask " << c.mask;
  }
}

}  // namespace
