/*
 * Carries a command from a list of layers down to the objects and runs the action that suits each
 * object's kind. The operation functions go from layers to layer to object and then into the
 * children, while the edit functions act on a layer's top-level objects and leave children to
 * their helpers. Both pass over hidden layers and refuse codes that the current model profile
 * leaves out. Many actions end by rebuilding generated parts through the builder steps and raising
 * change events. Results that outlive one object, such as counts, the group being built and
 * refusal flags, are globals shared by the whole walk.
 */
#include "core/records/operation_dispatch.h"
#include "core/kinds/cabinet_record.h"

#include "core/program/builder_steps.h"
#include "core/program/command_ids.h"
#include "core/geometry/curve_rows.h"
#include "core/kinds/derived_parts.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/geometry/flip.h"
#include "core/geometry/grid_snap.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/kinds/plan_object_services.h"
#include "core/kinds/plant_growth_size.h"
#include "core/program/profile/model.h"
#include "core/records/selection.h"
#include "core/appearance/shared_attributes.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "core/records/addon_tool_groups.h"
#include "platform/base/msgbox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Raised as soon as rotating, nudging or flipping a selection reaches an object, before unsuitable
// kinds are turned away, so it does not prove that something moved. The walks do not lower it, so
// it must be cleared beforehand to tell about one command alone.
uint8_t OperationChangedFlag = 0;
// Restarted at 0 for each taken top-level object by the group-counting operation, but left running
// by the counting edit, which therefore needs it cleared before the walk.
int32_t GroupCounter = 0;
uint8_t TooManyGroups = 0;
// Null until the group edit meets its first object, for which the group is created; later objects
// of the walk join it. A value left from an earlier command would make new objects join that old
// group.
ObjectRecord* GroupBeingBuilt = nullptr;
// In feet: the elevation edits multiply it by 12 to get inches.
float EnteredElevation = 0.0f;
uint8_t FloatRefused = 0;
// While set, a move raises no 3D update if the profile also holds them back; the generated parts
// are still rebuilt.
uint8_t Suspend3DUpdates = 0;
uint8_t ModelNeedsRebuild = 0;
uint8_t MovedToFloor = 0;

