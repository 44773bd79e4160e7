// Common dialogs over Qt's own (non-native) dialogs, or answered by the test script.
#include "platform/ui/commdlg.h"

#include "platform/base/paths.h"
#include "platform/ui/dialog.h"
#include "platform/ui/internal.h"
#include "platform/ui/menu_internal.h"
#include "platform/ui/testing/commdlg_script.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHeaderView>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <set>

// Runs the file, colour, font, print and folder dialogs behind Win32-style calls. A call describes
// its request in a CommonDialogRecord, then SourceOfAnswers picks the test script, Qt's dialog or
// no answer at all. Script and Qt results join again in shared code that checks them and fills the
// caller's structure. Callers see program paths, while the dialogs and file checks work on disk
// paths. The error code, the script with its log and the registry of live item lists are
// process-wide state without locking.
struct ITEMIDLIST {
  std::string path;  // program path
};

namespace casarix::ui {
namespace {

// Common to the file, colour, font and print dialogs. Each resets it at its start, so FALSE
// together with 0 means the user cancelled or the choice was refused.
DWORD g_error = 0;

// The file list's Size, Type and Date Modified columns take the width their contents need and
// the names the rest: left to Qt's defaults they were cut to "58....MiB" and "1 Jan 2...4:07".
void ShowFileColumnsWhole(QFileDialog& d) {
  // Takes Qt's preferred size but at least 760 by 460, so the widened columns have room.
  d.resize(std::max(d.sizeHint().width(), 760), std::max(d.sizeHint().height(), 460));
  auto* list = d.findChild<QTreeView*>("treeView");
  if (!list) return;
  QHeaderView* header = list->header();
  // A stretching last section would compete with column 0 for the spare width.
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column)
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// The switch is separate from the queue: when the answers run out the script stays on, and a
// further dialog counts as unanswered instead of opening on screen.
struct DialogScript {
  bool on = false;
  std::deque<CommonDialogAnswer> answers;
  std::vector<CommonDialogRecord> log;
};

DialogScript& Script() {
  static DialogScript script;
  return script;
}

// Item lists handed out and not yet freed. Pointers from callers are looked up here before they
// are dereferenced, so an unknown one is ignored.
std::set<ITEMIDLIST*>& ItemLists() {
  static std::set<ITEMIDLIST*> lists;
  return lists;
}

// The script wins even when Qt could show a dialog. With None the dialogs end as if cancelled.
enum class Source { Script, Qt, None };

Source SourceOfAnswers() {
  if (Script().on) return Source::Script;
  return NativeReady() ? Source::Qt : Source::None;
}

// Takes the next scripted answer for `rec`; false when the dialog is cancelled. Logs `rec` unless
// the caller logs it later with the outcome of its checks.
bool TakeAnswer(CommonDialogRecord& rec, CommonDialogAnswer* out, bool logNow = true) {
  DialogScript& s = Script();
  // A dialog the test did not expect is logged as unanswered and cancelled, so the test does not
  // hang.
  if (s.answers.empty()) {
    rec.unanswered = true;
    s.log.push_back(rec);
    return false;
  }
  *out = s.answers.front();
  s.answers.pop_front();
  // A cancelled answer is logged here even with logNow false, because the caller returns at once
  // and never reaches its own Log.
  if (out->cancel || logNow) s.log.push_back(rec);
  return !out->cancel;
}

// Does nothing outside a script, so the log does not grow while real dialogs are used.
void Log(const CommonDialogRecord& rec) {
  if (Script().on) Script().log.push_back(rec);
}

// A hidden layer window standing for the dialog while its hook runs (hooks place the dialog).
HWND StandIn(HWND owner, const char* title, int width, int height) {
  static const char* kClass = "CasarixCommonDialog";
  WNDCLASS wc{};
  // The class is registered on first use and found again on later calls.
  if (!GetClassInfo(nullptr, kClass, &wc)) {
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kClass;
    RegisterClass(&wc);
  }
  int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  // Made without WS_VISIBLE, so the hook can move and measure a real window that the user does not
  // see.
  return CreateWindowEx(WS_EX_DLGMODALFRAME, kClass, title, WS_POPUP | WS_CAPTION | WS_SYSMENU, x, y, width, height,
                        owner, nullptr, nullptr, nullptr);
}

// Calls the hook's WM_INITDIALOG on a stand-in and notes where it put the dialog.
HWND RunHook(UINT_PTR (*hook)(HWND, UINT, WPARAM, LPARAM), LPARAM data, HWND owner, const char* title, int width,
             int height, CommonDialogRecord& rec) {
  HWND stand = StandIn(owner, title, width, height);
  if (hook && stand) {
    // The hook's return value is not used; what counts is where it leaves the window.
    hook(stand, WM_INITDIALOG, 0, data);
    rec.hooked = true;
  }
  // The hook may have destroyed the window, in which case the placement keeps its default. The
  // caller destroys the returned window.
  if (IsWindow(stand)) GetWindowRect(stand, &rec.placed);
  return stand;
}

// Copies up to the terminator or max characters, whichever comes first, so a full fixed-size field
// without a terminator can be read. Null gives an empty string.
std::string Bounded(const char* s, size_t max) {
  if (!s) return std::string();
  size_t n = 0;
  while (n < max && s[n]) ++n;
  return std::string(s, n);
}

// Splits the Win32 filter list, pairs of strings ended by an empty one. For "Pictures\0*.bmp\0\0"
// the description ends at 8 and the patterns start at 9; the empty description at 15 stops the
// loop with one pair. At most 64 pairs are taken.
std::vector<std::pair<std::string, std::string>> ParseFilters(const char* f) {
  std::vector<std::pair<std::string, std::string>> out;
  if (!f) return out;
  constexpr size_t kMax = 8192;
  size_t i = 0;
  while (i < kMax && out.size() < 64) {
    std::string desc = Bounded(f + i, kMax - i);
    if (desc.empty()) break;
    i += desc.size() + 1;
    std::string patterns = Bounded(f + i, kMax - i);
    i += patterns.size() + 1;
    out.emplace_back(desc, patterns);
  }
  return out;
}

// "*.qob;*.KSP" as case-blind globs for Qt: "*.[qQ][oO][bB] *.[kK][sS][pP]".
QString CaselessGlobs(const std::string& patterns) {
  QString out;
  for (char c : patterns) {
    // Qt separates the patterns within a filter by spaces, not semicolons.
    if (c == ';') {
      out += ' ';
    } else if (std::isalpha((unsigned char)c)) {
      out += QString("[%1%2]").arg(QChar(std::tolower((unsigned char)c))).arg(QChar(std::toupper((unsigned char)c)));
    } else {
      out += FromCp1252(std::string(1, c));
    }
  }
  return out;
}

// Splits a program path at its last separator.
void SplitProgramPath(const std::string& p, std::string* dir, std::string* name) {
  // Either kind of slash counts, and the directory keeps its trailing one: "C:\art\a.bmp" gives
  // "C:\art\" and "a.bmp". Without a separator the directory is empty.
  size_t slash = p.find_last_of("\\/");
  if (slash == std::string::npos) {
    dir->clear();
    *name = p;
  } else {
    *dir = p.substr(0, slash + 1);
    *name = p.substr(slash + 1);
  }
}

bool WantsWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Clears the last error; false (with the error set) for a call that cannot show a dialog.
bool Usable(bool wellFormed, bool hookMissing) {
  // A malformed call is reported ahead of a missing hook. Callers guard their hook test against a
  // null structure, since both arguments are evaluated before this runs.
  g_error = !wellFormed ? CDERR_INITIALIZATION : hookMissing ? CDERR_NOHOOK : 0;
  return g_error == 0;
}

CommonDialogRecord Record(CommonDialogKind kind, HWND owner, DWORD flags) {
  CommonDialogRecord rec;
  rec.kind = kind;
  rec.owner = owner;
  rec.flags = flags;
  return rec;
}

// The program's template beside the file list, run by its hook. The panel's parent (a hidden
// popup) stands for the dialog and answers CDM_* from the current selection.
class HookedPanel {
 public:
  // Null while the host is still being created and once the destructor has begun; HostProc then
  // falls back to default handling.
  static HookedPanel* Of(HWND host) {
    auto it = Hosts().find(host);
    return it == Hosts().end() ? nullptr : it->second;
  }

