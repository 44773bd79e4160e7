// Device contexts: creation, state, saving, coordinates, capabilities and clipping.
#include <algorithm>

#include "platform/gdi/gdi_internal.h"

namespace gdi {
namespace {

// Process-wide callbacks, replaced as a whole by SetWindowSurfaceServices. surfaceChanged may be
// unset, so changed() tests it before the call.
WindowSurfaceServices services;
int screenW = 1024, screenH = 768;

// One 1x1 monochrome bitmap, made on first use, is what every memory DC starts with, so such a DC
// has a surface before the program selects a bitmap of its own. It is shared, hence marked stock.
HBITMAP defaultBitmap() {
  static HBITMAP h = nullptr;
  if (!h) {
    auto b = std::make_unique<BitmapObj>();
    b->width = b->height = 1;
    b->bitsPixel = 1;
    b->store.assign(1, 0xFFFFFFFFu);
    // The surface points into the object's own store, so the store must have its size first and
    // must not be reallocated later. Moving the unique_ptr leaves the object, and with it this
    // pointer, in place.
    b->surface = GdiSurface{b->store.data(), 1, 1, 1};
    b->stock = true;
    h = static_cast<HBITMAP>(addObject(std::move(b)));
  }
  return h;
}

// The surface is kept as a bare pointer, so it must outlive the DC. For a memory DC the argument
// is replaced by the surface inside the selected bitmap, which ties st.bitmap and surface
// together: one must not change without the other.
HDC newDc(DcType type, GdiSurface* surface, HWND owner) {
  auto d = std::make_unique<DcObj>();
  d->type = type;
  d->surface = surface;
  d->owner = owner;
  defaultState(d->st);
  if (type == DcType::Memory) {
    d->st.bitmap = defaultBitmap();
    d->surface = &getBitmap(d->st.bitmap)->surface;
  }
  return static_cast<HDC>(addObject(std::move(d)));
}

// Clears the bitmap's mark only if it names this DC; a bitmap marked for another DC stays marked.
void releaseBitmap(DcObj* d, HDC h) {
  if (BitmapObj* b = getBitmap(d->st.bitmap))
    if (b->selectedInto == h) b->selectedInto = nullptr;
}

}  // namespace

// Rebuilds the effective clip: surface bounds, system clip and the program's own clip,
// intersected. Code that changes either clip must set clipDirty; a new surface size is noticed
// here without it.
void updateClip(DcObj* dc) {
  // The window layer may resize a surface at any time: its size is part of the cache key.
  int w = dc->surface ? dc->surface->width : 0, h = dc->surface ? dc->surface->height : 0;
  // A missing surface, missing pixels or a negative size all give a 0x0 clip, so drawing has
  // nowhere to land.
  if (!dc->surface || !dc->surface->bits || w < 0 || h < 0) w = h = 0;
  if (!dc->clipDirty && w == dc->clipW && h == dc->clipH) return;
  dc->clipDirty = false;
  dc->clipW = w;
  dc->clipH = h;
  Region r = rectRegion(0, 0, w, h);
  // On a 32x32 surface a system clip of 0,0,5,5 leaves 5x5; one that reaches past the surface is
  // cut at its edge.
  if (dc->hasSystemClip) {
    const RECT& s = dc->systemClip;
    r = combine(r, rectRegion(s.left, s.top, s.right, s.bottom), RGN_AND);
  }
  if (dc->st.hasClip) r = combine(r, dc->st.clip, RGN_AND);
  dc->effClip = std::move(r);
  dc->effClipIsRect = dc->effClip.complexity() != COMPLEXREGION;
  dc->effBox = dc->effClip.box();
}

// Called with the rectangle that was painted, right and bottom exclusive; an empty one is dropped,
// so the window layer hears nothing of it. A memory DC copies the area to its DIB, and a DC with
// an owner reports it through the callback.
void changed(DcObj* dc, const RECT& rect) {
  if (rect.left >= rect.right || rect.top >= rect.bottom) return;
  if (dc->type == DcType::Memory) {
    if (BitmapObj* b = getBitmap(dc->st.bitmap)) b->syncToDib(&rect);
  }
  if (dc->owner && services.surfaceChanged) services.surfaceChanged(dc->owner, &rect);
}

}  // namespace gdi

using namespace gdi;

void SetWindowSurfaceServices(const WindowSurfaceServices& s) { services = s; }
const WindowSurfaceServices& GetWindowSurfaceServices() { return services; }

