/*
 * Draws plants as camera-facing quads or flat top-view squares, and image panels as their own
 * faces, in immediate-mode GL. The emitters first return for items that the style or the data rule
 * out, then settle on a texture id, upload its picture if GL does not know the id yet, set the
 * texture state and send the vertices. Both upload paths give black texels zero alpha, which the
 * alpha test set up before drawing cuts away. Texture objects outlive a call, and their existence
 * is the record of what has been uploaded.
 */
#include "view3d/plant_emitters.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/program/profile/view3d.h"
#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "platform/base/paths.h"
#include "platform/gl/gl.h"
#include "view3d/content_path.h"
#include "view3d/render_state.h"
#include "view3d/sun_shading.h"
#include "view3d/terrain_heights.h"
#include "view3d/texture_conversions.h"
#include "view3d/texture_upload.h"
#include "view3d/window_projection.h"

namespace {

// The helpers with 256 in their names take no size, so the block handed to them must have exactly
// this edge length.
constexpr int32_t kPlantTextureSize = 256;
constexpr int32_t kLastCatalogueId = 14999;
constexpr double kProbeDistance = 100.0;  // window units to the probe points of the billboard
constexpr const char* kTopViewSuffix = "AV.qtx";

using Point3 = WindowPoint;

// Half the width of a camera-facing panel at p: the direction 100 window units to the right.
Point3 HalfWidth(const WindowProjection& view, Point3 p, double hw) {
  // The step to the right keeps the window depth w.z, so both points lie at the same depth and
  // their difference runs parallel to the screen. Normalising removes the effect of distance and
  // zoom, which makes the result exactly hw long in scene units.
  const Point3 w = view.ToWindow(p);
  return Normalised(view.FromWindow({w.x + kProbeDistance, w.y, w.z}) - p) * hw;
}

bool IsCustomPlant(const ObjectRecord* owner) { return owner->subtype == kSubtypeLibraryPlant; }
const char* CustomPicturePath(const ObjectRecord* owner) {
  const auto* path = static_cast<const char*>(owner->kindData);
  // Null stands for three cases: not a library plant, no path, or an empty path. Callers turn it
  // into "" before building a std::string, which must not be made from null.
  return IsCustomPlant(owner) && path && path[0] ? path : nullptr;
}


// The plant's centre and base height from its footprint; false without a four-vertex footprint.
bool PlantBase(const RenderItem* item, const DesignSettings* s, double* cx, double* cz, double* y0) {
  // Relies on the corner order: the first edge spans x and the second spans z. Corners (12,-4),
  // (20,-4), (20,4), (12,4) give cx = (12 + 20) / 2 = 16 and cz = (-4 + 4) / 2 = 0. Every false
  // return comes before the outputs are written.
  const RenderFace* face = item->faces;
  if (!face || face->count != 4 || !face->vertices) return false;
  const OutlineVertex* v = face->vertices;
  *cx = (v[0].x + v[1].x) / 2.0;
  *cz = (v[1].z + v[2].z) / 2.0;
  // A floating owner takes its base from the terrain under the centre, so cx and cz must be set by
  // now; otherwise the base is the elevation converted to plan points.
  const ObjectRecord* owner = item->owner;
  *y0 = owner->floatFlag ? -GetTerrainHeightAt(float(*cx), float(*cz)) : DesignToPlanPoints(owner->elevation, s, 0);
  return true;
}

void SetFilters(GLint filter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Defines texture t from an RGBA block of the given size (wrap repeat); linear filters and the
// modulate environment when asked.
void DefineRgbaTexture(int32_t t, const uint8_t* rgba, int32_t width, int32_t height, bool linear) {
  // The texture stays bound on return. Without `linear` the minifying filter keeps GL's default,
  // which needs mipmaps that are not supplied here, so the texture cannot be sampled until a
  // drawing sets a plain filter.
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(t));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (linear) {
    SetFilters(GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  }
}

// kNoPicture and kFailed are kept apart because drawing goes on after the first and stops after
// the second. Going on binds the id, which makes it a texture object to GL, so the picture is not
// looked for again while that object exists.
enum class Upload { kDone, kNoPicture, kFailed };

// A billboard picture: scaled to 256 x 256 first, whatever its size, then at the opacity with its
// black texels transparent and, for a shadow, every other texel black.
Upload UploadBillboardPicture(int32_t t, const std::string& path, bool linear, float opacity = 1.0f,
                              bool silhouette = false) {
  if (path.empty()) return Upload::kNoPicture;
  AUX_RGBImageRec* image = CurrentView3DProfile().plantPicturesAlone ? LoadTextureImageAlone(path.c_str())
                                                                      : LoadTextureImage(path.c_str());
  if (!image) return Upload::kNoPicture;
  uint8_t* square = static_cast<uint8_t*>(std::malloc(size_t(kPlantTextureSize) * kPlantTextureSize * 3));
  if (!square) {
    FreeRgbImageRec(image);
    return Upload::kFailed;
  }
  // gluScaleImage reads under the unpack alignment and writes under the pack alignment. At 1 a row
  // of 5 RGB texels is 15 bytes; GL's default of 4 would step 16 and shear the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gluScaleImage(GL_RGB, image->sizeX, image->sizeY, GL_UNSIGNED_BYTE, image->data, kPlantTextureSize,
                kPlantTextureSize, GL_UNSIGNED_BYTE, square);
  FreeRgbImageRec(image);
  // The result is a separate block, so `square` is released whether or not this succeeds, and
  // `rgba` must be freed here once GL has its copy.
  uint8_t* rgba = AddAlphaToRgbTexture256(square, opacity);
  std::free(square);
  if (!rgba) return Upload::kFailed;
  // Must come before the silhouette tint: after it every visible texel is black too, and the whole
  // picture would turn transparent.
  SetBlackTexelAlpha256(rgba, 0.0f);
  static constexpr RGB16 kBlack{0, 0, 0};
  if (silhouette) TintOpaqueTexels256(rgba, &kBlack);
  DefineRgbaTexture(t, rgba, kPlantTextureSize, kPlantTextureSize, linear);
  std::free(rgba);
  return Upload::kDone;
}

// A top-view or panel picture at its own size, opaque with its black texels transparent.
}  // namespace

