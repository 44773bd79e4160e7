/*
 * Runs the Cabinet menu's size and option dialogs and moves their values between the controls and
 * the live cabinet record. RunCabinetSizeDialog turns a command id into a dialog template and a
 * dialog procedure, and leaves the id in WizardCurrentPage, where the shared value procedure reads
 * it back to know which prompt it is serving. An accepted dialog reads its fields, stores them,
 * refreshes the menus and ends with 1; a refused field returns early, so the dialog stays open.
 * Door and drawer pieces are removed and built again when the door count or the boxes change.
 * Countertop reflectivity stands apart: it is a global that follows the slider live and is put
 * back on Cancel.
 */
#include "apps/carcassa/editor/cabinet_dialogs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/carcassa/model/cabinet_layout.h"
#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/editor/cabinet_wizard.h"
#include "services/pane_edges.h"
#include "core/kinds/cabinet_record.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/format.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "pages/modal_dialogs.h"
#include "platform/ui/ui.h"
#include "services/dialog_fields.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/view3d_window.h"

namespace {

// Control ids are scoped to their dialog, so 100 can be both the first length field and the
// reflectivity slider. The twelve lengths fill 100 to 111, directly followed by the backsplash box
// at 112, so a thirteenth length would collide with it.
constexpr int kLabel = 3, kValueEdit = 4;
constexpr int kPictureButton = 200;
constexpr int kFirstLength = 100, kLengthCount = 12, kBacksplashBox = 112, kDrawersBox = 113, kDoorCountEdit = 114;
constexpr int kShakerRadio = 115, kRaisedRadio = 116, kNoTrimRadio = 117, kTrimPicture = 21116;
constexpr int kFacingFirst = 20, kFacingLast = 28, kTypedAngleRadio = 28, kAngleEdit = 720;
constexpr int kReflectTrack = 100, kReflectValue = 101;
constexpr float kApplianceElevationLimit = 99.0f;

// The twelve length fields, A to L, in the order the dimension fields hold them.
constexpr CabinetFloat kLengthFields[kLengthCount] = {
    CabinetFloat::baseLength,          CabinetFloat::baseHeight,       CabinetFloat::baseDepth,
    CabinetFloat::topCabinetElevation, CabinetFloat::topCabinetHeight, CabinetFloat::topCabinetDepth,
    CabinetFloat::toeKick,             CabinetFloat::countertopThickness, CabinetFloat::railHeight,
    CabinetFloat::stileWidth,          CabinetFloat::doorHeight,       CabinetFloat::backsplashHeight};

// Selects how a prompt fills, reads and stores its value. Only kLength uses the row's field and
// limit; the door count and the increment have their own readers and ranges, so what their rows
// hold in those two columns has no effect.
enum class ValueKind { kLength, kDoors, kIncrement };

// The one-value prompts: caption, label, the field and the largest value taken.
struct ValueCommand {
  int id;
  const char* title;
  const char* label;
  ValueKind kind;
  CabinetFloat field;
  float limit;
};

// A command gets the one-value prompt by having a row here, since RunCabinetSizeDialog and the
// dialog procedure both look it up by id. The angle, trim and all-dimensions commands have no row
// because they open other templates.
constexpr ValueCommand kValueCommands[] = {
    {kCabCmdBaseLength, "Base Cabinet Length", "Enter Length:", ValueKind::kLength, CabinetFloat::baseLength, kCabinetLengthLimit},
    {kCabCmdBaseHeight, "Base Cabinet Height", "Enter Height:", ValueKind::kLength, CabinetFloat::baseHeight, kCabinetLengthLimit},
    {kCabCmdBaseDepth, "Base Cabinet Depth", "Enter Depth:", ValueKind::kLength, CabinetFloat::baseDepth, kCabinetLengthLimit},
    {kCabCmdTopElevation, "Top Cabinet Elevation", "Enter Elevation:", ValueKind::kLength, CabinetFloat::topCabinetElevation, kCabinetLengthLimit},
    {kCabCmdTopHeight, "Top Cabinet Height", "Enter Height:", ValueKind::kLength, CabinetFloat::topCabinetHeight, kCabinetLengthLimit},
    {kCabCmdTopDepth, "Top Cabinet Depth", "Enter Depth:", ValueKind::kLength, CabinetFloat::topCabinetDepth, kCabinetLengthLimit},
    {kCabCmdToeKick, "Toe Kick Height", "Enter Height:", ValueKind::kLength, CabinetFloat::toeKick, kCabinetLengthLimit},
    {kCabCmdCountertopThickness, "Countertop Thickness", "Enter Thickness:", ValueKind::kLength, CabinetFloat::countertopThickness, kCabinetLengthLimit},
    {kCabCmdRailHeight, "Rail Height", "Enter Height:", ValueKind::kLength, CabinetFloat::railHeight, kCabinetLengthLimit},
    {kCabCmdStileWidth, "Stile Width", "Enter Width:", ValueKind::kLength, CabinetFloat::stileWidth, kCabinetLengthLimit},
    {kCabCmdDoorHeight, "Door Height", "Enter Height:", ValueKind::kLength, CabinetFloat::doorHeight, kCabinetLengthLimit},
    {kCabCmdBacksplashHeight, "Backsplash Height", "Enter Height:", ValueKind::kLength, CabinetFloat::backsplashHeight, kCabinetLengthLimit},
    {kCabCmdBacksplashThickness, "Backsplash Thickness", "Enter Thickness:", ValueKind::kLength, CabinetFloat::backsplashThickness, kCabinetLengthLimit},
    {kCabCmdOverhang, "Counter Overhang", "Enter Overhang:", ValueKind::kLength, CabinetFloat::countertopOverhang, kCabinetLengthLimit},
    {kCabCmdDoorCount, "Doors", "Enter Number of Doors:", ValueKind::kDoors, CabinetFloat::facingAngle, static_cast<float>(kCabinetDoorLimit)},
    {kCabCmdIncrement, "Increments", "Enter Increment level:", ValueKind::kIncrement, CabinetFloat::facingAngle, kPieceIncrementLimit},
    {kCabCmdApplianceElevation, "Appliance Elevation", "Enter Elevation:", ValueKind::kLength, CabinetFloat::applianceElevation, kApplianceElevationLimit},
};

// The pointer refers to the constant table and stays valid for the whole run. Null means that the
// command has no one-value prompt.
const ValueCommand* FindValueCommand(int id) {
  for (const ValueCommand& c : kValueCommands)
    if (c.id == id) return &c;
  return nullptr;
}

// The reflectivity the dialog opened with, put back by Cancel.
float g_reflectivityBefore = 25.0f;

// Returns the lowest checked id of the range, or 0 when nothing is checked. Callers can treat 0 as
// "no choice" because their ranges start above it.
int CheckedIn(HWND dialog, int first, int last) {
  for (int id = first; id <= last; ++id)
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) return id;
  return 0;
}

