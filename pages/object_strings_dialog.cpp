#include "pages/object_strings_dialog.h"

#include <cstdlib>
#include <cstring>

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "pages/modal_dialogs.h"
#include "platform/ui/ui.h"

namespace {

constexpr int kMostNameCharacters = 255;

ObjectRecord* NamedObject = nullptr;  // the object of the dialog while it runs

const char* CaptionOf(const ObjectRecord* o) {
  switch (o->kind) {
    case ObjectKind::ModellerPart: case ObjectKind::Group: return "Shapewright Object Name";
    case ObjectKind::Door: return "Custom Door Name";
    case ObjectKind::Window: return "Custom Window Name";
    case ObjectKind::WallAccessory: return "Accessory Name";
    default: return nullptr;
  }
}

bool NameChanged = false;

// OK: the text becomes the name; an empty text removes it. Only a change counts.
bool Accept(HWND dialog) {
  char text[kMostNameCharacters + 1] = "";
  GetDlgItemText(dialog, kObjectNameEdit, text, sizeof text);
  if (!NamedObject) return true;
  const char* old = NamedObject->name ? NamedObject->name : "";
  if (std::strcmp(old, text) == 0) return true;
  char* name = nullptr;
  if (text[0]) {
    name = static_cast<char*>(std::malloc(std::strlen(text) + 1));
    if (!name) return true;  // out of memory: the old name stays
    std::strcpy(name, text);
  }
  std::free(NamedObject->name);
  NamedObject->name = name;
  NameChanged = true;
  return true;
}

}  // namespace

INT_PTR CALLBACK ObjectStringsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      CentreDialogOnScreen(dialog);
      if (NamedObject)
        if (const char* caption = CaptionOf(NamedObject)) SetWindowText(dialog, LookupUiText(caption));
      SetDlgItemText(dialog, kObjectNameEdit, NamedObject && NamedObject->name ? NamedObject->name : "");
      HWND edit = GetDlgItem(dialog, kObjectNameEdit);
      SetFocus(edit);
      SendMessage(edit, EM_SETSEL, 0, -1);
      return FALSE;
    }
    case WM_COMMAND: return EndOkOrCancel(dialog, LOWORD(wParam), Accept) ? TRUE : FALSE;
    default: return FALSE;
  }
}

INT_PTR ShowObjectStringsDialog(DesignSettings* settings, ObjectRecord* object) {
  if (!settings || !object) return 0;
  NamedObject = object;
  NameChanged = false;
  const INT_PTR result = RunProgramDialog(kObjectStringsDialogId, ObjectStringsDialogProc);
  NamedObject = nullptr;
  // A new name is a change of the design like any other (the object menu records its step).
  if (result == 1 && NameChanged) settings->modified = 1;
  return result;
}
