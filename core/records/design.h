// The in-memory root of one open design (DesignRecord), its floors (LayerRecord) and the
// per-design settings block (DesignSettings).
//
// DesignSettings is written to and read from the design file byte for byte, so its layout
// is a file format: every field sits at a fixed byte offset of a packed little-endian block
// of 3698 bytes. Older files carry a shorter prefix of the same block.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/records/linked_list.h"
#include "core/appearance/shared_attributes.h"
#include "platform/wintypes.h"

static_assert(std::endian::native == std::endian::little,
              "DesignSettings is stored in its little-endian memory layout");

struct ObjectRecord;       // one design object (core/records/object.h)
struct EmbeddedDataBlock;  // add-on data kept with the design
struct TextureTableEntry;  // one entry of the design's texture table
struct SavedView;          // a named 3D camera of the design
struct PaletteRecord;      // a colour and material palette of the design

// A design's length unit. Any other value is treated as the inch.
enum UnitKind : int16_t {
  UnitInches = 1,
  UnitFeet = 2,
  UnitYards = 3,
  UnitMiles = 4,
  UnitMillimetres = 5,
  UnitCentimetres = 6,
  UnitDecimetres = 7,
  UnitMetres = 8,
};

// Bits of a PlanCategoryMask: the plans an object belongs to.
enum PlanCategoryBits : uint32_t {
  PlanFoundation = 1,
  PlanFloor = 2,
  PlanElectrical = 4,
  PlanPlumbing = 8,
  PlanRoofing = 16,
  PlanHVAC = 32,
  PlanDeck = 64,
  PlanLandscape = 128,
  PlanDetail = 256,
};

// Readout systems (DesignSettings::readoutSystem).
inline constexpr int16_t kReadoutEnglish = 3;
inline constexpr int16_t kReadoutMetric = 4;

#pragma pack(push, 1)

// The 60-byte font record of dimension labels and callouts, laid out like a Win32 LOGFONT.
struct SettingsFont {
  int32_t height;
  int32_t width;
  int32_t escapement;
  int32_t orientation;
  int32_t weight;
  uint8_t italic;
  uint8_t underline;
  uint8_t strikeOut;
  uint8_t charSet;
  uint8_t outPrecision;
  uint8_t clipPrecision;
  uint8_t quality;
  uint8_t pitchAndFamily;
  char faceName[32];
};
static_assert(sizeof(SettingsFont) == 60);

