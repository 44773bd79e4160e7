/*
 * Turns a drawn shape, in place, into another kind of plan object. ConvertObjectKind checks the
 * design and the shape, lets Accepts test the command's condition, clears what the old kind kept
 * and hands over to the function for that family of kinds. That function fills the object's
 * general fields, whose meaning depends on the kind, largely from the design settings; where the
 * kind has parts, a builder then makes them from these values. Nothing is rolled back once
 * clearing has begun, so a new condition belongs in Accepts, ahead of it.
 */
#include "core/records/kind_conversion.h"

#include "core/kinds/plan_object_services.h"
#include "core/program/builder_steps.h"
#include "core/geometry/curve_rows.h"
#include "core/kinds/derived_parts.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/geometry/mapping_bounds.h"
#include "core/appearance/material_colours.h"
#include "core/program/model_events.h"
#include "core/records/outline.h"
#include "core/text/units.h"
#include "core/appearance/texture_table.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

// Hook called with the translated label of a conversion. It may stay null: the conversion then
// runs the same and records no step.
void (*RecordConversionStep)(const char* label) = nullptr;

namespace {

using namespace ConvertCommand;

constexpr ValuePair kNeutralPair = {100, 100};

// One nonzero handle component on one point is enough, and the comparison with zero is exact, so a
// tiny handle already counts as a curve.
bool IsCurved(const ObjectRecord* o) {
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
    for (int i = 0; i < 3; ++i)
      if (p->inHandle[i] != 0.0f || p->outHandle[i] != 0.0f) return true;
  return false;
}

// Whether the shape meets the command's condition.
bool Accepts(const ObjectRecord* o, int32_t command, bool curved) {
  const int32_t n = o->pointCount;
  switch (command) {
    case Floor: case FloorCutout: case FreehandRoof: case DeckWithRailing: case DeckWithoutRailing:
    case PropertyLine: case GroundFill: case DeckCutout:
      // These kinds cover an area, which takes three points at least.
      return n >= 3;
    case StiffenerBeam: case PostTensionStrand: case FoundationSlope: case HvacDuct:
      // These kinds are a single straight run, so exactly two points and no handles.
      return n == 2 && !curved;
    case FoundationPier: return o->subtype == 2 && n == 4 && o->closed && curved;
    case SwitchConnector: return !o->closed;
    case Pathway: return !o->closed && n >= 2;
    case Fence: return !curved;
    case OpenPolygon: return o->closed != 0;
    case InteriorWall: case ExteriorWall: case Staircase: case Railing: case DeckStairs: case DeckRailing:
    case Edging: case RetainingWall: case Excavation: case ClosedPolygon:
      // No condition beyond the two points that ConvertObjectKind has already required.
      return true;
    // An unknown command is turned down here, before the object loses its name, buffer or subtype.
    default: return false;
  }
}

// Stores the bits of the float in an integer slot, without converting the number: 36.0f goes in as
// 0x42100000, not as 36. Readers have to copy the bits back the same way.
void SetFloat(int32_t* slot, float v) { std::memcpy(slot, &v, sizeof v); }

void NoColours(ObjectRecord* o) { o->penColour = o->fillColour = kNoColour; }

// The value pairs of materials 2 to 1 + count, and of every material when count is 5.
void NeutralPairs(ObjectRecord* o, int count) {
  for (int i = 0; i < count; ++i) o->valuePairs[i] = kNeutralPair;
}

// The same point materials, no colours and neutral value pairs on every point.
void PointMaterials(ObjectRecord* o, int32_t material) {
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
    p->materials[0] = p->materials[1] = material;
    p->colourA = p->colourB = kNoColour;
    p->valuePairs[0] = p->valuePairs[1] = kNeutralPair;
  }
}

// Adds to the height coordinate the points already have, so differences between points remain.
// ConvertToDeck, by contrast, overwrites it.
void LiftPoints(ObjectRecord* o, float dy) {
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->position[1] += dy;
}

void BoundsAndRows(ObjectRecord* o) {
  ComputeOutlineBounds(o);
  AssignRowValuesToPoints(o);
}

