// The paint catalogue from fixture catalogues of the test's own: which keys of a colour file become
// paints, the library bar's paint entries, the Paint Chooser driven with injected clicks, the
// reverse lookup of a colour, and the eye-dropper's lookup of appearances in the libraries.
#include "library/paint_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/appearance/texture_table.h"
#include "library/library_bar.h"
#include "materials/eye_dropper.h"
#include "library/testing/library_bar_fixture.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/menu_script.h"
#include "services/preferences.h"

namespace {

using casarix::testing::DialogDriver;

// A colour file's text: [CategoryInfo] CatID and the colours at their keys.
struct Paint {
  int key, red, green, blue;
  // A null name leaves the Name line out of the file, which is how the fixtures make a colour
  // without a name.
  const char* name;
};
// Writes the colours in the order given and does not sort them by key. {3, 40, 50, 60, "Dune"}
// becomes Red-3=40, Green-3=50, Blue-3=60 and Name-3=Dune.
std::string ColourFile(int catId, const std::vector<Paint>& paints) {
  std::string text = "[CategoryInfo]\nCatID=" + std::to_string(catId) + "\n[PaintInfo]\n";
  for (const Paint& p : paints) {
    const std::string k = std::to_string(p.key);
    text += "Red-" + k + "=" + std::to_string(p.red) + "\nGreen-" + k + "=" + std::to_string(p.green) + "\nBlue-" + k +
            "=" + std::to_string(p.blue) + "\n";
    if (p.name) text += "Name-" + k + "=" + p.name + "\n";
  }
  return text;
}

// Makes count colours at consecutive keys from firstKey. With the defaults the fifth has key 5 and
// the colour (4, 28, 200). They all share one name, so a test has to tell them apart by number or
// colour.
std::vector<Paint> Many(int count, int firstKey = 1) {
  std::vector<Paint> paints;
  for (int i = 0; i < count; ++i) paints.push_back({firstKey + i, i % 256, (i * 7) % 256, 200, "Tone"});
  return paints;
}

class PaintCatalogTest : public LibraryBarFixture {
 protected:
  // The base SetUp comes first, because folder() is used right after it. The tests start on the
  // paint page, number 17, with Harbor as the current category.
  void SetUp() override {
    LibraryBarFixture::SetUp();
    // Exterior has a section of its own and so two subcategories, while Interior has none and
    // keeps its colour file directly in its folder. The third category's directory climbs out of
    // the Paint folder.
    folder().WriteText("PaintCat.ini",
                       "[Paint]\n1Paint=Exterior\n1PaintDirectory=Exterior\n2Paint=Interior\n2PaintDirectory=Interior\n"
                       "3Paint=Escape\n3PaintDirectory=..\\..\\Data\n"
                       "[Exterior]\n1Exterior=Harbor\n1ExteriorDirectory=Harbor\n2Exterior=Meadow\n"
                       "2ExteriorDirectory=Meadow\n");
    // The keys have holes, so key and paint number differ: key 3 is paint 2 and key 7 is paint 3,
    // which has no name.
    folder().WriteText("Paint\\Exterior\\Harbor\\Harbor.ini",
                       ColourFile(101, {{1, 10, 20, 30, "Mist"}, {3, 40, 50, 60, "Dune"}, {7, 70, 80, 90, nullptr}}));
    folder().WriteText("Paint\\Exterior\\Meadow\\Meadow.ini", ColourFile(102, Many(121)));
    folder().WriteText("Paint\\Interior\\Rooms.ini", ColourFile(201, Many(kPaintKeys)));
    // Five colours under a catalogue id of 0. The tests expect no paints here, so a count of 0
    // comes from the id and not from an empty file.
    folder().WriteText("Paint\\Blank\\Blank.ini", ColourFile(0, Many(5)));
    LibraryKind = kCmdLibraryPaint;
    LibraryPage = 17;
    CurrentCategory(kCmdLibraryPaint) = "Exterior\\Harbor";
  }
};

TEST_F(PaintCatalogTest, PresentRedKeysArePaintsInOrder) {
  struct Case {
    const char* category;
    int count;
  } const cases[] = {{"Exterior\\Harbor", 3}, {"Exterior\\Meadow", 121}, {"Interior", kPaintKeys},
                     {"Blank", 0},            {"Nowhere", 0},           {"..\\Paint\\Interior", 0}};
  // The last case names a folder that exists once the dots are resolved, and Interior itself
  // counts kPaintKeys paints. Its 0 therefore shows that such a path is not followed.
  for (const Case& c : cases) EXPECT_EQ(CountPaintsInCategory(c.category), c.count) << c.category;
  // The table is indexed from 0 without the holes of the file, so key 3 stands at index 1 and key
  // 7 at index 2.
  LoadPaintTable("Exterior\\Harbor");
  EXPECT_EQ(PaintTable[1].red, 40);
  EXPECT_STREQ(PaintTable[1].name, "Dune");
  EXPECT_STREQ(PaintTable[2].name, "Paint") << "a colour without a name";
}

TEST_F(PaintCatalogTest, TheBarShowsOneEntryPerPaintWithItsTip) {
  LoadPaintCatalog();
  const std::vector<HWND> entries = Entries();
  ASSERT_EQ(entries.size(), 3u);
  // Entries follow each other every 72 pixels from -1: -1 + 72 = 71 and 71 + 72 = 143.
  const int tops[3] = {-1, 71, 143};
  for (int i = 0; i < 3; ++i) {
    const LibraryItemFiles* f = LibraryEntryFiles(entries[size_t(i)]);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind, 9);
    EXPECT_EQ(f->number, i + 1);
    EXPECT_EQ(f->catId, 101);
    EXPECT_EQ(TopOf(entries[size_t(i)]), tops[i]);
    EXPECT_STREQ(f->infoPath, "Exterior\\Harbor\\Harbor.ini");
  }
  EXPECT_EQ(LibraryEntryFiles(entries[1])->red, 40);
  EXPECT_EQ(Tip(entries[0]), "Mist");
  EXPECT_EQ(Tip(entries[2]), "") << "no name, no tip";
  // Blank is loaded over a filled bar, so the check also covers the removal of the three entries
  // from before.
  CurrentCategory(kCmdLibraryPaint) = "Blank";
  LoadPaintCatalog();
  EXPECT_TRUE(Entries().empty()) << "a catalogue id of 0 gives no paints";
}

