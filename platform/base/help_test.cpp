#include "platform/base/help.h"

#include "platform/base/msgbox.h"
#include "platform/base/process.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

using namespace casarix;

namespace {

TEST(Help, OpensTheHtmlExportBesideTheHelpFile) {
  TempFolder tf;
  tf.write("Help/Tarvo/index.html", "i");
  tf.write("Help/Tarvo/Pages/Wall.html", "w");
  tf.write("secret.html", "s");
  tf.write("Help/Tarvo/context.map",
           "# context numbers\r\n100 pages/wall.html\r\n0x65 Pages\\Wall.html\r\n102 ../../secret.html\r\n"
           "103 pages/missing.html\r\n\r\n104\r\n");
  const std::string chm = tf.program("help\\TARVO.chm");
  const std::string index = tf.disk("Help/Tarvo/index.html");
  const std::string wall = tf.disk("Help/Tarvo/Pages/Wall.html");
  struct Case {
    std::string file;
    UINT command;
    DWORD_PTR data;
    std::string page;  // empty: nothing opens
  } cases[] = {
      {chm, HH_DISPLAY_TOC, 0, index},
      {chm, HH_DISPLAY_INDEX, 0, index},
      {chm + "::/intro.htm>main", HH_DISPLAY_TOC, 0, index},
      {chm, HH_HELP_CONTEXT, 100, wall},
      {chm, HH_HELP_CONTEXT, 101, wall},
      {chm, HH_HELP_CONTEXT, 102, index},  // outside the export: refused
      {chm, HH_HELP_CONTEXT, 103, index},
      {chm, HH_HELP_CONTEXT, 104, index},
      {chm, HH_HELP_CONTEXT, 7, index},
      {chm, HH_CLOSE_ALL, 0, ""},
      {tf.program("Tutorials\\Tutorials.chm"), HH_HELP_CONTEXT, 100, ""},
  };
  for (const Case& c : cases) {
    SpawnRecorder recorder;
    ClearMessageBoxLog();
    HWND shown = HtmlHelp(nullptr, c.file.c_str(), c.command, c.data);
    auto requests = recorder.requests();
    if (c.page.empty()) {
      EXPECT_EQ(shown, nullptr) << c.file << " " << c.command;
      EXPECT_TRUE(requests.empty());
      // A request for help of a file without an export says which file is missing.
      if (c.command == HH_CLOSE_ALL) {
        EXPECT_EQ(MessageBoxLogSize(), 0u);
      } else {
        ASSERT_EQ(MessageBoxLogSize(), 1u);
        EXPECT_EQ(MessageBoxLog()[0].text,
                  "The help file \"" + tf.disk("Tutorials/Tutorials.chm") + "\" is not installed, so its help cannot be shown.");
      }
      continue;
    }
    EXPECT_EQ(MessageBoxLogSize(), 0u);
    EXPECT_NE(shown, nullptr) << c.file << " " << c.command << " " << c.data;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].program, "xdg-open");
    EXPECT_EQ(requests[0].args, std::vector<std::string>{c.page}) << c.data;
  }
  SpawnRecorder recorder;
  EXPECT_TRUE(WinHelp(nullptr, tf.program("help\\tarvo.hlp").c_str(), HELP_CONTEXT, 100));
  ClearMessageBoxLog();
  EXPECT_FALSE(WinHelp(nullptr, tf.program("help\\other.hlp").c_str(), HELP_CONTENTS, 0));
  EXPECT_EQ(MessageBoxLogSize(), 1u);
  EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_QUIT, 0));
  ASSERT_EQ(recorder.requests().size(), 1u);
  EXPECT_EQ(recorder.requests()[0].args.at(0), wall);
}

}  // namespace
