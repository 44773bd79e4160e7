// Window classes, window records, geometry, the window tree, window data and text.
#include "platform/gdi/gdi.h"
#include "platform/ui/cursor.h"
#include "platform/ui/controls/control_internal.h"
#include "platform/ui/internal.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

namespace casarix::ui {

// Keeps Win32-style windows as records in one process-wide Layer and mirrors them onto Qt widgets
// through the Native functions. A handle is a key into that map; a child's rectangle is relative
// to its parent's client area, a top-level one's to the screen, and geometry, hit tests and
// messages derive from it. Showing, moving and stacking meet in SetWindowPos, whose closing
// message DefWindowProc splits into WM_MOVE and WM_SIZE. Handlers run inside Send and may destroy
// the window they serve, so a Window pointer has to be looked up again with Find after a message
// before it is used.
Layer& L() {
  static Layer layer;
  return layer;
}

// The map owns the record, so the pointer is borrowed and dies when DestroyWindow erases it. An
// unknown or already erased handle gives null, which callers use as the test for a live window.
Window* Find(HWND hwnd) {
  auto& windows = L().windows;
  auto it = windows.find((uintptr_t)hwnd);
  return it == windows.end() ? nullptr : it->second.get();
}

// Climbs from child to parent until a window that is not a child, which may be hwnd itself. Owners
// are not followed; GetAncestor with GA_ROOTOWNER does that. The result is null when hwnd or a
// parent on the way has no record.
HWND Root(HWND hwnd) {
  Window* w = Find(hwnd);
  while (w && (w->style & WS_CHILD) && w->parent) w = Find(w->parent);
  return w ? w->hwnd : nullptr;
}

// Null reads as an empty string. The cast to unsigned char is needed because toupper is undefined
// for negative values, which letters above 127 have where char is signed.
std::string Upper(const char* s) {
  std::string out = s ? s : "";
  for (char& c : out) c = (char)std::toupper((unsigned char)c);
  return out;
}

namespace {

// Both conditions count: a window with WS_CHILD but no parent is handled as a top-level one, in
// its coordinates as well as in its sibling list.
bool IsChildStyle(const Window& w) { return (w.style & WS_CHILD) && w.parent; }

int CaptionHeight(DWORD exStyle) {
  return GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// The frame and caption of a window that has a caption.
Insets CaptionFrame(const Window& w) {
  // A sizing window with a normal caption gets 4 on the left, right and bottom and 4 + 19 = 23 on
  // top. Without WS_THICKFRAME the values are 3 and 22.
  Insets in;
  int frame = (w.style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXDLGFRAME);
  in.left = in.right = in.bottom = frame;
  in.top = frame + CaptionHeight(w.exStyle);
  return in;
}

// WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both have to be set. A plain
// non-zero test would take a window with just a border for one with a caption.
bool HasCaption(const Window& w) { return (w.style & WS_CAPTION) == WS_CAPTION; }

// Accepts a class name in upper or lower case, or an atom passed in place of the pointer. Names go
// straight to the map by their upper-case key; atoms need a walk over the classes.
std::shared_ptr<ClassRec> FindClass(LPCSTR name) {
  auto& classes = L().classes;
  if (!name) return nullptr;
  if (IS_INTRESOURCE(name)) {
    ATOM atom = (ATOM)(ULONG_PTR)name;
    for (auto& [key, cls] : classes)
      if (cls->atom == atom) return cls;
    return nullptr;
  }
  auto it = classes.find(Upper(name));
  return it == classes.end() ? nullptr : it->second;
}

// The list runs from the top of the z-order at the front to the bottom at the back. It is chosen
// from the window's present style and parent, so code that changes either must take the window out
// of its old list first.
std::vector<HWND>& SiblingList(Window& w) {
  if (IsChildStyle(w)) {
    if (Window* p = Find(w.parent)) return p->children;
  }
  return L().topLevels;
}

void Unlink(Window& w) {
  auto& list = SiblingList(w);
  list.erase(std::remove(list.begin(), list.end(), w.hwnd), list.end());
}

// A window counts as containing itself. The climb follows parents and not owners, so a dialog is
// not contained in the frame that owns it.
bool ContainsWindow(HWND ancestor, HWND hwnd) {
  for (Window* w = Find(hwnd); w; w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr)
    if (w->hwnd == ancestor) return true;
  return false;
}

// Lists a window before its children. DestroyWindow sends WM_DESTROY in this order, and
// EnumChildWindows reports in it.
void CollectPreorder(HWND hwnd, std::vector<HWND>& out) {
  Window* w = Find(hwnd);
  if (!w) return;
  out.push_back(hwnd);
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) CollectPreorder(c, out);
}

// Lists children before their parent, the order in which DestroyWindow sends WM_NCDESTROY and
// tears records down.
void CollectPostorder(HWND hwnd, std::vector<HWND>& out) {
  Window* w = Find(hwnd);
  if (!w) return;
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) CollectPostorder(c, out);
  out.push_back(hwnd);
}

WPARAM SizeType(const Window& w) {
  if (w.style & WS_MINIMIZE) return SIZE_MINIMIZED;
  if (w.style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

LPARAM ClientSizeParam(const Window& w) {
  if (w.style & WS_MINIMIZE) return 0;  // an iconic window has no client to speak of
  RECT c = ClientRectOf(w);
  return MAKELPARAM(c.right, c.bottom);
}

// ClientOrigin adds up the whole parent chain, so for a child the parent's origin is taken off
// again. That leaves the position relative to the parent's client area, while a top-level window
// reports screen coordinates.
LPARAM ClientPosParam(const Window& w) {
  POINT o = ClientOrigin(w);
  if (IsChildStyle(w)) {
    Window* p = Find(w.parent);
    POINT po = ClientOrigin(*p);
    o.x -= po.x;
    o.y -= po.y;
  }
  return MAKELPARAM(o.x, o.y);
}

RECT MaximizedRect(const Window& w) {
  if (IsChildStyle(w)) {
    // The frame goes outside the parent's client, so the client fills it.
    Window* p = Find(w.parent);
    // In a 400 by 300 parent client, a sizing child with a caption gets {-4, -23, 404, 304}.
    // Taking its edges off again leaves a client of exactly 400 by 300.
    RECT c = ClientRectOf(*p);
    Insets e = EdgeInsets(w);
    return {c.left - e.left, c.top - e.top, c.right + e.right, c.bottom + e.bottom};
  }
  // The sizing frame goes off the screen; the caption stays.
  Insets f = FrameInsets(w);
  // The top uses the side width and not f.top, so just the sizing border leaves the screen. On
  // 1024 by 768 a captioned sizing window gets {-4, -4, 1028, 772}; one without a caption has no
  // such frame and fills the screen exactly.
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  return {-f.left, -f.left, sw + f.right, sh + f.bottom};
}

// The owner is preferred, so closing a dialog returns to the window it belongs to. Otherwise the
// first visible and enabled window in z-order is taken, skipping those being destroyed; null means
// that nothing can take over.
HWND NextActivationCandidate(HWND leaving) {
  Window* w = Find(leaving);
  if (w && w->owner) {
    Window* o = Find(w->owner);
    if (o && !o->destroying && IsWindowVisible(o->hwnd) && IsWindowEnabled(o->hwnd)) return o->hwnd;
  }
  for (HWND h : L().topLevels) {
    if (h == leaving) continue;
    Window* t = Find(h);
    if (t && !t->destroying && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) return h;
  }
  return nullptr;
}

}  // namespace

// The part of a window outside its widget, drawn by the window manager. It is zero for children
// and for windows without a full caption, whose borders are counted in EdgeInsets instead.
Insets FrameInsets(const Window& w) {
  if (IsChildStyle(w) || !HasCaption(w)) return {};
  return CaptionFrame(w);
}

// The part between the widget's border and the client area, which the layer paints itself. For a
// captioned top-level window the frame is left at zero here, because FrameInsets already has it
// and the two are added together wherever the client is computed.
Insets EdgeInsets(const Window& w) {
  Insets in;
  bool child = IsChildStyle(w);
  if (HasCaption(w)) {
    if (child) in = CaptionFrame(w);
  } else if (w.style & WS_THICKFRAME) {
    in.left = in.right = in.top = in.bottom = GetSystemMetrics(SM_CXFRAME);
  } else if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME)) {
    in.left = in.right = in.top = in.bottom = GetSystemMetrics(SM_CXDLGFRAME);
  } else if (w.style & WS_BORDER) {
    in.left = in.right = in.top = in.bottom = GetSystemMetrics(SM_CXBORDER);
  }
  // Edges add up with the border and the scroll bars. A child with WS_BORDER, WS_EX_CLIENTEDGE and
  // WS_VSCROLL has 1 + 2 = 3 on the left and 3 + 16 = 19 on the right.
  int edge = 0;
  if (w.exStyle & WS_EX_CLIENTEDGE) edge += GetSystemMetrics(SM_CXEDGE);
  if (w.exStyle & WS_EX_STATICEDGE) edge += GetSystemMetrics(SM_CXBORDER);
  in.left += edge;
  in.right += edge;
  in.top += edge;
  in.bottom += edge;
  if (!child && w.menu) in.top += GetSystemMetrics(SM_CYMENU);
  if (w.style & WS_VSCROLL) in.right += GetSystemMetrics(SM_CXVSCROLL);
  if (w.style & WS_HSCROLL) in.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return in;
}

