// Window images, update regions, WM_PAINT and device contexts on window images.
#include "platform/ui/paint.h"

#include "platform/gdi/gdi.h"
#include "platform/ui/internal.h"
#include "platform/ui/rect.h"

#include <algorithm>
#include <cstring>

namespace casarix::ui {

// FillRect takes a system colour + 1 as it is, so the class brush goes there unchanged.
HBRUSH ResolveBrush(HBRUSH brush) { return brush; }

// Keeps the old pixels' top-left part and adds background around it. An unchanged size returns
// early only once bits is set, so the first call allocates even for an empty client.
void ResizeSurface(Window& w, bool hredraw, bool vredraw) {
  RECT c = ClientRectOf(w);
  int nw = c.right, nh = c.bottom;
  int ow = w.surface.width, oh = w.surface.height;
  if (nw == ow && nh == oh && w.surface.bits) {
    if (hredraw || vredraw) Invalidate(w, nullptr, true);
    return;
  }
  if (w.overlay && w.overlay->refs == 0) DropOverlay(w);
  // At least one pixel is allocated, so data() is non-null even for an empty client and the early
  // return above works next time. Pixels start opaque white, which is what new area keeps when the
  // class has no brush.
  std::vector<uint32_t> pixels((size_t)std::max(1, nw * nh), 0xFFFFFFFFu);
  int cw = std::min(nw, ow), ch = std::min(nh, oh);
  for (int y = 0; y < ch; ++y)
    std::memcpy(&pixels[(size_t)y * nw], &w.pixels[(size_t)y * w.surface.stride], (size_t)cw * 4);
  w.pixels.swap(pixels);
  // The old buffer dies with the local vector at the end of this function, so bits has to point at
  // the new one before anything draws.
  w.surface.bits = w.pixels.data();
  w.surface.width = nw;
  w.surface.height = nh;
  w.surface.stride = nw;
  // New area: the class brush, and an invalid strip (or the whole client with CS_H/VREDRAW).
  RECT strips[2] = {{ow, 0, nw, nh}, {0, oh, std::min(ow, nw), nh}};
  // Growing from 100x50 to 120x60 gives the strips {100,0,120,60} and {0,50,100,60}, which share
  // no pixels. When a side shrinks, its strip comes out inverted or empty and IsRectEmpty skips
  // it.
  if (HBRUSH brush = ResolveBrush(w.cls->background)) {
    HDC dc = GdiCreateSurfaceDC(&w.surface, w.hwnd);
    for (const RECT& s : strips)
      if (!IsRectEmpty(&s)) FillRect(dc, &s, brush);
    GdiDestroySurfaceDC(dc);
  }
  if (hredraw || vredraw) {
    Invalidate(w, nullptr, true);
  } else {
    for (const RECT& s : strips)
      if (!IsRectEmpty(&s)) Invalidate(w, &s, true);
  }
  // The update area never reaches past the client.
  if (w.updatePending) {
    RECT u;
    IntersectRect(&u, &w.update, &c);
    w.update = u;
  }
  NativeUpdate(w, nullptr);
}

void SurfaceChanged(HWND hwnd, const RECT* rect) {
  if (Window* w = Find(hwnd)) NativeUpdate(*w, rect);
}

// The update region is a single bounding rectangle: {0,0,10,10} pending plus {50,50,60,60} becomes
// {0,0,60,60}. A null rc means the whole client, and a rectangle outside the client changes
// nothing. A request to erase sticks: a later call without erase does not withdraw it.
void Invalidate(Window& w, const RECT* rc, bool erase) {
  RECT client = ClientRectOf(w);
  RECT r = client;
  if (rc && !IntersectRect(&r, rc, &client)) return;
  if (IsRectEmpty(&r)) return;
  if (w.updatePending && !IsRectEmpty(&w.update)) UnionRect(&w.update, &w.update, &r);
  else w.update = r;
  w.updatePending = true;
  if (erase) w.erasePending = true;
}

void ValidateAll(Window& w) {
  w.updatePending = false;
  w.erasePending = false;
  w.update = {0, 0, 0, 0};
}

// The order matters: the native side lets go of the overlay first, then its DC goes, and only then
// the surface and pixels that DC draws on.
void DropOverlay(Window& w) {
  if (!w.overlay) return;
  NativeOverlay(w, false);
  if (w.overlay->dc) GdiDestroySurfaceDC(w.overlay->dc);
  w.overlay.reset();
}

// Also destroys DCs that were handed out and not released, which is why Acquire records them. The
// lists are emptied, so a second call finds nothing to destroy.
void DestroyDCs(Window& w) {
  DropOverlay(w);
  for (HDC dc : w.openDCs) GdiDestroySurfaceDC(dc);
  w.openDCs.clear();
  if (w.ownDC) GdiDestroySurfaceDC(w.ownDC);
  w.ownDC = nullptr;
}

namespace {

bool OwnsDC(const Window& w) { return (w.cls->style & (CS_OWNDC | CS_CLASSDC)) != 0; }

// A window of a CS_OWNDC or CS_CLASSDC class gets one DC, made on first use and handed out again
// each time. Other windows get a new DC per call, to be given back through Release.
HDC Acquire(Window& w) {
  if (OwnsDC(w)) {
    if (!w.ownDC) w.ownDC = GdiCreateSurfaceDC(&w.surface, w.hwnd);
    return w.ownDC;
  }
  HDC dc = GdiCreateSurfaceDC(&w.surface, w.hwnd);
  w.openDCs.push_back(dc);
  return dc;
}

// The window's own DC survives until DestroyDCs. A DC not in openDCs is ignored, so releasing the
// same one twice does not destroy it twice.
void Release(Window& w, HDC dc) {
  if (dc == w.ownDC) return;
  auto it = std::find(w.openDCs.begin(), w.openDCs.end(), dc);
  if (it == w.openDCs.end()) return;
  w.openDCs.erase(it);
  GdiDestroySurfaceDC(dc);
}

void EraseNow(Window& w) {
  if (!w.erasePending) return;
  HWND hwnd = w.hwnd;
  HDC dc = Acquire(w);
  RECT clip = w.update;
  GdiSetSystemClip(dc, &clip);
  // Cleared before the message goes out, so a handler that gets back here does not erase again.
  // updatePending stays set, so WM_PAINT still follows.
  w.erasePending = false;
  Send(hwnd, WM_ERASEBKGND, (WPARAM)dc, 0);
  // The handler may have destroyed the window, so it is looked up again before the DC is touched.
  if (Window* again = Find(hwnd)) {
    GdiSetSystemClip(dc, nullptr);
    Release(*again, dc);
  }
}

// Paints the parent before its children. Each Send can destroy windows or change the child list,
// hence the second Find and the copied list; a child that has gone is dropped by its own Find. An
// invisible window ends its whole branch.
void PaintNow(HWND hwnd, bool children) {
  Window* w = Find(hwnd);
  if (!w || !IsWindowVisible(hwnd)) return;
  if (w->updatePending) Send(hwnd, WM_PAINT, 0, 0);
  if (!children || !(w = Find(hwnd))) return;
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) PaintNow(c, true);
}

// A region is reduced to its bounding box here, so its shape is lost to the callers. A null region
// gives an empty box.
RECT BoxOf(HRGN rgn) {
  RECT box{0, 0, 0, 0};
  if (rgn) GetRgnBox(rgn, &box);
  return box;
}

// Applies the invalidation part of RedrawWindow to one window and, when asked, its children
// (the rectangle follows each child's client coordinates).
void RedrawOne(Window& w, const RECT* rc, UINT flags, bool recurse) {
  if (flags & RDW_INVALIDATE) {
    Invalidate(w, rc, (flags & RDW_ERASE) != 0);
    if (flags & RDW_INTERNALPAINT) w.updatePending = true;
  }
  if (flags & RDW_VALIDATE) {
    if (!rc) ValidateAll(w);
    else ValidateRect(w.hwnd, rc);
  }
  if (flags & RDW_NOERASE) w.erasePending = false;
  if (flags & RDW_FRAME) NativeUpdate(w, nullptr);
  if (!recurse) return;
  POINT o = ClientOrigin(w);
  std::vector<HWND> kids = w.children;
  for (HWND c : kids) {
    Window* cw = Find(c);
    if (!cw) continue;
    if (rc) {
      RECT r = *rc;
      POINT co = ClientOrigin(*cw);
      // With the parent's client at (100,100) on the screen and the child's at (130,120), the
      // shift is (-30,-20): the parent's point (40,30) becomes the child's (10,10).
      OffsetRect(&r, o.x - co.x, o.y - co.y);
      RedrawOne(*cw, &r, flags, true);
    } else {
      RedrawOne(*cw, nullptr, flags, true);
    }
  }
}

}  // namespace
}  // namespace casarix::ui

