#include "builders/door_leaves.h"

#include "builders/door_window_styles.h"
#include "builders/opening_parts.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kQuarterPi = 0.7853982f;
constexpr float kDegree = 0.017453292f;

// Rail levels of a panelled leaf, as fractions of the leaf height: bottom, lower middle, upper
// middle and top rail.
constexpr float kRails[4][2] = {{0.0f, 0.11f}, {0.40f, 0.49f}, {0.78f, 0.84f}, {0.94f, 1.0f}};

struct Station {
  float x, z;
};

// Appends the parts of one leaf in the order they are asked for; after a point could not be made
// it makes nothing more.
class LeafPartWriter {
 public:
  LeafPartWriter(const OpeningInputs& in, const LeafLine& line)
      : door_(in.opening), data_(in.data), line_(line), look_(OpeningMaterialLook(in.opening)) {}

  bool stopped() const { return stopped_; }
  const LeafLine& line() const { return line_; }

  // The point t along the leaf from its free end.
  Station Free(float t) const { return Offset(line_.freeEnd, line_.along, t); }
  // The point a distance from the hinge end towards the free end.
  Station Hinge(float distance) const { return Offset(line_.hingeEnd, line_.back, distance); }
  // The point an offset from the middle of the leaf, towards the hinge end when positive.
  Station Middle(float offset) const {
    const Station mid = Hinge(line_.length / 2);
    const float at[2] = {mid.x, mid.z};
    return offset >= 0 ? Offset(at, line_.along, offset) : Offset(at, line_.back, -offset);
  }

  // A solid piece between two stations and two heights, its faces at +d and -d: each row runs
  // (a, +d), (b, +d), (b, -d), (a, -d), the first at h0 and the second at h1.
  void Box(Station a, Station b, float h0, float h1, float d) {
    float points[8][3];
    for (int row = 0; row < 2; ++row) {
      const float h = row ? h1 : h0;
      Place(a, d, h, points[row * 4 + 0]);
      Place(b, d, h, points[row * 4 + 1]);
      Place(b, -d, h, points[row * 4 + 2]);
      Place(a, -d, h, points[row * 4 + 3]);
    }
    Add(kOpeningLeafPiece, 2, points, 8);
  }
  // A flat strip in the leaf's middle plane: rows (a, b) at the first and then the second height.
  void Flat(int16_t kind, Station a, Station b, float firstRowH, float secondRowH) {
    float points[4][3];
    Place(a, 0, firstRowH, points[0]);
    Place(b, 0, firstRowH, points[1]);
    Place(a, 0, secondRowH, points[2]);
    Place(b, 0, secondRowH, points[3]);
    Add(kind, 2, points, 4);
  }
  void Place(Station s, float d, float h, float* out) const {
    float dx, dz;
    OffsetByPolar(line_.along + kHalfPi, d, &dx, &dz);
    out[0] = s.x + dx;
    out[1] = line_.bottomY - h;
    out[2] = s.z + dz;
  }
  void Add(int16_t kind, int16_t rows, const float (*points)[3], int32_t count) {
    if (stopped_) return;
    if (AddOpeningPart(door_, data_, kind, rows, points, count, look_) == OpeningPartResult::kOutOfPoints)
      stopped_ = true;
  }

 private:
  static Station Offset(const float* from, float angle, float distance) {
    float dx, dz;
    OffsetByPolar(angle, distance, &dx, &dz);
    return {from[0] + dx, from[1] + dz};
  }

  ObjectRecord* door_;
  OpeningData* data_;
  LeafLine line_;
  OpeningPointLook look_;
  bool stopped_ = false;
};

// The panelled leaf of the hinged, pocket and bi-fold doors: two full-height stiles, four rails,
// optionally a centre stile cut by the rails, and the infill panel in the middle plane.
void PanelledLeaf(LeafPartWriter& w, float stile, float height, float halfThickness, float centreHalf,
                  bool centreStile) {
  w.Box(w.Hinge(0), w.Hinge(stile), 0, height, halfThickness);
  w.Box(w.Free(0), w.Free(stile), 0, height, halfThickness);
  for (const auto& rail : kRails)
    w.Box(w.Free(stile), w.Hinge(stile), rail[0] * height, rail[1] * height, halfThickness);
  if (centreStile) {
    for (int gap = 0; gap < 3; ++gap)
      w.Box(w.Middle(centreHalf), w.Middle(-centreHalf), kRails[gap][1] * height, kRails[gap + 1][0] * height,
            halfThickness);
  }
  w.Flat(kOpeningGlazingPiece, w.Hinge(0), w.Free(0), height, 0);
}

