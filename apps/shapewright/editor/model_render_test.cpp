// The modeller's rendered 3D view: the picture of a box in every rendering style, plain and
// anti-aliased, against golden images; the read-back's row padding; the final render's pass
// counts and the selection it keeps; and a render window without OpenGL.
#include "apps/shapewright/editor/model_render.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apps/shapewright/model/extrude_revolve.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/testing/model_fixture.h"
#include "apps/shapewright/testing/render_windows.h"
#include "platform/base/msgbox.h"
#include "platform/gdi/surface.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/ui.h"
#include "core/appearance/texture_catalogue.h"
#include "platform/gl/testing/gl_recorder.h"
#include "view3d/render_frame.h"
#include "view3d/testing/golden_image.h"
#include "view3d/testing/texture_folder.h"
#include "window3d/frame_capture.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;

std::filesystem::path GoldenFolder() {
  // Absolute: a test before this one may have left the working folder elsewhere.
  return std::filesystem::path(SHAPEWRIGHT_TESTDATA) / "golden";
}

class ModelRenderTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    ASSERT_TRUE(RegisterRenderTestClasses());
    DiscardSceneFaceCache();
    SceneVisibleArea = {};
    settings()->Set<int16_t>(ModelField::kCurveSteps, 5);
    settings()->Set<int16_t>(ModelField::kViewMode, 2);
    settings()->Set<int16_t>(ModelField::kRenderStyle, kStyleShaded);
    settings()->Set<int32_t>(ModelCommandField::kPassCount, 8);
    // The styles' pictures show the objects alone; the grids have a picture of their own.
    settings()->Set<uint8_t>(ModelField::kGridVisible, 0);
    const uint16_t sky[3] = {52000, 56000, 65535};
    for (int i = 0; i < 3; ++i) settings()->Set<uint16_t>(ModelField::kBackgroundColour + 2 * i, sky[i]);
    savedView_ = CurrentModelView;
    CurrentModelView = view_ = MakeView(kWidth, kHeight);
    render_ = CreateWindowEx(0, kRenderTestWindowClass, "", WS_POPUP, 10000, 10000, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(render_, nullptr);
    ASSERT_TRUE(ModellerHasRenderView());
    Look(20, 30, 1);
  }
  void TearDown() override {
    if (render_) DestroyWindow(render_);
    DestroyWindow(view_);
    CurrentModelView = savedView_;
    DiscardSceneFaceCache();
    ModelFixture::TearDown();
  }
  static HWND MakeView(int width, int height) {
    HWND view = CreateWindowEx(0, kRenderTestViewClass, "", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr,
                               nullptr);
    // The box's middle in the middle of the view.
    if (HDC dc = GetDC(view)) {
      SetWindowOrgEx(dc, -width / 2, -height / 2 - 30, nullptr);
      ReleaseDC(view, dc);
    }
    return view;
  }
  // A box of two square rows, front at z = 30, back at z = -30, 60 high.
  ModelObject* Box(float x = 0, uint16_t red = 50000, uint16_t green = 22000, uint16_t blue = 9000) {
    ModelObject* o = Make(ModelObjectKind::ClosedPath,
                          {{x - 30, 0, 30}, {x + 30, 0, 30}, {x + 30, 0, -30}, {x - 30, 0, -30},
                           {x - 30, -60, 30}, {x + 30, -60, 30}, {x + 30, -60, -30}, {x - 30, -60, -30}},
                          1, 2);
    o->capped = 1;
    o->colour = o->fillColour = {red, green, blue};
    return o;
  }
  // The view bitmap, top row first.
  static RgbImage ViewPicture() {
    RgbImage image;
    GdiSurface* surface = ViewBitmap.bitmap ? GdiSurfaceOfBitmap(ViewBitmap.bitmap) : nullptr;
    if (!surface) return image;
    image.width = surface->width;
    image.height = surface->height;
    image.pixels.resize(size_t(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const uint32_t p = surface->bits[size_t(y) * surface->stride + x];
        uint8_t* at = image.row(y) + 3 * x;
        at[0] = uint8_t(p >> 16), at[1] = uint8_t(p >> 8), at[2] = uint8_t(p);
      }
    }
    return image;
  }
  void Render(bool final) {
    SceneRebuildFlag = 1;
    if (final) ASSERT_TRUE(RenderFinalQuality());
    else RenderModelScene(render_, nullptr, 1);
  }
  // The picture in every style against "<stem>_style<n>.png", once and summed over 8 passes
  // (the final render of the wire frame is refused, tested below).
  void ExpectEveryStyleMatches(const std::string& stem) {
    for (int16_t style = kStyleWireFrame; style <= kStyleSeeThrough; ++style) {
      for (bool final : {false, true}) {
        if (final && style == kStyleWireFrame) continue;
        SCOPED_TRACE(style);
        settings()->Set<int16_t>(ModelField::kRenderStyle, style);
        settings()->Set<uint8_t>(ModelCommandField::kSeeThrough, style == kStyleSeeThrough ? 1 : 0);
        Render(final);
        const std::string name = stem + "_style" + std::to_string(style) + (final ? "_8passes.png" : ".png");
        ExpectMatchesGoldenIn(GoldenFolder(), name.c_str(), ViewPicture());
      }
    }
    settings()->Set<uint8_t>(ModelCommandField::kSeeThrough, 0);
  }
  HWND view_ = nullptr, render_ = nullptr, savedView_ = nullptr;
};

