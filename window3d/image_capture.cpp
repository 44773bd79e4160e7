/*
 * Takes the 3D picture out of the program, to a .BMP file or to the print program. The save and
 * print functions check that windows and settings exist, render afresh where asked through
 * RenderForImage, then hand over to CaptureAndWrite, which reads the front buffer and reports
 * failures. SaveRenderWindowBitmap goes its own way: it renders through the frame's command and
 * copies the window with GDI. RenderWithoutEscape and FinalRenderRunning are shared globals, set
 * just before a render and cleared after it.
 */
#include "window3d/image_capture.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/profile/view3d.h"
#include "platform/base/process.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/frame_command_table.h"
#include "services/program_services.h"
#include "services/status_bar.h"
#include "window3d/frame_capture.h"
#include "view3d/render_frame.h"
#include "window3d/print_export_services.h"
#include "window3d/render_window.h"
#include "services/view3d_window.h"

namespace {

constexpr const char* kPrintMemoryError =
    "A memory error occurred while attempting to print the 3D Vivascope image.  Please make sure enough memory is "
    "available to print the 3D Vivascope image.";
constexpr const char* kSaveMemoryError =
    "A memory error occurred while attempting to save the 3D Vivascope image.  Please make sure enough memory is "
    "available to save the 3D Vivascope image.";
constexpr const char* kFileError = "A file error occurred while attempting to create the 3D Vivascope image file.";
constexpr const char* kLaunchError =
    "An error occurred while attempting to print the 3D Vivascope image.  Please make sure your software was "
    "properly installed and enough memory is available.";

DesignSettings* Settings() { return ActiveDesign ? ActiveDesign->settings : nullptr; }

// Settings() covers a missing design as well, so code that passed this test may use the design's
// settings without a null check.
bool WindowsReady() {
  return View3DWindow && ViewFrameWindow && TheProgram().frame && ActivePlanCanvas && !TheProgram().folder.empty() && Settings();
}

void ProgramMessage(const char* text) {
  MessageBox(nullptr, LookupUiText(text), LookupUiText(ProgramTitle), MB_OK | MB_TASKMODAL);
}

// One render at the given settings, everything put back after: the pass count, the final flag and
// the photo-realistic request.
void RenderForImage(int32_t passes, bool final) {
  DesignSettings* s = Settings();
  if (!RenderContext) return;
  const int32_t keptPasses = s->finalQualityLevel;
  // Zero passes keeps the design's own finalQualityLevel.
  if (passes) s->finalQualityLevel = passes;
  // A parallel view is rendered without the final flag, even when `final` is asked for.
  if (final && s->orthographicView == 0) FinalRenderRunning = 1;
  const View3DProfile& profile = CurrentView3DProfile();
  const uint8_t keptRequest = s->shadowPass;
  if (profile.imageRenderForcesShadows) s->shadowPass = 1;
  if (profile.imageCaptureMark) *profile.imageCaptureMark = 1;
  RenderScene();
  if (profile.imageCaptureMark) *profile.imageCaptureMark = 0;
  s->shadowPass = keptRequest;
  // Print3DViewImage sets RenderWithoutEscape before calling; clearing it here makes it hold for
  // this one render only.
  RenderWithoutEscape = 0;
  FinalRenderRunning = 0;
  s->finalQualityLevel = keptPasses;
}

// Captures and writes; the memory and file messages as the caller's kind of image says.
bool CaptureAndWrite(const char* path, const char* memoryError) {
  BITMAPINFOHEADER* header = nullptr;
  BYTE* pixels = CaptureFrameToDib(&header);
  // An empty viewport also gives null, so it brings up the memory message too.
  if (!pixels) {
    ProgramMessage(memoryError);
    return false;
  }
  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const bool written = WriteDibFile(path, header, pixels);
  // SetCursor returned null if no cursor was set before; the arrow is used then.
  SetCursor(cursor ? cursor : LoadCursor(nullptr, IDC_ARROW));
  std::free(pixels);
  std::free(header);
  if (!written) ProgramMessage(kFileError);
  return written;
}

void RestoreFrameOrder() {
  if (!ViewFrameWindow) return;
  // Undoes the HWND_TOPMOST of SaveViewImageRerendered, then raises the frame among ordinary
  // windows; position and size stay.
  SetWindowPos(ViewFrameWindow, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(ViewFrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// 5377..5380: the 3D full view, the photo-realistic request set around the print.
bool OutputImage(HWND frame, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  // SendMessage returns only after the command has been handled, so its effect is in place before
  // shadowPass is saved and the print starts.
  SendMessage(frame, WM_COMMAND, kCmdWindow3DFull, 0);
  const uint8_t kept = s->shadowPass;
  s->shadowPass = 1;
  Print3DViewImage(LOWORD(wParam));
  s->shadowPass = kept;
  return true;
}

// 5429: the image export of the 3D view.
bool ExportVivascopeImage(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  if (context.settings) ShowPrintExportOptionsDialog(0);
  return true;
}

}  // namespace

bool SaveViewImage(const char* path) {
  if (!WindowsReady() || !path || !*path) return false;
  const bool written = CaptureAndWrite(path, kSaveMemoryError);
  SetWindowPos(ViewFrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return written;
}

bool SaveViewImageRerendered(const char* path) {
  if (!WindowsReady() || !path || !*path) return false;
  SetWindowPos(ViewFrameWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(ViewFrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // Cleared first, so that a cancel left from an earlier render is not taken for this one.
  RenderCancelled = 0;
  RenderForImage(0, true);
  // Only a profile with imageSaveTestsInterruption gives up here; with others the picture is
  // captured and written even after a cancel.
  if (RenderCancelled && CurrentView3DProfile().imageSaveTestsInterruption) {
    RestoreFrameOrder();
    return false;
  }
  const bool written = CaptureAndWrite(path, kSaveMemoryError);
  RestoreFrameOrder();
  return written;
}

bool SaveRenderWindowBitmap(const char* path) {
  if (!ActiveDesign || !Settings() || !View3DWindow || !TheProgram().frame || !path || !*path) return false;
  SendMessage(TheProgram().frame, WM_COMMAND, kCmd3DRenderFinal, 0);
  if (!WriteWindowPictureFile(View3DWindow, POINT{0, 0}, path)) {
    MessageBeep(0);
    return false;
  }
  return true;
}

uint32_t Print3DViewImage(int command) {
  if (!WindowsReady()) return 0;
  // RenderForImage returns at once without a RenderContext and would leave RenderWithoutEscape
  // set, hence the test here. The picture on screen is then printed as it is.
  if (RenderContext) {
    RenderWithoutEscape = 1;
    // kCmd3DImageFullSize2 gives 4 passes and kCmd3DImageFullSize3 gives 8, both final; other
    // commands give 0, a render at the design's own count without the final flag.
    const int32_t passes = command == kCmd3DImageFullSize2 ? 4 : command == kCmd3DImageFullSize3 ? 8 : 0;
    RenderForImage(passes, passes != 0);
  }
  const std::string path = TheProgram().folder + "\\PRINT3D.BMP";
  if (!CaptureAndWrite(path.c_str(), kPrintMemoryError)) return 0;
  // The print program reads the file just written; it is started only when there is one.
  const std::string line = TheProgram().folder + "\\Platewise.EXE ";
  const UINT started = WinExec(line.c_str(), SW_SHOWNORMAL);
  // WinExec reports success with a value above 31; 2, for example, means the file was not found.
  if (started <= 31) MessageBox(nullptr, LookupUiText(kLaunchError), LookupUiText("Platewise Cannot Open"), MB_OK);
  return started;
}

void RegisterImageCaptureCommands() {
  RegisterFrameCommands(kCmd3DImageHalfSize, kCmd3DImageFullSize3, OutputImage);
  RegisterFrameCommands(kCmdFileExportVivascopeImage, kCmdFileExportVivascopeImage, ExportVivascopeImage);
  RegisterFrameCommands(kCmdFileImageOptions, kCmdFileImageOptions, ExportVivascopeImage);
  RegisterFrameCommands(kCmdFileImageOptions1, kCmdFileImageOptions5, ExportVivascopeImage);
}
