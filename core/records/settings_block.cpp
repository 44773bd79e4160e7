#include "core/records/settings_block.h"
#include "core/program/profile/model.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "core/text/units.h"
#include "core/appearance/texture_table.h"

uint32_t SettingsBlockSize(int32_t version) {
  for (const SettingsBlockVersion& v : kSettingsBlockVersions)
    if (v.version == version) return v.size;
  return 0;
}

namespace {

constexpr int32_t kCustomMaterialInFile = -1;

void SetNoColour(RGB16* colour) {
  colour->red = colour->green = colour->blue = kNoColourChannel;
}

// A custom material stored by name gets the id registered for that name. By value: the ids lie
// at any byte of the packed settings record.
template <typename Id>
Id RegisterStoredMaterial(Id id, const char* name) {
  return id == kCustomMaterialInFile && name[0] != '\0' ? static_cast<Id>(RegisterTextureName(name)) : id;
}

void CopyName(char (&field)[512], const char* name) {
  std::strncpy(field, name, sizeof field - 1);
  field[sizeof field - 1] = '\0';
}


// The float fields of the record (the reserved ones, whose meaning is unknown, are carried as
// they are). The record is packed: each value is copied out and back.
struct FloatField {
  std::size_t offset;
  std::size_t count;
};
#define F(field) FloatField{offsetof(DesignSettings, field), sizeof(DesignSettings::field) / sizeof(float)}
constexpr FloatField kFloatFields[] = {
    F(viewReference), F(gridSpacing), F(snapIncrement), F(readoutPaneStep), F(planTop), F(planLeft),
    F(planBottom), F(planRight), F(lotSize), F(planScale), F(scaleFirstValue), F(scaleSecondValue),
    F(planZoom), F(customWallThickness), F(wallThickness), F(wallHeight), F(doorWidth), F(doorHeight),
    F(doorTrimWidth), F(windowWidth), F(windowHeight), F(windowElevation), F(windowTrimWidth),
    F(customRoofPitch), F(roofPitch), F(zoomValueA), F(zoomValueB), F(walkHeading), F(walkViewerX),
    F(walkViewerZ), F(flyPitch), F(flyHeading), F(pathwayWidth), F(gateToolValue), F(PlantGrowthStep),
    F(stairWidth), F(stairStepHeight), F(stairStepDepth), F(stairHandrailHeight), F(railingHeight),
    F(railingBalusterSpacing), F(traceImageValues), F(AmbientIntensity), F(DefaultStudSpacing),
    F(viewValue3D), F(segmentOffsetDistance), F(deckHeight), F(deckHandrailHeight), F(deckBalusterSpacing),
    F(deckStepWidth), F(deckStepHeight), F(workingElevation), F(footingWidth), F(beamWidth), F(beamDepth),
    F(pierDiameter), F(flooringThickness), F(bathTubSize), F(spaTubSize), F(showerSize), F(ductSize),
    F(topographySlope), F(topographyElevation), F(roofToolValue1624), F(cutawayPosition),
    F(excavationToolValue), F(curvedWallValue), F(flyDistance), F(eyeElevation), F(orbitCentre),
    F(stairRailBuilderValue), F(autoFlooringDepth), F(wallHeightC), F(wallHeightD), F(wallPitchA),
    F(wallPitchB), F(doorElevation), F(stairHeight), F(SunLotAngle), F(OverheadAngle), F(walkPitch),
    F(AmbientBrightness), F(fenceSpanLength), F(fenceSpanHeight), F(fencePostWidth), F(fencePostHeight),
    F(fenceGateHeight), F(terrainGridValue), F(skylightWidth), F(skylightHeight), F(skylightTrimWidth),
    F(trueNorthAngle), F(lightToolFloats), F(lensAngles), F(aerialHeading), F(aerialDistance)};
#undef F

constexpr float kLargestSetting = 1.0e7f;

}  // namespace

