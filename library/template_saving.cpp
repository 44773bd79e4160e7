/*
 * Writes the selected objects of the design as a template of three files that share a folder and a
 * base name. SaveSelectionAsTemplate drives it: the dialog fills the two global texts, the paths
 * are built from them and the current category, and then the object data, the info file and the
 * preview are written in that order. The order matters because drawing the preview clears the
 * selection that the data file and the zoom fit depend on. When a later file fails, the ones
 * before it are deleted, so a template is not left in part.
 */
#include "library/template_saving.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/geometry/plan_zoom.h"
#include "core/program/program_identity.h"
#include "core/records/selection.h"
#include "files/design_file.h"
#include "library/category_menu.h"
#include "library/library_state.h"
#include "library/organizers/organizer_lists.h"
#include "plan/plan_canvas.h"
#include "plan/plan_paint.h"
#include "plan/plan_redraw.h"
#include "plan/plan_view.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/ui.h"
#include "services/dialog_fields.h"
#include "services/drawing.h"
#include "services/program_services.h"

std::string TemplateName;
std::string TemplateDescription;

namespace {

constexpr int kReselectWithMarks = 8001;
constexpr const char* kInfoSaveError =
    "An error was encountered while attempting to save the Tarvo template info file.  Make sure this file's "
    "attributes are not set to Read Only, and that the file location is not located on a Read Only "
    "device.\n\nUse the Save As menu option to save this file in a different location.";

// Reads the current category at each call. The save calls it after the dialog closes, so a
// category picked there decides the folder.
std::string TemplateFolder() {
  return casarix::GetProgramFolder() + "\\Templates\\" + CurrentCategory(kCmdLibraryTemplates);
}

bool AnythingSelected() {
  for (LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next)
    for (ObjectRecord* o = layer->firstObject; o; o = o->next)
      if (IsObjectSelected(o)) return true;
  return false;
}

// UpdateWindow paints at once instead of waiting for the message loop, so the canvas already shows
// the changed switches when the caller goes on.
void RepaintCanvasNow() {
  if (!ActivePlanCanvas) return;
  InvalidateRect(ActivePlanCanvas, nullptr, TRUE);
  UpdateWindow(ActivePlanCanvas);
}

// Results are ignored: a path that was never created simply fails to delete.
void RemoveFiles(const std::vector<std::string>& paths) {
  for (const std::string& p : paths) DeleteFile(p.c_str());
}

// The selection's view rectangle at the current zoom; the plan bounds when nothing is selected.
void SelectionRect(DesignSettings* s, float rect[4]) {
  // The order is top, left, bottom, right. The rectangle starts inside out, so the first extent
  // found replaces every side; sides still beyond 30000 afterwards mean that nothing was
  // accumulated.
  rect[0] = rect[1] = 32000;
  rect[2] = rect[3] = -32000;
  AccumulateLevelViewExtents(ActiveDesign->firstFloor, true, rect, false, false);
  if (rect[0] > 30000 || rect[1] > 30000 || rect[2] < -30000 || rect[3] < -30000) {
    rect[0] = s->planTop, rect[1] = s->planLeft, rect[2] = s->planBottom, rect[3] = s->planRight;
  }
}

bool WriteBmp(const char* path, int width, int height, const std::vector<uint8_t>& pixels) {
  // BMP rows are padded to a multiple of four bytes: width 100 gives 2431 / 32 = 75 words, 300
  // bytes; width 101 gives 76 words, 304 bytes.
  const uint32_t rowBytes = ((uint32_t(width) * 24 + 31) / 32) * 4;
  const uint32_t imageBytes = rowBytes * uint32_t(height);
  uint8_t header[54] = {};
  // Copied with memcpy because several header fields, such as the 32-bit one at offset 2, are not
  // aligned for a direct store.
  const auto put16 = [&](int at, uint16_t v) { std::memcpy(header + at, &v, 2); };
  const auto put32 = [&](int at, uint32_t v) { std::memcpy(header + at, &v, 4); };
  put16(0, 0x4D42);
  put32(2, imageBytes + 54);
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(width));
  // A positive height means the rows run from the bottom up, the same order CapturePlanToBmp asks
  // GetDIBits for.
  put32(22, uint32_t(height));
  put16(26, 1);
  put16(28, 24);
  put32(34, imageBytes);
  // Checked before the file is opened, so a buffer of the wrong size neither creates nor truncates
  // a file.
  if (pixels.size() != imageBytes) return false;
  FILE* f = std::fopen(casarix::ResolvePathForWriting(path).c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(header, 1, sizeof header, f) == sizeof header;
  ok = ok && std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
  // fclose comes first in the expression so that the file is closed even after a failed write. Its
  // result counts because buffered bytes may only reach the disk here.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

}  // namespace

// Only the size of the rectangle is used, not its position; the square is laid around the logical
// origin. A client 200 wide and 300 high gives side 200, the corner (-100, -86) and the bottom at
// 114.
RECT PlanPreviewSquare(const RECT& c) {
  const int s = std::min(int(c.right - c.left), int(c.bottom - c.top) - 29);
  const int x = -s / 2, y = -s / 2 + 14;
  return RECT{x, y, x + s, y + s};
}

INT_PTR CALLBACK CreateTemplateDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      SetWindowText(dialog, LookupUiText("Save Template To Category"));
      SetDlgItemText(dialog, kTemplateCategoryButton, CurrentCategory(kCmdLibraryTemplates).c_str());
      // Empty texts are replaced in the globals themselves, so the prompts stay there even when
      // the dialog is cancelled.
      if (TemplateName.empty()) TemplateName = LookupUiText("Template Name");
      if (TemplateDescription.empty()) TemplateDescription = LookupUiText("Template Description");
      SetDlgItemText(dialog, kTemplateNameEdit, TemplateName.c_str());
      SetDlgItemText(dialog, kTemplateDescriptionEdit, TemplateDescription.c_str());
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          // Room for 250 characters and the terminator; longer input is cut. The globals change
          // only on OK, so Cancel drops what was typed since the dialog opened.
          char text[251] = {};
          GetDlgItemText(dialog, kTemplateNameEdit, text, sizeof text);
          TemplateName = text;
          GetDlgItemText(dialog, kTemplateDescriptionEdit, text, sizeof text);
          TemplateDescription = text;
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kTemplateCategoryButton: ChooseTemplateCategory(dialog, kTemplateCategoryButton); return FALSE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int AskTemplateDetails() {
  if (!ActiveSettings()) return 0;
  // DialogBoxParam gives -1 when the dialog cannot be created; comparing with 1 turns that into
  // the same 0 as Cancel.
  return DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(kCreateTemplateDialogId), TheProgram().frame,
                        CreateTemplateDialogProc, 0) == 1
             ? 1
             : 0;
}