void Undo(const char* label) {
  if (RecordConversionStep) RecordConversionStep(LookupUiText(label));
}


void ConvertToWall(ObjectRecord* o, int32_t command, const DesignSettings* s, const LayerRecord* w) {
  const bool exterior = command == ExteriorWall, retaining = command == RetainingWall;
  // Flattened before the point loop, so the side records and values below go to the points the
  // wall is built from.
  FlattenObjectCurves(o);
  o->kind = ObjectKind::Wall;
  o->interiorFlag = exterior ? 0 : 1;
  if (exterior) {
    // The other walls keep the subtype 0 that ConvertObjectKind has set.
    o->subtype = kSubtypeExteriorWall;
    o->kindValues[3] = s->footingWidth;
  }
  o->facingFlag = 0;
  o->alignment = 0;
  o->width = s->wallThickness;
  o->penColour = s->wallColour;
  // The fill takes the wall colour, as the pen does.
  o->fillColour = s->wallColour;
  o->kindValues[1] = s->DefaultStudSpacing;
  o->material1 = 1700;
  o->material2 = 2213;
  o->colour2 = kNoColour;
  o->kindValues[2] = exterior ? 0.5f : 0.0f;
  NeutralPairs(o, 5);
  const int32_t sideFlags = (exterior || retaining) ? 0 : 3;
  const float h = w->floorHeight;
  const float interior[5] = {h, 12.0f, 12.0f, h, h};
  const float retainingValues[5] = {36.0f, 12.0f, 12.0f, 36.0f, 36.0f};
  // Interior and exterior walls follow the floor height: on a floor of 96 the five values are 96,
  // 12, 12, 96, 96. A retaining wall gets 36, 12, 12, 36, 36 on any floor.
  const float* values = retaining ? retainingValues : interior;
  int32_t k = 0;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next, ++k) {
    p->materials[0] = p->materials[1] = 0;
    p->colourA = p->colourB = s->wallColour;
    // A drawn shape's side slots hold shared attachment pointers; a wall owns its side records.
    p->sides[0] = NewWallSide(sideFlags);
    p->sides[1] = NewWallSide(sideFlags);
    p->value = 0;
    p->shortValues[0] = 0;
    // Alternates along the outline: five points get 0, 1, 0, 1, 0.
    p->shortValues[1] = static_cast<int16_t>(k % 2);
    p->elevation = s->workingElevation;
    for (int i = 0; i < 5; ++i) SetFloat(&p->values[i], values[i]);
    p->valuePairs[0] = p->valuePairs[1] = kNeutralPair;
    p->selected = 1;
  }
  // From here on the work goes through the returned wall and no longer through o. A null result
  // ends the conversion without events or a recorded step.
  ObjectRecord* wall = TheBuilderSteps().rebuildWall(o);
  if (!retaining && wall && !wall->closed && wall->firstPoint && wall->firstPoint->next) {
    // An open wall is offered for joining at its first point, then at its last. The first join can
    // return null or a closed wall, so both are tested again, and the last point is looked up only
    // afterwards.
    wall = TheBuilderSteps().joinCurvedWallEnd(wall, wall->firstPoint);
    if (wall && !wall->closed) wall = TheBuilderSteps().joinCurvedWallEnd(wall, LastPoint(wall));
  }
  if (!wall) return;
  RaiseObjectsChanged(wall, kChangeUpdate3D);
  Undo(exterior ? "Convert to Exterior Wall" : retaining ? "Convert to Retaining Wall" : "Convert to Interior Wall");
  RaiseObjectsChanged(wall, kChangeRepaintPlan);
}

