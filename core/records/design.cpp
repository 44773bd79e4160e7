/*
 * Builds and tears down the in-memory root of a design together with its settings block. A new
 * record takes its floors, then a settings block that is zeroed, filled with the general defaults
 * and finally adjusted by the current model profile, so later steps override earlier ones. Freeing
 * runs in a strict order, because the layer and texture routines find their design through the
 * ActiveDesign global instead of an argument. That global is therefore swapped for the length of
 * the teardown and then restored. The settings block is packed, so code that writes it by offset
 * or as an array copies bytes instead of forming typed pointers.
 */
#include "core/records/design.h"
#include "core/program/profile/model.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/program/command_ids.h"
#include "core/records/design_defaults.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/text/measurement_defaults.h"
#include "core/appearance/palettes.h"
#include "core/records/embedded_data.h"
#include "core/records/saved_views.h"
#include "core/appearance/texture_table.h"

// Creating a record leaves this pointer alone; FreeDesignRecord redirects it for a while and
// clears it if it named the freed design.
DesignRecord* ActiveDesign = nullptr;

// Callers must allow for null in two cases: no design is active, or the active one has no settings
// because their allocation failed.
DesignSettings* ActiveSettings() { return ActiveDesign ? ActiveDesign->settings : nullptr; }

namespace {

// Channels are 16 bits wide. An 8-bit level is widened by repeating its byte, so 0x88 becomes
// 0x8888 and 0xFF becomes 0xFFFF.
constexpr RGB16 Rgb(uint16_t r, uint16_t g, uint16_t b) { return RGB16{r, g, b}; }
constexpr RGB16 kNoColour = {kNoColourChannel, kNoColourChannel, kNoColourChannel};

// The default colour table, red, green and blue bytes of each entry.
constexpr uint8_t kColourTable[72][3] = {
    {89, 155, 76},   {255, 255, 255}, {223, 108, 105}, {93, 110, 211},  {106, 111, 87},
    {87, 212, 38},   {76, 60, 176},   {193, 61, 76},   {127, 160, 114}, {146, 112, 92},
    {62, 78, 138},   {123, 132, 140}, {235, 211, 198}, {187, 171, 133}, {194, 93, 61},
    {164, 55, 69},   {255, 169, 46},  {230, 213, 82},  {132, 190, 181}, {205, 190, 177},
    {91, 168, 127},  {192, 216, 59},  {40, 75, 254},   {0, 146, 210},   {178, 86, 4},
    {194, 148, 148}, {192, 182, 38},  {31, 160, 18},   {194, 104, 125}, {250, 220, 140},
    {228, 211, 226}, {250, 185, 62},  {26, 97, 20},    {130, 182, 200}, {255, 232, 0},
    {106, 55, 118},  {236, 228, 186}, {239, 215, 174}, {240, 207, 159}, {190, 148, 122},
    {130, 99, 56},   {123, 101, 87},  {137, 119, 107}, {191, 143, 113}, {225, 210, 185},
    {194, 130, 91},  {213, 174, 156}, {162, 89, 59},   {0, 0, 127},     {255, 0, 127},
    {127, 127, 255}, {0, 0, 255},     {0, 255, 255},   {255, 0, 0},     {255, 127, 0},
    {187, 226, 29},  {255, 255, 0},   {255, 0, 255},   {255, 127, 255}, {63, 0, 63},
    {255, 255, 255}, {244, 244, 244}, {224, 224, 224}, {208, 208, 208}, {192, 192, 192},
    {160, 160, 160}, {142, 142, 142}, {136, 136, 136}, {128, 128, 128}, {112, 112, 112},
    {92, 92, 92},    {0, 0, 0}};

// Indexed by the position of the plan's bit, foundation first: PlanFloor is 2, bit 1, so it takes
// entry 1. That entry equals the default ForegroundColor, which fits new objects starting on the
// floor plan.
constexpr RGB16 kPlanColours[9] = {
    {0xC0C0, 0, 0},      {0, 0x4040, 0x8888},      {0xFFFF, 0x8080, 0},
    {0, 0xC0C0, 0xC0C0}, {0, 0, 0xC0C0},           {0xC0C0, 0, 0xC0C0},
    {0xC0C0, 0x7C7C, 0x2020}, {0, 0xC0C0, 0},      {0, 0x4040, 0x8888}};

// Same order as the plan colours; each mask lists the plans shown together. Every mask holds the
// detail bit 0x100, and all but the foundation's hold the floor bit 2. The floor's own 0x10E is
// 0x100 + 8 + 4 + 2: detail, plumbing, electrical and floor.
constexpr uint32_t kPlanDisplayMasks[9] = {0x101, 0x10E, 0x106, 0x10A, 0x112,
                                           0x122, 0x142, 0x182, 0x182};

// Sets every element of an array of the packed settings record. The array may lie at any byte,
// so it is written by value, element by element, never through a reference of its type.
template <typename T>
void Fill(void* array, std::size_t bytes, T value) {
  // T must be exactly the element type, which is why callers write uint8_t{1} or int16_t{0}. A
  // plain 1 is a 4-byte int: over a 2-byte flag array it would not fit even once, and nothing
  // would be written.
  auto* out = static_cast<unsigned char*>(array);
  // Only whole elements are written; the bound is tested before each copy, so the loop cannot run
  // past the given byte count.
  for (std::size_t at = 0; at + sizeof value <= bytes; at += sizeof value) std::memcpy(out + at, &value, sizeof value);
}

}  // namespace

