// Texture bitmaps for OpenGL: a .bmp or .QTX file (a Windows bitmap of 1, 4, 8, 16, 24 or
// 32 bits, palettised or not) read as RGB rows in OpenGL's upload order, bottom row first.
#pragma once

#include "platform/image/image.h"

struct TextureImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3 bytes, bottom row first, rows unpadded
};

// Reads a bitmap file; false (status set, *out empty) when it is missing or not a readable BMP.
bool ImgLoadTextureBitmap(const char* path, TextureImage* out, ImgStatus* status = nullptr);

// The record the program's texture code passes around: the caller owns the record and its
// pixel block and releases both with FreeRgbImageRec (or free() on data and then the record).
struct AUX_RGBImageRec {
  int32_t sizeX;
  int32_t sizeY;
  unsigned char* data;  // sizeX * sizeY RGB triples, bottom row first
};
// Null when the file cannot be read.
AUX_RGBImageRec* auxDIBImageLoad(const char* path);
void FreeRgbImageRec(AUX_RGBImageRec* image);
