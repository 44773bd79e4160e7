/*
 * Prints a template's surfaces as full-page sheets of colour or tiled texture, one sheet for each
 * side of a wall segment or one for a roof. The entry point puts the printer's device context in
 * PrintDialogRecord, where the sheet code picks it up, and the print scales travel through
 * PlanPrintState. Each surface is first resolved from a palette reference if it is one, then tried
 * as a texture, then printed as plain colour. Problems gather in one report that is shown after
 * the last sheet.
 */
#include "apps/scalekit/editor/material_sheets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "apps/scalekit/editor/template_paging.h"
#include "apps/scalekit/editor/template_printing.h"
#include "core/appearance/custom_texture_size.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/appearance/palettes.h"
#include "core/program/program_identity.h"
#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "files/plan_output.h"
#include "plan/plan_bitmap.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "shell/printing.h"

namespace {

// Material numbers below this are looked up in the texture catalogue by path; from it upwards they
// are custom textures found by name.
constexpr int32_t kFirstCustomTexture = 20000;

bool HaveSettings() { return ActiveDesign && ActiveDesign->settings; }

bool FileThere(const std::string& path) {
  // The error_code overload keeps a failed lookup from throwing; it just counts as no file.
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
  // The page counts in across and down are dropped; the call is made for the two factors it leaves
  // in PlanPrintState.
  ComputeTemplatePaging(extents, page->points, &across, &down, &PlanPrintState.factorX, &PlanPrintState.factorY, &no,
                        &no);
  return true;
}

// One sheet: a document of one page a copy, with its label on a white band at the foot.
void PrintSheet(const std::function<void(HDC, const TemplatePageMetrics&)>& draw, TemplatePrintReport* report,
                int32_t templateId, const std::string& label) {
  // The caller must have set this handle. When it is null, SheetPage fails and the sheet is
  // skipped without an entry in the report.
  HDC dc = PrintDialogRecord.hDC;
  TemplatePageMetrics page;
  if (!SheetPage(dc, &page)) return;
  const float extents[4] = {0, 0, 1, 1};
  const bool whole = RunTemplatePrintJob(
      dc, extents, 1, 1, page, [&](HDC pageDc) { draw(pageDc, page); },
      [&](HDC pageDc, const RECT& rect, int32_t, int32_t) {
        if (!label.empty()) DrawTemplateLabel(pageDc, &rect, label, true);
      });
  if (!whole && report) report->NotPrinted(templateId);
}

// The picture file of a material and its size (as the texture readers give it); false when it
// cannot be had: no catalogue entry, no file, a custom texture without a usable name.
bool TexturePicture(int32_t material, std::string* path, int32_t* width, int32_t* height) {
  *width = *height = 100;
  if (material < kFirstCustomTexture) {
    char relative[kTexturePathBytes] = {};
    GetTextureImagePath(material, relative, sizeof relative);
    // The buffer starts zeroed, so a material without a catalogue path leaves it empty and ends
    // here.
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

// Rounds the tile to whole pixels, then the tile counts to the nearest whole number. A 100-unit
// tile at scale 2 is 200 pixels wide: a 2480-pixel page gives 12.4, so 12 tiles, and a 2500-pixel
// page gives 12.5, so 13, the last running past the edge. The minimum of 1 pixel keeps the
// divisions for the counts from dividing by zero.
SheetTiles TextureSheetTiles(float tileWidth, float tileHeight, float scaleX, float scaleY, int32_t pageWidth,
                             int32_t pageHeight) {
  SheetTiles t;
  t.width = std::max(1, static_cast<int32_t>(tileWidth * scaleX + 0.5f));
  t.height = std::max(1, static_cast<int32_t>(tileHeight * scaleY + 0.5f));
  t.across = std::max(1, static_cast<int32_t>(std::floor(double(pageWidth) / t.width + 0.5)));
  t.down = std::max(1, static_cast<int32_t>(std::floor(double(pageHeight) / t.height + 0.5)));
  return t;
}

void PrintColourSheet(RGB16 colour, TemplatePrintReport* report, int32_t templateId, const std::string& label) {
  if (!HaveSettings()) return;
  PrintSheet(
      [&](HDC dc, const TemplatePageMetrics& page) {
        // Brings 16-bit channels down to 8 bits: 65535 / 257 is 255.
        HBRUSH brush = CreateSolidBrush(RGB(colour.red / 257, colour.green / 257, colour.blue / 257));
        HGDIOBJ previousBrush = SelectObject(dc, brush);
        HGDIOBJ previousPen = SelectObject(dc, GetStockObject(WHITE_PEN));
        Rectangle(dc, 0, 0, page.widthPixels, page.heightPixels);
        // The old pen and brush go back first, because GDI will not delete a brush that is still
        // selected.
        SelectObject(dc, previousPen);
        SelectObject(dc, previousBrush);
        DeleteObject(brush);
      },
      report, templateId, label);
}

// False means only that the picture could not be had, which tells PrintSurfaceSheet to fall back
// to the colour. True does not prove that a sheet came out: a material of 0 or less, or a size of
// -1 by -1, also returns it, and a failed print job goes into the report instead.
bool PrintTextureSheet(int32_t material, TemplatePrintReport* report, int32_t templateId, const std::string& label) {
  if (material <= 0 || !HaveSettings()) return true;
  std::string path;
  int32_t width = 100, height = 100;
  if (!TexturePicture(material, &path, &width, &height)) return false;
  if (width == -1 && height == -1) return true;
  // The tile in plan units; the print scales carry the model scale, once.
  const DesignSettings* s = ActiveDesign->settings;
  const float tileWidth = DesignToPlanPoints(float(width), s, 0), tileHeight = DesignToPlanPoints(float(height), s, 0);
  PrintSheet(
      [&](HDC dc, const TemplatePageMetrics& page) {
        // Worked out inside the callback because PrintSheet sets the print factors just before the
        // job runs; earlier they could still belong to another print.
        const SheetTiles t = TextureSheetTiles(tileWidth, tileHeight, PlanPrintState.factorX, PlanPrintState.factorY,
                                               page.widthPixels, page.heightPixels);
        for (int j = 0; j < t.down; ++j)
          for (int i = 0; i < t.across; ++i) {
            DeleteBitmapPalette();
            DrawBitmapFileStretched(dc, path.c_str(), t.width, t.height, i * t.width, j * t.height);
            DeleteBitmapPalette();
          }
      },
      report, templateId, label);
  return true;
}

// The report must not be null here, unlike in PrintSheet. A missing or empty palette entry prints
// the caller's own colour and is reported; a material of 0 or less that is no palette reference
// prints the colour with no report.
void PrintSurfaceSheet(int32_t material, RGB16 colour, int32_t templateId, const std::string& label,
                       TemplatePrintReport* report) {
  if (IsPaletteReference(material)) {
    const PaletteEntry* entry = FindPaletteEntry(PaletteReferenceId(material));
    if (!entry || entry->kind == kSwatchEmpty) {
      report->ColourInstead(templateId);
      PrintColourSheet(colour, report, templateId, label);
      return;
    }
    // The colour is taken while material still holds the palette reference, since the reference is
    // overwritten below. If the texture then has no picture, the palette's colour is printed, not
    // the caller's.
    const PaletteColour c = ResolvePaletteColor(material);
    // Multiplying by 257 undoes the division in PrintColourSheet exactly: 128 becomes 32896 and
    // comes back as 128.
    colour = {uint16_t(c.red * 257), uint16_t(c.green * 257), uint16_t(c.blue * 257)};
    material = ResolvePaletteMaterial(material);
  }
  if (material > 0) {
    if (PrintTextureSheet(material, report, templateId, label)) return;
    report->ColourInstead(templateId);
  }
  PrintColourSheet(colour, report, templateId, label);
}

INT_PTR CALLBACK TemplateMaterialsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PrintTemplateDialogProc(dialog, message, wParam, lParam);
}

// Modal: returns once the dialog closes, with the result its procedure ended it with.
INT_PTR ShowTemplateMaterialsDialog() {
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kTemplateMaterialsDialogId), TheProgram().frame,
                        TemplateMaterialsDialogProc, 0);
}

