// Casarix as the program that opens design files (.qro, .qdv, .qsh), registered with the
// desktop's file types for this user (platform/base/file_types.h). Nothing calls these at
// start-up: `casarix --register-file-types` does.
#pragma once

#include <cstddef>

// The type's MIME name and the desktop entry that opens it.
inline constexpr const char* kDesignMimeType = "application/x-tarvo-domovia";
inline constexpr const char* kDesignFileDesktopId = "org.casarix.DomoviaFile.desktop";

// Registers the running program's folder and file as the program of design files: the type, its
// desktop entry and the user's default. False when it cannot be written.
bool RegisterFileAssociation();
// False without a program folder. When another program (folder or file) opens design files,
// asks whether this one is to be the default: No, or a registration that fails, gives false.
// With none registered it registers without asking. True otherwise.
bool CheckFileAssociation();
// The folder of the program that opens design files, in program form, into the buffer; the
// buffer stays as it was when none does.
void ReadRegisteredAppPath(char* buffer, size_t size);
