/*
 * Turns a door's width and height into a flat arched outline, sweeps it through the wall as the
 * lining, and for the two styles with a leaf then adds the leaf parts. Other styles and unreadable
 * inputs return before the door is touched.
 */
#include "builders/arched_door.h"

#include "builders/door_leaves.h"
#include "builders/door_window_styles.h"
#include "builders/opening_parts.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"

#include <cmath>

namespace {

// How far the lining stands out of each wall face, and its light grey, 16 bits a channel.
constexpr float kLiningProud = 2.1f;
constexpr uint16_t kLiningGrey = 0xD0D0;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

}  // namespace

void BuildArchedDoorModel(ObjectRecord* door, int16_t style) {
  // The range test relies on the four styles having consecutive numbers.
  if (style < kStyleArchedOpening || style > kStyleEllipticalArchDoor) return;
  OpeningData* data = door ? static_cast<OpeningData*>(door->kindData) : nullptr;
  OpeningInputs in;
  if (!ReadOpeningInputs(door, data, OpeningNeeds::kDesignAndFloor, &in)) return;
  const bool elliptical = style == kStyleEllipticalOpening || style == kStyleEllipticalArchDoor;
  const float w = data->width;
  const float r = w / 2 == 0 ? 1.0f : w / 2;
  const float rise = elliptical ? r / 2 : r;
  const float spring = HeadSpringHeight(data->height, elliptical ? w / 4 : w / 2);
  OpeningProfilePoint profile[21];
  profile[0] = {0, 0};
  // The angle falls from 180 to 0 degrees, so i = 0 is the spring at J1, i = 9 the crown and i =
  // 18 the far spring. A round head 36 wide and 80 high springs at 62 and crowns at 62 + 18 = 80.
  for (int i = 0; i < 19; ++i) {
    const double a = (180 - 10 * i) * kDegree;
    profile[1 + i] = {in.length / 2 + r * static_cast<float>(std::cos(a)), spring + rise * static_cast<float>(std::sin(a))};
  }
  profile[20] = {in.length, 0, true};
  OpeningPointLook look;
  look.colour = {kLiningGrey, kLiningGrey, kLiningGrey};
  if (!SweepOpeningProfile(in, profile, 21, in.thickness / 2 + kLiningProud, false, look)) return;
  if (style == kStyleArchDoor || style == kStyleEllipticalArchDoor) BuildArchDoorLeafParts(door, data);
}
