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
  kStyleCustomWindows = 626,
};

inline bool IsDoorStyle(int16_t style) { return style >= kStyleCasedOpening && style <= kStyleCustomDoors; }
inline bool IsWindowStyle(int16_t style) { return style >= kStyleStandardWindow && style <= kStyleCustomWindows; }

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
