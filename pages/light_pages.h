// The light and flood light pages of the properties pane: switch, ambient, dimmer, beam radius,
// falloff, glow and its dimmer and size of the selected fixture lights (groups of a light style
// and their light parts) or flood lights (wall attachments of subtype 83), or the defaults of
// the fixture and flood light tools; sliders act at once without undo steps, Apply redraws the
// 3D view and records one.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct ObjectRecord;

enum LightPageControl : int {
  kLightBeam = 60,
  kLightDimmer = 61,
  kLightRadius = 62,
  kLightFalloff = 63,
  kLightAmbient = 64,
  kLightGlow = 65,
  kLightGlowDimmer = 67,
  kLightGlowSize = 68,
  kLightStyle = 101,
  kLightApply = 10050,
  kLightDimmerText = 10033,
  kLightRadiusText = 10008,
  kLightFalloffText = 10012,
  kLightGlowDimmerText = 10167,
  kLightGlowSizeText = 10168,
};

// The page-level current values shared by the two pages (-1: the shown lights differ), and the
// picture of the style the light tool page shows.
struct LightPageValues {
  int32_t dimmer = -1, radius = -1, falloff = -1;
  float glowDimmer = -1, glowSize = -1;
  int32_t stylePicture = 0;
};
extern LightPageValues ShownLightValues;

// The picture of a light style (550-560), 299 for any other value; and back.
int32_t LightStylePicture(int32_t style);
int32_t LightStyleOfPicture(int32_t picture);

HWND CreateLightPropertyPage();
void FillLightPropertyPage(HWND page, ObjectRecord* object, bool first);
INT_PTR LightPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

HWND CreateFloodLightPropertyPage();
void FillFloodLightPropertyPage(HWND page, ObjectRecord* object, bool first);
INT_PTR FloodLightPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
