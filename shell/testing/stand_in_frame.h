// Test helper: a window of the frame's class for the length of a test, noting every command it
// is sent, newest last.
#pragma once

#include "services/frame_link.h"
#include "platform/ui/window.h"

#include <vector>

class StandInFrame {
 public:
  StandInFrame() {
    // The stand-in's class takes the place of the program's (which a later start makes again).
    WNDCLASS existing{};
    if (GetClassInfo(nullptr, kFrameClassName, &existing)) UnregisterClass(kFrameClassName, nullptr);
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = kFrameClassName;
    RegisterClass(&wc);
    Commands().clear();
    window_ = CreateWindowEx(0, kFrameClassName, "Casarix", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
  }
  ~StandInFrame() { Close(); }
  // Takes the frame down before the end of the test.
  void Close() {
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
    UnregisterClass(kFrameClassName, nullptr);
  }
  StandInFrame(const StandInFrame&) = delete;
  StandInFrame& operator=(const StandInFrame&) = delete;

  HWND window() const { return window_; }
  static std::vector<int>& Commands() {
    static std::vector<int> commands;
    return commands;
  }

 private:
  static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) Commands().push_back(static_cast<int>(LOWORD(wParam)));
    return DefWindowProc(window, message, wParam, lParam);
  }
  HWND window_ = nullptr;
};
