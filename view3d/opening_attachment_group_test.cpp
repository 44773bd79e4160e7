// The group an opening's render items report as their host.
#include "view3d/trim_profiles.h"

#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "view3d/render_items.h"

#include <gtest/gtest.h>

namespace {

TEST(OpeningAttachmentGroupTest, CustomListsInTheirOrderThenThePartsThenTheRebuild) {
  ObjectRecord glazingGroup{}, partsGroup{}, bodyGroup{}, rebuilt{};
  ObjectRecord glazing{}, custom{}, body{}, loose{};
  glazing.parent = &glazingGroup;
  custom.parent = &partsGroup;
  body.parent = &bodyGroup;
  OpeningData d{};
  d.style = 512;
  d.partLists[0] = &loose;    // cut shapes: a first object without a parent is passed over
  d.partLists[1] = &custom;   // custom parts
  d.partLists[2] = &glazing;  // glazing: asked before the custom parts
  d.bodyParts = &body;
  ObjectRecord* const saved = CurrentRebuildObject;
  CurrentRebuildObject = &rebuilt;
  EXPECT_EQ(GetOpeningAttachmentGroup(&d), &glazingGroup);
  d.partLists[2] = nullptr;
  EXPECT_EQ(GetOpeningAttachmentGroup(&d), &partsGroup);
  d.style = 501;
  EXPECT_EQ(GetOpeningAttachmentGroup(&d), &bodyGroup) << "a plain door: its generated parts";
  body.parent = nullptr;
  EXPECT_EQ(GetOpeningAttachmentGroup(&d), &rebuilt);
  EXPECT_EQ(GetOpeningAttachmentGroup(nullptr), &rebuilt);
  CurrentRebuildObject = saved;
}

}  // namespace
