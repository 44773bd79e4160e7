// The Sketchlift Properties dialog run as a user runs it: pictures chosen through the scripted
// image Open dialog, sizes typed as percentages or lengths, and the design's trace settings read
// back after OK and Cancel.
#include "shell/trace_image_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "files/undo_push.h"
#include "services/dialog_fields.h"
#include "pages/testing/dialog_fixture.h"
#include "plan/plan_paint.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/gdi/gdi.h"
#include "platform/image/image.h"
#include "platform/ui/testing/commdlg_script.h"

namespace {

using casarix::testing::DialogDriver;

// Repeated here because the dialog keeps its ids in an unnamed namespace; the two sets have to
// stay equal.
constexpr int kHorizontal = 5, kVertical = 6, kWidth = 101, kHeight = 102, kPathText = 103, kVisible = 104;
constexpr int kSetImage = 100, kOriginalSize = 3, kPercentage = 50, kDimensions = 51, kPreview = 500;

// Gives each test a temporary program folder for its pictures, a scripted Open dialog and message
// boxes that answer themselves, so a modal run needs no user. The design starts with no picture,
// hidden, at scales 1.
class TraceDialogTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    casarix::SetProgramFolder(pictures_.program().c_str());
    pictures_.mkdir("Textures/CustomTextures");
    // Places the converted BMP in the temporary folder, in a subfolder that has to exist before
    // the first conversion.
    TraceConversionFile = pictures_.program("Textures/CustomTextures/imageTrace.bmp");
    // Cleared so that a path left by an earlier test cannot satisfy a check on the last
    // conversion.
    LastConvertedTracePath.clear();
    // Fixes the expected lengths: at this scale two pixels make one inch, so 800 pixels measure
    // 400 inches.
    settings()->planScale = 36;
    settings()->traceImageFile[0] = 0;
    settings()->traceImageVisible = 0;
    settings()->traceImageValues[0] = settings()->traceImageValues[1] = 1.0f;
    casarix::SetCommonDialogsScripted(true);
    casarix::ClearMessageBoxLog();
    // Answers each box at once, since a waiting box would hold up the script. The previous
    // responder is kept for TearDown to put back.
    responder_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
  }
  // Undoes this class's own changes first and leaves the base fixture until last, the reverse of
  // SetUp.
  void TearDown() override {
    casarix::SetMessageBoxResponder(responder_);
    casarix::ClearCommonDialogScript();
    TraceConversionFile.clear();
    LastConvertedTracePath.clear();
    casarix::SetProgramFolder(nullptr);
    EngineDialogTest::TearDown();
  }
  // A picture of one colour, as a PNG of the program folder.
  std::string Picture(const std::string& name, int width, int height, uint8_t red = 200) {
    RgbImage image;
    ImgAllocate(&image, width, height, nullptr);
    // A pixel is three bytes with red first, so a step of three sets red alone. The preview test
    // counts on the other two being zero.
    for (size_t i = 0; i < image.pixels.size(); i += 3) image.pixels[i] = red;
    EXPECT_TRUE(ImgWriteFile(pictures_.disk(name).c_str(), ImgFormat::Png, image));
    // The file is written through its disk path, but the caller gets the program folder path, the
    // form that the settings and the path field are compared with.
    return pictures_.program(name);
  }
  void Use(const std::string& path) {
    std::snprintf(settings()->traceImageFile, sizeof settings()->traceImageFile, "%s", path.c_str());
  }
  // The script runs while the modal dialog is open, and the dialog's result comes back once it has
  // ended.
  static INT_PTR Run(const std::function<void(DialogDriver&)>& script) {
    return casarix::testing::RunModal([] { return ShowTraceImageDialog(); }, script);
  }
  static float Length(DialogDriver& d, int id) { return GetDialogLength(d.dialog(), id); }
  // Returns the texts in logged order, so comparing the whole list also catches a box that was not
  // expected.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& box : casarix::MessageBoxLog()) texts.push_back(box.text);
    return texts;
  }
  casarix::TempFolder pictures_;
  casarix::MessageBoxAnswerer responder_;
};

