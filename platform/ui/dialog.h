// Dialogs: templates from resource bundles, modal and modeless dialogs, the dialog keys, the
// default dialog procedure, the dialog-item helpers and property sheets.
//
// A template is a DIALOG entry of a bundle:
//
//   1004 DIALOG 0, 0, 200, 100          (x, y, width, height in dialog units; may be left out)
//   STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
//   EXSTYLE WS_EX_TOOLWINDOW
//   CAPTION "Grid"
//   FONT 8, "MS Sans Serif"
//   BEGIN
//     LTEXT "Spacing:", -1, 7, 9, 40, 8
//     EDITTEXT 101, 50, 7, 60, 12, ES_AUTOHSCROLL
//     AUTOCHECKBOX "Snap", 102, 7, 25, 60, 10
//     CONTROL "", 103, "msctls_trackbar32", TBS_HORZ | WS_TABSTOP, 7, 40, 100, 15
//     DEFPUSHBUTTON "OK", IDOK, 90, 80, 50, 14
//   END
//
// Control lines: LTEXT, CTEXT, RTEXT, ICON, PUSHBUTTON, DEFPUSHBUTTON, CHECKBOX, AUTOCHECKBOX,
// STATE3, AUTO3STATE, RADIOBUTTON, AUTORADIOBUTTON, GROUPBOX, EDITTEXT, LISTBOX, COMBOBOX,
// SCROLLBAR and CONTROL (text, id, class, style, rectangle). Text-less kinds (EDITTEXT, LISTBOX,
// COMBOBOX, SCROLLBAR) start with the id. Styles and ids may be numbers or names joined by '|'
// (NOT name removes it). A line may omit its rectangle: it is then placed by the automatic
// layout, which stacks controls in rows 7 units from the left and top, one control per row,
// with default sizes by kind. The lines ROW ... ENDROW put their controls side by side in one
// row; COLUMN starts a new column to the right of everything placed so far. A dialog without a
// rectangle is sized to hold its controls plus a 7-unit margin.
#pragma once

#include "platform/ui/controls/controls.h"
#include "platform/wintypes.h"

#include <functional>
#include <string>
#include <vector>

// Dialog styles.
inline constexpr DWORD DS_ABSALIGN = 0x0001;
inline constexpr DWORD DS_SYSMODAL = 0x0002;
inline constexpr DWORD DS_LOCALEDIT = 0x0020;
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_NOIDLEMSG = 0x0100;
inline constexpr DWORD DS_SETFOREGROUND = 0x0200;
inline constexpr DWORD DS_3DLOOK = 0x0004;
inline constexpr DWORD DS_FIXEDSYS = 0x0008;
inline constexpr DWORD DS_NOFAILCREATE = 0x0010;
inline constexpr DWORD DS_CONTROL = 0x0400;
inline constexpr DWORD DS_CENTER = 0x0800;
inline constexpr DWORD DS_CENTERMOUSE = 0x1000;
inline constexpr DWORD DS_CONTEXTHELP = 0x2000;

// Dialog messages.
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr UINT DM_GETDEFID = 0x0400;  // WM_USER
inline constexpr UINT DM_SETDEFID = 0x0401;
inline constexpr UINT DM_REPOSITION = 0x0402;
inline constexpr WORD DC_HASDEFID = 0x534B;

// The dialog class name.
#define WC_DIALOG "#32770"

inline constexpr int IDC_STATIC = -1;

// Creation. A NULL procedure is allowed (the default handling alone). Modeless dialogs are
// created hidden unless the template has WS_VISIBLE.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
// Modal: disables the owner, runs a loop with the dialog keys until EndDialog, re-enables the
// owner and returns EndDialog's value (-1 when the template is missing).
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
BOOL EndDialog(HWND dialog, INT_PTR result);

// The dialog keys for a message meant for `dialog` or one of its controls; TRUE when the message
// was taken (it is then translated and dispatched already).
BOOL IsDialogMessage(HWND dialog, MSG* msg);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL MapDialogRect(HWND dialog, RECT* rect);
LONG GetDialogBaseUnits();

