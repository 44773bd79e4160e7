// Block transfers: PatBlt, BitBlt, StretchBlt and the DIB blits, under ternary raster ops.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/gdi_internal.h"

namespace gdi {
namespace {

// The truth table of a ternary op over P = 0xF0, S = 0xCC, D = 0xAA.
inline uint32_t rop3(unsigned code, uint32_t p, uint32_t s, uint32_t d) {
  // These common codes are shortcuts; the loop below would give the same values.
  switch (code) {
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFFu;
    case 0xCC: return s;
    case 0x66: return s ^ d;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0xF0: return p;
    case 0x5A: return p ^ d;
    case 0x55: return ~d;
    case 0x33: return ~s;
    default: break;
  }
  uint32_t r = 0;
  // Each set bit i of the code adds the places where P, S and D spell i in binary. SRCAND, 0x88,
  // has bits 3 and 7: (~p & s & d) | (p & s & d), which is s & d.
  for (unsigned i = 0; i < 8; ++i) {
    if (!((code >> i) & 1)) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r;
}

// Compares the table entries that differ only in S; if each pair agrees, the source has no effect.
// 0xCC gives 0x33, so it uses the source; 0x5A gives 0x4C & 0x33 = 0, so it does not.
inline bool usesSource(unsigned code) { return (((code >> 2) ^ code) & 0x33) != 0; }
inline bool usesPattern(unsigned code) { return (((code >> 4) ^ code) & 0x0F) != 0; }

// C++ remainders take the sign of the dividend: -1 % 8 is -1, which becomes 7 here, so a pattern
// goes on evenly to the left of and above its origin.
inline int floorMod(int64_t a, int m) {
  int r = int(a % m);
  return r < 0 ? r + m : r;
}

// The brush colour at a device pixel; false where a hatch leaves the background alone.
inline bool patternAt(const Ink& ink, int x, int y, uint32_t& c) {
  if (!ink.pattern) { c = ink.color; return true; }
  // The tile is anchored at the ink's origin and not at the blit's corner, so neighbouring fills
  // join without a seam.
  c = ink.pat[floorMod(int64_t(y) - ink.orgY, ink.patH) * ink.patW + floorMod(int64_t(x) - ink.orgX, ink.patW)];
  return (c >> 24) != 0;
}

}  // namespace

// The common end of all the blits. Rectangles arrive in device coordinates with positive sizes,
// and mirroring is passed separately as flipX and flipY. The visible source pixels go into buf
// first, with valid marking those that exist, and a second pass combines them with brush and
// destination.
void stretchCopy(DcObj* dc, int dx, int dy, int dw, int dh, const GdiSurface& src, int sx, int sy, int sw, int sh,
                 bool flipX, bool flipY, DWORD rop, bool mono) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  unsigned code = (rop >> 16) & 0xFF;
  bool needSrc = usesSource(code);
  // Ops without a source skip this test, which is how PatBlt can pass an empty surface.
  if (needSrc && (!src.bits || src.width <= 0 || src.height <= 0)) return;
  if (dc->type == DcType::Meta) {
    // The source pixels are kept by value: the part of the source rectangle that exists.
    auto img = std::make_shared<DibImage>();
    int ax = 0, ay = 0;
    if (needSrc) {
      // With sx = -3, sw = 12 and a source 16 wide, columns 0..8 are kept. Replay then passes sx -
      // ax = -3, so the missing columns stay missing and the scale does not change.
      ax = std::clamp(sx, 0, src.width);
      ay = std::clamp(sy, 0, src.height);
      int bx = int(std::clamp<int64_t>(int64_t(sx) + sw, 0, src.width));
      int by = int(std::clamp<int64_t>(int64_t(sy) + sh, 0, src.height));
      img->width = bx - ax;
      img->height = by - ay;
      if (img->width <= 0 || img->height <= 0) return;
      img->pixels.resize(size_t(img->width) * size_t(img->height));
      for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x)
          img->pixels[size_t(y) * size_t(img->width) + size_t(x)] = src.bits[ptrdiff_t(ay + y) * src.stride + ax + x];
    }
    // The lambda holds the shared image, so the record still works after the source has changed or
    // been deleted. Playback calls stretchCopy again for the target DC, with the rectangle mapped
    // by the playback transform.
    metaRecord(dc, [=](DcObj* t, const MetaXform& m) {
      RECT r = m.rect(RECT{dx, dy, dx + dw, dy + dh});
      if (!t) return;
      GdiSurface s = img->surface();
      stretchCopy(t, r.left, r.top, r.right - r.left, r.bottom - r.top, s, sx - ax, sy - ay, sw, sh, flipX, flipY, rop,
                  mono);
    });
    return;
  }
  Painter p(dc);
  if (!p.ok()) return;
  Ink pat;
  if (usesPattern(code)) {
    pat = brushInk(dc, currentBrush(dc), R2_COPYPEN);
    if (pat.none) pat.color = 0xFF000000u;  // a hollow brush behaves as black here
    pat.none = false;
  }
  uint32_t fg = pixelOf(dc->st.textColor), bg = pixelOf(dc->st.bkColor);
  // At equal sizes there is nothing to filter, so the nearest pixel path gives exact copies.
  bool halftone = dc->st.stretchMode == HALFTONE && (sw != dw || sh != dh);
  // Source pixels are read before any is written: the source may be this surface.
  const RECT& box = p.clipBox();
  // Cutting to the clip box first keeps the buffers as small as the visible part; 64-bit sums keep
  // a far-off rectangle from overflowing.
  int64_t y0 = std::max<int64_t>(dy, box.top), y1 = std::min<int64_t>(int64_t(dy) + dh, box.bottom);
  int64_t x0 = std::max<int64_t>(dx, box.left), x1 = std::min<int64_t>(int64_t(dx) + dw, box.right);
  if (y0 >= y1 || x0 >= x1) return;
  int cw = int(x1 - x0), ch = int(y1 - y0);
  std::vector<uint32_t> buf;
  std::vector<uint8_t> valid;
  // A copy at its own size and orientation (every plain BitBlt) maps each pixel to the pixel at
  // the same offset: rows of the source are taken whole.
  const bool identity = !halftone && !flipX && !flipY && sw == dw && sh == dh;
  if (needSrc && identity) {
    buf.assign(size_t(cw) * size_t(ch), 0);
    valid.assign(size_t(cw) * size_t(ch), 0);
    const int64_t shiftX = int64_t(sx) + x0 - dx;  // the source column of the box's first column
    // The columns of the box that the source can fill. With shiftX = -3, cw = 12 and a source 16
    // wide, first is 3 and last is 12.
    const int64_t first = std::max<int64_t>(0, -shiftX), last = std::min<int64_t>(cw, src.width - shiftX);
    for (int j = 0; j < ch && first < last; ++j) {
      const int64_t qy = int64_t(sy) + y0 + j - dy;
      // Rows the source lacks stay marked invalid, so the destination keeps its pixels there.
      if (qy < 0 || qy >= src.height) continue;
      const size_t at = size_t(j) * size_t(cw) + size_t(first);
      std::memcpy(&buf[at], &src.bits[ptrdiff_t(qy) * src.stride + ptrdiff_t(shiftX + first)],
                  size_t(last - first) * sizeof(uint32_t));
      std::memset(&valid[at], 1, size_t(last - first));
      // Monochrome sources take the DC's colours: white becomes the background colour and black
      // the text colour.
      if (mono)
        for (size_t k = at; k < at + size_t(last - first); ++k) buf[k] = (buf[k] & 0xFFFFFF) ? bg : fg;
    }
  } else if (needSrc) {
    buf.assign(size_t(cw) * size_t(ch), 0);
    valid.assign(size_t(cw) * size_t(ch), 0);
    for (int j = 0; j < ch; ++j) {
      int64_t ry = y0 + j - dy;  // 0..dh-1
      // Mirrored within the full destination height, not the clipped part, so clipping does not
      // shift the picture.
      if (flipY) ry = dh - 1 - ry;
      for (int i = 0; i < cw; ++i) {
        int64_t rx = x0 + i - dx;
        if (flipX) rx = dw - 1 - rx;
        uint32_t c = 0;
        bool ok = false;
        if (!halftone) {
          // Samples at the centre of each destination pixel: sw = 2 and dw = 4 give source columns
          // 0, 0, 1, 1.
          int64_t qx = sx + (2 * rx + 1) * sw / (2 * int64_t(dw)), qy = sy + (2 * ry + 1) * sh / (2 * int64_t(dh));
          if (qx >= 0 && qy >= 0 && qx < src.width && qy < src.height) {
            c = src.bits[ptrdiff_t(qy) * src.stride + ptrdiff_t(qx)];
            ok = true;
          }
        } else {
          // Box filter when shrinking, bilinear when enlarging.
          double fx0 = sx + double(rx) * sw / dw, fx1 = sx + double(rx + 1) * sw / dw;
          double fy0 = sy + double(ry) * sh / dh, fy1 = sy + double(ry + 1) * sh / dh;
          double acc[3] = {0, 0, 0}, wsum = 0;
          auto sample = [&](int64_t qx, int64_t qy, double wgt) {
            // Samples beyond an edge repeat the edge pixel, so borders are not darkened.
            qx = std::clamp<int64_t>(qx, 0, src.width - 1);
            qy = std::clamp<int64_t>(qy, 0, src.height - 1);
            uint32_t v = src.bits[ptrdiff_t(qy) * src.stride + ptrdiff_t(qx)];
            acc[0] += wgt * ((v >> 16) & 0xFF);
            acc[1] += wgt * ((v >> 8) & 0xFF);
            acc[2] += wgt * (v & 0xFF);
            wsum += wgt;
          };
          double cxs = (fx0 + fx1) / 2 - 0.5, cys = (fy0 + fy1) / 2 - 0.5;
          // Pixels centred outside the source are left invalid, as in the nearest pixel path.
          if (cxs < -0.5 || cys < -0.5 || cxs > src.width - 0.5 || cys > src.height - 0.5) continue;
          if (fx1 - fx0 > 1 || fy1 - fy0 > 1) {
            // The range is at least one pixel wide, so wsum cannot end at zero.
            int64_t ax = int64_t(std::floor(fx0)), bx = std::max<int64_t>(ax + 1, int64_t(std::ceil(fx1)));
            int64_t ay = int64_t(std::floor(fy0)), by = std::max<int64_t>(ay + 1, int64_t(std::ceil(fy1)));
            // At most 64 x 64 samples are taken for a pixel, which bounds the work under extreme
            // shrinking.
            for (int64_t qy = ay; qy < by && qy - ay < 64; ++qy)
              for (int64_t qx = ax; qx < bx && qx - ax < 64; ++qx) sample(qx, qy, 1.0);
          } else {
            int64_t ax = int64_t(std::floor(cxs)), ay = int64_t(std::floor(cys));
            // Sample centres lie half a pixel in, hence the -0.5 above. A centre of 2.25 mixes
            // columns 2 and 3 with weights 0.75 and 0.25.
            double tx = cxs - ax, ty = cys - ay;
            sample(ax, ay, (1 - tx) * (1 - ty));
            sample(ax + 1, ay, tx * (1 - ty));
            sample(ax, ay + 1, (1 - tx) * ty);
            sample(ax + 1, ay + 1, tx * ty);
          }
          if (wsum > 0) {
            auto ch8 = [&](double v) { return uint32_t(std::clamp(std::lround(v / wsum), 0L, 255L)); };
            c = 0xFF000000u | (ch8(acc[0]) << 16) | (ch8(acc[1]) << 8) | ch8(acc[2]);
            ok = true;
          }
        }
        if (ok && mono) c = (c & 0xFFFFFF) ? bg : fg;
        buf[size_t(j) * size_t(cw) + size_t(i)] = c;
        valid[size_t(j) * size_t(cw) + size_t(i)] = ok;
      }
    }
  }
  const bool plainCopy = code == 0xCC;  // SRCCOPY: the source pixel, opaque
  for (int j = 0; j < ch; ++j) {
    int y = int(y0) + j;
    p.clipped(y, int(x0), int(x1), [&](uint32_t* row, int a, int b) {
      if (plainCopy) {
        for (int x = a; x < b; ++x) {
          size_t k = size_t(j) * size_t(cw) + size_t(x - x0);
          if (valid[k]) row[x] = buf[k] | 0xFF000000u;
        }
        return;
      }
      for (int x = a; x < b; ++x) {
        size_t k = size_t(j) * size_t(cw) + size_t(x - x0);
        if (needSrc && !valid[k]) continue;
        uint32_t pc = 0;
        if (usesPattern(code) && !patternAt(pat, x, y, pc)) continue;
        // Alpha is set again because an op such as ~d or s ^ d clears it.
        row[x] = rop3(code, pc, needSrc ? buf[k] : 0, row[x]) | 0xFF000000u;
      }
    });
  }
}

}  // namespace gdi

