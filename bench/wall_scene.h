// A bench design of 500 walls with 200 windows, as render items: what the wall builder makes of
// such a design. Each wall is a box of side, top and end faces; on two walls in five a window
// cuts the sides round the opening and adds four reveal faces, a frame on each side and the
// glazing. The large design has 2,000 walls with 800 windows and a roof of two slopes over each
// row of walls.
#pragma once

#include <cstdlib>
#include <vector>

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "platform/gl/gl.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"

namespace wall_scene {

constexpr int kWidth = 1280, kHeight = 800;
constexpr int kWallsAcross = 25, kWallsDown = 20;  // 500 walls
constexpr int kOpenings = 200;
constexpr float kPitchX = 150, kPitchZ = 110;
constexpr float kLength = 120, kThickness = 6, kHeightOfWalls = 96;
constexpr float kWindowWidth = 36, kSill = 30, kHead = 78, kFrame = 3;
constexpr int32_t kMaterials[3] = {1300, 4, 2200};  // siding, wood, wood

// One quad: corners in stored heights (y negated), with the face's normal and u, v from the
// corners' positions in texture units.
struct Quad {
  float p[4][3];
  float n[3];
};

// The walls across and down, and whether a roof covers the rows.
struct SceneSize {
  int across = kWallsAcross, down = kWallsDown;
  bool roof = false;
};
inline constexpr SceneSize kLargeDesign{50, 40, true};  // 2,000 walls, 800 windows

class SceneFixture {
 public:
  explicit SceneFixture(SceneSize size = {}) : size_(size) {
    design_ = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design_;
    ActiveDesign->settings->RenderStyle = 5;
    ActiveDesign->settings->clickMode3D = 7;
    for (int i = 0; i < size.across; ++i)
      for (int j = 0; j < size.down; ++j) AddWall(i * kPitchX - size.across * kPitchX / 2, j * kPitchZ, i * size.down + j);
    if (size.roof) AddRoof();
  }
  const SceneSize& size() const { return size_; }
  // Makes the fixture's design the active one again (after another fixture's).
  void Activate() const { ActiveDesign = design_; }
  size_t openings() const { return openings_; }
  ~SceneFixture() {
    while (first_) {
      RenderItem* next = first_->next;
      first_->next = first_->prev = nullptr;
      FreeRenderItem(first_);
      first_ = next;
    }
    for (ObjectRecord* o : objects_) {
      std::free(o->kindData);
      std::free(o);
    }
    FreeDesignRecord(design_);
    ActiveDesign = nullptr;
  }
  RenderItem* items() const { return first_; }
  const std::vector<Quad>& quads() const { return quads_; }
  size_t triangles() const { return quads_.size() * 2; }

 private:
  ObjectRecord* NewObject(int16_t kind) {
    auto* o = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
    o->kind = kind;
    objects_.push_back(o);
    return o;
  }
  RenderItem* NewItem(int16_t kind, ObjectRecord* host, ObjectRecord* owner, int32_t material) {
    RenderItem* item = NewRenderItem();
    item->kind = kind;
    item->host = host;
    item->hostKind = host->kind;
    item->owner = owner;
    item->part = host;
    item->look2.materialId = material;
    item->colour2 = {52000, 48000, 42000};
    if (last_) last_->next = item, item->prev = last_;
    else first_ = item;
    last_ = item;
    return item;
  }
  void AddQuad(RenderItem* item, const Quad& q) {
    auto* v = static_cast<OutlineVertex*>(std::calloc(4, sizeof(OutlineVertex)));
    for (int k = 0; k < 4; ++k) {
      v[k].x = q.p[k][0], v[k].y = q.p[k][1], v[k].z = q.p[k][2];
      v[k].u = (q.p[k][0] + q.p[k][2]) / 48.0f;
      v[k].v = -q.p[k][1] / 48.0f;
    }
    AppendRenderFace(v, 4, q.n[0], q.n[1], q.n[2], item);
    quads_.push_back(q);
  }
  // A rectangle of the plane z = const from (x0, h0) to (x1, h1) (heights upwards).
  void AcrossZ(RenderItem* item, float x0, float x1, float h0, float h1, float z, float nz) {
    AddQuad(item, {{{x0, -h0, z}, {x1, -h0, z}, {x1, -h1, z}, {x0, -h1, z}}, {0, 0, nz}});
  }
  void AcrossX(RenderItem* item, float z0, float z1, float h0, float h1, float x, float nx) {
    AddQuad(item, {{{x, -h0, z0}, {x, -h0, z1}, {x, -h1, z1}, {x, -h1, z0}}, {nx, 0, 0}});
  }
  void Horizontal(RenderItem* item, float x0, float x1, float z0, float z1, float h, float ny) {
    AddQuad(item, {{{x0, -h, z0}, {x1, -h, z0}, {x1, -h, z1}, {x0, -h, z1}}, {0, ny, 0}});
  }

