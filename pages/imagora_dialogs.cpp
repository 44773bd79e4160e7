/*
 * Runs two modal dialogs for image panels, one for size and mirror and one that shows the
 * picture's path, and resizes a panel about its centre. EditImagePanelProperties puts the panel's
 * size into g_work, the dialog procedure shows and replaces those values, and only after OK are
 * they converted back to plan points and written to the panel, so Cancel leaves it as it was. The
 * work record is shared, so width and height must be filled before ShowImagoraPropertiesDialog is
 * called.
 */
#include "pages/imagora_dialogs.h"

#include "builders/roof_cutouts.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/program/program_identity.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/text/units.h"
#include "services/dialog_fields.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "view3d/render_items.h"

#include <cmath>
#include <cstdio>

namespace {

// What the properties dialog works with while it runs (it is modal).
struct ImagoraWork {
  float width = 0, height = 0;  // inches
  // A request to turn the panel from its present facing, not the facing itself, so it starts at 0
  // each time.
  int16_t flip = 0;
  const DesignSettings* settings = nullptr;
};
ImagoraWork g_work;

void Refuse(const char* message) {
  MessageBox(nullptr, LookupUiText(message), LookupUiText(ProgramTitle), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

}  // namespace

void FormatImagoraLength(float inches, const DesignSettings* settings, char* text, size_t size) {
  if (settings && settings->readoutSystem == kReadoutMetric) {
    std::snprintf(text, size, "%0.2f m.", inches / 39.37);
    return;
  }
  long feet = long(inches / 12.0f);
  long rest = long(std::lround((inches / 12.0f - float(feet)) * 12.0f));
  // Rounding can fill up a foot: 23.7 inches is 1 foot and 11.7, which rounds to 12, and the carry
  // makes it 2'-0" instead of 1'-12".
  if (rest == 12) ++feet, rest = 0;
  if (feet != 0) std::snprintf(text, size, "%ld'-%ld\"", feet, rest);
  else std::snprintf(text, size, "%ld\"", rest);
}

INT_PTR CALLBACK ImagoraPropertiesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      g_work.flip = 0;
      CheckDlgButton(dialog, kImagoraFlip, BST_UNCHECKED);
      char text[64];
      FormatImagoraLength(g_work.width, g_work.settings, text, sizeof text);
      SetDlgItemText(dialog, kImagoraWidth, text);
      FormatImagoraLength(g_work.height, g_work.settings, text, sizeof text);
      SetDlgItemText(dialog, kImagoraHeight, text);
      SetFocus(GetDlgItem(dialog, kImagoraWidth));
      SendDlgItemMessage(dialog, kImagoraWidth, EM_SETSEL, 0, -1);
      // FALSE tells Windows that the focus has been set here; TRUE would let it choose the control
      // itself.
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kImagoraFlip:
          g_work.flip = g_work.flip ? 0 : 1;
          CheckDlgButton(dialog, kImagoraFlip, g_work.flip ? BST_CHECKED : BST_UNCHECKED);
          return TRUE;
        case IDOK: {
          g_work.flip = IsDlgButtonChecked(dialog, kImagoraFlip) == BST_CHECKED ? 1 : 0;
          const float width = GetDialogLength(dialog, kImagoraWidth);
          // Returning without EndDialog keeps the dialog open for another try. The negated test
          // refuses a NaN as well as zero and less.
          if (!(width > 0)) {
            Refuse("The Imagora Width must be greater than zero.");
            return TRUE;
          }
          const float height = GetDialogLength(dialog, kImagoraHeight);
          if (!(height > 0)) {
            Refuse("The Imagora Height must be greater than zero.");
            return TRUE;
          }
          // Stored only after both fields have passed, so a refused entry never leaves half a new
          // size behind.
          g_work.width = width, g_work.height = height;
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int ShowImagoraPropertiesDialog(DesignSettings* settings) {
  if (!settings) return 0;
  g_work.settings = settings;
  const INT_PTR r = DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(kImagoraPropertiesDialog), TheProgram().frame,
                                   ImagoraPropertiesDialogProc, 0);
  // DialogBoxParam gives -1 when the dialog cannot be opened, and that counts as Cancel.
  return r == 1 ? 1 : 0;
}

void SetImagePanelWidth(ObjectRecord* panel, float planWidth) {
  OutlinePoint* a = panel ? panel->firstPoint : nullptr;
  OutlinePoint* b = a ? a->next : nullptr;
  if (!b) return;
  // The middle is taken before either end is moved, as both new ends are measured from it. From
  // (0, 0) and (100, 0) with a width of 50, the middle is 50 and the offset 25, which gives 25 and
  // 75. Using the old angle keeps the direction.
  const float mx = (a->position[0] + b->position[0]) / 2, mz = (a->position[2] + b->position[2]) / 2;
  float length = 0, dx = 0, dz = 0;
  const float angle = PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], &length);
  OffsetByPolar(angle, planWidth / 2, &dx, &dz);
  a->position[0] = mx - dx, a->position[2] = mz - dz;
  b->position[0] = mx + dx, b->position[2] = mz + dz;
}

void EditImagePanelProperties(ObjectRecord* panel, DesignSettings* settings) {
  if (!panel || panel->kind != ObjectKind::ImagePanel || !settings) return;
  OutlinePoint* a = panel->firstPoint;
  OutlinePoint* b = a ? a->next : nullptr;
  if (!b) return;
  const float oldWidth = Distance2D(a->position[0], a->position[2], b->position[0], b->position[2]);
  g_work.width = PlanPointsToDesign(oldWidth, settings, 0);
  g_work.height = PlanPointsToDesign(panel->kindValues[0], settings, 0);
  g_work.flip = 0;
  if (!ShowImagoraPropertiesDialog(settings)) return;
  panel->kindValues[0] = DesignToPlanPoints(g_work.height, settings, 0);
  const float width = DesignToPlanPoints(g_work.width, settings, 0);
  // Compared in plan points; an equal width leaves the end points exactly where they are.
  if (width != oldWidth) SetImagePanelWidth(panel, width);
  if (g_work.flip) panel->facingFlag = panel->facingFlag ? 0 : 1;
  // Comes after the size and the facing are both written, so that one rebuild covers them all.
  RebuildImagePanel(panel);
  UpdateObject3D(panel);
  InvalidatePlanView();
}

INT_PTR CALLBACK ImagoraInfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->workingFloor) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      // The loop does not stop at the first match, so with several panels selected the last one's
      // path stays in the field.
      for (ObjectRecord* o = design->workingFloor->firstObject; o; o = o->next)
        if (o->kind == ObjectKind::ImagePanel && IsObjectSelected(o) && o->buffer && static_cast<char*>(o->buffer)[0])
          SetDlgItemText(dialog, kImagoraPath, static_cast<const char*>(o->buffer));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) EndDialog(dialog, 1);
      else if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    default: return FALSE;
  }
}

// True for OK alone, which the properties page takes as a wish to choose a new picture.
bool ShowImagoraInfoDialog() {
  if (!ActiveDesign || !ActiveSettings()) return false;
  return DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(kImagoraInfoDialog), TheProgram().frame,
                        ImagoraInfoDialogProc, 0) == 1;
}
