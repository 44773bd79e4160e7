// Dialog templates read from bundles (only for the window layer's own .cpp files).
#pragma once

#include "platform/ui/resource.h"
#include "platform/wintypes.h"

#include <string>
#include <vector>

namespace casarix::ui {

struct DialogItem {
  std::string cls;  // upper-case for the predefined classes
  std::string text;
  bool textIsId = false;  // ICON / SS_BITMAP statics naming an image by number
  int id = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct DialogTemplate {
  std::string name;  // the entry's name as DialogTemplateName gives it; empty for a template in memory
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  std::string cls;
  int pointSize = 0;  // 0: no FONT line
  std::string face;
  std::vector<DialogItem> items;
};

// Reads a DIALOG entry. Unknown names and bad lines are reported through `errors` (the line is
// skipped or the name counts 0) and never fail the whole template.
bool ParseDialogTemplate(const ResourceTemplate& source, DialogTemplate* out, std::vector<std::string>* errors);
// Value of a style or id name of the dialog and control vocabulary (WS_, DS_, BS_, ..., IDOK).
bool DialogConstant(const std::string& name, long* value);

bool LoadTemplate(HINSTANCE instance, LPCSTR name, DialogTemplate* t);
// Creates the dialog of a parsed template, hidden, and answers WM_INITDIALOG; `initialFocus`
// gets the control to focus when the procedure asked for the default focus.
HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param,
                        bool modal, HWND* initialFocus);
// DialogBoxParam on a parsed template.
INT_PTR RunModalDialog(HINSTANCE instance, DialogTemplate t, HWND parent, DLGPROC proc, LPARAM param);

}  // namespace casarix::ui
