// The help window: a contents tree and an index with a search field on the left, the page on the
// right under Back, Forward and Home. It is a plain Qt window beside the layer's windows (the
// pages are rich text, which Qt's text browser shows), owned by the window that asked for it, kept
// once made and hidden when closed, as each help file has one window that every request brings
// back.
#include "platform/ui/help_viewer.h"

#include "platform/base/help_book.h"
#include "platform/ui/internal.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <map>
#include <memory>

namespace casarix {
namespace {

constexpr const char* kScheme = "help";

QUrl UrlOf(const std::string& reference) {
  const size_t hash = reference.find('#');
  QUrl url;
  url.setScheme(kScheme);
  url.setPath("/" + QString::fromStdString(reference.substr(0, hash)));
  if (hash != std::string::npos) url.setFragment(QString::fromStdString(reference.substr(hash + 1)));
  return url;
}

std::string ReferenceOf(const QUrl& url) {
  std::string page = url.path().toStdString();
  while (!page.empty() && page.front() == '/') page.erase(0, 1);
  if (url.hasFragment() && !url.fragment().isEmpty()) page += "#" + url.fragment().toStdString();
  return page;
}

// The page browser: pages and pictures come out of the book, links to anything else go nowhere.
class PageBrowser : public QTextBrowser {
 public:
  std::shared_ptr<const HelpBook> book;