void ConvertToStairsOrRailing(ObjectRecord* o, int32_t command, bool curved, const DesignSettings* s,
                              const LayerRecord* w) {
  // A closed outline becomes an open run that ends where it began: a square of four points gets a
  // fifth, and its closing edge becomes an ordinary segment.
  OpenClosedOutline(o);
  NoColours(o);
  const bool stairs = command == Staircase || command == DeckStairs;
  if (stairs) {
    o->kind = ObjectKind::Staircase;
    // The curved flag was taken from the drawn shape before any change and picks between the two
    // subtypes, as it does for railings below.
    o->subtype = curved ? 801 : 800;
    o->facingFlag = 1;
    o->material2 = 2206;
    o->material3 = command == DeckStairs ? 2207 : 1700;
    o->material4 = o->material5 = 2206;
    o->colour2 = o->colour3 = o->colour4 = o->colour5 = kNoColour;
    NeutralPairs(o, 4);
    o->kindValues[0] = s->stairWidth;
    o->kindValues[1] = s->stairStepHeight;
    o->kindValues[2] = s->stairStepDepth;
    o->kindValues[3] = s->stairHandrailHeight;
    o->kindValues[4] = w->floorHeight;
    // General fields reused for this kind: alignment holds the first handrail setting and
    // kindValue the second, each as 0 or 1.
    o->alignment = s->stairHandrails[0] ? 1 : 0;
    o->kindValue = s->stairHandrails[1] ? 1 : 0;
    o->age = 1.0f;
  } else {
    o->kind = ObjectKind::Railing;
    o->subtype = curved ? 803 : 802;
    o->material2 = o->material3 = o->material4 = 2206;
    o->colour2 = o->colour3 = o->colour4 = kNoColour;
    NeutralPairs(o, 3);
    o->kindValues[0] = s->railingHeight;
    o->kindValues[1] = s->railingBalusterSpacing;
    o->alignment = s->railingFlags[0] ? 1 : 0;
    o->kindValue = s->railingFlags[1] ? 1 : 0;
  }
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
    // Deck stairs keep the flags of the drawn points. Plain stairs get 0, and both sorts of
    // railing get 32.
    if (command != DeckStairs) p->flags = stairs ? 0 : 32;
    p->materials[0] = p->materials[1] = 0;
    p->colourA = p->colourB = kNoColour;
  }
  if (stairs) TheBuilderSteps().rebuildStaircase(o); else TheBuilderSteps().rebuildRailing(o);
  RaiseObjectsChanged(o, kChangeUpdate3D);
  static const char* const kLabels[] = {"Convert to Staircase", "Convert to Railing", "Convert to Deck Stairs",
                                        "Convert to Deck Railing"};
  // The commands that reach this function are these four, so what is left for index 3 is the deck
  // railing.
  Undo(kLabels[command == Staircase ? 0 : command == Railing ? 1 : command == DeckStairs ? 2 : 3]);
}

void ConvertToFloor(ObjectRecord* o, int32_t command, const DesignSettings* s) {
  const bool deckCutout = command == DeckCutout;
  const int32_t material = deckCutout ? 1301 : 1700;
  // Both cutouts share one kind. The subtype set on the next line tells a deck cutout from a floor
  // cutout, whose subtype stays 0.
  o->kind = command == Floor ? ObjectKind::Floor : ObjectKind::FloorCutout;
  if (deckCutout) o->subtype = ObjectKind::Deck;
  o->closed = 1;
  NoColours(o);
  o->material1 = 0;
  o->material2 = material;
  o->colour2 = kNoColour;
  o->material3 = 0;
  o->colour3 = kNoColour;
  // The slot depends on the command: the deck height for a deck cutout, the flooring thickness for
  // a floor or floor cutout.
  o->kindValues[2] = deckCutout ? s->deckHeight : s->flooringThickness;
  NeutralPairs(o, 2);
  BoundsAndRows(o);
  PointMaterials(o, material);
  TheBuilderSteps().rebuildFloor(o);
  RaiseObjectsChanged(o, kChangeUpdate3D);
  Undo(command == Floor ? "Convert to Floor" : deckCutout ? "Convert to Deck Cutout" : "Convert to Floor Cutout");
}

// Relies on FreeObject taking the child out of the parent's list: that is what moves firstChild on
// and ends the loop.
void FreeChildren(ObjectRecord* o) {
  while (ObjectRecord* c = o->firstChild) FreeObject(c);
  o->firstChild = nullptr;
  o->childrenEnd = {};
}

