// The modeller's records: points added and removed, rows, layers and their menus, moving the
// selection, and the settings of a new design.
#include "apps/shapewright/model/model_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "apps/shapewright/model/model_settings.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/ui.h"

namespace {

// Each test gets a fresh document that is also the active model, with non-metric units and an
// empty message box log, so no test depends on what another left behind.
class ModelRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With a responder set, a message box is answered with IDOK at once instead of waiting for a
    // user, and it is still logged, so tests can count the boxes and read their text.
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
    ModellerMetricUnits = false;
    ActiveModel = document_ = CreateModelDocument();
  }
  void TearDown() override {
    // ActiveModel points at this test's document again before the free, whatever the test made
    // active in between.
    ActiveModel = document_;
    FreeModelDocument(document_);
    casarix::SetMessageBoxResponder(nullptr);
  }
  // Builds a flat grid of rows times perRow points and puts it in the active layer. Columns are 10
  // apart in x. Rows are 5 apart in y unless ys gives one height per row, so ys must hold at least
  // rows values. Points are appended row by row: column c of row r is number r * perRow + c,
  // counted from 0.
  ModelObject* Mesh(int rows, int perRow, const float* ys = nullptr) {
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, document_->activeLayer, nullptr);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < perRow; ++c) {
        const float at[3] = {10.0f * c, ys ? ys[r] : 5.0f * r, 0};
        AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, o), o);
      }
    // The constructor call above is the same for every shape of mesh, so the row count is set
    // here. The row tests need it to tell where one row ends and the next begins.
    o->rows = static_cast<int16_t>(rows);
    AppendObjectToModelLayer(o, document_->activeLayer);
    return o;
  }
  ModelDocument* document_ = nullptr;
};

// A point made in one copy of another is the one NewModelPoint makes of its kind, selection,
// lock, handles, position and fourth triple: every other field as a new point has it, whatever
// the source held there.
TEST_F(ModelRecordsTest, APointMadeLikeAnotherIsANewPoint) {
  ModelObject* owner = Mesh(1, 2);
  const float in[3] = {1, 2, 3}, at[3] = {4, 5, 6}, out[3] = {7, 8, 9}, fourth[3] = {10, 11, 12};
  // The source lives on the stack and is in no list. It only serves as something to copy from.
  ModelPoint source;
  source.kind = ModelPointKind::Corner, source.selected = 1, source.detectable = 0, source.locked = 1;
  std::memcpy(source.inHandle, in, sizeof in), std::memcpy(source.position, at, sizeof at);
  std::memcpy(source.outHandle, out, sizeof out), std::memcpy(source.fourthTriple, fourth, sizeof fourth);
  // Links to a real point are planted here, because a plain copy of the struct would carry them
  // over and the prev and next checks below would then fail.
  source.prev = source.next = owner->firstPoint;
  // Values chosen to stand out, in fields that must not follow the source into the new point.
  source.materialA = 5, source.materialB = 6, source.texU = 0.5f, source.texV = 0.25f;
  source.rowDistance = 7, source.rowLength = 8;
  ModelPoint* like = NewModelPointLike(&source, owner);
  ModelPoint* made = NewModelPoint(source.kind, source.selected, source.locked, in, at, out, fourth, owner);
  ASSERT_NE(like, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(like->prev, made->prev);
  EXPECT_EQ(like->next, made->next);
  EXPECT_EQ(like->kind, made->kind);
  EXPECT_EQ(like->selected, made->selected);
  EXPECT_EQ(like->detectable, made->detectable);
  EXPECT_EQ(like->locked, made->locked);
  EXPECT_EQ(like->owner, made->owner);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(like->inHandle[k], made->inHandle[k]);
    EXPECT_EQ(like->position[k], made->position[k]);
    EXPECT_EQ(like->outHandle[k], made->outHandle[k]);
    EXPECT_EQ(like->fourthTriple[k], made->fourthTriple[k]);
  }
  EXPECT_EQ(like->materialA, made->materialA);
  EXPECT_EQ(like->materialB, made->materialB);
  EXPECT_EQ(like->texU, made->texU);
  EXPECT_EQ(like->texV, made->texV);
  EXPECT_EQ(like->rowDistance, made->rowDistance);
  EXPECT_EQ(like->rowLength, made->rowLength);
  // Neither point was appended to the owner's list, so freeing the document would not reach them
  // and the test deletes them itself.
  delete like;
  delete made;
}