namespace {

constexpr float kRadToDeg = 57.2957795f;
// Compared with the number of groups met in one top-level object's tree, siblings included, so it
// bounds their total and not just the depth. 25 groups pass and the 26th raises TooManyGroups.
constexpr int32_t kMaxGroupNesting = 25;
// More copies than this in one duplicate command are refused: the count comes from a dialog.
constexpr int32_t kMaxDuplicateCount = 10000;

// The editor's own treatment of some kinds (see the profile).
bool KindRules() { return CurrentModelProfile().operationKindRules; }

bool IsRoofKind(int16_t k) { return k == ObjectKind::Roof || k == ObjectKind::FreehandRoof; }

bool AccessoriesFollowHost() { return CurrentModelProfile().accessoriesFollowHost; }

// Kinds that hang on a host, which moving, turning and nudging leave alone. Wall accessories
// belong here only in profiles where they follow their host.
bool IsAttachedKind(int16_t k) {
  return k == ObjectKind::Door || k == ObjectKind::Window || k == ObjectKind::Steps || k == ObjectKind::WallFixture ||
         k == ObjectKind::RoofPlane || (k == ObjectKind::WallAccessory && AccessoriesFollowHost());
}

bool IsCabinetGroup(const ObjectRecord* o) { return o->kind == ObjectKind::Group && o->subtype == kSubtypeCabinetGroup; }

// Corrects by one turn at most, so the input must lie within one turn of the circle: -30 becomes
// 330 and 400 becomes 40, but 800 would give 440. Exactly 360 stays 360.
float IntoCircle(float degrees) {
  if (degrees < 0.0f) return degrees + 360.0f;
  if (degrees > 360.0f) return degrees - 360.0f;
  return degrees;
}

TransformParams Offset(float dx, float dy, float dz) {
  TransformParams t{};
  t.offset[0] = dx;
  t.offset[1] = dy;
  t.offset[2] = dz;
  // The zero initialisation would leave a scale factor of 0, so a plain shift has to set 1; the
  // angle and the centre stay zero.
  t.scale[0] = t.scale[1] = t.scale[2] = 1.0f;
  return t;
}

// Moves every point of the object and of its descendants.
void MoveWholeTree(ObjectRecord* o, const TransformParams* t) {
  MoveObjectTree(o, t);
  for (ObjectRecord* c = o->firstChild; c; c = c->next) MoveWholeTree(c, t);
}

// The x extent lies in box slots 1 and 4 and the z extent in slots 2 and 5, which is not the order
// of the offset arrays. An extent from 10 to 40 gives 25.
void BoxCentre(const ObjectRecord* o, float* x, float* z) {
  *x = o->box[1] + (o->box[4] - o->box[1]) / 2;
  *z = o->box[2] + (o->box[5] - o->box[2]) / 2;
}

// Brings the host in line after one of its attachments has changed. A wall fits its attachments
// again, a deck is rebuilt where the profile asks for it, and other hosts just get the 3D update.
// An object without a parent needs none of this.
void RefitHost(ObjectRecord* o) {
  ObjectRecord* host = o->parent;
  if (!host) return;
  if (host->kind == ObjectKind::Wall) TheBuilderSteps().fitWallAttachments(host);
  if (host->kind == ObjectKind::Deck && CurrentModelProfile().planFlipRebuildsDeckHost)
    TheBuilderSteps().rebuildDeck(host);
  RaiseObjectsChanged(host, kChangeUpdate3D);
}

// Doors turn their swing; wall fixtures and accessories toggle their flip flag.
void FlipOpening(ObjectRecord* o) {
  auto* d = static_cast<OpeningData*>(o->kindData);
  if (d) {
    if (o->kind == ObjectKind::Door && d->style != 503) {
      // Negating the angle, kept in radians, mirrors the swing, and the side value is then derived
      // again from the new sign. It is 4 for 0 to 180 degrees or strictly between -360 and -180,
      // otherwise 0: a swing of 90 becomes -90 and gives 0, one of -90 becomes 90 and gives 4.
      d->swingOrOffset = -d->swingOrOffset;
      const float a = d->swingOrOffset * kRadToDeg;
      d->swingSideOrVFlip = static_cast<int16_t>(((a >= 0 && a <= 180) || (a > -360 && a < -180)) ? 4 : 0);
    } else {
      d->flip = !d->flip;
    }
  }
  RefitHost(o);
}

// The angle bookkeeping after a rotation of a group or fixture.
void AfterRotation(ObjectRecord* o, float radians) {
  const float degrees = radians * kRadToDeg;
  if (IsCabinetGroup(o) && o->kindData) {
    CabinetRecord& cabinet = *static_cast<CabinetRecord*>(o->kindData);
    SetCabinetField(cabinet, CabinetFloat::facingAngle,
                    IntoCircle(GetCabinetField(cabinet, CabinetFloat::facingAngle) + degrees));
  } else if (o->kind == ObjectKind::Group && o->groupId && CurrentModelProfile().turnKeepsSymbolAngles) {
    o->kindValues[4] = IntoCircle(o->kindValues[4] + degrees);
  }
  // Unlike the group angles above, this one is added without being brought back into the circle,
  // so repeated turns can take it beyond 360.
  if (IsClickPlacedFixtureKind(o->kind)) o->kindValues[0] += degrees;
  if (o->kind == ObjectKind::Skylight && o->parent && CurrentModelProfile().turnKeepsSymbolAngles)
    TheBuilderSteps().fitRoofAttachments(o->parent);
}

bool IsUnturnedKind(int16_t k) {
  return k == ObjectKind::Plant || k == ObjectKind::Text || k == ObjectKind::TextBlock ||
         k == ObjectKind::TextEditor || k == ObjectKind::Label;
}

// Rotation (6003) and rotation of the entire plan (5362).
void Rotate(ObjectRecord* o, const TransformParams* t, bool entirePlan) {
  OperationChangedFlag = 1;
  const int16_t k = o->kind;
  if (IsAttachedKind(k) || (entirePlan ? k == 102 : k == ObjectKind::Label)) return;
  TransformParams r = *t;
  // The entire plan turns about the origin, whatever centre was passed. The change is made in a
  // copy because the argument is shared by the other objects of the walk.
  if (entirePlan) r.centre[0] = r.centre[1] = r.centre[2] = 0.0f;
  if (!entirePlan && k == ObjectKind::Staircase) SelectPlanObject(o, 1, false);
  // Plants and texts keep their own orientation: the box centre is turned and the object is then
  // shifted by the difference. With the rotation centre at (0, 0), a box centre at (10, 0) turned
  // by a quarter lands 10 away on the other axis, and the points move there without turning.
  if (IsUnturnedKind(k)) {
    float x, z;
    BoxCentre(o, &x, &z);
    float nx = x, nz = z;
    RotatePointAboutCenter(&nx, &nz, r.centre[0], r.centre[2], r.angle);
    TransformParams m = Offset(nx - x, 0.0f, nz - z);
    if (entirePlan) MoveObjectTree(o, &m); else MoveSelectedPoints(o, &m);
    if (k == ObjectKind::Plant) RegrowPlant(o);
  } else if (entirePlan) {
    RotateObjectTreeAbout(o, &r);
  } else {
    RotateObjectTree(o, &r);
  }
  AfterRotation(o, r.angle);
  RebuildObjectByKind(o, kOperationRotate);
}

// Flip of the selection (5034, 5035) and of the entire plan (5363, 5364). True when the
// object was moved as a whole and its children must not be flipped again.
bool Flip(ObjectRecord* o, int32_t command) {
  const int16_t k = o->kind;
  const bool entirePlan = command == kFlipPlanHorizontal || command == kFlipPlanVertical;
  const bool horizontal = command == kFlipHorizontal || command == kFlipPlanHorizontal;
  if (!entirePlan) OperationChangedFlag = 1;
  if (k == ObjectKind::Door || k == ObjectKind::WallFixture || (!entirePlan && k == ObjectKind::WallAccessory)) {
    FlipOpening(o);
    return false;
  }
  if (entirePlan && (k == ObjectKind::Window || k == ObjectKind::Steps || k == ObjectKind::RoofPlane ||
                     (k == ObjectKind::WallAccessory && AccessoriesFollowHost())))
    return false;
  // These kinds are carried to the mirrored place without their outline being mirrored.
  // Click-placed fixtures are carried in both forms, except that a selection flip sends an HVAC
  // duct through the outline flip below.
  const bool moved = entirePlan
                         ? IsClickPlacedFixtureKind(k)
                         : (k == ObjectKind::Window || k == ObjectKind::Steps || k == ObjectKind::RoofPlane ||
                            (k == 170 && KindRules()) || (IsClickPlacedFixtureKind(k) && k != ObjectKind::HvacDuct));
  if (moved) {
    float cx, cz;
    // Taking the centre of the outermost group gives its members the same shift, as long as the
    // group's box is not recomputed between them. A plan flip mirrors about 0: a centre at 30
    // shifts by -60 and lands at -30. A selection flip mirrors about FlipCentre: with 100 there, a
    // centre at 30 shifts by 140 and lands at 170.
    BoxCentre(FindOutermostGroup(o), &cx, &cz);
    TransformParams m = entirePlan ? (horizontal ? Offset(-2 * cx, 0, 0) : Offset(0, 0, -2 * cz))
                                   : (horizontal ? Offset(2 * (FlipCentre[0] - cx), 0, 0)
                                                 : Offset(0, 0, 2 * (FlipCentre[1] - cz)));
    MoveWholeTree(o, &m);
    RaiseObjectsChanged(o, kChangeUpdate3D);
    return true;
  }
  if (entirePlan) FlipPointsAboutAxis(o, command); else FlipObjectTree(o, horizontal);
  RebuildObjectByKind(o, command);
  return false;
}

// The selected points alone, mirrored in the plane of the view about the flip centre.
void MirrorSelectedAboutFlipCentre(ObjectRecord* o, bool horizontal) {
  OperationChangedFlag = 1;
  // The point mirroring works about the global MirrorCentre, so the flip centre is lent to it for
  // this one call and the former value is put back afterwards.
  const float kept[2] = {MirrorCentre[0], MirrorCentre[1]};
  MirrorCentre[0] = FlipCentre[0];
  MirrorCentre[1] = FlipCentre[1];
  MirrorSelectedPointsInView(o, horizontal);
  MirrorCentre[0] = kept[0];
  MirrorCentre[1] = kept[1];
}

void Nudge(ObjectRecord* o, int32_t command, const DesignSettings* s) {
  OperationChangedFlag = 1;
  if (IsAttachedKind(o->kind) || !s) return;
  const bool vertical = command == kCmdEditNudgeUp || command == kCmdEditNudgeDown;
  const float* own = CurrentModelProfile().nudgeDistance;
  // The profile's own distance comes first, then the grid increment of the nudge's axis, and last
  // one unit divided by the zoom. At a zoom of 4 that last step is 0.25, so it stays the same size
  // on screen; a zoom of 0 gives 1 instead of a division by zero.
  float d;
  if (own && *own != 0.0f) d = DesignToPlanPoints(*own, s, 0);
  else if (s->snapToGrid) d = DesignToPlanPoints(s->snapIncrement[vertical ? 1 : 0], s, 0);
  else d = s->planZoom != 0.0f ? 1.0f / s->planZoom : 1.0f;
  // Indexed by the distance from the nudge-up command, so the four nudge ids must stay consecutive
  // in the order up, down, left, right.
  static constexpr int kDirection[4] = {0, 2, 1, 3};
  NudgeSelectedPoints(o, d, kDirection[command - kCmdEditNudgeUp]);
  RecomputeObjectExtents(o);
  ComputeOutlineBounds(o);
  AssignRowValuesToPoints(o);
  RebuildObjectByKind(o, command);
}

using ColourField = RGB16 ObjectRecord::*;

void SetColourOfList(ObjectRecord* first, ColourField field, const RGB16& colour) {
  // The counter ends the walk after kMaxChildObjects parts, so a chain that loops back on itself
  // cannot keep it running forever.
  int32_t n = 0;
  for (ObjectRecord* p = first; p && n++ < kMaxChildObjects; p = p->next) p->*field = colour;
}

// The pen (or fill) colour of a selected object, of a wall's two side records and of every part
// of a door, window or deck step.
void SetColour(ObjectRecord* o, ColourField field, const RGB16& colour) {
  // Tested here as well because the walk also reaches unselected children of a taken object.
  if (!IsObjectSelected(o)) return;
  o->*field = colour;
  if (o->kind == ObjectKind::Wall) {
    if (o->kindData) static_cast<ObjectRecord*>(o->kindData)->*field = colour;
    if (o->kindPointer) static_cast<ObjectRecord*>(o->kindPointer)->*field = colour;
  } else if ((o->kind == ObjectKind::Door || o->kind == ObjectKind::Window || o->kind == ObjectKind::Steps) &&
             o->kindData) {
    auto* d = static_cast<OpeningData*>(o->kindData);
    SetColourOfList(d->bodyParts, field, colour);
    for (ObjectRecord* list : d->partLists) SetColourOfList(list, field, colour);
  }
}

bool IsCurvedBuilderKind(int16_t k) {
  return k == ObjectKind::Floor || k == ObjectKind::FloorCutout || k == ObjectKind::Pathway ||
         k == ObjectKind::Edging || k == ObjectKind::Railing || k == ObjectKind::Deck || k == ObjectKind::Excavation ||
         k == ObjectKind::CustomCeiling;
}

// Without profile rows, a roof is rebuilt directly and gets a plan repaint; the other cases go
// through RebuildGeneratedParts. The 3D update is left to the caller.
void RebuildOnly(ObjectRecord* o, int32_t command = 0) {
  if (o->kind == ObjectKind::Roof && !CurrentModelProfile().rebuildRows) {
    TheBuilderSteps().rebuildRoof(o);
    RaiseObjectsChanged(o, kChangeRepaintPlan);
  } else {
    RebuildGeneratedParts(o, command);
  }
}

// Delete (5199) and cut (21) of the attached items of a selected host. True when the object
// was removed.
bool IsRemovableAttachment(int16_t k) {
  return IsOpeningKind(k) || (KindRules() && (k == ObjectKind::Skylight || k == ObjectKind::Dormer));
}

// False means that nothing was removed and the object is still valid: it is of another kind, is
// not selected or has a marked outline point. After true the caller must not touch the object
// again.
bool RemoveAttachment(ObjectRecord* o, int32_t command) {
  if (!IsRemovableAttachment(o->kind) || !IsObjectSelected(o) || HasMarkedOutlinePoint(o)) return false;
  // Read before the removal, because the object's fields cannot be relied on afterwards. A cut
  // leaves a wall host without a rebuild or a 3D event, while a deck host gets both for either
  // command.
  ObjectRecord* host = o->parent;
  if (command == kOperationCut) FreeObject(o); else DeleteObjectOrSegments(o);
  if (host) {
    if (host->kind == ObjectKind::Deck) TheBuilderSteps().rebuildDeck(host);
    else if (command != kOperationCut && host->kind == ObjectKind::Wall && KindRules())
      TheBuilderSteps().rebuildWall(host);
    if (command != kOperationCut || host->kind == ObjectKind::Deck) RaiseObjectsChanged(host, kChangeUpdate3D);
  }
  ModelNeedsRebuild = 1;
  return true;
}

bool IsResizeExempt(ObjectRecord* o) {
  // A profile with its own test replaces the whole list below instead of adding to it.
  if (auto exempt = CurrentModelProfile().resizeExempt) return exempt(o);
  const int16_t k = o->kind;
  if (o->subtype == 89) return true;
  if (k == ObjectKind::Door || k == ObjectKind::Window || k == ObjectKind::Plant || k == ObjectKind::Steps ||
      k == ObjectKind::WallFixture || k == ObjectKind::RoofPlane || k == ObjectKind::FoundationPier ||
      k == ObjectKind::Sprinkler || k == ObjectKind::Text || k == ObjectKind::WallAccessory)
    return true;
  // Members of a mesh group, or of an outermost group that has a group id, keep their size, so one
  // part is not stretched apart from the rest.
  ObjectRecord* top = FindOutermostGroup(o);
  return top->groupId != 0 || IsMeshGroup(top);
}

void Skew(ObjectRecord* o, const TransformParams* t) {
  if (o->kind == ObjectKind::Plant) return;
  DesignSettings* s = ActiveSettings();
  int a, b;
  // Needs a view with two known axes. Without settings or axes, a text falls through to the
  // outline skew like the other kinds.
  if ((o->kind == ObjectKind::TextEditor || o->kind == ObjectKind::Label) && s &&
      ViewAxesOf(s->viewOrientation, &a, &b)) {
    // Texts are not stretched: their centre follows the skew.
    const float ca = o->viewRect[1] + (o->viewRect[3] - o->viewRect[1]) / 2;
    // viewRect keeps the first view axis in slots 1 and 3 and the second in slots 0 and 2, so the
    // pairs must not be swapped.
    const float cb = o->viewRect[0] + (o->viewRect[2] - o->viewRect[0]) / 2;
    float na = ca, nb = cb;
    SkewOffsets(t->oldCorner[a], t->oldCorner[b], t->newCorner[a], t->newCorner[b], &na, &nb, t->centre[a],
                t->centre[b]);
    // Only the two axes of the view receive an offset, so the text keeps its position along the
    // third.
    TransformParams m = Offset(0, 0, 0);
    m.offset[a] = na - ca;
    m.offset[b] = nb - cb;
    MoveSelectedPoints(o, &m);
    return;
  }
  SkewObjectOutline(o, t);
  RebuildObjectByKind(o, kOperationSkew);
}

void ApplyToPlant(ObjectRecord* o, int32_t command, const void* argument) {
  if (o->kind != ObjectKind::Plant) return;
  if (command == 5238 && argument) o->fillStyle = *static_cast<const int16_t*>(argument);
  // The age never falls below 1: a plant of age 3 with an argument of -5 gets 1, not -2.
  if (command == 5261 && argument) o->age = std::max(1.0f, o->age + float(*static_cast<const int32_t*>(argument)));
  RegrowPlant(o);
  if (command == 5261 && CurrentModelProfile().plantGrowthRepaintsPlan) RaiseObjectsChanged(o, kChangeRepaintPlan);
}

// The label kind data of a label object, or null for any other object.
LinkedLabelData* LabelData(ObjectRecord* o) {
  return o && o->kind == ObjectKind::Label ? static_cast<LinkedLabelData*>(o->kindData) : nullptr;
}

// Commands 8003-8005: one field of a label; true when the label took it.
bool SetLabelField(ObjectRecord* o, int32_t command, const void* argument) {
  LinkedLabelData* label = LabelData(o);
  if (!label || !argument) return false;
  // The argument must point to the type that goes with the command: an int16_t for the two values,
  // a single byte for the style.
  if (command == kOperationLabelValue1) label->labelValue1 = *static_cast<const int16_t*>(argument);
  else if (command == kOperationLabelValue2) label->labelValue2 = *static_cast<const int16_t*>(argument);
  else label->labelStyle = *static_cast<const uint8_t*>(argument);
  return true;
}

// Command 30: a text dimension passes the font on to the label it names; a label keeps it itself.
bool SetLabelFont(ObjectRecord* o, const SettingsFont* font) {
  if (!font || !o->kindData) return false;
  LinkedLabelData* label = LabelData(o);
  // The dimension's partner is checked by LabelData in turn, so a null partner or one of another
  // kind refuses the font instead of being written to.
  if (o->kind == kKindTextDimension) label = LabelData(static_cast<LinkedLabelData*>(o->kindData)->partner);
  if (!label) return false;
  label->font = *font;
  return true;
}

// The per-object action; false when the object is gone or its children must not be walked.
// `marks` is set when the object's extents must be recomputed.
bool PerObjectAction(ObjectRecord* o, int32_t command, const void* argument, bool* marks) {
  // The same pointer is viewed as a different type for each command. The casts read nothing; the
  // caller must pass the type that the command's case expects.
  const auto* params = static_cast<const TransformParams*>(argument);
  auto* settings = static_cast<const DesignSettings*>(argument);
  const int16_t k = o->kind;
  switch (command) {
    case kOperationMove:
      if (IsAttachedKind(k) || !params) break;
      MoveSelectedPoints(o, params);
      RebuildObjectByKind(o, command);
      break;
    case kOperationResize:
      // The built-in exemptions include foundation piers, so the pier step below is reached only
      // where the profile's own test lets a pier through.
      if (!params || IsResizeExempt(o)) break;
      ResizeObjectOutline(o, params);
      if (k == ObjectKind::TextBlock) EnforceTextBoxMinimumSize(o); else RebuildObjectByKind(o, command);
      // A pier keeps the square of its diameter around the resized outline's centre.
      if (k == ObjectKind::FoundationPier) RefitPierOutline(o);
      break;
    case kOperationSkew:
      if (params) Skew(o, params);
      break;
    case kOperationRotate:
    case kOperationRotatePlan:
      if (params) Rotate(o, params, command == kOperationRotatePlan);
      break;
    case kOperationSecondRow:
      if (argument) AddSecondRow(o, *static_cast<const float*>(argument));
      break;
    case kOperationSweep:
      MessageBeep(MB_SIMPLEBEEP);
      SweepOutlineCopies(o, static_cast<PointDragTransform*>(const_cast<void*>(argument)));
      break;
    case kFlipHorizontal: case kFlipVertical:
      // In this form the boxes are recomputed through marks and the children are always offered
      // the command, whereas the object flip decides by its result whether they are walked.
      if (CurrentModelProfile().flipsSelectedPointsOnly) {
        MirrorSelectedAboutFlipCentre(o, command == kFlipHorizontal);
        *marks = true;
        break;
      }
      return !Flip(o, command);
    case kFlipPlanHorizontal: case kFlipPlanVertical:
      return !Flip(o, command);
    case kOperationMovePlan:
      if (IsAttachedKind(k) || !params) break;
      MoveObjectTree(o, params);
      RebuildObjectByKind(o, command);
      break;
    case kCmdEditNudgeUp: case kCmdEditNudgeDown: case kCmdEditNudgeLeft: case kCmdEditNudgeRight:
      Nudge(o, command, settings);
      *marks = true;
      break;
    case kOperationSnapToGrid:
      // Roof planes are the one attached kind that is snapped. The loop takes the whole outline,
      // selected points or not.
      if (IsAttachedKind(k) && k != ObjectKind::RoofPlane) break;
      for (OutlinePoint* p = o->firstPoint; p; p = p->next)
        SnapToGrid(ActiveSettings(), &p->position[0], &p->position[1], &p->position[2]);
      *marks = true;
      RebuildObjectByKind(o, command);
      break;
    case kCmdEditComputeCurveHandles: ComputeCurveHandles(o); *marks = true; break;
    case kCmdEditClearCurveHandles: ClearCurveHandles(o); *marks = true; break;
    case kCmdEditSmooth: case kCmdEditUnsmooth: {
      // Old handles go in both cases: smoothing then computes new ones from bare points, and
      // unsmoothing needs nothing more.
      ClearSelectedPointHandles(o);
      if (command == kCmdEditSmooth) ComputeSelectedCurveHandles(o);
      if (CurrentModelProfile().smoothRebuilds && IsCurvedBuilderKind(k)) {
        RebuildOnly(o);
        RaiseObjectsChanged(o, kChangeUpdate3D);
      }
      *marks = true;
      break;
    }
    case 5228: case 5229:
      if (command == 5228) SmoothOrDeselectAfterEdit(o); else StraightenOrDeselectAfterEdit(o);
      if (k == ObjectKind::Edging || k == ObjectKind::Staircase || k == ObjectKind::Railing ||
          (k == ObjectKind::CustomCeiling && KindRules()))
        RebuildOnly(o);
      *marks = true;
      break;
    case kOperationPenColour:
      if (settings) SetColour(o, &ObjectRecord::penColour, settings->ForegroundColor);
      break;
    case kOperationFillColour:
      if (settings && CurrentModelProfile().fillColourOperation)
        SetColour(o, &ObjectRecord::fillColour, settings->fillColour);
      break;
    case 5065:
      // Where the profile asks for it, details that belong to a symbol or detail tool group keep
      // their pen style.
      if (settings && k == ObjectKind::Detail && o->subtype >= 1 && o->subtype <= 9 &&
          (!CurrentModelProfile().detailStylesSkipToolGroups || (!IsSymbolToolGroup(o) && !IsDetailToolGroup(o))))
        o->penStyle = settings->penStyle;
      break;
    case kCmdDesignLineWeight: ApplyDefaultLineWidth(o); break;
    case kCmdDesignEndFilledArrow:
    case kCmdDesignEndHollowArrow:
    case kCmdDesignEndOpenArrow:
    case kCmdDesignEndSlash:
    case kCmdDesignEndBackslash:
    case kCmdDesignEndDot:
    case kCmdDesignEndCircle:
      if (k >= ObjectKind::FirstLineLike && k <= ObjectKind::LastLineLike) SetDimensionEndStyle(o, command);
      break;
    case 8000:
      if (argument) SetShapeFillStyle(o, *static_cast<const int16_t*>(argument));
      break;
    case 8001: SelectPlanObject(o, 1, true); break;
    case kOperationLabelValue1: case kOperationLabelValue2: case kOperationLabelStyle:
      if (SetLabelField(o, command, argument)) *marks = true;
      break;
    case kOperationTextFont:
      if (SetLabelFont(o, static_cast<const SettingsFont*>(argument))) *marks = true;
      break;
    case 5224: case 5225:
      if (!argument) break;
      // Fills slot 0 for 5224 and slot 1 for 5225 at all points of the outline, not just the
      // selected ones.
      for (OutlinePoint* p = o->firstPoint; p; p = p->next)
        p->materials[command == 5224 ? 0 : 1] = *static_cast<const int32_t*>(argument);
      break;
    case 5226: case 5227:
      ComputeOutlineBounds(o);
      AssignRowValuesToPoints(o);
      break;
    case 5230: case 5238: case 5261: ApplyToPlant(o, command, argument); break;
    case kOperationMergeProperties:
      if (argument) MergeCommonProperties(1, &const_cast<DesignSettings*>(settings)->defaultProperties, o);
      break;
    case kOperationMergeElevation:
      if (argument) MergeElevationState(&const_cast<DesignSettings*>(settings)->elevationPane, o);
      break;
    case kOperationCountGroups:
      // Once the flag is up, the first test stops the counting, so the counter rests at 26 for the
      // rest of that object's tree.
      if (!TooManyGroups && k == ObjectKind::Group && ++GroupCounter > kMaxGroupNesting) TooManyGroups = 1;
      break;
    case kOperationDelete:
    case kOperationCut:
      // The object is gone after a true result, so false goes back at once and keeps the walk away
      // from its fields and children.
      if (RemoveAttachment(o, command)) return false;
      break;
    default: break;
  }
  return true;
}

// The range tests rely on the command ids between their ends staying consecutive. A roof whose
// children are skipped also misses the attachment refit at the end of ApplyOperationToObject,
// which returns before it.
bool SkipsChildren(const ObjectRecord* o, int32_t command) {
  if (!CurrentModelProfile().operationChildExceptions) return false;
  if (o->kind == ObjectKind::Group && o->subtype == 170 && (command == kFlipHorizontal || command == kFlipVertical))
    return true;
  if (!IsRoofKind(o->kind)) return false;
  return command == kOperationMove || command == kOperationRotate ||
         (command >= kCmdEditFlipHorizontal && command <= kCmdEditNudgeRight) ||
         (command >= kCmdEditMoveEntirePlan && command <= kCmdEditFlipPlanVertical);
}

// A roof is taken by the selection of its children where the program selects roofs the editor's
// way.
bool RoofRules() { return CurrentModelProfile().pickKindRules; }

bool TakenForOperation(ObjectRecord* o, int32_t command) {
  switch (command) {
    case kOperationMove: case kOperationRotate:
    case kCmdEditFlipHorizontal:
    case kCmdEditFlipVertical:
    case kCmdEditNudgeUp:
    case kCmdEditNudgeDown:
    case kCmdEditNudgeLeft:
    case kCmdEditNudgeRight:
      // Under these rules a roof can be taken through a selected point of a child although the
      // roof itself is not selected.
      return IsObjectSelected(o) || (RoofRules() && IsRoofKind(o->kind) && HasSelectedChildPoint(o));
    case kEditSetElevation: case kEditChangeElevation: case kOperationMergeElevation:
      return FindSelectedPart(o);
    case 8001:
      if (IsObjectSelected(o)) return true;
      // The roof is not taken here, but the selection among its children is completed on the way.
      if (RoofRules() && IsRoofKind(o->kind)) CompleteChildSelection(o);
      return false;
    default:
      return IsObjectSelected(o);
  }
}

// A group's extents depend on its members, so this has to run after the members have changed. If
// the first member is a click-placed fixture with a second child list, its symbol is rebuilt as
// well. Other kinds are left alone.
void GroupTail(ObjectRecord* o) {
  if (o->kind != ObjectKind::Group) return;
  RecomputeObjectExtentsFiltered(o, false, false);
  ObjectRecord* first = o->firstChild;
  if (first && IsClickPlacedFixtureKind(first->kind) && first->secondChild)
    TheBuilderSteps().rebuildFixtureSymbol(first);
}

// Snapping, resizing and copies keep the ground's shape: the rows of the ground and of
// excavations that a program leaves out of these rebuilds are not run.
bool PartialRebuild(int32_t command) {
  return command == kOperationSnapToGrid || command == kOperationResize || command == kEditDuplicate ||
         command == kCopyMirrorFirstAxis || command == kCopyMirrorSecondAxis;
}

bool HasCode(const int32_t* codes, int count, int32_t code) {
  // A profile without a code list accepts every code, while a list with a count of 0 accepts none.
  return !codes || std::find(codes, codes + count, code) != codes + count;
}

bool HasOperation(int32_t command) {
  const ModelProfile& p = CurrentModelProfile();
  return HasCode(p.operationCodes, p.operationCodeCount, command);
}

bool HasEdit(int32_t command) {
  const ModelProfile& p = CurrentModelProfile();
  return HasCode(p.editCodes, p.editCodeCount, command);
}

}  // namespace

