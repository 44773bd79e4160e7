// The "Measurement Units" dialog: the active design's measurement system, angle format and
// length format, and the same choices as defaults for new designs ([MeasurementEngine] of the
// preferences file).
//
//   DialogBoxParam(resources, MAKEINTRESOURCE(kMeasurementUnitsDialogId), frame,
//                  MeasurementUnitsDialogProc, 0)
//
// ends with 1 after OK (the design and the defaults changed: the caller records the undo
// step) and 0 after Cancel (nothing changed).
#pragma once

#include "platform/wintypes.h"

inline constexpr int kMeasurementUnitsDialogId = 4000;

// Controls of the dialog. The plan half and the defaults half have the same layout; a
// defaults control is its plan control + kUnitsDefaultsOffset.
enum MeasurementUnitsControl : int {
  kUnitsSystemList = 10,      // "English Units" / "Metric Units"
  kUnitsAngleList = 11,       // 0 to 4 decimals
  kUnitsPrecisionLabel = 12,  // "Precision:" (English) or "Readout Format:" (metric)
  kUnitsPrecisionList = 13,   // English precision, or the metric unit
  kUnitsReadoutLabel = 14,    // English only
  kUnitsReadoutList = 15,     // "Feet-Inches" / "Inches"; English only
  kUnitsFractions = 16,       // English only; disabled with whole inches
  kUnitsDecimals = 17,
  kUnitsDefaultsOffset = 8,
  kUnitsForceDefaults = 26,   // "Open existing drawings using new plan defaults"
};

// Does nothing (reports every message as not handled) without an active design with settings
// and a first floor.
INT_PTR CALLBACK MeasurementUnitsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
