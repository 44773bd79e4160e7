// The properties pane pages of plan texts and wall dimensions: the text page (multi-line texts,
// kind 145: alignment and "Edit..."), the rotated text page (kind 144: "Edit..." only, never
// filled) and the wall dimension page (wall fixtures of subtype 138: centres or surfaces, and
// the method the Dimension Wall tool gives new ones).
#pragma once

#include "platform/wintypes.h"

struct ObjectRecord;

enum TextPageControl : int {
  kTextEditButton = 101,
  kTextAlignLeft = 8,
  kTextAlignCentre = 9,
  kTextAlignRight = 10,
};
enum WallDimensionPageControl : int {
  kWallDimensionCentres = 8,
  kWallDimensionSurfaces = 9,
};

HWND CreateTextPropertyPage();
void FillTextPropertyPage(HWND page, ObjectRecord* object, bool first);
INT_PTR TextPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

HWND CreateRotatedTextPropertyPage();
INT_PTR RotatedTextPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

HWND CreateWallDimensionPropertyPage();
void FillWallDimensionPropertyPage(HWND page, ObjectRecord* object, bool first);
INT_PTR WallDimensionPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
