#include "builders/shaped_windows.h"

#include "builders/door_window_model.h"
#include "builders/door_window_styles.h"
#include "builders/testing/opening_fixture.h"

#include <string>
#include <vector>

namespace {

struct UV {
  float u, v;
};

// A profile point to check: its index and where it lies.
struct Check {
  int32_t index;
  float u, v;
};

struct ProfileCase {
  const char* what;
  int16_t style;
  float width, height;  // the opening's W and H; the jambs stand 36 apart unless `jambs` says otherwise
  int32_t count;
  std::vector<Check> checks;
  float jambs = 36;
};

// All points of a polygonal profile, in order.
std::vector<Check> Points(std::initializer_list<UV> points) {
  std::vector<Check> v;
  int32_t i = 0;
  for (const UV& p : points) v.push_back({i++, p.u, p.v});
  return v;
}

// Windows on a wall along x, J1 at the origin: the wall is 12 plan units thick and its floor 2 deep,
// so the sill line lies at y = -(2 + elevation) and the frame's first face 8 out, at z = -8.
class ShapedWindowTest : public OpeningPartsTest {
 protected:
  static constexpr float kElevation = 6;
  static constexpr float kSill = -(2 + kElevation);

  ObjectRecord* Window(int16_t style, float width, float height, float jambs = 36) {
    ObjectRecord* w = MakeOpening(ObjectKind::Window, style, {0, 0, 0}, {jambs, 0, 0}, height, kElevation);
    Opening(w)->width = width;
    return w;
  }
  static void Build(ObjectRecord* window) { BuildDoorWindowModel(window); }
  // The first row of the frame, back in (u, v).
  static std::vector<UV> Profile(const ObjectRecord* frame) {
    std::vector<UV> v;
    const std::vector<XYZ> p = Positions(frame);
    for (size_t i = 0; i < p.size() / 2; ++i) v.push_back({p[i].x, kSill - p[i].y});
    return v;
  }
};

TEST_F(ShapedWindowTest, EachStyleSweepsItsProfile) {
  const std::vector<ProfileCase> cases = {
      {"half round ignores its height", kStyleHalfRoundWindow, 36, 80, 19, {{0, 0, 0}, {9, 18, 18}, {18, 36, 0}}},
      {"half round centred between jambs wider than it", kStyleHalfRoundWindow, 36, 80, 19,
       {{0, 6, 0}, {9, 24, 18}, {18, 42, 0}}, 48},
      {"half round of width 0 has radius 1", kStyleHalfRoundWindow, 0, 80, 19, {{0, 17, 0}, {18, 19, 0}}},
      {"chord", kStyleChordWindow, 36, 80, 19, {{0, 0, 0}, {9, 18, 9}, {18, 36, 0}}},
      {"elliptical", kStyleEllipticalWindow, 36, 80, 21, {{0, 0, 0}, {1, 0, 71}, {10, 18, 80}, {20, 36, 0}}},
      {"low elliptical springs at 1", kStyleEllipticalWindow, 36, 8, 21, {{1, 0, 1}, {10, 18, 10}}},
      {"arch", kStyleArchWindow, 36, 80, 21, {{0, 0, 0}, {1, 0, 62}, {10, 18, 80}, {20, 36, 0}}},
      {"low arch springs at 1", kStyleArchWindow, 36, 10, 21, {{1, 0, 1}, {10, 18, 19}, {20, 36, 0}}},
      {"quarter arch", kStyleQuarterArchWindow, 36, 80, 12, {{0, 0, 0}, {1, 0, 44}, {10, 36, 80}, {11, 36, 0}}},
      {"low quarter arch", kStyleQuarterArchWindow, 36, 20, 12, {{1, 0, 1}, {10, 36, 37}}},
      {"quarter elliptical", kStyleQuarterEllipticalWindow, 36, 80, 12, {{1, 0, 62}, {10, 36, 80}, {11, 36, 0}}},
      {"low quarter elliptical", kStyleQuarterEllipticalWindow, 36, 10, 12, {{1, 0, 1}, {10, 36, 19}}},
      {"quarter round", kStyleQuarterRoundWindow, 36, 80, 11, {{0, 0, 0}, {9, 36, 36}, {10, 36, 0}}},
      {"quarter chord", kStyleQuarterChordWindow, 36, 80, 11, {{0, 0, 0}, {9, 36, 18}, {10, 36, 0}}},
      {"chip corner", kStyleChipCornerWindow, 36, 80, 5, Points({{0, 0}, {0, 62}, {18, 80}, {36, 80}, {36, 0}})},
      {"low chip corner", kStyleChipCornerWindow, 36, 10, 5, Points({{0, 0}, {0, 1}, {18, 19}, {36, 19}, {36, 0}})},
      {"chip corner runs to its width", kStyleChipCornerWindow, 36, 80, 5, {{3, 36, 80}, {4, 36, 0}}, 48},
      {"double chip corner", kStyleDoubleChipCornerWindow, 36, 80, 6,
       Points({{0, 0}, {0, 71}, {9, 80}, {27, 80}, {36, 71}, {36, 0}})},
      {"low double chip corner", kStyleDoubleChipCornerWindow, 36, 8, 6,
       Points({{0, 0}, {0, 1}, {9, 10}, {27, 10}, {36, 1}, {36, 0}})},
      {"trapezoid", kStyleTrapezoidWindow, 36, 80, 4, Points({{0, 0}, {0, 44}, {36, 80}, {36, 0}})},
      {"low trapezoid", kStyleTrapezoidWindow, 36, 20, 4, Points({{0, 0}, {0, 1}, {36, 37}, {36, 0}})},
      {"triangle corner", kStyleTriangleCornerWindow, 36, 80, 3, Points({{0, 0}, {36, 36}, {36, 0}})},
      {"triangle", kStyleTriangleWindow, 36, 80, 3, Points({{0, 0}, {18, 18}, {36, 0}})},
      {"pentagon", kStylePentagonWindow, 36, 80, 5, Points({{0, 0}, {0, 62}, {18, 80}, {36, 62}, {36, 0}})},
      {"low pentagon", kStylePentagonWindow, 36, 10, 5, Points({{0, 0}, {0, 1}, {18, 19}, {36, 1}, {36, 0}})},
      {"parallelogram", kStyleParallelogramWindow, 36, 80, 4, Points({{0, 0}, {9, 36}, {36, 36}, {27, 0}})},
      {"octagon", kStyleOctagonWindow, 36, 80, 10,
       Points({{18, 0}, {10.8f, 0}, {0, 10.8f}, {0, 25.2f}, {10.8f, 36}, {25.2f, 36}, {36, 25.2f}, {36, 10.8f},
               {25.2f, 0}, {18, 0}})},
      {"circle", kStyleCircleWindow, 36, 80, 37, {{0, 18, 0}, {9, 0, 18}, {18, 18, 36}, {27, 36, 18}, {36, 18, 0}}},
  };
  for (const ProfileCase& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord* window = Window(c.style, c.width, c.height, c.jambs);
    Build(window);
    const std::vector<ObjectRecord*> parts = Parts(window);
    ASSERT_EQ(parts.size(), 1u);
    const ObjectRecord* frame = parts[0];
    EXPECT_EQ(frame->kind, 900);
    EXPECT_EQ(frame->rows, 2);
    EXPECT_EQ(frame->closed, 1);
    EXPECT_EQ(frame->facingFlag, 1);
    EXPECT_EQ(frame->parent, window);
    ASSERT_EQ(frame->pointCount, 2 * c.count);
    const std::vector<UV> profile = Profile(frame);
    for (const Check& k : c.checks) {
      EXPECT_NEAR(profile[k.index].u, k.u, 0.001) << "point " << k.index;
      EXPECT_NEAR(profile[k.index].v, k.v, 0.001) << "point " << k.index;
    }
    // The first row lies 8 out of the wall line on one side, the second as far on the other.
    const std::vector<XYZ> p = Positions(frame);
    for (int32_t i = 0; i < c.count; ++i) {
      EXPECT_NEAR(p[i].z, -8, 0.001);
      ExpectNear(p[c.count + i], {p[i].x, p[i].y, 8}, "second row");
    }
    for (const OutlinePoint* q = frame->firstPoint; q; q = q->next) {
      EXPECT_EQ(q->materials[0], kMaterial);
      EXPECT_EQ(q->materials[1], kMaterial);
      EXPECT_EQ(q->colourA.green, kFill.green);
      EXPECT_EQ(q->colourB.blue, kFill.blue);
      EXPECT_EQ(q->valuePairs[0].first, 55);
      EXPECT_EQ(q->valuePairs[1].second, 66);
    }
  }
}

TEST_F(ShapedWindowTest, ThePointsAtTheSecondJambTakeItsSill) {
  // J2 stands 10 lower: only the closing points (L, 0) follow it; (W, 0) of a chip corner does not.
  ObjectRecord* arch = MakeOpening(ObjectKind::Window, kStyleArchWindow, {0, 0, 0}, {36, -10, 0}, 80, kElevation);
  Build(arch);
  const std::vector<XYZ> p = Positions(Parts(arch)[0]);
  EXPECT_NEAR(p[0].y, kSill, 0.001);
  EXPECT_NEAR(p[20].y, kSill - 10, 0.001);
  ObjectRecord* chip = MakeOpening(ObjectKind::Window, kStyleChipCornerWindow, {0, 0, 0}, {36, -10, 0}, 80, kElevation);
  Build(chip);
  EXPECT_NEAR(Positions(Parts(chip)[0])[4].y, kSill, 0.001);
}

TEST_F(ShapedWindowTest, BothCodesOfAPairBuildTheSameFrame) {
  const int16_t pairs[][2] = {{605, 606}, {607, 608}, {609, 610}, {611, 612}, {614, 615},
                              {616, 617}, {620, 621}, {624, 625}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair[0]);
    ObjectRecord* a = Window(pair[0], 30, 50);
    ObjectRecord* b = Window(pair[1], 30, 50);
    Build(a);
    Build(b);
    const std::vector<XYZ> pa = Positions(Parts(a)[0]);
    const std::vector<XYZ> pb = Positions(Parts(b)[0]);
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t i = 0; i < pa.size(); ++i) ExpectNear(pb[i], pa[i], "point");
  }
}

