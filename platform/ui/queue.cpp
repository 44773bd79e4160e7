// The message queue: posting, retrieval order, dispatch, keyboard translation and timers.
#include "platform/base/clock.h"
#include "platform/ui/internal.h"
#include "platform/ui/messages.h"
#include "platform/ui/rect.h"

#include <algorithm>
#include <cctype>

namespace casarix::ui {

DWORD NowMs() { return (DWORD)ClockNowMs(); }

namespace {

// A range of 0 to 0 means no filter. Otherwise both ends count, so lo = hi = WM_USER + 3 picks
// exactly that one message.
bool InRange(UINT m, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (m >= lo && m <= hi); }

// hwnd filter: NULL any message; (HWND)-1 thread messages only; a window exactly its own.
bool WindowMatches(HWND msgWnd, HWND filter) {
  if (!filter) return true;
  if (filter == (HWND)(LONG_PTR)-1) return msgWnd == nullptr;
  return msgWnd == filter;
}

bool IsMouseMessage(UINT m) { return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST; }

// Called by Retrieve only when an input message is removed, so syncState shows the keys as of the
// last input message read, not as they are at this moment. Bit 0x80 means held, bit 0x01 is the
// toggle that TranslateMessage reads for Caps Lock.
void UpdateSyncState(const MSG& m) {
  Layer& l = L();
  auto press = [&](int vk) {
    // The toggle flips only on the change from up to down, so auto-repeat leaves it alone. From
    // 0x00 a press gives 0x81, a repeat keeps 0x81, the release leaves 0x01 and the next press
    // gives 0x80.
    if (!(l.syncState[vk] & 0x80)) l.syncState[vk] ^= 0x01;
    l.syncState[vk] |= 0x80;
  };
  auto release = [&](int vk) { l.syncState[vk] &= ~0x80; };
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      press((int)(m.wParam & 0xFF));
      // The plain modifier codes also mark the left-hand key, so a query for either code gets the
      // same answer.
      if (m.wParam == VK_SHIFT) press(VK_LSHIFT);
      if (m.wParam == VK_CONTROL) press(VK_LCONTROL);
      if (m.wParam == VK_MENU) press(VK_LMENU);
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      release((int)(m.wParam & 0xFF));
      if (m.wParam == VK_SHIFT) release(VK_LSHIFT);
      if (m.wParam == VK_CONTROL) release(VK_LCONTROL);
      if (m.wParam == VK_MENU) release(VK_LMENU);
      return;
    default:
      break;
  }
  if (!IsMouseMessage(m.message) && !(m.message >= WM_NCMOUSEMOVE && m.message <= 0x00A9)) return;
  switch (m.message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK: press(VK_LBUTTON); break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK: press(VK_RBUTTON); break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: press(VK_MBUTTON); break;
    case WM_LBUTTONUP: case WM_NCLBUTTONUP: release(VK_LBUTTON); break;
    case WM_RBUTTONUP: case WM_NCRBUTTONUP: release(VK_RBUTTON); break;
    case WM_MBUTTONUP: release(VK_MBUTTON); break;
    default: break;
  }
  // Client mouse messages carry the Shift and Ctrl state in wParam, which overrides the held bit
  // here without touching the toggle. Non-client messages hold a hit-test code there instead and
  // must not be read this way.
  if (IsMouseMessage(m.message) && m.message != WM_MOUSEWHEEL) {
    auto set = [&](int vk, bool down) { down ? (void)(l.syncState[vk] |= 0x80) : (void)(l.syncState[vk] &= ~0x80); };
    set(VK_SHIFT, m.wParam & MK_SHIFT);
    set(VK_CONTROL, m.wParam & MK_CONTROL);
  }
}

// Win32 asks the window under the mouse for its cursor when a mouse message is read.
void SendSetCursor(const MSG& m) {
  Layer& l = L();
  // While a window has the capture, no window is asked for a cursor.
  if (l.capture || !m.hwnd) return;
  bool client = IsMouseMessage(m.message) && m.message != WM_MOUSEWHEEL;
  bool nc = m.message >= WM_NCMOUSEMOVE && m.message <= 0x00A9;
  if (!client && !nc) return;
  if (m.message == WM_MOUSEWHEEL) return;
  Window* w = Find(m.hwnd);
  if (!w) return;
  // A non-client message brings its hit-test code in wParam; a client message implies HTCLIENT.
  int hit = client ? HTCLIENT : (int)m.wParam;
  UINT mouseMsg = m.message;
  Send(m.hwnd, WM_SETCURSOR, (WPARAM)m.hwnd, MAKELPARAM(hit, mouseMsg));
}

// Sources are tried in a fixed order: queued messages, quit, paint, timers. A later source is
// reached only when no earlier one has a match, so a steady stream of posted messages holds back
// painting and timers.
bool Retrieve(MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
  Layer& l = L();
  for (auto it = l.queue.begin(); it != l.queue.end(); ++it) {
    if (!WindowMatches(it->msg.hwnd, hwnd) || !InRange(it->msg.message, lo, hi)) continue;
    // Copied because the erase invalidates the iterator, while the message is still needed below.
    QueuedMsg q = *it;
    if (remove) l.queue.erase(it);
    *out = q.msg;
    // Set even when the message is only peeked at. Quit, paint and timer messages made below leave
    // both values as they were.
    l.lastTime = q.msg.time;
    l.lastPos = q.msg.pt;
    // Posted messages have input = false, so a WM_KEYDOWN sent through PostMessage does not change
    // the key state.
    if (remove && q.input) {
      UpdateSyncState(q.msg);
      SendSetCursor(q.msg);
    }
    return true;
  }
  // Quit is a flag and not a queue entry, so it comes after every matching queued message. A
  // filter on a particular window never sees it.
  if (l.quitPending && (!hwnd || hwnd == (HWND)(LONG_PTR)-1) && InRange(WM_QUIT, lo, hi)) {
    *out = MSG{nullptr, WM_QUIT, (WPARAM)l.quitCode, 0, NowMs(), l.cursor};
    if (remove) l.quitPending = false;
    return true;
  }
  // WM_PAINT is made from updatePending on each call, and remove has no effect on it. It keeps
  // coming back, ahead of the timers, until the window's update is no longer pending.
  if (InRange(WM_PAINT, lo, hi)) {
    for (auto& [id, w] : l.windows) {
      if (!w->updatePending || w->destroying || !WindowMatches(w->hwnd, hwnd)) continue;
      if (!IsWindowVisible(w->hwnd)) continue;
      *out = MSG{w->hwnd, WM_PAINT, 0, 0, NowMs(), l.cursor};
      return true;
    }
  }
  if (InRange(WM_TIMER, lo, hi)) {
    uint64_t now = ClockNowMs();
    for (Timer& t : l.timers) {
      if (t.due > now || !WindowMatches(t.hwnd, hwnd)) continue;
      *out = MSG{t.hwnd, WM_TIMER, t.id, (LPARAM)t.proc, (DWORD)now, l.cursor};
      // The next due time counts from now and not from the old due time, so missed periods merge
      // into one message. A 500 ms timer due at 1500 but read at 3000 fires once and is next due
      // at 3500.
      if (remove) t.due = now + t.interval;
      return true;
    }
  }
  return false;
}

// The next time something will arrive by itself: a timer or a scripted event.
uint64_t NextTimerDue() {
  // Zero stands for nothing scripted, and as the result it means that nothing at all is due.
  uint64_t next = ScriptDueAt();
  for (const Timer& t : L().timers)
    if (!next || t.due < next) next = t.due;
  return next;
}

// Returns 0 when the key makes no character.
char VkToChar(int vk, bool shift, bool caps, bool ctrl) {
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl with a letter gives its control code: Ctrl+C is 'C' - 'A' + 1 = 3.
    if (ctrl) return (char)(vk - 'A' + 1);
    // Shift and Caps Lock cancel each other out, so a letter is a capital only when exactly one of
    // them is on.
    return (char)((shift != caps) ? vk : std::tolower(vk));
  }
  if (ctrl) return 0;
  // The digit is the index into the string: Shift+1 takes index 1, '!'.
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : (char)vk;
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return (char)('0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 27;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
    default: return 0;
  }
}

}  // namespace

