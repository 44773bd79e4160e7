// The animator's glazed door leaf against the engine's at positive and negative plan points, and
// its custom ceiling planes and shells without the ceiling's material slots.
#include "apps/animator/engine/opening_and_ceiling_builds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "builders/custom_ceiling.h"
#include "builders/testing/ceiling_slots.h"
#include "builders/door_leaves.h"
#include "builders/door_window_styles.h"
#include "builders/wall_attachments.h"
#include "builders/testing/opening_fixture.h"
#include "core/testing/inch_fixture.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/program/program_profile.h"
#include "apps/casarix/program/casarix_profile.h"

namespace {

class AnimatorDoorLeafTest : public OpeningPartsTest {
 protected:
  void SetUp() override {
    OpeningPartsTest::SetUp();
    SetProgramProfile(CasarixProfile());
  }
  static std::vector<std::vector<XYZ>> PartPoints(const OpeningData* data) {
    std::vector<std::vector<XYZ>> all;
    for (const ObjectRecord* part = data->bodyParts; part; part = part->next) all.push_back(Positions(part));
    return all;
  }
  static void FreeParts(OpeningData* data) {
    FreeObjectList(data->bodyParts);
    data->bodyParts = nullptr;
  }
};

// The leaf of style 508 is the engine's wherever the door stands off the halves, its hinge point
// snapped to the nearest whole unit on both sides of the origin (a cut of x + 0.5 would move it a
// unit towards the origin for negative coordinates: the hinge at -10.2 + 1 goes to -9, not -8).
TEST_F(AnimatorDoorLeafTest, TheGlazedLeafIsTheEnginesAtPositiveAndNegativePoints) {
  struct Case {
    const char* what;
    XYZ j1, j2;
    uint8_t flip;
    float swing;
    float hingeX;  // the hinge stile's first corner of a closed leaf (along x), or NaN
  } cases[] = {
      {"positive, closed", {10.3f, 0, 20.6f}, {82.3f, 0, 20.6f}, 1, 0.0f, 11},
      {"positive, swung", {10.3f, 0, 20.6f}, {82.3f, 0, 20.6f}, 0, 0.4f, NAN},
      {"negative, closed", {-10.2f, 0, -20.6f}, {61.8f, 0, -20.6f}, 1, 0.0f, -9},
      {"negative, swung", {-82.7f, 0, -20.6f}, {-10.7f, 0, -20.6f}, 0, 0.6f, NAN},
      {"negative, hinge at the second jamb", {-82.7f, 0, -20.6f}, {-10.7f, 0, -20.6f}, 0, 0.0f, -12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord* door = MakeOpening(ObjectKind::Door, kStyleFrenchDoor, c.j1, c.j2, 100, 5);
    OpeningData* data = Opening(door);
    data->flip = c.flip;
    data->swingOrOffset = c.swing;
    BuildFrenchDoorLeafParts(door, data);
    const std::vector<std::vector<XYZ>> engine = PartPoints(data);
    FreeParts(data);
    ObjectRecord* last = BuildDoorModelFor508ForDadaraza(door, data);
    const std::vector<std::vector<XYZ>> animator = PartPoints(data);
    ASSERT_EQ(animator.size(), 10u) << "two stiles, two rails, two vertical and four horizontal muntins";
    ASSERT_EQ(engine.size(), animator.size());
    for (size_t i = 0; i < engine.size(); ++i) {
      ASSERT_EQ(engine[i].size(), animator[i].size()) << i;
      for (size_t k = 0; k < engine[i].size(); ++k) ExpectNear(animator[i][k], engine[i][k], "point");
    }
    ASSERT_TRUE(last);
    EXPECT_EQ(last->next, nullptr) << "the last part appended";
    if (!std::isnan(c.hingeX)) {
      EXPECT_FLOAT_EQ(animator[0][0].x, c.hingeX);
      EXPECT_FLOAT_EQ(c.hingeX, std::floor((c.flip ? c.j1.x : c.j2.x) + (c.flip ? 1.0f : -1.0f) + 0.5f));
    }
    EXPECT_TRUE(CurrentProgramProfile().builders.ceilingPartsTakeSlots) << "the editor's profile comes back";
  }
  // Any other style builds nothing.
  ObjectRecord* door = MakeOpening(ObjectKind::Door, kStyleHingedDoor, {0, 0, 0}, {72, 0, 0}, 100, 5);
  EXPECT_EQ(BuildDoorModelFor508ForDadaraza(door, Opening(door)), nullptr);
  EXPECT_EQ(Opening(door)->bodyParts, nullptr);
}

// A door of style 508 refitted on its wall, as a wall's rebuild refits its doors, is built with
// each program's own leaf: the animator's (its records, its leaf line snapped with halves up) and
// Casarix's as it was (halves away from zero). They part only where the hinge point falls on a half
// below the origin; the leaf's stiles, rails and muntins are ten parts after the lining either way.
TEST_F(AnimatorDoorLeafTest, ADoorRefittedOnItsWallTakesEachProgramsOwnLeaf) {
  struct Box {
    float x0, x1, y0, y1, z0, z1;
  };
  struct Case {
    const char* what;
    XYZ j1, j2;
    Box casarixHingeStile, animatorHingeStile;
  } cases[] = {
      // The hinge point 1 in from the first jamb, on halves: both round 10.5 and 20.5 up.
      {"positive, on halves", {9.5f, 0, 20.5f}, {81.5f, 0, 20.5f},
       {11, 21.08f, -106, -9, 19, 23}, {11, 21.08f, -106, -9, 19, 23}},
      // Below the origin Casarix rounds -80.5 and -20.5 away from zero, the animator up.
      {"negative, on halves", {-81.5f, 0, -20.5f}, {-9.5f, 0, -20.5f},
       {-81, -70.92f, -106, -9, -23, -19}, {-80, -69.92f, -106, -9, -22, -18}},
      // Off the halves both snap to the nearest whole unit: -9.2 to -9, -20.6 to -21.
      {"negative, off the halves", {-10.2f, 0, -20.6f}, {61.8f, 0, -20.6f},
       {-9, 1.08f, -106, -9, -23, -19}, {-9, 1.08f, -106, -9, -23, -19}},
  };
  const auto boxOf = [](const ObjectRecord* part) {
    Box b = {1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f};
    for (const XYZ& p : Positions(part)) {
      b = {std::min(b.x0, p.x), std::max(b.x1, p.x), std::min(b.y0, p.y), std::max(b.y1, p.y),
           std::min(b.z0, p.z), std::max(b.z1, p.z)};
    }
    return b;
  };
  const auto expectBox = [](const Box& got, const Box& want) {
    const float g[6] = {got.x0, got.x1, got.y0, got.y1, got.z0, got.z1};
    const float w[6] = {want.x0, want.x1, want.y0, want.y1, want.z0, want.z1};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(g[k], w[k], 0.01) << "bound " << k;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool animator : {false, true}) {
      SCOPED_TRACE(animator ? "the animator" : "Casarix");
      ObjectRecord* door = MakeOpening(ObjectKind::Door, kStyleFrenchDoor, c.j1, c.j2, 100, 5);
      OpeningData* data = Opening(door);
      data->flip = 1;
      data->hostPointA = wall()->firstPoint;
      data->hostPointB = wall()->firstPoint->next;
      data->centreFromA = data->width / 2;
      if (animator) AsAnimatorCall(FitWallAttachments, wall());
      else FitWallAttachments(wall());
      ASSERT_EQ(door->parent, wall()) << "the door stays on its wall";
      std::vector<const ObjectRecord*> parts;
      for (const ObjectRecord* part = data->bodyParts; part; part = part->next) parts.push_back(part);
      ASSERT_GE(parts.size(), 11u) << "the lining and the leaf's ten parts";
      const std::vector<const ObjectRecord*> leaf(parts.end() - 10, parts.end());
      expectBox(boxOf(leaf[0]), animator ? c.animatorHingeStile : c.casarixHingeStile);
      // The free stile lies the leaf's length on from the hinge point.
      const Box hinge = boxOf(leaf[0]), free = boxOf(leaf[1]);
      EXPECT_NEAR(free.x1 - hinge.x0, 72, 0.01);
      for (const ObjectRecord* part : leaf) {
        EXPECT_EQ(part->kind, ObjectKind::OpeningPartC);
        EXPECT_EQ(part->extension != nullptr, animator) << "the program's own record";
        for (const OutlinePoint* p = part->firstPoint; p; p = p->next)
          EXPECT_EQ(p->extension != nullptr, animator) << "the program's own point";
      }
      EXPECT_EQ(CurrentProgramProfile().builders.frenchDoorLeafStep, nullptr) << "Casarix's profile comes back";
    }
  }
}

}  // namespace