bool UploadPlantPicture256(int32_t t, const std::string& path, bool linear) {
  return UploadBillboardPicture(t, path, linear) != Upload::kFailed;
}

bool UploadPlantShadowPicture256(int32_t t, const std::string& path, float opacity) {
  return UploadBillboardPicture(t, path, true, opacity, true) != Upload::kFailed;
}

namespace {

Upload UploadPictureAtOwnSize(int32_t t, const std::string& path, bool linear) {
  if (path.empty()) return Upload::kNoPicture;
  AUX_RGBImageRec* image = LoadTextureImage(path.c_str());
  if (!image) return Upload::kNoPicture;
  // The size is copied out because the record is freed before the later steps need it.
  const int32_t width = image->sizeX, height = image->sizeY;
  uint8_t* rgba = ConvertRgbToRgba(image->data, 1.0f, width, height);
  FreeRgbImageRec(image);
  if (!rgba) return Upload::kFailed;
  SetBlackTexelAlpha(rgba, 0.0f, width, height);
  DefineRgbaTexture(t, rgba, width, height, linear);
  std::free(rgba);
  return Upload::kDone;
}

// GL answers true from the first bind of a name until its deletion, even if no image was defined
// for it.
bool IsTexture(int32_t t) { return glIsTexture(static_cast<GLuint>(t)) == GL_TRUE; }

// Filters belong to the texture object, so GL_NEAREST here overrides the linear filters an upload
// may have set. Under GL_MODULATE the tested alpha is texel times colour: an opaque texel at
// colour alpha 235 gives 0.92 and passes, a black one gives 0 and is dropped. A colour alpha below
// 128 would drop the opaque texels as well.
void BeginPlantTexture(int32_t t) {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(t));
  SetFilters(GL_NEAREST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.5f);
}

void EndTexture() {
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
}