  // Creates the host, then the template dialog inside it, and stops early if either fails, which
  // ok() reports. The structure is kept by pointer and must outlive the panel.
  explicit HookedPanel(OPENFILENAME* ofn) : ofn_(ofn) {
    static const char* kHost = "CasarixFileDialog";
    WNDCLASS wc{};
    if (!GetClassInfo(nullptr, kHost, &wc)) {
      wc.lpfnWndProc = HostProc;
      wc.lpszClassName = kHost;
      RegisterClass(&wc);
    }
    // The size is a placeholder until the template's own size is known.
    host_ = CreateWindowEx(0, kHost, ofn->lpstrTitle, WS_POPUP, 0, 0, 10, 10, ofn->hwndOwner, nullptr, nullptr, nullptr);
    if (!host_) return;
    // Registered before the panel exists, so a hook that asks for the selection during
    // WM_INITDIALOG already gets an answer.
    Hosts()[host_] = this;
    panel_ = CreateDialogParam(ofn->hInstance, ofn->lpTemplateName, host_, PanelProc, (LPARAM)ofn);
    if (!panel_) return;
    RECT r;
    GetWindowRect(panel_, &r);
    // The host takes the panel's size, so that it can be placed beside the file list as a single
    // block.
    SetWindowPos(host_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(panel_, SW_SHOWNA);
    Notify(CDN_INITDONE);
  }
  ~HookedPanel() {
    // Removed from the map first, so messages sent during destruction no longer reach this object.
    Hosts().erase(host_);
    if (IsWindow(host_)) DestroyWindow(host_);
  }
  bool ok() const { return panel_ != nullptr; }
  HWND host() const { return host_; }

  void Select(const std::string& diskPath) {
    // Hooks expect program paths, while both answer sources deliver disk paths.
    selection_ = diskPath.empty() ? std::string() : ToProgramPath(diskPath);
    Notify(CDN_SELCHANGE);
  }
  // CDN_FILEOK: false when the hook refuses the file.
  bool Accept() { return Notify(CDN_FILEOK) == 0; }

 private:
  static std::map<HWND, HookedPanel*>& Hosts() {
    static std::map<HWND, HookedPanel*> hosts;
    return hosts;
  }
  static std::map<HWND, LPOFNHOOKPROC>& Hooks() {
    static std::map<HWND, LPOFNHOOKPROC> hooks;
    return hooks;
  }

  static INT_PTR PanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The hook becomes known only with WM_INITDIALOG, whose lParam carries the OPENFILENAME.
    // Messages that arrive earlier find no entry and return FALSE.
    if (message == WM_INITDIALOG && lParam) Hooks()[dialog] = ((OPENFILENAME*)lParam)->lpfnHook;
    auto it = Hooks().find(dialog);
    if (it == Hooks().end() || !it->second) return FALSE;
    // Copied out before the entry is erased, so the hook still receives WM_NCDESTROY as its last
    // message.
    LPOFNHOOKPROC hook = it->second;
    if (message == WM_NCDESTROY) Hooks().erase(it);
    return (INT_PTR)hook(dialog, message, wParam, lParam);
  }

