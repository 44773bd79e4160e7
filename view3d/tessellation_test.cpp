#include "view3d/tessellation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "view3d/testing/render_item_fixture.h"

namespace {

struct Corner {
  float x, y;
  int16_t flag = 0;
};

// An item with one face in the z = 0 plane, normal along z.
RenderItem* FlatItem(const std::vector<Corner>& corners) {
  RenderItem* item = NewRenderItem();
  auto* v = static_cast<OutlineVertex*>(std::calloc(corners.size(), sizeof(OutlineVertex)));
  for (size_t i = 0; i < corners.size(); ++i) {
    v[i].x = corners[i].x;
    v[i].y = corners[i].y;
    v[i].hiddenEdge = corners[i].flag;
    v[i].u = float(i);
  }
  AppendRenderFace(v, int32_t(corners.size()), 0, 0, 1, item);
  return item;
}

double Area(const std::vector<Corner>& c) {
  double a = 0;
  for (size_t i = 0; i < c.size(); ++i) {
    const Corner& p = c[i];
    const Corner& q = c[(i + 1) % c.size()];
    a += double(p.x) * q.y - double(q.x) * p.y;
  }
  return std::fabs(a) / 2;
}

// The corner index of a vertex, read back from its u.
int CornerOf(const OutlineVertex& v) { return int(v.u); }

struct Faces {
  int count = 0;
  double area = 0;
  std::map<std::pair<int, int>, std::vector<int16_t>> edges;  // undirected corner pair: flags seen
};

Faces Collect(const RenderItem* item) {
  Faces out;
  for (const RenderFace* f = item->faces; f; f = f->next) {
    ++out.count;
    EXPECT_EQ(f->count, 3);
    std::vector<Corner> tri;
    for (int k = 0; k < f->count; ++k) {
      const OutlineVertex& a = f->vertices[k];
      const OutlineVertex& b = f->vertices[(k + 1) % f->count];
      out.edges[{std::min(CornerOf(a), CornerOf(b)), std::max(CornerOf(a), CornerOf(b))}].push_back(a.hiddenEdge);
      tri.push_back({a.x, a.y});
    }
    out.area += Area(tri);
  }
  return out;
}

bool IsOutlineEdge(std::pair<int, int> e, int n) { return e.second - e.first == 1 || (e.first == 0 && e.second == n - 1); }

// n - 2 triangles covering the polygon; each outline edge once and shown, every inner edge hidden
// with the tessellator's flag.
void ExpectTessellated(const std::vector<Corner>& corners) {
  RenderItem* item = FlatItem(corners);
  TessellateRenderItemFaces(item);
  const int n = int(corners.size());
  const Faces faces = Collect(item);
  EXPECT_EQ(faces.count, n - 2);
  EXPECT_NEAR(faces.area, Area(corners), Area(corners) * 1e-4);
  int outline = 0;
  for (const auto& [edge, flags] : faces.edges) {
    if (IsOutlineEdge(edge, n)) {
      ++outline;
      ASSERT_EQ(flags.size(), 1u);
      EXPECT_EQ(flags[0], 0);
    } else {
      for (int16_t f : flags) EXPECT_EQ(f, kHiddenEdgeTag);
    }
  }
  EXPECT_EQ(outline, n);
  FreeRenderItem(item);
}

TEST(TessellateRenderItemFacesTest, SmallFaceIsCopiedWithItsTagsAsFlags) {
  RenderItem* item = FlatItem({{0, 0}, {4, 0}, {4, 3, kHiddenEdgeTag}, {0, 3, 7}});
  TessellateRenderItemFaces(item);
  ASSERT_NE(item->faces, nullptr);
  ASSERT_EQ(item->faces->next, nullptr);
  ASSERT_EQ(item->faces->count, 4);
  const int16_t expected[] = {0, 0, 1, 0};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(item->faces->vertices[k].hiddenEdge, expected[k]);
  EXPECT_EQ(item->faces->vertices[2].x, 4);
  EXPECT_EQ(item->faces->normal[2], 0.99f);
  FreeRenderItem(item);
}

TEST(TessellateRenderItemFacesTest, ConvexAndConcaveOutlines) {
  const std::vector<std::vector<Corner>> outlines = {
      {{0, 0}, {4, 0}, {5, 3}, {2, 5}, {-1, 3}},                      // convex pentagon
      {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}},               // L
      {{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 3}, {3, 3}, {3, 10}, {0, 10}},  // U
      {{0, 0}, {5, 4}, {10, 0}, {10, 10}, {5, 6}, {0, 10}},           // two notches
  };
  for (const auto& outline : outlines) ExpectTessellated(outline);
}

