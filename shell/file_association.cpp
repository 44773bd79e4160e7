/*
 * Matches the registered owner of the design MIME type against the running program's folder and
 * file name, and registers this program when there is no owner or the user agrees. Registering and
 * checking take both values from the same two helpers, so the two sides stay comparable. The owner
 * is looked up afresh on each check or read.
 */
#include "shell/file_association.h"

#include <cstring>
#include <string>

#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "platform/base/file_types.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "services/program_services.h"

namespace {

// The running program's file name ("casarix").
std::string ProgramFileName() {
  char path[1024] = {};
  const DWORD n = GetModuleFileName(nullptr, path, sizeof path);
  // A full buffer means the path was cut short, so it counts as failure; the empty name then stops
  // registration.
  if (n == 0 || n >= sizeof path) return std::string();
  const char* slash = std::strrchr(path, '\\');
  return slash ? slash + 1 : path;
}

// The program folder as the disk has it, without a trailing '/'.
std::string ProgramFolderOnDisk() {
  // The owner check compares folders as exact strings, so "/opt/app/" must become "/opt/app"; a
  // lone "/" is kept.
  std::string folder = casarix::ResolvePath(TheProgram().folder);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

bool RegisterFileAssociation() {
  if (TheProgram().folder.empty()) return false;
  casarix::DesktopFileType type;
  type.mimeType = kDesignMimeType;
  type.description = "Tarvo Domovia File";
  type.patterns = {"*.qro", "*.qdv", "*.qsh"};
  type.iconName = "casarix";
  type.desktopId = kDesignFileDesktopId;
  type.openWith = "Open with Tarvo &Domovia";
  type.programFolder = ProgramFolderOnDisk();
  type.programFile = ProgramFileName();
  return !type.programFile.empty() && casarix::RegisterDesktopFileType(type);
}

bool CheckFileAssociation() {
  if (TheProgram().folder.empty()) return false;
  casarix::DesktopFileTypeOwner owner;
  if (!casarix::FindDesktopFileTypeOwner(kDesignMimeType, &owner)) return RegisterFileAssociation();
  // Both must match: the same file name in another folder counts as another program and leads to
  // the question.
  if (owner.programFolder == ProgramFolderOnDisk() && owner.programFile == ProgramFileName()) return true;
  const int answer = MessageBox(nullptr,
                                LookupUiText("This installation of Tarvo is currently not set to be the default program. "
                                             "Would you like to make it the default?"),
                                ProgramTitle, MB_YESNO | MB_TASKMODAL);
  return answer == IDYES && RegisterFileAssociation();
}

void ReadRegisteredAppPath(char* buffer, size_t size) {
  casarix::DesktopFileTypeOwner owner;
  if (!buffer || size == 0 || !casarix::FindDesktopFileTypeOwner(kDesignMimeType, &owner)) return;
  const std::string folder = casarix::ToProgramPath(owner.programFolder);
  // The terminating null needs room too: a 9-character folder takes a size of 10. A longer one
  // leaves the buffer untouched, not truncated.
  if (folder.size() + 1 > size) return;
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
}
