// A 3D vector of a length for a heading and a pitch (degrees): the step the camera takes when it
// moves along its view direction.
#pragma once

// y = L sin(pitch); r = sqrt(L^2 - y^2); x = -r sin(heading); z = -r cos(heading).
void AnglesToOffsetVector(float length, float heading, float pitch, float* x, float* y, float* z);
