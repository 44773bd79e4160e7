// The field lists of the profile's layers: each layer's header lists its switches by name
// (LAYER_PROFILE_FIELDS(X, Layer) calls X(Layer, name) for each), and checks at compile time that
// the list names every field, each at its place, so that a switch added without its line fails
// to build. The profile's tests compare profiles field by field through these lists.
#pragma once

#include <cstddef>

struct ProfileLayout {
  size_t size = 0, align = 1;
  bool inPlace = true;
  template <class T>
  constexpr ProfileLayout Then(size_t offset) const {
    const size_t at = (size + alignof(T) - 1) / alignof(T) * alignof(T);
    return {at + sizeof(T), align > alignof(T) ? align : alignof(T), inPlace && at == offset};
  }
  constexpr size_t Total() const { return (size + align - 1) / align * align; }
};

#define PROFILE_LAYOUT_FIELD(Layer, name) .Then<decltype(Layer::name)>(offsetof(Layer, name))
#define PROFILE_FIELDS_COVER(Layer, FIELDS)                                    \
  static_assert((ProfileLayout{} FIELDS(PROFILE_LAYOUT_FIELD, Layer)).inPlace && \
                    (ProfileLayout{} FIELDS(PROFILE_LAYOUT_FIELD, Layer)).Total() == sizeof(Layer), \
                "a field of " #Layer " is missing from " #FIELDS)
