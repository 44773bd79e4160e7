#include "pages/tool_option_dialogs.h"

#include "core/records/design.h"
#include "pages/testing/dialog_fixture.h"
#include "platform/base/msgbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

using casarix::testing::DialogDriver;

class ToolOptionsTest : public EngineDialogTest {
 protected:
  static int Run(int (*show)(), const std::function<void(DialogDriver&)>& script) {
    return static_cast<int>(casarix::testing::RunModal([show] { return (INT_PTR)show(); }, script));
  }
  const uint8_t* flags() const { return settings()->roofToolFlags; }
};

TEST_F(ToolOptionsTest, CurvedWallLengthIsKeptInItsRange) {
  struct Case {
    const char* typed;
    float stored;
  } const cases[] = {{"6", 12}, {"12", 12}, {"60", 60}, {"10000", 10000}, {"20000", 42}, {"-5", 12}};
  for (const Case& c : cases) {
    settings()->curvedWallValue = 42;
    int result = Run(ShowCurvedWallOptions, [&](DialogDriver& d) {
      EXPECT_EQ(d.Text(kOptionLength), "3'-6\"") << c.typed;
      d.Type(c.typed);
      d.Click(IDOK);
    });
    EXPECT_EQ(result, 1) << c.typed;
    EXPECT_FLOAT_EQ(settings()->curvedWallValue, c.stored) << c.typed;
  }
}

TEST_F(ToolOptionsTest, CancelChangesNothing) {
  settings()->curvedWallValue = 50;
  settings()->roofToolValue1624 = 18;
  SegmentOffsetSnapDistance(settings()) = 12;
  std::memset(settings()->roofToolFlags, 1, 4);
  for (int (*show)() : {ShowCurvedWallOptions, ShowFourPointRoofOptions, ShowThreePointRoofOptions,
                        ShowSegmentOffsetSnapDialog}) {
    int result = Run(show, [](DialogDriver& d) {
      d.Type("30");
      if (d.Item(kOptionNoSoffit)) d.Click(kOptionNoSoffit);
      if (d.Item(kOptionBaseSoffit)) d.Click(kOptionBaseSoffit);
      d.Click(IDCANCEL);
    });
    EXPECT_EQ(result, 0);
  }
  EXPECT_FLOAT_EQ(settings()->curvedWallValue, 50);
  EXPECT_FLOAT_EQ(settings()->roofToolValue1624, 18);
  EXPECT_FLOAT_EQ(SegmentOffsetSnapDistance(settings()), 12);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(flags()[i], 1) << i;
}

