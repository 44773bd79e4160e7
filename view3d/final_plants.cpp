// The plants of the final render: an upright picture that faces the camera, or seen from the
// air a flat top-view picture at the plant's height. Pictures are defined on first use at their
// own size, with their black texels transparent.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/program/profile/view3d.h"
#include "core/kinds/plant_growth_size.h"
#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "platform/base/paths.h"
#include "platform/gl/gl.h"
#include "view3d/content_path.h"
#include "view3d/final_faces.h"
#include "view3d/plant_emitters.h"
#include "view3d/reflection_filters.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_progress.h"
#include "view3d/render_state.h"
#include "view3d/sun_shading.h"
#include "view3d/terrain_heights.h"
#include "view3d/texture_conversions.h"
#include "view3d/texture_upload.h"
#include "view3d/window_projection.h"

namespace {

constexpr int16_t kStyleUntextured = 11;
constexpr int32_t kFirstCustomPlantId = 15000;
constexpr double kProbe = 100.0;  // window pixels to the probe points
constexpr const char* kTopViewSuffix = "AV.qtx";

using Point = WindowPoint;

bool IsCustomPlant(const ObjectRecord* owner) { return owner->subtype == kSubtypeLibraryPlant; }

std::string OwnPicturePath(const ObjectRecord* owner) {
  const auto* path = static_cast<const char*>(owner->kindData);
  return IsCustomPlant(owner) && path ? std::string(path) : std::string();
}


// The top-view picture beside a picture: its extension (from the last dot of its file name) is
// replaced by "AV.qtx"; a name without one gains it.
std::string TopViewPath(const std::string& path) {
  if (path.empty()) return path;
  const size_t slash = path.find_last_of("\\/");
  const size_t dot = path.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? path.substr(0, dot) : path) + kTopViewSuffix;
}

// Defines the picture as texture t: RGBA, black texels transparent, repeat, linear, modulate.
// False when the pixels could not be converted (the plant is then not drawn); a picture that
// does not load leaves the texture undefined.
bool DefinePicture(int32_t t, const std::string& path) {
  if (path.empty()) return true;
  if (LeftOutWhileRecording(t)) return true;
  AUX_RGBImageRec* image = LoadTextureImage(path.c_str());
  if (!image) return true;
  const int32_t width = image->sizeX, height = image->sizeY;
  uint8_t* rgba = ConvertRgbToRgba(image->data, 1.0f, width, height);
  FreeRgbImageRec(image);
  if (!rgba) return false;
  SetBlackTexelAlpha(rgba, 0.0f, width, height);
  DefineRgbaTexture(t, rgba, width, height);
  std::free(rgba);
  return true;
}

bool IsTexture(int32_t t) { return t != 0 && glIsTexture(static_cast<GLuint>(t)) == GL_TRUE; }

void BeginPicture(int32_t t) {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(t));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.5f);
}
void EndPicture() {
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
}

// The picture's colours: the top at the daylight level of white (the pen colour in the
// see-through mode), the bottom darker by the ambient intensity outside styles 1 and 11.
struct PlantColours {
  RGB16 top, bottom;
};
PlantColours ColoursOf(const DesignSettings* s) {
  const RGB16 base = s->seeThrough ? s->ForegroundColor : RGB16{65535, 65535, 65535};
  const Colour16 rgb{base.red, base.green, base.blue};
  HsvColour hsv{};
  ConvertRgbToHsv(&rgb, &hsv);
  hsv.value = static_cast<uint16_t>(std::clamp(int32_t(DaylightBrightnessFactor(s) * 65535.0f), 0, 65535));
  Colour16 out{};
  ConvertHsvToRgb(&hsv, &out);
  PlantColours c;
  c.top = c.bottom = {out.red, out.green, out.blue};
  if (s->RenderStyle != kStyleUntextured && s->RenderStyle != kStyleWireframe) {
    const auto less = [s](uint16_t channel) {
      return uint16_t(std::max(0.0f, float(channel) - s->AmbientIntensity));
    };
    c.bottom = {less(c.top.red), less(c.top.green), less(c.top.blue)};
  }
  return c;
}

void SendColour(const RGB16& c, uint8_t alpha) {
  glColor4ub(GLubyte(c.red / 257), GLubyte(c.green / 257), GLubyte(c.blue / 257), alpha);
}

