// Platewise, the 3D print program. Casarix's Print 3D Vivascope writes the 3D view as
// "\PRINT3D.BMP" in the program folder and starts Platewise, which shows the picture on the page,
// fitted with its aspect kept, and prints it through the print dialog: to any printer the desktop
// offers, or to a PDF file. A missing or damaged picture is told and nothing is printed.
#pragma once

#include <string>

#include "platform/image/image.h"
#include "platform/wintypes.h"

// The picture a command line names: a path given (quotes round it dropped), else the 3D image
// "\PRINT3D.BMP" of the program folder (Casarix starts the program without an argument).
std::string ParsePicturePath(const std::string& tail, const std::string& programFolder);

// Where a picture of that size lies on a page of that size: as large as the page lets it be, its
// aspect kept, centred.
RECT FitPictureOnPage(int pageWidth, int pageHeight, int pictureWidth, int pictureHeight);
// Prints the picture fitted on one page, `copies` times, as one document. False when the
// document was refused or a page failed.
bool PrintPictureFitted(HDC printer, const RgbImage& picture, int copies);

// Runs the program; 0 after a clean end, 1 when the picture could not be read (the user was told).
int RunPlatewiseProgram(HINSTANCE instance, const char* commandLine);
// The run in its steps: the picture read and its page shown (false, after the message, when the
// picture cannot be read), the message loop until the frame closes, and what is left let go.
bool OpenPlatewise(HINSTANCE instance, const char* commandLine);
int RunPlatewiseLoop();
void ClosePlatewise();

// The program's frame and preview pane while it runs, and the printable page (points).
HWND PlatewiseFrame();
HWND PlatewisePreviewPane();
SIZE PlatewisePage();
