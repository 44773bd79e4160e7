/*
 * Runs one modal dialog for eight kinds of library item, showing two categories side by side so
 * that items can be previewed, moved, deleted or described and categories managed. A table row per
 * member supplies the folder, file extensions, texts and dialog resource, and g_member picks the
 * row the helpers work from. ShowOrganizer sets g_member before opening the dialog, since the
 * dialog procedure reads it from its first message on. Each side's category name is kept in
 * OrganizerCategories, folders are derived from it, and the lists are refilled from disk after a
 * change. Category creation, deletion and renaming are handed to shared operations through a
 * CategoryLibrary filled in here.
 */
#include "library/organizers/category_organizers.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/format.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "core/program/profile/plan.h"
#include "library/category_menu.h"
#include "library/item_info_dialogs.h"
#include "library/library_host.h"
#include "library/plant_dialogs.h"
#include "library/library_state.h"
#include "library/organizers/category_operations.h"
#include "library/organizers/organizer_lists.h"
#include "plan/plan_bitmap.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "view3d/design_model.h"
#include "view3d/design_textures.h"

namespace {

using M = OrganizerMember;
using P = OrganizerPreview;

constexpr const char* kRecycleBin = "RecycleBin";

// Each row's root starts and ends with a backslash, because the program folder is put before it
// and the category name after it. The two lists of four extensions in a row name the same files in
// a different order, with nullptr filling a list of three. Objects has to stay the first row, as
// OrganizerMemberOf falls back on it.
const OrganizerMemberInfo kMembers[] = {
    {M::Objects, kCmdLibraryObjects, "2003", "Object", "\\Objects\\", {".KSP", ".QOB"}, ".QOD", ".QPV", P::Stretched,
     {".QOD", ".QOB", ".KSP", ".QPV"}, {".QOB", ".KSP", ".QPV", ".QOD"},
     "Tarvo installed objects will be moved to the object recycle bin.\nDeletion of custom objects cannot be undone. "
     "Are you sure you want to continue?",
     "2004", "ObjectName", "ObjectDescription", nullptr, nullptr, false},
    {M::Plants, kCmdLibraryCustomPlants, "3101", "Plant", "\\Textures\\CustomPlants\\", {".QTX", nullptr}, ".QTI",
     ".QPV", P::PlantKeyed, {".QTI", ".QTX", ".QPV", nullptr}, {".QTX", ".QPV", ".QTI", nullptr},
     "Deleting a plant cannot be undone. Are you sure you want to delete this plant?", nullptr, nullptr, nullptr,
     nullptr, nullptr, false},
    {M::Symbols, kCmdLibrarySymbols, "SYMBOLORG", "Symbol", "\\2DSymbols\\", {".QSY", nullptr}, ".QTI", ".QPV",
     P::Stretched, {".QTI", ".QSY", ".QPV", nullptr}, {".QSY", ".QPV", ".QTI", nullptr},
     "Deleting a Symbol cannot be undone. Are you sure you want to delete this Symbol?", "SYMBOLINFO", "ObjectName",
     "ObjectDescription", nullptr, nullptr, true},
    {M::Templates, kCmdLibraryTemplates, "2007", "Template", "\\Templates\\", {".QTF", nullptr}, ".QTD", ".QTP",
     P::Stretched, {".QTD", ".QTF", ".QTP", nullptr}, {".QTF", ".QTP", ".QTD", nullptr},
     "Deleting a template cannot be undone. Are you sure you want to delete this template?", "2009", "ObjectName",
     "ObjectDescription", nullptr, nullptr, false},
    {M::CustomMaterials, kCmdLibraryCustomMaterials, "MATERIALORG", "Material", "\\Textures\\CustomTextures\\",
     {".QTX", nullptr}, ".QTI", ".QPV", P::MaterialByOpacity, {".QTI", ".QTX", ".QPV", nullptr},
     {".QTX", ".QPV", ".QTI", nullptr},
     "Deleting a Material cannot be undone. Are you sure you want to delete this Material?", "MATERIALINFO", "Name",
     nullptr, nullptr, nullptr, true},
    {M::Trim, kCmdLibraryTrim, "2015", "Trim", "\\Components\\Trim\\", {".QTF", nullptr}, ".QTI", ".QPV", P::Stretched,
     {".QTI", ".QTF", ".QPV", nullptr}, {".QTF", ".QPV", ".QTI", nullptr},
     "Deleting Trim cannot be undone. Are you sure you want to delete the selected Trim?", "2016", "TrimName",
     "TrimDescription", "TrimWidth", "TrimHeight", false},
    {M::Windows, kCmdLibraryWindows, "2011", "Window", "\\Components\\Windows\\", {".QTF", nullptr}, ".QTI", ".QPV",
     P::Stretched, {".QTI", ".QTF", ".QPV", nullptr}, {".QTF", ".QPV", ".QTI", nullptr},
     "Deleting a window cannot be undone. Are you sure you want to delete the selected Windows?", "2012",
     "AttachmentName", "AttachmentDescription", "AttachmentWidth", "AttachmentHeight", false},
    {M::Doors, kCmdLibraryDoors, "2013", "Door", "\\Components\\Doors\\", {".QTF", nullptr}, ".QTI", ".QPV",
     P::Stretched, {".QTI", ".QTF", ".QPV", nullptr}, {".QTF", ".QPV", ".QTI", nullptr},
     "Deleting a Door cannot be undone. Are you sure you want to delete the selected Doors?", "2014",
     "AttachmentName", "AttachmentDescription", "AttachmentWidth", "AttachmentHeight", false},
};

// Shared by everything that calls Current() or the Side helpers, so a function that needs another
// member for a moment has to put the old value back, as ShowPlantCategoryMenu does.
OrganizerMember g_member = M::Objects;

const OrganizerMemberInfo& Current() { return OrganizerMemberOf(g_member); }

// Stops at the first null entry or after n entries, whichever comes first: {".QTX", ".QPV",
// ".QTI", nullptr} with n = 4 gives three extensions. The pointers still refer to the table's
// literals, so they stay valid.
std::vector<const char*> Extensions(const char* const* list, size_t n) {
  std::vector<const char*> v;
  for (size_t i = 0; i < n && list[i]; ++i) v.push_back(list[i]);
  return v;
}

// Returns a reference into the stored categories, so assigning to the result changes what the side
// shows at the next fill. A list id other than the left one counts as the right.
std::string& SideCategory(int list) {
  OrganizerCategories& c = OrganizerCategoriesOf(g_member);
  return list == kOrganizerLeftList ? c.left : c.right;
}

// The folder a list shows: the recycle bin stands for itself in the objects' right list.
std::string SideFolder(int list) { return OrganizerCategoryFolder(g_member, SideCategory(list)); }

// "Done" is the default for an absent key, and ShowSizes tests for it to tell a missing value from
// a real one. Values are cut to 249 characters by the buffer.
std::string ReadText(const char* section, const char* key, const std::string& file) {
  char value[250] = {};
  GetPrivateProfileString(section, key, "Done", value, sizeof value, file.c_str());
  return value;
}

// Tests by opening the file, so one that exists but cannot be opened for reading counts as absent
// and the caller takes its fallback picture.
bool Readable(const std::string& path) {
  if (!PathFits(path)) return false;
  FILE* f = std::fopen(casarix::ResolvePath(path).c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// RDW_UPDATENOW has the painting done before this returns, so the preview's WM_DRAWITEM runs at
// once. That is how the preview and the size fields follow a changed selection.
void RepaintNow(HWND dialog) { RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); }

void SetTitles(HWND dialog) {
  SetDlgItemText(dialog, kOrganizerLeftTitle, SideCategory(kOrganizerLeftList).c_str());
  SetDlgItemText(dialog, kOrganizerRightTitle, SideCategory(kOrganizerRightList).c_str());
}

// Members without a width key show no sizes, so their dialogs are left alone.
void ClearSizes(HWND dialog) {
  if (!Current().widthKey) return;
  SetDlgItemText(dialog, kOrganizerWidth, "");
  SetDlgItemText(dialog, kOrganizerHeight, "");
}

// Reads the sizes from the item's .QTI description file, where the three members with size keys
// (Trim, Windows and Doors) keep their details.
void ShowSizes(HWND dialog, const std::string& base) {
  const OrganizerMemberInfo& m = Current();
  if (!m.widthKey) return;
  const std::string info = base + ".QTI";
  const std::pair<const char*, int> fields[] = {{m.widthKey, kOrganizerWidth}, {m.heightKey, kOrganizerHeight}};
  for (const auto& [key, control] : fields) {
    const std::string value = ReadText("Description", key, info);
    // A missing key blanks the field, so that the size of the item shown before does not remain.
    if (value == "Done") {
      SetDlgItemText(dialog, control, "");
      continue;
    }
    char text[64] = {};
    // atof gives 0 for text that is not a number, so such a value is shown as a zero length rather
    // than as a blank.
    FormatLength(float(std::atof(value.c_str())), text);
    SetDlgItemText(dialog, control, text);
  }
}

// The base is the item's path without an extension; the preview and the texture are found by
// adding one to it.
void DrawItemPreview(HDC dc, const RECT& r, const std::string& base) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  const std::string preview = base + Current().previewExtension, picture = base + ".QTX";
  switch (Current().preview) {
    case P::Stretched: DrawBitmapFileStretched(dc, preview.c_str(), w, h, r.left, r.top); break;
    case P::PlantKeyed:
      // A plant without a readable preview is drawn from its .QTX texture instead.
      DrawBitmapFileKeyed(dc, (Readable(preview) ? preview : picture).c_str(), w, h, r.left, r.top);
      break;
    case P::MaterialByOpacity:
      // A ready preview wins. Without one the texture itself is drawn, keyed only when Alpha in
      // the [Opacity] section of the .QTI is 1; a missing file or key reads as 0 and gives the
      // plain stretched drawing.
      if (Readable(preview)) DrawBitmapFileStretched(dc, preview.c_str(), w, h, r.left, r.top);
      else if (GetPrivateProfileInt("Opacity", "Alpha", 0, (base + ".QTI").c_str()) == 1)
        DrawBitmapFileKeyed(dc, picture.c_str(), w, h, r.left, r.top);
      else DrawBitmapFileStretched(dc, picture.c_str(), w, h, r.left, r.top);
      break;
  }
}

// The selections of both lists are added up, so one item on each side makes 2 and disables the
// button just as an empty selection does. ShowInfo relies on there being a single item to
// describe.
void EnableInfo(HWND dialog) {
  const size_t selected =
      SelectedListItems(dialog, kOrganizerLeftList).size() + SelectedListItems(dialog, kOrganizerRightList).size();
  EnableWindow(GetDlgItem(dialog, kOrganizerInfoButton), selected == 1);
}

// The preview control's drawing: cleared, then the one selected item of a list, or the sign of
// several; the size fields follow.
void PaintOrganizerPreview(HWND dialog, HDC dc, const RECT& r) {
  SetStretchBltMode(dc, HALFTONE);
  // The "nothing selected" picture goes down first and stays visible if neither list has a
  // selection; later drawings cover it.
  if (DrawProgramPicture(dc, "NONESELECT", r)) ClearSizes(dialog);
  // The left list comes first, so if both lists have a selection the right one's drawing ends up
  // on top.
  for (int list : {kOrganizerLeftList, kOrganizerRightList}) {
    const std::vector<int> selected = SelectedListItems(dialog, list);
    if (selected.size() == 1) {
      const std::string name = ListItemText(dialog, list, selected[0]);
      if (name.empty()) continue;
      const std::string base = SideFolder(list) + "\\" + name;
      DrawItemPreview(dc, r, base);
      ShowSizes(dialog, base);
    } else if (selected.size() > 1) {
      DrawProgramPicture(dc, "MULTISELECT", r);
      if (list == kOrganizerLeftList) ClearSizes(dialog);
    }
  }
}

// Looks for exactly one selected item, in the left list first and then in the right, and does
// nothing if neither has one.
void ShowInfo(HWND dialog) {
  int list = kOrganizerLeftList;
  std::vector<int> selected = SelectedListItems(dialog, list);
  if (selected.size() != 1) {
    list = kOrganizerRightList;
    selected = SelectedListItems(dialog, list);
  }
  if (selected.size() != 1) return;
  const std::string name = ListItemText(dialog, list, selected[0]);
  if (name.empty()) return;
  const std::string path = SideFolder(list) + "\\" + name + Current().infoExtension;
  if (!PathFits(path)) return;
  // The path goes to the details dialog through this global, so it must be set before either
  // dialog below is opened.
  ItemInfoPath = path;
  if (g_member == M::Plants) {
    // The plant dialog is also given the name relative to the plants' root: category "Trees" and
    // item "Oak" give "Trees\Oak".
    PlantItemName = SideCategory(list) + "\\" + name;
    EditPlantDetails(dialog);
  } else {
    ShowItemInfoDialog(dialog, ActiveSettings());
  }
}

// The bitmap loaded here belongs to this code, not to the button. BM_SETIMAGE hands back the
// picture it replaces, which is deleted here; the last one set is deleted by DropButtonPictures.
void SetButtonPicture(HWND dialog, int button, const char* name) {
  HWND control = GetDlgItem(dialog, button);
  if (!control) return;
  HANDLE picture = LoadImage(ProgramResources(), name, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
  if (!picture) return;
  if (HGDIOBJ old = reinterpret_cast<HGDIOBJ>(
          SendMessage(control, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture))))
    DeleteObject(old);
}

// Has to run while the buttons still exist, because the bitmap handles are kept nowhere else.
// WM_DESTROY suits this, as it reaches the dialog before its child windows are destroyed.
void DropButtonPictures(HWND dialog) {
  for (int button : {kOrganizerLeftButton, kOrganizerRightButton, kOrganizerRecycleBin})
    if (HWND control = GetDlgItem(dialog, button))
      if (HGDIOBJ picture = reinterpret_cast<HGDIOBJ>(SendMessage(control, BM_GETIMAGE, IMAGE_BITMAP, 0)))
        DeleteObject(picture);
}

// EndDialog only marks the dialog to close once its procedure returns, so the work after it still
// runs. Both OK and Cancel come through here: changes to materials are already on disk by then, so
// the 3D view is rebuilt either way.
void CloseOrganizer(HWND dialog, INT_PTR result) {
  EndDialog(dialog, result);
  if (g_member == M::CustomMaterials && CustomMaterialsChanged) {
    // The textures are dropped before the rebuild so that it does not go on using the ones loaded
    // before the change.
    DeleteDesignTextures();
    RebuildDesign3D();
    CustomMaterialsChanged = 0;
  }
}

// Both sides start on the library's current category. Each side's category is stored before its
// list is filled, because SideFolder derives the folder from it.
void OpenOrganizer(HWND dialog) {
  CentreDialogOnScreen(dialog);
  OrganizerCategories& c = OrganizerCategoriesOf(g_member);
  const std::string& current = CurrentCategory(Current().kind);
  c.left = current;
  FillOrganizerList(dialog, kOrganizerLeftList, SideFolder(kOrganizerLeftList));
  c.right = current;
  FillOrganizerList(dialog, kOrganizerRightList, SideFolder(kOrganizerRightList));
  // Comes after both fills, since filling a list resets it and would drop the selection.
  if (Current().selectsFirst && SendDlgItemMessage(dialog, kOrganizerLeftList, LB_GETCOUNT, 0, 0) > 0)
    SendDlgItemMessage(dialog, kOrganizerLeftList, LB_SETSEL, TRUE, 0);
  SetTitles(dialog);
  SetButtonPicture(dialog, kOrganizerLeftButton, "MENUARROW");
  SetButtonPicture(dialog, kOrganizerRightButton, "MENUARROW");
  SetButtonPicture(dialog, kOrganizerRecycleBin, "RECYCLEBIN");
  EnableInfo(dialog);
}

}  // namespace

