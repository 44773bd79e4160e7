// The scene face cache: the items and faces each kind of object gives in each view mode, the
// triangles of large polygons (through the tessellator and, for self-crossing outlines, the ear
// clipping), normals and texture coordinates, the picking list against the drawing list, the pick
// of a cube's front face, and the cache's discard.
#include "apps/shapewright/editor/scene_faces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/extrude_revolve.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/hit_tests.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "platform/base/paths.h"
#include "apps/shapewright/testing/model_fixture.h"
#include "core/geometry/geometry.h"
#include "core/geometry/view_transform.h"

namespace {

class SceneFacesTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    DiscardSceneFaceCache();
    SceneVisibleArea = {};
    SceneOutputMode = SceneDragging = 0;
    SceneMostFaceVertices = 1 << 20;
    settings()->Set<int16_t>(ModelField::kCurveSteps, 5);
    ViewMode(1);
    Look(0, 0);
  }
  void TearDown() override {
    DiscardSceneFaceCache();
    SceneMostFaceVertices = 1 << 20;
    ModelFixture::TearDown();
  }
  void ViewMode(int16_t mode) { settings()->Set<int16_t>(ModelField::kViewMode, mode); }

  // A closed hexagon in the front plane, capped.
  ModelObject* Hexagon() {
    ModelObject* o = Make(ModelObjectKind::ClosedPath,
                          {{0, 0, 0}, {40, 0, 0}, {60, -30, 0}, {40, -60, 0}, {0, -60, 0}, {-20, -30, 0}}, 1);
    o->capped = 1;
    return o;
  }
  // A box of two square rows (front at z = 30, back at z = -30), closed and capped.
  ModelObject* Box(int16_t kind = ModelObjectKind::ClosedPath) {
    ModelObject* o = Make(kind,
                          {{-30, 0, 30}, {30, 0, 30}, {30, 0, -30}, {-30, 0, -30},
                           {-30, -60, 30}, {30, -60, 30}, {30, -60, -30}, {-30, -60, -30}},
                          1, 2);
    o->capped = 1;
    return o;
  }
  // Three rows of three points whose edges and rungs bow out through their handles.
  ModelObject* CurvedMesh() {
    ModelObject* o = Make(ModelObjectKind::OpenCurvePath,
                          {{0, 0, 0}, {40, 0, 0}, {80, 0, 0}, {0, -40, 0}, {40, -40, 10}, {80, -40, 0},
                           {0, -80, 0}, {40, -80, 0}, {80, -80, 0}},
                          0, 3);
    o->capped = 0;
    for (ModelPoint* p = o->firstPoint; p; p = p->next) p->outHandle[2] = 20, p->inHandle[2] = -20;
    return o;
  }

  struct Counts {
    int items = 0, faces = 0;
    std::vector<int16_t> kinds, primitives;
    int texturedItems = 0, texturedVertices = 0;
  };
  static Counts Count(const SceneItem* list) {
    Counts c;
    for (const SceneItem* i = list; i; i = i->next) {
      ++c.items;
      c.kinds.push_back(i->kind);
      c.primitives.push_back(i->primitive);
      if (i->capTexture.id || i->sideTexture.id) ++c.texturedItems;
      for (const SceneFace* f = i->firstFace; f; f = f->next) {
        ++c.faces;
        for (int32_t k = 0; k < f->vertexCount; ++k)
          if (f->vertices[k].u != 0.0f || f->vertices[k].v != 0.0f) ++c.texturedVertices;
      }
    }
    return c;
  }
};

