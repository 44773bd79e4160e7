#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "apps/reelrun/program/command_line.h"
#include "apps/reelrun/editor/player_window.h"
#include "apps/reelrun/files/tutorial_content.h"
#include "platform/ui/testing/help_book_fixture.h"
#include "platform/ui/help_viewer.h"
#include "platform/base/clock.h"
#include "platform/base/help.h"
#include "platform/base/help_book.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/image/avi.h"
#include "platform/image/testing/image_fixtures.h"
#include "platform/ui/testing/ui_fixture.h"

namespace {

// The lines the suite's programs start the player with, as each writes it.
TEST(ReelrunCommandLineTest, TakesTheLinesTheSuiteStartsItWith) {
  struct Case {
    const char* what;
    const char* tail;
    bool play, maximised;
    const char* video;
  } cases[] = {
      {"a tutorial's video: the path has no closing quote", "/M /S \"C:\\Program Files\\Tarvo\\Videos\\Drawing Walls.AVI",
       true, true, "C:\\Program Files\\Tarvo\\Videos\\Drawing Walls.AVI"},
      {"a tool's video tutorial", "/M /S \"C:\\Program Files\\Tarvo\\Videos\\Tool7514.AVI\"", true, true,
       "C:\\Program Files\\Tarvo\\Videos\\Tool7514.AVI"},
      {"the animator's video after an export", "/R \"\\home\\ann\\Tarvo\\plugins\\Davurezi\\walk through.avi\"", true,
       false, "\\home\\ann\\Tarvo\\plugins\\Davurezi\\walk through.avi"},
      {"the animator's disk path as its own argument", "/R /home/ann/My Videos/walk.avi", true, false,
       "/home/ann/My Videos/walk.avi"},
      {"by hand, a path alone", "walk.avi", false, false, "walk.avi"},
      {"switches in small letters, blanks around", "  /m   /s  \"a b.avi\"  ", true, true, "a b.avi"},
      {"a path that starts like a switch", "/Videos/walk.avi", false, false, "/Videos/walk.avi"},
      {"no video", "/R", true, false, ""},
      {"nothing", "", false, false, ""},
  };
  for (const Case& c : cases) {
    const ReelrunOptions options = ParseReelrunCommandLine(c.tail);
    EXPECT_EQ(options.playAtOnce, c.play) << c.what;
    EXPECT_EQ(options.maximised, c.maximised) << c.what;
    EXPECT_EQ(options.video, c.video) << c.what;
  }
  EXPECT_EQ(ParseReelrunCommandLine("/Q \"a.avi\" more").ignored, "/Q more");
}

TEST(ReelrunCommandLineTest, TheTimeTextCountsTenthsAndFrames) {
  EXPECT_EQ(PlayerTimeText(0, 94, 15), "0:00.0 / 0:06.2   frame 1 of 94");
  EXPECT_EQ(PlayerTimeText(12, 94, 15), "0:00.8 / 0:06.2   frame 13 of 94");
  EXPECT_EQ(PlayerTimeText(930, 1000, 10), "1:33.0 / 1:40.0   frame 931 of 1000");
}

// The tutorials the build draws: each video the Tutorials popup names and each wall tool's video
// is one the player can play (15 frames a second), the walls appear in it as it goes on, and the
// step-by-step command finds its page.
TEST(ReelrunTutorialsTest, TheDrawnTutorialsPlayAndTheMenuFindsThem) {
  casarix::PlatformInit();
  casarix::TempFolder folder;
  std::string error;
  ASSERT_TRUE(WriteTutorialContent(folder.disk(), &error)) << error;
  const std::string menu = folder.program("Tutorials\\TarvoTutorMenu.ini");
  ASSERT_EQ(GetPrivateProfileInt("TUTORIALS", "TutorialsCount", 0, menu.c_str()), 1u);
  EXPECT_EQ(GetPrivateProfileInt("TUTORIALS", "1TutHelpID", 0, menu.c_str()), 6100u);
  char video[256] = "";
  GetPrivateProfileString("TUTORIALS", "1TutVideoFileName", "", video, sizeof video, menu.c_str());
  for (const std::string& file : {std::string(video), std::string("Tool7050.AVI"), std::string("Tool7052.AVI")}) {
    SCOPED_TRACE(file);
    auto reader = AviReader::Open(folder.disk("Videos/" + file), &error);
    ASSERT_NE(reader, nullptr) << error;
    EXPECT_DOUBLE_EQ(reader->framesPerSecond(), 15.0);
    EXPECT_GT(reader->frameCount(), 30u);
    RgbImage first, last;
    ASSERT_TRUE(reader->ReadFrame(0, &first, &error)) << error;
    ASSERT_TRUE(reader->ReadFrame(reader->frameCount() - 1, &last, &error)) << error;
    // The exterior walls' line across the top of the plan; the interior wall's down its middle.
    const POINT onWall = file == "Tool7052.AVI" ? POINT{160, 120} : POINT{160, 60};
    auto dark = [&](const RgbImage& frame) {  // the wall's dark outline across the line
      for (int d = -6; d <= 6; ++d) {
        const bool across = file == "Tool7052.AVI";
        const uint8_t* rgb = frame.row(onWall.y + (across ? 0 : d)) + 3 * (onWall.x + (across ? d : 0));
        if (rgb[0] < 100) return true;
      }
      return false;
    };
    EXPECT_FALSE(dark(first)) << "no wall before the cursor draws it";
    EXPECT_TRUE(dark(last)) << "the wall drawn by the end";
  }
  // The step-by-step page of each tutorial of the description file is at its help context.
  casarix::HelpRequest request;
  std::string message;
  ASSERT_TRUE(casarix::ResolveHelpRequest(nullptr, folder.program("Tutorials\\Tutorials.chm"), HH_HELP_CONTEXT,
                                          (DWORD_PTR)GetPrivateProfileInt("TUTORIALS", "1TutHelpID", 0,
                                                                          folder.program("Tutorials\\TarvoTutorMenu.ini").c_str()),
                                          &request, &message))
      << message;
  EXPECT_EQ(request.page, "walls.html");
  EXPECT_NE(request.book->pages.at("walls.html").find("<h1>Drawing Walls</h1>"), std::string::npos);
}

class ReelrunTest : public casarix::testing::UiTest {
 protected:
  void TearDown() override {
    if (player_) DestroyWindow(player_);
    casarix::testing::UiTest::TearDown();
  }
  HWND Start(const std::string& video, bool play) {
    ReelrunOptions options;
    options.video = casarix::ToProgramPath(video);
    options.playAtOnce = play;
    player_ = StartPlayer(nullptr, options);
    casarix::testing::Pump();
    return player_;
  }
  // The window shows the frame: the middle of each of a few of its pixels, where the picture
  // is drawn enlarged in the middle of the area above the strip.
  void ExpectShown(const RgbImage& picture) {
    RECT client;
    GetClientRect(player_, &client);
    const int areaWidth = client.right, areaHeight = client.bottom - 34;
    const double scale = std::min(double(areaWidth) / picture.width, double(areaHeight) / picture.height);
    const int left = (areaWidth - int(picture.width * scale)) / 2, top = (areaHeight - int(picture.height * scale)) / 2;
    HDC dc = GetDC(player_);
    for (const POINT at : {POINT{0, 0}, POINT{picture.width / 2, picture.height / 2}, POINT{picture.width - 1, picture.height - 1},
                           POINT{7, 9}}) {
      const uint8_t* rgb = picture.row(at.y) + 3 * at.x;
      const COLORREF seen = GetPixel(dc, left + int((at.x + 0.5) * scale), top + int((at.y + 0.5) * scale));
      EXPECT_EQ(seen, RGB(rgb[0], rgb[1], rgb[2])) << "pixel " << at.x << ", " << at.y;
    }
    ReleaseDC(player_, dc);
  }
  HWND player_ = nullptr;
};

// Each kind of video the suite writes plays at its frame rate on the platform clock: paused on
// its first frame when it opens, one frame further at each frame's time, nothing new before it,
// and stopped on its last frame; every frame shown is the one ffmpeg decodes.
TEST_F(ReelrunTest, PlaysEachKindOfVideoFrameByFrameAtItsRate) {
  for (const imgtest::VideoFixture& video : imgtest::kVideoFixtures) {
    SCOPED_TRACE(video.file);
    casarix::ScopedVirtualClock clock(5000);
    ASSERT_NE(Start(imgtest::FixturePath(video.file), false), nullptr);
    PlayerView view = ViewOfPlayer(player_);
    ASSERT_TRUE(view.open);
    EXPECT_EQ(view.frames, size_t(video.frames));
    EXPECT_DOUBLE_EQ(view.framesPerSecond, video.framesPerSecond);
    EXPECT_FALSE(view.playing);
    EXPECT_EQ(view.frame, 0u);
    EXPECT_EQ(imgtest::DifferenceFromFfmpegFrame(video, 0, *view.picture), "");
    ExpectShown(*view.picture);
    char title[256];
    GetWindowText(player_, title, sizeof title);
    EXPECT_EQ(std::string(title), std::string("Reelrun - ") + video.file);
    clock.advance(1000);
    casarix::testing::Pump();
    EXPECT_EQ(ViewOfPlayer(player_).frame, 0u) << "paused, time moves nothing";

    PlayVideo(player_);
    const uint64_t frameMs = uint64_t(1000.0 / video.framesPerSecond) + 1;
    clock.advance(frameMs / 2);
    casarix::testing::Pump();
    EXPECT_EQ(ViewOfPlayer(player_).frame, 0u) << "half a frame's time";
    clock.advance(frameMs - frameMs / 2);
    for (int k = 1; k < video.frames; ++k) {
      casarix::testing::Pump();
      view = ViewOfPlayer(player_);
      EXPECT_EQ(view.frame, size_t(k));
      EXPECT_EQ(imgtest::DifferenceFromFfmpegFrame(video, k, *view.picture), "") << "frame " << k;
      ExpectShown(*view.picture);
      clock.advance(frameMs);
    }
    casarix::testing::Pump();
    EXPECT_FALSE(ViewOfPlayer(player_).playing) << "it stops at the last frame";
    EXPECT_EQ(ViewOfPlayer(player_).frame, size_t(video.frames - 1));
    // Play at the end starts again from the first frame.
    PlayVideo(player_);
    EXPECT_EQ(ViewOfPlayer(player_).frame, 0u);
    DestroyWindow(player_);
    player_ = nullptr;
  }
}

// The slider moves the video: a drag shows the frame it is on, playing goes on from there, and
// late ticks skip the frames that are past.
TEST_F(ReelrunTest, TheSliderChoosesTheFrameAndPlayingGoesOnFromIt) {
  const imgtest::VideoFixture& video = imgtest::kVideoFixtures[0];  // 10 frames a second
  casarix::ScopedVirtualClock clock(5000);
  ASSERT_NE(Start(imgtest::FixturePath(video.file), true), nullptr);
  EXPECT_TRUE(ViewOfPlayer(player_).playing) << "asked to play at once";
  HWND slider = GetDlgItem(player_, kPositionSlider);
  EXPECT_EQ(SendMessage(slider, TBM_GETRANGEMAX, 0, 0), video.frames - 1);
  clock.advance(20);
  SendMessage(slider, TBM_SETPOS, TRUE, 1);
  SendMessage(player_, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 1), LPARAM(slider));
  EXPECT_EQ(ViewOfPlayer(player_).frame, 1u);
  EXPECT_EQ(imgtest::DifferenceFromFfmpegFrame(video, 1, *ViewOfPlayer(player_).picture), "");
  clock.advance(90);
  casarix::testing::Pump();
  EXPECT_EQ(ViewOfPlayer(player_).frame, 1u) << "the drag's frame has its whole time";
  clock.advance(10);
  casarix::testing::Pump();
  EXPECT_EQ(ViewOfPlayer(player_).frame, 2u) << "one frame's time after the drag";
  EXPECT_TRUE(ViewOfPlayer(player_).playing);
  EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 2) << "the slider follows the video";
  // Keys: Space pauses, Left steps back, Home goes to the start.
  SendMessage(player_, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_FALSE(ViewOfPlayer(player_).playing);
  SendMessage(player_, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(ViewOfPlayer(player_).frame, 1u);
  SendMessage(player_, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(ViewOfPlayer(player_).frame, 0u);
  char text[256];
  GetDlgItemText(player_, kTimeText, text, sizeof text);
  EXPECT_EQ(std::string(text), "0:00.0 / 0:00.4   frame 1 of 4");
  GetDlgItemText(player_, kPlayButton, text, sizeof text);
  EXPECT_EQ(std::string(text), "Play");
  // A tick late by three frames shows the frame that is due.
  SendMessage(player_, WM_COMMAND, MAKEWPARAM(kPlayButton, BN_CLICKED), 0);
  GetDlgItemText(player_, kPlayButton, text, sizeof text);
  EXPECT_EQ(std::string(text), "Pause");
  clock.advance(250);
  casarix::testing::Pump();
  EXPECT_EQ(ViewOfPlayer(player_).frame, 2u);
}

// A file that is no video the player can show gets a message that names it and says why; the
// player stays open without a video, or with the video it had.
// F1 did nothing in the player: it opens Reelrun's page of the suite's help.
TEST_F(ReelrunTest, F1OpensReelrunsPageOfTheHelp) {
  casarix::TempFolder folder;
  casarix::SetProgramFolder(folder.program().c_str());
  folder.write("Casarix.chm", casarix::testing::HelpFileWithPage("reelrun.html", "Reelrun"));
  player_ = StartPlayer(nullptr, ReelrunOptions{});
  ASSERT_NE(player_, nullptr);
  SendMessage(player_, WM_KEYDOWN, VK_F1, 0);
  EXPECT_EQ(casarix::HelpWindowPage(folder.disk("Casarix.chm")), "reelrun.html");
  HtmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0);
  casarix::SetProgramFolder(nullptr);
}

TEST_F(ReelrunTest, AFileItCannotPlayIsSaidSoAndChangesNothing) {
  const std::string folder = imgtest::TempFolder();
  std::ofstream(folder + "/notes.avi") << "these are notes, not a video";
  const std::string notes = casarix::ToProgramPath(folder + "/notes.avi");
  const std::string missing = casarix::ToProgramPath(folder + "/gone.avi");
  {
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("The video " + notes + " cannot be played: not a RIFF AVI file.", IDOK);
    ASSERT_NE(Start(folder + "/notes.avi", true), nullptr);
    EXPECT_FALSE(ViewOfPlayer(player_).open);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(player_, kPlayButton)));
    boxes.expect("The video " + missing + " was not found.", IDOK);
    EXPECT_FALSE(OpenPlayerVideo(player_, missing, true));
  }
  const std::string good = imgtest::FixturePath(imgtest::kVideoFixtures[1].file);
  ASSERT_TRUE(OpenPlayerVideo(player_, casarix::ToProgramPath(good), false));
  {
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("cannot be played", IDOK);
    EXPECT_FALSE(OpenPlayerVideo(player_, notes, true));
  }
  EXPECT_TRUE(ViewOfPlayer(player_).open) << "the video it had stays";
  EXPECT_EQ(ViewOfPlayer(player_).video, casarix::ToProgramPath(good));
  std::filesystem::remove_all(folder);
}

}  // namespace
