// The Qt side of windows: one widget per window shows its image and non-client parts and turns
// Qt events into layer input. No window procedure runs from here.
#include "platform/base/bus_transport.h"
#include "platform/base/text.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/cursor.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/controls/control_internal.h"
#include "platform/ui/internal.h"
#include "platform/ui/rect.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace casarix::ui {

namespace {

QColor ColorOf(int sysColor) {
  COLORREF c = GetSysColor(sysColor);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

int QtKeyToVk(int key, Qt::KeyboardModifiers mods) {
  bool pad = mods & Qt::KeypadModifier;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return pad ? VK_NUMPAD0 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_AltGr: return VK_RMENU;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Asterisk: return pad ? VK_MULTIPLY : '8';
    case Qt::Key_Plus: return pad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus: return pad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Period: return pad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Slash: return pad ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Comma: return pad ? VK_SEPARATOR : VK_OEM_COMMA;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
  }
}

int QtButtonToVk(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return VK_LBUTTON;
    case Qt::RightButton: return VK_RBUTTON;
    case Qt::MiddleButton: return VK_MBUTTON;
    default: return 0;
  }
}

// The widget covers the window less the frame that the window manager draws.
QRect WidgetGeometry(const Window& w) {
  Insets f = FrameInsets(w);
  RECT r = w.rect;
  if ((w.style & WS_CHILD) && w.parent) {
    if (Window* p = Find(w.parent)) {
      Insets pe = EdgeInsets(*p);
      OffsetRect(&r, pe.left, pe.top);
    }
  }
  return QRect(r.left + f.left, r.top + f.top, std::max(0, (int)(r.right - r.left) - f.left - f.right),
               std::max(0, (int)(r.bottom - r.top) - f.top - f.bottom));
}

void SyncModifiers(Qt::KeyboardModifiers mods) {
  Layer& l = L();
  l.asyncDown[VK_SHIFT] = (mods & Qt::ShiftModifier) ? 1 : 0;
  l.asyncDown[VK_CONTROL] = (mods & Qt::ControlModifier) ? 1 : 0;
}

