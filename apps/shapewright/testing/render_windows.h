// The two windows the modeller's render needs outside its frame (tests and benchmarks): a design
// view of its own device context and a render window of the modeller's render procedure.
#pragma once

#include "apps/shapewright/editor/model_render.h"
#include "platform/ui/ui.h"

inline constexpr const char* kRenderTestViewClass = "ModelRenderTestView";
inline constexpr const char* kRenderTestWindowClass = "ModelRenderTestRender";

// Registers both classes once; true when they are there.
inline bool RegisterRenderTestClasses() {
  static const bool registered = [] {
    WNDCLASS view{};
    view.style = CS_OWNDC;
    view.lpfnWndProc = DefWindowProc;
    view.lpszClassName = kRenderTestViewClass;
    WNDCLASS render{};
    render.style = CS_OWNDC;
    render.lpfnWndProc = modeller::RenderWindowProc;
    render.lpszClassName = kRenderTestWindowClass;
    return RegisterClass(&view) != 0 && RegisterClass(&render) != 0;
  }();
  return registered;
}
