// The modeller object and mesh object pages in the properties pane, typed into as a user would:
// sizes direct and by percent, absolute angles (360 kept as 0), shadows, each one undo step
// only when something changed.
#include "pages/model_pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/geometry/mesh.h"
#include "core/geometry/transforms.h"
#include "pages/testing/structure_page_fixture.h"

namespace {

using casarix::testing::DialogDriver;

// Each test places models on the floor, opens the pane on them and types or clicks in its page,
// then checks the records, the undo count and the label of the last step.
class ModelPagesTest : public StructurePageTest {
 protected:
  // A box-shaped part of `width` x `depth` plan points from x0 along x, its points selected,
  // under a group (a Shapewright object) or, with `mesh`, a custom model object's group
  // turned to `angle`.
  ObjectRecord* Model(float x0, float width, float depth, bool mesh = false, float angle = 0) {
    ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr);
    ObjectRecord* part = CreateObject(ObjectKind::ModellerPart, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
    // The four corners span all three axes, so no extent is zero. Model(300, 60, 50) runs from x
    // 300 to x 360, clear of a model that starts at 0.
    for (const auto& [x, y, z] : {std::tuple{x0, 0.0f, 0.0f}, {x0 + width, 0.0f, 0.0f}, {x0 + width, 40.0f, depth},
                                  {x0, 40.0f, depth}})
      AppendOutlinePoint(CreatePointAt(x, y, z, 1), part);
    AppendChildObject(part, group);
    if (mesh) {
      group->subtype = kSubtypeMeshGroup;
      // The header is zeroed, so the angle is the one value set in it.
      auto* header = static_cast<MeshHeader*>(std::calloc(1, sizeof(MeshHeader)));
      header->angle = angle;
      group->kindData = header;
    } else {
      // A modeller object keeps its angle in the group's kindValues[4], a mesh object in its
      // header; the angle test reads back from the same two places.
      group->kindValues[4] = angle;
    }
    AppendObjectToLayer(group, floor());
    RecomputeObjectExtents(group);
    return group;
  }
  static float Width(ObjectRecord* o) {
    float w = 0, h = 0, d = 0;
    MeasureObjectSize(o, &w, &h, &d);
    return w;
  }
  static float Depth(ObjectRecord* o) {
    float w = 0, h = 0, d = 0;
    MeasureObjectSize(o, &w, &h, &d);
    return d;
  }
  void TypeInto(HWND page, int id, const std::string& text) {
    Focus(page, id);
    // The tab ends the entry by leaving the field, as a user would.
    DialogDriver(page).Type(text + "\t");
  }
  // Selection is held on the points of the child parts, so clearing those is what takes the whole
  // model out of the selection.
  static void Deselect(ObjectRecord* o) {
    for (ObjectRecord* c = o->firstChild; c; c = c->next)
      for (OutlinePoint* p = c->firstPoint; p; p = p->next) p->selected = 0;
  }
};

TEST_F(ModelPagesTest, SizesDirectAndByPercent) {
  // Both models are selected and differ in width alone, yet all three direct fields are expected
  // to be empty.
  ObjectRecord* a = Model(0, 100, 50);
  ObjectRecord* b = Model(300, 60, 50);
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), ObjectKind::ModellerPart);
  // Two sizes: the direct fields are empty (even where one would show 1), the percents 100.
  for (int id : {kModelWidth, kModelHeight, kModelDepth}) EXPECT_EQ(Text(page, id), "") << id;
  for (int id : {kModelWidthPercent, kModelHeightPercent, kModelDepthPercent}) EXPECT_EQ(Text(page, id), "100.00");
  const float depthA = Depth(a);
  int32_t steps = UndoStepCount;
  // The percentage applies to each object's own width: 100 becomes 50 and 60 becomes 30, in a
  // single undo step for both.
  TypeInto(page, kModelWidthPercent, "50");
  EXPECT_NEAR(Width(a), 50, 0.5f);
  EXPECT_NEAR(Width(b), 30, 0.5f);
  EXPECT_NEAR(Depth(a), depthA, 0.5f) << "only the width";
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Shapewright Object Width");
  // The window is fetched again, so that the check reads the page shown after the edit and not an
  // earlier handle.
  page = PropertyPageWindow;
  EXPECT_EQ(Text(page, kModelWidthPercent), "100.00") << "the page refilled";
  // One object: its own sizes; a direct width.
  Deselect(b);
  page = ShowPane();
  EXPECT_NE(Text(page, kModelWidth), "");
  steps = UndoStepCount;
  // The log is emptied first, so the count of two below covers just the two refused entries.
  casarix::ClearBeepLog();
  // Both values lie outside the accepted range. The width stays at the 50 left by the percentage
  // edit, and no undo step is added.
  for (const char* refused : {"0", "10000"}) {
    TypeInto(page, kModelWidth, refused);
    EXPECT_NEAR(Width(a), 50, 0.5f) << refused;
  }
  EXPECT_EQ(casarix::BeepLog().size(), 2u);
  EXPECT_EQ(UndoStepCount, steps);
}

