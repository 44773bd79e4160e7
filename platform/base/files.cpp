/*
 * Carries Win32-style file calls over to POSIX. Each path is resolved to a disk path, the POSIX
 * call is made, and a failing errno is turned into a Win32 last error. Open files and listings
 * live as kernel objects behind handles, and the 16-bit calls reach the same objects through HFILE
 * conversions. Whole-file copies and replacements are written to a temporary file beside the
 * target and renamed into place. Code that adds, removes or renames an entry calls
 * NoteFolderChanging first, so new code that changes a folder has to do the same.
 */
#include "platform/base/files.h"

#include "platform/base/errors.h"
#include "platform/base/folder_listings.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

using namespace casarix;

namespace {

// Owns one descriptor. The access asked for is kept beside it because it can be narrower than what
// the descriptor allows; ReadFile, WriteFile and SetEndOfFile check these flags, not the
// descriptor.
class FileObject : public KernelObject {
 public:
  FileObject(int fd, bool read, bool write) : fd(fd), canRead(read), canWrite(write) {}
  ~FileObject() override {
    if (fd >= 0) ::close(fd);
  }
  bool close() override {
    int rc = ::close(fd);
    // Cleared even when the close failed: Linux has released the number by then and may give it to
    // another file, which the destructor would otherwise close.
    fd = -1;
    if (rc != 0) SetLastErrorFromErrno();
    return rc == 0;
  }
  int fd;
  bool canRead;
  bool canWrite;
};

// A finished listing, taken whole by FindFirstFile. FindNextFile only steps `next` through it, so
// later changes on the disk don't disturb a running search.
class SearchObject : public KernelObject {
 public:
  std::vector<WIN32_FIND_DATA> entries;
  size_t next = 0;
};

// The shared pointer keeps the object alive while the caller works with it. An unknown handle, or
// one of another kind such as a search, gives null with ERROR_INVALID_HANDLE set.
std::shared_ptr<FileObject> fileOf(HANDLE h) {
  std::shared_ptr<FileObject> f = FindKernelObjectAs<FileObject>(h);
  if (!f) SetLastError(ERROR_INVALID_HANDLE);
  return f;
}

// Read-only means a regular file without its owner's write bit: 0444 is read-only, 0644 is not.
// Folders and links never count as read-only.
bool readOnlyMode(const struct stat& st) { return S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR); }

// Sets the last error for a failed call on `disk`, telling a missing file from a missing folder.
void failFor(const std::string& disk, int err) {
  SetLastError(err == ENOENT ? MissingPathError(disk) : ErrorFromErrno(err));
}

// Repeats short writes until all of `count` is written, and restarts after a signal. `done`, which
// may be null here, gets the bytes written even on failure.
bool writeAll(int fd, const char* data, size_t count, size_t* done) {
  size_t put = 0;
  while (put < count) {
    ssize_t n = ::write(fd, data + put, count - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes nothing sets no errno, so it is reported as a full disk instead of
      // being tried forever.
      if (n == 0) errno = ENOSPC;
      if (done) *done = put;
      SetLastErrorFromErrno();
      return false;
    }
    put += size_t(n);
  }
  if (done) *done = put;
  return true;
}

// Fills the buffer as far as the file goes. Fewer bytes than `count` with true means the end was
// reached, and zero bytes with true is how the copying and reading loops know to stop. Unlike in
// writeAll, `done` must not be null.
bool readAll(int fd, char* data, size_t count, size_t* done) {
  size_t got = 0;
  while (got < count) {
    ssize_t n = ::read(fd, data + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *done = got;
      SetLastErrorFromErrno();
      return false;
    }
    if (n == 0) break;
    got += size_t(n);
  }
  *done = got;
  return true;
}

// Opens `path` with POSIX flags after the Win32 checks; -1 with the last error set on failure.
int openChecked(const std::string& disk, bool read, bool write, int createFlags, mode_t mode, bool* existed) {
  struct stat st;
  bool present = stat(disk.c_str(), &st) == 0;
  if (existed) *existed = present;
  // The system would open a folder for reading without complaint, so folders are turned away by
  // hand.
  if (present && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return -1;
  }
  if (present && (createFlags & O_EXCL)) {
    SetLastError(ERROR_FILE_EXISTS);
    return -1;
  }
  // Checked here as well as by the system, because a privileged user may write a file whatever its
  // mode says. Truncation counts as writing even when only reading was asked for.
  if (present && readOnlyMode(st) && (write || (createFlags & O_TRUNC))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return -1;
  }
  int flags = (read && write) ? O_RDWR : write ? O_WRONLY : O_RDONLY;
  // Only an open that will add a name changes the folder's listing; opening or truncating an
  // existing file does not.
  if ((createFlags & O_CREAT) && !present) NoteFolderChanging(disk);
  int fd = ::open(disk.c_str(), flags | createFlags | O_CLOEXEC, mode);
  if (fd < 0) {
    // The name looked free to stat, so it was either taken in the meantime or belongs to a link
    // that leads nowhere, which O_EXCL also refuses.
    if (errno == EEXIST)
      SetLastError(ERROR_FILE_EXISTS);
    else
      failFor(disk, errno);
  }
  return fd;
}

