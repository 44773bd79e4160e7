// Pictures of the property pages as the properties pane shows them for each drawing tool: the
// page made from its template by the real dialog code, filled with the tool's defaults, and
// grabbed from the screen with every control it carries. Each is compared with its golden PNG
// under pages/testing/golden/ (CASARIX_WRITE_GOLDEN=1 writes them anew), so that a control
// hidden behind another, a label lost or a page that shows nothing fails here.
#include "pages/testing/pane_fixture.h"

#include "platform/image/image.h"
#include "platform/ui/input_inject.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

std::filesystem::path GoldenFolder() { return std::filesystem::path(__FILE__).parent_path() / "testing" / "golden"; }

std::string FileNameOf(const char* caption, int32_t tool) {
  std::string name;
  for (const char* c = caption; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? char(std::tolower(static_cast<unsigned char>(*c))) : '_';
  return "page_" + name + "_" + std::to_string(tool) + ".png";
}

void ExpectGolden(const std::string& name, const std::vector<uint32_t>& image, int w, int h) {
  const std::filesystem::path file = GoldenFolder() / name;
  if (std::getenv("CASARIX_WRITE_GOLDEN")) {
    std::filesystem::create_directories(GoldenFolder());
    RgbImage out;
    ImgAllocate(&out, w, h, nullptr);
    for (int i = 0; i < w * h; ++i) {
      out.pixels[3 * i] = uint8_t(image[i] >> 16);
      out.pixels[3 * i + 1] = uint8_t(image[i] >> 8);
      out.pixels[3 * i + 2] = uint8_t(image[i]);
    }
    ASSERT_TRUE(ImgWriteFile(file.string().c_str(), ImgFormat::Png, out));
  }
  RgbImage golden;
  ASSERT_TRUE(ImgReadFile(file.string().c_str(), &golden)) << file;
  ASSERT_EQ(golden.width, w) << name;
  ASSERT_EQ(golden.height, h) << name;
  int differing = 0;
  for (int i = 0; i < w * h; ++i) {
    const uint32_t want =
        (uint32_t(golden.pixels[3 * i]) << 16) | (uint32_t(golden.pixels[3 * i + 1]) << 8) | golden.pixels[3 * i + 2];
    if (want != (image[i] & 0xFFFFFF) && differing++ < 3) ADD_FAILURE() << name << " pixel " << i % w << ", " << i / w;
  }
  EXPECT_EQ(differing, 0) << name;
}

class PagePicturesTest : public PaneTest {};

TEST_F(PagePicturesTest, EachToolsPageLooksAsItsGolden) {
  int pictures = 0;
  std::set<int32_t> done;
  for (int i = 0; i < PropertyPageRowCount(); ++i) {
    const PropertyPageRow& row = PropertyPageRows()[i];
    for (int32_t tool : row.tools) {
      if (!tool) break;
      if (!done.insert(tool).second) continue;
      SCOPED_TRACE(std::string(row.caption) + " " + std::to_string(tool));
      ActiveToolId = tool;
      UpdatePropertiesPane(0);
      ASSERT_NE(PropertyPageWindow, nullptr);
      ASSERT_TRUE(IsWindowVisible(PropertyPageWindow));
      RedrawWindow(PropertyPageWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      int w = 0, h = 0;
      const std::vector<uint32_t> image = casarix::CaptureScreenImage(PropertyPageWindow, &w, &h);
      ASSERT_GT(w * h, 0);
      ExpectGolden(FileNameOf(row.caption, tool), image, w, h);
      ++pictures;
    }
  }
  EXPECT_GT(pictures, 20);
}

}  // namespace
