// The image panel page and the Imagora dialogs, used as a user would: sizes kept about the
// panel's centre, shadow and mirror, one registered picture for every selected panel, "Image
// Info..." for one panel only, and the properties dialog's texts, refusals and Cancel.
#include "pages/image_panel_page.h"

#include "core/testing/program_folder.h"

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/text/units.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"
#include "platform/ui/input_inject.h"

#include <filesystem>
#include <fstream>
#include "pages/imagora_dialogs.h"
#include "pages/testing/structure_page_fixture.h"
#include "services/shell_requests.h"

namespace {

using casarix::testing::DialogDriver;

// Adds to the shared page fixture what these tests need: a private program folder, panels of known
// size and typing into the page's fields.
class ImagePanelPageTest : public StructurePageTest {
 protected:
  // A program folder of the test's own: the preview's bitmap is written there, so tests that run
  // at the same time never read each other's.
  void SetUp() override {
    StructurePageTest::SetUp();
    folder_ = std::make_unique<ScopedProgramFolder>();
  }
  void TearDown() override {
    // The chooser and the dialog hook are global and outlive a test. They are cleared here so that
    // a later test cannot call a lambda whose captured locals are gone.
    TheShellRequests().chooseImageFile = nullptr;
    casarix::SetModalDialogHook({});
    folder_.reset();
    StructurePageTest::TearDown();
  }
  std::unique_ptr<ScopedProgramFolder> folder_;
  // A panel from (x0, z) to (x0 + 100, z) in plan points, 80 high, selected as asked.
  ObjectRecord* Panel(float x0, float z, bool selected = true, const char* picture = nullptr) {
    // Both ends take the same selection flag, so a panel is wholly selected or not at all.
    ObjectRecord* o = Make(ObjectKind::ImagePanel, {selected, selected});
    o->firstPoint->position[0] = x0, o->firstPoint->position[2] = z;
    o->firstPoint->next->position[0] = x0 + 100, o->firstPoint->next->position[2] = z;
    o->kindValues[0] = 80;
    if (picture) {
      // Allocated with strdup because the page releases the buffer with free when a new picture is
      // set.
      o->buffer = strdup(picture);
      o->bufferSize = int32_t(std::strlen(picture) + 1);
    }
    return o;
  }
  // Turns plan points into the text a user would type, so the tests need not know the plan's
  // scale. %g keeps six significant digits, which is why the results are compared within 0.01.
  std::string Inches(float planPoints) const {
    char text[32];
    std::snprintf(text, sizeof text, "%g", PlanPointsToDesign(planPoints, settings(), 0));
    return text;
  }
  // The closing tab leaves the field, as a user does to finish an entry.
  void TypeInto(HWND page, int id, const std::string& text) {
    Focus(page, id);
    DialogDriver(page).Type(text + "\t");
  }
  static float X(const ObjectRecord* o, int i) { return (i ? o->firstPoint->next : o->firstPoint)->position[0]; }
};

TEST_F(ImagePanelPageTest, SizesKeepTheCentreAndDirection) {
  ObjectRecord* panel = Panel(0, 0);
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), ObjectKind::ImagePanel);
  int32_t steps = UndoStepCount;
  TypeInto(page, kPanelWidth, Inches(50));
  // The panel runs from 0 to 100 with its middle at 50. A width of 50 puts 25 on each side, so the
  // ends land on 25 and 75.
  EXPECT_NEAR(X(panel, 0), 25, 0.01f);
  EXPECT_NEAR(X(panel, 1), 75, 0.01f);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Imagora Width");
  TypeInto(page, kPanelHeight, Inches(40));
  EXPECT_NEAR(panel->kindValues[0], 40, 0.01f);
  EXPECT_STREQ(LastUndoLabel, "Imagora Height");
  steps = UndoStepCount;
  casarix::ClearBeepLog();
  // Zero is below SetSize's lower bound: it costs one beep, and neither the panel nor the undo
  // count changes.
  TypeInto(page, kPanelWidth, "0");
  EXPECT_NEAR(X(panel, 1), 75, 0.01f);
  EXPECT_EQ(casarix::BeepLog().size(), 1u);
  EXPECT_EQ(UndoStepCount, steps);
}