// The origin is (0, 0), and a window smaller than its own frame gets an empty client, not a
// negative one. A captioned sizing window of 300 by 200 with a menu has 300 - 8 = 292 across and
// 200 - 23 - 4 - 19 = 154 down.
RECT ClientRectOf(const Window& w) {
  Insets f = FrameInsets(w), e = EdgeInsets(w);
  int cw = (w.rect.right - w.rect.left) - f.left - f.right - e.left - e.right;
  int ch = (w.rect.bottom - w.rect.top) - f.top - f.bottom - e.top - e.bottom;
  return {0, 0, std::max(0, cw), std::max(0, ch)};
}

// Gives screen coordinates by recursion, since each child's rectangle starts at its parent's
// client origin. A parent without a record adds nothing.
POINT ClientOrigin(const Window& w) {
  Insets f = FrameInsets(w), e = EdgeInsets(w);
  POINT o{w.rect.left + f.left + e.left, w.rect.top + f.top + e.top};
  if (IsChildStyle(w)) {
    if (Window* p = Find(w.parent)) {
      POINT po = ClientOrigin(*p);
      o.x += po.x;
      o.y += po.y;
    }
  }
  return o;
}

RECT WindowRectOnScreen(const Window& w) {
  RECT r = w.rect;
  if (IsChildStyle(w)) {
    if (Window* p = Find(w.parent)) {
      POINT po = ClientOrigin(*p);
      OffsetRect(&r, po.x, po.y);
    }
  }
  return r;
}

// The tests run from the inside out and the first match wins. The client comes first, so the later
// tests can describe the bars and frame loosely, without excluding client points themselves.
int HitTest(const Window& w, POINT pt) {
  RECT wr = WindowRectOnScreen(w);
  if (!PtInRect(&wr, pt)) return HTNOWHERE;
  POINT o = ClientOrigin(w);
  RECT c = ClientRectOf(w);
  OffsetRect(&c, o.x, o.y);
  if (PtInRect(&c, pt)) return HTCLIENT;
  if (InMenuBar(w, pt)) return HTMENU;
  if ((w.style & WS_VSCROLL) && pt.x >= c.right && pt.y >= c.top && pt.y < c.bottom) return HTVSCROLL;
  if ((w.style & WS_HSCROLL) && pt.y >= c.bottom && pt.x >= c.left && pt.x < c.right) return HTHSCROLL;
  if (HasCaption(w)) {
    Insets cf = CaptionFrame(w);
    // The border is equally thick on every side, so the left value also serves for the top. With a
    // sizing frame the caption is the rows 4 to 22 of the window, and the last caption-height
    // square of it is the close box.
    int frame = cf.left;
    if (pt.y >= wr.top + frame && pt.y < wr.top + cf.top && pt.x >= wr.left + frame && pt.x < wr.right - frame) {
      if ((w.style & WS_SYSMENU) && pt.x >= wr.right - frame - CaptionHeight(w.exStyle)) return HTCLOSE;
      return HTCAPTION;
    }
  }
  if (w.style & WS_THICKFRAME) {
    int frame = GetSystemMetrics(SM_CXFRAME);
    // Corners are tested before sides because a corner point lies on two sides at once. Tested the
    // other way round, the diagonal codes could not be reached.
    bool l = pt.x < wr.left + frame, r = pt.x >= wr.right - frame;
    bool t = pt.y < wr.top + frame, b = pt.y >= wr.bottom - frame;
    if (t && l) return HTTOPLEFT;
    if (t && r) return HTTOPRIGHT;
    if (b && l) return HTBOTTOMLEFT;
    if (b && r) return HTBOTTOMRIGHT;
    if (l) return HTLEFT;
    if (r) return HTRIGHT;
    if (t) return HTTOP;
    if (b) return HTBOTTOM;
  }
  return HTBORDER;
}

// Calls the procedure directly, without the queue, and gives 0 for a window that is gone. The
// procedure is copied first and the record is not touched after the call, since the handler may
// replace one or destroy the other. sendDepth counts how deeply such calls are nested.
LRESULT Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Window* w = Find(hwnd);
  if (!w || !w->proc) return 0;
  WNDPROC proc = w->proc;
  ++L().sendDepth;
  LRESULT r = proc(hwnd, msg, wp, lp);
  --L().sendDepth;
  return r;
}

// Activation: WM_NCACTIVATE and WM_ACTIVATE to the old window, WM_ACTIVATEAPP when the program
// becomes active, then WM_NCACTIVATE and WM_ACTIVATE to the new one (whose default handling
// takes the focus).
void ActivateWindow(HWND hwnd, WORD how) {
  // A child handle activates its top-level window. Asking for the window that is already active
  // does nothing, which also ends the recursion when a handler activates the same window again.
  Layer& l = L();
  HWND target = Root(hwnd);
  Window* w = Find(target);
  if (!w || w->destroying || target == l.active) return;
  HWND old = l.active;
  // Stored before any message goes out, so handlers that ask for the active window see the new
  // one.
  l.active = target;
  if (Window* o = Find(old)) {
    Send(old, WM_NCACTIVATE, FALSE, 0);
    Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, (o->style & WS_MINIMIZE) ? 1 : 0), (LPARAM)target);
  }
  if (!l.appActive) {
    l.appActive = true;
    // Works on a copy, because a handler may create or destroy top-level windows and so change the
    // list during the loop.
    std::vector<HWND> tops = l.topLevels;
    for (HWND t : tops) Send(t, WM_ACTIVATEAPP, TRUE, 0);
  }
  // The messages to the old window may have destroyed the target or made another window active. In
  // both cases the rest is dropped, as the nested call has already done its own work.
  if (Find(target) && l.active == target) {
    Send(target, WM_NCACTIVATE, TRUE, 0);
    Send(target, WM_ACTIVATE, MAKEWPARAM(how, (w->style & WS_MINIMIZE) ? 1 : 0), (LPARAM)old);
    if (Window* t = Find(target)) NativeActivate(*t);
  }
}

// The active window goes away (hidden, disabled or destroyed): another one takes over.
void DeactivateFor(HWND leaving) {
  // When the active window lies outside the one leaving, activation stays where it is and just a
  // focus inside the leaving part is cleared.
  Layer& l = L();
  if (!l.active || !ContainsWindow(leaving, l.active)) {
    if (l.focus && ContainsWindow(leaving, l.focus)) SetFocus(nullptr);
    return;
  }
  // The successor is chosen before the focus is dropped. With the focus then empty, the default
  // WM_ACTIVATE handling of the next window takes it for itself.
  HWND next = NextActivationCandidate(l.active);
  if (l.focus && ContainsWindow(leaving, l.focus)) SetFocus(nullptr);
  if (next) {
    ActivateWindow(next, WA_ACTIVE);
  } else {
    // Nothing else can take over: the program stops being the active one.
    HWND old = l.active;
    // Cleared before the messages, so a handler that asks during them is told that no window is
    // active.
    l.active = nullptr;
    Send(old, WM_NCACTIVATE, FALSE, 0);
    Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    if (l.appActive) {
      l.appActive = false;
      std::vector<HWND> tops = l.topLevels;
      for (HWND t : tops) Send(t, WM_ACTIVATEAPP, FALSE, 0);
    }
  }
}

}  // namespace casarix::ui

using namespace casarix::ui;