// This and TrimOfRadio are inverses for the three styles. Anything else falls to no trim,
// including the 0 that CheckedIn returns for an unchecked group.
int TrimRadioOf(int32_t trim) { return trim == kShakerTrim ? kShakerRadio : trim == kRaisedCenterTrim ? kRaisedRadio : kNoTrimRadio; }
int32_t TrimOfRadio(int radio) { return radio == kShakerRadio ? kShakerTrim : radio == kRaisedRadio ? kRaisedCenterTrim : kNoTrim; }

// The named picture at the top-left corner of the rectangle; a missing one leaves it empty.
void DrawNamedPicture(HDC dc, const char* name, int x, int y) {
  if (!dc || !name) return;
  if (HBITMAP picture = static_cast<HBITMAP>(LoadImage(ProgramResources(), name, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS))) {
    DrawBitmapAt(dc, picture, x, y);
    // LoadImage without LR_SHARED gives the caller a bitmap to free, and this runs on each
    // repaint, so skipping the delete would use up GDI objects.
    DeleteObject(picture);
  }
}

// The cabinet's lettered dimension picture: by type, replaced by the appliance's own.
const char* DimensionPictureOf(const CabinetRecord& r) {
  // The appliance is looked at first because it is more specific than the type: an oven cabinet
  // with a single oven gets the single-oven picture, and only one with no appliance listed here
  // reaches the type switch.
  switch (GetApplianceSubtype(r)) {
    case kIslandRange: return "WI_ISLAND_RANGE_LABELS";
    case kTopMicrowave: return "WI_MICRO_LABELS";
    case kSideBySideRefrigerator: return "WI_SIDEBYSIDE_LABELS";
    case kStackedRefrigerator: return "WI_STACKED_LABELS";
    case kSingleOven: return "WI_SINGLE_LABELS";
    case kRangeOvenCombo: return "WI_COMBO_LABELS";
    case kBaseRange: return "WI_BASERANGE_LABELS";
    case kBaseOven: return "WI_BASEOVEN_LABELS";
    case kBaseDishwasher: return "WI_DISH_LABELS";
    default: break;
  }
  switch (GetCabinetField(r, CabinetInt::cabinetType)) {
    case kBaseCabinet: return "WI_BASE_LABELS";
    case kCornerCabinet: return "WI_CORNER_LABELS";
    case kIslandCabinet: return "WI_ISLAND_LABELS";
    case kFullCabinet: return "WI_FULLCAB_LABELS";
    case kTopCabinet: return "WI_TOPCAB_LABELS";
    case kOvenCabinet: return "WI_DOUBLE_LABELS";
    // DrawNamedPicture draws nothing for a null name, so such a type shows an empty white box.
    default: return nullptr;
  }
}

