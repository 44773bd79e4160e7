// Test helpers: render items with faces of given vertices, and a small terrain grid.
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/kinds/terrain_grid.h"
#include "view3d/render_items.h"

struct FaceVertex {
  float x, y, z;
};

// A malloc'ed vertex array, as the face builders hand them over.
inline OutlineVertex* VertexArray(std::initializer_list<FaceVertex> points) {
  auto* v = static_cast<OutlineVertex*>(std::calloc(points.size(), sizeof(OutlineVertex)));
  int k = 0;
  for (const FaceVertex& p : points) {
    v[k].x = p.x;
    v[k].y = p.y;
    v[k].z = p.z;
    ++k;
  }
  return v;
}

// An item of the kind with one face of the given vertices.
inline RenderItem* ItemWithFace(int16_t kind, std::initializer_list<FaceVertex> points) {
  RenderItem* item = NewRenderItem();
  item->kind = kind;
  AppendRenderFace(VertexArray(points), int32_t(points.size()), 0, 1, 0, item);
  return item;
}

// Every vertex of every face of the item, in order.
inline std::vector<OutlineVertex> Vertices(const RenderItem* item) {
  std::vector<OutlineVertex> all;
  for (const RenderFace* f = item->faces; f; f = f->next)
    for (int32_t k = 0; k < f->count; ++k) all.push_back(f->vertices[k]);
  return all;
}

// Everything an item shows and links to, with every face's corners and normal, as bytes: two
// items with the same bytes draw, pick and refer alike.
inline std::vector<unsigned char> RenderItemBytes(const RenderItem* i) {
  std::vector<unsigned char> b;
  const auto put = [&b](const void* p, size_t n) {
    b.insert(b.end(), static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + n);
  };
  put(&i->role, sizeof i->role), put(&i->kind, sizeof i->kind), put(&i->colour1, sizeof i->colour1);
  put(&i->colour2, sizeof i->colour2), put(&i->look1, sizeof i->look1), put(&i->look2, sizeof i->look2);
  put(&i->part, sizeof i->part), put(&i->owner, sizeof i->owner), put(&i->host, sizeof i->host);
  put(&i->hostKind, sizeof i->hostKind), put(&i->elevation, sizeof i->elevation), put(&i->alpha, sizeof i->alpha);
  put(&i->plantHalfWidth, sizeof i->plantHalfWidth), put(&i->plantHeight, sizeof i->plantHeight);
  put(&i->holes, sizeof i->holes), put(&i->attached, sizeof i->attached), put(&i->kindData, sizeof i->kindData);
  put(&i->segment, sizeof i->segment), put(&i->trimListRef, sizeof i->trimListRef);
  for (const RenderFace* f = i->faces; f; f = f->next) {
    put(&f->count, sizeof f->count), put(f->normal, sizeof f->normal);
    put(f->vertices, sizeof(OutlineVertex) * size_t(f->count));
  }
  return b;
}

// The items of RenderItemList in order, each with its owner.
inline std::vector<std::pair<const ObjectRecord*, std::vector<unsigned char>>> ListedRenderItemBytes() {
  std::vector<std::pair<const ObjectRecord*, std::vector<unsigned char>>> items;
  for (const RenderItem* i = RenderItemList; i; i = i->next) items.emplace_back(i->owner, RenderItemBytes(i));
  return items;
}

// A grid of the given rows of heights (rows + 1 lines of columns + 1 values) made current.
inline void SetTerrainGrid(std::initializer_list<std::initializer_list<float>> lines) {
  const int32_t rows = int32_t(lines.size()) - 1;
  const int32_t columns = int32_t(lines.begin()->size()) - 1;
  ResizeTerrainGrid(rows, columns);
  int32_t i = 0;
  for (const auto& line : lines) {
    int32_t j = 0;
    for (float h : line) TerrainGrid.heights[i * (columns + 1) + j++] = h;
    ++i;
  }
}
