// The modeller's operation and edit doors: every code over one model of selected, locked, grouped,
// nested, unselected and hidden-layer objects, against the model afterwards and the flags the
// dispatcher reads; and the workers behind them (nudge by plane and view, flip, duplicate and
// mirror, group and ungroup, the layer moves, the selection of the copies, the picture copy).
#include "apps/shapewright/model/model_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/shapewright/model/extrude_revolve.h"
#include "apps/shapewright/model/model_bounds.h"
#include "core/records/operation_dispatch.h"
#include "apps/shapewright/model/point_transforms.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/testing/model_fixture.h"
#include "platform/gdi/gdi.h"

namespace {

// Everything of an object the doors may change, members included, as text.
void Describe(std::ostringstream& out, const ModelObject* o) {
  // Colours are represented by their red channel alone, and a null layer prints as "-". Mapping
  // plane, pen style and texture coordinates are not printed, so a digest cannot show a change in
  // them; such fields need an expectation of their own.
  out << "[" << o->kind << " c" << int(o->closed) << " " << o->colour.red << "/" << o->fillColour.red << " m"
      << o->mappingMode << " r" << o->rows << " f" << o->facing << " L" << (o->layer ? o->layer->name : "-") << ":";
  for (const ModelPoint* p = o->firstPoint; p; p = p->next) {
    // The selection bit is part of the text, so a door that merely deselects something also counts
    // as having changed the model.
    out << " (" << int(p->selected) << int(p->locked) << int(p->detectable);
    // Each axis prints as position, in handle, out handle. Streams round floats to six significant
    // digits by default, which hides smaller differences.
    for (int k = 0; k < 3; ++k) out << " " << p->position[k] << "," << p->inHandle[k] << "," << p->outHandle[k];
    out << ")";
  }
  // Members follow their group inside its brackets, so moving a member to another group changes
  // the text even when its points stay the same.
  for (const ModelObject* m = o->firstMember; m; m = m->next) Describe(out, m);
  out << "]";
}

// Holds no addresses, so digests taken before and after an operation can be compared as long as
// the object itself still exists.
std::string Digest(const ModelObject* o) {
  std::ostringstream out;
  Describe(out, o);
  return out.str();
}

// The doors report through process-wide flags and counters rather than return values, so the
// fixture clears these around each test; otherwise one test would read the answer of the test
// before it.
class ModelDoorsTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    OperationChangedFlag = SceneRebuildFlag = GroupLimitFlag = 0;
    GroupCounter = GroupRowCounter = 0;
    GroupUnderConstruction = nullptr;
    FlipCentre[0] = FlipCentre[1] = 0.0f;
    // The general cases run with perspective on and a tilted, turned view, yet expect plain nudge
    // directions. The effect of the view angles is tested apart, with perspective off.
    PerspectiveOn = 1;
    ViewTiltDegrees = 20.0f, ViewTurnDegrees = 330.0f;
  }
  void TearDown() override {
    OperationChangedFlag = SceneRebuildFlag = GroupLimitFlag = 0;
    GroupCounter = GroupRowCounter = 0;
    // The pointer may still name a group in this test's document, so it is dropped before the base
    // fixture takes its turn.
    GroupUnderConstruction = nullptr;
    ModelFixture::TearDown();
  }
  // Sets the flags directly. SetObjectSelection with mode 1 would pass over points that are not
  // detectable, and the tests want the whole tree selected whatever that flag says.
  static void SelectAll(ModelObject* o) { ForEachPointInTree(o, [](ModelPoint* p) { p->selected = 1; }); }
  // AppendModelMember gives the member the layer its group has at that moment, so a group must
  // have its own layer before members are added to it.
  ModelObject* Member(ModelObject* group, int16_t kind, std::initializer_list<ModelXYZ> points) {
    ModelObject* m = Make(kind, points, 0, kind == ModelObjectKind::Group ? 0 : 1, false);
    AppendModelMember(m, group);
    return m;
  }
  // The model every door case starts from: on the active layer a selected open path A, a selected
  // and locked closed square L, a selected group G (a path M1 and a nested group NG holding a path
  // M2) and an unselected path U; on a hidden second layer a selected path H.
  struct Model {
    // Borrowed pointers into the document. The case loop frees the objects at the end of each
    // round, so a Model must not be used beyond its own case.
    ModelObject *a, *l, *g, *m1, *ng, *m2, *u, *h;
    ModelLayer *first, *hidden;
  };
  // The first layer ends up holding A, L, G, U in that order. The checks depend on it: copies
  // appended behind these four are found at indices 4, 5 and 6.
  Model Build() {
    Model m{};
    m.first = document_->firstLayer;
    m.a = Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {10, -10, 0}, {20, 0, 0}});
    m.l = Make(ModelObjectKind::ClosedPath, {{40, 0, 0}, {50, 0, 0}, {50, 0, 10}, {40, 0, 10}}, 1);
    m.g = Make(ModelObjectKind::Group, {}, 0, 0);
    m.m1 = Member(m.g, ModelObjectKind::OpenPath, {{0, 0, 30}, {10, 0, 30}, {20, 0, 40}});
    m.ng = Member(m.g, ModelObjectKind::Group, {});
    m.m2 = Member(m.ng, ModelObjectKind::OpenPath, {{5, 0, 50}, {15, 0, 50}, {25, 0, 55}});
    m.u = Make(ModelObjectKind::OpenPath, {{100, 0, 0}, {110, 0, 0}, {120, 0, 10}});
    // A group has no points of its own here, so G counts as selected only through the points of M1
    // and M2 that this tree walk reaches.
    for (ModelObject* o : {m.a, m.l, m.g}) SelectAll(o);
    ForEachPointInTree(m.l, [](ModelPoint* p) { p->locked = 1; });
    // The layer is invisible but selectable, and H on it is selected. The visible flag is thus the
    // one reason for a door to pass H by, and ignoring that flag would show up as a change to H.
    m.hidden = CreateLayerForModeller("Hidden", 0, 1, nullptr);
    AppendModelLayer(document_, m.hidden);
    // The null colours leave the record's defaults in place. NewModelObject neither links the
    // object nor takes a row count, which is why both follow below.
    m.h = NewModelObject(ModelObjectKind::OpenPath, 0, 0, nullptr, nullptr, 1, 6, 0, nullptr, nullptr, nullptr,
                         nullptr, m.hidden, nullptr);
    for (float x : {0.0f, 10.0f, 20.0f}) {
      const float at[3] = {x, 0, 0};
      // The selected argument is 1, and AppendModelPoint also raises the point count that the
      // constructor leaves alone.
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 1, 0, nullptr, at, nullptr, nullptr, m.h), m.h);
    }
    m.h->rows = 1;
    AppendObjectToModelLayer(m.h, m.hidden);
    // Appending points and members does not update any box, so the extents are measured once
    // everything is in place. The box checks would otherwise start from stale values.
    for (ModelLayer* l = document_->firstLayer; l; l = l->next)
      for (ModelObject* o = l->firstObject; o; o = o->next) RecomputeModelObjectExtents(o);
    return m;
  }
  // Covers layer names, the order of objects and their contents. Equal digests before and after a
  // code are the proof used for "nothing changes".
  std::string WholeDigest() const {
    std::string all;
    for (const ModelLayer* l = document_->firstLayer; l; l = l->next) {
      all += std::string("{") + l->name;
      for (const ModelObject* o = l->firstObject; o; o = o->next) all += Digest(o);
      all += "}";
    }
    return all;
  }
  // Lists top-level objects alone; members must be reached through their group. Grouping three
  // objects therefore shortens this list although nothing is freed.
  static std::vector<ModelObject*> Objects(ModelLayer* l) {
    std::vector<ModelObject*> v;
    for (ModelObject* o = l->firstObject; o; o = o->next) v.push_back(o);
    return v;
  }
};

