#include "pages/tool_option_dialogs.h"

#include "platform/ui/ui.h"

// The dialog is not built yet: it is cancelled at once and the distance stays as it was.
int ShowSegmentOffsetSnapDialog() { return IDCANCEL; }