void SendColour(const RGB16& c, uint8_t alpha) {
  // Dividing by 257 maps the 16-bit range exactly onto bytes: 65535 becomes 255 and 2570 becomes
  // 10.
  glColor4ub(GLubyte(c.red / 257), GLubyte(c.green / 257), GLubyte(c.blue / 257), alpha);
}

constexpr RGB16 kWhite = {65535, 65535, 65535};

// The picture path with its last four characters (the extension) replaced by "AV.qtx".
std::string TopViewPath(const std::string& path) {
  // Counts on a dot and three letters at the end: "SHRUBS\SHRUB1.QTX" becomes
  // "SHRUBS\SHRUB1AV.qtx". A path of four characters or fewer comes back unchanged.
  return path.size() <= 4 ? path : path.substr(0, path.size() - 4) + kTopViewSuffix;
}

// A plant is drawn outside the see-through style and only with a picture.
// A program without wire panels hides its plants in the see-through mode in every style.
bool PlantShown(const RenderItem* item, const DesignSettings* s) {
  // Wire panels exempt the wireframe style from the see-through test; without them see-through
  // hides the plant there too. Material 0 hides it in either case.
  const bool wirePanel = s->RenderStyle == kStyleWireframe && CurrentView3DProfile().plantWirePanels;
  return !(!wirePanel && LucidraOn(s)) && item->look1.materialId != 0;
}

// In the wireframe style the plant emitters draw their pictures as lines and leave the polygon
// mode at fill however they return.
class FillOnReturn {
 public:
  explicit FillOnReturn(bool wire) : wire_(wire) {}
  ~FillOnReturn() {
    if (wire_) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }
  FillOnReturn(const FillOnReturn&) = delete;
  FillOnReturn& operator=(const FillOnReturn&) = delete;

 private:
  bool wire_;
};

}  // namespace

RGB16 PlantColour(const RGB16& base, const DesignSettings* settings) {
  const Colour16 rgb{base.red, base.green, base.blue};
  HsvColour hsv{};
  ConvertRgbToHsv(&rgb, &hsv);
  // Hue and saturation survive and the value is replaced outright. For white at an ambient
  // brightness of 1.12 the factor is 0.77, so the value is 50461 and the byte sent to GL is 196.
  const float value = DaylightBrightnessFactor(settings) * 65535.0f;
  // Clamped before the cast, since converting a float outside the 16-bit range to uint16_t is
  // undefined.
  hsv.value = static_cast<uint16_t>(value < 0.0f ? 0.0f : value > 65535.0f ? 65535.0f : value);
  Colour16 out{};
  ConvertHsvToRgb(&hsv, &out);
  return {out.red, out.green, out.blue};
}

void DrawPlantBillboardCompiled(RenderItem* item) {
  const DesignSettings* s = ActiveSettings();
  if (!item || !s || !item->owner) return;
  const View3DProfile& profile = CurrentView3DProfile();
  // Decided before PlantShown, because the top-view emitter makes that check itself.
  if (CameraMode(s) == kAerialCamera && profile.plantTopViewsInAerial) {
    DrawPlantTopViewCompiled(item);
    return;
  }
  if (!PlantShown(item, s)) return;
  const ObjectRecord* owner = item->owner;
  const bool wire = s->RenderStyle == kStyleWireframe && profile.plantWirePanels;
  int32_t t = item->look1.materialId;
  const FillOnReturn fillAgain(wire);
  if (wire) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    t = GetWirePlantTexture(t);
    if (t == 0) return;
  }
  const double hw = item->plantHalfWidth, ht = item->plantHeight;
  double cx, cz, y0;
  if (!PlantBase(item, s, &cx, &cz, &y0)) return;
  const WindowProjection view;
  const Point3 b{cx, y0, cz};
  const Point3 h = HalfWidth(view, b, hw);
  const Point3 wb = view.ToWindow(b);
  // Steps up the window from the base at equal depth, then scales to ht. For a level view with
  // base (16,0,0), ht 10 and hw 4 the corners span x 12 to 20 and y 0 to 10. The half width is
  // worked out again at the top because perspective can turn the direction there.
  const Point3 top = b + Normalised(view.FromWindow({wb.x, wb.y + kProbeDistance, wb.z}) - b) * ht;
  const Point3 h2 = HalfWidth(view, top, hw);
  if (!IsTexture(t)) {
    const char* own = CustomPicturePath(owner);
    const bool ownPicture = IsCustomPlant(owner) && !wire;
    const Upload done = ownPicture ? UploadBillboardPicture(t, own ? own : "", true)
                                   : UploadBillboardPicture(t, CatalogueImagePath(t), false);
    if (done == Upload::kFailed) return;
  }
  BeginPlantTexture(t);
  glBegin(GL_QUADS);
  SendColour(PlantColour(kWhite, s), ColourAlpha3D(s));
  const Point3 corners[4] = {top - h2, top + h2, b + h, b - h};
  // Image row 0 is at v = 0 in GL, so the top pair of corners takes v = 1.
  const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(uv[i][0], uv[i][1]);
    glVertex3f(float(corners[i].x), float(corners[i].y), float(corners[i].z));
  }
  glEnd();
  EndTexture();
}