// Chooses the data pointer handed to the door. kNone passes null, with which the colour, nudge,
// move and duplicate codes are expected to report no change.
enum class Data { kNone, kSettings, kTransform, kRecord };

// Every code of both doors, and one that neither knows, on the same model.
TEST_F(ModelDoorsTest, EveryCodeOnTheModel) {
  // One row of the table. edit picks the door, changed is the expected OperationChangedFlag, and a
  // null check demands that the whole digest stay the same. prepare runs after the model is built
  // but before the digests are taken, so its own changes are not held against the code.
  struct Case {
    const char* name;
    bool edit;
    int32_t code;
    Data data;
    bool changed;
    std::function<void(const Model&)> check;
    std::function<void(const Model&)> prepare = nullptr;
  };
  // One record shared by the transform cases. The loop refills it each round, so nothing a case
  // writes into it reaches the next.
  PointTransformRecord transform{};
  // A foot measures 72 units here, as the duplicate case shows, so a quarter foot is 72 / 4 = 18.
  const float nudge = ModelNudgeDistance(settings());
  ASSERT_FLOAT_EQ(nudge, 18.0f) << "a quarter foot at the default scale";
  const Case cases[] = {
      {"the group count", false, kModelCmdCountGroups, Data::kNone, false,
       [](const Model&) {
         // U comes after G in the list but is not selected; a count taken for it would have put
         // the counter back to 0.
         EXPECT_EQ(GroupCounter, 2) << "the last tree counted: G and NG";
         EXPECT_EQ(GroupLimitFlag, 0);
       }},
      {"the object colour", false, kModelCmdObjectColor, Data::kSettings, true,
       [](const Model& m) {
         // 257 is the red part of ObjectColourChoice, which the loop sets before calling the door.
         // The objects start from red 0.
         EXPECT_EQ(m.a->colour.red, 257);
         EXPECT_EQ(m.l->fillColour.red, 257) << "a locked object takes the colour too";
         EXPECT_EQ(m.m2->colour.red, 257);
         EXPECT_EQ(m.u->colour.red, 0);
         EXPECT_EQ(m.h->colour.red, 0) << "a hidden layer is passed by";
       }},
      {"the object colour without data", false, kModelCmdObjectColor, Data::kNone, false,
       [](const Model& m) { EXPECT_EQ(m.a->colour.red, 0); }},
      {"flip horizontally", false, kModelCmdFlipHorizontal, Data::kNone, true,
       [](const Model& m) {
         // Mirroring about FlipCentre[0] = 10 takes x to 2 * 10 - x: A goes from 0 to 20, L from
         // 40 to -20 and M2 from 5 to 15.
         EXPECT_FLOAT_EQ(m.a->firstPoint->position[0], 20.0f);
         EXPECT_FLOAT_EQ(m.l->firstPoint->position[0], -20.0f) << "flips change locked objects";
         EXPECT_FLOAT_EQ(m.m2->firstPoint->position[0], 15.0f);
         // Entry 4 of the box is the high x. A spans 0 to 20 and mirrors onto the same span.
         EXPECT_FLOAT_EQ(m.a->box3d.v[4], 20.0f);
       }},
      {"flip vertically", false, kModelCmdFlipVertical, Data::kNone, true,
       [](const Model& m) {
         // The second centre value is used: 2 * 20 - 30 = 10.
         EXPECT_FLOAT_EQ(m.m1->firstPoint->position[2], 10.0f) << "the floor's vertical axis is z, about 20";
         EXPECT_FLOAT_EQ(m.a->firstPoint->next->position[1], -10.0f) << "y stays";
       }},
      {"nudge up", false, kModelCmdNudgeUp, Data::kSettings, true,
       [nudge](const Model& m) {
         // Up on the floor plane is towards negative z, so a start of 0 becomes -18 and M2's 50
         // becomes 32.
         EXPECT_FLOAT_EQ(m.a->firstPoint->position[2], -nudge);
         EXPECT_FLOAT_EQ(m.l->firstPoint->position[2], 0.0f) << "locked";
         EXPECT_FLOAT_EQ(m.m2->firstPoint->position[2], 50.0f - nudge);
         EXPECT_EQ(SceneRebuildFlag, 1);
       }},
      {"nudge right", false, kModelCmdNudgeRight, Data::kSettings, true,
       [nudge](const Model& m) { EXPECT_FLOAT_EQ(m.a->firstPoint->position[0], nudge); }},
      {"nudge without data", false, kModelCmdNudgeLeft, Data::kNone, false,
       [](const Model& m) {
         EXPECT_FLOAT_EQ(m.a->firstPoint->position[0], 0.0f);
         EXPECT_EQ(SceneRebuildFlag, 1) << "the rebuild flag comes first";
       }},
      {"smooth", false, kModelCmdSmooth, Data::kNone, true,
       [](const Model& m) {
         // Smoothing gives A's middle point a tangent, while the same point of the unselected U
         // keeps its zero handle.
         EXPECT_FLOAT_EQ(m.a->firstPoint->next->outHandle[0], 10.0f);
         EXPECT_EQ(m.a->kind, ModelObjectKind::OpenPath);
         EXPECT_EQ(m.u->firstPoint->next->outHandle[0], 0.0f);
       }},
      {"unsmooth", false, kModelCmdUnsmooth, Data::kNone, true,
       [](const Model& m) { EXPECT_EQ(m.a->kind, ModelObjectKind::OpenPath); }},
      {"planar mapping", false, kModelCmdPlanarMapping, Data::kNone, true,
       [](const Model& m) {
         EXPECT_EQ(m.a->mappingMode, 0);
         EXPECT_EQ(m.a->mappingPlane, 1) << "A lies in x-y";
       }},
      {"surface mapping", false, kModelCmdSurfaceMapping, Data::kNone, true,
       [](const Model& m) {
         EXPECT_EQ(m.a->mappingMode, 1);
         EXPECT_EQ(m.m2->mappingMode, 1);
         EXPECT_EQ(m.u->mappingMode, 0);
       }},
      {"move", false, kOperationMove, Data::kTransform, true,
       [](const Model& m) {
         // The offset is (5, 7, 9). In the floor plane its first and third parts are applied and
         // the 7 is left out, hence (5, 0, 9).
         EXPECT_FLOAT_EQ(m.a->firstPoint->position[0], 5.0f);
         EXPECT_FLOAT_EQ(m.a->firstPoint->position[1], 0.0f) << "y is across the floor plane";
         EXPECT_FLOAT_EQ(m.a->firstPoint->position[2], 9.0f);
         EXPECT_FLOAT_EQ(m.l->firstPoint->position[0], 40.0f) << "locked points stay";
         // Entry 1 of the box is the low x. The group's members started at 0, so after the move it
         // has to read 5.
         EXPECT_FLOAT_EQ(m.g->box3d.v[1], 5.0f) << "the group's box follows its members";
       }},
      {"move without data", false, kOperationMove, Data::kNone, false,
       [](const Model& m) { EXPECT_FLOAT_EQ(m.a->firstPoint->position[0], 0.0f); }},
      {"resize", false, kOperationResize, Data::kTransform, true,
       [](const Model& m) { EXPECT_FLOAT_EQ(m.a->firstPoint->next->position[0], 20.0f); }},
      {"skew leaves the change to its tool", false, kOperationSkew, Data::kTransform, false,
       [](const Model& m) {
         // The corner goes from x 20 to 30 at z 20, half a unit across for each unit of z. M1's
         // first point lies at z 30 and so moves from 0 to 15, although the changed flag stays 0.
         EXPECT_FLOAT_EQ(m.m1->firstPoint->position[0], 15.0f);
         EXPECT_EQ(SceneRebuildFlag, 1);
       }},
      {"rotate leaves the change to its tool", false, kOperationRotate, Data::kTransform, false,
       [](const Model& m) {
         // A quarter turn about the origin takes (20, 0, 0) to (0, 0, -20). The angle is a rounded
         // half pi, so the comparison needs a tolerance.
         EXPECT_NEAR(m.a->firstPoint->next->next->position[0], 0.0f, 1e-3);
         EXPECT_NEAR(m.a->firstPoint->next->next->position[2], -20.0f, 1e-3);
       }},
      {"the view-change note", false, kModelOperationViewChange, Data::kNone, false, nullptr},
      {"select", false, kModelOperationSelect, Data::kNone, false,
       [](const Model& m) {
         // The preparation deselected M1, but M2 was still selected, which keeps G selected as a
         // whole; the code must then bring M1 back.
         EXPECT_TRUE(m.m1->firstPoint->selected) << "a selected group's members all become selected";
         EXPECT_FALSE(IsModelObjectSelected(m.u));
       },
       [](const Model& m) { SetObjectSelection(m.m1, 2); }},
      {"the common properties", false, kOperationMergeProperties, Data::kSettings, false,
       [this](const Model&) {
         // The door leaves its result in the settings, so it is read back from there. U and H have
         // red 0 against the 7 of the others, and had either been merged, penColourSame would not
         // be 1.
         const CommonObjectProperties r = ReadCommonProperties(settings());
         EXPECT_EQ(r.first, 0);
         EXPECT_EQ(r.penColourSame, 1) << "the unselected and the hidden object are not merged";
         EXPECT_EQ(r.penColour.red, 7);
       },
       [this](const Model& m) {
         CommonObjectProperties r{};
         CaptureDefaultModelProperties(settings(), &r);
         // The merge starts from properties already stored in the settings, so the defaults are
         // written there first.
         WriteCommonProperties(settings(), r);
         for (ModelObject* o : {m.a, m.l, m.g, m.m1, m.ng, m.m2}) o->colour = ModelRGB16{7, 7, 7};
       }},
      {"unknown operation", false, kModelCmdGridSize, Data::kSettings, false, nullptr},
      {"delete", true, kModelCmdClear, Data::kSettings, true,
       [](const Model& m) {
         // A and G have been freed by now, so only the surviving pointers are compared and m.a and
         // m.g are not followed.
         EXPECT_EQ(Objects(m.first), (std::vector<ModelObject*>{m.l, m.u})) << "the locked one stays";
         EXPECT_EQ(Objects(m.hidden), std::vector<ModelObject*>{m.h});
       }},
      {"cut", true, kModelCmdDeleteSelection, Data::kSettings, true,
       [](const Model& m) { EXPECT_EQ(Objects(m.first), (std::vector<ModelObject*>{m.l, m.u})); }},
      {"the census", true, kModelCmdCensusSelection, Data::kNone, false,
       [](const Model&) {
         // The counter has another meaning under this code: it holds the three selected top-level
         // objects A, L and G, where the group count left the number of groups in a tree.
         EXPECT_EQ(GroupCounter, 3);
         EXPECT_EQ(GroupRowCounter, 2) << "A and L have one row";
       }},
      {"duplicate", true, kModelCmdDuplicateObject, Data::kSettings, true,
       [](const Model& m) {
         // Four originals and three copies. The copies of A, L and G stand behind U in source
         // order, and neither U nor H is copied.
         const std::vector<ModelObject*> all = Objects(m.first);
         ASSERT_EQ(all.size(), 7u);
         EXPECT_FLOAT_EQ(all[4]->firstPoint->position[0], 72.0f) << "a foot across";
         EXPECT_FLOAT_EQ(all[4]->firstPoint->position[2], -72.0f) << "and a foot up the floor";
         EXPECT_EQ(all[6]->kind, ModelObjectKind::Group);
         // The path leads through the copied NG to the copied M2: its x of 5 plus a foot of 72
         // gives 77, so the offset reaches nested members exactly once.
         EXPECT_FLOAT_EQ(all[6]->firstMember->next->firstMember->firstPoint->position[0], 77.0f);
         EXPECT_FLOAT_EQ(all[6]->box3d.v[1], 72.0f) << "the copied group's box";
         EXPECT_EQ(Objects(m.hidden).size(), 1u);
       }},
      {"mirror horizontally", true, kModelCmdMirrorHorizontal, Data::kSettings, true,
       [](const Model& m) {
         const std::vector<ModelObject*> all = Objects(m.first);
         ASSERT_EQ(all.size(), 7u);
         // The copy is mirrored about 10, taking x 0 to 20, and is not shifted by the foot that a
         // plain duplicate moves.
         EXPECT_FLOAT_EQ(all[4]->firstPoint->position[0], 20.0f);
         EXPECT_FALSE(IsModelObjectSelected(all[4])) << "the copy is left deselected";
         EXPECT_FLOAT_EQ(m.a->firstPoint->position[0], 0.0f) << "the source stays";
       }},
      {"mirror vertically", true, kModelCmdMirrorVertical, Data::kSettings, true,
       [](const Model& m) {
         const std::vector<ModelObject*> all = Objects(m.first);
         ASSERT_EQ(all.size(), 7u);
         // The copy of M1 starts from z 30, and 2 * 20 - 30 = 10.
         EXPECT_FLOAT_EQ(all[6]->firstMember->firstPoint->position[2], 10.0f);
       }},
      {"duplicate without data", true, kModelCmdDuplicateObject, Data::kNone, false, nullptr},
      {"group", true, kModelCmdGroup, Data::kSettings, true,
       [](const Model& m) {
         // A, L and G have become members, which leaves U and the new group at the end of the
         // list. G stays whole inside it as a nested group.
         const std::vector<ModelObject*> all = Objects(m.first);
         ASSERT_EQ(all.size(), 2u);
         EXPECT_EQ(all[0], m.u);
         ModelObject* group = all[1];
         EXPECT_EQ(group->kind, ModelObjectKind::Group);
         EXPECT_EQ(group->firstMember, m.a);
         EXPECT_EQ(m.g->parentGroup, group);
         EXPECT_EQ(m.m2->layer, m.first);
         EXPECT_EQ(Objects(m.hidden), std::vector<ModelObject*>{m.h});
       }},
      {"ungroup", true, kModelCmdUngroup, Data::kSettings, true,
       [](const Model& m) {
         // G's members go to the end of the layer in their member order. A and L are selected too
         // but are no groups, so they keep their places.
         EXPECT_EQ(Objects(m.first), (std::vector<ModelObject*>{m.a, m.l, m.u, m.m1, m.ng}));
         EXPECT_EQ(m.m1->parentGroup, nullptr);
         EXPECT_EQ(m.m2->parentGroup, m.ng) << "only one level is dissolved";
         EXPECT_FALSE(IsModelObjectSelected(m.ng));
       }},
      {"to the last visible layer", true, kModelEditToLastVisibleLayer, Data::kNone, false,
       [](const Model& m) {
         // The hidden layer is the last one but is skipped, so the objects are put at the end of
         // the layer they were already on. The opposite move places them in front one by one,
         // which reverses them to G, L, A.
         EXPECT_EQ(Objects(m.first), (std::vector<ModelObject*>{m.u, m.a, m.l, m.g}));
         EXPECT_FALSE(IsModelObjectSelected(m.a));
         EXPECT_EQ(SceneRebuildFlag, 1);
       }},
      {"to the first visible layer", true, kModelEditToFirstVisibleLayer, Data::kNone, false,
       [](const Model& m) { EXPECT_EQ(Objects(m.first), (std::vector<ModelObject*>{m.g, m.l, m.a, m.u})); }},
      {"unknown edit", true, kModelCmdFlipHorizontal, Data::kSettings, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh model because several codes free, relink or regroup its objects.
    const Model m = Build();
    if (c.prepare) c.prepare(m);
    // The group case leaves this pointing at a group which the clean-up of its round has freed.
    GroupUnderConstruction = nullptr;
    // U and H must stay the same under most codes, so their text is kept apart from that of the
    // whole model.
    const std::string untouched = Digest(m.u) + Digest(m.h);
    const std::string before = WholeDigest();
    // The two centres differ, as do the offsets and scales below, so a door that mixes up its axes
    // gives a wrong number instead of a lucky match.
    FlipCentre[0] = 10.0f, FlipCentre[1] = 20.0f;
    ObjectColourChoice = ModelRGB16{257, 514, 771};
    GroupIntoMemberLayer = 1;
    transform = PointTransformRecord{};
    transform.offset[0] = 5, transform.offset[1] = 7, transform.offset[2] = 9;
    transform.scale[0] = 2, transform.scale[1] = 3, transform.scale[2] = 1;
    transform.angle = 3.14159265f / 2;
    transform.oldCorner[0] = 20, transform.oldCorner[2] = 20;
    transform.newCorner[0] = 30, transform.newCorner[2] = 20;
    // Freeing the previous case's objects sets SceneRebuildFlag to 1, so the flags are cleared
    // here, just before the call whose answer they are to carry.
    OperationChangedFlag = SceneRebuildFlag = 0;
    GroupCounter = GroupRowCounter = 0;
    void* data = c.data == Data::kSettings ? static_cast<void*>(settings())
                 : c.data == Data::kTransform ? static_cast<void*>(&transform)
                                              : nullptr;
    if (c.edit) ApplyEditToLayers(document_->firstLayer, c.code, data);
    else ApplyOperationToLayers(document_->firstLayer, 1, c.code, data);
    EXPECT_EQ(OperationChangedFlag, c.changed ? 1 : 0);
    if (c.check) c.check(m);
    else EXPECT_EQ(WholeDigest(), before) << "nothing changes";
    // These four codes relink the layers' lists, and their own checks compare the resulting lists
    // directly.
    if (c.code != kModelCmdUngroup && c.code != kModelCmdGroup && c.code != kModelEditToLastVisibleLayer &&
        c.code != kModelEditToFirstVisibleLayer) {
      EXPECT_EQ(Digest(m.u) + Digest(m.h), untouched) << "unselected and hidden objects stay";
    }
    while (document_->firstLayer->next) FreeModelLayer(document_, document_->firstLayer->next);
    while (document_->firstLayer->firstObject) FreeModelObject(document_->firstLayer->firstObject);
  }
}

// The shape operations hand their records on whole (the 17-float operation record, the revolve
// record): 6004 gives every selected one-row object a second row and reports the change, after
// which 6007 and revolve find only meshes and change nothing.
TEST_F(ModelDoorsTest, ExtrudeAndRevolveCodesPassTheirRecords) {
  Build();
  // The same model carries through all three calls: the later codes are tested on the meshes that
  // the first one leaves.
  const std::string before = WholeDigest();
  ModelOperationRecord record{};
  record.transform.scale[0] = 2, record.extra = 10;
  ApplyOperationToLayers(document_->firstLayer, 1, kOperationSecondRow, &record);
  EXPECT_EQ(OperationChangedFlag, 1);
  EXPECT_EQ(SceneRebuildFlag, 1);
  const std::string extruded = WholeDigest();
  EXPECT_NE(extruded, before);
  EXPECT_EQ(document_->firstLayer->firstObject->rows, 2);
  // The flag is still 1 from the second row. Cleared here, a 0 at the end speaks for 6007 and
  // revolve.
  OperationChangedFlag = 0;
  ModelRevolveRecord revolve{};
  ApplyOperationToLayers(document_->firstLayer, 1, kModelCmdExtrude, &record);
  ApplyOperationToLayers(document_->firstLayer, 1, kModelCmdRevolve, &revolve);
  EXPECT_EQ(WholeDigest(), extruded);
  EXPECT_EQ(OperationChangedFlag, 0);
}

// A tree of 26 group records (itself included) is more than Group takes; 25 are not.
TEST_F(ModelDoorsTest, TheGroupLimitCountsEveryGroupOfATree) {
  // 25 and 26 stand on either side of the limit, so an off-by-one in the comparison fails one of
  // the two rounds.
  for (int groups : {25, 26}) {
    SCOPED_TRACE(groups);
    ModelObject* top = Make(ModelObjectKind::Group, {}, 0, 0);
    ModelObject* inner = top;
    // Starts at 1 because the top group is already the first record. Each new group is nested in
    // the one before it, which tests depth and not just a count of direct members.
    for (int i = 1; i < groups; ++i) inner = Member(inner, ModelObjectKind::Group, {});
    // Groups have no points, and selection lives in points. Without this path nothing in the tree
    // would be selected.
    Member(inner, ModelObjectKind::OpenPath, {{0, 0, 0}, {1, 0, 0}});
    SelectAll(top);
    GroupLimitFlag = 0;
    ApplyOperationToLayers(document_->firstLayer, 1, kModelCmdCountGroups, nullptr);
    EXPECT_EQ(GroupLimitFlag, groups > 25 ? 1 : 0);
    // Frees the whole chain, so the next round counts a tree of its own.
    FreeModelObject(top);
  }
}

// The nudge by the draw plane and the view: the bottom, back and right views turn the axis round.
// Snap to grid off nudges by a hair of the design's unit.
TEST_F(ModelDoorsTest, NudgeByPlaneAndView) {
  // axis is 0, 1 or 2 for x, y or z, and sign is the expected direction along it under the given
  // plane, tilt and turn.
  struct Case {
    int16_t plane;
    float tilt, turn;
    int32_t code;
    int axis;
    float sign;
  };
  // In plane 1, left is -x seen from the front and +x at a turn of 180. In plane 2 a tilt of 270
  // reverses up and down but not right, so each view turns one axis and leaves the other.
  const Case cases[] = {
      {1, 0, 0, kModelCmdNudgeUp, 1, -1},      {1, 0, 0, kModelCmdNudgeLeft, 0, -1},
      {1, 0, 180, kModelCmdNudgeLeft, 0, 1},   {1, 0, 180, kModelCmdNudgeRight, 0, -1},
      {2, 90, 0, kModelCmdNudgeUp, 2, -1},     {2, 270, 0, kModelCmdNudgeUp, 2, 1},
      {2, 270, 0, kModelCmdNudgeDown, 2, -1},  {2, 270, 0, kModelCmdNudgeRight, 0, 1},
      {3, 0, 270, kModelCmdNudgeLeft, 2, -1},  {3, 0, 90, kModelCmdNudgeLeft, 2, 1},
      {3, 0, 90, kModelCmdNudgeDown, 1, 1},
  };
  PerspectiveOn = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.plane << " " << c.turn << " " << c.code);
    settings()->Set<int16_t>(ModelField::kDrawPlane, c.plane);
    ViewTiltDegrees = c.tilt, ViewTurnDegrees = c.turn;
    ModelObject* o = Make(ModelObjectKind::OpenPath, {{1, 2, 3}, {4, 5, 6}});
    o->firstPoint->selected = 1;  // as point selection leaves it: only the selected point moves
    const float d = ModelNudgeDistance(settings());
    ApplyOperationToLayers(document_->firstLayer, 1, c.code, settings());
    const float start[3] = {1, 2, 3}, other[3] = {4, 5, 6};
    for (int k = 0; k < 3; ++k) {
      // The other two coordinates must be exactly as before, so a nudge that leaks into a second
      // axis is caught.
      EXPECT_FLOAT_EQ(o->firstPoint->position[k], start[k] + (k == c.axis ? c.sign * d : 0));
      EXPECT_FLOAT_EQ(o->firstPoint->next->position[k], other[k]);
    }
    FreeModelObject(o);
  }
  settings()->Set<uint8_t>(ModelField::kSnapToGrid, 0);
  // With the grid off the step is about 0.06 units, against 18 with it on.
  EXPECT_FLOAT_EQ(ModelNudgeDistance(settings()), 0.000833333f * 72.0f);
}