// ---- Classes ------------------------------------------------------------------------------

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  // Returns 0 when the name or procedure is missing, when the name is an atom or empty, and when
  // the name is already registered. Names differing just in case share a key and so clash.
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
  std::string key = IS_INTRESOURCE(wc->lpszClassName) ? std::string() : Upper(wc->lpszClassName);
  if (key.empty()) return 0;
  Layer& l = L();
  auto it = l.classes.find(key);
  if (it != l.classes.end()) return 0;
  auto cls = std::make_shared<ClassRec>();
  cls->name = wc->lpszClassName;
  cls->key = key;
  cls->atom = l.nextAtom++;
  cls->style = wc->style;
  cls->proc = wc->lpfnWndProc;
  cls->clsExtra = std::max(0, wc->cbClsExtra);
  cls->wndExtra = std::max(0, wc->cbWndExtra);
  cls->instance = wc->hInstance;
  cls->icon = wc->hIcon;
  cls->iconSm = wc->hIconSm;
  cls->cursor = wc->hCursor;
  cls->background = wc->hbrBackground;
  // A menu name given as text is copied, so the caller's buffer need not outlive the call.
  // menuName then points into that copy, which is why menuNameText must not change afterwards. A
  // numeric resource id is no pointer to text and is kept as it is.
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
    cls->menuNameText = wc->lpszMenuName;
    cls->menuName = cls->menuNameText.c_str();
  } else {
    cls->menuName = wc->lpszMenuName;
  }
  l.classes[key] = cls;
  return cls->atom;
}

// Widens the older structure and registers through RegisterClassEx. The zero start leaves the
// small icon, which WNDCLASS lacks, as null.
ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) return 0;
  WNDCLASSEX ex{};
  ex.cbSize = sizeof ex;
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return RegisterClassEx(&ex);
}

// Refused while a window of the class exists, including one still being destroyed.
BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  auto cls = FindClass(className);
  if (!cls) return FALSE;
  for (auto& [id, w] : L().windows)
    if (w->cls == cls) return FALSE;  // still in use
  cls->registered = false;
  // The local shared pointer keeps the record alive here. Without it, erasing the map entry could
  // free the very key passed to erase.
  L().classes.erase(cls->key);
  return TRUE;
}

// The class name, and a menu name given as text, are handed out as pointers into the class record,
// so they are good for as long as that record lives. The instance plays no part in the search.
BOOL GetClassInfoEx(HINSTANCE, LPCSTR className, WNDCLASSEX* wc) {
  auto cls = FindClass(className);
  if (!cls || !wc) return FALSE;
  wc->cbSize = sizeof *wc;
  wc->style = cls->style;
  wc->lpfnWndProc = cls->proc;
  wc->cbClsExtra = cls->clsExtra;
  wc->cbWndExtra = cls->wndExtra;
  wc->hInstance = cls->instance;
  wc->hIcon = cls->icon;
  wc->hCursor = cls->cursor;
  wc->hbrBackground = cls->background;
  wc->lpszMenuName = cls->menuName;
  wc->lpszClassName = cls->name.c_str();
  wc->hIconSm = cls->iconSm;
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc) {
  WNDCLASSEX ex;
  if (!wc || !GetClassInfoEx(instance, className, &ex)) return FALSE;
  wc->style = ex.style;
  wc->lpfnWndProc = ex.lpfnWndProc;
  wc->cbClsExtra = ex.cbClsExtra;
  wc->cbWndExtra = ex.cbWndExtra;
  wc->hInstance = ex.hInstance;
  wc->hIcon = ex.hIcon;
  wc->hCursor = ex.hCursor;
  wc->hbrBackground = ex.hbrBackground;
  wc->lpszMenuName = ex.lpszMenuName;
  wc->lpszClassName = ex.lpszClassName;
  return TRUE;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  ClassRec& c = *w->cls;
  switch (index) {
    case GCLP_MENUNAME: return (ULONG_PTR)c.menuName;
    case GCLP_HBRBACKGROUND: return (ULONG_PTR)c.background;
    case GCLP_HCURSOR: return (ULONG_PTR)c.cursor;
    case GCLP_HICON: return (ULONG_PTR)c.icon;
    case GCLP_HICONSM: return (ULONG_PTR)c.iconSm;
    case GCLP_HMODULE: return (ULONG_PTR)c.instance;
    case GCL_CBWNDEXTRA: return (ULONG_PTR)c.wndExtra;
    case GCL_CBCLSEXTRA: return (ULONG_PTR)c.clsExtra;
    case GCLP_WNDPROC: return (ULONG_PTR)c.proc;
    case GCL_STYLE: return c.style;
    default:
      // Extra data is addressed by byte offset in steps of 4 bytes. With clsExtra 8 the last index
      // accepted is 4, since 5 + 4 would pass the end.
      if (index >= 0 && index + 4 <= c.clsExtra) return (ULONG_PTR)c.classExtra[index];
      return 0;
  }
}

// Changes the record shared by all windows of the class. A new procedure reaches just the windows
// created later, because each one copied the class procedure when it was made. Indexes without a
// case here, such as the menu name or the extra sizes, are left unchanged and give 0.
ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  ClassRec& c = *w->cls;
  ULONG_PTR old = GetClassLongPtr(hwnd, index);
  switch (index) {
    case GCLP_HBRBACKGROUND: c.background = (HBRUSH)value; break;
    case GCLP_HCURSOR: c.cursor = (HCURSOR)value; break;
    case GCLP_HICON: c.icon = (HICON)value; break;
    case GCLP_HICONSM: c.iconSm = (HICON)value; break;
    case GCLP_WNDPROC: c.proc = (WNDPROC)value; break;
    case GCL_STYLE: c.style = (UINT)value; break;
    default:
      if (index >= 0 && index + 4 <= c.clsExtra) c.classExtra[index] = value;
      else return 0;
  }
  return old;
}

// The LONG forms keep the low 32 bits. Where pointers are 64 bits wide, a procedure or a handle
// needs the Ptr forms.
DWORD GetClassLong(HWND hwnd, int index) { return (DWORD)GetClassLongPtr(hwnd, index); }
DWORD SetClassLong(HWND hwnd, int index, LONG value) { return (DWORD)SetClassLongPtr(hwnd, index, value); }

