#include "view3d/image_panel_final.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/program/content_files.h"
#include "core/records/object.h"
#include "core/program/profile/view3d.h"
#include "files/image_files.h"
#include "platform/base/bus.h"
#include "platform/base/errors.h"
#include "platform/base/paths.h"
#include "platform/gl/gl.h"
#include "view3d/content_path.h"
#include "view3d/design_model.h"
#include "view3d/final_faces.h"
#include "view3d/render_frame.h"
#include "view3d/render_state.h"
#include "view3d/sun_shading.h"
#include "view3d/texture_conversions.h"
#include "view3d/texture_upload.h"


namespace {

constexpr int32_t kPanelTextureSize = 512;
constexpr int32_t kFirstCustomId = 20000;
constexpr RGB16 kWhite = {65535, 65535, 65535};

std::set<int32_t>& FailedPictures() {
  static std::set<int32_t> failed;
  return failed;
}

std::string PictureName(const ObjectRecord* panel) {
  const auto* name = static_cast<const char*>(panel->buffer);
  if (!name || panel->bufferSize <= 0) return {};
  return std::string(name, strnlen(name, static_cast<size_t>(panel->bufferSize)));
}

enum class Load { kUploaded, kUnreadable, kNoMemory };

bool NamesBmp(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".bmp";
}

// The picture read as a BMP alone: one of another kind converted into a temporary BMP first (and
// the BMP removed after); null when it is not there or cannot be read, with no picture in its
// place. The temporary BMP is made in the user's private folder (the one the message bus keeps,
// open to this user alone), never in the shared temporary folder, and only under a name nothing
// stands at yet: nobody else can put a file or a link where it is written and read.
AUX_RGBImageRec* LoadPictureAsBmp(const std::string& path) {
  if (!IsFilePresent(path)) return nullptr;
  if (NamesBmp(path)) return LoadTextureImageAlone(path.c_str());
  const std::string folder = casarix::PrivateBusFolder();
  if (folder.empty()) return nullptr;
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Another program of the user converting at the same time takes the next free name.
    const std::string disk = folder + "/panel-" + std::to_string(counter++) + ".bmp";
    const std::string bmp = casarix::ToProgramPath(disk);
    if (!ConvertImageToNewBmp(path.c_str(), bmp.c_str())) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;  // a name taken: the next one
      return nullptr;
    }
    AUX_RGBImageRec* image = LoadTextureImageAlone(bmp.c_str());
    std::error_code error;
    std::filesystem::remove(disk, error);
    return image;
  }
  return nullptr;
}

// The picture as texture t: found (or its fallback) and decoded in memory, made RGBA, brought
// to 512 x 512 (its border cleared first) unless it is that size, black keyed out.
Load UploadPanelPicture(int32_t t, const std::string& name) {
  std::vector<char> path(name.size() + casarix::GetProgramFolder().size() + kTexturePathSize, '\0');
  std::memcpy(path.data(), name.data(), name.size());
  ResolveContentPath(path.data(), path.size());
  AUX_RGBImageRec* image =
      CurrentView3DProfile().panelPicturesAsBmpAlone ? LoadPictureAsBmp(path.data()) : LoadTextureImage(path.data());
  if (!image) return Load::kUnreadable;
  const int32_t width = image->sizeX, height = image->sizeY;
  uint8_t* rgba = ConvertRgbToRgba(image->data, 1.0f, width, height);
  FreeRgbImageRec(image);
  if (!rgba) return Load::kNoMemory;
  if (width != kPanelTextureSize || height != kPanelTextureSize) {
    rgba = ScaleRgbaToSquare(rgba, width, height, kPanelTextureSize);
    if (!rgba) return Load::kNoMemory;
  }
  SetBlackTexelAlpha(rgba, 0.0f, kPanelTextureSize, kPanelTextureSize);
  DefineRgbaTexture(t, rgba, kPanelTextureSize, kPanelTextureSize);
  std::free(rgba);
  return Load::kUploaded;
}

uint16_t Clamp16(double v) { return static_cast<uint16_t>(v < 0 ? 0 : v > 65535 ? 65535 : v); }

// The gradient kind: the host's kind, which off the first floor counts only for roofs, doors,
// roof planes and a few more.
int16_t GradientKind(const RenderItem* item) {
  const int16_t g = item->hostKind;
  const LayerRecord* layer = item->host ? item->host->layer : nullptr;
  if (!layer || layer == FloorAtPosition(0)) return g;
  const bool counts = g == 14 || g == 16 || (g >= 32 && g <= 35) || g == 41 || g == 42 || g == 44;
  return counts ? g : 0;
}

}  // namespace