HDC GdiCreateSurfaceDC(GdiSurface* surface, HWND owner) { return newDc(DcType::Surface, surface, owner); }

// Other DC types are ignored here, so a memory or screen DC passed by mistake survives. The
// GdiSurface itself stays with whoever supplied it.
void GdiDestroySurfaceDC(HDC dc) {
  DcObj* d = getDc(dc);
  if (d && d->type == DcType::Surface) removeObject(dc);
}

// Returns attributes to their defaults and drops saved states and any path. The selected bitmap is
// carried over because a memory DC's surface pointer still leads to it; owner, system clip and
// capture sink are not touched either.
void GdiResetDC(HDC dc) {
  DcObj* d = getDc(dc);
  if (!d) return;
  HBITMAP bitmap = d->st.bitmap;
  defaultState(d->st);
  d->st.bitmap = bitmap;
  d->saved.clear();
  d->dashPos = 0;
  d->inPath = d->pathDone = false;
  d->path.clear();
  d->clipDirty = true;
}

// The rectangle is copied, so the caller's need not live on; null removes the system clip. The
// program's own clip region is left as it is.
void GdiSetSystemClip(HDC dc, const RECT* clip) {
  DcObj* d = getDc(dc);
  if (!d) return;
  d->hasSystemClip = clip != nullptr;
  if (clip) d->systemClip = *clip;
  d->clipDirty = true;
}

HWND WindowFromDC(HDC dc) {
  DcObj* d = getDc(dc);
  return d ? d->owner : nullptr;
}

HDC GdiGetScreenDC() {
  static HDC screen = nullptr;
  // Made on first use, and made again should the stored handle no longer name a DC.
  if (!getDc(screen)) screen = newDc(DcType::Screen, nullptr, nullptr);
  return screen;
}

void GdiSetScreenSize(int cx, int cy) {
  // Kept at 1 or more, so a zero or negative size never shows up in GetDeviceCaps.
  screenW = std::max(1, cx);
  screenH = std::max(1, cy);
}

GdiSurface* GdiSurfaceOfDC(HDC dc) {
  DcObj* d = getDc(dc);
  if (!d) return nullptr;
  if (d->type == DcType::Memory) {
    BitmapObj* b = getBitmap(d->st.bitmap);
    // Brings in what was written straight to the DIB's bits before the caller reads the surface.
    // changed() does the reverse after drawing.
    if (b) b->syncFromDib();
  }
  return d->surface;
}

GdiSurface* GdiSurfaceOfBitmap(HBITMAP bitmap) {
  BitmapObj* b = getBitmap(bitmap);
  if (!b) return nullptr;
  b->syncFromDib();
  return &b->surface;
}

// The argument is only checked: null is accepted, a stale handle fails, and none of its attributes
// pass to the new DC.
HDC CreateCompatibleDC(HDC dc) {
  if (dc && !getDc(dc)) return nullptr;
  return newDc(DcType::Memory, nullptr, nullptr);
}

// A memory DC on the shared 1x1 bitmap, told apart from others only by its capture sink.
HDC CreateCaptureDC(CaptureSink sink) {
  HDC h = newDc(DcType::Memory, nullptr, nullptr);
  if (DcObj* d = getDc(h)) d->capture = std::make_shared<CaptureSink>(std::move(sink));
  return h;
}

BOOL DeleteDC(HDC dc) {
  DcObj* d = getDc(dc);
  // The screen DC is shared, so deleting it reports success and leaves it alive; an invalid handle
  // gives FALSE.
  if (!d || d->type == DcType::Screen) return d != nullptr;
  releaseBitmap(d, dc);
  removeObject(dc);
  return TRUE;
}

// Returns the new depth, which is also the 1-based level RestoreDC accepts.
int SaveDC(HDC dc) {
  DcObj* d = getDc(dc);
  if (!d) return 0;
  d->saved.push_back(d->st);
  return int(d->saved.size());
}

