#include "core/custom_texture_size.h"

// No texture info files are read yet: every custom texture has the default size.
void ReadCustomTextureSize(int32_t, float* width, float* height) {
  if (width) *width = 12.0f;
  if (height) *height = 12.0f;
}
