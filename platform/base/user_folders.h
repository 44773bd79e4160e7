// Where a program keeps what its user makes.
//
// An installed program's folder belongs to the system and is not written: what would go there
// goes to the user's own folders instead, named the freedesktop way (settings under the config
// home, libraries, materials and custom content under the data home, undo snapshots and their
// backup under the state home, files handed to another program in a private folder of the
// user's). A read of a file under the install looks in the user's folder first, so that a file
// the user made overlays the one shipped. A program folder the program may write into that holds
// the marker file (the build tree, a portable copy) is used as it is.
//
// The path resolver (paths.h) applies this: program paths stay as the program writes them.
#pragma once

#include <string>
#include <string_view>

namespace casarix {

// The marker file of a program folder used as it is, looked for in the executable's folder and
// the folders above it.
inline constexpr const char* kPortableMarkerName = "Casarix.portable";

enum class UserFolderKind { Config, Data, State, HandOver };

// Disk paths, without a trailing '/'.
struct UserFolders {
  std::string install;  // the install's top folder, whose files are taken to the user's folders
  std::string config, data, state, handOver;
  const std::string& of(UserFolderKind kind) const;
};

// Which of the user's folders a path below the install belongs to ('/' or '\' between its
// names, any case): the files handed from one program to another (the ".TMP" files and
// "PRINT3D.BMP" at the top, the add-ons' "Data.QXF"), the undo snapshots' "Data" folders, the
// settings files at the top, and everything else.
UserFolderKind ClassifyInstallPath(std::string_view relative);

// The user's folders from the environment (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_STATE_HOME,
// XDG_RUNTIME_DIR or else XDG_CACHE_HOME, and HOME), each a "casarix" folder of its kind. False
// without a home folder.
bool UserFoldersFromEnvironment(const std::string& install, UserFolders* folders);

// Whether the executable's folder (a disk path) is used as it is: it, or a folder above it,
// holds the marker file, and the program may write into it.
bool RunsPortable(const std::string& executableFolder);

// The install's top folder for an executable's folder: the nearest of it and the folders above
// it that holds Casarix's program, else the executable's folder itself.
std::string InstallFolderOf(const std::string& executableFolder);

// The folders in use, decided on first use from the running executable; null when paths under
// the program folder are used as they are.
const UserFolders* ActiveUserFolders();
// Tests: use these folders from now on (null: the program folder as it is).
void UseUserFolders(const UserFolders* folders);

// Settings and custom content of a program folder the user could write into (one without the
// marker file, from before the user's folders were used) are copied into the user's folders
// once: the programs' settings files at the top ("...PREFS.INI") and the files of folders whose
// names begin with "Custom" that are newer than Casarix's program (made after it was put there).
// A file the user's folders already hold is kept. Returns how many files were copied.
int TakeOverProgramFolder(const UserFolders& folders);

}  // namespace casarix