// Items.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);  // cut to size - 1
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Property sheets: modal, pages created when first shown; OK sends PSN_APPLY to every created
// page and returns 1, Cancel returns 0.
struct PROPSHEETPAGE {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  LPCSTR pszTemplate;
  HICON hIcon;
  LPCSTR pszTitle;
  DLGPROC pfnDlgProc;
  LPARAM lParam;
  void* pfnCallback;
  UINT* pcRefParent;
};
struct PROPSHEETHEADER {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  HICON hIcon;
  LPCSTR pszCaption;
  UINT nPages;
  UINT nStartPage;
  const PROPSHEETPAGE* ppsp;
  void* pfnCallback;
};
struct PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;
};
inline constexpr DWORD PSH_PROPSHEETPAGE = 0x0008;
inline constexpr DWORD PSH_NOAPPLYNOW = 0x0080;
inline constexpr DWORD PSP_DEFAULT = 0x0000;
inline constexpr DWORD PSP_USETITLE = 0x0008;
inline constexpr UINT PSN_FIRST = (UINT)-200;
inline constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;
inline constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;
inline constexpr UINT PSN_APPLY = PSN_FIRST - 2;
inline constexpr UINT PSN_RESET = PSN_FIRST - 3;
inline constexpr LRESULT PSNRET_NOERROR = 0;
inline constexpr LRESULT PSNRET_INVALID = 1;
INT_PTR PropertySheet(const PROPSHEETHEADER* header);

namespace casarix {

// Test seam of the modal loops of DialogBox and PropertySheet. `opened` runs once the dialog is
// shown and focused, inside the loop; `idle` runs whenever the loop finds no message (it must
// act, e.g. inject input or end the dialog, or the loop would wait for real input).
struct ModalDialogHook {
  std::function<void(HWND dialog)> opened;
  std::function<void(HWND dialog)> idle;
};
void SetModalDialogHook(ModalDialogHook hook);  // an empty hook removes it
// The modal dialogs open now, innermost last.
std::vector<HWND> OpenModalDialogs();

// A dialog template's name as one text: "#<number>" for a numbered entry, the upper-cased name
// otherwise (as ResourceNames lists them).
std::string DialogTemplateName(LPCSTR name);
// F1 in a dialog made from a bundle's template (its page, in a property sheet) calls the handler
// with the dialog and its template's name; true when it showed help. The handler before is
// returned.
using DialogHelpHandler = std::function<bool(HWND dialog, const std::string& templateName)>;
DialogHelpHandler SetDialogHelpHandler(DialogHelpHandler handler);
// What F1 in the dialog made from `templateName` does: asks the handler; false without one.
bool AskDialogHelp(HWND dialog, const std::string& templateName);
// F1 in a dialog built in memory (the colour, font, print and folder dialogs, a message box),
// opened over `owner`: the page of the dialog of a template it was opened from (a page's colour
// button, a text dialog's font), else the handler is asked with `owner` and an empty name, for
// the program to choose (the page of the command that opened it).
bool AskHelpForDialogInMemory(HWND owner);

// What a template shows a user, for its page of help: its caption and the texts of its controls in
// their order, each with its kind: "label", "field" (the label of the text-less field after it: an
// edit box, a list), "button", "check box", "option", "group", or "" for another control.
struct DialogFieldText {
  std::string kind;
  std::string text;
};
bool DescribeDialogTemplate(HINSTANCE instance, LPCSTR name, std::string* caption, std::vector<DialogFieldText>* fields);
// How many of a template's controls take the user's input (all but its texts, pictures and frames
// that answer no click, its group boxes and the push buttons that answer it: OK, Cancel, Yes, No,
// Close, Help): none for a message with its answers or a note that work is under way.
// -1 when there is no such template.
int CountDialogTemplateInputs(HINSTANCE instance, LPCSTR name);

}  // namespace casarix
