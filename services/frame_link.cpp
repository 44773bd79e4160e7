/*
 * Finds the frame by its window class at each call and sends it menu commands synchronously.
 */
#include "services/frame_link.h"

#include "platform/ui/window.h"

HWND FindFrameWindow() { return FindWindow(kFrameClassName, nullptr); }

bool SendFrameCommand(int command) {
  HWND frame = FindFrameWindow();
  if (!frame) return false;
  SendMessage(frame, WM_COMMAND, static_cast<WPARAM>(command), 0);
  return true;
}