  void AddWall(float x0, float z0, int index) {
    ObjectRecord* wall = NewObject(ObjectKind::Wall);
    walls_.push_back({wall, x0, z0, index});
    const int32_t material = kMaterials[0];
    const float x1 = x0 + kLength, z1 = z0 + kThickness, h = kHeightOfWalls;
    // Two walls in five hold a window: 200 of the 500.
    static_assert(kWallsAcross * kWallsDown * 2 / 5 == kOpenings);
    const bool opening = index % 5 < 2;
    if (opening) ++openings_;
    const float a = x0 + (kLength - kWindowWidth) / 2, b = a + kWindowWidth;
    for (float z : {z0, z1}) {
      RenderItem* side = NewItem(ObjectKind::Wall, wall, wall, material);
      side->role = RenderRole::kWall;
      const float nz = z == z0 ? -1.0f : 1.0f;
      if (!opening) {
        AcrossZ(side, x0, x1, 0, h, z, nz);
        continue;
      }
      AcrossZ(side, x0, a, 0, h, z, nz);
      AcrossZ(side, b, x1, 0, h, z, nz);
      AcrossZ(side, a, b, 0, kSill, z, nz);
      AcrossZ(side, a, b, kHead, h, z, nz);
    }
    RenderItem* rest = NewItem(ObjectKind::Wall, wall, wall, material);
    Horizontal(rest, x0, x1, z0, z1, h, -1);
    AcrossX(rest, z0, z1, 0, h, x0, -1);
    AcrossX(rest, z0, z1, 0, h, x1, 1);
    if (opening) AddWindow(wall, a, b, z0, z1);
  }

  void AddWindow(ObjectRecord* wall, float a, float b, float z0, float z1) {
    ObjectRecord* window = NewObject(ObjectKind::Window);
    auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    for (OpeningData::Side& side : data->sides) side.textureWidth = side.textureHeight = 100;
    window->kindData = data;
    window->parent = nullptr;
    RenderItem* reveal = NewItem(3, window, wall, 2200);
    Horizontal(reveal, a, b, z0, z1, kSill, -1);
    Horizontal(reveal, a, b, z0, z1, kHead, 1);
    AcrossX(reveal, z0, z1, kSill, kHead, a, 1);
    AcrossX(reveal, z0, z1, kSill, kHead, b, -1);
    for (int side = 0; side < 2; ++side) {
      const float z = side == 0 ? z0 - 0.5f : z1 + 0.5f, nz = side == 0 ? -1.0f : 1.0f;
      RenderItem* trim = NewItem(int16_t(1 + side), window, wall, 2201);
      AcrossZ(trim, a - kFrame, b + kFrame, kHead, kHead + kFrame, z, nz);
      AcrossZ(trim, a - kFrame, b + kFrame, kSill - kFrame, kSill, z, nz);
      AcrossZ(trim, a - kFrame, a, kSill, kHead, z, nz);
      AcrossZ(trim, b, b + kFrame, kSill, kHead, z, nz);
    }
    RenderItem* glazing = NewItem(128, window, wall, 0);
    glazing->alpha = 255;
    AcrossZ(glazing, a, b, kSill, kHead, (z0 + z1) / 2, 1);
  }