// An unknown member gets the Objects row, so callers need not test for a missing one.
const OrganizerMemberInfo& OrganizerMemberOf(OrganizerMember member) {
  for (const OrganizerMemberInfo& m : kMembers)
    if (m.member == member) return m;
  return kMembers[0];
}

// Plants have a pair of their own, so picking a plant category through ShowPlantCategoryMenu
// leaves the sides of another member's organizer unchanged. The other members share one pair,
// which OpenOrganizer overwrites each time. Both pairs live as long as the program, so pointers to
// them may be kept.
OrganizerCategories& OrganizerCategoriesOf(OrganizerMember member) {
  static OrganizerCategories plants, shared;
  return member == M::Plants ? plants : shared;
}

OrganizerMember CurrentOrganizerMember() { return g_member; }
void SetCurrentOrganizerMember(OrganizerMember member) { g_member = member; }

// The result has no trailing backslash, so callers can add "\\" and a file name. For Objects,
// category "Chairs" gives "...\Objects\Chairs", and an empty category gives "...\Objects\", which
// is trimmed to the root "...\Objects".
std::string OrganizerCategoryFolder(OrganizerMember member, const std::string& category) {
  const OrganizerMemberInfo& m = OrganizerMemberOf(member);
  std::string folder = casarix::GetProgramFolder() + m.root;
  if (member == M::Objects && category == kRecycleBin) return folder + kRecycleBin;
  folder += category;
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

int ShowOrganizer(OrganizerMember member, DesignSettings* settings) {
  // A program whose documents are not designs has no settings to give, and says itself whether
  // one is open.
  if (CurrentPlanProfile().libraryBar.designOpen ? !LibraryDesignOpen() : !settings) return 0;
  // Set before the dialog is created, because WM_INITDIALOG already fills the lists for this
  // member.
  g_member = member;
  const char* dialog = OrganizerMemberOf(member).dialog;
  // The table holds both kinds of resource name: "2003" starts with a digit and becomes the
  // numeric id 2003, while "SYMBOLORG" is passed as a string.
  const bool numbered = dialog[0] >= '0' && dialog[0] <= '9';
  const LPCSTR name = numbered ? MAKEINTRESOURCE(std::atoi(dialog)) : dialog;
  // Waits until the dialog closes. Only OK gives 1; Cancel and a dialog that could not be created
  // both give 0.
  return DialogBoxParam(ProgramResources(), name, TheProgram().frame, OrganizerDialogProc, 0) == 1 ? 1 : 0;
}

// Searches the folder once for each listed extension of the current member, so g_member must match
// the folder passed in. A missing folder just gives an empty list. The dialog is repainted and its
// titles are set even when no program folder is known.
void FillOrganizerList(HWND dialog, int listId, const std::string& folderPath) {
  if (dialog && !casarix::GetProgramFolder().empty()) {
    SendDlgItemMessage(dialog, listId, LB_RESETCONTENT, 0, 0);
    int position = 0;
    // An item listed under both data files (an object with its .KSP beside its .QOB) is one item:
    // it is listed once, under the first.
    std::vector<std::string> listed;
    for (const char* ext : Current().listed) {
      if (!ext) continue;
      WIN32_FIND_DATA found{};
      const std::string pattern = folderPath + "\\*" + ext;
      if (!PathFits(pattern)) continue;
      HANDLE search = FindFirstFile(pattern.c_str(), &found);
      if (search == INVALID_HANDLE_VALUE) continue;
      do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string name = found.cFileName;
        if (!PathFits(folderPath + "\\" + name)) continue;
        // Each listed extension is four characters with its dot, so "Chair.QOB" becomes "Chair".
        // The code that later works on the item adds the extensions back.
        if (name.size() > 4) name.resize(name.size() - 4);
        bool known = false;
        // Compared without regard to case, as Windows file names are: "chair.QOB" beside
        // "Chair.KSP" is not listed again.
        for (const std::string& n : listed) known = known || casarix::EqualNoCase(n, name);
        if (known) continue;
        listed.push_back(name);
        // Inserted at an explicit index, so the items keep the order in which they were found,
        // even in a list box that sorts added strings.
        SendDlgItemMessage(dialog, listId, LB_INSERTSTRING, WPARAM(position++), reinterpret_cast<LPARAM>(name.c_str()));
      } while (FindNextFile(search, &found));
      FindClose(search);
    }
  }
  if (!dialog) return;
  RepaintNow(dialog);
  EnableInfo(dialog);
  SetTitles(dialog);
}

