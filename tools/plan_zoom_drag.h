// The zoom tool's interactive drag in the plan.
#pragma once

// Least form: the rubber-band zoom is not built yet; the press leaves the zoom as it is.
void ZoomPlanByDrag();
