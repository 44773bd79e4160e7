// Windows metafiles (placeable and plain WMF) and enhanced metafiles (EMF) are drawn by
// playing their records through the GDI onto a memory DC of the asked size. The player
// keeps the metafile's mapping itself (mapping mode, window and viewport, the EMF world
// transform) and hands the GDI device coordinates, so pens, fonts and bitmaps are sized
// for the output. Lengths, counts and handle numbers are bounded by the bytes of their
// record and by the object table; a record that breaks a bound ends the playback with
// what was drawn so far. Records the player does not know are passed over.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/image/image.h"
#include "platform/image/image_internal.h"

using namespace imgdetail;

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
// Map can yield values far outside the output when a window extent is tiny. Clamp cuts them to
// this range before they become integers.
constexpr double kCoordClamp = 1.0e6;  // device coordinates beyond this are clamped
// Bounds the count read from a record before it is multiplied by the size of a point, so the
// product can't wrap and one record can't ask for an unlimited vector.
constexpr size_t kMaxPoints = 1u << 20;
constexpr size_t kPacked = ~size_t(0);  // a DIB whose pixels follow its colours

// ---- Little-endian reads inside one record ---------------------------------------------

// The parameters of one record; every read is checked against the record's own bytes.
class Params {
 public:
  Params(const uint8_t* p, size_t n) : p_(p), n_(n) {}
  size_t size() const { return n_; }
  // Written as a subtraction after the first test so that a huge n can't wrap the sum. With n_ =
  // 10, has(8, 2) holds, has(8, 4) does not, and has(12, 0) fails on the first test.
  bool has(size_t at, size_t n) const { return at <= n_ && n <= n_ - at; }
  // Unchecked, unlike the readers below: a caller must have asked has() for the bytes it will
  // touch.
  const uint8_t* at(size_t i) const { return p_ + i; }
  // A read past the end yields 0 and clears ok_, so a case may read a run of fields first and ask
  // ok() once before it draws.
  uint16_t u16(size_t i) const { return has(i, 2) ? uint16_t(p_[i] | p_[i + 1] << 8) : fail(); }
  int16_t s16(size_t i) const { return int16_t(u16(i)); }
  // The four bytes are tested together, so a field that is half present gives 0 and not its low
  // half.
  uint32_t u32(size_t i) const { return has(i, 4) ? uint32_t(u16(i)) | uint32_t(u16(i + 2)) << 16 : fail(); }
  int32_t s32(size_t i) const { return int32_t(u32(i)); }
  float f32(size_t i) const {
    uint32_t v = u32(i);
    float f;
    // Copied bytewise because reading the integer through a float pointer would break the aliasing
    // rules.
    std::memcpy(&f, &v, 4);
    return f;
  }
  bool ok() const { return ok_; }

 private:
  uint16_t fail() const {
    ok_ = false;
    return 0;
  }
  const uint8_t* p_;
  size_t n_;
  // Sticky: nothing sets it back to true, so one bad read marks the record for good. It is mutable
  // because the readers are const.
  mutable bool ok_ = true;
};

// ---- The metafile's drawing state ------------------------------------------------------

struct Xform {
  // The defaults are the identity. Points are row vectors: x' = x * m11 + y * m21 + dx, and y' = x
  // * m12 + y * m22 + dy.
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  // Order matters. Doubling and then moving by 10 takes x = 3 to 16, while moving first and then
  // doubling takes it to 26.
  Xform then(const Xform& b) const {  // this, then b
    return {m11 * b.m11 + m12 * b.m21, m11 * b.m12 + m12 * b.m22, m21 * b.m11 + m22 * b.m21,
            m21 * b.m12 + m22 * b.m22, dx * b.m11 + dy * b.m21 + b.dx, dx * b.m12 + dy * b.m22 + b.dy};
  }
};

// The mapping from page units to the device: the window origin (wox, woy) is subtracted, the
// result is scaled by vex / wex and vey / wey in the scalable modes, and the viewport origin (vox,
// voy) is added. The defaults leave a point unchanged.
struct Page {
  int mode = MM_TEXT;
  double wox = 0, woy = 0, wex = 1, wey = 1, vox = 0, voy = 0, vex = 1, vey = 1;
};

struct Pen {
  int style = PS_SOLID;
  double width = 0;  // logical units; 0 is one pixel
  // When set, Selection ignores the width and asks for a pen of width 0, which the GDI draws one
  // pixel wide at any scale.
  bool cosmetic = true;
  COLORREF color = 0;
};

struct Brush {
  int style = BS_SOLID;
  COLORREF color = 0xFFFFFF;
  int hatch = 0;
};

// One slot of the object table. The kind says which member counts; the others keep their defaults.
// A kOther object fills its slot so that handle numbers stay right, and selecting it changes
// nothing.
struct Object {
  enum Kind { kPen, kBrush, kFont, kOther } kind = kOther;
  Pen pen;
  Brush brush;
  LOGFONT font{};
};

// What Save pushes and Restore brings back on the player's side. Text and background colours,
// raster mode and clipping live in the DC and are covered by SaveDC and RestoreDC.
struct State {
  Page page;
  Xform world;
  Pen pen;
  Brush brush;
  LOGFONT font{};
};

// Points stay in doubles until the last mapping step, so a coordinate is rounded once, in device
// pixels.
struct Pt {
  double x, y;
};

// The top byte of a COLORREF can turn the value into a palette reference. Dropping it keeps plain
// colours: 0x02FF8040 becomes 0x00FF8040.
COLORREF Colour(uint32_t v) { return v & 0x00FFFFFF; }

// The clamp has to come before the rounding, since lround has no defined result for a value that
// doesn't fit a long. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Clamp(double v) { return int(std::lround(std::clamp(v, -kCoordClamp, kCoordClamp))); }

// Plays one metafile onto one DC. PlayWmf or PlayEmf sets up the scale and the object table, then
// walks the records; state records change st_, and drawing records map their points through Map
// and draw while a Selection holds the device objects. Neither method clears what an earlier
// playback left behind, so a player serves a single file.
class Player {
 public:
  Player(HDC dc, int w, int h) : dc_(dc), outW_(w), outH_(h) {}

  bool PlayWmf(const uint8_t* data, size_t size, ImgStatus* status);
  bool PlayEmf(const uint8_t* data, size_t size, ImgStatus* status);

