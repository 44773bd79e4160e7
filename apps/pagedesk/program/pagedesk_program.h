// Pagedesk, the print manager. Casarix's print commands write the design to the print file and
// start Pagedesk with it; Pagedesk shows the pages the print makes (fitted to one page, or to the
// design's plan scale over as many pages as it needs) and prints them through the print dialog,
// to any printer the desktop offers or to a PDF file.
//
// It is the editor's engine under a profile of its own: the print file opens into a design window
// kept off screen, and the pages, on paper and in the preview alike, are drawn by the engine's
// plan printing (shell/printing.h). The preview is the same print made on an in-memory printer.
#pragma once

#include "apps/pagedesk/files/print_request.h"
#include "core/program/profile_scope.h"
#include "platform/gdi/printer.h"
#include "platform/wintypes.h"

// Made once; MakePagedeskProfile makes it again.
ProgramProfile MakePagedeskProfile();
const ProgramProfile& PagedeskProfile();

// Runs the print manager on a command line tail; 0 after a clean end, 1 when the print file could
// not be read (the reader has said why).
int RunPrintManagerProgram(HINSTANCE instance, const char* commandLine);

// The preview pane, the mode in force, the printable page the pages are laid out on (points) and
// the sheet of paper it lies on.
HWND PrintPreviewPane();
PlanPrintMode PrintManagerMode();
SIZE PrintManagerPage();
casarix::PrinterSheet PrintManagerSheet();
