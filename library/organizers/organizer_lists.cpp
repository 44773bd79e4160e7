/*
 * Carries out what the organizer dialogs ask for on list boxes and on groups of files that share a
 * base name and differ by extension. Moving and deleting both look at the whole group before
 * touching the disk, so a foreseeable obstacle stops the operation while nothing has changed yet.
 * MoveItemFiles also undoes its finished steps when a later one fails, while DeleteItemFiles
 * reports the path at which it stopped. No state is kept between calls.
 */
#include "library/organizers/organizer_lists.h"

#include <cstring>

#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "platform/base/ini.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

std::vector<int> SelectedListItems(HWND dialog, int list) {
  const int n = int(SendDlgItemMessage(dialog, list, LB_GETSELCOUNT, 0, 0));
  // A single-selection list box answers LB_ERR, which is -1, so it ends here as well as an empty
  // selection.
  if (n <= 0) return {};
  std::vector<int> items(size_t(n), 0);
  const int got =
      int(SendDlgItemMessage(dialog, list, LB_GETSELITEMS, WPARAM(n), reinterpret_cast<LPARAM>(items.data())));
  items.resize(size_t(got > 0 ? got : 0));
  return items;
}

std::string ListItemText(HWND dialog, int list, int index) {
  char text[MAX_PATH] = {};
  // LB_GETTEXT takes no buffer size, so the length has to be checked first. The length leaves out
  // the terminator: 259 characters still fit the 260 bytes, 260 do not.
  if (SendDlgItemMessage(dialog, list, LB_GETTEXTLEN, WPARAM(index), 0) >= LRESULT(sizeof text)) return {};
  SendDlgItemMessage(dialog, list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
  return text;
}

bool DrawProgramPicture(HDC dc, const char* name, const RECT& r) {
  HBITMAP picture = static_cast<HBITMAP>(LoadImage(ProgramResources(), name, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
  if (!picture) return false;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, picture);
  BITMAP info{};
  GetObject(picture, sizeof info, &info);
  StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  // A bitmap cannot be deleted while it is selected into a device context, so the old object goes
  // back first.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(picture);
  return true;
}

bool PathExists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool PathFits(const std::string& path) { return path.size() < MAX_PATH; }

ItemMove MoveItemFiles(const std::string& from, const std::string& to, const std::string& name,
                       const std::vector<const char*>& extensions, const std::string& newName) {
  const std::string target = newName.empty() ? name : newName;
  std::vector<const char*> present;
  for (const char* ext : extensions) {
    const std::string a = from + "\\" + name + ext, b = to + "\\" + target + ext;
    if (!PathFits(a) || !PathFits(b)) return ItemMove::Failed;
    // A taken name counts even when the source lacks that extension; otherwise the moved item
    // would be joined by a stranger's file. PathExists is also true for a folder of that name.
    if (PathExists(b)) return ItemMove::NameTaken;
    if (PathExists(a)) present.push_back(ext);
  }
  if (present.empty()) return ItemMove::NothingThere;
  std::vector<const char*> done;
  for (const char* ext : present) {
    if (!MoveFile((from + "\\" + name + ext).c_str(), (to + "\\" + target + ext).c_str())) {
      // Only the extensions in `done` are moved back, under their old base name, since the
      // destination may have used `newName`.
      for (const char* back : done)
        MoveFile((to + "\\" + target + back).c_str(), (from + "\\" + name + back).c_str());
      return ItemMove::Failed;
    }
    done.push_back(ext);
  }
  return ItemMove::Moved;
}

bool IsPlainItemName(const std::string& name) {
  return name.find_first_not_of(' ') != std::string::npos && name.find_first_of("\\/:*?\".<>|") == std::string::npos;
}

bool IsInstalledItem(const std::string& infoPath) {
  char option[250] = {};
  // The default equals the value tested for, so a missing file, section or key counts as
  // installed.
  GetPrivateProfileString("Custom", "Option", "Done", option, sizeof option, infoPath.c_str());
  return std::strcmp(option, "Done") == 0;
}

std::vector<std::string> ItemFilePaths(const std::string& base, const std::vector<const char*>& extensions) {
  std::vector<std::string> paths;
  for (const char* ext : extensions) paths.push_back(base + ext);
  return paths;
}

std::string DeleteItemFiles(const std::vector<std::string>& paths) {
  std::vector<std::string> present;
  for (const std::string& p : paths) {
    if (!PathFits(p)) return p;
    if (!p.empty() && PathExists(p)) present.push_back(p);
  }
  // This pass is separate from the deleting one so that a read-only last file is noticed before
  // the first is gone.
  for (const std::string& p : present)
    if (GetFileAttributes(p.c_str()) & FILE_ATTRIBUTE_READONLY) return p;
  for (const std::string& p : present)
    if (!DeleteFile(p.c_str())) return p;
  return {};
}

void TellItemsLeft(HWND dialog, const char* what, const std::vector<std::string>& names) {
  if (names.empty()) return;
  std::string text = LookupUiText(what);
  for (const std::string& n : names) text += "\n\"" + n + "\"";
  MessageBox(dialog, text.c_str(), ProgramTitle, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}
