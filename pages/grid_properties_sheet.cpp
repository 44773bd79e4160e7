/*
 * Runs a two-page property sheet over the active design's plan grid: one page edits the four
 * spacings and the minor lines switch, the other picks the grid style with a drawn preview.
 * ShowGridPropertiesSheet puts the settings in SheetSettings while PropertySheet runs, and both
 * page procedures take them from there and handle nothing when it is null. Edits wait in the
 * controls, or in GridStyleChoice for the style, until PSN_APPLY writes them to the settings, so
 * Cancel has nothing to undo.
 */
#include "pages/grid_properties_sheet.h"

#include "core/records/design.h"
#include "core/text/format.h"
#include "core/text/localisation.h"
#include "core/program/profile/pages.h"
#include "services/dialog_fields.h"
#include "pages/modal_dialogs.h"
#include "plan/plan_settings.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

int16_t GridStyleChoice = 1;

namespace {

constexpr int kSpacingFields[4] = {7, 8, 9, 10};  // grid horizontal, vertical; snap horizontal, vertical
constexpr int kMinorLines = 50;
constexpr int kDots = 3000, kLines = 3001, kPreview = 3002;
constexpr float kLargestSpacing = 500.0f;

DesignSettings* SheetSettings = nullptr;

// A notification's answer travels in DWLP_MSGRESULT, and Windows reads it only if the procedure
// then returns TRUE.
void Answer(HWND page, LRESULT result) { SetWindowLongPtr(page, DWLP_MSGRESULT, result); }

// Indices follow kSpacingFields: 0 and 1 are the grid spacings, 2 and 3 the snap increments, so i
// = 3 is snapIncrement[1]. Both orders must change together.
float* Spacing(DesignSettings* s, int i) { return i < 2 ? &s->gridSpacing[i] : &s->snapIncrement[i - 2]; }

// Every spacing field holds a length; the first that does not is refused.
bool SpacingsAreLengths(HWND page) {
  for (int field : kSpacingFields) {
    // Reset for each field, so that one good field cannot vouch for the next.
    bool valid = false;
    GetDialogLength(page, field, &valid);
    if (!valid) return RefuseField(page, field, "Please enter a length for each grid spacing.");
  }
  return true;
}

// OK: the four spacings and the minor lines switch, each spacing kept between the smallest the
// measuring system shows (1/16 inch or 1 cm) and 500 inches.
void ApplySpacings(HWND page, DesignSettings* s) {
  // Read without a validity flag: the caller must have passed SpacingsAreLengths first.
  for (int i = 0; i < 4; ++i) *Spacing(s, i) = GetDialogLength(page, kSpacingFields[i]);
  if (CurrentPagesProfile().gridPageMinorLines)
    ShowMinorGridLines(s) = IsDlgButtonChecked(page, kMinorLines) == BST_CHECKED ? 1 : 0;
  // With the English readout a spacing of 0.01 ends as 0.0625, and one of 600 as 500.
  const float smallest = s->readoutSystem == kReadoutEnglish ? 0.0625f : 0.3937f;
  for (int i = 0; i < 4; ++i) ClampLengthToRange(Spacing(s, i), smallest, kLargestSpacing);
}

}  // namespace

