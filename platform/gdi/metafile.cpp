// Metafiles: DC calls recorded with the DC's state by value and replayed through the
// same drawing code, scaled and moved.
#include <climits>
#include <cmath>

#include "platform/gdi/gdi_internal.h"

namespace gdi {

// The DC state a recorded call is drawn with.
struct MetaState {
  // The handles serve only to detect a change of state. Playback builds its objects from the
  // copies below, so it does not need the application's originals to exist.
  HPEN hPen = nullptr;
  HBRUSH hBrush = nullptr;
  HFONT hFont = nullptr;
  PenObj pen;
  BrushObj brush;
  LOGFONT font{};
  COLORREF text = 0, bk = 0;
  int bkMode = OPAQUE, rop2 = R2_COPYPEN, polyFill = ALTERNATE, stretchMode = BLACKONWHITE;
  UINT align = 0;
  POINT brushOrg{0, 0};
  // DC_PEN and DC_BRUSH keep the same handle while their colour changes in the DC, so for those
  // two the colour is compared as well. For other handles the colour test compares a value with
  // itself and passes.
  bool sameAs(const DcState& s, COLORREF dcPen, COLORREF dcBrush) const {
    return hPen == s.pen && hBrush == s.brush && hFont == s.font && text == s.textColor && bk == s.bkColor &&
           bkMode == s.bkMode && rop2 == s.rop2 && polyFill == s.polyFill && stretchMode == s.stretchMode &&
           align == s.textAlign && brushOrg.x == s.brushOrg.x && brushOrg.y == s.brushOrg.y &&
           pen.color == (s.pen == GetStockObject(DC_PEN) ? dcPen : pen.color) &&
           brush.color == (s.brush == GetStockObject(DC_BRUSH) ? dcBrush : brush.color);
  }
};

// Consecutive entries recorded under equal state share one MetaState, and playback relies on that
// pointer to tell when it must switch.
struct MetaEntry {
  std::shared_ptr<const MetaState> state;
  MetaCall call;
};

struct MetaData {
  std::vector<MetaEntry> entries;
  bool hasFrame = false;
  RECT frame{0, 0, 0, 0};  // pixels, right/bottom exclusive
  // Starts inside out: left > right means that nothing has been measured yet.
  RECT bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};  // pixels, inclusive
  std::shared_ptr<const MetaState> last;
};

struct MetaFileObj : Object {
  explicit MetaFileObj(Kind k) : Object(k) {}
  std::shared_ptr<const MetaData> data;
};

