/*
 * Makes a wait visible to other programs through a named mutex: the waiting side creates it, and
 * the other side tests whether the name can be opened. A non-null handle means the hold is taken,
 * which makes repeated calls harmless. ConnectionNumber must be set before the hold, since the
 * name is built from it then.
 */
#include "files/toolpod_exchange.h"

#include "platform/base/handles.h"
#include "platform/base/mutex.h"

DWORD ConnectionNumber = 0;
int32_t LaunchedToolpodId = 0;

void SetLaunchedToolpod(const ToolpodRecord& record) { LaunchedToolpodId = record.id; }

namespace {
HANDLE ConnectionHold = nullptr;
HANDLE CabinetAnswerHold = nullptr;
constexpr const char* kCabinetAnswerHoldName = "CABINET DESIGNER WAITING";
}  // namespace

std::string ToolpodConnectionHoldName(uint32_t connection) {
  // Printed as signed 32 bits, so 4294967295 gives "#-1"; both sides must format it alike.
  return "PLUGIN HUB WAITING #" + std::to_string(static_cast<long>(static_cast<int32_t>(connection)));
}

void HoldToolpodConnection() {
  if (!ConnectionHold)
    ConnectionHold = CreateMutex(nullptr, FALSE, ToolpodConnectionHoldName(ConnectionNumber).c_str());
}

void ReleaseToolpodConnection() {
  if (ConnectionHold) CloseHandle(ConnectionHold);
  ConnectionHold = nullptr;
}

bool IsToolpodConnectionHeld(uint32_t connection) {
  HANDLE held = OpenMutex(SYNCHRONIZE, FALSE, ToolpodConnectionHoldName(connection).c_str());
  if (!held) return false;
  CloseHandle(held);
  return true;
}

void HoldCabinetAnswer() {
  if (!CabinetAnswerHold) CabinetAnswerHold = CreateMutex(nullptr, FALSE, kCabinetAnswerHoldName);
}

void ReleaseCabinetAnswer() {
  if (CabinetAnswerHold) CloseHandle(CabinetAnswerHold);
  CabinetAnswerHold = nullptr;
}

bool IsCabinetAnswerAwaited() {
  HANDLE held = OpenMutex(SYNCHRONIZE, FALSE, kCabinetAnswerHoldName);
  if (!held) return false;
  CloseHandle(held);
  return true;
}