void ReplaceMeaninglessSettings(DesignSettings* s) {
  if (!s) return;
  DesignSettings* defaults = nullptr;  // made only for a block that holds such a value
  for (const FloatField& f : kFloatFields)
    for (std::size_t i = 0; i < f.count; ++i) {
      const std::size_t at = f.offset + i * sizeof(float);
      float v;
      std::memcpy(&v, reinterpret_cast<const uint8_t*>(s) + at, sizeof v);
      if (std::isfinite(v) && std::fabs(v) <= kLargestSetting) continue;
      if (!defaults) defaults = CreateDesignSettings();
      v = 0.0f;
      if (defaults) std::memcpy(&v, reinterpret_cast<const uint8_t*>(defaults) + at, sizeof v);
      std::memcpy(reinterpret_cast<uint8_t*>(s) + at, &v, sizeof v);
    }
  FreeDesignSettings(defaults);
  // Packed members: copied out and back.
  const int32_t height = s->dimensionFont.height;
  s->dimensionFont.height = std::clamp(height, -kLargestSettingsFontHeight, kLargestSettingsFontHeight);
  const int32_t objects = s->ShapewrightObjectQuality, openings = s->WindowDoorQuality;
  s->ShapewrightObjectQuality = std::min(objects, kHighestCurveQuality);
  s->WindowDoorQuality = std::min(openings, kHighestCurveQuality);
}

void ApplySettingsLoadFixups(DesignSettings* s, int32_t version) {
  if (!s) return;
  if (void (*step)(DesignSettings*) = CurrentModelProfile().afterSettingsRead) step(s);
  // A stored float that is no number or beyond any size a design has takes its default.
  ReplaceMeaninglessSettings(s);
  if (s->CurveSteps < 1 || s->CurveSteps > kMostCurveSteps) s->CurveSteps = 10;
  const bool current = version == kCurrentDesignVersion;
  // The name fields must end within the record, whatever the file held.
  s->traceImageFile[sizeof s->traceImageFile - 1] = '\0';
  s->skyMaterialName[sizeof s->skyMaterialName - 1] = '\0';
  s->groundMaterialName[sizeof s->groundMaterialName - 1] = '\0';
  s->topographyFile[sizeof s->topographyFile - 1] = '\0';
  s->currentViewName[sizeof s->currentViewName - 1] = '\0';

  s->cutawayPosition = 0.0f;
  if (!current) s->crossHairsShown = 0;
  s->PlainFramingColours = 0;
  s->option3D1414 = 0;
  s->FramingPhase = 0;
  s->curvedWallValue = 42.0f;
  if (!current) {
    s->shadowPass = 0;
    s->ShadowQuality = 5;
  }
  // What the reader of the current version puts right it puts right in every version: a design
  // read from an older file is saved at the current version, and would otherwise come back from
  // that file other than it was read (a stud spacing of 2 as 16, a design marked changed as not).
  s->planDisplayMasks[8] |= 0x100;
  const bool early = version == 10000 || version == 10300 || version == 10350 || version == 10351;
  if (!(s->DefaultStudSpacing >= 6.0f)) s->DefaultStudSpacing = 16.0f;
  s->modified = 0;
  if (early || !(s->viewValue3D > 0.0f)) s->viewValue3D = 1.0f;
  if (version >= 10800) {
    s->skyMaterial = RegisterStoredMaterial(s->skyMaterial, s->skyMaterialName);
    s->groundMaterial = RegisterStoredMaterial(s->groundMaterial, s->groundMaterialName);
  }
  if (!current) {
    if (s->skyMaterial != 0) SetNoColour(&s->skyColour);
    if (s->groundMaterial != 0) SetNoColour(&s->groundColour);
  }
  if (!IsValidPlanScale(s->planScale)) s->planScale = kDefaultPlanScale;
}

