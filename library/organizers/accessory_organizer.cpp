/*
 * Runs the accessory organizer and its info dialog over the files on disk. The category of each
 * list lives in one static state, and paths are built from it whenever they are needed, so a list
 * must be refilled after its category or folder changes. Filling a list drops its selection, which
 * is why the preview and the Info button are brought up to date after the lists. Saving an
 * accessory's info only raises a flag in the state; the design's textures are made again once,
 * when the organizer closes.
 */
#include "library/organizers/accessory_organizer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "library/category_menu.h"
#include "library/item_info_dialogs.h"
#include "library/library_state.h"
#include "library/organizers/organizer_lists.h"
#include "library/organizers/accessory_categories.h"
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

constexpr int kAccessoriesKind = kCmdLibraryAccessories;

// An empty category stands for the root itself, with no trailing separator: "" gives the root, and
// "Exterior\Lamps" gives the root followed by "\Exterior\Lamps".
std::string Folder(const std::string& category) {
  return category.empty() ? AccessoryRoot() : AccessoryRoot() + "\\" + category;
}

// Any id but the left list's is taken for the right list. The result refers into the shared state,
// so it changes as soon as another category is chosen.
const std::string& CategoryOf(int list) {
  return list == kAccessoryLeftList ? TheAccessoryOrganizer().left : TheAccessoryOrganizer().right;
}

// Both lists are read from disk again, since a move changes two folders at once. The selections
// are lost, so callers repaint the preview afterwards.
void Refill(HWND dialog) {
  ListAccessoryFiles(dialog, kAccessoryLeftList, Folder(TheAccessoryOrganizer().left));
  ListAccessoryFiles(dialog, kAccessoryRightList, Folder(TheAccessoryOrganizer().right));
}

void RepaintPreview(HWND dialog) {
  InvalidateRect(GetDlgItem(dialog, kAccessoryPreview), nullptr, TRUE);
  // The selections of both lists are added: one on the left and none on the right enables Info,
  // while two on one side, or none at all, disable it.
  const bool one = SelectedListItems(dialog, kAccessoryLeftList).size() + SelectedListItems(dialog, kAccessoryRightList).size() == 1;
  EnableWindow(GetDlgItem(dialog, kAccessoryInfoButton), one);
}

// The preview: nothing selected, the one selected accessory's preview (its picture when it has
// none, keyed when its black is transparent), or the sign of several.
void PaintPreview(HWND dialog, const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  const int w = r.right - r.left, h = r.bottom - r.top;
  SetStretchBltMode(dc, HALFTONE);
  // Drawn first as the ground; a list that has a selection paints over it.
  DrawProgramPicture(dc, "NONESELECT", r);
  for (int list : {kAccessoryLeftList, kAccessoryRightList}) {
    const std::vector<int> selected = SelectedListItems(dialog, list);
    if (selected.size() == 1) {
      const std::string base = Folder(CategoryOf(list)) + "\\" + ListItemText(dialog, list, selected[0]);
      const std::string preview = base + ".QPV", picture = base + ".QTX";
      if (PathExists(preview)) {
        DrawBitmapFileStretched(dc, preview.c_str(), w, h, r.left, r.top);
      } else if (GetPrivateProfileInt("Opacity", "Alpha", 0, (base + ".QTI").c_str()) == 1) {
        // Reached only without a preview file and with Alpha=1 in the info file. A missing info
        // file or key reads as 0, so such an accessory is drawn plain.
        DrawBitmapFileKeyed(dc, picture.c_str(), w, h, r.left, r.top);
      } else {
        DrawBitmapFileStretched(dc, picture.c_str(), w, h, r.left, r.top);
      }
    } else if (selected.size() > 1) {
      DrawProgramPicture(dc, "MULTISELECT", r);
    }
  }
}

void ShowInfo(HWND dialog) {
  for (int list : {kAccessoryLeftList, kAccessoryRightList}) {
    const std::vector<int> selected = SelectedListItems(dialog, list);
    if (selected.size() != 1) continue;
    // The info dialog takes no path of its own. It reads this global, which must therefore be set
    // before the dialog opens.
    ItemInfoPath = Folder(CategoryOf(list)) + "\\" + ListItemText(dialog, list, selected[0]) + ".QTI";
    ShowAccessoryInfoDialog(dialog, ActiveSettings());
    return;
  }
}