  static LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HookedPanel* p = Of(hwnd);
    if (!p || message < CDM_GETSPEC || message > CDM_GETFOLDERPATH) return DefWindowProc(hwnd, message, wParam, lParam);
    std::string dir, leaf;
    SplitProgramPath(p->selection_, &dir, &leaf);
    // The folder is reported without its trailing separator, except when it is a lone backslash.
    if (dir.size() > 1 && dir.back() == '\\') dir.pop_back();
    std::string text = message == CDM_GETFILEPATH ? p->selection_ : message == CDM_GETSPEC ? leaf : dir;
    // The size returned includes the terminator, and text is copied only when it fits whole. A
    // caller can therefore ask with no buffer, allocate, and ask again.
    size_t need = text.size() + 1;
    if (lParam && wParam >= need) std::memcpy((char*)lParam, text.c_str(), need);
    return (LRESULT)need;
  }

  LRESULT Notify(UINT code) {
    if (!IsWindow(panel_)) return 0;
    // A writable, terminated copy of the selection for the notification; the pointer is valid only
    // during the SendMessage below.
    std::vector<char> file(selection_.begin(), selection_.end());
    file.push_back(0);
    OFNOTIFY n{{host_, 0, code}, ofn_, file.data()};
    // Cleared so that a hook which sets no result counts as 0, which Accept reads as consent, and
    // not as its previous answer.
    SetWindowLongPtr(panel_, DWLP_MSGRESULT, 0);
    SendMessage(panel_, WM_NOTIFY, 0, (LPARAM)&n);
    // The hook may have closed the panel; that too counts as 0.
    return IsWindow(panel_) ? GetWindowLongPtr(panel_, DWLP_MSGRESULT) : 0;
  }

