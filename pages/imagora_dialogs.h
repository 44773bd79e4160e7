// The image panel's two dialogs: "Imagora Properties" (its width, height and mirror, asked
// right after a panel is made from a picture) and "Imagora Info" (the picture file of the
// selected panel, with a way on to choose another).
#pragma once

#include "platform/wintypes.h"

struct DesignSettings;
struct ObjectRecord;

inline constexpr int kImagoraPropertiesDialog = 1086;
inline constexpr int kImagoraInfoDialog = 3301;
enum ImagoraControl : int {
  kImagoraWidth = 5,
  kImagoraHeight = 6,
  kImagoraFlip = 10,
  kImagoraPath = 100,
};

// Asks for the panel's size and mirror and, after OK, resizes it about its centre along its own
// direction, mirrors it when asked and rebuilds it. Nothing for a panel without two points.
void EditImagePanelProperties(ObjectRecord* panel, DesignSettings* settings);
// Gives the panel (two outline points at least) a width in plan points about the middle of its
// first two points, along the direction from the first to the second.
void SetImagePanelWidth(ObjectRecord* panel, float planWidth);
// The properties dialog over the frame; 1 after a valid OK (0 without settings).
int ShowImagoraPropertiesDialog(DesignSettings* settings);
// The info dialog; true when the user pressed "Set Image...".
bool ShowImagoraInfoDialog();
// The width or height as the properties dialog shows it: metres with the metric readout,
// else feet and inches ("4'-6\"", "6\"").
void FormatImagoraLength(float inches, const DesignSettings* settings, char* text, size_t size);

INT_PTR CALLBACK ImagoraPropertiesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ImagoraInfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
