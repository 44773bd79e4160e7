// The object table, stock objects, pens, brushes, palettes and system colours.
#include <cstring>
#include <vector>

#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/testing/object_count.h"

namespace gdi {
namespace {

// Handles index a table of slots: a plan makes and deletes a pen, a brush or a font for nearly
// every figure it draws, so finding an object is an index and making one reuses a freed slot.
// A handle also carries its slot's generation, which moves on when the slot's object is deleted,
// so a deleted object's handle finds nothing even after its slot holds another object.
// Handle bits: the slot number plus kFirstSlot in bits 4 to 31 (so no handle is one of the
// (HBRUSH)(COLOR_x + 1) values), the generation from bit 32.
constexpr uintptr_t kFirstSlot = 0x1000, kSlotBits = 28;
// The limit leaves room for the offset, so slot + kFirstSlot always fits in 28 bits and can't
// spill into the generation. As the generation starts at bit 32, the layout needs a 64-bit
// uintptr_t.
constexpr uintptr_t kSlotMask = (uintptr_t(1) << kSlotBits) - 1, kMaxSlots = kSlotMask + 1 - kFirstSlot;

// A slot outlives its objects: the object comes and goes while the generation stays and counts the
// removals. A null object marks a free slot.
struct Slot {
  std::unique_ptr<Object> object;
  uint32_t generation = 0;
};
struct Table {
  std::vector<Slot> slots;
  std::vector<uint32_t> freed;  // slots without an object, reused last freed first
};
// constinit rules out run-time initialisation, so static initialisers elsewhere that make objects
// find a usable table.
constinit Table objectTable;
Table& table() { return objectTable; }

// Slot 3 in generation 2 gives ((2 << 28) | 0x1003) << 4 = 0x200010030. The low four bits stay
// zero, which slotOf tests first.
HGDIOBJ handleOf(uint32_t slot, uint32_t generation) {
  return reinterpret_cast<HGDIOBJ>(((uintptr_t(generation) << kSlotBits) | (slot + kFirstSlot)) << 4);
}
// The slot a handle names when it is a live object's, else -1.
int64_t slotOf(HGDIOBJ h) {
  const uintptr_t v = reinterpret_cast<uintptr_t>(h);
  if (v & 15) return -1;
  // Below kFirstSlot the unsigned subtraction wraps to a huge number, which the size test then
  // turns away.
  const uintptr_t slot = ((v >> 4) & kSlotMask) - kFirstSlot;
  const Table& t = table();
  if (slot >= t.slots.size()) return -1;  // also every value below kFirstSlot
  const Slot& s = t.slots[slot];
  // Once slot 3 is emptied in generation 2 it moves to generation 3, while the old handle still
  // carries 2 and fails here.
  if (!s.object || s.generation != uint32_t(v >> (kSlotBits + 4))) return -1;
  return int64_t(slot);
}

// Both arrays fill on demand: stockObjects all at once in makeStock, sysBrushes one entry at a
// time in GetSysColorBrush.
HGDIOBJ stockObjects[DC_PEN + 1];
HBRUSH sysBrushes[COLOR_MENUBAR + 1];

// The stock mark, here and in the two functions below, makes DeleteObject report success without
// deleting and keeps the object out of GdiLiveObjectCount.
HGDIOBJ makeStockPen(int style, COLORREF color) {
  HPEN h = CreatePen(style, 0, color);
  lookup(h)->stock = true;
  return h;
}
HGDIOBJ makeStockBrush(int style, COLORREF color) {
  LOGBRUSH lb{UINT(style), color, 0};
  HBRUSH h = CreateBrushIndirect(&lb);
  lookup(h)->stock = true;
  return h;
}
HGDIOBJ makeStockFont(int height, int weight, const char* face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
  // stays terminated.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  HFONT h = CreateFontIndirect(&lf);
  lookup(h)->stock = true;
  return h;
}

void makeStock() {
  static bool made = false;
  if (made) return;
  // Set before anything is made, so a GetStockObject call from within the creation would return
  // instead of starting over.
  made = true;
  stockObjects[WHITE_BRUSH] = makeStockBrush(BS_SOLID, RGB(255, 255, 255));
  stockObjects[LTGRAY_BRUSH] = makeStockBrush(BS_SOLID, RGB(192, 192, 192));
  stockObjects[GRAY_BRUSH] = makeStockBrush(BS_SOLID, RGB(128, 128, 128));
  stockObjects[DKGRAY_BRUSH] = makeStockBrush(BS_SOLID, RGB(64, 64, 64));
  stockObjects[BLACK_BRUSH] = makeStockBrush(BS_SOLID, RGB(0, 0, 0));
  stockObjects[NULL_BRUSH] = makeStockBrush(BS_NULL, 0);
  stockObjects[WHITE_PEN] = makeStockPen(PS_SOLID, RGB(255, 255, 255));
  stockObjects[BLACK_PEN] = makeStockPen(PS_SOLID, RGB(0, 0, 0));
  stockObjects[NULL_PEN] = makeStockPen(PS_NULL, 0);
  stockObjects[OEM_FIXED_FONT] = makeStockFont(-12, FW_NORMAL, "Courier New");
  stockObjects[ANSI_FIXED_FONT] = makeStockFont(-12, FW_NORMAL, "Courier New");
  stockObjects[ANSI_VAR_FONT] = makeStockFont(-11, FW_NORMAL, "MS Sans Serif");
  stockObjects[SYSTEM_FONT] = makeStockFont(-13, FW_BOLD, "System");
  stockObjects[DEVICE_DEFAULT_FONT] = makeStockFont(-13, FW_BOLD, "System");
  stockObjects[SYSTEM_FIXED_FONT] = makeStockFont(-12, FW_NORMAL, "Courier New");
  stockObjects[DEFAULT_GUI_FONT] = makeStockFont(-11, FW_NORMAL, "MS Sans Serif");
  LOGPALETTE lp{0x300, 1, {{0, 0, 0, 0}}};
  stockObjects[DEFAULT_PALETTE] = CreatePalette(&lp);
  lookup(stockObjects[DEFAULT_PALETTE])->stock = true;
  // DC_BRUSH and DC_PEN take the DC's colour when drawn.
  stockObjects[DC_BRUSH] = makeStockBrush(BS_SOLID, RGB(255, 255, 255));
  stockObjects[DC_PEN] = makeStockPen(PS_SOLID, 0);
}

// The classic colour scheme.
const COLORREF kSysColors[COLOR_MENUBAR + 1] = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(223, 223, 223),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(192, 192, 192),  // 25 (unused)
    RGB(0, 0, 255),      // COLOR_HOTLIGHT
    RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),      // COLOR_MENUHILIGHT
    RGB(192, 192, 192),  // COLOR_MENUBAR
};

}  // namespace

