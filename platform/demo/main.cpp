// The platform demo: one window drawn with GDI calls in WM_PAINT, an XOR rubber band while the
// left button drags, a message box for a plain left click, a child window with a turning
// OpenGL cube, and the sample dialog for the D key.
//
//   platform_demo             runs until the window is closed (Ctrl+Q also quits)
//   platform_demo --selftest  drives the window with scripted input and exits 0 when all is well
//   platform_demo --snapshot F.png  saves what the window shows and exits
#include "platform/demo/gl_view.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/ui.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The sample dialog with every standard control (sample_dialog.cpp).
INT_PTR ShowSampleDialog(HINSTANCE instance, HWND owner);

namespace {

constexpr UINT kQuitCommand = 100;
constexpr UINT kGlViewId = 3;

HINSTANCE g_instance;
POINT g_anchor, g_last;
bool g_dragging = false;
int g_clicks = 0;

std::string Text(UINT id) {
  char buf[256];
  LoadString(g_instance, id, buf, sizeof buf);
  return buf;
}

void DrawBand(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  int oldRop = SetROP2(dc, R2_NOTXORPEN);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, g_anchor.x, g_anchor.y, g_last.x, g_last.y);
  SelectObject(dc, oldBrush);
  SetROP2(dc, oldRop);
  ReleaseDC(hwnd, dc);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 160));
  HGDIOBJ oldPen = SelectObject(dc, blue);
  for (int x = 0; x < rc.right; x += 20) {
    MoveToEx(dc, x, 0, nullptr);
    LineTo(dc, rc.right - x, rc.bottom);
  }
  SelectObject(dc, oldPen);
  DeleteObject(blue);
  HBRUSH yellow = CreateSolidBrush(RGB(255, 230, 120));
  HGDIOBJ oldBrush = SelectObject(dc, yellow);
  Rectangle(dc, 20, 20, 140, 90);
  Ellipse(dc, 160, 20, 280, 110);
  SelectObject(dc, oldBrush);
  DeleteObject(yellow);
  SetBkMode(dc, TRANSPARENT);
  std::string title = Text(1);
  TextOut(dc, 20, rc.bottom - 30, title.c_str(), (int)title.size());
  EndPaint(hwnd, &ps);
}

LRESULT DemoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      SetCapture(hwnd);
      g_anchor = g_last = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      g_dragging = true;
      DrawBand(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      if (g_dragging) {
        DrawBand(hwnd);  // erase the old band
        g_last = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        DrawBand(hwnd);
      }
      return 0;
    case WM_LBUTTONUP:
      if (!g_dragging) return 0;
      DrawBand(hwnd);
      g_dragging = false;
      ReleaseCapture();
      if (std::abs(g_last.x - g_anchor.x) < 3 && std::abs(g_last.y - g_anchor.y) < 3) {
        ++g_clicks;
        char text[256];
        std::snprintf(text, sizeof text, Text(2).c_str(), (int)g_anchor.x, (int)g_anchor.y);
        MessageBox(hwnd, text, Text(3).c_str(), MB_OK | MB_ICONINFORMATION);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == 'D') ShowSampleDialog(g_instance, hwnd);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kQuitCommand) DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// A floating tool window with the layer's small caption, and a sunken pane inside it.
LRESULT PaneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 4, 4, "Pane", 4);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void CreateToolWindow(HWND frame) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PaneProc;
  wc.hInstance = g_instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = "DemoToolClass";
  RegisterClass(&wc);
  wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  wc.lpszClassName = "DemoPaneClass";
  RegisterClass(&wc);
  HWND tool = CreateWindowEx(WS_EX_TOOLWINDOW, "DemoToolClass", "Tools",
                             WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 300, 130, 150, 120, frame,
                             (HMENU)1, g_instance, nullptr);
  RECT rc;
  GetClientRect(tool, &rc);
  CreateWindowEx(WS_EX_CLIENTEDGE, "DemoPaneClass", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 6, 6, rc.right - 12,
                 rc.bottom - 12, tool, (HMENU)2, g_instance, nullptr);
}

HWND CreateDemoWindow() {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = DemoProc;
  wc.hInstance = g_instance;
  wc.hCursor = LoadCursor(g_instance, "PEN");
  wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  wc.lpszClassName = "DemoClass";
  if (!RegisterClass(&wc)) return nullptr;
  HWND frame = CreateWindowEx(0, "DemoClass", Text(1).c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, 0,
                              480, 320, nullptr, nullptr, g_instance, nullptr);
  if (!frame) return nullptr;
  CreateToolWindow(frame);
  CreateGlView(frame, 300, 8, 150, 115, kGlViewId);
  return frame;
}

