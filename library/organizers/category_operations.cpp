/*
 * Creates, deletes and renames library categories by changing folders on disk and a numbered INI
 * list together. The three operations share one course: the folder browser gives a choice sorted
 * by depth, reserved or unsuitable folders are turned away, the user names or confirms, and the
 * disk is changed. Only when that has succeeded is the list read into a vector, edited and written
 * back. The caller's two list categories are updated through pointers in the library description.
 * The name dialog gets its library and text through two file-level pointers, which hold good only
 * while its modal loop runs.
 */
#include "library/organizers/category_operations.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "library/library_state.h"
#include "library/library_toolbar.h"
#include "library/organizers/organizer_lists.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/text.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/dialog_fields.h"
#include "services/program_services.h"

namespace {

constexpr int kCategoryNameDialog = 2005;
constexpr int kNameEdit = 10;
constexpr const char* kRecycleBin = "RecycleBin";

// "Done" is the default value, so a missing key, section or file all read as "Done", and the
// callers take that as the end of a list. The buffer keeps at most 249 characters of a value.
std::string ReadEntry(const CategoryLibrary& l, const std::string& section, const std::string& key) {
  char value[250] = {};
  GetPrivateProfileString(section.c_str(), key.c_str(), "Done", value, sizeof value, l.categoryFile.c_str());
  return value;
}

// A null value removes the key instead of storing an empty one.
void WriteEntry(const CategoryLibrary& l, const std::string& section, const std::string& key, const char* value) {
  WritePrivateProfileString(section.c_str(), key.c_str(), value, l.categoryFile.c_str());
}

void DeleteSection(const CategoryLibrary& l, const std::string& section) {
  // With a null key the call drops the section with all its keys.
  WritePrivateProfileString(section.c_str(), nullptr, nullptr, l.categoryFile.c_str());
}

// One entry of a section: its display name and its folder.
struct Entry {
  // The two may differ, as with "Bath Room" kept in the folder "Bathroom". Lookups by folder
  // compare directory, while sections are named after name.
  std::string name, directory;
};

// Entry n of a section: "<n><word>" holds the name, "<n><word>Directory" the folder.
std::string Key(int n, const std::string& word) { return std::to_string(n) + word; }

// Numbers run from 1 and the first missing one ends the list. A file holding 1, 2 and 4 gives two
// entries; once a third is written, number 4 is reached again.
std::vector<Entry> ReadEntries(const CategoryLibrary& l, const std::string& section) {
  std::vector<Entry> entries;
  for (int n = 1;; ++n) {
    const std::string name = ReadEntry(l, section, Key(n, section));
    if (name == "Done") break;
    std::string directory = ReadEntry(l, section, Key(n, section) + "Directory");
    // An entry without a Directory value lives in a folder called like its display name.
    if (directory == "Done") directory = name;
    entries.push_back({name, directory});
  }
  return entries;
}

// Writes the entries of a section from number 1, both values of each, and clears those after.
void WriteEntries(const CategoryLibrary& l, const std::string& section, const std::vector<Entry>& entries, size_t had) {
  // had is the number of entries read before the change. With had 4 and three entries left,
  // numbers 1 to 3 are written and both keys of number 4 are removed; otherwise the old last entry
  // would show up twice. For a section that was just cleared, had is 0.
  for (size_t i = 0; i < std::max(had, entries.size()); ++i) {
    const std::string key = Key(int(i) + 1, section);
    if (i < entries.size()) {
      WriteEntry(l, section, key, entries[i].name.c_str());
      WriteEntry(l, section, key + "Directory", entries[i].directory.c_str());
    } else {
      WriteEntry(l, section, key, nullptr);
      WriteEntry(l, section, key + "Directory", nullptr);
    }
  }
}

// The section that lists a category's subcategories: named after its display name, which the
// list of categories gives for its folder (the folder's own name when it is not listed).
std::string SectionOfCategory(const CategoryLibrary& l, const std::string& folder) {
  // With "Bath Room" listed for the folder "Bathroom", asking for "Bathroom" gives the section
  // "Bath Room".
  for (const Entry& e : ReadEntries(l, l.keyWord))
    if (e.directory == folder) return e.name;
  return folder;
}

// The folder chosen in the browser, as the operations see it.
struct ChosenFolder {
  int depth = 0;       // 0 the root, 1 a category, 2 a subcategory, 3 deeper
  std::string name;    // the folder's own name (the browser's display name)
  std::string parent;  // a subcategory's category folder
  std::string path;    // the whole path
};

// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values, which a signed char above 127 would give.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// False when the user cancelled or chose a folder outside the root.
bool ChooseFolder(HWND owner, const CategoryLibrary& l, const char* title, ChosenFolder* out) {
  // A null root list makes the browser start at the desktop, so the choice is still checked
  // against the root further down. The list belongs to this function and is freed after the dialog
  // closes.
  LPITEMIDLIST rootList = ILCreateFromPath(l.root.c_str());
  char display[MAX_PATH] = {};
  BROWSEINFO info{};
  info.hwndOwner = owner;
  info.pidlRoot = rootList;
  info.pszDisplayName = display;
  info.lpszTitle = LookupUiText(title);
  // Limits the choice to real file system folders, since the result has to turn into a path.
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  LPITEMIDLIST chosen = SHBrowseForFolder(&info);
  if (rootList) ILFree(rootList);
  if (!chosen) return false;
  char path[MAX_PATH] = {};
  const bool got = SHGetPathFromIDList(chosen, path) != 0;
  ILFree(chosen);
  if (!got) return false;
  // Trailing separators are cut first, as they would leave an empty last component when the path
  // is split.
  std::string full = path;
  while (full.size() > 1 && (full.back() == '\\' || full.back() == '/')) full.pop_back();
  // With a single kind of separator the prefix test and the split below need to look for the
  // backslash only.
  for (char& c : full)
    if (c == '/') c = '\\';
  if (Lower(full) == Lower(l.root)) {
    *out = {0, l.rootName, "", l.root};
    return true;
  }
  // The separator is part of the compared prefix, so that with the root "C:\P\Objects" a neighbour
  // such as "C:\P\ObjectsOld" does not count as lying inside it.
  if (full.size() <= l.root.size() + 1 || Lower(full.substr(0, l.root.size() + 1)) != Lower(l.root + "\\")) return false;
  // Splits what follows the root. "C:\P\Objects\Kitchen\Sinks" gives the parts Kitchen and Sinks,
  // hence depth 2, name Sinks and parent Kitchen.
  std::vector<std::string> parts;
  std::string rest = full.substr(l.root.size() + 1);
  for (size_t at; (at = rest.find('\\')) != std::string::npos; rest.erase(0, at + 1)) parts.push_back(rest.substr(0, at));
  parts.push_back(rest);
  // Such components would make the number of parts differ from the folder's real depth.
  for (const std::string& p : parts)
    if (p.empty() || p == "." || p == "..") return false;
  // Anything below a subcategory counts as 3, because the operations need no finer distinction
  // there.
  out->depth = int(std::min<size_t>(parts.size(), 3));
  out->name = parts.back();
  out->parent = parts.size() >= 2 ? parts[parts.size() - 2] : "";
  out->path = full;
  return true;
}

// Text and caption are both looked up as interface texts; a null caption shows the program's title
// as it is.
void Tell(HWND owner, const char* text, const char* caption, UINT style) {
  MessageBox(owner, LookupUiText(text), caption ? LookupUiText(caption) : ProgramTitle, MB_OK | style);
}
void TellInvalidLocation(HWND owner, const char* text) { Tell(owner, text, "Invalid Location", 0); }

// Looks at the folder's own name whatever its depth, so a subcategory called "Symbol2D" is
// reserved just as a category is.
bool IsReservedFolder(const CategoryLibrary& l, const std::string& name) {
  if (name == "Symbol2D" || name == "Symbol3D" || name == kRecycleBin) return true;
  return l.reserved == CategoryLibrary::Reserved::Materials && name == "Accessories";
}

// The refusals every operation shares: the accessory folders of the custom materials, then the
// reserved folders. True when the folder was refused (and the user told as the library says).
bool Refused(HWND owner, const CategoryLibrary& l, const ChosenFolder& f, const char* told, const char* materials) {
  // The whole path is searched, so a folder below Accessories is refused even when its own name is
  // ordinary.
  if (l.accessoriesGuard && (ContainsText(f.path.c_str(), "\\Accessories") || f.name == "Accessories")) {
    TellInvalidLocation(owner, materials);
    return true;
  }
  if (!IsReservedFolder(l, f.name)) return false;
  // A Silent library shows nothing, yet the result is still true and the caller stops.
  if (l.reserved == CategoryLibrary::Reserved::Told) TellInvalidLocation(owner, told);
  else if (l.reserved == CategoryLibrary::Reserved::Materials) TellInvalidLocation(owner, materials);
  return true;
}

// Deletes the folder with everything in it; true when it is gone.
bool DeleteFolderTree(const std::string& folder) {
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    // The names are gathered and the search closed before anything is deleted: an open search
    // handle can keep the folder from being removed, and the listing should not change while it is
    // being read.
    std::vector<std::pair<std::string, bool>> entries;
    do {
      const std::string entry = found.cFileName;
      if (entry != "." && entry != "..")
        entries.push_back({folder + "\\" + entry, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFile(search, &found));
    FindClose(search);
    // Single failures are not reported here. One stuck file makes RemoveDirectory fail on its
    // folder and on those above it, while the remaining entries are still deleted.
    for (const auto& [path, isFolder] : entries) isFolder ? (void)DeleteFolderTree(path) : (void)DeleteFile(path.c_str());
  }
  RemoveDirectory(folder.c_str());
  // The answer comes from looking at the disk again, so a folder that was not there to begin with
  // also counts as gone.
  return GetFileAttributes(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
}

// The subfolders of a folder, by name.
std::vector<std::string> Subfolders(const std::string& folder) {
  // Gives bare names without the path, and an empty list when the folder cannot be searched.
  std::vector<std::string> names;
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string entry = found.cFileName;
    if (entry != "." && entry != ".." && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(entry);
  } while (FindNextFile(search, &found));
  FindClose(search);
  return names;
}

// Both point at the arguments of the running AskCategoryName and are null outside it. The dialog
// procedure allows for null: the field starts empty and OK is not accepted.
const CategoryLibrary* g_nameLibrary = nullptr;
std::string* g_name = nullptr;

}  // namespace

bool ContainsText(const char* text, const char* pattern) {
  if (!text || !pattern) return false;
  const size_t n = std::strlen(text), m = std::strlen(pattern);
  // Without this test n - m would wrap round, being unsigned.
  if (m > n) return false;
  // With a text of 5 and a pattern of 3 characters, at takes the values 2, 1 and 0. The decrement
  // inside the condition lets an unsigned counter stop after 0.
  for (size_t at = n - m + 1; at-- > 0;)
    if (std::memcmp(text + at, pattern, m) == 0) return true;
  return false;
}

// The key word names the section that lists the categories, so a category of that name would share
// it for its subcategories. Letter case is ignored because INI section names ignore it too.
bool IsAcceptableCategoryName(const std::string& name, const CategoryLibrary& library) {
  if (!IsPlainItemName(name)) return false;
  return !casarix::EqualNoCase(name, library.rootName) && !casarix::EqualNoCase(name, library.keyWord);
}

INT_PTR CALLBACK CategoryNameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      SetDlgItemText(dialog, kNameEdit, g_name ? g_name->c_str() : "");
      SetFocus(GetDlgItem(dialog, kNameEdit));
      // Selects the whole proposal, so that typing replaces it.
      SendDlgItemMessage(dialog, kNameEdit, EM_SETSEL, 0, -1);
      // FALSE because the focus was set by hand; TRUE would let the dialog manager move it to the
      // first control.
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        char text[250] = {};
        GetDlgItemText(dialog, kNameEdit, text, sizeof text);
        // The note under the field lists the characters a name cannot hold.
        if (!g_nameLibrary || !IsAcceptableCategoryName(text, *g_nameLibrary)) return TRUE;
        // Written only for an accepted name, so Cancel leaves the caller's text as it was.
        if (g_name) *g_name = text;
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

int AskCategoryName(HWND owner, const CategoryLibrary& library, std::string* name) {
  // The old pointers are put back afterwards, so a call made while another name dialog is open
  // does not disturb the outer one.
  const CategoryLibrary* previousLibrary = g_nameLibrary;
  std::string* previousName = g_name;
  g_nameLibrary = &library;
  g_name = name;
  const INT_PTR result = DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(kCategoryNameDialog),
                                        owner ? owner : TheProgram().frame, CategoryNameProc, 0);
  g_nameLibrary = previousLibrary;
  g_name = previousName;
  // A dialog that could not be opened returns -1, which counts as Cancel here.
  return result == 1 ? 1 : 0;
}

bool MoveFolderItems(const std::string& source, const std::string& destination, const std::vector<const char*>& files,
                     const char* infoExtension, bool installedOnly, bool freeNames) {
  // The items by base name, each moved whole; the info file decides while it is still there.
  std::vector<std::string> names;
  // All names are collected before the first move, so the folder is not changed while it is being
  // searched. An item with several files turns up once per extension.
  for (const char* ext : files) {
    WIN32_FIND_DATA found{};
    const std::string pattern = source + "\\*" + ext;
    if (!PathFits(pattern)) continue;
    HANDLE search = FindFirstFile(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      std::string name = found.cFileName;
      // Every extension is taken to be four characters with its dot: "Sink.QOB" becomes "Sink". A
      // name of four characters or fewer would leave no base name.
      if (name.size() <= 4) continue;
      name.resize(name.size() - 4);
      bool known = false;
      for (const std::string& n : names) known = known || casarix::EqualNoCase(n, name);
      if (!known) names.push_back(name);
    } while (FindNextFile(search, &found));
    FindClose(search);
  }
  bool whole = true;
  for (const std::string& name : names) {
    // Items passed over here do not make the result false; only a failed or blocked move does.
    if (installedOnly && !IsInstalledItem(source + "\\" + name + infoExtension)) continue;
    ItemMove result = MoveItemFiles(source, destination, name, files);
    // If "Tub" is taken, "Tub (2)" is tried, then "Tub (3)" and so on up to 999. Any result other
    // than a taken name ends the search at once.
    for (int k = 2; freeNames && result == ItemMove::NameTaken && k < 1000; ++k)
      result = MoveItemFiles(source, destination, name, files, name + " (" + std::to_string(k) + ")");
    whole = whole && result != ItemMove::NameTaken && result != ItemMove::Failed;
  }
  return whole;
}

// True means only that the command was taken up; a cancelled, refused or failed creation returns
// it too.
bool CreateLibraryCategory(HWND owner, const CategoryLibrary& l) {
  if (!owner) return false;
  ChosenFolder f;
  if (!ChooseFolder(owner, l, "Choose a location from below for the new category", &f)) return true;
  if (Refused(owner, l, f,
              "You cannot create a new category in the 'Symbol2D', 'Symbol3D', or 'RecycleBin' categories. Please "
              "Choose another location.",
              "You cannot add to this category. Please Choose another location."))
    return true;
  // The root gets a category and a category gets a subcategory. The file has no list for anything
  // below that.
  if (f.depth >= 2) {
    TellInvalidLocation(owner, "You cannot create a new category this deep. Please Choose another location.");
    return true;
  }
  std::string name = LookupUiText("New");
  if (!AskCategoryName(l.nameOwner ? l.nameOwner : owner, l, &name)) return true;
  const std::string folder = f.path + "\\" + name;
  // The tests run from left to right, so the disk is touched only for a good name of fitting
  // length. CreateDirectory fails on an existing folder, which keeps a category from being listed
  // twice.
  if (!IsAcceptableCategoryName(name, l) || !PathFits(folder) || !CreateDirectory(folder.c_str(), nullptr)) {
    Tell(owner,
         "An error was encountered while attempting to create a the new category.  This could be caused by unavailable "
         "hard disk space or the category already exists.",
         nullptr, MB_ICONEXCLAMATION | MB_TASKMODAL);
    return true;
  }
  if (f.depth == 0) {
    std::vector<Entry> entries = ReadEntries(l, l.keyWord);
    const size_t had = entries.size();
    // A new category starts with the same display name and folder.
    entries.push_back({name, name});
    WriteEntries(l, l.keyWord, entries, had);
    if (l.right) *l.right = name;
    return true;
  }
  const std::string section = SectionOfCategory(l, f.name);
  std::vector<Entry> entries = ReadEntries(l, section);
  const size_t had = entries.size();
  entries.push_back({name, name});
  WriteEntries(l, section, entries, had);
  // The lists name a subcategory as "Kitchen\Sinks". The left list follows only if it showed the
  // parent, whose items are about to leave; the right list turns to the new folder in any case.
  // The move asks for no free names, as the folder was made a moment ago.
  const std::string sub = f.name + "\\" + name;
  if (l.left && *l.left == f.name) *l.left = sub;
  if (l.right) *l.right = sub;
  // A category with subcategories is only a menu of them: its items go into the new one.
  MoveFolderItems(f.path, folder, l.itemFiles, l.infoExtension, false, false);
  return true;
}

bool DeleteLibraryCategory(HWND owner, const CategoryLibrary& l) {
  if (!owner) return false;
  ChosenFolder f;
  if (!ChooseFolder(owner, l, "Choose a category from below to delete.", &f)) return true;
  // Tested here rather than through Refused, because deleting has its own wording and shows one of
  // its texts under the program's title.
  if (l.accessoriesGuard && (ContainsText(f.path.c_str(), "\\Accessories") || f.name == "Accessories")) {
    TellInvalidLocation(owner, "You cannot delete this category. Please Choose another location.");
    return true;
  }
  if (IsReservedFolder(l, f.name)) {
    if (l.reserved == CategoryLibrary::Reserved::Told)
      Tell(owner, "You cannot delete the 'Symbol2D', 'Symbol3D', or 'RecycleBin' categories.", nullptr, 0);
    else if (l.reserved == CategoryLibrary::Reserved::Materials)
      TellInvalidLocation(owner, "You cannot delete this category. Please Choose another location.");
    return true;
  }
  if (f.depth == 0) {
    Tell(owner, l.deleteRootMessage, nullptr, l.deleteRootIcon);
    return true;
  }
  if (f.depth > 2) {
    TellInvalidLocation(owner, "Please choose a category or a subcategory.");
    return true;
  }
  // Any answer but Yes leaves folder and file alone.
  if (MessageBox(owner, LookupUiText(l.deleteQuestion), ProgramTitle, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDYES)
    return true;
  // The installed items are rescued first, each under a free name in the recycle bin.
  if (l.rescuesInstalled) {
    // The bin is a folder directly under the library's root and is made when first needed.
    const std::string bin = l.root + "\\" + kRecycleBin;
    if (GetFileAttributes(bin.c_str()) == INVALID_FILE_ATTRIBUTES) CreateDirectory(bin.c_str(), nullptr);
    MoveFolderItems(f.path, bin, l.itemFiles, l.infoExtension, true, true);
    // Items of subcategories land directly in the bin: "Taps\Tap" becomes "Tap" there, without its
    // subfolder.
    for (const std::string& sub : Subfolders(f.path))
      MoveFolderItems(f.path + "\\" + sub, bin, l.itemFiles, l.infoExtension, true, true);
  }
  // The file is changed only once the folder is gone, so that it never names a folder that is not
  // there nor leaves out one that still is.
  if (!DeleteFolderTree(f.path)) {
    // Some contents may be gone by now, but the category file and the two lists still name the
    // folder that remains.
    Tell(owner, "The category could not be deleted completely.", nullptr, MB_ICONEXCLAMATION | MB_TASKMODAL);
    return true;
  }
  // A category is listed in the key word's section, a subcategory in the section of its parent.
  const std::string section = f.depth == 1 ? l.keyWord : SectionOfCategory(l, f.parent);
  std::vector<Entry> entries = ReadEntries(l, section);
  const size_t had = entries.size();
  // The section of subcategories bears the display name, so that name is taken from the entry
  // before it is erased. The folder's name serves when no entry matches.
  std::string ownSection = f.name;
  for (auto it = entries.begin(); it != entries.end(); ++it)
    if (it->directory == f.name) {
      ownSection = it->name;
      entries.erase(it);
      // Needed after erase, which leaves the iterator invalid.
      break;
    }
  // Passing the old count clears the last number: after one of four entries is deleted, number 4
  // disappears.
  WriteEntries(l, section, entries, had);
  // A category's own list of subcategories goes with it, unless it is the list of categories.
  if (f.depth == 1 && !casarix::EqualNoCase(ownSection, l.keyWord)) DeleteSection(l, ownSection);
  char first[512] = {};
  GetLibraryKindFolder(l.kind, first, sizeof first);
  if (l.left) *l.left = first;
  if (l.right) *l.right = l.rightOnRecycleBin ? std::string(kRecycleBin) : std::string(first);
  return true;
}

bool RenameLibraryCategory(HWND owner, const CategoryLibrary& l) {
  if (!owner) return false;
  ChosenFolder f;
  if (!ChooseFolder(owner, l, "Choose a category from below to rename", &f)) return true;
  if (l.accessoriesGuard && (ContainsText(f.path.c_str(), "\\Accessories") || f.name == "Accessories")) {
    TellInvalidLocation(owner, "You cannot rename this category. Please Choose another location.");
    return true;
  }
  if (IsReservedFolder(l, f.name)) {
    if (l.reserved == CategoryLibrary::Reserved::Told)
      TellInvalidLocation(owner, "You cannot rename the 'Symbol2D', 'Symbol3D', or 'RecycleBin' categories. Please "
                                 "Choose another location.");
    else if (l.reserved == CategoryLibrary::Reserved::Materials)
      TellInvalidLocation(owner, "You cannot rename the this category. Please Choose another location.");
    return true;
  }
  if (f.depth == 0) {
    TellInvalidLocation(owner, l.renameRootMessage);
    return true;
  }
  if (f.depth > 2) {
    TellInvalidLocation(owner, "Please choose a category or a subcategory.");
    return true;
  }
  std::string name = f.name;
  // An unchanged name ends here, but one differing in letter case alone goes on and is renamed.
  if (!AskCategoryName(l.nameOwner ? l.nameOwner : owner, l, &name) || name == f.name) return true;
  // Cuts off the name and its separator: "C:\P\Objects\Lights" leaves "C:\P\Objects". This holds
  // because the name is the last component of the path for every depth but the root.
  const std::string parentPath = f.path.substr(0, f.path.size() - f.name.size() - 1);
  const std::string target = parentPath + "\\" + name;
  // MoveFile takes the folder with all it holds and fails when the target exists, so a sibling's
  // name ends here before the file or the lists change.
  if (!IsAcceptableCategoryName(name, l) || !PathFits(target) || !MoveFile(f.path.c_str(), target.c_str())) {
    Tell(owner,
         "An error was encountered while attempting to rename a the category.  This could be caused because the "
         "category already exists.",
         nullptr, MB_ICONEXCLAMATION | MB_TASKMODAL);
    return true;
  }
  const std::string before = f.depth == 2 ? f.parent + "\\" + f.name : f.name;
  const std::string after = f.depth == 2 ? f.parent + "\\" + name : name;
  if (l.left && *l.left == before) *l.left = after;
  if (l.right) *l.right = after;
  // The library bar's category follows, also one below the renamed category.
  std::string& current = CurrentCategory(l.kind);
  // The longer case swaps only the front part: with "Lights" renamed to "Lamps", "Lights\Desk"
  // becomes "Lamps\Desk". Comparing with the separator keeps "LightsOld" out.
  if (casarix::EqualNoCase(current, before)) current = after;
  else if (current.size() > before.size() && casarix::EqualNoCase(current.substr(0, before.size() + 1), before + "\\"))
    current = after + current.substr(before.size());
  const std::string section = f.depth == 2 ? SectionOfCategory(l, f.parent) : l.keyWord;
  std::vector<Entry> entries = ReadEntries(l, section);
  // Remembered before the entry is overwritten, since the list of subcategories still stands under
  // the old display name.
  std::string oldSection = f.name;
  for (Entry& e : entries)
    if (e.directory == f.name) {
      oldSection = e.name;
      // Folder and display name become equal, even if they differed before. The entry keeps its
      // number.
      e = {name, name};
      break;
    }
  WriteEntries(l, section, entries, entries.size());
  // A subcategory has no list of its own to move.
  if (f.depth == 2) return true;
  // The category's own list of subcategories moves under its new name: read whole, then written
  // again, so that a new name differing only in letter case (the same section) keeps it.
  if (casarix::EqualNoCase(oldSection, l.keyWord)) return true;
  const std::vector<Entry> subs = ReadEntries(l, oldSection);
  if (subs.empty()) return true;
  DeleteSection(l, oldSection);
  // The keys carry the section's name as well, so "1Lights" in [Lights] has to become "1Lamps" in
  // [Lamps]; writing the entries anew does both.
  WriteEntries(l, name, subs, 0);
  return true;
}
