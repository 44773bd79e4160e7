/*
 * Draws one plan object and then, recursively, its children. The flags decide whether the object
 * itself appears, a pen is chosen for it, its kind is tried against the symbol drawers in a fixed
 * order, and outline edges follow unless a drawer has taken their place. The shared plan pen
 * colour carries an object's own colour to the drawers, so it is saved first and put back before
 * the children are reached. The pen and the raster mode are put back at the same point. An object
 * that fails the flag test still has its children visited, so a selected child of an unselected
 * parent is found.
 */
#include "plan/plan_dispatch.h"

#include "core/kinds/opening_data.h"
#include "core/records/design.h"
#include "core/program/profile/model.h"
#include "core/program/profile/plan.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/kinds/roof_attachment.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/text/units.h"
#include "files/plan_output.h"
#include "core/records/object_visibility.h"
#include "plan/plan_fills.h"
#include "plan/plan_settings.h"
#include "plan/plan_symbols.h"
#include "plan/plan_view.h"
#include "core/geometry/plan_zoom.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/drawing.h"
#include "services/frame_panes.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"
#include "core/program/tool_state.h"

namespace {

constexpr int16_t kKindHighlight54 = 54;
constexpr int16_t kKindDeckPart = 43;
constexpr int16_t kKindTextBox = 201;
constexpr int16_t kKindSkylightPart = 61;
constexpr int16_t kSkylightStyleParts = 806;

// Kinds that get automatic edge dimensions.
bool HasEdgeDimensions(const ObjectRecord* o) {
  switch (o->kind) {
    case ObjectKind::Floor: case ObjectKind::PropertyLine: case ObjectKind::Fence: case ObjectKind::Area:
    case ObjectKind::Detail: case ObjectKind::Railing: case ObjectKind::FloorCutout: case ObjectKind::Deck:
    case ObjectKind::FreehandRoof: case ObjectKind::ImagePanel:
      return o->subtype != 112;
    default:
      return false;
  }
}

// First group: kinds drawn by their own symbol only. True when the kind has one.
bool DrawFirstGroup(HDC dc, ObjectRecord* o, const RECT* rect, uint32_t flags, const PlanDragTransform* drag,
                    int16_t viewCommand) {
  switch (o->kind) {
    case ObjectKind::Door: DrawDoorSymbol(dc, o, rect, flags, drag); return true;
    case ObjectKind::Window: DrawWindowSymbol(dc, o, rect, flags, drag); return true;
    case ObjectKind::Plant: DrawPlantSymbol(dc, o, rect, flags, drag); return true;
    case ObjectKind::WallFixture:
      if (o->subtype == 138) DrawWallSpacingDimension(dc, o);
      else DrawWallFixtureSymbol(dc, o, rect, flags, drag, o->subtype);
      return true;
    case ObjectKind::RoofPlane: DrawRoofPlanePitchSymbol(dc, o); return true;
    case ObjectKind::WallAccessory: DrawWallAccessorySymbol(dc, o, rect, flags, drag, o->subtype); return true;
    case kKindTextBox:
      if (viewCommand == kCmdViewPlan) {
        const auto* label = static_cast<const LinkedLabelData*>(o->kindData);
        // The placeholder stands in for a label without data or with a zero first value. Adding
        // 0.5 before the cast rounds positive coordinates to the nearest pixel.
        if (!label || label->values[0] == 0) {
          float r[4] = {o->viewRect[0], o->viewRect[1], o->viewRect[2], o->viewRect[3]};
          ScaleFloatRectToScreen(r);
          MovePenTo(dc, static_cast<int>(r[1] + 0.5f) + 3, static_cast<int>(r[2] + 0.5f) - 3);
          DrawTextAtPen(dc, "0.00");
        }
      }
      return true;
    default:
      return false;
  }
}

// None means the kind has no symbol here and may still be a wall body. Outline means the symbol is
// drawn and the edges are wanted too. Done means the symbol replaces the edges.
enum class Second { None, Outline, Done };

// A program that hides text shows it only in groups while hidden.
bool TextShown(ObjectRecord* o) {
  const uint8_t* hidden = CurrentPlanProfile().planTextHidden;
  if (!hidden || !*hidden) return true;
  const ObjectRecord* outer = FindOutermostGroup(o);
  return outer && outer->kind == ObjectKind::Group;
}

// Second group: symbols drawn outside drags; whether outline edges follow.
Second DrawSecondGroup(HDC dc, ObjectRecord* o, const RECT* rect, uint32_t flags, const PlanDragTransform* drag) {
  switch (o->kind) {
    case ObjectKind::Roof: DrawRoofSymbol(dc, o, rect, flags, drag); return Second::Done;
    case ObjectKind::Pathway: DrawPathwayLengthDimension(dc, o); return Second::Outline;
    case ObjectKind::Staircase: DrawStaircaseSymbol(dc, o); return Second::Done;
    case ObjectKind::Deck: DrawDeckLabel(dc, o); return Second::Outline;
    case ObjectKind::SlopeLot: DrawLotSlopeSymbol(dc, o); return Second::Outline;
    case 104: case 106: DrawDimensionSymbolKind104(dc, o); return Second::Done;
    case 108: DrawLeaderSymbol(dc, o); return Second::Done;
    case ObjectKind::FoundationBeam: DrawBeamSymbol(dc, o); return Second::Done;
    case ObjectKind::FoundationPier: DrawPierSymbol(dc, o); return Second::Done;
    case ObjectKind::PostTensionStrand: DrawStrandSymbol(dc, o); return Second::Done;
    case ObjectKind::HvacDuct: DrawDuctSymbol(dc, o); return Second::Done;
    case ObjectKind::Sprinkler: DrawSprinklerLabel(dc, o); return Second::Outline;
    case ObjectKind::FoundationSlope: DrawFoundationSlopeSymbol(dc, o); return Second::Done;
    case ObjectKind::SlopeSection: DrawLotSectionSlopeSymbol(dc, o); return Second::Outline;
    case 137: DrawOutlineEdgeDimensions(dc, o); return Second::Done;
    case 141: case 142: case 143: DrawOffsetDimensionSymbol(dc, o); return Second::Done;
    case ObjectKind::Text:
      if (TextShown(o)) DrawTextObjectKind144(dc, o);
      return Second::Done;
    case ObjectKind::TextBlock:
      if (TextShown(o)) DrawMultiLineTextObject(dc, o);
      return Second::Done;
    case ObjectKind::CustomCeiling:
      switch (o->subtype) {
        case 182: DrawBeamCeilingSymbol(dc, o); return Second::Done;
        case 180: DrawBarrelCeilingSymbol(dc, o); return Second::Done;
        case 181: DrawDomeCeilingSymbol(dc, o, rect, flags, drag); return Second::Done;
        case 186: case 187: DrawRidgeCeilingSymbol(dc, o, rect, flags, drag); return Second::Done;
        case 3:
          // The tray switch and the tray inset.
          if (o->age != 0.0f && o->kindValues[2] != 0.0f) DrawTrayInsetOutline(dc, o, rect, flags, drag);
          return Second::Outline;
        default: return Second::Outline;
      }
    default:
      return Second::None;
  }
}

// The wall a generated body belongs to, or null.
ObjectRecord* BodyOwnerWall(ObjectRecord* o) {
  if (o->subtype != kSubtypeWallBody) return nullptr;
  auto* owner = static_cast<ObjectRecord*>(o->kindPointer);
  if (owner && owner->kind == ObjectKind::Wall) return owner;
  if (o->parent && o->parent->kind == ObjectKind::Wall) return o->parent;
  return nullptr;
}

// Only doors, windows, wall fixtures and wall accessories are tested against the visible plans
// here. Other children go straight to DrawPlanObject, which applies the flags to each of them.
void DrawChildren(HDC dc, ObjectRecord* object, const RECT* rect, uint32_t flags, const PlanDragTransform* drag,
                  uint32_t visible) {
  for (ObjectRecord* child = object->firstChild; child; child = child->next) {
    switch (child->kind) {
      case ObjectKind::Door: case ObjectKind::Window: case ObjectKind::WallFixture: case ObjectKind::WallAccessory:
        if (IsObjectShown(child, visible)) DrawPlanObject(dc, child, rect, flags, drag);
        break;
      case ObjectKind::Skylight: {
        const auto* data = static_cast<const RoofAttachmentData*>(child->kindData);
        if (!data) break;  // a skylight without kind data is not drawn
        if (data->shape != kSkylightStyleParts) {
          DrawPlanObject(dc, child, rect, flags, drag);
          break;
        }
        // The parts follow their skylight's selection. Under kDrawSelectedOnly an unselected part
        // would fail ShouldDrawObject and drop out of the drawing although its skylight is
        // selected.
        const bool transformed = (flags & (kDrawApplyRotation | kDrawApplyMove)) && IsObjectSelected(child);
        // A custom skylight is drawn as its placed footprint parts.
        for (ObjectRecord* part = data->generatedParts; part; part = part->next) {
          if (part->kind != kKindSkylightPart) continue;
          // A part is selected for the pending transform only while it is drawn; one that was
          // selected before stays selected.
          const bool select = transformed && !IsObjectSelected(part);
          if (select) SelectPlanObject(part, 1, false);
          DrawPlanObject(dc, part, rect, flags, drag);
          if (select) SelectPlanObject(part, 2, false);
        }
        break;
      }
      default:
        DrawPlanObject(dc, child, rect, flags, drag);
        break;
    }
  }
}

}  // namespace

