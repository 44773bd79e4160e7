/*
 * Draws the programs' icons from code and returns them as PNG files in memory. Each icon function
 * lists coloured shapes in a unit square, back to front, and Draw samples that list at a given
 * pixel size, with later shapes covering earlier ones. MakeProgramIcons builds each list once and
 * draws it afresh for every size, so small icons are not shrunk from large ones.
 */
#include "apps/content_maker/files/program_icons.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/image/image.h"

namespace {

struct Colour {
  uint8_t r, g, b;
};

struct Point {
  double x, y;
};

// A filled shape in the unit square (y downwards): a polygon, or a disc when `radius` is set.
struct Shape {
  Colour colour;
  std::vector<Point> corners;
  Point centre{0, 0};
  double radius = 0;
};

// Polygons use the even-odd rule: a ray to the right of the point flips the answer at each edge it
// crosses. For a box from 0.2 to 0.8, the point (0.5, 0.5) crosses only the right edge and is
// inside, while (0.1, 0.5) crosses two and is outside. A shape with neither radius nor corners
// contains nothing.
bool Inside(const Shape& s, double x, double y) {
  if (s.radius > 0) return (x - s.centre.x) * (x - s.centre.x) + (y - s.centre.y) * (y - s.centre.y) <= s.radius * s.radius;
  bool in = false;
  for (size_t i = 0, j = s.corners.size() - 1; i < s.corners.size(); j = i++) {
    const Point& a = s.corners[i];
    const Point& b = s.corners[j];
    // The first test passes only when the ends lie on different sides of y, so horizontal edges
    // are skipped and the division never meets a zero. Counting an end exactly at y as not below
    // it keeps a shared corner from being counted twice.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

Shape Box(Colour c, double x0, double y0, double x1, double y1) { return {c, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}; }
Shape Polygon(Colour c, std::vector<Point> corners) { return {c, std::move(corners)}; }
Shape Disc(Colour c, double x, double y, double r) { return {c, {}, {x, y}, r}; }

// The tile every icon stands on, in the program's colour, with a darker rim.
std::vector<Shape> Tile(Colour rim, Colour face) {
  return {Box(rim, 0.03, 0.03, 0.97, 0.97), Box(face, 0.07, 0.07, 0.93, 0.93)};
}

// The house of the suite: walls, a roof, a door and a window.
void AddHouse(std::vector<Shape>& shapes, double x0, double y0, double w) {
  // All parts scale by w from the corner (x0, y0), so the house is w wide and 0.95 w high. The
  // walls start at 0.42, above the roof's lower edge at 0.45, and are added after it, so no gap
  // opens between them.
  const Colour wall{250, 246, 236}, roof{196, 52, 40}, door{120, 72, 40}, glass{120, 180, 230};
  auto at = [&](double u, double v) { return Point{x0 + u * w, y0 + v * w}; };
  shapes.push_back(Polygon(roof, {at(0.5, 0.0), at(1.0, 0.45), at(0.0, 0.45)}));
  shapes.push_back(Polygon(wall, {at(0.12, 0.42), at(0.88, 0.42), at(0.88, 0.95), at(0.12, 0.95)}));
  shapes.push_back(Polygon(door, {at(0.2, 0.6), at(0.42, 0.6), at(0.42, 0.95), at(0.2, 0.95)}));
  shapes.push_back(Polygon(glass, {at(0.55, 0.55), at(0.78, 0.55), at(0.78, 0.75), at(0.55, 0.75)}));
}

std::vector<Shape> CasarixIcon() {
  std::vector<Shape> s = Tile({30, 70, 130}, {110, 170, 225});
  s.push_back(Box({90, 160, 70}, 0.07, 0.8, 0.93, 0.93));  // the ground
  // The walls end at 0.12 + 0.95 * 0.72 = 0.804, just below the ground's top edge at 0.8, so the
  // house stands on the ground with no sky under it.
  AddHouse(s, 0.14, 0.12, 0.72);
  return s;
}

std::vector<Shape> ScalekitIcon() {
  std::vector<Shape> s = Tile({140, 110, 60}, {235, 215, 170});
  AddHouse(s, 0.2, 0.1, 0.6);
  const Colour ruler{250, 205, 60}, tick{60, 50, 30};
  s.push_back(Box(ruler, 0.1, 0.74, 0.9, 0.88));
  for (int i = 0; i <= 8; ++i) {
    // Nine ticks run from 0.13 to 0.13 + 8 * 0.0925 = 0.87, within the ruler's 0.1 to 0.9; the
    // even ones are longer.
    const double x = 0.13 + i * 0.0925;
    s.push_back(Box(tick, x - 0.012, 0.74, x + 0.012, i % 2 ? 0.79 : 0.82));
  }
  return s;
}

std::vector<Shape> AnimatorIcon() {
  std::vector<Shape> s = Tile({20, 20, 30}, {60, 60, 75});
  const Colour strip{25, 25, 30}, hole{230, 230, 230};
  s.push_back(Box(strip, 0.07, 0.12, 0.93, 0.88));
  for (int i = 0; i < 5; ++i) {
    // The fifth hole starts at 0.84 and ends at 0.92, just inside the strip's right edge at 0.93.
    const double x = 0.14 + i * 0.175;
    s.push_back(Box(hole, x, 0.15, x + 0.08, 0.22));
    s.push_back(Box(hole, x, 0.78, x + 0.08, 0.85));
  }
  s.push_back(Box({110, 170, 225}, 0.12, 0.27, 0.88, 0.73));
  AddHouse(s, 0.3, 0.3, 0.4);
  return s;
}

std::vector<Shape> CarcassaIcon() {
  std::vector<Shape> s = Tile({110, 70, 35}, {225, 200, 160});
  const Colour carcass{150, 95, 45}, front{205, 150, 90}, knob{60, 40, 20}, top{90, 90, 95};
  s.push_back(Box(top, 0.14, 0.2, 0.86, 0.28));
  s.push_back(Box(carcass, 0.17, 0.28, 0.83, 0.86));
  // The two fronts stop 0.03 apart, and the carcass drawn before them shows through as the dark
  // line between.
  s.push_back(Box(front, 0.21, 0.32, 0.485, 0.82));
  s.push_back(Box(front, 0.515, 0.32, 0.79, 0.82));
  s.push_back(Disc(knob, 0.44, 0.57, 0.03));
  s.push_back(Disc(knob, 0.56, 0.57, 0.03));
  return s;
}

std::vector<Shape> ShapewrightIcon() {
  std::vector<Shape> s = Tile({70, 70, 80}, {190, 195, 205});
  // The three faces share these corner points, so they meet without gaps; moving one corner moves
  // it in every face that uses it.
  const Point top{0.5, 0.12}, left{0.14, 0.3}, right{0.86, 0.3}, middle{0.5, 0.48}, leftDown{0.14, 0.72},
      rightDown{0.86, 0.72}, bottom{0.5, 0.9};
  s.push_back(Polygon({240, 170, 70}, {top, right, middle, left}));
  s.push_back(Polygon({200, 120, 40}, {left, middle, bottom, leftDown}));
  s.push_back(Polygon({150, 80, 25}, {middle, right, rightDown, bottom}));
  return s;
}

// Draws the shapes at `size` pixels a side, each pixel the mean of 4 x 4 samples.
RgbImage Draw(const std::vector<Shape>& shapes, int size) {
  RgbImage image;
  image.width = image.height = size;
  image.pixels.assign(size_t(size) * size * 3, 0);
  constexpr int kSamples = 4;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int sum[3] = {0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 by 4 grid inside the pixel. At size 16 the first is
          // at 0.125 / 16, about 0.008, and the last at 15.875 / 16, about 0.992.
          const double u = (x + (sx + 0.5) / kSamples) / size, v = (y + (sy + 0.5) / kSamples) / size;
          Colour c{255, 255, 255};  // around the tile
          // The search doesn't stop at the first hit, because the last shape containing the sample
          // is the one on top.
          for (const Shape& shape : shapes)
            if (Inside(shape, u, v)) c = shape.colour;
          sum[0] += c.r;
          sum[1] += c.g;
          sum[2] += c.b;
        }
      }
      uint8_t* p = image.row(y) + size_t(x) * 3;
      // The division drops the fraction: eight samples of 255 and eight of 30 sum to 2280 and give
      // 142.
      for (int i = 0; i < 3; ++i) p[i] = uint8_t(sum[i] / (kSamples * kSamples));
    }
  }
  return image;
}

}  // namespace

std::vector<ContentFile> MakeProgramIcons() {
  const struct {
    const char* name;
    std::vector<Shape> (*shapes)();
  } programs[] = {{"casarix", CasarixIcon},
                  {"casarix-scalekit", ScalekitIcon},
                  {"casarix-animator", AnimatorIcon},
                  {"casarix-carcassa", CarcassaIcon},
                  {"casarix-shapewright", ShapewrightIcon}};
  std::vector<ContentFile> files;
  for (const auto& program : programs) {
    const std::vector<Shape> shapes = program.shapes();
    for (int size : kProgramIconSizes) {
      ContentFile file;
      const std::string side = std::to_string(size);
      file.path = "hicolor/" + side + "x" + side + "/apps/" + program.name + ".png";
      std::vector<uint8_t> bytes;
      // One failed encoding discards the icons already made, so the caller gets either the full
      // set or an empty list.
      if (!ImgEncodePng(Draw(shapes, size), &bytes)) return {};
      file.bytes.assign(bytes.begin(), bytes.end());
      files.push_back(std::move(file));
    }
  }
  return files;
}