// Every per-design setting. Lengths of tool defaults are in the design's UnitKind,
// coordinates in plan units, angles in degrees. Fields named reserved are carried through
// files unchanged. The comment before a field gives its byte offset.
struct DesignSettings {
  /*    0 */ float reserved0;
  /*    4 */ float reserved4;
  /*    8 */ int16_t reserved8;
  /*   10 */ float viewReference[3];      // view reference point x, y, z
  /*   22 */ int16_t viewOrientation;     // 1 front (x, y), 2 top plan (x, z), 3 side (z, y)
  /*   24 */ uint8_t referenceLineFlags[3];  // y, z, x
  /*   27 */ uint8_t reserved27[2];
  /*   29 */ uint8_t gridVisible;
  /*   30 */ uint8_t snapToGrid;
  /*   31 */ uint8_t pad31;
  /*   32 */ float gridSpacing[2];
  /*   40 */ float snapIncrement[2];
  /*   48 */ int16_t scrollStep;
  /*   50 */ float readoutPaneStep;
  /*   54 */ int16_t penStyle;            // default pen style of new objects
  /*   56 */ int16_t lineWidth;           // default line width of new objects (points)
  /*   58 */ int16_t gridOptionValue;
  /*   60 */ float planTop;               // plan area (lot) bounds, z
  /*   64 */ float planLeft;              // x
  /*   68 */ float planBottom;            // z
  /*   72 */ float planRight;             // x
  /*   76 */ int16_t reserved76[5];
  /*   86 */ int16_t lotSizeUnit;         // terrain header value
  /*   88 */ float lotSize[2];            // terrain header values: lot width, depth
  /*   96 */ int16_t endMarkStyle;        // default dimension end-mark command 5086-5092
  /*   98 */ float reserved98[2];
  /*  106 */ int16_t readoutChoice;       // default dimension choice 5053-5056
  /*  108 */ float reserved108;
  /*  112 */ int16_t reserved112;
  /*  114 */ RGB16 groundColour;
  /*  120 */ RGB16 fillColour;            // default fill colour of new objects
  /*  126 */ RGB16 ForegroundColor;       // default pen colour of new objects
  /*  132 */ RGB16 BackgroundColor;       // plan background
  /*  138 */ int16_t precisionChoice;     // default dimension precision 5058-5064
  /*  140 */ int16_t reserved140;
  /*  142 */ uint8_t toolBarShown;
  /*  143 */ uint8_t pad143;
  /*  144 */ float planScale;             // plan points = inches / scale * 72
  /*  148 */ int16_t scaleUnit;           // UnitKind of the first value of the scale text
  /*  150 */ int16_t unitKind;            // UnitKind of the design
  /*  152 */ uint8_t scaleOptionFlag;
  /*  153 */ uint8_t pad153;
  /*  154 */ float scaleFirstValue;
  /*  158 */ float scaleSecondValue;
  /*  162 */ int16_t CurveSteps;          // segments sampled per curved edge (1 to kMostCurveSteps)
  /*  164 */ int16_t multigonSides;
  /*  166 */ int16_t reserved166;
  /*  168 */ int16_t pickTolerance;       // pixels
  /*  170 */ int16_t curveTension;        // times 10
  /*  172 */ float planZoom;
  /*  176 */ int16_t reserved176;
  /*  178 */ uint8_t gridOptionFlag;
  /*  179 */ uint8_t reserved179;
  /*  180 */ uint32_t formatFlags;        // packed end-mark, readout and precision bits
  /*  184 */ int16_t planViewMode;        // command 5100-5103
  /*  186 */ CommonObjectProperties defaultProperties;
  /*  234 */ int16_t RenderStyle;         // 3D render style 1-6
  /*  236 */ int16_t reserved236;
  /*  238 */ float customWallThickness;
  /*  242 */ float wallThickness;
  /*  246 */ float wallHeight;            // wall base height (height A)
  /*  250 */ RGB16 wallColour;
  /*  256 */ int32_t wallToolValues[2];
  /*  264 */ int16_t doorStyle;
  /*  266 */ float doorWidth;
  /*  270 */ float doorHeight;
  /*  274 */ float doorTrimWidth;
  /*  278 */ RGB16 doorColour;
  /*  284 */ int16_t windowStyle;
  /*  286 */ int16_t windowFlipFlags;
  /*  288 */ int16_t windowStyleOption;
  /*  290 */ float windowWidth;
  /*  294 */ float windowHeight;
  /*  298 */ float windowElevation;
  /*  302 */ float windowTrimWidth;
  /*  306 */ RGB16 windowColour;
  /*  312 */ int16_t reserved312;
  /*  314 */ float customRoofPitch;
  /*  318 */ float roofPitch;
  /*  322 */ int16_t roofToolValue;
  /*  324 */ int16_t reserved324[2];
  /*  328 */ RGB16 reservedColour328;
  /*  334 */ int16_t dimensionArrowValue;
  /*  336 */ RGB16 dimensionColour;
  /*  342 */ int16_t readoutSystem;       // 3 English, 4 metric
  /*  344 */ float zoomValueA;            // zoom values of the plan zoom commands
  /*  348 */ float zoomValueB;
  /*  352 */ int16_t zoomOptionValue;
  /*  354 */ float walkHeading;
  /*  358 */ float walkViewerX;
  /*  362 */ float walkViewerZ;
  /*  366 */ float reserved366;
  /*  370 */ float reserved370;
  /*  374 */ int32_t reserved374;
  /*  378 */ int32_t reserved378;
  /*  382 */ float reserved382;
  /*  386 */ float reserved386;
  /*  390 */ float reserved390;
  /*  394 */ int16_t reserved394;
  /*  396 */ int16_t clickMode3D;         // 6 to 8
  /*  398 */ RGB16 skyColour;
  /*  404 */ int16_t reserved404;
  /*  406 */ uint8_t reserved406;
  /*  407 */ uint8_t pad407;
  /*  408 */ int16_t roofToolValue408;
  /*  410 */ int16_t viewingMethod;       // 1 walk-through, 2 fly-around, 3 aerial view
  /*  412 */ float flyPitch;
  /*  416 */ float flyHeading;
  /*  420 */ uint8_t cameraFlag3D;
  /*  421 */ uint8_t pad421;
  /*  422 */ COLORREF colourTable[72];
  /*  710 */ int32_t skyMaterial;         // -1 in the file when custom (name at 1904)
  /*  714 */ int16_t reserved714;
  /*  716 */ int16_t fillToolValue;
  /*  718 */ uint8_t reserved718;
  /*  719 */ uint8_t pad719;
  /*  720 */ int16_t pathwayToolValue;
  /*  722 */ uint8_t reserved722;
  /*  723 */ uint8_t pad723;
  /*  724 */ float pathwayWidth;
  /*  728 */ float reserved728[3];
  /*  740 */ uint8_t reserved740;
  /*  741 */ uint8_t pad741;
  /*  742 */ RGB16 groundFillColour;      // new ground fills and pathways
  /*  748 */ int16_t fenceStyle;
  /*  750 */ float reserved750[4];
  /*  766 */ RGB16 fenceColour;
  /*  772 */ float gateToolValue;
  /*  776 */ float reserved776;
  /*  780 */ RGB16 gateColour;
  /*  786 */ int16_t groundMaterial;      // -1 in the file when custom (name at 2416)
  /*  788 */ float PlantGrowthStep;       // 1 is 3 months ... 4 is a year, n > 4 is n - 3 years
  /*  792 */ int16_t gridStyle;
  /*  794 */ float stairWidth;
  /*  798 */ float stairStepHeight;
  /*  802 */ float stairStepDepth;
  /*  806 */ float stairHandrailHeight;
  /*  810 */ uint8_t stairHandrails[2];   // left, right
  /*  812 */ float railingHeight;
  /*  816 */ float railingBalusterSpacing;
  /*  820 */ uint8_t railingFlags[2];
  /*  822 */ char traceImageFile[512];
  /* 1334 */ uint8_t traceImageVisible;
  /* 1335 */ uint8_t pad1335;
  /* 1336 */ float traceImageValues[2];
  /* 1344 */ uint8_t autoDimensioning;
  /* 1345 */ uint8_t openingCallouts;
  /* 1346 */ uint8_t FramingPhase;
  /* 1347 */ uint8_t pad1347;
  /* 1348 */ RGB16 reservedColour1348;
  /* 1354 */ RGB16 InactiveColor;
  /* 1360 */ uint8_t shadowPass;
  /* 1361 */ uint8_t pad1361;
  /* 1362 */ float reserved1362;
  /* 1366 */ float reserved1366[3];
  /* 1378 */ int32_t finalQualityLevel;   // 4, 8, 15 or 24
  /* 1382 */ float AmbientIntensity;
  /* 1386 */ float DefaultStudSpacing;
  /* 1390 */ float viewValue3D;
  /* 1394 */ float segmentOffsetDistance;  // the segment-offset snap's distance, design units
  /* 1398 */ float reserved1398;
  /* 1402 */ int32_t finalRenderValue;
  /* 1406 */ int32_t reserved1406;
  /* 1410 */ int32_t modified;
  /* 1414 */ int32_t option3D1414;
  /* 1418 */ float deckHeight;
  /* 1422 */ uint8_t deckHandrails;
  /* 1423 */ uint8_t pad1423;
  /* 1424 */ float deckHandrailHeight;
  /* 1428 */ float deckBalusterSpacing;
  /* 1432 */ uint8_t deckSkirting;
  /* 1433 */ uint8_t deckOption;
  /* 1434 */ uint8_t deckStepHandrails[2];  // left, right
  /* 1436 */ float deckStepWidth;
  /* 1440 */ float deckStepHeight;          // total height
  /* 1444 */ uint32_t visiblePlans;         // PlanCategoryMask
  /* 1448 */ uint32_t planDisplayMasks[9];  // in plan order, foundation to detail
  /* 1484 */ uint32_t currentPlan;          // plan bit given to new objects
  /* 1488 */ int16_t drawingOptions3D;
  /* 1490 */ uint8_t seeThrough;
  /* 1491 */ uint8_t pad1491;
  /* 1492 */ int16_t orthographicView;      // 0 none; 1-4 camera turns
  /* 1494 */ float workingElevation;
  /* 1498 */ ElevationPaneState elevationPane;
  /* 1504 */ uint8_t option3D1504;
  /* 1505 */ uint8_t pad1505;
  /* 1506 */ int16_t ShadowQuality;         // 0 low, 5 high
  /* 1508 */ float footingWidth;
  /* 1512 */ float beamWidth;
  /* 1516 */ float beamDepth;
  /* 1520 */ float pierDiameter;
  /* 1524 */ float flooringThickness;
  /* 1528 */ int32_t fixtureToolValues[5];
  /* 1548 */ float bathTubSize[2];          // length, width
  /* 1556 */ float spaTubSize[2];
  /* 1564 */ float showerSize[2];
  /* 1572 */ float ductSize[2];             // width, depth
  /* 1580 */ float topographySlope;
  /* 1584 */ float topographyElevation;
  /* 1588 */ int32_t ColourRampHue;         // 0 to 255 (the ramp's slider writes 0 to 240 by 10)
  // The plant filter: bit i of a mask accepts the code i + 1 (zones: hardy in zone i + 1); with
  // every mask 0xFFFF every plant is accepted, the switch on or off.
  /* 1592 */ int32_t PlantFilterWater;
  /* 1596 */ int32_t PlantFilterPropagation;
  /* 1600 */ int32_t PlantFilterSunlight;
  /* 1604 */ int32_t PlantFilterSoil;
  /* 1608 */ int32_t PlantFilterZones;
  /* 1612 */ uint8_t PlantFilterOn;
  /* 1613 */ uint8_t pad1613;
  /* 1614 */ int32_t DisplayToggles3D;
  /* 1618 */ uint8_t PlainFramingColours;   // runtime flag
  /* 1619 */ uint8_t crossHairsShown;
  /* 1620 */ uint8_t roofToolFlags[4];
  /* 1624 */ float roofToolValue1624;
  /* 1628 */ float cutawayPosition;
  /* 1632 */ int16_t cutawayMode;
  /* 1634 */ float excavationToolValue;
  /* 1638 */ float curvedWallValue;
  /* 1642 */ int16_t skyMaterialValues[2];
  /* 1646 */ int16_t groundMaterialValues[2];
  /* 1650 */ RGB16 PerimeterColor;
  /* 1656 */ int32_t nextObjectId;
  /* 1660 */ int32_t nextPointId;
  /* 1664 */ SettingsFont dimensionFont;
  /* 1724 */ float flyDistance;
  /* 1728 */ float eyeElevation;
  /* 1732 */ float orbitCentre[2];          // x, z
  /* 1740 */ RGB16 planColours[9];          // FoundationColor ... DetailColor
  /* 1794 */ float stairRailBuilderValue;
  /* 1798 */ float autoFlooringDepth;
  /* 1802 */ int16_t autoFlooring;
  /* 1804 */ float wallHeightC;
  /* 1808 */ float wallHeightD;
  /* 1812 */ float wallPitchA;
  /* 1816 */ float wallPitchB;
  /* 1820 */ int32_t wallDimensionFlags;
  /* 1824 */ int16_t wallDimensionSurfaces;
  /* 1826 */ int32_t wallStyle;
  /* 1830 */ int32_t wallFoundation;
  /* 1834 */ float doorElevation;
  /* 1838 */ float stairHeight;
  /* 1842 */ uint8_t stairSkirtWalls;
  /* 1843 */ uint8_t stairOpenSteps;
  /* 1844 */ int32_t lightToolValues[4];
  /* 1860 */ uint8_t lightToolFlags[2];
  /* 1862 */ int16_t roofPathwayOption;
  /* 1864 */ uint8_t deckOpenSteps;
  /* 1865 */ uint8_t pad1865;
  /* 1866 */ int16_t pathwayCurved;
  /* 1868 */ int32_t objectEditLevel;
  /* 1872 */ int32_t objectAutoDimensions;
  /* 1876 */ int32_t textAlignment;
  /* 1880 */ int16_t wallDimensionMethod;
  /* 1882 */ uint8_t sunlightOn;
  /* 1883 */ uint8_t pad1883;
  /* 1884 */ float SunLotAngle;
  /* 1888 */ float OverheadAngle;
  /* 1892 */ int16_t sunShadowQuality;
  /* 1894 */ int16_t SunlightBrightness;
  /* 1896 */ float walkPitch;
  /* 1900 */ float AmbientBrightness;
  /* 1904 */ char skyMaterialName[512];
  /* 2416 */ char groundMaterialName[512];
  /* 2928 */ float fenceSpanLength;
  /* 2932 */ float fenceSpanHeight;
  /* 2936 */ float fencePostWidth;
  /* 2940 */ float fencePostHeight;
  /* 2944 */ float fenceGateHeight;
  /* 2948 */ float terrainGridValue;
  /* 2952 */ uint8_t reserved2952;
  /* 2953 */ uint8_t flag3D2953;
  /* 2954 */ char topographyFile[512];
  /* 3466 */ int32_t WindowDoorQuality;
  /* 3470 */ int32_t roofCutoutQuality;
  /* 3474 */ int32_t BaseTrimQuality;
  /* 3478 */ uint8_t switchGlow;
  /* 3479 */ uint8_t pad3479;
  /* 3480 */ int16_t skylightStyle;
  /* 3482 */ float skylightWidth;
  /* 3486 */ float skylightHeight;
  /* 3490 */ float skylightTrimWidth;
  /* 3494 */ int32_t ShapewrightObjectQuality;
  /* 3498 */ uint8_t showTopographyLines;
  /* 3499 */ uint8_t pad3499;
  /* 3500 */ RGB16 topographyColour;
  /* 3506 */ int16_t imperialFormat;
  /* 3508 */ int16_t metricFormat;
  /* 3510 */ int16_t angleFormat;           // decimals of an angle, 0 to 4
  /* 3512 */ float trueNorthAngle;
  /* 3516 */ uint8_t AdjustBkgLighting;
  /* 3517 */ uint8_t stairStringers;
  /* 3518 */ uint8_t stairLongStringerBase;
  /* 3519 */ uint8_t ArrowKeyMode;          // first 3D navigation flag
  /* 3520 */ uint8_t navigationFlag2;
  /* 3521 */ char currentViewName[128];
  /* 3649 */ uint8_t openingOptionFlag;
  /* 3650 */ RGB16 WireBackgroundColor;
  /* 3656 */ RGB16 GridColor;
  /* 3662 */ RGB16 MinorGridColor;
  /* 3668 */ float lightToolFloats[2];
  /* 3676 */ int32_t lensCommand;           // 5316 to 5320
  /* 3680 */ float lensAngles[2];
  /* 3688 */ float aerialHeading;
  /* 3692 */ float aerialDistance;
  /* 3696 */ uint8_t planOptionFlag;
  /* 3697 */ uint8_t reserved3697;
};

