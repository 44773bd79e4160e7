/*
 * Forwards each record allocation and release to a replaceable process-wide function pointer;
 * whoever swaps one must keep the pair matched, since a block goes to the releaser in force when
 * it is released, not when it was made.
 */
#include "core/records/record_allocation.h"

#include <cstdlib>

namespace {

void* ZeroedBlock(std::size_t size) { return std::calloc(1, size); }
void FreedBlock(void* block) { std::free(block); }

RecordAllocator Source = ZeroedBlock;
RecordReleaser Sink = FreedBlock;

}  // namespace

void* AllocateRecord(std::size_t size) { return Source(size); }

void ReleaseRecord(void* block) {
  if (block) Sink(block);
}

RecordAllocator SetRecordAllocator(RecordAllocator allocator) {
  RecordAllocator previous = Source;
  Source = allocator ? allocator : ZeroedBlock;
  return previous;
}

RecordReleaser SetRecordReleaser(RecordReleaser releaser) {
  RecordReleaser previous = Sink;
  Sink = releaser ? releaser : FreedBlock;
  return previous;
}