// Assigns the members one by one and then derives the packed and captured ones from them, so the
// calls at the end must stay last. Padding bytes are not written, and text fields only get their
// first byte cleared; the rest is zero only if the caller supplied a zeroed block, as
// CreateDesignSettings does.
void FillDesignSettingsDefaults(DesignSettings* s) {
  if (!s) return;
  s->reserved0 = 0.5f;
  s->reserved4 = -0.5f;
  s->reserved8 = 1;
  s->viewReference[0] = 2400.0f;
  s->viewReference[1] = 0.0f;
  s->viewReference[2] = -2400.0f;
  s->viewOrientation = 2;
  s->referenceLineFlags[0] = 1;
  s->referenceLineFlags[1] = 0;
  s->referenceLineFlags[2] = 0;
  s->reserved27[0] = 1;
  s->reserved27[1] = 0;
  s->gridVisible = 0;
  s->snapToGrid = 1;
  Fill(s->gridSpacing, sizeof s->gridSpacing, 12.0f);
  Fill(s->snapIncrement, sizeof s->snapIncrement, 1.0f);
  s->scrollStep = 50;
  s->readoutPaneStep = 12.0f;
  s->penStyle = 6;
  s->lineWidth = 1;
  s->gridOptionValue = 10;
  // The plan area is a square of 4800 units a side, centred on the origin. The bottom edge is read
  // again below for the walk viewer's start.
  s->planTop = -2400.0f;
  s->planLeft = -2400.0f;
  s->planBottom = 2400.0f;
  s->planRight = 2400.0f;
  s->reserved76[0] = 19;
  for (int i = 1; i < 5; ++i) s->reserved76[i] = 1;
  s->lotSizeUnit = 1;
  Fill(s->lotSize, sizeof s->lotSize, 200.0f);
  s->endMarkStyle = kCmdDesignEndSlash;
  Fill(s->reserved98, sizeof s->reserved98, 0.0f);
  s->readoutChoice = kCmdDesignDimensionNone;
  s->reserved108 = 4.0f;
  s->reserved112 = 9;
  s->groundColour = kNoColour;
  s->fillColour = Rgb(0, 0, 0);
  s->ForegroundColor = Rgb(0, 0x4040, 0x8888);
  s->BackgroundColor = Rgb(0xF8F8, 0xF8F8, 0xFFFF);
  s->precisionChoice = kCmdDesignPrecisionFeetInches;
  s->reserved140 = 24;
  s->toolBarShown = 1;
  // At 36 inches to the plotted inch, a 96 inch wall takes 96 / 36 * 72 = 192 points.
  s->planScale = 36.0f;
  s->scaleUnit = UnitInches;
  s->unitKind = UnitInches;
  s->scaleOptionFlag = 0;
  // The two values must agree with planScale: 1 divided by 1/36 gives 36. Change one of the three
  // and the others have to follow.
  s->scaleFirstValue = 1.0f;
  s->scaleSecondValue = 1.0f / 36.0f;
  s->CurveSteps = 10;
  s->multigonSides = 6;
  s->reserved166 = 50;
  s->pickTolerance = 5;
  // Held as tenths, so 8 stands for a tension of 0.8.
  s->curveTension = 8;
  s->planZoom = 0.6f;
  s->reserved176 = 100;
  s->gridOptionFlag = 0;
  s->reserved179 = 0;
  // This starting value has to be set before the Pack calls at the end; assigned after them, it
  // would wipe out the choices they packed.
  s->formatFlags = 0x80000;
  s->RenderStyle = 5;
  s->reserved236 = 9;
  s->customWallThickness = 5.0f;
  s->wallThickness = 4.0f;
  s->wallHeight = 96.0f;
  s->wallColour = Rgb(0xE0E0, 0xE0E0, 0xE0E0);
  Fill(s->wallToolValues, sizeof s->wallToolValues, int32_t{0});
  s->doorStyle = 501;
  s->doorWidth = 30.0f;
  s->doorHeight = 80.0f;
  s->doorTrimWidth = 3.0f;
  s->doorColour = Rgb(0xB0B0, 0x7C7C, 0x1E1E);
  s->windowStyle = 600;
  s->windowFlipFlags = 0;
  s->windowStyleOption = 1;
  s->windowWidth = 36.0f;
  s->windowHeight = 56.0f;
  s->windowElevation = 24.0f;
  s->windowTrimWidth = 3.0f;
  s->windowColour = Rgb(0xB0B0, 0x7C7C, 0x1E1E);
  s->reserved312 = 12;
  s->customRoofPitch = 7.0f;
  s->roofPitch = 10.0f;
  s->roofToolValue = 1;
  Fill(s->reserved324, sizeof s->reserved324, int16_t{0});
  s->reservedColour328 = Rgb(0xEEEE, 0xD6D6, 0xA8A8);
  s->dimensionArrowValue = 11;
  s->dimensionColour = kNoColour;
  // Only the readout follows the program-wide preference. unitKind is inches either way, so the
  // tool lengths set in this function are inch figures even when the readout is metric.
  s->readoutSystem = DefaultToImperial ? kReadoutEnglish : kReadoutMetric;
  s->zoomValueA = 0.6f;
  s->zoomValueB = 0.5f;
  s->zoomOptionValue = 9;
  s->walkHeading = 0.0f;
  s->walkViewerX = 0.0f;
  // Needs planBottom to be set already: 2400 - 125 puts the viewer at z = 2275, just inside the
  // bottom edge and midway across, since x is 0.
  s->walkViewerZ = s->planBottom - 125.0f;
  s->reserved366 = 100000.0f;
  s->reserved370 = 9.0f;
  s->reserved374 = 30;
  s->reserved378 = 12;
  s->reserved382 = 2000.0f;
  s->reserved386 = 45.0f;
  s->reserved390 = 50000.0f;
  s->reserved394 = 4;
  s->clickMode3D = 8;
  s->skyColour = kNoColour;
  s->reserved404 = 1;
  s->reserved406 = 1;
  s->roofToolValue408 = 0;
  s->viewingMethod = 1;
  s->flyPitch = 20.0f;
  s->flyHeading = 330.0f;
  s->cameraFlag3D = 0;
  // A COLORREF keeps red in the lowest byte, then green, then blue. The first entry {89, 155, 76}
  // is 0x59, 0x9B, 0x4C and becomes 0x004C9B59.
  for (int i = 0; i < 72; ++i)
    s->colourTable[i] = COLORREF(kColourTable[i][0]) | (COLORREF(kColourTable[i][1]) << 8) |
                        (COLORREF(kColourTable[i][2]) << 16);
  s->skyMaterial = 1550;
  s->reserved714 = 0;
  s->fillToolValue = 0;
  s->reserved718 = 0;
  s->pathwayToolValue = 0;
  s->reserved722 = 0;
  s->pathwayWidth = 36.0f;
  s->reserved728[0] = 2.0f;
  s->reserved728[1] = 2.0f;
  s->reserved728[2] = 5.5f;
  s->reserved740 = 1;
  s->groundFillColour = Rgb(0xC7C7, 0x9B9B, 0x7070);
  s->fenceStyle = 703;
  s->reserved750[0] = 6.0f;
  s->reserved750[1] = 36.0f;
  s->reserved750[2] = 3.0f;
  s->reserved750[3] = 4.0f;
  s->fenceColour = kNoColour;
  s->gateToolValue = 36.0f;
  s->reserved776 = 36.0f;
  s->gateColour = kNoColour;
  s->groundMaterial = 1158;
  s->PlantGrowthStep = 18.0f;
  s->gridStyle = 1;
  s->stairWidth = 48.0f;
  s->stairStepHeight = 7.0f;
  s->stairStepDepth = 10.0f;
  s->stairHandrailHeight = 36.0f;
  Fill(s->stairHandrails, sizeof s->stairHandrails, uint8_t{1});
  s->railingHeight = 36.0f;
  s->railingBalusterSpacing = 6.0f;
  Fill(s->railingFlags, sizeof s->railingFlags, uint8_t{1});
  s->traceImageFile[0] = '\0';
  s->traceImageVisible = 0;
  Fill(s->traceImageValues, sizeof s->traceImageValues, 1.0f);
  s->autoDimensioning = 1;
  s->openingCallouts = 1;
  s->FramingPhase = 0;
  s->reservedColour1348 = kNoColour;
  s->InactiveColor = Rgb(0xD0D0, 0xE8E8, 0xFFFF);
  s->shadowPass = 0;
  s->reserved1362 = 0.25f;
  s->reserved1366[0] = 200.0f;
  s->reserved1366[1] = 100.0f;
  s->reserved1366[2] = -200.0f;
  s->finalQualityLevel = 8;
  s->AmbientIntensity = 40000.0f;
  s->DefaultStudSpacing = 16.0f;
  s->viewValue3D = 1.0f;
  s->segmentOffsetDistance = 0.0f;
  s->reserved1398 = 0.0f;
  s->finalRenderValue = 0;
  s->reserved1406 = 5;
  s->modified = 0;
  s->option3D1414 = 0;
  s->deckHeight = 24.0f;
  s->deckHandrails = 1;
  s->deckHandrailHeight = 36.0f;
  s->deckBalusterSpacing = 6.0f;
  s->deckSkirting = 1;
  s->deckOption = 0;
  Fill(s->deckStepHandrails, sizeof s->deckStepHandrails, uint8_t{1});
  s->deckStepWidth = 60.0f;
  s->deckStepHeight = 24.0f;
  // The same mask as the floor's entry in planDisplayMasks, so the plans first shown match
  // currentPlan, which is set to PlanFloor below.
  s->visiblePlans = 0x10E;
  for (int i = 0; i < 9; ++i) s->planDisplayMasks[i] = kPlanDisplayMasks[i];
  s->currentPlan = PlanFloor;
  s->drawingOptions3D = 235;
  s->seeThrough = 0;
  s->orthographicView = 0;
  s->workingElevation = 0.0f;
  s->option3D1504 = 0;
  s->ShadowQuality = 5;
  s->footingWidth = 12.0f;
  s->beamWidth = 12.0f;
  s->beamDepth = 12.0f;
  s->pierDiameter = 12.0f;
  s->flooringThickness = 12.0f;
  Fill(s->fixtureToolValues, sizeof s->fixtureToolValues, int32_t{8});
  s->bathTubSize[0] = 60.0f;
  s->bathTubSize[1] = 30.0f;
  Fill(s->spaTubSize, sizeof s->spaTubSize, 72.0f);
  s->showerSize[0] = 48.0f;
  s->showerSize[1] = 36.0f;
  s->ductSize[0] = 12.0f;
  s->ductSize[1] = 20.0f;
  s->topographySlope = 5.0f;
  s->topographyElevation = 24.0f;
  s->ColourRampHue = 0;
  // The settings record is packed: its members are set by name, never through an int pointer.
  s->PlantFilterWater = s->PlantFilterPropagation = s->PlantFilterSunlight = s->PlantFilterSoil = s->PlantFilterZones =
      65535;
  s->PlantFilterOn = 0;
  s->DisplayToggles3D = 0;
  s->PlainFramingColours = 0;
  s->crossHairsShown = 0;
  Fill(s->roofToolFlags, sizeof s->roofToolFlags, uint8_t{1});
  s->roofToolValue1624 = 18.0f;
  s->cutawayPosition = 0.0f;
  s->cutawayMode = 0;
  s->excavationToolValue = 36.0f;
  s->curvedWallValue = 42.0f;
  Fill(s->skyMaterialValues, sizeof s->skyMaterialValues, int16_t{100});
  Fill(s->groundMaterialValues, sizeof s->groundMaterialValues, int16_t{100});
  s->PerimeterColor = Rgb(0xF2F2, 0xF2F2, kNoColourChannel);
  s->nextObjectId = 1;
  s->nextPointId = 1;
  // Clearing the whole font first also zeroes the face name's unused tail, so the bytes that reach
  // the design file do not depend on what the record held before.
  std::memset(&s->dimensionFont, 0, sizeof s->dimensionFont);
  // As in a LOGFONT, a negative height asks for a character height of 13 rather than a cell
  // height.
  s->dimensionFont.height = -13;
  s->dimensionFont.italic = 1;
  s->dimensionFont.pitchAndFamily = 0x34;
  std::strcpy(s->dimensionFont.faceName, "Arial");
  s->flyDistance = 2000.0f;
  s->eyeElevation = 96.0f;
  Fill(s->orbitCentre, sizeof s->orbitCentre, 0.0f);
  for (int i = 0; i < 9; ++i) s->planColours[i] = kPlanColours[i];
  s->stairRailBuilderValue = 12.0f;
  s->autoFlooringDepth = 0.5f;
  s->autoFlooring = 0;
  s->wallHeightC = 120.0f;
  s->wallHeightD = 168.0f;
  s->wallPitchA = 10.0f;
  s->wallPitchB = 10.0f;
  s->wallDimensionFlags = 0;
  s->wallDimensionSurfaces = 0;
  s->wallStyle = 0;
  s->wallFoundation = 1;
  s->doorElevation = 0.0f;
  s->stairHeight = 96.0f;
  s->stairSkirtWalls = 1;
  s->stairOpenSteps = 0;
  s->lightToolValues[0] = 80;
  s->lightToolValues[1] = 63;
  s->lightToolValues[2] = 80;
  s->lightToolValues[3] = 2;
  s->lightToolFlags[0] = 0;
  s->lightToolFlags[1] = 1;
  s->roofPathwayOption = 0;
  s->deckOpenSteps = 0;
  s->pathwayCurved = 0;
  s->objectEditLevel = 0;
  s->objectAutoDimensions = 1;
  s->textAlignment = 0;
  s->wallDimensionMethod = 0;
  s->sunlightOn = 1;
  s->SunLotAngle = 45.0f;
  s->OverheadAngle = 20.0f;
  s->sunShadowQuality = -1;
  s->SunlightBrightness = 85;
  s->walkPitch = 0.0f;
  s->AmbientBrightness = 1.12f;
  s->skyMaterialName[0] = '\0';
  s->groundMaterialName[0] = '\0';
  s->fenceSpanLength = 72.0f;
  s->fenceSpanHeight = 72.0f;
  s->fencePostWidth = 24.0f;
  s->fencePostHeight = 72.0f;
  s->fenceGateHeight = 72.0f;
  s->terrainGridValue = 72.0f;
  s->reserved2952 = 0;
  s->flag3D2953 = 1;
  s->topographyFile[0] = '\0';
  s->WindowDoorQuality = 8;
  s->roofCutoutQuality = 8;
  s->BaseTrimQuality = 8;
  s->switchGlow = 1;
  s->skylightStyle = 800;
  s->skylightWidth = 36.0f;
  s->skylightHeight = 56.0f;
  s->skylightTrimWidth = 3.0f;
  s->ShapewrightObjectQuality = 5;
  s->showTopographyLines = 1;
  s->topographyColour = Rgb(0xC1C1, 0xDDDD, 0xC1C1);
  s->trueNorthAngle = 0.0f;
  s->AdjustBkgLighting = 1;
  s->stairStringers = 0;
  s->stairLongStringerBase = 0;
  s->ArrowKeyMode = 0;
  s->navigationFlag2 = 0;
  s->currentViewName[0] = '\0';
  s->openingOptionFlag = 0;
  s->WireBackgroundColor = Rgb(0, 0, 0);
  s->GridColor = Rgb(0xCACA, 0xCFCF, 0xDDDD);
  s->MinorGridColor = Rgb(0xDEDE, 0xE3E3, 0xF1F1);
  s->lightToolFloats[0] = 75.0f;
  s->lightToolFloats[1] = 25.0f;
  s->lensCommand = kCmd3DFieldOfView3;
  s->lensAngles[0] = 38.0f;
  s->lensAngles[1] = 45.0f;
  s->aerialHeading = 270.0f;
  s->aerialDistance = 2400.0f;
  s->planOptionFlag = 1;
  s->reserved3697 = 0;

  // These work from the end-mark, readout and precision choices set above, so a changed default
  // choice must be assigned before this point.
  PackEndMarkChoiceBits(s);
  PackReadoutChoiceBits(s);
  PackPrecisionChoiceBits(s);
  s->planViewMode = kCmdDesignTitlePlain;
  // The record is both the source and the owner of the destination here and in the next call. Run
  // earlier, they would work from members that do not yet hold their defaults.
  CaptureDefaultObjectProperties(s, &s->defaultProperties);
  GetWorkingElevationState(s, &s->elevationPane);
  // The program's current formats are copied by value; changing the globals later does not alter a
  // design that already exists.
  s->imperialFormat = ImperialFormat;
  s->metricFormat = MetricFormat;
  s->angleFormat = AngleFormat;
}

