/*
 * Hands out memory blocks whose address doubles as the handle. One malloc allocation holds a
 * Header followed by the caller's bytes, and callers see only the address just past the header.
 * The other calls step back from that address through headerOf, which compares the magic word
 * before the size or lock count is used. The lock count is only reported by GlobalUnlock: a locked
 * block can still be resized or freed.
 */
#include "platform/base/globalmem.h"

#include "platform/base/errors.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint64_t kLive = 0x43415341524958ull;  // marks a live block
constexpr uint64_t kFreed = 0x46524545444d454dull;

// The alignment rounds the header's size up to a multiple of 16, so the bytes at h + 1 are aligned
// as well as malloc's result, up to 16.
struct alignas(16) Header {
  uint64_t magic;
  SIZE_T size;
  UINT locks;
};

Header* headerOf(LPCVOID block) {
  if (!block) return nullptr;
  // Reads the bytes in front of the address, so these must be readable even for a pointer that is
  // not a block.
  Header* h = reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(block)) - sizeof(Header));
  return h->magic == kLive ? h : nullptr;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  // Keeps the sum with the header size from wrapping around to a small allocation.
  if (bytes > SIZE_T(-1) / 2) return (SetLastError(ERROR_NOT_ENOUGH_MEMORY), nullptr);
  // A request for 0 bytes still gets one byte of room, while the recorded size stays 0.
  Header* h = static_cast<Header*>(malloc(sizeof(Header) + (bytes ? bytes : 1)));
  if (!h) return (SetLastError(ERROR_NOT_ENOUGH_MEMORY), nullptr);
  h->magic = kLive;
  h->size = bytes;
  h->locks = 0;
  if (flags & GMEM_ZEROINIT) memset(h + 1, 0, bytes);
  return h + 1;
}

HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags) {
  Header* h = headerOf(block);
  if (!h) return (SetLastError(ERROR_INVALID_HANDLE), nullptr);
  if (flags & GMEM_MODIFY) return block;
  if (bytes > SIZE_T(-1) / 2) return (SetLastError(ERROR_NOT_ENOUGH_MEMORY), nullptr);
  // Must be read before realloc, after which h may no longer be valid.
  SIZE_T old = h->size;
  Header* n = static_cast<Header*>(realloc(h, sizeof(Header) + (bytes ? bytes : 1)));
  if (!n) return (SetLastError(ERROR_NOT_ENOUGH_MEMORY), nullptr);
  n->size = bytes;
  // Growing from 1064 to 4000 bytes clears the 2936 bytes from offset 1064 on.
  if ((flags & GMEM_ZEROINIT) && bytes > old) memset(reinterpret_cast<char*>(n + 1) + old, 0, bytes - old);
  return n + 1;
}

LPVOID GlobalLock(HGLOBAL block) {
  Header* h = headerOf(block);
  if (!h) return (SetLastError(ERROR_INVALID_HANDLE), nullptr);
  ++h->locks;
  return block;
}

BOOL GlobalUnlock(HGLOBAL block) {
  Header* h = headerOf(block);
  if (!h) return (SetLastError(ERROR_INVALID_HANDLE), FALSE);
  // The count stops at 0, so a surplus unlock does not wrap it.
  if (h->locks) --h->locks;
  // Lets a caller tell FALSE for "no locks left" from FALSE for a bad handle.
  SetLastError(ERROR_SUCCESS);
  return h->locks ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  if (!block) return nullptr;
  Header* h = headerOf(block);
  if (!h) return (SetLastError(ERROR_INVALID_HANDLE), block);
  h->magic = kFreed;
  free(h);
  return nullptr;
}

SIZE_T GlobalSize(HGLOBAL block) {
  Header* h = headerOf(block);
  return h ? h->size : 0;
}

HGLOBAL GlobalHandle(LPCVOID pointer) { return headerOf(pointer) ? const_cast<LPVOID>(pointer) : nullptr; }