namespace {

// The ceiling's material slots 2 to 5, told apart.
constexpr int32_t kSlot[6] = {0, 0, 1002, 1003, 1004, 1005};

class AnimatorCeilingTest : public InchObjectTest {
 protected:
  void SetUp() override {
    InchObjectTest::SetUp();
    SetProgramProfile(CasarixProfile());
  }
  ObjectRecord* Ceiling(int32_t subtype, float value2, float value4) {
    ObjectRecord* c = Make(ObjectKind::CustomCeiling, {{0, 0, 0}, {240, 0, 0}, {240, 0, 120}, {0, 0, 120}}, 1);
    c->subtype = subtype;
    c->material2 = kSlot[2], c->material3 = kSlot[3], c->material4 = kSlot[4], c->material5 = kSlot[5];
    c->colour2 = {2, 2, 2}, c->colour3 = {3, 3, 3}, c->colour4 = {4, 4, 4}, c->colour5 = {5, 5, 5};
    c->elevation = 96;
    c->kindValues[0] = 6, c->kindValues[1] = value2, c->kindValues[2] = 24, c->kindValues[3] = value4;
    c->kindValues[4] = 1;
    return c;
  }
  // The part's own slots 2 to 5, 0 when none, -1 when mixed.
  static int32_t OwnSlots(const ObjectRecord* o) {
    const int32_t m[4] = {o->material2, o->material3, o->material4, o->material5};
    if (m[0] == 0 && m[1] == 0 && m[2] == 0 && m[3] == 0 && o->colour2.red == 0 && o->colour5.red == 0) return 0;
    for (int k = 0; k < 4; ++k)
      if (m[k] != kSlot[k + 2]) return -1;
    return 1;
  }
  static int PaintedSlot(const ObjectRecord* part) { return PaintedCeilingSlot(part, kSlot); }
};

// The planes and shells of a custom ceiling keep a new record's material slots in the animator (the
// editor's take the ceiling's four), their points painted from the ceiling's slots in both.
TEST_F(AnimatorCeilingTest, PlanesAndShellsLeaveTheCeilingsSlotsOnItsPoints) {
  struct Part {
    int32_t subtype;
    int slot;  // painted
  };
  struct Case {
    const char* what;
    bool animator;
    int32_t ownSlots;  // 1 the ceiling's, 0 none
  } cases[] = {{"editor", false, 1}, {"animator", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord* flat = Ceiling(3, 0, 0);
    ObjectRecord* cap = c.animator ? BuildCeilingCapPlaneForDadaraza(flat) : BuildCeilingCapPlane(flat);
    ObjectRecord* drop = c.animator ? BuildCeilingDropPlaneForDadaraza(flat) : BuildCeilingDropPlane(flat);
    ASSERT_TRUE(cap && drop);
    EXPECT_EQ(cap->subtype, 184);
    EXPECT_EQ(drop->subtype, 183);
    EXPECT_EQ(OwnSlots(cap), c.ownSlots);
    EXPECT_EQ(OwnSlots(drop), c.ownSlots);
    EXPECT_EQ(PaintedSlot(drop), 2);
    flat->kindValues[1] = 1.0f;
    ObjectRecord* flatTop = c.animator ? BuildCeilingDropPlaneForDadaraza(flat) : BuildCeilingDropPlane(flat);
    ASSERT_TRUE(flatTop);
    EXPECT_EQ(flatTop->subtype, 184) << "a second value of exactly 1";
    for (ObjectRecord* o : {cap, drop, flatTop}) FreeObject(o);

    ObjectRecord* barrel = Ceiling(180, 0, 1);
    ASSERT_TRUE(c.animator ? BuildDomeOrBarrelCeilingShapeForDadaraza(barrel) : BuildBarrelOrDomeVault(barrel));
    std::vector<Part> parts;
    for (auto* p = static_cast<ObjectRecord*>(barrel->kindData); p; p = p->next) {
      parts.push_back({p->subtype, PaintedSlot(p)});
      EXPECT_EQ(OwnSlots(p), c.ownSlots) << p->subtype;
    }
    ASSERT_EQ(parts.size(), 3u) << "the shell and its two end caps";
    EXPECT_EQ(parts[0].subtype, 180);
    EXPECT_EQ(parts[0].slot, 2);
    EXPECT_EQ(parts[1].subtype, 188);
    EXPECT_EQ(parts[1].slot, 3);
    EXPECT_EQ(parts[2].subtype, 188);
    EXPECT_EQ(parts[2].slot, 4);
  }
}

}  // namespace