bool ReadDoor(ObjectRecord* door, OpeningData* data, OpeningInputs* in) {
  return ReadOpeningInputs(door, data, OpeningNeeds::kDesign, in);
}

// A leaf hung from the jamb the flip chooses and swung by the opening's swing angle.
LeafLineSettings SwungLeaf(const OpeningData* data, float inset) {
  LeafLineSettings settings;
  settings.hingeAtFirstJamb = data->flip != 0;
  settings.inset = inset;
  settings.turn = data->swingOrOffset;
  return settings;
}

// The glazed leaves of the French and nine-light doors share their stiles, the vertical muntins at
// 0.33 and 0.66 of the glass width from the hinge stile and horizontal muntins 2 high.
struct GlazedLeaf {
  float stile, glassWidth;
};
// The glazed leaf hangs 1 in from its hinge jamb; its two stiles run the full leaf height.
GlazedLeaf GlazedLeafWithStiles(LeafPartWriter& w, float height) {
  const float lf = w.line().length;
  const GlazedLeaf g = {0.14f * lf, 0.72f * lf};
  w.Box(w.Hinge(0), w.Hinge(g.stile), 0, height, 2);
  w.Box(w.Free(0), w.Free(g.stile), 0, height, 2);
  return g;
}

void VerticalMuntins(LeafPartWriter& w, const GlazedLeaf& g, float bottom, float top) {
  for (float k : {0.33f, 0.66f})
    w.Flat(kOpeningLeafPiece, w.Hinge(g.stile + (k * g.glassWidth - 1)), w.Hinge(g.stile + (k * g.glassWidth + 1)),
           bottom, top);
}

void HorizontalMuntin(LeafPartWriter& w, const GlazedLeaf& g, float centre) {
  w.Flat(kOpeningLeafPiece, w.Hinge(g.stile), w.Free(g.stile), centre - 1, centre + 1);
}

}  // namespace

LeafLine ComputeLeafLine(const OpeningInputs& in, const LeafLineSettings& settings) {
  const auto RoundToWhole = [&settings](float value) {
    // Summed in double: 0.49999997f + 0.5f is 1 in float.
    if (settings.rounding == LeafRounding::kHalvesUp)
      return ::RoundToWhole(static_cast<float>(std::floor(static_cast<double>(value) + 0.5)));
    return ::RoundToWhole(value);
  };
  const float* s = settings.hingeAtFirstJamb ? in.j1 : in.j2;
  const float* z = settings.hingeAtFirstJamb ? in.j2 : in.j1;
  float jambDistance;
  const float c = PolarFromPoints(s[0], s[2], z[0], z[2], &jambDistance);
  const float reach = jambDistance * settings.lengthFactor;
  float dx, dz;
  OffsetByPolar(c, settings.inset, &dx, &dz);
  const float h0[2] = {static_cast<float>(RoundToWhole(s[0] + dx)), static_cast<float>(RoundToWhole(s[2] + dz))};
  OffsetByPolar(c + settings.turn, reach, &dx, &dz);
  const float toward[2] = {h0[0] + static_cast<float>(TruncateToWhole(dx)), h0[1] + static_cast<float>(TruncateToWhole(dz))};
  float unused;
  const float a1 = PolarFromPoints(h0[0], h0[1], toward[0], toward[1], &unused);
  OffsetByPolar(a1, reach, &dx, &dz);
  LeafLine line;
  line.freeEnd[0] = h0[0] + static_cast<float>(RoundToWhole(dx));
  line.freeEnd[1] = h0[1] + static_cast<float>(RoundToWhole(dz));
  float back;
  const float toHinge = PolarFromPoints(line.freeEnd[0], line.freeEnd[1], h0[0], h0[1], &back);
  OffsetByPolar(toHinge, back, &dx, &dz);
  line.hingeEnd[0] = line.freeEnd[0] + static_cast<float>(RoundToWhole(dx));
  line.hingeEnd[1] = line.freeEnd[1] + static_cast<float>(RoundToWhole(dz));
  line.along = PolarFromPoints(line.freeEnd[0], line.freeEnd[1], line.hingeEnd[0], line.hingeEnd[1], &line.length);
  line.back = PolarFromPoints(line.hingeEnd[0], line.hingeEnd[1], line.freeEnd[0], line.freeEnd[1], &unused);
  line.bottomY = OpeningSillY(in, in.j1[1]) - 2;
  return line;
}

