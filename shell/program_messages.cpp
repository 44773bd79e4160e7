#include "shell/program_messages.h"

#include "platform/base/base.h"

ProgramMessageIds ProgramMessages{};
DWORD ConnectionNumber = 0;
bool ProgramMessagesRegistered = false;

void RegisterStartupMessages() {
  ProgramMessages.closingSpreadsheet = RegisterWindowMessage("CLOSING SPREADSHEET");
  ProgramMessages.updateSpreadsheet = RegisterWindowMessage("UPDATE SPREADSHEET");
  ProgramMessages.scalerDone = RegisterWindowMessage("SCALER DONE");
}

std::string ConnectionMessageName(const char* prefix) {
  return std::string(prefix) + std::to_string(static_cast<long>(static_cast<LONG>(ConnectionNumber)));
}

void RegisterFrameMessages() {
  if (ProgramMessagesRegistered) return;
  ProgramMessageIds& m = ProgramMessages;
  m.workbenchClosing = RegisterWindowMessage("WORKBENCH CLOSING");
  m.workbenchClosingNoUpdate = RegisterWindowMessage("WORKBENCH CLOSING WITH NO UPDATE");
  m.updateCustomTexture = RegisterWindowMessage("UPDATE CUSTOM TEXTURE");
  m.cabinetClosing = RegisterWindowMessage("CABINET CLOSING");
  m.cabinetClosingNoUpdate = RegisterWindowMessage("CABINET CLOSING WITH NO UPDATE");
  ProgramMessagesRegistered = true;
  ConnectionNumber = GetTickCount();
  auto named = [](const char* prefix) { return RegisterWindowMessage(ConnectionMessageName(prefix).c_str()); };
  m.hubRequestClose = named("HUB REQUEST CLOSE #");
  m.pluginClosingUpdate = named("PLUGIN NOTIFY CLOSING UPDATE #");
  m.pluginClosingNoUpdate = named("PLUGIN NOTIFY CLOSING NO UPDATE #");
  m.pluginOpen = named("PLUGIN NOTIFY OPEN #");
  m.pluginTarvoNotify = named("PLUGIN TARVO NOTIFY #");
  m.updaterOpen = named("TARVO CONTENT UPDATER NOTIFY OPEN #");
  m.updaterClosing = named("TARVO CONTENT UPDATER NOTIFY CLOSING #");
  m.updaterForceClose = named("TARVO CONTENT UPDATER NOTIFY FORCE CLOSE #");
  m.workbenchCloseNow = RegisterWindowMessage("WORKBENCH CLOSE NOW WITH NO UPDATE");
}
