/*
 * Hands each refit to the editor's own builder through AsAnimatorCall, so that it runs under the
 * animator's profile. The cursor step at the end stands apart and depends on the active settings.
 */
#include "apps/animator/engine/wall_refits.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "builders/roof_fitting.h"
#include "builders/structure_builders.h"
#include "builders/wall_attachments.h"
#include "builders/wall_builder.h"
#include "builders/wall_join.h"
#include "builders/wall_links.h"
#include "core/records/design.h"
#include "plan/plan_lines.h"

ObjectRecord* RebuildWallBodyForAddOns(ObjectRecord* object) { return AsAnimatorCall(RebuildWall, object); }
// A null wall gives null here, without reaching the builder.
ObjectRecord* BuildWallBodyForDadaraza(ObjectRecord* w) { return w ? AsAnimatorCall(BuildWallBody, w) : nullptr; }
int FitWallAttachmentsForAddOns(ObjectRecord* wall) { return AsAnimatorCall(FitWallAttachments, wall); }
void FitRoofAttachmentsForDadaraza(ObjectRecord* roof) { AsAnimatorCall(FitRoofAttachments, roof); }
int16_t CheckDeckStepsFitForDadaraza(ObjectRecord* deck) { return AsAnimatorCall(CheckDeckSteps, deck); }
// A step 36 wide centred on a straight side of 120 adds points at 42 and 78 between start and end.
void FlattenDeckEdgeForDadaraza(ObjectRecord* deck, OutlinePoint* start, OutlinePoint* end) {
  AsAnimatorCall(FlattenDeckEdge, deck, start, end);
}

// Go on with the returned wall only: the join may have freed the other.
ObjectRecord* JoinWallsAtEndsForDadaraza(ObjectRecord* a, OutlinePoint* endA, ObjectRecord* b, OutlinePoint* endB) {
  return AsAnimatorCall(JoinWallsAtEnds, a, endA, b, endB);
}

void RepositionWallLinkedObjectForAddOns(ObjectRecord* object, ObjectRecord* wall) {
  AsAnimatorCall(RepositionWallLinkedObject, object, wall);
}

void FindNearestWallSegmentForDadaraza(const float* start, float* end, LayerRecord* floor, const OutlinePoint* a,
                                       const OutlinePoint* b) {
  AsAnimatorCall(FindNearestWallSegment, start, end, floor, a, b);
}

// Without active settings, or with the crosshairs off, the cursor is left as it is.
void ShowCursorForRefitMessage() {
  if (const DesignSettings* s = ActiveSettings(); s && s->crossHairsShown) SetCursorVisible(true);
}
