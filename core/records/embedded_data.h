// Private data blocks that add-on tools keep with a design, one per tool id.
#pragma once

#include <cstdint>

struct DesignRecord;

struct EmbeddedDataBlock {
  EmbeddedDataBlock* next;
  int32_t length;
  uint8_t* data;  // owned; null when empty
  int32_t toolId;
};

// Keeps the data (ownership passes to the list) as the block of the tool id, replacing an older one.
// False (the data freed) when memory runs out.
bool StoreEmbeddedData(DesignRecord* design, uint8_t* data, int32_t length, int32_t toolId);
void FreeEmbeddedDataList(DesignRecord* design);