void BuildPanelDoorLeafParts(ObjectRecord* door, OpeningData* data) {
  OpeningInputs in;
  if (!ReadDoor(door, data, &in)) return;
  const bool pocket = data->style == kStylePocketDoor;
  if (!pocket && data->style != kStyleHingedDoor) return;
  // A pocket door is always closed, slid half its width into the wall beyond the hinge jamb.
  if (pocket) data->swingOrOffset = 0;
  // With the swing angle stored as 0 the pocket leaf lies along the wall line.
  const LeafLineSettings settings = SwungLeaf(data, pocket ? -in.length / 2 : 0);
  LeafPartWriter w(in, ComputeLeafLine(in, settings));
  const float lf = w.line().length;
  PanelledLeaf(w, 0.14f * lf, data->height - 3, pocket ? 1.0f : 2.0f, 0.07f * lf, true);
}

void BuildBifoldDoorLeafParts(ObjectRecord* door, OpeningData* data) {
  OpeningInputs in;
  if (!ReadDoor(door, data, &in) || data->style != kStyleBifoldDoor) return;
  data->swingOrOffset = kQuarterPi;
  const bool otherSide = data->flip != 0;
  LeafLineSettings settings;
  settings.hingeAtFirstJamb = true;
  settings.turn = otherSide ? kQuarterPi : -kHalfPi + kQuarterPi;
  settings.lengthFactor = 0.5f;
  const LeafLine first = ComputeLeafLine(in, settings);
  const float height = data->height - 3;
  LeafPartWriter w1(in, first);
  PanelledLeaf(w1, 0.2f * first.length, height, 2, 0, false);
  if (w1.stopped()) return;
  // The second leaf hangs from the fold and turns back to the wall line; its free end is not
  // rounded.
  LeafLine second;
  float dx, dz;
  OffsetByPolar(first.back + (otherSide ? -kHalfPi : kHalfPi), first.length, &dx, &dz);
  second.freeEnd[0] = first.freeEnd[0] + dx;
  second.freeEnd[1] = first.freeEnd[1] + dz;
  second.hingeEnd[0] = first.freeEnd[0];
  second.hingeEnd[1] = first.freeEnd[1];
  second.along = PolarFromPoints(second.freeEnd[0], second.freeEnd[1], second.hingeEnd[0], second.hingeEnd[1],
                                 &second.length);
  float unused;
  second.back = PolarFromPoints(second.hingeEnd[0], second.hingeEnd[1], second.freeEnd[0], second.freeEnd[1], &unused);
  second.bottomY = first.bottomY;
  LeafPartWriter w2(in, second);
  PanelledLeaf(w2, 0.2f * second.length, height, 2, 0, false);
}