// 800 x 600 pixels at scales 1 and 1 and plan scale 36 are 400 by 300 inches; scales 2 and 1
// show 200 % and 100 % and twice the width.
TEST_F(TraceDialogTest, OpensWithThePercentagesAndThePicturesSize) {
  // In the last row, 800 pixels at 0.5 are 400, or 200 inches, and 600 at 0.25 are 150, or 75
  // inches. Unequal scales show that the two axes are not mixed up.
  struct Case {
    float hscale, vscale;
    std::string horizontal, vertical;
    float width, height;
  } cases[] = {{1, 1, "100", "100", 400, 300}, {2, 1, "200", "100", 800, 300}, {0.5f, 0.25f, "50", "25", 200, 75}};
  const std::string picture = Picture("plan.png", 800, 600);
  for (const Case& c : cases) {
    Use(picture);
    settings()->traceImageVisible = 1;
    settings()->traceImageValues[0] = c.hscale, settings()->traceImageValues[1] = c.vscale;
    Run([&](DialogDriver& d) {
      EXPECT_EQ(d.Text(kHorizontal), c.horizontal);
      EXPECT_EQ(d.Text(kVertical), c.vertical);
      EXPECT_NEAR(Length(d, kWidth), c.width, 0.01f);
      EXPECT_NEAR(Length(d, kHeight), c.height, 0.01f);
      EXPECT_EQ(d.Text(kPathText), picture);
      EXPECT_EQ(d.Checked(kVisible), UINT(BST_CHECKED));
      EXPECT_EQ(d.Checked(kPercentage), UINT(BST_CHECKED)) << "filling the lengths leaves the sizing mode alone";
      EXPECT_EQ(d.Checked(kDimensions), UINT(BST_UNCHECKED));
      EXPECT_EQ(GetFocus(), d.Item(kHorizontal));
      d.Click(IDCANCEL);
    });
    EXPECT_EQ(LastConvertedTracePath, picture) << "the painter need not convert it again";
  }
}

// The dialog opens in percentages mode, so the first entry has to switch to lengths and the second
// has to switch back. No picture is needed, because the mode follows the fields alone.
TEST_F(TraceDialogTest, TypingChoosesTheSizingMode) {
  Run([&](DialogDriver& d) {
    SetFocus(d.Item(kWidth));
    d.Type("5");
    EXPECT_EQ(d.Checked(kDimensions), UINT(BST_CHECKED));
    SetFocus(d.Item(kVertical));
    d.Type("5");
    EXPECT_EQ(d.Checked(kPercentage), UINT(BST_CHECKED));
    d.Click(IDCANCEL);
  });
}

// OK with percentages or lengths sets the scales in one undo step; a size of 0 is refused and
// the dialog stays open.
TEST_F(TraceDialogTest, OkTakesPercentagesOrLengths) {
  const std::string picture = Picture("plan.png", 800, 600);
  // The mode is the id of the radio button to click, and it also decides which pair of fields
  // receives the two texts. The refused rows cover zero, text that is not a number and a negative
  // length.
  struct Case {
    int mode;
    const char *first, *second;
    bool refused;
    float hscale, vscale;
  } cases[] = {
      {kPercentage, "50", "200", false, 0.5f, 2.0f},
      {kPercentage, "0", "100", true, 1, 1},
      {kPercentage, "x", "100", true, 1, 1},
      {kDimensions, "200", "600", false, 0.5f, 2.0f},  // 200 inches of 400, 600 of 300
      {kDimensions, "-3", "600", true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second);
    Use(picture);
    // Reset for each row, because an accepted row leaves its scales and switch in the shared
    // settings, where they would hide a later row's result.
    settings()->traceImageValues[0] = settings()->traceImageValues[1] = 1.0f;
    settings()->traceImageVisible = 0;
    casarix::ClearMessageBoxLog();
    // Taken before the run, so the check below measures the steps added by this row and not the
    // total.
    const int32_t steps = UndoStepCount;
    const INT_PTR result = Run([&](DialogDriver& d) {
      d.Click(c.mode);
      d.SetText(c.mode == kPercentage ? kHorizontal : kWidth, c.first);
      d.SetText(c.mode == kPercentage ? kVertical : kHeight, c.second);
      // The box is ticked in refused rows as well; the setting still being 0 afterwards shows that
      // a refused OK writes nothing.
      d.Check(kVisible, BST_CHECKED);
      d.Click(IDOK);
      // EndDialog hides the window straight away, so visibility inside the script already tells
      // whether OK was accepted.
      EXPECT_EQ(IsWindowVisible(d.dialog()) != 0, c.refused);
    });
    // The dialog itself ends with 0 or 1, so -1 stands for a script that finished with the dialog
    // still open.
    EXPECT_EQ(result, c.refused ? -1 : 1);
    EXPECT_FLOAT_EQ(settings()->traceImageValues[0], c.hscale);
    EXPECT_FLOAT_EQ(settings()->traceImageValues[1], c.vscale);
    EXPECT_EQ(settings()->traceImageVisible, c.refused ? 0 : 1);
    EXPECT_EQ(UndoStepCount, steps + (c.refused ? 0 : 1));
    if (!c.refused) EXPECT_STREQ(LastUndoLabel, "Resize Sketchlift Image");
    EXPECT_EQ(Boxes(), c.refused ? std::vector<std::string>{"The size must be greater than 0."}
                                 : std::vector<std::string>{});
  }
}

