#include "materials/palette_bar.h"

#include <cstring>
#include <string>

#include "core/design.h"
#include "core/palettes.h"
#include "files/undo_push.h"
#include "materials/design_palettes.h"
#include "materials/palette_dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "services/frame_panes.h"
#include "services/pane_edges.h"
#include "services/program_services.h"
#include "services/vivascope_status_bar.h"
#include "view3d/design_model.h"
#include "services/view3d_window.h"
#include "view3d/window/view_services.h"
#include "view3d/window/vivascope_frame.h"

// The palette bar window does not exist yet: there is nothing to lay out.
void LayoutPaletteBar(int) {}
// Not built yet: the palette bar shows no swatches.
void LayoutPaletteEntries() {}

namespace {

constexpr int kDropArrowBitmap = 100;

int ScrollWidth() {
  const int s = GetSystemMetrics(SM_CXVSCROLL);
  return s < 1 ? 15 : s;
}

int ButtonTop() { return PaletteEditModeOn ? 1 : 29; }

void Redraw(HWND window) {
  if (window) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

}  // namespace

RECT PaletteNameButtonRect(HWND frame) {
  RECT rc{0, 0, 0, 0};
  if (frame) GetClientRect(frame, &rc);
  const int top = ButtonTop();
  return RECT{rc.right - ScrollWidth() - 104, top, rc.right - 2, top + 16};
}

RECT PaletteNameButtonHitRect(HWND frame) {
  RECT r = PaletteNameButtonRect(frame);
  ++r.left;
  return r;
}

void DrawPaletteNameButton(HDC dc, HWND frame, int state) {
  const PaletteRecord* palette = GetActivePalette();
  if (!dc || !frame || !ViewPaletteBarWindow || !IsWindowVisible(ViewPaletteBarWindow) || !palette) return;
  RECT client;
  GetClientRect(frame, &client);
  const int S = ScrollWidth();
  const int faceTop = PaletteEditModeOn ? 1 : 30;
  const RECT face{client.right - S - 102, faceTop, client.right - 3, faceTop + 16};
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &face, brush);
  DeleteObject(brush);

  const RECT button = PaletteNameButtonRect(frame);
  const int buttonWidth = button.right - button.left;
  std::string name(palette->name, strnlen(palette->name, sizeof palette->name));
  while (MeasureTextWidth(dc, name.c_str()) > buttonWidth - 14 && name.size() >= 6) {
    name.resize(name.size() - 2);
    name.replace(name.size() - 3, 3, "...");
  }
  const int width = MeasureTextWidth(dc, name.c_str());
  const int centre = (button.left + button.right) / 2;
  const int shift = state == 1 ? 0 : 1;
  const UINT oldAlign = SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  TextOut(dc, centre - width / 2 - 2 + shift, button.top + 12 + shift, name.c_str(), static_cast<int>(name.size()));
  SetBkMode(dc, oldMode);
  SetTextAlign(dc, oldAlign);
  DrawBitmapResourceAt(dc, kDropArrowBitmap, button.right - 10 + shift, button.top + 6 + shift);
  if (state == 1) DrawRaisedEdge(frame, dc, &button);
  else if (state == 2) DrawSunkenEdge(frame, dc, &button);
}

void ShowPaletteMenu() {
  HWND bar = ViewPaletteBarWindow;
  if (!bar || !ActiveDesign || !ActiveDesign->settings || TheProgram().folder.empty()) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  int position = 0;
  for (PaletteRecord* p = ActiveDesign->palettes; p; p = p->next, ++position) {
    const std::string name(p->name, strnlen(p->name, sizeof p->name));
    AppendMenu(menu, MF_STRING, kPaletteMenuFirst + position, name.c_str());
    if (p->selected) CheckMenuItem(menu, position, MF_BYPOSITION | MF_CHECKED);
  }
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, kPaletteMenuSaveAs, "Save Palette As...");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, kPaletteMenuImport, "Import Palette...");
  AppendMenu(menu, MF_STRING, kPaletteMenuExport, "Export Palette...");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, kPaletteMenuOrganize, "Organize Palettes...");

  RECT barClient;
  GetClientRect(bar, &barClient);
  POINT at{barClient.right + ScrollWidth() + 2, barClient.top - 3};
  ClientToScreen(bar, &at);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, VivascopeWindow, nullptr));

  auto refreshUsers = [] {
    RefreshAllPaletteUsers();
    RequestViewRedraw();
  };
  if (chosen >= kPaletteMenuFirst && chosen < kPaletteMenuFirst + static_cast<UINT>(position)) {
    char text[256] = "";
    GetMenuString(menu, chosen, text, sizeof text, MF_BYCOMMAND);
    const PaletteRecord* active = GetActivePalette();
    if (!active || std::strncmp(active->name, text, sizeof active->name) != 0) {
      SelectPaletteByName(text);
      Redraw(VivascopeWindow);
      refreshUsers();
    }
  } else if (chosen == kPaletteMenuSaveAs) {
    if (SavePaletteAs()) Redraw(VivascopeWindow);
  } else if (chosen == kPaletteMenuImport) {
    if (ImportPalette()) {
      Redraw(VivascopeWindow);
      refreshUsers();
    }
  } else if (chosen == kPaletteMenuExport) {
    ExportPalette();
  } else if (chosen == kPaletteMenuOrganize) {
    PaletteOrganizerDeletedActive = false;
    ShowPalettesDialog();
    Redraw(VivascopeWindow);
    LayoutPaletteEntries();
    if (PaletteOrganizerDeletedActive) refreshUsers();
    PushUndoState("Organize Palettes");
  }
  DestroyMenu(menu);
}
