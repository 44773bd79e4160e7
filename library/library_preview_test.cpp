// The preview maker: the real Rendprobe started from a program folder of the test's own rescales a
// picture and reports back; a missing program and one that never answers are told once; input
// queued during the wait is still there afterwards. Time runs on a virtual clock.
#include "library/library_preview.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/testing/program_folder.h"
#include "files/image_files.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/clock.h"
#include "platform/base/testing/patient_clock.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/image/image.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

namespace fs = std::filesystem;

using casarix::testing::PatientClock;

class LibraryPreviewTest : public plan_testing::PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    TheProgram().frame = frame_;
    saved_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(saved_);
    TheProgram().frame = nullptr;
    PlanTest::TearDown();
  }
  static fs::path Disk(const std::string& name) {
    return casarix::ResolvePath(casarix::GetProgramFolder() + "\\" + name);
  }
  static std::string Program(const std::string& name) { return casarix::GetProgramFolder() + "\\" + name; }
  static void WritePicture(const std::string& name, int width, int height) {
    RgbImage image;
    ASSERT_TRUE(ImgAllocate(&image, width, height, nullptr));
    ASSERT_TRUE(ImgWriteFile(Disk(name).c_str(), ImgFormat::Bmp, image));
  }
  casarix::MessageBoxAnswerer saved_;
};

TEST_F(LibraryPreviewTest, RendprobeRescalesThePictureAndTellsTheProgram) {
  ScopedProgramFolder folder;
  fs::create_symlink(CASARIX_RENDPROBE_PATH, Disk("Rendprobe"));
  WritePicture("Oak.qtx", 300, 200);
  PostMessage(frame_, WM_KEYDOWN, 'A', 0);
  PatientClock clock;
  EXPECT_TRUE(MakeLibraryPreview(Program("Oak.qtx").c_str(), Program("Oak.qtx").c_str(), 3, false));
  int32_t w = 0, h = 0;
  ASSERT_TRUE(GetBmpImageSize(Program("Oak.qtx").c_str(), &w, &h));
  EXPECT_EQ(w, 256);
  EXPECT_EQ(h, 256);
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
  MSG m;
  EXPECT_TRUE(PeekMessage(&m, frame_, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) << "queued input survives the wait";
}

TEST_F(LibraryPreviewTest, AMissingOrSilentPreviewMakerIsToldOnce) {
  ScopedProgramFolder folder;
  WritePicture("Oak.qtx", 300, 200);
  casarix::ScopedVirtualClock clock;
  EXPECT_FALSE(MakeLibraryPreview(Program("Oak.qtx").c_str(), Program("Oak.qtx").c_str(), 3, false));
  ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
  EXPECT_EQ(casarix::MessageBoxLog()[0].text, kLibraryPreviewError);
  EXPECT_EQ(clock.nowMs(), 0u) << "nothing was waited for";
  // A Rendprobe that never answers: the note stays up for five seconds, then the same message.
  std::ofstream(Disk("Rendprobe")) << "#!/bin/sh\nexit 0\n";
  ::chmod(Disk("Rendprobe").c_str(), 0755);
  casarix::ClearMessageBoxLog();
  EXPECT_FALSE(MakeLibraryPreview(Program("Oak.qtx").c_str(), Program("Oak.qtx").c_str(), 3, false));
  ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
  EXPECT_EQ(casarix::MessageBoxLog()[0].text, kLibraryPreviewError);
  EXPECT_GT(clock.nowMs(), 5000u);
  int32_t w = 0, h = 0;
  ASSERT_TRUE(GetBmpImageSize(Program("Oak.qtx").c_str(), &w, &h));
  EXPECT_EQ(w, 300) << "the picture as it was";
  // A path holding the separator is refused, never cut.
  casarix::ClearMessageBoxLog();
  EXPECT_FALSE(MakeLibraryPreview(Program("a*b.qtx").c_str(), Program("Oak.qtx").c_str(), 3, false));
  EXPECT_EQ(casarix::MessageBoxLog().size(), 1u);
}

// Mode 2 finishes an object's preview: whatever size the capture had, 128 x 128. Mode 3 keeps its
// own size beside it.
TEST_F(LibraryPreviewTest, RendprobeScalesEachModeToItsSize) {
  ScopedProgramFolder folder;
  fs::create_symlink(CASARIX_RENDPROBE_PATH, Disk("Rendprobe"));
  const struct {
    int16_t mode;
    int width, height, side;
  } cases[] = {{2, 400, 400, 128}, {2, 50, 50, 128}, {3, 300, 200, 256}};
  for (const auto& c : cases) {
    WritePicture("Chair.qpv", c.width, c.height);
    PatientClock clock;
    EXPECT_TRUE(MakeLibraryPreview(Program("Chair.qpv").c_str(), Program("Chair.qpv").c_str(), c.mode, false));
    int32_t w = 0, h = 0;
    ASSERT_TRUE(GetBmpImageSize(Program("Chair.qpv").c_str(), &w, &h));
    EXPECT_EQ(w, c.side) << "mode " << c.mode;
    EXPECT_EQ(h, c.side) << "mode " << c.mode;
    // A 24-bit BMP: 54 header bytes and rows of 3 bytes a pixel padded to 4.
    EXPECT_EQ(fs::file_size(Disk("Chair.qpv")), 54u + static_cast<uintmax_t>((3 * c.side + 3) / 4 * 4) * c.side);
  }
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
}

// Rendprobe used to be started through a joined command line; a path with blanks, quotes or a
// leading "-" now reaches it as part of one argument, in the program folder, unchanged.
TEST_F(LibraryPreviewTest, RendprobeIsStartedWithItsArgumentAsItIs) {
  ScopedProgramFolder folder;
  std::ofstream(Disk("Rendprobe")) << "#!/bin/sh\nexit 0\n";
  ::chmod(Disk("Rendprobe").c_str(), 0755);
  casarix::ScopedVirtualClock clock;
  casarix::SpawnRecorder recorder;
  const std::string odd = Program("-my \"best\" chair.qpv");
  EXPECT_FALSE(MakeLibraryPreview(odd.c_str(), odd.c_str(), 2, false)) << "the stub never answers";
  const std::vector<casarix::SpawnRequest> starts = recorder.requests();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].program, Disk("Rendprobe").string());
  ASSERT_EQ(starts[0].args.size(), 1u);
  EXPECT_EQ(starts[0].args[0], odd + "*" + odd + "*2*0");
  EXPECT_EQ(starts[0].folder, casarix::ResolvePath(casarix::GetProgramFolder()));
  EXPECT_EQ(casarix::MessageBoxLog().size(), 1u) << "the silence is told once";
}

}  // namespace
