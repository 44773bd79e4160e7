// The Object Translucency dialog: the opacity of the selected objects set on a slider of
// translucency (255 less the opacity). Groups carry no opacity of their own here: reading and
// writing go to their members.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ModelObject;
struct ModelSettings;

// 1: the next dialog opens centred on the screen (the menu's way); 0: up and to the left of the
// cursor (the property pane's and the tool pane's). Set back to 1 once the dialog has placed
// itself.
extern uint8_t CentreNextModelDialog;
// At WM_INITDIALOG of a dialog already centred: moved up and to the left of the cursor when the
// flag asks for it; the flag then set back to 1.
void PlaceModelDialogByCursor(HWND dialog);
// The slider dialogs' procedure: the slider (kModelDialogSlider) shows its value through `show` as
// it moves; the rest as ModelValueDialog. Nothing without a design.
inline constexpr int kModelDialogSlider = 500;
INT_PTR ModelSliderDialog(HWND dialog, UINT message, WPARAM wParam, void (*show)(HWND),
                          void (*init)(HWND, ModelSettings*), bool (*ok)(HWND, ModelSettings*));

// Runs the dialog over the frame; 1 after OK (the opacity written), 0 after Cancel or without
// settings. The caller records the "Object Translucency" step.
int ShowObjectTranslucencyDialog(ModelSettings* settings);
// The opacity the dialog opens with: the first selected top-level object's of the visible layers
// (a group's first member's that answers), or -1 (nothing selected, or the last selected tree
// holds a group within a group).
int32_t GetSelectionOpacity();
// The object's own opacity, or a group's first member's that answers; -1 for null.
int32_t GetObjectOpacity(const ModelObject* object);
// Every selected top-level object of every layer, shown or hidden, takes the opacity.
void ApplyOpacityToSelection(int32_t opacity);
// The object (unless a group) and all its members, recursively.
void SetObjectOpacity(int32_t opacity, ModelObject* object);