// Starts from a zeroed block so that padding and text tails are zero as well, which matters
// because the block is stored byte for byte.
DesignSettings* CreateDesignSettings() {
  DesignSettings* s = static_cast<DesignSettings*>(std::calloc(1, sizeof(DesignSettings)));
  if (!s) return nullptr;
  FillDesignSettingsDefaults(s);
  // A profile may have no step, in which case the general defaults stand. It runs last so that its
  // values win over them.
  if (auto step = CurrentModelProfile().settingsDefaultsStep) step(s);
  return s;
}

// Pairs with the calloc in CreateDesignSettings; null is accepted, as free ignores it.
void FreeDesignSettings(DesignSettings* settings) { std::free(settings); }

// Entries are applied in table order, so a later entry for the same offset wins. A count of zero
// or less changes nothing.
void ApplySettingsDefaults(DesignSettings* settings, const SettingsDefault* table, int count) {
  if (!settings || !table) return;
  auto* bytes = reinterpret_cast<unsigned char*>(settings);
  for (int i = 0; i < count; ++i) {
    const SettingsDefault& d = table[i];
    // Four bytes, the widest field, are required whatever the entry's type. In the 3698-byte block
    // the last offset accepted is therefore 3694; entries beyond it are passed over and the rest
    // still apply.
    if (d.offset + 4 > sizeof(DesignSettings)) continue;
    switch (d.type) {
      // Integer types go through int32_t first, which drops any fraction and then keeps the low
      // bits: 300 stored as a byte becomes 44. The value itself must fit int32_t, since converting
      // a larger double is undefined.
      case SettingsDefault::kByte: bytes[d.offset] = static_cast<unsigned char>(static_cast<int32_t>(d.value)); break;
      case SettingsDefault::kInt16: {
        // Keeping the low 16 bits lets a table give a full mask as 65535, which is stored as -1
        // with the same bit pattern.
        const auto v = static_cast<int16_t>(static_cast<int32_t>(d.value));
        // Copied bytewise because fields of the packed record may lie at odd addresses.
        std::memcpy(bytes + d.offset, &v, sizeof v);
        break;
      }
      case SettingsDefault::kInt32: {
        const auto v = static_cast<int32_t>(d.value);
        std::memcpy(bytes + d.offset, &v, sizeof v);
        break;
      }
      case SettingsDefault::kFloat: {
        const auto v = static_cast<float>(d.value);
        std::memcpy(bytes + d.offset, &v, sizeof v);
        break;
      }
    }
  }
}