TEST_F(ShapedWindowTest, FlippingMirrorsAlongTheWallOrLeavesTheSymmetricFramesAlone) {
  const struct {
    int16_t style;
    bool mirrors;
  } cases[] = {{kStyleHalfRoundWindow, true},  {kStyleQuarterArchWindow, true}, {kStyleChipCornerWindow, true},
               {kStyleTrapezoidWindow, true},  {kStyleParallelogramWindow, true}, {kStyleTriangleWindow, false},
               {kStylePentagonWindow, false},  {kStyleOctagonWindow, false},   {kStyleCircleWindow, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    ObjectRecord* plain = Window(c.style, 30, 50);
    ObjectRecord* flipped = Window(c.style, 30, 50);
    Opening(flipped)->flip = 1;
    Build(plain);
    Build(flipped);
    const std::vector<XYZ> a = Positions(Parts(plain)[0]);
    const std::vector<XYZ> b = Positions(Parts(flipped)[0]);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      // Laid out from J2 towards J1, the first row on the other face.
      const XYZ want = c.mirrors ? XYZ{36 - a[i].x, a[i].y, -a[i].z} : a[i];
      ExpectNear(b[i], want, "point");
    }
  }
}

TEST_F(ShapedWindowTest, UpsideDownWindowsStayInTheirOpening) {
  // A half round window 36 wide in an opening 48 high stands 18 high; upside down its flat edge
  // is on top and its arc reaches down to the sill, where the wall's hole is.
  ObjectRecord* window = Window(kStyleHalfRoundWindow, 36, 48);
  Opening(window)->swingSideOrVFlip = 1;
  Build(window);
  const std::vector<UV> profile = Profile(Parts(window)[0]);
  EXPECT_NEAR(profile[0].v, 18, 0.001);
  EXPECT_NEAR(profile[9].v, 0, 0.001);
  for (const UV& p : profile) {
    EXPECT_GE(p.v, -0.001);
    EXPECT_LE(p.v, 18.001);
  }
  EXPECT_NEAR(Parts(window)[0]->box[3], kSill, 0.001);  // its lowest point, the largest y

  // Octagons and circles look the same either way up and are never mirrored.
  for (int16_t style : {kStyleOctagonWindow, kStyleCircleWindow}) {
    ObjectRecord* plain = Window(style, 30, 50);
    ObjectRecord* upsideDown = Window(style, 30, 50);
    Opening(upsideDown)->swingSideOrVFlip = 1;
    Build(plain);
    Build(upsideDown);
    const std::vector<XYZ> a = Positions(Parts(plain)[0]);
    const std::vector<XYZ> b = Positions(Parts(upsideDown)[0]);
    for (size_t i = 0; i < a.size(); ++i) ExpectNear(b[i], a[i], "point");
  }
}

