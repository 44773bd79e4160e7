#include "library/library_preview.h"

#include <cstring>
#include <string>

#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "platform/base/bus.h"
#include "platform/base/clock.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/peer_programs.h"
#include "services/program_services.h"

namespace {

constexpr DWORD kWaitMs = 5000;

void TellError() { MessageBox(nullptr, LookupUiText(kLibraryPreviewError), ProgramTitle, MB_OK); }

INT_PTR CALLBACK NoteProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace

bool MakeLibraryPreview(const char* source, const char* target, int16_t mode, bool flag) {
  if (!source || !target) return false;
  if (std::strchr(source, '*') || std::strchr(target, '*')) {
    TellError();
    return false;
  }
  // The program and its one argument as they are: no command line is joined and split again, so
  // blanks, quotes or a leading "-" in a path reach Rendprobe unchanged.
  casarix::ParsedCommandLine program;
  casarix::SpawnRequest request;
  if (casarix::ParseCommandLine(casarix::GetProgramFolder() + "\\Rendprobe.exe", &program))
    request.program = program.program;
  request.args = {std::string(source) + "*" + target + "*" + std::to_string(mode) + "*" + (flag ? "1" : "0")};
  request.folder = casarix::ResolvePath(casarix::GetProgramFolder());
  request.showCmd = SW_SHOWNORMAL;
  if (request.program.empty() || !casarix::StartProgram(request)) {
    TellError();
    return false;
  }
  HWND note = CreateDialog(ProgramResources(), MAKEINTRESOURCE(kLibraryPreviewNoteId), TheProgram().frame, NoteProc);
  const UINT done = ProgramMessages.scalerDone ? ProgramMessages.scalerDone : RegisterWindowMessage("SCALER DONE");
  const DWORD start = GetTickCount();
  bool finished = false;
  for (;;) {
    MSG m;
    // Only the completion is taken from the queue; paints are handled, input waits its turn.
    if (PeekMessage(&m, nullptr, done, done, PM_REMOVE)) {
      finished = true;
      break;
    }
    while (PeekMessage(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&m);
    if (GetTickCount() - start > kWaitMs) break;
    Sleep(10);
  }
  if (note) DestroyWindow(note);
  if (!finished) TellError();
  return finished;
}
