// Pictures of the property pages as the properties pane shows them for each drawing tool: the
// page made from its template by the real dialog code, filled with the tool's defaults, and
// grabbed from the screen with every control it carries. Each is compared with its golden PNG
// under pages/testing/golden/ (CASARIX_WRITE_GOLDEN=1 writes them anew), so that a control
// hidden behind another, a label lost or a page that shows nothing fails here.
#include "pages/testing/pane_fixture.h"

#include "platform/image/image.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/window_golden.h"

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
      casarix::testing::ExpectWindowPicture(GoldenFolder(), FileNameOf(row.caption, tool), image, w, h);
      ++pictures;
    }
  }
  EXPECT_GT(pictures, 20);
}

}  // namespace
