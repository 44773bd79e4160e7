// The registered window messages Casarix exchanges with the companion programs. The names of
// one connection end in " #" and the connection number, so that two running copies and their
// add-ons do not hear each other.
#pragma once

#include "files/toolpod_exchange.h"  // ConnectionNumber
#include "platform/wintypes.h"

#include <cstdint>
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
extern bool ProgramMessagesRegistered;

// The spreadsheet and scaler names, registered by the start-up before the frame exists.
void RegisterStartupMessages();
// The frame's names, once per process: the fixed ones, then the connection number is taken and
// the per-connection names follow, the close-now request last.
void RegisterFrameMessages();
// "NAME #" followed by the connection number in signed decimal.
std::string ConnectionMessageName(const char* prefix);

struct ObjectRecord;

// The object handed to Shapewright for editing (null when it makes a new one) and the cabinet
// handed to the cabinet program; the cabinet program's running flag.
extern ObjectRecord* ModellerObject;
extern ObjectRecord* CabinetObject;
extern uint8_t CabinetProgramOpen;

// What the frame does with a companion program's message, looked at before any other. True when
// the message was one of them and was handled (its answer in *result); false sends the message on
// to the frame's own handling. Messages of a program that holds nothing of ours are dropped:
// a closing add-on that never said it was open, a modeller or cabinet program not started.
bool HandleProgramMessage(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// The message shown when a companion program's result could not be read; the design is kept.
inline constexpr const char* kExchangeDamagedText =
    "The changes of the Toolpod could not be read: its exchange file is damaged or incomplete.  The design has "
    "been left as it was.";
