// The 3D picture leaving the program: saved as a 24-bit .BMP (the picture on screen, or a fresh
// render at final quality) or handed to the 3D print program through "PRINT3D.BMP" in the program
// folder.
#pragma once

#include <cstdint>

// Captures the picture on screen and writes it to the path; false when nothing was written.
bool SaveViewImage(const char* path);
// Renders again (anti-aliased unless a parallel view is on), then captures and writes. Writes
// nothing when Escape cancelled the render (RenderCancelled stays set for the caller).
bool SaveViewImageRerendered(const char* path);
// Renders at final quality through the frame's command, then copies the 3D window's picture as the
// screen shows it (onto white) and writes it as a 24-bit .BMP; beeps and writes nothing when the
// file cannot be created.
bool SaveRenderWindowBitmap(const char* path);
// Renders for the print command (5379: 4 passes, 5380: 8 passes, final unless a parallel view is
// on), writes "PRINT3D.BMP" in the program folder and starts the print program with it; returns
// the launcher's result, or 0 when nothing was started.
uint32_t Print3DViewImage(int command);

// The commands 5377..5380 (3D image output) and 5429 (export the Vivascope image).
void RegisterImageCaptureCommands();
