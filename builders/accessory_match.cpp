/*
 * Reads the opening once, derives one target width, height and elevation from it, and writes these
 * into the selected accessories among the children of the working floor's walls. The opening is
 * only read and may belong to another wall. Fitting and reporting wait until a wall's child loop
 * is done, so they run once per wall however many accessories changed.
 */
#include "builders/accessory_match.h"

#include "builders/wall_attachments.h"
#include "core/records/design.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/selection.h"
#include "core/text/units.h"

bool MatchAccessoriesToOpening(ObjectRecord* opening) {
  DesignRecord* design = ActiveDesign;
  const DesignSettings* s = design ? design->settings : nullptr;
  LayerRecord* floor = design ? design->workingFloor : nullptr;
  if (!s || !floor || !opening || !opening->kindData) return false;
  if (opening->kind != ObjectKind::Door && opening->kind != ObjectKind::Window) return false;
  const auto* o = static_cast<const OpeningData*>(opening->kindData);
  // Only the trim is kept in the design's unit; the opening's other measures are already plan
  // points, as are the added 4 and 1.
  const float trim = DesignToPlanPoints(o->trimWidth, s, 0);
  const float width = o->width + 2.0f * trim + 4.0f;
  const float height = o->height + 3.0f * trim;
  const float elevation = o->elevation + o->height + trim + 1.0f;
  bool any = false;
  for (ObjectRecord* wall = floor->firstObject; wall; wall = wall->next) {
    if (wall->kind != ObjectKind::Wall) continue;
    bool changed = false;
    for (ObjectRecord* c = wall->firstChild; c; c = c->next) {
      if (c->kind != ObjectKind::WallAccessory || !c->kindData || !HasSelectedPoint(c)) continue;
      auto* a = static_cast<OpeningData*>(c->kindData);
      a->width = width;
      a->height = height;
      a->elevation = elevation;
      // Set even when the accessory already had these measures, so a repeated call refits the wall
      // and returns true again.
      changed = true;
    }
    if (!changed) continue;
    FitWallAttachments(wall);
    RaiseObjectsChanged(wall, kChangeUpdate3D | kChangeRepaintPlan);
    any = true;
  }
  return any;
}
