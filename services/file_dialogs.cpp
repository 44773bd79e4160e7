#include "services/file_dialogs.h"

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/resource.h"
#include "services/program_services.h"

#include <cctype>
#include <cstring>
#include <map>
#include <string>

OPENFILENAME FileDialogRecord{};
bool OpenImageHookEnabled = false;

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
  text.append(3, '\0');
  FileDialogRecord.lpstrFilter = text.c_str();
}

}  // namespace

void SetFileDialogFilterEntries(const std::string& entries) {
  std::string& text = FilterText();
  text = entries;
  text.push_back('\0');
  SplitFilterString(text.data());
  FileDialogRecord.lpstrFilter = text.c_str();
}

void PrepareFileDialog(HWND owner, const char* filter, const char* defaultExtension, bool withInstance,
                       DWORD fileBuffer) {
  FileDialogRecord = OPENFILENAME{};
  FileDialogRecord.lStructSize = kFileDialogRecordSize;
  FileDialogRecord.hwndOwner = owner;
  FileDialogRecord.hInstance = withInstance ? GetModuleHandle(nullptr) : nullptr;
  if (filter) SetFilter(filter);
  FileDialogRecord.nMaxFile = fileBuffer;
  FileDialogRecord.nMaxFileTitle = kFileDialogBufferSize;
  FileDialogRecord.lpstrDefExt = defaultExtension;
}

