/*
 * Moves the 3D view's camera along the active animation paths and renders a frame at each
 * position, writing the frames to a video when exporting. PlayOrExportAnimation sets up guards
 * that undo the changed state, then drives one Walk: OpenExport, PlayPath for each path,
 * CloseExport. PlaySegment works out the frame count and the step of each moving value, writes
 * them into the shared design settings and calls RenderFrame, which renders from those settings
 * and passes the picture to the frame ring or the writer. A stop is remembered in the Walk and
 * ends all the loops.
 */
#include "apps/animator/editor/frame_loop.h"

#include <cmath>
#include <vector>

#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/files/exchange_client.h"
#include "apps/animator/editor/export_panel.h"
#include "apps/animator/model/frame_plan.h"
#include "apps/animator/engine/path_editing.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/record_edits.h"
#include "apps/animator/files/video_writer.h"
#include "apps/animator/engine/final_frames.h"
#include "apps/animator/editor/frame_blending.h"
#include "apps/animator/engine/render_progress.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "core/text/units.h"
#include "view3d/design_model.h"
#include "view3d/render_frame.h"
#include "platform/base/msgbox.h"
#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"
#include "services/cursors.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/view3d_window.h"


namespace {

// What a walk-through changes, put back however it ends.
struct KeptView {
  // Copies the whole settings, but the destructor puts back just the fields it lists. A setting
  // that the walk newly changes has to be added there, or it stays changed after the run.
  explicit KeptView(DesignSettings* s) : s(s), kept(*s) {}
  ~KeptView() {
    s->walkViewerX = kept.walkViewerX, s->walkViewerZ = kept.walkViewerZ, s->walkHeading = kept.walkHeading;
    s->eyeElevation = kept.eyeElevation, s->walkPitch = kept.walkPitch;
    s->RenderStyle = kept.RenderStyle, s->finalQualityLevel = kept.finalQualityLevel;
    s->DisplayToggles3D = kept.DisplayToggles3D, s->shadowPass = kept.shadowPass, s->ShadowQuality = kept.ShadowQuality;
    s->seeThrough = kept.seeThrough, s->sunlightOn = kept.sunlightOn, s->SunLotAngle = kept.SunLotAngle;
    s->OverheadAngle = kept.OverheadAngle, s->SunlightBrightness = kept.SunlightBrightness;
    s->drawingOptions3D = kept.drawingOptions3D, s->cutawayMode = kept.cutawayMode;
    s->cutawayPosition = kept.cutawayPosition;
  }
  DesignSettings* s;
  DesignSettings kept;
};

struct Running {
  // The flags cover the whole run. The destructor also serves the early returns, so they too clear
  // the flags, redraw the plan and bring back the arrow cursor.
  Running() { AnimationRunning = FrameLoopRunning = 1; }
  ~Running() {
    AnimationRunning = FrameLoopRunning = 0;
    InvalidatePlanView();
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
  }
};

float Degrees(float radians) { return radians * 180.0f / 3.14159265358979f; }

// The values a segment moves from its start to its end, frame by frame.
struct Lerp {
  float start = 0, step = 0;
  // From 0 to 90 in 3 frames the step is 30 and frames 0, 1 and 2 get 0, 30 and 60. The next
  // segment starts from the value the view then holds, so there is no jump.
  float At(int32_t i) const { return start + static_cast<float>(i) * step; }
};
// No frames gives a step of 0 instead of a division by zero.
Lerp Between(float start, float end, int32_t frames) { return {start, frames > 0 ? (end - start) / frames : 0.0f}; }

// The frame loop's own state over one run.
class Walk {
 public:
  Walk(DesignSettings* s, bool exporting, bool selectedOnly)
      : s_(s), exporting_(exporting), selectedOnly_(selectedOnly) {}

  bool stopped() const { return stopped_; }
  int32_t frames() const { return frames_; }