TEST_F(ModelRecordsTest, PointsAreRemovedDownToTwo) {
  ModelObject* o = Mesh(1, 3);
  ModelPoint* second = o->firstPoint->next;
  // The point must be selected to be removed. The refusal is silent, which the empty log confirms,
  // unlike the refusal at two points below.
  EXPECT_FALSE(RemoveObjectPoint(o, second, nullptr)) << "not selected: nothing happens";
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
  second->selected = 1;
  EXPECT_TRUE(RemoveObjectPoint(o, second, nullptr));
  EXPECT_EQ(o->pointCount, 2);
  // Two points are left now. This one is selected, so the minimum count is the only reason left to
  // refuse, and that refusal tells the user.
  o->firstPoint->selected = 1;
  EXPECT_FALSE(RemoveObjectPoint(o, o->firstPoint, nullptr));
  EXPECT_EQ(o->pointCount, 2);
  ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
  EXPECT_EQ(casarix::MessageBoxLog()[0].text, "Cannot Delete Point. This object must contain at least 2 points.");
}

TEST_F(ModelRecordsTest, RowsColumnsAndTheFlatTop) {
  // Row heights for a mesh of 3 rows with 4 points each. The 0.4 is not quite 0, so the flat top
  // test has to round.
  const float ys[3] = {0.4f, 10, 20};
  ModelObject* o = Mesh(3, 4, ys);
  ModelPoint* p = o->firstPoint;
  // Four steps from the first point lead to number 4, the first point of the second row.
  ModelPoint* fifth = p->next->next->next->next;
  EXPECT_TRUE(ArePointsOnSameRow(o, p, p->next->next->next));
  EXPECT_FALSE(ArePointsOnSameRow(o, p, fifth));
  // Starting from column 1, the selection takes one point from each of the three rows, hence the
  // count of 3 below.
  SelectPointColumn(o, p->next);
  int selected = 0;
  for (ModelPoint* q = o->firstPoint; q; q = q->next) selected += q->selected;
  EXPECT_EQ(selected, 3);
  EXPECT_TRUE(HasFlatTopRow(o)) << "the first row rounds to 0, the top";
  // The heights are unchanged, so this shows that a flat top also depends on the capped flag.
  o->capped = 0;
  EXPECT_FALSE(HasFlatTopRow(o));
  AssignModelRowValues(o);
  // This is column 1 of the second row, at x = 10, and its distance is measured from the start of
  // its own row. The row runs through x = 0, 10, 20 and 30, so its length is 30. The edge back to
  // the start is not counted, or the length would be 60.
  EXPECT_FLOAT_EQ(fifth->next->rowDistance, 10.0f);
  EXPECT_FLOAT_EQ(fifth->rowLength, 30.0f);
}

// A row measured from its points held in order gives the very floats of the walk along the list,
// whatever its length (groups of four curved edges and what is left over) and however its curved
// and straight edges mix.
TEST_F(ModelRecordsTest, ARowMeasuredFromItsPointsMatchesTheWalk) {
  struct Case {
    int points;
    unsigned straight;  // bit k: the edge ending at point k has no tangents
  };
  // A row of n points has n - 1 edges: 1 point has none, 3 points leave a remainder of two, 5
  // points make exactly one group of four. In {6, 0b100} bit 2 makes the edge from point 1 to
  // point 2 straight. The row of 12 has bits 1 to 11 set, so it has no curved edge at all.
  const Case cases[] = {{1, 0}, {2, 0}, {3, 0}, {5, 0}, {6, 0b100}, {9, 0b1010010}, {12, 0b111111111110}, {14, 0b100000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, document_->activeLayer, nullptr);
    std::vector<const ModelPoint*> row;
    for (int k = 0; k < c.points; ++k) {
      const float a = 0.7f * k;
      // The points climb a helix of radius 100, turning 0.7 radians and rising 37.5 at each step.
      // In x and z the handles are the derivative by k, which is where 70 = 100 * 0.7 comes from.
      const float at[3] = {100 * std::cos(a), 37.5f * k, 100 * std::sin(a)};
      const float handle[3] = {-70 * std::sin(a), 26.0f + k, 70 * std::cos(a)};
      // An edge is straight only when both of its ends lack a tangent. Bit k therefore clears the
      // in handle of point k, and the out handle of point k - 1 through flatAfter, which reads the
      // same bit one step earlier.
      const bool flat = c.straight & (1u << k), flatAfter = c.straight & (1u << (k + 1));
      const float zero[3] = {0, 0, 0};
      ModelPoint* p = NewModelPoint(ModelPointKind::Ordinary, 0, 0, flat ? zero : handle, at, flatAfter ? zero : handle,
                                    nullptr, o);
      AppendModelPoint(p, o);
      row.push_back(p);
    }
    AppendObjectToModelLayer(o, document_->activeLayer);
    // The -1 already in held shows that measuring a held row appends to the vector and does not
    // clear it. The results then start at index 1.
    std::vector<float> walked, held = {-1.0f};  // the held row's distances follow what was there
    MeasureModelRow(o->firstPoint, c.points, &walked);
    MeasureModelRow(row, &held);
    ASSERT_EQ(held.size(), walked.size() + 1);
    EXPECT_EQ(held[0], -1.0f);
    // The bytes are compared because the two ways must agree to the last bit, where a float
    // comparison with tolerance would let small differences in rounding through.
    EXPECT_EQ(std::memcmp(walked.data(), held.data() + 1, walked.size() * sizeof(float)), 0);
    // A path cannot be shorter than its rise: two points give at least 37.5, less 0.01 for
    // rounding. For a single point the bound is -0.01, which a distance of 0 passes.
    EXPECT_GT(walked.back(), 37.5f * (c.points - 1) - 0.01f);
  }
}

