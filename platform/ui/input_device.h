// The 3D input device (a six-axis controller): its events reach the program through this source.
// No device driver is wired here, so the source stays closed and empty in the program; a driver
// (or a test) opens it and posts the events it decodes.
#pragma once

#include <cstdint>

inline constexpr int32_t kInputDeviceButtonEvent = 1;
inline constexpr int32_t kInputDeviceMotionEvent = 2;

struct InputDeviceEvent {
  int32_t kind;       // kInputDeviceButtonEvent or kInputDeviceMotionEvent
  int32_t button;     // the number of the button a button event pressed, -1 none
  int32_t motion[6];  // translation x, y, z and rotation x, y, z
};

// Whether a device is open; closed at start.
bool InputDeviceOpen();
void SetInputDeviceOpen(bool open);
// Queues an event (a driver's or a test's).
void PostInputDeviceEvent(const InputDeviceEvent& event);
// Takes the oldest waiting event; false when none waits.
bool TakeInputDeviceEvent(InputDeviceEvent* event);
bool InputDeviceEventWaiting();
// Drops every waiting event.
void ClearInputDeviceEvents();
