// 3DSQXF, the modeller's 3DS converter: started by the modeller in its program folder with the
// 3DS file's path as its one argument, it writes "3DSConverted.QOB" there and tells the suite's
// windows how it goes ("3DS_QXF CONVERSION RUNNING", "QXF TO QOB OBJECT COUNT" with the count,
// "QXF TO QOB OBJECT READ" per object, then "QXF TO QOB CONVERSION DONE" or "QXF TO QOB ERROR").
// A "QXF TO QOB CANCEL" while it runs ends it with nothing written. The limits it holds files to
// are read from "3DSQXF.ini" beside the result.
#include <string>

#include "apps/shapewright/files/convert_3ds.h"
#include "platform/base/bus.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"

namespace {

UINT CancelMessage = 0;
bool CancelSeen = false;

LRESULT CALLBACK ListenerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != 0 && message == CancelMessage) CancelSeen = true;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Takes the messages that came in meanwhile: a cancel among them stops the conversion.
bool GoOn() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  return !CancelSeen;
}

void Tell(UINT message, LPARAM value = 0) {
  if (message) PostMessage(HWND_BROADCAST, message, 0, value);
}

}  // namespace

int main(int argc, char** argv) {
  // The path is taken before the window layer sees the arguments: a path may look like one of
  // its options, and must reach the conversion as it was given.
  const std::string source = argc == 2 ? casarix::CommandLineFromArgs(argc, argv) : std::string();
  char* const programOnly[] = {argv[0], nullptr};
  casarix::PlatformInit(1, const_cast<char**>(programOnly));

  const UINT running = RegisterWindowMessage("3DS_QXF CONVERSION RUNNING");
  const UINT count = RegisterWindowMessage("QXF TO QOB OBJECT COUNT");
  const UINT read = RegisterWindowMessage("QXF TO QOB OBJECT READ");
  const UINT done = RegisterWindowMessage("QXF TO QOB CONVERSION DONE");
  const UINT error = RegisterWindowMessage("QXF TO QOB ERROR");
  CancelMessage = RegisterWindowMessage("QXF TO QOB CANCEL");

  WNDCLASS listener{};
  listener.lpfnWndProc = ListenerProc;
  listener.lpszClassName = "3DSQXFListener";
  RegisterClass(&listener);
  HWND window = CreateWindow("3DSQXFListener", "3DSQXF", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr);

  Tell(running);
  if (source.empty()) {
    Tell(error);
    return 2;
  }
  char here[1024] = {};
  const std::string folder = GetCurrentDirectory(sizeof here, here) ? here : "";
  const std::string target = folder + "\\3DSConverted.QOB";
  // A result left by an earlier run is never taken for this one's.
  DeleteFile(target.c_str());
  const Limits3ds limits = ReadConverterLimits((folder + "\\3DSQXF.ini").c_str());

  Conversion3dsEvents events;
  events.counted = [&](int32_t objects) { Tell(count, objects); };
  events.objectMade = [&] {
    Tell(read);
    return GoOn();
  };
  const Convert3dsResult result = Convert3dsFile(source.c_str(), target.c_str(), limits, events);
  if (result == Convert3dsResult::Converted && GoOn()) {
    Tell(done);
    if (window) DestroyWindow(window);
    return 0;
  }
  DeleteFile(target.c_str());
  if (result != Convert3dsResult::Cancelled && !CancelSeen) Tell(error);
  if (window) DestroyWindow(window);
  return result == Convert3dsResult::Cancelled || CancelSeen ? 3 : 1;
}