void RefreshMenusAfter() {
  if (ViewFrameWindow) UpdateCabinetMenuState();
}

// A length field of the cabinet held to 0..`limit` inches: false (the field refused with its
// message) only when it holds no length the parser reads whole; a length beyond either end is
// held to that end.
bool ReadCabinetLength(HWND dialog, int control, float limit, float* inches) {
  // The limit is applied only after a successful read. With a limit of 99, a typed 150 becomes 99
  // and -5 becomes 0, both without a message.
  if (!ReadLengthField(dialog, control, inches)) return false;
  *inches = MaxFloat(MinFloat(limit, *inches), 0.0f);
  return true;
}

// The door count changed: the fronts, their trims and the backsplash made again for it.
void TakeDoorCount(CabinetRecord& r, int32_t doors, bool built) {
  // An unchanged count leaves the existing pieces alone, so a caller that has already stored the
  // new count in the record gets no rebuild from here.
  if (doors == GetCabinetField(r, CabinetInt::doorCount)) return;
  // The count is stored before the build, which takes no arguments and so has to find it in the
  // live record. Both callers pass that record as r.
  SetCabinetField(r, CabinetInt::doorCount, doors);
  RemoveDoorAndDrawerPieces();
  if (!built) return;
  BuildDoorAndDrawerPieces();
  // Removing the fronts takes the backsplash along with them, so it has to be made again whenever
  // the flag asks for one.
  if (GetCabinetField(r, CabinetFlag::hasBacksplash)) CreatePiece4024();
}

// ----- the one-value prompt

void InitValuePrompt(HWND dialog, const ValueCommand& c) {
  SetWindowText(dialog, LookupUiText(c.title));
  SetDlgItemText(dialog, kLabel, LookupUiText(c.label));
  const CabinetRecord& r = *TheCabinetRecord;
  switch (c.kind) {
    case ValueKind::kDoors:
      SetDlgItemText(dialog, kValueEdit, std::to_string(GetCabinetField(r, CabinetInt::doorCount)).c_str());
      // WM_INITDIALOG returns FALSE after this prompt, which makes Windows keep the focus set
      // here. With the whole text selected, the first key typed replaces the old count.
      SetFocus(GetDlgItem(dialog, kValueEdit));
      SendDlgItemMessage(dialog, kValueEdit, EM_SETSEL, 0, -1);
      break;
    case ValueKind::kIncrement: SetDialogLength(dialog, kValueEdit, PieceIncrement, 1); break;
    case ValueKind::kLength: SetDialogLength(dialog, kValueEdit, GetCabinetField(r, c.field), 1); break;
  }
}

