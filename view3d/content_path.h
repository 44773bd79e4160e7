// Finding files that moved into the program's content folder.
#pragma once

#include <cstddef>

// When `path` cannot be opened but a file of the same name exists in "\Content\" under the
// program folder, `path` is replaced by that file's path (within `size` bytes with the NUL;
// left as it is when the new path does not fit).
void ResolveContentPath(char* path, size_t size);
