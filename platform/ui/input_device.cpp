/*
 * Keeps an open flag and a first-in, first-out event queue; neither looks at the other, so events
 * can be posted and taken while the device is closed.
 */
#include "platform/ui/input_device.h"

#include <deque>

namespace {

bool DeviceOpen = false;

std::deque<InputDeviceEvent>& Events() {
  static std::deque<InputDeviceEvent> events;
  return events;
}

}  // namespace

bool InputDeviceOpen() { return DeviceOpen; }
void SetInputDeviceOpen(bool open) { DeviceOpen = open; }

void PostInputDeviceEvent(const InputDeviceEvent& event) { Events().push_back(event); }

bool TakeInputDeviceEvent(InputDeviceEvent* event) {
  if (Events().empty()) return false;
  // With a null pointer the event is dropped.
  if (event) *event = Events().front();
  Events().pop_front();
  return true;
}

bool InputDeviceEventWaiting() { return !Events().empty(); }

void ClearInputDeviceEvents() { Events().clear(); }
