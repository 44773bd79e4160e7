// Common dialogs: file open and save, colour, font and folder choosers.
//
// Each runs modally: the owner's top-level window is disabled and the layer's queue keeps being
// dispatched until the user answers. Tests answer from a script instead
// (platform/ui/testing/commdlg_script.h). File names are handed back the Windows way (program
// paths with '\' and no drive, code page 1252); names typed or chosen are matched against the
// filter patterns without regard to case.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/wintypes.h"

#include <string>

typedef UINT_PTR (*LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR (*LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR (*LPCFHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

// ---- Files ---------------------------------------------------------------------------------

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
inline constexpr DWORD OFN_NOVALIDATE = 0x00000100;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_LONGNAMES = 0x00200000;
inline constexpr DWORD OFN_ENABLESIZING = 0x00800000;

struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // pairs "description\0patterns\0" ending with an empty description
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1-based, in and out
  LPSTR lpstrFile;     // in: a name or a pattern list ("*.QOB;*.KSP"); out: the full path
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;  // out: the name alone
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;     // out: where the name starts in lpstrFile
  WORD nFileExtension;  // out: where the extension starts (after the '.'); at the NUL when none
  LPCSTR lpstrDefExt;   // added (after a '.') to a name without an extension
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
};

// With OFN_ENABLEHOOK | OFN_ENABLETEMPLATE the template lpTemplateName of hInstance becomes a
// panel beside the file list, and the hook is its dialog procedure: WM_INITDIALOG (lParam the
// OPENFILENAME), then WM_NOTIFY with an OFNOTIFY: CDN_INITDONE, CDN_SELCHANGE whenever the
// selection changes, CDN_FILEOK on acceptance (a non-zero DWLP_MSGRESULT refuses the file). The
// panel's parent stands for the dialog and answers the CDM_* messages.
inline constexpr UINT CDN_FIRST = (UINT)-601;
inline constexpr UINT CDN_INITDONE = CDN_FIRST - 0;
inline constexpr UINT CDN_SELCHANGE = CDN_FIRST - 1;
inline constexpr UINT CDN_FOLDERCHANGE = CDN_FIRST - 2;
inline constexpr UINT CDN_FILEOK = CDN_FIRST - 5;
inline constexpr UINT CDN_TYPECHANGE = CDN_FIRST - 6;
inline constexpr UINT CDM_FIRST = 0x0400 + 100;  // WM_USER + 100
// wParam the buffer size, lParam the buffer; returns the size needed with the NUL (the text is
// copied only when it fits), program paths.
inline constexpr UINT CDM_GETSPEC = CDM_FIRST + 0;
inline constexpr UINT CDM_GETFILEPATH = CDM_FIRST + 1;
inline constexpr UINT CDM_GETFOLDERPATH = CDM_FIRST + 2;

struct OPENFILENAME;
struct OFNOTIFY {
  NMHDR hdr;
  OPENFILENAME* lpOFN;
  LPSTR pszFile;
};

// FALSE when cancelled or failed; CommDlgExtendedError tells which (0: cancelled). A result too
// long for lpstrFile fails with FNERR_BUFFERTOOSMALL, the size needed (with the NUL) in its first
// two bytes, and nothing written beyond nMaxFile.
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);
DWORD CommDlgExtendedError();

inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;
inline constexpr DWORD CDERR_NOTEMPLATE = 0x0003;
inline constexpr DWORD CDERR_NOHOOK = 0x000B;
inline constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
inline constexpr DWORD FNERR_SUBCLASSFAILURE = 0x3001;
inline constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
inline constexpr DWORD CCERR_CHOOSECOLORCODES = 0x5000;
inline constexpr DWORD CFERR_NOFONTS = 0x2001;

// ---- Colours -------------------------------------------------------------------------------

inline constexpr DWORD CC_RGBINIT = 0x00000001;
inline constexpr DWORD CC_FULLOPEN = 0x00000002;
inline constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
inline constexpr DWORD CC_SHOWHELP = 0x00000008;
inline constexpr DWORD CC_ENABLEHOOK = 0x00000010;
inline constexpr DWORD CC_ENABLETEMPLATE = 0x00000020;
inline constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
inline constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLOR {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;      // in with CC_RGBINIT, out
  COLORREF* lpCustColors;  // 16 colours, in and out
  DWORD Flags;
  LPARAM lCustData;
  LPCCHOOKPROC lpfnHook;  // gets WM_INITDIALOG (lParam the CHOOSECOLOR) and may move the dialog
  LPCSTR lpTemplateName;
};
BOOL ChooseColor(CHOOSECOLOR* cc);

// ---- Fonts ---------------------------------------------------------------------------------

inline constexpr DWORD CF_SCREENFONTS = 0x00000001;
inline constexpr DWORD CF_PRINTERFONTS = 0x00000002;
inline constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
inline constexpr DWORD CF_SHOWHELP = 0x00000004;
inline constexpr DWORD CF_ENABLEHOOK = 0x00000008;
inline constexpr DWORD CF_ENABLETEMPLATE = 0x00000010;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
inline constexpr DWORD CF_USESTYLE = 0x00000080;
inline constexpr DWORD CF_EFFECTS = 0x00000100;
inline constexpr DWORD CF_APPLY = 0x00000200;
inline constexpr DWORD CF_NOVECTORFONTS = 0x00000800;
inline constexpr DWORD CF_LIMITSIZE = 0x00002000;
inline constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;
inline constexpr DWORD CF_TTONLY = 0x00040000;
inline constexpr WORD BOLD_FONTTYPE = 0x0100;
inline constexpr WORD ITALIC_FONTTYPE = 0x0200;
inline constexpr WORD REGULAR_FONTTYPE = 0x0400;
inline constexpr WORD SCREEN_FONTTYPE = 0x2000;

struct CHOOSEFONT {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;
  LOGFONT* lpLogFont;  // in with CF_INITTOLOGFONTSTRUCT, out
  INT iPointSize;      // out, in tenths of a point
  DWORD Flags;
  COLORREF rgbColors;  // with CF_EFFECTS: in and out
  LPARAM lCustData;
  LPCFHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
  HINSTANCE hInstance;
  LPSTR lpszStyle;
  WORD nFontType;  // out
  INT nSizeMin;
  INT nSizeMax;
};
BOOL ChooseFont(CHOOSEFONT* cf);

// ---- Folders -------------------------------------------------------------------------------

namespace casarix {

struct FolderChoice {
  bool chosen = false;
  std::string path;         // program path
  std::string displayName;  // the folder's name as shown
};
// Lets the user pick a folder at or below `root` (a program path; NULL or "" for anywhere).
FolderChoice BrowseForFolder(HWND owner, LPCSTR root, LPCSTR title);

}  // namespace casarix

// The shell-shaped form of the same: an item list is a folder; free it with CoTaskMemFree (or
// ILFree, or the allocator of SHGetMalloc).
struct ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef int (*BFFCALLBACK)(HWND, UINT, LPARAM, LPARAM);
typedef LONG HRESULT;

inline constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
inline constexpr UINT BIF_DONTGOBELOWDOMAIN = 0x0002;
inline constexpr UINT BIF_STATUSTEXT = 0x0004;
inline constexpr UINT BIF_EDITBOX = 0x0010;
inline constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;

struct BROWSEINFO {
  HWND hwndOwner;
  LPCITEMIDLIST pidlRoot;  // NULL: anywhere
  LPSTR pszDisplayName;    // MAX_PATH characters, out
  LPCSTR lpszTitle;
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
};

struct IMalloc {
  virtual void Free(void* block);
  virtual ULONG Release();
  virtual ~IMalloc() = default;
};

// The desktop folder: ParseDisplayName turns a path (UTF-16, program form) into an item list.
typedef char16_t WCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
struct IShellFolder {
  virtual HRESULT ParseDisplayName(HWND owner, void* bindContext, LPWSTR displayName, ULONG* eaten,
                                   LPITEMIDLIST* list, ULONG* attributes);
  virtual ULONG Release();
  virtual ~IShellFolder() = default;
};
HRESULT SHGetDesktopFolder(IShellFolder** folder);

// Code page 1252 (CP_ACP) to UTF-16. srcLength -1: up to and with the NUL. dst NULL or dstLength
// 0: the length needed. Returns 0 when dst is too small.
inline constexpr UINT CP_ACP = 0;
inline constexpr DWORD MB_PRECOMPOSED = 0x00000001;
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLength, LPWSTR dst, int dstLength);

LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* bi);  // NULL when cancelled
BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path);  // MAX_PATH buffer; program path
LPITEMIDLIST ILCreateFromPath(LPCSTR programPath);
void ILFree(LPITEMIDLIST list);
void CoTaskMemFree(LPVOID block);
HRESULT SHGetMalloc(IMalloc** malloc);

// ---- Printing ------------------------------------------------------------------------------

inline constexpr DWORD PD_ALLPAGES = 0x00000000;
inline constexpr DWORD PD_SELECTION = 0x00000001;
inline constexpr DWORD PD_PAGENUMS = 0x00000002;
inline constexpr DWORD PD_NOSELECTION = 0x00000004;
inline constexpr DWORD PD_NOPAGENUMS = 0x00000008;
inline constexpr DWORD PD_COLLATE = 0x00000010;
inline constexpr DWORD PD_PRINTTOFILE = 0x00000020;
inline constexpr DWORD PD_PRINTSETUP = 0x00000040;
inline constexpr DWORD PD_NOWARNING = 0x00000080;
inline constexpr DWORD PD_RETURNDC = 0x00000100;
inline constexpr DWORD PD_RETURNIC = 0x00000200;
inline constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
inline constexpr DWORD PD_SHOWHELP = 0x00000800;
inline constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
inline constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
inline constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

