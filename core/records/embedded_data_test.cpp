// The add-on data blocks a design keeps: one per tool id, the newest block of a tool in place of
// the older one; a program without add-on tools keeps none and still releases each block (the
// sanitizer pass shows a block kept nowhere).
#include "core/records/embedded_data.h"

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "core/records/design.h"
#include "core/program/program_profile.h"

namespace {

uint8_t* Block(uint8_t fill) {
  auto* data = static_cast<uint8_t*>(std::malloc(16));
  std::memset(data, fill, 16);
  return data;
}

class EmbeddedDataTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    kept_ = CurrentProgramProfile();
    ProgramProfile profile = kept_;
    profile.stream.addOnTools = GetParam();
    SetProgramProfile(profile);
    design_ = CreateDesignRecord(nullptr, nullptr);
  }
  void TearDown() override {
    FreeEmbeddedDataList(design_);
    DesignRecord* active = ActiveDesign;
    ActiveDesign = design_;
    FreeDesignRecord(design_);
    ActiveDesign = active == design_ ? nullptr : active;
    SetProgramProfile(kept_);
  }
  ProgramProfile kept_;
  DesignRecord* design_ = nullptr;
};

TEST_P(EmbeddedDataTest, KeepsOneBlockPerToolOnlyWithAddOnTools) {
  StoreEmbeddedData(design_, Block(1), 16, 131);
  StoreEmbeddedData(design_, Block(2), 16, 131);
  StoreEmbeddedData(design_, Block(3), 16, 133);
  int blocks = 0;
  for (EmbeddedDataBlock* b = design_->embeddedData; b; b = b->next) ++blocks;
  EXPECT_EQ(blocks, GetParam() ? 2 : 0);
  // Without a design the block is released all the same.
  StoreEmbeddedData(nullptr, Block(4), 16, 131);
}

INSTANTIATE_TEST_SUITE_P(AddOnTools, EmbeddedDataTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
