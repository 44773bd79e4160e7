#include "pages/properties_pane.h"

int32_t RememberedOpeningStyle[2] = {-1, -1};

// There is no properties pane to refresh yet.
void UpdatePropertiesPane(int32_t) {}

// The frame does not create the pane yet, so it is never shown.
bool IsPropertiesPaneShown() { return false; }
