#include "plan/plan_labels.h"

#include "core/records/design.h"
#include "core/text/format.h"
#include "core/geometry/geometry.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/plan_zoom.h"
#include "core/program/profile/plan.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/plan_lines.h"
#include "plan/plan_settings.h"
#include "services/drawing.h"
#include "services/program_services.h"

#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>

uint8_t LiveDimensionFlag = 0;

namespace {

constexpr int kLabelBitmapSize = 500;
constexpr int kLabelBitmapCentre = 250;
constexpr float kRightAngles[] = {0, 90, 180, 270, 360, 450};

float Radians(float degrees) { return degrees * kDegreesToRadians; }
float Degrees(float radians) { return radians / kDegreesToRadians; }

// The point `length` away from (x, y) in the screen direction `degrees`.
void Along(float degrees, float length, float* x, float* y) {
  float dx = 0, dy = 0;
  OffsetByPolar(Radians(degrees), length, &dx, &dy);
  *x += dx;
  *y += dy;
}

LOGFONT FromSettings(const SettingsFont& f) {
  LOGFONT font;
  static_assert(sizeof font == sizeof f);
  std::memcpy(&font, &f, sizeof font);
  return font;
}

// The height of a label that grows with the zoom: 20 plan points, never below 10 pixels.
LONG ZoomedLabelHeight() {
  const LONG h = static_cast<LONG>(ScaleToScreen(-20.0f) - 0.5f);
  return h >= -9 ? -10 : h;
}

LOGFONT ArialItalic(int32_t height, int32_t weight) {
  LOGFONT font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfItalic = 1;
  font.lfPitchAndFamily = 0x34;
  std::strcpy(font.lfFaceName, "Arial");
  return font;
}

void SetAngle(LOGFONT* font, float degrees) {
  font->lfEscapement = font->lfOrientation = static_cast<LONG>(degrees * 10.0f + 0.5f);
}

COLORREF TextColour(DesignSettings* s) {
  return PlanInkRef(PlanPenColour(s));
}

// A created font selected into a DC for the length of a scope.
class ScopedFont {
 public:
  ScopedFont(HDC dc, const LOGFONT& font) : dc_(dc), font_(CreateFontIndirect(&font)) {
    if (font_ && dc_) old_ = SelectObject(dc_, font_);
  }
  ~ScopedFont() {
    if (old_) SelectObject(dc_, old_);
    if (font_) DeleteObject(font_);
  }
  explicit operator bool() const { return font_ != nullptr && dc_ != nullptr; }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_ = nullptr;
};

// A screen direction whose sine and cosine serve several moves along it: each move is the one
// Along makes, to the last bit.
struct Direction {
  explicit Direction(float degrees) : cosine(std::cos(Radians(degrees))), sine(std::sin(Radians(degrees))) {}
  void Move(float length, float* x, float* y) const {
    const float dx = length * cosine, dy = -length * sine;
    *x += dx;
    *y += dy;
  }
  float cosine, sine;
};

// The anchor of a text centred on a line through (x, y): half the ascent below the text's own
// baseline direction, whichever way the text was turned.
void CentreOnLine(float degrees, float ascent, float* x, float* y) { Along(degrees + 90.0f, -ascent / 2.0f, x, y); }

void PlainTextOut(HDC dc, int x, int y, const char* text, COLORREF colour, UINT align) {
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const UINT oldAlign = SetTextAlign(dc, align);
  const COLORREF oldColour = SetTextColor(dc, colour);
  TextOut(dc, x, y, text, int(std::strlen(text)));
  SetTextColor(dc, oldColour);
  SetTextAlign(dc, oldAlign);
  SetBkMode(dc, oldMode);
}

// Self-inverting text: through the label bitmap (drawn in `colour` on black, inverted onto the
// target with its centre at the anchor) or, without it, as a filled path in NOT-XOR mode.
void XorText(HDC dc, HDC bitmap, const char* text, float x, float y, COLORREF colour) {
  const int ax = RoundToDevice(x), ay = RoundToDevice(y);
  if (bitmap) {
    RECT all = {0, 0, kLabelBitmapSize, kLabelBitmapSize};
    FillRect(bitmap, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    PlainTextOut(bitmap, kLabelBitmapCentre, kLabelBitmapCentre, text, colour, TA_BASELINE | TA_CENTER);
    BitBlt(dc, ax - kLabelBitmapCentre, ay - kLabelBitmapCentre, kLabelBitmapSize, kLabelBitmapSize, bitmap, 0, 0,
           SRCINVERT);
    return;
  }
  const int oldRop = SetROP2(dc, R2_COPYPEN);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const UINT oldAlign = SetTextAlign(dc, TA_BASELINE | TA_CENTER);
  BeginPath(dc);
  TextOut(dc, ax, ay, text, int(std::strlen(text)));
  EndPath(dc);
  SetROP2(dc, R2_NOTXORPEN);
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 176));
  HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : nullptr;
  FillPath(dc);
  if (brush) {
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
  }
  SetTextAlign(dc, oldAlign);
  SetBkMode(dc, oldMode);
  SetROP2(dc, oldRop);
}

