// Internal records of the GDI: the object table, device-context state, regions as pixel
// sets and the span writer the rasterizer draws through.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"

namespace gdi {

// Coordinates are clamped to this range on entry so that products of two fit int64.
constexpr int64_t kCoordLimit = int64_t(1) << 28;
inline int clampCoord(int64_t v) {
  return int(v < -kCoordLimit ? -kCoordLimit : (v > kCoordLimit ? kCoordLimit : v));
}

inline uint32_t pixelOf(COLORREF c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline COLORREF colorOf(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// ---- Regions: y-banded lists of half-open x intervals ----------------------------------
struct Band {
  int y0, y1;               // rows y0..y1-1
  std::vector<int> xs;      // pairs [x0, x1), sorted, disjoint, not touching
};
struct Region {
  std::vector<Band> bands;  // sorted, disjoint, no empty band, equal neighbours merged
  bool empty() const { return bands.empty(); }
  RECT box() const;
  int complexity() const;   // NULLREGION, SIMPLEREGION or COMPLEXREGION
  bool contains(int x, int y) const;
  bool intersectsRect(const RECT& r) const;
  void setRect(int l, int t, int r, int b);
  void offset(int dx, int dy);
  const Band* bandAt(int y) const;
  bool operator==(const Region& o) const;
};
Region combine(const Region& a, const Region& b, int mode);
Region rectRegion(int l, int t, int r, int b);

// Builds a region row by row: rows must come in increasing y with sorted disjoint intervals.
class RegionBuilder {
 public:
  void addRow(int y, const std::vector<int>& xs);
  Region finish();
 private:
  Region r_;
};

// ---- Objects ---------------------------------------------------------------------------
enum class Kind : uint8_t { Pen = OBJ_PEN, Brush = OBJ_BRUSH, Dc = OBJ_DC, Palette = OBJ_PAL, Font = OBJ_FONT,
                            Bitmap = OBJ_BITMAP, Region = OBJ_REGION, MemDc = OBJ_MEMDC, MetaFile = OBJ_METAFILE,
                            EnhMetaFile = OBJ_ENHMETAFILE };

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Kind kind;
  bool stock = false;
};

struct PenObj : Object {
  PenObj() : Object(Kind::Pen) {}
  int style = PS_SOLID;  // PS_* (style bits only)
  int width = 0;
  COLORREF color = 0;
  UINT fullStyle = 0;
};

struct BitmapObj;
struct BrushObj : Object {
  BrushObj() : Object(Kind::Brush) {}
  int style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  // Pattern brushes keep a copy of the pattern's pixels.
  int patW = 0, patH = 0;
  std::vector<uint32_t> pattern;
  HBITMAP patternBitmap = nullptr;
};

struct FontObj : Object {
  FontObj() : Object(Kind::Font) {}
  LOGFONT lf{};
  std::shared_ptr<void> data;  // the text engine's data, shared by the fonts of one description
};

struct BitmapObj : Object {
  BitmapObj() : Object(Kind::Bitmap) {}
  int width = 0, height = 0;
  int bitsPixel = 32;           // 1 for monochrome bitmaps, else 32
  std::vector<uint32_t> store;  // pixels unless shared with a DIB section
  GdiSurface surface;
  HDC selectedInto = nullptr;
  // DIB sections
  bool dib = false;
  int dibBits = 32;            // 24 or 32 (others are converted)
  bool dibTopDown = false;
  std::vector<uint8_t> dibStore;  // bytes handed to the caller when not shared
  BITMAPINFOHEADER dibHeader{};
  void syncFromDib();           // caller bytes -> pixels (non-shared sections)
  void syncToDib(const RECT* area);  // pixels -> caller bytes
};

struct PaletteObj : Object {
  PaletteObj() : Object(Kind::Palette) {}
  std::vector<PALETTEENTRY> entries;
};

struct RegionObj : Object {
  RegionObj() : Object(Kind::Region) {}
  Region rgn;
};

// ---- Paths -----------------------------------------------------------------------------
struct Figure {
  std::vector<POINT> pts;  // device coordinates
  bool closed = false;
};

// ---- Device contexts -------------------------------------------------------------------
struct DcState {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  COLORREF dcBrushColor = 0xFFFFFF;
  COLORREF dcPenColor = 0;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int polyFill = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  int mapMode = MM_TEXT;
  UINT textAlign = TA_LEFT | TA_TOP;
  int charExtra = 0;  // pixels added after each character (SetTextCharacterExtra)
  POINT windowOrg{0, 0};
  POINT viewportOrg{0, 0};
  SIZE windowExt{1, 1};
  SIZE viewportExt{1, 1};
  POINT brushOrg{0, 0};
  POINT cp{0, 0};  // current position, logical
  bool hasClip = false;
  Region clip;     // device coordinates
};

enum class DcType : uint8_t { Surface, Memory, Screen, Meta };
struct MetaData;
struct PrinterJob;

struct DcObj : Object {
  DcObj() : Object(Kind::Dc) {}
  DcType type = DcType::Surface;
  HWND owner = nullptr;
  GdiSurface* surface = nullptr;  // surface DCs: the caller's; memory DCs: the bitmap's
  DcState st;
  std::vector<DcState> saved;
  bool hasSystemClip = false;
  RECT systemClip{0, 0, 0, 0};
  int dashPos = 0;  // position in the pen's style pattern, restarts with each figure
  // Path recording
  bool inPath = false;
  bool pathDone = false;
  std::vector<Figure> path;
  std::shared_ptr<MetaData> meta;  // metafile DCs: what they record
  std::shared_ptr<PrinterJob> printer;  // printer DCs: the document and its page
  std::shared_ptr<CaptureSink> capture;  // capture DCs: where their figures go instead of pixels
  // Effective clip cache (device coordinates), rebuilt when dirty.
  bool clipDirty = true;
  int clipW = -1, clipH = -1;  // the surface size the cache was built for
  Region effClip;
  bool effClipIsRect = true;
  RECT effBox{0, 0, 0, 0};
};

// A printer DC's answer to GetDeviceCaps, or -1 where it answers like the display.
int printerCaps(const PrinterJob& job, int index);
// Keeps a text drawn on a printer DC's open page with the page (nothing for other DCs).
void notePrintedText(DcObj* dc, casarix::PrintedText text);

// Handle table.
HGDIOBJ addObject(std::unique_ptr<Object> obj);
Object* lookup(HGDIOBJ h);
void removeObject(HGDIOBJ h);
template <class T>
T* get(HGDIOBJ h, Kind k) {
  Object* o = lookup(h);
  return (o && o->kind == k) ? static_cast<T*>(o) : nullptr;
}
inline PenObj* getPen(HGDIOBJ h) { return get<PenObj>(h, Kind::Pen); }
inline BrushObj* getBrush(HGDIOBJ h) { return get<BrushObj>(h, Kind::Brush); }
inline FontObj* getFont(HGDIOBJ h) { return get<FontObj>(h, Kind::Font); }
inline BitmapObj* getBitmap(HGDIOBJ h) { return get<BitmapObj>(h, Kind::Bitmap); }
inline RegionObj* getRegion(HGDIOBJ h) { return get<RegionObj>(h, Kind::Region); }
DcObj* getDc(HDC h);
void defaultState(DcState& st);
// The DC's effective clip: surface bounds, system clip and clip region.
void updateClip(DcObj* dc);
// Pixels of [rect] changed: tell the window layer and keep DIB bytes in step.
void changed(DcObj* dc, const RECT& rect);
// Logical to device.
inline int devX(const DcObj* dc, int x) {
  return clampCoord(int64_t(x) - dc->st.windowOrg.x + dc->st.viewportOrg.x);
}
inline int devY(const DcObj* dc, int y) {
  return clampCoord(int64_t(y) - dc->st.windowOrg.y + dc->st.viewportOrg.y);
}
HFONT stockFont(int index);

// ---- Drawing ---------------------------------------------------------------------------
// What a span is painted with: a solid colour or a tiled pattern, under a raster op.
struct Ink {
  bool pattern = false;
  uint32_t color = 0xFF000000;  // solid colour
  const uint32_t* pat = nullptr;  // tiled pixels; high byte 0 marks a transparent pixel
  int patW = 0, patH = 0;
  int orgX = 0, orgY = 0;
  int rop2 = R2_COPYPEN;
  bool none = false;  // draws nothing (NULL pen or brush)
};

// Sets of half-open intervals per row, for unions (wide outlines) and differences.
class RowSpans {
 public:
  RowSpans(int y0, int y1) : y0_(y0), rows_(size_t(std::max(0, y1 - y0))) {}
  int y0() const { return y0_; }
  int y1() const { return y0_ + int(rows_.size()); }
  void add(int y, int x0, int x1) {
    if (x0 < x1 && y >= y0_ && y < y1()) {
      rows_[size_t(y - y0_)].push_back(x0);
      rows_[size_t(y - y0_)].push_back(x1);
    }
  }
  std::vector<int>& row(int y) { return rows_[size_t(y - y0_)]; }
  void normalize();  // sorts and merges each row into disjoint, non-touching intervals
 private:
  int y0_;
  std::vector<std::vector<int>> rows_;
};
// Subtracts the sorted disjoint intervals [cut] from [x0, x1) and calls f for each piece.
template <class F>
void subtractSpans(int x0, int x1, const std::vector<int>& cut, F f) {
  for (size_t i = 0; i + 1 < cut.size() && x0 < x1; i += 2) {
    if (cut[i + 1] <= x0) continue;
    if (cut[i] >= x1) break;
    if (cut[i] > x0) f(x0, cut[i]);
    x0 = std::max(x0, cut[i + 1]);
  }
  if (x0 < x1) f(x0, x1);
}

// Writes spans and pixels into a DC's surface through its clip. Accumulates the changed box.
class Painter {
 public:
  explicit Painter(DcObj* dc);
  ~Painter();  // reports the changed area
  bool ok() const { return surf_ != nullptr; }
  const RECT& clipBox() const { return box_; }
  void span(int y, int x0, int x1, const Ink& ink);  // x1 exclusive
  void pixel(int x, int y, const Ink& ink);
  // A 1-px line from (x0,y0) to (x1,y1), end pixel left out. With a style pattern, [on]
  // pixels get ink and the others get [gap] (when not none); dashPos advances.
  void line(int x0, int y0, int x1, int y1, const Ink& ink, const Ink* gap, const uint8_t* style, int period,
            int& dashPos);
  void touch(const RECT& r);
  // Calls f(row, x0, x1) for each visible piece of row y's span [x0, x1) and marks it
  // changed; row points at the surface row.
  template <class F>
  void clipped(int y, int x0, int x1, F f) {
    if (!surf_ || y < box_.top || y >= box_.bottom) return;
    x0 = std::max<int>(x0, box_.left);
    x1 = std::min<int>(x1, box_.right);
    if (x0 >= x1) return;
    uint32_t* row = surf_->bits + ptrdiff_t(y) * surf_->stride;
    if (rectClip_) {
      f(row, x0, x1);
    } else {
      const Band* b = clip_->bandAt(y);
      if (!b) return;
      for (size_t i = 0; i < b->xs.size(); i += 2) {
        int a = std::max(x0, b->xs[i]), e = std::min(x1, b->xs[i + 1]);
        if (a < e) f(row, a, e);
      }
    }
    touch(RECT{x0, y, x1, y + 1});
  }
  // True when a solid ink can go through rawSpan: rectangular clip, not recording.
  bool solidFast(const Ink& ink) const { return surf_ && rectClip_ && !record && !ink.pattern && !ink.none; }
  // A span of (D & a) ^ b clipped to the box, without marking it changed; false when
  // nothing of it is visible.
  bool rawSpan(int y, int x0, int x1, uint32_t a, uint32_t b) {
    if (y < box_.top || y >= box_.bottom) return false;
    x0 = std::max<int>(x0, box_.left);
    x1 = std::min<int>(x1, box_.right);
    if (x0 >= x1) return false;
    uint32_t* p = surf_->bits + ptrdiff_t(y) * surf_->stride + x0;
    uint32_t* e = p + (x1 - x0);
    if (a == 0) {
      for (; p < e; ++p) *p = b;
    } else {
      for (; p < e; ++p) *p = (*p & a) ^ b;
    }
    return true;
  }
  // While set, spans, pixels and lines inside the clip box are recorded here, not drawn.
  RowSpans* record = nullptr;
  DcObj* dc() const { return dc_; }
  GdiSurface* surface() const { return surf_; }

 private:
  DcObj* dc_;
  GdiSurface* surf_ = nullptr;
  const Region* clip_ = nullptr;
  bool rectClip_ = true;
  RECT box_{0, 0, 0, 0};
  RECT dirty_{0, 0, 0, 0};
  bool any_ = false;
};

// Strokes a figure (device coordinates) with the DC's pen. Thin pens continue the style
// pattern across segments; wide pens draw the union of round-capped segments. With
// [outline], pixels are recorded there instead of drawn (for filled shapes).
void strokeFigure(Painter& p, DcObj* dc, const POINT* pts, int n, bool closed, RowSpans* outline = nullptr);
// Scan-converts polygons (device coordinates) for rows [yMin, yMax). The result lists each row
// that has pixels as its y, the count k of values that follow and k values: the row's sorted,
// disjoint, non-touching half-open intervals. The list is the scanner's own and holds until the
// next scan; forEachScanRow reads it.
const std::vector<int>& scanPolygon(const POINT* pts, const int* counts, int polys, int fillMode, int yMin,
                                    int yMax);
// Calls f(y, xs, k) for each row of a scan's result.
template <class F>
void forEachScanRow(const std::vector<int>& rows, F f) {
  for (size_t i = 0; i + 1 < rows.size(); i += 2 + size_t(rows[i + 1])) f(rows[i], rows.data() + i + 2, rows[i + 1]);
}
// Row y of the ellipse inscribed in a box given in half-pixel units (2*left, ...): the
// pixels [x0, x1) whose centres are inside. False when the row is empty.
bool ellipseRow(int64_t l2, int64_t t2, int64_t r2, int64_t b2, int64_t y, int& x0, int& x1);
// Row y of a rectangle [l,r)x[t,b) with corners rounded by an ellipse of w x h.
bool roundRectRow(int l, int t, int r, int b, int w, int h, int y, int& x0, int& x1);
// A decoded device-independent bitmap: top-down 0xFFRRGGBB rows.
struct DibImage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  GdiSurface surface() { return GdiSurface{pixels.data(), width, height, width}; }
};
// Checks a DIB header and returns the bytes per row and the colour table; false when the
// header is not one we draw (sizes out of range, compressed, unknown depth).
bool dibLayout(const BITMAPINFO* info, int& width, int& height, int& bits, size_t& rowBytes, int& colors);
// Decodes every row the header describes into a top-down image.
bool decodeDib(const BITMAPINFO* info, const void* bits, UINT usage, DibImage& out);
// A copy of a DIB header (with its colour table) describing only [scanLines] rows.
std::vector<uint8_t> bandHeader(const BITMAPINFO* info, int colors, UINT scanLines);
// Copies src rectangle (sx, sy, sw, sh) to dest rectangle (dx, dy, dw, dh) in device
// coordinates through the DC's clip under a ternary raster op; sizes are positive, flips
// mirror. [mono] maps black/white source pixels to the text and background colours.
void stretchCopy(DcObj* dc, int dx, int dy, int dw, int dh, const GdiSurface& src, int sx, int sy, int sw, int sh,
                 bool flipX, bool flipY, DWORD rop, bool mono);
// Fills a device rectangle through the clip.
void fillRectInk(DcObj* dc, const RECT& deviceRect, const Ink& ink);
// The pixels of polygons under a fill mode, as a region.
Region polygonRegion(const POINT* pts, const int* counts, int polys, int fillMode);
// Fills figures (all taken as closed) with the brush under the fill mode, minus their
// outline, then strokes them with the pen; each pixel is painted once per figure set.
void fillAndStroke(DcObj* dc, const std::vector<Figure>& figs, bool fill, bool stroke);
// ---- Metafile recording ----------------------------------------------------------------
// Maps recorded device coordinates to the device coordinates of the DC played into. In
// measuring mode (bounds set) it only widens the bounds and returns values unchanged.
struct MetaXform {
  double sx = 1, sy = 1, ox = 0, oy = 0;
  RECT* bounds = nullptr;
  int x(int v) const;
  int y(int v) const;
  int w(int v) const;  // a width or height (pens, fonts, corner sizes)
  RECT rect(const RECT& r) const;
  POINT pt(const POINT& p) const { return POINT{x(p.x), y(p.y)}; }
};
// A recorded call: replayed with the target DC, or measured with a null one.
using MetaCall = std::function<void(DcObj* target, const MetaXform& m)>;
// True when [dc] is a metafile DC: then the call has been recorded with the DC's state.
bool metaRecord(DcObj* dc, MetaCall call);
// Asked before a call is made into a record, so that drawing on other DCs copies nothing.
inline bool isMetaDc(const DcObj* dc) { return dc && dc->type == DcType::Meta; }
// Ink by value (its pattern copied), for recording.
struct MetaInk {
  Ink ink;
  std::vector<uint32_t> pattern;
  explicit MetaInk(const Ink& i) : ink(i) {
    if (i.pattern) pattern.assign(i.pat, i.pat + size_t(i.patW) * size_t(i.patH));
  }
  Ink get(const MetaXform& m) const {
    Ink i = ink;
    if (i.pattern) i.pat = pattern.data();
    i.orgX = m.x(i.orgX);
    i.orgY = m.y(i.orgY);
    return i;
  }
};
// Device-level drawing used by the API calls and by metafile playback.
void polylineDevice(DcObj* dc, const POINT* dev, int n, bool continues);
enum class ArcKind { Arc, Pie, Chord };
void paintRegion(DcObj* dc, const Region& rgn, const Ink& ink);
// Path recording: true when the DC records a path (the figure went into it).
bool pathAdd(DcObj* dc, const POINT* pts, int n, bool closed, bool continues);

// Ink of the DC's pen / brush (the brush pattern aligned to the brush origin).
Ink penInk(DcObj* dc, const PenObj* pen);
Ink brushInk(DcObj* dc, const BrushObj* brush, int rop2);
const uint8_t* penPattern(int style, int& period);
PenObj* currentPen(DcObj* dc);
BrushObj* currentBrush(DcObj* dc);

// Applies a binary raster op: for a fixed pen colour every op is (D & a) ^ b.
inline void ropMasks(int rop2, uint32_t p, uint32_t& a, uint32_t& b) {
  unsigned t = unsigned(rop2 - 1) & 15;  // truth table: bit (P*2 + D)
  uint32_t f0 = ((t & 4) ? p : 0) | ((t & 1) ? ~p : 0);   // result for D = 0
  uint32_t f1 = ((t & 8) ? p : 0) | ((t & 2) ? ~p : 0);   // result for D = 1
  a = (f0 ^ f1) & 0x00FFFFFFu;
  b = f0 | 0xFF000000u;
}

}  // namespace gdi
