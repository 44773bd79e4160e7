// Where object and outline-point records come from and go back to. Every record is a zeroed heap
// block (calloc) freed with free; both ends can be replaced, so that tests can make memory run out
// at a chosen record and see that every caller cleans up (core/testing/failing_allocation.h), or
// keep a freed record's block and make the next record in it.
#pragma once

#include <cstddef>

// Returns a zeroed block of `size` bytes, or null.
using RecordAllocator = void* (*)(std::size_t size);

// Takes back a block a record was made in (never null).
using RecordReleaser = void (*)(void* block);

// A zeroed block for one record from the source in force; null when memory runs out.
void* AllocateRecord(std::size_t size);

// Gives a record's block back to where records go in force; null is ignored.
void ReleaseRecord(void* block);

// Installs a source (null: back to calloc) and returns the one it replaces.
RecordAllocator SetRecordAllocator(RecordAllocator allocator);

// Installs where records go back (null: back to free) and returns the one it replaces.
RecordReleaser SetRecordReleaser(RecordReleaser releaser);
