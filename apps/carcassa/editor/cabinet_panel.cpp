#include "apps/carcassa/editor/cabinet_panel.h"

#include <cstring>
#include <string>

#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/editor/cabinet_dialogs.h"
#include "apps/carcassa/engine/cabinet_undo.h"
#include "apps/carcassa/engine/pane_routines.h"
#include "apps/carcassa/engine/view3d_entries.h"
#include "services/pane_edges.h"
#include "core/kinds/cabinet_record.h"
#include "core/records/design.h"
#include "core/text/format_input.h"
#include "core/program/program_identity.h"
#include "pages/property_fields.h"
#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"
#include "services/dialog_fields.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/view3d_window.h"

HWND CabinetPanelWindow = nullptr;

namespace {

constexpr int kFirstLabel = 101, kFirstPicture = 1001, kFirstEdit = 2001, kFirstArrow = 20001;
constexpr int kStepRow = 14;
// A typed length must be more than this, in inches.
constexpr float kSmallestTypedLength = 0.01f;

struct PanelRow {
  CabinetFloat field;  // unused for the step's row
  const char* picture;
  const char* greyed;
};

constexpr PanelRow kRows[kCabinetPanelRows] = {
    {CabinetFloat::baseLength, "CAB_LENGTH", "CAB_LENGTH1"},
    {CabinetFloat::baseHeight, "CAB_HEIGHT", "CAB_HEIGHT1"},
    {CabinetFloat::baseDepth, "CAB_DEPTH", "CAB_DEPTH1"},
    {CabinetFloat::topCabinetElevation, "TOPCAB_ELEV", "TOPCAB_ELEV1"},
    {CabinetFloat::topCabinetHeight, "TOPCAB_HEIGHT", "TOPCAB_HEIGHT1"},
    {CabinetFloat::topCabinetDepth, "TOPCAB_DEPTH", "TOPCAB_DEPTH1"},
    {CabinetFloat::countertopThickness, "CT_HEIGHT", "CT_HEIGHT1"},
    {CabinetFloat::backsplashHeight, "BKSPLASH_HEIGHT", "BKSPLASH_HEIGHT1"},
    {CabinetFloat::backsplashThickness, "BKSPLASH_THICK", "BKSPLASH_THICK1"},
    {CabinetFloat::toeKick, "TOE_KICK", "TOE_KICK1"},
    {CabinetFloat::railHeight, "STYLE_HEIGHT", "STYLE_HEIGHT1"},
    {CabinetFloat::stileWidth, "STYLE_WIDTH", "STYLE_WIDTH1"},
    {CabinetFloat::doorHeight, "DOOR_HEIGHT", "DOOR_HEIGHT1"},
    {CabinetFloat::facingAngle, nullptr, nullptr},
};

bool In(int32_t v, std::initializer_list<int32_t> set) {
  for (int32_t s : set)
    if (v == s) return true;
  return false;
}

bool Ready() { return CabinetPanelWindow && ActiveDesign && ActiveSettings() && TheCabinetRecord; }

float RowValue(int row) {
  return row == kStepRow ? PieceIncrement : GetCabinetField(*TheCabinetRecord, kRows[row - 1].field);
}

// A row's value stored within its one limit (the step within its own); the toe kick's recess
// follows it.
void StoreRowValue(int row, float value) {
  if (row == kStepRow) {
    PieceIncrement = ClampPieceIncrement(value, ActiveSettings());
    return;
  }
  CabinetRecord& r = *TheCabinetRecord;
  const float v = ClampCabinetLength(value);
  SetCabinetField(r, kRows[row - 1].field, v);
  if (kRows[row - 1].field == CabinetFloat::toeKick) SetCabinetField(r, CabinetFloat::toeKickRecess, v / 2);
}

// What a typed value may be: the step from its smallest step to 120, a length above a hundredth
// of an inch and up to the wizard's 999 inches.
bool RowAccepts(int row, float value) {
  if (row == kStepRow) return value >= PieceIncrementStep(ActiveSettings()) && value <= kPieceIncrementLimit;
  return value > kSmallestTypedLength && value <= kCabinetLengthLimit;
}

// The length a text gives a row, in inches, when the row takes it: the whole text read as a
// length in the design's unit and within the row's range.
bool TypedRowValue(int row, const char* text, float* inches) {
  bool valid = false;
  const float value = ParseLengthText(text, ActiveSettings(), &valid);
  if (!valid || !RowAccepts(row, value)) return false;
  if (inches) *inches = value;
  return true;
}

void FocusPlan() {
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
}

// The cabinet made again from the record, its 3D view with it, and one undo step.
void TakeChange() {
  RebuildCabinetPieces();
  RebuildView3DIfVisibleForCabinet();
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  PushUndoStateForCabinet("");
  // The fields show the values as the layout left them.
  RefreshCabinetPanel();
}

void StepRow(int button) {
  const int row = (button - kFirstArrow) / 2 + 1;
  const bool up = (button - kFirstArrow) % 2 == 0;
  if (row == kStepRow) {
    const float step = PieceIncrementStep(ActiveSettings());
    StoreRowValue(row, PieceIncrement + (up ? step : -step));
  } else {
    StoreRowValue(row, RowValue(row) + (up ? PieceIncrement : -PieceIncrement));
  }
  TakeChange();
  FocusPlan();
}

// What a field showed when it took the focus, put back when what is typed is refused.
void RefuseTyped(HWND dialog, int control) {
  MessageBeep(0);
  SetDlgItemText(dialog, control, PropertyRestoreText);
  SetFocus(GetDlgItem(dialog, control));
  SendDlgItemMessage(dialog, control, EM_SETSEL, 0, -1);
}

std::string FieldText(HWND dialog, int control) {
  char text[kPropertyTextSize] = {};
  GetDlgItemText(dialog, control, text, sizeof text);
  return text;
}

void CommitTyped(HWND dialog, int control) {
  const int row = control - kFirstEdit + 1;
  float value = 0.0f;
  if (!TypedRowValue(row, FieldText(dialog, control).c_str(), &value)) {
    RefuseTyped(dialog, control);
    return;
  }
  StoreRowValue(row, value);
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  FocusPlan();
  TakeChange();
  InvalidatePlanView();
}

// A field left with a changed text commits as Tab does.
bool LeftChanged(HWND dialog, int control) {
  const std::string text = FieldText(dialog, control);
  return text != PropertyFocusText && !text.empty();
}

// Tab typed after a value, or Enter (the field's one line is full), commits what the field holds;
// the property fields write a committed text back as the length they read of it, and a text they
// cannot read would read as 0 and so be taken (the layout then makes the cabinet as small as it
// goes). The text as typed is judged first: refused, it is put back as it was before the typing.
bool RefusedBeforeCommit(HWND dialog, int control, int code) {
  std::string text = FieldText(dialog, control);
  if (code == EN_UPDATE) {
    if (text.size() < 2 || text.back() != '\t') return false;
    text.pop_back();
  } else if (code != EN_MAXTEXT || text.empty()) {
    return false;
  }
  if (TypedRowValue(control - kFirstEdit + 1, text.c_str(), nullptr)) return false;
  RefuseTyped(dialog, control);
  return true;
}

void PaintPicture(const DRAWITEMSTRUCT* item) {
  const int row = static_cast<int>(item->CtlID) - kFirstPicture + 1;
  const char* name = CabinetPanelPicture(row, CabinetPanelRowEnabled(row, *TheCabinetRecord));
  if (!name) return;
  if (HBITMAP picture = static_cast<HBITMAP>(LoadImage(ProgramResources(), name, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS))) {
    DrawBitmapAt(item->hDC, picture, item->rcItem.left, item->rcItem.top);
    DeleteObject(picture);
  }
}

void GiveArrows(HWND dialog) {
  for (int i = 0; i < kCabinetPanelRows * 2; ++i) {
    const bool up = i % 2 == 0;
    HANDLE image = LoadImage(ProgramResources(), up ? "UP_ARROW" : "DOWN_ARROW", IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
    HANDLE previous = reinterpret_cast<HANDLE>(
        SendDlgItemMessage(dialog, kFirstArrow + i, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image)));
    if (previous) DeleteObject(previous);
  }
}

}  // namespace