// Copies at most size - 1 bytes and ends them with a zero: "Button" into a buffer of 4 gives "But"
// and the result 3. The name keeps the case it was registered with, unlike the key.
int GetClassName(HWND hwnd, LPSTR buffer, int size) {
  Window* w = Find(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  int n = std::min((int)w->cls->name.size(), size - 1);
  std::memcpy(buffer, w->cls->name.data(), n);
  buffer[n] = 0;
  return n;
}

// ---- Creation and destruction ---------------------------------------------------------------

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  // First checks and builds the record, then runs the creation messages, and last applies the
  // visible, maximized or minimized state. Null is returned if a handler refuses or destroys the
  // window on the way.
  Layer& l = L();
  auto cls = FindClass(className);
  if (!cls) return nullptr;
  bool child = (style & WS_CHILD) != 0;
  Window* parentWnd = parent ? Find(parent) : nullptr;
  if (child && !parentWnd) return nullptr;
  // An owner that is named has to exist. HWND_MESSAGE is let through and leaves the window without
  // an owner.
  if (!child && parent && !parentWnd && parent != HWND_MESSAGE) return nullptr;

  auto owned = std::make_unique<Window>();
  Window& w = *owned;
  w.hwnd = (HWND)l.nextId;
  l.nextId += 2;
  w.cls = cls;
  // Each window has its own copy of the procedure, so replacing it with SetWindowLongPtr leaves
  // the others of the class alone.
  w.proc = cls->proc;
  w.exStyle = exStyle;
  // These three states are held back until ShowWindow applies them at the end. If WS_VISIBLE were
  // set now, ShowWindow would take the window for one already shown and send no WM_SHOWWINDOW.
  w.style = style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
  // A window that is neither child nor popup is an overlapped one, which gets a caption even when
  // the caller did not ask for it.
  if (!child && !(style & WS_POPUP)) w.style |= WS_CLIPSIBLINGS | WS_CAPTION;
  w.instance = instance;
  if (child) {
    w.parent = parent;
    // For a child the menu argument carries its control id, cut to 16 bits as GetDlgItem compares
    // it. An id of -1 is stored as 0xFFFF.
    w.id = (UINT_PTR)menuOrId & 0xFFFF;
  } else {
    // Ownership is between top-level windows, so a child given as the parent stands for its root.
    w.owner = parentWnd ? Root(parent) : nullptr;
    w.menu = menuOrId;
    if (!w.menu && cls->menuName) w.menu = LoadMenu(instance ? instance : cls->instance, cls->menuName);
  }
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  if (x == CW_USEDEFAULT) {
    // Default positions cascade by the number of top-level windows. With three present the next
    // goes to (100, 90); with eight the count wraps and it goes back to (40, 30).
    x = child ? 0 : 40 + 20 * (int)(l.topLevels.size() % 8);
    if (y == CW_USEDEFAULT || !child) y = child ? 0 : 30 + 20 * (int)(l.topLevels.size() % 8);
  }
  if (y == CW_USEDEFAULT) y = 0;
  // A default width decides the height as well, whatever height was passed. On a 1024 by 768
  // screen a top-level window gets 768 by 576, while a child gets an empty size.
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : sw * 3 / 4;
    height = child ? 0 : sh * 3 / 4;
  }
  if (height == CW_USEDEFAULT) height = 0;
  w.rect = {x, y, x + std::max(0, width), y + std::max(0, height)};
  HWND hwnd = w.hwnd;
  // The record must be in the map before the first message, because Send finds it there. Moving
  // the unique_ptr does not move the Window, so the reference w stays good.
  l.windows[(uintptr_t)hwnd] = std::move(owned);
  if (child) parentWnd->children.push_back(hwnd);
  else l.topLevels.push_back(hwnd), JoinBus();
  ResizeSurface(w, true, true);
  NativeCreate(w);

  // Handlers see the position and size with defaults already resolved, but the style as the caller
  // gave it, including the bits held back above.
  CREATESTRUCT cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menuOrId;
  cs.hwndParent = parent;
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.style = (LONG)style;
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;

  // A handler may have destroyed the window before refusing, so it is looked up before being
  // destroyed.
  auto fail = [&]() -> HWND {
    if (Find(hwnd)) DestroyWindow(hwnd);
    return nullptr;
  };
  // Zero refuses the window. The default handling answers TRUE and also takes the title from cs,
  // so a procedure that answers for itself without passing the message on starts with an empty
  // text.
  if (!Send(hwnd, WM_NCCREATE, 0, (LPARAM)&cs)) return fail();
  if (!Find(hwnd)) return nullptr;
  {
    // Sent for the handler's sake: the rectangle that comes back is dropped, and the client area
    // follows from the styles alone.
    NCCALCSIZE_PARAMS nc{};
    nc.rgrc[0] = Find(hwnd)->rect;
    Send(hwnd, WM_NCCALCSIZE, FALSE, (LPARAM)&nc.rgrc[0]);
  }
  if (Send(hwnd, WM_CREATE, 0, (LPARAM)&cs) == -1) return fail();
  Window* pw = Find(hwnd);
  if (!pw) return nullptr;
  pw->created = true;
  // No WM_WINDOWPOSCHANGED is sent during creation, so the first WM_SIZE and WM_MOVE are sent by
  // hand. The window is looked up after each of them, as either handler may destroy it.
  Send(hwnd, WM_SIZE, SizeType(*pw), ClientSizeParam(*pw));
  if (!(pw = Find(hwnd))) return nullptr;
  Send(hwnd, WM_MOVE, 0, ClientPosParam(*pw));
  if (!(pw = Find(hwnd))) return nullptr;
  if (child && !(exStyle & WS_EX_NOPARENTNOTIFY))
    Send(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, pw->id), (LPARAM)hwnd);
  if (!Find(hwnd)) return nullptr;
  if (style & WS_MAXIMIZE) {
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    else {
      Window* m = Find(hwnd);
      // A hidden window takes its maximized size without being shown. The normal rectangle is
      // saved before the style and size change, or a later restore would have nothing to return
      // to.
      m->restoreRect = m->rect;
      m->style |= WS_MAXIMIZE;
      RECT r = MaximizedRect(*m);
      SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  } else if (style & WS_MINIMIZE) {
    ShowWindow(hwnd, (style & WS_VISIBLE) ? SW_SHOWMINNOACTIVE : SW_MINIMIZE);
    if ((style & WS_VISIBLE) == 0)
      if (Window* m = Find(hwnd)) NativeShow(*m, false);
  } else if (style & WS_VISIBLE) {
    ShowWindow(hwnd, SW_SHOW);
  }
  return Find(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}

// Runs in fixed phases: owned windows, notice to the parent, hiding, capture and activation,
// WM_DESTROY downwards, WM_NCDESTROY upwards, then the records. A second call for a window already
// on its way out returns FALSE.
BOOL DestroyWindow(HWND hwnd) {
  Layer& l = L();
  Window* w = Find(hwnd);
  if (!w || w->destroying) return FALSE;
  // Owned windows go first.
  std::vector<HWND> owned;
  // Collected before any is destroyed, because each destruction removes an entry from topLevels.
  for (HWND t : l.topLevels)
    if (Window* o = Find(t); o && o->owner == hwnd) owned.push_back(t);
  for (HWND o : owned) DestroyWindow(o);
  if (!(w = Find(hwnd)) || w->destroying) return FALSE;

  std::vector<HWND> pre;
  CollectPreorder(hwnd, pre);
  bool child = IsChildStyle(*w);
  if (child && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
    Send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id), (LPARAM)hwnd);
  if (!(w = Find(hwnd)) || w->destroying) return FALSE;
  // The whole subtree is marked before further messages go out. The mark makes nested
  // DestroyWindow calls, SetFocus and activation refuse these windows while their handlers still
  // run.
  for (HWND h : pre)
    if (Window* d = Find(h)) d->destroying = true;
  if (w->style & WS_VISIBLE) {
    // The bit is cleared directly instead of through SetWindowPos, so a dying window gets no
    // position messages.
    w->style &= ~WS_VISIBLE;
    NativeShow(*w, false);
  }
  if (l.capture && ContainsWindow(hwnd, l.capture)) {
    HWND old = l.capture;
    // Cleared before WM_CAPTURECHANGED is sent, so the handler does not find the capture still
    // recorded.
    l.capture = nullptr;
    NativeCapture(nullptr);
    Send(old, WM_CAPTURECHANGED, 0, 0);
  }
  // Another window takes over while the records of this subtree still exist, so the old window can
  // be sent its deactivation and focus messages before WM_DESTROY.
  DeactivateFor(hwnd);
  for (HWND h : pre) Send(h, WM_DESTROY, 0, 0);

  std::vector<HWND> post;
  // Collected afresh, since WM_DESTROY handlers may have destroyed or added children in the
  // meantime.
  CollectPostorder(hwnd, post);
  for (HWND h : post) {
    Send(h, WM_NCDESTROY, 0, 0);
    Window* d = Find(h);
    if (!d) continue;
    // What still refers to the window is cleared without messages: focus, activation, the last
    // press, queued messages, timers and device contexts. Otherwise a stale handle could be used
    // after the record is gone.
    if (l.focus == h) l.focus = nullptr;
    if (l.active == h) l.active = nullptr;
    if (l.lastDownWnd == h) l.lastDownWnd = nullptr;
    RemoveQueuedFor(h);
    l.timers.erase(std::remove_if(l.timers.begin(), l.timers.end(), [h](const Timer& t) { return t.hwnd == h; }),
                   l.timers.end());
    DestroyDCs(*d);
    if (h == hwnd) {
      // Just the top of the subtree leaves a sibling list; the lists of its descendants vanish
      // with their parents' records.
      Unlink(*d);
      NativeDestroy(*d);
    } else {
      d->widget = nullptr;  // deleted with the top widget of the subtree
    }
  }
  // Erased in a separate pass, so a child's WM_NCDESTROY handler can still find its parent and
  // siblings by handle.
  for (HWND h : post) l.windows.erase((uintptr_t)h);
  return TRUE;
}

// A window being destroyed still counts until its record is erased at the end of DestroyWindow.
BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }

// ---- Showing and placing ---------------------------------------------------------------------

