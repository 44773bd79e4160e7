#include "plan/text_edit_dialogs.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/plan_object_services.h"
#include "core/geometry/plan_view_state.h"
#include "core/records/selection.h"
#include "plan/plan_canvas.h"
#include "plan/plan_text_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

TextDialogResult TheTextDialogResult;

void ClearTextDialogText() {
  TextDialogResult& r = TheTextDialogResult;
  std::free(r.text);
  r.text = nullptr;
  r.rect = RECT{};
  r.angle = 0;
  r.object = nullptr;
}

namespace {

static_assert(sizeof(LOGFONT) == sizeof(TextFontRecord));

constexpr int kAngles[8] = {0, 45, 90, 135, 180, 225, 270, 315};
constexpr int kLineLimit = 2000;

// What a running dialog works with: its font (given to the edit box) and the angle radio.
struct DialogWork {
  LOGFONT font{};
  HFONT handle = nullptr;
  int angleRadio = kTextAngleFirst;
};
DialogWork g_work;

LOGFONT AsLogFont(const TextFontRecord& f) {
  LOGFONT l;
  std::memcpy(&l, &f, sizeof l);
  return l;
}
TextFontRecord AsRecord(const LOGFONT& l) {
  TextFontRecord f;
  std::memcpy(&f, &l, sizeof f);
  return f;
}

void GiveFontToBox(HWND dialog) {
  HFONT made = CreateFontIndirect(&g_work.font);
  SendDlgItemMessage(dialog, kEditTextBox, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
  if (g_work.handle) DeleteObject(g_work.handle);
  g_work.handle = made;
}

void FreeWork() {
  if (g_work.handle) DeleteObject(g_work.handle);
  g_work.handle = nullptr;
}

// Start of both dialogs: the working font is the default unless the text under edit (of the
// dialog's kind, with a text) has its own; its text goes into the box.
void StartDialog(HWND dialog, int16_t kind) {
  TextDialogResult& r = TheTextDialogResult;
  g_work.handle = nullptr;
  std::free(r.text);
  r.text = nullptr;
  r.rect = RECT{};
  g_work.font = AsLogFont(DefaultTextFont);
  const ObjectRecord* o = r.object;
  if (o && o->kind == kind && o->kindData) {
    SetDlgItemText(dialog, kEditTextBox, static_cast<const char*>(o->kindData));
    if (o->buffer && o->bufferSize >= int32_t(sizeof(LOGFONT))) std::memcpy(&g_work.font, o->buffer, sizeof(LOGFONT));
  }
  GiveFontToBox(dialog);
}

void ChooseDialogFont(HWND dialog) {
  LOGFONT chosen = g_work.font;
  CHOOSEFONT cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = dialog;
  cf.lpLogFont = &chosen;
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  if (!ChooseFont(&cf)) return;
  g_work.font = chosen;
  GiveFontToBox(dialog);
  HWND box = GetDlgItem(dialog, kEditTextBox);
  InvalidateRect(box, nullptr, TRUE);
  UpdateWindow(box);
}

// OK of both dialogs: the typed text (none when the box is empty) and the working font, which
// new texts take from now on.
void TakeTextAndFont(HWND dialog) {
  TextDialogResult& r = TheTextDialogResult;
  HWND box = GetDlgItem(dialog, kEditTextBox);
  const int length = GetWindowTextLength(box);
  if (length > 0) {
    std::string text(size_t(length) + 1, '\0');
    GetWindowText(box, text.data(), length + 1);
    r.text = static_cast<char*>(std::malloc(size_t(length) + 1));
    if (r.text) std::memcpy(r.text, text.c_str(), size_t(length) + 1);
  }
  r.font = AsRecord(g_work.font);
  DefaultTextFont = r.font;
}

// The box the typed lines take in the active plan canvas: the widest line and the lines'
// height (an empty line measured as a blank), each 0 taken as 100, grown by a tenth.
void MeasureLines(HWND dialog) {
  TextDialogResult& r = TheTextDialogResult;
  r.rect = RECT{};
  if (!ActivePlanCanvas) return;
  HDC dc = GetDC(ActivePlanCanvas);
  if (!dc) return;
  const int lines = static_cast<int>(SendDlgItemMessage(dialog, kEditTextBox, EM_GETLINECOUNT, 0, 0));
  int32_t widest = 0, total = 0;
  std::string line(kLineLimit + 1, '\0');
  for (int i = 0; i < lines; ++i) {
    const WORD size = kLineLimit;
    std::memcpy(line.data(), &size, sizeof size);
    const int n = static_cast<int>(SendDlgItemMessage(dialog, kEditTextBox, EM_GETLINE, WPARAM(i),
                                                      reinterpret_cast<LPARAM>(line.data())));
    const std::string text = n > 0 ? line.substr(0, size_t(std::min(n, kLineLimit))) : std::string(" ");
    int32_t height = 0;
    widest = std::max(widest, MeasureTextExtent(dc, text.c_str(), &g_work.font, &height));
    total += height;
  }
  ReleaseDC(ActivePlanCanvas, dc);
  if (widest == 0) widest = 100;
  if (total == 0) total = 100;
  r.rect.right = LONG(std::trunc(widest * 1.1));
  r.rect.bottom = LONG(std::trunc(total * 1.1));
}

int RunDialog(int templateId, DLGPROC procedure) {
  HWND owner = TheProgram().frame;
  const INT_PTR result = DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(templateId), owner, procedure, 0);
  // After OK or Cancel: no object under edit, the edit box's font gone with the dialog.
  TheTextDialogResult.object = nullptr;
  FreeWork();
  return result == 1 ? 1 : 0;
}

// The angle's radio: one of the eight, or "Custom:" with the angle in its box.
void ShowAngle(HWND dialog, int angle) {
  g_work.angleRadio = kTextAngleCustom;
  for (int i = 0; i < 8; ++i)
    if (angle == kAngles[i]) g_work.angleRadio = kTextAngleFirst + i;
  SetDlgItemInt(dialog, kTextAngleDegrees, g_work.angleRadio == kTextAngleCustom ? UINT(angle) : 30u, TRUE);
  CheckRadioButton(dialog, kTextAngleFirst, kTextAngleCustom, g_work.angleRadio);
}

// After OK: a new text font block holding the result font, the old text and font swapped out
// and freed. False (the object as it was) when the block cannot be had.
bool AttachResult(ObjectRecord* object) {
  TextDialogResult& r = TheTextDialogResult;
  void* font = std::calloc(1, sizeof(TextFontRecord));
  if (!font) return false;
  std::memcpy(font, &r.font, sizeof(TextFontRecord));
  std::free(object->kindData);
  std::free(object->buffer);
  object->kindData = r.text;
  r.text = nullptr;
  object->buffer = font;
  object->bufferSize = sizeof(TextFontRecord);
  return true;
}

// The common start of both editors; false when the edit ends here (cancelled, or the text was
// emptied and the object deleted).
bool RunEditor(ObjectRecord* object, bool rotated) {
  TextDialogResult& r = TheTextDialogResult;
  std::free(r.text);
  r.text = nullptr;
  r.object = object;
  r.font = DefaultTextFont;
  const int ok = rotated ? ShowRotatedTextDialog() : ShowEditTextDialog();
  if (!ok) {
    InvalidatePlanView();
    return false;
  }
  if (!r.text || !r.text[0]) {
    std::free(r.text);
    r.text = nullptr;
    SelectPlanObject(object, 1, false);
    DeleteObjectOrSegments(object);
    InvalidatePlanView();
    return false;
  }
  if (!AttachResult(object)) {
    std::free(r.text);
    r.text = nullptr;
    InvalidatePlanView();
    return false;
  }
  return true;
}

}  // namespace

