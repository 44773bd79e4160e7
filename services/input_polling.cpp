/*
 * Lets loops that do not return to the message loop look for input, by taking messages from the
 * thread's queue or by reading button states. Most queue checks search for given kinds and leave
 * the rest queued; CheckFirstMessageInterrupts instead takes messages in turn and keeps those that
 * are not input in a shared list. That list is posted back when the outermost InterruptLoopScope
 * ends. The button reads share one decoding routine, and the latched read also compares press
 * counts with those of the read before.
 */
#include "services/input_polling.h"

#include <initializer_list>
#include <vector>

#include "core/geometry/plan_view_state.h"
#include "core/program/profile/view3d.h"
#include "platform/base/ini.h"
#include "platform/ui/ui.h"

namespace {

constexpr UINT kKeyboardLast = 0x108;
constexpr UINT kNonClientMouseLast = 0x00A9;

// Makes one search per kind, so the order of the list decides and not the age of the messages. The
// local record lets callers pass null.
bool TakeFirstOf(MSG* msg, std::initializer_list<UINT> kinds, UINT flags) {
  MSG local;
  MSG* out = msg ? msg : &local;
  for (UINT kind : kinds)
    if (PeekMessage(out, nullptr, kind, kind, flags)) return true;
  return false;
}

constexpr UINT kTake = PM_REMOVE | PM_NOYIELD;

}  // namespace

bool CheckUserInterrupt(MSG* msg) {
  return TakeFirstOf(msg, {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONDBLCLK, WM_KEYDOWN}, kTake);
}

namespace {

std::vector<MSG>& SetAside() {
  static std::vector<MSG> messages;
  return messages;
}
int g_interruptLoops = 0;

bool IsInputMessage(UINT message) {
  return (message >= WM_KEYFIRST && message <= kKeyboardLast) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= kNonClientMouseLast);
}

bool Interrupts(const MSG& m, InterruptKinds kinds) {
  switch (kinds) {
    case InterruptKinds::kPressesAndKeys:
      return m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN || m.message == WM_LBUTTONDBLCLK ||
             m.message == WM_KEYDOWN;
    case InterruptKinds::kPressesAndKeysButTab:
      return m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN || m.message == WM_LBUTTONDBLCLK ||
             (m.message == WM_KEYDOWN && m.wParam != VK_TAB);
    case InterruptKinds::kNoDoubleClick:
      return m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN || m.message == WM_KEYDOWN;
    case InterruptKinds::kPressesOnly:
      return m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN || m.message == WM_NCLBUTTONDOWN ||
             m.message == WM_NCRBUTTONDOWN;
  }
  return false;
}

}  // namespace

bool CheckFirstMessageInterrupts(MSG* msg, InterruptKinds kinds) {
  MSG local;
  MSG* out = msg ? msg : &local;
  if (!PeekMessage(out, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD)) return false;
  // A paint is pending until the window is painted: it is left where it is.
  if (out->message == WM_PAINT || out->message == WM_TIMER) return false;
  // The filter names the kind just seen, so the removal asks for that kind and not for whatever
  // has come to the front since.
  PeekMessage(out, nullptr, out->message, out->message, PM_REMOVE | PM_NOYIELD);
  // Input that does not interrupt is dropped: a mouse move is gone after this check, and the loop
  // sees it only through `msg`.
  if (IsInputMessage(out->message)) return Interrupts(*out, kinds);
  SetAside().push_back(*out);
  return false;
}

void RepostSetAsideMessages() {
  std::vector<MSG> messages;
  // Swapped out first, so the shared list is empty before anything is posted and a message cannot
  // be posted twice.
  messages.swap(SetAside());
  for (const MSG& m : messages) {
    // The quit belongs to the thread and not to a window, so it is raised again with its exit code
    // instead of being posted.
    if (m.message == WM_QUIT)
      PostQuitMessage(static_cast<int>(m.wParam));
    else
      PostMessage(m.hwnd, m.message, m.wParam, m.lParam);
  }
}