// Both sides are refilled because an operation on one can change the other, and they may show the
// same folder. Selections are lost, so a caller that wants one sets it afterwards.
void RefreshOrganizerLists(HWND dialog) {
  FillOrganizerList(dialog, kOrganizerLeftList, SideFolder(kOrganizerLeftList));
  FillOrganizerList(dialog, kOrganizerRightList, SideFolder(kOrganizerRightList));
}

// Shows the category menu under a side's button and, when a category is picked, makes it both the
// library's current category and that side's. The other side keeps its own.
void ShowOrganizerCategoryMenu(HWND dialog, int buttonId) {
  HWND button = GetDlgItem(dialog, buttonId);
  if (!button) return;
  RECT r{};
  GetWindowRect(button, &r);
  if (g_member == M::CustomMaterials) LibraryKind = kCmdLibraryCustomMaterials;
  const int32_t kind = Current().kind;
  const int side = buttonId == kOrganizerLeftButton ? kOrganizerLeftList : kOrganizerRightList;
  // The menu reads the category file of the library kind shown, which in a program whose bar
  // numbers its kinds otherwise (the modeller's 3003 for its objects) is not the member's: the
  // member's kind is shown while the menu is built.
  const int16_t shown = LibraryKind;
  LibraryKind = int16_t(kind);
  HMENU menu = BuildCategoryMenu(SideCategory(side).c_str(), CategoryTable(kind));
  // Put back before the test for a missing menu, so that an early return cannot leave the library
  // on the wrong kind. For custom materials the kind set above is meant to stay.
  if (g_member != M::CustomMaterials) LibraryKind = shown;
  if (!menu) return;
  // TPM_RETURNCMD makes the call return the chosen command instead of sending WM_COMMAND, and 0 if
  // the menu is dismissed; a dismissed menu changes no category.
  const int id = int(TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_RETURNCMD | TPM_LEFTBUTTON, (r.left + r.right) / 2,
                                    r.bottom, 0, dialog, nullptr));
  DestroyMenu(menu);
  if (id < 1) return;
  // A command that stands for no category leaves the current one in force, and the side is then
  // set to that.
  if (const char* category = CategoryOfCommand(kind, id)) CurrentCategory(kind) = category;
  SideCategory(side) = CurrentCategory(kind);
  FillOrganizerList(dialog, side, SideFolder(side));
  SetDlgItemText(dialog, side == kOrganizerLeftList ? kOrganizerLeftTitle : kOrganizerRightTitle,
                 SideCategory(side).c_str());
}