// The items and faces of each kind of object, by the cases the cache has to keep apart.
TEST_F(SceneFacesTest, ItemsAndFacesOfEachObjectKind) {
  struct Case {
    const char* name;
    int16_t viewMode;
    std::function<void()> make;
    int items, faces;
    std::vector<int16_t> kinds;  // of every item, or empty: each of kind 7
    int16_t primitive;           // of every item
  };
  const Case cases[] = {
      // One cap item whose six vertices become four triangles.
      {"closed capped outline", 1, [this] { Hexagon(); }, 1, 4, {kSceneCapItem},
       kScenePolygon},
      {"open path, wire-frame mode", 1,
       [this] { Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {40, 0, 0}, {40, -40, 0}}); }, 0, 0, {},
       kScenePolygon},
      // In the rendered mode the outline shows as a line strip (not cut into triangles).
      {"open path, rendered mode", 2,
       [this] {
         Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {40, 0, 0}, {40, -40, 0}, {0, -40, 0}, {-20, -20, 0}});
       },
       1, 1, {kSceneCapItem}, kSceneLineStrip},
      // Four patches of five steps: twenty quad items.
      {"curved mesh of three rows", 1, [this] { CurvedMesh(); }, 20, 20, {},
       kScenePolygon},
      // One item: the four side quads and both caps.
      {"closed capped flat box, wire-frame mode", 1, [this] { Box(); }, 1, 6,
       {kSceneCapItem}, kScenePolygon},
      // Every face an item of its own in the rendered mode.
      {"closed capped flat box, rendered mode", 2, [this] { Box(); }, 6, 6,
       {kSceneSideItem, kSceneSideItem, kSceneSideItem, kSceneSideItem, kSceneCapItem,
        kSceneCapItem},
       kScenePolygon},
      // Opacity is the renderer's to sort by: the items are the same.
      {"translucent box", 1, [this] { Box()->opacity = 100; }, 1, 6, {kSceneCapItem},
       kScenePolygon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (document_->activeLayer->firstObject) FreeModelObject(document_->activeLayer->firstObject);
    DiscardSceneFaceCache();
    ViewMode(c.viewMode);
    c.make();
    ASSERT_EQ(BuildSceneFaceCache(), c.items > 0);
    for (const SceneItem* list : {SceneFaces.currentList, SceneFaces.drawingList}) {
      const Counts n = Count(list);
      EXPECT_EQ(n.items, c.items);
      EXPECT_EQ(n.faces, c.faces);
      if (c.kinds.empty())
        for (int16_t k : n.kinds) EXPECT_EQ(k, kSceneSideItem);
      else
        EXPECT_EQ(n.kinds, c.kinds);
      for (int16_t p : n.primitives) EXPECT_EQ(p, c.primitive);
      if (c.viewMode == 1) {
        EXPECT_EQ(n.texturedItems, 0) << "no texture ids in the wire-frame mode";
        EXPECT_EQ(n.texturedVertices, 0) << "no texture coordinates in the wire-frame mode";
      }
    }
  }
}

// Every face lies in its plane (a x + b y + c z = d at each vertex), its normal is not null, and
// its box holds its vertices; a cap's triangles keep its side and owner.
TEST_F(SceneFacesTest, FacesLieInTheirPlanes) {
  Look(20, 30, 1);
  ModelObject* box = Box();
  ASSERT_TRUE(BuildSceneFaceCache());
  int caps = 0;
  for (const SceneItem* i = SceneFaces.currentList; i; i = i->next)
    for (const SceneFace* f = i->firstFace; f; f = f->next) {
      const float length = std::sqrt(f->normal[0] * f->normal[0] + f->normal[1] * f->normal[1] +
                                     f->normal[2] * f->normal[2]);
      EXPECT_GT(length, 0.0f);
      EXPECT_EQ(f->key, box);
      EXPECT_EQ(f->active, 1);
      if (f->side == kSceneCapSide) ++caps;
      for (int32_t k = 0; k < f->vertexCount; ++k) {
        const SceneVertex& v = f->vertices[k];
        EXPECT_NEAR(f->normal[0] * v.x + f->normal[1] * v.y + f->normal[2] * v.z, f->planeD,
                    1e-3f * std::fabs(f->planeD) + 0.5f * length);
        EXPECT_GE(v.x, f->box.v[1]);
        EXPECT_LE(v.x, f->box.v[4]);
        EXPECT_GE(v.y, f->box.v[0]);
        EXPECT_LE(v.y, f->box.v[3]);
      }
    }
  EXPECT_EQ(caps, 2);
}

