/*
 * Lets the user turn a compass with a scroll bar or the mouse wheel and stores the angle in the
 * active design on OK. The dialog procedure copies the stored angle into TrueNorthWorkingAngle
 * when the dialog opens; scrolling and painting work on that copy, so Cancel has nothing to put
 * back. A changed angle goes through ClampAngle, then ShowNewAngle moves the scroll thumb and
 * forces a repaint. The paint draws the compass in a memory bitmap, copies it to the dialog and
 * rewrites the angle label.
 */
#include "shell/true_north.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/records/design.h"
#include "core/text/format.h"
#include "core/geometry/geometry.h"
#include "core/text/localisation.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/localised_format.h"

float TrueNorthWorkingAngle = 0.0f;

namespace {

constexpr int kCentreX = 140, kCentreY = 137;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

float ClampAngle(float degrees) {
  if (!(degrees >= 0)) return 0;  // below 0, or not a number
  return degrees > 360 ? 360 : degrees;
}

POINT Polar(float degrees, float radius) {
  float dx = 0, dz = 0;
  OffsetByPolar((float)(degrees * kRadiansPerDegree), radius, &dx, &dz);
  // The casts cut toward zero, so a point lands less than a pixel nearer the centre on each axis.
  return POINT{kCentreX + (LONG)dx, kCentreY + (LONG)dz};
}

void DrawCentredText(HDC dc, const char* text, POINT at) {
  const char* shown = LookupUiText(text);
  SIZE extent{};
  GetTextExtentPoint32(dc, shown, (int)std::strlen(shown), &extent);
  TextOut(dc, at.x - extent.cx / 2, at.y - extent.cy / 2, shown, (int)std::strlen(shown));
}

void DrawTriangle(HDC dc, COLORREF colour, const POINT (&points)[3]) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  Polygon(dc, points, 3);
  // The old pen and brush go back first, because a GDI object must not be deleted while a device
  // context still has it selected.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

// The letters and the needle turn with the angle while the tick marks stay fixed. At a = 30, N and
// the red tip lie at 60 degrees, E at -30, W at 150, S and the black tip at 240.
void DrawCompass(HDC dc, float a) {
  RECT all{0, 0, kCompassWidth, kCompassHeight};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Ellipse(dc, 28, 25, 253, 250);

  LOGFONT lf{};
  lf.lfHeight = -21;
  lf.lfPitchAndFamily = 52;
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT font = CreateFontIndirect(&lf);
  // If no font can be made, the letters are drawn in the font the context already has.
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  DrawCentredText(dc, "N", Polar(90 - a, 126));
  DrawCentredText(dc, "S", Polar(270 - a, 127));
  DrawCentredText(dc, "E", Polar(-a, 127));
  DrawCentredText(dc, "W", Polar(180 - a, 127));
  if (font) {
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }

  // The returned pen is ignored on purpose: oldPen still holds the context's own pen for the
  // restore below.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SetBkMode(dc, OPAQUE);
  for (int k = 0; k < 360; k += 15) {
    const POINT inner = Polar((float)k, 110), outer = Polar((float)k, 116);
    MoveToEx(dc, inner.x, inner.y, nullptr);
    LineTo(dc, outer.x, outer.y);
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);

  const POINT left = Polar(-a, 5), right = Polar(180 - a, 5);
  DrawTriangle(dc, RGB(255, 0, 0), {left, right, Polar(90 - a, 109)});
  DrawTriangle(dc, RGB(0, 0, 0), {left, right, Polar(270 - a, 109)});
}

void ShowAngleLabel(HWND dialog, float a) {
  char angle[64] = "", text[128];
  FormatAngleDegrees(a, angle);
  // Overwrites the last character of the formatted angle; the length test keeps an empty text from
  // being indexed at -1.
  if (const size_t n = std::strlen(angle)) angle[n - 1] = '\xB0';  // the degree sign
  snprintf(text, sizeof text, LookupFormatText("North Angle: %s"), angle);
  SetDlgItemText(dialog, kTrueNorthLabel, text);
}

void PaintCompass(HWND dialog) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  HDC memory = CreateCompatibleDC(dc);
  // Made from dc, not memory: a new memory context holds a monochrome bitmap, and one compatible
  // with it would lose the colours.
  HBITMAP bitmap = memory ? CreateCompatibleBitmap(dc, kCompassWidth, kCompassHeight) : nullptr;
  if (bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    DrawCompass(memory, TrueNorthWorkingAngle);
    BitBlt(dc, 0, 0, kCompassWidth, kCompassHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  if (memory) DeleteDC(memory);
  EndPaint(dialog, &ps);
  ShowAngleLabel(dialog, TrueNorthWorkingAngle);
}

// The working value after a scroll bar action; unchanged for the codes that do not move it.
float ScrolledAngle(float a, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case SB_LINELEFT: return ClampAngle(a - 1);
    case SB_LINERIGHT: return ClampAngle(a + 1);
    case SB_PAGELEFT: return ClampAngle(a - 5);
    case SB_PAGERIGHT: return ClampAngle(a + 5);
    // The thumb gives whole degrees, while the line and page steps keep a fraction: 12.5 becomes
    // 13.5.
    case SB_THUMBTRACK: return ClampAngle((float)HIWORD(wParam));
    default: return a;
  }
}

void ShowNewAngle(HWND dialog, float before) {
  // At an end of the range a further step clamps to the same value, so nothing is repainted.
  if (TrueNorthWorkingAngle == before) return;
  SetScrollPos(GetDlgItem(dialog, kTrueNorthScrollBar), SB_CTL, (int)TrueNorthWorkingAngle, TRUE);
  RECT compass{0, 0, kCompassWidth, kCompassHeight};
  // No background erase is needed, as the copied bitmap covers this whole rectangle; erasing would
  // flicker.
  InvalidateRect(dialog, &compass, FALSE);
  UpdateWindow(dialog);
}

}  // namespace

INT_PTR TrueNorthAngleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DesignSettings* settings = ActiveSettings();
  if (!settings) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      // A stored angle outside 0 to 360 (or not a number) opens as its nearest valid value.
      TrueNorthWorkingAngle = ClampAngle(settings->trueNorthAngle);
      HWND bar = GetDlgItem(dialog, kTrueNorthScrollBar);
      SetScrollRange(bar, SB_CTL, 0, 360, FALSE);
      SetScrollPos(bar, SB_CTL, (int)TrueNorthWorkingAngle, TRUE);
      return TRUE;
    }
    case WM_HSCROLL: {
      const float before = TrueNorthWorkingAngle;
      TrueNorthWorkingAngle = ScrolledAngle(before, wParam);
      ShowNewAngle(dialog, before);
      return TRUE;
    }
    case WM_MOUSEWHEEL: {
      RECT window;
      GetWindowRect(dialog, &window);
      // Wheel messages carry screen coordinates, the same system GetWindowRect uses, so no
      // conversion is needed.
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (!PtInRect(&window, at)) return FALSE;
      const float before = TrueNorthWorkingAngle;
      // One wheel notch is 120, so a delta of -240 lowers the angle by 2 degrees.
      const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / 120;
      TrueNorthWorkingAngle = ClampAngle(before + (float)steps);
      ShowNewAngle(dialog, before);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        settings->trueNorthAngle = TrueNorthWorkingAngle;
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    case WM_PAINT:
      PaintCompass(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}