bool ShouldDrawObject(const ObjectRecord* object, uint32_t flags) {
  if (!object) return false;
  // kDrawAll wins when both flags are given, and with neither of them the object is not drawn.
  if (flags & kDrawAll) return true;
  if (flags & kDrawSelectedOnly) {
    // Under these profile rules a roof counts as selected through its points, so the selection of
    // the roof object itself is not asked for.
    if (CurrentModelProfile().pickKindRules &&
        (object->kind == ObjectKind::Roof || object->kind == ObjectKind::FreehandRoof))
      return HasSelectedPoint(object);
    return IsObjectSelected(object);
  }
  return false;
}

// The sources are tried in order: thin pens for print, then the profile's rows, then the defaults
// by kind. Dashed and dotted defaults have width 0 because CreatePen keeps such patterns only for
// pens one pixel wide.
PlanKindPen PlanPenForKind(const ObjectRecord* o) {
  const PlanProfile& profile = CurrentPlanProfile();
  if (PlanPrintState.printing && profile.planPrintThinPens) return {PS_SOLID, 0};
  // The first matching row wins, and a negative subtype matches every subtype. A row for one
  // subtype must therefore stand before the general row of the same kind.
  for (size_t i = 0; i < profile.planPenRowCount; ++i) {
    const PlanProfile::PlanPenRow& row = profile.planPenRows[i];
    if (row.kind == o->kind && (row.subtype < 0 || row.subtype == o->subtype))
      return {row.style, row.width, row.black};
  }
  switch (o->kind) {
    case ObjectKind::PropertyLine: case ObjectKind::RoomOutline: case ObjectKind::FoundationBeam:
      return {PS_DASH, 0};
    case ObjectKind::Pathway: case ObjectKind::Edging: case ObjectKind::Fence: case ObjectKind::Railing:
    case ObjectKind::Sprinkler: case ObjectKind::FloorCutout: case ObjectKind::SlopeLot: case ObjectKind::HvacDuct:
    case ObjectKind::SlopeSection: case ObjectKind::Dormer:
      return {PS_DOT, 0};
    case ObjectKind::Detail:
      return {o->subtype == 112 ? PS_DOT : PS_SOLID, 0};
    case ObjectKind::Roof: case ObjectKind::Area: case ObjectKind::Staircase: case ObjectKind::FoundationPier:
    case ObjectKind::PostTensionStrand: case ObjectKind::FoundationSlope: case ObjectKind::RoofPlane:
    case ObjectKind::WallAccessory:
      return {PS_SOLID, 0};
    case ObjectKind::ImagePanel:
      return {PS_SOLID, 3};
    default:
      return {PS_SOLID, PlanPrintState.printing ? 0 : 1};
  }
}

