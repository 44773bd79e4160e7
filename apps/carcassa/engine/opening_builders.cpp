/*
 * Runs the engine's own builders with Carcassa's profile in force, so one set of builders serves
 * both programs and differs only where the profile does. The wrappers hand their arguments
 * unchanged to AsCabinet, except the trim sweep, which drops two.
 */
#include "apps/carcassa/engine/opening_builders.h"

#include "apps/carcassa/model/carcassa_profile.h"
#include "builders/door_window_model.h"
#include "builders/wall_fixtures.h"
#include "core/program/profile_scope.h"
#include "view3d/roof_linings.h"
#include "view3d/trim_profiles.h"
#include "view3d/wall_trims.h"

namespace {
// Runs one of the engine's builders under Carcassa's profile.
template <typename Build>
void AsCabinet(Build build) {
  // The profile holds until this scope ends, so the builder has to finish inside build(); work put
  // off until later would run under the caller's profile.
  ScopedProgramProfile cabinet(CarcassaProfile());
  build();
}
}  // namespace

void BuildDoorWindowModelForCabinet(ObjectRecord* opening) {
  AsCabinet([=] { BuildDoorWindowModel(opening); });
}

void BuildWallAccessoryModelForCabinet(ObjectRecord* accessory) {
  AsCabinet([=] { BuildAccessoryFace(accessory); });
}

void BuildOpeningAttachment3DForCabinet(OpeningData* opening, float wallAngle, float heightOffset, uint8_t fit) {
  AsCabinet([=] { BuildOpeningRevealFaces(opening, wallAngle, heightOffset, fit); });
}

void ExtrudeTrimProfileForCabinet(WallSideRecord* trim, const OutlineVertex* start, const OutlineVertex* end,
                                  const float* profile, int count, float textureSize, int16_t side, OutlinePoint*,
                                  uint8_t) {
  // With a null host point the sweep caps both ends; given a real one, the engine may mitre the
  // joints instead.
  AsCabinet([=] { SweepWallTrimSegment(trim, start, end, profile, count, textureSize, side, nullptr, 0); });
}

void AddTrimFaceRenderItemForCabinet(RoofAttachmentData* attachment, OutlineVertex* vertices, int32_t count,
                                     int16_t side, uint8_t mitre) {
  AsCabinet([=] { AddRoofOpeningFace(attachment, vertices, count, side, mitre); });
}