#pragma pack(pop)

inline constexpr std::size_t kDesignSettingsSize = 3698;
static_assert(sizeof(DesignSettings) == kDesignSettingsSize);

// Offsets that other modules address by number.
static_assert(offsetof(DesignSettings, viewReference) == 10);
static_assert(offsetof(DesignSettings, viewOrientation) == 22);
static_assert(offsetof(DesignSettings, gridVisible) == 29);
static_assert(offsetof(DesignSettings, scrollStep) == 48);
static_assert(offsetof(DesignSettings, lineWidth) == 56);
static_assert(offsetof(DesignSettings, planTop) == 60);
static_assert(offsetof(DesignSettings, planRight) == 72);
static_assert(offsetof(DesignSettings, lotSizeUnit) == 86);
static_assert(offsetof(DesignSettings, lotSize) == 88);
static_assert(offsetof(DesignSettings, endMarkStyle) == 96);
static_assert(offsetof(DesignSettings, readoutChoice) == 106);
static_assert(offsetof(DesignSettings, groundColour) == 114);
static_assert(offsetof(DesignSettings, BackgroundColor) == 132);
static_assert(offsetof(DesignSettings, precisionChoice) == 138);
static_assert(offsetof(DesignSettings, toolBarShown) == 142);
static_assert(offsetof(DesignSettings, planScale) == 144);
static_assert(offsetof(DesignSettings, unitKind) == 150);
static_assert(offsetof(DesignSettings, scaleSecondValue) == 158);
static_assert(offsetof(DesignSettings, CurveSteps) == 162);
// The most segments a curved edge is sampled into: a file's count beyond it (or below 1) reads as
// the default 10, so that a curved wall of a damaged design is not built of hundreds of thousands
// of corners.
inline constexpr int16_t kMostCurveSteps = 100;
static_assert(offsetof(DesignSettings, planZoom) == 172);
static_assert(offsetof(DesignSettings, formatFlags) == 180);
static_assert(offsetof(DesignSettings, defaultProperties) == 186);
static_assert(offsetof(DesignSettings, RenderStyle) == 234);
static_assert(offsetof(DesignSettings, wallHeight) == 246);
static_assert(offsetof(DesignSettings, readoutSystem) == 342);
static_assert(offsetof(DesignSettings, zoomValueA) == 344);
static_assert(offsetof(DesignSettings, zoomOptionValue) == 352);
static_assert(offsetof(DesignSettings, walkViewerX) == 358);
static_assert(offsetof(DesignSettings, clickMode3D) == 396);
static_assert(offsetof(DesignSettings, skyColour) == 398);
static_assert(offsetof(DesignSettings, viewingMethod) == 410);
static_assert(offsetof(DesignSettings, colourTable) == 422);
static_assert(offsetof(DesignSettings, skyMaterial) == 710);
static_assert(offsetof(DesignSettings, reserved718) == 718);
static_assert(offsetof(DesignSettings, groundMaterial) == 786);
static_assert(offsetof(DesignSettings, PlantGrowthStep) == 788);
static_assert(offsetof(DesignSettings, gridStyle) == 792);
static_assert(offsetof(DesignSettings, stairWidth) == 794);
static_assert(offsetof(DesignSettings, traceImageFile) == 822);
static_assert(offsetof(DesignSettings, traceImageVisible) == 1334);
static_assert(offsetof(DesignSettings, autoDimensioning) == 1344);
static_assert(offsetof(DesignSettings, FramingPhase) == 1346);
static_assert(offsetof(DesignSettings, shadowPass) == 1360);
static_assert(offsetof(DesignSettings, finalQualityLevel) == 1378);
static_assert(offsetof(DesignSettings, AmbientIntensity) == 1382);
static_assert(offsetof(DesignSettings, DefaultStudSpacing) == 1386);
static_assert(offsetof(DesignSettings, viewValue3D) == 1390);
static_assert(offsetof(DesignSettings, finalRenderValue) == 1402);
static_assert(offsetof(DesignSettings, reserved1406) == 1406);
static_assert(offsetof(DesignSettings, modified) == 1410);
static_assert(offsetof(DesignSettings, option3D1414) == 1414);
static_assert(offsetof(DesignSettings, deckHeight) == 1418);
static_assert(offsetof(DesignSettings, deckStepHeight) == 1440);
static_assert(offsetof(DesignSettings, visiblePlans) == 1444);
static_assert(offsetof(DesignSettings, planDisplayMasks) + 8 * 4 == 1480);
static_assert(offsetof(DesignSettings, currentPlan) == 1484);
static_assert(offsetof(DesignSettings, drawingOptions3D) == 1488);
static_assert(offsetof(DesignSettings, seeThrough) == 1490);
static_assert(offsetof(DesignSettings, orthographicView) == 1492);
static_assert(offsetof(DesignSettings, workingElevation) == 1494);
static_assert(offsetof(DesignSettings, elevationPane) == 1498);
static_assert(offsetof(DesignSettings, elevationPane) + offsetof(ElevationPaneState, elevation) == 1500);
static_assert(offsetof(DesignSettings, ShadowQuality) == 1506);
static_assert(offsetof(DesignSettings, ColourRampHue) == 1588);
static_assert(offsetof(DesignSettings, PlantFilterWater) == 1592);
static_assert(offsetof(DesignSettings, PlantFilterZones) == 1608);
static_assert(offsetof(DesignSettings, PlantFilterOn) == 1612);
static_assert(offsetof(DesignSettings, DisplayToggles3D) == 1614);
static_assert(offsetof(DesignSettings, PlainFramingColours) == 1618);
static_assert(offsetof(DesignSettings, crossHairsShown) == 1619);
static_assert(offsetof(DesignSettings, cutawayPosition) == 1628);
static_assert(offsetof(DesignSettings, cutawayMode) == 1632);
static_assert(offsetof(DesignSettings, curvedWallValue) == 1638);
static_assert(offsetof(DesignSettings, PerimeterColor) == 1650);
static_assert(offsetof(DesignSettings, nextObjectId) == 1656);
static_assert(offsetof(DesignSettings, nextPointId) == 1660);
static_assert(offsetof(DesignSettings, dimensionFont) == 1664);
static_assert(offsetof(DesignSettings, flyDistance) == 1724);
static_assert(offsetof(DesignSettings, eyeElevation) == 1728);
static_assert(offsetof(DesignSettings, orbitCentre) == 1732);
static_assert(offsetof(DesignSettings, planColours) == 1740);
static_assert(offsetof(DesignSettings, stairRailBuilderValue) == 1794);
static_assert(offsetof(DesignSettings, autoFlooringDepth) == 1798);
static_assert(offsetof(DesignSettings, wallFoundation) == 1830);
static_assert(offsetof(DesignSettings, stairHeight) == 1838);
static_assert(offsetof(DesignSettings, sunlightOn) == 1882);
static_assert(offsetof(DesignSettings, SunLotAngle) == 1884);
static_assert(offsetof(DesignSettings, SunlightBrightness) == 1894);
static_assert(offsetof(DesignSettings, walkPitch) == 1896);
static_assert(offsetof(DesignSettings, AmbientBrightness) == 1900);
static_assert(offsetof(DesignSettings, skyMaterialName) == 1904);
static_assert(offsetof(DesignSettings, groundMaterialName) == 2416);
static_assert(offsetof(DesignSettings, fenceSpanLength) == 2928);
static_assert(offsetof(DesignSettings, terrainGridValue) == 2948);
static_assert(offsetof(DesignSettings, topographyFile) == 2954);
static_assert(offsetof(DesignSettings, WindowDoorQuality) == 3466);
static_assert(offsetof(DesignSettings, BaseTrimQuality) == 3474);
static_assert(offsetof(DesignSettings, switchGlow) == 3478);
static_assert(offsetof(DesignSettings, skylightWidth) == 3482);
static_assert(offsetof(DesignSettings, ShapewrightObjectQuality) == 3494);
static_assert(offsetof(DesignSettings, showTopographyLines) == 3498);
static_assert(offsetof(DesignSettings, imperialFormat) == 3506);
static_assert(offsetof(DesignSettings, angleFormat) == 3510);
static_assert(offsetof(DesignSettings, trueNorthAngle) == 3512);
static_assert(offsetof(DesignSettings, ArrowKeyMode) == 3519);
static_assert(offsetof(DesignSettings, currentViewName) == 3521);
static_assert(offsetof(DesignSettings, openingOptionFlag) == 3649);
static_assert(offsetof(DesignSettings, WireBackgroundColor) == 3650);
static_assert(offsetof(DesignSettings, GridColor) == 3656);
static_assert(offsetof(DesignSettings, lightToolFloats) == 3668);
static_assert(offsetof(DesignSettings, lensCommand) == 3676);
static_assert(offsetof(DesignSettings, lensAngles) == 3680);
static_assert(offsetof(DesignSettings, aerialHeading) == 3688);
static_assert(offsetof(DesignSettings, aerialDistance) == 3692);
static_assert(offsetof(DesignSettings, planOptionFlag) == 3696);

