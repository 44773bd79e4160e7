/*
 * Fills the folder kinds' category tables when the hidden toolbar window is created, and resets a
 * single kind on request. Both go through ResetToFirstCategory, which works on the global
 * LibraryKind, so the bulk load saves and restores it while the single reset leaves it changed.
 */
#include "library/library_toolbar.h"

#include <cstring>

#include "core/program/profile/plan.h"
#include "library/category_menu.h"
#include "library/library_state.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "services/frame_panes.h"
#include "services/shell_requests.h"

namespace {

void CopyText(const std::string& text, char* buffer, size_t size) {
  if (!buffer || size == 0) return;
  // Leaves room for the terminator; longer text is cut.
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
}

// Rebuilds the kind's table; true when it offers a first category, which becomes current with the
// kind's page scrolled to the top and `selection` saved.
bool ResetToFirstCategory(const LibraryFolderKind& kind, int32_t selection) {
  // Set before the build, because the menu builder reads the category file of LibraryKind.
  LibraryKind = kind.kind;
  std::string& current = CurrentCategory(kind.kind);
  char** table = CategoryTable(kind.kind);
  // The menu is built only for its effect on the table and destroyed at once.
  if (HMENU menu = BuildCategoryMenu(current.c_str(), table)) DestroyMenu(menu);
  // Without a first category the current one, the scroll position and the selection stay as they
  // were.
  if (!table[0]) return false;
  current = table[0];
  SavedScrollPosition(kind.page) = 0;
  SavedSelection(kind.page) = selection;
  return true;
}

}  // namespace

void LoadLibraryCategoryTables() {
  const int16_t kept = LibraryKind;
  for (const LibraryFolderKind& kind : kLibraryFolderKinds) ResetToFirstCategory(kind, kind.selectionAfterReset);
  LibraryKind = kept;
}

void GetLibraryKindFolder(int32_t kindId, char* buffer, size_t size) {
  const LibraryFolderKind* kind = FindLibraryFolderKind(kindId);
  if (!kind) return;
  // The folder word goes in first and is overwritten when a category exists.
  CopyText(kind->folderWord, buffer, size);
  if (ResetToFirstCategory(*kind, kind->selectionAfterReset)) CopyText(CurrentCategory(kindId), buffer, size);
}

LRESULT LibraryToolbarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (CurrentPlanProfile().contentLibraries) {
        LoadLibraryCategoryTables();
      } else if (HDC dc = GetDC(window)) {
        // A program without the libraries keeps the window as a 1 x 1 pixel of the frame.
        if (HFONT font = CreateFont(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 52, "Arial")) SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextAlign(dc, TA_BASELINE | TA_CENTER);
        ReleaseDC(window, dc);
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint validates the window; without it WM_PAINT would keep coming.
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      FlushPendingRedraws();
      break;
    case WM_KEYDOWN:
      HandlePlanKeyDown(wParam, lParam);
      break;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}