namespace {

int rnd(double v) { return int(std::clamp<double>(std::lround(v), -double(kCoordLimit), double(kCoordLimit))); }

void widen(RECT* b, bool isX, int v) {
  if (isX) { b->left = std::min<LONG>(b->left, v); b->right = std::max<LONG>(b->right, v); }
  else { b->top = std::min<LONG>(b->top, v); b->bottom = std::max<LONG>(b->bottom, v); }
}

// Returns the previous snapshot when nothing has changed, which saves memory and spares playback
// from rebuilding its objects for each call.
std::shared_ptr<const MetaState> snapshot(DcObj* dc) {
  const DcState& s = dc->st;
  if (dc->meta->last && dc->meta->last->sameAs(s, s.dcPenColor, s.dcBrushColor)) return dc->meta->last;
  auto m = std::make_shared<MetaState>();
  m->hPen = s.pen;
  m->hBrush = s.brush;
  m->hFont = s.font;
  m->pen = *currentPen(dc);
  // The colour of the stock DC pen lives in the DC state, not in the pen object, so the copy has
  // to be given it here; the brush below is treated alike.
  if (s.pen == GetStockObject(DC_PEN)) m->pen.color = s.dcPenColor;
  m->brush = *currentBrush(dc);
  if (s.brush == GetStockObject(DC_BRUSH)) m->brush.color = s.dcBrushColor;
  FontObj* f = getFont(s.font);
  m->font = f ? f->lf : getFont(stockFont(SYSTEM_FONT))->lf;
  m->text = s.textColor;
  m->bk = s.bkColor;
  m->bkMode = s.bkMode;
  m->rop2 = s.rop2;
  m->polyFill = s.polyFill;
  m->stretchMode = s.stretchMode;
  m->align = s.textAlign;
  m->brushOrg = s.brushOrg;
  dc->meta->last = m;
  return m;
}

// Objects made for one state during playback.
struct Applied {
  HGDIOBJ pen = nullptr, brush = nullptr, font = nullptr;
  // Clears the handles after removing them, so a second release does nothing.
  void release() {
    for (HGDIOBJ h : {pen, brush, font})
      if (h) removeObject(h);
    pen = brush = font = nullptr;
  }
};

void apply(DcObj* t, const MetaState& s, const MetaXform& m, Applied& made) {
  made.release();
  auto pen = std::make_unique<PenObj>(s.pen);
  // The copy may come from a stock object and would otherwise carry its stock flag along.
  pen->stock = false;
  // Widths up to 1 stay as they are, since strokeFigure draws them all as thin lines. Wider pens
  // scale but never fall below 1.
  if (pen->width > 1) pen->width = m.w(pen->width);
  made.pen = addObject(std::move(pen));
  auto brush = std::make_unique<BrushObj>(s.brush);
  brush->stock = false;
  made.brush = addObject(std::move(brush));
  auto font = std::make_unique<FontObj>();
  font->lf = s.font;
  // In a LOGFONT the sign of lfHeight chooses between character height and cell height, so only
  // the magnitude is scaled: -20 at half size becomes -10.
  if (s.font.lfHeight) font->lf.lfHeight = (s.font.lfHeight < 0 ? -1 : 1) * m.w(std::abs(s.font.lfHeight));
  if (s.font.lfWidth > 0) font->lf.lfWidth = m.w(s.font.lfWidth);
  made.font = addObject(std::move(font));
  t->st.pen = static_cast<HPEN>(made.pen);
  t->st.brush = static_cast<HBRUSH>(made.brush);
  t->st.font = static_cast<HFONT>(made.font);
  t->st.textColor = s.text;
  t->st.bkColor = s.bk;
  t->st.bkMode = s.bkMode;
  t->st.rop2 = s.rop2;
  t->st.polyFill = s.polyFill;
  t->st.stretchMode = s.stretchMode;
  // With TA_UPDATECP set, text output would start at the target's current position instead of the
  // recorded coordinates.
  t->st.textAlign = s.align & ~UINT(TA_UPDATECP);
  t->st.brushOrg = m.pt(s.brushOrg);
}

void play(DcObj* t, const MetaData& data, const MetaXform& m) {
  // Playback overwrites pen, colours, modes and more in the target, so the whole state is put back
  // afterwards, along with the dash position.
  DcState saved = t->st;
  int dash = t->dashPos;
  Applied made;
  const MetaState* current = nullptr;
  for (const MetaEntry& e : data.entries) {
    if (e.state.get() != current) {
      apply(t, *e.state, m, made);
      current = e.state.get();
    }
    e.call(t, m);
  }
  // The bitmap selected after the calls is kept in place of the saved one. The state is restored
  // before made is released, so the target no longer refers to the temporary objects when they go.
  HBITMAP bitmap = t->st.bitmap;
  t->st = saved;
  t->st.bitmap = bitmap;
  t->dashPos = dash;
  made.release();
}

HDC newMetaDc(const RECT* frame) {
  HDC h = CreateCompatibleDC(nullptr);
  DcObj* dc = getDc(h);
  if (!dc) return nullptr;
  // The DC is about to drop its bitmap, so the bitmap must not stay marked as selected into it.
  if (BitmapObj* b = getBitmap(dc->st.bitmap))
    if (b->selectedInto == h) b->selectedInto = nullptr;
  dc->type = DcType::Meta;
  dc->surface = nullptr;
  dc->st.bitmap = nullptr;
  dc->meta = std::make_shared<MetaData>();
  if (frame) {
    // 0.01 mm to pixels at 96 per inch.
    auto px = [](LONG v) { return LONG(std::lround(double(v) * 96.0 / 2540.0)); };
    dc->meta->hasFrame = true;
    dc->meta->frame = RECT{px(frame->left), px(frame->top), px(frame->right), px(frame->bottom)};
  }
  return h;
}

template <class T>
T closeMeta(HDC hdc, Kind kind) {
  DcObj* dc = getDc(hdc);
  if (!dc || dc->type != DcType::Meta) return nullptr;
  auto o = std::make_unique<MetaFileObj>(kind);
  // The recording is shared with the new object before the DC is removed, which keeps it alive. On
  // success the DC handle is used up; a handle of another type is left alone.
  o->data = dc->meta;
  removeObject(hdc);
  return static_cast<T>(addObject(std::move(o)));
}

MetaFileObj* metaOf(HGDIOBJ h, Kind kind) { return get<MetaFileObj>(h, kind); }

// The picture's frame in pixels (right/bottom exclusive).
RECT frameOf(const MetaData& d) {
  // A frame given at creation wins over the measured bounds. Bounds are inclusive, hence the + 1:
  // columns 2 to 9 become left 2, right 10. An empty recording gives an empty frame.
  if (d.hasFrame) return d.frame;
  if (d.bounds.left > d.bounds.right) return RECT{0, 0, 0, 0};
  return RECT{d.bounds.left, d.bounds.top, d.bounds.right + 1, d.bounds.bottom + 1};
}

// Both handles share the same read-only data, so a copy is cheap and deleting one leaves the other
// usable.
template <class T>
T copyMeta(HGDIOBJ h, Kind kind, LPCSTR file) {
  MetaFileObj* m = metaOf(h, kind);
  if (!m || file) return nullptr;
  auto o = std::make_unique<MetaFileObj>(kind);
  o->data = m->data;
  return static_cast<T>(addObject(std::move(o)));
}

}  // namespace

