// What the print manager is asked to print: its command line names the print file, with the mode
// character right behind the name (the byte 2 to fit the plan on one page, 3 to print it to
// scale), as Casarix's print commands start it.
#pragma once

#include <string>

#include "shell/printing.h"

struct PrintRequest {
  std::string file;  // as the command line names it (a Windows path of the program's form)
  PlanPrintMode mode = PlanPrintMode::kFitPage;
};

// The request of a command line tail. A control character at the end is the mode character (3
// prints to scale, any other fits the page); blanks round the line and quotes round the name are
// dropped; without a name the print file "\PRINT.TMP" of the program folder is meant.
PrintRequest ParsePrintRequest(const std::string& tail, const std::string& programFolder);
