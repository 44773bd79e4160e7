// The print and export options dialog of the 3D image, in its simplest form until it is written:
// a Save dialog for a ".bmp" path, then a fresh render saved there.
#pragma once

#include "platform/wintypes.h"

void ShowPrintExportOptionsDialog(int mode);
