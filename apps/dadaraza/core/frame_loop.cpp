/*
 * Plays the active paths by moving the design's walk camera and rendering one picture per step.
 * For each segment between two key points, a first WalkSegment pass counts the steps and a second
 * gives the positions, while heading, eye height and pitch are spread over that count. The camera
 * lives in the shared design settings, so KeptView must copy them before the first change. Running
 * raises the two shared flags for the same span, and both objects undo their work on each way out,
 * a stop by Escape included.
 */
#include "apps/dadaraza/core/frame_loop.h"

#include <cmath>

#include "apps/dadaraza/core/frame_plan.h"
#include "apps/dadaraza/core/path_records.h"
#include "apps/dadaraza/view3d/final_frames.h"
#include "apps/dadaraza/view3d/render_progress.h"
#include "core/command_ids.h"
#include "core/design.h"
#include "core/units.h"
#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/view3d_window.h"
#include "services/vivascope_status_bar.h"

VideoSettings Video;
uint8_t AnimationRunning = 0;

namespace {

constexpr float kPi = 3.14159265358979f;

// What a walk-through changes, put back however it ends.
struct KeptView {
  // Copies the values at construction; the destructor writes the same set back, so a setting newly
  // changed by the walk-through has to be added in both places. The settings must outlive this
  // object.
  explicit KeptView(DesignSettings* s)
      : s(s), x(s->walkViewerX), z(s->walkViewerZ), heading(s->walkHeading), eye(s->eyeElevation),
        pitch(s->walkPitch), style(s->RenderStyle), passes(s->finalQualityLevel), hidden(s->DisplayToggles3D),
        shadows(s->shadowPass), quality(s->ShadowQuality), seeThrough(s->seeThrough) {}
  ~KeptView() {
    s->walkViewerX = x, s->walkViewerZ = z, s->walkHeading = heading, s->eyeElevation = eye, s->walkPitch = pitch;
    s->RenderStyle = style, s->finalQualityLevel = passes, s->DisplayToggles3D = hidden, s->shadowPass = shadows;
    s->ShadowQuality = quality, s->seeThrough = seeThrough;
  }
  DesignSettings* s;
  float x, z, heading, eye, pitch;
  int16_t style;
  int32_t passes, hidden;
  uint8_t shadows;
  int16_t quality;
  uint8_t seeThrough;
};

struct Running {
  Running() { AnimationRunning = FrameLoopRunning = 1; }
  ~Running() {
    AnimationRunning = FrameLoopRunning = 0;
    InvalidatePlanView();
  }
};

float Degrees(float radians) { return radians * 180.0f / kPi; }

}  // namespace

int32_t PlayOrExportAnimation(bool exporting, bool selectedOnly) {
  DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (!s || !View3DWindow || exporting) return 0;
  const std::vector<ObjectRecord*> paths = ActivePathsInPlayOrder();
  if (paths.empty()) return 0;
  // SendMessage returns only once the command has been handled, so this is done before the first
  // frame is rendered.
  if (ViewFrameWindow && !IsWindowVisible(ViewFrameWindow) && TheProgram().frame)
    SendMessage(TheProgram().frame, WM_COMMAND, kCmdWindow3DFull, 0);
  KeptView kept(s);
  Running running;
  RenderInterrupted = 0;
  RestartEscapePolls();
  s->finalQualityLevel = Video.passes;
  int32_t frames = 0;
  // Sets only the position: heading, eye height and pitch must already be in the settings when
  // this is called.
  const auto frame = [&](float x, float z) {
    s->walkViewerX = x, s->walkViewerZ = z;
    RenderSceneForAddOns();
    BlitSavedRenderImage();
    ++frames;
  };
  for (ObjectRecord* path : paths) {
    if (!Video.previewShadows) s->shadowPass = 0;
    // The counting and the rendering pass each carry their own leftover, since WalkSegment
    // overwrites the one it is given.
    float renderLeftover = 0, countLeftover = 0;
    bool firstSegment = true;
    for (OutlinePoint* p = path->firstPoint; p && p->next; p = p->next) {
      OutlinePoint* n = p->next;
      // A segment needs both its ends selected; one selected key point alone plays nothing.
      if (selectedOnly && !(p->selected && n->selected)) continue;
      const KeyPointFields* pf = KeyPointFieldsOf(p);
      const KeyPointFields* nf = KeyPointFieldsOf(n);
      if (pf) {
        // A key point with style 0 keeps the style in force, which may come from an earlier key
        // point.
        s->RenderStyle = pf->renderStyle ? pf->renderStyle : s->RenderStyle;
        s->DisplayToggles3D = pf->hiddenContent;
        s->seeThrough = s->RenderStyle == 6;
      }
      // With selectedOnly each segment starts afresh from its own key point, as the segment before
      // it may have been skipped.
      const bool first = firstSegment || selectedOnly;
      const std::vector<PathSample> line = FrameLoopPolyline(p, n);
      const bool straight = IsStraightPathSegment(p, n);
      // The speed covers three frames: at 15 the camera moves 5 plan units per frame.
      const float step = Video.previewSpeed / 3.0f;
      const int32_t g = static_cast<int32_t>(WalkSegment(line, step, &countLeftover, false, straight).size());
      // The start of the turn: the first key point's own view on a path's first segment, else
      // where the camera looks now.
      const float startHeading = first ? Degrees(KeyPointHeading(p)) : s->walkHeading + 90.0f;
      const float startEye = first ? DesignToPlanPoints(p->elevation, s, 0) : s->eyeElevation;
      const float startPitch = first ? (pf ? pf->viewPitch : 0) : -s->walkPitch;
      const float endEye = DesignToPlanPoints(n->elevation, s, 0), endPitch = nf ? nf->viewPitch : 0;
      const float turn = HeadingTurn(startHeading, Degrees(KeyPointHeading(n)));
      if (first) {
        // Returning here still restores the view, through the destructors of the two locals above.
        if (PollEscapeKey()) return frames;
        s->walkHeading = startHeading - 90.0f, s->eyeElevation = startEye, s->walkPitch = -startPitch;
        // An extra frame at the key point itself, before any step; clearing the leftover puts the
        // next one a full step further on.
        frame(p->position[0], p->position[2]);
        renderLeftover = 0;
      }
      firstSegment = false;
      if (g < 1) continue;  // two key points at one place: no step to take
      const std::vector<FramePosition> at = WalkSegment(line, step, &renderLeftover, true, straight);
      for (size_t i = 0; i < at.size(); ++i) {
        if (PollEscapeKey()) return frames;
        const float k = static_cast<float>(i);
        // The rendering pass can give more positions than were counted, so the turn stops once
        // complete. With g of 4 and a turn of 40 degrees the frames add 10, 20, 30 and 40, while
        // eye height and pitch start at 0 and reach three quarters.
        if (i < static_cast<size_t>(g)) s->walkHeading = startHeading + (k + 1) * turn / g - 90.0f;
        s->eyeElevation = startEye + k * (endEye - startEye) / g;
        s->walkPitch = -(startPitch + k * (endPitch - startPitch) / g);
        frame(at[i].x, at[i].z);
      }
    }
  }
  return frames;
}
