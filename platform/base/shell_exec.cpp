#include "platform/base/shell_exec.h"

#include "platform/base/errors.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/base/text.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>

namespace casarix {
namespace {

HINSTANCE shellResult(int code) { return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(code)); }

// The scheme of a link ("http" of "http://..."), lower case; empty when the text has none. One
// letter before the colon is a drive, not a scheme.
std::string schemeOf(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' || text[i] == '-' ||
                             text[i] == '.'))
    ++i;
  if (i < 2 || i >= text.size() || text[i] != ':' || !isalpha(static_cast<unsigned char>(text[0])))
    return std::string();
  std::string scheme = text.substr(0, i);
  for (char& c : scheme) c = char(tolower(static_cast<unsigned char>(c)));
  return scheme;
}

bool isPredefinedKey(HKEY key) {
  auto value = reinterpret_cast<ULONG_PTR>(key);
  return value >= 0x80000000u && value <= 0x80000006u;
}

}  // namespace

int OpenOnDesktop(const std::string& target, const std::string& folder, UINT showCmd) {
  SpawnRequest request;
  request.program = "xdg-open";
  request.searchPath = true;
  request.args.push_back(target);
  request.folder = folder;
  request.showCmd = showCmd;
  int error = 0;
  if (!StartProgram(request, &error)) return error == ENOENT ? SE_ERR_NOASSOC : SE_ERR_OOM;
  return 42;
}

}  // namespace casarix

using namespace casarix;

HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR, LPCSTR directory, INT showCmd) {
  if (operation && !EqualNoCase(operation, "open")) return shellResult(SE_ERR_NOASSOC);
  if (!file || !*file) return shellResult(SE_ERR_FNF);
  std::string text = file;
  // Control characters belong in no link or file name the programs hand over.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return shellResult(SE_ERR_NOASSOC);
  std::string target;
  std::string scheme = schemeOf(text);
  if (!scheme.empty()) {
    if (scheme != "http" && scheme != "https" && scheme != "ftp" && scheme != "mailto" && scheme != "file")
      return shellResult(SE_ERR_NOASSOC);
    target = Cp1252ToUtf8(text);
  } else if (text.size() > 4 && EqualNoCase(std::string_view(text).substr(0, 4), "www.")) {
    target = "http://" + Cp1252ToUtf8(text);
  } else {
    // A path: always absolute after resolution, so it can never pass for an option of xdg-open.
    target = ResolvePath(text);
    struct stat st;
    if (stat(target.c_str(), &st) != 0) return shellResult(MissingPathError(target) == ERROR_FILE_NOT_FOUND ? SE_ERR_FNF : SE_ERR_PNF);
  }
  std::string folder;
  if (directory && *directory) {
    folder = ResolvePath(directory);
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return shellResult(SE_ERR_PNF);
  }
  return shellResult(OpenOnDesktop(target, folder, UINT(showCmd)));
}

LSTATUS RegOpenKeyEx(HKEY, LPCSTR, DWORD, REGSAM, PHKEY) { return LSTATUS(ERROR_FILE_NOT_FOUND); }

LSTATUS RegCreateKeyEx(HKEY, LPCSTR, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY, LPDWORD) {
  return LSTATUS(ERROR_ACCESS_DENIED);
}

LSTATUS RegSetValueEx(HKEY, LPCSTR, DWORD, DWORD, const BYTE*, DWORD) { return LSTATUS(ERROR_ACCESS_DENIED); }

LSTATUS RegQueryValueEx(HKEY, LPCSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD) { return LSTATUS(ERROR_FILE_NOT_FOUND); }

LSTATUS RegCloseKey(HKEY key) { return LSTATUS(isPredefinedKey(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE); }

LSTATUS RegFlushKey(HKEY key) { return RegCloseKey(key); }
