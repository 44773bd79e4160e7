// Mouse and keyboard input: the key-state tables, the cursor position, capture, double clicks,
// and the scripted input of tests. Real (Qt) and scripted events take the same road.
#include "platform/base/clock.h"
#include "platform/base/ini.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/internal.h"
#include "platform/ui/messages.h"
#include "platform/ui/rect.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace casarix::ui {
namespace {

// Reads the table as it is when the input is made, not when the message is retrieved.
// InputMouseButton updates the table first, so a press carries its own button's flag and a release
// does not.
WPARAM MouseKeys() {
  Layer& l = L();
  WPARAM k = 0;
  if (l.asyncDown[VK_LBUTTON]) k |= MK_LBUTTON;
  if (l.asyncDown[VK_RBUTTON]) k |= MK_RBUTTON;
  if (l.asyncDown[VK_MBUTTON]) k |= MK_MBUTTON;
  if (l.asyncDown[VK_SHIFT]) k |= MK_SHIFT;
  if (l.asyncDown[VK_CONTROL]) k |= MK_CONTROL;
  return k;
}

// Climbs only while the window is a child, so a disabled parent blocks its children, but a
// disabled owner does not block a popup. An unknown window counts as not disabled.
bool Disabled(HWND hwnd) {
  for (Window* w = Find(hwnd); w; w = ((w->style & WS_CHILD) && w->parent) ? Find(w->parent) : nullptr)
    if (w->style & WS_DISABLED) return true;
  return false;
}

// The capture wins over the point and is not checked for being disabled. Otherwise the hint's
// deepest window comes first, then whatever lies at the point; null means that no window gets the
// input.
HWND MouseTarget(HWND hint, POINT screen) {
  Layer& l = L();
  if (l.capture) return l.capture;
  HWND target = hint ? DeepestWindowAt(hint, screen) : nullptr;
  if (!target) target = WindowFromPoint(screen);
  if (!target || Disabled(target)) return nullptr;
  return target;
}

void SetCursorPoint(POINT screen) {
  Layer& l = L();
  // Right and bottom lie outside the rectangle: with left 100 and right 300, x 350 becomes 299.
  // The inner max keeps the upper bound from falling below the lower one in an empty rectangle,
  // where std::clamp would be undefined.
  if (l.clipCursor) {
    screen.x = std::clamp(screen.x, l.clipRect.left, std::max(l.clipRect.left, l.clipRect.right - 1));
    screen.y = std::clamp(screen.y, l.clipRect.top, std::max(l.clipRect.top, l.clipRect.bottom - 1));
  }
  l.cursor = screen;
}

LPARAM ClientParam(HWND target, POINT screen) {
  POINT c = screen;
  ScreenToClient(target, &c);
  // Going through SHORT keeps negative coordinates, which a captor gets left of or above its
  // client area: -20 is stored as 0xFFEC and GET_X_LPARAM reads -20 again.
  return MAKELPARAM((WORD)(SHORT)c.x, (WORD)(SHORT)c.y);
}

LPARAM ScreenParam(POINT screen) { return MAKELPARAM((WORD)(SHORT)screen.x, (WORD)(SHORT)screen.y); }

// Keeps the plain and the left/right codes of Shift, Ctrl and Alt in step; a plain code also
// stands for the left key. Only a change from up to down is counted, so a repeated key down leaves
// the count alone, though it sets the press bit again.
void SetKey(int vk, bool down) {
  Layer& l = L();
  auto one = [&](int k) {
    if (down && !l.asyncDown[k]) ++l.asyncPressCount[k];
    l.asyncDown[k] = down ? 1 : 0;
    if (down) l.asyncPressed[k] = 1;
  };
  one(vk);
  if (vk == VK_SHIFT) one(VK_LSHIFT);
  if (vk == VK_CONTROL) one(VK_LCONTROL);
  if (vk == VK_MENU) one(VK_LMENU);
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) one(VK_SHIFT);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) one(VK_CONTROL);
  if (vk == VK_LMENU || vk == VK_RMENU) one(VK_MENU);
}

