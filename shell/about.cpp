#include "shell/about.h"

#include <string>

#include "core/text/localisation.h"
#include "platform/ui/ui.h"
#include "core/program/program_identity.h"
#include "shell/startup.h"

namespace {

HBITMAP g_aboutBitmap;

void DrawPicture(HDC dc, HBITMAP bitmap) {
  if (!dc || !bitmap) return;
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

// Loads a picture of the program, draws it at (0, 0) and lets it go.
void DrawNamedPicture(HDC dc, const char* name) {
  HBITMAP bitmap = LoadBitmap(TheProgram().resources, name);
  DrawPicture(dc, bitmap);
  if (bitmap) DeleteObject(bitmap);
}

// Lets the paints that are due through, so that windows keep their pictures on the screen while
// their thread waits. A bounded number per call: a window that leaves its paint unvalidated
// cannot hold the wait.
void PumpPaintMessages() {
  MSG msg;
  for (int n = 0; n < 64 && PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++n) DispatchMessage(&msg);
}

// Set while the splash waits out its time inside its first paint.
bool g_splashWaiting;

// Resizes a window to the given pixel size, centred on the screen, without activating it.
void CentreOnScreen(HWND window, int width, int height) {
  int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

const char* ProgramVersionText() {
  static char text[32];
  wsprintf(text, "%u.%u.%u", 12u, 0u, 3u);
  return text;
}

INT_PTR SplashDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CentreOnScreen(dialog, 506, 306);
      return TRUE;
    case WM_PAINT: {
      // The splash ends during its first paint, after it has shown for the full time, with or
      // without its picture. Paints are let through while it waits, its own among them, so that
      // the picture reaches the screen and stays there; those only draw the picture again.
      PAINTSTRUCT ps;
      DrawNamedPicture(BeginPaint(dialog, &ps), "SPLASH");
      EndPaint(dialog, &ps);
      if (g_splashWaiting) return TRUE;
      g_splashWaiting = true;
      const DWORD start = GetTickCount();
      while (GetTickCount() - start < kSplashMilliseconds) {
        PumpPaintMessages();
        Sleep(10);
      }
      g_splashWaiting = false;
      EndDialog(dialog, 0);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!IsWindow(dialog)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      SetDlgItemText(dialog, 11, ProgramVersionText());
      if (g_aboutBitmap) DeleteObject(g_aboutBitmap);
      g_aboutBitmap = LoadBitmap(TheProgram().resources, "ABOUT");
      std::string info(10240, '\0');
      int n = LoadString(TheProgram().resources, kProgramInfoString, info.data(), (int)info.size());
      info.resize(n > 0 ? (size_t)n : 0);
      std::string caption = std::string(LookupUiText("About ")) + ProgramTitle;
      SetWindowText(dialog, caption.c_str());
      SetDlgItemText(dialog, 13, info.c_str());
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(dialog, &ps);
      DrawPicture(dc, g_aboutBitmap);
      EndPaint(dialog, &ps);
      return TRUE;
    }
    case WM_DESTROY:
      if (g_aboutBitmap) DeleteObject(g_aboutBitmap);
      g_aboutBitmap = nullptr;
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR CreditsPictureDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CentreOnScreen(dialog, 252, 345);
      return TRUE;
    case WM_PAINT: {
      if (!GetUpdateRect(dialog, nullptr, FALSE)) return FALSE;
      PAINTSTRUCT ps;
      DrawNamedPicture(BeginPaint(dialog, &ps), "CREDITS");
      EndPaint(dialog, &ps);
      return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      EndDialog(dialog, 1);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR ShowSplashDialog(HWND owner) {
  return DialogBox(TheProgram().resources, MAKEINTRESOURCE(kSplashDialog), owner, SplashDialogProc);
}
INT_PTR ShowAboutDialog(HWND owner) {
  return DialogBox(TheProgram().resources, MAKEINTRESOURCE(kAboutDialog), owner, AboutDialogProc);
}
INT_PTR ShowCreditsPicture(HWND owner) {
  return DialogBox(TheProgram().resources, MAKEINTRESOURCE(kCreditsDialog), owner, CreditsPictureDialogProc);
}
