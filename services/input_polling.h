// Queue and mouse polling for the long operations and modal drag loops, which never return to
// the message loop while they run.
#pragma once

#include <cstdint>

#include "platform/ui/input_device.h"
#include "platform/wintypes.h"

// Each takes one waiting message of the thread, trying the kinds in the order named, so a
// waiting button press wins over an earlier key press; true when one was taken.
// Left press, right press, left double click, key down.
bool CheckUserInterrupt(MSG* msg);
// The same, but a Tab key down is taken without counting.
bool CheckUserInterruptWithDoubleClick(MSG* msg);
// Left press, right press, key down.
bool CheckUserInterruptNoDoubleClick(MSG* msg);
// The checks of a loop that looks at every message in turn: each takes the first waiting message,
// whatever its kind, into `msg`. An input message (mouse or keyboard) is taken out of the queue
// and true is returned when it is of the interrupting kinds; any other message (a posted or
// registered message, the quit) is set aside and posted again when the loop ends, and a paint
// stays pending, so that nothing the loop does not handle is lost. False when nothing waits.
enum class InterruptKinds {
  kPressesAndKeys,       // left press, right press, left double click, key down
  kPressesAndKeysButTab, // the same, a Tab key down excepted
  kNoDoubleClick,        // left press, right press, key down
  kPressesOnly,          // left press, right press, non-client left and right press
};
bool CheckFirstMessageInterrupts(MSG* msg, InterruptKinds kinds);
// Posts the messages the checks set aside, in their order.
void RepostSetAsideMessages();
// A loop that polls the checks above: while one runs, commands wait (InterruptLoopRunning), and
// the messages it set aside are posted again when it ends.
class InterruptLoopScope {
 public:
  InterruptLoopScope();
  ~InterruptLoopScope();
  InterruptLoopScope(const InterruptLoopScope&) = delete;
  InterruptLoopScope& operator=(const InterruptLoopScope&) = delete;
};
bool InterruptLoopRunning();

// A press taken by a loop of `window` that was made over another window (the capture sends every
// press to its holder): the capture is let go, the press and the mouse messages waiting after
// it go to the windows they were made over, and true is returned.
bool HandOverPressElsewhere(HWND window, const MSG& press);
// Left press, right press, non-client left press, non-client right press.
bool CheckClickInterrupt(MSG* msg);
// Take the first keyboard message; true when it is the Escape key going down. A key up or a
// character in front of the Escape key hides it until the next call.
bool TakeEscapeKey(MSG* msg);
bool IsEscapePressed();
// Whether an Escape key-down waits: it is taken, every other keyboard message is left queued in
// its order, for the program to handle once the long operation is over.
bool TakeEscapeKeyDown();
// Drops every waiting keyboard message.
void DiscardKeyboardMessages();

// The 3D input device (platform/ui/input_device.h). Takes the next device event; false when none
// waits or no device is open.
bool WaitInputDeviceEvent(InputDeviceEvent* event);
// Whether the event is a button event.
bool IsInputDeviceButtonEvent(const InputDeviceEvent* event);
// The number of the button a button event pressed; -1 for any other event or none.
int32_t SiButtonPressed(const InputDeviceEvent* event);
// The next device event of a motion loop: true only for a motion event; false for any other
// device event, when no event waits, or when a key is pressed (the key down is left queued).
bool NextInputDeviceMotionEvent(InputDeviceEvent* event);

// The mouse buttons as a press loop reads them: any of the left, right and middle buttons down
// gives 1; in the left-marked form the left button gives 0x8001, the right alone 1 and the middle
// is not looked at (callers test the low byte either way). Polled, no message is taken.
enum class MouseButtonPoll { kAnyButton, kLeftMarked };
int PollMouseButtons(MouseButtonPoll form);
// The same read for a check made before every pixel of a render: the input is pulled again only
// when it is due (PeekAsyncKeyStates), so that asking costs next to nothing between pulls.
int PeekMouseButtons(MouseButtonPoll form);
// PeekMouseButtons for a loop that must not miss a click: a button pressed since the last such
// read (or since the presses were forgotten) counts as down though it is up again, as a click
// whose press and release both came within one pull of the input (a scripted click, a quick one
// between two pulls) is no longer down when the loop asks. Each read takes the presses it saw.
int PeekMouseButtonsOrPresses(MouseButtonPoll form);
// The presses made so far are forgotten: a loop that starts calls it, so that the click that
// started it does not count.
void ForgetMouseButtonPresses();
// 1 while the left, right or middle button is down.
BYTE AnyMouseButtonDown();
// Whether a press loop's button is still held, in the running program's form (its profile's
// pressLoopsPollLeftAndRight).
bool PressButtonHeld();
// Drops the right-button presses and releases waiting for the window first.
BYTE IsRightMouseButtonDown(HWND renderWindow);
// The cursor in the window's logical units; nothing without a window or output.
void GetWindowCursorPosition(HWND window, POINT* point);
// The user's double-click time in milliseconds (550 unless set).
UINT ReadDoubleClickSpeed();
// The same for the active plan canvas.
void GetPlanCursorPosition(POINT* point);