void ConvertToFreehandRoof(ObjectRecord* o, const DesignSettings* s, const LayerRecord* w) {
  // Closed before the flattening, so that step works on the closed outline.
  o->closed = 1;
  FlattenObjectCurves(o);
  o->kind = ObjectKind::FreehandRoof;
  o->width = s->roofPitch;
  // The roof starts at the top of the working floor: a floor at 100 with a height of 96 puts it at
  // 196.
  o->elevation = LayerElevation(w) + w->floorHeight;
  o->facingSign = 0;
  NoColours(o);
  o->material1 = 0;
  o->material2 = 1255;
  o->material3 = 0;
  o->material4 = 0;
  o->colour2 = {58000, 58000, 58000};
  o->colour3 = {57311, 52685, 46517};
  o->colour4 = kNoColour;
  NeutralPairs(o, 3);
  BoundsAndRows(o);
  o->kindValues[0] = 270.0f;
  // The roof builds its own children: any the shape had are freed, not dropped.
  FreeChildren(o);
  TheBuilderSteps().rebuildFreehandRoof(o);
  // The plan repaints before the 3D items are renewed.
  RaiseObjectsChanged(o, kChangeRepaintPlan);
  RaiseObjectsChanged(o, kChangeUpdate3D);
  Undo("Convert to Freehand Roof");
}

void ConvertToDeck(ObjectRecord* o, int32_t command, const DesignSettings* s) {
  o->kind = ObjectKind::Deck;
  o->closed = 1;
  NoColours(o);
  o->material1 = 1301;
  o->material2 = 2300;
  o->material3 = 2210;
  o->material4 = o->material5 = 2206;
  o->colour2 = o->colour3 = o->colour4 = o->colour5 = kNoColour;
  NeutralPairs(o, 4);
  o->age = 1.0f;
  BoundsAndRows(o);
  o->kindValues[0] = s->deckHeight;
  o->kindValues[1] = s->deckBalusterSpacing;
  const bool railing = command == DeckWithRailing;
  // Railing sets bits 32 and 1, skirting sets bit 4. With both the flags are 37, with skirting
  // alone 4, with neither 0.
  const int32_t flags = (railing ? 33 : 0) | (s->deckSkirting ? 4 : 0);
  // The object keeps the height in design units, while its points get it in plan units with the
  // sign reversed. Every point receives the same value, so the deck is level whatever heights were
  // drawn.
  const float y = -DesignToPlanPoints(s->deckHeight, s, 0);
  PointMaterials(o, 2300);
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
    p->position[1] = y;
    p->flags = flags;
    SetFloat(&p->values[0], s->deckHandrailHeight);
  }
  TheBuilderSteps().rebuildDeck(o);
  RaiseObjectsChanged(o, kChangeUpdate3D);
  Undo(railing ? "Convert to Deck with Railing" : "Convert to Deck without Railing");
}

void ConvertToFence(ObjectRecord* o, const DesignSettings* s) {
  // The closing edge has to be a real segment between two points, because the fence itself is an
  // open run.
  OpenClosedOutline(o);
  o->kind = ObjectKind::Fence;
  o->penColour = o->fillColour = s->fenceColour;
  o->material1 = s->fenceStyle;
  o->floatFlag = 1;
  o->kindValues[0] = s->fenceSpanLength;
  o->kindValues[1] = s->fenceSpanHeight;
  o->kindValues[2] = s->fencePostHeight;
  o->kindValues[3] = s->fencePostWidth;
  o->kindValues[4] = s->fenceGateHeight;
  o->material2 = o->material3 = 850;
  o->material4 = 2200;
  o->colour2 = o->colour3 = o->colour4 = kNoColour;
  NeutralPairs(o, 3);
  // Style 704 registers its texture by name and uses the number it gets back; the other styles
  // share material 2212.
  const int32_t material =
      s->fenceStyle == 704 ? RegisterTextureName("Custom Fences\\Iron Ornamental\\orna3.QTX") : 2212;
  PointMaterials(o, material);
  RebuildFenceParts(o);
  RaiseObjectsChanged(o, kChangeUpdate3D);
  Undo("Convert to Fence");
}

