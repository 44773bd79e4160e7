// The structure tools that lay out an outline corner by corner (floors, floor and deck cutouts,
// freehand roofs, straight stairways, railings and decks) and the curved stairway, which draws
// a quarter ellipse from its foot to a second click.
#include "builders/slope_arrow.h"
#include "builders/staircase_builder.h"
#include "builders/structure_builders.h"
#include "core/program/tool_ids.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/geometry/mapping_bounds.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/polygon_factory.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "services/input_polling.h"
#include "tools/drag_tool.h"
#include "tools/freehand_roof_looks.h"
#include "tools/outline_tool.h"
#include "tools/plan_drag_protocol.h"
#include "plan/snap.h"
#include "tools/structure_outlines.h"
#include "tools/tool_handlers.h"
#include "view3d/render_items.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Every value pair written below, on an object or on its points, takes this one value.
constexpr ValuePair kNeutralPair = {100, 100};
// The curved stairway's preview and its final sampling both pass this, so the stair built lies on
// the arc that was shown.
constexpr int16_t kPlanOrientation = 2;
// Single bits. The floor and deck forms of a stair or railing differ in which of them the object
// gets.
constexpr int32_t kFloorPlan = 2, kRoofingPlan = 16, kDeckPlan = 64;

// Copies the bits of the float into an integer slot. A plain assignment would convert the value
// and turn 36.5 into 36, so a reader must copy the bits back the same way.
void SetFloat(int32_t* slot, float v) { std::memcpy(slot, &v, sizeof v); }

void NeutralPairs(ObjectRecord* o, int count) {
  for (int i = 0; i < count; ++i) o->valuePairs[i] = kNeutralPair;
}

// The floor and deck makers call this before their own loop over the points, so where both write a
// field the loop's value stands.
void BoundsAndRows(ObjectRecord* o) {
  ComputeOutlineBounds(o);
  AssignRowValuesToPoints(o);
}

// Asked only for stairs and railings, whose makers serve both plans. An id not listed here counts
// as a floor tool. Decks and deck cutouts set the deck plan themselves.
bool IsDeckTool(int32_t tool) {
  return tool == kToolDeckStairStraight || tool == kToolDeckStairCurved || tool == kToolDeckRailingStraight ||
         tool == kToolDeckRailingCurved;
}

// One maker for three structures. A deck cutout is a FloorCutout too, told apart by its Deck
// subtype, the deck plan and material 1301, so deckCutout has to come with cutout set.
void MakeFloor(ObjectRecord* o, bool cutout, bool deckCutout, const DesignSettings* s) {
  const int32_t material = deckCutout ? 1301 : 1700;
  o->kind = cutout ? ObjectKind::FloorCutout : ObjectKind::Floor;
  if (deckCutout) o->subtype = ObjectKind::Deck;
  o->closed = 1;
  o->planCategories = deckCutout ? kDeckPlan : kFloorPlan;
  o->penColour = o->fillColour = kNoColour;
  o->material1 = 0;
  o->material2 = material;
  o->colour2 = kNoColour;
  o->material3 = 0;
  o->colour3 = kNoColour;
  // Sets the lowest bit and keeps whatever other bits the entered outline has. The stair and
  // railing makers overwrite the whole field instead.
  o->alignment |= 1;
  o->kindValues[2] = s->flooringThickness;
  NeutralPairs(o, 2);
  BoundsAndRows(o);
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
    p->materials[0] = p->materials[1] = material;
    p->colourA = p->colourB = kNoColour;
    p->valuePairs[0] = p->valuePairs[1] = kNeutralPair;
  }
}

