/*
 * Runs the three-page dialog sequence that makes a new cabinet, the single size dialogs, and the
 * enabling and checking of the cabinet menu. One dialog procedure serves all three pages and tells
 * them apart by WizardCurrentPage; each page ends its dialog with the id of the page to open next,
 * or 0 to leave. Answers gather in WizardScratchRecord, which RunWizardCommand fills from the live
 * record first, and go into the live record only when the last page is accepted. WizardFinished
 * then tells the callers whether anything was made.
 */
#include "apps/carcassa/editor/cabinet_wizard.h"

#include <initializer_list>
#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/editor/cabinet_dialogs.h"
#include "apps/carcassa/engine/cabinet_undo.h"
#include "core/kinds/cabinet_record.h"
#include "core/program/command_ids.h"
#include "core/program/program_identity.h"
#include "pages/modal_dialogs.h"
#include "platform/ui/ui.h"
#include "services/dialog_fields.h"
#include "services/frame_panes.h"
#include "services/pane_edges.h"
#include "services/program_services.h"
#include "services/view3d_window.h"
#include "shell/frame_commands.h"

int32_t WizardCurrentPage = 0;
// Radio id of the style, or 0 for none. It outlives the page so that Back can check it again;
// Cancel and Finish zero it.
int32_t WizardChosenStyle = 0;
// Radio id of the direction, or 0 before the first choice. Neither Cancel nor Finish clears it, so
// the next run opens with the same radio checked.
int32_t WizardChosenFacing = 0;
bool WizardFinished = false;
bool CabinetAutomaticStart = false;
// Raised by the Exit button, whose dialog result is 0 just like Cancel's; this flag is what tells
// the two apart.
bool CabinetExitRequested = false;

namespace {

// The style and facing ids overlap from 20 to 24, so a control id means something only together
// with the current page.
constexpr int kStyleFirst = 10, kStyleLast = 24, kFullCabinetRadio = 13;
constexpr int kFacingFirst = 20, kFacingLast = 28, kTypedAngleRadio = 28, kAngleEdit = 720;
constexpr int kPictureFrame = 200, kExitButton = 99, kBackButton = 3;
constexpr int kFirstLength = 100, kBacksplashBox = 112, kDrawersBox = 113;

// The radio ids run from 10 to 24 without a gap, matching kStyleFirst and kStyleLast. Each row has
// one picture for the style page and one for the dimensions page, and two flags with which Finish
// forces the backsplash or the drawers off.
const WizardStyle kStyles[] = {
    {10, "Base Cabinet", kBaseCabinet, kNoAppliance, "WI_BASE", "WI_BASE_LABELS", false, false},
    {11, "Corner Cabinet", kCornerCabinet, kNoAppliance, "WI_CORNER", "WI_CORNER_LABELS", false, true},
    {12, "Island Cabinet", kIslandCabinet, kNoAppliance, "WI_ISLAND", "WI_ISLAND_LABELS", true, false},
    {13, "Full Cabinet", kFullCabinet, kNoAppliance, "WI_FULLCAB", "WI_FULLCAB_LABELS", false, false},
    {14, "Top Cabinet", kTopCabinet, kNoAppliance, "WI_TOPCAB", "WI_TOPCAB_LABELS", true, true},
    {15, "Refrigerator Cabinet (Side-by-Side)", kRefrigeratorCabinet, kSideBySideRefrigerator, "WI_SIDEBYSIDE",
     "WI_SIDEBYSIDE_LABELS", false, true},
    {16, "Refrigerator Cabinet (Stacked)", kRefrigeratorCabinet, kStackedRefrigerator, "WI_STACKED",
     "WI_STACKED_LABELS", false, true},
    {17, "Double-Oven Cabinet", kOvenCabinet, kDoubleOven, "WI_DOUBLE", "WI_DOUBLE_LABELS", false, true},
    {18, "Single-Oven Cabinet", kOvenCabinet, kSingleOven, "WI_SINGLE", "WI_SINGLE_LABELS", false, true},
    {19, "Range-Oven Combo Cabinet", kBaseCabinet, kRangeOvenCombo, "WI_COMBO", "WI_COMBO_LABELS", false, true},
    {20, "Top Cabinet with Microwave", kTopCabinet, kTopMicrowave, "WI_MICRO", "WI_MICRO_LABELS", true, true},
    {21, "Base Cabinet with Range", kBaseCabinet, kBaseRange, "WI_BASERANGE", "WI_BASERANGE_LABELS", false, false},
    {22, "Island Cabinet with Range", kIslandCabinet, kIslandRange, "WI_ISLAND_RANGE", "WI_ISLAND_RANGE_LABELS",
     true, false},
    {23, "Base Cabinet with Oven", kBaseCabinet, kBaseOven, "WI_BASEOVEN", "WI_BASEOVEN_LABELS", false, true},
    {24, "Base Cabinet with Dishwasher", kBaseCabinet, kBaseDishwasher, "WI_DISH", "WI_DISH_LABELS", false, true},
};

// Gives 0 when nothing is checked, which is outside both radio ranges and so matches no style.
int CheckedIn(HWND dialog, int first, int last) {
  for (int id = first; id <= last; ++id)
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) return id;
  return 0;
}