TEST_F(ImagePanelPageTest, ShadowFlipAndImageInfo) {
  ObjectRecord* a = Panel(0, 0);
  ObjectRecord* b = Panel(0, 200);
  // Opposite starting values tell a toggle from a plain assignment: after one click they must have
  // changed places, 1 and 0.
  a->facingFlag = 0, b->facingFlag = 1;
  HWND page = ShowPane();
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, kPanelImageInfo))) << "two panels selected";
  DialogDriver(page).Click(kPanelFlip);
  EXPECT_EQ(a->facingFlag, 1);
  EXPECT_EQ(b->facingFlag, 0) << "each panel by itself";
  EXPECT_STREQ(LastUndoLabel, "Flip Imagora Image");
  // One click clears the box, which writes 1 to both panels, since the flag is set when no shadow
  // is cast.
  DialogDriver(page).Click(kPanelCastShadow);
  EXPECT_EQ(a->shadowFlag, 1);
  EXPECT_EQ(b->shadowFlag, 1);
  EXPECT_STREQ(LastUndoLabel, "Imagora Shadow");
  // Deselecting b through its points leaves one selected object. Showing the pane again refreshes
  // the page, so the info button comes back and the shadow box shows the stored flag.
  for (OutlinePoint* p = b->firstPoint; p; p = p->next) p->selected = 0;
  page = ShowPane();
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, kPanelImageInfo)));
  EXPECT_EQ(IsDlgButtonChecked(page, kPanelCastShadow), UINT(BST_UNCHECKED));
}

// One picture for three panels: the path registered once, every panel given its id; a cancelled
// choice records nothing; a picture that cannot be read is said so and changes nothing.
TEST_F(ImagePanelPageTest, SetImageRegistersThePictureOnce) {
  // The process id keeps test runs that overlap from sharing a folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("casarix_set_image_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // MakePreview writes its bitmap into this folder, so it has to exist before a picture is set.
  std::filesystem::create_directories(casarix::ResolvePath(casarix::GetProgramFolder() + "\\Textures\\CustomTextures"));
  RgbImage im;
  im.width = im.height = 4;
  // 4 by 4 pixels of 3 bytes each make 48.
  im.pixels.assign(48, 200);
  static std::string porch, broken;
  porch = (folder / "porch.png").string(), broken = (folder / "broken.png").string();
  ASSERT_TRUE(ImgWriteFile(porch.c_str(), ImgFormat::Png, im));
  std::ofstream(broken) << "not a picture";
  ObjectRecord* panels[3] = {Panel(0, 0), Panel(0, 200), Panel(0, 400)};
  // Left unselected as the control: it must come through without a picture.
  ObjectRecord* other = Panel(0, 600, false);
  // Static because the chooser below captures nothing and can reach only static variables. Null
  // stands for a cancelled dialog.
  static const std::string* answer = nullptr;
  TheShellRequests().chooseImageFile = [](HWND, char* file, char*) {
    if (!answer) return false;
    std::strcpy(file, answer->c_str());
    return true;
  };
  HWND page = ShowPane();
  answer = nullptr;
  int32_t steps = UndoStepCount;
  DialogDriver(page).Click(kPanelSetImage);
  EXPECT_EQ(UndoStepCount, steps) << "cancelled";
  answer = &broken;
  casarix::ClearMessageBoxLog();
  DialogDriver(page).Click(kPanelSetImage);
  EXPECT_EQ(UndoStepCount, steps) << "unreadable";
  // The message comes from SetImage's test conversion, which runs before any panel is touched, so
  // the buffers are still null.
  ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
  EXPECT_EQ(casarix::MessageBoxLog()[0].text, "The picture could not be read.");
  EXPECT_EQ(panels[0]->buffer, nullptr);
  answer = &porch;
  page = ShowPane();
  steps = UndoStepCount;
  DialogDriver(page).Click(kPanelSetImage);
  // Three panels changed, yet one undo step.
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Set Imagora Image");
  const int32_t id = panels[0]->material2;
  EXPECT_GE(id, 20000);
  for (ObjectRecord* p : panels) {
    EXPECT_STREQ(static_cast<const char*>(p->buffer), porch.c_str());
    EXPECT_EQ(p->material2, id);
    EXPECT_EQ(p->material4, id);
    EXPECT_EQ(p->firstPoint->materials[1], id);
  }
  EXPECT_EQ(other->buffer, nullptr);
  // Starts as true to prove that the function clears it, and does not merely leave it alone.
  bool differ = true;
  ImagePanelPreviewPicture(&differ);
  EXPECT_FALSE(differ) << "one picture";
  std::free(panels[2]->buffer);
  // Two panels now name one picture and the third another, so the preview has no single picture to
  // give.
  panels[2]->buffer = strdup(broken.c_str());
  EXPECT_EQ(ImagePanelPreviewPicture(&differ), "");
  EXPECT_TRUE(differ);
  std::filesystem::remove_all(folder);
}

