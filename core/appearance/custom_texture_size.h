// Texture sizes and repeats from the texture info files (".QTI", INI format, beside the image):
// [Size] Width and Height, one copy of the image as a length in the design's unit (100 for
// built-in, 12 for custom textures when not given), and [Opacity] Alpha for custom textures
// (not 0: pure black texels are transparent). Palette references are resolved first.
#pragma once

#include <cstdint>

// For built-in ids (1..14999) with both outputs given, [Size] of the texture's info file; other
// ids leave the outputs as they are.
void ReadMaterialTextureSize(int32_t textureId, int32_t* width, int32_t* height);
// For custom ids (20000 up) with both outputs given, [Size] of the custom info file, found in
// the program's "\Content\" folder when it is missing beside the image; other ids leave the
// outputs as they are.
void ReadCustomTextureSize(int32_t textureId, int32_t* width, int32_t* height);
// The same, for callers that keep the sizes as floats.
void ReadCustomTextureSize(int32_t textureId, float* width, float* height);
// For custom ids, whether [Opacity] Alpha is not 0; true for every id below 20000.
bool TextureHasAlphaKey(int32_t textureId);
// While one lives on a thread, the sizes that thread reads from the info files are kept per
// texture id and each file is read once. A later scope takes a kept size again when it finds the
// same info file unchanged (the same entry, size and last write, written at least two seconds
// before), and reads it again otherwise (a missing file every time). A 3D rebuild holds one, since it asks for the same few
// textures' sizes for every face it maps, and so does each layout of Carcassa's pieces.
class TextureSizeReadScope {
 public:
  TextureSizeReadScope();
  ~TextureSizeReadScope();
  TextureSizeReadScope(const TextureSizeReadScope&) = delete;
  TextureSizeReadScope& operator=(const TextureSizeReadScope&) = delete;
};
// The number of copies of the texture across a face of the given size in plan units; the v
// factor is negative for every sized texture. 1 and 1 for ids without a size. Nothing is written
// when an output is missing.
void GetTextureRepeat(int32_t textureId, float faceWidth, float faceHeight, float* repeatU, float* repeatV);
