// The 3D view exported as an image and handed to the print program, in the running program: the
// options dialog driven with clicks, the Save dialog scripted per format, the written file decoded
// and compared with the render window, the custom size, and the print program's start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "platform/base/process.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/image/image.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/ui_fixture.h"
#include "services/frame_panes.h"
#include "services/view3d_window.h"
#include "shell/design_file_open.h"
#include "shell/frame_commands.h"
#include "shell/testing/program_run.h"
#include "view3d/design_model.h"
#include "window3d/print_export_services.h"

namespace {

using casarix::testing::DialogDriver;

// Goes from this source file's folder to its parent and down to materials/testing, so the source
// tree must still be where it was compiled.
std::filesystem::path Materials(const char* name) {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "materials" / "testing" / name;
}

// Each test runs inside InProgram, opens the room with OpenRoom and drives one dialog per Run.
// Disk names files in folder_, which serves as the program folder too: the print test finds
// PRINT3D.BMP there.
class ImageExportTest : public casarix::testing::ProgramRunTest {
 protected:
  static void OpenRoom() {
    ASSERT_TRUE(OpenDesignFileWithNotice(Materials("room.qro").string().c_str()));
    ShowWindow(ViewFrameWindow, SW_SHOW);
    MoveWindow(ViewFrameWindow, 0, 0, 700, 500, TRUE);
    DesignSettings* s = ActiveDesign->settings;
    // Sets an orbiting camera, so that the view does not depend on the camera stored in the design
    // file.
    s->viewingMethod = 2;
    s->orbitCentre[0] = s->orbitCentre[1] = 0;
    s->flyPitch = 30, s->flyHeading = 330, s->flyDistance = 900;
    // The model is rebuilt and the messages pumped before returning, so that the window shows the
    // new camera when a test captures it.
    RebuildDesign3D();
    RequestViewRedraw();
    casarix::testing::Pump();
  }
  // Sends the command and lets `script` work the dialog it opens. The script must end that dialog,
  // with IDOK or IDCANCEL, for the command to return.
  static void Run(HWND frame, int command, const std::function<void(DialogDriver&)>& script) {
    casarix::testing::RunModal([&] {
      HandleFrameCommand(frame, command, 0);
      return (INT_PTR)0;
    }, script);
    // Between runs, a modal dialog that opens is ended with -1 at once, so an unexpected one
    // cannot leave the test waiting for input.
    casarix::SetModalDialogHook({nullptr, [](HWND dialog) { EndDialog(dialog, -1); }});
  }
  std::string Disk(const std::string& name) { return folder_.disk(name); }
};

TEST_F(ImageExportTest, EachFormatIsWrittenAndReadsBackAsTheView) {
  InProgram([this](HWND frame) {
    OpenRoom();
    casarix::SetCommonDialogsScripted(true);
    int w = 0, h = 0;
    // Taken before the exports: the reference that the lossless files must match.
    const std::vector<uint32_t> shown = casarix::CaptureWindowImage(View3DWindow, &w, &h);
    ASSERT_GT(w * h, 0);
    struct Case {
      int radio;
      const char* file;
      bool exact;  // lossless: pixel for pixel (a metafile is read back at 100 x 100)
    } const cases[] = {{100, "view.bmp", true}, {101, "view.jpg", false}, {102, "view.psd", true},
                       {103, "view.png", true}, {104, "view.tga", true},  {105, "view.wmf", false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.file);
      casarix::AnswerFileDialog(Disk(c.file));
      Run(frame, kCmdFileExportVivascopeImage, [&](DialogDriver& d) {
        // Buttons 100 to 105 choose the format; 200 chooses the image as shown, which leaves the
        // custom size box 302 disabled.
        d.Click(c.radio);
        d.Click(200);
        EXPECT_FALSE(IsWindowEnabled(d.Item(302))) << "the current image keeps its size";
        d.Click(IDOK);
      });
      RgbImage image;
      ASSERT_TRUE(ImgReadFile(Disk(c.file).c_str(), &image));
      // The metafile only has to decode, as its read-back size is not the window's.
      if (c.radio == 105) continue;
      EXPECT_EQ(image.width, w);
      EXPECT_EQ(image.height, h);
      // The JPEG is compared by size only. A size mismatch stops here too, since the loop below
      // indexes both pictures by w * h.
      if (!c.exact || image.width != w || image.height != h) continue;
      int differing = 0;
      for (int i = 0; i < w * h; ++i) {
        // Packs the file's RGB bytes as 0xRRGGBB to match the capture: 200, 100, 50 gives
        // 0xC86432. The capture's top byte is masked off.
        const uint32_t p = (uint32_t(image.pixels[3 * i]) << 16) | (uint32_t(image.pixels[3 * i + 1]) << 8) | image.pixels[3 * i + 2];
        if (p != (shown[size_t(i)] & 0xFFFFFF)) ++differing;
      }
      EXPECT_EQ(differing, 0);
    }
    casarix::ClearCommonDialogScript();
  });
}

TEST_F(ImageExportTest, ACustomSizeIsCheckedAndRenderedAtThatSize) {
  InProgram([this](HWND frame) {
    OpenRoom();
    casarix::SetCommonDialogsScripted(true);
    DesignSettings* s = ActiveDesign->settings;
    s->finalQualityLevel = 8;
    // Too small: set to the largest, said, and the dialog stays open.
    {
      // One answer is scripted for the one message expected; the count is checked after the dialog
      // closes.
      casarix::ScopedMessageBoxScript boxes({IDOK});
      Run(frame, kCmdFileExportVivascopeImage, [&](DialogDriver& d) {
        d.Click(103);
        d.Click(201);
        d.Click(302);
        d.SetText(320, "5");
        d.Click(IDOK);
        EXPECT_TRUE(IsWindowVisible(d.dialog()));
        EXPECT_EQ(d.Text(320), std::to_string(TheImageOutputChoices().maxWidth));
        // The refused size left the dialog open, so the script has to close it.
        d.Click(IDCANCEL);
      });
      EXPECT_EQ(boxes.shown().size(), 1u);
    }
    // Scripted only now, because the first run is cancelled before it saves.
    casarix::AnswerFileDialog(Disk("small.png"));
    Run(frame, kCmdFileExportVivascopeImage, [&](DialogDriver& d) {
      d.Click(103);
      d.Click(201);
      d.Click(302);
      d.SetText(320, "320");
      d.SetText(321, "240");
      d.Click(IDOK);
    });
    RgbImage image;
    ASSERT_TRUE(ImgReadFile(Disk("small.png").c_str(), &image));
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 240);
    casarix::ClearCommonDialogScript();
  });
}

