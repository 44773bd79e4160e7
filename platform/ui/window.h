// Window classes and windows: creation, destruction, geometry, the window tree, window data,
// text, focus, activation and the default window procedure. Also the system metrics table.
//
// Handles are table ids never reused within a run. Children keep creation order: GW_CHILD is
// the first created, GW_HWNDNEXT the one created after it, HWND_TOP moves a child to the front.
#pragma once

#include "platform/ui/messages.h"
#include "platform/wintypes.h"

// Class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr UINT CS_CLASSDC = 0x0040;
inline constexpr UINT CS_PARENTDC = 0x0080;
inline constexpr UINT CS_NOCLOSE = 0x0200;
inline constexpr UINT CS_SAVEBITS = 0x0800;
inline constexpr UINT CS_BYTEALIGNCLIENT = 0x1000;
inline constexpr UINT CS_BYTEALIGNWINDOW = 0x2000;
inline constexpr UINT CS_GLOBALCLASS = 0x4000;

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
// Two bits, so style & WS_CAPTION is nonzero for a window that has just WS_BORDER. Compare the
// masked value with WS_CAPTION itself to tell a title bar from a plain border.
inline constexpr DWORD WS_CAPTION = 0x00C00000;  // WS_BORDER | WS_DLGFRAME
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
// Shares bit 0x00020000 with WS_GROUP, as WS_MAXIMIZEBOX shares 0x00010000 with WS_TABSTOP. The
// bit alone can't say which is meant: on a control inside a dialog it reads as grouping or tab
// order, on a captioned window as a title bar button.
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_CHILDWINDOW = WS_CHILD;
inline constexpr DWORD WS_ICONIC = WS_MINIMIZE;
inline constexpr DWORD WS_SIZEBOX = WS_THICKFRAME;
// Zero, like WS_OVERLAPPED, so no mask can test for it: a window is overlapped when both WS_POPUP
// and WS_CHILD are clear.
inline constexpr DWORD WS_TILED = WS_OVERLAPPED;
// Works out to 0x00CF0000. WS_VISIBLE is not part of it, so a window created with this style alone
// stays hidden and gets no WM_SHOWWINDOW until it is shown.
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD WS_TILEDWINDOW = WS_OVERLAPPEDWINDOW;
inline constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Extended window styles.
inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
inline constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
inline constexpr DWORD WS_EX_MDICHILD = 0x00000040;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_CONTEXTHELP = 0x00000400;
inline constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
inline constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
inline constexpr DWORD WS_EX_OVERLAPPEDWINDOW = WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;

// The literal is unsigned, and the cast turns it into the smallest int, -2147483648. It is a
// marker and not a coordinate, so compare against it before doing arithmetic on a position or
// size.
inline constexpr int CW_USEDEFAULT = (int)0x80000000;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
// These commands are plain numbers, not flags: 3 is maximized, not 1 | 2. SW_NORMAL repeats
// SW_SHOWNORMAL and SW_MAXIMIZE repeats SW_SHOWMAXIMIZED, so a switch may list just one name of
// each pair.
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_SHOWDEFAULT = 10;

// SetWindowPos.
inline constexpr UINT SWP_NOSIZE = 0x0001;
// The SWP_NO flags switch parts of the call off, so flags of 0 ask for a move, a resize, a reorder
// and an activation together. SWP_NOMOVE | SWP_NOSIZE with HWND_TOP reorders the window and
// ignores the four numbers.
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOCOPYBITS = 0x0100;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;
inline constexpr UINT SWP_NOSENDCHANGING = 0x0400;
// Macros, because a cast from integer to pointer is not a constant expression and can't initialise
// a constexpr. HWND_TOP and HWND_DESKTOP are both the null handle; which one is meant depends on
// the parameter it is passed to.
#define HWND_TOP ((HWND)(LONG_PTR)0)
#define HWND_BOTTOM ((HWND)(LONG_PTR)1)
#define HWND_TOPMOST ((HWND)(LONG_PTR)-1)
#define HWND_NOTOPMOST ((HWND)(LONG_PTR)-2)
#define HWND_MESSAGE ((HWND)(LONG_PTR)-3)
#define HWND_DESKTOP ((HWND)(LONG_PTR)0)
#define HWND_BROADCAST ((HWND)(LONG_PTR)0xffff)

// GetWindow.
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

// Window data. Non-negative offsets address the class's cbWndExtra bytes; every slot holds a
// full pointer whatever size it was declared with.
inline constexpr int GWLP_WNDPROC = -4;
inline constexpr int GWLP_HINSTANCE = -6;
inline constexpr int GWLP_HWNDPARENT = -8;
inline constexpr int GWLP_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
// Present on every window without reserving class bytes, and apart from the cbWndExtra slots, so
// writing it leaves offset 0 and up untouched.
inline constexpr int GWLP_USERDATA = -21;
inline constexpr int GWL_WNDPROC = GWLP_WNDPROC;
inline constexpr int GWL_HINSTANCE = GWLP_HINSTANCE;
inline constexpr int GWL_ID = GWLP_ID;
inline constexpr int GWL_USERDATA = GWLP_USERDATA;
// Dialog window data (dialog classes reserve DLGWINDOWEXTRA bytes).
inline constexpr int DWLP_MSGRESULT = 0;
// The dialog offsets are 4 apart although a slot holds a full pointer. That works because an
// offset names a slot and is not a byte position: storing 8 bytes at 0 doesn't spill into 4.
inline constexpr int DWLP_DLGPROC = 4;
inline constexpr int DWLP_USER = 8;
inline constexpr int DWL_MSGRESULT = DWLP_MSGRESULT;
inline constexpr int DWL_USER = DWLP_USER;
// Covers the slots at 0, 4 and 8. A dialog class that wants data of its own asks for more than 30
// bytes and starts its offsets at 30.
inline constexpr int DLGWINDOWEXTRA = 30;

