// Reading the translation files: a path in the program's own notation (backslashes, any
// letter case) opened for reading as an existing file.
#pragma once

#include "platform/wintypes.h"

#define INVALID_FILE ((HANDLE)(LONG_PTR)-1)

// The file opened for reading, or INVALID_FILE when it does not exist or cannot be read.
HANDLE OpenFileForReading(const char* path);
// Up to size bytes; 0 at the end of the file, -1 on an error.
long ReadOpenedFile(HANDLE file, void* buffer, unsigned long size);
void CloseOpenedFile(HANDLE file);
