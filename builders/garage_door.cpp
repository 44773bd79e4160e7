#include "builders/garage_door.h"

#include "builders/door_window_styles.h"
#include "builders/opening_parts.h"
#include "core/kinds/opening_data.h"
#include "core/text/units.h"

#include <algorithm>
#include <cmath>

namespace {

// Panel width and height, stile width and rail height of the grid, in the design's unit: a
// centimetre design's door has panels of 24 by 21 cm.
constexpr float kPanelWidth = 24;
constexpr float kPanelHeight = 21;
constexpr float kStileWidth = 4;
constexpr float kRailHeight = 8;
// Far beyond any real door; keeps a damaged size from asking for millions of parts.
constexpr int32_t kMostPanels = 1000;

int32_t PanelCount(float length, float panel) {
  const float n = length / panel + 0.5f;
  if (!(n >= 1)) return 1;
  return n >= kMostPanels ? kMostPanels : static_cast<int32_t>(n);
}

}  // namespace

void BuildGarageDoorParts(ObjectRecord* door, OpeningData* data) {
  OpeningInputs in;
  if (!ReadOpeningInputs(door, data, OpeningNeeds::kDesign, &in) || data->style != kStyleGarageDoor) return;
  const DesignSettings* s = in.settings;
  auto size = [s](float length) { return DesignToPlanPoints(length, s, 0); };
  const float pw = size(kPanelWidth);
  const float ph = size(kPanelHeight);
  const float sw = size(kStileWidth);
  const float rh = size(kRailHeight);
  const float l = in.length;
  const float h = data->height;
  const int32_t nu = PanelCount(l, pw);
  const int32_t nv = PanelCount(h, ph);
  const float sill = OpeningSillY(in, in.j1[1]);
  const OpeningPointLook look = OpeningMaterialLook(door);

  // A box 4 thick centred in the wall: row 1 at the lower edge, row 2 at the upper edge.
  auto box = [&](float ua, float ub, float va, float vb) {
    float points[8][3];
    for (int row = 0; row < 2; ++row) {
      const float v = row ? vb : va;
      OpeningLocalPoint(in, ua, v, 2, sill, points[row * 4 + 0]);
      OpeningLocalPoint(in, ua, v, -2, sill, points[row * 4 + 1]);
      OpeningLocalPoint(in, ub, v, -2, sill, points[row * 4 + 2]);
      OpeningLocalPoint(in, ub, v, 2, sill, points[row * 4 + 3]);
    }
    return AddOpeningPart(door, data, kOpeningLeafPiece, 2, points, 8, look) != OpeningPartResult::kOutOfPoints;
  };
  for (int32_t i = 1; i < nu; ++i) {
    const float u = i * l / nu;
    if (!box(u - sw / 2, u + sw / 2, 0, h)) return;
  }
  for (int32_t j = 1; j < nv; ++j) {
    const float v = j * h / nv;
    if (!box(0, l, v - rh / 2, v + rh / 2)) return;
  }
  if (!box(0, sw / 2, 0, h) || !box(l - sw / 2, l, 0, h) || !box(0, l, 0, rh / 2) || !box(0, l, h - rh / 2, h))
    return;
  float panel[4][3];
  OpeningLocalPoint(in, 0, h, 0, sill, panel[0]);
  OpeningLocalPoint(in, l, h, 0, sill, panel[1]);
  OpeningLocalPoint(in, 0, 0, 0, sill, panel[2]);
  OpeningLocalPoint(in, l, 0, 0, sill, panel[3]);
  AddOpeningPart(door, data, kOpeningGlazingPiece, 2, panel, 4, look);
}