InterruptLoopScope::InterruptLoopScope() { ++g_interruptLoops; }
InterruptLoopScope::~InterruptLoopScope() {
  // Scopes may nest: with two open the count goes 2, 1, 0, and only the last to end posts the
  // messages. Posting earlier would hand the outer loop the same messages again.
  if (--g_interruptLoops == 0) RepostSetAsideMessages();
}
bool InterruptLoopRunning() { return g_interruptLoops > 0; }

bool HandOverPressElsewhere(HWND window, const MSG& press) {
  if (press.message != WM_LBUTTONDOWN && press.message != WM_RBUTTONDOWN && press.message != WM_LBUTTONDBLCLK)
    return false;
  // The window holding the capture got the press: where it was made tells.
  const auto under = [window](POINT pt) {
    // Null over no window, over the loop's own window or over a child of it; the press then stays
    // with the loop.
    HWND w = WindowFromPoint(pt);
    return w && w != window && !IsChild(window, w) ? w : nullptr;
  };
  HWND target = under(press.pt);
  if (!target) return false;
  // The press and the mouse messages after it go to the windows they were made over: the press
  // as the window there takes it (a menu bar's title opens its menu), the others as they are.
  std::vector<MSG> waiting;
  MSG msg;
  while (PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE | PM_NOYIELD)) waiting.push_back(msg);
  // Comes after the waiting messages are drained and before they are posted, so they follow the
  // press to their new windows.
  RedeliverPressWithoutCapture(press);
  for (const MSG& m : waiting) {
    HWND to = WindowFromPoint(m.pt);
    if (!to) continue;
    POINT p = m.pt;
    // The queued lParam was relative to the window that received the message, so the position is
    // worked out again from the screen point. With the client area starting at 100,50, a point at
    // 110,60 becomes 10,10.
    ScreenToClient(to, &p);
    PostMessage(to, m.message, m.wParam, MAKELPARAM(p.x, p.y));
  }
  return true;
}

bool CheckUserInterruptWithDoubleClick(MSG* msg) {
  MSG local;
  MSG* out = msg ? msg : &local;
  if (!CheckUserInterrupt(out)) return false;
  return !(out->message == WM_KEYDOWN && out->wParam == VK_TAB);
}

bool CheckUserInterruptNoDoubleClick(MSG* msg) {
  return TakeFirstOf(msg, {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_KEYDOWN}, kTake);
}

bool CheckClickInterrupt(MSG* msg) {
  return TakeFirstOf(msg, {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN}, kTake);
}

bool TakeEscapeKey(MSG* msg) {
  MSG local;
  MSG* out = msg ? msg : &local;
  if (!PeekMessage(out, nullptr, WM_KEYFIRST, kKeyboardLast, PM_REMOVE)) return false;
  return out->message == WM_KEYDOWN && out->wParam == VK_ESCAPE;
}

bool IsEscapePressed() { return TakeEscapeKey(nullptr); }

bool TakeEscapeKeyDown() {
  // Asked after every step of a long operation: nothing waits most of the time, and then the
  // queue is not searched (an empty search would idle).
  if (!(HIWORD(GetQueueStatus(QS_KEY)) & QS_KEY)) return false;
  std::vector<MSG> others;
  MSG msg;
  bool escape = false;
  // Removes instead of peeking, because a peek would return the same first key each time and never
  // reach an Escape behind it.
  while (!escape && PeekMessage(&msg, nullptr, WM_KEYFIRST, kKeyboardLast, PM_REMOVE)) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) escape = true;
    else others.push_back(msg);
  }
  // Taken only to look behind them: they go back in the order they came. Keys still waiting
  // behind an Escape stay where they are.
  for (const MSG& m : others) PostMessage(m.hwnd, m.message, m.wParam, m.lParam);
  return escape;
}

void DiscardKeyboardMessages() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, WM_KEYFIRST, kKeyboardLast, PM_REMOVE)) {
  }
}

bool WaitInputDeviceEvent(InputDeviceEvent* event) { return InputDeviceOpen() && TakeInputDeviceEvent(event); }

bool IsInputDeviceButtonEvent(const InputDeviceEvent* event) {
  return event && event->kind == kInputDeviceButtonEvent;
}

int32_t SiButtonPressed(const InputDeviceEvent* event) {
  return IsInputDeviceButtonEvent(event) ? event->button : -1;
}

