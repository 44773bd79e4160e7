// Test fixture of the window layer: starts the platform once, records the messages that window
// procedures see, and clears every window, queue and script after each test.
#pragma once

#include "platform/base/ini.h"
#include "platform/ui/app.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/ui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace casarix::testing {

struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message reaching RecordingProc, in order.
inline std::vector<Seen>& SeenMessages() {
  static std::vector<Seen> seen;
  return seen;
}

inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  SeenMessages().push_back({hwnd, message, wParam, lParam});
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The messages of `hwnd` (or all) among `wanted` (or all), in order.
inline std::vector<UINT> MessagesOf(HWND hwnd, const std::vector<UINT>& wanted = {}) {
  std::vector<UINT> out;
  for (const Seen& s : SeenMessages()) {
    if (hwnd && s.hwnd != hwnd) continue;
    bool keep = wanted.empty();
    for (UINT w : wanted) keep = keep || w == s.message;
    if (keep) out.push_back(s.message);
  }
  return out;
}

// Registers (once per name) a class with RecordingProc, or `proc` when given.
inline void RegisterTestClass(const char* name, UINT style = 0, HBRUSH background = nullptr,
                              WNDPROC proc = RecordingProc, int extra = 0) {
  UnregisterClass(name, nullptr);
  WNDCLASS wc{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extra;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  ASSERT_NE(RegisterClass(&wc), 0) << name;
}

// Dispatches everything queued (including synthesized paints) until the queue is idle.
inline int Pump(int limit = 1000) {
  MSG m;
  int n = 0;
  while (n < limit && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
    ++n;
  }
  return n;
}

// Each test starts with no windows, an empty queue and its own empty settings file, so that no
// setting of the machine (such as the double-click speed) reaches it.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformInit();
    ResetWindowLayer();
    SeenMessages().clear();
    profile_ = ::testing::TempDir() + "casarix_ui_" + std::to_string(getpid()) + "_win.ini";
    std::remove(profile_.c_str());
    SetProfilePath(profile_);
  }
  void TearDown() override {
    ResetWindowLayer();
    SeenMessages().clear();
    SetProfilePath("");
    std::remove(profile_.c_str());
  }
  std::string profile_;
};

}  // namespace casarix::testing