INT_PTR CALLBACK GridSpacingPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
  DesignSettings* s = SheetSettings;
  if (!s) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(GetParent(page));
      // Filled from last to first, so field 7, the only one given a final argument of 1, is set
      // last.
      for (int i = 3; i >= 0; --i) SetDialogLength(page, kSpacingFields[i], *Spacing(s, i), i == 0 ? 1 : 0);
      if (CurrentPagesProfile().gridPageMinorLines) SetDialogCheck(page, kMinorLines, ShowMinorGridLines(s) ? 1 : 0);
      return FALSE;
    case WM_NOTIFY: {
      const NMHDR* note = reinterpret_cast<const NMHDR*>(lParam);
      // Answering TRUE here keeps the page active, so the user cannot switch pages over a text
      // that is not a length.
      if (note->code == PSN_KILLACTIVE) {
        Answer(page, SpacingsAreLengths(page) ? FALSE : TRUE);
        return TRUE;
      }
      if (note->code == PSN_APPLY) {
        if (!SpacingsAreLengths(page)) {
          Answer(page, PSNRET_INVALID);
          return TRUE;
        }
        ApplySpacings(page, s);
        Answer(page, PSNRET_NOERROR);
        return TRUE;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

void DrawGridStylePreview(HDC dc, const RECT& area, int16_t style) {
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  if (style == 1) {
    // The bottom edge is excluded: an area 25 pixels high from 0 gets lines at 0, 10 and 20. Any
    // style but 1 and 2 leaves the framed white box empty.
    for (int y = area.top; y < area.bottom; y += 10) {
      MoveToEx(dc, area.left, y, nullptr);
      LineTo(dc, area.right, y);
    }
    for (int x = area.left; x < area.right; x += 10) {
      MoveToEx(dc, x, area.top, nullptr);
      LineTo(dc, x, area.bottom);
    }
  } else if (style == 2) {
    for (int y = area.top; y < area.bottom; y += 10)
      for (int x = area.left; x < area.right; x += 10) SetPixel(dc, x, y, RGB(0, 0, 0));
  }
  SelectObject(dc, oldPen);
}

INT_PTR CALLBACK GridStylePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  DesignSettings* s = SheetSettings;
  if (!s) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      GridStyleChoice = s->gridStyle;
      if (GridStyleChoice == 1) CheckDlgButton(page, kLines, BST_CHECKED);
      else if (GridStyleChoice == 2) CheckDlgButton(page, kDots, BST_CHECKED);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id != kDots && id != kLines) return FALSE;
      const int16_t choice = id == kDots ? 2 : 1;
      // Clicking the style already chosen skips the repaint of the preview.
      if (choice != GridStyleChoice) {
        SetRadioChoice(page, id, kDots, kLines);
        GridStyleChoice = choice;
        InvalidateRect(GetDlgItem(page, kPreview), nullptr, TRUE);
      }
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (wParam != kPreview || !item || !item->hDC || !item->hwndItem || item->itemAction == ODA_FOCUS) return TRUE;
      RECT area{};
      GetClientRect(item->hwndItem, &area);
      DrawGridStylePreview(item->hDC, area, GridStyleChoice);
      return TRUE;
    }
    case WM_NOTIFY:
      if (reinterpret_cast<const NMHDR*>(lParam)->code != PSN_APPLY) return FALSE;
      // Windows sends PSN_APPLY only to pages it has created. If the style page was never opened,
      // gridStyle stays as it is and an older GridStyleChoice cannot reach it.
      s->gridStyle = GridStyleChoice;
      Answer(page, PSNRET_NOERROR);
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR ShowGridPropertiesSheet(DLGPROC spacingPage) {
  DesignSettings* s = ActiveSettings();
  if (!s) return 0;
  PROPSHEETPAGE pages[2]{};
  const int templates[2] = {kGridSpacingPageId, kGridStylePageId};
  const DLGPROC procs[2] = {spacingPage, GridStylePageProc};
  for (int i = 0; i < 2; ++i) {
    pages[i].dwSize = sizeof pages[i];
    pages[i].dwFlags = PSP_DEFAULT;
    pages[i].hInstance = ProgramResources();
    pages[i].pszTemplate = MAKEINTRESOURCE(templates[i]);
    pages[i].pfnDlgProc = procs[i];
  }
  PROPSHEETHEADER header{};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW;
  header.hwndParent = TheProgram().frame;
  header.hInstance = ProgramResources();
  header.pszCaption = LookupUiText("Grid Properties");
  header.nPages = 2;
  header.nStartPage = 0;
  header.ppsp = pages;
  // Must be set before PropertySheet, which creates the pages and sends their WM_INITDIALOG before
  // it returns.
  SheetSettings = s;
  const INT_PTR result = PropertySheet(&header);
  SheetSettings = nullptr;
  // A failure (-1) and a Cancel (0) both come back as 0.
  return result > 0 ? result : 0;
}