// The footprint's centre and the plant's base height (GL); false without a four-vertex footprint.
bool PlantBase(const RenderItem* item, const DesignSettings* s, double* cx, double* cz, double* base) {
  const RenderFace* face = item->faces;
  if (!face || face->count != 4 || !face->vertices) return false;
  const OutlineVertex* v = face->vertices;
  *cx = (v[0].x + v[1].x) / 2.0;
  *cz = (v[1].z + v[2].z) / 2.0;
  const ObjectRecord* owner = item->owner;
  *base = owner->floatFlag ? -GetTerrainHeightAt(float(*cx), float(*cz)) : DesignToPlanPoints(owner->elevation, s, 0);
  return true;
}

// The corners of a plant's picture facing the camera (top left, top right, bottom right, bottom
// left): five projections, right and up at the base, right again at the top, so that the picture
// keeps its width on screen from any heading. False without a four-vertex footprint.
bool FacingCorners(const RenderItem* item, const DesignSettings* s, Point corners[4]) {
  double cx, cz, base;
  if (!PlantBase(item, s, &cx, &cz, &base)) return false;
  const double half = item->plantHalfWidth, height = item->plantHeight;
  const WindowProjection view;
  const Point b{cx, base, cz};
  const Point wb = view.ToWindow(b);
  const Point right = Normalised(view.FromWindow({wb.x + kProbe, wb.y, wb.z}) - b);
  const Point up = Normalised(view.FromWindow({wb.x, wb.y + kProbe, wb.z}) - b);
  const Point top = b + up * height;
  const Point wt = view.ToWindow(top);
  const Point topRight = Normalised(view.FromWindow({wt.x + kProbe, wt.y, wt.z}) - top);
  corners[0] = top - topRight * half, corners[1] = top + topRight * half;
  corners[2] = b + right * half, corners[3] = b - right * half;
  return true;
}

// The wireframe style fills the picture and puts the line mode back however the drawer returns.
class WirePictureMode {
 public:
  explicit WirePictureMode(bool wire) : wire_(wire) {
    if (wire_) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }
  ~WirePictureMode() {
    if (wire_) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  }
  WirePictureMode(const WirePictureMode&) = delete;
  WirePictureMode& operator=(const WirePictureMode&) = delete;

 private:
  bool wire_;
};

bool SeeThroughHides(const DesignSettings* s) {
  return s->seeThrough && (s->RenderStyle != kStyleWireframe || !CurrentView3DProfile().wirePlantPictures);
}

}  // namespace

void DrawPlantBillboards(RenderItem* item) {
  const DesignSettings* s = ActiveSettings();
  const View3DProfile& profile = CurrentView3DProfile();
  if (!item || !s || (profile.plantReflectionFilter && !ShouldDrawItemInReflection(item))) return;
  if (profile.plantTopViewFromAir && CameraMode(s) == kAerialCamera &&
      (s->RenderStyle != kStyleUntextured || SteepSun || SceneWithoutMirrorPass)) {
    DrawPlantTopView(item);
    return;
  }
  const ObjectRecord* owner = item->owner;
  int32_t t = item->look1.materialId;
  if (!owner || SeeThroughHides(s) || t == 0) return;
  if (profile.faceProgressTicks) AdvanceRenderProgress();
  const bool wire = s->RenderStyle == kStyleWireframe && profile.wirePlantPictures;
  const WirePictureMode mode(wire);
  if (wire) t = GetWirePlantTexture(t);
  if (wire && t == 0 && CurrentView3DProfile().wirePlantsWithoutPictureLeftOut) return;
  Point corners[4];
  if (!FacingCorners(item, s, corners)) return;
  if (t != 0 && !IsTexture(t)) {
    const bool custom = IsCustomPlant(owner) && !wire;
    const std::string path = custom ? OwnPicturePath(owner) : CatalogueImagePath(t);
    // A program that reads a built-in plant's picture alone takes it as a 256 x 256 texture.
    if (!custom && CurrentView3DProfile().plantPicturesAlone) {
      if (!LeftOutWhileRecording(t) && !UploadPlantPicture256(t, path, true)) return;
    } else if (!DefinePicture(t, path)) {
      return;
    }
  }
  if (MirrorRenderActive) {
    // Stored heights point down: a corner below the plane has a stored height above it.
    const bool anyBelow = std::any_of(corners, corners + 4, [](const Point& c) { return -c.y < MirrorPlane; });
    if (!anyBelow) {
      EndPicture();
      return;
    }
    for (Point& c : corners) c.y = -c.y - 2.0 * MirrorPlane;
  }
  const PlantColours colours = ColoursOf(s);
  const uint8_t alpha = ColourAlpha3D(s);
  if (t != 0) BeginPicture(t);
  static constexpr float kUv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  glBegin(GL_POLYGON);
  for (int i = 0; i < 4; ++i) {
    SendColour(i < 2 ? colours.top : colours.bottom, alpha);
    glTexCoord2f(kUv[i][0], kUv[i][1]);
    glVertex3d(corners[i].x, corners[i].y, corners[i].z);
  }
  glEnd();
  EndPicture();
}