TEST_F(ToolOptionsTest, FourPointRoofBoxesFlipTheirFlags) {
  struct Case {
    const char* name;
    uint8_t start[4];  // soffits on, left, right, base
    int clicks[4];
    uint8_t end[4];
  } const cases[] = {
      {"nothing clicked", {1, 1, 1, 1}, {0}, {1, 1, 1, 1}},
      {"no soffit", {1, 1, 1, 1}, {kOptionNoSoffit}, {0, 1, 1, 1}},
      {"no soffit twice", {0, 1, 0, 1}, {kOptionNoSoffit, kOptionNoSoffit}, {0, 1, 0, 1}},
      {"each side", {1, 1, 0, 1}, {kOptionLeftSoffit, kOptionRightSoffit, kOptionBaseSoffit}, {1, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    std::memcpy(settings()->roofToolFlags, c.start, 4);
    settings()->roofToolValue1624 = 18;
    int result = Run(ShowFourPointRoofOptions, [&](DialogDriver& d) {
      EXPECT_EQ(d.Checked(kOptionNoSoffit), c.start[0] ? BST_UNCHECKED : BST_CHECKED) << c.name;
      EXPECT_EQ(d.Checked(kOptionLeftSoffit), c.start[1] ? BST_CHECKED : BST_UNCHECKED) << c.name;
      EXPECT_EQ(d.Checked(kOptionRightSoffit), c.start[2] ? BST_CHECKED : BST_UNCHECKED) << c.name;
      EXPECT_EQ(d.Checked(kOptionBaseSoffit), c.start[3] ? BST_CHECKED : BST_UNCHECKED) << c.name;
      EXPECT_EQ(d.Text(kOptionLength), "1'-6\"") << c.name;
      for (int id : c.clicks)
        if (id) d.Click(id);
      EXPECT_EQ(d.Checked(kOptionNoSoffit), c.end[0] ? BST_UNCHECKED : BST_CHECKED) << c.name;
      EXPECT_EQ(d.Checked(kOptionLeftSoffit), c.end[1] ? BST_CHECKED : BST_UNCHECKED) << c.name;
      EXPECT_EQ(d.Checked(kOptionRightSoffit), c.end[2] ? BST_CHECKED : BST_UNCHECKED) << c.name;
      EXPECT_EQ(d.Checked(kOptionBaseSoffit), c.end[3] ? BST_CHECKED : BST_UNCHECKED) << c.name;
      d.Click(IDOK);
    });
    EXPECT_EQ(result, 1) << c.name;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(flags()[i], c.end[i]) << c.name << " flag " << i;
  }
}

TEST_F(ToolOptionsTest, ThreePointRoofSharesTheSoffitFlagsAndDepth) {
  std::memset(settings()->roofToolFlags, 1, 4);
  int result = Run(ShowFourPointRoofOptions, [](DialogDriver& d) {
    d.Click(kOptionNoSoffit);  // soffits off
    d.Click(IDOK);
  });
  ASSERT_EQ(result, 1);
  result = Run(ShowThreePointRoofOptions, [](DialogDriver& d) {
    EXPECT_EQ(d.Checked(kOptionNoSoffit), BST_CHECKED);
    EXPECT_EQ(d.Item(kOptionLeftSoffit), nullptr);
    d.Type("24");
    d.Click(kOptionNoSoffit);  // back on
    d.Click(kOptionBaseSoffit);
    d.Click(IDOK);
  });
  ASSERT_EQ(result, 1);
  EXPECT_EQ(flags()[0], 1);
  EXPECT_EQ(flags()[3], 0);
  EXPECT_FLOAT_EQ(settings()->roofToolValue1624, 24);
  Run(ShowFourPointRoofOptions, [](DialogDriver& d) {
    EXPECT_EQ(d.Checked(kOptionNoSoffit), BST_UNCHECKED);
    EXPECT_EQ(d.Checked(kOptionBaseSoffit), BST_UNCHECKED);
    EXPECT_EQ(d.Text(kOptionLength), "2'-0\"");
    d.Click(IDCANCEL);
  });
}

TEST_F(ToolOptionsTest, SegmentOffsetIsStoredAsTyped) {
  SegmentOffsetSnapDistance(settings()) = 12;
  int result = Run(ShowSegmentOffsetSnapDialog, [](DialogDriver& d) {
    EXPECT_EQ(d.Text(kOptionOffset), "1'-0\"");
    d.Type("30");
    d.Click(IDOK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_FLOAT_EQ(SegmentOffsetSnapDistance(settings()), 30);
}

TEST_F(ToolOptionsTest, NoDesignNoDialog) {
  DesignRecord* design = ActiveDesign;
  ActiveDesign = nullptr;
  for (int (*show)() : {ShowCurvedWallOptions, ShowFourPointRoofOptions, ShowThreePointRoofOptions,
                        ShowSegmentOffsetSnapDialog})
    EXPECT_EQ(show(), 0);
  ActiveDesign = design;
}

// A soffit depth or a snap offset of 0 or below was stored as typed; the roof tools then built
// soffits of no or negative depth and the snap found points behind the segment's end.
TEST_F(ToolOptionsTest, ZeroOrNegativeSoffitDepthOrOffsetIsRefused) {
  struct Case {
    int (*show)();
    int field;
  } const cases[] = {{ShowFourPointRoofOptions, kOptionLength},
                     {ShowThreePointRoofOptions, kOptionLength},
                     {ShowSegmentOffsetSnapDialog, kOptionOffset}};
  for (const Case& c : cases) {
    settings()->roofToolValue1624 = 18;
    SegmentOffsetSnapDistance(settings()) = 12;
    for (const char* typed : {"0", "-4"}) {
      casarix::ClearBeepLog();
      bool stayedOpen = false;
      int result = Run(c.show, [&](DialogDriver& d) {
        d.Type(typed);
        d.Click(IDOK);
        stayedOpen = IsWindow(d.dialog()) && IsWindowVisible(d.dialog());
        d.Type("9");
        d.Click(IDOK);
      });
      EXPECT_TRUE(stayedOpen) << typed;
      EXPECT_EQ(casarix::BeepLog().size(), 1u) << typed;
      EXPECT_EQ(result, 1) << typed;
    }
    float stored = c.field == kOptionOffset ? SegmentOffsetSnapDistance(settings()) : settings()->roofToolValue1624;
    EXPECT_FLOAT_EQ(stored, 9);
  }
}

}  // namespace
