/*
 * Passes the animator's photo render, light, mirror, sun-box and curve-sampling calls on to the
 * editor's routines, mostly through AsAnimatorCall, so that they run under the animator's profile.
 * The work done here besides is small: byte flags become bools, an eye array becomes three
 * pointers, a bool result becomes 1 or 0. Two of the entries share the progress state: the
 * light-pass count sets the bar's total and clears its done value, and the progress step then
 * advances ProgressCount and copies it to the bar. The count therefore belongs before the first
 * step.
 */
#include "apps/animator/engine/photo_render_entries.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/engine/render_progress.h"
#include "builders/railing_builder.h"
#include "builders/staircase_builder.h"
#include "core/records/outline.h"
#include "view3d/cutaway_plane.h"
#include "view3d/light_fixtures.h"
#include "view3d/reflection_filters.h"
#include "window3d/photo_render.h"
#include "window3d/reflections.h"

void RenderPhotoRealisticForDadaraza() { AsAnimatorCall(RenderPhotoRealistic); }
// The result is 0 whatever the passes did, so a caller can't tell a stopped render from a finished
// one by it.
int RenderLightPassesForDadaraza(int32_t lightPassCount) {
  AsAnimatorCall(RenderLightPasses, lightPassCount);
  return 0;
}
int32_t CountLightPassesForDadaraza(int32_t sunTiles) {
  const int32_t steps = AsAnimatorCall(CountLightPasses, sunTiles);
  // ProgressTotal is read only after the count has run, so the bar takes over the total of this
  // render and not the last one's. A fixture with one beam and four ambient views, for example,
  // counts 5 steps.
  RenderProgressTotal = ProgressTotal;
  RenderProgressDone = 0;
  return steps;
}
void RenderBaseImageToBitmapForDadaraza() { AsAnimatorCall(RenderBaseImageToBitmap); }
void RenderFinalImageToBitmapForDadaraza() { AsAnimatorCall(RenderFinalImageToBitmap); }

void RenderLightShadowPassForDadaraza(DesignSettings* s, float elevation, float x, float z, float pitch,
                                      float heading, uint8_t directional, float fieldOfView, int32_t falloff,
                                      float intensity, int16_t kind) {
  // A nonzero byte of any value counts as directional: 1 and 2 act alike.
  AsAnimatorCall(RenderLightShadowPass, s, elevation, x, z, pitch, heading, directional != 0, fieldOfView, falloff,
                 intensity, kind);
}
void RenderPointLightPassesForDadaraza(DesignSettings* s, float elevation, float x, float z, float intensity,
                                       uint8_t up, uint8_t down) {
  AsAnimatorCall(RenderAmbientLightViews, s, elevation, x, z, intensity, up != 0, down != 0);
}
void DrawSceneFromLightForDadaraza(uint8_t directional, float x, float z, float heading, float pitch,
                                   float elevation, float fieldOfView) {
  AsAnimatorCall(DrawSceneFromLight, directional != 0, x, z, heading, pitch, elevation, fieldOfView);
}
void ComputeLightEyePointForDadaraza(float x, float z, float pitch, float heading, int16_t kind, float eye[3]) {
  // The three results go straight into the caller's array, which must have room for three floats.
  AsAnimatorCall(ComputeLightEyePoint, x, z, pitch, heading, kind, &eye[0], &eye[1], &eye[2]);
}
float LightFalloffForDadaraza(float x, float y, RECT window, int32_t count, int16_t mode) {
  // The address is that of this call's own copy of the rectangle, so the caller's window can't
  // change. In a 100 x 100 window, mode 1 at (75, 50) gives 0.5 for a count of 0 and 0.25 for a
  // count of 1.
  return LightFalloff(x, y, &window, count, mode);
}

void BuildSunDepthMapForDadaraza() { AsAnimatorCall(BuildSunShadowMap); }
void ApplySunShadowForDadaraza() { AsAnimatorCall(ApplySunShadowTest); }

int RenderReflectionsForDadaraza() { return AsAnimatorCall(RenderReflections) ? 1 : 0; }
bool RenderMirrorReflectionForDadaraza(ObjectRecord* mirror, MeshPart* part, float blend, float height) {
  return AsAnimatorCall(RenderMirrorReflection, mirror, part, blend, height);
}
void SetupMirrorViewFrameForAddOns() { AsAnimatorCall(SetupMirrorViewFrame); }
void UpdateReflectionProgressForDadaraza() { AsAnimatorCall(UpdateReflectionProgress); }
bool IsFaceInReflectionRangeForDadaraza(RenderItem* item, RenderFace* face) {
  return AsAnimatorCall(IsFaceInReflectionRange, item, face);
}

void ComputeSceneExtents3DForDadaraza(LayerRecord* first, float box[4]) {
  AsAnimatorCall(ComputeSceneExtents3D, first, box);
}
void ReadSceneDepthWorldPointsForDadaraza(float box[4]) { AsAnimatorCall(ReadSceneDepthWorldPoints, box); }
bool AnyValueBelowOneForDadaraza(int32_t stride, int32_t c0, int32_t c1, int32_t r0, int32_t r1,
                                 const float* values) {
  return AnyValueBelowOne(stride, c0, c1, r0, r1, values);
}
void ComputeCutawayClipPlaneForAddOns() { AsAnimatorCall(ComputeCutawayClipPlane); }

// The two points are sampled as copies, so that no step of the builders can touch the outline
// they came from.
void SampleStairCurveForDadaraza(ObjectRecord* staircase, const OutlinePoint* p, const OutlinePoint* q,
                                 StepWalk* walk, float total) {
  // Both ends are needed for an edge, and the copies below read through the pointers, so a missing
  // end samples nothing and leaves the walk as it was.
  if (!p || !q) return;
  const OutlinePoint from = *p, to = *q;
  AsAnimatorCall(SampleStairEdge, staircase, &from, &to, walk, total);
}
void SampleRailingCurveForDadaraza(ObjectRecord* railing, const OutlinePoint* p, const OutlinePoint* q) {
  if (!p || !q) return;
  const OutlinePoint from = *p, to = *q;
  AsAnimatorCall(SampleRailingEdge, railing, &from, &to);
}

// True means left out. The kinds are matched singly, not as a range: 139 to 142 lie between listed
// kinds and still answer false.
bool SceneExtentsLeaveOutForDadaraza(int16_t kind) { return kind == 137 || kind == 138 || kind == 143 || kind == 153; }

void ShowPhotoRenderProgressForDadaraza() {
  ++ProgressCount;
  RenderProgressTotal = ProgressTotal;
  // The count is raised first and the bar shows one less, the steps finished before this one: from
  // a ProgressCount of 0 with a total of 5, the first call shows 0 and the fifth shows 4. Call it
  // once for a step, as a further call moves the bar on.
  RenderProgressDone = ProgressCount - 1;
  ShowRenderProgressForAddOns();
}