using namespace casarix::ui;

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = Find(hwnd);
  if (!w || !ps) return nullptr;
  std::memset(ps, 0, sizeof *ps);
  HDC dc = Acquire(*w);
  RECT paint = w->updatePending ? w->update : RECT{0, 0, 0, 0};
  bool erase = w->erasePending;
  // The rectangle and erase flag are copied first, then cleared before WM_ERASEBKGND is sent, so
  // whatever is invalidated during erasing or painting counts as new and brings another WM_PAINT.
  ValidateAll(*w);
  GdiSetSystemClip(dc, &paint);
  ps->hdc = dc;
  ps->rcPaint = paint;
  ps->fErase = FALSE;
  // A zero result means the handler did not erase, and fErase TRUE leaves the background to the
  // caller.
  if (erase) ps->fErase = Send(hwnd, WM_ERASEBKGND, (WPARAM)dc, 0) ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  Window* w = Find(hwnd);
  if (!w || !ps || !ps->hdc) return FALSE;
  // The clip must come off before Release, which may destroy the DC; an own DC lives on and would
  // otherwise stay clipped to this paint's rectangle.
  GdiSetSystemClip(ps->hdc, nullptr);
  Release(*w, ps->hdc);
  NativeUpdate(*w, &ps->rcPaint);
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  bool pending = w->updatePending && !IsRectEmpty(&w->update);
  if (rect) *rect = pending ? w->update : RECT{0, 0, 0, 0};
  // The rectangle has already been stored, and erasing does not validate it, so the window still
  // gets its WM_PAINT.
  if (pending && erase && w->erasePending) EraseNow(*w);
  return pending ? TRUE : FALSE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    for (HWND t : L().topLevels)
      if (Window* w = Find(t)) RedrawOne(*w, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0), true);
    return TRUE;
  }
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  Invalidate(*w, rect, erase != 0);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (!rect) {
    ValidateAll(*w);
    return TRUE;
  }
  if (!w->updatePending) return TRUE;
  RECT inter;
  if (!IntersectRect(&inter, &w->update, rect)) return TRUE;
  if (EqualRect(&inter, &w->update)) {
    ValidateAll(*w);
  } else {
    RECT rest;
    // What remains must be one rectangle. From {0,0,100,100}, removing {0,0,100,40} leaves
    // {0,40,100,100}, but removing the corner {0,0,50,50} leaves everything pending.
    SubtractRect(&rest, &w->update, rect);
    w->update = rest;
  }
  return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  if (!rgn) return InvalidateRect(hwnd, nullptr, erase);
  RECT box = BoxOf(rgn);
  if (IsRectEmpty(&box)) return Find(hwnd) ? TRUE : FALSE;
  return InvalidateRect(hwnd, &box, erase);
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
  if (!rgn) return ValidateRect(hwnd, nullptr);
  RECT box = BoxOf(rgn);
  return ValidateRect(hwnd, &box);
}

