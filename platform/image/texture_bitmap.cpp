/*
 * Loads a bitmap file into bottom-up RGB rows, and offers the same pixels as a malloc-allocated
 * record for callers that use the older structure. The record path goes through the texture path,
 * so both accept the same files.
 */
#include "platform/image/texture_bitmap.h"

#include <cstdlib>
#include <cstring>

#include "platform/image/image_internal.h"

using namespace imgdetail;

bool ImgLoadTextureBitmap(const char* path, TextureImage* out, ImgStatus* status) {
  if (!out) return Fail(status, ImgError::BadArgument, "no output texture");
  *out = TextureImage();
  std::unique_ptr<ImgSource> src = ImgSource::OpenFile(path, status);
  if (!src) return false;
  RgbImage image;
  if (!ImgReadBmp(*src, &image, status)) return false;
  // Done on the local image, so that out stays empty until nothing can fail.
  FlipRows(&image);
  out->width = image.width;
  out->height = image.height;
  out->rgb = std::move(image.pixels);
  return true;
}

AUX_RGBImageRec* auxDIBImageLoad(const char* path) {
  TextureImage texture;
  if (!ImgLoadTextureBitmap(path, &texture)) return nullptr;
  auto* rec = static_cast<AUX_RGBImageRec*>(std::malloc(sizeof(AUX_RGBImageRec)));
  unsigned char* data = static_cast<unsigned char*>(std::malloc(texture.rgb.size()));
  // free accepts null, so whichever block was obtained is released.
  if (!rec || !data) {
    std::free(rec);
    std::free(data);
    return nullptr;
  }
  std::memcpy(data, texture.rgb.data(), texture.rgb.size());
  rec->sizeX = texture.width;
  rec->sizeY = texture.height;
  rec->data = data;
  return rec;
}

void FreeRgbImageRec(AUX_RGBImageRec* image) {
  if (!image) return;
  std::free(image->data);
  std::free(image);
}
