/*
 * Draws hand-built render items through the final-render drawers and checks the recorded GL calls:
 * colours, texture coordinates, normals, texture state and number of runs. The vertical gradient
 * is first tested alone as a plain function over a table of cases. Items come from the emitter
 * fixture, and small helpers replay a recording into vertices that carry the colour and
 * coordinates current at that moment. Most tests record without drawing; those that ask the
 * context for its state afterwards must draw for real. The mirror pass, light pass, ambient boost,
 * seam colour and progress callback are globals shared between tests, so a test that changes the
 * passes, the boost or the callback puts them back by hand.
 */
#include "view3d/final_faces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "core/records/layer.h"
#include "core/geometry/mesh.h"
#include "core/kinds/opening_data.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "view3d/face_emitters.h"
#include "view3d/render_frame.h"
#include "view3d/render_progress.h"
#include "view3d/sun_shading.h"
#include "view3d/testing/emitter_fixture.h"
#include "view3d/testing/texture_folder.h"

namespace {

constexpr int32_t kWood = 4;  // a built-in material

using FinalFacesTest = EmitterTest;

// The switches a drawer may turn on for a textured item. Each has to be off again once the item is
// done, or the next, untextured item would be drawn with them.
const GLenum kTextureCaps[] = {GL_TEXTURE_2D,    GL_ALPHA_TEST,    GL_TEXTURE_GEN_S,
                               GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};

// Asks the live context and not the recording, so it tells something only when the recorder passed
// the calls on. The text in `after` names the drawer or step in the failure message.
void ExpectTextureStateOff(const char* after) {
  for (GLenum cap : kTextureCaps) EXPECT_FALSE(glIsEnabled(cap)) << after << ": cap " << cap;
}

// The first colour of the first vertex, 8-bit channels and alpha.
std::vector<double> FirstColour(const GlRecorder& recorder) { return ArgsOf(recorder, "glColor4ub").at(0); }

// Each vertex sent (x, y, z) with the colour and texture coordinates current when it was sent.
struct SentVertex {
  // texCoord stays empty for a vertex sent before the first glTexCoord2f of the recording, which
  // is why callers check its size before indexing it.
  std::vector<double> position, colour, texCoord;
};
// Mimics GL's current state: a colour or coordinate call changes what later vertices carry, and
// each glVertex3f takes a copy. Calls of other forms, such as a vector version of the vertex call,
// are not picked up here.
std::vector<SentVertex> SentVertices(const GlRecorder& recorder) {
  std::vector<SentVertex> sent;
  std::vector<double> colour, texCoord;
  for (const GlCall& call : recorder.calls()) {
    if (call.name == "glColor4ub") colour = call.args;
    else if (call.name == "glTexCoord2f") texCoord = call.args;
    else if (call.name == "glVertex3f") sent.push_back({call.args, colour, texCoord});
  }
  return sent;
}
// The colour sent with the vertex at (x, y, z).
std::vector<double> ColourAt(const GlRecorder& recorder, double x, double y, double z) {
  // Compares doubles exactly, which works because the tests place corners at values a float holds
  // exactly. A corner shared by two triangles is found several times; the first one sent wins.
  for (const SentVertex& v : SentVertices(recorder))
    if (v.position == std::vector<double>{x, y, z}) return v.colour;
  // An empty result means no such vertex was sent. Two empty results compare equal, so a caller
  // comparing two colours should first assert that one is not empty.
  return {};
}

// The starting point of the gradient cases: an opaque face for the general drawer on a main floor,
// with an existing owner. What is not set here stays zero or false, so the face top and the vertex
// both lie at y = 0, the part has no factor of its own and the no-gradient flag is off.
FaceGradient Opaque(int16_t sourceKind, int32_t subtype, float u, float v) {
  FaceGradient g{};
  g.value = 40000;
  // 32767.5 / 65535 is one half, so the darkest value W is 20000 for V = 40000.
  g.ambientIntensity = 32767.5f;  // W = V / 2
  g.u = u, g.v = v;
  g.sourceKind = sourceKind;
  g.ownerKind = 12;
  g.opaque = true;
  g.generalDrawer = true;
  g.sourceOnMainFloor = true;
  g.hasOwner = true;
  g.ownerSubtype = subtype;
  g.floorHeight = 96;
  return g;
}

// With V = 40000 and W = 20000, a gradient rising towards v = 1 gives 20000 + 0.75 * 20000 = 35000
// at v = 0.75; one rising towards v = 0 gives 20000 + 0.25 * 20000 = 25000. A result of 40000
// means no gradient applied. Glazing is a flat factor instead: 0.9 * 40000 = 36000 when the part
// has none, 0.5 * 40000 = 20000 with its own.
TEST(FaceGradientTest, ValueByKindSubtypeFlagsAndFloor) {
  struct Case {
    const char* name;
    std::function<void(FaceGradient&)> change;
    // The kind 42 cases go by height instead of v: W at the face's top, and the full V one floor
    // height (96) below it. In the last case an intensity of 1e9 pushes the result far out of
    // range, and 0 is expected, not the largest channel value.
    int32_t want;
  };
  // V = 40000 and W = 20000; u = 0.25, v = 0.75.
  const Case cases[] = {
      {"kind 0, plain subtype: towards v = 1", [](FaceGradient& g) { g.sourceKind = 0; }, 35000},
      {"kind 0, 30000", [](FaceGradient& g) { g.sourceKind = 0, g.ownerSubtype = 30000; }, 25000},
      {"kind 0, 30002", [](FaceGradient& g) { g.sourceKind = 0, g.ownerSubtype = 30002; }, 35000},
      {"kind 0, 30003", [](FaceGradient& g) { g.sourceKind = 0, g.ownerSubtype = 30003; }, 25000},
      {"wall fixture, no owner", [](FaceGradient& g) { g.sourceKind = 56, g.hasOwner = false; }, 35000},
      {"wall: towards v = 0", [](FaceGradient&) {}, 25000},
      {"wall, 30001", [](FaceGradient& g) { g.ownerSubtype = 30001; }, 35000},
      {"wall, no-gradient flag", [](FaceGradient& g) { g.ownerNoGradient = true; }, 40000},
      {"wall, no-gradient flag, 30000", [](FaceGradient& g) { g.ownerNoGradient = true, g.ownerSubtype = 30000; }, 25000},
      {"wall, no-gradient flag, outline drawer",
       [](FaceGradient& g) { g.ownerNoGradient = true, g.generalDrawer = false; }, 25000},
      {"wall trim on a wall", [](FaceGradient& g) { g.ownerKind = 63; }, 40000},
      {"door leaf", [](FaceGradient& g) { g.sourceKind = 16, g.ownerKind = 20; }, 40000},
      {"door glazing", [](FaceGradient& g) { g.sourceKind = 16, g.ownerKind = 128; }, 36000},
      {"door glazing, own factor", [](FaceGradient& g) { g.sourceKind = 16, g.ownerKind = 128, g.partFactor = 0.5f; }, 20000},
      {"door frame", [](FaceGradient& g) { g.sourceKind = 16; }, 25000},
      {"kind 44", [](FaceGradient& g) { g.sourceKind = 44; }, 40000},
      {"kind 42 at the face's top", [](FaceGradient& g) { g.sourceKind = 42; }, 20000},
      {"kind 42 a floor lower", [](FaceGradient& g) { g.sourceKind = 42, g.vertexY = -96; }, 40000},
      {"translucent", [](FaceGradient& g) { g.opaque = false; }, 40000},
      // Off the first and third floors only some kinds keep their rule; a wall takes kind 0's.
      {"wall, second floor", [](FaceGradient& g) { g.sourceOnMainFloor = false; }, 35000},
      {"roof, second floor", [](FaceGradient& g) { g.sourceOnMainFloor = false, g.sourceKind = 14; }, 25000},
      {"wall trim, second floor", [](FaceGradient& g) { g.sourceOnMainFloor = false, g.ownerKind = 63; }, 40000},
      {"wall, second floor, outline drawer",
       [](FaceGradient& g) { g.sourceOnMainFloor = false, g.generalDrawer = false; }, 25000},
      {"clamped", [](FaceGradient& g) { g.ambientIntensity = 1e9f; }, 0},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh wall face, so a lambda states just what differs from it and no
    // change leaks into the next case.
    FaceGradient g = Opaque(ObjectKind::Wall, 0, 0.25f, 0.75f);
    c.change(g);
    EXPECT_EQ(FaceGradientValue(g), c.want) << c.name;
  }
}

// Every drawer, on an item that suits it.
struct DrawerCase {
  const char* name;
  std::function<void(RenderItem*)> draw;
  // The kind given to the item. Kind 194 also needs a mesh in kindData, since its drawers send the
  // mesh and not the item's own faces.
  int16_t kind;
};
// The lambdas bring the drawers that take a flag to the one-argument form of the mesh drawers, so
// one loop can run them all; the flag is 0 throughout.
const DrawerCase kDrawers[] = {
    {"general", [](RenderItem* i) { DrawItemFacesImmediate(i, 0); }, 12},
    {"outline", [](RenderItem* i) { DrawOutlineFacesImmediate(i, 0); }, 1},
    {"model", [](RenderItem* i) { DrawModelObjectFacesImmediate(i, 0); }, 15},
    {"mesh generated", DrawMeshFacesGeneratedUv, 194},
    {"mesh explicit", DrawMeshFacesExplicitUv, 194},
};

// One horizontal triangle at y = -5, which reaches GL at height 5 because y is negated on the way.
// The caller owns the part and releases it with FreeMeshPart.
MeshPart* FlatTriangle() {
  MeshPart* mesh = CreateMeshPart(3);
  const float positions[9] = {0, -5, 0, 10, -5, 0, 10, -5, 10};
  for (int k = 0; k < 9; ++k) mesh->positions[k] = positions[k];
  // Normals hold three floats a corner, so 3k + 1 is the y component; coordinates hold two, so 2k
  // is u, giving u = 0, 1, 2 along the corners.
  for (int k = 0; k < 3; ++k) mesh->normals[3 * k + 1] = 1, mesh->texCoords[2 * k] = float(k);
  return mesh;
}

// Runs 8 styles by 5 drawers by 2 textures, 80 combinations, because a switch left on may show up
// in just one of them.
TEST_F(FinalFacesTest, EveryDrawerInEveryStyleSwitchesItsTextureStateOffAfterTheItem) {
  ScopedTextureFolder folder;
  const int32_t custom = RegisterTextureName("leaf.bmp");
  folder.WritePicture("Textures\\CustomTextures\\leaf.bmp", 4, 4, Plain(0x00FF00));
  ObjectRecord* owner = Object(ObjectKind::Group);
  owner->subtype = kSubtypeMeshGroup;
  struct Style {
    const char* name;
    int16_t style;
    uint8_t texturedWire, lightPass;
    // Whether a texture is bound depends on its origin as well as on the style: the untextured
    // pass still binds a custom texture but no built-in one, so the two have separate columns.
    bool builtInTextured, customTextured, edgeFlags;
  };
  const Style styles[] = {
      {"wireframe", 1, 0, 0, false, false, true},
      {"textured wireframe", 1, 1, 0, true, true, true},
      {"single-colour lines", 2, 0, 0, false, false, true},
      {"single-colour fill", 4, 0, 0, false, false, false},
      {"textured", 5, 0, 0, true, true, false},
      {"see-through", 6, 0, 0, true, true, false},
      {"untextured pass", 11, 0, 0, false, true, false},
      {"light pass", 5, 0, 1, false, false, false},
  };
  for (const Style& st : styles)
    for (const DrawerCase& d : kDrawers)
      for (int32_t texture : {kWood, custom}) {
        SCOPED_TRACE(std::string(st.name) + ", " + d.name + ", texture " + std::to_string(texture));
        s->RenderStyle = st.style;
        TexturedWireframeFlag = st.texturedWire;
        // Style 5 appears twice in the table; this flag alone turns the second one into an
        // untextured pass.
        LightPassActive = st.lightPass;
        MeshPart* mesh = FlatTriangle();
        RenderItem* item = Item(d.kind, owner, owner, texture, Square());
        item->look1.materialId = texture;  // mesh items are drawn with the first look
        item->kindData = mesh;
        // Drawn for real, so that the state asked afterwards is the context's.
        GlRecorder recorder;
        d.draw(item);
        const bool textured = texture == custom ? st.customTextured : st.builtInTextured;
        EXPECT_EQ(recorder.Count("glBindTexture") > 0, textured);
        // The mesh drawers send no edge flags, not even in the line styles where the other drawers
        // do.
        const bool mesh194 = d.kind == 194;
        EXPECT_EQ(recorder.Count("glEdgeFlag") > 0, st.edgeFlags && !mesh194);
        EXPECT_EQ(recorder.Count("glBegin"), 1u);
        if (textured && texture == custom) {
          const auto alpha = ArgsOf(recorder, "glAlphaFunc");
          ASSERT_EQ(alpha.size(), 1u);
          EXPECT_EQ(alpha[0], (std::vector<double>{GL_GREATER, 0.5}));
          // The filter may be set more than once, for example during an upload, and the last
          // setting is the one that takes effect.
          EXPECT_EQ(TexParameters(recorder, GL_TEXTURE_MIN_FILTER).back(), GL_NEAREST);
        }
        ExpectTextureStateOff(d.name);
        // The test owns the mesh, so the item must let go of it before it is freed; otherwise the
        // item would be left with a dangling pointer.
        item->kindData = nullptr;
        FreeMeshPart(mesh);
      }
  // The last row of the table leaves the light pass on, which would make later tests draw
  // untextured. The wire flag needs no reset, as that row already sets it to 0.
  LightPassActive = 0;
}

TEST_F(FinalFacesTest, CustomTexturesPassByOpacityButAlwaysHalfOnOutlineFaces) {
  const int32_t custom = RegisterTextureName("glass.bmp");
  ObjectRecord* window = Object(ObjectKind::Window, Data<OpeningData>());
  struct Case {
    const char* name;
    int16_t kind;
    int16_t alpha;
    double reference;
  };
  const Case cases[] = {
      {"opaque face", 12, 255, 0.5}, {"translucent face", 12, 120, 0.01}, {"translucent outline face", 1, 120, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderItem* item = Item(c.kind, window, window, custom, Square());
    item->alpha = c.alpha;
    GlRecorder recorder(GlRecorder::kRecordOnly);
    c.kind == 1 ? DrawOutlineFacesImmediate(item, 0) : DrawItemFacesImmediate(item, 0);
    const auto alpha = ArgsOf(recorder, "glAlphaFunc").at(0);
    EXPECT_EQ(alpha[0], GL_GREATER);
    // The reference goes through GL as a float, and 0.01 has no exact float value, hence the
    // tolerance.
    EXPECT_NEAR(alpha[1], c.reference, 1e-6);
    // A fully opaque 255 is sent as 235, while a lower alpha such as 120 goes out unchanged.
    EXPECT_EQ(FirstColour(recorder)[3], c.alpha == 255 ? 235 : c.alpha);
  }
}

// Each plane coefficient is 0.504 over the texture's size: 0.504 / 100 = 0.00504 for the first
// side, 0.504 / 50 = 0.01008 and 0.504 / 25 = 0.02016 for the second. Three faces, one across each
// axis, show which two coordinates the drawer projects onto.
TEST_F(FinalFacesTest, OutlinePlanesComeFromTheOpeningsSidesAndTheSmallestExtent) {
  auto* data = Data<OpeningData>();
  data->sides[0].textureWidth = 100, data->sides[0].textureHeight = 100;
  // Sizes that differ between the sides and, here, between width and height make a mix-up of side
  // or direction change the result.
  data->sides[1].textureWidth = 50, data->sides[1].textureHeight = 25;
  ObjectRecord* door = Object(ObjectKind::Door, data);
  struct Case {
    int16_t kind;
    std::initializer_list<FaceVertex> face;
    std::vector<double> s, t;
  };
  const Case cases[] = {
      // Across z: axis 1, (x, y).
      {1, {{0, 0, 0}, {10, 0, 0}, {10, -10, 0}, {0, -10, 0}}, {0.00504, 0, 0, 0}, {0, 0.00504, 0, 0}},
      // Horizontal: axis 2, (x, z), side 2's pair.
      {2, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, {0.01008, 0, 0, 0}, {0, 0, 0.02016, 0}},
      // Across x: axis 3, (z, y); a reveal without attachments takes side 1.
      {3, {{0, 0, 0}, {0, 0, 10}, {0, -10, 10}, {0, -10, 0}}, {0, 0, 0.00504, 0}, {0, 0.00504, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    RenderItem* item = Item(c.kind, door, door, kWood, c.face);
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawOutlineFacesImmediate(item, 0);
    // The coordinates the planes give each vertex go with it; the generators stay off.
    EXPECT_EQ(recorder.Count("glTexGenfv"), 0u);
    const auto sent = SentVertices(recorder);
    ASSERT_EQ(sent.size(), 6u);  // the quad as two triangles
    for (const SentVertex& v : sent) {
      ASSERT_EQ(v.texCoord.size(), 2u);
      // Evaluates a plane as a GL generator would, on the position as sent. That is after y was
      // negated, so a corner at y = -10 gives t = 0.00504 * 10 = 0.0504 on the first face.
      const auto dot = [&](const std::vector<double>& plane) {
        return plane[0] * v.position[0] + plane[1] * v.position[1] + plane[2] * v.position[2] + plane[3];
      };
      EXPECT_NEAR(v.texCoord[0], dot(c.s), 1e-6);
      EXPECT_NEAR(v.texCoord[1], dot(c.t), 1e-6);
    }
    const auto enables = ArgsOf(recorder, "glEnable");
    EXPECT_EQ(std::count(enables.begin(), enables.end(), std::vector<double>{GL_TEXTURE_GEN_S}), 0);
  }
}

// A height of -1 in the texture's settings file means no size, so the texture is stretched over
// the depth of the part's group. The width of 30 in the same file then gives way to 12, making s
// at x = 10 equal to 10 * 0.504 / 12 = 0.42.
TEST_F(FinalFacesTest, ModelObjectSpansAnUnsizedTextureOverItsGroupWithWidthTwelve) {
  ScopedTextureFolder folder;
  const int32_t id = RegisterTextureName("panel.bmp");
  folder.WriteText("Textures\\CustomTextures\\panel.QTI", "[Size]\nWidth=30\nHeight=-1\n");
  ObjectRecord* group = Object(ObjectKind::ClosedPolygon);
  // Two opposite corners are enough to give the group its extent, 72 in x and 144 in z; the
  // expected t depends on the z extent.
  AppendOutlinePoint(CreatePointAt(0, 0, 0), group);
  AppendOutlinePoint(CreatePointAt(72, 0, 144), group);
  ObjectRecord* part = Object(ObjectKind::ModellerPart);
  part->parent = group;
  part->interiorFlag = 1;
  RenderItem* item = Item(15, part, part, id, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawModelObjectFacesImmediate(item, 0);
  // The converted depth is cut to a whole number before it divides, so a value left unrounded
  // would miss the expected t.
  const float depth = std::trunc(PlanPointsToDesign(144.0f, s, 0));
  // The corner at x = 10, z = 10 of the horizontal face: s along x, t along z.
  bool found = false;
  for (const SentVertex& v : SentVertices(recorder))
    if (v.position[0] == 10 && v.position[2] == 10) {
      found = true;
      ASSERT_EQ(v.texCoord.size(), 2u);
      EXPECT_NEAR(v.texCoord[0], 10 * 0.504 / 12, 1e-6);  // the width is 12 once the height spans
      EXPECT_NEAR(v.texCoord[1], 10 * 0.504 / depth, 1e-6);
    }
  // Without this check the test would pass if the corner were not sent at all, since the loop's
  // expectations would not run.
  EXPECT_TRUE(found);
}

// The first item leaves its edge colour in SeamColour under its part, and the next item of the
// same part takes it for the common edge. An unrelated item in between must clear it, or a later
// segment would pick up a stale colour.
TEST_F(FinalFacesTest, SeamColourCarriesBetweenItemsOfOnePartAndAThirdItemResetsIt) {
  ObjectRecord* wall = Object(ObjectKind::Wall);
  ObjectRecord* part = Object(ObjectKind::Wall);
  // The seam outlives an item and a test, so it has to start out unset whatever ran before.
  SeamColour = kSeamColourUnset;
  SeamColourOwner = nullptr;
  const auto segment = [&](uint16_t grey) {
    RenderItem* item = Item(7, wall, wall, 0, Square());
    // The seam is matched by part, so both segments share one while their greys differ; a carried
    // colour can then be told from the segment's own.
    item->part = part;
    item->colour2 = {grey, grey, grey};
    return item;
  };
  RenderItem* first = segment(60000);
  RenderItem* second = segment(20000);
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawItemFacesImmediate(first, 0);
  EXPECT_EQ(SeamColourOwner, part);
  const auto firstColour = ColourAt(recorder, 0, 0, 0);
  ASSERT_FALSE(firstColour.empty());
  // Drops the first segment's vertices; the squares coincide, so ColourAt would otherwise return
  // the first item's colour and prove nothing.
  recorder.Clear();
  DrawItemFacesImmediate(second, 0);
  // Vertices 2 and 3 of the square take the first segment's colour.
  EXPECT_EQ(ColourAt(recorder, kSize, kSize, 0), firstColour);
  EXPECT_EQ(ColourAt(recorder, 0, kSize, 0), firstColour);
  // The far edge keeps the second segment's own colour, which shows that the carried colour blends
  // along the face and does not replace it.
  EXPECT_NE(ColourAt(recorder, 0, 0, 0), firstColour);
  DrawItemFacesImmediate(Item(ObjectKind::Wall, wall, wall, 0, Square()), 0);
  EXPECT_TRUE(SeamColour.red == 1 && SeamColour.green == 1 && SeamColour.blue == 1);
  // Trims between segments leave the seam alone.
  DrawItemFacesImmediate(second, 0);
  // A copy, as the draw below may write to the global. A reset would turn red into 1.
  const RGB16 kept = SeamColour;
  DrawItemFacesImmediate(Item(63, wall, wall, 0, Square()), 0);
  EXPECT_EQ(SeamColour.red, kept.red);
}

TEST_F(FinalFacesTest, AmbientBoostShadesBrighterAndPutsTheBrightnessBack) {
  ObjectRecord* window = Object(ObjectKind::Window, Data<OpeningData>());
  s->AmbientBrightness = 0.6f;
  UpdateSunDirection();
  const auto red = [&](uint8_t boost, int16_t kind) {
    // The boost is on for just this one draw and each call sets its own value, so the order in
    // which a comparison evaluates its two calls does not matter.
    DimAmbientBoost = boost;
    RenderItem* item = Item(kind, window, window, 0, Square());
    item->faces->normal[0] = 0.99f, item->faces->normal[1] = 0, item->faces->normal[2] = 0;
    GlRecorder recorder(GlRecorder::kRecordOnly);
    kind == 1 ? DrawOutlineFacesImmediate(item, 0) : DrawItemFacesImmediate(item, 0);
    DimAmbientBoost = 0;
    return FirstColour(recorder)[0];
  };
  EXPECT_GT(red(1, 1), red(0, 1));
  // A boost that stayed in the settings would brighten the items drawn after it as well.
  EXPECT_FLOAT_EQ(s->AmbientBrightness, 0.6f);
  // The general drawer boosts only outline, model and trim kinds.
  EXPECT_EQ(red(1, ObjectKind::Wall), red(0, ObjectKind::Wall));
  EXPECT_FLOAT_EQ(s->AmbientBrightness, 0.6f);
}

// The elevation is added while sending: the corner at y = -5 goes out at height 5 plus the
// converted elevation, and the stored positions stay as they were. Raising them in place would
// lift the mesh again on every redraw.
TEST_F(FinalFacesTest, MeshIsSentRaisedByItsElevationAndKeepsItsPositions) {
  ObjectRecord* owner = Object(ObjectKind::Group);
  owner->subtype = kSubtypeMeshGroup;
  owner->elevation = 10.0f;
  MeshPart* mesh = FlatTriangle();
  RenderItem* item = Item(194, owner, owner, 0, Square());
  item->kindData = mesh;
  const float lift = DesignToPlanPoints(10.0f, s, 0);
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawMeshFacesGeneratedUv(item);
  const auto vertices = ArgsOf(recorder, "glVertex3f");
  ASSERT_EQ(vertices.size(), 3u);
  EXPECT_NEAR(vertices[0][1], 5 + lift, 1e-4);
  EXPECT_FLOAT_EQ(mesh->positions[1], -5.0f);
  // Mirrored in the plane at GL height -MirrorPlane.
  MirrorRenderActive = 1;
  MirrorPlane = -20.0f;
  recorder.Clear();
  DrawMeshFacesExplicitUv(item);
  // Mirroring maps a height h to 2 * 20 - h. For h = 5 + lift that is 35 - lift, the same as -5 -
  // lift + 40.
  EXPECT_NEAR(ArgsOf(recorder, "glVertex3f")[0][1], -5 - lift + 40, 1e-4);
  MirrorRenderActive = 0;
  MirrorPlane = 0;
  item->kindData = nullptr;
  FreeMeshPart(mesh);
}

// The corner at y = -2 has GL height 2, and reflecting it in the plane at height 10 gives 2 * 10 -
// 2 = 18. The normal goes out as stored, without a flip, so a mirrored face keeps the shading of
// the real one.
TEST_F(FinalFacesTest, FacesGoMirroredWithTheirOwnNormalDuringAMirrorPass) {
  ObjectRecord* wall = Object(ObjectKind::Wall);
  RenderItem* item = Item(ObjectKind::Wall, wall, wall, 0, {{1, -2, 3}, {4, -2, 3}, {4, -5, 3}});
  MirrorRenderActive = 1;
  MirrorPlane = -10.0f;
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawItemFacesImmediate(item, 0);
  MirrorRenderActive = 0;
  MirrorPlane = 0;
  EXPECT_EQ(ArgsOf(recorder, "glVertex3f")[0], (std::vector<double>{1, 18, 3}));
  // The float literal matters: 0.99f widened to double equals the recorded float, whereas a plain
  // 0.99 would not.
  EXPECT_EQ(ArgsOf(recorder, "glNormal3f")[0], (std::vector<double>{0, 0.99f, 0}));
}

// A coordinate is multiplied by its repeat and divided by its scale percentage. At 100 percent the
// third corner (1, 0.5) with repeats 2 and 3 becomes (2, 1.5).
TEST_F(FinalFacesTest, UnsetScalesAreStoredBackAsAHundredAndScaleTheCoordinates) {
  ObjectRecord* wall = Object(ObjectKind::Wall);
  RenderItem* item = Item(ObjectKind::Wall, wall, wall, kWood, Square());
  item->faces->vertices[2].u = 1.0f, item->faces->vertices[2].v = 0.5f;
  item->look2.repeatU = 2.0f, item->look2.repeatV = 3.0f;
  item->look2.scaleU = -1;
  item->look2.scaleV = 0;
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawItemFacesImmediate(item, 0);
  // A first scale of -1 marks the whole pair as unset, so the 0 in the second is replaced as well,
  // and the item itself is changed by being drawn.
  EXPECT_EQ(item->look2.scaleU, 100);
  EXPECT_EQ(item->look2.scaleV, 100);
  EXPECT_EQ(ArgsOf(recorder, "glTexCoord2f")[2], (std::vector<double>{2.0, 1.5}));
  item->look2.scaleU = 50;
  item->look2.scaleV = 0;  // a percentage of 0 leaves the scale at 1
  recorder.Clear();
  DrawItemFacesImmediate(item, 0);
  // At 50 percent u is 1 * 2 / 0.5 = 4. With a percentage of 0 the repeat of 3 drops out too, and
  // v goes out as the bare 0.5.
  EXPECT_EQ(ArgsOf(recorder, "glTexCoord2f")[2], (std::vector<double>{4.0, 0.5}));
  // A negative percentage other than a first -1 (here the second of the block, and -5) was used
  // as a divisor, mirroring the texture and shrinking it a hundredfold: it counts as 100.
  item->look2.scaleU = 50;
  item->look2.scaleV = -1;
  recorder.Clear();
  DrawItemFacesImmediate(item, 0);
  EXPECT_EQ(ArgsOf(recorder, "glTexCoord2f")[2], (std::vector<double>{4.0, 1.5}));
  item->look2.scaleU = -5;
  item->look2.scaleV = 100;
  recorder.Clear();
  DrawItemFacesImmediate(item, 0);
  EXPECT_EQ(ArgsOf(recorder, "glTexCoord2f")[2], (std::vector<double>{2.0, 1.5}));
}

// With the trims hidden, a trim is dropped on a wall but kept on a roof, and ordinary wall faces
// are unaffected. A crown without an owner is still drawn, so a null owner must be tolerated,
// whereas a null material source skips the item. An excavation is left out even with no toggle
// set.
TEST_F(FinalFacesTest, SkippedItemsAndTheRoofsOnlyToggle) {
  ObjectRecord* wall = Object(ObjectKind::Wall);
  ObjectRecord* roof = Object(ObjectKind::Roof);
  struct Case {
    const char* name;
    int16_t kind;
    ObjectRecord* host;
    ObjectRecord* owner;
    int32_t toggles;
    bool drawn;
  };
  const Case cases[] = {
      {"excavation", ObjectKind::Excavation, wall, wall, 0, false},
      {"no material source", 12, nullptr, wall, 0, false},
      {"wall trim, roofs only", 63, wall, wall, kHideTrims, false},
      {"roof trim, roofs only", 63, roof, roof, kHideTrims, true},
      {"crown, no owner, roofs only", 159, wall, nullptr, kHideTrims, true},
      {"wall face, roofs only", 12, wall, wall, kHideTrims, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s->DisplayToggles3D = c.toggles;
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawItemFacesImmediate(Item(c.kind, c.host, c.owner, 0, Square()), 0);
    // A skipped item must not even open a run of primitives.
    EXPECT_EQ(recorder.Count("glBegin"), c.drawn ? 1u : 0u);
  }
}

// The line style sends the foreground colour as it is; the fill style blends between foreground
// and background by the face's value.
TEST_F(FinalFacesTest, SingleColourStylesSendThePenOrTheBlendAndOpeningGroupsTheirMask) {
  ObjectRecord* wall = Object(ObjectKind::Wall);
  s->ForegroundColor = {0, 0, 0};
  // A 16-bit channel of 51400 is 200 * 257, so it arrives as exactly 200 in 8 bits.
  s->BackgroundColor = {51400, 51400, 51400};  // 200
  s->RenderStyle = kStyleSingleColourLines;
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawItemFacesImmediate(Item(ObjectKind::Wall, wall, wall, 0, Square()), 0);
  EXPECT_EQ(FirstColour(recorder), (std::vector<double>{0, 0, 0, 235}));
  s->RenderStyle = kStyleSingleColourFill;
  recorder.Clear();
  RenderItem* item = Item(ObjectKind::Wall, wall, wall, 0, Square());
  // Off the main floors a wall darkens towards v = 0: at v = 1 it is the second colour.
  item->faces->vertices[0].v = 1.0f;
  DrawItemFacesImmediate(item, 0);
  EXPECT_EQ(FirstColour(recorder), (std::vector<double>{200, 200, 200, 235}));
  recorder.Clear();
  DrawItemFacesImmediate(Item(900, wall, wall, 0, Square()), 0);
  // An item of kind 900 ignores both colours and sends black with a fixed alpha as a mask: 128 in
  // the fill style, and 0 in the textured style below.
  EXPECT_EQ(FirstColour(recorder), (std::vector<double>{0, 0, 0, 128}));
  s->RenderStyle = kStyleTextured;
  recorder.Clear();
  DrawItemFacesImmediate(Item(900, wall, wall, 0, Square()), 0);
  EXPECT_EQ(FirstColour(recorder), (std::vector<double>{0, 0, 0, 0}));
}

// Tells position from name by giving the second floor the name that sounds like the first; a
// lookup by name would swap the two results.
TEST_F(FinalFacesTest, GradientFollowsTheFloorsPlaceNotItsName) {
  while (CountLayers() < 2) AppendLayer(CreateLayer("Floor", 1, 1, nullptr));
  LayerRecord* first = LayerAtPosition(0);
  LayerRecord* second = LayerAtPosition(1);
  std::strcpy(first->name, "Ground");
  std::strcpy(second->name, "First Floor");
  ObjectRecord* wall = Object(ObjectKind::Wall);
  const auto colours = [&](LayerRecord* layer) {
    wall->layer = layer;
    RenderItem* item = Item(ObjectKind::Wall, wall, wall, 0, Square());
    // At v = 0 the two rules are furthest apart: the wall's own gives the full value V, kind 0's
    // the darkest value W.
    item->faces->vertices[0].v = 0.0f;
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawItemFacesImmediate(item, 0);
    return FirstColour(recorder);
  };
  // At v = 0 a wall on the first floor keeps its value; on the second, named "First Floor", it
  // takes kind 0's rule and darkens.
  const auto ground = colours(first);
  const auto upper = colours(second);
  EXPECT_GT(ground[0], upper[0]);
  wall->layer = nullptr;
}

TEST_F(FinalFacesTest, EveryDrawnItemAdvancesTheRenderProgressOnce) {
  // Static, so that the callback below can count without capturing anything.
  static int ticks = 0;
  // The initialiser of a static runs once per process, so a repeated run of the test needs this
  // reset.
  ticks = 0;
  SetRenderProgressTick([] { ++ticks; });
  ObjectRecord* wall = Object(ObjectKind::Wall);
  DrawItemFacesImmediate(Item(ObjectKind::Wall, wall, wall, 0, Square()), 0);
  DrawOutlineFacesImmediate(Item(1, wall, wall, 0, Square()), 0);
  DrawItemFacesImmediate(Item(ObjectKind::Excavation, wall, wall, 0, Square()), 0);  // not drawn
  // Takes the callback away so that draws in later tests do not run it.
  SetRenderProgressTick(nullptr);
  // Three items are handed over, but the excavation is skipped before it counts, leaving two.
  EXPECT_EQ(ticks, 2);
}

}  // namespace

namespace {

// Gathered, the faces of many items go out as one run of triangles a texture state, with the
// state set once a batch: no generator switch an item (their coordinates come with the corners)
// and no normal a corner (no final pass lights its faces). In the kept lists of a final frame
// each of those calls would be replayed in every pass.
TEST_F(FinalFacesTest, GatheredItemsGoOutAsOneRunAStateWithoutCallsAnItem) {
  ObjectRecord* door = Object(ObjectKind::Door);
  door->kindData = new OpeningData{};
  constexpr int kItems = 40;
  std::vector<RenderItem*> items;
  for (int k = 0; k < kItems; ++k) {
    // The two texture states alternate from item to item, the worst order for batching: one run an
    // item would make 80 runs, and merging only neighbours would save nothing.
    items.push_back(Item(1, door, door, kWood, Square()));  // a casing: generated coordinates
    items.push_back(Item(12, door, door, 0, Square()));     // an untextured face
  }
  // Passes the calls on to the context, since the state check at the end asks GL itself.
  GlRecorder recorder;
  BeginFinalFaceGathering();
  for (RenderItem* item : items) {
    if (item->kind == 1) DrawOutlineFacesImmediate(item, 0);
    else DrawItemFacesImmediate(item, 0);
  }
  // The batches are sent here and not by the drawers, so the counts below mean something only
  // after this call.
  EndFinalFaceGathering();
  EXPECT_EQ(recorder.Count("glBegin"), 2u);  // the textured batch and the untextured one
  // Each square becomes two triangles, so 80 items give 6 * 2 * 40 = 480 vertices; merging the
  // runs must not lose any.
  EXPECT_EQ(SentVertices(recorder).size(), size_t(6 * 2 * kItems));
  EXPECT_EQ(recorder.Count("glNormal3fv") + recorder.Count("glNormal3f"), 0u);
  EXPECT_EQ(recorder.Count("glTexGeni") + recorder.Count("glTexGenfv"), 0u);
  const auto disables = ArgsOf(recorder, "glDisable");
  // One switch-off for the whole gathering, where drawing item by item would repeat it for each.
  EXPECT_EQ(std::count(disables.begin(), disables.end(), std::vector<double>{GL_TEXTURE_GEN_S}), 1);
  ExpectTextureStateOff("the batches");
  // The test allocated this data itself, so it frees it as its real type and then clears the
  // pointer, leaving the door with nothing dangling.
  delete static_cast<OpeningData*>(door->kindData);
  door->kindData = nullptr;
}

}  // namespace