TEST_F(ShapedWindowTest, MirroringTwiceGivesThePartsBack) {
  // A triangle corner frame, 30 wide and so 30 high whatever its opening's height: it turns
  // upside down about its own middle, 15 above the sill, and stays where it stands.
  ObjectRecord* window = Window(kStyleTriangleCornerWindow, 30, 50);
  Build(window);
  const std::vector<XYZ> before = Positions(Parts(window)[0]);
  FlipOpeningPartsVertically(window, 0);
  const std::vector<XYZ> once = Positions(Parts(window)[0]);
  const float middle = kSill - 15;
  for (size_t i = 0; i < before.size(); ++i) ExpectNear(once[i], {before[i].x, 2 * middle - before[i].y, before[i].z}, "once");
  FlipOpeningPartsVertically(window, 0);
  const std::vector<XYZ> twice = Positions(Parts(window)[0]);
  for (size_t i = 0; i < before.size(); ++i) ExpectNear(twice[i], before[i], "twice");
  // The other axis mirrors x about the middle of the frame's run along the wall, 0 to 30.
  FlipOpeningPartsVertically(window, 1);
  const std::vector<XYZ> across = Positions(Parts(window)[0]);
  for (size_t i = 0; i < before.size(); ++i) ExpectNear(across[i], {30 - before[i].x, before[i].y, before[i].z}, "x");
}

