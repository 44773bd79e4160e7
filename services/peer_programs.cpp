/*
 * Registers the window messages exchanged with the companion programs and keeps the flags that say
 * which of them is at work on the design. The ids collect in ProgramMessages and are 0 until
 * registered, so the guards test an id before they broadcast it. The guards read the flags, ask
 * the user, and on Yes broadcast a close request and clear the flag at once, without waiting for
 * an answer. ConnectionNumber has to be set before a per-connection name is built, because the
 * name is made from its current value.
 */
#include "services/peer_programs.h"

#include <cstdio>

#include "files/toolpod_descriptors.h"

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/program_identity.h"
#include "platform/base/msgbox.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/testing/toolpod_guard_calls.h"

uint8_t ModellerOpen = 0;
uint8_t ContentUpdaterRunning = 0;

ProgramMessageIds ProgramMessages{};
bool ProgramMessagesRegistered = false;

void RegisterStartupMessages() {
  ProgramMessages.closingSpreadsheet = RegisterWindowMessage("CLOSING SPREADSHEET");
  ProgramMessages.updateSpreadsheet = RegisterWindowMessage("UPDATE SPREADSHEET");
  ProgramMessages.scalerDone = RegisterWindowMessage("SCALER DONE");
}

// The cast to the 32-bit LONG makes large numbers negative whatever the width of long: 4294967295
// after "PLUGIN NOTIFY OPEN #" gives "PLUGIN NOTIFY OPEN #-1". Both ends must format it alike, or
// they register different messages.
std::string ConnectionMessageName(const char* prefix) {
  return std::string(prefix) + std::to_string(static_cast<long>(static_cast<LONG>(ConnectionNumber)));
}

// A later call replaces these four ids only. The add-on and updater ids that RegisterFrameMessages
// makes itself keep the number they were built with.
void RegisterConnectionMessages(DWORD number) {
  ConnectionNumber = number;
  ProgramMessageIds& m = ProgramMessages;
  auto named = [](const char* prefix) { return RegisterWindowMessage(ConnectionMessageName(prefix).c_str()); };
  m.hubRequestClose = named("HUB REQUEST CLOSE #");
  m.pluginClosingUpdate = named("PLUGIN NOTIFY CLOSING UPDATE #");
  m.pluginClosingNoUpdate = named("PLUGIN NOTIFY CLOSING NO UPDATE #");
  m.pluginOpen = named("PLUGIN NOTIFY OPEN #");
}

void RegisterFrameMessages() {
  // A second call must not take a new tick count, since that would change the connection's ids
  // while other programs still use the old ones.
  if (ProgramMessagesRegistered) return;
  ProgramMessageIds& m = ProgramMessages;
  m.workbenchClosing = RegisterWindowMessage("WORKBENCH CLOSING");
  m.workbenchClosingNoUpdate = RegisterWindowMessage("WORKBENCH CLOSING WITH NO UPDATE");
  m.updateCustomTexture = RegisterWindowMessage("UPDATE CUSTOM TEXTURE");
  m.cabinetClosing = RegisterWindowMessage("CABINET CLOSING");
  m.cabinetClosingNoUpdate = RegisterWindowMessage("CABINET CLOSING WITH NO UPDATE");
  ProgramMessagesRegistered = true;
  // This sets ConnectionNumber, which the names below read, so it has to come before them.
  RegisterConnectionMessages(GetTickCount());
  auto named = [](const char* prefix) { return RegisterWindowMessage(ConnectionMessageName(prefix).c_str()); };
  m.pluginTarvoNotify = named("PLUGIN TARVO NOTIFY #");
  m.updaterOpen = named("TARVO CONTENT UPDATER NOTIFY OPEN #");
  m.updaterClosing = named("TARVO CONTENT UPDATER NOTIFY CLOSING #");
  m.updaterForceClose = named("TARVO CONTENT UPDATER NOTIFY FORCE CLOSE #");
  m.workbenchCloseNow = RegisterWindowMessage("WORKBENCH CLOSE NOW WITH NO UPDATE");
}

int32_t ToolpodOpenId = 0;
ObjectRecord* ModellerObject = nullptr;
ObjectRecord* CabinetObject = nullptr;
uint8_t CabinetProgramOpen = 0;
int ToolpodGuardCalls = 0;
int ContentUpdaterGuardCalls = 0;

