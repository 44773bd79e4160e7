// Files through Win32-shaped calls: the 16-bit _lopen family, CreateFile and its companions,
// folder operations, attributes and FindFirstFile listings. Every path goes through the
// resolver (paths.h); failures set the last error (errors.h). Share modes are accepted and not
// enforced. A file whose owner-write permission is off counts as read-only: it cannot be opened
// for writing, truncated or deleted.
#pragma once

#include "platform/base/folder_listings.h"
#include "platform/base/handles.h"
#include "platform/wintypes.h"

#include <string>
#include <string_view>

// CreateFile access, sharing, disposition.
inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD FILE_SHARE_READ = 0x00000001;
inline constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
inline constexpr DWORD FILE_SHARE_DELETE = 0x00000004;
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;

// Attributes.
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x00000004;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
inline constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000;
inline constexpr DWORD FILE_FLAG_RANDOM_ACCESS = 0x10000000;
inline constexpr DWORD FILE_FLAG_WRITE_THROUGH = 0x80000000;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;

// Seek origins (also _llseek's 0/1/2).
inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;

// _lopen / OpenFile modes.
inline constexpr int OF_READ = 0x0000;
inline constexpr int OF_WRITE = 0x0001;
inline constexpr int OF_READWRITE = 0x0002;
inline constexpr int OF_SHARE_COMPAT = 0x0000;
inline constexpr int OF_SHARE_EXCLUSIVE = 0x0010;
inline constexpr int OF_SHARE_DENY_WRITE = 0x0020;
inline constexpr int OF_SHARE_DENY_READ = 0x0030;
inline constexpr int OF_SHARE_DENY_NONE = 0x0040;
inline constexpr int OF_PARSE = 0x0100;
inline constexpr int OF_DELETE = 0x0200;
inline constexpr int OF_CANCEL = 0x0800;
inline constexpr int OF_CREATE = 0x1000;
inline constexpr int OF_PROMPT = 0x2000;
inline constexpr int OF_EXIST = 0x4000;
inline constexpr int OF_REOPEN = 0x8000;
inline constexpr HFILE HFILE_ERROR = -1;
inline constexpr int OFS_MAXPATHNAME = 128;

struct OFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  WORD nErrCode;
  WORD Reserved1;
  WORD Reserved2;
  CHAR szPathName[OFS_MAXPATHNAME];
};
typedef OFSTRUCT* LPOFSTRUCT;

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
struct OVERLAPPED;  // asynchronous I/O is not offered: pass NULL
typedef OVERLAPPED* LPOVERLAPPED;

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct WIN32_FIND_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATA WIN32_FIND_DATAA;
typedef WIN32_FIND_DATA* LPWIN32_FIND_DATA;

// 16-bit calls. _lread/_lwrite return the byte count or (UINT)HFILE_ERROR; a write that could not
// put every byte down (a full disk) returns HFILE_ERROR. _lwrite of 0 bytes cuts the file at the
// current position. _lcreat creates or truncates and opens for reading and writing.
HFILE _lopen(LPCSTR path, int mode);
HFILE _lcreat(LPCSTR path, int attributes);
UINT _lread(HFILE file, LPVOID buffer, UINT count);
UINT _lwrite(HFILE file, LPCSTR buffer, UINT count);
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file);
// OF_EXIST (open, close, report), OF_DELETE, OF_CREATE and the access modes; the resolved path in
// program form goes to szPathName (cut to fit).
HFILE OpenFile(LPCSTR path, LPOFSTRUCT info, UINT style);

HANDLE CreateFile(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                  DWORD flags, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD done, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD done, LPOVERLAPPED overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method);
BOOL SetEndOfFile(HANDLE file);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL FlushFileBuffers(HANDLE file);