// Printed coordinates are printer pixels.
float PrintX(float v) { return PlanPrintState.printing ? v * PlanPrintState.factorX : v; }
float PrintY(float v) { return PlanPrintState.printing ? v * PlanPrintState.factorY : v; }

// The DCs of a label drawn on screen or printed: the text is measured on the canvas and drawn on
// the print DC while printing.
struct LabelTarget {
  explicit LabelTarget(HDC dc) {
    if (PlanPrintState.printing) {
      measure = ActivePlanCanvas ? GetDC(ActivePlanCanvas) : nullptr;
      draw = PlanPrintState.printDC;
      released = measure != nullptr;
    } else {
      measure = draw = dc;
    }
  }
  ~LabelTarget() {
    if (released) ReleaseDC(ActivePlanCanvas, measure);
  }
  HDC measure = nullptr, draw = nullptr;
  bool released = false;
};

// Draws a turned label with its anchor (window units) centred on a line or at a point.
void DrawTurnedText(HDC dc, const char* text, LOGFONT font, float x, float y, float degrees, bool centreOnLine) {
  DesignSettings* s = ActiveSettings();
  if (!s || !dc || !text) return;
  LabelTarget target(dc);
  if (!target.measure || !target.draw) return;
  degrees = PrintLabelAngle(degrees);
  SetAngle(&font, degrees);
  ScopedFont measured(target.measure, font);
  if (!measured) return;
  // The text is measured in the pixels it is drawn in (printed, its font is the printer's size):
  // the anchor goes to the drawing's pixels before the text's own sizes move it.
  x = PrintX(x);
  y = PrintY(y);
  if (centreOnLine) {
    FontMetrics m{};
    GetFontMetrics(target.measure, &m);
    CentreOnLine(degrees, float(m.ascent), &x, &y);
  }
  // On screen the label is drawn where it was measured, in the font selected there already.
  std::optional<ScopedFont> drawn;
  if (target.draw != target.measure && !drawn.emplace(target.draw, font)) return;
  PlainTextOut(target.draw, RoundToDevice(x), RoundToDevice(y), text, TextColour(s), TA_BASELINE | TA_CENTER);
}

// The length texts made during one paint of the plan, by the plan length's bits: a plan measures
// the same few lengths thousands of times (every room's walls, its openings' offsets), and
// formatting one costs as much as drawing its label. Kept only inside a paint, for the settings
// active when it began, so that a change of units, format or locale between paints is never met
// by an old text.
struct LengthTexts {
  int depth = 0;
  const DesignSettings* settings = nullptr;
  std::unordered_map<uint32_t, std::string> texts;
};
LengthTexts& PassLengthTexts() {
  static LengthTexts kept;
  return kept;
}
constexpr size_t kLengthTextsPerPass = 4096;

// A length in plan points as the design's length text.
std::string LengthText(float planPoints) {
  LengthTexts& kept = PassLengthTexts();
  const bool keep = kept.depth > 0 && kept.settings && kept.settings == ActiveSettings();
  uint32_t bits = 0;
  std::memcpy(&bits, &planPoints, sizeof bits);
  if (keep) {
    auto it = kept.texts.find(bits);
    if (it != kept.texts.end()) return it->second;
  }
  char buffer[256] = {};
  FormatLength(PlanPointsToDesign(planPoints, ActiveSettings(), 0), buffer);
  if (keep && kept.texts.size() < kLengthTextsPerPass) kept.texts.emplace(bits, buffer);
  return buffer;
}

const char* DoorCalloutSuffix(int16_t style) {
  switch (style) {
    case 500: return " CO";
    case 502: return " SD";
    case 503: return " OHD";
    case 504: case 505: case 506: case 507: return " Arch";
    case 508: return " Fr";
    case 509: return " 9Lt";
    case 510: return " PD";
    case 511: return " BF";
    default: return nullptr;
  }
}

}  // namespace