// In the rendered mode a flat patch's quad runs u from the row distance over the row length at
// its first edge to the next point's at its second, v from 1 to 0; the item takes the point's
// materials.
TEST_F(SceneFacesTest, QuadTextureCoordinatesFollowTheRowValues) {
  ViewMode(2);
  ModelObject* o = Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {40, 0, 0}, {0, -40, 0}, {40, -40, 0}}, 0, 2);
  o->capped = 0;
  ModelPoint* a = PointAt(o, 0);
  ModelPoint* c = PointAt(o, 1);
  a->rowDistance = 10, a->rowLength = 40, c->rowDistance = 30;
  PointAt(o, 2)->rowDistance = 10;
  PointAt(o, 3)->rowDistance = 30;
  a->materialA = 850;
  ASSERT_TRUE(BuildSceneFaceCache());
  const SceneItem* item = SceneFaces.currentList;
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->capTexture.id, 850);
  const SceneFace* f = item->firstFace;
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->vertexCount, 4);
  // Vertices Q0 (A), Q1 (B), Q2 (D), Q3 (C).
  const float expectU[4] = {0.25f, 0.25f, 0.75f, 0.75f}, expectV[4] = {1, 0, 0, 1};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(f->vertices[k].u, expectU[k], 1e-4) << k;
    EXPECT_NEAR(f->vertices[k].v, expectV[k], 1e-4) << k;
  }
}

// A segment whose start lies behind the perspective eye adds the start cut at the eye and its end;
// the end takes the end's texture coordinates and the start those the visible share of the run
// gives; a segment wholly behind adds nothing; one in front adds its end alone.
TEST_F(SceneFacesTest, SegmentsCutAtTheEyeCarryTheirTextureCoordinates) {
  const float savedDistance = PerspectiveDistance, tilt = ViewTiltDegrees, turn = ViewTurnDegrees;
  const uint8_t savedPerspective = PerspectiveOn;
  PerspectiveDistance = 600, PerspectiveOn = 1;
  ViewTiltDegrees = 20, ViewTurnDegrees = 330;
  Look(20, 330, 1);
  // The model point farthest toward the eye along z, and its depth in view.
  const auto depth = [](const float m[3]) {
    const ViewTransformState& v = ViewTransform;
    float x = m[0], y = m[1], z = m[2];
    ProjectPointToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                       v.origin[2], 1);
    return z;
  };
  const float end[3] = {0, 0, 0};
  float behind[3] = {0, 0, 2000}, farther[3] = {0, 0, 2400};
  if (depth(behind) < depth(end)) behind[2] = -2000, farther[2] = -2400;
  ASSERT_GT(depth(behind), PerspectiveDistance) << "the start lies behind the eye";
  const float ts[2] = {0, 0}, te[2] = {1, 0.5f};
  SceneVertex* array = nullptr;
  int32_t bytes = 0;
  ASSERT_EQ(AppendProjectedSegment(&array, behind, end, &bytes, ts, te, true), 2);
  EXPECT_FLOAT_EQ(array[1].u, 1.0f);
  EXPECT_FLOAT_EQ(array[1].v, 0.5f);
  // The cut start lies on the run from the end back toward the start, short of it.
  EXPECT_GT(array[0].u, 0.0f);
  EXPECT_LT(array[0].u, 1.0f);
  EXPECT_NEAR(array[0].v, array[0].u * 0.5f, 1e-5);
  EXPECT_EQ(AppendProjectedSegment(&array, farther, behind, &bytes, ts, te, true), 0);
  EXPECT_EQ(AppendProjectedSegment(&array, end, end, &bytes, ts, te, false), 1);
  EXPECT_EQ(bytes, 3 * int32_t(sizeof(SceneVertex)));
  EXPECT_EQ(array[2].u, 0.0f) << "no texture asked for";
  std::free(array);
  PerspectiveDistance = savedDistance, PerspectiveOn = savedPerspective;
  ViewTiltDegrees = tilt, ViewTurnDegrees = turn;
}

