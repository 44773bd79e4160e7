// Test helpers for the wall face builders: the wall's two-row outline object as the wall builder
// lays it out, and the plain side quads that the outline-solid builder hands over.
#pragma once

#include "builders/testing/wall_fixture.h"
#include "core/kinds/opening_data.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"
#include "view3d/wall_faces.h"

#include <cstdlib>
#include <vector>

class WallFaceTest : public WallTest {
 protected:
  void TearDown() override {
    for (RenderItem* item : faces_) FreeRenderItem(item);
    FreeAllRenderItems();
    for (ObjectRecord* o : outlines_) FreeObject(o);
    CurrentRenderItem = nullptr;
    CurrentRebuildObject = CurrentHostObject = nullptr;
    WallTest::TearDown();
  }

  // The outline of the wall: the bottom row along the first side (5 to the right of the centre
  // line, +z for a wall along +x) from the first wall point to the last and back along the second
  // side, then the top row `height` above it. A closed wall repeats each side's first corner.
  ObjectRecord* OutlineOf(ObjectRecord* wall, float height) {
    std::vector<const OutlinePoint*> points;
    for (const OutlinePoint* p = wall->firstPoint; p; p = p->next) points.push_back(p);
    if (wall->closed) points.push_back(wall->firstPoint);
    std::vector<XYZ> row;
    for (const OutlinePoint* p : points) row.push_back({p->position[0], p->position[1], p->position[2] + 5});
    for (auto it = points.rbegin(); it != points.rend(); ++it)
      row.push_back({(*it)->position[0], (*it)->position[1], (*it)->position[2] - 5});
    ObjectRecord* o = Make(wall->closed ? ObjectKind::WallBodyClosed : ObjectKind::WallBodyOpen, {}, wall->closed, false);
    for (int r = 0; r < 2; ++r)
      for (const XYZ& p : row) AppendOutlinePoint(CreatePointAt(p.x, p.y - (r ? height : 0), p.z), o);
    o->parent = wall;
    outlines_.push_back(o);
    return o;
  }

  // Builds row face j of the outline as BuildOutlineSolid3D would: a fresh current item with the
  // quad between the corners j and j + 1 (corner 0 and 1 at the later one).
  RenderItem* Face(ObjectRecord* outline, ObjectRecord* wall, int j) {
    const int row = outline->pointCount / 2;
    OutlinePoint* bottomBefore = PointAtIndex(outline, j);
    OutlinePoint* bottomAfter = PointAtIndex(outline, (j + 1) % row);
    OutlinePoint* topBefore = PointAtIndex(outline, row + j);
    OutlinePoint* topAfter = PointAtIndex(outline, row + (j + 1) % row);
    RenderItem* item = NewRenderItem();
    auto* v = static_cast<OutlineVertex*>(std::calloc(4, sizeof(OutlineVertex)));
    const OutlinePoint* corners[4] = {bottomAfter, topAfter, topBefore, bottomBefore};
    for (int k = 0; k < 4; ++k) v[k] = {corners[k]->position[0], corners[k]->position[1], corners[k]->position[2], 0, 0, 0};
    AppendRenderFace(v, 4, 0, 0, 1, item);
    faces_.push_back(item);
    CurrentRenderItem = item;
    CurrentRebuildObject = CurrentHostObject = wall;
    BuildWallFaces3D(outline, wall, bottomBefore, topBefore, bottomAfter, topAfter, static_cast<int16_t>(j), item->faces);
    CurrentRenderItem = nullptr;
    return item;
  }

  // A door or window of the given style on the segment at wall point `index`.
  OpeningData* AddOpening(ObjectRecord* wall, int16_t kind, int index, float fromA, float width, float height,
                          int16_t style) {
    ObjectRecord* o = Attach(wall, kind, index, fromA);
    OpeningData* d = static_cast<OpeningData*>(o->kindData);
    d->width = width;
    d->height = height;
    d->style = style;
    return d;
  }

  static int Count(const RenderItem* list) {
    int n = 0;
    for (; list; list = list->next) ++n;
    return n;
  }

 private:
  std::vector<RenderItem*> faces_;
  std::vector<ObjectRecord*> outlines_;
};
