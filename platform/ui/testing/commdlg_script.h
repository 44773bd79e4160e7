// Test seam of the common dialogs: each dialog takes the next scripted answer instead of showing,
// and is logged with what the program asked for. While scripting is on, a dialog without an
// answer is cancelled and logged as unanswered, so no test can wait on a dialog.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/testing/recording_printer.h"
#include "platform/wintypes.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace casarix {

enum class CommonDialogKind { Open, Save, Color, Font, Folder, Print, PrintSetup };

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
  // Printing: the page range and copies the program offered.
  WORD fromPage = 0, toPage = 0, minPage = 0, maxPage = 0, copies = 0;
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
  // Printing: the printer the returned DC prints to, and what the user chose.
  std::shared_ptr<PrinterOutput> printer;
  PrinterCaps printerCaps;
  WORD copies = 1;
  bool collate = false;
  WORD fromPage = 0, toPage = 0;  // 0: all pages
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
// The print (or print setup) dialog chooses `printer`, a recording printer of 300 dpi letter
// pages unless given.
inline std::shared_ptr<RecordingPrinter> AnswerPrintDialog(WORD copies = 1, bool collate = false, WORD fromPage = 0,
                                                           WORD toPage = 0,
                                                           std::shared_ptr<RecordingPrinter> printer = nullptr) {
  if (!printer) printer = std::make_shared<RecordingPrinter>();
  CommonDialogAnswer a;
  a.printer = printer;
  a.copies = copies;
  a.collate = collate;
  a.fromPage = fromPage;
  a.toPage = toPage;
  AnswerCommonDialog(a);
  return printer;
}
inline void CancelCommonDialog() {
  CommonDialogAnswer a;
  a.cancel = true;
  AnswerCommonDialog(a);
}

inline void CancelPrintDialog() { CancelCommonDialog(); }

void SetCommonDialogsScripted(bool on);
void ClearCommonDialogScript();  // answers, log and the scripted mode
const std::vector<CommonDialogRecord>& CommonDialogLog();

}  // namespace casarix
