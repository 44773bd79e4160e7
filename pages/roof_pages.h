// The roof pages of the properties pane: the pitch of roofs (template 3011) and of freehand roofs
// (3012, which also chooses whether a freehand roof's elevation is that of its base or its peak).
// A pitch is picked from a list of five, typed as a custom pitch or typed as an angle; pitches are
// kept as rise per 12 and shown per 12 (English) or per 10 (metric).
#pragma once

#include "platform/wintypes.h"

struct ObjectRecord;

namespace RoofPage {
inline constexpr int kFirstListPitch = 8, kLastListPitch = 12, kCustom = 13;
inline constexpr int kCustomPitch = 20, kPitchAngle = 21, kPitchUnit = 10008;
inline constexpr int kBase = 14, kPeak = 15;
}  // namespace RoofPage

// The pitch (rise per 12) of list radio 8 to 12 in the English or the metric list; 0 otherwise.
float RoofListPitch(int radio, bool english);

HWND CreateRoofPropertyPage();
void FillRoofPropertyPage(HWND page, ObjectRecord* roof, bool first);
INT_PTR RoofPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

HWND CreateFreehandRoofPropertyPage();
void FillFreehandRoofPropertyPage(HWND page, ObjectRecord* roof, bool first);
INT_PTR FreehandRoofPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
