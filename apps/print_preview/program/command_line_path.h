// The file a print program's command line names: blanks round the line dropped, and the double
// quotes round the path (or an opening quote without its partner).
#pragma once

#include <string>

std::string CommandLinePath(const std::string& line);