PlanLabelPass::PlanLabelPass() {
  LengthTexts& kept = PassLengthTexts();
  if (kept.depth++ == 0) {
    kept.settings = ActiveSettings();
    kept.texts.clear();
  }
}

PlanLabelPass::~PlanLabelPass() {
  LengthTexts& kept = PassLengthTexts();
  if (--kept.depth == 0) {
    kept.settings = nullptr;
    kept.texts.clear();
  }
}

int32_t ScaleLabelFontHeight(float height) {
  const float scaled = PlanPrintState.printing ? height * PlanPrintState.factorX : ScaleToScreen(height);
  const int32_t h = static_cast<int32_t>(scaled - 0.5f);
  return h == 0 ? -1 : h;
}

bool FlipToReadableAngle(float* degrees) {
  if (*degrees > 90.0f && *degrees <= 270.0f) {
    *degrees += 180.0f;
    return true;
  }
  return false;
}

float PrintLabelAngle(float degrees) {
  if (!PlanPrintState.printing) return degrees;
  const float whole = float(static_cast<int>(degrees + 0.5f));
  for (float right : kRightAngles)
    if (whole == right) return degrees + 0.1f;
  return degrees;
}

void DrawDimensionLabel(HDC dc, const float* a, const float* b, const float* m1, const float* m2,
                        const char* suffix) {
  DesignSettings* s = ActiveSettings();
  if (!s || !dc || !a || !b || !m1 || !m2) return;
  std::string text = LengthText(Distance2D(m1[0], m1[1], m2[0], m2[1]));
  if (suffix && text.size() + std::strlen(suffix) < 250) text += suffix;
  float mx = (a[0] + b[0]) / 2.0f, my = (a[1] + b[1]) / 2.0f;
  float length = 0;
  float degrees = Degrees(PolarFromPoints(ScaleFromScreen(a[0]), ScaleFromScreen(a[1]), ScaleFromScreen(b[0]),
                                          ScaleFromScreen(b[1]), &length));
  FlipToReadableAngle(&degrees);
  LOGFONT font = FromSettings(s->dimensionFont);
  font.lfHeight = ScaleLabelFontHeight(float(font.lfHeight));
  LabelTarget target(dc);
  if (!target.measure || !target.draw) return;
  degrees = PrintLabelAngle(degrees);
  SetAngle(&font, degrees);
  ScopedFont measured(target.measure, font);
  if (!measured) return;
  FontMetrics m{};
  GetFontMetrics(target.measure, &m);
  const int half = (MeasureTextWidth(target.measure, text.c_str()) + 4) / 2;
  const float h = float(m.ascent) / 2.0f;
  // The text's sizes are pixels of the drawing (printed, of the printer: its font is scaled to
  // the printer); the midpoint goes to those pixels before the box and the text are laid round it.
  mx = PrintX(mx);
  my = PrintY(my);
  // The box under the text: half its width along the line, half the ascent across it. The two
  // directions' sines and cosines are taken once for the four corners and the text's anchor.
  const Direction along(degrees), across(degrees + 90.0f);
  const float alongBy[4] = {float(half), float(-half), float(-half), float(half)};
  const float acrossBy[4] = {h, h, -h, -h};
  POINT box[4];
  for (int i = 0; i < 4; ++i) {
    float x = mx, y = my;
    along.Move(alongBy[i], &x, &y);
    across.Move(acrossBy[i], &x, &y);
    box[i] = {RoundToDevice(x), RoundToDevice(y)};
  }
  HBRUSH brush = PlanPrintState.printing ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))
                                         : CreateSolidBrush(PlanColourRef(s->BackgroundColor));
  HGDIOBJ oldBrush = SelectObject(target.draw, brush);
  HGDIOBJ oldPen = SelectObject(target.draw, GetStockObject(NULL_PEN));
  Polygon(target.draw, box, 4);
  SelectObject(target.draw, oldPen);
  SelectObject(target.draw, oldBrush);
  if (!PlanPrintState.printing) DeleteObject(brush);
  across.Move(-float(m.ascent) / 2.0f, &mx, &my);  // CentreOnLine
  std::optional<ScopedFont> drawn;
  if (target.draw != target.measure && !drawn.emplace(target.draw, font)) return;
  PlainTextOut(target.draw, RoundToDevice(mx), RoundToDevice(my), text.c_str(), TextColour(s), TA_BASELINE | TA_CENTER);
}

