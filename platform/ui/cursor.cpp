// Cursors and icons: standard shapes mapped to Qt cursors, image cursors from bundles, the
// current cursor (one for the whole program, as the screen has one) and the show counter.
#include "platform/ui/cursor.h"

#include "platform/gdi/gdi.h"
#include "platform/ui/internal.h"
#include "platform/ui/resource.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <map>
#include <memory>
#include <set>

namespace casarix::ui {
namespace {

struct CursorRec {
  int standardId = 0;
  Qt::CursorShape shape = Qt::ArrowCursor;
  bool shared = false;
  ResourceImage image;
};

std::set<CursorRec*>& Live() {
  static std::set<CursorRec*> live;
  return live;
}

CursorRec* Rec(HCURSOR h) {
  auto* r = reinterpret_cast<CursorRec*>(h);
  return Live().count(r) ? r : nullptr;
}

// The screen's cursor is Qt's override cursor, and handing Qt a new one walks every window the
// program has. The model shows the wait cursor around each small step and puts the old one back
// after it, thousands of times in one rebuild: a change back to the cursor the screen showed just
// before, made since the program last read its input, is kept pending and handed to Qt only when
// the program next looks at its input or Qt's own loop turns (`FlushPendingCursor`). The wait
// cursor stays on the screen through a long step, the first change of a step still goes at once,
// and the cost no longer grows with the windows earlier work made.
struct CursorState {
  HCURSOR current = nullptr;
  int showCount = 0;
  bool overridden = false;
  HCURSOR shown = nullptr;        // what the screen shows while the cursor is not hidden
  HCURSOR shownBefore = nullptr;  // what it showed before that
  bool pending = false;           // current differs from shown, to be handed over
  bool fresh = false;             // shown was handed over since the program last read its input
  bool flushPosted = false;       // a flush waits in Qt's queue
};

CursorState& State() {
  static CursorState state;
  return state;
}

QCursor QtCursorOf(CursorRec* r) {
  if (!r) return QCursor(Qt::BlankCursor);
  if (r->standardId) return QCursor(r->shape);
  const casarix::ResourceImage& im = r->image;
  QImage q((const uchar*)im.pixels.data(), im.width, im.height, im.width * 4, QImage::Format_ARGB32);
  return QCursor(QPixmap::fromImage(q.copy()), im.hotX, im.hotY);
}

void Apply() {
  if (!NativeReady()) return;
  CursorState& s = State();
  s.pending = false;
  s.fresh = true;
  if (s.showCount >= 0 && s.shown != s.current) {
    s.shownBefore = s.shown;
    s.shown = s.current;
  }
  QCursor c = s.showCount < 0 ? QCursor(Qt::BlankCursor) : QtCursorOf(Rec(s.current));
  if (!s.overridden) {
    QApplication::setOverrideCursor(c);
    s.overridden = true;
  } else {
    QApplication::changeOverrideCursor(c);
  }
}

struct Standard {
  int id;
  Qt::CursorShape shape;
};
const Standard kStandard[] = {
    {32512, Qt::ArrowCursor},     {32513, Qt::IBeamCursor},     {32514, Qt::WaitCursor},
    {32515, Qt::CrossCursor},     {32516, Qt::UpArrowCursor},   {32640, Qt::SizeAllCursor},
    {32641, Qt::ArrowCursor},     {32642, Qt::SizeFDiagCursor}, {32643, Qt::SizeBDiagCursor},
    {32644, Qt::SizeHorCursor},   {32645, Qt::SizeVerCursor},   {32646, Qt::SizeAllCursor},
    {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor}, {32650, Qt::BusyCursor},
    {32651, Qt::WhatsThisCursor},
};

HCURSOR StandardCursor(int id) {
  static std::map<int, CursorRec*> made;
  auto it = made.find(id);
  if (it != made.end()) return reinterpret_cast<HCURSOR>(it->second);
  for (const Standard& s : kStandard) {
    if (s.id != id) continue;
    auto* r = new CursorRec;
    r->standardId = id;
    r->shape = s.shape;
    r->shared = true;
    Live().insert(r);
    made[id] = r;
    return reinterpret_cast<HCURSOR>(r);
  }
  return nullptr;
}

// Standard icons are plain drawings of our own: a coloured disc with a mark.
HICON StandardIcon(int id) {
  static std::map<int, HICON> made;
  auto it = made.find(id);
  if (it != made.end()) return it->second;
  if (id < 32512 || id > 32517) return nullptr;
  ResourceImage im;
  im.width = im.height = 32;
  im.pixels.assign(32 * 32, 0);
  uint32_t colour = id == 32513 ? 0xFFC00000u : id == 32515 ? 0xFFE0C000u : id == 32514 || id == 32516 ? 0xFF0000C0u
                                                                                                          : 0xFF008080u;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int dx = x - 16, dy = y - 16;
      if (dx * dx + dy * dy <= 15 * 15) im.pixels[(size_t)y * 32 + x] = colour;
      if (std::abs(dx) <= 1 && dy >= -9 && dy <= 9 && dy != 5 && dy != 4) im.pixels[(size_t)y * 32 + x] = 0xFFFFFFFFu;
    }
  HICON h = (HICON)MakeCursor(im, true);
  made[id] = h;
  return h;
}

}  // namespace

