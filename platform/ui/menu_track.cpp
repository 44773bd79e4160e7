// The menu bar of top-level windows, tracking of bar and popup menus (a Qt menu in a nested loop,
// or the test script), system menus and the menu side of accelerators.
#include "platform/gdi/gdi.h"
#include "platform/ui/internal.h"
#include "platform/ui/menu_internal.h"
#include "platform/ui/rect.h"
#include "platform/ui/testing/menu_script.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <map>

namespace casarix::ui {

namespace {

constexpr int kCharWidth = 7;  // layout of bar and popup items, independent of the fonts
constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 8;

struct Script {
  bool on = false;
  struct Answer {
    UINT id;
    bool raw;  // returned as it stands, whether or not the menu holds it
  };
  std::deque<Answer> answers;
  std::vector<MenuTrackRecord> log;
};

Script& S() {
  static Script script;
  return script;
}

std::map<HWND, HMENU>& SystemMenus() {
  static std::map<HWND, HMENU> menus;
  return menus;
}

HMENU BarOf(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || (w->style & WS_CHILD) || !FindMenu(w->menu)) return nullptr;
  return w->menu;
}

int EdgeThickness(const Window& w) {
  int edge = 0;
  if (w.exStyle & WS_EX_CLIENTEDGE) edge += GetSystemMetrics(SM_CXEDGE);
  if (w.exStyle & WS_EX_STATICEDGE) edge += GetSystemMetrics(SM_CXBORDER);
  return edge;
}

// The bar in the window's widget coordinates (the window less its managed frame).
QRect BarRect(const Window& w) {
  Insets e = EdgeInsets(w);
  int edge = EdgeThickness(w);
  RECT c = ClientRectOf(w);
  int left = e.left - edge;
  int width = c.right + 2 * edge + ((w.style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  return QRect(left, e.top - edge - GetSystemMetrics(SM_CYMENU), width, GetSystemMetrics(SM_CYMENU));
}

POINT WidgetOrigin(const Window& w) {
  POINT o = ClientOrigin(w);
  Insets e = EdgeInsets(w);
  return POINT{o.x - e.left, o.y - e.top};
}

int ItemWidth(const MenuItem& it, bool bar) {
  if (it.flags & MF_BITMAP) {
    BITMAP bm{};
    if (it.bitmap && GetObject(it.bitmap, sizeof bm, &bm)) return bm.bmWidth + 4;
    return GetSystemMetrics(SM_CXMENUSIZE) + 2;
  }
  std::string label = MenuLabel(it.text);
  if (bar) return (int)label.size() * kCharWidth + 12;
  size_t tab = it.text.find('\t');
  int accel = tab == std::string::npos ? 0 : (int)(it.text.size() - tab - 1) * kCharWidth + 16;
  return (int)label.size() * kCharWidth + accel + 40;
}

// Bar items left to right, in widget coordinates.
std::vector<QRect> BarItemRects(const Window& w, const MenuRec& m) {
  std::vector<QRect> out;
  QRect bar = BarRect(w);
  int x = bar.left();
  for (const MenuItem& it : m.items) {
    int width = ItemWidth(it, true);
    out.emplace_back(x, bar.top(), width, bar.height());
    x += width;
  }
  return out;
}

int BarItemAt(HWND hwnd, POINT screen) {
  Window* w = Find(hwnd);
  HMENU bar = BarOf(hwnd);
  if (!bar) return -1;
  POINT o = WidgetOrigin(*w);
  std::vector<QRect> rects = BarItemRects(*w, *FindMenu(bar));
  for (size_t i = 0; i < rects.size(); ++i)
    if (rects[i].contains(screen.x - o.x, screen.y - o.y)) return (int)i;
  return -1;
}

bool IsSystemPopup(HMENU parent, int pos) {
  MenuRec* p = FindMenu(parent);
  if (!p || pos < 0 || pos >= (int)p->items.size()) return false;
  MenuRec* s = FindMenu(p->items[pos].sub);
  return p->system || (s && s->system);
}

UINT ItemFlags(const MenuItem& it) { return it.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_BITMAP); }

// The notifications of opening the popup at `pos` of `parent`.
void NotifyPopup(HWND owner, HMENU parent, int pos) {
  MenuRec* p = FindMenu(parent);
  if (!p || pos < 0 || pos >= (int)p->items.size() || !p->items[pos].sub) return;
  const MenuItem& it = p->items[pos];
  bool sys = IsSystemPopup(parent, pos);
  HMENU sub = it.sub;
  UINT flags = MF_POPUP | MF_HILITE | (sys ? MF_SYSMENU : 0) | ItemFlags(it);
  Send(owner, WM_MENUSELECT, MAKEWPARAM(pos, flags), (LPARAM)parent);
  Send(owner, WM_INITMENUPOPUP, (WPARAM)sub, MAKELPARAM(pos, sys ? 1 : 0));
}

void NotifyItem(HWND owner, HMENU menu, int pos) {
  MenuRec* m = FindMenu(menu);
  if (!m || pos < 0 || pos >= (int)m->items.size()) return;
  const MenuItem& it = m->items[pos];
  UINT flags = MF_HILITE | (m->system ? MF_SYSMENU : 0) | ItemFlags(it) | (it.sub ? MF_POPUP : 0);
  Send(owner, WM_MENUSELECT, MAKEWPARAM(it.sub ? pos : (int)it.id, flags), (LPARAM)menu);
}

void NotifyClose(HWND owner, bool popup) {
  Send(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  Send(owner, WM_EXITMENULOOP, popup ? TRUE : FALSE, 0);
}

std::vector<MenuItemSeen> ItemsOf(HMENU menu) {
  std::vector<MenuItemSeen> out;
  if (MenuRec* m = FindMenu(menu))
    for (size_t i = 0; i < m->items.size(); ++i) {
      const MenuItem& it = m->items[i];
      MenuItemSeen seen;
      seen.id = GetMenuItemID(menu, (int)i);
      seen.state = GetMenuState(menu, (UINT)i, MF_BYPOSITION);
      seen.text = it.text;
      seen.bitmap = it.bitmap;
      seen.uncheckedMark = it.uncheckedMark;
      seen.checkedMark = it.checkedMark;
      if (it.sub) seen.sub = ItemsOf(it.sub);
      out.push_back(std::move(seen));
    }
  return out;
}

bool Choosable(HMENU root, UINT id) {
  std::vector<MenuStep> path;
  if (!id || !PathToCommand(root, id, &path)) return false;
  for (const MenuStep& s : path) {
    const MenuItem& it = FindMenu(s.menu)->items[s.pos];
    if (it.flags & (MF_GRAYED | MF_DISABLED)) return false;
  }
  return true;
}

// The next scripted answer; false (cancel) when none is left.
bool TakeAnswer(UINT* id, bool* raw = nullptr) {
  Script& s = S();
  if (s.answers.empty()) return false;
  *id = s.answers.front().id;
  if (raw) *raw = s.answers.front().raw;
  s.answers.pop_front();
  return true;
}

QImage ImageOf(HBITMAP bmp) {
  GdiSurface* s = GdiSurfaceOfBitmap(bmp);
  if (!s || !s->bits) return QImage();
  return QImage((const uchar*)s->bits, s->width, s->height, s->stride * 4, QImage::Format_RGB32).copy();
}

}  // namespace

// Without a screen (tests) nobody can answer a real menu or dialog: it closes by itself after a
// while instead of waiting for ever.
void CloseUnattended(QWidget* w) {
  if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
    QTimer::singleShot(5000, w, [w] {
      // Five seconds lost: a test left this dialog or menu without an answer or a script.
      std::fprintf(stderr, "%s closed unattended after 5 s\n", w->metaObject()->className());
      w->close();
    });
}

namespace {

class KeyWatch : public QObject {
 public:
  KeyWatch(QMenu* menu, int* move) : menu_(menu), move_(move) {
    if (move_) *move_ = 0;
  }
  bool eventFilter(QObject* target, QEvent* ev) override {
    if (target != menu_ || ev->type() != QEvent::KeyPress || !move_) return false;
    int key = static_cast<QKeyEvent*>(ev)->key();
    QAction* a = menu_->activeAction();
    if (key == Qt::Key_Left || (key == Qt::Key_Right && !(a && a->menu()))) {
      *move_ = key == Qt::Key_Left ? -1 : 1;
      menu_->close();
      return true;
    }
    return false;
  }

 private:
  QMenu* menu_;
  int* move_;
};

// The style of a popup that shows pictures: its icon column is as wide as its widest picture, so
// that a picture item shows at its own size (smaller icons keep theirs).
class PictureMenuStyle : public QProxyStyle {
 public:
  explicit PictureMenuStyle(int size) : size_(size) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_SmallIconSize) return std::max(size_, QProxyStyle::pixelMetric(metric, option, widget));
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  int size_;
};

// A picture item's face: its check-mark bitmap (when it has one) beside the picture.
QPixmap PictureFace(const MenuItem& it, bool checked) {
  QImage picture = ImageOf(it.bitmap);
  HBITMAP markBitmap = checked ? it.checkedMark : it.uncheckedMark;
  if (!markBitmap) return QPixmap::fromImage(picture);
  QImage mark = ImageOf(markBitmap);
  const int gap = 4;
  QImage face(mark.width() + gap + picture.width(), std::max(mark.height(), picture.height()),
              QImage::Format_ARGB32_Premultiplied);
  face.fill(Qt::transparent);
  QPainter p(&face);
  p.drawImage(0, (face.height() - mark.height()) / 2, mark);
  p.drawImage(mark.width() + gap, (face.height() - picture.height()) / 2, picture);
  p.end();
  return QPixmap::fromImage(face);
}

// The press that closed an open menu from outside it (a click elsewhere while the menu was up):
// Qt's menu takes the press to close itself, and the window it was made over never hears of it.
// The press goes on there once the menu is gone, as a desktop's menus let it, the same with or
// without a window manager (Qt's own replay of it is turned off, as it waits on the window
// manager's idea of the active window).
class OutsidePressWatch : public QObject {
 public:
  bool eventFilter(QObject* target, QEvent* ev) override {
    if (seen || ev->type() != QEvent::MouseButtonPress || !qobject_cast<QMenu*>(target)) return false;
    auto* press = static_cast<QMouseEvent*>(ev);
    const QPoint at = press->globalPosition().toPoint();
    // A press on any menu of the opening (the one it came from, a submenu) is the menu's own.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QMenu*>(w) && w->isVisible() && w->geometry().contains(at)) return false;
    const int vk = press->button() == Qt::LeftButton    ? VK_LBUTTON
                   : press->button() == Qt::RightButton ? VK_RBUTTON
                   : press->button() == Qt::MiddleButton ? VK_MBUTTON
                                                         : 0;
    if (!vk) return false;
    seen = true;
    this->vk = vk;
    button = press->button();
    point = POINT{at.x(), at.y()};
    return false;
  }
  bool seen = false;
  int vk = 0;
  Qt::MouseButton button = Qt::NoButton;
  POINT point{};
};

// What a press that closed a menu does: made again where it was made, unless `onlyCloses` says
// it was made on what opened the menu (the button pressed again, the bar's title of the open
// menu), which it only closes.
using OnlyCloses = std::function<bool(POINT screen)>;
void PassOnClosingPress(const OutsidePressWatch& watch, const OnlyCloses& onlyCloses) {
  if (!watch.seen || (onlyCloses && onlyCloses(watch.point))) return;
  const bool released = !(QGuiApplication::mouseButtons() & watch.button);
  InputPressTakenAway(watch.vk, watch.point, released);
}

// A Qt menu mirroring `menu`, filled when it is about to show so that the states set while
// handling WM_INITMENUPOPUP show.
class QtMenu {
 public:
  QtMenu(HWND owner, bool notify) : owner_(owner), notify_(notify) {}

  void fill(QMenu* q, HMENU menu) {
    q->clear();
    MenuRec* m = FindMenu(menu);
    if (!m) return;
    int pictureSize = 0;
    for (size_t i = 0; i < m->items.size(); ++i) {
      const MenuItem& it = m->items[i];
      if (it.flags & MF_SEPARATOR) {
        q->addSeparator();
        continue;
      }
      QAction* a = nullptr;
      QString text = FromCp1252(it.text);
      if (it.sub) {
        auto* sub = new QMenu(text, q);
        sub->setAttribute(Qt::WA_NoMouseReplay);
        HMENU subHandle = it.sub;
        int pos = (int)i;
        QObject::connect(sub, &QMenu::aboutToShow, [this, sub, menu, subHandle, pos] {
          if (notify_) NotifyPopup(owner_, menu, pos);
          fill(sub, subHandle);
        });
        a = q->addMenu(sub);
      } else {
        a = q->addAction(text);
        a->setData(QVariant::fromValue((uint)it.id));
      }
      a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
      bool checked = (it.flags & MF_CHECKED) != 0;
      HBITMAP mark = checked ? it.checkedMark : it.uncheckedMark;
      if ((it.flags & MF_BITMAP) && it.bitmap) {
        const QPixmap face = PictureFace(it, checked);
        pictureSize = std::max({pictureSize, face.width(), face.height()});
        a->setIcon(QIcon(face));
      } else if (mark) {
        a->setIcon(QIcon(QPixmap::fromImage(ImageOf(mark))));
      }
      else if (checked) {
        a->setCheckable(true);
        a->setChecked(true);
      }
      int pos = (int)i;
      QObject::connect(a, &QAction::hovered, [this, menu, pos] {
        if (notify_) NotifyItem(owner_, menu, pos);
      });
    }
    if (pictureSize > 16) {
      auto* style = new PictureMenuStyle(pictureSize);
      style->setParent(q);
      q->setStyle(style);
    }
  }

  // Shows `menu` at a screen point; the chosen id or 0.
  // Shows `menu` at a screen point; the chosen id or 0. With `move`, Left and Right in the top
  // level close it and ask for the neighbouring popup of the bar (-1 or +1).
  // A press outside the menu that closed it is passed on (PassOnClosingPress) once it is gone.
  UINT run(HMENU menu, QPoint at, int* move = nullptr, const OnlyCloses& onlyCloses = nullptr) {
    QMenu q;
    q.setAttribute(Qt::WA_NoMouseReplay);
    fill(&q, menu);
    KeyWatch watch(&q, move);
    if (move) q.installEventFilter(&watch);
    OutsidePressWatch outside;
    qApp->installEventFilter(&outside);
    QTimer drain;
    QObject::connect(&drain, &QTimer::timeout, [] { DrainQueue(); });
    drain.start(10);
    CloseUnattended(&q);
    EnterNestedLoop(&q);
    QAction* chosen = q.exec(at);
    drain.stop();
    qApp->removeEventFilter(&outside);
    if (!chosen) PassOnClosingPress(outside, onlyCloses);
    return chosen ? chosen->data().toUInt() : 0;
  }

 private:
  HWND owner_;
  bool notify_;
};

bool Interactive() { return !S().on && NativeReady(); }

// One opening of `frame`'s bar at `pos`.
void TrackBar(HWND frame, int pos) {
  HMENU bar = BarOf(frame);
  MenuRec* m = FindMenu(bar);
  if (!m || pos < 0 || pos >= (int)m->items.size()) return;
  Send(frame, WM_ENTERMENULOOP, FALSE, 0);
  Send(frame, WM_INITMENU, (WPARAM)bar, 0);
  MenuTrackRecord rec;
  rec.owner = frame;
  rec.bar = true;
  rec.barPos = pos;
  GetMenuItemRect(frame, bar, (UINT)pos, &rec.rect);
  UINT chosen = 0;
  if (!FindMenu(bar) || pos >= GetMenuItemCount(bar)) {
    NotifyClose(frame, false);
    return;
  }
  HMENU sub = FindMenu(bar)->items[pos].sub;
  if (!sub) {
    // A command right on the bar.
    NotifyItem(frame, bar, pos);
    UINT id = GetMenuItemID(bar, pos);
    if (Choosable(bar, id)) chosen = id;
  } else if (Interactive()) {
    // Left and Right move along the bar's popups until one is chosen from or closed.
    for (int tries = 0; sub && tries < 64; ++tries) {
      NotifyPopup(frame, bar, pos);
      RECT at{};
      GetMenuItemRect(frame, bar, (UINT)pos, &at);
      QtMenu q(frame, true);
      int move = 0;
      // A press on the open menu's own title only closes it; on another title it opens that one.
      const int open = pos;
      chosen = q.run(sub, QPoint(at.left, at.bottom), &move,
                     [frame, open](POINT screen) { return WindowFromPoint(screen) == frame && BarItemAt(frame, screen) == open; });
      MenuRec* m = FindMenu(bar);
      if (chosen || !move || !m) break;
      int n = (int)m->items.size(), next = pos;
      do next = (next + move + n) % n;
      while (next != pos && !m->items[next].sub);
      pos = next;
      sub = m->items[pos].sub;
    }
  } else {
    NotifyPopup(frame, bar, pos);
    rec.menu = sub;
    rec.items = ItemsOf(sub);
    UINT id = 0;
    rec.unanswered = !TakeAnswer(&id);
    std::vector<MenuStep> path;
    if (id && PathToCommand(bar, id, &path)) {
      // Moves over to the popup holding the item, opening the popups on the way.
      if (path[0].pos != pos && FindMenu(bar)->items[path[0].pos].sub) NotifyPopup(frame, bar, path[0].pos);
      for (size_t i = 1; i + 1 < path.size(); ++i) NotifyPopup(frame, path[i].menu, path[i].pos);
      NotifyItem(frame, path.back().menu, path.back().pos);
      if (Choosable(bar, id)) chosen = id;
    }
  }
  rec.chosen = chosen;
  if (!Interactive()) S().log.push_back(rec);
  NotifyClose(frame, false);
  if (chosen) PostMessage(frame, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

int MnemonicPos(HMENU bar, char ch) {
  MenuRec* m = FindMenu(bar);
  if (!m) return -1;
  char want = (char)std::tolower((unsigned char)ch);
  for (size_t i = 0; i < m->items.size(); ++i) {
    const std::string& t = m->items[i].text;
    for (size_t k = 0; k + 1 < t.size(); ++k) {
      if (t[k] != '&') continue;
      if (t[k + 1] == '&') {
        ++k;
        continue;
      }
      if (std::tolower((unsigned char)t[k + 1]) == want) return (int)i;
      break;
    }
  }
  return -1;
}

RECT PopupRect(HMENU menu, UINT flags, int x, int y, const RECT* exclude) {
  MenuRec* m = FindMenu(menu);
  int w = 60, h = 4;
  for (const MenuItem& it : m->items) {
    w = std::max(w, ItemWidth(it, false));
    h += (it.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
  }
  if (flags & TPM_CENTERALIGN) x -= w / 2;
  else if (flags & TPM_RIGHTALIGN) x -= w;
  if (flags & TPM_VCENTERALIGN) y -= h / 2;
  else if (flags & TPM_BOTTOMALIGN) y -= h;
  RECT r{x, y, x + w, y + h};
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  RECT overlap;
  if (exclude && IntersectRect(&overlap, &r, exclude)) {
    if (flags & TPM_VERTICAL) {
      // Below the excluded rectangle, else above it.
      if (exclude->bottom + h <= sh) OffsetRect(&r, 0, exclude->bottom - r.top);
      else OffsetRect(&r, 0, exclude->top - h - r.top);
    } else {
      if (exclude->right + w <= sw) OffsetRect(&r, exclude->right - r.left, 0);
      else OffsetRect(&r, exclude->left - w - r.left, 0);
    }
  }
  if (r.right > sw) OffsetRect(&r, sw - r.right, 0);
  if (r.bottom > sh) OffsetRect(&r, 0, sh - r.bottom);
  if (r.left < 0) OffsetRect(&r, -r.left, 0);
  if (r.top < 0) OffsetRect(&r, 0, -r.top);
  return r;
}

}  // namespace

void PaintMenuBar(QPainter& p, const Window& w) {
  MenuRec* m = FindMenu(w.menu);
  if (!m || (w.style & WS_CHILD)) return;
  QRect bar = BarRect(w);
  COLORREF face = GetSysColor(COLOR_MENU), text = GetSysColor(COLOR_MENUTEXT), grey = GetSysColor(COLOR_GRAYTEXT);
  p.fillRect(bar, QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
  std::vector<QRect> rects = BarItemRects(w, *m);
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& it = m->items[i];
    if ((it.flags & MF_BITMAP) && it.bitmap) {
      QImage image = ImageOf(it.bitmap);
      p.drawImage(rects[i].left() + 2, rects[i].top() + (rects[i].height() - image.height()) / 2, image);
      continue;
    }
    COLORREF c = (it.flags & (MF_GRAYED | MF_DISABLED)) ? grey : text;
    p.setPen(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    if (it.flags & MF_BITMAP) {
      // A picture item without a picture (a document's system menu): a small window glyph.
      QRect glyph(rects[i].left() + 4, rects[i].top() + 4, 11, rects[i].height() - 8);
      p.drawRect(glyph);
      p.fillRect(glyph.left(), glyph.top(), glyph.width(), 3, p.pen().color());
      continue;
    }
    p.drawText(rects[i], Qt::AlignCenter | Qt::TextShowMnemonic, FromCp1252(it.text.substr(0, it.text.find('\t'))));
  }
}

bool InMenuBar(const Window& w, POINT screen) {
  if ((w.style & WS_CHILD) || !FindMenu(w.menu)) return false;
  POINT o = WidgetOrigin(w);
  return BarRect(w).contains(screen.x - o.x, screen.y - o.y);
}

bool MenuDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_NCLBUTTONDOWN: {
      if (wParam != HTMENU) return false;
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      int pos = BarItemAt(hwnd, pt);
      if (pos >= 0) TrackBar(hwnd, pos);
      *result = 0;
      return true;
    }
    case WM_SYSKEYDOWN: {
      // F10 opens the first popup of the bar.
      if (wParam != VK_F10 || GetKeyState(VK_SHIFT) < 0) return false;
      HWND root = Root(hwnd);
      MenuRec* m = FindMenu(BarOf(root));
      if (!m) return false;
      for (size_t i = 0; i < m->items.size(); ++i)
        if (m->items[i].sub) {
          TrackBar(root, (int)i);
          break;
        }
      *result = 0;
      return true;
    }
    case WM_SYSCHAR: {
      HWND root = Root(hwnd);
      HMENU bar = BarOf(root);
      int pos = bar ? MnemonicPos(bar, (char)wParam) : -1;
      if (pos < 0) return false;
      TrackBar(root, pos);
      *result = 0;
      return true;
    }
    default:
      return false;
  }
}

// An accelerator's command: when the window's menu holds it, WM_INITMENU and WM_INITMENUPOPUP
// go first as if the menu were opened, and a greyed or disabled item (or a minimised window)
// gets no command. The key is taken either way.
void AcceleratorCommand(HWND hwnd, WORD cmd) {
  HMENU bar = BarOf(hwnd);
  std::vector<MenuStep> path;
  if (bar && PathToCommand(bar, cmd, &path)) {
    if (IsIconic(hwnd)) return;
    if (IsWindowEnabled(hwnd) && !GetCapture()) {
      Send(hwnd, WM_INITMENU, (WPARAM)bar, 0);
      for (size_t i = 0; i + 1 < path.size(); ++i) {
        MenuRec* m = FindMenu(path[i].menu);
        if (!m || path[i].pos >= (int)m->items.size() || !m->items[path[i].pos].sub) break;
        Send(hwnd, WM_INITMENUPOPUP, (WPARAM)m->items[path[i].pos].sub,
             MAKELPARAM(path[i].pos, IsSystemPopup(path[i].menu, path[i].pos) ? 1 : 0));
      }
    }
    UINT state = GetMenuState(BarOf(hwnd), cmd, MF_BYCOMMAND);
    if (state != 0xFFFFFFFF && (state & (MF_GRAYED | MF_DISABLED))) return;
  }
  if (IsWindow(hwnd)) Send(hwnd, WM_COMMAND, MAKEWPARAM(cmd, 1), 0);
}

}  // namespace casarix::ui

using namespace casarix::ui;
using casarix::MenuTrackRecord;

HMENU GetMenu(HWND hwnd) {
  Window* w = Find(hwnd);
  return (w && !(w->style & WS_CHILD)) ? w->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  Window* w = Find(hwnd);
  if (!w || (w->style & WS_CHILD) || (menu && !FindMenu(menu))) return FALSE;
  RECT before = ClientRectOf(*w);
  w->menu = menu;
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  if (!(w = Find(hwnd))) return TRUE;
  RECT after = ClientRectOf(*w);
  if (!EqualRect(&before, &after))
    Send(hwnd, WM_SIZE, IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(after.right, after.bottom));
  return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || (w->style & WS_CHILD)) return FALSE;
  if (w->widget) w->widget->update();
  return TRUE;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!IsWindow(hwnd)) return nullptr;
  auto& menus = SystemMenus();
  auto it = menus.find(hwnd);
  if (revert) {
    if (it != menus.end()) DestroyMenu(it->second);
    menus.erase(hwnd);
    return nullptr;
  }
  if (it != menus.end() && IsMenu(it->second)) return it->second;
  HMENU m = CreatePopupMenu();
  FindMenu(m)->system = true;
  bool child = (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0;
  AppendMenu(m, MF_STRING, SC_RESTORE, "&Restore");
  AppendMenu(m, MF_STRING, SC_MOVE, "&Move");
  AppendMenu(m, MF_STRING, SC_SIZE, "&Size");
  AppendMenu(m, MF_STRING, SC_MINIMIZE, "Mi&nimize");
  AppendMenu(m, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
  AppendMenu(m, MF_SEPARATOR, 0, nullptr);
  AppendMenu(m, MF_STRING, SC_CLOSE, child ? "&Close\tCtrl+F4" : "&Close\tAlt+F4");
  if (child) {
    AppendMenu(m, MF_SEPARATOR, 0, nullptr);
    AppendMenu(m, MF_STRING, SC_NEXTWINDOW, "Nex&t\tCtrl+F6");
  }
  menus[hwnd] = m;
  return m;
}

BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT pos, RECT* rect) {
  Window* w = Find(hwnd);
  MenuRec* m = FindMenu(menu);
  if (!w || !m || !rect || pos >= m->items.size() || menu != BarOf(hwnd)) return FALSE;
  QRect r = BarItemRects(*w, *m)[pos];
  POINT o = WidgetOrigin(*w);
  *rect = RECT{o.x + r.left(), o.y + r.top(), o.x + r.left() + r.width(), o.y + r.top() + r.height()};
  return TRUE;
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params) {
  if (!FindMenu(menu) || !IsWindow(owner)) return FALSE;
  bool notify = !(flags & TPM_NONOTIFY);
  MenuTrackRecord rec;
  rec.owner = owner;
  rec.menu = menu;
  rec.flags = flags;
  rec.rect = PopupRect(menu, flags, x, y, params ? &params->rcExclude : nullptr);
  if (notify) {
    Send(owner, WM_ENTERMENULOOP, TRUE, 0);
    Send(owner, WM_INITMENU, (WPARAM)menu, 0);
    Send(owner, WM_INITMENUPOPUP, (WPARAM)menu, MAKELPARAM(0, 0));
  }
  UINT chosen = 0;
  if (!FindMenu(menu)) {
    chosen = 0;
  } else if (Interactive()) {
    QtMenu q(owner, notify);
    // A press on the window the menu was opened over (the button that opened it, pressed again)
    // only closes it.
    const HWND opener = WindowFromPoint(L().cursor);
    chosen = q.run(menu, QPoint(rec.rect.left, rec.rect.top), nullptr,
                   [opener](POINT screen) { return opener && WindowFromPoint(screen) == opener; });
  } else {
    rec.items = ItemsOf(menu);
    UINT id = 0;
    bool raw = false;
    rec.unanswered = !TakeAnswer(&id, &raw);
    std::vector<MenuStep> path;
    if (raw) {
      chosen = id;
    } else if (id && PathToCommand(menu, id, &path)) {
      if (notify) {
        for (size_t i = 0; i + 1 < path.size(); ++i) NotifyPopup(owner, path[i].menu, path[i].pos);
        NotifyItem(owner, path.back().menu, path.back().pos);
      }
      if (Choosable(menu, id)) chosen = id;
    }
    rec.chosen = chosen;
    S().log.push_back(rec);
  }
  if (notify && IsWindow(owner)) NotifyClose(owner, true);
  if (flags & TPM_RETURNCMD) return (BOOL)chosen;
  if (chosen && IsWindow(owner)) PostMessage(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

namespace casarix {

void ScriptMenuChoice(UINT id) {
  S().on = true;
  S().answers.push_back({id, false});
}

void ScriptMenuReturn(UINT id) {
  S().on = true;
  S().answers.push_back({id, true});
}

void SetMenuScripted(bool on) { S().on = on; }

void ClearMenuScript() {
  S() = Script{};
}

const std::vector<MenuTrackRecord>& MenuTrackLog() { return S().log; }

void OpenMenuBar(HWND hwnd, int pos) { TrackBar(hwnd, pos); }

}  // namespace casarix
