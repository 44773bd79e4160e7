/*
 * Maps a style code to its display name and plan suffix, and reduces the second code of a pair to
 * the first. Both jobs scan one constant table of code ranges and take the first row that covers
 * the code, so a new style needs just a row there. The record form of the lookup unpacks the
 * fields and leaves the search and the translation to the plain form.
 */
#include "builders/door_window_styles.h"

#include "core/text/localisation.h"
#include "core/kinds/opening_data.h"

namespace {

// Both ends are included, so a style with a single code has first equal to last. The name is the
// English key handed to LookupUiText; the suffix is used untranslated.
struct StyleRow {
  int16_t first;
  int16_t last;
  const char* name;
  const char* planSuffix;
};

// Codes that share a name share a row; the builders treat them alike.
constexpr StyleRow kStyles[] = {
    {500, 500, "Cased Opening", " CO"},
    {501, 501, "Hinged Door", ""},
    {502, 502, "Sliding Glass Door", " SD"},
    {503, 503, "Garage Door", " OHD"},
    {504, 504, "Arched Opening", " Arch"},
    {505, 505, "Elliptical Opening", " Arch"},
    {506, 506, "Arch Door", " Arch"},
    {507, 507, "Elliptical Arch Door", " Arch"},
    {508, 508, "French Door", " Fr"},
    {509, 509, "9-Light Door", " 9Lt"},
    {510, 510, "Pocket Door", " PD"},
    {511, 511, "Bi-Fold Door", " BF"},
    {512, 512, "Custom Doors", ""},
    {600, 600, "Casement/Picture Window", ""},
    {601, 601, "Half Round Window", ""},
    {602, 602, "Chord Window", ""},
    {603, 603, "Elliptical Window", ""},
    {604, 604, "Arch Window", ""},
    {605, 606, "Quarter Arch Window", ""},
    {607, 608, "Quarter Elliptical Window", ""},
    {609, 610, "Quarter Round Window", ""},
    {611, 612, "Chip Corner Window", ""},
    {613, 613, "Double Chip Corner Window", ""},
    {614, 615, "Trapezoid Window", ""},
    {616, 617, "Triangle Corner Window", ""},
    {618, 618, "Triangle Window", ""},
    {619, 619, "Pentagon Window", ""},
    {620, 621, "Parallelogram Window", ""},
    {622, 622, "Octagon  Window", ""},
    {623, 623, "Circle Window", ""},
    {624, 625, "Quarter Chord Window", ""},
    {626, 626, "Custom Windows", ""},
};

constexpr const char* kDoubleHungWindow = "Double Hung Window";

}  // namespace

int16_t FirstCodeOfStyle(int16_t style) {
  for (const StyleRow& row : kStyles)
    if (style >= row.first && style <= row.last) return row.first;
  // 606 lies in the row 605 to 606 and gives 605, while 513 is in no row and reaches this line.
  return style;
}

bool LookupDoorWindowStyle(int16_t style, int16_t verticalGrillBars, int16_t horizontalGrillBars,
                           DoorWindowStyleInfo* info) {
  // Past this check the result is emptied before the search, so a failed lookup leaves no stale
  // text behind.
  if (!info) return false;
  *info = {"", ""};
  for (const StyleRow& row : kStyles) {
    if (style < row.first || style > row.last) continue;
    const char* name = row.name;
    // The swap comes before the translation, so the double hung name is looked up under its own
    // key.
    if (style == kStyleStandardWindow && verticalGrillBars == 0 && horizontalGrillBars == 1) name = kDoubleHungWindow;
    *info = {LookupUiText(name), row.planSuffix};
    return true;
  }
  return false;
}

bool LookupDoorWindowStyle(const OpeningData* data, DoorWindowStyleInfo* info) {
  if (!data) {
    // The plain form is not reached without a record, so the texts are emptied here.
    if (info) *info = {"", ""};
    return false;
  }
  // The grill counts are kept in the two option fields.
  return LookupDoorWindowStyle(data->style, data->optionA, data->optionB, info);
}
