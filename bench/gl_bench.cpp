// Software GL throughput: a 1280 x 800 frame of 200,000 textured, lit triangles from a
// display list, and the same scene antialiased by 16 jittered passes through the
// accumulation buffer.
#include "bench/kept_state.h"
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/gl/gl.h"

namespace {

// Compiles one wavy, checkered grid into a display list and times its replay, singly or 16 times
// per frame. SharedScene() builds context, texture, light and list once and makes the context
// current again on each later call, so it must run before any other GL call here. The list holds
// no camera, which lets SetCamera() shift the view between replays without recording again. A
// pixel read after the loop turns a run that drew no terrain into an error.
constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kColumns = 400;  // 400 x 250 quads = 200,000 triangles
constexpr int kRows = 250;

struct Scene {
  HGLRC rc = nullptr;
  GLuint list = 0;
};

float Height(float u, float v) { return 0.08f * std::sin(u * 19.0f) * std::cos(v * 13.0f); }

void Vertex(float u, float v) {
  // Partial derivatives of Height() in u and v; 19 and 13 come from the chain rule. At u = v = 0,
  // du is 1.52 and dv is 0, giving a length of about 1.82 and a normal of about (-0.84, 0, 0.55).
  const float du = 0.08f * 19.0f * std::cos(u * 19.0f) * std::cos(v * 13.0f);
  const float dv = -0.08f * 13.0f * std::sin(u * 19.0f) * std::sin(v * 13.0f);
  const float length = std::sqrt(du * du + dv * dv + 1.0f);
  // Normal and texture coordinate must be set before glVertex3f, which takes the values current at
  // its call.
  glNormal3f(-du / length, -dv / length, 1.0f / length);
  glTexCoord2f(u * 8.0f, v * 8.0f);
  glVertex3f(u * 2.0f - 1.0f, v * 2.0f - 1.0f, Height(u, v));
}

Scene& SharedScene() {
  static Scene scene = [] {
    Scene made;
    made.rc = CreateOffscreenGLContext(kWidth, kHeight);
    if (!made.rc || !MakeOffscreenGLContextCurrent(made.rc)) return made;
    std::vector<GLubyte> texture(64 * 64 * 3);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        // Squares of 8 texels: texel (8, 0) sums to 1 and is dark, (8, 8) sums to 2 and is light.
        const bool dark = ((x / 8) + (y / 8)) % 2 != 0;
        GLubyte* texel = &texture[(y * 64 + x) * 3];
        texel[0] = dark ? 90 : 230;
        texel[1] = dark ? 60 : 200;
        texel[2] = dark ? 40 : 160;
      }
    }
    glBindTexture(GL_TEXTURE_2D, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, 64, 64, GL_RGB, GL_UNSIGNED_BYTE, texture.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);

    const GLfloat light[] = {0.3f, -0.5f, 1.0f, 0.0f};
    // The position is transformed by the modelview matrix of this moment, still the identity, so
    // the light stays fixed to the eye whatever SetCamera() does later. The zero w makes it
    // directional.
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);

    made.list = glGenLists(1);
    glNewList(made.list, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        // A quad's right edge is computed exactly as the next quad's left edge, so neighbours
        // share identical vertices and no cracks open.
        const float u0 = float(column) / kColumns, u1 = float(column + 1) / kColumns;
        const float v0 = float(row) / kRows, v1 = float(row + 1) / kRows;
        Vertex(u0, v0), Vertex(u1, v0), Vertex(u1, v1);
        Vertex(u0, v0), Vertex(u1, v1), Vertex(u0, v1);
      }
    }
    glEnd();
    glEndList();
    glViewport(0, 0, kWidth, kHeight);
    return made;
  }();
  if (scene.rc) MakeOffscreenGLContextCurrent(scene.rc);
  return scene;
}

// The camera, moved by (dx, dy) pixels for antialiasing passes.
void SetCamera(double dx, double dy) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Applied ahead of the perspective matrix, the shift is scaled by w and so moves all depths
  // equally after the divide. Clip space is 2 wide, so dx = 0.375 becomes 0.75 / 1280, which is
  // 0.375 pixel.
  glTranslated(2.0 * dx / kWidth, 2.0 * dy / kHeight, 0.0);
  gluPerspective(45.0, double(kWidth) / kHeight, 0.1, 100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0.0, -1.9, 1.6, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
}

// Whether the frame shows the terrain in the middle rather than the sky.
bool TerrainDrawn() {
  GLubyte rgb[3] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  // The clear colour of DrawFrame() in bytes: 0.55, 0.7 and 0.9 times 255. A summed difference up
  // to 6 still counts as sky, to absorb rounding; change both places together.
  return std::abs(rgb[0] - 140) + std::abs(rgb[1] - 179) + std::abs(rgb[2] - 230) > 6;  // not the sky
}

void DrawFrame(const Scene& scene) {
  glClearColor(0.55f, 0.7f, 0.9f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glCallList(scene.list);
}

void BM_GlDisplayListFrame(benchmark::State& state) {
  const bench::KeptState keptState;
  Scene& scene = SharedScene();
  if (!scene.rc) {
    state.SkipWithError("no GL context");
    return;
  }
  SetCamera(0.0, 0.0);
  for (auto _ : state) {
    DrawFrame(scene);
    // Waits for rendering to complete, so the iteration covers the drawing and not just the
    // queuing of commands.
    glFinish();
  }
  if (!TerrainDrawn()) state.SkipWithError("the scene was not drawn");
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = 2.0 * kColumns * kRows;
}
BENCHMARK(BM_GlDisplayListFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GlAccumulatedFrame16(benchmark::State& state) {
  const bench::KeptState keptState;
  Scene& scene = SharedScene();
  if (!scene.rc) {
    state.SkipWithError("no GL context");
    return;
  }
  // Sub-pixel offsets of a 4 x 4 grid, centred on the pixel.
  constexpr int kPasses = 16;
  for (auto _ : state) {
    glClearAccum(0, 0, 0, 0);
    // Without this the sums of the previous iteration would carry into the new frame.
    glClear(GL_ACCUM_BUFFER_BIT);
    for (int pass = 0; pass < kPasses; ++pass) {
      // Offsets run from -0.375 to 0.375 in steps of 0.25; pass 6 gives column 2 and row 1, so
      // (0.125, -0.125).
      SetCamera((pass % 4 + 0.5) / 4.0 - 0.5, (pass / 4 + 0.5) / 4.0 - 0.5);
      DrawFrame(scene);
      glAccum(GL_ACCUM, 1.0f / kPasses);
    }
    glAccum(GL_RETURN, 1.0f);
    glFinish();
  }
  if (!TerrainDrawn()) state.SkipWithError("the scene was not drawn");
}
BENCHMARK(BM_GlAccumulatedFrame16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
