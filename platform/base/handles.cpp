/*
 * Keeps kernel objects in a map from number to shared pointer, with one mutex guarding both the
 * map and the next number. Callers add an object, look it up by handle and finally remove it
 * through CloseHandle.
 */
#include "platform/base/handles.h"

#include "platform/base/errors.h"

#include <map>
#include <mutex>

namespace casarix {
namespace {

std::mutex tableMutex;
// Built on first use, so it is ready even for objects added during static initialisation. Callers
// hold tableMutex.
std::map<intptr_t, std::shared_ptr<KernelObject>>& table() {
  static std::map<intptr_t, std::shared_ptr<KernelObject>> t;
  return t;
}
// Starting above 0 means a null handle finds nothing.
intptr_t nextId = 0x100;

}  // namespace

HANDLE AddKernelObject(std::shared_ptr<KernelObject> object) {
  std::lock_guard lock(tableMutex);
  intptr_t id = nextId++;
  table()[id] = std::move(object);
  return reinterpret_cast<HANDLE>(id);
}

std::shared_ptr<KernelObject> FindKernelObject(HANDLE handle) {
  std::lock_guard lock(tableMutex);
  auto it = table().find(reinterpret_cast<intptr_t>(handle));
  // The returned copy shares ownership, so the object survives a removal by another thread.
  return it == table().end() ? nullptr : it->second;
}

std::shared_ptr<KernelObject> RemoveKernelObject(HANDLE handle) {
  std::lock_guard lock(tableMutex);
  auto it = table().find(reinterpret_cast<intptr_t>(handle));
  if (it == table().end()) return nullptr;
  std::shared_ptr<KernelObject> object = std::move(it->second);
  table().erase(it);
  return object;
}

}  // namespace casarix

BOOL CloseHandle(HANDLE handle) {
  // The entry goes first and close() runs outside the lock, so the handle is invalid afterwards
  // even when close() fails.
  std::shared_ptr<casarix::KernelObject> object = casarix::RemoveKernelObject(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return object->close() ? TRUE : FALSE;
}
