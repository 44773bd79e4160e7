// The frame's command dispatcher: the gates every command passes, the handler table and the
// default path of the ids without a handler.
#include "shell/frame_commands.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/program/profile/frame.h"
#include "core/records/selection.h"
#include "core/geometry/view_transform.h"
#include "plan/plan_view.h"
#include "services/input_polling.h"
#include "services/peer_programs.h"
#include "files/undo_ring.h"
#include "materials/design_palettes.h"
#include "materials/palette_bar.h"
#include "pages/dialog_commands.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "shell/about.h"
#include "shell/design_window.h"
#include "shell/frame.h"
#include "core/program/program_identity.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/tutorials.h"
#include "view3d/design_model.h"
#include "window3d/image_capture.h"
#include "services/view3d_window.h"
#include "services/view_services.h"

namespace {

// A single slot: setting a new observer replaces the one before, and null switches it off. It is
// called ahead of the gates, so it also hears commands that are then refused.
FrameCommandObserver g_commandObserver = nullptr;



bool ShowAbout(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  ShowAboutDialog(frame);
  return true;
}

bool Undo(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  UndoLastAction();
  return true;
}

bool Redo(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  RedoLastAction();
  return true;
}

// Fills the handler table on the first lookup or command; later calls return at once. The flag is
// set before the registering starts, so a call that comes back here meanwhile does not register
// twice.
void RegisterBuiltInCommands() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterFileCommands();
  RegisterEditCommands();
  RegisterDesignCommands();
  RegisterViewCommands();
  RegisterLibraryCommands();
  RegisterView3DCommands();
  RegisterImageCaptureCommands();
  RegisterDialogCommands();
  RegisterFrameCommands(kCmdHelpAbout, kCmdHelpAbout, ShowAbout);
  RegisterFrameCommands(kCmdEditUndo, kCmdEditUndo, Undo);
  RegisterFrameCommands(kCmdEditRedo, kCmdEditRedo, Redo);
}

// A snapshot for one command. Without a design or a canvas the matching fields keep their
// defaults, so handlers that run without a design must check before using them.
FrameCommandContext TakeContext() {
  FrameCommandContext context;
  if (DesignRecord* design = ActiveDesign) {
    context.settings = design->settings;
    context.firstFloor = design->firstFloor;
    context.workingFloor = design->workingFloor;
  }
  if (ActivePlanCanvas) {
    GetClientRect(ActivePlanCanvas, &context.canvasRect);
    if (HDC dc = GetDC(ActivePlanCanvas)) {
      // The RECT is read as two POINTs, left/top and right/bottom, which turns client pixels into
      // the canvas's logical units. If no DC can be had, the rectangle stays in pixels and
      // hasCanvas is still set.
      DPtoLP(dc, reinterpret_cast<POINT*>(&context.canvasRect), 2);
      ReleaseDC(ActivePlanCanvas, dc);
    }
    context.hasCanvas = true;
  }
  return context;
}

}  // namespace

void SetFrameCommandObserver(FrameCommandObserver observer) { g_commandObserver = observer; }


bool FrameCommandHasHandler(int id) {
  RegisterBuiltInCommands();
  return FindFrameCommandHandler(id) != nullptr;
}

// The dispatcher uses this list only when the frame profile supplies no test of its own. The
// recent-file ids count as a range, both ends included.
bool CommandRunsWithoutDesign(int id) {
  switch (id) {
    case kCmdFileExit: case kCmdFileNew: case kCmdFileOpen:
    case kCmdNoDesign5221: case kCmdNoDesign5222: case kCmdNoDesign5223:
    case kCmdFileOpenStartupDesign: case kCmdFileHandOver: case kCmdFileOpenExchange: case kCmdFileCloseAll:
      return true;
    default:
      return id >= kCmdFileRecentFirst && id <= kCmdFileRecentLast;
  }
}


namespace {
// A stack, because a handler can send another command before it returns. If command 10 sends 5003,
// the back is 5003 until that one ends, then 10 again.
std::vector<int> g_commandsCarriedOut;
}  // namespace

CarryingOutFrameCommand::CarryingOutFrameCommand(int command) { g_commandsCarriedOut.push_back(command); }
CarryingOutFrameCommand::~CarryingOutFrameCommand() { g_commandsCarriedOut.pop_back(); }
int FrameCommandBeingCarriedOut() { return g_commandsCarriedOut.empty() ? 0 : g_commandsCarriedOut.back(); }

