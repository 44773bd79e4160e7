// Basic types of the platform layer: integer widths, handles and small records shaped
// the way the program's code expects them. Pointer-sized where a value may hold a pointer.
#pragma once

#include <cstddef>
#include <cstdint>

// Defines fixed-width integers, pointer-sized message parameters, opaque handle types and the
// macros that pack and unpack them. LONG and DWORD stay 32 bits wide even where the compiler's
// long has 64, while WPARAM, LPARAM and LRESULT grow with the pointer, so a message can carry a
// number or an address. Two 16-bit values packed into one parameter lose their sign on the way in,
// so the reader has to choose the macro that restores it. The static_asserts stop the build if
// these widths don't hold.
typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint32_t UINT;
typedef int32_t INT;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
typedef float FLOAT;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef DWORD COLORREF;
typedef WORD ATOM;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif
#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// Handles are opaque. Window handles are table ids that are never reused within a run.
#define CASARIX_DECLARE_HANDLE(name) struct name##__; typedef struct name##__* name
// Each use makes a pointer to its own incomplete struct, so passing an HPEN where an HBRUSH is
// expected fails to compile and no handle can be dereferenced.
CASARIX_DECLARE_HANDLE(HWND);
CASARIX_DECLARE_HANDLE(HDC);
CASARIX_DECLARE_HANDLE(HPEN);
CASARIX_DECLARE_HANDLE(HBRUSH);
CASARIX_DECLARE_HANDLE(HFONT);
CASARIX_DECLARE_HANDLE(HBITMAP);
CASARIX_DECLARE_HANDLE(HRGN);
CASARIX_DECLARE_HANDLE(HPALETTE);
CASARIX_DECLARE_HANDLE(HMENU);
CASARIX_DECLARE_HANDLE(HICON);
CASARIX_DECLARE_HANDLE(HINSTANCE);
CASARIX_DECLARE_HANDLE(HACCEL);
CASARIX_DECLARE_HANDLE(HGLRC);
CASARIX_DECLARE_HANDLE(HENHMETAFILE);
CASARIX_DECLARE_HANDLE(HMETAFILE);
CASARIX_DECLARE_HANDLE(HRSRC);
#undef CASARIX_DECLARE_HANDLE
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
typedef void* HANDLE;
// A void pointer, so any drawing handle converts to it implicitly, but the way back needs a cast,
// such as (HBITMAP)SelectObject(...).
typedef void* HGDIOBJ;
typedef void* HGLOBAL;
typedef int HFILE;

struct POINT { LONG x; LONG y; };
struct SIZE { LONG cx; LONG cy; };
struct RECT { LONG left; LONG top; LONG right; LONG bottom; };
struct POINTS { SHORT x; SHORT y; };
typedef POINT* LPPOINT;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// Word and colour packing.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
#define MAKEWORD(a, b) ((WORD)(((BYTE)(a)) | (((WORD)((BYTE)(b))) << 8)))
// Both halves are cut to 16 bits before joining, so a negative low half can't spill into the high
// one: MAKELONG(-1, 2) is 0x0002FFFF.
#define MAKELONG(a, b) ((LONG)(((WORD)(a)) | (((DWORD)((WORD)(b))) << 16)))
// The step through DWORD fills the upper half of a 64-bit parameter with zeros; straight from
// LONG, a high word of 0x8000 or more would be sign-extended.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// The cast to SHORT brings the sign back: a low word of 0xFFF6 gives -10, not 65526.
#define GET_X_LPARAM(lp) ((int)(SHORT)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(SHORT)HIWORD(lp))
// Red sits in the lowest byte: RGB(255, 128, 0) is 0x000080FF.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | (((WORD)((BYTE)(g))) << 8) | (((DWORD)((BYTE)(b))) << 16)))
#define GetRValue(c) (LOBYTE(c))
#define GetGValue(c) (LOBYTE(((WORD)(c)) >> 8))
#define GetBValue(c) (LOBYTE((c) >> 16))
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))
#define MAKEINTRESOURCE(i) ((LPCSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)

static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*) && sizeof(LRESULT) == sizeof(void*),
              "message parameters must hold a pointer");
static_assert(sizeof(LONG) == 4 && sizeof(DWORD) == 4 && sizeof(UINT) == 4, "32-bit integer types");

// Sizes, out-parameters and kernel handles.
typedef size_t SIZE_T;
typedef void* PVOID;
typedef DWORD* LPDWORD;
typedef LONG* PLONG;
typedef LONG* LPLONG;
typedef BYTE* LPBYTE;
typedef DWORD LCID;
typedef DWORD LCTYPE;
// All bits are set, so a test against null does not catch it.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
