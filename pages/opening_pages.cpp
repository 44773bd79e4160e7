/*
 * Switches the right-hand pane between a full-height page and a shortened one with the component
 * library under it, and keeps the pictures of the style buttons. The library functions work
 * through shared globals for kind, page, pane content and selection, which are set before the bar
 * is refilled. SetButtonPicture notes the id of what it loads in a map, and ButtonPictureId reads
 * it back, since a button knows only its bitmap handle. TrackPictureMenu builds a menu of bitmaps
 * and leaves its placing to TrackStyleMenu.
 */
#include "pages/opening_pages.h"

#include <map>

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/geometry/plan_view_state.h"
#include "library/component_library.h"
#include "library/organizers/category_organizers.h"
#include "library/category_menu.h"
#include "library/library_state.h"
#include "core/program/command_ids.h"
#include "pages/properties_pane.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/menu.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/program_services.h"

namespace {


// The picture each style button shows, by button.
std::map<HWND, int32_t>& ShownPictures() {
  // Made at the first call and kept until the program ends. A button with no entry counts as
  // showing no picture.
  static std::map<HWND, int32_t> shown;
  return shown;
}

void ShowLibraryBar(bool shown) {
  // Shown without activation, so the window the user works in stays active.
  if (LibraryItemBar) ShowWindow(LibraryItemBar, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
}

}  // namespace

void EnterComponentLibrary(bool doors) {
  // The window library hides the bar before its content changes, while the door library shows it
  // as soon as it is filled.
  if (!doors) ShowLibraryBar(false);
  const int16_t page = doors ? kLibraryBarDoorComponents : kLibraryBarWindowComponents;
  SetLibraryKindAndPage(int16_t(doors ? kCmdLibraryDoors : kCmdLibraryWindows), page);
  // Brings back the entry last selected on this page; ChooseComponentCategory resets that to -1
  // when the folder changes.
  SelectedEntryNumber = SavedSelection(page);
  PaneContentId = doors ? kPaneDoorsLibrary : kPaneWindowsLibrary;
  FillComponentLibraryBar();
  if (doors) ShowLibraryBar(true);
  PlaceRightPanes(false);
  ShowLibraryBar(true);
  // Raises the bar above its siblings after the layout, so that a pane does not cover it. The
  // flags leave position, size and activation alone.
  if (LibraryItemBar) SetWindowPos(LibraryItemBar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void LeaveComponentLibrary() {
  PlaceRightPanes(true);
  ShowLibraryBar(false);
}

void ResetComponentLibrary() {
  PlaceRightPanes(true);
  // This is what sets it apart from LeaveComponentLibrary, which leaves LibraryPage as it is.
  LibraryPage = kLibraryBarMaterials;
  ShowLibraryBar(false);
}

void ChooseComponentCategory(HWND button, bool doors) {
  const int16_t kind = int16_t(doors ? kCmdLibraryDoors : kCmdLibraryWindows);
  const int16_t page = doors ? kLibraryBarDoorComponents : kLibraryBarWindowComponents;
  LibraryKind = kind;
  PaneContentId = doors ? kPaneDoorsLibrary : kPaneWindowsLibrary;
  POINT at{};
  RECT r{};
  // TPM_RIGHTALIGN below puts the menu's right edge at this point, so it hangs from the button
  // flush with its right side.
  if (button && GetWindowRect(button, &r)) at = {r.right, r.bottom};
  else GetCursorPos(&at);
  HMENU menu = BuildCategoryMenu(CurrentCategory(kind).c_str(), CategoryTable(kind));
  if (menu) {
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, kOrganizerItem,
               LookupUiText(doors ? "Custom Door Organizer..." : "Custom Window Organizer..."));
    // TPM_RETURNCMD hands the chosen id back here instead of sending the frame a command; 0 means
    // the menu was dismissed.
    const UINT choice =
        static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTALIGN, at.x, at.y, 0, TheProgram().frame, nullptr));
    DestroyMenu(menu);
    if (choice == kOrganizerItem) {
      ShowOrganizer(doors ? OrganizerMember::Doors : OrganizerMember::Windows, ActiveSettings());
    } else if (const char* category = CategoryOfCommand(kind, int32_t(choice))) {
      // The saved scroll position and selection belong to the former folder's list, so the new one
      // starts at the top with nothing selected.
      CurrentCategory(kind) = category;
      SavedScrollPosition(page) = 0;
      SavedSelection(page) = -1;
    }
  }
  // Runs after a dismissed menu too, and after the organizer. The keyboard then goes back to the
  // plan.
  FillComponentLibraryBar();
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
}

