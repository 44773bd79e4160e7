// The interactive view's scene and environment drawing as the render driver needs it, in its
// simplest form: the render items drawn straight through the face emitters in the rendering
// style, and no sky or ground.
#pragma once

#include <cstdint>

struct RenderItem;

// The stencil value the next cut of an opening uses; every frame starts it at 2.
extern int32_t StencilRefCounter;

// Draws the list in the current rendering style: wireframe as lines, Lucidra as lines and then
// filled behind them, the others filled.
void DrawRenderItemsInStyle(RenderItem* list);
// The environment lists: sky, ground and soil skirt (nothing yet).
void CompileTerrainList();
void CompileFlatGroundList();
void CompileGroundSkirtList();
void CompileSkyList();
// glFlush, then SwapBuffers on the current context's window.
void PresentViewFrame();