// In the rendered mode a curved edge's vertices take their texture coordinates from the owner's
// mapping rectangle by its mapping plane: x and y, x and z, or z and y, over the rectangle's spans.
TEST_F(SceneFacesTest, CurvedEdgesMapTheirTextureByTheMappingPlane) {
  ViewMode(2);
  ModelObject* o = Make(ModelObjectKind::ClosedCurvePath, {{0, 0, 0}, {40, 0, 10}, {40, -40, 20}}, 1);
  for (ModelPoint* p = o->firstPoint; p; p = p->next) p->outHandle[0] = 15, p->inHandle[1] = -15;
  // minV, minU, maxV, maxU
  o->mappingRectCopy.v[0] = -40, o->mappingRectCopy.v[1] = 0, o->mappingRectCopy.v[2] = 20, o->mappingRectCopy.v[3] = 40;
  const int steps = 5;
  for (int16_t plane : {1, 2, 3}) {
    SCOPED_TRACE(plane);
    o->mappingPlane = plane;
    int32_t count = o->pointCount;
    SceneVertex* v = BuildOutlineVertices(o->firstPoint, &count, false);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(count, 3 * steps);
    int32_t k = 0;
    for (ModelPoint* p = o->firstPoint; p; p = p->next) {
      const ModelPoint* q = p->next ? p->next : o->firstPoint;
      float c[3][4];
      for (int a = 0; a < 3; ++a)
        HermiteCoefficients(p->position[a], p->outHandle[a], q->position[a], q->inHandle[a], &c[a][0], &c[a][1],
                            &c[a][2], &c[a][3]);
      for (int i = 1; i <= steps; ++i, ++k) {
        const float t = float(i) / steps;
        float m[3];
        for (int a = 0; a < 3; ++a) m[a] = EvaluateCubic(c[a][0], c[a][1], c[a][2], c[a][3], t, t * t, t * t * t);
        const float across = plane == 3 ? m[2] : m[0], up = plane == 2 ? m[2] : m[1];
        EXPECT_NEAR(v[k].u, (across - 0) / 40.0f, 1e-3) << k;
        EXPECT_NEAR(v[k].v, (up + 40) / 60.0f, 1e-3) << k;
      }
    }
    std::free(v);
  }
}

// The picking list is projected with the view's perspective, the drawing list without: the same
// faces, each vertex where the design view shows the model point (or would without perspective).
TEST_F(SceneFacesTest, PickingListHasThePerspectiveTheDrawingListLacks) {
  Look(25, 40, 1);
  ModelObject* o = Make(ModelObjectKind::ClosedPath, {{-30, 0, 20}, {30, 0, 20}, {30, -50, 20}, {-30, -50, 20}}, 1);
  o->capped = 1;
  ASSERT_TRUE(BuildSceneFaceCache());
  const SceneFace* picked = SceneFaces.currentList ? SceneFaces.currentList->firstFace : nullptr;
  const SceneFace* drawn = SceneFaces.drawingList ? SceneFaces.drawingList->firstFace : nullptr;
  ASSERT_NE(picked, nullptr);
  ASSERT_NE(drawn, nullptr);
  ASSERT_EQ(picked->vertexCount, drawn->vertexCount);
  // The quad's vertices start at the second point (each edge adds its end).
  ModelPoint* p = o->firstPoint->next;
  for (int32_t k = 0; k < picked->vertexCount; ++k, p = p->next ? p->next : o->firstPoint) {
    float shown[3];
    ProjectModelPointToView(p->position, shown);
    EXPECT_NEAR(picked->vertices[k].x, shown[0], 1e-2);
    EXPECT_NEAR(picked->vertices[k].y, shown[1], 1e-2);
    ViewTransform.perspective = 0;
    ProjectModelPointToView(p->position, shown);
    ViewTransform.perspective = 1;
    EXPECT_NEAR(drawn->vertices[k].x, shown[0], 1e-2);
    EXPECT_NEAR(drawn->vertices[k].y, shown[1], 1e-2);
  }
  EXPECT_TRUE(picked->vertices[0].x != drawn->vertices[0].x || picked->vertices[0].y != drawn->vertices[0].y);
}

// A press on the middle of a box seen from the front picks the box through its front face (the
// nearest), at the front face's depth; a press beside it picks nothing.
TEST_F(SceneFacesTest, ThePickFindsTheFrontFaceOfABox) {
  ViewMode(2);
  ModelObject* box = Box();
  // The box seen from the front: its front cap at z = 30 turned into view.
  ModelObject* other = Make(ModelObjectKind::ClosedPath, {{200, 0, 0}, {240, 0, 0}, {240, -40, 0}}, 1);
  other->capped = 1;
  Look(0, 0);
  ASSERT_TRUE(BuildSceneFaceCache());
  const float middle[3] = {0, -30, 30};
  float at[3];
  ProjectModelPointToView(middle, at);
  ModelToolHitRecord hit;
  hit.viewX = int32_t(std::lround(at[0])), hit.viewY = int32_t(std::lround(at[1]));
  int16_t side = -1;
  ASSERT_TRUE(PickFrontFaceAtPoint(SceneFaces.currentList, &hit, &side));
  EXPECT_EQ(hit.hitObject, box);
  EXPECT_NEAR(hit.hitPosition[2], 30.0f, 0.5f) << "the front, not the back at -30";
  ModelToolHitRecord beside;
  beside.viewX = hit.viewX, beside.viewY = hit.viewY - 400;
  EXPECT_FALSE(PickFrontFaceAtPoint(SceneFaces.currentList, &beside, &side));
}