// The builder of each kind that has generated parts; other kinds have none.
void RebuildGeneratedParts(ObjectRecord* o, int32_t command) {
  const ModelProfile& profile = CurrentModelProfile();
  if (profile.rebuildRows) {
    // The profile's rows replace the built-in switch below. Matching rows run in table order, so
    // one kind can have several steps. A row with onlyAfter at zero does not depend on the
    // command; others run after any operation, in a plain rebuild with command 0, or after the one
    // command they name. Rows left out of partial rebuilds are skipped for snapping, resizing and
    // copies.
    for (int i = 0; i < profile.rebuildRowCount; ++i) {
      const KindRebuildRow& row = profile.rebuildRows[i];
      const bool when = row.onlyAfter == kRebuildAfterAnyOperation ? command != 0
                        : row.onlyAfter == kRebuildInPlainRebuild  ? command == 0
                                                                   : (!row.onlyAfter || row.onlyAfter == command);
      if (row.kind != o->kind || !when ||
          (row.leftOutOfPartial && PartialRebuild(command)))
        continue;
      row.rebuild(o);
    }
    return;
  }
  const BuilderSteps& build = TheBuilderSteps();
  switch (o->kind) {
    // The attachments are fitted to the wall as it stands after its rebuild, so the order matters.
    case ObjectKind::Wall: build.rebuildWall(o); build.fitWallAttachments(o); break;
    case ObjectKind::Floor: case ObjectKind::FloorCutout: case ObjectKind::Slab: build.rebuildFloor(o); break;
    case ObjectKind::Roof: build.rebuildRoof(o); break;
    case ObjectKind::Pathway: build.rebuildPathway(o); break;
    case ObjectKind::Edging: RebuildEdgingParts(o); break;
    case ObjectKind::Fence: RebuildFenceParts(o); break;
    case ObjectKind::Staircase: build.rebuildStaircase(o); break;
    case ObjectKind::Railing: build.rebuildRailing(o); break;
    case ObjectKind::Deck: build.rebuildDeck(o); break;
    case ObjectKind::FreehandRoof: build.rebuildFreehandRoof(o); break;
    case ObjectKind::ImagePanel: build.rebuildImagePanel(o); break;
    case ObjectKind::Excavation: build.rebuildExcavation(o); break;
    case ObjectKind::CustomCeiling:
      if (KindRules()) build.rebuildCustomCeiling(o);
      break;
    default: break;
  }
}

