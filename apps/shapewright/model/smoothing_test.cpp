// Smooth and Unsmooth on open and closed runs, meshes and short objects, against handles worked
// out by hand from m = t (B - A).
#include "apps/shapewright/model/smoothing.h"

#include <gtest/gtest.h>

#include <vector>

#include "apps/shapewright/testing/model_fixture.h"

namespace {

class SmoothingTest : public ModelFixture {
 protected:
  static void SelectAll(ModelObject* o) {
    for (ModelPoint* p = o->firstPoint; p; p = p->next) p->selected = 1;
  }
  // Every handle's x and y, in then out, point by point (z is checked apart).
  static std::vector<float> Handles(const ModelObject* o) {
    std::vector<float> v;
    for (const ModelPoint* p = o->firstPoint; p; p = p->next)
      v.insert(v.end(), {p->inHandle[0], p->inHandle[1], p->outHandle[0], p->outHandle[1]});
    return v;
  }
};

TEST_F(SmoothingTest, HandlesOfRunsAndMeshes) {
  struct Case {
    const char* name;
    uint8_t closed;
    int16_t rows;
    int16_t tension;  // the settings' value, ten times t
    std::vector<ModelXYZ> points;
    std::vector<int> selected;  // indexes; empty: all
    int16_t kindAfter;
    std::vector<float> handles;
  };
  const std::vector<ModelXYZ> three = {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}};
  const std::vector<ModelXYZ> mesh = {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {0, 0, 50}, {10, 10, 50}, {20, 0, 50}};
  const Case cases[] = {
      // The middle point: 0.5 (20 - 0, 0 - 0); the ends of an open run keep theirs.
      {"open run", 0, 1, 5, three, {}, ModelObjectKind::OpenPath, {0, 0, 0, 0, 10, 0, 10, 0, 0, 0, 0, 0}},
      // The first point: 0.5 (P2 - P3) = (-5, 5); the last 0.5 (P1 - P2) = (-5, -5).
      {"closed run", 1, 1, 5, three, {}, ModelObjectKind::ClosedPath, {-5, 5, -5, 5, 10, 0, 10, 0, -5, -5, -5, -5}},
      {"a looser tension", 0, 1, 10, three, {}, ModelObjectKind::OpenPath, {0, 0, 0, 0, 20, 0, 20, 0, 0, 0, 0, 0}},
      {"only the selected point", 1, 1, 5, three, {0}, ModelObjectKind::ClosedPath,
       {-5, 5, -5, 5, 0, 0, 0, 0, 0, 0, 0, 0}},
      // Still kind 8: the kind is set before any point is looked at.
      {"closed, nothing selected", 1, 1, 5, three, {-1}, ModelObjectKind::ClosedPath, std::vector<float>(12, 0.0f)},
      // Regression: rows 0 reached a division by rows; such an object is one run.
      {"rows 0", 0, 0, 5, three, {}, ModelObjectKind::OpenPath, {0, 0, 0, 0, 10, 0, 10, 0, 0, 0, 0, 0}},
      {"two points", 1, 1, 5, {{0, 0, 0}, {10, 10, 0}}, {}, ModelObjectKind::Line, std::vector<float>(8, 0.0f)},
      // Each row is a run of its own: the third point's neighbours are not the fourth.
      {"open mesh", 0, 2, 5, mesh, {}, ModelObjectKind::OpenPath,
       {0, 0, 0, 0, 10, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0, 0, 0, 0, 0}},
      {"closed mesh", 1, 2, 5, mesh, {3}, ModelObjectKind::Line,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -5, 5, -5, 5, 0, 0, 0, 0, 0, 0, 0, 0}},
      // A mesh changes its kind only at a selected middle point.
      {"mesh, no middle point", 1, 2, 5, mesh, {0, 3}, ModelObjectKind::Line,
       {-5, 5, -5, 5, 0, 0, 0, 0, 0, 0, 0, 0, -5, 5, -5, 5, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"two points a row", 1, 3, 5, mesh, {}, ModelObjectKind::Line, std::vector<float>(24, 0.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings()->Set<int16_t>(ModelField::kCurveTension, c.tension);
    ModelObject* o = NewModelObject(ModelObjectKind::Line, c.closed, 0, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, document_->activeLayer, nullptr);
    for (const ModelXYZ& p : c.points) {
      const float at[3] = {p.x, p.y, p.z};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, o), o);
    }
    o->rows = c.rows;
    if (c.selected.empty()) SelectAll(o);
    for (int i : c.selected)
      if (i >= 0) PointAt(o, i)->selected = 1;
    for (ModelPoint* p = o->firstPoint; p; p = p->next) p->inHandle[2] = p->outHandle[2] = 7;
    SmoothModelObject(o);
    EXPECT_EQ(o->kind, c.kindAfter);
    EXPECT_EQ(Handles(o), c.handles);
    for (ModelPoint* p = o->firstPoint; p; p = p->next) EXPECT_EQ(p->outHandle[2], 7.0f) << "the third axis stays";
    FreeModelObject(o);
  }
}

// Unsmooth clears the selected point's handles only and sets the kind by `closed`.
TEST_F(SmoothingTest, UnsmoothClearsTheSelectedHandles) {
  for (uint8_t closed : {0, 1}) {
    ModelObject* o = Make(ModelObjectKind::Line, {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}, closed);
    for (ModelPoint* p = o->firstPoint; p; p = p->next)
      for (int k = 0; k < 3; ++k) p->inHandle[k] = p->outHandle[k] = 3;
    PointAt(o, 1)->selected = 1;
    UnsmoothModelObject(o);
    EXPECT_EQ(o->kind, closed ? ModelObjectKind::ClosedPath : ModelObjectKind::OpenPath);
    EXPECT_EQ(Handles(o), (std::vector<float>{3, 3, 3, 3, 0, 0, 0, 0, 3, 3, 3, 3}));
    EXPECT_EQ(PointAt(o, 1)->outHandle[2], 0.0f);
    FreeModelObject(o);
  }
}

}  // namespace