// One floor or view layer of a design. Chains are doubly linked: prev first, next last.
struct LayerRecord {
  LayerRecord* prev;
  char name[256];             // NUL-terminated; compared case-sensitively
  uint8_t shown;              // objects are drawn and take part in operations
  uint8_t active;             // objects can be edited
  ObjectRecord* firstObject;  // head of the layer's object list
  float floorHeight;          // in the design's unit; 96.0 for a new layer
  ListEnd<ObjectRecord> objectsEnd;  // the end of the object list (core/records/linked_list.h)
  LayerRecord* next;
};

// A node of the add-on category list kept with the design.
struct AddOnCategory {
  AddOnCategory* next;
  char name[256];
  int32_t value;
};

// The in-memory root of one open design.
struct DesignRecord {
  LayerRecord* firstFloor;        // head of the layer chain
  LayerRecord* workingFloor;      // where new objects are created
  LayerRecord* viewLayer;         // the current view layer, or null
  LayerRecord* topographyLayer;   // "TopoLayer" read from the topography file
  HWND toolBarWindow;
  int32_t reserved6;
  DesignSettings* settings;       // owned
  HWND readoutStrip;
  int32_t reserved9;
  HWND horizontalScrollBar;
  HWND verticalScrollBar;
  HWND cornerWindow;
  char* filePath;                 // null: "Untitled"
  int16_t pendingTool;            // ToolId of the pending temporary object, -1 none
  uint8_t temporaryObjectLinked;
  uint8_t measurixShown;
  float rulerEnds[4];             // x1, z1, x2, z2 in plan units
  EmbeddedDataBlock* embeddedData;
  TextureTableEntry* textureTable;
  AddOnCategory* addOnCategories;
  SavedView* savedViews;
  PaletteRecord* palettes;
};