void FlushPendingCursor() {
  CursorState& s = State();
  s.flushPosted = false;
  if (s.pending) Apply();
  s.fresh = false;
}

HCURSOR MakeCursor(const ResourceImage& image, bool shared) {
  auto* r = new CursorRec;
  r->shared = shared;
  r->image = image;
  Live().insert(r);
  return reinterpret_cast<HCURSOR>(r);
}

void Map3DColors(ResourceImage& image) {
  auto grey = [](int v) { return 0xFF000000u | (uint32_t)(v << 16 | v << 8 | v); };
  auto sys = [](int index) {
    COLORREF c = GetSysColor(index);
    return 0xFF000000u | (uint32_t)(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
  };
  const uint32_t from[3] = {grey(128), grey(192), grey(223)};
  const uint32_t to[3] = {sys(COLOR_BTNSHADOW), sys(COLOR_3DFACE), sys(COLOR_3DLIGHT)};
  for (uint32_t& p : image.pixels) {
    if ((p >> 24) == 0) continue;
    for (int i = 0; i < 3; ++i)
      if ((p | 0xFF000000u) == from[i]) {
        p = (p & 0xFF000000u) | (to[i] & 0x00FFFFFFu);
        break;
      }
  }
}

}  // namespace casarix::ui

using namespace casarix::ui;
using casarix::ResourceImage;

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (!instance && IS_INTRESOURCE(name)) return StandardCursor((int)(ULONG_PTR)name);
  return (HCURSOR)LoadImage(instance, name, IMAGE_CURSOR, 0, 0, LR_SHARED);
}

HCURSOR LoadCursorFromFile(LPCSTR fileName) {
  return (HCURSOR)LoadImage(nullptr, fileName, IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE);
}

HCURSOR SetCursor(HCURSOR cursor) {
  CursorState& s = State();
  HCURSOR old = s.current;
  if (cursor && !Rec(cursor)) return old;
  s.current = cursor;
  if (!s.overridden || s.showCount < 0) {
    if (cursor != old || !s.overridden) Apply();
    return old;
  }
  if (cursor == s.shown) {
    s.pending = false;  // a change back before the last was handed over
  } else if (cursor == s.shownBefore && s.fresh) {
    s.pending = true;
    if (!s.flushPosted && NativeReady()) {
      s.flushPosted = true;
      QMetaObject::invokeMethod(qApp, [] { FlushPendingCursor(); }, Qt::QueuedConnection);
    }
  } else {
    Apply();
  }
  return old;
}

HCURSOR GetCursor() { return State().current; }

int ShowCursor(BOOL show) {
  CursorState& s = State();
  bool wasShown = s.showCount >= 0;
  s.showCount += show ? 1 : -1;
  if (wasShown != (s.showCount >= 0)) Apply();
  return s.showCount;
}

