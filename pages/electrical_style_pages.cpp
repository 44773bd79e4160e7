/*
 * Shows and changes the style picture of four electrical tools, whose choices live in the
 * settings' fixtureToolValues. One set of functions serves all four and takes the slot as an index
 * into the tables of templates, first pictures and picture counts. Fill turns the stored value
 * into a picture, and ChooseStyle turns the chosen picture back into a value. The macro at the end
 * generates the public functions for each slot.
 */
#include "pages/electrical_style_pages.h"

#include <vector>

#include "core/records/design.h"
#include "pages/opening_pages.h"
#include "pages/properties_pane.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

// The picture last shown for each slot, or -1 before its first fill; the style menu takes its
// check mark from here.
int32_t ElectricalStyleMenuChecks[4] = {-1, -1, -1, -1};

namespace {

using namespace ElectricalStylePage;


// Indexed by Slot, so the order must follow that enum.
constexpr int kTemplates[] = {3027, 3027, 3028, 3028};
constexpr int32_t kFirstValue = 8;

HWND Create(Slot slot, DLGPROC procedure) {
  if (!ToolDefaultsPage || !TheProgram().frame) return nullptr;  // never a page for selected objects
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(kTemplates[slot]), TheProgram().frame, procedure);
}

// 9 the second picture, 10 the third where there is one, any other value the first.
int32_t PictureOfValue(Slot slot, int32_t value) {
  // A value of 10 in a slot with two pictures falls back to the first, so the result stays within
  // the slot's own pictures.
  int index = 0;
  if (value == kFirstValue + 1) index = 1;
  else if (value == kFirstValue + 2 && kPictureCount[slot] == 3) index = 2;
  return kFirstPicture[slot] + index;
}

void Fill(Slot slot, HWND page) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  const int32_t picture = PictureOfValue(slot, s->fixtureToolValues[slot]);
  ElectricalStyleMenuChecks[slot] = picture;
  SetButtonPicture(page, kStyleButton, picture, true);
  FocusPlanCanvas();
}

// Stores the inverse of PictureOfValue: the third picture has offset 2 and is kept as 2 + 8 = 10.
void ChooseStyle(Slot slot, HWND page, DesignSettings* s) {
  const int32_t first = kFirstPicture[slot];
  const int count = kPictureCount[slot];
  std::vector<int32_t> ids;
  for (int i = 0; i < count; ++i) ids.push_back(first + i);
  UINT choice = TrackPictureMenu(GetDlgItem(page, kStyleButton), ids, ElectricalStyleMenuChecks[slot], true);
  if (choice != 0) {
    // An id outside the slot's pictures becomes the first one, so the stored value cannot leave
    // the range that Fill understands.
    if (choice < static_cast<UINT>(first) || choice >= static_cast<UINT>(first + count)) choice = first;
    const int32_t picture = static_cast<int32_t>(choice);
    ElectricalStyleMenuChecks[slot] = picture;
    SetButtonPicture(page, kStyleButton, picture, true);
    s->fixtureToolValues[slot] = picture - first + kFirstValue;
  }
  // The plan gets the focus back after a cancelled menu too.
  FocusPlanCanvas();
}

INT_PTR Proc(Slot slot, HWND page, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_INITDIALOG: PlacePropertyPage(page); return TRUE;
    case WM_COMMAND: {
      DesignSettings* s = ActiveSettings();
      if (!ActiveDesign || !s) return 0;
      if (LOWORD(wParam) == kStyleButton && HIWORD(wParam) == BN_CLICKED) ChooseStyle(slot, page, s);
      return 0;
    }
    default: return 0;
  }
}

}  // namespace

// The create function names its page procedure before the macro defines it, so the header must
// declare it. The door and first arguments of the fill are ignored, since these pages show tool
// defaults and have nothing to merge.
#define ELECTRICAL_PAGE(Name, slot)                                                              \
  HWND Create##Name##PropertyPage() { return Create(slot, Name##PropertyPageProc); }             \
  void Fill##Name##PropertyPage(HWND page, ObjectRecord*, bool) { Fill(slot, page); }            \
  INT_PTR Name##PropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {               \
    return Proc(slot, page, message, wParam);                                                    \
  }

ELECTRICAL_PAGE(ReceptacleStyle, kReceptacleStyle)
ELECTRICAL_PAGE(ReceptacleMount, kReceptacleMount)
ELECTRICAL_PAGE(MultiWaySwitch, kMultiWaySwitch)
ELECTRICAL_PAGE(DimmerSwitch, kDimmerSwitch)
