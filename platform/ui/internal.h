// Shared state of the window layer (only for its own .cpp files).
#pragma once

#include "platform/gdi/printer.h"
#include "platform/gdi/surface.h"
#include "platform/ui/resource.h"
#include "platform/ui/window.h"
#include "platform/wintypes.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class QString;
class QPainter;
class QDialog;
struct PRINTDLG;

namespace casarix::ui {

struct ClassRec {
  std::string name;
  std::string key;  // upper-cased name
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSm = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  LPCSTR menuName = nullptr;
  std::string menuNameText;
  std::map<int, LONG_PTR> classExtra;
  bool registered = true;
};

struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// What a window DC draws: an image of the whole window (children included) laid over it. Only
// the pixels that differ from the snapshot taken when it was made are shown, so XOR feedback
// drawn twice disappears, and the overlay goes away once it matches the snapshot again.
struct Overlay {
  std::vector<uint32_t> pixels, snapshot;
  GdiSurface surface;
  HDC dc = nullptr;
  int refs = 0;
  QWidget* widget = nullptr;
};

struct Window {
  HWND hwnd = nullptr;
  std::shared_ptr<ClassRec> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // child windows only
  HWND owner = nullptr;   // popups and overlapped windows
  std::vector<HWND> children;  // front (GW_CHILD) first
  RECT rect{};  // window rectangle: parent client coordinates for children, screen for others
  RECT restoreRect{};
  std::string text;
  UINT_PTR id = 0;       // control id of a child
  HMENU menu = nullptr;  // menu of a top-level window
  HINSTANCE instance = nullptr;
  std::map<int, LONG_PTR> extra;
  LONG_PTR userData = 0;
  HFONT font = nullptr;
  bool destroying = false;
  bool created = false;  // WM_CREATE answered

  // Painting.
  bool updatePending = false;
  RECT update{};  // client coordinates
  bool erasePending = false;
  std::vector<uint32_t> pixels;
  GdiSurface surface;
  HDC ownDC = nullptr;
  std::vector<HDC> openDCs;

  std::unique_ptr<Overlay> overlay;

  // A window that only frames what lies under it (a group box): the pointer passes through it to
  // the windows beneath, and the screen shows its pixels of the key colour as what lies beneath.
  bool seeThrough = false;
  uint32_t seeThroughKey = 0;  // a surface pixel (0xRRGGBB)

  QWidget* widget = nullptr;
};

struct QueuedMsg {
  MSG msg;
  bool input = false;  // came from the mouse or keyboard (updates the key state on retrieval)
};

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT interval;
  TIMERPROC proc;
  uint64_t due;
};

// The bus between the suite's processes (broadcast.cpp): joined with the first top-level window
// or broadcast; its messages are posted to every top-level window while events are pulled.
bool JoinBus();
void PollBus();
BOOL PostBroadcast(UINT msg, WPARAM wParam, LPARAM lParam);

// Deferred work found while pulling (window-manager moves, resizes, activation, closes):
// carried out at the next message retrieval, where window procedures may run.
struct Deferred {
  enum Kind { Geometry, Activate, ChildActivate } kind;
  HWND hwnd;
  RECT rect;
};
struct Layer {
  std::map<std::string, std::shared_ptr<ClassRec>> classes;
  ATOM nextAtom = 0xC000;
  std::map<uintptr_t, std::unique_ptr<Window>> windows;
  uintptr_t nextId = 0x20000;
  std::vector<HWND> topLevels;  // creation order

  std::deque<QueuedMsg> queue;
  std::vector<Timer> timers;
  UINT_PTR nextThreadTimer = 0x7000;
  bool quitPending = false;
  int quitCode = 0;
  int sendDepth = 0;
  DWORD lastTime = 0;
  POINT lastPos{};

  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  bool appActive = false;