void MakeDeck(ObjectRecord* o, bool railing, const DesignSettings* s) {
  o->kind = ObjectKind::Deck;
  o->closed = 1;
  o->planCategories = kDeckPlan;
  o->penColour = o->fillColour = kNoColour;
  o->material1 = 1301;
  o->material2 = 2300;
  o->material3 = o->material4 = o->material5 = 2210;
  o->colour2 = o->colour3 = o->colour4 = o->colour5 = kNoColour;
  NeutralPairs(o, 4);
  // The setting is stored inverted: open steps give 0, closed steps 1. Staircases do the same.
  o->age = s->deckOpenSteps ? 0.0f : 1.0f;
  o->alignment |= 1;
  o->kindValues[0] = s->deckHeight;
  o->kindValues[1] = s->deckBalusterSpacing;
  BoundsAndRows(o);
  // One value for all points: railing and skirting give 1 + 32 + 4 = 37, railing alone 33,
  // skirting alone 4, neither 0.
  const int32_t flags = (railing ? (1 | 0x20) : 0) | (s->deckSkirting ? 4 : 0);
  // Height runs towards negative y, so a deck 24 plan points high has its corners at y = -24,
  // whatever y they were entered with.
  const float y = -DesignToPlanPoints(s->deckHeight, s, 0);
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
    p->materials[0] = p->materials[1] = 2300;
    p->colourA = p->colourB = kNoColour;
    p->valuePairs[0] = p->valuePairs[1] = kNeutralPair;
    p->position[1] = y;
    // Assigned, not added, so flags left by the outline entry do not survive.
    p->flags = flags;
    SetFloat(&p->values[0], s->deckHandrailHeight);
  }
}

// The staircase fields shared by the straight and the curved stairway.
void MakeStaircase(ObjectRecord* o, bool curved, bool deck, const DesignSettings* s) {
  o->kind = ObjectKind::Staircase;
  // The straight form has the even number and the curved one the next, as with railings at 802 and
  // 803.
  o->subtype = curved ? 801 : 800;
  o->planCategories = deck ? kDeckPlan : kFloorPlan;
  o->penColour = o->fillColour = kNoColour;
  o->kindValues[0] = s->stairWidth;
  o->kindValues[1] = s->stairStepHeight;
  o->kindValues[2] = s->stairStepDepth;
  o->kindValues[3] = s->stairHandrailHeight;
  o->kindValues[4] = s->stairHeight;
  o->penStyle = s->stairStringers ? 1 : 0;
  // A curved stair keeps the fillStyle it was created with.
  if (!curved) o->fillStyle = s->stairLongStringerBase ? 1 : 0;
  o->facingFlag = s->stairSkirtWalls;
  o->age = s->stairOpenSteps ? 0.0f : 1.0f;
  // The two handrail settings go to two different fields, the first to alignment and the second to
  // kindValue. Railings split their two flags in the same way.
  o->alignment = s->stairHandrails[0] ? 1 : 0;
  o->kindValue = s->stairHandrails[1] ? 1 : 0;
  o->material2 = o->material4 = o->material5 = 2206;
  // Of the materials, only this one depends on the plan the stair belongs to.
  o->material3 = deck ? 2207 : 1700;
  o->colour2 = o->colour3 = o->colour4 = o->colour5 = kNoColour;
  NeutralPairs(o, 4);
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
    p->flags = deck ? 1 : 0;
    p->materials[0] = p->materials[1] = 0;
    p->colourA = p->colourB = kNoColour;
  }
}

void MakeRailing(ObjectRecord* o, bool curved, bool deck, const DesignSettings* s) {
  o->kind = ObjectKind::Railing;
  o->subtype = curved ? 803 : 802;
  o->planCategories = deck ? kDeckPlan : kFloorPlan;
  o->penColour = o->fillColour = kNoColour;
  o->material2 = o->material3 = o->material5 = 2206;
  o->colour2 = o->colour3 = o->colour5 = kNoColour;
  // The third pair is left alone, as is material4; a railing sets neither.
  o->valuePairs[0] = o->valuePairs[1] = o->valuePairs[3] = kNeutralPair;
  o->kindValues[0] = s->railingHeight;
  o->kindValues[1] = s->railingBalusterSpacing;
  o->alignment = s->railingFlags[0] ? 1 : 0;
  o->kindValue = s->railingFlags[1] ? 1 : 0;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
    // The elevation moves from the object to its points: entered at 12, each point gets 12 and the
    // object ends at 0. The object's value may be cleared only after this loop, and a second call
    // on the same railing would write 0 to the points.
    p->elevation = o->elevation;
    p->flags = 0x20;
    p->materials[0] = p->materials[1] = 0;
    p->colourA = p->colourB = kNoColour;
  }
  o->elevation = 0;
}

