// What the frame heard, for tests: the commands that reached the frame's dispatcher (newest last,
// the newest few thousand) and how often its pending redraws were flushed. Including this header
// installs the frame's observers for the whole test program.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "services/program_services.h"
#include "platform/ui/ui.h"

namespace casarix::testing {

inline std::vector<int>& FrameCommandRecord() {
  static std::vector<int> record;
  return record;
}

inline int& RedrawFlushCount() {
  static int count = 0;
  return count;
}

inline void RecordFrameCommand(int command) {
  // Only the newest commands are kept: a long run must not grow the record without end.
  constexpr size_t kLimit = 4096;
  std::vector<int>& record = FrameCommandRecord();
  if (record.size() >= kLimit) record.erase(record.begin(), record.begin() + kLimit / 2);
  record.push_back(command);
}

inline void CountRedrawFlush() { ++RedrawFlushCount(); }

inline const bool kFrameObserversInstalled = [] {
  SetFrameCommandObserver(&RecordFrameCommand);
  SetRedrawFlushObserver(&CountRedrawFlush);
  return true;
}();

}  // namespace casarix::testing

inline const std::vector<int>& RecordedFrameCommands() { return casarix::testing::FrameCommandRecord(); }

// Forgets the recorded commands and the last open request.
inline void ClearRecordedFrameCommands() {
  casarix::testing::FrameCommandRecord().clear();
  ClearLastOpenRequest();
}

// How often the frame's pending redraws were flushed (FlushPendingRedraws).
inline int PendingRedrawFlushes() { return casarix::testing::RedrawFlushCount(); }

// The text of a tool strip button's tip in the frame's tool-tip control, empty when it has none.
inline std::string ToolButtonTipOf(HWND button) {
  char text[512] = {};
  TOOLINFO tool{};
  tool.cbSize = 44;
  tool.hwnd = GetParent(button);
  tool.uId = (UINT_PTR)button;
  tool.lpszText = text;
  SendMessage(TheProgram().toolTip, TTM_GETTEXT, 0, (LPARAM)&tool);
  return text;
}
