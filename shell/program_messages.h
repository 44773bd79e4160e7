// The registered window messages Casarix exchanges with the companion programs. The names of
// one connection end in " #" and the connection number, so that two running copies and their
// add-ons do not hear each other.
#pragma once

#include "platform/wintypes.h"

#include <string>

struct ProgramMessageIds {
  UINT closingSpreadsheet, updateSpreadsheet, scalerDone;  // registered before the frame exists
  UINT workbenchClosing, workbenchClosingNoUpdate, updateCustomTexture, cabinetClosing,
      cabinetClosingNoUpdate;
  UINT hubRequestClose, pluginClosingUpdate, pluginClosingNoUpdate, pluginOpen, pluginTarvoNotify;
  UINT updaterOpen, updaterClosing, updaterForceClose;
  UINT workbenchCloseNow;
};
extern ProgramMessageIds ProgramMessages;
// The connection number: the tick count when the first frame was created, for the process's life.
extern DWORD ConnectionNumber;
extern bool ProgramMessagesRegistered;

// The spreadsheet and scaler names, registered by the start-up before the frame exists.
void RegisterStartupMessages();
// The frame's names, once per process: the fixed ones, then the connection number is taken and
// the per-connection names follow, the close-now request last.
void RegisterFrameMessages();
// "NAME #" followed by the connection number in signed decimal.
std::string ConnectionMessageName(const char* prefix);
