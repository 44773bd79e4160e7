// The animator's zoom drag in the plan: the editor's, drawing at each step the plan's background,
// grid, boundary and floors but not the topography.
#pragma once

void ZoomPlanByDragForDadaraza();
