// Casarix's Scalekit command: the design written to "\Casarix.TMP" in the program folder and
// Scalekit started from there with that path, here a stand-in program that notes its arguments.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "shell/testing/program_run.h"

namespace {

class ScalekitHandOverTest : public casarix::testing::ProgramRunTest {};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ScalekitHandOverTest, WritesTheDesignAndStartsScalekitWithItsPath) {
  const std::string noted = folder_.disk("started.txt");
  folder_.write("scalekit", "#!/bin/sh\nprintf '%s' \"$*\" > \"$(dirname \"$0\")/started.tmp\"\n"
                            "mv \"$(dirname \"$0\")/started.tmp\" \"$(dirname \"$0\")/started.txt\"\n");
  std::filesystem::permissions(folder_.disk("scalekit"), std::filesystem::perms::owner_all);
  InProgram([&](HWND frame) {
    ASSERT_NE(ActiveSettings(), nullptr);
    ActiveSettings()->modified = 1;
    SendMessage(frame, WM_COMMAND, kCmdFileScalekit, 0);
    // The copy is no save: the design still counts as changed.
    EXPECT_EQ(ActiveSettings()->modified, 1);
  });
  // The stand-in runs on its own; a start that never came shows as this wait's end.
  for (int i = 0; i < 600 && !std::filesystem::exists(noted); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The design's copy named where it lies, as the system writes its path.
  EXPECT_EQ(ReadAll(noted), folder_.disk("Casarix.TMP"));
  const std::string copy = ReadAll(folder_.disk("Casarix.TMP"));
  EXPECT_GT(copy.size(), 100u);
  // Only the close question of the changed design was asked; no start failure was told.
  for (const casarix::MessageBoxRecord& box : casarix::MessageBoxLog())
    EXPECT_EQ(box.text, "Save changes before closing?");
}

}  // namespace
