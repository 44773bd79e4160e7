// Insertion and deletion of single outline points by the point-edit tools.
#include "core/program/tool_ids.h"
#include "core/program/builder_steps.h"
#include "core/geometry/click_snap.h"
#include "core/geometry/curve_rows.h"
#include "core/kinds/custom_model.h"
#include "core/kinds/derived_parts.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "core/program/profile/model.h"
#include "core/program/tool_state.h"
#include "platform/base/msgbox.h"

#include <cmath>
#include <cstdlib>
#include <string>

// Insertion and deletion look for attachments on the outline for these two kinds; children of
// other kinds are left as they are.
static bool IsHostKind(int16_t kind) { return kind == ObjectKind::Wall || kind == ObjectKind::Deck; }

// A test supplied by the profile replaces the tool check altogether; the three snap tools count as
// busy where the profile has none.
static bool PointEditToolBusy() {
  if (auto refused = CurrentModelProfile().pointInsertRefused) return refused();
  return ActiveToolId == kToolSnapEndpoint || ActiveToolId == kToolSnapObjectCentre ||
         ActiveToolId == kToolSnapObjectCorner;
}

static bool RefusedMesh(const ObjectRecord* object) {
  return CurrentModelProfile().pointEditsRefuseMeshes && IsCustomModelObject(object);
}

// Passing here is not enough for an insertion or deletion: InsertedPointHeight and
// MinimumPointCount still turn away kinds they do not list.
static bool TakesPointEdits(const ObjectRecord* object) {
  return object->kind != ObjectKind::Dormer || CurrentModelProfile().pointEditsDormers;
}

// Both edits call this once the outline has changed and before its parts are rebuilt. A profile
// without a snapshot function records nothing.
static void RecordPointEdit(const char* label) {
  if (auto step = CurrentModelProfile().pointEditSnapshot) step(LookupUiText(label));
}

// Brings what is built from the outline into line with its new points. Kinds without a builder
// here just have their extents measured again, and a null object is ignored.
void RebuildAfterPointEdit(ObjectRecord* object) {
  if (!object) return;
  const BuilderSteps& build = TheBuilderSteps();
  switch (object->kind) {
    case ObjectKind::Fence: RebuildFenceParts(object); break;
    case ObjectKind::Edging: RebuildEdgingParts(object); break;
    case ObjectKind::Pathway: build.rebuildPathway(object); break;
    case ObjectKind::Staircase: build.rebuildStaircase(object); break;
    case ObjectKind::Floor:
    case ObjectKind::FloorCutout: build.rebuildFloor(object); break;
    case ObjectKind::Deck: build.rebuildDeck(object); break;
    case ObjectKind::Railing: build.rebuildRailing(object); break;
    case ObjectKind::FreehandRoof: build.rebuildFreehandRoof(object); break;
    case ObjectKind::Wall:
      // The wall comes first, so that its attachments are fitted to the rebuilt wall and not to
      // the old one.
      build.rebuildWall(object);
      build.fitWallAttachments(object);
      break;
    case ObjectKind::Dormer:
      // A dormer is rebuilt through the roof that holds it. With no parent of either roof kind,
      // the extents below are all that changes.
      if (object->parent && object->parent->kind == ObjectKind::Roof) build.rebuildRoof(object->parent);
      if (object->parent && object->parent->kind == ObjectKind::FreehandRoof) build.rebuildFreehandRoof(object->parent);
      break;
    case ObjectKind::CustomCeiling: build.rebuildCustomCeiling(object); break;
    default: break;
  }
  RecomputeObjectExtents(object);
}

