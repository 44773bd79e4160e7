#include "apps/shapewright/editor/custom_options_dialog.h"

#include <array>
#include <cstdlib>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/design_window.h"
#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/shape_tools.h"
#include "apps/shapewright/editor/transform_dialogs.h"
#include "library/library_entry_window.h"
#include "pages/screen_colors_dialog.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

constexpr int kAutoResetTools = 2346;      // byte
constexpr int kStartInWireFrame = 2348;    // byte
constexpr int kCurveQuality3D = 2356;      // int16, 2..10
constexpr int kLeastCurveSteps = 2, kMostCurveSteps = 10;
constexpr int kSwatchInset = 2;

// The seven colours by swatch (200 to 206) and their "Reset To Default" values.
struct SwatchColour {
  int field;
  ModelRGB16 reset;
};
constexpr std::array<SwatchColour, kCustomSwatchCount> kSwatchColours = {{
    {ModelField::kWireColour, {0x0000, 0x4040, 0x8888}},
    {ModelField::kPointHandleColour, {0x0000, 0x4040, 0x9090}},
    {ModelField::kBackgroundColour, {0xF4F4, 0xF4F4, 0xFFFF}},
    {ModelField::kGridColour, {0xA9A9, 0xB0B0, 0xC8C8}},
    {688, {0x0000, 0x4040, 0x8888}},  // new objects
    {700, {0xFFFF, 0x0000, 0x0000}},  // see-through display foreground
    {694, {0xF4F4, 0xF4F4, 0xFFFF}},  // see-through display background
}};

// The three track bars and their fields.
constexpr struct {
  int control, field;
} kTrackBars[] = {{kCustomSmoothness, ModelField::kCurveSteps},
                  {kCustomQuality, kCurveQuality3D},
                  {kCustomSensitivity, ModelField::kSelectionSensitivity}};

// The colours as the dialog opened, put back by Cancel.
std::array<ModelRGB16, kCustomSwatchCount> SavedCustomColours{};

ModelRGB16 ColourAt(const ModelSettings* s, int field) {
  return {static_cast<uint16_t>(s->I16(field)), static_cast<uint16_t>(s->I16(field + 2)),
          static_cast<uint16_t>(s->I16(field + 4))};
}
void SetColourAt(ModelSettings* s, int field, const ModelRGB16& c) {
  s->Set<int16_t>(field, static_cast<int16_t>(c.red));
  s->Set<int16_t>(field + 2, static_cast<int16_t>(c.green));
  s->Set<int16_t>(field + 4, static_cast<int16_t>(c.blue));
}

// The design view's and the 3D view's window backgrounds in the background colour.
void SetViewBackgrounds(const ModelSettings* s) {
  const ModelRGB16 c = ColourAt(s, ModelField::kBackgroundColour);
  const uint32_t redGreen = c.red | (static_cast<uint32_t>(c.green) << 16);
  SetClassBackgroundColor(CurrentModelView, redGreen, c.blue);
  SetClassBackgroundColor(ModellerRenderViewWindow(), redGreen, c.blue);
}

