// Casarix's tools by the names their buttons' tips show, for the help maker and its checks.
#pragma once

#include <map>
#include <string>

namespace casarix {

// The tool table's tips without the hints in brackets ("Select/Move Objects (double click to enter
// distance)" -> "Select/Move Objects"), by tool id. A companion's tools of other numbers are named
// by their help lines instead.
std::map<long, std::string> CasarixToolNames();

}  // namespace casarix
