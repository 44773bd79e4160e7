/*
 * Runs the dialog that shows two accessory folders side by side and moves, deletes and describes
 * what is in them, plus the small dialog that edits one accessory's info file. An accessory is up
 * to three files sharing a base name: .QTX picture, .QPV preview and .QTI info. The lists hold
 * only base names, and paths are rebuilt from the chosen categories and the list text, so the
 * lists must be refilled after a change on disk. The info dialog finds its file through
 * ItemInfoPath and raises a flag that makes the closing organizer rebuild the 3D textures.
 */
#include "materials/accessory_organizer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/command_ids.h"
#include "core/design.h"
#include "core/localisation.h"
#include "core/program_identity.h"
#include "library/category_menu.h"
#include "library/item_info_dialogs.h"
#include "library/library_state.h"
#include "materials/accessory_categories.h"
#include "plan/plan_bitmap.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/dialog_fields.h"
#include "services/pane_edges.h"
#include "services/program_services.h"
#include "view3d/design_model.h"
#include "view3d/design_textures.h"

namespace {

// The library functions tell their libraries apart by menu command id, so that id serves as the
// kind here.
constexpr int kAccessoriesKind = kCmdLibraryAccessories;

// An empty category stands for the accessory root itself. The result has no trailing backslash;
// callers add "\\" and a name.
std::string Folder(const std::string& category) {
  return category.empty() ? AccessoryRoot() : AccessoryRoot() + "\\" + category;
}

// Folders count as existing too, and a path whose attributes cannot be read counts as missing.
bool Exists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Works on a multiple-selection list. LB_ERR is -1, so a failed count falls under n <= 0 and gives
// an empty result, and a failed fetch shrinks the vector to nothing.
std::vector<int> SelectedItems(HWND dialog, int list) {
  const int n = int(SendDlgItemMessage(dialog, list, LB_GETSELCOUNT, 0, 0));
  if (n <= 0) return {};
  std::vector<int> items(size_t(n), 0);
  const int got = int(SendDlgItemMessage(dialog, list, LB_GETSELITEMS, WPARAM(n), reinterpret_cast<LPARAM>(items.data())));
  items.resize(size_t(std::max(0, got)));
  return items;
}

// LB_GETTEXT copies without a size limit, so the length is asked first: 259 characters still fit
// with the terminator, while 260 or more give an empty string. A bad index passes the length test
// as -1, but the buffer then stays empty.
std::string ItemText(HWND dialog, int list, int index) {
  char text[260] = {};
  if (SendDlgItemMessage(dialog, list, LB_GETTEXTLEN, WPARAM(index), 0) >= int(sizeof text)) return {};
  SendDlgItemMessage(dialog, list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
  return text;
}

// Any id but the left list's counts as the right one. The reference points into the shared state,
// so it shows a later change of category.
const std::string& CategoryOf(int list) {
  return list == kAccessoryLeftList ? TheAccessoryOrganizer().left : TheAccessoryOrganizer().right;
}

// Refilling drops the selection in both lists, which is why callers follow it with RepaintPreview.
void Refill(HWND dialog) {
  ListAccessoryFiles(dialog, kAccessoryLeftList, Folder(TheAccessoryOrganizer().left));
  ListAccessoryFiles(dialog, kAccessoryRightList, Folder(TheAccessoryOrganizer().right));
}

// Besides the repaint this sets the info button, which is enabled only when the two lists together
// hold exactly one selected item: 1 + 0 enables it, 2 + 0 and 0 + 0 do not.
void RepaintPreview(HWND dialog) {
  InvalidateRect(GetDlgItem(dialog, kAccessoryPreview), nullptr, TRUE);
  const bool one = SelectedItems(dialog, kAccessoryLeftList).size() + SelectedItems(dialog, kAccessoryRightList).size() == 1;
  EnableWindow(GetDlgItem(dialog, kAccessoryInfoButton), one);
}

// The preview: nothing selected, the one selected accessory's preview (its picture when it has
// none, keyed when its black is transparent), or the sign of several.
void PaintPreview(HWND dialog, const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  const int w = r.right - r.left, h = r.bottom - r.top;
  SetStretchBltMode(dc, HALFTONE);
  // The sign for an empty selection is drawn first whatever is selected, and the loop paints over
  // it. An empty selection therefore needs no branch below.
  if (HBITMAP none = LoadBitmap(ProgramResources(), "NONESELECT")) {
    DrawBitmapAt(dc, none, r.left, r.top);
    DeleteObject(none);
  }
  for (int list : {kAccessoryLeftList, kAccessoryRightList}) {
    const std::vector<int> selected = SelectedItems(dialog, list);
    if (selected.size() == 1) {
      const std::string base = Folder(CategoryOf(list)) + "\\" + ItemText(dialog, list, selected[0]);
      const std::string preview = base + ".QPV", picture = base + ".QTX";
      // A .QPV wins outright and Alpha is then not read. Without one, Alpha=1 in the .QTI draws
      // the .QTX keyed; a missing .QTI reads as 0 and gives the plain picture.
      if (Exists(preview)) {
        DrawBitmapFileStretched(dc, preview.c_str(), w, h, r.left, r.top);
      } else if (GetPrivateProfileInt("Opacity", "Alpha", 0, (base + ".QTI").c_str()) == 1) {
        DrawBitmapFileKeyed(dc, picture.c_str(), w, h, r.left, r.top);
      } else {
        DrawBitmapFileStretched(dc, picture.c_str(), w, h, r.left, r.top);
      }
    } else if (selected.size() > 1) {
      if (HBITMAP several = LoadBitmap(ProgramResources(), "MULTISELECT")) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, several);
        BITMAP info{};
        GetObject(several, sizeof info, &info);
        StretchBlt(dc, r.left, r.top, w, h, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        // GDI does not delete a bitmap that is still selected into a device context, so the old
        // one goes back before both are deleted.
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(several);
      }
    }
  }
}

// Uses the first list that has exactly one selected item, the left one before the right.
// ItemInfoPath must be set before the dialog opens, because the dialog's procedure reads it to
// find the file.
void ShowInfo(HWND dialog) {
  for (int list : {kAccessoryLeftList, kAccessoryRightList}) {
    const std::vector<int> selected = SelectedItems(dialog, list);
    if (selected.size() != 1) continue;
    ItemInfoPath = Folder(CategoryOf(list)) + "\\" + ItemText(dialog, list, selected[0]) + ".QTI";
    ShowAccessoryInfoDialog(dialog, ActiveSettings());
    return;
  }
}

// The left list's selection is taken if it has one, otherwise the right list's. A file that is
// missing is passed over, and one that cannot be deleted does not stop the rest; its path is
// collected for one message at the end. The dialog procedure refills the lists afterwards.
void DeleteSelected(HWND dialog) {
  int list = kAccessoryLeftList;
  if (SelectedItems(dialog, list).empty()) list = kAccessoryRightList;
  const std::vector<int> selected = SelectedItems(dialog, list);
  if (selected.empty()) return;
  if (MessageBox(dialog,
                 LookupUiText("Deleting a Accessory cannot be undone. Are you sure you want to delete this Accessory?"),
                 ProgramTitle, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDYES)
    return;
  std::vector<std::string> kept;
  for (int index : selected) {
    const std::string base = Folder(CategoryOf(list)) + "\\" + ItemText(dialog, list, index);
    for (const char* ext : {".QTI", ".QTX", ".QPV"}) {
      const std::string file = base + ext;
      if (Exists(file) && !DeleteFile(file.c_str())) kept.push_back(file);
    }
  }
  if (!kept.empty()) {
    std::string text = LookupUiText("These files could not be deleted:");
    for (const std::string& f : kept) text += "\n" + f;
    MessageBox(dialog, text.c_str(), ProgramTitle, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  }
}

// The 3D textures are rebuilt once here, however many accessories were edited. Cancel does it too,
// because the info dialog has already written its changes to disk by then.
void CloseOrganizer(HWND dialog, INT_PTR result) {
  AccessoryOrganizerState& state = TheAccessoryOrganizer();
  if (state.texturesChanged) {
    DeleteDesignTextures();
    RebuildDesign3D();
    // The state is static and outlives the dialog, so a flag left set would cause another rebuild
    // at the next closing.
    state.texturesChanged = false;
  }
  EndDialog(dialog, result);
}

void CentreOnScreen(HWND dialog) {
  RECT r{};
  GetWindowRect(dialog, &r);
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// ----- Accessory Info -----

void ShowSide(HWND dialog, int edit, int box, int value) {
  // A stored side of -1 means stretched: the box is ticked and the field disabled. The field still
  // gets 72, which is the value read if the user unticks the box and types nothing.
  if (value == -1) {
    CheckDlgButton(dialog, box, BST_CHECKED);
    SetDialogLengthWhole(dialog, edit, 72, 0);
    EnableWindow(GetDlgItem(dialog, edit), FALSE);
  } else {
    CheckDlgButton(dialog, box, BST_UNCHECKED);
    SetDialogLengthWhole(dialog, edit, value, 0);
    EnableWindow(GetDlgItem(dialog, edit), TRUE);
  }
}

// The reverse of ShowSide. A ticked box gives -1 without looking at the field; otherwise the
// result is at least 1, so a typed 0 or -1 becomes 1 and cannot be mistaken for the stretch mark.
int ReadSide(HWND dialog, int edit, int box) {
  if (IsDlgButtonChecked(dialog, box) == BST_CHECKED) return -1;
  return std::max<int32_t>(1, GetDialogLengthWhole(dialog, edit));
}

// The profile functions write only strings. Sixteen bytes hold the longest int, "-2147483648",
// with its terminator.
void WriteInt(const char* section, const char* key, int value, const char* file) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  WritePrivateProfileString(section, key, text, file);
}

}  // namespace

std::string AccessoryRoot() { return casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\Accessories"; }

// One object for the whole run, made on the first call. Opening the organizer resets the two
// categories in it.
AccessoryOrganizerState& TheAccessoryOrganizer() {
  static AccessoryOrganizerState state;
  return state;
}

// The settings only guard the call; the dialog procedure asks for ActiveSettings() itself. The
// result is what EndDialog was given: 1 for OK, 0 for Cancel.
INT_PTR ShowAccessoryOrganizer(DesignSettings* settings) {
  if (!settings) return 0;
  return DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(kAccessoryOrganizerDialogId), TheProgram().frame,
                        AccessoryOrganizerDialogProc, 0);
}

// Only the .QTX files make rows, so a .QTI or .QPV without its picture is not listed. Both
// captions are refreshed whichever list is filled.
void ListAccessoryFiles(HWND dialog, int listId, const std::string& folder) {
  SendDlgItemMessage(dialog, listId, LB_RESETCONTENT, 0, 0);
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((folder + "\\*.QTX").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    int index = 0;
    do {
      // In a do-while loop, continue goes on to the condition, so FindNextFile still advances past
      // the skipped entry.
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      std::string name = found.cFileName;
      if (name.size() <= 4) continue;
      name.resize(name.size() - 4);
      // Inserting at a counted index keeps the rows in search order even in a list box with the
      // sort style.
      SendDlgItemMessage(dialog, listId, LB_INSERTSTRING, WPARAM(index++), reinterpret_cast<LPARAM>(name.c_str()));
    } while (FindNextFile(search, &found));
    FindClose(search);
  }
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  SetDlgItemText(dialog, kAccessoryLeftCaption, TheAccessoryOrganizer().left.c_str());
  SetDlgItemText(dialog, kAccessoryRightCaption, TheAccessoryOrganizer().right.c_str());
}

// Moves the selected accessories to the other side's folder and reports clashes and failures in
// one message. The lists stay untouched during the loop, so the selected indices remain valid
// until Refill.
void MoveAccessoryItem(HWND dialog, int sourceList) {
  const int targetList = sourceList == kAccessoryLeftList ? kAccessoryRightList : kAccessoryLeftList;
  const std::string from = Folder(CategoryOf(sourceList)), to = Folder(CategoryOf(targetList));
  const std::vector<int> selected = SelectedItems(dialog, sourceList);
  // With one category on both sides each accessory would clash with itself, so nothing is done.
  if (selected.empty() || CategoryOf(sourceList) == CategoryOf(targetList)) return;
  int moved = 0, last = 0;
  std::vector<std::string> clashes, failures;
  for (int index : selected) {
    const std::string name = ItemText(dialog, sourceList, index);
    if (name.empty()) continue;
    // All three files go, or none: an accessory is never split between two categories.
    bool clash = false;
    for (const char* ext : {".QTX", ".QPV", ".QTI"}) clash = clash || Exists(to + "\\" + name + ext);
    if (clash) {
      clashes.push_back(name);
      continue;
    }
    std::vector<const char*> done;
    bool failed = false;
    for (const char* ext : {".QTX", ".QPV", ".QTI"}) {
      const std::string a = from + "\\" + name + ext, b = to + "\\" + name + ext;
      // The preview or the info file may be absent, and then there is nothing to move for that
      // extension.
      if (!Exists(a)) continue;
      if (!MoveFile(a.c_str(), b.c_str())) {
        failed = true;
        break;
      }
      done.push_back(ext);
    }
    if (failed) {
      // Puts back what had already moved. If the .QTX went over and the .QPV then failed, the .QTX
      // returns to its old folder.
      for (const char* ext : done) MoveFile((to + "\\" + name + ext).c_str(), (from + "\\" + name + ext).c_str());
      failures.push_back(name);
      continue;
    }
    ++moved;
    last = index;
  }
  Refill(dialog);
  // Selects the row just before the last one moved. With rows 2, 3 and 5 gone, last - moved is 5 -
  // 3 = 2, which is now the former row 4. When nothing moved, row 0 is selected.
  SendDlgItemMessage(dialog, sourceList, LB_SETSEL, TRUE, LPARAM(std::max(0, last - moved)));
  if (!clashes.empty() || !failures.empty()) {
    std::string text;
    for (const std::string& n : clashes)
      text += std::string(LookupUiText("The other category has an accessory named")) + " \"" + n + "\"; " +
              LookupUiText("it was left where it is.") + "\n";
    for (const std::string& n : failures)
      text += std::string(LookupUiText("The accessory")) + " \"" + n + "\" " + LookupUiText("could not be moved.") + "\n";
    MessageBox(dialog, text.c_str(), ProgramTitle, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  }
  RepaintPreview(dialog);
}

void ShowAccessoryCategoryPopup(HWND dialog, int button) {
  HWND control = GetDlgItem(dialog, button);
  if (!control) return;
  LibraryKind = kAccessoriesKind;
  char** table = CategoryTable(kAccessoriesKind);
  HMENU menu = BuildCategoryMenu(CurrentCategory(kAccessoriesKind).c_str(), table);
  if (!menu) return;
  RECT r{};
  GetWindowRect(control, &r);
  // TPM_RETURNCMD makes the call return the chosen id instead of sending a command to the dialog.
  const int id = int(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTALIGN, (r.left + r.right) / 2, r.bottom, 0, dialog,
                                    nullptr));
  DestroyMenu(menu);
  const char* category = CategoryOfCommand(kAccessoriesKind, id);
  if (!category) return;
  // The choice also becomes the library's current category, with which both sides start when the
  // organizer next opens.
  CurrentCategory(kAccessoriesKind) = category;
  const int list = button == kAccessoryLeftMenu ? kAccessoryLeftList : kAccessoryRightList;
  (list == kAccessoryLeftList ? TheAccessoryOrganizer().left : TheAccessoryOrganizer().right) = category;
  ListAccessoryFiles(dialog, list, Folder(category));
  RepaintPreview(dialog);
}

INT_PTR CALLBACK AccessoryOrganizerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!ActiveDesign || !ActiveSettings()) return 0;
  AccessoryOrganizerState& state = TheAccessoryOrganizer();
  switch (message) {
    case WM_INITDIALOG: {
      CentreOnScreen(dialog);
      // Both sides start on the same category, so the arrows move nothing until one side is
      // changed.
      state.left = state.right = CurrentCategory(kAccessoriesKind);
      Refill(dialog);
      for (int button : {kAccessoryLeftMenu, kAccessoryRightMenu})
        if (HBITMAP arrow = LoadBitmap(ProgramResources(), "MENUARROW"))
          SendDlgItemMessage(dialog, button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(arrow));
      RepaintPreview(dialog);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->hDC && wParam == WPARAM(kAccessoryPreview)) PaintPreview(dialog, *item);
      return TRUE;
    }
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, kAccessoryArrows)) {
        // The arrows are a scroll bar. Its left arrow brings items from the right list to the left
        // one, and its right arrow the reverse.
        if (LOWORD(wParam) == SB_LINELEFT) MoveAccessoryItem(dialog, kAccessoryRightList);
        else if (LOWORD(wParam) == SB_LINERIGHT) MoveAccessoryItem(dialog, kAccessoryLeftList);
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
      }
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      switch (id) {
        case kAccessoryLeftList:
        case kAccessoryRightList:
          if (code == LBN_SETFOCUS) {
            const int other = id == kAccessoryLeftList ? kAccessoryRightList : kAccessoryLeftList;
            // Index -1 addresses all rows, so giving one list the focus clears the other and keeps
            // the selection on one side.
            SendDlgItemMessage(dialog, other, LB_SETSEL, FALSE, -1);
            RepaintPreview(dialog);
          } else if (code == LBN_SELCHANGE) {
            RepaintPreview(dialog);
          }
          return TRUE;
        case kAccessoryLeftMenu:
        case kAccessoryRightMenu: ShowAccessoryCategoryPopup(dialog, id); return TRUE;
        case kAccessoryInfoButton: ShowInfo(dialog); return TRUE;
        // The commands that change files or categories break out of the switch to the common
        // refill and repaint below; the others return at once and keep the selection.
        case kAccessoryDeleteButton: DeleteSelected(dialog); break;
        case kCategoryNewButton: CreateAccessoryCategory(dialog); break;
        case kCategoryDeleteButton: DeleteAccessoryCategory(dialog); break;
        case kCategoryRenameButton: RenameAccessoryCategory(dialog); break;
        case IDOK: CloseOrganizer(dialog, 1); return TRUE;
        case IDCANCEL: CloseOrganizer(dialog, 0); return TRUE;
        default: return FALSE;
      }
      Refill(dialog);
      RepaintPreview(dialog);
      return TRUE;
    }
    // The arrow bitmaps loaded in WM_INITDIALOG belong to this dialog, and a button does not free
    // the image it was given.
    case WM_DESTROY:
      for (int button : {kAccessoryLeftMenu, kAccessoryRightMenu})
        if (HBITMAP arrow = reinterpret_cast<HBITMAP>(SendDlgItemMessage(dialog, button, BM_GETIMAGE, IMAGE_BITMAP, 0)))
          DeleteObject(arrow);
      return FALSE;
    default: return FALSE;
  }
}