// The kind is the first member, so ScriptEvent{ScriptEvent::Move} sets it and leaves the rest at
// their defaults. Fields that a kind does not use are ignored by Apply.
struct ScriptEvent {
  enum Kind { Move, Button, Wheel, Key, Delay } kind;
  HWND hwnd = nullptr;
  int vk = 0;
  bool down = false;
  POINT pt{};
  int delta = 0;
  char ch = 0;
  unsigned ms = 0;
};

std::deque<ScriptEvent>& Script() {
  static std::deque<ScriptEvent> script;
  return script;
}

// When the Delay at the front of the script ends; 0 while it has not begun. It must return to 0
// when that Delay leaves the script, or the next one would inherit its end.
uint64_t& DelayUntil() {
  static uint64_t until = 0;
  return until;
}

void Apply(const ScriptEvent& e) {
  POINT screen = e.pt;
  // Client points are converted when the event is taken, so they follow a window that moved after
  // the injection.
  if (e.hwnd) ClientToScreen(e.hwnd, &screen);
  switch (e.kind) {
    case ScriptEvent::Move: InputMouseMove(e.hwnd, screen); break;
    case ScriptEvent::Button:
      if (screen.x != L().cursor.x || screen.y != L().cursor.y) InputMouseMove(e.hwnd, screen);
      InputMouseButton(e.hwnd, e.vk, e.down, screen);
      break;
    case ScriptEvent::Wheel: InputWheel(e.hwnd, e.delta, screen); break;
    // A second key down without a key up between them counts as auto-repeat.
    case ScriptEvent::Key: InputKey(e.vk, e.down, e.ch, e.down && L().asyncDown[e.vk]); break;
    case ScriptEvent::Delay: break;
  }
}

// Takes scripted events that are due: all of them, one, or up to the next button or key.
enum class Take { All, One, ToButtonOrKey };

// Returns whether an event was applied; a Delay does not count as one, so Take::One may pass a
// finished Delay and still apply the event behind it.
bool TakeScripted(Take how) {
  auto& script = Script();
  bool took = false;
  while (!script.empty()) {
    ScriptEvent e = script.front();
    if (e.kind == ScriptEvent::Delay) {
      Clock& clock = CurrentClock();
      uint64_t now = ClockNowMs();
      // The wait begins when the Delay is first met, not when it was injected. A Delay of 300 met
      // at 5000 ends at 5300: a real clock makes this return until then, a virtual one is moved on
      // by 300 and the loop continues.
      if (!DelayUntil()) DelayUntil() = now + e.ms;
      if (now < DelayUntil()) {
        if (!clock.isVirtual()) return took;
        clock.sleepMs((DWORD)(DelayUntil() - now));
      }
      DelayUntil() = 0;
      script.pop_front();
      continue;
    }
    // Removed before it is applied, so that a pull made from within Apply would find the next
    // event.
    script.pop_front();
    Apply(e);
    took = true;
    if (how == Take::One) break;
    if (how == Take::ToButtonOrKey && (e.kind == ScriptEvent::Button || e.kind == ScriptEvent::Key)) break;
  }
  return took;
}

}  // namespace

// 0 means an empty script. For a Delay not yet begun the answer moves along with the clock,
// because asking does not start it.
uint64_t ScriptDueAt() {
  auto& script = Script();
  if (script.empty()) return 0;
  const ScriptEvent& e = script.front();
  if (e.kind != ScriptEvent::Delay) return ClockNowMs();
  return DelayUntil() ? DelayUntil() : ClockNowMs() + e.ms;
}

void InputMouseMove(HWND hint, POINT screen) {
  SetCursorPoint(screen);
  // Read back because clipping may have moved the point.
  screen = L().cursor;
  HWND target = MouseTarget(hint, screen);
  if (!target) {
    // Input without a taker still counts, so Pull reports that something came and Poll does not
    // wait.
    ++L().inputCount;
    return;
  }
  Window* w = Find(target);
  // Under capture every point counts as client area, so the captor gets plain mouse messages even
  // over its own frame or outside it.
  int hit = L().capture ? HTCLIENT : HitTest(*w, screen);
  MSG m{target, WM_MOUSEMOVE, MouseKeys(), ClientParam(target, screen), NowMs(), screen};
  if (hit != HTCLIENT) {
    m.message = WM_NCMOUSEMOVE;
    m.wParam = (WPARAM)hit;
    m.lParam = ScreenParam(screen);
  }
  PostInput(m);
}