// The named picture at the top-left corner of the picture frame; a missing one leaves it empty.
void PaintPicture(HWND dialog, const char* name) {
  // BeginPaint and EndPaint run even with nothing to draw, because they validate the window;
  // without them WM_PAINT would keep coming.
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  HWND frame = GetDlgItem(dialog, kPictureFrame);
  if (dc && frame && name) {
    RECT rc;
    GetWindowRect(frame, &rc);
    // The frame's rectangle is in screen coordinates while drawing uses the dialog's; a count of 2
    // converts both corners.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rc), 2);
    if (HBITMAP picture = static_cast<HBITMAP>(LoadImage(ProgramResources(), name, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS))) {
      DrawBitmapAt(dc, picture, rc.left, rc.top);
      DeleteObject(picture);
    }
  }
  EndPaint(dialog, &ps);
}

void SetMenuCheck(int id, bool on) {
  if (HMENU menu = TheProgram().frame ? GetMenu(TheProgram().frame) : nullptr)
    CheckMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

// ----- page 1, the style

void InitStylePage(HWND dialog) {
  ShowWindow(GetDlgItem(dialog, kExitButton), CabinetAutomaticStart ? SW_SHOW : SW_HIDE);
  // Zero means a fresh start, which opens on the full cabinet; after Back the earlier choice is
  // kept.
  if (WizardChosenStyle == 0) WizardChosenStyle = kFullCabinetRadio;
  CheckRadioButton(dialog, kStyleFirst, kStyleLast, WizardChosenStyle);
}

void StyleCommand(HWND dialog, int id) {
  // The radio is checked before the repaint because WM_PAINT finds the preview through the checked
  // radio.
  if (id >= kStyleFirst && id <= kStyleLast) {
    CheckRadioButton(dialog, kStyleFirst, kStyleLast, id);
    InvalidateRect(dialog, nullptr, TRUE);  // the preview follows
    return;
  }
  switch (id) {
    case IDOK:
      // The defaults are loaded on every OK, also after coming back from the facing page. With no
      // radio checked the wizard moves on and keeps the earlier style.
      if (const WizardStyle* style = FindWizardStyle(CheckedIn(dialog, kStyleFirst, kStyleLast))) {
        LoadCabinetDefaults(style->type, style->subtype);
        WizardChosenStyle = style->radio;
      }
      EndDialog(dialog, kWizardFacingPage);
      return;
    case IDCANCEL:
      WizardChosenStyle = 0;
      EndDialog(dialog, 0);
      return;
    case kExitButton:
      CabinetExitRequested = true;
      EndDialog(dialog, 0);
      return;
    default:
      return;
  }
}

// ----- page 2, the direction

void InitFacingPage(HWND dialog) {
  CheckRadioButton(dialog, kFacingFirst, kFacingLast, WizardChosenFacing ? WizardChosenFacing : kTypedAngleRadio);
  SetDialogAngle(dialog, kAngleEdit, GetCabinetField(*WizardScratchRecord, CabinetFloat::facingAngle), 0, false);
}

void FacingCommand(HWND dialog, int id, int code) {
  if (id == kAngleEdit) {
    // Entering the angle box selects the typed-angle radio, so OK reads the box. Other
    // notifications from the box are ignored.
    if (code == EN_SETFOCUS) CheckRadioButton(dialog, kFacingFirst, kFacingLast, kTypedAngleRadio);
    return;
  }
  switch (id) {
    case IDOK: {
      const int radio = CheckedIn(dialog, kFacingFirst, kFacingLast);
      if (radio) {
        // Radio 22 gives 45 * (22 - 20) = 90 degrees, while radio 28 takes the number in the box.
        const float angle = radio == kTypedAngleRadio ? GetDialogAngle(dialog, kAngleEdit, true) : WizardFacingAngle(radio);
        SetCabinetField(*WizardScratchRecord, CabinetFloat::facingAngle, angle);
        WizardChosenFacing = radio;
      }
      EndDialog(dialog, kWizardDimensionsPage);
      return;
    }
    // Back leaves without reading the page, so a direction changed since the last OK is dropped.
    case kBackButton:
      EndDialog(dialog, kWizardStylePage);
      return;
    case IDCANCEL:
      WizardChosenStyle = 0;
      EndDialog(dialog, 0);
      return;
    default:
      return;
  }
}

// ----- page 3, the dimensions

void InitDimensionsPage(HWND dialog) {
  InvalidateRect(dialog, nullptr, TRUE);
  FillCabinetDimensionFields(dialog, *WizardScratchRecord);
  // Goes with the FALSE that the dialog procedure returns for this page; on TRUE the dialog
  // manager would set the focus itself.
  SetFocus(GetDlgItem(dialog, kFirstLength));
}

// The page into the scratch record; false, and nothing stored, when a field is refused: a length
// the length parser cannot read whole (the message, the field as typed and selected), or a
// negative door count (a beep, the count as it was, the field focused).
bool ReadDimensionsPage(HWND dialog) {
  // Starting from a copy carries over what this page doesn't show, such as the facing angle.
  CabinetRecord read = *WizardScratchRecord;
  if (!ReadCabinetDimensionFields(dialog, &read)) return false;
  SetCabinetField(read, CabinetFlag::hasBacksplash, IsDlgButtonChecked(dialog, kBacksplashBox) == BST_CHECKED);
  SetCabinetField(read, CabinetFlag::hasDrawers, IsDlgButtonChecked(dialog, kDrawersBox) == BST_CHECKED);
  *WizardScratchRecord = read;
  return true;
}

// A refused field returns before EndDialog, so the page stays open for correction. After that the
// order matters: the style is looked up before WizardChosenStyle is zeroed, and the live record is
// filled before the pieces are built.
void Finish(HWND dialog) {
  if (!ReadDimensionsPage(dialog)) return;
  CabinetRecord& scratch = *WizardScratchRecord;
  if (const WizardStyle* style = FindWizardStyle(WizardChosenStyle)) {
    SetCabinetField(scratch, CabinetInt::cabinetType, style->type);
    SetApplianceSubtype(scratch, style->subtype);
    // The style overrides the check boxes: for radio 20, the top cabinet with microwave, both
    // features end up off whatever was ticked.
    if (style->noBacksplash) SetCabinetField(scratch, CabinetFlag::hasBacksplash, false);
    if (style->noDrawers) SetCabinetField(scratch, CabinetFlag::hasDrawers, false);
  }
  *EnsureCabinetRecord() = scratch;
  // The reference scratch is dead from here on. With the pointer null, the dialog procedure leaves
  // any later messages to the default handling until the dialog is gone.
  std::free(WizardScratchRecord);
  WizardScratchRecord = nullptr;
  BuildCabinetPieces();
  WizardChosenStyle = 0;
  RebuildCabinetPieces();
  WizardCurrentPage = 0;
  // The check marks follow the record as it now is, after the style's forced features.
  UpdateCabinetMenuState();
  if (ViewFrameWindow && ActiveDesign) SetDesignFilePath(ActiveDesign, nullptr);
  WizardFinished = true;
  EndDialog(dialog, 0);
}

void DimensionsCommand(HWND dialog, int id) {
  switch (id) {
    case kBackButton:
      // Unlike Back on the facing page, this stores the entries first, and a refused field keeps
      // the page open.
      if (ReadDimensionsPage(dialog)) EndDialog(dialog, kWizardFacingPage);
      return;
    case IDOK:
      Finish(dialog);
      return;
    case IDCANCEL:
      WizardChosenStyle = 0;
      EndDialog(dialog, 0);
      return;
    default:
      return;
  }
}

}  // namespace