void RebuildObjectByKind(ObjectRecord* o, int32_t command) {
  if (!o) return;
  RebuildOnly(o, command);
  const ModelProfile& profile = CurrentModelProfile();
  // Leaves before all the 3D events below, terrain included, so the 3D model lags behind the plan
  // until an update is raised later.
  if (command == kOperationMove && Suspend3DUpdates && profile.movesHoldBack3D) return;
  RaiseObjectsChanged(o, kChangeUpdate3D);
  const int16_t k = o->kind;
  // For terrain the event names no object: the update of the one record is followed by a request
  // to rebuild the 3D model.
  if (profile.terrainTransformRebuilds3D &&
      (k == ObjectKind::Topography || k == ObjectKind::SlopeLot || k == ObjectKind::SlopeSection))
    RaiseObjectsChanged(nullptr, kChangeRebuild3D);
}

// selectedOnly is handed down but not tested here: once a top-level object is taken, its children
// get the command whether selected or not, and actions that care test the selection themselves.
// For example, a colour command reaches an unselected child but leaves it unchanged.
void ApplyOperationToObject(ObjectRecord* o, bool selectedOnly, int32_t command, const void* argument) {
  if (!o || !ActiveDesign || !HasOperation(command)) return;
  bool marks = false;
  if (!PerObjectAction(o, command, argument, &marks)) return;
  if (marks) {
    // Both boxes are emptied first because the accumulating calls extend what is already there;
    // without the reset a shrunken object would keep its old size.
    ResetViewRect(o->viewRect);
    AccumulateViewExtents(o, false, o->viewRect, false, false);
    ResetBox(o->box);
    AccumulateObjectExtents(o, false, o->box, false);
  }
  if (SkipsChildren(o, command)) return;
  for (ObjectRecord* c = o->firstChild; c;) {
    // Read before the call, since a delete or cut can free the child.
    ObjectRecord* next = c->next;
    ApplyOperationToObject(c, selectedOnly, command, argument);
    c = next;
  }
  // Runs after the last child has been handled, so the attachments are fitted to the roof and
  // children in their final state.
  if (IsRoofKind(o->kind) && CurrentModelProfile().operationChildExceptions) TheBuilderSteps().fitRoofAttachments(o);
}