TEST_F(PaintCatalogTest, ChooserCellsFollowTheCountAndOkScrollsTheBarToTheChoice) {
  // The counts 120 and 121, and 418 and 419, lie on either side of a change of size. An empty
  // category gets the smallest size checked here, 15.
  EXPECT_EQ(PaintCellSize(0), 15);
  EXPECT_EQ(PaintCellSize(120), 30);
  EXPECT_EQ(PaintCellSize(121), 24);
  EXPECT_EQ(PaintCellSize(418), 16);
  EXPECT_EQ(PaintCellSize(419), 15);
  struct Case {
    const char* category;
    // Meadow's 121 paints give 24-pixel cells, so x = 24 * 4 + 10 = 106 lies 10 pixels into the
    // fifth cell. Harbor's three paints give 30-pixel cells, and (15, 15) is the middle of the
    // first.
    POINT click;  // in the grid
    bool ok;
    int selected;  // the chooser's choice; 0: the gap took nothing
    const char* name;
  } const cases[] = {
      {"Exterior\\Harbor", {15, 15}, true, 1, "Mist"},
      {"Exterior\\Harbor", {31, 10}, true, 0, "Mist"},  // the gap between cells 1 and 2 (30-pixel cells)
      {"Exterior\\Meadow", {24 * 4 + 10, 10}, true, 5, "Tone"},
      {"Exterior\\Meadow", {24 * 4 + 10, 10}, false, 5, "Tone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.category) + (c.ok ? " OK" : " Cancel"));
    CurrentCategory(kCmdLibraryPaint) = c.category;
    // Each case starts from paint 1 at the top, so a choice left over from the case before cannot
    // pass for a result.
    SavedSelection(17) = 1;
    SavedScrollPosition(17) = 0;
    LoadPaintCatalog();
    std::string chosen;
    // The first lambda opens the modal chooser and the second drives it while it is open. The name
    // has to be read before the closing click, since it comes from a control of the dialog.
    casarix::testing::RunModal([this] { return (INT_PTR)ShowPaintChooser(settings()); }, [&](DialogDriver& d) {
      EXPECT_EQ(d.Text(30), c.category);
      d.ClickAt(500, c.click.x, c.click.y);
      chosen = d.Text(502);
      d.Click(c.ok ? IDOK : IDCANCEL);
    });
    EXPECT_EQ(chosen, c.name);
    // The saved selection moves only when OK follows a click that hit a cell. After Cancel, or
    // after a click in the gap, it is still the 1 set above.
    const int expected = c.ok && c.selected ? c.selected : 1;
    EXPECT_EQ(SavedSelection(17), expected);
    if (c.ok && c.selected == 5) {
      RECT client{};
      GetClientRect(LibraryItemBar, &client);
      // Paint 5 begins at 4 * 72 - 1 = 287. The second term is the end of the scroll range, which
      // is smaller than 287 only if the bar is tall enough to show nearly all 121 entries.
      EXPECT_EQ(GetScrollPos(LibraryItemBar, SB_VERT), std::min(287, 121 * 72 - int(client.bottom) - 1));
      EXPECT_EQ(SelectedEntryNumber, 5);
    }
  }
  // Without settings the chooser returns 0 at once, which is why this call needs no dialog driver.
  EXPECT_EQ(ShowPaintChooser(nullptr), 0);
}

TEST_F(PaintCatalogTest, ChooserCategoryMenuSwitchesOnlyTheChooserUntilOk) {
  for (bool ok : {false, true}) {
    CurrentCategory(kCmdLibraryPaint) = "Exterior\\Harbor";
    // The menu choice is scripted before the chooser runs, because the click on control 40 asks
    // for it inside the modal run.
    casarix::SetMenuScripted(true);
    casarix::ScriptMenuChoice(3);  // the third category item: Interior
    std::string shown;
    casarix::testing::RunModal([this] { return (INT_PTR)ShowPaintChooser(settings()); }, [&](DialogDriver& d) {
      d.Click(40);
      shown = d.Text(30);
      d.Click(ok ? IDOK : IDCANCEL);
    });
    casarix::ClearMenuScript();
    EXPECT_EQ(shown, "Interior");
    // The chooser's own text shows Interior in both passes, but the current category takes it over
    // only on OK.
    EXPECT_EQ(CurrentCategory(kCmdLibraryPaint), ok ? "Interior" : "Exterior\\Harbor") << ok;
  }
}

TEST_F(PaintCatalogTest, FindPaintByColorSwitchesTheCategoryOnlyWhenFound) {
  // The keys are out of order on purpose. The expected indexes 1 for key 2 and 3 for the last key
  // show that paints are numbered by key and not by their place in the file. The nameless key 5 is
  // number 2 and still counts.
  folder().WriteText("Paint\\Interior\\Rooms.ini",
                     ColourFile(201, {{2, 1, 2, 3, "Chalk"}, {kPaintKeys, 9, 9, 9, "Last"}, {5, 4, 4, 4, nullptr}}));
  struct Case {
    // With -1 as the marker the colour can be found. The case with marker 100 has the same colour
    // and catalogue id as the first one and must fail.
    int16_t red, green, blue, marker;
    int32_t catId;
    bool found;
    const char* category;  // current afterwards
    int32_t index;
  } const cases[] = {
      {40, 50, 60, -1, 101, true, "Exterior\\Harbor", 2},
      {9, 9, 9, -1, 201, true, "Interior", 3},  // key 421 is examined too
      {1, 2, 3, -1, 201, true, "Interior", 1},
      {4, 4, 4, -1, 201, false, "Start", -7},   // found without a name
      {1, 1, 1, -1, 201, false, "Start", -7},   // not in the file: the category stays
      {40, 50, 60, 100, 101, false, "Start", -7},
      {40, 50, 60, -1, 0, false, "Start", -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.red);
    // Start is no category of the fixture and -7 is no valid index, so finding both again
    // afterwards proves that a failed search wrote to neither.
    CurrentCategory(kCmdLibraryPaint) = "Start";
    int32_t index = -7;
    EXPECT_EQ(FindPaintByColor(c.red, c.green, c.blue, c.marker, c.catId, true, &index), c.found);
    EXPECT_EQ(CurrentCategory(kCmdLibraryPaint), c.category);
    EXPECT_EQ(index, c.index);
  }
}

// ----- the eye-dropper's lookup -----

TEST_F(PaintCatalogTest, AppearancesAreFoundInTheirLibraries) {
  DesignSettings* s = settings();
  // Slot 14 is the third of the group that begins at 12, since 12 + 3 - 1 = 14. Hence item 3 for
  // the custom colour below.
  s->colourTable[14] = RGB(11, 22, 33);
  struct Case {
    const char* what;
    Appearance a;
    int16_t page;
    int32_t item;
    // The scroll position follows from the item as (item - 1) * 72 - 1: item 6 gives 359, item 3
    // gives 143 and item 2 gives 71.
    int32_t scroll;
    std::vector<std::string> messages;
  };
  Appearance brick;
  brick.material = 855;
  Appearance fabric;
  fabric.material = 1005;
  Appearance other;
  other.material = 3333;
  Appearance custom;
  custom.red = 11, custom.green = 22, custom.blue = 33;
  Appearance paint;
  // The colour is Harbor's key 3, the second paint. The values carry the marker -1 and the
  // catalogue id 101, as in the reverse lookup by colour.
  paint.red = 40, paint.green = 50, paint.blue = 60, paint.values[0] = -1, paint.values[1] = 101;
  const Case cases[] = {
      {"brick", brick, 2, 6, 359, {}},
      {"old fabric", fabric, 2, 6, 359, {}},
      {"no such material", other, 2, -1, 0, {"The material was not found in the material library."}},
      {"custom colour", custom, 1, 3, 143, {}},
      {"paint", paint, 17, 2, 71, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is cleared for each case, so that the messages compared below belong to this lookup
    // alone.
    casarix::ClearMessageBoxLog();
    LocateAppearanceInLibrary(c.a);
    EXPECT_EQ(LibraryPage, c.page);
    EXPECT_EQ(SavedSelection(c.page), c.item);
    EXPECT_EQ(SavedScrollPosition(c.page) >= 0 ? SavedScrollPosition(c.page) : -1, c.scroll);
    EXPECT_EQ(Messages(), c.messages);
  }
  EXPECT_EQ(LibraryGroups.colourFirst, 12) << "Spring Colors";
  EXPECT_EQ(CurrentCategory(kCmdLibraryPaint), "Exterior\\Harbor");
  LocateAppearanceInLibrary(fabric);
  // The fabric's number 1005 lies below the first number of the group shown, 1700, so it is
  // translated before the lookup.
  EXPECT_EQ(LibraryGroups.materialFirst, 1700);
}

TEST_F(PaintCatalogTest, AColourInNoLibraryMayBecomeTheFirstGrayTone) {
  DesignSettings* s = settings();
  Appearance odd;
  odd.red = 1, odd.green = 254, odd.blue = 3;
  for (int answer : {0, 1}) {
    s->ColourRampHue = 30;
    // The slot is reset to black before each answer. Cancel must leave it black, and OK must put
    // the odd colour there.
    s->colourTable[60] = RGB(0, 0, 0);
    LibraryPage = 2;
    casarix::testing::RunModal([&] {
      LocateAppearanceInLibrary(odd);
      return (INT_PTR)0;
    }, [&](DialogDriver& d) { d.Click(answer ? IDOK : IDCANCEL); });
    EXPECT_EQ(s->ColourRampHue, 30) << "the ramp keeps the page it had";
    EXPECT_EQ(s->colourTable[60], answer ? RGB(1, 254, 3) : RGB(0, 0, 0));
    if (answer) {
      // The colour is the first item of the group at 60, so item 1 is slot 60.
      EXPECT_EQ(LibraryGroups.colourFirst, 60);
      EXPECT_EQ(SavedSelection(1), 1);
    }
  }
}

TEST_F(PaintCatalogTest, AMissingAccessoryIsToldAndTheFirstCategoryShown) {
  folder().WriteText("AccessoriesCat.ini", "[Accessories]\n1Accessories=Exterior\n1AccessoriesDirectory=Exterior\n");
  // The content is no picture, so the lookup can go only by the file names. Lamp is item 1 and
  // Sign is item 2.
  folder().WriteText("Textures\\CustomTextures\\Accessories\\Exterior\\Lamp.QTX", "x");
  folder().WriteText("Textures\\CustomTextures\\Accessories\\Exterior\\Sign.QTX", "x");
  struct Case {
    const char* name;
    int32_t item;
    std::vector<std::string> messages;
  } const cases[] = {
      {"Accessories\\Exterior\\sign.qtx", 2, {}},
      {"Accessories\\Exterior\\Sample.QTX", 1,  // the first category anew, at its first item
       {"The accessory \"Accessories\\Exterior\\Sample\" was not found in the accessory library."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    casarix::ClearMessageBoxLog();
    // The first name differs from the file only in upper and lower case and must still be found.
    // The second has no file at all.
    const int32_t id = RegisterTextureName(c.name);
    ASSERT_GE(id, 20000);
    // The return value is 1 for the missing accessory too, since the page is shown either way.
    // Only the message tells the two cases apart.
    EXPECT_EQ(ShowMaterialInLibrary(id), 1);
    EXPECT_EQ(LibraryPage, 16);
    EXPECT_EQ(SavedSelection(16), c.item);
    EXPECT_EQ(CurrentCategory(kCmdLibraryAccessories), "Exterior");
    EXPECT_EQ(Messages(), c.messages);
  }
  EXPECT_EQ(ShowMaterialInLibrary(0), 0);
}

}  // namespace
