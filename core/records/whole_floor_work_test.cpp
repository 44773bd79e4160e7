#include "core/program/builder_steps.h"

#include "core/records/layer.h"
#include "core/testing/design_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<LayerRecord*> Done;
void Note(LayerRecord* floor) { Done.push_back(floor); }

}  // namespace

// Inside a scope the work is queued once per floor and done when the outermost scope closes; a
// floor freed meanwhile takes its work with it; outside a scope nothing is put off.
TEST(WholeFloorWorkTest, QueuedOncePerFloorDoneWhenTheOutermostScopeCloses) {
  ScopedActiveDesign active;
  LayerRecord* a = CreateLayer("A", 1, 1, nullptr);
  LayerRecord* b = CreateLayer("B", 1, 1, nullptr);
  LayerRecord* c = CreateLayer("C", 1, 1, nullptr);
  Done.clear();
  EXPECT_FALSE(PutOffWholeFloorWork(Note, a));
  {
    WholeFloorWorkScope outer;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(PutOffWholeFloorWork(Note, a));
    {
      WholeFloorWorkScope inner;
      EXPECT_TRUE(PutOffWholeFloorWork(Note, b));
      EXPECT_TRUE(PutOffWholeFloorWork(Note, c));
    }
    EXPECT_TRUE(Done.empty());
    FreeLayer(c);
  }
  EXPECT_EQ(Done, (std::vector<LayerRecord*>{a, b}));
  EXPECT_FALSE(PutOffWholeFloorWork(Note, a));
  FreeLayer(a);
  FreeLayer(b);
}
