// Real Qt events reach the queue as the same messages as scripted input, and a real message box
// runs its nested loop.
#include "platform/ui/internal.h"
#include "platform/ui/testing/nested_loop_qt.h"
#include "platform/ui/testing/ui_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

namespace casarix::testing {
namespace {

class QtEventsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterTestClass("QtClass");
    top = CreateWindowEx(0, "QtClass", "Qt", WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 50, 200, 150, nullptr, nullptr,
                         nullptr, nullptr);
    Pump();
    SeenMessages().clear();
  }
  QWidget* Widget(HWND h) { return ui::Find(h)->widget; }
  std::vector<MSG> Queued(UINT lo, UINT hi) {
    std::vector<MSG> out;
    MSG m;
    while (PeekMessage(&m, nullptr, lo, hi, PM_REMOVE)) out.push_back(m);
    return out;
  }
  HWND top = nullptr;
};

TEST_F(QtEventsTest, MouseEventsBecomeClientMessages) {
  QWidget* w = Widget(top);
  ASSERT_NE(w, nullptr);
  // Widget (11, 21) is client (10, 20): the 1-pixel border comes first.
  QPointF local(11, 21);
  QMouseEvent press(QEvent::MouseButtonPress, local, w->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                    Qt::ShiftModifier);
  QCoreApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, w->mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
  EXPECT_TRUE(SeenMessages().empty()) << "events only queue messages";
  std::vector<MSG> got = Queued(WM_LBUTTONDOWN, WM_LBUTTONUP);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].hwnd, top);
  EXPECT_EQ(got[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(got[0].lParam, MAKELPARAM(10, 20));
  EXPECT_EQ(got[0].wParam, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(got[0].pt.x, 111);
  EXPECT_EQ(got[1].message, WM_LBUTTONUP);
}

// A press on our window that opens a Qt menu or dialog: the release goes to that one, and the
// button must not read as held from then on.
TEST_F(QtEventsTest, AButtonLetGoOverAQtWindowIsUp) {
  QWidget* w = Widget(top);
  ASSERT_NE(w, nullptr);
  QWidget theirs;
  const QPointF local(11, 21);
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    const int vk = button == Qt::LeftButton ? VK_LBUTTON : button == Qt::RightButton ? VK_RBUTTON : VK_MBUTTON;
    QMouseEvent press(QEvent::MouseButtonPress, local, w->mapToGlobal(local), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    EXPECT_TRUE(GetAsyncKeyState(vk) & 0x8000) << vk;
    QMouseEvent release(QEvent::MouseButtonRelease, local, w->mapToGlobal(local), button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&theirs, &release);
    EXPECT_FALSE(GetAsyncKeyState(vk) & 0x8000) << vk;
    const UINT down = vk == VK_LBUTTON ? WM_LBUTTONDOWN : vk == VK_RBUTTON ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
    std::vector<MSG> got = Queued(WM_MOUSEFIRST, WM_MOUSELAST);
    ASSERT_EQ(got.size(), 1u) << "the press alone: our window saw no release";
    EXPECT_EQ(got[0].message, down);
  }
}

TEST_F(QtEventsTest, KeyEventsMapToVirtualKeys) {
  SetFocus(top);
  struct Case {
    int qtKey;
    Qt::KeyboardModifiers mods;
    QString text;
    int vk;
    WPARAM ch;  // WM_CHAR after TranslateMessage, 0: none
  } cases[] = {
      {Qt::Key_A, Qt::NoModifier, "a", 'A', 'a'},
      {Qt::Key_5, Qt::KeypadModifier, "5", VK_NUMPAD5, '5'},
      {Qt::Key_Plus, Qt::KeypadModifier, "+", VK_ADD, '+'},
      {Qt::Key_F7, Qt::NoModifier, "", VK_F7, 0},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", VK_ESCAPE, 27},
      {Qt::Key_Left, Qt::NoModifier, "", VK_LEFT, 0},
      {Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)), VK_PACKET, 0xE9},
      {Qt::Key_Eacute, Qt::NoModifier, "", 0, 0},
  };
  for (const Case& c : cases) {
    QKeyEvent down(QEvent::KeyPress, c.qtKey, c.mods, c.text);
    QCoreApplication::sendEvent(Widget(top), &down);
    QKeyEvent up(QEvent::KeyRelease, c.qtKey, c.mods, c.text);
    QCoreApplication::sendEvent(Widget(top), &up);
    std::vector<MSG> got = Queued(WM_KEYFIRST, WM_KEYLAST);
    if (!c.vk) {
      EXPECT_TRUE(got.empty()) << "a key without a virtual key is dropped";
      continue;
    }
    ASSERT_EQ(got.size(), 2u) << c.qtKey;
    EXPECT_EQ(got[0].message, WM_KEYDOWN);
    EXPECT_EQ((int)got[0].wParam, c.vk);
    EXPECT_EQ(got[1].message, WM_KEYUP);
    EXPECT_TRUE(got[1].lParam & 0x80000000u);
    TranslateMessage(&got[0]);
    std::vector<MSG> chars = Queued(WM_CHAR, WM_CHAR);
    EXPECT_EQ(chars.size(), c.ch ? 1u : 0u) << c.qtKey;
    if (!chars.empty()) {
      EXPECT_EQ(chars[0].wParam, c.ch);
    }
  }
}