// Counts only entries that came through PostInput; posted messages are passed over even when their
// number is in range.
bool InputQueuedFor(HWND hwnd, UINT lo, UINT hi) {
  for (const QueuedMsg& q : L().queue)
    if (q.input && WindowMatches(q.msg.hwnd, hwnd) && InRange(q.msg.message, lo, hi)) return true;
  return false;
}

void PostInput(const MSG& msg) {
  Layer& l = L();
  // Counted before merging, so a move that only replaces a queued one still ends WaitMessage and
  // MsgWaitForMultipleObjects.
  ++l.inputCount;
  if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
    // Coalesce with a pending move of the same window that no other input follows.
    for (auto it = l.queue.rbegin(); it != l.queue.rend(); ++it) {
      // Posted messages in between do not prevent merging; only the newest input entry decides.
      if (!it->input) continue;
      if (it->msg.message == msg.message && it->msg.hwnd == msg.hwnd) {
        // The entry keeps its place in the queue and takes the new position and time.
        it->msg = msg;
        return;
      }
      // Merging past a click or key would show the program a later mouse position before that
      // input.
      break;
    }
  }
  l.queue.push_back(QueuedMsg{msg, true});
}

// Matches the handle exactly, so a null hwnd removes the thread messages. Timers and deferred work
// for the window are not touched.
void RemoveQueuedFor(HWND hwnd) {
  auto& q = L().queue;
  q.erase(std::remove_if(q.begin(), q.end(), [hwnd](const QueuedMsg& m) { return m.msg.hwnd == hwnd; }), q.end());
}

