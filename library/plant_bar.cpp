#include "library/plant_bar.h"

// The bar window is not built yet: there are no entries to rebuild.
void RefreshPlantBar() {}

void ShowPlantInPlantBar(const char*, int32_t) {}
