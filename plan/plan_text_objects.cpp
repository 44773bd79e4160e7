// The text objects of the plan: a rotated line of text (kind 144), whose outline follows the
// measured text on every draw, and a block of word-wrapped lines in its rectangle (kind 145).
#include "plan/plan_text_objects.h"

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/view_transform.h"
#include "files/text_font.h"
#include "plan/plan_labels.h"
#include "plan/plan_symbols.h"

#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr float kPi = 3.14159265f;

// Fills p with the first four outline points. A null carries on to the later entries, so testing
// p[3] alone tells whether all four exist; further points are ignored.
bool FourPoints(ObjectRecord* o, OutlinePoint** p) {
  p[0] = o ? o->firstPoint : nullptr;
  for (int i = 1; i < 4; ++i) p[i] = p[i - 1] ? p[i - 1]->next : nullptr;
  return p[3] != nullptr;
}

bool Drawable(HDC dc, ObjectRecord* o, OutlinePoint** p) {
  return dc && o && ActiveDesign && ActiveSettings() && FourPoints(o, p);
}

}  // namespace

const LOGFONT* TextObjectFont(const ObjectRecord* text) {
  static_assert(sizeof(LOGFONT) == sizeof(TextFontRecord));
  // The size is what marks the buffer as a font record; the assertion above keeps the cast to
  // LOGFONT valid.
  if (text && text->buffer && text->bufferSize == static_cast<int32_t>(sizeof(TextFontRecord)))
    return static_cast<const LOGFONT*>(text->buffer);
  return reinterpret_cast<const LOGFONT*>(&DefaultTextFont);
}

int32_t MeasureTextExtent(HDC dc, const char* text, const LOGFONT* font, int32_t* height) {
  // Cleared before the checks, so an early return never leaves the caller an old height.
  if (height) *height = 0;
  if (!dc || !text || !font) return 0;
  HFONT created = CreateFontIndirect(font);
  if (!created) return 0;
  HGDIOBJ old = SelectObject(dc, created);
  SIZE size{};
  GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
  // A font still selected into a DC cannot be deleted, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(created);
  if (height) *height = size.cy;
  return size.cx;
}

void DrawMultiLineTextObject(HDC dc, ObjectRecord* text) {
  OutlinePoint* p[4];
  if (!Drawable(dc, text, p)) return;
  const float* a = p[0]->position;
  const float* c = p[2]->position;
  // Top, left, bottom, right in plan z and x. Points 0 and 2 are opposite corners, and taking
  // minimum and maximum lets them lie either way round.
  const float rect[4] = {std::min(a[2], c[2]), std::min(a[0], c[0]), std::max(a[2], c[2]), std::max(a[0], c[0])};
  DrawTextBlockInRect(dc, static_cast<const char*>(text->kindData), rect, TextObjectFont(text),
                      static_cast<int16_t>(text->alignment));
}

void DrawTextObjectKind144(HDC dc, ObjectRecord* text) {
  OutlinePoint* p[4];
  if (!Drawable(dc, text, p)) return;
  const char* string = static_cast<const char*>(text->kindData);
  const LOGFONT* font = TextObjectFont(text);
  // The centre is read before the corners are rewritten symmetrically around it, so repeated draws
  // do not shift the text.
  const float cx = (p[0]->position[0] + p[2]->position[0]) / 2.0f;
  const float cz = (p[0]->position[2] + p[2]->position[2]) / 2.0f;
  const int32_t hw = MeasureTextExtent(dc, string, font, nullptr) / 2;
  // Empty text, or text that cannot be measured, leaves the outline and the stored half width as
  // they were.
  if (hw <= 0) return;
  // For this kind the alignment field holds half the text width in device context units, not an
  // alignment.
  text->alignment = hw;
  const float degrees = text->kindValues[0];
  const float a = degrees * kPi / 180.0f;
  float dx = 0, dz = 0, nx = 0, nz = 0;
  OffsetByPolar(a, float(hw), &dx, &dz);
  // The half height is a fixed 10 whatever the font, so the box is 20 across the text. At 0
  // degrees with half width 30, the first corner is (cx - 30, cz + 10).
  OffsetByPolar(a + kPi / 2.0f, 10.0f, &nx, &nz);
  const float corners[4][2] = {{cx - dx - nx, cz - dz - nz},
                               {cx + dx - nx, cz + dz - nz},
                               {cx + dx + nx, cz + dz + nz},
                               {cx - dx + nx, cz - dz + nz}};
  for (int i = 0; i < 4; ++i) {
    p[i]->position[0] = corners[i][0];
    p[i]->position[2] = corners[i][1];
  }
  RecomputeObjectExtents(text);
  DrawRotatedLabelInFont(dc, string, cx, cz, degrees, font);
}