void DrawPlanOutlineEdges(HDC dc, ObjectRecord* o, uint32_t flags, const PlanDragTransform* drag,
                          void (*record)(void*, const PlanEdgeRecord&), void* context) {
  OutlinePoint* first = o->firstPoint;
  if (!first) return;
  auto index = [o](OutlinePoint* p) { return PointIndex(o, p); };
  // The record is made before the edge is drawn, so the recorded order is the drawing order. Both
  // indices come from PointIndex.
  auto edge = [&](OutlinePoint* a, OutlinePoint* b, bool row) {
    if (record) record(context, {row, index(a), index(b)});
    if (row) DrawOutlineRowEdge(dc, o, a, b, flags, drag);
    else DrawOutlineEdge(dc, o, a, b, flags, drag);
  };
  if (o->rows <= 1) {
    // A room outline holds two separate chains in one list. With 8 points the edge after point 4
    // is skipped, leaving 1 to 4 and 5 to 8, and no closing edge is added even when the outline is
    // marked closed.
    const bool inner = o->kind == ObjectKind::RoomOutline;
    const int32_t skipAfter = o->pointCount / 2;
    int32_t number = 1;
    OutlinePoint* last = first;
    for (OutlinePoint* p = first; p->next; p = p->next, ++number) {
      last = p->next;
      if (inner && number == skipAfter) continue;
      edge(p, p->next, false);
    }
    // A single point has last equal to first and gets no closing edge, which would have no length.
    if (!inner && o->closed && last != first) edge(last, first, false);
    return;
  }
  // The points are stored row after row, n to a row. Two cursor pairs walk neighbouring rows in
  // step, a on the upper one and b exactly n points further on. When b runs out, the last pair of
  // rows is finished.
  const int32_t n = o->rows > 0 ? o->pointCount / o->rows : 0;
  if (n < 1) return;
  OutlinePoint* aPrev = first;
  OutlinePoint* aCur = aPrev->next;
  OutlinePoint* bPrev = PointAtIndex(o, n);
  if (!bPrev) return;
  OutlinePoint* bCur = bPrev->next;
  OutlinePoint* aRowFirst = aPrev;
  OutlinePoint* bRowFirst = bPrev;
  int column = 0, row = 0;
  auto advance = [&]() {
    aPrev = aCur, aCur = aCur ? aCur->next : nullptr;
    bPrev = bCur, bCur = bCur ? bCur->next : nullptr;
  };
  while (bCur) {
    // Row a is drawn only for the first pair. Later on, a is the row that b drew in the previous
    // round, and drawing it again would cancel it in XOR feedback.
    if (row == 0) edge(aPrev, aCur, false);
    edge(bPrev, bCur, false);
    edge(aPrev, bPrev, true);
    // After n - 1 steps both rows are at their last points. The closing edges and the final cross
    // edge are added here, as the cross edges above start only at the first n - 1 points. Two
    // closed rows of 4 give 4 + 4 + 4 = 12 edges, those of a box.
    if (++column == n - 1) {
      if (o->closed) {
        if (row == 0) edge(aCur, aRowFirst, false);
        edge(bCur, bRowFirst, false);
      }
      edge(aCur, bCur, true);
      // This step goes from the last point of a row to the first of the next. The step at the end
      // of the loop then makes the cursors a proper pair again, so no edge joins the two rows.
      advance();
      aRowFirst = aCur;
      bRowFirst = bCur;
      column = 0;
      ++row;
    }
    if (bCur) advance();
  }
}

