// Material and colour sheets: the surfaces of one template (a wall segment's two sides, a roof's
// one) each printed as a sheet to glue on the model: a page covered with the surface's texture
// repeated at the model scale, or filled with its colour. Every sheet is its own document of one
// page a copy, labelled at its foot with its template and side ("TEMPLATE #1 (FIRST FLOOR) -
// SIDE A"), so that a stack of sheets can be told apart.
#pragma once

#include <cstdint>
#include <string>

#include "core/appearance/shared_attributes.h"
#include "platform/wintypes.h"

class TemplatePrintReport;

inline constexpr int kTemplateMaterialsDialogId = 1040;
// The number dialog of the sheets, as the one of "Print Template...": nonzero when a template was
// asked for (RequestedTemplateId).
INT_PTR ShowTemplateMaterialsDialog();
INT_PTR CALLBACK TemplateMaterialsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The sheets of the template RequestedTemplateId after the print dialog; the message of "Print
// Template..." when there is none. 1 without a design or after a cancelled dialog, and when a
// sheet could not be printed as asked (told once); else 0.
int PrintTemplateMaterialSheet(HINSTANCE instance, HWND frame);

// One surface's sheet on the print dialog's printer: the texture sheet of a material (a palette
// reference resolved to its entry's texture or colour), or the colour sheet when it has no
// texture or its texture cannot be had (then noted in the report for the template).
void PrintSurfaceSheet(int32_t material, RGB16 colour, int32_t templateId, const std::string& label,
                       TemplatePrintReport* report);
// The texture sheet of a material id (nothing for 0 or less, or a texture whose size is -1 by -1);
// false when its picture cannot be had.
bool PrintTextureSheet(int32_t material, TemplatePrintReport* report = nullptr, int32_t templateId = 0,
                       const std::string& label = {});
void PrintColourSheet(RGB16 colour, TemplatePrintReport* report = nullptr, int32_t templateId = 0,
                      const std::string& label = {});
// The tiles of a texture sheet: the tile in printer pixels and how many go across and down the
// printable area (to the nearest whole number, at least 1).
struct SheetTiles {
  int32_t width = 0, height = 0, across = 1, down = 1;
};
SheetTiles TextureSheetTiles(float tileWidth, float tileHeight, float scaleX, float scaleY, int32_t pageWidth,
                             int32_t pageHeight);