BOOL DeleteFile(LPCSTR path);
// Files and folders; fails with ERROR_ALREADY_EXISTS when the target exists (a change of case
// only is a rename of the same entry and allowed).
BOOL MoveFile(LPCSTR from, LPCSTR to);
// The target appears complete or not at all; with failIfExists an existing target gives
// ERROR_FILE_EXISTS.
BOOL CopyFile(LPCSTR from, LPCSTR to, BOOL failIfExists);
BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectory(LPCSTR path);
DWORD GetFileAttributes(LPCSTR path);
BOOL SetFileAttributes(LPCSTR path, DWORD attributes);

// Listings of one folder: the pattern's last component may hold '*' and '?' and is matched
// without regard to case ("*.*" also matches names without a dot). "." and ".." are listed first,
// the rest sorted without regard to case. Names that CP1252 cannot hold, or that do not fit
// cFileName, are left out.
HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data);
BOOL FindNextFile(HANDLE search, LPWIN32_FIND_DATA data);
BOOL FindClose(HANDLE search);

namespace casarix {

// Wildcard match of a CP1252 name against a pattern, the way FindFirstFile matches.
bool MatchesWildcard(std::string_view name, std::string_view pattern);
// Reads a whole file (program path). False with the last error set when it cannot.
bool ReadWholeFile(LPCSTR path, std::string& bytes);
// The file a disk path names once its links are followed (a chain of them, each relative target
// taken from its link's folder): the path itself when it is no link, the place a dangling link
// points to; empty when the links go round in a loop, or when one is another user's in a folder
// where everyone may make links (as /tmp), which the system would not follow either.
std::string FileBehindLinks(const std::string& diskPath);
// Replaces the file at `diskPath` (already resolved) by `bytes`: written to a temporary file in the
// same folder, flushed and renamed over the old one, so readers see the old or the new file and
// never a part. Keeps the old file's permissions. A link at `diskPath` stays: the file it leads
// to is replaced (FileBehindLinks). False with the last error set on failure.
// `flushed` off leaves the bytes in the system's cache instead of waiting for the disk: for files
// only the running program reads back (the old or the new file is still seen whole, but a power
// failure may lose both).
bool ReplaceFileAtomically(const std::string& diskPath, std::string_view bytes, bool flushed = true);
// The same for a file of `head` followed by `bytes`, neither copied to join them.
bool ReplaceFileAtomically(const std::string& diskPath, std::string_view head, std::string_view bytes,
                           bool flushed = true);

// What tells one version of a file from another: the entry it is (device and inode: a file
// replaced whole is another entry), its size and its last write in nanoseconds, with the seconds
// since that write. A reader may keep what it read of a file while its stamp stays the same and
// the write is old enough that the clock of the file system has moved past it.
struct FileStamp {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t writtenNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};
// The stamp of the file (program path); false when it is missing or not a plain file.
bool GetFileStamp(LPCSTR path, FileStamp* stamp, double* secondsSinceWrite);

// What a look at a file found, kept by a reader that asks for the same file again and again (a
// texture's info file at every edit), so that asking again reads one status instead of walking
// every folder of the path: the file's disk path and stamp when it was found; else, when a name
// of the path was missing from a folder whose listing could be trusted, that folder and its
// stamp. A change that only another folder of the path shows (a name differing only in case
// added beside one the walk took, which then sorts first) is not seen by the kept look.
struct FileLook {
  bool found = false;
  FileStamp stamp;     // the file's, when found
  std::string disk;    // the file's disk path when found, else the folder that lacked the name
  FolderStamp folder;  // when missing; not taken: the file must be looked for again
};
// GetFileStamp, keeping in `look` what it found.
bool LookAtFile(LPCSTR path, FileLook* look, double* secondsSinceWrite);
// Whether an earlier look still holds: the file found is still there with the same stamp (its
// seconds since the write are given again), or the file missing is still missing because the
// folder that lacked its name is unchanged. False: look at the file again.
bool StillAsLooked(const FileLook& look, double* secondsSinceWrite);

}  // namespace casarix