void DrawPlanObject(HDC dc, ObjectRecord* object, const RECT* rect, uint32_t flags, const PlanDragTransform* drag) {
  DesignSettings* s = ActiveSettings();
  if (!dc || !object || !s) return;
  // The fillet tool shows its result in place of the object being filleted.
  if (FilletPreviewCopy && FilletPreviewObjectId != -1 && object->objectId == FilletPreviewObjectId)
    object = FilletPreviewCopy;
  const bool printing = PlanPrintState.printing != 0;
  const bool navigating = NavigationFlag != 0;
  HDC target = printing && PlanPrintState.printDC ? PlanPrintState.printDC : dc;
  int oldRop = 0;
  if (!printing && !navigating) oldRop = SetROP2(dc, R2_COPYPEN);
  bool draw = true;
  int16_t viewCommand = 0;
  // During navigation the flags are not consulted and `draw` stays true. The raster mode is left
  // alone too, here and at the end.
  if (!navigating) {
    draw = ShouldDrawObject(object, flags);
    SetBkMode(dc, TRANSPARENT);
    viewCommand = GetCurrentViewCommand();
  }
  HPEN pen = nullptr;
  HGDIOBJ oldPen = nullptr;
  if (draw && object->flag) {
    // The drawers read the colour from the settings, so a wall's own colour is written there for
    // the time of the drawing. This applies only when the outermost owner is a wall on the working
    // floor; anything else keeps the plan colour.
    const RGB16 savedColour = PlanPenColour(s);
    ObjectRecord* outer = FindOutermostGroup(object);
    if (!outer) outer = object;
    if (outer->kind == ObjectKind::Wall && outer->layer && outer->layer == ActiveDesign->workingFloor)
      GetObjectPenColor(object, &PlanPenColour(s));
    if (flags & kDrawXorFeedback) SetROP2(dc, R2_NOTXORPEN);
    if (flags & (kDrawXorFeedback | kDrawRedHighlight)) {
      int width = 0;
      // The highlight of a wall is as thick as the wall: its width is converted to plan points,
      // rounded to a whole number and then zoomed. Kinds without a case keep width 0, a line of
      // one pixel.
      if (object->kind == ObjectKind::Wall)
        width = ScaleToScreenInt(static_cast<int>(DesignToPlanPoints(object->width, s, 0) + 0.5f));
      else if (object->kind == kKindHighlight54)
        width = 2;
      pen = CreatePen(PS_SOLID, width, RGB(255, 0, 0));
    } else {
      const PlanKindPen kind = PlanPenForKind(object);
      // Black overrides the plan colour on screen only. On paper the colour goes through
      // PlanInkRef like that of any other pen.
      pen = CreatePen(kind.style, kind.width, kind.black && !printing ? RGB(0, 0, 0) : PlanInkRef(PlanPenColour(s)));
    }
    if (pen) oldPen = SelectObject(target, pen);

    bool outline = true;
    // The order of these tests matters. Kinds with their own symbol leave first, a wall at rest
    // draws no edges of its own, and filled details come next. A wall being dragged passes on and
    // shows its outline.
    if (DrawFirstGroup(dc, object, rect, flags, drag, viewCommand)) {
      outline = false;
    } else if (object->kind == ObjectKind::Wall && !drag) {
      outline = false;
    } else if (object->kind == ObjectKind::Detail && object->subtype >= 1 && object->subtype <= 9) {
      FillPlanPolygonObject(dc, object, rect, flags, drag);
      if (!navigating && !PlanToolDragging) DrawOutlineEdgeDimensions(dc, object);
      outline = false;
    } else if (!navigating) {
      const bool floorLike = object->kind == ObjectKind::Floor || object->kind == ObjectKind::FloorCutout;
      if (HasEdgeDimensions(object) && !PlanToolDragging &&
          (!floorLike || CurrentPlanProfile().planFloorEdgeDimensions))
        DrawOutlineEdgeDimensions(dc, object);
      Second second = Second::None;
      if (!drag && !PlanToolDragging) second = DrawSecondGroup(dc, object, rect, flags, drag);
      if (second == Second::Done) {
        outline = false;
      } else if (second == Second::None) {
        ObjectRecord* wall = BodyOwnerWall(object);
        // The wall body replaces the outline only in the plan view. In another view the body falls
        // through and is drawn as edges.
        if (wall && viewCommand == kCmdViewPlan) {
          DrawWallBodyAndDimensions(dc, object, wall);
          outline = false;
        }
      }
    }
    if (outline) {
      DrawPlanOutlineEdges(dc, object, flags, drag);
      if (object->kind == ObjectKind::Topography && object->layer && object->layer == ActiveDesign->topographyLayer) {
        // Every second point (the 2nd, 4th, ...) and the last point carry the contour's elevation.
        int32_t number = 1;
        // Five points are labelled at 2, 4 and 5. Four points are labelled at 2 and 4, the last
        // one once although it meets both conditions.
        for (OutlinePoint* p = object->firstPoint; p; p = p->next, ++number)
          if (number % 2 == 0 || !p->next) DrawTopographyPointElevation(dc, object, p);
      }
    }
    PlanPenColour(s) = savedColour;
  }
  if (pen) {
    SelectObject(target, oldPen);
    DeleteObject(pen);
  }
  if (!printing && !navigating) SetROP2(dc, oldRop);
  SetBkMode(dc, TRANSPARENT);
  // The children come last, with the pen, the colour and the raster mode already back, so each of
  // them starts from the caller's state and sets its own.
  DrawChildren(dc, object, rect, flags, drag, s->visiblePlans);
}