// ----- Accessory Info -----

int ShowAccessoryInfoDialog(HWND owner, DesignSettings* settings) {
  if (!owner || !settings) return 0;
  // Only 1 counts as accepted, so the -1 of a dialog that could not be created comes back as 0.
  return DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(kAccessoryInfoDialogId), owner, AccessoryInfoDialogProc, 0) == 1
             ? 1
             : 0;
}

INT_PTR CALLBACK AccessoryInfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  const char* file = ItemInfoPath.c_str();
  switch (message) {
    case WM_INITDIALOG: {
      char name[250] = {};
      // "Done" is the default that marks a missing name, in which case the description field stays
      // blank. A missing width or height reads as 100.
      GetPrivateProfileString("Description", "Name", "Done", name, sizeof name, file);
      if (std::strcmp(name, "Done") != 0) SetDlgItemText(dialog, kAccessoryDescription, name);
      ShowSide(dialog, kAccessoryWidth, kAccessoryWidthStretch, int(GetPrivateProfileInt("Size", "Width", 100, file)));
      ShowSide(dialog, kAccessoryHeight, kAccessoryHeightStretch, int(GetPrivateProfileInt("Size", "Height", 100, file)));
      CheckDlgButton(dialog, kAccessoryTransparent,
                     GetPrivateProfileInt("Opacity", "Alpha", 0, file) ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kAccessoryWidthStretch:
        case kAccessoryHeightStretch: {
          const int box = LOWORD(wParam);
          const int edit = box == kAccessoryWidthStretch ? kAccessoryWidth : kAccessoryHeight;
          // Only the field's enabled state follows the box. Its number stays, so unticking the box
          // brings the old value back into use.
          EnableWindow(GetDlgItem(dialog, edit), IsDlgButtonChecked(dialog, box) != BST_CHECKED);
          return TRUE;
        }
        case IDOK: {
          char name[250] = {};
          GetDlgItemText(dialog, kAccessoryDescription, name, sizeof name);
          const int width = ReadSide(dialog, kAccessoryWidth, kAccessoryWidthStretch);
          const int height = ReadSide(dialog, kAccessoryHeight, kAccessoryHeightStretch);
          WriteInt("Size", "Width", width, file);
          WriteInt("Size", "Height", height, file);
          WritePrivateProfileString("Description", "Name", name, file);
          WriteInt("Opacity", "Alpha", IsDlgButtonChecked(dialog, kAccessoryTransparent) == BST_CHECKED ? 1 : 0, file);
          // Tells CloseOrganizer to rebuild the textures, since the values just written change how
          // the accessory is drawn.
          TheAccessoryOrganizer().texturesChanged = true;
          CustomMaterialsChanged = 1;
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}