BOOL DestroyCursor(HCURSOR cursor) {
  CursorRec* r = Rec(cursor);
  if (!r) return FALSE;
  if (r->shared) return TRUE;
  CursorState& s = State();
  if (s.current == cursor) return FALSE;
  // A later cursor made at the same address is not the one the screen showed.
  if (s.shown == cursor) s.shown = nullptr;
  if (s.shownBefore == cursor) s.shownBefore = nullptr;
  Live().erase(r);
  delete r;
  return TRUE;
}

HCURSOR CopyCursor(HCURSOR cursor) {
  CursorRec* r = Rec(cursor);
  if (!r) return nullptr;
  if (r->standardId) return cursor;
  return MakeCursor(r->image, false);
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (!instance && IS_INTRESOURCE(name)) return StandardIcon((int)(ULONG_PTR)name);
  return (HICON)LoadImage(instance, name, IMAGE_ICON, 0, 0, LR_SHARED);
}

BOOL DestroyIcon(HICON icon) { return DestroyCursor((HCURSOR)icon); }

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT flags) {
  CursorRec* r = Rec((HCURSOR)icon);
  if (!r || !dc) return FALSE;
  const casarix::ResourceImage& im = r->image;
  if (im.width <= 0 || im.height <= 0) return TRUE;
  if (cx <= 0 || (flags & DI_DEFAULTSIZE)) cx = im.width;
  if (cy <= 0 || (flags & DI_DEFAULTSIZE)) cy = im.height;
  bool image = (flags & DI_IMAGE) || !(flags & DI_MASK);
  for (int j = 0; j < cy; ++j)
    for (int i = 0; i < cx; ++i) {
      uint32_t p = im.pixels[(size_t)(j * im.height / cy) * im.width + i * im.width / cx];
      bool opaque = (p >> 24) >= 0x80;
      if (!(flags & DI_IMAGE) && (flags & DI_MASK)) {
        SetPixelV(dc, x + i, y + j, opaque ? RGB(0, 0, 0) : RGB(255, 255, 255));
      } else if (opaque && image) {
        SetPixelV(dc, x + i, y + j, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
      }
    }
  return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  CursorRec* r = Rec((HCURSOR)icon);
  if (!r || !info) return FALSE;
  info->fIcon = r->image.hotX == r->image.width / 2 && r->image.hotY == r->image.height / 2;
  info->xHotspot = (DWORD)r->image.hotX;
  info->yHotspot = (DWORD)r->image.hotY;
  info->hbmMask = nullptr;
  info->hbmColor = nullptr;
  const casarix::ResourceImage& im = r->image;
  if (im.width <= 0 || im.height <= 0) return TRUE;
  info->hbmColor = CreateCompatibleBitmap(GdiGetScreenDC(), im.width, im.height);
  info->hbmMask = CreateCompatibleBitmap(GdiGetScreenDC(), im.width, im.height);
  GdiSurface* c = GdiSurfaceOfBitmap(info->hbmColor);
  GdiSurface* m = GdiSurfaceOfBitmap(info->hbmMask);
  for (int j = 0; c && m && j < im.height; ++j)
    for (int i = 0; i < im.width; ++i) {
      uint32_t p = im.pixels[(size_t)j * im.width + i];
      bool opaque = (p >> 24) >= 0x80;
      c->bits[(size_t)j * c->stride + i] = opaque ? (p | 0xFF000000u) : 0xFF000000u;
      m->bits[(size_t)j * m->stride + i] = opaque ? 0xFF000000u : 0xFFFFFFFFu;
    }
  return TRUE;
}

bool casarix::GetCursorImage(HCURSOR cursor, CursorImage* image) {
  CursorRec* r = Rec(cursor);
  if (!r || !image) return false;
  image->standardId = r->standardId;
  image->width = r->image.width;
  image->height = r->image.height;
  image->hotX = r->image.hotX;
  image->hotY = r->image.hotY;
  image->pixels = r->image.pixels.empty() ? nullptr : r->image.pixels.data();
  return true;
}
