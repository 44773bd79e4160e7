// Start-up of the window layer.
#include "platform/ui/app.h"

#include "platform/base/msgbox.h"
#include "platform/base/text.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/internal.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

namespace casarix::ui {
void InstallMessageBoxPresenter();
void RegisterMdiClasses();
void RegisterControlClasses();  // the predefined control and dialog classes
}

namespace casarix {
namespace {

GdiSurface* SurfaceOf(HWND hwnd) {
  if (ui::IsOverlayHandle(hwnd)) {
    ui::Window* w = ui::Find(ui::WindowOfOverlay(hwnd));
    return w && w->overlay ? &w->overlay->surface : nullptr;
  }
  ui::Window* w = ui::Find(hwnd);
  return w ? &w->surface : nullptr;
}

void Changed(HWND hwnd, const RECT* rect) {
  if (ui::IsOverlayHandle(hwnd)) {
    if (ui::Window* w = ui::Find(ui::WindowOfOverlay(hwnd)); w && w->overlay) ui::NativeOverlay(*w, true);
    return;
  }
  ui::SurfaceChanged(hwnd, rect);
}

BOOL ScreenParameters(UINT action, UINT, void* pv, UINT) {
  if (action == SPI_GETWORKAREA && pv) {
    *static_cast<RECT*>(pv) = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
  }
  return FALSE;
}

}  // namespace

bool PlatformInitialized() { return QApplication::instance() != nullptr; }

int PlatformInit(int argc, char** argv) {
  if (PlatformInitialized()) return 0;
  // QApplication keeps references to argc and argv for its whole life.
  static int keptArgc = 0;
  static std::vector<char*> keptArgv;
  static std::vector<std::string> keptStrings;
  for (int i = 0; i < argc && argv; ++i) keptStrings.emplace_back(argv[i] ? argv[i] : "");
  if (keptStrings.empty()) keptStrings.emplace_back("casarix");
  for (std::string& s : keptStrings) keptArgv.push_back(s.data());
  keptArgv.push_back(nullptr);
  keptArgc = (int)keptStrings.size();
  SetCommandLineArgs(argc, argv);
  new QApplication(keptArgc, keptArgv.data());
  QApplication::setQuitOnLastWindowClosed(false);
  // The class of the program's windows (WM_CLASS), by which the desktop finds the program's entry
  // ("StartupWMClass"), is the executable's own name, however it was started: through a
  // launcher's link ("casarix-shapewright"), by another program, from a shell.
  if (const QString file = QFileInfo(QCoreApplication::applicationFilePath()).fileName(); !file.isEmpty())
    QCoreApplication::setApplicationName(file);
  // The text Qt draws for us (menus, captions, its own dialogs) is fully hinted, so its glyphs
  // stand on whole pixels. Lightly hinted glyphs stand at quarter pixels, and Qt's FreeType
  // engine leaves the offset of the last one it rendered on the font file's face, which every
  // size of the font shares: the outlines of text drawn as paths later (the text of SVG
  // pictures, path text, very large text) came out moved by it, so a picture's shades followed
  // whatever text the process had drawn before it.
  QFont font = QApplication::font();
  font.setHintingPreference(QFont::PreferFullHinting);
  QApplication::setFont(font);
  std::setlocale(LC_NUMERIC, "C");
  SetWindowSurfaceServices(WindowSurfaceServices{SurfaceOf, Changed});
  ui::InstallMessageBoxPresenter();
  ui::InstallButtonReleaseWatch();
  ui::InstallHelpViewer();
  ui::RegisterMdiClasses();
  ui::RegisterControlClasses();
  SetSystemParametersHandler(ScreenParameters);
  int w = 0, h = 0;
  ui::NativeScreenSize(&w, &h);
  if (w > 0 && h > 0 && !ui::L().screenW) GdiSetScreenSize(w, h);
  return 0;
}

int PlatformInit() {
  // Tests keep their broadcasts and registered messages to themselves (and to the processes
  // they start, which inherit the folder), out of the user's running programs.
  if (!PlatformInitialized() && !getenv("CASARIX_BUS_DIR")) {
    std::string pattern = (std::filesystem::temp_directory_path() / "casarix-test-bus-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
      static std::string folder;
      folder = pattern;
      setenv("CASARIX_BUS_DIR", folder.c_str(), 1);
      atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
      });
    }
  }
  static char name[] = "casarix";
  char* argv[] = {name, nullptr};
  return PlatformInit(1, argv);
}

void ResetWindowLayer() {
  ui::Layer& l = ui::L();
  HtmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0);  // a test's help windows go with its windows
  std::vector<HWND> tops = l.topLevels;
  for (HWND t : tops) DestroyWindow(t);
  ui::PollBus();  // broadcasts that came in meanwhile reach no window
  l.queue.clear();
  l.timers.clear();
  l.deferred.clear();
  l.quitPending = false;
  l.focus = l.active = l.capture = nullptr;
  l.appActive = false;
  std::memset(l.asyncDown, 0, sizeof l.asyncDown);
  std::memset(l.asyncPressed, 0, sizeof l.asyncPressed);
  std::memset(l.syncState, 0, sizeof l.syncState);
  l.lastDownWnd = nullptr;
  l.cursor = POINT{0, 0};  // where a new process has it: no move is owed to where the last test left it
  l.clipCursor = false;
  ClearInjected();
  ui::NativeCapture(nullptr);
}

}  // namespace casarix
