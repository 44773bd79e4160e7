#include "shell/design_file_open.h"

#include "core/text/localisation.h"
#include "files/design_file.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "services/frame_link.h"
#include "services/status_bar.h"

#include <cstdint>

bool OpenDesignFileWithNotice(const char* path) {
  // -1: the file cannot be opened; 0: its header names no version the reader knows.
  const int32_t version = PeekDesignFileVersion(path);
  if (version >= 0) ResetStatusBars();
  // Converting a 10700 file can take minutes: the notice says so until the design is read.
  HWND notice = version == 10700 ? ShowFileConversionDialog() : nullptr;
  const bool read = ReadDesignFile(path);
  if (version > 0) {
    EndFileConversionDialog(notice);
    ResetStatusBars();
  }
  return read;
}

HWND ShowFileConversionDialog() {
  // A notice with no controls to answer: a plain popup of its own class is all it needs.
  static const char* kNoticeClass = "ConversionNoticeClass";
  static bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kNoticeClass;
    return RegisterClass(&wc) != 0;
  }();
  if (!registered) return nullptr;
  HWND owner = FindFrameWindow();
  HWND dialog = CreateWindowEx(0, kNoticeClass, LookupUiText(kConversionCaption), WS_POPUP | WS_CAPTION | WS_VISIBLE,
                               0, 0, 360, 110, owner, nullptr, nullptr, nullptr);
  if (!dialog) return nullptr;
  CreateWindowEx(0, "STATIC", LookupUiText(kConversionText), WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 10, 340, 60,
                 dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(kConversionTextId)), nullptr, nullptr);
  UpdateWindow(dialog);
  return dialog;
}

void EndFileConversionDialog(HWND dialog) {
  if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
}