void MakeFreehandRoof(ObjectRecord* o, const DesignSettings* s, LayerRecord* floor) {
  o->kind = ObjectKind::FreehandRoof;
  o->planCategories = kRoofingPlan;
  // The roof stands on top of its floor: a layer at 0 with a floor height of 96 puts the base at
  // 96. The floor is read without a check, so both callers refuse a null one first.
  o->elevation = LayerElevation(floor) + floor->floorHeight;
  GiveFreehandRoofLooks(o, s->roofPitch);  // facing sign 0: the elevation is the roof's base
  o->kindValues[0] = 270.0f;
  // Bounds and extents are brought up to date before the arrow is placed by the roof's middle.
  BoundsAndRows(o);
  RecomputeObjectExtents(o);
  // The slope arrow, 80 long through the middle of the roof, pointing along 270 degrees.
  if (ObjectRecord* arrow = AddSlopeArrow(o, true, 0)) CentreSlopeArrow(arrow, o);
}

// Stair means the straight stairway only. The curved one has its own tool function below and does
// not pass through the switch.
enum class Structure { Floor, FloorCutout, DeckCutout, FreehandRoof, Stair, Railing, Deck };

// One outline tool's phase: the outline entry, then on the release the conversion and the
// builders. The canvas records the undo step after the gesture.
void OutlineStructureTool(int32_t wx, int32_t wy, float x, float y, float z, int16_t phase, Structure kind,
                          bool curved, bool closed, int16_t kindTag) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return;
  // The roof's elevation comes from the working floor, so without one the entry is refused before
  // it starts.
  if (kind == Structure::FreehandRoof && !design->workingFloor) return;
  // Null means this phase has yielded no outline to convert. The kind tag serves the entry only,
  // since the makers set the final kind: a stair is entered as an OpenPolyline and becomes a
  // Staircase.
  ObjectRecord* o = OutlineDrawingTool(wx, wy, x, y, z, phase, curved ? 1 : 0, closed ? 1 : 0, kindTag);
  if (!o) return;
  // Two corners enclose no area, so a closed outline that short is dropped without a message. Open
  // ones such as stairs and railings may have just two points.
  if (closed && o->pointCount < 3) {
    FreeObject(o);
    InvalidatePlanView();
    return;
  }
  // Several tools share one Structure value. The id tells a floor railing from a deck railing, and
  // a deck with railing from a plain one.
  const int32_t tool = ActiveToolId;
  switch (kind) {
    case Structure::Floor:
    case Structure::FloorCutout:
    case Structure::DeckCutout:
      MakeFloor(o, kind != Structure::Floor, kind == Structure::DeckCutout, s);
      RebuildFloor(o);
      break;
    case Structure::FreehandRoof:
      MakeFreehandRoof(o, s, design->workingFloor);
      RebuildFreehandRoof(o);
      break;
    case Structure::Stair:
      MakeStaircase(o, false, IsDeckTool(tool), s);
      RebuildStaircase(o);
      break;
    case Structure::Railing:
      MakeRailing(o, curved, IsDeckTool(tool), s);
      RebuildRailing(o);
      break;
    case Structure::Deck:
      MakeDeck(o, tool == kToolDeckWithRailing, s);
      RebuildDeck(o);
      break;
  }
  // The 3D form is rebuilt after the kind's own builder has made the parts.
  RebuildObject3D(o);
  InvalidatePlanView();
}

}  // namespace

// Serves two tool ids; any id but the floor cutout's draws a floor.
void FloorTool(int32_t wx, int32_t wy, float x, float y, float z, int16_t phase) {
  OutlineStructureTool(wx, wy, x, y, z, phase,
                       ActiveToolId == kToolFloorCutout ? Structure::FloorCutout : Structure::Floor, false, true,
                       ObjectKind::Floor);
}

// Entered with the Floor tag; MakeFloor then gives the object its cutout kind and Deck subtype.
void DeckCutoutTool(int32_t wx, int32_t wy, float x, float y, float z, int16_t phase) {
  OutlineStructureTool(wx, wy, x, y, z, phase, Structure::DeckCutout, false, true, ObjectKind::Floor);
}

void FreehandRoofTool(int32_t wx, int32_t wy, float x, float y, float z, int16_t phase) {
  OutlineStructureTool(wx, wy, x, y, z, phase, Structure::FreehandRoof, false, true, ObjectKind::FreehandRoof);
}

void StraightStairwayTool(int32_t wx, int32_t wy, float x, float y, float z, int16_t phase) {
  OutlineStructureTool(wx, wy, x, y, z, phase, Structure::Stair, false, false, ObjectKind::OpenPolyline);
}