// Stores work that RunDeferred carries out in order, from the retrieving and waiting functions,
// after Pull and before they look at the queue.
void Defer(const Deferred& d) { L().deferred.push_back(d); }

void RunDeferred() {
  Layer& l = L();
  while (!l.deferred.empty()) {
    // Taken off the list before it is acted on, so a nested RunDeferred cannot do it twice, and
    // entries added meanwhile are picked up by the loop.
    Deferred d = l.deferred.front();
    l.deferred.erase(l.deferred.begin());
    Window* w = Find(d.hwnd);
    if (!w || w->destroying) continue;
    switch (d.kind) {
      case Deferred::Geometry:
        // Skips a rectangle the window already has, which needs no second move.
        if (!EqualRect(&d.rect, &w->rect))
          SetWindowPos(d.hwnd, nullptr, d.rect.left, d.rect.top, d.rect.right - d.rect.left,
                       d.rect.bottom - d.rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        break;
      case Deferred::Activate:
        // Checked now and not when deferred, since the window may have been hidden or disabled in
        // between.
        if ((w->style & WS_VISIBLE) && !(w->style & WS_DISABLED)) ActivateWindow(d.hwnd, WA_CLICKACTIVE);
        break;
      case Deferred::ChildActivate:
        MdiChildPressed(d.hwnd);
        break;
    }
  }
}

// An until of 0 means no limit. The wait may end early, so callers loop and look again.
void WaitForInput(uint64_t until) {
  Clock& clock = CurrentClock();
  uint64_t now = ClockNowMs();
  if (clock.isVirtual()) {
    // Nothing will come from the outside in a test: time jumps to the next due event.
    if (until > now) clock.sleepMs((DWORD)(until - now));
    else NativeWait(1);
    return;
  }
  // One wait lasts at most 1000 ms, which also keeps the value within int. A due time 2500 ms away
  // takes several rounds.
  if (until) NativeWait(until > now ? (int)std::min<uint64_t>(until - now, 1000) : 0);
  else NativeWait(-1);
}

// Keeps a program that polls with PeekMessage from using a whole processor. On a real clock the
// first empty poll returns at once, and another within the same millisecond waits.
void IdleWait() {
  Layer& l = L();
  ++l.idlePulls;
  uint64_t now = ClockNowMs();
  bool recent = l.lastIdlePull && now - l.lastIdlePull < 1;
  if (recent || CurrentClock().isVirtual()) NativeWait(1);
  l.lastIdlePull = ClockNowMs();
}

}  // namespace casarix::ui

