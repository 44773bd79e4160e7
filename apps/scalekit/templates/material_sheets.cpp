/*
 * Prints the surface of one numbered template as full pages, tiled with its texture at the model's
 * scale or filled with its flat colour. PrintTemplateMaterialSheet asks for a printer, keeps its
 * DC in PrintDialogRecord and looks through the floors for the requested number. PrintSurfaceSheet
 * then settles between texture and colour, and PrintSheet runs a job of one page for the result.
 * The print scales pass through PlanPrintState: measuring the page sets them, so a drawer may read
 * them only once its job runs. Problems gather in a TemplatePrintReport that is shown at the end.
 */
#include "apps/scalekit/templates/material_sheets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "apps/scalekit/templates/template_paging.h"
#include "apps/scalekit/templates/template_printing.h"
#include "core/custom_texture_size.h"
#include "core/design.h"
#include "core/localisation.h"
#include "core/object.h"
#include "core/outline.h"
#include "core/palettes.h"
#include "core/program_identity.h"
#include "core/texture_catalogue.h"
#include "core/texture_table.h"
#include "core/units.h"
#include "files/plan_output.h"
#include "plan/plan_bitmap.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "shell/printing.h"

namespace {

constexpr int32_t kFirstCustomTexture = 20000;

bool HaveSettings() { return ActiveDesign && ActiveDesign->settings; }

bool FileThere(const std::string& path) {
  // With an error code the test does not throw: a path that cannot be examined counts as no file,
  // and so does a folder of that name.
  std::error_code error;
  return std::filesystem::is_regular_file(casarix::ResolvePath(path), error);
}

// The print scales of the design's model scale, from the paging over its plan bounds, and the
// one page of the printer.
bool SheetPage(HDC dc, TemplatePageMetrics* page) {
  if (!dc || !HaveSettings()) return false;
  *page = MeasureTemplatePage(dc);
  float extents[4] = {kUnmeasuredLow, kUnmeasuredLow, kUnmeasuredHigh, kUnmeasuredHigh};
  const bool no = false;
  int16_t across = 0, down = 0;
  // Called for the two factors it leaves in PlanPrintState; the page counts are dropped, since a
  // material sheet is one page whatever the design's size.
  ComputeTemplatePaging(extents, page->points, &across, &down, &PlanPrintState.factorX, &PlanPrintState.factorY, &no,
                        &no);
  return true;
}

// One sheet: a document of one page a copy, no label.
void PrintSheet(const std::function<void(HDC, const TemplatePageMetrics&)>& draw, TemplatePrintReport* report,
                int32_t templateId) {
  HDC dc = PrintDialogRecord.hDC;
  TemplatePageMetrics page;
  if (!SheetPage(dc, &page)) return;
  const float extents[4] = {0, 0, 1, 1};
  // The lambda holds `draw` and `page` by reference, so the job has to finish drawing before this
  // function returns.
  const bool whole = RunTemplatePrintJob(dc, extents, 1, 1, page, [&](HDC pageDc) { draw(pageDc, page); },
                                         TemplateLabelDrawer{});
  if (!whole && report) report->NotPrinted(templateId);
}

// The picture file of a material and its size (as the texture readers give it); false when it
// cannot be had: no catalogue entry, no file, a custom texture without a usable name.
bool TexturePicture(int32_t material, std::string* path, int32_t* width, int32_t* height) {
  *width = *height = 100;
  if (material < kFirstCustomTexture) {
    char relative[kTexturePathBytes] = {};
    GetTextureImagePath(material, relative, sizeof relative);
    if (!relative[0]) return false;
    *path = casarix::GetProgramFolder() + "\\TEXTURES\\" + relative;
    ReadMaterialTextureSize(material, width, height);
  } else {
    const char* name = GetTextureName(material);
    // A name from the design stays a plain name below the custom textures folder.
    if (!IsSafeCustomTextureName(name)) return false;
    *path = casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\" + name;
    ReadCustomTextureSize(material, width, height);
  }
  return FileThere(*path);
}

}  // namespace

// Tile sizes round to whole pixels and tile counts to the nearest whole number. A tile 72 units
// wide at scale 4 is 288 pixels: a page of 2400 holds 8.33 of them and gets 8, one of 2480 holds
// 8.61 and gets 9, the last running past the edge.
SheetTiles TextureSheetTiles(float tileWidth, float tileHeight, float scaleX, float scaleY, int32_t pageWidth,
                             int32_t pageHeight) {
  SheetTiles t;
  // At least one pixel, because the counts below divide by these sizes.
  t.width = std::max(1, static_cast<int32_t>(tileWidth * scaleX + 0.5f));
  t.height = std::max(1, static_cast<int32_t>(tileHeight * scaleY + 0.5f));
  t.across = std::max(1, static_cast<int32_t>(std::floor(double(pageWidth) / t.width + 0.5)));
  t.down = std::max(1, static_cast<int32_t>(std::floor(double(pageHeight) / t.height + 0.5)));
  return t;
}