void ConvertToLandscape(ObjectRecord* o, int32_t command, bool curved, const DesignSettings* s) {
  switch (command) {
    case PropertyLine:
      o->kind = ObjectKind::PropertyLine;
      o->floatFlag = 1;
      NoColours(o);
      o->material1 = 1151;
      PointMaterials(o, 1150);
      LiftPoints(o, 1.0f);
      Undo("Convert to Property Line");
      break;
    case GroundFill:
      o->kind = ObjectKind::GroundFill;
      o->closed = 1;
      // Pen and fill follow the material chosen for the fill tool, so the plan colour and
      // material1 agree. Pathways do the same with their own setting.
      o->penColour = o->fillColour = MaterialColourOf(s->fillToolValue);
      o->material1 = s->fillToolValue;
      o->floatFlag = 1;
      PointMaterials(o, 1115);
      LiftPoints(o, 3.0f);
      o->fillStyle = 0;
      BoundsAndRows(o);
      RaiseObjectsChanged(o, kChangeUpdate3D);
      Undo("Convert to Ground Fill Region");
      break;
    case Edging:
      o->kind = ObjectKind::Edging;
      // The closed flag is left alone here: edging may run around a closed shape or along an open
      // one.
      o->penColour = o->fillColour = s->groundFillColour;
      o->floatFlag = 1;
      PointMaterials(o, 2202);
      RebuildEdgingParts(o);
      RaiseObjectsChanged(o, kChangeUpdate3D);
      break;
    case Pathway:
      o->kind = ObjectKind::Pathway;
      o->closed = 0;
      o->width = s->pathwayWidth;
      o->penColour = o->fillColour = MaterialColourOf(s->pathwayToolValue);
      o->material1 = s->pathwayToolValue;
      o->floatFlag = 1;
      PointMaterials(o, 1103);
      o->fillStyle = 0;
      o->alignment = 0;
      // A two-point path counts as straight even when it has handles. With three or more points, a
      // curved path gets 0 and a straight one 1.
      o->kindValue = (curved && o->pointCount != 2) ? 0 : 1;
      TheBuilderSteps().rebuildPathway(o);
      RaiseObjectsChanged(o, kChangeUpdate3D);
      Undo("Convert to Pathway/Driveway");
      break;
    default: break;
  }
}

void ConvertToExcavation(ObjectRecord* o, const DesignSettings* s) {
  o->closed = 1;
  FlattenObjectCurves(o);
  o->kind = ObjectKind::Excavation;
  o->subtype = ObjectKind::Excavation;
  NoColours(o);
  o->material1 = o->material2 = o->material3 = 0;
  o->colour2 = o->colour3 = kNoColour;
  // One setting is kept twice with opposite signs: a value of 48 gives 48 here and an elevation of
  // -48.
  o->kindValues[2] = s->excavationToolValue;
  o->elevation = -s->excavationToolValue;
  o->floatFlag = 0;
  BoundsAndRows(o);
  PointMaterials(o, 1115);
  TheBuilderSteps().rebuildExcavation(o);
  RaiseObjectsChanged(o, kChangeUpdate3D);
  Undo("Convert to Topography Excavation");
}