// The flip of a point with handles (1, 2, 3) and (4, 5, 6) horizontally in the front plane about
// 10: x 4 becomes 16, the handles' x components change sign.
TEST_F(ModelDoorsTest, FlipMirrorsPositionAndHandles) {
  // Plane 1 has x across, so a horizontal flip must leave y and z alone.
  settings()->Set<int16_t>(ModelField::kDrawPlane, 1);
  ModelObject* o = Make(ModelObjectKind::OpenPath, {{4, 7, 8}, {0, 0, 0}});
  ModelPoint* p = o->firstPoint;
  p->selected = 1;
  const float in[3] = {1, 2, 3}, out[3] = {4, 5, 6};
  for (int k = 0; k < 3; ++k) p->inHandle[k] = in[k], p->outHandle[k] = out[k];
  FlipCentre[0] = 10;
  // Called directly instead of through the door, with 1 for horizontal: 2 * 10 - 4 = 16.
  FlipModelObject(o, 1);
  EXPECT_FLOAT_EQ(p->position[0], 16.0f);
  // Handles are offsets from their point, so they change sign. Mirrored about the centre like a
  // position, 1 would have become 19.
  EXPECT_FLOAT_EQ(p->inHandle[0], -1.0f);
  EXPECT_FLOAT_EQ(p->outHandle[0], -4.0f);
  EXPECT_FLOAT_EQ(p->outHandle[1], 5.0f);
  // Flipped along with the other, this point would have gone from 0 to 20.
  EXPECT_FLOAT_EQ(p->next->position[0], 0.0f) << "an unselected point stays";
  EXPECT_FLOAT_EQ(o->box3d.v[4], 16.0f);
}

