/*
 * Shows and edits the defaults the bay tool works with: width, depth and style. It reads and
 * writes BayDefaults alone and ignores the object given to a fill, so a selected wall is not
 * changed from here. Typed sizes are checked and stored in the page procedure, while the style
 * comes from a popup menu of pictures and is shown as the image on the style button.
 */
#include "pages/bay_wall_page.h"

#include "core/records/design.h"
#include "core/geometry/plan_view_state.h"
#include "services/dialog_fields.h"
#include "pages/property_fields.h"
#include "pages/wall_family_values.h"
#include "plan/plan_canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

using namespace BayWallPage;


// Kept because the button holds only a bitmap handle, not the resource id; 0 until a style has
// first been shown.
int g_picture = 0;

void SetStylePicture(HWND page, int16_t style) {
  g_picture = kStylePictures + (style == 1 ? 1 : 0);
  HBITMAP picture = LoadBitmap(ProgramResources(), MAKEINTRESOURCE(g_picture));
  HGDIOBJ old = reinterpret_cast<HGDIOBJ>(
      SendDlgItemMessage(page, kStyle, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
  // BM_SETIMAGE gives back the picture it replaces and leaves it to the caller, so without this
  // each fill would leak a bitmap.
  if (old && old != picture) DeleteObject(old);
}

void FocusPlan() {
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
}

// The menu ids are the picture ids, kStylePictures + n for style n, so subtracting kStylePictures
// from the choice gives the style. TPM_RETURNCMD returns the id directly instead of sending
// WM_COMMAND; a dismissed menu returns 0 and the style stays.
void ChooseStyle(HWND page) {
  BayToolDefaults& bay = BayDefaults();
  HMENU menu = CreatePopupMenu();
  HBITMAP pictures[2];
  for (int n = 0; n < 2; ++n) {
    if (n > 0) AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    pictures[n] = LoadBitmap(ProgramResources(), MAKEINTRESOURCE(kStylePictures + n));
    AppendMenu(menu, MF_BITMAP | (bay.style == n ? MF_CHECKED : MF_UNCHECKED), kStylePictures + n,
               reinterpret_cast<LPCSTR>(pictures[n]));
  }
  TPMPARAMS params{sizeof(TPMPARAMS), {}};
  // The button's rectangle serves twice: the menu's right edge meets its left edge at mid height,
  // and as rcExclude it is the area the menu should not cover.
  GetWindowRect(GetDlgItem(page, kStyle), &params.rcExclude);
  const UINT choice = static_cast<UINT>(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTALIGN | TPM_VCENTERALIGN,
                                                         params.rcExclude.left,
                                                         (params.rcExclude.top + params.rcExclude.bottom) / 2,
                                                         TheProgram().frame, &params));
  DestroyMenu(menu);
  // Destroying a menu does not free the bitmaps of its items, and they must last as long as the
  // menu shows them.
  for (HBITMAP picture : pictures)
    if (picture) DeleteObject(picture);
  if (choice == static_cast<UINT>(kStylePictures) || choice == static_cast<UINT>(kStylePictures + 1)) {
    bay.style = static_cast<int16_t>(choice - kStylePictures);
    SetStylePicture(page, bay.style);
  }
  FocusPlan();
}

}  // namespace

int BayWallPageStylePicture() { return g_picture; }

void FillBayWallPropertyPage(HWND page, ObjectRecord*, bool) {
  DesignSettings* s = ActiveSettings();
  if (!page || !ActiveDesign || !s) return;
  const BayToolDefaults& bay = BayDefaults();
  SetPropertyEditValue(kWidth, bay.width, s, page, 1);
  SetPropertyEditValue(kDepth, bay.depth, s, page, 1);
  SetStylePicture(page, bay.style);
  FocusPlan();
}

HWND CreateBayWallPropertyPage() {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), "PROP_BAYWALL", TheProgram().frame, BayWallPropertyPageProc);
}

INT_PTR BayWallPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: PlacePropertyPage(page); return TRUE;
    case WM_COMMAND: {
      DesignRecord* design = ActiveDesign;
      if (!design || !design->settings || !design->workingFloor) return 0;
      const int control = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (control == kWidth || control == kDepth) {
        if (!HandlePropertyEdit(page, control, code, design->settings, kPropertyLength)) return 0;
        const float v = GetDialogLength(page, control);
        // Both limits are excluded, so 0.01 and 10000 are refused. Written as a negated range, the
        // test also refuses a NaN, which fails every comparison.
        if (!(v > 0.01f && v < 10000.0f)) {
          RefusePropertyInput(page, control);
          return 0;
        }
        (control == kWidth ? BayDefaults().width : BayDefaults().depth) = v;
        InvalidatePlanView();
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        FocusPlan();
      } else if (control == kStyle && code == BN_CLICKED) {
        ChooseStyle(page);
      }
      return 0;
    }
    default: return 0;
  }
}
