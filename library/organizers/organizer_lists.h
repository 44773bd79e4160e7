// What the library's organizer dialogs share: their lists of item names, the centring, the preview
// pictures and the moving and removing of an item's files, each item whole or not at all.
#pragma once

#include <string>
#include <vector>

#include "platform/wintypes.h"
#include "services/dialog_fields.h"  // CentreDialogOnScreen

// The selected entries of a list box, in list order.
std::vector<int> SelectedListItems(HWND dialog, int list);
// An entry's text; empty when it would not fit a path.
std::string ListItemText(HWND dialog, int list, int index);
// Draws the program's picture of that name over the rectangle, stretched to it; false when the
// picture is missing.
bool DrawProgramPicture(HDC dc, const char* name, const RECT& r);

bool PathExists(const std::string& path);
// Whether a path is within the platform's limit.
bool PathFits(const std::string& path);

enum class ItemMove { Moved, NothingThere, NameTaken, Failed };
// Moves the files `name` + each extension that exist from one folder into the other, all or none:
// none moves when the destination holds one of the names already (NameTaken) or a path is too
// long (Failed), and the moved ones go back when a later one cannot move (Failed).
// With `newName` the files take that base name in the destination.
ItemMove MoveItemFiles(const std::string& from, const std::string& to, const std::string& name,
                       const std::vector<const char*>& extensions, const std::string& newName = {});
// Deletes the existing files `base` + each extension; false, with those that could not be
// deleted still there, when one of them stays.
bool DeleteItemFiles(const std::string& base, const std::vector<const char*>& extensions);
// One message over the dialog naming the items an operation left where they were; nothing for
// none.
void TellItemsLeft(HWND dialog, const char* what, const std::vector<std::string>& names);