HFILE openForHfile(const std::string& disk, int mode, int createFlags) {
  int access = mode & 3;
  bool read = access == OF_READ || access == OF_READWRITE;
  bool write = access == OF_WRITE || access == OF_READWRITE;
  int fd = openChecked(disk, read, write, createFlags, 0666, nullptr);
  if (fd < 0) return HFILE_ERROR;
  return HfileFromHandle(AddKernelObject(std::make_shared<FileObject>(fd, read, write)));
}

// Shifts the Unix epoch to 1601 and splits the count into two halves. Second 0 of 1970 gives
// 116444736000000000, stored as low 0xD53E8000 and high 0x019DB1DE.
FILETIME fileTime(const struct timespec& t) {
  // 100-ns intervals since 1601-01-01.
  uint64_t v = (uint64_t(t.tv_sec) + 11644473600ull) * 10000000ull + uint64_t(t.tv_nsec) / 100u;
  return FILETIME{DWORD(v), DWORD(v >> 32)};
}

DWORD attributesOf(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  return readOnlyMode(st) ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
}

// Compares without regard to case in code page 1252. On a mismatch the last '*' takes in one more
// character and matching resumes after it. For "abcbd" against "*bd", the 'b' at index 1 matches
// but 'c' is not 'd', so the star grows until it covers "abc" and "bd" fits the rest. Earlier
// stars need no second try.
bool wildcard(const unsigned char* n, const unsigned char* p) {
  // Iterative '*' matching with one back-track point.
  const unsigned char* star = nullptr;
  const unsigned char* resume = nullptr;
  while (*n) {
    if (*p == '*') {
      star = p++;
      resume = n;
    } else if (*p == '?' || (*p && Cp1252Lower(*p) == Cp1252Lower(*n))) {
      ++p;
      ++n;
    } else if (star) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == 0;
}

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".", so the result can always be opened
// as a folder or have a name appended.
std::string parentOf(const std::string& disk) {
  size_t slash = disk.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : disk.substr(0, slash);
}

}  // namespace

// Follows links at the last name of the path only; links among its folders are left to the system.
// A path that is missing or no link comes back as it is, so a link to a missing file yields the
// path where that file would be created. An empty string means the link was refused, could not be
// read, or the chain was too long.
std::string casarix::FileBehindLinks(const std::string& diskPath) {
  // As many links as the system follows in one path (its own limit, ELOOP, is 40).
  std::string path = diskPath;
  for (int hop = 0; hop <= 40; ++hop) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    // Where everyone may make links but only remove their own (/tmp), a link another user made
    // is not followed, as the system itself refuses to (fs.protected_symlinks).
    struct stat folder;
    if (stat(parentOf(path).c_str(), &folder) != 0) return std::string();
    if ((folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH) && st.st_uid != geteuid() &&
        st.st_uid != folder.st_uid)
      return std::string();
    // A link's size is the length of its target, but some file systems report 0, hence PATH_MAX.
    // The extra byte shows a cut-off target: if readlink fills the whole buffer, the link grew
    // after lstat and is refused.
    std::vector<char> target(size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || size_t(n) >= target.size()) return std::string();
    std::string next(target.data(), size_t(n));
    // A relative target counts from the link's own folder: "/a/b" leading to "../c" becomes
    // "/a/../c".
    path = next[0] == '/' ? next : parentOf(path) + "/" + next;
  }
  return std::string();
}

namespace {

// Renames without replacing an existing target (EEXIST then).
int renameNoReplace(const std::string& from, const std::string& to) {
  int rc = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without the flag: check, then rename.
    struct stat st;
    // lstat rather than stat, so that a link leading nowhere also counts as an existing target.
    if (lstat(to.c_str(), &st) == 0) {
      errno = EEXIST;
      return -1;
    }
    rc = rename(from.c_str(), to.c_str());
  }
  return rc;
}