namespace {

void SetTitle(const char* caption) {
  TitleText().assign(LookupUiText(caption));
  FileDialogRecord.lpstrTitle = TitleText().c_str();
}

struct ExportFormat {
  int code;
  const char* description;
  const char* pattern;
  const char* extension;
};
constexpr ExportFormat kExportFormats[] = {
    {5245, "Windows Bitmap (*.bmp)", "*.bmp", "BMP"},     {5420, "JPEG (*.jpg)", "*.jpg", "JPG"},
    {5421, "Photoshop (*.psd)", "*.psd", "PSD"},          {5422, "Portable Network Graphics (*.png)", "*.png", "PNG"},
    {5423, "Truevision Targa (*.tga)", "*.tga", "TGA"},   {5424, "Windows Meta File (*.wmf)", "*.wmf", "WMF"},
};

enum class Dialog { Open, Save };

// The folder each kind of file (its default extension) was last chosen in, while the program runs
// from its folder (a program started again from another, as the tests do, starts afresh).
std::map<std::string, std::string>& LastFolders() {
  static std::map<std::string, std::string> folders;
  static std::string program;
  if (const std::string now = casarix::GetProgramFolder(); now != program) {
    folders.clear();
    program = now;
  }
  return folders;
}

std::string KindOfDialog() {
  std::string kind = FileDialogRecord.lpstrDefExt ? FileDialogRecord.lpstrDefExt : "";
  for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return kind;
}

std::string FolderOf(const char* path) {
  const char* slash = std::strrchr(path, '\\');
  if (const char* other = std::strrchr(path, '/'); other && (!slash || other > slash)) slash = other;
  return slash ? std::string(path, slash) : std::string();
}

// A save dialog that would start at a path Save does not write where it is (a file of the
// install, a folder the user may not write into) starts with the same name in the user's
// documents folder instead; false when the path stays as it was.
bool MoveToDocuments(char* file, DWORD size) {
  const std::string folder = FolderOf(file);
  if (folder.empty() || casarix::SavesWhereItIs(file)) return false;
  const std::string documents = casarix::UserDocumentsFolder();
  const std::string moved = documents + "\\" + (file + folder.size() + 1);
  if (documents.empty() || moved.size() >= size) return false;
  std::memcpy(file, moved.c_str(), moved.size() + 1);
  return true;
}

// The user's choice of a place Save would not write where it is: told, and asked again.
void RefusePlace(HWND owner, const char* file) {
  const std::string text = std::string(LookupUiText("Files cannot be saved in the folder")) + " \"" +
                           casarix::ResolvePath(FolderOf(file)) + "\": " +
                           LookupUiText("it holds the program's own files, or you may not write into it. "
                                        "Please choose another folder.");
  MessageBox(owner, text.c_str(), FileDialogRecord.lpstrTitle ? FileDialogRecord.lpstrTitle : LookupUiText("Save As"),
             MB_OK | MB_ICONEXCLAMATION);
}

// The buffer sizes stay as the preparation chose them. A dialog whose file buffer names no folder
// (a pattern, a bare name) starts in the folder last used for its kind of file, or in the user's
// documents folder: never among the program's own files, where the working folder stands. A save
// dialog takes no place that Save would not write where it is.
BOOL Show(Dialog dialog, HWND owner, char* file, char* title, const char* caption) {
  FileDialogRecord.hwndOwner = owner;
  FileDialogRecord.lpstrFile = file;
  FileDialogRecord.lpstrFileTitle = title;
  if (!FileDialogRecord.nMaxFile) FileDialogRecord.nMaxFile = kFileDialogBufferSize;
  if (!FileDialogRecord.nMaxFileTitle) FileDialogRecord.nMaxFileTitle = kFileDialogBufferSize;
  if (caption) SetTitle(caption);
  if (!file) return FALSE;
  const std::string kind = KindOfDialog();
  static std::string initial;
  // A starting folder of the caller's own stays; one set here before is chosen again.
  if (FileDialogRecord.lpstrInitialDir == initial.c_str()) FileDialogRecord.lpstrInitialDir = nullptr;
  if (!FileDialogRecord.lpstrInitialDir && FolderOf(file).empty()) {
    const auto found = LastFolders().find(kind);
    initial = found != LastFolders().end() ? found->second : casarix::UserDocumentsFolder();
    if (!initial.empty()) FileDialogRecord.lpstrInitialDir = initial.c_str();
  }
  if (dialog == Dialog::Save) MoveToDocuments(file, FileDialogRecord.nMaxFile);
  BOOL chosen = dialog == Dialog::Open ? GetOpenFileName(&FileDialogRecord) : GetSaveFileName(&FileDialogRecord);
  while (chosen && dialog == Dialog::Save && !casarix::SavesWhereItIs(file)) {
    RefusePlace(owner, file);
    MoveToDocuments(file, FileDialogRecord.nMaxFile);
    chosen = GetSaveFileName(&FileDialogRecord);
  }
  if (chosen && !kind.empty())
    if (const std::string folder = FolderOf(file); !folder.empty()) LastFolders()[kind] = folder;
  return chosen;
}

BOOL ShowDxf(HWND owner, char* file, char* title, const char* caption) {
  SetFilter("DXF Files (*.DXF)");
  FileDialogRecord.Flags = OFN_OVERWRITEPROMPT;
  return Show(Dialog::Save, owner, file, title, caption);
}

}  // namespace

void PrepareObjectFileDialog(HWND owner) { PrepareObjectFileDialog(owner, kObjectFileFilter); }
void PrepareObjectFileDialog(HWND owner, const char* filter) {
  OpenImageHookEnabled = false;
  PrepareFileDialog(owner, filter, "QOB", true);
}
void PrepareCabinetFileDialog(HWND owner) {
  OpenImageHookEnabled = false;
  PrepareFileDialog(owner, "Tarvo Cabinet Object (*.QCA)", "QCA", true);
}
void PrepareDesignFileDialog(HWND owner) { PrepareFileDialog(owner, ProgramDesignFileFilter(), "QRO", false); }
void PrepareExchangeFileDialog(HWND owner) { PrepareFileDialog(owner, "Tarvo QXF File (*.QXF)", "QXF", false); }
void PrepareSaveDesignDialog(HWND owner) { PrepareFileDialog(owner, ProgramDesignSaveFilter(), "QRO", false); }