TEST_F(QtEventsTest, WindowManagerResizeAndCloseArriveAsMessages) {
  Widget(top)->resize(300, 250);
  Pump();
  RECT rc;
  GetClientRect(top, &rc);
  EXPECT_EQ(rc.right, 298);
  EXPECT_EQ(rc.bottom, 248);
  std::vector<UINT> sizes = MessagesOf(top, {WM_SIZE});
  ASSERT_FALSE(sizes.empty());
  Widget(top)->close();
  Pump();
  EXPECT_EQ(MessagesOf(top, {WM_SYSCOMMAND, WM_CLOSE}).size(), 2u);
  EXPECT_FALSE(IsWindow(top)) << "DefWindowProc's WM_CLOSE destroys";
}

TEST_F(QtEventsTest, RealMessageBoxRunsANestedLoopWithTheOwnerDisabled) {
  bool ownerDisabled = false;
  bool dispatchedDuring = false;
  PostMessage(top, WM_USER + 5, 0, 0);
  SetCapture(top);
  // Answered from inside the box's nested loop once it runs, not by a timer racing it.
  ScopedNestedLoopHook hook([&](QWidget* shown) {
    ownerDisabled = !IsWindowEnabled(top);
    for (const Seen& s : SeenMessages()) dispatchedDuring |= s.message == WM_USER + 5;
    auto* box = qobject_cast<QMessageBox*>(shown);
    if (!box) {
      ADD_FAILURE() << "the nested loop is not the box's";
      shown->close();
      return;
    }
    EXPECT_EQ(QApplication::activeModalWidget(), box);
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(MessageBox(top, "Save changes?", "Casarix", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_EQ(MessagesOf(top, {WM_CANCELMODE}).size(), 1u);
  EXPECT_EQ(GetCapture(), nullptr) << "WM_CANCELMODE's default releases the capture";
  EXPECT_TRUE(dispatchedDuring) << "the layer queue is drained while the box is up";
  EXPECT_TRUE(IsWindowEnabled(top));
  std::vector<MessageBoxRecord> log = MessageBoxLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().answeredBy, BoxAnswer::Presenter);
}

// Regression: a message box without an owner had no window to stand over, and every restacking
// of the frame's children (the 3D view brought to the front while the box was up) raised the
// frame over it; the box was hidden and the disabled frame ignored every click.
TEST_F(QtEventsTest, AMessageBoxWithoutOwnerStandsAboveTheActiveWindow) {
  HWND child = CreateWindowEx(0, "QtClass", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, nullptr, nullptr, nullptr);
  HWND other = CreateWindowEx(0, "QtClass", "", WS_CHILD | WS_VISIBLE, 20, 20, 50, 50, top, nullptr, nullptr, nullptr);
  SetActiveWindow(top);
  bool looked = false;
  ScopedNestedLoopHook hook([&](QWidget* shown) {
    looked = true;
    EXPECT_EQ(shown->parentWidget(), Widget(top)) << "the box belongs to the active window";
    // What the program does while the box is up: a child to the front, the frame raised.
    BringWindowToTop(child);
    BringWindowToTop(other);
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const std::vector<QWidget*> stacking = ui::TopLevelStacking();
    ASSERT_GE(stacking.size(), 2u);
    EXPECT_EQ(stacking[0], shown) << "the box stays on top";
    EXPECT_EQ(stacking[1], Widget(top));
    qobject_cast<QMessageBox*>(shown)->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(MessageBox(nullptr, "The file cannot be found.", "Casarix", MB_OK | MB_TASKMODAL), IDOK);
  EXPECT_TRUE(looked);
  EXPECT_TRUE(IsWindowEnabled(top));
}

}  // namespace
}  // namespace casarix::testing
