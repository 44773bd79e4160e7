// Metafiles built here from the published record layouts (WMF records of 16-bit words,
// EMF records of 32-bit values), played into 100 x 100 pictures and probed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/image/image.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }

Rgb At(const RgbImage& image, int x, int y) {
  const uint8_t* p = image.row(y) + x * 3;
  return {p[0], p[1], p[2]};
}

int DarkPixels(const RgbImage& image, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += At(image, x, y).r < 128;
  return n;
}

const Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kBlack{0, 0, 0};

void Put16(std::vector<uint8_t>& v, unsigned x) { v.push_back(uint8_t(x)), v.push_back(uint8_t(x >> 8)); }
void Put32(std::vector<uint8_t>& v, uint32_t x) { Put16(v, x & 0xFFFF), Put16(v, x >> 16); }

// A 2 x 2 24-bit DIB of one colour (BGR rows padded to four bytes).
std::vector<uint8_t> DibHeader() {
  std::vector<uint8_t> v;
  Put32(v, 40), Put32(v, 2), Put32(v, 2), Put16(v, 1), Put16(v, 24);
  for (int i = 0; i < 6; ++i) Put32(v, 0);
  return v;
}
std::vector<uint8_t> DibPixels(uint8_t b, uint8_t g, uint8_t r) {
  std::vector<uint8_t> v;
  for (int row = 0; row < 2; ++row) v.insert(v.end(), {b, g, r, b, g, r, 0, 0});
  return v;
}

// ---- WMF ------------------------------------------------------------------------------

