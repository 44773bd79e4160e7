// The properties pane as the model sees it.
#pragma once

#include <cstdint>

// True while the properties pane is shown in the frame.
bool IsPropertiesPaneShown();
// Creates or reuses the pane's page for the current selection, fills it and shows it.
void UpdatePropertiesPane(int32_t flag);
