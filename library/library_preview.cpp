#include "library/library_preview.h"

#include <cstring>
#include <string>

#include "core/localisation.h"
#include "core/program_identity.h"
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
  const std::string line = casarix::GetProgramFolder() + "\\Rendprobe.exe " + source + "*" + target + "*" +
                           std::to_string(mode) + "*" + (flag ? "1" : "0");
  if (std::strchr(source, '*') || std::strchr(target, '*') || line.size() > 511) {
    TellError();
    return false;
  }
  if (WinExec(line.c_str(), SW_SHOWNORMAL) <= 31) {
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