// Each branch returns on a refused read before storing anything and before EndDialog, so the user
// can correct the text with the cabinet unchanged.
void AcceptValuePrompt(HWND dialog, const ValueCommand& c) {
  CabinetRecord& r = *TheCabinetRecord;
  if (c.kind == ValueKind::kDoors) {
    int32_t doors = 0;
    if (!ReadCabinetDoorCount(dialog, kValueEdit, &doors)) return;
    TakeDoorCount(r, doors, true);
  } else if (c.kind == ValueKind::kIncrement) {
    float value = 0.0f;
    if (!ReadLengthField(dialog, kValueEdit, &value)) return;
    // The increment is a program-wide value and not a field of the record. With an English
    // readout, 0 becomes 0.0625 and 500 becomes 120.
    PieceIncrement = ClampPieceIncrement(value, ActiveSettings());
  } else {
    float value = 0.0f;
    if (!ReadCabinetLength(dialog, kValueEdit, c.limit, &value)) return;
    SetCabinetField(r, c.field, value);
    // The recess has no field of its own and follows the toe kick at half its height: 3 inches
    // gives 1.5. ReadCabinetDimensionFields keeps the same rule, so the two must change together.
    if (c.field == CabinetFloat::toeKick) SetCabinetField(r, CabinetFloat::toeKickRecess, value / 2);
  }
  RefreshMenusAfter();
  EndDialog(dialog, 1);
}

// ----- "Cabinet Angle"

void InitAnglePrompt(HWND dialog) {
  SetDialogAngle(dialog, kAngleEdit, GetCabinetField(*TheCabinetRecord, CabinetFloat::facingAngle), 0, false);
  // The typed angle is the choice the dialog opens with, showing the cabinet's angle, so that OK
  // untouched keeps it (an unchecked group would turn the cabinet to 0).
  CheckRadioButton(dialog, kFacingFirst, kFacingLast, kTypedAngleRadio);
}

void AcceptAnglePrompt(HWND dialog) {
  const int radio = CheckedIn(dialog, kFacingFirst, kFacingLast);
  float angle = 0.0f;
  // The typed-angle radio is the last id of the facing range, so it has to be tested before the
  // other radios are handed to WizardFacingAngle.
  if (radio == kTypedAngleRadio) angle = GetDialogAngle(dialog, kAngleEdit, true);
  else if (radio) angle = WizardFacingAngle(radio);
  SetCabinetField(*TheCabinetRecord, CabinetFloat::facingAngle, angle);
  RefreshMenusAfter();
  EndDialog(dialog, 1);
}

// ----- "Trim Style"

void PaintTrimPicture(HWND dialog) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint must pair up on each path: they mark the area as painted, and without
  // them Windows would keep sending WM_PAINT.
  HDC dc = BeginPaint(dialog, &ps);
  const int radio = CheckedIn(dialog, kShakerRadio, kNoTrimRadio);
  if (HWND frame = GetDlgItem(dialog, kTrimPicture)) {
    RECT rc;
    GetWindowRect(frame, &rc);
    // GetWindowRect answers in screen coordinates while the paint DC starts at the dialog's client
    // corner. Passing 2 points converts both corners of the rectangle: a frame at screen x 540 in
    // a client area starting at 500 comes out at 40.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rc), 2);
    DrawNamedPicture(dc, radio == kShakerRadio ? "SHAKER_TRIM" : radio == kRaisedRadio ? "RAISED_TRIM" : "NO_TRIM",
                     rc.left, rc.top);
  }
  EndPaint(dialog, &ps);
}

// The size dialogs use the record and the settings without further null checks, so their
// procedures and RunCabinetSizeDialog test this first.
bool ValidState() { return TheCabinetRecord && ActiveDesign && ActiveSettings(); }

}  // namespace

