/*
 * Keeps a design's tool data as a linked list searched by tool id. Storing takes the data over on
 * every path, so a caller must not use or free the pointer after the call, whatever the result.
 */
#include "core/records/embedded_data.h"
#include "core/program/profile/stream.h"

#include "core/records/design.h"

#include <cstdlib>

bool StoreEmbeddedData(DesignRecord* design, uint8_t* data, int32_t length, int32_t toolId) {
  // Without add-on tools their blocks are not kept: the block is released all the same.
  if (!design || !CurrentStreamProfile().addOnTools) {
    std::free(data);
    return false;
  }
  for (EmbeddedDataBlock* b = design->embeddedData; b; b = b->next) {
    if (b->toolId != toolId) continue;
    std::free(b->data);
    b->data = data;
    // Null data keeps the block but forces length 0, whatever was passed.
    b->length = data ? length : 0;
    return true;
  }
  auto* block = static_cast<EmbeddedDataBlock*>(std::calloc(1, sizeof(EmbeddedDataBlock)));
  if (!block) {
    std::free(data);
    return false;
  }
  block->data = data;
  block->length = data ? length : 0;
  block->toolId = toolId;
  EmbeddedDataBlock** tail = &design->embeddedData;
  while (*tail) tail = &(*tail)->next;
  *tail = block;
  return true;
}

void FreeEmbeddedDataList(DesignRecord* design) {
  if (!design) return;
  for (EmbeddedDataBlock* b = design->embeddedData; b;) {
    // The link is read before the free because it lies inside the block.
    EmbeddedDataBlock* next = b->next;
    std::free(b->data);
    std::free(b);
    b = next;
  }
  design->embeddedData = nullptr;
}
