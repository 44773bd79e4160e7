// Registration of the predefined classes.
#include "platform/ui/controls/control_internal.h"
#include "platform/ui/cursor.h"

namespace casarix::ui {

WNDPROC ButtonClassProc();
WNDPROC StaticClassProc();
WNDPROC EditClassProc();
WNDPROC ListBoxClassProc();
WNDPROC ComboBoxClassProc();
WNDPROC ComboDropClassProc();
WNDPROC ScrollBarClassProc();
WNDPROC TrackbarClassProc();
WNDPROC ProgressClassProc();
WNDPROC TooltipClassProc();
WNDPROC DialogClassProc();

void RegisterControlClasses() {
  struct Entry {
    const char* name;
    WNDPROC proc;
    UINT style;
    int extra;
    LPCSTR cursor;
  };
  const Entry entries[] = {
      {"BUTTON", ButtonClassProc(), CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW},
      {"STATIC", StaticClassProc(), CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW},
      {"EDIT", EditClassProc(), CS_DBLCLKS | CS_PARENTDC, 0, IDC_IBEAM},
      {"LISTBOX", ListBoxClassProc(), CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW},
      {"COMBOBOX", ComboBoxClassProc(), CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW},
      {"ComboLBox", ComboDropClassProc(), CS_SAVEBITS, 0, IDC_ARROW},
      {"SCROLLBAR", ScrollBarClassProc(), CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW},
      {"msctls_trackbar32", TrackbarClassProc(), CS_DBLCLKS, 0, IDC_ARROW},
      {"msctls_progress32", ProgressClassProc(), 0, 0, IDC_ARROW},
      {"tooltips_class32", TooltipClassProc(), CS_SAVEBITS, 0, IDC_ARROW},
      {"#32770", DialogClassProc(), CS_SAVEBITS | CS_DBLCLKS, DLGWINDOWEXTRA, IDC_ARROW},
  };
  for (const Entry& e : entries) {
    WNDCLASS wc{};
    wc.style = e.style | CS_GLOBALCLASS;
    wc.lpfnWndProc = e.proc;
    wc.cbWndExtra = e.extra;
    wc.hCursor = LoadCursor(nullptr, e.cursor);
    wc.lpszClassName = e.name;
    RegisterClass(&wc);
  }
}

}  // namespace casarix::ui
