/*
 * Paints the palette's swatch windows and frees the entries they own. The entry's pointer sits in
 * the window's extra bytes at offset 0, where SwatchEntry reads it for painting and for the
 * clean-up on WM_DESTROY. Setting the info text does no more here than remove the tool tip.
 */
#include "materials/palette_swatches.h"

#include <cstdio>
#include <cstdlib>

#include "core/design.h"
#include "core/palettes.h"
#include "core/texture_catalogue.h"
#include "plan/plan_bitmap.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/paint.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/shell_requests.h"

// The swatches paint their entry and free it; their tool tips, menus, colour dialog, drags and
// multi-apply come with the paint catalogue and eye-dropper.
int32_t CurrentPaletteEntryId = -1;
int32_t StatusTextPaletteEntryId = -1;

// Null for a null window or once the entry has been freed, so callers must test it. The window
// class has to reserve room for a pointer.
PaletteEntry* SwatchEntry(HWND swatch) {
  return swatch ? reinterpret_cast<PaletteEntry*>(GetWindowLongPtr(swatch, 0)) : nullptr;
}

void SetPaletteEntryInfoText(HWND swatch) { RemovePaletteEntryTip(swatch); }

void RemovePaletteEntryTip(HWND swatch) {
  if (!swatch || !TheProgram().toolTip) return;
  TOOLINFO info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND;
  // The tool tip control knows a tool by window and id together, so both must match those it was
  // added with.
  info.hwnd = GetParent(swatch);
  info.uId = reinterpret_cast<UINT_PTR>(swatch);
  SendMessage(TheProgram().toolTip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

namespace {

void Paint(HWND window) {
  PAINTSTRUCT ps;
  // Runs even without a design or entry: BeginPaint validates the window, and without it WM_PAINT
  // would keep coming.
  HDC dc = BeginPaint(window, &ps);
  RECT rc;
  GetClientRect(window, &rc);
  const PaletteEntry* e = SwatchEntry(window);
  const std::string& folder = TheProgram().folder;
  if (ActiveDesign && e) {
    char path[1024] = "";
    if (e->kind == kSwatchColour) {
      HBRUSH brush = CreateSolidBrush(RGB(e->colour[0] & 0xFF, e->colour[1] & 0xFF, e->colour[2] & 0xFF));
      FillRect(dc, &rc, brush);
      DeleteObject(brush);
    } else if (e->kind == kSwatchMaterial) {
      char relative[kTexturePathBytes] = "";
      GetTextureImagePath(e->material, relative, sizeof relative);
      if (relative[0]) std::snprintf(path, sizeof path, "%s\\TEXTURES\\%s", folder.c_str(), relative);
    } else if (e->kind == kSwatchCustomTexture && e->itemName) {
      std::snprintf(path, sizeof path, "%s\\TEXTURES\\CustomTextures\\%s", folder.c_str(), e->itemName);
    }
    if (path[0]) DrawBitmapFileStretched(dc, path, rc.right - rc.left, rc.bottom - rc.top, 0, 0);
  }
  EndPaint(window, &ps);
}

}  // namespace

LRESULT PaletteEntryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_KEYDOWN:
      HandlePlanKeyDown(wParam, lParam);
      return 0;
    case WM_DESTROY:
      if (PaletteEntry* e = SwatchEntry(window)) {
        // The strings come from the C heap and the entry from new, hence the different releases.
        // Clearing the slot afterwards keeps SwatchEntry from handing out the freed entry.
        std::free(e->itemName);
        std::free(e->paintFile);
        delete e;
        SetWindowLongPtr(window, 0, 0);
      }
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
