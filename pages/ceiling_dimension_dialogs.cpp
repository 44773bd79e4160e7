/*
 * Runs two dialogs that edit the design settings and the floor layers. "Default Ceiling Heights"
 * checks all its fields before it stores a height, then refreshes the view reference and the
 * working elevation. "Dimension Properties" works on copies of the style, colour and font:
 * WM_INITDIALOG loads or resets them, clicks change them, and AcceptDimensionProperties writes
 * them to the settings on OK. Both get their settings through the shared DialogSettings pointer,
 * and their procedures do nothing while it is null.
 */
#include "pages/ceiling_dimension_dialogs.h"

#include "core/program/command_ids.h"
#include "core/records/design_defaults.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "services/dialog_fields.h"
#include "pages/modal_dialogs.h"
#include "plan/plan_canvas.h"
#include "plan/plan_view.h"
#include "platform/base/msgbox.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/dialog.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "services/font_choosers.h"
#include "services/pane_edges.h"
#include "services/program_services.h"

int16_t DimensionStyleChoice = 11;
RGB16 DimensionColour = {0xFFFF, 0xFFFF, 0xFFFF};

namespace {

DesignSettings* DialogSettings = nullptr;

void Tell(const char* text) {
  // There is no owner window, so MB_TASKMODAL is what disables the thread's other top-level
  // windows, the open dialog included, until the message is answered.
  MessageBox(nullptr, LookupUiText(text), ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

// ----- Default Ceiling Heights -----

constexpr int kFloorFields[3] = {7, 8, 9};
// The 96 is shown for a floor that does not exist and also replaces a height outside 12 to 1000.
constexpr float kNewFloorHeight = 96.0f, kLowest = 12.0f, kHighest = 1000.0f;

bool AcceptCeilingHeights(HWND dialog) {
  // Two passes: the first reads and checks every field, the second stores. A refusal at the third
  // floor thus leaves the first two unchanged. A floor that is not found is skipped in both
  // passes.
  LayerRecord* floors[3];
  float heights[3] = {};
  for (int i = 0; i < 3; ++i) {
    floors[i] = FindLayerByName(kDefaultFloorNames[i]);
    if (!floors[i]) continue;
    bool valid = false;
    heights[i] = GetDialogLength(dialog, kFloorFields[i], &valid);
    if (!valid) return RefuseField(dialog, kFloorFields[i], "Please enter the ceiling height as a length.");
  }
  for (int i = 0; i < 3; ++i) {
    if (!floors[i]) continue;
    float h = heights[i];
    // The sign is turned before the range is checked, so one entry can raise both messages: -100
    // becomes 100 and is kept, while -5 becomes 5, falls below 12 and ends as 96. Exactly 12 and
    // 1000 are accepted.
    if (!(h >= 0.0f)) {
      h = -h;
      Tell("Negative ceiling heights are not allowed.  The negative ceiling height will be converted to positive.");
    }
    if (h < kLowest || h > kHighest) {
      h = kNewFloorHeight;
      Tell("The ceiling height is not valid.  The ceiling height will be set to a reasonable value.");
    }
    floors[i]->floorHeight = h;
  }
  ResetViewReferencePointY();
  // Taken anew once the heights are stored; without an active design or a working floor the old
  // working elevation stays.
  if (ActiveDesign && ActiveDesign->workingFloor)
    DialogSettings->workingElevation = LayerElevation(ActiveDesign->workingFloor);
  return true;
}

INT_PTR CALLBACK CeilingHeightsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!DialogSettings) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      for (int i = 2; i >= 0; --i) {
        const LayerRecord* floor = FindLayerByName(kDefaultFloorNames[i]);
        // A missing floor still shows 96, but OK ignores its field and creates no floor.
        SetDialogLength(dialog, kFloorFields[i], floor ? floor->floorHeight : kNewFloorHeight, i == 0 ? 1 : 0);
      }
      return FALSE;
    case WM_COMMAND: return EndOkOrCancel(dialog, LOWORD(wParam), AcceptCeilingHeights) ? TRUE : FALSE;
    default: return FALSE;
  }
}

// ----- Dimension Properties -----

constexpr int kFirstStyle = 8, kLastStyle = 14, kArrows = 15, kSwatch = 3, kFont = 16;
// Lets radios and style codes convert by one addition: radio 8 is kCmdDesignEndFilledArrow, and
// radio 14 is that code plus 6. It holds only while the seven codes stay consecutive and in the
// order of the radios.
constexpr int16_t kStyleCodeOffset = kCmdDesignEndFilledArrow - kFirstStyle;  // style code = radio + offset

SettingsFont FontChoice{};
COLORREF FontColourChoice = 0;
bool FontChosen = false;

// 257 is 65535 / 255, so 0xFFFF becomes 255 and multiplying by 257 gives 0xFFFF back.
COLORREF ColourRef(const RGB16& c) { return RGB(c.red / 257, c.green / 257, c.blue / 257); }

// "Font...": the chooser on the design's font; what it picks is kept aside until OK.
void ChooseFontForOk(HWND dialog) {
  DesignSettings* s = DialogSettings;
  // The chooser works directly on the settings' font and on CurrentTextColour, so both are saved
  // here and put back at the end. Without that, a font picked before Cancel would stay in the
  // design.
  const SettingsFont before = s->dimensionFont;
  const COLORREF colourBefore = CurrentTextColour;
  // Opening the chooser a second time starts from the font picked the first time, not from the
  // design's.
  if (FontChosen) s->dimensionFont = FontChoice, CurrentTextColour = FontColourChoice;
  if (ChooseDesignTextFont(dialog)) {
    FontChoice = s->dimensionFont;
    FontColourChoice = CurrentTextColour;
    FontChosen = true;
  }
  s->dimensionFont = before;
  CurrentTextColour = colourBefore;
}

