// The other programs that share the design: the registered window messages Casarix exchanges with
// the companion programs and the add-ons, what they hold, and the guards that refuse design
// changes while one of them holds the design. The names of one connection end in " #" and the
// connection number, so that two running copies and their add-ons do not hear each other.
#pragma once

#include <cstdint>
#include <string>

#include "files/toolpod_exchange.h"  // ConnectionNumber
#include "platform/wintypes.h"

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
// The four names of one connection with its number: the hub's close request, the add-on's two
// closing notices and its open notice. An add-on registers them again with the number of the
// exchange file it read, so that both ends use the same ids.
void RegisterConnectionMessages(DWORD number);
// "NAME #" followed by the connection number in signed decimal.
std::string ConnectionMessageName(const char* prefix);

// Set while Shapewright holds an object of the design; the object (its outermost group) handed to
// it, which its answer replaces.
extern uint8_t ModellerOpen;
struct ObjectRecord;
extern ObjectRecord* ModellerObject;
// The cabinet being modified in the cabinet designer, and whether the designer the frame started is
// open.
extern ObjectRecord* CabinetObject;
extern uint8_t CabinetProgramOpen;
// Set while the content updater runs (between its open and closing messages).
extern uint8_t ContentUpdaterRunning;

// The id of the add-on tool holding the design, 0 when none.
extern int32_t ToolpodOpenId;

// True while an add-on tool or the object modeller holds the design.
bool DesignHeldByOtherProgram();

// The add-on guard: tells the user that an add-on tool or Shapewright holds the design and offers
// to force that program closed (its changes are lost). Returns non-zero when a program held it.
// Every call is counted (services/testing/toolpod_guard_calls.h).
int CheckToolpodOpen();

// The content-updater guard: 0 when the updater does not run; otherwise asks whether to force it
// closed (Yes broadcasts the force-close message and clears the running flag). Every call is
// counted.
int CheckContentUpdaterRunning();
