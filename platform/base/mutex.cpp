#include "platform/base/mutex.h"

#include "platform/base/bus.h"
#include "platform/base/errors.h"
#include "platform/base/handles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>

namespace casarix {
namespace {

// One named mutex as this process sees it: the locked file and the ownership count.
struct MutexFile {
  int fd = -1;
  int ownCount = 0;
  ~MutexFile() {
    if (fd >= 0) close(fd);
  }
};

class MutexObject : public KernelObject {
 public:
  explicit MutexObject(std::shared_ptr<MutexFile> file) : file(std::move(file)) {}
  std::shared_ptr<MutexFile> file;
};

std::mutex processMutex;
std::map<std::string, std::weak_ptr<MutexFile>> openByName;

// The file name for a mutex name: letters, digits and "_.-" as they are, other bytes as %XX.
std::string fileNameFor(const std::string& name) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out = "mutex-";
  for (unsigned char c : name) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-') {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

void lockFile(int fd, int how) {
  while (flock(fd, how) != 0 && errno == EINTR) {
  }
}

// Opens the mutex file and takes the shared lock that marks this process as a holder. *existed
// tells whether another process held it already. With `createIfMissing` false a mutex nobody
// holds is not taken (nullptr, ERROR_FILE_NOT_FOUND). Called with processMutex held.
std::shared_ptr<MutexFile> attach(const std::string& name, bool createIfMissing, bool* existed) {
  std::string fileName = fileNameFor(name);
  if (fileName.size() > 200) return (SetLastError(ERROR_FILENAME_EXCED_RANGE), nullptr);
  // The guard makes "nobody holds it, so take it" one step for all processes.
  int guard = OpenBusFile("mutexes.lock", O_RDWR | O_CREAT);
  if (guard < 0) return (SetLastErrorFromErrno(), nullptr);
  lockFile(guard, LOCK_EX);
  auto file = std::make_shared<MutexFile>();
  file->fd = OpenBusFile(fileName, O_RDWR | O_CREAT);
  if (file->fd < 0) {
    SetLastErrorFromErrno();
    file.reset();
  } else if (flock(file->fd, LOCK_EX | LOCK_NB) == 0) {
    *existed = false;
    if (createIfMissing) {
      lockFile(file->fd, LOCK_SH);
    } else {
      file.reset();
      SetLastError(ERROR_FILE_NOT_FOUND);
    }
  } else {
    // Held by others, who only ever keep shared locks outside the guard.
    *existed = true;
    lockFile(file->fd, LOCK_SH);
  }
  close(guard);
  return file;
}

HANDLE handleFor(const std::string& name, bool createIfMissing, bool initialOwner) {
  std::lock_guard lock(processMutex);
  bool existed = false;
  std::shared_ptr<MutexFile> file;
  if (auto it = openByName.find(name); it != openByName.end()) file = it->second.lock();
  if (file) {
    existed = true;
  } else {
    file = attach(name, createIfMissing, &existed);
    if (!file) return nullptr;
    openByName[name] = file;
  }
  if (initialOwner && !existed) file->ownCount = 1;
  SetLastError(existed && createIfMissing ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return AddKernelObject(std::make_shared<MutexObject>(file));
}

}  // namespace
}  // namespace casarix

using namespace casarix;

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
  if (!name) {
    auto file = std::make_shared<MutexFile>();
    file->ownCount = initialOwner ? 1 : 0;
    SetLastError(ERROR_SUCCESS);
    return AddKernelObject(std::make_shared<MutexObject>(file));
  }
  return handleFor(name, true, initialOwner != FALSE);
}

HANDLE OpenMutex(DWORD, BOOL, LPCSTR name) {
  if (!name) return (SetLastError(ERROR_INVALID_PARAMETER), nullptr);
  return handleFor(name, false, false);
}

BOOL ReleaseMutex(HANDLE mutex) {
  std::shared_ptr<MutexObject> object = FindKernelObjectAs<MutexObject>(mutex);
  if (!object) return (SetLastError(ERROR_INVALID_HANDLE), FALSE);
  std::lock_guard lock(processMutex);
  if (object->file->ownCount == 0) return (SetLastError(ERROR_NOT_OWNER), FALSE);
  --object->file->ownCount;
  return TRUE;
}
