// Multiple-document windows: the "MDICLIENT" class, its document children, and the default
// procedures of the frame and the children.
//
// The client keeps the children in creation order and owns which one is active and whether the
// documents are maximised; both work while every window is invisible. Activation sends
// WM_MDIACTIVATE (wParam the child losing, lParam the child gaining) to the old child, then to
// the new one. While a child is maximised its system menu is the popup at position 0 of the
// frame's menu bar (every other position moves up by one) and the frame caption reads
// "Frame - [Child]". The window menu (CLIENTCREATESTRUCT::hWindowMenu) lists the children as
// "&1 Title", "&2 Title"... with the ids idFirstChild, idFirstChild + 1... in creation order.
// The frame places the client; DefFrameProc never resizes it.
#pragma once

#include "platform/ui/messages.h"
#include "platform/wintypes.h"

inline constexpr UINT WM_CHILDACTIVATE = 0x0022;
inline constexpr UINT WM_MDICREATE = 0x0220;
inline constexpr UINT WM_MDIDESTROY = 0x0221;
inline constexpr UINT WM_MDIACTIVATE = 0x0222;
inline constexpr UINT WM_MDIRESTORE = 0x0223;
inline constexpr UINT WM_MDINEXT = 0x0224;  // wParam the child (0: active), lParam non-zero: previous
inline constexpr UINT WM_MDIMAXIMIZE = 0x0225;
inline constexpr UINT WM_MDITILE = 0x0226;
inline constexpr UINT WM_MDICASCADE = 0x0227;
inline constexpr UINT WM_MDIICONARRANGE = 0x0228;
inline constexpr UINT WM_MDIGETACTIVE = 0x0229;  // lParam: BOOL* receiving "maximised", or NULL
inline constexpr UINT WM_MDISETMENU = 0x0230;    // wParam frame menu, lParam window menu
inline constexpr UINT WM_MDIREFRESHMENU = 0x0234;

inline constexpr UINT MDITILE_VERTICAL = 0x0000;
inline constexpr UINT MDITILE_HORIZONTAL = 0x0001;
inline constexpr UINT MDITILE_SKIPDISABLED = 0x0002;
inline constexpr UINT MDIS_ALLCHILDSTYLES = 0x0001;

struct CLIENTCREATESTRUCT {
  HMENU hWindowMenu;
  UINT idFirstChild;
};

struct MDICREATESTRUCT {
  LPCSTR szClass;
  LPCSTR szTitle;
  HINSTANCE hOwner;
  int x;
  int y;
  int cx;
  int cy;
  DWORD style;  // WS_MAXIMIZE, WS_MINIMIZE, WS_VISIBLE, scroll bars...
  LPARAM lParam;
};

LRESULT DefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefMDIChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
HWND CreateMDIWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height, HWND client,
                     HINSTANCE instance, LPARAM lParam);
// Beyond Windows: while on, the frame caption names the active child whether it is maximised or
// shown normally ("Frame - [Child]"; a child without a title adds nothing), so that a document
// shown beside another pane is still named in the frame. Off for a new client.
void SetMdiCaptionNamesActiveChild(HWND client, bool on);
// Ctrl+F4 closes the active child, Ctrl+F6 (Ctrl+Shift+F6) activates the next (previous) one.
// TRUE when the key was taken.
BOOL TranslateMDISysAccel(HWND client, MSG* msg);