  // Input state.
  BYTE asyncDown[256]{};
  BYTE asyncPressed[256]{};
  // How many times each key went down, never cleared (a reset layer keeps counting), so that a
  // reader that noted a count sees a press made since, however quickly it was let go again.
  DWORD asyncPressCount[256]{};
  BYTE syncState[256]{};  // 0x80 down, 0x01 toggled
  unsigned long inputCount = 0;
  unsigned long idlePulls = 0;
  uint64_t lastIdlePull = 0;
  bool clipCursor = false;
  RECT clipRect{};
  std::vector<Deferred> deferred;
  POINT cursor{};
  // Double clicks.
  HWND lastDownWnd = nullptr;
  UINT lastDownMsg = 0;
  DWORD lastDownTime = 0;
  POINT lastDownPt{};

  int screenW = 0, screenH = 0;  // overrides
};

Layer& L();
Window* Find(HWND hwnd);
HWND Root(HWND hwnd);         // the top-level window that holds hwnd

// A tip window ("tooltips_class32") is no window a user works in: the window manager does not
// manage it (no title bar, never the focus) and points go through it to the windows beneath, so a
// click where a tip shows reaches what lies under it.
bool IsTipWindow(const Window& w);

// Geometry.
Insets FrameInsets(const Window& w);  // outer frame (caption, sizing border) kept by the window manager
Insets EdgeInsets(const Window& w);   // borders, edges, scroll bars drawn by the layer
RECT ClientRectOf(const Window& w);   // 0, 0, width, height
POINT ClientOrigin(const Window& w);  // screen position of the client's top-left
RECT WindowRectOnScreen(const Window& w);
int HitTest(const Window& w, POINT screenPt);

// Window images.
void ResizeSurface(Window& w, bool hredraw, bool vredraw);
void SurfaceChanged(HWND hwnd, const RECT* clientRect);
bool BrushColor(HBRUSH brush, COLORREF* color);
HBRUSH ResolveBrush(HBRUSH brush);  // system colour + 1 becomes its brush
void FillSurface(Window& w, const RECT& rc, COLORREF color);
void Invalidate(Window& w, const RECT* rc, bool erase);
void ValidateAll(Window& w);
void DestroyDCs(Window& w);
// The handle a window DC's drawing reports changes under (window handles are even).
inline HWND OverlayHandle(HWND hwnd) { return (HWND)((uintptr_t)hwnd | 1); }
inline bool IsOverlayHandle(HWND h) { return ((uintptr_t)h & 1) != 0; }
inline HWND WindowOfOverlay(HWND h) { return (HWND)((uintptr_t)h & ~(uintptr_t)1); }
void DropOverlay(Window& w);

// Messages.
LRESULT Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
void PostInput(const MSG& msg);
void RemoveQueuedFor(HWND hwnd);
void ActivateWindow(HWND hwnd, WORD how);
void DeactivateFor(HWND leaving);

// Input (shared by Qt events and scripted input). Screen coordinates.
void InputMouseMove(HWND hint, POINT screenPt);
void InputMouseButton(HWND hint, int vk, bool down, POINT screenPt);
// A press that a Qt menu took to close itself, made again where it was made, as the window there
// takes it (its menu bar and caption included); `released` when its release came already.
void InputPressTakenAway(int vk, POINT screenPt, bool released);
// A button let go, whichever window Qt gave the release to (ours, or a menu or dialog of Qt's
// that a press opened): only its held state goes up, no message.
void InputButtonReleasedElsewhere(int vk);
void InputWheel(HWND hint, int delta, POINT screenPt);
void InputKey(int vk, bool down, char ch, bool repeat);
// Pulls pending Qt events and scripted input: for message retrieval (with its filter) up to the
// next button or key event, for input-state queries one event. Returns true when anything
// arrived.
bool Pull(bool forRetrieval, HWND hwnd = nullptr, UINT lo = 0, UINT hi = 0);
// True when an input message that the filter takes is queued.
bool InputQueuedFor(HWND hwnd, UINT lo, UINT hi);
// When the next scripted event is due on the platform clock (0: none).
uint64_t ScriptDueAt();
// Called when a query found nothing: a second idle query within a millisecond sleeps a little,
// so polling loops do not spin the processor.
void IdleWait();
// Blocks until input, a posted message or the given time (ms on the platform clock; 0: none).
void WaitForInput(uint64_t until);
HWND DeepestWindowAt(HWND within, POINT screenPt);
DWORD NowMs();

void Defer(const Deferred& d);
void RunDeferred();

