// The size and option dialogs: the one-value prompt of each single dimension, "Cabinet
// Dimensions" for all of them at once, "Cabinet Angle", "Trim Style" and "Countertop
// Reflectivity". They write the live cabinet record; the caller rebuilds the pieces and records
// the one undo step of an accepted dialog.
#pragma once

#include <cstdint>

#include "apps/carcassa/files/cabinet_file_open.h"  // kCabinetLengthLimit
#include "platform/wintypes.h"

struct CabinetRecord;
struct DesignSettings;

inline constexpr int kCabinetValueDialog = 20000;
inline constexpr int kCabinetDimensionsDialog = 20001;
inline constexpr int kCabinetAngleDialog = 20005;
inline constexpr int kCabinetTrimDialog = 20006;

// One limit per field, the same for the side panel's arrows and typing and for the dialogs:
// every length 0..999 inches; the arrow step from its smallest step (1/16 inch, or a millimetre
// with a metric readout) to 120 inches.
inline constexpr float kPieceIncrementLimit = 120.0f;
float ClampCabinetLength(float inches);
float PieceIncrementStep(const DesignSettings* settings);
float ClampPieceIncrement(float inches, const DesignSettings* settings);

// The dialog of a size command 8200..8224 other than the wizard, with the frame as owner: 1 when it
// was accepted, 0 when cancelled or when the id has no dialog. The command id is kept as the
// current command while it is open.
int RunCabinetSizeDialog(HWND owner, int id);
// The trim steps after "Trim Style": the fronts, their trims and the backsplash made again.
void RemakeCabinetFronts();

INT_PTR CALLBACK CabinetValueDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CabinetDimensionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// "Countertop Reflectivity", centred on the screen; the cabinet follows the slider and Cancel
// puts back the value it had. True when accepted.
bool ShowReflectivityDialog();
INT_PTR CALLBACK ReflectivityDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Over the 3D view's rendering surface when it exists, else in the middle of the screen; the
// dialog keeps its size.
void PlaceCabinetDialog(HWND dialog);

// The door count as typed, held to 0..100 (a text without digits reads as 0): false, the field
// refused with the range, for a fraction or letters after the digits.
bool ReadCabinetDoorCount(HWND dialog, int control, int32_t* count);
// The dimension fields shared by the wizard's last page and "Cabinet Dimensions": the twelve
// lengths A..L (100..111), the number of doors (114), the two boxes (112, 113) and the trim radios
// (115..117), filled from the record.
void FillCabinetDimensionFields(HWND dialog, const CabinetRecord& record);
// The lengths held to 0..999 inches, the doors to 0..100 and the trim into the record; false,
// and nothing stored, when a length cannot be read whole or the door count is no whole number
// (the message shown, the field focused). The boxes are left to the caller.
bool ReadCabinetDimensionFields(HWND dialog, CabinetRecord* record);