  OPENFILENAME* ofn_;
  HWND host_ = nullptr;
  HWND panel_ = nullptr;
  std::string selection_;  // program path
};

// Serves both Open and Save. It records the request, obtains a disk path from the script or Qt,
// applies the default extension and existence checks to it, and only then writes the path,
// offsets, title, filter index and flags back.
BOOL FileDialog(OPENFILENAME* ofn, bool save) {
  if (!Usable(ofn && ofn->lpstrFile && ofn->nMaxFile > 0, false)) return FALSE;
  CommonDialogRecord rec = Record(save ? CommonDialogKind::Save : CommonDialogKind::Open, ofn->hwndOwner, ofn->Flags);
  rec.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
  rec.filters = ParseFilters(ofn->lpstrFilter);
  rec.filterIndex = (int)ofn->nFilterIndex;
  rec.file = Bounded(ofn->lpstrFile, ofn->nMaxFile);
  rec.initialDir = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
  rec.defExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";

  std::string startDir = ResolvePath(rec.initialDir), startName;
  // A preset name such as "*.bmp" is not a file to select but an extra filter, added ahead of the
  // program's own.
  bool wildcard = WantsWildcard(rec.file);
  if (!wildcard && !rec.file.empty()) {
    std::string dir;
    SplitProgramPath(rec.file, &dir, &startName);
    // A folder given with the preset file name takes precedence over lpstrInitialDir.
    if (!dir.empty()) startDir = ResolvePath(dir);
  }
  // Filter indexes count from 1; a smaller value is raised to the first filter.
  int index = std::max(1, rec.filterIndex);
  std::unique_ptr<HookedPanel> panel;
  // The panel needs both flags; with only one of them the dialog runs without a hook.
  if ((rec.flags & OFN_ENABLEHOOK) && (rec.flags & OFN_ENABLETEMPLATE)) {
    if (!ofn->lpfnHook) {
      g_error = CDERR_NOHOOK;
      return FALSE;
    }
    // Created before the answer source is chosen, so scripted runs exercise the program's template
    // and hook too.
    panel = std::make_unique<HookedPanel>(ofn);
    if (!panel->ok()) {
      g_error = CDERR_NOTEMPLATE;
      return FALSE;
    }
  }
  std::string chosen;
  switch (SourceOfAnswers()) {
    case Source::Script: {
      CommonDialogAnswer a;
      // Logging is put off, because the checks further down may still mark the record as refused.
      if (!TakeAnswer(rec, &a, false)) return FALSE;
      chosen = a.path;
      if (a.filterIndex > 0) index = a.filterIndex;
      if (panel) panel->Select(chosen);
      break;
    }
    case Source::Qt: {
      QFileDialog d;
      d.setOption(QFileDialog::DontUseNativeDialog);
      d.setOption(QFileDialog::HideNameFilterDetails);
      d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
      // Qt itself insists on an existing file only when opening with OFN_FILEMUSTEXIST; otherwise
      // a new name may be typed.
      d.setFileMode(!save && (rec.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
      if (!(rec.flags & OFN_OVERWRITEPROMPT)) d.setOption(QFileDialog::DontConfirmOverwrite);
      d.setWindowTitle(FromCp1252(!rec.title.empty() ? rec.title : save ? "Save As" : "Open"));
      ShowFileColumnsWhole(d);
      // F1 asks for the page of the file dialogs, as it does in the dialogs made from templates.
      QShortcut help(QKeySequence(Qt::Key_F1), &d);
      HWND helpOwner = rec.owner;
      QObject::connect(&help, &QShortcut::activated,
                       [helpOwner, save] { AskDialogHelp(helpOwner, save ? kSaveAsHelpName : kOpenHelpName); });
      QStringList filters;
      if (wildcard) filters << FromCp1252(rec.file) + " (" + CaselessGlobs(rec.file) + ")";
      for (auto& [desc, patterns] : rec.filters) filters << FromCp1252(desc) + " (" + CaselessGlobs(patterns) + ")";
      if (!filters.isEmpty()) {
        d.setNameFilters(filters);
        // Converts the 1-based index to a list position, limited to the last filter: index 3 with
        // two filters gives min(3, 2) - 1 = 1. A wildcard filter is preselected at 0.
        int pick = wildcard ? 0 : std::min(index, (int)filters.size()) - 1;
        d.selectNameFilter(filters[pick]);
      }
      d.setDirectory(QString::fromStdString(startDir));
      if (!startName.empty()) d.selectFile(FromCp1252(startName));
      if (!rec.defExt.empty()) d.setDefaultSuffix(FromCp1252(rec.defExt));
      if (panel) {
        // The panel is a tool window of the dialog (so the dialog's modality lets it take input),
        // kept at its right edge.
        HWND host = panel->host();
        if (Window* hw = Find(host); hw && hw->widget) hw->widget->setParent(&d, Qt::Tool | Qt::FramelessWindowHint);
        QObject::connect(&d, &QFileDialog::currentChanged, [&panel](const QString& path) {
          panel->Select(path.toUtf8().toStdString());
        });
        // Runs once the modal loop has started, when the dialog's frame has its place on screen.
        // The hidden host is then shown just right of that frame.
        QTimer::singleShot(0, &d, [&d, host] {
          QRect g = d.frameGeometry();
          SetWindowPos(host, nullptr, g.right() + 1, g.top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
          ShowWindow(host, SW_SHOWNA);
        });
      }
      CloseUnattended(&d);
      int result = ExecModal(d, rec.owner, false);
      bool refusedByHook = false;
      if (result == QDialog::Accepted && !d.selectedFiles().isEmpty() && panel) {
        // The final choice may be typed and never have been highlighted, so it is selected before
        // the hook is asked to accept it.
        panel->Select(d.selectedFiles().front().toUtf8().toStdString());
        refusedByHook = !panel->Accept();
      }
      panel.reset();  // before the dialog that holds its window
      if (result != QDialog::Accepted || d.selectedFiles().isEmpty() || refusedByHook) return FALSE;
      chosen = d.selectedFiles().front().toUtf8().toStdString();
      // The dialog may report the filter without its patterns.
      QString selected = d.selectedNameFilter();
      int picked = (int)filters.indexOf(selected);
      // Compares only the description: "Pictures" matches the entry that starts with "Pictures (".
      for (int i = 0; picked < 0 && i < (int)filters.size(); ++i)
        if (!selected.isEmpty() && filters[i].startsWith(selected + " (")) picked = i;
      // With a wildcard in front, the program's filters are shifted by one, so position 1 is
      // already index 1; without it position 0 becomes 1. Choosing the wildcard itself, or finding
      // no match, leaves the index alone.
      if (picked >= 0 && !(wildcard && picked == 0)) index = wildcard ? picked : picked + 1;
      break;
    }
    case Source::None:
      return FALSE;
  }
  // A name without an extension takes the default one.
  size_t slash = chosen.find_last_of('/');
  std::string leaf = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
  // Any dot in the name counts as an extension: with "ksp" as the default, "logo" becomes
  // "logo.ksp" and "logo.v2" stays. This comes before the existence checks, so they see the final
  // name.
  if (!rec.defExt.empty() && !leaf.empty() && leaf.find('.') == std::string::npos)
    chosen += "." + FromCp1252(rec.defExt).toUtf8().toStdString();
  QFileInfo info(QString::fromStdString(chosen));
  // In the Qt branch the panel was asked and then reset, so the Accept call here applies to
  // scripted answers. A refusal leaves the error at 0.
  if (chosen.empty() || ((rec.flags & OFN_FILEMUSTEXIST) && !info.isFile()) ||
      ((rec.flags & OFN_PATHMUSTEXIST) && !QFileInfo(info.absolutePath()).isDir()) || (panel && !panel->Accept())) {
    rec.refused = true;
    Log(rec);
    return FALSE;
  }
  Log(rec);

  std::string program = ToProgramPath(chosen);
  // The terminator needs room as well. On failure the name is replaced by the required size.
  if (program.size() + 1 > ofn->nMaxFile) {
    g_error = FNERR_BUFFERTOOSMALL;
    if (ofn->nMaxFile >= 2) {
      WORD need = (WORD)std::min<size_t>(program.size() + 1, 0xFFFF);
      // The size goes into the first two bytes, low byte first: 300 is 0x012C and is stored as
      // 0x2C, 0x01. Sizes above 65535 are capped.
      ofn->lpstrFile[0] = (char)(need & 0xFF);
      ofn->lpstrFile[1] = (char)(need >> 8);
    } else {
      // One byte cannot hold the size, so it becomes an empty string.
      ofn->lpstrFile[0] = 0;
    }
    return FALSE;
  }
  std::memcpy(ofn->lpstrFile, program.c_str(), program.size() + 1);
  size_t nameAt = program.find_last_of('\\');
  nameAt = nameAt == std::string::npos ? 0 : nameAt + 1;
  size_t dot = program.find_last_of('.');
  // For "C:\art\logo.bmp" the name starts at 7 and the dot stands at 11, giving offsets 7 and 12.
  ofn->nFileOffset = (WORD)nameAt;
  // Without a dot in the name the offset points at the terminator; a dot in a folder name does not
  // count. A name ending in a dot gets 0.
  if (dot == std::string::npos || dot < nameAt) ofn->nFileExtension = (WORD)program.size();
  else ofn->nFileExtension = dot + 1 == program.size() ? 0 : (WORD)(dot + 1);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    std::string title = program.substr(nameAt);
    // A title that is too long is cut, not treated as an error.
    size_t n = std::min<size_t>(title.size(), ofn->nMaxFileTitle - 1);
    std::memcpy(ofn->lpstrFileTitle, title.data(), n);
    ofn->lpstrFileTitle[n] = 0;
  }
  ofn->nFilterIndex = (DWORD)index;
  // Both special offsets, 0 and the path's length, give an empty extension.
  std::string ext = ofn->nFileExtension && ofn->nFileExtension < program.size() ? program.substr(ofn->nFileExtension)
                                                                               : std::string();
  // The comparison ignores case. The flag is cleared explicitly otherwise, because the caller may
  // pass the structure in with it set from an earlier call.
  if (!rec.defExt.empty() && Upper(ext.c_str()) != Upper(rec.defExt.c_str())) ofn->Flags |= OFN_EXTENSIONDIFFERENT;
  else ofn->Flags &= ~OFN_EXTENSIONDIFFERENT;
  return TRUE;
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// Only the size of lfHeight is used, as pixels, so positive and negative heights give the same
// font. Zero height or weight leaves Qt's default.
QFont ToQFont(const LOGFONT& lf) {
  QFont f(FromCp1252(Bounded(lf.lfFaceName, LF_FACESIZE)));
  int px = std::abs((int)lf.lfHeight);
  if (px) f.setPixelSize(px);
  // Clamped to the usual Win32 weights, because Qt accepts only a limited range.
  if (lf.lfWeight) f.setWeight(QFont::Weight(std::clamp((int)lf.lfWeight, 100, 900)));
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  return f;
}

// Point sizes at the screen's 96 dots per inch; the height is the character height.
void FromQFont(const QFont& f, LOGFONT* lf, int* tenths) {
  // Tenths of a point: 10.5 points give 105. A font sized in pixels reports no point size, so 16
  // pixels become 16 * 720 / 96 = 120.
  int t = f.pointSizeF() > 0 ? (int)(f.pointSizeF() * 10 + 0.5) : f.pixelSize() * 720 / 96;
  *tenths = t;
  // Adding 360, half of 720, rounds to the nearest pixel: 120 gives 11880 / 720 = 16, stored as
  // -16. The minus sign marks a character height.
  lf->lfHeight = -(LONG)((t * 96 + 360) / 720);
  lf->lfWidth = 0;
  lf->lfWeight = (LONG)f.weight();
  lf->lfItalic = f.italic() ? 1 : 0;
  lf->lfUnderline = f.underline() ? 1 : 0;
  lf->lfStrikeOut = f.strikeOut() ? 1 : 0;
  // Cut one short of the field, so the zero fill below leaves a terminator.
  std::string face = ToCp1252(f.family()).substr(0, LF_FACESIZE - 1);
  std::memset(lf->lfFaceName, 0, LF_FACESIZE);
  std::memcpy(lf->lfFaceName, face.data(), face.size());
}

// Compares canonical paths, so links and ".." cannot disguise a place outside the root. A path
// that does not exist has no canonical form and is refused; an empty root allows everything.
bool Within(const std::string& path, const std::string& root) {
  if (root.empty()) return true;
  QString p = QFileInfo(QString::fromStdString(path)).canonicalFilePath();
  QString r = QFileInfo(QString::fromStdString(root)).canonicalFilePath();
  if (p.isEmpty() || r.isEmpty()) return false;
  // The added slash keeps "/a/bc" from passing as a child of "/a/b"; a root that already ends in
  // one is left as it is.
  return p == r || p.startsWith(r.endsWith('/') ? r : r + '/');
}

}  // namespace
}  // namespace casarix::ui

using namespace casarix::ui;
using casarix::CommonDialogAnswer;
using casarix::CommonDialogKind;
using casarix::CommonDialogRecord;

BOOL GetOpenFileName(OPENFILENAME* ofn) { return FileDialog(ofn, false); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return FileDialog(ofn, true); }
DWORD CommDlgExtendedError() { return g_error; }

BOOL ChooseColor(CHOOSECOLOR* cc) {
  if (!Usable(cc != nullptr, cc && (cc->Flags & CC_ENABLEHOOK) && !cc->lpfnHook)) return FALSE;
  CommonDialogRecord rec = Record(CommonDialogKind::Color, cc->hwndOwner, cc->Flags);
  rec.color = (cc->Flags & CC_RGBINIT) ? cc->rgbResult : RGB(0, 0, 0);
  if (cc->lpCustColors) std::copy(cc->lpCustColors, cc->lpCustColors + 16, rec.custom.begin());
  bool full = (cc->Flags & CC_FULLOPEN) && !(cc->Flags & CC_PREVENTFULLOPEN);
  HWND stand = nullptr;
  if (cc->Flags & CC_ENABLEHOOK) stand = RunHook(cc->lpfnHook, (LPARAM)cc, cc->hwndOwner, "Color", full ? 448 : 222, 326, rec);
  COLORREF result = rec.color;
  std::array<COLORREF, 16> custom = rec.custom;
  bool ok = false;
  switch (SourceOfAnswers()) {
    case Source::Script: {
      CommonDialogAnswer a;
      if ((ok = TakeAnswer(rec, &a))) result = a.color;
      if (ok && a.setCustom) custom = a.custom;
      break;
    }
    case Source::Qt: {
      QColorDialog d(ToQColor(rec.color));
      d.setOption(QColorDialog::DontUseNativeDialog);
      // Qt keeps its custom colours for the whole application, so the caller's 16 are loaded
      // before the dialog and read back after it.
      for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ToQColor(custom[i]));
      if (rec.hooked) d.move(rec.placed.left, rec.placed.top);
      CloseUnattended(&d);
      ok = ExecModal(d, cc->hwndOwner, false) == QDialog::Accepted;
      if (ok) result = FromQColor(d.selectedColor());
      for (int i = 0; i < 16; ++i) custom[i] = FromQColor(QColorDialog::customColor(i));
      break;
    }
    case Source::None:
      break;
  }
  if (stand && IsWindow(stand)) DestroyWindow(stand);
  if (!ok) return FALSE;
  cc->rgbResult = result;
  if (cc->lpCustColors) std::copy(custom.begin(), custom.end(), cc->lpCustColors);
  return TRUE;
}

BOOL ChooseFont(CHOOSEFONT* cf) {
  if (!Usable(cf && cf->lpLogFont, cf && (cf->Flags & CF_ENABLEHOOK) && !cf->lpfnHook)) return FALSE;
  CommonDialogRecord rec = Record(CommonDialogKind::Font, cf->hwndOwner, cf->Flags);
  if (cf->Flags & CF_INITTOLOGFONTSTRUCT) rec.font = *cf->lpLogFont;
  rec.color = cf->rgbColors;
  HWND stand = nullptr;
  if (cf->Flags & CF_ENABLEHOOK) stand = RunHook(cf->lpfnHook, (LPARAM)cf, cf->hwndOwner, "Font", 430, 300, rec);
  // Starts from the recorded font, because FromQFont does not fill every field; those it leaves
  // out keep the caller's values.
  LOGFONT font = rec.font;
  int tenths = 0;
  COLORREF color = cf->rgbColors;
  bool ok = false;
  switch (SourceOfAnswers()) {
    case Source::Script: {
      CommonDialogAnswer a;
      if ((ok = TakeAnswer(rec, &a))) {
        font = a.font;
        // Converts pixels at 96 dpi to tenths of a point, with 48 added for rounding: a height of
        // -13 gives (9360 + 48) / 96 = 98.
        tenths = (int)(std::abs((long)font.lfHeight) * 720 + 48) / 96;
        color = a.color;
      }
      break;
    }
    case Source::Qt: {
      // Qt's font dialog returns no colour, so in this branch the caller's own colour is kept.
      QFontDialog d((cf->Flags & CF_INITTOLOGFONTSTRUCT) ? ToQFont(rec.font) : QFont());
      d.setOption(QFontDialog::DontUseNativeDialog);
      if (rec.hooked) d.move(rec.placed.left, rec.placed.top);
      CloseUnattended(&d);
      ok = ExecModal(d, cf->hwndOwner, false) == QDialog::Accepted;
      if (ok) FromQFont(d.selectedFont(), &font, &tenths);
      break;
    }
    case Source::None:
      break;
  }
  if (stand && IsWindow(stand)) DestroyWindow(stand);
  if (!ok) return FALSE;
  *cf->lpLogFont = font;
  cf->iPointSize = tenths;
  if (cf->Flags & CF_EFFECTS) cf->rgbColors = color;
  WORD type = SCREEN_FONTTYPE;
  // Bold and italic can be combined; regular is reported only when neither applies, so an upright
  // weight of 600 counts as regular.
  type |= font.lfWeight >= FW_BOLD ? BOLD_FONTTYPE : 0;
  type |= font.lfItalic ? ITALIC_FONTTYPE : 0;
  if (font.lfWeight < FW_BOLD && !font.lfItalic) type |= REGULAR_FONTTYPE;
  cf->nFontType = type;
  return TRUE;
}

// Checks the structure size itself instead of calling Usable, then collects the choice from script
// or Qt. Creating the device context comes before the first write to the caller's structure, so a
// failure there leaves it unchanged.
BOOL PrintDlg(PRINTDLG* pd) {
  if (!pd || (pd->lStructSize != sizeof(PRINTDLG) && pd->lStructSize != 66)) {
    g_error = CDERR_STRUCTSIZE;
    return FALSE;
  }
  g_error = 0;
  bool setup = (pd->Flags & PD_PRINTSETUP) != 0;
  bool quiet = (pd->Flags & PD_RETURNDEFAULT) != 0;
  CommonDialogRecord rec = Record(setup ? CommonDialogKind::PrintSetup : CommonDialogKind::Print, pd->hwndOwner, pd->Flags);
  rec.fromPage = pd->nFromPage;
  rec.toPage = pd->nToPage;
  rec.minPage = pd->nMinPage;
  rec.maxPage = pd->nMaxPage;
  rec.copies = pd->nCopies;
  QtPrintChoice choice;
  bool ok = false;
  switch (SourceOfAnswers()) {
    case Source::Script: {
      CommonDialogAnswer a;
      if ((ok = TakeAnswer(rec, &a))) {
        choice.output = a.printer;
        choice.caps = a.printerCaps;
        choice.copies = a.copies;
        choice.collate = a.collate;
        choice.fromPage = a.fromPage;
        choice.toPage = a.toPage;
      }
      break;
    }
    case Source::Qt:
      ok = QtPrintDialog(*pd, &choice);
      break;
    case Source::None:
      break;
  }
  if (!ok) {
    // With PD_RETURNDEFAULT a missing answer is reported as having no default printer, not as a
    // cancellation.
    if (quiet) g_error = PDERR_NODEFAULTPRN;
    return FALSE;
  }
  HDC dc = nullptr;
  if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
    dc = choice.output ? GdiCreatePrinterDC(choice.caps, choice.output) : nullptr;
    if (!dc) {
      g_error = PDERR_CREATEICFAILURE;
      return FALSE;
    }
  }
  // Null when the caller asked for no context. Otherwise the caller receives the new one.
  pd->hDC = dc;
  // Setup and default-printer requests leave the copies, page range and their flags as the caller
  // passed them.
  if (!setup && !quiet) {
    pd->nCopies = choice.copies ? choice.copies : 1;
    // The old choices are cleared first, so a flag set on return reflects this dialog's result.
    pd->Flags &= ~(PD_COLLATE | PD_PAGENUMS | PD_SELECTION);
    if (choice.collate) pd->Flags |= PD_COLLATE;
    if (choice.selection && !(pd->Flags & PD_NOSELECTION)) pd->Flags |= PD_SELECTION;
    // Both pages at 0 mean no range was chosen, and the caller's page numbers stay as they were.
    if (choice.fromPage || choice.toPage) {
      pd->Flags |= PD_PAGENUMS;
      pd->nFromPage = choice.fromPage;
      pd->nToPage = choice.toPage;
    }
  }
  return TRUE;
}

