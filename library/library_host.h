// What the library bar asks of the program it runs in: whether a design is open, its colour
// table, the windows items are dropped on, whether the rendering style allows applying, and the
// undo step of a drop. The editor's own design, plan canvas and 3D view answer unless the
// program's profile names its own steps.
#pragma once

#include <string>

#include "platform/wintypes.h"

struct LibraryItemFiles;

bool LibraryDesignOpen();
bool LibraryTableColour(int index, COLORREF* colour);
bool SetLibraryTableColour(int index, COLORREF colour);
HWND LibraryApplyView();
HWND LibraryInsertView();
// The message that refuses applying in the current rendering style; null when it is allowed.
const char* LibraryApplyRefusal(bool click);
void RecordLibraryStep(const char* label);
// A length (inches) as the program writes it in tips and status texts.
std::string LibraryLengthText(float inches);
// Whether the profile inserts object entries itself (and then: the point test and the insert).
bool LibraryInsertsObjectsItself();
bool LibraryObjectDropTakes(POINT screen);
void LibraryInsertObject(POINT screen, const LibraryItemFiles& item);
// The editor's library kind whose rows and menus the navigation strip shows for LibraryKind (the
// kind itself unless the program has kinds of its own; 0 for one of them the strip has none of),
// and LibraryKind set to the program's kind that shows `shown` (`shown` itself without a table).
int32_t LibraryNavigationKind();
void SetLibraryNavigationKind(int32_t shown);
// Whether the program has a navigation strip of its own kinds.
bool LibraryHostsNavigator();