class Wmf {
 public:
  explicit Wmf(bool placeable, unsigned objects = 4) : placeable_(placeable), objects_(objects) {}
  // A record of 16-bit words (parameters in the file's order) and optional raw bytes.
  Wmf& Rec(unsigned function, std::vector<int> words, std::vector<uint8_t> bytes = {}) {
    if (bytes.size() % 2) bytes.push_back(0);
    Put32(body_, uint32_t(3 + words.size() + bytes.size() / 2));
    Put16(body_, function);
    for (int w : words) Put16(body_, unsigned(w) & 0xFFFF);
    body_.insert(body_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  Wmf& Raw(std::vector<uint8_t> bytes) {
    body_.insert(body_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> v;
    if (placeable_) {
      Put32(v, 0x9AC6CDD7), Put16(v, 0);
      Put16(v, 0), Put16(v, 0), Put16(v, 1000), Put16(v, 1000), Put16(v, 1440), Put32(v, 0);
      unsigned sum = 0;
      for (size_t i = 0; i < 20; i += 2) sum ^= unsigned(v[i] | v[i + 1] << 8);
      Put16(v, sum);
    }
    std::vector<uint8_t> body = body_;
    Put32(body, 3), Put16(body, 0);  // the last record
    // The largest record, in words (the records' own sizes as they stand, right or wrong).
    uint32_t largest = 0;
    for (size_t at = 0; at + 4 <= body.size();) {
      const uint32_t words = uint32_t(body[at]) | uint32_t(body[at + 1]) << 8 | uint32_t(body[at + 2]) << 16 |
                             uint32_t(body[at + 3]) << 24;
      if (words < 3) break;
      largest = std::max(largest, words);
      at += size_t(words) * 2;
    }
    Put16(v, 1), Put16(v, 9), Put16(v, 0x0300), Put32(v, uint32_t(9 + body.size() / 2)), Put16(v, objects_);
    Put32(v, largest), Put16(v, 0);
    v.insert(v.end(), body.begin(), body.end());
    return v;
  }

 private:
  bool placeable_;
  unsigned objects_;
  std::vector<uint8_t> body_;
};

int Lo(uint32_t c) { return int(c & 0xFFFF); }
int Hi(uint32_t c) { return int(c >> 16); }

Wmf& Brush(Wmf& w, uint32_t colour) { return w.Rec(0x02FC, {0, Lo(colour), Hi(colour), 0}); }
Wmf& NullPen(Wmf& w) { return w.Rec(0x02FA, {5, 0, 0, 0, 0}); }

// The drawing every test file starts with: a red triangle, a blue ellipse, a green bitmap
// and a letter, in a 1000 x 1000 window; then the mapping turns to pixels for a black square.
Wmf SceneWmf(bool placeable) {
  Wmf w(placeable);
  w.Rec(0x020B, {0, 0}).Rec(0x020C, {1000, 1000});
  NullPen(w).Rec(0x012D, {0});                              // slot 0
  Brush(w, 0x0000FF).Rec(0x012D, {1});                      // slot 1: red
  w.Rec(0x0324, {3, 100, 100, 400, 100, 100, 400});         // Polygon
  Brush(w, 0xFF0000).Rec(0x012D, {2});                      // slot 2: blue
  w.Rec(0x0418, {500, 900, 100, 500});                      // Ellipse: bottom, right, top, left
  std::vector<uint8_t> dib = DibHeader(), px = DibPixels(0, 255, 0);
  dib.insert(dib.end(), px.begin(), px.end());
  w.Rec(0x0F43, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 300, 300, 600, 100}, dib);  // StretchDIB
  return w;
}

RgbImage Play(const std::vector<uint8_t>& bytes, bool expectOk = true) {
  RgbImage out;
  ImgStatus status;
  EXPECT_EQ(ImgReadWmf(*ImgSource::FromBytes(bytes), 100, 100, &out, &status), expectOk) << status.message;
  return out;
}

void ExpectScene(const RgbImage& p, const char* what) {
  ASSERT_EQ(p.width, 100) << what;
  EXPECT_EQ(At(p, 15, 15), kRed) << what;
  EXPECT_EQ(At(p, 35, 35), kWhite) << what << " (beyond the triangle's long side)";
  EXPECT_EQ(At(p, 70, 30), kBlue) << what;
  EXPECT_EQ(At(p, 52, 12), kWhite) << what << " (outside the ellipse)";
  EXPECT_EQ(At(p, 25, 75), kGreen) << what;
  EXPECT_EQ(At(p, 5, 95), kWhite) << what;
}

Wmf FullWmf(bool placeable) {
  Wmf w = SceneWmf(placeable);
  std::vector<uint8_t> font(32, 0);
  std::memcpy(font.data(), "Arial", 5);
  w.Rec(0x02FB, {-250, 0, 0, 0, 700, 0, 0, 0, 0}, font)  // slot 3: 25 pixels high
      .Rec(0x012D, {3})
      .Rec(0x0209, {0, 0})   // text colour black
      .Rec(0x0102, {1})      // transparent
      .Rec(0x0521, {1, 'W', 600, 600});  // TextOut "W" at (600, 600)
  w.Rec(0x01F0, {1});                                       // free slot 1
  w.Rec(0x0103, {1});                                       // MM_TEXT: pixels from here on
  Brush(w, 0x000000).Rec(0x012D, {1});                      // black, into the freed slot
  w.Rec(0x041B, {95, 95, 80, 80});                          // Rectangle
  return w;
}

TEST(MetafilePlayer, WmfShapesTextBitmapAndMappingChange) {
  for (bool placeable : {true, false}) {
    SCOPED_TRACE(placeable ? "placeable" : "plain");
    RgbImage p = Play(FullWmf(placeable).Bytes());
    ExpectScene(p, "wmf");
    EXPECT_GT(DarkPixels(p, 58, 58, 90, 90) - DarkPixels(p, 80, 80, 95, 95), 20) << "the letter";
    EXPECT_EQ(At(p, 87, 87), kBlack) << "the square in pixels";
    EXPECT_EQ(At(p, 96, 96), kWhite);
  }
}

// A scene as Debian's libwmf draws it (wmf2gd, installed by the test set-up) at 100 x 100: each
// 10 x 10 cell of its picture and of ours is given the colour most of its pixels have, and the
// cells must agree but for the cells an edge crosses (the two draw edges a pixel apart).
TEST(MetafilePlayer, LibwmfDrawsTheSceneAsWeDo) {
  if (std::system("command -v wmf2gd >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "wmf2gd (libwmf-bin) is not installed; ./setup.sh test installs it";
  const std::string folder = ::testing::TempDir();
  const std::string stem = folder + "/libwmf_scene_" + std::to_string(getpid());
  const std::string wmf = stem + ".wmf", png = stem + ".png";
  // The scene over a white square the size of the window, since libwmf fits the box of what is
  // drawn to the picture, not the window.
  Wmf w(true, 5);
  w.Rec(0x020B, {0, 0}).Rec(0x020C, {1000, 1000});
  NullPen(w).Rec(0x012D, {0});
  Brush(w, 0xFFFFFF).Rec(0x012D, {1});
  w.Rec(0x041B, {1000, 1000, 0, 0});                  // Rectangle: bottom, right, top, left
  Brush(w, 0x0000FF).Rec(0x012D, {2});
  w.Rec(0x0324, {3, 100, 100, 400, 100, 100, 400});    // Polygon
  // The ellipse is outlined only: libwmf's picture leaves an ellipse unfilled.
  w.Rec(0x02FC, {1, 0, 0, 0}).Rec(0x012D, {3});        // a hollow brush
  w.Rec(0x02FA, {0, 10, 0, 0, 0x00FF}).Rec(0x012D, {4});  // a blue pen 10 units wide
  w.Rec(0x0418, {500, 900, 100, 500});                 // Ellipse: bottom, right, top, left
  std::vector<uint8_t> dib = DibHeader(), px = DibPixels(0, 255, 0);
  dib.insert(dib.end(), px.begin(), px.end());
  w.Rec(0x0F43, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 300, 300, 600, 100}, dib);  // StretchDIB
  const std::vector<uint8_t> bytes = w.Bytes();
  {
    std::FILE* f = std::fopen(wmf.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::remove(png.c_str());
  const std::string command = "wmf2gd --maxwidth=100 --maxheight=100 --maxsize -o '" + png + "' '" + wmf + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  RgbImage theirs;
  ASSERT_TRUE(ImgReadFile(png.c_str(), &theirs));
  const RgbImage ours = Play(bytes);
  ASSERT_EQ(theirs.width, 100);
  ASSERT_EQ(theirs.height, 100);
  // The colour most pixels of a cell have: 0 white, 1 red, 2 blue, 3 green, 4 other.
  auto kind = [](const RgbImage& p, int x, int y) {
    const Rgb c = At(p, x, y);
    if (c.r > 200 && c.g > 200 && c.b > 200) return 0;
    if (c.r > 200 && c.g < 60 && c.b < 60) return 1;
    if (c.b > 200 && c.r < 60 && c.g < 60) return 2;
    if (c.g > 200 && c.r < 60 && c.b < 60) return 3;
    return 4;
  };
  auto cell = [&](const RgbImage& p, int cx, int cy, bool* mixed) {
    int count[5] = {};
    for (int y = cy * 10; y < cy * 10 + 10; ++y)
      for (int x = cx * 10; x < cx * 10 + 10; ++x) ++count[kind(p, x, y)];
    int best = 0;
    for (int k = 1; k < 5; ++k)
      if (count[k] > count[best]) best = k;
    *mixed = count[best] < 90;
    return best;
  };
  int compared = 0, differing = 0;
  for (int cy = 0; cy < 10; ++cy)
    for (int cx = 0; cx < 10; ++cx) {
      bool mixedOurs = false, mixedTheirs = false;
      const int a = cell(ours, cx, cy, &mixedOurs), b = cell(theirs, cx, cy, &mixedTheirs);
      if (mixedOurs || mixedTheirs) continue;
      ++compared;
      if (a != b) {
        ++differing;
        ADD_FAILURE() << "cell " << cx << ", " << cy << ": ours " << a << ", libwmf's " << b;
      }
    }
  EXPECT_GE(compared, 60);
  EXPECT_EQ(differing, 0);
  int red = 0, green = 0, blue = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const Rgb c = At(ours, x, y);
      red += c == kRed, green += c == kGreen, blue += c == kBlue;
    }
  EXPECT_GT(red, 300);
  EXPECT_GT(green, 800);
  EXPECT_GT(blue, 60) << "the outline";
  std::remove(wmf.c_str());
  std::remove(png.c_str());
}

// Bounds broken inside a record end the picture with what was drawn before it.
TEST(MetafilePlayer, WmfBadRecordsEndThePictureWithWhatWasDrawn) {
  struct Case {
    const char* what;
    std::vector<int> words;
    unsigned function;
  } cases[] = {
      {"polygon of 5000 points in three", {5000, 1, 1, 2, 2, 3, 3}, 0x0324},
      {"object beyond the table", {40}, 0x012D},
      {"empty slot", {3}, 0x012D},
      {"free beyond the table", {9}, 0x01F0},
      {"restore without a save", {-1}, 0x0127},
      {"text longer than its record", {200, 'W', 1, 1}, 0x0521},
  };
  for (const Case& c : cases) {
    Wmf w(true);
    w.Rec(0x020C, {1000, 1000});
    NullPen(w).Rec(0x012D, {0});
    Brush(w, 0x0000FF).Rec(0x012D, {1});
    w.Rec(0x0324, {3, 100, 100, 400, 100, 100, 400});
    w.Rec(c.function, c.words);
    Brush(w, 0xFF0000).Rec(0x012D, {2});
    w.Rec(0x0418, {500, 900, 100, 500});
    RgbImage p = Play(w.Bytes());
    ASSERT_EQ(p.width, 100) << c.what;
    EXPECT_EQ(At(p, 15, 15), kRed) << c.what;
    EXPECT_EQ(At(p, 70, 30), kWhite) << c.what << ": nothing after the bad record";
  }
}

TEST(MetafilePlayer, DamagedFramesAreRefused) {
  std::vector<uint8_t> good = FullWmf(true).Bytes();
  std::vector<uint8_t> noEnd(good.begin(), good.end() - 6), zero = good;
  std::memset(zero.data() + 22 + 18, 0, 4);
  std::vector<uint8_t> tooLong = good;
  tooLong[22 + 18 + 2] = 0x7F;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    ImgError error;
  } cases[] = {{"no last record", noEnd, ImgError::Truncated},
               {"record of no words", zero, ImgError::Corrupt},
               {"record beyond the file", tooLong, ImgError::Corrupt},
               {"empty", {}, ImgError::Truncated}};
  for (const Case& c : cases) {
    RgbImage out;
    ImgStatus status;
    EXPECT_FALSE(ImgReadWmf(*ImgSource::FromBytes(c.bytes), 100, 100, &out, &status)) << c.what;
    EXPECT_EQ(status.code, c.error) << c.what << ": " << status.message;
    EXPECT_TRUE(out.empty()) << c.what;
  }
}

// ---- EMF ------------------------------------------------------------------------------

class Emf {
 public:
  Emf& Rec(uint32_t type, std::vector<uint32_t> values, std::vector<uint8_t> bytes = {}) {
    while (bytes.size() % 4) bytes.push_back(0);
    Put32(body_, type);
    Put32(body_, uint32_t(8 + values.size() * 4 + bytes.size()));
    for (uint32_t v : values) Put32(body_, v);
    body_.insert(body_.end(), bytes.begin(), bytes.end());
    ++records_;
    return *this;
  }
  // The frame is 100 mm square on a device of 10 pixels a millimetre: 1000 reference
  // pixels, drawn into the 100 output pixels.
  std::vector<uint8_t> Bytes(unsigned handles = 4) const {
    std::vector<uint8_t> body = body_;
    Put32(body, 14), Put32(body, 20), Put32(body, 0), Put32(body, 16), Put32(body, 20);  // EOF
    std::vector<uint8_t> v;
    Put32(v, 1), Put32(v, 88);
    Put32(v, 0), Put32(v, 0), Put32(v, 999), Put32(v, 999);      // bounds
    Put32(v, 0), Put32(v, 0), Put32(v, 10000), Put32(v, 10000);  // frame
    Put32(v, 0x464D4520), Put32(v, 0x10000), Put32(v, uint32_t(88 + body.size())), Put32(v, records_ + 2);
    Put16(v, handles), Put16(v, 0), Put32(v, 0), Put32(v, 0), Put32(v, 0);
    Put32(v, 1000), Put32(v, 1000), Put32(v, 100), Put32(v, 100);
    v.insert(v.end(), body.begin(), body.end());
    return v;
  }

 private:
  std::vector<uint8_t> body_;
  uint32_t records_ = 0;
};

uint32_t P16(int x, int y) { return uint32_t(x & 0xFFFF) | uint32_t(y & 0xFFFF) << 16; }
uint32_t U(int v) { return uint32_t(v); }

Emf SceneEmf() {
  Emf e;
  e.Rec(39, {1, 0, 0x0000FF, 0}).Rec(37, {1}).Rec(37, {0x80000008});        // red brush, null pen
  e.Rec(86, {0, 0, 0, 0, 3, P16(100, 100), P16(400, 100), P16(100, 400)});    // Polygon16
  e.Rec(39, {2, 0, 0xFF0000, 0}).Rec(37, {2});                                // blue brush
  e.Rec(42, {500, 100, 900, 500});                                            // Ellipse
  std::vector<uint8_t> dib = DibHeader(), px = DibPixels(0, 255, 0);
  const uint32_t offBmi = 8 + 72, offBits = offBmi + 40;
  dib.insert(dib.end(), px.begin(), px.end());
  e.Rec(81, {0, 0, 0, 0, 100, 600, 0, 0, 2, 2, offBmi, 40, offBits, 16, 0, 0x00CC0020, 300, 300}, dib);
  std::vector<uint8_t> face(64, 0);
  face[0] = 'A', face[2] = 'r', face[4] = 'i', face[6] = 'a', face[8] = 'l';
  e.Rec(82, {3, U(-250), 0, 0, 0, 700, 0, 0}, face).Rec(37, {3});
  e.Rec(18, {1}).Rec(24, {0});
  std::vector<uint8_t> text = {'W', 0};
  e.Rec(84, {0, 0, 0, 0, 1, 0, 0, 600, 600, 1, 76, 0, 0, 0, 0, 0, 0}, text);
  // Anisotropic: one logical unit is ten reference pixels, one output pixel.
  e.Rec(17, {8}).Rec(9, {100, 100}).Rec(11, {1000, 1000});
  e.Rec(37, {0x80000004}).Rec(43, {80, 80, 95, 95});
  return e;
}

TEST(MetafilePlayer, EmfShapesTextBitmapAndMappingChange) {
  RgbImage p = Play(SceneEmf().Bytes());
  ExpectScene(p, "emf");
  EXPECT_GT(DarkPixels(p, 58, 58, 80, 80), 20) << "the letter";
  EXPECT_EQ(At(p, 87, 87), kBlack) << "the square after the mapping change";
  EXPECT_EQ(At(p, 96, 96), kWhite);
}

TEST(MetafilePlayer, EmfWorldTransformAndPaths) {
  Emf e;
  e.Rec(39, {1, 0, 0x0000FF, 0}).Rec(37, {1}).Rec(37, {0x80000008});
  // Move everything 500 pixels right: a square at (100, 100) lands at (600, 100).
  uint32_t one = 0x3F800000, zero = 0, five = 0x43FA0000;
  e.Rec(35, {one, zero, zero, one, five, zero});
  e.Rec(59, {}).Rec(86, {0, 0, 0, 0, 4, P16(100, 100), P16(300, 100), P16(300, 300), P16(100, 300)}).Rec(60, {});
  e.Rec(62, {0, 0, 0, 0});  // FillPath
  RgbImage p = Play(e.Bytes());
  EXPECT_EQ(At(p, 70, 20), kRed);
  EXPECT_EQ(At(p, 20, 20), kWhite);
}

TEST(MetafilePlayer, EmfBadRecordsEndThePictureWithWhatWasDrawn) {
  struct Case {
    const char* what;
    uint32_t type;
    std::vector<uint32_t> values;
  } cases[] = {
      {"select beyond the handle table", 37, {99}},
      {"create into handle 0", 39, {0, 0, 0, 0}},
      {"polygon of a million points in none", 3, {0, 0, 0, 0, 1000000}},
      {"poly-polygon whose counts disagree", 8, {0, 0, 0, 0, 1, 5, 3}},
      {"world transform of infinity", 35, {0x7F800000, 0, 0, 0x3F800000, 0, 0}},
      {"text beyond its record", 84, {0, 0, 0, 0, 1, 0, 0, 600, 600, 500, 84, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Emf e;
    e.Rec(39, {1, 0, 0x0000FF, 0}).Rec(37, {1}).Rec(37, {0x80000008});
    e.Rec(86, {0, 0, 0, 0, 3, P16(100, 100), P16(400, 100), P16(100, 400)});
    e.Rec(c.type, c.values);
    e.Rec(39, {2, 0, 0xFF0000, 0}).Rec(37, {2}).Rec(42, {500, 100, 900, 500});
    RgbImage p = Play(e.Bytes());
    ASSERT_EQ(p.width, 100) << c.what;
    EXPECT_EQ(At(p, 15, 15), kRed) << c.what;
    EXPECT_EQ(At(p, 70, 30), kWhite) << c.what << ": nothing after the bad record";
  }
}

TEST(MetafilePlayer, UnknownRecordsArePassedOver) {
  Emf e = SceneEmf();
  e.Rec(70, {8, 0x12345678, 0});  // a comment
  e.Rec(500, {1, 2, 3});          // no such record
  e.Rec(39, {1, 0, 0x00FF00, 0}).Rec(37, {1}).Rec(43, {0, 0, 4, 4});
  RgbImage p = Play(e.Bytes());
  ExpectScene(p, "emf with unknown records");
  Wmf w = FullWmf(true);
  w.Rec(0x0626, {15, 4, 0, 0});  // an escape
  w.Rec(0x7777, {1, 2});
  ExpectScene(Play(w.Bytes()), "wmf with unknown records");
}

}  // namespace
