// The editor's open of a design file: the model reads it (files/design_file.h) while the status
// bars start clean and, for a file that must be converted, a notice says that this may take a
// while; the panes follow through the model's "design replaced" event.
#pragma once

#include "platform/wintypes.h"

// Reads the design file into the active design as ReadDesignFile does, with the status bars reset
// before and after and the conversion notice up while a 10700 file is read.
bool OpenDesignFileWithNotice(const char* path);

// The modeless notice shown while a 10700 file is converted: its caption and text.
inline constexpr int kConversionTextId = 100;
inline constexpr const char* kConversionCaption = "File Conversion In Progress...";
inline constexpr const char* kConversionText =
    "This design file requires conversion to a newer format.\n\nPlease wait... this process may take several minutes.";
// Shows the notice (null when it cannot be made) and takes it down again (null is ignored).
HWND ShowFileConversionDialog();
void EndFileConversionDialog(HWND dialog);