void InputMouseButton(HWND hint, int vk, bool down, POINT screen) {
  Layer& l = L();
  SetCursorPoint(screen);
  screen = l.cursor;
  // Set before a target is looked for: polling loops see the button even when no window takes the
  // press.
  SetKey(vk, down);
  HWND target = MouseTarget(hint, screen);
  if (!target) {
    ++l.inputCount;
    return;
  }
  Window* w = Find(target);
  int hit = l.capture ? HTCLIENT : HitTest(*w, screen);
  // A press in a window of another top-level window activates it (when the queue is next read).
  if (down && Root(target) != l.active) Defer(Deferred{Deferred::Activate, Root(target), {}});
  // Queued behind the activation of the top-level window.
  if (down) Defer(Deferred{Deferred::ChildActivate, target, {}});
  UINT base = vk == VK_LBUTTON ? WM_LBUTTONDOWN : vk == VK_RBUTTON ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
  // For each button the release is the press message plus 1 and the double click plus 2: 0x0201,
  // 0x0202 and 0x0203 for the left one.
  UINT message = down ? base : base + 1;
  DWORD time = NowMs();
  if (hit != HTCLIENT) {
    UINT ncBase = vk == VK_LBUTTON ? WM_NCLBUTTONDOWN : vk == VK_RBUTTON ? WM_NCRBUTTONDOWN : 0x00A7;
    PostInput(MSG{target, down ? ncBase : ncBase + 1, (WPARAM)hit, ScreenParam(screen), time, screen});
    // A press or release on the frame breaks the pair, so client presses before and after it make
    // no double click.
    l.lastDownWnd = nullptr;
    return;
  }
  if (down) {
    // All must hold: a class that asks for double clicks, same window, same button, near enough in
    // time and place. With the default 550 ms a gap of 100 passes and 600 does not.
    bool dbl = (w->cls->style & CS_DBLCLKS) && l.lastDownWnd == target && l.lastDownMsg == base &&
               time - l.lastDownTime <= GetDoubleClickTime() &&
               std::abs(screen.x - l.lastDownPt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
               std::abs(screen.y - l.lastDownPt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (dbl) {
      message = base + 2;
      // Forgetting the press makes a third click a single one again.
      l.lastDownWnd = nullptr;
    } else {
      l.lastDownWnd = target;
      l.lastDownMsg = base;
      l.lastDownTime = time;
      l.lastDownPt = screen;
    }
  }
  PostInput(MSG{target, message, MouseKeys(), ClientParam(target, screen), time, screen});
}

void InputPressTakenAway(int vk, POINT screen, bool released) {
  // InputMouseButton treats any key but left and right as the middle button, so others must be
  // stopped here.
  if (vk != VK_LBUTTON && vk != VK_RBUTTON && vk != VK_MBUTTON) return;
  // It is not the second half of a double click: the press before it was the one that opened
  // what took it.
  L().lastDownWnd = nullptr;
  InputMouseButton(nullptr, vk, true, screen);
  if (released) InputMouseButton(nullptr, vk, false, screen);
}

// Changes the key table only and posts no message, so polling loops stop seeing the button as
// held.
void InputButtonReleasedElsewhere(int vk) {
  if (vk > 0 && vk < 256 && L().asyncDown[vk]) SetKey(vk, false);
}

void InputWheel(HWND hint, int delta, POINT screen) {
  Layer& l = L();
  SetCursorPoint(screen);
  HWND target = l.focus ? l.focus : l.active;
  if (!target) target = MouseTarget(hint, screen);
  // The focus and active windows have not passed MouseTarget's check, so disabled ones are caught
  // here.
  if (!target || Disabled(target)) {
    ++l.inputCount;
    return;
  }
  PostInput(MSG{target, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeys(), (WORD)(SHORT)delta), ScreenParam(l.cursor), NowMs(),
                l.cursor});
}

void InputKey(int vk, bool down, char ch, bool repeat) {
  Layer& l = L();
  vk &= 0xFF;
  // Must be read before SetKey overwrites it; bit 30 below depends on it.
  bool wasDown = l.asyncDown[vk] != 0;
  SetKey(vk, down);
  HWND target = l.focus ? l.focus : l.active;
  if (!target || Disabled(target)) {
    ++l.inputCount;
    return;
  }
  // When Alt itself is released the table already shows it up, so that case is added by hand.
  bool alt = l.asyncDown[VK_MENU] || (vk == VK_MENU && !down);
  bool sys = alt || vk == VK_MENU || vk == VK_F10 || !l.focus;
  // Ctrl held together with Alt gives ordinary key messages; Alt itself and F10 stay system keys.
  if (l.asyncDown[VK_CONTROL] && vk != VK_MENU && vk != VK_F10 && l.focus) sys = false;
  // The low bits follow Win32: repeat count 1, bit 29 Alt held, bit 30 down before, bit 31
  // release. The typed character goes above them in bits 32 to 39, with bit 40 telling that there
  // is one. The BYTE cast keeps a character above 0x7F from spreading its sign into higher bits.
  uint64_t lp = 1;
  if (alt && vk != VK_MENU) lp |= 1u << 29;
  if (alt && vk == VK_MENU && down) lp |= 1u << 29;
  if ((down && (repeat || wasDown)) || !down) lp |= 1u << 30;
  if (!down) lp |= 1u << 31;
  if (down && ch) lp |= ((uint64_t)(BYTE)ch << 32) | (1ull << 40);
  UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  PostInput(MSG{target, message, (WPARAM)vk, (LPARAM)lp, NowMs(), l.cursor});
}

// Brings in real input first, then scripted. A state query takes one scripted event; a message
// call takes more only when nothing queued passes its filter. True when input was counted or
// deferred work waits.
bool Pull(bool forRetrieval, HWND hwnd, UINT lo, UINT hi) {
  Layer& l = L();
  unsigned long before = l.inputCount;
  FlushPendingCursor();
  NativePump();
  PollBus();
  if (!forRetrieval) {
    TakeScripted(Take::One);
  } else if (!InputQueuedFor(hwnd, lo, hi)) {
    // Input is read as fast as the program reads it: nothing more while some it asks for waits.
    TakeScripted(Take::ToButtonOrKey);
  }
  return l.inputCount != before || !l.deferred.empty();
}

}  // namespace casarix::ui

