// The sectional garage door (style 503 "Garage Door"): a grid of stiles and rails over one panel
// that fills the opening, drawn closed.
#pragma once

struct ObjectRecord;
struct OpeningData;

// Appends the inner stiles, the inner rails, the two edge stiles, the bottom and top rails and the
// door panel behind the lining. The panel sizes are 24 by 21 inches with stiles 4 and rails 8
// inches wide, in whatever unit the design measures in.
void BuildGarageDoorParts(ObjectRecord* door, OpeningData* data);