// Regression: a duplicate lost its source's smoothing and reflectivity, which every other field
// of the object came over with. Three copies of offsets (1, -1) form a chain from the source.
TEST_F(ModelDoorsTest, DuplicateCopiesEveryFieldAndChainsItsCopies) {
  settings()->Set<int16_t>(ModelField::kDuplicateCount, 3);
  ModelObject* o = Make(ModelObjectKind::ClosedPath, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1);
  // These values differ from what a new object would be expected to hold, so a field missing from
  // the copy cannot pass by default.
  o->smooth = 1, o->reflectivity = 0.75f, o->materialId = 50001, o->opacity = 128, o->mappingMode = 1;
  o->colour = ModelRGB16{1, 2, 3}, o->fillColour = ModelRGB16{4, 5, 6};
  o->firstPoint->materialA = 7;
  SelectAll(o);
  ApplyEditToLayers(document_->firstLayer, kModelCmdDuplicateObject, settings());
  const std::vector<ModelObject*> all = Objects(document_->firstLayer);
  ASSERT_EQ(all.size(), 4u);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const ModelObject* c = all[static_cast<size_t>(i)];
    EXPECT_EQ(c->smooth, 1);
    EXPECT_FLOAT_EQ(c->reflectivity, 0.75f);
    EXPECT_EQ(c->materialId, 50001);
    EXPECT_EQ(c->opacity, 128);
    EXPECT_EQ(c->mappingMode, 1);
    EXPECT_EQ(c->colour.blue, 3);
    EXPECT_EQ(c->fillColour.red, 4);
    EXPECT_EQ(c->pointCount, 3);
    EXPECT_EQ(c->firstPoint->materialA, 7);
    // Each copy is offset from the one before it: 72, 144 and 216 along x, and the same downwards
    // along z.
    EXPECT_FLOAT_EQ(c->firstPoint->position[0], 72.0f * i);
    EXPECT_FLOAT_EQ(c->firstPoint->position[2], -72.0f * i);
    EXPECT_FALSE(IsModelObjectSelected(c)) << "copies come unselected; the dispatcher selects them";
    EXPECT_EQ(c->facing, 1) << "from its first three points";
  }
  EXPECT_FLOAT_EQ(o->firstPoint->position[0], 0.0f) << "the source stays";
  EXPECT_TRUE(IsModelObjectSelected(o));
}

