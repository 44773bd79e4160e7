/*
 * Checks the style lookup against names and suffixes written out by hand, first for plain codes,
 * then for an opening's record, then with a translation loaded. The first two tests compare with
 * English texts and so rely on no translation being active. The last one builds its language files
 * in a temporary folder, starts the localisation on them and shuts it down at its end.
 */
#include "builders/door_window_styles.h"

#include "core/text/localisation.h"
#include "core/kinds/opening_data.h"
#include "core/testing/localisation_testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One lookup with its two grill counts and the texts it must give.
struct StyleCase {
  int16_t style;
  int16_t vertical, horizontal;
  const char* name;
  const char* suffix;
};

TEST(DoorWindowStyleTest, EveryCodeHasItsNameAndSuffix) {
  // The door rows pass one vertical bar and no horizontal one. Style 601 gets 0 and 1, the counts
  // that rename style 600, to show that they leave other windows' names alone. Style 600 itself is
  // tried with all four combinations of 0 and 1.
  const StyleCase cases[] = {
      {500, 1, 0, "Cased Opening", " CO"},         {501, 1, 0, "Hinged Door", ""},
      {502, 1, 0, "Sliding Glass Door", " SD"},    {503, 1, 0, "Garage Door", " OHD"},
      {504, 1, 0, "Arched Opening", " Arch"},      {505, 1, 0, "Elliptical Opening", " Arch"},
      {506, 1, 0, "Arch Door", " Arch"},           {507, 1, 0, "Elliptical Arch Door", " Arch"},
      {508, 1, 0, "French Door", " Fr"},           {509, 1, 0, "9-Light Door", " 9Lt"},
      {510, 1, 0, "Pocket Door", " PD"},           {511, 1, 0, "Bi-Fold Door", " BF"},
      {512, 1, 0, "Custom Doors", ""},             {600, 0, 1, "Double Hung Window", ""},
      {600, 0, 0, "Casement/Picture Window", ""},  {600, 1, 1, "Casement/Picture Window", ""},
      {600, 1, 0, "Casement/Picture Window", ""},  {601, 0, 1, "Half Round Window", ""},
      {602, 0, 0, "Chord Window", ""},             {603, 0, 0, "Elliptical Window", ""},
      {604, 0, 0, "Arch Window", ""},              {605, 0, 0, "Quarter Arch Window", ""},
      {606, 0, 0, "Quarter Arch Window", ""},      {607, 0, 0, "Quarter Elliptical Window", ""},
      {608, 0, 0, "Quarter Elliptical Window", ""}, {609, 0, 0, "Quarter Round Window", ""},
      {610, 0, 0, "Quarter Round Window", ""},     {611, 0, 0, "Chip Corner Window", ""},
      {612, 0, 0, "Chip Corner Window", ""},       {613, 0, 0, "Double Chip Corner Window", ""},
      {614, 0, 0, "Trapezoid Window", ""},         {615, 0, 0, "Trapezoid Window", ""},
      {616, 0, 0, "Triangle Corner Window", ""},   {617, 0, 0, "Triangle Corner Window", ""},
      {618, 0, 0, "Triangle Window", ""},          {619, 0, 0, "Pentagon Window", ""},
      {620, 0, 0, "Parallelogram Window", ""},     {621, 0, 0, "Parallelogram Window", ""},
      {622, 0, 0, "Octagon  Window", ""},          {623, 0, 0, "Circle Window", ""},
      {624, 0, 0, "Quarter Chord Window", ""},     {625, 0, 0, "Quarter Chord Window", ""},
      {626, 0, 0, "Custom Windows", ""},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.style);
    DoorWindowStyleInfo info;
    ASSERT_TRUE(LookupDoorWindowStyle(c.style, c.vertical, c.horizontal, &info));
    EXPECT_STREQ(info.name, c.name);
    EXPECT_STREQ(info.planSuffix, c.suffix);
  }
  // 499, 513, 599 and 627 lie directly outside the door and window ranges.
  for (int16_t code : {0, 499, 513, 599, 627, -500}) {
    SCOPED_TRACE(code);
    // Left uninitialised on purpose of the check: the empty texts below can come just from the
    // lookup, which must write them even when it fails.
    DoorWindowStyleInfo info;
    EXPECT_FALSE(LookupDoorWindowStyle(code, 0, 0, &info));
    EXPECT_STREQ(info.name, "");
    EXPECT_STREQ(info.planSuffix, "");
  }
  // Code 500 is a valid style, so the false result is due to the missing output alone.
  EXPECT_FALSE(LookupDoorWindowStyle(500, 0, 0, nullptr));
}

TEST(DoorWindowStyleTest, OpeningRecordNamesByItsGrillCounts) {
  OpeningData data = {};
  data.style = 600;
  data.optionA = 0;
  data.optionB = 1;
  DoorWindowStyleInfo info;
  ASSERT_TRUE(LookupDoorWindowStyle(&data, &info));
  EXPECT_STREQ(info.name, "Double Hung Window");
  // With two vertical bars the single horizontal bar no longer makes the window double hung.
  data.optionA = 2;
  ASSERT_TRUE(LookupDoorWindowStyle(&data, &info));
  EXPECT_STREQ(info.name, "Casement/Picture Window");
  EXPECT_FALSE(LookupDoorWindowStyle(nullptr, &info));
}

TEST(DoorWindowStyleTest, NamesGoThroughTheTranslation) {
  TempProgramFolder folder;
  folder.Write("local/lang.id", Int32Bytes(2));
  // Two names get a translation; "Hinged Door" is left out so that the fallback can be tested
  // below.
  folder.Write("local/CasarixStr_de.lsf",
               StringFileBytes({{"Garage Door", "Garagentor"}, {"Double Hung Window", "Schiebefenster"}}));
  folder.Write("local/CasarixRes_de.dll", "x");
  ASSERT_NE(InitLocalisation(reinterpret_cast<HINSTANCE>(0x400000), folder.path().c_str(), "CasarixRes",
                             "CasarixStr"),
            nullptr);
  DoorWindowStyleInfo info;
  ASSERT_TRUE(LookupDoorWindowStyle(503, 1, 0, &info));
  EXPECT_STREQ(info.name, "Garagentor");
  // The plan suffix stays as the table has it, since only the name goes through the translation.
  EXPECT_STREQ(info.planSuffix, " OHD");
  // The name chosen by the grill counts is translated too, not just the names in the style table.
  ASSERT_TRUE(LookupDoorWindowStyle(600, 0, 1, &info));
  EXPECT_STREQ(info.name, "Schiebefenster");
  ASSERT_TRUE(LookupDoorWindowStyle(501, 1, 0, &info));
  EXPECT_STREQ(info.name, "Hinged Door");
  // The loaded translation is shared state; left active, it would change the names that other
  // tests compare in English.
  ShutdownLocalisation();
}

}  // namespace
