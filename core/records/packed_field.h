// Fields of the packed records (the design settings and the records kept in them) may lie at any
// byte. Code that hands such a field on by address reads and writes it with these, by value,
// never through a reference or pointer of the field's own type.
#pragma once

#include <cstddef>
#include <cstring>

namespace packed_field_detail {
// Through untyped pointers, so that nothing assumes the alignment of the field's type.
inline void CopyBytes(void* to, const void* from, std::size_t n) { std::memcpy(to, from, n); }
}  // namespace packed_field_detail

template <typename T>
T LoadPacked(const T* field) {
  T value;
  packed_field_detail::CopyBytes(&value, field, sizeof value);
  return value;
}

template <typename T>
void StorePacked(T* field, const T& value) {
  packed_field_detail::CopyBytes(field, &value, sizeof value);
}
