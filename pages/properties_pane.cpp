#include "pages/properties_pane.h"

// There is no properties pane to refresh yet.
void UpdatePropertiesPane(int32_t) {}

// The frame does not create the pane yet, so it is never shown.
bool IsPropertiesPaneShown() { return false; }