void ApplyOperationToLayer(LayerRecord* layer, bool selectedOnly, int32_t command, const void* argument) {
  if (!layer || !layer->shown || !HasOperation(command)) return;
  for (ObjectRecord* o = layer->firstObject; o;) {
    ObjectRecord* next = o->next;
    if (!selectedOnly || TakenForOperation(o, command)) {
      if (command == kOperationCountGroups) GroupCounter = 0;
      // A deletion may free an attached item: nothing of it is read afterwards.
      const bool removable =
          (command == kOperationDelete || command == kOperationCut) && IsRemovableAttachment(o->kind);
      ApplyOperationToObject(o, selectedOnly, command, argument);
      // Counting changes no geometry, and a removable attachment may already be gone, so both
      // leave out the group refit.
      if (command != kOperationCountGroups && !removable) GroupTail(o);
    }
    o = next;
  }
}

void ApplyOperationToLayers(LayerRecord* first, bool selectedOnly, int32_t command, const void* argument) {
  // Every wall the operation changes is fitted again; each floor's wall links are measured once,
  // after the last of them.
  WholeFloorWorkScope wholeFloors;
  for (LayerRecord* layer = first; layer; layer = layer->next)
    ApplyOperationToLayer(layer, selectedOnly, command, argument);
}

// ----- the edit pair -----