bool PlantBillboardBase(const RenderItem* item, double* cx, double* cz, double* y0) {
  const DesignSettings* s = ActiveSettings();
  if (!item || !s || !item->owner || !PlantShown(item, s)) return false;
  return PlantBase(item, s, cx, cz, y0);
}

std::string PlantPicturePath(const RenderItem* item) {
  if (!item || !item->owner) return {};
  // A library plant without a usable path of its own yields an empty string and does not fall back
  // to the catalogue.
  if (IsCustomPlant(item->owner)) {
    const char* own = CustomPicturePath(item->owner);
    return own ? own : "";
  }
  return CatalogueImagePath(item->look1.materialId);
}

void WidenByPlantReach(const RenderItem* item, const DesignSettings* s, ReachBox* box) {
  if (!item || !s || !item->owner || !box) return;
  double cx, cz, y0;
  if (!PlantBase(item, s, &cx, &cz, &y0)) return;
  // The factor 2 covers the half diagonal of the top-view square, about 1.41 half widths. Height
  // 10 and half width 4 give r = 18, so a plant at cx 16 widens the box from x -2 to 34. Taking
  // absolute values keeps the minimum corner below the maximum.
  const double r = std::fabs(double(item->plantHeight)) + 2.0 * std::fabs(double(item->plantHalfWidth));
  box->Widen(float(cx - r), float(y0 - r), float(cz - r));
  box->Widen(float(cx + r), float(y0 + r), float(cz + r));
}

void DrawPlantTopViewCompiled(RenderItem* item) {
  const DesignSettings* s = ActiveSettings();
  if (!item || !s || !item->owner || !PlantShown(item, s)) return;
  const ObjectRecord* owner = item->owner;
  const bool wire = s->RenderStyle == kStyleWireframe;
  int32_t t = item->look1.materialId;
  const FillOnReturn fillAgain(wire);
  // The top view is a sibling of the plant's picture with "AV.qtx" for its extension.
  std::string topView;
  // A library plant's own picture comes first. Ids above kLastCatalogueId get no sibling path, so
  // topView stays empty and the top-down picture is used.
  if (const char* own = CustomPicturePath(owner)) topView = TopViewPath(own);
  else if (t <= kLastCatalogueId) topView = TopViewPath(CatalogueImagePath(t));
  char found[kTexturePathSize] = "";
  bool haveTopView = false;
  // The strict comparison leaves room for the terminator, which the copy includes.
  if (!topView.empty() && topView.size() < sizeof found) {
    std::memcpy(found, topView.c_str(), topView.size() + 1);
    haveTopView = FindTextureFile(found, sizeof found, true, false);
  }
  t = haveTopView ? RegisterTextureName(found) : GetTopDownPlantTexture(t);
  if (t == 0) return;
  const double hw = item->plantHalfWidth, ht = item->plantHeight;
  double cx, cz, y0;
  if (!PlantBase(item, s, &cx, &cz, &y0)) return;
  // The square lies level at the plant's top, not on the ground.
  const double y = ht + y0;
  if (!IsTexture(t)) {
    // A top view found on disk is uploaded from there: its registered id has no catalogue path.
    Upload done;
    if (haveTopView) done = UploadPictureAtOwnSize(t, found, false);
    else if (!IsCustomPlant(owner) || wire) done = UploadPictureAtOwnSize(t, CatalogueImagePath(t), false);
    else {
      const char* own = CustomPicturePath(owner);
      done = UploadPictureAtOwnSize(t, own ? own : "", true);
    }
    if (done == Upload::kFailed) return;
  }
  // In the wireframe style with the Lucidra byte the square takes the see-through line colour,
  // the design's pen colour.
  const RGB16 base = wire && LucidraOn(s) ? s->ForegroundColor : kWhite;
  BeginPlantTexture(t);
  glBegin(GL_POLYGON);
  SendColour(PlantColour(base, s), ColourAlpha3D(s));
  const double corners[4][2] = {{cx - hw, cz - hw}, {cx + hw, cz - hw}, {cx + hw, cz + hw}, {cx - hw, cz + hw}};
  const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(uv[i][0], uv[i][1]);
    glVertex3f(float(corners[i][0]), float(y), float(corners[i][1]));
  }
  glEnd();
  EndTexture();
}

