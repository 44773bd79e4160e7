// Plan zoom: values in plan units to the canvas's screen units and back, by the active
// design's plan zoom.
#pragma once

// The value times the active design's plan zoom; unchanged when the zoom is exactly 1 or
// no design with settings is active.
float ScaleToScreen(float value);

// The value divided by the active design's plan zoom; unchanged when the zoom is exactly 1
// (or 0) or no design with settings is active.
float ScaleFromScreen(float value);
