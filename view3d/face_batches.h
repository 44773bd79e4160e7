// Faces gathered by the state they are drawn in, for the drawers that send many small items:
// instead of setting each item's texture state and sending its faces one primitive a face, the
// drawers add their corners to the batch of their state, and the batches are sent together as
// one run of triangles each. Order within a batch is kept; the batches go in the order their
// states first appeared. Only for opaque faces drawn with the depth test and no blending, where
// the order of faces changes no pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gl/gl.h"

// The texture state of a batch: its texture (0 untextured) with the filter it is drawn with, the
// environment mode and the alpha test.
struct FaceBatchKey {
  GLuint texture = 0;
  GLint filter = 0;
  GLint environment = 0;
  bool alphaTest = false;
  float alphaReference = 0.0f;
  bool operator==(const FaceBatchKey&) const = default;
};

// A corner as it is sent: position, texture coordinates (when the batch is textured), normal and
// colour.
struct FaceBatchVertex {
  float x, y, z, s, t;
  float normal[3];
  GLubyte colour[4];
};

class FaceBatches {
 public:
  // The corners of the key's batch, to add to.
  std::vector<FaceBatchVertex>& For(const FaceBatchKey& key) {
    if (last_ < batches_.size() && batches_[last_].key == key) return batches_[last_].vertices;
    for (last_ = 0; last_ < batches_.size(); ++last_)
      if (batches_[last_].key == key) return batches_[last_].vertices;
    batches_.push_back({key, {}});
    return batches_.back().vertices;
  }
  // Adds a face of `count` corners as the fan of triangles round its first corner (a flat face
  // gives the same pixels as one polygon); fewer than three corners draw nothing.
  template <typename Corner>
  void AddFan(const FaceBatchKey& key, size_t count, Corner corner) {
    if (count < 3) return;
    std::vector<FaceBatchVertex>& out = For(key);
    for (size_t k = 1; k + 1 < count; ++k) {
      out.push_back(corner(0));
      out.push_back(corner(k));
      out.push_back(corner(k + 1));
    }
  }
  bool empty() const { return batches_.empty(); }
  // Sends every batch: setState(key) before its triangles; the normals only `withNormals`. The
  // batches are emptied.
  template <typename SetState>
  void Send(SetState setState, bool withNormals) {
    for (const Batch& b : batches_) {
      if (b.vertices.empty()) continue;
      setState(b.key);
      const bool textured = b.key.texture != 0;
      glBegin(GL_TRIANGLES);
      for (const FaceBatchVertex& v : b.vertices) {
        if (withNormals) glNormal3fv(v.normal);
        glColor4ubv(v.colour);
        if (textured) glTexCoord2f(v.s, v.t);
        glVertex3f(v.x, v.y, v.z);
      }
      glEnd();
    }
    batches_.clear();
    last_ = 0;
  }

 private:
  struct Batch {
    FaceBatchKey key;
    std::vector<FaceBatchVertex> vertices;
  };
  std::vector<Batch> batches_;
  size_t last_ = 0;
};
