// Cursors and icons: the standard shapes, named cursors of the program's resources, the
// current cursor and the show counter.
#pragma once

#include "platform/wintypes.h"

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDC_HELP MAKEINTRESOURCE(32651)

#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_WINLOGO MAKEINTRESOURCE(32517)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// instance NULL: a standard cursor (IDC_*); otherwise a named cursor of the module's bundle.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorFromFile(LPCSTR fileName);
HCURSOR SetCursor(HCURSOR cursor);  // immediate; returns the previous one; NULL hides it
HCURSOR GetCursor();
int ShowCursor(BOOL show);  // returns the new counter; the cursor shows while it is >= 0
BOOL DestroyCursor(HCURSOR cursor);  // standard and shared cursors are kept
HCURSOR CopyCursor(HCURSOR cursor);

HICON LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL DestroyIcon(HICON icon);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = 0x0003;
inline constexpr UINT DI_DEFAULTSIZE = 0x0008;
// cx, cy 0: the icon's own size (scaled by nearest pixel otherwise); step and brush are ignored.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH brush, UINT flags);

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
};
BOOL GetIconInfo(HICON icon, ICONINFO* info);

namespace casarix {
// What a cursor is made of, for tests and for the drawing of icons.
struct CursorImage {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  int standardId = 0;  // IDC_* number for a standard cursor, else 0
  // 0xAARRGGBB pixels, rows top-down; alpha 0 where the mask leaves the screen unchanged.
  const uint32_t* pixels = nullptr;
};
bool GetCursorImage(HCURSOR cursor, CursorImage* image);
}  // namespace casarix
