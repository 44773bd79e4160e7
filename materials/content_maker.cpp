/*
 * Paints and draws the program's stock content in memory and writes it to a folder.
 * MakeContentFiles picks the generators by a path prefix or a keyword; they append records of a
 * relative path and bytes, and WriteContentFiles puts those on disk. Most pictures start from a
 * hash of their path or name that seeds a random generator, so changing a name, or the number or
 * order of the draws, changes the picture. Symbols, templates and components are built as real
 * objects in a temporary design, which replaces ActiveDesign while they are made and captured.
 */
#include "materials/content_maker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <iterator>
#include <set>
#include <unistd.h>

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/plant_factory.h"
#include "core/kinds/polygon_factory.h"
#include "core/appearance/texture_catalogue.h"
#include "core/text/units.h"
#include "core/records/selection.h"
#include "files/design_file.h"
#include "files/object_exchange_file.h"
#include "files/symbol_file.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"

namespace {

// ----- numbers -----

uint32_t Hash(const std::string& text) {
  // The 32-bit FNV-1a hash, which relies on unsigned wrap-around. A result of 0 is turned into 1,
  // because a generator started at 0 would give nothing but zeros.
  uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h ? h : 1u;
}

// A small generator of our own: the same seed gives the same numbers on every machine.
struct Random {
  // Must not be 0: shifting and xoring zero gives zero again. The constructor turns a seed of 0
  // into 1.
  uint32_t state;
  explicit Random(uint32_t seed) : state(seed ? seed : 1u) {}
  // An xorshift step. Each call advances the state, so one draw added or removed in a painter
  // shifts the values of the later draws from the same generator.
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // The low 8 bits are dropped because a float holds 24 bits exactly. The largest result is
  // 16777215 / 16777216, still below 1.
  float Unit() { return float(Next() >> 8) / 16777216.0f; }  // [0, 1)
  float Range(float a, float b) { return a + (b - a) * Unit(); }
  // Both ends are included: Int(2, 4) takes the remainder by 3 and gives 2, 3 or 4. It needs a <=
  // b, since b = a - 1 would divide by zero.
  int Int(int a, int b) { return a + int(Next() % uint32_t(b - a + 1)); }
};

// Channels run from 0 to 1 by convention, but the painters may go past either end; ToImage clamps
// them at the last moment.
struct Colour {
  float r = 0, g = 0, b = 0;
};
// A t of 0 gives `a` and a t of 1 gives `b`. It is not clamped here, so a value outside that range
// goes beyond the two colours.
Colour Mix(Colour a, Colour b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Colour Scale(Colour c, float f) { return {c.r * f, c.g * f, c.b * f}; }
Colour Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

// A colour near `c`, each channel moved by up to `amount`.
Colour Jitter(Colour c, Random& rnd, float amount) {
  // One shade moves the three channels together and a smaller draw moves each alone, so lightness
  // varies more than hue. The extremes add up: an amount of 0.05 can move a channel by 0.05 +
  // 0.015 = 0.065. A braced list is evaluated left to right, which fixes the order of the draws.
  const float shade = rnd.Range(-amount, amount);
  return {c.r + shade + rnd.Range(-amount, amount) * 0.3f, c.g + shade + rnd.Range(-amount, amount) * 0.3f,
          c.b + shade + rnd.Range(-amount, amount) * 0.3f};
}

// Value noise on a lattice of `cells` cells across the picture, wrapping at its edges so that
// the texture tiles without a seam.
class Noise {
 public:
  // cells_ is declared before values_, so it is already raised to at least 1 when the lattice size
  // is computed from it.
  Noise(uint32_t seed, int cells) : cells_(std::max(1, cells)), values_(size_t(cells_) * cells_) {
    Random rnd(seed);
    for (float& v : values_) v = rnd.Unit();
  }
  // u, v in [0, 1): a value in [0, 1).
  float At(float u, float v) const {
    // Blends the four lattice values around the point, first along x on the upper and lower edge,
    // then along y.
    const float x = u * cells_, y = v * cells_;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = Smooth(x - x0), fy = Smooth(y - y0);
    auto value = [&](int i, int j) {
      // The second remainder brings a negative index into range: with 8 cells, -1 becomes 7. At
      // the right edge x0 + 1 is 8 and wraps to 0, so the last cell blends into the first one.
      i = ((i % cells_) + cells_) % cells_;
      j = ((j % cells_) + cells_) % cells_;
      return values_[size_t(j) * cells_ + i];
    };
    const float top = value(x0, y0) + (value(x0 + 1, y0) - value(x0, y0)) * fx;
    const float bottom = value(x0, y0 + 1) + (value(x0 + 1, y0 + 1) - value(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
  }

 private:
  // Runs from 0 to 1 with no slope at either end, so neighbouring cells meet without a crease. For
  // example 0.25 gives 0.0625 * 2.5 = 0.15625.
  static float Smooth(float t) { return t * t * (3 - 2 * t); }
  int cells_;
  std::vector<float> values_;
};

// A noise field sampled once per pixel (the lattice is built once per octave).
std::vector<float> NoiseField(uint32_t seed, int w, int h, int cells, int octaves) {
  // Adds octaves of noise, each with twice the cells and half the strength of the one before. The
  // sum is divided by the total weight, which is 1 + 0.5 + 0.25 = 1.75 for three octaves, and so
  // returns to the range from 0 to 1. At least one octave is needed, or that weight is 0.
  std::vector<float> field(size_t(w) * h, 0.0f);
  float weight = 0, amplitude = 1;
  for (int o = 0; o < octaves; ++o) {
    // The seed is moved for each octave so that the lattices differ. With 8 cells the octaves have
    // 8, 16 and 32.
    const Noise noise(seed + uint32_t(o) * 7919u, cells << o);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) field[size_t(y) * w + x] += noise.At(float(x) / w, float(y) / h) * amplitude;
    weight += amplitude;
    amplitude *= 0.5f;
  }
  for (float& f : field) f /= weight;
  return field;
}

// ----- pictures -----

struct Picture {
  // Pixels are stored row by row from the top. The default fill is black, which a keyed bitmap
  // treats as transparent, so the plant painters begin on an empty sheet.
  int w, h;
  std::vector<Colour> px;
  Picture(int width, int height, Colour fill = {}) : w(width), h(height), px(size_t(width) * height, fill) {}
  // Coordinates wrap on both axes, negative ones too: in a picture 64 wide, x = -1 is column 63.
  // Painters that draw through at() therefore run over an edge and continue on the opposite side.
  // Width and height must not be 0.
  Colour& at(int x, int y) { return px[size_t(((y % h) + h) % h) * w + ((x % w) + w) % w]; }
  void Blend(int x, int y, Colour c, float a) { at(x, y) = Mix(at(x, y), c, std::clamp(a, 0.0f, 1.0f)); }
};

RgbImage ToImage(const Picture& p, bool keyed) {
  RgbImage image;
  ImgAllocate(&image, p.w, p.h, nullptr);
  for (size_t i = 0; i < p.px.size(); ++i) {
    const Colour c = p.px[i];
    // Clamped before rounding, so an overbright channel stops at 255 and does not wrap round in
    // the byte. In a keyed picture (3, 2, 1) becomes (8, 8, 8), while pure black stays black and
    // remains the transparent key.
    uint8_t v[3] = {uint8_t(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255)),
                    uint8_t(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255)),
                    uint8_t(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255))};
    // A keyed picture is transparent where it is pure black: the plant itself never is.
    if (keyed && (v[0] | v[1] | v[2]) != 0 && v[0] + v[1] + v[2] < 24) v[0] = v[1] = v[2] = 8;
    // The image's pixels are filled as packed triples in the picture's own row order, so pixel i
    // starts at byte 3 * i.
    std::copy(v, v + 3, image.pixels.data() + i * 3);
  }
  return image;
}

// A smaller copy of a picture (box filter), for the previews.
Picture Shrunk(const Picture& p, int w, int h) {
  // Each target pixel averages the block of source pixels it covers: from 64 to 32 that is 2 by 2,
  // and for a hedge of 64 by 32 it is 2 by 1. The maximum with x0 + 1 and y0 + 1 keeps a block
  // from being empty when the copy is larger than the source. In a plant preview only a block that
  // is black throughout stays black.
  Picture out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int x0 = x * p.w / w, x1 = std::max(x0 + 1, (x + 1) * p.w / w);
      const int y0 = y * p.h / h, y1 = std::max(y0 + 1, (y + 1) * p.h / h);
      Colour sum;
      for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
          const Colour c = p.px[size_t(j) * p.w + i];
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
      out.at(x, y) = Scale(sum, 1.0f / float((x1 - x0) * (y1 - y0)));
    }
  return out;
}

// A pixel is inside when its centre lies nearer than `radius`. The squared distance decides;
// only a pixel within a hair of the rim is measured with hypot, as every pixel once was, so that
// the pictures keep their bytes.
void Disc(Picture& p, float cx, float cy, float radius, Colour c) {
  // Written so that a NaN radius is refused along with zero and negative ones. Unlike at(), a disc
  // is cut off at the picture's edge and does not wrap, so painters that must tile draw shifted
  // copies themselves.
  if (!(radius > 0.0f)) return;
  const double r2 = double(radius) * radius;
  for (int y = std::max(0, int(cy - radius - 1)); y <= std::min(p.h - 1, int(cy + radius + 1)); ++y)
    for (int x = std::max(0, int(cx - radius - 1)); x <= std::min(p.w - 1, int(cx + radius + 1)); ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const double d2 = double(dx) * dx + double(dy) * dy;
      const bool inside = d2 < r2 * (1 - 1e-5) || (d2 <= r2 * (1 + 1e-5) && std::hypot(dx, dy) < radius);
      if (inside) p.px[size_t(y) * p.w + x] = c;
    }
}

void Line(Picture& p, float x0, float y0, float x1, float y1, Colour c, float width = 1.0f) {
  // Places discs less than half a pixel apart along the longer axis. The added 1 keeps steps from
  // being 0, so a line without length becomes one spot and nothing is divided by zero.
  const int steps = int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 2) + 1;
  for (int i = 0; i <= steps; ++i) {
    const float t = float(i) / steps;
    // The extra 0.01 lets a line of width 1 that lies on a pixel boundary reach the centres on
    // either side: they are 0.5 away, and Disc accepts only distances below the radius, here 0.51.
    Disc(p, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width * 0.5f + 0.01f, c);
  }
}

// ----- material painters (all tile without a seam) -----

// Rows of units with mortar between them, every other row shifted by half a unit.
Picture Courses(uint32_t seed, int size, int rows, int perRow, Colour unit, Colour mortar, float jitter) {
  // The noise field has its own generators, so its octaves do not use up draws from rnd; the unit
  // colours come only from rnd. Neither rows nor perRow may exceed size, or the integer divisions
  // give a unit of 0 pixels.
  Picture p(size, size);
  Random rnd(seed);
  const std::vector<float> grain = NoiseField(seed, size, size, 8, 3);
  const int rowHeight = size / rows, unitWidth = size / perRow;
  std::vector<Colour> colours(size_t(rows) * perRow);
  for (Colour& c : colours) c = Jitter(unit, rnd, jitter);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int row = y / rowHeight;
      // Odd rows slide by half a unit and wrap at the edge. With 3 units in 64 pixels a unit is 21
      // wide and the shift is 21 / 2 = 10.
      const int shifted = (x + (row % 2) * unitWidth / 2) % size;
      const int column = shifted / unitWidth;
      // The joint is the last pixel row and the last pixel column of each unit. One side is
      // enough, because the neighbouring unit begins right after it.
      const bool joint = y % rowHeight == rowHeight - 1 || shifted % unitWidth == unitWidth - 1;
      const float g = grain[size_t(y) * size + x];
      // Where the units do not divide the size, the last column of pixels counts as the first unit
      // of the row after; the last row's wraps round to the first row, as the tile does.
      const Colour& c = colours[(size_t(row) * perRow + column) % colours.size()];
      // The grain lies between 0 and 1, so mortar varies from 0.9 to 1.1 of its colour and the
      // units from 0.85 to 1.15.
      p.at(x, y) = joint ? Scale(mortar, 0.9f + 0.2f * g) : Scale(c, 0.85f + 0.3f * g);
    }
  return p;
}

Picture Boards(uint32_t seed, int size, int boards, bool vertical, Colour base, float gap, float grainAmount) {
  // Boards run across or down the picture; `across` counts pixels over their width and `along`
  // follows their length, so one loop serves both directions. boards must be between 1 and size.
  Picture p(size, size);
  Random rnd(seed);
  const std::vector<float> grain = NoiseField(seed, size, size, 4, 3);
  const int width = size / boards;
  std::vector<Colour> colours(static_cast<size_t>(boards));
  for (Colour& c : colours) c = Jitter(base, rnd, 0.05f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int across = vertical ? x : y, along = vertical ? y : x;
      // The last board takes the pixels left over when the boards do not divide the size.
      const int board = std::min(across / width, boards - 1);
      const float g = grain[size_t(y) * size + x];
      // A sine over the width, disturbed by the noise, gives wavy grain lines. The board number
      // shifts its phase so that neighbours differ, and `along` makes the lines drift slowly. The
      // result lies between 0 and 1, so brightness stays between 1 - grainAmount and 1.
      const float rings = 0.5f + 0.5f * std::sin((across % width + g * 6.0f) * 1.7f + board + along * 0.02f);
      Colour c = Scale(colours[size_t(board)], 1.0f - grainAmount + grainAmount * rings);
      // The last pixel of a board is multiplied by gap, so a smaller gap means a darker joint. The
      // first pixel is lightened by 8 percent, which reads as an edge catching light.
      if (across % width == width - 1) c = Scale(c, gap);
      if (across % width == 0) c = Scale(c, 1.08f);
      p.at(x, y) = c;
    }
  return p;
}

// Mixes the two colours by the noise: a value near 0 shows `a` and one near 1 shows `b`. More
// cells make finer grains, and more octaves add detail within them.
Picture Speckle(uint32_t seed, int size, Colour a, Colour b, int cells, int octaves) {
  Picture p(size, size);
  const std::vector<float> field = NoiseField(seed, size, size, cells, octaves);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) p.at(x, y) = Mix(a, b, field[size_t(y) * size + x]);
  return p;
}

// Irregular stones: the nearest of a few seeds, with mortar where two are about as near.
Picture Stones(uint32_t seed, int size, int count, Colour stone, Colour mortar) {
  // count must be at least 1, since the search starts from the first seed. The work grows with
  // size * size * count * 9, because nine copies of each seed are measured for every pixel.
  Picture p(size, size);
  Random rnd(seed);
  struct Seed {
    float x, y;
    Colour c;
  };
  std::vector<Seed> seeds(static_cast<size_t>(count));
  // The fields of a braced list are filled in order, so each stone draws its x, its y and then its
  // colour.
  for (Seed& s : seeds) s = {rnd.Range(0, float(size)), rnd.Range(0, float(size)), Jitter(stone, rnd, 0.12f)};
  const std::vector<float> grain = NoiseField(seed + 3, size, size, 8, 2);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float best = 1e9f, second = 1e9f;
      const Seed* nearest = &seeds[0];
      for (const Seed& s : seeds)
        for (int oy = -1; oy <= 1; ++oy)
          for (int ox = -1; ox <= 1; ++ox) {
            // The eight shifted copies let a stone near one edge claim pixels at the opposite
            // edge, which makes the tile join.
            const float d = std::hypot(x + 0.5f - s.x - ox * size, y + 0.5f - s.y - oy * size);
            if (d < best) {
              // The former nearest becomes the second before it is replaced. Distances arriving as
              // 5, 8 and 3 end with best 3 and second 5.
              second = best;
              best = d;
              nearest = &s;
            } else if (d < second) {
              second = d;
            }
          }
      const float g = grain[size_t(y) * size + x];
      // Where the two nearest seeds are almost equally far, the pixel lies on the border between
      // stones. Distances of 10 and 11 differ by less than 1.6 and give mortar; 10 and 12 give
      // stone.
      p.at(x, y) = second - best < 1.6f ? Scale(mortar, 0.9f + 0.2f * g) : Scale(nearest->c, 0.85f + 0.3f * g);
    }
  return p;
}

Picture Tiles(uint32_t seed, int size, int perSide, Colour a, Colour b, Colour grout, bool checker) {
  // perSide must divide size. With 3 tiles in 64 pixels a tile is 21 wide, so x = 63 would ask for
  // column 3 of 0 to 2, and there is no clamp here as there is in Boards.
  Picture p(size, size);
  Random rnd(seed);
  const std::vector<float> grain = NoiseField(seed, size, size, 4, 2);
  const int side = size / perSide;
  std::vector<Colour> colours(size_t(perSide) * perSide);
  // Goes through the tiles row by row. In a checker, those with an odd sum of row and column take
  // `b`: with 4 a side, tile 4 is row 1, column 0 and gets `b`, and tile 5 is row 1, column 1 and
  // gets `a`.
  for (int i = 0; i < perSide * perSide; ++i)
    colours[size_t(i)] = Jitter(checker && ((i / perSide + i % perSide) % 2) ? b : a, rnd, 0.03f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Only the first row and column of each tile are grout. The next tile's first row and column
      // close the other two sides, and at the picture's edge the repeated tile does.
      const bool line = x % side == 0 || y % side == 0;
      const float g = grain[size_t(y) * size + x];
      p.at(x, y) = line ? grout : Scale(colours[size_t(y / side) * perSide + x / side], 0.94f + 0.08f * g);
    }
  return p;
}

// Cloth: a weave of two thread colours, plain, striped or checked by `pattern`.
Picture Weave(uint32_t seed, int size, Colour a, Colour b, int pattern) {
  // Pattern 1 gives vertical stripes, 2 a check, 3 thin crossing lines two pixels wide, and any
  // other number plain cloth of the first colour.
  Picture p(size, size);
  const std::vector<float> fuzz = NoiseField(seed, size, size, 16, 2);
  // Either 8 or 16 pixels, by whether the seed is even or odd. Both fit a 64-pixel tile an even
  // number of times, so the colours still alternate across the seam.
  const int band = 8 << (seed % 2);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Colour c = a;
      if (pattern == 1 && (x / band) % 2) c = b;
      if (pattern == 2 && ((x / band) % 2) != ((y / band) % 2)) c = b;
      if (pattern == 3 && (x % band < 2 || y % band < 2)) c = b;
      // Neighbouring pixels alternate between slightly dark and slightly light, which looks like
      // threads crossing.
      const float thread = ((x + y) % 2) ? 0.95f : 1.04f;
      p.at(x, y) = Scale(c, thread * (0.92f + 0.14f * fuzz[size_t(y) * size + x]));
    }
  return p;
}

