// The animator's 3D image leaving the program: printed through the suite's 3D print program
// ("PRINT3D.BMP" in the program folder, then Platewise) or saved as a 24-bit BMP under a path, each
// a fresh render of the view. The editor's routines under the animator's switches: the shadows
// left as the design has them, the capture mark set while rendering, no cancel test on a save.
#pragma once

#include <cstdint>

// Commands 5377..5380 (5379: 4 passes, 5380: 8 passes); the launcher's result, 0 when nothing was
// started (the print program is not started when the bitmap could not be written).
uint32_t Print3DViewImageForDadaraza(int command);
bool SaveViewImageRerenderedForDadaraza(const char* path);