// Takes ownership of the object. A freed slot is used before the table grows; removeObject has
// already moved its generation on. Objects live on the heap, so pointers from lookup stay good
// when the slots vector reallocates. With the table full the result is null and the object is
// destroyed.
HGDIOBJ addObject(std::unique_ptr<Object> obj) {
  Table& t = table();
  uint32_t slot = 0;
  if (!t.freed.empty()) {
    slot = t.freed.back();
    t.freed.pop_back();
  } else {
    if (t.slots.size() >= kMaxSlots) return nullptr;
    slot = uint32_t(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[slot].object = std::move(obj);
  return handleOf(slot, t.slots[slot].generation);
}

// The pointer is borrowed and ends with removeObject. Null, malformed and stale handles all give
// nullptr.
Object* lookup(HGDIOBJ h) {
  const int64_t slot = slotOf(h);
  return slot < 0 ? nullptr : table().slots[size_t(slot)].object.get();
}

// Null stands for a dead handle as well as for a live object of another kind, so callers need a
// single test.
DcObj* getDc(HDC h) {
  Object* o = lookup(h);
  return (o && (o->kind == Kind::Dc)) ? static_cast<DcObj*>(o) : nullptr;
}

void removeObject(HGDIOBJ h) {
  const int64_t slot = slotOf(h);
  if (slot < 0) return;
  Table& t = table();
  // The slot is emptied before the object goes, so that nothing its destructor does finds it.
  std::unique_ptr<Object> gone = std::move(t.slots[size_t(slot)].object);
  // The local pointer destroys the object at the end of the function, after the generation and the
  // freed list are up to date, so a destructor that itself removes objects meets a consistent
  // table.
  ++t.slots[size_t(slot)].generation;
  t.freed.push_back(uint32_t(slot));
}

}  // namespace gdi

// Counts DCs as well, since they sit in the same table. Stock objects and system colour brushes
// are left out, so making them lazily doesn't change the count.
int GdiLiveObjectCount() {
  int n = 0;
  for (const auto& slot : gdi::table().slots) n += slot.object && !slot.object->stock ? 1 : 0;
  return n;
}

namespace gdi {

HFONT stockFont(int index) { return static_cast<HFONT>(GetStockObject(index)); }

// DeleteObject doesn't refuse a pen that is still selected, so the DC may hold a dead handle.
// Drawing then falls back to the black stock pen rather than to null; currentBrush does the same
// with the white brush.
PenObj* currentPen(DcObj* dc) {
  PenObj* p = getPen(dc->st.pen);
  return p ? p : getPen(GetStockObject(BLACK_PEN));
}

BrushObj* currentBrush(DcObj* dc) {
  BrushObj* b = getBrush(dc->st.brush);
  return b ? b : getBrush(GetStockObject(WHITE_BRUSH));
}

// Overwrites the whole state: what isn't set below, the bitmap included, takes DcState's initial
// value.
void defaultState(DcState& st) {
  st = DcState();
  st.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  st.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  st.font = stockFont(SYSTEM_FONT);
  st.palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
}

}  // namespace gdi

using namespace gdi;

// An index in range that makeStock leaves unfilled gives null, as does one out of range.
HGDIOBJ GetStockObject(int index) {
  makeStock();
  if (index < 0 || index > DC_PEN) return nullptr;
  return stockObjects[index];
}

HPEN CreatePen(int style, int width, COLORREF color) {
  auto p = std::make_unique<PenObj>();
  // The style as requested is kept beside the reduced one, which is adjusted below: a PS_DOT pen
  // of width 3 has style PS_SOLID while fullStyle still says PS_DOT.
  p->fullStyle = UINT(style);
  p->style = style & PS_STYLE_MASK;
  if (p->style > PS_INSIDEFRAME) p->style = PS_SOLID;
  p->width = width < 0 ? 0 : (width > 10000 ? 10000 : width);
  // Styled lines exist only for thin pens; wider ones draw solid.
  if (p->width > 1 && p->style >= PS_DASH && p->style <= PS_DASHDOTDOT) p->style = PS_SOLID;
  // The top byte of a COLORREF holds no colour component, so it is dropped.
  p->color = color & 0x00FFFFFF;
  return static_cast<HPEN>(addObject(std::move(p)));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return nullptr;
  // The width is a POINT of which just x counts; GetObject fills y with 0 in return.
  return CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH lb{BS_SOLID, color, 0};
  return CreateBrushIndirect(&lb);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  LOGBRUSH lb{BS_HATCHED, color, ULONG_PTR(hatch)};
  // A negative hatch turns into a huge unsigned value, so the upper limit test in
  // CreateBrushIndirect rejects it too.
  return CreateBrushIndirect(&lb);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  LOGBRUSH lb{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap)};
  return CreateBrushIndirect(&lb);
}