void DrawImageItemCompiled(RenderItem* item) {
  const DesignSettings* s = ActiveSettings();
  if (!item || !s || LucidraOn(s) || !item->host || !item->owner) return;
  if (s->RenderStyle == kStyleWireframe && !CurrentView3DProfile().imagePanelsInWireframe) return;
  const ObjectRecord* owner = item->owner;
  const auto* picture = static_cast<const char*>(owner->buffer);
  if (!picture || owner->bufferSize <= 0 || !picture[0]) return;
  const bool edge = s->RenderStyle == kStyleLucidra;
  // The mirror flag of an image panel is its filled flag.
  const float fu = owner->facingFlag ? -1.0f : 1.0f;
  // v is negated for every panel and u just for mirrored ones. Negative coordinates are valid
  // because the upload sets GL_REPEAT: u = -0.25 samples at 0.75.
  const float fv = -1.0f;
  const int32_t t = item->look1.materialId;
  // Uploaded on first use in every pass and whatever the id.
  if (t != 0 && !IsTexture(t) && !casarix::GetProgramFolder().empty()) {
    // The length is bounded by bufferSize, so a buffer without a terminator is not read past its
    // end.
    const std::string path(picture, strnlen(picture, size_t(owner->bufferSize)));
    if (UploadPictureAtOwnSize(t, path, true) == Upload::kFailed) return;
  }
  // White leaves a picture's own colours unchanged under GL_MODULATE; an untextured panel shows
  // its appearance colour.
  const RGB16 colour = t ? kWhite : RenderItemAppearance(item).colour;
  const int16_t speed = NavigationSpeed(s);
  if (t) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(t));
    SetFilters(speed < 8 ? GL_LINEAR : GL_NEAREST);
    // Quality drops in two steps: speed 7 is linear and modulated, 8 is nearest and modulated, 9
    // is nearest with GL_REPLACE. Under GL_REPLACE the RGBA texel supplies the alpha too, so the
    // colour alpha no longer counts.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, speed < 9 ? GL_MODULATE : GL_REPLACE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  const uint8_t alpha = ColourAlpha3D(s);
  for (const RenderFace* face = item->faces; face; face = face->next) {
    if (!face->vertices || face->count < 1) continue;
    glBegin(face->count == 3 ? GL_TRIANGLES : face->count == 4 ? GL_QUADS : GL_POLYGON);
    SendColour(colour, alpha);
    for (int32_t k = 0; k < face->count; ++k) {
      const OutlineVertex& v = face->vertices[k];
      if (t) glTexCoord2f(fu * v.u, fv * v.v);
      // GL latches the edge flag with each vertex, so it is set before glVertex3f and put back to
      // true after it, keeping a hidden edge from leaking into later primitives.
      if (edge) glEdgeFlag(v.hiddenEdge == 0 ? GL_TRUE : GL_FALSE);
      glVertex3f(v.x, -v.y, v.z);
      if (edge) glEdgeFlag(GL_TRUE);
    }
    glEnd();
  }
  EndTexture();
}
