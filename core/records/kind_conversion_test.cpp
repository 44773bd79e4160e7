/*
 * Runs drawn shapes through ConvertObjectKind and checks the object that comes out. The fixture
 * builds each shape on the test floor, and a table of cases pairs a command with a shape, the
 * expected kind and subtype, and the undo label. One loop converts a fresh shape per row, checks
 * these common results against the undo counter and the settings, and then runs the row's own
 * check of widths, materials and points. Two further tests cover the distance at which a closing
 * point is dropped and the texture of a custom fence.
 */
#include "core/records/kind_conversion.h"

#include "core/records/outline.h"
#include "core/testing/inch_fixture.h"
#include "core/text/units.h"
#include "files/undo_push.h"
#include "core/appearance/texture_table.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

using namespace ConvertCommand;

// Square and Circle are closed, the others open. CurvedPath has the points of OpenPath and differs
// by one tangent handle, so a pair of rows using both shows what the curve alone changes.
enum class Shape { Square, OpenPath, CurvedPath, Line, Circle };

class ConversionTest : public InchObjectTest {
 protected:
  // The base set-up comes first, before floor() is used. The name given here is none of the
  // default floor names, so a conversion that looked its floor up as "First Floor" would not find
  // this one.
  void SetUp() override {
    InchObjectTest::SetUp();
    std::strcpy(floor()->name, "Lower level");
  }
  // Only the closed shapes pass the trailing 1 to Make. All coordinates lie in the plane y = 0, so
  // a y value found after a conversion was put there by the conversion.
  ObjectRecord* MakeShape(Shape s) {
    ObjectRecord* o = nullptr;
    switch (s) {
      case Shape::Square: o = Make(ObjectKind::Detail, {{0, 0, 0}, {48, 0, 0}, {48, 0, 48}, {0, 0, 48}}, 1); break;
      case Shape::OpenPath: o = Make(ObjectKind::Detail, {{0, 0, 0}, {48, 0, 0}, {48, 0, 48}}); break;
      case Shape::CurvedPath:
        o = Make(ObjectKind::Detail, {{0, 0, 0}, {48, 0, 0}, {48, 0, 48}});
        // One non-zero handle component is enough to count as a curve: it turns the staircase
        // subtype from 800 to 801, the railing subtype from 802 to 803, and makes the duct
        // conversion refuse the shape.
        o->firstPoint->outHandle[0] = 10;
        break;
      case Shape::Line: o = Make(ObjectKind::Detail, {{0, 0, 0}, {48, 0, 0}}); break;
      case Shape::Circle: {
        // A circle of radius 10 about the origin: four points with tangent handles.
        o = Make(ObjectKind::Detail, {{10, 0, 0}, {0, 0, -10}, {-10, 0, 0}, {0, 0, 10}}, 1);
        // The factor is 4 * (sqrt(2) - 1). Halfway from (10, 0) to (0, -10) the Hermite curve lies
        // at 5 + k / 8 = 7.07 on each axis, which is 10 from the centre. Elsewhere the radius is
        // off by less than 0.01, well inside the 0.1 the pier row allows.
        const float k = 10 * 1.6568542f;  // tangent length that makes the Hermite curve round
        const float tangents[4][3] = {{0, 0, -k}, {-k, 0, 0}, {0, 0, k}, {k, 0, 0}};
        // The rows of tangents follow the order of the points above, so changing one order means
        // changing the other. Both handles of a point get the same tangent, which keeps the curve
        // smooth through it.
        int i = 0;
        for (OutlinePoint* p = o->firstPoint; p; p = p->next, ++i)
          for (int j = 0; j < 3; ++j) p->inHandle[j] = p->outHandle[j] = tangents[i][j];
        break;
      }
    }
    // The rows for refused conversions expect subtype 1 to be still there afterwards.
    o->subtype = s == Shape::Circle ? 2 : 1;
    return o;
  }
  // Copies the bytes of the slot into a float instead of converting its number, as the slot holds
  // the bit pattern of a float.
  static float PointValue(const OutlinePoint* p, int i) {
    float v;
    std::memcpy(&v, &p->values[i], sizeof v);
    return v;
  }
  // A null side passes through the cast, so a check that may meet one has to test the pointer
  // before reading a field.
  static const WallSideRecord* Side(const OutlinePoint* p, int i) { return static_cast<const WallSideRecord*>(p->sides[i]); }
};

