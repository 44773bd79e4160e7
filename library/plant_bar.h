// The plant bar: one entry per distinct plant shown on the working floor.
#pragma once

// Rebuilds the bar from the shown plants of the working floor and resets its scroll range.
void RefreshPlantBar();