void DeleteSelected(HWND dialog) {
  int list = kAccessoryLeftList;
  // The right list is looked at only when the left has nothing selected, so one press deletes from
  // one list only.
  if (SelectedListItems(dialog, list).empty()) list = kAccessoryRightList;
  const std::vector<int> selected = SelectedListItems(dialog, list);
  if (selected.empty()) return;
  // Asked once for the whole selection, before the first file goes.
  if (MessageBox(dialog,
                 LookupUiText("Deleting a Accessory cannot be undone. Are you sure you want to delete this Accessory?"),
                 ProgramTitle, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDYES)
    return;
  std::vector<std::string> kept;
  // The indices stay valid through the loop because the list box itself is not changed here. The
  // command handler refills it afterwards.
  for (int index : selected) {
    const std::string name = ListItemText(dialog, list, index);
    if (!name.empty() &&
        !DeleteItemFiles(ItemFilePaths(Folder(CategoryOf(list)) + "\\" + name, {".QTI", ".QTX", ".QPV"})).empty())
      kept.push_back(name);
  }
  TellItemsLeft(dialog, "These accessories could not be deleted whole:", kept);
}

void CloseOrganizer(HWND dialog, INT_PTR result) {
  AccessoryOrganizerState& state = TheAccessoryOrganizer();
  // OK and Cancel both come through here, because an info file saved earlier is already on disk
  // whichever button closes the organizer. Clearing the flag keeps the next run from rebuilding
  // without need.
  if (state.texturesChanged) {
    DeleteDesignTextures();
    RebuildDesign3D();
    state.texturesChanged = false;
  }
  EndDialog(dialog, result);
}

}  // namespace

std::string AccessoryRoot() { return casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\Accessories"; }

AccessoryOrganizerState& TheAccessoryOrganizer() {
  // Made on the first call and kept until the program ends, so pointers and references to its
  // members stay valid between dialogs.
  static AccessoryOrganizerState state;
  return state;
}

INT_PTR ShowAccessoryOrganizer(DesignSettings* settings) {
  // The settings serve only as a condition here; the dialog procedure asks for the active ones
  // itself.
  if (!settings) return 0;
  return DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(kAccessoryOrganizerDialogId), TheProgram().frame,
                        AccessoryOrganizerDialogProc, 0);
}

void ListAccessoryFiles(HWND dialog, int listId, const std::string& folder) {
  // Emptied before the search, so a folder that is missing or has no pictures leaves an empty list
  // and not the previous category's names.
  SendDlgItemMessage(dialog, listId, LB_RESETCONTENT, 0, 0);
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((folder + "\\*.QTX").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    int index = 0;
    do {
      // A folder may carry a name ending in ".QTX" too; it is not an accessory.
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      std::string name = found.cFileName;
      // Four characters is the extension alone, which would leave an empty name. "Print.QTX" has
      // nine and is cut to "Print".
      if (name.size() <= 4) continue;
      name.resize(name.size() - 4);
      // Inserting at an explicit index keeps the folder's order even in a sorted list box. The
      // index advances only for names that are listed, so skipped entries leave no gaps.
      SendDlgItemMessage(dialog, listId, LB_INSERTSTRING, WPARAM(index++), reinterpret_cast<LPARAM>(name.c_str()));
    } while (FindNextFile(search, &found));
    FindClose(search);
  }
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  // Both captions are set whichever list was filled, so the state must hold the new category
  // before this is called.
  SetDlgItemText(dialog, kAccessoryLeftCaption, TheAccessoryOrganizer().left.c_str());
  SetDlgItemText(dialog, kAccessoryRightCaption, TheAccessoryOrganizer().right.c_str());
}