int ShowEditTextDialog() {
  const ObjectRecord* o = TheTextDialogResult.object;
  const int32_t alignment = o ? o->alignment : 0;
  const int templateId =
      alignment == 1 ? kEditTextCentredDialog : alignment == 2 ? kEditTextRightDialog : kEditTextLeftDialog;
  return RunDialog(templateId, EditTextDialogProc);
}

int ShowRotatedTextDialog() { return RunDialog(kEditRotatedTextDialog, RotatedTextDialogProc); }

INT_PTR CALLBACK EditTextDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      StartDialog(dialog, ObjectKind::TextBlock);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kEditTextFont: ChooseDialogFont(dialog); return TRUE;
        case IDOK:
          TakeTextAndFont(dialog);
          MeasureLines(dialog);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT_PTR CALLBACK RotatedTextDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  TextDialogResult& r = TheTextDialogResult;
  switch (message) {
    case WM_INITDIALOG: {
      StartDialog(dialog, ObjectKind::Text);
      r.angle = 0;
      const ObjectRecord* o = r.object;
      if (o && o->kind == ObjectKind::Text && o->kindData) r.angle = int32_t(std::trunc(o->kindValues[0] + 0.5f));
      ShowAngle(dialog, r.angle);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= kTextAngleFirst && id <= kTextAngleCustom) {
        g_work.angleRadio = id;
        CheckRadioButton(dialog, kTextAngleFirst, kTextAngleCustom, id);
        return TRUE;
      }
      switch (id) {
        case kEditTextFont: ChooseDialogFont(dialog); return TRUE;
        case IDOK:
          TakeTextAndFont(dialog);
          r.angle = g_work.angleRadio == kTextAngleCustom
                        ? int32_t(GetDlgItemInt(dialog, kTextAngleDegrees, nullptr, TRUE))
                        : kAngles[std::clamp(g_work.angleRadio - kTextAngleFirst, 0, 7)];
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

void EditMultiLineText(ObjectRecord* object) {
  if (!object || object->kind != ObjectKind::TextBlock) return;
  if (!RunEditor(object, false)) return;
  const RECT box = TheTextDialogResult.rect;
  object->kindValues[1] = float(box.right - box.left);
  object->kindValues[2] = float(box.bottom - box.top);
  OutlinePoint* p[4] = {object->firstPoint, nullptr, nullptr, nullptr};
  for (int i = 1; i < 4; ++i) p[i] = p[i - 1] ? p[i - 1]->next : nullptr;
  if (!p[3]) return;
  const float left = std::min(p[0]->position[0], p[2]->position[0]);
  const float top = std::min(p[0]->position[2], p[2]->position[2]);
  const float corners[4][2] = {{left, top}, {left + 20, top}, {left + 20, top + 20}, {left, top + 20}};
  for (int i = 0; i < 4; ++i) p[i]->position[0] = corners[i][0], p[i]->position[2] = corners[i][1];
  EnforceTextBoxMinimumSize(object);
  SelectPlanObject(object, 2, true);
  InvalidatePlanView();
}

void EditRotatedText(ObjectRecord* object) {
  if (!object || object->kind != ObjectKind::Text) return;
  if (!RunEditor(object, true)) return;
  object->kindValues[0] = float(TheTextDialogResult.angle);
  object->kindValues[1] = object->kindValues[2] = 0;
  SelectPlanObject(object, 2, true);
  InvalidatePlanView();
}
