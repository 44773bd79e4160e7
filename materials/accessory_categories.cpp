#include "materials/accessory_categories.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/command_ids.h"
#include "core/localisation.h"
#include "core/program_identity.h"
#include "library/library_toolbar.h"
#include "materials/accessory_organizer.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

constexpr const char* kRootWord = "Accessories";
constexpr int kNameEdit = 10;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string CategoryList() { return casarix::GetProgramFolder() + "\\AccessoriesCat.ini"; }

std::string ReadEntry(const std::string& section, const std::string& key) {
  char value[260] = {};
  GetPrivateProfileString(section.c_str(), key.c_str(), "Done", value, sizeof value, CategoryList().c_str());
  return value;
}

void WriteEntry(const std::string& section, const std::string& key, const char* value) {
  WritePrivateProfileString(section.c_str(), key.c_str(), value, CategoryList().c_str());
}

// Entry n of a section: the key "<n><word>" holds the name, "<n><word>Directory" the folder.
std::string Key(int n, const std::string& word) { return std::to_string(n) + word; }

void AppendEntry(const std::string& section, const std::string& word, const std::string& name) {
  int n = 1;
  while (ReadEntry(section, Key(n, word)) != "Done") ++n;
  WriteEntry(section, Key(n, word), name.c_str());
  WriteEntry(section, Key(n, word) + "Directory", name.c_str());
}

// Takes the entry of that name out and moves every later one down a number, so that the list
// stays without gaps.
void RemoveEntry(const std::string& section, const std::string& word, const std::string& name) {
  std::vector<std::string> names;
  for (int n = 1;; ++n) {
    const std::string value = ReadEntry(section, Key(n, word));
    if (value == "Done") break;
    names.push_back(value);
  }
  bool found = false;
  for (size_t i = 0; i < names.size(); ++i) {
    const int n = int(i) + 1;
    if (!found && names[i] == name) {
      found = true;
      WriteEntry(section, Key(n, word), nullptr);
      WriteEntry(section, Key(n, word) + "Directory", nullptr);
      continue;
    }
    if (!found) continue;
    WriteEntry(section, Key(n, word), nullptr);
    WriteEntry(section, Key(n, word) + "Directory", nullptr);
    WriteEntry(section, Key(n - 1, word), names[i].c_str());
    WriteEntry(section, Key(n - 1, word) + "Directory", names[i].c_str());
  }
}

void RenameEntry(const std::string& section, const std::string& word, const std::string& from, const std::string& to) {
  for (int n = 1;; ++n) {
    const std::string value = ReadEntry(section, Key(n, word));
    if (value == "Done") return;
    if (value != from) continue;
    WriteEntry(section, Key(n, word), to.c_str());
    WriteEntry(section, Key(n, word) + "Directory", to.c_str());
    return;
  }
}

// The folder chosen in the browser, as the commands see it.
struct ChosenFolder {
  int depth = 0;        // 0 the root, 1 a category, 2 a subcategory, 3 deeper
  std::string name;     // the folder's own name
  std::string parent;   // a subcategory's category
  std::string path;     // the whole path
};

// False when the user cancelled, chose a folder of the library's own ("Symbol2D", "Symbol3D",
// "RecycleBin") or a folder outside the accessory root.
bool ChooseFolder(HWND owner, const char* title, ChosenFolder* out) {
  const std::string root = AccessoryRoot();
  LPITEMIDLIST rootList = ILCreateFromPath(root.c_str());
  char display[MAX_PATH] = {};
  BROWSEINFO info{};
  info.hwndOwner = owner;
  info.pidlRoot = rootList;
  info.pszDisplayName = display;
  info.lpszTitle = LookupUiText(title);
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  LPITEMIDLIST chosen = SHBrowseForFolder(&info);
  if (rootList) ILFree(rootList);
  if (!chosen) return false;
  char path[MAX_PATH] = {};
  const bool got = SHGetPathFromIDList(chosen, path) != 0;
  ILFree(chosen);
  if (!got) return false;
  const std::string name = display[0] ? display : "";
  if (name == "Symbol2D" || name == "Symbol3D" || name == "RecycleBin") return false;
  std::string full = path;
  while (full.size() > 1 && (full.back() == '\\' || full.back() == '/')) full.pop_back();
  for (char& c : full)
    if (c == '/') c = '\\';
  if (Lower(full) == Lower(root) || name == kRootWord) {
    *out = {0, kRootWord, "", root};
    return true;
  }
  if (full.size() <= root.size() + 1 || Lower(full.substr(0, root.size() + 1)) != Lower(root + "\\")) return false;
  std::vector<std::string> parts;
  std::string rest = full.substr(root.size() + 1);
  for (size_t at; (at = rest.find('\\')) != std::string::npos; rest.erase(0, at + 1)) parts.push_back(rest.substr(0, at));
  parts.push_back(rest);
  for (const std::string& p : parts)
    if (p.empty() || p == "." || p == "..") return false;
  out->depth = int(std::min<size_t>(parts.size(), 3));
  out->name = parts.back();
  out->parent = parts.size() >= 2 ? parts[parts.size() - 2] : "";
  out->path = full;
  return true;
}