  QVariant loadResource(int type, const QUrl& url) override {
    if (!book) return QVariant();
    QUrl full = url.isRelative() ? source().resolved(url) : url;
    if (full.scheme() != kScheme) return QVariant();
    std::string page = full.path().toStdString();
    while (!page.empty() && page.front() == '/') page.erase(0, 1);
    auto found = book->pages.find(page);
    if (found == book->pages.end()) {
      if (type == QTextDocument::HtmlResource)
        return QString("<html><body><h1>Page not found</h1><p>This help file has no page \"%1\".</p></body></html>")
            .arg(QString::fromStdString(page).toHtmlEscaped());
      return QVariant();
    }
    const QByteArray bytes(found->second.data(), qsizetype(found->second.size()));
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource) return QString::fromUtf8(bytes);
    return bytes;
  }
};

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(const std::string& file) : file_(file) {
    setWindowFlag(Qt::Window);
    setObjectName("casarix_help_window");
    auto* split = new QSplitter(this);
    tabs_ = new QTabWidget(split);
    tree_ = new QTreeWidget;
    tree_->setHeaderHidden(true);
    tabs_->addTab(tree_, "Contents");
    auto* indexPane = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPane);
    indexLayout->setContentsMargins(4, 4, 4, 4);
    search_ = new QLineEdit;
    search_->setPlaceholderText("Type the keyword to find");
    list_ = new QListWidget;
    auto* display = new QPushButton("&Display");
    indexLayout->addWidget(search_);
    indexLayout->addWidget(list_);
    indexLayout->addWidget(display);
    tabs_->addTab(indexPane, "Index");
    auto* right = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    back_ = new QPushButton("< &Back");
    forward_ = new QPushButton("&Forward >");
    auto* home = new QPushButton("&Home");
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(home);
    buttons->addStretch();
    browser_ = new PageBrowser;
    // Links are followed here: a page of the file opens, anything outside it (a web address) goes
    // nowhere, as the file's pages are all the help there is.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    rightLayout->addLayout(buttons);
    rightLayout->addWidget(browser_);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 640});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
    resize(920, 680);

    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(home, &QPushButton::clicked, this, [this] { Show(book_->home); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { FollowInTree(ReferenceOf(url)); });
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { FollowLink(link); });
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
      if (item) Show(item->data(0, Qt::UserRole).toString().toStdString());
    });
    connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
      if (item) Show(item->data(0, Qt::UserRole).toString().toStdString());
    });
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) { Search(text); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { OpenIndexCurrent(); });
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem*) { OpenIndexCurrent(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { OpenIndexCurrent(); });
    connect(display, &QPushButton::clicked, this, [this] { OpenIndexCurrent(); });
    back_->setEnabled(false);
    forward_->setEnabled(false);
  }

  const std::string& file() const { return file_; }

  // A new request: the book as read now (the file may have been rebuilt), the pane and the page.
  void Present(const HelpRequest& r) {
    if (book_ != r.book) Load(r.book);
    owner_ = r.owner;
    tabs_->setCurrentIndex(r.pane == HelpPane::Index ? 1 : 0);
    Show(r.page);
    if (r.pane == HelpPane::Index) search_->setFocus();
    if (!isVisible()) PlaceOver(r.owner);
    KeepAbove(r.owner);
    show();
    ui::RaiseTopLevel(this);
    activateWindow();
  }

  void Show(const std::string& reference) {
    const QUrl url = UrlOf(reference);
    if (browser_->source() == url) {
      // The same page again: go back to its anchor (or top) as a new request expects.
      if (url.hasFragment()) browser_->scrollToAnchor(url.fragment());
      FollowInTree(reference);
      return;
    }
    browser_->setSource(url);
  }

  void Search(const QString& text) {
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) return;
    // As a printed index is read: the first keyword that starts with what is typed, else the
    // first that holds it.
    int hit = -1;
    for (int i = 0; i < list_->count() && hit < 0; ++i)
      if (list_->item(i)->text().startsWith(wanted, Qt::CaseInsensitive)) hit = i;
    for (int i = 0; i < list_->count() && hit < 0; ++i)
      if (list_->item(i)->text().contains(wanted, Qt::CaseInsensitive)) hit = i;
    if (hit >= 0) {
      list_->setCurrentRow(hit);
      list_->scrollToItem(list_->item(hit), QAbstractItemView::PositionAtTop);
    }
  }

  void OpenIndexCurrent() {
    QListWidgetItem* item = list_->currentItem();
    if (item) Show(item->data(Qt::UserRole).toString().toStdString());
  }

  bool ClickContents(const std::string& title) {
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
      if ((*it)->text(0).toStdString() == title) {
        tree_->setCurrentItem(*it);
        emit tree_->itemClicked(*it, 0);
        return true;
      }
    return false;
  }

  // A click on a link: resolved against the page shown.
  bool FollowLink(const QUrl& link) {
    const QUrl target = browser_->source().resolved(link);
    if (target.scheme() != kScheme) return false;
    browser_->setSource(target);
    return true;
  }
  bool ClickLink(const std::string& href) {
    const QUrl link(QString::fromStdString(href));
    const bool inside = browser_->source().resolved(link).scheme() == kScheme;
    emit browser_->anchorClicked(link);  // what the browser says of a click
    return inside;
  }

  void State(HelpWindowState* s) const {
    s->shown = isVisible();
    s->caption = windowTitle().toStdString();
    s->page = ReferenceOf(browser_->source());
    s->pageTitle = browser_->documentTitle().toStdString();
    s->pageText = browser_->toPlainText().toStdString();
    s->pane = tabs_->currentIndex() == 1 ? HelpPane::Index : HelpPane::Contents;
    s->contents.clear();
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
      int depth = 0;
      for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
      s->contents.push_back(std::string(2 * size_t(depth), ' ') + (*it)->text(0).toStdString());
    }
    s->contentsCurrent = tree_->currentItem() ? tree_->currentItem()->text(0).toStdString() : std::string();
    s->index.clear();
    for (int i = 0; i < list_->count(); ++i) s->index.push_back(list_->item(i)->text().toStdString());
    s->indexCurrent = list_->currentItem() ? list_->currentItem()->text().toStdString() : std::string();
    s->canGoBack = browser_->isBackwardAvailable();
    s->canGoForward = browser_->isForwardAvailable();
    s->owner = owner_;
    QWidget* over = OwnerWidget(owner_);
    s->keptAboveOwner = windowHandle() && over && windowHandle()->transientParent() == over->windowHandle();
    QWidget* modal = QApplication::activeModalWidget();
    s->usable = !modal || modal->window() == this ||
                (windowHandle() && modal->window()->windowHandle() &&
                 modal->window()->windowHandle()->isAncestorOf(windowHandle(), QWindow::IncludeTransients));
  }

  QLineEdit* search() const { return search_; }
  QPushButton* backButton() const { return back_; }
  QPushButton* forwardButton() const { return forward_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape) {
      hide();
      return;
    }
    QWidget::keyPressEvent(e);
  }

 private:
  void Load(const std::shared_ptr<const HelpBook>& book) {
    book_ = book;
    browser_->book = book;
    browser_->clearHistory();
    browser_->setSource(QUrl());
    setWindowTitle(QString::fromStdString(book->title.empty() ? std::string("Help") : book->title));
    tree_->clear();
    std::vector<QTreeWidgetItem*> parents;
    for (const HelpTocEntry& e : book->toc) {
      parents.resize(size_t(std::min<int>(e.depth, int(parents.size()))));
      auto* item = parents.empty() ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(parents.back());
      item->setText(0, QString::fromStdString(e.title));
      item->setData(0, Qt::UserRole, QString::fromStdString(e.page));
      parents.push_back(item);
    }
    std::vector<HelpIndexEntry> entries = book->index;
    std::stable_sort(entries.begin(), entries.end(), [](const HelpIndexEntry& a, const HelpIndexEntry& b) {
      return QString::fromStdString(a.keyword).compare(QString::fromStdString(b.keyword), Qt::CaseInsensitive) < 0;
    });
    list_->clear();
    for (const HelpIndexEntry& e : entries) {
      auto* item = new QListWidgetItem(QString::fromStdString(e.keyword), list_);
      item->setData(Qt::UserRole, QString::fromStdString(e.page));
    }
  }

  // The tree follows the page: its entry for the page (with the anchor, else without) is made
  // current and its branch opened.
  void FollowInTree(const std::string& reference) {
    QTreeWidgetItem* best = nullptr;
    const std::string page = HelpPageOf(reference);
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
      const std::string target = (*it)->data(0, Qt::UserRole).toString().toStdString();
      if (target == reference) {
        best = *it;
        break;
      }
      if (!best && HelpPageOf(target) == page) best = *it;
    }
    if (!best) return;
    for (QTreeWidgetItem* p = best->parent(); p; p = p->parent()) p->setExpanded(true);
    QSignalBlocker quiet(tree_);
    tree_->setCurrentItem(best);
    tree_->scrollToItem(best);
  }

  // The window that asked owns the help window, which the window manager keeps above it.
  // Asked for from inside a dialog of Qt's that blocks the other windows while it is open (a
  // colour or file dialog's F1), the help stands over that dialog, which leaves it usable.
  void KeepAbove(HWND owner) {
    QWidget* over = OwnerWidget(owner);
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->window() != this) over = modal->window();
    if (!windowHandle()) create();
    if (windowHandle() && over && over->windowHandle() && over->window() != this)
      windowHandle()->setTransientParent(over->windowHandle());
  }
  static QWidget* OwnerWidget(HWND owner) {
    ui::Window* w = ui::Find(owner ? ui::Root(owner) : nullptr);
    return w && w->widget ? w->widget->window() : nullptr;
  }

  // First shown: centred over the window that asked, on its screen.
  void PlaceOver(HWND owner) {
    QWidget* over = OwnerWidget(owner);
    QRect area = over ? over->frameGeometry() : (QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1280, 1024));
    QRect r(QPoint(0, 0), size());
    r.moveCenter(area.center());
    move(std::max(0, r.left()), std::max(0, r.top()));
  }

  std::string file_;
  std::shared_ptr<const HelpBook> book_;
  HWND owner_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QLineEdit* search_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* forward_ = nullptr;
  PageBrowser* browser_ = nullptr;
};

