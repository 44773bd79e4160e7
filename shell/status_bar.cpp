#include "shell/status_bar.h"

int32_t StatusDotsCount = 0;
uint32_t StatusLastDotsTime = 0;

// The bar window belongs to the frame, which does not create it yet: there is nothing to fill.
void ClearStatusBar() {}

void ResetStatusBars() {
  ClearStatusBar();
  StatusDotsCount = 0;
  StatusLastDotsTime = 0;
}