namespace casarix {

// Returns a folder as a program path with a display name. The root, if given, limits the choice:
// it is enforced during browsing in Qt and checked once more on the result, which also covers
// scripted answers.
FolderChoice BrowseForFolder(HWND owner, LPCSTR root, LPCSTR title) {
  FolderChoice out;
  CommonDialogRecord rec;
  rec.kind = CommonDialogKind::Folder;
  rec.owner = owner;
  rec.title = title ? title : "";
  rec.root = root ? root : "";
  std::string rootDisk = rec.root.empty() ? std::string() : ResolvePath(rec.root);
  std::string chosen, display;
  switch (SourceOfAnswers()) {
    case ui::Source::Script: {
      CommonDialogAnswer a;
      if (!ui::TakeAnswer(rec, &a, false)) return out;
      chosen = a.path;
      display = a.displayName;
      break;
    }
    case ui::Source::Qt: {
      QFileDialog d;
      d.setOption(QFileDialog::DontUseNativeDialog);
      d.setOption(QFileDialog::ShowDirsOnly);
      d.setFileMode(QFileDialog::Directory);
      d.setWindowTitle(ui::FromCp1252(rec.title.empty() ? "Browse for Folder" : rec.title));
      ui::ShowFileColumnsWhole(d);
      QString start = QString::fromStdString(rootDisk.empty() ? ResolvePath("") : rootDisk);
      d.setDirectory(start);
      if (!rootDisk.empty())
        QObject::connect(&d, &QFileDialog::directoryEntered, [&d, start, rootDisk](const QString& dir) {
          // Leaving the root leads back to the starting folder, which is the root itself.
          if (!ui::Within(dir.toStdString(), rootDisk)) d.setDirectory(start);  // stays inside the root
        });
      ui::CloseUnattended(&d);
      if (ui::ExecModal(d, owner, false) != QDialog::Accepted || d.selectedFiles().isEmpty()) return out;
      chosen = d.selectedFiles().front().toUtf8().toStdString();
      break;
    }
    case ui::Source::None:
      return out;
  }
  // Scripted paths pass the same test as chosen ones; a refused folder is logged as such and
  // returned as no choice.
  if (!QFileInfo(QString::fromStdString(chosen)).isDir() || !ui::Within(chosen, rootDisk)) {
    rec.refused = true;
    ui::Log(rec);
    return out;
  }
  ui::Log(rec);
  out.chosen = true;
  out.path = ToProgramPath(chosen);
  if (display.empty()) {
    size_t slash = out.path.find_last_of('\\');
    // The display name is the last path component, unless the script supplied one. A path ending
    // in a separator, such as "C:\", is shown whole.
    display = slash == std::string::npos || slash + 1 == out.path.size() ? out.path : out.path.substr(slash + 1);
  }
  out.displayName = display;
  return out;
}

// Queueing an answer also turns the script on, so a test need not do so separately.
void AnswerCommonDialog(const CommonDialogAnswer& answer) {
  ui::Script().on = true;
  ui::Script().answers.push_back(answer);
}

// Turning the script on without answers makes dialogs cancel and be logged as unanswered. Turning
// it off keeps queued answers and the log.
void SetCommonDialogsScripted(bool on) { ui::Script().on = on; }

void ClearCommonDialogScript() { ui::Script() = ui::DialogScript{}; }

// Refers to the live log: later dialogs add to it, and clearing the script empties it.
const std::vector<CommonDialogRecord>& CommonDialogLog() { return ui::Script().log; }

}  // namespace casarix

LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* bi) {
  if (!bi) return nullptr;
  auto* root = const_cast<ITEMIDLIST*>(bi->pidlRoot);
  // A root that did not come from ILCreateFromPath, or was already freed, is treated as no root.
  if (root && !ItemLists().count(root)) root = nullptr;
  casarix::FolderChoice c = casarix::BrowseForFolder(bi->hwndOwner, root ? root->path.c_str() : nullptr, bi->lpszTitle);
  if (!c.chosen) return nullptr;
  if (bi->pszDisplayName) {
    // The caller's buffer is taken to hold MAX_PATH characters, so a longer name is cut to leave
    // room for the terminator.
    size_t n = std::min<size_t>(c.displayName.size(), MAX_PATH - 1);
    std::memcpy(bi->pszDisplayName, c.displayName.data(), n);
    bi->pszDisplayName[n] = 0;
  }
  // The caller owns the new list and releases it through ILFree, CoTaskMemFree or IMalloc::Free,
  // which end in the same function.
  return ILCreateFromPath(c.path.c_str());
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path) {
  auto* l = const_cast<ITEMIDLIST*>(list);
  if (!path) return FALSE;
  // Emptied first, so a failed call leaves a valid empty string.
  path[0] = 0;
  // The registry test comes before the dereference, so null and unknown pointers fail without
  // being read.
  if (!ItemLists().count(l) || l->path.size() + 1 > MAX_PATH) return FALSE;
  std::memcpy(path, l->path.c_str(), l->path.size() + 1);
  return TRUE;
}

