/*
 * Works out the elevation at which a support carries an object, writes it into the object in the
 * form its kind keeps, and rebuilds the object's geometry. ElevateObjectToSupport first refreshes
 * the object's extents, then TargetElevation turns the support and the surface flag into one
 * height, and a switch on the object's kind applies it. Cut-outs, decks and floors derive their
 * height from the support directly, walls and railings move their outline points, and groups go
 * through ElevateGroup. The panes and the plan view are refreshed only after a case has succeeded,
 * since refused pairs return early.
 */
#include "pages/elevation_support.h"

#include <algorithm>
#include <cmath>

#include "builders/custom_ceiling.h"
#include "builders/structure_builders.h"
#include "builders/wall_attachments.h"
#include "builders/wall_builder.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "pages/properties_pane.h"
#include "plan/plan_canvas.h"
#include "plan/supporting_objects.h"
#include "services/shell_requests.h"
#include "view3d/object_outline.h"
#include "view3d/render_items.h"

namespace {

constexpr int32_t kExteriorWall = 54;
constexpr int32_t kCustomCeilingGroup = 185;
constexpr int32_t kDeckCutout = 51;
// Marks "no shape found"; heights are compared against it with >, so a real height has to lie
// above -32000.
constexpr float kNoHeight = -32000.0f;

bool HasWorkingFloor() { return ActiveDesign && ActiveSettings() && ActiveDesign->workingFloor; }

// Counts from 1, while kindValues counts from 0: Value(o, 3) reads kindValues[2], the slot the
// cut-out case writes below.
float Value(const ObjectRecord* o, int n) { return o->kindValues[n - 1]; }

bool IsCustomCeiling(const ObjectRecord* o) { return o->kind == ObjectKind::Group && o->material1 == kCustomCeilingGroup; }

// The highest ceiling shape of the group over the plan point, relative to the group; kNoHeight
// when none lies over it.
float CeilingHeightOver(const ObjectRecord* ceiling, float x, float z, const DesignSettings* s) {
  float highest = kNoHeight;
  for (const ObjectRecord* c = ceiling->firstChild; c; c = c->next) {
    // A beam's outline is its centre line: its band is what an object stands on.
    const bool over = c->subtype == 182 ? BeamFootprintHitTest(x, z, c) : IsPointInObjectOutline(x, z, c);
    if (!over) continue;
    float h;
    switch (c->subtype) {
      case 180: case 181: h = c->elevation + Value(c, 3); break;
      case 182: h = c->elevation; break;
      case 186: case 187: {
        const OutlinePoint* a = c->firstPoint;
        // The fourth outline point, or null when the outline is shorter; half then stays 0 and the
        // shape counts as flat at its own elevation.
        const OutlinePoint* d = a && a->next && a->next->next ? a->next->next->next : nullptr;
        float half = 0;
        if (d) {
          const float dx = d->position[0] - a->position[0], dz = d->position[2] - a->position[2];
          half = std::sqrt(dx * dx + dz * dz) / 2;
        }
        // Half the distance from the first to the fourth point is the run, and width is the rise
        // per 12 of run. Points 240 apart with width 6 give 120 * 6 / 12 = 60 plan points,
        // converted to design units before being added to the elevation.
        h = c->elevation + PlanPointsToDesign(half * c->width / 12.0f, s, 0);
        break;
      }
      default: h = c->elevation + Value(c, 1); break;
    }
    highest = std::max(highest, h);
  }
  return highest;
}

// The elevation the object is to take on the support.
float TargetElevation(const ObjectRecord* object, const ObjectRecord* support, bool surface,
                      const DesignSettings* s) {
  const float e = support->elevation;
  // The base of a deck counts as 6 below its top: at elevation 0 and height 30 the surface gives
  // 30 and the base 24.
  if (support->kind == ObjectKind::Deck) return surface ? e + Value(support, 1) : e + Value(support, 1) - 6;
  if (support->kind == ObjectKind::Wall || support->kind == ObjectKind::Floor) return surface ? e + Value(support, 3) : e;
  if (IsCustomCeiling(support)) {
    // The middle of the object's box in plan decides which ceiling shape counts, so the box must
    // be up to date before this runs.
    const float x = (object->box[1] + object->box[4]) / 2, z = (object->box[2] + object->box[5]) / 2;
    const float h = CeilingHeightOver(support, x, z, s);
    // With no shape over the centre, the group's own elevation serves; adding the sentinel instead
    // would sink the object by 32000.
    return h > kNoHeight ? e + h : e;
  }
  return e;
}

bool OnFloorOrWall(const ObjectRecord* s) { return s->kind == ObjectKind::Wall || s->kind == ObjectKind::Floor; }

// Applies t to a group by its subtype first, then by its item code, and last as a group of plain
// parts. False means the group is none of these and its elevation is untouched.
bool ElevateGroup(ObjectRecord* g, float t, bool surface, const DesignSettings* s) {
  g->rebuild3D = 0;
  if (g->subtype == 111 || g->subtype == 136) {
    g->elevation = t;
  } else if (g->subtype == kSubtypeMeshGroup) {
    // Off the surface, the mesh hangs with its top at t: its height, taken from the box in plan
    // points, is converted and subtracted.
    g->elevation = surface ? t : t - PlanPointsToDesign(g->box[3] - g->box[0], s, 0);
  } else if (IsSupportedItemCode(g->material1)) {
    // Some items sit off the target. With t = 96, code 79 goes to 96.1 on the surface and 95.9 at
    // the base, code 120 to 96.5 or 96, and code 148 to 92 either way.
    switch (g->material1) {
      case 79: g->elevation = surface ? t + 0.1f : t - 0.1f; break;
      case 120: g->elevation = surface ? t + 0.5f : t; break;
      case 148: g->elevation = t - 4; break;
      default: g->elevation = t; break;
    }
  } else {
    if (!IsPlainPartGroup(g)) return false;
    g->elevation = t;
    // The parts are shifted inside the group after its elevation is set, with the flag reversed:
    // true stands for the base. This path returns without the tree rebuild used for the other
    // groups.
    ShiftChildrenToBase(g, !surface);
    return true;
  }
  RebuildObjectTree3D(g);
  return true;
}

}  // namespace

