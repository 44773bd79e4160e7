// Resource bundles: the program's built-in bundle (compiled into the program) and replacement
// bundles loaded from folders (translated modules). A bundle is a set of text files "*.res"
// listing strings, accelerators, cursors, icons, bitmaps, raw data, and the menu and dialog
// templates, with the images beside them as PNG files.
#pragma once

#include "platform/wintypes.h"

#include <string>
#include <vector>

// Standard resource types.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// LoadImage.
inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT IMAGE_CURSOR = 2;
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
inline constexpr UINT LR_MONOCHROME = 0x0001;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;
inline constexpr UINT LR_LOADTRANSPARENT = 0x0020;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;
inline constexpr UINT LR_LOADMAP3DCOLORS = 0x1000;
inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;
inline constexpr UINT LR_SHARED = 0x8000;

// Accelerator flags.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FNOINVERT = 0x02;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt;
  WORD key;  // a virtual key with FVIRTKEY, else a character code
  WORD cmd;
};

HINSTANCE GetModuleHandle(LPCSTR moduleName);  // NULL: the program's built-in bundle
// A replacement bundle: a folder of "*.res" files, a single "*.res" file, or a library name
// "x.dll" standing for the folder "x" (or the file "x.res") beside it. NULL when absent.
HINSTANCE LoadLibrary(LPCSTR path);
BOOL FreeLibrary(HINSTANCE module);

// String table entries, cut to size - 1; returns the length copied, 0 when missing.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count);  // entries NULL: the count
BOOL DestroyAcceleratorTable(HACCEL table);
// A key-down (or system key-down) matching an entry sends WM_COMMAND (HIWORD 1, LOWORD the
// command) to `hwnd` and returns TRUE: the caller then neither translates nor dispatches it.
// Virtual-key entries need the exact Ctrl/Shift/Alt state; character entries match WM_CHAR.
// No WM_INITMENU is sent first and menu item states are not consulted.
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg);

HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

// Raw resources ("HDRS", "TLRS", RCDATA...). The data stays valid while the module is loaded.
HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HINSTANCE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);

namespace casarix {

// Text of a MENU or DIALOG entry: its header line after the type word, and the lines of its
// body (between BEGIN/END or braces, nested blocks included), as written in the bundle.
struct ResourceTemplate {
  std::string header;
  std::vector<std::string> lines;
};
bool FindResourceTemplate(HINSTANCE module, LPCSTR type, LPCSTR name, ResourceTemplate* out);

// Decoded pixels of a BITMAP/ICON/CURSOR image entry (0xAARRGGBB, rows top-down).
struct ResourceImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  int hotX = 0;
  int hotY = 0;
};
bool LoadResourceImage(HINSTANCE module, LPCSTR type, LPCSTR name, ResourceImage* out);

// The names a bundle's "*.res" files gave to numbers, in the order first defined: by lines
// `#define NAME VALUE`, and by `#include "file"` (beside the "*.res" file, at the bundle's root or
// in the built-in bundle), whose lines `#define NAME VALUE` and `[inline] constexpr TYPE NAME = VALUE;` count.
// VALUE is a number or a name given before (then `aliasOf` holds that name); any other line of
// an included file that starts with `constexpr` is reported. Wherever a number
// goes (string ids, accelerator commands, raw data, menu and dialog templates) a name may stand.
struct ResourceSymbol {
  std::string name;
  long value = 0;
  std::string aliasOf;
};
std::vector<ResourceSymbol> ResourceSymbols(HINSTANCE module);

// The names of a bundle's entries of one type: "#n" for a number, else the upper-cased name.
std::vector<std::string> ResourceNames(HINSTANCE module, LPCSTR type);
// The name (without its folder) of the data file an entry was read from; empty for none.
std::string ResourceFileName(HINSTANCE module, LPCSTR type, LPCSTR name);

// Problems met while reading bundles (file, line, what), for tests and diagnostics.
std::vector<std::string> ResourceErrors();

}  // namespace casarix