Picture Shingles(uint32_t seed, int size, Colour base) {
  Picture p(size, size);
  Random rnd(seed);
  const std::vector<float> grain = NoiseField(seed, size, size, 16, 2);
  // At size 64 a row is 8 pixels high and a tab 16 wide, and odd rows shift by 8. The size must be
  // a multiple of 8, because the colour index is not clamped.
  const int rows = 8, tabs = 4, rowHeight = size / rows, tab = size / tabs;
  std::vector<Colour> colours(size_t(rows) * tabs);
  for (Colour& c : colours) c = Jitter(base, rnd, 0.06f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int row = y / rowHeight;
      const int shifted = (x + (row % 2) * tab / 2) % size;
      const float inRow = float(y % rowHeight) / rowHeight;
      // Each shingle lightens from 0.75 at its top to about 1.06 at its lower edge. The last pixel
      // row is then halved to look like the shadow below it, and so is the slot between two tabs.
      Colour c = Scale(colours[size_t(row) * tabs + shifted / tab], 0.75f + 0.35f * inRow);
      if (shifted % tab == 0 || y % rowHeight == rowHeight - 1) c = Scale(c, 0.5f);
      p.at(x, y) = Scale(c, 0.9f + 0.2f * grain[size_t(y) * size + x]);
    }
  return p;
}

Picture Gravel(uint32_t seed, int size, Colour base) {
  // The dark speckle is the ground that shows between the stones. Stones are painted over it in
  // turn, later ones covering earlier ones; 64 by 64 pixels get 4096 / 12 = 341 of them.
  Picture p = Speckle(seed, size, Scale(base, 0.45f), Scale(base, 0.6f), 8, 2);
  Random rnd(seed);
  for (int i = 0; i < size * size / 12; ++i) {
    const float x = rnd.Range(0, float(size)), y = rnd.Range(0, float(size)), r = rnd.Range(1.0f, 2.6f);
    const Colour c = Jitter(base, rnd, 0.15f);
    // Disc stops at the edge, so nine copies are drawn and a stone cut off on one side appears on
    // the other.
    for (int oy = -1; oy <= 1; ++oy)
      for (int ox = -1; ox <= 1; ++ox) Disc(p, x + ox * size, y + oy * size, r, c);
  }
  return p;
}

Picture Grass(uint32_t seed, int size, Colour base) {
  Picture p = Speckle(seed, size, Scale(base, 0.7f), Scale(base, 1.1f), 8, 3);
  Random rnd(seed);
  // Three blades per pixel of width, which is 192 on a 64-pixel tile.
  for (int i = 0; i < size * 3; ++i) {
    const int x = rnd.Int(0, size - 1), y = rnd.Int(0, size - 1), length = rnd.Int(2, 4);
    const Colour c = Jitter(Scale(base, 1.15f), rnd, 0.08f);
    // A blade grows upwards by 2 to 4 pixels and its tip leans one pixel to the right. at() wraps,
    // so a blade leaving the top goes on at the bottom and the tile still joins.
    for (int k = 0; k < length; ++k) p.at(x + (k == length - 1 ? 1 : 0), y - k) = c;
  }
  return p;
}

Picture Sky(uint32_t seed, bool evening) {
  const int w = 128, h = 64;
  Picture p(w, h);
  const Colour top = evening ? Rgb(40, 52, 110) : Rgb(58, 112, 196);
  const Colour horizon = evening ? Rgb(236, 160, 112) : Rgb(196, 222, 246);
  const std::vector<float> clouds = NoiseField(seed, w, h, 4, 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Dividing by h - 1 makes the bottom row exactly the horizon colour.
      const Colour sky = Mix(top, horizon, float(y) / (h - 1));
      // Noise up to 0.52 leaves the sky clear, and above that a cloud thickens quickly: 0.62 gives
      // 0.3, and from about 0.85 it is full. Even a full cloud keeps 15 percent of the sky colour.
      const float c = std::clamp((clouds[size_t(y) * w + x] - 0.52f) * 3.0f, 0.0f, 1.0f);
      p.at(x, y) = Mix(sky, Rgb(250, 250, 252), c * 0.85f);
    }
  return p;
}

Picture Glow(uint32_t seed, int number) {
  const int size = 64;
  Picture p(size, size);
  const Colour warm[] = {Rgb(255, 244, 214), Rgb(255, 226, 170), Rgb(236, 242, 255), Rgb(255, 250, 236),
                         Rgb(255, 214, 150), Rgb(220, 232, 255)};
  // Numbers start at 1 and repeat after six, so entry 7 has the first colour again.
  const Colour c = warm[(number - 1) % 6];
  (void)seed;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The distance is measured in halves of the picture, so 1 is the edge of the inscribed
      // circle. Brightness is the square of 1 - d, and the corners, where d is above 1, are
      // clamped to black.
      const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
      p.at(x, y) = Scale(c, std::clamp(1.0f - d, 0.0f, 1.0f) * std::clamp(1.0f - d, 0.0f, 1.0f));
    }
  return p;
}

// ----- plants, drawn on pure black -----

enum class PlantShape { Tree, Conifer, Palm, Shrub, Hedge, Grass, Flower, Cactus, Cover, Edible };

// Two of the eight leaf colours are a red and an ochre, so some plants come out in autumn tones.
// The range 0 to 7 must match the length of the list.
Colour Foliage(Random& rnd) {
  static const Colour greens[] = {Rgb(52, 110, 44), Rgb(70, 128, 52), Rgb(40, 92, 52), Rgb(96, 136, 60),
                                  Rgb(60, 104, 80), Rgb(120, 140, 70), Rgb(140, 60, 50), Rgb(150, 120, 40)};
  return Jitter(greens[rnd.Int(0, 7)], rnd, 0.04f);
}
// Returns the plain colour; PlantPicture varies it afterwards for each bloom. The range must match
// the length of the list here too.
Colour Bloom(Random& rnd) {
  static const Colour blooms[] = {Rgb(220, 60, 80),  Rgb(240, 200, 60), Rgb(170, 90, 200), Rgb(250, 250, 240),
                                  Rgb(240, 120, 40), Rgb(90, 120, 230), Rgb(250, 150, 190), Rgb(200, 40, 40)};
  return blooms[rnd.Int(0, 7)];
}

// A leafy mass: overlapping discs, lit from the upper left.
void Crown(Picture& p, Random& rnd, float cx, float cy, float rx, float ry, Colour leaf, int blobs) {
  for (int i = 0; i < blobs; ++i) {
    // The square root spreads the discs evenly over the area of the crown; without it they would
    // crowd at the centre.
    const float a = rnd.Range(0, 6.2832f), d = std::sqrt(rnd.Unit());
    const float x = cx + std::cos(a) * d * rx * 0.75f, y = cy + std::sin(a) * d * ry * 0.75f;
    const float r = std::min(rx, ry) * rnd.Range(0.3f, 0.5f);
    // Points left of and above the centre are lighter. The centre itself gets 0.8, and a disc half
    // of rx to the left gets 0.8 + 0.35 * 0.5 * 0.5 = 0.8875.
    const float light = 0.8f + 0.35f * ((cx - x) / rx + (cy - y) / ry) * 0.5f;
    Disc(p, x, y, r, Scale(Jitter(leaf, rnd, 0.05f), std::clamp(light, 0.55f, 1.2f)));
  }
}

Picture PlantPicture(uint32_t seed, PlantShape shape, int w, int h) {
  // Draws the plant from the side on a black sheet, which the callers turn into a keyed bitmap.
  // What is painted later covers what came before, so trunks and leaves precede crowns, blooms and
  // fruit.
  Picture p(w, h);
  Random rnd(seed);
  // Both colours are drawn whatever the shape, so a shape that does not use the trunk still starts
  // the later draws from the same place.
  const Colour leaf = Foliage(rnd), trunk = Jitter(Rgb(96, 70, 46), rnd, 0.05f);
  const float cx = w / 2.0f;
  switch (shape) {
    case PlantShape::Tree:
      // The trunk goes up into the area of the crown, which is painted next and hides its top.
      Line(p, cx, h - 1.0f, cx, h * 0.45f, trunk, w * 0.08f);
      Crown(p, rnd, cx, h * 0.38f, w * 0.44f, h * 0.34f, leaf, 40);
      break;
    case PlantShape::Conifer:
      Line(p, cx, h - 1.0f, cx, h * 0.8f, trunk, w * 0.07f);
      for (int y = int(h * 0.06f); y < int(h * 0.86f); ++y) {
        // The half width grows in a straight line from 0 at 6 percent of the height to 0.4 of the
        // picture's width at 86 percent, which makes a triangle. The trunk begins at 80 percent,
        // so its upper end is covered.
        const float half = (y - h * 0.06f) / (h * 0.8f) * w * 0.4f;
        for (int x = int(cx - half); x <= int(cx + half); ++x)
          p.at(x, y) = Scale(leaf, 0.8f + 0.3f * float((x + y) % 5 == 0) + 0.2f * (cx - x) / w);
      }
      break;
    case PlantShape::Palm:
      Line(p, cx, h - 1.0f, cx + w * 0.05f, h * 0.3f, trunk, w * 0.07f);
      for (int i = 0; i < 7; ++i) {
        // Seven fronds fan over the upper half circle, from pi to two pi, where the sine is
        // negative and so points up the picture. The added 0.12 of the height makes them droop:
        // the outer tips end below the top of the trunk, and the middle one only 0.15 - 0.12 =
        // 0.03 of the height above it.
        const float a = 3.1416f + i * 3.1416f / 6.0f;
        Line(p, cx + w * 0.05f, h * 0.3f, cx + w * 0.05f + std::cos(a) * w * 0.45f,
             h * 0.3f + std::sin(a) * h * 0.15f + h * 0.12f, leaf, 2.0f);
      }
      break;
    case PlantShape::Shrub:
      Crown(p, rnd, cx, h * 0.6f, w * 0.46f, h * 0.38f, leaf, 30);
      break;
    case PlantShape::Hedge:
      // Fills the picture to its bottom but leaves the outermost column on each side black, and so
      // transparent. Each pixel takes one draw for its shade.
      for (int y = int(h * 0.15f); y < h; ++y)
        for (int x = 1; x < w - 1; ++x) p.at(x, y) = Scale(leaf, 0.85f + 0.3f * rnd.Unit());
      break;
    case PlantShape::Grass:
      // The blades start along the bottom near the middle and end higher up at a random place, so
      // they spread like a tuft.
      for (int i = 0; i < 14; ++i) {
        const float base = cx + rnd.Range(-w * 0.2f, w * 0.2f);
        Line(p, base, h - 1.0f, base + rnd.Range(-w * 0.4f, w * 0.4f), rnd.Range(h * 0.05f, h * 0.5f),
             Jitter(leaf, rnd, 0.06f), 1.0f);
      }
      break;
    case PlantShape::Flower: {
      // The bloom colour is chosen once for the picture. The leaves are drawn first and the twelve
      // blooms on top of them.
      const Colour bloom = Bloom(rnd);
      Crown(p, rnd, cx, h * 0.7f, w * 0.4f, h * 0.28f, leaf, 18);
      for (int i = 0; i < 12; ++i)
        Disc(p, cx + rnd.Range(-w * 0.38f, w * 0.38f), rnd.Range(h * 0.3f, h * 0.75f), rnd.Range(1.2f, 2.4f),
             Jitter(bloom, rnd, 0.05f));
      break;
    }
    case PlantShape::Cactus: {
      // A cactus takes a green of its own and not the foliage colour drawn above. Each arm is an
      // upright stroke joined to the stem by a level one.
      const Colour green = Jitter(Rgb(70, 130, 80), rnd, 0.05f);
      Line(p, cx, h - 1.0f, cx, h * 0.12f, green, w * 0.22f);
      Line(p, cx - w * 0.25f, h * 0.55f, cx - w * 0.25f, h * 0.3f, green, w * 0.14f);
      Line(p, cx - w * 0.25f, h * 0.55f, cx, h * 0.55f, green, w * 0.14f);
      Line(p, cx + w * 0.25f, h * 0.45f, cx + w * 0.25f, h * 0.22f, green, w * 0.14f);
      Line(p, cx + w * 0.25f, h * 0.45f, cx, h * 0.45f, green, w * 0.14f);
      break;
    }
    case PlantShape::Cover:
      Crown(p, rnd, cx, h * 0.82f, w * 0.5f, h * 0.16f, leaf, 28);
      break;
    case PlantShape::Edible: {
      Crown(p, rnd, cx, h * 0.6f, w * 0.44f, h * 0.36f, leaf, 26);
      // One draw settles the fruit for the whole plant, red for 1 and yellow for 0.
      const Colour fruit = rnd.Int(0, 1) ? Rgb(210, 40, 30) : Rgb(240, 170, 30);
      for (int i = 0; i < 8; ++i)
        Disc(p, cx + rnd.Range(-w * 0.3f, w * 0.3f), rnd.Range(h * 0.35f, h * 0.8f), 1.6f, fruit);
      break;
    }
  }
  return p;
}

// The plant seen from above: a round crown, darker at its rim.
Picture PlantFromAbove(uint32_t seed, PlantShape shape) {
  const int size = 32;
  Picture p(size, size);
  // Starts from another seed than the side view, so its leaf colour is drawn separately and need
  // not be the same.
  Random rnd(seed + 11);
  const Colour leaf = Foliage(rnd);
  if (shape == PlantShape::Hedge) {
    // A hedge is a band 20 pixels deep over the full width, with no gap at either end where the
    // next piece would follow.
    for (int y = 6; y < 26; ++y)
      for (int x = 0; x < size; ++x) p.at(x, y) = Scale(leaf, 0.8f + 0.3f * rnd.Unit());
    return p;
  }
  Crown(p, rnd, 16, 16, 15, 15, leaf, 36);
  return p;
}

// ----- the entries -----

struct Kind {
  // Compared exactly, including case, with the folder name taken from the catalogue path.
  const char* folder;
  const char* words[6];   // the first word of each entry's name, by its number
  const char* noun;
  int width, height;      // inches of one tile, before the entry's own variation
};

// Names are ours; the nouns say what the material is.
const Kind kMaterialKinds[] = {
    {"SKY", {"Clear Day", "Evening"}, "Sky", 2400, 1200},
    {"GROUND", {"Meadow", "Lawn", "Dry Grass", "Garden Soil", "Clay Earth", "Moss"}, "Ground", 96, 96},
    {"WOOD", {"Oak", "Pine", "Walnut", "Cherry", "Maple", "Cedar"}, "Wood", 24, 24},
    {"BLOCK", {"Grey", "Split Face", "Sand", "Charcoal", "Cream", "Slate"}, "Block", 32, 32},
    {"BRICK", {"Red", "Brown", "Tan", "Used", "Grey", "Buff"}, "Brick", 32, 32},
    {"CONCRETE", {"Smooth", "Broom Finish", "Light", "Dark", "Warm", "Aged"}, "Concrete", 48, 48},
    {"FABRICS", {"Linen", "Canvas", "Cotton", "Wool", "Tweed", "Velvet"}, "Fabric", 12, 12},
    {"FILLS", {"Hatched", "Sand", "Earth", "Crushed", "Bark", "Pebble"}, "Fill", 48, 48},
    {"PAVERS", {"Red", "Sandstone", "Grey", "Cobble", "Terracotta", "Charcoal"}, "Pavers", 36, 36},
    {"ROOFING", {"Charcoal", "Weathered", "Cedar", "Slate Blue", "Terracotta", "Forest"}, "Shingles", 60, 60},
    {"SIDING", {"White", "Cedar", "Grey", "Sage", "Cream", "Blue"}, "Siding", 48, 48},
    {"STONE", {"Fieldstone", "River Rock", "Granite", "Limestone", "Flagstone", "Ledge"}, "Stone", 48, 48},
    {"STUCCO", {"White", "Adobe", "Sand", "Grey", "Rose", "Olive"}, "Stucco", 48, 48},
    {"TILE", {"White", "Checker", "Blue", "Terracotta", "Green", "Black"}, "Tile", 24, 24},
    {"DECK", {"Cedar", "Redwood", "Grey", "Teak", "Pine", "Composite"}, "Deck", 36, 36},
    {"WALLCVRS", {"Stripe", "Cream", "Damask", "Sage", "Plaid", "Linen"}, "Wallcovering", 24, 24},
    {"CARPET", {"Beige", "Blue", "Berber", "Grey", "Moss", "Wine"}, "Carpet", 36, 36},
    {"GRAVEL", {"Pea", "River", "Crushed", "Red", "White", "Slate"}, "Gravel", 36, 36},
    {"LIGHT", {"Warm", "Amber", "Cool", "Soft", "Lantern", "Daylight"}, "Light", 12, 12},
};

struct PlantKind {
  const char* folder;
  PlantShape shape;
  int type;  // 1 flower, 2 shrub, 3 tree
  int minHeight, maxHeight;  // inches when grown
  const char* nouns[6];
  const char* genera[4];  // botanical names of our own making
  // The size of the picture in pixels. AddEntryFiles also reads the shape from it: equal sides
  // make a plant narrower than it is high, unequal sides one that is wider.
  int w, h;
};