TEST_F(ModelRecordsTest, LayersNamesAndMovingTheSelection) {
  const std::string longName(300, 'x');
  ModelLayer* second = CreateLayerForModeller(longName.c_str(), 1, 1, nullptr);
  // The 300 characters are cut to 255.
  EXPECT_EQ(std::strlen(second->name), 255u);
  AppendModelLayer(document_, second);
  ModelObject* outer = NewModelObject(ModelObjectKind::Group, 0, 0, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, document_->activeLayer, nullptr);
  AppendObjectToModelLayer(outer, document_->activeLayer);
  ModelObject* inner = NewModelObject(ModelObjectKind::Group, 0, 0, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, document_->activeLayer, nullptr);
  AppendModelMember(inner, outer);
  ModelObject* leaf = Mesh(1, 3);
  // Mesh has already put the leaf in the active layer. It must leave that list before it joins the
  // group, since both lists use the same prev and next links.
  UnlinkModelObject(leaf);
  AppendModelMember(leaf, inner);
  // Neither group has points of its own, so selecting the outer one has to reach the leaf's points
  // two levels down.
  SetObjectSelection(outer, 1);
  EXPECT_TRUE(IsModelObjectSelected(outer));
  // Layer commands are numbered from the first layer, so + 1 names the second.
  MoveSelectionToLayer(kFirstActiveLayerCommand + 1);
  EXPECT_EQ(document_->firstLayer->firstObject, nullptr);
  ASSERT_EQ(second->firstObject, outer);
  EXPECT_EQ(inner->parentGroup, outer);
  EXPECT_EQ(leaf->layer, second) << "every member at every depth";
  // The move also drops the selection.
  EXPECT_FALSE(IsModelObjectSelected(outer));
  // The layer menus: three layers give three active-layer items and the visible-layer menu's
  // three fixed items, a separator and three layer items.
  AppendModelLayer(document_, CreateLayerForModeller("Third", 1, 1, nullptr));
  ModellerMenu = CreateMenu();
  HMENU design = CreatePopupMenu(), active = CreatePopupMenu(), visible = CreatePopupMenu();
  AppendMenu(design, MF_POPUP, reinterpret_cast<UINT_PTR>(active), "Active &Layer");
  AppendMenu(design, MF_POPUP, reinterpret_cast<UINT_PTR>(visible), "&Visible Layers");
  AppendMenu(ModellerMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(design), "&Design");
  RebuildLayerMenus();
  EXPECT_EQ(GetMenuItemCount(active), 3);
  EXPECT_EQ(GetMenuItemID(active, 2), static_cast<UINT>(kFirstActiveLayerCommand + 2));
  EXPECT_EQ(GetMenuItemCount(visible), 7);
  // The four items before the layers take positions 0 to 3, so position 6 is the third layer,
  // whose command is the first one + 2.
  EXPECT_EQ(GetMenuItemID(visible, 6), static_cast<UINT>(kFirstVisibleLayerCommand + 2));
  // Destroying the menu bar destroys the popups attached to it as well. The global is then cleared
  // so that nothing later uses a dead handle.
  DestroyMenu(ModellerMenu);
  ModellerMenu = nullptr;
}