TEST_F(ImagePanelPageTest, ImagoraPropertiesTextsRefusalsAndCancel) {
  struct Case {
    float inches;
    int16_t readout;
    const char* shown;
  } texts[] = {{48, kReadoutEnglish, "4'-0\""}, {71.9f, kReadoutEnglish, "6'-0\""}, {6, kReadoutEnglish, "6\""},
               {54, kReadoutEnglish, "4'-6\""}, {48, kReadoutMetric, "1.22 m."}};
  // 71.9 inches is 5 feet and 11.9 inches; the 11.9 rounds to 12 and carries into 6'-0". In
  // metric, 48 / 39.37 = 1.219 shows as 1.22 m.
  for (const Case& c : texts) {
    SCOPED_TRACE(c.shown);
    settings()->readoutSystem = c.readout;
    char text[64];
    FormatImagoraLength(c.inches, settings(), text, sizeof text);
    EXPECT_STREQ(text, c.shown);
  }
  // The last case left the metric readout on, and the lengths typed further down are meant as
  // inches.
  settings()->readoutSystem = kReadoutEnglish;
  ObjectRecord* panel = Panel(0, 0);
  panel->facingFlag = 1;
  // Cancel: the panel as it was.
  std::string shownWidth;
  casarix::ModalDialogHook hook;
  // Runs while the modal dialog is open, the only time its controls can be read.
  // EditImagePanelProperties returns once the hook has closed the dialog.
  hook.opened = [&](HWND dialog) {
    DialogDriver d(dialog, true);
    shownWidth = d.Text(kImagoraWidth);
    d.Click(kImagoraFlip);
    d.Click(IDCANCEL);
  };
  casarix::SetModalDialogHook(hook);
  EditImagePanelProperties(panel, settings());
  char expected[64];
  // Built with the dialog's own formatter from the panel's 100 plan points, so no scale is written
  // into the test.
  FormatImagoraLength(PlanPointsToDesign(100, settings(), 0), settings(), expected, sizeof expected);
  EXPECT_EQ(shownWidth, expected);
  EXPECT_EQ(panel->facingFlag, 1);
  EXPECT_EQ(X(panel, 1), 100.0f);
  // A zero width, then a zero height, keep the dialog open with their messages; a new height
  // moves neither end; the flip box checked twice leaves the mirror alone.
  casarix::ClearMessageBoxLog();
  hook.opened = [&](HWND dialog) {
    DialogDriver d(dialog, true);
    d.SetText(kImagoraWidth, "0");
    d.Click(IDOK);
    // A valid width has to be back in its field, or the second OK would stop at the width again
    // and never test the height.
    d.SetText(kImagoraWidth, shownWidth.c_str());
    d.SetText(kImagoraHeight, "0");
    d.Click(IDOK);
    d.SetText(kImagoraHeight, "20");
    d.Click(kImagoraFlip);
    d.Click(kImagoraFlip);
    d.Click(IDOK);
  };
  casarix::SetModalDialogHook(hook);
  EditImagePanelProperties(panel, settings());
  const auto log = casarix::MessageBoxLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].text, "The Imagora Width must be greater than zero.");
  EXPECT_EQ(log[1].text, "The Imagora Height must be greater than zero.");
  EXPECT_NEAR(panel->kindValues[0], DesignToPlanPoints(20, settings(), 0), 0.01f);
  EXPECT_NEAR(X(panel, 0), 0, 0.01f);
  EXPECT_NEAR(X(panel, 1), 100, 0.01f);
  // Two clicks cancel out, so the facing set before the first dialog is still there.
  EXPECT_EQ(panel->facingFlag, 1);
}

