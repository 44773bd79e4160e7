// The properties pane pages of placed models: the modeller object page (Shapewright objects:
// a group whose first child is a modeller part, or a lone part) sizes them directly or by
// percentages, turns them to an absolute angle and switches their shadows; the mesh object page
// (custom model objects, groups of subtype 194) turns them and switches their shadows.
#pragma once

#include "platform/wintypes.h"

struct ObjectRecord;

enum ModelPageControl : int {
  kModelWidth = 50,
  kModelHeight = 51,
  kModelDepth = 52,
  kModelWidthPercent = 60,
  kModelHeightPercent = 61,
  kModelDepthPercent = 62,
  kModelAngle = 65,
  kModelCastShadow = 70,
};

HWND CreateModellerObjectPropertyPage();
void FillModellerObjectPropertyPage(HWND page, ObjectRecord* object, bool first);
INT_PTR ModellerObjectPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

HWND CreateMeshObjectPropertyPage();
void FillMeshObjectPropertyPage(HWND page, ObjectRecord* object, bool first);
INT_PTR MeshObjectPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
