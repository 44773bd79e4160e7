// The properties pages of flat landscape objects: fences (template 3018) and the gate tool
// (3019), property lines, ground fills and areas (3016), pathways (3017) and edging (3036).
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ObjectRecord;

namespace FencePage {
inline constexpr int kPrivacy = 8, kPicket = 9, kRanch = 10, kRail = 11, kCustom = 12;
inline constexpr int kSpanLength = 51, kSpanHeight = 52, kPostWidth = 53, kPostHeight = 54, kGateHeight = 55;
inline constexpr int kSpanGroup = 10020, kPostGroup = 10021, kGateGroup = 10022;
inline constexpr int32_t kCustomStyle = 704;
inline constexpr int kGateWidth = 51;
}  // namespace FencePage

namespace AreaPage {
inline constexpr int kCalcArea = 52, kAreaLabel = 10004, kAreaText = 10005;
inline constexpr int kAdjust = 102, kStraighten = 103;
inline constexpr int kWidth = 51, kCurved = 8, kStraight = 9;  // pathways and edging
}  // namespace AreaPage

// The fence's custom sizes in inches, as the page shows them: span length, span height, post
// width, post height, gate height.
float* FenceCustomSize(ObjectRecord* fence, int control);

HWND CreateFencePropertyPage();
void FillFencePropertyPage(HWND page, ObjectRecord* fence, bool first);
INT_PTR FencePropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// A window only while the page shows the gate tool's defaults.
HWND CreateGatePropertyPage();
void FillGatePropertyPage(HWND page, ObjectRecord* object, bool first);
INT_PTR GatePropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

HWND CreateAreaPropertyPage();
void FillAreaPropertyPage(HWND page, ObjectRecord* object, bool first);
INT_PTR AreaPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
HWND CreatePathwayPropertyPage();
void FillPathwayPropertyPage(HWND page, ObjectRecord* pathway, bool first);
INT_PTR PathwayPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The plant page: the age at which the selected plants were planted (0 to 20 years); a change
// regrows them and is one undo step, "Age Planted".
HWND CreatePlantPropertyPage();
void FillPlantPropertyPage(HWND page, ObjectRecord* plant, bool first);
INT_PTR PlantPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
inline constexpr int kAgePlantedField = 51;

HWND CreateEdgingPropertyPage();
void FillEdgingPropertyPage(HWND page, ObjectRecord* edging, bool first);
INT_PTR EdgingPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
