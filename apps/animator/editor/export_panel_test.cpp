// The animator's export panel: the export of the received path as a video, stopped or refused, its
// playback, the video panel's totals, compressor and temporary folder, and the compacted video file.
#include <gtest/gtest.h>

#include "apps/animator/testing/animator_run_fixture.h"

namespace {

// The export of the received path as a video, 1 s a segment at 5 frames a second with two blank
// frames at each end: complete, it replaces the earlier video under the chosen name and plays
// back frame for frame; stopped by Escape after three frames, or by a full disk, the earlier
// video stays as it was and the partial one is in the temporary folder.
class AnimatorExportTest : public AnimatorWalkTest {
 protected:
  void SetUp() override {
    AnimatorWalkTest::SetUp();
    target_ = folder_.disk("walk.avi");
    std::ofstream(target_) << "the earlier video";
  }
  void Prepare() {
    Show3DView();
    for (ObjectRecord* path : AnimationPathsOfDesign()) {
      EnsurePathFields(path)->exportActive = 1;
      PathFieldsOf(path)->fadeIn = PathFieldsOf(path)->fadeOut = 0;
      for (OutlinePoint* p = path->firstPoint; p; p = p->next) KeyPointFieldsOf(p)->segmentSeconds = 1;
    }
    AnimatorSettings.framesPerSecond = 5;
    AnimatorSettings.blankFrames = 2;
    AnimatorSettings.exportPasses = 1;
    AnimatorSettings.playAfterExport = 0;
    AnimatorSettings.videoSizePreset = 6;
    AnimatorSettings.customVideoWidth = 64, AnimatorSettings.customVideoHeight = 48;
    Compressor.motionJpeg = false;
    casarix::ClearCommonDialogScript();
    casarix::AnswerFileDialog(target_);
  }
  bool EarlierKept() const {
    std::ifstream in(target_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {}) == "the earlier video";
  }
  static std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  std::string TemporaryDisk() const { return casarix::ResolvePath(VideoTemporaryFile()); }
  std::string target_;
};

TEST_F(AnimatorExportTest, ACompleteExportReplacesTheVideoAndPlaysBackEveryFrame) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Prepare();
    DesignSettings* s = ActiveDesign->settings;
    s->walkViewerX = 11, s->walkHeading = 33;
    const int16_t quality = s->ShadowQuality;
    casarix::ScopedVirtualClock clock(0, 30);
    SendMessage(frame, WM_COMMAND, kAnimCmdExportVideo, 0);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    EXPECT_TRUE(VideoExport.successful) << VideoExport.failure;
    const std::vector<uint8_t> bytes = Bytes(target_);
    AviFileInfo info;
    std::string error;
    ASSERT_TRUE(ReadAviFile(bytes, &info, &error)) << error;
    EXPECT_EQ(info.width, 64u);
    EXPECT_EQ(info.height, 48u);
    EXPECT_EQ(info.rate, 5u);
    EXPECT_EQ(static_cast<int>(info.frames.size()), VideoExport.framesWritten);
    EXPECT_EQ(info.totalFrames, info.frames.size());
    // 3 blank, the frame at the first key point and 5 + 5 along the segments, 3 blank.
    EXPECT_EQ(info.frames.size(), 3u + 11u + 3u);
    RgbImage first, last, middle;
    ASSERT_TRUE(DecodeAviFrame(bytes, info, 0, &first));
    ASSERT_TRUE(DecodeAviFrame(bytes, info, info.frames.size() - 1, &last));
    ASSERT_TRUE(DecodeAviFrame(bytes, info, 8, &middle));
    for (int ch = 0; ch < 3; ++ch) {
      EXPECT_EQ(first.row(20)[30 * 3 + ch], 0) << "the blank frames are the fade colour";
      EXPECT_EQ(last.row(20)[30 * 3 + ch], 0);
    }
    int lit = 0;
    for (uint8_t v : middle.pixels) lit += v > 0;
    EXPECT_GT(lit, 1000) << "a walk-through frame shows the design";
    EXPECT_FALSE(std::filesystem::exists(TemporaryDisk()));
    EXPECT_FLOAT_EQ(s->walkViewerX, 11);
    EXPECT_FLOAT_EQ(s->walkHeading, 33);
    EXPECT_EQ(s->ShadowQuality, quality);
    EXPECT_FALSE(IsWindowVisible(ViewFrameWindow)) << "hidden after a successful export";
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

TEST_F(AnimatorExportTest, EscapeOrAFullDiskKeepsTheEarlierVideo) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    {
      SCOPED_TRACE("Escape after frame 3");
      Prepare();
      // Time moves 30 ms at every reading of the clock; once three frames of the path are
      // written after the three blank ones, the user presses Escape.
      struct EscapeAfterSixFrames : casarix::ScopedVirtualClock {
        uint64_t tick() override {
          if (VideoExport.framesWritten == 6 && !pressed) {
            pressed = true;
            casarix::InjectKeyDown(VK_ESCAPE);
            casarix::FlushInjected();
          }
          advance(30);
          return nowMs();
        }
        bool pressed = false;
      } clock;
      PlayOrExportAnimation(true, false);
      EXPECT_TRUE(clock.pressed);
      EXPECT_TRUE(VideoExport.interrupted);
      EXPECT_FALSE(VideoExport.successful);
      EXPECT_TRUE(EarlierKept());
      AviFileInfo info;
      std::string error;
      // Regression: the readout named the partial video's folder with backslashes, as the program
      // keeps its paths; it names it as the system writes it.
      EXPECT_EQ(VideoExport.outcome, "Export Interrupted - the frames so far are in " + TemporaryDisk());
      ASSERT_TRUE(ReadAviFile(Bytes(TemporaryDisk()), &info, &error)) << "the partial video is whole: " << error;
      EXPECT_EQ(info.frames.size(), 3u + 3u);
      EXPECT_FALSE(IsWindowVisible(ViewFrameWindow));
      casarix::InjectKeyUp(VK_ESCAPE);
      Pump();
      RenderInterrupted = 0;
    }
    {
      SCOPED_TRACE("a full disk");
      Prepare();
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect("Export Failed", IDOK);
      rlimit before{};
      getrlimit(RLIMIT_FSIZE, &before);
      signal(SIGXFSZ, SIG_IGN);
      rlimit small = before;
      small.rlim_cur = 20000;  // the header and a few frames of 9 kB
      setrlimit(RLIMIT_FSIZE, &small);
      casarix::ScopedVirtualClock clock(0, 30);
      const int32_t rendered = PlayOrExportAnimation(true, false);
      setrlimit(RLIMIT_FSIZE, &before);
      signal(SIGXFSZ, SIG_DFL);
      EXPECT_TRUE(VideoExport.failed);
      EXPECT_FALSE(VideoExport.successful);
      EXPECT_LT(rendered, 11) << "the loop stops at the first failed frame";
      EXPECT_TRUE(EarlierKept());
      bool told = false;
      for (const auto& box : boxes.shown()) told |= box.text.find("Export Failed") != std::string::npos;
      EXPECT_TRUE(told);
    }
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Regression: with "Play Video After Export" ticked (as it is by default) every export ended in
// "An error occurred while attempting to play the animation video.  Please make sure your
// software was properly installed and enough memory is available.", though the video was written
// and only the player was not there; and an export or a preview without a path to play did
// nothing and said nothing. Now the message says where the video went and which program is
// missing, and a walk-through without an active path says why nothing plays, before any dialog.
TEST_F(AnimatorExportTest, TheMessagesSayWhatIsMissing) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Prepare();
    AnimatorSettings.playAfterExport = 1;
    casarix::ScopedVirtualClock clock(0, 30);
    {
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect("The video was exported to " + target_ + ".\n\nThe video player " +
                       casarix::ResolvePath(folder_.program("Reelrun.exe")) +
                       " was not found, so the video cannot be played.",
                   IDOK);
      SendMessage(frame, WM_COMMAND, kAnimCmdExportVideo, 0);
      EXPECT_FALSE(EarlierKept()) << "the video was written";
    }
    struct Case {
      const char* what;
      bool inactive;  // the paths are there, none active
      int command;
      const char* said;
    };
    const Case cases[] = {
        {"export, paths inactive", true, kAnimCmdExportVideo, "None of the animation paths is active, so there is "
                                                              "nothing to export."},
        {"preview, paths inactive", true, kAnimCmdPreview, "None of the animation paths is active, so there is "
                                                           "nothing to play."},
        {"export, no path", false, kAnimCmdExportVideo, "There are no animation paths to export."},
        {"preview, no path", false, kAnimCmdPreview, "There are no animation paths to play."},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      if (c.inactive) {
        for (ObjectRecord* path : AnimationPathsOfDesign()) PathFieldsOf(path)->exportActive = 0;
      } else {
        for (ObjectRecord* path : AnimationPathsOfDesign()) FreeObject(path);
      }
      casarix::ClearCommonDialogScript();
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect(c.said, IDOK);
      SendMessage(frame, WM_COMMAND, c.command, 0);
      EXPECT_TRUE(casarix::CommonDialogLog().empty()) << "no file is asked for";
    }
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Regression: the export looked for the player as a file named "Reelrun.exe" in the program
// folder, so the suite's player there ("Reelrun", which the process layer finds for that name as
// for the companions) was never started and every export still ended in "The video player ... was
// not found". Now the player of the program folder plays the exported video, its path its own
// argument after "/R".
TEST_F(AnimatorExportTest, TheExportPlaysTheVideoInThePlayerOfTheProgramFolder) {
  WriteCasarixFile();
  folder_.write("Reelrun", "#!/bin/sh\n");
  std::filesystem::permissions(folder_.disk("Reelrun"), std::filesystem::perms::owner_all);
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    Prepare();
    AnimatorSettings.playAfterExport = 1;
    casarix::ScopedVirtualClock clock(0, 30);
    casarix::SpawnRecorder spawns;
    casarix::ScopedMessageBoxScript boxes;  // no box: the player starts
    SendMessage(frame, WM_COMMAND, kAnimCmdExportVideo, 0);
    EXPECT_FALSE(EarlierKept()) << "the video was written";
    const std::vector<casarix::SpawnRequest> started = spawns.requests();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, folder_.disk("Reelrun"));
    EXPECT_EQ(started[0].args, (std::vector<std::string>{"/R", target_}));
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The video panel's texts for the length and frames of the video.
TEST(VideoPanelTextsTest, LengthsAndFrames) {
  const struct {
    int32_t value;
    const char *length, *frames;
  } cases[] = {{0, "0 Seconds", "0"}, {60, "60 Seconds", "60 (approx.)"}, {61, "1 Min,1 Sec", "61 (approx.)"},
               {125, "2 Min,5 Sec", "125 (approx.)"}};
  for (const auto& c : cases) {
    char text[64];
    FormatVideoLength(c.value, text, sizeof text);
    EXPECT_STREQ(text, c.length);
    FormatVideoFrames(c.value, text, sizeof text);
    EXPECT_STREQ(text, c.frames);
  }
}

// The video panel in the running animator: its totals follow the active paths (blank frames
// once per checked end, the cross transition's frames taken off), its scroll bars hold their
// ranges, a pass count or a size preset it does not offer is shown as the Part says, a check
// box records its undo step, and the custom size is refused above the large size and taken
// below it, the 3D view's render area then at that size.
TEST_F(AnimatorWalkTest, TheVideoPanelShowsTheTotalsAndHoldsItsValues) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    HWND panel = ExportPanelWindow;
    ASSERT_NE(panel, nullptr);
    const auto text = [&](int id) {
      char t[128] = "";
      GetDlgItemText(panel, id, t, sizeof t);
      return std::string(t);
    };
    const auto refresh = [&] { SendMessage(panel, kAnimCmdPanelRefresh, 0, 0); };
    ObjectRecord* path = AnimationPathsOfDesign().front();
    EnsurePathFields(path)->exportActive = 0;
    AnimatorSettings.framesPerSecond = 15;
    AnimatorSettings.blankFrames = 10;
    refresh();
    EXPECT_EQ(text(502), "0") << "no active path: no frames, and no blank frames either";
    EXPECT_EQ(text(503), "0");
    EXPECT_EQ(text(501), "0 Seconds");
    AnimationPathFields* f = PathFieldsOf(path);
    f->exportActive = 1, f->fadeIn = f->fadeOut = 0, f->segmentTransitions = 1;
    for (OutlinePoint* p = path->firstPoint; p; p = p->next) KeyPointFieldsOf(p)->segmentSeconds = 2;
    KeyPointFieldsOf(path->firstPoint)->renderStyle = 6;
    KeyPointFieldsOf(path->firstPoint->next)->renderStyle = 5;
    KeyPointFieldsOf(path->firstPoint->next->next)->renderStyle = 5;
    refresh();
    EXPECT_EQ(text(502), "70 (approx.)") << "2 x 2 s x 15 + 10 + 10 - 10";
    EXPECT_EQ(text(501), "4 Seconds");
    EXPECT_EQ(text(503), "1");
    EXPECT_EQ(text(504), "15 Frames/Sec");
    // The scroll bars hold their ranges.
    const auto scroll = [&](UINT message, int id, int code) {
      SendMessage(panel, message, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(GetDlgItem(panel, id)));
    };
    AnimatorSettings.framesPerSecond = 30;
    scroll(WM_VSCROLL, 15, SB_LINEUP);
    EXPECT_EQ(AnimatorSettings.framesPerSecond, 30);
    scroll(WM_VSCROLL, 15, SB_LINEDOWN);
    EXPECT_EQ(AnimatorSettings.framesPerSecond, 29);
    EXPECT_EQ(text(16), "29");
    AnimatorSettings.blankFrames = 1;
    scroll(WM_VSCROLL, 67, SB_LINEDOWN);
    EXPECT_EQ(AnimatorSettings.blankFrames, 1);
    scroll(WM_VSCROLL, 67, SB_LINEUP);
    EXPECT_EQ(text(68), "2");
    AnimatorSettings.previewSpeed = 100;
    scroll(WM_HSCROLL, 60, SB_LINERIGHT);
    EXPECT_FLOAT_EQ(AnimatorSettings.previewSpeed, 100);
    scroll(WM_HSCROLL, 60, SB_LINELEFT);
    EXPECT_FLOAT_EQ(AnimatorSettings.previewSpeed, 99);
    // A pass count and a preset the panel does not offer.
    AnimatorSettings.exportPasses = 3;
    AnimatorSettings.videoSizePreset = 9;
    refresh();
    for (int id = 21; id <= 25; ++id) EXPECT_NE(IsDlgButtonChecked(panel, id), BST_CHECKED) << id;
    EXPECT_EQ(AnimatorSettings.videoSizePreset, 5);
    EXPECT_EQ(IsDlgButtonChecked(panel, 34), BST_CHECKED);
    RECT render;
    GetClientRect(View3DWindow, &render);
    EXPECT_EQ(text(500), std::to_string(render.right) + " x " + std::to_string(render.bottom));
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(23, BN_CLICKED), 0);
    EXPECT_EQ(AnimatorSettings.exportPasses, 8);
    // A check box and its undo step.
    const uint8_t fade = AnimatorSettings.fadeFromBlack;
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(65, BN_CLICKED), 0);
    EXPECT_NE(AnimatorSettings.fadeFromBlack, fade);
    EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "Fade In Transition");
    // The custom size: too large, then taken.
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("The video size is too large.", IDOK);
    int opened = 0;
    casarix::SetModalDialogHook({[&](HWND dialog) {
                                   ++opened;
                                   SetDlgItemText(dialog, 36, "99999");
                                   SendMessage(dialog, WM_COMMAND, IDOK, 0);
                                   SetDlgItemText(dialog, 36, "120");
                                   SetDlgItemText(dialog, 37, "90");
                                   SendMessage(dialog, WM_COMMAND, IDOK, 0);
                                 },
                                 {}});
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(36, BN_CLICKED), 0);
    casarix::SetModalDialogHook({});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(AnimatorSettings.videoSizePreset, 6);
    EXPECT_EQ(AnimatorSettings.customVideoWidth, 120);
    EXPECT_EQ(AnimatorSettings.customVideoHeight, 90);
    EXPECT_EQ(IsDlgButtonChecked(panel, 35), BST_CHECKED);
    GetClientRect(View3DWindow, &render);
    EXPECT_EQ(render.right, 120);
    EXPECT_EQ(render.bottom, 90);
    EXPECT_TRUE(IsWindowVisible(ViewFrameWindow));
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// The compressor and the temporary folder through the panel's buttons: the compressor dialog
// (a quality outside 1..100 refused), Default back to Motion-JPEG, the folder browser's choice
// kept and its Cancel ignored.
TEST_F(AnimatorWalkTest, TheVideoPanelChoosesTheCompressorAndTheTemporaryFolder) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    HWND panel = ExportPanelWindow;
    const auto text = [&](int id) {
      char t[128] = "";
      GetDlgItemText(panel, id, t, sizeof t);
      return std::string(t);
    };
    EXPECT_EQ(text(505), "Motion JPEG") << "the default compressor, chosen when the design came";
    int beeps = 0;
    casarix::SetModalDialogHook({[&](HWND dialog) {
                                   CheckRadioButton(dialog, 101, 102, 102);
                                   SetDlgItemText(dialog, 103, "250");
                                   SendMessage(dialog, WM_COMMAND, IDOK, 0);
                                   beeps += IsWindow(dialog) ? 1 : 0;  // still open: refused
                                   SetDlgItemText(dialog, 103, "40");
                                   SendMessage(dialog, WM_COMMAND, IDOK, 0);
                                 },
                                 {}});
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(506, BN_CLICKED), 0);
    casarix::SetModalDialogHook({});
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(Compressor.motionJpeg);
    EXPECT_EQ(Compressor.quality, 40);
    EXPECT_EQ(text(505), "Full Frames (Uncompressed)");
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(507, BN_CLICKED), 0);
    EXPECT_TRUE(Compressor.motionJpeg);
    EXPECT_EQ(Compressor.quality, -1);
    EXPECT_EQ(text(505), "Motion JPEG");
    const std::string videos = folder_.disk("Videos");
    std::filesystem::create_directories(videos);
    casarix::ClearCommonDialogScript();
    casarix::AnswerFolderDialog(videos);
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(508, BN_CLICKED), 0);
    EXPECT_EQ(casarix::ResolvePath(AnimatorSettings.tempFolder), videos);
    casarix::CancelCommonDialog();
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(508, BN_CLICKED), 0);
    EXPECT_EQ(casarix::ResolvePath(AnimatorSettings.tempFolder), videos) << "Cancel keeps the folder";
    EXPECT_EQ(casarix::ResolvePath(VideoTemporaryFile()), videos + "/tmpAvi.avi");
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Tidying a video: our own files carry no padding and are left as they are; a file with an empty
// chunk after the header list and padding in its frame list has the padding moved out and its
// index moved back by it; too little padding, a damaged index or a missing file change nothing
// (and create nothing).
TEST(CompactVideoFileTest, OnlyAFileThatChecksOutIsPatched) {
  const std::string dir = (std::filesystem::temp_directory_path() / ("compact_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  const auto write = [](const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  // Ours.
  const std::string ours = dir + "/ours.avi";
  {
    AviFormat format;
    format.width = 4, format.height = 2, format.codec = AviCodec::Dib;
    auto writer = AviWriter::Create(ours, format);
    std::vector<uint8_t> bits(16 * 2, 7);
    ASSERT_TRUE(writer->WriteDibFrame(bits.data(), bits.size()));
    ASSERT_TRUE(writer->Finish());
  }
  const std::vector<uint8_t> before = read(ours);
  EXPECT_FALSE(CompactVideoFile(ours.c_str()));
  EXPECT_EQ(read(ours), before);
  // A padded file as other writers leave it: 'hdrl' (H = 4 bytes of list type only), an empty
  // chunk, the 'movi' list with Z zero bytes of padding, one chunk, then 'idx1'.
  const auto padded = [](uint32_t z, uint32_t badOffset) {
    std::vector<uint8_t> b;
    const auto put = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    const auto tag = [&](const char* t) {
      for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    tag("RIFF"), put(0), tag("AVI ");
    tag("LIST"), put(4), tag("hdrl");
    tag("JUNK"), put(0);
    tag("LIST"), put(4 + z + 8 + 4), tag("movi");
    for (uint32_t i = 0; i < z; i += 4) put(0);
    tag("00dc"), put(4), put(0x11223344);
    tag("idx1"), put(16), tag("00dc"), put(0x10), put(badOffset ? badOffset : 4 + z), put(4);
    const uint32_t size = uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = uint8_t(size >> (8 * i));
    return b;
  };
  const std::string theirs = dir + "/theirs.avi";
  write(theirs, padded(16, 0));
  ASSERT_TRUE(CompactVideoFile(theirs.c_str()));
  const std::vector<uint8_t> patched = read(theirs);
  const auto word = [&](size_t at) {
    return uint32_t(patched[at]) | uint32_t(patched[at + 1]) << 8 | uint32_t(patched[at + 2]) << 16 |
           uint32_t(patched[at + 3]) << 24;
  };
  EXPECT_EQ(word(28), 16u) << "the padding is the empty chunk's data now";
  EXPECT_EQ(word(32), 0u);
  EXPECT_EQ(std::string(patched.begin() + 48, patched.begin() + 52), "LIST");
  EXPECT_EQ(word(52), 16u) << "the frame list without the padding";
  EXPECT_EQ(std::string(patched.begin() + 56, patched.begin() + 60), "movi");
  EXPECT_EQ(word(64 + 4 + 4 + 8 + 8), 4u) << "the index entry counts from the moved list's type";
  EXPECT_EQ(word(60 + 8), 0x11223344u);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } refused[] = {{"padding under 12 bytes", padded(8, 0)}, {"an index offset before the first chunk", padded(16, 2)}};
  for (const auto& r : refused) {
    write(theirs, r.bytes);
    EXPECT_FALSE(CompactVideoFile(theirs.c_str())) << r.what;
    EXPECT_EQ(read(theirs), r.bytes) << r.what;
  }
  const std::string missing = dir + "/missing.avi";
  EXPECT_FALSE(CompactVideoFile(missing.c_str()));
  EXPECT_FALSE(std::filesystem::exists(missing));
  std::filesystem::remove_all(dir);
}

}  // namespace