// Null for an id not in the table, including the 0 that stands for no choice.
const WizardStyle* FindWizardStyle(int radio) {
  for (const WizardStyle& s : kStyles)
    if (s.radio == radio) return &s;
  return nullptr;
}

float WizardFacingAngle(int radio) {
  // Radio 20 gives 0, 21 gives 45 and 27 gives 315 degrees. The typed-angle radio and ids outside
  // the range give -1.
  return radio >= kFacingFirst && radio < kTypedAngleRadio ? 45.0f * static_cast<float>(radio - kFacingFirst) : -1.0f;
}

INT_PTR CALLBACK WizardPagesDialogProcForCabinet(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!WizardScratchRecord || !ActiveDesign || !ActiveSettings()) return 0;
  // Taken once per message, since Finish zeroes WizardCurrentPage while its command is still being
  // handled.
  const int page = WizardCurrentPage;
  switch (message) {
    case WM_INITDIALOG:
      PlaceCabinetDialog(dialog);
      if (page == kWizardStylePage) InitStylePage(dialog);
      else if (page == kWizardFacingPage) InitFacingPage(dialog);
      else if (page == kWizardDimensionsPage) {
        InitDimensionsPage(dialog);
        return FALSE;  // the focus is set
      }
      return TRUE;
    case WM_PAINT:
      if (page == kWizardStylePage) {
        const WizardStyle* style = FindWizardStyle(CheckedIn(dialog, kStyleFirst, kStyleLast));
        PaintPicture(dialog, style ? style->preview : nullptr);
        return TRUE;
      }
      if (page == kWizardDimensionsPage) {
        const WizardStyle* style = FindWizardStyle(WizardChosenStyle);
        PaintPicture(dialog, style ? style->dimensions : nullptr);
        return TRUE;
      }
      // The facing page has no picture, so the default painting validates it.
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      // Lets through button clicks, OK and Cancel; the facing page also needs the angle box's
      // focus notification.
      if (page == kWizardStylePage && (code == BN_CLICKED || id == IDOK || id == IDCANCEL)) StyleCommand(dialog, id);
      else if (page == kWizardFacingPage) {
        if (id == kAngleEdit || code == BN_CLICKED || id == IDOK || id == IDCANCEL) FacingCommand(dialog, id, code);
      } else if (page == kWizardDimensionsPage && (code == BN_CLICKED || id == IDOK || id == IDCANCEL)) {
        DimensionsCommand(dialog, id);
      }
      return TRUE;
    }
    default:
      return 0;
  }
}