using namespace casarix::ui;

namespace {

// An input-state query: takes one scripted event and pending real input; waits a little
// when nothing came twice in a row.
void Poll() {
  if (!Pull(false)) IdleWait();
}

// The keys' states from the table as the last pull left it, each key's press bit told once.
void ReadKeyStates(const int* vks, SHORT* states, int count) {
  Layer& l = L();
  for (int i = 0; i < count; ++i) {
    const int vk = vks[i];
    // A bad key reads 0 without spoiling the others. A key listed twice gets its press bit only
    // the first time.
    if (vk < 0 || vk > 255) {
      states[i] = 0;
      continue;
    }
    states[i] = (SHORT)((l.asyncDown[vk] ? 0x8000 : 0) | (l.asyncPressed[vk] ? 1 : 0));
    l.asyncPressed[vk] = 0;
  }
}

}  // namespace

SHORT GetAsyncKeyState(int vk) {
  // Checked before Poll, so a bad key uses up no scripted event.
  if (vk < 0 || vk > 255) return 0;
  Poll();
  Layer& l = L();
  SHORT r = (SHORT)((l.asyncDown[vk] ? 0x8000 : 0) | (l.asyncPressed[vk] ? 1 : 0));
  l.asyncPressed[vk] = 0;
  return r;
}