  // Returns false only when the video can't be started. A failed ring allocation is no error: the
  // frames are then written directly, without fades, transitions or blank frames.
  bool OpenExport() {
    if (!exporting_) return true;
    if (!BeginVideoExport()) return false;
    if (TheProgram().frame) RedrawWindow(TheProgram().frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const DadarazaSettings& a = AnimatorSettings;
    const uint8_t colour[3] = {uint8_t(a.fadeColour[0] & 0xFF), uint8_t(a.fadeColour[1] & 0xFF),
                               uint8_t(a.fadeColour[2] & 0xFF)};
    // The ring takes its size from the GL viewport, so the view must already have its export size
    // here.
    ringReady_ = AllocateFrameRing(&ring_, colour);
    if (a.fadeFromBlack) WriteBlankFrames(a.blankFrames);
    SetProgramCursor("EXPORTAVI10");
    return true;
  }

  // The closing blank frames come first because Escape can still stop the run while they are
  // written; the check after them then marks the export as interrupted. A run that was already
  // stopped gets no blank frames.
  void CloseExport() {
    if (exporting_ && !stopped_ && VideoExport.open && AnimatorSettings.fadeToBlack)
      WriteBlankFrames(AnimatorSettings.blankFrames);
    if (stopped_) VideoExport.interrupted = true;
    if (!exporting_) return;
    EndVideoExport();
    if ((VideoExport.successful || VideoExport.interrupted) && ViewFrameWindow) ShowWindow(ViewFrameWindow, SW_HIDE);
  }

  void PlayPath(ObjectRecord* path) {
    const AnimationPathFields* pf = PathFieldsOf(path);
    if (!pf) return;
    if (!exporting_ && !AnimatorSettings.previewShadows) s_->shadowPass = 0;
    InvalidatePlanView();
    // Carried from segment to segment, so that the frame spacing runs on across a key point
    // instead of starting anew at each one.
    float renderLeftover = 0;
    bool firstSegment = true;
    for (OutlinePoint* p = path->firstPoint; p && p->next && !stopped_; p = p->next) {
      OutlinePoint* n = p->next;
      if (selectedOnly_ && !(p->selected && n->selected)) continue;
      // With selectedOnly_ each segment counts as a first one: the segment before it may have been
      // skipped, so it must start from its own key point and not from where the view stands.
      PlaySegment(path, *pf, p, n, firstSegment || selectedOnly_, &renderLeftover);
      firstSegment = false;
    }
  }

 private:
  void PlaySegment(ObjectRecord* path, const AnimationPathFields& pf, OutlinePoint* p, OutlinePoint* n, bool first,
                   float* renderLeftover) {
    const KeyPointFields* pk = KeyPointFieldsOf(p);
    const KeyPointFields* nk = KeyPointFieldsOf(n);
    if (!pk || !nk) return;
    // A key point with render style 0 keeps the style in force, which may come from an earlier key
    // point.
    s_->RenderStyle = pk->renderStyle ? pk->renderStyle : s_->RenderStyle;
    s_->DisplayToggles3D = pk->hiddenContent;
    s_->seeThrough = s_->RenderStyle == 6;
    s_->sunlightOn = pk->sunlightOn;
    SegmentTransitions wanted;
    // A transition belongs to a key point where the looks on both sides differ: `out` compares
    // this segment's start with its end, `in` compares the key point before with this start.
    wanted.out = KeyPointLooksDiffer(p, n);
    const OutlinePoint* before = PreviousKeyPoint(path, p);
    wanted.in = before && KeyPointLooksDiffer(before, p);
    if (!pf.segmentTransitions) wanted.out = wanted.in = false;
    wanted.fadeIn = first && pf.fadeIn;
    // The path's last segment has no following look to cross into, so it can only fade out.
    if (!n->next) {
      wanted.fadeOut = pf.fadeOut;
      wanted.out = false;
    }
    const int32_t seconds = pk->segmentSeconds;
    // The frame count an export aims at: 4 seconds at 25 frames a second make 100. A preview goes
    // by its speed instead.
    const int32_t f = seconds * AnimatorSettings.framesPerSecond;
    capture_.lengths = TransitionLengths{};
    capture_.transitions = ResetFrameState(f, wanted, &capture_.lengths);
    const std::vector<PathSample> line = FrameLoopPolyline(p, n);
    const bool straight = IsStraightPathSegment(p, n);
    float step = AnimatorSettings.previewSpeed / 3.0f;
    int32_t g = 0;
    // The frames are counted from the leftover the rendering walk starts the segment with.
    if (first) *renderLeftover = 0;
    if (exporting_) {
      if (f < 1) return;  // a segment of no seconds has no frames
      const float length = CurveSegmentLengthForDadaraza(path, p, n);
      if (length < 1.0f) {
        MessageBox(nullptr, LookupUiText("One or more segments are too short!  Export Stopped."),
                   LookupUiText(ProgramTitle), MB_OK | MB_ICONWARNING | MB_TASKMODAL);
        stopped_ = true;
        return;
      }
      // An export fits the step to the wanted number of frames; g receives the count.
      step = ExportFrameStep(line, length, f, straight, *renderLeftover, &g);
    } else {
      // A trial walk on a copy of the leftover, just to count the frames. The real walk below must
      // start from the same leftover, or g and the steps derived from it wouldn't fit its frames.
      float leftover = *renderLeftover;
      g = static_cast<int32_t>(WalkSegment(line, step, &leftover, true, straight).size());
    }
    // The start of every quantity: the first key point's own on a path's first segment, else
    // where the view stands now.
    Lerp heading, eye, pitch, sunDirection, sunAngle, brightness, opacity, cut;
    // walkHeading is kept 90 degrees below the path's heading: a path heading of 120 is stored as
    // 30, and adding 90 gives 120 again.
    const float startHeading = first ? Degrees(KeyPointHeading(p)) : s_->walkHeading + 90.0f;
    const float turn = HeadingTurn(startHeading, Degrees(KeyPointHeading(n)));
    heading = {startHeading, g > 0 ? turn / g : 0.0f};
    const float endEye = DesignToPlanPoints(n->elevation, s_, 0);
    float startCut = pk->cutPosition;
    if (first) {
      eye = Between(DesignToPlanPoints(p->elevation, s_, 0), endEye, g);
      pitch = Between(pk->viewPitch, nk->viewPitch, g);
      sunDirection = Between(pk->sunDirection, nk->sunDirection, g);
      sunAngle = Between(pk->sunAngle, nk->sunAngle, g);
      brightness = Between(pk->sunBrightness, nk->sunBrightness, g);
      opacity = Between(pk->seeThroughOpacity, nk->seeThroughOpacity, g);
      s_->cutawayMode = pk->cutDirection;
    } else {
      eye = Between(s_->eyeElevation, endEye, g);
      // walkPitch has the opposite sign to the key points' viewPitch, so it is negated here and
      // again when it is written back.
      pitch = Between(-s_->walkPitch, nk->viewPitch, g);
      sunDirection = Between(s_->SunLotAngle, nk->sunDirection, g);
      sunAngle = Between(s_->OverheadAngle, nk->sunAngle, g);
      brightness = Between(s_->SunlightBrightness, nk->sunBrightness, g);
      opacity = Between(s_->drawingOptions3D, nk->seeThroughOpacity, g);
      // With the same cut direction the cut goes on from where it stands. With a new direction the
      // old position has no meaning, so the cut starts at this key point's own position.
      if (s_->cutawayMode == pk->cutDirection) startCut = s_->cutawayPosition;
      else s_->cutawayMode = pk->cutDirection;
    }
    cut = Between(startCut, nk->cutPosition, g);
    const bool sameCut = pk->cutDirection == nk->cutDirection;
    // Sets the view for walk frame i. The heading is one step ahead of the other values: a turn of
    // 90 degrees over 3 frames shows 30, 60 and 90, so the last frame already faces the end
    // heading. Past g frames the heading stays as it is.
    const auto look = [&](int32_t i) {
      if (i < g) s_->walkHeading = heading.start + (i + 1) * heading.step - 90.0f;
      s_->eyeElevation = eye.At(i);
      s_->walkPitch = -pitch.At(i);
      s_->SunLotAngle = sunDirection.At(i);
      s_->OverheadAngle = sunAngle.At(i);
      // The cast drops the fraction, so 49.9 becomes 49, and a following segment starts from that
      // whole number.
      s_->SunlightBrightness = static_cast<int16_t>(brightness.At(i));
      s_->drawingOptions3D = static_cast<int16_t>(opacity.At(i));
      // Positions are blended only between cuts of one direction; otherwise the cut holds the
      // start's position through the whole segment.
      s_->cutawayPosition = std::trunc(sameCut ? cut.At(i) : pk->cutPosition);
    };
    // Every frame the segment renders is one of its frames for the capture: on a path's first
    // segment the frame at the first key point comes before the walk's.
    int32_t index = 0;
    // The real walk, which also updates the leftover for the next segment.
    const std::vector<FramePosition> at = WalkSegment(line, step, renderLeftover, true, straight);
    // The capture needs the full count: 100 walk positions on a first segment make 101 frames,
    // with index 0 to 100.
    const int32_t count = static_cast<int32_t>(at.size()) + (first ? 1 : 0);
    if (first) {
      if (Stop()) return;
      s_->walkHeading = startHeading - 90.0f;
      s_->eyeElevation = eye.start;
      s_->walkPitch = -pitch.start;
      s_->SunLotAngle = sunDirection.start, s_->OverheadAngle = sunAngle.start;
      s_->SunlightBrightness = static_cast<int16_t>(brightness.start);
      s_->drawingOptions3D = static_cast<int16_t>(opacity.start);
      s_->cutawayPosition = std::trunc(startCut);
      RenderFrame(p->position[0], p->position[2], index++, count);
    }
    for (size_t k = 0; k < at.size() && !stopped_; ++k) {
      if (Stop()) return;
      look(static_cast<int32_t>(k));
      RenderFrame(at[k].x, at[k].z, index++, count);
    }
  }

  // Once set, the stop stays set and Escape is no longer polled. A failed video write stops an
  // export in the same way.
  bool Stop() {
    if (!stopped_ && (PollEscapeKey() || (exporting_ && VideoExport.failed))) stopped_ = true;
    return stopped_;
  }

  // The settings must be complete before this call, since the render takes the camera and look
  // from them. Previews end after the render; an export without a ring writes the frame directly.
  void RenderFrame(float x, float z, int32_t i, int32_t count) {
    s_->walkViewerX = x, s_->walkViewerZ = z;
    // The render presents the frame in the 3D view and keeps its image for repaints; the view
    // shows it without another copy.
    RenderSceneForAddOns();
    ++frames_;
    if (!exporting_ || !VideoExport.open) return;
    if (!ringReady_) {
      WriteVideoFrame();
      return;
    }
    const CaptureStep step = CaptureFrame(i, count, &capture_);
    // The slot is read before any blending, because blending draws over the view's buffers and may
    // use this very slot.
    if (step.slot >= 0) ReadFrameIntoRing(&ring_, step.slot);
    if (step.blend != RingBlend::None)
      PresentBlendedFrames(ring_, WriteFadeFrames(step.blend, step.blendLength), WriteVideoFrame, [this] { return Stop(); });
    // A held frame is not written by itself here; it stays in the ring for blending.
    if (!step.held) WriteVideoFrame();
  }

  void WriteBlankFrames(int32_t count) {
    if (!ringReady_ || !VideoExport.open) return;
    // Writes one frame more than the count, so 10 gives 11 and 0 still gives one. Slot -1 with
    // weight 1 picks the plain fade colour, and the second weight of 0 leaves out a second
    // picture.
    PresentBlendedFrames(ring_, std::vector<BlendFrame>(count + 1, BlendFrame{-1, 1.0f, -1, 0.0f}), WriteVideoFrame,
                         [this] { return Stop(); });
  }

  DesignSettings* s_;
  bool exporting_, selectedOnly_;
  bool stopped_ = false;
  int32_t frames_ = 0;
  FrameRing ring_;
  bool ringReady_ = false;
  CaptureState capture_;
};

// The size of the 3D view's frame around its render area.
SIZE ViewDecoration() {
  // An outer window of 816 x 638 around a client area of 800 x 600 gives 16 x 38.
  RECT outer{}, inner{};
  GetWindowRect(ViewFrameWindow, &outer);
  GetClientRect(View3DWindow, &inner);
  return SIZE{(outer.right - outer.left) - (inner.right - inner.left), (outer.bottom - outer.top) - (inner.bottom - inner.top)};
}

// The design area in the frame's client coordinates.
RECT DesignArea() {
  RECT area{};
  GetClientRect(MdiClientWindow, &area);
  // Converts the rectangle as two points, its top left and bottom right corners.
  MapWindowPoints(MdiClientWindow, GetParent(ViewFrameWindow), reinterpret_cast<POINT*>(&area), 2);
  return area;
}

}  // namespace

// Gets the sizes by really resizing the view: it is hidden, stretched over the design area,
// measured and moved back, then shown again if it was visible.
void MeasureVideoSizes() {
  if (!ViewFrameWindow || !View3DWindow || !MdiClientWindow) return;
  const bool shown = IsWindowVisible(ViewFrameWindow);
  RECT before{};
  GetWindowRect(ViewFrameWindow, &before);
  // GetWindowRect answers in screen coordinates, while MoveWindow places a child window in its
  // parent's client coordinates.
  MapWindowPoints(nullptr, GetParent(ViewFrameWindow), reinterpret_cast<POINT*>(&before), 2);
  if (shown) ShowWindow(ViewFrameWindow, SW_HIDE);
  const RECT area = DesignArea();
  MoveWindow(ViewFrameWindow, area.left, area.top, (area.right - area.left) - GetSystemMetrics(SM_CXVSCROLL),
             (area.bottom - area.top) - GetSystemMetrics(SM_CYHSCROLL), FALSE);
  RECT render{};
  GetClientRect(View3DWindow, &render);
  const int32_t w = render.right - render.left, h = render.bottom - render.top;
  // Whole-number division rounds down: a width of 1001 gives 1001, 500, 333 and 250.
  for (int k = 0; k < 4; ++k) VideoSizes[k][0] = w / (k + 1), VideoSizes[k][1] = h / (k + 1);
  MoveWindow(ViewFrameWindow, before.left, before.top, before.right - before.left, before.bottom - before.top, FALSE);
  if (shown) ShowWindow(ViewFrameWindow, SW_SHOW);
}

void ShowViewAtVideoSize() {
  if (!ViewFrameWindow || !View3DWindow || !MdiClientWindow) return;
  int32_t w = 0, h = 0;
  ChosenVideoSize(&w, &h);
  const SIZE d = ViewDecoration();
  const RECT area = DesignArea();
  // The decoration is added so that the render area itself, not the outer window, gets the video
  // size. With a right edge of 1200, a width of 800 and 16 of decoration, the window starts at
  // 384.
  MoveWindow(ViewFrameWindow, area.right - (w + d.cx), area.bottom - (h + d.cy), w + d.cx, h + d.cy, TRUE);
  ShowWindow(ViewFrameWindow, SW_SHOW);
  if (Design3DRebuildPending) RebuildDesign3D();
  SetWindowPos(ViewFrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Returns 0 without rendering when there is no active design, no 3D view, no active path, no
// selected pair where one is asked for, or no video to write to.
int32_t PlayOrExportAnimation(bool exporting, bool selectedOnly) {
  DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (!s || !View3DWindow) return 0;
  Running running;
  const std::vector<ObjectRecord*> paths = ActivePathsInPlayOrder();
  if (paths.empty()) return 0;
  if (selectedOnly && !HasSelectedKeyPointPair(paths)) return 0;
  if (TheProgram().frame && (exporting || (ViewFrameWindow && !IsWindowVisible(ViewFrameWindow))))
    SendMessage(TheProgram().frame, WM_COMMAND, kCmdWindow3DFull, 0);
  // The view is drawn at its new size before the video takes the size of its picture.
  if (ViewFrameWindow) RedrawWindow(ViewFrameWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // The guards are undone in reverse order: the export flags first, then these settings, and last
  // the running flags with the plan redraw. Whatever changes the settings for the walk must come
  // after this line.
  KeptView kept(s);
  // Comes before the passes and the totals are taken from the same settings.
  KeepVideoValuesInRange();
  RenderInterrupted = 0;
  RestartEscapePolls();
  s->finalQualityLevel = AnimatorSettings.exportPasses;
  if (exporting) s->ShadowQuality = 5;
  ComputeVideoTotals();
  VideoExport.totalFrames = VideoTotals.totalFrames;
  Walk walk(s, exporting, selectedOnly);
  struct Exporting {
    explicit Exporting(bool on) { VideoExportActive = on, VideoExportCancelled = 0; }
    ~Exporting() { VideoExportActive = VideoExportCancelled = 0; }
  } exportFlags(exporting);
  if (!walk.OpenExport()) return 0;
  for (ObjectRecord* path : paths) {
    if (walk.stopped()) break;
    walk.PlayPath(path);
  }
  // Also called after a stop, since a video that was begun has to be ended. For a preview it ends
  // no video.
  walk.CloseExport();
  return walk.frames();
}
