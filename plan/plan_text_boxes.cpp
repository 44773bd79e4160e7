/*
 * Ties each text box object to a child EDIT window held in its kindData, and keeps the two in step
 * both ways. When windows are placed, the box decides: a box with kept text but no window gets
 * one, then font and position follow the view. When text is fitted, the window decides: its line
 * count sets the formatting rectangle, from which the outline, viewRect and 3D box are rewritten.
 * The window stands 3 units inside its box on each side, so the shrinking by 3 and the growing by
 * 3 have to stay paired.
 */
#include "plan/plan_text_boxes.h"

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/plan_zoom.h"
#include "core/records/selection.h"
#include "services/program_services.h"
#include "plan/snap.h"

#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int16_t kTextBoxKind = ObjectKind::TextEditor;
constexpr DWORD kAlignmentBits = ES_CENTER | ES_RIGHT;

// A viewRect runs top, left, bottom, right while a RECT runs left, top, right, bottom, hence the
// crossed indices. A negative grow shrinks: {10, 20, 30, 120} with -3 gives left 23, top 13, right
// 117, bottom 27.
RECT Rounded(const float* viewRect, int grow) {
  auto r = [](float v) { return static_cast<LONG>(std::lround(v)); };
  return {r(viewRect[1]) - grow, r(viewRect[0]) - grow, r(viewRect[3]) + grow, r(viewRect[2]) + grow};
}