using namespace gdi;

namespace {

// A logical rectangle with possibly negative sizes: its device origin, positive size and
// whether it is mirrored. A negative width covers [x + w + 1, x + 1).
struct Span {
  int at, size;
  bool flip;
};
// Starting at 1 with size -2 gives at = 0, size = 2 and flip set. The size is negated in 64 bits,
// so the lowest int causes no overflow, and it is capped before it is narrowed.
Span span(int64_t at, int64_t size) {
  if (size < 0) return Span{int(at + size + 1), int(std::min<int64_t>(-size, kCoordLimit)), true};
  return Span{int(at), int(std::min<int64_t>(size, kCoordLimit)), false};
}

bool monoSource(DcObj* src) {
  if (!src || src->type != DcType::Memory) return false;
  BitmapObj* b = getBitmap(src->st.bitmap);
  return b && b->bitsPixel == 1;
}

// Brings in bytes the caller wrote straight to a 24-bit section, so that the blit reads the
// current picture.
const GdiSurface* sourceOf(DcObj* src) {
  if (!src) return nullptr;
  if (src->type == DcType::Memory)
    if (BitmapObj* b = getBitmap(src->st.bitmap)) b->syncFromDib();
  return src->surface;
}

}  // namespace

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  DcObj* dc = getDc(hdc);
  if (!dc) return FALSE;
  // No source DC is given, so an op that needs one is refused. The 1 x 1 source size below only
  // satisfies the size check in stretchCopy.
  if (usesSource((rop >> 16) & 0xFF)) return FALSE;
  Span sx = span(devX(dc, x), w), sy = span(devY(dc, y), h);
  stretchCopy(dc, sx.at, sy.at, sx.size, sy.size, GdiSurface(), 0, 0, 1, 1, false, false, rop, false);
  return TRUE;
}