bool DrawDimensionLabelFeedback(HDC dc, const float* a, const float* b, bool labelOnly) {
  if (!ActiveSettings() || !dc || !a || !b) return false;
  const std::string text = LengthText(ScaleFromScreen(Distance2D(a[0], a[1], b[0], b[1])));
  HDC bitmap = TheProgram().labelDC;
  const bool plain = CurrentPlanProfile().planPlainDimensionFeedback;
  LOGFONT font = bitmap ? ArialItalic(plain ? ZoomedLabelHeight() : -12, 0) : ArialItalic(-14, 700);
  float length = 0;
  float degrees = Degrees(PolarFromPoints(a[0], a[1], b[0], b[1], &length));
  FlipToReadableAngle(&degrees);
  SetAngle(&font, degrees);
  HDC textDC = bitmap ? bitmap : dc;
  ScopedFont selected(textDC, font);
  if (!selected) return false;
  FontMetrics m{};
  GetFontMetrics(textDC, &m);
  float mx = (a[0] + b[0]) / 2.0f, my = (a[1] + b[1]) / 2.0f;
  if (!labelOnly) {
    // The line runs from each end towards the middle and stops half the text's width short of it.
    const float half = float((MeasureTextWidth(textDC, text.c_str()) + 4) / 2);
    const float back = Degrees(PolarFromPoints(b[0], b[1], a[0], a[1], &length));
    float x1 = mx, y1 = my, x2 = mx, y2 = my;
    Along(back, half, &x1, &y1);
    Along(back, -half, &x2, &y2);
    MoveToEx(dc, RoundToDevice(a[0]), RoundToDevice(a[1]), nullptr);
    LineTo(dc, RoundToDevice(x1), RoundToDevice(y1));
    MoveToEx(dc, RoundToDevice(b[0]), RoundToDevice(b[1]), nullptr);
    LineTo(dc, RoundToDevice(x2), RoundToDevice(y2));
  }
  CentreOnLine(degrees, float(m.ascent), &mx, &my);
  XorText(dc, bitmap, text.c_str(), mx, my, LiveDimensionFlag && !plain ? RGB(0, 255, 255) : RGB(255, 255, 0));
  return true;
}

void DrawOpeningCallout(HDC dc, const OpeningData* data, const float* segA, const float* segB, const float* position,
                        bool side, float offset) {
  DesignSettings* s = ActiveSettings();
  if (!s || !s->openingCallouts || !ActivePlanCanvas || !data || !dc || !segA || !segB || !position) return;
  float ax = segA[0], ay = 0, az = segA[1], bx = segB[0], by = 0, bz = segB[1];
  ProjectSegmentToView(&ax, &ay, &az, &bx, &by, &bz, ViewTransform.perspective);
  float px = position[0], py = 0, pz = position[1];
  const ViewTransformState& v = ViewTransform;
  ProjectPointToView(&px, &py, &pz, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                     v.origin[2], 1);
  float length = 0;
  float degrees = Degrees(PolarFromPoints(ax, ay, bx, by, &length));
  Along(degrees + (side ? 90.0f : -90.0f), ScaleToScreen(offset + 8.0f), &px, &py);
  FlipToReadableAngle(&degrees);
  // As tall as the dimension texts it stands among: at half their height a callout was a few
  // pixels high at the usual zoom and could not be read.
  LOGFONT font = FromSettings(s->dimensionFont);
  font.lfHeight = ScaleLabelFontHeight(float(font.lfHeight));
  // Joined, not formatted: a plan draws a callout for every opening. Held to the 511 characters
  // the text always had.
  std::string text = LengthText(data->width);
  text.append(" x ").append(LengthText(data->height));
  if (text.size() > 511) text.resize(511);
  if (data->kind == ObjectKind::Door)
    if (const char* suffix = DoorCalloutSuffix(data->style)) text += LookupUiText(suffix);
  DrawTurnedText(dc, text.c_str(), font, px, py, degrees, true);
}

void DrawProjectedLabel(HDC dc, const char* text, float x, float z, float angle) {
  if (!ActiveSettings() || !dc || !text) return;
  float px = 0, py = 0;
  ProjectPlanPoint(x, 0.0f, z, &px, &py);
  py -= 7.0f;
  HDC bitmap = TheProgram().labelDC;
  LOGFONT font;
  if (bitmap) {
    font = ArialItalic(ZoomedLabelHeight(), 0);
  } else {
    font = ArialItalic(-14, 700);
  }
  FlipToReadableAngle(&angle);
  SetAngle(&font, angle);
  HDC textDC = bitmap ? bitmap : dc;
  ScopedFont selected(textDC, font);
  if (!selected) return;
  XorText(dc, bitmap, text, px, py, RGB(255, 255, 0));
}

