// The dialogs that edit a library item's description: the plant details editor and the custom
// material info dialog, with what they leave behind for the entry that opened them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

// The item-info file the next dialog edits.
extern std::string ItemInfoPath;
// The built-in plant the plant editor shows (-1 for a custom plant).
extern int32_t PlantEditorTextureId;
// Set by the plant editor when the plant's top-down image was replaced.
extern uint8_t PlantImageChanged;
// Set when a custom material's description changed.
extern uint8_t CustomMaterialsChanged;

// The plant details editor on ItemInfoPath: 1 when the user saved a change. Not written yet: it
// opens nothing and returns 0.
int EditPlantDetails(HWND parent);
// The custom material info dialog on ItemInfoPath. Not written yet: it opens nothing.
void ShowMaterialInfoDialog();

// The plant filter dialog (the five masks of the design's settings) as the program provides it:
// non-zero when the user chose a filter; 0 without the program's dialog.
struct DesignSettings;
int ShowPlantSearchDialog(DesignSettings* settings);

// What the dialogs not written yet were asked, for the tests of their callers.
int32_t ItemInfoDialogCalls(const char* name);
