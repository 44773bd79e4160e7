// The properties pages with one or two value fields: the sizes of bath tubs, spa tubs and showers
// (templates 3008-3010; wall fixtures of subtype 95, 96 and 97, kept in plan points and refitted
// in their walls), of HVAC ducts (3013), foundation beams (3025) and piers (3026), the descent
// angle of lot slopes and slope sections (3020) and the elevation of topography objects (3021).
// Ducts, beams, piers, slopes and topography change in the plan only: the 3D view and the terrain
// pick the new values up the next time they are built.
#pragma once

#include "platform/wintypes.h"

struct ObjectRecord;

namespace ValuePage {
inline constexpr int kFirst = 51, kSecond = 52;
}  // namespace ValuePage

HWND CreateBathPropertyPage();
void FillBathPropertyPage(HWND page, ObjectRecord* bath, bool first);
INT_PTR BathPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
HWND CreateSpaPropertyPage();
void FillSpaPropertyPage(HWND page, ObjectRecord* spa, bool first);
INT_PTR SpaPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
HWND CreateShowerPropertyPage();
void FillShowerPropertyPage(HWND page, ObjectRecord* shower, bool first);
INT_PTR ShowerPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

HWND CreateDuctPropertyPage();
void FillDuctPropertyPage(HWND page, ObjectRecord* duct, bool first);
INT_PTR DuctPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

HWND CreateSlopePropertyPage();
void FillSlopePropertyPage(HWND page, ObjectRecord* slope, bool first);
INT_PTR SlopePropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
HWND CreateTopographyPropertyPage();
void FillTopographyPropertyPage(HWND page, ObjectRecord* topography, bool first);
INT_PTR TopographyPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

HWND CreateBeamPropertyPage();
void FillBeamPropertyPage(HWND page, ObjectRecord* beam, bool first);
INT_PTR BeamPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
HWND CreatePierPropertyPage();
void FillPierPropertyPage(HWND page, ObjectRecord* pier, bool first);
INT_PTR PierPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