void MoveAccessoryItem(HWND dialog, int sourceList) {
  const int targetList = sourceList == kAccessoryLeftList ? kAccessoryRightList : kAccessoryLeftList;
  const std::string from = Folder(CategoryOf(sourceList)), to = Folder(CategoryOf(targetList));
  const std::vector<int> selected = SelectedListItems(dialog, sourceList);
  // With the same category on both sides the source and target folders are one, and there is
  // nowhere to move to.
  if (selected.empty() || CategoryOf(sourceList) == CategoryOf(targetList)) return;
  int moved = 0, last = 0;
  std::vector<std::string> left;
  // The names are looked up by index in the unchanged list box, so it is refilled only after the
  // loop.
  for (int index : selected) {
    const std::string name = ListItemText(dialog, sourceList, index);
    if (name.empty()) continue;
    // All three files go, or none: an accessory is never split between two categories.
    const ItemMove result = MoveItemFiles(from, to, name, {".QTX", ".QPV", ".QTI"});
    // Only these two results keep the accessory on the list for the message; any other counts as
    // moved.
    if (result == ItemMove::NameTaken || result == ItemMove::Failed) {
      left.push_back(name);
      continue;
    }
    ++moved;
    last = index;
  }
  Refill(dialog);
  // Selects the remaining item just above the last one moved. With items 1, 2 and 4 moved, last is
  // 4 and moved is 3, so index 1 is selected, which was item 3 before. Moving only item 0 gives
  // -1, and the list box would take that as every item, hence the lower bound of 0.
  SendDlgItemMessage(dialog, sourceList, LB_SETSEL, TRUE, LPARAM(std::max(0, last - moved)));
  TellItemsLeft(dialog, "These accessories could not be moved, as the other category has accessories of the same names:",
                left);
  // Selecting by message sends no LBN_SELCHANGE, so the preview and the Info button must be
  // updated here.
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
  // TPM_RETURNCMD hands the chosen id back instead of sending WM_COMMAND, and 0 when the menu is
  // dismissed. The menu hangs below the button with its right edge at the button's middle.
  const int id = int(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTALIGN, (r.left + r.right) / 2, r.bottom, 0, dialog,
                                    nullptr));
  DestroyMenu(menu);
  const char* category = CategoryOfCommand(kAccessoriesKind, id);
  // A choice that names no category leaves the list and the current category as they were.
  if (!category) return;
  // The current category is kept outside the dialog, and the next run of the organizer opens both
  // lists on it.
  CurrentCategory(kAccessoriesKind) = category;
  const int list = button == kAccessoryLeftMenu ? kAccessoryLeftList : kAccessoryRightList;
  (list == kAccessoryLeftList ? TheAccessoryOrganizer().left : TheAccessoryOrganizer().right) = category;
  ListAccessoryFiles(dialog, list, Folder(category));
  RepaintPreview(dialog);
}

INT_PTR CALLBACK AccessoryOrganizerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a design and its settings no message is handled, not even the one that fills the
  // dialog.
  if (!ActiveDesign || !ActiveSettings()) return 0;
  AccessoryOrganizerState& state = TheAccessoryOrganizer();
  switch (message) {
    case WM_INITDIALOG: {
      CentreDialogOnScreen(dialog);
      // Both sides start on the same category, so the arrows do nothing until another one is
      // chosen for either list.
      state.left = state.right = CurrentCategory(kAccessoriesKind);
      Refill(dialog);
      // Each button gets a bitmap of its own, since each is deleted separately when the dialog is
      // destroyed.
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
        // The arrow points to where the accessories go, so the source is the opposite list: left
        // takes from the right list.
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
            // Index -1 deselects every item. Keeping the selection to one list lets the preview,
            // Info and Delete act on the list the user is working in.
            SendDlgItemMessage(dialog, other, LB_SETSEL, FALSE, -1);
            RepaintPreview(dialog);
          } else if (code == LBN_SELCHANGE) {
            RepaintPreview(dialog);
          }
          return TRUE;
        case kAccessoryLeftMenu:
        case kAccessoryRightMenu: ShowAccessoryCategoryPopup(dialog, id); return TRUE;
        case kAccessoryInfoButton: ShowInfo(dialog); return TRUE;
        // This and the category buttons leave the inner switch by break to reach the refill below,
        // as they may change files, folders or the categories shown.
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
    case WM_DESTROY:
      // A button does not own the image set on it, so the bitmaps loaded at the start are released
      // here.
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
  // DialogBoxParam returns -1 when the dialog cannot be created; the comparison turns that into 0,
  // the same as Cancel.
  return DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(kAccessoryInfoDialogId), owner, AccessoryInfoDialogProc, 0) == 1
             ? 1
             : 0;
}

INT_PTR CALLBACK AccessoryInfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  const char* file = ItemInfoPath.c_str();
  switch (message) {
    case WM_INITDIALOG:
      ShowMaterialInfo(dialog, file);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kAccessoryWidthStretch:
        case kAccessoryHeightStretch: {
          const int box = LOWORD(wParam);
          const int edit = box == kAccessoryWidthStretch ? kAccessoryWidth : kAccessoryHeight;
          // A stretched side has no size to type, so its edit is disabled while the box is
          // checked.
          EnableWindow(GetDlgItem(dialog, edit), IsDlgButtonChecked(dialog, box) != BST_CHECKED);
          return TRUE;
        }
        case IDOK:
          SaveMaterialInfo(dialog, file);
          // Only noted here. The rebuild waits until the organizer closes, so several edits cost
          // one rebuild.
          TheAccessoryOrganizer().texturesChanged = true;
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}
