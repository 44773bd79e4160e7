// The real message box: a Qt box shown while the layer's queue keeps being dispatched, with the
// owner (or, for MB_TASKMODAL, every top-level window) disabled.
#include "platform/base/msgbox.h"
#include "platform/ui/internal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace casarix::ui {
namespace {

struct ButtonSpec {
  QMessageBox::StandardButton qt;
  int id;
};

std::vector<ButtonSpec> ButtonsOf(UINT type) {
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

int Present(const MessageBoxRecord& box) {
  if (!NativeReady()) return 0;
  QMessageBox q;
  q.setWindowTitle(FromCp1252(box.caption));
  q.setText(FromCp1252(box.text));
  switch (box.type & MB_ICONMASK) {
    case MB_ICONHAND: q.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: q.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: q.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: q.setIcon(QMessageBox::Information); break;
    default: break;
  }
  std::vector<ButtonSpec> buttons = ButtonsOf(box.type);
  QMessageBox::StandardButtons set;
  for (const ButtonSpec& b : buttons) set |= b.qt;
  q.setStandardButtons(set);
  int def = MessageBoxDefaultButton(box.type);
  for (const ButtonSpec& b : buttons)
    if (b.id == def) q.setDefaultButton(b.qt);
  if (MessageBoxHasButton(box.type, IDCANCEL)) q.setEscapeButton(QMessageBox::Cancel);

  // Disable the owner's top-level window (or all of them) while the box is up.
  std::vector<HWND> disabled;
  auto disable = [&](HWND h) {
    if (h && IsWindowEnabled(h)) {
      EnableWindow(h, FALSE);
      disabled.push_back(h);
    }
  };
  if ((box.type & MB_MODEMASK) == MB_TASKMODAL) {
    std::vector<HWND> tops = L().topLevels;
    for (HWND t : tops) disable(t);
  } else if (box.owner) {
    disable(Root(box.owner));
  }
  QTimer drain;
  QObject::connect(&drain, &QTimer::timeout, [] { DrainLayerQueue(); });
  drain.start(10);
  q.exec();
  drain.stop();
  for (auto it = disabled.rbegin(); it != disabled.rend(); ++it)
    if (IsWindow(*it)) EnableWindow(*it, TRUE);
  if (box.owner && IsWindow(box.owner)) SetActiveWindow(Root(box.owner));
  QAbstractButton* clicked = q.clickedButton();
  for (const ButtonSpec& b : buttons)
    if (clicked && q.standardButton(clicked) == b.qt) return b.id;
  // Closed without a button: Cancel when there is one, else the default.
  return MessageBoxHasButton(box.type, IDCANCEL) ? IDCANCEL : def;
}

}  // namespace

void InstallMessageBoxPresenter() {
  SetMessageBoxPresenter(Present);
  SetBeepSink([](UINT) { QApplication::beep(); });
}

}  // namespace casarix::ui