bool CabinetPanelRowEnabled(int row, const CabinetRecord& r) {
  const int32_t t = GetCabinetField(r, CabinetInt::cabinetType);
  const int32_t s = GetApplianceSubtype(r);
  const int32_t n = GetCabinetField(r, CabinetInt::doorCount);
  const bool noFrontAppliance = !In(s, {kRangeOvenCombo, kBaseOven, kBaseDishwasher});
  switch (row) {
    case 1: return t != kNoCabinet;
    case 2: case 3: return !In(t, {kNoCabinet, kTopCabinet});
    case 4: case 5: case 6: return In(t, {kTopCabinet, kFullCabinet});
    case 7: return In(t, {kBaseCabinet, kFullCabinet, kCornerCabinet, kIslandCabinet});
    case 8: case 9:
      return GetCabinetField(r, CabinetFlag::hasBacksplash) && In(t, {kBaseCabinet, kFullCabinet, kCornerCabinet});
    case 10: return !In(t, {kNoCabinet, kTopCabinet, kRefrigeratorCabinet});
    case 11: case 12: return !In(t, {kNoCabinet, kCornerCabinet}) && noFrontAppliance && n != 0;
    case 13:
      return !In(t, {kNoCabinet, kTopCabinet, kCornerCabinet, kRefrigeratorCabinet, kOvenCabinet}) && noFrontAppliance &&
             n != 0 && GetCabinetField(r, CabinetFlag::hasDrawers);
    case kStepRow: return true;
    default: return false;
  }
}