// The settings of a new design in both unit systems.
TEST_F(ModelRecordsTest, NewSettingsByUnitSystem) {
  struct Case {
    bool metric;
    int16_t unit, precision;
    float zoom, area, gridWidth;
    uint32_t flags;
  };
  for (const Case& c : {Case{false, 2, 5064, 1.0f, 1080, 30, 0xC0001}, Case{true, 7, 5060, 0.25f, 1800, 50, 0x84001}}) {
    SCOPED_TRACE(c.metric);
    ModellerMetricUnits = c.metric;
    ModelSettings* s = CreateDesignSettingsForModeller();
    EXPECT_EQ(s->I16(ModelField::kDesignUnit), c.unit);
    EXPECT_EQ(s->I16(ModelField::kPrecisionChoice), c.precision);
    EXPECT_FLOAT_EQ(s->F(ModelField::kZoom), c.zoom);
    // Field offsets count bytes, so + 16 is four floats past the start of the working area.
    EXPECT_FLOAT_EQ(s->F(ModelField::kWorkingArea + 16), c.area);
    EXPECT_FLOAT_EQ(s->F(ModelField::kGridSize), c.gridWidth);
    EXPECT_EQ(s->Get<uint32_t>(ModelField::kFormatFlags), c.flags);
    EXPECT_NEAR(s->F(ModelField::kDrawingScale), c.metric ? 3.937f : 12.0f, 1e-3);
    EXPECT_EQ(s->I16(ModelField::kDrawPlane), 2);
    EXPECT_EQ(s->Get<uint32_t>(ModelField::kColourTable), 0x4C9B59u);
    // One colour entry alone, then all of them, come back to their defaults.
    s->Set<uint32_t>(ModelField::kColourTable + 20, 1);
    s->Set<uint32_t>(ModelField::kColourTable + 24, 1);
    InitModelColorTable(s, 5, 0);
    EXPECT_EQ(s->Get<uint32_t>(ModelField::kColourTable + 20), 0x26D457u);
    EXPECT_EQ(s->Get<uint32_t>(ModelField::kColourTable + 24), 1u);
    InitModelColorTable(s, 0, 1);
    EXPECT_EQ(s->Get<uint32_t>(ModelField::kColourTable + 24), 0xB03C4Cu);
    FreeModelSettings(s);
  }
  ModellerMetricUnits = false;
}

// Each list keeps its last record and its count beside its head, so that an append walks nothing
// (a mesh built point by point was quadratic: 801 x 501 points did not finish in minutes). Every
// edit of a list leaves the end exactly true: the last record linked and the number of records.
template <typename T>
void ExpectEndTrue(T* head, const ListEnd<T>& end, const char* what) {
  SCOPED_TRACE(what);
  T* last = nullptr;
  int32_t n = 0;
  for (T* r = head; r; r = r->next) {
    // The back links are checked on the same walk. As last starts out null, the head must have no
    // predecessor.
    EXPECT_EQ(r->prev, last);
    last = r;
    ++n;
  }
  // For an empty list this asks for a null last record and a count of 0.
  EXPECT_EQ(end.last, last);
  EXPECT_EQ(end.count, n);
}