// Every kind of brush is made here. Null, an unknown style, a hatch out of range or an unusable
// pattern bitmap gives null, and nothing has entered the table by then.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  auto b = std::make_unique<BrushObj>();
  b->style = int(brush->lbStyle);
  b->color = brush->lbColor & 0x00FFFFFF;
  switch (b->style) {
    case BS_SOLID:
    case BS_NULL:
      break;
    case BS_HATCHED:
      if (brush->lbHatch > HS_DIAGCROSS) return nullptr;
      b->hatch = int(brush->lbHatch);
      break;
    case BS_PATTERN: {
      HBITMAP hb = reinterpret_cast<HBITMAP>(brush->lbHatch);
      BitmapObj* bm = getBitmap(hb);
      if (!bm || bm->width <= 0 || bm->height <= 0) return nullptr;
      // The sync has to come before the copy, which reads the surface and not the DIB's own
      // storage.
      bm->syncFromDib();
      b->patW = bm->width;
      b->patH = bm->height;
      // The brush takes its own copy of the pixels, so later changes to the bitmap, or its
      // deletion, don't reach it. The top byte is forced to 0xFF because the painter skips pattern
      // pixels whose top byte is 0; a black pixel stored as 0 would otherwise be left out.
      b->pattern.resize(size_t(b->patW) * size_t(b->patH));
      for (int y = 0; y < b->patH; ++y)
        for (int x = 0; x < b->patW; ++x)
          b->pattern[size_t(y) * size_t(b->patW) + size_t(x)] =
              bm->surface.bits[ptrdiff_t(y) * bm->surface.stride + x] | 0xFF000000u;
      // Kept just for GetObject to report; the handle may outlive its bitmap.
      b->patternBitmap = hb;
      break;
    }
    default:
      return nullptr;
  }
  return static_cast<HBRUSH>(addObject(std::move(b)));
}