void ProposeFilePath(char* buffer, size_t size, const char* untitled) {
  if (!buffer || !size) return;
  const std::string fallback = untitled ? untitled : "";
  std::string folder, name = fallback;
  const char* path = ActiveDesign ? ActiveDesign->filePath : nullptr;
  if (path && *path) {
    // The design's own name with the export's extension, in the design's folder.
    const std::string design = path;
    const size_t slash = design.find_last_of("\\/");
    folder = slash == std::string::npos ? std::string() : design.substr(0, slash);
    std::string stem = design.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const size_t dot = stem.find_last_of('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
    const size_t dot = fallback.find_last_of('.');
    if (!stem.empty()) name = stem + (dot == std::string::npos ? std::string() : fallback.substr(dot));
  } else {
    folder = casarix::UserDocumentsFolder();
  }
  std::string proposal = folder.empty() ? name : folder + "\\" + name;
  if (proposal.size() >= size) proposal = name.size() < size ? name : std::string();
  std::memcpy(buffer, proposal.c_str(), proposal.size() + 1);
}

void SplitFilterString(char* text) {
  if (!text) return;
  for (size_t i = std::strlen(text); i-- > 0;)
    if (text[i] == '|') text[i] = '\0';
}

void PrepareExportImageDialog(HWND owner, int formatCode) {
  const ExportFormat* format = &kExportFormats[0];
  for (const ExportFormat& f : kExportFormats)
    if (f.code == formatCode) format = &f;
  PrepareFileDialog(owner, nullptr, format->extension, false);
  SetFileDialogFilterEntries(std::string(LookupUiText(format->description)) + "|" + format->pattern + "|");
}

void PreparePhotoImageOpenDialog(HWND owner) {
  PrepareFileDialog(owner, "BMP Files (*.BMP)", "bmp", false);
  SetTitle("Open Imagora Image File");
}
void PrepareDxfBinaryOpenDialog(HWND owner) {
  PrepareFileDialog(owner, "Tarvo Binary (*.BIN)", "bin", false);
  SetTitle("Open DXF-Extracted Binary file");
}
void PrepareLibraryBitmapDialog(HWND owner) {
  PrepareFileDialog(owner, "BMP Files (*.BMP)", "bmp", false);
  SetTitle("Choose Bitmap To Add To Library");
}
void PrepareVrmlFileDialog(HWND owner) { PrepareFileDialog(owner, "VRML Files (*.WRL)", "wrl", false, kShortFileDialogBufferSize); }
void PrepareDxfFileDialog(HWND owner) { PrepareFileDialog(owner, "DXF Files (*.DXF)", "dxf", false); }

BOOL ShowExportImageDialog(HWND owner, char* file, char* title) {
  FileDialogRecord.Flags = OFN_OVERWRITEPROMPT;
  return Show(Dialog::Save, owner, file, title, "Export Image");
}
BOOL ShowExportVrmlDialog(HWND owner, char* file, char* title) {
  SetFilter("VRML Files (*.WRL)");
  FileDialogRecord.Flags = OFN_OVERWRITEPROMPT;
  return Show(Dialog::Save, owner, file, title, "Export VRML");
}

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

BOOL ShowOpenImageDialog(HWND owner, char* file, char* title) { return Show(Dialog::Open, owner, file, title, nullptr); }

BOOL ShowOpenFileDialog(HWND owner, char* file, char* title) {
  FileDialogRecord.Flags = OFN_CREATEPROMPT | OFN_HIDEREADONLY;
  return Show(Dialog::Open, owner, file, title, nullptr);
}
BOOL ShowOpenExistingFileDialog(HWND owner, char* file, char* title) {
  FileDialogRecord.Flags = OFN_CREATEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  return Show(Dialog::Open, owner, file, title, nullptr);
}
BOOL ShowSaveFileDialog(HWND owner, char* file, char* title) {
  FileDialogRecord.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  return Show(Dialog::Save, owner, file, title, nullptr);
}

void SetWorkingDirectoryToProgram() {
  const std::string folder = casarix::GetProgramFolder();
  if (!folder.empty()) SetCurrentDirectory(folder.c_str());
}