TEST_F(ConversionTest, EveryTargetGetsItsKindAttributesAndUndoStep) {
  struct Case {
    int32_t command;
    Shape shape;
    int16_t kind;
    int32_t subtype;
    const char* undo;  // null: no step
    // Runs last, on the converted object; null where kind, subtype and undo step say enough.
    std::function<void(ObjectRecord*, DesignSettings*)> check;
  };
  // The point list of a closed outline ends in null too, so this loop ends for both sorts of
  // shape.
  const auto allPoints = [](ObjectRecord* o, auto test) {
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) test(p);
  };
  // The checks capture allPoints by reference, which holds because they are run before this
  // function returns.
  const Case cases[] = {
      {InteriorWall, Shape::Square, ObjectKind::Wall, 0, "Convert to Interior Wall",
       [&](ObjectRecord* o, DesignSettings* s) {
         EXPECT_EQ(o->interiorFlag, 1);
         // The fill is the wall colour, not the door colour.
         EXPECT_EQ(std::memcmp(&o->fillColour, &s->wallColour, sizeof(RGB16)), 0);
         EXPECT_EQ(o->material1, 1700);
         EXPECT_EQ(o->width, s->wallThickness);
         int k = 0;
         allPoints(o, [&](OutlinePoint* p) {
           EXPECT_EQ(p->selected, 1);
           // A failed ASSERT leaves only this inner lambda; the walk goes on with the next point.
           ASSERT_NE(Side(p, 0), nullptr);
           // Bits 0 and 1 together, 1 + 2 = 3, mark the side of an interior wall. The exterior and
           // retaining wall rows expect 0.
           EXPECT_EQ(Side(p, 0)->lowerCode, 3);
           EXPECT_EQ(Side(p, 1)->materials[4], 850);
           // k lives outside the inner lambda, so the expected value alternates 0, 1, 0, 1 along
           // the four points.
           EXPECT_EQ(p->shortValues[1], k++ % 2);
           EXPECT_EQ(PointValue(p, 0), 96.0f);
           EXPECT_EQ(PointValue(p, 1), 12.0f);
         });
       }},
      {ExteriorWall, Shape::OpenPath, ObjectKind::Wall, kSubtypeExteriorWall, "Convert to Exterior Wall",
       [&](ObjectRecord* o, DesignSettings* s) {
         EXPECT_EQ(o->interiorFlag, 0);
         EXPECT_EQ(o->kindValues[2], 0.5f);
         EXPECT_EQ(o->kindValues[3], s->footingWidth);
         EXPECT_EQ(Side(o->firstPoint, 1)->lowerCode, 0);
       }},
      {RetainingWall, Shape::OpenPath, ObjectKind::Wall, 0, "Convert to Retaining Wall",
       [&](ObjectRecord* o, DesignSettings*) {
         EXPECT_EQ(PointValue(o->firstPoint, 0), 36.0f);
         EXPECT_EQ(Side(o->firstPoint, 0)->lowerCode, 0);
       }},
      {Staircase, Shape::Square, ObjectKind::Staircase, 800, "Convert to Staircase",
       [&](ObjectRecord* o, DesignSettings* s) {
         EXPECT_EQ(o->closed, 0);
         // Opening the square appends a copy of its first point: 4 + 1 = 5, with the last one back
         // at x = 0, z = 0.
         ASSERT_EQ(o->pointCount, 5);
         EXPECT_EQ(LastPoint(o)->position[0], 0);
         EXPECT_EQ(LastPoint(o)->position[2], 0);
         EXPECT_EQ(LastPoint(o)->selected, 0);
         EXPECT_EQ(o->kindValues[0], s->stairWidth);
         EXPECT_EQ(o->kindValues[4], 96.0f);
         EXPECT_EQ(o->material3, 1700);
       }},
      {Staircase, Shape::CurvedPath, ObjectKind::Staircase, 801, "Convert to Staircase", nullptr},
      {DeckStairs, Shape::OpenPath, ObjectKind::Staircase, 800, "Convert to Deck Stairs",
       [&](ObjectRecord* o, DesignSettings*) { EXPECT_EQ(o->material3, 2207); }},
      {Railing, Shape::OpenPath, ObjectKind::Railing, 802, "Convert to Railing",
       [&](ObjectRecord* o, DesignSettings* s) {
         EXPECT_EQ(o->kindValues[0], s->railingHeight);
         allPoints(o, [](OutlinePoint* p) { EXPECT_EQ(p->flags, 32); });
       }},
      {Railing, Shape::CurvedPath, ObjectKind::Railing, 803, "Convert to Railing", nullptr},
      {Floor, Shape::Square, ObjectKind::Floor, 0, "Convert to Floor",
       [&](ObjectRecord* o, DesignSettings* s) {
         // A floor keeps its outline closed, unlike the staircase and the fence made from the same
         // square.
         EXPECT_EQ(o->closed, 1);
         EXPECT_EQ(o->kindValues[2], s->flooringThickness);
         allPoints(o, [](OutlinePoint* p) { EXPECT_EQ(p->materials[1], 1700); });
       }},
      {DeckCutout, Shape::Square, ObjectKind::FloorCutout, ObjectKind::Deck, "Convert to Deck Cutout",
       [&](ObjectRecord* o, DesignSettings* s) {
         // A deck cutout shares its kind with the floor cutout and carries the kind number of a
         // deck as its subtype.
         EXPECT_EQ(o->kindValues[2], s->deckHeight);
         EXPECT_EQ(o->firstPoint->materials[0], 1301);
       }},
      {StiffenerBeam, Shape::Line, ObjectKind::FoundationBeam, 0, "Convert to Foundation Stiffener Beam",
       [&](ObjectRecord* o, DesignSettings* s) {
         EXPECT_EQ(o->kindValues[2], s->beamDepth);
         EXPECT_EQ(o->kindValues[3], s->beamWidth);
       }},
      {HvacDuct, Shape::Line, ObjectKind::HvacDuct, 0, "Convert to HVAC Air Duct",
       [&](ObjectRecord* o, DesignSettings* s) {
         // Width in value 3, depth in value 4, where the duct page and plan symbol read them.
         EXPECT_EQ(o->kindValues[2], s->ductSize[0]);
         EXPECT_EQ(o->kindValues[3], s->ductSize[1]);
       }},
      {FoundationPier, Shape::Circle, ObjectKind::FoundationPier, 0, "Convert to Foundation Pier",
       [&](ObjectRecord* o, DesignSettings*) { EXPECT_NEAR(o->kindValues[0], 10.0f, 0.1f); }},
      {SwitchConnector, Shape::OpenPath, ObjectKind::Detail, 112, "Convert to Switch Connector", nullptr},
      {FreehandRoof, Shape::Square, ObjectKind::FreehandRoof, 0, "Convert to Freehand Roof",
       [&](ObjectRecord* o, DesignSettings* s) {
         EXPECT_EQ(o->kindValues[0], 270.0f);
         EXPECT_EQ(o->elevation, 96.0f);
         EXPECT_EQ(o->width, s->roofPitch);
         EXPECT_EQ(o->colour3.green, 52685);
       }},
      {DeckWithRailing, Shape::Square, ObjectKind::Deck, 0, "Convert to Deck with Railing",
       [&](ObjectRecord* o, DesignSettings* s) {
         // Skirting adds bit 2 to the flags: 33 + 4 = 37.
         const int32_t flags = s->deckSkirting ? 37 : 33;
         // Heights in the plan are negated, so a raised deck has a negative y after the change
         // from design units to plan points.
         const float y = -DesignToPlanPoints(s->deckHeight, s, 0);
         allPoints(o, [&](OutlinePoint* p) {
           EXPECT_EQ(p->flags, flags);
           EXPECT_EQ(p->position[1], y);
           EXPECT_EQ(PointValue(p, 0), s->deckHandrailHeight);
         });
       }},
      {PropertyLine, Shape::OpenPath, ObjectKind::PropertyLine, 0, "Convert to Property Line",
       [&](ObjectRecord* o, DesignSettings*) {
         EXPECT_EQ(o->closed, 0);
         EXPECT_EQ(o->floatFlag, 1);
         EXPECT_EQ(o->firstPoint->position[1], 1.0f);
       }},
      {GroundFill, Shape::OpenPath, ObjectKind::GroundFill, 0, "Convert to Ground Fill Region",
       [&](ObjectRecord* o, DesignSettings*) {
         // The path was drawn open; this conversion closes it, whereas the property line above
         // stays open.
         EXPECT_EQ(o->closed, 1);
         EXPECT_EQ(o->firstPoint->position[1], 3.0f);
         EXPECT_EQ(o->firstPoint->materials[0], 1115);
       }},
      {Edging, Shape::OpenPath, ObjectKind::Edging, 0, nullptr,
       [&](ObjectRecord* o, DesignSettings*) { EXPECT_NE(o->kindData, nullptr); }},
      {Pathway, Shape::OpenPath, ObjectKind::Pathway, 0, "Convert to Pathway/Driveway",
       [&](ObjectRecord* o, DesignSettings* s) {
         EXPECT_EQ(o->width, s->pathwayWidth);
         EXPECT_EQ(o->kindValue, 1);
       }},
      {Fence, Shape::Square, ObjectKind::Fence, 0, "Convert to Fence",
       [&](ObjectRecord* o, DesignSettings* s) {
         EXPECT_EQ(o->closed, 0);
         EXPECT_EQ(o->pointCount, 5);
         EXPECT_EQ(o->material1, s->fenceStyle);
         EXPECT_EQ(o->kindValues[2], s->fencePostHeight);
         EXPECT_EQ(o->kindValues[3], s->fencePostWidth);
         EXPECT_EQ(o->firstPoint->materials[0], 2212);
         EXPECT_NE(o->kindData, nullptr);  // the parts along it
       }},
      {Excavation, Shape::Square, ObjectKind::Excavation, ObjectKind::Excavation, "Convert to Topography Excavation",
       [&](ObjectRecord* o, DesignSettings* s) { EXPECT_EQ(o->elevation, -s->excavationToolValue); }},
      {OpenPolygon, Shape::Square, ObjectKind::Detail, 1, "Convert to Open Polygon",
       [&](ObjectRecord* o, DesignSettings*) { EXPECT_EQ(o->pointCount, 5); }},
      {ClosedPolygon, Shape::OpenPath, ObjectKind::Detail, 1, "Convert to Closed Polygon",
       [&](ObjectRecord* o, DesignSettings*) {
         // The last point (48, 0, 48) is far from the first, so closing keeps all three points.
         EXPECT_EQ(o->closed, 1);
         EXPECT_EQ(o->fillStyle, 1);
         EXPECT_EQ(o->pointCount, 3);
       }},
      // Conditions that the shape does not meet: nothing changes, no step is recorded.
      {Floor, Shape::Line, ObjectKind::Detail, 1, nullptr, nullptr},
      {FoundationPier, Shape::Square, ObjectKind::Detail, 1, nullptr, nullptr},
      {HvacDuct, Shape::CurvedPath, ObjectKind::Detail, 1, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // Some commands occur in two rows, so a failure trace may need the expected kind or subtype as
    // well to tell which row it was.
    SCOPED_TRACE(c.command);
    ObjectRecord* o = MakeShape(c.shape);
    // Taken after the shape is made and compared as a difference, because the counter runs on from
    // row to row.
    const int32_t steps = UndoStepCount;
    ConvertObjectKind(o, c.command);
    EXPECT_EQ(o->kind, c.kind);
    EXPECT_EQ(o->subtype, c.subtype);
    EXPECT_EQ(UndoStepCount - steps, c.undo ? 1 : 0);
    // Without a new step LastUndoLabel could still hold the label of an earlier row, so it is read
    // only when a step is expected.
    if (c.undo) {
      EXPECT_STREQ(LastUndoLabel, c.undo);
    }
    // The two polygon conversions stay drawn shapes and are left out here, as are the rows without
    // an undo step.
    if (c.command != OpenPolygon && c.command != ClosedPolygon && c.undo) {
      EXPECT_EQ(static_cast<uint32_t>(o->planCategories), settings()->currentPlan);
    }
    if (c.check) c.check(o, settings());
  }
}

