#include "core/appearance/custom_texture_size.h"

#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/records/design.h"
#include "core/program/profile/model.h"
#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"

namespace {

constexpr size_t kInfoPathSize = 512;
constexpr int32_t kBuiltInDefaultSize = 100;

bool IsBuiltIn(int32_t id) { return id >= 1 && id <= LastBuiltInTextureId(); }
bool IsCustom(int32_t id) { return id >= FirstCustomTextureId(); }

// A texture size in the design's unit to plan points, by the program's own step or the active
// design's settings; false without either.
bool LengthToPlan(float length, float* points) {
  if (const auto own = CurrentModelProfile().textureLengthToPlanStep) return own(length, points);
  const DesignSettings* settings = ActiveSettings();
  if (!settings) return false;
  *points = DesignToPlanPoints(length, settings, 0);
  return true;
}

bool HasUnits() {
  float points = 0.0f;
  return LengthToPlan(0.0f, &points);
}

// The info file of a custom texture that the design's table names (its image path with "QTI" for
// the extension), from the "\Content\" folder when it is missing there.
bool CustomInfoPath(int32_t id, char* path) {
  if (!GetTextureName(id)) return false;
  path[0] = '\0';
  GetCustomTexturePath(id, path, kInfoPathSize);
  if (!path[0]) return false;
  if (CurrentModelProfile().customTextureInfoFromContent) TheTextureTableSteps().resolveContentPath(path, kInfoPathSize);
  return true;
}

// The info file of a built-in texture, or null when the id has none (the catalogue then gives
// the textures folder alone, which no reader needs to look into).
const char* BuiltInInfoPath(int32_t id, char* path) {
  path[0] = '\0';
  GetTextureInfoPath(id, path, kInfoPathSize);
  const size_t n = std::strlen(path);
  return n && path[n - 1] != '\\' && path[n - 1] != '/' ? path : nullptr;
}

int32_t ReadInfoInt(const char* section, const char* key, int32_t fallback, const char* path) {
  return static_cast<int32_t>(GetPrivateProfileInt(section, key, fallback, path));
}

void ReadSize(const char* path, int32_t fallback, int32_t* width, int32_t* height) {
  *width = path ? ReadInfoInt("Size", "Width", fallback, path) : fallback;
  *height = path ? ReadInfoInt("Size", "Height", fallback, path) : fallback;
}

thread_local int g_readScopeDepth = 0;
thread_local uint64_t g_readScope = 0;  // counts the outermost scopes begun

// A size read from an info file, kept beyond the scope it was read in with the file's stamp: a
// later scope takes it again once it finds the same file unchanged, so that an edit which builds
// a few faces does not read the files of their textures again (they were most of its time).
struct KeptSize {
  std::string path;
  casarix::FileLook look;  // the file as last found, or where it was found missing
  casarix::FileStamp stamp;
  bool stamped = false;   // and was old enough to trust its stamp
  uint64_t scope = 0;     // the scope that last read or checked it
  int32_t fallback = 0;   // the size a missing file or key gives
  int32_t width = 0, height = 0;
};
thread_local std::unordered_map<int32_t, KeptSize> g_keptSizes;
// A file written this recently may be written again within its stamp's clock step unseen.
constexpr double kTrustedStampAge = 2.0;

// The size of texture `id` from its info file (`infoPath` gives its path, null when it has none),
// `fallback` without a file; from the kept sizes while a read scope lives.
template <typename InfoPath>
void KeptSizeOf(int32_t id, int32_t fallback, int32_t* width, int32_t* height, InfoPath infoPath) {
  char buffer[kInfoPathSize] = {};
  if (g_readScopeDepth == 0) {
    ReadSize(infoPath(buffer), fallback, width, height);
    return;
  }
  KeptSize& kept = g_keptSizes[id];
  if (kept.scope != g_readScope) {
    const char* path = infoPath(buffer);
    // The fallback is the program's: another program's run (a test's) may keep another. A file
    // not found here is read all the same, as the settings reader looks it up.
    const bool same = kept.scope && kept.path == (path ? path : "") && kept.fallback == fallback;
    double age = 0;
    // The file as it was at the last scope: a file missing from a folder that has not changed
    // since, or found with the same old enough stamp, is taken as read without walking every
    // folder of its path again (an edit asks for the textures of the faces it builds, and a
    // texture of the program's own drawing has no info file at all).
    if (same && path && (kept.look.found ? kept.stamped : kept.look.folder.taken) &&
        casarix::StillAsLooked(kept.look, &age)) {
      kept.scope = g_readScope;
      *width = kept.width;
      *height = kept.height;
      return;
    }
    casarix::FileLook look;
    const bool found = path && casarix::LookAtFile(path, &look, &age);
    const casarix::FileStamp stamp = look.stamp;
    const bool stamped = found && age >= kTrustedStampAge;
    kept.look = std::move(look);
    if (path && !found) {
      // The settings reader resolves the path as the stamp did and finds no file either: the
      // fallback, without two more lookups of a path that is not there (each walks every folder
      // of the path again, and a texture of the program's own drawing has no info file at all).
      kept.width = kept.height = fallback;
      kept.path = path;
      kept.fallback = fallback;
      kept.stamp = stamp;
      kept.stamped = false;
    } else if (!(same && stamped && kept.stamped && kept.stamp == stamp)) {
      ReadSize(path, fallback, &kept.width, &kept.height);
      kept.path = path ? path : "";
      kept.fallback = fallback;
      kept.stamp = stamp;
      kept.stamped = stamped;
    }
    kept.scope = g_readScope;
  }
  *width = kept.width;
  *height = kept.height;
}

}  // namespace