// Borrows the organizer's menu for a dialog that may not be the plant organizer: g_member is
// switched for the call and then restored, while LibraryKind stays on custom plants. The dialog
// needs a control with the left button's id, or nothing is shown.
void ShowPlantCategoryMenu(HWND dialog) {
  const OrganizerMember running = g_member;
  g_member = M::Plants;
  LibraryKind = kCmdLibraryCustomPlants;
  ShowOrganizerCategoryMenu(dialog, kOrganizerLeftButton);
  g_member = running;
}

// Works on one list only: the left if it has a selection, otherwise the right. Both are refilled
// at the end, even if the user answers No.
void DeleteOrganizerItems(HWND dialog) {
  int list = kOrganizerLeftList;
  if (SelectedListItems(dialog, list).empty()) list = kOrganizerRightList;
  const std::vector<int> selected = SelectedListItems(dialog, list);
  const OrganizerMemberInfo& m = Current();
  if (!selected.empty() &&
      MessageBox(dialog, LookupUiText(m.deleteMessage), ProgramTitle, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES) {
    // Names of items that were not wholly removed, for the message at the end; it has nothing to
    // do with the left list.
    std::vector<std::string> left;
    const std::string folder = SideFolder(list);
    const std::string bin = casarix::GetProgramFolder() + "\\Objects\\RecycleBin";
    // The bin is created on first use, before an installed object has to be moved into it.
    if (g_member == M::Objects && !PathExists(bin)) CreateDirectory(bin.c_str(), nullptr);
    // The list boxes are not touched inside the loop, so the indices collected beforehand keep
    // pointing at the right items.
    for (int index : selected) {
      const std::string name = ListItemText(dialog, list, index);
      if (name.empty()) continue;
      const std::string base = folder + "\\" + name;
      const std::vector<const char*> files = Extensions(m.removed, 4);
      bool whole = true;
      if (g_member == M::Objects && IsInstalledItem(base + ".QOD")) {
        // An installed object goes into the recycle bin, whole or not at all.
        whole = MoveItemFiles(folder, bin, name, files) == ItemMove::Moved;
      } else {
        // Other items are deleted outright, and an empty result from the deletion counts as
        // complete.
        whole = DeleteItemFiles(ItemFilePaths(base, files)).empty();
      }
      if (!whole) left.push_back(name);
    }
    TellItemsLeft(dialog, "These items were left where they are:", left);
  }
  RefreshOrganizerLists(dialog);
}

void ShowRecycleBin(HWND dialog) {
  // Stored before filling, because FillOrganizerList sets the titles from the stored category and
  // later refreshes derive the folder from it.
  SideCategory(kOrganizerRightList) = kRecycleBin;
  FillOrganizerList(dialog, kOrganizerRightList, casarix::GetProgramFolder() + "\\Objects\\RecycleBin");
  SetDlgItemText(dialog, kOrganizerRightTitle, kRecycleBin);
}

namespace {

// The members' rows of the category operations.
struct CategoryTexts {
  // The key that joins this row to the one in kMembers; the order of the rows does not matter for
  // the match.
  OrganizerMember member;
  // The last folder of the member's root, for example "CustomTextures" for
  // "\Textures\CustomTextures\".
  const char* rootName;
  // Starts with a backslash, as it is added straight to the program folder.
  const char* categoryFile;
  const char* keyWord;
  CategoryLibrary::Reserved reserved;
  const char* deleteQuestion;
  const char* deleteRootMessage;
  const char* renameRootMessage;
};
const CategoryTexts kCategoryTexts[] = {
    {M::Objects, "Objects", "\\ObjectCat.ini", "Object", CategoryLibrary::Reserved::Told,
     "Deleting a category and its objects cannot be undone. Are you sure you want to delete this category and all of "
     "the objects that exist in it?",
     "You cannot delete the 'Objects' category.", "You cannot rename the 'Objects' category. Please Choose another location."},
    {M::Plants, "CustomPlants", "\\PlantCat.ini", "Plant", CategoryLibrary::Reserved::Told,
     "Deleting a category and its plants cannot be undone. Are you sure you want to delete this category and all of "
     "the plants that exist in it?",
     "You cannot delete the 'CustomPlants' category.",
     "You cannot rename the 'CustomPlants' category. Please Choose another location."},
    {M::Symbols, "2DSymbols", "\\SymbolCat.ini", "Symbol", CategoryLibrary::Reserved::Silent,
     "Deleting a category and its Symbols cannot be undone. Are you sure you want to delete this category and all of "
     "the Symbols that exist in it?",
     "You cannot delete the '2DSymbols' category.",
     "You cannot rename the '2DSymbols' category. Please Choose another location."},
    {M::Templates, "Templates", "\\TemplateCat.ini", "Template", CategoryLibrary::Reserved::Silent,
     "Deleting a category and its Templates cannot be undone. Are you sure you want to delete this category and all "
     "of the Templates that exist in it?",
     "You cannot delete the 'Templates' category.",
     "You cannot rename the 'Templates' category. Please Choose another location."},
    {M::CustomMaterials, "CustomTextures", "\\CustomMaterialsCat.ini", "Custom Materials",
     CategoryLibrary::Reserved::Materials,
     "Deleting a category and its Materials cannot be undone. Are you sure you want to delete this category and all "
     "of the materials that exist in it?",
     "You cannot delete the 'CustomTextures' category.",
     "You cannot rename the 'CustomTextures' category. Please Choose another location."},
    {M::Trim, "Trim", "\\TrimCat.ini", "Trim", CategoryLibrary::Reserved::Silent,
     "Deleting a category and its Trim cannot be undone. Are you sure you want to delete this category and all of the "
     "Trim that exist in it?",
     "You cannot delete the 'Trim' category.", "You cannot rename the 'Trim' category. Please Choose another location."},
    {M::Windows, "Windows", "\\WindowCat.ini", "Window", CategoryLibrary::Reserved::Silent,
     "Deleting a category and its windows cannot be undone. Are you sure you want to delete this category and all of "
     "the Windows that exist in it?",
     "You cannot delete the 'Windows' category.",
     "You cannot rename the 'Windows' category. Please Choose another location."},
    {M::Doors, "Doors", "\\DoorCat.ini", "Door", CategoryLibrary::Reserved::Silent,
     "Deleting a category and its Doors cannot be undone. Are you sure you want to delete this category and all of "
     "the Doors that exist in it?",
     "You cannot delete the 'Doors' category.", "You cannot rename the 'Doors' category. Please Choose another location."},
};

}  // namespace

// Gathers what the shared category operations need to know about a member from both tables. The
// extensions and texts point at literals, so the result can be passed on by value.
CategoryLibrary OrganizerCategoryLibrary(OrganizerMember member, HWND organizer) {
  const OrganizerMemberInfo& m = OrganizerMemberOf(member);
  const CategoryTexts* t = &kCategoryTexts[0];
  for (const CategoryTexts& row : kCategoryTexts)
    if (row.member == member) t = &row;
  CategoryLibrary l;
  // An empty category gives the member's root folder itself, without a trailing backslash.
  l.root = OrganizerCategoryFolder(member, "");
  l.rootName = t->rootName;
  l.categoryFile = casarix::GetProgramFolder() + t->categoryFile;
  l.keyWord = t->keyWord;
  l.kind = m.kind;
  OrganizerCategories& lists = OrganizerCategoriesOf(member);
  // Pointers to the stored names rather than copies, so the category operations can change what
  // the two sides show.
  l.left = &lists.left;
  l.right = &lists.right;
  l.reserved = t->reserved;
  l.accessoriesGuard = member == M::CustomMaterials;
  l.deleteQuestion = t->deleteQuestion;
  l.deleteRootMessage = t->deleteRootMessage;
  // With 0 the message box for Objects and Plants is a plain one with an OK button; the others get
  // the information icon and are task modal.
  l.deleteRootIcon = member == M::Objects || member == M::Plants ? 0 : MB_ICONINFORMATION | MB_TASKMODAL;
  l.renameRootMessage = t->renameRootMessage;
  l.itemFiles = Extensions(m.moved, 4);
  l.infoExtension = m.infoExtension;
  l.rescuesInstalled = member == M::Objects || member == M::Plants;
  l.rightOnRecycleBin = member == M::Objects;
  l.nameOwner = member == M::Plants ? organizer : TheProgram().frame;
  return l;
}

bool NewCategory(HWND dialog) { return CreateLibraryCategory(dialog, OrganizerCategoryLibrary(g_member, dialog)); }
bool DeleteCategory(HWND dialog) { return DeleteLibraryCategory(dialog, OrganizerCategoryLibrary(g_member, dialog)); }
bool RenameCategory(HWND dialog) { return RenameLibraryCategory(dialog, OrganizerCategoryLibrary(g_member, dialog)); }

// Moves the selected items to the opposite side's category, then refills both lists and selects a
// neighbour in the source list so that the user can carry on from there.
void MoveOrganizerItems(HWND dialog, int sourceList) {
  const int destinationList = sourceList == kOrganizerLeftList ? kOrganizerRightList : kOrganizerLeftList;
  const std::string from = SideFolder(sourceList), to = SideFolder(destinationList);
  const std::vector<const char*> files = Extensions(Current().moved, 4);
  int moved = 0, last = 0;
  std::vector<std::string> left;
  for (int index : SelectedListItems(dialog, sourceList)) {
    // Counted before the tests below, so items that are skipped or cannot be moved also enter into
    // the selection worked out after the loop.
    last = index;
    ++moved;
    if (from == to) continue;  // the same category on both sides: nothing changes place
    const std::string name = ListItemText(dialog, sourceList, index);
    if (name.empty()) continue;
    const ItemMove result = MoveItemFiles(from, to, name, files);
    if (result == ItemMove::NameTaken || result == ItemMove::Failed) left.push_back(name);
  }
  RefreshOrganizerLists(dialog);
  // Aims at the item just before the last one moved. With items 2, 3 and 5 moved, 5 - 3 = 2, and
  // index 2 now holds the former item 4. Moving only item 0 gives -1, which is raised to 0.
  const int select = last - moved < 0 ? 0 : last - moved;
  // Has to follow the refresh, which empties the list and its selection.
  SendDlgItemMessage(dialog, sourceList, LB_SETSEL, TRUE, LPARAM(select));
  TellItemsLeft(dialog, "These items could not be moved, as the other category has items of the same names:", left);
}

// Works on the folders given rather than on the two sides, so it needs no open dialog. With no
// program folder, or with an empty source or destination, it moves nothing and reports success.
bool MoveCategoryItems(OrganizerMember member, const std::string& source, const std::string& destination,
                       bool installedOnly) {
  if (casarix::GetProgramFolder().empty() || source.empty() || destination.empty()) return true;
  const OrganizerMemberInfo& m = OrganizerMemberOf(member);
  return MoveFolderItems(source, destination, Extensions(m.moved, 4), m.infoExtension, installedOnly, false);
}

// Without an open design each message is left to the default handling, so the dialog's own setup
// and commands do not run.
INT_PTR CALLBACK OrganizerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!LibraryDesignOpen()) return 0;
  switch (message) {
    case WM_INITDIALOG: OpenOrganizer(dialog); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Only the preview control is drawn here; its painting also fills in the size fields.
      if (!item || !item->hDC || wParam != WPARAM(kOrganizerPreview)) return FALSE;
      PaintOrganizerPreview(dialog, item->hDC, item->rcItem);
      EnableInfo(dialog);
      return TRUE;
    }
    case WM_HSCROLL:
      // Scroll messages come from the pair of arrows between the lists, recognised by the control
      // handle in lParam.
      if (reinterpret_cast<HWND>(lParam) != GetDlgItem(dialog, kOrganizerArrows)) return FALSE;
      // The arrow gives the direction of travel: left moves items out of the right list, right
      // moves them out of the left. Other scroll codes, such as the end of scrolling, are taken
      // without action.
      if (LOWORD(wParam) == SB_LINELEFT) MoveOrganizerItems(dialog, kOrganizerRightList);
      else if (LOWORD(wParam) == SB_LINERIGHT) MoveOrganizerItems(dialog, kOrganizerLeftList);
      else return TRUE;
      RepaintNow(dialog);
      EnableInfo(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == kOrganizerLeftList || id == kOrganizerRightList) {
        if (code == LBN_SELCHANGE) {
          RepaintNow(dialog);
          EnableInfo(dialog);
        } else if (code == LBN_SETFOCUS) {
          const int other = id == kOrganizerLeftList ? kOrganizerRightList : kOrganizerLeftList;
          // Index -1 addresses every item, so a list that gains the focus clears the other one's
          // selection. This keeps the selection on one side at a time, which the preview, the info
          // button and deletion build on.
          SendDlgItemMessage(dialog, other, LB_SETSEL, FALSE, -1);
          RepaintNow(dialog);
          EnableInfo(dialog);
        }
        return TRUE;
      }
      // Only clicks, Enter and Escape (notification code 0) reach the buttons.
      if (code != 0) return FALSE;
      switch (id) {
        case kOrganizerLeftButton:
        case kOrganizerRightButton: ShowOrganizerCategoryMenu(dialog, id); return TRUE;
        case kOrganizerInfoButton: ShowInfo(dialog); return TRUE;
        // The lists are refilled whatever the operation returns, so they match the disk even after
        // one that was cancelled or only partly done. The same goes for deleting and renaming.
        case kOrganizerNewCategory: NewCategory(dialog); RefreshOrganizerLists(dialog); return TRUE;
        case kOrganizerDeleteCategory: DeleteCategory(dialog); RefreshOrganizerLists(dialog); return TRUE;
        case kOrganizerRenameCategory: RenameCategory(dialog); RefreshOrganizerLists(dialog); return TRUE;
        case kOrganizerDeleteButton: DeleteOrganizerItems(dialog); return TRUE;
        case kOrganizerRecycleBin:
          // Only objects have a recycle bin to show; for other members the click is accepted and
          // does nothing.
          if (g_member == M::Objects) ShowRecycleBin(dialog);
          return TRUE;
        case IDOK: CloseOrganizer(dialog, 1); return TRUE;
        case IDCANCEL: CloseOrganizer(dialog, 0); return TRUE;
        default: return FALSE;
      }
    }
    case WM_DESTROY: DropButtonPictures(dialog); return FALSE;
    default: return FALSE;
  }
}
