// Named mutexes shared by the processes of one user, as the single-instance check uses them.
//
// A named mutex exists while any process of the user holds a handle to it. Each name is a file in
// the bus folder; every process with a handle keeps a shared lock on it, so a process that ends
// (or crashes) lets go of the mutex with its last handle. Ownership is tracked within the process.
#pragma once

#include "platform/base/files.h"
#include "platform/wintypes.h"

inline constexpr DWORD ERROR_NOT_OWNER = 288;
inline constexpr DWORD MUTEX_ALL_ACCESS = 0x1F0001;
inline constexpr DWORD SYNCHRONIZE = 0x100000;

// A handle to the mutex of that name, created when no process holds one. When it existed already
// GetLastError() gives ERROR_ALREADY_EXISTS (and the caller does not own it), otherwise 0.
// A NULL name gives a mutex of this process alone. NULL when the bus folder cannot be used.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCSTR name);
// A handle to an existing mutex; NULL with ERROR_FILE_NOT_FOUND when no process holds one.
HANDLE OpenMutex(DWORD access, BOOL inherit, LPCSTR name);
// FALSE with ERROR_NOT_OWNER when this process does not own the mutex.
BOOL ReleaseMutex(HANDLE mutex);
