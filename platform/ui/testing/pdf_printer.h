// Test seam of printing: a printer whose pages go into a PDF file, as a print to file does, for
// readers that are not ours to check.
#pragma once

#include "platform/gdi/printer.h"

#include <memory>
#include <string>

namespace casarix {

// US letter at 300 dpi, with a margin of `marginPoints` on every side (none by default); the
// document goes to `diskPath`.
std::shared_ptr<PrinterOutput> NewPdfPrinterOutput(const std::string& diskPath, PrinterCaps* caps, int marginPoints = 0);

}  // namespace casarix
