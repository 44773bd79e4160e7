// Menus: menu bars and popup menus, their items, loading from the resource bundle, the menu bar
// of a top-level window, popup tracking and the menu side of accelerators.
//
// A menu is a list of items; an item is a string (with '&' mnemonics and a "\t" accelerator
// column), a separator, a picture (MF_BITMAP) or a popup that opens another menu. Handles are
// never reused within a run. Lookups by command (MF_BYCOMMAND) search submenus depth first.
//
// Opening the bar sends, to the window owning it: WM_ENTERMENULOOP, WM_INITMENU (once per
// opening), then per popup WM_MENUSELECT (LOWORD its position, HIWORD MF_POPUP | MF_HILITE, plus
// MF_SYSMENU for a system menu) and WM_INITMENUPOPUP (wParam the popup, LOWORD(lParam) its
// position, HIWORD TRUE for a system menu); a chosen item gets WM_MENUSELECT (LOWORD its id);
// closing sends WM_MENUSELECT (0xFFFF, NULL) and WM_EXITMENULOOP, and the chosen command is
// POSTED as WM_COMMAND (HIWORD 0). Greyed and disabled items cannot be chosen.
#pragma once

#include "platform/wintypes.h"

// Item flags.
inline constexpr UINT MF_INSERT = 0x0000;
inline constexpr UINT MF_CHANGE = 0x0080;
inline constexpr UINT MF_APPEND = 0x0100;
inline constexpr UINT MF_DELETE = 0x0200;
inline constexpr UINT MF_REMOVE = 0x1000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_USECHECKBITMAPS = 0x0200;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_BITMAP = 0x0004;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
inline constexpr UINT MF_UNHILITE = 0x0000;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_DEFAULT = 0x1000;
inline constexpr UINT MF_SYSMENU = 0x2000;
inline constexpr UINT MF_HELP = 0x4000;
inline constexpr UINT MF_RIGHTJUSTIFY = 0x4000;
inline constexpr UINT MF_MOUSESELECT = 0x8000;
inline constexpr UINT MFT_RADIOCHECK = 0x0200;

// TrackPopupMenu flags.
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_HORIZONTAL = 0x0000;
inline constexpr UINT TPM_VERTICAL = 0x0040;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

struct TPMPARAMS {
  UINT cbSize;
  RECT rcExclude;  // screen rectangle the popup must not cover
};

HMENU CreateMenu();       // a menu bar
HMENU CreatePopupMenu();  // a popup
BOOL DestroyMenu(HMENU menu);  // with its submenus
BOOL IsMenu(HMENU menu);
// MENU entries of the bundle (by number, e.g. MAKEINTRESOURCE(128), or by name). NULL when the
// entry is missing or not readable.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);

HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);  // the client area shrinks or grows by the bar
BOOL DrawMenuBar(HWND hwnd);
HMENU GetSubMenu(HMENU menu, int pos);
HMENU GetSystemMenu(HWND hwnd, BOOL revert);

int GetMenuItemCount(HMENU menu);  // -1 for a bad menu
UINT GetMenuItemID(HMENU menu, int pos);  // 0xFFFFFFFF for a popup or a bad position
// The item's text with its '&' and "\t" column, cut to size - 1; buffer NULL: the length.
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
// MF_* state and type bits; for a popup, its item count in the high byte. 0xFFFFFFFF when missing.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Both return the previous state (MF_GRAYED/MF_DISABLED, MF_CHECKED), 0xFFFFFFFF when missing.
DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
// `newItem` is the text, or the HBITMAP with MF_BITMAP; `idNew` is the submenu with MF_POPUP.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idNew, LPCSTR newItem);
BOOL InsertMenu(HMENU menu, UINT item, UINT flags, UINT_PTR idNew, LPCSTR newItem);  // before `item`
BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR idNew, LPCSTR newItem);
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);  // destroys a popup's submenu
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);  // keeps it
BOOL SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked);
// Screen rectangle of a bar item of `hwnd`'s menu (or of a popup being shown).
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT pos, RECT* rect);

// Shows a popup at a screen point and waits for a choice while the queue keeps being dispatched.
// With TPM_RETURNCMD returns the chosen id (0 on cancel) and sends nothing; otherwise POSTS
// WM_COMMAND (HIWORD 0) to `owner` and returns TRUE. TPM_NONOTIFY sends no WM_INITMENU,
// WM_INITMENUPOPUP or WM_MENUSELECT.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* reserved2);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params);