// The height of a point inserted into an object of this kind; false when the kind takes none.
static bool InsertedPointHeight(ObjectRecord* object, const OutlinePoint* a, float snappedY, float* y) {
  switch (object->kind) {
    // A deck point takes the height of the point it follows, so the deck stays level along that
    // edge.
    case ObjectKind::Deck: *y = a->position[1]; return true;
    case ObjectKind::Wall: case ObjectKind::Floor: case ObjectKind::PropertyLine: case ObjectKind::Pathway:
    case ObjectKind::Edging: case ObjectKind::Fence: case ObjectKind::GroundFill: case ObjectKind::Area:
    case ObjectKind::Topography: case ObjectKind::Staircase: case ObjectKind::Railing:
    case ObjectKind::FloorCutout: case ObjectKind::FreehandRoof: case ObjectKind::Excavation:
    case ObjectKind::Dormer:
      *y = 0.0f;
      return true;
    // For subtypes 1 to 7 this also writes to the object, so InsertPointAtPosition needs the call
    // although it drops the height.
    case ObjectKind::Detail:
      if (object->subtype >= 1 && object->subtype <= 7) {
        object->kindValue = 1;
        *y = 0.0f;
      } else {
        *y = snappedY;
      }
      return true;
    default: return false;
  }
}

// The point after which an edge from `a` ends: its next point, or the first one when `a` is last.
static OutlinePoint* EdgeEnd(ObjectRecord* object, OutlinePoint* a) {
  // A lone point wraps round to itself, which is no edge, hence the null. The closed flag plays no
  // part in the wrap.
  OutlinePoint* b = a->next ? a->next : object->firstPoint;
  return b == a ? nullptr : b;
}

// Common end of both insertions. The new point belongs to this function until InsertOutlinePoint
// links it, and to the object from then on. Null means that no point was added.
static OutlinePoint* InsertPointAfter(ObjectRecord* object, OutlinePoint* a, const float* position) {
  const float zero[3] = {0, 0, 0};
  OutlinePoint* point =
      CreateOutlinePoint(CurrentModelProfile().insertedPointKind, 1, 0, zero, position, zero, zero, object);
  if (!point) return nullptr;
  // A full outline refuses the point, which then has to be freed here together with its extension.
  if (!InsertOutlinePoint(point, object, a)) {
    FreeUnlinkedPoint(point);
    return nullptr;
  }
  // Attachments are anchored to the start of their segment. Those past the new point must change
  // their anchor and their distance from it, or they would be measured from the wrong point.
  if (object->firstChild && IsHostKind(object->kind) && HasAttachmentAtPoint(object, a))
    ReanchorAttachments(object, a, point);
  CopyPointValues(point, a);
  // A wall point has side records of its own, so these are duplicated; sharing them would let a
  // change to one segment reach the other. Other kinds take the side values as they are.
  for (int i = 0; i < 2; ++i)
    point->sides[i] = object->kind == ObjectKind::Wall
                          ? DuplicateWallSideRecord(static_cast<const WallSideRecord*>(a->sides[i]))
                          : a->sides[i];
  // The extents are measured here for the new outline and once more at the end of
  // RebuildAfterPointEdit, when the parts have been rebuilt.
  RecomputeObjectExtents(object);
  ComputeOutlineBounds(object);
  AssignRowValuesToPoints(object);
  RecordPointEdit("Add Point");
  RebuildAfterPointEdit(object);
  return point;
}

OutlinePoint* InsertPointOnEdge(ObjectRecord* object, OutlinePoint* a, bool enable, POINT click) {
  if (!enable || !object || !a || RefusedMesh(object) || PointEditToolBusy() || !TakesPointEdits(object))
    return nullptr;
  // A snapping function, when one is set, takes the place of the plain conversion of the click.
  // Either one fills in x, y and z.
  float s[3];
  (SnapPlanClick ? SnapPlanClick : TakeClickAsPlanPoint)(click.x, click.y, &s[0], &s[1], &s[2]);
  OutlinePoint* b = EdgeEnd(object, a);
  // The placement below follows a straight line, so a point put there would leave a curved edge.
  if (!b || IsCurvedEdge(a, b)) return nullptr;
  float y;
  if (!InsertedPointHeight(object, a, s[1], &y)) return nullptr;
  // On the line from A towards B, as far from A as the click is.
  double ex = b->position[0] - a->position[0], ez = b->position[2] - a->position[2];
  double edge = std::sqrt(ex * ex + ez * ez);
  double dx = s[0] - a->position[0], dz = s[2] - a->position[2];
  // This is the full distance to the click, not its projection on the edge: from (0, 0) towards
  // (100, 0), a click at (40, 30) gives 50 and the point lands at x 50.
  double distance = std::sqrt(dx * dx + dz * dz);
  float position[3] = {a->position[0], y, a->position[2]};
  // Two points in the same place give no direction and would divide by zero; the new point then
  // lies on A.
  if (edge > 0) {
    position[0] = static_cast<float>(a->position[0] + ex / edge * distance);
    position[2] = static_cast<float>(a->position[2] + ez / edge * distance);
  }
  return InsertPointAfter(object, a, position);
}