float ClampCabinetLength(float inches) {
  // Tested before the limits, so an infinite value becomes 0 and not the upper limit, and NaN
  // never reaches the comparisons. A finite 1500 is held to 999.
  if (!std::isfinite(inches)) return 0.0f;
  return MaxFloat(MinFloat(kCabinetLengthLimit, inches), 0.0f);
}

float PieceIncrementStep(const DesignSettings* settings) {
  // Null settings fall back to the sixteenth of an inch.
  return settings && settings->readoutSystem == kReadoutMetric ? 0.03937f : 0.0625f;
}

float ClampPieceIncrement(float inches, const DesignSettings* settings) {
  const float step = PieceIncrementStep(settings);
  if (!std::isfinite(inches)) return step;
  // The lower bound is the smallest step and not 0, because an increment of 0 would leave the
  // arrows unable to change a value. With a metric readout, 0 becomes 0.03937.
  return MaxFloat(MinFloat(kPieceIncrementLimit, inches), step);
}

void PlaceCabinetDialog(HWND dialog) {
  // The handle can outlast its window, so IsWindow is asked as well before the rectangle is used.
  if (!View3DWindow || !IsWindow(View3DWindow)) {
    CentreDialogOnScreen(dialog);
    return;
  }
  RECT surface, box;
  GetWindowRect(View3DWindow, &surface);
  GetWindowRect(dialog, &box);
  // Surface centre minus half the dialog, in screen coordinates: a surface from 100 to 900 and a
  // dialog 300 wide give 100 + 400 - 150 = 350.
  const int x = surface.left + (surface.right - surface.left) / 2 - (box.right - box.left) / 2;
  const int y = surface.top + (surface.bottom - surface.top) / 2 - (box.bottom - box.top) / 2;
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ReadCabinetDoorCount(HWND dialog, int control, int32_t* count) {
  char text[64] = {};
  GetDlgItemText(dialog, control, text, sizeof text);
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  // A text without digits reads as no doors; a fraction or letters after the digits are no count.
  // A whole number is held to 0..100 (a negative one to none).
  char* end = nullptr;
  // Parsing starts only at a digit or a sign, so for "abc" or an empty field end stays null and
  // the count is 0. "3x" stops at the x and "2.5" differs from its floor, so both are refused;
  // "-5" and "150" pass and are held to 0 and 100.
  const double typed = std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '+' ? std::strtod(p, &end) : 0;
  const bool whole = !end || ((*end == 0 || std::isspace(static_cast<unsigned char>(*end))) && std::isfinite(typed) &&
                              typed == std::floor(typed));
  if (!whole) {
    char message[128];
    // The translated text serves as the format string, so each translation has to keep the single
    // %d for the limit.
    std::snprintf(message, sizeof message, LookupUiText("Please enter a number of doors from 0 to %d."),
                  kCabinetDoorLimit);
    return RefuseField(dialog, control, message);
  }
  *count = static_cast<int32_t>(std::max(0.0, std::min(static_cast<double>(kCabinetDoorLimit), typed)));
  return true;
}

void FillCabinetDimensionFields(HWND dialog, const CabinetRecord& r) {
  // Control id and table index move together: index 7 is control 107, the countertop thickness.
  // Reordering kLengthFields would put values under the wrong letters.
  for (int i = 0; i < kLengthCount; ++i) SetDialogLength(dialog, kFirstLength + i, GetCabinetField(r, kLengthFields[i]), 0);
  SetDlgItemText(dialog, kDoorCountEdit, std::to_string(GetCabinetField(r, CabinetInt::doorCount)).c_str());
  CheckDlgButton(dialog, kBacksplashBox, GetCabinetField(r, CabinetFlag::hasBacksplash) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kDrawersBox, GetCabinetField(r, CabinetFlag::hasDrawers) ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(dialog, kShakerRadio, kNoTrimRadio, TrimRadioOf(GetCabinetField(r, CabinetInt::trimStyle)));
}

// Works in two passes: the lengths and the door count go into locals first, and the record is
// touched only once all of them have been read. A refusal at the last field therefore leaves no
// half-updated record.
bool ReadCabinetDimensionFields(HWND dialog, CabinetRecord* record) {
  float lengths[kLengthCount] = {};
  for (int i = 0; i < kLengthCount; ++i)
    if (!ReadCabinetLength(dialog, kFirstLength + i, kCabinetLengthLimit, &lengths[i])) return false;
  int32_t doors = 0;
  if (!ReadCabinetDoorCount(dialog, kDoorCountEdit, &doors)) return false;
  CabinetRecord& r = *record;
  for (int i = 0; i < kLengthCount; ++i) {
    const float value = lengths[i];
    SetCabinetField(r, kLengthFields[i], value);
    if (kLengthFields[i] == CabinetFloat::toeKick) SetCabinetField(r, CabinetFloat::toeKickRecess, value / 2);
  }
  SetCabinetField(r, CabinetInt::doorCount, doors);
  SetCabinetField(r, CabinetInt::trimStyle, TrimOfRadio(CheckedIn(dialog, kShakerRadio, kNoTrimRadio)));
  return true;
}

// Serves the value, angle and trim templates, telling them apart by WizardCurrentPage. That global
// must keep its value while the dialog is open, since it is read again for each message.
INT_PTR CALLBACK CabinetValueDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!ValidState()) return 0;
  const int command = WizardCurrentPage;
  switch (message) {
    case WM_INITDIALOG:
      PlaceCabinetDialog(dialog);
      if (command == kCabCmdRotate) InitAnglePrompt(dialog);
      else if (command == kCabCmdTrimStyle)
        CheckRadioButton(dialog, kShakerRadio, kNoTrimRadio, TrimRadioOf(GetCabinetField(*TheCabinetRecord, CabinetInt::trimStyle)));
      else if (const ValueCommand* c = FindValueCommand(command)) {
        InitValuePrompt(dialog, *c);
        return FALSE;  // the focus is on the value
      }
      return TRUE;
    case WM_PAINT:
      // The other two templates have nothing of their own to draw, so returning 0 leaves their
      // painting to the dialog manager.
      if (command != kCabCmdTrimStyle) return 0;
      PaintTrimPicture(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      if (command == kCabCmdRotate) {
        // Entering the angle field selects its radio; otherwise a typed angle would be ignored in
        // favour of the direction still checked.
        if (id == kAngleEdit && code == EN_SETFOCUS) CheckRadioButton(dialog, kFacingFirst, kFacingLast, kTypedAngleRadio);
        else if (id == IDOK) AcceptAnglePrompt(dialog);
      } else if (command == kCabCmdTrimStyle) {
        if (id >= kShakerRadio && id <= kNoTrimRadio && code == BN_CLICKED) {
          CheckRadioButton(dialog, kShakerRadio, kNoTrimRadio, id);
          // The picture is drawn in WM_PAINT from the checked radio, so a new choice shows only
          // after the dialog is invalidated.
          InvalidateRect(dialog, nullptr, TRUE);
        } else if (id == IDOK) {
          // Only the style is stored here; the pieces keep their old trims until
          // RemakeCabinetFronts runs.
          SetCabinetField(*TheCabinetRecord, CabinetInt::trimStyle, TrimOfRadio(CheckedIn(dialog, kShakerRadio, kNoTrimRadio)));
          RefreshMenusAfter();
          EndDialog(dialog, 1);
        }
      } else if (const ValueCommand* c = FindValueCommand(command); c && id == IDOK) {
        AcceptValuePrompt(dialog, *c);
      }
      return TRUE;
    }
    default:
      return 0;
  }
}

