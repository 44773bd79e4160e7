// Global memory blocks. A handle is the block's address, so GlobalLock returns the handle itself
// and GPTR blocks can be used directly; the size and lock count sit in front of the block.
#pragma once

#include "platform/wintypes.h"

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_MODIFY = 0x0080;  // GlobalReAlloc: change flags only (nothing to change here)
inline constexpr UINT GMEM_SHARE = 0x2000;
inline constexpr UINT GMEM_DDESHARE = 0x2000;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// NULL with ERROR_NOT_ENOUGH_MEMORY when the block cannot be had.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block may move: use the returned handle (NULL on failure, the old block kept).
// GMEM_ZEROINIT clears the bytes added when growing.
HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);  // TRUE while still locked
HGLOBAL GlobalFree(HGLOBAL block);  // NULL on success, the handle back when it is not a block
SIZE_T GlobalSize(HGLOBAL block);   // 0 for something that is not a block
HGLOBAL GlobalHandle(LPCVOID pointer);
