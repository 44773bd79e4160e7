// What one benchmark shares with the next through the program's process-wide state: the active
// design and canvas, the render-item list, the 3D view's windows and their GL context, the GL
// context current and the display lists recorded in it, the 3D view's host, the program folder
// and the terrain grid. A benchmark that changes any of them
// holds a KeptState for its run, which gives them back as it found them when the run ends, and
// makes its own current with UseRenderWindow and its own lists: so each benchmark reads the same
// in the whole benchmark program as alone.
#pragma once

#include <string>

#include "core/records/design.h"
#include "core/kinds/terrain_grid.h"
#include "core/geometry/plan_view_state.h"
#include "platform/gl/gl.h"
#include "platform/gl/wgl.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/view3d_window.h"
#include "services/vivascope_status_bar.h"
#include "view3d/compiled_scene.h"
#include "view3d/design_model.h"
#include "view3d/interactive_frame.h"
#include "view3d/render_items.h"
#include "window3d/render_window.h"

namespace bench {

class KeptState {
 public:
  KeptState()
      : design_(ActiveDesign),
        canvas_(ActivePlanCanvas),
        items_(RenderItemList),
        view_(View3DWindow),
        vivascope_(VivascopeRenderWindow),
        frame_(ViewFrameWindow),
        renderContext_(RenderContext),
        current_(wglGetCurrentContext()),
        currentDc_(wglGetCurrentDC()),
        host_(CurrentView3DHost()),
        folder_(TheProgram().folder),
        terrain_(TerrainGrid),
        terrainPresent_(TerrainGridPresent) {
    // The terrain grid is the active design's: the benchmark starts without one and makes its own.
    TerrainGrid = TerrainHeightGrid{nullptr, 0, 0};
    TerrainGridPresent = 0;
  }
  ~KeptState() {
    // The interactive frame's lists (scene, blocks, camera, sky, ground) belong to the context
    // that recorded them: they go while it is still current, so that the next benchmark's context
    // meets none of another's names, and nothing of its own is deleted under those names.
    if (wglGetCurrentContext()) {
      DeleteInteractiveLists();
      DeleteSceneBlocks();
    }
    ActiveDesign = design_;
    ActivePlanCanvas = canvas_;
    RenderItemList = items_;
    View3DWindow = view_;
    VivascopeRenderWindow = vivascope_;
    ViewFrameWindow = frame_;
    RenderContext = renderContext_;
    // A window's context goes back to its window's DC (render windows keep one DC), an
    // off-screen one to its own buffer.
    if (!current_) wglMakeCurrent(nullptr, nullptr);
    else if (!wglMakeCurrent(currentDc_, current_)) MakeOffscreenGLContextCurrent(current_);
    SetView3DHost(host_);
    TheProgram().folder = folder_;
    FreeTerrainGrid();
    TerrainGrid = terrain_;
    TerrainGridPresent = terrainPresent_;
  }
  KeptState(const KeptState&) = delete;
  KeptState& operator=(const KeptState&) = delete;

 private:
  DesignRecord* design_;
  HWND canvas_;
  RenderItem* items_;
  HWND view_, vivascope_, frame_;
  HGLRC renderContext_, current_;
  HDC currentDc_;
  View3DHost host_;
  std::string folder_;
  TerrainHeightGrid terrain_;
  uint8_t terrainPresent_;
};

// A render window of the benchmark's own made the 3D view, with its context current: render
// windows made by other benchmarks took the view and its context over when they were made.
inline void UseRenderWindow(HWND window, HGLRC context) {
  View3DWindow = VivascopeRenderWindow = window;
  RenderContext = context;
  if (!window || !context) return;
  HDC dc = GetDC(window);
  wglMakeCurrent(dc, context);
  ReleaseDC(window, dc);
}

}  // namespace bench