// The preview: a wide picture across the whole width, a small one at its own size in a black
// frame, both at the top, the rest in the face colour.
TEST_F(ImagePanelPageTest, ThePreviewScalesDownOnly) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("casarix_preview_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(casarix::ResolvePath(casarix::GetProgramFolder() + "\\Textures\\CustomTextures"));
  const auto picture = [&](const char* name, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    RgbImage im;
    im.width = w, im.height = h;
    im.pixels.assign(size_t(w) * h * 3, 0);
    // Each picture is one flat colour, so a single sampled pixel tells whether it covers that
    // point.
    for (size_t i = 0; i < im.pixels.size(); i += 3) im.pixels[i] = r, im.pixels[i + 1] = g, im.pixels[i + 2] = b;
    const std::string path = (folder / name).string();
    EXPECT_TRUE(ImgWriteFile(path.c_str(), ImgFormat::Png, im));
    return path;
  };
  const std::string wide = picture("wide.png", 400, 100, 255, 0, 0), small = picture("small.png", 10, 10, 0, 0, 255);
  struct Case {
    const std::string* path;
    bool wide;
  } cases[] = {{&wide, true}, {&small, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.path);
    // Each case starts afresh with one panel, since two panels with different pictures would leave
    // the preview blank.
    Reset();
    Panel(0, 0, true, c.path->c_str());
    HWND page = ShowPane();
    HWND preview = GetDlgItem(page, kPanelPreview);
    // Forces the paint to happen now, so that the capture below sees the finished preview.
    RedrawWindow(preview, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    int w = 0, h = 0;
    const std::vector<uint32_t> px = casarix::CaptureWindowImage(preview, &w, &h);
    ASSERT_GT(w, 20);
    const auto at = [&](int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFF; };
    // The bottom right corner lies outside both pictures, so it gives the background colour to
    // compare with.
    const uint32_t face = at(w - 1, h - 1);
    if (c.wide) {
      EXPECT_EQ(at(w / 2, 2), 0xFF0000u);
      EXPECT_EQ(at(2, 2), 0xFF0000u) << "the full preview width";
      // Scaled to the full width w, a 400 by 100 picture is w / 4 high, so 4 pixels further down
      // is past its frame too.
      EXPECT_EQ(at(w / 2, w / 4 + 4), face) << "proportionally lower";
    } else {
      // The same centring as in DrawPreview. The guard on w above keeps the points sampled around
      // the 10 pixel picture inside the window.
      const int x0 = (w - 10) / 2;
      EXPECT_EQ(at(x0 + 5, 5), 0x0000FFu);
      EXPECT_EQ(at(x0 - 1, 5), 0x000000u) << "the frame one pixel outside";
      EXPECT_EQ(at(x0 + 5, 20), face) << "never enlarged";
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
