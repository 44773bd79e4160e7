/*
 * Draws a turning cube with fixed-function OpenGL in a child window and judges the result from
 * captured pixels. WM_CREATE makes the context, sets the lasting GL state and only then stores the
 * GlView in the window's user data, so earlier messages find null. The timer just advances the
 * angle and invalidates; drawing is left to WM_PAINT. The check at the end pumps messages and
 * measures colours, so it depends on the palette, light and timer chosen here.
 */
#include "platform/demo/gl_view.h"

#include "platform/gl/gl.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr const char* kViewClass = "DemoGlViewClass";
constexpr UINT_PTR kTurnTimer = 1;
constexpr UINT kTurnMs = 30;
constexpr float kTurnStep = 3.0f;  // degrees per timer step
// The program picks its texture names itself; the view has just the one.
constexpr GLuint kCheckerTexture = 1;
constexpr int kCheckerSize = 64;
constexpr int kCheckerCell = 8;
constexpr GLubyte kOrange[3] = {230, 120, 30};
constexpr GLubyte kCream[3] = {245, 235, 215};
// Red is below green here, so IsShapeColour does not take the background for an orange square.
constexpr GLfloat kBackground[3] = {25 / 255.0f, 35 / 255.0f, 60 / 255.0f};

// Belongs to its window: WM_CREATE allocates it and WM_DESTROY deletes it.
struct GlView {
  HDC dc = nullptr;  // the class's own DC, kept for the window's life
  HGLRC rc = nullptr;
  float angle = 0.0f;
};