void PrintColourSheet(RGB16 colour, TemplatePrintReport* report, int32_t templateId) {
  if (!HaveSettings()) return;
  PrintSheet(
      [&](HDC dc, const TemplatePageMetrics& page) {
        // Dividing by 257 takes a 16-bit channel to 8 bits: 65535 gives 255 and 57568 gives 224.
        // It exactly undoes the multiplication in PrintSurfaceSheet.
        HBRUSH brush = CreateSolidBrush(RGB(colour.red / 257, colour.green / 257, colour.blue / 257));
        HGDIOBJ previousBrush = SelectObject(dc, brush);
        // Rectangle draws its outline with the selected pen, so a white one keeps a dark border
        // off the sheet.
        HGDIOBJ previousPen = SelectObject(dc, GetStockObject(WHITE_PEN));
        Rectangle(dc, 0, 0, page.widthPixels, page.heightPixels);
        // The brush has to be out of the DC before it is deleted; the pen is a stock object and is
        // not deleted.
        SelectObject(dc, previousPen);
        SelectObject(dc, previousBrush);
        DeleteObject(brush);
      },
      report, templateId);
}

// False means only that the picture cannot be had, which tells the caller to print the colour
// instead. A job that fails goes to the report and still returns true.
bool PrintTextureSheet(int32_t material, TemplatePrintReport* report, int32_t templateId) {
  if (material <= 0 || !HaveSettings()) return true;
  std::string path;
  int32_t width = 100, height = 100;
  if (!TexturePicture(material, &path, &width, &height)) return false;
  // A size of -1 by -1 counts as dealt with: no sheet is printed, and no colour in its place.
  if (width == -1 && height == -1) return true;
  // The tile in plan units; the print scales carry the model scale, once.
  const DesignSettings* s = ActiveDesign->settings;
  const float tileWidth = DesignToPlanPoints(float(width), s, 0), tileHeight = DesignToPlanPoints(float(height), s, 0);
  PrintSheet(
      [&](HDC dc, const TemplatePageMetrics& page) {
        // Worked out inside the drawer because PrintSheet sets the print scales just before the
        // job; outside it they would be those of an earlier print.
        const SheetTiles t = TextureSheetTiles(tileWidth, tileHeight, PlanPrintState.factorX, PlanPrintState.factorY,
                                               page.widthPixels, page.heightPixels);
        for (int j = 0; j < t.down; ++j)
          for (int i = 0; i < t.across; ++i) {
            DeleteBitmapPalette();
            DrawBitmapFileStretched(dc, path.c_str(), t.width, t.height, i * t.width, j * t.height);
            DeleteBitmapPalette();
          }
      },
      report, templateId);
  return true;
}

// `report` must not be null here, though the two sheet functions accept null. Both `material` and
// `colour` are copies, which a palette entry may replace before the choice between texture and
// colour.
void PrintSurfaceSheet(int32_t material, RGB16 colour, int32_t templateId, TemplatePrintReport* report) {
  if (IsPaletteReference(material)) {
    const PaletteEntry* entry = FindPaletteEntry(PaletteReferenceId(material));
    if (!entry || entry->kind == kSwatchEmpty) {
      report->ColourInstead(templateId);
      PrintColourSheet(colour, report, templateId);
      return;
    }
    // The colour is taken first, since both lookups need the palette reference that the last step
    // overwrites.
    const PaletteColour c = ResolvePaletteColor(material);
    colour = {uint16_t(c.red * 257), uint16_t(c.green * 257), uint16_t(c.blue * 257)};
    material = ResolvePaletteMaterial(material);
  }
  if (material > 0) {
    if (PrintTextureSheet(material, report, templateId)) return;
    report->ColourInstead(templateId);
  }
  PrintColourSheet(colour, report, templateId);
}

INT_PTR CALLBACK TemplateMaterialsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PrintTemplateDialogProc(dialog, message, wParam, lParam);
}

INT_PTR ShowTemplateMaterialsDialog() {
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kTemplateMaterialsDialogId), TheProgram().frame,
                        TemplateMaterialsDialogProc, 0);
}

// Returns 1 without a design or a printer, 0 after telling the user that the number is unknown,
// and otherwise what the report's Show decides. The DC from the print dialog is deleted here.
int PrintTemplateMaterialSheet(HINSTANCE, HWND frame) {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings) return 1;
  HDC dc = ShowTemplatePrintDialog(frame);
  if (!dc) return 1;
  PrintDialogRecord.hDC = dc;
  TemplatePrintReport report;
  bool found = !design->firstFloor;  // no floor: nothing printed, nothing said
  const int32_t id = RequestedTemplateId;
  // Ids below 10 skip the search and end at the message. The first match ends it, so later objects
  // with the same number are not printed.
  for (LayerRecord* floor = design->firstFloor; floor && !found && id >= 10; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o && !found; o = o->next) {
      if (o->kind == ObjectKind::Wall) {
        // Each point stands for the segment that starts at it. The last point starts one only when
        // the wall is closed: four points give three segments open, four closed.
        for (OutlinePoint* p = o->firstPoint; p && (p->next || o->closed) && !found; p = p->next) {
          if (p->templateId != id) continue;
          found = true;
          PrintSurfaceSheet(p->materials[0], p->colourA, id, &report);
          PrintSurfaceSheet(p->materials[1], p->colourB, id, &report);
        }
      } else if (o->kind == ObjectKind::Roof && o->firstPoint && o->firstPoint->templateId == id) {
        found = true;
        PrintSurfaceSheet(o->firstPoint->materials[0], o->firstPoint->colourA, id, &report);
      } else if (o->kind == ObjectKind::FreehandRoof && o->firstPoint && o->firstPoint->templateId == id) {
        found = true;
        // A freehand roof is found by its first point, but its material and colour come from the
        // object itself.
        PrintSurfaceSheet(o->material2, o->colour2, id, &report);
      }
    }
  DeleteDC(dc);
  PrintDialogRecord.hDC = nullptr;
  if (!found) {
    ShowNotATemplateNumber();
    return 0;
  }
  return report.Show() ? 1 : 0;
}
