/*
 * Draws the plan of a design floor by floor into a device context. RedrawPlanObjects lays down the
 * fills first, then sends the other floors and finally the working floor through DrawPlanLayer, so
 * later strokes cover earlier ones. The colour of each stroke travels through the settings field
 * behind PlanPenColour, which both functions overwrite and put back. PlanDrawingOtherFloor is
 * shared state as well: it has to match the floor being drawn, because PlanInk picks the printed
 * colour from it. A non-null drag means feedback for a running tool, which skips the fills and the
 * parts of objects.
 */
#include "plan/plan_redraw.h"

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/profile/plan.h"
#include "services/status_bar.h"
#include "core/records/object.h"
#include "files/plan_output.h"
#include "core/records/object_visibility.h"
#include "plan/plan_dispatch.h"
#include "plan/plan_fills.h"
#include "plan/plan_settings.h"
#include "core/program/tool_state.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <bit>
#include <cmath>

uint8_t PlanToolDragging = 0;

// A null print DC counts as a colour device. Otherwise the device needs more than one bit per
// pixel over all planes and must not report exactly two colours; a 1-bit, 1-plane printer gives 1
// * 1 and gets the grey.
RGB16 PlanInk(const RGB16& screen) {
  if (!PlanPrintState.printing) return screen;
  if (!PlanDrawingOtherFloor) return RGB16{0, 0, 0};
  HDC dc = PlanPrintState.printDC;
  const bool colour = !dc || (GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) > 1 &&
                              GetDeviceCaps(dc, NUMCOLORS) != 2);
  if (colour) return screen;
  // 192 * 257 is 49344, which PlanColourRef divides by 257 back to exactly 192.
  constexpr uint16_t kLightGrey = 192 * 257;
  return RGB16{kLightGrey, kLightGrey, kLightGrey};
}

namespace {

constexpr int32_t kSubtypeRoom = kSubtypeExteriorWall;
constexpr int kPenStyleNull = 5;

bool IsRoom(const ObjectRecord* o) { return o->kind == ObjectKind::Wall && o->subtype == kSubtypeRoom; }

// A room drawn over the foundation: its mask and the visible plans both have the foundation bit.
bool IsFoundationRoom(const ObjectRecord* o, uint32_t visible) {
  return IsRoom(o) && (o->planCategories & PlanFoundation) && (visible & PlanFoundation);
}

// Busy cursor for a paint that is neither navigation nor feedback nor a zoom or pan drag.
bool ShowsBusyCursor(const PlanDragTransform* drag) {
  return !NavigationFlag && !drag && ActiveToolId != kToolZoom && ActiveToolId != kToolPan;
}

// Fills rooms over the foundation and decks of every shown floor before anything is drawn.
void FillPass(HDC dc, LayerRecord* first, DesignSettings* s) {
  const RGB16 other = OtherFloorColour(s);
  for (LayerRecord* floor = first; floor; floor = floor->next) {
    if (!floor->shown) continue;
    const bool working = floor == ActiveDesign->workingFloor;
    PlanDrawingOtherFloor = working ? 0 : 1;
    const bool rooms = CurrentPlanProfile().planRoomFills;
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
      // Rooms depend on the profile's planRoomFills and on the foundation bits, decks only on
      // being shown. On the working floor each takes a lightened plan colour, elsewhere the muted
      // one.
      if (rooms && IsFoundationRoom(o, s->visiblePlans)) {
        const RGB16 fill = working ? LightenPlanColour(s->planColours[0]) : other;
        FillObjectPolygon(dc, o, kPenStyleNull, 0, &other, &fill, 1);
      } else if (o->kind == ObjectKind::Deck && IsObjectShown(o, s->visiblePlans)) {
        const RGB16 fill = working ? LightenPlanColour(s->planColours[6]) : other;
        FillCurvedObjectPolygon(dc, o, kPenStyleNull, 0, &other, &fill, 2);
      }
    }
  }
  PlanDrawingOtherFloor = 0;
}

}  // namespace