using namespace casarix::ui;
using casarix::ClockNowMs;

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Layer& l = L();
  if (hwnd == HWND_BROADCAST) return PostBroadcast(message, wParam, lParam);
  if (hwnd && !Find(hwnd)) return FALSE;
  // Time and cursor position are those of posting, not of reading.
  l.queue.push_back(QueuedMsg{MSG{hwnd, message, wParam, lParam, NowMs(), l.cursor}, false});
  return TRUE;
}

// The thread id is ignored: there is one queue, and GetCurrentThreadId always gives 1.
BOOL PostThreadMessage(DWORD, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessage(nullptr, message, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    // Copied because a window procedure may create or destroy top-level windows during the loop.
    std::vector<HWND> tops = L().topLevels;
    for (HWND t : tops) Send(t, message, wParam, lParam);
    return 0;
  }
  return Send(hwnd, message, wParam, lParam);
}

// A second call before the quit is read replaces the exit code and still gives one WM_QUIT.
void PostQuitMessage(int exitCode) {
  L().quitPending = true;
  L().quitCode = exitCode;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT removeMsg) {
  if (!msg) return FALSE;
  bool arrived = Pull(true, hwnd, lo, hi);
  RunDeferred();
  if (Retrieve(msg, hwnd, lo, hi, (removeMsg & PM_REMOVE) != 0)) return TRUE;
  // Waits only if nothing was pulled in. After an arrival that the filter rejects, the caller can
  // poll again without delay.
  if (!arrived) IdleWait();
  return FALSE;
}

DWORD GetQueueStatus(UINT flags) {
  Pull(true);
  DWORD present = 0;
  for (const QueuedMsg& q : L().queue) {
    const UINT m = q.msg.message;
    if (m >= WM_KEYFIRST && m <= WM_KEYLAST) present |= QS_KEY;
    else if (m == WM_MOUSEMOVE) present |= QS_MOUSEMOVE;
    else if (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) present |= QS_MOUSEBUTTON;
    else present |= QS_POSTMESSAGE;
  }
  present &= flags;
  // Both halves of the result carry the same flags.
  return (present << 16) | present;
}

// Returns 1 for a message, 0 for WM_QUIT and -1 for a null msg or unknown window. As -1 is not
// zero, a loop that stops only at 0 goes on after an error.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT lo, UINT hi) {
  if (!msg) return -1;
  if (hwnd && hwnd != (HWND)(LONG_PTR)-1 && !Find(hwnd)) return -1;
  for (;;) {
    Pull(true, hwnd, lo, hi);
    RunDeferred();
    if (Retrieve(msg, hwnd, lo, hi, true)) return msg->message == WM_QUIT ? 0 : 1;
    // Pulling or deferred work may have destroyed the window; without this check the loop would
    // wait for messages that can no longer come.
    if (hwnd && hwnd != (HWND)(LONG_PTR)-1 && !Find(hwnd)) return -1;
    WaitForInput(NextTimerDue());
  }
}