BOOL ShowWindow(HWND hwnd, int cmd) {
  // Returns whether the window was visible before, not whether the call worked. The new state is
  // put into the style first, and SetWindowPos then does the moving, showing and activating.
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  bool child = IsChildStyle(*w);
  if (cmd == SW_HIDE) {
    if (!wasVisible) return FALSE;
    Send(hwnd, WM_SHOWWINDOW, FALSE, 0);
    if (!(w = Find(hwnd))) return TRUE;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
  }
  bool activate = !child && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWNA && cmd != SW_SHOWMINNOACTIVE &&
                  cmd != SW_MINIMIZE;
  if (!wasVisible) {
    Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = Find(hwnd))) return FALSE;
  }
  RECT target = w->rect;
  DWORD stateBefore = w->style & (WS_MAXIMIZE | WS_MINIMIZE);
  switch (cmd) {
    case SW_SHOWMAXIMIZED:
      // The normal rectangle is saved just when leaving the normal state. Going from maximized to
      // minimized thus keeps the first one, and a restore returns to that instead of to the
      // maximized size.
      if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) w->restoreRect = w->rect;
      w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
      target = MaximizedRect(*w);
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) w->restoreRect = w->rect;
      // Minimizing changes the style and leaves the rectangle alone, so the target stays equal to
      // it and the flags below say no move and no size.
      w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      if (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) {
        target = w->restoreRect;
        w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
      }
      break;
    default:
      break;
  }
  bool stateChanged = (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) != stateBefore;
  UINT flags = SWP_SHOWWINDOW | SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE);
  if (EqualRect(&target, &w->rect)) flags |= SWP_NOMOVE | SWP_NOSIZE;
  POINT pos{target.left, target.top};
  SetWindowPos(hwnd, nullptr, pos.x, pos.y, target.right - target.left, target.bottom - target.top, flags);
  // With SWP_NOSIZE the default handling of WM_WINDOWPOSCHANGED sends no WM_SIZE. A change of
  // state without a change of size, such as minimizing, is therefore announced here.
  if (stateChanged && (flags & SWP_NOSIZE))
    if (Window* s = Find(hwnd)) Send(hwnd, WM_SIZE, SizeType(*s), ClientSizeParam(*s));
  return wasVisible;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // The record is updated first, then the widget, and the messages that report the change come
  // last. Position, size and z-order are read back from wp, which a WM_WINDOWPOSCHANGING handler
  // may alter; showing, hiding and activating follow the caller's flags.
  Layer& l = L();
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  // Values the caller told us to ignore are replaced by the present ones, so the handler of
  // WM_WINDOWPOSCHANGING sees a complete placement.
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    Send(hwnd, WM_WINDOWPOSCHANGING, 0, (LPARAM)&wp);
    if (!(w = Find(hwnd))) return FALSE;
  }
  // The old client size and screen origin are taken before the rectangle changes; the comparisons
  // below decide on the surface and on which messages follow.
  RECT oldClient = ClientRectOf(*w);
  POINT oldOrigin = ClientOrigin(*w);
  RECT nr = {wp.x, wp.y, wp.x + std::max(0, wp.cx), wp.y + std::max(0, wp.cy)};
  bool moved = nr.left != w->rect.left || nr.top != w->rect.top;
  bool sized = (nr.right - nr.left) != (w->rect.right - w->rect.left) ||
               (nr.bottom - nr.top) != (w->rect.bottom - w->rect.top);
  w->rect = nr;

  if (!(wp.flags & SWP_NOZORDER)) {
    HWND after = wp.hwndInsertAfter;
    if (after == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
    if (after == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
    auto& list = SiblingList(*w);
    auto it = std::find(list.begin(), list.end(), hwnd);
    if (it != list.end()) {
      // The window is taken out first so that it cannot be found as its own neighbour. From A, B,
      // C, placing A after C leaves B, C and then B, C, A. A neighbour that is not in the list
      // puts the window in front.
      list.erase(it);
      if (after == HWND_BOTTOM) {
        list.push_back(hwnd);
      } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        list.insert(list.begin(), hwnd);
      } else {
        auto pos = std::find(list.begin(), list.end(), after);
        list.insert(pos == list.end() ? list.begin() : pos + 1, hwnd);
      }
    }
    if (IsChildStyle(*w)) {
      if (Window* p = Find(w->parent)) NativeStack(*p);
    } else {
      NativeRaise(*w);
    }
  }
  RECT newClient = ClientRectOf(*w);
  bool clientSized = !EqualRect(&oldClient, &newClient);
  // SWP_FRAMECHANGED gets here even at an equal size, for callers that changed the style. The
  // class redraw styles count just for the direction that changed: CS_HREDRAW for the width,
  // CS_VREDRAW for the height.
  if (clientSized || (flags & SWP_FRAMECHANGED)) {
    ResizeSurface(*w, (w->cls->style & CS_HREDRAW) && newClient.right != oldClient.right,
                  (w->cls->style & CS_VREDRAW) && newClient.bottom != oldClient.bottom);
  }
  POINT newOrigin = ClientOrigin(*w);
  bool clientMoved = newOrigin.x != oldOrigin.x || newOrigin.y != oldOrigin.y;
  bool show = (flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE);
  bool hide = (flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE);
  // The widget is placed before it is shown, so it does not appear at its old position first.
  NativeGeometry(*w);
  if (show) {
    w->style |= WS_VISIBLE;
    NativeShow(*w, true);
    Invalidate(*w, nullptr, true);
  } else if (hide) {
    w->style &= ~WS_VISIBLE;
    NativeShow(*w, false);
    // A hidden window must not keep the mouse, the focus or the activation, and neither must
    // anything inside it.
    if (l.capture && ContainsWindow(hwnd, l.capture)) ReleaseCapture();
    DeactivateFor(hwnd);
  }
  if (!(w = Find(hwnd))) return TRUE;
  if ((sized || moved || show || hide || !(flags & SWP_NOZORDER)) || (flags & SWP_FRAMECHANGED)) {
    WINDOWPOS done = wp;
    // The flags tell what happened to the client area, not what was asked for. A pure move adds
    // SWP_NOSIZE, so the default handling sends WM_MOVE alone.
    done.flags = flags | (clientMoved ? 0 : SWP_NOMOVE) | (clientSized ? 0 : SWP_NOSIZE);
    Send(hwnd, WM_WINDOWPOSCHANGED, 0, (LPARAM)&done);
  }
  if (!(w = Find(hwnd))) return TRUE;
  // Activation comes last, when the window is already visible and in place. Children, hidden and
  // disabled windows are left out.
  if (!(flags & SWP_NOACTIVATE) && !IsChildStyle(*w) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED))
    ActivateWindow(hwnd, WA_ACTIVE);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// There is no SWP_NOACTIVATE here, so a visible and enabled top-level window also becomes the
// active one.
BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  Window* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  *rect = ClientRectOf(*w);
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  Window* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  *rect = WindowRectOnScreen(*w);
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
  Window* w = Find(hwnd);
  if (!w || !pt) return FALSE;
  POINT o = ClientOrigin(*w);
  pt->x += o.x;
  pt->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
  Window* w = Find(hwnd);
  if (!w || !pt) return FALSE;
  POINT o = ClientOrigin(*w);
  pt->x -= o.x;
  pt->y -= o.y;
  return TRUE;
}

// A null window stands for the screen. From a client at (100, 50) to one at (30, 20), each point
// moves by (70, 30), and the result packs these two shifts into its low and high words. An unknown
// handle returns 0 and leaves the points alone; a null array just gives the shift.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from && !ClientToScreen(from, &a)) return 0;
  if (to && !ClientToScreen(to, &b)) return 0;
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG((WORD)(SHORT)dx, (WORD)(SHORT)dy);
}

namespace {

// Tries the children from the top of the z-order down and returns the first hit, or the window
// itself. The test uses the whole window rectangle, frame included, and a child is reached just
// where its parent also covers the point. Hidden windows and tips take no points.
HWND DeepestAt(HWND hwnd, POINT screenPt) {
  Window* w = Find(hwnd);
  if (!w || !(w->style & WS_VISIBLE) || IsTipWindow(*w)) return nullptr;
  RECT wr = WindowRectOnScreen(*w);
  if (!PtInRect(&wr, screenPt)) return nullptr;
  for (HWND c : w->children) {
    Window* cw = Find(c);
    if (!cw || (cw->style & WS_DISABLED)) continue;  // a disabled child leaves the point to its parent
    if (cw->seeThrough) continue;  // as HTTRANSPARENT: the point goes to the windows beneath
    if (HWND hit = DeepestAt(c, screenPt)) return hit;
  }
  return hwnd;
}

}  // namespace

namespace casarix::ui {
HWND DeepestWindowAt(HWND within, POINT screenPt) { return DeepestAt(within, screenPt); }
// The key is compared in upper case, since that is how RegisterClassEx stores it.
bool IsTipWindow(const Window& w) { return w.cls && w.cls->key == "TOOLTIPS_CLASS32"; }
}  // namespace casarix::ui