// The caller's position is kept, height included, so there is no snapping and no placing along the
// edge. InsertedPointHeight serves to accept or refuse the kind.
OutlinePoint* InsertPointAtPosition(ObjectRecord* object, OutlinePoint* a, bool enable, float x, float y, float z) {
  if (!enable || !object || !a || PointEditToolBusy() || !EdgeEnd(object, a) || !TakesPointEdits(object))
    return nullptr;
  float unused;
  if (!InsertedPointHeight(object, a, y, &unused)) return nullptr;
  const float position[3] = {x, y, z};
  return InsertPointAfter(object, a, position);
}

// Zero means that points of this object cannot be deleted at all, not that it may become empty.
int32_t MinimumPointCount(const ObjectRecord* object) {
  if (!object || !TakesPointEdits(object)) return 0;
  switch (object->kind) {
    case ObjectKind::Wall: case ObjectKind::Pathway: case ObjectKind::Edging: case ObjectKind::Fence:
    case ObjectKind::Staircase: case ObjectKind::Railing:
      return 2;
    case ObjectKind::Floor: case ObjectKind::PropertyLine: case ObjectKind::GroundFill: case ObjectKind::Area:
    case ObjectKind::Topography: case ObjectKind::FloorCutout: case ObjectKind::Deck:
    case ObjectKind::FreehandRoof: case ObjectKind::Excavation: case 135: case ObjectKind::Dormer:
      return 3;
    case ObjectKind::Detail:
      if (object->subtype == 1) return 4;
      if (object->subtype >= 2 && object->subtype <= 4) return 3;
      if (object->subtype >= 5 && object->subtype <= 7) return 2;
      return 0;
    default: return 0;
  }
}

// Missing conditions and kinds without a minimum are refused silently; reaching the minimum is
// explained to the user.
bool DeleteOutlinePoint(ObjectRecord* object, OutlinePoint* point, bool enable) {
  if (!enable || !object || !point || !point->selected || RefusedMesh(object)) return false;
  int32_t minimum = MinimumPointCount(object);
  if (minimum == 0) return false;
  if (object->pointCount <= minimum) {
    std::string text = std::string(LookupUiText("Cannot Delete Point. This object must contain at least ")) +
                       std::to_string(minimum) + LookupUiText(" points.");
    RaiseMessage(ProgramTitle, text.c_str(), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return false;
  }
  if (object->firstChild && IsHostKind(object->kind)) {
    // Deleting a point ends two segments, the one starting at it and the one starting at the point
    // before. The first point wraps back to the last to find the latter.
    OutlinePoint* previous = point->prev ? point->prev : LastPoint(object);
    if (HasAttachmentAtPoint(object, point) || HasAttachmentAtPoint(object, previous)) {
      // A profile that does not ask goes on as if the user had answered yes.
      const int answer =
          !CurrentModelProfile().pointDeleteAsks
              ? IDYES
              : RaiseMessage(ProgramTitle,
                             LookupUiText("The wall segment contains one or more attached components that will "
                                          "be deleted.  Would you like to continue?"),
                             MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
      if (answer != IDYES) return false;
      // Attachments refer to their host point, so they go while that point is still in the
      // outline.
      DetachAttachmentsAtPoint(object, point);
      DetachAttachmentsAtPoint(object, previous);
    }
  }
  UnlinkOutlinePoint(object, point);
  // The count is already the lowered one: a closed wall of three points now has two, which cannot
  // enclose anything.
  if (object->kind == ObjectKind::Wall && object->pointCount < 3) object->closed = 0;
  RecordPointEdit("Remove Point");
  RebuildAfterPointEdit(object);
  return true;
}
