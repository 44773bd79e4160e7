// The real message box: a Qt box shown while the layer's queue keeps being dispatched, with the
// owner (or, for MB_TASKMODAL, every top-level window) disabled.
#include "platform/base/msgbox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/internal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <map>

namespace casarix::ui {

// Dispatches what the layer has queued, as any modal loop must; WM_QUIT stays queued for the
// program's own loop.
void DrainQueue() {
  static bool draining = false;
  if (draining) return;
  draining = true;
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) {
    if (m.message == WM_QUIT) break;
    if (m.message == WM_PAINT) {
      DispatchMessage(&m);
      continue;
    }
    if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) break;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  draining = false;
}

namespace {
NestedLoopHook& LoopHook() {
  static NestedLoopHook hook;
  return hook;
}
}  // namespace

NestedLoopHook SetNestedLoopHook(NestedLoopHook hook) {
  std::swap(LoopHook(), hook);
  return hook;
}

void EnterNestedLoop(QWidget* shown) {
  // A zero-time call is the first thing the nested loop does, after the widget is shown.
  QTimer::singleShot(0, shown, [shown] {
    // It stands above the window it belongs to, whatever that window did while it was coming up.
    RaiseTopLevel(shown->window());
    DrainQueue();
    if (NestedLoopHook hook = LoopHook()) hook(shown);
  });
}

namespace {
std::map<const QWidget*, HWND>& ModalOwners() {
  static std::map<const QWidget*, HWND> owners;
  return owners;
}
}  // namespace

HWND ModalDialogOwner(const QWidget* dialog) {
  auto it = ModalOwners().find(dialog);
  return it == ModalOwners().end() ? nullptr : it->second;
}

int ExecModal(QDialog& dialog, HWND owner, bool allTopLevels) {
  // Whatever the program was tracking (a drag under capture) is called off first.
  if (HWND f = L().focus) Send(f, WM_CANCELMODE, 0, 0);
  if (HWND c = L().capture) Send(c, WM_CANCELMODE, 0, 0);
  std::vector<HWND> disabled;
  auto disable = [&](HWND h) {
    if (h && IsWindowEnabled(h)) {
      EnableWindow(h, FALSE);
      disabled.push_back(h);
    }
  };
  if (allTopLevels) {
    std::vector<HWND> tops = L().topLevels;
    for (HWND t : tops) disable(t);
  } else if (owner) {
    disable(Root(owner));
  }
  // F1 asks for the page of what opened it, unless the dialog has an F1 of its own (the file
  // dialogs' pages).
  // The shortcut goes with the dialog, which may be destroyed while it is open.
  const auto ownF1 = [&] {
    for (QShortcut* s : dialog.findChildren<QShortcut*>())
      if (s->key() == QKeySequence(Qt::Key_F1)) return true;
    return false;
  };
  if (!ownF1()) {
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &dialog);
    QObject::connect(help, &QShortcut::activated, [owner] { AskHelpForDialogInMemory(owner); });
  }
  QTimer drain;
  QObject::connect(&drain, &QTimer::timeout, [] { DrainQueue(); });
  drain.start(10);
  // Raised with the window it stands over, as an owned window is, so that the window brought up
  // while the dialog is open never covers it.
  ModalOwners()[&dialog] = owner ? Root(owner) : L().active;
  EnterNestedLoop(&dialog);
  int result = dialog.exec();
  ModalOwners().erase(&dialog);
  drain.stop();
  for (auto it = disabled.rbegin(); it != disabled.rend(); ++it)
    if (IsWindow(*it)) EnableWindow(*it, TRUE);
  if (owner && IsWindow(owner)) SetActiveWindow(Root(owner));
  return result;
}

namespace {

struct BoxButton {
  QMessageBox::StandardButton qt;
  int id;
};

std::vector<BoxButton> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
  }
}

// The window a box belongs to: its owner's top-level window, or, for a box without an owner, the
// program's active window (else its first visible one), so that the box stands above the
// window the user is looking at.
QWidget* BoxParent(HWND owner) {
  if (owner) {
    Window* w = Find(Root(owner));
    return w ? w->widget : nullptr;
  }
  Layer& l = L();
  if (Window* w = Find(l.active); w && w->widget && w->widget->isVisible()) return w->widget;
  for (HWND t : l.topLevels)
    if (Window* w = Find(t); w && w->widget && w->widget->isVisible()) return w->widget;
  return nullptr;
}

int Present(const MessageBoxRecord& box) {
  if (!NativeReady()) return 0;
  // On the heap: the window it belongs to may be destroyed while the box is open, and takes the
  // box with it.
  QPointer<QMessageBox> q = new QMessageBox(BoxParent(box.owner));
  q->setWindowTitle(FromCp1252(box.caption));
  q->setText(FromCp1252(box.text));
  switch (box.type & MB_ICONMASK) {
    case MB_ICONHAND: q->setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: q->setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: q->setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: q->setIcon(QMessageBox::Information); break;
    default: break;
  }
  std::vector<BoxButton> buttons = ButtonsOf(box.type);
  QMessageBox::StandardButtons set;
  for (const BoxButton& b : buttons) set |= b.qt;
  q->setStandardButtons(set);
  int def = MessageBoxDefaultButton(box.type);
  for (const BoxButton& b : buttons)
    if (b.id == def) q->setDefaultButton(b.qt);
  if (MessageBoxHasButton(box.type, IDCANCEL)) q->setEscapeButton(QMessageBox::Cancel);

  ExecModal(*q, box.owner, (box.type & MB_MODEMASK) == MB_TASKMODAL);
  int answer = -1;
  if (q) {
    QAbstractButton* clicked = q->clickedButton();
    for (const BoxButton& b : buttons)
      if (clicked && q->standardButton(clicked) == b.qt) answer = b.id;
    delete q.data();
  }
  if (answer != -1) return answer;
  // Closed without a button: Cancel when there is one, else the default.
  return MessageBoxHasButton(box.type, IDCANCEL) ? IDCANCEL : def;
}

}  // namespace

void InstallMessageBoxPresenter() {
  SetMessageBoxPresenter(Present);
  SetBeepSink([](UINT) { QApplication::beep(); });
}

}  // namespace casarix::ui