inline constexpr DWORD PDERR_SETUPFAILURE = 0x1001;
inline constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;
inline constexpr DWORD PDERR_CREATEICFAILURE = 0x100A;

typedef UINT_PTR (*LPPRINTHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR (*LPSETUPHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

// The programs keep one PRINTDLG between calls; the printer chosen last (its name, paper and
// output file) is kept by the layer and offered again. hDevMode and hDevNames are left as given.
struct PRINTDLG {
  DWORD lStructSize;  // sizeof(PRINTDLG), or 66 as the programs were written
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  HDC hDC;  // out with PD_RETURNDC: a printer DC (DeleteDC when done)
  DWORD Flags;  // in: PD_*; out: PD_COLLATE, PD_PAGENUMS or PD_SELECTION as chosen
  WORD nFromPage, nToPage, nMinPage, nMaxPage;
  WORD nCopies;  // out: how many copies the program prints
  HINSTANCE hInstance;
  LPARAM lCustData;
  LPPRINTHOOKPROC lpfnPrintHook;  // not called
  LPSETUPHOOKPROC lpfnSetupHook;  // not called
  LPCSTR lpPrintTemplateName;
  LPCSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
};
#define PRINTDLGA PRINTDLG
// The print dialog, the print setup dialog (PD_PRINTSETUP) or, with PD_RETURNDEFAULT, no dialog
// and the default printer. FALSE when cancelled (CommDlgExtendedError 0) or failed.
BOOL PrintDlg(PRINTDLG* pd);
#define PrintDlgA PrintDlg
// The names F1 in the file dialogs asks the dialog help handler for (as a template's name).
inline constexpr const char* kSaveAsHelpName = "FILESAVEAS";
inline constexpr const char* kOpenHelpName = "FILEOPEN";
// The printer chosen last as one line of text that a program keeps between its runs (the
// printer's name, the paper, the orientation and the margins; empty before any choice), and such
// a line given back, so that the next dialog and the default page start from it. An empty line
// forgets the choice (the desktop's default printer again); a line that says nothing readable
// changes nothing and gives false.
std::string SavePrinterChoice();
bool RestorePrinterChoice(const std::string& line);
