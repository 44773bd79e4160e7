// What a double click on an object of the plan does, by the object's kind: a wall's or deck's
// points are selected, a text is edited, a plant is shown in the library, a cabinet or modelled
// part goes to its program, an add-on's group to its tool.
#pragma once

struct ObjectRecord;

// The double-click action of the object's kind; true when it finished the press (a plant), so
// the press handler skips its status and pane refresh.
bool HandlePlanDoubleClick(ObjectRecord* object);
