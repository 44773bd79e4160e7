// The desktop's file types, in place of the system registry's: a MIME type in the user's shared
// MIME database, the desktop entry of the program that opens it, and the user's default program
// for the type (mimeapps.list), laid out as the freedesktop desktop-entry and shared-MIME
// standards have them. Paths here are disk paths.
#pragma once

#include <string>
#include <vector>

namespace casarix {

struct DesktopFileType {
  std::string mimeType;               // "application/x-tarvo-domovia"
  std::string description;            // the type's name, "Tarvo Domovia File"
  std::vector<std::string> patterns;  // "*.qro", ...
  std::string iconName;               // the icon theme's name of the type's and the entry's icon
  std::string desktopId;              // the desktop entry's file name, "....desktop"
  std::string openWith;               // what the file manager offers, "Open with Tarvo &Domovia"
  std::string programFolder;          // the program's folder, where it runs
  std::string programFile;            // the program's file name in that folder
};

// Writes the type into the user's MIME database ($XDG_DATA_HOME/mime/packages), the desktop entry
// that opens it ($XDG_DATA_HOME/applications; shown only among the programs that open files, its
// name the "Open with" text without "Open with" and the '&'), and the entry as the type's default
// ($XDG_CONFIG_HOME/mimeapps.list, the other lines kept), each written beside its target and
// moved into place; then refreshes the databases with update-mime-database and
// update-desktop-database where they are installed. False at the first file that cannot be
// written (those written before stay).
bool RegisterDesktopFileType(const DesktopFileType& type);

// The program the user's desktop opens the type with: the first default in the mimeapps.list
// files (the user's config, the system's config folders, then the applications folders of the
// user's and the system's data) whose desktop entry exists; its program is the entry's Exec
// program with its links followed. False when no default names an entry that exists.
struct DesktopFileTypeOwner {
  std::string desktopId;
  std::string programFolder;
  std::string programFile;
};
bool FindDesktopFileTypeOwner(const std::string& mimeType, DesktopFileTypeOwner* owner);

}  // namespace casarix
