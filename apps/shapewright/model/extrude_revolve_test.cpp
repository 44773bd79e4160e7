// Extrude by a distance and by segments: the rows made, where they lie, the object's row count,
// smoothing, texture values and row values; meshes left alone.
#include "apps/shapewright/model/extrude_revolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <new>
#include <vector>

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/testing/model_fixture.h"
#include "core/geometry/transforms.h"

// The allocations that may fail in the modeller (its records are made by the non-throwing new) fail
// in this program at the chosen one, counted from the moment it is chosen.
namespace {
int AllocationsBeforeFailure = -1;
}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (AllocationsBeforeFailure >= 0 && AllocationsBeforeFailure-- == 0) return nullptr;
  return std::malloc(size ? size : 1);
}

namespace {

using ExtrudeTest = ModelFixture;

// An allocation that fails while the new rows are made leaves the object as it was: its points,
// their values, its rows, extents and mapping, and no change recorded; the next try succeeds.
TEST_F(ExtrudeTest, AFailedAllocationMidwayLeavesTheObjectAsItWas) {
  settings()->Set<int16_t>(ModelField::kDrawPlane, 1);
  struct Case {
    const char* name;
    std::function<void(ModelObject*)> run;
    int32_t pointsAfter;
  };
  const Case cases[] = {
      {"extruded by segments", [](ModelObject* o) { ExtrudeModelObject(o, 10, 3); }, 12},
      {"extruded by a distance", [](ModelObject* o) { ExtrudeObjectByDistance(o, 5); }, 6},
      {"revolved", [](ModelObject* o) {
         ModelRevolveRecord record{};
         record.sweep = 3.14159265f;
         RevolveModelObject(o, &record);
       }, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelObject* o = Make(ModelObjectKind::OpenPath, {{10, 0, 0}, {12, -5, 0}, {10, -10, 0}});
    RecomputeModelObjectExtents(o);
    struct Kept {
      float position[3], texU, texV, rowDistance;
    };
    std::vector<Kept> before;
    for (const ModelPoint* p = o->firstPoint; p; p = p->next)
      before.push_back({{p->position[0], p->position[1], p->position[2]}, p->texU, p->texV, p->rowDistance});
    const ModelBox3D box = o->box3d;
    const int16_t plane = o->mappingPlane;
    OperationChangedFlag = 0;
    AllocationsBeforeFailure = 1;  // the second point made fails
    c.run(o);
    AllocationsBeforeFailure = -1;
    EXPECT_EQ(o->rows, 1);
    ASSERT_EQ(o->pointCount, 3);
    size_t i = 0;
    for (const ModelPoint* p = o->firstPoint; p; p = p->next, ++i) {
      ASSERT_LT(i, before.size());
      for (int k = 0; k < 3; ++k) EXPECT_EQ(p->position[k], before[i].position[k]);
      EXPECT_EQ(p->texU, before[i].texU);
      EXPECT_EQ(p->texV, before[i].texV);
      EXPECT_EQ(p->rowDistance, before[i].rowDistance);
    }
    EXPECT_EQ(i, 3u);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(o->box3d.v[k], box.v[k]);
    EXPECT_EQ(o->mappingPlane, plane);
    EXPECT_EQ(OperationChangedFlag, 0);
    c.run(o);
    EXPECT_EQ(o->pointCount, c.pointsAfter) << "with memory to spare it is made";
    FreeModelObject(o);
  }
}

// The rows as the examples give them: the object, the operation, and for each row its offset
// from the outline.
TEST_F(ExtrudeTest, RowsAsATable) {
  struct Case {
    std::vector<ModelXYZ> outline;
    const char* name;
    int16_t mappingPlane, drawPlane;
    bool bySegments;  // else by a distance
    float amount;
    int32_t segments;
    int16_t rows;
    uint8_t smooth;
    ModelXYZ step;  // each row's offset from the row before
  };
  const Case cases[] = {
      // Counter-clockwise in x-y: the normal (0, 0, -10) of the first three points turned round;
      // wound the other way the normal is (0, 0, 10) and stays: the same side either way.
      {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, "a square by 2 segments of 10", 2, 1, true, 10, 2, 3, 1,
       {0, 0, 10}},
      {{{0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 0, 0}}, "the square wound the other way", 2, 1, true, 10, 2, 3, 1,
       {0, 0, 10}},
      {{{0, 0, 0}, {10, 0, 0}}, "a line, no plane: along the mapping plane's axis", 2, 1, true, 4, 1, 2, 0,
       {0, -4, 0}},
      {{{0, 0, 0}, {10, 0, 0}}, "a line in mapping plane 1", 1, 1, true, 4, 3, 4, 1, {0, 0, 4}},
      {{{0, 0, 0}, {0, 10, 0}}, "a line in mapping plane 3", 3, 1, true, 4, 1, 2, 0, {-4, 0, 0}},
      {{{0, 0, 0}, {0, 10, 0}, {0, 10, 10}}, "6004 of 5 in the side plane", 2, 3, false, 5, 1, 2, 0, {5, 0, 0}},
      {{{0, 0, 0}, {10, 0, 0}}, "6004 of 5 in the front plane", 2, 1, false, 5, 1, 2, 0, {0, 0, 5}},
      {{{0, 0, 0}, {10, 0, 0}}, "6004 of -5 in the floor plane", 2, 2, false, -5, 1, 2, 0, {0, -5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings()->Set<int16_t>(ModelField::kDrawPlane, c.drawPlane);
    std::vector<ModelXYZ> outline = c.outline;
    ModelObject* o = Make(ModelObjectKind::ClosedPath, {}, 1);
    for (const ModelXYZ& p : outline) {
      const float at[3] = {p.x, p.y, p.z};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, o), o);
    }
    o->mappingPlane = c.mappingPlane;
    if (c.bySegments) ExtrudeModelObject(o, c.amount, c.segments);
    else ExtrudeObjectByDistance(o, c.amount);
    const int n = static_cast<int>(outline.size());
    EXPECT_EQ(o->rows, c.rows);
    EXPECT_EQ(o->pointCount, n * c.rows);
    EXPECT_EQ(o->smooth, c.smooth);
    EXPECT_EQ(OperationChangedFlag, 1);
    OperationChangedFlag = 0;
    int i = 0;
    for (const ModelPoint* p = o->firstPoint; p; p = p->next, ++i) {
      const float r = static_cast<float>(i / n);
      const ModelXYZ& s = outline[i % n];
      EXPECT_NEAR(p->position[0], s.x + r * c.step.x, 1e-4f) << i;
      EXPECT_NEAR(p->position[1], s.y + r * c.step.y, 1e-4f) << i;
      EXPECT_NEAR(p->position[2], s.z + r * c.step.z, 1e-4f) << i;
    }
    EXPECT_EQ(i, n * c.rows) << "the points in the list";
    FreeModelObject(o);
  }
}

// A mesh is not extruded again, by either operation.
TEST_F(ExtrudeTest, MeshesAreLeftAlone) {
  ModelObject* o = Make(ModelObjectKind::ClosedPath, {{0, 0, 0}, {10, 0, 0}, {0, 0, 5}, {10, 0, 5}}, 1, 2);
  OperationChangedFlag = 0;  // an earlier test's operation may have left it set
  ExtrudeModelObject(o, 10, 2);
  ExtrudeObjectByDistance(o, 10);
  EXPECT_EQ(o->rows, 2);
  EXPECT_EQ(o->pointCount, 4);
  EXPECT_EQ(OperationChangedFlag, 0);
}

// Revolving an open outline on the front plane about the origin: four rings per started quarter
// turn, each the outline turned once more, the last at the sweep; the rings get texture and row
// values of their own (they were left at the outline's).
TEST_F(ExtrudeTest, RevolvedRingsAsATable) {
  struct Case {
    const char* name;
    float sweepDegrees;
    int16_t rows;
    float lastTurnDegrees;  // of the last ring about the centre
  };
  const Case cases[] = {
      {"no sweep: 4 rings on the outline", 0, 5, 0},
      {"a quarter turn: 4 rings", 90, 5, 90},
      {"100 degrees: 8 rings", 100, 9, 100},
      {"a whole turn: 16 rings, the last on the outline", 360, 17, 360},
  };
  settings()->Set<int16_t>(ModelField::kDrawPlane, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelObject* o = Make(ModelObjectKind::OpenPath, {{10, 0, 0}, {12, -5, 0}, {10, -10, 0}});
    ModelRevolveRecord record{};
    record.sweep = c.sweepDegrees * 3.14159265f / 180;
    RevolveModelObject(o, &record);
    EXPECT_EQ(o->rows, c.rows);
    ASSERT_EQ(o->pointCount, 3 * c.rows);
    EXPECT_EQ(o->smooth, 1);
    EXPECT_NEAR(record.currentAngle, record.sweep, 1e-4f);
    // Every ring keeps each point's distance from the centre; the last is turned by the sweep.
    const ModelPoint* p = o->firstPoint;
    for (int k = 0; k < 3 * (c.rows - 1); ++k) p = p->next;
    const ModelPoint* q = o->firstPoint;
    const float t = c.lastTurnDegrees * 3.14159265f / 180;
    for (int k = 0; k < 3; ++k, p = p->next, q = q->next) {
      EXPECT_NEAR(std::hypot(p->position[0], p->position[1]), std::hypot(q->position[0], q->position[1]), 1e-3f);
      const float turned = std::atan2(p->position[1], p->position[0]) - std::atan2(q->position[1], q->position[0]);
      EXPECT_NEAR(std::cos(turned), std::cos(t), 1e-3f) << k;
      EXPECT_NEAR(std::fabs(std::sin(turned)), std::fabs(std::sin(t)), 1e-3f) << k;
    }
    bool refreshed = false;
    for (const ModelPoint* r = o->firstPoint; r; r = r->next)
      refreshed |= r->texU != 0 || r->texV != 0 || r->rowDistance != 1.0f || r->rowLength != 1.0f;
    EXPECT_TRUE(refreshed) << "texture and row values assigned";
    FreeModelObject(o);
  }
}

// A mesh is not revolved, and without a record nothing happens.
TEST_F(ExtrudeTest, RevolveLeavesMeshesAlone) {
  ModelObject* mesh = Make(ModelObjectKind::OpenPath, {{10, 0, 0}, {10, -5, 0}, {12, 0, 0}, {12, -5, 0}}, 0, 2);
  ModelRevolveRecord record{};
  record.sweep = 3.14159265f;
  RevolveModelObject(mesh, &record);
  EXPECT_EQ(mesh->pointCount, 4);
  ModelObject* flat = Make(ModelObjectKind::OpenPath, {{10, 0, 0}, {10, -5, 0}});
  RevolveModelObject(flat, nullptr);
  EXPECT_EQ(flat->rows, 1);
  EXPECT_EQ(flat->pointCount, 2);
}

// Revolving and extruding on each draw plane against the slow way: every new point's floats are
// those of the outline point turned one at a time by the textbook rotation (or moved), to the
// bit, whatever its handles (zero, along the turn's axis only, negative zero) and wherever it lies
// (on the centre too); the extents are those of a walk over the finished mesh, corners and curves
// mixed; the mapping that of the finished mesh and the row values the outline's.
TEST_F(ExtrudeTest, EveryPlaneGivesThePointByPointResult) {
  struct Given {
    int16_t kind;
    ModelXYZ in, at, out;
  };
  // Each plane's turn is in its own pair of axes: the points are written for the front plane's
  // (x, y) and carried to the others' pair, the third coordinate the plane's normal.
  const Given outline[] = {
      {ModelPointKind::Ordinary, {-3, 1, 0}, {40, -20, 0}, {3, -1, 0}},
      {ModelPointKind::Ordinary, {0, 0, 0}, {50, -10, 2}, {0, 0, 0}},
      {ModelPointKind::Corner, {-0.0f, 0, 4}, {-600, -600, 0}, {0, -0.0f, -4}},  // on the centre
      {ModelPointKind::Ordinary, {2, 2, 1}, {45, -0.0f, -0.0f}, {-2, -2, -1}},
      {ModelPointKind::ArcEnd, {1, -5, 0}, {30, 15, 3}, {-1, 5, 0}},
      {ModelPointKind::Ordinary, {4, 0, 0}, {20, -5, 0}, {-4, 0, 0}},
  };
  struct Plane {
    int16_t plane;
    int a, b, normal;
  };
  const Plane planes[] = {{1, 0, 1, 2}, {2, 0, 2, 1}, {3, 2, 1, 0}};
  const auto place = [](const Plane& pl, const ModelXYZ& q, float* into) {
    into[pl.a] = q.x, into[pl.b] = q.y, into[pl.normal] = q.z;
  };
  const auto bitsEqual = [](const float* x, const float* y) { return std::memcmp(x, y, 3 * sizeof(float)) == 0; };
  Look(20, 330, 1);
  for (const Plane& pl : planes) {
    settings()->Set<int16_t>(ModelField::kDrawPlane, pl.plane);
    const auto make = [&] {
      ModelObject* o = Make(ModelObjectKind::ClosedPath, {}, 1);
      for (const Given& g : outline) {
        float in[3], at[3], out[3];
        place(pl, g.in, in), place(pl, g.at, at), place(pl, g.out, out);
        AppendModelPoint(NewModelPoint(g.kind, 0, 0, in, at, out, nullptr, o), o);
      }
      RecomputeModelObjectExtents(o);
      return o;
    };
    const auto checkAgainstWalks = [&](ModelObject* o, const std::vector<float>& along) {
      const ModelViewRect rect = o->viewRect;
      const ModelBox3D box = o->box3d;
      std::vector<float> u, v;
      for (const ModelPoint* p = o->firstPoint; p; p = p->next) u.push_back(p->texU), v.push_back(p->texV);
      const ModelMappingRect mapping = o->mappingRect;
      RecomputeModelObjectExtents(o);
      EXPECT_EQ(std::memcmp(&rect, &o->viewRect, sizeof rect), 0);
      EXPECT_EQ(std::memcmp(&box, &o->box3d, sizeof box), 0);
      UpdateObjectTextureMapping(o, true);
      EXPECT_EQ(std::memcmp(&mapping, &o->mappingRect, sizeof mapping), 0);
      size_t i = 0;
      for (const ModelPoint* p = o->firstPoint; p; p = p->next, ++i) {
        EXPECT_EQ(p->texU, u[i]) << i;
        EXPECT_EQ(p->texV, v[i]) << i;
        EXPECT_EQ(p->rowDistance, along[i % along.size()]) << i;
        EXPECT_EQ(p->rowLength, along.back()) << i;
      }
    };
    {
      SCOPED_TRACE("revolved on plane " + std::to_string(pl.plane));
      ModelObject* o = make();
      std::vector<float> along;
      MeasureModelRow(o->firstPoint, o->pointCount, &along);
      std::vector<ModelPoint> before;
      for (const ModelPoint* p = o->firstPoint; p; p = p->next) before.push_back(*p);
      ModelRevolveRecord record{};
      record.centre[0] = record.centre[1] = record.centre[2] = -600;
      record.startAngle = 0.25f;
      record.sweep = 270 * 3.14159265f / 180;
      RevolveModelObject(o, &record);
      constexpr int kRings = 12;
      ASSERT_EQ(o->rows, kRings + 1);
      const ModelPoint* p = o->firstPoint;
      for (size_t k = 0; k < before.size(); ++k, p = p->next) EXPECT_TRUE(bitsEqual(p->position, before[k].position));
      const float step = static_cast<float>(double(record.sweep) * 57.29577951308232 / kRings * 0.017453292519943295);
      float angle = record.startAngle;
      for (int ring = 0; ring < kRings; ++ring) {
        angle += step;
        const float turned = AngleDifference(record.startAngle, angle);
        const float cosine = std::cos(turned), sine = std::sin(turned);
        for (size_t k = 0; k < before.size(); ++k, p = p->next) {
          ASSERT_NE(p, nullptr);
          ModelPoint expected = before[k];
          const auto turn = [&](float* q, float ca, float cb) {
            const float da = q[pl.a] - ca, db = q[pl.b] - cb;
            if (da == 0 && db == 0) return;
            q[pl.a] = ca + da * cosine + db * sine;
            q[pl.b] = cb - da * sine + db * cosine;
          };
          turn(expected.position, record.centre[pl.a], record.centre[pl.b]);
          turn(expected.inHandle, 0, 0);
          turn(expected.outHandle, 0, 0);
          EXPECT_TRUE(bitsEqual(p->position, expected.position)) << ring << " " << k;
          EXPECT_TRUE(bitsEqual(p->inHandle, expected.inHandle)) << ring << " " << k;
          EXPECT_TRUE(bitsEqual(p->outHandle, expected.outHandle)) << ring << " " << k;
          EXPECT_TRUE(bitsEqual(p->fourthTriple, expected.fourthTriple)) << ring << " " << k;
          EXPECT_EQ(p->kind, expected.kind);
        }
      }
      EXPECT_EQ(p, nullptr);
      checkAgainstWalks(o, along);
      FreeModelObject(o);
    }
    {
      SCOPED_TRACE("extruded on plane " + std::to_string(pl.plane));
      ModelObject* o = make();
      std::vector<float> along;
      MeasureModelRow(o->firstPoint, o->pointCount, &along);
      ExtrudeModelObject(o, 7, 3);
      ASSERT_EQ(o->rows, 4);
      checkAgainstWalks(o, along);
      FreeModelObject(o);
    }
  }
}

// A large curved outline (a circle of 10,000 points with their tangents, on the front plane)
// extruded by 50 segments and revolved through a whole turn, in the view a new design opens in
// and in a parallel one: the counts, and every float of the result (each point's position,
// handles, texture and row values, the extents and the mapping) folded into one value, read
// before the walks that make them were last reworked for speed, which must not change a bit of
// it. The extents also agree with a walk over the finished mesh.
TEST_F(ExtrudeTest, ALargeCurvedOutlineGivesTheSameSolidAsEver) {
  constexpr int kOutline = 10000;
  const auto outline = [&] {
    ModelObject* o = Make(ModelObjectKind::ClosedPath, {}, 1);
    constexpr double kStep = 2 * 3.14159265358979 / kOutline;
    const float tangent = static_cast<float>(4 * 500 * std::tan(kStep / 4));
    for (int i = 0; i < kOutline; ++i) {
      const double a = i * kStep;
      const float at[3] = {static_cast<float>(500 * std::cos(a)), static_cast<float>(-600 - 500 * std::sin(a)), 0};
      const float out[3] = {static_cast<float>(-tangent * std::sin(a)), static_cast<float>(-tangent * std::cos(a)), 0};
      const float in[3] = {-out[0], -out[1], 0};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, in, at, out, nullptr, o), o);
    }
    RecomputeModelObjectExtents(o);
    return o;
  };
  // FNV-1a over the floats' bits, in list order.
  struct Fold {
    uint64_t value = 1469598103934665603ull;
    void Add(float f) {
      uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      for (int k = 0; k < 4; ++k) value = (value ^ ((bits >> (8 * k)) & 0xFF)) * 1099511628211ull;
    }
    void Add(const float* f, int n) {
      for (int k = 0; k < n; ++k) Add(f[k]);
    }
  };
  const auto revolve = [](ModelObject* o) {
    ModelRevolveRecord record{};
    record.centre[0] = -600;
    record.centre[1] = -600;
    record.sweep = static_cast<float>(2 * 3.14159265358979);
    RevolveModelObject(o, &record);
  };
  struct Case {
    const char* name;
    std::function<void(ModelObject*)> run;
    float tilt, turn;
    uint8_t perspective;
    int16_t rows;
    uint64_t folded;
  };
  const Case cases[] = {
      {"extruded, a new design's view", [](ModelObject* o) { ExtrudeModelObject(o, 10, 50); }, 20, 330, 1, 51, 1398697050655766812ull},
      {"extruded, turned in parallel", [](ModelObject* o) { ExtrudeModelObject(o, 10, 50); }, 35, 20, 0, 51, 3670362935467120949ull},
      {"revolved, a new design's view", revolve, 20, 330, 1, 17, 1258856747150243992ull},
      {"revolved, turned in parallel", revolve, 35, 20, 0, 17, 5680008269745745738ull},
  };
  settings()->Set<int16_t>(ModelField::kDrawPlane, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Look(c.tilt, c.turn, c.perspective);
    ModelObject* o = outline();
    c.run(o);
    EXPECT_EQ(o->rows, c.rows);
    ASSERT_EQ(o->pointCount, kOutline * c.rows);
    EXPECT_EQ(o->smooth, 1);
    Fold fold;
    int32_t linked = 0;
    for (const ModelPoint* p = o->firstPoint; p; p = p->next, ++linked) {
      fold.Add(p->position, 3), fold.Add(p->inHandle, 3), fold.Add(p->outHandle, 3);
      fold.Add(p->texU), fold.Add(p->texV), fold.Add(p->rowDistance), fold.Add(p->rowLength);
    }
    EXPECT_EQ(linked, o->pointCount);
    const ModelViewRect rect = o->viewRect;
    const ModelBox3D box = o->box3d;
    fold.Add(&rect.top, 1), fold.Add(&rect.left, 1), fold.Add(&rect.bottom, 1), fold.Add(&rect.right, 1);
    fold.Add(box.v, 6), fold.Add(o->mappingRect.v, 4);
    fold.Add(static_cast<float>(o->mappingPlane));
    EXPECT_EQ(fold.value, c.folded) << std::hex << fold.value;
    RecomputeModelObjectExtents(o);
    EXPECT_EQ(o->viewRect.left, rect.left);
    EXPECT_EQ(o->viewRect.right, rect.right);
    EXPECT_EQ(o->viewRect.top, rect.top);
    EXPECT_EQ(o->viewRect.bottom, rect.bottom);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(o->box3d.v[k], box.v[k]) << k;
    FreeModelObject(o);
  }
}

}  // namespace
