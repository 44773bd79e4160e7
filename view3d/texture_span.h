// The size pair of a texture whose coordinates are generated: the size its info file gives, read
// when the first face asks for it (not for items that never do). A size of -1 spans the
// reference object: its extent across the projection plane, in design units. Without a reference
// object a spanning size is 1.
#pragma once

#include <cstdint>

#include "core/appearance/custom_texture_size.h"
#include "core/records/outline.h"
#include "core/text/units.h"

struct DesignSettings;
struct ObjectRecord;

class TextureSpan {
 public:
  static constexpr int32_t kSpans = -1;
  // `widthWhenHeightSpans`: the width used when only the height spans; 0 keeps the info file's.
  TextureSpan(int32_t texture, ObjectRecord* reference, const DesignSettings* s, int32_t widthWhenHeightSpans = 0)
      : t_(texture), reference_(reference), s_(s), widthWhenHeightSpans_(widthWhenHeightSpans) {}

  // The sizes for faces projected along `axis` (1 x, 2 y, 3 z).
  void For(int axis, int32_t* width, int32_t* height) {
    if (!sizesKnown_) {
      if (t_ >= kFirstCustomTexture) ReadCustomTextureSize(t_, &width_, &height_);
      else if (t_ != 0) ReadMaterialTextureSize(t_, &width_, &height_);
      sizesKnown_ = true;
    }
    *width = width_, *height = height_;
    if (width_ != kSpans && height_ != kSpans) return;
    if (width_ != kSpans && widthWhenHeightSpans_ != 0) *width = widthWhenHeightSpans_;
    if (!reference_) {
      if (width_ == kSpans) *width = 1;
      if (height_ == kSpans) *height = 1;
      return;
    }
    if (!boxKnown_) {
      AccumulateObjectExtents(reference_, false, box_, false);
      boxKnown_ = true;
    }
    // The box holds minimum y, x, z, then maximum y, x, z.
    const auto extent = [this](int i) {
      const int32_t plan = static_cast<int32_t>(box_[i + 3] - box_[i]);
      return static_cast<int32_t>(PlanPointsToDesign(static_cast<float>(plan), s_, 0));
    };
    constexpr int kY = 0, kX = 1, kZ = 2;
    if (width_ == kSpans) *width = extent(axis == 3 ? kZ : kX);
    if (height_ == kSpans) *height = extent(axis == 2 ? kZ : kY);
  }

 private:
  static constexpr int32_t kFirstCustomTexture = 20000;
  int32_t t_;
  ObjectRecord* reference_;
  const DesignSettings* s_;
  int32_t widthWhenHeightSpans_;
  int32_t width_ = 1, height_ = 1;
  bool sizesKnown_ = false;
  bool boxKnown_ = false;
  float box_[6] = {32000, 32000, 32000, -32000, -32000, -32000};
};