bool RunCabinetWizard(HWND owner) {
  int page = kWizardStylePage;
  // Each dialog is modal and its result picks the next one: OK, OK, Back, OK, then Finish opens
  // style, facing, dimensions, facing, dimensions, and the 0 ends the loop.
  while (page) {
    WizardCurrentPage = page;
    const INT_PTR next =
        DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(page), owner, WizardPagesDialogProcForCabinet, 0);
    // A page that could not open ends the wizard as a Cancel would.
    page = next == kWizardStylePage || next == kWizardFacingPage || next == kWizardDimensionsPage ? static_cast<int>(next) : 0;
  }
  // The flag isn't cleared here, so a caller must clear it beforehand, as RunCabinetSizeCommand
  // does.
  return WizardFinished;
}

// True only for a size dialog carried through. The wizard branch returns false even on success;
// its result is read from WizardFinished.
bool RunCabinetSizeCommand(DesignSettings* settings, int id) {
  WizardCurrentPage = id;
  WizardFinished = false;
  if (!TheCabinetRecord || !settings) return false;
  if (id == kCabCmdWizard) {
    RunCabinetWizard(TheProgram().frame);
    return false;
  }
  if (!RunCabinetSizeDialog(TheProgram().frame, id)) return false;
  // The fronts are remade before the pieces are rebuilt, and only for a change of trim style.
  if (id == kCabCmdTrimStyle) RemakeCabinetFronts();
  RebuildCabinetPieces();
  // The command table records the one undo step of a dialog carried through.
  WizardFinished = true;
  return true;
}