// Rows are found by folder and the first match is used. Each row must fill its six nouns and four
// genera, because AddEntryFiles picks them by index without looking for an empty place.
const PlantKind kPlantKinds[] = {
    {"TREES", PlantShape::Tree, 3, 180, 720, {"Maple", "Oak", "Birch", "Linden", "Ash", "Spruce"},
     {"Arbora", "Quercana", "Betulia", "Silvanus"}, 64, 64},
    {"SHRUBS", PlantShape::Shrub, 2, 24, 120, {"Boxwood", "Holly", "Laurel", "Viburnum", "Spirea", "Juniper"},
     {"Buxilla", "Ilexa", "Laurina", "Fruticosa"}, 32, 32},
    {"ANNUALS", PlantShape::Flower, 1, 6, 30, {"Petunia", "Marigold", "Zinnia", "Aster", "Salvia", "Pansy"},
     {"Annuala", "Floreta", "Petalis", "Calyxa"}, 32, 32},
    {"BULBS", PlantShape::Flower, 1, 8, 36, {"Tulip", "Daffodil", "Crocus", "Lily", "Iris", "Allium"},
     {"Bulbosa", "Tulipra", "Narcella", "Lilara"}, 32, 32},
    {"CACTI", PlantShape::Cactus, 2, 12, 120, {"Barrel", "Column", "Pincushion", "Paddle", "Star", "Candle"},
     {"Cactora", "Spinella", "Aridia", "Opuntilla"}, 32, 32},
    {"GROUNDCOVER", PlantShape::Cover, 1, 2, 10, {"Creeper", "Thyme", "Ivy", "Sedum", "Clover", "Moss"},
     {"Repensa", "Terrula", "Humilia", "Tapetia"}, 32, 32},
    {"HEDGES", PlantShape::Hedge, 2, 36, 144, {"Privet", "Yew", "Beech", "Hornbeam", "Laurel", "Box"},
     {"Saepia", "Taxilla", "Fagella", "Murella"}, 64, 32},
    {"GRASSES", PlantShape::Grass, 1, 18, 96, {"Fountain Grass", "Blue Fescue", "Reed", "Switchgrass", "Sedge", "Rush"},
     {"Graminia", "Festula", "Caricia", "Phragma"}, 32, 32},
    {"PERENNIALS", PlantShape::Flower, 1, 12, 48, {"Daisy", "Coneflower", "Peony", "Phlox", "Hosta", "Lupine"},
     {"Perennia", "Echinella", "Paeonara", "Hostalia"}, 32, 32},
    {"TROPICALS", PlantShape::Palm, 3, 60, 360, {"Palm", "Banana", "Cycad", "Bird of Paradise", "Fern", "Croton"},
     {"Palmira", "Tropica", "Cycadra", "Musella"}, 32, 32},
    {"WILDFLOWERS", PlantShape::Flower, 1, 8, 40, {"Poppy", "Cornflower", "Lupine", "Yarrow", "Bluebell", "Clover"},
     {"Agrestia", "Pratella", "Campestra", "Vagula"}, 32, 32},
    {"EDIBLES", PlantShape::Edible, 2, 18, 96, {"Tomato", "Blueberry", "Pepper", "Currant", "Raspberry", "Bean"},
     {"Edulia", "Fructa", "Baccara", "Hortula"}, 32, 32},
};

// AddEntryFiles picks from this list with Int(0, 15), so it must keep sixteen entries, or the
// range must change with it. The same holds for the species below.
const char* kPlantWords[] = {"Dwarf", "Golden", "Silver", "Royal", "Weeping", "Compact", "Scarlet", "Early",
                             "Giant", "Blue", "Autumn", "Sunny", "Upright", "Spreading", "Variegated", "Winter"};
const char* kSpecies[] = {"alba", "aurea", "nana", "elegans", "montana", "vulgaris", "rubra", "minor",
                          "gracilis", "splendens", "compacta", "pendula", "serrata", "borealis", "hirta", "lucida"};

// Writes sections and keys in the order given, without sorting, merging or escaping. {"Size",
// {{"Width", "12"}}} becomes "[Size]", then "Width=12", each ending in CR LF. A section without
// keys still gets its heading.
std::string Ini(const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>& sections) {
  std::string text;
  for (const auto& [section, keys] : sections) {
    text += "[" + section + "]\r\n";
    for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
  }
  return text;
}

// Copies the characters alone; no terminating zero goes into the file.
std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
// `keyed` must agree with how the file is to be shown: it only lifts nearly black pixels away from
// black, so that black alone can mean transparent.
std::vector<unsigned char> Bitmap(const Picture& p, bool keyed) {
  std::vector<uint8_t> out;
  ImgEncode(ImgFormat::Bmp, ToImage(p, keyed), &out);
  return {out.begin(), out.end()};
}

// The material picture of entry `number` of a folder.
Picture MaterialPicture(const std::string& folder, int number, uint32_t seed) {
  // Only the fabric branch draws from this generator. The other painters get the seed itself and
  // start their own.
  Random rnd(seed);
  const int v = (number - 1) % 6;
  // Chooses by the entry's place in its group of six and starts again in a shorter list: place 5
  // in a list of three takes item 2. The colour is returned as a copy, since the list lives only
  // for the call.
  auto pick = [&](std::initializer_list<Colour> list) { return *(list.begin() + (v % int(list.size()))); };
  if (folder == "SKY") return Sky(seed, number == 2);
  if (folder == "LIGHT") return Glow(seed, number);
  if (folder == "BRICK")
    return Courses(seed, 64, 8, 3, pick({Rgb(150, 58, 42), Rgb(120, 70, 50), Rgb(196, 150, 100), Rgb(140, 80, 64),
                                        Rgb(130, 126, 122), Rgb(214, 184, 130)}),
                   Rgb(200, 196, 186), 0.06f);
  if (folder == "BLOCK")
    return Courses(seed, 64, 4, 2, pick({Rgb(150, 150, 146), Rgb(170, 160, 140), Rgb(196, 182, 150), Rgb(90, 90, 92),
                                        Rgb(220, 210, 184), Rgb(110, 118, 126)}),
                   Rgb(120, 118, 112), 0.03f);
  if (folder == "SIDING")
    return Boards(seed, 64, 8, false, pick({Rgb(236, 236, 230), Rgb(170, 110, 70), Rgb(150, 154, 156), Rgb(150, 170, 140),
                                            Rgb(232, 220, 186), Rgb(130, 160, 190)}),
                  0.55f, 0.06f);
  if (folder == "WOOD")
    return Boards(seed, 64, 4, false, pick({Rgb(176, 130, 80), Rgb(214, 176, 120), Rgb(110, 74, 48), Rgb(150, 80, 56),
                                            Rgb(220, 190, 140), Rgb(180, 110, 70)}),
                  0.8f, 0.25f);
  if (folder == "DECK")
    return Boards(seed, 64, 4, true, pick({Rgb(170, 110, 70), Rgb(150, 74, 56), Rgb(140, 136, 128), Rgb(170, 120, 70),
                                           Rgb(210, 176, 120), Rgb(120, 104, 90)}),
                  0.35f, 0.2f);
  if (folder == "ROOFING")
    return Shingles(seed, 64, pick({Rgb(70, 70, 74), Rgb(120, 110, 96), Rgb(150, 100, 66), Rgb(80, 96, 120),
                                    Rgb(170, 86, 56), Rgb(60, 90, 64)}));
  if (folder == "STONE")
    return Stones(seed, 64, 10 + v * 2, pick({Rgb(150, 140, 124), Rgb(130, 126, 120), Rgb(160, 156, 150), Rgb(200, 190, 166),
                                             Rgb(170, 150, 120), Rgb(120, 116, 106)}),
                  Rgb(96, 92, 86));
  if (folder == "PAVERS")
    return Courses(seed, 64, 4, 4, pick({Rgb(160, 80, 60), Rgb(200, 170, 130), Rgb(140, 140, 136), Rgb(120, 114, 104),
                                        Rgb(190, 110, 70), Rgb(80, 80, 82)}),
                   Rgb(90, 86, 80), 0.08f);
  // The number of tiles a side is 2 shifted by number % 3: entry 1 has 4, entry 2 has 8 and entry
  // 3 has 2. Each divides 64, as Tiles requires. Only the second of each six is a checker, which
  // matches its word in the table.
  if (folder == "TILE")
    return Tiles(seed, 64, 2 << (number % 3), pick({Rgb(236, 236, 232), Rgb(236, 236, 232), Rgb(90, 130, 190), Rgb(190, 110, 70),
                                                    Rgb(90, 150, 110), Rgb(40, 40, 44)}),
                 Rgb(40, 40, 44), Rgb(180, 178, 172), v == 1);
  if (folder == "STUCCO" || folder == "CONCRETE") {
    const Colour c = pick({Rgb(236, 232, 222), Rgb(206, 168, 130), Rgb(220, 200, 160), Rgb(170, 170, 166),
                           Rgb(220, 180, 170), Rgb(170, 170, 130)});
    return Speckle(seed, 64, Scale(c, 0.9f), Scale(c, 1.05f), 16, 3);
  }
  if (folder == "FABRICS" || folder == "WALLCVRS" || folder == "CARPET") {
    Colour a = Rgb(rnd.Int(90, 230), rnd.Int(90, 230), rnd.Int(90, 230));
    if (folder == "CARPET") a = Scale(a, 0.8f);
    // The second thread is the first one moved 35 percent towards a near white or a near black, so
    // the two belong together.
    const Colour b = Mix(a, rnd.Int(0, 1) ? Rgb(250, 250, 245) : Rgb(40, 40, 50), 0.35f);
    return Weave(seed, 64, a, b, folder == "CARPET" ? 0 : number % 4);
  }
  if (folder == "GRAVEL")
    return Gravel(seed, 64, pick({Rgb(170, 160, 140), Rgb(150, 140, 126), Rgb(140, 140, 140), Rgb(170, 100, 80),
                                  Rgb(226, 224, 216), Rgb(100, 104, 110)}));
  // The first three of each six are grass and the others earth. The earth lists have three colours
  // each, so places 3, 4 and 5 take items 0, 1 and 2.
  if (folder == "GROUND")
    return v < 3 ? Grass(seed, 64, pick({Rgb(84, 132, 60), Rgb(74, 124, 52), Rgb(150, 150, 90)}))
                 : Speckle(seed, 64, pick({Rgb(90, 66, 44), Rgb(130, 84, 56), Rgb(70, 100, 60)}),
                           pick({Rgb(130, 100, 70), Rgb(170, 120, 80), Rgb(100, 130, 80)}), 8, 4);
  // FILLS and anything else: an earthy speckle.
  return Speckle(seed, 64, Rgb(120, 104, 84), Rgb(176, 160, 130), 8, 3);
}

// A catalogue path taken apart: "WOOD\OAK12.QTX" would be folder WOOD, stem OAK and number 12.
// AddEntryFiles puts the parts together again as the output path.
struct Entry {
  std::string folder, stem;
  int number;
};

// The entries of the catalogue table and the folders that hold plants.
std::vector<Entry> CatalogueEntries() {
  // Several ids can lead to the same picture file; only the first makes an entry, so a file is not
  // produced twice.
  std::set<std::string> seen;
  std::vector<Entry> entries;
  for (int32_t id = 1; id <= 14999; ++id) {
    // The buffer is cleared for each id, so a path left unwritten reads as empty and fails the
    // length test below.
    char path[kTexturePathBytes] = {};
    GetTextureImagePath(id, path);
    std::string rel = path;
    // Five characters are the least that hold a name before the extension. The extension must be
    // in capitals to count.
    if (rel.size() < 5 || rel.compare(rel.size() - 4, 4, ".QTX") != 0) continue;
    rel.resize(rel.size() - 4);
    if (!seen.insert(rel).second) continue;
    const size_t slash = rel.find('\\');
    size_t digits = rel.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(rel[digits - 1]))) --digits;
    // Needs a backslash and a number at the end of the name; std::stoi throws when there are no
    // digits.
    entries.push_back({rel.substr(0, slash), rel.substr(slash + 1, digits - slash - 1), std::stoi(rel.substr(digits))});
  }
  return entries;
}

// Decides which way an entry goes in AddEntryFiles: a match makes a plant, and null a material.
const PlantKind* PlantKindOf(const std::string& folder) {
  for (const PlantKind& k : kPlantKinds)
    if (folder == k.folder) return &k;
  return nullptr;
}
// Null is a valid answer here. The entry is then called "Plain Texture" with its number and gets a
// size of 100 by 100.
const Kind* MaterialKindOf(const std::string& folder) {
  for (const Kind& k : kMaterialKinds)
    if (folder == k.folder) return &k;
  return nullptr;
}

void AddEntryFiles(const Entry& e, std::vector<ContentFile>* out) {
  const std::string base = "Textures/" + e.folder + "/" + e.stem + std::to_string(e.number);
  // The seed comes from the path alone, so an entry looks the same whether it is made by itself or
  // with the whole set.
  const uint32_t seed = Hash(base);
  // A second stream, apart from the one the painters start from the same seed. Names and sizes
  // thus do not depend on how many draws a picture takes.
  Random rnd(seed ^ 0x5bd1e995u);
  if (const PlantKind* k = PlantKindOf(e.folder)) {
    PlantShape shape = k->shape;
    // Each fourth entry of a folder of trees is drawn as a conifer, in the side view and from
    // above alike.
    if (shape == PlantShape::Tree && e.number % 4 == 0) shape = PlantShape::Conifer;
    const Picture picture = PlantPicture(seed, shape, k->w, k->h);
    const int height = rnd.Int(k->minHeight, k->maxHeight);
    // Only the chosen branch makes its draw. Square pictures give a width of 0.5 to 0.9 of the
    // height and wide ones 1.6 to 2.2 times it. The result is at least 2: a plant 2 inches high
    // with a factor of 0.5 would otherwise be 1 wide.
    const int width = std::max(2, int(height * (k->w == k->h ? rnd.Range(0.5f, 0.9f) : rnd.Range(1.6f, 2.2f))));
    const std::string common = std::string(kPlantWords[rnd.Int(0, 15)]) + " " + k->nouns[(e.number - 1) % 6];
    const std::string botanical = std::string(k->genera[rnd.Int(0, 3)]) + " " + kSpecies[rnd.Int(0, 15)];
    // The range covers at least three zones and ends at 10 at the latest: first zone 6 with a draw
    // of 5 gives 11, which is cut to 10.
    const int firstZone = rnd.Int(1, 6), lastZone = std::min(10, firstZone + rnd.Int(2, 5));
    // The values in the braces are worked out from top to bottom, so moving a line that draws a
    // number changes the values of the ones after it.
    std::vector<std::pair<std::string, std::string>> description = {
        {"Name", common},
        {"CommonName", common},
        {"BotanicalName", botanical},
        {"Type", std::to_string(k->type)},
        {"Propagation", std::to_string(rnd.Int(1, 4))},
        {"Water", std::to_string(rnd.Int(1, 4))},
        {"SunLight", std::to_string(rnd.Int(1, 4))},
        {"MaximumGrowthHeight", std::to_string(height)},
        {"SoilType", std::to_string(rnd.Int(1, 9))}};
    // All ten keys are written, 1 inside the range and 0 outside it.
    for (int z = 1; z <= 10; ++z) description.push_back({"Zone" + std::to_string(z), z >= firstZone && z <= lastZone ? "1" : "0"});
    description.push_back({"AnnualGrowthRate", std::to_string(5 * rnd.Int(1, 4))});
    // The plant's pictures are keyed and its info file says Alpha=1, so the black around the plant
    // is meant to be seen through. The picture from above has "AV" added to the base name.
    out->push_back({base + ".QTX", Bitmap(picture, true)});
    out->push_back({base + ".QTI", Bytes(Ini({{"Description", description},
                                              {"Size", {{"Width", std::to_string(width)}, {"Height", std::to_string(height)}}},
                                              {"Opacity", {{"Alpha", "1"}}}}))});
    out->push_back({base + ".QPV", Bitmap(Shrunk(picture, 32, 32), true)});
    out->push_back({base + "AV.qtx", Bitmap(PlantFromAbove(seed, shape), true)});
    return;
  }
  const Kind* k = MaterialKindOf(e.folder);
  const Picture picture = MaterialPicture(e.folder, e.number, seed);
  // SKY has only two words and its other places are null, so it repeats after two: entry 3 is
  // "Clear Day" again. Other folders have six.
  const std::string word = k ? k->words[(e.number - 1) % (e.folder == "SKY" ? 2 : 6)] : "Plain";
  const std::string name = word + " " + (k ? k->noun : "Texture") + " " + std::to_string(e.number);
  // One factor serves both sides and so keeps the proportions of the table: a sky of 2400 by 1200
  // at 0.75 becomes 1800 by 900.
  const float size = rnd.Range(0.75f, 1.25f);
  const int width = k ? std::max(1, int(std::lround(k->width * size))) : 100;
  const int height = k ? std::max(1, int(std::lround(k->height * size))) : 100;
  out->push_back({base + ".QTX", Bitmap(picture, false)});
  out->push_back({base + ".QTI", Bytes(Ini({{"Description", {{"Name", name}}},
                                            {"Size", {{"Width", std::to_string(width)}, {"Height", std::to_string(height)}}}}))});
  out->push_back({base + ".QPV", Bitmap(Shrunk(picture, 32, 32), false)});
}

// The wire and top-down symbols of the twelve plant categories.
void AddPlantSymbols(std::vector<ContentFile>* out) {
  for (int k = 0; k < 12; ++k) {
    char wire[kTexturePathBytes] = {}, top[kTexturePathBytes] = {};
    GetTextureImagePath(kFirstWirePlantTexture + k, wire);
    GetTextureImagePath(kFirstTopDownPlantTexture + k, top);
    Picture outline(64, 64), above(64, 64);
    const Colour ink = Rgb(60, 150, 70);
    // The wire symbol: a crown outline over a stem; the symbol from above: a ring with spokes.
    for (int a = 0; a < 72; ++a) {
      // The edge waves between 23 and 29 pixels from the middle. It has 5 to 8 waves by k % 4 and
      // the ring has 6 to 8 spokes by k % 3; over twelve numbers no pair of these repeats, so the
      // symbols differ.
      const float t = a * 6.2832f / 72, r = 26.0f + 3.0f * std::sin(t * (5 + k % 4));
      outline.at(int(32 + std::cos(t) * r * 0.8f), int(26 + std::sin(t) * r * 0.75f)) = ink;
      above.at(int(32 + std::cos(t) * r), int(32 + std::sin(t) * r)) = ink;
    }
    Line(outline, 32, 46, 32, 63, ink);
    for (int s = 0; s < 6 + k % 3; ++s) {
      const float t = s * 6.2832f / float(6 + k % 3);
      Line(above, 32, 32, 32 + std::cos(t) * 24, 32 + std::sin(t) * 24, ink);
    }
    // The texture table gives paths with backslashes, relative to the Textures folder; content
    // paths use forward slashes.
    auto rel = [](const char* p) {
      std::string s = std::string("Textures/") + p;
      std::replace(s.begin(), s.end(), '\\', '/');
      return s;
    };
    out->push_back({rel(wire), Bitmap(outline, true)});
    out->push_back({rel(top), Bitmap(above, true)});
  }
}