namespace {

bool MarksEditTail(int32_t command) {
  return (command >= kCmdEditMoveToFoundation && command <= kCmdEditMoveToLandscape) ||
         command == kCmdEditMoveToDetail || command == kEditSetElevation || command == kEditChangeElevation ||
         command == kOperationMergeElevation || command == kEditGroup || command == kEditDuplicate ||
         command == kCopyMirrorFirstAxis || command == kCopyMirrorSecondAxis ||
         (command >= kEditMoveToFloorAbove && command <= kEditCopyToFloorBelow);
}

// The wall's segment-start points whose segment has both ends selected (the closing segment
// on closed walls), in order.
template <typename Apply>
void ForSelectedSegmentStarts(ObjectRecord* wall, Apply apply) {
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) {
    // On a closed wall the last point pairs with the first: with points A, B and C and only A and
    // C selected, C is passed on for the closing segment and A is not. Testing q against p drops a
    // closed wall of a single point.
    OutlinePoint* q = p->next ? p->next : (wall->closed ? wall->firstPoint : nullptr);
    if (q && q != p && p->selected && q->selected) apply(p);
  }
}

// The wall's elevation becomes the lowest of its selected segment starts; a wall without one
// keeps its elevation.
void LowestSegmentElevation(ObjectRecord* wall) {
  float lowest = 10000.0f;
  bool any = false;
  ForSelectedSegmentStarts(wall, [&](OutlinePoint* p) {
    lowest = std::min(lowest, p->elevation);
    any = true;
  });
  if (any) wall->elevation = lowest;
}

// The wholly selected doors, windows and wall fixtures of the wall whose segment is not wholly
// selected take the elevation (inches) as their own; the wall's segments gave it to the rest.
void SetOpeningElevations(ObjectRecord* wall, float inches) {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  for (ObjectRecord* c = wall->firstChild; c; c = c->next) {
    const int16_t k = c->kind;
    if (k != ObjectKind::Door && k != ObjectKind::Window && k != ObjectKind::WallFixture) continue;
    auto* d = static_cast<OpeningData*>(c->kindData);
    if (!d || !d->hostPointA || !d->hostPointB || !IsObjectFullySelected(c)) continue;
    if (d->hostPointA->selected && d->hostPointB->selected) continue;
    d->elevation = DesignToPlanPoints(inches, s, 0);
  }
}

