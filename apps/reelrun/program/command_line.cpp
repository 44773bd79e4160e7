/*
 * Walks the command tail once from left to right with a single index: leading switches set flags
 * in the options, then what remains becomes the video path. Unknown switches and text after a
 * closing quote are collected in ignored.
 */
#include "apps/reelrun/program/command_line.h"

#include <cctype>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t SkipBlanks(const std::string& s, size_t at) {
  while (at < s.size() && IsBlank(s[at])) ++at;
  return at;
}

// A switch is a slash, one letter and then a blank or the end: "/home/ann/walk.avi" is a path.
bool IsSwitchAt(const std::string& s, size_t at) {
  // The cast matters because isalpha is undefined for negative char values, which accented bytes
  // in a path can be.
  return at + 1 < s.size() && s[at] == '/' && std::isalpha(static_cast<unsigned char>(s[at + 1])) &&
         (at + 2 == s.size() || IsBlank(s[at + 2]));
}

}  // namespace

ReelrunOptions ParseReelrunCommandLine(const std::string& tail) {
  ReelrunOptions options;
  size_t at = SkipBlanks(tail, 0);
  // For /M /S "a.avi the index goes 0, 3, 6 and stops on the quote.
  for (; IsSwitchAt(tail, at); at = SkipBlanks(tail, at + 2)) {
    switch (std::toupper(static_cast<unsigned char>(tail[at + 1]))) {
      case 'S':
      case 'R': options.playAtOnce = true; break;
      case 'M': options.maximised = true; break;
      default: options.ignored += tail.substr(at, 2) + " "; break;
    }
  }
  if (at >= tail.size()) return options;
  if (tail[at] == '"') {
    const size_t close = tail.find('"', at + 1);
    options.video = tail.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1);
    if (close != std::string::npos) {
      const size_t rest = SkipBlanks(tail, close + 1);
      if (rest < tail.size()) options.ignored += tail.substr(rest);
    }
  } else {
    options.video = tail.substr(at);
  }
  while (!options.video.empty() && IsBlank(options.video.back())) options.video.pop_back();
  return options;
}