bool HandleFrameCommand(HWND frame, WPARAM wParam, LPARAM lParam) {
  if (!frame) return false;
  RegisterBuiltInCommands();
  // The high word of a WM_COMMAND's wParam holds the notification code, so 0x0001000A is command
  // 10. Handlers still get wParam whole.
  const int command = LOWORD(wParam);
  if (g_commandObserver) g_commandObserver(command);

  // Without a design only the commands that make or open one, and a few others, run.
  if (!ActiveDesign || !ActivePlanCanvas) {
    const auto runsWithoutDesign = CurrentFrameProfile().runsWithoutDesign;
    if (!(runsWithoutDesign ? runsWithoutDesign(command) : CommandRunsWithoutDesign(command))) {
      // The new design is posted, not sent, so it is made only after this call has returned. The
      // refused command is not repeated: either answer ends in false.
      if (MessageBox(nullptr, LookupUiText(kNoDesignQuestion), LookupUiText(ProgramTitle),
                     MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES)
        PostMessage(frame, WM_COMMAND, kCmdFileNew, 0);
      return false;
    }
  } else if (DesignHeldByOtherProgram()) {
    // Another program edits the design: nothing may change it meanwhile, not even closing.
    CheckToolpodOpen();
    return false;
  }
  // A loop that polls the queue message by message is running: a command now would run inside
  // it, half-way through the loop's own work.
  if (InterruptLoopRunning()) {
    MessageBeep(0);
    return false;
  }
  if (ContentUpdaterRunning) {
    CheckContentUpdaterRunning();
    return false;
  }

  const FrameCommandContext context = TakeContext();
  // There is no return here: a tutorial id goes on to the handler lookup and, finding none, to the
  // active design window, so the result is then false.
  if (command >= kCmdTutorialFirst && command <= kCmdTutorialLast) RunTutorialCommand(command);

  // It must be a named local: a temporary would be gone at the end of the statement, and the id
  // has to stay on the stack while the handler runs.
  const CarryingOutFrameCommand carrying(command);
  if (FrameCommandHandler handler = FindFrameCommandHandler(command)) return handler(frame, context, wParam, lParam);

  // No handler: the active design window sees the command, and so does the default frame
  // processing.
  if (command == 0) return false;
  HWND child = MdiClientWindow ? (HWND)SendMessage(MdiClientWindow, WM_MDIGETACTIVE, 0, 0) : nullptr;
  if (child && IsWindow(child)) SendMessage(child, WM_COMMAND, wParam, lParam);
  return false;
}

// Call it after planZoom has its new value. An origin of 300 held at zoom 1.5 becomes 300 / 1.5 *
// 2.0 = 400 at zoom 2.0.
void FollowPlanZoomChange(DesignSettings* s, float before) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative zooms,
  // before the division below.
  if (!s || !(before > 0.0f) || s->planZoom == before) return;
  for (float& v : ViewTransform.origin) v = v / before * s->planZoom;
  if (ActiveDesign) SyncPlanScrollBars(ActiveDesign->horizontalScrollBar, ActiveDesign->verticalScrollBar);
}

// Nothing is rebuilt here. The flags stay set while there is no render window, and ShowView3D
// looks at the pending one when it brings up a hidden view.
void Request3DRedraw() {
  Design3DRebuildPending = true;
  SceneChanged = 1;
  if (View3DWindow) InvalidateRect(View3DWindow, nullptr, FALSE);
}

void ShowView3D(bool updateCursor) {
  if (!ViewFrameWindow) return;
  // IsWindowVisible also needs every parent to be visible, so a 3D window inside a hidden frame
  // counts as hidden.
  if (!View3DWindow || !IsWindowVisible(View3DWindow)) {
    SetPaletteEditMode(0);
    ShowWindow(ViewFrameWindow, SW_SHOW);
    if (Design3DRebuildPending) RebuildDesign3D();
  }
  // Only the stacking order changes; the zero position and size are ignored because of the flags.
  SetWindowPos(ViewFrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (updateCursor) UpdateRenderWindowCursor();
}


// Gives a pointer into `path`, not a copy, so it lasts only as long as that string.
// "C:\Plans\house.qro" gives "house.qro"; a path ending in a separator gives an empty title.
const char* FileTitleOf(const char* path) {
  if (!path) return "";
  const char* title = path;
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == '/') title = p + 1;
  return title;
}

bool SetDesignFilePath(DesignRecord* design, const char* path) {
  if (!design) return false;
  // The old path is freed before `path` is read, so `path` must not point into the design's own
  // filePath.
  std::free(design->filePath);
  design->filePath = nullptr;
  if (!path || !*path) return true;
  const size_t length = std::strlen(path);
  // calloc's zeros end the string, as the memcpy below copies no terminator: "plan.qro" takes 8 of
  // 18 bytes. The block must come from the malloc family because the next call releases it with
  // std::free.
  design->filePath = static_cast<char*>(std::calloc(length + 10, 1));
  if (!design->filePath) {
    MessageBeep(0);
    return false;
  }
  std::memcpy(design->filePath, path, length);
  return true;
}