// A new file for writing beside `target`, created with the usual permissions (umask applies).
int createTemp(const std::string& target, std::string& temp) {
  // The process id keeps programs apart and the atomic counter keeps threads apart. A leftover
  // file with the same name only costs another attempt, as O_EXCL never opens an existing one.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    // It lies in the target's own folder because rename works only within one file system.
    temp = parentOf(target) + "/.casarix-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Copies the open file `in` into a new temporary file beside `target` and renames it into place.
bool copyInto(int in, const std::string& target, mode_t mode, bool failIfExists) {
  // Reads `in` from its current position and leaves it open for the caller to close. The target is
  // untouched until the rename, so a failure at any step leaves it as it was. With `failIfExists`
  // a target that appears during the copy is kept and ERROR_FILE_EXISTS is set.
  std::string temp;
  int out = createTemp(target, temp);
  if (out < 0) {
    failFor(target, errno);
    return false;
  }
  std::vector<char> buf(1 << 16);
  bool ok = true;
  for (;;) {
    size_t got = 0;
    if (!readAll(in, buf.data(), buf.size(), &got)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    if (!writeAll(out, buf.data(), got, nullptr)) {
      ok = false;
      break;
    }
  }
  // fchmod gives the exact mode, which the umask would have cut at creation. The flush comes
  // before the rename, so the final name is not given to contents that have yet to reach the disk.
  if (ok && (fchmod(out, mode & 07777) != 0 || fsync(out) != 0)) ok = (SetLastErrorFromErrno(), false);
  if (::close(out) != 0 && ok) ok = (SetLastErrorFromErrno(), false);
  if (ok) {
    int rc = failIfExists ? renameNoReplace(temp, target) : rename(temp.c_str(), target.c_str());
    if (rc != 0) {
      SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(errno));
      ok = false;
    }
  }
  if (!ok) unlink(temp.c_str());
  return ok;
}

// Resolves `path` and reads its status (lstat when `link`); false with the last error set.
bool statPath(LPCSTR path, std::string& disk, struct stat& st, bool link = false, bool writing = false) {
  // Also covers a null source for the callers, which is why they check only their other arguments
  // themselves.
  if (!path) return (SetLastError(ERROR_INVALID_PARAMETER), false);
  disk = writing ? ResolvePathForWriting(path) : ResolvePath(path);
  if ((link ? lstat(disk.c_str(), &st) : stat(disk.c_str(), &st)) != 0) return (failFor(disk, errno), false);
  return true;
}

// The disk path a file is opened at. Written in place of an install's file, the file is the
// user's copy of it, made first when the open keeps what the file holds.
std::string pathToOpen(LPCSTR path, bool write, bool keepContents) {
  if (!write) return ResolvePath(path);
  std::string disk = ResolvePathForWriting(path);
  struct stat st;
  // When the open truncates, the old contents would be thrown away at once, so no copy is made.
  if (keepContents && stat(disk.c_str(), &st) != 0) {
    const std::string installed = ResolvePath(path);
    struct stat is;
    // Equal paths mean there is no separate installed file to copy from.
    if (installed != disk && stat(installed.c_str(), &is) == 0 && S_ISREG(is.st_mode)) {
      int in = ::open(installed.c_str(), O_RDONLY | O_CLOEXEC);
      if (in >= 0) {
        NoteFolderChanging(disk);
        // The owner's write bit is added because a copy of a read-only installed file would
        // otherwise refuse the very open it is made for. An existing user's copy is never
        // replaced. A failed copy is not reported here; the caller goes on to open the path.
        copyInto(in, disk, is.st_mode | S_IWUSR, true);
        ::close(in);
      }
    }
  }
  return disk;
}

}  // namespace

// ---- 16-bit calls ----

HFILE _lopen(LPCSTR path, int mode) {
  if (!path) return (SetLastError(ERROR_INVALID_PARAMETER), HFILE_ERROR);
  return openForHfile(pathToOpen(path, (mode & 3) == OF_WRITE || (mode & 3) == OF_READWRITE, true), mode, 0);
}

// Bit 1 of `attributes` asks for a read-only file; the other bits are ignored. The mode applies
// only to a file created here, and the returned handle can still write to it, since permissions
// are checked when a file is opened.
HFILE _lcreat(LPCSTR path, int attributes) {
  if (!path) return (SetLastError(ERROR_INVALID_PARAMETER), HFILE_ERROR);
  std::string disk = ResolvePathForWriting(path);
  mode_t mode = (attributes & 1) ? 0444 : 0666;
  int fd = openChecked(disk, true, true, O_CREAT | O_TRUNC, mode, nullptr);
  if (fd < 0) return HFILE_ERROR;
  return HfileFromHandle(AddKernelObject(std::make_shared<FileObject>(fd, true, true)));
}

UINT _lread(HFILE file, LPVOID buffer, UINT count) {
  DWORD done = 0;
  // A failure returns HFILE_ERROR even if some bytes had arrived; at the end of the file the
  // result is 0.
  if (!ReadFile(HandleFromHfile(file), buffer, count, &done, nullptr)) return UINT(HFILE_ERROR);
  return done;
}

UINT _lwrite(HFILE file, LPCSTR buffer, UINT count) {
  HANDLE h = HandleFromHfile(file);
  // Writing zero bytes sets the file's end at the current position, cutting or extending it, as
  // the 16-bit call does.
  if (count == 0) return SetEndOfFile(h) ? 0 : UINT(HFILE_ERROR);
  DWORD done = 0;
  if (!WriteFile(h, buffer, count, &done, nullptr)) return UINT(HFILE_ERROR);
  return done;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
  std::shared_ptr<FileObject> f = fileOf(HandleFromHfile(file));
  if (!f) return HFILE_ERROR;
  if (origin < 0 || origin > 2) return (SetLastError(ERROR_INVALID_PARAMETER), HFILE_ERROR);
  off_t pos = lseek(f->fd, offset, origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END);
  if (pos < 0) return (SetLastError(ERROR_NEGATIVE_SEEK), HFILE_ERROR);
  // Positions past 0x7FFFFFFF don't fit the LONG that is returned.
  if (pos > 0x7FFFFFFF) return (SetLastError(ERROR_INVALID_PARAMETER), HFILE_ERROR);
  return LONG(pos);
}

HFILE _lclose(HFILE file) { return CloseHandle(HandleFromHfile(file)) ? 0 : HFILE_ERROR; }

