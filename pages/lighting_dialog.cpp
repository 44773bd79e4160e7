/*
 * Edits the sun and ambient light of the active design through a working copy, W, so that Cancel
 * leaves the settings as they were. Load turns the stored values into whole scroll positions, the
 * scroll handlers change W and repaint the picture that depends on it, and Store turns the
 * positions back on OK. ShowLightingDialog must set SunlightSwitch before the dialog runs, because
 * Load and Store both go through it. The pictures are drawn from W alone, so a value has to be in
 * W before its picture is invalidated.
 */
#include "pages/lighting_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/records/design.h"
#include "pages/modal_dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

constexpr int kAmbientBrightness = 15, kAmbientIntensity = 31, kDirection = 50, kDirectionText = 51,
              kElevation = 60, kElevationText = 61, kSunlightOn = 70, kSunBrightness = 80, kSunBrightnessText = 81,
              kShadow = 90, kShadowText = 91, kOptimal = 9, kAdjustBackground = 10;
constexpr int kShadowLabels[] = {901, 902, 903, 904};
constexpr int kCompassIcon = 60, kSunIcon = 55, kHouseIcon = 555;
constexpr int kDirectionWidth = 128, kAngleWidth = 117, kPictureHeight = 119;
constexpr POINT kDirectionAt{26, 55}, kAngleAt{180, 55};
constexpr double kPi = 3.14159265358979323846;

// The working values, loaded when the dialog opens and written back only on OK.
struct Working {
  // The direction is in whole degrees from 0 to 360, the elevation from 5 to 90 and the sun
  // brightness from 0 to 100. The shadow is 1 to 6, or -1 for the optimal choice. The two ambient
  // values are bar positions from 1 to 100, not the stored floats.
  int32_t ambientBrightness, ambientIntensity, direction, elevation, sunBrightness, shadow;
  // These set the two boxes at opening. Store asks the boxes themselves, so clicks on them need no
  // handler.
  bool sunOn, adjustBackground;
} W{};
// Where check box 70 reads and writes the sunlight switch: the design's own unless the caller
// keeps it elsewhere (the animator keeps one for its panel).
uint8_t* SunlightSwitch = nullptr;

void ShowNumber(HWND dialog, int id, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
  SetDlgItemText(dialog, id, text);
}

// The scroll bar set to the position and read back, so that the value stays in its range.
int32_t SetBar(HWND dialog, int id, int32_t position) {
  HWND bar = GetDlgItem(dialog, id);
  SetScrollPos(bar, SB_CTL, position, TRUE);
  return GetScrollPos(bar, SB_CTL);
}

// The range has to come first, since a position is clipped to the range the bar has at that
// moment. The range is set without a redraw because SetBar redraws.
void SetUpBar(HWND dialog, int id, int low, int high, int32_t position) {
  SetScrollRange(GetDlgItem(dialog, id), SB_CTL, low, high, FALSE);
  SetBar(dialog, id, position);
}

void EnableShadowBar(HWND dialog, bool on) {
  EnableWindow(GetDlgItem(dialog, kShadow), on);
  for (int id : kShadowLabels) EnableWindow(GetDlgItem(dialog, id), on);
}

// The value -1 has no place on the bar, so the optimal choice greys the bar and its labels and
// leaves its position and number alone. Any other value enables them and is read back from the
// bar.
void SetUpShadow(HWND dialog) {
  const bool optimal = W.shadow == -1;
  CheckDlgButton(dialog, kOptimal, optimal ? BST_CHECKED : BST_UNCHECKED);
  EnableShadowBar(dialog, !optimal);
  if (optimal) return;
  SetUpBar(dialog, kShadow, 1, 6, W.shadow);
  W.shadow = GetScrollPos(GetDlgItem(dialog, kShadow), SB_CTL);
  ShowNumber(dialog, kShadowText, W.shadow);
}

