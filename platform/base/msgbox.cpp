/*
 * Keeps one process-wide record of message boxes and beeps and routes each box to whoever answers
 * it. MessageBox logs the box, asks the responder or else the presenter, falls back to the default
 * button, then writes the outcome into the log entry. MessageBeep and SystemParametersInfo share a
 * beep flag held in the same state. One mutex guards that state, and callbacks are copied under it
 * but run after it is released.
 */
#include "platform/base/msgbox.h"

#include <mutex>

namespace casarix {
namespace {

struct BoxState {
  std::mutex mutex;
  std::vector<MessageBoxRecord> log;
  MessageBoxAnswerer responder;
  MessageBoxAnswerer presenter;
  std::vector<BeepRecord> beeps;
  bool beepOn = true;
  std::function<void(UINT)> beepSink;
  SystemParametersHandler spiHandler;
};

// Built on first use, so it is ready even for a call made while other static objects are still
// being set up.
BoxState& state() {
  static BoxState s;
  return s;
}

// Buttons of each box type, in order; the default button indexes this list.
std::vector<int> buttonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

}  // namespace

// Shifting the MB_DEFBUTTONn bits right by 8 gives a zero-based index: MB_YESNO | MB_DEFBUTTON2 is
// 0x104, so index 1, IDNO. An index past the last button falls back to the first.
int MessageBoxDefaultButton(UINT type) {
  std::vector<int> buttons = buttonsOf(type);
  size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons[0];
}

bool MessageBoxHasButton(UINT type, int id) {
  for (int b : buttonsOf(type))
    if (b == id) return true;
  return false;
}

MessageBoxAnswerer SetMessageBoxResponder(MessageBoxAnswerer responder) {
  std::lock_guard lock(state().mutex);
  // The swap leaves the old responder in the parameter, which is then returned.
  std::swap(state().responder, responder);
  return responder;
}

MessageBoxAnswerer SetMessageBoxPresenter(MessageBoxAnswerer presenter) {
  std::lock_guard lock(state().mutex);
  std::swap(state().presenter, presenter);
  return presenter;
}

std::vector<MessageBoxRecord> MessageBoxLog() {
  std::lock_guard lock(state().mutex);
  return state().log;
}

size_t MessageBoxLogSize() {
  std::lock_guard lock(state().mutex);
  return state().log.size();
}

void ClearMessageBoxLog() {
  std::lock_guard lock(state().mutex);
  state().log.clear();
}

size_t UnansweredMessageBoxCount() {
  std::lock_guard lock(state().mutex);
  size_t n = 0;
  for (const MessageBoxRecord& r : state().log)
    if (r.answeredBy == BoxAnswer::Unanswered) ++n;
  return n;
}

std::vector<BeepRecord> BeepLog() {
  std::lock_guard lock(state().mutex);
  return state().beeps;
}

void ClearBeepLog() {
  std::lock_guard lock(state().mutex);
  state().beeps.clear();
}

void SetBeepSink(std::function<void(UINT)> sink) {
  std::lock_guard lock(state().mutex);
  state().beepSink = std::move(sink);
}

}  // namespace casarix

using namespace casarix;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  MessageBoxRecord record;
  record.owner = owner;
  record.text = text ? text : "";
  record.caption = caption ? caption : "Error";
  record.type = type;

  // Answerers run without the lock: a presenter runs a modal loop that may show further boxes.
  MessageBoxAnswerer responder, presenter;
  size_t index;
  {
    std::lock_guard lock(state().mutex);
    index = state().log.size();
    // Logged before it is answered, so a box opened from inside an answerer comes later in the
    // log. Until the answer arrives this entry counts as unanswered.
    state().log.push_back(record);
    responder = state().responder;
    presenter = state().presenter;
  }
  int result = 0;
  BoxAnswer by = BoxAnswer::Unanswered;
  // An installed responder shuts out the presenter even when it returns 0; the box then gets its
  // default button.
  if (responder) {
    result = responder(record);
    if (result != 0) by = BoxAnswer::Responder;
  } else if (presenter) {
    result = presenter(record);
    if (result != 0) by = BoxAnswer::Presenter;
  }
  if (result == 0) {
    result = MessageBoxDefaultButton(type);
    by = BoxAnswer::Unanswered;
  }
  std::lock_guard lock(state().mutex);
  if (index < state().log.size()) {
    state().log[index].result = result;
    state().log[index].answeredBy = by;
  }
  return result;
}

BOOL MessageBeep(UINT type) {
  std::function<void(UINT)> sink;
  bool on;
  {
    std::lock_guard lock(state().mutex);
    on = state().beepOn;
    // A beep is recorded even with the flag off; just the sink call is skipped.
    state().beeps.push_back({type, on});
    // std::mutex is not recursive, so a sink called under the lock would deadlock as soon as it
    // asked for BeepLog.
    sink = state().beepSink;
  }
  if (on && sink) sink(type);
  return TRUE;
}

BOOL SystemParametersInfo(UINT action, UINT uiParam, void* pvParam, UINT winIni) {
  SystemParametersHandler handler;
  {
    std::lock_guard lock(state().mutex);
    if (action == SPI_GETBEEP) {
      if (!pvParam) return FALSE;
      *static_cast<BOOL*>(pvParam) = state().beepOn ? TRUE : FALSE;
      return TRUE;
    }
    if (action == SPI_SETBEEP) {
      state().beepOn = uiParam != 0;
      return TRUE;
    }
    handler = state().spiHandler;
  }
  return handler ? handler(action, uiParam, pvParam, winIni) : FALSE;
}

void SetSystemParametersHandler(SystemParametersHandler handler) {
  std::lock_guard lock(state().mutex);
  state().spiHandler = std::move(handler);
}