// Group and ungroup keep the objects' layer, colours and materials; the new group takes the
// members' layer, or the active one when they came from several.
TEST_F(ModelDoorsTest, GroupAndUngroupKeepLayersColoursAndMaterials) {
  ModelLayer* second = CreateLayerForModeller("Second", 1, 1, nullptr);
  AppendModelLayer(document_, second);
  ModelObject* a = Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {5, 0, 0}});
  ModelObject* b = Make(ModelObjectKind::OpenPath, {{10, 0, 0}, {15, 0, 0}});
  // AppendObjectToModelLayer does not take an object out of its old list. Without the unlinking
  // the first layer would still lead to objects that belong to the second.
  UnlinkModelObject(a);
  UnlinkModelObject(b);
  AppendObjectToModelLayer(a, second);
  AppendObjectToModelLayer(b, second);
  a->colour = ModelRGB16{9, 9, 9}, b->materialId = 3;
  SelectAll(a), SelectAll(b);
  // With 1 the group goes to the layer of its members, here the second; the active layer is the
  // first.
  GroupIntoMemberLayer = 1;
  ApplyEditToLayers(document_->firstLayer, kModelCmdGroup, settings());
  ASSERT_NE(GroupUnderConstruction, nullptr);
  // The door returns nothing, and the new group is found through this global.
  ModelObject* group = GroupUnderConstruction;
  EXPECT_EQ(group->layer, second);
  EXPECT_EQ(second->firstObject, group);
  EXPECT_EQ(group->firstMember, a);
  // Members keep the order they had on the layer.
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->layer, second);
  // The group has a colour and pen style of its own instead of taking those of its members, which
  // ungrouping must later give back unchanged.
  EXPECT_EQ(group->colour.red, 65535);
  EXPECT_EQ(group->penStyle, 6);
  GroupUnderConstruction = nullptr;
  OperationChangedFlag = 0;
  ApplyEditToLayers(document_->firstLayer, kModelCmdUngroup, settings());
  EXPECT_EQ(OperationChangedFlag, 1);
  EXPECT_EQ(Objects(second), (std::vector<ModelObject*>{a, b}));
  EXPECT_EQ(a->colour.red, 9);
  EXPECT_EQ(b->materialId, 3);
  EXPECT_FALSE(IsModelObjectSelected(a));
  // Ungroup of an object that is no group changes nothing and says so.
  SelectAll(a);
  OperationChangedFlag = 0;
  ApplyEditToLayers(document_->firstLayer, kModelCmdUngroup, settings());
  EXPECT_EQ(OperationChangedFlag, 0);
  // From several layers the group goes to the active layer.
  ModelObject* c = Make(ModelObjectKind::OpenPath, {{20, 0, 0}, {25, 0, 0}});
  // c lies on the active layer and a on the second, so the selection now spans two layers. b was
  // deselected by the ungrouping and stays out.
  SelectAll(c);
  GroupIntoMemberLayer = 0;
  ApplyEditToLayers(document_->firstLayer, kModelCmdGroup, settings());
  ASSERT_NE(GroupUnderConstruction, nullptr);
  EXPECT_EQ(GroupUnderConstruction->layer, document_->activeLayer);
  EXPECT_EQ(a->parentGroup, GroupUnderConstruction);
  // Joining the group moves a from the second layer to the active one, since a member has its
  // group's layer.
  EXPECT_EQ(a->layer, document_->activeLayer);
  EXPECT_EQ(c->parentGroup, GroupUnderConstruction);
}