BOOL WaitMessage() {
  Layer& l = L();
  // Read before the first Pull, so input which that call brings in already ends the wait. A
  // message that is waiting ends it too, and stays queued.
  unsigned long before = l.inputCount;
  Pull(true);
  RunDeferred();
  MSG m;
  while (l.inputCount == before && !Retrieve(&m, nullptr, 0, 0, false)) {
    WaitForInput(NextTimerDue());
    Pull(true);
    RunDeferred();
  }
  return TRUE;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const void* const* handles, BOOL, DWORD ms, DWORD) {
  if (count != 0 || handles) return WAIT_FAILED;
  Layer& l = L();
  const unsigned long before = l.inputCount;
  // Zero stands for no limit, as in WaitForInput.
  const uint64_t until = ms == INFINITE ? 0 : ClockNowMs() + ms;
  for (;;) {
    // One scripted event at a time, whatever waits in the queue already: a scripted delay
    // passes on the clock here as a real one would.
    Pull(false);
    RunDeferred();
    // Only input that arrives during the call ends it; messages already queued and posted ones do
    // not.
    if (l.inputCount != before) return WAIT_OBJECT_0;
    if (until && ClockNowMs() >= until) return WAIT_TIMEOUT;
    // Waits for the earlier of script and limit, where 0 on either side means none. With input
    // scripted at 5065 and the limit at 5140, it waits until 5065.
    const uint64_t scripted = ScriptDueAt();
    WaitForInput(scripted && (!until || scripted < until) ? scripted : until);
  }
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN) return (m == WM_KEYUP || m == WM_SYSKEYUP) ? TRUE : FALSE;
  Layer& l = L();
  char ch = 0;
  // Bit 40 of lParam says that bits 32 to 39 hold the character that came with the key. For 0xE9
  // the upper half is 0x1E9, and the key table is not asked.
  if ((uint64_t)msg->lParam & (1ull << 40)) {
    ch = (char)(((uint64_t)msg->lParam >> 32) & 0xFF);
  } else {
    // Uses the key state of the messages read so far, so call this before reading on. Ctrl
    // together with Alt does not count as Ctrl.
    ch = VkToChar((int)msg->wParam, (l.syncState[VK_SHIFT] & 0x80) != 0, (l.syncState[VK_CAPITAL] & 0x01) != 0,
                  (l.syncState[VK_CONTROL] & 0x80) != 0 && !(l.syncState[VK_MENU] & 0x80));
  }
  if (ch == 0) return TRUE;
  UINT charMsg = m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  // The BYTE cast stops 0xE9 from being sign-extended where char is signed. The mask removes the
  // character bits from lParam.
  MSG c{msg->hwnd, charMsg, (WPARAM)(BYTE)ch, (LPARAM)((uint64_t)msg->lParam & 0xFFFFFFFFull), msg->time, msg->pt};
  // Put at the front so that the character is read before input already waiting, such as the key's
  // release.
  l.queue.push_front(QueuedMsg{c, false});
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  // A timer with a procedure calls it directly, and the window procedure is not run.
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = (TIMERPROC)msg->lParam;
    proc(msg->hwnd, WM_TIMER, (UINT_PTR)msg->wParam, NowMs());
    return 0;
  }
  if (!msg->hwnd) return 0;
  return Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LONG GetMessageTime() { return (LONG)L().lastTime; }

// Coordinates can be negative and are packed as 16-bit values: x = -5 becomes 0xFFFB, which the
// reader must sign-extend.
DWORD GetMessagePos() { return MAKELONG((WORD)(SHORT)L().lastPos.x, (WORD)(SHORT)L().lastPos.y); }

BOOL InSendMessage() { return FALSE; }

DWORD GetCurrentThreadId() { return 1; }

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  Layer& l = L();
  if (hwnd && !Find(hwnd)) return 0;
  // Shorter intervals are raised to 10 ms.
  UINT interval = std::max<UINT>(elapseMs, 10);
  uint64_t due = ClockNowMs() + interval;
  if (!hwnd) {
    // A thread timer is replaced only if id names an existing one. Otherwise the id passed in is
    // ignored and a new one returned, which KillTimer then needs.
    auto it = std::find_if(l.timers.begin(), l.timers.end(),
                           [&](const Timer& t) { return !t.hwnd && t.id == id && id != 0; });
    if (it == l.timers.end()) {
      id = l.nextThreadTimer++;
      l.timers.push_back(Timer{nullptr, id, interval, proc, due});
    } else {
      *it = Timer{nullptr, id, interval, proc, due};
    }
    return id;
  }
  for (Timer& t : l.timers)
    if (t.hwnd == hwnd && t.id == id) {
      t = Timer{hwnd, id, interval, proc, due};
      // Zero would mean failure, so a window timer with id 0 reports 1 but is still stored, and
      // killed, under 0.
      return id ? id : 1;
    }
  l.timers.push_back(Timer{hwnd, id, interval, proc, due});
  return id ? id : 1;
}

// Timer messages are made on retrieval, so a killed timer leaves none behind in the queue.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = L().timers;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}