DWORD GetSysColor(int index) {
  // An index out of range reads as 0, which can't be told from black.
  if (index < 0 || index > COLOR_MENUBAR) return 0;
  return kSysColors[index];
}

// Made at the first request and then shared. The stock mark keeps a caller's DeleteObject from
// killing the cached handle.
HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index > COLOR_MENUBAR) return nullptr;
  if (!sysBrushes[index]) {
    sysBrushes[index] = CreateSolidBrush(kSysColors[index]);
    lookup(sysBrushes[index])->stock = true;
  }
  return sysBrushes[index];
}

COLORREF GetNearestColor(HDC dc, COLORREF color) {
  if (!getDc(dc)) return CLR_INVALID;
  return color & 0x00FFFFFF;
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palVersion != 0x300) return nullptr;
  auto p = std::make_unique<PaletteObj>();
  // The entries are copied, so the caller's structure may go afterwards. A count of 0 makes an
  // empty palette.
  p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return static_cast<HPALETTE>(addObject(std::move(p)));
}

// The last argument is ignored. A handle that isn't a live palette leaves the DC as it was.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
  DcObj* d = getDc(dc);
  if (!d || !get<PaletteObj>(palette, Kind::Palette)) return nullptr;
  HPALETTE old = d->st.palette;
  d->st.palette = palette;
  return old;
}

// No entry is ever remapped, so a valid DC reports 0; UINT(-1) is the error value.
UINT RealizePalette(HDC dc) { return getDc(dc) ? 0 : UINT(-1); }

UINT GetSystemPaletteEntries(HDC, UINT, UINT, PALETTEENTRY*) { return 0; }

DWORD GetObjectType(HGDIOBJ object) {
  Object* o = lookup(object);
  if (!o) return 0;
  if (o->kind == Kind::Dc) {
    DcObj* d = static_cast<DcObj*>(o);
    return d->type == DcType::Memory ? OBJ_MEMDC : OBJ_DC;
  }
  // The cast works because the values of Kind match the OBJ_ constants; a new kind has to keep to
  // that.
  return DWORD(o->kind);
}

int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
  Object* o = lookup(object);
  if (!o) return 0;
  // Without a buffer the answer is the size needed. A short buffer gets the first bytes and their
  // count: a 16-byte LOGPEN asked for with size 8 copies 8 and returns 8. A size of 0 or less
  // copies nothing.
  auto put = [&](const void* src, int n) {
    if (!buffer) return n;
    if (size < n) n = size;
    if (n <= 0) return 0;
    std::memcpy(buffer, src, size_t(n));
    return n;
  };
  switch (o->kind) {
    case Kind::Pen: {
      PenObj* p = static_cast<PenObj*>(o);
      LOGPEN lp{UINT(p->style), {p->width, 0}, p->color};
      return put(&lp, sizeof lp);
    }
    case Kind::Brush: {
      BrushObj* b = static_cast<BrushObj*>(o);
      LOGBRUSH lb{UINT(b->style), b->color,
                  b->style == BS_PATTERN ? reinterpret_cast<ULONG_PTR>(b->patternBitmap) : ULONG_PTR(b->hatch)};
      return put(&lb, sizeof lb);
    }
    case Kind::Font:
      return put(&static_cast<FontObj*>(o)->lf, sizeof(LOGFONT));
    case Kind::Bitmap: {
      BitmapObj* b = static_cast<BitmapObj*>(o);
      BITMAP bm{};
      bm.bmWidth = b->width;
      bm.bmHeight = b->height;
      bm.bmPlanes = 1;
      if (b->dib) {
        bm.bmBitsPixel = WORD(b->dibBits);
        // DIB rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 *
        // 4 = 16 bytes.
        bm.bmWidthBytes = ((b->width * b->dibBits + 31) / 32) * 4;
        bm.bmBits = b->dibStore.empty() ? static_cast<void*>(b->store.data()) : b->dibStore.data();
        // The larger structure is given only when the buffer holds all of it. A size query without
        // a buffer gets the size of BITMAP, even for a DIB section.
        if (buffer && size >= int(sizeof(DIBSECTION))) {
          DIBSECTION ds{};
          ds.dsBm = bm;
          ds.dsBmih = b->dibHeader;
          return put(&ds, sizeof ds);
        }
      } else {
        bm.bmBitsPixel = WORD(b->bitsPixel);
        // Monochrome rows are padded to 16 bits: 17 pixels take (17 + 15) / 16 * 2 = 4 bytes.
        bm.bmWidthBytes = b->bitsPixel == 1 ? ((b->width + 15) / 16) * 2 : b->width * 4;
      }
      return put(&bm, sizeof bm);
    }
    case Kind::Palette: {
      if (!buffer) return 2;
      WORD n = WORD(static_cast<PaletteObj*>(o)->entries.size());
      return put(&n, 2);
    }
    default:
      return 0;
  }
}

