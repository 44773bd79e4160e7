// The plant dialogs: the details of a plan plant read from its item-info file, Floraseek (the
// plant filter of the design's plant library) and the hardiness-zone map viewer.
#pragma once

#include <string>

#include "library/zone_maps.h"  // the zone map viewer the plant dialogs share
#include "platform/wintypes.h"

struct DesignSettings;
struct ObjectRecord;

inline constexpr int kPlantDetailsDialogId = 1052;
inline constexpr int kFloraseekDialogId = 1085;

// Shows the details of a plant object (kind 28 with its description) when `settings` is given;
// the dialog's result, 0 when nothing was shown.
INT_PTR ShowPlantObjectDetails(DesignSettings* settings, ObjectRecord* plant);
INT_PTR CALLBACK PlantDetailsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Floraseek over the design's five filter sets: 1 after a valid OK (the sets stored), 0 after
// Cancel or without settings. The library opens it through its ShowPlantSearchDialog.
int RunFloraseekDialog(DesignSettings* settings);
INT_PTR CALLBACK PlantSearchDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);


// The plant's item-info file: a custom plant's picture with its extension replaced by "qti" (a
// name without one gains ".qti"), a library plant's by its texture id.
std::string PlantDetailsInfoPath(const ObjectRecord* plant);
