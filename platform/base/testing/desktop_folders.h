// Test helper: the user's and the system's desktop folders (HOME and the XDG folders) below a
// scratch folder for the scope of a test, and a path without the desktop's tools, so that
// nothing outside the folder is read or run. The environment is given back when it goes.
#pragma once

#include "platform/base/testing/temp_folder.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace casarix {

class ScopedDesktopFolders {
 public:
  // home/ holds the user's folders (home/data, home/config), system/ the system's (system/share,
  // system/etc); bin/ is the path.
  explicit ScopedDesktopFolders(const TempFolder& root) {
    const std::pair<const char*, std::string> values[] = {
        {"HOME", root.disk("home")},
        {"XDG_DATA_HOME", root.disk("home/data")},
        {"XDG_CONFIG_HOME", root.disk("home/config")},
        {"XDG_DATA_DIRS", root.disk("system/share")},
        {"XDG_CONFIG_DIRS", root.disk("system/etc")},
        {"PATH", root.disk("bin")},
    };
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name);
      kept_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      setenv(name, value.c_str(), 1);
    }
    root.mkdir("home");
    root.mkdir("bin");
  }
  ~ScopedDesktopFolders() {
    for (const auto& [name, value] : kept_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  ScopedDesktopFolders(const ScopedDesktopFolders&) = delete;
  ScopedDesktopFolders& operator=(const ScopedDesktopFolders&) = delete;

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> kept_;
};

}  // namespace casarix