bool NextInputDeviceMotionEvent(InputDeviceEvent* event) {
  MSG msg;
  if (PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE)) return false;
  InputDeviceEvent local{};
  InputDeviceEvent* out = event ? event : &local;
  // An event of another kind is taken as well, so a button event met here is gone from the device
  // queue; the caller finds it in `event`.
  return WaitInputDeviceEvent(out) && out->kind == kInputDeviceMotionEvent;
}

namespace {
int ReadMouseButtons(MouseButtonPoll form, void (*query)(const int*, SHORT*, int)) {
  static constexpr int kButtons[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  SHORT states[3] = {};
  // One query for the buttons the form looks at: each query takes one waiting input event.
  query(kButtons, states, form == MouseButtonPoll::kAnyButton ? 3 : 2);
  // The top bit means the button is down. When only two buttons were queried, the third state is
  // still zero and reads as up.
  const bool left = states[0] & 0x8000, right = states[1] & 0x8000, middle = states[2] & 0x8000;
  if (form == MouseButtonPoll::kLeftMarked) return left ? 0x8001 : right ? 1 : 0;
  return left || right || middle ? 1 : 0;
}
}  // namespace

int PollMouseButtons(MouseButtonPoll form) { return ReadMouseButtons(form, GetAsyncKeyStates); }

int PeekMouseButtons(MouseButtonPoll form) { return ReadMouseButtons(form, PeekAsyncKeyStates); }

namespace {
constexpr int kLatchedButtons[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
// The press counts at the last latched read, in the order of kLatchedButtons. Every caller shares
// them, so one loop's read uses up the presses for all.
DWORD g_pressesSeen[3] = {};
}  // namespace

int PeekMouseButtonsOrPresses(MouseButtonPoll form) {
  const int down = PeekMouseButtons(form);
  bool pressed[3] = {};
  for (int i = 0; i < 3; ++i) {
    const DWORD count = GetKeyPressCount(kLatchedButtons[i]);
    // Tested for a change, not an amount: going from 4 to 6 counts as one press, and the next read
    // finds 6 again and reports none.
    pressed[i] = count != g_pressesSeen[i];
    g_pressesSeen[i] = count;
  }
  if (form == MouseButtonPoll::kLeftMarked) {
    if (down & 0x8000) return down;
    // A left click since the last read outranks a right button still held, giving 0x8001 and not
    // 1.
    return pressed[0] ? 0x8001 : pressed[1] ? 1 : down;
  }
  return down || pressed[0] || pressed[1] || pressed[2] ? 1 : 0;
}

void ForgetMouseButtonPresses() {
  for (int i = 0; i < 3; ++i) g_pressesSeen[i] = GetKeyPressCount(kLatchedButtons[i]);
}

BYTE AnyMouseButtonDown() { return static_cast<BYTE>(PollMouseButtons(MouseButtonPoll::kAnyButton)); }

bool PressButtonHeld() {
  const bool cabinetForm = CurrentView3DProfile().pressLoopsPollLeftAndRight;
  return (PollMouseButtons(cabinetForm ? MouseButtonPoll::kLeftMarked : MouseButtonPoll::kAnyButton) & 0xFF) != 0;
}

BYTE IsRightMouseButtonDown(HWND renderWindow) {
  MSG msg;
  if (renderWindow) {
    // Presses and releases already queued are removed so they are not handled later as clicks;
    // without a window the queue is left alone.
    while (PeekMessage(&msg, renderWindow, WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_REMOVE)) {
    }
    while (PeekMessage(&msg, renderWindow, WM_RBUTTONUP, WM_RBUTTONUP, PM_REMOVE)) {
    }
  }
  return (GetAsyncKeyState(VK_RBUTTON) & 0x8000) ? 1 : 0;
}

void GetWindowCursorPosition(HWND window, POINT* point) {
  if (!window || !point) return;
  GetCursorPos(point);
  ScreenToClient(window, point);
  HDC dc = GetDC(window);
  DPtoLP(dc, point, 1);
  ReleaseDC(window, dc);
}

UINT ReadDoubleClickSpeed() { return GetProfileInt("windows", "DoubleClickSpeed", 550); }

void GetPlanCursorPosition(POINT* point) { GetWindowCursorPosition(ActivePlanCanvas, point); }