namespace {

constexpr const char* kToolpodHoldsText =
    "A Toolpod is currently open using this design.  Changes cannot be made to the design while a Toolpod is "
    "open.\n\nYou may force the Toolpod to close at this time without saving the Toolpod's changes.  Would you like "
    "to force the Toolpod to close without saving its changes?";
constexpr const char* kNamedToolpodHoldsText =
    "The Toolpod \"%s\" is currently open using this design.  Changes cannot be made to the design while a Toolpod "
    "is open.\n\nYou may force the Toolpod to close at this time without saving the Toolpod's changes.  Would you "
    "like to force the Toolpod to close without saving its changes?";
constexpr const char* kModellerHoldsText =
    "Shapewright is currently open using this design.  Changes cannot be made to the design while Shapewright is "
    "open.\n\nYou may force Shapewright to close at this time without saving Shapewright's changes.  Would you like "
    "to force the Shapewright to close without saving its changes?";
constexpr const char* kUpdaterRunsText =
    "Tarvo Updater is currently running.  Forcing Tarvo Updater to close may cause library corruption.\n\nAre you "
    "sure you want to close Tarvo Updater?";

// Only Yes counts as consent; a message box that fails returns 0 and is taken as No.
bool Ask(const char* text, UINT icon, HWND owner) {
  return MessageBox(owner, LookupUiText(text), LookupUiText(ProgramTitle), MB_YESNO | icon | MB_TASKMODAL) == IDYES;
}

}  // namespace

bool DesignHeldByOtherProgram() { return ToolpodOpenId != 0 || ModellerOpen != 0; }

// An open Toolpod is asked about before the modeller, and one call asks about one of them at most.
// The result is 1 even after Yes, so the change at hand is still refused; the next call finds the
// flag cleared and can return 0. Without an active design there is nothing to guard, but the call
// is counted.
int CheckToolpodOpen() {
  ++ToolpodGuardCalls;
  if (!ActiveDesign) return 0;
  if (ToolpodOpenId != 0) {
    std::string text = LookupUiText(kToolpodHoldsText);
    if (ToolpodRecord* record = GetToolpodDescriptor(ToolpodOpenId)) {
      // The name is copied out before its record is freed, and cut to 125 bytes to bound its share
      // of the buffer. Without a record the unnamed text stays.
      std::string name = ReadToolpodDisplayName(*record).substr(0, 125);
      FreeToolpodRecord(record);
      char buffer[1024];
      std::snprintf(buffer, sizeof buffer, LookupUiText(kNamedToolpodHoldsText), name.c_str());
      text = buffer;
    }
    if (MessageBox(TheProgram().frame, text.c_str(), LookupUiText(ProgramTitle),
                   MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES) {
      if (ProgramMessages.hubRequestClose) PostMessage(HWND_BROADCAST, ProgramMessages.hubRequestClose, 0, 0);
      ToolpodOpenId = 0;
      LaunchedToolpodId = 0;
      ReleaseToolpodConnection();
    }
    return 1;
  }
  if (ModellerOpen) {
    if (Ask(kModellerHoldsText, MB_ICONQUESTION, TheProgram().frame)) {
      ModellerOpen = 0;
      ModellerObject = nullptr;
      if (ProgramMessages.workbenchCloseNow) PostMessage(HWND_BROADCAST, ProgramMessages.workbenchCloseNow, 0, 0);
    }
    return 1;
  }
  return 0;
}

// Both answers give a non-zero result: 1 after Yes and IDNO, which is 7, after No. A caller that
// tests for zero therefore stops either way, and gets 0 only on a call after the flag is cleared.
// Without ActivePlanCanvas the flag itself is returned and no question is asked.
int CheckContentUpdaterRunning() {
  ++ContentUpdaterGuardCalls;
  if (!ContentUpdaterRunning) return 0;
  if (!ActivePlanCanvas) return ContentUpdaterRunning;
  if (Ask(kUpdaterRunsText, MB_ICONSTOP, nullptr)) {
    if (ProgramMessages.updaterForceClose) PostMessage(HWND_BROADCAST, ProgramMessages.updaterForceClose, 0, 0);
    ContentUpdaterRunning = 0;
    return 1;
  }
  return IDNO;
}
