/*
 * Hands out record memory through one process-wide function pointer, so installing another source
 * affects every later AllocateRecord call.
 */
#include "core/record_allocation.h"

#include <cstdlib>

namespace {

void* ZeroedBlock(std::size_t size) { return std::calloc(1, size); }

RecordAllocator Source = ZeroedBlock;

}  // namespace

void* AllocateRecord(std::size_t size) { return Source(size); }

RecordAllocator SetRecordAllocator(RecordAllocator allocator) {
  RecordAllocator previous = Source;
  Source = allocator ? allocator : ZeroedBlock;
  return previous;
}
