// Where object and outline-point records come from. Every record is a zeroed heap block
// (calloc) freed with free; the source can be replaced, so that tests can make memory run out
// at a chosen record and see that every caller cleans up (core/testing/failing_allocation.h).
#pragma once

#include <cstddef>

// Returns a zeroed block of `size` bytes, or null.
using RecordAllocator = void* (*)(std::size_t size);

// A zeroed block for one record from the source in force; null when memory runs out.
void* AllocateRecord(std::size_t size);

// Installs a source (null: back to calloc) and returns the one it replaces.
RecordAllocator SetRecordAllocator(RecordAllocator allocator);