void Load(HWND dialog, const DesignSettings* s) {
  W.ambientBrightness = AmbientBrightnessPosition(s->AmbientBrightness);
  W.ambientIntensity = AmbientIntensityPosition(s->AmbientIntensity);
  // The fraction is cut off, so 45.9 shows as 45. NaN and infinity have no integer value and are
  // replaced before the cast, here by 0 and for the elevation by 5, the low end of its bar.
  W.direction = std::isfinite(s->SunLotAngle) ? int32_t(s->SunLotAngle) : 0;
  W.elevation = std::isfinite(s->OverheadAngle) ? int32_t(s->OverheadAngle) : 5;
  W.sunBrightness = std::clamp<int32_t>(s->SunlightBrightness, 0, 100);
  // The test for -1 comes before the clamp, which would otherwise turn the optimal choice into
  // quality 1.
  W.shadow = s->sunShadowQuality == -1 ? -1 : std::clamp<int32_t>(s->sunShadowQuality, 1, 6);
  W.sunOn = (SunlightSwitch ? *SunlightSwitch : s->sunlightOn) != 0;
  W.adjustBackground = s->AdjustBkgLighting != 0;
  CheckDlgButton(dialog, kSunlightOn, W.sunOn ? BST_CHECKED : BST_UNCHECKED);
  SetUpBar(dialog, kElevation, 5, 90, W.elevation);
  // Read back because the bar may have clipped it: a stored elevation of 2 becomes 5, and the text
  // and picture must agree with that.
  W.elevation = GetScrollPos(GetDlgItem(dialog, kElevation), SB_CTL);
  ShowNumber(dialog, kElevationText, W.elevation);
  SetUpBar(dialog, kDirection, 0, 360, W.direction);
  W.direction = GetScrollPos(GetDlgItem(dialog, kDirection), SB_CTL);
  ShowNumber(dialog, kDirectionText, W.direction);
  SetUpBar(dialog, kAmbientBrightness, 1, 100, W.ambientBrightness);
  SetUpBar(dialog, kAmbientIntensity, 1, 100, W.ambientIntensity);
  // A vertical bar has its lowest position at the top, so the position is 100 minus the
  // brightness: 70 sits at 30, and full brightness is at the top.
  SetUpBar(dialog, kSunBrightness, 0, 100, 100 - W.sunBrightness);
  ShowNumber(dialog, kSunBrightnessText, W.sunBrightness);
  SetUpShadow(dialog);
  CheckDlgButton(dialog, kAdjustBackground, W.adjustBackground ? BST_CHECKED : BST_UNCHECKED);
}

// Writes the values back whether or not they were moved, so an angle loaded as 45.9 is stored as
// 45. The ambient positions go through the inverse of the conversions used in Load.
void Store(HWND dialog, DesignSettings* s) {
  (SunlightSwitch ? *SunlightSwitch : s->sunlightOn) = IsDlgButtonChecked(dialog, kSunlightOn) == BST_CHECKED ? 1 : 0;
  s->SunLotAngle = float(W.direction);
  s->OverheadAngle = float(W.elevation);
  s->SunlightBrightness = int16_t(W.sunBrightness);
  s->sunShadowQuality = int16_t(W.shadow);
  s->AmbientBrightness = AmbientBrightnessOf(W.ambientBrightness);
  s->AmbientIntensity = AmbientIntensityOf(W.ambientIntensity);
  s->AdjustBkgLighting = IsDlgButtonChecked(dialog, kAdjustBackground) == BST_CHECKED ? 1 : 0;
}

void RepaintPicture(HWND dialog, POINT at, int width) {
  RECT r{at.x, at.y, at.x + width, at.y + kPictureHeight};
  // No background erase is asked for: Blit covers the whole rectangle, and erasing first would
  // make the picture flicker while the bar is dragged.
  InvalidateRect(dialog, &r, FALSE);
}

void HorizontalScroll(HWND dialog, WPARAM wParam, HWND bar) {
  const int id = GetDlgCtrlID(bar);
  // The bar's control id picks the field to change. The ambient bars have neither a number nor a
  // picture, so for them the new position in W is the whole effect.
  int32_t* value = id == kDirection ? &W.direction : id == kElevation ? &W.elevation : id == kShadow ? &W.shadow
                 : id == kAmbientBrightness ? &W.ambientBrightness : id == kAmbientIntensity ? &W.ambientIntensity
                                                                               : nullptr;
  if (!value || !StepScrollBar(dialog, id, wParam, value)) return;
  if (id == kDirection) {
    ShowNumber(dialog, kDirectionText, *value);
    RepaintPicture(dialog, kDirectionAt, kDirectionWidth);
  } else if (id == kElevation) {
    ShowNumber(dialog, kElevationText, *value);
    RepaintPicture(dialog, kAngleAt, kAngleWidth);
  } else if (id == kShadow) {
    ShowNumber(dialog, kShadowText, *value);
  }
}