int Fail(const char* what) {
  std::fprintf(stderr, "platform_demo selftest: %s\n", what);
  return 1;
}

// Pumps what is queued without waiting.
void PumpQueued() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

int SelfTest(HWND hwnd, HACCEL accel, const std::string& expectedTail) {
  if (!expectedTail.empty() && expectedTail != casarix::CommandLineTail()) return Fail("the command line was not kept");
  UpdateWindow(hwnd);
  PumpQueued();
  int w = 0, h = 0;
  std::vector<uint32_t> before = casarix::CaptureWindowImage(hwnd, &w, &h);
  if (w <= 0 || h <= 0) return Fail("no window image");
  if (casarix::WindowPixel(hwnd, 80, 55) != 0xFFFFE678u) return Fail("the rectangle was not painted");

  // A drag draws and erases its rubber band: the image comes back byte for byte.
  casarix::InjectMouseDown(hwnd, VK_LBUTTON, 50, 50);
  for (int i = 1; i <= 5; ++i) casarix::InjectMouseMove(hwnd, 50 + 20 * i, 50 + 10 * i);
  casarix::InjectMouseUp(hwnd, VK_LBUTTON, 150, 100);
  PumpQueued();
  if (casarix::CaptureWindowImage(hwnd) != before) return Fail("the rubber band left a trail");

  // A click shows the message box, answered here.
  int shown = 0;
  casarix::MessageBoxAnswerer previous = casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& box) {
    ++shown;
    return box.text.find("You clicked at 30, 40") != std::string::npos ? IDOK : 0;
  });
  casarix::InjectClick(hwnd, VK_LBUTTON, 30, 40);
  PumpQueued();
  casarix::SetMessageBoxResponder(previous);
  if (shown != 1 || g_clicks != 1) return Fail("the click did not show its message box");

  std::string glProblem = CheckGlView(GetDlgItem(hwnd, kGlViewId));
  if (!glProblem.empty()) return Fail(glProblem.c_str());

  // The D key opens the sample dialog: every control is there; Escape closes it.
  int controls = 0;
  bool ownerDisabled = false;
  casarix::ModalDialogHook hook;
  hook.opened = [&](HWND dialog) {
    casarix::SetModalDialogHook({});
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++controls;
    ownerDisabled = !IsWindowEnabled(hwnd);
    casarix::InjectKey(VK_ESCAPE);
  };
  casarix::SetModalDialogHook(hook);
  casarix::InjectKey('D');
  PumpQueued();
  casarix::SetModalDialogHook({});
  if (controls != 22 || !ownerDisabled || !IsWindowEnabled(hwnd)) return Fail("the sample dialog did not open and close");

  // Ctrl+Q ends the loop.
  casarix::InjectKeyDown(VK_CONTROL);
  casarix::InjectKey('Q');
  casarix::InjectKeyUp(VK_CONTROL);
  // A watchdog: the loop must not wait forever if the window stays.
  SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(2); });
  MSG m;
  int limit = 1000;
  while (--limit > 0 && GetMessage(&m, nullptr, 0, 0) > 0) {
    if (TranslateAccelerator(hwnd, accel, &m)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  if (limit <= 0 || IsWindow(hwnd) || m.wParam != 0) return Fail("Ctrl+Q did not close the window");
  std::puts("platform_demo selftest: ok");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  casarix::PlatformInit(argc, argv);
  bool selftest = argc > 1 && std::strcmp(argv[1], "--selftest") == 0;
  g_instance = GetModuleHandle(nullptr);
  HWND hwnd = CreateDemoWindow();
  if (!hwnd) return Fail("the window was not created");
  HACCEL accel = LoadAccelerators(g_instance, "DemoAccel");
  if (argc > 2 && std::strcmp(argv[1], "--snapshot") == 0) {
    PumpQueued();
    return casarix::SaveScreenImage(hwnd, argv[2]) ? 0 : 1;
  }
  // "--selftest <text with blanks>": the command line keeps the arguments joined by blanks.
  if (selftest) return SelfTest(hwnd, accel, argc > 2 ? std::string("--selftest ") + argv[2] : "");
  MSG m;
  while (GetMessage(&m, nullptr, 0, 0) > 0) {
    if (TranslateAccelerator(hwnd, accel, &m)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  return (int)m.wParam;
}
