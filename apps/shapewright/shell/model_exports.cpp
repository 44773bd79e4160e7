/*
 * Exports the active design as DXF by handing the engine's writer a set of callbacks that reach
 * the model through globals. RunModelDxfExport gets the path from a Save dialog, raises the 2D or
 * 3D flag in PlanDxfExportState and calls modeller::ExportDxfFile, which passes the callbacks on.
 * The Write functions forward single pieces to the engine's writers, on a file handle their caller
 * has opened.
 */
#include "apps/shapewright/shell/model_exports.h"

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/shell/modeller_program.h"
#include "apps/shapewright/shell/wire_frame.h"
#include "core/localisation.h"
#include "files/plan_output.h"
#include "plan/dxf_export.h"
#include "platform/ui/ui.h"
#include "services/file_dialogs.h"

#include <cstdio>
#include <string>

namespace {

BOOL ShowDxfDialog(HWND owner, char* file, char* title, const char* filter, const char* caption) {
  PrepareDxfFileDialog(owner);
  SetFileDialogFilterEntries(std::string(LookupUiText(filter)) + "|*.DXF|");
  // lpstrTitle keeps only a pointer and FileDialogRecord outlives this call, so the text is
  // static; a local string would leave the record pointing at freed memory.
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

bool ExportDxfFile(int16_t formatCode, const char* path) {
  DxfExportSource model;
  model.available = [] { return ActiveModel != nullptr; };
  // Reads ActiveModel without a test, so it may be asked only after available has answered true.
  // One layer is enough, even with no objects on it.
  model.hasContent = [] { return ActiveModel->firstLayer != nullptr; };
  model.window = [] { return CurrentModelView; };
  model.draw = [](HDC dc) { DrawModelLayers(dc, ActiveModel->firstLayer, nullptr, kDrawAll); };
  // The point circles and whatever else the wire frame draws on the device context itself are
  // no segments of the model.
  model.writesCaughtFigures = false;
  return ::ExportDxfFile(formatCode, path, model);
}

void WriteExportHeader(int16_t formatCode, HFILE file, const char*) {
  if (formatCode == kExportFormatDxf) WriteDxfHeader(file);
}
void WriteExportTrailer(int16_t formatCode, HFILE file) {
  if (formatCode == kExportFormatDxf) WriteDxfTrailer(file);
}
void WriteExportSegment(float x1, float y1, float x2, float y2, int16_t formatCode, HFILE file) {
  EmitDxfLine2D(x1, y1, x2, y2, formatCode, file);
}
void WriteExportSegment3d(float x1, float y1, float z1, float x2, float y2, float z2, int16_t formatCode, HFILE file) {
  EmitDxfLine3D(x1, y1, z1, x2, y2, z2, formatCode, file);
}
// The leading :: matters: without it the name would find this very function, which would call
// itself without end.
void WriteDxfHeader(HFILE file) { ::WriteDxfHeader(file); }
void WriteDxfLine(float x1, float y1, float x2, float y2, HFILE file) { WriteDxfLine2D(x1, y1, x2, y2, file); }
void WriteDxfLine3d(float x1, float y1, float z1, float x2, float y2, float z2, HFILE file) {
  WriteDxfLine3D(x1, y1, z1, x2, y2, z2, file);
}
void WriteDxfTrailer(HFILE file) { ::WriteDxfTrailer(file); }

}  // namespace modeller

bool RunModelDxfExport(HWND frame, bool threeD) {
  if (!ActiveModel) return false;
  char file[kFileDialogBufferSize] = "", title[kFileDialogBufferSize] = "";
  // The buffer works both ways: it carries the offered name into the dialog and the chosen path
  // out of it.
  std::snprintf(file, sizeof file, "%s", LookupUiText("Untitled.DXF"));
  const BOOL chosen = threeD ? ShowExportDxf3dDialogForModeller(frame, file, title)
                             : ShowExportDxf2dDialogForModeller(frame, file, title);
  if (!chosen) return false;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  // Held by reference so that the flag cleared after the export is the same one that was raised,
  // leaving the other untouched.
  uint8_t& flag = threeD ? PlanDxfExportState.export3D : PlanDxfExportState.export2D;
  flag = 1;
  const bool written = modeller::ExportDxfFile(kExportFormatDxf, file);
  flag = 0;
  // The cursor comes back before the message box, so the user doesn't answer it under an
  // hourglass.
  SetCursor(previous);
  InvalidateModelView();
  if (!written)
    MessageBox(frame, LookupUiText("The DXF file could not be written."), MessageCaption.c_str(),
               MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  return written;
}