void DrawPlantShadow(RenderItem* item, const double ground[16], float opacity) {
  const DesignSettings* s = ActiveSettings();
  if (!item || !s || !ground || SeeThroughHides(s) || !item->owner) return;
  const int32_t t = item->look1.materialId;
  Point corners[4];
  if (t == 0 || !FacingCorners(item, s, corners)) return;
  // A name of its own for the silhouette, made anew for each shadow, so that no plant picture in
  // use is replaced by it.
  GLuint name = 0;
  glGenTextures(1, &name);
  if (!UploadPlantShadowPicture256(int32_t(name), CatalogueImagePath(t), opacity)) {
    glDeleteTextures(1, &name);
    return;
  }
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, name);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.24f);
  // Each pixel is darkened once where pictures overlap.
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_NOTEQUAL, 1, 0xffff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glMultMatrixd(ground);
  static constexpr float kUv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  glColor3ub(255, 255, 255);
  glBegin(GL_POLYGON);
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(kUv[i][0], kUv[i][1]);
    glVertex3d(corners[i].x, corners[i].y, corners[i].z);
  }
  glEnd();
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glPopMatrix();
  glDeleteTextures(1, &name);
  glDisable(GL_TEXTURE_2D);
}

void DrawPlantTopView(RenderItem* item) {
  const DesignSettings* s = ActiveSettings();
  if (!item || !s) return;
  const ObjectRecord* owner = item->owner;
  int32_t t = item->look1.materialId;
  if (!owner || SeeThroughHides(s) || t == 0) return;
  AdvanceRenderProgress();
  const bool wire = s->RenderStyle == kStyleWireframe;
  std::string path;
  if (IsCustomPlant(owner)) path = TopViewPath(OwnPicturePath(owner));
  else if (t < kFirstCustomPlantId) path = TopViewPath(CatalogueImagePath(t));
  char found[kTexturePathSize] = "";
  bool haveTopView = false;
  if (!path.empty() && path.size() < sizeof found) {
    std::memcpy(found, path.c_str(), path.size() + 1);
    haveTopView = FindTextureFile(found, sizeof found, true, false);
  }
  if (haveTopView) {
    path = found;
    t = RegisterTextureName(found);
  } else {
    t = GetTopDownPlantTexture(t);
    path = CatalogueImagePath(t);
  }
  double cx, cz, base;
  if (!PlantBase(item, s, &cx, &cz, &base)) {
    if (wire) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    return;
  }
  double y = base + item->plantHeight;
  if (MirrorRenderActive && -y < MirrorPlane) y = -(2.0 * MirrorPlane + y);
  if (t != 0 && !IsTexture(t) && !DefinePicture(t, path)) return;
  const PlantColours colours = ColoursOf(s);
  const uint8_t alpha = ColourAlpha3D(s);
  if (t != 0) BeginPicture(t);
  const double h = item->plantHalfWidth;
  const double corners[4][2] = {{cx - h, cz - h}, {cx + h, cz - h}, {cx + h, cz + h}, {cx - h, cz + h}};
  static constexpr float kUv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  glBegin(GL_POLYGON);
  for (int i = 0; i < 4; ++i) {
    SendColour(i < 2 ? colours.top : colours.bottom, alpha);
    glTexCoord2f(kUv[i][0], kUv[i][1]);
    glVertex3d(corners[i][0], y, corners[i][1]);
  }
  glEnd();
  EndPicture();
  if (wire) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}

void GrowPlantRenderItems(float step) {
  for (RenderItem* item = RenderItemList; item; item = item->next) {
    if (item->role != RenderRole::kPlantBillboard && item->role != RenderRole::kCustomPlantBillboard) continue;
    ObjectRecord* plant = item->owner;
    if (!plant) continue;
    plant->age += step;
    if (plant->age < 1.0f) plant->age = 1.0f;
    float width = item->plantHalfWidth * 2.0f, height = item->plantHeight;
    ComputePlantGrownSize(plant, &width, &height, false);
    item->plantHalfWidth = width / 2.0f;
    item->plantHeight = height;
  }
}
