#include "files/toolpod_list.h"

int ToolpodListBuilds = 0;

// The installed add-on tools are not read yet: the list stays as it is.
void BuildToolpodList() { ++ToolpodListBuilds; }
