/*
 * Formats model measurements as text and paints them straight into five fixed cells of a readout
 * pane, outside the normal paint cycle. The Show functions turn a number into text or a blank, and
 * WriteCell stores that text and draws it if the pane's window exists. The pane's window procedure
 * publishes the window handle and font on creation and withdraws them on destruction, so readouts
 * called before or after that only update the stored text. Lengths, elevation and angle need an
 * active model with settings; without one their cells stay as they were.
 */
#include "apps/shapewright/editor/model_readouts.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/model_menus.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/model_tool_buttons.h"
#include "apps/shapewright/editor/view_points.h"
#include "apps/shapewright/editor/view_presses.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/status_bar.h"
#include "services/status_readouts.h"

namespace {

// `origin` is the left end of the text baseline, not a top corner, because WriteCell draws with
// TA_BASELINE; it sits one pixel in from the left of `rect` and one above its bottom.
struct Cell {
  RECT rect;
  POINT origin;
};
constexpr Cell kCells[5] = {
    {{25, 3, 94, 14}, {26, 13}},   {{120, 3, 189, 14}, {121, 13}}, {{215, 3, 284, 14}, {216, 13}},
    {{311, 3, 379, 14}, {312, 13}}, {{430, 3, 498, 14}, {431, 13}},
};
std::string Shown[5];
HFONT PaneFont = nullptr;
HGDIOBJ PreviousFont = nullptr;
// Passed as an elevation or angle, this value clears the cell, since zero is a real reading there.
// The test is exact equality.
constexpr float kBlank = 32000.0f;

// Clears the cell and draws the text in it (nothing for an empty text but the clearing).
void WriteCell(int cell, const char* text) {
  // Stored before the window check, so ReadoutCellText reports the latest text even when there is
  // no pane to draw on.
  Shown[cell] = text ? text : "";
  if (!ReadoutPaneWindow || !IsWindow(ReadoutPaneWindow)) return;
  HDC dc = GetDC(ReadoutPaneWindow);
  if (!dc) return;
  RECT r = kCells[cell].rect;
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &r, face);
  DeleteObject(face);
  if (text && *text) {
    SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    TextOut(dc, kCells[cell].origin.x, kCells[cell].origin.y, text, static_cast<int>(std::strlen(text)));
  }
  ReleaseDC(ReadoutPaneWindow, dc);
}

// A length of the design in the settings' precision with its unit mark, into the cell.
void WriteFormatted(int cell, float length, const ModelSettings* s) {
  char text[256];
  // The unit mark is governed by a global, so it is forced on for this one call and then put back
  // for the other users of FormatModelLength.
  const uint8_t suffix = ShowUnitSuffix;
  ShowUnitSuffix = 1;
  FormatModelLength(length, text, s, true);
  ShowUnitSuffix = suffix;
  WriteCell(cell, text);
}

// The sign is dropped, so -12 reads as 12; a zero, infinite or NaN length blanks the cell.
void WriteLength(int cell, float length) {
  const ModelSettings* s = ActiveModel ? ActiveModelSettings() : nullptr;
  if (!s) return;
  length = std::fabs(length);
  if (length == 0 || !std::isfinite(length)) return WriteCell(cell, "");
  WriteFormatted(cell, length, s);
}

// True only during a drag with a tool numbered 300 to 311 while the draw-from-centre setting is
// on.
bool DrawingFromCentre() {
  const ModelSettings* s = ActiveModelSettings();
  return s && ToolDragActive && CurrentModelTool >= 300 && CurrentModelTool <= 311 &&
         s->U8(ModelCommandField::kDrawFromCentre) != 0;
}

}  // namespace

const char* ReadoutCellText(int cell) { return cell >= 0 && cell < 5 ? Shown[cell].c_str() : ""; }

