/*
 * Draws small hand-built items through the face emitters and compares the GL calls they make, and
 * in places the state or pixels they leave, with values worked out by hand. A test sets switches
 * through `s`, builds records with Object and an item with Item, draws while a GlRecorder is open,
 * then reads the calls back by name and position. Each table row opens its own recorder, so counts
 * start from zero. Tests that replay a display list use a recorder without the record-only mode.
 * Profile overrides and texture folders are scoped objects that end with their block.
 */
#include "view3d/face_emitters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/geometry/mesh.h"
#include "core/kinds/opening_data.h"
#include "core/program/program_profile.h"
#include "core/kinds/roof_attachment.h"
#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "view3d/face_texture_axis.h"
#include "view3d/testing/emitter_fixture.h"
#include "view3d/testing/texture_folder.h"
#include "view3d/texture_upload.h"

namespace {

constexpr int32_t kWood = 4;  // a built-in material

using FaceEmitterTest = EmitterTest;

// The s and t planes of the first face, from the recorded glTexGenfv calls.
struct Planes {
  // Four coefficients each, for x, y, z and the constant. A plane that no call set stays empty,
  // which ExpectPlane reports as a wrong size.
  std::vector<double> s, t;
};
Planes FirstPlanes(const GlRecorder& recorder) {
  Planes p;
  for (const GlCall& call : recorder.CallsNamed("glTexGenfv")) {
    // The call's arguments are the coordinate, the parameter name and then the four coefficients,
    // so two are skipped.
    const std::vector<double> plane(call.args.begin() + 2, call.args.end());
    // The empty check keeps the first call for a coordinate; planes sent for later faces are
    // passed over.
    if (call.args[0] == GL_S && p.s.empty()) p.s = plane;
    if (call.args[0] == GL_T && p.t.empty()) p.t = plane;
  }
  return p;
}
void ExpectPlane(const std::vector<double>& got, std::vector<double> want) {
  // A failed size check leaves this helper before a missing plane is indexed; the calling test
  // itself goes on.
  ASSERT_EQ(got.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "component " << i;
}

TEST_F(FaceEmitterTest, TrimPlanesComeFromTheHostsScalePairs) {
  struct Case {
    const char* name;
    int16_t hostKind;
    int16_t itemKind;
    int16_t pair[2];
    std::vector<double> s, t;
  };
  const Case cases[] = {
      // A window's side-1 pair (100, 100) on a face across z.
      {"window side 1", ObjectKind::Window, 1, {100, 100}, {0.00504, 0, 0, 0}, {0, 0.00504, 0, 0}},
      {"door side 2", ObjectKind::Door, 2, {50, 25}, {0.01008, 0, 0, 0}, {0, 0.02016, 0, 0}},
      {"host that is no opening", ObjectKind::Wall, 1, {100, 100}, {0.504, 0, 0, 0}, {0, 0.504, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* data = Data<OpeningData>();
    // Both sides hold the same pair, so a row checks the scale and not which side its item kind
    // reads.
    data->sides[0].textureWidth = data->sides[1].textureWidth = c.pair[0];
    data->sides[0].textureHeight = data->sides[1].textureHeight = c.pair[1];
    ObjectRecord* host = Object(c.hostKind, c.hostKind == ObjectKind::Wall ? nullptr : data);
    // The wall was given no data, so the test still owns the block and releases it here.
    if (c.hostKind == ObjectKind::Wall) std::free(data);
    RenderItem* item = Item(c.itemKind, host, host, kWood, Square());
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawTrimFacesCompiled(item, 0);
    const Planes p = FirstPlanes(recorder);
    ExpectPlane(p.s, c.s);
    ExpectPlane(p.t, c.t);
  }
}

// A texture size of 0 (a trim pair or a texture table size of 0) divided the plane factor by
// zero and gave infinite planes; a size of 0 now counts as 1.
TEST_F(FaceEmitterTest, ZeroTextureSizeDoesNotDivideThePlaneByZero) {
  auto* data = Data<OpeningData>();
  ObjectRecord* window = Object(ObjectKind::Window, data);  // side pairs (0, 0)
  RenderItem* item = Item(1, window, window, kWood, Square());
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawTrimFacesCompiled(item, 0);
  const Planes p = FirstPlanes(recorder);
  ExpectPlane(p.s, {0.504, 0, 0, 0});
  ExpectPlane(p.t, {0, 0.504, 0, 0});
  float s[4], t[4];
  // The trim above covers a single axis, so the plane function is also asked directly for the
  // three of them.
  for (int axis : {1, 2, 3}) {
    GeneratedTexturePlanes(axis, 0, 0, s, t);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(s[i]) && std::isfinite(t[i])) << axis;
  }
}

// A texture size of -1 (a custom texture read without its [Size], as one of the programs reads a
// missing key) made the planes 18 / -1 times the plane factor: the texture mirrored in tiny
// tiles. A negative size now counts as 100, on every axis.
TEST_F(FaceEmitterTest, ANegativeTextureSizeCountsAsAHundred) {
  float s[4], t[4], hundredS[4], hundredT[4];
  for (int axis : {1, 2, 3}) {
    GeneratedTexturePlanes(axis, 100, 100, hundredS, hundredT);
    // The mixed pairs show that width and height are replaced separately: (-1, 100) must give the
    // planes of (100, 100), and -5 counts like -1.
    for (const auto [w, h] : {std::pair{-1, -1}, {-1, 100}, {100, -5}}) {
      GeneratedTexturePlanes(axis, w, h, s, t);
      for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(s[i], hundredS[i]) << axis << " " << w << " x " << h;
        EXPECT_FLOAT_EQ(t[i], hundredT[i]) << axis << " " << w << " x " << h;
      }
    }
  }
}

// For a skylight's item of kind 2 the face's own axis is overruled: s reads x and t reads z. The
// sizes are the second texture pair, 0.504 / 50 = 0.01008 and 0.504 / 25 = 0.02016.
TEST_F(FaceEmitterTest, SkylightTrimFrontAndBackProjectOnTheHorizontalPlane) {
  auto* data = Data<RoofAttachmentData>();
  data->secondTextureWidth = 50;
  data->secondTextureHeight = 25;
  ObjectRecord* skylight = Object(ObjectKind::Skylight, data);
  // A vertical face: its own axis would be 1.
  RenderItem* item = Item(2, skylight, skylight, kWood, Square());
  // Checks the premise: with a horizontal face the planes below would come out the same without
  // the special rule.
  ASSERT_EQ(SmallestExtentAxis(item->faces->vertices, item->faces->count), 1);
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawTrimFacesCompiled(item, 0);
  const Planes p = FirstPlanes(recorder);
  ExpectPlane(p.s, {0.01008, 0, 0, 0});
  ExpectPlane(p.t, {0, 0, 0.02016, 0});
  // The r and q planes pass z and the constant through unscaled. They are read by position, so the
  // order s, t, r, q of the calls counts too.
  const std::vector<double> r = {GL_R, GL_OBJECT_PLANE, 0, 0, 1, 0}, q = {GL_Q, GL_OBJECT_PLANE, 0, 0, 0, 1};
  EXPECT_EQ(ArgsOf(recorder, "glTexGenfv")[2], r);
  EXPECT_EQ(ArgsOf(recorder, "glTexGenfv")[3], q);
  EXPECT_EQ(recorder.Count("glTexGeni"), 4u);  // object-linear for s, t, r and q
}

// The answer is a code and not a coordinate index: 1 for z, 2 for y, 3 for x. A single point has
// three extents of 0, a tie that goes to y, whereas a null array or a count of 0 gives 1.
TEST(SmallestExtentAxisTest, ThinnestAxisWithTiesToYThenZ) {
  struct Case {
    std::vector<OutlineVertex> v;
    int axis;
  };
  const Case cases[] = {
      {{{0, 5, 0, 0, 0, 0}, {10, 5, 0, 0, 0, 0}, {10, 5, 10, 0, 0, 0}, {0, 5, 10, 0, 0, 0}}, 2},  // horizontal
      {{{0, 0, 3, 0, 0, 0}, {10, 0, 3, 0, 0, 0}, {10, 10, 3, 0, 0, 0}, {0, 10, 3, 0, 0, 0}}, 1},  // constant z
      {{{3, 0, 0, 0, 0, 0}, {3, 0, 10, 0, 0, 0}, {3, 10, 10, 0, 0, 0}, {3, 10, 0, 0, 0, 0}}, 3},  // constant x
      {{{1, 1, 1, 0, 0, 0}}, 2},                                                                 // all equal
  };
  for (const Case& c : cases) EXPECT_EQ(SmallestExtentAxis(c.v.data(), int32_t(c.v.size())), c.axis);
  EXPECT_EQ(SmallestExtentAxis(nullptr, 4), 1);
  EXPECT_EQ(SmallestExtentAxis(cases[0].v.data(), 0), 1);
}

// Each row gives up one thing more: linear filtering at 8, modulation by the colour at 9, the
// texture itself at 10.
TEST_F(FaceEmitterTest, NavigationSpeedSetsFiltersEnvironmentAndTexturing) {
  struct Case {
    int16_t speed;
    bool textured;
    double filter, mode;
  };
  const Case cases[] = {
      {7, true, GL_LINEAR, GL_MODULATE},
      {8, true, GL_NEAREST, GL_MODULATE},
      {9, true, GL_NEAREST, GL_REPLACE},
      {10, false, 0, 0},
  };
  ObjectRecord* host = Object(ObjectKind::Wall);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    s->clickMode3D = c.speed;
    RenderItem* item = Item(ObjectKind::Wall, host, host, kWood, Square());
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawItemFacesCompiled(item, 0);
    EXPECT_EQ(recorder.Count("glBindTexture"), c.textured ? 1u : 0u);
    EXPECT_EQ(recorder.Count("glTexCoord2f"), c.textured ? 4u : 0u);
    // The filter and mode of the untextured row are fillers, and without a glTexEnvi call the [0]
    // below would index an empty list, so the row ends here.
    if (!c.textured) {
      EXPECT_EQ(ArgsOf(recorder, "glDisable")[0], std::vector<double>{GL_TEXTURE_2D});
      continue;
    }
    EXPECT_EQ(TexParameters(recorder, GL_TEXTURE_MIN_FILTER), std::vector<double>{c.filter});
    EXPECT_EQ(TexParameters(recorder, GL_TEXTURE_MAG_FILTER), std::vector<double>{c.filter});
    EXPECT_EQ(ArgsOf(recorder, "glTexEnvi")[0][2], c.mode);
  }
}

// An id of 0 means that the face is drawn without a texture. The hide bit and the wireframe style
// each lead there, and the textured wireframe flag lifts the second.
TEST_F(FaceEmitterTest, TexturesOffByTheHideBitAndInPlainWireframe) {
  ObjectRecord* host = Object(ObjectKind::Wall);
  s->DisplayToggles3D = kHideTextures;
  EXPECT_EQ(EmitterTextureId(Item(ObjectKind::Wall, host, host, kWood, Square())), 0);
  // The hide bit is cleared first, so that the next 0 can be put down to the style alone.
  s->DisplayToggles3D = 0;
  s->RenderStyle = kStyleWireframe;
  EXPECT_EQ(EmitterTextureId(Item(ObjectKind::Wall, host, host, kWood, Square())), 0);
  TexturedWireframeFlag = 1;
  EXPECT_EQ(EmitterTextureId(Item(ObjectKind::Wall, host, host, kWood, Square())), kWood);
}

// The same item is drawn with the flag at 0 and at 1: first the owner's plan pen is sent, then the
// item's second colour together with the texture.
TEST_F(FaceEmitterTest, WireframeColoursDoorPartsByThePlanPenUnlessTextured) {
  s->RenderStyle = kStyleWireframe;
  ObjectRecord* door = Object(ObjectKind::Door);
  door->planCategories = PlanFloor;
  // The door's category, PlanFloor, leads to entry 1 of the plan colours.
  const RGB16 pen = s->planColours[1];
  RenderItem* item = Item(ObjectKind::OpeningPartA, door, door, kWood, Square());
  item->faces->vertices[1].hiddenEdge = 1;
  for (uint8_t flag : {0, 1}) {
    SCOPED_TRACE(int(flag));
    TexturedWireframeFlag = flag;
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawItemFacesCompiled(item, 0);
    const auto colours = ArgsOf(recorder, "glColor4ub");
    ASSERT_EQ(colours.size(), 1u);
    const RGB16 want = flag ? item->colour2 : pen;
    // Colours are stored in 16 bits and sent in 8: 65535 / 257 is exactly 255. The alpha is 235
    // for both values of the flag.
    EXPECT_EQ(colours[0], (std::vector<double>{double(want.red / 257), double(want.green / 257),
                                               double(want.blue / 257), 235}));
    // The pen colour goes before the face; the look colour inside it.
    const auto& calls = recorder.calls();
    const auto colourAt = std::find_if(calls.begin(), calls.end(), [](const GlCall& c) { return c.name == "glColor4ub"; });
    const auto beginAt = std::find_if(calls.begin(), calls.end(), [](const GlCall& c) { return c.name == "glBegin"; });
    // The size check above has shown that a colour call exists, so colourAt is a real position and
    // the comparison tells the order.
    EXPECT_EQ(colourAt < beginAt, flag == 0);
    EXPECT_EQ(recorder.Count("glBindTexture"), flag ? 1u : 0u);
    // An edge flag before and after every vertex; the second vertex's edge hidden.
    const auto edges = ArgsOf(recorder, "glEdgeFlag");
    // With two flags a vertex, vertex k owns entries 2k and 2k + 1. Entry 2 hides the edge of
    // vertex 1 and entry 3 turns edges on again; without it the hidden state would stay set after
    // the vertex.
    ASSERT_EQ(edges.size(), 8u);
    EXPECT_EQ(edges[2], std::vector<double>{0});
    EXPECT_EQ(edges[3], std::vector<double>{1});
    EXPECT_EQ(edges[0], std::vector<double>{1});
  }
}

// The part sets no category itself. Its colour comes from the parent group's PlanRoofing, entry 4
// of the plan colours. An item without an owner sends no colour but still draws its face.
TEST_F(FaceEmitterTest, PlainWireframeTakesTheOutermostGroupsPenOrNoColour) {
  s->RenderStyle = kStyleWireframe;
  ObjectRecord* group = Object(ObjectKind::Group);
  group->planCategories = PlanRoofing;
  ObjectRecord* part = Object(ObjectKind::ModellerPart);
  part->parent = group;
  part->interiorFlag = 1;
  const RGB16 pen = s->planColours[4];
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawModelObjectFacesCompiled(Item(15, part, part, kWood, Square()), 0);
  EXPECT_EQ(ArgsOf(recorder, "glColor4ub"),
            (std::vector<std::vector<double>>{{double(pen.red / 257), double(pen.green / 257), double(pen.blue / 257), 235}}));
  // Drops the first draw's calls, so that the counts below belong to the second item.
  recorder.Clear();
  DrawItemFacesCompiled(Item(ObjectKind::Wall, part, nullptr, kWood, Square()), 0);  // no owner
  EXPECT_EQ(recorder.Count("glColor4ub"), 0u);
  EXPECT_EQ(recorder.Count("glBegin"), 1u);
}

// Lucidra shares the edge flags with wireframe, two for each of four corners, but sends neither a
// colour nor a texture here.
TEST_F(FaceEmitterTest, LucidraSendsNoColourWithoutTheFlag) {
  s->RenderStyle = kStyleLucidra;
  ObjectRecord* host = Object(ObjectKind::Wall);
  RenderItem* item = Item(ObjectKind::Wall, host, host, kWood, Square());
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawItemFacesCompiled(item, 0);
  EXPECT_EQ(recorder.Count("glColor4ub"), 0u);
  EXPECT_EQ(recorder.Count("glEdgeFlag"), 8u);
  EXPECT_EQ(recorder.Count("glBindTexture"), 0u);
}

// Heights are stored negative upwards, so the stored -5 goes to GL as 5, while x and z pass
// unchanged.
TEST_F(FaceEmitterTest, VerticesGoOutWithTheirHeightsNegatedAndPrimitivesByCount) {
  ObjectRecord* host = Object(ObjectKind::Wall);
  RenderItem* item = Item(ObjectKind::Wall, host, host, kWood, {{1, -2, 3}, {4, -2, 3}, {4, -5, 3}});
  // Faces of 4 and 5 corners join the triangle, one for each kind of primitive: 3 corners give
  // triangles, 4 quads and 5 a polygon. The expected list also fixes that faces go out in the
  // order they were appended.
  AppendRenderFace(VertexArray({{0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}}), 4, 0, 0, 1, item);
  AppendRenderFace(VertexArray({{0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {1, -2, 0}, {0, -1, 0}}), 5, 0, 0, 1, item);
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawItemFacesCompiled(item, 0);
  EXPECT_EQ(ArgsOf(recorder, "glBegin"),
            (std::vector<std::vector<double>>{{GL_TRIANGLES}, {GL_QUADS}, {GL_POLYGON}}));
  EXPECT_EQ(ArgsOf(recorder, "glVertex3f")[2], (std::vector<double>{4, 5, 3}));
  EXPECT_EQ(recorder.Count("glColor4ub"), 3u);  // once a face
  EXPECT_EQ(recorder.Count("glEdgeFlag"), 0u);  // not in edge mode
}

// For the third corner u is 1.0 * 2, doubled again by the scale of 50, which gives 4.0. Its v is
// 0.5 * 3 = 1.5, since a scaleV of -1 leaves the product as it is.
TEST_F(FaceEmitterTest, TexCoordsFollowTheLooksRepeatAndScale) {
  ObjectRecord* host = Object(ObjectKind::Wall);
  RenderItem* item = Item(ObjectKind::Wall, host, host, kWood, Square());
  item->faces->vertices[2].u = 1.0f;
  item->faces->vertices[2].v = 0.5f;
  item->look2.repeatU = 2.0f;
  item->look2.repeatV = 3.0f;
  item->look2.scaleU = 50;
  item->look2.scaleV = -1;  // with scaleU not -1: stays
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawItemFacesCompiled(item, 0);
  EXPECT_EQ(ArgsOf(recorder, "glTexCoord2f")[2], (std::vector<double>{4.0, 1.5}));
  // Drawing writes to the item: a scaleU of -1 makes it replace both scales by 100. This is why
  // scaleV, still -1 after the first draw, changes now.
  item->look2.scaleU = -1;
  DrawItemFacesCompiled(item, 0);
  EXPECT_EQ(item->look2.scaleU, 100);
  EXPECT_EQ(item->look2.scaleV, 100);
}

// A trim is judged by its owner and not by its host: the host is a wall in every row, and the trim
// owned by a roof is still drawn while trims are hidden.
TEST_F(FaceEmitterTest, HiddenTrimsLeaveRoofTrimsAndOtherItems) {
  ObjectRecord* wall = Object(ObjectKind::Wall);
  ObjectRecord* roof = Object(ObjectKind::Roof);
  struct Case {
    const char* name;
    int32_t mask;
    int16_t kind;
    ObjectRecord* owner;
    bool drawn;
  };
  const Case cases[] = {
      {"wall trim hidden", kHideTrims, 63, wall, false},
      {"roof trim kept", kHideTrims, 63, roof, true},
      {"wall trim shown", 0, 63, wall, true},
      {"wall face kept", kHideTrims, ObjectKind::Wall, wall, true},
      {"terrain part hidden", kHideTerrain, 135, wall, false},
      {"excavation never", 0, ObjectKind::Excavation, wall, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s->DisplayToggles3D = c.mask;
    RenderItem* item = Item(c.kind, wall, c.owner, kWood, Square());
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawItemFacesCompiled(item, 0);
    EXPECT_EQ(recorder.Count("glBegin"), c.drawn ? 1u : 0u);
  }
  // The trim emitter hides door and window trims of kind 1 the same way.
  s->DisplayToggles3D = kHideTrims;
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawTrimFacesCompiled(Item(1, wall, wall, kWood, Square()), 0);
  // The second argument is what lets an excavation through; the table above passes 0 and gets no
  // face.
  DrawItemFacesCompiled(Item(ObjectKind::Excavation, wall, wall, kWood, Square()), 1);
  EXPECT_EQ(recorder.Count("glBegin"), 1u);  // only the excavation let through by its flag
}

// Leaving early means no GL call at all, not even a state change, so the whole record must be
// empty and not just its vertices. A null item takes the same way out.
TEST_F(FaceEmitterTest, NothingWithoutAHost) {
  RenderItem* item = Item(ObjectKind::Wall, nullptr, nullptr, kWood, Square());
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawItemFacesCompiled(item, 0);
  DrawTrimFacesCompiled(item, 0);
  DrawModelObjectFacesCompiled(item, 0);
  DrawMeshFacesGeneratedUvCompiled(item);
  DrawItemFacesCompiled(nullptr, 0);
  EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(FaceEmitterTest, DoorGlazingValueTakesTheGlazingFactorOrNineTenths) {
  ObjectRecord* door = Object(ObjectKind::Door);
  ObjectRecord* window = Object(ObjectKind::Window);
  // Draws one untextured face and returns the red byte sent for it. The factor is set on the
  // item's part and not on its host, so the host kind and the factor can be varied separately.
  const auto red = [&](ObjectRecord* host, float factor) {
    ObjectRecord* part = Object(ObjectKind::OpeningPartA);
    part->kindValues[4] = factor;
    RenderItem* item = Item(128, host, host, 0, Square());
    item->part = part;
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawItemFacesCompiled(item, 0);
    return ArgsOf(recorder, "glColor4ub").at(0)[0];
  };
  // The window with a factor of 0 gives the undimmed red that the door's values are measured
  // against. On a door, 0 counts as not set and gives 0.9. The tolerance of 1 allows for rounding
  // to whole bytes.
  const double plain = red(window, 0.0f);
  EXPECT_NEAR(red(door, 0.0f), plain * 0.9, 1.0);
  EXPECT_NEAR(red(door, 0.5f), plain * 0.5, 1.0);
  EXPECT_LT(plain, 40000 / 257);  // sun shading darkened it
}

TEST_F(FaceEmitterTest, PaletteReferenceGivesItsColourOutsideWireframe) {
  ObjectRecord* host = Object(ObjectKind::Wall);
  // Without a palette the reference resolves to white and no material.
  RenderItem* item = Item(ObjectKind::Wall, host, host, -1001, Square());
  s->clickMode3D = 9;  // replace mode: the colour is sent all the same
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawItemFacesCompiled(item, 0);
  // Checked before the second draw, because that item is textured and does bind.
  EXPECT_EQ(recorder.Count("glBindTexture"), 0u);
  DrawItemFacesCompiled(Item(ObjectKind::Wall, host, host, kWood, Square()), 0);
  const auto colours = ArgsOf(recorder, "glColor4ub");
  ASSERT_EQ(colours.size(), 2u);
  // Equal red and green fit a white that shading has darkened evenly.
  EXPECT_EQ(colours[0][0], colours[0][1]);
  EXPECT_GT(colours[0][0], colours[1][0]);  // white shaded, brighter than the item's own grey shaded
}

// A mesh of one triangle in the x-z plane at stored height -10.
MeshPart* FlatTriangle() {
  // The caller owns the mesh and releases it with FreeMeshPart.
  MeshPart* mesh = CreateMeshPart(3);
  const float positions[9] = {0, -10, 0, 10, -10, 0, 0, -10, 10};
  const float uv[6] = {0, 0, 1, 0, 0, 1};
  for (int i = 0; i < 9; ++i) mesh->positions[i] = positions[i];
  for (int i = 0; i < 6; ++i) mesh->texCoords[i] = uv[i];
  // Just y is written, so x and z stay as CreateMeshPart left them. The normal (0, 1, 0) expected
  // by the elevation test relies on their being 0.
  for (int k = 0; k < 3; ++k) mesh->normals[3 * k + 1] = 1.0f;
  return mesh;
}

TEST_F(FaceEmitterTest, MeshStandsRaisedByItsOwnersElevationAndKeepsItsHeights) {
  ObjectRecord* owner = Object(ObjectKind::Group);
  owner->subtype = kSubtypeMeshGroup;
  owner->elevation = 24.0f;
  MeshPart* mesh = FlatTriangle();
  RenderItem* item = Item(194, owner, owner, kWood, Square());
  item->kindData = mesh;
  // The elevation is in design units and the vertices are in plan points, so the expected lift
  // goes through the conversion as well. The assertion after it keeps a lift of 0 from hiding a
  // missing raise.
  const float lift = DesignToPlanPoints(24.0f, s, 0);
  ASSERT_GT(lift, 0.0f);
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawMeshFacesGeneratedUvCompiled(item);
  const auto vertices = ArgsOf(recorder, "glVertex3f");
  ASSERT_EQ(vertices.size(), 3u);
  // The stored -10 is negated to 10, and the lift is added to that.
  EXPECT_FLOAT_EQ(float(vertices[1][1]), 10.0f + lift);
  // The lift goes into the values sent and not into the mesh; written back, it would add up with
  // each redraw.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(mesh->positions[3 * k + 1], -10.0f);
  // The three corners share one normal, and it is sent once.
  EXPECT_EQ(ArgsOf(recorder, "glNormal3f"), (std::vector<std::vector<double>>{{0, 1, 0}}));
  EXPECT_EQ(recorder.Count("glTexGenfv"), 4u);  // planes once for the triangle
  EXPECT_EQ(recorder.Count("glColor4ub"), 3u);  // shaded per vertex
  FreeMeshPart(mesh);
}

// For an item's faces, speed 9 means nearest filtering and replace mode. Here the environment
// stays at modulate and the filter depends on the texture: nearest for the custom one, linear for
// the built-in one.
TEST_F(FaceEmitterTest, ExplicitUvMeshAlphaRuleForCustomTextures) {
  ObjectRecord* owner = Object(ObjectKind::Group);
  owner->subtype = kSubtypeMeshGroup;
  // Together with the subtype, this value sends the item to the emitter that uses the mesh's own
  // texture coordinates, as the FaceEmitterFor check confirms.
  owner->kindValues[3] = 1.0f;
  s->clickMode3D = 9;
  struct Case {
    int32_t texture;
    int16_t alpha;
    double filter, reference;
  };
  // An item alpha of 128 is about 0.5 before a texel's own alpha is multiplied in, so a reference
  // of 0.5 would drop partly clear texels; 0.01 keeps them. The -1 marks a row that expects no
  // glAlphaFunc call.
  const Case cases[] = {{20001, 255, GL_NEAREST, 0.5}, {20001, 128, GL_NEAREST, 0.01}, {kWood, 128, GL_LINEAR, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    MeshPart* mesh = FlatTriangle();
    RenderItem* item = Item(194, owner, owner, c.texture, Square());
    item->kindData = mesh;
    item->alpha = c.alpha;
    ASSERT_EQ(FaceEmitterFor(item), FaceEmitter::kMeshExplicit);
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawMeshFacesExplicitUvCompiled(item);
    EXPECT_EQ(TexParameters(recorder, GL_TEXTURE_MIN_FILTER), std::vector<double>{c.filter});
    EXPECT_EQ(ArgsOf(recorder, "glTexEnvi")[0][2], GL_MODULATE);
    const auto alphaFunc = ArgsOf(recorder, "glAlphaFunc");
    if (c.reference < 0) {
      EXPECT_TRUE(alphaFunc.empty());
    } else {
      ASSERT_EQ(alphaFunc.size(), 1u);
      EXPECT_NEAR(alphaFunc[0][1], c.reference, 1e-6);
    }
    // The second corner's stored pair arrives unchanged. No planes may be sent, since generated
    // coordinates would take its place.
    EXPECT_EQ(ArgsOf(recorder, "glTexCoord2f")[1], (std::vector<double>{1, 0}));
    EXPECT_EQ(recorder.Count("glTexGenfv"), 0u);
    // Detached before the release, so that the item keeps no pointer to a freed mesh.
    item->kindData = nullptr;
    FreeMeshPart(mesh);
  }
}

// The width of 30 comes from the texture's size file and gives 0.504 / 30 = 0.0168. The height of
// -1 stands for no size, so the group's extent along z is used instead.
TEST_F(FaceEmitterTest, ModelObjectStretchesAnUnsizedDimensionToItsGroup) {
  ScopedTextureFolder folder;
  const int32_t id = RegisterTextureName("panel.bmp");
  folder.WriteText("Textures\\CustomTextures\\panel.QTI", "[Size]\nWidth=30\nHeight=-1\n");
  ObjectRecord* group = Object(ObjectKind::ClosedPolygon);
  // 0 to 144 plan points along z.
  AppendOutlinePoint(CreatePointAt(0, 0, 0), group);
  AppendOutlinePoint(CreatePointAt(72, 0, 144), group);
  ObjectRecord* part = Object(ObjectKind::ModellerPart);
  part->parent = group;
  part->interiorFlag = 1;  // model type 1
  // A horizontal face: axis 2, its height measured along z.
  RenderItem* item = Item(15, part, part, id, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
  ASSERT_EQ(FaceEmitterFor(item), FaceEmitter::kModelObject);
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawModelObjectFacesCompiled(item, 0);
  // The extent is cut to whole design units before it divides, so the expected value has to be cut
  // in the same way.
  const float depth = std::trunc(PlanPointsToDesign(144.0f, s, 0));
  const Planes p = FirstPlanes(recorder);
  ExpectPlane(p.s, {0.504 / 30, 0, 0, 0});
  ExpectPlane(p.t, {0, 0, 0.504 / depth, 0});
}

// Every emitter, on a textured item that suits it.
struct EmitterCase {
  const char* name;
  // One shape for five functions: those that take a flag are wrapped in a lambda that passes 0,
  // and the mesh ones fit as they are.
  std::function<void(RenderItem*)> draw;
  int16_t kind;
};

// Reads the live GL state and not a record, for 5 emitters, 3 textures and both starting states,
// 30 draws in all. Starting with the switches on matters: an emitter that merely turned them off
// at its end would pass the other half.
TEST_F(FaceEmitterTest, EveryEmitterLeavesTheTextureStateAsItFoundIt) {
  ObjectRecord* owner = Object(ObjectKind::Group);
  owner->subtype = kSubtypeMeshGroup;
  owner->interiorFlag = 1;
  const EmitterCase cases[] = {
      {"trim", [](RenderItem* i) { DrawTrimFacesCompiled(i, 0); }, 1},
      {"model", [](RenderItem* i) { DrawModelObjectFacesCompiled(i, 0); }, 15},
      {"item", [](RenderItem* i) { DrawItemFacesCompiled(i, 0); }, 12},
      {"mesh generated", DrawMeshFacesGeneratedUvCompiled, 194},
      {"mesh explicit", DrawMeshFacesExplicitUvCompiled, 194},
  };
  const GLenum caps[] = {GL_TEXTURE_2D,    GL_ALPHA_TEST,    GL_TEXTURE_GEN_S,
                         GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
  for (const EmitterCase& c : cases)
    for (int32_t texture : {0, kWood, 20001})
      for (bool before : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + " texture " + std::to_string(texture) + (before ? " on" : " off"));
        MeshPart* mesh = FlatTriangle();
        RenderItem* item = Item(c.kind, owner, owner, texture, Square());
        item->kindData = mesh;
        for (GLenum cap : caps) before ? glEnable(cap) : glDisable(cap);
        c.draw(item);
        for (GLenum cap : caps) EXPECT_EQ(glIsEnabled(cap) == GL_TRUE, before) << cap;
        item->kindData = nullptr;
        FreeMeshPart(mesh);
      }
  // The last pass ran with the switches on, so they are turned off for the tests that follow.
  for (GLenum cap : caps) glDisable(cap);
}

// Two items share a material, so its bind, its enable and its two filter calls go out once for
// both. Item by item there is one glBegin for the first item's two quads, one for the second item
// and one for the plain one, 3 in all; gathered, the textured faces merge and leave 2.
TEST_F(FaceEmitterTest, ScenesRecordingCarriesTheTextureStateFromItemToItem) {
  ObjectRecord* host = Object(ObjectKind::Wall);
  RenderItem* first = Item(ObjectKind::Wall, host, host, kWood, Square());
  AppendRenderFace(VertexArray({{0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}}), 4, 0, 0, 1, first);
  RenderItem* second = Item(ObjectKind::Wall, host, host, kWood, Square());
  RenderItem* plain = Item(ObjectKind::Wall, host, host, 0, Square());
  // Item by item, the first item's two quads share one primitive; gathered, each state is one run.
  for (const auto& [gathered, begins] : {std::pair{false, 3u}, std::pair{true, 2u}}) {
    SCOPED_TRACE(gathered ? "gathered" : "item by item");
    GlRecorder recorder;
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    BeginEmitterRecording(gathered);
    for (RenderItem* item : {first, second, plain}) DrawItemFacesCompiled(item, 0);
    // Comes before glEndList, so that whatever it still sends becomes part of the list.
    EndEmitterRecording();
    glEndList();
    EXPECT_EQ(recorder.Count("glBindTexture"), 1u);
    EXPECT_EQ(recorder.Count("glTexParameteri"), 2u);
    EXPECT_EQ(recorder.Count("glBegin"), begins);
    const auto enables = ArgsOf(recorder, "glEnable");
    EXPECT_EQ(std::count(enables.begin(), enables.end(), std::vector<double>{GL_TEXTURE_2D}), 1);
    // The untextured item turns texturing off; nothing is left on at the end.
    const auto disables = ArgsOf(recorder, "glDisable");
    EXPECT_EQ(std::count(disables.begin(), disables.end(), std::vector<double>{GL_TEXTURE_2D}), 1);
    EXPECT_EQ(std::count(disables.begin(), disables.end(), std::vector<double>{GL_ALPHA_TEST}), 1);
    // Replaying shows that the list stands on its own: it raises no error and leaves texturing
    // off.
    glCallList(list);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glDeleteLists(list, 1);
  }
}

// The built-in material's picture, size x size, where its upload reads it.
void WriteWoodPicture(ScopedTextureFolder& folder, int size, const std::function<uint32_t(int, int)>& colour) {
  char relative[kTexturePathBytes] = "";
  GetTextureImagePath(kWood, relative, sizeof relative);
  folder.WritePicture(std::string("TEXTURES\\") + relative, size, size, colour);
}

// Textures were uploaded only during pick passes, so an ordinary frame showed its faces
// untextured until a pick or a final render had uploaded them.
TEST_F(FaceEmitterTest, TexturedItemShowsItsTexelsInTheFirstOrdinaryFrame) {
  ScopedTextureFolder folder;
  WriteWoodPicture(folder, 8, Plain(0xFF0000));
  ObjectRecord* host = Object(ObjectKind::Wall);
  RenderItem* item = Item(ObjectKind::Wall, host, host, kWood, Square());
  // Modulation multiplies the texel by the item's colour, so white is needed for the picture's red
  // to come through.
  item->colour2 = {65535, 65535, 65535};
  PickPassActive = 0;
  // The order an ordinary frame needs: the texture is uploaded first, then the list is recorded,
  // then it is replayed.
  UploadItemTextures(item);
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  DrawItemFacesByEmitter(item);
  glEndList();
  glCallList(list);
  const uint32_t pixel = ReadGlPixel(kSize / 2, kSize / 2);
  // Shading may darken the red, so about a quarter of full brightness is enough.
  EXPECT_GT(pixel >> 16, 0x40u);
  EXPECT_EQ(pixel & 0xFFFF, 0u) << std::hex << pixel;  // red texels, no grey face
  glDeleteLists(list, 1);
  // The material id is also the GL texture name, which is why its address can be passed. Deleting
  // the texture lets a later test upload it afresh.
  glDeleteTextures(1, reinterpret_cast<const GLuint*>(&kWood));
}

// The upload repeated at every replay of the scene list when it was made while the list
// recorded: the pre-pass uploads before, and nothing is defined inside the list.
TEST_F(FaceEmitterTest, NoTextureIsDefinedWhileTheSceneListRecords) {
  ScopedTextureFolder folder;
  WriteWoodPicture(folder, 4, Plain(0x00FF00));
  ObjectRecord* host = Object(ObjectKind::Wall);
  RenderItem* first = Item(ObjectKind::Wall, host, host, kWood, Square());
  RenderItem* attached = Item(ObjectKind::Wall, host, host, kWood, Square());
  // The attached item uses the same material, so following it must not lead to a second
  // definition.
  first->attached = attached;
  GlRecorder recorder;
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  UploadItemTextures(first);  // refused while recording
  UploadMaterialTexture(kWood);
  DrawItemFacesByEmitter(first);
  glEndList();
  // Recording has ended, so the first call defines the texture and the second finds it present.
  // The refused calls must not have marked it as uploaded, or this one would do nothing.
  UploadItemTextures(first);
  UploadItemTextures(first);  // once only
  std::vector<std::string> order;
  // Keeps the list's two ends and the texture definition, which is enough to tell whether a
  // definition fell between them.
  for (const GlCall& call : recorder.calls())
    if (call.name == "glNewList" || call.name == "glEndList" || call.name == "glTexImage2D") order.push_back(call.name);
  EXPECT_EQ(order, (std::vector<std::string>{"glNewList", "glEndList", "glTexImage2D"}));
  first->attached = nullptr;
  glDeleteLists(list, 1);
  glDeleteTextures(1, reinterpret_cast<const GLuint*>(&kWood));
}


// Imported meshes of a mesh group, freed with the test.
class MeshEmitterTest : public EmitterTest {
 protected:
  void TearDown() override {
    // MeshItem enters each mesh it makes in meshes_, so tests that use it leave the freeing to
    // this loop.
    for (MeshPart* mesh : meshes_) FreeMeshPart(mesh);
    EmitterTest::TearDown();
  }
  // The item of a mesh of one triangle of the given corners, its normals up.
  RenderItem* MeshItem(std::initializer_list<float> corners) {
    // The group is made on the first call and shared by later items of the same test.
    if (!group_) {
      group_ = Object(ObjectKind::Group);
      group_->subtype = kSubtypeMeshGroup;
    }
    MeshPart* mesh = CreateMeshPart(3);
    // The list must hold nine values, x, y and z for three corners: the copy goes by the list's
    // length, and the mesh was made for three points.
    std::copy(corners.begin(), corners.end(), mesh->positions);
    for (int k = 0; k < 3; ++k) mesh->normals[3 * k + 1] = 1;
    meshes_.push_back(mesh);
    RenderItem* item = Item(194, group_, group_, kWood, Square());
    item->kindData = mesh;
    return item;
  }

 private:
  ObjectRecord* group_ = nullptr;
  std::vector<MeshPart*> meshes_;
};

// A program's own plane factors reach the interactive trims (told apart by `trim`) and the meshes'
// generated planes; the final render's planes stay the editor's 18 / size.
TEST_F(MeshEmitterTest, AProgramsPlaneFactorsReachTrimsAndMeshes) {
  // Starts from the current profile and replaces one function, so the rest of the program's
  // settings stay. The replacement returns the size itself for a trim and 1000 otherwise, which
  // shows the path taken: 0.028 * 3 = 0.084 for the trim, 0.028 * 1000 = 28 for the mesh.
  ProgramProfile own = CurrentProgramProfile();
  own.view3d.texturePlaneFactor = [](int32_t size, bool trim) { return trim ? float(size) : 1000.0f; };
  ScopedProgramProfile scoped(own);
  auto* data = Data<OpeningData>();
  // The first side alone is filled, with two different sizes, so a mix-up of sides or of width and
  // height would show.
  data->sides[0].textureWidth = 3, data->sides[0].textureHeight = 5;
  ObjectRecord* window = Object(ObjectKind::Window, data);
  RenderItem* trim = Item(1, window, window, kWood, Square());
  {
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawTrimFacesCompiled(trim, 0);
    const Planes p = FirstPlanes(recorder);
    ExpectPlane(p.s, {0.028 * 3, 0, 0, 0});
    ExpectPlane(p.t, {0, 0.028 * 5, 0, 0});
  }
  {
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawMeshFacesGeneratedUvCompiled(MeshItem({0, -10, 0, 10, -10, 0, 0, -10, 10}));
    const Planes p = FirstPlanes(recorder);
    ASSERT_EQ(p.s.size(), 4u);
    EXPECT_NEAR(p.s[0], 0.028 * 1000, 1e-3) << "the mesh's sizes are no trim's";
  }
  float sPlane[4], tPlane[4];
  GeneratedTexturePlanes(1, 3, 5, sPlane, tPlane);
  // Called while the override is still in force, yet the result is the editor's 0.504 / 3 = 0.168.
  EXPECT_FLOAT_EQ(sPlane[0], 0.028f * 18.0f / 3.0f);
}

// A mesh triangle whose thinnest extent (z) and largest normal component (y) disagree: the
// editor projects it by the normal onto the xz plane (its planes read x and z), a program that
// asks for it across the thinnest extent onto the xy plane (x and y).
TEST_F(MeshEmitterTest, AMeshTriangleProjectedAcrossItsThinnestExtentWhenAsked) {
  struct Case {
    bool thinnest;
    int tComponent;  // the object coordinate the t plane reads: 1 y, 2 z
  };
  for (const Case c : {Case{false, 2}, Case{true, 1}}) {
    SCOPED_TRACE(c.thinnest);
    ProgramProfile own = CurrentProgramProfile();
    own.view3d.meshAxisByThinnestExtent = c.thinnest;
    ScopedProgramProfile scoped(own);
    GlRecorder recorder(GlRecorder::kRecordOnly);
    // The extents are 10, 8 and 4, so z is the thinnest. The edges (10, 8, 0) and (0, 2, 4) have
    // the cross product (32, -40, 20), so y is the largest part of the normal.
    DrawMeshFacesGeneratedUvCompiled(MeshItem({0, 0, 0, 10, 8, 0, 0, 2, 4}));
    const Planes p = FirstPlanes(recorder);
    ASSERT_EQ(p.t.size(), 4u);
    // Among x, y and z, just the one that t reads may be non-zero; the constant term is left out
    // of the check.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.t[i] != 0, i == c.tComponent) << i;
  }
}

}  // namespace