void SetElevation(ObjectRecord* o, bool add) {
  ObjectRecord* g = FindOutermostGroup(o);
  const ModelProfile& profile = CurrentModelProfile();
  // An entry of 1.5 feet becomes 18 inches. Setting then writes 18, while changing turns an
  // elevation of 96 into 114.
  const float v = EnteredElevation * 12.0f;
  auto apply = [&](float& e) { e = add ? e + v : v; };
  if (g->kind == ObjectKind::Wall) {
    // The value written to the wall itself lasts only if no segment is wholly selected; otherwise
    // the lowest selected start replaces it two steps later. The openings follow only when an
    // elevation is set, not when it is changed by an amount.
    if (profile.elevationMergesWallItself && IsObjectFullySelected(g)) apply(g->elevation);
    ForSelectedSegmentStarts(g, [&](OutlinePoint* p) { apply(p->elevation); });
    LowestSegmentElevation(g);
    if (profile.elevationReachesWallOpenings && !add) SetOpeningElevations(g, v);
  } else if (g->kind == profile.elevationByPointsKind) {
    // The kind whose selected points each keep an elevation of their own (the editor's railings,
    // built again from them; the animator's paths, whose key points are the camera's heights).
    const bool railing = g->kind == ObjectKind::Railing;
    if (railing) g->elevation = 0.0f;
    for (OutlinePoint* p = g->firstPoint; p; p = p->next)
      if (p->selected) apply(p->elevation);
    if (railing) TheBuilderSteps().rebuildRailing(g);
  } else {
    apply(g->elevation);
  }
  // An object given an elevation of its own no longer floats.
  g->floatFlag = 0;
  if (g->kind == ObjectKind::Group) {
    g->rebuild3D = 1;
    for (ObjectRecord* c = g->firstChild; c; c = c->next) RaiseObjectsChanged(c, kChangeUpdate3D);
  }
  if (g->kind == ObjectKind::Wall) {
    TheBuilderSteps().rebuildWall(g);
    TheBuilderSteps().fitWallAttachments(g);
  }
  RaiseObjectsChanged(g, kChangeUpdate3D);
}

}  // namespace

bool ObjectCannotFloat(const ObjectRecord* o) {
  switch (o->kind) {
    case ObjectKind::Wall: case ObjectKind::Floor: case ObjectKind::Roof: case ObjectKind::Staircase:
    case ObjectKind::Railing: case ObjectKind::FloorCutout: case ObjectKind::Deck: case ObjectKind::FreehandRoof:
    case ObjectKind::Excavation:
      return true;
    // For a group, material1 is tested as an object kind, so a group that holds a click-placed
    // fixture kind there cannot float.
    case ObjectKind::Group: return o->subtype == kSubtypeCabinetGroup || IsClickPlacedFixtureKind(o->material1);
    default:
      return false;
  }
}

namespace {

void BuildGroup(ObjectRecord* o) {
  DesignSettings* s = ActiveSettings();
  if (!o->layer) return;
  if (!GroupBeingBuilt) {
    const RGB16 pen = kNoColour, fill = {0, 0, 0};
    const float rect[4] = {0, 0, 0, 0};
    ObjectRecord* g = CreateObject(ObjectKind::Group, 0, 0, &pen, &fill, 0.0f, 6, 0, rect, nullptr, nullptr,
                                   nullptr, o->layer, nullptr);
    if (!g) return;
    if (s)
      g->planCategories = static_cast<int32_t>(CurrentModelProfile().groupTakesVisiblePlans ? s->visiblePlans
                                                                                            : s->currentPlan);
    AppendObjectToLayer(g, o->layer);
    GroupBeingBuilt = g;
  }
  // The move works on the global EditedGroup, so the new group is put there for this one call. The
  // former value is restored, or a group the user has open would be lost.
  ObjectRecord* edited = EditedGroup;
  EditedGroup = GroupBeingBuilt;
  MoveObjectIntoEditedGroup(o);
  EditedGroup = edited;
}

void Duplicate(ObjectRecord* o, const DuplicateArgument* a) {
  const int16_t k = o->kind;
  if (!a || (k >= ObjectKind::FirstLineLike && k <= 107) || k == ObjectKind::Label) return;
  DesignSettings* s = ActiveSettings();
  const float dx = DesignToPlanPoints(a->dx, s, 0), dz = DesignToPlanPoints(a->dz, s, 0);
  const int32_t count = std::clamp(a->count, 0, kMaxDuplicateCount);
  ObjectRecord* from = o;
  // Each copy is made from the one before, so the offsets add up: with dx 24 and a count of 3 the
  // copies stand 24, 48 and 72 from the original. A count of 0 or less makes none, and a failed
  // copy ends the series but keeps the earlier ones.
  for (int32_t i = 0; i < count; ++i) {
    ObjectRecord* copy = DuplicateObject(from, nullptr, nullptr, dx, dz, true, kCopyPlain);
    if (!copy) return;
    RebuildObjectByKind(copy, kEditDuplicate);
    from = copy;
  }
}

void MoveToFloor(ObjectRecord* o, int32_t command) {
  // The copy ids must follow the move ids at a distance of 2, so that subtracting 2 turns copy
  // above into move above and copy below into move below.
  const int32_t move = command >= kEditCopyToFloorAbove ? command - 2 : command;
  ObjectRecord* target = o;
  if (command >= kEditCopyToFloorAbove) {
    LayerRecord* w = ActiveDesign->workingFloor;
    // Checked before copying, so that a missing neighbouring floor leaves no stray copy behind.
    if (!w || !(move == kEditMoveToFloorAbove ? w->next : w->prev)) return;
    target = DuplicateObject(o, nullptr, nullptr, 0, 0, true, kCopyPlain);
    if (!target) return;
    RebuildOnly(target);
    // The selection passes from the original to the copy, because the elevation shift of a wall
    // looks at which points are selected.
    SelectPlanObject(o, 2, false);
    SelectPlanObject(target, 1, false);
  }
  TransferObjectToFloor(target, move);
  RaiseObjectsChanged(target, kChangeUpdate3D);
  MovedToFloor = 1;
}

}  // namespace