int MetaXform::x(int v) const {
  // While measuring, the coordinate only widens the bounds and comes back unchanged; scaling
  // applies in playback alone.
  if (bounds) { widen(bounds, true, v); return v; }
  return rnd(ox + v * sx);
}

int MetaXform::y(int v) const {
  if (bounds) { widen(bounds, false, v); return v; }
  return rnd(oy + v * sy);
}

// A width has no direction, so it uses the mean of both scales: 4 with sx = 2 and sy = 0.5 becomes
// 5. Mirroring is ignored, and a positive width never rounds away to 0.
int MetaXform::w(int v) const {
  if (bounds) return v;
  double s = (std::fabs(sx) + std::fabs(sy)) / 2;
  int r = rnd(std::fabs(v * s));
  return v > 0 ? std::max(1, r) : r;
}

RECT MetaXform::rect(const RECT& r) const {
  if (bounds) {
    // Right and bottom are exclusive: the bounds hold the last pixels inside.
    if (r.left < r.right && r.top < r.bottom) {
      widen(bounds, true, r.left);
      widen(bounds, true, r.right - 1);
      widen(bounds, false, r.top);
      widen(bounds, false, r.bottom - 1);
    }
    return r;
  }
  RECT q{x(r.left), y(r.top), x(r.right), y(r.bottom)};
  // A negative scale mirrors the rectangle: left 2 and right 5 at scale -1 become -2 and -5, and
  // must be swapped to keep left below right.
  if (q.left > q.right) std::swap(q.left, q.right);
  if (q.top > q.bottom) std::swap(q.top, q.bottom);
  return q;
}

// Returns false when dc is not recording. Otherwise the call runs at once with a null target to
// grow the bounds, so every recorded call has to accept a null DcObj and still map its
// coordinates.
bool metaRecord(DcObj* dc, MetaCall call) {
  if (!dc || dc->type != DcType::Meta || !dc->meta) return false;
  MetaXform measure;
  measure.bounds = &dc->meta->bounds;
  call(nullptr, measure);
  dc->meta->entries.push_back(MetaEntry{snapshot(dc), std::move(call)});
  return true;
}

}  // namespace gdi

using namespace gdi;

HDC CreateEnhMetaFile(HDC, LPCSTR file, const RECT* frame, LPCSTR) {
  if (file) return nullptr;
  return newMetaDc(frame);
}