// A self-crossing outline is cut by the ear clipping, without invented vertices; when its ears
// run out it keeps the triangles found, and the cache counts it (once in each list).
TEST_F(SceneFacesTest, SelfCrossingOutlinesGoThroughTheEarClipping) {
  // A bow tie with a notch: the tessellator would need the crossing point.
  ModelObject* o = Make(ModelObjectKind::ClosedPath,
                        {{0, 0, 0}, {60, -60, 0}, {60, 0, 0}, {30, -10, 0}, {0, -60, 0}}, 1);
  o->capped = 1;
  ASSERT_TRUE(BuildSceneFaceCache());
  int triangles = 0;
  for (const SceneFace* f = SceneFaces.currentList->firstFace; f; f = f->next) {
    ASSERT_EQ(f->vertexCount, 3);
    ++triangles;
    for (int k = 0; k < 3; ++k) {
      bool corner = false;
      for (ModelPoint* p = o->firstPoint; p; p = p->next) {
        float v[3];
        ProjectModelPointToView(p->position, v);
        if (std::fabs(v[0] - f->vertices[k].x) < 1e-3 && std::fabs(v[1] - f->vertices[k].y) < 1e-3) corner = true;
      }
      EXPECT_TRUE(corner) << "every triangle corner is an outline corner";
    }
  }
  EXPECT_EQ(triangles, 1);
  EXPECT_EQ(SceneFaces.partialFaces, 2);
  DiscardSceneFaceCache();
  EXPECT_EQ(SceneFaces.partialFaces, 0);
}

// The vertex array of an outline that cannot grow any more drops the face and all it gathered:
// once a grown array failed, the next edge used to start a new array of its own, and the cap was
// made of the last edges alone.
TEST_F(SceneFacesTest, AnOutlineThatCannotGrowGivesNoFace) {
  Hexagon();
  // Room for half the outline's vertices: the other half alone would still make a triangle.
  SceneMostFaceVertices = 3;
  EXPECT_FALSE(BuildSceneFaceCache());
  EXPECT_EQ(SceneFaces.currentList, nullptr);
  EXPECT_EQ(SceneFaces.drawingList, nullptr);
  SceneMostFaceVertices = 1 << 20;
  EXPECT_TRUE(BuildSceneFaceCache());
}

