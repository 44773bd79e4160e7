#include "library/zone_maps.h"

#include "core/program/command_ids.h"
#include "core/text/localisation.h"
#include "plan/plan_bitmap.h"
#include "platform/base/paths.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

std::string ZoneMapPath;

std::string ZoneMapFile(int command) {
  const char* file = command == kCmdLibraryZonesUsa            ? "\\ZONES\\USA.HZN"
                     : command == kCmdLibraryZonesAlaskaHawaii ? "\\ZONES\\AKHI.HZN"
                     : command == kCmdLibraryZonesEurope       ? "\\ZONES\\EUROPE.HZN"
                     : command == kCmdLibraryZonesCanada       ? "\\ZONES\\CANADA.HZN"
                     : command == kCmdLibraryZonesAustralia    ? "\\ZONES\\AUSTRALIA.HZN"
                                                               : nullptr;
  return file ? casarix::GetProgramFolder() + file : std::string();
}

INT_PTR CALLBACK ZoneMapDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      const int w = 506, h = 356;
      SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w,
                   h, SWP_NOZORDER);
      DeleteBitmapPalette();
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(dialog, &ps);
      if (dc && !ZoneMapPath.empty()) DrawBitmapFile(dc, ZoneMapPath.c_str());
      EndPaint(dialog, &ps);
      return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      DeleteBitmapPalette();
      EndDialog(dialog, 1);
      return TRUE;
    default:
      return FALSE;
  }
}

void ShowZoneMapMenu(HWND owner, HWND button) {
  if (!button) return;
  RECT r{};
  GetWindowRect(button, &r);
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const std::pair<UINT, const char*> items[] = {{2, "U.S. (Cont.) Hardiness Zones..."},
                                                {3, "Alaska/Hawaii Hardiness Zones..."},
                                                {4, "Canadian Hardiness Zones..."},
                                                {5, "European Hardiness Zones..."},
                                                {6, "Australian Hardiness Zones..."}};
  for (const auto& [id, text] : items) AppendMenu(menu, MF_STRING, id, LookupUiText(text));
  const int chosen = int(TrackPopupMenu(menu, TPM_BOTTOMALIGN | TPM_LEFTALIGN | TPM_RETURNCMD,
                                        (r.left + r.right) / 2, r.bottom, 0, TheProgram().frame, nullptr));
  DestroyMenu(menu);
  const int commands[] = {0, 0, kCmdLibraryZonesUsa, kCmdLibraryZonesAlaskaHawaii, kCmdLibraryZonesCanada,
                          kCmdLibraryZonesEurope, kCmdLibraryZonesAustralia};
  if (chosen < 2 || chosen > 6) return;
  ZoneMapPath = ZoneMapFile(commands[chosen]);
  DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(kZoneMapDialogId), owner, ZoneMapDialogProc, 0);
}