void ReadMaterialTextureSize(int32_t textureId, int32_t* width, int32_t* height) {
  const int32_t id = ResolveTextureId(textureId);
  if (!IsBuiltIn(id) || !width || !height) return;
  KeptSizeOf(id, kBuiltInDefaultSize, width, height, [id](char* path) { return BuiltInInfoPath(id, path); });
}

void ReadCustomTextureSize(int32_t textureId, int32_t* width, int32_t* height) {
  const int32_t id = ResolveTextureId(textureId);
  if (!IsCustom(id) || !width || !height) return;
  KeptSizeOf(id, CurrentModelProfile().customTextureSizeDefault, width, height,
             [id](char* path) -> const char* { return CustomInfoPath(id, path) ? path : nullptr; });
}

TextureSizeReadScope::TextureSizeReadScope() {
  if (g_readScopeDepth++ == 0) ++g_readScope;
}

TextureSizeReadScope::~TextureSizeReadScope() {
  // Past a design's few hundred textures the kept sizes are let go.
  if (--g_readScopeDepth == 0 && g_keptSizes.size() > 4096) g_keptSizes.clear();
}

void ReadCustomTextureSize(int32_t textureId, float* width, float* height) {
  if (!width || !height) return;
  int32_t w = static_cast<int32_t>(std::lround(*width)), h = static_cast<int32_t>(std::lround(*height));
  ReadCustomTextureSize(textureId, &w, &h);
  *width = static_cast<float>(w);
  *height = static_cast<float>(h);
}

bool TextureHasAlphaKey(int32_t textureId) {
  const int32_t id = ResolveTextureId(textureId);
  if (!IsCustom(id)) return true;
  char path[kInfoPathSize] = {};
  return CustomInfoPath(id, path) && ReadInfoInt("Opacity", "Alpha", 0, path) != 0;
}

void GetTextureRepeat(int32_t textureId, float faceWidth, float faceHeight, float* repeatU, float* repeatV) {
  if (!repeatU || !repeatV) return;
  *repeatU = 1.0f;
  *repeatV = 1.0f;
  const int32_t id = ResolveTextureId(textureId);
  const bool ownNames = CurrentModelProfile().customTextureNameStep != nullptr;
  if (IsBuiltIn(id) && HasUnits()) {
    int32_t w = 0, h = 0;
    ReadMaterialTextureSize(id, &w, &h);
    if (w == -1 && h == -1) return;
    float tw = 0.0f, th = 0.0f;
    LengthToPlan(static_cast<float>(w), &tw);
    LengthToPlan(static_cast<float>(h), &th);
    if (tw != 0.0f) *repeatU = faceWidth / tw;
    if (th != 0.0f) *repeatV = faceHeight / -th;
  } else if (IsCustom(id) && (ActiveDesign || ownNames)) {
    *repeatV = -1.0f;
    if (!HasUnits()) return;
    int32_t w = 0, h = 0;
    ReadCustomTextureSize(id, &w, &h);
    float tw = 0.0f, th = 0.0f;
    if (w != -1 && LengthToPlan(static_cast<float>(w), &tw) && tw != 0.0f) *repeatU = faceWidth / tw;
    if (h != -1 && LengthToPlan(static_cast<float>(h), &th) && th != 0.0f) *repeatV = faceHeight / -th;
  }
}