HENHMETAFILE CloseEnhMetaFile(HDC dc) { return closeMeta<HENHMETAFILE>(dc, Kind::EnhMetaFile); }
HMETAFILE CloseMetaFile(HDC dc) { return closeMeta<HMETAFILE>(dc, Kind::MetaFile); }
HDC CreateMetaFile(LPCSTR file) { return file ? nullptr : newMetaDc(nullptr); }

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE mf, const RECT* rect) {
  DcObj* dc = getDc(hdc);
  MetaFileObj* m = metaOf(mf, Kind::EnhMetaFile);
  if (!dc || !m || !rect) return FALSE;
  // The frame is stretched onto the rectangle in device units. A frame from 0 to 100 onto 50 to
  // 250 gives sx = 2 and ox = 50, so a recorded 10 lands on 70. An axis without extent keeps scale
  // 1.
  RECT f = frameOf(*m->data);
  RECT r{devX(dc, rect->left), devY(dc, rect->top), devX(dc, rect->right), devY(dc, rect->bottom)};
  MetaXform x;
  double fw = double(f.right) - f.left, fh = double(f.bottom) - f.top;
  x.sx = fw > 0 ? (double(r.right) - r.left) / fw : 1;
  x.sy = fh > 0 ? (double(r.bottom) - r.top) / fh : 1;
  x.ox = r.left - f.left * x.sx;
  x.oy = r.top - f.top * x.sy;
  play(dc, *m->data, x);
  return TRUE;
}

BOOL PlayMetaFile(HDC hdc, HMETAFILE mf) {
  DcObj* dc = getDc(hdc);
  MetaFileObj* m = metaOf(mf, Kind::MetaFile);
  if (!dc || !m) return FALSE;
  MetaXform x;
  // No scaling here, only the offset between the origins: with a window origin of 10 and a
  // viewport origin of 0, a recorded 12 lands on 2.
  x.ox = dc->st.viewportOrg.x - dc->st.windowOrg.x;
  x.oy = dc->st.viewportOrg.y - dc->st.windowOrg.y;
  play(dc, *m->data, x);
  return TRUE;
}

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE mf, LPCSTR file) {
  return copyMeta<HENHMETAFILE>(mf, Kind::EnhMetaFile, file);
}
HMETAFILE CopyMetaFile(HMETAFILE mf, LPCSTR file) { return copyMeta<HMETAFILE>(mf, Kind::MetaFile, file); }

BOOL DeleteEnhMetaFile(HENHMETAFILE mf) {
  // The kind check keeps this from removing an object of another type through a mistaken handle.
  if (!metaOf(mf, Kind::EnhMetaFile)) return FALSE;
  removeObject(mf);
  return TRUE;
}

BOOL DeleteMetaFile(HMETAFILE mf) {
  if (!metaOf(mf, Kind::MetaFile)) return FALSE;
  removeObject(mf);
  return TRUE;
}

UINT GetEnhMetaFileHeader(HENHMETAFILE mf, UINT size, ENHMETAHEADER* header) {
  MetaFileObj* m = metaOf(mf, Kind::EnhMetaFile);
  if (!m) return 0;
  // A null header asks for the size needed; a buffer smaller than that gets 0 and is not written.
  if (!header) return sizeof(ENHMETAHEADER);
  if (size < sizeof(ENHMETAHEADER)) return 0;
  *header = ENHMETAHEADER{};
  header->iType = EMR_HEADER;
  header->nSize = sizeof(ENHMETAHEADER);
  RECT f = frameOf(*m->data);
  const RECT& b = m->data->bounds;
  // An empty recording leaves rclBounds zero instead of exposing the inside-out start values.
  if (b.left <= b.right) header->rclBounds = RECTL{b.left, b.top, b.right, b.bottom};
  auto mm = [](LONG px) { return LONG(std::lround(double(px) * 2540.0 / 96.0)); };
  // Converts back to 0.01 mm with inclusive right and bottom: 96 pixels are 2540 units, so the
  // edge is reported as 2539.
  header->rclFrame = RECTL{mm(f.left), mm(f.top), mm(f.right) - 1, mm(f.bottom) - 1};
  header->dSignature = ENHMETA_SIGNATURE;
  header->nVersion = 0x10000;
  // The header counts as a record itself.
  header->nRecords = DWORD(m->data->entries.size()) + 1;
  header->szlDevice = SIZEL{GetDeviceCaps(GdiGetScreenDC(), HORZRES), GetDeviceCaps(GdiGetScreenDC(), VERTRES)};
  header->szlMillimeters = SIZEL{GetDeviceCaps(GdiGetScreenDC(), HORZSIZE), GetDeviceCaps(GdiGetScreenDC(), VERTSIZE)};
  return sizeof(ENHMETAHEADER);
}