// Each style draws the box as its table says (flat, outlines, grey, see-through fill, tinted,
// shaded, see-through outlines over the fill), once and summed over 8 jittered passes; a
// translucent box in front shows the opaque one behind it.
TEST_F(ModelRenderTest, TheBoxInEveryStyleMatchesItsPicture) {
  Box();
  ExpectEveryStyleMatches("box");
  settings()->Set<int16_t>(ModelField::kRenderStyle, kStyleShaded);
  ModelObject* front = Box(20, 8000, 30000, 60000);
  for (ModelPoint* p = front->firstPoint; p; p = p->next) p->position[2] += 70;
  front->opacity = 128;
  Render(false);
  ExpectMatchesGoldenIn(GoldenFolder(), "box_translucent.png", ViewPicture());
}

// With the grid shown the three plane grids are drawn into the shaded picture as the design view
// draws them, the floor grid under the box and hidden where the box stands in front of it.
TEST_F(ModelRenderTest, TheGridsAreDrawnIntoTheShadedPicture) {
  Box();
  settings()->Set<uint8_t>(ModelField::kGridVisible, 1);
  for (int field : {ModelField::kGridSpacing, ModelField::kSnapSpacing})
    for (int i = 0; i < 2; ++i) settings()->Set<float>(field + 4 * i, 2.0f);
  Render(false);
  ExpectMatchesGoldenIn(GoldenFolder(), "box_grids.png", ViewPicture());
  Render(true);
  ExpectMatchesGoldenIn(GoldenFolder(), "box_grids_8passes.png", ViewPicture());
}

