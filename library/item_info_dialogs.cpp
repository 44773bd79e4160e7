#include "library/item_info_dialogs.h"

#include <cstring>
#include <map>

#include "services/shell_requests.h"

std::string ItemInfoPath;
int32_t PlantEditorTextureId = -1;
uint8_t PlantImageChanged = 0;
uint8_t CustomMaterialsChanged = 0;

namespace {

std::map<std::string, int32_t>& Calls() {
  static std::map<std::string, int32_t> calls;
  return calls;
}

}  // namespace

int EditPlantDetails(HWND) {
  ++Calls()["EditPlantDetails"];
  return 0;
}

void ShowMaterialInfoDialog() { ++Calls()["ShowMaterialInfoDialog"]; }

int ShowPlantSearchDialog(DesignSettings* settings) {
  ++Calls()["ShowPlantSearchDialog"];
  const auto choose = TheShellRequests().choosePlantFilter;
  return choose && settings ? choose(settings) : 0;
}

int32_t ItemInfoDialogCalls(const char* name) {
  auto it = Calls().find(name);
  return it == Calls().end() ? 0 : it->second;
}
