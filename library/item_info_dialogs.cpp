/*
 * Shows and saves the name, description and material settings kept in an item's ini file. A Show
 * function opens a modal dialog, and its dialog procedure reads and writes the file named by
 * ItemInfoPath, so that path must be set beforehand. The general dialog takes its keys from the
 * current organizer member, whereas the material dialog has fixed keys, checks its sides before
 * saving and records the save in a flag. Both procedures ignore messages while no design is open.
 */
#include "library/item_info_dialogs.h"
#include "library/library_host.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "core/records/design.h"
#include "core/text/format.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "core/program/profile/plan.h"
#include "library/organizers/category_organizers.h"
#include "library/organizers/organizer_lists.h"
#include "platform/base/ini.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/dialog_fields.h"
#include "services/program_services.h"
#include "services/shell_requests.h"

std::string ItemInfoPath;
int32_t PlantEditorTextureId = -1;
uint8_t PlantImageChanged = 0;
// Cleared when the material dialog opens and set when it saves, so it stays 0 after a cancel.
uint8_t CustomMaterialsChanged = 0;

namespace {

std::map<std::string, int32_t>& Calls() {
  static std::map<std::string, int32_t> calls;
  return calls;
}

// A name that starts with a digit is a resource number: "120" becomes MAKEINTRESOURCE(120), while
// "MATERIALINFO" is passed on as it is.
LPCSTR ResourceName(const char* dialog) {
  return dialog[0] >= '0' && dialog[0] <= '9' ? MAKEINTRESOURCE(std::atoi(dialog)) : dialog;
}

// A text key of [Description]; "Done" (the default) reads as empty.
void ShowKey(HWND dialog, int control, const char* key, const char* file) {
  // A member may lack a name or description key; its field is then neither filled nor saved.
  if (!key) return;
  char value[250] = {};
  GetPrivateProfileString("Description", key, "Done", value, sizeof value, file);
  if (std::strcmp(value, "Done") != 0) SetDlgItemText(dialog, control, value);
}

void SaveKey(HWND dialog, int control, const char* key, const char* file) {
  if (!key) return;
  char value[250] = {};
  GetDlgItemText(dialog, control, value, sizeof value);
  WritePrivateProfileString("Description", key, value, file);
}

// A side of -1 stands for stretch. The field then shows 72 but is disabled, and ReadSide looks at
// the box first, so the 72 is saved just when the user clears the box and leaves it.
void ShowSide(HWND dialog, int edit, int box, int32_t value) {
  const bool stretch = value == -1;
  CheckDlgButton(dialog, box, stretch ? BST_CHECKED : BST_UNCHECKED);
  SetDialogLengthWhole(dialog, edit, stretch ? 72 : value, 0);
  EnableWindow(GetDlgItem(dialog, edit), !stretch);
}

// A length that does not read as one keeps the file's value (`kept`): an empty or garbled field
// must not shrink the material to one inch.
int32_t ReadSide(HWND dialog, int edit, int box, int32_t kept) {
  if (IsDlgButtonChecked(dialog, box) == BST_CHECKED) return -1;
  bool valid = false;
  int32_t value = GetDialogLengthWhole(dialog, edit, &valid);
  if (!valid) return kept;
  // Raising 0 and negative lengths to 1 also keeps a typed -1 from being stored as the mark for
  // stretch.
  return value < 1 ? 1 : value;
}

void WriteNumber(const char* section, const char* key, int32_t value, const char* file) {
  // The longest value, -2147483648, takes 11 characters and the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  WritePrivateProfileString(section, key, text, file);
}

bool HasSettings() { return LibraryDesignOpen(); }

}  // namespace

int ShowObjectInfoDialog(HWND owner) {
  if (!owner || !LibraryDesignOpen()) return 0;
  const OrganizerMember was = CurrentOrganizerMember();
  // The dialog procedure looks the member up again at each message, so it must stay Objects for as
  // long as the dialog is open. DialogBoxParam returns after the dialog has closed, and the former
  // member is then put back.
  SetCurrentOrganizerMember(OrganizerMember::Objects);
  const OrganizerMemberInfo& m = OrganizerMemberOf(OrganizerMember::Objects);
  const INT_PTR result = DialogBoxParam(ProgramResources(), ResourceName(m.infoDialog), owner, ItemInfoDialogProc, 0);
  SetCurrentOrganizerMember(was);
  // DialogBoxParam gives 0 or -1 when it fails, so anything but 1 counts as not saved.
  return result == 1 ? 1 : 0;
}

int ShowItemInfoDialog(HWND owner, DesignSettings* settings) {
  // When the plan profile has its own designOpen, the library's answer decides and the settings
  // may be null; otherwise the settings pointer must be there.
  if (!owner || (CurrentPlanProfile().libraryBar.designOpen ? !LibraryDesignOpen() : !settings)) return 0;
  const OrganizerMemberInfo& m = OrganizerMemberOf(CurrentOrganizerMember());
  // Comes before the test of infoDialog, so materials reach their own dialog whatever their table
  // entry holds.
  if (m.member == OrganizerMember::CustomMaterials) return ShowMaterialInfoDialog(owner, settings);
  if (!m.infoDialog) return 0;
  return DialogBoxParam(ProgramResources(), ResourceName(m.infoDialog), owner, ItemInfoDialogProc, 0) == 1 ? 1 : 0;
}

