// Messages posted to HWND_BROADCAST: they travel over the bus to every process of the suite,
// this one included, and each process posts them to all of its top-level windows.
#include "platform/base/bus.h"
#include "platform/base/bus_transport.h"
#include "platform/ui/internal.h"

namespace casarix::ui {

bool JoinBus() {
  // A process whose bus folder changed since it joined (a window made before the platform's
  // start chose the tests' own folder, say) moves to the folder it has now, where the programs
  // it starts look for it.
  if (BusFd() >= 0) {
    const std::string folder = PrivateBusFolder();
    if (folder.empty() || folder == BusJoinedFolder()) return true;
    BusClose();
  }
  if (!BusOpen()) return false;
  SetBusReceiver([](UINT msg, WPARAM wParam, LPARAM lParam) {
    Layer& l = L();
    for (HWND t : l.topLevels) l.queue.push_back(QueuedMsg{MSG{t, msg, wParam, lParam, NowMs(), l.cursor}, false});
  });
  return true;
}

void PollBus() {
  if (BusFd() >= 0) BusPoll();
}

BOOL PostBroadcast(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The bus hands the message back to this process too; only without it is it posted here.
  if (JoinBus() && BusBroadcast(msg, wParam, lParam)) return TRUE;
  Layer& l = L();
  for (HWND t : l.topLevels) l.queue.push_back(QueuedMsg{MSG{t, msg, wParam, lParam, NowMs(), l.cursor}, false});
  BusBroadcast(msg, wParam, lParam);
  return TRUE;
}

}  // namespace casarix::ui