void StraightRailingTool(int32_t wx, int32_t wy, float x, float y, float z, int16_t phase) {
  OutlineStructureTool(wx, wy, x, y, z, phase, Structure::Railing, false, false, ObjectKind::Railing);
}

void CurvedRailingTool(int32_t wx, int32_t wy, float x, float y, float z, int16_t phase) {
  OutlineStructureTool(wx, wy, x, y, z, phase, Structure::Railing, true, false, ObjectKind::Railing);
}

// Does less than the mouse tool: it neither counts the corners nor rebuilds the 3D form nor
// repaints the plan, so these are the caller's to see to.
void MakeDeckFromOutline(ObjectRecord* outline, bool railing, const DesignSettings* settings) {
  if (!outline || !settings) return;
  MakeDeck(outline, railing, settings);
  RebuildDeck(outline);
}

// The floor is needed as well, because the roof's base is worked out from it.
void MakeFreehandRoofFromOutline(ObjectRecord* outline, const DesignSettings* settings, LayerRecord* floor) {
  if (!outline || !settings || !floor) return;
  MakeFreehandRoof(outline, settings, floor);
  RebuildFreehandRoof(outline);
}

void DeckTool(int32_t wx, int32_t wy, float x, float y, float z, int16_t phase) {
  OutlineStructureTool(wx, wy, x, y, z, phase, Structure::Deck, false, true, ObjectKind::Deck);
}

// ----- the curved stairway -----

namespace {

// The quarter ellipse from the foot A to P: its rectangle (top, left, bottom, right in z and x)
// and its start angle; the sweep is -90 degrees.
void StairQuarter(uint8_t keys, const float* a, const float* p, float* rect, float* start) {
  // With a squaring key held the rectangle becomes a square: foot (0, 0) and click (121, 60) lead
  // to a far corner at (121, 121).
  RECT window{};
  OrderRubberBandCornersSquare(keys, a[0], a[2], p[0], p[2], rect, &window, false, false);
  // The square form may have moved P's z: take the far corner from the rectangle.
  const float px = p[0];
  // The rectangle's first entry is its smaller z and its third the larger, so the one on P's side
  // of the foot is taken.
  const float pz = (p[2] >= a[2]) ? rect[2] : rect[0];
  const float hx = std::fabs(px - a[0]), hz = std::fabs(pz - a[2]);
  // Widens the quarter to the whole ellipse about (P's x, A's z). Foot (0, 0) and click (150, 100)
  // give half axes 150 and 100, so top -100, left 0, bottom 100 and right 300.
  rect[0] = a[2] - hz, rect[2] = a[2] + hz;
  rect[1] = px - hx, rect[3] = px + hx;
  // One start angle for each quarter. A click level with the foot on an axis counts as lying on
  // the greater side.
  if (px >= a[0]) *start = pz >= a[2] ? -90.0f : -180.0f;
  else *start = pz >= a[2] ? 0.0f : 90.0f;
}

long Whole(float v) { return long(v + 0.5f); }

}  // namespace