BOOL BitBlt(HDC hdc, int x, int y, int w, int h, HDC hsrc, int xs, int ys, DWORD rop) {
  // Unlike StretchBlt, this does not mirror on negative sizes: nothing is drawn, and the result
  // only tells whether the DC is valid.
  if (w <= 0 || h <= 0) return getDc(hdc) != nullptr;
  return StretchBlt(hdc, x, y, w, h, hsrc, xs, ys, w, h, rop);
}

BOOL StretchBlt(HDC hdc, int x, int y, int w, int h, HDC hsrc, int xs, int ys, int ws, int hs, DWORD rop) {
  DcObj* dc = getDc(hdc);
  if (!dc) return FALSE;
  // Checked before the source DC is looked up, so hsrc may be null for ops that ignore it.
  if (!usesSource((rop >> 16) & 0xFF)) return PatBlt(hdc, x, y, w, h, rop);
  DcObj* src = getDc(hsrc);
  const GdiSurface* s = sourceOf(src);
  if (!s) return FALSE;
  Span dx = span(devX(dc, x), w), dy = span(devY(dc, y), h);
  Span sx = span(devX(src, xs), ws), sy = span(devY(src, ys), hs);
  // Mirroring source and destination alike cancels out, so only a difference flips the copy.
  stretchCopy(dc, dx.at, dy.at, dx.size, dy.size, *s, sx.at, sy.at, sx.size, sy.size, dx.flip != sx.flip,
              dy.flip != sy.flip, rop, monoSource(src));
  return TRUE;
}

