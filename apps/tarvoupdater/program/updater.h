// TarvoUpdater, the suite's content updater, as Casarix starts it from its websites menu:
//   TarvoUpdater\TarvoUpdater -version <Casarix's version> -id <connection number>
// The suite's content (textures, materials, objects, plants, symbols, templates, videos) is
// installed with the program, so the updater has nothing to fetch and needs no network: it says so
// in a small window. While the window is open Casarix keeps the design for itself: the updater
// tells it "TARVO CONTENT UPDATER NOTIFY OPEN #<n>" when it starts and "... CLOSING #<n>" when it
// ends (n the connection number in signed decimal, as Casarix forms the names), and it closes
// when Casarix broadcasts "... FORCE CLOSE #<n>".
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

struct UpdaterOptions {
  bool hasVersion = false;
  int32_t version = 0;
  bool hasId = false;
  uint32_t id = 0;      // the connection number, unsigned as the command line carries it
  std::string ignored;  // words of the line not understood, for the log
};
UpdaterOptions ParseUpdaterCommandLine(const std::string& tail);

// The message names of the connection: "TARVO CONTENT UPDATER NOTIFY <what> #" and the number in
// signed decimal (a number above 2^31 - 1 is negative there).
std::string UpdaterMessageName(const char* what, uint32_t id);

inline constexpr char kUpdaterClass[] = "TarvoUpdaterClass";
inline constexpr int kUpdaterText = 101, kUpdaterClose = 1;

// The updater's window, shown, and its OPEN notice sent (without an id no notice goes: nobody
// could hear it). Null when it could not be made.
HWND StartUpdater(HINSTANCE instance, const UpdaterOptions& options);
// The text the window shows.
std::string UpdaterText(const UpdaterOptions& options);
