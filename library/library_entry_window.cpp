#include "library/library_entry_window.h"

#include "builders/library_choice.h"
#include "core/localisation.h"
#include "files/undo_push.h"
#include "library/component_library.h"
#include "library/library_entries.h"
#include "library/library_state.h"
#include "plan/plan_bitmap.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "services/view3d_window.h"
#include "view3d/render_items.h"

namespace {

LibraryItemFiles* Record(HWND window) { return LibraryEntryFiles(window); }

void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  const LibraryItemFiles* files = Record(window);
  RECT client{};
  GetClientRect(window, &client);
  const int w = client.right - client.left, h = client.bottom - client.top;
  if (files && dc) {
    SetStretchBltMode(dc, HALFTONE);
    if (files->previewPath) {
      if (LibraryPage == kComponentPageTrim && !TheLibraryBarChoice().baseTrims)
        DrawBitmapFileFlipped(dc, files->previewPath, w, h, 0, 0);
      else
        DrawBitmapFileStretched(dc, files->previewPath, w, h, 0, 0);
    }
    if (files->number == SelectedEntryNumber) DrawPaneHighlightFrame(window, dc);
  }
  EndPaint(window, &ps);
}

void Redraw(HWND entry, bool erase) {
  if (!entry) return;
  RedrawWindow(entry, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | (erase ? RDW_ERASE : 0));
}

// A press selects the entry: the page keeps it, the old entry loses its frame.
void Select(HWND window, LibraryItemFiles* files) {
  // The builders take the pressed item, also when it was the selected one already.
  LibraryBarChoice& choice = TheLibraryBarChoice();
  if (LibraryPage == kComponentPageDoors) choice.doorEntry = files->number;
  if (LibraryPage == kComponentPageWindows) choice.windowEntry = files->number;
  if (LibraryPage == kComponentPageTrim) choice.trimEntry = files->number;
  if (files->number == SelectedEntryNumber) return;
  const int32_t old = SelectedEntryNumber;
  SelectedEntryNumber = files->number;
  SavedSelection(LibraryPage) = files->number;
  if (old != -1) Redraw(FindLibraryEntry(GetParent(window), old), true);
  Redraw(window, false);
}

void HandOver(HWND window, UINT message, LPARAM position) {
  LibraryItemFiles* files = Record(window);
  if (!files) return;
  if (message == WM_LBUTTONDOWN) Select(window, files);
  const LONG_PTR record = reinterpret_cast<LONG_PTR>(files);
  switch (LibraryPage) {
    case 13:
    case 14:
      DragInsertLibraryItem(record, window, message, position);
      break;
    case 15:
      DragApplyLibraryItem(record, window, message, position);
      break;
    default:
      break;
  }
}

}  // namespace

LibraryDropSteps& TheLibraryDropSteps() {
  static LibraryDropSteps steps;
  return steps;
}

void DragInsertLibraryItem(LONG_PTR, HWND, UINT message, LPARAM) {
  // Windows and doors are applied at once to the selected openings; no drag starts.
  if (message == WM_LBUTTONDOWN && (LibraryPage == 13 || LibraryPage == 14)) InsertCustomOpeningFromLibrary();
}

void ClickInsertLibraryItem(LONG_PTR value, HWND entry, UINT message, LPARAM position) {
  DragInsertLibraryItem(value, entry, message, position);
}

void DragApplyLibraryItem(LONG_PTR value, HWND entry, UINT message, LPARAM position) {
  const auto* files = reinterpret_cast<const LibraryItemFiles*>(value);
  if (!files || LibraryPage != kComponentPageTrim) return;
  if (message == WM_LBUTTONDOWN) {
    SetCapture(entry);
    LibraryDragActive = 1;
    return;
  }
  if (message != WM_LBUTTONUP || !LibraryDragActive) return;
  LibraryDragActive = 0;
  ReleaseCapture();
  // Dropped on the 3D view: the trim goes to what lies under the point.
  POINT p{static_cast<int16_t>(LOWORD(position)), static_cast<int16_t>(HIWORD(position))};
  ClientToScreen(entry, &p);
  if (!View3DWindow || !TheLibraryDropSteps().wallTrim) return;
  RECT r{};
  GetWindowRect(View3DWindow, &r);
  if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) return;
  ScreenToClient(View3DWindow, &p);
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const bool took = TheLibraryDropSteps().wallTrim(p.x, p.y, files);
  if (took) PushUndoState(LookupUiText("Moulding/Wainscot"));
  SetCursor(previous);
  RenderNeededFlag = true;
  InvalidateRect(View3DWindow, nullptr, FALSE);
}

void ClickApplyLibraryItem(LONG_PTR value, HWND entry, UINT message, LPARAM position) {
  DragApplyLibraryItem(value, entry, message, position);
}

LRESULT CALLBACK LibraryEntryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      HandOver(window, message, lParam);
      return 0;
    case WM_DESTROY:
      // The record goes with its window, with or without a design.
      ReleaseLibraryEntryFiles(window);
      break;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}