// The trim library's textures, each in English and metric form.
void AddTrims(std::vector<ContentFile>* out) {
  static const struct {
    const char* stem;
    const char* name;
  } kTrims[] = {{"BASETRIM", "Standard Base Trim"},
                {"LIBPANEL", "Library Paneling"},
                {"WC", "Wainscot"},
                {"CROWNTRIM", "Standard Crown Trim"}};
  for (const auto& trim : kTrims)
    for (int n = 1; n <= 5; ++n)
      for (const char* unit : {"", "M"}) {
        const std::string base = std::string("Textures/") + trim.stem + "/" + trim.stem + std::to_string(n) + unit;
        // The unit is left out of the seed, so the English and the metric file have the same
        // picture and differ only in name and size.
        const uint32_t seed = Hash(std::string(trim.stem) + std::to_string(n));
        // The five versions go from a pale paint towards wood brown: number 1 has a share of 0 and
        // number 5 a share of 0.8.
        const Colour paint = Mix(Rgb(244, 240, 230), Rgb(170, 120, 80), float(n - 1) / 5.0f);
        Picture p(64, 64);
        // Made into strings because comparing two char pointers would compare addresses. These two
        // stems are painted as upright boards, 8 for WC and 2 for LIBPANEL; the others get level
        // bands.
        const bool boards = std::string(trim.stem) == "WC" || std::string(trim.stem) == "LIBPANEL";
        if (boards) p = Boards(seed, 64, std::string(trim.stem) == "WC" ? 8 : 2, true, paint, 0.6f, 0.08f);
        else
          for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)  // the profile's bands of light and shade
              p.at(x, y) = Scale(paint, 0.7f + 0.3f * std::fabs(std::sin((y + n * 3) * 0.2f)));
        // The English unit is an empty string, whose first character is the terminating zero and
        // counts as false.
        const std::string name = std::string(trim.name) + " " + std::to_string(n) + (*unit ? " (metric)" : "");
        out->push_back({base + ".QTX", Bitmap(p, false)});
        out->push_back({base + ".QTI", Bytes(Ini({{"Description", {{"Name", name}, {"TrimName", name}}},
                                                  {"Size", {{"Width", "12"}, {"Height", *unit ? "10" : "4"}}}}))});
        out->push_back({base + ".QPV", Bitmap(Shrunk(p, 32, 32), false)});
      }
}


// ----- the starter library -----
// A few categories of each folder library so that a new user finds something in them: custom
// materials, 2D symbols, custom plants and templates, each with its category file.

using Keys = std::vector<std::pair<std::string, std::string>>;

}  // namespace

// A category file: categories in order, each with its subcategories (none: a plain category).
// Names are used as folder names too.
std::string CategoryFileText(const std::string& keyWord,
                             const std::vector<std::pair<std::string, std::vector<std::string>>>& categories) {
  // The first section lists the categories; one more follows for each category that has
  // subcategories. With the word "Paint" the category Exterior becomes 1Paint=Exterior and
  // 1PaintDirectory=Exterior, and its first subcategory is 1Exterior in a section [Exterior].
  std::vector<std::pair<std::string, Keys>> sections(1, {keyWord, {}});
  int n = 0;
  for (const auto& [name, subs] : categories) {
    const std::string key = std::to_string(++n) + keyWord;
    // Reached by index each time, because adding a section can move the vector's contents and
    // would leave a reference behind.
    sections[0].second.push_back({key, name});
    sections[0].second.push_back({key + "Directory", name});
    // A plain category gets no section of its own, so a heading without keys is not written for
    // it.
    if (subs.empty()) continue;
    Keys subKeys;
    int m = 0;
    for (const std::string& sub : subs) {
      const std::string subKey = std::to_string(++m) + name;
      subKeys.push_back({subKey, sub});
      subKeys.push_back({subKey + "Directory", sub});
    }
    sections.push_back({name, subKeys});
  }
  return Ini(sections);
}

namespace {

// A custom material: its folder, name and tile size in inches, and how its picture is painted
// (the painter, two colours and the painter's one number: rows of courses, stones, boards, tiles
// a side, the weave's pattern or the speckle's cells).
enum class Painter { Courses, Stones, Boards, VerticalBoards, Tiles, Checker, Weave, Speckle };
struct StarterMaterial {
  const char* category;  // relative folder, '/' between levels
  const char* name;
  int width, height;     // inches of one tile
  Painter painter;
  // Channels from 0 to 255. An empty list gives zeros, which does no harm for the boards, as they
  // use only the first colour.
  int a[3], b[3];
  int number;
};

// Category and name form the file path, and the path is the seed of the picture: renaming a row
// also repaints it. The folders used here must be among the categories that AddStarterMaterials
// writes.
const StarterMaterial kStarterMaterials[] = {
    {"Masonry/Brick", "Harbour Brick", 32, 32, Painter::Courses, {146, 62, 46}, {206, 200, 188}, 8},
    {"Masonry/Brick", "Mill Brick", 30, 30, Painter::Courses, {184, 140, 96}, {226, 220, 206}, 8},
    {"Masonry/Stone", "Creek Stone", 48, 48, Painter::Stones, {142, 136, 124}, {86, 82, 76}, 12},
    {"Wood", "Barn Oak", 24, 24, Painter::Boards, {150, 108, 66}, {}, 4},
    {"Wood", "Honey Pine", 24, 24, Painter::Boards, {206, 160, 96}, {}, 5},
    {"Tile", "Kitchen Tile", 24, 24, Painter::Checker, {236, 234, 226}, {120, 150, 170}, 4},
    {"Masonry/Brick", "Red Common Brick", 32, 32, Painter::Courses, {170, 70, 50}, {190, 186, 176}, 8},
    {"Masonry/Brick", "Cream Brick", 32, 32, Painter::Courses, {214, 196, 160}, {160, 154, 144}, 8},
    {"Masonry/Stone", "Field Stone", 48, 48, Painter::Stones, {160, 150, 130}, {100, 96, 90}, 10},
    {"Masonry/Stone", "Slate Stone", 36, 36, Painter::Stones, {90, 96, 104}, {60, 62, 66}, 16},
    {"Wood", "Walnut Boards", 24, 24, Painter::Boards, {104, 68, 44}, {}, 4},
    {"Wood", "Grey Deck", 36, 36, Painter::Boards, {150, 146, 138}, {}, 6},
    {"Wood", "Cherry Panel", 24, 24, Painter::VerticalBoards, {150, 80, 56}, {}, 3},
    {"Tile", "Terracotta Tile", 24, 24, Painter::Tiles, {184, 96, 62}, {170, 88, 58}, 2},
    {"Tile", "Blue Mosaic", 12, 12, Painter::Checker, {70, 110, 170}, {110, 150, 200}, 8},
    {"Tile", "Marble Check", 24, 24, Painter::Checker, {236, 234, 230}, {60, 60, 64}, 4},
    {"Fabric", "Linen Weave", 12, 12, Painter::Weave, {206, 196, 176}, {180, 170, 150}, 0},
    {"Fabric", "Blue Stripe", 12, 12, Painter::Weave, {70, 96, 140}, {220, 220, 214}, 1},
    {"Fabric", "Red Check", 12, 12, Painter::Weave, {170, 50, 46}, {230, 226, 214}, 2},
    {"Flooring", "Sand Carpet", 36, 36, Painter::Speckle, {196, 180, 150}, {170, 154, 126}, 8},
    {"Flooring", "Grey Carpet", 36, 36, Painter::Speckle, {130, 132, 136}, {100, 102, 108}, 8},
};

Picture StarterMaterialPicture(const StarterMaterial& m, uint32_t seed) {
  const Colour a = Rgb(m.a[0], m.a[1], m.a[2]), b = Rgb(m.b[0], m.b[1], m.b[2]);
  switch (m.painter) {
    // Three units a row do not divide 64, so this uses the leftover column that Courses provides
    // for. The name is turned into a string for the comparison, as two pointers would compare
    // addresses.
    case Painter::Courses: return Courses(seed, 64, m.number, 3, a, b, m.name == std::string("Mill Brick") ? 0.05f : 0.07f);
    case Painter::Stones: return Stones(seed, 64, m.number, a, b);
    case Painter::Boards:
    case Painter::VerticalBoards: {
      // Four boards or fewer count as wide and get a stronger grain. The joint factor is close to
      // 0 in both cases, so the joints are nearly black.
      const bool wide = m.number <= 4;
      return Boards(seed, 64, m.number, m.painter == Painter::VerticalBoards, a, wide ? 0.02f : 0.015f, wide ? 0.18f : 0.14f);
    }
    case Painter::Tiles: return Tiles(seed, 64, m.number, a, b, Rgb(200, 190, 176), false);
    case Painter::Checker: return Tiles(seed, 64, m.number, a, b, Rgb(190, 186, 178), true);
    case Painter::Weave: return Weave(seed, 64, a, b, m.number);
    case Painter::Speckle: return Speckle(seed, 64, a, b, m.number, 3);
  }
  // Each Painter value returns above. This black sheet is left for a value outside the
  // enumeration.
  return Picture(64, 64);
}

void AddStarterMaterials(std::vector<ContentFile>* out) {
  const std::string root = "Textures/CustomTextures/";
  // The list and the folders have to agree: "Masonry/Brick" in the table is found through the
  // subcategory Brick of Masonry here.
  out->push_back({"CustomMaterialsCat.ini", Bytes(CategoryFileText("Custom Materials", {{"Masonry", {"Brick", "Stone"}},
                                                                                        {"Wood", {}},
                                                                                        {"Tile", {}},
                                                                                        {"Fabric", {}},
                                                                                        {"Flooring", {}}}))});
  for (const StarterMaterial& m : kStarterMaterials) {
    const std::string base = root + m.category + "/" + m.name;
    const Picture picture = StarterMaterialPicture(m, Hash(base));
    out->push_back({base + ".QTX", Bitmap(picture, false)});
    out->push_back({base + ".QPV", Bitmap(Shrunk(picture, 32, 32), false)});
    out->push_back({base + ".QTI", Bytes(Ini({{"Description", {{"Name", m.name}}},
                                              {"Size", {{"Width", std::to_string(m.width)},
                                                        {"Height", std::to_string(m.height)}}}}))});
  }
}

// Accessories: pictures hung on a wall, each with its size in inches; a black background is
// transparent where the info file says so.
struct StarterAccessory {
  const char* category;
  const char* name;
  int width, height, alpha;
};

// The name also selects the drawing in StarterAccessoryPicture; a name not known there gets the
// framed picture.
const StarterAccessory kStarterAccessories[] = {
    {"Exterior", "Wood Shutter", 16, 48, 0},   {"Exterior", "Brass Plaque", 12, 8, 0},
    {"Exterior", "Climbing Ivy", 36, 60, 1},   {"Exterior", "Wall Lantern", 10, 18, 1},
    {"Interior", "Framed Print", 24, 18, 0},
};

Picture StarterAccessoryPicture(const std::string& name, uint32_t seed) {
  Random rnd(seed);
  if (name == "Wood Shutter") {
    // Four green boards with five slanting lines across them, starting at heights 10, 22, 34, 46
    // and 58 and rising 4 pixels to the right.
    Picture p = Boards(seed, 64, 4, true, Rgb(64, 96, 70), 0.03f, 0.12f);
    for (int y = 10; y < 64; y += 12) Line(p, 4, float(y), 60, float(y) - 4, Rgb(44, 70, 50), 2.0f);
    return p;
  }
  Picture p(64, 64);
  if (name == "Brass Plaque") {
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) p.at(x, y) = Mix(Rgb(190, 150, 70), Rgb(230, 196, 110), float(x + y) / 128.0f);
    for (int d = 12; d <= 52; d += 20) Line(p, float(d), 20, float(d), 44, Rgb(70, 50, 20), 4.0f);
    return p;
  }
  if (name == "Climbing Ivy") {
    for (int stem = 0; stem < 5; ++stem) {
      float x = 8.0f + stem * 12.0f;
      // A stem climbs 3 pixels at a time and drifts sideways by up to 1.5, so it stays connected
      // because each piece starts at the x just moved to. About six steps in ten put a leaf beside
      // it.
      for (int y = 63; y > 4; y -= 3) {
        x += rnd.Range(-1.5f, 1.5f);
        Line(p, x, float(y), x, float(y - 3), Rgb(70, 60, 30), 1.5f);
        if (rnd.Unit() < 0.6f) Disc(p, x + rnd.Range(-4, 4), float(y), rnd.Range(2.0f, 4.0f), Jitter(Rgb(50, 120, 50), rnd, 0.1f));
      }
    }
    return p;
  }
  if (name == "Wall Lantern") {
    Line(p, 32, 4, 32, 16, Rgb(30, 30, 30), 3.0f);
    for (int y = 16; y < 52; ++y)
      for (int x = 20; x < 44; ++x) p.at(x, y) = (x < 22 || x > 41 || y < 18 || y > 49) ? Rgb(40, 40, 44) : Rgb(250, 220, 140);
    Line(p, 18, 52, 46, 52, Rgb(40, 40, 44), 3.0f);
    return p;
  }
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The frame is five pixels wide on each side: columns 0 to 4 and 59 to 63, and the same for
      // the rows.
      const bool frame = x < 5 || y < 5 || x > 58 || y > 58;
      p.at(x, y) = frame ? Rgb(90, 60, 40) : Mix(Rgb(120, 160, 200), Rgb(230, 200, 150), float(y) / 64.0f);
    }
  Disc(p, 40, 22, 7, Rgb(250, 240, 200));
  return p;
}

void AddStarterAccessories(std::vector<ContentFile>* out) {
  // The same folder, below the program's, that AccessoryRoot() names in the organizer, so the two
  // must be changed together.
  const std::string root = "Textures/CustomTextures/Accessories/";
  out->push_back({"AccessoriesCat.ini", Bytes(CategoryFileText("Accessories", {{"Exterior", {}}, {"Interior", {}}}))});
  for (const StarterAccessory& a : kStarterAccessories) {
    const std::string base = root + a.category + "/" + a.name;
    const Picture picture = StarterAccessoryPicture(a.name, Hash(base));
    // The picture is keyed exactly when the info file says Alpha is not 0. For the others black is
    // an ordinary colour and is written unchanged.
    out->push_back({base + ".QTX", Bitmap(picture, a.alpha != 0)});
    out->push_back({base + ".QPV", Bitmap(Shrunk(picture, 32, 32), a.alpha != 0)});
    out->push_back({base + ".QTI", Bytes(Ini({{"Description", {{"Name", a.name}}},
                                              {"Size", {{"Width", std::to_string(a.width)},
                                                        {"Height", std::to_string(a.height)}}},
                                              {"Opacity", {{"Alpha", std::to_string(a.alpha)}}}}))});
  }
}

struct StarterPlant {
  const char* category;
  const char* common;
  const char* botanical;  // of our own making
  PlantShape shape;
  // The table gives its numbers in this order: 3, 2, 2, 2, 480, 3, 15, 3, 8 is type 3, propagation
  // 2, water 2, sun 2, height 480, soil 3, growth rate 15 and zones 3 to 8.
  int type, propagation, water, sun, height, soil, rate, firstZone, lastZone;
};

// The common name is the file name as well, and with the category it seeds the picture. A new
// category also has to be added to the list written to PlantCat.ini.
const StarterPlant kStarterPlants[] = {
    {"Trees", "Meadow Maple", "Arbora campestra", PlantShape::Tree, 3, 2, 2, 2, 480, 3, 15, 3, 8},
    {"Trees", "Lantern Spruce", "Silvanus borealis", PlantShape::Conifer, 3, 1, 2, 3, 600, 2, 10, 2, 7},
    {"Shrubs", "Garden Boxwood", "Buxilla compacta", PlantShape::Shrub, 2, 2, 2, 2, 60, 3, 5, 5, 9},
    {"Shrubs", "Autumn Holly", "Ilexa serrata", PlantShape::Shrub, 2, 4, 3, 2, 96, 6, 10, 6, 9},
    {"Flowers", "Sunny Daisy", "Floreta lucida", PlantShape::Flower, 1, 2, 3, 4, 24, 2, 20, 3, 9},
    {"Flowers", "Blue Bellflower", "Calyxa montana", PlantShape::Flower, 1, 3, 2, 3, 18, 4, 20, 4, 8},
    {"Trees", "River Birch", "Betulla riparia", PlantShape::Tree, 3, 2, 3, 2, 540, 4, 18, 3, 9},
    {"Trees", "Orchard Apple", "Pomaria domestica", PlantShape::Edible, 3, 3, 2, 3, 240, 3, 10, 4, 8},
    {"Trees", "Coast Palm", "Palmetta litoralis", PlantShape::Palm, 3, 1, 2, 4, 420, 7, 8, 8, 10},
    {"Trees", "Hill Pine", "Pinella collina", PlantShape::Conifer, 3, 1, 1, 3, 720, 7, 12, 3, 8},
    {"Shrubs", "Privet Hedge", "Ligustra saepes", PlantShape::Hedge, 2, 2, 2, 2, 84, 3, 15, 5, 9},
    {"Shrubs", "Summer Lilac", "Syringella aestiva", PlantShape::Shrub, 2, 2, 2, 3, 120, 3, 12, 3, 7},
    {"Shrubs", "Desert Cactus", "Cactella arida", PlantShape::Cactus, 2, 1, 1, 4, 48, 7, 5, 9, 10},
    {"Flowers", "Red Tulip", "Tulipa rubella", PlantShape::Flower, 1, 4, 2, 3, 16, 3, 20, 3, 8},
    {"Flowers", "Golden Marigold", "Tagetta aurea", PlantShape::Flower, 1, 1, 2, 4, 14, 3, 20, 2, 10},
    {"Flowers", "Creeping Thyme", "Thymella repens", PlantShape::Cover, 1, 2, 1, 4, 14, 7, 10, 4, 9},
    {"Grasses", "Fountain Grass", "Pennella fontana", PlantShape::Grass, 2, 2, 2, 4, 36, 3, 15, 5, 9},
    {"Grasses", "Blue Fescue", "Festella glauca", PlantShape::Grass, 2, 2, 1, 4, 14, 7, 10, 4, 8},
    {"Grasses", "Silver Reed", "Miscantha argentea", PlantShape::Grass, 2, 2, 3, 3, 72, 4, 20, 4, 9},
    {"Grasses", "Meadow Sedge", "Carexa pratensis", PlantShape::Grass, 2, 2, 3, 2, 24, 5, 12, 3, 8},
};

