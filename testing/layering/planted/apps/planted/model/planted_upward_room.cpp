// A program's model file that reaches into the program's editor, a room above it: the layering
// check must name this line.
#include "apps/planted/model/planted_records.h"
#include "apps/planted/editor/planted_pane.h"
