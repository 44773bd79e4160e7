// The door and window styles (the `style` field of OpeningData): the name the property pages show
// for a style and the suffix the plan adds to a door's size label.
#pragma once

#include <cstdint>

struct OpeningData;

// Door styles run from 500 to 512, window styles from 600 to 626.
enum DoorWindowStyle : int16_t {
  kStyleCasedOpening = 500,
  kStyleHingedDoor = 501,
  kStyleSlidingGlassDoor = 502,
  kStyleGarageDoor = 503,
  kStyleArchedOpening = 504,
  kStyleEllipticalOpening = 505,
  kStyleArchDoor = 506,
  kStyleEllipticalArchDoor = 507,
  kStyleFrenchDoor = 508,
  kStyleNineLightDoor = 509,
  kStylePocketDoor = 510,
  kStyleBifoldDoor = 511,
  kStyleCustomDoors = 512,
  kStyleStandardWindow = 600,
  kStyleHalfRoundWindow = 601,
  kStyleChordWindow = 602,
  kStyleEllipticalWindow = 603,
  kStyleArchWindow = 604,
  kStyleQuarterArchWindow = 605,        // and 606
  kStyleQuarterEllipticalWindow = 607,  // and 608
  kStyleQuarterRoundWindow = 609,       // and 610
  kStyleChipCornerWindow = 611,         // and 612
  kStyleDoubleChipCornerWindow = 613,
  kStyleTrapezoidWindow = 614,          // and 615
  kStyleTriangleCornerWindow = 616,     // and 617
  kStyleTriangleWindow = 618,
  kStylePentagonWindow = 619,
  kStyleParallelogramWindow = 620,      // and 621
  kStyleOctagonWindow = 622,
  kStyleCircleWindow = 623,
  kStyleQuarterChordWindow = 624,       // and 625
  kStyleCustomWindows = 626,
};

inline bool IsDoorStyle(int16_t style) { return style >= kStyleCasedOpening && style <= kStyleCustomDoors; }
inline bool IsWindowStyle(int16_t style) { return style >= kStyleStandardWindow && style <= kStyleCustomWindows; }

// The first code of the style's name: the second code of a pair (606, 608, ...) gives the first
// (605, 607, ...), which the builders then treat alike. A code that is no style is returned as it is.
int16_t FirstCodeOfStyle(int16_t style);

struct DoorWindowStyleInfo {
  const char* name;        // translated; the English text when there is no translation
  const char* planSuffix;  // appended to a door's "%s x %s" label; "" when the style has none
};

// The name and plan suffix of a style. A style-600 window is named by its grill counts: one
// horizontal bar and no vertical bar is a "Double Hung Window", anything else a
// "Casement/Picture Window". False (and both texts "") for a code that is no style.
bool LookupDoorWindowStyle(int16_t style, int16_t verticalGrillBars, int16_t horizontalGrillBars,
                           DoorWindowStyleInfo* info);

// The same for an opening's record.
bool LookupDoorWindowStyle(const OpeningData* data, DoorWindowStyleInfo* info);