// 5105 and 5106 with no visible layer to take the object leave it where it is.
TEST_F(ModelDoorsTest, LayerMovesWithoutAVisibleTargetKeepTheObject) {
  for (int32_t code : {kModelEditToLastVisibleLayer, kModelEditToFirstVisibleLayer}) {
    SCOPED_TRACE(code);
    ModelObject* o = Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {5, 0, 0}});
    SelectAll(o);
    document_->firstLayer->visible = 0;
    // The object's own worker is called here, because the door would pass by the hidden layer and
    // never reach the object.
    ApplyEditToModelObject(o, code, nullptr);
    EXPECT_EQ(document_->firstLayer->firstObject, o);
    EXPECT_EQ(o->layer, document_->firstLayer);
    // Made visible again, because the next round uses the same layer.
    document_->firstLayer->visible = 1;
    FreeModelObject(o);
  }
}

// The objects beyond the count are the new ones, over all layers; with a count per layer the
// copies at the end of each layer are found.
TEST_F(ModelDoorsTest, SelectingTheObjectsAfterACount) {
  ModelLayer* second = CreateLayerForModeller("Second", 1, 1, nullptr);
  AppendModelLayer(document_, second);
  ModelObject* a = Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {5, 0, 0}});
  ModelObject* b = Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {5, 0, 0}});
  UnlinkModelObject(b);
  AppendObjectToModelLayer(b, second);
  SelectAll(a), SelectAll(b);
  EXPECT_EQ(CountModelObjectsByLayer(), (std::vector<int32_t>{1, 1}));
  // Counted through the layers in order, a is the first object and b lies beyond the count of 1.
  // Those within the count are deselected.
  SelectObjectsAfterCount(1);
  EXPECT_FALSE(IsModelObjectSelected(a));
  EXPECT_TRUE(IsModelObjectSelected(b));
  SelectAll(a);
  // Must be taken before the duplicate, since the copies are recognised by lying beyond these
  // numbers.
  const std::vector<int32_t> before = CountModelObjectsByLayer();
  ApplyEditToLayers(document_->firstLayer, kModelCmdDuplicateObject, settings());
  SelectObjectsAfterLayerCounts(before);
  const std::vector<ModelObject*> first = Objects(document_->firstLayer), other = Objects(second);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(other.size(), 2u);
  EXPECT_FALSE(IsModelObjectSelected(a));
  EXPECT_FALSE(IsModelObjectSelected(b));
  // A single total would fail here: the order is a, its copy, b, its copy, and after a total of 2
  // the selection would be b and its copy.
  EXPECT_TRUE(IsModelObjectSelected(first[1]));
  EXPECT_TRUE(IsModelObjectSelected(other[1]));
}