BOOL RestoreDC(HDC dc, int saved) {
  DcObj* d = getDc(dc);
  if (!d) return FALSE;
  int n = int(d->saved.size());
  // With two saved states, -1 gives 2 - 1 = slot 1, the newest, and level 1 gives slot 0, the
  // oldest.
  int index = saved < 0 ? n + saved : saved - 1;  // 0-based slot to restore
  if (saved == 0 || index < 0 || index >= n) return FALSE;
  // Copied out first, because the resize destroys this slot along with all newer ones.
  DcState st = d->saved[size_t(index)];
  d->saved.resize(size_t(index));
  HBITMAP bitmap = st.bitmap;
  // The current bitmap stays in the state at first, since assigning another handle directly would
  // leave the surface pointer and the bitmap's mark behind. SelectObject below then makes the
  // switch; if the saved bitmap is gone, the current one stays.
  st.bitmap = d->st.bitmap;
  d->st = st;
  if (d->type == DcType::Memory && bitmap != d->st.bitmap && getBitmap(bitmap)) SelectObject(dc, bitmap);
  d->clipDirty = true;
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  DcObj* d = getDc(dc);
  if (!d) return 0;
  // A negative answer from printerCaps means it has no value for this index, and the screen's
  // value below is used.
  if (d->printer)
    if (int value = printerCaps(*d->printer, index); value >= 0) return value;
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // Millimetres at 96 pixels per inch: 25.4 / 96 is 254 / 960, so 1024 pixels give 270 after
    // integer division.
    case HORZSIZE: return screenW * 254 / 960;
    case VERTSIZE: return screenH * 254 / 960;
    case HORZRES: return screenW;
    case VERTRES: return screenH;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    case NUMCOLORS: return -1;
    case CURVECAPS: return 0xFF;
    case LINECAPS: return 0xFE;
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7807;
    case CLIPCAPS: return 1;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
             RC_STRETCHDIB;
    case ASPECTX: return 36;
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: return 96;
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
    default: return 0;
  }
}

// ---- Attributes ------------------------------------------------------------------------

#define DC_SETTER(Name, field, Type, valid)        \
  Type Set##Name(HDC dc, Type value) {             \
    DcObj* d = getDc(dc);                          \
    if (!d || !(valid)) return 0;                  \
    Type old = Type(d->st.field);                  \
    d->st.field = value;                           \
    return old;                                    \
  }                                                \
  Type Get##Name(HDC dc) {                         \
    DcObj* d = getDc(dc);                          \
    return d ? Type(d->st.field) : 0;              \
  }

// Each setter returns the old value, or 0 with nothing changed when the DC or the value is
// invalid. For attributes where 0 is itself a legal value, such as the character extra, a 0 result
// does not prove failure.
DC_SETTER(ROP2, rop2, int, value >= R2_BLACK && value <= R2_WHITE)
DC_SETTER(BkMode, bkMode, int, value == TRANSPARENT || value == OPAQUE)
DC_SETTER(PolyFillMode, polyFill, int, value == ALTERNATE || value == WINDING)
DC_SETTER(StretchBltMode, stretchMode, int, value >= BLACKONWHITE && value <= HALFTONE)
DC_SETTER(TextAlign, textAlign, UINT, true)
DC_SETTER(TextCharacterExtra, charExtra, int, value > -1000 && value < 1000)
#undef DC_SETTER

namespace {
COLORREF setColor(HDC dc, COLORREF DcState::*field, COLORREF color) {
  DcObj* d = getDc(dc);
  if (!d) return CLR_INVALID;
  COLORREF old = d->st.*field;
  // Dropping the top byte turns PALETTERGB(1, 2, 3) into RGB(1, 2, 3). It also means a stored
  // colour can't equal CLR_INVALID, which is left to signal a bad DC.
  d->st.*field = color & 0x00FFFFFF;
  return old;
}
COLORREF getColor(HDC dc, COLORREF DcState::*field) {
  DcObj* d = getDc(dc);
  return d ? d->st.*field : CLR_INVALID;
}
}  // namespace

COLORREF SetBkColor(HDC dc, COLORREF color) { return setColor(dc, &DcState::bkColor, color); }
COLORREF GetBkColor(HDC dc) { return getColor(dc, &DcState::bkColor); }
COLORREF SetTextColor(HDC dc, COLORREF color) { return setColor(dc, &DcState::textColor, color); }
COLORREF GetTextColor(HDC dc) { return getColor(dc, &DcState::textColor); }
COLORREF SetDCBrushColor(HDC dc, COLORREF color) { return setColor(dc, &DcState::dcBrushColor, color); }
COLORREF SetDCPenColor(HDC dc, COLORREF color) { return setColor(dc, &DcState::dcPenColor, color); }

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous) {
  DcObj* d = getDc(dc);
  if (!d) return FALSE;
  if (previous) *previous = d->st.brushOrg;
  d->st.brushOrg = POINT{x, y};
  return TRUE;
}
BOOL GetBrushOrgEx(HDC dc, POINT* origin) {
  DcObj* d = getDc(dc);
  if (!d || !origin) return FALSE;
  *origin = d->st.brushOrg;
  return TRUE;
}