TEST_F(ShapedWindowTest, WithoutInputsOrForAnotherStyleTheOldPartsStay) {
  ObjectRecord* window = Window(kStyleArchWindow, 36, 80);
  Build(window);
  const std::vector<ObjectRecord*> built = Parts(window);
  BuildWindowModelFor601(window, kStyleChipCornerWindow);
  BuildWindowModelFor623(window, kStyleOctagonWindow);
  ObjectRecord* wall = window->parent;
  window->parent = nullptr;
  BuildWindowModelFor601(window, kStyleArchWindow);
  window->parent = wall;
  LayerRecord* working = design()->workingFloor;
  design()->workingFloor = nullptr;
  BuildWindowModelFor601(window, kStyleArchWindow);
  design()->workingFloor = working;
  BuildWindowModelFor601(nullptr, kStyleArchWindow);
  EXPECT_EQ(Parts(window), built);
}

TEST_F(ShapedWindowTest, AProfilePointThatCannotBeMadeKeepsTheOldFrame) {
  ObjectRecord* window = Window(kStyleQuarterRoundWindow, 36, 80);
  Build(window);
  const std::vector<ObjectRecord*> built = Parts(window);
  {
    ScopedRecordProbe probe(3);  // the third profile point
    Build(window);
  }
  EXPECT_EQ(Parts(window), built);
  {
    ScopedRecordProbe probe(-1, 12);  // the profile is whole; the sweep fails
    Build(window);
  }
  EXPECT_TRUE(Parts(window).empty());
}

}  // namespace