// A vase revolved from a profile, its sides in a built-in texture, over a background texture:
// every style against its picture, once and summed over 8 passes (the flat styles draw neither
// texture, the shaded one the textures' own colours, the tinted one tinted by the shading).
TEST_F(ModelRenderTest, TheTexturedVaseInEveryStyleMatchesItsPicture) {
  ScopedTextureFolder folder;
  constexpr int32_t kVaseTexture = 4, kBackground = 850;
  const auto picture = [&](int32_t id, int size, const std::function<uint32_t(int, int)>& colour) {
    char relative[kTexturePathBytes] = "";
    GetTextureImagePath(id, relative, sizeof relative);
    ASSERT_NE(relative[0], 0) << id;
    folder.WritePicture(std::string("TEXTURES\\") + relative, size, size, colour);
  };
  // Glazed bands round the vase (the texture's u runs up the profile, and the vase is small
  // beside the texture's size, so the bands are a texel or two wide); pale tiles behind it.
  picture(kVaseTexture, 64, [](int x, int) { return x % 3 == 0 ? 0x2050A0u : x % 3 == 1 ? 0xF0E0C0u : 0xC06030u; });
  picture(kBackground, 8, [](int x, int y) { return (x / 4 + y / 4) % 2 ? 0xE8ECF0u : 0xD0D8E0u; });
  settings()->Set<int32_t>(340, kBackground);
  ModelObject* vase = Make(ModelObjectKind::OpenPath,
                           {{14, 0, 0}, {26, -10, 0}, {28, -24, 0}, {18, -38, 0}, {11, -50, 0}, {15, -60, 0}});
  vase->colour = vase->fillColour = {52000, 46000, 36000};
  vase->capped = 0;
  RecomputeModelObjectExtents(vase);
  ModelRevolveRecord turn{};
  turn.sweep = 6.28318531f;
  RevolveModelObject(vase, &turn);
  ASSERT_GT(vase->rows, 1);
  for (ModelPoint* p = vase->firstPoint; p; p = p->next) p->materialB = kVaseTexture;
  RecomputeModelObjectExtents(vase);
  ExpectEveryStyleMatches("vase");
  settings()->Set<int32_t>(340, 0);
}

// The frame comes back as a 24-bit bottom-up image whose rows are padded to 4 bytes with zeros,
// for widths whose three bytes a pixel do not make a multiple of 4, and for a 1-pixel-high view.
TEST_F(ModelRenderTest, TheReadBackPadsEveryRowToFourBytes) {
  const uint16_t red[3] = {65535, 0, 0};
  for (int i = 0; i < 3; ++i) settings()->Set<uint16_t>(ModelField::kBackgroundColour + 2 * i, red[i]);
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1, 4}, Case{2, 3}, Case{3, 2}, Case{5, 2}, Case{7, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    HWND view = MakeView(c.width, c.height);
    CurrentModelView = view;
    RenderModelScene(render_, nullptr, 1);
    BITMAPINFOHEADER* header = nullptr;
    BYTE* pixels = ReadGlFrameBuffer(&header);
    ASSERT_NE(pixels, nullptr);
    ASSERT_NE(header, nullptr);
    const int stride = (3 * c.width + 3) / 4 * 4;
    EXPECT_EQ(header->biSize, 40u);
    EXPECT_EQ(header->biWidth, c.width);
    EXPECT_EQ(header->biHeight, c.height);
    EXPECT_EQ(header->biBitCount, 24);
    EXPECT_EQ(int(header->biSizeImage), stride * c.height);
    for (int y = 0; y < c.height; ++y) {
      const BYTE* row = pixels + size_t(y) * stride;
      for (int x = 0; x < c.width; ++x) {
        EXPECT_EQ(row[3 * x], 0) << "blue first";
        EXPECT_EQ(row[3 * x + 2], 255) << "red last";
      }
      for (int k = 3 * c.width; k < stride; ++k) EXPECT_EQ(row[k], 0) << "padding";
    }
    std::free(pixels);
    std::free(header);
    CurrentModelView = view_;
    DestroyWindow(view);
  }
}

// A pass count read from a file other than 4, 8, 15 or 24 ran that many passes over the 8-row
// table and read past it. Each count runs over the nearest table; the settings keep the count
// as read, except 0, which renders 8 passes and stores 8.
TEST_F(ModelRenderTest, AnyPassCountRunsOverTheNearestTable) {
  Box();
  struct Case {
    int32_t stored, passes, kept;
  };
  for (const Case c : {Case{0, 8, 8}, Case{4, 4, 4}, Case{7, 8, 7}, Case{9, 8, 9}, Case{15, 15, 15},
                       Case{24, 24, 24}, Case{30, 24, 30}, Case{-5, 4, -5}}) {
    SCOPED_TRACE(c.stored);
    settings()->Set<int32_t>(ModelCommandField::kPassCount, c.stored);
    ASSERT_TRUE(RenderFinalQuality());
    EXPECT_EQ(ModelRender.passesRun, c.passes);
    EXPECT_EQ(settings()->I32(ModelCommandField::kPassCount), c.kept);
  }
}