HFILE OpenFile(LPCSTR path, LPOFSTRUCT info, UINT style) {
  if (!path) return (SetLastError(ERROR_INVALID_PARAMETER), HFILE_ERROR);
  std::string disk = pathToOpen(path, (style & (OF_CREATE | OF_DELETE)) || (style & 3) == OF_WRITE || (style & 3) == OF_READWRITE,
                                !(style & OF_CREATE));
  if (info) {
    // Filled in before anything can fail, so `fail` can store the error code in a cleared
    // structure. A path too long for szPathName is cut.
    memset(info, 0, sizeof *info);
    info->cBytes = sizeof *info;
    info->fFixedDisk = 1;
    lstrcpyn(info->szPathName, ToProgramPath(disk).c_str(), OFS_MAXPATHNAME);
  }
  auto fail = [&]() {
    if (info) info->nErrCode = WORD(GetLastError());
    return HFILE_ERROR;
  };
  if (style & OF_PARSE) return 0;
  if (style & OF_DELETE) return DeleteFile(path) ? 1 : fail();
  // Creating always opens for writing as well.
  int mode = (style & OF_CREATE) && (style & 3) == OF_READ ? int(style) | OF_READWRITE : int(style);
  HFILE f = openForHfile(disk, mode, (style & OF_CREATE) ? O_CREAT | O_TRUNC : 0);
  if (f == HFILE_ERROR) return fail();
  // Only a test whether the file opens: the result is 1, not a handle, and there is nothing for
  // the caller to close.
  if (style & OF_EXIST) {
    _lclose(f);
    return 1;
  }
  return f;
}

// ---- Handles ----

