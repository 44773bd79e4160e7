// Kernel handles: one table for files, searches and any other kernel object of the layer.
// Handle values are small integers that are never reused within a run, so a stale handle is
// refused instead of reaching another object. HFILE values are the same numbers.
#pragma once

#include "platform/wintypes.h"

#include <memory>

namespace casarix {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // Releases the object's resource; false when that failed (CloseHandle then fails too).
  virtual bool close() { return true; }
};

HANDLE AddKernelObject(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> FindKernelObject(HANDLE handle);
template <class T>
std::shared_ptr<T> FindKernelObjectAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(FindKernelObject(handle));
}
// Takes the object out of the table (it is released when the last user lets go).
std::shared_ptr<KernelObject> RemoveKernelObject(HANDLE handle);

inline HANDLE HandleFromHfile(HFILE f) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(f)); }
inline HFILE HfileFromHandle(HANDLE h) { return static_cast<HFILE>(reinterpret_cast<intptr_t>(h)); }

}  // namespace casarix

// Closes any kernel handle; ERROR_INVALID_HANDLE for one that is not open.
BOOL CloseHandle(HANDLE handle);