// The design of the active design window; null when no design window is active.
extern DesignRecord* ActiveDesign;

// The settings of the active design, or null.
DesignSettings* ActiveSettings();

// Allocates a zeroed DesignSettings and fills the defaults of a new design; null when
// memory runs out. Free it with FreeDesignSettings.
DesignSettings* CreateDesignSettings();
void FreeDesignSettings(DesignSettings* settings);

// Writes every default of a new design into the record (the readers run it before they
// read a stored block over the record's start). The active design is untouched.
void FillDesignSettingsDefaults(DesignSettings* settings);

// One default of a program whose new designs differ from the editor's: the value written at the
// settings offset in the field's width.
struct SettingsDefault {
  size_t offset;
  enum Type { kByte, kInt16, kInt32, kFloat } type;
  double value;
};
// Writes the table's values over the record's; nothing for null.
void ApplySettingsDefaults(DesignSettings* settings, const SettingsDefault* table, int count);

// Creates a design record as a new design window has it: the three floors, the first one
// working floor, the settings, the add-on category "General". Null when out of memory.
// The record is not made the active design. `toolBar` and `readoutStrip` are the windows
// of the design window (null where there are none).
DesignRecord* CreateDesignRecord(HWND toolBar, HWND readoutStrip);

// Frees the floors with their objects, the add-on categories, the file path, the settings
// and the record. Clears ActiveDesign when it was this design.
void FreeDesignRecord(DesignRecord* design);