void ChooseTemplateCategory(HWND dialog, int buttonId) {
  HWND button = GetDlgItem(dialog, buttonId);
  if (!button) return;
  RECT r{};
  GetWindowRect(button, &r);
  // LibraryKind is switched to templates just while the menu is built, and put back before the
  // null check so that every way out leaves it as it was.
  const int16_t kind = LibraryKind;
  LibraryKind = kCmdLibraryTemplates;
  HMENU menu = BuildCategoryMenu(CurrentCategory(kCmdLibraryTemplates).c_str(), CategoryTable(kCmdLibraryTemplates));
  LibraryKind = kind;
  if (!menu) return;
  // TPM_RETURNCMD hands back the chosen id, or 0 when the menu is dismissed, instead of posting a
  // command to the button. The menu's right edge sits at the button's middle.
  const int id = int(TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_RETURNCMD, (r.left + r.right) / 2, r.bottom, 0, button,
                                    nullptr));
  DestroyMenu(menu);
  if (const char* category = CategoryOfCommand(kCmdLibraryTemplates, id)) {
    CurrentCategory(kCmdLibraryTemplates) = category;
    SetWindowText(button, category);
  }
}

// Works in two passes, since the selection's rectangle depends on the zoom: measure at a known
// zoom and set the fitting one, then measure again and scroll to the centre. With a null canvas
// the view is only reset.
void FitPlanViewToSelection(HWND canvas, bool selectedOnly) {
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  s->planZoom = s->zoomValueA = 0.6f;
  ResetPlanView();
  InvalidatePlanView();
  if (!canvas) return;
  ApplyOperationToLayers(ActiveDesign->firstFloor, selectedOnly, kReselectWithMarks, nullptr);
  float rect[4];
  SelectionRect(s, rect);
  // A margin that adds 15 units to both the width and the height.
  rect[0] -= 5, rect[1] -= 5, rect[2] += 10, rect[3] += 10;
  const float width = rect[3] - rect[1], height = rect[2] - rect[0];
  RECT client{};
  GetClientRect(canvas, &client);
  const int side = std::min(int(client.right - client.left), int(client.bottom - client.top) - 25);
  // The smaller of the two quotients is taken so that both directions fit: with side 300 and a
  // scaled size of 100 by 50 the candidates are 3 and 6, and 3 wins. Empty sizes skip the step and
  // keep the starting zoom.
  if (width > 0 && height > 0 && side > 0) {
    // The rectangle is in the view's units at the current zoom.
    const float zoom = std::min(float(side) / ScaleFromScreen(width), float(side) / ScaleFromScreen(height));
    if (zoom > 0.0f) {
      s->planZoom = zoom;
      // Clamping may change planZoom, so zoomValueA is copied from it afterwards; copying the raw
      // zoom could leave the two different.
      ClampViewZoom(s);
      s->zoomValueA = s->planZoom;
    }
  }
  InvalidatePlanView();
  SelectionRect(s, rect);
  // The middle of the rectangle measured at the new zoom: left 20 and right 120 give 70.
  const int dx = int(rect[1] + (rect[3] - rect[1]) / 2), dy = int(rect[0] + (rect[2] - rect[0]) / 2);
  ScrollPlanAxis(ActiveDesign->horizontalScrollBar, canvas, 0, dx, 0, true);
  ScrollPlanAxis(ActiveDesign->verticalScrollBar, canvas, 1, dy, 0, true);
  InvalidatePlanView();
}

