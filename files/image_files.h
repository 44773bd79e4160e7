// Image files: every picture the program reads or writes (textures, custom materials, plant
// pictures, the plan's trace image, the image Open dialog's preview, the 3D view's image export)
// goes through these converters. The format is chosen by the path's last three characters
// (only for paths longer than four characters, without regard to case): "WMF" and "EMF"
// metafiles (drawn at 100 x 100 pixels), "JPG", "PNG", "TGA", "TIF" (the first page), a path
// ending ".wbmp", "BMP", "QTX" or "QPV" (a library preview), "PCX" and "PSD"; any other is
// unsupported (".jpeg" among them).
//
// A target is written only after the whole source was read: the picture goes to a temporary file
// beside the target, which replaces the target in one step, so a failed conversion leaves the old
// target as it was.
#pragma once

#include <cstdint>

// What the last conversion left: the size of the picture written (0 x 0 after a failure) and
// whether it met an extension it does not know.
struct ImageFileState {
  int32_t width = 0;
  int32_t height = 0;
  bool unsupported = false;
};
extern ImageFileState LastImageConversion;

struct RgbImage;
// Reads the source by its extension into *image; false when it gives no picture (an unknown
// extension sets the unsupported flag of LastImageConversion).
bool ReadImageFile(const char* source, RgbImage* image);
// Reads the source by its extension and writes it as a 24-bit BMP; true when written.
bool ConvertImageToBmp(const char* source, const char* bmp);
// The same into a file made for it alone: the BMP is created only when nothing stands at its name
// (a link there is not followed); false with the last error set otherwise (ERROR_FILE_EXISTS when
// something stands there), and a file left part-written is removed.
bool ConvertImageToNewBmp(const char* source, const char* bmp);
// Reads the source by its extension and writes it in the format the target's last three
// characters name: "JPG" (quality 100), "PNG" (8-bit RGB), "TGA", "BMP" (24-bit), "PSD" or
// "WMF". Any other target is unsupported: nothing is written and the result is false.
bool ConvertImageFile(const char* source, const char* target);
// Reads the source by its extension, scales it to width x height (smoothly) and writes it to the
// target as a 24-bit BMP (source and target may be the same file); true when written.
bool ScaleImageFile(const char* source, const char* target, int32_t width, int32_t height);
// The size of a BMP (or of a ".qtx" texture, which is one); false when it cannot be read.
bool GetBmpImageSize(const char* path, int32_t* width, int32_t* height);
// Ends the use of the imaging code at program end (it keeps no state between calls).
void ShutdownImagingKit();