// The Qt side.
void NativeCreate(Window& w);
void NativeDestroy(Window& w);
void NativeGeometry(Window& w);
void NativeShow(Window& w, bool show);
void NativeText(Window& w);
// Restacks the children of a window as its child list says (the front on top).
void NativeStack(Window& parent);
// Raises a top-level window that is first in the layer's z-order, with the windows it owns.
void NativeRaise(Window& top);
// Raises a top-level Qt window and every window it owns above it (owned popups, the message
// boxes and dialogs shown over it).
void RaiseTopLevel(QWidget* top);
// The top-level window a dialog run by ExecModal stands over: its owner's, or the window active
// when it began for a dialog without an owner; null for any other widget. A file or colour
// dialog has no Qt parent (it lives on its caller's stack), so it is raised with this window.
HWND ModalDialogOwner(const QWidget* dialog);
// The visible top-level windows in the order the layer last stacked them, the top first (what a
// window system without a window manager shows).
std::vector<QWidget*> TopLevelStacking();
// Makes the window see-through (Window::seeThrough) with the key colour given as a COLORREF.
void SetSeeThrough(HWND hwnd, COLORREF key);
void NativeSeeThrough(Window& w);
void NativeUpdate(Window& w, const RECT* clientRect);
void NativeActivate(Window& w);
void NativeOverlay(Window& w, bool show);  // shows (or refreshes) or removes the overlay
void NativeCapture(Window* w);
void NativeReparent(Window& w);
void NativeScreenSize(int* w, int* h);
void NativeWarp(POINT screenPt);
bool NativeReady();
// Keeps the mouse buttons' held state true when a release goes to a window of Qt's own.
void InstallButtonReleaseWatch();
void NativePump();
void NativeWait(int ms);  // waits for Qt events, at most ms (-1: no limit)

std::string Upper(const char* s);

// Cursors and icons made from decoded images (shared ones survive DestroyCursor).
HCURSOR MakeCursor(const ResourceImage& image, bool shared);
// Hands Qt the cursor a change back left pending (the screen shows the one before it until then).
void FlushPendingCursor();
// Maps the classic greys 128, 192 and 223 to the shadow, face and light colours.
void Map3DColors(ResourceImage& image);
// Modal Qt dialogs: the owner's top-level window (or every one) is disabled and the layer's
// queue keeps being dispatched while the dialog runs. Returns what exec() returned.
int ExecModal(QDialog& dialog, HWND owner, bool allTopLevels);
void DrainQueue();
// Called just before a Qt nested loop (a modal dialog's or a real menu's) starts on `shown`:
// the loop's first act is to dispatch the layer's queue and then to run the nested-loop hook.
void EnterNestedLoop(QWidget* shown);
// Test seam of the Qt nested loops: runs inside the loop, once `shown` is up and the queue has
// been dispatched, so a test can look and answer without racing a timer. Returns the previous
// hook; an empty one removes it.
using NestedLoopHook = std::function<void(QWidget* shown)>;
NestedLoopHook SetNestedLoopHook(NestedLoopHook hook);

// The machine's printers (printing.cpp): runs the print or print setup dialog for `pd` (none with
// PD_RETURNDEFAULT); false when cancelled.
struct QtPrintChoice {
  std::shared_ptr<PrinterOutput> output;
  PrinterCaps caps;
  WORD copies = 1, fromPage = 0, toPage = 0;
  bool collate = false, selection = false;
};
bool QtPrintDialog(PRINTDLG& pd, QtPrintChoice* choice);

// Text conversion at the Qt boundary: programs use code page 1252.
QString FromCp1252(const std::string& s);
std::string ToCp1252(const QString& s);

// Menus (menu_track.cpp): the bar of a top-level window, its hit test, the default handling of
// clicks on the bar and Alt+letter, and the command of an accelerator.
void PaintMenuBar(QPainter& p, const Window& w);
bool InMenuBar(const Window& w, POINT screenPt);
bool MenuDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
void AcceleratorCommand(HWND hwnd, WORD cmd);
// A press in (or in a window inside) an MDI child activates that child (mdi.cpp).
void MdiChildPressed(HWND hwnd);

}  // namespace casarix::ui