int StretchDIBits(HDC hdc, int x, int y, int w, int h, int xs, int ys, int ws, int hs, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
  DcObj* dc = getDc(hdc);
  DibImage img;
  if (!dc || !bits || !decodeDib(info, bits, usage, img)) return 0;
  // The source rectangle is given from the DIB's origin row: the bottom one when the DIB
  // is stored bottom-up.
  bool bottomUp = info->bmiHeader.biHeight > 0;
  Span sx = span(xs, ws), sy = span(ys, hs);
  // In a bottom-up DIB 10 rows high, ys = 2 and hs = 3 mean stored rows 2..4, which are image rows
  // 5..7, so top is 5.
  int top = bottomUp ? img.height - (sy.at + sy.size) : sy.at;
  Span dx = span(devX(dc, x), w), dy = span(devY(dc, y), h);
  stretchCopy(dc, dx.at, dy.at, dx.size, dy.size, img.surface(), sx.at, top, sx.size, sy.size, dx.flip != sx.flip,
              dy.flip != sy.flip, rop, false);
  return int(img.height);
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD w, DWORD h, int xs, int ys, UINT startScan, UINT scanLines,
                      const void* bits, const BITMAPINFO* info, UINT usage) {
  DcObj* dc = getDc(hdc);
  if (!dc || !bits || !info) return 0;
  int width, height, bpp, colors;
  size_t rowBytes;
  if (!dibLayout(info, width, height, bpp, rowBytes, colors)) return 0;
  if (startScan >= UINT(height) || scanLines == 0) return 0;
  scanLines = std::min<UINT>(scanLines, UINT(height) - startScan);
  // Keeps both sizes well inside int for the casts and sums below.
  if (w > 0x7FFFFFF || h > 0x7FFFFFF) return 0;
  // Decode only the band that the buffer holds.
  std::vector<uint8_t> head = bandHeader(info, colors, scanLines);
  const BITMAPINFO* band = reinterpret_cast<const BITMAPINFO*>(head.data());
  bool bottomUp = info->bmiHeader.biHeight > 0;
  DibImage img;
  if (!decodeDib(band, bits, usage, img)) return 0;
  // Band row r (from the origin) is DIB row startScan + r. Destination row j shows DIB
  // row ys + (h - 1 - j) when bottom-up, ys + j when top-down.
  int bandTop;  // top-down image row of DIB row (ys + h - 1) or ys
  // An 8-row picture sent as two bands of 4 with ys = 0: startScan = 4 gives 3 - 3 = 0 and fills
  // the top half. startScan = 0 gives 3 - 7 = -4, so destination rows 0..3 have no source and keep
  // the first band.
  if (bottomUp) bandTop = int(scanLines) - 1 - (int(ys) + int(h) - 1 - int(startScan));
  else bandTop = ys - int(startScan);
  stretchCopy(dc, devX(dc, x), devY(dc, y), int(w), int(h), img.surface(), xs, bandTop, int(w), int(h), false, false,
              SRCCOPY, false);
  return int(scanLines);
}
