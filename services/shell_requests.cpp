#include "services/shell_requests.h"

int32_t CurrentToolGroup = 1;

ShellRequests& TheShellRequests() {
  static ShellRequests requests;
  return requests;
}

void SwitchToolGroup(int32_t oldGroup, int32_t newGroup) {
  if (TheShellRequests().switchToolGroup) TheShellRequests().switchToolGroup(oldGroup, newGroup);
}

void RedrawStyleToolPane(int32_t enable) {
  if (TheShellRequests().redrawStyleToolPane) TheShellRequests().redrawStyleToolPane(enable);
}

void ShowElevationState(const ElevationPaneState* state) {
  if (TheShellRequests().showElevationState) TheShellRequests().showElevationState(state);
}

void RefreshElevationPane(DesignSettings* settings, LayerRecord* firstFloor, bool merge) {
  if (TheShellRequests().refreshElevationPane) TheShellRequests().refreshElevationPane(settings, firstFloor, merge);
}