namespace {

// Where the block of the version at data[pos] lies: its bytes start 4 past pos, `size` of
// them are the record's and `consumed` of them belong to the block.
SettingsReadStatus LocateSettingsBlock(std::span<const uint8_t> data, std::size_t pos, int32_t version,
                                       uint32_t* size, std::size_t* consumed) {
  *size = SettingsBlockSize(version);
  if (*size == 0) return SettingsReadStatus::UnknownVersion;
  if (pos > data.size() || data.size() - pos < 4) return SettingsReadStatus::Truncated;
  const uint8_t* p = data.data() + pos;
  const int32_t stored = static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) |
                                              (uint32_t(p[2]) << 8) | uint32_t(p[3]));
  const std::size_t remaining = data.size() - pos - 4;
  if (stored > 0 && static_cast<std::size_t>(stored) > remaining) return SettingsReadStatus::LengthTooLarge;
  if (*size > remaining) return SettingsReadStatus::Truncated;
  *consumed = stored > 0 && static_cast<uint32_t>(stored) > *size ? static_cast<uint32_t>(stored) : *size;
  return SettingsReadStatus::Ok;
}

}  // namespace

DesignSettings* ReadSettingsBlock(std::span<const uint8_t> data, std::size_t* pos, int32_t version,
                                  SettingsReadStatus* status) {
  SettingsReadStatus dummy;
  if (!status) status = &dummy;
  if (!pos) {
    *status = SettingsReadStatus::Truncated;
    return nullptr;
  }
  uint32_t size;
  std::size_t consumed;
  *status = LocateSettingsBlock(data, *pos, version, &size, &consumed);
  if (*status != SettingsReadStatus::Ok) return nullptr;
  DesignSettings* s = CreateDesignSettings();
  if (!s) {
    *status = SettingsReadStatus::NoMemory;
    return nullptr;
  }
  std::memcpy(s, data.data() + *pos + 4, size);
  *pos += 4 + consumed;
  return s;
}

SettingsReadStatus SkipSettingsBlock(std::span<const uint8_t> data, std::size_t* pos, int32_t version) {
  if (!pos) return SettingsReadStatus::Truncated;
  uint32_t size;
  std::size_t consumed;
  const SettingsReadStatus status = LocateSettingsBlock(data, *pos, version, &size, &consumed);
  if (status == SettingsReadStatus::Ok) *pos += 4 + consumed;
  return status;
}

SettingsReadStatus ReadActiveDesignSettings(std::span<const uint8_t> data, std::size_t* pos,
                                            int32_t version) {
  if (!ActiveDesign) return SettingsReadStatus::NoDesign;
  SettingsReadStatus status;
  DesignSettings* s = ReadSettingsBlock(data, pos, version, &status);
  if (!s) return status;
  FreeDesignSettings(ActiveDesign->settings);
  ActiveDesign->settings = nullptr;
  ApplySettingsLoadFixups(s, version);
  ActiveDesign->settings = s;
  return SettingsReadStatus::Ok;
}

void EncodeSettingsBlock(DesignSettings* s, std::span<uint8_t, kSettingsBlockBytes> out) {
  const uint32_t length = kDesignSettingsSize;
  out[0] = uint8_t(length >> 24);
  out[1] = uint8_t(length >> 16);
  out[2] = uint8_t(length >> 8);
  out[3] = uint8_t(length);
  const int32_t skyId = s->skyMaterial;
  const int16_t groundId = s->groundMaterial;
  if (skyId >= kFirstCustomTextureId) {
    if (const char* name = GetTextureName(skyId)) {
      CopyName(s->skyMaterialName, name);
      s->skyMaterial = kCustomMaterialInFile;
    }
  }
  if (groundId >= kFirstCustomTextureId) {
    if (const char* name = GetTextureName(groundId)) {
      CopyName(s->groundMaterialName, name);
      s->groundMaterial = kCustomMaterialInFile;
    }
  }
  std::memcpy(out.data() + 4, s, kDesignSettingsSize);
  s->skyMaterial = skyId;
  s->groundMaterial = groundId;
}
