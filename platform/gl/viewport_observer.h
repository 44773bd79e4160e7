// The GL layer defines glViewport itself (a window context takes the window's size there);
// a call recorder that wants to see it installs an observer. Returning false keeps the call
// from reaching the renderer.
#pragma once

using GlViewportObserver = bool (*)(int x, int y, int width, int height);
void SetGlViewportObserver(GlViewportObserver observer);

// glDrawBuffer and glReadBuffer too are the GL layer's own: on a context that draws into a
// framebuffer object the front and back buffers both name its one colour buffer. The observer
// hears the name ("glDrawBuffer" or "glReadBuffer") and the mode the program asked for.
using GlBufferObserver = bool (*)(const char* name, unsigned mode);
void SetGlBufferObserver(GlBufferObserver observer);
