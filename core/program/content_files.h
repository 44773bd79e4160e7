// Item files that may be missing on this machine are looked for in the program's shared
// "\Content\" folder. A file counts as present when it is a file that opens for reading.
#pragma once

#include <cstddef>
#include <string>

// Points just after the path's last separator ('\' or '/'); the whole path without one; null
// for a null or empty path.
const char* FindFileNamePart(const char* path);

// True when the program path names a regular file that opens for reading.
bool IsFilePresent(const std::string& programPath);

// When `path` is not present but a file of its name is in "\Content\" under the program folder,
// `path` is replaced by that file's path. In every other case, and when the new path does not
// fit in `size` bytes with the NUL, `path` is left as it was.
void ResolveContentPath(char* path, size_t size);

// The "\Content\" path of a file name (program folder, "\Content\", name).
std::string ContentFolderPath(const char* name);