void SetButtonPicture(HWND page, int control, int32_t pictureId, bool map3DColours) {
  HWND button = GetDlgItem(page, control);
  if (!button) return;
  HBITMAP picture = nullptr;
  // LoadBitmap cannot map colours, hence the two loaders. With id 0 neither runs, and the null
  // handle sent below clears the button.
  if (pictureId && map3DColours)
    picture = static_cast<HBITMAP>(
        LoadImage(ProgramResources(), MAKEINTRESOURCE(pictureId), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
  else if (pictureId)
    picture = LoadBitmap(ProgramResources(), MAKEINTRESOURCE(pictureId));
  // BM_SETIMAGE returns the bitmap the button held and does not free it, so it has to be deleted
  // here or it leaks.
  HGDIOBJ old = reinterpret_cast<HGDIOBJ>(
      SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
  if (old && old != picture) DeleteObject(old);
  // A picture that failed to load is noted as 0, so the map tells what is shown and not what was
  // asked for.
  ShownPictures()[button] = picture ? pictureId : 0;
}

int32_t ButtonPictureId(HWND page, int control) {
  auto it = ShownPictures().find(GetDlgItem(page, control));
  return it == ShownPictures().end() ? 0 : it->second;
}

void ShowControl(HWND page, int control, bool shown) {
  ShowWindow(GetDlgItem(page, control), shown ? SW_SHOW : SW_HIDE);
}

void EnableControl(HWND page, int control, bool enabled) {
  EnableWindow(GetDlgItem(page, control), enabled ? TRUE : FALSE);
}

UINT TrackStyleMenu(HMENU menu, HWND button) {
  RECT r{};
  // The menu's right edge meets the button's left edge, so the button stays visible. A button from
  // 100 to 132 centres the menu on 116.
  GetWindowRect(button, &r);
  return static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTALIGN | TPM_VCENTERALIGN,
                                          r.left, (r.top + r.bottom) / 2, 0, TheProgram().frame, nullptr));
}

UINT TrackPictureMenu(HWND button, const std::vector<int32_t>& ids, int32_t checked, bool allOrNone) {
  std::vector<HBITMAP> pictures;
  bool all = true;
  for (int32_t id : ids) {
    pictures.push_back(static_cast<HBITMAP>(
        LoadImage(ProgramResources(), MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS)));
    // One picture that fails to load turns this false for good.
    all = all && pictures.back();
  }
  HMENU menu = CreatePopupMenu();
  // With allOrNone and a picture missing no item is added, so there is nothing to choose.
  if (all || !allOrNone)
    for (size_t i = 0; i < ids.size(); ++i) {
      if (i > 0) AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      // With MF_BITMAP the text parameter carries the bitmap handle.
      AppendMenu(menu, MF_BITMAP, static_cast<UINT_PTR>(ids[i]), reinterpret_cast<LPCSTR>(pictures[i]));
    }
  if (checked > 0) CheckMenuItem(menu, static_cast<UINT>(checked), MF_BYCOMMAND | MF_CHECKED);
  const UINT choice = TrackStyleMenu(menu, button);
  DestroyMenu(menu);
  // A menu does not own its item bitmaps: they must outlive it and be freed by hand.
  for (HBITMAP picture : pictures)
    if (picture) DeleteObject(picture);
  return choice;
}