// Every final render deselected all objects and the user's selection was lost. The selection is
// as it was afterwards; in the wire-frame style the final render does nothing.
TEST_F(ModelRenderTest, TheFinalRenderKeepsTheSelection) {
  ModelObject* chosen = Box();
  ModelObject* other = Box(100);
  SetObjectSelection(chosen, kSelect);
  ASSERT_TRUE(RenderFinalQuality());
  EXPECT_TRUE(IsModelObjectSelected(chosen));
  EXPECT_FALSE(IsModelObjectSelected(other));
  EXPECT_GT(ModelRender.facesDrawn, 0);
  settings()->Set<int16_t>(ModelField::kRenderStyle, kStyleWireFrame);
  ModelRender.passesRun = 0;
  EXPECT_FALSE(RenderFinalQuality());
  EXPECT_EQ(ModelRender.passesRun, 0);
}

// Escape pressed while a final render runs stops it before its next pass: the view shows the
// interactive frame again, the selection and the settings are as they were, and the next renders
// run whole. Another key does not stop it and waits for the program afterwards.
TEST_F(ModelRenderTest, EscapeStopsAFinalRenderAndTheViewComesBack) {
  ModelObject* chosen = Box();
  SetObjectSelection(chosen, kSelect);
  settings()->Set<int32_t>(ModelCommandField::kPassCount, 24);
  settings()->Set<int32_t>(718, 77);
  SetFocus(view_);
  RenderModelScene(render_, nullptr, 1);
  const RgbImage interactive = ViewPicture();
  struct Case {
    int key;
    bool stops;
  };
  for (const Case c : {Case{VK_ESCAPE, true}, Case{'A', false}}) {
    SCOPED_TRACE(c.key);
    casarix::InjectKey(c.key);
    ASSERT_TRUE(RenderFinalQuality());
    EXPECT_EQ(bool(ModelRender.cancelled), c.stops);
    EXPECT_EQ(ModelRender.passesRun, c.stops ? 1 : 24);
    EXPECT_EQ(ModelRender.finalQuality, 0);
    EXPECT_EQ(ModelRender.escapeStops, 0);
    EXPECT_EQ(ModelRender.glLineMode, 0);
    EXPECT_EQ(settings()->I32(ModelCommandField::kPassCount), 24);
    EXPECT_EQ(settings()->I32(718), 77);
    EXPECT_TRUE(IsModelObjectSelected(chosen));
    if (c.stops) EXPECT_EQ(ViewPicture().pixels, interactive.pixels) << "the interactive frame, not a part of the sum";
    else EXPECT_NE(ViewPicture().pixels, interactive.pixels) << "the anti-aliased picture";
    MSG msg;
    const bool waiting = PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
    EXPECT_EQ(waiting, !c.stops) << "a key other than Escape is left for the program";
    if (waiting) EXPECT_EQ(int(msg.wParam), c.key);
    casarix::FlushInjected();
    while (PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
  }
  // Nothing is left stopped: the next final render runs whole.
  ASSERT_TRUE(RenderFinalQuality());
  EXPECT_FALSE(ModelRender.cancelled);
  EXPECT_EQ(ModelRender.passesRun, 24);
}

// A render window whose context cannot be made shows one message; every later render does
// nothing without a word and without a crash, and the shaded styles are not offered.
TEST_F(ModelRenderTest, AFailedContextSaysSoOnceAndRendersNothing) {
  DestroyWindow(render_);
  render_ = nullptr;
  std::vector<std::string> told;
  const auto previous = casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
    told.push_back(b.caption + ": " + b.text);
    return IDOK;
  });
  RefuseNewGLContexts(true);
  HWND render = CreateWindowEx(0, kRenderTestWindowClass, "", WS_POPUP, 10000, 10000, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
  RefuseNewGLContexts(false);
  ASSERT_NE(render, nullptr);
  EXPECT_FALSE(ModellerHasRenderView());
  Box();
  RenderModelScene(render, nullptr, 1);
  EXPECT_FALSE(RenderFinalQuality());
  InvalidateRect(render, nullptr, FALSE);
  UpdateWindow(render);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "OpenGL Error: OpenGL failed to create the rendering context");
  EXPECT_EQ(ViewBitmap.dc, nullptr);
  DestroyWindow(render);
  casarix::SetMessageBoxResponder(previous);
}

