// The image Open dialog's preview pane, run as the dialog runs it: the template "OPENIMAGE" with
// its hook beside a host that answers the dialog's questions for the selected file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/testing/design_fixture.h"
#include "files/image_files.h"
#include "platform/base/paths.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/image/image.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/dialog.h"
#include "platform/ui/testing/ui_fixture.h"
#include "services/program_services.h"
#include "services/file_dialogs.h"
#include "shell/image_open_dialog.h"

namespace {

std::string& Selected() {
  static std::string path;
  return path;
}

LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CDM_GETFILEPATH) {
    const std::string& path = Selected();
    if (lParam && wParam > path.size()) std::memcpy(reinterpret_cast<char*>(lParam), path.c_str(), path.size() + 1);
    return LRESULT(path.size() + 1);
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

INT_PTR PanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return INT_PTR(OpenImageDialogHook(dialog, message, wParam, lParam));
}

class ImagePreviewTest : public casarix::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    casarix::SetProgramFolder(folder_.program().c_str());
    std::filesystem::create_directories(folder_.disk("Textures/CustomTextures"));
    RgbImage error;
    ImgAllocate(&error, 8, 8, nullptr);
    for (size_t i = 0; i < error.pixels.size(); i += 3) error.pixels[i] = 255;  // pure red
    ASSERT_TRUE(ImgWriteFile(folder_.disk("Textures/CustomTextures/error.bmp").c_str(), ImgFormat::Bmp, error));
    casarix::testing::RegisterTestClass("PreviewHost");
    WNDCLASS wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "ImagePreviewHost";
    RegisterClass(&wc);
    host_ = CreateWindowEx(0, "ImagePreviewHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr, nullptr,
                           nullptr);
    PrepareOpenImageDialog(host_);
    panel_ = CreateDialogParam(ProgramResources(), "OPENIMAGE", host_, PanelProc, 0);
    ASSERT_NE(panel_, nullptr);
    ShowWindow(panel_, SW_SHOW);
    UpdateWindow(panel_);
  }
  void TearDown() override {
    DestroyWindow(host_);
    casarix::SetProgramFolder(nullptr);
    UiTest::TearDown();
  }
  // A picture: its left half red, its right half blue.
  std::string Picture(const std::string& name, int width, int height) {
    RgbImage image;
    ImgAllocate(&image, width, height, nullptr);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        uint8_t* p = image.row(y) + 3 * x;
        p[0] = x < width / 2 ? 255 : 0;
        p[2] = x < width / 2 ? 0 : 255;
      }
    EXPECT_TRUE(ImgWriteFile(folder_.disk(name).c_str(), ImgFormat::Png, image));
    return folder_.program(name);
  }
  void Select(const std::string& path) {
    Selected() = path;
    OFNOTIFY note{{host_, 0, CDN_SELCHANGE}, nullptr, nullptr};
    SendMessage(panel_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&note));
  }
  std::string Text(int id) {
    char text[32] = "";
    GetDlgItemText(panel_, id, text, sizeof text);
    return text;
  }
  // The pane's pixels after it painted itself again.
  std::vector<uint32_t> Pane(int* w, int* h) {
    HWND button = GetDlgItem(panel_, 1154);
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
    return casarix::CaptureWindowImage(button, w, h);
  }
  static uint32_t At(const std::vector<uint32_t>& pixels, int w, int x, int y) { return pixels[size_t(y) * w + x] & 0xFFFFFF; }

  casarix::TempFolder folder_;
  ScopedActiveDesign design_;
  HWND host_ = nullptr;
  HWND panel_ = nullptr;
};

TEST_F(ImagePreviewTest, AWidePictureIsShownAtItsAspectWithItsSize) {
  Select(Picture("wide.png", 400, 100));
  EXPECT_EQ(Text(100), "400");
  EXPECT_EQ(Text(200), "100");
  int w = 0, h = 0;
  const std::vector<uint32_t> pane = Pane(&w, &h);
  ASSERT_EQ(w, 180);
  ASSERT_EQ(h, 180);
  // Drawn 179 x 44 at (0, 67): red on the left, blue on the right, white above and below.
  EXPECT_EQ(At(pane, w, 2, 70), 0xFF0000u);
  EXPECT_EQ(At(pane, w, 170, 100), 0x0000FFu);
  EXPECT_EQ(At(pane, w, 90, 66), 0xFFFFFFu);
  EXPECT_EQ(At(pane, w, 90, 111), 0xFFFFFFu);
  EXPECT_NE(At(pane, w, 90, 110), 0xFFFFFFu);
  EXPECT_EQ(At(pane, w, 179, 90), 0xFFFFFFu);
  // A tall picture stands in the middle.
  Select(Picture("tall.png", 100, 400));
  EXPECT_EQ(Text(100), "100");
  const std::vector<uint32_t> tall = Pane(&w, &h);
  EXPECT_EQ(At(tall, w, 66, 90), 0xFFFFFFu);
  EXPECT_EQ(At(tall, w, 70, 90), 0xFF0000u);
  EXPECT_EQ(At(tall, w, 105, 90), 0x0000FFu);
  EXPECT_EQ(At(tall, w, 111, 90), 0xFFFFFFu);
}

TEST_F(ImagePreviewTest, AKindNotReadShowsTheErrorPictureAndOtherNotesEndThePreview) {
  folder_.write("notes.txt", "not a picture");
  Select(folder_.program("notes.txt"));
  EXPECT_TRUE(LastImageConversion.unsupported);
  int w = 0, h = 0;
  std::vector<uint32_t> pane = Pane(&w, &h);
  EXPECT_EQ(At(pane, w, 5, 5), 0xFF0000u);
  EXPECT_EQ(At(pane, w, 175, 175), 0xFF0000u);
  // Another notification ends the preview: the pane is white after a picture was shown.
  Select(Picture("wide.png", 400, 100));
  OFNOTIFY note{{host_, 0, CDN_FOLDERCHANGE}, nullptr, nullptr};
  SendMessage(panel_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&note));
  pane = Pane(&w, &h);
  EXPECT_EQ(At(pane, w, 2, 70), 0xFFFFFFu);
  // With the preview switched off a selection converts nothing.
  SendMessage(panel_, WM_COMMAND, MAKEWPARAM(1200, BN_CLICKED), 0);
  LastImageConversion = ImageFileState{};
  Select(Picture("other.png", 40, 20));
  EXPECT_EQ(LastImageConversion.width, 0);
  SendMessage(panel_, WM_COMMAND, MAKEWPARAM(1200, BN_CLICKED), 0);
}

}  // namespace