GlView* ViewOf(HWND hwnd) { return reinterpret_cast<GlView*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

void UploadChecker() {
  std::vector<GLubyte> texels(kCheckerSize * kCheckerSize * 3);
  for (int y = 0; y < kCheckerSize; ++y) {
    for (int x = 0; x < kCheckerSize; ++x) {
      // The parity of the cell sum picks the colour: texel (8, 0) lies in cell 1 + 0, odd, so
      // cream; texel (8, 8) gives 1 + 1, even, so orange.
      const GLubyte* colour = ((x / kCheckerCell + y / kCheckerCell) % 2) ? kCream : kOrange;
      std::copy(colour, colour + 3, &texels[(static_cast<size_t>(y) * kCheckerSize + x) * 3]);
    }
  }
  glBindTexture(GL_TEXTURE_2D, kCheckerTexture);
  // Only level 0 is uploaded, while GL's default minifying filter wants mipmaps; without this line
  // the texture is incomplete and the cube is drawn untextured.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Rows are tightly packed. 64 texels make 192 bytes, which the default alignment of 4 would also
  // accept, but a size of 30 would give 90-byte rows and a skewed picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kCheckerSize, kCheckerSize, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
  // Multiplies each texel by the lit colour, so the shading shows in the squares.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// Needs the context to be current. All of this is context state, so one call at creation lasts for
// every later Render.
void SetUpScene() {
  glClearColor(kBackground[0], kBackground[1], kBackground[2], 1.0f);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
  const GLfloat diffuse[] = {0.9f, 0.9f, 0.9f, 1.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
  glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, white);
  glEnable(GL_TEXTURE_2D);
  UploadChecker();
}

// A unit cube around the origin, one texture square per face.
void DrawCube() {
  struct Face {
    GLfloat normal[3], u[3], v[3];
  };
  // In each face u cross v equals the normal, which makes the corners run counter-clockwise seen
  // from outside. Back faces are culled, so swapping u and v would make a face vanish.
  static const Face faces[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
  };
  static const GLfloat corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  glBegin(GL_QUADS);
  for (const Face& f : faces) {
    glNormal3fv(f.normal);
    for (const auto& c : corners) {
      glTexCoord2f((c[0] + 1) / 2, (c[1] + 1) / 2);
      // The vertex is normal + c[0] * u + c[1] * v: on the +x face, corner (-1, -1) gives (1, -1,
      // 1) with texture coordinate (0, 0).
      glVertex3f(f.normal[0] + c[0] * f.u[0] + c[1] * f.v[0], f.normal[1] + c[0] * f.u[1] + c[1] * f.v[1],
                 f.normal[2] + c[0] * f.u[2] + c[1] * f.v[2]);
    }
  }
  glEnd();
}

void Render(HWND hwnd, GlView& view) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  // At least 1, because the aspect ratio below divides by the height.
  const int width = std::max<int>(rc.right, 1), height = std::max<int>(rc.bottom, 1);
  wglMakeCurrent(view.dc, view.rc);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The cube's centre is 5.5 from the eye and its corners reach about 1.73 further or nearer, so
  // depths of roughly 3.8 to 7.2 fit between the planes at 1 and 20.
  gluPerspective(40.0, static_cast<double>(width) / height, 1.0, 20.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The light comes from the upper left front, fixed to the eye.
  const GLfloat lightDir[] = {-0.4f, 0.6f, 1.0f, 0.0f};
  // GL transforms the light by the modelview matrix of this moment. Set after the rotations below,
  // it would turn with the cube and each face would keep one shade.
  glLightfv(GL_LIGHT0, GL_POSITION, lightDir);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glTranslatef(0.0f, 0.0f, -5.5f);
  // The last rotation acts on the vertices first: the half-speed tumble, then the turn around y,
  // then the fixed tilt.
  glRotatef(25.0f, 1.0f, 0.0f, 0.0f);
  glRotatef(view.angle + 35.0f, 0.0f, 1.0f, 0.0f);
  glRotatef(view.angle * 0.5f, 1.0f, 0.0f, 0.0f);
  glBindTexture(GL_TEXTURE_2D, kCheckerTexture);
  DrawCube();
  SwapBuffers(view.dc);
}

LRESULT GlViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  GlView* view = ViewOf(hwnd);
  switch (message) {
    case WM_CREATE: {
      auto* created = new GlView;
      created->dc = GetDC(hwnd);
      PIXELFORMATDESCRIPTOR pfd{};
      pfd.nSize = sizeof pfd;
      pfd.nVersion = 1;
      pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
      pfd.iPixelType = PFD_TYPE_RGBA;
      pfd.cColorBits = 24;
      pfd.cDepthBits = 32;
      pfd.cStencilBits = 8;
      pfd.iLayerType = PFD_MAIN_PLANE;
      const int format = ChoosePixelFormat(created->dc, &pfd);
      if (format && SetPixelFormat(created->dc, format, &pfd)) created->rc = wglCreateContext(created->dc);
      if (!created->rc || !wglMakeCurrent(created->dc, created->rc)) {
        // The window holds no pointer yet, so WM_DESTROY will free nothing; whatever was made has
        // to be released here.
        if (created->rc) wglDeleteContext(created->rc);
        ReleaseDC(hwnd, created->dc);
        delete created;
        return -1;  // the window is not made
      }
      SetUpScene();
      SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
      SetTimer(hwnd, kTurnTimer, kTurnMs, nullptr);
      return 0;
    }
    case WM_SIZE:
      if (view) {
        // The context's buffer follows the client area; the next paint draws at the new size.
        wglMakeCurrent(view->dc, view->rc);
        glViewport(0, 0, std::max<int>(LOWORD(lParam), 1), std::max<int>(HIWORD(lParam), 1));
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture covers the whole client area
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Runs even without a view, since it validates the area; otherwise WM_PAINT would keep
      // coming.
      BeginPaint(hwnd, &ps);
      if (view) Render(hwnd, *view);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_TIMER:
      if (view && wParam == kTurnTimer) {
        view->angle += kTurnStep;
        // Wraps at 720 rather than 360 because Render also uses half the angle: 720 is a whole
        // turn there, while 360 would make the cube jump by 180 degrees.
        if (view->angle >= 720.0f) view->angle -= 720.0f;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_DESTROY:
      if (view) {
        KillTimer(hwnd, kTurnTimer);
        // Another view's context, if current, is left alone.
        if (wglGetCurrentContext() == view->rc) wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(view->rc);
        ReleaseDC(hwnd, view->dc);
        // Messages still arrive after this one, such as WM_NCDESTROY, and must find null instead
        // of the deleted view.
        SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
        delete view;
      }
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Ambient light alone leaves orange at (92, 48, 12), which passes as 92 >= 44. Full cream (245,
// 235, 215) fails, as it would need a red of 450.
bool IsShapeColour(uint32_t pixel) {
  const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return r > g && r >= 2 * b + 20;  // the orange squares, at any light level
}

// What the picture shows: how many pixels are not background, and how far apart the
// darker and the brighter orange squares are (red channel, 10th to 90th percentile).
struct PictureFacts {
  size_t covered = 0;
  size_t pixels = 0;
  int orangeSpread = 0;
};

PictureFacts Examine(const std::vector<uint32_t>& image) {
  PictureFacts facts;
  facts.pixels = image.size();
  if (image.empty()) return facts;
  const uint32_t background = image.front();  // a corner, outside the cube
  std::vector<int> reds;
  for (uint32_t p : image) {
    if (p != background) ++facts.covered;
    if (IsShapeColour(p)) reds.push_back((p >> 16) & 0xFF);
  }
  // Too few samples for percentiles; the spread stays 0, which the caller reports as unlit.
  if (reds.size() < 20) return facts;
  std::sort(reds.begin(), reds.end());
  // Percentiles keep a few stray pixels from faking a spread. With 200 samples this is reds[180] -
  // reds[20].
  facts.orangeSpread = reds[reds.size() * 9 / 10] - reds[reds.size() / 10];
  return facts;
}

}  // namespace

HWND CreateGlView(HWND parent, int x, int y, int width, int height, UINT id) {
  static bool registered = false;
  HINSTANCE instance = GetModuleHandle(nullptr);
  if (!registered) {
    WNDCLASS wc{};
    // CS_OWNDC lets the view hold on to the DC whose pixel format it sets in WM_CREATE.
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = GlViewProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kViewClass;
    if (!RegisterClass(&wc)) return nullptr;
    registered = true;
  }
  // For a child window the menu argument carries its id, by which GetDlgItem finds it.
  return CreateWindowEx(WS_EX_CLIENTEDGE, kViewClass, "", WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
}

std::string CheckGlView(HWND view) {
  if (!view || !IsWindow(view)) return "the GL view was not created";
  UpdateWindow(view);
  int w = 0, h = 0;
  const std::vector<uint32_t> first = casarix::CaptureWindowImage(view, &w, &h);
  if (w <= 0 || h <= 0) return "the GL view has no image";
  const PictureFacts facts = Examine(first);
  if (facts.covered < facts.pixels / 10) return "the GL view shows no shape";
  // Without lighting the orange would have a single red value and a spread of 0; lit, it can range
  // from 92 to 230.
  if (facts.orangeSpread < 40) return "the GL view's shape is not lit (one flat shade)";

  // One turn of the timer, then the repaint it asks for.
  const float before = ViewOf(view)->angle;
  MSG m;
  // Watches the angle, not the message, because other windows' messages are dispatched here too.
  // The limit counts messages, not time.
  for (int limit = 100; limit > 0 && ViewOf(view)->angle == before; --limit) {
    if (GetMessage(&m, nullptr, 0, 0) <= 0) return "the loop ended while waiting for the GL view's timer";
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  if (ViewOf(view)->angle == before) return "the GL view's timer did not turn the shape";
  UpdateWindow(view);
  if (casarix::CaptureWindowImage(view) == first) return "the GL view's picture did not change after a turn";

  // A resized view draws its whole new client area, the shape in the middle.
  RECT frame;
  GetWindowRect(view, &frame);
  // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
  // client coordinates.
  MapWindowPoints(nullptr, GetParent(view), reinterpret_cast<POINT*>(&frame), 2);
  MoveWindow(view, frame.left, frame.top, (frame.right - frame.left) * 3 / 2, frame.bottom - frame.top, TRUE);
  UpdateWindow(view);
  RECT client;
  GetClientRect(view, &client);
  const std::vector<uint32_t> wide = casarix::CaptureWindowImage(view, &w, &h);
  if (w != client.right || h != client.bottom) return "the GL view's image does not have its new size";
  // The centre pixel must be cube and the right end of the middle row background; in a 200 by 100
  // image these are pixels 10100 and 10199. A cube still placed for the old width would sit left
  // of the centre.
  if (Examine(wide).covered < wide.size() / 10 || wide[static_cast<size_t>(h / 2) * w + w / 2] == wide.front() ||
      wide[static_cast<size_t>(h / 2) * w + w - 1] != wide.front())
    return "the GL view did not follow its new size";
  // Restores the old place and size, so the caller's layout is as before.
  MoveWindow(view, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
  return "";
}
