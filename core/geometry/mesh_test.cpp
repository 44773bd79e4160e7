/*
 * Checks the mesh functions on small meshes built by hand, whose expected values can be worked out
 * on paper. MakeMesh joins a group, a header and one part directly, and the tests read the results
 * back through GetMesh. Copying is reached through DuplicateObject and extents through
 * RecomputeObjectExtents, so the way those calls lead into the mesh code is tested as well. Tests
 * that depend on a flip centre or a view orientation set it before the call.
 */
#include "core/geometry/mesh.h"

#include "core/records/duplicate.h"
#include "core/geometry/flip.h"
#include "core/records/group.h"
#include "core/testing/object_fixture.h"

#include <cstring>

class MeshTest : public ObjectTest {
 protected:
  // A mesh group with one part holding the given vertices.
  ObjectRecord* MakeMesh(std::initializer_list<XYZ> vertices, const char* name = "chair") {
    ObjectRecord* group = Make(ObjectKind::Group, {});
    group->subtype = kSubtypeMeshGroup;
    // calloc and strdup match the std::free calls in FreeExtensionData, and the zeroed header
    // starts with an empty chain.
    auto* header = static_cast<MeshHeader*>(std::calloc(1, sizeof(MeshHeader)));
    header->name = name ? strdup(name) : nullptr;
    MeshPart* part = CreateMeshPart(static_cast<int32_t>(vertices.size()));
    int i = 0;
    for (const XYZ& v : vertices) {
      part->positions[3 * i] = v.x;
      part->positions[3 * i + 1] = v.y;
      part->positions[3 * i + 2] = v.z;
      // u holds the vertex's index and v stays 0, so a copy can be checked vertex by vertex.
      part->texCoords[2 * i] = static_cast<float>(i);
      ++i;
    }
    part->value = 42;
    AppendMeshPart(header, part);
    // From here the group holds the header, and FreeExtensionData releases it together with its
    // part and name.
    group->kindData = header;
    return group;
  }
  static MeshPart* FirstPart(const ObjectRecord* g) { return GetMesh(g)->firstPart; }
  static XYZ Vertex(const ObjectRecord* g, int i) {
    const float* p = FirstPart(g)->positions + 3 * i;
    return {p[0], p[1], p[2]};
  }
};

TEST_F(MeshTest, PartCountsOutOfRangeAreRefused) {
  EXPECT_EQ(CreateMeshPart(-1), nullptr);
  EXPECT_EQ(CreateMeshPart(kMaxMeshVertices + 1), nullptr);
  // Zero is a valid count: the part exists but its arrays are null.
  MeshPart* empty = CreateMeshPart(0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->positions, nullptr);
  FreeMeshPart(empty);
}

TEST_F(MeshTest, CopyingMakesADeepCopyAndDropsAnEmptyName) {
  ObjectRecord* mesh = MakeMesh({{1, 2, 3}, {4, 5, 6}});
  GetMesh(mesh)->angle = 30;
  GetMesh(mesh)->flippedVertically = 1;
  ObjectRecord* copy = DuplicateObject(mesh, nullptr, nullptr, 0, 0, true, kCopyPlain);
  MeshHeader* h = GetMesh(copy);
  ASSERT_NE(h, nullptr);
  EXPECT_NE(h, GetMesh(mesh));
  EXPECT_STREQ(h->name, "chair");
  EXPECT_FLOAT_EQ(h->angle, 30);
  EXPECT_EQ(h->flippedVertically, 1);
  ASSERT_NE(h->firstPart, nullptr);
  // Different addresses show that the vertices were duplicated, not shared with the source.
  EXPECT_NE(h->firstPart->positions, FirstPart(mesh)->positions);
  EXPECT_EQ(h->firstPart->vertexCount, 2);
  // Index 5 is the z of the second vertex; index 2 of the texture coordinates below is that
  // vertex's u.
  EXPECT_FLOAT_EQ(h->firstPart->positions[5], 6);
  EXPECT_FLOAT_EQ(h->firstPart->texCoords[2], 1);
  EXPECT_EQ(h->firstPart->value, 42);

  ObjectRecord* unnamed = MakeMesh({{0, 0, 0}}, "");
  EXPECT_EQ(GetMesh(DuplicateObject(unnamed, nullptr, nullptr, 0, 0, true, kCopyPlain))->name, nullptr);

  // A part whose vertex count is out of range is left out of the copy; the others are copied.
  MeshPart* bad = CreateMeshPart(0);
  // The count is spoiled after creation because CreateMeshPart would refuse it. CopyMeshPart
  // passes -7 on to CreateMeshPart, gets null, and the part is skipped.
  bad->vertexCount = -7;
  AppendMeshPart(GetMesh(unnamed), bad);
  AppendMeshPart(GetMesh(unnamed), CreateMeshPart(1));
  MeshHeader* partial = GetMesh(DuplicateObject(unnamed, nullptr, nullptr, 0, 0, true, kCopyPlain));
  // The source chain has three parts, of 1, -7 and 1 vertices, so two are expected in the copy.
  ASSERT_NE(partial->firstPart, nullptr);
  ASSERT_NE(partial->firstPart->next, nullptr);
  EXPECT_EQ(partial->firstPart->next->next, nullptr);
  // Puts back the count that matches the part's null arrays.
  bad->vertexCount = 0;
}