// "Set Image..." takes a picture that converts (shown, at scales 1); one that does not keeps the
// old path, and without an old path the picture is switched off.
TEST_F(TraceDialogTest, SetImageTakesOnlyAPictureThatConverts) {
  const std::string good = Picture("good.png", 400, 300), other = Picture("other.png", 100, 50);
  // The file begins as a PNG does and then stops, so it can be chosen but not converted.
  pictures_.write("broken.png", "\x89PNG\r\n");
  const std::string broken = pictures_.program("broken.png");
  // The rows pair an empty or existing path with a picture that converts or does not. A refusal
  // has to keep the existing path, or clear the switch when there was none.
  struct Case {
    std::string before;
    std::string chosen;
    std::string after;
    uint8_t visible;
    bool refused;
  } cases[] = {
      {"", good, good, 1, false},
      {other, good, good, 1, false},
      {other, broken, other, 1, true},
      {"", broken, "", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen + " over " + c.before);
    Use(c.before);
    // Starting from shown makes the last row meaningful: the switch can be 0 there only because
    // the failed choice cleared it.
    settings()->traceImageVisible = 1;
    // Neither scale is 1, so a reset of the percentage fields would show up in the saved values.
    settings()->traceImageValues[0] = 2, settings()->traceImageValues[1] = 3;
    casarix::ClearMessageBoxLog();
    // Queued before the dialog runs, because the click on the button opens the file dialog and
    // needs its answer there and then. The name after the last separator is turned back into a
    // disk path.
    casarix::AnswerFileDialog(pictures_.disk(c.chosen.substr(c.chosen.find_last_of("\\/") + 1)));
    Run([&](DialogDriver& d) {
      d.Click(kSetImage);
      EXPECT_EQ(d.Text(kPathText), c.after);
      EXPECT_EQ(d.Checked(kVisible), c.visible ? UINT(BST_CHECKED) : UINT(BST_UNCHECKED));
      // OK succeeds even in the row without a picture, since percentages mode checks just the two
      // numbers.
      d.Click(IDOK);
    });
    EXPECT_STREQ(settings()->traceImageFile, c.after.c_str());
    EXPECT_EQ(settings()->traceImageVisible, c.visible);
    if (!c.refused) {
      // Choosing a picture resets the working scales, but OK in percentages mode reads the field,
      // which still holds 200, and 200 / 100 gives 2.
      EXPECT_FLOAT_EQ(settings()->traceImageValues[0], 2.0f) << "the percentage fields keep their text";
    }
    EXPECT_EQ(Boxes(), c.refused ? std::vector<std::string>{"Image could not be opened."} : std::vector<std::string>{});
    const auto& asked = casarix::CommonDialogLog().back();
    EXPECT_EQ(asked.filters.size(), 10u) << "the image Open dialog with its preview";
  }
}

