#include "tools/plan_zoom_drag.h"

// Least form: no zoom rectangle is drawn or applied yet.
void ZoomPlanByDrag() {}