// An object of opacity 200 beside an opaque one: every face of the opaque one is drawn first,
// unblended, and the translucent one after blending is switched on; with the see-through display
// both are drawn as outlines and as the see-through fill, blended, and nothing after.
TEST_F(ModelRenderTest, TranslucentObjectsAreDrawnAfterTheOpaqueOnesBlended) {
  Box();
  ModelObject* glass = Box(100, 8000, 30000, 60000);
  glass->opacity = 200;
  SceneRebuildFlag = 1;
  struct Case {
    uint8_t seeThrough;
  };
  for (const Case c : {Case{0}, Case{1}}) {
    SCOPED_TRACE(int(c.seeThrough));
    settings()->Set<uint8_t>(ModelCommandField::kSeeThrough, c.seeThrough);
    settings()->Set<int16_t>(ModelField::kRenderStyle, c.seeThrough ? kStyleSeeThrough : kStyleShaded);
    GlRecorder recorder;
    RenderModelScene(render_, nullptr, 1);
    int order = 0, firstTranslucent = -1, lastOpaque = -1, blendOn = -1, seeThroughAlpha = 0, ownAlpha = 0;
    for (const GlCall& call : recorder.calls()) {
      ++order;
      if (call.name == "glEnable" && call.args[0] == GL_BLEND && blendOn < 0) blendOn = order;
      if (call.name != "glColor4ub") continue;
      const int alpha = int(call.args[3]);
      if (alpha == 200 && firstTranslucent < 0) firstTranslucent = order;
      if (alpha == 255) lastOpaque = order;
      if (alpha == 128) ++seeThroughAlpha;
      if (alpha == 200 || alpha == 255) ++ownAlpha;
    }
    int faces = 0;
    for (SceneItem* item = SceneFaces.drawingList; item; item = item->next)
      for (SceneFace* f = item->firstFace; f; f = f->next) faces += f->active ? 1 : 0;
    EXPECT_EQ(ModelRender.facesDrawn, c.seeThrough ? 2 * faces : faces) << "each face once a pass";
    if (c.seeThrough) {
      // The outlines carry the objects' own alpha, the fill the see-through one: every vertex
      // once in each, and no translucent pass after them.
      EXPECT_GT(seeThroughAlpha, 0);
      EXPECT_EQ(seeThroughAlpha, ownAlpha);
      EXPECT_GT(blendOn, 0);
    } else {
      ASSERT_GT(firstTranslucent, 0);
      ASSERT_GT(lastOpaque, 0);
      EXPECT_LT(lastOpaque, firstTranslucent);
      EXPECT_GT(blendOn, lastOpaque);
      EXPECT_LT(blendOn, firstTranslucent);
    }
  }
  settings()->Set<uint8_t>(ModelCommandField::kSeeThrough, 0);
}