void ForgetFailedPanelPictures() { FailedPictures().clear(); }
bool PanelPictureFailed(int32_t textureId) { return FailedPictures().count(textureId) != 0; }

void DrawImagePanelFinal(RenderItem* item) {
  const DesignSettings* s = ActiveSettings();
  if (!item || !s || LucidraOn(s) || s->RenderStyle == kStyleWireframe || !item->host || !item->owner) return;
  const std::string name = PictureName(item->owner);
  if (name.empty()) return;
  const View3DHost& host = CurrentView3DHost();
  if (host.tickRenderProgress) host.tickRenderProgress();
  const float normal[3] = {item->faces ? item->faces->normal[0] : 1.0f, item->faces ? item->faces->normal[1] : 1.0f,
                           item->faces ? item->faces->normal[2] : 1.0f};
  const float across = item->owner->facingFlag ? -1.0f : 1.0f, along = -1.0f;
  const bool white = PlainWhitePass || LightPassActive;
  const int32_t t = white ? 0 : item->look1.materialId;
  const bool loads = t >= kFirstCustomId || (t > 0 && CurrentView3DProfile().panelPicturesOfAnyId);
  if (t != 0 && glIsTexture(static_cast<GLuint>(t)) != GL_TRUE && loads &&
      !casarix::GetProgramFolder().empty() && !PanelPictureFailed(t) && !LeftOutWhileRecording(t)) {
    const Load load = UploadPanelPicture(t, name);
    if (load == Load::kNoMemory) return;
    if (load == Load::kUnreadable) FailedPictures().insert(t);
  }

  const int16_t style = s->RenderStyle;
  const RGB16& first = SingleColourStyleColour1(s);
  const RGB16& second = SingleColourStyleColour2(s);
  RGB16 base = white ? kWhite
               : style == kStyleSingleColourLines ? first
               : style == kStyleSingleColourFill  ? second
               : t != 0                           ? kWhite
                                                  : RenderItemAppearance(item).colour;
  const Colour16 base16{base.red, base.green, base.blue};
  HsvColour hsv{};
  ConvertRgbToHsv(&base16, &hsv);
  const uint16_t unshaded = hsv.value;
  if (style != kStyleSingleColourLines && style != kStyleSingleColourFill && !white) {
    int32_t value = hsv.value;
    ShadeFaceColor(normal[0], normal[1], normal[2], &value, 0);
    hsv.value = Clamp16(value);
  }

  if (t != 0) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(t));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
  } else {
    glDisable(GL_TEXTURE_2D);
  }

  const uint8_t alpha = ColourAlpha3D(s);
  const double k = s->AmbientIntensity / 65535.0 * hsv.value;
  const int16_t g = GradientKind(item);
  for (const RenderFace* face = item->faces; face; face = face->next) {
    if (!face->vertices || face->count < 1) continue;
    glBegin(GL_POLYGON);
    glNormal3f(face->normal[0], face->normal[1], face->normal[2]);
    for (int32_t n = 0; n < face->count; ++n) {
      const OutlineVertex& v = face->vertices[n];
      RGB16 c = base;
      if (!white && style != kStyleSingleColourLines) {
        const double graded = g != 0 ? hsv.value - k * v.v : hsv.value - k * (1.0 - v.v);
        const uint16_t value = Clamp16(static_cast<double>(static_cast<int64_t>(graded)));
        if (style == kStyleSingleColourFill) {
          double r = unshaded != 0 ? double(value) / unshaded : 1.0;
          if (r == 0.0) r = 1.0;
          c.red = static_cast<uint16_t>(first.red + (second.red - first.red) * r);
          c.green = static_cast<uint16_t>(first.green + (second.green - first.green) * r);
          c.blue = static_cast<uint16_t>(first.blue + (second.blue - first.blue) * r);
        } else {
          const HsvColour graded16{hsv.hue, hsv.saturation, value};
          Colour16 rgb{};
          ConvertHsvToRgb(&graded16, &rgb);
          c = {rgb.red, rgb.green, rgb.blue};
        }
      }
      glColor4ub(static_cast<GLubyte>(c.red / 257), static_cast<GLubyte>(c.green / 257),
                 static_cast<GLubyte>(c.blue / 257), alpha);
      if (t != 0) glTexCoord2f(across * v.u, along * v.v);
      if (style == kStyleSingleColourLines) glEdgeFlag(v.hiddenEdge == 0 ? GL_TRUE : GL_FALSE);
      glVertex3f(v.x, MirrorRenderActive ? v.y - 2.0f * MirrorPlane : -v.y, v.z);
      if (style == kStyleSingleColourLines) glEdgeFlag(GL_TRUE);
    }
    glEnd();
  }
  SeamColourOwner = item->part;
  SeamColour = base;
  if (t != 0) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
  }
}