// The handle comes back as stored, without a check that its object is still alive.
HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  DcObj* d = getDc(dc);
  if (!d) return nullptr;
  switch (type) {
    case OBJ_PEN: return d->st.pen;
    case OBJ_BRUSH: return d->st.brush;
    case OBJ_FONT: return d->st.font;
    case OBJ_BITMAP: return d->st.bitmap;
    case OBJ_PAL: return d->st.palette;
    default: return nullptr;
  }
}

// The object's kind decides which field of the state changes, and the previous handle is returned
// for the caller to put back. Null means that nothing was selected.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DcObj* d = getDc(dc);
  Object* o = lookup(object);
  if (!d || !o) return nullptr;
  HGDIOBJ old = nullptr;
  switch (o->kind) {
    case Kind::Pen:
      old = d->st.pen;
      d->st.pen = static_cast<HPEN>(object);
      break;
    case Kind::Brush:
      old = d->st.brush;
      d->st.brush = static_cast<HBRUSH>(object);
      break;
    case Kind::Font:
      old = d->st.font;
      d->st.font = static_cast<HFONT>(object);
      break;
    case Kind::Region:
      // For a region the result is SelectClipRgn's code dressed as a handle, not an earlier
      // object, so it must not be selected back.
      return reinterpret_cast<HGDIOBJ>(intptr_t(SelectClipRgn(dc, static_cast<HRGN>(object))));
    case Kind::Palette:
      return SelectPalette(dc, static_cast<HPALETTE>(object), FALSE);
    case Kind::Bitmap: {
      BitmapObj* b = static_cast<BitmapObj*>(o);
      if (d->type != DcType::Memory) return nullptr;
      // A bitmap belongs to one DC at a time, and selectedInto names it. Stock bitmaps are exempt
      // and never marked.
      if (b->selectedInto && b->selectedInto != dc && !b->stock) return nullptr;
      old = d->st.bitmap;
      if (BitmapObj* ob = getBitmap(old)) {
        // The old bitmap is released before the new one is marked, so selecting the same bitmap
        // again ends with the mark set.
        if (ob->selectedInto == dc) ob->selectedInto = nullptr;
      }
      b->syncFromDib();
      if (!b->stock) b->selectedInto = dc;
      d->st.bitmap = static_cast<HBITMAP>(object);
      // This points into the bitmap object itself, which is why DeleteObject refuses a bitmap that
      // is still selected.
      d->surface = &b->surface;
      // The effective clip depends on the surface, so it has to be worked out again before the
      // next drawing.
      d->clipDirty = true;
      break;
    }
    default:
      return nullptr;
  }
  return old;
}

// Stock objects report success and stay. DCs are refused, as are bitmaps still selected. Pens,
// brushes and fonts go even while selected.
BOOL DeleteObject(HGDIOBJ object) {
  Object* o = lookup(object);
  if (!o) return FALSE;
  if (o->stock) return TRUE;
  if (o->kind == Kind::Dc) return FALSE;
  if (o->kind == Kind::Bitmap && static_cast<BitmapObj*>(o)->selectedInto) return FALSE;
  removeObject(object);
  return TRUE;
}

BOOL GdiFlush() { return TRUE; }
