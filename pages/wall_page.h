// The wall page of the properties pane (template 3000): the selected walls of the working floor,
// segment by segment, or the defaults of the wall tools when no wall segment is selected.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ObjectRecord;

// Controls of template 3000.
namespace WallPage {
inline constexpr int kTitle = 10001;
inline constexpr int kFirstPreset = 8, kLastPreset = 13, kCustom = 14;
inline constexpr int kCustomThickness = 5;
inline constexpr int kStudSpacing = 43;
inline constexpr int kStyle = 101;
inline constexpr int kBaseHeight = 50, kHeightC = 51, kHeightD = 52, kPitchA = 53, kPitchB = 54;
inline constexpr int kAutoDim = 60, kCallouts = 61;
inline constexpr int kCentres = 67, kSurfaces = 68, kFlipDims = 66;
inline constexpr int kAutoFloor = 62, kDepth = 63, kFoundation = 64, kFootingWidth = 65;
inline constexpr int kCeilingFloor = 9000;
inline constexpr int kReflectivityGroup = 10500, kReflectivityNone = 10501, kReflectivityShiny = 10502,
                     kReflectivityFrame = 10503;
inline constexpr int kReflectivity = 105, kReflectivityText = 104;
// The labels that come and go with their fields.
inline constexpr int kStudLabel = 10002, kStyleLabel = 10003;
inline constexpr int kLabelA = 10004, kLabelB = 10005, kLabelC = 10006, kLabelD = 10007;
inline constexpr int kSuffixA = 10008, kSuffixB = 10009;
inline constexpr int kDepthLabel = 10010, kWidthLabel = 10011;
// The style pictures: 300 + style, 299 for a mixed or unknown style.
inline constexpr int kStylePictures = 300, kMixedStylePicture = 299;
}  // namespace WallPage

// The thickness presets of radios 8-13 in inches, English and metric.
float WallThicknessPreset(int radio, bool metric);
// The preset radio whose constant is exactly the thickness, else the Custom radio 14.
int WallThicknessRadio(float thickness, bool metric);

// The page's current values: the wall style shown (-1 mixed) and the floor reflectivity shown
// (-1 mixed), which the floor and deck pages share.
extern int32_t WallPageStyle;
extern int32_t ShownReflectivity;
// The picture the style button shows now.
int WallPageStylePicture();

void FillWallPropertyPage(HWND page, ObjectRecord* wall, bool first);
HWND CreateWallPropertyPage();
INT_PTR WallPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