TEST_F(ModelRecordsTest, EveryPointListEditKeepsItsEndTrue) {
  ModelObject* o = Mesh(1, 4);
  // Counts from 0 along the list as it stands when the edit runs, so nth(4) in a list of five is
  // the last point.
  auto nth = [o](int i) {
    ModelPoint* p = o->firstPoint;
    while (i-- > 0) p = p->next;
    return p;
  };
  auto point = [o] { return NewModelPoint(ModelPointKind::Ordinary, 1, 0, nullptr, nullptr, nullptr, nullptr, o); };
  struct Edit {
    const char* what;
    std::function<void()> run;
    int count;
  };
  // The edits run in order, each on the list the one before it left, and the number is the count
  // expected afterwards. Moving or dropping an entry shifts the nth positions and counts of those
  // that follow. UnlinkAndFreePoint has no lower limit, unlike RemoveObjectPoint, so the list can
  // go down to 0.
  const Edit edits[] = {
      {"built by appends", [] {}, 4},
      {"inserted at the head", [&] { InsertObjectPoint(point(), o, nullptr); }, 5},
      {"inserted after the last", [&] { InsertObjectPoint(point(), o, nth(4)); }, 6},
      {"inserted in the middle", [&] { InsertObjectPoint(point(), o, nth(2)); }, 7},
      {"the last unlinked", [&] { UnlinkAndFreePoint(o, nth(6)); }, 6},
      {"the head unlinked", [&] { UnlinkAndFreePoint(o, o->firstPoint); }, 5},
      {"a middle point unlinked", [&] { UnlinkAndFreePoint(o, nth(2)); }, 4},
      {"appended after the unlinks", [&] { AppendModelPoint(point(), o); }, 5},
      {"a point added by the design view", [&] {
         ModelHitRecord hit;
         AddObjectPoint(o, nth(4), nth(4), document_->settings, &hit);
       }, 6},
      {"all freed", [&] { FreeObjectPoints(o); }, 0},
      {"appended to the empty list", [&] { AppendModelPoint(point(), o); }, 1},
      {"the only point unlinked", [&] { UnlinkAndFreePoint(o, o->firstPoint); }, 0},
  };
  for (const Edit& e : edits) {
    e.run();
    ExpectEndTrue(o->firstPoint, o->pointsEnd, e.what);
    EXPECT_EQ(o->pointCount, e.count) << e.what;
    for (ModelPoint* p = o->firstPoint; p; p = p->next) EXPECT_EQ(p->owner, o) << e.what;
  }
}

TEST_F(ModelRecordsTest, EveryObjectListEditKeepsItsEndTrue) {
  ModelLayer* layer = document_->activeLayer;
  ModelLayer* other = CreateLayerForModeller("Other", 1, 1, nullptr);
  AppendModelLayer(document_, other);
  ModelObject* a = Mesh(1, 2);
  ModelObject* b = Mesh(1, 2);
  ModelObject* group = NewModelObject(ModelObjectKind::Group, 0, 0, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, layer, nullptr);
  // Makes an object that names the active layer but is in no list yet. The edits decide where it
  // is linked, if anywhere.
  auto loose = [this] {
    return NewModelObject(ModelObjectKind::OpenPath, 0, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr, nullptr,
                          nullptr, document_->activeLayer, nullptr);
  };
  // Kept by name because one edit unlinks it and a later one frees it, when no list leads to it
  // any more.
  ModelObject* c = loose();
  struct Edit {
    const char* what;
    std::function<void()> run;
  };
  // The layer goes from a, b to a, b, group, then b, a, group once b is put first. Moving the
  // group and then b away leaves a, and freeing a empties the layer before the last append.
  const Edit edits[] = {
      {"a group appended", [&] { AppendObjectToModelLayer(group, layer); }},
      {"members appended", [&] {
         AppendModelMember(loose(), group);
         AppendModelMember(loose(), group);
         AppendModelMember(c, group);
       }},
      {"the last member unlinked", [&] { UnlinkModelObject(c); }},
      {"an unlinked object freed", [&] { FreeModelObject(c); }},
      {"an object made for the layer but never linked, freed", [&] { FreeModelObject(loose()); }},
      {"the first member freed", [&] { FreeModelObject(group->firstMember); }},
      {"an object put first", [&] {
         UnlinkModelObject(b);
         PrependObjectToModelLayer(b, layer);
       }},
      {"the last moved to another layer", [&] { MoveObjectToLayerForModeller(group, other, layer); }},
      {"the head moved to another layer", [&] { MoveObjectToLayerForModeller(b, other, layer); }},
      {"the last object freed", [&] { FreeModelObject(a); }},
      {"appended to the emptied layer", [&] { AppendObjectToModelLayer(loose(), layer); }},
  };
  for (const Edit& e : edits) {
    e.run();
    // All three lists are checked after every edit, so damage to a list the edit should not have
    // touched shows up as well.
    ExpectEndTrue(layer->firstObject, layer->objectsEnd, e.what);
    ExpectEndTrue(other->firstObject, other->objectsEnd, e.what);
    ExpectEndTrue(group->firstMember, group->membersEnd, e.what);
  }
  // The group was moved first and b second, so a moved object lands at the end of its new layer.
  EXPECT_EQ(other->firstObject, group);
  EXPECT_EQ(group->next, b);
  // Of the three members appended, c was unlinked and the first was freed, which leaves one. It
  // must have followed the group to the new layer.
  ASSERT_NE(group->firstMember, nullptr);
  EXPECT_EQ(group->firstMember->layer, other);
}

}  // namespace