void ConvertToFoundation(ObjectRecord* o, int32_t command, const DesignSettings* s) {
  switch (command) {
    case StiffenerBeam:
      o->closed = 0;
      o->kind = ObjectKind::FoundationBeam;
      o->kindValues[2] = s->beamDepth;
      o->kindValues[3] = s->beamWidth;
      Undo("Convert to Foundation Stiffener Beam");
      break;
    case PostTensionStrand:
      o->closed = 0;
      o->kind = ObjectKind::PostTensionStrand;
      Undo("Convert to Foundation Post-Tension Strand");
      break;
    case FoundationSlope:
      o->closed = 0;
      o->kind = ObjectKind::FoundationSlope;
      Undo("Convert to Foundation Slope");
      break;
    case HvacDuct:
      // Ducts keep their width in per-kind value 3 and their depth in value 4, where the duct
      // tool, its page and its plan symbol read them.
      o->closed = 0;
      o->kind = ObjectKind::HvacDuct;
      o->kindValues[2] = s->ductSize[0];
      o->kindValues[3] = s->ductSize[1];
      Undo("Convert to HVAC Air Duct");
      break;
    case FoundationPier:
      // The stored box may be out of date, and the pier's size is read from it. The width comes
      // from the x limits alone: a box from 10 to 34 gives 24 plan points, which are then
      // converted to design units.
      RecomputeObjectExtents(o);
      o->kind = ObjectKind::FoundationPier;
      o->kindValues[0] = PlanPointsToDesign(std::fabs(o->box[4] - o->box[1]), s, 0);
      // Comes after the kind and the size are set, since the outline is fitted to them.
      RefitPierOutline(o);
      Undo("Convert to Foundation Pier");
      break;
    default: break;
  }
}

// Whole plan units the way the shapes round them: the value plus 0.5, truncated.
long RoundedPlan(float v) { return static_cast<long>(v + 0.5f); }

void ConvertToPolygon(ObjectRecord* o, int32_t command, int32_t subtype, int32_t alignment) {
  if (command == OpenPolygon) {
    OpenClosedOutline(o);
    Undo("Convert to Open Polygon");
  } else {
    o->closed = 1;
    OutlinePoint* first = o->firstPoint;
    OutlinePoint* last = LastPoint(o);
    // A shape drawn back to its start carries that place twice, and the closed flag already
    // supplies the last edge, so the repeated point goes. Places are compared in whole units and
    // without height: 9.6 and 10.4 both round to 10 and match. A square opened to five points thus
    // returns to four.
    if (first && last && last != first && RoundedPlan(first->position[0]) == RoundedPlan(last->position[0]) &&
        RoundedPlan(first->position[2]) == RoundedPlan(last->position[2]))
      UnlinkOutlinePoint(o, last);
    o->fillStyle = 1;
    Undo("Convert to Closed Polygon");
  }
  // ConvertObjectKind has zeroed both fields by now; a polygon gets back the values saved before
  // that.
  o->subtype = subtype;
  o->alignment = alignment;
}

}  // namespace

// Returns a new record that the caller owns, or null when memory runs out. Fields not set here are
// zero.
WallSideRecord* NewWallSide(int32_t flags) {
  auto* side = static_cast<WallSideRecord*>(std::calloc(1, sizeof(WallSideRecord)));
  if (!side) return nullptr;
  side->lowerCode = flags;
  static constexpr int32_t kMaterials[5] = {2213, 2213, 2213, 2212, 850};
  for (int i = 0; i < 5; ++i) {
    side->materials[i] = kMaterials[i];
    // Each entry holds a colour (no colour: every channel -1) and a value pair (100, 100).
    side->colours[i] = kNoColour;
    side->valuePairs[i] = {100, 100};
  }
  return side;
}

// Opens a closed outline without changing how it looks: a copy of the first point is appended, so
// the edge back to the start becomes a normal segment. An outline that is already open or has no
// points is left alone.
void OpenClosedOutline(ObjectRecord* o) {
  if (!o || !o->closed || !o->firstPoint) return;
  const OutlinePoint* first = o->firstPoint;
  OutlinePoint* copy =
      CreateOutlinePoint(first->kind, 0, first->mark, first->inHandle, first->position, first->outHandle,
                         first->fourth, nullptr);
  if (!copy) return;
  CopyPointValues(copy, first);
  // The copy takes over the first point's values except for the selection and the two fields
  // cleared here.
  copy->selected = 0;
  copy->values[5] = 0;
  copy->value20 = 0;
  if (o->kind == ObjectKind::Wall) {
    // A wall's points each own their side records, so the copy needs duplicates; sharing them
    // would lead to a double free. Other kinds share the pointers.
    copy->sides[0] = DuplicateWallSideRecord(static_cast<const WallSideRecord*>(first->sides[0]));
    copy->sides[1] = DuplicateWallSideRecord(static_cast<const WallSideRecord*>(first->sides[1]));
  } else {
    copy->sides[0] = first->sides[0];
    copy->sides[1] = first->sides[1];
  }
  if (AppendOutlinePoint(copy, o) < 0) {
    // The duplicates made above belong to nobody else and are freed with the copy. For other kinds
    // the pointers still serve the first point and must be left.
    if (o->kind == ObjectKind::Wall) {
      FreeWallSideRecord(static_cast<WallSideRecord*>(copy->sides[0]));
      FreeWallSideRecord(static_cast<WallSideRecord*>(copy->sides[1]));
    }
    FreeUnlinkedPoint(copy);
    return;
  }
  // Cleared last, so a failed copy or append leaves the outline closed as it was.
  o->closed = 0;
}

