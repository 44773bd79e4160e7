// The hidden library toolbar window (class "ToolbarClass"), whose creation loads every folder
// kind's category table and makes each kind's first category current, and the reset of one
// kind to its first category.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"

LRESULT LibraryToolbarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Loads the category tables of the ten folder kinds (in the order of kLibraryFolderKinds) and
// makes each kind's first category current; LibraryKind is kept.
void LoadLibraryCategoryTables();

// Makes the folder kind current, reloads its category table and resets it to its first
// category: the buffer receives that category path, or the kind's folder word when it has
// none. Any other kind changes nothing.
void GetLibraryKindFolder(int32_t kind, char* buffer, size_t size);