void GetAsyncKeyStates(const int* vks, SHORT* states, int count) {
  if (!vks || !states || count <= 0) return;
  Poll();
  ReadKeyStates(vks, states, count);
}

// Meant for very frequent calls: it never goes through IdleWait. With an empty script only every
// 64th call looks at the clock, and it pulls only if 2 ms have passed since the last pull.
void PeekAsyncKeyStates(const int* vks, SHORT* states, int count) {
  if (!vks || !states || count <= 0) return;
  constexpr unsigned kClockEvery = 64;
  constexpr uint64_t kPullAfterMs = 2;
  static unsigned queries = 0;
  static uint64_t lastPull = 0;
  bool due = !Script().empty();
  if (!due && ++queries >= kClockEvery) {
    queries = 0;
    due = casarix::ClockNowMs() - lastPull >= kPullAfterMs;
  }
  if (due) {
    Pull(false);
    lastPull = casarix::ClockNowMs();
  }
  ReadKeyStates(vks, states, count);
}

// Neither pulls input nor resets the count.
DWORD GetKeyPressCount(int vk) { return vk < 0 || vk > 255 ? 0 : L().asyncPressCount[vk]; }

SHORT GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  BYTE s = L().syncState[vk];
  // 0xFF80 makes the result negative while the key is down; bit 0 is passed on as stored, so 0x81
  // gives 0xFF81.
  return (SHORT)(((s & 0x80) ? 0xFF80 : 0) | (s & 0x01));
}

BOOL GetKeyboardState(BYTE* keys) {
  if (!keys) return FALSE;
  std::memcpy(keys, L().syncState, 256);
  return TRUE;
}

BOOL GetCursorPos(POINT* pt) {
  if (!pt) return FALSE;
  // Each call may take one scripted event, so a drag loop sees the moves one after another.
  Poll();
  *pt = L().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  POINT p{x, y};
  InputMouseMove(nullptr, p);
  // The pointer goes to the clipped position, not to the one asked for.
  NativeWarp(L().cursor);
  return TRUE;
}

UINT GetDoubleClickTime() { return GetProfileInt("windows", "DoubleClickSpeed", 550); }

HWND SetCapture(HWND hwnd) {
  Layer& l = L();
  HWND old = l.capture;
  Window* w = Find(hwnd);
  // An unknown window, null included, leaves the capture as it is; ReleaseCapture lets it go.
  if (!w) return old;
  if (old == hwnd) return old;
  // Set before the old captor is told, so GetCapture already names the new one in its handler.
  l.capture = hwnd;
  NativeCapture(w);
  if (old) Send(old, WM_CAPTURECHANGED, 0, (LPARAM)hwnd);
  return old;
}