// Whatever changes the model drops the faces before the next build or pick, so that no face points
// at a record that went: an operation of the door, a recorded step, an object freed, a file read,
// another design, a layer hidden.
TEST_F(SceneFacesTest, EveryChangeOfTheModelDropsTheFaces) {
  struct Case {
    const char* name;
    std::function<void()> change;
    int itemsAfter;
  };
  const std::string cube = casarix::ToProgramPath(std::string(SHAPEWRIGHT_TESTDATA) + "/cube.QOB");
  const Case cases[] = {
      {"an operation", [this] { ApplyOperationToLayers(document_->firstLayer, 0, kModelCmdNudgeUp, settings()); }, 1},
      {"a recorded step", [] { PushUndoStateForModeller("step"); }, 1},
      {"an object freed", [this] { FreeModelObject(document_->activeLayer->firstObject); }, 0},
      {"a file read", [&cube] { ASSERT_TRUE(ReadModelObjectFile(cube.c_str())); }, -1},
      {"another design",
       [this] {
         FreeModelDocument(document_);
         ActiveModel = document_ = CreateModelDocument();
       },
       0},
      {"a layer hidden", [this] { HideViewLayers(nullptr), document_->activeLayer->visible = 0; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    document_->activeLayer->visible = 1;
    while (document_->activeLayer->firstObject) FreeModelObject(document_->activeLayer->firstObject);
    Hexagon();
    ASSERT_TRUE(BuildSceneFaceCache());
    SceneRebuildFlag = 0;
    c.change();
    BuildSceneFaceCache();
    int items = 0;
    for (const SceneItem* i = SceneFaces.currentList; i; i = i->next, ++items) {
      bool known = false;
      for (ModelLayer* l = document_->firstLayer; l; l = l->next)
        for (ModelObject* o = l->firstObject; o; o = o->next) known = known || o == i->owner;
      EXPECT_TRUE(known) << "every item's owner is an object of the design";
    }
    if (c.itemsAfter >= 0) EXPECT_EQ(items, c.itemsAfter);
    else EXPECT_GT(items, 0);
  }
}

// Faces wholly outside the visible part of the view are dropped, except in output mode; a hidden
// layer gives nothing; the discard empties both lists and clears the changed flag.
TEST_F(SceneFacesTest, CullingHiddenLayersAndTheDiscard) {
  Hexagon();
  SceneVisibleArea = {5000, 5000, 100, 100};
  EXPECT_FALSE(BuildSceneFaceCache());
  SceneOutputMode = 1;
  EXPECT_TRUE(BuildSceneFaceCache());
  SceneOutputMode = 0;
  SceneVisibleArea = {};
  DiscardSceneFaceCache();
  document_->activeLayer->visible = 0;
  EXPECT_FALSE(BuildSceneFaceCache());
  document_->activeLayer->visible = 1;
  ASSERT_TRUE(BuildSceneFaceCache());
  SceneChanged = 1;
  DiscardSceneFaceCache();
  EXPECT_EQ(SceneFaces.currentList, nullptr);
  EXPECT_EQ(SceneFaces.drawingList, nullptr);
  EXPECT_EQ(SceneChanged, 0);
}

// A circle revolved a whole turn into a ring was shaded with spikes: the curved patches between
// its rings took the outline's handles as the tangents across the rings and its in-handles
// backwards, so their faces left the ring's surface. Every corner of a patch's faces lies on the
// edge curves of the rings it joins, as the rings' own outlines give them.
TEST_F(SceneFacesTest, RevolvedRingFacesLieOnTheEdgeCurvesOfItsRings) {
  settings()->Set<int16_t>(ModelField::kDrawPlane, 1);
  Look(20, 30);
  // A circle of radius 10 about (30, 0, 0) across the turning plane, its handles the tangents of
  // its quarter arcs in the direction it runs.
  const float r = 10, h = 1.657f * r;
  ModelObject* o = Make(ModelObjectKind::ClosedCurvePath, {{40, 0, 0}, {30, 0, -10}, {20, 0, 0}, {30, 0, 10}}, 1);
  o->capped = 1;
  const float tangents[4][3] = {{0, 0, -h}, {-h, 0, 0}, {0, 0, h}, {h, 0, 0}};
  int k = 0;
  for (ModelPoint* p = o->firstPoint; p; p = p->next, ++k)
    for (int a = 0; a < 3; ++a) p->inHandle[a] = p->outHandle[a] = tangents[k][a];
  ModelRevolveRecord record{};
  record.sweep = 2 * 3.14159265f;
  RevolveModelObject(o, &record);
  ASSERT_EQ(o->rows, 17);
  ASSERT_EQ(o->pointCount, 4 * 17);
  std::vector<SceneVertex> onCurves;
  float extent = 0;
  ModelPoint* rowStart = o->firstPoint;
  for (int row = 0; row < o->rows; ++row) {
    int32_t n = 4;
    SceneVertex* v = BuildOutlineVertices(rowStart, &n, false);
    ASSERT_NE(v, nullptr);
    onCurves.insert(onCurves.end(), v, v + n);
    std::free(v);
    for (int i = 0; i < 4; ++i) rowStart = rowStart->next;
  }
  for (const SceneVertex& v : onCurves)
    extent = std::max({extent, std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
  ASSERT_TRUE(BuildSceneFaceCache());
  int quads = 0, off = 0;
  for (const SceneItem* i = SceneFaces.currentList; i; i = i->next)
    for (const SceneFace* f = i->firstFace; f; f = f->next) {
      if (f->side != kScenePatchSide) continue;
      ++quads;
      for (int32_t c = 0; c < f->vertexCount; ++c) {
        float nearest = 1e30f;
        for (const SceneVertex& q : onCurves)
          nearest = std::min(nearest, std::hypot(f->vertices[c].x - q.x, f->vertices[c].y - q.y,
                                                 f->vertices[c].z - q.z));
        if (nearest > 1e-3f * extent) ++off;
      }
    }
  // Sixteen turns of four curved patches, each cut into five quads.
  EXPECT_EQ(quads, 16 * 4 * 5);
  EXPECT_EQ(off, 0) << "corners off the rings' edge curves";
}

}  // namespace
