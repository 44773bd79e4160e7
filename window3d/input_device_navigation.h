// The 3D input device: a button event may reset the view, a motion event starts a loop that
// follows the device until its motion stops: the camera of the 3D view while it is shown, the
// plan's scrolling and zoom while it is hidden. Nothing is pushed for undo.
#pragma once

#include <cstdint>

#include "platform/ui/input_device.h"

struct DesignSettings;

// Applies one device event. Nothing without an event, an open device or the render window.
void Handle3DInputDeviceEvent(const InputDeviceEvent* event);
// Motion loop that moves the camera of the current camera mode.
void Navigate3DWithInputDevice();
// Motion loop that pans and zooms the plan canvas.
void NavigatePlanWithInputDevice();

// The camera values the device moves.
struct DeviceCamera {
  float distance, orbit, pitch;  // altitude and aerial heading in aerial view
  float lookX, lookZ;
  float x, z, heading, tilt, eye;  // walk-through
};
// One motion event scaled and applied for the camera mode (2 fly-around, 3 aerial view, any
// other walk-through); the look-at point stays inside the site rectangle of `site` when the
// translation moved it. True when anything changed.
bool ApplyInputDeviceMotion(DeviceCamera* c, int16_t mode, const int32_t motion[6], const DesignSettings& site);
// Draws a waiting device event (none in a program without a device driver) and applies it;
// true when one was taken. Run by the program's message loop.
bool PumpInputDeviceEvent();