void BuildArchDoorLeafParts(ObjectRecord* door, OpeningData* data) {
  OpeningInputs in;
  if (!ReadDoor(door, data, &in)) return;
  const bool elliptical = data->style == kStyleEllipticalArchDoor;
  if (!elliptical && data->style != kStyleArchDoor) return;
  LeafPartWriter w(in, ComputeLeafLine(in, SwungLeaf(data, 3)));
  const float jamb = in.length;
  const float lf = w.line().length;
  float outer = data->width / 2;
  float inner = (jamb - 2 * 0.14f * jamb) / 2;
  if (outer == 0) outer = 1.0f;
  if (inner == 0) inner = 1.0f;
  const float kIn = elliptical ? 0.5f : 1.0f;
  const float kOut = elliptical ? 0.5f * outer / inner : 1.0f;
  // A door much wider than it is tall keeps its spring line on the leaf bottom, as its lining
  // keeps the head above the sill.
  float spring = data->height - outer * kOut - 3;
  if (spring < 0) spring = 0;
  const float s = 0.14f * lf;
  const float c = 0.07f * lf;
  // Rails and the spring rail at fractions of the spring height, then the centre stile between
  // them and up into the head.
  for (const auto& rail : kRails) w.Box(w.Free(s), w.Hinge(s), rail[0] * spring, rail[1] * spring, 2);
  for (int gap = 0; gap < 3; ++gap)
    w.Box(w.Middle(c), w.Middle(-c), kRails[gap][1] * spring, kRails[gap + 1][0] * spring, 2);
  w.Box(w.Middle(c), w.Middle(-c), spring, spring + kIn * inner, 2);
  if (w.stopped()) return;

  // An arch of 19 points from 180 to 0 degrees (reversed: 0 to 180), centred half the jamb
  // distance from the free end.
  auto arch = [&](float radius, float k, bool reversed, float d, float (*out)[3]) {
    for (int i = 0; i < 19; ++i) {
      const float degrees = reversed ? 10.0f * i : 180.0f - 10.0f * i;
      const float a = degrees * kDegree;
      w.Place(w.Free(jamb / 2 + radius * std::cos(a)), d, spring + k * radius * std::sin(a), out[i]);
    }
  };
  float glazing[21][3];
  w.Place(w.Free(0), 0, 0, glazing[0]);
  arch(outer, kOut, false, 0, glazing + 1);
  w.Place(w.Hinge(0), 0, 0, glazing[20]);
  w.Add(kOpeningGlazingPiece, 1, glazing, 21);

  float frame[84][3];
  for (int row = 0; row < 2; ++row) {
    const float d = row ? -2.0f : 2.0f;
    float (*p)[3] = frame + row * 42;
    w.Place(w.Free(s), d, 0, p[0]);
    arch(inner, kIn, false, d, p + 1);
    w.Place(w.Hinge(s), d, 0, p[20]);
    w.Place(w.Hinge(0), d, 0, p[21]);
    arch(outer, kOut, true, d, p + 22);
    w.Place(w.Free(0), d, 0, p[41]);
  }
  w.Add(kOpeningLeafPiece, 2, frame, 84);
}

void BuildFrenchDoorLeafParts(ObjectRecord* door, OpeningData* data) {
  BuildFrenchDoorLeafPartsRounded(door, data, LeafRounding::kHalvesAwayFromZero);
}

void BuildFrenchDoorLeafPartsRounded(ObjectRecord* door, OpeningData* data, LeafRounding rounding) {
  OpeningInputs in;
  if (!ReadDoor(door, data, &in) || data->style != kStyleFrenchDoor) return;
  LeafLineSettings line = SwungLeaf(data, 1);
  line.rounding = rounding;
  LeafPartWriter w(in, ComputeLeafLine(in, line));
  const float f = data->height - 3;
  const GlazedLeaf g = GlazedLeafWithStiles(w, f);
  const float bottom = 0.11f * f;
  const float top = 0.94f * f;
  w.Box(w.Free(g.stile), w.Hinge(g.stile), 0, bottom, 2);
  w.Box(w.Free(g.stile), w.Hinge(g.stile), top, f, 2);
  VerticalMuntins(w, g, bottom, top);
  for (float k : {0.2f, 0.4f, 0.6f, 0.8f}) HorizontalMuntin(w, g, bottom + k * (top - bottom));
}

void BuildNineLightDoorLeafParts(ObjectRecord* door, OpeningData* data) {
  OpeningInputs in;
  if (!ReadDoor(door, data, &in) || data->style != kStyleNineLightDoor) return;
  LeafPartWriter w(in, ComputeLeafLine(in, SwungLeaf(data, 1)));
  const float f = data->height - 3;
  const GlazedLeaf g = GlazedLeafWithStiles(w, f);
  const float lockBottom = 0.40f * f;
  const float glassBottom = 0.49f * f;
  const float glassTop = 0.94f * f;
  const float c = 0.07f * w.line().length;
  w.Box(w.Free(g.stile), w.Hinge(g.stile), 0, 0.11f * f, 2);
  w.Box(w.Free(g.stile), w.Hinge(g.stile), lockBottom, glassBottom, 2);
  w.Box(w.Free(g.stile), w.Hinge(g.stile), glassTop, f, 2);
  VerticalMuntins(w, g, glassBottom, glassTop);
  for (float k : {0.33f, 0.66f}) HorizontalMuntin(w, g, glassBottom + k * (glassTop - glassBottom));
  w.Box(w.Middle(c), w.Middle(-c), 0.11f * f, lockBottom, 2);
  w.Flat(kOpeningGlazingPiece, w.Hinge(0), w.Free(0), glassBottom, 0);
}