// A last point 0.4 from the first is dropped, leaving 3 points; at 0.6 it counts as a corner of
// its own and all 4 stay. The limit therefore lies between these two distances.
TEST_F(ConversionTest, ClosingAPolygonDropsALastPointOnTheFirst) {
  struct Case {
    float lastX;
    int32_t points;
  } cases[] = {{0.4f, 3}, {0.6f, 4}};
  for (const Case& c : cases) {
    ObjectRecord* o = Make(ObjectKind::Detail, {{0, 0, 0}, {48, 0, 0}, {48, 0, 48}, {c.lastX, 0, 0}});
    ConvertObjectKind(o, ClosedPolygon);
    EXPECT_EQ(o->pointCount, c.points);
  }
}

TEST_F(ConversionTest, CustomIronFenceUsesItsRegisteredTexture) {
  // Must be set before the conversion, which takes the fence style from the settings.
  settings()->fenceStyle = 704;
  ObjectRecord* o = MakeShape(Shape::OpenPath);
  ConvertObjectKind(o, Fence);
  // Ids from kFirstCustomTextureId up belong to textures registered by name, so the name is
  // compared and not a fixed number as for the built-in 2212.
  EXPECT_GE(o->firstPoint->materials[0], kFirstCustomTextureId);
  EXPECT_STREQ(GetTextureName(o->firstPoint->materials[0]), "Custom Fences\\Iron Ornamental\\orna3.QTX");
}

}  // namespace