class UiWidget : public QWidget {
 public:
  UiWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), hwnd_(hwnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(parent ? Qt::NoFocus : Qt::StrongFocus);
  }
  void detach() { hwnd_ = nullptr; }
  HWND hwnd() const { return hwnd_; }
  bool applying = false;
  // What of the window's image has changed since the widget last painted and has been asked of
  // Qt (client coordinates), or all of it: a plan's paint changes the image in some hundred
  // thousand small pieces, and asking Qt once for each costs more than drawing them.
  RECT askedClient{0, 0, 0, 0};
  bool askedAll = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    askedClient = RECT{0, 0, 0, 0};
    askedAll = false;
    Window* w = Find(hwnd_);
    if (!w) return;
    QPainter p(this);
    Insets e = EdgeInsets(*w);
    paintNonClient(p, *w, e);
    if (w->surface.bits && w->surface.width > 0 && w->surface.height > 0) {
      QImage image((const uchar*)w->surface.bits, w->surface.width, w->surface.height, w->surface.stride * 4,
                   QImage::Format_RGB32);
      if (w->seeThrough) {
        // Only what differs from the key colour is drawn; the rest shows what lies beneath.
        QImage framed(w->surface.width, w->surface.height, QImage::Format_ARGB32);
        for (int y = 0; y < w->surface.height; ++y) {
          const uint32_t* from = w->surface.bits + (size_t)y * w->surface.stride;
          auto* to = reinterpret_cast<uint32_t*>(framed.scanLine(y));
          for (int x = 0; x < w->surface.width; ++x)
            to[x] = (from[x] & 0xFFFFFFu) == w->seeThroughKey ? 0u : (from[x] | 0xFF000000u);
        }
        p.drawImage(e.left, e.top, framed);
      } else {
        p.drawImage(e.left, e.top, image);
      }
    }
  }

  void mousePressEvent(QMouseEvent* ev) override { button(ev, true); }
  void mouseDoubleClickEvent(QMouseEvent* ev) override { button(ev, true); }
  void mouseReleaseEvent(QMouseEvent* ev) override { button(ev, false); }
  void mouseMoveEvent(QMouseEvent* ev) override {
    if (!Find(hwnd_)) return;
    SyncModifiers(ev->modifiers());
    InputMouseMove(hwnd_, toScreen(ev->position().toPoint()));
  }
  void wheelEvent(QWheelEvent* ev) override {
    if (!Find(hwnd_)) return;
    int delta = ev->angleDelta().y();
    if (delta) InputWheel(hwnd_, delta, toScreen(ev->position().toPoint()));
    ev->accept();
  }
  void keyPressEvent(QKeyEvent* ev) override { key(ev, true); }
  void keyReleaseEvent(QKeyEvent* ev) override { key(ev, false); }
  void closeEvent(QCloseEvent* ev) override {
    ev->ignore();
    if (Find(hwnd_)) PostMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  void resizeEvent(QResizeEvent*) override { geometryChanged(); }
  void moveEvent(QMoveEvent*) override { geometryChanged(); }
  void changeEvent(QEvent* ev) override {
    if (ev->type() == QEvent::ActivationChange && isWindow() && isActiveWindow() && Find(hwnd_) &&
        L().active != hwnd_)
      Defer(Deferred{Deferred::Activate, hwnd_, {}});
    QWidget::changeEvent(ev);
  }
  bool focusNextPrevChild(bool) override { return false; }  // Tab is a key like any other

 private:
  POINT toScreen(QPoint local) {
    Window* w = Find(hwnd_);
    RECT wr = WindowRectOnScreen(*w);
    Insets f = FrameInsets(*w);
    return POINT{wr.left + f.left + local.x(), wr.top + f.top + local.y()};
  }

  void button(QMouseEvent* ev, bool down) {
    int vk = QtButtonToVk(ev->button());
    if (!vk || !Find(hwnd_)) return;
    SyncModifiers(ev->modifiers());
    InputMouseButton(hwnd_, vk, down, toScreen(ev->position().toPoint()));
  }

  void key(QKeyEvent* ev, bool down) {
    if (!down && ev->isAutoRepeat()) return;
    int vk = QtKeyToVk(ev->key(), ev->modifiers());
    char ch = 0;
    if (ev->text().size() == 1) {
      std::string t = ToCp1252(ev->text());
      // '?' also stands for characters code page 1252 lacks: those type nothing.
      if (t.size() == 1 && (t[0] != '?' || ev->text() == QStringLiteral("?"))) ch = t[0];
    }
    if (!vk && ch) vk = VK_PACKET;  // an accented key of another layout still types its character
    if (!vk) return;
    if (!down) ch = 0;
    InputKey(vk, down, ch, ev->isAutoRepeat());
  }

  void geometryChanged() {
    Window* w = Find(hwnd_);
    if (!w || applying || !isWindow()) return;
    QRect want = WidgetGeometry(*w);
    QRect now = geometry();
    if (now == want) return;
    Insets f = FrameInsets(*w);
    RECT r{now.x() - f.left, now.y() - f.top, now.x() + now.width() + f.right, now.y() + now.height() + f.bottom};
    Defer(Deferred{Deferred::Geometry, hwnd_, r});
  }

  void paintNonClient(QPainter& p, const Window& w, const Insets& e) {
    if (!e.left && !e.top && !e.right && !e.bottom) return;
    RECT c = ClientRectOf(w);
    int W = width(), H = height();
    p.fillRect(0, 0, W, e.top, ColorOf(COLOR_3DFACE));
    p.fillRect(0, 0, e.left, H, ColorOf(COLOR_3DFACE));
    p.fillRect(e.left + c.right, 0, W - e.left - c.right, H, ColorOf(COLOR_3DFACE));
    p.fillRect(0, e.top + c.bottom, W, H - e.top - c.bottom, ColorOf(COLOR_3DFACE));
    PaintMenuBar(p, w);
    int x0 = 0, y0 = 0, x1 = W - 1, y1 = H - 1;
    auto frame = [&](QColor tl, QColor br) {
      p.setPen(tl);
      p.drawLine(x0, y0, x1, y0);
      p.drawLine(x0, y0, x0, y1);
      p.setPen(br);
      p.drawLine(x0, y1, x1, y1);
      p.drawLine(x1, y0, x1, y1);
      ++x0, ++y0, --x1, --y1;
    };
    bool child = (w.style & WS_CHILD) && w.parent;
    bool caption = (w.style & WS_CAPTION) == WS_CAPTION;
    if (child && caption) {
      frame(ColorOf(COLOR_3DLIGHT), ColorOf(COLOR_3DDKSHADOW));
      frame(ColorOf(COLOR_3DHILIGHT), ColorOf(COLOR_3DSHADOW));
      int capTop = (w.style & WS_THICKFRAME) ? 4 : 3;
      int capH = GetSystemMetrics((w.exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION) - 1;
      p.fillRect(capTop, capTop, W - 2 * capTop, capH,
                 ColorOf(L().active == Root(w.hwnd) ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
      p.setPen(ColorOf(COLOR_CAPTIONTEXT));
      p.drawText(QRect(capTop + 2, capTop, W - 2 * capTop - 4 - capH, capH), Qt::AlignVCenter | Qt::AlignLeft,
                 FromCp1252(w.text));
      if (w.style & WS_SYSMENU) {
        // The close box: the last caption-high square of the caption.
        QRect box(W - capTop - capH + 2, capTop + 2, capH - 4, capH - 4);
        p.fillRect(box, ColorOf(COLOR_3DFACE));
        p.setPen(ColorOf(COLOR_3DHILIGHT));
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        p.setPen(ColorOf(COLOR_3DDKSHADOW));
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
        p.setPen(ColorOf(COLOR_BTNTEXT));
        QRect x = box.adjusted(3, 3, -3, -3);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.topRight(), x.bottomLeft());
      }
    } else if (w.style & WS_THICKFRAME) {
      frame(ColorOf(COLOR_3DLIGHT), ColorOf(COLOR_3DDKSHADOW));
      frame(ColorOf(COLOR_3DHILIGHT), ColorOf(COLOR_3DSHADOW));
    } else if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME)) {
      frame(ColorOf(COLOR_3DLIGHT), ColorOf(COLOR_3DDKSHADOW));
      frame(ColorOf(COLOR_3DHILIGHT), ColorOf(COLOR_3DSHADOW));
    } else if (w.style & WS_BORDER) {
      frame(ColorOf(COLOR_WINDOWFRAME), ColorOf(COLOR_WINDOWFRAME));
    }
    // The window's own scroll bars.
    for (int bar : {SB_VERT, SB_HORZ}) {
      if (!(w.style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) continue;
      int bw = bar == SB_VERT ? GetSystemMetrics(SM_CXVSCROLL) : c.right;
      int bh = bar == SB_VERT ? c.bottom : GetSystemMetrics(SM_CYHSCROLL);
      std::vector<uint32_t> pixels;
      if (!WindowBarPicture(w.hwnd, bar, bw, bh, &pixels)) continue;
      QImage bits(reinterpret_cast<const uchar*>(pixels.data()), bw, bh, QImage::Format_RGB32);
      p.drawImage(bar == SB_VERT ? e.left + c.right : e.left, bar == SB_VERT ? e.top : e.top + c.bottom, bits);
    }
    // Edges sit just outside the client (and its scroll bars).
    x0 = e.left - 1;
    y0 = e.top - 1;
    x1 = e.left + c.right + ((w.style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    y1 = e.top + c.bottom + ((w.style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    if (w.exStyle & WS_EX_CLIENTEDGE) {
      x0 -= (w.exStyle & WS_EX_STATICEDGE) ? 2 : 1;
      y0 -= (w.exStyle & WS_EX_STATICEDGE) ? 2 : 1;
      x1 += (w.exStyle & WS_EX_STATICEDGE) ? 2 : 1;
      y1 += (w.exStyle & WS_EX_STATICEDGE) ? 2 : 1;
      frame(ColorOf(COLOR_3DSHADOW), ColorOf(COLOR_3DHILIGHT));
      frame(ColorOf(COLOR_3DDKSHADOW), ColorOf(COLOR_3DLIGHT));
    }
    if (w.exStyle & WS_EX_STATICEDGE) frame(ColorOf(COLOR_3DSHADOW), ColorOf(COLOR_3DHILIGHT));
  }

  HWND hwnd_;
};

UiWidget* WidgetOf(const Window& w) { return static_cast<UiWidget*>(w.widget); }

// Shows the pixels of a window DC's overlay that differ from its snapshot, above the children.
class OverlayWidget : public QWidget {
 public:
  OverlayWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    Window* w = Find(hwnd_);
    if (!w || !w->overlay) return;
    const Overlay& ov = *w->overlay;
    QImage image(ov.surface.width, ov.surface.height, QImage::Format_ARGB32);
    for (int y = 0; y < ov.surface.height; ++y) {
      auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
      for (int x = 0; x < ov.surface.width; ++x) {
        size_t i = (size_t)y * ov.surface.width + x;
        line[x] = ov.pixels[i] == ov.snapshot[i] ? 0u : (ov.pixels[i] | 0xFF000000u);
      }
    }
    Insets f = FrameInsets(*w);
    QPainter(this).drawImage(-f.left, -f.top, image);
  }

 private:
  HWND hwnd_;
};

// Without a window system there is nothing to raise or grab.
bool Headless() {
  static const bool headless = QGuiApplication::platformName() == QLatin1String("offscreen") ||
                               QGuiApplication::platformName() == QLatin1String("minimal");
  return headless;
}

Qt::WindowFlags TopLevelFlags(const Window& w) {
  if (IsTipWindow(w))
    return Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
           Qt::WindowStaysOnTopHint;
  Qt::WindowFlags f = (w.exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window;
  if ((w.style & WS_CAPTION) != WS_CAPTION) f |= Qt::FramelessWindowHint;
  if (w.exStyle & WS_EX_TOPMOST) f |= Qt::WindowStaysOnTopHint;
  return f;
}

// A button let go over something that is not one of our windows never reaches the window that
// had the press: a Qt menu or dialog that the press opened takes the mouse until it closes, and
// the release goes to it. Without this the button would read as held down (GetAsyncKeyState)
// until its next press, and a loop that stops on a held button (a walk-through, a render)
// would stop at once. Our windows' releases pass on as before; the state is only put up.
class ButtonReleaseWatch : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* ev) override {
    if (ev->type() == QEvent::MouseButtonRelease) {
      if (const int vk = QtButtonToVk(static_cast<QMouseEvent*>(ev)->button())) InputButtonReleasedElsewhere(vk);
    }
    return false;
  }
};

}  // namespace

void InstallButtonReleaseWatch() {
  static ButtonReleaseWatch* watch = nullptr;
  if (watch || !QCoreApplication::instance()) return;
  watch = new ButtonReleaseWatch;
  watch->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(watch);
}

QString FromCp1252(const std::string& s) { return QString::fromStdString(Cp1252ToUtf8(s)); }

std::string ToCp1252(const QString& s) { return Utf8ToCp1252(s.toStdString()); }

bool NativeReady() { return QApplication::instance() != nullptr; }

void NativeCreate(Window& w) {
  if (!NativeReady()) return;
  bool child = (w.style & WS_CHILD) && w.parent;
  QWidget* parentWidget = nullptr;
  if (child)
    if (Window* p = Find(w.parent)) parentWidget = p->widget;
  if (child && !parentWidget) return;
  auto* widget = new UiWidget(w.hwnd, parentWidget, child ? Qt::Widget : TopLevelFlags(w));
  w.widget = widget;
  widget->setVisible(false);
  if (child) widget->lower();  // a new child goes to the end of the z-order
  if (w.seeThrough) NativeSeeThrough(w);
  NativeGeometry(w);
  NativeText(w);
  CursorImage icon;
  if (!child && w.cls->icon && GetCursorImage((HCURSOR)w.cls->icon, &icon) && icon.pixels) {
    QImage image((const uchar*)icon.pixels, icon.width, icon.height, icon.width * 4, QImage::Format_ARGB32);
    widget->setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
  }
}

void NativeDestroy(Window& w) {
  UiWidget* widget = WidgetOf(w);
  w.widget = nullptr;
  if (!widget) return;
  widget->detach();
  for (UiWidget* c : widget->findChildren<UiWidget*>()) c->detach();
  if (QWidget::mouseGrabber() == widget) widget->releaseMouse();
  delete widget;
}

void NativeReparent(Window& w) {
  UiWidget* widget = WidgetOf(w);
  if (!widget) {
    NativeCreate(w);
    return;
  }
  bool child = (w.style & WS_CHILD) && w.parent;
  QWidget* parentWidget = nullptr;
  if (child)
    if (Window* p = Find(w.parent)) parentWidget = p->widget;
  widget->setParent(parentWidget, child ? Qt::Widget : TopLevelFlags(w));
  widget->setFocusPolicy(parentWidget ? Qt::NoFocus : Qt::StrongFocus);
  NativeGeometry(w);
  widget->setVisible((w.style & WS_VISIBLE) != 0);
}

void NativeGeometry(Window& w) {
  UiWidget* widget = WidgetOf(w);
  if (!widget) return;
  QRect g = WidgetGeometry(w);
  widget->applying = true;
  if (widget->geometry() != g) widget->setGeometry(g);
  widget->applying = false;
  widget->update();
  // Children sit inside this window's edges, which may have changed.
  for (HWND c : w.children)
    if (Window* cw = Find(c)) NativeGeometry(*cw);
}

void NativeShow(Window& w, bool show) {
  UiWidget* widget = WidgetOf(w);
  if (!widget) return;
  widget->applying = true;
  widget->setVisible(show);
  widget->applying = false;
  // A window shown comes up on top, and what it owns above it.
  if (show && widget->isWindow()) RaiseTopLevel(widget);
}

void NativeText(Window& w) {
  UiWidget* widget = WidgetOf(w);
  if (!widget) return;
  if (widget->isWindow()) widget->setWindowTitle(FromCp1252(w.text));
  else widget->update();
}

void NativeStack(Window& w) {
  // Children: the front of the list is on top. Restacking them never moves their top-level
  // window, which would cover the window's own dialogs and message boxes.
  for (auto it = w.children.rbegin(); it != w.children.rend(); ++it)
    if (Window* c = Find(*it); c && c->widget) c->widget->raise();
}

namespace {

// The top-level windows as the layer last stacked them, the top first: a window shown or raised
// goes to the front, as it does on a window system without a window manager.
std::vector<QPointer<QWidget>>& Stacking() {
  static std::vector<QPointer<QWidget>> stacking;
  return stacking;
}

void NoteOnTop(QWidget* top) {
  auto& s = Stacking();
  s.erase(std::remove_if(s.begin(), s.end(), [top](const QPointer<QWidget>& p) { return !p || p == top; }), s.end());
  s.insert(s.begin(), top);
}

// The visible windows that `top` owns: the layer's popups whose owner it is, and the Qt dialogs
// and message boxes shown over it.
std::vector<QWidget*> OwnedWindows(QWidget* top) {
  std::vector<QWidget*> owned;
  for (QWidget* t : QApplication::topLevelWidgets()) {
    if (t == top || !t->isVisible()) continue;
    if (auto* ui = dynamic_cast<UiWidget*>(t)) {
      Window* w = Find(ui->hwnd());
      Window* owner = w && w->owner ? Find(Root(w->owner)) : nullptr;
      if (owner && owner->widget == top) owned.push_back(t);
    } else if (t->parentWidget() && t->parentWidget()->window() == top) {
      owned.push_back(t);
    } else if (Window* over = Find(ModalDialogOwner(t)); over && over->widget == top) {
      owned.push_back(t);
    }
  }
  return owned;
}

}  // namespace

// A window is raised with everything it owns above it, as Win32 keeps owned windows: a frame
// brought up while its message box is open leaves the box on top.
void RaiseTopLevel(QWidget* top) {
  if (!top || !top->isWindow()) return;
  // Without a window system there is nothing to raise; the record is kept all the same.
  if (!Headless()) top->raise();
  NoteOnTop(top);
  for (QWidget* owned : OwnedWindows(top)) RaiseTopLevel(owned);
}

std::vector<QWidget*> TopLevelStacking() {
  std::vector<QWidget*> out;
  for (const QPointer<QWidget>& p : Stacking())
    if (p && p->isVisible()) out.push_back(p);
  return out;
}

void NativeRaise(Window& w) {
  if (w.widget && w.widget->isWindow() && !L().topLevels.empty() && L().topLevels.front() == w.hwnd)
    RaiseTopLevel(w.widget);
}

void NativeSeeThrough(Window& w) {
  if (!w.widget) return;
  w.widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  w.widget->setAttribute(Qt::WA_OpaquePaintEvent, false);  // what lies beneath is drawn first
}

void SetSeeThrough(HWND hwnd, COLORREF key) {
  Window* w = Find(hwnd);
  if (!w) return;
  const uint32_t pixel = (uint32_t(GetRValue(key)) << 16) | (uint32_t(GetGValue(key)) << 8) | GetBValue(key);
  const bool changed = !w->seeThrough || w->seeThroughKey != pixel;
  w->seeThrough = true;
  w->seeThroughKey = pixel;
  NativeSeeThrough(*w);
  if (changed) NativeUpdate(*w, nullptr);
}

void NativeUpdate(Window& w, const RECT* rc) {
  UiWidget* widget = WidgetOf(w);
  if (!widget || !widget->isVisible()) return;
  if (!rc) {
    widget->askedAll = true;
    widget->update();
    return;
  }
  RECT& asked = widget->askedClient;
  if (widget->askedAll || (rc->left >= asked.left && rc->top >= asked.top && rc->right <= asked.right &&
                           rc->bottom <= asked.bottom && asked.left < asked.right && asked.top < asked.bottom))
    return;
  // The box of all that changed is asked for as one: the widget shows its image, and showing a
  // little more of it than changed costs nothing.
  if (asked.left < asked.right && asked.top < asked.bottom) {
    asked = RECT{std::min(asked.left, rc->left), std::min(asked.top, rc->top), std::max(asked.right, rc->right),
                 std::max(asked.bottom, rc->bottom)};
  } else {
    asked = *rc;
  }
  Insets e = EdgeInsets(w);
  widget->update(QRect(asked.left + e.left, asked.top + e.top, asked.right - asked.left, asked.bottom - asked.top));
}

void NativeOverlay(Window& w, bool show) {
  if (!w.overlay) return;
  QWidget* widget = w.overlay->widget;
  if (!show) {
    delete widget;
    w.overlay->widget = nullptr;
    return;
  }
  if (!w.widget) return;
  if (!widget) {
    widget = new OverlayWidget(w.hwnd, w.widget);
    w.overlay->widget = widget;
    widget->setGeometry(w.widget->rect());
    widget->show();
  }
  if (!Headless()) widget->raise();
  widget->update();
}

void NativeActivate(Window& w) {
  UiWidget* widget = WidgetOf(w);
  if (!widget || !widget->isVisible() || !widget->isWindow()) return;
  RaiseTopLevel(widget);
  // While a modal box or dialog of this window is open, the keyboard stays with it.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != widget && modal->isVisible()) {
    for (QWidget* owned : OwnedWindows(widget))
      if (owned == modal) {
        modal->activateWindow();
        return;
      }
  }
  widget->activateWindow();
}

void NativeCapture(Window* w) {
  if (!NativeReady() || Headless()) return;
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  if (w && w->widget && w->widget->isVisible()) w->widget->grabMouse();
}

void NativeScreenSize(int* w, int* h) {
  *w = *h = 0;
  if (!NativeReady()) return;
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    *w = s->geometry().width();
    *h = s->geometry().height();
  }
}

