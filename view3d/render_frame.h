// The camera and state of the 3D view's render frames: the flags the render driver and the
// drawing code share, the field of view, the accumulation passes and their sub-pixel jitter,
// and the camera of one pass (perspective, or one of the four parallel views).
#pragma once

#include <cstdint>

struct DesignSettings;
struct LayerRecord;
struct GLUquadric;

// The render window's shared quadric (the light glows draw their volumes with it); null until the
// window made it.
extern GLUquadric* RenderQuadric;

// Set while a resize or a button click redraws: the glows are skipped.
extern uint8_t QuickRedraw;
// Whether the sky is drawn in interactive frames (off at the fastest walking speed).
extern uint8_t SkyEnabled;
// Set together by the Escape polls of long renders: the first stops the render (cleared by the
// render driver), the second survives for the image commands.
extern uint8_t RenderInterrupted;
extern uint8_t RenderCancelled;
// Set while an image command renders: Escape is not polled.
extern uint8_t RenderWithoutEscape;
// Set while the first accumulation pass draws.
extern uint8_t FirstAccumulationPass;
// Set while a frame is drawn.
extern uint8_t Render3DBusy;
// The photo-realistic render, the reflection pass, the mirror image and the light passes.
extern uint8_t PhotoRenderActive;
extern uint8_t ReflectionPassActive;
extern uint8_t MirrorRenderActive;
extern uint8_t LightPassActive;
// Set while the photo-realistic render's ambient pass draws: faces are shaded at brightness 1.2.
extern uint8_t DimAmbientBoost;
// Set while the sun stands steep in the photo-realistic render: plants show their top view.
extern uint8_t SteepSun;
// Set while a mirror pass draws the scene without the mirror.
extern uint8_t SceneWithoutMirrorPass;
// The height of the mirror plane of the mirror image in stored heights (its GL height is
// -MirrorPlane): a vertex y is drawn at y - 2 x MirrorPlane while MirrorRenderActive.
extern float MirrorPlane;
// The next render adds the reflection pass.
extern uint8_t ReflectionsRequested;
// A light's depth is being recorded into the light scene (items that cast no shadow are left
// out); the base render that reads the camera's depth without translucent items; a pass whose
// faces are all drawn plain white and untextured.
extern uint8_t CompilingLightScene;
extern uint8_t SkipTranslucentItems;
extern uint8_t PlainWhitePass;
// The field of view of the frame being drawn, degrees (60 before the first frame).
extern float CurrentFieldOfView;

// Sets a pass flag for the length of a scope and clears it again, on every way out.
class PassFlagScope {
 public:
  explicit PassFlagScope(uint8_t& flag) : flag_(flag) { flag_ = 1; }
  ~PassFlagScope() { flag_ = 0; }
  PassFlagScope(const PassFlagScope&) = delete;
  PassFlagScope& operator=(const PassFlagScope&) = delete;

 private:
  uint8_t& flag_;
};

// The field of view the settings give the camera mode: walk-through or the other two.
float FieldOfViewOf(const DesignSettings* s);
float FieldOfViewOfMode(const DesignSettings* s, int16_t mode);

// The cameras of the three modes framed on what the view shows, the faces of the render items:
// each keeps its angles and looks at the middle of the design (the fly-around and aerial
// views at its middle on the ground, the walk-through along its heading at its eye height) from
// as far as the whole design needs to fit the field of view, up and down and across at
// `aspect` (width over height), and no farther than kFramedDistanceLimit. False, with the
// cameras as they were, when nothing is built.
inline constexpr double kFramedDistanceLimit = 30000.0;
bool FrameCamerasOnDesign(DesignSettings* s, double aspect);

// The accumulation pass counts: 4, 8, 15 or 24. 0 reads as 8, any other value as the nearest
// count (the lower one on a tie).
int32_t NormalisedPassCount(int32_t stored);
// The sub-pixel jitter of pass `pass` of a final frame of `passes` passes (normalised first), in
// pixels.
struct JitterOffset {
  double x, y;
};
JitterOffset JitterForPass(int32_t passes, int32_t pass);
// The soft-shadow samples of a fixture in a final render of `passes` passes when they are fewer
// than the passes: 2, 3, 4 or 8 for 4, 8, 15 or 24 (4 for any other count), and the published
// jitter of sample `sample` of that many (2, 3, 4 or 8; none for another count or sample).
int32_t SoftShadowSampleCount(int32_t passes);
JitterOffset SoftShadowSampleJitter(int32_t samples, int32_t sample);

// The orthographic window of a parallel view (1..4) over the built objects of the visible floors:
// the horizontal span and the vertical shift of the model view. A design with no built objects
// has a fixed window of kEmptyParallelHalfSpan either side of the centre.
struct ParallelWindow {
  double left, right, shift;
};
inline constexpr double kEmptyParallelHalfSpan = 1200.0;
ParallelWindow ParallelViewWindow(int16_t view);

// The model-view turn, shift and zoom of a parallel view (the zoom byte brought to 1 when it is
// not above 0). Multiplied onto the current matrix.
void ApplyParallelCamera(DesignSettings* s, const ParallelWindow& window);
// The camera transform of a perspective frame for the camera mode, multiplied onto the current
// matrix.
void ApplyPerspectiveCamera(const DesignSettings* s);

// The walk-through eye stands on the floor at half its height (nothing without a floor).
void RecomputeEyeHeight(DesignSettings* s, const LayerRecord* floor);
// The walk-through camera framed on the design: in front of the built objects of the shown floors
// (beyond their largest z, looking along -z at their middle), the eye on the working floor, as far
// off as the field of view needs to take their whole width and height. Animation paths, which the
// 3D view does not show, are left out. False, the camera as it was, when nothing is built.
bool FrameWalkCameraOnDesign(DesignSettings* s, const LayerRecord* workingFloor);

// Draws `draw` in the rendering style: style 1 as lines, style 6 as lines then filled behind its
// edges (polygon offset 1, 1), others filled.
void DrawInRenderStyle(int16_t style, void (*draw)());

// Viewport and camera of one pass of a final frame. In a parallel view the orthographic window is
// loaded, shifted by the jitter; in perspective only the camera is multiplied onto the model view
// that the caller set. Then the ground. Reads the viewport the caller set.
void SetupRenderFrameCamera(double fieldOfView, double aspect, double jitterX, double jitterY, double focus);