INT_PTR CALLBACK ItemInfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!HasSettings()) return 0;
  const OrganizerMemberInfo& m = OrganizerMemberOf(CurrentOrganizerMember());
  const char* file = ItemInfoPath.c_str();
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      ShowKey(dialog, kInfoName, m.nameKey, file);
      ShowKey(dialog, kInfoDescription, m.descriptionKey, file);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          SaveKey(dialog, kInfoName, m.nameKey, file);
          SaveKey(dialog, kInfoDescription, m.descriptionKey, file);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void ShowMaterialInfo(HWND dialog, const char* file) {
  ShowKey(dialog, kInfoName, "Name", file);
  // A missing size reads as 100. The cast turns the unsigned result back into -1 for a stretched
  // side.
  ShowSide(dialog, kInfoWidth, kInfoWidthStretch, int32_t(GetPrivateProfileInt("Size", "Width", 100, file)));
  ShowSide(dialog, kInfoHeight, kInfoHeightStretch, int32_t(GetPrivateProfileInt("Size", "Height", 100, file)));
  CheckDlgButton(dialog, kInfoTransparent, GetPrivateProfileInt("Opacity", "Alpha", 0, file) ? BST_CHECKED : BST_UNCHECKED);
}

void SaveMaterialInfo(HWND dialog, const char* file) {
  char name[250] = {};
  GetDlgItemText(dialog, kInfoName, name, sizeof name);
  // The file's present width is passed as the value to keep: with 48 in the file, a field that
  // holds no length saves 48 again. The upper limit is not checked here, so MaterialInfoSidesFit
  // has to run first.
  const int32_t width = ReadSide(dialog, kInfoWidth, kInfoWidthStretch, int32_t(GetPrivateProfileInt("Size", "Width", 100, file)));
  const int32_t height =
      ReadSide(dialog, kInfoHeight, kInfoHeightStretch, int32_t(GetPrivateProfileInt("Size", "Height", 100, file)));
  WriteNumber("Size", "Width", width, file);
  WriteNumber("Size", "Height", height, file);
  WritePrivateProfileString("Description", "Name", name, file);
  WriteNumber("Opacity", "Alpha", IsDlgButtonChecked(dialog, kInfoTransparent) == BST_CHECKED ? 1 : 0, file);
  // Set by the save itself, without comparing old and new values.
  CustomMaterialsChanged = 1;
}

bool MaterialInfoSidesFit(HWND dialog) {
  const int sides[2][2] = {{kInfoWidth, kInfoWidthStretch}, {kInfoHeight, kInfoHeightStretch}};
  for (const auto& side : sides) {
    // The length in a stretched side's field is not saved, so its size does not matter.
    if (IsDlgButtonChecked(dialog, side[1]) == BST_CHECKED) continue;
    bool valid = false;
    // Taken without its sign, so a large negative length is refused like a large positive one
    // instead of being saved as 1.
    const float v = std::fabs(GetDialogLength(dialog, side[0], &valid));
    // A garbled field keeps the file's value, and one under an inch is taken as an inch.
    if (!valid || v <= kMostMaterialSide) continue;
    char most[kFormatBufferSize] = "", text[256];
    FormatLength(kMostMaterialSide, most);
    std::snprintf(text, sizeof text, LookupUiText("The width and height of a material can be at most %s."), most);
    MessageBox(dialog, text, LookupUiText(ProgramTitle), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    if (HWND field = GetDlgItem(dialog, side[0])) {
      SetFocus(field);
      // Selects the whole text, so that typing replaces the refused length.
      SendMessage(field, EM_SETSEL, 0, -1);
    }
    // Stops at the first side that is too long, so the user gets one message at a time and the
    // width is dealt with before the height.
    return false;
  }
  return true;
}

// Enables the length field that belongs to the box, and tells the caller whether the control was
// one of the two stretch boxes.
bool FollowStretchBox(HWND dialog, int control) {
  if (control != kInfoWidthStretch && control != kInfoHeightStretch) return false;
  EnableWindow(GetDlgItem(dialog, control == kInfoWidthStretch ? kInfoWidth : kInfoHeight),
               IsDlgButtonChecked(dialog, control) != BST_CHECKED);
  return true;
}

int ShowMaterialInfoDialog(HWND owner, DesignSettings* settings) {
  // A program with designs of its own has no editor settings to give.
  if (!owner || (!settings && !LibraryDesignOpen())) return 0;
  return DialogBoxParam(ProgramResources(), "MATERIALINFO", owner, MaterialInfoDialogProc, 0) == 1 ? 1 : 0;
}

INT_PTR CALLBACK MaterialInfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!HasSettings()) return 0;
  const char* file = ItemInfoPath.c_str();
  switch (message) {
    case WM_INITDIALOG:
      CustomMaterialsChanged = 0;
      ShowMaterialInfo(dialog, file);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kInfoWidthStretch:
        case kInfoHeightStretch: FollowStretchBox(dialog, LOWORD(wParam)); return FALSE;
        case IDOK:
          // Returning without EndDialog keeps the dialog open with everything typed so far, and
          // nothing has been written yet.
          if (!MaterialInfoSidesFit(dialog)) return TRUE;
          SaveMaterialInfo(dialog, file);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int ShowPlantSearchDialog(DesignSettings* settings) {
  // Counted before the checks, so a call with null settings or with no filter function set is
  // counted too.
  ++Calls()["ShowPlantSearchDialog"];
  const auto choose = TheShellRequests().choosePlantFilter;
  return choose && settings ? choose(settings) : 0;
}

int32_t ItemInfoDialogCalls(const char* name) {
  // Looked up with find, since indexing the map would add an entry for a name that was never
  // called.
  auto it = Calls().find(name);
  return it == Calls().end() ? 0 : it->second;
}
