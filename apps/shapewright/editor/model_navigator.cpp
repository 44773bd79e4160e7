#include "apps/shapewright/editor/model_navigator.h"

#include <cstdint>
#include <iterator>

#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/model_library.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/side_pane_tabs.h"
#include "apps/shapewright/editor/sortarium.h"
#include "core/program/command_ids.h"
#include "core/program/program_profile.h"
#include "library/library_nav_menus.h"
#include "library/library_nav_strip.h"
#include "library/library_services.h"
#include "library/library_state.h"
#include "library/object_search.h"
#include "platform/ui/ui.h"

namespace {

constexpr int16_t kCustomMaterials = 3000, kBuiltInMaterials = 3001, kColours = 3002, kObjects = 3003;

// The editor's library each of the modeller's libraries is shown as.
constexpr LibraryBarHost::LibraryNavigatorHost::Kind kKinds[] = {
    {kCustomMaterials, kCmdLibraryCustomMaterials},
    {kBuiltInMaterials, kCmdLibraryMaterials},
    {kColours, kCmdLibraryCustomColors},
    {kObjects, kCmdLibraryObjects},
};

// At the frame's right edge, 107 pixels wide: over the apply modes' row for objects, below it
// for the colours and materials.
RECT Place(const RECT& client, int height) {
  const int below = LibraryKind == kObjects ? 3 : LibraryKind >= kCustomMaterials && LibraryKind < kObjects ? 31 : 0;
  const int top = client.top + 28 + below;
  return RECT{client.right - 110, top, client.right - 3, top + height};
}

// The library tabs have the toggle's row; the objects leave it empty (they are dragged only).
bool ToggleRow() { return SidePaneTab != 0 && SidePaneTab != 1; }
bool ToggleShown() { return LibraryKind != kObjects; }

HMENU LibraryMenu(int32_t shown) {
  switch (shown) {
    case kCmdLibraryCustomMaterials:
    case kCmdLibraryMaterials: {
      HMENU menu = NavigationItemMenu({{"Tarvo Material Library", kNavMaterialLibrary},
                                       {"Custom Material Library", kNavCustomMaterialLibrary}},
                                      LibraryBarMode == 9 ? kNavCustomMaterialLibrary : kNavMaterialLibrary);
      // The custom materials came with the 8000 hub.
      if (menu && shown == kCmdLibraryMaterials && HubVersion < 8000)
        EnableMenuItem(menu, kNavCustomMaterialLibrary, MF_BYCOMMAND | MF_GRAYED);
      return menu;
    }
    case kCmdLibraryCustomColors:
      return NavigationItemMenu({{"Custom Colors", kNavCustomColors}}, ColorTabChoice == 0 ? kNavCustomColors : 0);
    case kCmdLibraryObjects:
      return NavigationItemMenu({{"3D Object Library", kNavObjectLibrary}, {nullptr, 0}, {"3D Sortarium...", kNavObjectOrganizer}},
                                kNavObjectLibrary);
    default: return nullptr;
  }
}

void ShowTab(int tab) {
  SidePaneTab = static_cast<int16_t>(tab);
  SelectSidePaneTab(tab);
}

// The rows' commands that are the modeller's own: the libraries are the side pane's tabs, and
// the Sortarium is the modeller's.
bool Command(int32_t id) {
  switch (id) {
    case kNavObjectLibrary: ShowTab(2); return true;
    case kNavObjectOrganizer:
      ObjectSearchText.clear();
      ObjectSearchShown = 0;
      ShowSortarium(ActiveModelSettings());
      return true;
    case kNavCustomColors:
      ColorTabChoice = 0;
      ShowTab(3);
      return true;
    case kNavMaterialLibrary:
    case kNavCustomMaterialLibrary:
      MaterialTabBuiltIn = id == kNavMaterialLibrary ? 1 : 0;
      ShowTab(4);
      return true;
    default: return false;
  }
}

void Closed() { ResetToSelectTool(1, 1); }

}  // namespace

LRESULT CALLBACK LibraryNavigatorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return LibraryNavWindowProc(window, message, wParam, lParam);
}

void UpdateLibraryNavigator() { UpdateLibraryNavigation(); }

void ClickLibraryNavigator(HWND window, int x, int y) { HandleNavigationClick(window, x, y); }

int ShowNavigatorRowMenu(const RECT* rowRect, HWND window, int row) { return ShowLibraryNavigationMenu(rowRect, window, row); }

HMENU BuildNavigatorCategoryMenu(const char* currentPath, char** table, int mode) {
  return BuildNavigationCategoryMenu(currentPath, table, mode);
}

void ResolveCategoryNames(const char* path) { LookUpCategoryNames(path); }

void InstallModellerNavigator(ProgramProfile& p) {
  p.plan.libraryBar.navigator = {.kinds = kKinds,
                            .kindCount = int(std::size(kKinds)),
                            .place = Place,
                            .toggleRow = ToggleRow,
                            .toggleShown = ToggleShown,
                            .libraryMenu = LibraryMenu,
                            .command = Command,
                            .closed = Closed,
                            // Its own pictures: its tool pictures hold the editor's numbers.
                            .arrowBitmap = 2001,
                            .markBitmap = 2000,
                            // Ctrl+D duplicates the selection here: the tip names no key.
                            .toggleTip = "Snapdrop Toggle"};
}