TEST_F(MeshTest, FlippingHorizontallyTwiceRestoresTheMesh) {
  ObjectRecord* mesh = MakeMesh({{10, 1, 20}, {-4, 2, 7}});
  GetMesh(mesh)->angle = 30;
  // FlipCentre is shared state outside the mesh; a horizontal flip reads only its first entry.
  FlipCentre[0] = 5;
  FlipMeshAboutSelection(mesh, true);
  EXPECT_FLOAT_EQ(Vertex(mesh, 0).x, 0);
  // 2 * 5 - (-4) = 14.
  EXPECT_FLOAT_EQ(Vertex(mesh, 1).x, 14);
  EXPECT_EQ(GetMesh(mesh)->flippedHorizontally, 1);
  // The angle goes from 30 to -30, which is brought into range as 330; the second flip turns -330
  // back into 30.
  EXPECT_FLOAT_EQ(GetMesh(mesh)->angle, 330);
  FlipMeshAboutSelection(mesh, true);
  EXPECT_FLOAT_EQ(Vertex(mesh, 0).x, 10);
  EXPECT_FLOAT_EQ(Vertex(mesh, 1).x, -4);
  EXPECT_EQ(GetMesh(mesh)->flippedHorizontally, 0);
  EXPECT_FLOAT_EQ(GetMesh(mesh)->angle, 30);
}

TEST_F(MeshTest, FlippingAboutTheOriginMirrorsTheAngle) {
  struct Case {
    int32_t command;
    float angle, expected;
  } cases[] = {{5363, 30, 150}, {5364, 30, 330}, {5363, 0, 180}};
  for (const Case& c : cases) {
    ObjectRecord* mesh = MakeMesh({{10, 1, 20}});
    GetMesh(mesh)->angle = c.angle;
    // The commands are literal numbers, so these cases also pin the value of the horizontal flip
    // constant. At angle 0 the vector (1000, 0) becomes (-1000, 0), which reads as 180.
    FlipMeshAboutOrigin(mesh, c.command);
    // The angle passes through cos, sin and acos, so it is compared with a tolerance.
    EXPECT_NEAR(GetMesh(mesh)->angle, c.expected, 1e-3) << c.command << " " << c.angle;
    XYZ v = Vertex(mesh, 0);
    EXPECT_FLOAT_EQ(c.command == 5363 ? v.x : v.z, c.command == 5363 ? -10 : -20);
    FreeObject(mesh);
  }
}

TEST_F(MeshTest, RotatingKeepsTheAngleInRange) {
  ObjectRecord* mesh = MakeMesh({{10, 0, 0}});
  GetMesh(mesh)->angle = 350;
  // 350 + 20 = 370, which is brought back to 10.
  RotateMesh(mesh, static_cast<float>(20 * 3.14159265358979 / 180), 0, 0);
  EXPECT_NEAR(GetMesh(mesh)->angle, 10, 1e-3);
  // A quarter turn counter-clockwise on screen takes +x to up (towards -z).
  ObjectRecord* turned = MakeMesh({{15, 0, 5}});
  // The vertex lies 10 to the right of the centre (5, 5), so it ends 10 above it, at z = 5 - 10 =
  // -5.
  RotateMesh(turned, static_cast<float>(3.14159265358979 / 2), 5, 5);
  EXPECT_NEAR(Vertex(turned, 0).x, 5, 1e-4);
  EXPECT_NEAR(Vertex(turned, 0).z, -5, 1e-4);
}