// The box's rectangle grown by 5 in device units of the canvas.
RECT DeviceRect(HDC canvasDC, const ObjectRecord* box) {
  RECT r = Rounded(box->viewRect, 5);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  LPtoDP(canvasDC, corners, 2);
  return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

ObjectRecord* FindTextBoxInLayer(LayerRecord* layer, HWND edit, bool selectedOnly) {
  if (!layer || !edit) return nullptr;
  for (ObjectRecord* o = layer->firstObject; o; o = o->next)
    if (o->kind == kTextBoxKind && o->kindData == edit && (!selectedOnly || IsObjectSelected(o))) return o;
  return nullptr;
}

ObjectRecord* FindTextBoxInLayers(LayerRecord* first, HWND edit, bool selectedOnly) {
  for (LayerRecord* layer = first; layer; layer = layer->next) {
    // Hidden floors are passed over here only; the search within one layer does not look at shown.
    if (!layer->shown) continue;
    if (ObjectRecord* o = FindTextBoxInLayer(layer, edit, selectedOnly)) return o;
  }
  return nullptr;
}

ObjectRecord* FindTextObjectByEditWindow(HWND edit, bool selectedOnly) {
  if (!ActiveDesign || !edit) return nullptr;
  return FindTextBoxInLayers(ActiveDesign->firstFloor, edit, selectedOnly);
}

HWND CreateTextEditWindow(DWORD style, int32_t x, int32_t y, int32_t width, int32_t height, HWND parent) {
  // For a child window the menu argument is its control id. The id is the same for each window
  // made here, so a box is recognised by its window handle and not by the id.
  return CreateWindowEx(0, "EDIT", "", style, int16_t(x), int16_t(y), int16_t(width), int16_t(height), parent,
                        reinterpret_cast<HMENU>(1), TheProgram().instance, nullptr);
}

HWND RecreateTextEditWindow(HWND edit, int32_t alignmentCode, ObjectRecord*) {
  if (!edit || !IsWindow(edit)) return edit;
  if (alignmentCode >= 40 && alignmentCode <= 42) {
    static constexpr DWORD kByCode[3] = {ES_LEFT, ES_CENTER, ES_RIGHT};
    const DWORD style = static_cast<DWORD>(GetWindowLong(edit, GWL_STYLE));
    // ES_LEFT is 0, so the old centre and right bits have to be cleared first; without that, code
    // 40 would leave a right-aligned window as it is.
    SetWindowLong(edit, GWL_STYLE, static_cast<LONG>((style & ~kAlignmentBits) | kByCode[alignmentCode - 40]));
    InvalidateRect(edit, nullptr, TRUE);
  }
  return edit;
}

void KeepTextOfEditWindow(ObjectRecord* box) {
  if (!box || box->kind != kTextBoxKind || !box->kindData) return;
  HWND edit = static_cast<HWND>(box->kindData);
  if (!IsWindow(edit)) return;
  const int length = GetWindowTextLength(edit);
  auto* text = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
  // Leaving before the old text is freed means a failed allocation keeps the text the box already
  // had.
  if (!text) return;
  GetWindowText(edit, text, length + 1);
  text[length] = '\0';
  // The box owns extraText and it is released with free, so whoever sets it must allocate it with
  // malloc or strdup.
  std::free(box->extraText);
  box->extraText = text;
}

HFONT TextBoxFontAtZoom(const SettingsFont& record) {
  // The fonts stay in this map because the windows go on using a handle after the call. The key is
  // the raw bytes of the LOGFONT with the scaled height already in it, so each zoom that gives
  // another pixel height gets its own font.
  static std::map<std::string, HFONT> fonts;
  LOGFONT lf;
  static_assert(sizeof lf == sizeof record);
  std::memcpy(&lf, &record, sizeof lf);
  const float pixels = ScaleToScreen(std::fabs(float(record.height)));
  // Rounded to whole pixels, capped at 4096 and at least 1, because a height of 0 would ask for
  // the default size: 12.6 pixels give -13, 0.2 gives -1.
  lf.lfHeight = -std::max(1, static_cast<int>(std::min(pixels, 4096.0f) + 0.5f));
  // The first lookup inserts a null handle; if the font cannot be made the entry stays null and
  // the next call tries again.
  HFONT& font = fonts[std::string(reinterpret_cast<const char*>(&lf), sizeof lf)];
  if (!font) font = CreateFontIndirect(&lf);
  return font;
}

namespace {

// The window of a box that has none: its text, its alignment (the box's 1 right, 2 centred, other
// left, as the edit codes 42, 41 and 40 say), disabled and on top, as the import makes one.
HWND GiveTextBoxWindow(HWND canvas, ObjectRecord* box) {
  // The 1 by 1 size is only a start: PlaceTextBoxWindows moves the window over its box right after
  // this returns.
  HWND edit = CreateTextEditWindow(WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 1, 1, canvas);
  if (!edit) return nullptr;
  SetWindowText(edit, box->extraText);
  edit = RecreateTextEditWindow(edit, box->alignment == 1 ? 42 : box->alignment == 2 ? 41 : 40, box);
  EnableWindow(edit, FALSE);
  BringWindowToTop(edit);
  box->kindData = edit;
  return edit;
}

}  // namespace

void PlaceTextBoxWindows(HWND canvas, HDC canvasDC) {
  if (!ActiveDesign || !canvasDC || !canvas) return;
  for (LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next)
    for (ObjectRecord* o = layer->firstObject; o; o = o->next) {
      if (o->kind != kTextBoxKind) continue;
      HWND edit = static_cast<HWND>(o->kindData);
      if (!edit && o->extraText) edit = GiveTextBoxWindow(canvas, o);
      // Only a null handle leads to a new window; a handle that is no longer a window is skipped.
      if (!edit || !IsWindow(edit)) continue;
      if (o->buffer && o->bufferSize == static_cast<int32_t>(sizeof(SettingsFont))) {
        HFONT font = TextBoxFontAtZoom(*static_cast<const SettingsFont*>(o->buffer));
        // Setting a font redraws the control, so it is sent only on a change. Comparing handles is
        // enough because equal looks share one cached font.
        if (font && reinterpret_cast<HFONT>(SendMessage(edit, WM_GETFONT, 0, 0)) != font)
          SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
      }
      // The box as the view shows it now: its stored rectangle is that of the zoom it was last
      // measured at.
      float shown[4];
      ResetViewRect(shown);
      AccumulateViewExtents(o, false, shown, true, false);
      const RECT r = Rounded(shown, -3);
      POINT wanted[2] = {{r.left, r.top}, {r.right, r.bottom}};
      LPtoDP(canvasDC, wanted, 2);
      const int width = std::max(1, int(wanted[1].x - wanted[0].x));
      const int height = std::max(1, int(wanted[1].y - wanted[0].y));
      RECT now{};
      GetWindowRect(edit, &now);
      POINT at[2] = {{now.left, now.top}, {now.right, now.bottom}};
      // GetWindowRect answers in screen coordinates, while MoveWindow and the wanted rectangle use
      // the parent's client coordinates.
      MapWindowPoints(nullptr, GetParent(edit), at, 2);
      if (at[0].x == wanted[0].x && at[0].y == wanted[0].y && at[1].x - at[0].x == width && at[1].y - at[0].y == height)
        continue;
      MoveWindow(edit, wanted[0].x, wanted[0].y, width, height, TRUE);
    }
}

void ResizeTextBoxToRect(ObjectRecord* box, const RECT* formatting) {
  DesignSettings* s = ActiveSettings();
  if (!box || !formatting || !ActivePlanCanvas || !ActiveDesign || !s || !box->firstPoint) return;
  const int16_t orientation = s->viewOrientation;
  if (orientation < 1 || orientation > 3) return;
  // The rectangle may come reversed, and only its height is used. {50, 40, 0, 0} is 40 high, 46
  // after growing by 3, so a box with its top at 10 ends at 56.
  RECT f = NormalizeRect(formatting->left, formatting->top, formatting->right, formatting->bottom);
  InflateRect(&f, 3, 3);
  const float top = box->viewRect[0], left = box->viewRect[1], right = box->viewRect[3];
  const float bottom = top + float(f.bottom - f.top);
  float lo[3] = {}, hi[3] = {};
  ViewPointToDesign(left, top, &lo[0], &lo[1], &lo[2], 1);
  ViewPointToDesign(right, bottom, &hi[0], &hi[1], &hi[2], 1);
  // The view's horizontal and vertical axes: top plan x and z, front x and y, side z and y.
  static constexpr int kAxes[4][2] = {{0, 0}, {0, 1}, {0, 2}, {2, 1}};
  const int h = kAxes[orientation][0], v = kAxes[orientation][1];
  // Clockwise from the top left as the view shows it. Only the two axes of the view are written,
  // so the points keep their coordinate on the third.
  const float corners[4][2] = {{lo[h], lo[v]}, {hi[h], lo[v]}, {hi[h], hi[v]}, {lo[h], hi[v]}};
  OutlinePoint* p = box->firstPoint;
  for (int i = 0; i < 4 && p; ++i, p = p->next) {
    p->position[h] = corners[i][0];
    p->position[v] = corners[i][1];
  }
  box->viewRect[2] = bottom;
  // The 3D box: minimum y, x, z then maximum y, x, z; the third axis 0.
  static constexpr int kBoxSlot[3] = {1, 0, 2};
  for (int i = 0; i < 6; ++i) box->box[i] = 0.0f;
  // In the top plan h is x and v is z, so slots 1 and 2 take the first corner, 4 and 5 the
  // opposite one, and the y slots 0 and 3 stay 0.
  box->box[kBoxSlot[h]] = lo[h];
  box->box[kBoxSlot[v]] = lo[v];
  box->box[3 + kBoxSlot[h]] = hi[h];
  box->box[3 + kBoxSlot[v]] = hi[v];
}

void FitTextObjectToEditText(ObjectRecord* box) {
  HWND edit = box ? static_cast<HWND>(box->kindData) : nullptr;
  if (!edit || !IsWindow(edit)) return;
  HDC dc = GetDC(edit);
  if (!dc) return;
  const RECT r = Rounded(box->viewRect, -3);
  auto* font = reinterpret_cast<HGDIOBJ>(SendMessage(edit, WM_GETFONT, 0, 0));
  // The window's font has to be in the DC for the metrics to be those of its lines. A null answer
  // means the control uses the system font, which a fresh DC already has.
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  const LONG h = metrics.tmHeight;
  LONG n = static_cast<LONG>(SendMessage(edit, EM_GETLINECOUNT, 0, 0));
  RECT f{};
  SendMessage(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&f));
  const LONG rWidth = r.right - r.left, rHeight = r.bottom - r.top;
  if (f.bottom - f.top != n * h || rHeight != f.bottom - f.top || rWidth != f.right - f.left) {
    f.bottom = f.top + n * h;
    f.right = f.left + rWidth;
    SendMessage(edit, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&f));
    // The new width can wrap the text differently, so the lines are counted again before the
    // height is settled. Two lines of 16 give 2 * 16 + 5 = 37, and a box 43 high.
    n = static_cast<LONG>(SendMessage(edit, EM_GETLINECOUNT, 0, 0));
    f.bottom = f.top + n * h + 5;
    SendMessage(edit, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&f));
    HWND canvas = ActivePlanCanvas;
    HDC canvasDC = canvas ? GetDC(canvas) : nullptr;
    if (canvasDC) {
      // Taken before the resize, which overwrites viewRect; afterwards the area to erase would be
      // lost.
      const RECT before = DeviceRect(canvasDC, box);
      ResizeTextBoxToRect(box, &f);
      const RECT after = DeviceRect(canvasDC, box);
      if (!SameRect(before, after)) {
        InvalidateRect(canvas, &before, TRUE);
        InvalidateRect(canvas, &after, TRUE);
      }
      ReleaseDC(canvas, canvasDC);
    }
  }
  if (oldFont) SelectObject(dc, oldFont);
  ReleaseDC(edit, dc);
}
