/*
 * Takes the mode character off the tail before CommandLinePath reads the file name.
 */
#include "apps/pagedesk/files/print_request.h"

#include "apps/print_preview/program/command_line_path.h"

PrintRequest ParsePrintRequest(const std::string& tail, const std::string& programFolder) {
  PrintRequest request;
  std::string line = tail;
  const size_t last = line.find_last_not_of(' ');
  // Without the cast, name bytes from 0x80 up could be negative and pass for control characters.
  if (last != std::string::npos && static_cast<unsigned char>(line[last]) < 0x20) {
    request.mode = line[last] == '\x03' ? PlanPrintMode::kToScale : PlanPrintMode::kFitPage;
    line.erase(last);
  }
  request.file = CommandLinePath(line);
  if (request.file.empty()) request.file = programFolder + "\\PRINT.TMP";
  return request;
}
