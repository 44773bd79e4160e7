// The animator's light and shadow render, mirrors and the sun's box: the editor's routines under
// the animator's profile. Its differences are profile rows: the final passes summed off screen
// and returned once (a stopped render as bright as a finished one), no mask picture, the waiting
// keys left to its own poll, the ground drawn before the items, fewer soft-shadow samples than
// passes, a light's viewer the orbit point only while flying, the cancel asked before every row
// and pixel, the mirrors' viewer, one plain pass for the mirrored frames, no reflection text,
// exact mirror heights, the cut from above kept at the slider's height, and no timing written.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;
struct LayerRecord;
struct MeshPart;
struct ObjectRecord;
struct OutlinePoint;
struct StepWalk;
struct RenderFace;
struct RenderItem;

void RenderPhotoRealisticForDadaraza();
int RenderLightPassesForDadaraza(int32_t lightPassCount);
int32_t CountLightPassesForDadaraza(int32_t sunTiles);
void RenderBaseImageToBitmapForDadaraza();
void RenderFinalImageToBitmapForDadaraza();

void RenderLightShadowPassForDadaraza(DesignSettings* s, float elevation, float x, float z, float pitch,
                                      float heading, uint8_t directional, float fieldOfView, int32_t falloff,
                                      float intensity, int16_t kind);
void RenderPointLightPassesForDadaraza(DesignSettings* s, float elevation, float x, float z, float intensity,
                                       uint8_t up, uint8_t down);
void DrawSceneFromLightForDadaraza(uint8_t directional, float x, float z, float heading, float pitch,
                                   float elevation, float fieldOfView);
// The eye's offset from the light (x, y, z).
void ComputeLightEyePointForDadaraza(float x, float z, float pitch, float heading, int16_t kind, float eye[3]);
float LightFalloffForDadaraza(float x, float y, RECT window, int32_t count, int16_t mode);

void BuildSunDepthMapForDadaraza();
void ApplySunShadowForDadaraza();

// Nonzero when the pass ran.
int RenderReflectionsForDadaraza();
bool RenderMirrorReflectionForDadaraza(ObjectRecord* mirror, MeshPart* part, float blend, float height);
void SetupMirrorViewFrameForAddOns();
void UpdateReflectionProgressForDadaraza();
bool IsFaceInReflectionRangeForDadaraza(RenderItem* item, RenderFace* face);

void ComputeSceneExtents3DForDadaraza(LayerRecord* first, float box[4]);
void ReadSceneDepthWorldPointsForDadaraza(float box[4]);
bool AnyValueBelowOneForDadaraza(int32_t stride, int32_t c0, int32_t c1, int32_t r0, int32_t r1,
                                 const float* values);
void ComputeCutawayClipPlaneForAddOns();
// One curved edge p -> q of a staircase (its steps one tread apart, walked on by `walk` until the
// rise reaches `total`) or of a railing (its balusters and rail pieces), sampled at 6 or 8 times
// the curve steps, 10 times without design settings.
void SampleStairCurveForDadaraza(ObjectRecord* staircase, const OutlinePoint* p, const OutlinePoint* q,
                                 StepWalk* walk, float total);
void SampleRailingCurveForDadaraza(ObjectRecord* railing, const OutlinePoint* p, const OutlinePoint* q);

// The kinds the animator's sun box leaves out beyond the editor's: its stair and railing
// outlines (137, 138), its plan-only kind 143 and the animation paths (153).
bool SceneExtentsLeaveOutForDadaraza(int16_t kind);
// One step of the render's progress bar in the frame's status bar, over the light render's count.
void ShowPhotoRenderProgressForDadaraza();
