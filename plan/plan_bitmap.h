// Windows BMP files loaded into one shared buffer and drawn plainly, at a point, stretched,
// with black keyed to a replacement colour, or upside down. One bitmap exists at a time; every
// file drawer loads, draws and frees it within the call.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <vector>

struct BITMAPINFOHEADER;

// The loaded bitmap: the 40-byte info header (colour count and image size filled in), the
// colour table and the bits. Empty when none is loaded.
std::vector<uint8_t>& SharedBitmapBuffer();
// The colour that pure black becomes in a keyed drawing.
inline constexpr COLORREF kBitmapKeyColour = 0x00C1AC9D;  // RGB(157, 172, 193)

// Reads a BMP file into the shared buffer; false (buffer empty) when it cannot be opened, is
// not a BMP, has the old core header, a size or count out of range, or is shorter than it says.
bool LoadBitmapFile(const char* path);
HPALETTE CreateDibPalette(const BITMAPINFOHEADER* header);
void DeleteBitmapPalette();

void DrawDibAtOrigin(HDC dc);
void DrawDibAt(HDC dc, int x, int y);
void DrawDibStretched(HDC dc, int width, int height, int x, int y);
void DrawDibFlipped(HDC dc, int width, int height, int x, int y);
void DrawDibStretchedKeyed(HDC dc, int width, int height, int x, int y);

void DrawBitmapFile(HDC dc, const char* path);
void DrawBitmapFileAt(HDC dc, const char* path, int x, int y);
void DrawBitmapFileStretched(HDC dc, const char* path, int width, int height, int x, int y);
void DrawBitmapFileKeyed(HDC dc, const char* path, int width, int height, int x, int y);
void DrawBitmapFileFlipped(HDC dc, const char* path, int width, int height, int x, int y);