void DrawRotatedLabelInFont(HDC dc, const char* text, float x, float z, float angle, const LOGFONT* font) {
  if (!ActiveSettings() || !ActivePlanCanvas || !dc || !text || !font) return;
  // The baseline's centre sits 6 plan points to the right of the text direction.
  Along(angle - 90.0f, 6.0f, &x, &z);
  float px = 0, py = 0;
  ProjectPlanPoint(x, 0.0f, z, &px, &py);
  LOGFONT scaled = *font;
  scaled.lfHeight = ScaleLabelFontHeight(float(scaled.lfHeight));
  DrawTurnedText(dc, text, scaled, px, py, angle, false);
}

void DrawFractionBesideLine(HDC dc, const char* upper, const char* lower, float ax, float az, float bx, float bz) {
  DesignSettings* s = ActiveSettings();
  if (!s || !ActivePlanCanvas || !dc || !upper || !lower) return;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ProjectPlanPoint(ax, 0.0f, az, &x1, &y1);
  ProjectPlanPoint(bx, 0.0f, bz, &x2, &y2);
  // Measured in window units on the canvas, whatever the output.
  LOGFONT font = FromSettings(s->dimensionFont);
  font.lfEscapement = font.lfOrientation = 0;
  LOGFONT onScreen = font;
  onScreen.lfHeight = static_cast<LONG>(ScaleToScreen(float(font.lfHeight)) - 0.5f);
  if (onScreen.lfHeight == 0) onScreen.lfHeight = -1;
  LabelTarget target(dc);
  if (!target.measure || !target.draw) return;
  FontMetrics m{};
  int widest = 0;
  {
    ScopedFont measured(target.measure, onScreen);
    if (!measured) return;
    GetFontMetrics(target.measure, &m);
    widest = std::max<int>(MeasureTextWidth(target.measure, upper), MeasureTextWidth(target.measure, lower));
  }
  const float gap = std::max(1.0f, float(m.ascent) / 5.0f);
  const bool across = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
  const float x = (x1 + x2) / 2.0f + (across ? 0.0f : 2.0f * gap + float(widest) / 2.0f);
  const float y = (y1 + y2) / 2.0f;
  font.lfHeight = ScaleLabelFontHeight(float(font.lfHeight));
  DrawTurnedText(dc, upper, font, x, y - gap - float(m.descent), 0.0f, false);
  DrawTurnedText(dc, lower, font, x, y + gap + float(m.ascent), 0.0f, false);
}

void DrawRotatedPlanLabel(HDC dc, const char* text, float x, float z, float angle) {
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  const LOGFONT font = FromSettings(s->dimensionFont);
  DrawRotatedLabelInFont(dc, text, x, z, angle, &font);
}

void DrawTextBlockInRect(HDC dc, const char* text, const float* rect, const LOGFONT* font, int16_t alignment) {
  DesignSettings* s = ActiveSettings();
  if (!s || !ActivePlanCanvas || !dc || !text || !rect || !font) return;
  LabelTarget target(dc);
  if (!target.draw) return;
  float left = 0, top = 0, right = 0, bottom = 0;
  ProjectPlanPoint(rect[1], 0.0f, rect[0], &left, &top);
  ProjectPlanPoint(rect[3], 0.0f, rect[2], &right, &bottom);
  RECT box = {RoundToDevice(PrintX(left)), RoundToDevice(PrintY(top)), RoundToDevice(PrintX(right)),
              RoundToDevice(PrintY(bottom))};
  LOGFONT scaled = *font;
  scaled.lfHeight = ScaleLabelFontHeight(float(scaled.lfHeight));
  scaled.lfEscapement = scaled.lfOrientation = 0;
  ScopedFont selected(target.draw, scaled);
  if (!selected) return;
  UINT format = DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX;
  if (alignment == 1) format |= DT_CENTER;
  else if (alignment == 2) format |= DT_RIGHT;
  const int oldMode = SetBkMode(target.draw, TRANSPARENT);
  const UINT oldAlign = SetTextAlign(target.draw, TA_TOP | TA_LEFT);
  const COLORREF oldColour = SetTextColor(target.draw, TextColour(s));
  DrawText(target.draw, text, -1, &box, format);
  SetTextColor(target.draw, oldColour);
  SetTextAlign(target.draw, oldAlign);
  SetBkMode(target.draw, oldMode);
}