void Tell(HWND owner, const char* text, const char* caption, UINT icon) {
  MessageBox(owner, LookupUiText(text), caption ? LookupUiText(caption) : ProgramTitle, MB_OK | icon | MB_TASKMODAL);
}

void TellInvalidLocation(HWND owner, const char* text) { Tell(owner, text, "Invalid Location", 0); }

// Deletes the folder with everything in it; true when it is gone.
bool DeleteFolderTree(const std::string& folder) {
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string entry = found.cFileName;
      if (entry == "." || entry == "..") continue;
      const std::string path = folder + "\\" + entry;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) DeleteFolderTree(path);
      else DeleteFile(path.c_str());
    } while (FindNextFile(search, &found));
    FindClose(search);
  }
  RemoveDirectory(folder.c_str());
  return GetFileAttributes(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
}

std::string CategoryPathOf(const ChosenFolder& f) { return f.depth == 2 ? f.parent + "\\" + f.name : f.name; }

}  // namespace

bool IsAcceptableCategoryName(const std::string& name) {
  if (name.empty() || Lower(name) == Lower(kRootWord)) return false;
  return name.find_first_of("\\/:*?\".<>|") == std::string::npos;
}

namespace {
std::string* g_name = nullptr;
}

INT_PTR CALLBACK CategoryNameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      RECT r{};
      GetWindowRect(dialog, &r);
      SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      SetDlgItemText(dialog, kNameEdit, g_name ? g_name->c_str() : "");
      SetFocus(GetDlgItem(dialog, kNameEdit));
      SendDlgItemMessage(dialog, kNameEdit, EM_SETSEL, 0, -1);
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        char text[250] = {};
        GetDlgItemText(dialog, kNameEdit, text, sizeof text);
        if (!IsAcceptableCategoryName(text)) return TRUE;  // the note beside the field says why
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

int ShowCategoryNameDialog(HWND owner, std::string* name) {
  std::string* previous = g_name;
  g_name = name;
  const INT_PTR result = DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(kCategoryNameDialogId),
                                        owner ? owner : TheProgram().frame, CategoryNameDialogProc, 0);
  g_name = previous;
  return result == 1 ? 1 : 0;
}