namespace {

bool In(int32_t v, std::initializer_list<int32_t> set) {
  for (int32_t s : set)
    if (v == s) return true;
  return false;
}

void SetMenuEnabled(HMENU menu, int id, bool on) {
  EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

void UpdateCabinetMenuState() {
  DesignSettings* settings = ActiveDesign ? ActiveSettings() : nullptr;
  HMENU menu = TheProgram().frame ? GetMenu(TheProgram().frame) : nullptr;
  // With any of these absent the menu stays as it was.
  if (!settings || !TheCabinetRecord || !menu) return;
  const CabinetRecord& r = *TheCabinetRecord;
  const int32_t t = GetCabinetField(r, CabinetInt::cabinetType);
  const int32_t s = GetApplianceSubtype(r);
  const int32_t n = GetCabinetField(r, CabinetInt::doorCount);
  // These subtypes grey the drawers, door count and trim style. A plain base cabinet with two
  // doors has all three enabled; with a dishwasher it has none.
  const bool frontAppliance = In(s, {kRangeOvenCombo, kBaseOven, kBaseDishwasher});
  SetMenuEnabled(menu, kCabCmdRotate, t != kNoCabinet);
  SetMenuEnabled(menu, kCabCmdSizeAll, t != kNoCabinet);
  SetMenuEnabled(menu, kCabCmdOverhang, !In(t, {kNoCabinet, kTopCabinet, kRefrigeratorCabinet, kOvenCabinet}));
  // The elevation applies only to an oven cabinet without doors, whereas drawers and trim style
  // need a door count other than 0.
  SetMenuEnabled(menu, kCabCmdApplianceElevation, t == kOvenCabinet && n == 0);
  SetMenuEnabled(menu, kCabCmdBacksplash, !In(t, {kNoCabinet, kTopCabinet, kIslandCabinet, kRefrigeratorCabinet, kOvenCabinet}));
  SetMenuEnabled(menu, kCabCmdDrawers,
                 !In(t, {kNoCabinet, kTopCabinet, kCornerCabinet, kRefrigeratorCabinet, kOvenCabinet}) && !frontAppliance && n != 0);
  SetMenuEnabled(menu, kCabCmdDoorCount, !In(t, {kNoCabinet, kCornerCabinet}) && !frontAppliance);
  SetMenuEnabled(menu, kCabCmdTrimStyle, !In(t, {kNoCabinet, kCornerCabinet}) && !frontAppliance && n != 0);
  // What a cabinet needs to be saved or exported: greyed while there is none.
  for (int id : {kCabCmdSave, kCabCmdSaveAs, kCabCmdExport}) SetMenuEnabled(menu, id, t != kNoCabinet);
  SetMenuCheck(kCmd3DLucidra, settings->RenderStyle == 6);
  SetMenuCheck(kCmd3DWalkThrough, false);
  SetMenuCheck(kCmd3DFlyAround, false);
  // Both marks were cleared just above, so one is left: walk-through for method 1, fly-around for
  // any other value.
  SetMenuCheck(settings->viewingMethod == 1 ? kCmd3DWalkThrough : kCmd3DFlyAround, true);
  // The backsplash and drawer check marks follow the live record.
  SetMenuCheck(kCabCmdBacksplash, GetCabinetField(r, CabinetFlag::hasBacksplash));
  SetMenuCheck(kCabCmdDrawers, GetCabinetField(r, CabinetFlag::hasDrawers));
}

// True means the command was dealt with, also when it was cancelled or no scratch record could be
// had; false means there is no live record.
bool RunWizardCommand(HWND frame) {
  if (!TheCabinetRecord) return false;
  // Drops any scratch record left over, so the wizard starts from the live cabinet's present
  // values.
  std::free(WizardScratchRecord);
  WizardScratchRecord = nullptr;
  if (!EnsureScratchCabinetRecord()) {
    MessageBeep(0);
    return true;
  }
  *WizardScratchRecord = *TheCabinetRecord;
  RunCabinetSizeCommand(ActiveSettings(), kCabCmdWizard);
  // Only a finished wizard resets the view and adds an undo state; a cancelled one leaves no undo
  // step.
  if (WizardFinished) {
    if (frame) SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
    PushUndoStateForCabinet(" ");
  }
  // Frees the record after Cancel or Exit. After Finish the pointer is already null, and freeing
  // null does nothing.
  std::free(WizardScratchRecord);
  WizardScratchRecord = nullptr;
  return true;
}
