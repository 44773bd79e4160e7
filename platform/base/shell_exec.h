// Opening documents and web links with the desktop's own programs, and the registry.
#pragma once

#include "platform/base/files.h"
#include "platform/wintypes.h"

#include <string>

// ShellExecute results at or below 32 are errors.
inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_PNF = 3;
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_OOM = 8;
inline constexpr int SE_ERR_NOASSOC = 31;

// Only the verb "open" (or NULL, which means it) is offered. `file` is a web link (http, https,
// ftp, mailto, or one starting with "www."), a file: link, or a Windows path to an existing file or
// folder; xdg-open gets it as its one argument, no shell involved, started in `directory` when
// given. Parameters and the show command do not apply to documents and are ignored. Returns a
// value above 32 on success; SE_ERR_FNF for a missing file, SE_ERR_NOASSOC for another verb or
// link kind, SE_ERR_OOM when xdg-open cannot be started.
HINSTANCE ShellExecute(HWND hwnd, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT showCmd);

namespace casarix {
// Hands a link or a path on disk to xdg-open (see ShellExecute); the ShellExecute result code.
int OpenOnDesktop(const std::string& target, const std::string& folder, UINT showCmd);
}  // namespace casarix

// The registry does not exist here: keys are never found (ERROR_FILE_NOT_FOUND) and cannot be
// created or written (ERROR_ACCESS_DENIED); out-values are left alone. RegCloseKey and RegFlushKey
// succeed for the predefined keys and give ERROR_INVALID_HANDLE for anything else.
struct HKEY__;
typedef HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef DWORD REGSAM;
typedef LONG LSTATUS;
#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002)
#define HKEY_USERS ((HKEY)(ULONG_PTR)0x80000003)
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

LSTATUS RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                       LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LSTATUS RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LSTATUS RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LSTATUS RegCloseKey(HKEY key);
LSTATUS RegFlushKey(HKEY key);