  // Two slopes of roofing (kind 14) over each row of walls, from the eaves 10 past the walls to a
  // ridge 40 above them.
  void AddRoof() {
    ObjectRecord* roof = NewObject(ObjectKind::Roof);
    const float x0 = -size_.across * kPitchX / 2 - 10, x1 = x0 + size_.across * kPitchX;
    for (int j = 0; j < size_.down; ++j) {
      const float z0 = j * kPitchZ - 10, z1 = j * kPitchZ + kThickness + 10, mid = (z0 + z1) / 2;
      const float eave = kHeightOfWalls, ridge = kHeightOfWalls + 40;
      RenderItem* slopes = NewItem(ObjectKind::Roof, roof, roof, kMaterials[1]);
      AddQuad(slopes, {{{x0, -eave, z0}, {x1, -eave, z0}, {x1, -ridge, mid}, {x0, -ridge, mid}}, {0, -1, 0}});
      AddQuad(slopes, {{{x0, -ridge, mid}, {x1, -ridge, mid}, {x1, -eave, z1}, {x0, -eave, z1}}, {0, -1, 0}});
    }
  }

  SceneSize size_;
  size_t openings_ = 0;
  DesignRecord* design_ = nullptr;
  RenderItem* first_ = nullptr;
  RenderItem* last_ = nullptr;
  std::vector<ObjectRecord*> objects_;
  std::vector<Quad> quads_;

 public:
  // A wall placed in the design, in the order they were added.
  struct PlacedWall {
    ObjectRecord* wall;
    float x0, z0;
    int index;
  };
  const std::vector<PlacedWall>& walls() const { return walls_; }
  // What a change of one wall does to the items: the wall's items (its window's included) are
  // freed and made again at the end of the list. Returns the wall's new object.
  ObjectRecord* RebuildWall(size_t k) {
    PlacedWall placed = walls_[k];
    for (RenderItem* item = first_; item;) {
      RenderItem* next = item->next;
      if (item->owner == placed.wall) {
        if (item->prev) item->prev->next = item->next;
        else first_ = item->next;
        if (item->next) item->next->prev = item->prev;
        else last_ = item->prev;
        item->next = item->prev = nullptr;
        FreeRenderItem(item);
      }
      item = next;
    }
    const size_t before = walls_.size(), openings = openings_;
    AddWall(placed.x0, placed.z0, placed.index);
    openings_ = openings;
    walls_[k] = walls_.back();
    walls_.resize(before);
    return walls_[k].wall;
  }

 private:
  std::vector<PlacedWall> walls_;
};

// The textures the items bind, as the upload pre-pass would leave them: 64 x 64 RGB.
inline void DefineTextures() {
  std::vector<GLubyte> texels(64 * 64 * 3);
  for (int i = 0; i < 64 * 64; ++i) {
    const bool dark = ((i % 64) / 8 + (i / 64) / 8) % 2 != 0;
    texels[3 * i] = dark ? 120 : 230, texels[3 * i + 1] = dark ? 90 : 210, texels[3 * i + 2] = dark ? 70 : 180;
  }
  for (GLuint id : {1300u, 4u, 2200u, 2201u}) {
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 64, 64, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
}

// The fly-around view over the whole scene that the 3D view benchmarks look through; `size`
// moves it back to take in a larger design.
inline void SetSceneCamera(DesignSettings* s, SceneSize size = {}) {
  s->RenderStyle = kStyleTextured;
  s->clickMode3D = 7;
  s->viewingMethod = kFlyAroundCamera;
  s->flyPitch = 30;
  s->flyHeading = 270;
  s->flyDistance = 3200.0f * size.across / kWallsAcross;
  s->orbitCentre[0] = 0;
  s->orbitCentre[1] = size.down * kPitchZ / 2;
  s->lensAngles[1] = 50;
  s->skyMaterial = 0;
  s->skyColour = {30000, 40000, 60000};
  s->groundMaterial = 0;
  s->groundColour = {20000, 40000, 20000};
  s->orthographicView = 0;
}

// The baseline the benches compare against: a display list of the scene's quads as lit,
// textured triangles (texture 4) in the same places, drawn with no render items in between.
inline GLuint RecordRawQuadList(const SceneFixture& scene) {
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 4);
  glBegin(GL_TRIANGLES);
  for (const Quad& q : scene.quads()) {
    for (int k : {0, 1, 2, 0, 2, 3}) {
      glNormal3f(q.n[0], -q.n[1], q.n[2]);
      glTexCoord2f((q.p[k][0] + q.p[k][2]) / 48.0f, -q.p[k][1] / 48.0f);
      glVertex3f(q.p[k][0], -q.p[k][1], q.p[k][2]);
    }
  }
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glEndList();
  return list;
}

}  // namespace wall_scene