TEST(TessellateRenderItemFacesTest, RandomStarShapedOutlines) {
  std::mt19937 random(43);
  for (int round = 0; round < 40; ++round) {
    const int n = 5 + int(random() % 26);
    std::vector<float> angles;
    for (int i = 0; i < n; ++i) angles.push_back(float(random() % 100000) / 100000.0f * 6.2831853f);
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
    std::vector<Corner> corners;
    for (float a : angles) {
      const float r = 20.0f + float(random() % 800) / 10.0f;
      corners.push_back({std::round(r * std::cos(a) * 10) / 10, std::round(r * std::sin(a) * 10) / 10});
    }
    SCOPED_TRACE(round);
    ExpectTessellated(corners);
  }
}

TEST(TessellateRenderItemFacesTest, BowTieGoesThroughTheEarClipping) {
  // Two edges cross at (5, 5): the tessellator asks for a new vertex, so the ear clipping splits
  // the face, flagging edges between outline neighbours 0 and the others 1.
  RenderItem* item = FlatItem({{0, 0}, {10, 10}, {12, 5}, {10, 0}, {0, 10}, {-2, 5}});
  TessellateRenderItemFaces(item);
  const Faces faces = Collect(item);
  EXPECT_GE(faces.count, 1);
  for (const auto& [edge, flags] : faces.edges)
    for (int16_t f : flags) EXPECT_EQ(f, IsOutlineEdge(edge, 6) ? 0 : 1);
  FreeRenderItem(item);
}

// The items of a rebuild share one tessellator: an item after one whose outline crossed itself,
// after one whose faces all dropped (degenerate) and after one with an open-ended corner is
// tessellated as the first item was.
TEST(TessellateRenderItemFacesTest, ItemsAfterFailedOutlinesAreTessellatedAsBefore) {
  const std::vector<Corner> l = {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}};
  ExpectTessellated(l);
  const std::vector<std::vector<Corner>> failing = {
      {{0, 0}, {10, 10}, {12, 5}, {10, 0}, {0, 10}, {-2, 5}},             // crosses itself
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},                           // no area
      {{0, 0}, {4, 0}, {std::nanf(""), 3}, {2, 5}, {-1, 3}},               // a corner no number
  };
  for (const auto& outline : failing) {
    RenderItem* item = FlatItem(outline);
    TessellateRenderItemFaces(item);
    FreeRenderItem(item);
    SCOPED_TRACE(outline.size());
    ExpectTessellated(l);
    ExpectTessellated({{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 3}, {3, 3}, {3, 10}, {0, 10}});
  }
}

