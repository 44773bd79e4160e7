// The plant dialogs of the library, both "Plant Details": the editor of a plant's item-info file
// (dialog 3103: its descriptions, requirements, kind and growth, its picture and its top view,
// which "Choose..." replaces) and the new-plant dialog (3100), which makes a custom plant of a
// picture in a category of the custom plant library. Both offer the hardiness-zone maps.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

struct DesignSettings;

inline constexpr int kPlantEditorDialogId = 3103;
inline constexpr int kNewPlantDialogId = 3100;

// The controls the two share.
inline constexpr int kPlantPath = 500;
inline constexpr int kPlantCommonName = 9, kPlantBotanicalName = 10;
inline constexpr int kPlantPropagation = 2001, kPlantSunLight = 3001, kPlantWater = 4001, kPlantSoil = 5001;
inline constexpr int kPlantKind = 8101;  // Flower, Shrub, Tree
inline constexpr int kPlantZone = 6000;  // + 1 to 10
inline constexpr int kPlantZoneMaps = 6100;
inline constexpr int kPlantGrowthRate = 7001, kPlantCustomRate = 7005, kPlantCustomRateField = 7010;
inline constexpr int kPlantMaximumHeight = 7100;
// The editor's.
inline constexpr int kPlantNormalView = 50, kPlantAerialView = 51, kPlantChooseTopView = 55;
// The new-plant dialog's.
inline constexpr int kPlantFileName = 8000, kPlantCategory = 30, kPlantCategoryButton = 40, kPlantPreview = 5;

// The editor on ItemInfoPath (library/item_info_dialogs.h), the plant path shown being
// PlantItemName: 1 after OK (the file written; PlantImageChanged set when a new top view was
// put in place), 0 after Cancel (nothing changed, a top view chosen meanwhile dropped) or without
// a parent.
int EditPlantDetails(HWND parent);
INT_PTR CALLBACK PlantEditorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The new-plant dialog for a picture: 1 after "Create" (".qtx" 256 x 256, ".qpv" 50 x 50 and
// ".qti" written in the custom plant kind's current category), 0 after Cancel, when the picture
// could not be copied, or without settings.
int ShowPlantDetails(DesignSettings* settings, const char* imagePath, const char* fileTitle);
INT_PTR CALLBACK NewPlantDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Writes the picture scaled to width x height as a 24-bit BMP; false when it could not be read or
// written.
bool CopyPlantImageScaled(const char* source, const char* destination, int32_t width, int32_t height);