void ChooseSwatchColour(HWND dialog) {
  // Stands in when the program has no custom colour table. ChooseColor writes the user's custom
  // colours into this array, and being static it keeps them for the next opening.
  static COLORREF ownColours[16];
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = dialog;
  cc.rgbResult = ColourRef(DimensionColour);
  cc.lpCustColors = TheProgram().customColours ? TheProgram().customColours : ownColours;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColor(&cc)) return;
  HDC screen = GetDC(nullptr);
  // Takes the colour the screen can really show, so the swatch and the stored value agree. Each
  // 8-bit channel is then widened, 255 to 65535.
  const COLORREF c = GetNearestColor(screen, cc.rgbResult);
  ReleaseDC(nullptr, screen);
  DimensionColour = {uint16_t(GetRValue(c) * 257), uint16_t(GetGValue(c) * 257), uint16_t(GetBValue(c) * 257)};
  InvalidateRect(GetDlgItem(dialog, kSwatch), nullptr, TRUE);
}

void DrawArrows(HWND dialog) {
  HWND picture = GetDlgItem(dialog, kArrows);
  HBITMAP arrows = LoadBitmap(ProgramResources(), "ARROWS");
  if (!picture || !arrows) return;
  HDC dc = GetDC(picture);
  // Paints straight into the control's own device context; validating it afterwards marks the
  // control as painted.
  DrawBitmapAt(dc, arrows, 0, 0);
  ReleaseDC(picture, dc);
  DeleteObject(arrows);
  ValidateRect(picture, nullptr);
}

bool AcceptDimensionProperties(HWND) {
  DesignSettings* s = DialogSettings;
  s->dimensionColour = DimensionColour;
  s->dimensionArrowValue = DimensionStyleChoice;
  // Radio 11, for example, is stored as 11 in dimensionArrowValue and as kCmdDesignEndFilledArrow
  // + 3 here. Both fields are written before PackEndMarkChoiceBits gets the settings.
  s->endMarkStyle = int16_t(kStyleCodeOffset + DimensionStyleChoice);
  PackEndMarkChoiceBits(s);
  if (FontChosen) {
    s->dimensionFont = FontChoice;
    CurrentTextColour = FontColourChoice;
  }
  return true;
}

INT_PTR CALLBACK DimensionPropertiesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignSettings* s = DialogSettings;
  if (!s) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      CentreDialogOnScreen(dialog);
      DimensionColour = s->dimensionColour;
      // A style stored outside the seven opens as the one of its code, or the default.
      int16_t radio = s->dimensionArrowValue;
      // With an arrow value of 0 and the code kCmdDesignEndFilledArrow + 2, the subtraction gives
      // radio 10. If that is out of range too, 11 is used.
      if (radio < kFirstStyle || radio > kLastStyle) radio = int16_t(s->endMarkStyle - kStyleCodeOffset);
      if (radio < kFirstStyle || radio > kLastStyle) radio = 11;
      DimensionStyleChoice = radio;
      SetRadioChoice(dialog, radio, kFirstStyle, kLastStyle);
      SetFocus(GetDlgItem(dialog, radio));
      // Drops a font left from an earlier run that was cancelled; otherwise OK would apply it now.
      FontChosen = false;
      return FALSE;
    }
    case WM_DRAWITEM: {
      if (wParam == kArrows) DrawArrows(dialog);
      else if (wParam == kSwatch) PaintColourSwatch(dialog, kSwatch, ColourRef(DimensionColour));
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= kFirstStyle && id <= kLastStyle) {
        if (id != DimensionStyleChoice) {
          SetRadioChoice(dialog, id, kFirstStyle, kLastStyle);
          DimensionStyleChoice = int16_t(id);
        }
        return TRUE;
      }
      if (id == kSwatch) return ChooseSwatchColour(dialog), TRUE;
      if (id == kFont) return ChooseFontForOk(dialog), TRUE;
      return EndOkOrCancel(dialog, id, AcceptDimensionProperties) ? TRUE : FALSE;
    }
    default: return FALSE;
  }
}

}  // namespace

void PaintColourSwatch(HWND dialog, int control, COLORREF colour) {
  HWND swatch = GetDlgItem(dialog, control);
  if (!swatch) return;
  RECT r{};
  GetClientRect(swatch, &r);
  HDC dc = GetDC(swatch);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  // The brush must be out of the device context before it is deleted, as GDI does not delete a
  // selected object.
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  ReleaseDC(swatch, dc);
  ValidateRect(swatch, nullptr);
}

int ShowCeilingHeightsDialog(DesignSettings* settings, int) {
  return RunSettingsDialog(kCeilingHeightsDialogId, CeilingHeightsDialogProc, settings, DialogSettings) ? 1 : 0;
}

bool ShowDimensionPropertiesDialog(DesignSettings* settings) {
  if (!RunSettingsDialog(kDimensionPropertiesDialogId, DimensionPropertiesDialogProc, settings, DialogSettings))
    return false;
  // Only OK changes the settings, so a cancelled dialog causes no redraw.
  InvalidatePlanView();
  return true;
}