// Pass 3 of a 15-pass render shifts the background by entry 3 of the 15-pass table, scaled to
// the viewport; the see-through style draws its background as its fill pass does (the
// see-through background colour, no texture).
TEST_F(ModelRenderTest, TheBackgroundOfAPassIsShiftedByItsJitter) {
  settings()->Set<int32_t>(ModelCommandField::kPassCount, 15);
  RenderModelScene(render_, nullptr, 0);
  {
    GlRecorder recorder;
    DrawRenderBackground(1, 3);
    const auto shifts = recorder.CallsNamed("glTranslatef");
    ASSERT_EQ(shifts.size(), 1u);
    const JitterOffset j = JitterForPass(15, 3);
    EXPECT_NEAR(shifts[0].args[0], j.x * 200.0 / kWidth, 1e-5);
    EXPECT_NEAR(shifts[0].args[1], j.y * 200.0 / kHeight, 1e-5);
    EXPECT_NE(JitterForPass(15, 3).x, JitterForPass(8, 3).x) << "the 15-pass table, not the 8-pass one";
  }
  const auto backgroundColour = [&](int16_t style) {
    settings()->Set<int16_t>(ModelField::kRenderStyle, style);
    GlRecorder recorder;
    DrawRenderBackground(0, 0);
    const auto colours = recorder.CallsNamed("glColor3ub");
    return colours.empty() ? std::vector<double>{} : colours[0].args;
  };
  settings()->Set<uint8_t>(ModelCommandField::kSeeThrough, 1);
  EXPECT_EQ(backgroundColour(kStyleSeeThrough), backgroundColour(kStyleSeeThroughFill));
  EXPECT_EQ(backgroundColour(kStyleSeeThrough), (std::vector<double>{62708 / 257, 62708 / 257, 65535 / 257}));
  settings()->Set<uint8_t>(ModelCommandField::kSeeThrough, 0);
}

// A right click in the render window redraws it at once, but only at the unzoomed scale, where
// its picture matches the view pixel for pixel.
TEST_F(ModelRenderTest, ARightClickRedrawsOnlyUnzoomed) {
  Box();
  for (const float zoom : {1.0f, 2.0f}) {
    SCOPED_TRACE(zoom);
    settings()->Set<float>(ModelField::kZoom, zoom);
    ModelRender.passesRun = 0;
    SendMessage(render_, WM_RBUTTONDOWN, 0, 0);
    EXPECT_EQ(ModelRender.passesRun, zoom == 1.0f ? 1 : 0);
  }
  settings()->Set<float>(ModelField::kZoom, 1.0f);
}

// Perspective comes from each vertex's homogeneous coordinate: w = 1 - z / D, a vertex at the
// eye's depth D drawn with w = 0.0001, and every w 1 with the perspective off.
TEST_F(ModelRenderTest, EachVertexCarriesItsPerspectiveWeight) {
  RenderModelScene(render_, nullptr, 1);
  const float d = ViewTransform.perspectiveDistance;
  ASSERT_GT(d, 0.0f);
  SceneVertex corners[3] = {};
  corners[0].z = 0.0f, corners[1].z = d / 2, corners[2].z = d;
  corners[1].x = 10.0f, corners[2].y = 10.0f;
  SceneFace face;
  face.vertices = corners;
  face.vertexCount = 3;
  face.normal[2] = 1.0f;
  SceneItem item;
  item.firstFace = &face;
  item.colour = {40000, 40000, 40000};
  for (const uint8_t perspective : {uint8_t(1), uint8_t(0)}) {
    SCOPED_TRACE(int(perspective));
    ViewTransform.perspective = perspective;
    GlRecorder recorder;
    modeller::DrawSceneItem(nullptr, &item, &face, item.colour);
    const auto vertices = recorder.CallsNamed("glVertex4f");
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_FLOAT_EQ(float(vertices[0].args[3]), 1.0f);
    EXPECT_FLOAT_EQ(float(vertices[1].args[3]), perspective ? 0.5f : 1.0f);
    EXPECT_FLOAT_EQ(float(vertices[2].args[3]), perspective ? 0.0001f : 1.0f);
    EXPECT_FLOAT_EQ(float(vertices[2].args[1]), -10.0f) << "y drawn downwards";
  }
  face.vertices = nullptr;  // the corners are the test's
  item.firstFace = nullptr;
}

}  // namespace