void RedrawPlanObjects(HDC dc, LayerRecord* firstFloor, const RECT* updateRect, uint32_t flags,
                       const PlanDragTransform* drag) {
  DesignSettings* s = ActiveSettings();
  // Leaves before the status text, cursor or pen colour has been touched, so there is nothing to
  // undo.
  if (!s) return;
  const bool told = CurrentPlanProfile().planRedrawStatusText && !drag && !NavigationFlag;
  if (told) {
    SetStatusTextMinus4(LookupUiText("Press ESCAPE to cancel redraw"));
    StatusHelpShown = 0;
    ShowStatusHelp(kPaletteEntryStatusHelp);
  }
  HCURSOR previous = nullptr;
  const bool busy = ShowsBusyCursor(drag);
  // LoadCursor with a null instance returns a shared system cursor, so it is not destroyed
  // afterwards; only the previous cursor is put back.
  if (busy) previous = SetCursor(LoadCursor(nullptr, told ? IDC_WAIT : IDC_APPSTARTING));
  const bool printing = PlanPrintState.printing != 0;
  // The room area of the working floor has to go down before any line work, or it would cover it.
  // Paper and drag feedback get none.
  if (!drag && !printing && !RoomFillOff(s)) FillObjectPlanArea(dc, ActiveDesign->workingFloor);
  // PlanPenColour returns a reference into the settings, so this must be a copy by value; a
  // reference would follow the assignment on the next line.
  const RGB16 saved = PlanPenColour(s);
  PlanPenColour(s) = OtherFloorColour(s);
  if (!drag) FillPass(dc, firstFloor, s);
  PlanDrawingOtherFloor = 1;
  for (LayerRecord* floor = firstFloor; floor; floor = floor->next) {
    // The working floor is held back for the call after the loop, and the view layer is not drawn
    // by this loop.
    if (floor == ActiveDesign->workingFloor || floor == ActiveDesign->viewLayer) continue;
    if (DrawPlanLayer(dc, floor, updateRect, flags, drag)) break;
  }
  PlanDrawingOtherFloor = 0;
  PlanPenColour(s) = saved;
  DrawPlanLayer(dc, ActiveDesign->workingFloor, updateRect, flags, drag);
  if (!drag && !printing && (ActiveToolId == kToolWallExterior || ActiveToolId == kToolWallExteriorLength))
    OutlineRoomsForWallTool(dc, firstFloor);
  if (busy) SetCursor(previous);
  if (told) {
    StatusHelpShown = 0;
    ShowStatusHelp(kDefaultStatusHelp);
  }
}