TEST(TessellateRenderItemFacesTest, ItemWhoseFacesAllDropKeepsThem) {
  RenderItem* item = FlatItem({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  RenderFace* before = item->faces;
  TessellateRenderItemFaces(item);
  EXPECT_EQ(item->faces, before);
  EXPECT_EQ(item->faces->count, 5);
  FreeRenderItem(item);
  TessellateRenderItemFaces(nullptr);
}

// The triangles of an item as (corner, edge flag) triples in the order they were made.
std::vector<std::pair<int, int16_t>> Triangles(const RenderItem* item) {
  std::vector<std::pair<int, int16_t>> out;
  for (const RenderFace* f = item->faces; f; f = f->next)
    for (int k = 0; k < f->count; ++k) out.push_back({CornerOf(f->vertices[k]), f->vertices[k].hiddenEdge});
  return out;
}

// A rebuild cuts many faces of one shape moved about (a trim profile's end caps at every wall
// end). Wherever a face lies and in whichever plane, its triangles cover the outline, each turned
// the outline's way, with the outline's edges shown once and the cuts hidden; a face of a shape
// near but not the same as one cut before (a corner moved, the outline mirrored) is cut as the
// tessellator cuts it afresh.
TEST(TessellateRenderItemFacesTest, MovedShapesAreCutWhole) {
  // A trim profile's end cap, concave at several corners.
  const std::vector<Corner> profile = {{0, 0},       {1.5f, 0},    {1.5f, 1},    {1.2f, 1.5f},
                                       {1.0f, 2.5f}, {1.1f, 3.5f}, {0.9f, 4.5f}, {0.75f, 5},
                                       {0.5f, 5.5f}, {0.4f, 6.5f}, {0.2f, 7},    {0, 7}};
  std::vector<Corner> nudged = profile, mirrored = profile;
  nudged[5].x += 0.01f;
  for (Corner& c : mirrored) c.x = -c.x;
  std::reverse(mirrored.begin(), mirrored.end());
  const std::vector<Corner> u = {{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 3}, {3, 3}, {3, 10}, {0, 10}};
  struct Place { float dx, dy, dz; int plane; };  // plane 0: z = dz, normal z; 1: x = dx, normal x
  const Place places[] = {{0, 0, 0, 0}, {1234.5f, -987.25f, 12, 0}, {-70000.3f, 0.7f, 3, 0},
                          {5, 250.5f, 4000.25f, 1}, {-0.5f, 0.25f, -91234.5f, 1}};
  VertexPolygonTessellator fresh;
  ASSERT_TRUE(fresh.Ready());
  const std::vector<const std::vector<Corner>*> outlines = {&profile, &u, &nudged, &mirrored, &profile};
  for (const std::vector<Corner>* outline : outlines)
    for (const Place& at : places) {
      const int n = int(outline->size());
      auto* v = static_cast<OutlineVertex*>(std::calloc(size_t(n), sizeof(OutlineVertex)));
      for (int i = 0; i < n; ++i) {
        const Corner& c = (*outline)[size_t(i)];
        v[i] = at.plane == 0 ? OutlineVertex{c.x + at.dx, c.y + at.dy, at.dz, 0, float(i), 0}
                             : OutlineVertex{at.dx, c.y + at.dy, c.x + at.dz, 0, float(i), 0};
      }
      std::vector<OutlineVertex> corners(v, v + n);
      RenderItem* item = NewRenderItem();
      AppendRenderFace(v, n, at.plane == 0 ? 0 : 1, 0, at.plane == 0 ? 1 : 0, item);
      TessellateRenderItemFaces(item);
      SCOPED_TRACE(testing::Message() << n << " corners at " << at.dx << ", " << at.dy << ", " << at.dz);
      // The triangles read on the outline's own corners, wherever the face was put.
      double area = 0, outlineArea = 0;
      for (int i = 0; i < n; ++i) {
        const Corner &p = (*outline)[size_t(i)], &q = (*outline)[size_t((i + 1) % n)];
        outlineArea += (double(p.x) * q.y - double(q.x) * p.y) / 2;
      }
      const double sense = outlineArea > 0 ? 1 : -1;
      std::map<std::pair<int, int>, std::vector<int16_t>> edges;
      int triangles = 0;
      for (const RenderFace* f = item->faces; f; f = f->next, ++triangles) {
        ASSERT_EQ(f->count, 3);
        int c[3];
        for (int k = 0; k < 3; ++k) c[k] = CornerOf(f->vertices[k]);
        const Corner &a = (*outline)[size_t(c[0])], &b = (*outline)[size_t(c[1])], &d = (*outline)[size_t(c[2])];
        const double turn = (double(b.x) - a.x) * (double(d.y) - a.y) - (double(b.y) - a.y) * (double(d.x) - a.x);
        EXPECT_GT(turn * sense, 0);
        area += std::fabs(turn) / 2;
        for (int k = 0; k < 3; ++k)
          edges[{std::min(c[k], c[(k + 1) % 3]), std::max(c[k], c[(k + 1) % 3])}].push_back(f->vertices[k].hiddenEdge);
      }
      EXPECT_EQ(triangles, n - 2);
      EXPECT_NEAR(area, std::fabs(outlineArea), 1e-5 * std::fabs(outlineArea));
      for (const auto& [edge, flags] : edges) {
        if (IsOutlineEdge(edge, n)) {
          EXPECT_EQ(flags, std::vector<int16_t>{0});
        } else {
          for (int16_t f : flags) EXPECT_EQ(f, kHiddenEdgeTag);
        }
      }
      if (&at == &places[0]) {
        std::vector<std::pair<int, int16_t>> expected;
        auto note = [](void* context, const OutlineVertex& a, const OutlineVertex& b, const OutlineVertex& c) {
          for (const OutlineVertex* w : {&a, &b, &c})
            static_cast<std::vector<std::pair<int, int16_t>>*>(context)->push_back({CornerOf(*w), w->hiddenEdge});
        };
        ASSERT_TRUE(fresh.Tessellate(corners.data(), n, note, &expected));
        EXPECT_EQ(Triangles(item), expected);
      }
      FreeRenderItem(item);
    }
}

TEST(TriangulateFaceByEarsTest, ConvexOutlineNumbersItsEdges) {
  RenderItem* item = FlatItem({{0, 0}, {4, 0}, {6, 3}, {4, 6}, {0, 6}, {-2, 3}});
  RenderFace* list = TriangulateFaceByEars(item->faces, nullptr);
  RenderItem result = {};
  result.faces = list;
  const Faces faces = Collect(&result);
  EXPECT_EQ(faces.count, 4);
  EXPECT_NEAR(faces.area, Area({{0, 0}, {4, 0}, {6, 3}, {4, 6}, {0, 6}, {-2, 3}}), 1e-3);
  for (const auto& [edge, flags] : faces.edges)
    for (int16_t f : flags) EXPECT_EQ(f, IsOutlineEdge(edge, 6) ? 0 : 1);
  FreeRenderFaceList(list);
  FreeRenderItem(item);
}

TEST(TriangulateFaceByEarsTest, OutlineWithoutEarsStopsAfterFiftyWraps) {
  // Every corner on one line: no diagonal has its inside point in the outline.
  RenderItem* item = FlatItem({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
  EXPECT_EQ(TriangulateFaceByEars(item->faces, nullptr), nullptr);
  FreeRenderItem(item);
}

OutlineVertex V(float x, float y) {
  OutlineVertex v = {};
  v.x = x;
  v.y = y;
  return v;
}

TEST(PolygonTestsTest, PointInVertexPolygonEdgeRules) {
  const OutlineVertex square[] = {V(0, 0), V(10, 0), V(10, 10), V(0, 10)};
  const OutlineVertex slanted[] = {V(0, 0), V(10, 0), V(3, 10)};
  struct Case { const OutlineVertex* polygon; float x, y; int16_t inside; };
  const Case cases[] = {
      {square, 5, 5, 1},   {square, 5, 10, 1},  // the larger y of the right edge counts
      {square, 5, 0, 0},                        // the smaller y never does
      {square, 10, 5, 1},  {square, 0, 5, 0},  {square, 11, 5, 0}, {square, -1, 5, 0},
      {slanted, 6.5f, 5, 1}, {slanted, 7, 5, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPointInVertexPolygon(c.x, c.y, c.polygon, c.polygon == square ? 4 : 3), c.inside) << c.x << " " << c.y;
  EXPECT_EQ(IsPointInVertexPolygon(5, 5, nullptr, 4), 0);
  EXPECT_EQ(IsPointInVertexPolygon(5, 5, square, 0), 0);
}

TEST(PolygonTestsTest, SegmentCrossings) {
  const OutlineVertex diagonal[] = {V(0, 0), V(5, 9), V(10, 10)};
  struct Case { OutlineVertex p, q; bool crosses; };
  const Case cases[] = {
      {V(0, 10), V(10, 0), true},
      {V(0, 0), V(10, 0), false},     // shares an end
      {V(2, 2), V(8, 8), false},      // collinear and overlapping
      {V(6, 0), V(10, 4), false},     // beside it
      {V(3, 3), V(3, 3), false},      // no length
      {V(5, 0), V(5, 10), true},      // vertical
  };
  for (const Case& c : cases) EXPECT_EQ(SegmentsOverlap2D(&c.p, &c.q, diagonal), c.crosses) << c.p.x << " " << c.p.y;
  float box[4];
  const OutlineVertex a = V(2, 7), b = V(2, 3);
  SegmentBoundingBox(&a, &b, box);
  EXPECT_EQ(box[0], 1.5f);
  EXPECT_EQ(box[1], 3.0f);
  EXPECT_EQ(box[2], 2.5f);
  EXPECT_EQ(box[3], 7.0f);
}

TEST(PolygonTestsTest, EarsOfAConcaveOutline) {
  const OutlineVertex outline[] = {V(0, 0), V(6, 0), V(6, 2), V(2, 2), V(2, 6), V(0, 6)};
  const OutlineVertex convexCorner[] = {outline[0], outline[1], outline[2]};
  const OutlineVertex acrossTheNotch[] = {outline[2], outline[3], outline[4]};
  EXPECT_TRUE(IsEarOfPolygon(convexCorner, outline, 6));
  EXPECT_FALSE(IsEarOfPolygon(acrossTheNotch, outline, 6));
  EXPECT_FALSE(IsEarOfPolygon(convexCorner, outline, 2));
}

}  // namespace
