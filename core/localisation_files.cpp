#include "core/localisation_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/base/paths.h"

std::string HostPathOf(const char* path) { return path ? casarix::ResolvePath(path) : std::string(); }

HANDLE OpenFileForReading(const char* path) {
  if (!path || !*path) return INVALID_FILE;
  std::string host = HostPathOf(path);
  struct stat st;
  if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return INVALID_FILE;
  int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return INVALID_FILE;
  return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(fd) + 1);
}

long ReadOpenedFile(HANDLE file, void* buffer, unsigned long size) {
  if (file == INVALID_FILE || !file) return -1;
  int fd = static_cast<int>(reinterpret_cast<LONG_PTR>(file) - 1);
  for (;;) {
    ssize_t got = read(fd, buffer, size);
    if (got >= 0) return static_cast<long>(got);
    if (errno != EINTR) return -1;
  }
}

void CloseOpenedFile(HANDLE file) {
  if (file == INVALID_FILE || !file) return;
  close(static_cast<int>(reinterpret_cast<LONG_PTR>(file) - 1));
}
