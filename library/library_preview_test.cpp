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
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

namespace fs = std::filesystem;

// A clock that really waits at every Sleep but counts only a hundredth of it: five seconds of the
// program's wait are eight minutes of real time, far beyond what a started program needs however
// loaded the machine is.
class PatientClock : public casarix::VirtualClock {
 public:
  PatientClock() : previous_(casarix::SetClock(this)) {}
  ~PatientClock() override { casarix::SetClock(previous_); }
  void sleepMs(DWORD ms) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    advance(ms / 100 + 1);
  }

 private:
  casarix::Clock* previous_;
};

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

}  // namespace