// Class data.
inline constexpr int GCLP_MENUNAME = -8;
inline constexpr int GCLP_HBRBACKGROUND = -10;
// Writing a class value through one window changes the class itself, so a later GetClassInfo
// reports the new cursor too.
inline constexpr int GCLP_HCURSOR = -12;
inline constexpr int GCLP_HICON = -14;
inline constexpr int GCLP_HMODULE = -16;
inline constexpr int GCL_CBWNDEXTRA = -18;
inline constexpr int GCL_CBCLSEXTRA = -20;
inline constexpr int GCLP_WNDPROC = -24;
inline constexpr int GCL_STYLE = -26;
inline constexpr int GCLP_HICONSM = -34;
inline constexpr int GCL_HBRBACKGROUND = GCLP_HBRBACKGROUND;
inline constexpr int GCL_HCURSOR = GCLP_HCURSOR;
inline constexpr int GCL_HICON = GCLP_HICON;

// WM_SYSCOMMAND.
inline constexpr WPARAM SC_SIZE = 0xF000;
// The SC_ codes end in a zero hex digit because WM_SYSCOMMAND keeps the low four bits of wParam
// for its own use. Mask before comparing: 0xF012 & 0xFFF0 gives SC_MOVE.
inline constexpr WPARAM SC_MOVE = 0xF010;
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_MAXIMIZE = 0xF030;
inline constexpr WPARAM SC_NEXTWINDOW = 0xF040;
inline constexpr WPARAM SC_CLOSE = 0xF060;
inline constexpr WPARAM SC_KEYMENU = 0xF100;
inline constexpr WPARAM SC_RESTORE = 0xF120;

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  // Decides which non-negative offsets the window data calls accept. With 4, offset 0 works and
  // holds a whole pointer, while offset 4 reads as 0 and a write to it is dropped.
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  // The + 1 keeps colour index 0 apart from NULL, which means no background brush.
  HBRUSH hbrBackground;  // a brush, a system colour index + 1, or NULL
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// Not a WNDCLASS with a tail: cbSize comes first and shifts each later field, so a pointer to one
// can't be cast to the other. By Win32 convention the caller sets cbSize to sizeof(WNDCLASSEX).
struct WNDCLASSEX {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};

// What lParam points to in WM_NCCREATE and WM_CREATE. The fields run in the reverse order of the
// CreateWindowEx parameters, so cy precedes cx and y precedes x; fill it by name, since a
// positional initialiser swaps them easily.
struct CREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  // For a WS_CHILD window this carries the control id cast to a handle, not a menu.
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  // Signed, while WS_POPUP is the top bit of a 32-bit style, so a popup's style is negative here.
  // Test bits and don't compare sizes.
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

// The arguments of a SetWindowPos call as a message carries them. Look at flags before the other
// fields: x and y mean nothing under SWP_NOMOVE, nor cx and cy under SWP_NOSIZE.
struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
};

struct NCCALCSIZE_PARAMS {
  // In Win32, rgrc[0] enters WM_NCCALCSIZE as the proposed window rectangle and leaves as the
  // client rectangle. A one pixel border turns 30, 40, 230, 140 into 31, 41, 229, 139.
  RECT rgrc[3];
  WINDOWPOS* lppos;
};

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

// A plain function pointer, so a lambda with captures won't convert to it; pass state through the
// LPARAM. Return TRUE to go on to the next window, FALSE to stop.
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);

// Classes. Names ignore case. RegisterClass returns the class atom, 0 when the name is taken
// or the procedure is missing.
ATOM RegisterClass(const WNDCLASS* wc);
ATOM RegisterClassEx(const WNDCLASSEX* wc);
// Refused while a window of the class still exists, so destroy the windows first.
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc);
BOOL GetClassInfoEx(HINSTANCE instance, LPCSTR className, WNDCLASSEX* wc);
ULONG_PTR GetClassLongPtr(HWND hwnd, int index);
// Returns the value it replaces, so 0 can simply mean that nothing was set before.
ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value);
DWORD GetClassLong(HWND hwnd, int index);
DWORD SetClassLong(HWND hwnd, int index, LONG value);
int GetClassName(HWND hwnd, LPSTR buffer, int size);

