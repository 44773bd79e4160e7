#include "pages/tool_option_dialogs.h"

#include "core/records/design.h"
#include "services/dialog_fields.h"
#include "pages/modal_dialogs.h"
#include "platform/base/msgbox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"

namespace {

// The roof dialogs' check boxes while they are open, written to the settings on OK.
uint8_t WorkingSoffitsOn = 1;
uint8_t WorkingLeftSoffit = 1;
uint8_t WorkingRightSoffit = 1;
uint8_t WorkingBaseSoffit = 1;

// The roof tool flags of the settings: soffits on, left, right and base soffit.
enum RoofFlag { kSoffitsOn = 0, kLeftSoffit = 1, kRightSoffit = 2, kBaseSoffit = 3 };

DesignSettings* OpenSettings() { return ActiveDesign ? ActiveDesign->settings : nullptr; }

// Whether the open roof dialog has the left and right soffit boxes.
bool RoofSides = true;

INT_PTR Run(int id, DLGPROC proc) { return OpenSettings() ? RunProgramDialog(id, proc) : 0; }

void ShowCheck(HWND dialog, int id, bool checked) { CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED); }

void OpenRoofOptions(HWND dialog, const DesignSettings* s, bool sides) {
  WorkingSoffitsOn = s->roofToolFlags[kSoffitsOn];
  WorkingLeftSoffit = s->roofToolFlags[kLeftSoffit];
  WorkingRightSoffit = s->roofToolFlags[kRightSoffit];
  WorkingBaseSoffit = s->roofToolFlags[kBaseSoffit];
  ShowCheck(dialog, kOptionNoSoffit, WorkingSoffitsOn == 0);
  ShowCheck(dialog, kOptionBaseSoffit, WorkingBaseSoffit != 0);
  if (sides) {
    ShowCheck(dialog, kOptionLeftSoffit, WorkingLeftSoffit != 0);
    ShowCheck(dialog, kOptionRightSoffit, WorkingRightSoffit != 0);
  }
  SetDialogLength(dialog, kOptionLength, s->roofToolValue1624, 1);
}

// A click on one of the boxes flips its working copy; the box shows the copy.
bool FlipRoofOption(HWND dialog, int id) {
  uint8_t* copy = id == kOptionNoSoffit ? &WorkingSoffitsOn : id == kOptionBaseSoffit ? &WorkingBaseSoffit
                  : id == kOptionLeftSoffit ? &WorkingLeftSoffit : id == kOptionRightSoffit ? &WorkingRightSoffit
                                                                                             : nullptr;
  if (!copy) return false;
  *copy = *copy ? 0 : 1;
  ShowCheck(dialog, id, id == kOptionNoSoffit ? *copy == 0 : *copy != 0);
  return true;
}

// Reads a length that must be above 0; beeps and keeps the dialog open otherwise.
bool ReadPositiveLength(HWND dialog, int id, float* out) {
  float value = GetDialogLength(dialog, id);
  if (!(value > 0.0f)) {
    MessageBeep(MB_OK);
    SetDialogLength(dialog, id, value, 1);
    return false;
  }
  *out = value;
  return true;
}

bool AcceptRoofOptions(HWND dialog) {
  DesignSettings* s = OpenSettings();
  float depth;
  if (!ReadPositiveLength(dialog, kOptionLength, &depth)) return false;
  s->roofToolValue1624 = depth;
  s->roofToolFlags[kSoffitsOn] = WorkingSoffitsOn;
  s->roofToolFlags[kBaseSoffit] = WorkingBaseSoffit;
  if (RoofSides) {
    s->roofToolFlags[kLeftSoffit] = WorkingLeftSoffit;
    s->roofToolFlags[kRightSoffit] = WorkingRightSoffit;
  }
  return true;
}

bool AcceptCurvedWallLength(HWND dialog) {
  float length = GetDialogLength(dialog, kOptionLength);
  if (length < kCurvedWallMinimumLength) length = kCurvedWallMinimumLength;
  else if (length > kCurvedWallMaximumLength) length = kCurvedWallDefaultLength;
  OpenSettings()->curvedWallValue = length;
  return true;
}

bool AcceptSnapOffset(HWND dialog) {
  float offset;
  if (!ReadPositiveLength(dialog, kOptionOffset, &offset)) return false;
  SegmentOffsetSnapDistance(OpenSettings()) = offset;
  return true;
}

INT_PTR RoofOptionsProc(HWND dialog, UINT message, WPARAM wParam, bool sides) {
  DesignSettings* s = OpenSettings();
  if (!s) return FALSE;
  if (message == WM_INITDIALOG) {
    RoofSides = sides;
    OpenRoofOptions(dialog, s, sides);
    return FALSE;  // the focus is on the depth
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (EndOkOrCancel(dialog, id, AcceptRoofOptions)) return TRUE;
  if (HIWORD(wParam) == BN_CLICKED && (sides || id == kOptionNoSoffit || id == kOptionBaseSoffit))
    return FlipRoofOption(dialog, id) ? TRUE : FALSE;
  return FALSE;
}

}  // namespace

float& SegmentOffsetSnapDistance(DesignSettings* settings) { return settings->segmentOffsetDistance; }

INT_PTR CALLBACK FourPointRoofOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return RoofOptionsProc(dialog, message, wParam, true);
}

INT_PTR CALLBACK ThreePointRoofOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return RoofOptionsProc(dialog, message, wParam, false);
}

INT_PTR CALLBACK CurvedWallOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignSettings* s = OpenSettings();
  if (!s) return FALSE;
  if (message == WM_INITDIALOG) {
    SetDialogLength(dialog, kOptionLength, s->curvedWallValue, 1);
    return FALSE;
  }
  return message == WM_COMMAND && EndOkOrCancel(dialog, LOWORD(wParam), AcceptCurvedWallLength) ? TRUE : FALSE;
}

INT_PTR CALLBACK SegmentOffsetSnapDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignSettings* s = OpenSettings();
  if (!s) return FALSE;
  if (message == WM_INITDIALOG) {
    SetDialogLength(dialog, kOptionOffset, SegmentOffsetSnapDistance(s), 1);
    return FALSE;
  }
  return message == WM_COMMAND && EndOkOrCancel(dialog, LOWORD(wParam), AcceptSnapOffset) ? TRUE : FALSE;
}

int ShowFourPointRoofOptions() {
  return static_cast<int>(Run(kFourPointRoofOptionsDialogId, FourPointRoofOptionsDialogProc));
}

int ShowThreePointRoofOptions() {
  return static_cast<int>(Run(kThreePointRoofOptionsDialogId, ThreePointRoofOptionsDialogProc));
}

int ShowCurvedWallOptions() { return static_cast<int>(Run(kCurvedWallOptionsDialogId, CurvedWallOptionsDialogProc)); }

int ShowSegmentOffsetSnapDialog() {
  return static_cast<int>(Run(kSegmentOffsetSnapDialogId, SegmentOffsetSnapDialogProc));
}