// A colour changed while the dialog is open shows at once: in the views and in the swatches.
void ShowColours(HWND dialog, const ModelSettings* s) {
  SetViewBackgrounds(s);
  InvalidateModelView();
  for (int i = 0; i < kCustomSwatchCount; ++i) InvalidateRect(GetDlgItem(dialog, kCustomFirstSwatch + i), nullptr, TRUE);
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The system colour dialog on one swatch's colour, owned by this dialog and opened beside the
// swatch (its right edge on the swatch's left, centred on it); the views show the result whether
// a colour was picked or not.
void PickSwatchColour(HWND dialog, ModelSettings* s, int index) {
  const int field = kSwatchColours[index].field;
  const ModelRGB16 c = ColourAt(s, field);
  RECT swatch{};
  GetWindowRect(GetDlgItem(dialog, kCustomFirstSwatch + index), &swatch);
  ColorDialogAnchor = POINT{swatch.left, (swatch.top + swatch.bottom) / 2};
  ColorDialogPlacement = 5;
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = dialog;
  cc.rgbResult = RGB(c.red / 257, c.green / 257, c.blue / 257);
  cc.lpCustColors = ModellerCustomColors;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
  cc.lpfnHook = PlaceColorDialogHook;
  if (ChooseColor(&cc))
    SetColourAt(s, field,
                {static_cast<uint16_t>(GetRValue(cc.rgbResult) * 257), static_cast<uint16_t>(GetGValue(cc.rgbResult) * 257),
                 static_cast<uint16_t>(GetBValue(cc.rgbResult) * 257)});
  ShowColours(dialog, s);
}

void Open(HWND d, ModelSettings* s) {
  CheckDlgButton(d, kCustomAutoReset, s->U8(kAutoResetTools) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, kCustomStartWireFrame, s->U8(kStartInWireFrame) ? BST_CHECKED : BST_UNCHECKED);
  const int16_t handles = s->I16(ModelField::kPointHandleSize);
  CheckRadioButton(d, kCustomHandlesOff, kCustomHandlesLarge,
                   handles == 0 ? kCustomHandlesOff : handles == 2 ? kCustomHandlesLarge : kCustomHandlesSmall);
  SetDialogIntegerForModeller(d, kCustomMultigonSides, s->I16(kMultigonSidesField), false);
  // A design view smoothness below 2 is raised for good, whatever the dialog's end.
  if (s->I16(ModelField::kCurveSteps) < kLeastCurveSteps) s->Set<int16_t>(ModelField::kCurveSteps, kLeastCurveSteps);
  for (const auto& bar : kTrackBars) {
    SendDlgItemMessage(d, bar.control, TBM_SETRANGE, TRUE, MAKELONG(kLeastCurveSteps, kMostCurveSteps));
    SendDlgItemMessage(d, bar.control, TBM_SETPOS, TRUE, s->I16(bar.field));
  }
  for (int i = 0; i < kCustomSwatchCount; ++i) SavedCustomColours[i] = ColourAt(s, kSwatchColours[i].field);
}

// OK: the options are stored, all or none. The multigon tool divides its turn by the side count,
// so a count of fewer than three sides (or one past the most) is refused and the dialog stays
// open. The settings' field at offset 676, which no control of this dialog shows, is left as it
// is (it is saved with object files).
bool Confirm(HWND d, ModelSettings* s) {
  char text[32] = {};
  GetDlgItemText(d, kCustomMultigonSides, text, sizeof text);
  char* end = nullptr;
  const long sides = std::strtol(text, &end, 10);
  if (end == text || sides < kLeastMultigonSides || sides > kMostMultigonSides) {
    RefuseModelField(d, kCustomMultigonSides,
                     "Please re-enter the Number of Sides (value must be between 3 and 1000).");
    return false;
  }
  s->Set<uint8_t>(kAutoResetTools, IsDlgButtonChecked(d, kCustomAutoReset) == BST_CHECKED ? 1 : 0);
  s->Set<uint8_t>(kStartInWireFrame, IsDlgButtonChecked(d, kCustomStartWireFrame) == BST_CHECKED ? 1 : 0);
  const int16_t handles = IsDlgButtonChecked(d, kCustomHandlesOff) == BST_CHECKED     ? 0
                          : IsDlgButtonChecked(d, kCustomHandlesLarge) == BST_CHECKED ? 2
                                                                                      : 1;
  s->Set<int16_t>(ModelField::kPointHandleSize, handles);
  s->Set<int16_t>(kMultigonSidesField, static_cast<int16_t>(sides));
  for (const auto& bar : kTrackBars)
    s->Set<int16_t>(bar.field, static_cast<int16_t>(SendDlgItemMessage(d, bar.control, TBM_GETPOS, 0, 0)));
  SetViewBackgrounds(s);
  return true;
}

INT_PTR CALLBACK CustomOptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  ModelSettings* s = ActiveModelSettings();
  if (!s) return FALSE;
  if (message == WM_DRAWITEM) {
    const int index = static_cast<int>(wParam) - kCustomFirstSwatch;
    if (index < 0 || index >= kCustomSwatchCount) return FALSE;
    const ModelRGB16 c = ColourAt(s, kSwatchColours[index].field);
    PaintColorSwatch(dialog, static_cast<int>(wParam), kSwatchInset, c.red, c.green, c.blue);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    if (id >= kCustomFirstSwatch && id < kCustomFirstSwatch + kCustomSwatchCount) {
      PickSwatchColour(dialog, s, id - kCustomFirstSwatch);
      return TRUE;
    }
    if (id == kCustomResetColours) {
      for (const SwatchColour& w : kSwatchColours) SetColourAt(s, w.field, w.reset);
      ShowColours(dialog, s);
      return TRUE;
    }
    if (id == IDCANCEL) {
      for (int i = 0; i < kCustomSwatchCount; ++i) SetColourAt(s, kSwatchColours[i].field, SavedCustomColours[i]);
      SetViewBackgrounds(s);
      InvalidateModelView();
    }
  }
  return ModelValueDialog(dialog, message, wParam, Open, Confirm);
}

}  // namespace

POINT ColorDialogAnchor{0, 0};
int32_t ColorDialogPlacement = 0;

UINT_PTR CALLBACK PlaceColorDialogHook(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  if (TheProgram().frame && dialog) PlaceColorDialog(dialog, ColorDialogAnchor, ColorDialogPlacement, false);
  return 1;
}

void PaintColorSwatch(HWND dialog, int swatch, int inset, uint16_t red, uint16_t green, uint16_t blue) {
  DrawColorSwatch(dialog, swatch, static_cast<int16_t>(red), static_cast<int16_t>(green), static_cast<int16_t>(blue),
                  inset);
}

int ShowCustomOptionsDialog(ModelSettings* settings) {
  return settings && settings == ActiveModelSettings() && RunModelDialog(kCustomOptionsDialog, CustomOptionsProc) ? 1
                                                                                                                 : 0;
}
