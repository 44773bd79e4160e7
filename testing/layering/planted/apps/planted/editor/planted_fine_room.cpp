// A program's editor file that includes its own room, the rooms beneath it and the engine: it must
// pass.
#include "apps/planted/editor/planted_pane.h"
#include "apps/planted/model/planted_records.h"
#include "core/records/object.h"
