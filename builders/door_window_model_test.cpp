#include "builders/door_window_model.h"

#include "builders/door_window_styles.h"
#include "builders/opening_parts.h"
#include "builders/testing/opening_fixture.h"

#include <string>
#include <vector>

namespace {

constexpr int16_t kOldPartKind = 77;

class DoorWindowModelTest : public OpeningPartsTest {
 protected:
  // An opening of the kind and style whose parts list holds one old part.
  ObjectRecord* WithOldPart(int16_t kind, int16_t style) {
    ObjectRecord* o = MakeOpening(kind, style, {0, 0, 0}, {36, 0, 0}, 60, 4);
    ObjectRecord* old = CreateOpeningPart(o, kOldPartKind, 1);
    AppendOpeningPartToList(Opening(o), old);
    return o;
  }
};

struct DispatchRow {
  int16_t kind;
  int16_t first, last;  // styles
  int16_t firstPart;    // the kind of the first new part; 0: the old parts stay; -1: none left
};

TEST_F(DoorWindowModelTest, EachKindAndStyleReachesItsBuilder) {
  const std::vector<DispatchRow> rows = {
      {ObjectKind::Door, 499, 499, 0},   {ObjectKind::Door, 500, 511, 900}, {ObjectKind::Door, 512, 512, -1},
      {ObjectKind::Door, 513, 513, 0},   {ObjectKind::Door, 600, 600, 0},   {ObjectKind::Window, 599, 599, 0},
      {ObjectKind::Window, 600, 625, 900}, {ObjectKind::Window, 626, 626, -1}, {ObjectKind::Window, 627, 627, 0},
      {ObjectKind::Window, 504, 504, 0}, {ObjectKind::WallAccessory, 0, 0, 18}, {ObjectKind::Steps, 0, 0, 0},
  };
  for (const DispatchRow& row : rows) {
    for (int16_t style = row.first; style <= row.last; ++style) {
      SCOPED_TRACE("kind " + std::to_string(row.kind) + " style " + std::to_string(style));
      ObjectRecord* o = WithOldPart(row.kind, style);
      ObjectRecord* old = Opening(o)->bodyParts;
      BuildDoorWindowModel(o);
      ObjectRecord* head = Opening(o)->bodyParts;
      // A custom door or window without a component: its old parts go, none are made.
      if (row.firstPart < 0) {
        EXPECT_EQ(head, nullptr);
        continue;
      }
      ASSERT_NE(head, nullptr);
      if (row.firstPart == 0) {
        EXPECT_EQ(head, old);
        EXPECT_EQ(head->kind, kOldPartKind);
        EXPECT_EQ(head->next, nullptr);
      } else {
        EXPECT_EQ(head->kind, row.firstPart);
      }
    }
  }
}

TEST_F(DoorWindowModelTest, WithoutDesignOrRecordNothingIsBuilt) {
  ObjectRecord* o = WithOldPart(ObjectKind::Window, kStyleArchWindow);
  ObjectRecord* old = Opening(o)->bodyParts;
  DesignSettings* settings = design()->settings;
  design()->settings = nullptr;
  BuildDoorWindowModel(o);
  design()->settings = settings;
  EXPECT_EQ(Opening(o)->bodyParts, old);
  BuildDoorWindowModel(nullptr);
  void* data = o->kindData;
  o->kindData = nullptr;
  BuildDoorWindowModel(o);
  o->kindData = data;
  EXPECT_EQ(Opening(o)->bodyParts, old);
}

// With the vertical flip set, only the shaped windows but the octagon and the circle, and the
// accessories, come out upside down.
TEST_F(DoorWindowModelTest, OnlyShapedWindowsAndAccessoriesAreMirrored) {
  struct Case {
    int16_t kind, style;
    bool mirrored;
  };
  std::vector<Case> cases = {{ObjectKind::Door, kStyleHingedDoor, false},
                             {ObjectKind::Door, kStyleArchedOpening, false},
                             {ObjectKind::Window, kStyleStandardWindow, false},
                             {ObjectKind::WallAccessory, 0, true}};
  for (int16_t style = 601; style <= 625; ++style)
    cases.push_back({ObjectKind::Window, style, style != kStyleOctagonWindow && style != kStyleCircleWindow});
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " style " + std::to_string(c.style));
    ObjectRecord* plain = MakeOpening(c.kind, c.style, {0, 0, 0}, {36, 0, 0}, 60, 4);
    ObjectRecord* upsideDown = MakeOpening(c.kind, c.style, {0, 0, 0}, {36, 0, 0}, 60, 4);
    Opening(upsideDown)->swingSideOrVFlip = 1;
    BuildDoorWindowModel(plain);
    BuildDoorWindowModel(upsideDown);
    const std::vector<XYZ> a = Positions(Parts(plain)[0]);
    const std::vector<XYZ> b = Positions(Parts(upsideDown)[0]);
    ASSERT_EQ(a.size(), b.size());
    // Upside down where it stands: about the middle of its own height (the box holds min y, then
    // max y at index 3).
    const ObjectRecord* part = Parts(plain)[0];
    const float middle = (part->box[0] + part->box[3]) / 2;
    for (size_t i = 0; i < a.size(); ++i)
      ExpectNear(b[i], c.mirrored ? XYZ{a[i].x, 2 * middle - a[i].y, a[i].z} : a[i], "point");
  }
}

}  // namespace