// The whole gesture runs inside the one call for phase 3, in a loop of its own until a click or
// Escape. The foot is the drag's anchor point, so the coordinates passed in are not used.
void CurvedStairwayTool(int32_t, int32_t, float, float, float, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s || phase != 3) return;
  PlanCanvasDC canvas;
  const float* a = TheDragContext.anchorPoint;
  float p[3] = {a[0], a[1], a[2]};
  float rect[4] = {}, start = 0;
  bool drawn = false;
  uint8_t drawnKeys = 0;
  // No real cursor position, so the first pass is never skipped as unmoved.
  POINT cursor{INT32_MIN, INT32_MIN};
  bool cancelled = false;
  // In XOR mode drawing the same arc twice restores the pixels beneath, which is how the preview
  // is erased. The old mode is put back after the loop.
  const int mode = canvas.dc ? SetROP2(canvas.dc, R2_XORPEN) : 0;
  const auto draw = [&](const float* r, float from) {
    int32_t count = 0;
    SampleArcPoints(canvas.dc, r, from, -90.0f, kPlanOrientation, a[1], nullptr, nullptr, nullptr, true, &count,
                    false, 30.0f);
  };
  // The snapped and clamped design point of a canvas point.
  const auto snapped = [&](POINT at, float* q) {
    // The keys are read first so that PlanConstraintKeys is current for this point. Clamping comes
    // last, since a snap could land outside the limits.
    ReadConstraintKeys();
    SnapPoint(at.x, at.y, &q[0], &q[1], &q[2], 1, nullptr, 1);
    ClampPointToPlanLimits(a, q);
  };
  for (;;) {
    MSG msg{};
    if (CheckClickInterrupt(&msg)) {
      // The click may come before the last moves were read: the stair ends where it happened.
      POINT at = msg.pt;
      if (ActivePlanCanvas && canvas.dc) {
        ScreenToClient(ActivePlanCanvas, &at);
        DPtoLP(canvas.dc, &at, 1);
        float q[3] = {p[0], p[1], p[2]};
        snapped(at, q);
        std::memcpy(p, q, sizeof p);
        // The click's own key state decides the final shape. The rectangle and start angle stay
        // those of the last preview, which still has to be erased with them.
        drawnKeys = PlanConstraintKeys;
      }
      break;
    }
    // Escape gives up the stair; other keys only count through the constraint-key state.
    if (PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE) && msg.wParam == VK_ESCAPE) {
      cancelled = true;
      break;
    }
    POINT at{};
    GetPlanCursorPosition(&at);
    // Pressing or releasing a constraint key reshapes the arc even when the mouse rests.
    if (at.x == cursor.x && at.y == cursor.y && !ConstraintKeysChanged()) continue;
    cursor = at;
    float q[3] = {p[0], p[1], p[2]};
    snapped(at, q);
    if (!canvas.dc) {
      std::memcpy(p, q, sizeof p);
      continue;
    }
    // Must come before StairQuarter overwrites the rectangle and angle, or the old arc would stay
    // on the canvas.
    if (drawn) draw(rect, start);
    std::memcpy(p, q, sizeof p);
    drawnKeys = PlanConstraintKeys;
    StairQuarter(drawnKeys, a, p, rect, &start);
    draw(rect, start);
    drawn = true;
  }
  if (drawn) draw(rect, start);
  if (canvas.dc) SetROP2(canvas.dc, mode);
  std::memcpy(TheDragContext.upPoint, p, sizeof p);
  // Rounded to whole points, so a click within the foot's own point makes no stair.
  const bool onFoot = Whole(p[0]) == Whole(a[0]) && Whole(p[1]) == Whole(a[1]) && Whole(p[2]) == Whole(a[2]);
  float* arrays = nullptr;
  // Allocated last, only when a stair will be made. The block holds three arrays of 8 points with
  // 3 coordinates each, hence the offsets 24 and 48.
  if (!cancelled && !onFoot && design->workingFloor && canvas.dc &&
      (arrays = static_cast<float*>(std::calloc(3 * 3 * 8, sizeof(float))))) {
    // Worked out again because the click may have moved P since the last preview.
    StairQuarter(drawnKeys, a, p, rect, &start);
    float* positions = arrays;
    float* in = arrays + 24;
    float* out = arrays + 48;
    int32_t count = 0;
    // Now fills the arrays instead of drawing. Steps of 30 degrees divide the quarter into three,
    // giving four points.
    SampleArcPoints(canvas.dc, rect, start, -90.0f, kPlanOrientation, a[1], positions, in, out, false, &count, false,
                    30.0f);
    if (count >= 2 && count <= 8) {
      // An open path has no handle before its first point or after its last: with four points
      // these are in[0..2] and out[9..11].
      for (int i = 0; i < 3; ++i) in[i] = out[3 * (count - 1) + i] = 0;
      if (ObjectRecord* o =
              CreatePolylineObject(positions, nullptr, in, out, nullptr, nullptr, count, design->workingFloor, true)) {
        MakeStaircase(o, true, IsDeckTool(ActiveToolId), s);
        // The sampled handles are dropped and computed anew once the order of the points is final.
        ClearCurveHandles(o);
        // Sampled from the click end in these two quarters: turned to run from the foot.
        if (start == -180.0f || start == 0.0f) ReverseObjectOutline(o);
        ComputeCurveHandles(o);
        RebuildStaircase(o);
        RebuildObject3D(o);
        InvalidatePlanView();
      }
    }
  }
  std::free(arrays);
  if (cancelled) InvalidatePlanView();
  // Reached after a click, a cancel or a failed build alike, so the mouse is not left captured.
  ReleaseHeldCapture();
}
