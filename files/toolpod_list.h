// The add-on tool list on the right of the frame.
#pragma once

// Fills the add-on tool list with the installed add-on tools; every call is counted.
void BuildToolpodList();
extern int ToolpodListBuilds;