// Changes the object in place and reports nothing back: when a check fails, the call returns
// silently with the object untouched.
void ConvertObjectKind(ObjectRecord* o, int32_t command) {
  if (!o || !ActiveDesign) return;
  DesignSettings* s = ActiveDesign->settings;
  LayerRecord* w = ActiveDesign->workingFloor;
  if (!s || !w || o->pointCount < 2 || !o->firstPoint || !o->firstPoint->next) return;
  // Measured now because some conversions flatten the handles away, and the choice of subtype
  // still needs the answer.
  const bool curved = IsCurved(o);
  // A shape that does not meet the entry's condition is left exactly as it was.
  if (!Accepts(o, command, curved)) return;
  // Saved before the reset below, for the polygon commands that put them back.
  const int32_t subtype = o->subtype, alignment = o->alignment;
  o->fillStyle = 0;
  o->subtype = 0;
  // kindPointer can point at the same memory as the buffer, so it is cleared before the free and
  // does not dangle.
  if (o->kindPointer == o->buffer) o->kindPointer = nullptr;
  std::free(o->buffer);
  o->buffer = nullptr;
  o->bufferSize = 0;
  o->alignment = 0;
  std::free(o->name);
  o->name = nullptr;
  // A shape that remains a polygon keeps its plan categories; any other result is assigned to the
  // current plan.
  if (command != OpenPolygon && command != ClosedPolygon) o->planCategories = static_cast<int32_t>(s->currentPlan);
  switch (command) {
    case InteriorWall: case ExteriorWall: case RetainingWall:
      ConvertToWall(o, command, s, w);
      break;
    case Staircase: case Railing: case DeckStairs: case DeckRailing:
      ConvertToStairsOrRailing(o, command, curved, s, w);
      break;
    case Floor: case FloorCutout: case DeckCutout: ConvertToFloor(o, command, s); break;
    case StiffenerBeam: case PostTensionStrand: case FoundationSlope: case HvacDuct: case FoundationPier:
      ConvertToFoundation(o, command, s);
      break;
    case SwitchConnector:
      // The object's kind is not changed here: the subtype alone marks a switch connector, and the
      // outline gets new curve handles.
      o->subtype = 112;
      ComputeCurveHandles(o);
      Undo("Convert to Switch Connector");
      break;
    case FreehandRoof: ConvertToFreehandRoof(o, s, w); break;
    case DeckWithRailing: case DeckWithoutRailing: ConvertToDeck(o, command, s); break;
    case PropertyLine: case GroundFill: case Edging: case Pathway:
      ConvertToLandscape(o, command, curved, s);
      break;
    case Fence: ConvertToFence(o, s); break;
    case Excavation: ConvertToExcavation(o, s); break;
    case OpenPolygon: case ClosedPolygon: ConvertToPolygon(o, command, subtype, alignment); break;
    default: break;
  }
  // The properties pane shows the new kind before the plan repaints (walls repainted already).
  RaiseObjectsChanged(nullptr, kChangeProperties);
  if (command != InteriorWall && command != ExteriorWall && command != RetainingWall)
    RaiseObjectsChanged(nullptr, kChangeRepaintPlan);
}
