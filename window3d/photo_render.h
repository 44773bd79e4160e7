// The light and shadow render ("3D Shadows"): a dark base picture and a bright one are mixed pixel
// by pixel by a light map that the sun and every switched-on fixture fill, each light only where
// nothing stands between it and the pixel (a depth image drawn from the light). In final quality
// the whole light render runs once per jittered pass and the passes are summed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;

// Progress of the render: steps shown and steps expected.
extern int32_t ProgressCount;
extern int32_t ProgressTotal;

void RenderPhotoRealistic();
// One light render for the current camera: the pictures, the sun, the fixtures, the mix.
void RenderLightPasses(int32_t lightPassCount);
void FreePhotoRenderBuffers();
// The three plain pictures of one light render, drawn over the frame as it stands: the base one
// (drawn twice, the second time without translucent items for the camera's depths), the lit one
// at brightness 2.5, read into its picture (when that cannot be allocated the memory message is
// shown once a render, and the render goes on without the lights' mix), and the mask, read into
// the mask picture when the light render allocated one.
void RenderBaseImageToBitmap();
void RenderFinalImageToBitmap();
void RenderMaskImage();
// While set, the lit picture cannot be allocated, as if memory had run out.
void RefuseLitPictureAllocation(bool refuse);
// Sets the progress total for a sun map of `sunTiles` tiles and starts the count again; returns
// the fixtures' steps.
int32_t CountLightPasses(int32_t sunTiles);
void ShowRenderProgress();
// Whether the render stops: Escape pressed now or before.
bool CheckRenderEscape();

// A benchmark's measure of what the cancel check costs: a frame of width x height whose camera
// and light see the same square, every pixel within the light's reach, its world points kept as
// for a light after the first of a pass; its pixel test (every pixel tested, the cancel check
// before every row and every pixel when `eachPixel`), giving the pixels lit or -1 when a cancel
// stopped it; and the frame's buffers freed.
void PrepareSquareLightFrame(int width, int height);
int32_t TestLightPixelsOfSquareFrame(bool eachPixel);
void FreeSquareLightFrame();

// One light view: the depth image drawn from the light, then every camera pixel the light reaches
// gets its share in the light map (or, in the ambient views, in the ambient buffer).
void RenderLightShadowPass(DesignSettings* s, float elevation, float x, float z, float pitch, float heading,
                           bool orthographic, float fieldOfView, int32_t falloffCount, float intensity,
                           int16_t lightKind);
// The offset of the eye point the depth image is drawn from, against the light's true position.
void ComputeLightEyePoint(float x, float z, float pitch, float heading, int16_t lightKind, float* dx, float* dy,
                          float* dz);
void DrawSceneFromLight(bool orthographic, float x, float z, float heading, float pitch, float elevation,
                        float fieldOfView);
void SetupLightViewFrame(bool orthographic, float x, float z, float heading, float pitch, float elevation,
                         float fieldOfView);

// A fixture's plan rotation in degrees (kinds 147 and 148 aim their beams by it): how far its
// light part's first edge has turned from the same edge of the kind's built-in plan symbol; 0
// when either has no edge.
float FixturePlanRotation(const struct ObjectRecord* light);
// The ambient views of one fixture, down and/or up.
void RenderAmbientLightViews(DesignSettings* s, float elevation, float x, float z, float intensity, bool up, bool down);
void RenderWallLightPass(struct ObjectRecord* wall, struct ObjectRecord* fixture);

void BuildSunShadowMap();
void ApplySunShadowTest();
// The sun map's tile count for a quality (-1: by the fitted half width), lowered until the map
// of tiles x tiles windows of w x h fits in 2^26 floats.
int32_t SunMapTiles(int32_t quality, float halfWidth, int32_t w, int32_t h);

// The factor the accumulation of a final render is returned with when `summed` of its `passes`
// passes were added (each at 1 / passes): passes / summed, so that a stopped render is as bright
// as a finished one; 1 when all or none were.
float FinishedPassesWeight(int32_t passes, int32_t summed);

// The sun's box of the scene (min z, min x, max z, max x): the built one over every floor's
// objects that cast shadows (all 0 when none does), and the one the camera sees of the ground
// and the scene in the depth buffer of the current light render (left at 32000 / -32000 when it
// sees nothing).
void ComputeSceneExtents3D(struct LayerRecord* first, float box[4]);
void ReadSceneDepthWorldPoints(float box[4]);

// One channel of the mix: base + (bright - base, none when darker) x light, within 255.
uint8_t ComposeLitChannel(uint8_t base, uint8_t bright, float light);
// The low shadow quality's fill: every pixel off the checkerboard (the tested pixels of row i
// start at column i mod 2) takes the mean of its tested neighbours inside the window, added to
// the light map when above 0.
void FillCheckerboardGaps(const float* tested, int32_t width, int32_t height, float* lightMap);
// Adds the ambient views' light to the light map (l + m (1 - l), m / passes over the passes of a
// final render) and clears the ambient buffer where it did.
void MergeAmbientLight(float* ambient, float* lightMap, size_t pixels, int32_t passes);

// The bytes the render's working images hold now (and 1 for a kept light scene list): none
// between renders.
size_t PhotoRenderBytesHeld();
// True while the sun's depth map is drawn tile by tile (the progress bar's and a cancel's stage).
bool SunMapBeingDrawn();
// True while the switched-on fixtures are walked, each with its light passes.
bool FixturePassesRunning();

// Where a light render's time goes: the scene drawn (pictures, mask, light views, refill), the
// frame read back, and the work done per pixel. Filled while a meter is set (the benchmark sets
// one with its clock); each draw is finished before its time is taken.
struct PhotoRenderShares {
  double sceneDraws = 0, readBacks = 0, pixelWork = 0;
};
void SetPhotoRenderMeter(PhotoRenderShares* shares, double (*nowSeconds)());