void AddStarterPlants(std::vector<ContentFile>* out) {
  const std::string root = "Textures/CustomPlants/";
  out->push_back({"PlantCat.ini", Bytes(CategoryFileText("Plant", {{"Trees", {}}, {"Shrubs", {}}, {"Flowers", {}}, {"Grasses", {}}}))});
  for (const StarterPlant& p : kStarterPlants) {
    const std::string base = root + p.category + "/" + p.common;
    const uint32_t seed = Hash(base);
    // The type decides the size of the picture, not the shape: Orchard Apple is drawn with the
    // Edible shape but has type 3, and so gets 64 pixels like the other trees.
    const bool tree = p.type == 3;
    const Picture picture = PlantPicture(seed, p.shape, tree ? 64 : 32, tree ? 64 : 32);
    Keys description = {{"CommonName", p.common},
                        {"BotanicalName", p.botanical},
                        {"Type", std::to_string(p.type)},
                        {"Propagation", std::to_string(p.propagation)},
                        {"Water", std::to_string(p.water)},
                        {"SunLight", std::to_string(p.sun)},
                        {"MaximumGrowthHeight", std::to_string(p.height)},
                        {"SoilType", std::to_string(p.soil)}};
    for (int z = 1; z <= 10; ++z)
      description.push_back({"Zone" + std::to_string(z), z >= p.firstZone && z <= p.lastZone ? "1" : "0"});
    // The growth rate and the zones come from the table here, where the catalogue plants draw
    // theirs at random. Only a Description section is written.
    description.push_back({"AnnualGrowthRate", std::to_string(p.rate)});
    out->push_back({base + ".qtx", Bitmap(picture, true)});
    out->push_back({base + "AV.qtx", Bitmap(PlantFromAbove(seed, p.shape), true)});
    out->push_back({base + ".qpv", Bitmap(Shrunk(picture, 32, 32), true)});
    out->push_back({base + ".qti", Bytes(Ini({{"Description", description}}))});
  }
}

// Drawings of symbols and templates: outlines in inches about the origin (x right, z down).
struct Outline {
  // A closed outline does not repeat its first point; the edge back to it is understood, as
  // DrawingPreview does with its remainder.
  bool closed;
  std::vector<std::pair<float, float>> points;
};

// Takes one corner and the two sides, not two corners: Box(-9, 24, 18, 12) reaches from -9 to 9
// and from 24 to 36. Rect further down takes two corners.
Outline Box(float x, float z, float w, float d) { return {true, {{x, z}, {x + w, z}, {x + w, z + d}, {x, z + d}}}; }
// The points start on the positive x side and go round once, without repeating the first. sides is
// the number of edges: 8 already looks like a small drain, and 24 like a table.
Outline Ring(float cx, float cz, float r, int sides) {
  Outline o{true, {}};
  for (int i = 0; i < sides; ++i) {
    const float a = 6.2831853f * float(i) / float(sides);
    o.points.push_back({cx + r * std::cos(a), cz + r * std::sin(a)});
  }
  return o;
}
// An open line through the points; the last is not joined to the first.
Outline Stroke(std::initializer_list<std::pair<float, float>> points) { return {false, points}; }
Outline Ellipse(float cx, float cz, float rx, float rz, int sides) {
  Outline o{true, {}};
  for (int i = 0; i < sides; ++i) {
    const float a = 6.2831853f * float(i) / float(sides);
    o.points.push_back({cx + rx * std::cos(a), cz + rz * std::sin(a)});
  }
  return o;
}

// The drawing as plan objects of the active design's working floor.
void DrawOutlines(const std::vector<Outline>& outlines) {
  // Needs an active design with a working floor, so a MakerDesign must exist and be ready before
  // this is called.
  DesignSettings* s = ActiveSettings();
  LayerRecord* floor = ActiveDesign->workingFloor;
  for (const Outline& o : outlines) {
    // The record functions take three floats for each point, x, height and z. The height is 0, as
    // the drawing lies flat on the plan, and one array of zeros serves for both sets of handles.
    std::vector<float> positions, handles(o.points.size() * 3, 0.0f);
    for (const auto& [x, z] : o.points) {
      positions.push_back(DesignToPlanPoints(x, s, 0));
      positions.push_back(0.0f);
      positions.push_back(DesignToPlanPoints(z, s, 0));
    }
    const int32_t count = int32_t(o.points.size());
    if (o.closed)
      CreatePolygonObject(positions.data(), nullptr, handles.data(), handles.data(), nullptr, nullptr, count, floor, true);
    else
      CreatePolylineObject(positions.data(), nullptr, handles.data(), handles.data(), nullptr, nullptr, count, floor, true);
  }
}

// A preview of the drawing: dark lines on white, fitted into the square with a margin.
Picture DrawingPreview(const std::vector<Outline>& outlines, int size) {
  Picture p(size, size, Rgb(255, 255, 255));
  // The bounds start reversed, so the first point sets them all.
  float x0 = 1e9f, z0 = 1e9f, x1 = -1e9f, z1 = -1e9f;
  for (const Outline& o : outlines)
    for (const auto& [x, z] : o.points) x0 = std::min(x0, x), x1 = std::max(x1, x), z0 = std::min(z0, z), z1 = std::max(z1, z);
  const float margin = size * 0.1f;
  // One scale for both directions keeps the proportions, and the 1.0 guards against dividing by 0
  // when the points coincide. A drawing of 60 by 30 in 100 pixels gets a scale of 80 / 60 = 1.33,
  // starts 10 from the left and, being centred, 10 + (80 - 40) / 2 = 30 from the top.
  const float scale = (size - 2 * margin) / std::max({x1 - x0, z1 - z0, 1.0f});
  const float ox = margin + ((size - 2 * margin) - (x1 - x0) * scale) / 2, oz = margin + ((size - 2 * margin) - (z1 - z0) * scale) / 2;
  for (const Outline& o : outlines) {
    const size_t n = o.points.size();
    // A closed outline has as many edges as points and the last goes back to the first; an open
    // one has one fewer. Adding 1 to i, and not taking 1 from the unsigned n, also holds for an
    // outline without points.
    for (size_t i = 0; i + (o.closed ? 0 : 1) < n; ++i) {
      const auto& a = o.points[i];
      const auto& b = o.points[(i + 1) % n];
      Line(p, ox + (a.first - x0) * scale, oz + (a.second - z0) * scale, ox + (b.first - x0) * scale,
           oz + (b.second - z0) * scale, Rgb(40, 44, 52), 1.2f);
    }
  }
  return p;
}

// A design of the maker's own, active while a drawing is made and written.
class MakerDesign {
 public:
  // Puts a new empty design in the global ActiveDesign for as long as the object lives. The old
  // pointer is kept first, because previous_ is declared before design_.
  MakerDesign() : previous_(ActiveDesign), design_(CreateDesignRecord(nullptr, nullptr)) { ActiveDesign = design_; }
  ~MakerDesign() {
    // The old design is put back on each way out of the caller, early returns included.
    FreeDesignRecord(design_);
    ActiveDesign = previous_;
  }
  // A copy would free the same design a second time.
  MakerDesign(const MakerDesign&) = delete;
  MakerDesign& operator=(const MakerDesign&) = delete;
  // The record or its settings may not have been made. Callers test this first and give back no
  // bytes, since the drawing code uses both without asking.
  bool ready() const { return design_ && design_->settings; }

 private:
  DesignRecord* previous_;
  DesignRecord* design_;
};

// The active design's working floor as the bytes of a template file.
std::vector<unsigned char> StoredTemplateBytes(const char* name) {
  std::vector<unsigned char> bytes;
  // The sink takes the bytes that StoreTemplateFile hands out and reports success. It holds a
  // reference to the local vector, so the earlier sink must be back in place before this function
  // returns.
  const DesignFileSink previous = SetDesignFileSink([&](const std::string&, std::string_view b) {
    bytes.assign(b.begin(), b.end());
    return true;
  });
  StoreTemplateFile(name);
  SetDesignFileSink(previous);
  return bytes;
}

// The template-format bytes of the drawing (and of the plants given by id, at their places).
std::vector<unsigned char> TemplateBytes(const std::vector<Outline>& outlines,
                                         const std::vector<std::pair<int32_t, std::pair<float, float>>>& plants = {}) {
  // Must come before the drawing: it makes the design that DrawOutlines and the plant objects
  // below work on.
  MakerDesign design;
  if (!design.ready()) return {};
  DrawOutlines(outlines);
  for (const auto& [id, at] : plants) {
    ObjectRecord* plant = CreateLibraryPlantObject(ActiveDesign->workingFloor, true, id);
    // A plant that cannot be made is left out and the template is written without it.
    if (!plant) continue;
    // The plant's square is centred on its place.
    const float half = (plant->box[4] - plant->box[1]) / 2;
    // Half the plant's size is taken off so that its middle, and not its corner, comes to the
    // given place.
    const float dx = DesignToPlanPoints(at.first, ActiveSettings(), 0) - half;
    const float dz = DesignToPlanPoints(at.second, ActiveSettings(), 0) - half;
    // The points themselves are moved, and the stored box is worked out from them afterwards;
    // without that step it would still describe the old position.
    for (OutlinePoint* p = plant->firstPoint; p; p = p->next) p->position[0] += dx, p->position[2] += dz;
    RecomputeObjectExtents(plant);
  }
  return StoredTemplateBytes("starter");
}

// The name serves as the file name and as the ObjectName in the info file, so it must be usable in
// a path.
struct StarterDrawing {
  const char* category;
  const char* name;
  const char* description;
  std::vector<Outline> outlines;
};

// Sizes are real inches, and coordinates may be negative, since the preview is fitted to the
// bounds. Parts may overlap: the chairs of the table for six run from -14 to 2 and so reach two
// inches under its edge.
std::vector<StarterDrawing> StarterSymbols() {
  return {
      {"Furniture", "Three Seat Sofa", "A sofa of three cushions, 84 by 36 inches",
       {Box(0, 0, 84, 36), Box(0, 0, 84, 10), Stroke({{28, 10}, {28, 36}}), Stroke({{56, 10}, {56, 36}})}},
      {"Furniture", "Round Table", "A round table for four, 42 inches across",
       {Ring(0, 0, 21, 24), Box(-9, -36, 18, 12), Box(-9, 24, 18, 12), Box(-36, -9, 12, 18), Box(24, -9, 12, 18)}},
      {"Kitchen and Bath", "Bathtub", "A built-in bathtub, 60 by 30 inches",
       {Box(0, 0, 60, 30), Box(4, 4, 52, 22), Ring(50, 15, 2, 8)}},
      {"Kitchen and Bath", "Double Sink", "A counter with two basins, 60 by 24 inches",
       {Box(0, 0, 60, 24), Box(6, 4, 20, 16), Box(34, 4, 20, 16)}},
      {"Garden", "Garden Bench", "A bench of four slats, 60 by 20 inches",
       {Box(0, 0, 60, 20), Stroke({{0, 5}, {60, 5}}), Stroke({{0, 10}, {60, 10}}), Stroke({{0, 15}, {60, 15}})}},
      {"Garden", "Bird Bath", "A bird bath on its pedestal, 24 inches across", {Ring(0, 0, 12, 20), Ring(0, 0, 9, 20)}},
      {"Furniture", "Two Seat Sofa", "A sofa of two cushions, 62 by 34 inches",
       {Box(0, 0, 62, 34), Box(0, 0, 62, 9), Box(0, 9, 6, 25), Box(56, 9, 6, 25), Stroke({{31, 9}, {31, 34}})}},
      {"Furniture", "Armchair", "An armchair, 34 by 34 inches",
       {Box(0, 0, 34, 34), Box(0, 0, 34, 9), Box(0, 9, 7, 25), Box(27, 9, 7, 25)}},
      {"Furniture", "Double Bed", "A double bed with two pillows, 54 by 79 inches",
       {Box(0, 0, 54, 79), Box(0, 0, 54, 3), Box(4, 5, 21, 12), Box(29, 5, 21, 12), Stroke({{0, 22}, {54, 22}})}},
      {"Furniture", "Single Bed", "A single bed, 39 by 79 inches",
       {Box(0, 0, 39, 79), Box(0, 0, 39, 3), Box(5, 5, 29, 12), Stroke({{0, 22}, {39, 22}})}},
      {"Furniture", "Dining Table for Six", "A table of 72 by 36 inches with six chairs",
       {Box(0, 0, 72, 36), Box(8, -14, 18, 16), Box(27, -14, 18, 16), Box(46, -14, 18, 16), Box(8, 34, 18, 16),
        Box(27, 34, 18, 16), Box(46, 34, 18, 16)}},
      {"Furniture", "Desk and Chair", "A desk of 60 by 30 inches with its chair",
       {Box(0, 0, 60, 30), Box(42, 2, 16, 26), Ring(25, 42, 11, 16)}},
      {"Furniture", "Wardrobe", "A wardrobe of two doors, 48 by 24 inches",
       {Box(0, 0, 48, 24), Stroke({{24, 0}, {24, 24}}), Stroke({{2, 12}, {46, 12}})}},
      {"Furniture", "Bookcase", "A bookcase, 36 by 12 inches", {Box(0, 0, 36, 12), Stroke({{1, 6}, {35, 6}})}},
      {"Furniture", "Piano", "An upright piano and its stool, 58 by 24 inches",
       {Box(0, 0, 58, 24), Box(0, 16, 58, 8), Box(17, 30, 24, 14)}},
      {"Kitchen and Bath", "Toilet", "A toilet, 20 by 28 inches",
       {Box(0, 0, 20, 8), Ellipse(10, 18, 8, 10, 20), Ellipse(10, 18, 5.5f, 7, 16)}},
      {"Kitchen and Bath", "Basin", "A basin on its cabinet, 30 by 20 inches",
       {Box(0, 0, 30, 20), Ellipse(15, 11, 9, 6, 20), Ring(15, 3, 1, 8)}},
      {"Kitchen and Bath", "Shower", "A shower tray with its drain, 36 by 36 inches",
       {Box(0, 0, 36, 36), Stroke({{0, 0}, {36, 36}}), Stroke({{36, 0}, {0, 36}}), Ring(18, 18, 2, 10)}},
      {"Kitchen and Bath", "Range", "A range of four burners, 30 by 26 inches",
       {Box(0, 0, 30, 26), Ring(8, 7, 4, 12), Ring(22, 7, 4, 12), Ring(8, 19, 4, 12), Ring(22, 19, 4, 12)}},
      {"Kitchen and Bath", "Refrigerator", "A refrigerator, 33 by 30 inches",
       {Box(0, 0, 33, 30), Stroke({{0, 27}, {33, 27}}), Stroke({{0, 0}, {33, 27}})}},
      {"Kitchen and Bath", "Single Sink", "A counter with one basin, 36 by 24 inches",
       {Box(0, 0, 36, 24), Box(7, 4, 22, 16), Ring(18, 2, 1, 8)}},
      {"Garden", "Patio Set", "A round table of 40 inches with four chairs",
       {Ring(0, 0, 20, 24), Ring(0, 0, 1.5f, 8), Box(-10, -44, 20, 20), Box(-10, 24, 20, 20), Box(-44, -10, 20, 20),
        Box(24, -10, 20, 20)}},
      {"Garden", "Sun Lounger", "A sun lounger, 28 by 76 inches",
       {Box(0, 0, 28, 76), Stroke({{0, 26}, {28, 26}}), Stroke({{4, 0}, {4, 26}}), Stroke({{24, 0}, {24, 26}})}},
      {"Garden", "Tree Top", "A tree's crown seen from above, 120 inches across",
       {Ring(0, 0, 60, 28), Ring(0, 0, 3, 10), Stroke({{-40, 0}, {40, 0}}), Stroke({{0, -40}, {0, 40}})}},
      {"Garden", "Stepping Stones", "Five stepping stones along a path, 18 inches each",
       {Ring(0, 0, 9, 14), Ring(14, 24, 9, 14), Ring(6, 50, 9, 14), Ring(20, 74, 9, 14), Ring(12, 100, 9, 14)}},
      {"People and Cars", "Person from Above", "A standing person seen from above, 20 by 12 inches",
       {Ellipse(0, 0, 10, 6, 20), Ring(0, 0, 4, 14)}},
      {"People and Cars", "Car from Above", "A car seen from above, 70 by 180 inches",
       {Box(0, 0, 70, 180), Box(6, 40, 58, 30), Box(6, 110, 58, 24), Stroke({{6, 70}, {64, 70}}),
        Box(-3, 26, 3, 24), Box(70, 26, 3, 24), Box(-3, 130, 3, 24), Box(70, 130, 3, 24)}},
      {"People and Cars", "Bicycle", "A bicycle seen from above, 24 by 68 inches",
       {Box(11, 0, 2, 22), Box(11, 46, 2, 22), Stroke({{12, 20}, {12, 50}}), Stroke({{0, 14}, {24, 14}})}},
      {"North Arrows", "Simple North Arrow", "An arrow that points north, 24 inches long",
       {Stroke({{0, 24}, {0, -24}}), Outline{true, {{0, -24}, {6, -10}, {0, -14}, {-6, -10}}},
        Stroke({{-4, -30}, {-4, -40}, {4, -30}, {4, -40}})}},
      {"North Arrows", "Compass Rose", "A compass rose, 48 inches across",
       {Ring(0, 0, 18, 32), Outline{true, {{0, -24}, {5, -5}, {24, 0}, {5, 5}, {0, 24}, {-5, 5}, {-24, 0}, {-5, -5}}},
        Stroke({{-4, -30}, {-4, -40}, {4, -30}, {4, -40}})}},
  };
}

void AddStarterSymbols(std::vector<ContentFile>* out) {
  // Each category used in StarterSymbols must be listed here, as it is also the folder the files
  // go to.
  out->push_back({"SymbolCat.ini", Bytes(CategoryFileText("Symbol", {{"Furniture", {}}, {"Kitchen and Bath", {}}, {"Garden", {}},
                                                                   {"People and Cars", {}}, {"North Arrows", {}}}))});
  for (const StarterDrawing& d : StarterSymbols()) {
    const std::string base = std::string("2DSymbols/") + d.category + "/" + d.name;
    // A symbol file has the same bytes as a template: the drawing's objects on a working floor,
    // without plants.
    out->push_back({base + ".QSY", TemplateBytes(d.outlines)});
    out->push_back({base + ".QTI", Bytes(Ini({{"Description", {{"ObjectName", d.name}, {"ObjectDescription", d.description}}}}))});
    out->push_back({base + ".QPV", Bitmap(DrawingPreview(d.outlines, 64), false)});
  }
}