// Takes any vertical scroll message as one for the sun brightness, as the bar's handle is not
// passed in.
void VerticalScroll(HWND dialog, WPARAM wParam) {
  int32_t brightness = W.sunBrightness;
  switch (LOWORD(wParam)) {
    // Up means brighter, which is a lower position. From 70 a click up asks for position 29 and
    // gives 71; from 100 it asks for -1, which the bar clips to 0, so the brightness stays 100.
    case SB_LINEUP: case SB_PAGEUP: ++brightness; break;
    case SB_LINEDOWN: case SB_PAGEDOWN: --brightness; break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: brightness = 100 - int16_t(HIWORD(wParam)); break;
    default: return;
  }
  W.sunBrightness = 100 - SetBar(dialog, kSunBrightness, 100 - brightness);
  ShowNumber(dialog, kSunBrightnessText, W.sunBrightness);
}

// dx = length cos a, dy = -length sin a: screen angle a = 450 - direction points 0 up, 90 right.
POINT Offset(POINT from, double radians, double length) {
  // Screen y grows downwards, hence the minus before the sine. Direction 90 gives 360 degrees, so
  // 50 pixels from (64, 59) is (114, 59).
  return {LONG(std::lround(from.x + length * std::cos(radians))), LONG(std::lround(from.y - length * std::sin(radians)))};
}

// The sun centred on `sun`, a line to the tip and a yellow arrowhead pointing on along it.
void DrawSunAndArrow(HDC dc, POINT sun, POINT tip, double radians) {
  // The 16 pixels put the middle of a 32 x 32 icon on the point. An icon from LoadIcon is shared
  // and must not be destroyed.
  if (HICON icon = LoadIcon(ProgramResources(), MAKEINTRESOURCE(kSunIcon))) DrawIcon(dc, sun.x - 16, sun.y - 16, icon);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
  HBRUSH brush = CreateSolidBrush(RGB(255, 255, 0));
  if (!pen || !brush) {
    if (pen) DeleteObject(pen);
    if (brush) DeleteObject(brush);
    return;
  }
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  MoveToEx(dc, sun.x, sun.y, nullptr);
  LineTo(dc, tip.x, tip.y);
  // The angle leads from the tip back to the sun, so the two rear corners lie 6 pixels towards the
  // sun, 45 degrees to either side, and the head points away from it.
  const POINT head[3] = {tip, Offset(tip, radians + kPi / 4, 6), Offset(tip, radians - kPi / 4, 6)};
  Polygon(dc, head, 3);
  // The old objects go back first, because a pen or brush must not be deleted while a device
  // context holds it.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void FillFace(HDC dc, int width) {
  RECT r{0, 0, width, kPictureHeight};
  // The system owns this brush, so it is not deleted.
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
}