 private:
  // Logical point of the metafile to output pixels.
  Pt Map(double x, double y) const {
    // Three steps in a fixed order: world transform, page mapping, then the fit of reference
    // pixels to the output. WMF playback never changes the first or the last, so they stay the
    // identity there.
    const Xform& w = st_.world;
    double lx = x * w.m11 + y * w.m21 + w.dx, ly = x * w.m12 + y * w.m22 + w.dy;
    const Page& p = st_.page;
    double dx, dy;
    switch (p.mode) {
      case MM_ISOTROPIC:
      case MM_ANISOTROPIC: {
        // A zero window extent would divide by zero, so that axis falls back to a scale of 1.
        double sx = p.wex != 0 ? p.vex / p.wex : 1, sy = p.wey != 0 ? p.vey / p.wey : 1;
        if (p.mode == MM_ISOTROPIC) {
          // Isotropic mode uses the smaller scale on both axes but keeps each axis's own
          // direction: scales of 2 and -3 become 2 and -2.
          double m = std::min(std::fabs(sx), std::fabs(sy));
          sx = std::copysign(m, sx), sy = std::copysign(m, sy);
        }
        dx = (lx - p.wox) * sx + p.vox, dy = (ly - p.woy) * sy + p.voy;
        break;
      }
      case MM_LOMETRIC: case MM_HIMETRIC: case MM_LOENGLISH: case MM_HIENGLISH: case MM_TWIPS: {
        // Millimetres per logical unit, indexed by mode in the order of the case labels, which is
        // also the numeric order of the MM_ constants. Reordering either breaks the lookup.
        static const double kMm[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
        double mm = kMm[p.mode - MM_LOMETRIC];
        // In these modes y grows upwards while device rows grow downwards, hence the minus on y.
        // With MM_LOMETRIC at 4 pixels per mm, 50 units along x come to 50 * 0.1 * 4 = 20 pixels.
        dx = (lx - p.wox) * mm * pxPerMmX_ + p.vox, dy = -(ly - p.woy) * mm * pxPerMmY_ + p.voy;
        break;
      }
      default: dx = lx - p.wox + p.vox, dy = ly - p.woy + p.voy;
    }
    return {dx * fsx_ + fox_, dy * fsy_ + foy_};
  }
  POINT MapPoint(double x, double y) const {
    Pt p = Map(x, y);
    return {Clamp(p.x), Clamp(p.y)};
  }
  // Output pixels per logical unit along x and y.
  double ScaleX() const {
    // Measured as the length of a mapped unit vector, so rotation and mirroring don't affect it
    // and the result is never negative.
    Pt a = Map(0, 0), b = Map(1, 0);
    return std::hypot(b.x - a.x, b.y - a.y);
  }
  double ScaleY() const {
    Pt a = Map(0, 0), b = Map(0, 1);
    return std::hypot(b.x - a.x, b.y - a.y);
  }
  bool Flipped() const {
    Pt a = Map(0, 0), b = Map(1, 0), c = Map(0, 1);
    // The sign of the cross product of the mapped axes: negative when the mapping mirrors the
    // picture. Mirroring both axes is a half turn and gives a positive value.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0;
  }
  RECT MapRect(double l, double t, double r, double b) const {
    POINT p = MapPoint(l, t), q = MapPoint(r, b);
    // A mirrored axis swaps the corners, so they are sorted again; the clip and shape calls get
    // left <= right and top <= bottom.
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
  }
  // Cap for pen widths, font sizes and round corners. A 100 x 50 output allows 404 pixels, enough
  // to cover the picture, while a wild scale can't ask the GDI for a giant pen or font.
  int MaxLength() const { return 4 * std::max(outW_, outH_) + 4; }

  // Device objects for one drawing call, made from the selected logical ones and put
  // back when it ends.
  class Selection {
   public:
    explicit Selection(const Player& player);
    ~Selection() {
      // The old objects go back first, because the GDI won't properly delete a pen, brush or font
      // that is still selected into a DC.
      SelectObject(dc_, oldPen_), SelectObject(dc_, oldBrush_), SelectObject(dc_, oldFont_);
      if (pen_) DeleteObject(pen_);
      if (brush_) DeleteObject(brush_);
      if (font_) DeleteObject(font_);
    }
    // A copy would put the old objects back and delete the same handles a second time.
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

   private:
    HDC dc_;
    HGDIOBJ oldPen_ = nullptr, oldBrush_ = nullptr, oldFont_ = nullptr;
    HPEN pen_ = nullptr;
    HBRUSH brush_ = nullptr;
    HFONT font_ = nullptr;
  };
  // Selection reads the player's private state and scale helpers.
  friend class Selection;

  void Shape(const std::vector<Pt>& logical, bool closed);
  void Bezier(const std::vector<Pt>& logical, bool fromCurrent);
  void PolyPoly(const std::vector<Pt>& logical, const std::vector<int>& counts, bool closed);
  void Text(double x, double y, UINT options, const RECT* logicalRect, const std::string& text);
  void DrawDib(double x, double y, double w, double h, int xs, int ys, int ws, int hs, const Params& p,
               size_t info, size_t infoBytes, size_t bits, size_t bitsBytes, DWORD rop);
  void Blit(double x, double y, double w, double h, DWORD rop);
  bool Save();
  bool Restore(int relative);
  void SetMode(int mode);
  void ScaleExt(double* ex, double* ey, int xn, int xd, int yn, int yd) {
    // A zero divisor leaves that axis as it was. An extent of 300 scaled by 1 / 2 becomes 150.
    if (xd != 0) *ex = *ex * xn / xd;
    if (yd != 0) *ey = *ey * yn / yd;
  }
  // The two formats number objects differently, hence two methods. Both return false when there is
  // no slot to use, which ends the playback.
  bool Create(size_t slot, const Object& o);  // EMF: into the given slot
  bool CreateWmf(const Object& o);            // WMF: into the lowest free slot
  bool SelectSlot(uint32_t index);
  bool SelectStock(uint32_t index);

  // The picture so far is kept unless a record asked for more than the limits allow.
  bool Finish(ImgStatus* status) const {
    // error_ is set by DrawDib alone, for a bitmap over the size limit. Without it this reports
    // success, even when a damaged record stopped the loop early.
    if (error_ != ImgError::None) return Fail(status, error_, "metafile bitmap beyond %d pixels a side", kImgMaxDimension);
    return Succeed(status);
  }

  HDC dc_;
  int outW_, outH_;
  ImgError error_ = ImgError::None;
  // Reference device pixels to output pixels.
  double fsx_ = 1, fsy_ = 1, fox_ = 0, foy_ = 0;
  // Pixels per millimetre of the reference device, used by the metric modes. 96 dots per inch is
  // the default; PlayEmf replaces it when the header gives usable device sizes.
  double pxPerMmX_ = 96 / 25.4, pxPerMmY_ = 96 / 25.4;
  State st_;
  std::vector<State> saved_;
  std::vector<std::optional<Object>> objects_;
  // Held here because the line records name just their end point. It stays unmapped, so a mapping
  // change between a move and a line applies to both ends.
  Pt current_{0, 0};  // logical
};

Player::Selection::Selection(const Player& player) : dc_(player.dc_) {
  const State& st = player.st_;
  // The mask keeps the line style and drops the end cap, join and type bits. Styles above
  // PS_INSIDEFRAME need data that CreatePen doesn't take, so they draw solid.
  int style = st.pen.style & PS_STYLE_MASK;
  if (style > PS_INSIDEFRAME) style = PS_SOLID;
  const double sx = player.ScaleX(), sy = player.ScaleY();
  const int limit = player.MaxLength();
  // A pen has one width, so the two scales are averaged: width 3 at scales 2 and 4 gives 3 * 6 / 2
  // = 9 pixels.
  int width = st.pen.cosmetic ? 0 : std::min(limit, Clamp(st.pen.width * (sx + sy) / 2));
  pen_ = CreatePen(style, width, st.pen.color);
  switch (st.brush.style) {
    // brush_ stays null here, and the fallback below then selects NULL_BRUSH, so shapes are left
    // unfilled.
    case BS_NULL: break;
    case BS_HATCHED: brush_ = CreateHatchBrush(std::clamp(st.brush.hatch, 0, HS_DIAGCROSS), st.brush.color); break;
    default: brush_ = CreateSolidBrush(st.brush.color);
  }
  LOGFONT lf = st.font;
  auto scaled = [&](LONG v, double k) {
    // Zero must stay zero, as it asks the GDI for a default size. For the same reason a size that
    // rounds to nothing becomes 1 or -1: -12 at scale 0.02 gives -1. The sign is kept because a
    // negative height means character height and a positive one cell height.
    if (v == 0) return LONG(0);
    LONG r = LONG(std::clamp<double>(std::lround(v * k), -limit, limit));
    return r != 0 ? r : LONG(v < 0 ? -1 : 1);
  };
  lf.lfHeight = scaled(lf.lfHeight, sy);
  lf.lfWidth = scaled(lf.lfWidth, sx);
  // The name was filled from file data, so its end is enforced before the GDI reads it as a
  // string.
  lf.lfFaceName[LF_FACESIZE - 1] = 0;
  font_ = CreateFontIndirect(&lf);
  // SelectObject returns what was selected before, which the destructor needs. Stock objects stand
  // in where creation failed; they are not stored in pen_, brush_ or font_, so they are never
  // deleted.
  oldPen_ = SelectObject(dc_, pen_ ? HGDIOBJ(pen_) : GetStockObject(BLACK_PEN));
  oldBrush_ = SelectObject(dc_, brush_ ? HGDIOBJ(brush_) : GetStockObject(NULL_BRUSH));
  oldFont_ = SelectObject(dc_, font_ ? HGDIOBJ(font_) : GetStockObject(SYSTEM_FONT));
}

void Player::Shape(const std::vector<Pt>& logical, bool closed) {
  // An empty list has no data to hand to the GDI.
  if (logical.empty()) return;
  std::vector<POINT> pts;
  pts.reserve(logical.size());
  for (const Pt& p : logical) pts.push_back(MapPoint(p.x, p.y));
  Selection sel(*this);
  if (closed) Polygon(dc_, pts.data(), int(pts.size()));
  else Polyline(dc_, pts.data(), int(pts.size()));
}

// Cubic Bézier segments flattened into lines.
void Player::Bezier(const std::vector<Pt>& logical, bool fromCurrent) {
  std::vector<Pt> ctrl;
  if (fromCurrent) ctrl.push_back(current_);
  ctrl.insert(ctrl.end(), logical.begin(), logical.end());
  // One segment takes a start, two control points and an end, so fewer than four points draw
  // nothing.
  if (ctrl.size() < 4) return;
  std::vector<POINT> pts{MapPoint(ctrl[0].x, ctrl[0].y)};
  // Neighbouring segments share a point, hence steps of 3: seven points give segments at 0 and 3.
  // One or two points left over at the end are ignored.
  for (size_t i = 0; i + 3 < ctrl.size(); i += 3) {
    const Pt &a = ctrl[i], &b = ctrl[i + 1], &c = ctrl[i + 2], &d = ctrl[i + 3];
    // Sixteen lines for each segment. The start is already in the list, so k begins at 1; at k =
    // 16, u is 0 and the last point is exactly d. The curve is computed in logical units and
    // mapped afterwards.
    for (int k = 1; k <= 16; ++k) {
      double t = k / 16.0, u = 1 - t;
      double x = u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x;
      double y = u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y;
      pts.push_back(MapPoint(x, y));
    }
    current_ = d;
  }
  Selection sel(*this);
  if (fromCurrent) PolylineTo(dc_, pts.data() + 1, int(pts.size() - 1));
  else Polyline(dc_, pts.data(), int(pts.size()));
}

// The counts must add up to the number of points, since the GDI calls read as many as the counts
// say. Both callers make sure of that before they get here.
void Player::PolyPoly(const std::vector<Pt>& logical, const std::vector<int>& counts, bool closed) {
  std::vector<POINT> pts;
  pts.reserve(logical.size());
  for (const Pt& p : logical) pts.push_back(MapPoint(p.x, p.y));
  Selection sel(*this);
  if (closed) {
    // One call for the set, so overlapping polygons are filled together under the DC's fill mode
    // and holes stay open.
    PolyPolygon(dc_, pts.data(), counts.data(), int(counts.size()));
    return;
  }
  size_t at = 0;
  for (int n : counts) Polyline(dc_, pts.data() + at, n), at += size_t(n);
}

void Player::Text(double x, double y, UINT options, const RECT* logicalRect, const std::string& text) {
  POINT p = MapPoint(x, y);
  RECT r{};
  if (logicalRect) r = MapRect(logicalRect->left, logicalRect->top, logicalRect->right, logicalRect->bottom);
  // Other flags are dropped because the text is passed as plain bytes with no spacing array. The
  // two kept flags need a rectangle, so without one they go too.
  options &= ETO_OPAQUE | ETO_CLIPPED;
  if (!logicalRect) options = 0;
  Selection sel(*this);
  // With no spacing array the font's own character widths are used; spacing stored in the record
  // is not read.
  ExtTextOut(dc_, p.x, p.y, options, logicalRect ? &r : nullptr, text.data(), UINT(text.size()), nullptr);
}

// A DIB inside the record p: the header at [info, info + infoBytes), the pixels at
// [bits, bits + bitsBytes), or after the colours when bits is kPacked. Unsupported kinds (palette indices, RLE, bit fields)
// are passed over.
void Player::DrawDib(double x, double y, double w, double h, int xs, int ys, int ws, int hs, const Params& p,
                     size_t info, size_t infoBytes, size_t bits, size_t bitsBytes, DWORD rop) {
  // 40 bytes is the smallest header whose fields are read below.
  if (!p.has(info, infoBytes) || infoBytes < 40) return;
  const bool packed = bits == kPacked;
  // A view limited to the header block, so the header fields can't be read out of the pixels or
  // the rest of the record.
  Params head(p.at(info), infoBytes);
  uint32_t headSize = head.u32(0);
  int32_t width = head.s32(4), height = head.s32(8);
  unsigned planes = head.u16(12), bpp = head.u16(14);
  uint32_t compression = head.u32(16), used = head.u32(32);
  // A header longer than 40 bytes is accepted, and its extra fields are ignored. Returning without
  // touching error_ skips this bitmap and lets the playback go on.
  if (!head.ok() || headSize < 40 || headSize > infoBytes || planes != 1 || compression != 0) return;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return;
  if (width <= 0 || height == 0) return;
  // Unlike the other checks this one sets error_, so the whole read fails instead of the bitmap
  // being left out. The height is tested on both sides because it may be negative.
  if (width > kImgMaxDimension || height < -kImgMaxDimension || height > kImgMaxDimension) {
    error_ = ImgError::TooLarge;
    return;
  }
  // Zero used colours means a full table: 16 entries at 4 bits, 256 at 8. At 24 and 32 bits a
  // table is optional, and counting it here matters because packed pixels start after it.
  uint64_t colours = bpp <= 8 ? (used ? used : 1u << bpp) : std::min<uint32_t>(used, 256);
  if (bpp <= 8 && used > (1u << bpp)) return;
  // colours is 64 bits wide, so the sum can't wrap before it is compared.
  if (headSize + colours * 4 > infoBytes) return;
  if (packed) {  // the pixels follow the header and colours
    bits = info + headSize + size_t(colours) * 4;
    // Can't go below zero, because the test above showed that header and colours fit in infoBytes.
    bitsBytes = infoBytes - headSize - size_t(colours) * 4;
  }
  if (!p.has(bits, bitsBytes)) return;
  // Rows are padded to four bytes: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8 words,
  // so 32 bytes.
  const uint64_t rowBytes = (uint64_t(width) * bpp + 31) / 32 * 4;
  // A negative height marks rows stored top down; its magnitude is the row count. The sign itself
  // is passed on in the copied header.
  const uint64_t rows = uint64_t(height < 0 ? -int64_t(height) : height);
  if (rowBytes * rows > bitsBytes) return;
  // The GDI looks for colours right after a header of the stated size. Copying the first 40 bytes
  // and the colours behind them gives it one known layout whatever header the file used.
  std::vector<uint8_t> normal(40 + size_t(bpp <= 8 ? colours : 0) * 4);
  std::memcpy(normal.data(), head.at(0), 40);
  uint32_t forty = 40, zero = 0;
  // Has to follow the copy of the header, which brought the file's own size along.
  std::memcpy(normal.data(), &forty, 4);
  std::memcpy(normal.data() + 20, &zero, 4);  // image size: taken from the layout
  if (bpp <= 8) std::memcpy(normal.data() + 40, head.at(headSize), size_t(colours) * 4);
  const auto* bmi = reinterpret_cast<const BITMAPINFO*>(normal.data());
  Pt a = Map(x, y), b = Map(x + w, y + h);
  // The size is taken as the difference of two rounded edges, so bitmaps that touch in logical
  // units touch in pixels too. A mirrored mapping makes it negative, which StretchDIBits takes as
  // a request to mirror.
  int dx = Clamp(a.x), dy = Clamp(a.y);
  Selection sel(*this);
  StretchDIBits(dc_, dx, dy, Clamp(b.x) - dx, Clamp(b.y) - dy, xs, ys, ws, hs, p.at(bits), bmi, DIB_RGB_COLORS, rop);
}

void Player::Blit(double x, double y, double w, double h, DWORD rop) {
  Pt a = Map(x, y), b = Map(x + w, y + h);
  int dx = Clamp(a.x), dy = Clamp(a.y);
  // Gives PatBlt the current brush, which the raster operation may combine with the picture.
  Selection sel(*this);
  PatBlt(dc_, dx, dy, Clamp(b.x) - dx, Clamp(b.y) - dy, rop);
}

bool Player::Save() {
  // A file of nothing but save records would otherwise grow both stacks without end. Reaching the
  // limit ends the playback.
  if (saved_.size() >= 1024) return false;
  saved_.push_back(st_);
  // Both stacks grow together so that one relative count serves both. No Selection is alive
  // between records, so the DC never saves a temporary pen, brush or font.
  SaveDC(dc_);
  return true;
}

bool Player::Restore(int relative) {
  // Just relative levels are taken: -1 is the latest save. Widening before the negation keeps the
  // smallest int from overflowing.
  if (relative >= 0 || size_t(-int64_t(relative)) > saved_.size()) return false;
  // With three states saved, -2 gives keep = 1: state 1 comes back, it and state 2 are dropped,
  // and one save remains.
  size_t keep = saved_.size() - size_t(-int64_t(relative));
  st_ = saved_[keep];
  saved_.resize(keep);
  RestoreDC(dc_, relative);
  return true;
}

void Player::SetMode(int mode) {
  // An unknown mode is ignored and the old one stays; the playback goes on.
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return;
  st_.page.mode = mode;
}

bool Player::Create(size_t slot, const Object& o) {
  // Handle 0 stands for the metafile itself in an EMF, so the first usable slot is 1. A slot in
  // use is overwritten.
  if (slot == 0 || slot >= objects_.size()) return false;
  objects_[slot] = o;
  return true;
}

bool Player::CreateWmf(const Object& o) {
  // WMF records carry no handle when they create an object; later records count on this rule. With
  // slots 0 to 2 filled and 1 deleted, the next object goes into 1.
  for (auto& s : objects_)
    if (!s) return s = o, true;
  return false;
}

bool Player::SelectSlot(uint32_t index) {
  // An empty slot is refused as well as a number past the table.
  if (index >= objects_.size() || !objects_[index]) return false;
  const Object& o = *objects_[index];
  switch (o.kind) {
    // The description is copied into the state, so deleting the object later doesn't change what
    // is being drawn with.
    case Object::kPen: st_.pen = o.pen; break;
    case Object::kBrush: st_.brush = o.brush; break;
    case Object::kFont: st_.font = o.font; break;
    case Object::kOther: break;
  }
  return true;
}

bool Player::SelectStock(uint32_t index) {
  switch (index) {
    case WHITE_BRUSH: st_.brush = {BS_SOLID, 0xFFFFFF, 0}; return true;
    case LTGRAY_BRUSH: st_.brush = {BS_SOLID, 0xC0C0C0, 0}; return true;
    case GRAY_BRUSH: st_.brush = {BS_SOLID, 0x808080, 0}; return true;
    case DKGRAY_BRUSH: st_.brush = {BS_SOLID, 0x404040, 0}; return true;
    case BLACK_BRUSH: st_.brush = {BS_SOLID, 0, 0}; return true;
    case NULL_BRUSH: st_.brush = {BS_NULL, 0, 0}; return true;
    case WHITE_PEN: st_.pen = {PS_SOLID, 0, true, 0xFFFFFF}; return true;
    case BLACK_PEN: st_.pen = {PS_SOLID, 0, true, 0}; return true;
    case NULL_PEN: st_.pen = {PS_NULL, 0, true, 0}; return true;
    case OEM_FIXED_FONT: case ANSI_FIXED_FONT: case SYSTEM_FIXED_FONT:
      // The stock fonts are approximated by an empty description, whose zero height lets the GDI
      // choose a size; the fixed ones also ask for fixed pitch.
      st_.font = {};
      st_.font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
      return true;
    case ANSI_VAR_FONT: case SYSTEM_FONT: case DEVICE_DEFAULT_FONT: case DEFAULT_GUI_FONT:
      st_.font = {};
      return true;
    // Known stock numbers without a case above are accepted and change nothing. A larger number
    // returns false and ends the playback.
    default: return index <= DC_PEN;  // palettes and the DC objects draw as they are
  }
}

// ---- WMF ------------------------------------------------------------------------------

Pen WmfPen(const Params& p, size_t at) {
  Pen pen;
  pen.style = p.u16(at);
  // The width is stored as a point whose y, at at + 4, is not used, so the colour begins at at +
  // 6.
  pen.width = std::abs(p.s16(at + 2));
  pen.cosmetic = pen.width == 0;
  pen.color = Colour(p.u32(at + 6));
  return pen;
}

Brush WmfBrush(const Params& p, size_t at) {
  return {p.u16(at), Colour(p.u32(at + 2)), p.u16(at + 6)};
}

// A LOGFONT16 of the record; the face name may be cut short by the record's end.
LOGFONT WmfFont(const Params& p) {
  LOGFONT lf{};
  lf.lfHeight = p.s16(0), lf.lfWidth = p.s16(2), lf.lfEscapement = p.s16(4), lf.lfOrientation = p.s16(6);
  lf.lfWeight = std::clamp<int>(p.s16(8), 0, 1000);
  // These eight bytes are taken together or not at all; a shorter record leaves them zero.
  if (p.has(10, 8)) {
    const uint8_t* b = p.at(10);
    lf.lfItalic = b[0], lf.lfUnderline = b[1], lf.lfStrikeOut = b[2], lf.lfCharSet = b[3];
    lf.lfOutPrecision = b[4], lf.lfClipPrecision = b[5], lf.lfQuality = b[6], lf.lfPitchAndFamily = b[7];
  }
  // Stops at the record's end, at a zero byte, or one short of the array, so the zero already in
  // the last place ends the name.
  for (size_t i = 0; i + 1 < LF_FACESIZE && p.has(18 + i, 1) && *p.at(18 + i); ++i)
    lf.lfFaceName[i] = char(*p.at(18 + i));
  return lf;
}

// Reads the optional placeable header and the plain header, sets up the mapping, then runs the
// records until the end record. A damaged record length or a missing end record is a failure,
// while a bad record of sound length ends the playback and keeps the picture.
bool Player::PlayWmf(const uint8_t* data, size_t size, ImgStatus* status) {
  ByteReader r(data, size);
  // The size test comes first, so the key is read only when a whole placeable header is there.
  bool placeable = size >= 22 && r.u32le() == kPlaceableKey;
  // Without a placeable box the picture's box is the output itself, which makes the first mapping
  // one to one until the file sets its own window.
  double left = 0, top = 0, right = outW_, bottom = outH_;
  if (placeable) {
    r.skip(2);
    left = int16_t(r.u16le()), top = int16_t(r.u16le()), right = int16_t(r.u16le()), bottom = int16_t(r.u16le());
    r.skip(8);  // units per inch, reserved, checksum
  } else {
    // Takes back the four bytes that may have been read while looking for the key.
    r.seek(0);
  }
  const size_t headerAt = r.pos();
  unsigned type = r.u16le(), headerWords = r.u16le();
  r.skip(6);
  unsigned objectCount = r.u16le();
  r.skip(6);
  // Asked once after the whole run of header reads, before any of the values is used.
  if (!r.ok()) return Fail(status, ImgError::Truncated, "metafile header cut short");
  if ((type != 1 && type != 2) || headerWords != 9) return Fail(status, ImgError::Unsupported, "not a Windows metafile");
  // right < left is allowed and mirrors the picture; just a box with no extent is refused.
  if (right == left || bottom == top) return Fail(status, ImgError::Corrupt, "metafile of no size");
  // The table has a fixed size from the header, so a file that creates more objects than it
  // declared runs out of slots and stops.
  objects_.assign(objectCount, std::nullopt);

  // The picture's box maps onto the output, as a caller's anisotropic viewport would.
  st_.page = {MM_ANISOTROPIC, left, top, right - left, bottom - top, 0, 0, double(outW_), double(outH_)};
  // Record sizes and the header size count 16-bit words, hence the factor 2 here and below.
  r.seek(headerAt + headerWords * 2);

  while (r.has(6)) {
    const size_t start = r.pos();
    const uint32_t words = r.u32le();
    const uint16_t function = r.u16le();
    // Three words are the size and function fields themselves; a smaller value would never get
    // past this record. The product is done in 64 bits because 0x80000001 * 2 would wrap to 2 in
    // 32.
    if (words < 3 || uint64_t(words) * 2 > size - start)
      return Fail(status, ImgError::Corrupt, "metafile record of %u words at %zu", words, start);
    if (function == 0) return Finish(status);
    // The view starts after the six bytes of size and function, so offsets in the cases count from
    // the first parameter.
    const Params p(data + start + 6, size_t(words) * 2 - 6);
    bool good = true;
    auto pointsAt = [&](size_t at, size_t count, std::vector<Pt>* out) {
      // The count is bounded before the multiplication. The return also clears good, so a caller
      // needs no failure branch of its own.
      if (count > kMaxPoints || !p.has(at, count * 4)) return good = false;
      out->clear();
      for (size_t i = 0; i < count; ++i) out->push_back({double(p.s16(at + i * 4)), double(p.s16(at + i * 4 + 2))});
      return true;
    };
    std::vector<Pt> pts;
    switch (function) {
      // WMF stores parameters last to first, so y comes before x here and a rectangle reads
      // bottom, right, top, left.
      case 0x020B: st_.page.woy = p.s16(0), st_.page.wox = p.s16(2); break;   // SetWindowOrg
      case 0x020C: st_.page.wey = p.s16(0), st_.page.wex = p.s16(2); break;   // SetWindowExt
      case 0x020D: st_.page.voy = p.s16(0), st_.page.vox = p.s16(2); break;   // SetViewportOrg
      case 0x020E: st_.page.vey = p.s16(0), st_.page.vex = p.s16(2); break;   // SetViewportExt
      case 0x020F: st_.page.woy += p.s16(0), st_.page.wox += p.s16(2); break;  // OffsetWindowOrg
      case 0x0211: st_.page.voy += p.s16(0), st_.page.vox += p.s16(2); break;  // OffsetViewportOrg
      case 0x0410: ScaleExt(&st_.page.wex, &st_.page.wey, p.s16(6), p.s16(4), p.s16(2), p.s16(0)); break;
      case 0x0412: ScaleExt(&st_.page.vex, &st_.page.vey, p.s16(6), p.s16(4), p.s16(2), p.s16(0)); break;
      case 0x0103: SetMode(p.s16(0)); break;
      case 0x0201: SetBkColor(dc_, Colour(p.u32(0))); break;
      case 0x0209: SetTextColor(dc_, Colour(p.u32(0))); break;
      // Values out of range in this and the next mode records are skipped, so the DC keeps its
      // former setting.
      case 0x0102: if (p.u16(0) == TRANSPARENT || p.u16(0) == OPAQUE) SetBkMode(dc_, p.u16(0)); break;
      case 0x0104: if (p.u16(0) >= 1 && p.u16(0) <= 16) SetROP2(dc_, p.u16(0)); break;
      case 0x0106: if (p.u16(0) == 1 || p.u16(0) == 2) SetPolyFillMode(dc_, p.u16(0)); break;
      case 0x0107: if (p.u16(0) >= 1 && p.u16(0) <= 4) SetStretchBltMode(dc_, p.u16(0)); break;
      case 0x012E: SetTextAlign(dc_, p.u16(0) & TA_MASK); break;
      case 0x001E: good = Save(); break;
      case 0x0127: good = Restore(p.s16(0)); break;
      // The length is tested first, so a short record creates no half-read object.
      case 0x02FA: good = p.has(0, 10) && CreateWmf({Object::kPen, WmfPen(p, 0), {}, {}}); break;
      case 0x02FC: good = p.has(0, 8) && CreateWmf({Object::kBrush, {}, WmfBrush(p, 0), {}}); break;
      case 0x02FB: good = p.has(0, 18) && CreateWmf({Object::kFont, {}, {}, WmfFont(p)}); break;
      case 0x0142: case 0x01F9: {  // pattern brushes draw in a mid grey
        Object o{Object::kBrush, {}, {BS_SOLID, 0x808080, 0}, {}};
        good = CreateWmf(o);
        break;
      }
      // These objects aren't drawn with, but each must take a slot, or later handle numbers would
      // point at the wrong objects.
      case 0x00F7: case 0x06FF: case 0x06FE: case 0x02FD: good = CreateWmf({}); break;  // palette, region, bitmaps
      case 0x012D: good = p.has(0, 2) && SelectSlot(p.u16(0)); break;
      case 0x01F0:
        // Deleting an empty slot is harmless; a number past the table ends the playback.
        if (!p.has(0, 2) || p.u16(0) >= objects_.size()) good = false;
        else objects_[p.u16(0)].reset();
        break;
      case 0x0214: current_ = {double(p.s16(2)), double(p.s16(0))}; break;  // MoveTo
      case 0x0213: {                                                          // LineTo
        Pt to{double(p.s16(2)), double(p.s16(0))};
        // The position moves after the line is drawn, and neither happens when the record was too
        // short for the point.
        if (p.ok()) Shape({current_, to}, false), current_ = to;
        break;
      }
      case 0x0324: case 0x0325:  // Polygon, Polyline
        if (pointsAt(2, p.u16(0), &pts)) Shape(pts, function == 0x0324);
        break;
      case 0x0538: {  // PolyPolygon
        size_t polys = p.u16(0), total = 0;
        std::vector<int> counts;
        // Tested before the loop, so the counts are known to be there. Their sum then goes through
        // pointsAt, which ties it to the points really present.
        if (!p.has(2, polys * 2)) { good = false; break; }
        for (size_t i = 0; i < polys; ++i) counts.push_back(p.u16(2 + i * 2)), total += size_t(counts.back());
        if (pointsAt(2 + polys * 2, total, &pts) && polys) PolyPoly(pts, counts, true);
        break;
      }
      case 0x041B: case 0x0418: {  // Rectangle, Ellipse
        if (!p.has(0, 8)) { good = false; break; }
        RECT b = MapRect(p.s16(6), p.s16(4), p.s16(2), p.s16(0));
        Selection sel(*this);
        if (function == 0x041B) Rectangle(dc_, b.left, b.top, b.right, b.bottom);
        else Ellipse(dc_, b.left, b.top, b.right, b.bottom);
        break;
      }
      case 0x061C: {  // RoundRect
        if (!p.has(0, 12)) { good = false; break; }
        RECT b = MapRect(p.s16(10), p.s16(8), p.s16(6), p.s16(4));
        // The corner size is a length, not a position, so it is multiplied by the scale instead of
        // being mapped as a point.
        int cw = std::min(MaxLength(), Clamp(std::abs(p.s16(2)) * ScaleX()));
        int ch = std::min(MaxLength(), Clamp(std::abs(p.s16(0)) * ScaleY()));
        Selection sel(*this);
        RoundRect(dc_, b.left, b.top, b.right, b.bottom, cw, ch);
        break;
      }
      case 0x0817: case 0x081A: case 0x0830: {  // Arc, Pie, Chord
        if (!p.has(0, 16)) { good = false; break; }
        RECT b = MapRect(p.s16(14), p.s16(12), p.s16(10), p.s16(8));
        POINT s = MapPoint(p.s16(6), p.s16(4)), e = MapPoint(p.s16(2), p.s16(0));
        // A mirrored mapping reverses the sense of rotation. Swapping the ends keeps the same part
        // of the ellipse drawn.
        if (Flipped()) std::swap(s, e);
        Selection sel(*this);
        if (function == 0x0817) Arc(dc_, b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
        else if (function == 0x081A) Pie(dc_, b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
        else Chord(dc_, b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
        break;
      }
      case 0x041F: {  // SetPixel
        if (!p.has(0, 8)) { good = false; break; }
        POINT at = MapPoint(p.s16(6), p.s16(4));
        SetPixel(dc_, at.x, at.y, Colour(p.u32(0)));
        break;
      }
      case 0x0521: {  // TextOut
        // The text is padded to a whole word, and the position follows it: 5 characters take 6
        // bytes, so y is at 8 and x at 10.
        size_t n = p.u16(0), padded = (n + 1) & ~size_t(1);
        if (!p.has(2, padded + 4)) { good = false; break; }
        Text(p.s16(4 + padded), p.s16(2 + padded), 0, nullptr, std::string(reinterpret_cast<const char*>(p.at(2)), n));
        break;
      }
      case 0x0A32: {  // ExtTextOut
        if (!p.has(0, 8)) { good = false; break; }
        double y = p.s16(0), x = p.s16(2);
        size_t n = p.u16(4), options = p.u16(6), at = 8;
        RECT box{};
        bool withBox = options & (ETO_OPAQUE | ETO_CLIPPED);
        if (withBox) {
          if (!p.has(8, 8)) { good = false; break; }
          box = {p.s16(8), p.s16(10), p.s16(12), p.s16(14)};
          // The rectangle is present just when one of the two flags asks for it, so the text
          // starts at 16 with it and at 8 without.
          at = 16;
        }
        if (!p.has(at, n)) { good = false; break; }
        Text(x, y, UINT(options), withBox ? &box : nullptr, std::string(reinterpret_cast<const char*>(p.at(at)), n));
        break;
      }
      case 0x061D:  // PatBlt
        if (!p.has(0, 12)) { good = false; break; }
        Blit(p.s16(10), p.s16(8), p.s16(6), p.s16(4), p.u32(0));
        break;
      case 0x0F43: {  // StretchDIB
        if (!p.has(0, 22)) { good = false; break; }
        // Passed over without clearing good, so the records after it still play.
        if (p.u16(4) != DIB_RGB_COLORS) break;
        size_t info = 22, infoBytes = p.size() - info;
        DrawDib(p.s16(20), p.s16(18), p.s16(16), p.s16(14), p.s16(12), p.s16(10), p.s16(8), p.s16(6), p, info,
                infoBytes, kPacked, 0, p.u32(0));
        break;
      }
      case 0x0B41: case 0x0940: {  // DIBStretchBlt, DIBBitBlt
        const bool stretch = function == 0x0B41;
        const size_t plain = stretch ? 20 : 16;
        if (!p.has(0, plain)) { good = false; break; }
        // The form without a bitmap carries one unused word before the target size, so it is two
        // bytes longer than the fixed part, and the target fields sit at 14 or 10.
        if (p.size() <= plain + 2) {  // no bitmap: a pattern blit with the brush
          const size_t d = stretch ? 14 : 10;
          if (!p.has(0, d + 8)) { good = false; break; }
          Blit(p.s16(d + 6), p.s16(d + 4), p.s16(d + 2), p.s16(d), p.u32(0));
          break;
        }
        int xs = p.s16(stretch ? 10 : 6), ys = p.s16(stretch ? 8 : 4);
        double dh = p.s16(stretch ? 12 : 8), dw = p.s16(stretch ? 14 : 10);
        double dyy = p.s16(stretch ? 16 : 12), dxx = p.s16(stretch ? 18 : 14);
        // The plain blit has no source size of its own; the target size in logical units is used
        // as the source size in pixels.
        int ws = stretch ? p.s16(6) : int(dw), hs = stretch ? p.s16(4) : int(dh);
        size_t info = plain, infoBytes = p.size() - info;
        // The packed DIB's pixels follow its header and colours; DrawDib checks the sizes.
        DrawDib(dxx, dyy, dw, dh, xs, ys, ws, hs, p, info, infoBytes, kPacked, 0, p.u32(0));
        break;
      }
      case 0x0D33: {  // SetDIBitsToDevice: only whole bitmaps
        if (!p.has(0, 18)) { good = false; break; }
        // A start line other than 0 means a partial bitmap, which is skipped.
        if (p.u16(0) != DIB_RGB_COLORS || p.u16(4) != 0) break;
        double h = p.s16(10), w = p.s16(12);
        size_t info = 18, infoBytes = p.size() - info;
        DrawDib(p.s16(16), p.s16(14), w, h, p.s16(8), p.s16(6), int(w), int(h), p, info, infoBytes, kPacked, 0,
                SRCCOPY);
        break;
      }
      case 0x0416: case 0x0415: {  // IntersectClipRect, ExcludeClipRect
        if (!p.has(0, 8)) { good = false; break; }
        RECT b = MapRect(p.s16(6), p.s16(4), p.s16(2), p.s16(0));
        if (function == 0x0416) IntersectClipRect(dc_, b.left, b.top, b.right, b.bottom);
        else ExcludeClipRect(dc_, b.left, b.top, b.right, b.bottom);
        break;
      }
      default: break;  // palettes, escapes and the rest are passed over
    }
    // The one place where a bad record takes effect. Finish then returns success with the picture
    // so far, unless error_ is set.
    if (error_ != ImgError::None || !good || !p.ok()) return Finish(status);
    // Moves by the stated length, whatever the case read, so unknown or partly read records don't
    // upset the walk.
    r.seek(start + size_t(words) * 2);
  }
  return Fail(status, ImgError::Truncated, "metafile ends without its last record");
}

// ---- EMF ------------------------------------------------------------------------------

bool FiniteXform(const Params& p, size_t at, Xform* x) {
  double v[6];
  for (int i = 0; i < 6; ++i) {
    v[i] = p.f32(at + size_t(i) * 4);
    // The bound of 1e7 also keeps a single matrix from throwing points far out of range. On this
    // return *x is left untouched.
    if (!std::isfinite(v[i]) || std::fabs(v[i]) > 1e7) return false;
  }
  *x = {v[0], v[1], v[2], v[3], v[4], v[5]};
  // Missing numbers read as 0 and pass the test above, so a short record shows up here.
  return p.ok();
}

std::string TextOfUtf16(const Params& p, size_t at, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    unsigned c = p.u16(at + i * 2);
    // Gives one byte for each 16-bit unit, so the length stays n: 0x00E9 is kept as byte 0xE9, and
    // 0x20AC becomes a question mark.
    s.push_back(c < 0x100 ? char(c) : '?');
  }
  return s;
}

// The header gives the reference device, the picture's frame and the number of handles. The
// mapping then runs in reference pixels, and fsx_, fsy_, fox_ and foy_ fit the frame to the output
// at the very end.
bool Player::PlayEmf(const uint8_t* data, size_t size, ImgStatus* status) {
  const Params head(data, size);
  // The size test stands first and covers the fixed header fields read below, up to offset 88.
  if (size < 88 || head.u32(0) != 1 || head.u32(40) != 0x464D4520)
    return Fail(status, ImgError::Unsupported, "not an enhanced metafile");
  const uint32_t headSize = head.u32(4);
  if (headSize < 88 || headSize > size || headSize % 4) return Fail(status, ImgError::Corrupt, "metafile header damaged");
  const double devW = head.s32(72), devH = head.s32(76), mmW = head.s32(80), mmH = head.s32(84);
  // A device 1920 pixels and 480 mm wide gives 4 pixels per mm. A zero or negative size keeps the
  // 96 dpi default.
  if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0) pxPerMmX_ = devW / mmW, pxPerMmY_ = devH / mmH;
  // The frame (0.01 mm) in reference pixels fills the output; without one, the bounds.
  double l = head.s32(24) * pxPerMmX_ / 100, t = head.s32(28) * pxPerMmY_ / 100;
  double r = head.s32(32) * pxPerMmX_ / 100, b = head.s32(36) * pxPerMmY_ / 100;
  // The bounds include their last pixel, hence the + 1: bounds 0 to 99 are 100 pixels wide.
  if (r <= l || b <= t) l = head.s32(8), t = head.s32(12), r = head.s32(16) + 1.0, b = head.s32(20) + 1.0;
  if (r <= l || b <= t) return Fail(status, ImgError::Corrupt, "metafile of no size");
  // A frame from 100 to 500 on an 800 pixel output gives a scale of 2 and an offset of -200, so
  // 100 lands on 0 and 500 on 800.
  fsx_ = outW_ / (r - l), fsy_ = outH_ / (b - t), fox_ = -l * fsx_, foy_ = -t * fsy_;
  objects_.assign(head.u16(56), std::nullopt);

  size_t at = headSize;
  // at never passes size, because a record's length is checked against the rest before it is
  // added; the subtraction can't wrap.
  while (size - at >= 8) {
    const uint32_t type = head.u32(at), bytes = head.u32(at + 4);
    // Eight bytes are the type and size fields. A smaller length, zero above all, would keep the
    // loop on the same record.
    if (bytes < 8 || bytes % 4 || bytes > size - at)
      return Fail(status, ImgError::Corrupt, "metafile record of %u bytes at %zu", bytes, at);
    if (type == 14) return Finish(status);  // EOF
    // The view starts after type and size, so offsets here are 8 less than those counted from the
    // start of the record.
    const Params p(data + at + 8, bytes - 8);
    bool good = true;
    std::vector<Pt> pts;
    auto points = [&](size_t from, size_t count, bool wide, std::vector<Pt>* out) {
      const size_t each = wide ? 8 : 4;
      // Same contract as pointsAt for WMF: false means good is already cleared. Points take 8
      // bytes in the 32-bit records and 4 in the 16-bit ones.
      if (count > kMaxPoints || !p.has(from, count * each)) return good = false;
      out->clear();
      for (size_t i = 0; i < count; ++i) {
        size_t o = from + i * each;
        out->push_back(wide ? Pt{double(p.s32(o)), double(p.s32(o + 4))} : Pt{double(p.s16(o)), double(p.s16(o + 2))});
      }
      return true;
    };
    auto box = [&](size_t o) { return MapRect(p.s32(o), p.s32(o + 4), p.s32(o + 8), p.s32(o + 12)); };
    switch (type) {
      case 3: case 4: case 86: case 87:  // Polygon, Polyline (32 and 16 bit)
        // Record types below 10 hold 32-bit points; the matching types from 85 up hold 16-bit
        // ones. The first 16 bytes are the bounds, which aren't used.
        if (points(20, p.u32(16), type < 10, &pts)) Shape(pts, type == 3 || type == 86);
        break;
      case 2: case 85: case 5: case 88:  // PolyBezier, PolyBezierTo
        if (points(20, p.u32(16), type < 10, &pts)) Bezier(pts, type == 5 || type == 88);
        break;
      case 6: case 89: {  // PolylineTo
        if (!points(20, p.u32(16), type < 10, &pts)) break;
        // Puts the current position in front as the start. An empty list then leaves just that
        // point, and the position stays where it was.
        pts.insert(pts.begin(), current_);
        Shape(pts, false);
        current_ = pts.back();
        break;
      }
      case 7: case 8: case 90: case 91: {  // PolyPolyline, PolyPolygon
        size_t polys = p.u32(16), total = p.u32(20), sum = 0;
        if (polys > kMaxPoints || !p.has(24, polys * 4)) { good = false; break; }
        std::vector<int> counts;
        for (size_t i = 0; i < polys; ++i) {
          uint32_t c = p.u32(24 + i * 4);
          // Bounded one by one so that the cast to int holds its value and the sum can't wrap.
          if (c > kMaxPoints) { good = false; break; }
          counts.push_back(int(c)), sum += c;
        }
        // The stated total sizes the point list and the counts drive the drawing, so they must
        // agree exactly. The break in the loop above leaves just the loop, which is why good is
        // tested again.
        if (!good || sum != total) { good = false; break; }
        if (points(24 + polys * 4, total, type < 10, &pts) && polys) PolyPoly(pts, counts, type == 8 || type == 91);
        break;
      }
      case 9: st_.page.wex = p.s32(0), st_.page.wey = p.s32(4); break;
      case 10: st_.page.wox = p.s32(0), st_.page.woy = p.s32(4); break;
      case 11: st_.page.vex = p.s32(0), st_.page.vey = p.s32(4); break;
      case 12: st_.page.vox = p.s32(0), st_.page.voy = p.s32(4); break;
      case 31: ScaleExt(&st_.page.vex, &st_.page.vey, p.s32(0), p.s32(4), p.s32(8), p.s32(12)); break;
      case 32: ScaleExt(&st_.page.wex, &st_.page.wey, p.s32(0), p.s32(4), p.s32(8), p.s32(12)); break;
      case 17: SetMode(p.s32(0)); break;
      case 18: if (p.u32(0) == TRANSPARENT || p.u32(0) == OPAQUE) SetBkMode(dc_, int(p.u32(0))); break;
      case 19: if (p.u32(0) == 1 || p.u32(0) == 2) SetPolyFillMode(dc_, int(p.u32(0))); break;
      case 20: if (p.u32(0) >= 1 && p.u32(0) <= 16) SetROP2(dc_, int(p.u32(0))); break;
      case 21: if (p.u32(0) >= 1 && p.u32(0) <= 4) SetStretchBltMode(dc_, int(p.u32(0))); break;
      case 22: SetTextAlign(dc_, p.u32(0) & TA_MASK); break;
      case 24: SetTextColor(dc_, Colour(p.u32(0))); break;
      case 25: SetBkColor(dc_, Colour(p.u32(0))); break;
      case 27: current_ = {double(p.s32(0)), double(p.s32(4))}; break;  // MoveToEx
      case 54: {                                                          // LineTo
        Pt to{double(p.s32(0)), double(p.s32(4))};
        if (p.ok()) Shape({current_, to}, false), current_ = to;
        break;
      }
      case 15: {  // SetPixelV
        POINT q = MapPoint(p.s32(0), p.s32(4));
        if (p.ok()) SetPixel(dc_, q.x, q.y, Colour(p.u32(8)));
        break;
      }
      case 29: case 30: {  // ExcludeClipRect, IntersectClipRect
        RECT c = box(0);
        if (!p.ok()) break;
        if (type == 30) IntersectClipRect(dc_, c.left, c.top, c.right, c.bottom);
        else ExcludeClipRect(dc_, c.left, c.top, c.right, c.bottom);
        break;
      }
      case 33: good = Save(); break;
      case 34: good = Restore(p.s32(0)); break;
      case 35: {  // SetWorldTransform
        Xform x;
        if (FiniteXform(p, 0, &x)) st_.world = x;
        else good = false;
        break;
      }
      case 36: {  // ModifyWorldTransform
        Xform x;
        if (!FiniteXform(p, 0, &x)) { good = false; break; }
        switch (p.u32(24)) {
          case 1: st_.world = {}; break;
          // Mode 2 applies the new matrix before the current one, mode 3 after it. With a current
          // move by 10 and a new doubling, x = 3 goes to 16 in mode 2 and to 26 in mode 3.
          case 2: st_.world = x.then(st_.world); break;
          case 3: st_.world = st_.world.then(x); break;
          case 4: st_.world = x; break;
          default: break;
        }
        break;
      }
      case 37: {  // SelectObject
        uint32_t ih = p.u32(0);
        // The top bit marks a stock object; the remaining bits are its number. Without it the
        // handle is a slot of the table.
        good = (ih & 0x80000000u) ? SelectStock(ih & 0x7FFFFFFFu) : SelectSlot(ih);
        break;
      }
      case 40: {  // DeleteObject
        uint32_t ih = p.u32(0);
        // Deleting a stock object does nothing, as in the GDI.
        if (ih & 0x80000000u) break;
        if (ih == 0 || ih >= objects_.size()) good = false;
        else objects_[ih].reset();
        break;
      }
      case 38: {  // CreatePen
        if (!p.has(0, 20)) { good = false; break; }
        Pen pen{int(p.u32(4)), double(std::abs(p.s32(8))), false, Colour(p.u32(16))};
        pen.cosmetic = pen.width == 0;
        good = Create(p.u32(0), {Object::kPen, pen, {}, {}});
        break;
      }
      case 95: {  // ExtCreatePen
        if (!p.has(0, 40)) { good = false; break; }
        uint32_t style = p.u32(20);
        // A width beyond the signed range counts as 0. The type bits tell cosmetic pens, which
        // ignore the width, from geometric ones, which scale with the picture.
        Pen pen{int(style), double(p.u32(24) > 0x7FFFFFFF ? 0 : p.u32(24)), (style & PS_TYPE_MASK) == 0,
                Colour(p.u32(32))};
        // A pen whose brush is hollow leaves no mark, so it becomes the null pen style.
        if (p.u32(28) == BS_NULL) pen.style = PS_NULL;
        good = Create(p.u32(0), {Object::kPen, pen, {}, {}});
        break;
      }
      case 39: {  // CreateBrushIndirect
        if (!p.has(0, 16)) { good = false; break; }
        // Limited while still unsigned, so a huge value can't turn negative in the cast.
        Brush brush{int(p.u32(4)), Colour(p.u32(8)), int(std::min<uint32_t>(p.u32(12), 5))};
        good = Create(p.u32(0), {Object::kBrush, {}, brush, {}});
        break;
      }
      case 93: case 94:  // pattern brushes draw in a mid grey
        good = p.has(0, 4) && Create(p.u32(0), {Object::kBrush, {}, {BS_SOLID, 0x808080, 0}, {}});
        break;
      case 49:  // CreatePalette
        // Kept as an empty kOther object, so selecting or deleting this handle later doesn't end
        // the playback.
        good = p.has(0, 4) && Create(p.u32(0), {});
        break;
      case 82: {  // ExtCreateFontIndirectW
        if (!p.has(0, 4 + 92)) { good = false; break; }
        LOGFONT lf{};
        lf.lfHeight = p.s32(4), lf.lfWidth = p.s32(8), lf.lfEscapement = p.s32(12), lf.lfOrientation = p.s32(16);
        lf.lfWeight = std::clamp<int32_t>(p.s32(20), 0, 1000);
        const uint8_t* f = p.at(24);
        lf.lfItalic = f[0], lf.lfUnderline = f[1], lf.lfStrikeOut = f[2], lf.lfCharSet = f[3];
        lf.lfOutPrecision = f[4], lf.lfClipPrecision = f[5], lf.lfQuality = f[6], lf.lfPitchAndFamily = f[7];
        std::string face = TextOfUtf16(p, 32, 32);
        // Copies at most one byte less than the array holds; lf began as zeros, so the name stays
        // terminated.
        std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        good = Create(p.u32(0), {Object::kFont, {}, {}, lf});
        break;
      }
      case 42: case 43: {  // Ellipse, Rectangle
        RECT c = box(0);
        // box() has no check of its own; a short record gives zeros, and this stops them from
        // being drawn.
        if (!p.ok()) break;
        Selection sel(*this);
        if (type == 42) Ellipse(dc_, c.left, c.top, c.right, c.bottom);
        else Rectangle(dc_, c.left, c.top, c.right, c.bottom);
        break;
      }
      case 44: {  // RoundRect
        RECT c = box(0);
        int cw = std::min(MaxLength(), Clamp(std::abs(double(p.s32(16))) * ScaleX()));
        int ch = std::min(MaxLength(), Clamp(std::abs(double(p.s32(20))) * ScaleY()));
        if (!p.ok()) break;
        Selection sel(*this);
        RoundRect(dc_, c.left, c.top, c.right, c.bottom, cw, ch);
        break;
      }
      case 45: case 46: case 47: case 55: {  // Arc, Chord, Pie, ArcTo
        RECT c = box(0);
        POINT s = MapPoint(p.s32(16), p.s32(20)), e = MapPoint(p.s32(24), p.s32(28));
        if (!p.ok()) break;
        if (Flipped()) std::swap(s, e);
        Selection sel(*this);
        if (type == 45 || type == 55) Arc(dc_, c.left, c.top, c.right, c.bottom, s.x, s.y, e.x, e.y);
        else if (type == 46) Chord(dc_, c.left, c.top, c.right, c.bottom, s.x, s.y, e.x, e.y);
        else Pie(dc_, c.left, c.top, c.right, c.bottom, s.x, s.y, e.x, e.y);
        break;
      }
      // The DC itself gathers the path: between begin and end, the shape calls add their already
      // mapped outlines to it instead of painting.
      case 59: BeginPath(dc_); break;
      case 60: EndPath(dc_); break;
      case 61: CloseFigure(dc_); break;
      case 68: AbortPath(dc_); break;
      case 62: case 63: case 64: {  // FillPath, StrokeAndFillPath, StrokePath
        // The path holds geometry alone. The pen and brush are those selected now, when it is
        // painted.
        Selection sel(*this);
        if (type == 62) FillPath(dc_);
        else if (type == 63) StrokeAndFillPath(dc_);
        else StrokePath(dc_);
        break;
      }
      case 83: case 84: {  // ExtTextOutA, ExtTextOutW
        if (!p.has(0, 68)) { good = false; break; }
        double x = p.s32(28), y = p.s32(32);
        size_t n = p.u32(36), off = p.u32(40);
        UINT options = p.u32(44);
        RECT c{p.s32(48), p.s32(52), p.s32(56), p.s32(60)};
        // Stored offsets count from the start of the record, so 8 is the least that lies in p, and
        // a smaller one would wrap in the subtraction. n is bounded before it is doubled for
        // 16-bit text.
        if (off < 8 || n > kMaxPoints || !p.has(off - 8, n * (type == 84 ? 2 : 1))) { good = false; break; }
        std::string text = type == 84 ? TextOfUtf16(p, off - 8, n)
                                      : std::string(reinterpret_cast<const char*>(p.at(off - 8)), n);
        // An empty rectangle is treated as none, and Text then drops the clip and fill flags.
        bool withBox = (options & (ETO_OPAQUE | ETO_CLIPPED)) && c.right > c.left && c.bottom > c.top;
        Text(x, y, options, withBox ? &c : nullptr, text);
        break;
      }
      case 81: {  // StretchDIBits
        if (!p.has(0, 72)) { good = false; break; }
        if (p.u32(56) != DIB_RGB_COLORS) break;
        size_t offBmi = p.u32(40), cbBmi = p.u32(44), offBits = p.u32(48), cbBits = p.u32(52);
        // Both offsets are rebased by 8 below, so smaller ones are refused here. DrawDib checks
        // that the two ranges lie inside the record.
        if (offBmi < 8 || offBits < 8) { good = false; break; }
        DrawDib(p.s32(16), p.s32(20), p.s32(64), p.s32(68), p.s32(24), p.s32(28), p.s32(32), p.s32(36), p,
                offBmi - 8, cbBmi, offBits - 8, cbBits, p.u32(60));
        break;
      }
      case 80: {  // SetDIBitsToDevice: only whole bitmaps
        if (!p.has(0, 68)) { good = false; break; }
        // As in the WMF case, a bitmap sent in strips (start line not 0) is skipped and the
        // playback goes on.
        if (p.u32(56) != DIB_RGB_COLORS || p.u32(60) != 0) break;
        size_t offBmi = p.u32(40), cbBmi = p.u32(44), offBits = p.u32(48), cbBits = p.u32(52);
        if (offBmi < 8 || offBits < 8) { good = false; break; }
        double w = p.s32(32), h = p.s32(36);
        DrawDib(p.s32(16), p.s32(20), w, h, p.s32(24), p.s32(28), int(w), int(h), p, offBmi - 8, cbBmi, offBits - 8,
                cbBits, SRCCOPY);
        break;
      }
      case 76: case 77: {  // BitBlt, StretchBlt
        const bool stretch = type == 77;
        // The stretching form has two more fields at the end, the source width and height.
        if (!p.has(0, stretch ? 100 : 92)) { good = false; break; }
        double x = p.s32(16), y = p.s32(20), w = p.s32(24), h = p.s32(28);
        DWORD rop = p.u32(32);
        size_t offBmi = p.u32(76), cbBmi = p.u32(80), offBits = p.u32(84), cbBits = p.u32(88);
        // No bitmap in the record: the operation works on the picture and the brush alone.
        if (cbBmi == 0) {
          Blit(x, y, w, h, rop);
          break;
        }
        if (p.u32(72) != DIB_RGB_COLORS) break;
        if (offBmi < 8 || offBits < 8) { good = false; break; }
        int ws = stretch ? p.s32(92) : int(w), hs = stretch ? p.s32(96) : int(h);
        DrawDib(x, y, w, h, p.s32(36), p.s32(40), ws, hs, p, offBmi - 8, cbBmi, offBits - 8, cbBits, rop);
        break;
      }
      default: break;  // comments, palettes, clip paths and the rest are passed over
    }
    // Broken parameters end the playback here with what was drawn, whereas a broken record length
    // above is reported as an error.
    if (error_ != ImgError::None || !good || !p.ok()) return Finish(status);
    at += bytes;
  }
  return Fail(status, ImgError::Truncated, "metafile ends without its last record");
}

}  // namespace

// Checks the target, plays the file onto a white bitmap in a memory DC, then copies the pixels out
// as RGB. out is emptied at the start and again on failure, so a failed call leaves no partial
// picture.
bool ImgReadWmf(const ImgSource& src, int outWidth, int outHeight, RgbImage* out, ImgStatus* status) {
  if (!out) return Fail(status, ImgError::BadArgument, "no output image");
  *out = RgbImage();
  if (outWidth <= 0 || outHeight <= 0 || outWidth > kImgMaxDimension || outHeight > kImgMaxDimension)
    return Fail(status, ImgError::BadArgument, "metafile target size %d x %d", outWidth, outHeight);
  // The limit is 67,108,864 pixels: 8192 x 8192 just passes. The product is taken in 64 bits.
  if (int64_t(outWidth) * outHeight > int64_t(64) << 20)
    return Fail(status, ImgError::TooLarge, "metafile target size %d x %d", outWidth, outHeight);
  const uint8_t* data = src.data();
  const size_t size = src.size();
  // An EMF opens with record type 1 and has its signature at offset 40. Files too short for that,
  // or without it, go to PlayWmf, which does its own header check.
  const bool enhanced = size >= 44 && data[0] == 1 && data[1] == 0 && data[2] == 0 && data[3] == 0 &&
                        std::memcmp(data + 40, " EMF", 4) == 0;

  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = dc ? CreateCompatibleBitmap(dc, outWidth, outHeight) : nullptr;
  if (!bitmap) {
    // The bitmap is null here either way; the DC may exist and must be released.
    if (dc) DeleteDC(dc);
    return Fail(status, ImgError::TooLarge, "no room for a %d x %d picture", outWidth, outHeight);
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  // The memory bitmap has no defined content of its own, and metafiles draw just their marks, so
  // the paper is painted white first.
  PatBlt(dc, 0, 0, outWidth, outHeight, WHITENESS);
  // The default until a record sets another mode: when a bitmap shrinks, surplus rows and columns
  // are dropped rather than combined with the others.
  SetStretchBltMode(dc, COLORONCOLOR);
  bool ok;
  {
    Player player(dc, outWidth, outHeight);
    ok = enhanced ? player.PlayEmf(data, size, status) : player.PlayWmf(data, size, status);
  }
  // The bitmap must leave the DC before DeleteObject can free it below.
  SelectObject(dc, old);
  if (ok) {
    GdiSurface* s = GdiSurfaceOfBitmap(bitmap);
    ok = s && s->bits && ImgAllocate(out, outWidth, outHeight, status);
    if (ok)
      for (int y = 0; y < outHeight; ++y) {
        // The stride counts 32-bit pixels, since it is added to a uint32_t pointer. The product is
        // widened first to avoid int overflow.
        const uint32_t* from = s->bits + ptrdiff_t(y) * s->stride;
        uint8_t* to = out->row(y);
        // A surface pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
        // 0x00336699 is written as the bytes 0x33, 0x66, 0x99.
        for (int x = 0; x < outWidth; ++x)
          to[x * 3] = uint8_t(from[x] >> 16), to[x * 3 + 1] = uint8_t(from[x] >> 8), to[x * 3 + 2] = uint8_t(from[x]);
      }
  }
  // Reached on success and on failure alike, so both handles are released on each path that
  // created them.
  DeleteObject(bitmap);
  DeleteDC(dc);
  if (!ok) *out = RgbImage();
  return ok;
}