// ---- Coordinates -----------------------------------------------------------------------

int SetMapMode(HDC dc, int mode) {
  DcObj* d = getDc(dc);
  if (!d || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  int old = d->st.mapMode;
  d->st.mapMode = mode;  // every mode maps like MM_TEXT
  return old;
}
int GetMapMode(HDC dc) {
  DcObj* d = getDc(dc);
  return d ? d->st.mapMode : 0;
}

namespace {
// Shared by both origins, chosen by member pointer. An offset is summed in 64 bits and clamped, so
// it can't wrap around; an absolute position is stored as given.
BOOL setPoint(HDC dc, POINT DcState::*field, int x, int y, POINT* previous, bool offset) {
  DcObj* d = getDc(dc);
  if (!d) return FALSE;
  POINT& p = d->st.*field;
  if (previous) *previous = p;
  p = offset ? POINT{clampCoord(int64_t(p.x) + x), clampCoord(int64_t(p.y) + y)} : POINT{x, y};
  return TRUE;
}
BOOL getPoint(HDC dc, POINT DcState::*field, POINT* out) {
  DcObj* d = getDc(dc);
  if (!d || !out) return FALSE;
  *out = d->st.*field;
  return TRUE;
}
// Extents are stored for the getters only; the coordinate conversions below use nothing but the
// origins.
BOOL setExt(HDC dc, SIZE DcState::*field, int x, int y, SIZE* previous) {
  DcObj* d = getDc(dc);
  if (!d) return FALSE;
  if (previous) *previous = d->st.*field;
  d->st.*field = SIZE{x, y};
  return TRUE;
}
}  // namespace

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* p) { return setPoint(dc, &DcState::windowOrg, x, y, p, false); }
BOOL GetWindowOrgEx(HDC dc, POINT* p) { return getPoint(dc, &DcState::windowOrg, p); }
BOOL OffsetWindowOrgEx(HDC dc, int x, int y, POINT* p) { return setPoint(dc, &DcState::windowOrg, x, y, p, true); }
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* p) { return setPoint(dc, &DcState::viewportOrg, x, y, p, false); }
BOOL GetViewportOrgEx(HDC dc, POINT* p) { return getPoint(dc, &DcState::viewportOrg, p); }
BOOL OffsetViewportOrgEx(HDC dc, int x, int y, POINT* p) {
  return setPoint(dc, &DcState::viewportOrg, x, y, p, true);
}
BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* p) { return setExt(dc, &DcState::windowExt, x, y, p); }
BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* p) { return setExt(dc, &DcState::viewportExt, x, y, p); }
BOOL GetWindowExtEx(HDC dc, SIZE* s) {
  DcObj* d = getDc(dc);
  if (!d || !s) return FALSE;
  *s = d->st.windowExt;
  return TRUE;
}
BOOL GetViewportExtEx(HDC dc, SIZE* s) {
  DcObj* d = getDc(dc);
  if (!d || !s) return FALSE;
  *s = d->st.viewportExt;
  return TRUE;
}

// Device to logical is minus viewport origin, plus window origin. With window origin (101, -199)
// and viewport origin (10, 20), device (10, 20) becomes (101, -199). Sums are made in 64 bits and
// clamped; a count of zero or less succeeds and touches nothing.
BOOL DPtoLP(HDC dc, POINT* points, int count) {
  DcObj* d = getDc(dc);
  if (!d || (count > 0 && !points)) return FALSE;
  for (int i = 0; i < count; ++i) {
    points[i].x = clampCoord(int64_t(points[i].x) - d->st.viewportOrg.x + d->st.windowOrg.x);
    points[i].y = clampCoord(int64_t(points[i].y) - d->st.viewportOrg.y + d->st.windowOrg.y);
  }
  return TRUE;
}

BOOL LPtoDP(HDC dc, POINT* points, int count) {
  DcObj* d = getDc(dc);
  if (!d || (count > 0 && !points)) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = POINT{devX(d, points[i].x), devY(d, points[i].y)};
  return TRUE;
}
