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
// Whether a name can name a library item or category file of its own: not blank, and none of
// \ / : * ? " . < > |.
bool IsPlainItemName(const std::string& name);
// Whether the item whose info file this is came with the program: its [Custom] Option is missing
// or "Done" (also when there is no info file).
bool IsInstalledItem(const std::string& infoPath);
// Whether a path is within the platform's limit.
bool PathFits(const std::string& path);

enum class ItemMove { Moved, NothingThere, NameTaken, Failed };
// Moves the files `name` + each extension that exist from one folder into the other, all or none:
// none moves when the destination holds one of the names already (NameTaken) or a path is too
// long (Failed), and the moved ones go back when a later one cannot move (Failed).
// With `newName` the files take that base name in the destination.
ItemMove MoveItemFiles(const std::string& from, const std::string& to, const std::string& name,
                       const std::vector<const char*>& extensions, const std::string& newName = {});
// Deletes the files of an item that exist, all or none as far as can be told beforehand: nothing is
// deleted when one of them is read-only or its path too long. The path of the file that stayed,
// empty when every file went.
std::string DeleteItemFiles(const std::vector<std::string>& paths);
std::vector<std::string> ItemFilePaths(const std::string& base, const std::vector<const char*>& extensions);
// One message over the dialog naming the items an operation left where they were; nothing for
// none.
void TellItemsLeft(HWND dialog, const char* what, const std::vector<std::string>& names);