// Returns null only when the record itself cannot be allocated. If the settings or the category
// fail, that member stays null and the record is still returned, so callers must check settings
// before using them.
DesignRecord* CreateDesignRecord(HWND toolBar, HWND readoutStrip) {
  DesignRecord* d = static_cast<DesignRecord*>(std::calloc(1, sizeof(DesignRecord)));
  if (!d) return nullptr;
  d->firstFloor = CreateDefaultFloors();
  // Refers to a floor of the chain and owns nothing, so it is not freed separately.
  d->workingFloor = d->firstFloor;
  d->viewLayer = nullptr;
  d->topographyLayer = nullptr;
  d->toolBarWindow = toolBar;
  d->readoutStrip = readoutStrip;
  // Must be set explicitly: -1 means no pending tool, and the zero left by calloc does not.
  d->pendingTool = -1;
  // The ruler starts as a line along x from -144 to 144 at z = 0, which is 288 plan units centred
  // on the origin.
  d->rulerEnds[0] = -144.0f;
  d->rulerEnds[1] = 0.0f;
  d->rulerEnds[2] = 144.0f;
  d->rulerEnds[3] = 0.0f;
  d->settings = CreateDesignSettings();
  AddOnCategory* general = static_cast<AddOnCategory*>(std::calloc(1, sizeof(AddOnCategory)));
  if (general) {
    // The name may be a translation of any length. At most 255 characters are copied, and the last
    // byte, zero from calloc, ends the string even when the text is cut.
    std::strncpy(general->name, LookupUiText("General"), sizeof general->name - 1);
    // The node is the whole list, since calloc left its next pointer null.
    d->addOnCategories = general;
  }
  return d;
}

