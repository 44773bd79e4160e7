// Gives a design the private block an add-on handed back in an exchange file, as Casarix keeps
// it with the design for the add-on's next start; a road uses it to hand the animator a house
// together with the paths of an earlier run:
//   addon_block <design file> <exchange file> <tool id> <design file to write>
// Exit status 1 (and what failed) when a file is not read or written, or the exchange file holds
// no block.
#include "core/design.h"
#include "files/design_file.h"
#include "files/embedded_data.h"
#include "files/exchange_file.h"
#include "platform/base/paths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: addon_block <design file> <exchange file> <tool id> <design file to write>\n");
    return 2;
  }
  const int32_t tool = std::atoi(argv[3]);
  DesignRecord* exchange = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = exchange;
  if (!ReadExchangeDesign(casarix::ToProgramPath(argv[2]).c_str(), tool)) {
    std::printf("exchange file refused\n");
    return 1;
  }
  const EmbeddedDataBlock* block = exchange->embeddedData;
  while (block && (block->toolId != tool || !block->data)) block = block->next;
  if (!block) {
    std::printf("no block of tool %d\n", tool);
    return 1;
  }
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = design;
  if (!ReadDesignFile(casarix::ToProgramPath(argv[1]).c_str())) {
    std::printf("design refused\n");
    return 1;
  }
  auto* data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(block->length)));
  std::memcpy(data, block->data, static_cast<size_t>(block->length));
  if (!StoreEmbeddedData(ActiveDesign, data, block->length, tool) ||
      !WriteDesignFile(casarix::ToProgramPath(argv[4]).c_str())) {
    std::printf("not written\n");
    return 1;
  }
  return 0;
}