// The windows by file. The handle a caller gets is the window's own address: HtmlHelp's callers
// only keep it or test it for NULL, and these calls find the window from it.
std::map<std::string, std::unique_ptr<HelpWindow>>& Windows() {
  static auto* windows = new std::map<std::string, std::unique_ptr<HelpWindow>>;
  return *windows;
}

HelpWindow* FindHelpWindow(HWND help) {
  for (auto& [file, w] : Windows())
    if (reinterpret_cast<HWND>(w.get()) == help) return w.get();
  return nullptr;
}

HWND View(const HelpRequest& r) {
  if (r.closeAll) {
    Windows().clear();
    return nullptr;
  }
  if (!r.book) return nullptr;
  auto& slot = Windows()[r.file];
  if (!slot) slot = std::make_unique<HelpWindow>(r.file);
  slot->Present(r);
  return reinterpret_cast<HWND>(slot.get());
}

}  // namespace

HWND HelpWindowOf(const std::string& diskPath) {
  auto found = Windows().find(diskPath);
  return found == Windows().end() ? nullptr : reinterpret_cast<HWND>(found->second.get());
}

std::string HelpWindowPage(const std::string& diskPath) {
  HelpWindowState state;
  return GetHelpWindowState(HelpWindowOf(diskPath), &state) ? state.page : std::string();
}

bool GetHelpWindowState(HWND help, HelpWindowState* state) {
  HelpWindow* w = FindHelpWindow(help);
  if (!w) return false;
  w->State(state);
  return true;
}

bool TypeInHelpIndexSearch(HWND help, const std::string& text) {
  HelpWindow* w = FindHelpWindow(help);
  if (!w) return false;
  w->search()->setText(QString::fromStdString(text));
  emit w->search()->textEdited(w->search()->text());
  return true;
}

bool OpenHelpIndexCurrent(HWND help) {
  HelpWindow* w = FindHelpWindow(help);
  if (!w) return false;
  w->OpenIndexCurrent();
  return true;
}

bool ClickHelpContentsEntry(HWND help, const std::string& title) {
  HelpWindow* w = FindHelpWindow(help);
  return w && w->ClickContents(title);
}

bool FollowHelpLink(HWND help, const std::string& href) {
  HelpWindow* w = FindHelpWindow(help);
  return w && w->ClickLink(href);
}

bool PressHelpBack(HWND help) {
  HelpWindow* w = FindHelpWindow(help);
  if (!w || !w->backButton()->isEnabled()) return false;
  w->backButton()->click();
  return true;
}

bool PressHelpForward(HWND help) {
  HelpWindow* w = FindHelpWindow(help);
  if (!w || !w->forwardButton()->isEnabled()) return false;
  w->forwardButton()->click();
  return true;
}

namespace ui {
void InstallHelpViewer() { SetHelpViewer(View); }
}  // namespace ui

}  // namespace casarix
