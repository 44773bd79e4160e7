/*
 * Gives a texture id its GL picture the first time it is drawn, the id serving as the GL name.
 * UploadTextureOnFirstUse picks the built-in or the custom route; both check the id, refuse while
 * a display list records, find the file, load it and hand the pixels to GL. Ids refused during a
 * recording collect in one shared list, which WatchTexturesLeftOut empties before the recording
 * and ForgetTexturesLeftOut settles after it. A current GL context is needed throughout.
 */
#include "view3d/texture_upload.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/appearance/custom_texture_size.h"
#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "platform/base/paths.h"
#include "platform/gl/gl.h"
#include "view3d/content_path.h"
#include "view3d/render_items.h"
#include "view3d/texture_conversions.h"

namespace {

constexpr int32_t kCustomTextureSize = 512;

// The parameters go to the texture bound at the time, so bind first. Only level 0 is ever defined,
// and GL's default minifying filter wants mipmaps: without GL_LINEAR here the texture would be
// incomplete and not drawn. The modulate mode belongs to the texture unit, not to the texture.
void SetRepeatLinearModulate() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

}  // namespace

bool TextureLeftOutOfList = false;

namespace {
// An id may stand here twice; glDeleteTextures ignores a name that is already gone.
std::vector<GLuint>& LeftOutTextures() {
  static std::vector<GLuint> ids;
  return ids;
}
}  // namespace

bool LeftOutWhileRecording(int32_t id) {
  if (!DisplayListRecording()) return false;
  // glIsTexture is carried out at once, even while a list records, so it tells the present state.
  if (!glIsTexture(static_cast<GLuint>(id))) {
    TextureLeftOutOfList = true;
    LeftOutTextures().push_back(static_cast<GLuint>(id));
  }
  return true;
}

void WatchTexturesLeftOut() {
  LeftOutTextures().clear();
  TextureLeftOutOfList = false;
}

// A name that was bound but has no picture still counts for glIsTexture, so
// UploadTextureOnFirstUse would skip it from then on. Deleting the name makes that test fail
// again, and the next use uploads.
void ForgetTexturesLeftOut() {
  // The recording bound them, which made them names without pictures; gone, they are uploaded
  // at their next use.
  std::vector<GLuint>& ids = LeftOutTextures();
  if (!ids.empty()) {
    glDeleteTextures(GLsizei(ids.size()), ids.data());
    ++RenderItemsRevision;
  }
  ids.clear();
  TextureLeftOutOfList = false;
}

bool DisplayListRecording() {
  // GL_LIST_INDEX is the name of the list under construction, and 0 outside glNewList and
  // glEndList.
  GLint list = 0;
  glGetIntegerv(GL_LIST_INDEX, &list);
  return list != 0;
}

std::string CatalogueImagePath(int32_t id) {
  char relative[kTexturePathBytes] = "";
  GetTextureImagePath(id, relative, sizeof relative);
  if (!relative[0]) return {};
  return casarix::GetProgramFolder() + "\\TEXTURES\\" + relative;
}

namespace {

std::string CustomImagePath(const char* name) {
  const std::string folder = casarix::GetProgramFolder();
  if (folder.empty() || !IsSafeCustomTextureName(name)) return {};
  return folder + "\\Textures\\CustomTextures\\" + name;
}

}  // namespace

// Ids between the two ranges, 0 and negative ids reach the last line and give an empty path.
std::string TextureImagePath(int32_t id) {
  if (id >= 1 && id <= LastBuiltInTextureId()) return casarix::GetProgramFolder().empty() ? std::string() : CatalogueImagePath(id);
  if (id >= FirstCustomTextureId()) return CustomImagePath(GetTextureName(id));
  return {};
}

void UploadMaterialTexture(int32_t id) {
  // The range test comes first because LeftOutWhileRecording also notes the id: an id that can't
  // be uploaded must not be noted as left out.
  if (id < 1 || id > LastBuiltInTextureId() || LeftOutWhileRecording(id)) return;
  const std::string path = TextureImagePath(id);
  if (path.empty()) return;
  AUX_RGBImageRec* image = LoadTextureImage(path.c_str());
  if (!image) return;
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id));
  // The rows come without padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // GL copies the pixels during the call, so the image can be freed right after. With three
  // components stored, alpha reads as 1.
  glTexImage2D(GL_TEXTURE_2D, 0, 3, image->sizeX, image->sizeY, 0, GL_RGB, GL_UNSIGNED_BYTE, image->data);
  SetRepeatLinearModulate();
  FreeRgbImageRec(image);
}

void UploadCustomTexture(int32_t id, const char* name) {
  if (id < FirstCustomTextureId() || !IsSafeCustomTextureName(name) || LeftOutWhileRecording(id)) return;
  const std::string path = CustomImagePath(name);
  if (path.empty()) return;
  AUX_RGBImageRec* image = LoadTextureImage(path.c_str());
  if (!image) return;
  int32_t width = image->sizeX, height = image->sizeY;
  uint8_t* rgba = ConvertRgbToRgba(image->data, 1.0f, width, height);
  FreeRgbImageRec(image);
  if (!rgba) return;
  // One differing side is enough: 500 x 512 is scaled, while 512 x 512 keeps its pixels and its
  // border.
  if (width != kCustomTextureSize || height != kCustomTextureSize) {
    rgba = ScaleRgbaToSquare(rgba, width, height, kCustomTextureSize);
    // ScaleRgbaToSquare has already freed the old pixels, so there is nothing left to release
    // here.
    if (!rgba) return;
    width = height = kCustomTextureSize;
  }
  // Keyed after the scaling, so that the test sees the final texels: a blend of black and a colour
  // isn't pure black and keeps its alpha.
  if (TextureHasAlphaKey(id)) SetBlackTexelAlpha(rgba, 0.0f, width, height);
  DefineRgbaTexture(id, rgba, width, height);
  std::free(rgba);
}

void DefineRgbaTexture(int32_t id, const uint8_t* rgba, int32_t width, int32_t height) {
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  SetRepeatLinearModulate();
}

uint8_t* ScaleRgbaToSquare(uint8_t* rgba, int32_t width, int32_t height, int32_t size) {
  ClearImageBorder(rgba, width, height);
  // The cast comes first so that the whole product is worked out in size_t.
  auto* scaled = static_cast<uint8_t*>(std::malloc(size_t(size) * size * 4));
  if (scaled) {
    // gluScaleImage reads by the unpack alignment and writes by the pack alignment; 1 means rows
    // without padding on both sides.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluScaleImage(GL_RGBA, width, height, GL_UNSIGNED_BYTE, rgba, size, size, GL_UNSIGNED_BYTE, scaled);
  }
  std::free(rgba);
  return scaled;
}

// An upload that finds no picture leaves the id undefined, so the next use tries again. Ids
// between the ranges go to UploadMaterialTexture, which refuses them.
void UploadTextureOnFirstUse(int32_t id) {
  if (id == 0 || glIsTexture(static_cast<GLuint>(id))) return;
  if (id < FirstCustomTextureId()) UploadMaterialTexture(id);
  else UploadCustomTexture(id, GetTextureName(id));
}
