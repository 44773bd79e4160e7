// The dialog of the Ctrl-key selection filter: one check box per filtered kind
// (core/records/selection_filter.h), placed against the readout strip's filter button.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct DesignSettings;

inline constexpr int32_t kSelectionFilterDialogId = 9008;
inline constexpr int32_t kSelectionFilterCheckAll = 2100;
inline constexpr int32_t kSelectionFilterUncheckAll = 2101;

// Where the readout strip's filter button leaves the rectangle the dialog opens against (all
// zero: the dialog is centred on the screen), in screen coordinates.
extern RECT SelectionFilterAnchor;

// Runs the filter dialog modally over `owner` with the template of `resources`; true when it
// was closed with OK. Nothing and false without settings.
bool ShowSelectionFilter(DesignSettings* settings, HWND owner, HINSTANCE resources);
// The dialog's procedure: does nothing while there is no active design with settings.
INT_PTR CALLBACK SelectionFilterDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
