#include "plan/dxf_export.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/design.h"
#include "core/localisation.h"
#include "files/design_stream.h"
#include "files/plan_output.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "plan/plan_canvas.h"
#include "plan/plan_redraw.h"
#include "services/file_dialogs.h"
#include "services/program_services.h"

namespace {

constexpr uint32_t kPrologueBytes = 6615, kEpilogueBytes = 19;

void WriteResourceText(const char* type, uint32_t most, HFILE file) {
  const RawResource r = LoadRawResource(type, "#1");
  if (!r.data) return;
  Stream.file = file;
  WriteStreamBytes(r.data, static_cast<int32_t>(std::min(most, r.size)));
  ReleaseRawResource(r);
}

}  // namespace

RawResource LoadRawResource(const char* type, const char* name) {
  RawResource r;
  HINSTANCE module = ProgramResources();
  HRSRC found = FindResource(module, name, type);
  if (!found) return r;
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return r;
  r.data = static_cast<const uint8_t*>(data);
  r.size = SizeofResource(module, found);
  r.handle = loaded;
  return r;
}

// The bundle keeps its resources for the program's run: there is nothing to unlock or free.
void ReleaseRawResource(const RawResource&) {}

void WriteDxfHeader(HFILE file) { WriteResourceText("HDRS", kPrologueBytes, file); }
void WriteDxfTrailer(HFILE file) { WriteResourceText("TLRS", kEpilogueBytes, file); }

bool ExportDxfFile(int16_t formatCode, const char* path) {
  if (!ActiveDesign || !path || !*path) return false;
  // The whole file is made in memory and put down at once, so that a failed write leaves the old
  // file as it was instead of a file cut short.
  ResetStreamState();
  BeginBufferedWrite();
  const HFILE none = HFILE_ERROR;
  const bool dxf = formatCode == kExportFormatDxf;
  if (ActiveDesign->firstFloor) {
    if (dxf) WriteDxfHeader(none);
    HWND designWindow = ActivePlanCanvas ? GetParent(ActivePlanCanvas) : nullptr;
    if (HDC dc = designWindow ? GetDC(designWindow) : nullptr) {
      PlanDxfExportState.formatCode = formatCode;
      PlanDxfExportState.file = none;
      const RECT update{0, 0, 100, 100};
      RedrawPlanObjects(dc, ActiveDesign->firstFloor, &update, 1, nullptr);
      PlanDxfExportState.formatCode = 0;
      PlanDxfExportState.file = HFILE_ERROR;
      ReleaseDC(designWindow, dc);
    }
    if (dxf) WriteDxfTrailer(none);
  }
  bool complete = !Stream.writeFailed && (Stream.buffer || Stream.bufferPos == 0);
  const std::string bytes = complete && Stream.buffer ? std::string(reinterpret_cast<const char*>(Stream.buffer),
                                                                     static_cast<size_t>(Stream.bufferPos))
                                                      : std::string();
  ReleaseFileBuffer();
  ResetStreamState();
  if (complete) complete = casarix::ReplaceFileAtomically(casarix::ResolvePath(path), bytes);
  if (!complete) MessageBeep(0);
  return complete;
}

void RunDxfExportCommand(bool threeD) {
  HWND frame = TheProgram().frame;
  if (!ActiveDesign) return;
  static char path[512], title[512];
  PrepareDxfFileDialog(frame);
  std::snprintf(path, sizeof path, "%s", LookupUiText("Untitled.DXF"));
  title[0] = 0;
  const BOOL chosen = threeD ? ShowExport3dDxfDialog(frame, path, title) : ShowExportDxfDialog(frame, path, title);
  if (!chosen) return;
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  uint8_t& flag = threeD ? PlanDxfExportState.export3D : PlanDxfExportState.export2D;
  flag = 1;
  ExportDxfFile(kExportFormatDxf, path);
  flag = 0;
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  InvalidatePlanView();
}