bool CapturePlanToBmp(const char* path, int width, int height) {
  if (!ActiveSettings() || !path || !ActivePlanCanvas || width <= 0 || height <= 0) return false;
  // The plan is drawn into a surface of its own, so that nothing on the screen comes with it.
  HBITMAP oldPlan = nullptr;
  HDC plan = CreateOffscreenDC(ActivePlanCanvas, &oldPlan, true);
  if (!plan) return false;
  HDC canvasDC = GetDC(ActivePlanCanvas);
  RECT client{};
  GetClientRect(ActivePlanCanvas, &client);
  // The fill, the painting and PlanPreviewSquare work in logical units, so the pixel rectangle is
  // converted through the canvas's own mapping.
  DPtoLP(canvasDC, reinterpret_cast<POINT*>(&client), 2);
  FillRect(plan, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  PaintPlanView(plan, &client, kDrawAll);
  HDC small = CreateCompatibleDC(canvasDC);
  HBITMAP picture = CreateCompatibleBitmap(canvasDC, width, height);
  ReleaseDC(ActivePlanCanvas, canvasDC);
  HGDIOBJ oldPicture = SelectObject(small, picture);
  const RECT square = PlanPreviewSquare(client);
  StretchBlt(small, 0, 0, width, height, plan, square.left, square.top, square.right - square.left,
             square.bottom - square.top, SRCCOPY);
  // GetDIBits requires that the bitmap is not selected into a device context.
  SelectObject(small, oldPicture);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // Uses the same row padding as WriteBmp, which refuses a buffer of another size: 100 by 100
  // takes 300 * 100 = 30000 bytes.
  std::vector<uint8_t> pixels(size_t(((width * 24 + 31) / 32) * 4) * size_t(height));
  const bool read = GetDIBits(small, picture, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS) == height;
  // Everything is released before the result is looked at, so the failure path needs no cleanup of
  // its own.
  DeleteObject(picture);
  DeleteDC(small);
  FreeOffscreenDC(plan, oldPlan);
  if (!read || !WriteBmp(path, width, height, pixels)) {
    MessageBeep(0);
    return false;
  }
  return true;
}

bool WritePlanPreview(const char* path, int width, int height) {
  DesignSettings* s = ActiveSettings();
  if (!s || !path || !ActivePlanCanvas || casarix::GetProgramFolder().empty()) return false;
  // Kept so that the three switches can be put back whether or not the capture succeeds.
  const uint8_t grid = s->gridVisible, trace = s->traceImageVisible, ruler = ActiveDesign->measurixShown;
  s->gridVisible = 0;
  s->traceImageVisible = 0;
  ActiveDesign->measurixShown = 0;
  // The selection is not restored afterwards; whatever needs it has to run before this method.
  SetListSelection(ActiveDesign->firstFloor, 2, true);
  const bool written = CapturePlanToBmp(path, width, height);
  s->gridVisible = grid;
  s->traceImageVisible = trace;
  ActiveDesign->measurixShown = ruler;
  RepaintCanvasNow();
  return written;
}

bool SaveSelectionAsTemplate() {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return false;
  if (!AnythingSelected()) {
    MessageBox(nullptr, LookupUiText("There is nothing selected to create a template file."), ProgramTitle,
               MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return false;
  }
  std::string data;
  // Left by Cancel, by a free name or by Yes to replacing. A refused name or a No opens the dialog
  // again, with the typed texts still in the globals.
  for (;;) {
    if (!AskTemplateDetails()) return false;
    if (!IsPlainItemName(TemplateName)) continue;
    data = TemplateFolder() + "\\" + TemplateName + ".qtf";
    if (GetFileAttributes(data.c_str()) == INVALID_FILE_ATTRIBUTES) break;
    if (MessageBox(TheProgram().frame, LookupUiText("This Template already exist. Replace it?"),
                   LookupUiText("Overwrite Template?"), MB_YESNO) == IDYES)
      break;
  }
  // Swaps the last three characters and keeps the full stop: "Patio.qtf" becomes "Patio.QTD".
  const std::string info = data.substr(0, data.size() - 3) + "QTD";
  const std::string preview = data.substr(0, data.size() - 3) + "QTP";
  // The unfinished-save flag is up only while the files are written.
  SavePendingFlag = true;
  if (!StoreSelectionTemplateFile(data.c_str())) {
    SavePendingFlag = false;
    ShowDesignSaveError();
    return false;
  }
  // The second write is skipped when the first fails; either failure also removes the data file
  // already written.
  if (!WritePrivateProfileString("Description", "ObjectName", TemplateName.c_str(), info.c_str()) ||
      !WritePrivateProfileString("Description", "ObjectDescription", TemplateDescription.c_str(), info.c_str())) {
    SavePendingFlag = false;
    RemoveFiles({data, info});
    MessageBox(nullptr, LookupUiText(kInfoSaveError), LookupUiText("File Save Error"),
               MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return false;
  }
  const uint8_t dimensions = s->autoDimensioning, callouts = s->openingCallouts;
  // Both stay off through the fit and the capture, and are restored before the result is examined.
  s->autoDimensioning = 0;
  s->openingCallouts = 0;
  RepaintCanvasNow();
  InvalidatePlanView();
  // Has to come before WritePlanPreview, which clears the selection; without one the fit would
  // fall back to the plan bounds.
  FitPlanViewToSelection(ActivePlanCanvas, true);
  const bool previewed = WritePlanPreview(preview.c_str(), 100, 100);
  s->autoDimensioning = dimensions;
  s->openingCallouts = callouts;
  InvalidatePlanView();
  SavePendingFlag = false;
  if (!previewed) {
    RemoveFiles({data, info, preview});
    MessageBox(nullptr, LookupUiText("The template's preview could not be written, so the template was not saved."),
               ProgramTitle, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return false;
  }
  // Emptied only on full success, so that after a failure the next dialog offers the same texts
  // again.
  TemplateName.clear();
  TemplateDescription.clear();
  return true;
}