void ApplyEditToObject(ObjectRecord* o, int32_t command, const void* argument) {
  if (!o || !ActiveDesign || !HasEdit(command)) return;
  DesignSettings* s = ActiveSettings();
  static constexpr int32_t kPlanMasks[8] = {1, 2, 4, 8, 16, 32, 64, 128};
  if (command >= kCmdEditMoveToFoundation && command <= kCmdEditMoveToLandscape) {
    // The one bit replaces the whole mask, so the object leaves its earlier plans. The index needs
    // the eight command ids to be consecutive and in the order of the bits.
    o->planCategories = kPlanMasks[command - kCmdEditMoveToFoundation];
  } else {
    switch (command) {
      case kCmdEditMoveToDetail: o->planCategories = 256; break;
      case kEditSetElevation: SetElevation(o, false); break;
      case kEditChangeElevation:
        if (!CurrentModelProfile().relativeElevationEdit) return;
        SetElevation(o, true);
        break;
      case kEditFloat: {
        const ModelProfile& profile = CurrentModelProfile();
        // A profile's own test stands in for ObjectCannotFloat instead of adding to it. A refused
        // object also loses a float flag it already had.
        if (profile.cannotFloat ? profile.cannotFloat(o) : ObjectCannotFloat(o)) {
          o->floatFlag = 0;
          FloatRefused = 1;
        } else {
          o->floatFlag = 1;
          RaiseObjectsChanged(o, profile.floatUpdatesOnly ? kChangeUpdate3D : kChangeRebuildTree3D);
        }
        break;
      }
      case kEditBringToFront: case kEditSendToBack: {
        LayerRecord* w = ActiveDesign->workingFloor;
        if (!w) return;
        // The front is the end of the floor's object list and the back is its start. Both edits
        // put the object on the working floor, whichever floor it was on.
        if (command == kEditBringToFront) {
          MoveObjectToLayer(o, w);
        } else {
          // The object must leave its old list before it is linked at the start of the new one,
          // and its children have to be given the new layer too.
          UnlinkObject(o);
          o->layer = w;
          PrependLinked(w->firstObject, w->objectsEnd, o);
          SetLayerOfChildren(o, w);
        }
        if (!CurrentModelProfile().reorderKeepsSelection) SelectPlanObject(o, 2, false);
        RaiseObjectsChanged(o, kChangeRepaintPlan);
        return;
      }
      case kOperationDelete: case kOperationCut: {
        if (HasMarkedOutlinePoint(o)) return;
        // Kept for the removal step, since the object cannot be read once it is freed.
        const int16_t kind = o->kind;
        if (command == kOperationCut) FreeObject(o); else DeleteObjectOrSegments(o);
        ModelNeedsRebuild = 1;
        // Told only once the object is gone: one that stays keeps everything it had.
        if (auto removed = CurrentModelProfile().objectRemovedStep) removed(kind);
        return;
      }
      // Counts each object the edit walk takes, whatever its kind, unlike the operation of the
      // same purpose, which counts groups alone.
      case kEditCountGroups: ++GroupCounter; break;
      case kEditGroup: BuildGroup(o); break;
      case kEditUngroup: UngroupObject(o); return;
      case kEditDuplicate: Duplicate(o, static_cast<const DuplicateArgument*>(argument)); break;
      case kCopyMirrorFirstAxis: case kCopyMirrorSecondAxis: {
        ObjectRecord* copy = DuplicateObject(o, nullptr, nullptr, 0, 0, true, command);
        if (copy) {
          // The mirror command is passed on so that the copy gets a partial rebuild, without the
          // rows a profile leaves out of copies. The copy then ends up deselected.
          RebuildObjectByKind(copy, command);
          SelectPlanObject(copy, 2, false);
        }
        break;
      }
      case kEditMoveToFloorAbove: case kEditMoveToFloorBelow: case kEditCopyToFloorAbove:
      case kEditCopyToFloorBelow:
        MoveToFloor(o, command);
        break;
      case kOperationMergeElevation:
        if (s) MergeElevationState(&s->elevationPane, o);
        break;
      default: break;
    }
  }
  // Deleting, ungrouping and reordering have returned before this point, so the object is not read
  // here after it may have been freed.
  if (MarksEditTail(command)) GroupTail(o);
}

void ApplyEditToLayer(LayerRecord* layer, int32_t command, const void* argument) {
  if (!layer || !layer->shown || !layer->firstObject) return;
  // Objects that the edit appends to this floor (copies, groups, brought to front) are not
  // walked again: the walk ends with the object that was last when it began.
  ObjectRecord* last = layer->firstObject;
  while (last->next) last = last->next;
  for (ObjectRecord* o = layer->firstObject; o;) {
    // Settled before the edit, which may free the object or move it to another list; its next link
    // can no longer be trusted afterwards.
    ObjectRecord* next = o == last ? nullptr : o->next;
    const bool taken = (command == kEditSetElevation || command == kEditChangeElevation ||
                        command == kOperationMergeElevation)
                           ? FindSelectedPart(o)
                           : IsObjectSelected(o);
    if (taken) ApplyEditToObject(o, command, argument);
    o = next;
  }
}

void ApplyEditToLayers(LayerRecord* first, int32_t command, const void* argument) {
  WholeFloorWorkScope wholeFloors;
  for (LayerRecord* layer = first; layer;) {
    LayerRecord* next = layer->next;
    ApplyEditToLayer(layer, command, argument);
    layer = next;
  }
}

// ----- floors -----

static LayerRecord* FloorMoveTarget(int32_t command, float* shift) {
  LayerRecord* w = ActiveDesign ? ActiveDesign->workingFloor : nullptr;
  if (!w) return nullptr;
  const bool up = command == kEditMoveToFloorAbove || command == kEditCopyToFloorAbove;
  LayerRecord* target = up ? w->next : w->prev;
  // Going up adds the height of the working floor, going down subtracts that of the floor below.
  // With a working floor of 108 above one of 96, the shift is 108 upwards and -96 downwards.
  if (target && shift) *shift = up ? w->floorHeight : -target->floorHeight;
  return target;
}

void ShiftElevationForFloorMove(ObjectRecord* o, int32_t command) {
  float d = 0.0f;
  if (!o || !FloorMoveTarget(command, &d)) return;
  ObjectRecord* g = FindOutermostGroup(o);
  if (g->kind == ObjectKind::Wall) {
    // A wholly selected wall is shifted itself, and the selected segment starts are shifted as
    // well. If there are such starts, the wall's own elevation is then taken from the lowest of
    // them, so the shift is not counted twice.
    if (IsObjectFullySelected(g)) g->elevation += d;
    ForSelectedSegmentStarts(g, [&](OutlinePoint* p) { p->elevation += d; });
    LowestSegmentElevation(g);
  } else {
    g->elevation += d;
  }
  g->floatFlag = 0;
  if (g->kind == ObjectKind::Group) {
    for (ObjectRecord* c = g->firstChild; c; c = c->next) RaiseObjectsChanged(c, kChangeUpdate3D);
  } else {
    RaiseObjectsChanged(g, kChangeUpdate3D);
  }
}

void TransferObjectToFloor(ObjectRecord* o, int32_t command) {
  if (!o || !ActiveSettings()) return;
  LayerRecord* target = FloorMoveTarget(command, nullptr);
  // Without the neighbouring floor the object stays where it is.
  if (!target) return;
  // Must come before the deselection below, since a wall's shift depends on its selected points.
  ShiftElevationForFloorMove(o, command);
  MoveObjectToLayer(o, target);
  // The edit walk goes on to the next floor, which may be the one this object has just joined.
  // Deselected, it is not taken there a second time and moved one floor further.
  SelectPlanObject(o, 2, false);
  if (o->kind == ObjectKind::Wall) {
    const int position = LayerPosition(target);
    const bool up = command == kEditMoveToFloorAbove || command == kEditCopyToFloorAbove;
    // Floors are known by their place: the second floor from below, the first from above.
    if (up && position == 1) o->planCategories = PlanFloor;
    // A wall sent down to place 0 becomes a foundation plan wall, and one sent up to place 1 a
    // floor plan wall. Walls that arrive at other places keep their categories.
    if (!up && position == 0) o->planCategories = PlanFoundation;
    TheBuilderSteps().rebuildWall(o);
    TheBuilderSteps().fitWallAttachments(o);
  }
}