void ShowDimensionReadouts(float width, float height, float depth) {
  if (!ActiveModel || !ActiveModelSettings()) return;
  // A drag from the centre measures half the shape, so 40 is shown as 80. The single-cell
  // functions below don't double.
  const float k = DrawingFromCentre() ? 2.0f : 1.0f;
  WriteLength(kReadoutCellW, width * k);
  WriteLength(kReadoutCellH, height * k);
  WriteLength(kReadoutCellD, depth * k);
}

void ShowDimensionReadouts(const float values[3]) {
  if (values) ShowDimensionReadouts(values[0], values[1], values[2]);
}

void ShowWidthReadout(float length) { WriteLength(kReadoutCellW, length); }
void ShowHeightReadout(float length) { WriteLength(kReadoutCellH, length); }
void ShowDepthReadout(float length) { WriteLength(kReadoutCellD, length); }

// The sign is flipped before conversion, so a modelY of -72 is converted as 72. Unlike a length,
// zero is shown and a negative result keeps its sign.
void ShowElevationReadout(float modelY) {
  const ModelSettings* s = ActiveModel ? ActiveModelSettings() : nullptr;
  if (!s) return;
  if (modelY == kBlank) return WriteCell(kReadoutCellE, "");
  WriteFormatted(kReadoutCellE, ModelPointsToDesign(-modelY, s), s);
}

void ShowAngleReadout(float degrees) {
  if (!ActiveModel || !ActiveModelSettings()) return;
  if (degrees == kBlank) return WriteCell(kReadoutCellAngle, "");
  char text[64];
  std::snprintf(text, sizeof text, "%0.1f\xB0", static_cast<double>(degrees));
  WriteCell(kReadoutCellAngle, text);
}

void SetModelStatusText(const char* text) {
  if (text) SetStatusBarText(text);
}

void ShowRadiusReadout(float) {}
void ShowSecondRadiusReadout(float) {}
void ShowPositionReadout(float, float) {}
void ShowLengthReadout(float) {}

namespace {
// What the pane's paint leaves for later: nothing yet.
void AfterReadoutPaint() {}
void AfterReadoutLabels() {}
}  // namespace

LRESULT CALLBACK ModelReadoutPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      ReadoutPaneWindow = pane;
      if (!PaneFont) {
        LOGFONT font{};
        font.lfHeight = -12;
        std::strcpy(font.lfFaceName, "Arial");
        PaneFont = CreateFontIndirect(&font);
      }
      HDC dc = GetDC(pane);
      if (dc) {
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        // The old font is kept so that WM_DESTROY can select it back. WriteCell selects no font
        // itself and draws with whatever its device context holds.
        if (PaneFont) PreviousFont = SelectObject(dc, PaneFont);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        ReleaseDC(pane, dc);
      }
      return 0;
    }
    case WM_PAINT: {
      // With nothing to update, the message goes to DefWindowProc instead.
      if (!GetUpdateRect(pane, nullptr, FALSE)) break;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(pane, &ps);
      if (dc) DrawToolButtonForModeller(dc, ToolButtonRecordOf(pane), pane);
      AfterReadoutLabels();
      AfterReadoutPaint();
      EndPaint(pane, &ps);
      return 0;
    }
    case WM_KEYDOWN: HandleModelKeyDown(static_cast<int>(wParam)); return 0;
    case WM_DESTROY: {
      // Only the frame ends the program; the pane gives back its font.
      if (HDC dc = GetDC(pane)) {
        // The font has to be out of the device context before DeleteObject, which fails on a font
        // still selected.
        if (PreviousFont) SelectObject(dc, PreviousFont);
        ReleaseDC(pane, dc);
      }
      PreviousFont = nullptr;
      if (PaneFont) DeleteObject(PaneFont);
      PaneFont = nullptr;
      FreeToolButtonRecord(pane);
      // Cleared only if it still names this pane, so a newer pane's handle survives.
      if (ReadoutPaneWindow == pane) ReadoutPaneWindow = nullptr;
      for (std::string& s : Shown) s.clear();
      return 0;
    }
    default: break;
  }
  return DefWindowProc(pane, message, wParam, lParam);
}