TEST_F(ModelPagesTest, AnglesAreAbsolute) {
  struct Case {
    bool mesh;
    float stored;
    const char* shown;
    const char* typed;
    float result;
    const char* label;
  } cases[] = {
      {false, 30, "30", "90", 90, "Shapewright Object Angle"},
      {false, 360, "0", "45", 45, "Shapewright Object Angle"},
      {true, 30, "30", "45", 45, "Custom Object Angle"},
      {true, 360, "0", "90", 90, "Custom Object Angle"},
  };
  // The typed angle replaces the stored one and is not added to it: 30 with 90 typed gives 90, not
  // 120.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mesh << " " << c.stored);
    Reset();
    ObjectRecord* o = Model(0, 100, 50, c.mesh, c.stored);
    const auto angle = [&] { return c.mesh ? GetMesh(o)->angle : o->kindValues[4]; };
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), c.mesh ? 194 : ObjectKind::ModellerPart);
    // This tests only how the text starts, so decimals may follow: "30.00" passes for "30".
    EXPECT_EQ(Text(page, kModelAngle).rfind(c.shown, 0), 0u) << Text(page, kModelAngle);
    // Showing the page is enough to turn a stored 360 into 0; nothing has been typed yet.
    if (c.stored == 360) EXPECT_EQ(angle(), 0.0f) << "360 is kept as 0";
    const int32_t steps = UndoStepCount;
    TypeInto(page, kModelAngle, c.typed);
    EXPECT_NEAR(angle(), c.result, 0.01f);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, c.label);
  }
}

TEST_F(ModelPagesTest, ShadowsOnlyWhereSomethingIsSelected) {
  for (bool mesh : {false, true}) {
    SCOPED_TRACE(mesh);
    Reset();
    ObjectRecord* o = Model(0, 100, 50, mesh);
    ObjectRecord* other = Model(300, 100, 50, mesh);
    Deselect(other);
    HWND page = ShowPane();
    // The box starts checked and one click sets the flag to 1, so a shadowFlag of 1 means that no
    // shadow is cast.
    EXPECT_EQ(IsDlgButtonChecked(page, kModelCastShadow), UINT(BST_CHECKED));
    int32_t steps = UndoStepCount;
    DialogDriver(page).Click(kModelCastShadow);
    EXPECT_EQ(o->shadowFlag, 1);
    if (!mesh) EXPECT_EQ(o->firstChild->shadowFlag, 1) << "the group's first part with it";
    EXPECT_EQ(other->shadowFlag, 0);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, mesh ? "Custom Object Shadow" : "Shapewright Shadow");
    // With nothing selected any more: no step.
    Deselect(o);
    steps = UndoStepCount;
    // The page is still open from before the deselection, so the click reaches it with nothing
    // left to change.
    DialogDriver(page).Click(kModelCastShadow);
    EXPECT_EQ(UndoStepCount, steps);
  }
}

}  // namespace