bool DrawPlanLayer(HDC dc, LayerRecord* floor, const RECT* updateRect, uint32_t flags, const PlanDragTransform* drag) {
  DesignSettings* s = ActiveSettings();
  if (!floor || !s || !floor->shown) return false;
  const bool working = floor == ActiveDesign->workingFloor;
  const bool topography = floor == ActiveDesign->topographyLayer;
  for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
    if (!IsObjectShown(o, s->visiblePlans)) continue;
    // Saved per object, because the colours set below would otherwise carry over to the next
    // object. On a floor that is neither the working floor nor the topography layer, the caller's
    // colour stays in force.
    const RGB16 saved = PlanPenColour(s);
    if (working) GetObjectPenColor(o, &PlanPenColour(s));
    else if (topography) PlanPenColour(s) = s->topographyColour;
    if (!drag) {
      switch (o->kind) {
        case ObjectKind::Wall:
          // The wall's kindData is drawn as one object, while the other kinds below walk theirs as
          // a list. It goes before the wall itself, which is drawn after the switch.
          DrawPlanObject(dc, static_cast<ObjectRecord*>(o->kindData), updateRect, flags, nullptr);
          if (IsFoundationRoom(o, s->visiblePlans)) {
            const RGB16 wallColour = PlanPenColour(s);
            // Only the working floor switches to the foundation colour for the second child; on
            // other floors it stays muted. The wall's own colour returns before the wall is drawn.
            if (working) PlanPenColour(s) = s->planColours[0];
            DrawPlanObject(dc, o->secondChild, updateRect, flags, nullptr);
            PlanPenColour(s) = wallColour;
          }
          break;
        case ObjectKind::Pathway:
        case ObjectKind::Edging:
          for (ObjectRecord* part = static_cast<ObjectRecord*>(o->kindData); part; part = part->next)
            DrawPlanObject(dc, part, updateRect, flags, nullptr);
          break;
        case ObjectKind::Staircase:
        case ObjectKind::Deck:
          for (ObjectRecord* part = static_cast<ObjectRecord*>(o->kindData); part; part = part->next)
            if (part->kind == 43) DrawPlanObject(dc, part, updateRect, flags, nullptr);
          break;
        default:
          break;
      }
    }
    DrawPlanObject(dc, o, updateRect, flags, drag);
    // The overlays drawn after an object (none while a tool's drag loop runs).
    if (const auto after = CurrentPlanProfile().afterPlanObjectDrawn; after && !PlanToolDragging) after(dc, o);
    PlanPenColour(s) = saved;
  }
  return false;
}

// Either pointer may be null. The division drops the fraction, so a width of 3 gives -1 and 8
// gives -4.
void HalvePenWidthOffset(int width, int* dx, int* dy) {
  if (width < 2) return;
  if (dx) *dx = -(width / 2);
  if (dy) *dy = -(width / 2);
}

// Traced for red 49344 with green and blue 0: the value becomes 65535 - 16191 / 2 = 57440 and the
// saturation 65535 / 10 = 6553. The chroma is then about 5744, giving red 57440 and the other two
// about 51696. Black has no saturation and turns into the grey 32768.
RGB16 LightenPlanColour(const RGB16& c) {
  // HSV with hue in sixths of a turn (as a float), saturation and value 0..65535.
  const float r = c.red, g = c.green, b = c.blue;
  const float top = std::max({r, g, b}), low = std::min({r, g, b});
  float hue = 0.0f;
  const float span = top - low;
  if (span > 0.0f) {
    // Adding 6 before the remainder keeps the hue from going negative: with red and blue equal and
    // green 0 the quotient is -1, and the hue becomes 5.
    if (top == r) hue = std::fmod((g - b) / span + 6.0f, 6.0f);
    else if (top == g) hue = (b - r) / span + 2.0f;
    else hue = (r - g) / span + 4.0f;
  }
  auto saturation = static_cast<uint32_t>(top > 0.0f ? span / top * 65535.0f + 0.5f : 0.0f);
  auto value = static_cast<uint32_t>(top);
  value = 65535 - (65535 - value) / 2;
  saturation /= 10;
  const float v = static_cast<float>(value), sat = static_cast<float>(saturation) / 65535.0f;
  const float chroma = v * sat, lowest = v - chroma;
  // The middle channel rises and falls between 0 and the chroma; at hue 1 it equals the chroma, so
  // red and green are level.
  const float x = chroma * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
  float rr = 0, gg = 0, bb = 0;
  switch (static_cast<int>(hue) % 6) {
    case 0: rr = chroma, gg = x; break;
    case 1: rr = x, gg = chroma; break;
    case 2: gg = chroma, bb = x; break;
    case 3: gg = x, bb = chroma; break;
    case 4: rr = x, bb = chroma; break;
    default: rr = chroma, bb = x; break;
  }
  auto channel = [lowest](float f) { return static_cast<uint16_t>(std::clamp(f + lowest + 0.5f, 0.0f, 65535.0f)); };
  return {channel(rr), channel(gg), channel(bb)};
}
