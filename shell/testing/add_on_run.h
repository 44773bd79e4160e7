// A test that runs an add-on program in-process, as Casarix starts it: a bus of the test's own
// (the broadcasts reach no other program), a top-level window that hears the registered messages
// as Casarix's frame would, and the helpers to wait for a broadcast and read a file back.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/bus.h"
#include "platform/base/bus_transport.h"
#include "platform/ui/ui.h"
#include "services/peer_programs.h"
#include "shell/testing/program_run.h"

namespace casarix::testing {

class AddOnRunTest : public ProgramRunTest {
 protected:
  void SetUp() override {
    ProgramRunTest::SetUp();
    bus_ = folder_.disk("bus");
    std::filesystem::create_directories(bus_);
    std::filesystem::permissions(bus_, std::filesystem::perms::owner_all);
    casarix::BusClose();
    casarix::SetBusFolder(bus_);
    Heard().clear();
    // Each run is a process's first: the frame registers its messages afresh.
    ProgramMessagesRegistered = false;
    WNDCLASS wc{};
    wc.lpfnWndProc = ListenerProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = "CasarixListener";
    RegisterClass(&wc);
    listener_ = CreateWindowEx(0, "CasarixListener", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                               GetModuleHandle(nullptr), nullptr);
  }
  void TearDown() override {
    if (listener_) DestroyWindow(listener_);
    ProgramRunTest::TearDown();
    casarix::BusClose();
    casarix::SetBusFolder("");
  }

  // The registered messages the listener heard.
  static std::vector<UINT>& Heard() {
    static std::vector<UINT> heard;
    return heard;
  }
  static void Pump() {
    MSG m;
    for (int n = 0; n < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  // The message of a numbered name ("PLUGIN NOTIFY OPEN #" and the connection number).
  static UINT Named(const char* prefix, uint32_t number) {
    return RegisterWindowMessage(
        (std::string(prefix) + std::to_string(static_cast<long>(static_cast<int32_t>(number)))).c_str());
  }
  static bool HeardMessage(UINT id) {
    for (UINT m : Heard())
      if (m == id) return true;
    return false;
  }
  // Broadcasts come back over the bus: pumps until the message is heard, or a generous number of
  // rounds.
  static bool HeardAfterPumping(UINT id) {
    for (int i = 0; i < 5000 && !HeardMessage(id); ++i) {
      Pump();
      usleep(1000);
    }
    return HeardMessage(id);
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A child window's rectangle in its parent's client coordinates.
  static RECT PlaceOf(HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  std::string bus_;
  HWND listener_ = nullptr;

 private:
  static LRESULT CALLBACK ListenerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= 0xC000) Heard().push_back(message);
    return DefWindowProc(window, message, wParam, lParam);
  }
};

}  // namespace casarix::testing