LPITEMIDLIST ILCreateFromPath(LPCSTR programPath) {
  if (!programPath) return nullptr;
  auto* l = new ITEMIDLIST{programPath};
  ItemLists().insert(l);
  return l;
}

void ILFree(LPITEMIDLIST list) { CoTaskMemFree(list); }

void CoTaskMemFree(LPVOID block) {
  auto* l = static_cast<ITEMIDLIST*>(block);
  // Only registered lists are deleted. Null and blocks from elsewhere are left alone.
  if (ItemLists().erase(l)) delete l;
}

void IMalloc::Free(void* block) { CoTaskMemFree(block); }
// The shared object is static, so releasing it destroys nothing and the count stays at 1.
ULONG IMalloc::Release() { return 1; }

HRESULT SHGetMalloc(IMalloc** malloc) {
  static IMalloc shared;
  if (!malloc) return (HRESULT)0x80070057;  // E_INVALIDARG
  *malloc = &shared;
  return 0;
}

// Turns a wide path into an item list owned by the caller. The output is set to null before the
// remaining checks, so failures after that point leave no stale pointer.
HRESULT IShellFolder::ParseDisplayName(HWND, void*, LPWSTR displayName, ULONG* eaten, LPITEMIDLIST* list,
                                       ULONG* attributes) {
  if (!list) return (HRESULT)0x80070057;  // E_INVALIDARG
  *list = nullptr;
  if (!displayName) return (HRESULT)0x80070057;
  QString name = QString::fromUtf16(displayName);
  std::string program = ToCp1252(name);
  // The existence test uses the disk path, but the list stores the program path as given.
  if (!QFileInfo::exists(QString::fromStdString(casarix::ResolvePath(program))))
    return (HRESULT)0x80070002;  // the file is not found
  // The name is consumed whole, so its full length in UTF-16 units is reported.
  if (eaten) *eaten = (ULONG)name.size();
  if (attributes) *attributes = 0;
  *list = ILCreateFromPath(program.c_str());
  return 0;
}

ULONG IShellFolder::Release() { return 1; }

HRESULT SHGetDesktopFolder(IShellFolder** folder) {
  static IShellFolder desktop;
  if (!folder) return (HRESULT)0x80070057;
  *folder = &desktop;
  return 0;
}

// Converts from CP1252 whatever code page is asked for; the first two arguments are not used.
int MultiByteToWideChar(UINT, DWORD, LPCSTR src, int srcLength, LPWSTR dst, int dstLength) {
  if (!src) return 0;
  // A negative length includes the terminator: "abc" with -1 gives 4 units. An explicit length
  // converts exactly that many bytes and adds no terminator.
  size_t n = srcLength < 0 ? std::strlen(src) + 1 : (size_t)srcLength;
  QString text = FromCp1252(std::string(src, n));  // one UTF-16 unit per CP1252 byte
  int need = (int)text.size();
  // Without a destination the call only reports the size needed. One that is too small gives 0 and
  // is left untouched.
  if (!dst || dstLength <= 0) return need;
  if (dstLength < need) return 0;
  for (int i = 0; i < need; ++i) dst[i] = text[i].unicode();
  return need;
}
