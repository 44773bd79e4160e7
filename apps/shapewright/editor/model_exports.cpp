/*
 * Turns the design view into files and prints: DXF line drawings, pictures in several formats, and
 * the 3D picture for the outside print program. The DXF path hands callbacks to the engine's
 * writer, which draws the model through them while a 2D or 3D flag is set. The picture paths
 * change shared settings, capture the view, then put the settings back, so the order of keeping,
 * rendering, reading and restoring matters. An image export first makes a temporary bitmap and
 * converts it into the chosen format. Print3dFlag switches the 3D capture between a file of the
 * caller's and the print.
 */
#include "apps/shapewright/editor/model_exports.h"

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/editor/model_render.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/model_printing.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/wire_frame.h"
#include "apps/shapewright/editor/scene_faces.h"
#include "core/text/localisation.h"
#include "files/image_files.h"
#include "files/plan_output.h"
#include "plan/dxf_export.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/ui/ui.h"
#include "services/file_dialogs.h"
#include "services/program_services.h"
#include "window3d/frame_capture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The common part of both DXF choices. `filter` and `caption` are keys for the text lookup; the
// file pattern is added afterwards and so is not translated.
BOOL ShowDxfDialog(HWND owner, char* file, char* title, const char* filter, const char* caption) {
  PrepareDxfFileDialog(owner);
  SetFileDialogFilterEntries(std::string(LookupUiText(filter)) + "|*.DXF|");
  // The dialog record keeps only the pointer to the caption, so the string is static and stays
  // valid after this function returns.
  static std::string shownCaption;
  shownCaption = LookupUiText(caption);
  FileDialogRecord.lpstrTitle = shownCaption.c_str();
  // The shared Save dialog asks before overwriting and hides the read-only box.
  return ShowSaveFileDialog(owner, file, title);
}

}  // namespace

BOOL ShowExportDxf2dDialogForModeller(HWND owner, char* file, char* title) {
  return ShowDxfDialog(owner, file, title, "2D DXF Files (*.DXF)", "Export DXF (2D)");
}
BOOL ShowExportDxf3dDialogForModeller(HWND owner, char* file, char* title) {
  return ShowDxfDialog(owner, file, title, "3D DXF Files (*.DXF)", "Export DXF (3D)");
}

namespace modeller {

// Describes the modeller to the engine's DXF writer as a set of callbacks; the engine decides when
// to call them. The false result is passed on for the caller to report.
bool ExportDxfFile(int16_t formatCode, const char* path) {
  DxfExportSource model;
  model.available = [] { return ActiveModel != nullptr; };
  // Reads ActiveModel without a null test, so it may be called only when `available` has answered
  // true.
  model.hasContent = [] { return ActiveModel->firstLayer != nullptr; };
  model.window = [] { return CurrentModelView; };
  model.draw = [](HDC dc) {
    // The view's projection as its next paint would set it (a view just switched has not been
    // painted yet).
    ProjectViewPointToDrawPlane(ViewTiltDegrees, ViewTurnDegrees, nullptr, nullptr, nullptr, nullptr, PerspectiveOn);
    DrawModelLayers(dc, ActiveModel->firstLayer, nullptr, kDrawAll);
  };
  // The point circles and whatever else the wire frame draws on the device context itself are
  // no segments of the model.
  model.writesCaughtFigures = false;
  model.entityAttributes = false;
  // The leading :: picks the engine's function, which has the same name and takes the source as a
  // third argument.
  return ::ExportDxfFile(formatCode, path, model);
}

// This and the three writers after it pass their values on for the DXF code and write nothing for
// any other, without reporting it. The path is not used.
void WriteExportHeader(int16_t formatCode, HFILE file, const char*) {
  if (formatCode == kExportFormatDxf) WriteDxfHeader(file);
}
void WriteExportTrailer(int16_t formatCode, HFILE file) {
  if (formatCode == kExportFormatDxf) WriteDxfTrailer(file);
}
void WriteExportSegment(float x1, float y1, float x2, float y2, int16_t formatCode, HFILE file) {
  if (formatCode == kExportFormatDxf) WriteDxfLine(x1, y1, x2, y2, file);
}
void WriteExportSegment3d(float x1, float y1, float z1, float x2, float y2, float z2, int16_t formatCode, HFILE file) {
  if (formatCode == kExportFormatDxf) WriteDxfLine3d(x1, y1, z1, x2, y2, z2, file);
}
// Without the leading :: this would call itself without end; the same holds for WriteDxfTrailer.
void WriteDxfHeader(HFILE file) { ::WriteDxfHeader(file); }
// The modeller's LINE entities are their 14 lines: no layer, line-type or colour group.
void WriteDxfLine(float x1, float y1, float x2, float y2, HFILE file) { WriteDxfLine2D(x1, y1, x2, y2, file, true); }
void WriteDxfLine3d(float x1, float y1, float z1, float x2, float y2, float z2, HFILE file) {
  WriteDxfLine3D(x1, y1, z1, x2, y2, z2, file, true);
}
void WriteDxfTrailer(HFILE file) { ::WriteDxfTrailer(file); }

}  // namespace modeller

