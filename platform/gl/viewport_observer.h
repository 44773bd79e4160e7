// The GL layer defines glViewport itself (a window context takes the window's size there);
// a call recorder that wants to see it installs an observer. Returning false keeps the call
// from reaching the renderer.
#pragma once

using GlViewportObserver = bool (*)(int x, int y, int width, int height);
void SetGlViewportObserver(GlViewportObserver observer);
