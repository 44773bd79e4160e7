/*
 * Trims spaces first, so that quotes then stand at the ends.
 */
#include "apps/print_preview/program/command_line_path.h"

std::string CommandLinePath(const std::string& line) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  std::string path = line.substr(first, line.find_last_not_of(' ') - first + 1);
  if (!path.empty() && path.front() == '"') path.erase(0, 1);
  // A lone quote has left the path empty here.
  if (!path.empty() && path.back() == '"') path.pop_back();
  return path;
}