// Asks for the file, then exports with the matching flag set. A cancelled dialog and a missing
// design return false without a message; a failed write returns false after one.
bool RunModelDxfExport(HWND frame, bool threeD) {
  if (!ActiveModel) return false;
  char file[kFileDialogBufferSize] = "", title[kFileDialogBufferSize] = "";
  // The buffer carries the offered name into the dialog and the chosen path out of it.
  std::snprintf(file, sizeof file, "%s", LookupUiText("Untitled.DXF"));
  const BOOL chosen = threeD ? ShowExportDxf3dDialogForModeller(frame, file, title)
                             : ShowExportDxf2dDialogForModeller(frame, file, title);
  if (!chosen) return false;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  // One reference serves both cases, so the flag that is set is also the one cleared. It has to be
  // up before the export starts and down after it, whether the file was written or not.
  uint8_t& flag = threeD ? PlanDxfExportState.export3D : PlanDxfExportState.export2D;
  flag = 1;
  const bool written = modeller::ExportDxfFile(kExportFormatDxf, file);
  flag = 0;
  SetCursor(previous);
  InvalidateModelView();
  if (!written)
    MessageBox(frame, LookupUiText("The DXF file could not be written."), MessageCaption.c_str(),
               MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  return written;
}

// ===================================================================== pictures of the view
bool Print3dFlag = false;

namespace {

namespace F = ModelCommandField;
// The int32 beside the pass count that a capture clears for its render.
constexpr int kPassCompanion = ModelCommandField::kPassCount + 4;

// Both arguments are lookup keys; a null caption takes the program's usual one. The box has no
// owner window, and MB_TASKMODAL still blocks the thread's other top-level windows until it is
// answered.
void Tell(const char* text, const char* caption) {
  MessageBox(nullptr, LookupUiText(text), caption ? LookupUiText(caption) : MessageCaption.c_str(),
             MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// The settings' background colour (three 16-bit channels), kept and put back around a capture.
struct KeptBackground {
  ModelSettings* s;
  uint16_t channel[3];
  explicit KeptBackground(ModelSettings* settings) : s(settings) {
    for (int i = 0; i < 3; ++i) channel[i] = s->Get<uint16_t>(ModelField::kBackgroundColour + 2 * i);
  }
  // Full intensity in all three 16-bit channels. Called only when the capture wants white;
  // otherwise the kept colour is simply written back unchanged.
  void White() const {
    for (int i = 0; i < 3; ++i) s->Set<uint16_t>(ModelField::kBackgroundColour + 2 * i, 0xFFFF);
  }
  ~KeptBackground() {
    for (int i = 0; i < 3; ++i) s->Set<uint16_t>(ModelField::kBackgroundColour + 2 * i, channel[i]);
  }
};

// Every point's selected byte, kept and put back around a capture that deselects.
std::vector<std::pair<ModelPoint*, uint8_t>> KeepSelection() {
  std::vector<std::pair<ModelPoint*, uint8_t>> kept;
  std::vector<ModelObject*> stack;
  for (ModelLayer* l = ActiveModel ? ActiveModel->firstLayer : nullptr; l; l = l->next)
    for (ModelObject* o = l->firstObject; o; o = o->next) stack.push_back(o);
  while (!stack.empty()) {
    ModelObject* o = stack.back();
    stack.pop_back();
    for (ModelPoint* p = o->firstPoint; p; p = p->next) kept.emplace_back(p, p->selected);
    for (ModelObject* m = o->firstMember; m; m = m->next) stack.push_back(m);
  }
  return kept;
}

// The two parts are joined as they are, so `name` must bring its own leading backslash.
std::string ProgramFile(const char* name) { return TheProgram().folder + name; }

// Starts the outside print program, which prints "\PRINT3D.BMP" of the program folder when it is
// given no argument (an argument names a picture of the user's own).
void StartPrintProgram() {
  casarix::ParsedCommandLine program;
  casarix::ParseCommandLine(ProgramFile("\\Platewise.EXE"), &program);
  casarix::SpawnRequest start;
  // Only the program is taken over from the parsed path; the argument list stays empty.
  start.program = program.program;
  start.showCmd = SW_SHOWNORMAL;
  // An empty program skips the start and gets the same message as a start that fails.
  if (start.program.empty() || !casarix::StartProgram(start))
    Tell("An error occurred while attempting to print the 3D Vivascope image.  Please make sure your software was "
         "properly installed and enough memory is available.",
         "Platewise Cannot Open");
}

}  // namespace

BYTE* ReadGlFrameToDib(BITMAPINFOHEADER** header) { return ReadGlFrameBuffer(header); }

// Returns a command id by adding the index to kModelCmdPrintLow, so the table must follow the
// order of four consecutive ids. For 7 passes the distances are 3, 1, 8 and 17, so the 8-pass
// command wins. The strict comparison gives a tie to the lower count: 6 lies 2 from both 4 and 8
// and takes 4.
int NearestQualityCommand(int32_t passes) {
  static constexpr int32_t kPasses[] = {4, 8, 15, 24};
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (std::abs(kPasses[i] - passes) < std::abs(kPasses[best] - passes)) best = i;
  return kModelCmdPrintLow + best;
}

// Renders with changed settings, restores them, reads the frame, writes the file and finally
// renders the view's own picture again. The first two arguments are unnamed because the size comes
// from the render window. Missing prerequisites return 0 before anything is changed.
int PrintModel3dView(int, int, int command, const char* path) {
  ModelSettings* s = ActiveModelSettings();
  HWND window = ModelRender.renderWindow;
  if (!window || !TheProgram().frame || !CurrentModelView || TheProgram().folder.empty() || !s) return 0;
  // A path is required unless the picture goes to the print file.
  if (!Print3dFlag && (!path || !*path)) return 0;
  if (ModelRender.glContext) {
    // Everything changed for the render is kept first; the background has its own keeper in the
    // block below.
    const int32_t passes = s->I32(F::kPassCount), companion = s->I32(kPassCompanion);
    const uint8_t grid = s->U8(ModelField::kGridVisible);
    s->Set<uint8_t>(ModelField::kGridVisible, 0);
    {
      KeptBackground background(s);
      if (Print3dFlag) background.White();
      // The lowest quality command falls outside this range and so renders at the settings' own
      // pass count. The others index the table from kModelCmdPrintHigh: 8, 15 and 24 passes.
      if (command >= kModelCmdPrintHigh && command <= kModelCmdPrintExcellent) {
        static constexpr int32_t kPasses[] = {8, 15, 24};
        s->Set<int32_t>(kPassCompanion, 0);
        s->Set<int32_t>(F::kPassCount, kPasses[command - kModelCmdPrintHigh]);
        ModelRender.finalQuality = 1;
      }
      // RDW_UPDATENOW has the view painted before the call returns, so the render window is fitted
      // and drawn after that paint.
      RedrawWindow(CurrentModelView, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      FitWindowToModelView(window);
      DiscardSceneFaceCache();
      // The last argument is 0 for the capture and 1 for the view's own render further down.
      RenderModelScene(window, nullptr, 0);
    }
    s->Set<uint8_t>(ModelField::kGridVisible, grid);
    ModelRender.finalQuality = 0;
    s->Set<int32_t>(F::kPassCount, passes);
    s->Set<int32_t>(kPassCompanion, companion);
  }
  BITMAPINFOHEADER* header = nullptr;
  // Must come before the closing render, which draws over the frame being read. The settings may
  // already be back, since the pixels are the finished picture.
  BYTE* pixels = ReadGlFrameToDib(&header);
  int written = 0;
  if (!pixels || !header) {
    MessageBox(nullptr,
               LookupUiText("A memory error occurred while attempting to print the 3D Vivascope image.  Please make "
                            "sure enough memory is available to print the 3D Vivascope image."),
               MessageCaption.c_str(), MB_OK | MB_TASKMODAL);
  } else {
    const std::string target = Print3dFlag ? ProgramFile("\\PRINT3D.BMP") : std::string(path);
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    if (WriteDibFile(target.c_str(), header, pixels)) written = 1;
    else Tell("A file error occurred while attempting to create the 3D Vivascope image file.", nullptr);
    SetCursor(previous);
  }
  // Reached from the failure branch too, where either pointer may be null; free accepts null.
  std::free(header);
  std::free(pixels);
  // The view shows its own picture again.
  DiscardSceneFaceCache();
  if (ModelRender.glContext) RenderModelScene(window, nullptr, 1);
  if (ModelRender.readBack) CopyRenderedImageToView();
  // Started last and only after a successful write, because the program reads the file just made.
  if (written && Print3dFlag) StartPrintProgram();
  return written;
}

// Clears the grid, the origin mark and the selection, paints the view as a wire frame on white and
// writes the window's picture. Nothing returns between the changes and the restoring, so a failed
// write restores them as well.
bool ExportViewImage(const char* path) {
  ModelSettings* s = ActiveModelSettings();
  HWND view = CurrentModelView;
  if (!s || !path || !*path || !view || !TheProgram().frame) return false;
  const uint8_t grid = s->U8(ModelField::kGridVisible), origin = RotationOriginVisible;
  // Taken before the loop below clears the flags, as it is the only record of what was selected.
  const auto selection = KeepSelection();
  bool written = false;
  {
    // The braces end the white background before the closing repaint, which therefore shows the
    // user's colour.
    KeptBackground background(s);
    s->Set<uint8_t>(ModelField::kGridVisible, 0);
    RotationOriginVisible = 0;
    background.White();
    for (const auto& [point, selected] : selection) point->selected = 0;
    // SendMessage returns after the command has been handled, so the repaint that follows already
    // draws the wire frame.
    SendMessage(TheProgram().frame, WM_COMMAND, kModelCmdWireFrame, 0);
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The view's logical origin is its centre: its top-left corner is (-width/2, -height/2).
    POINT from{};
    // If no device context can be had, the origin stays at (0, 0).
    if (HDC viewDc = GetDC(view)) {
      GetWindowOrgEx(viewDc, &from);
      ReleaseDC(view, viewDc);
    }
    written = WriteWindowPictureFile(view, from, path);
  }
  s->Set<uint8_t>(ModelField::kGridVisible, grid);
  RotationOriginVisible = origin;
  for (const auto& [point, selected] : selection) point->selected = selected;
  if (!written) {
    MessageBeep(0);
    MessageBox(nullptr, "Export failed, Try saving with a different filename.", "Error",
               MB_OK | MB_ICONWARNING | MB_TASKMODAL);
  }
  // Comes after all the restoring, so that the window shows the user's view again and not the
  // captured one.
  RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return written;
}

void ChooseImageExportFile(HWND owner, int16_t command) {
  // The engine's picture formats by code; its BMP is 5245.
  constexpr int kEngineBmpCode = 5245;
  // Only the BMP command needs translating; the other picture commands are handed on as their own
  // codes.
  PrepareExportImageDialog(owner, command == kModelCmdExportBmp ? kEngineBmpCode : command);
}

// Captures the view into the temporary bitmap, by one of two ways depending on the render style,
// and converts that into the chosen file. The result is true only when both stages succeed.
bool RunModelImageExport(HWND frame, int command) {
  ModelSettings* s = ActiveModelSettings();
  if (!s || command < kModelCmdExportBmp || command > kModelCmdExportWmf) return false;
  ChooseImageExportFile(frame, static_cast<int16_t>(command));
  char file[kFileDialogBufferSize] = "", title[kFileDialogBufferSize] = "";
  std::snprintf(file, sizeof file, "%s", LookupUiText("Untitled"));
  if (!ShowExportImageDialog(frame, file, title)) return false;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  // The picture goes through the temporary bitmap, which is made anew each time: a stale one is
  // never converted in place of a picture that could not be made.
  const std::string temporary = casarix::ResolvePathForWriting(ImagoraImagePath);
  std::error_code ignored;
  // The error code keeps these calls from throwing; a file that is not there to remove is no
  // failure.
  std::filesystem::remove(temporary, ignored);
  std::filesystem::create_directories(std::filesystem::path(temporary).parent_path(), ignored);
  bool made = false;
  if (s->I16(F::kRenderStyle) == kStyleWireFrame) {
    // Sent and not posted, so the command has been handled before the view is captured.
    SendMessage(frame, WM_COMMAND, kModelCmdHideElevationSlider, 0);
    InvalidateModelView();
    made = ExportViewImage(ImagoraImagePath.c_str());
  } else {
    RECT screen{};
    GetClientRect(GetDesktopWindow(), &screen);
    // The settings' pass count is rounded to one of the four print qualities: 7 is rendered with 8
    // passes. Print3dFlag is down here, so the picture goes to the given path.
    made = PrintModel3dView(screen.right, screen.bottom, NearestQualityCommand(s->I32(F::kPassCount)),
                            ImagoraImagePath.c_str()) != 0;
  }
  // The file itself is looked for as well as the capture's answer, so conversion starts only with
  // a bitmap in place.
  made = made && std::filesystem::exists(temporary, ignored);
  const bool converted = made && ConvertImageFile(ImagoraImagePath.c_str(), file);
  SetCursor(previous);
  // Speaks only of a failed conversion; when no picture was made, this message is left out.
  if (made && !converted) Tell("The image could not be written.", nullptr);
  return converted;
}

// A wire frame goes to its own print command, and the chosen quality then plays no part. Any other
// style is captured as a 3D picture at the quality of `command`.
bool RunModel3dPrint(HWND frame, int command) {
  ModelSettings* s = ActiveModelSettings();
  if (!s) return false;
  if (s->I16(F::kRenderStyle) == kStyleWireFrame) return RunPrintWireFrameCommand(frame);
  RECT screen{};
  GetClientRect(GetDesktopWindow(), &screen);
  // Raised before the call because the null path is accepted only while the flag is up, and
  // lowered straight after so that later image exports write to their own path.
  Print3dFlag = true;
  const int written = PrintModel3dView(screen.right, screen.bottom, command, nullptr);
  Print3dFlag = false;
  return written != 0;
}