HWND WindowFromPoint(POINT pt) {
  // Topmost windows are asked before the others, and in both rounds the active window goes first.
  // Activation raises the widget but leaves topLevels in its order, so the list alone would not
  // tell which window is seen in front.
  Layer& l = L();
  if (l.active)
    if (Window* a = Find(l.active); a && (a->exStyle & WS_EX_TOPMOST))
      if (HWND hit = DeepestAt(l.active, pt)) return hit;
  for (HWND t : l.topLevels)
    if (Window* w = Find(t); w && (w->exStyle & WS_EX_TOPMOST))
      if (HWND hit = DeepestAt(t, pt)) return hit;
  if (l.active)
    if (HWND hit = DeepestAt(l.active, pt)) return hit;
  for (HWND t : l.topLevels)
    if (HWND hit = DeepestAt(t, pt)) return hit;
  return nullptr;
}

// Looks at direct children, and hidden or disabled ones count too. Their rectangles are already
// relative to the parent's client area, so no conversion is needed. A point in the client but on
// no child gives the parent; one outside gives null.
HWND ChildWindowFromPoint(HWND parent, POINT clientPt) {
  Window* w = Find(parent);
  if (!w) return nullptr;
  RECT c = ClientRectOf(*w);
  if (!PtInRect(&c, clientPt)) return nullptr;
  for (HWND h : w->children) {
    Window* cw = Find(h);
    if (cw && PtInRect(&cw->rect, clientPt)) return h;
  }
  return parent;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  // A record that is not in the map is filled with the styles and measured by the same functions
  // as a real window. The handles set to 1 are markers: these functions test them for null and do
  // not look them up.
  Window probe;
  probe.style = style;
  probe.exStyle = exStyle;
  probe.menu = menu ? (HMENU)1 : nullptr;
  if (style & WS_CHILD) {
    probe.parent = (HWND)1;
    probe.menu = nullptr;
  }
  Insets f = (style & WS_CHILD) ? Insets{} : ((style & WS_CAPTION) == WS_CAPTION ? FrameInsets(probe) : Insets{});
  if (style & WS_CHILD) {
    // A child's caption and frame are drawn by the layer: same sizes.
    if ((style & WS_CAPTION) == WS_CAPTION) {
      // FrameInsets gives zero for a child, so the probe passes as a top-level window for a moment
      // to obtain the size of its caption and frame.
      probe.parent = nullptr;
      probe.style &= ~WS_CHILD;
      f = FrameInsets(probe);
      probe.style = style;
    }
  }
  Insets e = EdgeInsets(probe);
  if ((style & WS_CHILD) && (style & WS_CAPTION) == WS_CAPTION) {
    // EdgeInsets counted the caption through the probe's missing parent: keep only the rest.
    probe.style &= ~WS_CAPTION;
    e = EdgeInsets(probe);
  }
  // Scroll bars are part of the client in AdjustWindowRect's view.
  if (style & WS_VSCROLL) e.right -= GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) e.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  // For a captioned sizing top-level window with a menu, a client of {0, 0, 200, 100} becomes {-4,
  // -42, 204, 104}: the top is the frame's 23 plus 19 for the menu.
  rect->left -= f.left + e.left;
  rect->top -= f.top + e.top;
  rect->right += f.right + e.right;
  rect->bottom += f.bottom + e.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

// ---- Window data and text ------------------------------------------------------------------

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return (LONG_PTR)w->proc;
    case GWLP_HINSTANCE: return (LONG_PTR)w->instance;
    // One index serves for two links: the parent of a child and the owner of any other window.
    // GWLP_ID is shared in the same way between the control id and the menu.
    case GWLP_HWNDPARENT: return (LONG_PTR)(IsChildStyle(*w) ? w->parent : w->owner);
    case GWLP_ID: return IsChildStyle(*w) ? (LONG_PTR)w->id : (LONG_PTR)w->menu;
    // The cast through LONG extends the sign, so a style with its top bit set, such as WS_POPUP,
    // comes back negative.
    case GWL_STYLE: return (LONG_PTR)(LONG)w->style;
    case GWL_EXSTYLE: return (LONG_PTR)(LONG)w->exStyle;
    case GWLP_USERDATA: return w->userData;
    default:
      // Extra data is kept by byte offset, and an offset not yet written reads as 0. With wndExtra
      // 8 the accepted indexes are 0 to 4.
      if (index >= 0 && index + 4 <= w->cls->wndExtra) {
        auto it = w->extra.find(index);
        return it == w->extra.end() ? 0 : it->second;
      }
      return 0;
  }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtr(hwnd, index);
  switch (index) {
    // The old procedure is returned, and a replacement can pass messages on to it with
    // CallWindowProc.
    case GWLP_WNDPROC: w->proc = (WNDPROC)value; break;
    case GWLP_HINSTANCE: w->instance = (HINSTANCE)value; break;
    case GWLP_HWNDPARENT:
      if (!IsChildStyle(*w)) w->owner = (HWND)value;
      break;
    case GWLP_ID:
      if (IsChildStyle(*w)) w->id = (UINT_PTR)value;
      else w->menu = (HMENU)value;
      break;
    case GWL_STYLE: {
      // The visible bit keeps its value whatever the caller passes, because the widget has to be
      // shown or hidden with it, which ShowWindow and SetWindowPos do. Other style bits are stored
      // without a new layout; SetWindowPos with SWP_FRAMECHANGED applies them.
      DWORD visible = w->style & WS_VISIBLE;
      w->style = ((DWORD)value & ~WS_VISIBLE) | visible;
      break;
    }
    case GWL_EXSTYLE: w->exStyle = (DWORD)value; break;
    case GWLP_USERDATA: w->userData = value; break;
    default:
      if (index >= 0 && index + 4 <= w->cls->wndExtra) w->extra[index] = value;
      else return 0;
  }
  return old;
}

LONG GetWindowLong(HWND hwnd, int index) { return (LONG)GetWindowLongPtr(hwnd, index); }
LONG SetWindowLong(HWND hwnd, int index, LONG value) { return (LONG)SetWindowLongPtr(hwnd, index, value); }
WORD GetWindowWord(HWND hwnd, int index) { return (WORD)GetWindowLongPtr(hwnd, index); }

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (!Find(hwnd)) return FALSE;
  // Text goes through messages and not straight to the record, so a window procedure can keep its
  // text in its own way. Null sets an empty text.
  return (BOOL)SendMessage(hwnd, WM_SETTEXT, 0, (LPARAM)(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Emptied first, so the caller has a valid string even when the window is gone or its handler
  // writes nothing.
  buffer[0] = 0;
  if (!Find(hwnd)) return 0;
  return (int)SendMessage(hwnd, WM_GETTEXT, (WPARAM)size, (LPARAM)buffer);
}

int GetWindowTextLength(HWND hwnd) {
  if (!Find(hwnd)) return 0;
  return (int)SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
}

// ---- State ---------------------------------------------------------------------------------

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // Nothing to do if the state is already as asked: for a disabled window and enable FALSE both
  // sides are true. No WM_ENABLE is sent then.
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    Layer& l = L();
    // Keyboard focus and mouse capture may sit in a child of the disabled window, so the whole
    // subtree is tested.
    if (l.focus && ContainsWindow(hwnd, l.focus)) SetFocus(nullptr);
    if (l.capture && ContainsWindow(hwnd, l.capture)) ReleaseCapture();
  }
  Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

