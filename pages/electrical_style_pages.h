// The electrical tools' style pages (templates 3027 and 3028): one picture button showing the
// style the tool places next, and a pop-up menu of the style pictures to choose another. They
// exist only for the tools' defaults and change no object.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ObjectRecord;

namespace ElectricalStylePage {
inline constexpr int kStyleButton = 101, kLabel = 10013;
// The settings' style values (DesignSettings fixture tool values) by page.
enum Slot : int { kReceptacleStyle = 0, kReceptacleMount = 1, kMultiWaySwitch = 2, kDimmerSwitch = 3 };
inline constexpr int32_t kFirstPicture[] = {650, 653, 655, 658};
inline constexpr int32_t kPictureCount[] = {3, 2, 3, 2};
}  // namespace ElectricalStylePage

// The picture each page's menu shows checked (-1: none), by slot.
extern int32_t ElectricalStyleMenuChecks[4];

HWND CreateReceptacleStylePropertyPage();
void FillReceptacleStylePropertyPage(HWND page, ObjectRecord* object, bool first);
INT_PTR ReceptacleStylePropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
HWND CreateReceptacleMountPropertyPage();
void FillReceptacleMountPropertyPage(HWND page, ObjectRecord* object, bool first);
INT_PTR ReceptacleMountPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
HWND CreateMultiWaySwitchPropertyPage();
void FillMultiWaySwitchPropertyPage(HWND page, ObjectRecord* object, bool first);
INT_PTR MultiWaySwitchPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
HWND CreateDimmerSwitchPropertyPage();
void FillDimmerSwitchPropertyPage(HWND page, ObjectRecord* object, bool first);
INT_PTR DimmerSwitchPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
