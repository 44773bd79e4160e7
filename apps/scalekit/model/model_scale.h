// The model scale and the sheet material: how big the templates print and how thick the walls
// of the model are.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;

// One model scale: its id (kept in the design settings where the editor keeps its plan scale),
// real length units per model unit, and the paging's page factor (36 / divisor).
struct ModelScale {
  int16_t id;
  float divisor;
  float pageFactor;
};
inline constexpr int kModelScaleCount = 12;
extern const ModelScale kModelScales[kModelScaleCount];
// The scale of an id; ids outside 8 to 19 print and scale as id 10 does (divisor 36).
float ModelScaleDivisor(int16_t id);
float ModelPageFactor(int16_t id);

// The sheet's thickness in points (1/72 inch), 18 at start; not saved.
extern float MaterialThickness;
// The thickness buttons of the material dialog: control id and points.
struct ThicknessButton {
  int id;
  int points;
};
inline constexpr int kThicknessButtonCount = 10;
extern const ThicknessButton kThicknessButtons[kThicknessButtonCount];

// The wall thickness of the model in the design's length unit: the sheet's thickness at the scale.
float ModelWallThickness(const DesignSettings* settings);
// Every wall of every floor takes the model thickness; the walls and their attachments are built
// again and the 3D model rebuilt.
void ApplyModelScale();

inline constexpr int kScaleDialogId = 1032;
inline constexpr int kConstructionMaterialDialogId = 1042;
// 1 after OK, 0 after Cancel (or without settings).
INT_PTR ShowScaleDialog(DesignSettings* settings);
INT_PTR ShowConstructionMaterialDialog();
INT_PTR CALLBACK ScaleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ConstructionMaterialDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
