// The selection modes on objects and points (undetectable and locked points, lines in object
// mode, nested groups), band and polygon selection, whether anything is selected, the properties
// the selection has in common, and Align to Grid.
#include "apps/shapewright/model/model_selection.h"

#include <gtest/gtest.h>

#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/hit_tests.h"
#include "apps/shapewright/editor/view_points.h"
#include "apps/shapewright/testing/model_fixture.h"
#include "core/geometry/plan_zoom.h"

namespace {

// Gives each test an active tool, because SelectPointOrObject does nothing while there is none.
// CurrentModelTool is a global, so what SetUp puts in it would outlive the test if TearDown did
// not take it back.
class ModelSelectionTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    CurrentModelTool = 200;
  }
  void TearDown() override {
    CurrentModelTool = kNoModelTool;
    ModelFixture::TearDown();
  }
  void PointMode(bool on) { settings()->Set<uint8_t>(ModelField::kPointSelection, on ? 1 : 0); }
  // Counts by adding up the flags, which is right only while selected holds 0 or 1. Undetectable
  // points are counted like the others.
  static int Selected(const ModelObject* o) {
    int n = 0;
    ForEachPointInTree(o, [&](ModelPoint* p) { n += p->selected; });
    return n;
  }
};

// Each row builds its own object of three points and frees it at the end, so no selection passes
// from one row to the next. The point mode lives in the shared settings and is therefore set anew
// for each row.
TEST_F(ModelSelectionTest, ModesOnObjectsAndPoints) {
  struct Case {
    const char* name;
    bool pointMode;
    int16_t kind;
    int before;         // points selected before (of 3), from the first
    bool firstHidden;   // the first point undetectable
    int mode;
    int selectedAfter;  // points selected after
    bool changed;
  };
  // The kind matters as much as the mode: with the first point undetectable, an open path refuses
  // kSelect and stays at 0 points, while a line goes point by point and ends with 2. In point mode
  // a toggle acts on each point by itself, so 1 selected of 3 becomes the other 2.
  const Case cases[] = {
      {"select", false, ModelObjectKind::OpenPath, 0, false, kSelect, 3, true},
      {"select again changes nothing", false, ModelObjectKind::OpenPath, 3, false, kSelect, 3, false},
      {"partly selected counts as selected", false, ModelObjectKind::OpenPath, 1, false, kSelectAlso, 1, false},
      {"a hidden point refuses the object", false, ModelObjectKind::OpenPath, 0, true, kSelect, 0, false},
      {"deselect works with a hidden point", false, ModelObjectKind::OpenPath, 2, true, kDeselect, 0, true},
      {"toggle on", false, ModelObjectKind::OpenPath, 0, false, kToggle, 3, true},
      {"toggle off", false, ModelObjectKind::OpenPath, 3, false, kToggle, 0, true},
      {"hide detection drops the selection", false, ModelObjectKind::OpenPath, 3, false, kHideDetection, 0, true},
      {"hide detection needs a selection", false, ModelObjectKind::OpenPath, 0, false, kHideDetection, 0, false},
      {"a line goes point by point", false, ModelObjectKind::Line, 0, true, kSelect, 2, true},
      {"point mode skips the hidden point", true, ModelObjectKind::OpenPath, 0, true, kSelect, 2, true},
      {"point mode toggles each point", true, ModelObjectKind::OpenPath, 1, false, kToggle, 2, true},
      {"detect all", false, ModelObjectKind::OpenPath, 0, true, kDetectAll, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointMode(c.pointMode);
    ModelObject* o = Make(c.kind, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    // The flags are written straight to the points, so a row can start with a point that is both
    // selected and undetectable, a state that selecting through SetObjectSelection would refuse.
    for (int i = 0; i < c.before; ++i) PointAt(o, i)->selected = 1;
    PointAt(o, 0)->detectable = c.firstHidden ? 0 : 1;
    EXPECT_EQ(SetObjectSelection(o, c.mode, false), c.changed);
    EXPECT_EQ(Selected(o), c.selectedAfter);
    // Detect All leaves the count at 0, so its effect shows only in the detectable flag.
    if (c.mode == kDetectAll) EXPECT_EQ(PointAt(o, 0)->detectable, 1);
    if (c.mode == kHideDetection && c.changed) EXPECT_EQ(PointAt(o, 1)->detectable, 0);
    FreeModelObject(o);
  }
}

// Takes one tree through its states in order: locking fails while nothing is selected, a press
// selects the tree, then lock and unlock work on it. Each step starts from what the one before
// left, so the calls cannot be reordered freely.
TEST_F(ModelSelectionTest, LocksNestedGroupsAndTheWholeDesign) {
  ModelObject* group = Make(ModelObjectKind::Group, {});
  ModelObject* inner = Make(ModelObjectKind::Group, {}, 0, 1, false);
  AppendModelMember(inner, group);
  ModelObject* leaf = Make(ModelObjectKind::OpenPath, {{0, 0, 0}, {5, 0, 0}}, 0, 1, false);
  AppendModelMember(leaf, inner);
  EXPECT_FALSE(ModelHasSelection());
  EXPECT_FALSE(SetObjectSelection(group, kLock, false)) << "lock needs a selection";
  // The press names the innermost object, two levels down; the selection still climbs to the
  // outermost group, which the check on group confirms.
  SelectPointOrObject(leaf->firstPoint, leaf, kSelect, false);
  EXPECT_EQ(Selected(leaf), 2) << "object mode selects the outermost group, members at every depth";
  EXPECT_TRUE(IsModelObjectSelected(group));
  EXPECT_TRUE(SetObjectSelection(group, kLock, false));
  EXPECT_EQ(leaf->firstPoint->locked, 1);
  EXPECT_TRUE(SetObjectSelection(group, kUnlock, false));
  EXPECT_EQ(leaf->firstPoint->next->locked, 0);
  // A point of a hidden layer still counts as a selection.
  document_->firstLayer->visible = 0;
  EXPECT_TRUE(ModelHasSelection());
  SetListSelectionForModeller(document_->firstLayer, kDeselect, false);
  EXPECT_TRUE(ModelHasSelection()) << "the layer walk passes a hidden layer by";
  document_->firstLayer->visible = 1;
  SetListSelectionForModeller(document_->firstLayer, kDeselect, false);
  EXPECT_FALSE(ModelHasSelection());
  // Nothing happens while no tool is active.
  CurrentModelTool = kNoModelTool;
  // The selection was cleared just above, so a press that took effect would show up in the next
  // check.
  SelectPointOrObject(leaf->firstPoint, leaf, kSelect, false);
  EXPECT_FALSE(ModelHasSelection());
}

// A band that covers only part of an object does not select it in object mode; in point mode it
// selects the points inside. A polygon selects what lies wholly inside it.
TEST_F(ModelSelectionTest, BandsAndPolygons) {
  Look(0, 0);
  ModelObject* o = Make(ModelObjectKind::ClosedPath, {{0, 0, 0}, {40, 0, 0}, {40, -40, 0}, {0, -40, 0}}, 1);
  RecomputeModelObjectExtents(o);
  float v[3];
  const float corner[3] = {0, 0, 0};
  // The bands below are laid out from the projected origin and the scaled side length instead of
  // fixed view coordinates, so they follow the zoom and the centre of the view.
  ProjectModelPointToView(corner, v);
  const int x0 = static_cast<int>(v[0]), y0 = static_cast<int>(v[1]);
  const float scale = ScaleToScreen(1.0f);
  const int size = static_cast<int>(40 * scale);
  // Reaches from half the square's height to 10 units past its lower edge: the corners at y 0 lie
  // inside, the two at y -40 outside. Negative model y is up in the view, hence y0 minus size.
  const RECT part = {x0 - 10, y0 - size / 2, x0 + size + 10, y0 + 10};
  SelectLayerObjectsInRect(document_->firstLayer, &part, kSelect, false);
  EXPECT_EQ(Selected(o), 0);
  PointMode(true);
  SelectLayerObjectsInRect(document_->firstLayer, &part, kSelect, false);
  EXPECT_EQ(Selected(o), 2) << "the two points inside";
  PointMode(false);
  SetObjectSelection(o, kDeselect, false);
  // The margin of 10 units absorbs the fractions dropped when the corner and the side length were
  // cut to whole numbers.
  const RECT whole = {x0 - 10, y0 - size - 10, x0 + size + 10, y0 + 10};
  SelectLayerObjectsInRect(document_->firstLayer, &whole, kSelect, false);
  EXPECT_EQ(Selected(o), 4);
  SetObjectSelection(o, kDeselect, false);
  // A right-angled triangle with legs of 3 * size + 20. The square's far corner lies size + 20
  // from both legs, and the sum, 2 * size + 40, stays within the leg length once size is at least
  // 20, so all four corners are inside.
  const SceneVertex around[3] = {{float(x0 - 20), float(y0 + 20)}, {float(x0 + 3 * size), float(y0 + 20)},
                                 {float(x0 - 20), float(y0 - 3 * size)}};
  SelectLayersInPolygon(document_->firstLayer, around, 3, kSelect, false);
  EXPECT_EQ(Selected(o), 4);
  SetObjectSelection(o, kDeselect, false);
  // The legs are 13 units long. The corner at the origin lies 5 from each of them, and 5 + 5 is
  // less than 13, so it is inside; the neighbouring corners are outside as long as size exceeds 8.
  const SceneVertex small[3] = {{float(x0 - 5), float(y0 + 5)}, {float(x0 + 8), float(y0 + 5)},
                                {float(x0 - 5), float(y0 - 8)}};
  SelectLayersInPolygon(document_->firstLayer, small, 3, kSelect, false);
  EXPECT_EQ(Selected(o), 0) << "only one point inside";
  PointMode(true);
  SelectLayersInPolygon(document_->firstLayer, small, 3, kSelect, false);
  EXPECT_EQ(Selected(o), 1);
}

TEST_F(ModelSelectionTest, CommonPropertiesOfTheSelection) {
  ModelObject* a = Make(ModelObjectKind::OpenPath, {{0, 0, 0}});
  ModelObject* b = Make(ModelObjectKind::OpenPath, {{0, 0, 0}});
  a->lineWidth = 2.5f, b->lineWidth = 2.6f;  // both 3, half away from zero
  a->penStyle = 6, b->penStyle = 2;
  a->colour = b->colour = ModelRGB16{100, 200, 300};
  CommonObjectProperties r{};
  // The record starts as first and common. Once a and b are merged, first is 0 and a same byte
  // stays 1 only where the two agree: widths 3 and 3 do, pen styles 6 and 2 do not.
  CaptureDefaultModelProperties(settings(), &r);
  AccumulateCommonProperties(settings(), &r, a);
  AccumulateCommonProperties(settings(), &r, b);
  EXPECT_EQ(r.first, 0);
  EXPECT_EQ(r.lineWidthSame, 1);
  EXPECT_EQ(r.lineWidth, 3);
  EXPECT_EQ(r.penStyleSame, 0);
  EXPECT_EQ(r.penColourSame, 1);
  EXPECT_EQ(r.penColour.blue, 300);
  // The record lives in the settings and goes back and forth whole.
  WriteCommonProperties(settings(), r);
  const CommonObjectProperties back = ReadCommonProperties(settings());
  EXPECT_EQ(back.lineWidth, 3);
  EXPECT_EQ(back.penStyleSame, 0);
}

// Align to Grid moves the selection's corner on the draw plane onto the grid; a grid step of 0
// moves nothing.
TEST_F(ModelSelectionTest, AlignToGrid) {
  settings()->Set<float>(ModelField::kZoom, 1.0f);
  settings()->Set<int16_t>(ModelField::kDrawPlane, 2);  // the floor: x across, z down
  settings()->Set<float>(ModelField::kSnapSpacing, 1.0f / 12);  // 6 model units
  settings()->Set<float>(ModelField::kSnapSpacing + 4, 1.0f / 12);
  ModelObject* o = Make(ModelObjectKind::OpenPath, {{4, -3, 8}, {20, -3, 16}});
  RecomputeModelObjectExtents(o);
  ForEachPointInTree(o, [](ModelPoint* p) { p->selected = 1; });
  // With a step of 6, min x 4 goes to 6 and min z 8 goes to 6, so the whole selection shifts by +2
  // in x and -2 in z. Point 1 follows from 20 to 22 and from 16 to 14, where the next command
  // starts.
  AlignSelectionToGridForModeller(5140);  // top-left: min x, min z
  EXPECT_FLOAT_EQ(PointAt(o, 0)->position[0], 6.0f);
  EXPECT_FLOAT_EQ(PointAt(o, 0)->position[2], 6.0f);
  EXPECT_FLOAT_EQ(PointAt(o, 0)->position[1], -3.0f) << "the axis across the plane stays";
  EXPECT_FLOAT_EQ(PointAt(o, 1)->position[0], 22.0f);
  // 22 is nearer to 24 than to 18, and 14 nearer to 12 than to 18. The shift is again +2 and -2,
  // which leaves point 0 at x 8 and z 4.
  AlignSelectionToGridForModeller(5142);  // bottom-right: max x 22 to 24, max z 14 to 12
  EXPECT_FLOAT_EQ(PointAt(o, 1)->position[0], 24.0f);
  EXPECT_FLOAT_EQ(PointAt(o, 1)->position[2], 12.0f);
  settings()->Set<float>(ModelField::kSnapSpacing, 0.0f);
  const float before = PointAt(o, 0)->position[0];
  AlignSelectionToGridForModeller(5141);
  EXPECT_FLOAT_EQ(PointAt(o, 0)->position[0], before);
}

}  // namespace