// A picture panel's copy gets a picture of its own, metafile included; freeing either frees only
// its own.
TEST_F(ModelDoorsTest, APicturePanelsPictureIsCopiedAndFreed) {
  ModelObject* o = Make(ModelObjectKind::PicturePanel, {{0, 0, 0}, {5, 0, 0}});
  // The object owns this record from here on; FreeObjectKindData, which FreeModelObject calls too,
  // releases it.
  o->kindData = new ModelPictureRecord{3, {1, 2, 3, 4}, 5, nullptr};
  // With a null file name the metafile is kept in memory, and closing the device context yields
  // the handle.
  HDC dc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  o->kindData->metafile = CloseEnhMetaFile(dc);
  const float none[2] = {0, 0};
  ModelObject* copy = DuplicateModelObject(o, nullptr, nullptr, none, 1, kModelCmdDuplicateObject);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->kindData, nullptr);
  EXPECT_NE(copy->kindData, o->kindData);
  EXPECT_EQ(copy->kindData->second, 5);
  EXPECT_FLOAT_EQ(copy->kindData->corners[3], 4.0f);
  EXPECT_NE(copy->kindData->metafile, nullptr);
  // Two owners of one handle would each delete it, so the copy must have its own.
  EXPECT_NE(copy->kindData->metafile, o->kindData->metafile);
  FreeModelObject(copy);
  EXPECT_NE(o->kindData, nullptr);
  // The pointer has to be null afterwards, because freeing the object later passes through the
  // same function again.
  FreeObjectKindData(o);
  EXPECT_EQ(o->kindData, nullptr);
  // The outline kinds 1 to 7 keep no kind data in a copy.
  o->kind = ModelObjectKind::RegularPolygon;
  o->kindData = new ModelPictureRecord{};
  ModelObject* polygon = DuplicateModelObject(o, nullptr, nullptr, none, 1, kModelCmdDuplicateObject);
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->kindData, nullptr);
}

