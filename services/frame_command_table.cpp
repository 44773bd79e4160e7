/*
 * Maps command ids to handlers in two tables, one for the running program and one for the shared
 * editor commands. A lookup asks the program's table first, so its entry hides a shared one with
 * the same id. Registering an id again replaces its handler in that table.
 */
#include "services/frame_command_table.h"

#include <map>

#include "core/program/profile/frame.h"
#include "core/records/selection.h"
#include "platform/ui/ui.h"

namespace {

std::map<int, FrameCommandHandler>& Handlers() {
  static std::map<int, FrameCommandHandler> handlers;
  return handlers;
}

std::map<int, FrameCommandHandler>& ProgramHandlers() {
  static std::map<int, FrameCommandHandler> handlers;
  return handlers;
}

}  // namespace

void RegisterProgramFrameCommands(int first, int last, FrameCommandHandler handler) {
  // Both ends are included; a first above last registers nothing.
  for (int id = first; id <= last; ++id) ProgramHandlers()[id] = handler;
}

void ClearProgramFrameCommands() { ProgramHandlers().clear(); }

void RegisterFrameCommands(int first, int last, FrameCommandHandler handler) {
  for (int id = first; id <= last; ++id) Handlers()[id] = handler;
}

FrameCommandHandler FindFrameCommandHandler(int id) {
  if (auto own = ProgramHandlers().find(id); own != ProgramHandlers().end()) return own->second;
  // Such a profile cuts off the shared table here, though the editor lookup below still reaches
  // it.
  if (CurrentFrameProfile().ownCommandsOnly) return nullptr;
  auto found = Handlers().find(id);
  return found == Handlers().end() ? nullptr : found->second;
}

FrameCommandHandler FindEditorFrameCommandHandler(int id) {
  auto found = Handlers().find(id);
  return found == Handlers().end() ? nullptr : found->second;
}

LRESULT SendFrameCommand(HWND frame, int id, LPARAM lParam) {
  // The mask leaves the high word, the notification code of WM_COMMAND, at zero.
  return SendMessage(frame, WM_COMMAND, (WPARAM)(id & 0xFFFF), lParam);
}

void DeselectAll() {
  if (ActiveDesign && ActiveDesign->firstFloor) SetListSelection(ActiveDesign->firstFloor, 2, true);
}
