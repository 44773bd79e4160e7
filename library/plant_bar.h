// The plant bar: one entry per distinct plant shown on the working floor.
#pragma once

#include <cstdint>

// Rebuilds the bar from the shown plants of the working floor and resets its scroll range.
void RefreshPlantBar();

// Selects the plant in the plant bar: a custom plant by its image path, a built-in one by its
// texture id. Not written yet (the plant bar is still to come): it does nothing.
void ShowPlantInPlantBar(const char* imagePath, int32_t textureId);