BOOL ReleaseCapture() {
  Layer& l = L();
  HWND old = l.capture;
  l.capture = nullptr;
  NativeCapture(nullptr);
  if (old) Send(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return L().capture; }

void RedeliverPressWithoutCapture(const MSG& press) {
  int vk = 0;
  switch (press.message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: vk = VK_LBUTTON; break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: vk = VK_RBUTTON; break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: vk = VK_MBUTTON; break;
    default: return;
  }
  // Must come first: MouseTarget would hand the press straight back to the captor.
  if (L().capture) ReleaseCapture();
  // The press counted when it was made: the buttons read as they do now.
  Layer& l = L();
  const BYTE down = l.asyncDown[vk], pressed = l.asyncPressed[vk];
  const DWORD count = l.asyncPressCount[vk];
  l.lastDownWnd = nullptr;
  InputMouseButton(nullptr, vk, true, press.pt);
  // InputMouseButton marks the button as pressed. Had it been released meanwhile, it would now
  // read as held and the count would be one too high, so all three values are put back.
  l.asyncDown[vk] = down, l.asyncPressed[vk] = pressed, l.asyncPressCount[vk] = count;
}

BOOL ClipCursor(const RECT* rect) {
  Layer& l = L();
  // Takes effect at the next SetCursorPoint; null lifts the limit.
  l.clipCursor = rect != nullptr;
  if (rect) l.clipRect = *rect;
  return TRUE;
}

BOOL GetClipCursor(RECT* rect) {
  if (!rect) return FALSE;
  Layer& l = L();
  *rect = l.clipCursor ? l.clipRect : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return TRUE;
}

// ---- Scripted input ----------------------------------------------------------------------------

namespace casarix {

namespace {
void Push(const ui::ScriptEvent& e) { ui::Script().push_back(e); }
}  // namespace

void InjectMouseMove(HWND hwnd, int x, int y) {
  ui::ScriptEvent e{ui::ScriptEvent::Move};
  e.hwnd = hwnd;
  e.pt = {x, y};
  Push(e);
}

void InjectMouseDown(HWND hwnd, int button, int x, int y) {
  ui::ScriptEvent e{ui::ScriptEvent::Button};
  e.hwnd = hwnd;
  e.vk = button;
  e.down = true;
  e.pt = {x, y};
  Push(e);
}

void InjectMouseUp(HWND hwnd, int button, int x, int y) {
  ui::ScriptEvent e{ui::ScriptEvent::Button};
  e.hwnd = hwnd;
  e.vk = button;
  e.down = false;
  e.pt = {x, y};
  Push(e);
}

void InjectClick(HWND hwnd, int button, int x, int y) {
  InjectMouseDown(hwnd, button, x, y);
  InjectMouseUp(hwnd, button, x, y);
}

void InjectWheel(HWND hwnd, int delta, int x, int y) {
  ui::ScriptEvent e{ui::ScriptEvent::Wheel};
  e.hwnd = hwnd;
  e.delta = delta;
  e.pt = {x, y};
  Push(e);
}

void InjectKeyDown(int vk, char ch) {
  ui::ScriptEvent e{ui::ScriptEvent::Key};
  e.vk = vk;
  e.down = true;
  e.ch = ch;
  Push(e);
}

void InjectKeyUp(int vk) {
  ui::ScriptEvent e{ui::ScriptEvent::Key};
  e.vk = vk;
  e.down = false;
  Push(e);
}

void InjectKey(int vk, char ch) {
  InjectKeyDown(vk, ch);
  InjectKeyUp(vk);
}

void InjectDelay(unsigned ms) {
  ui::ScriptEvent e{ui::ScriptEvent::Delay};
  e.ms = ms;
  Push(e);
}

// Counts Delays as well.
size_t InjectedPending() { return ui::Script().size(); }

void ClearInjected() {
  ui::Script().clear();
  // Otherwise the next Delay would end at the dropped one's time.
  ui::DelayUntil() = 0;
}

// On a real clock this stops at a Delay that is not over yet; a virtual clock is moved through it.
void FlushInjected() { ui::TakeScripted(ui::Take::All); }

const GdiSurface* WindowSurface(HWND hwnd) {
  ui::Window* w = ui::Find(hwnd);
  return w ? &w->surface : nullptr;
}

std::vector<uint32_t> CaptureWindowImage(HWND hwnd, int* width, int* height) {
  std::vector<uint32_t> out;
  ui::Window* w = ui::Find(hwnd);
  if (width) *width = w ? w->surface.width : 0;
  if (height) *height = w ? w->surface.height : 0;
  if (!w) return out;
  out.resize((size_t)w->surface.width * w->surface.height);
  // Copied row by row because the stride, counted in pixels, may exceed the width, while the
  // result has no gaps.
  for (int y = 0; y < w->surface.height; ++y)
    std::memcpy(&out[(size_t)y * w->surface.width], &w->surface.bits[(size_t)y * w->surface.stride],
                (size_t)w->surface.width * 4);
  return out;
}

uint32_t WindowPixel(HWND hwnd, int x, int y) {
  ui::Window* w = ui::Find(hwnd);
  if (!w || x < 0 || y < 0 || x >= w->surface.width || y >= w->surface.height) return 0;
  return w->surface.bits[(size_t)y * w->surface.stride + x];
}

unsigned long IdlePullCount() { return ui::L().idlePulls; }

}  // namespace casarix
