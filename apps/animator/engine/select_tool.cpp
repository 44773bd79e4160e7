#include "apps/animator/engine/select_tool.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/files/exchange_client.h"
#include "apps/animator/engine/object_operations.h"
#include "apps/animator/model/path_curves.h"
#include "apps/animator/engine/interactive_frames.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/program/profile_scope.h"
#include "core/program/tool_state.h"
#include "platform/ui/ui.h"
#include "services/view3d_window.h"
#include "tools/tool_handlers.h"
#include "view3d/interactive_frame.h"
#include "view3d/render_items.h"

#include <cstring>


namespace {

// The navigation frame is set up once a drag, at its first step that draws.
bool FrameSetUp = false;

// The settings a key-point drag found; their view fields are given back when the drag is given up.
DesignSettings ViewBeforeDrag;

void RestoreViewBeforeDrag(DesignSettings& s) {
  const DesignSettings& k = ViewBeforeDrag;
  s.SunLotAngle = k.SunLotAngle, s.OverheadAngle = k.OverheadAngle, s.SunlightBrightness = k.SunlightBrightness;
  s.cutawayMode = k.cutawayMode, s.cutawayPosition = k.cutawayPosition, s.drawingOptions3D = k.drawingOptions3D;
  s.RenderStyle = k.RenderStyle, s.DisplayToggles3D = k.DisplayToggles3D, s.seeThrough = k.seeThrough;
  s.walkViewerX = k.walkViewerX, s.walkViewerZ = k.walkViewerZ, s.walkHeading = k.walkHeading;
  s.eyeElevation = k.eyeElevation;
}

void DrawFrame(DesignSettings* settings) {
  DrawSceneForNavigationForDadaraza(settings, RenderItemList);
  SetRenderItemsViewModeForDadaraza(RenderItemList);
  PresentViewFrame();
}

}  // namespace

void SelectMoveToolForDadaraza(float x, float y, float z, int16_t phase) {
  ScopedProgramProfile animator(DadarazaProfile());
  SelectMoveTool(x, y, z, phase);
}

void RotateToolForDadaraza(float x, float y, float z, int16_t phase) {
  ScopedProgramProfile animator(DadarazaProfile());
  RotateTool(x, y, z, phase);
}

void StretchSelectionToolForDadaraza(float x, float y, int16_t phase) {
  ScopedProgramProfile animator(DadarazaProfile());
  StretchSelectionTool(x, y, phase);
}

void ShowDraggedKeyPointView(ObjectRecord* path, OutlinePoint* point, const float* offset) {
  DesignSettings* settings = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (!path || !point || !offset || !settings) return;
  if (!FrameSetUp) std::memcpy(&ViewBeforeDrag, settings, sizeof ViewBeforeDrag);
  ComputePathViewHeadings(path, false);
  LoadDraggedKeyPointViewForDadaraza(point, offset[0], offset[2]);
  if (!FrameSetUp) SetupNavigationFrameForDadaraza();
  FrameSetUp = true;
  DrawFrame(settings);
}

void FollowDraggedKeyPoint(ObjectRecord* object, OutlinePoint* point, const float* offset, int16_t phase) {
  const bool shown = View3DWindow && IsWindowVisible(View3DWindow);
  DesignSettings* settings = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (phase == 3 && PlanDragCancelled) {
    // Given up: the 3D view shows again what it showed before the drag.
    if (FrameSetUp && settings) {
      RestoreViewBeforeDrag(*settings);
      DrawFrame(settings);
    }
  } else if (object && point && shown && AnimatorSettings.update3DOnDrag &&
             object->kind == ObjectKind::AnimationPath) {
    ShowDraggedKeyPointView(object, point, offset);
  }
  if (phase == 3) FrameSetUp = false;
}