// Returns 0 when the requested template does not exist or the report's Show gives false, and 1
// otherwise, including when there is no design or no device context came from the print dialog.
int PrintTemplateMaterialSheet(HINSTANCE, HWND frame) {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings) return 1;
  if (!RequestedTemplateExists()) return 0;
  HDC dc = ShowTemplatePrintDialog(frame);
  if (!dc) return 1;
  PrintDialogRecord.hDC = dc;
  TemplatePrintReport report;
  const int32_t id = RequestedTemplateId;
  if (design->firstFloor) {
    // Each sheet says which template and which side it covers.
    const FoundTemplate t = FindTemplate(id);
    const auto label = [&](const char* part) { return TemplateLabel(id, t.floor, LookupUiText(part)); };
    // A wall segment takes precedence over a roof. A roof object keeps its surface on its first
    // outline point, while another kind of object found as the roof uses its second material and
    // colour.
    if (OutlinePoint* p = t.segment) {
      PrintSurfaceSheet(p->materials[0], p->colourA, id, label(" - Side A"), &report);
      PrintSurfaceSheet(p->materials[1], p->colourB, id, label(" - Side B"), &report);
    } else if (ObjectRecord* o = t.roof; o && o->kind == ObjectKind::Roof) {
      PrintSurfaceSheet(o->firstPoint->materials[0], o->firstPoint->colourA, id, label(" - Roof"), &report);
    } else if (o) {
      PrintSurfaceSheet(o->material2, o->colour2, id, label(" - Roof"), &report);
    }
  }
  // This function owns the context, so it is deleted only after the last sheet, and the shared
  // record is cleared so that no later sheet draws on a dead handle.
  DeleteDC(dc);
  PrintDialogRecord.hDC = nullptr;
  return report.Show() ? 1 : 0;
}