// A picture drawn off screen and copied to the dialog in one block.
template <class Draw>
void Blit(HDC target, POINT at, int width, Draw draw) {
  HDC memory = CreateCompatibleDC(target);
  // The bitmap is made for the target, not for the memory context, which starts with a monochrome
  // bitmap and would give a black and white picture.
  HBITMAP bitmap = memory ? CreateCompatibleBitmap(target, width, kPictureHeight) : nullptr;
  if (!bitmap) {
    if (memory) DeleteDC(memory);
    return;
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  draw(memory);
  BitBlt(target, at.x, at.y, width, kPictureHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace

bool StepScrollBar(HWND dialog, int id, WPARAM wParam, int32_t* position) {
  // The step may leave the range, as 361 does on a bar of 0 to 360; SetBar then hands back 360.
  int32_t v = *position;
  switch (LOWORD(wParam)) {
    case SB_LINELEFT: case SB_PAGELEFT: --v; break;
    case SB_LINERIGHT: case SB_PAGERIGHT: ++v; break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: v = int16_t(HIWORD(wParam)); break;
    default: return false;
  }
  *position = SetBar(dialog, id, v);
  return true;
}

int32_t AmbientBrightnessPosition(float brightness) {
  if (!std::isfinite(brightness)) return 1;
  // Maps 0.5 to 2.5 onto 0 to 100, so 1.0 gives 25. The bar starts at 1, so a stored 0.5 is shown
  // at 1, which stands for 0.52.
  const int32_t p = int32_t(std::lround((brightness - 0.5) / 2.0 * 100.0));
  return std::clamp<int32_t>(p, 1, 100);
}

float AmbientBrightnessOf(int32_t position) { return float(position / 100.0 * 2.0 + 0.5); }

int32_t AmbientIntensityPosition(float intensity) {
  if (!std::isfinite(intensity)) return 1;
  // The scale runs backwards: 0 is position 100, and 65535 would be 0 but is raised to 1.
  return std::clamp<int32_t>(int32_t(std::lround((65535.0 - intensity) / 65535.0 * 100.0)), 1, 100);
}

float AmbientIntensityOf(int32_t position) { return float(65535.0 - position / 100.0 * 65535.0); }

void DrawSunDirectionPicture(HDC dc, int direction) {
  FillFace(dc, kDirectionWidth);
  if (HICON compass = LoadIcon(ProgramResources(), MAKEINTRESOURCE(kCompassIcon))) DrawIcon(dc, 46, 41, compass);
  // Turns a compass bearing into a mathematical angle. Direction 0 gives 450 degrees, the same as
  // 90, which puts the sun at (64, 9) above the compass and the tip at (64, 29).
  const double a = (450.0 - direction) * kPi / 180.0;
  const POINT centre{64, 59};
  DrawSunAndArrow(dc, Offset(centre, a, 50), Offset(centre, a, 30), a);
}

void DrawSunAnglePicture(HDC dc, int elevation) {
  FillFace(dc, kAngleWidth);
  if (HICON house = LoadIcon(ProgramResources(), MAKEINTRESOURCE(kHouseIcon))) DrawIcon(dc, 11, 77, house);
  const double a = elevation * kPi / 180.0;
  // The angle opens from the lower left corner: elevation 90 puts the sun at (20, 24), and 5 puts
  // it at (95, 92), near the right edge.
  const POINT origin{20, 99};
  DrawSunAndArrow(dc, Offset(origin, a, 75), Offset(origin, a, 50), a);
}

INT_PTR CALLBACK LightingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s || !TheProgram().frame) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      Load(dialog, s);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(dialog, &ps);
      Blit(dc, kDirectionAt, kDirectionWidth, [](HDC m) { DrawSunDirectionPicture(m, W.direction); });
      Blit(dc, kAngleAt, kAngleWidth, [](HDC m) { DrawSunAnglePicture(m, W.elevation); });
      // Must follow BeginPaint even when a picture could not be drawn, as the pair is what ends
      // the repaint request.
      EndPaint(dialog, &ps);
      return TRUE;
    }
    case WM_HSCROLL:
      HorizontalScroll(dialog, wParam, reinterpret_cast<HWND>(lParam));
      return TRUE;
    case WM_VSCROLL:
      VerticalScroll(dialog, wParam);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kOptimal:
          // Clearing the box starts the bar at 1, the lowest quality, since -1 leaves no earlier
          // position to return to.
          W.shadow = IsDlgButtonChecked(dialog, kOptimal) == BST_CHECKED ? -1 : 1;
          SetUpShadow(dialog);
          return TRUE;
        case IDOK:
          Store(dialog, s);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

// The settings are only tested for null here; the procedure itself works on ActiveSettings().
bool ShowLightingDialog(DesignSettings* settings, uint8_t* sunlightSwitch) {
  if (!settings) return false;
  SunlightSwitch = sunlightSwitch;
  const bool ok = RunProgramDialog(kLightingDialogId, LightingDialogProc) == 1;
  // Cleared so that the pointer does not outlive the caller's variable.
  SunlightSwitch = nullptr;
  return ok;
}
