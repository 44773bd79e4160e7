#include "shell/design_file_open.h"

#include "core/program/command_ids.h"
#include "core/records/settings_block.h"
#include "core/testing/object_fixture.h"
#include "files/design_file.h"
#include "files/testing/be_bytes.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/ui/app.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "services/frame_link.h"
#include "shell/plan_tabs.h"
#include "services/status_bar.h"
#include "shell/testing/stand_in_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using casarix::ScopedMessageBoxScript;
using casarix::TempFolder;

class DesignFileOpenTest : public ObjectTest {
 protected:
  std::string Path(const char* name = "house.qro") const { return folder_.program(name); }
  bool Save(const char* name = "house.qro") { return WriteDesignFile(Path(name).c_str()); }
  bool Open(const char* name = "house.qro") { return ReadDesignFile(Path(name).c_str()); }

  TempFolder folder_;
};

// Opening a design ends in the plan view of the frame, with the screen colours of the
// preferences, the floor-plan tab and clean status bars, whatever the file held.
TEST_F(DesignFileOpenTest, OpeningResetsTheFrameAroundTheDesign) {
  StandInFrame frame;
  ASSERT_NE(frame.window(), nullptr);
  const RGB16 preferred = settings()->BackgroundColor;
  settings()->BackgroundColor = {1, 2, 3};
  ASSERT_TRUE(Save());
  StatusDotsCount = 5;
  StatusLastDotsTime = 77;
  CurrentPlanTab = 3;
  ASSERT_TRUE(Open());
  EXPECT_EQ(StandInFrame::Commands(), std::vector<int>{kCmdViewPlan});
  EXPECT_EQ(settings()->BackgroundColor.red, preferred.red);
  EXPECT_EQ(settings()->BackgroundColor.blue, preferred.blue);
  EXPECT_EQ(CurrentPlanTab, 1);
  EXPECT_EQ(StatusDotsCount, 0);
  EXPECT_EQ(StatusLastDotsTime, 0u);
}

TEST_F(DesignFileOpenTest, ConversionNoticeShowsItsTextsAndGoes) {
  ASSERT_EQ(casarix::PlatformInit(), 0);  // the window layer with its control classes
  HWND notice = ShowFileConversionDialog();
  ASSERT_NE(notice, nullptr);
  char text[256] = {};
  GetWindowText(notice, text, sizeof text);
  EXPECT_STREQ(text, "File Conversion In Progress...");
  HWND body = GetDlgItem(notice, kConversionTextId);
  ASSERT_NE(body, nullptr);
  GetWindowText(body, text, sizeof text);
  EXPECT_STREQ(text, kConversionText);
  EndFileConversionDialog(notice);
  EXPECT_FALSE(IsWindow(notice));
  EndFileConversionDialog(nullptr);
  // A 10700 file puts it up while it is read and takes it down before the open returns: its
  // header, settings block and the three floors, without objects or add-on data.
  BeBytes file;
  const uint32_t size = SettingsBlockSize(10700);
  file.i32(10700).i16(2).i32(size).raw(settings(), size);
  for (const char* floorName : {"First Floor", "Second Floor", "Third Floor"}) {
    char name[256] = {};
    std::strcpy(name, floorName);
    file.i16(100).raw(name, 256).u8(1).u8(std::strcmp(floorName, "First Floor") == 0).f32(96.0f);
  }
  file.i16(400).i16(602);
  const std::vector<uint8_t> bytes = file.bytes();
  folder_.write("old.qro", std::string(bytes.begin(), bytes.end()));
  ScopedMessageBoxScript boxes;
  ASSERT_TRUE(OpenDesignFileWithNotice(Path("old.qro").c_str()));
  EXPECT_EQ(FindWindow(nullptr, "File Conversion In Progress..."), nullptr);
}

}  // namespace