const char* CabinetPanelPicture(int row, bool enabled) {
  if (row < 1 || row > kCabinetPanelRows) return nullptr;
  return enabled ? kRows[row - 1].picture : kRows[row - 1].greyed;
}

void CreateCabinetPanel() {
  if (CabinetPanelWindow && IsWindow(CabinetPanelWindow)) return;
  HWND frame = TheProgram().frame;
  if (!frame) return;
  CabinetPanelWindow = CreateDialogParam(ProgramResources(), MAKEINTRESOURCE(kCabinetPanelDialog), frame,
                                         CabinetPanelDialogProc, 0);
  if (!CabinetPanelWindow) return;
  PositionCabinetPanel(CabinetPanelWindow);
  UpdateWindow(CabinetPanelWindow);
  RefreshCabinetPanel();
}

void RefreshCabinetPanel() {
  if (CabinetPanelWindow && !IsWindow(CabinetPanelWindow)) CabinetPanelWindow = nullptr;
  if (!Ready()) return;
  HWND panel = CabinetPanelWindow;
  DesignSettings* settings = ActiveSettings();
  PositionCabinetPanel(panel);
  // The keyboard goes back to the plan before the fields are written: a field being typed in
  // takes what it holds as it is left, and is then shown as the record has it.
  FocusPlan();
  for (int row = 1; row <= kCabinetPanelRows; ++row)
    SetPropertyEditValueForCabinet(kFirstEdit + row - 1, RowValue(row), settings, panel, true);
  for (int row = 1; row <= kCabinetPanelRows; ++row) {
    const BOOL on = CabinetPanelRowEnabled(row, *TheCabinetRecord) ? TRUE : FALSE;
    EnableWindow(GetDlgItem(panel, kFirstArrow + 2 * (row - 1)), on);
    EnableWindow(GetDlgItem(panel, kFirstArrow + 2 * (row - 1) + 1), on);
    EnableWindow(GetDlgItem(panel, kFirstEdit + row - 1), on);
    EnableWindow(GetDlgItem(panel, kFirstLabel + row - 1), on);
  }
  RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

INT_PTR CALLBACK CabinetPanelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      if (TheProgram().frame && dialog) {
        if (!ActiveSettings()) return 0;
        PositionCabinetPanel(dialog);
      }
      GiveArrows(dialog);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || !item->hDC || !TheCabinetRecord) return 0;
      if (static_cast<int>(item->CtlID) < kFirstPicture || static_cast<int>(item->CtlID) >= kFirstPicture + kStepRow - 1)
        return 0;
      PaintPicture(item);
      return TRUE;
    }
    case WM_COMMAND: {
      if (!Ready()) return 0;
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id >= kFirstArrow && id < kFirstArrow + 2 * kCabinetPanelRows) {
        if (code == BN_CLICKED) StepRow(id);
        return 0;
      }
      if (id >= kFirstEdit && id < kFirstEdit + kCabinetPanelRows) {
        if (code == EN_KILLFOCUS) {
          if (LeftChanged(dialog, id)) CommitTyped(dialog, id);
          return 0;
        }
        if (RefusedBeforeCommit(dialog, id, code)) return 0;
        if (HandlePropertyEdit(dialog, id, code, ActiveSettings(), kPropertyLength)) CommitTyped(dialog, id);
      }
      return 0;
    }
    default:
      return 0;
  }
}