// "Original Size" and "Set Image..." work on the dialog's copies: Cancel leaves the design's
// picture, scales and switch as they were.
TEST_F(TraceDialogTest, CancelKeepsTheTraceAsItWas) {
  const std::string plan = Picture("plan.png", 800, 600), other = Picture("other.png", 100, 50);
  Use(plan);
  settings()->traceImageVisible = 0;
  // At these scales the width opens at 800 inches and the percentages at 200 and 50, so the 100,
  // 100 and 400 expected below can come only from the button.
  settings()->traceImageValues[0] = 2, settings()->traceImageValues[1] = 0.5f;
  casarix::AnswerFileDialog(pictures_.disk("other.png"));
  EXPECT_EQ(Run([&](DialogDriver& d) {
              // Leaves percentages mode first, so that the later check proves the button selects
              // it again.
              d.Click(kDimensions);
              d.Click(kOriginalSize);
              EXPECT_EQ(d.Text(kHorizontal), "100");
              EXPECT_EQ(d.Text(kVertical), "100");
              EXPECT_NEAR(Length(d, kWidth), 400, 0.01f);
              EXPECT_EQ(d.Checked(kPercentage), UINT(BST_CHECKED));
              d.Click(kSetImage);
              EXPECT_EQ(d.Text(kPathText), other);
              EXPECT_EQ(d.Checked(kVisible), UINT(BST_CHECKED));
              d.Click(IDCANCEL);
            }),
            0);
  // The script has changed the path, the switch and both scales in the dialog, so each of these
  // four values would differ if a working copy had reached the design early.
  EXPECT_STREQ(settings()->traceImageFile, plan.c_str());
  EXPECT_EQ(settings()->traceImageVisible, 0);
  EXPECT_FLOAT_EQ(settings()->traceImageValues[0], 2.0f);
  EXPECT_FLOAT_EQ(settings()->traceImageValues[1], 0.5f);
}

// The preview: the picture fitted into the frame at its aspect, six pixels short, on the
// highlight colour, with a black line round it.
TEST_F(TraceDialogTest, PreviewShowsThePictureAtItsAspect) {
  // One solid colour survives the scaling unchanged, so a single pixel can be compared exactly.
  // Full red also differs from the highlight colour and the black line.
  Use(Picture("wide.png", 400, 100, 255));
  Run([&](DialogDriver& d) {
    // RDW_UPDATENOW paints before the call returns; without it the pixels could be read before the
    // preview is drawn.
    RedrawWindow(d.dialog(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT frame{};
    GetClientRect(d.Item(kPreview), &frame);
    MapWindowPoints(d.Item(kPreview), d.dialog(), reinterpret_cast<POINT*>(&frame), 2);
    HDC dc = GetDC(d.dialog());
    const int cx = (frame.left + frame.right) / 2, cy = (frame.top + frame.bottom) / 2;
    // Holds while the frame is at most 400 pixels wide and its width is what limits the 4 to 1
    // picture, so the fitted height is a quarter of the frame's width.
    const int pw = frame.right - frame.left, ph = pw / 4;
    EXPECT_EQ(GetPixel(dc, cx, cy), RGB(255, 0, 0)) << "the picture";
    // With a fitted height of 50 this samples 31 pixels above the centre, clear of the picture's
    // top edge at 22 and its line at 23.
    EXPECT_EQ(GetPixel(dc, cx, cy - ph / 2 - 6), GetSysColor(COLOR_BTNHIGHLIGHT)) << "above it";
    // The picture is drawn six pixels shorter than its fitted height, and the line lies one pixel
    // beyond its edge: 44 / 2 + 1 = 23 above the centre for a fitted height of 50.
    EXPECT_EQ(GetPixel(dc, cx, cy - (ph - 6) / 2 - 1), RGB(0, 0, 0)) << "its line";
    ReleaseDC(d.dialog(), dc);
    d.Click(IDCANCEL);
  });
}

}  // namespace