// Layers and textures go first, while the design is active and its settings still exist; then the
// lists passed by argument, the path, the settings and last the record that holds all these
// pointers.
void FreeDesignRecord(DesignRecord* design) {
  if (!design) return;
  // Floors an undo replaced and still held go with the design.
  FreeHeldFloors();
  // Remembered so that closing a background design leaves the user's active design in place.
  DesignRecord* previous = ActiveDesign;
  // The layer routines work on the active design.
  ActiveDesign = design;
  // Floors are freed from the end of the chain: with three floors the third goes first, then the
  // second, then the first. The loop relies on FreeLayer unlinking the floor and emptying
  // firstFloor with the last one; otherwise it would walk into freed memory.
  while (design->firstFloor) {
    LayerRecord* last = design->firstFloor;
    while (last->next) last = last->next;
    FreeLayer(last);
  }
  // The topography layer is no floor of the chain: it goes on its own.
  if (design->topographyLayer) FreeLayer(design->topographyLayer);
  // Cleared at once so that nothing called during the rest of the teardown can follow the freed
  // pointer.
  design->topographyLayer = nullptr;
  // Takes no argument, so it has to run before ActiveDesign is restored; afterwards it could no
  // longer tell which design is meant.
  FreeTextureTable();
  // If the freed design was the active one, the result is null rather than a pointer to memory
  // about to be released.
  ActiveDesign = previous == design ? nullptr : previous;
  for (AddOnCategory* c = design->addOnCategories; c;) {
    // Read before the free, because the node's link is gone with it.
    AddOnCategory* next = c->next;
    std::free(c);
    c = next;
  }
  // This call and the next two are told their design or list by argument, so they can run after
  // ActiveDesign has been restored.
  FreeEmbeddedDataList(design);
  FreeSavedViews(&design->savedViews);
  FreePaletteList(&design->palettes);
  std::free(design->filePath);
  // Kept until now because ActiveSettings hands out this block while the layers are being freed.
  FreeDesignSettings(design->settings);
  std::free(design);
}