// The boxes and fields have no effect until OK, which is the only path that writes to the record.
// The picture button is owner-drawn and shows the lettered drawing for the stored cabinet type.
INT_PTR CALLBACK CabinetDimensionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!ValidState()) return 0;
  CabinetRecord& r = *TheCabinetRecord;
  switch (message) {
    case WM_INITDIALOG:
      PlaceCabinetDialog(dialog);
      InvalidateRect(GetDlgItem(dialog, kPictureButton), nullptr, TRUE);
      FillCabinetDimensionFields(dialog, r);
      SetFocus(GetDlgItem(dialog, kFirstLength));
      return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // A focus change alters nothing in the picture, so that drawing action is skipped.
      if (!item || item->CtlID != kPictureButton || !item->hDC || item->itemAction == ODA_FOCUS) return 0;
      RECT rc = item->rcItem;
      FillRect(item->hDC, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      FrameRect(item->hDC, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      DrawNamedPicture(item->hDC, DimensionPictureOf(r), rc.left, rc.top);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      if (id != IDOK) return TRUE;
      const int32_t doorsBefore = GetCabinetField(r, CabinetInt::doorCount);
      // The fields are read into a copy, so the live record changes only after the whole dialog
      // has been accepted.
      CabinetRecord read = r;
      if (!ReadCabinetDimensionFields(dialog, &read)) return TRUE;
      const int32_t doors = GetCabinetField(read, CabinetInt::doorCount);
      // The old count goes back in so that TakeDoorCount can see the difference. Going from 2
      // doors to 3, the copy returns to 2, the record takes it, and 3 is then compared with 2;
      // with 3 already stored, the call would return early.
      SetCabinetField(read, CabinetInt::doorCount, doorsBefore);
      r = read;
      const bool built = CabinetBuilt;
      TakeDoorCount(r, doors, built);
      const int32_t type = GetCabinetField(r, CabinetInt::cabinetType);
      // Without a frame there is no menu, and the check helper below then does nothing while the
      // flags are still stored.
      HMENU menu = TheProgram().frame ? GetMenu(TheProgram().frame) : nullptr;
      auto check = [menu](int item, bool on) {
        if (menu) CheckMenuItem(menu, static_cast<UINT>(item), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
      };
      if (IsDlgButtonChecked(dialog, kBacksplashBox) == BST_CHECKED) {
        // Only base, corner and full cabinets take a backsplash; the others keep what they had.
        if (type == kBaseCabinet || type == kCornerCabinet || type == kFullCabinet) {
          SetCabinetField(r, CabinetFlag::hasBacksplash, true);
          check(kCabCmdBacksplash, true);
          if (built) CreatePiece4024();
        }
      } else {
        SetCabinetField(r, CabinetFlag::hasBacksplash, false);
        check(kCabCmdBacksplash, false);
        RemoveDoorAndDrawerPieces();
        if (built) BuildDoorAndDrawerPieces();
      }
      // The fronts, their trims and the backsplash made once more, so that exactly one set of
      // them stands after OK, as the flags say.
      const bool drawers = IsDlgButtonChecked(dialog, kDrawersBox) == BST_CHECKED;
      RemoveDoorAndDrawerPieces();
      // Written after the removal and before the build, so the new fronts come out with or without
      // drawers as the box now says.
      SetCabinetField(r, CabinetFlag::hasDrawers, drawers);
      check(kCabCmdDrawers, drawers);
      // A cabinet that has not been built yet only gets its flags and sizes; no pieces are made
      // for it here.
      if (built) {
        if (GetCabinetField(r, CabinetFlag::hasBacksplash)) CreatePiece4024();
        BuildDoorAndDrawerPieces();
      }
      RefreshMenusAfter();
      EndDialog(dialog, 1);
      return TRUE;
    }
    default:
      return 0;
  }
}

// Needs only the record and builds without asking CabinetBuilt. The removal comes first, since
// building over standing fronts would leave two sets.
void RemakeCabinetFronts() {
  if (!TheCabinetRecord) return;
  RemoveDoorAndDrawerPieces();
  BuildDoorAndDrawerPieces();
  if (GetCabinetField(*TheCabinetRecord, CabinetFlag::hasBacksplash)) CreatePiece4024();
}

int RunCabinetSizeDialog(HWND owner, int id) {
  // Stored before the dialog opens because WM_INITDIALOG already reads it. It stays set even when
  // the function then returns 0.
  WizardCurrentPage = id;
  if (!ValidState()) return 0;
  int dialog = 0;
  DLGPROC proc = CabinetValueDialogProc;
  // The comma joins two assignments under one condition: this is the only command that replaces
  // the procedure as well as the template.
  if (id == kCabCmdSizeAll) dialog = kCabinetDimensionsDialog, proc = CabinetDimensionsDialogProc;
  else if (id == kCabCmdRotate) dialog = kCabinetAngleDialog;
  else if (id == kCabCmdTrimStyle) dialog = kCabinetTrimDialog;
  else if (FindValueCommand(id)) dialog = kCabinetValueDialog;
  if (!dialog) return 0;
  const INT_PTR result = DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(dialog), owner, proc, 0);
  // DialogBoxParam returns -1 when the dialog cannot be created, so comparing with 1 makes a
  // failure look like a cancel to the caller.
  return result == 1 ? 1 : 0;
}

