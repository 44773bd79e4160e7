// Test seam of the common dialogs: each dialog takes the next scripted answer instead of showing,
// and is logged with what the program asked for. While scripting is on, a dialog without an
// answer is cancelled and logged as unanswered, so no test can wait on a dialog.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/wintypes.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace casarix {

enum class CommonDialogKind { Open, Save, Color, Font, Folder };

struct CommonDialogRecord {
  CommonDialogKind kind = CommonDialogKind::Open;
  HWND owner = nullptr;
  std::string title;
  DWORD flags = 0;
  // Files.
  std::vector<std::pair<std::string, std::string>> filters;  // description, patterns
  int filterIndex = 0;
  std::string file;        // lpstrFile as given (a name or a pattern list)
  std::string initialDir;  // as given
  std::string defExt;
  // Colours and fonts.
  COLORREF color = 0;
  std::array<COLORREF, 16> custom{};
  LOGFONT font{};
  RECT placed{};  // the dialog's rectangle after the hook's WM_INITDIALOG
  bool hooked = false;
  // Folders.
  std::string root;  // program path, empty for anywhere
  bool unanswered = false;
  bool refused = false;  // the answer broke a rule (a missing file, a folder outside the root)
};

struct CommonDialogAnswer {
  bool cancel = false;
  std::string path;     // file or folder, as on the disk (UTF-8)
  int filterIndex = 0;  // 0 keeps the program's
  COLORREF color = 0;   // colour, or font colour
  bool setCustom = false;
  std::array<COLORREF, 16> custom{};
  LOGFONT font{};
  std::string displayName;  // folders; empty: the folder's name
};

void AnswerCommonDialog(const CommonDialogAnswer& answer);
inline void AnswerFileDialog(const std::string& diskPath, int filterIndex = 0) {
  CommonDialogAnswer a;
  a.path = diskPath;
  a.filterIndex = filterIndex;
  AnswerCommonDialog(a);
}
inline void AnswerColorDialog(COLORREF color) {
  CommonDialogAnswer a;
  a.color = color;
  AnswerCommonDialog(a);
}
inline void AnswerFontDialog(const LOGFONT& font, COLORREF color = 0) {
  CommonDialogAnswer a;
  a.font = font;
  a.color = color;
  AnswerCommonDialog(a);
}
inline void AnswerFolderDialog(const std::string& diskPath, const std::string& displayName = {}) {
  CommonDialogAnswer a;
  a.path = diskPath;
  a.displayName = displayName;
  AnswerCommonDialog(a);
}
inline void CancelCommonDialog() {
  CommonDialogAnswer a;
  a.cancel = true;
  AnswerCommonDialog(a);
}

void SetCommonDialogsScripted(bool on);
void ClearCommonDialogScript();  // answers, log and the scripted mode
const std::vector<CommonDialogRecord>& CommonDialogLog();

}  // namespace casarix
