// The menu bar told the truth before it opens (greyed items, check marks, the Undo and Redo
// texts, the precision submenu for the units), the design window's title by its title mode, the
// one keyboard handler every pane and window forwards its keys to.
#pragma once

#include <cstdint>

struct ModelSettings;

void UpdateModellerMenus();
// The title of the active design window by the settings' title mode: 5100 the path, 5101 the
// path and " (X-Y)", 5102 "X-Y", 5103 the active layer's name. A design without a file is named
// by its window's "Untitled" name; a path of 245 characters or more by nothing.
void SetDocumentWindowTitle(ModelSettings* settings);
// Delete and Backspace, Tab, the arrows and Shift with Left or Right.
void HandleModelKeyDown(int virtualKey);
// The name a design without a file goes by.
void SetUntitledName(const void* document, const char* name);
