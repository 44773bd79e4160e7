/*
 * Checks that the bitmaps of the door, window and skylight pages load from the running program's
 * resources at their sizes, and that the tables between style codes and pictures agree. The
 * picture test uses the page fixture, while the table test calls plain functions and needs no
 * window.
 */
#include "pages/opening_pages.h"

#include <gtest/gtest.h>

#include "pages/door_page.h"
#include "pages/skylight_page.h"
#include "pages/testing/opening_page_fixture.h"
#include "pages/window_page.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/resource.h"

namespace {

using OpeningPicturesTest = OpeningPageTest;

// Every picture of the three pages is in the program's resources at its size.
TEST_F(OpeningPicturesTest, PicturesLoadAtTheirSizes) {
  struct Picture {
    int first, last, width, height;
  };
  // Both ends of a range count, so 450 to 462 stands for thirteen pictures.
  for (const Picture& p : {Picture{350, 369, 32, 32}, Picture{371, 372, 32, 32}, Picture{450, 462, 32, 32},
                           Picture{6001, 6002, 53, 14}, Picture{17004, 17005, 53, 14}}) {
    for (int id = p.first; id <= p.last; ++id) {
      SCOPED_TRACE(id);
      HBITMAP picture = LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(id));
      // Ends the test at a missing picture, as the size check needs a valid handle.
      ASSERT_NE(picture, nullptr);
      BITMAP bm{};
      ASSERT_TRUE(GetObject(picture, sizeof bm, &bm));
      EXPECT_EQ(bm.bmWidth, p.width);
      EXPECT_EQ(bm.bmHeight, p.height);
      DeleteObject(picture);
    }
  }
  EXPECT_NE(LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(kMixedStylePictureId)), nullptr);
}

// The second code of a style pair shows the pair's picture; unknown styles show 299 (doors,
// windows) or the rectangle (skylights).
TEST(OpeningStyleTables, SecondCodesAndUnknownStyles) {
  struct Window {
    int16_t style, columns, rows;
    int32_t picture;
  };
  // Columns and rows vary for style 600 only: one row gives 350, and two rows give 351 with 0 or 2
  // columns. 599 and 627 lie just outside the codes 600 to 626 and fall back to 299.
  for (const Window& w : {Window{600, 0, 1, 350}, Window{600, 0, 2, 351}, Window{600, 2, 2, 351},
                          Window{606, 0, 1, 355}, Window{608, 0, 0, 359}, Window{610, 0, 0, 353},
                          Window{612, 0, 0, 361}, Window{615, 0, 0, 362}, Window{617, 0, 0, 364},
                          Window{621, 0, 0, 366}, Window{625, 0, 0, 357}, Window{599, 0, 0, 299},
                          Window{627, 0, 0, 299}}) {
    SCOPED_TRACE(w.style);
    EXPECT_EQ(WindowStylePicture(w.style, w.columns, w.rows), w.picture);
  }
  // This list and the next together hold each code from 600 to 626 once, so a new style has to be
  // added to one of them.
  for (int16_t fixed : {601, 602, 609, 610, 616, 617, 618, 620, 621, 622, 623, 624, 625})
    EXPECT_TRUE(IsFixedHeightWindowStyle(fixed)) << fixed;
  for (int16_t free : {600, 603, 604, 605, 606, 607, 608, 611, 612, 613, 614, 615, 619, 626})
    EXPECT_FALSE(IsFixedHeightWindowStyle(free)) << free;
  // Going from picture to style and back must return the same id, which also proves that no two of
  // these pictures share a style.
  for (int id = 450; id <= 462; ++id) EXPECT_EQ(DoorStylePicture(DoorStyleOfPicture(id)), id) << id;
  EXPECT_EQ(DoorStylePicture(499), 299);
  // 300 is outside the door pictures above and yields style 500.
  EXPECT_EQ(DoorStyleOfPicture(300), 500);
  EXPECT_EQ(SkylightStylePicture(803), 352);
  EXPECT_EQ(SkylightStylePicture(805), 363);
  EXPECT_EQ(SkylightStylePicture(900), 371);
  EXPECT_EQ(SkylightStyleItem(805), 15);
  EXPECT_FALSE(SkylightStyleHasHeight(803));
  EXPECT_TRUE(SkylightStyleHasHeight(804));
}

}  // namespace