// Windows.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
// For a child window menuOrId is its id, the number GetDlgItem later looks up. The result is NULL
// when the procedure answers WM_CREATE with -1, and by then the window has already received
// WM_DESTROY and WM_NCDESTROY.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menuOrId, HINSTANCE instance, LPVOID param);
// Takes all descendants along. WM_DESTROY reaches a parent while its children still exist;
// WM_NCDESTROY comes after theirs and is the last point at which to free data tied to the window.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// Hiding the active window passes activation to another visible top-level window, or leaves none
// active when there isn't one.
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND hwnd);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);
// Converts from one client area to another. For a borderless child at 10, 20 the child point 5, 5
// becomes 15, 25 in the parent.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
HWND WindowFromPoint(POINT screenPt);  // the deepest visible window; disabled children are passed over
HWND ChildWindowFromPoint(HWND parent, POINT clientPt);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
// Goes from a wanted client rectangle to the window rectangle around it. Scroll bars are not
// counted, so a caller with WS_VSCROLL adds SM_CXVSCROLL itself.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

LONG GetWindowLong(HWND hwnd, int index);
// LONG has 32 bits, so a 64-bit pointer doesn't fit. Use SetWindowLongPtr for procedures, handles
// and user data.
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
// Returns the previous value. A 0 is ambiguous: the slot may have been empty, or the offset may
// lie past the class's cbWndExtra.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
WORD GetWindowWord(HWND hwnd, int index);

BOOL SetWindowText(HWND hwnd, LPCSTR text);  // sends WM_SETTEXT; texts keep at most 255 chars
// size includes the terminating zero: a buffer of 8 receives at most 7 characters, and 7 is
// returned.
int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);

BOOL EnableWindow(HWND hwnd, BOOL enable);  // returns TRUE when it was disabled
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);  // false under a hidden ancestor
BOOL IsZoomed(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);

HWND SetFocus(HWND hwnd);  // WM_KILLFOCUS to the old, then WM_SETFOCUS to the new
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetDesktopWindow();

HWND GetParent(HWND hwnd);  // the parent of a child, the owner of a popup
// Returns the old parent, or NULL when refused, as for a window put inside itself. The position is
// kept as numbers relative to the parent, so the window moves on screen when the new parent lies
// elsewhere.
HWND SetParent(HWND hwnd, HWND newParent);
HWND GetAncestor(HWND hwnd, UINT flags);
inline constexpr UINT GA_PARENT = 1;
inline constexpr UINT GA_ROOT = 2;
inline constexpr UINT GA_ROOTOWNER = 3;
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetTopWindow(HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
// A null name matches any title. Class names are compared without case.
HWND FindWindow(LPCSTR className, LPCSTR windowName);
HWND FindWindowEx(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);  // all descendants, depth first
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);                   // top-level windows

// Forward here whatever a procedure doesn't handle: creation, frame dragging and closing depend on
// the default answers. WM_CLOSE, for one, destroys the window.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// For a replaced window procedure: call the previous one, as returned by SetWindowLongPtr with
// GWLP_WNDPROC, through this.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// System metrics: a fixed classic table; the screen size follows the screen unless overridden.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_MOUSEPRESENT = 19;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_SWAPBUTTON = 23;
inline constexpr int SM_CXMIN = 28;
inline constexpr int SM_CYMIN = 29;
inline constexpr int SM_CXSIZE = 30;
inline constexpr int SM_CYSIZE = 31;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXMINTRACK = 34;
inline constexpr int SM_CYMINTRACK = 35;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXICONSPACING = 38;
inline constexpr int SM_CYICONSPACING = 39;
inline constexpr int SM_CMOUSEBUTTONS = 43;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;
inline constexpr int SM_CYSMCAPTION = 51;
inline constexpr int SM_CXSMSIZE = 52;
inline constexpr int SM_CYSMSIZE = 53;
inline constexpr int SM_CXMENUSIZE = 54;
inline constexpr int SM_CYMENUSIZE = 55;
inline constexpr int SM_CXMAXTRACK = 59;
inline constexpr int SM_CYMAXTRACK = 60;
inline constexpr int SM_CXMAXIMIZED = 61;
inline constexpr int SM_CYMAXIMIZED = 62;
inline constexpr int SM_CXMENUCHECK = 71;
inline constexpr int SM_CYMENUCHECK = 72;
inline constexpr int SM_CXVIRTUALSCREEN = 78;
inline constexpr int SM_CYVIRTUALSCREEN = 79;
inline constexpr int SM_CXFIXEDFRAME = SM_CXDLGFRAME;
inline constexpr int SM_CYFIXEDFRAME = SM_CYDLGFRAME;
inline constexpr int SM_CXSIZEFRAME = SM_CXFRAME;
inline constexpr int SM_CYSIZEFRAME = SM_CYFRAME;
// The frame sizes returned here have to agree with the client area calculation: a caption of 19
// and a sizing frame of 4 place the client origin of an overlapped window at 4, 23.
int GetSystemMetrics(int index);

// SystemParametersInfo actions answered by the window layer.
inline constexpr UINT SPI_GETWORKAREA = 0x0030;

namespace casarix {
// Screen size seen by GetSystemMetrics and the work area; 0, 0 follows the real screen.
void SetScreenSizeOverride(int width, int height);
}  // namespace casarix