HANDLE CreateFile(LPCSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD flags, HANDLE) {
  // The share mode, security attributes and template handle are accepted but ignored, so an open
  // file is not locked against other opens.
  if (!path || !*path) return (SetLastError(ERROR_INVALID_PARAMETER), INVALID_HANDLE_VALUE);
  bool read = access & GENERIC_READ;
  bool write = access & GENERIC_WRITE;
  int createFlags;
  switch (disposition) {
    case CREATE_NEW: createFlags = O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: createFlags = O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: createFlags = 0; break;
    case OPEN_ALWAYS: createFlags = O_CREAT; break;
    case TRUNCATE_EXISTING:
      if (!write) return (SetLastError(ERROR_INVALID_PARAMETER), INVALID_HANDLE_VALUE);
      createFlags = O_TRUNC;
      break;
    default: return (SetLastError(ERROR_INVALID_PARAMETER), INVALID_HANDLE_VALUE);
  }
  std::string disk = pathToOpen(path, write || (createFlags & O_TRUNC), !(createFlags & O_TRUNC));
  bool existed = false;
  mode_t mode = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  // With neither access asked for, the descriptor is opened for reading but the object's canRead
  // stays false: GetFileSize works on such a handle while ReadFile is denied.
  int fd = openChecked(disk, read || !write, write, createFlags, mode, &existed);
  if (fd < 0) return INVALID_HANDLE_VALUE;
  // Like Win32: success on an existing file with CREATE_ALWAYS or OPEN_ALWAYS says so.
  bool reportsExisting = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
  SetLastError(existed && reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return AddKernelObject(std::make_shared<FileObject>(fd, read, write));
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD done, LPOVERLAPPED) {
  if (done) *done = 0;
  std::shared_ptr<FileObject> f = fileOf(file);
  if (!f) return FALSE;
  if (!f->canRead) return (SetLastError(ERROR_ACCESS_DENIED), FALSE);
  if (!buffer && count) return (SetLastError(ERROR_INVALID_PARAMETER), FALSE);
  size_t got = 0;
  // Reaching the end of the file is a success with `done` at 0, which is how callers recognise it.
  bool ok = readAll(f->fd, static_cast<char*>(buffer), count, &got);
  if (done) *done = DWORD(got);
  return ok ? TRUE : FALSE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD done, LPOVERLAPPED) {
  if (done) *done = 0;
  std::shared_ptr<FileObject> f = fileOf(file);
  if (!f) return FALSE;
  if (!f->canWrite) return (SetLastError(ERROR_ACCESS_DENIED), FALSE);
  if (!buffer && count) return (SetLastError(ERROR_INVALID_PARAMETER), FALSE);
  size_t put = 0;
  bool ok = writeAll(f->fd, static_cast<const char*>(buffer), count, &put);
  if (done) *done = DWORD(put);
  return ok ? TRUE : FALSE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method) {
  std::shared_ptr<FileObject> f = fileOf(file);
  if (!f) return INVALID_SET_FILE_POINTER;
  if (method > FILE_END) return (SetLastError(ERROR_INVALID_PARAMETER), INVALID_SET_FILE_POINTER);
  // The low half goes through uint32_t so that its sign cannot spill into the high half: high 1
  // with low -1 is 0x1FFFFFFFF. High -1 with low -10 is plain -10. Without a high half, `distance`
  // keeps its own sign.
  int64_t offset = distanceHigh ? int64_t((uint64_t(uint32_t(*distanceHigh)) << 32) | uint32_t(distance)) : distance;
  int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : SEEK_END;
  off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? lseek(f->fd, 0, SEEK_CUR) : lseek(f->fd, 0, SEEK_END);
  if (base < 0 || base + offset < 0) return (SetLastError(ERROR_NEGATIVE_SEEK), INVALID_SET_FILE_POINTER);
  // 0xFFFFFFFF is INVALID_SET_FILE_POINTER, so 0xFFFFFFFE is the last position that can be
  // returned without a high half.
  if (!distanceHigh && base + offset > 0xFFFFFFFEll)
    return (SetLastError(ERROR_INVALID_PARAMETER), INVALID_SET_FILE_POINTER);
  off_t pos = lseek(f->fd, base + offset, SEEK_SET);
  if (pos < 0) return (SetLastErrorFromErrno(), INVALID_SET_FILE_POINTER);
  if (distanceHigh) *distanceHigh = LONG(uint64_t(pos) >> 32);
  // With a high half, a valid low half may equal INVALID_SET_FILE_POINTER; the cleared last error
  // tells the caller it is no failure.
  SetLastError(ERROR_SUCCESS);
  return DWORD(pos);
}

BOOL SetEndOfFile(HANDLE file) {
  std::shared_ptr<FileObject> f = fileOf(file);
  if (!f) return FALSE;
  if (!f->canWrite) return (SetLastError(ERROR_ACCESS_DENIED), FALSE);
  off_t pos = lseek(f->fd, 0, SEEK_CUR);
  // Works both ways: a position past the end extends the file with zeros.
  if (pos < 0 || ftruncate(f->fd, pos) != 0) return (SetLastErrorFromErrno(), FALSE);
  return TRUE;
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
  std::shared_ptr<FileObject> f = fileOf(file);
  if (!f) return INVALID_FILE_SIZE;
  struct stat st;
  if (fstat(f->fd, &st) != 0) return (SetLastErrorFromErrno(), INVALID_FILE_SIZE);
  uint64_t size = uint64_t(st.st_size);
  // A size of exactly 0xFFFFFFFF is refused too without `sizeHigh`, as it would look like
  // INVALID_FILE_SIZE.
  if (sizeHigh) {
    *sizeHigh = DWORD(size >> 32);
  } else if (size >= 0xFFFFFFFFull) {
    // Too large for one DWORD: the caller must ask for the high part.
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_SIZE;
  }
  SetLastError(ERROR_SUCCESS);
  return DWORD(size);
}

BOOL FlushFileBuffers(HANDLE file) {
  std::shared_ptr<FileObject> f = fileOf(file);
  if (!f) return FALSE;
  // EINVAL and EROFS mean that the file cannot be synchronised at all, as with some special files,
  // and count as success.
  if (fsync(f->fd) != 0 && errno != EINVAL && errno != EROFS) return (SetLastErrorFromErrno(), FALSE);
  return TRUE;
}

// ---- Names ----

BOOL DeleteFile(LPCSTR path) {
  std::string disk;
  struct stat st;
  if (!statPath(path, disk, st, true, true)) return FALSE;
  // unlink asks for write permission on the folder, not on the file, so a read-only file has to be
  // refused here. The status is that of the name itself, so for a link the link is removed and its
  // target stays.
  if (S_ISDIR(st.st_mode) || readOnlyMode(st)) return (SetLastError(ERROR_ACCESS_DENIED), FALSE);
  NoteFolderChanging(disk);
  if (unlink(disk.c_str()) != 0) return (failFor(disk, errno), FALSE);
  return TRUE;
}

BOOL MoveFile(LPCSTR from, LPCSTR to) {
  std::string src;
  struct stat st;
  if (!to) return (SetLastError(ERROR_INVALID_PARAMETER), FALSE);
  if (!statPath(from, src, st, true, true)) return FALSE;
  std::string dst = ResolvePathForWriting(to);
  // Without this, changing only the case of a name would do nothing: for a file "plan.qro" the
  // target "PLAN.QRO" may resolve to the source itself. The new name is then built from the text
  // as given, in the source's folder.
  if (dst == src) {
    // The target names the source itself, perhaps in other case: rename to the name as given.
    std::string_view given(to);
    size_t cut = given.find_last_of("\\/");
    std::string leaf = Cp1252ToUtf8(cut == std::string_view::npos ? given : given.substr(cut + 1));
    if (leaf.empty() || leaf == "." || leaf == "..") return TRUE;
    dst = parentOf(src) + "/" + leaf;
    if (dst == src) return TRUE;
  }
  NoteFolderChanging(src);
  NoteFolderChanging(dst);
  if (renameNoReplace(src, dst) == 0) return TRUE;
  if (errno == EEXIST) return (SetLastError(ERROR_ALREADY_EXISTS), FALSE);
  if (errno == EXDEV) {
    // Another file system: files are copied and the source removed; folders cannot move.
    if (S_ISDIR(st.st_mode)) return (SetLastError(ERROR_NOT_SAME_DEVICE), FALSE);
    int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return (failFor(src, errno), FALSE);
    bool ok = copyInto(in, dst, st.st_mode, true);
    ::close(in);
    // A source that cannot be removed makes the move fail, and the copy is taken away again so
    // that the file doesn't end up in both places. The error is saved first because the second
    // unlink may change errno.
    if (ok && unlink(src.c_str()) != 0) {
      SetLastErrorFromErrno();
      unlink(dst.c_str());
      return FALSE;
    }
    // copyInto's code for a taken name is changed to the one MoveFile gives when a plain rename
    // meets it.
    if (!ok && GetLastError() == ERROR_FILE_EXISTS) SetLastError(ERROR_ALREADY_EXISTS);
    return ok ? TRUE : FALSE;
  }
  // The source was found above, so a missing path at this point is blamed on the target.
  failFor(errno == ENOENT ? dst : src, errno);
  return FALSE;
}

BOOL CopyFile(LPCSTR from, LPCSTR to, BOOL failIfExists) {
  std::string src;
  struct stat st, dt;
  if (!to) return (SetLastError(ERROR_INVALID_PARAMETER), FALSE);
  if (!statPath(from, src, st)) return FALSE;
  std::string dst = ResolvePathForWriting(to);
  // A copy over a link replaces the file the link leads to, and the link stays.
  if (!failIfExists && (dst = FileBehindLinks(dst)).empty()) return (SetLastError(ERROR_CANT_RESOLVE_FILENAME), FALSE);
  if (S_ISDIR(st.st_mode)) return (SetLastError(ERROR_ACCESS_DENIED), FALSE);
  if (stat(dst.c_str(), &dt) == 0) {
    if (failIfExists) return (SetLastError(ERROR_FILE_EXISTS), FALSE);
    if (S_ISDIR(dt.st_mode) || readOnlyMode(dt)) return (SetLastError(ERROR_ACCESS_DENIED), FALSE);
    // The same inode on the same device is one file, even under two names, and is not copied onto
    // itself.
    if (dt.st_ino == st.st_ino && dt.st_dev == st.st_dev) return (SetLastError(ERROR_SHARING_VIOLATION), FALSE);
  }
  int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return (failFor(src, errno), FALSE);
  NoteFolderChanging(dst);
  // `failIfExists` is passed on because the target may appear after the stat above. The copy takes
  // the source's mode, so a read-only file gives a read-only copy.
  bool ok = copyInto(in, dst, st.st_mode, failIfExists);
  ::close(in);
  return ok ? TRUE : FALSE;
}

BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  if (!path) return (SetLastError(ERROR_INVALID_PARAMETER), FALSE);
  std::string disk = ResolvePathForWriting(path);
  NoteFolderChanging(disk);
  if (mkdir(disk.c_str(), 0777) != 0) {
    // mkdir creates one level only, so ENOENT means that a parent folder is missing.
    SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectory(LPCSTR path) {
  if (!path) return (SetLastError(ERROR_INVALID_PARAMETER), FALSE);
  std::string disk = ResolvePathForWriting(path);
  NoteFolderChanging(disk);
  if (rmdir(disk.c_str()) != 0) {
    SetLastError(errno == ENOTDIR ? ERROR_DIRECTORY : errno == EEXIST ? ERROR_DIR_NOT_EMPTY : ErrorFromErrno(errno));
    // Replaces the code set just before, so that a missing folder is told apart from a missing
    // parent.
    if (errno == ENOENT) failFor(disk, errno);
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileAttributes(LPCSTR path) {
  std::string disk;
  struct stat st;
  return statPath(path, disk, st) ? attributesOf(st) : INVALID_FILE_ATTRIBUTES;
}

BOOL SetFileAttributes(LPCSTR path, DWORD attributes) {
  std::string disk;
  struct stat st;
  if (!statPath(path, disk, st, false, true)) return FALSE;
  if (S_ISDIR(st.st_mode)) return TRUE;  // folders carry no read-only state here
  mode_t mode = st.st_mode & 07777;
  // Setting read-only clears all three write bits, but clearing it gives back only the owner's:
  // 0664 becomes 0444 and then 0644. Other attributes are ignored.
  mode = (attributes & FILE_ATTRIBUTE_READONLY) ? mode & ~mode_t(0222) : mode | S_IWUSR;
  if (chmod(disk.c_str(), mode) != 0) return (SetLastErrorFromErrno(), FALSE);
  return TRUE;
}

// ---- Listings ----

HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data) {
  if (!pattern || !data) return (SetLastError(ERROR_INVALID_PARAMETER), INVALID_HANDLE_VALUE);
  std::string_view p(pattern);
  size_t cut = p.find_last_of("\\/");
  // The separator stays with the folder, so that a root such as "\" doesn't turn into an empty
  // path.
  std::string folderPart(cut == std::string_view::npos ? std::string_view() : p.substr(0, cut + 1));
  std::string leaf(cut == std::string_view::npos ? p : p.substr(cut + 1));
  // A drive without a separator, as in "C:*.qro", is dropped from the pattern, and the current
  // folder is listed.
  if (leaf.size() >= 2 && leaf[1] == ':' && cut == std::string_view::npos) leaf.erase(0, 2);
  if (leaf.empty()) return (SetLastError(ERROR_FILE_NOT_FOUND), INVALID_HANDLE_VALUE);
  // A user's folder in place of an install's is listed before it, its names hiding the install's.
  const std::vector<std::string> folders = ResolveFolderLayers(folderPart.empty() ? std::string(".") : folderPart);
  if (folders.empty()) return (SetLastError(ERROR_PATH_NOT_FOUND), INVALID_HANDLE_VALUE);
  auto search = std::make_shared<SearchObject>();
  for (const std::string& folder : folders) {
    DIR* d = opendir(folder.c_str());
    if (!d) continue;
    // Names are compared only with those of the layers before this one. Two files of one folder
    // whose names differ only in case are therefore both listed.
    const size_t earlier = search->entries.size();
    while (dirent* e = readdir(d)) {
      bool lossless = false;
      std::string name = Utf8ToCp1252(e->d_name, &lossless);
      // A name that code page 1252 cannot hold could not be passed back to open the file, and a
      // longer one would not fit cFileName with its closing zero, so both are left out.
      if (!lossless || name.size() >= MAX_PATH || !MatchesWildcard(name, leaf)) continue;
      bool hidden = false;
      for (size_t i = 0; i < earlier && !hidden; ++i) hidden = EqualNoCase(search->entries[i].cFileName, name);
      if (hidden) continue;
      struct stat st;
      std::string full = folder + (folder.back() == '/' ? "" : "/") + e->d_name;
      if (stat(full.c_str(), &st) != 0) continue;  // dangling link or gone meanwhile
      WIN32_FIND_DATA entry;
      memset(&entry, 0, sizeof entry);
      entry.dwFileAttributes = attributesOf(st);
      // stat gives no creation time, so the time of the last write stands in for it.
      entry.ftCreationTime = fileTime(st.st_mtim);
      entry.ftLastAccessTime = fileTime(st.st_atim);
      entry.ftLastWriteTime = fileTime(st.st_mtim);
      if (!S_ISDIR(st.st_mode)) {
        entry.nFileSizeHigh = DWORD(uint64_t(st.st_size) >> 32);
        entry.nFileSizeLow = DWORD(uint64_t(st.st_size));
      }
      memcpy(entry.cFileName, name.c_str(), name.size() + 1);
      if (name.size() < sizeof entry.cAlternateFileName) memcpy(entry.cAlternateFileName, name.c_str(), name.size() + 1);
      search->entries.push_back(entry);
    }
    closedir(d);
  }
  // readdir returns names in no particular order. The listing puts "." and ".." first and then
  // sorts without regard to case; strcmp settles names that differ only in case, so the order is
  // the same each time.
  auto rank = [](const char* n) { return !strcmp(n, ".") ? 0 : !strcmp(n, "..") ? 1 : 2; };
  std::sort(search->entries.begin(), search->entries.end(), [&](const WIN32_FIND_DATA& a, const WIN32_FIND_DATA& b) {
    int ra = rank(a.cFileName), rb = rank(b.cFileName);
    if (ra != rb) return ra < rb;
    int c = CompareNoCase(a.cFileName, b.cFileName);
    return c != 0 ? c < 0 : strcmp(a.cFileName, b.cFileName) < 0;
  });
  if (search->entries.empty()) return (SetLastError(ERROR_FILE_NOT_FOUND), INVALID_HANDLE_VALUE);
  *data = search->entries[0];
  search->next = 1;
  SetLastError(ERROR_SUCCESS);
  return AddKernelObject(search);
}

BOOL FindNextFile(HANDLE search, LPWIN32_FIND_DATA data) {
  std::shared_ptr<SearchObject> s = FindKernelObjectAs<SearchObject>(search);
  if (!s || !data) return (SetLastError(ERROR_INVALID_HANDLE), FALSE);
  // The normal end of a listing, told from a real failure by ERROR_NO_MORE_FILES.
  if (s->next >= s->entries.size()) return (SetLastError(ERROR_NO_MORE_FILES), FALSE);
  *data = s->entries[s->next++];
  return TRUE;
}

BOOL FindClose(HANDLE search) {
  // Keeps a file's handle from being closed through this call.
  if (!FindKernelObjectAs<SearchObject>(search)) return (SetLastError(ERROR_INVALID_HANDLE), FALSE);
  return CloseHandle(search);
}

namespace casarix {

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // Copied because wildcard reads up to a closing zero, which a string_view need not have.
  std::string n(name), p(pattern);
  auto match = [&](const std::string& pat) {
    return wildcard(reinterpret_cast<const unsigned char*>(n.c_str()), reinterpret_cast<const unsigned char*>(pat.c_str()));
  };
  if (match(p)) return true;
  // "name.*" also matches "name" (so "*.*" matches names without a dot).
  return p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0 && match(p.substr(0, p.size() - 2));
}

namespace {

void FillStamp(const struct stat& st, FileStamp* stamp, double* secondsSinceWrite) {
  stamp->device = uint64_t(st.st_dev);
  stamp->inode = uint64_t(st.st_ino);
  stamp->size = uint64_t(st.st_size);
  stamp->writtenNanoseconds = int64_t(st.st_mtim.tv_sec) * 1000000000 + int64_t(st.st_mtim.tv_nsec);
  // Measured on the wall clock, the one that write times are taken from, so a file dated in the
  // future gives a negative number.
  if (secondsSinceWrite) {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    *secondsSinceWrite = double(now.tv_sec - st.st_mtim.tv_sec) + double(now.tv_nsec - st.st_mtim.tv_nsec) * 1e-9;
  }
}

}  // namespace

bool GetFileStamp(LPCSTR path, FileStamp* stamp, double* secondsSinceWrite) {
  std::string disk;
  struct stat st;
  if (!stamp || !statPath(path, disk, st) || !S_ISREG(st.st_mode)) return false;
  FillStamp(st, stamp, secondsSinceWrite);
  return true;
}

// Records enough for StillAsLooked to repeat the check cheaply: for a file its path and stamp, or,
// where a folder's listing lacks a name, that folder and its stamp.
bool LookAtFile(LPCSTR path, FileLook* look, double* secondsSinceWrite) {
  if (!look) return false;
  *look = FileLook{};
  if (!path) return (SetLastError(ERROR_INVALID_PARAMETER), false);
  PathWalk walk;
  const std::string disk = ResolvePath(path, &walk);
  struct stat st;
  if (walk.missingName) {
    // The listing of the folder lacks the name: no file there, without asking the disk again.
    const size_t slash = disk.find_last_of('/');
    // Tells a missing file from a missing folder on the way. For "/a/b.qro" with the name missing
    // in "/a" the parts agree: file not found. For "/a/x/b.qro" missing in "/a", "/a/x" differs:
    // path not found. A slash at 0 compares "/" itself.
    const bool last = slash != std::string::npos && disk.compare(0, slash ? slash : 1, walk.folder) == 0;
    look->disk = walk.folder;
    look->folder = walk.stamp;
    SetLastError(last ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    return false;
  }
  if (stat(disk.c_str(), &st) != 0) return (failFor(disk, errno), false);
  if (!S_ISREG(st.st_mode)) return false;
  look->found = true;
  look->disk = disk;
  FillStamp(st, &look->stamp, secondsSinceWrite);
  return true;
}

bool StillAsLooked(const FileLook& look, double* secondsSinceWrite) {
  // An absent file is taken as still absent while the folder lacking it is unchanged;
  // `secondsSinceWrite` is not set then.
  if (!look.found) return FolderStillAs(look.disk, look.folder);
  struct stat st;
  if (stat(look.disk.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  FileStamp now;
  FillStamp(st, &now, secondsSinceWrite);
  return now == look.stamp;
}

bool ReadWholeFile(LPCSTR path, std::string& bytes) {
  bytes.clear();
  if (!path) return (SetLastError(ERROR_INVALID_PARAMETER), false);
  std::string disk = ResolvePath(path);
  int fd = ::open(disk.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return (failFor(disk, errno), false);
  struct stat st;
  // Opening a folder for reading succeeds, so the descriptor is checked. The size is not used:
  // reading to the end also works for a file that grows meanwhile or reports no size.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return (SetLastError(ERROR_ACCESS_DENIED), false);
  }
  char buf[1 << 15];
  for (;;) {
    size_t got = 0;
    if (!readAll(fd, buf, sizeof buf, &got)) {
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (got == 0) break;
    bytes.append(buf, got);
  }
  ::close(fd);
  return true;
}

bool ReplaceFileAtomically(const std::string& diskPath, std::string_view bytes, bool flushed) {
  return ReplaceFileAtomically(diskPath, std::string_view(), bytes, flushed);
}

// Readers see either the old contents or the new, never a mixture. `head` and `bytes` are written
// one after the other, which spares the caller joining them in memory.
bool ReplaceFileAtomically(const std::string& linkOrFile, std::string_view head, std::string_view bytes, bool flushed) {
  // A link stays a link: the file it leads to is the one replaced.
  const std::string diskPath = FileBehindLinks(linkOrFile);
  if (diskPath.empty()) return (SetLastError(ERROR_CANT_RESOLVE_FILENAME), false);
  struct stat st;
  bool present = stat(diskPath.c_str(), &st) == 0;
  // rename would replace a read-only file without complaint, since it needs only the folder's
  // permission.
  if (present && (S_ISDIR(st.st_mode) || readOnlyMode(st))) return (SetLastError(ERROR_ACCESS_DENIED), false);
  NoteFolderChanging(diskPath);
  std::string temp;
  int fd = createTemp(diskPath, temp);
  if (fd < 0) return (failFor(diskPath, errno), false);
  bool ok = writeAll(fd, head.data(), head.size(), nullptr) && writeAll(fd, bytes.data(), bytes.size(), nullptr);
  // The temporary file has default permissions, so a replaced file's mode is carried over; a new
  // file keeps the defaults.
  if (ok && present && fchmod(fd, st.st_mode & 07777) != 0) ok = (SetLastErrorFromErrno(), false);
  // Without `flushed` the replacement is quicker, but after a power failure the new contents may
  // not have reached the disk.
  if (ok && flushed && fsync(fd) != 0) ok = (SetLastErrorFromErrno(), false);
  if (::close(fd) != 0 && ok) ok = (SetLastErrorFromErrno(), false);
  if (ok && rename(temp.c_str(), diskPath.c_str()) != 0) ok = (SetLastErrorFromErrno(), false);
  if (!ok) unlink(temp.c_str());
  return ok;
}

}  // namespace casarix