// ----- "Countertop Reflectivity"

namespace {

void ShowReflectivityValue(HWND dialog, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  SetDlgItemText(dialog, kReflectValue, text);
}

// The cabinet's countertop shows the value at once.
void PreviewReflectivity() {
  // This only marks the view as needing a repaint; the drawing follows when the window handles its
  // next WM_PAINT.
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE);
}

}  // namespace

INT_PTR CALLBACK ReflectivityDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      CentreDialogOnScreen(dialog);
      // The exact float is kept because the slider holds whole numbers only: 37.5 shows as 37, yet
      // Cancel brings back 37.5.
      g_reflectivityBefore = CountertopReflectivity;
      const int position = static_cast<int>(CountertopReflectivity);
      // The range is set before the position because a trackbar holds its position within the
      // range it has at that moment.
      SendDlgItemMessage(dialog, kReflectTrack, TBM_SETRANGE, TRUE, MAKELONG(0, 100));
      SendDlgItemMessage(dialog, kReflectTrack, TBM_SETPOS, TRUE, position);
      ShowReflectivityValue(dialog, position);
      return TRUE;
    }
    case WM_HSCROLL: {
      const int code = LOWORD(wParam);
      if (code == TB_THUMBTRACK || code == TB_ENDTRACK || code == TB_THUMBPOSITION || code == TB_LINEUP ||
          code == TB_LINEDOWN || code == TB_PAGEUP || code == TB_PAGEDOWN || code == TB_TOP || code == TB_BOTTOM) {
        // The position is asked from the control because wParam carries it only for the two thumb
        // codes and not for the line, page and end codes accepted above.
        const int position = static_cast<int>(SendDlgItemMessage(dialog, kReflectTrack, TBM_GETPOS, 0, 0));
        CountertopReflectivity = static_cast<float>(position);
        ShowReflectivityValue(dialog, position);
        PreviewReflectivity();
      }
      (void)lParam;
      InvalidateRect(dialog, nullptr, FALSE);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        CountertopReflectivity = static_cast<float>(SendDlgItemMessage(dialog, kReflectTrack, TBM_GETPOS, 0, 0));
        // OK repaints the frame with all its children, whereas the preview invalidates just the 3D
        // view.
        if (ViewFrameWindow) RedrawWindow(ViewFrameWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        EndDialog(dialog, 1);
      } else if (LOWORD(wParam) == IDCANCEL) {
        CountertopReflectivity = g_reflectivityBefore;
        PreviewReflectivity();
        EndDialog(dialog, 0);
      }
      return TRUE;
    default:
      return 0;
  }
}

bool ShowReflectivityDialog() {
  // Checks the design and the settings but no cabinet record, since the reflectivity is not stored
  // in one.
  if (!ActiveDesign || !ActiveSettings()) return false;
  return DialogBoxParam(ProgramResources(), "REFLECT_DLG", TheProgram().frame, ReflectivityDialogProc, 0) == 1;
}
