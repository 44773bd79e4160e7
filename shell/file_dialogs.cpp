/*
 * Runs the system's open and save dialogs from one shared OPENFILENAME record. A Prepare call
 * resets the record and sets its filter and default extension; a Show call then adds flags,
 * caption and the caller's buffers, and opens the dialog. The record holds bare pointers into two
 * static strings and those buffers, so it serves one dialog at a time.
 */
#include "shell/file_dialogs.h"

#include "core/localisation.h"
#include "core/program_profile.h"
#include "platform/base/paths.h"
#include "platform/ui/resource.h"

#include <cstring>
#include <string>

OPENFILENAME FileDialogRecord{};

namespace {

// The filter of the record: the description and an empty pattern, then the empty entry that
// ends the list.
std::string& FilterText() {
  static std::string text;
  return text;
}

std::string& TitleText() {
  static std::string text;
  return text;
}

void SetFilter(const char* description) {
  std::string& text = FilterText();
  text.assign(LookupUiText(description));
  // "DXF Files (*.DXF)" grows from 17 to 20 characters: the first zero ends the description, the
  // second the empty pattern, the third the list.
  text.append(3, '\0');
  // Taken after the append, which may move the string's storage.
  FileDialogRecord.lpstrFilter = text.c_str();
}

void Prepare(HWND owner, const char* filter, const char* defaultExtension, bool withInstance) {
  // Clears the flags and title an earlier dialog left; the import dialogs set no flags and rely on
  // this.
  FileDialogRecord = OPENFILENAME{};
  FileDialogRecord.lStructSize = kFileDialogRecordSize;
  FileDialogRecord.hwndOwner = owner;
  FileDialogRecord.hInstance = withInstance ? GetModuleHandle(nullptr) : nullptr;
  SetFilter(filter);
  FileDialogRecord.nMaxFile = kFileDialogBufferSize;
  FileDialogRecord.nMaxFileTitle = kFileDialogBufferSize;
  FileDialogRecord.lpstrDefExt = defaultExtension;
}

enum class Dialog { Open, Save };

// Both buffers must hold kFileDialogBufferSize characters. The file buffer is also input: callers
// seed it with a name or a pattern such as "*.QCA".
BOOL Show(Dialog dialog, HWND owner, char* file, char* title, const char* caption) {
  FileDialogRecord.hwndOwner = owner;
  FileDialogRecord.lpstrFile = file;
  FileDialogRecord.nMaxFile = kFileDialogBufferSize;
  FileDialogRecord.lpstrFileTitle = title;
  FileDialogRecord.nMaxFileTitle = kFileDialogBufferSize;
  // Without a caption the title stays null after a Prepare call, and the system shows its own.
  if (caption) {
    TitleText().assign(LookupUiText(caption));
    FileDialogRecord.lpstrTitle = TitleText().c_str();
  }
  if (!file) return FALSE;
  return dialog == Dialog::Open ? GetOpenFileName(&FileDialogRecord) : GetSaveFileName(&FileDialogRecord);
}

// Replaces only filter and flags, so the structure size must already be in the record.
BOOL ShowDxf(HWND owner, char* file, char* title, const char* caption) {
  SetFilter("DXF Files (*.DXF)");
  FileDialogRecord.Flags = OFN_OVERWRITEPROMPT;
  return Show(Dialog::Save, owner, file, title, caption);
}

}  // namespace

void PrepareObjectFileDialog(HWND owner) { Prepare(owner, "Tarvo 3D Object (*.QOB, *.KSP)", "QOB", true); }
void PrepareCabinetFileDialog(HWND owner) { Prepare(owner, "Tarvo Cabinet Object (*.QCA)", "QCA", true); }
void PrepareDesignFileDialog(HWND owner) { Prepare(owner, CurrentProgramProfile().designFileFilter, "QRO", false); }
void PrepareExchangeFileDialog(HWND owner) { Prepare(owner, "Tarvo QXF File (*.QXF)", "QXF", false); }
void PrepareSaveDesignDialog(HWND owner) { Prepare(owner, CurrentProgramProfile().designSaveFilter, "QRO", false); }

BOOL ShowImportObjectDialog(HWND owner, char* file, char* title) {
  return Show(Dialog::Open, owner, file, title, "Import Tarvo 3D Object");
}
BOOL ShowImportCabinetDialog(HWND owner, char* file, char* title) {
  return Show(Dialog::Open, owner, file, title, "Import Tarvo Carcassa Object");
}
BOOL ShowExportDxfDialog(HWND owner, char* file, char* title) { return ShowDxf(owner, file, title, "Export DXF"); }
BOOL ShowExport3dDxfDialog(HWND owner, char* file, char* title) {
  return ShowDxf(owner, file, title, "Export 3D DXF");
}

BOOL ShowOpenFileDialog(HWND owner, char* file, char* title) {
  // OFN_CREATEPROMPT lets the user confirm a missing file, so TRUE does not prove that it exists.
  FileDialogRecord.Flags = OFN_CREATEPROMPT | OFN_HIDEREADONLY;
  return Show(Dialog::Open, owner, file, title, nullptr);
}
BOOL ShowSaveFileDialog(HWND owner, char* file, char* title) {
  FileDialogRecord.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  return Show(Dialog::Save, owner, file, title, nullptr);
}

// Browsing in a dialog can move the process's current directory, so commands call this afterwards.
void SetWorkingDirectoryToProgram() {
  const std::string folder = casarix::GetProgramFolder();
  if (!folder.empty()) SetCurrentDirectory(folder.c_str());
}