TEST_F(ImageExportTest, TheChosenQualitysPassesWerePutBackInsteadOfStayingInTheDesign) {
  // A fresh render at a chosen quality used its passes for the one image and then gave the design
  // its old count back. The chosen count stays in the design (an export at "Excellent Quality"
  // leaves 24 passes, and the design is changed), and an export of the image as shown leaves the
  // count alone.
  InProgram([this](HWND frame) {
    OpenRoom();
    casarix::SetCommonDialogsScripted(true);
    DesignSettings* s = ActiveDesign->settings;
    // Quality 200 keeps the count; 201 to 204 set 4, 8, 15 and 24. For those, `before` differs
    // from `after`, so a count that was never stored would fail the test.
    struct Case {
      int quality;
      int32_t before, after;  // the design's pass count
    } const cases[] = {{200, 15, 15}, {201, 8, 4}, {202, 4, 8}, {203, 24, 15}, {204, 8, 24}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.quality);
      s->finalQualityLevel = c.before;
      // Cleared so that the export alone decides it: 8 to 4 must give 1, 15 to 15 must give 0.
      s->modified = 0;
      const std::string file = "quality" + std::to_string(c.quality) + ".png";
      casarix::AnswerFileDialog(Disk(file));
      Run(frame, kCmdFileExportVivascopeImage, [&](DialogDriver& d) {
        d.Click(103);
        d.Click(c.quality);
        if (c.quality != 200) {
          d.Click(302);
          d.SetText(320, "160");
          d.SetText(321, "120");
        }
        d.Click(IDOK);
      });
      EXPECT_TRUE(std::filesystem::exists(Disk(file)));
      EXPECT_EQ(s->finalQualityLevel, c.after);
      EXPECT_EQ(s->modified, c.before != c.after ? 1 : 0) << "a new count is the design's, to be saved";
    }
    casarix::ClearCommonDialogScript();
  });
}

TEST_F(ImageExportTest, PrintingWritesTheBitmapAndStartsThePrintProgram) {
  InProgram([this](HWND frame) {
    OpenRoom();
    // The print program is missing in the first round and present in the second. The bitmap must
    // exist after both, since Print3DViewImage writes it before launching.
    for (bool present : {false, true}) {
      SCOPED_TRACE(present);
      if (present) {
        std::ofstream(Disk("Platewise")) << "#!/bin/sh\n";
        std::filesystem::permissions(Disk("Platewise"), std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
      }
      // Removes the file of the round before, so that finding one afterwards proves a new write.
      std::filesystem::remove(Disk("PRINT3D.BMP"));
      casarix::SpawnRecorder recorder;
      casarix::ScopedMessageBoxScript boxes;
      if (!present) boxes.expect("attempting to print the 3D Vivascope image", IDOK);
      Run(frame, kCmdFilePrint3D, [](DialogDriver& d) {
        EXPECT_EQ(d.Item(100), nullptr) << "no format to choose";
        d.Click(200);
        d.Click(IDOK);
      });
      EXPECT_TRUE(std::filesystem::exists(Disk("PRINT3D.BMP")));
      ASSERT_EQ(recorder.requests().size(), present ? 1u : 0u);
      if (present) {
        EXPECT_EQ(recorder.requests()[0].program, Disk("Platewise"));
        // The command line holds only the program's path, so no arguments may arrive; the picture
        // is found by its fixed name.
        EXPECT_TRUE(recorder.requests()[0].args.empty());
      }
    }
  });
}

}  // namespace
