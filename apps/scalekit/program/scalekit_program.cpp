/*
 * Runs the shared program under Scalekit's profile and, after a clean exit, removes the design
 * copy that was handed over. The ForTemplatePrinter functions wrap shared shell and plan
 * functions, holding the profile in a scoped object for the length of the call. The two remaining
 * functions are steps the profile plugs into the plan redraw and the menu update.
 */
#include "apps/scalekit/program/scalekit_program.h"

#include <filesystem>
#include <system_error>

#include "apps/scalekit/model/scalekit_profile.h"
#include "core/program/command_ids.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "core/records/design.h"
#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "services/view3d_window.h"
#include "shell/design_window.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/startup.h"

// First, second and third floor, all shown at start; UpdateTemplateViewMenu derives its check mark
// from them.
uint8_t ViewFloorFlags[3] = {1, 1, 1};

namespace {

// The design Casarix handed over is a copy written for this run: a clean close takes it away, so
// that no stale copy stays in the program folder. A design file the user named is never touched.
void RemoveHandOverFile() {
  if (!StartupCommandLine[0] || TheProgram().folder.empty()) return;
  const std::string handOver = casarix::ResolvePath(TheProgram().folder + kScalekitHandOverFile);
  std::error_code error;
  // This compares the files themselves, so different spellings of one path still match. With the
  // error argument a missing file yields false instead of an exception, and nothing is deleted.
  if (std::filesystem::equivalent(casarix::ResolvePath(StartupCommandLine), handOver, error))
    DeleteFile((TheProgram().folder + kScalekitHandOverFile).c_str());
}

}  // namespace

int RunTemplatePrinterProgram(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show) {
  const int code = RunProgramWithProfile(ScalekitProfile(), instance, previous, commandLine, show);
  if (code == 0) RemoveHandOverFile();
  return code;
}

std::string GetHelpFilePathForTemplatePrinter() {
  ScopedProgramProfile scalekit(ScalekitProfile());
  return GetHelpFilePath();
}

void PlaceMdiClientForTemplatePrinter(HWND frame) {
  ScopedProgramProfile scalekit(ScalekitProfile());
  PlaceMdiClient(frame);
}

LRESULT DocumentWindowProcForTemplatePrinter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile scalekit(ScalekitProfile());
  return DocumentWindowProc(window, message, wParam, lParam);
}

void InvalidatePlanViewForTemplatePrinter() {
  ScopedProgramProfile scalekit(ScalekitProfile());
  InvalidatePlanView();
}

void RepaintRenderWindowFirst() {
  // The whole window is only marked for painting here; no immediate update is requested.
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE);
}

void UpdateTemplateViewMenu() {
  HMENU bar = TheProgram().frame ? GetMenu(TheProgram().frame) : nullptr;
  if (!ActiveDesign || !ActivePlanCanvas || !bar) return;
  // Positions count from zero: the fourth menu on a bar of more than four, otherwise the third.
  HMENU view = GetSubMenu(bar, GetMenuItemCount(bar) > 4 ? 3 : 2);
  if (!view || !ActiveDesign->settings) return;
  const int ids[4] = {kTemplateCmdViewFirstFloor, kTemplateCmdViewSecondFloor, kTemplateCmdViewThirdFloor,
                      kTemplateCmdViewAllFloors};
  // Clearing all four first leaves at most one mark.
  for (int id : ids) SetMenuCheck(view, (int16_t)id, 0);
  int checked;
  // All three floors are tested first, then the lowest shown floor wins: flags 0, 1, 1 check the
  // second floor. With no floor shown, nothing is checked.
  if (ViewFloorFlags[0] && ViewFloorFlags[1] && ViewFloorFlags[2]) checked = kTemplateCmdViewAllFloors;
  else if (ViewFloorFlags[0]) checked = kTemplateCmdViewFirstFloor;
  else if (ViewFloorFlags[1]) checked = kTemplateCmdViewSecondFloor;
  else if (ViewFloorFlags[2]) checked = kTemplateCmdViewThirdFloor;
  else return;
  SetMenuCheck(view, (int16_t)checked, 1);
}