BOOL UpdateWindow(HWND hwnd) {
  if (!Find(hwnd)) return FALSE;
  PaintNow(hwnd, true);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags) {
  if (!hwnd) {
    std::vector<HWND> tops = L().topLevels;
    for (HWND t : tops) RedrawWindow(t, rect, rgn, flags);
    return TRUE;
  }
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  RECT box;
  const RECT* area = rect;
  if (!area && rgn) {
    box = BoxOf(rgn);
    area = &box;
  }
  // RDW_ALLCHILDREN decides whether children are invalidated or validated too. Painting below
  // reaches children unless RDW_NOCHILDREN is given, so without either flag a child with an update
  // of its own is still painted.
  RedrawOne(*w, area, flags, (flags & RDW_ALLCHILDREN) != 0);
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    bool children = !(flags & RDW_NOCHILDREN);
    if (flags & RDW_UPDATENOW) {
      PaintNow(hwnd, children);
    } else if ((w = Find(hwnd))) {
      EraseNow(*w);
    }
  }
  return TRUE;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect,
                   UINT flags) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  RECT client = ClientRectOf(*w);
  RECT area = client, clipArea = client;
  if (scroll) IntersectRect(&area, scroll, &client);
  if (clip) IntersectRect(&clipArea, clip, &client);
  RECT src;
  IntersectRect(&src, &area, &clipArea);
  // Move the pixels of src by (dx, dy), within the clip.
  RECT dst = src;
  OffsetRect(&dst, dx, dy);
  RECT moved;
  bool anyMoved = IntersectRect(&moved, &dst, &clipArea) != FALSE;
  if (anyMoved) {
    int stride = w->surface.stride;
    uint32_t* bits = w->surface.bits;
    int rows = moved.bottom - moved.top, cols = moved.right - moved.left;
    // Source and destination may overlap, so the pixels go through a copy. moved lies inside dst,
    // so shifting it back by (dx, dy) stays within src and the surface.
    std::vector<uint32_t> copy((size_t)rows * cols);
    for (int y = 0; y < rows; ++y)
      std::memcpy(&copy[(size_t)y * cols], &bits[(size_t)(moved.top + y - dy) * stride + (moved.left - dx)],
                  (size_t)cols * 4);
    for (int y = 0; y < rows; ++y)
      std::memcpy(&bits[(size_t)(moved.top + y) * stride + moved.left], &copy[(size_t)y * cols], (size_t)cols * 4);
  }
  // The uncovered strips: src less what the moved pixels cover.
  RECT strips[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
  if (!anyMoved) {
    strips[0] = src;
  } else {
    // Scrolling a 100x100 client by dy = -10 moves rows 10..99 up and leaves {0,90,100,100}
    // uncovered. A diagonal scroll gives two strips, and uncovered is the box around both.
    if (dx > 0) strips[0] = {src.left, src.top, std::min(src.right, src.left + dx), src.bottom};
    if (dx < 0) strips[0] = {std::max(src.left, src.right + dx), src.top, src.right, src.bottom};
    if (dy > 0) strips[1] = {src.left, src.top, src.right, std::min(src.bottom, src.top + dy)};
    if (dy < 0) strips[1] = {src.left, std::max(src.top, src.bottom + dy), src.right, src.bottom};
  }
  RECT uncovered{0, 0, 0, 0};
  UnionRect(&uncovered, &strips[0], &strips[1]);
  // A pending update moves with the pixels.
  if (w->updatePending) {
    // Done before the strips are invalidated, or they would be shifted too. The old place stays
    // pending as well: {0,0,100,10} scrolled down by 20 becomes {0,0,100,30}.
    RECT u = w->update;
    OffsetRect(&u, dx, dy);
    RECT kept;
    if (IntersectRect(&kept, &u, &client)) UnionRect(&w->update, &w->update, &kept);
  }
  if (flags & SW_INVALIDATE)
    for (const RECT& s : strips)
      if (!IsRectEmpty(&s)) Invalidate(*w, &s, (flags & SW_ERASE) != 0);
  if ((flags & SW_SCROLLCHILDREN) || !scroll) {
    if (flags & SW_SCROLLCHILDREN) {
      std::vector<HWND> kids = w->children;
      for (HWND c : kids) {
        Window* cw = Find(c);
        if (!cw) continue;
        if (scroll && !PtInRect(scroll, POINT{cw->rect.left, cw->rect.top})) continue;
        SetWindowPos(c, nullptr, cw->rect.left + dx, cw->rect.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
  }
  // Moving children can run window procedures, so the window is looked up again.
  if ((w = Find(hwnd))) NativeUpdate(*w, &clipArea);
  if (updateRect) *updateRect = uncovered;
  if (update) SetRectRgn(update, uncovered.left, uncovered.top, uncovered.right, uncovered.bottom);
  return IsRectEmpty(&uncovered) ? 1 : 2;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != 0;
}

HDC GetDC(HWND hwnd) {
  if (!hwnd) return GdiGetScreenDC();
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  return Acquire(*w);
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  HDC dc = (flags & DCX_WINDOW) ? GetWindowDC(hwnd) : GetDC(hwnd);
  if (dc && hwnd && clip && (flags & DCX_INTERSECTRGN)) {
    RECT box = BoxOf(clip);
    GdiSetSystemClip(dc, &box);
  }
  return dc;
}

namespace {

// Copies a window's client image, then its visible children's from the back to the front,
// into an image whose (0, 0) is at `origin` on the screen.
void Compose(std::vector<uint32_t>& image, int width, int height, POINT origin, const Window& w) {
  POINT o = ClientOrigin(w);
  int ox = o.x - origin.x, oy = o.y - origin.y;
  for (int y = 0; y < w.surface.height; ++y) {
    int ty = oy + y;
    if (ty < 0 || ty >= height) continue;
    for (int x = 0; x < w.surface.width; ++x) {
      int tx = ox + x;
      if (tx >= 0 && tx < width) image[(size_t)ty * width + tx] = w.surface.bits[(size_t)y * w.surface.stride + x];
    }
  }
  // Children are listed front first, so going backwards lets the front ones overwrite those
  // behind.
  for (auto it = w.children.rbegin(); it != w.children.rend(); ++it)
    if (Window* c = Find(*it); c && (c->style & WS_VISIBLE)) Compose(image, width, height, origin, *c);
}

}  // namespace

// Drawing goes to an off-screen image of the whole window: the face colour where the frame is, the
// composed client images inside. Callers share one DC and image, counted by refs; a later call
// resets the DC but keeps the pixels already drawn.
HDC GetWindowDC(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return hwnd ? nullptr : GdiGetScreenDC();
  if (!w->overlay) {
    auto ov = std::make_unique<Overlay>();
    RECT wr = WindowRectOnScreen(*w);
    int width = std::max(1, (int)(wr.right - wr.left)), height = std::max(1, (int)(wr.bottom - wr.top));
    COLORREF face = GetSysColor(COLOR_3DFACE);
    ov->snapshot.assign((size_t)width * height,
                        0xFF000000u | GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face));
    Compose(ov->snapshot, width, height, POINT{wr.left, wr.top}, *w);
    ov->pixels = ov->snapshot;
    ov->surface = GdiSurface{ov->pixels.data(), width, height, width};
    w->overlay = std::move(ov);
    // The DC is made after the move, on the surface at its final place in the window's overlay.
    w->overlay->dc = GdiCreateSurfaceDC(&w->overlay->surface, OverlayHandle(hwnd));
  } else {
    GdiResetDC(w->overlay->dc);
  }
  ++w->overlay->refs;
  return w->overlay->dc;
}

int ReleaseDC(HWND hwnd, HDC dc) {
  if (!dc) return 0;
  if (!hwnd || dc == GdiGetScreenDC()) return 1;
  Window* w = Find(hwnd);
  if (!w) return 0;
  if (dc == w->ownDC) {
    GdiSetSystemClip(dc, nullptr);
    return 1;
  }
  if (w->overlay && dc == w->overlay->dc) {
    Overlay& ov = *w->overlay;
    ov.refs = std::max(0, ov.refs - 1);
    // Pixels equal to the snapshot mean nothing visible was drawn, so the overlay can go with its
    // last user. Otherwise it is kept and shown, even at zero refs, until DropOverlay removes it,
    // for example on a resize.
    if (ov.refs == 0 && ov.pixels == ov.snapshot) DropOverlay(*w);
    else NativeOverlay(*w, true);
    return 1;
  }
  Release(*w, dc);
  return 1;
}

BOOL LockWindowUpdate(HWND) { return TRUE; }
