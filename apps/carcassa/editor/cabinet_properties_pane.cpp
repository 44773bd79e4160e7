/*
 * Hands the properties pane a table of five routines: four choose, create and fill its pages, and
 * the last refreshes the cabinet side panel and shows it. The remaining two functions pass their
 * calls on to the shared pane code.
 */
#include "apps/carcassa/editor/cabinet_properties_pane.h"

#include "apps/carcassa/editor/cabinet_panel.h"
#include "apps/carcassa/engine/pane_routines.h"
#include "core/program/profile/pages.h"
#include "pages/properties_pane.h"
#include "platform/ui/ui.h"

namespace {

void RefreshAndShowPanel() {
  RefreshCabinetPanel();
  // The window shows without being activated, so typing still goes where the user was working.
  if (CabinetPanelWindow) ShowWindow(CabinetPanelWindow, SW_SHOWNOACTIVATE);
}

}  // namespace

const PropertiesPaneRoutines& CabinetPropertiesPaneRoutines() {
  static const PropertiesPaneRoutines routines{HasPropertyPageForCabinet, PageKindForToolForCabinet,
                                               CreatePropertyPageForCabinet, FillPropertyPageForCabinet,
                                               RefreshAndShowPanel};
  return routines;
}

void UpdatePropertiesPaneForCabinet(bool flag) { UpdatePropertiesPane(flag ? 1 : 0); }

bool UpdatePropertiesPageForObject(ObjectRecord* object, int32_t* kind) { return ChoosePageForObject(object, kind); }