void NativeWarp(POINT pt) {
  if (NativeReady()) QCursor::setPos(pt.x, pt.y);
}

namespace {

// Wakes a waiting event loop when bus messages come in, and moves them to the queue (Qt's own
// loops, such as a modal dialog's, run while the layer does not pull).
void WatchBus() {
  static QSocketNotifier* notifier = nullptr;
  static int watched = -1;
  int fd = casarix::BusFd();
  if (fd == watched) return;
  delete notifier;
  notifier = nullptr;
  watched = fd;
  if (fd < 0) return;
  notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
  QObject::connect(notifier, &QSocketNotifier::activated, [] { PollBus(); });
}

}  // namespace

void NativePump() {
  if (!NativeReady()) return;
  WatchBus();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void NativeWait(int ms) {
  if (!NativeReady()) {
    if (int fd = casarix::BusFd(); fd >= 0) {
      pollfd p{fd, POLLIN, 0};
      poll(&p, 1, ms < 0 ? 10 : ms);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms < 0 ? 10 : ms));
    }
    return;
  }
  WatchBus();
  if (ms == 0) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return;
  }
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  if (ms > 0) wake.start(ms);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace casarix::ui

std::vector<uint32_t> casarix::CaptureScreenImage(HWND hwnd, int* width, int* height) {
  std::vector<uint32_t> out;
  ui::Window* w = ui::Find(hwnd);
  if (width) *width = 0;
  if (height) *height = 0;
  if (!w || !w->widget) return out;
  // The client area as the screen shows it: the window's own pixels with its children over them.
  const ui::Insets e = ui::EdgeInsets(*w);
  RECT client{};
  GetClientRect(hwnd, &client);
  const QImage image = w->widget->grab(QRect(e.left, e.top, client.right, client.bottom))
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  if (width) *width = image.width();
  if (height) *height = image.height();
  out.resize(size_t(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) out[size_t(y) * image.width() + x] = line[x] & 0xFFFFFFu;
  }
  return out;
}

bool casarix::SaveScreenImage(HWND hwnd, const char* pngPath) {
  ui::Window* w = ui::Find(hwnd);
  if (!w || !w->widget || !pngPath) return false;
  return w->widget->grab().save(QString::fromUtf8(pngPath), "PNG");
}