bool ElevateObjectToSupport(ObjectRecord* object, ObjectRecord* support, uint8_t surface) {
  if (!object || !support || object == support || !HasWorkingFloor()) return false;
  const DesignSettings* s = ActiveSettings();
  // Must come before TargetElevation and ElevateGroup, which both read the object's box.
  RecomputeObjectExtents(object);
  const float t = TargetElevation(object, support, surface != 0, s);
  const float e = support->elevation;
  const bool onDeck = support->kind == ObjectKind::Deck;
  switch (object->kind) {
    case ObjectKind::FloorCutout:
      if (OnFloorOrWall(support)) {
        object->elevation = e;
        object->kindValues[2] = Value(support, 3);
      } else if (onDeck) {
        // A cut-out in a deck covers its top 6 whatever the surface flag says: for a deck at 0
        // with height 30 it starts at 24 and is 6 thick, ending at 30.
        object->elevation = e + Value(support, 1) - 6;
        object->kindValues[2] = 6;
      } else {
        return false;
      }
      object->rebuild3D = 0;
      RebuildFloor(object);
      UpdateObject3D(object);
      break;
    case ObjectKind::Deck:
      if (support->kind == ObjectKind::Floor) object->elevation = e + Value(support, 3);
      else if (onDeck) object->elevation = e + Value(support, 1);
      else return false;
      RebuildDeck(object);
      UpdateObject3D(object);
      break;
    case ObjectKind::Floor:
      if (OnFloorOrWall(support)) object->elevation = e + Value(support, 3);
      else if (onDeck) object->elevation = e + Value(support, 1);
      else return false;
      RebuildFloor(object);
      UpdateObject3D(object);
      break;
    case ObjectKind::Wall:
      if (object->subtype == kExteriorWall) return false;
      // Only selected points take the new height, so one end of a wall can be raised while the
      // other stays.
      for (OutlinePoint* p = object->firstPoint; p; p = p->next)
        if (p->selected) p->elevation = t;
      RebuildWall(object);
      // Runs after RebuildWall, so the attachments are fitted to the wall at its new height.
      FitWallAttachments(object);
      UpdateObject3D(object);
      break;
    case ObjectKind::Staircase: case ObjectKind::Railing: {
      object->rebuild3D = 0;
      float lowest = 0;
      bool any = false;
      for (OutlinePoint* p = object->firstPoint; p; p = p->next) {
        // The first point seeds the minimum; starting from the initial 0 would give a wrong lowest
        // for points that all lie above 0.
        lowest = any ? std::min(lowest, p->elevation) : p->elevation;
        any = true;
      }
      // Shifting all points by the same amount keeps the slope: points at 10 and 40 with t = 100
      // move by 90 to 100 and 130.
      for (OutlinePoint* p = object->firstPoint; p; p = p->next) p->elevation += t - lowest;
      RebuildRailing(object);
      UpdateObject3D(object);
      break;
    }
    case ObjectKind::Group:
      if (!ElevateGroup(object, t, surface != 0, s)) return false;
      break;
    default:
      return false;
  }
  UpdatePropertiesPane(1);
  SelectPlanObject(support, 2, true);
  InvalidatePlanView();
  if (ActiveDesign) RefreshElevationPane(ActiveSettings(), ActiveDesign->firstFloor, true);
  return true;
}
