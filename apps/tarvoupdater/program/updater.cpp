/*
 * Opens a small window saying that the content is installed, and broadcasts its opening and
 * closing to other programs. The command line is parsed into options first; their connection
 * number goes into the names of the registered messages, so both sides must form the same strings.
 * The window owns its state from StartUpdater until WM_DESTROY, which frees it and ends the
 * message loop. Without a connection number the window works the same but sends nothing and cannot
 * be closed by a broadcast.
 */
#include "apps/tarvoupdater/program/updater.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "core/text/localisation.h"
#include "platform/ui/ui.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A whole decimal number in range, nothing after it.
bool Number(const std::string& text, long long low, long long high, long long* value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // errno catches a number too large for long long, and *end catches text left over, as the "x" of
  // "12x". On failure *value stays untouched.
  if (errno || *end || v < low || v > high) return false;
  *value = v;
  return true;
}

// Allocated once the window exists and kept in its GWLP_USERDATA. forceClose stays 0 without a
// connection number.
struct Updater {
  uint32_t id = 0;
  bool hasId = false;
  UINT forceClose = 0;
};

Updater* UpdaterOf(HWND hwnd) { return reinterpret_cast<Updater*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

void Tell(const Updater& u, const char* what) {
  if (!u.hasId) return;
  const UINT message = RegisterWindowMessage(UpdaterMessageName(what, u.id).c_str());
  // Posted, not sent, so a slow receiver cannot hold up the start or the end.
  if (message) PostMessage(HWND_BROADCAST, message, 0, 0);
}

LRESULT CALLBACK UpdaterProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Updater* u = UpdaterOf(hwnd);
  // u is null for the messages that arrive during creation. A zero forceClose must not match, or
  // WM_NULL, which is 0, would close the window.
  if (u && u->forceClose && message == u->forceClose) {
    DestroyWindow(hwnd);
    return 0;
  }
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kUpdaterClose || LOWORD(wParam) == IDCANCEL) DestroyWindow(hwnd);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE || wParam == VK_RETURN) DestroyWindow(hwnd);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) SetFocus(hwnd);
      return 0;
    case WM_DESTROY:
      // The notice needs the id, so it goes out before the delete. Clearing the pointer then keeps
      // messages after WM_DESTROY from reaching freed memory.
      if (u) Tell(*u, "CLOSING");
      delete u;
      SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

UpdaterOptions ParseUpdaterCommandLine(const std::string& tail) {
  UpdaterOptions options;
  const std::vector<std::string> words = Words(tail);
  for (size_t i = 0; i < words.size(); ++i) {
    long long v = 0;
    const bool hasValue = i + 1 < words.size();
    if (words[i] == "-version" && hasValue && Number(words[i + 1], INT32_MIN, INT32_MAX, &v)) {
      // The extra ++i steps over the value. When the number is refused, both words fall through to
      // ignored in turn: "-id 12x" is kept there whole.
      options.hasVersion = true, options.version = int32_t(v), ++i;
    } else if (words[i] == "-id" && hasValue && Number(words[i + 1], 0, UINT32_MAX, &v)) {
      options.hasId = true, options.id = uint32_t(v), ++i;
    } else {
      options.ignored += (options.ignored.empty() ? "" : " ") + words[i];
    }
  }
  return options;
}

std::string UpdaterMessageName(const char* what, uint32_t id) {
  // The cast to int32_t makes the name signed: 4294967295 gives "#-1", 2147483648 gives
  // "#-2147483648".
  return std::string("TARVO CONTENT UPDATER NOTIFY ") + what + " #" + std::to_string(long(int32_t(id)));
}

std::string UpdaterText(const UpdaterOptions& options) {
  // A window text keeps at most 255 characters.
  std::string text = LookupUiText(
      "The suite's content (textures, materials, objects, plants, symbols, templates, videos) is installed with "
      "the program.\n\nThere is nothing to fetch; no network is needed.");
  if (options.hasVersion) {
    char line[160];
    // A translation has to keep the single %ld, which matches the long passed here.
    std::snprintf(line, sizeof line, LookupUiText("The content of Casarix %ld is complete."), long(options.version));
    text += std::string("\n\n") + line;
  }
  return text;
}

HWND StartUpdater(HINSTANCE instance, const UpdaterOptions& options) {
  WNDCLASS wc{};
  // Registered only once per process, so a second window can be started.
  if (!GetClassInfo(instance, kUpdaterClass, &wc)) {
    wc.lpfnWndProc = UpdaterProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kUpdaterClass;
    if (!RegisterClass(&wc)) return nullptr;
  }
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  RECT r{0, 0, 420, 170};
  AdjustWindowRect(&r, style, FALSE);
  HWND hwnd = CreateWindowEx(0, kUpdaterClass, LookupUiText("Tarvo Updater"), style, CW_USEDEFAULT, CW_USEDEFAULT,
                             r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return nullptr;
  auto* u = new Updater;
  u->id = options.id;
  u->hasId = options.hasId;
  if (options.hasId) u->forceClose = RegisterWindowMessage(UpdaterMessageName("FORCE CLOSE", options.id).c_str());
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(u));
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HWND text = CreateWindowEx(0, "STATIC", UpdaterText(options).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, 14, 12, 392,
                             110, hwnd, reinterpret_cast<HMENU>(INT_PTR(kUpdaterText)), instance, nullptr);
  HWND close = CreateWindowEx(0, "BUTTON", LookupUiText("Close"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                              326, 132, 80, 26, hwnd, reinterpret_cast<HMENU>(INT_PTR(kUpdaterClose)), instance, nullptr);
  SendMessage(text, WM_SETFONT, WPARAM(font), FALSE);
  SendMessage(close, WM_SETFONT, WPARAM(font), FALSE);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  // Told last, when forceClose is already in place, so a listener may answer at once with a forced
  // close.
  Tell(*u, "OPEN");
  return hwnd;
}
