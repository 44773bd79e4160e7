// Test helpers: render items with faces of given vertices, and a small terrain grid.
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "core/terrain_grid.h"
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