// Looks at the window's own bit; a disabled parent does not show here.
BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && !(w->style & WS_DISABLED);
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  // The window and all its parents need WS_VISIBLE, so a child of a hidden window is not visible
  // although its own bit is set.
  for (; w; w = IsChildStyle(*w) ? Find(w->parent) : nullptr)
    if (!(w->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

BOOL IsIconic(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

// The first test is needed because ContainsWindow also holds for a window and itself.
BOOL IsChild(HWND parent, HWND hwnd) { return parent != hwnd && Find(parent) && ContainsWindow(parent, hwnd); }

// ---- Focus and activation -----------------------------------------------------------------

HWND SetFocus(HWND hwnd) {
  // Null takes the focus away from every window. The return value is the window that had it
  // before, or null when hwnd is unknown or being destroyed.
  Layer& l = L();
  HWND old = l.focus;
  if (hwnd == old) return old;
  Window* w = hwnd ? Find(hwnd) : nullptr;
  if (hwnd && (!w || w->destroying)) return nullptr;
  if (w) {
    HWND root = Root(hwnd);
    // The focus belongs to the active top-level window, so that one is activated first. Its
    // handlers may already have set the focus to hwnd, in which case the messages are sent and
    // nothing is left to do.
    if (root != l.active) {
      ActivateWindow(root, WA_ACTIVE);
      if (l.focus == hwnd) return old;
    }
  }
  // Stored before the messages, so a WM_KILLFOCUS handler that calls GetFocus sees the new window.
  // That handler may also move the focus on, hence the second comparison before WM_SETFOCUS.
  l.focus = hwnd;
  if (old && Find(old)) Send(old, WM_KILLFOCUS, (WPARAM)hwnd, 0);
  if (hwnd && l.focus == hwnd && Find(hwnd)) Send(hwnd, WM_SETFOCUS, (WPARAM)old, 0);
  return old;
}

HWND GetFocus() { return L().focus; }

HWND SetActiveWindow(HWND hwnd) {
  HWND old = L().active;
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  ActivateWindow(hwnd, WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() { return L().active; }
HWND GetForegroundWindow() { return L().active; }
BOOL SetForegroundWindow(HWND hwnd) {
  if (!Find(hwnd)) return FALSE;
  ActivateWindow(hwnd, WA_ACTIVE);
  return TRUE;
}
// There is no record for the desktop. Null fits the calls that read a null window as the screen,
// such as MapWindowPoints.
HWND GetDesktopWindow() { return nullptr; }

// ---- The tree --------------------------------------------------------------------------------

HWND GetParent(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  return IsChildStyle(*w) ? w->parent : w->owner;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT: return IsChildStyle(*w) ? w->parent : nullptr;
    case GA_ROOT: return Root(hwnd);
    case GA_ROOTOWNER: {
      HWND r = Root(hwnd);
      // Alternates nothing but owners: each owner was stored as a top-level window at creation, so
      // climbing the owner links from the root ends at the window that has none.
      for (Window* o = Find(r); o && o->owner; o = Find(o->owner)) r = o->owner;
      return r;
    }
    default: return nullptr;
  }
}

HWND SetParent(HWND hwnd, HWND newParent) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  Window* np = newParent ? Find(newParent) : nullptr;
  // A window cannot move into itself or its own subtree, which would turn the tree into a loop.
  if (newParent && (!np || ContainsWindow(hwnd, newParent))) return nullptr;
  HWND old = IsChildStyle(*w) ? w->parent : nullptr;
  // Has to come before the parent and style change, because Unlink uses them to find the list the
  // window is in.
  Unlink(*w);
  if (np) {
    // The numbers in the rectangle stay as they are and now count from the new parent's client
    // area, or from the screen. The window goes to the bottom of its new siblings. Null is
    // returned on failure, and also when the window had no parent before.
    w->parent = newParent;
    w->style |= WS_CHILD;
    np->children.push_back(hwnd);
  } else {
    w->parent = nullptr;
    w->style &= ~WS_CHILD;
    L().topLevels.push_back(hwnd);
  }
  NativeReparent(*w);
  return old;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return IsChildStyle(*w) ? nullptr : w->owner;
  // The front of the list is the top of the z-order, so GW_HWNDNEXT goes to the window below and
  // GW_HWNDPREV to the one above.
  auto& list = SiblingList(*w);
  if (list.empty()) return nullptr;
  auto it = std::find(list.begin(), list.end(), hwnd);
  switch (cmd) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return (it == list.end() || it + 1 == list.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == list.end() || it == list.begin()) ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) {
  if (!hwnd) return L().topLevels.empty() ? nullptr : L().topLevels.front();
  return GetWindow(hwnd, GW_CHILD);
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* w = Find(dialog);
  if (!w) return nullptr;
  // Both ids are compared as 16 bits, so -1 finds a child stored with 0xFFFF. Of several children
  // with one id, the highest in the z-order is returned. Grandchildren are not searched.
  for (HWND c : w->children)
    if (Window* cw = Find(c); cw && (WORD)cw->id == (WORD)id) return c;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = Find(hwnd);
  return (w && IsChildStyle(*w)) ? (int)w->id : 0;
}

namespace {

// A null name matches every class, and an atom is accepted in place of the name, as in FindClass.
bool ClassMatches(const Window& w, LPCSTR className) {
  if (!className) return true;
  if (IS_INTRESOURCE(className)) return w.cls->atom == (ATOM)(ULONG_PTR)className;
  return w.cls->key == Upper(className);
}

// Compares the text in the record without sending WM_GETTEXT, ignoring case. A null title matches
// all.
bool TitleMatches(const Window& w, LPCSTR title) { return !title || Upper(w.text.c_str()) == Upper(title); }

}  // namespace

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  for (HWND t : L().topLevels)
    if (Window* w = Find(t); w && !w->destroying && ClassMatches(*w, className) && TitleMatches(*w, windowName))
      return t;
  return nullptr;
}

HWND FindWindowEx(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
  const std::vector<HWND>* list = &L().topLevels;
  if (parent) {
    Window* p = Find(parent);
    if (!p) return nullptr;
    list = &p->children;
  }
  // Windows are skipped up to and including childAfter, so passing the last hit continues the
  // search. If childAfter is not in the list, nothing is found.
  bool started = childAfter == nullptr;
  for (HWND h : *list) {
    if (!started) {
      started = h == childAfter;
      continue;
    }
    if (Window* w = Find(h); w && ClassMatches(*w, className) && TitleMatches(*w, windowName)) return h;
  }
  return nullptr;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  // The handles are collected first, because the callback may destroy or create windows; those
  // gone by their turn are skipped. The first entry is the parent itself and is removed. An
  // unknown parent gives an empty list and TRUE.
  std::vector<HWND> all;
  CollectPreorder(parent, all);
  if (!all.empty()) all.erase(all.begin());
  for (HWND h : all)
    if (Find(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  std::vector<HWND> tops = L().topLevels;
  for (HWND h : tops)
    if (Find(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

// ---- Moving and sizing by the layer's own frame -------------------------------------------

namespace {

// Zero means that the hit is not on a sizing edge. TrackFrame reads it as a move, and
// DefWindowProc uses it to ignore other parts of the frame.
WPARAM SizingEdge(int hit) {
  switch (hit) {
    case HTLEFT: return WMSZ_LEFT;
    case HTRIGHT: return WMSZ_RIGHT;
    case HTTOP: return WMSZ_TOP;
    case HTTOPLEFT: return WMSZ_TOPLEFT;
    case HTTOPRIGHT: return WMSZ_TOPRIGHT;
    case HTBOTTOM: return WMSZ_BOTTOM;
    case HTBOTTOMLEFT: return WMSZ_BOTTOMLEFT;
    case HTBOTTOMRIGHT: return WMSZ_BOTTOMRIGHT;
    default: return 0;
  }
}

// Follows the cursor while the left button is down: the caption moves the window, an edge of a
// sizing frame resizes it (WM_SIZING may change the rectangle). The mouse messages of the drag
// are consumed.
void TrackFrame(HWND hwnd, int hit, POINT from) {
  Window* w = Find(hwnd);
  if (!w) return;
  WPARAM edge = SizingEdge(hit);
  // Each step is worked out from this first rectangle and the first cursor position, not from the
  // step before. The window therefore follows the cursor again after a size limit held it back.
  RECT start = w->rect;
  SetCapture(hwnd);
  Send(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  POINT last = from;
  int minW = GetSystemMetrics(SM_CXMINTRACK) / 4, minH = GetSystemMetrics(SM_CYMINTRACK);
  while ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) && Find(hwnd)) {
    POINT p;
    GetCursorPos(&p);
    if (p.x == last.x && p.y == last.y) continue;
    last = p;
    int dx = p.x - from.x, dy = p.y - from.y;
    RECT r = start;
    if (!edge) {
      OffsetRect(&r, dx, dy);
      Send(hwnd, WM_MOVING, 0, (LPARAM)&r);
    } else {
      // The dragged side stops at the minimum size while the opposite side stays. With the window
      // from 100 to 300 and minW 112 / 4 = 28, moving the left edge by 190 gives min(290, 272) =
      // 272.
      if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) r.left = std::min(r.left + dx, r.right - minW);
      if (edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT) r.right = std::max(r.right + dx, r.left + minW);
      if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) r.top = std::min(r.top + dy, r.bottom - minH);
      if (edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT) r.bottom = std::max(r.bottom + dy, r.top + minH);
      Send(hwnd, WM_SIZING, edge, (LPARAM)&r);
    }
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A handler may have given the capture to another window during the drag, and that one is left
  // alone.
  if (GetCapture() == hwnd) ReleaseCapture();
  // Mouse messages that gathered during the drag are thrown away, or the window would act on them
  // as fresh input once the drag is over.
  MSG m;
  while (PeekMessage(&m, hwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
  while (PeekMessage(&m, hwnd, WM_NCMOUSEMOVE, WM_NCMOUSEMOVE + 9, PM_REMOVE)) {
  }
  Send(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace

// ---- Default processing ----------------------------------------------------------------------

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The menu code is asked first and can settle a message by itself. The record is used directly
  // in the cases below, which look it up again where they go on after a message.
  Window* w = Find(hwnd);
  if (!w) return 0;
  if (LRESULT handled = 0; MenuDefWindowProc(hwnd, message, wParam, lParam, &handled)) return handled;
  switch (message) {
    case WM_NCCREATE: {
      auto* cs = (const CREATESTRUCT*)lParam;
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
        w->text = std::string(cs->lpszName).substr(0, 255);
        NativeText(*w);
      }
      return TRUE;
    }
    case WM_NCCALCSIZE:
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are reserved in Win32, so they are masked off before
      // comparing.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: Send(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
      }
      return 0;
    // wParam holds the hit code that HitTest gave for the press. The close box leads by way of
    // WM_SYSCOMMAND and WM_CLOSE to DestroyWindow, so a window procedure can step in at each
    // stage.
    case WM_NCLBUTTONDOWN:
      if (wParam == HTCLOSE) {
        Send(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
      } else if (wParam == HTHSCROLL || wParam == HTVSCROLL) {
        TrackWindowBar(hwnd, (int)wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      } else if (wParam == HTCAPTION || SizingEdge((int)wParam)) {
        if (IsChildStyle(*w)) BringWindowToTop(hwnd);
        TrackFrame(hwnd, (int)wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      }
      return 0;
    case WM_SYSKEYDOWN:
      // Bit 29 of lParam tells that Alt is held, which makes this Alt+F4. The command is posted,
      // so the window closes after the key message is finished.
      if (wParam == VK_F4 && (lParam & (1 << 29)) && !IsChildStyle(*w))
        PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_ERASEBKGND: {
      HBRUSH brush = ResolveBrush(w->cls->background);
      // Without a brush nothing is drawn, and 0 reports that the background has not been erased.
      if (!brush) return 0;
      RECT c = ClientRectOf(*w);
      FillRect((HDC)wParam, &c, brush);
      return 1;
    }
    case WM_PAINT: {
      // The empty pair marks the update area as painted. Without it the window would be asked to
      // paint again and again.
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETCURSOR: {
      // The parent decides first, and by the same rule its own parent before it. The window sets a
      // cursor itself when none of them returned TRUE.
      if (IsChildStyle(*w) && Send(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      if (!(w = Find(hwnd))) return TRUE;
      // The cast to SHORT brings back the sign, as HTERROR is negative and would not match the
      // unsigned low word.
      int hit = (SHORT)LOWORD(lParam);
      switch (hit) {
        case HTCLIENT:
          if (w->cls->cursor) {
            SetCursor(w->cls->cursor);
            return TRUE;
          }
          return FALSE;
        case HTLEFT:
        case HTRIGHT: SetCursor(LoadCursor(nullptr, IDC_SIZEWE)); return TRUE;
        case HTTOP:
        case HTBOTTOM: SetCursor(LoadCursor(nullptr, IDC_SIZENS)); return TRUE;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT: SetCursor(LoadCursor(nullptr, IDC_SIZENWSE)); return TRUE;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT: SetCursor(LoadCursor(nullptr, IDC_SIZENESW)); return TRUE;
        case HTERROR: return FALSE;
        default: SetCursor(LoadCursor(nullptr, IDC_ARROW)); return TRUE;
      }
    }
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
      // The message climbs from parent to parent until a handler keeps it or a top-level window is
      // reached.
      if (IsChildStyle(*w)) return Send(w->parent, message, wParam, lParam);
      return 0;
    case WM_SETTEXT: {
      const char* text = (const char*)lParam;
      w->text = text ? std::string(text).substr(0, 255) : std::string();
      NativeText(*w);
      return TRUE;
    }
    case WM_GETTEXT: {
      char* buffer = (char*)lParam;
      int size = (int)wParam;
      if (!buffer || size <= 0) return 0;
      int n = std::min((int)w->text.size(), size - 1);
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = 0;
      return n;
    }
    case WM_GETTEXTLENGTH:
      return (LRESULT)w->text.size();
    case WM_WINDOWPOSCHANGED: {
      auto* wp = (const WINDOWPOS*)lParam;
      if (!wp) return 0;
      // This is where WM_MOVE and WM_SIZE come from after a SetWindowPos. A window procedure that
      // handles WM_WINDOWPOSCHANGED without passing it on does not get them.
      if (!(wp->flags & SWP_NOMOVE)) Send(hwnd, WM_MOVE, 0, ClientPosParam(*w));
      if (!(w = Find(hwnd))) return 0;
      if (!(wp->flags & SWP_NOSIZE)) Send(hwnd, WM_SIZE, SizeType(*w), ClientSizeParam(*w));
      return 0;
    }
    case WM_ACTIVATE:
      // The window takes the focus unless it is already on itself or one of its children, so a
      // focus that a handler set earlier is kept. A minimized window does not take it.
      if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) {
        HWND focus = L().focus;
        if (!focus || !ContainsWindow(hwnd, focus)) SetFocus(hwnd);
      }
      return 0;
    case WM_NCACTIVATE:
      return TRUE;
    case WM_MOUSEACTIVATE:
      return 1;  // MA_ACTIVATE
    case WM_NCHITTEST: {
      // The coordinates are signed: a window partly off the left or top of the screen has negative
      // ones.
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      return HitTest(*w, pt);
    }
    case WM_SETFONT:
      w->font = (HFONT)wParam;
      return 0;
    case WM_GETFONT:
      return (LRESULT)w->font;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_CANCELMODE:
      if (L().capture == hwnd) ReleaseCapture();
      return 0;
    default:
      return 0;
  }
}

// Calls the given procedure, typically the one that SetWindowLongPtr returned, without looking at
// the window's current one. sendDepth is raised as in Send, so both ways of calling count alike.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  ++L().sendDepth;
  LRESULT r = proc(hwnd, message, wParam, lParam);
  --L().sendDepth;
  return r;
}

// ---- Metrics -----------------------------------------------------------------------------------

void casarix::SetScreenSizeOverride(int width, int height) {
  // Zero or negative values switch the override off for GetSystemMetrics, which then asks the
  // native screen again. The drawing side is told of positive sizes alone.
  L().screenW = width;
  L().screenH = height;
  if (width > 0 && height > 0) GdiSetScreenSize(width, height);
}

int GetSystemMetrics(int index) {
  Layer& l = L();
  // The size comes from the override, else from the primary screen, else it is 1024 by 768. Width
  // and height are replaced together, so they do not mix two sources.
  auto screen = [&](bool wide) {
    int w = l.screenW, h = l.screenH;
    if (w <= 0 || h <= 0) NativeScreenSize(&w, &h);
    if (w <= 0 || h <= 0) {
      w = 1024;
      h = 768;
    }
    return wide ? w : h;
  };
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN: return screen(true);
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return screen(false);
    case SM_CXFULLSCREEN: return screen(true);
    case SM_CYFULLSCREEN: return screen(false) - 19;
    // The 8 is the sizing frame on both sides: a maximized window on 1024 runs from -4 to 1028,
    // which is 1032 across, as MaximizedRect lays it out.
    case SM_CXMAXIMIZED: return screen(true) + 8;
    case SM_CYMAXIMIZED: return screen(false) + 8;
    case SM_CXMAXTRACK: return screen(true) + 12;
    case SM_CYMAXTRACK: return screen(false) + 12;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CYMENU: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    // Insets, hit tests and AdjustWindowRectEx all read these sizes here and stay in step. The
    // painting of a child's caption in paintNonClient has the frame widths 4 and 3 written out, so
    // a change here has to be made there too.
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYSMCAPTION: return 15;
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 18;
    case SM_CXSMSIZE: return 12;
    case SM_CYSMSIZE: return 14;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_MOUSEPRESENT: return 1;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_SWAPBUTTON: return 0;
    default: return 0;
  }
}