// A move of several surface-mapped objects maps each over the design box as the move left it.
// Each was mapped as it moved, over a box of the design half moved (the first object's over a box
// holding the others where they were), and the whole design was measured again per object.
TEST_F(ModelDoorsTest, AMoveMapsSurfaceMappedObjectsOverTheBoxItLeaves) {
  ModelObject* left = Make(ModelObjectKind::ClosedPath, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, 1);
  ModelObject* right = Make(ModelObjectKind::ClosedPath, {{40, 0, 0}, {50, 0, 0}, {50, 0, 10}, {40, 0, 10}}, 1);
  for (ModelObject* o : {left, right}) {
    o->mappingMode = 1;
    SelectAll(o);
  }
  // Brings the boxes and mapping up to date for the starting place, so that what is read later
  // comes from the move.
  RecomputeAllObjects();
  PointTransformRecord move{};
  move.offset[0] = 100.0f;
  // A scale of 1 keeps the record a plain shift.
  move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
  ApplyOperationToLayers(document_->firstLayer, 1, kOperationMove, &move);
  std::vector<float> mapped;
  for (ModelObject* o : {left, right})
    for (ModelPoint* p = o->firstPoint; p; p = p->next) mapped.insert(mapped.end(), {p->texU, p->texV});
  // Mapping everything afresh from the settled model gives the reference that the move's own
  // mapping has to equal exactly.
  RecomputeAllObjects();
  std::vector<float> fresh;
  for (ModelObject* o : {left, right})
    for (ModelPoint* p = o->firstPoint; p; p = p->next) fresh.insert(fresh.end(), {p->texU, p->texV});
  EXPECT_EQ(mapped, fresh);
  // The design now spans x 100 to 150, so x 100 maps to 0 and x 150 to 1. Measured while the right
  // square was still at 40, the box would have run from 40 to 110 and put the first point at 60 /
  // 70.
  EXPECT_FLOAT_EQ(left->firstPoint->texU, 0.0f);
  EXPECT_FLOAT_EQ(right->firstPoint->next->texU, 1.0f);
}

}  // namespace
