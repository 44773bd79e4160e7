/*
 * Each function hands its arguments to a shared builder through AsAnimatorCall, which puts the
 * animator's profile in force for that one call, so the geometry itself is kept elsewhere. Only
 * the door leaf adds logic of its own: a style check and a search for the part it appended.
 */
#include "apps/animator/engine/opening_and_ceiling_builds.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "builders/custom_ceiling.h"
#include "builders/door_leaves.h"
#include "builders/door_window_styles.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "view3d/trim_profiles.h"

ObjectRecord* BuildDoorModelFor508ForDadaraza(ObjectRecord* door, OpeningData* data) {
  if (!door || !data || data->style != kStyleFrenchDoor) return nullptr;
  // Null for an empty list, so a first part ever appended still differs from the earlier tail.
  const auto last = [data] {
    ObjectRecord* part = data->bodyParts;
    while (part && part->next) part = part->next;
    return part;
  };
  // Must be read before the build, which appends to this same list.
  const ObjectRecord* before = last();
  // The leaf line's points snap to the nearest whole unit with halves up, the same step on both
  // sides of the origin.
  AsAnimatorCall(BuildFrenchDoorLeafPartsRounded, door, data, LeafRounding::kHalvesUp);
  ObjectRecord* after = last();
  // With a lining already listed and ten leaf parts added, the tail moves from the lining to the
  // tenth part; an unmoved tail means nothing was built.
  return after != before ? after : nullptr;
}

// The caller must adopt or free the returned plane.
ObjectRecord* BuildCeilingCapPlaneForDadaraza(const ObjectRecord* outline) {
  return AsAnimatorCall(BuildCeilingCapPlane, outline);
}
ObjectRecord* BuildCeilingDropPlaneForDadaraza(const ObjectRecord* outline) {
  return AsAnimatorCall(BuildCeilingDropPlane, outline);
}
// The parts hang from the ceiling's kindData.
bool BuildDomeOrBarrelCeilingShapeForDadaraza(ObjectRecord* ceiling) {
  return AsAnimatorCall(BuildBarrelOrDomeVault, ceiling);
}

void BuildTrimProfileForAddOns(OpeningData* data, ObjectRecord* path, const float* profile, int n, float angle,
                               float cx, float cy, float cz, float h, float E, uint8_t back) {
  // Six floats run side by side, so a swapped pair would still compile.
  AsAnimatorCall(BuildOpeningTrimSweep, data, path, profile, n, angle, cx, cy, cz, h, E, back);
}
void BuildTrimSweepFacesForDadaraza(OpeningData* data, ObjectRecord* rings, ObjectRecord* path, const float* depths,
                                    float angle, float cx, float cy, float cz, float h, float E, uint8_t back) {
  AsAnimatorCall(BuildTrimSweepFaces, data, rings, path, depths, angle, cx, cy, cz, h, E, back);
}