// ----- the fixtures' built-in symbols -----


// A block of the 3D symbol in inches: x and z as in the plan (z away from the wall), from height
// y0 to y1, in one colour (16-bit channels).
struct Block {
  // x and z are the corner with the smallest values, w and d the sides. Heights count upwards from
  // the floor; MakeBlocks turns them into the model's direction.
  float x, z, w, d, y0, y1;
  RGB16 colour;
};

constexpr RGB16 kPlateWhite{62000, 61000, 58000};
constexpr RGB16 kPorcelain{64000, 64000, 63000};
constexpr RGB16 kSteel{46000, 47000, 49000};
constexpr RGB16 kDarkGrey{20000, 21000, 23000};
constexpr RGB16 kBrass{52000, 43000, 20000};
constexpr RGB16 kCounter{50000, 46000, 40000};

struct SymbolDrawing {
  std::vector<Outline> plan;  // the 2D symbol
  std::vector<Block> parts;   // the 3D symbol
};

// The drawings by kind: plain shapes of plausible sizes (inches). Wall kinds are drawn out from
// the wall face (z from 0 on); the centred kinds about their middle.
SymbolDrawing SymbolDrawingOf(int16_t kind) {
  // A fixture hung from the ceiling stands in its group, which the placing tool puts 0.5 under
  // the ceiling (a pendant 3 lower still): its heights, read here from the floor of a 96-inch
  // storey, are measured from there, or the fixture would hang a storey too high.
  constexpr float kHung = 95.5f;
  // A flat plate against the wall, 0.4 deep and centred on x, with its lower edge at y: plate(12,
  // 2.75, 4.5) reaches from 12 to 16.5 inches high.
  const auto plate = [](float y, float w, float h, RGB16 c = kPlateWhite) { return Block{-w / 2, 0, w, 0.4f, y, y + h, c}; };
  // The common sign of the wall kinds: a short line from the wall, a ring and two strokes in it.
  // The marks passed in tell one kind from another.
  const auto outlet = [](std::vector<Outline> marks) {
    std::vector<Outline> plan = {Stroke({{0, 0}, {0, 2}}), Ring(0, 5, 3, 16), Stroke({{-1.2f, 3.6f}, {-1.2f, 6.4f}}),
                                 Stroke({{1.2f, 3.6f}, {1.2f, 6.4f}})};
    plan.insert(plan.end(), marks.begin(), marks.end());
    return plan;
  };
  // The same idea for kinds placed by their middle: the ring lies round the origin and there is no
  // line to a wall.
  const auto centredOutlet = [](std::vector<Outline> marks) {
    std::vector<Outline> plan = {Ring(0, 0, 4, 16), Stroke({{-1.5f, -2}, {-1.5f, 2}}), Stroke({{1.5f, -2}, {1.5f, 2}})};
    plan.insert(plan.end(), marks.begin(), marks.end());
    return plan;
  };
  // A line from the wall to a small ring with a bar across. Kinds 74, 75 and 76 add one, two and
  // three strokes beside it.
  const auto sw = [](std::vector<Outline> marks) {
    std::vector<Outline> plan = {Stroke({{0, 0}, {0, 4}}), Ring(0, 5.5f, 1.5f, 12), Stroke({{-2, 4}, {2, 4}})};
    plan.insert(plan.end(), marks.begin(), marks.end());
    return plan;
  };
  // A ring with a cross. The ends lie at 0.7 of the radius on both axes, which is 0.99 of it along
  // the diagonal, so the cross just fills the ring.
  const auto light = [](float r, std::vector<Outline> marks) {
    std::vector<Outline> plan = {Ring(0, 0, r, 20), Stroke({{-r * 0.7f, -r * 0.7f}, {r * 0.7f, r * 0.7f}}),
                                 Stroke({{-r * 0.7f, r * 0.7f}, {r * 0.7f, -r * 0.7f}})};
    plan.insert(plan.end(), marks.begin(), marks.end());
    return plan;
  };
  // A rectangle divided by n - 1 strokes. With a width of 12 and n = 6 they stand at -4, -2, 0, 2
  // and 4, and they stop one inch short of the long sides.
  const auto slats = [](float w, float d, int n) {
    std::vector<Outline> plan = {Box(-w / 2, -d / 2, w, d)};
    for (int i = 1; i < n; ++i) {
      const float x = -w / 2 + w * float(i) / float(n);
      plan.push_back(Stroke({{x, -d / 2 + 1}, {x, d / 2 - 1}}));
    }
    return plan;
  };
  switch (kind) {
    case 55: return {outlet({}), {plate(12, 2.75f, 4.5f)}};
    case 65: return {outlet({Box(-2, 8.5f, 4, 2)}), {plate(12, 2.75f, 4.5f), Block{-1, 0.4f, 2, 0.3f, 14, 15, kDarkGrey}}};
    case 66: return {outlet({Stroke({{-3, 9}, {3, 9}})}), {plate(44, 2.75f, 4.5f)}};
    case 67: return {outlet({Box(-3.5f, 1.5f, 7, 7)}), {plate(16, 4.5f, 5.5f, kDarkGrey), Block{-2, 0.4f, 4, 1.2f, 16.5f, 20.5f, kSteel}}};
    case 68: return {centredOutlet({Box(-5, -5, 10, 10)}), {Block{-2.5f, -2.5f, 5, 5, 0, 0.3f, kBrass}}};
    // Hung from the ceiling, so kHung is taken off: 95.5 to 96 becomes 0 to 0.5 in the group's own
    // heights.
    case 69: return {centredOutlet({Stroke({{-4, 4}, {4, 4}})}), {Block{-2.5f, -2.5f, 5, 5, 95.5f - kHung, 96 - kHung, kPlateWhite}}};
    case 70: return {outlet({Outline{true, {{0, 8.5f}, {2.5f, 11}, {-2.5f, 11}}}}), {plate(18, 4, 4)}};
    case 71: return {centredOutlet({Outline{true, {{0, -6}, {3, -4}, {-3, -4}}}}), {Block{-3, -3, 6, 6, 0, 0.3f, kBrass}}};
    case 72: return {centredOutlet({Outline{true, {{0, 6}, {3, 4}, {-3, 4}}}}), {Block{-3, -3, 6, 6, 95.5f - kHung, 96 - kHung, kPlateWhite}}};
    case 73: return {sw({}), {plate(46, 2.75f, 4.5f)}};
    case 74: return {sw({Stroke({{2.5f, 5}, {2.5f, 7}})}), {plate(46, 2.75f, 4.5f)}};
    case 75: return {sw({Stroke({{2.5f, 5}, {2.5f, 7}}), Stroke({{3.5f, 5}, {3.5f, 7}})}), {plate(46, 2.75f, 4.5f)}};
    case 76: return {sw({Stroke({{2.5f, 5}, {2.5f, 7}}), Stroke({{3.5f, 5}, {3.5f, 7}}), Stroke({{4.5f, 5}, {4.5f, 7}})}), {plate(46, 4.5f, 4.5f)}};
    case 77: return {sw({Outline{true, {{2.5f, 4.5f}, {4.5f, 5.5f}, {2.5f, 6.5f}}}}), {plate(46, 2.75f, 4.5f), Block{-0.5f, 0.4f, 1, 0.6f, 48, 49.5f, kSteel}}};
    case 78: return {sw({Box(-3, 1, 6, 8)}), {plate(46, 4.5f, 5.5f, kDarkGrey)}};
    case 79: return {light(6, {}), {Block{-6, -6, 12, 12, 90 - kHung, 96 - kHung, kPlateWhite}}};
    case 80: return {light(4, {Ring(0, 0, 3, 16)}), {Block{-4, -4, 8, 8, 95.5f - kHung, 96 - kHung, kPlateWhite}}};
    case 81: return {light(5, {Box(-6, -6, 12, 12)}), {Block{-5, -5, 10, 10, 88 - kHung, 96 - kHung, kPlateWhite}}};
    case 82: return {light(5, {Stroke({{-7, 0}, {7, 0}})}), {Block{-5, -5, 10, 10, 84 - kHung, 96 - kHung, kBrass}}};
    case 83: return {{Stroke({{0, 0}, {0, 3}}), Outline{true, {{0, 3}, {5, 9}, {-5, 9}}}, Stroke({{-6, 11}, {6, 11}})},
                     {Block{-2, 0, 4, 3, 84, 88, kDarkGrey}, Block{-4, 3, 8, 4, 82, 88, kDarkGrey}}};
    case 84: return {{Stroke({{0, 0}, {0, 2}}), Outline{true, {{0, 2}, {3.5f, 8}, {-3.5f, 8}}}, Stroke({{-1, 5}, {1, 5}})}, {plate(12, 2.75f, 4.5f)}};
    case 85: return {{Stroke({{0, 0}, {0, 2}}), Outline{true, {{0, 2}, {3.5f, 8}, {-3.5f, 8}}}}, {plate(12, 2.75f, 4.5f)}};
    case 86: return {{Stroke({{0, 0}, {0, 1}}), Ring(0, 4, 3, 16), Ring(0, 4, 1, 8)}, {Block{-2.5f, 0, 5, 1.5f, 86, 91, kPlateWhite}}};
    case 87: return {{Box(-2, 0, 4, 3), Ring(0, 1.5f, 1, 10)}, {Block{-2, 0, 4, 1, 52, 55, kPlateWhite}}};
    // Four blades in the plan, but only two crossed bars in 3D, each running through under the
    // middle block.
    case 88: return {{Ring(0, 0, 4, 16), Box(-26, -2, 22, 4), Box(4, -2, 22, 4), Box(-2, -26, 4, 22), Box(-2, 4, 4, 22)},
                     {Block{-4, -4, 8, 8, 84 - kHung, 96 - kHung, kSteel}, Block{-26, -2, 52, 4, 84 - kHung, 84.5f - kHung, kCounter}, Block{-2, -26, 4, 52, 84 - kHung, 84.5f - kHung, kCounter}}};
    case 90: return {{Box(-10, 0, 20, 8), Ellipse(0, 18, 7.5f, 10, 20)},
                     {Block{-10, 0, 20, 8, 16, 30, kPorcelain}, Block{-7, 8, 14, 20, 0, 15, kPorcelain}}};
    case 91: return {{Box(-16.5f, 0, 33, 22), Box(-12, 3, 24, 16), Ring(0, 5, 1, 8)}, {Block{-16.5f, 0, 33, 22, 0, 36, kCounter}}};
    case 92: return {{Box(-16.5f, 0, 33, 22), Box(-14, 3, 13, 16), Box(1, 3, 13, 16)}, {Block{-16.5f, 0, 33, 22, 0, 36, kCounter}}};
    case 93: return {{Box(-21, 0, 42, 22), Box(-19, 3, 11, 16), Box(-6, 3, 12, 16), Box(8, 3, 11, 16)}, {Block{-21, 0, 42, 22, 0, 36, kCounter}}};
    case 94: return {{Box(-10, 0, 20, 18), Ellipse(0, 10, 7, 5.5f, 20)}, {Block{-10, 0, 20, 18, 0, 32, kCounter}}};
    case 95: return {{Box(-30, 0, 60, 30), Box(-27, 3, 50, 24), Ring(19, 15, 1.5f, 8)},
                     {Block{-30, 0, 60, 30, 0, 16, kPorcelain}}};
    case 96: return {{Box(-30, 0, 60, 42), Ellipse(0, 21, 26, 17, 24), Ring(0, 21, 2, 8)},
                     {Block{-30, 0, 60, 42, 0, 20, kPorcelain}}};
    case 97: return {{Box(-24, 0, 48, 36), Stroke({{-24, 0}, {24, 36}}), Stroke({{24, 0}, {-24, 36}}), Ring(0, 18, 1.5f, 8)},
                     {Block{-24, 0, 48, 36, 0, 4, kPorcelain}, Block{-24, 34, 48, 2, 4, 76, kSteel}}};
    case 98: return {{Ring(0, 0, 11, 24), Stroke({{-4, 0}, {4, 0}})}, {Block{-10, -10, 20, 20, 0, 60, kPlateWhite}}};
    case 99: return {{Stroke({{0, 0}, {0, 3}}), Box(-1.5f, 3, 3, 2)}, {Block{-1, 0, 2, 3, 18, 20, kBrass}}};
    case 109: return {{Stroke({{0, 0}, {0, 3}}), Outline{true, {{0, 3}, {2, 5}, {-2, 5}}}}, {Block{-1, 0, 2, 3, 18, 20, kSteel}}};
    case 110: return {{Ring(0, 0, 3, 16), Stroke({{-2, 0}, {2, 0}}), Stroke({{0, -2}, {0, 2}})}, {Block{-3, -3, 6, 6, 0, 0.2f, kSteel}}};
    case 118: return {slats(12, 6, 6), {Block{-6, -3, 12, 6, 0, 0.3f, kSteel}}};
    case 119: return {slats(12, 12, 6), {Block{-6, -6, 12, 12, 95.5f - kHung, 96 - kHung, kPlateWhite}}};
    case 120: return {slats(24, 14, 8), {Block{-12, -7, 24, 14, 0, 0.3f, kSteel}}};
    case 121: return {{Box(-12, -15, 24, 30), Stroke({{-12, -15}, {12, 15}}), Stroke({{12, -15}, {-12, 15}})}, {Block{-12, -15, 24, 30, 0, 60, kSteel}}};
    case 122: return {{Box(-18, -18, 36, 36), Ring(0, 0, 14, 24)}, {Block{-18, -18, 36, 36, 0, 36, kSteel}}};
    case 123: return {{Box(-18, -18, 36, 36), Ring(0, 0, 14, 24), Stroke({{-14, 0}, {14, 0}})}, {Block{-18, -18, 36, 36, 0, 34, kSteel}}};
    case 124: return {{Box(-24, 0, 48, 3), Stroke({{-22, 1.5f}, {-18, 0.5f}, {-14, 2.5f}, {-10, 0.5f}, {-6, 2.5f}, {-2, 0.5f}, {2, 2.5f}, {6, 0.5f}, {10, 2.5f}, {14, 0.5f}, {18, 2.5f}, {22, 1.5f}})},
                      {Block{-24, 0, 48, 3, 1, 9, kPlateWhite}}};
    case 146: case 150: return {light(3, {Outline{true, {{0, -2}, {1.5f, 0.5f}, {-1.5f, 0.5f}}}}), {Block{-3, -3, 6, 6, 0, 8, kDarkGrey}}};
    case 147: return {light(3, {Stroke({{0, -3}, {0, -6}})}), {Block{-2, -2, 4, 4, 0, 14, kDarkGrey}}};
    // This one is placed 3 lower than the other hung kinds, so 92.5 is taken off instead of 95.5:
    // heights 76 to 96 become -16.5 to 3.5.
    case 148: return {light(3, {Stroke({{0, 3}, {0, 6}})}), {Block{-2, -2, 4, 4, 76 - (kHung - 3), 96 - (kHung - 3), kDarkGrey}}};
    case 149: return {light(4, {Ring(0, 0, 2, 10)}), {Block{-1, -1, 2, 2, 0, 20, kDarkGrey}, Block{-4, -4, 8, 8, 20, 24, kDarkGrey}}};
    case 151: return {light(3, {Outline{true, {{0, 2}, {1.5f, -0.5f}, {-1.5f, -0.5f}}}}), {Block{-3, -3, 6, 6, 88 - kHung, 96 - kHung, kDarkGrey}}};
    // Kinds without a case of their own get this plain light as well, so a row of the file table
    // still yields both symbols.
    case 152: default: return {light(3, {}), {Block{-3, -3, 6, 6, 0, 6, kDarkGrey}}};
  }
}

// The blocks as two-row boxes on the working floor of the maker's design (selected with the
// flag); false when one cannot be made.
bool MakeBlocks(const std::vector<Block>& parts, bool selected) {
  // Draws on the active design's working floor, so it too needs a MakerDesign that is ready.
  DesignSettings* s = ActiveSettings();
  for (const Block& b : parts) {
    const float x0 = DesignToPlanPoints(b.x, s, 0), x1 = DesignToPlanPoints(b.x + b.w, s, 0);
    const float z0 = DesignToPlanPoints(b.z, s, 0), z1 = DesignToPlanPoints(b.z + b.d, s, 0);
    // Heights above the floor are stored as negative y (up is negative y).
    const float y0 = -DesignToPlanPoints(b.y0, s, 0), y1 = -DesignToPlanPoints(b.y1, s, 0);
    // Both rows list the corners in the same order, so each corner of the top stands above the one
    // with the same index below.
    const float bottom[12] = {x0, y0, z0, x1, y0, z0, x1, y0, z1, x0, y0, z1};
    const float top[12] = {x0, y1, z0, x1, y1, z0, x1, y1, z1, x0, y1, z1};
    const float handles[12] = {};
    ObjectRecord* o = CreatePolygonObject(bottom, top, handles, handles, handles, handles, 4, ActiveDesign->workingFloor, true);
    // One failure ends the work and the callers return no bytes, so a symbol with only some of its
    // blocks is not written.
    if (!o) return false;
    o->penColour = o->fillColour = b.colour;
    // ObjectFileBytes asks for this because its writer is given only a path and a version, not the
    // objects.
    if (selected) SelectPlanObject(o, 1, false);
  }
  return true;
}

std::vector<unsigned char> SymbolPartsBytes(const std::vector<Block>& parts) {
  MakerDesign design;
  // The order matters: MakeBlocks uses the active design and may run only when that is ready.
  if (!design.ready() || !MakeBlocks(parts, false)) return {};
  return StoredTemplateBytes("symbol");
}

// Each row of the file table gives two files, both made from the drawing of its kind: the plan for
// the 2D symbol and the blocks for the 3D one.
void AddSymbolSets(std::vector<ContentFile>* out) {
  for (const SymbolFileName& row : kSymbolFiles) {
    const SymbolDrawing d = SymbolDrawingOf(row.kind);
    out->push_back({std::string("OBJECTS/SYMBOL2D/") + row.file2D, TemplateBytes(d.plan)});
    out->push_back({std::string("OBJECTS/SYMBOL3D/") + row.file3D, SymbolPartsBytes(d.parts)});
  }
}

