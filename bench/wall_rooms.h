// Pieces of the benches' designs of square rooms of four walls: the walls' objects, an opening
// in the middle of a wall's segment and the two-row body the wall builder would give a wall.
#pragma once

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "builders/wall_segment.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"

namespace wall_rooms {

inline ObjectRecord* NewObject(int16_t kind, uint8_t closed) {
  return CreateObject(kind, closed, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr);
}

// A door (style 500, 32 by 80) or window (style 504, 32 by 40 at 30) centred `centre` along the
// wall's first segment, as the wall's child.
inline void AddCentredOpening(ObjectRecord* wall, int16_t openingKind, float centre) {
  ObjectRecord* o = NewObject(openingKind, 0);
  auto* d = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
  d->kind = openingKind;
  d->style = openingKind == ObjectKind::Door ? 500 : 504;
  d->hostPointA = wall->firstPoint;
  d->hostPointB = wall->firstPoint->next;
  d->centreFromA = centre;
  d->width = 32;
  d->height = openingKind == ObjectKind::Door ? 80 : 40;
  d->elevation = openingKind == ObjectKind::Door ? 0 : 30;
  o->kindData = d;
  AppendChildObject(o, wall);
}

// The body of a 6 thick wall from a to b (plan x, z): the bottom row along the first side and
// back, then the same row `height` up. Its parent is the wall; the caller keeps it.
inline ObjectRecord* MakeWallBody(ObjectRecord* wall, const float* a, const float* b, float height) {
  ObjectRecord* outline = NewObject(ObjectKind::WallBodyOpen, 0);
  const float dx = b[0] - a[0], dz = b[1] - a[1];
  const float len = std::sqrt(dx * dx + dz * dz);
  const float nx = -dz / len * 3, nz = dx / len * 3;
  const float row[4][2] = {{a[0] + nx, a[1] + nz}, {b[0] + nx, b[1] + nz}, {b[0] - nx, b[1] - nz},
                           {a[0] - nx, a[1] - nz}};
  for (float lift : {0.0f, height})
    for (const auto& p : row) AppendOutlinePoint(CreatePointAt(p[0], -lift, p[1]), outline);
  outline->parent = wall;
  return outline;
}

// A 6 thick wall of the given height from a to b (plan x, z) on the floor, with a centred door or
// window when openingKind is one, and its two-row body as its kind data. The body is the
// caller's to free (the wall's kind data must be cleared first).
inline ObjectRecord* MakeRoomWall(LayerRecord* floor, const float* a, const float* b, int16_t openingKind,
                                  float length, float height, ObjectRecord** body) {
  ObjectRecord* wall = NewObject(ObjectKind::Wall, 0);
  wall->width = 6;
  AppendOutlinePoint(CreatePointAt(a[0], 0, a[1]), wall);
  AppendOutlinePoint(CreatePointAt(b[0], 0, b[1]), wall);
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) SetWallSegmentFloat(p, kWallBaseHeight, height);
  if (openingKind) AddCentredOpening(wall, openingKind, length / 2);
  AppendObjectToLayer(wall, floor);
  // The wall's body: the bottom row along the first side and back, then the top row.
  ObjectRecord* outline = MakeWallBody(wall, a, b, height);
  outline->rows = 2;
  wall->kindData = outline;
  *body = outline;
  return wall;
}

// A grid of square rooms of `side` (25 to a row, 200 apart): `walls` walls, four to a room, the
// first `openings` of them with a door or a window in turn. Free() takes them out of the design.
struct Rooms {
  std::vector<ObjectRecord*> walls, bodies;
  void Free() {
    for (size_t k = 0; k < walls.size(); ++k) {
      walls[k]->kindData = nullptr;
      FreeObject(bodies[k]);
      UnlinkObject(walls[k]);
      FreeObject(walls[k]);
    }
    walls.clear();
    bodies.clear();
  }
};
inline Rooms MakeRooms(LayerRecord* floor, int walls, int openings, float side = 144, float height = 96) {
  Rooms rooms;
  for (int k = 0; k < walls; ++k) {
    const int room = k / 4, edge = k % 4;
    const float x0 = (room % 25) * 200.0f, z0 = (room / 25) * 200.0f;
    const float corners[5][2] = {{x0, z0}, {x0 + side, z0}, {x0 + side, z0 + side}, {x0, z0 + side}, {x0, z0}};
    const int16_t opening = k < openings ? (k % 2 ? ObjectKind::Window : ObjectKind::Door) : 0;
    ObjectRecord* body = nullptr;
    rooms.walls.push_back(MakeRoomWall(floor, corners[edge], corners[edge + 1], opening, side, height, &body));
    rooms.bodies.push_back(body);
  }
  return rooms;
}

}  // namespace wall_rooms