void MoveAccessoryCategoryFiles(const std::string& from, const std::string& to) {
  for (const char* pattern : {"\\*.QTX", "\\*.QPV", "\\*.QTI"}) {
    std::vector<std::string> names;
    WIN32_FIND_DATA found{};
    HANDLE search = FindFirstFile((from + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFile(search, &found));
    FindClose(search);
    for (const std::string& n : names) MoveFile((from + "\\" + n).c_str(), (to + "\\" + n).c_str());
  }
}

void CreateAccessoryCategory(HWND owner) {
  ChosenFolder f;
  if (!ChooseFolder(owner, "Choose a location from below for the new category", &f)) return;
  if (f.depth >= 2) {
    TellInvalidLocation(owner, "You cannot create a new category this deep. Please Choose another location.");
    return;
  }
  std::string name = "New";
  if (!ShowCategoryNameDialog(owner, &name)) return;
  const std::string folder = f.path + "\\" + name;
  if (!IsAcceptableCategoryName(name) || !CreateDirectory(folder.c_str(), nullptr)) {
    Tell(owner,
         "An error was encountered while attempting to create a the new category.  This could be caused by unavailable "
         "hard disk space or the category already exists.",
         nullptr, MB_ICONEXCLAMATION);
    return;
  }
  AccessoryOrganizerState& state = TheAccessoryOrganizer();
  if (f.depth == 0) {
    AppendEntry(kRootWord, kRootWord, name);
    state.right = name;
    return;
  }
  AppendEntry(f.name, f.name, name);
  const std::string sub = f.name + "\\" + name;
  if (state.left == f.name) state.left = sub;
  state.right = sub;
  // A category with subcategories is only a menu of them: its accessories go into the new one.
  MoveAccessoryCategoryFiles(f.path, folder);
}

void DeleteAccessoryCategory(HWND owner) {
  ChosenFolder f;
  if (!ChooseFolder(owner, "Choose a category from below to delete.", &f)) return;
  if (f.depth == 0) {
    Tell(owner, "You cannot delete the 'Accessories' category.", nullptr, MB_ICONINFORMATION);
    return;
  }
  if (f.depth > 2) {
    TellInvalidLocation(owner, "Please choose a category or a subcategory.");
    return;
  }
  if (MessageBox(owner,
                 LookupUiText("Deleting a category and its Accessories cannot be undone. Are you sure you want to "
                              "delete this category and all of the Accessories that exist in it?"),
                 ProgramTitle, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDYES)
    return;
  // The list is changed only once the folder is gone, so that it never names a folder that is
  // not there nor leaves out one that still is.
  if (!DeleteFolderTree(f.path)) {
    Tell(owner,
         "The category could not be deleted completely: some of its files could not be removed. The category list "
         "was left as it was.",
         nullptr, MB_ICONEXCLAMATION);
    return;
  }
  if (f.depth == 1) {
    RemoveEntry(kRootWord, kRootWord, f.name);
    WritePrivateProfileString(f.name.c_str(), nullptr, nullptr, CategoryList().c_str());
  } else {
    RemoveEntry(f.parent, f.parent, f.name);
  }
  char first[512] = {};
  GetLibraryKindFolder(kCmdLibraryAccessories, first, sizeof first);
  AccessoryOrganizerState& state = TheAccessoryOrganizer();
  state.left = state.right = first;
}

void RenameAccessoryCategory(HWND owner) {
  ChosenFolder f;
  if (!ChooseFolder(owner, "Choose a category from below to rename", &f)) return;
  if (f.depth == 0 || f.depth > 2) {
    TellInvalidLocation(owner, "You cannot rename the 'Accessories' category. Please Choose another location.");
    return;
  }
  std::string name = f.name;
  if (!ShowCategoryNameDialog(owner, &name) || name == f.name) return;
  const std::string parentPath = f.path.substr(0, f.path.size() - f.name.size() - 1);
  if (!IsAcceptableCategoryName(name) || !MoveFile(f.path.c_str(), (parentPath + "\\" + name).c_str())) {
    Tell(owner,
         "An error was encountered while attempting to rename a the category.  This could be caused because the "
         "category already exists.",
         nullptr, MB_ICONEXCLAMATION);
    return;
  }
  AccessoryOrganizerState& state = TheAccessoryOrganizer();
  const std::string before = CategoryPathOf(f);
  const std::string after = f.depth == 2 ? f.parent + "\\" + name : name;
  if (state.left == before) state.left = after;
  state.right = after;
  if (f.depth == 2) {
    RenameEntry(f.parent, f.parent, f.name, name);
    return;
  }
  RenameEntry(kRootWord, kRootWord, f.name, name);
  // The category's own section of subcategories moves under its new name.
  for (int n = 1;; ++n) {
    const std::string value = ReadEntry(f.name, Key(n, f.name));
    if (value == "Done") break;
    WriteEntry(name, Key(n, name), value.c_str());
    WriteEntry(name, Key(n, name) + "Directory", value.c_str());
  }
  WritePrivateProfileString(f.name.c_str(), nullptr, nullptr, CategoryList().c_str());
}
