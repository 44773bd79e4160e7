// Test helpers for the emitters: a GL context on a small test window, an active design with
// textured settings, and objects and render items that the fixture frees.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/appearance/render_style.h"
#include "core/testing/design_fixture.h"
#include "platform/gl/testing/gl_recorder.h"
#include "platform/gl/testing/gl_test_window.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "view3d/testing/render_item_fixture.h"

class EmitterTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 32;
  void SetUp() override {
    rc_ = window_.CreateCurrentContext();
    ASSERT_NE(rc_, nullptr);
    UsePixelProjection(kSize, kSize);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    s = active_.settings();
    s->RenderStyle = kStyleTextured;
    s->clickMode3D = 7;
    s->DisplayToggles3D = 0;
    s->seeThrough = 0;
    s->viewingMethod = 1;
    TexturedWireframeFlag = 0;
    PickPassActive = 0;
  }
  void TearDown() override {
    for (RenderItem* item : items_) FreeRenderItem(item);
    for (ObjectRecord* o : objects_) {
      FreeOutlinePoints(o);
      std::free(o->kindData);
      std::free(o->buffer);
      std::free(o);
    }
    TexturedWireframeFlag = 0;
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc_);
  }

  // A zeroed object of the kind; kind data given is freed with it.
  ObjectRecord* Object(int16_t kind, void* kindData = nullptr) {
    auto* o = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
    o->kind = kind;
    o->kindData = kindData;
    objects_.push_back(o);
    return o;
  }
  template <typename T>
  T* Data() {
    return static_cast<T*>(std::calloc(1, sizeof(T)));
  }
  // An item of the kind with one face, the host and owner given and textured by `material`.
  RenderItem* Item(int16_t kind, ObjectRecord* host, ObjectRecord* owner, int32_t material,
                   std::initializer_list<FaceVertex> face) {
    RenderItem* item = ItemWithFace(kind, face);
    item->host = host;
    item->hostKind = host ? host->kind : 0;
    item->owner = owner;
    item->look2.materialId = material;
    item->colour2 = {40000, 40000, 40000};
    items_.push_back(item);
    return item;
  }
  // An image panel on the first floor showing the picture (its name kept as the panel's text),
  // with its one face item covering the window, textured as `texture`.
  RenderItem* ImagePanelItem(const std::string& picture, int32_t texture) {
    ObjectRecord* panel = Object(ObjectKind::ImagePanel);
    panel->layer = FloorAtPosition(0);
    auto* name = static_cast<char*>(std::calloc(picture.size() + 1, 1));
    std::memcpy(name, picture.data(), picture.size());
    panel->buffer = name;
    panel->bufferSize = int32_t(picture.size() + 1);
    RenderItem* item = Item(ObjectKind::ImagePanelFace, panel, panel, 0, Square());
    item->role = RenderRole::kImagePanel;
    item->look1.materialId = texture;
    return item;
  }
  // A square face across z at depth 0 covering the window.
  static std::initializer_list<FaceVertex> Square() {
    static const std::initializer_list<FaceVertex> square = {
        {0, 0, 0}, {kSize, 0, 0}, {kSize, -kSize, 0}, {0, -kSize, 0}};
    return square;
  }

  DesignSettings* s = nullptr;

 private:
  ScopedActiveDesign active_;
  TestGlWindow window_{kSize, kSize};
  HGLRC rc_ = nullptr;
  std::vector<RenderItem*> items_;
  std::vector<ObjectRecord*> objects_;
};

// The calls of one name, their arguments.
inline std::vector<std::vector<double>> ArgsOf(const GlRecorder& recorder, const char* name) {
  std::vector<std::vector<double>> all;
  for (const GlCall& call : recorder.CallsNamed(name)) all.push_back(call.args);
  return all;
}

// The parameter values of glTexParameteri calls of a parameter name, in order.
inline std::vector<double> TexParameters(const GlRecorder& recorder, GLenum pname) {
  std::vector<double> values;
  for (const GlCall& call : recorder.CallsNamed("glTexParameteri"))
    if (call.args[1] == pname) values.push_back(call.args[2]);
  return values;
}
