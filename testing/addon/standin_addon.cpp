// A stand-in add-on tool for the tests of the exchange hand-over, run as a process of its own:
//   standin_addon <exchange file> [update|no-update|damaged|die]
// The file is named as the program names it (its program path form, or a path on disk). Without a
// second argument the way to answer is the first word of "<file>.mode" (default update). It reads
// the head of the exchange file the program wrote (with its own reader), says it is open with
// "PLUGIN NOTIFY OPEN #<connection>", waits until "<file>.go" exists, writes its reply over the
// file (one new object; or a damaged reply; or nothing) and closes with "PLUGIN NOTIFY CLOSING
// UPDATE #<connection>" (or "... NO UPDATE ..."), as an add-on does; "die" ends without a word.
// Each start appends its arguments, one per line, to "<file>.args". Asked to close by the program
// while it waits, it ends at once without an answer.
#include "files/testing/exchange_reply.h"
#include "platform/base/paths.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool Broadcast(const std::string& name) {
  const UINT message = RegisterWindowMessage(name.c_str());
  return message != 0 && PostMessage(HWND_BROADCAST, message, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s <exchange file> [update|no-update|damaged|die]\n", argv[0]);
    return 2;
  }
  const std::string path = casarix::ResolvePath(argv[1]);
  std::string mode = "update";
  if (argc == 3) {
    mode = argv[2];
  } else {
    std::ifstream modeFile(path + ".mode");
    modeFile >> mode;
  }
  {
    std::ofstream args(path + ".args", std::ios::app);
    for (int i = 1; i < argc; ++i) args << argv[i] << "\n";
  }
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const ExchangeFileHead head = ReadExchangeFileHead(bytes);
  if (!head.ok || head.firstTag != 100) {
    std::fprintf(stderr, "standin_addon: %s is no exchange file\n", path.c_str());
    return 3;
  }
  casarix::PlatformInit(argc, argv);
  const std::string number = std::to_string(static_cast<long>(static_cast<int32_t>(head.connection)));
  if (!Broadcast("PLUGIN NOTIFY OPEN #" + number)) return 4;
  // The test looks at the design while the tool holds it, then lets the tool go on. A window of
  // its own hears the program's "HUB REQUEST CLOSE #<connection>": the tool then ends at once,
  // without an answer, and says so in "<file>.forced".
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "StandInAddOn";
  RegisterClass(&wc);
  CreateWindow("StandInAddOn", "stand-in", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const UINT hubClose = RegisterWindowMessage(("HUB REQUEST CLOSE #" + number).c_str());
  for (int i = 0; i < 60000 && access((path + ".go").c_str(), F_OK) != 0; ++i) {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == hubClose) {
        std::ofstream(path + ".forced") << "forced";
        return 0;
      }
      DispatchMessage(&m);
    }
    usleep(1000);
  }
  if (mode == "die") return 0;
  if (mode == "no-update") return Broadcast("PLUGIN NOTIFY CLOSING NO UPDATE #" + number) ? 0 : 5;
  // The reply names its sender: tool 117 unless "<file>.sender" names another.
  int32_t sender = 117;
  {
    std::ifstream senderFile(path + ".sender");
    senderFile >> sender;
  }
  LeBytes reply = ReplyHeader(sender, head.version);
  // "<file>.replace" names an object of the design the answer takes the place of.
  {
    std::ifstream replaceFile(path + ".replace");
    uint32_t replaced = 0;
    if (replaceFile >> replaced) reply.i16(309).i32(replaced);
  }
  ReplyObject made;
  made.name = "Made by the tool";
  made.points = {{300, 0, 300}, {360, 0, 300}, {360, 0, 360}};
  AppendReplyObject(reply, head.version, made);
  reply.i16(mode == "damaged" ? 305 : 500);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << reply.str();
  return Broadcast("PLUGIN NOTIFY CLOSING UPDATE #" + number) ? 0 : 5;
}
