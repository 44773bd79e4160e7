// Message boxes and beeps. Every box is logged; the answer comes from a test responder when one
// is installed, else from the presenter (the windowing library installs one that shows a real
// box), else the box is recorded as unanswered and its default button is returned.
#pragma once

#include "platform/wintypes.h"

#include <functional>
#include <string>
#include <vector>

// Buttons.
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
// Icons.
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
// Default button.
inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_DEFBUTTON4 = 0x00000300;
// Modality and placement.
inline constexpr UINT MB_APPLMODAL = 0x00000000;
inline constexpr UINT MB_SYSTEMMODAL = 0x00001000;
inline constexpr UINT MB_TASKMODAL = 0x00002000;
inline constexpr UINT MB_SETFOREGROUND = 0x00010000;
inline constexpr UINT MB_TOPMOST = 0x00040000;
// Masks.
inline constexpr UINT MB_TYPEMASK = 0x0000000F;
inline constexpr UINT MB_ICONMASK = 0x000000F0;
inline constexpr UINT MB_DEFMASK = 0x00000F00;
inline constexpr UINT MB_MODEMASK = 0x00003000;

// Button ids.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// MessageBeep's "simple beep" argument.
inline constexpr UINT MB_SIMPLEBEEP = 0xFFFFFFFF;

// SystemParametersInfo actions handled here.
inline constexpr UINT SPI_GETBEEP = 0x0001;
inline constexpr UINT SPI_SETBEEP = 0x0002;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL MessageBeep(UINT type);

// SPI_GETBEEP (pvParam: BOOL*) and SPI_SETBEEP (uiParam: TRUE/FALSE) are a flag inside the
// process; nothing is written to a profile. Other actions go to the handler installed with
// SetSystemParametersHandler (the windowing library answers screen-related ones); without one
// they fail.
BOOL SystemParametersInfo(UINT action, UINT uiParam, void* pvParam, UINT winIni);
using SystemParametersHandler = std::function<BOOL(UINT action, UINT uiParam, void* pvParam, UINT winIni)>;
void SetSystemParametersHandler(SystemParametersHandler handler);

namespace casarix {

enum class BoxAnswer { Responder, Presenter, Unanswered };

struct MessageBoxRecord {
  HWND owner = nullptr;
  std::string caption;
  std::string text;
  UINT type = 0;
  int result = 0;
  BoxAnswer answeredBy = BoxAnswer::Unanswered;
};

// The id of the box's default button (MB_DEFBUTTONn within its button set).
int MessageBoxDefaultButton(UINT type);
// True when `id` is one of the buttons of the box type.
bool MessageBoxHasButton(UINT type, int id);

// A responder or presenter returns the id of the pressed button, or 0 to leave the box unanswered.
// The box record passed in has everything but the result.
using MessageBoxAnswerer = std::function<int(const MessageBoxRecord&)>;
// Returns the previous one, so scoped helpers can restore it.
MessageBoxAnswerer SetMessageBoxResponder(MessageBoxAnswerer responder);
MessageBoxAnswerer SetMessageBoxPresenter(MessageBoxAnswerer presenter);

std::vector<MessageBoxRecord> MessageBoxLog();
size_t MessageBoxLogSize();
void ClearMessageBoxLog();
size_t UnansweredMessageBoxCount();

struct BeepRecord {
  UINT type = 0;
  bool sounded = false;  // false when the beep flag was off
};
std::vector<BeepRecord> BeepLog();
void ClearBeepLog();
// A beep sounds through this sink when the flag is on (none by default: beeps are only recorded).
void SetBeepSink(std::function<void(UINT type)> sink);

}  // namespace casarix