// The appliance symbols of the cabinet designer: 3D object files of version 10000 (a plain
// appliance body, a darker panel on its front face, dark burners on a cooktop), each with its
// side file that says it is a 3D object. Centred on x and z, standing on y = 0; front at +z.
struct ApplianceSymbol {
  const char* file;
  std::vector<Block> parts;
};

std::vector<ApplianceSymbol> ApplianceSymbols() {
  // The body is centred on x and z and stands on the floor, so its front lies at d / 2.
  const auto body = [](float w, float d, float h, RGB16 c = kSteel) { return Block{-w / 2, -d / 2, w, d, 0, h, c}; };
  // A dark panel half an inch thick set against the front, with the inset left free on both sides:
  // for face(24, 23, 4, 30) it is 20 wide, starts at x = -10 and reaches from z = 11.5 to 12.
  const auto face = [](float w, float d, float y0, float y1, float inset = 2) {
    return Block{-w / 2 + inset, d / 2, w - 2 * inset, 0.5f, y0, y1, kDarkGrey};
  };
  // Four squares of 6 inches at the quarter points. y must be the height of the body, so that they
  // stand on it and are not buried inside.
  const auto burners = [](float w, float d, float y) {
    std::vector<Block> b;
    for (float x : {-w / 4, w / 4})
      for (float z : {-d / 4, d / 4}) b.push_back(Block{x - 3, z - 3, 6, 6, y, y + 0.4f, kDarkGrey});
    return b;
  };
  const auto with = [](std::vector<Block> a, const std::vector<Block>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  return {
      {"dishwasher.qtm", {body(24, 23, 34), face(24, 23, 4, 30), Block{-8, 11.5f, 16, 1, 30.5f, 31.5f, kBrass}}},
      {"OvenRange.qtm", with({body(30, 25, 36), face(30, 25, 4, 26)}, burners(30, 25, 36))},
      {"BaseOven.qtm", {body(30, 24, 30), face(30, 24, 3, 24)}},
      {"Range.qtm", with({body(30, 21, 2, kCounter)}, burners(30, 21, 2))},
      {"Microwave.qtm", {body(24, 15, 14), face(24, 15, 2, 12, 3)}},
      {"sidebysidefridge.qtm",
       {body(36, 30, 70, kPlateWhite), Block{-0.25f, 15, 0.5f, 0.5f, 2, 68, kDarkGrey}, face(36, 30, 40, 50, 12)}},
      {"stackedfridge.qtm", {body(30, 30, 68, kPlateWhite), Block{-15, 15, 30, 0.5f, 46, 47, kDarkGrey}}},
      {"DoubleOven.qtm", {body(30, 24, 50), face(30, 24, 3, 23), face(30, 24, 27, 47)}},
      {"SingleOven.qtm", {body(30, 24, 28), face(30, 24, 3, 24)}},
      {"BaseOvenUnit.qtm", {body(30, 24, 34), face(30, 24, 4, 28)}},
      {"CountertopStove.qtm", with({body(30, 21, 3, kCounter)}, burners(30, 21, 3))},
  };
}

std::vector<unsigned char> ObjectFileBytes(const std::vector<Block>& parts) {
  MakerDesign design;
  if (!design.ready() || !MakeBlocks(parts, true)) return {};
  // The writer works only on a file, so the bytes go through a temporary one. The process id in
  // its name keeps two runs from writing to the same file, and within one run the files are made
  // one after another.
  const std::filesystem::path temp =
      std::filesystem::temp_directory_path() / ("casarix_appliance_" + std::to_string(::getpid()) + ".qtm");
  std::vector<unsigned char> bytes;
  // If writing fails, the result stays empty. The stream is closed at the end of this block,
  // before the file is removed.
  if (WriteObjectExchangeFile(casarix::ToProgramPath(temp.string()).c_str(), kOldestObjectFileVersion)) {
    std::ifstream in(temp, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // With an error code the removal does not throw, even when no file was written.
  std::error_code error;
  std::filesystem::remove(temp, error);
  return bytes;
}

void AddApplianceSymbols(std::vector<ContentFile>* out) {
  for (const ApplianceSymbol& a : ApplianceSymbols()) {
    const std::string file = std::string("OBJECTS/SYMBOL3D/") + a.file;
    out->push_back({file, ObjectFileBytes(a.parts)});
    // Replaces the last three letters, so "dishwasher.qtm" becomes "dishwasher.OBD". It needs an
    // extension of exactly three letters.
    out->push_back({file.substr(0, file.size() - 3) + "OBD", Bytes("[Style]\r\nObject2D=0\r\n")});
  }
}

void AddStarterTemplates(std::vector<ContentFile>* out) {
  out->push_back({"TemplateCat.ini", Bytes(CategoryFileText("Template", {{"Outdoors", {}}, {"Rooms", {}}, {"Kitchens and Baths", {}}}))});
  struct Template {
    StarterDrawing drawing;
    // An id for CreateLibraryPlantObject and the place of the plant's middle, in the inches of the
    // drawing.
    std::vector<std::pair<int32_t, std::pair<float, float>>> plants;
  };
  const std::vector<Template> templates = {
      {{"Outdoors", "Patio", "A paved patio of 12 by 10 feet with a step",
        {Box(0, 0, 144, 120), Box(48, 120, 48, 14)}},
       {}},
      {{"Outdoors", "Garden Bed", "A curved garden bed of 10 by 4 feet with three shrubs",
        {Outline{true, {{0, 0}, {40, -8}, {80, -8}, {120, 0}, {120, 48}, {80, 40}, {40, 40}, {0, 48}}}}},
       {{7100, {16, 12}}, {7101, {52, 8}}, {7102, {88, 12}}}},
      {{"Rooms", "Small Room", "The floor outline of a room of 12 by 12 feet with a door swing and a rug",
        {Box(0, 0, 144, 144), Stroke({{0, 36}, {36, 36}}), Stroke({{36, 36}, {30, 18}, {18, 6}, {0, 0}}),
         Box(36, 48, 72, 48)}},
       {}},
      {{"Rooms", "Bedroom", "A bedroom of 12 by 14 feet with a double bed, bedside tables and a wardrobe",
        {Box(0, 0, 144, 168), Box(45, 0, 54, 79), Box(45, 0, 54, 3), Box(23, 0, 20, 16), Box(101, 0, 20, 16),
         Box(0, 100, 24, 48), Stroke({{0, 124}, {24, 124}})}},
       {}},
      {{"Rooms", "Living Room", "A living room of 16 by 14 feet with a sofa, an armchair and a coffee table",
        {Box(0, 0, 192, 168), Box(54, 0, 84, 36), Box(54, 0, 84, 10), Box(72, 60, 48, 24), Box(150, 60, 34, 34),
         Box(150, 60, 9, 34), Box(66, 140, 60, 18)}},
       {}},
      {{"Rooms", "Dining Room", "A dining room of 12 by 12 feet with a table for six",
        {Box(0, 0, 144, 144), Box(36, 54, 72, 36), Box(44, 38, 18, 16), Box(63, 38, 18, 16), Box(82, 38, 18, 16),
         Box(44, 90, 18, 16), Box(63, 90, 18, 16), Box(82, 90, 18, 16), Box(0, 0, 60, 18)}},
       {}},
      {{"Kitchens and Baths", "Kitchen", "An L-shaped kitchen of 10 by 12 feet with a sink, a range and a refrigerator",
        {Box(0, 0, 120, 144), Box(0, 0, 120, 24), Box(0, 24, 24, 72), Box(40, 4, 22, 16), Ring(92, 8, 4, 12),
         Ring(106, 8, 4, 12), Ring(92, 18, 4, 12), Ring(106, 18, 4, 12), Box(0, 110, 33, 30)}},
       {}},
      {{"Kitchens and Baths", "Bath", "A bathroom of 8 by 10 feet with a bathtub, a toilet and a basin",
        {Box(0, 0, 96, 120), Box(0, 0, 96, 30), Box(4, 4, 88, 22), Box(0, 60, 8, 20), Box(8, 62, 16, 16),
         Box(66, 70, 30, 20), Box(76, 74, 12, 12)}},
       {}},
      {{"Outdoors", "Deck", "A deck of 16 by 12 feet of boards with its steps",
        {Box(0, 0, 192, 144), Stroke({{0, 24}, {192, 24}}), Stroke({{0, 48}, {192, 48}}), Stroke({{0, 72}, {192, 72}}),
         Stroke({{0, 96}, {192, 96}}), Stroke({{0, 120}, {192, 120}}), Box(72, 144, 48, 12), Box(72, 156, 48, 12)}},
       {}},
      {{"Outdoors", "Garden", "A garden of 20 by 16 feet: a lawn, two beds, a path and three trees",
        {Box(0, 0, 240, 192), Box(0, 0, 240, 36), Box(0, 156, 240, 36), Box(108, 36, 24, 120)}},
       {{7100, {30, 18}}, {7101, {210, 18}}, {7102, {120, 174}}}},
  };
  for (const Template& t : templates) {
    const StarterDrawing& d = t.drawing;
    const std::string base = std::string("Templates/") + d.category + "/" + d.name;
    out->push_back({base + ".qtf", TemplateBytes(d.outlines, t.plants)});
    out->push_back({base + ".QTD", Bytes(Ini({{"Description", {{"ObjectName", d.name}, {"ObjectDescription", d.description}}}}))});
    // The file holds real plants, but the preview knows only outlines, so each plant is shown as a
    // ring of 8 inches radius at its place.
    std::vector<Outline> seen = d.outlines;
    for (const auto& plant : t.plants) seen.push_back(Ring(plant.second.first, plant.second.second, 8, 12));
    out->push_back({base + ".QTP", Bitmap(DrawingPreview(seen, 100), false)});
  }
}


// ----- door, window and trim components -----
// A component is drawn in the front view of the opening: x along the wall from its centre, y up
// from the sill (stored as the model's downward y). Its cut-out (61) is the hole, its solid parts
// (19) are bands as wide as their line width, its panes (128) glass.
struct ComponentPiece {
  int16_t kind;
  Outline outline;      // x, y up, inches
  float width = 0;      // solid parts: the band's width, inches
  float depth = 1;      // panes: their depth value
  bool clearGlass = false;
};

// Width and height go only into the info file; the shape comes from the pieces. The two are not
// compared, so a change to one has to be made in the other.
struct StarterComponent {
  const char* folder;    // "Windows", "Doors"
  const char* category;
  const char* file;
  const char* name;
  const char* description;
  float width, height;  // inches
  std::vector<ComponentPiece> pieces;
};

// The four sides of a frame centred on x, from y0 to y1, each a stroke of its own (a band drawn
// round a closed loop would fill what it surrounds).
std::vector<ComponentPiece> Frame(float w, float y0, float y1, float band) {
  // The strokes run along the middle of the bands. Frame(34, 1, 47, 2) in an opening of 36 by 48
  // lies one inch inside it, so a band of 2 reaches the edge of the opening.
  const float l = -w / 2, r = w / 2;
  return {{19, {false, {{l, y0}, {l, y1}}}, band},
          {19, {false, {{l, y1}, {r, y1}}}, band},
          {19, {false, {{r, y1}, {r, y0}}}, band},
          {19, {false, {{r, y0}, {l, y0}}}, band}};
}
// Works on a copy of the first list, so the pieces of a component can be put together within one
// expression.
std::vector<ComponentPiece> Join(std::vector<ComponentPiece> a, const std::vector<ComponentPiece>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Two opposite corners, in contrast to Box, which takes a corner and the sides.
Outline Rect(float x0, float y0, float x1, float y1) { return {true, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}; }
// A rectangle of width w whose head is a half circle above the height h.
Outline ArchedRect(float w, float h, bool closed = true) {
  // Goes along the bottom to the right and then over the arch back to the left in 13 points. The
  // head adds half the width: ArchedRect(30, 39) is 39 + 15 = 54 high. When closed, the left side
  // is the edge back to the start.
  Outline o{closed, {{-w / 2, 0}, {w / 2, 0}}};
  for (int i = 0; i <= 12; ++i) {
    const float a = 3.1415927f * float(i) / 12.0f;
    o.points.push_back({w / 2 * std::cos(a), h + w / 2 * std::sin(a)});
  }
  return o;
}

std::vector<StarterComponent> StarterComponents() {
  // The preset for glass: kind 128, no band, depth 1 and clear. The helper below copies it and
  // fills in the outline, so the preset itself does not change.
  const ComponentPiece clear4 = {128, {}, 0, 1, true};
  auto pane = [&](Outline o, float depth = 1) { ComponentPiece p = clear4; p.outline = std::move(o); p.depth = depth; return p; };
  // Each list of pieces begins with the hole of kind 61. A solid door leaf is one upright stroke
  // in the middle, 36 wide like the opening. Where a window or door has two panes, they get depths
  // 1 and 2.
  return {
      {"Windows", "Classic", "Four Pane", "Four Pane Window", "A window of four panes, 36 by 48 inches", 36, 48,
       Join(Join({{61, Rect(-18, 0, 18, 48)}}, Frame(34, 1, 47, 2)),
            {{19, Stroke({{0, 0}, {0, 48}}), 1.5f}, {19, Stroke({{-18, 24}, {18, 24}}), 1.5f},
             pane(Rect(-17, 1, 17, 47))})},
      {"Windows", "Classic", "Arched", "Arched Window", "A window with a round head, 30 by 54 inches", 30, 54,
       {{61, ArchedRect(30, 39)}, {19, ArchedRect(28, 39, false), 2}, {19, Stroke({{-15, 39}, {15, 39}}), 1.5f},
        pane(ArchedRect(28, 39))}},
      {"Windows", "Classic", "Transom", "Transom Window", "A wide window under a transom, 48 by 60 inches", 48, 60,
       Join(Join({{61, Rect(-24, 0, 24, 60)}}, Frame(46, 1, 59, 2)),
            {{19, Stroke({{-24, 44}, {24, 44}}), 2}, pane(Rect(-23, 1, 23, 43), 1), pane(Rect(-23, 45, 23, 59), 2)})},
      {"Doors", "Panel", "Two Panel", "Two Panel Door", "A door of two raised panels, 36 by 80 inches", 36, 80,
       Join(Join({{61, Rect(-18, 0, 18, 80)}, {19, Stroke({{0, 0}, {0, 80}}), 36}}, Frame(24, 8, 34, 1.5f)),
            Frame(24, 42, 72, 1.5f))},
      {"Doors", "Panel", "Half Glass", "Half Glass Door", "A door glazed above its lock rail, 36 by 80 inches", 36, 80,
       {{61, Rect(-18, 0, 18, 80)},
        {19, Stroke({{0, 0}, {0, 38}}), 36},
        {19, Stroke({{-16, 38}, {-16, 80}}), 4},
        {19, Stroke({{16, 38}, {16, 80}}), 4},
        {19, Stroke({{-18, 78}, {18, 78}}), 4},
        pane(Rect(-14, 38, 14, 76))}},
      {"Windows", "Classic", "Double Hung", "Double Hung Window", "Two sashes one over the other, 36 by 60 inches", 36, 60,
       Join(Join({{61, Rect(-18, 0, 18, 60)}}, Frame(34, 1, 59, 2)),
            {{19, Stroke({{-18, 30}, {18, 30}}), 2}, pane(Rect(-17, 1, 17, 29), 1), pane(Rect(-17, 31, 17, 59), 2)})},
      {"Windows", "Modern", "Casement", "Casement Window", "A narrow window of one pane, 24 by 48 inches", 24, 48,
       Join(Join({{61, Rect(-12, 0, 12, 48)}}, Frame(22, 1, 47, 2)), {pane(Rect(-11, 1, 11, 47))})},
      {"Windows", "Modern", "Picture", "Picture Window", "A wide fixed pane, 72 by 48 inches", 72, 48,
       Join(Join({{61, Rect(-36, 0, 36, 48)}}, Frame(70, 1, 47, 2)), {pane(Rect(-35, 1, 35, 47))})},
      {"Windows", "Modern", "Slider", "Sliding Window", "Two panes that slide past each other, 60 by 36 inches", 60, 36,
       Join(Join({{61, Rect(-30, 0, 30, 36)}}, Frame(58, 1, 35, 2)),
            {{19, Stroke({{0, 0}, {0, 36}}), 2}, pane(Rect(-29, 1, -1, 35), 1), pane(Rect(1, 1, 29, 35), 2)})},
      {"Doors", "Panel", "Three Panel", "Three Panel Door", "A door of three raised panels, 36 by 80 inches", 36, 80,
       Join(Join(Join({{61, Rect(-18, 0, 18, 80)}, {19, Stroke({{0, 0}, {0, 80}}), 36}},
                      Join(Frame(12, 6, 30, 1.5f), Frame(12, 36, 56, 1.5f))),
                 Frame(12, 62, 76, 1.5f)),
            {})},
      {"Doors", "Glazed", "French", "French Door", "A pair of glazed leaves, 60 by 80 inches", 60, 80,
       {{61, Rect(-30, 0, 30, 80)},
        {19, Stroke({{-30, 0}, {-30, 80}}), 4}, {19, Stroke({{30, 0}, {30, 80}}), 4}, {19, Stroke({{0, 0}, {0, 80}}), 4},
        {19, Stroke({{-30, 2}, {30, 2}}), 8}, {19, Stroke({{-30, 78}, {30, 78}}), 4},
        pane(Rect(-28, 6, -2, 76), 1), pane(Rect(2, 6, 28, 76), 2)}},
  };
}

// The component's objects on the maker's floor (plan points, y down), as template bytes.
std::vector<unsigned char> ComponentBytes(const StarterComponent& c) {
  MakerDesign design;
  if (!design.ready()) return {};
  DesignSettings* s = ActiveSettings();
  LayerRecord* floor = ActiveDesign->workingFloor;
  for (const ComponentPiece& piece : c.pieces) {
    std::vector<float> positions, handles(piece.outline.points.size() * 3, 0.0f);
    for (const auto& [x, y] : piece.outline.points) {
      // The component stands upright: the points use x and the negated height, and z is 0.
      // DrawOutlines lays its drawings flat in x and z instead, which is why it is not used here.
      positions.push_back(DesignToPlanPoints(x, s, 0));
      positions.push_back(-DesignToPlanPoints(y, s, 0));
      positions.push_back(0.0f);
    }
    const int32_t count = int32_t(piece.outline.points.size());
    ObjectRecord* o =
        piece.outline.closed
            ? CreatePolygonObject(positions.data(), nullptr, handles.data(), handles.data(), nullptr, nullptr, count, floor, true)
            : CreatePolylineObject(positions.data(), nullptr, handles.data(), handles.data(), nullptr, nullptr, count, floor, true);
    // A piece that cannot be made is passed over and the others are still written.
    if (!o) continue;
    // The objects are made as plain outlines and become a hole, a band or a pane only through the
    // kind set here. The band's width is converted to plan points like the coordinates.
    o->kind = piece.kind;
    if (piece.kind == 19) o->width = DesignToPlanPoints(piece.width, s, 0);
    if (piece.kind == 128) {
      o->kindValues[4] = piece.depth;
      o->kindValues[3] = piece.clearGlass ? 4.0f : 0.0f;
      o->subtype = 17;  // glass: drawn with the program's glass transparency
    }
    // Done last, because the kind and the width have been changed since the object was made.
    RecomputeObjectExtents(o);
  }
  return StoredTemplateBytes("component");
}

// The preview of a component as seen from the room: its outlines, y up.
Picture ComponentPreview(const StarterComponent& c) {
  std::vector<Outline> seen;
  for (const ComponentPiece& piece : c.pieces) {
    Outline o = piece.outline;
    // Picture rows count downwards, so the height is turned over to show the component upright.
    // The copy leaves the component itself as it was.
    for (auto& [x, y] : o.points) y = -y;
    seen.push_back(o);
  }
  return DrawingPreview(seen, 100);
}

// A trim profile, drawn as its cross-section: x the depth off the wall, z the height (inches).
struct StarterTrim {
  const char* category;
  const char* file;
  const char* name;
  const char* description;
  Outline profile;
};

std::vector<StarterTrim> StarterTrims() {
  // Each profile starts at the wall at the bottom and ends at the wall at the top, so the closing
  // edge lies along the wall.
  Outline ogee{true, {{0, 0}, {0.75f, 0}, {0.75f, 2.5f}, {0.6f, 3.0f}, {0.35f, 3.2f}, {0.25f, 3.6f}, {0.3f, 4.0f}, {0, 4.0f}}};
  Outline step{true, {{0, 0}, {0.6f, 0}, {0.6f, 3.0f}, {0.35f, 3.0f}, {0.35f, 3.5f}, {0, 3.5f}}};
  Outline cove{true, {{0, 0}, {0.5f, 0}, {0.9f, 0.4f}, {1.5f, 0.8f}, {2.5f, 1.2f}, {3.5f, 1.4f}, {3.5f, 1.9f}, {0, 1.9f}}};
  return {
      {"Base", "Ogee", "Ogee Base", "A base trim with an ogee top, 4 inches high", ogee},
      {"Base", "Stepped", "Stepped Base", "A plain base trim with one step, 3.5 inches high", step},
      {"Crown", "Cove", "Cove Crown", "A cove crown moulding, 3.5 by 1.9 inches", cove},
      {"Base", "Bullnose", "Bullnose Base", "A base trim with a rounded top, 3 inches high",
       Outline{true, {{0, 0}, {0.6f, 0}, {0.6f, 2.7f}, {0.5f, 2.9f}, {0.3f, 3.0f}, {0, 3.0f}}}},
      {"Crown", "Stepped Crown", "Stepped Crown", "A crown of three steps, 3 by 2.4 inches",
       Outline{true, {{0, 0}, {0.8f, 0}, {0.8f, 0.8f}, {1.8f, 0.8f}, {1.8f, 1.6f}, {3.0f, 1.6f}, {3.0f, 2.4f}, {0, 2.4f}}}},
      {"Rail", "Chair", "Chair Rail", "A chair rail, 2.5 inches high and 0.9 deep",
       Outline{true, {{0, 0}, {0.5f, 0}, {0.9f, 0.6f}, {0.9f, 1.9f}, {0.5f, 2.5f}, {0, 2.5f}}}},
  };
}

std::vector<unsigned char> TrimBytes(const StarterTrim& t) {
  MakerDesign design;
  if (!design.ready()) return {};
  // Drawn flat like a plan symbol, with the depth as x and the height as z, and not upright like a
  // component.
  DrawOutlines({t.profile});
  return StoredTemplateBytes("trim");
}

// %g leaves out trailing zeros: 36 is written as "36" and 3.5 as "3.5".
std::string Inches(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

void AddStarterComponents(std::vector<ContentFile>* out) {
  // The categories must cover the folders used by the components and trims, which are stored below
  // Windows, Doors and Trim.
  out->push_back({"WindowCat.ini", Bytes(CategoryFileText("Window", {{"Classic", {}}, {"Modern", {}}}))});
  out->push_back({"DoorCat.ini", Bytes(CategoryFileText("Door", {{"Panel", {}}, {"Glazed", {}}}))});
  out->push_back({"TrimCat.ini", Bytes(CategoryFileText("Trim", {{"Base", {}}, {"Crown", {}}, {"Rail", {}}}))});
  for (const StarterComponent& c : StarterComponents()) {
    const std::string base = std::string("Components/") + c.folder + "/" + c.category + "/" + c.file;
    out->push_back({base + ".QTF", ComponentBytes(c)});
    out->push_back({base + ".QTI", Bytes(Ini({{"Description", {{"AttachmentName", c.name},
                                                               {"AttachmentDescription", c.description},
                                                               {"AttachmentWidth", Inches(c.width)},
                                                               {"AttachmentHeight", Inches(c.height)}}}}))});
    out->push_back({base + ".QPV", Bitmap(ComponentPreview(c), false)});
  }
  for (const StarterTrim& t : StarterTrims()) {
    const std::string base = std::string("Components/Trim/") + t.category + "/" + t.file;
    float w = 0, h = 0;
    // The size is measured from the profile, so the info file follows its points. Starting at 0 is
    // right because the profiles begin at the wall and at height 0; the ogee gives 0.75 by 4.
    for (const auto& [x, z] : t.profile.points) w = std::max(w, x), h = std::max(h, z);
    out->push_back({base + ".QTF", TrimBytes(t)});
    out->push_back({base + ".QTI", Bytes(Ini({{"Description", {{"TrimName", t.name},
                                                               {"TrimDescription", t.description},
                                                               {"TrimWidth", Inches(w)},
                                                               {"TrimHeight", Inches(h)}}}}))});
    // The cross-section seen with its top up.
    Outline seen = t.profile;
    // Only the copy for the preview is turned over; the stored profile keeps its heights.
    for (auto& [x, z] : seen.points) z = -z;
    out->push_back({base + ".QPV", Bitmap(DrawingPreview({seen}, 100), false)});
  }
}

}  // namespace

// ----- hardiness-zone maps -----
// Each region's map: a landmass of its own shape in the sea, banded by latitude from the coldest
// zone (1, north) to the warmest (10), with the ten zone colours as a legend along the bottom.
void AddZoneMaps(std::vector<ContentFile>* out) {
  static const Colour kZones[10] = {Rgb(122, 88, 176), Rgb(72, 96, 200), Rgb(64, 150, 220), Rgb(70, 180, 170),
                                    Rgb(96, 180, 90),  Rgb(170, 200, 80), Rgb(230, 210, 80), Rgb(240, 160, 70),
                                    Rgb(226, 104, 64), Rgb(200, 60, 60)};
  struct Region {
    const char* file;
    uint32_t seed;
    float north, south;  // the zones at the top and the bottom of the land
  };
  // North and south are the zone values at the upper and lower edge of the map. For AUSTRALIA the
  // first is the larger, so the bands run the other way, from warm at the top to cooler at the
  // bottom.
  const Region regions[] = {{"USA.HZN", 501, 2.5f, 9.8f},   {"AKHI.HZN", 502, 0.0f, 8.0f},
                            {"CANADA.HZN", 503, 0.0f, 6.0f}, {"EUROPE.HZN", 504, 1.5f, 9.5f},
                            {"AUSTRALIA.HZN", 505, 9.8f, 6.0f}};
  const int w = 500, h = 350, legend = 24;
  for (const Region& r : regions) {
    Picture map(w, h, Rgb(178, 208, 232));
    const std::vector<float> land = NoiseField(r.seed, w, h - legend, 3, 4);
    for (int y = 0; y < h - legend; ++y)
      for (int x = 0; x < w; ++x) {
        // Land where the noise, raised towards the middle, passes its threshold.
        const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - (h - legend) / 2.0f) / ((h - legend) / 2.0f);
        // The addition is 0.45 in the middle, 0 at the middle of each side and -0.45 in the
        // corners. Noise of 0.17 is thus enough for land in the middle, while a corner would need
        // 1.07, more than noise can give, and so stays sea.
        if (land[size_t(y) * w + x] + 0.45f * (1.0f - (dx * dx + dy * dy)) < 0.62f) continue;
        const float t = float(y) / float(h - legend - 1);
        // The value falls evenly from top to bottom and is cut to a whole number, which makes the
        // bands. The clamp keeps it within the ten colours: at the lower edge of the first map 9.8
        // gives 9.
        const int zone = std::clamp(int(r.north + (r.south - r.north) * t), 0, 9);
        map.at(x, y) = kZones[zone];
      }
    // Ten fields of 44 pixels with gaps of 4. The last ends before x = 8 + 432 + 44 = 484, within
    // the 500 of the map.
    for (int z = 0; z < 10; ++z)
      for (int y = h - legend + 4; y < h - 4; ++y)
        for (int x = 8 + z * 48; x < 8 + z * 48 + 44; ++x) map.at(x, y) = kZones[z];
    out->push_back({std::string("ZONES/") + r.file, Bitmap(map, false)});
  }
}

// The paint catalogue: a list of categories and one colour file per category, each colour a
// named step of a family of hues.
void AddStarterPaints(std::vector<ContentFile>* out) {
  // The path of each colour file below repeats these names as folders, so both must be changed
  // together.
  out->push_back({"PaintCat.ini", Bytes(CategoryFileText("Paint", {{"Exterior", {"Harbor Paints", "Meadow Paints"}},
                                                                   {"Interior", {}}}))});
  struct Family {
    const char* word;
    float hue;  // degrees
  };
  struct Catalogue {
    const char* path;  // under Paint/
    int catId;
    int count;
    std::vector<Family> families;
  };
  const Catalogue catalogues[] = {
      {"Exterior/Harbor Paints/Harbor Paints.ini", 101, 84, {{"Harbor Blue", 210}, {"Slate", 200}, {"Sea Mist", 170}}},
      {"Exterior/Meadow Paints/Meadow Paints.ini", 102, 60, {{"Fern", 110}, {"Wheat", 45}, {"Clover", 135}}},
      {"Interior/Interior Paints.ini", 201, 130, {{"Linen", 35}, {"Rose", 350}, {"Sage", 95}, {"Sky", 205}, {"Clay", 18}}},
  };
  for (const Catalogue& c : catalogues) {
    Keys paints;
    for (int k = 1; k <= c.count; ++k) {
      // The families take turns: with three of them, colours 1, 2 and 3 are the first step of
      // each, and colour 4 is the second step of the first.
      const Family& f = c.families[size_t(k - 1) % c.families.size()];
      const int step = (k - 1) / int(c.families.size());
      // Rounded up, so the steps are enough when the count does not divide evenly. Here 84 colours
      // in three families make 28 steps and 130 in five make 26.
      const int steps = (c.count + int(c.families.size()) - 1) / int(c.families.size());
      // From pale to deep within the family.
      const float t = steps > 1 ? float(step) / float(steps - 1) : 0.5f;
      const float light = 0.9f - 0.6f * t, sat = 0.25f + 0.45f * t;
      // The usual conversion from hue, saturation and lightness to red, green and blue. Hue 210 is
      // h = 3.5, so blue gets the full chroma and green half of it. At the first step lightness is
      // 0.9 and chroma 0.05, which gives red 223 and blue 236.
      const float chroma = (1.0f - std::fabs(2.0f * light - 1.0f)) * sat;
      const float h = f.hue / 60.0f, x = chroma * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
      float r = 0, g = 0, b = 0;
      if (h < 1) r = chroma, g = x;
      else if (h < 2) r = x, g = chroma;
      else if (h < 3) g = chroma, b = x;
      else if (h < 4) g = x, b = chroma;
      else if (h < 5) r = x, b = chroma;
      else r = chroma, b = x;
      const float m = light - chroma / 2.0f;
      // Adds the part common to the three channels, rounds to the nearest whole number and keeps
      // the result within 0 to 255.
      auto byte = [&](float v) { return std::to_string(std::clamp(int((v + m) * 255.0f + 0.5f), 0, 255)); };
      paints.push_back({"Red-" + std::to_string(k), byte(r)});
      paints.push_back({"Green-" + std::to_string(k), byte(g)});
      paints.push_back({"Blue-" + std::to_string(k), byte(b)});
      paints.push_back({"Name-" + std::to_string(k), std::string(f.word) + " " + std::to_string(step + 1)});
    }
    out->push_back({std::string("Paint/") + c.path,
                    Bytes(Ini({{"CategoryInfo", {{"CatID", std::to_string(c.catId)}}}, {"PaintInfo", paints}}))});
  }
}

// The tips of the tools, one section per tool topic: the Count and the numbered tips.
void AddStarterTips(std::vector<ContentFile>* out) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> topics = {
      {"Gen",
       {"Press F1 for the help of the command or tool under the pointer.",
        "Every change you make can be undone with Ctrl+Z; Edit > Undo Preferences sets how many steps are kept.",
        "The 3D view follows every change in the plan: arrange the windows with the buttons at the top right."}},
      {"EW",
       {"Click where the wall starts and drag to where it ends; release and drag again to go on around the house.",
        "Hold Shift while you drag to keep the wall at a right angle to the one before it.",
        "A wall's thickness, height and style are set on its page of the Properties tab.",
        "Double-click the select tool to move the selected walls by a distance you type."}},
      {"IW",
       {"Interior walls join the exterior walls where you start or end them on a wall.",
        "Interior walls are thinner by default; change it on the Properties tab before you draw."}},
      {"Door",
       {"Drag along a wall section to place a door; its width follows the drag.",
        "Click the door's swing to flip it to the other side of the wall."}},
      {"Window",
       {"Drag along a wall section to place a window; set its sill height on its page.",
        "Windows and doors move with their wall when the wall is moved."}},
      {"Zoom",
       {"Drag a box to zoom to it; double-click the zoom tool to type the zoom as a percentage."}},
  };
  std::vector<std::pair<std::string, Keys>> sections;
  for (const auto& [key, tips] : topics) {
    // For the topic Gen with three tips this writes GenCount=3 and then Gen1 to Gen3. The count is
    // taken from the list, so a tip can be added without touching a number.
    Keys keys = {{key + "Count", std::to_string(tips.size())}};
    for (size_t i = 0; i < tips.size(); ++i) keys.push_back({key + std::to_string(i + 1), tips[i]});
    sections.push_back({key, keys});
  }
  out->push_back({"TarvoTT.QTT", Bytes(Ini(sections))});
}

// An empty `only` makes the full set. Otherwise it is the beginning of a path, or one of the words
// "symbols" and "starter", which must match exactly. Files are returned in the order in which they
// are made.
std::vector<ContentFile> MakeContentFiles(const std::string& only) {
  std::vector<ContentFile> files;
  // The path must begin with `only`: "Textures/WOOD" picks the entries of that folder, and
  // "Textures/" takes in all the textures tested this way.
  auto wanted = [&](const std::string& rel) { return only.empty() || rel.compare(0, only.size(), only) == 0; };
  for (const Entry& e : CatalogueEntries())
    if (wanted("Textures/" + e.folder + "/" + e.stem + std::to_string(e.number))) AddEntryFiles(e, &files);
  // The two kinds of plant symbol are made together, so asking for either folder gives both.
  if (wanted("Textures/WIREPLANTS") || wanted("Textures/TopPlants")) AddPlantSymbols(&files);
  // The trims are all painted first and then filtered by path; the test on the prefix avoids that
  // work when no texture is wanted.
  if (only.empty() || only.rfind("Textures/", 0) == 0) {
    std::vector<ContentFile> trims;
    AddTrims(&trims);
    for (ContentFile& f : trims)
      if (wanted(f.path)) files.push_back(std::move(f));
  }
  if (only.empty() || only == "symbols") AddSymbolSets(&files);
  if (only.empty() || only == "symbols") AddApplianceSymbols(&files);
  if (only.empty() || only == "starter") {
    AddStarterMaterials(&files);
    AddStarterAccessories(&files);
    AddStarterSymbols(&files);
    AddStarterPlants(&files);
    AddStarterTemplates(&files);
    AddStarterComponents(&files);
    AddZoneMaps(&files);
    AddStarterPaints(&files);
    AddStarterTips(&files);
  }
  if (wanted("Textures/CustomTextures/NA")) {
    // The stock "not available" texture: a light grey check with a darker cross.
    Picture na(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) na.at(x, y) = ((x / 8 + y / 8) % 2) ? Rgb(200, 200, 200) : Rgb(226, 226, 226);
    Line(na, 8, 8, 56, 56, Rgb(150, 150, 150), 2);
    Line(na, 56, 8, 8, 56, Rgb(150, 150, 150), 2);
    files.push_back({"Textures/CustomTextures/NA.QTX", Bitmap(na, false)});
  }
  if (wanted("Textures/CustomTextures/error")) {
    // The image Open dialog's picture of a file it cannot show: a sheet with a red cross.
    Picture error(90, 90, Rgb(250, 250, 246));
    // Draws a grey border one pixel wide by walking along the four sides at once.
    for (int i = 0; i < 90; ++i) error.at(i, 0) = error.at(i, 89) = error.at(0, i) = error.at(89, i) = Rgb(170, 170, 170);
    Line(error, 24, 24, 66, 66, Rgb(200, 40, 40), 6);
    Line(error, 66, 24, 24, 66, Rgb(200, 40, 40), 6);
    files.push_back({"Textures/CustomTextures/error.bmp", Bitmap(error, false)});
  }
  return files;
}

// Writes the files in order and stops at the first that fails, so the ones before it stay on disk.
// An existing file is replaced.
bool WriteContentFiles(const std::string& programFolder, const std::vector<ContentFile>& files) {
  namespace fs = std::filesystem;
  for (const ContentFile& f : files) {
    const fs::path path = fs::path(programFolder) / f.path;
    std::error_code ec;
    // Its error is not looked at: if the folder could not be made, the file does not open, and the
    // test after the write reports that.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
    // One test covers both a file that did not open and a write that failed, because either leaves
    // the stream in a failed state.
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
      return false;
    }
  }
  return true;
}
