// Windows-style paths on a case-sensitive disk.
//
// The programs write paths the Windows way: '\' or '/' between components, an optional drive
// prefix ("C:") that is dropped, names in CP1252 in any mix of case. Resolution walks the path
// from the root (or from the current directory for a relative path) and matches every existing
// component without regard to case; a name that exists as written is always that name, and when
// several names differ from it only in case, the first of them in byte order is taken. Components that do not exist keep the case they were given, so a file or
// folder created through such a path gets exactly that name. Names are UTF-8 on disk.
//
// Paths handed back to the program (current directory, program folder, listings) are CP1252 with
// '\' separators and no drive, e.g. "\home\ann\Casarix".
#pragma once

#include "platform/base/folder_listings.h"
#include "platform/wintypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace casarix {

// Program path -> path on disk (UTF-8). An empty path gives the current directory.
std::string ResolvePath(std::string_view programPath);
// Where a walk of a path found a name missing: the disk folder whose listing lacks it (the
// deepest existing folder of the path) with that folder's stamp, taken when the listing could
// be trusted to stay what the folder holds while the stamp stays the same. A path with ".." in
// it records no miss.
struct PathWalk {
  bool missingName = false;
  std::string folder;
  FolderStamp stamp;
};
std::string ResolvePath(std::string_view programPath, PathWalk* walk);
// Under an install whose files go to the user's folders (user_folders.h): a file of the user's
// comes before the install's, the install's folders before the user's, and a name neither holds
// is taken to the user's folders; the hand-over files and undo snapshots are the user's alone.

// Program path -> path on disk (UTF-8) for a file or folder about to be made, written, renamed
// or removed: under such an install, always in the user's folders, whose missing folders on
// the way to it are made.
std::string ResolvePathForWriting(std::string_view programPath);
// Whether Save may write a file where its program path names it: not a file of an install whose
// files go to the user's folders (the write would make the user's own copy, and the shipped file
// would look changed to this user alone), nor one in a folder the user may not write into or over
// a file the user may not write. A program's Save asks for a name instead, as Save As does, and
// its save dialogs take no such path.
bool SavesWhereItIs(std::string_view programPath);
// The disk folders a listing of a program folder shows, the first before the later ones where a
// name is in both: the user's and the install's (those of them that exist), or the folder alone.
std::vector<std::string> ResolveFolderLayers(std::string_view programFolder);

// Path on disk -> program form (CP1252, '\'). *lossless turns false when a name has characters
// CP1252 cannot hold (they show as '?').
std::string ToProgramPath(std::string_view diskPath, bool* lossless = nullptr);

// A program path in the form the file dialogs give: from the root (a relative path is taken
// from the current directory), '\' separators, no drive, "." and ".." resolved, and every
// component that exists in the letter case the disk has it. Two paths of one file in other
// forms come out equal.
std::string FullProgramPath(std::string_view programPath);

// Whether the program path names an existing folder (resolved without regard to case).
bool FolderExists(const std::string& programPath);

// The Win32 error for a path that does not exist: ERROR_FILE_NOT_FOUND when its folder exists,
// else ERROR_PATH_NOT_FOUND.
DWORD MissingPathError(const std::string& diskPath);

// The user's documents folder in program form (no trailing separator): $XDG_DOCUMENTS_DIR when
// it names a folder, else "Documents" in the home folder when there is one, else the home folder;
// empty without a home.
std::string UserDocumentsFolder();

// The folder every data path of the program is built from (no trailing separator). By default the
// folder of the running executable.
void SetProgramFolder(LPCSTR folder);
std::string GetProgramFolder();

}  // namespace casarix

// Current directory: a real chdir. The result is in program form; a buffer too small receives
// nothing and the size needed (with the NUL) is returned.
DWORD GetCurrentDirectory(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectory(LPCSTR path);
// The executable's path in program form: the program folder plus the executable's name.
// Cut to size - 1 characters when too long (then ERROR_INSUFFICIENT_BUFFER and size returned).
DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size);
// Drives do not exist here: changing the drive always succeeds, and the drive is always 3 (C).
int _chdrive(int drive);
int _getdrive();
