#include "shell/least_image_dialog.h"

#include "core/localisation.h"
#include "shell/file_dialogs.h"

#include <string>

namespace {

constexpr char kImagePatterns[] = "*.BMP;*.JPG;*.JPEG;*.PNG;*.GIF;*.TIF;*.TIFF;*.TGA";

std::string& FilterText() {
  static std::string text;
  return text;
}

}  // namespace

// A plain Open dialog with a filter of the picture kinds; no preview panel yet.
void PrepareOpenImageDialog(HWND owner) {
  FileDialogRecord = OPENFILENAME{};
  FileDialogRecord.lStructSize = kFileDialogRecordSize;
  FileDialogRecord.hwndOwner = owner;
  std::string& filter = FilterText();
  filter.assign(LookupUiText("Image Files"));
  filter.append(" (").append(kImagePatterns).append(")");
  filter.push_back('\0');
  filter.append(kImagePatterns);
  filter.append(2, '\0');
  FileDialogRecord.lpstrFilter = filter.c_str();
  FileDialogRecord.nMaxFile = kFileDialogBufferSize;
  FileDialogRecord.nMaxFileTitle = kFileDialogBufferSize;
}

BOOL ShowOpenImageDialog(HWND owner, char* file, char* title) {
  FileDialogRecord.hwndOwner = owner;
  FileDialogRecord.lpstrFile = file;
  FileDialogRecord.lpstrFileTitle = title;
  FileDialogRecord.nMaxFile = kFileDialogBufferSize;
  FileDialogRecord.nMaxFileTitle = kFileDialogBufferSize;
  FileDialogRecord.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (!file) return FALSE;
  return GetOpenFileName(&FileDialogRecord);
}