TEST_F(MeshTest, MovesAndNudgesFollowTheViewAxes) {
  struct Case {
    int16_t orientation;
    int direction;
    XYZ moved;   // after MoveMesh by (1, 2, 3)
    XYZ nudged;  // then after NudgeMesh by 10
  } cases[] = {
      {2, 0, {1, 0, 3}, {1, 0, -7}},
      {1, 1, {1, 2, 0}, {-9, 2, 0}},
      {3, 3, {0, 2, 3}, {0, 2, 13}},
      {1, 2, {1, 2, 0}, {1, 12, 0}},
  };
  for (const Case& c : cases) {
    // The orientation decides which two axes may change, so it is set before the move.
    settings()->viewOrientation = c.orientation;
    ObjectRecord* mesh = MakeMesh({{0, 0, 0}});
    // All three offsets differ and are not zero, so a move along the wrong axis shows up; the
    // coordinate the view does not show must stay 0.
    MoveMesh(mesh, 1, 2, 3);
    XYZ v = Vertex(mesh, 0);
    EXPECT_FLOAT_EQ(v.x, c.moved.x);
    EXPECT_FLOAT_EQ(v.y, c.moved.y);
    EXPECT_FLOAT_EQ(v.z, c.moved.z);
    // The nudge starts from the moved vertex, so the expected values hold both steps: in the first
    // case z is 3 - 10 = -7.
    NudgeMesh(mesh, 10, c.direction);
    v = Vertex(mesh, 0);
    EXPECT_FLOAT_EQ(v.x, c.nudged.x);
    EXPECT_FLOAT_EQ(v.y, c.nudged.y);
    EXPECT_FLOAT_EQ(v.z, c.nudged.z);
    FreeObject(mesh);
  }
}

TEST_F(MeshTest, ExtentsComeFromTheVerticesLessTheElevation) {
  ObjectRecord* mesh = MakeMesh({{0, 10, 0}, {20, 30, 40}});
  mesh->elevation = 0;
  // A child with an outline point of its own shows that the group's extents take in both the
  // children and the vertices.
  AppendChildObject(Make(ObjectKind::ModellerPart, {{-5, 0, 0}}, 0, false), mesh);
  RecomputeObjectExtents(mesh);
  EXPECT_FLOAT_EQ(mesh->box[0], 0);   // min y: the part's point
  EXPECT_FLOAT_EQ(mesh->box[1], -5);  // min x: the part's point
  // The maxima come from the second vertex: 30 is its y and 40 its z.
  EXPECT_FLOAT_EQ(mesh->box[3], 30);
  EXPECT_FLOAT_EQ(mesh->box[5], 40);
  mesh->elevation = 2;
  float box[6];
  ResetBox(box);
  GrowBoxByMesh(mesh, false, box);
  // Only the direction of the shift is checked, so the test does not depend on the scale between
  // design and plan units.
  EXPECT_LT(box[0], 10);  // lowered by the elevation in plan units
  ResetBox(box);
  // The box was reset just before, so it stays unset only if no vertex was added.
  GrowBoxByMesh(mesh, true, box);  // not selected
  EXPECT_TRUE(IsBoxUnset(box));
}

TEST_F(MeshTest, DominantNormalAxisPicksTheFacedView) {
  struct Case {
    XYZ a, b, c;
    int expected;
  } cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 2},  // in the plan
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1},  // in a front elevation
      {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 3},  // in a side elevation
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, 1},  // |n.y| = |n.z| and |n.x| smaller than |n.z|
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 3},  // |n.y| = |n.z| = |n.x|
  };
  for (const Case& c : cases) {
    const float a[3] = {c.a.x, c.a.y, c.a.z}, b[3] = {c.b.x, c.b.y, c.b.z}, d[3] = {c.c.x, c.c.y, c.c.z};
    // The last two cases fix the order of ties: edges (1, 0, 0) and (0, 1, 1) give the normal (0,
    // -1, 1) and the answer 1, while the normal (1, 1, 1) gives 3.
    EXPECT_EQ(DominantNormalAxis(a, b, d), c.expected);
  }
}
